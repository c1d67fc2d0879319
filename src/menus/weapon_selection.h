// The weapon screen between level selection and the level: one weapon card
// at a time, paged round both ways. A locked weapon is bought for the price
// on its card; an owned one can be equipped, upgraded and taken into the
// level. Play records the weapon and its three upgrade levels in game_data
// and loads the level scene through the loading object.
//
// Scene fields: `guns` (cards by weapon number; position 0 is not a weapon),
// `guns_activated_blip` (one page marker per card), `not_enough_coinobj`
// (optional popup), `level_selection_panel`, `loading_obj`, `upgrade_panel`.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class weapon_selection : public Behaviour {
  BRACK_BEHAVIOUR(weapon_selection)
 public:
  static void reflect(TypeBuilder<weapon_selection>& t);

  static constexpr const char* kLevelScene = "assult_scene";
  // The level every upgrade of a weapon starts at (the upgrade bars' first).
  static constexpr int kFirstUpgradeLevel = 1;

  int total_weapons = 3;
  int current_weapon = 0;
  std::vector<ObjectRef> guns;
  std::vector<ObjectRef> guns_activated_blip;
  ObjectRef not_enough_coinobj;
  ObjectRef level_selection_panel;
  ObjectRef loading_obj;
  ObjectRef upgrade_panel;

  void awake() override;
  void on_enable() override;

  // Buttons.
  void next_weapon_btn_click(int wep_no);
  void prev_weapon_btn_click();
  void buy_weapon(ObjectRef coins_req);
  void next_pressed();
  void back_pressed();
  void upgrade_weapon(int num);
  void rate_us_pressed();
  // From a card's equip button: the weapon shown becomes the one taken along.
  void set_game_data_values();

 private:
  void show_selected_weapon();
  void copy_stats_to_game_data();
  void show_card(int weapon_no, bool shown);
  void hide_all_cards();
};

}  // namespace brack
