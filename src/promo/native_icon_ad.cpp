/*
 * Each enabling sizes the three parallel lists, overlays the downloads and starts a routine that
 * picks a new index every few seconds. That index, rand, ties the picture and name on show to the
 * link open_link uses. With no internet the object deactivates itself before any of this happens.
 */
#include "promo/native_icon_ad.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/promo_common.h"
#include "promo/promo_rotation.h"

namespace brack {

void native_icon_ad::reflect(TypeBuilder<native_icon_ad>& t) {
  using N = native_icon_ad;
  t.field("icon", &N::icon)
      .field("game_name", &N::game_name)
      .field("game_images", &N::game_images)
      .field("game_names", &N::game_names)
      .field("games_links", &N::games_links)
      .field("rand", &N::rand)
      .field("server_script", &N::server_script)
      .message<&N::open_link>("open_link")
      .message<&N::open_sponsored_link>("open_sponsored_link");
}
BRACK_REGISTER(native_icon_ad)

void native_icon_ad::on_enable() {
  if (!promo::internet_reachable(world())) {
    game_object().set_active(false);
    return;
  }
  if (!server_script) server_script = promo::find_service(world());
  // Must come before the routine starts, since rotate indexes the pictures and names without
  // checking their size.
  promo::size_slots(game_images, game_names, games_links);
  if (server_script)
    promo::copy_downloads(*server_script, world().platform().application_id(), game_images, game_names,
                          games_links);
  // Routines end with the object's deactivation, so each enabling starts one.
  start_routine(rotate());
}

Routine native_icon_ad::rotate() {
  for (;;) {
    rand = random().range(1, promo::kRotationSlots);
    const auto slot = static_cast<std::size_t>(rand);
    // Both references are needed; with either one unset nothing is drawn, though rand still moves
    // on.
    if (!icon || !game_name) {
      if (world().platform().is_dev_build())
        log().info("Icon or game name " + game_object().name() + " is not assigned");
    } else {
      promo::show_picture(*icon, game_images[slot]);
      game_name->text = game_names[slot];
    }
    co_await wait_seconds(promo::kRotationSeconds);
  }
}

void native_icon_ad::open_link() {
  // Until the first pick rand is 0, and then, as for an empty link, a press does nothing.
  if (rand > 0 && static_cast<std::size_t>(rand) < games_links.size() && !games_links[static_cast<std::size_t>(rand)].empty())
    world().platform().open_url(games_links[static_cast<std::size_t>(rand)]);
}

void native_icon_ad::open_sponsored_link() {
  // The sponsored link is the privacy link from the services settings, not the game on show.
  const std::string link = promo::privacy_link(world());
  if (!link.empty()) world().platform().open_url(link);
}

}  // namespace brack
