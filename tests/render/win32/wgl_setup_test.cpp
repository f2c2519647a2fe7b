// The WGL pixel-format chain on scripted formats: which request ends it, the fall-back to format 1
// and when an accumulation buffer counts as available.
#include "render/win32/wgl_setup.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace aerolume::render {
namespace {

// What the scripted DescribePixelFormat reports for one index. Only these two fields differ
// between formats.
struct Format {
  bool generic = false;
  BYTE accumBits = 0;
};

struct ChainCase {
  std::string name;
  std::vector<int> chosen;        // what ChoosePixelFormat answers to each request in turn
  std::map<int, Format> formats;  // what DescribePixelFormat tells of each index
  // How many ChoosePixelFormat requests the chain is expected to make before it stops.
  int requests;
  int index;  // 0: no format at all
  bool fellBack;
  bool accum;
};

class WglChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WglChain, SettlesAsWindowsSaverDoes) {
  const ChainCase& c = GetParam();
  std::vector<PIXELFORMATDESCRIPTOR> requests;
  const std::optional<ChainResult> result =
      ChooseWglPixelFormat({[&](const PIXELFORMATDESCRIPTOR& request) {
                              requests.push_back(request);
                              return c.chosen.at(requests.size() - 1);
                            },
                            [&](int index, PIXELFORMATDESCRIPTOR& description) {
                              const auto found = c.formats.find(index);
                              // An index missing from the map cannot be described. The case
                              // AFormatThatCannotBeDescribedCountsAsAccelerated expects such a
                              // format to be kept, with no accumulation buffer.
                              if (found == c.formats.end()) return false;
                              // Every described format can draw to a window with OpenGL and is
                              // double-buffered; only the generic flag and the accumulation bits
                              // vary.
                              description.dwFlags =
                                  PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER |
                                  (found->second.generic ? PFD_GENERIC_FORMAT : 0);
                              description.cAccumBits = found->second.accumBits;
                              return true;
                            }});
  // A result exists exactly when the case expects a nonzero index.
  ASSERT_EQ(result.has_value(), c.index != 0);
  if (result) {
    EXPECT_EQ(result->requestsMade, c.requests);
    EXPECT_EQ(result->index, static_cast<std::size_t>(c.index));
    EXPECT_EQ(result->fellBackToFirst, c.fellBack);
    EXPECT_EQ(result->accumAvailable, c.accum);
  }

  // Every request: an RGBA double-buffered window format of 32 colour and 32 depth bits, with 64,
  // 32, then 0 accumulation bits.
  ASSERT_EQ(requests.size(), static_cast<std::size_t>(c.requests));
  const BYTE accum[] = {64, 32, 0};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].nSize, sizeof(PIXELFORMATDESCRIPTOR));
    EXPECT_EQ(requests[i].nVersion, 1);
    // 0x25 is PFD_DRAW_TO_WINDOW (0x4) | PFD_SUPPORT_OPENGL (0x20) | PFD_DOUBLEBUFFER (0x1).
    EXPECT_EQ(requests[i].dwFlags, DWORD{0x25});
    EXPECT_EQ(requests[i].iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(requests[i].cColorBits, 32);
    EXPECT_EQ(requests[i].cDepthBits, 32);
    EXPECT_EQ(requests[i].cAccumBits, accum[i]);
    EXPECT_EQ(requests[i].cAlphaBits, 0);
    EXPECT_EQ(requests[i].cStencilBits, 0);
  }
}

// For example, AllGenericFallsBackToFormatOne is answered with generic formats for all three
// requests, so the chain settles on index 1 and reports the fall-back.
INSTANTIATE_TEST_SUITE_P(
    Formats, WglChain,
    ::testing::Values(
        ChainCase{"AcceleratedWithAccumulation", {7}, {{7, {false, 64}}}, 1, 7, false, true},
        ChainCase{"AcceleratedWithoutAccumulation", {3}, {{3, {false, 0}}}, 1, 3, false, false},
        ChainCase{"SecondRequestAccelerated",
                  {5, 6},
                  {{5, {true, 64}}, {6, {false, 32}}},
                  2,
                  6,
                  false,
                  true},
        ChainCase{"AllGenericFallsBackToFormatOne",
                  {5, 5, 4},
                  {{5, {true, 64}}, {4, {true, 0}}},
                  3,
                  1,
                  true,
                  false},
        ChainCase{"AFormatThatCannotBeDescribedCountsAsAccelerated", {9}, {}, 1, 9, false, false},
        ChainCase{"NoFormatEndsTheChainWithoutOne", {0}, {}, 1, 0, false, false},
        ChainCase{
            "NoFormatForALaterRequestEndsItToo", {5, 0}, {{5, {true, 64}}}, 2, 0, false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace aerolume::render
