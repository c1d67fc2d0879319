/*
 * A request ends in the CallShare that takes three strings, which looks up the ShareSheet service
 * and hands it title, subject and text. The platform test sits in share_game alone, so a direct
 * CallShare reaches for the sheet on any platform. The class-wide strings are filled by start on
 * Android, and sharing does not read them.
 */
#include "promo/Share.h"

#include <nlohmann/json.hpp>

#include "core/outside_links.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/platform_services.h"
#include "platform/services/share_sheet.h"

namespace brack {

namespace {
constexpr const char* kTitle = "Brackmoor";
constexpr const char* kSubject = "Real awesome game";
constexpr const char* kTextLead = "Try this game as a challenge ";
constexpr const char* kPlayerClass = "platform player";
constexpr const char* kActivity = "current activity";
}  // namespace

std::string Share::sharePluginClass;
std::string Share::unityPlayer;
std::string Share::currentActivity;
BRACK_CLASS_WIDE(Share, sharePluginClass);
BRACK_CLASS_WIDE(Share, unityPlayer);
BRACK_CLASS_WIDE(Share, currentActivity);

void Share::reflect(TypeBuilder<Share>& t) {
  // The cast picks the CallShare without arguments, because the bare name stands for two
  // overloads.
  t.message<&Share::share_game>("share_game").message<static_cast<void (Share::*)()>(&Share::CallShare)>("CallShare");
}
BRACK_REGISTER(Share)

void Share::start() {
  if (world().platform().platform() != PlatformKind::android) return;
  ShareSheet* sheet = world().service<ShareSheet>();
  sharePluginClass = sheet ? "ShareSheet" : "";
  log().info(sheet ? "sharePluginClass is not null" : "sharePluginClass is null");
  unityPlayer = kPlayerClass;
  currentActivity = kActivity;
}

void Share::share_game() {
  if (world().platform().platform() == PlatformKind::android) CallShare();
}

void Share::CallShare() { CallShare(kTitle, kSubject, kTextLead + outside_links::rate_us_link); }

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text) {
  log().info("share call start");
  // The log lines around this call appear even when there is no sheet.
  if (ShareSheet* sheet = world().service<ShareSheet>()) sheet->share({handline, subject, text});
  log().info("share call end");
}

}  // namespace brack
