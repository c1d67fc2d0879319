#include "hud/InGameGUI.h"

#include <string>

#include "core/game_starter.h"
#include "core/interface_mode.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace brack {

void InGameGUI::reflect(TypeBuilder<InGameGUI>& t) {
  t.field("ingame_penel", &InGameGUI::ingame_penel)
      .field("out_of_rockets", &InGameGUI::out_of_rockets)
      .field("rocket_count_left", &InGameGUI::rocket_count_left)
      .field("rocket_count", &InGameGUI::rocket_count)
      .field("total_rocket_pack", &InGameGUI::total_rocket_pack)
      .field("store_item_controller", &InGameGUI::store_item_controller)
      .message<&InGameGUI::update_rocket_value>("update_rocket_value")
      .message<&InGameGUI::rocket_finished>("rocket_finished")
      .message<&InGameGUI::disbale_out_of_rocket>("disbale_out_of_rocket")
      .message<&InGameGUI::enbale_out_of_rocket>("enbale_out_of_rocket")
      .message<&InGameGUI::rocket_used>("rocket_used")
      .message<&InGameGUI::deactive_ingame_panel>("deactive_ingame_panel")
      .message<&InGameGUI::activeate_ingame_panel>("activeate_ingame_panel");
}
BRACK_REGISTER(InGameGUI)

void InGameGUI::awake() { interface_mode::Mode = interface_mode::playing; }

void InGameGUI::update_rocket_value(int rockets) {
  total_rocket_pack = rockets;
  if (rocket_count) rocket_count->text = std::to_string(rockets);
  if (rockets > 0) disbale_out_of_rocket();
}

void InGameGUI::rocket_finished() { enbale_out_of_rocket(); }

void InGameGUI::disbale_out_of_rocket() {
  if (out_of_rockets) out_of_rockets->set_active(false);
}

void InGameGUI::enbale_out_of_rocket() {
  if (out_of_rockets) out_of_rockets->set_active(true);
}

void InGameGUI::rocket_used() {
  if (total_rocket_pack <= 0) return;
  if (!store_item_controller)
    if (GameObject* c = find_with_tag("store_item_controller")) store_item_controller = c->ref();
  if (store_item_controller) send(*store_item_controller, "consume_rocket");
}

void InGameGUI::deactive_ingame_panel() {
  if (ingame_penel) ingame_penel->set_active(false);
}

void InGameGUI::activeate_ingame_panel() {
  // Before the start button the start panel has the screen.
  const game_starter* starter = world().find_object_of_type<game_starter>();
  if (starter && !starter->once_called) return;
  if (ingame_penel) ingame_penel->set_active(true);
}

}  // namespace brack
