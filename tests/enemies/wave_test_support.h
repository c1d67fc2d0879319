// Small level worlds for the spawner and wave tests: an in-memory preference
// store, the fixture content folder, a probe that records the messages the
// waves send, and stand-ins for behaviours of other subsystems that the
// spawner only knows by their type names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/game_world_test.h"
#include "support/message_recorder.h"

namespace brack::test {

// Records every message it takes as "<object>:<message>[ <arg>]".
class waves_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(waves_probe)
 public:
  static void reflect(TypeBuilder<waves_probe>& t);
};

class WavesTest : public GameWorldTest {
 protected:
  void frames(int n);
  GameObject& probe(const std::string& name, const std::string& tag = "");
  // An object tagged `tag` whose point list holds `count` markers at x = 10, 20, ...
  GameObject& point_list(const std::string& name, const std::string& tag, int count);
  // The environment root (tag "env") with start data for `start_points` soldiers.
  GameObject& environment(int start_points = 3);
  const std::vector<std::string>& heard() const { return waves_probe::heard(); }
  // Lines of `heard()` that start with `prefix`.
  std::vector<std::string> heard_starting(const std::string& prefix) const;
};

}  // namespace brack::test
