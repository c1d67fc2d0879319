// The level context on the in-game interface object: the class-wide counters
// every in-game behaviour shares, the victory check, and the once-only
// decision that the level is won or lost and its report to the interface.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class GameManager : public Behaviour {
  BRACK_BEHAVIOUR(GameManager)
 public:
  static void reflect(TypeBuilder<GameManager>& t);

  // Class-wide: one copy for the whole program, kept across scene loads.
  static int level_no;           // current level, 1-based
  static int humvee_destroyed;   // in this level run
  static int heli_destroyed;
  static int soldier_killed;
  static bool waves_completed;   // the wave manager has released its last wave
  static int weapon_upgrade_no;  // weapon shown by the upgrade screen

  int counter = 0;               // frames towards the next victory check
  bool is_game_end = false;      // victory detected; stops the check
  int max_humvee = 0;            // humvees this level needs destroyed
  int max_heli = 0;
  bool game_end_called = false;  // the end has been decided
  bool is_game_status = false;   // outcome: true won, false lost

  void awake() override;
  void start() override;
  void update() override;

  void player_dead();
  void game_lost_called();
  void call_game_end();
  void send_msg_for_game_end();
  bool is_game_ended() const { return game_end_called; }

  // The check runs on every sixth frame.
  static constexpr int kFramesPerCheck = 6;
  static constexpr float kReportDelay = 0.4f;

 private:
  void read_level_targets(bool at_creation);
};

}  // namespace brack
