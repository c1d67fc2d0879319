// What the level analytics events share. The events themselves are one small
// behaviour each, placed where the event happens: level_Start_analytics and
// screen_resolution_analytics in the level scene, level_complete_analytics
// and level_fail_analytics on the level's end panels, store_open_analytics
// on the item store panel. They send to the world's Analytics service;
// without one nothing is sent.
#pragma once

namespace brack {

class World;

namespace promo {
// A custom event with "level_number" = the level being played.
void level_event(const World& world, const char* name);
}  // namespace promo

}  // namespace brack
