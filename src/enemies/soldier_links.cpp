/*
 * Lets one behaviour look up, call, write and read another by string names. The find functions
 * hand back a pointer or null, which the caller must check before passing the behaviour on to the
 * others. Those go through the behaviour's registered type data, and a failed lookup ends in a
 * false result or a fallback value.
 */
#include "enemies/soldier_links.h"

#include <set>
#include <string>

#include "core/foreign_behaviours.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace brack::soldier_links {

namespace {
// The whole line is the key in one set kept between calls, so each mix of type, kind and name is
// logged once, whichever object asked.
void warn_once(const Behaviour& b, std::string_view what, std::string_view name) {
  static std::set<std::string> said;
  std::string line = b.type().name + " has no " + std::string(what) + " " + std::string(name);
  if (said.insert(line).second) log().warning(line);
}
}  // namespace

Behaviour* find(const GameObject& object, std::string_view type_name) {
  return foreign::find_behaviour(object, type_name);
}

Behaviour* find_active(const GameObject& object, std::string_view type_name) {
  Behaviour* b = find(object, type_name);
  return b && b->is_active_and_enabled() ? b : nullptr;
}

bool call(Behaviour& b, std::string_view method) {
  if (b.type().dispatch(b, Name(method), None{})) return true;
  warn_once(b, "method", method);
  return false;
}

bool set_bool(Behaviour& b, std::string_view field, bool value) {
  const FieldInfo* f = b.type().find_field(field);
  // The kind is checked first because the read alone would not tell a bool field from another.
  if (!f || !f->read || std::string_view(f->kind) != "bool") {
    warn_once(b, "bool field", field);
    return false;
  }
  FieldReadContext ctx;
  return f->read(b, f->member.get(), nlohmann::json(value), ctx);
}

bool set_field(Behaviour& b, std::string_view field, const nlohmann::json& value) {
  const FieldInfo* f = b.type().find_field(field);
  if (!f || !f->read) {
    warn_once(b, "field", field);
    return false;
  }
  FieldReadContext ctx;
  if (f->read(b, f->member.get(), value, ctx)) return true;
  warn_once(b, "field that takes this value:", field);
  return false;
}

Behaviour* find_with_field(const GameObject& object, std::string_view field) {
  for (const auto& b : object.behaviours())
    if (!b->destroyed() && b->type().find_field(field)) return b.get();
  return nullptr;
}

float get_number(const Behaviour& b, std::string_view field, float fallback) {
  auto j = foreign::field_json(b, field);
  return j && j->is_number() ? j->get<float>() : fallback;
}

bool get_bool(const Behaviour& b, std::string_view field, bool fallback) {
  return foreign::bool_field(b, field).value_or(fallback);
}

}  // namespace brack::soldier_links
