// Small player-rig worlds for the aiming tests: an in-memory preference
// store, a touch feed, a main camera and a probe that journals the named
// messages the rig sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/test_world.h"
#include "platform/ui/ui_test_support.h"
#include "support/message_recorder.h"

namespace brack::test {

// The slider's value reads as "<object>:fov <value>".
class aim_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(aim_probe)
 public:
  static void reflect(TypeBuilder<aim_probe>& t);
  void fov_radial_slider_value(float v) { note("fov " + describe(v)); }
};

class AimTest : public WorldTest {
 protected:
  void SetUp() override;

  World& make_world();
  void touch(int finger, TouchPhase phase, Vec2 p) { feed->pending.push_back({finger, phase, p}); }
  void frame() { world->frame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  GameObject& probe(const std::string& name, const std::string& tag = "");
  bool heard(const std::string& line) const;

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<World> world;
  TouchFeed* feed = nullptr;
  Camera* camera = nullptr;
};

}  // namespace brack::test
