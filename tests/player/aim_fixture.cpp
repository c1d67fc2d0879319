/*
 * Builds the world an aiming test runs in and the probe whose journal it reads. SetUp opens one
 * preference store, and make_world hands it to each world it builds, so stored values outlast a
 * rebuild. Pointers into the former world, feed and camera included, do not.
 */
#include "player/aim_fixture.h"

#include <algorithm>

#include "core/interface_mode.h"

namespace brack::test {

void aim_probe::reflect(TypeBuilder<aim_probe>& t) {
  listen<"fade_in">(t);
  listen<"zoom_pressed">(t);
  listen<"now_move">(t);
  listen<"do_not_move", int>(t);
  t.message<&aim_probe::fov_radial_slider_value>("fov_radial_slider_value");
  listen<"consume_rocket">(t);
}
BRACK_REGISTER(aim_probe)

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
  // Mode is shared by all worlds, so each rebuild puts it back to play.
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
  return MessageRecorder::has_heard(line);
}

}  // namespace brack::test
