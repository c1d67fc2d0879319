// Holds the spawn id of a soldier whose movement does not take one.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class enemy_properties : public Behaviour {
  BRACK_BEHAVIOUR(enemy_properties)
 public:
  static void reflect(TypeBuilder<enemy_properties>& t);

  void my_spawn_id(int id) { my_id = id; }

  int my_id = -1;
};

}  // namespace brack
