// One coverage texture holding every glyph the interface has drawn, packed
// in shelves. The CPU side lives here (so layout and draw lists work
// headless); the renderer uploads the rows that changed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/ui_geometry.h"

namespace brack {

class TextShaper;

struct AtlasGlyph {
  Vec2 uv_min{0.0f};  // top-left texel corner, texture space (v down)
  Vec2 uv_max{0.0f};
  int width = 0;      // bitmap size, pixels
  int rows = 0;
  int left = 0;       // pen to bitmap's left edge, pixels
  int top = 0;        // baseline to bitmap's top row, pixels (up)
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024);

  // The glyph at a pixel size, rasterised on first use; null when the atlas
  // has no room left (the caller clears it and draws the frame again).
  const AtlasGlyph* get(TextShaper& font, std::uint32_t glyph_id, int pixel_size);
  void clear();

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Rows written since the last mark_clean (empty range when none).
  int dirty_min_row() const { return dirty_min_; }
  int dirty_max_row() const { return dirty_max_; }
  bool dirty() const { return dirty_max_ > dirty_min_; }
  void mark_clean();
  std::size_t glyph_count() const { return glyphs_.size(); }

 private:
  struct Key {
    const TextShaper* font;
    std::uint32_t glyph;
    int pixel_size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return std::hash<const void*>{}(k.font) ^ (std::size_t(k.glyph) * 0x9E3779B97F4A7C15ull) ^
             (std::size_t(k.pixel_size) << 48);
    }
  };

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
  int dirty_min_ = 0, dirty_max_ = 0;
};

}  // namespace brack
