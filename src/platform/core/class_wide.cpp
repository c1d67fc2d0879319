/*
 * Keeps one program-wide list of resettable fields, filled by the registrars and run through by
 * reset_all.
 */
#include "platform/core/class_wide.h"

#include <nlohmann/json.hpp>

namespace brack {

ClassWide& ClassWide::instance() {
  // Built on first use, so registrars that run during static initialisation find it ready in
  // whatever order the .cpp files start.
  static ClassWide c;
  return c;
}

void ClassWide::add(Entry entry) { entries_.push_back(std::move(entry)); }

void ClassWide::reset_all() {
  for (auto& e : entries_) e.reset();
}

namespace detail {
nlohmann::json class_wide_to_json(bool v) { return v; }
nlohmann::json class_wide_to_json(int v) { return v; }
nlohmann::json class_wide_to_json(float v) { return v; }
nlohmann::json class_wide_to_json(double v) { return v; }
nlohmann::json class_wide_to_json(const std::string& v) { return v; }
}  // namespace detail

}  // namespace brack
