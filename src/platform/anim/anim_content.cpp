/*
 * Finds animator graphs and clip files on disk, parses them and shares the results. Both loaders
 * go through load_cached, which resolves the path, looks the file up in a process-wide cache and,
 * if it is new, parses it with the function the loader passes in. Graphs and clip sets have
 * separate maps. A graph's parser is given load_clips_for_graph to fetch clips, and a clip file
 * can name another, so one load can run inside another that is unfinished.
 */
#include "platform/anim/anim_content.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/anim/anim_json.h"
#include "platform/assets/content_library.h"
#include "platform/core/json_text.h"

namespace brack {

namespace {

template <class T>
struct Entry {
  std::shared_ptr<const T> value;
  std::string error;
};

struct Cache {
  std::map<std::string, Entry<AnimatorGraph>, std::less<>> graphs;
  std::map<std::string, Entry<ClipSet>, std::less<>> clip_sets;
};

Cache& cache() {
  static Cache c;
  return c;
}

bool safe_relative(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  // A ".." part is refused anywhere, even in a path like "a/../b" that would stay inside the
  // folder.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool is_file(const std::filesystem::path& p) {
  // The error_code form makes a failed query count as no file instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

bool read_file(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  return read_json_file(file, out, error);
}

// Handed to parse_animator_graph as a plain function with the library as void*, so content must
// point to a ContentLibrary or be null.
std::shared_ptr<const ClipSet> load_clips_for_graph(void* content, const std::string& path,
                                                    std::string& error) {
  return load_clip_set(static_cast<ContentLibrary*>(content), path, error);
}

template <class T, class Parse>
std::shared_ptr<const T> load_cached(std::map<std::string, Entry<T>, std::less<>>& entries,
                                     ContentLibrary* content, const std::string& path,
                                     std::string& error, bool* first_report, Parse parse) {
  std::filesystem::path file = resolve_animator_file(content, path);
  // Keyed by the file, so spellings that resolve to the same path share an entry. A missing file
  // is keyed by its reference with "?" in front; resolving runs on every call, so a file found
  // later is loaded under its own key.
  std::string key = file.empty() ? "?" + path : file.lexically_normal().string();
  if (auto it = entries.find(key); it != entries.end()) {
    if (first_report) *first_report = false;
    error = it->second.error;
    return it->second.value;
  }
  if (first_report) *first_report = true;
  // In the cache before parsing, so files that name each other in a circle
  // end with an error instead of recursing.
  Entry<T>& entry = entries[key];
  // This text stands until parsing ends. If clip file A names B and B names A, the inner lookup of
  // A finds no value and this error, so B fails and then A. The reference to the entry survives
  // nested loads because inserting into a std::map moves no elements.
  entry.error = "\"" + path + "\" refers back to itself";
  if (file.empty()) {
    entry.error = "animation content \"" + path + "\" not found";
  } else {
    nlohmann::json j;
    std::string problem;
    std::shared_ptr<const T> value;
    if (read_file(file, j, problem)) value = parse(j, file.string(), problem);
    entry.value = value;
    entry.error = value ? std::string() : problem;
  }
  error = entry.error;
  return entry.value;
}

}  // namespace

std::filesystem::path resolve_animator_file(ContentLibrary* content, const std::string& path) {
  if (!safe_relative(path)) return {};
  if (content) {
    std::filesystem::path p = content->resolve(AssetKind::animator, path);
    if (!p.empty() && is_file(p)) return p;
  }
  // The extension is appended, not swapped in, so "demo_rifle.clips" is tried as
  // "demo_rifle.clips.json".
  std::filesystem::path root = content ? content->root() : ContentLibrary::default_root();
  // Both spellings of a reference: with and without the kind's folder.
  const std::filesystem::path candidates[] = {root / (path + ".json"), root / path,
                                              root / "animators" / (path + ".json"),
                                              root / "animators" / path};
  for (const auto& c : candidates)
    if (is_file(c)) return c;
  return {};
}

std::shared_ptr<const AnimatorGraph> load_animator_graph(ContentLibrary* content,
                                                         const std::string& path,
                                                         std::string& error,
                                                         bool* first_report) {
  return load_cached(cache().graphs, content, path, error, first_report,
                     [content](const nlohmann::json& j, const std::string& file,
                               std::string& err) -> std::shared_ptr<const AnimatorGraph> {
                       return parse_animator_graph(j, file, err, &load_clips_for_graph, content);
                     });
}

std::shared_ptr<const ClipSet> load_clip_set(ContentLibrary* content, const std::string& path,
                                             std::string& error, bool* first_report) {
  return load_cached(
      cache().clip_sets, content, path, error, first_report,
      [content](const nlohmann::json& j, const std::string& file,
                std::string& err) -> std::shared_ptr<const ClipSet> {
        anim_json::Reader r(file);
        if (!r.object(j, "")) {
          err = r.error();
          return nullptr;
        }
        auto cj = j.find("clips");
        if (cj == j.end()) {
          r.fail("", "a clip file needs \"clips\"");
          err = r.error();
          return nullptr;
        }
        // A graph whose clips live in their own file: follow it once.
        if (cj->is_string()) {
          std::string inner;
          // The inner set is cached under its own file and this entry points to the same object,
          // so users of either name share it.
          auto set = load_clip_set(content, cj->get<std::string>(), inner);
          if (!set) {
            r.fail("/clips", "cannot load clips \"" + cj->get<std::string>() + "\": " + inner);
            err = r.error();
          }
          return set;
        }
        return parse_clip_set(*cj, file, "/clips", err);
      });
}

// Must not run during a load, since load_cached still holds a reference to its entry. Graphs and
// sets handed out earlier live on through their shared_ptr, and the next request parses the file
// again.
void clear_animation_content_cache() {
  cache().graphs.clear();
  cache().clip_sets.clear();
}

}  // namespace brack
