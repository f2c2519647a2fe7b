#include "configui/configure_dialog.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/xrc/xmlres.h>

#include "configui/about_page.h"
#include "configui/clouds_page.h"
#include "configui/general_page.h"
#include "configui/ok_rules.h"
#include "configui/shown_picture.h"
#include "platform/maker_pages.h"
#include "platform/system_services.h"
#include "settings/options_file.h"

namespace aerolume::configui {

namespace {
constexpr const char* kCaption = "Aerolume Screen Saver";
const wxSize kTemplateSize(391, 304);  // dialog units
}  // namespace

CConfigure::CConfigure(const ConfigureServices& services) : context_{services} {
  wxXmlResource::Get()->LoadDialog(this, nullptr, "configure_101");
  SetClientSize(ConvertDialogToPixels(kTemplateSize));
  // The banner's right end is plain sky, drawn on to the window's right edge: the window's width
  // follows its font, the banner's does not.
  WidenPictureTo(*XRCCTRL(*this, "banner_103", wxStaticBitmap), GetClientSize().x);
  tabControl_ = XRCCTRL(*this, "tabs_1001", wxNotebook);

  // Values written by another run since this process started are the ones shown.
  settings::LoadOptions(services.options, services.folders, "options.xml", services.boxes);
  SetTitle(kCaption);

  // The preview comes first: its set-up reads the sky list that the Clouds page shows.
  pixelFormat_ = ChoosePreviewPixelFormat();
  previewView_ = new CRenderView(this, pixelFormat_, context_);
  previewView_->SetUp();

  cloudsPage_ = new CPage1(tabControl_, context_, *previewView_);
  tabControl_->AddPage(cloudsPage_, "Clouds settings", true);
  generalPage_ = new CPage3(tabControl_, context_);
  tabControl_->AddPage(generalPage_, "General settings");
  aboutPage_ = new CPage5(tabControl_, context_);
  tabControl_->AddPage(aboutPage_, "About");

  tabControl_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    OnTabChanged(event.GetSelection());
    event.Skip();
  });
  // The page's place inside the tabs is known only once the toolkit has laid them out, and it
  // changes with the window's size: the preview follows.
  cloudsPage_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (tabControl_->GetSelection() == 0) PlacePreview(true);
    event.Skip();
  });
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    if (context_.pagesReady) previewView_->SetHomeRect(PlaceholderRect());
    event.Skip();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown() && context_.pagesReady) {
      PlacePreview(true);
      previewView_->StartTimer();
    }
    event.Skip();
  });
  FindWindow(wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  XRCCTRL(*this, "preview_1034", wxButton)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    previewView_->EnterFullScreen(tabControl_->GetSelection() == 0);
  });
  XRCCTRL(*this, "help_1048", wxButton)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    context_.services.system.OpenUrl(platform::kHelpPage);
  });

  PlacePreview(true);
  previewView_->Show();
  Centre();
}

wxRect CConfigure::PlaceholderRect() const {
  const wxWindow& placeholder = cloudsPage_->Placeholder();
  return wxRect(ScreenToClient(placeholder.GetScreenPosition()), placeholder.GetSize());
}

void CConfigure::PlacePreview(bool resizeViewport) {
  const wxRect home = PlaceholderRect();
  previewView_->SetHomeRect(home);
  previewView_->SetSize(home);
  if (resizeViewport) previewView_->ResizeViewport(home.GetSize());
}

void CConfigure::OnTabChanged(int tab) {
  if (!context_.pagesReady) return;
  if (tab != 0) {
    previewView_->Hide();
    return;
  }
  PlacePreview(true);
  previewView_->Show();
}

void CConfigure::OnOk() {
  if (!context_.pagesReady) {
    EndModal(wxID_OK);
    return;
  }
  const OkOutcome outcome = ConfirmAndSave({previewView_->Scenarios(), context_.services.options,
                                            context_.services.folders, context_.services.boxes,
                                            [this] { cloudsPage_->OnAllOn(); }});
  if (outcome == OkOutcome::Close) EndModal(wxID_OK);
}

}  // namespace aerolume::configui
