// A spawner whose tables cannot work is refused at load, naming the table.
#include <gtest/gtest.h>

#include "platform/assets/content_library.h"
#include "platform/core/class_wide.h"

namespace brack {
namespace {

// One refused spawner. `what` also becomes the test's name suffix, so it must be unique and hold
// only letters, digits and underscores.
struct BadTables {
  const char* what;
  const char* fields;  // JSON members of the spawner component
  const char* where;
  const char* problem;
};

class SpawnerContent : public ::testing::TestWithParam<BadTables> {};

TEST_P(SpawnerContent, NamesTheTable) {
  ClassWide::instance().reset_all();
  ContentLibrary content(ContentLibrary::default_root());
  // `fields` is spliced in raw right after the comma that follows the type member, so a row must
  // give at least one JSON member and no trailing comma.
  const std::string text = std::string(R"({"objects": [{"name": "EnemySpawner", "components": [{"type": "enemy_spawner", )") +
                           GetParam().fields + "}]}]}";
  std::string error;
  EXPECT_FALSE(content.parse_scene_text(text, "bad", "scenes/bad.json", error));
  // `where` is a JSON pointer from the scene's root and must directly follow the file path. Both
  // checks search for substrings, so the message may say more.
  EXPECT_NE(error.find(std::string("scenes/bad.json: ") + GetParam().where), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Entries count from zero: in [0, 1, -2] the bad one is entry 2. The limit and vehicle rows carry
// a valid number_of_waves, so that the table under test is the one named.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnerContent,
    ::testing::Values(
        BadTables{"empty_wave_plan", R"("number_of_waves": [])", "/objects/0/components/0/number_of_waves",
                  "is empty"},
        BadTables{"negative_wave_plan", R"("number_of_waves": [0, 1, -2])",
                  "/objects/0/components/0/number_of_waves", "entry 2 is -2"},
        BadTables{"negative_wave_limit", R"("number_of_waves": [0, 1], "max_number_of_waves": [0, -1])",
                  "/objects/0/components/0/max_number_of_waves", "entry 1 is -1"},
        BadTables{"humvees_with_no_template", R"("number_of_waves": [0, 1], "number_of_humvees": [0, 2])",
                  "/objects/0/components/0/number_of_humvees", "no template"},
        BadTables{"helicopters_beyond_reason", R"("number_of_waves": [0, 1], "number_of_helis": [0, 5000])",
                  "/objects/0/components/0/number_of_helis", "0 to 50"}),
    [](const ::testing::TestParamInfo<BadTables>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace brack
