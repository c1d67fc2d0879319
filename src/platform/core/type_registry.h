// Behaviour types by name, with their registered fields and messages.
// A behaviour's .cpp registers it:
//
//   void enemy_movement1::reflect(TypeBuilder<enemy_movement1>& t) {
//     t.field("speed", &enemy_movement1::speed)
//      .message<&enemy_movement1::start_shooting>("start_shooting");
//   }
//   BRACK_REGISTER(enemy_movement1)
//
// Messages are methods taking nothing or one of bool, int, float, string,
// Vec3, ObjectRef; a method returning Routine starts as a routine.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/name.h"
#include "platform/core/value.h"

namespace brack {

enum class ArgKind { none, boolean, integer, real, string, vec3, object };
const char* arg_kind_name(ArgKind k);

struct FieldInfo {
  Name name;
  const char* kind = "";
  bool (*read)(Behaviour&, const void* member, const nlohmann::json&, FieldReadContext&) = nullptr;
  nlohmann::json (*write)(const Behaviour&, const void* member, FieldWriteContext&) = nullptr;
  std::shared_ptr<const void> member;  // the member pointer, type-erased
};

struct MessageInfo {
  Name name;
  ArgKind arg = ArgKind::none;
  void (*call)(Behaviour&, const void* method, const Value&) = nullptr;
  std::shared_ptr<const void> method;
};

// A rule content must meet beyond each field's own type (a list long enough
// for the indices the behaviour uses, say): the problem, or empty when met.
struct FieldCheck {
  std::string field;
  std::function<std::string(const Behaviour&)> rule;
};

struct TypeInfo {
  std::string name;
  Behaviour* (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<FieldCheck> checks;  // run once a content file has set the fields
  std::vector<MessageInfo> messages;  // sorted by name id
  // One bit per message name (its id modulo 64): a clear bit means the type
  // has no handler, so a send skips it without a search.
  std::uint64_t message_bits = 0;
  static std::uint64_t message_bit(Name n) { return std::uint64_t{1} << (n.id() & 63u); }
  // Where in `messages` the handler for each bit is when one message name
  // alone has it, so a send finds it without a search; a bit two names share
  // is in shared_bits and is searched for. Kept by index_messages whenever
  // messages change.
  std::array<std::uint16_t, 64> by_bit{};
  std::uint64_t shared_bits = 0;
  // Which frame callbacks the type overrides; the World keeps a pass list each.
  bool has_fixed_update = true;
  bool has_update = true;
  bool has_late_update = true;

  const FieldInfo* find_field(std::string_view field) const;
  const MessageInfo* find_message(Name message) const {
    const std::uint64_t bit = message_bit(message);
    if (!(message_bits & bit)) return nullptr;
    if (!(shared_bits & bit)) {
      const MessageInfo* m = &messages[by_bit[message.id() & 63u]];
      return m->name == message ? m : nullptr;
    }
    auto it = std::lower_bound(messages.begin(), messages.end(), message,
                               [](const MessageInfo& m, Name n) { return m.name.id() < n.id(); });
    return it != messages.end() && it->name == message ? &*it : nullptr;
  }
  // Calls `message` on `b` when this type registered it; false otherwise.
  bool dispatch(Behaviour& b, Name message, const Value& arg) const {
    const MessageInfo* m = find_message(message);
    if (!m) return false;
    call(b, *m, message, arg);
    return true;
  }
  // Calls the handler `m` of this type on `b`, converting the argument when
  // its kind differs from the handler's (a mismatch is logged, not called).
  void call(Behaviour& b, const MessageInfo& m, Name message, const Value& arg) const {
    if (m.arg == ArgKind::none || kind_of(arg) == m.arg) m.call(b, m.method.get(), arg);
    else call_converted(b, m, message, arg);
  }
  void index_messages();

 private:
  static ArgKind kind_of(const Value& v) {
    static constexpr ArgKind kKindOf[] = {ArgKind::none,   ArgKind::boolean, ArgKind::integer,
                                          ArgKind::real,   ArgKind::string,  ArgKind::vec3,
                                          ArgKind::object};
    return kKindOf[v.index()];
  }
  void call_converted(Behaviour& b, const MessageInfo& m, Name message, const Value& arg) const;
};

namespace detail {
template <class A>
constexpr ArgKind arg_kind_of() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::boolean;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::integer;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::real;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::string;
  else if constexpr (std::is_same_v<D, Vec3>) return ArgKind::vec3;
  else if constexpr (std::is_same_v<D, ObjectRef>) return ArgKind::object;
  else static_assert(sizeof(A) == 0, "unsupported message argument type");
}

// Converts a message argument for a receiver; int and float convert into each
// other. Returns false (and logs) on any other mismatch.
bool convert_arg(const Value& v, ArgKind want, Value& out, Name message, const TypeInfo& type);

void start_routine_from_message(Behaviour& b, Routine routine);

template <class C, class R, class... A>
struct MethodTraits {
  using Class = C;
  using Return = R;
  static constexpr std::size_t arity = sizeof...(A);
};
template <class M>
struct method_traits;
template <class C, class R, class... A>
struct method_traits<R (C::*)(A...)> : MethodTraits<C, R, A...> {
  using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct method_traits<R (C::*)(A...) const> : MethodTraits<C, R, A...> {
  using Args = std::tuple<A...>;
};

template <class R, class Fn>
void run_message(Behaviour& b, Fn&& fn) {
  if constexpr (std::is_same_v<R, Routine>) {
    start_routine_from_message(b, fn());
  } else {
    fn();
  }
}

template <class D>
const D& value_as(const Value& v) {
  return std::get<D>(v);
}
}  // namespace detail

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;
  template <class T>
  const TypeInfo& define(const char* name);

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  TypeBuilder& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of another class");
    using Ptr = M C::*;
    FieldInfo f;
    f.name = Name(name);
    f.kind = FieldCodec<M>::kind();
    f.member = std::make_shared<Ptr>(member);
    f.read = [](Behaviour& b, const void* mp, const nlohmann::json& j, FieldReadContext& ctx) {
      C& obj = static_cast<C&>(static_cast<T&>(b));
      return FieldCodec<M>::read(j, obj.*(*static_cast<const Ptr*>(mp)), ctx);
    };
    f.write = [](const Behaviour& b, const void* mp, FieldWriteContext& ctx) {
      const C& obj = static_cast<const C&>(static_cast<const T&>(b));
      return FieldCodec<M>::write(obj.*(*static_cast<const Ptr*>(mp)), ctx);
    };
    replace_or_add(info_.fields, std::move(f));
    return *this;
  }

  // A rule on `field` that content must meet, checked when a scene or
  // template sets this type's fields: `rule(const T&)` returns the problem,
  // or an empty string. The load then stops with file, path and problem.
  template <class Rule>
  TypeBuilder& check(const char* field, Rule rule) {
    info_.checks.push_back(
        {field, [rule](const Behaviour& b) -> std::string { return rule(static_cast<const T&>(b)); }});
    return *this;
  }

  template <auto Method>
  TypeBuilder& message(const char* name) {
    using Traits = detail::method_traits<decltype(Method)>;
    using C = typename Traits::Class;
    using R = typename Traits::Return;
    static_assert(std::is_base_of_v<C, T>, "message of another class");
    MessageInfo m;
    m.name = Name(name);
    if constexpr (Traits::arity == 0) {
      m.arg = ArgKind::none;
      m.call = [](Behaviour& b, const void*, const Value&) {
        C& obj = static_cast<C&>(static_cast<T&>(b));
        detail::run_message<R>(b, [&] { return (obj.*Method)(); });
      };
    } else {
      static_assert(Traits::arity == 1, "messages take at most one argument");
      using A = std::remove_cvref_t<std::tuple_element_t<0, typename Traits::Args>>;
      m.arg = detail::arg_kind_of<A>();
      m.call = [](Behaviour& b, const void*, const Value& v) {
        C& obj = static_cast<C&>(static_cast<T&>(b));
        detail::run_message<R>(b, [&] { return (obj.*Method)(detail::value_as<A>(v)); });
      };
    }
    auto& list = info_.messages;
    auto it = std::lower_bound(list.begin(), list.end(), m.name,
                               [](const MessageInfo& x, Name n) { return x.name.id() < n.id(); });
    info_.message_bits |= TypeInfo::message_bit(m.name);
    if (it != list.end() && it->name == m.name) *it = std::move(m);
    else list.insert(it, std::move(m));
    info_.index_messages();
    return *this;
  }

  // Copies the fields and messages of a registered base behaviour.
  template <class Base>
  TypeBuilder& inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo& base = Base::static_type();
    for (const FieldInfo& f : base.fields) replace_or_add(info_.fields, f);
    for (const MessageInfo& m : base.messages) {
      auto& list = info_.messages;
      auto it = std::lower_bound(list.begin(), list.end(), m.name,
                                 [](const MessageInfo& x, Name n) { return x.name.id() < n.id(); });
      if (it == list.end() || !(it->name == m.name)) list.insert(it, m);
      info_.message_bits |= TypeInfo::message_bit(m.name);
    }
    info_.index_messages();
    return *this;
  }

 private:
  static void replace_or_add(std::vector<FieldInfo>& fields, FieldInfo f) {
    for (FieldInfo& existing : fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
    fields.push_back(std::move(f));
  }
  TypeInfo& info_;
};

namespace detail {
template <class T>
concept Reflects = requires(TypeBuilder<T>& b) { T::reflect(b); };
}

template <class T>
const TypeInfo& TypeRegistry::define(const char* name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->create = []() -> Behaviour* { return new T(); };
  info->has_fixed_update = !std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>;
  info->has_update = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
  info->has_late_update = !std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>;
  if constexpr (detail::Reflects<T>) {
    TypeBuilder<T> builder(*info);
    T::reflect(builder);
  }
  TypeInfo& ref = *info;
  types_[name] = std::move(info);
  return ref;
}

template <class T>
bool FieldCodec<Ref<T>>::read(const nlohmann::json& j, Ref<T>& out, FieldReadContext& ctx) {
  ObjectRef object;
  if (!read_behaviour_ref(j, object, ctx)) return false;
  if (!object) {
    out = nullptr;
    return true;
  }
  T* b = object->template get_component<T>();
  if (!b) return ctx.fail("object \"" + object->path() + "\" has no " + T::static_type().name);
  out = Ref<T>(b);
  return true;
}

}  // namespace brack

// Defines T::static_type() and registers T by its class name. Use it inside
// the namespace that declares T.
#define BRACK_REGISTER(T)                                                               \
  const ::brack::TypeInfo& T::static_type() {                                          \
    static const ::brack::TypeInfo& info = ::brack::TypeRegistry::instance().define<T>(#T); \
    return info;                                                                        \
  }                                                                                     \
  [[maybe_unused]] static const bool brack_registered_##T = (T::static_type(), true);
