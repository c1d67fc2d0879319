/*
 * Drives the tutorial from what happens in the level. update() waits for the level to start, lets
 * begin() show the stored step once, and from then on watch_kills() compares the running kill
 * count with the baseline in kills_seen. The step is read from the tutorial each time and not
 * copied here. The hint steps are left through take_sniper() and take_rockets(), which arrive as
 * messages.
 */
#include "hud/tutorial_steps.h"

#include "core/game_manager.h"
#include "core/game_starter.h"
#include "hud/tutorial.h"
#include "platform/core/world.h"
#include "player/gun_handdle.h"

namespace brack {

void tutorial_steps::reflect(TypeBuilder<tutorial_steps>& t) {
  using T = tutorial_steps;
  t.field("tut", &T::tut)
      .field("assault_gun", &T::assault_gun)
      .field("sniper_gun", &T::sniper_gun)
      .field("rocket_gun", &T::rocket_gun)
      .field("tut_helicopter", &T::tut_helicopter)
      .field("helicopter_pos", &T::helicopter_pos)
      .field("helicopter", &T::helicopter)
      .field("begun", &T::begun)
      .field("kills_seen", &T::kills_seen)
      .message<&T::take_sniper>("take_sniper")
      .message<&T::take_rockets>("take_rockets");
}
BRACK_REGISTER(tutorial_steps)

void tutorial_steps::start() {
  if (!tut)
    if (GameObject* holder = find_with_tag("tutorial"))
      if (auto* found = holder->get_component<tutorial>()) tut = Ref<tutorial>(found);
  if (auto* s = world().find_object_of_type<game_starter>()) starter_ = Ref<game_starter>(s);
  // Only the first level teaches.
  if (GameManager::level_no != kTutorialLevel || !tut) set_enabled(false);
}

void tutorial_steps::update() {
  // complete_tut() hides the tutorial's object, so this test also stops the kill watch once the
  // tutorial is finished.
  if (!tut || !tut->game_object().active_in_hierarchy()) return;
  if (!begun) {
    if (level_started()) begin();
    return;
  }
  watch_kills();
}

// Without a game_starter there is nothing to wait for, and the level counts as started.
bool tutorial_steps::level_started() const { return !starter_ || starter_->once_called; }

void tutorial_steps::begin() {
  begun = true;
  kills_seen = GameManager::soldier_killed;
  // Resuming reuses the handler that leads into the stored step: at step 2,
  // enemy_dead_with_assult() stores 2 again and shows the sniper panel. The assault step has no
  // such handler, since make_tutoral_true() acts at step 0 alone, so its panel is shown directly.
  switch (tut->step()) {
    case tutorial::kNotStarted:
      tut->make_tutoral_true();
      take_gun(assault_gun);
      break;
    // A level played again mid-tutorial picks up where the player left.
    case tutorial::kAssault:
      if (tut->assult_shoot_panel) tut->assult_shoot_panel->set_active(true);
      take_gun(assault_gun);
      break;
    case tutorial::kSniperHint: tut->enemy_dead_with_assult(); break;
    case tutorial::kSniperShoot:
      tut->shoot_with_sniper();
      take_gun(sniper_gun);
      break;
    case tutorial::kRocketHint: tut->enemy_dead_with_sniper(); break;
    case tutorial::kRocketShoot: take_rockets(); break;
    default: break;
  }
}

// Moves the baseline as it reports, so kills between two checks count as one: with kills_seen at 4
// and a count of 6 it returns true once and notes 6.
bool tutorial_steps::killed_since_step() {
  if (GameManager::soldier_killed <= kills_seen) return false;
  kills_seen = GameManager::soldier_killed;
  return true;
}

void tutorial_steps::watch_kills() {
  switch (tut->step()) {
    case tutorial::kAssault:
      if (killed_since_step()) tut->enemy_dead_with_assult();
      break;
    case tutorial::kSniperShoot:
      if (killed_since_step()) tut->enemy_dead_with_sniper();
      break;
    case tutorial::kRocketShoot:
      // The helicopter completes it when it goes down; without one the
      // first kill with the launcher does.
      if (!tut_helicopter && killed_since_step()) tut->complete_tut();
      break;
    // In the hint steps the baseline follows the count, so a kill made while a hint is up does not
    // end the shooting step after it.
    default: kills_seen = GameManager::soldier_killed; break;
  }
}

// With no tagged player, or one without a GunHanddle, the gun stays as it is.
void tutorial_steps::take_gun(int index) {
  GameObject* player = find_with_tag("Player");
  if (auto* holder = player ? player->get_component<GunHanddle>() : nullptr) holder->SwitchGun(index);
}

void tutorial_steps::take_sniper() {
  if (!tut) return;
  tut->shoot_with_sniper();
  kills_seen = GameManager::soldier_killed;
  take_gun(sniper_gun);
}

void tutorial_steps::take_rockets() {
  if (!tut) return;
  tut->shoot_with_rpg();
  kills_seen = GameManager::soldier_killed;
  take_gun(rocket_gun);
  // The reference kept in `helicopter` stops a repeated call from bringing in a second one while
  // the first is there. Without helicopter_pos it appears at this object's own position.
  if (tut_helicopter && !helicopter) {
    const Vec3 at = helicopter_pos ? helicopter_pos->transform().position() : transform().position();
    const Quat facing = helicopter_pos ? helicopter_pos->transform().rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (GameObject* heli = world().instantiate(tut_helicopter, at, facing)) helicopter = heli->ref();
  }
}

}  // namespace brack
