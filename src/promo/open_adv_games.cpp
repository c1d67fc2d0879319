/*
 * Builds the address by joining a prefix and the id as given, with no escaping, so the id must
 * already suit the store. Both prefixes are reflected fields.
 */
#include "promo/open_adv_games.h"

#include "platform/core/world.h"
#include "platform/services/platform_services.h"

namespace brack {

void open_adv_games::reflect(TypeBuilder<open_adv_games>& t) {
  t.field("android_store_prefix", &open_adv_games::android_store_prefix)
      .field("ios_store_prefix", &open_adv_games::ios_store_prefix)
      .message<&open_adv_games::open_link>("open_link");
}
BRACK_REGISTER(open_adv_games)

void open_adv_games::open_link(const std::string& pkg_id) {
  switch (world().platform().platform()) {
    // Shares the desktop's branch: an id "com.a.b" gives an address ending in "id=com.a.b" with
    // the default prefix.
    case PlatformKind::android:
    case PlatformKind::desktop: world().platform().open_url(android_store_prefix + pkg_id); break;
    case PlatformKind::ios: world().platform().open_url(ios_store_prefix + pkg_id); break;
  }
}

}  // namespace brack
