#include "vehicles/vehicle_fixture.h"

namespace brack::test {

BRACK_REGISTER(vehicle_probe)

void VehiclesTest::SetUp() {
  WorldTest::SetUp();
  heard_at_.clear();
  prefs = PrefStore::open_in_memory();
  content = std::make_unique<ContentLibrary>(std::string(BRACK_TEST_FIXTURES) + "/content");
}

World& VehiclesTest::make_world() {
  world = std::make_unique<World>(WorldOptions{true, content.get(), prefs.get()});
  return *world;
}

void VehiclesTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world->frame(1.0f / 60.0f);
    heard_at_.resize(MessageRecorder::heard().size(), world->time().time);
  }
}

GameObject& VehiclesTest::object(const std::string& name, const Vec3& at, GameObject* parent) {
  GameObject& o = world->create_object(name, parent);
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
  EXPECT_TRUE(ref.tmpl) << error;
  return ref;
}

std::vector<double> VehiclesTest::times_heard(const std::string& prefix) const {
  std::vector<double> out;
  const auto& lines = MessageRecorder::heard();
  for (std::size_t i = 0; i < lines.size() && i < heard_at_.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) out.push_back(heard_at_[i]);
  return out;
}

}  // namespace brack::test
