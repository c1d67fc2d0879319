// A text label. Lines (split at '\n') are shaped with HarfBuzz after FriBidi
// has split them into direction runs, so Arabic letters join and read right
// to left while digits and Latin words inside them keep their own order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text_shaper.h"
#include "platform/ui/ui_graphic.h"

namespace brack {

// Where the block of lines sits in the rectangle.
enum class TextAlignment {
  upper_left = 0, upper_center = 1, upper_right = 2,
  middle_left = 3, middle_center = 4, middle_right = 5,
  lower_left = 6, lower_center = 7, lower_right = 8,
};

BRACK_UI_ENUM_CODEC(TextAlignment, "upper_left", "upper_center", "upper_right", "middle_left",
                    "middle_center", "middle_right", "lower_left", "lower_center", "lower_right")
BRACK_UI_ENUM_CODEC(TextDirection, "automatic", "left_to_right", "right_to_left")

// One glyph of a laid-out text, in the widget's layout space.
struct PlacedGlyph {
  std::uint32_t glyph_id = 0;
  std::uint32_t cluster = 0;  // code point index within its line, logical order
  int line = 0;
  Vec2 pen{0.0f};             // baseline position of the glyph's origin
  float advance = 0.0f;
};

struct TextLayout {
  TextShaper* font = nullptr;
  float font_size = 0.0f;
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> line_widths;
  std::vector<bool> line_rtl;
};

class Text : public UiGraphic {
  BRACK_BEHAVIOUR(Text)
 public:
  static void reflect(TypeBuilder<Text>& t);
  Text() { raycast_target = false; }

  std::string text;
  FontRef font;              // none: the default face
  float font_size = 32.0f;   // canvas units
  TextAlignment alignment = TextAlignment::middle_center;
  TextDirection direction = TextDirection::automatic;
  float line_spacing = 1.0f;

  // The face this text uses (null when no font could be opened).
  TextShaper* face() const;
  // Lays the text out in a rectangle of the widget's layout space.
  TextLayout layout_in(const Rect& rect) const;
  // Laid out on the current screen: glyph pens mapped to screen pixels.
  TextLayout screen_layout() const;

  void draw(UiDrawContext& ctx, const UiFrame& frame) override;

 private:
  // The content font resolved once per path, not every frame.
  mutable std::string resolved_path_;
  mutable TextShaper* resolved_ = nullptr;
};

}  // namespace brack
