// Cutting and widening the window's pictures with the real toolkit, at the scale the test runs at
// (GDK_SCALE, 1 or 2: CTest runs it at both). A picture of two versions, each of its own colours,
// shows which version was worked on; its sizes are checked in the window's and the screen's pixels.
#include <gtest/gtest.h>
#include <wx/bmpbndl.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include <cstdlib>
#include <string>

#include "configui/shown_picture.h"
#include "ui/dialog_toolkit.h"

namespace aerolume::configui {
namespace {

struct Colour {
  unsigned char r, g, b;
  bool operator==(const Colour&) const = default;
};
constexpr Colour kRed{200, 0, 0}, kGreen{0, 200, 0}, kBlue{0, 0, 200}, kYellow{200, 200, 0};

// A picture of width x height at scale 1 in one colour with its last column in another.
wxBitmap Version(int width, int height, double scale, Colour body, Colour last) {
  const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
  wxImage image(w, h);
  image.SetRGB(wxRect(0, 0, w, h), body.r, body.g, body.b);
  image.SetRGB(wxRect(w - 1, 0, 1, h), last.r, last.g, last.b);
  return wxBitmap(image, wxBITMAP_SCREEN_DEPTH, scale);
}

Colour At(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

class ShownPicture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "run under tests/support/with-xvfb";
    ASSERT_TRUE(ui::InitialiseDialogToolkit(display));
  }

  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "pictures");
    const char* wanted = std::getenv("GDK_SCALE");
    scale_ = frame_->GetContentScaleFactor();
    ASSERT_EQ(scale_, wanted ? std::stod(wanted) : 1.0) << "the scale the test is meant to run at";
    picture_ = new wxStaticBitmap(frame_, wxID_ANY,
                                  wxBitmapBundle::FromBitmaps(Version(20, 10, 1, kRed, kGreen),
                                                              Version(20, 10, 2, kBlue, kYellow)));
  }
  void TearDown() override { frame_->Destroy(); }

  // The version made for this scale, and its last column's colour.
  Colour Body() const { return scale_ == 1 ? kRed : kBlue; }
  Colour Last() const { return scale_ == 1 ? kGreen : kYellow; }
  int Pixels(int logical) const { return static_cast<int>(logical * scale_); }

  double scale_ = 1;
  wxFrame* frame_ = nullptr;
  wxStaticBitmap* picture_ = nullptr;
};

TEST_F(ShownPicture, CutsTheVersionShownInItsOwnPixels) {
  CutPictureToArea(*picture_, wxSize(12, 6));
  const wxBitmap shown = picture_->GetBitmap();
  EXPECT_EQ(shown.GetScaleFactor(), scale_);
  EXPECT_EQ(shown.GetSize(), wxSize(Pixels(12), Pixels(6)));
  EXPECT_EQ(At(shown, Pixels(12) - 1, Pixels(6) - 1), Body());
  EXPECT_EQ(picture_->GetSize(), wxSize(12, 6)) << "the control in the window's pixels";
}

TEST_F(ShownPicture, LeavesAPictureWholeWhenTheAreaHoldsItOrItIsWideEnough) {
  CutPictureToArea(*picture_, wxSize(20, 40));
  WidenPictureTo(*picture_, 20);
  const wxBitmap shown = picture_->GetBitmap();
  EXPECT_EQ(shown.GetSize(), wxSize(Pixels(20), Pixels(10)));
  EXPECT_EQ(At(shown, Pixels(20) - 1, 0), Last());
  EXPECT_EQ(picture_->GetSize(), wxSize(20, 10));
}

TEST_F(ShownPicture, WidensWithTheLastColumnOfTheVersionShown) {
  WidenPictureTo(*picture_, 31);
  const wxBitmap shown = picture_->GetBitmap();
  EXPECT_EQ(shown.GetScaleFactor(), scale_);
  EXPECT_EQ(shown.GetSize(), wxSize(Pixels(31), Pixels(10)));
  EXPECT_EQ(At(shown, Pixels(20) - 2, Pixels(10) - 1), Body()) << "the picture itself, unscaled";
  for (const int x : {Pixels(20) - 1, Pixels(20), Pixels(31) - 1}) {
    EXPECT_EQ(At(shown, x, 0), Last()) << "column " << x;
  }
  EXPECT_EQ(picture_->GetSize(), wxSize(31, 10));
}

}  // namespace
}  // namespace aerolume::configui
