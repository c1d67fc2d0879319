// The spawner tables the level scene carries: they load, cover all 120
// levels, and never ask for a vehicle the spawner could not make (such a
// level could never be won).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "enemies/enemy_spawner.h"
#include "platform/assets/content_library.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/scene_file.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {
namespace {

constexpr int kLevels = 120;

// The scene's spawner object, as a template of its own.
TemplateRef scene_spawner(const ContentLibrary& content) {
  std::ifstream in(content.file("scenes/assult_scene.json"));
  const nlohmann::json scene = nlohmann::json::parse(in);
  auto tmpl = std::make_shared<Template>();
  tmpl->name = "scenes/assult_scene#EnemySpawner";
  tmpl->file = "scenes/assult_scene.json";
  for (const auto& o : scene.at("objects"))
    if (o.value("tag", "") == "enemy_spawner") tmpl->roots = nlohmann::json::array({o});
  tmpl->root_pointers = {""};
  TemplateRef ref;
  ref.path = tmpl->name;
  if (!tmpl->roots.empty()) ref.tmpl = tmpl;
  return ref;
}

TEST(SpawnerTables, CoverEveryLevelWithVehiclesTheSpawnerCanMake) {
  ContentLibrary content(ContentLibrary::default_root());
  const TemplateRef tables = scene_spawner(content);
  ASSERT_TRUE(tables) << "the level scene has no object tagged enemy_spawner";

  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ClassWide::instance().reset_all();
    GameManager::level_no = level;
    auto prefs = PrefStore::open_in_memory();
    World world(WorldOptions{true, &content, prefs.get()});
    LogCapture log;
    GameObject* holder = world.instantiate(tables);
    ASSERT_NE(holder, nullptr);
    auto* s = holder->get_component<enemy_spawner>();
    ASSERT_NE(s, nullptr);
    world.frame(1.0f / 60.0f);
    EXPECT_FALSE(log.contains("problem is with the level number"));
    EXPECT_FALSE(log.contains("maximum number of waves is not defined"));
    EXPECT_GE(s->max_waves, 1);
    const auto at = static_cast<std::size_t>(level);
    EXPECT_TRUE(s->number_of_humvees[at] == 0 || s->humvee_template);
    EXPECT_TRUE(s->number_of_helis[at] == 0 || s->heli_template);
  }
}

}  // namespace
}  // namespace brack
