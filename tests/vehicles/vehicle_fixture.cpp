/*
 * Records the messages that vehicle code sends to probe objects and gives the tests a world to run
 * them in. Each probe writes to one shared log, as its object's name, a colon and the message,
 * with the world time; the tests then search that log by prefix. Set-up empties the log and opens
 * preferences and content, which must be done before a world is made from them.
 */
#include "vehicles/vehicle_fixture.h"

namespace brack::test {

void vehicle_probe::reflect(TypeBuilder<vehicle_probe>& t) {
  using P = vehicle_probe;
  t.message<&P::game_lost_called>("game_lost_called")
      .message<&P::start_action>("start_action")
      .message<&P::show_enemy>("show_enemy")
      .message<&P::building_blast_sound>("building_blast_sound")
      .message<&P::play_blast_shot>("play_blast_shot")
      .message<&P::play_request_air_support>("play_request_air_support")
      .message<&P::complete_tut>("complete_tut")
      .message<&P::start_firing>("start_firing")
      .message<&P::explode_barrel_rocket>("explode_barrel_rocket")
      .message<&P::die_with_air_strike>("die_with_air_strike")
      .message<&P::damage_is>("damage_is");
}
BRACK_REGISTER(vehicle_probe)

std::vector<vehicle_probe::Heard>& vehicle_probe::heard() {
  // Shared by all probes and kept for the life of the process, so it outlasts a world and has to
  // be emptied for each test.
  static std::vector<Heard> lines;
  return lines;
}

void vehicle_probe::note(const std::string& what) {
  heard().push_back({game_object().name() + ":" + what, world().time().time});
}

void VehiclesTest::SetUp() {
  WorldTest::SetUp();
  vehicle_probe::heard().clear();
  prefs = PrefStore::open_in_memory();
  content = std::make_unique<ContentLibrary>(std::string(BRACK_TEST_FIXTURES) + "/content");
}

World& VehiclesTest::make_world() {
  // The world gets plain pointers to the content and preferences, so these must exist already and
  // outlive it. A second call replaces the earlier world and all its objects.
  world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
  return *world;
}

void VehiclesTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
}

GameObject& VehiclesTest::object(const std::string& name, const Vec3& at, GameObject* parent) {
  GameObject& o = world->create_object(name, parent);
  // Set after parenting and in world space, so a child stands at the given point wherever its
  // parent is.
  o.transform().set_position(at);
  return o;
}

GameObject& VehiclesTest::probe(const std::string& name, const std::string& tag, const Vec3& at) {
  GameObject& o = object(name, at);
  if (!tag.empty()) o.set_tag(tag);
  o.add_component<vehicle_probe>();
  return o;
}

TemplateRef VehiclesTest::load(const std::string& path) {
  std::string error;
  TemplateRef ref;
  ref.path = path;
  ref.tmpl = content->load_template(path, error);
  // A failed load marks the test as failed but does not stop it; the caller gets a reference
  // without a template.
  EXPECT_TRUE(ref.tmpl) << error;
  return ref;
}

// Matches at the very start of a line only, so "Gun:" finds what the object Gun heard and not a
// name that merely contains it.
std::vector<std::string> VehiclesTest::heard_starting(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& h : vehicle_probe::heard())
    if (h.line.rfind(prefix, 0) == 0) out.push_back(h.line);
  return out;
}

std::vector<double> VehiclesTest::times_heard(const std::string& prefix) const {
  std::vector<double> out;
  for (const auto& h : vehicle_probe::heard())
    if (h.line.rfind(prefix, 0) == 0) out.push_back(h.at);
  return out;
}

}  // namespace brack::test
