// Switching a behaviour on or off by its type name, for types the caller
// cannot include: only live behaviours of exactly that name are reached.
#include <gtest/gtest.h>

#include "platform/core/behaviour_by_name.h"
#include "platform/test_world.h"

namespace brack::test {
namespace {

// A behaviour with a type name but no BRACK_REGISTER line, so the lookups below have to work from
// the objects' own behaviours.
class NamedOnly : public Behaviour {
 public:
  static const TypeInfo& static_type() {
    // The function-local static is built once, so all callers get the same TypeInfo. The lambda is
    // the factory that add_component uses to create the behaviour.
    static const TypeInfo info = unregistered_type("named_only", []() -> Behaviour* { return new NamedOnly; });
    return info;
  }
  const TypeInfo& type() const override { return static_type(); }
};

TEST_F(WorldTest, BehaviourByNameFindsEnablesAndDisables) {
  World w;
  GameObject& o = w.create_object("O");
  auto* b = static_cast<NamedOnly*>(o.add_component(NamedOnly::static_type()));
  EXPECT_EQ(find_behaviour_by_type_name(o, "named_only"), b);
  EXPECT_EQ(find_behaviour_by_type_name(o, "named"), nullptr) << "the whole name, not a prefix";

  EXPECT_TRUE(set_behaviour_enabled(o, "named_only", false));
  EXPECT_FALSE(b->enabled());
  // Switching back on works only because the search also finds disabled behaviours.
  EXPECT_TRUE(set_behaviour_enabled(o, "named_only", true));
  EXPECT_TRUE(b->enabled());

  GameObject& other = w.create_object("Other");
  EXPECT_FALSE(set_behaviour_enabled(other, "named_only", true)) << "an object without one says so";
}

TEST_F(WorldTest, BehaviourByNameSkipsADestroyedBehaviour) {
  World w;
  GameObject& o = w.create_object("O");
  Behaviour* b = o.add_component(NamedOnly::static_type());
  // No frame runs after this, so the behaviour must stop being found as soon as it is destroyed,
  // without waiting for a later cleanup.
  w.destroy(*b);
  EXPECT_EQ(find_behaviour_by_type_name(o, "named_only"), nullptr);
  EXPECT_FALSE(set_behaviour_enabled(o, "named_only", true));
}

}  // namespace
}  // namespace brack::test
