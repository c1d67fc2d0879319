// The consumables a player carries between levels, as this level sees them:
// air strikes, medic kits, freezes and rockets (and the armour count, which
// nothing spends). The HUD buttons ask it to spend one; every spend is written
// to the store at once, so quitting mid-level keeps it, and the HUD counts
// are refreshed. A freeze shows the countdown object (time_controller_for_freez)
// and sets the class-wide `is_freez` until the countdown ends.
//
// Scene fields: `timer_for_freez` (the countdown, hidden while idle), and the
// sounds a medic kit and a freeze play on the object's AudioSource; the
// interface and the player are found when left empty.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class InGameGUI;
class PrefStore;

class store_item_controller : public Behaviour {
  BRACK_BEHAVIOUR(store_item_controller)
 public:
  static void reflect(TypeBuilder<store_item_controller>& t);

  int air_strike_count = 0;
  int medic_pack_count = 0;
  int shield_count = 0;
  int rocket_count = 0;
  int freez_count = 0;
  bool can_use = false;  // a freeze is running
  ObjectRef player;
  Ref<InGameGUI> gui_script;
  ObjectRef timer_for_freez;
  bool can_bombar = false;
  ObjectRef jet;
  SoundRef medic_sound;
  SoundRef freez_sound;

  void start() override;

  void calculate_variable_values();
  void bombard_enemies();
  void use_medic_kit();
  void use_freez_kit();
  void consume_rocket();
  void make_active() { can_use = false; }

 private:
  // Lowers one stored count and its mirror; false when none is left.
  bool spend(int& count, std::string_view key);
  void refresh_gui();
  void play(const SoundRef& sound);
};

}  // namespace brack
