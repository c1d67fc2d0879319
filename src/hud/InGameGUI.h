// The in-game interface of a level, on the object tagged "ingamegui" next to
// the level manager: the HUD (kill counter, health bar and number, consumable
// counters and buttons, rocket counter), pause and resume, the success and
// failure panels with the level's coin reward and the rate/share prompts, and
// the buttons that leave the level through the loading object. The interface
// mode every input checks is the class-wide InGameGUI.Mode
// (core/interface_mode.h).
//
// Scene fields: the panels (`ingame_penel` is the HUD), the texts and the
// health bar image; every reference may be left empty, and whatever a button
// would do to a missing object is skipped while its mode and time-scale
// changes still happen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;
class Text;
class custom_banner_timer;

class InGameGUI : public Behaviour {
  BRACK_BEHAVIOUR(InGameGUI)
 public:
  static void reflect(TypeBuilder<InGameGUI>& t);

  // --- running state -------------------------------------------------------
  bool is_game_ended = false;
  bool game_status = false;  // outcome of the level: true won
  int level_no = 0;
  int soldier_killed = 0;
  int infantry_units_killed = 0;  // humvees
  int heli_destroyed = 0;
  int total_coins = 0;  // coins earned in this level, as shown
  int player_health = 100;
  int shield_value = 0;
  int total_air_strikes = 0;
  int total_medic_packs = 0;
  int total_shields = 0;
  int total_rocket_pack = 0;  // rockets the player holds, as last reported
  int total_freez_packs = 0;
  int total_level_rockets = 0;  // the level's rocket allowance
  int last_saved_missile_count = 0;
  int rocket_remaining = 0;
  bool can_fire = false;
  bool should_show_rate_us = false;

  // --- class-wide ----------------------------------------------------------
  static int rate_us_iterator;
  static int ads_counter;

  // --- panels and widgets ----------------------------------------------------
  ObjectRef ingame_penel;
  ObjectRef pause_panel;
  ObjectRef level_success_panel;
  ObjectRef level_fail_panel;
  ObjectRef scrath_panel;
  ObjectRef store_panel;
  ObjectRef loading_obj;
  ObjectRef rate_us_panel;
  ObjectRef rate_us_check;
  ObjectRef share_us_panel;
  ObjectRef share_added_coins;
  ObjectRef doubled_panel;
  ObjectRef out_of_rockets;
  ObjectRef rocket_count_left;
  std::vector<ObjectRef> objective_ticks;
  Ref<Text> enemies_killed_count;
  Ref<Text> game_end_enimies_killed_count;
  Ref<Text> health_value_count;
  Ref<Text> air_strike_count;
  Ref<Text> medi_kit_count;
  Ref<Text> freez_count;
  Ref<Text> rocket_count;
  Ref<Text> game_end_total_coins;
  Ref<Text> game_end_headshot_count;
  Ref<Text> double_coins_text;
  Ref<Image> health_img;

  // --- found at run time (or set in the scene) -------------------------------
  ObjectRef player;
  ObjectRef store_item_controller;
  ObjectRef game_manager;
  ObjectRef ads_obj;
  ObjectRef banner_script;  // the house banner
  ObjectRef share_script;   // the object that shares the game
  std::string more_games_link;
  std::string social_page_link;

  // --- lifecycle -------------------------------------------------------------
  void awake() override;
  void start() override;

  // --- calls from the level ----------------------------------------------------
  void game_is_ended(bool status);
  void update_soldier_killed();
  // The spawner's word on the level's own rocket allowance.
  void total_level_rockets_is(int rockets) { total_level_rockets = rockets; }
  void health_changes(int damage);
  void set_items_gui_values(int air, int medic, int shield, int rocket, int freeze);
  Routine start_fire_permission();
  void update_rocket_value(int rockets);
  void rocket_finished();
  void disbale_out_of_rocket();
  void enbale_out_of_rocket();
  void rocket_used();
  void deactive_ingame_panel();
  void activeate_ingame_panel();
  void active_scracth_panel();
  void disbale_ad_panel() {}
  void success_effect_completed() {}
  void calculate_scores();
  void game_ended_mode();

  // --- buttons -----------------------------------------------------------------
  void pause_btn();
  void resume_btn();
  void restart_btn();
  void home_btn();
  void next_btn();
  void air_strike_btn();
  void freez_btn();
  void medic_kit_btn();
  void rocket_kit_btn();
  void buy_btn();
  void switch_gun();
  void rate_btn();
  void yes_or_no(int answer);
  void share_btn();
  void simple_share_btn();
  void close_share_panel();
  void ok_share_added();
  void ok_doubled_panel();
  void more_games_btn();
  void social_page_btn();
  // A finished rewarded video on the success panel pays the level's coins again.
  void reward_video_add_coins();

  // --- adverts -------------------------------------------------------------------
  void show_ads();
  void Show_Banner();
  void Hide_Banner();

  // The end-of-level reward before the head-shot bonus: k coins a soldier
  // (k drawn from 3 to 5), 5 a humvee, 10 a helicopter.
  static int kill_coins(int soldiers, int humvees, int helis, int k);
  static constexpr int kHeadShotCoins = 5;
  static constexpr int kShareCoins = 100;
  static constexpr float kFireDelay = 0.3f;
  static constexpr float kEndModeDelay = 1.0f;
  // The holder's index of the rocket launcher.
  static constexpr int kRocketLauncherIndex = 4;

 private:
  void click_sound();
  void show(const ObjectRef& o, bool visible);
  void show_text(const Ref<Text>& t, int value);
  void hide_play_panels();
  void leave_level();
  void open_store(const ObjectRef& return_to, int page);
  void rate_check();
  void rate_prompt_decision();
  void share_game();
  custom_banner_timer* banner();
  void show_consumable_counts();
};

}  // namespace brack
