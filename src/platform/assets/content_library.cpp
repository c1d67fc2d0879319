/*
 * Finds the content directory and turns names relative to it into file paths, parsed JSON, and
 * checked scenes and templates. Scenes and templates are first parsed into a list of root objects
 * with their JSON pointers, then built once in a scratch world as a check. Successful loads by
 * name are cached, while a failed one is tried again from disk at the next request. Building can
 * ask this same library for nested templates, so load_template may re-enter itself, and loading_
 * holds the chain of templates in progress.
 */
#include "platform/assets/content_library.h"

#include <fstream>
#include <sstream>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/scene_builder.h"
#include "platform/core/world.h"

namespace brack {

namespace fs = std::filesystem;

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}
ContentLibrary::~ContentLibrary() = default;

// A non-empty environment variable wins and is returned without checking that the directory
// exists. Next comes a walk up from the running binary, and last the source tree's own content.
fs::path ContentLibrary::default_root() {
  // BRACKMOOR_CONTENT is the name players and packagers use; BRACK_CONTENT
  // is the older one the tools still set.
  for (const char* name : {"BRACKMOOR_CONTENT", "BRACK_CONTENT"})
    if (const char* env = std::getenv(name); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Beside the binary or above it (a build tree), or where an install puts
    // it: <prefix>/bin/brackmoor reads <prefix>/share/brackmoor/content.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
      // Asking for the scenes directory inside keeps an unrelated directory called content from
      // matching. For a binary in /usr/bin the walk tries /usr/bin/content,
      // /usr/bin/share/brackmoor/content, /usr/content and then /usr/share/brackmoor/content, and
      // stops before the root directory.
      if (fs::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
      const fs::path installed = dir / "share" / "brackmoor" / "content";
      if (fs::is_directory(installed / "scenes", ec)) return installed;
    }
  }
  return fs::path(BRACK_SOURCE_DIR) / "content";
}

namespace {
bool read_text(const fs::path& file, std::string& out) {
  std::error_code ec;
  // Opening a directory as a stream can succeed on some platforms, so anything but a regular file
  // is turned away first. On failure `out` is left untouched.
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool parse_json(std::string_view text, const std::string& file, nlohmann::json& out,
                std::string& error) {
  return parse_json_text(text, file, out, error);
}

// A safe content path: relative, no "..", no empty parts.
bool safe_relative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound includes the end of the path so that a trailing slash is caught: for "a/" the second
  // pass starts at 2, the size, and finds an empty part.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}
}  // namespace

fs::path ContentLibrary::resolve(AssetKind kind, std::string_view path) const {
  if (!safe_relative(path)) return {};
  const AssetKindInfo& info = asset_kind_info(kind);
  std::error_code ec;
  const fs::path base = root_ / std::string(path);
  // An extension in the name does not settle it: when no such file exists, the kind's extensions
  // are still tried below, and the first that gives a file wins.
  if (base.has_extension() && fs::is_regular_file(base, ec)) return base;
  for (const char* ext : info.extensions) {
    if (!ext) break;
    fs::path candidate = base;
    // Appends instead of replacing, so a dotted name keeps its dot: "demo_soldier.clips" with
    // ".json" becomes "demo_soldier.clips.json".
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::shared_ptr<const nlohmann::json> ContentLibrary::json(std::string_view relative,
                                                           std::string& error) {
  // A cached document is returned without looking at the disk, so later edits to its file are not
  // seen through it.
  if (auto it = json_.find(relative); it != json_.end()) return it->second;
  if (!safe_relative(relative)) {
    error = std::string(relative) + ": not a content path";
    return nullptr;
  }
  const fs::path file = root_ / std::string(relative);
  std::string text;
  if (!read_text(file, text)) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  auto parsed = std::make_shared<nlohmann::json>();
  if (!parse_json(text, file.string(), *parsed, error)) return nullptr;
  json_.emplace(std::string(relative), parsed);
  return parsed;
}

std::shared_ptr<SceneFile> ContentLibrary::parse(const fs::path& file, std::string name,
                                                 bool single_root, std::string& error) {
  std::string text;
  if (!read_text(file, text)) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  return parse_text(text, file.string(), std::move(name), single_root, error);
}

std::shared_ptr<SceneFile> ContentLibrary::parse_text(std::string_view text, std::string file,
                                                      std::string name, bool single_root,
                                                      std::string& error) {
  nlohmann::json j;
  if (!parse_json(text, file, j, error)) return nullptr;
  // load_template casts the result back to Template, which holds because single_root creates one
  // here.
  std::shared_ptr<SceneFile> out = single_root ? std::make_shared<Template>() : std::make_shared<SceneFile>();
  out->name = std::move(name);
  out->file = std::move(file);
  if (single_root) {
    if (!j.is_object()) {
      error = out->file + ": /: a template is one object";
      return nullptr;
    }
    // Wrapped in a list of one so that check handles templates and scenes alike. The empty JSON
    // pointer stands for the whole document.
    out->roots = nlohmann::json::array({j});
    out->root_pointers = {""};
  } else {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
      error = out->file + ": /objects: a scene needs a list of objects";
      return nullptr;
    }
    // Any other top-level key is refused, so a misspelt one is reported instead of being silently
    // ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects") {
        error = out->file + ": /" + it.key() + ": unknown key \"" + it.key() + "\"";
        return nullptr;
      }
    out->roots = j["objects"];
    // Pointers run parallel to the roots, so the third object gets "/objects/2".
    for (std::size_t i = 0; i < out->roots.size(); ++i)
      out->root_pointers.push_back("/objects/" + std::to_string(i));
  }
  return out;
}

bool ContentLibrary::check(const SceneFile& file, std::string& error) {
  // Building the file once in a scratch world checks every type, field, value
  // and reference; the objects never live.
  if (!scratch_) {
    // The scratch world is made at the first check and kept for later ones, including the nested
    // checks of templates that a build asks for.
    WorldOptions o;
    o.content = this;
    scratch_ = std::make_unique<World>(o);
  }
  BuildRequest req{&file.roots, &file.root_pointers, file.file, this, nullptr, nullptr};
  std::vector<GameObject*> roots;
  if (!build_objects(*scratch_, req, roots, error)) return false;
  for (GameObject* r : roots) scratch_->free_detached(*r);
  return true;
}

std::shared_ptr<const SceneFile> ContentLibrary::scene(std::string_view name, std::string& error) {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
  // Scenes sit directly in the scenes directory, so a slash is refused even where the path would
  // otherwise be valid.
  if (!safe_relative(name) || name.find('/') != std::string_view::npos) {
    error = "\"" + std::string(name) + "\" is not a scene name";
    return nullptr;
  }
  const fs::path file = root_ / "scenes" / (std::string(name) + ".json");
  auto parsed = parse(file, std::string(name), false, error);
  if (!parsed || !check(*parsed, error)) return nullptr;
  scenes_.emplace(std::string(name), parsed);
  return parsed;
}

// Looks for the file without parsing it, so true does not promise that load_template will succeed.
bool ContentLibrary::has_template(std::string_view path) const {
  std::error_code ec;
  return safe_relative(path) && fs::is_regular_file(root_ / (std::string(path) + ".json"), ec);
}

// An empty reference is not a failure: it gives an empty result and leaves `error` alone. A failed
// load also gives an empty result, with `path` unset, so callers tell the two apart by the
// reference or by `error`.
TemplateRef ContentLibrary::take(const DeferredTemplateRef& ref, std::string& error) {
  if (ref.empty()) return {};
  TemplateRef out;
  out.tmpl = load_template(ref.path, error);
  if (out.tmpl) out.path = ref.path;
  return out;
}

std::shared_ptr<const Template> ContentLibrary::load_template(std::string_view path,
                                                              std::string& error) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  if (!safe_relative(path)) {
    error = "\"" + std::string(path) + "\" is not a content path";
    return nullptr;
  }
  const fs::path file = root_ / (std::string(path) + ".json");
  auto parsed = parse(file, std::string(path), true, error);
  if (!parsed) return nullptr;
  auto tmpl = std::static_pointer_cast<Template>(parsed);
  // A template that names itself, directly or through others, would build
  // itself without end: refused, with the circle it makes.
  for (std::size_t i = 0; i < loading_.size(); ++i)
    if (loading_[i] == path) {
      std::string circle;
      // Starts at the repeated template, leaving out those that merely led to it. With c, a and b
      // in progress and a asked for again, i is 1 and the message reads "a -> b -> a".
      for (std::size_t k = i; k < loading_.size(); ++k) circle += loading_[k] + " -> ";
      error = file.string() + ": /: template refers back to itself (" + circle + std::string(path) + ")";
      return nullptr;
    }
  // The chain does not yet include this template, so at most kMaxTemplateNesting can be in
  // progress at once, this one counted.
  if (loading_.size() >= kMaxTemplateNesting) {
    error = file.string() + ": /: templates nested more than " + std::to_string(kMaxTemplateNesting) +
            " deep (from " + loading_.front() + ")";
    return nullptr;
  }
  // The path must be on the chain while check runs, since that is when nested templates come back
  // through here. It is popped before the result is looked at; left behind after a failure, it
  // would make the next load of this template look like a circle.
  loading_.push_back(std::string(path));
  const bool ok = check(*tmpl, error);
  loading_.pop_back();
  if (!ok) return nullptr;
  templates_.emplace(std::string(path), tmpl);
  return tmpl;
}

// The result is checked like a scene file but not cached, so each call parses again and a name
// shared with a scene on disk does not replace that scene.
std::shared_ptr<const SceneFile> ContentLibrary::parse_scene_text(std::string_view text,
                                                                  std::string name,
                                                                  std::string file,
                                                                  std::string& error) {
  auto parsed = parse_text(text, std::move(file), std::move(name), false, error);
  if (!parsed || !check(*parsed, error)) return nullptr;
  return parsed;
}

}  // namespace brack
