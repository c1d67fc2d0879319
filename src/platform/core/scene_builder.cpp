/*
 * Turns content JSON into trees of game objects and describes live trees in the same JSON shape.
 * Building takes two passes: make creates the objects and components of all roots and queues each
 * component in pending_, then apply_fields sets their registered fields, so a reference can name
 * an object that stands later in the list. The first problem ends the build: fail records where
 * and what, and cleanup formats the message and frees the objects. Finished roots sit in roots_
 * and the one under construction in partial_, so a failure at any depth can reach them all.
 */
#include "platform/core/scene_builder.h"

#include <algorithm>

#include "platform/core/json_text.h"
#include "platform/core/scene_file.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace brack {

namespace {

// A component waiting for the second pass. desc points into the request's JSON, so that JSON must
// stay alive and unchanged until run returns.
struct Pending {
  Behaviour* behaviour;
  const nlohmann::json* desc;
  std::string pointer;
};

class Builder {
 public:
  Builder(World& world, const BuildRequest& req) : world_(world), req_(req) {}

  // The caller's roots are assigned only on success; after a failure that vector is as it was, and
  // only error has changed.
  bool run(std::vector<GameObject*>& roots, std::string& error) {
    const auto& list = *req_.roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Without a supplied pointer the index is used, so the third root reports errors under "/2".
      // A template's root pointer is "", which makes its paths start at "/components/0" and the
      // like.
      const std::string ptr = req_.root_pointers && i < req_.root_pointers->size()
                                  ? (*req_.root_pointers)[i]
                                  : "/" + std::to_string(i);
      GameObject* root = make(list[i], ptr, req_.parent);
      if (!root) return cleanup(error);
      // make has just cleared partial_, so the root passes from partial_ to roots_ and cleanup
      // cannot free it twice.
      roots_.push_back(root);
    }
    // Must wait until every root exists, since resolve searches roots_ and would miss the ones not
    // yet built.
    for (const Pending& p : pending_)
      if (!apply_fields(p)) return cleanup(error);
    roots = roots_;
    return true;
  }

 private:
  bool cleanup(std::string& error) {
    // An empty path means the whole document, as when a template's root is not an object, and is
    // printed as "/".
    error = req_.file + ": " + (where_.empty() ? "/" : where_) + ": " + problem_;
    for (GameObject* r : roots_) world_.free_detached(*r);
    if (partial_) world_.free_detached(*partial_);
    return false;
  }
  // Returns false so that a bool method can record the problem and leave in one statement;
  // fail_null does the same for those returning a pointer.
  bool fail(std::string where, std::string problem) {
    where_ = std::move(where);
    problem_ = std::move(problem);
    return false;
  }

  // Builds one object and, by recursion, its children. Returns null once a problem is recorded;
  // objects already made stay linked under their root for cleanup to free.
  GameObject* make(const nlohmann::json& d, const std::string& ptr, GameObject* parent) {
    if (!d.is_object()) {
      fail(ptr, std::string("expected an object, found ") + json_kind(d));
      return nullptr;
    }
    static const char* const kKeys[] = {"name", "tag", "layer", "active", "transform",
                                        "components", "children"};
    // A misspelt key such as "childs" is reported instead of silently ignored. This check and the
    // name check run before make_detached, so their failures leave no new object behind.
    for (auto it = d.begin(); it != d.end(); ++it)
      if (std::find_if(std::begin(kKeys), std::end(kKeys),
                       [&](const char* k) { return it.key() == k; }) == std::end(kKeys)) {
        fail(ptr + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        return nullptr;
      }
    std::string name = "object";
    if (d.contains("name")) {
      if (!d["name"].is_string()) return fail_null(ptr + "/name", "expected a string");
      name = d["name"].get<std::string>();
    }
    GameObject& o = world_.make_detached(name, parent);
    // Only a root has the request's parent, since a child's parent is an object made here.
    // partial_ therefore stays on the root while its descendants are built.
    if (parent == req_.parent) partial_ = &o;
    if (d.contains("tag")) {
      if (!d["tag"].is_string()) return fail_null(ptr + "/tag", "expected a string");
      o.set_tag(d["tag"].get<std::string>());
    }
    if (d.contains("layer")) {
      const auto& l = d["layer"];
      long long layer = 0;
      std::string problem;
      // Tests the JSON type first, so 3.0 is refused although its value is whole. The text in
      // problem is dropped in favour of one message for both cases.
      if (!l.is_number_integer() || !json_to_int(l, 0, 31, layer, problem))
        return fail_null(ptr + "/layer", "expected a layer 0..31");
      o.set_layer(static_cast<int>(layer));
    }
    if (d.contains("active")) {
      if (!d["active"].is_boolean()) return fail_null(ptr + "/active", "expected a bool");
      o.set_active(d["active"].get<bool>());
    }
    if (d.contains("transform") && !read_transform(d["transform"], ptr + "/transform", o))
      return nullptr;
    if (d.contains("components")) {
      const auto& comps = d["components"];
      if (!comps.is_array()) return fail_null(ptr + "/components", "expected a list");
      for (std::size_t i = 0; i < comps.size(); ++i) {
        const std::string cptr = ptr + "/components/" + std::to_string(i);
        const auto& c = comps[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          return fail_null(cptr, "a component needs a \"type\"");
        const std::string type_name = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(type_name);
        if (!type) return fail_null(cptr + "/type", "unknown type \"" + type_name + "\"");
        Behaviour* b = o.add_component(*type);
        if (c.contains("enabled")) {
          if (!c["enabled"].is_boolean()) return fail_null(cptr + "/enabled", "expected a bool");
          b->set_enabled(c["enabled"].get<bool>());
        }
        // Only "type" and "enabled" are handled in this pass. The other keys wait, because their
        // values may refer to objects that do not exist yet.
        pending_.push_back({b, &c, cptr});
      }
    }
    if (d.contains("children")) {
      const auto& kids = d["children"];
      if (!kids.is_array()) return fail_null(ptr + "/children", "expected a list");
      for (std::size_t i = 0; i < kids.size(); ++i)
        if (!make(kids[i], ptr + "/children/" + std::to_string(i), &o)) return nullptr;
    }
    // Reached only when the whole subtree succeeded; every earlier return leaves partial_ set for
    // cleanup.
    if (parent == req_.parent) partial_ = nullptr;
    return &o;
  }

  GameObject* fail_null(std::string where, std::string problem) {
    fail(std::move(where), std::move(problem));
    return nullptr;
  }

  // Keys left out keep the transform's defaults: position 0, no rotation, scale 1. Values set
  // before a bad key need no undoing, because the failure discards the whole object.
  bool read_transform(const nlohmann::json& t, const std::string& ptr, GameObject& o) {
    if (!t.is_object()) return fail(ptr, "expected an object");
    FieldReadContext ctx;
    ctx.file = req_.file;
    for (auto it = t.begin(); it != t.end(); ++it) {
      ctx.json_path = ptr + "/" + it.key();
      Vec3 v;
      if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale")
        return fail(ctx.json_path, "unknown key \"" + it.key() + "\"");
      if (!FieldCodec<Vec3>::read(it.value(), v, ctx)) return fail(ctx.json_path, ctx.error);
      if (it.key() == "position") o.transform().set_local_position(v);
      else if (it.key() == "rotation") o.transform().set_local_euler_angles(v);
      else o.transform().set_local_scale(v);
    }
    return true;
  }

  // Finds the target of a reference. "$external:2" is entry 2 of the request's externals, and null
  // if the list is absent or too short. Otherwise the first part names a root and the rest is
  // searched below it: "ship/gun/tip" looks for "gun/tip" under "ship".
  GameObject* resolve(std::string_view path) const {
    if (path.starts_with("$external:")) {
      if (!req_.externals) return nullptr;
      // 10 is the length of "$external:", so only the index is parsed.
      const std::size_t i = std::stoul(std::string(path.substr(10)));
      return i < req_.externals->size() ? (*req_.externals)[i].get() : nullptr;
    }
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // The first root with this name decides the result; a later root of the same name is not tried
    // when find_path comes back empty.
    for (GameObject* r : roots_)
      if (r->name() == head)
        return slash == std::string_view::npos ? r : r->find_path(path.substr(slash + 1));
    return nullptr;
  }

  bool apply_fields(const Pending& p) {
    const TypeInfo& type = p.behaviour->type();
    FieldReadContext ctx;
    ctx.file = req_.file;
    ctx.content = req_.content;
    ctx.resolve_path = [this](std::string_view path) { return resolve(path); };
    for (auto it = p.desc->begin(); it != p.desc->end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      ctx.json_path = p.pointer + "/" + it.key();
      const FieldInfo* f = type.find_field(it.key());
      if (!f) return fail(ctx.json_path, "unknown field \"" + it.key() + "\" of " + type.name);
      // A codec may set error_path to point deeper than the field, for instance at one list
      // element; without it the field's own path is reported.
      if (!f->read(*p.behaviour, f->member.get(), it.value(), ctx))
        return fail(ctx.error_path.empty() ? ctx.json_path : ctx.error_path, ctx.error);
    }
    // Rules run after all fields are set, so one can compare several fields. They also run for a
    // component that lists no fields, and then judge its defaults.
    for (const FieldCheck& c : type.checks)
      if (std::string problem = c.rule(*p.behaviour); !problem.empty())
        return fail(p.pointer + "/" + c.field, problem);
    return true;
  }

  World& world_;
  const BuildRequest& req_;
  std::vector<GameObject*> roots_;
  GameObject* partial_ = nullptr;
  std::vector<Pending> pending_;
  std::string where_, problem_;
};

// Writes the keys that make and apply_fields read. root and externals pass unchanged through the
// recursion, so each reference is judged against the whole tree and one list collects those that
// leave it.
nlohmann::json describe(const GameObject& o, const GameObject& root,
                        std::vector<ObjectRef>& externals) {
  nlohmann::json d;
  d["name"] = o.name();
  d["tag"] = o.tag();
  d["layer"] = o.layer();
  d["active"] = o.active_self();
  FieldWriteContext wctx{&root, &externals};
  const Transform& t = o.transform();
  d["transform"] = {{"position", FieldCodec<Vec3>::write(t.local_position(), wctx)},
                    {"rotation", FieldCodec<Vec3>::write(t.local_euler_angles(), wctx)},
                    {"scale", FieldCodec<Vec3>::write(t.local_scale(), wctx)}};
  nlohmann::json comps = nlohmann::json::array();
  for (const auto& b : o.behaviours()) {
    // Destroyed behaviours, like destroyed children below, may still be listed here but must not
    // reappear in a clone.
    if (b->destroyed()) continue;
    nlohmann::json c;
    c["type"] = b->type().name;
    c["enabled"] = b->enabled();
    for (const FieldInfo& f : b->type().fields) {
      nlohmann::json v = f.write(*b, f.member.get(), wctx);
      // With the key left out, a rebuilt component keeps its default for the field. Nulls of other
      // kinds are written.
      if (v.is_null() && std::string_view(f.kind) == "float") continue;  // not finite
      c[f.name.str()] = std::move(v);
    }
    comps.push_back(std::move(c));
  }
  d["components"] = std::move(comps);
  nlohmann::json kids = nlohmann::json::array();
  for (const GameObject* c : o.children())
    if (!c->destroyed()) kids.push_back(describe(*c, root, externals));
  d["children"] = std::move(kids);
  return d;
}

}  // namespace

bool build_objects(World& world, const BuildRequest& request, std::vector<GameObject*>& roots,
                   std::string& error) {
  // A Builder serves one build, as its lists and error state are never reset.
  Builder b(world, request);
  return b.run(roots, error);
}

nlohmann::json describe_object(const GameObject& root, std::vector<ObjectRef>& externals) {
  return describe(root, root, externals);
}

}  // namespace brack
