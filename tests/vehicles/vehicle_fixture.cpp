/*
 * Steps the test world at 60 frames a second and stamps newly logged messages with the frame's
 * time, so times_heard can match lines to times by index.
 */
#include "vehicles/vehicle_fixture.h"

namespace brack::test {

BRACK_REGISTER(vehicle_probe)

void VehiclesTest::SetUp() {
  GameWorldTest::SetUp();
  heard_at_.clear();
}

void VehiclesTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world->frame(1.0f / 60.0f);
    // Only new slots take this time: with 2 lines stamped and 5 now logged, entries 2 to 4 get it
    // and earlier ones keep theirs.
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

std::vector<double> VehiclesTest::times_heard(const std::string& prefix) const {
  std::vector<double> out;
  const auto& lines = MessageRecorder::heard();
  // Lines logged since the last frames() step have no time yet, so both sizes bound the loop.
  for (std::size_t i = 0; i < lines.size() && i < heard_at_.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) out.push_back(heard_at_[i]);
  return out;
}

}  // namespace brack::test
