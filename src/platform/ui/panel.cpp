/*
 * Draws one tinted quad over the widget's whole rectangle, with the content picture if set, and
 * adds no vertices when the tinted alpha is too low.
 */
#include "platform/ui/panel.h"

namespace brack {

void Panel::reflect(TypeBuilder<Panel>& t) {
  reflect_graphic(t);
  t.field("picture", &Panel::picture);
}
BRACK_REGISTER(Panel)

void Panel::draw(UiDrawContext& ctx, const UiFrame& frame) {
  const Color c = color * ctx.tint;
  if (c.w < kInvisibleAlpha) return;  // an invisible panel still blocks touches
  use_picture(ctx, picture.path, nullptr);
  append_quad(ctx.list.vertices, frame, frame.rect, UvMap{frame.rect}, c);
}

}  // namespace brack
