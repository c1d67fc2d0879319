// The gun of a helicopter or humvee gunner: opens fire once the player comes
// within `min_distance` (or the vehicle says "start_firing") and then fires
// for good, one shot every `fire_rate` seconds from a random muzzle. A gun
// with rockets alternates between single rockets and bursts of 50 bullets,
// choosing each time by a coin flip.
//
// Scene fields: `min_distance`, `bullet_template`, `rocket_template`,
// `bullet_pos` (the muzzles), `has_rocket`, `fire_rate` (0.04 s).
#pragma once

#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class enemy_weapon_controller : public Behaviour {
  BRACK_BEHAVIOUR(enemy_weapon_controller)
 public:
  static void reflect(TypeBuilder<enemy_weapon_controller>& t);

  float fire_rate = 0.04f;
  float min_distance = 0.0f;
  TemplateRef bullet_template;
  TemplateRef rocket_template;
  std::vector<ObjectRef> bullet_pos;
  bool has_rocket = false;
  ObjectRef player;
  Vec3 player_pos{0.0f};
  int counter = 0;
  bool can_fire = false;
  float next_fire_time = 0.0f;
  float simple_fire_rate = 0.0f;
  float rocket_fire_rate = 0.0f;
  bool fire_rocket_on = false;
  int number_of_fire = 0;
  int bullet_counter = 0;
  ObjectRef gui_script;  // the in-game interface's object

  void start() override;
  void update() override;

  void start_firing() { can_fire = true; }
  void get_player_pos();
  void shoot();
  void can_fire_change(int max);

  static constexpr float kRocketInterval = 3.0f;
  static constexpr int kRocketsPerTurn = 1;
  static constexpr int kBulletsPerTurn = 50;
  static constexpr int kFramesPerRangeCheck = 5;
  static constexpr int kScatter = 4;  // target offsets 0..3 on x and y

 private:
  void pick_mode();
  GameObject* fire(const TemplateRef& what);
};

}  // namespace brack
