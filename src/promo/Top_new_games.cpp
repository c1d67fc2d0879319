/*
 * A press asks the promotion service for a random link and opens one address in every case. The
 * service is looked up on the first frame and again at a press while the reference is still unset.
 */
#include "promo/Top_new_games.h"

#include "core/outside_links.h"
#include "platform/core/world.h"
#include "platform/services/platform_services.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/promo_common.h"

namespace brack {

void Top_new_games::reflect(TypeBuilder<Top_new_games>& t) {
  t.field("server_script", &Top_new_games::server_script)
      .message<&Top_new_games::open_top_new_game>("open_top_new_game");
}
BRACK_REGISTER(Top_new_games)

void Top_new_games::start() {
  if (!promo::internet_reachable(world())) game_object().set_active(false);
  if (!server_script) server_script = promo::find_service(world());
}

void Top_new_games::open_top_new_game() {
  if (!server_script) server_script = promo::find_service(world());
  // With no service the link stays empty, which selects the store page below.
  const std::string link = server_script ? server_script->get_me_random_inst_link() : std::string();
  if (link.empty() || promo::app_id_of(link) == world().platform().application_id())
    world().platform().open_url(outside_links::more_games_link1);
  else
    world().platform().open_url(link);
}

}  // namespace brack
