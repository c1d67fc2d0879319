// Stars for a won level, 1 to 3, and where they are kept.
//
// The rule: every won level earns 1 star; 1 more for finishing with at least
// half of the health left; 1 more for hitting with at least half of the
// shots fired (a level won without firing, by air strikes and barrels,
// counts as accurate).
//
// Kept in the three mission strings "stars_value1" to "stars_value3", one
// digit per level of the mission, level k of a mission at character k (the
// first character is a filler the star total never reads). A level keeps the
// best stars it ever earned.
#pragma once

#include <string>
#include <string_view>

namespace brack {

class PrefStore;

namespace level_stars {

inline constexpr int kLevelsPerMission = 40;
inline constexpr int kMissions = 3;
inline constexpr int kHealthForStar = 50;  // of 100

int stars_for(int health_left, int shots_fired, int shots_hit);
// The key of the level's mission and the character that holds the level;
// an empty key for a level outside the three missions.
std::string_view key_for(int level_no);
int position_for(int level_no);
// The stars stored for a level, 0 when none.
int stored(const PrefStore& store, int level_no);
// Stores `stars` for the level unless it already has as many or more.
void record(PrefStore& store, int level_no, int stars);

}  // namespace level_stars
}  // namespace brack
