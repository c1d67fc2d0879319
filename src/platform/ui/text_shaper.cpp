#include "platform/ui/text_shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"

namespace brack {

namespace {

// Lookups by string_view without building a key string each time.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};
using ShapeCache =
    std::unordered_map<std::string, std::shared_ptr<const ShapedText>, StringHash, std::equal_to<>>;

// HUD counters change every frame; a bounded cache keeps memory flat. When it
// fills up it starts over, which costs one reshaping of the live labels.
constexpr std::size_t kCacheLimit = 4096;

// Decoded here rather than by FriBidi, whose decoder reads past the end of a
// sequence cut short (found by fuzzing): anything that is not well-formed
// UTF-8 becomes U+FFFD, one per bad byte.
std::vector<FriBidiChar> to_code_points(std::string_view utf8) {
  constexpr FriBidiChar kReplacement = 0xFFFD;
  std::vector<FriBidiChar> out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    FriBidiChar c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      ok = (p[i + k] & 0xC0) == 0x80;
      c = (c << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const FriBidiChar kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < kLeast[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    out.push_back(ok ? c : kReplacement);
    i += ok ? static_cast<std::size_t>(len) : 1;
  }
  return out;
}

struct Run {
  int start = 0;
  int length = 0;
  FriBidiLevel level = 0;
};

}  // namespace

struct TextShaper::Impl {
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  int ft_pixel_size = 0;
  hb_blob_t* blob = nullptr;
  hb_face_t* hb_face = nullptr;
  hb_font_t* hb_font = nullptr;
  hb_buffer_t* buffer = nullptr;
  float units_per_em = 1000.0f;
  ShapeCache cache[3];

  ~Impl() {
    if (buffer) hb_buffer_destroy(buffer);
    if (hb_font) hb_font_destroy(hb_font);
    if (hb_face) hb_face_destroy(hb_face);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
    if (ft) FT_Done_FreeType(ft);
  }
};

TextShaper::TextShaper(std::string font_file) : file_(std::move(font_file)) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->ft) != 0 || FT_New_Face(impl->ft, file_.c_str(), 0, &impl->face) != 0) {
    log().error("font file could not be opened: " + file_);
    return;
  }
  impl->blob = hb_blob_create_from_file_or_fail(file_.c_str());
  if (!impl->blob) {
    log().error("font file could not be read: " + file_);
    return;
  }
  impl->hb_face = hb_face_create(impl->blob, 0);
  impl->hb_font = hb_font_create(impl->hb_face);
  hb_ot_font_set_funcs(impl->hb_font);
  unsigned upem = hb_face_get_upem(impl->hb_face);
  impl->units_per_em = static_cast<float>(upem ? upem : 1000);
  // Shape in font units; em positions are these divided by the em size.
  hb_font_set_scale(impl->hb_font, static_cast<int>(impl->units_per_em),
                    static_cast<int>(impl->units_per_em));
  impl->buffer = hb_buffer_create();
  impl_ = std::move(impl);
}

TextShaper::~TextShaper() = default;

bool TextShaper::ok() const { return impl_ != nullptr; }

ShapedText TextShaper::shape_uncached(std::string_view utf8, TextDirection direction) const {
  ShapedText out;
  if (!impl_) return out;
  ++shapings_;
  std::vector<FriBidiChar> text = to_code_points(utf8);
  const int n = static_cast<int>(text.size());
  out.code_points = text.size();
  if (n == 0) {
    out.rtl = direction == TextDirection::right_to_left;
    return out;
  }

  // Embedding levels per code point (rules W1 to I2, brackets included).
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n, 0);
  fribidi_get_bidi_types(text.data(), n, types.data());
  fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
  FriBidiParType base = direction == TextDirection::right_to_left   ? FRIBIDI_PAR_RTL
                        : direction == TextDirection::left_to_right ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
  FriBidiLevel max_level =
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data());
  const FriBidiLevel base_level = FRIBIDI_DIR_TO_LEVEL(base);
  out.rtl = (base_level & 1) != 0;
  if (max_level == 0) std::fill(levels.begin(), levels.end(), base_level);  // fribidi failed

  // Rule L1: whitespace at the end of the line sits at the base level, so a
  // trailing space stays at the line's end instead of jumping into a run.
  for (int i = n - 1; i >= 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]); --i)
    levels[i] = base_level;

  // Direction runs in logical order.
  std::vector<Run> runs;
  for (int i = 0; i < n; ++i) {
    if (runs.empty() || runs.back().level != levels[i]) runs.push_back({i, 0, levels[i]});
    ++runs.back().length;
  }

  // Rule L2: from the highest level down to the lowest odd one, reverse every
  // stretch of runs at that level or above. Runs are already maximal, so
  // reversing whole runs is the same as reversing their characters; HarfBuzz
  // then lays out each right-to-left run from its own right end.
  int highest = 0, lowest_odd = 255;
  for (const Run& r : runs) {
    highest = std::max(highest, static_cast<int>(r.level));
    if (r.level & 1) lowest_odd = std::min(lowest_odd, static_cast<int>(r.level));
  }
  for (int lev = highest; lev >= lowest_odd && lev > 0; --lev) {
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i].level < lev) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && runs[j].level >= lev) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }

  const float em = 1.0f / impl_->units_per_em;
  float pen = 0.0f;
  hb_buffer_t* buf = impl_->buffer;
  for (const Run& run : runs) {
    hb_buffer_clear_contents(buf);
    // The whole line goes in as context so letters join across run edges.
    hb_buffer_add_utf32(buf, text.data(), n, static_cast<unsigned>(run.start), run.length);
    hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(impl_->hb_font, buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph glyph;
      glyph.glyph_id = info[g].codepoint;
      glyph.cluster = info[g].cluster;
      glyph.x = pen + static_cast<float>(pos[g].x_offset) * em;
      glyph.y = static_cast<float>(pos[g].y_offset) * em;
      glyph.advance = static_cast<float>(pos[g].x_advance) * em;
      pen += glyph.advance;
      out.glyphs.push_back(glyph);
    }
  }
  out.width = pen;
  return out;
}

std::shared_ptr<const ShapedText> TextShaper::shape_em(std::string_view utf8,
                                                       TextDirection direction) {
  static const auto kEmpty = std::make_shared<const ShapedText>();
  if (!impl_) return kEmpty;
  ShapeCache& cache = impl_->cache[static_cast<int>(direction) % 3];
  if (auto it = cache.find(utf8); it != cache.end()) return it->second;
  if (cache.size() >= kCacheLimit) cache.clear();
  auto shaped = std::make_shared<const ShapedText>(shape_uncached(utf8, direction));
  cache.emplace(std::string(utf8), shaped);
  return shaped;
}

ShapedText TextShaper::shape(std::string_view utf8, float pixel_size, TextDirection direction) {
  ShapedText out = *shape_em(utf8, direction);
  for (ShapedGlyph& g : out.glyphs) {
    g.x *= pixel_size;
    g.y *= pixel_size;
    g.advance *= pixel_size;
  }
  out.width *= pixel_size;
  return out;
}

FontMetrics TextShaper::metrics() const {
  FontMetrics m;
  if (!impl_ || !impl_->face || impl_->face->units_per_EM == 0) return m;
  const float upem = static_cast<float>(impl_->face->units_per_EM);
  m.ascender = static_cast<float>(impl_->face->ascender) / upem;
  m.descender = static_cast<float>(impl_->face->descender) / upem;
  m.line_height = static_cast<float>(impl_->face->height) / upem;
  return m;
}

bool TextShaper::rasterize(std::uint32_t glyph_id, int pixel_size, GlyphBitmap& out) {
  if (!impl_ || pixel_size <= 0) return false;
  FT_Face face = impl_->face;
  if (impl_->ft_pixel_size != pixel_size) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return false;
    impl_->ft_pixel_size = pixel_size;
  }
  // Light hinting keeps glyph shapes close to the unhinted advances used in
  // layout, so hinted bitmaps do not drift against their positions.
  if (FT_Load_Glyph(face, glyph_id, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.rows = static_cast<int>(bm.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.rows, 0);
  for (int y = 0; y < out.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return true;
}

std::size_t TextShaper::cache_size() const {
  if (!impl_) return 0;
  return impl_->cache[0].size() + impl_->cache[1].size() + impl_->cache[2].size();
}

void TextShaper::clear_cache() {
  if (!impl_) return;
  for (ShapeCache& c : impl_->cache) c.clear();
}

bool text_is_rtl(std::string_view utf8) {
  std::vector<FriBidiChar> text = to_code_points(utf8);
  if (text.empty()) return false;
  FriBidiParType dir = fribidi_get_par_direction(
      [&] {
        std::vector<FriBidiCharType> types(text.size());
        fribidi_get_bidi_types(text.data(), static_cast<FriBidiStrIndex>(text.size()), types.data());
        return types;
      }()
          .data(),
      static_cast<FriBidiStrIndex>(text.size()));
  return dir == FRIBIDI_PAR_RTL;
}

}  // namespace brack
