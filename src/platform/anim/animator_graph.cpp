/*
 * Turns animator graph JSON into an AnimatorGraph whose names have been resolved to indexes. The
 * read_ helpers each check one kind of entry, stop at the first problem and leave the message in
 * the shared Reader. parse_animator_graph runs them in a fixed order, clips, parameters, states,
 * then transitions, because each step looks names up in the lists filled before it. It ends by
 * sorting the transitions and building, for each state, the list of those that may leave it. A
 * failure gives null and a message, so a half-built graph never reaches the caller.
 */
#include "platform/anim/animator_graph.h"

#include <nlohmann/json.hpp>

#include "platform/anim/anim_json.h"
#include "platform/core/field_codec.h"

namespace brack {

namespace {

using anim_json::child;
using anim_json::Reader;
using nlohmann::json;

// The JSON type of each default decides the parameter's type, so 0 makes a float parameter just as
// 0.0 does, and false makes a bool. Parameters are stored in the order the JSON object iterates,
// which for nlohmann's default object is by key and not by place in the file.
bool read_parameters(Reader& r, const json& j, const std::string& path, AnimatorGraph& g) {
  if (!r.object(j, path)) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    AnimatorParamDef p;
    p.name = it.key();
    if (it.value().is_boolean()) {
      p.is_bool = true;
      p.default_value = it.value().get<bool>() ? 1.0f : 0.0f;
    } else if (it.value().is_number()) {
      p.is_bool = false;
      if (!r.number(it.value(), child(path, it.key()), p.default_value)) return false;
    } else {
      return r.fail(child(path, it.key()),
                    std::string("a parameter's default must be a bool or a number, found ") +
                        json_kind(it.value()));
    }
    g.parameters.push_back(std::move(p));
  }
  return true;
}

// Fills s but does not add it to the graph; the caller appends it on success. That is why the
// duplicate check below only meets earlier states and never the one being read.
bool read_state(Reader& r, const json& j, const std::string& path, AnimatorGraph& g,
                AnimatorStateDef& s) {
  if (!r.object(j, path)) return false;
  if (!r.only_keys(j, path, {"name", "tag", "clip", "length", "speed", "loop"})) return false;
  auto name = j.find("name");
  if (name == j.end()) return r.fail(path, "a state needs a \"name\"");
  if (!r.string(*name, child(path, "name"), s.name)) return false;
  // "any" is reserved because read_transition takes it in "from" to mean every state. An empty
  // name is refused because an empty "default_state" is treated as not given.
  if (s.name.empty() || s.name == "any")
    return r.fail(child(path, "name"), "\"" + s.name + "\" cannot name a state");
  if (g.find_state(s.name) >= 0)
    return r.fail(child(path, "name"), "state \"" + s.name + "\" is defined twice");
  if (!r.opt_string(j, path, "tag", s.tag)) return false;
  std::string clip;
  if (!r.opt_string(j, path, "clip", clip)) return false;
  // Defaults go in before the optional keys are read: first 1 second, then the clip's own length
  // and loop flag, then whatever the state itself says. With a clip of 0.8 seconds and "length":
  // 0.6 the state ends up at 0.6; without "length" it keeps 0.8.
  s.length = 1.0f;
  if (!clip.empty()) {
    s.clip = g.clips ? g.clips->find(clip) : -1;
    if (s.clip < 0) return r.fail(child(path, "clip"), "unknown clip \"" + clip + "\"");
    const AnimClip& c = g.clips->clips[static_cast<std::size_t>(s.clip)];
    s.length = c.length;
    s.loop = c.loop;
  }
  if (!r.opt_number(j, path, "length", s.length)) return false;
  // Normalised time is time in state over length, so a length of zero has to be stopped here.
  if (s.length <= 0.0f) return r.fail(child(path, "length"), "length must be > 0");
  if (!r.opt_number(j, path, "speed", s.speed)) return false;
  if (s.speed < 0.0f) return r.fail(child(path, "speed"), "speed must not be negative");
  return r.opt_boolean(j, path, "loop", s.loop);
}

// Resolves the parameter first, since its type decides which tests are allowed: equals for a bool,
// above or below for a float. The result holds an index into g.parameters, so that list must not
// be reordered afterwards.
bool read_condition(Reader& r, const json& j, const std::string& path, const AnimatorGraph& g,
                    AnimatorCondition& c) {
  if (!r.object(j, path)) return false;
  if (!r.only_keys(j, path, {"param", "equals", "above", "below"})) return false;
  std::string param;
  auto pj = j.find("param");
  if (pj == j.end()) return r.fail(path, "a condition needs a \"param\"");
  if (!r.string(*pj, child(path, "param"), param)) return false;
  c.param = g.find_parameter(param);
  if (c.param < 0) return r.fail(child(path, "param"), "unknown parameter \"" + param + "\"");
  const AnimatorParamDef& def = g.parameters[static_cast<std::size_t>(c.param)];
  // Counts the tests present, so that {"above": 0.1, "below": 0.5} in one condition is refused
  // rather than half ignored. A range is written as two conditions on the same parameter.
  int tests = static_cast<int>(j.contains("equals")) + static_cast<int>(j.contains("above")) +
              static_cast<int>(j.contains("below"));
  if (tests != 1) return r.fail(path, "a condition needs exactly one of equals, above, below");
  if (auto e = j.find("equals"); e != j.end()) {
    if (!def.is_bool)
      return r.fail(child(path, "equals"),
                    "\"" + param + "\" is a float parameter: use above or below");
    bool v = false;
    if (!r.boolean(*e, child(path, "equals"), v)) return false;
    c.op = AnimatorCondition::Op::equals;
    // Bools are compared as 0 or 1, the same form read_parameters gives their defaults.
    c.value = v ? 1.0f : 0.0f;
    return true;
  }
  // Exactly one test is present and it is not equals, so when "above" is missing it must be
  // "below".
  const char* key = j.contains("above") ? "above" : "below";
  if (def.is_bool)
    return r.fail(child(path, key), "\"" + param + "\" is a bool parameter: use equals");
  c.op = j.contains("above") ? AnimatorCondition::Op::above : AnimatorCondition::Op::below;
  return r.number(j.at(key), child(path, key), c.value);
}

// Needs every state and parameter to be in g already, as both ends and the conditions are stored
// as indexes.
bool read_transition(Reader& r, const json& j, const std::string& path, const AnimatorGraph& g,
                     AnimatorTransitionDef& t) {
  if (!r.object(j, path)) return false;
  if (!r.only_keys(j, path,
                   {"from", "to", "conditions", "has_exit_time", "exit_time", "duration",
                    "can_transition_to_self"}))
    return false;
  std::string from, to;
  auto fj = j.find("from");
  if (fj == j.end()) return r.fail(path, "a transition needs a \"from\"");
  if (!r.string(*fj, child(path, "from"), from)) return false;
  if (from == "any") {
    // -1 stands for any state; the caller uses the sign to tell these from transitions with a
    // state of their own.
    t.from = -1;
  } else {
    t.from = g.find_state(from);
    if (t.from < 0) return r.fail(child(path, "from"), "unknown state \"" + from + "\"");
  }
  auto tj = j.find("to");
  if (tj == j.end()) return r.fail(path, "a transition needs a \"to\"");
  if (!r.string(*tj, child(path, "to"), to)) return false;
  t.to = g.find_state(to);
  if (t.to < 0) return r.fail(child(path, "to"), "unknown state \"" + to + "\"");
  if (auto cj = j.find("conditions"); cj != j.end()) {
    std::string cp = child(path, "conditions");
    if (!r.array(*cj, cp)) return false;
    for (std::size_t i = 0; i < cj->size(); ++i) {
      AnimatorCondition c;
      if (!read_condition(r, (*cj)[i], child(cp, i), g, c)) return false;
      t.conditions.push_back(c);
    }
  }
  // The keys left out keep the defaults of AnimatorTransitionDef. exit_time is checked even when
  // has_exit_time is false, but giving it does not switch has_exit_time on.
  if (!r.opt_boolean(j, path, "has_exit_time", t.has_exit_time)) return false;
  if (!r.opt_number(j, path, "exit_time", t.exit_time)) return false;
  if (t.exit_time < 0.0f) return r.fail(child(path, "exit_time"), "exit time must not be negative");
  if (!r.opt_number(j, path, "duration", t.duration)) return false;
  if (t.duration < 0.0f) return r.fail(child(path, "duration"), "duration must not be negative");
  if (!r.opt_boolean(j, path, "can_transition_to_self", t.can_transition_to_self)) return false;
  // With neither, nothing would hold the transition back and it would fire as soon as its state
  // was entered. An "exit_time" without "has_exit_time": true does not count.
  if (t.conditions.empty() && !t.has_exit_time)
    return r.fail(path, "a transition needs conditions or an exit time");
  return true;
}

}  // namespace

// Linear search giving the index, or -1. The readers rely on -1 both to report unknown names and
// to detect a state defined twice.
int AnimatorGraph::find_state(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::find_parameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorGraph> parse_animator_graph(const json& j, const std::string& file,
                                                    std::string& error, ClipSetLoader load_clips,
                                                    void* loader_context) {
  Reader r(file);
  auto g = std::make_shared<AnimatorGraph>();
  g->file = file;
  // Common way out: on failure it copies the Reader's message into error and returns null. r.fail
  // returns false, so done(r.fail(...)) records and returns in one step.
  auto done = [&](bool ok) -> std::shared_ptr<AnimatorGraph> {
    if (ok) return g;
    error = r.error();
    return nullptr;
  };
  if (!r.object(j, "")) return done(false);
  if (!r.only_keys(j, "", {"clips", "parameters", "default_state", "speed", "states", "transitions"}))
    return done(false);

  if (auto cj = j.find("clips"); cj != j.end()) {
    if (cj->is_string()) {
      // Without a loader only inline clips can be read, so a path is an error here rather than a
      // graph with no clips.
      if (!load_clips) return done(r.fail("/clips", "clip files cannot be loaded here"));
      std::string clip_error;
      g->clips = load_clips(loader_context, cj->get<std::string>(), clip_error);
      if (!g->clips)
        return done(r.fail("/clips", "cannot load clips \"" + cj->get<std::string>() +
                                         "\": " + clip_error));
    } else {
      std::string clip_error;
      g->clips = parse_clip_set(*cj, file, "/clips", clip_error);
      // Inline clips are parsed with a Reader of their own, so the message is in clip_error and
      // done, which reads r, would not find it.
      if (!g->clips) {
        error = clip_error;
        return nullptr;
      }
    }
  }
  // An empty set instead of null: states without a clip still work, and a state that names one
  // fails in read_state as an unknown clip.
  if (!g->clips) g->clips = std::make_shared<ClipSet>();

  if (auto pj = j.find("parameters"); pj != j.end())
    if (!read_parameters(r, *pj, "/parameters", *g)) return done(false);

  auto sj = j.find("states");
  if (sj == j.end()) return done(r.fail("", "a graph needs \"states\""));
  if (!r.array(*sj, "/states")) return done(false);
  if (sj->empty()) return done(r.fail("/states", "a graph needs at least one state"));
  for (std::size_t i = 0; i < sj->size(); ++i) {
    AnimatorStateDef s;
    if (!read_state(r, (*sj)[i], child("/states", i), *g, s)) return done(false);
    g->states.push_back(std::move(s));
  }

  if (!r.opt_number(j, "", "speed", g->speed)) return done(false);
  if (g->speed < 0.0f) return done(r.fail("/speed", "speed must not be negative"));

  std::string def;
  if (!r.opt_string(j, "", "default_state", def)) return done(false);
  // When it is left out, default_state stays 0, the first state in the file; the check for an
  // empty "states" makes sure that one exists.
  if (!def.empty()) {
    g->default_state = g->find_state(def);
    if (g->default_state < 0)
      return done(r.fail("/default_state", "unknown state \"" + def + "\""));
  }

  // Transitions with a state of their own wait here, so that those from "any" come first in
  // g->transitions while both groups keep their file order.
  std::vector<AnimatorTransitionDef> own;
  if (auto tj = j.find("transitions"); tj != j.end()) {
    if (!r.array(*tj, "/transitions")) return done(false);
    for (std::size_t i = 0; i < tj->size(); ++i) {
      AnimatorTransitionDef t;
      if (!read_transition(r, (*tj)[i], child("/transitions", i), *g, t)) return done(false);
      (t.from < 0 ? g->transitions : own).push_back(std::move(t));
    }
  }
  // Must be taken before own is appended, while the list holds only the "any" transitions. A file
  // listing idle to walk, any to death, fire to idle becomes any to death, idle to walk, fire to
  // idle, with any_count 1.
  g->any_count = g->transitions.size();
  for (auto& t : own) g->transitions.push_back(std::move(t));
  // Built last because it stores indexes into the final order. In the example above idle gets {0,
  // 1} and fire {0, 2}, while death gets an empty list unless its "any" transition sets
  // can_transition_to_self.
  g->leaving.resize(g->states.size());
  for (std::size_t s = 0; s < g->states.size(); ++s)
    for (std::size_t i = 0; i < g->transitions.size(); ++i) {
      const AnimatorTransitionDef& t = g->transitions[i];
      bool from_here = t.from < 0 ? (t.to != static_cast<int>(s) || t.can_transition_to_self)
                                  : t.from == static_cast<int>(s);
      if (from_here) g->leaving[s].push_back(static_cast<int>(i));
    }
  return done(true);
}

// Passes no clip loader, so a graph read this way must hold its clips inline or have none.
std::shared_ptr<AnimatorGraph> parse_animator_graph_text(std::string_view text,
                                                         const std::string& file,
                                                         std::string& error) {
  json j;
  if (!anim_json::parse_text(text, file, j, error)) return nullptr;
  return parse_animator_graph(j, file, error);
}

}  // namespace brack
