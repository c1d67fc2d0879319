// Every file we ship loads and passes the content checks: scenes, templates,
// level tables, models and animator graphs. A file that is well-formed but
// could not work (an empty or negative wave plan, vehicles with no template,
// sizes or layers out of range, a template naming itself) fails here with
// its file and JSON path, before any player meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/anim/anim_content.h"
#include "platform/assets/content_library.h"
#include "platform/assets/model.h"
#include "core/vehicle_plan_check.h"
#include "platform/core/class_wide.h"

namespace brack {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> content_paths(const fs::path& root, const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    out.push_back(fs::relative(e.path(), root).replace_extension().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ShippedContent, EveryFileLoadsAndPassesItsChecks) {
  ClassWide::instance().reset_all();
  ContentLibrary content(ContentLibrary::default_root());
  const fs::path root = content.root();
  std::string error;
  int files = 0;
  for (const std::string& p : content_paths(root, "scenes")) {
    ++files;
    EXPECT_TRUE(content.scene(fs::path(p).filename().string(), error)) << error;
  }
  // Pieces the generators copy into a scene, naming objects of that scene;
  // they are checked as part of it above.
  const std::set<std::string> scene_pieces = {"templates/ui/weapon_shop"};
  for (const char* folder : {"templates", "levels"})
    for (const std::string& p : content_paths(root, folder)) {
      if (scene_pieces.count(p)) continue;
      ++files;
      EXPECT_TRUE(content.load_template(p, error)) << error;
    }
  for (const std::string& p : content_paths(root, "models")) {
    ++files;
    EXPECT_TRUE(load_model(content, p, error)) << error;
  }
  for (const std::string& p : content_paths(root, "animators")) {
    ++files;
    const bool clips = p.ends_with(".clips");
    EXPECT_TRUE(clips ? static_cast<bool>(load_clip_set(&content, p, error))
                      : static_cast<bool>(load_animator_graph(&content, p, error)))
        << error;
  }
  EXPECT_GT(files, 50);
}

// The component of `type` at `path` ("/objects/9/components/0") of a scene.
const nlohmann::json& component_at(const nlohmann::json& scene, const std::string& path) {
  return scene.at(nlohmann::json::json_pointer(path));
}

TEST(ShippedContent, EveryLevelCanSendItsVehicles) {
  ContentLibrary content(ContentLibrary::default_root());
  std::string error;
  int levels = 0;
  for (const std::string& p : content_paths(content.root(), "scenes")) {
    const auto scene = content.json(p + ".json", error);
    ASSERT_TRUE(scene) << error;
    const std::string starter_at = component_path(*scene, "game_starter");
    const std::string spawner_at = component_path(*scene, "enemy_spawner");
    if (starter_at.empty() || spawner_at.empty()) continue;
    const auto& spawner = component_at(*scene, spawner_at);
    const auto humvees = spawner.value("number_of_humvees", std::vector<int>{});
    const auto helis = spawner.value("number_of_helis", std::vector<int>{});
    const LevelVehicleTables tables{&humvees, &helis, p + ".json: " + spawner_at};
    const auto envs = component_at(*scene, starter_at).value("env_array", nlohmann::json::array());
    for (std::size_t level = 1; level < envs.size(); ++level) {
      if (!envs[level].is_string()) continue;
      ++levels;
      const std::string env_file = envs[level].get<std::string>() + ".json";
      const auto env = content.json(env_file, error);
      ASSERT_TRUE(env) << error;
      const auto problems = level_vehicle_problems(static_cast<int>(level), tables, *env, env_file);
      for (const std::string& problem : problems) ADD_FAILURE() << "level " << level << ": " << problem;
    }
  }
  EXPECT_GT(levels, 100);
}

// An animated vehicle keeps playing its clips after its model turns into the
// wreck, so the wreck has every part the clips move (else each one logs a
// missing part).
TEST(ShippedContent, VehicleWrecksKeepThePartsTheirClipsMove) {
  ContentLibrary content(ContentLibrary::default_root());
  std::string error;
  const auto clips = load_clip_set(&content, "animators/heli_rotor.clips", error);
  ASSERT_TRUE(clips) << error;
  for (const char* path : {"models/enemy_heli", "models/enemy_heli_wreck"}) {
    SCOPED_TRACE(path);
    const auto model = load_model(content, path, error);
    ASSERT_TRUE(model) << error;
    for (const std::string& part : clips->part_names) {
      const bool found = std::any_of(model->parts.begin(), model->parts.end(),
                                     [&](const ModelPart& p) { return p.name == part; });
      EXPECT_TRUE(found) << part;
    }
  }
}

}  // namespace
}  // namespace brack
