// The promotion link service: the list formats, the caches it fills from the
// local server, and the no-network path.
#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "platform/core/log.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/promo_fixture.h"
#include "promo/promo_lists.h"
#include "platform/net/promo_server.h"

namespace brack {
namespace {

using test::PromoWorldTest;

// Makes numbered entries whose text gives their position, so entries(3) is e0, e1, e2 and a wrong
// index shows in the failure message.
std::vector<std::string> entries(int n, const char* prefix = "e") {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(prefix + std::to_string(i));
  return v;
}

// first_picture counts from 1 while the list counts from 0, so picture n belongs to entry n - 1.
struct InstCase {
  int first_picture;
  int list_size;
  std::vector<std::string> expected;  // positions 1 to 4 ("" left empty)
};

// Numbers wrap after picture 8, not at the end of the list. With first picture 3 and four entries,
// pictures 3 and 4 give e2 and e3; picture 5 would be entry 4, past the end, so filling stops
// there and does not go on with e0. An empty list fills nothing.
TEST(InstLinks, FillFromTheRandomPictureOnWrapping) {
  const InstCase cases[] = {
      {7, 8, {"e6", "e7", "e0", "e1"}},  // the pictures 7, 8, 1 and 2
      {1, 8, {"e0", "e1", "e2", "e3"}},
      {8, 8, {"e7", "e0", "e1", "e2"}},
      {3, 4, {"e2", "e3", "", ""}},  // a short list stops the filling
      {2, 0, {"", "", "", ""}},
  };
  for (const InstCase& c : cases) {
    // Four positions plus index 0, which is not used and must stay empty.
    std::vector<std::string> links(5);
    int stored = 0;
    promo::fill_inst_links(entries(c.list_size), c.first_picture, 8, 4, links, stored);
    EXPECT_EQ(std::vector<std::string>(links.begin() + 1, links.end()), c.expected)
        << "first picture " << c.first_picture << ", list of " << c.list_size;
    EXPECT_EQ(links[0], "");
  }
}

// The first five entries are links and the next five are names, so in a full list link i is entry
// i - 1 and name i is entry i + 4. Seven entries leave two names, e5 and e6, and the other names
// stay empty; five entries leave none.
TEST(NativeList, TenEntriesFillLinksAndNamesFiveOnlyLinks) {
  struct Case {
    int size;
    std::vector<std::string> links, names;
  } cases[] = {
      {10, {"", "e0", "e1", "e2", "e3", "e4"}, {"", "e5", "e6", "e7", "e8", "e9"}},
      {5, {"", "e0", "e1", "e2", "e3", "e4"}, {"", "", "", "", "", ""}},
      {7, {"", "e0", "e1", "e2", "e3", "e4"}, {"", "e5", "e6", "", "", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> links(6), names(6);
    promo::fill_native(entries(c.size), 5, links, names);
    EXPECT_EQ(links, c.links) << c.size;
    EXPECT_EQ(names, c.names) << c.size;
  }
}

TEST(PromoFormats, SplittingCountryAndAppIds) {
  // split_list cuts at commas and line ends and drops empty pieces, so the run of separators
  // between c and d adds nothing. split_commas leaves a line end inside its piece.
  EXPECT_EQ(promo::split_list("a,b\nc,,\n\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(promo::split_commas("a\nb,c"), (std::vector<std::string>{"a\nb", "c"}));
  // "countryCode" comes first and begins with the same letters, so the reply has to be matched on
  // the whole key to give "Netherlands" and not "NL". A reply without the key, or an empty one,
  // gives an empty string.
  EXPECT_EQ(promo::country_from_reply(R"({"countryCode":"NL","country":"Netherlands","city":"Utrecht"})"),
            "Netherlands");
  EXPECT_EQ(promo::country_from_reply(R"({"status":"fail"})"), "");
  EXPECT_EQ(promo::country_from_reply(""), "");
  EXPECT_EQ(promo::app_id_of("https://play.google.com/store/apps/details?id=com.x.y"), "com.x.y");
  EXPECT_EQ(promo::app_id_of("https://example/no-id"), "");
  EXPECT_FALSE(promo::may_promote("https://s/details?id=com.brackmoor.game", "com.brackmoor.game"));
  // A link without an id is refused just like a link to this game, since nothing shows which game
  // it promotes.
  EXPECT_FALSE(promo::may_promote("https://s/plain", "com.brackmoor.game"));
  EXPECT_TRUE(promo::may_promote("https://s/details?id=com.other", "com.brackmoor.game"));
}

TEST_F(PromoWorldTest, NoNetworkLeavesEveryCacheEmptyAndStoresPakistan) {
  make_world(offline_config());
  // The capture starts before the link service is created, so it also holds what the service logs
  // at creation.
  LogCapture log;
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  frames(30);
  EXPECT_EQ(ads_obj.tag(), "ads_obj");
  EXPECT_TRUE(ads_obj.kept_across_loads());
  EXPECT_EQ(prefs->get_string(keys::which_country), "Pakistan");
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(s->get_inst_link(i), "") << i;
  for (const auto& p : s->Inst_images) EXPECT_FALSE(p);
  for (const auto& p : s->native_images) EXPECT_FALSE(p);
  for (const auto& l : s->native_links) EXPECT_EQ(l, "");
  EXPECT_EQ(s->get_me_random_inst_link(), "");
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
  EXPECT_TRUE(log.contains("no address is configured"));
  // The game goes on: the next level start asks again and nothing breaks.
  s->check_more_inst_images();
  frames(5);
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
}

TEST_F(PromoWorldTest, FillsItsCachesFromTheServer) {
  make_world(online_config());
  if (skipped) return;
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  // Pictures, link lists and the country arrive in separate replies, so the wait names one sign of
  // each and does not rely on their order.
  ASSERT_TRUE(frames_until([&] { return s->native_images[5] && Get_Data_From_Server::inst_counter == 1 &&
                                        !s->get_inst_link(4).empty() && prefs->has(keys::which_country); }));
  EXPECT_EQ(prefs->get_string(keys::which_country), "Netherlands");
  EXPECT_EQ(s->native_names[1], "Heli Raid");
  EXPECT_EQ(s->native_names[5], "Convoy");
  EXPECT_NE(s->native_links[3].find("nightsniper"), std::string::npos);
  EXPECT_EQ(s->Inst_images[1].pixels->width, 960);
  EXPECT_NE(s->top_new_games_links[8].find("tankline"), std::string::npos);
  // The first cached link is that of the picture drawn at creation.
  const int first = Get_Data_From_Server::inst_random_no;
  EXPECT_NE(s->get_inst_link(1), "");
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 8);
}

// Creation caches the first picture and each level start one more, so the loop brings the counter
// to 2, 3 and 4. From then on a call must send no request and leave both the counter and the
// picture number alone.
TEST_F(PromoWorldTest, NoDownloadsAfterTheFourthCachedPicture) {
  make_world(online_config());
  if (skipped) return;
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  ASSERT_TRUE(frames_until([&] { return Get_Data_From_Server::inst_counter == 1; }));
  for (int level_start = 2; level_start <= 4; ++level_start) {
    s->check_more_inst_images();
    // Waiting for each picture before the next call ties every step of the counter to one level
    // start.
    ASSERT_TRUE(frames_until([&] { return Get_Data_From_Server::inst_counter == level_start; }));
  }
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(s->Inst_images[static_cast<std::size_t>(i)]) << i;
  // The native pictures are still loading on their own; they have to finish first, or their
  // requests would arrive after clear_requests and be taken for new interstitial downloads.
  frames_until([&] { return s->native_images[5]; });
  test::PromoServer::shared()->clear_requests();
  const int last = Get_Data_From_Server::inst_random_no;
  s->check_more_inst_images();
  s->check_more_inst_images();
  frames(20);
  EXPECT_TRUE(test::PromoServer::shared()->requests().empty());
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 4);
  EXPECT_EQ(Get_Data_From_Server::inst_random_no, last);
}

TEST_F(PromoWorldTest, AFailedPictureMovesOnToTheNextNumber) {
  ServicesConfig c = online_config();
  // This return has to come before the base() call below, because shared() gives null when the
  // server could not start.
  if (skipped) return;
  // The first server answers 404 for everything: a failed picture is not
  // retried, and the next level start asks for the next number.
  c.promotion_servers[0] = test::PromoServer::shared()->base() + "missing/";
  make_world(c);
  LogCapture log;
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  // Waits until the first downloads have failed, so that the number read next belongs to a
  // finished attempt.
  frames_until([&] { return log.count("HTTP 404") >= 3; });
  const int before = Get_Data_From_Server::inst_random_no;
  s->check_more_inst_images();
  // The number moves during the call itself, with no frame needed: 3 becomes 4, and 8 goes back to
  // 1. The counter stays at 0, as it counts cached pictures and not attempts.
  EXPECT_EQ(Get_Data_From_Server::inst_random_no, before >= 8 ? 1 : before + 1);
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
}

}  // namespace
}  // namespace brack
