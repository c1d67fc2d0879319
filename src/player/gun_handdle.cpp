/*
 * Keeps the player's guns and passes commands to the one in hand. start gathers the guns, hands
 * each the shared view camera and selects one by the weapon number from the game data. SwitchGun
 * changes which gun is current, and the firing, zoom and reload commands go to that gun, doing
 * nothing while there is none.
 */
#include "player/gun_handdle.h"

#include "core/player_options.h"
#include "core/stored_keys.h"

#include <string>

#include "core/game_data.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/camera_controller.h"
#include "player/Gun.h"

namespace brack {

void GunHanddle::reflect(TypeBuilder<GunHanddle>& t) {
  t.field("FPScamera", &GunHanddle::FPScamera)
      .field("Guns", &GunHanddle::Guns)
      .field("GunIndex", &GunHanddle::GunIndex)
      .field("CurrentGun", &GunHanddle::CurrentGun)
      .field("temp", &GunHanddle::temp)
      .message<&GunHanddle::SwitchGun>("SwitchGun")
      .message<&GunHanddle::SwitchGunNext>("SwitchGunNext")
      .message<&GunHanddle::Shoot>("Shoot")
      .message<&GunHanddle::Zoom>("Zoom")
      .message<&GunHanddle::Reload>("Reload")
      .message<&GunHanddle::ZoomAdjust>("ZoomAdjust")
      .message<&GunHanddle::HoldBreath>("HoldBreath")
      .message<&GunHanddle::hide_gun>("hide_gun")
      .message<&GunHanddle::back_to_gun>("back_to_gun")
      .message<&GunHanddle::options_changed>("options_changed");
}
BRACK_REGISTER(GunHanddle)

void GunHanddle::start() {
  // The thrower and the put-away guns are hidden, so hidden ones count too.
  if (Guns.empty())
    for (Gun* g : game_object().get_components_in_children<Gun>(true)) Guns.emplace_back(g);
  // Done before SwitchGun, so the gun it activates already has its camera.
  for (const Ref<Gun>& gun : Guns)
    if (gun) hand_camera_to(*gun);
  temp = game_data::Instance(world())->ist_weapon_no();
  SwitchGun(temp);
}

void GunHanddle::hand_camera_to(Gun& gun) {
  if (!FPScamera) return;
  // The player's field of view, when one is stored, is the unzoomed view.
  if (const std::optional<int> fov = stored_option(world().prefs(), keys::field_of_view); fov && *fov > 0 && !Gun::Zooming)
    FPScamera->field_of_view = static_cast<float>(*fov);
  gun.NormalCamera = FPScamera;
  // Read after the stored option is applied, so a new field of view reaches the gun in the same
  // call.
  gun.fovTemp = FPScamera->field_of_view;
}

void GunHanddle::options_changed() {
  for (const Ref<Gun>& gun : Guns)
    if (gun) hand_camera_to(*gun);
}

void GunHanddle::SwitchGun(int index) {
  // While the kill-cam or a put-away view has the camera, the hand stays as it is.
  if (FPScamera && !FPScamera->enabled()) return;
  for (const Ref<Gun>& gun : Guns)
    if (gun) gun->SetActive(false);
  if (index < 0 || index >= static_cast<int>(Guns.size())) {
    log().warning("GunHanddle: weapon " + std::to_string(index) + " is not in the gun list");
    return;
  }
  GunIndex = index;
  // An empty slot in the list makes CurrentGun empty too, hence the check before activating it.
  CurrentGun = Guns[static_cast<std::size_t>(index)];
  if (CurrentGun) CurrentGun->SetActive(true);
}

void GunHanddle::SwitchGunNext() {
  int next = GunIndex + 1;
  // Wraps at the end of the list or at kCycledGuns, whichever comes first. In a list of three,
  // index 2 gives 3 and so returns to 0. Guns at kCycledGuns and beyond are reached only by
  // calling SwitchGun directly.
  if (next >= static_cast<int>(Guns.size()) || next >= kCycledGuns) next = 0;
  SwitchGun(next);
}

void GunHanddle::Shoot() {
  if (CurrentGun) CurrentGun->Shoot();
}
void GunHanddle::Zoom() {
  if (CurrentGun) CurrentGun->Zoom();
}
void GunHanddle::Reload() {
  if (CurrentGun) CurrentGun->Reload();
}
void GunHanddle::ZoomAdjust(int delta) {
  if (CurrentGun) CurrentGun->ZoomDelta(delta);
}

// The controller on the camera's own object wins; otherwise the holder's children are searched,
// inactive ones included. The result can be null, so callers must check it.
camera_controller* GunHanddle::controller() const {
  if (FPScamera)
    if (auto* c = FPScamera->game_object().get_component<camera_controller>()) return c;
  return game_object().get_component_in_children<camera_controller>(true);
}

void GunHanddle::HoldBreath(int noiseMult) {
  if (!CurrentGun) return;
  if (camera_controller* c = controller()) c->HoldBreath(noiseMult);
}

void GunHanddle::hide_gun() {
  // The flag belongs to the Gun class, not to one gun, so it is cleared even with no gun in hand.
  // CurrentGun itself stays set; only its object is switched off.
  Gun::Zooming = false;
  if (CurrentGun) CurrentGun->game_object().set_active(false);
}

}  // namespace brack
