// The main menu: every screen of "main_menu" is a panel this behaviour shows
// and hides, and it answers the buttons of the main and settings screens.
// The way into a level: main screen, mission selection, level selection,
// weapon selection, then the loading object loads the level scene. Every
// button handler sends "Click" to the main camera first.
//
// Scene fields: the panels and the loading object. A scene without a weapon
// selection screen goes from the level button straight to the loading of
// the level, so a level button never leaves the player on an empty screen.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class main_menu_1 : public Behaviour {
  BRACK_BEHAVIOUR(main_menu_1)
 public:
  static void reflect(TypeBuilder<main_menu_1>& t);

  static constexpr int kTargetFrameRate = 60;
  static constexpr const char* kLevelScene = "assult_scene";

  static int mission_no;
  bool isMusicMute = false;
  bool isSoundMute = false;
  ObjectRef main_menu_panel;
  ObjectRef setting_menu_panel;
  ObjectRef mission_selection_panel;
  ObjectRef level_selection_panel;
  ObjectRef Weapon_Selection;
  ObjectRef store_penel_play;
  ObjectRef rate_us_panel;
  ObjectRef want_to_rate;
  ObjectRef loading_obj;
  int level_no = 0;
  int levels_unlocked = 1;
  ObjectRef ads_obj;
  bool once = false;

  void awake() override;
  void start() override;

  // Screens.
  void play_btn_presssed();
  void setting_btn_pressed();
  void back_of_setting_pressed();
  void mission_btn_pressed(int mission_no1);
  void back_of_mission_pressed();
  void level_btn_pressed(int level_no_pressed);
  void back_of_level_selection_pressed();
  // Settings.
  void music_clicked_on(ObjectRef button);
  void music_clicked_off(ObjectRef button);
  void sound_clicked_on(ObjectRef button);
  void sound_clicked_off(ObjectRef button);
  // Links and the rest of the main screen.
  void store_open();
  void rate_us_btn_pressed();
  void more_game_pressed();
  void open_more_games1();
  void privacy();
  void Fb_open();
  void share_game();
  void exit();
  void exit_rate();
  void yes_or_no(int temp);
  void show_pop_up();
  void quit();

 private:
  void click();
  void show_only(const ObjectRef& panel);
  void open_link(const std::string& link);
  void load_level();
};

}  // namespace brack
