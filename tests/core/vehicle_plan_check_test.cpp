// A level that cannot send the vehicles its spawner's tables ask for is named
// with the file and JSON path to mend: a missing table entry, an environment
// with no spawn points of a kind, or fewer points than vehicles.
#include <gtest/gtest.h>

#include "core/vehicle_plan_check.h"

namespace brack {
namespace {

// Checks that a level's vehicle counts are compared with the spawn points its environment offers,
// and that a mismatch is reported with both places in the data. A table of plans runs through one
// parameterised test, each against a small environment written as JSON, and the messages are
// compared word for word. A last test covers the search that finds a component's path within a
// scene. This string is the prefix under which the messages name the spawner's tables.
const char* kTables = "scenes/s.json: /objects/3/components/0";

// An environment with two humvee spawn points and one helicopter point.
nlohmann::json environment() {
  // The positions matter as much as the contents, because the expected messages contain them. The
  // humvee list sits at /children/1, and the helicopter list one level deeper at
  // /children/2/children/0, which makes the search go below the top level.
  return nlohmann::json::parse(R"({"name": "Env", "children": [
    {"name": "Ground"},
    {"name": "HumveeSpawns", "tag": "humvee_spawn_pos",
     "components": [{"type": "class_of_trans", "trasn": ["Env/HumveeSpawns/A", "Env/HumveeSpawns/B"]}]},
    {"name": "Air", "children": [
      {"name": "HeliSpawns", "tag": "heli_spawn_pos",
       "components": [{"type": "class_of_trans", "trasn": ["Env/Air/HeliSpawns/A"]}]}]}]})");
}

struct Plan {
  const char* what;
  // Indexed by level number, so {0, 3} asks for three vehicles on level 1.
  std::vector<int> humvees, helis;
  int level;
  const char* env;       // null: environment()
  const char* expected;  // "" when the level can send everything
};

class VehiclePlan : public ::testing::TestWithParam<Plan> {};

TEST_P(VehiclePlan, NamesFileAndPath) {
  const Plan& p = GetParam();
  const nlohmann::json env = p.env ? nlohmann::json::parse(p.env) : environment();
  const auto problems = level_vehicle_problems(p.level, {&p.humvees, &p.helis, kTables}, env, "levels/e.json");
  if (!*p.expected) {
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // problem, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  // Stops the test here if the count is wrong, since the next line reads the first element. It
  // also means that a plan in the table may break just one rule.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], p.expected);
}

// In the last row the humvee table has three entries, for levels 0 to 2, so level 3 has none. The
// helicopter table is one longer and holds a zero there, which keeps it from adding a second
// message.
INSTANTIATE_TEST_SUITE_P(
    Table, VehiclePlan,
    ::testing::Values(
        Plan{"fits", {0, 2}, {0, 1}, 1, nullptr, ""},
        Plan{"no_vehicles_needs_no_points", {0, 0}, {0, 0}, 1, R"({"name": "Bare"})", ""},
        Plan{"more_humvees_than_points", {0, 3}, {0, 1}, 1, nullptr,
             "levels/e.json: /children/1/components/0/trasn: 2 spawn points for humvees, but level 1 sends 3 "
             "humvees (scenes/s.json: /objects/3/components/0/number_of_humvees/1)"},
        Plan{"nested_list_too_short", {0, 0}, {0, 2}, 1, nullptr,
             "levels/e.json: /children/2/children/0/components/0/trasn: 1 spawn points for helicopters, but level 1 "
             "sends 2 helicopters (scenes/s.json: /objects/3/components/0/number_of_helis/1)"},
        Plan{"no_points_of_the_kind", {0, 1}, {0, 0}, 1, R"({"name": "Bare", "children": [{"name": "X"}]})",
             "levels/e.json: no object tagged \"humvee_spawn_pos\" in the environment, but level 1 sends 1 "
             "humvees (scenes/s.json: /objects/3/components/0/number_of_humvees/1)"},
        Plan{"tagged_without_a_list", {0, 0}, {0, 1}, 1,
             R"({"name": "Env", "children": [{"name": "H", "tag": "heli_spawn_pos"}]})",
             "levels/e.json: /children/0: 0 spawn points for helicopters, but level 1 sends 1 helicopters "
             "(scenes/s.json: /objects/3/components/0/number_of_helis/1)"},
        Plan{"level_beyond_the_table", {0, 1, 1}, {0, 0, 0, 0}, 3, nullptr,
             "scenes/s.json: /objects/3/components/0/number_of_humvees: no entry for level 3 (the table has 3)"}),
    [](const ::testing::TestParamInfo<Plan>& info) { return std::string(info.param.what); });

TEST(VehiclePlan, FindsTheSpawnerComponentInTheScene) {
  const auto scene = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [{"type": "x"}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "y"}, {"type": "enemy_spawner"}]}]}]})");
  // The path is made of the index at each step down: second object, first child, second component.
  // It has the same form as the part after the file name in the messages above.
  EXPECT_EQ(component_path(scene, "enemy_spawner"), "/objects/1/children/0/components/1");
  EXPECT_EQ(component_path(scene, "game_starter"), "");
  // A document that is not an object has no "objects" to search, and gives the same empty result
  // as a type that is not found.
  EXPECT_EQ(component_path(nlohmann::json::array(), "enemy_spawner"), "");
}

}  // namespace
}  // namespace brack
