// The link service against servers that fail in every way a network can:
// each download takes its failure path, the country falls back to
// "Pakistan", nothing is cached, no reply is held past its limit, and the
// frames go on.
#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "platform/net/promo_server.h"
#include "platform/net/web_client.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/promo_fixture.h"

namespace brack {
namespace {

struct FaultyServer {
  const char* kind;  // a fault path of the local server
};

class LinkServiceFaultTest : public test::PromoWorldTest, public ::testing::WithParamInterface<FaultyServer> {};

TEST_P(LinkServiceFaultTest, EveryDownloadFailsWithinItsBoundsAndTheGameGoesOn) {
  ServicesConfig c = online_config();
  if (skipped) return;
  const std::string faulty = test::PromoServer::shared()->base() + "fault/" + GetParam().kind + "/";
  c.promotion_servers = {faulty, faulty};
  c.geolocation = faulty;
  c.web.limits.total_timeout_ms = 1500;
  c.web.limits.max_text_bytes = 64 * 1024;
  c.web.limits.max_picture_bytes = 256 * 1024;
  make_world(c);
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  auto* web = world->service<WebClient>();
  int frames_run = 0;
  // Every download started at creation, the five native pictures one after
  // another, ends; the frames keep coming meanwhile.
  ASSERT_TRUE(frames_until([&] {
    ++frames_run;
    return web->in_flight() == 0 && prefs->has(keys::which_country) && Get_Data_From_Server::native_random_no == 5;
  }, 20000));
  frames(2);
  EXPECT_EQ(web->in_flight(), 0u);
  EXPECT_GT(frames_run, 1);
  EXPECT_EQ(prefs->get_string(keys::which_country), "Pakistan");
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s->get_inst_link(i), "");
  for (const auto& l : s->native_links) EXPECT_EQ(l, "");
  for (const auto& p : s->native_images) EXPECT_FALSE(p);
  EXPECT_EQ(s->get_me_random_inst_link(), "");
  EXPECT_LE(web->peak_body_bytes(), c.web.limits.max_picture_bytes);
}

INSTANTIATE_TEST_SUITE_P(Servers, LinkServiceFaultTest,
                         ::testing::Values(FaultyServer{"500"}, FaultyServer{"close"}, FaultyServer{"huge"},
                                           FaultyServer{"chunked"}, FaultyServer{"hang"}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace brack
