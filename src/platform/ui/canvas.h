// The root of a widget tree. Widgets are laid out in canvas units against a
// reference resolution (1280x800, the phone the screens were drawn for) and
// the canvas scales that to the real screen.
#pragma once

#include "platform/core/type_registry.h"
#include "platform/ui/ui_geometry.h"

namespace brack {

enum class CanvasScaleMode { constant_pixel_size = 0, scale_with_screen_size = 1 };
// How a screen of another aspect is met: blend the width and height ratios
// (`match` 0 follows the width, 1 the height), grow to cover, or shrink to fit.
enum class ScreenMatchMode { match_width_or_height = 0, expand = 1, shrink = 2 };

// Canvas units to screen pixels for a screen size (pure function, for tests).
BRACK_UI_ENUM_CODEC(CanvasScaleMode, "constant_pixel_size", "scale_with_screen_size")
BRACK_UI_ENUM_CODEC(ScreenMatchMode, "match_width_or_height", "expand", "shrink")

float canvas_scale_factor(Vec2 screen, Vec2 reference, CanvasScaleMode mode,
                          ScreenMatchMode match_mode, float match, float constant_factor);

class Canvas : public Behaviour {
  BRACK_BEHAVIOUR(Canvas)
 public:
  static void reflect(TypeBuilder<Canvas>& t);

  CanvasScaleMode scale_mode = CanvasScaleMode::scale_with_screen_size;
  Vec2 reference_resolution{1280.0f, 800.0f};
  ScreenMatchMode screen_match_mode = ScreenMatchMode::match_width_or_height;
  float match = 0.5f;
  float scale_factor = 1.0f;  // for constant_pixel_size
  int sort_order = 0;         // canvases draw in rising order; the highest is on top

  void awake() override;
  float scale_for(Vec2 screen) const;
  // The canvas's own frame: the whole screen, in canvas units.
  UiFrame root_frame(Vec2 screen) const;
};

}  // namespace brack
