// Text shaping for one font face: FriBidi splits a line into direction runs
// and orders them for display, HarfBuzz shapes each run (Arabic letters take
// their initial, medial and final forms), FreeType rasterises glyphs.
//
// Shaping is done once per string in em units (size-independent, unhinted)
// and cached; a size only scales the result, so the same label at another
// canvas scale costs nothing new.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brack {

enum class TextDirection { automatic = 0, left_to_right = 1, right_to_left = 2 };

struct ShapedGlyph {
  std::uint32_t glyph_id = 0;
  // The first code point (index in logical order) this glyph draws.
  std::uint32_t cluster = 0;
  float x = 0.0f;  // left edge of the glyph's pen position plus its offset
  float y = 0.0f;  // offset from the baseline
  float advance = 0.0f;
};

// One line, glyphs in visual order from left to right.
struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  float width = 0.0f;
  bool rtl = false;  // the line's resolved base direction
  std::size_t code_points = 0;
};

struct FontMetrics {
  float ascender = 0.8f;    // above the baseline, em
  float descender = -0.2f;  // below the baseline (negative), em
  float line_height = 1.2f;
};

// A rendered glyph, 8-bit coverage, rows top-down.
struct GlyphBitmap {
  int width = 0;
  int rows = 0;
  int left = 0;  // pen to the bitmap's left edge, pixels
  int top = 0;   // baseline to the bitmap's top row, pixels (up)
  std::vector<std::uint8_t> pixels;
};

class TextShaper {
 public:
  explicit TextShaper(std::string font_file);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  bool ok() const;
  const std::string& file() const { return file_; }

  // Shapes a line (no line breaks) at a pixel size; positions in pixels.
  ShapedText shape(std::string_view utf8, float pixel_size,
                   TextDirection direction = TextDirection::automatic);
  // The cached shaping in em units.
  std::shared_ptr<const ShapedText> shape_em(std::string_view utf8,
                                             TextDirection direction = TextDirection::automatic);
  // Shaping without the cache, em units.
  ShapedText shape_uncached(std::string_view utf8,
                            TextDirection direction = TextDirection::automatic) const;

  FontMetrics metrics() const;  // em units
  bool rasterize(std::uint32_t glyph_id, int pixel_size, GlyphBitmap& out);

  std::size_t cache_size() const;
  void clear_cache();
  // How many strings were shaped for real (cache misses and uncached calls).
  std::uint64_t shapings() const { return shapings_; }

 private:
  struct Impl;
  std::string file_;
  std::unique_ptr<Impl> impl_;
  mutable std::uint64_t shapings_ = 0;
};

// The base direction a line takes on its own: that of its first strong letter.
bool text_is_rtl(std::string_view utf8);

}  // namespace brack
