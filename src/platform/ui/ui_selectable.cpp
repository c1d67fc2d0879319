#include "platform/ui/ui_selectable.h"

namespace brack {

void UiSelectable::pointer_down(const PointerEvent&) {
  ++pressing_;
  pressing_changed();
  if (interactable) on_pointer_down.invoke(game_object());
}

void UiSelectable::pointer_up(const PointerEvent&) {
  if (pressing_ > 0) --pressing_;
  pressing_changed();
  if (interactable) on_pointer_up.invoke(game_object());
}

void UiSelectable::on_disable() {
  // A widget hidden under a finger lets go of it; the UiSystem drops the
  // touch without an up event.
  pressing_ = 0;
  pressing_changed();
}

}  // namespace brack
