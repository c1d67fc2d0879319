/*
 * Turns a held button, key or trigger into a fire command on every frame. The controller is looked
 * up once, in start, and update then reads the held state and forwards it.
 */
#include "player/continous_clicked.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "player/fps_input_controller.h"

namespace brack {

void continous_clicked::reflect(TypeBuilder<continous_clicked>& t) {
  t.field("input_controller", &continous_clicked::input_controller)
      .field("is_pressed", &continous_clicked::is_pressed);
}
BRACK_REGISTER(continous_clicked)

void continous_clicked::start() {
  GameObject* player = find_with_tag("Player");
  if (!player) {
    log().warning("Player object is not found");
    return;
  }
  // A player without the component leaves a reference already set through the field as it was.
  if (auto* c = player->get_component<FPSInputController>()) input_controller = Ref<FPSInputController>(c);
}

void continous_clicked::update() {
  const Button* button = game_object().get_component<Button>();
  // Space and a gamepad's right trigger hold the same button.
  const Input& input = world().input();
  // The trigger must read above 0.5; exactly 0.5 is not a press.
  is_pressed = (button && button->held) || input.key("Space") || input.axis("Pad RightTrigger") > 0.5f;
  if (!is_pressed) {
    // Letting go re-arms the warning for the next press.
    warned_ = false;
    return;
  }
  if (!input_controller) {
    // Once per press, not once per frame of it.
    if (!warned_) log().warning("FPSInputController.cs is not found on player");
    warned_ = true;
    return;
  }
  input_controller->shoot_pressed();
}

}  // namespace brack
