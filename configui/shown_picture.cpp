/*
 * Changes a picture control's bitmap by sizes given in the window's logical pixels while working
 * on the bitmap's own pixels. Both operations read the shown bitmap's scale factor, turn logical
 * sizes into pixels with rounding, edit an image of it, and hand that to Replace, which keeps the
 * scale and resizes the control to its new best size.
 */
#include "configui/shown_picture.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include <cmath>

namespace aerolume::configui {
namespace {

int ToPixels(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

// The control's picture replaced by an image of the shown version's pixels, at that version's
// scale.
void Replace(wxStaticBitmap& picture, const wxImage& pixels, double scale) {
  picture.SetBitmap(wxBitmap(pixels, wxBITMAP_SCREEN_DEPTH, scale));
  picture.SetSize(picture.GetBestSize());
}

}  // namespace

void CutPictureToArea(wxStaticBitmap& picture, const wxSize& area) {
  const wxBitmap shown = picture.GetBitmap();
  if (!shown.IsOk()) return;
  const double scale = shown.GetScaleFactor();
  const wxSize logical = shown.GetLogicalSize();
  const wxRect kept = wxRect(area).Intersect(wxRect(logical));
  // Nothing is cut when the area holds the whole picture or none of it, so an empty image is never
  // made.
  if (kept.GetSize() == logical || kept.IsEmpty()) return;
  // At scale 2, a kept area of 100×40 logical pixels becomes a 200×80 pixel cut from the top-left
  // corner.
  const wxRect pixels(0, 0, ToPixels(kept.width, scale), ToPixels(kept.height, scale));
  Replace(picture, shown.ConvertToImage().GetSubImage(pixels), scale);
}

void WidenPictureTo(wxStaticBitmap& picture, int width) {
  const wxBitmap shown = picture.GetBitmap();
  if (!shown.IsOk() || width <= shown.GetLogicalSize().x) return;
  const double scale = shown.GetScaleFactor();
  const wxImage image = shown.ConvertToImage();
  const int from = image.GetWidth();
  const int to = ToPixels(width, scale);
  wxImage wide(to, image.GetHeight());
  if (image.HasAlpha()) wide.InitAlpha();
  wide.Paste(image, 0, 0);
  for (int y = 0; y < image.GetHeight(); ++y) {
    // Every new column copies column from - 1, the image's last; at scale 1.5 and width 300, to is
    // 450.
    for (int x = from; x < to; ++x) {
      wide.SetRGB(x, y, image.GetRed(from - 1, y), image.GetGreen(from - 1, y),
                  image.GetBlue(from - 1, y));
      if (image.HasAlpha()) wide.SetAlpha(x, y, image.GetAlpha(from - 1, y));
    }
  }
  Replace(picture, wide, scale);
}

}  // namespace aerolume::configui
