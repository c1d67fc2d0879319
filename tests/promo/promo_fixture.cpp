/*
 * Gives each promotion test a clean start and a world wired to the outside services. SetUp resets
 * the class-wide state, fixes the random seed and makes a data folder; the test then picks offline
 * or online settings, hands them to make_world and steps the world with frames.
 */
#include "promo/promo_fixture.h"

#include <chrono>
#include <thread>

#include "platform/core/class_wide.h"
#include "platform/core/random.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/outside_services.h"
#include "platform/services/share_sheet.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/ad_network.h"
#include "platform/net/promo_server.h"

namespace brack::test {

void PromoWorldTest::SetUp() {
  ClassWide::instance().reset_all();
  Random::instance().seed(1);
  char tmpl[] = "/tmp/brack_promo_data_XXXXXX";
  // mkdtemp makes a folder with a unique name, so tests running side by side do not share files.
  data_dir = mkdtemp(tmpl);
}

void PromoWorldTest::TearDown() {
  world.reset();
  std::error_code ec;
  std::filesystem::remove_all(data_dir, ec);
}

ServicesConfig PromoWorldTest::offline_config() {
  ServicesConfig c;
  for (int i = 1; i <= 36; ++i) c.accounts.push_back({"bm" + std::string(i < 10 ? "0" : "") + std::to_string(i), i > 18});
  return c;
}

ServicesConfig PromoWorldTest::online_config() {
  ServicesConfig c = offline_config();
  std::string why;
  PromoServer* server = PromoServer::shared(&why);
  if (!server) {
    skipped = true;
    ADD_FAILURE() << "no local promotion server: " << why;
    return c;
  }
  c.web.internet_reachable = true;
  c.web.ca_file = server->ca_file().string();
  c.web.limits.total_timeout_ms = 5000;
  c.promotion_servers = {server->base() + "s1/", server->base() + "s2/"};
  c.geolocation = server->base() + "geo/";
  return c;
}

World& PromoWorldTest::make_world(const ServicesConfig& config) {
  WorldOptions o;
  o.prefs = prefs.get();
  o.platform = &platform;
  // The old world goes before the reset, so its objects are not left running on cleared class-wide
  // state. Tests set class-wide values after this call.
  world.reset();
  ClassWide::instance().reset_all();
  world = std::make_unique<World>(o);
  install_outside_services(*world, config, data_dir, false);
  return *world;
}

void PromoWorldTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    world->frame(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

GameObject& PromoWorldTest::make_ads_obj() {
  GameObject& o = world->create_object("AdsObject");
  o.add_component<Get_Data_From_Server>();
  o.add_component<ad_network>()->adsGameId = "brackmoor-test";
  return o;
}

// Both accessors dereference the current world, so make_world must have run.
LocalAdNetwork& PromoWorldTest::ads() const { return *world->service<LocalAdNetwork>(); }
DesktopShareSheet& PromoWorldTest::share_sheet() const { return *world->service<DesktopShareSheet>(); }

}  // namespace brack::test
