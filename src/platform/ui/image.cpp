/*
 * Draws a tinted picture or plain colour, cut to a filled part of the widget's rectangle. Waking
 * checks the fill origin against the chosen fill method, and each draw clamps the amount. A draw
 * that covers all beneath it also records its screen bounds as opaque.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/log.h"

namespace brack {

void Image::reflect(TypeBuilder<Image>& t) {
  reflect_graphic(t);
  t.field("picture", &Image::picture)
      .field("fill_method", &Image::fill_method)
      .field("fill_amount", &Image::fill_amount)
      .field("fill_origin", &Image::fill_origin)
      .field("fill_clockwise", &Image::fill_clockwise);
}
BRACK_REGISTER(Image)

void Image::awake() {
  // With radial360 an origin of 3 passes; with horizontal the same 3 is logged and becomes 0.
  const int origins = fill_method == FillMethod::radial360 ? 4 : 2;
  if (fill_method != FillMethod::none && (fill_origin < 0 || fill_origin >= origins)) {
    log().error("Image on \"" + game_object().path() + "\": fill_origin " + std::to_string(fill_origin) +
                " is not 0.." + std::to_string(origins - 1) + "; using 0");
    fill_origin = 0;
  }
}

void Image::draw(UiDrawContext& ctx, const UiFrame& frame) {
  const Color c = color * ctx.tint;
  if (c.w < kInvisibleAlpha) return;
  use_picture(ctx, picture.path, pixels_);
  FillSpec fill;
  fill.method = fill_method;
  fill.origin = fill_origin;
  fill.amount = std::clamp(fill_amount, 0.0f, 1.0f);
  fill.clockwise = fill_clockwise;
  append_filled(ctx.list.vertices, frame, frame.rect, UvMap{frame.rect}, c, fill);
  // A plain quad of full alpha, scaled but not turned, hides all under it.
  const bool whole = fill.method == FillMethod::none || fill.amount >= 1.0f;
  const bool upright = frame.to_screen[0][1] == 0.0f && frame.to_screen[1][0] == 0.0f;
  // Pictures and run-time pixels may hold see-through texels, so only plain colour counts as
  // opaque.
  if (c.w >= 1.0f && whole && upright && picture.path.empty() && !pixels_)
    ctx.list.opaque.push_back(frame.screen_bounds());
}

}  // namespace brack
