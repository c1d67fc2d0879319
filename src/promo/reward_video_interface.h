// A button (or panel) that offers a rewarded video: pressing it asks the ad
// wrapper on "ads_obj" to play one for this object; when it was watched to
// the end ("CompleteMethod" true) it doubles the finished level's coins
// through the in-game interface ("reward_video_add_coins" to the object
// tagged "ingamegui") or shows a coin gift on a panel.
// On Android and iOS the button shows only while a rewarded video is ready.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;

class reward_video_interface : public Behaviour {
  BRACK_BEHAVIOUR(reward_video_interface)
 public:
  static void reflect(TypeBuilder<reward_video_interface>& t);

  bool is_double_coins = false;
  bool is_any_panel_to_enable = false;
  bool random_coins_or_not = false;
  int how_much_coins_to_give = 10;
  int random_range_start = 0;
  int random_range_end = 0;
  ObjectRef panel_to_enable_for_reward;
  Ref<Text> coins_text;
  ObjectRef ingameGUI_script;  // the in-game interface's object, found when needed
  ObjectRef ads_obj;
  int last_gift = 0;           // the gift last paid (0 before any)

  void start() override;
  void on_enable() override;

  void double_coins_pressed();
  void CompleteMethod(bool completed);
  void panel_close_button();

 private:
  void show_when_ready();
};

}  // namespace brack
