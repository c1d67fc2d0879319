/*
 * Downloads the promotion lists and pictures once per run and holds them for the house ads. awake
 * builds the addresses, sizes the lists and starts one routine per download; each routine waits
 * for its reply and files it, or logs the error and leaves its entries as they were. Slots count
 * from 1, and inst_counter tells how many interstitial pictures have arrived. Callers read through
 * getters that return an empty value until the data is there.
 */
#include "promo/Get_Data_From_Server.h"

#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/services_config.h"

namespace brack {

namespace {
constexpr const char* kTag = "ads_obj";
constexpr const char* kNoCountry = "Pakistan";  // what a failed lookup stores
constexpr const char* kGeoEndpoint = "json/";

template <class T>
T at_or(const std::vector<T>& v, int i) {
  // An index that is negative or past the end gives a default value: an empty string, or an
  // AdPicture with no pixels. The getters below rely on this instead of checking for themselves.
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}
}  // namespace

int Get_Data_From_Server::inst_random_no = 0;
// Number of the newest filled slot in Inst_images; 0 means that no picture has arrived yet.
int Get_Data_From_Server::inst_counter = 0;
int Get_Data_From_Server::native_random_no = 0;
BRACK_CLASS_WIDE(Get_Data_From_Server, inst_random_no);
BRACK_CLASS_WIDE(Get_Data_From_Server, inst_counter);
BRACK_CLASS_WIDE(Get_Data_From_Server, native_random_no);

void Get_Data_From_Server::reflect(TypeBuilder<Get_Data_From_Server>& t) {
  using S = Get_Data_From_Server;
  t.field("screen_type_is", &S::screen_type_is)
      .field("account_nature_is", &S::account_nature_is)
      .field("account_is", &S::account_is)
      .field("how_many_inst_games_have_to_fetch", &S::how_many_inst_games_have_to_fetch)
      .field("total_inst_ads", &S::total_inst_ads)
      .field("total_native_ads", &S::total_native_ads)
      .field("inst_base", &S::inst_base)
      .field("inst_list_url", &S::inst_list_url)
      .field("native_base", &S::native_base)
      .field("native_list_url", &S::native_list_url)
      .field("inst_links", &S::inst_links)
      .field("Inst_images", &S::Inst_images)
      .field("top_new_games_links", &S::top_new_games_links)
      .field("native_links", &S::native_links)
      .field("native_names", &S::native_names)
      .field("native_images", &S::native_images)
      .field("dummy_inst_var", &S::dummy_inst_var)
      .message<&S::check_more_inst_images>("check_more_inst_images")
      .message<&S::check_more_native_images>("check_more_native_images");
}
BRACK_REGISTER(Get_Data_From_Server)

// --- creation -------------------------------------------------------------------

void Get_Data_From_Server::awake() {
  // A second copy (a reloaded start-up scene) that is already on its way out
  // must not restart the run's downloads.
  if (game_object().destroyed()) return;
  game_object().set_tag(kTag);
  // Has to come before the routines start, since they take their addresses from the members set
  // here.
  build_addresses();
  // Keeps the downloads and their results alive when another scene loads.
  world().keep_across_loads(game_object());

  // One entry more than the count, because positions start at 1: four games need entries 0 to 4.
  // The sizes must be set before a reply can write into the lists.
  inst_links.assign(static_cast<std::size_t>(how_many_inst_games_have_to_fetch + 1), {});
  Inst_images.assign(static_cast<std::size_t>(how_many_inst_games_have_to_fetch + 1), {});
  top_new_games_links.assign(static_cast<std::size_t>(total_inst_ads + 1), {});
  native_links.assign(static_cast<std::size_t>(total_native_ads + 1), {});
  native_names.assign(static_cast<std::size_t>(total_native_ads + 1), {});
  native_images.assign(static_cast<std::size_t>(total_native_ads + 1), {});

  start_routine(country_lookup());
  start_routine(native_list());
  start_routine(top_new_games_list());

  // Drawn before the two routines below start, as both use it: the list to find its first link,
  // the picture as its file number.
  inst_random_no = random().range(1, total_inst_ads + 1);
  start_routine(inst_list());
  start_routine(inst_picture(inst_random_no));

  // Not random in spite of its name: native_pictures walks it upward from 1.
  native_random_no = 1;
  start_routine(native_pictures());
}

void Get_Data_From_Server::build_addresses() {
  const auto* settings = world().service<ServicesSettings>();
  if (!settings) {
    log().warning("promo: no services settings; every download fails");
    return;
  }
  const ServicesConfig& c = settings->config;
  const std::string inst_server = c.promotion_server(account_nature_is == account_type::local_account ? 0 : 1);
  std::string native_server, code;
  // An account outside the table leaves only the native addresses unbuilt; the interstitial ones
  // depend on account_nature_is instead.
  if (account_is >= 0 && static_cast<std::size_t>(account_is) < c.accounts.size()) {
    const PromoAccount& a = c.accounts[static_cast<std::size_t>(account_is)];
    native_server = c.promotion_server(a.server);
    code = a.code;
  } else {
    log().warning("promo: account " + std::to_string(account_is) + " is not in the account table");
  }
  // An unconfigured server leaves its addresses empty: their downloads fail
  // at once and the Part's no-network path follows.
  if (!inst_server.empty()) {
    inst_base = inst_server + (screen_type_is == screen_type::landscape ? "inst/" : "potrait/inst/");
    inst_list_url = inst_base + "inst_links.html";
  }
  if (!native_server.empty() && !code.empty()) {
    // A code of "ab" gives the folder "ab/native/" and, inside it, the list
    // "native_links_ab.html".
    native_base = native_server + code + "/native/";
    native_list_url = native_server + code + "/native/native_links_" + code + ".html";
  }
}

std::shared_ptr<WebRequest> Get_Data_From_Server::fetch(const std::string& url, WebBody kind) {
  if (auto* web = world().service<WebClient>()) return web->get(url, kind);
  // A world without a web client answers like a phone without a network.
  return WebRequest::failed(url, kind, "no network in this run");
}

// --- the routines ---------------------------------------------------------------

Routine Get_Data_From_Server::country_lookup() {
  const auto* settings = world().service<ServicesSettings>();
  const std::string base = settings ? settings->config.geolocation : std::string();
  auto req = fetch(base.empty() ? std::string() : base + kGeoEndpoint, WebBody::text);
  co_await wait_until(req);
  PrefStore& store = world().prefs();
  if (!req->ok()) {
    log().info(req->error());
    store.set_string(keys::which_country, kNoCountry);
    co_return;
  }
  const std::string country = promo::country_from_reply(req->text());
  if (country.empty()) {
    log().info("promo: the country reply has no country in it; nothing stored");
    co_return;
  }
  store.set_string(keys::which_country, country);
}

Routine Get_Data_From_Server::native_list() {
  auto req = fetch(native_list_url, WebBody::text);
  co_await wait_until(req);
  if (!req->ok()) {
    log().info(req->error());
    co_return;
  }
  // The whole reply is handed over at once, so links and names are filled from the same list.
  promo::fill_native(promo::split_list(req->text()), total_native_ads, native_links, native_names);
}

// Asks for the same address as inst_list, but keeps the entries in file order for
// get_me_random_inst_link rather than lining them up with the cached pictures.
Routine Get_Data_From_Server::top_new_games_list() {
  auto req = fetch(inst_list_url, WebBody::text);
  co_await wait_until(req);
  if (!req->ok()) {
    log().info(req->error());
    co_return;
  }
  const auto list = promo::split_commas(req->text());
  // Entry 0 of the reply goes to position 1. With three entries and a total of ten, positions 1 to
  // 3 are filled and the rest stay empty; entries beyond the total are dropped.
  for (int i = 0; i < total_inst_ads && static_cast<std::size_t>(i) < list.size(); ++i)
    top_new_games_links[static_cast<std::size_t>(i + 1)] = list[static_cast<std::size_t>(i)];
}

Routine Get_Data_From_Server::inst_list() {
  auto req = fetch(inst_list_url, WebBody::text);
  co_await wait_until(req);
  if (!req->ok()) {
    log().info(req->error());
    co_return;
  }
  store_inst_links(promo::split_list(req->text()));
}

// Positions 1 to 4 take the links of pictures inst_random_no, +1, ...,
// wrapping from the last entry to the first.
void Get_Data_From_Server::store_inst_links(const std::vector<std::string>& list) {
  // With ten pictures and inst_random_no at 9, positions 1 to 4 take the links of pictures 9, 10,
  // 1 and 2.
  promo::fill_inst_links(list, inst_random_no, total_inst_ads, how_many_inst_games_have_to_fetch, inst_links,
                         dummy_inst_var);
}

// The number is passed by value, because inst_random_no may move on while this routine waits.
Routine Get_Data_From_Server::inst_picture(int number) {
  auto req = fetch(inst_base.empty() ? std::string() : inst_base + std::to_string(number) + ".jpg", WebBody::picture);
  co_await wait_until(req);
  if (!req->ok()) {
    log().info(req->error());
    co_return;
  }
  if (inst_counter >= how_many_inst_games_have_to_fetch) co_return;  // a late reply past the cache
  // Raised only after a good reply, with no wait before the write, so the filled slots have no
  // gaps. The check above keeps the index at or below the last entry.
  inst_counter += 1;
  Inst_images[static_cast<std::size_t>(inst_counter)] = {req->picture()};
}

// Fetches the native pictures one after another, not all at once. A failed one is logged and its
// entry stays empty, and the loop goes on to the next number.
Routine Get_Data_From_Server::native_pictures() {
  for (;;) {
    auto req = fetch(native_base.empty() ? std::string() : native_base + std::to_string(native_random_no) + ".jpg",
                     WebBody::picture);
    co_await wait_until(req);
    if (req->ok()) {
      // The number is class-wide and may have changed during the wait, so it is checked before it
      // is used as an index.
      if (native_random_no >= 1 && native_random_no <= total_native_ads)
        native_images[static_cast<std::size_t>(native_random_no)] = {req->picture()};
    } else {
      log().info(req->error());
    }
    // Tested before the increment, so the number stops at total_native_ads: a total of 3 asks for
    // 1, 2 and 3, then ends.
    if (native_random_no >= total_native_ads) co_return;
    native_random_no += 1;
  }
}

// --- what the house ads ask ---------------------------------------------------------

std::string Get_Data_From_Server::get_inst_link(int temp) const { return at_or(inst_links, temp); }

// The caller shares ownership, so a picture on screen stays valid even if its slot is replaced.
// Null means that nothing is cached at that position.
std::shared_ptr<const PictureData> Get_Data_From_Server::get_inst_image(int temp) const {
  return at_or(Inst_images, temp).pixels;
}

// Gives an empty string if the list hasn't arrived or is too short for the position drawn.
std::string Get_Data_From_Server::get_me_random_inst_link() const {
  return at_or(top_new_games_links, random().range(1, total_inst_ads + 1));
}

void Get_Data_From_Server::check_more_inst_images() {
  // The cache is full, so no further download is started.
  if (inst_counter == how_many_inst_games_have_to_fetch) return;
  // Steps to the next picture and wraps at the end: with ten pictures, 9 leads to 10 and 10 to 1.
  inst_random_no = inst_random_no >= total_inst_ads ? 1 : inst_random_no + 1;
  start_routine(inst_picture(inst_random_no));
}

}  // namespace brack
