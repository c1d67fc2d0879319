// The start of a level run: places the level's environment and first enemies
// at creation, holds the game still until the player presses start, then
// releases play.
#pragma once

#include <string>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class array_start_pos;

class game_starter : public Behaviour {
  BRACK_BEHAVIOUR(game_starter)
 public:
  static void reflect(TypeBuilder<game_starter>& t);

  int level_no = 0;
  bool play_it_is = false;        // a test scene laid out by hand: no set-up
  bool is_game_started = false;   // the start gate has stopped time once
  bool once_called = false;       // start has been pressed
  std::vector<DeferredTemplateRef> env_array;  // environment per level number, read when its level starts
  std::vector<ObjectRef> env_array_pos;  // where each environment goes
  std::vector<TemplateRef> enemy_array;  // what the level's enemy indices name
  std::vector<ObjectRef> start_objs;     // shown only while playing
  ObjectRef start_panel;
  ObjectRef tips_panel;
  ObjectRef player;      // the player's carrier
  ObjectRef gui_script;  // the in-game interface's object

  void awake() override;
  void on_enable() override;
  void start() override;

  // Bound to the start button.
  void start_the_game();

 private:
  void set_up_level();
  void place_enemies(const array_start_pos& start_data);
  void set_start_objs_active(bool active);
  void check_vehicle_plan(const std::string& env_path);
};

}  // namespace brack
