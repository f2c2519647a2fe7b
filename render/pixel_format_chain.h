// The rules for choosing a window's pixel format, whatever the platform's GL binding: the three
// requests of the chain, how the formats a driver offers are ranked against each request, and the
// boxes shown when no format could be chosen or applied. The binding (render/linux/glx_setup.h on
// X11) reads the traits of each format it offers, runs the chain over them and applies the choice.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

// One request of the chain: RGBA, double buffer, 8 bits per colour channel, a 32-bit depth wish
// and the accumulation bits of this round (64, 32, then 0).
struct PixelFormatRequest {
  int colourBitsPerChannel = 8;
  int depthBits = 32;
  int accumBits = 0;
};

// What the ranking needs to know about one pixel format the driver offers.
struct PixelFormatTraits {
  bool window = false;  // can draw to a window (on X11: and has a visual)
  bool rgba = false;
  bool doubleBuffer = false;
  bool stereo = false;
  bool trueColour = false;  // a TrueColor visual (DirectColor ones need their colour map filled)
  bool slow = false;        // the "generic", unaccelerated kind (GLX_SLOW_CONFIG on X11)
  int red = 0, green = 0, blue = 0, alpha = 0;
  int depth = 0, stencil = 0;
  int accumRed = 0, accumGreen = 0, accumBlue = 0, accumAlpha = 0;
  int samples = 0;

  int AccumBits() const { return accumRed + accumGreen + accumBlue + accumAlpha; }
  bool PlainWindowFormat() const { return window && rgba && doubleBuffer && !stereo; }
};

// The best match for one request among formats, ranked by closeness the way ChoosePixelFormat
// does (not by hard minimums); only plain RGBA double-buffered window formats qualify. Nothing
// when no format qualifies.
std::optional<std::size_t> BestMatch(const std::vector<PixelFormatTraits>& formats,
                                     const PixelFormatRequest& request);

// Outcome of the three-request chain over a list of formats.
struct ChainResult {
  std::size_t index = 0;         // the format to use
  int requestsMade = 0;          // 1 to 3
  bool fellBackToFirst = false;  // the third choice was still generic: "index 1" was taken
  bool accumAvailable = false;   // accelerated format with an accumulation buffer
};

// Runs the requests with 64, 32 and 0 accumulation bits, stopping at the first choice that is not
// generic. If the third is still generic, the first plain window format in list order is used
// (the counterpart of pixel-format index 1; a TrueColor one when there is one). Nothing when no
// format qualifies at all.
std::optional<ChainResult> RunPixelFormatChain(const std::vector<PixelFormatTraits>& formats);

// After a window was given its format: shows "ChoosePixelFormat error" when the chain chose
// nothing and "SetPixelFormat error" when the window did not take the format (caption "Error",
// error icon; both when there was no choice). The renderer carries on either way.
void ShowPixelFormatFailures(bool chosen, bool applied, platform::MessageBoxes& boxes);

}  // namespace aerolume::render
