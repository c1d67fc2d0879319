// The player's health, kept as the damage taken since the level began or the
// last medic kit. A hit opens a short window in which small hits glance off
// (so a volley does not shred the player at once); heavy hits always land.
// The window shrinks on later levels. At 100 the player is dead and the level
// is lost.
#pragma once

#include <vector>

#include "core/player_aim_points.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

class player_damage_controller : public Behaviour, public player_aim_points {
  BRACK_BEHAVIOUR(player_damage_controller)
 public:
  static void reflect(TypeBuilder<player_damage_controller>& t);

  float overall_damage = 0.0f;
  bool can_damage = false;  // opened on the first frame
  bool is_player_dead = false;
  float healed_time = 0.0f;  // seconds of the window after a hit
  int level_no = 0;
  Ref<Image> damage_shower_texture;  // the red flash over the screen
  float r = 1.0f, g = 0.0f, b = 0.0f;
  ObjectRef gui_obj;
  ObjectRef scraths;
  ObjectRef ingame_panel;
  TemplateRef ragdol_player;
  std::vector<ObjectRef> pos_to_shoot_heli;
  const std::vector<ObjectRef>& points_to_shoot_at() const override { return pos_to_shoot_heli; }

  void awake() override;
  void start() override;
  void update() override;

  void make_damage(float current_damage);
  // Where the next hit comes from, told just before it ("damage_from"): a
  // hit that lands in the same frame shows its direction on the HUD.
  void damage_from(const Vec3& point);
  void use_medic_kit();
  void kill_the_player();

  // Hits of this size or more always land, even inside the window.
  static constexpr float kHeavyHit = 12.0f;
  static constexpr float kDeadlyDamage = 100.0f;
  // The window for a level: 1.15 s on level 1 down to 0.3 s from level 18.
  static float window_for_level(int level);
  // Health as the interface shows it for an amount of damage.
  static int shown_health(float damage);

 private:
  Routine damage_window();
  Routine death_presentation();
  void close_window();
  void set_overlay_visible(bool visible);
  bool overlay_visible() const;
  void report_health();
  RoutineId window_ = 0;
  Vec3 hit_source_{0.0f};
  long long hit_source_frame_ = -1;
};

}  // namespace brack
