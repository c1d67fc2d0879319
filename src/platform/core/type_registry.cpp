/*
 * Looks up behaviour types by name and delivers messages to their registered handlers. dispatch
 * finds the handler, passes a matching argument straight through and otherwise asks convert_arg
 * for a converted copy.
 */
#include "platform/core/type_registry.h"

#include "platform/core/world.h"

namespace brack {

const char* arg_kind_name(ArgKind k) {
  // Indexed by the enum's value, so the order must follow ArgKind.
  static const char* const kNames[] = {"none", "bool", "int", "float", "string", "vector", "object"};
  return kNames[static_cast<int>(k)];
}

TypeRegistry& TypeRegistry::instance() {
  // Created on first use, so BRACK_REGISTER can run during static initialisation in any order of
  // source files.
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : types_) out.push_back(info.get());
  return out;
}

const FieldInfo* TypeInfo::find_field(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name.str() == field) return &f;
  return nullptr;
}

bool TypeInfo::dispatch(Behaviour& b, Name message, const Value& arg) const {
  const MessageInfo* m = find_message(message);
  if (!m) return false;
  // A handler without parameters runs whatever the sender passed.
  if (m->arg == ArgKind::none) {
    m->call(b, m->method.get(), arg);
    return true;
  }
  // Converting only when the kinds differ keeps the common case allocation-free.
  static const ArgKind kKindOf[] = {ArgKind::none,   ArgKind::boolean, ArgKind::integer,
                                    ArgKind::real,   ArgKind::string,  ArgKind::vec3,
                                    ArgKind::object};
  // arg.index() selects from kKindOf, so that table must keep the order of Value's alternatives.
  if (kKindOf[arg.index()] == m->arg) {
    m->call(b, m->method.get(), arg);
    return true;
  }
  Value converted;
  // True means the type has a handler, not that it ran; convert_arg has already logged the
  // mismatch.
  if (!detail::convert_arg(arg, m->arg, converted, message, *this)) return true;
  m->call(b, m->method.get(), converted);
  return true;
}

namespace detail {

bool convert_arg(const Value& v, ArgKind want, Value& out, Name message, const TypeInfo& type) {
  if (want == ArgKind::integer && std::holds_alternative<float>(v)) {
    // Whole part of the real; one outside an int's range (or NaN) has no int.
    const float f = std::get<float>(v);
    // The negated test also catches NaN, which fails both comparisons. Casting such values to int
    // would be undefined.
    if (!(f > -2147483648.0f && f < 2147483648.0f)) {
      log().error("message \"" + message.str() + "\" to " + type.name + ": argument " +
                  std::to_string(f) + " is out of an int's range; not called");
      return false;
    }
    // Drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    out = static_cast<int>(f);
    return true;
  }
  if (want == ArgKind::real && std::holds_alternative<int>(v)) {
    out = static_cast<float>(std::get<int>(v));
    return true;
  }
  log().error("message \"" + message.str() + "\" to " + type.name + " wants " +
              arg_kind_name(want) + ", got " + value_kind_name(v) + "; not called");
  return false;
}

// Defined here because it needs World's full definition, which the header's run_message template
// then does without.
void start_routine_from_message(Behaviour& b, Routine routine) {
  b.world().start_routine(b, std::move(routine));
}

}  // namespace detail

}  // namespace brack
