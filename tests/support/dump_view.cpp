/*
 * Answers questions about a parsed dump by searching its JSON again on each call. Path lookups
 * scan the object list through object(), while stored values, class-wide fields, log lines and
 * snapshots are reached through at(). Results point into the document the view was made from, so
 * they last no longer than it does.
 */
#include "support/dump_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brack::test {

// Halves round away from zero: edges at 10 and 15 give 12.5, which becomes 13.
int ScreenRect::centre_x() const { return static_cast<int>(std::lround((min_x + max_x) / 2)); }
int ScreenRect::centre_y() const { return static_cast<int>(std::lround((min_y + max_y) / 2)); }

// One null value that lives as long as the process, so references to it can be handed out. A view
// made on it is not valid() and finds nothing in turn.
const nlohmann::json& DumpView::missing() {
  static const json null_value;
  return null_value;
}

const nlohmann::json& DumpView::at(std::string_view key) const {
  if (!valid()) return missing();
  const auto it = dump_->find(key);
  return it == dump_->end() ? missing() : *it;
}

const nlohmann::json* DumpView::object(std::string_view path) const {
  const json& list = objects();
  if (!list.is_array()) return nullptr;
  for (const json& o : list)
    if (o.value("path", "") == path) return &o;
  return nullptr;
}

bool DumpView::active(std::string_view path) const {
  const json* o = object(path);
  // A plain false would satisfy a test that expects the object to be inactive, so a wrong path is
  // recorded as a failure of its own.
  if (!o) {
    ADD_FAILURE() << "no object " << path;
    return false;
  }
  return o->value("active", false);
}

const nlohmann::json* DumpView::component(std::string_view path, std::string_view type) const {
  const json* o = object(path);
  if (!o || !o->contains("components")) return nullptr;
  const json& c = o->at("components");
  const auto it = c.find(type);
  return it == c.end() ? nullptr : &*it;
}

const nlohmann::json* DumpView::find_component(std::string_view type) const {
  // The list is temporary, but its pointers lead into the dump, so the result outlives it.
  const auto found = objects_with(type);
  return found.empty() ? nullptr : &found.front()->at("components").find(type).value();
}

std::vector<const nlohmann::json*> DumpView::objects_with(std::string_view type) const {
  std::vector<const json*> out;
  const json& list = objects();
  if (!list.is_array()) return out;
  for (const json& o : list)
    if (o.contains("components") && o["components"].contains(type)) out.push_back(&o);
  return out;
}

std::vector<const nlohmann::json*> DumpView::tagged(std::string_view tag, bool active_only) const {
  std::vector<const json*> out;
  const json& list = objects();
  if (!list.is_array()) return out;
  for (const json& o : list)
    if (o.value("tag", "") == tag && (!active_only || o.value("active", false))) out.push_back(&o);
  return out;
}

const nlohmann::json& DumpView::class_wide(std::string_view name) const {
  const json& wide = at("class_wide");
  if (!wide.is_object()) return missing();
  // The whole "Type.field" text is one flat key; the dot is not a step into a nested object.
  const auto it = wide.find(name);
  return it == wide.end() ? missing() : *it;
}

const nlohmann::json& DumpView::pref(std::string_view key) const {
  const json& prefs = at("prefs");
  if (!prefs.is_object()) return missing();
  const auto it = prefs.find(key);
  return it == prefs.end() ? missing() : *it;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int DumpView::log_count(std::string_view text) const {
  int n = 0;
  const json& lines = at("log");
  if (!lines.is_array()) return 0;
  for (const json& line : lines)
    if (line.is_string() && line.get_ref<const std::string&>().find(text) != std::string::npos) ++n;
  return n;
}

DumpView DumpView::snapshot(std::string_view label) const {
  const json& dumps = at("dumps");
  if (!dumps.is_object()) return DumpView(missing());
  const auto it = dumps.find(label);
  return DumpView(it == dumps.end() ? missing() : *it);
}

std::optional<ScreenRect> DumpView::screen_rect(std::string_view path) const {
  const json* o = object(path);
  if (!o || !o->contains("screen_rect")) return std::nullopt;
  const json& r = o->at("screen_rect");
  // Coordinates that are not numbers count as no rectangle, so the reads below do not throw on
  // them.
  for (const char* corner : {"min", "max"})
    if (!r.contains(corner) || !r[corner][0].is_number() || !r[corner][1].is_number()) return std::nullopt;
  return ScreenRect{r["min"][0].get<double>(), r["min"][1].get<double>(), r["max"][0].get<double>(),
                    r["max"][1].get<double>()};
}

}  // namespace brack::test
