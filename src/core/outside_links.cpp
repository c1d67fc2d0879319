#include "core/outside_links.h"

#include <nlohmann/json.hpp>

#include "platform/core/class_wide.h"

namespace brack {

// Before any menu has set them: the publisher's pages (ours to choose; none
// of them is a real third party's).
std::string outside_links::rate_us_link;
std::string outside_links::more_games_link;
std::string outside_links::more_games_link1 = "market://search?q=pub:Brackmoor+Games";
std::string outside_links::privacy_link = "https://www.brackmoor.example/privacy";
std::string outside_links::fb_link = "https://social.brackmoor.example/brackmoor";
bool start_up_flags::ignore_country = false;

// Registered under the names the rest of the game knows them by.
static detail::ClassWideRegistrar<std::string> brack_cw_rate("links.rate_us_link", &outside_links::rate_us_link);
static detail::ClassWideRegistrar<std::string> brack_cw_more("links.more_games_link", &outside_links::more_games_link);
static detail::ClassWideRegistrar<std::string> brack_cw_more1("links.more_games_link1",
                                                              &outside_links::more_games_link1);
static detail::ClassWideRegistrar<std::string> brack_cw_privacy("links.privacy_link", &outside_links::privacy_link);
static detail::ClassWideRegistrar<std::string> brack_cw_fb("links.fb_link", &outside_links::fb_link);
static detail::ClassWideRegistrar<bool> brack_cw_ignore("preloadingscene.ignore_country",
                                                        &start_up_flags::ignore_country);

}  // namespace brack
