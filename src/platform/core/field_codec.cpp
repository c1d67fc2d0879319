/*
 * Converts JSON into numbers, vectors, colours, rotations, object references and content paths,
 * and writes several of these back for dumps and clones. A reader returns true with `out` set, or
 * false after ctx.fail has stored the message and the JSON path. The vector and colour readers
 * share read_floats, rotations go through the Vec3 codec, and both template readers share
 * template_path. Object references are looked up through ctx.resolve_path, and asset and template
 * references through ctx.content, so the caller sets these before reading.
 */
#include "platform/core/field_codec.h"

#include <cmath>
#include <limits>

#include "platform/assets/content_library.h"
#include "platform/core/game_object.h"
#include "platform/core/json_text.h"
#include "platform/core/scene_file.h"

namespace brack {

// The phrase completes messages such as "expected a bool, found a list", so it carries its article
// where it needs one. The parser stores 3 as unsigned and -3 as signed, and both are "an integer";
// 2.0 is stored as a float and is "a number".
const char* json_kind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
  }
}

bool FieldCodec<int>::read(const nlohmann::json& j, int& out, FieldReadContext& ctx) {
  if (!j.is_number()) return ctx.fail(std::string("expected an integer, found ") + json_kind(j));
  std::string problem;
  if (json_to_int(j, out, problem)) return true;
  // This matches the text set by json_to_int word for word. If the wording there changes, this
  // line must follow, or the message no longer says what kind of value was found.
  if (problem == "expected a whole number") problem = "expected an integer, found " + std::string(json_kind(j));
  return ctx.fail(problem);
}

bool FieldCodec<float>::read(const nlohmann::json& j, float& out, FieldReadContext& ctx) {
  if (!j.is_number()) return ctx.fail(std::string("expected a number, found ") + json_kind(j));
  std::string problem;
  return json_to_float(j, out, problem) || ctx.fail(problem);
}

nlohmann::json FieldCodec<float>::write(const float& v, FieldWriteContext&) {
  // JSON has no NaN or infinity, so null takes their place in the output.
  if (!std::isfinite(v)) return nullptr;
  return v;
}

namespace {
// Fills out[0] up to out[j.size() - 1], so `out` needs room for max_n floats. Slots past the end
// of a shorter list keep what the caller put there, which is how a default gets through.
bool read_floats(const nlohmann::json& j, float* out, std::size_t min_n, std::size_t max_n,
                 FieldReadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() < min_n || j.size() > max_n || !std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); }))
    return ctx.fail(std::string("expected ") + what + ", found " + json_kind(j));
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string problem;
    if (!json_to_float(j[i], out[i], problem)) {
      // The scope puts the index into the error path, so a bad third component of "/offset" is
      // reported at "/offset/2".
      FieldReadContext::Scope scope(ctx, std::to_string(i));
      return ctx.fail(problem);
    }
  }
  return true;
}
}  // namespace

bool FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& out, FieldReadContext& ctx) {
  // Components go into a local array first, so `out` keeps its old value if one of them fails.
  float v[2];
  if (!read_floats(j, v, 2, 2, ctx, "[x, y]")) return false;
  out = {v[0], v[1]};
  return true;
}
nlohmann::json FieldCodec<Vec2>::write(const Vec2& v, FieldWriteContext&) { return {v.x, v.y}; }

bool FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& out, FieldReadContext& ctx) {
  float v[3];
  if (!read_floats(j, v, 3, 3, ctx, "[x, y, z]")) return false;
  out = {v[0], v[1], v[2]};
  return true;
}
nlohmann::json FieldCodec<Vec3>::write(const Vec3& v, FieldWriteContext&) {
  return {v.x, v.y, v.z};
}

bool FieldCodec<Vec4>::read(const nlohmann::json& j, Vec4& out, FieldReadContext& ctx) {
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red (1, 0, 0, 1).
  float v[4] = {0, 0, 0, 1};
  if (!read_floats(j, v, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
nlohmann::json FieldCodec<Vec4>::write(const Vec4& v, FieldWriteContext&) {
  return {v.x, v.y, v.z, v.w};
}

bool FieldCodec<Quat>::read(const nlohmann::json& j, Quat& out, FieldReadContext& ctx) {
  Vec3 e;
  if (!FieldCodec<Vec3>::read(j, e, ctx)) return false;
  out = euler_degrees(e);
  return true;
}
nlohmann::json FieldCodec<Quat>::write(const Quat& q, FieldWriteContext& ctx) {
  // One rotation has several sets of Euler angles, so the numbers written can differ from those in
  // the content file.
  return FieldCodec<Vec3>::write(to_euler_degrees(q), ctx);
}

bool FieldCodec<ObjectRef>::read(const nlohmann::json& j, ObjectRef& out, FieldReadContext& ctx) {
  // Null and "" both mean no object, and succeed without calling resolve_path.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out = nullptr;
    return true;
  }
  // {"$external": 2} is looked up as "$external:2". A null answer is accepted here and leaves the
  // reference empty, while an ordinary path that finds nothing is an error.
  if (j.is_object() && j.contains("$external") && j["$external"].is_number_integer()) {
    // Only produced when cloning a live object; resolve_path knows the table.
    GameObject* o = ctx.resolve_path ? ctx.resolve_path("$external:" + std::to_string(j["$external"].get<int>())) : nullptr;
    out = ObjectRef(o);
    return true;
  }
  if (!j.is_string()) return ctx.fail(std::string("expected an object path, found ") + json_kind(j));
  const std::string& path = j.get_ref<const std::string&>();
  GameObject* o = ctx.resolve_path ? ctx.resolve_path(path) : nullptr;
  if (!o) return ctx.fail("no object at path \"" + path + "\"");
  out = ObjectRef(o);
  return true;
}

nlohmann::json FieldCodec<ObjectRef>::write(const ObjectRef& v, FieldWriteContext& ctx) {
  GameObject* o = v.get();
  if (!o) return nullptr;
  if (ctx.clone_root) {
    if (o->is_descendant_of(*ctx.clone_root)) {
      // Path from the clone's top, the root's own name first.
      std::string p = o->name();
      // Climbs from the object to the root, putting each parent's name in front: "barrel", then
      // "turret/barrel", then "tank/turret/barrel" when "tank" is the clone root.
      for (const GameObject* a = o; a != ctx.clone_root;) {
        a = a->parent();
        p = a->name() + "/" + p;
      }
      return p;
    }
    if (ctx.externals) {
      // The index is the entry's place in the list, so the first outside reference is 0. An object
      // referenced twice gets two entries, and the list must keep its order until the clone is
      // read.
      ctx.externals->push_back(v);
      return nlohmann::json{{"$external", static_cast<int>(ctx.externals->size() - 1)}};
    }
  }
  return o->path();
}

bool read_behaviour_ref(const nlohmann::json& j, ObjectRef& object, FieldReadContext& ctx) {
  return FieldCodec<ObjectRef>::read(j, object, ctx);
}

bool read_asset_path(const nlohmann::json& j, AssetKind kind, std::string& out,
                     FieldReadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out.clear();
    return true;
  }
  if (!j.is_string())
    return ctx.fail(std::string("expected a ") + asset_kind_info(kind).name + " path, found " +
                    json_kind(j));
  const std::string& path = j.get_ref<const std::string&>();
  // The file check needs a content library. With none set, the path is accepted as it stands.
  if (ctx.content && ctx.content->resolve(kind, path).empty())
    return ctx.fail(std::string("no ") + asset_kind_info(kind).name + " file for \"" + path + "\"");
  if (ctx.content && kind == AssetKind::sound) ctx.content->note_sound(path);
  out = path;
  return true;
}

namespace {
// A template field's text: null or "" for none (true with `path` empty), a
// path string, or a failure naming what stood there.
bool template_path(const nlohmann::json& j, std::string& path, FieldReadContext& ctx) {
  path.clear();
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) return true;
  if (!j.is_string()) return ctx.fail(std::string("expected a template path, found ") + json_kind(j));
  path = j.get_ref<const std::string&>();
  return true;
}
}  // namespace

bool FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out,
                                   FieldReadContext& ctx) {
  std::string path;
  if (!template_path(j, path, ctx)) return false;
  // Cleared before loading, so a failed load leaves an empty reference and not the previous
  // template.
  out = {};
  if (path.empty()) return true;
  if (!ctx.content) return ctx.fail("no content library to load template \"" + path + "\"");
  std::string error;
  auto t = ctx.content->load_template(path, error);
  if (!t) return ctx.fail("template \"" + path + "\": " + error);
  out.path = path;
  out.tmpl = std::move(t);
  return true;
}

bool FieldCodec<DeferredTemplateRef>::read(const nlohmann::json& j, DeferredTemplateRef& out,
                                           FieldReadContext& ctx) {
  std::string path;
  if (!template_path(j, path, ctx)) return false;
  // Only the presence of the file is checked, and without a content library not even that, whereas
  // a TemplateRef fails when there is no library to load from.
  if (!path.empty() && ctx.content && !ctx.content->has_template(path))
    return ctx.fail("no template file for \"" + path + "\"");
  out.path = path;
  return true;
}

}  // namespace brack
