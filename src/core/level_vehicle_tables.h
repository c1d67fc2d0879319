// The per-level vehicle tables the level context counts its targets from.
// The enemy spawner owns them; the level context reaches them through this
// face, so core needs no enemy code.
#pragma once

#include <vector>

namespace brack {

class level_vehicle_tables {
 public:
  virtual ~level_vehicle_tables() = default;
  // Entry k: how many humvees (helicopters) level k sends.
  virtual const std::vector<int>& humvees_per_level() const = 0;
  virtual const std::vector<int>& helis_per_level() const = 0;
};

}  // namespace brack
