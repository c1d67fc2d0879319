/*
 * Turns a model's JSON into a checked list of parts and remembers the outcome. load_model finds
 * the file and fetches its JSON through the content library, and parse_model walks the top-level
 * keys and hands each part to read_part. Parts are added one at a time, and each is checked
 * against those already added, so their order in the file matters. The first problem ends the
 * parse, and the path kept in the read context tells the error where it was.
 */
#include "platform/assets/model.h"

#include <map>

#include "platform/assets/content_library.h"
#include "platform/core/field_codec.h"

namespace brack {

// Indexed by the enum's value, so the names must stay in PartShape's order; capsule is value 3 and
// picks the fourth name.
const char* part_shape_name(PartShape s) {
  static const char* const kNames[] = {"box", "cylinder", "sphere", "capsule", "plane", "terrain"};
  return kNames[static_cast<int>(s)];
}

// Tries each shape's name in turn. The bound of 6 must match the name table, and `out` is left
// alone when nothing matches.
bool parse_part_shape(const std::string& text, PartShape& out) {
  for (int i = 0; i < 6; ++i)
    if (text == part_shape_name(static_cast<PartShape>(i))) {
      out = static_cast<PartShape>(i);
      return true;
    }
  return false;
}

// A linear search over the parts added so far; during a parse that means earlier parts only.
int Model::find_part(const std::string& name) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Metres; the largest terrain we author is a few hundred across.
constexpr float kMostPartSize = 10000.0f;

// Fills `p` key by key; a key that is not given keeps ModelPart's default. `p` must not be in
// `model` yet, or the duplicate check below would find the part itself.
bool read_part(const nlohmann::json& j, const Model& model, ModelPart& p, FieldReadContext& ctx,
               const std::string& ptr) {
  if (!j.is_object()) return ctx.fail("a part is an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const nlohmann::json& v = it.value();
    ctx.json_path = ptr + "/" + k;
    if (k == "name") {
      if (!FieldCodec<std::string>::read(v, p.name, ctx)) return false;
    } else if (k == "parent") {
      std::string parent;
      if (!FieldCodec<std::string>::read(v, parent, ctx)) return false;
      if (!parent.empty()) {
        // Only earlier parts can be found, so a parent's index is below its child's and no circle
        // can form. ModelInstance::build relies on this to have the parent object ready.
        p.parent = model.find_part(parent);
        if (p.parent < 0) return ctx.fail("parent \"" + parent + "\" is not an earlier part");
      }
    } else if (k == "shape") {
      std::string shape;
      if (!FieldCodec<std::string>::read(v, shape, ctx)) return false;
      if (!parse_part_shape(shape, p.shape)) return ctx.fail("unknown shape \"" + shape + "\"");
    } else if (k == "size") {
      if (!FieldCodec<Vec3>::read(v, p.size, ctx)) return false;
      for (int a = 0; a < 3; ++a)
        if (p.size[a] < 0.0f || p.size[a] > kMostPartSize)
          return ctx.fail("size " + std::to_string(p.size[a]) + " is out of range 0.." +
                          std::to_string(static_cast<int>(kMostPartSize)));
    } else if (k == "color") {
      if (!FieldCodec<Vec4>::read(v, p.color, ctx)) return false;
    } else if (k == "position") {
      if (!FieldCodec<Vec3>::read(v, p.position, ctx)) return false;
    } else if (k == "rotation") {
      if (!FieldCodec<Vec3>::read(v, p.rotation, ctx)) return false;
    } else if (k == "smooth") {
      if (!FieldCodec<bool>::read(v, p.smooth, ctx)) return false;
    } else if (k == "rides") {
      if (!FieldCodec<bool>::read(v, p.rides, ctx)) return false;
    } else if (k == "texture") {
      if (!FieldCodec<std::string>::read(v, p.texture, ctx)) return false;
    } else if (k == "texture_scale") {
      if (!FieldCodec<float>::read(v, p.texture_scale, ctx)) return false;
      if (!(p.texture_scale > 0.0f)) return ctx.fail("texture_scale must be above 0");
    } else if (k == "resolution") {
      if (!FieldCodec<int>::read(v, p.resolution, ctx)) return false;
      // Zero cannot be given, so a resolution still 0 after the loop means the key was left out.
      if (p.resolution < 2 || p.resolution > 1024) return ctx.fail("resolution must be 2..1024");
    } else if (k == "heights") {
      if (!v.is_array()) return ctx.fail("heights are a list of rows");
      p.heights.clear();
      for (const auto& row : v) {
        std::vector<float> r;
        if (!FieldCodec<std::vector<float>>::read(row, r, ctx)) return false;
        // Rows are joined end to end into one list. The total is compared after the loop, since
        // "heights" may be read before "resolution".
        p.heights.insert(p.heights.end(), r.begin(), r.end());
      }
    } else {
      return ctx.fail("unknown key \"" + k + "\"");
    }
  }
  // The checks from here on concern the part as a whole, so errors point at the part and not at
  // the last key read.
  ctx.json_path = ptr;
  if (p.name.empty()) return ctx.fail("a part needs a name");
  if (model.find_part(p.name) >= 0) return ctx.fail("part name \"" + p.name + "\" used twice");
  if (p.rides && p.parent < 0) return ctx.fail("part \"" + p.name + "\" rides but has no parent part");
  if (p.shape == PartShape::terrain) {
    if (p.resolution == 0) return ctx.fail("terrain needs a resolution");
    // With resolution 3, the joined rows must hold 9 heights.
    if (p.heights.size() != static_cast<std::size_t>(p.resolution) * p.resolution)
      return ctx.fail("terrain needs resolution x resolution heights");
  }
  return true;
}

}  // namespace

std::shared_ptr<const Model> parse_model(const nlohmann::json& j, const std::string& file,
                                         const std::string& path, ContentLibrary* content,
                                         std::string& error) {
  auto model = std::make_shared<Model>();
  model->path = path;
  FieldReadContext ctx;
  ctx.file = file;
  ctx.content = content;
  // Builds the one-line error from the context, such as "FILE: /parts/2/size: ..."; an empty path,
  // meaning the document itself, shows as "/".
  auto fail = [&]() -> std::shared_ptr<const Model> {
    error = ctx.file + ": " + (ctx.json_path.empty() ? "/" : ctx.json_path) + ": " + ctx.error;
    return nullptr;
  };
  if (!j.is_object()) {
    ctx.error = "a model is an object";
    return fail();
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.json_path = "/" + it.key();
    if (it.key() == "parts") {
      if (!it->is_array()) {
        ctx.error = "parts are a list";
        return fail();
      }
      for (std::size_t i = 0; i < it->size(); ++i) {
        ModelPart p;
        if (!read_part((*it)[i], *model, p, ctx, "/parts/" + std::to_string(i))) return fail();
        // Added only once it has passed, so the next part can name it as parent and cannot reuse
        // its name.
        model->parts.push_back(std::move(p));
      }
    } else if (it.key() == "wrecked") {
      if (!read_asset_path(*it, AssetKind::model, model->wrecked, ctx)) return fail();
    } else {
      ctx.error = "unknown key \"" + it.key() + "\"";
      return fail();
    }
  }
  return model;
}

// The cache is keyed by the library's address and the content path, so two libraries do not share
// entries. Entries are not dropped, so a file changed after its first load is not read again
// through the same library.
std::shared_ptr<const Model> load_model(ContentLibrary& content, const std::string& path,
                                        std::string& error, bool* first_report) {
  // Failures are cached too: a broken model is read, and reported, once.
  struct Entry {
    std::shared_ptr<const Model> model;
    std::string error;
  };
  static std::map<std::pair<const ContentLibrary*, std::string>, Entry> cache;
  const auto key = std::make_pair(&content, path);
  if (auto it = cache.find(key); it != cache.end()) {
    if (first_report) *first_report = false;
    error = it->second.error;
    return it->second.model;
  }
  if (first_report) *first_report = true;
  Entry entry;
  const auto file = content.resolve(AssetKind::model, path);
  if (file.empty()) {
    entry.error = "no model file for \"" + path + "\"";
  } else {
    // The library's json call takes a path relative to its root, while the error text from
    // parse_model names the full file.
    const std::string relative = std::filesystem::relative(file, content.root()).string();
    if (auto j = content.json(relative, entry.error))
      entry.model = parse_model(*j, file.string(), path, &content, entry.error);
  }
  // Copied out before the entry is moved into the cache.
  error = entry.error;
  return cache.emplace(key, std::move(entry)).first->second.model;
}

}  // namespace brack
