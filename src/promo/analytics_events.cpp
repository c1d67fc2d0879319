#include "promo/analytics_events.h"

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"

namespace brack {

namespace {
// The name the reports have always used, trailing blank included.
constexpr const char* kResolutionEvent = "ScreenResolution ";
constexpr const char* kSoftCurrencyStore = "soft";

void level_event(const World& w, const char* name) {
  if (Analytics* a = w.service<Analytics>()) a->custom_event(name, {{"level_number", GameManager::level_no}});
}
}  // namespace

BRACK_REGISTER(level_Start_analytics)
BRACK_REGISTER(level_complete_analytics)
BRACK_REGISTER(level_fail_analytics)
BRACK_REGISTER(screen_resolution_analytics)
BRACK_REGISTER(store_open_analytics)

void level_Start_analytics::start() { level_event(world(), "Level_Start"); }
void level_complete_analytics::on_enable() { level_event(world(), "Level_Complete"); }
void level_fail_analytics::on_enable() { level_event(world(), "Level_Fail"); }

void screen_resolution_analytics::start() {
  const Vec2 size = world().screen_size();
  const std::string value = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
  if (Analytics* a = world().service<Analytics>()) a->custom_event(kResolutionEvent, {{"Width*Height", value}});
}

void store_open_analytics::on_enable() {
  if (Analytics* a = world().service<Analytics>()) a->store_opened(kSoftCurrencyStore);
}

}  // namespace brack
