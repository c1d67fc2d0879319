// Finders over the game's state dump (or one of its labelled snapshots):
// objects by path, tag or component, class-wide fields, stored values, log
// lines and where a widget sits on the screen. What is missing reads as a
// null value or an empty list, so an expectation on it fails and says so
// rather than crashing the test.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brack::test {

// A widget's screen rectangle in pixels, origin bottom-left as touches are given.
struct ScreenRect {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  // The centre, rounded to whole pixels as a finger in a script lands.
  int centre_x() const;
  int centre_y() const;
};

class DumpView {
 public:
  using json = nlohmann::json;
  explicit DumpView(const json& dump) : dump_(&dump) {}
  // A view only looks at a dump someone keeps.
  explicit DumpView(const json&& dump) = delete;

  // Whether this is a dump at all (the file was written and parsed).
  bool valid() const { return dump_->is_object(); }
  const json& raw() const { return *dump_; }
  // A top-level entry ("frame", "time", "time_scale", "scene", ...).
  const json& at(std::string_view key) const;

  const json& objects() const { return at("objects"); }
  // The object at a path ("Canvas/Hud/FireButton"); null when none.
  const json* object(std::string_view path) const;
  // Whether the object at `path` is active; a missing object fails the test.
  bool active(std::string_view path) const;
  // The component `type` of the object at `path`; null when either is missing.
  const json* component(std::string_view path, std::string_view type) const;
  // The component `type` of the first object that carries one; null when none.
  const json* find_component(std::string_view type) const;
  // Every object that carries a component `type`.
  std::vector<const json*> objects_with(std::string_view type) const;
  // Every object tagged `tag` (only the active ones unless told).
  std::vector<const json*> tagged(std::string_view tag, bool active_only = true) const;

  // A class-wide field by its "Type.field" name; null when absent.
  const json& class_wide(std::string_view name) const;
  // A stored preference; null when nothing is stored under `key`.
  const json& pref(std::string_view key) const;

  // Whether a log line contains `text`, and how many do.
  bool logged(std::string_view text) const { return log_count(text) > 0; }
  int log_count(std::string_view text) const;

  // The snapshot a script's "dump" action took under `label`.
  DumpView snapshot(std::string_view label) const;
  // The screen rectangle of the widget at `path`; empty when it has none.
  std::optional<ScreenRect> screen_rect(std::string_view path) const;

 private:
  static const json& missing();
  const json* dump_;
};

}  // namespace brack::test
