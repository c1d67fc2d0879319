/*
 * Turns a JSON list of timed actions into calls on a running world. load_script reads a file and
 * hands it to parse_script, which checks the entries one by one through parse_action and gives the
 * caller a list only when the whole of it has passed, sorted by frame. ScriptFeed owns such a list
 * and walks it with a single cursor, applying in each input step the actions whose frame has come.
 * The cursor stops at the first later frame, so the list must already be in frame order. Dump
 * actions are only queued here, until take_dump_requests collects them.
 */
#include "app/script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>

#include "app/interruption.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_system.h"

namespace brack {

namespace {

// Returns false whatever it is given, so a check can end with `return fail(...)`. The index counts
// from 0 in the "actions" array as written, because parsing comes before sorting. load_script
// relies on the text starting with "script:".
bool fail(std::string& error, std::size_t index, const std::string& what) {
  error = "script: action " + std::to_string(index) + ": " + what;
  return false;
}

// A message argument, checked here where it enters: a whole number must fit
// an int and a real a float, so no receiver ever sees a value cut to fit.
bool json_to_value(const nlohmann::json& j, Value& out, std::string& problem) {
  // Set up front so that the last branch can simply return false; the number helpers get the same
  // string for their own reason. It means something only when the result is false.
  problem = "\"arg\" must be null, a bool, a number, a string or [x, y, z]";
  if (j.is_null()) {
    out = None{};
  } else if (j.is_boolean()) {
    out = j.get<bool>();
  } else if (j.is_number_integer()) {
    // The way a number is written decides its type: 10 becomes an int and 10.0 a float, and the
    // value is sent on as that type.
    int v = 0;
    if (!json_to_int(j, v, problem)) return false;
    out = v;
  } else if (j.is_number_float()) {
    float v = 0.0f;
    if (!json_to_float(j, v, problem)) return false;
    out = v;
  } else if (j.is_string()) {
    out = j.get<std::string>();
  } else if (j.is_array() && j.size() == 3) {
    Vec3 v{0.0f};
    for (int k = 0; k < 3; ++k)
      if (!json_to_float(j[static_cast<std::size_t>(k)], v[k], problem)) return false;
    out = v;
  } else {
    return false;
  }
  return true;
}

// A whole-number member in [min, max], or a line naming it.
bool whole(const nlohmann::json& v, const char* what, long long min, long long max, long long& out,
           std::string& problem) {
  // The type test refuses 3.0 even where 3 is in range. Whatever json_to_int reports is replaced
  // by a line with both bounds, so every failure reads the same.
  if (!v.is_number_integer() || !json_to_int(v, min, max, out, problem)) {
    problem = std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
              std::to_string(max);
    return false;
  }
  return true;
}

// Longest run a script may ask for: a day of frames at 60 a second, kept
// small enough that frame arithmetic never nears a long long's end.
constexpr long long kMaxScriptFrame = 1'000'000'000LL;

// Fills `s` from one entry. It expects a freshly made ScriptAction, since members left out of the
// JSON keep the struct's defaults. After a false return `s` may be half filled and has to be
// dropped, as parse_script does.
bool parse_action(const nlohmann::json& a, std::size_t i, ScriptAction& s, std::string& error) {
  if (!a.is_object()) return fail(error, i, "expected an object");
  std::string problem;
  if (!a.contains("frame") || !whole(a["frame"], "\"frame\"", 0, kMaxScriptFrame, s.frame, problem))
    return fail(error, i, "needs \"frame\", a whole number from 0 to " + std::to_string(kMaxScriptFrame));
  // The order must match ScriptAction::Kind, because the index found here is cast to that enum.
  // The count, the list in the messages and the indices 1, 6 and 7 used below have to change along
  // with it.
  static const char* const kKinds[] = {"touch", "key", "click", "send", "pref", "time_scale", "dump", "axis", "focus"};
  constexpr int kKindCount = 9;
  const std::string kList = "touch, key, click, send, pref, time_scale, dump, axis, focus";
  int found = -1;
  // The scan goes on after a hit so that an entry with two kinds is refused instead of the first
  // one winning: with both "key" and "click", found is 1 when k reaches 2, and the entry fails.
  for (int k = 0; k < kKindCount; ++k)
    if (a.contains(kKinds[k])) {
      if (found >= 0) return fail(error, i, "has more than one of " + kList);
      found = k;
    }
  if (found < 0) return fail(error, i, "needs one of " + kList);
  // Any leftover member is an error, so a misspelt name cannot be silently ignored. The extras
  // belong to one kind each: "down" to key (1), "only" to dump (6) and "value" to axis (7); "down"
  // next to "click" is refused.
  for (auto it = a.begin(); it != a.end(); ++it) {
    const std::string& k = it.key();
    if (k != "frame" && k != kKinds[found] && !(found == 1 && k == "down") && !(found == 7 && k == "value") &&
        !(found == 6 && k == "only"))
      return fail(error, i, "unknown key \"" + k + "\"");
  }
  s.kind = static_cast<ScriptAction::Kind>(found);
  const nlohmann::json& v = a[kKinds[found]];
  switch (s.kind) {
    case ScriptAction::Kind::touch: {
      if (!v.is_object()) return fail(error, i, "touch: expected an object");
      if (!v.contains("finger") || !v["finger"].is_number_integer())
        return fail(error, i, "touch: needs \"finger\", a whole number");
      if (!v.contains("phase") || !v["phase"].is_string() || !parse_touch_phase(v["phase"].get<std::string>(), s.phase))
        return fail(error, i, "touch: \"phase\" must be began, moved, stationary, ended or canceled");
      if (!v.contains("x") || !v["x"].is_number() || !v.contains("y") || !v["y"].is_number())
        return fail(error, i, "touch: needs numbers \"x\" and \"y\"");
      for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "finger" && it.key() != "phase" && it.key() != "x" && it.key() != "y")
          return fail(error, i, "touch: unknown key \"" + it.key() + "\"");
      // Read as a long long and checked against the int range first, so the cast below cannot cut
      // the value.
      long long finger = 0;
      if (!whole(v["finger"], "touch: \"finger\"", INT_MIN, INT_MAX, finger, problem))
        return fail(error, i, problem);
      s.finger = static_cast<int>(finger);
      if (!json_to_float(v["x"], s.position.x, problem) || !json_to_float(v["y"], s.position.y, problem))
        return fail(error, i, "touch: \"x\" and \"y\": " + problem);
      break;
    }
    case ScriptAction::Kind::key:
      if (!v.is_string() || v.get<std::string>().empty()) return fail(error, i, "key: expected a key name");
      s.name = v.get<std::string>();
      // Without "down" the action is a press, the struct's default; a release has to say false.
      if (a.contains("down")) {
        if (!a["down"].is_boolean()) return fail(error, i, "key: \"down\" must be true or false");
        s.down = a["down"].get<bool>();
      }
      break;
    case ScriptAction::Kind::click:
      if (!v.is_string() || v.get<std::string>().empty()) return fail(error, i, "click: expected an object path");
      s.name = v.get<std::string>();
      break;
    case ScriptAction::Kind::send: {
      if (!v.is_object()) return fail(error, i, "send: expected an object");
      const bool tag = v.contains("tag"), path = v.contains("path");
      // Equal flags mean both members are there or neither is, so this one test refuses both
      // cases.
      if (tag == path) return fail(error, i, "send: needs exactly one of \"tag\" and \"path\"");
      const auto& target = v[tag ? "tag" : "path"];
      if (!target.is_string()) return fail(error, i, "send: the target must be a string");
      if (!v.contains("message") || !v["message"].is_string() || v["message"].get<std::string>().empty())
        return fail(error, i, "send: needs \"message\", a method name");
      for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "tag" && it.key() != "path" && it.key() != "message" && it.key() != "arg" && it.key() != "all")
          return fail(error, i, "send: unknown key \"" + it.key() + "\"");
      s.by_tag = tag;
      s.name = target.get<std::string>();
      s.message = v["message"].get<std::string>();
      if (v.contains("arg") && !json_to_value(v["arg"], s.arg, problem))
        return fail(error, i, "send: \"arg\": " + problem);
      if (v.contains("all")) {
        if (!v["all"].is_boolean()) return fail(error, i, "send: \"all\" must be true or false");
        s.all = v["all"].get<bool>();
        // A path leads to a single object in apply, which looks at `all` only for tags. An
        // explicit false next to "path" is accepted.
        if (s.all && !tag) return fail(error, i, "send: \"all\" goes with \"tag\"");
      }
      break;
    }
    case ScriptAction::Kind::pref: {
      if (!v.is_object() || !v.contains("key") || !v["key"].is_string() || v["key"].get<std::string>().empty())
        return fail(error, i, "pref: needs \"key\"");
      s.name = v["key"].get<std::string>();
      int kinds = 0;
      if (v.contains("int")) {
        int value = 0;
        if (!v["int"].is_number_integer() || !json_to_int(v["int"], value, problem))
          return fail(error, i, "pref: \"int\" must be a whole number that fits an int");
        s.pref_value = value;
        ++kinds;
      }
      if (v.contains("float")) {
        float value = 0.0f;
        if (!json_to_float(v["float"], value, problem))
          return fail(error, i, "pref: \"float\": " + problem);
        s.pref_value = value;
        ++kinds;
      }
      if (v.contains("string")) {
        if (!v["string"].is_string()) return fail(error, i, "pref: \"string\" must be a string");
        s.pref_value = v["string"].get<std::string>();
        ++kinds;
      }
      // The size test also catches unknown members: "key" and "int" make kinds 1 and size 2, while
      // one more member of any name makes size 3 and fails. Two values give kinds 2, so it does
      // not matter that the later one has overwritten the earlier.
      if (kinds != 1 || v.size() != 2) return fail(error, i, "pref: needs \"key\" and exactly one of int, float, string");
      break;
    }
    case ScriptAction::Kind::time_scale:
      if (!json_to_float(v, s.time_scale, problem) || s.time_scale < 0.0f || s.time_scale > 100.0f)
        return fail(error, i, "time_scale: expected a number from 0 to 100");
      break;
    case ScriptAction::Kind::dump:
      if (!v.is_string() || v.get<std::string>().empty()) return fail(error, i, "dump: expected a label");
      s.name = v.get<std::string>();
      if (a.contains("only")) {
        const nlohmann::json& only = a["only"];
        const char* const kOnly = "dump: \"only\" must be a list of object paths and \"tag:NAME\"s";
        // An empty list is refused because an empty `only` means the opposite of "nothing": the
        // dump would then keep every object.
        if (!only.is_array() || only.empty()) return fail(error, i, kOnly);
        for (const nlohmann::json& o : only) {
          if (!o.is_string() || o.get<std::string>().empty() || o.get<std::string>() == "tag:") return fail(error, i, kOnly);
          s.only.push_back(o.get<std::string>());
        }
      }
      break;
    case ScriptAction::Kind::axis:
      if (!v.is_string() || v.get<std::string>().empty()) return fail(error, i, "axis: expected an axis name");
      s.name = v.get<std::string>();
      // The isfinite test is needed beside the range: a NaN compares false with any bound, so the
      // abs test alone would let it through.
      if (!a.contains("value") || !json_to_float(a["value"], s.axis_value, problem) ||
          !std::isfinite(s.axis_value) || std::abs(s.axis_value) > 100000.0f)
        return fail(error, i, "axis: needs \"value\", a number from -100000 to 100000");
      break;
    case ScriptAction::Kind::focus:
      if (!v.is_boolean()) return fail(error, i, "focus: expected true or false");
      // Focus has no field of its own and borrows `down`: true is gaining the focus, false losing
      // it.
      s.down = v.get<bool>();
      break;
  }
  return true;
}

}  // namespace

// Stops at the first bad entry. `out` is assigned only at the end, so after a failure it still
// holds what the caller had in it.
bool parse_script(const nlohmann::json& j, std::vector<ScriptAction>& out, std::string& error) {
  if (!j.is_object() || !j.contains("actions") || !j["actions"].is_array()) {
    error = "script: expected {\"actions\": [...]}";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "actions") {
      error = "script: unknown key \"" + it.key() + "\"";
      return false;
    }
  std::vector<ScriptAction> actions;
  const auto& list = j["actions"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    ScriptAction s;
    if (!parse_action(list[i], i, s, error)) return false;
    actions.push_back(std::move(s));
  }
  // The sort must be stable: actions of the same frame are applied in the order written, so a
  // finger that begins and ends in frame 10 keeps that order. ScriptFeed's cursor and last_frame
  // both need the ascending frames.
  std::stable_sort(actions.begin(), actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  out = std::move(actions);
  return true;
}

bool load_script(const std::string& file, std::vector<ScriptAction>& out, std::string& error) {
  nlohmann::json j;
  if (!read_json_file(file, j, error)) {
    error = "script: " + error;
    return false;
  }
  if (!parse_script(j, out, error)) {
    // The first 7 characters are the "script:" that every parse_script error starts with, so
    // "script: action 3: ..." becomes "script run.json: action 3: ...". A new error there must
    // keep that prefix.
    error = error.replace(0, 7, "script " + file + ":");
    return false;
  }
  return true;
}

ScriptFeed::ScriptFeed(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

// The world's frame count runs one ahead of the script's, which starts at 0: at a count of 11 the
// actions for frame 10 are due. Comparing with <= means an action whose frame has already gone by
// is applied late rather than blocking the ones behind it.
void ScriptFeed::on_input(World& world) {
  const long long frame = world.time().frame_count - 1;
  while (next_ < actions_.size() && actions_[next_].frame <= frame) apply(world, actions_[next_++]);
}

// The swap leaves the queue empty, so each request is handed out once. Requests not taken stay and
// come out with the next call.
std::vector<DumpRequest> ScriptFeed::take_dump_requests() {
  std::vector<DumpRequest> out;
  out.swap(dumps_);
  return out;
}

// Runs in list order within a frame, so a pref set by one action is set before a later click is
// made. A click or send that finds no object logs a warning and the run goes on.
void ScriptFeed::apply(World& world, const ScriptAction& a) {
  switch (a.kind) {
    case ScriptAction::Kind::touch:
      world.input().touch(a.finger, a.phase, a.position);
      break;
    case ScriptAction::Kind::key:
      world.input().set_key(a.name, a.down);
      break;
    case ScriptAction::Kind::click: {
      // The same click a finger makes when it lifts over the widget.
      GameObject* o = world.find_by_path(a.name);
      // A path that finds nothing and a widget that does not take the click end in the same
      // warning.
      const bool taken = o && UiSystem::click(*o);
      if (!taken) log().warning("script: nothing to click at \"" + a.name + "\"");
      break;
    }
    case ScriptAction::Kind::send: {
      // The receivers are all looked up before the first message goes out, so what a message
      // handler does cannot add to them. A tag without `all` gives at most one.
      std::vector<GameObject*> targets;
      if (a.by_tag) {
        if (a.all) targets = world.find_all_with_tag(a.name);
        else if (GameObject* o = world.find_with_tag(a.name)) targets.push_back(o);
      } else if (GameObject* o = world.find_by_path(a.name)) {
        targets.push_back(o);
      }
      if (targets.empty())
        log().warning(std::string("script: no object ") + (a.by_tag ? "tagged \"" : "at \"") + a.name +
                      "\" for " + a.message);
      for (GameObject* t : targets) world.send(*t, a.message, a.arg);
      break;
    }
    case ScriptAction::Kind::pref:
      // The type held picks the setter, so "int": 500 is stored as an int. A value of any other
      // type stores nothing.
      if (auto* i = std::get_if<int>(&a.pref_value)) {
        world.prefs().set_int(a.name, *i);
      } else if (auto* f = std::get_if<float>(&a.pref_value)) {
        world.prefs().set_float(a.name, *f);
      } else if (auto* s = std::get_if<std::string>(&a.pref_value)) {
        world.prefs().set_string(a.name, *s);
      }
      break;
    case ScriptAction::Kind::time_scale:
      world.set_time_scale(a.time_scale);
      break;
    case ScriptAction::Kind::dump:
      // Only noted here. The snapshot is taken later, so actions that follow in this input step
      // can still change what it shows.
      dumps_.push_back({a.name, a.only});
      break;
    case ScriptAction::Kind::axis:
      // For this frame only, as the feeds write them.
      world.input().set_axis(a.name, a.axis_value);
      break;
    case ScriptAction::Kind::focus:
      // The window's focus change, the same call the desktop loop makes.
      focus_changed(world, a.down);
      break;
  }
}

}  // namespace brack
