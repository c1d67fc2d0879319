// Whether a level can send the vehicles its spawner's tables ask for: the
// tables need an entry for the level, and the level's environment one spawn
// point per vehicle of each kind (the last wave sends all remaining vehicles
// at once, each from the next spawn point; with fewer points they start on
// top of one another). Used when a level is set up and by the test over the
// shipped content; each problem names the file and JSON path to mend.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brack {

struct LevelVehicleTables {
  const std::vector<int>* humvees = nullptr;  // entry k: humvees level k sends
  const std::vector<int>* helis = nullptr;    // entry k: helicopters level k sends
  // Where the tables are, for the problem lines: "file: /json/path" of the
  // spawner component (the table name and entry are added).
  std::string where;
};

// The spawn points of the object tagged `tag` in an environment template:
// how many, and the JSON path of its list ("" when no object carries the tag).
struct SpawnPointList {
  int count = 0;
  std::string path;
};
SpawnPointList spawn_points_in(const nlohmann::json& env, const char* tag);

// The JSON path of the first component of `type` in a scene file
// ("/objects/9/components/0"), or "" when none has it.
std::string component_path(const nlohmann::json& scene, const char* type);

// The problems of level `level` played in environment `env` (read from
// `env_file`); empty when it can send every vehicle.
std::vector<std::string> level_vehicle_problems(int level, const LevelVehicleTables& tables,
                                                const nlohmann::json& env, const std::string& env_file);

}  // namespace brack
