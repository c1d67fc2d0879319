// The waves of one level environment. Its soldiers wait in groups placed
// ahead of time and kept inactive; each time the spawner finds the field
// clear, the next group wakes, its placeholders are swapped for fresh
// soldiers, the player moves on and the wave cue plays. When no group is
// left, the level context learns that every wave is out, which lets the
// level be won. At the start it also puts up the environment's watch towers.
#pragma once

#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Wave_manager : public Behaviour {
  BRACK_BEHAVIOUR(Wave_manager)
 public:
  static void reflect(TypeBuilder<Wave_manager>& t);

  TemplateRef enemy_template;      // replaces every placed placeholder soldier
  std::vector<ObjectRef> wave;     // the groups, in order; each starts inactive
  std::vector<TemplateRef> tower;  // watch towers put up at the start
  std::vector<ObjectRef> tower_pos = std::vector<ObjectRef>(3);  // places for them
  ObjectRef player;
  int wave_count = 0;  // groups woken so far
  bool have_wave = true;

  void start() override;

  void enable_next_wave();

 private:
  void place_towers();
  void replace_placeholders();
  // Spawn points of the level (one patrol and one attack route each).
  int spawn_point_count() const;
};

}  // namespace brack
