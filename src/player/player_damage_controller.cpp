/*
 * Adds up the player's damage and uses can_damage as a gate against rapid small hits. make_damage
 * is the one place where damage is added: an accepted hit shuts the gate, shows the red overlay
 * and starts damage_window, which opens the gate again after healed_time. update fades the overlay
 * in the meantime. window_ holds the id of the waiting routine, 0 for none, so that a heavy hit
 * can end the wait early. kill_the_player plays its scene first and then goes through make_damage
 * too.
 */
#include "player/player_damage_controller.h"

#include <algorithm>

#include "core/array_start_pos.h"
#include "core/game_manager.h"
#include "core/level_state.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace brack {

void player_damage_controller::reflect(TypeBuilder<player_damage_controller>& t) {
  t.field("overall_damage", &player_damage_controller::overall_damage)
      .field("can_damage", &player_damage_controller::can_damage)
      .field("is_player_dead", &player_damage_controller::is_player_dead)
      .field("healed_time", &player_damage_controller::healed_time)
      .field("level_no", &player_damage_controller::level_no)
      .field("damage_shower_texture", &player_damage_controller::damage_shower_texture)
      .field("r", &player_damage_controller::r)
      .field("g", &player_damage_controller::g)
      .field("b", &player_damage_controller::b)
      .field("gui_obj", &player_damage_controller::gui_obj)
      .field("scraths", &player_damage_controller::scraths)
      .field("ingame_panel", &player_damage_controller::ingame_panel)
      .field("ragdol_player", &player_damage_controller::ragdol_player)
      .field("pos_to_shoot_heli", &player_damage_controller::pos_to_shoot_heli)
      .message<&player_damage_controller::make_damage>("make_damage")
      .message<&player_damage_controller::damage_from>("damage_from")
      .message<&player_damage_controller::use_medic_kit>("use_medic_kit")
      .message<&player_damage_controller::kill_the_player>("kill_the_player");
}
BRACK_REGISTER(player_damage_controller)

float player_damage_controller::window_for_level(int level) {
  // Level 10 gives 1.2 - 0.5 = 0.7 s. The upper bound matters just for levels below 0.
  return std::clamp(1.2f - 0.05f * static_cast<float>(level), 0.3f, 1.2f);
}

int player_damage_controller::shown_health(float damage) {
  // The fraction of the damage is dropped, so 99.9 still shows 1 health and 0 appears no earlier
  // than 100, where the player dies.
  return std::clamp(100 - static_cast<int>(damage), 0, 100);
}

void player_damage_controller::awake() {
  level_no = GameManager::level_no;
}

void player_damage_controller::start() {
  // The level set-up may settle the level number after this object exists.
  level_no = GameManager::level_no;
  can_damage = true;
  if (Image* overlay = damage_shower_texture.get()) {
    set_overlay_visible(false);
    // The overlay's own tint is remembered because the fade and close_window rebuild the whole
    // colour from it and a new alpha.
    r = overlay->color.x;
    g = overlay->color.y;
    b = overlay->color.z;
  }
  // Must come before report_health below, which sends nothing while gui_obj is empty.
  if (GameObject* gui = find_with_tag("ingamegui")) gui_obj = gui->ref();
  healed_time = window_for_level(level_no);
  report_health();
}

void player_damage_controller::update() {
  Image* overlay = damage_shower_texture.get();
  if (!overlay) return;
  // Paused or frozen: no red flash hanging over the pause screen.
  if (world().time().time_scale < 0.1f && overlay_visible() && overlay->color.w > 0.0f)
    overlay->color.w = 0.0f;
  if (!can_damage && !is_player_dead) {
    // Takes 5% off the alpha per frame, whatever the frame's length: 1, 0.95, 0.9025. close_window
    // puts it back to 1, so the next flash starts at full strength.
    const float a = overlay->color.w + (0.0f - overlay->color.w) * 0.05f;
    overlay->color = Color(r, g, b, a);
  }
}

void player_damage_controller::make_damage(float current_damage) {
  if (level_no == 1 && level_state::is_tut_running) return;
  if (current_damage >= kHeavyHit) {
    // The old wait must be stopped, or it would later close the window this new hit is about to
    // open. With the gate reopened, a hit of 12 lands during a window where 11.9 is dropped; a
    // dead player is still passed over below.
    if (window_ != 0) stop_routine(window_);
    window_ = 0;
    close_window();
  }
  if (!can_damage || is_player_dead) return;
  GameObject* sound = find_with_tag("interactive_sound");
  if (sound) send(*sound, "player_hit");
  can_damage = false;
  overall_damage += current_damage;
  // The direction is shown just when damage_from was called in this same frame, so a point left by
  // an earlier, ignored hit is not used.
  if (hit_source_frame_ == time().frame_count) {
    if (GameObject* edges = find_with_tag("damage_direction")) send(*edges, "hit_from", hit_source_, true);
  }
  // Used up, so a second hit in this frame does not show the same direction again.
  hit_source_frame_ = -1;
  if (overall_damage >= kDeadlyDamage) {
    // Marks the player dead before the messages go out; later hits are turned away above, so the
    // death is announced once.
    is_player_dead = true;
    set_overlay_visible(false);
    if (gui_obj) send(*gui_obj, "player_dead");
    if (sound) send(*sound, "play_player_death");
  }
  set_overlay_visible(true);
  report_health();
  window_ = start_routine(damage_window());
}

void player_damage_controller::damage_from(const Vec3& point) {
  hit_source_ = point;
  hit_source_frame_ = time().frame_count;
}

Routine player_damage_controller::damage_window() {
  co_await wait_seconds(healed_time);
  // The wait is over, so its id is cleared and a later heavy hit does not try to stop a finished
  // routine.
  window_ = 0;
  close_window();
}

void player_damage_controller::close_window() {
  can_damage = true;
  set_overlay_visible(false);
  if (Image* overlay = damage_shower_texture.get()) overlay->color = Color(r, g, b, 1.0f);
}

void player_damage_controller::use_medic_kit() {
  // Clears the damage alone: a running window goes on, and a dead player stays dead.
  overall_damage = 0.0f;
  report_health();
}

void player_damage_controller::kill_the_player() {
  start_routine(death_presentation());
}

Routine player_damage_controller::death_presentation() {
  if (scraths) scraths->set_active(true);
  if (ingame_panel) ingame_panel->set_active(false);
  co_await wait_seconds(0.25f);
  // The body is placed at the level's start point but keeps the player's present rotation. If the
  // tagged object, its component or the point is missing, a warning is logged and the death still
  // follows.
  ObjectRef start_point;
  if (GameObject* env = find_with_tag("env"))
    if (const array_start_pos* data = env->get_component<array_start_pos>())
      start_point = data->player_start_pos;
  if (!start_point)
    log().warning("player start position is not found");
  else if (ragdol_player)
    world().instantiate(ragdol_player, start_point->transform().position(), transform().rotation());
  co_await wait_seconds(1.2f);
  // Runs about 1.45 s after the call. 1000 is above both the heavy and the deadly limit, so it
  // gets through a running window and kills whatever damage was taken before.
  make_damage(1000.0f);
}

void player_damage_controller::set_overlay_visible(bool visible) {
  if (Image* overlay = damage_shower_texture.get()) overlay->game_object().set_active(visible);
}

bool player_damage_controller::overlay_visible() const {
  Image* overlay = damage_shower_texture.get();
  return overlay && overlay->game_object().active_self();
}

void player_damage_controller::report_health() {
  // The display belongs to the interface; a level without one plays on.
  if (gui_obj) send(*gui_obj, "health_changes", static_cast<int>(overall_damage), true);
}

}  // namespace brack
