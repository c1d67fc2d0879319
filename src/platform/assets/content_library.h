// The content folder: scenes by name, templates and other files by content
// path ("templates/player_bullet" is content/templates/player_bullet.json).
// Every file is parsed and checked once, then cached.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/scene_file.h"

namespace brack {

class World;

class ContentLibrary {
 public:
  explicit ContentLibrary(std::filesystem::path root);
  ~ContentLibrary();

  // The folder named by BRACKMOOR_CONTENT, found beside or above the binary
  // (or where an install puts it), else the source tree.
  static std::filesystem::path default_root();
  const std::filesystem::path& root() const { return root_; }

  // A checked scene "name" (content/scenes/name.json), or null with `error` set
  // to one line naming file, JSON path and problem.
  std::shared_ptr<const SceneFile> scene(std::string_view name, std::string& error);
  // A checked template by content path, or null with `error` set.
  std::shared_ptr<const Template> load_template(std::string_view path, std::string& error);
  // Whether a template file of that content path is there (nothing is read).
  bool has_template(std::string_view path) const;
  // A deferred template, loaded and checked now (once; then cached); empty
  // with `error` set when it cannot be.
  TemplateRef take(const DeferredTemplateRef& ref, std::string& error);
  // The file of an asset reference (first existing ending), or empty.
  std::filesystem::path resolve(AssetKind kind, std::string_view path) const;
  std::filesystem::path file(std::string_view relative) const { return root_ / relative; }
  // Parsed JSON of any content file (models, animators, config), cached.
  std::shared_ptr<const nlohmann::json> json(std::string_view relative, std::string& error);

  // Sound paths the files read so far name, in the order first met: what a
  // scene built from them can play (the audio decodes them at load).
  const std::vector<std::string>& sounds_named() const { return sounds_named_; }
  void note_sound(const std::string& path) {
    if (sounds_seen_.insert(path).second) sounds_named_.push_back(path);
  }

  // Parses and checks a file outside the library's caches (tests, tools).
  std::shared_ptr<const SceneFile> parse_scene_text(std::string_view text, std::string name,
                                                    std::string file, std::string& error);

 private:
  std::shared_ptr<SceneFile> parse(const std::filesystem::path& file, std::string name,
                                   bool single_root, std::string& error);
  std::shared_ptr<SceneFile> parse_text(std::string_view text, std::string file, std::string name,
                                        bool single_root, std::string& error);
  bool check(const SceneFile& file, std::string& error);

  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const SceneFile>, std::less<>> scenes_;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json_;
  std::set<std::string, std::less<>> sounds_seen_;
  std::vector<std::string> sounds_named_;
  std::unique_ptr<World> scratch_;
  // Templates being checked, outermost first: a path met again is a circle.
  std::vector<std::string> loading_;
  static constexpr std::size_t kMaxTemplateNesting = 32;  // checks build files here, then throw them away
};

}  // namespace brack
