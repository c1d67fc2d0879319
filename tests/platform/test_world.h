// A small world for engine tests, with a behaviour that records what happens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "support/message_recorder.h"

namespace brack::test {

// Every call lands in one shared journal as "<object>.<event>".
std::vector<std::string>& journal();

class Recorder : public Behaviour {
  BRACK_BEHAVIOUR(Recorder)
 public:
  static void reflect(TypeBuilder<Recorder>& t);
  void awake() override { note("awake"); }
  void on_enable() override { note("on_enable"); }
  void start() override { note("start"); }
  void fixed_update() override { note("fixed_update"); }
  void update() override { note("update"); }
  void late_update() override { note("late_update"); }
  void on_disable() override { note("on_disable"); }
  void on_destroy() override { note("on_destroy"); }

  void ping() { note("ping"); }
  void take_int(int v) { note("int " + std::to_string(v)); }
  void take_float(float v) { note("float " + std::to_string(v)); }
  void take_string(const std::string& s) { note("string " + s); }
  void tick() { note("tick"); }
  void bump_counter(int n) { counter += n; }

  void note(const std::string& what);
  bool quiet_frames = true;  // frame callbacks are not journalled unless cleared
  int counter = 0;
  float speed = 1.5f;
  std::string label = "x";
  Vec3 offset{0.0f};
  ObjectRef target;
  std::vector<int> list;
};

// Fresh engine state for each test: class-wide fields, random seed, journal.
// A behaviour type known by its name only and never registered: it stands in
// for a real type in tests without clashing with it, and gets no frame calls.
TypeInfo unregistered_type(const char* name, Behaviour* (*create)());

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassWide::instance().reset_all();
    Random::instance().seed(1);
    journal().clear();
    MessageRecorder::heard().clear();
  }
  GameObject& object_with_recorder(World& w, const std::string& name, bool frames = false,
                                   GameObject* parent = nullptr) {
    GameObject& o = w.create_object(name, parent);
    o.add_component<Recorder>()->quiet_frames = !frames;
    return o;
  }
};

}  // namespace brack::test
