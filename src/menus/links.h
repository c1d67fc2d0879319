// The outside links of the game: this game's store page, the publisher's
// more-games page, the privacy page and the social page. One `links` in each
// scene that opens links chooses the store links for the build's store and
// the running platform; everyone reads the class-wide strings.
//
// Scene fields: `plate_form` (0 Android, 1 Amazon) and the per-store links.
#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace brack {

enum class game_for { android = 0, amazon = 1 };

class links : public Behaviour {
  BRACK_BEHAVIOUR(links)
 public:
  static void reflect(TypeBuilder<links>& t);

  // The iOS store's app-link prefix; the app id follows it.
  static constexpr const char* kIosAppPrefix = "itms-apps://itunes.apple.com/app/id";
  static constexpr const char* kIosAppId = "1000000000";

  game_for plate_form = game_for::android;
  std::string android_app_link = "market://details?id=com.brackmoor.game";
  std::string android_more_games = "market://search?q=pub:Brackmoor+Games";
  std::string ios_rate_app = kIosAppId;
  std::string ios_more_app = kIosAppId;
  std::string amazon_app_link = "amzn://apps/android?p=com.brackmoor.game";
  std::string amazon_more_games = "amzn://apps/android?p=com.brackmoor.game&showAll=1";

  // The class-wide links live in core (outside_links), where the promotion,
  // rate and share features below the menus read them too.
  static std::string& rate_us_link;
  static std::string& more_games_link;
  static std::string& more_games_link1;
  static std::string& privacy_link;
  static std::string& fb_link;

  void awake() override { choose(); }
  void start() override { choose(); }

 private:
  void choose();
};

}  // namespace brack
