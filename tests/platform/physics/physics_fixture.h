// A world with physics and helpers to put shapes in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/test_world.h"

namespace brack::test {

// Journals every contact callback as "<object> <event> <other>".
class ContactLog : public Behaviour {
  BRACK_BEHAVIOUR(ContactLog)
 public:
  void on_trigger_enter(const Contact& c) override { note("trigger_enter", c); }
  void on_trigger_exit(const Contact& c) override { note("trigger_exit", c); }
  void on_collision_enter(const Contact& c) override { note("collision_enter", c); }
  void on_collision_exit(const Contact& c) override { note("collision_exit", c); }
  // A destroyed other object tests false, so its name is written as "?" instead of being read.
  // Each call appends to events but overwrites last, so last holds just the newest contact.
  void note(const char* what, const Contact& c) {
    events.push_back(game_object().name() + " " + what + " " +
                     (c.other ? c.other->name() : std::string("?")));
    last = c;
  }
  std::vector<std::string> events;
  Contact last;
};

class PhysicsTest : public WorldTest {
 protected:
  // The service goes in before a test makes its first object; physics is a plain pointer for
  // calling it directly.
  PhysicsTest() { physics = world.add_service(std::make_unique<Physics>()); }

  // pos is the centre: a default box at z 5 spans 4.5 to 5.5.
  GameObject& box(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1.0f),
                  bool trigger = false, int layer = 0) {
    GameObject& o = world.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(pos);
    auto* c = o.add_component<BoxCollider>();
    c->size = size;
    c->is_trigger = trigger;
    return o;
  }
  // One unit thick and centred at y -0.5, so its top face lies at y 0.
  GameObject& ground() { return box("ground", Vec3(0, -0.5f, 0), Vec3(50, 1, 50)); }
  Rigidbody& body(GameObject& o, float mass = 1.0f) {
    auto* rb = o.add_component<Rigidbody>();
    rb->mass = mass;
    return *rb;
  }
  // Repeated calls for one object give the same log, with its earlier events kept.
  ContactLog& log_of(GameObject& o) {
    auto* l = o.get_component<ContactLog>();
    return l ? *l : *o.add_component<ContactLog>();
  }
  // Rounds to whole 0.02 s frames, so 0.1 s gives 5 even if the float quotient falls just below 5.
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / 0.02f));
    for (int i = 0; i < frames; ++i) world.frame(0.02f);
  }

  World world;
  Physics* physics = nullptr;
};

}  // namespace brack::test
