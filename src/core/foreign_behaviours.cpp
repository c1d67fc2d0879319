/*
 * Fields are reached through the type's registered record instead of a C++ member. Reading runs
 * the field's write function to get JSON, and the typed readers then check its shape before
 * converting, so a wrong type gives nullopt just as an unknown name does. set_field goes the other
 * way, handing JSON to the field's read function.
 */
#include "core/foreign_behaviours.h"

#include "platform/core/type_registry.h"

namespace brack::foreign {

Behaviour* find_behaviour(const GameObject& object, std::string_view type_name) {
  // Destroyed behaviours can still stand in the list, so they are passed over and a later live one
  // of the same type is found.
  for (const auto& b : object.behaviours())
    if (!b->destroyed() && b->type().name == type_name) return b.get();
  return nullptr;
}

bool set_enabled(GameObject& object, std::string_view type_name, bool enabled) {
  Behaviour* b = find_behaviour(object, type_name);
  if (!b) return false;
  b->set_enabled(enabled);
  return true;
}

namespace {
std::optional<nlohmann::json> write_field(const Behaviour& b, std::string_view field,
                                          FieldWriteContext& ctx) {
  const FieldInfo* f = b.type().find_field(field);
  // A field registered without a write function counts as absent.
  if (!f || !f->write) return std::nullopt;
  return f->write(b, f->member.get(), ctx);
}
}  // namespace

std::optional<nlohmann::json> field_json(const Behaviour& b, std::string_view field) {
  FieldWriteContext ctx;
  return write_field(b, field, ctx);
}

std::optional<int> int_field(const Behaviour& b, std::string_view field) {
  auto j = field_json(b, field);
  // A whole number held as a float, such as 2.0, is refused here, and so is a boolean.
  if (!j || !j->is_number_integer()) return std::nullopt;
  return j->get<int>();
}

std::optional<bool> bool_field(const Behaviour& b, std::string_view field) {
  auto j = field_json(b, field);
  if (!j || !j->is_boolean()) return std::nullopt;
  return j->get<bool>();
}

std::optional<std::vector<int>> int_list_field(const Behaviour& b, std::string_view field) {
  auto j = field_json(b, field);
  if (!j || !j->is_array()) return std::nullopt;
  std::vector<int> out;
  out.reserve(j->size());
  for (const auto& item : *j) {
    // One unfit entry drops the whole list; skipping it would shift the later entries to wrong
    // positions.
    if (!item.is_number_integer()) return std::nullopt;
    out.push_back(item.get<int>());
  }
  return out;
}

std::optional<std::vector<ObjectRef>> object_list_field(const Behaviour& b, std::string_view field) {
  // Written as if cloning a tree that holds nothing, every reference leaves
  // it and comes back as a live handle instead of a path that names might
  // make ambiguous.
  GameObject nothing(b.world(), std::string());
  // The written items hold only indices into this list. With A and B in it, the items
  // {"$external": 0}, null, {"$external": 1} come back as A, an empty handle, B.
  std::vector<ObjectRef> externals;
  FieldWriteContext ctx;
  ctx.clone_root = &nothing;
  ctx.externals = &externals;
  auto j = write_field(b, field, ctx);
  if (!j || !j->is_array()) return std::nullopt;
  std::vector<ObjectRef> out;
  out.reserve(j->size());
  for (const auto& item : *j) {
    if (item.is_null()) {
      // An empty handle keeps the place, so positions still match the content.
      out.emplace_back();
      continue;
    }
    if (!item.is_object() || !item.contains("$external")) return std::nullopt;
    const int index = item["$external"].get<int>();
    if (index < 0 || static_cast<std::size_t>(index) >= externals.size()) return std::nullopt;
    out.push_back(externals[static_cast<std::size_t>(index)]);
  }
  return out;
}

std::optional<float> float_field(const Behaviour& b, std::string_view field) {
  auto j = field_json(b, field);
  // Integers pass too, so a value written as 2 is read as 2.0.
  if (!j || !j->is_number()) return std::nullopt;
  return j->get<float>();
}

std::optional<Vec3> vec3_field(const Behaviour& b, std::string_view field) {
  auto j = field_json(b, field);
  if (!j || !j->is_array() || j->size() != 3) return std::nullopt;
  for (const auto& c : *j)
    if (!c.is_number()) return std::nullopt;
  return Vec3((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>());
}

bool set_field(Behaviour& b, std::string_view field, const nlohmann::json& value) {
  const FieldInfo* f = b.type().find_field(field);
  if (!f || !f->read) return false;
  FieldReadContext ctx;
  // No content file stands behind the value, so the context gets a label for its origin and a path
  // made from the field name, such as /level_no.
  ctx.file = "(set by code)";
  ctx.json_path = std::string("/") + std::string(field);
  return f->read(b, f->member.get(), value, ctx);
}

Behaviour* find_behaviour_with_field(const GameObject& root, std::string_view field) {
  for (const auto& b : root.behaviours())
    if (!b->destroyed() && b->type().find_field(field)) return b.get();
  // The search goes depth first: a match deep under the first child wins over one directly on the
  // second. A destroyed child is skipped with its whole subtree.
  for (const GameObject* child : root.children())
    if (child && !child->destroyed())
      if (Behaviour* found = find_behaviour_with_field(*child, field)) return found;
  return nullptr;
}

}  // namespace brack::foreign
