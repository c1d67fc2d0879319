// Fills show the part of an image their method, origin and amount say.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_geometry.h"

namespace brack {
namespace {

// Sums up a triangle list. The bounds start inside out, so the first vertex sets both corners; an
// empty list leaves them that way, which is why the empty-fill checks look only at the vertex
// count.
struct Shape {
  Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
  float area = 0.0f;
  std::size_t vertices = 0;
};

// Fills a 100 by 100 square, so expected numbers read straight off the amount: 0.3 horizontally is
// 30 wide with an area of 3000. Overlapping triangles would be counted twice and show up as too
// large an area.
Shape fill_shape(FillMethod method, int origin, float amount, bool clockwise = true) {
  std::vector<UiVertex> v;
  const Rect rect{{0, 0}, {100, 100}};
  FillSpec fill{method, origin, amount, clockwise};
  append_filled(v, UiFrame{rect}, rect, UvMap{rect}, Color(1.0f), fill);
  Shape s;
  s.vertices = v.size();
  // Written as i + 2 < size because size() - 2 would wrap round to a huge unsigned number for an
  // empty list.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    // Half the cross product of two edges; abs makes the triangle's winding irrelevant.
    s.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  for (const UiVertex& x : v) {
    s.bounds.min = glm::min(s.bounds.min, x.position);
    s.bounds.max = glm::max(s.bounds.max, x.position);
  }
  return s;
}

// Area and bounds are checked together because either alone can match a wrong shape. Radial
// origins 0 to 3 are bottom, right, top and left, with y pointing up. An eighth clockwise from the
// right is the triangle (50,50), (100,50), (100,0): area 1250, bounds 50 to 100 across and 0 to 50
// up.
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
  EXPECT_EQ(fill_shape(FillMethod::vertical, 0, -1.0f).vertices, 0u);
  // NaN compares false with everything, so a plain range test on the amount would not catch it.
  EXPECT_EQ(fill_shape(FillMethod::radial360, 0, std::nanf("")).vertices, 0u);
}

// A ring: opaque outside a disc of radius 12 texels round the middle of a
// 32x32 picture, clear inside it.
PictureData ring_picture() {
  PictureData p;
  p.width = p.height = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Measured from the texel's centre, hence the half; 144 is the radius 12 squared.
      const float dx = static_cast<float>(x) + 0.5f - 16.0f, dy = static_cast<float>(y) + 0.5f - 16.0f;
      const bool clear = dx * dx + dy * dy < 144.0f;
      p.rgba.insert(p.rgba.end(), {200, 40, 10, static_cast<std::uint8_t>(clear ? 0 : 255)});
    }
  return p;
}

TEST(UiClearMiddle, BandsHoldOnlyClearTexelsForEveryFilteredLookup) {
  const PictureData ring = ring_picture();
  const std::vector<Rect> bands = clear_bands(ring, 8);
  ASSERT_FALSE(bands.empty());
  float area = 0.0f;
  for (const Rect& b : bands) {
    area += b.width() * b.height();
    // A bilinear lookup at u reads texels floor(u w - 0.5) and the next.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.min.x * 32 - 0.5f)));
    // A band from 0.25 to 0.75 reads texels 7 to 24, one more on each side than the 8 to 23 it
    // covers.
    const int x1 = std::min(31, static_cast<int>(std::floor(b.max.x * 32 - 0.5f)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.min.y * 32 - 0.5f)));
    const int y1 = std::min(31, static_cast<int>(std::floor(b.max.y * 32 - 0.5f)) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        EXPECT_EQ(ring.rgba[static_cast<std::size_t>(y * 32 + x) * 4 + 3], 0) << "texel " << x << ", " << y;
  }
  // The disc is about 0.442 of the picture, so the bands must add up to more than about 0.221.
  // Without this, one tiny band would satisfy the texel check.
  EXPECT_GT(area, 0.5f * 3.14159f * 144.0f / 1024.0f) << "most of the disc is left out";

  PictureData solid = ring;
  // Starts at 3 and steps by 4 to touch only the alpha bytes.
  for (std::size_t i = 3; i < solid.rgba.size(); i += 4) solid.rgba[i] = 1;
  EXPECT_TRUE(clear_bands(solid, 8).empty()) << "a texel barely there is not clear";
}

TEST(UiClearMiddle, AQuadIsDrawnAsStripsRoundItsHolesWithTheSamePictureCoordinates) {
  const Rect rect{{10, 20}, {330, 260}};
  const UvMap uv{rect};
  std::vector<UiVertex> quad;
  append_quad(quad, UiFrame{rect}, rect, uv, Color(1, 1, 1, 0.5f));
  const std::vector<Rect> holes = clear_bands(ring_picture(), 8);

  std::vector<UiVertex> out;
  ASSERT_TRUE(append_without_clear(out, quad.data(), holes));
  ASSERT_EQ(out.size() % 6, 0u);
  float area = 0.0f;
  for (std::size_t i = 0; i < out.size(); i += 3) {
    const Vec2 a = out[i].position, b = out[i + 1].position, c = out[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    // No strip reaches into a hole: its middle is outside every one.
    const Vec2 mid = uv.uv((a + b + c) / 3.0f);
    // Holes are in picture coordinates, so the triangle's middle is converted first. The strict x
    // tests let a middle lying exactly on a hole's side edge pass.
    for (const Rect& h : holes) EXPECT_FALSE(h.contains(mid) && mid.x > h.min.x && mid.x < h.max.x);
  }
  for (const UiVertex& v : out) {
    // Cutting must not shift or stretch the image, so each new corner needs the coordinates the
    // whole quad has at that point.
    EXPECT_NEAR(v.uv.x, uv.uv(v.position).x, 1e-5f);
    EXPECT_NEAR(v.uv.y, uv.uv(v.position).y, 1e-5f);
    EXPECT_EQ(v.color, Color(1, 1, 1, 0.5f));
  }
  float hole_area = 0.0f;
  // Hole sizes are fractions of the picture, scaled here to the 320 by 240 quad. A gap between
  // strips would leave the total short of 76800.
  for (const Rect& h : holes) hole_area += h.width() * h.height() * rect.width() * rect.height();
  EXPECT_NEAR(area + hole_area, rect.width() * rect.height(), 1.0f) << "the strips and holes tile the quad";

  // Anything but an upright quad is drawn whole.
  UiFrame turned{rect};
  // A pure turn of about 37 degrees, since 0.8 and 0.6 squared add up to 1.
  turned.to_screen = glm::mat3(glm::vec3(0.8f, 0.6f, 0), glm::vec3(-0.6f, 0.8f, 0), glm::vec3(0, 0, 1));
  turned.axis_aligned = false;
  std::vector<UiVertex> tilted;
  append_quad(tilted, turned, rect, uv, Color(1.0f));
  out.clear();
  // On false the output must stay untouched, so the caller can append the whole quad itself.
  EXPECT_FALSE(append_without_clear(out, tilted.data(), holes));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace brack
