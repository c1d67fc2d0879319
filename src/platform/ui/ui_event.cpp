/*
 * Converts widget bindings between JSON and lists of calls, and sends those calls as named
 * messages through the world. Reading goes down from the codec to one call and then to its
 * argument; a false result passes straight up and ends the read. Whether a call named a target is
 * recorded at load, and both sending and writing rely on that flag rather than on the reference
 * itself.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/game_object.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void UiEvent::invoke(GameObject& self, const Value& dynamic) const {
  // A receiver may rebind this very event; walk a copy.
  const std::vector<UiCall> snapshot = calls;
  for (const UiCall& call : snapshot) {
    // The flag is tested, not the pointer: a named target that has gone gives null and is skipped
    // below, where falling back to `self` would send the message to the wrong object.
    GameObject* target = call.target_set ? call.target.get() : &self;
    if (!target) {
      log().warning("ui: \"" + self.path() + "\" calls " + call.method +
                    " on an object that no longer exists");
      continue;
    }
    // Only None counts as unset, so an argument of false, 0 or "" is still sent in place of the
    // widget's own value.
    const bool has_arg = !std::holds_alternative<None>(call.arg);
    self.world().send(*target, call.method, has_arg ? call.arg : dynamic);
  }
}

namespace {

// The JSON type picks the alternative, so 2 arrives as an int and 2.0 as a float, and the receiver
// sees that difference. Every branch assigns `out` last, which leaves it untouched on failure.
bool read_arg(const nlohmann::json& j, Value& out, FieldReadContext& ctx) {
  if (j.is_null()) {
    out = None{};
  } else if (j.is_boolean()) {
    out = j.get<bool>();
  } else if (j.is_number_integer()) {
    int v = 0;
    std::string problem;
    if (!json_to_int(j, v, problem)) return ctx.fail("argument out of int range");
    out = v;
  } else if (j.is_number_float()) {
    float v = 0.0f;
    std::string problem;
    if (!json_to_float(j, v, problem)) return ctx.fail(problem);
    out = v;
  } else if (j.is_string()) {
    out = j.get<std::string>();
  } else if (j.is_array()) {
    Vec3 v{0.0f};
    if (!FieldCodec<Vec3>::read(j, v, ctx)) return false;
    out = v;
  } else if (j.is_object() && j.size() == 1 && j.contains("object")) {
    // The object must hold this single key; {"object": "A", "x": 1} falls through to the error
    // below.
    ObjectRef ref;
    FieldReadContext::Scope scope(ctx, "object");
    if (!FieldCodec<ObjectRef>::read(j["object"], ref, ctx)) return false;
    out = ref;
  } else {
    return ctx.fail(std::string("expected a bool, number, string, [x, y, z] or {\"object\": path}, found ") +
                    json_kind(j));
  }
  return true;
}

// Keys may come in any order and an unknown one fails the read, so a misspelt "arg" is not
// silently dropped. `out` may be half filled on failure; both callers pass a local call and
// discard it.
bool read_call(const nlohmann::json& j, UiCall& out, FieldReadContext& ctx) {
  if (!j.is_object()) return ctx.fail(std::string("expected a call object, found ") + json_kind(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    FieldReadContext::Scope scope(ctx, key);
    if (key == "target") {
      if (!FieldCodec<ObjectRef>::read(it.value(), out.target, ctx)) return false;
      // A reference that converts to false leaves the flag unset, and the call then goes to the
      // widget's own object.
      out.target_set = static_cast<bool>(out.target);
    } else if (key == "method") {
      if (!it.value().is_string() || it.value().get_ref<const std::string&>().empty())
        return ctx.fail("expected a method name");
      out.method = it.value().get<std::string>();
    } else if (key == "arg") {
      if (!read_arg(it.value(), out.arg, ctx)) return false;
    } else {
      return ctx.fail("unknown field \"" + key + "\" (a call has target, method, arg)");
    }
  }
  // An empty name was already refused in the loop, so an empty one here means the key was absent.
  if (out.method.empty()) return ctx.fail("call without a \"method\"");
  return true;
}

// The inverse of read_arg. A type added to Value needs an overload here as well as a branch there.
nlohmann::json write_arg(const Value& v, FieldWriteContext& ctx) {
  struct Visitor {
    FieldWriteContext& ctx;
    nlohmann::json operator()(None) const { return nullptr; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(int i) const { return i; }
    nlohmann::json operator()(float f) const { return FieldCodec<float>::write(f, ctx); }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(const Vec3& p) const { return FieldCodec<Vec3>::write(p, ctx); }
    nlohmann::json operator()(const ObjectRef& o) const {
      return nlohmann::json{{"object", FieldCodec<ObjectRef>::write(o, ctx)}};
    }
  };
  return std::visit(Visitor{ctx}, v);
}

}  // namespace

// Calls gather in a local event that replaces `out` only once all have been read, so one bad entry
// does not leave half a list. Null gives an event with no calls, and a lone object gives the same
// result as a list of one.
bool FieldCodec<UiEvent>::read(const nlohmann::json& j, UiEvent& out, FieldReadContext& ctx) {
  UiEvent event;
  if (j.is_null()) {
    out = event;
    return true;
  }
  if (j.is_object()) {
    UiCall call;
    if (!read_call(j, call, ctx)) return false;
    event.calls.push_back(std::move(call));
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldReadContext::Scope scope(ctx, std::to_string(i));
      UiCall call;
      if (!read_call(j[i], call, ctx)) return false;
      event.calls.push_back(std::move(call));
    }
  } else {
    return ctx.fail(std::string("expected a call or a list of calls, found ") + json_kind(j));
  }
  out = std::move(event);
  return true;
}

// The result is an array even for a single call. An unset target and a None argument are left out,
// because their absence is what makes the reader choose the widget's own object and value again.
nlohmann::json FieldCodec<UiEvent>::write(const UiEvent& v, FieldWriteContext& ctx) {
  nlohmann::json a = nlohmann::json::array();
  for (const UiCall& c : v.calls) {
    nlohmann::json o = nlohmann::json::object();
    if (c.target_set) o["target"] = FieldCodec<ObjectRef>::write(c.target, ctx);
    o["method"] = c.method;
    if (!std::holds_alternative<None>(c.arg)) o["arg"] = write_arg(c.arg, ctx);
    a.push_back(std::move(o));
  }
  return a;
}

}  // namespace brack
