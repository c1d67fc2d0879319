// Small level worlds for the level-context tests: an in-memory preference
// store, the fixture content folder, a probe that records the named messages
// the level context sends, and stand-ins for the movers the level context
// switches by their type names (their types are not written yet).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/game_world_test.h"
#include "support/message_recorder.h"

namespace brack::test {

// Records every message it takes as "<object>:<message>[ <arg>]".
class core_probe : public MessageRecorder {
  BRACK_BEHAVIOUR(core_probe)
 public:
  static void reflect(TypeBuilder<core_probe>& t);
};

// A behaviour type that exists only under a name; unregistered, so the real
// behaviour of that name can be linked into the same test binary later.
struct StubType {
  static TypeInfo make(const char* name, Behaviour* (*create)());
};

// A mover known only by its type name (the carrier's path flight and hover,
// the assault-mode advance).
template <int K>
class StubMover : public Behaviour {
 public:
  static const char* name();
  static const TypeInfo& static_type() {
    static const TypeInfo info = StubType::make(name(), []() -> Behaviour* { return new StubMover<K>; });
    return info;
  }
  const TypeInfo& type() const override { return static_type(); }
};
using StubPathFlight = StubMover<0>;   // bird_movement_1
using StubHover = StubMover<1>;        // heli_static_movement
using StubAssaultMove = StubMover<2>;  // Player_move_assult

class CoreTest : public GameWorldTest {
 protected:
  // An object with a probe, optionally tagged.
  GameObject& probe(const std::string& name, const std::string& tag = "");
  // Lines the probes heard, in order.
  const std::vector<std::string>& heard() const { return core_probe::heard(); }
  std::size_t heard_count(const std::string& line) const;
};

}  // namespace brack::test
