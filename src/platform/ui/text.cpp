/*
 * Turns a label's string into glyph quads. Drawing lays the text out in the widget's rectangle:
 * the face is resolved, the string is split into lines, and each line is shaped in em units,
 * scaled by the font size and aligned. Every placed glyph is then fetched from the shared atlas as
 * a bitmap of screen size and mapped back to layout units. The same layout can also be given in
 * screen pixels.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/font_library.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_rect.h"

namespace brack {

void Text::reflect(TypeBuilder<Text>& t) {
  reflect_graphic(t);
  t.field("text", &Text::text)
      .field("font", &Text::font)
      .field("font_size", &Text::font_size)
      .field("alignment", &Text::alignment)
      .field("direction", &Text::direction)
      .field("line_spacing", &Text::line_spacing);
}
BRACK_REGISTER(Text)

TextShaper* Text::face() const {
  if (font.empty()) return FontLibrary::instance().default_font();
  // A null result is not taken from here, so the lookup runs again on the next call.
  if (resolved_ && resolved_path_ == font.path) return resolved_;
  resolved_path_ = font.path;
  resolved_ = nullptr;
  if (ContentLibrary* content = world().content()) {
    const auto file = content->resolve(AssetKind::font, font.path);
    if (!file.empty()) resolved_ = FontLibrary::instance().font(file.string());
  }
  if (!resolved_) {
    log().error("Text on \"" + game_object().path() + "\": font \"" + font.path +
                "\" not found; using the default face");
    // The fallback is stored under the missing font's path, so while a default face opens, later
    // calls return it without another lookup.
    resolved_ = FontLibrary::instance().default_font();
  }
  return resolved_;
}

TextLayout Text::layout_in(const Rect& rect) const {
  TextLayout out;
  out.font = face();
  out.font_size = font_size;
  // The font and size are already filled in here, so a layout without glyphs can still have a
  // face.
  if (!out.font || text.empty() || font_size <= 0.0f) return out;

  // Lines in order; each one is shaped (and cached) on its own.
  std::vector<std::string_view> lines;
  // Empty lines are kept: "a\n\nb" gives three, and the blank one still moves the baseline down.
  std::string_view rest = text;
  for (;;) {
    const std::size_t nl = rest.find('\n');
    lines.push_back(rest.substr(0, nl));
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }

  const FontMetrics m = out.font->metrics();
  const float line_h = m.line_height * font_size * line_spacing;
  // The descender is negative below the baseline, so subtracting it adds height. With ascender
  // 0.9, descender -0.2, line height 1.2 and size 32, three lines take 28.8 + 6.4 + 2 * 38.4 = 112
  // units.
  const float block_h = m.ascender * font_size - m.descender * font_size +
                        line_h * static_cast<float>(lines.size() - 1);
  // The enum counts row by row: lower_center is 7, so row 2 and column 1.
  const int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
  const int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  float top = rect.max.y;
  if (row == 1) top = rect.center().y + block_h * 0.5f;
  else if (row == 2) top = rect.min.y + block_h;
  float baseline = top - m.ascender * font_size;

  for (std::size_t li = 0; li < lines.size(); ++li, baseline -= line_h) {
    // Strip a carriage return left by files written on Windows.
    std::string_view line = lines[li];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto shaped = out.font->shape_em(line, direction);
    const float width = shaped->width * font_size;
    float x = rect.min.x;
    if (col == 1) x = rect.center().x - width * 0.5f;
    else if (col == 2) x = rect.max.x - width;
    out.line_widths.push_back(width);
    out.line_rtl.push_back(shaped->rtl);
    for (const ShapedGlyph& g : shaped->glyphs) {
      PlacedGlyph p;
      p.glyph_id = g.glyph_id;
      p.cluster = g.cluster;
      p.line = static_cast<int>(li);
      p.pen = Vec2(x + g.x * font_size, baseline + g.y * font_size);
      p.advance = g.advance * font_size;
      out.glyphs.push_back(p);
    }
  }
  return out;
}

TextLayout Text::screen_layout() const {
  auto frame = ui_frame_of(game_object());
  if (!frame) return {};
  TextLayout out = layout_in(frame->rect);
  // The root of the determinant is the uniform scale, whatever the rotation: doubling both axes
  // gives 4, hence 2.
  const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(frame->to_screen))));
  for (PlacedGlyph& g : out.glyphs) {
    g.pen = frame->to_screen_point(g.pen);
    g.advance *= scale;
  }
  out.font_size *= scale;
  for (float& w : out.line_widths) w *= scale;
  return out;
}

void Text::draw(UiDrawContext& ctx, const UiFrame& frame) {
  const Color c = color * ctx.tint;
  if (c.w < kInvisibleAlpha || text.empty() || !ctx.atlas) return;
  const TextLayout layout = layout_in(frame.rect);
  if (!layout.font || layout.glyphs.empty()) return;

  // Rasterise at the size the glyphs take on screen, so they stay crisp
  // whatever the canvas scale or a popup's growth.
  const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(frame.to_screen))));
  const int pixel_size = std::clamp(static_cast<int>(std::lround(font_size * scale)), 1, 256);
  // At size 32 and scale 1.5 the bitmap is made at 48 pixels and k is 2/3, so 24 pixels span 16
  // units.
  const float k = font_size / static_cast<float>(pixel_size);  // pixels to layout units

  ctx.list.use(UiTextureKind::glyphs);
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph* a = ctx.atlas->get(*layout.font, g.glyph_id, pixel_size);
    if (!a) {
      // Quads already added stay in the list; the flag tells the caller that this text is
      // incomplete.
      ctx.atlas_full = true;
      return;
    }
    // Spaces have no bitmap; their advance is already in the next pen.
    if (a->width == 0 || a->rows == 0) continue;
    Rect r;
    r.min = Vec2(g.pen.x + static_cast<float>(a->left) * k,
                 g.pen.y + static_cast<float>(a->top - a->rows) * k);
    r.max = r.min + Vec2(static_cast<float>(a->width), static_cast<float>(a->rows)) * k;
    // Layout y runs up but atlas v runs down, so the rectangle's bottom takes uv_max.y.
    UvMap uv{r, Vec2(a->uv_min.x, a->uv_max.y), Vec2(a->uv_max.x, a->uv_min.y)};
    append_quad(ctx.list.vertices, frame, r, uv, c);
  }
}

}  // namespace brack
