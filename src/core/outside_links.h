// The outside links and the country switch that the menus set and the
// promotion, rate and share features read. They are class-wide on the menus'
// `links` behaviour and on the start-up scene's `preloadingscene`; they live
// here, in the lowest folder, so every folder may read them. The menus write
// them (links at creation and on the first frame, ignore_country on the start-up
// scene's first frame); the state dump shows them under those names.
#pragma once

#include <string>

namespace brack {

struct outside_links {
  static std::string rate_us_link;      // links.rate_us_link: the game's own store page
  static std::string more_games_link;   // links.more_games_link
  static std::string more_games_link1;  // links.more_games_link1: the publisher's store page
  static std::string privacy_link;      // links.privacy_link
  static std::string fb_link;           // links.fb_link
};

struct start_up_flags {
  // preloadingscene.ignore_country: a development build ignores the country gate.
  static bool ignore_country;
};

}  // namespace brack
