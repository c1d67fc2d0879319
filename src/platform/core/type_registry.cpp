/*
 * Looks up registered behaviour types by name and does the slower half of message delivery.
 * TypeInfo::call goes straight to the handler when the argument's kind fits; otherwise
 * call_converted asks convert_arg for a fitting value and drops the call when there is none. The
 * tables find_message reads are rebuilt by index_messages, which must run after each change to the
 * message list.
 */
#include "platform/core/type_registry.h"

#include "platform/core/world.h"

namespace brack {

// Indexed by the enumerator's value, so the names must stay in ArgKind's order.
const char* arg_kind_name(ArgKind k) {
  static const char* const kNames[] = {"none", "bool", "int", "float", "string", "vector", "object"};
  return kNames[static_cast<int>(k)];
}

TypeRegistry& TypeRegistry::instance() {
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

// Ids that differ by a multiple of 64 land on one bit: 5 and 69 both set bit 5, which then goes
// into shared_bits so that find_message searches instead of using by_bit.
void TypeInfo::index_messages() {
  by_bit.fill(0);
  shared_bits = 0;
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::uint64_t bit = message_bit(messages[i].name);
    if (seen & bit) shared_bits |= bit;
    seen |= bit;
    by_bit[messages[i].name.id() & 63u] = static_cast<std::uint16_t>(i);
  }
}

void TypeInfo::call_converted(Behaviour& b, const MessageInfo& m, Name message,
                              const Value& arg) const {
  Value converted;
  if (!detail::convert_arg(arg, m.arg, converted, message, *this)) return;
  m.call(b, m.method.get(), converted);
}

namespace detail {

bool convert_arg(const Value& v, ArgKind want, Value& out, Name message, const TypeInfo& type) {
  if (want == ArgKind::integer && std::holds_alternative<float>(v)) {
    // Whole part of the real; one outside an int's range (or NaN) has no int.
    const float f = std::get<float>(v);
    // NaN fails both comparisons and is refused too. 2147483520 is the largest float let through.
    if (!(f > -2147483648.0f && f < 2147483648.0f)) {
      log().error("message \"" + message.str() + "\" to " + type.name + ": argument " +
                  std::to_string(f) + " is out of an int's range; not called");
      return false;
    }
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

void start_routine_from_message(Behaviour& b, Routine routine) {
  b.world().start_routine(b, std::move(routine));
}

}  // namespace detail

}  // namespace brack
