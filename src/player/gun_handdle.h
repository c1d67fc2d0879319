// The gun holder on the player (tag "Player"): keeps the player's guns,
// enables exactly one, and forwards the fire, zoom, reload and scope-step
// commands to it.
//
// Scene fields: `FPScamera` (the view camera; every gun gets it as its
// NormalCamera); `Guns` (the gun objects by weapon number; left empty, every
// Gun under the player is collected in tree order). Index 7 is the grenade
// thrower of the air strike.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Camera;
class Gun;
class camera_controller;

class GunHanddle : public Behaviour {
  BRACK_BEHAVIOUR(GunHanddle)
 public:
  static void reflect(TypeBuilder<GunHanddle>& t);

  Ref<Camera> FPScamera;
  std::vector<Ref<Gun>> Guns;
  int GunIndex = 0;
  Ref<Gun> CurrentGun;
  int temp = 0;  // the weapon chosen for the level; the thrower returns to it

  // The holder never cycles past this many guns: the slots above it are the
  // air-strike thrower and spares.
  static constexpr int kCycledGuns = 6;

  void start() override;
  // The settings changed: the unzoomed field of view follows at once.
  void options_changed();

  void SwitchGun(int index);
  void SwitchGunNext();  // SwitchGun(): the next gun, wrapping
  void Shoot();
  void Zoom();
  void Reload();
  void ZoomAdjust(int delta);
  void HoldBreath(int noiseMult);
  void hide_gun();
  void back_to_gun() { SwitchGun(temp); }

 private:
  void hand_camera_to(Gun& gun);
  camera_controller* controller() const;
};

}  // namespace brack
