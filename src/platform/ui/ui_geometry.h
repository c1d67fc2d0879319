// Screen-space geometry of the interface: rectangles, the 2D frame a widget is
// laid out in (its rectangle plus the rotation and scale it inherits from its
// parents), and the vertex lists the draw pass fills. Everything here is plain
// CPU work, so layout, hit-testing and fill shapes run the same headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/core/math.h"
#include "platform/ui/ui_enum_codec.h"

namespace brack {

// Axis-aligned rectangle, y up.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at normalised coordinates (0,0 = bottom-left, 1,1 = top-right).
  Vec2 at(Vec2 normalised) const { return min + size() * normalised; }
};

// A widget's rectangle in its own layout space and the affine map from that
// space to screen pixels (origin bottom-left). Rotation and scale of a parent
// carry over to its children, so a popup that grows takes its texts with it.
struct UiFrame {
  Rect rect;
  glm::mat3 to_screen{1.0f};
  bool axis_aligned = true;  // to_screen is a pure translation (or identity)

  Vec2 to_screen_point(Vec2 local) const;
  Vec2 to_local_point(Vec2 screen) const;
  bool contains_screen_point(Vec2 screen) const;
  // Screen bounds (exact when axis_aligned, the bounding box otherwise).
  Rect screen_bounds() const;
};

struct UiVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
  Color color;
};

// Linear map from a local rectangle to texture coordinates.
struct UvMap {
  Rect rect;
  Vec2 uv_at_min{0.0f, 1.0f};  // texture rows run top-down, so the bottom edge is v = 1
  Vec2 uv_at_max{1.0f, 0.0f};
  Vec2 uv(Vec2 local) const;
};

enum class FillMethod { none = 0, horizontal = 1, vertical = 2, radial360 = 3 };

BRACK_UI_ENUM_CODEC(FillMethod, "none", "horizontal", "vertical", "radial360")

struct FillSpec {
  FillMethod method = FillMethod::none;
  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
  // radial360: 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  float amount = 1.0f;  // 0..1
  bool clockwise = true;
};

// Two triangles of `rect` (local space) mapped through `frame`.
void append_quad(std::vector<UiVertex>& out, const UiFrame& frame, const Rect& rect,
                 const UvMap& uv, const Color& color);
// The visible part of an image under a fill. Radial fills are a triangle fan
// from the centre through the rectangle's corners, so the cut edge is exact.
void append_filled(std::vector<UiVertex>& out, const UiFrame& frame, const Rect& rect,
                   const UvMap& uv, const Color& color, const FillSpec& fill);

// A picture made at run time (a downloaded advert, a generated icon): RGBA,
// 8 bits a channel, rows top-down.
struct PictureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Where a picture is wholly clear: in bands of its rows, the widest run of
// columns whose texels are all transparent, as rectangles in texture
// coordinates (x = u, y = v, v down the rows). Each is shrunk so that a
// filtered lookup anywhere inside it reads only clear texels, so drawing over
// it changes no pixel. Empty for a picture without such a hole.
std::vector<Rect> clear_bands(const PictureData& picture, int bands = 16);

// The two triangles of an axis-aligned quad (as append_quad makes them, six
// vertices) without the parts that fall on `clear` (from clear_bands), as
// strips round the holes, appended to `out`. False, with nothing appended,
// when the six vertices are not such a quad.
bool append_without_clear(std::vector<UiVertex>& out, const UiVertex* quad, const std::vector<Rect>& clear);

// Pixels of the screen (columns x, rows y from the bottom, half-open) that
// can still show what is drawn under the interface: the smallest box round
// the screen pixels that none of `opaque` wholly covers, found by trimming
// the screen's edges with the rectangles that span the whole remaining side.
// It always holds every uncovered pixel; for covers that are not a frame
// round a hole it may hold covered ones too. Empty when all is covered.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};
PixelBox uncovered_pixels(int width, int height, const std::vector<Rect>& opaque);

// The draw list of one frame: vertices in draw order, cut into batches that
// share a texture.
enum class UiTextureKind { white, picture, glyphs };

struct UiBatch {
  UiTextureKind kind = UiTextureKind::white;
  std::string picture;  // file, for pictures from content
  std::shared_ptr<const PictureData> pixels;  // for pictures made at run time
  std::size_t first = 0;
  std::size_t count = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiBatch> batches;
  // Screen rectangles that plain quads of full alpha paint over entirely
  // (the scope's black surround, an opaque panel): nothing drawn under the
  // interface shows there.
  std::vector<Rect> opaque;

  void clear() {
    vertices.clear();
    batches.clear();
    opaque.clear();
  }
  // Starts (or continues) the batch for a texture; vertices appended after it
  // belong to it until the next call.
  void use(UiTextureKind kind, const std::string& picture = {},
           std::shared_ptr<const PictureData> pixels = nullptr);
  // Closes the open batch (counts its vertices).
  void close();
};

}  // namespace brack
