// Where each area's picture goes: the GL viewport (y from the bottom of the window) and aspect,
// with and without the 1:1.6 rule.
#include "render/viewport_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace aerolume::render {
namespace {

TEST(ViewportLayout, EachAreaGetsItsOwnViewportAndAspect) {
  struct Case {
    const char* name;
    ViewportArea area;
    int windowHeight;
    bool keep;
    // The expected viewport is in GL coordinates with y from the bottom, and a negative y crops
    // the picture. For example, TopOfTwoStacked keeps 1024 / 1.6 = 640 rows and sits at 1536 − 768
    // + (768 − 640) / 2 = 832.
    std::vector<std::int64_t> expected;  // x, y, width, height
    double aspect;
  } cases[] = {
      {"WholeWindowKept", {0, 0, 1600, 1200}, 1200, true, {0, 100, 1600, 1000}, 1.6},
      {"WholeWindowFree", {0, 0, 1024, 768}, 768, false, {0, 0, 1024, 768}, 1024.0 / 768},
      {"RightMonitorKept", {1280, 0, 1280, 800}, 800, true, {1280, 0, 1280, 800}, 1.6},
      {"WideRightMonitorCropped", {1920, 0, 1920, 1080}, 1080, true, {1920, -60, 1920, 1200}, 1.6},
      {"TopOfTwoStacked", {0, 0, 1024, 768}, 1536, true, {0, 832, 1024, 640}, 1.6},
      {"BottomOfTwoStacked", {0, 768, 1024, 768}, 1536, true, {0, 64, 1024, 640}, 1.6},
      {"LowerMonitorBesideATallerOne",
       {1280, 0, 1280, 800},
       1024,
       false,
       {1280, 224, 1280, 800},
       1.6},
      {"KeptTruncates", {0, 0, 1001, 700}, 700, true, {0, 37, 1001, 625}, 1001.0 / 625},
  };
  // In KeptTruncates, 1001 / 1.6 = 625.6 truncates to 625, the margin (700 − 625) / 2 = 37.5
  // truncates to 37, and the aspect becomes 1001 / 625.
  for (const Case& c : cases) {
    const ViewportLayout layout = LayOutViewport(c.area, c.windowHeight, c.keep);
    EXPECT_EQ((std::vector<std::int64_t>{layout.x, layout.y, layout.width, layout.height}),
              c.expected)
        << c.name;
    EXPECT_DOUBLE_EQ(layout.aspect, c.aspect) << c.name;
    EXPECT_FALSE(layout.empty) << c.name;
  }
}

TEST(ViewportLayout, AnAreaWithoutRoomIsEmpty) {
  // A zero side leaves no room, and so does a height rounded down to zero by the 1:1.6 rule.
  EXPECT_TRUE(LayOutViewport({0, 0, 0, 600}, 600, false).empty);
  EXPECT_TRUE(LayOutViewport({0, 0, 800, 0}, 600, false).empty);
  EXPECT_TRUE(LayOutViewport({0, 0, 1, 600}, 600, true).empty) << "1 / 1.6 truncates to 0";
}

}  // namespace
}  // namespace aerolume::render
