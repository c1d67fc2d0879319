// The JSON picture of a world that --dump-state writes: every object with its
// components and registered fields, the class-wide fields, the stored
// preferences and the log. Labelled snapshots taken during a run sit under
// "dumps".
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brack {

class World;

// `only`, when not empty, keeps just the objects of those paths (and what is
// under them) and of the tags given as "tag:NAME".
nlohmann::json dump_world(const World& world, long long frame, const std::vector<std::string>& only = {});

class StateDump {
 public:
  void snapshot(const std::string& label, const World& world, long long frame,
                const std::vector<std::string>& only = {});
  // The world's dump with the snapshots under "dumps" (moved there: call once).
  nlohmann::json final_dump(const World& world, long long frame);
  // Writes through a temporary file, so a reader never sees half a dump.
  static bool write_file(const std::string& path, const nlohmann::json& j, std::string& error);

 private:
  std::map<std::string, nlohmann::json> dumps_;
};

}  // namespace brack
