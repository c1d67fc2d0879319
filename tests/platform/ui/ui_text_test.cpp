// Texts come out shaped and in reading order: Arabic joins its letters and
// runs right to left, Latin and digits inside it keep theirs.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_test_support.h"

namespace brack::test {
namespace {

TextShaper& font() {
  TextShaper* f = FontLibrary::instance().default_font();
  if (!f) ADD_FAILURE() << "no default font (fonts-dejavu-core)";
  return *f;
}

const ShapedGlyph* by_cluster(const ShapedText& t, std::uint32_t cluster) {
  for (const ShapedGlyph& g : t.glyphs)
    if (g.cluster == cluster) return &g;
  return nullptr;
}

std::uint32_t isolated_glyph(const char* letter) {
  ShapedText t = font().shape_uncached(letter);
  return t.glyphs.empty() ? 0 : t.glyphs[0].glyph_id;
}

TEST(TextShaping, ArabicLettersJoinAndReadRightToLeft) {
  // "ابدأ اللعبة": alif, beh, dal, alif-hamza, space, alif, lam, lam, ain, beh, teh marbuta.
  const ShapedText t = font().shape_uncached("ابدأ اللعبة");
  ASSERT_FALSE(t.glyphs.empty());
  EXPECT_TRUE(t.rtl);
  EXPECT_EQ(t.code_points, 11u);

  // The first letter read is the right-most glyph, the last the left-most.
  const ShapedGlyph* first = by_cluster(t, 0);
  const ShapedGlyph* last = by_cluster(t, 10);
  ASSERT_TRUE(first && last);
  for (const ShapedGlyph& g : t.glyphs) {
    EXPECT_LE(g.x, first->x);
    EXPECT_GE(g.x, last->x);
  }
  // Glyphs are listed left to right.
  for (std::size_t i = 1; i < t.glyphs.size(); ++i) EXPECT_GE(t.glyphs[i].x, t.glyphs[i - 1].x);

  // Joined letters take their initial, medial and final forms, not the
  // isolated ones: beh (initial, 1), lam (initial, 6), ain (medial, 8),
  // beh (medial, 9), teh marbuta (final, 10).
  struct Joined {
    std::uint32_t cluster;
    const char* letter;
  } joined[] = {{1, "ب"}, {6, "ل"}, {8, "ع"}, {9, "ب"}, {10, "ة"}};
  for (const Joined& j : joined) {
    const ShapedGlyph* g = by_cluster(t, j.cluster);
    ASSERT_TRUE(g) << j.cluster;
    EXPECT_NE(g->glyph_id, isolated_glyph(j.letter)) << "letter at " << j.cluster << " kept its isolated form";
  }
  // Alif never joins to the next letter: the first one stands as on its own.
  EXPECT_EQ(first->glyph_id, isolated_glyph("ا"));
}

TEST(TextShaping, MixedLinesKeepEachRunInItsOwnOrder) {
  // A Latin line with an Arabic word: Latin left to right around it, the
  // Arabic word right to left within its place.
  const ShapedText t = font().shape_uncached("Play ابدأ now");
  EXPECT_FALSE(t.rtl);
  const float p = by_cluster(t, 0)->x, n = by_cluster(t, 10)->x;
  const float alif = by_cluster(t, 5)->x, hamza = by_cluster(t, 8)->x;
  EXPECT_LT(p, hamza);
  EXPECT_LT(hamza, alif);
  EXPECT_LT(alif, n);

  // An Arabic line with a number: the digits still read 1 then 2 left to right.
  const ShapedText a = font().shape_uncached("المرحلة 12");
  EXPECT_TRUE(a.rtl);
  const float one = by_cluster(a, 8)->x, two = by_cluster(a, 9)->x;
  EXPECT_LT(one, two);
  EXPECT_LT(two, by_cluster(a, 0)->x);  // and the number sits left of the word

  // Forced direction overrides the first strong letter.
  EXPECT_TRUE(font().shape_uncached("Level 3", TextDirection::right_to_left).rtl);
}

TEST(TextShaping, CacheServesRepeatsAndEmptyOrBrokenInputIsHarmless) {
  TextShaper& f = font();
  f.clear_cache();
  const auto before = f.shapings();
  auto a = f.shape_em("Kills: 12");
  auto b = f.shape_em("Kills: 12");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(f.shapings(), before + 1);
  EXPECT_TRUE(f.shape_uncached("").glyphs.empty());
  // Bytes that are not UTF-8 shape to something, never a crash.
  EXPECT_NO_FATAL_FAILURE(f.shape_uncached("\xff\xfe\x80 ok"));

  LogCapture logged;
  TextShaper missing("/nonexistent/font.ttf");
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(logged.contains("/nonexistent/font.ttf"));
  EXPECT_TRUE(missing.shape_uncached("x").glyphs.empty());
}

class UiText : public UiTest {};

TEST_F(UiText, TextWidgetAlignsLinesInItsRectOnScreen) {
  GameObject& o = widget("Title", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 200});
  Text* t = o.add_component<Text>();
  t->text = "Start\nابدأ اللعبة";
  t->font_size = 40.0f;

  t->alignment = TextAlignment::upper_right;
  TextLayout l = t->screen_layout();
  ASSERT_EQ(l.line_widths.size(), 2u);
  EXPECT_FALSE(l.line_rtl[0]);
  EXPECT_TRUE(l.line_rtl[1]);
  // Each line ends at the right edge (700).
  for (int line = 0; line < 2; ++line) {
    float right = 0.0f;
    for (const PlacedGlyph& g : l.glyphs)
      if (g.line == line) right = std::max(right, g.pen.x + g.advance);
    EXPECT_NEAR(right, 700.0f, 0.5f) << "line " << line;
  }
  // The second line sits below the first, both inside the rect.
  float y0 = 0, y1 = 0;
  for (const PlacedGlyph& g : l.glyphs) (g.line == 0 ? y0 : y1) = g.pen.y;
  EXPECT_GT(y0, y1);
  EXPECT_LT(y0, 300.0f);
  EXPECT_GT(y1, 100.0f);

  // Centred, on a screen twice the size: everything doubles.
  t->alignment = TextAlignment::middle_center;
  const TextLayout small = t->screen_layout();
  world->set_screen_size({2560, 1600});
  const TextLayout big = t->screen_layout();
  ASSERT_EQ(small.glyphs.size(), big.glyphs.size());
  EXPECT_FLOAT_EQ(big.font_size, 80.0f);
  for (std::size_t i = 0; i < small.glyphs.size(); ++i) {
    EXPECT_NEAR(big.glyphs[i].pen.x, small.glyphs[i].pen.x * 2.0f, 0.01f);
    EXPECT_NEAR(big.glyphs[i].pen.y, small.glyphs[i].pen.y * 2.0f, 0.01f);
  }
  // Centred lines straddle the rect's centre (400 on the small screen).
  const float mid = (small.glyphs.front().pen.x + small.line_widths[0] * 0.5f);
  EXPECT_NEAR(mid, 400.0f, 0.5f);
}

TEST_F(UiText, DrawnGlyphsLandInTheAtlasAndTheRect) {
  GameObject& o = widget("Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 100});
  Text* t = o.add_component<Text>();
  t->text = "ابدأ اللعبة";
  t->font_size = 30.0f;
  UiDrawList list;
  ASSERT_TRUE(ui->build_draw_list(*world, list));
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].kind, UiTextureKind::glyphs);
  EXPECT_GT(list.vertices.size(), 6u * 5u);
  EXPECT_GT(ui->atlas().glyph_count(), 5u);
  for (const UiVertex& v : list.vertices) {
    EXPECT_GE(v.position.x, 100.0f);
    EXPECT_LE(v.position.x, 500.0f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
}

}  // namespace
}  // namespace brack::test
