/*
 * Walks nlohmann::json scene trees depth first to compare the vehicles a level sends with the
 * spawn points its environment offers. level_vehicle_problems runs check_kind once for humvees and
 * once for helicopters, and both add to one list of problem lines. The recursive searches build a
 * JSON path as they descend, so a result can be reported by its place in the file.
 */
#include "core/vehicle_plan_check.h"

#include <optional>

namespace brack {

namespace {

// The first tagged object in document order ends the search, even when it has no "trasn" array:
// the count then stays 0 and the path names the object itself. A "trasn" that is not an array is
// passed over and the next component tried.
bool find_tagged(const nlohmann::json& object, const char* tag, const std::string& path, SpawnPointList& out) {
  if (!object.is_object()) return false;
  if (auto t = object.find("tag"); t != object.end() && t->is_string() && *t == tag) {
    out.count = 0;
    out.path = path;
    if (auto cs = object.find("components"); cs != object.end() && cs->is_array())
      for (std::size_t i = 0; i < cs->size(); ++i)
        if (auto list = (*cs)[i].find("trasn"); list != (*cs)[i].end() && list->is_array()) {
          out.count = static_cast<int>(list->size());
          out.path = path + "/components/" + std::to_string(i) + "/trasn";
          return true;
        }
    return true;
  }
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (std::size_t i = 0; i < ch->size(); ++i)
      if (find_tagged((*ch)[i], tag, path + "/children/" + std::to_string(i), out)) return true;
  return false;
}

std::optional<int> entry(const std::vector<int>* table, int level) {
  // Levels index the table from 0, so a table of 10 entries covers levels 0 to 9 and level 10
  // gives nullopt, as does a null table.
  if (!table || level < 0 || static_cast<std::size_t>(level) >= table->size()) return std::nullopt;
  return (*table)[static_cast<std::size_t>(level)];
}

void check_kind(int level, const std::vector<int>* table, const char* table_name, const char* kind,
                const char* tag, const LevelVehicleTables& tables, const nlohmann::json& env,
                const std::string& env_file, std::vector<std::string>& problems) {
  const std::string table_at = tables.where + "/" + table_name;
  const auto wanted = entry(table, level);
  // A missing entry is a problem of its own, unlike an entry of 0, which asks for nothing and so
  // needs no tagged object.
  if (!wanted) {
    problems.push_back(table_at + ": no entry for level " + std::to_string(level) + " (the table has " +
                       std::to_string(table ? table->size() : 0) + ")");
    return;
  }
  if (*wanted <= 0) return;
  SpawnPointList points;
  const bool found = find_tagged(env, tag, "", points);
  const std::string asks = "level " + std::to_string(level) + " sends " + std::to_string(*wanted) + " " +
                           kind + " (" + table_at + "/" + std::to_string(level) + ")";
  if (!found) {
    // With 3 wanted and 2 points found, the branch below reports the shortfall; 3 points or more
    // pass.
    problems.push_back(env_file + ": no object tagged \"" + tag + "\" in the environment, but " + asks);
  } else if (points.count < *wanted) {
    problems.push_back(env_file + ": " + points.path + ": " + std::to_string(points.count) + " spawn points for " + kind +
                       ", but " + asks);
  }
}

// An object's own components are tried before its children. An empty result can mean "not found"
// because every match contains "/components/".
std::string component_in(const nlohmann::json& object, const char* type, const std::string& path) {
  if (!object.is_object()) return {};
  if (auto cs = object.find("components"); cs != object.end() && cs->is_array())
    for (std::size_t i = 0; i < cs->size(); ++i)
      if (auto t = (*cs)[i].find("type"); t != (*cs)[i].end() && t->is_string() && *t == type)
        return path + "/components/" + std::to_string(i);
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (std::size_t i = 0; i < ch->size(); ++i)
      if (std::string p = component_in((*ch)[i], type, path + "/children/" + std::to_string(i)); !p.empty())
        return p;
  return {};
}

}  // namespace

std::string component_path(const nlohmann::json& scene, const char* type) {
  if (auto objects = scene.find("objects"); scene.is_object() && objects != scene.end() && objects->is_array())
    for (std::size_t i = 0; i < objects->size(); ++i)
      if (std::string p = component_in((*objects)[i], type, "/objects/" + std::to_string(i)); !p.empty())
        return p;
  return {};
}

SpawnPointList spawn_points_in(const nlohmann::json& env, const char* tag) {
  SpawnPointList out;
  // The search starts at the environment's root with an empty path, so paths begin at
  // "/components" or "/children".
  if (!find_tagged(env, tag, "", out)) return {};
  return out;
}

std::vector<std::string> level_vehicle_problems(int level, const LevelVehicleTables& tables,
                                                const nlohmann::json& env, const std::string& env_file) {
  std::vector<std::string> problems;
  check_kind(level, tables.humvees, "number_of_humvees", "humvees", "humvee_spawn_pos", tables, env, env_file,
             problems);
  check_kind(level, tables.helis, "number_of_helis", "helicopters", "heli_spawn_pos", tables, env, env_file,
             problems);
  return problems;
}

}  // namespace brack
