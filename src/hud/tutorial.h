// The first level's tutorial: one hint panel per step (assault rifle, sniper
// rifle, rocket launcher), the step reached kept in the stored "tut" so the
// tutorial runs once per install. While it runs (class-wide
// `tutorial.is_tut_running`) the player takes no damage on level 1 and the
// carrier holds still. The steps are called by the tutorial's own controls
// and events (tutorial_steps); the last comes from the tutorial helicopter.
//
// Stored "tut": 0 never started, 1 assault step, 2 sniper hint, 3 sniper
// shooting, 4 rocket hint, 5 rocket shooting, 6 finished.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class tutorial : public Behaviour {
  BRACK_BEHAVIOUR(tutorial)
 public:
  static void reflect(TypeBuilder<tutorial>& t);

  ObjectRef assult_shoot_panel;
  ObjectRef sniper_panel;
  ObjectRef sniper_shoot_panel;
  ObjectRef rpg_panel;
  ObjectRef rpg_shoot_panel;

  void start() override;

  void make_tutoral_true();
  void enemy_dead_with_assult();
  void shoot_with_sniper();
  void enemy_dead_with_sniper();
  void shoot_with_rpg();
  void complete_tut();
  void move_tut() {}
  void Zoom_tut() {}
  void zoom_move_tut() {}

  // The stored step.
  int step() const;

  static constexpr int kNotStarted = 0;
  static constexpr int kAssault = 1;
  static constexpr int kSniperHint = 2;
  static constexpr int kSniperShoot = 3;
  static constexpr int kRocketHint = 4;
  static constexpr int kRocketShoot = 5;
  static constexpr int kFinished = 6;

 private:
  void go_to(int tut, const ObjectRef& hide, const ObjectRef& show);
};

}  // namespace brack
