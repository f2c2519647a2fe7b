#include "render/pixel_format_chain.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/message_boxes.h"

namespace aerolume::render {

namespace {

// Ranking key of one format for one request; the smaller key is the better match. A TrueColor
// visual comes first (a window of another class shows wrong colours), then colour, then missing
// accumulation bits, then missing depth, then surplus accumulation, and only
// then acceleration, so that asking for an accumulation buffer yields one even when it is slow;
// the chain then notices the slow choice and asks again with less.
auto RankKey(const PixelFormatTraits& c, const PixelFormatRequest& r, std::size_t index) {
  const int want = r.colourBitsPerChannel;
  const int colourDistance =
      std::abs(c.red - want) + std::abs(c.green - want) + std::abs(c.blue - want);
  const int accumMissing = std::max(0, r.accumBits - c.AccumBits());
  const int depthMissing = std::max(0, r.depthBits - c.depth);
  const int accumSurplus = std::max(0, c.AccumBits() - r.accumBits);
  const int depthSurplus = std::max(0, c.depth - r.depthBits);
  return std::make_tuple(c.trueColour ? 0 : 1, colourDistance, accumMissing, depthMissing,
                         accumSurplus, c.slow ? 1 : 0, depthSurplus, c.stencil, c.alpha, c.samples,
                         index);
}

}  // namespace

std::optional<std::size_t> BestMatch(const std::vector<PixelFormatTraits>& formats,
                                     const PixelFormatRequest& request) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (!formats[i].PlainWindowFormat()) continue;
    if (!best || RankKey(formats[i], request, i) < RankKey(formats[*best], request, *best)) {
      best = i;
    }
  }
  return best;
}

std::optional<ChainResult> RunPixelFormatChain(const std::vector<PixelFormatTraits>& formats) {
  constexpr int kAccumRequests[] = {64, 32, 0};
  ChainResult result;
  for (int accumBits : kAccumRequests) {
    PixelFormatRequest request;
    request.accumBits = accumBits;
    const auto chosen = BestMatch(formats, request);
    if (!chosen) return std::nullopt;
    ++result.requestsMade;
    result.index = *chosen;
    if (!formats[*chosen].slow) {
      result.accumAvailable = formats[*chosen].AccumBits() != 0;
      return result;
    }
  }
  // Every choice was generic: take the first plain window format, as index 1 would be taken.
  std::optional<std::size_t> first, firstTrueColour;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (!formats[i].PlainWindowFormat()) continue;
    if (!first) first = i;
    if (!firstTrueColour && formats[i].trueColour) firstTrueColour = i;
  }
  result.index = firstTrueColour ? *firstTrueColour : *first;
  result.fellBackToFirst = true;
  result.accumAvailable = false;
  return result;
}

void ShowPixelFormatFailures(bool chosen, bool applied, platform::MessageBoxes& boxes) {
  using platform::Buttons;
  using platform::Icon;
  if (!chosen) boxes.Show("Error", "ChoosePixelFormat error", Buttons::Ok, Icon::Error);
  if (!applied) boxes.Show("Error", "SetPixelFormat error", Buttons::Ok, Icon::Error);
}

}  // namespace aerolume::render
