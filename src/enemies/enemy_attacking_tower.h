// The tower soldier's attack: fires at once from where it stands, 2 to 4
// shooting states a volley, and between volleys walks its own shoot points
// in order, one per volley, when the template gives them. No hit reactions.
//
// Scene fields as enemy_attacking_1, plus `shoot_point` (the shoot points;
// empty slots mean "stay and fire again").
#pragma once

#include <vector>

#include "enemies/enemy_attacker.h"

namespace brack {

class enemy_attacking_tower : public enemy_attacker {
  BRACK_BEHAVIOUR(enemy_attacking_tower)
 public:
  static void reflect(TypeBuilder<enemy_attacking_tower>& t);
  enemy_attacking_tower();

  std::vector<ObjectRef> shoot_point{ObjectRef(), ObjectRef()};
  int shoot_pos_int = 0;

  void request_for_next_attacking_pos() override;
  void move_to_next_pos() override;

 protected:
  void after_full_volley() override;
  void after_crouch() override;

 private:
  bool next_shoot_point_exists() const;
};

}  // namespace brack
