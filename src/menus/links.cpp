/*
 * Picks the store links for the build's store and then lets the iOS platform override them. The
 * results go through references into the strings of outside_links, so code that reads either name
 * sees the same value. The privacy and social links are exposed the same way but not chosen here.
 */
#include "menus/links.h"

#include "core/outside_links.h"
#include "platform/core/world.h"
#include "platform/services/platform_services.h"

namespace brack {

// These are aliases, not copies: assigning to one changes the core string itself.
std::string& links::rate_us_link = outside_links::rate_us_link;
std::string& links::more_games_link = outside_links::more_games_link;
std::string& links::more_games_link1 = outside_links::more_games_link1;
std::string& links::privacy_link = outside_links::privacy_link;
std::string& links::fb_link = outside_links::fb_link;

void links::reflect(TypeBuilder<links>& t) {
  t.field("plate_form", &links::plate_form)
      .field("android_app_link", &links::android_app_link)
      .field("android_more_games", &links::android_more_games)
      .field("ios_rate_app", &links::ios_rate_app)
      .field("ios_more_app", &links::ios_more_app)
      .field("amazon_app_link", &links::amazon_app_link)
      .field("amazon_more_games", &links::amazon_more_games);
}
BRACK_REGISTER(links)

void links::choose() {
  if (plate_form == game_for::amazon) {
    rate_us_link = amazon_app_link;
    more_games_link = amazon_more_games;
  } else {
    rate_us_link = android_app_link;
    more_games_link = android_more_games;
    // The Amazon branch does not set this link, so there it keeps the value it already had.
    more_games_link1 = android_more_games;
  }
  // On an iPhone every store link goes to the iOS store, whatever the build's store.
  if (world().platform().platform() == PlatformKind::ios) {
    // The iOS fields hold only an app id, which needs the prefix to become a link.
    rate_us_link = std::string(kIosAppPrefix) + ios_rate_app;
    more_games_link = std::string(kIosAppPrefix) + ios_more_app;
    more_games_link1 = more_games_link;
  }
}

}  // namespace brack
