#include "platform/ui/glyph_atlas.h"

#include <algorithm>

#include "platform/ui/text_shaper.h"

namespace brack {

// The first row and column stay empty and glyphs keep a one-texel gap, so
// linear filtering never bleeds a neighbour into a glyph's edge.
GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size, 0) {}

void GlyphAtlas::clear() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelf_x_ = shelf_y_ = 1;
  shelf_h_ = 0;
  dirty_min_ = 0;
  dirty_max_ = size_;
}

void GlyphAtlas::mark_clean() { dirty_min_ = dirty_max_ = 0; }

const AtlasGlyph* GlyphAtlas::get(TextShaper& font, std::uint32_t glyph_id, int pixel_size) {
  const Key key{&font, glyph_id, pixel_size};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

  GlyphBitmap bm;
  AtlasGlyph g;
  if (font.rasterize(glyph_id, pixel_size, bm)) {
    g.width = bm.width;
    g.rows = bm.rows;
    g.left = bm.left;
    g.top = bm.top;
  }
  if (g.width > 0 && g.rows > 0) {
    if (g.width + 2 > size_ || g.rows + 2 > size_) return nullptr;
    if (shelf_x_ + g.width + 1 > size_) {  // next shelf
      shelf_y_ += shelf_h_ + 1;
      shelf_x_ = 1;
      shelf_h_ = 0;
    }
    if (shelf_y_ + g.rows + 1 > size_) return nullptr;
    for (int y = 0; y < g.rows; ++y)
      std::copy_n(bm.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.width, g.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(shelf_y_ + y) * size_ + shelf_x_);
    const float inv = 1.0f / static_cast<float>(size_);
    g.uv_min = Vec2(static_cast<float>(shelf_x_), static_cast<float>(shelf_y_)) * inv;
    g.uv_max = Vec2(static_cast<float>(shelf_x_ + g.width), static_cast<float>(shelf_y_ + g.rows)) * inv;
    if (dirty_max_ <= dirty_min_) {
      dirty_min_ = shelf_y_;
      dirty_max_ = shelf_y_ + g.rows;
    } else {
      dirty_min_ = std::min(dirty_min_, shelf_y_);
      dirty_max_ = std::max(dirty_max_, shelf_y_ + g.rows);
    }
    shelf_x_ += g.width + 1;
    shelf_h_ = std::max(shelf_h_, g.rows);
  }
  // Blank glyphs (spaces) are kept too, so they are not rasterised each frame.
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace brack
