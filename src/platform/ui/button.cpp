/*
 * Sends the click calls and picks the tint that shows whether the button is idle, held or
 * disabled.
 */
#include "platform/ui/button.h"

namespace brack {

void Button::reflect(TypeBuilder<Button>& t) {
  reflect_selectable(t);
  t.field("on_click", &Button::on_click_calls)
      .field("held", &Button::held)
      .field("pressed_tint", &Button::pressed_tint)
      .field("disabled_tint", &Button::disabled_tint);
}
BRACK_REGISTER(Button)

bool Button::click() {
  if (!interactable || !is_active_and_enabled()) return false;
  on_click_calls.invoke(game_object());
  return true;
}

// Disabled is tested first because held can stay true when interactable is cleared in mid-press.
Color Button::tint() const {
  if (!interactable) return disabled_tint;
  if (held) return pressed_tint;
  return Color(1.0f);
}

}  // namespace brack
