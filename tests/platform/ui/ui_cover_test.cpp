// What of the screen the interface's opaque plain quads leave showing.
#include <gtest/gtest.h>

#include "platform/ui/ui_geometry.h"

namespace brack {
namespace {

TEST(UiCover, TheBoxRoundWhatOpaqueRectanglesLeaveShowing) {
  // A 1280x720 screen; the scope's surround: bands left and right of a
  // centred 720 square, and bands above and below a smaller 600 one inside it.
  const std::vector<Rect> scope{{{0, 0}, {280, 720}},      {{1000, 0}, {1280, 720}},
                                {{280, 660}, {1000, 720}}, {{280, 0}, {1000, 60}}};
  struct Case {
    const char* what;
    std::vector<Rect> opaque;
    PixelBox shown;
  };
  const Case cases[] = {
      {"nothing over the screen", {}, {0, 0, 1280, 720}},
      {"the scope's surround, in any order", scope, {280, 60, 1000, 660}},
      {"the same bands listed backwards", {scope[3], scope[2], scope[1], scope[0]}, {280, 60, 1000, 660}},
      {"a whole-screen panel", {{{-10, -10}, {1290, 730}}}, {}},
      {"a panel in the middle hides no edge", {{{100, 100}, {1180, 620}}}, {0, 0, 1280, 720}},
      {"a band short of the full width trims nothing", {{{1, 600}, {1280, 720}}}, {0, 0, 1280, 720}},
      {"a band across the top", {{{0, 600}, {1280, 720}}}, {0, 0, 1280, 600}},
      // Column 99 has its centre at 99.5, inside; column 100's (100.5) is not.
      {"an edge between pixel centres", {{{0, 0}, {100.3f, 720}}}, {100, 0, 1280, 720}},
      {"an edge on a centre counts as showing", {{{0, 0}, {100.5f, 720}}}, {100, 0, 1280, 720}},
      {"left and right bands meeting", {{{0, 0}, {640, 720}}, {{640, 0}, {1280, 720}}}, {}},
      {"a thin sliver has no pixel centre", {{{0, 0}, {0.4f, 720}}}, {0, 0, 1280, 720}},
  };
  for (const Case& c : cases) EXPECT_EQ(uncovered_pixels(1280, 720, c.opaque), c.shown) << c.what;
}

}  // namespace
}  // namespace brack
