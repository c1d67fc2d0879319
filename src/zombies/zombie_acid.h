// The acid spitter: it stands where it is, keeps facing the player and spits
// an acid effect every two seconds, each spit hurting the player. Enabled in
// its template when it starts on the ground; a paratrooper switches it on
// when it lands.
//
// Scene fields: `anim_controller` (found among the children when empty),
// `acid_particles`, `pos_to_spawn_acid`.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_enum_codec.h"

namespace brack {

enum class creeper_attack_type { acid = 0 };
BRACK_UI_ENUM_CODEC(creeper_attack_type, "acid")

class zombie_acid : public Behaviour {
  BRACK_BEHAVIOUR(zombie_acid)
 public:
  static void reflect(TypeBuilder<zombie_acid>& t);

  creeper_attack_type creeper_attack_type_selected = creeper_attack_type::acid;
  Ref<Animator> anim_controller;
  TemplateRef acid_particles;
  ObjectRef pos_to_spawn_acid;
  std::vector<std::string> states{"attacking", "walk", "hit"};
  std::string current_state_name;
  bool is_running = false;
  bool can_throw_acid = false;
  ObjectRef player_transform;
  ObjectRef player_obj;

  void awake() override;
  void on_enable() override;
  void update() override;

  void make_player_damage();
  void play_hit_2();
  void make_hit_false();

  static constexpr float kSpitEvery = 2.0f;
  static constexpr int kSpitDamage = 5;

 private:
  const std::string& attacking_phase() const;
  const std::string& walk_phase() const;
  void face_player();
};

}  // namespace brack
