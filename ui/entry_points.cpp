// The module's only exported symbols (exports.map): the entry points of ui_loader/ui_module.h.
// Nothing is thrown across the seam: an error ends the call with its line on standard error.
#include <cstdio>
#include <exception>
#include <string>
#include <type_traits>

#include "configui/configure_window.h"
#include "ui_loader/ui_module.h"
#include "ui_loader/ui_module_build.h"
#include "ui/dialog_toolkit.h"
#include "ui/message_dialog.h"

// extern "C" keeps the names unmangled so they can be looked up under exactly these names, and
// default visibility exports them from the module.
#define AEROLUME_UI_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// display must not be null; an empty name is shown as '(none named)'.
std::string DisplayName(const char* display) { return *display ? display : "(none named)"; }

void ReportFailure(const char* what, const char* why) {
  std::fprintf(stderr, "aerolume: %s: %s\n", what, why);
}

}  // namespace

// The build identity compiled into this module from ui_module_build.h.
AEROLUME_UI_ENTRY const char* aerolume_ui_identity() noexcept {
  return aerolume::ui_loader::kUiModuleBuildIdentity;
}

AEROLUME_UI_ENTRY bool aerolume_ui_show_message_box(const char* display, const char* caption,
                                                    const char* text,
                                                    aerolume::platform::Buttons buttons,
                                                    aerolume::platform::Icon icon,
                                                    aerolume::platform::Answer* answer) noexcept {
  try {
    // Unlike the configuration entry, a toolkit that cannot start gives false here with nothing
    // written on standard error; answer is written only when the dialog has returned.
    if (!aerolume::ui::InitialiseDialogToolkit(display)) return false;
    *answer = aerolume::ui::ShowMessageDialog(caption, text, buttons, icon);
    return true;
  } catch (const std::exception& error) {
    ReportFailure("cannot show a dialog", error.what());
    return false;
  }
}

AEROLUME_UI_ENTRY bool aerolume_ui_run_configure_window(
    const char* display, const aerolume::configui::ConfigureServices& services) noexcept {
  try {
    if (!aerolume::ui::InitialiseDialogToolkit(display)) {
      ReportFailure("cannot open the configuration window",
                    ("the dialog toolkit cannot open the display " + DisplayName(display)).c_str());
      return false;
    }
    // The window's own result becomes the entry's result.
    return aerolume::configui::RunConfigureWindow(services);
  } catch (const std::exception& error) {
    ReportFailure("cannot open the configuration window", error.what());
    return false;
  }
}

// The entries are what the program expects to find under their names.
static_assert(
    std::is_same_v<decltype(&aerolume_ui_identity), aerolume::ui_loader::UiIdentityEntry*>);
// A change to the entry types in ui_module.h stops the build here, so no entry is ever called
// through a pointer of a different type.
static_assert(std::is_same_v<decltype(&aerolume_ui_show_message_box),
                             aerolume::ui_loader::ShowMessageBoxEntry*>);
static_assert(std::is_same_v<decltype(&aerolume_ui_run_configure_window),
                             aerolume::ui_loader::RunConfigureWindowEntry*>);
