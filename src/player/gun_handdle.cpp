/*
 * Owns the choice of gun and passes the player's commands on to it. start() fills the gun list if
 * needed, gives each gun the view camera and equips the stored weapon through SwitchGun(), which
 * sets GunIndex and CurrentGun together. The commands then reach CurrentGun by name through
 * call_gun(), and do nothing while no gun is chosen.
 */
#include "player/gun_handdle.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/foreign_behaviours.h"
#include "core/game_data.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/camera_controller.h"
#include "player/gun_zoom.h"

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
      .message<&GunHanddle::back_to_gun>("back_to_gun");
}
BRACK_REGISTER(GunHanddle)

Behaviour* GunHanddle::gun_behaviour(const GameObject& object) {
  return foreign::find_behaviour(object, "Gun");
}

namespace {
// A gun is added before the guns below it, so list positions, which serve as weapon numbers,
// follow the tree order. A destroyed child is skipped with everything under it.
void collect_under(const GameObject& o, std::vector<ObjectRef>& out) {
  for (GameObject* child : o.children()) {
    if (child->destroyed()) continue;
    if (GunHanddle::gun_behaviour(*child)) out.push_back(child->ref());
    collect_under(*child, out);
  }
}
}  // namespace

void GunHanddle::start() {
  if (Guns.empty()) collect_guns();
  for (const ObjectRef& gun : Guns)
    if (gun)
      if (Behaviour* b = gun_behaviour(*gun)) hand_camera_to(*b);
  // The cameras are handed out before this switch, so the gun already has its view camera when it
  // is activated. temp keeps the number for back_to_gun().
  temp = game_data::Instance(world())->ist_weapon_no();
  SwitchGun(temp);
}

void GunHanddle::collect_guns() { collect_under(game_object(), Guns); }

void GunHanddle::hand_camera_to(Behaviour& gun) {
  if (!FPScamera) return;
  Camera& cam = *FPScamera;
  // The camera is written through the registered field, so this works for whichever type the Gun
  // behaviour has. The field reader expects a path, but resolve_path ignores the text and returns
  // the camera's object directly.
  if (const FieldInfo* f = gun.type().find_field("NormalCamera")) {
    FieldReadContext ctx;
    ctx.file = "GunHanddle";
    ctx.resolve_path = [&cam](std::string_view) { return &cam.game_object(); };
    if (!f->read(gun, f->member.get(), nlohmann::json(cam.game_object().path()), ctx))
      log().warning("GunHanddle: cannot give the view camera to " + gun.game_object().path() + ": " +
                    ctx.error);
  }
  // The camera's present field of view is stored as the gun's fovTemp: directly on a gun_zoom, by
  // field name on other types, and not at all when a type has no such field.
  if (auto* zoom = dynamic_cast<gun_zoom*>(&gun)) {
    zoom->fovTemp = cam.field_of_view;
  } else if (const FieldInfo* f = gun.type().find_field("fovTemp")) {
    FieldReadContext ctx;
    f->read(gun, f->member.get(), nlohmann::json(cam.field_of_view), ctx);
  }
}

// An empty slot fails quietly, while a gun without the behaviour or without the named call is
// logged. Either way the result is false and nothing is thrown at the caller.
bool GunHanddle::call_gun(const ObjectRef& gun, std::string_view call, const Value& arg) {
  if (!gun) return false;
  Behaviour* b = gun_behaviour(*gun);
  if (!b) {
    log().warning("GunHanddle: " + gun->path() + " carries no Gun");
    return false;
  }
  if (!b->type().dispatch(*b, Name(call), arg)) {
    log().warning("GunHanddle: the Gun on " + gun->path() + " has no " + std::string(call));
    return false;
  }
  return true;
}

void GunHanddle::SwitchGun(int index) {
  // While the kill-cam or a put-away view has the camera, the hand stays as it is.
  if (FPScamera && !FPScamera->enabled()) return;
  // Every gun is put away before the index is checked, which keeps two guns from being active
  // together. An index outside the list leaves them all put away, with GunIndex and CurrentGun
  // unchanged.
  for (const ObjectRef& gun : Guns) call_gun(gun, "SetActive", false);
  if (index < 0 || index >= static_cast<int>(Guns.size())) {
    log().warning("GunHanddle: weapon " + std::to_string(index) + " is not in the gun list");
    return;
  }
  GunIndex = index;
  CurrentGun = Guns[static_cast<std::size_t>(index)];
  call_gun(CurrentGun, "SetActive", true);
}

void GunHanddle::SwitchGunNext() {
  int next = GunIndex + 1;
  // With eight guns, 5 moves to 6, which reaches kCycledGuns and wraps to 0; with four guns, 3
  // wraps to 0. From the thrower at 7 the next gun is also 0.
  if (next >= static_cast<int>(Guns.size()) || next >= kCycledGuns) next = 0;
  SwitchGun(next);
}

void GunHanddle::Shoot() { call_gun(CurrentGun, "Shoot"); }
void GunHanddle::Zoom() { call_gun(CurrentGun, "Zoom"); }
void GunHanddle::Reload() { call_gun(CurrentGun, "Reload"); }
void GunHanddle::ZoomAdjust(int delta) { call_gun(CurrentGun, "ZoomDelta", delta); }

camera_controller* GunHanddle::controller() const {
  // A controller on the view camera's own object comes first; the search below the player is the
  // fallback.
  if (FPScamera)
    if (auto* c = FPScamera->game_object().get_component<camera_controller>()) return c;
  return game_object().get_component_in_children<camera_controller>(true);
}

void GunHanddle::HoldBreath(int noiseMult) {
  if (!CurrentGun) return;
  if (camera_controller* c = controller()) c->HoldBreath(noiseMult);
}

void GunHanddle::hide_gun() {
  gun_zoom_shared::Zooming = false;
  // This hides the gun's object instead of calling its SetActive, and CurrentGun and GunIndex keep
  // their values. The shared zoom flag is cleared first so that no scope state outlives the hidden
  // gun.
  if (CurrentGun) CurrentGun->set_active(false);
}

}  // namespace brack
