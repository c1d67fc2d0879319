/*
 * Backs the recording behaviour used by the engine tests. Callbacks and messages go through note()
 * into one journal, which tests compare with the events they expect, in order.
 */
#include <gtest/gtest.h>

#include "platform/test_world.h"

namespace brack::test {

std::vector<std::string>& journal() {
  // Built on first use and shared until a fixture clears it.
  static std::vector<std::string> j;
  return j;
}

void Recorder::reflect(TypeBuilder<Recorder>& t) {
  t.field("quiet_frames", &Recorder::quiet_frames)
      .field("counter", &Recorder::counter)
      .field("speed", &Recorder::speed)
      .field("label", &Recorder::label)
      .field("offset", &Recorder::offset)
      .field("target", &Recorder::target)
      .field("list", &Recorder::list)
      .message<&Recorder::ping>("ping")
      .message<&Recorder::take_int>("take_int")
      .message<&Recorder::take_float>("take_float")
      .message<&Recorder::take_string>("take_string")
      .message<&Recorder::tick>("tick")
      .message<&Recorder::bump_counter>("bump_counter");
}
BRACK_REGISTER(Recorder)

void Recorder::note(const std::string& what) {
  const bool frame_cb = what == "fixed_update" || what == "update" || what == "late_update";
  // Frame events would swamp the journal, so they are dropped by default; other events on an
  // object "a" are kept, as in "a.start".
  if (frame_cb && quiet_frames) return;
  journal().push_back(game_object().name() + "." + what);
}

TypeInfo unregistered_type(const char* name, Behaviour* (*create)()) {
  TypeInfo info;
  info.name = name;
  info.create = create;
  // With these flags off the world has no frame callbacks to run for the type.
  info.has_fixed_update = info.has_update = info.has_late_update = false;
  return info;
}

}  // namespace brack::test
