// Bindings from a widget to game code, set in the scene: a list of calls, each
// a method name sent as a named message to a target object, with an optional
// argument. In content:
//
//   "on_click": {"target": "Canvas/Menu", "method": "mission_btn_pressed", "arg": 2}
//   "on_click": [{"target": "Main Camera", "method": "Click"},
//                {"target": "Canvas/Menu", "method": "set_prev_panel",
//                 "arg": {"object": "Canvas/Hud"}}]
//
// "target" left out means the widget's own object. "arg" is a bool, an int, a
// float, a string, [x, y, z] or {"object": path}; left out, a widget that has a
// value of its own (a slider) passes that value instead.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/value.h"

namespace brack {

class GameObject;

struct UiCall {
  ObjectRef target;  // null: the widget's own object
  std::string method;
  Value arg;         // None: no argument (or the widget's own value)
  bool target_set = false;  // the content named a target (which may since have gone)
};

struct UiEvent {
  std::vector<UiCall> calls;

  bool empty() const { return calls.empty(); }
  // Sends every call. `self` stands in for a missing target; `dynamic` is the
  // argument for calls that set none (None for widgets without a value).
  // A target that no longer exists is skipped with a log line.
  void invoke(GameObject& self, const Value& dynamic = None{}) const;
};

template <>
struct FieldCodec<UiEvent> {
  static const char* kind() { return "event"; }
  static bool read(const nlohmann::json& j, UiEvent& out, FieldReadContext& ctx);
  static nlohmann::json write(const UiEvent& v, FieldWriteContext& ctx);
};

}  // namespace brack
