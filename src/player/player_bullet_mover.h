// One shot of the player's gun in flight. The gun's ray already decided what
// was hit; the bullet only carries the effect there: it flies straight to
// `target` at 500 units per second of scaled time, and on arrival damages
// soldiers and vehicles, sets off barrels and leaves the impact effect of the
// surface it struck. It always arrives (no collision test of its own) unless
// its 2 s lifetime runs out first. With `is_rocket` it is the launcher's
// rocket: bigger damage, an explosion and the area-damage request.
//
// Template fields: `is_rocket`, `explosion` (rockets), `sand_effect_template`,
// `water_effect_template`, `wood_effect_template`, `metal_effect_template`,
// `metal_effect_template_impact` (the hole decal). The gun fills `target`,
// `target_object`, `damage_is` and `head_shot` before the first frame. Each
// hit it lands on a living soldier is reported to the HUD's hit marker
// (tagged "hit_marker"): body, head, or the kill.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class player_bullet_mover : public Behaviour {
  BRACK_BEHAVIOUR(player_bullet_mover)
 public:
  static void reflect(TypeBuilder<player_bullet_mover>& t);

  Vec3 target{0.0f};
  ObjectRef target_object;
  float damage_is = 0.0f;
  bool is_rocket = false;
  bool is_call = false;
  bool head_shot = false;  // the gun's ray found a head
  TemplateRef explosion;
  TemplateRef sand_effect_template;
  TemplateRef water_effect_template;
  TemplateRef wood_effect_template;
  TemplateRef metal_effect_template;
  TemplateRef metal_effect_template_impact;

  static constexpr float kSpeed = 500.0f;
  static constexpr float kLifetime = 2.0f;

  void start() override;
  void update() override;

  void set_target(const Vec3& point) { target = point; }
  void set_target_object(const ObjectRef& object) { target_object = object; }
  void set_damage(float damage) { damage_is = damage; }

 private:
  void resolve_hit();
  void resolve_bullet(GameObject& hit);
  void resolve_rocket(GameObject& hit);
  void spawn(const TemplateRef& effect);
  void area_request();
  void damage_receiver_above(GameObject& hit, float damage);
  void damage_if_helicopter(GameObject& hit, float damage);
  // Damages a soldier's receiver and reports the hit to the marker.
  void hit_soldier(GameObject& receiver, float damage);
  bool resolved_ = false;
};

}  // namespace brack
