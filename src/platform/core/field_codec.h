// How a registered field reads from content JSON and writes to the state dump.
// Every field type a behaviour registers needs a FieldCodec: numbers, bools,
// strings, vectors, colours, object and behaviour references, content
// references, lists of these, enums, and plain structs with a `reflect`.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace brack {

class ContentLibrary;
class GameObject;

// Carries the state of one read through nested codecs. json_path follows the value being read,
// while error and error_path keep the failure after the codecs have returned. The content library
// is a plain pointer and is not owned here.
struct FieldReadContext {
  std::string file;       // content file being read
  std::string json_path;  // JSON pointer of the value being read
  // Resolves an object path inside the file (or clone) being built.
  std::function<GameObject*(std::string_view)> resolve_path;
  ContentLibrary* content = nullptr;
  std::string error;       // the problem, when read returns false
  std::string error_path;  // where it was found (deeper than json_path for lists)

  // Returns false so that a codec can write `return ctx.fail(...)`. The path is copied at this
  // moment because the enclosing scopes put json_path back as they unwind.
  bool fail(std::string problem) {
    error = std::move(problem);
    error_path = json_path;
    return false;
  }
  // JSON path of a member or element below the current one.
  struct Scope {
    // Scopes must end in the reverse order of their creation, which local variables ensure, since
    // each one restores the whole path it saved. With json_path at "/waves", a scope for "2" makes
    // it "/waves/2" until the block is left, by an early return too.
    FieldReadContext& ctx;
    std::string saved;
    Scope(FieldReadContext& c, std::string_view key) : ctx(c), saved(c.json_path) {
      ctx.json_path += "/";
      ctx.json_path += key;
    }
    ~Scope() { ctx.json_path = saved; }
  };
};

// With both pointers null, as for a state dump, an object reference is written as the object's
// full path. Setting clone_root switches to paths that start at that root's name.
struct FieldWriteContext {
  // When cloning a live tree: references into this tree are written as paths
  // relative to it; others are kept in `externals` and written as indexes.
  const GameObject* clone_root = nullptr;
  // Belongs to the caller and grows while writing. If it is null during a clone, outside
  // references fall back to their full path.
  std::vector<ObjectRef>* externals = nullptr;
};

// The second parameter lets a specialisation apply to a whole group of types, as for enums and
// reflected structs below. A type that matches no specialisation stops the build where its codec
// is first used.
template <class T, class = void>
struct FieldCodec;  // specialised below

const char* json_kind(const nlohmann::json& j);

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "bool"; }
  static bool read(const nlohmann::json& j, bool& out, FieldReadContext& ctx) {
    if (j.is_boolean()) {
      out = j.get<bool>();
      return true;
    }
    // The integers 0 and 1 also count as bools. 2 is refused, and so is 1.0, because it is stored
    // as a float.
    if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) {
      out = j.get<long long>() == 1;
      return true;
    }
    return ctx.fail(std::string("expected a bool, found ") + json_kind(j));
  }
  static nlohmann::json write(const bool& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<int> {
  static const char* kind() { return "int"; }
  static bool read(const nlohmann::json& j, int& out, FieldReadContext& ctx);
  static nlohmann::json write(const int& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<float> {
  static const char* kind() { return "float"; }
  static bool read(const nlohmann::json& j, float& out, FieldReadContext& ctx);
  static nlohmann::json write(const float& v, FieldWriteContext&);
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "string"; }
  static bool read(const nlohmann::json& j, std::string& out, FieldReadContext& ctx) {
    // Null is refused here, unlike in the reference codecs, where it means none. An empty string
    // is an ordinary value.
    if (!j.is_string()) return ctx.fail(std::string("expected a string, found ") + json_kind(j));
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json write(const std::string& v, FieldWriteContext&) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static const char* kind() { return "vec2"; }
  static bool read(const nlohmann::json& j, Vec2& out, FieldReadContext& ctx);
  static nlohmann::json write(const Vec2& v, FieldWriteContext&);
};

template <>
struct FieldCodec<Vec3> {
  static const char* kind() { return "vec3"; }
  static bool read(const nlohmann::json& j, Vec3& out, FieldReadContext& ctx);
  static nlohmann::json write(const Vec3& v, FieldWriteContext&);
};

// Colours: [r, g, b] or [r, g, b, a], components in [0, 1].
template <>
struct FieldCodec<Vec4> {
  static const char* kind() { return "color"; }
  static bool read(const nlohmann::json& j, Vec4& out, FieldReadContext& ctx);
  static nlohmann::json write(const Vec4& v, FieldWriteContext&);
};

// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
  static const char* kind() { return "rotation"; }
  static bool read(const nlohmann::json& j, Quat& out, FieldReadContext& ctx);
  static nlohmann::json write(const Quat& v, FieldWriteContext&);
};

// Null or "" reads as no object, and an empty reference writes null, so the two directions agree.
// Any other string must resolve to an object in the tree being built.
template <>
struct FieldCodec<ObjectRef> {
  static const char* kind() { return "object"; }
  static bool read(const nlohmann::json& j, ObjectRef& out, FieldReadContext& ctx);
  static nlohmann::json write(const ObjectRef& v, FieldWriteContext& ctx);
};

// A behaviour reference names the object; the behaviour of type T on it is used.
bool read_behaviour_ref(const nlohmann::json& j, ObjectRef& object, FieldReadContext& ctx);
template <class T>
struct FieldCodec<Ref<T>> {
  static const char* kind() { return "behaviour"; }
  static bool read(const nlohmann::json& j, Ref<T>& out, FieldReadContext& ctx);
  // Only the object is written, not which behaviour on it was meant; the type T of the field
  // supplies that on reading.
  static nlohmann::json write(const Ref<T>& v, FieldWriteContext& ctx) {
    return FieldCodec<ObjectRef>::write(v.object(), ctx);
  }
};

// Shared by the asset kinds so that the template below stays a thin wrapper. Null or "" clears
// `out`; a path with no matching file fails and leaves `out` as it was.
bool read_asset_path(const nlohmann::json& j, AssetKind kind, std::string& out,
                     FieldReadContext& ctx);
template <AssetKind K>
struct FieldCodec<AssetRef<K>> {
  static const char* kind() { return asset_kind_info(K).name; }
  static bool read(const nlohmann::json& j, AssetRef<K>& out, FieldReadContext& ctx) {
    return read_asset_path(j, K, out.path, ctx);
  }
  static nlohmann::json write(const AssetRef<K>& v, FieldWriteContext&) {
    // Both branches are wrapped in json so that the conditional has one type. Null reads back as
    // an empty reference.
    return v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static const char* kind() { return "template"; }
  static bool read(const nlohmann::json& j, TemplateRef& out, FieldReadContext& ctx);
  static nlohmann::json write(const TemplateRef& v, FieldWriteContext&) {
    // Writes the path alone; the parsed template is loaded again from it on reading.
    return v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
  }
};

template <>
struct FieldCodec<DeferredTemplateRef> {
  // Reports the same kind as TemplateRef, so the kind text alone can't tell a deferred template
  // from a loaded one.
  static const char* kind() { return "template"; }
  static bool read(const nlohmann::json& j, DeferredTemplateRef& out, FieldReadContext& ctx);
  static nlohmann::json write(const DeferredTemplateRef& v, FieldWriteContext&) {
    return v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static const char* kind() { return "list"; }
  static bool read(const nlohmann::json& j, std::vector<T>& out, FieldReadContext& ctx) {
    if (!j.is_array()) return ctx.fail(std::string("expected a list, found ") + json_kind(j));
    // Elements are read into a new list that replaces `out` only once all have succeeded. A
    // failure leaves the old list whole, and a success replaces it entirely: reading [5] over [1,
    // 2, 3] gives [5]. Each element starts from T's default value, not from the old element at
    // that index.
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldReadContext::Scope scope(ctx, std::to_string(i));
      if (!FieldCodec<T>::read(j[i], items[i], ctx)) return false;
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json write(const std::vector<T>& v, FieldWriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const T& item : v) a.push_back(FieldCodec<T>::write(item, ctx));
    return a;
  }
};

// Enums read and write as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* kind() { return "enum"; }
  static bool read(const nlohmann::json& j, E& out, FieldReadContext& ctx) {
    int v = 0;
    // Goes through the int codec, so an enum field gets the same number checks and messages as an
    // int. Names given as strings are refused.
    if (!FieldCodec<int>::read(j, v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
  }
  static nlohmann::json write(const E& v, FieldWriteContext&) { return static_cast<int>(v); }
};

// Plain structs with `static void reflect(StructFields<S>&)` read from objects.
template <class S>
class StructFields {
 public:
  // Stores a reader and a writer that remember the member pointer and take the struct as an
  // argument, so one table serves all instances of S. M is deduced from the member and picks its
  // codec at compile time, which lets lists and nested structs work as fields. Returns the table
  // so that calls can be chained.
  template <class M>
  StructFields& field(const char* name, M S::*member) {
    entries_.push_back(
        {name,
         [member](S& s, const nlohmann::json& j, FieldReadContext& ctx) {
           return FieldCodec<M>::read(j, s.*member, ctx);
         },
         [member](const S& s, FieldWriteContext& ctx) { return FieldCodec<M>::write(s.*member, ctx); }});
    return *this;
  }
  struct Entry {
    std::string name;
    std::function<bool(S&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<nlohmann::json(const S&, FieldWriteContext&)> write;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

template <class S>
const StructFields<S>& struct_fields() {
  // Built on first use by a single call to S::reflect, then shared and never changed, so pointers
  // to its entries stay valid.
  static const StructFields<S> fields = [] {
    StructFields<S> f;
    S::reflect(f);
    return f;
  }();
  return fields;
}

// Chosen when S has a static reflect that accepts StructFields<S>&. The check looks at the call
// only and doesn't run it.
template <class S>
struct FieldCodec<S, std::void_t<decltype(S::reflect(std::declval<StructFields<S>&>()))>> {
  static const char* kind() { return "struct"; }
  static bool read(const nlohmann::json& j, S& out, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.fail(std::string("expected an object, found ") + json_kind(j));
    const auto& fields = struct_fields<S>();
    // Walks the keys in the JSON, not the registered fields, so a field missing from the JSON
    // keeps the value `out` already had. Values go straight into `out`, so after a failure the
    // fields read earlier keep their new values; a caller that needs all or nothing should read
    // into a copy.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto* entry = find_entry(fields, it.key());
      // A misspelt key is an error and not silently skipped. It is reported at the struct's own
      // path, since the scope for the key isn't open yet.
      if (!entry) return ctx.fail("unknown field \"" + it.key() + "\"");
      FieldReadContext::Scope scope(ctx, it.key());
      if (!entry->read(out, it.value(), ctx)) return false;
    }
    return true;
  }
  static nlohmann::json write(const S& v, FieldWriteContext& ctx) {
    nlohmann::json o = nlohmann::json::object();
    // Writes every registered field, even one still at its default. The json object sorts its
    // keys, so the output order doesn't follow the order in reflect.
    for (const auto& e : struct_fields<S>().entries()) o[e.name] = e.write(v, ctx);
    return o;
  }

 private:
  static const typename StructFields<S>::Entry* find_entry(const StructFields<S>& f,
                                                           const std::string& key) {
    // A linear search where the first match wins, so of two fields registered under one name only
    // the first can be read. Null means the name isn't registered.
    for (const auto& e : f.entries())
      if (e.name == key) return &e;
    return nullptr;
  }
};

}  // namespace brack
