// The level's start data on the environment root (tag "env"): where the
// generated soldiers start, which templates they are, where the player
// stands, and the look of the level.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class array_start_pos : public Behaviour {
  BRACK_BEHAVIOUR(array_start_pos)
 public:
  static void reflect(TypeBuilder<array_start_pos>& t);
  void awake() override;

  std::vector<ObjectRef> array_enemy_pos;
  std::vector<int> level_elements;
  ObjectRef player_start_pos;
  bool should_not_fog = false;
  bool is_static = false;
};

}  // namespace brack
