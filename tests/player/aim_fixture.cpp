#include "player/aim_fixture.h"

#include <algorithm>

#include "core/interface_mode.h"

namespace brack::test {

void aim_probe::reflect(TypeBuilder<aim_probe>& t) {
  t.message<&aim_probe::fade_in>("fade_in")
      .message<&aim_probe::zoom_pressed>("zoom_pressed")
      .message<&aim_probe::now_move>("now_move")
      .message<&aim_probe::do_not_move>("do_not_move")
      .message<&aim_probe::fov_radial_slider_value>("fov_radial_slider_value")
      .message<&aim_probe::consume_rocket>("consume_rocket");
}
BRACK_REGISTER(aim_probe)

const TypeInfo& aim_stand_in_gun::static_type() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = "Gun";
    i.create = []() -> Behaviour* { return new aim_stand_in_gun; };
    i.has_fixed_update = i.has_update = i.has_late_update = false;
    TypeBuilder<aim_stand_in_gun> b(i);
    b.field("NormalCamera", &aim_stand_in_gun::NormalCamera)
        .field("Active", &aim_stand_in_gun::Active)
        .message<&aim_stand_in_gun::SetActive>("SetActive")
        .message<&aim_stand_in_gun::Shoot>("Shoot")
        .message<&aim_stand_in_gun::Zoom>("Zoom")
        .message<&aim_stand_in_gun::Reload>("Reload")
        .message<&aim_stand_in_gun::ZoomDelta>("ZoomDelta");
    gun_zoom::reflect_zoom(b);
    return i;
  }();
  return info;
}

void AimTest::SetUp() {
  WorldTest::SetUp();
  prefs = PrefStore::open_in_memory();
  make_world();
}

World& AimTest::make_world() {
  world = std::make_unique<World>(WorldOptions{true, nullptr, prefs.get()});
  world->set_screen_size({1280.0f, 800.0f});
  feed = world->add_service(std::make_unique<TouchFeed>());
  GameObject& cam = world->create_object("Main Camera");
  cam.set_tag("MainCamera");
  camera = cam.add_component<Camera>();
  interface_mode::Mode = interface_mode::playing;
  return *world;
}

GameObject& AimTest::probe(const std::string& name, const std::string& tag) {
  GameObject& o = world->create_object(name);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<aim_probe>();
  return o;
}

bool AimTest::heard(const std::string& line) const {
  return std::find(journal().begin(), journal().end(), line) != journal().end();
}

}  // namespace brack::test
