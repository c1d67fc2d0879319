// The item store: packs of air strikes, rockets, medic kits and freezes for
// coins, in tabs. The same panel opens from the main menu and inside a
// level; inside a level it is a pause: time stands still from the moment it
// shows until it goes, whichever way it is closed. Counts are read from the
// store each time it opens, so purchases made elsewhere always show.
//
// Scene fields: `store_item_active` (the tab pages: 0 air strikes,
// 1 rockets, 2 medic kits, 3 freezes), `panel_to_activate` (the tab shown
// when it opens), `prev_panel`, `prev_panel_1` (panels shown again when it
// closes inside a level; the level's buttons send "set_prev_panel"),
// `not_enough_coinobj` (optional popup shown when a pack costs more than
// the balance).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class store_selection : public Behaviour {
  BRACK_BEHAVIOUR(store_selection)
 public:
  static void reflect(TypeBuilder<store_selection>& t);

  bool is_game_play = false;
  int total_coins = 0;
  int total_medi_pack = 0;
  int total_air_strike_pack = 0;
  int total_rocket_pack = 0;
  int total_freez_pack = 0;
  ObjectRef prev_panel;
  ObjectRef prev_panel_1;
  std::vector<ObjectRef> store_item_active{4};
  int panel_to_activate = 0;
  ObjectRef not_enough_coinobj;

  void start() override;
  void on_enable() override;
  void on_disable() override;

  // Pack buttons pass themselves; their purchase_meta says what they sell.
  void buy_medic_pack(ObjectRef obj_clicked);
  void buy_air_strike_pack(ObjectRef obj_clicked);
  void buy_rocket_pack(ObjectRef obj_clicked);
  void buy_freez_pack(ObjectRef obj_clicked);

  void play_btn_pressed();
  void back_pressed();
  void back_simple();
  void header_off();
  void set_prev_panel(ObjectRef panel);
  void set_prev_1_panel(ObjectRef panel);
  void prev_panel_store(ObjectRef panel);
  void prev_panel_1_store(ObjectRef panel);
  void button_item_clicked(int no);
  void open_store_panel_no(int temp);
  void get_count_of_items();

 private:
  void buy_pack(const ObjectRef& obj_clicked, std::string_view count_key, int cached);
  void close();
  void show_tab(int no);
  void push_counts_to_level();
};

}  // namespace brack
