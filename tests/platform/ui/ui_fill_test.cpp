// Fills show the part of an image their method, origin and amount say.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_geometry.h"

namespace brack {
namespace {

// The bounds start inside out so that the first vertex sets them; with no vertices they stay that
// way and the area stays 0.
struct Shape {
  Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
  float area = 0.0f;
  std::size_t vertices = 0;
};

// Fills a 100 x 100 square, so an amount of 0.3 should cover 3000 units of area. Area and bounds
// are checked together because either one alone could match a wrong shape.
Shape fill_shape(FillMethod method, int origin, float amount, bool clockwise = true) {
  std::vector<UiVertex> v;
  const Rect rect{{0, 0}, {100, 100}};
  FillSpec fill{method, origin, amount, clockwise};
  append_filled(v, UiFrame{rect}, rect, UvMap{rect}, Color(1.0f), fill);
  Shape s;
  s.vertices = v.size();
  // Three vertices make a triangle. Testing i + 2 against the size avoids an unsigned wrap when
  // the list is empty.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    // Half the cross product, without its sign, so winding does not matter: (0,0), (30,0),
    // (30,100) gives 1500, half of a 0.3 fill.
    s.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  for (const UiVertex& x : v) {
    s.bounds.min = glm::min(s.bounds.min, x.position);
    s.bounds.max = glm::max(s.bounds.max, x.position);
  }
  return s;
}

// With y pointing up, radial origins 0 to 3 are bottom, right, top and left, and the sweep turns
// about the centre. An eighth clockwise from the right runs from (100,50) down to the corner
// (100,0), a triangle with the centre (50,50) of area 50 * 50 / 2 = 1250.
TEST(UiFill, MethodOriginAndAmountCutTheRightPart) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Rect bounds;
    float area;
  } cases[] = {
      {"horizontal from the left", FillMethod::horizontal, 0, 0.3f, true, {{0, 0}, {30, 100}}, 3000},
      {"horizontal from the right", FillMethod::horizontal, 1, 0.3f, true, {{70, 0}, {100, 100}}, 3000},
      {"vertical from the bottom", FillMethod::vertical, 0, 0.25f, true, {{0, 0}, {100, 25}}, 2500},
      {"vertical from the top", FillMethod::vertical, 1, 0.25f, true, {{0, 75}, {100, 100}}, 2500},
      {"radial quarter from the bottom, clockwise", FillMethod::radial360, 0, 0.25f, true, {{0, 0}, {50, 50}}, 2500},
      {"radial quarter from the bottom, counter-clockwise", FillMethod::radial360, 0, 0.25f, false, {{50, 0}, {100, 50}}, 2500},
      {"radial half from the top, clockwise", FillMethod::radial360, 2, 0.5f, true, {{50, 0}, {100, 100}}, 5000},
      {"radial half from the left, clockwise", FillMethod::radial360, 3, 0.5f, true, {{0, 50}, {100, 100}}, 5000},
      {"radial eighth from the right, clockwise", FillMethod::radial360, 1, 0.125f, true, {{50, 0}, {100, 50}}, 1250},
      {"radial full", FillMethod::radial360, 0, 1.0f, true, {{0, 0}, {100, 100}}, 10000},
      {"amount above one is full", FillMethod::horizontal, 0, 7.0f, true, {{0, 0}, {100, 100}}, 10000},
  };
  for (const Case& c : cases) {
    const Shape s = fill_shape(c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(s.area, c.area, 0.5f) << c.what;
    EXPECT_NEAR(s.bounds.min.x, c.bounds.min.x, 0.01f) << c.what;
    EXPECT_NEAR(s.bounds.min.y, c.bounds.min.y, 0.01f) << c.what;
    EXPECT_NEAR(s.bounds.max.x, c.bounds.max.x, 0.01f) << c.what;
    EXPECT_NEAR(s.bounds.max.y, c.bounds.max.y, 0.01f) << c.what;
  }
  // Nothing at all for an empty fill or a broken amount.
  EXPECT_EQ(fill_shape(FillMethod::radial360, 0, 0.0f).vertices, 0u);
  // Amounts below zero count as empty, just as those above one count as full.
  EXPECT_EQ(fill_shape(FillMethod::vertical, 0, -1.0f).vertices, 0u);
  // NaN compares false with every number, so limiting the amount by comparisons alone could let it
  // through to the vertex positions.
  EXPECT_EQ(fill_shape(FillMethod::radial360, 0, std::nanf("")).vertices, 0u);
}

}  // namespace
}  // namespace brack
