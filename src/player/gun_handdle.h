// The gun holder on the player (tag "Player"): keeps the player's guns,
// enables exactly one, and forwards the fire, zoom, reload and scope-step
// commands to it. The guns are reached by their registered calls ("SetActive",
// "Shoot", "Zoom", "Reload", "ZoomDelta"), straight on the behaviour, because
// a put-away gun's object is hidden and hidden objects take no messages.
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
class camera_controller;

class GunHanddle : public Behaviour {
  BRACK_BEHAVIOUR(GunHanddle)
 public:
  static void reflect(TypeBuilder<GunHanddle>& t);

  Ref<Camera> FPScamera;
  std::vector<ObjectRef> Guns;
  int GunIndex = 0;
  ObjectRef CurrentGun;
  int temp = 0;  // the weapon chosen for the level; the thrower returns to it

  // The holder never cycles past this many guns: the slots above it are the
  // air-strike thrower and spares.
  static constexpr int kCycledGuns = 6;

  void start() override;

  void SwitchGun(int index);
  void SwitchGunNext();  // SwitchGun(): the next gun, wrapping
  void Shoot();
  void Zoom();
  void Reload();
  void ZoomAdjust(int delta);
  void HoldBreath(int noiseMult);
  void hide_gun();
  void back_to_gun() { SwitchGun(temp); }

  // The Gun behaviour on a gun object, active or not; null when it has none.
  static Behaviour* gun_behaviour(const GameObject& object);

 private:
  void collect_guns();
  void hand_camera_to(Behaviour& gun);
  bool call_gun(const ObjectRef& gun, std::string_view call, const Value& arg = None{});
  camera_controller* controller() const;
};

}  // namespace brack
