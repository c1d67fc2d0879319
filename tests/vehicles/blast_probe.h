// A stand-in soldier (or cue player, or music) for the explosive tests: it
// journals every message an explosion or a blast sends it, as
// "<object>:<message>[ <arg>]".
#pragma once

#include <string>

#include "platform/test_world.h"

namespace brack::test {

class blast_probe : public Behaviour {
  BRACK_BEHAVIOUR(blast_probe)
 public:
  static void reflect(TypeBuilder<blast_probe>& t);
  void note(const std::string& what) { journal().push_back(game_object().name() + ":" + what); }
  void die_with_barrel_explosion() { note("die_with_barrel_explosion"); }
  void die_with_building() { note("die_with_building"); }
  void damage_is(float amount) { note("damage_is " + std::to_string(static_cast<int>(amount))); }
  void start_shooting() { note("start_shooting"); }
  void barrel_shot_sound() { note("barrel_shot_sound"); }
  void building_blast_sound() { note("building_blast_sound"); }
  void change_music(int track) { note("change_music " + std::to_string(track)); }
  void return_default_speed() { note("return_default_speed"); }
  void make_active() { note("make_active"); }
  void use_medic_kit() { note("use_medic_kit"); }
  void run() { note("run"); }
  void stop() { note("stop"); }
  void active_panel() { note("active_panel"); }
};

// Lines of the journal that start with `prefix`.
int count_heard(const std::string& prefix);

}  // namespace brack::test
