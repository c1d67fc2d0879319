// A button: a click (a touch that began on it and lifts over it, or a
// scripted click) sends its on_click calls. `held` is true while a finger
// presses it, for buttons that act every frame they are held.
#pragma once

#include "platform/ui/ui_selectable.h"

namespace brack {

class Button : public UiSelectable {
  BRACK_BEHAVIOUR(Button)
 public:
  static void reflect(TypeBuilder<Button>& t);

  UiEvent on_click_calls;  // "on_click" in content
  bool held = false;
  Color pressed_tint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_tint{0.78f, 0.78f, 0.78f, 0.5f};

  // Sends on_click when interactable, enabled and shown; false otherwise.
  bool click();
  bool on_click() override { return click(); }

  // The colour its own graphics are drawn with now.
  Color tint() const;

 protected:
  void pressing_changed() override { held = pressing_ > 0 && interactable; }
};

}  // namespace brack
