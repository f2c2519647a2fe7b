// The window's pictures on screens of any scale. A picture control shows the version of its
// picture made for the window's scale (resources/NAME@2x.png at 200%), and that version's pixels
// are the screen's own. What is cut from a picture or added to it is measured in the window's
// (logical) pixels and done on that version in its own pixels, so that the result keeps its scale:
// sharp, and as large on the screen as the window's other parts.
#pragma once

class wxStaticBitmap;
class wxSize;

namespace aerolume::configui {

// Cuts the picture to the part of it that area holds from its top-left corner, and sizes the
// control to it. A picture that fits is left whole.
void CutPictureToArea(wxStaticBitmap& picture, const wxSize& area);

// Widens the picture to width by repeating its rightmost column of pixels, and sizes the control to
// it: a picture whose right end is plain sky then spans a window of any width. A picture as wide
// already is left as it is.
void WidenPictureTo(wxStaticBitmap& picture, int width);

}  // namespace aerolume::configui
