/*
 * Turns a screen size into one scale factor and the root frame that widgets are laid out in.
 * root_frame asks scale_for, which passes the canvas's own fields to the pure canvas_scale_factor;
 * when scaling with the screen, that function answers 1 for sizes that are zero or negative. awake
 * replaces an unusable reference resolution with the default one.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace brack {

float canvas_scale_factor(Vec2 screen, Vec2 reference, CanvasScaleMode mode,
                          ScreenMatchMode match_mode, float match, float constant_factor) {
  if (mode == CanvasScaleMode::constant_pixel_size) return constant_factor > 0.0f ? constant_factor : 1.0f;
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
    return 1.0f;
  const float wx = screen.x / reference.x;
  const float wy = screen.y / reference.y;
  switch (match_mode) {
    case ScreenMatchMode::expand:
      return std::min(wx, wy) > 0.0f ? std::max(wx, wy) : 1.0f;
    case ScreenMatchMode::shrink:
      return std::min(wx, wy);
    case ScreenMatchMode::match_width_or_height:
    default: {
      // Blending in log space keeps a 2x-wider screen and a 2x-taller one
      // symmetric around the reference at match 0.5.
      const float m = std::clamp(match, 0.0f, 1.0f);
      // A 2560x800 screen on a 1280x800 reference gives wx 2 and wy 1; at match 0.5 the result is
      // 2^0.5, about 1.41.
      return std::exp2(std::log2(wx) * (1.0f - m) + std::log2(wy) * m);
    }
  }
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  t.field("scale_mode", &Canvas::scale_mode)
      .field("reference_resolution", &Canvas::reference_resolution)
      .field("screen_match_mode", &Canvas::screen_match_mode)
      .field("match", &Canvas::match)
      .field("scale_factor", &Canvas::scale_factor)
      .field("sort_order", &Canvas::sort_order);
}
BRACK_REGISTER(Canvas)

void Canvas::awake() {
  const std::string where = "Canvas on \"" + game_object().path() + "\": ";
  // Written as a negated test so that a NaN side fails it too and gets the default.
  if (!(reference_resolution.x > 0.0f && reference_resolution.y > 0.0f)) {
    log().error(where + "reference_resolution must be positive; using 1280x800");
    reference_resolution = {1280.0f, 800.0f};
  }
}

float Canvas::scale_for(Vec2 screen) const {
  return canvas_scale_factor(screen, reference_resolution, scale_mode, screen_match_mode, match,
                             scale_factor);
}

UiFrame Canvas::root_frame(Vec2 screen) const {
  const float s = scale_for(screen);
  UiFrame f;
  // Dividing by the scale here and multiplying by it in to_screen covers the whole screen:
  // 2560x1600 at scale 2 is a 1280x800 rectangle.
  f.rect = Rect{{0.0f, 0.0f}, screen / s};
  f.to_screen = glm::mat3(s, 0.0f, 0.0f, 0.0f, s, 0.0f, 0.0f, 0.0f, 1.0f);
  f.axis_aligned = false;  // scaled, so local points go through the inverse
  return f;
}

}  // namespace brack
