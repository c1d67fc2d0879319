// Small animated rigs for the animation tests: an object with part children
// named after the parts its clips key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/test_world.h"

namespace brack::test {

inline std::shared_ptr<const AnimatorGraph> graph_from(const std::string& text) {
  std::string error;
  auto g = parse_animator_graph_text(text, "test_graph.json", error);
  EXPECT_TRUE(g) << error;
  return g;
}

inline std::shared_ptr<const ClipSet> clips_from(const std::string& clips_object) {
  std::string error;
  nlohmann::json j = nlohmann::json::parse(clips_object);
  auto set = parse_clip_set(j, "test_clips.json", "/clips", error);
  EXPECT_TRUE(set) << error;
  return set;
}

// The angle in degrees of an object's local rotation about X (for clips that
// swing a part about X only).
inline float pitch_of(const GameObject& o) {
  const Quat q = o.transform().local_rotation();
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

class AnimTest : public WorldTest {
 protected:
  // Steps `seconds` of time in frames of `dt`.
  void run(World& w, float seconds, float dt = 0.01f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) w.frame(dt);
  }
};

}  // namespace brack::test
