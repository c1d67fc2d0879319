// What moves the first level's tutorial on: the level's start begins it, a
// kill with the assault rifle and a kill with the sniper rifle end their
// steps, and the hint panels' buttons hand the player the sniper rifle and
// then the rocket launcher, which brings in the tutorial helicopter. Its
// destruction completes the tutorial (the helicopter tells the tutorial);
// a level without one completes it at the first kill with the launcher.
//
// A level after a restart mid-tutorial shows the step reached again, but the
// tutorial no longer protects the player.
//
// Scene fields: `tut` (the tutorial; the one tagged "tutorial" when empty),
// the holder's gun indices, `tut_helicopter` and `helicopter_pos`.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class tutorial;
class game_starter;

class tutorial_steps : public Behaviour {
  BRACK_BEHAVIOUR(tutorial_steps)
 public:
  static void reflect(TypeBuilder<tutorial_steps>& t);

  Ref<tutorial> tut;
  int assault_gun = 2;
  int sniper_gun = 1;
  int rocket_gun = 4;
  TemplateRef tut_helicopter;
  ObjectRef helicopter_pos;
  ObjectRef helicopter;
  bool begun = false;
  int kills_seen = 0;

  void start() override;
  void update() override;

  // The hint panels' buttons.
  void take_sniper();
  void take_rockets();

  static constexpr int kTutorialLevel = 1;

 private:
  bool level_started() const;
  void begin();
  void watch_kills();
  bool killed_since_step();
  void take_gun(int index);

  Ref<game_starter> starter_;
};

}  // namespace brack
