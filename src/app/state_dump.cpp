/*
 * Describes a whole world as one JSON object: its time and scene, its objects with the fields of
 * their components, class-wide values, prefs and recent log lines. dump_world walks the object
 * tree from the roots and can be narrowed to named objects. StateDump holds labelled snapshots in
 * memory until final_dump moves them into the closing dump. write_file is a separate step that
 * puts any JSON on disk.
 */
#include "app/state_dump.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/class_wide.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_rect.h"

namespace brack {
namespace {

// JSON has no NaN or infinity; a field holding one shows as null rather than
// making the whole dump unreadable.
nlohmann::json finite(float v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }

// Null slots and destroyed behaviours are left out and take no number, so "#2" is the second live
// one in the object's order and a third becomes "#3".
nlohmann::json components_of(const GameObject& object) {
  nlohmann::json out = nlohmann::json::object();
  FieldWriteContext ctx;
  for (const auto& owned : object.behaviours()) {
    const Behaviour* b = owned.get();
    if (!b || b->destroyed()) continue;
    const TypeInfo& type = b->type();
    nlohmann::json c = nlohmann::json::object();
    c["enabled"] = b->enabled();
    for (const FieldInfo& f : type.fields) c[std::string(f.name.str())] = f.write(*b, f.member.get(), ctx);
    // Two behaviours of one type on an object: the second is "Type#2".
    std::string key = type.name;
    for (int n = 2; out.contains(key); ++n) key = type.name + "#" + std::to_string(n);
    out[key] = std::move(c);
  }
  return out;
}

// Where a widget sits on the screen in pixels (origin bottom-left, as
// touches are given): what a script needs to put a finger on it.
void add_screen_rect(const GameObject& object, nlohmann::json& entry) {
  const auto* rect = object.get_component<UIRect>();
  const std::optional<UiFrame> frame = rect ? rect->frame() : std::nullopt;
  // Without a UIRect, or with one that has no frame, the entry gets no "screen_rect" member at
  // all, not a null one.
  if (!frame) return;
  const Rect r = frame->screen_bounds();
  entry["screen_rect"] = {{"min", {finite(r.min.x), finite(r.min.y)}}, {"max", {finite(r.max.x), finite(r.max.y)}}};
}

// Whether `object` is one a filtered dump keeps: a path named, something
// under one, or of a tag named.
bool kept(const GameObject& object, const std::vector<std::string>& only) {
  if (only.empty()) return true;
  const std::string path = object.path();
  // Naming "Carrier/Player" keeps "Carrier/Player/Gun" but not "Carrier/Player2", since the
  // character after the prefix must be a slash; the length is compared first so that this
  // character exists. A tag keeps only the objects that bear it, not what is under them.
  for (const std::string& o : only) {
    if (o.rfind("tag:", 0) == 0) {
      if (object.tag() == std::string_view(o).substr(4)) return true;
    } else if (path == o || (path.size() > o.size() && path.compare(0, o.size(), o) == 0 && path[o.size()] == '/')) {
      return true;
    }
  }
  return false;
}

// The result is a flat list with parents before their children; "path" shows the nesting. A
// destroyed object drops its whole subtree.
void add_objects(const GameObject& object, nlohmann::json& list, const std::vector<std::string>& only) {
  if (object.destroyed()) return;
  if (!kept(object, only)) {
    // An object that is not kept is still searched below, as a named path or tag may lie deeper.
    for (const GameObject* child : object.children()) add_objects(*child, list, only);
    return;
  }
  const Vec3 p = object.transform().position();
  nlohmann::json entry = {{"path", object.path()},
                          {"name", object.name()},
                          {"tag", object.tag()},
                          {"active", object.active_in_hierarchy()},
                          {"position", {finite(p.x), finite(p.y), finite(p.z)}},
                          {"components", components_of(object)}};
  add_screen_rect(object, entry);
  list.push_back(std::move(entry));
  for (const GameObject* child : object.children()) add_objects(*child, list, only);
}

}  // namespace

// `only` narrows the objects alone; class-wide values, prefs and log lines are complete in every
// dump.
nlohmann::json dump_world(const World& world, long long frame, const std::vector<std::string>& only) {
  nlohmann::json j;
  j["frame"] = frame;
  j["time"] = world.time().time;
  j["time_scale"] = world.time().time_scale;
  j["scene"] = world.active_scene_name();
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* root : world.roots()) add_objects(*root, objects, only);
  j["objects"] = std::move(objects);
  nlohmann::json wide = nlohmann::json::object();
  for (const auto& e : ClassWide::instance().entries()) wide[e.name] = e.dump();
  j["class_wide"] = std::move(wide);
  nlohmann::json prefs = nlohmann::json::object();
  // Each pref keeps its stored type, so a number stays a number in the JSON.
  for (const auto& [key, value] : world.prefs().all())
    std::visit([&](const auto& v) { prefs[key] = v; }, value);
  j["prefs"] = std::move(prefs);
  nlohmann::json log_lines = nlohmann::json::array();
  for (const std::string& line : log().recent()) log_lines.push_back(line);
  j["log"] = std::move(log_lines);
  return j;
}

void StateDump::snapshot(const std::string& label, const World& world, long long frame,
                         const std::vector<std::string>& only) {
  // A label used twice keeps just the later snapshot.
  dumps_[label] = dump_world(world, frame, only);
}

nlohmann::json StateDump::final_dump(const World& world, long long frame) {
  nlohmann::json j = dump_world(world, frame);
  nlohmann::json dumps = nlohmann::json::object();
  // The snapshots are moved out, not copied, so a second call would have an empty "dumps".
  for (auto& [label, d] : dumps_) dumps[label] = std::move(d);
  dumps_.clear();
  j["dumps"] = std::move(dumps);
  return j;
}

bool StateDump::write_file(const std::string& path, const nlohmann::json& j, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // Written beside the target and renamed at the end, so a failed write does not leave a
  // half-written file under the real name.
  const fs::path tmp = target.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write the state dump to " + path;
      return false;
    }
    // With the default handler a string that is not valid UTF-8 would throw here; this one puts a
    // replacement character in its place.
    out << j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing brings out write errors still hidden in the buffer, before the rename. The stream
    // closes at the end of this block, ahead of that rename.
    if (!out.flush()) {
      error = "cannot write the state dump to " + path;
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    error = "cannot write the state dump to " + path + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace brack
