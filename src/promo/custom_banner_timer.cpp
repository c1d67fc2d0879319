/*
 * Keeps parallel lists of pictures, names and links in which one index, rand, stands for the game
 * on show. The rotate routine picks the index and fills the icon and the name, and open_link later
 * uses the same index to open the matching address. Each showing stops the old routine, overlays
 * the downloads again and starts a new one, so on_btn_banner can be called repeatedly.
 */
#include "promo/custom_banner_timer.h"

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

void custom_banner_timer::reflect(TypeBuilder<custom_banner_timer>& t) {
  using B = custom_banner_timer;
  t.field("banner_obj", &B::banner_obj)
      .field("icon", &B::icon)
      .field("game_name", &B::game_name)
      .field("game_images", &B::game_images)
      .field("game_names", &B::game_names)
      .field("games_links", &B::games_links)
      .field("rand", &B::rand)
      .field("server_script", &B::server_script)
      .field("rotating", &B::rotating)
      .message<&B::on_btn_banner>("on_btn_banner")
      .message<&B::close_btn_banner>("close_btn_banner")
      .message<&B::open_link>("open_link");
}
BRACK_REGISTER(custom_banner_timer)

void custom_banner_timer::awake() {
  game_object().set_tag("custom_banner_timer");
  // Sized before the first frame, so the lists are ready when start overlays the downloads.
  promo::size_slots(game_images, game_names, games_links);
}

void custom_banner_timer::start() {
  if (!promo::internet_reachable(world())) {
    close_btn_banner();
    return;
  }
  copy_downloads();
}

void custom_banner_timer::copy_downloads() {
  if (!server_script) server_script = promo::find_service(world());
  if (server_script)
    promo::copy_downloads(*server_script, world().platform().application_id(), game_images, game_names,
                          games_links);
}

void custom_banner_timer::stop_rotation() {
  // An id of 0 stands for no running routine, so calling this twice does no harm.
  if (rotation_) stop_routine(rotation_);
  rotation_ = 0;
  rotating = false;
}

void custom_banner_timer::on_btn_banner() {
  // Stopping first keeps two routines from changing the same icon, and leaves nothing rotating if
  // the internet turns out to be gone.
  stop_rotation();
  if (!promo::internet_reachable(world())) {
    if (banner_obj) banner_obj->set_active(false);
    return;
  }
  // The banner lives as long as the ads object: what arrived since its
  // first frame is taken at each showing.
  copy_downloads();
  rotating = true;
  rotation_ = start_routine(rotate());
}

Routine custom_banner_timer::rotate() {
  for (;;) {
    if (banner_obj) banner_obj->set_active(true);
    // The range starts at 1 because position 0 is not used; a rand of 0 therefore means that no
    // game has been picked yet.
    rand = random().range(1, promo::kRotationSlots);
    const auto slot = static_cast<std::size_t>(rand);
    if (icon && slot < game_images.size()) promo::show_picture(*icon, game_images[slot]);
    if (game_name && slot < game_names.size()) game_name->text = game_names[slot];
    // Game time: a paused game (time scale 0) keeps its picture.
    co_await wait_seconds(promo::kRotationSeconds);
  }
}

void custom_banner_timer::close_btn_banner() {
  if (!banner_obj) {
    const std::string line = "Banner obj not assigned";
    if (world().platform().is_dev_build()) log().error(line);
    else log().info(line);
    return;
  }
  stop_rotation();
  banner_obj->set_active(false);
}

void custom_banner_timer::open_link() {
  // A press before the first pick, or on a game without a link, does nothing.
  if (rand > 0 && static_cast<std::size_t>(rand) < games_links.size() && !games_links[static_cast<std::size_t>(rand)].empty())
    world().platform().open_url(games_links[static_cast<std::size_t>(rand)]);
}

}  // namespace brack
