#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace brack {

Vec2 UiFrame::to_screen_point(Vec2 local) const {
  glm::vec3 p = to_screen * glm::vec3(local, 1.0f);
  return Vec2(p.x, p.y);
}

Vec2 UiFrame::to_local_point(Vec2 screen) const {
  // Subtracting the translation column undoes the matrix only when it has no scale or rotation, so
  // the flag must not be set for any other frame.
  if (axis_aligned) return screen - Vec2(to_screen[2][0], to_screen[2][1]);
  glm::vec3 p = glm::inverse(to_screen) * glm::vec3(screen, 1.0f);
  return Vec2(p.x, p.y);
}

bool UiFrame::contains_screen_point(Vec2 screen) const {
  // A widget scaled to nothing (a popup at scale 0) cannot be touched.
  if (!axis_aligned && std::abs(glm::determinant(to_screen)) < 1e-12f) return false;
  // The determinant test has to come first, because the inverse divides by the determinant.
  return rect.contains(to_local_point(screen));
}

// All four corners are mapped because a rotated frame can put the extremes on any of them: a 10 by
// 10 square turned 45 degrees needs a box about 14.1 wide.
Rect UiFrame::screen_bounds() const {
  Vec2 corners[4] = {to_screen_point(rect.min), to_screen_point({rect.max.x, rect.min.y}),
                     to_screen_point(rect.max), to_screen_point({rect.min.x, rect.max.y})};
  Rect out{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

// Interpolates without clamping: with u running from 0.5 to 1.0, a point a quarter of the way
// across gets 0.625, and a point outside the rectangle goes beyond the range. An axis of zero size
// takes the minimum coordinate instead of dividing by zero.
Vec2 UvMap::uv(Vec2 local) const {
  Vec2 size = rect.size();
  Vec2 t{size.x != 0.0f ? (local.x - rect.min.x) / size.x : 0.0f,
         size.y != 0.0f ? (local.y - rect.min.y) / size.y : 0.0f};
  return uv_at_min + (uv_at_max - uv_at_min) * t;
}

namespace {

void push(std::vector<UiVertex>& out, const UiFrame& frame, const UvMap& uv, const Color& color,
          Vec2 local) {
  out.push_back({frame.to_screen_point(local), uv.uv(local), color});
}

void append_triangle(std::vector<UiVertex>& out, const UiFrame& frame, const UvMap& uv,
                     const Color& color, Vec2 a, Vec2 b, Vec2 c) {
  push(out, frame, uv, color, a);
  push(out, frame, uv, color, b);
  push(out, frame, uv, color, c);
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The point where the ray from the centre at `degrees` leaves the rectangle.
// Angles are measured in the rectangle's normalised square, so a quarter fill
// covers a quarter of the picture whatever its aspect.
Vec2 radial_edge_point(const Rect& rect, float degrees) {
  float a = degrees * kDegToRad;
  Vec2 dir{std::cos(a), std::sin(a)};
  // Dividing by the larger component pushes the direction out to the square: 0 degrees gives (1,
  // 0), the middle of an edge, and 45 degrees gives (1, 1), a corner. For a sine and cosine pair
  // it is at least about 0.7, so never zero.
  float m = std::max(std::abs(dir.x), std::abs(dir.y));
  Vec2 n = dir / m;  // on the boundary of [-1, 1]^2
  return rect.center() + n * rect.size() * 0.5f;
}

void append_radial(std::vector<UiVertex>& out, const UiFrame& frame, const Rect& rect,
                   const UvMap& uv, const Color& color, const FillSpec& fill) {
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  float start = kStart[std::clamp(fill.origin, 0, 3)];
  float sign = fill.clockwise ? -1.0f : 1.0f;
  float sweep = fill.amount * 360.0f;

  // Sweep parameters where the fan must bend: the start, each corner passed,
  // and the end. Between two of them the boundary is one straight edge.
  std::vector<float> stops{0.0f};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Distance from the start to this corner along the sweep; 720 is added because fmod keeps the
    // sign of its input. Clockwise from the bottom (270) with amount 0.5, the sweep is 180 and the
    // corners give 225, 135, 45 and 315, so only 135 and 45 are kept.
    float t = std::fmod(sign * (corner - start) + 720.0f, 360.0f);
    if (t > 0.0f && t < sweep) stops.push_back(t);
  }
  // Corners were visited in angle order, not sweep order. Sorting after the leading 0 and then
  // adding the end gives 0, 45, 135, 180 in that example, hence three triangles.
  std::sort(stops.begin() + 1, stops.end());
  stops.push_back(sweep);

  Vec2 centre = rect.center();
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    Vec2 a = radial_edge_point(rect, start + sign * stops[i]);
    Vec2 b = radial_edge_point(rect, start + sign * stops[i + 1]);
    // The winding follows the sweep, so clockwise and anticlockwise fills face opposite ways.
    append_triangle(out, frame, uv, color, centre, a, b);
  }
}

}  // namespace

void append_quad(std::vector<UiVertex>& out, const UiFrame& frame, const Rect& rect,
                 const UvMap& uv, const Color& color) {
  Vec2 bl = rect.min, tr = rect.max, br{rect.max.x, rect.min.y}, tl{rect.min.x, rect.max.y};
  append_triangle(out, frame, uv, color, bl, br, tr);
  append_triangle(out, frame, uv, color, bl, tr, tl);
}

void append_filled(std::vector<UiVertex>& out, const UiFrame& frame, const Rect& rect,
                   const UvMap& uv, const Color& color, const FillSpec& fill) {
  // Tested before the amount, which has no effect on an unfilled picture.
  if (fill.method == FillMethod::none) {
    append_quad(out, frame, rect, uv, color);
    return;
  }
  // A NaN amount (a division by zero upstream) shows nothing rather than a
  // stray triangle.
  float amount = std::isfinite(fill.amount) ? std::clamp(fill.amount, 0.0f, 1.0f) : 0.0f;
  if (amount <= 0.0f) return;
  if (amount >= 1.0f) {
    append_quad(out, frame, rect, uv, color);
    return;
  }
  Rect part = rect;
  switch (fill.method) {
    case FillMethod::horizontal:
      // Origin 1 keeps the far edge fixed and any other value the near one: for x from 0 to 200
      // and amount 0.25, that is 150 to 200 or 0 to 50. `uv` still spans the whole picture, so the
      // bar crops it rather than squeezing it.
      if (fill.origin == 1) part.min.x = rect.max.x - rect.width() * amount;
      else part.max.x = rect.min.x + rect.width() * amount;
      append_quad(out, frame, part, uv, color);
      break;
    case FillMethod::vertical:
      if (fill.origin == 1) part.min.y = rect.max.y - rect.height() * amount;
      else part.max.y = rect.min.y + rect.height() * amount;
      append_quad(out, frame, part, uv, color);
      break;
    case FillMethod::radial360: {
      FillSpec f = fill;
      // append_radial does not clamp, so it must get the checked amount and not the one in `fill`.
      f.amount = amount;
      append_radial(out, frame, rect, uv, color, f);
      break;
    }
    case FillMethod::none:
      break;
  }
}

PixelBox uncovered_pixels(int width, int height, const std::vector<Rect>& opaque) {
  PixelBox box{0, 0, std::max(width, 0), std::max(height, 0)};
  // A pixel is covered when its centre lies inside a rectangle, with a margin
  // for edges that fall on a centre (which triangle owns it is the driver's).
  constexpr float kMargin = 1e-3f;
  std::vector<PixelBox> covers;
  covers.reserve(opaque.size());
  for (const Rect& r : opaque) {
    const PixelBox c{static_cast<int>(std::ceil(r.min.x - 0.5f + kMargin)),
                     static_cast<int>(std::ceil(r.min.y - 0.5f + kMargin)),
                     static_cast<int>(std::floor(r.max.x - 0.5f - kMargin)) + 1,
                     static_cast<int>(std::floor(r.max.y - 0.5f - kMargin)) + 1};
    if (!c.empty()) covers.push_back(c);
  }
  for (bool trimmed = true; trimmed && !box.empty();) {
    trimmed = false;
    for (const PixelBox& c : covers) {
      if (box.empty()) break;
      const bool spans_x = c.x0 <= box.x0 && c.x1 >= box.x1;
      const bool spans_y = c.y0 <= box.y0 && c.y1 >= box.y1;
      PixelBox before = box;
      if (spans_x && c.y0 <= box.y0 && c.y1 > box.y0) box.y0 = c.y1;
      if (spans_x && c.y1 >= box.y1 && c.y0 < box.y1) box.y1 = c.y0;
      if (spans_y && c.x0 <= box.x0 && c.x1 > box.x0) box.x0 = c.x1;
      if (spans_y && c.x1 >= box.x1 && c.x0 < box.x1) box.x1 = c.x0;
      trimmed = trimmed || !(before == box);
    }
  }
  if (box.empty()) return {};
  return box;
}

// The last batch has no valid count until this runs, so call it after the final append and before
// reading the batches. Repeating it just recomputes the count.
void UiDrawList::close() {
  if (!batches.empty()) batches.back().count = vertices.size() - batches.back().first;
}

void UiDrawList::use(UiTextureKind kind, const std::string& picture,
                     std::shared_ptr<const PictureData> pixels) {
  // Closing first makes the emptiness test below see the real count. An empty batch is dropped
  // before the comparison, so going from A to B and back to A with nothing drawn in B carries on
  // the first A batch.
  close();
  if (!batches.empty() && batches.back().count == 0) batches.pop_back();
  // `pixels` is compared by pointer, so equal pictures held in separate objects get separate
  // batches.
  if (!batches.empty() && batches.back().kind == kind && batches.back().picture == picture &&
      batches.back().pixels == pixels)
    return;
  batches.push_back({kind, picture, std::move(pixels), vertices.size(), 0});
}

std::vector<Rect> clear_bands(const PictureData& picture, int bands) {
  std::vector<Rect> out;
  const int w = picture.width, h = picture.height;
  if (w < 4 || h < 4 || bands < 1 ||
      picture.rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    return out;
  bands = std::min(bands, h);
  std::vector<char> clear(static_cast<std::size_t>(w));
  for (int b = 0; b < bands; ++b) {
    const int y0 = h * b / bands, y1 = h * (b + 1) / bands;
    // A lookup at the band's edge blends in the row beyond it, and one at
    // a run's edge the column beyond: the row on either side counts, and
    // the run is taken in by a texel at each end.
    std::fill(clear.begin(), clear.end(), 1);
    for (int y = std::max(0, y0 - 1); y < std::min(h, y1 + 1); ++y) {
      const std::uint8_t* row = picture.rgba.data() + static_cast<std::size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x)
        if (row[x * 4 + 3] != 0) clear[static_cast<std::size_t>(x)] = 0;
    }
    int best_l = 0, best_r = 0;
    for (int x = 0; x < w;) {
      if (!clear[static_cast<std::size_t>(x)]) {
        ++x;
        continue;
      }
      int r = x;
      while (r < w && clear[static_cast<std::size_t>(r)]) ++r;
      if (r - x > best_r - best_l) best_l = x, best_r = r;
      x = r;
    }
    if (best_r - best_l <= 2) continue;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    out.push_back(Rect{{static_cast<float>(best_l + 1) / fw, static_cast<float>(y0) / fh},
                       {static_cast<float>(best_r - 1) / fw, static_cast<float>(y1) / fh}});
  }
  return out;
}

bool append_without_clear(std::vector<UiVertex>& out, const UiVertex* q, const std::vector<Rect>& clear) {
  // append_quad's order: bl, br, tr, then bl, tr, tl.
  const UiVertex &bl = q[0], &br = q[1], &tr = q[2], &tl = q[5];
  auto same = [](const UiVertex& a, const UiVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
  };
  if (!same(q[3], bl) || !same(q[4], tr) || bl.color != br.color || bl.color != tr.color ||
      bl.color != tl.color)
    return false;
  if (bl.position.y != br.position.y || tl.position.y != tr.position.y || bl.position.x != tl.position.x ||
      br.position.x != tr.position.x || bl.uv.y != br.uv.y || tl.uv.y != tr.uv.y || bl.uv.x != tl.uv.x ||
      br.uv.x != tr.uv.x)
    return false;
  const Vec2 p0 = bl.position, p1 = tr.position, uv0 = bl.uv, uv1 = tr.uv;
  if (!(p1.x > p0.x && p1.y > p0.y) || uv0.x == uv1.x || uv0.y == uv1.y) return false;
  // The holes on screen, clipped to the quad, bottom to top.
  std::vector<Rect> holes;
  for (const Rect& c : clear) {
    auto sx = [&](float u) { return p0.x + (u - uv0.x) / (uv1.x - uv0.x) * (p1.x - p0.x); };
    auto sy = [&](float v) { return p0.y + (v - uv0.y) / (uv1.y - uv0.y) * (p1.y - p0.y); };
    Rect s{{std::min(sx(c.min.x), sx(c.max.x)), std::min(sy(c.min.y), sy(c.max.y))},
           {std::max(sx(c.min.x), sx(c.max.x)), std::max(sy(c.min.y), sy(c.max.y))}};
    s.min = glm::max(s.min, p0);
    s.max = glm::min(s.max, p1);
    if (s.max.x > s.min.x && s.max.y > s.min.y) holes.push_back(s);
  }
  std::sort(holes.begin(), holes.end(), [](const Rect& a, const Rect& b) { return a.min.y < b.min.y; });
  // Bands of a picture do not overlap; should two holes here, the later one goes.
  for (std::size_t i = 1; i < holes.size();)
    if (holes[i].min.y < holes[i - 1].max.y) holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  auto vertex = [&](float x, float y) {
    UiVertex v = bl;
    v.position = {x, y};
    v.uv = {uv0.x + (x - p0.x) / (p1.x - p0.x) * (uv1.x - uv0.x), uv0.y + (y - p0.y) / (p1.y - p0.y) * (uv1.y - uv0.y)};
    // The quad's own corners keep their exact coordinates.
    if (x == p0.x) v.uv.x = uv0.x;
    if (x == p1.x) v.uv.x = uv1.x;
    if (y == p0.y) v.uv.y = uv0.y;
    if (y == p1.y) v.uv.y = uv1.y;
    return v;
  };
  auto strip = [&](float x0, float y0, float x1, float y1) {
    if (!(x1 > x0 && y1 > y0)) return;
    const UiVertex a = vertex(x0, y0), b = vertex(x1, y0), c = vertex(x1, y1), d = vertex(x0, y1);
    out.insert(out.end(), {a, b, c, a, c, d});
  };
  float y = p0.y;
  for (const Rect& h : holes) {
    strip(p0.x, y, p1.x, h.min.y);
    strip(p0.x, h.min.y, h.min.x, h.max.y);
    strip(h.max.x, h.min.y, p1.x, h.max.y);
    y = h.max.y;
  }
  strip(p0.x, y, p1.x, p1.y);
  return true;
}

}  // namespace brack
