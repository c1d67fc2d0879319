/*
 * Moves the tutorial through its stored steps: each handler is one fixed call to go_to(), which
 * swaps the panels and records the step. Of these moves, make_tutoral_true() alone checks the
 * current step first. The others go ahead wherever the tutorial stands, so the caller has to pick
 * the moment; tutorial_steps relies on this to show a step again.
 */
#include "hud/tutorial.h"

#include "core/level_state.h"
#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void tutorial::reflect(TypeBuilder<tutorial>& t) {
  using T = tutorial;
  t.field("assult_shoot_panel", &T::assult_shoot_panel)
      .field("sniper_panel", &T::sniper_panel)
      .field("sniper_shoot_panel", &T::sniper_shoot_panel)
      .field("rpg_panel", &T::rpg_panel)
      .field("rpg_shoot_panel", &T::rpg_shoot_panel)
      .message<&T::make_tutoral_true>("make_tutoral_true")
      .message<&T::enemy_dead_with_assult>("enemy_dead_with_assult")
      .message<&T::shoot_with_sniper>("shoot_with_sniper")
      .message<&T::enemy_dead_with_sniper>("enemy_dead_with_sniper")
      .message<&T::shoot_with_rpg>("shoot_with_rpg")
      .message<&T::complete_tut>("complete_tut")
      .message<&T::move_tut>("move_tut")
      .message<&T::Zoom_tut>("Zoom_tut")
      .message<&T::zoom_move_tut>("zoom_move_tut");
}
BRACK_REGISTER(tutorial)

int tutorial::step() const { return world().prefs().get_int(keys::tut, 0); }

void tutorial::start() {
  // Done once, never again.
  if (step() == kFinished) game_object().set_active(false);
}

// An empty reference leaves its side out: the first step has nothing to hide, the last nothing to
// show.
void tutorial::go_to(int tut, const ObjectRef& hide, const ObjectRef& show) {
  if (hide) hide->set_active(false);
  if (show) show->set_active(true);
  world().prefs().set_int(keys::tut, tut);
}

// A stored step other than 0 returns early, so is_tut_running is raised by a fresh start and not
// when a level resumes at, say, step 3.
void tutorial::make_tutoral_true() {
  if (step() != kNotStarted) return;
  go_to(kAssault, ObjectRef{}, assult_shoot_panel);
  level_state::is_tut_running = true;
}

void tutorial::enemy_dead_with_assult() { go_to(kSniperHint, assult_shoot_panel, sniper_panel); }

void tutorial::shoot_with_sniper() { go_to(kSniperShoot, sniper_panel, sniper_shoot_panel); }

void tutorial::enemy_dead_with_sniper() { go_to(kRocketHint, sniper_shoot_panel, rpg_panel); }

void tutorial::shoot_with_rpg() { go_to(kRocketShoot, rpg_panel, rpg_shoot_panel); }

// The stored 6 is what makes start() hide this object in later levels.
void tutorial::complete_tut() {
  go_to(kFinished, rpg_shoot_panel, ObjectRef{});
  game_object().set_active(false);
  level_state::is_tut_running = false;
}

}  // namespace brack
