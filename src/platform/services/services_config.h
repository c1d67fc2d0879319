// The outside services a run talks to, read from content/config/services.json
// and, for a run, from the file given with --services, whose top-level keys
// replace the shipped ones (so a test's file may name only its server and
// CA). The shipped file points at no real third party: its addresses are
// empty and the internet reads as unreachable, so an installed game takes
// the no-network paths.
//
//   {
//     "internet": true,
//     "promotion_servers": ["https://127.0.0.1:8443/s1/", "https://127.0.0.1:8443/s2/"],
//     "geolocation": "https://127.0.0.1:8443/geo/",
//     "ca_file": "test_ca.pem",                     // relative to this file
//     "limits": {"connect_timeout_ms": 10000, "total_timeout_ms": 30000,
//                "max_text_bytes": 262144, "max_picture_bytes": 4194304,
//                "max_picture_side": 2048},
//     "accounts": [{"code": "bm01", "server": 0}, ...],   // the 36 publisher accounts
//     "ad_network": {"countdown_seconds": 5,
//                    "privacy_link": "https://...",
//                    "placements": {"video": {"ready": true},
//                                   "rewardedVideo": {"ready": true, "fails": false}}},
//     "analytics_file": "analytics.jsonl"        // in the data folder
//   }
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/service.h"
#include "platform/net/web_client.h"

namespace brack {

struct PromoAccount {
  std::string code;  // short lower-case code used in the server's paths
  int server = 0;    // 0: the first promotion server, 1: the second
};

struct AdPlacementConfig {
  bool ready = false;  // the network has an ad for it once started
  bool fails = false;  // showing it reports "failed" (a broken ad)
};

struct AdNetworkConfig {
  float countdown_seconds = 5.0f;
  std::string privacy_link;
  std::map<std::string, AdPlacementConfig, std::less<>> placements;
};

struct ServicesConfig {
  ServicesConfig() { web.internet_reachable = false; }
  std::vector<std::string> promotion_servers;  // base addresses ending in '/'
  std::string geolocation;                     // base address; the game asks "json/"
  WebConfig web;  // "ca_file", "limits" and "internet" (reachability)
  std::vector<PromoAccount> accounts;
  AdNetworkConfig ad_network;
  std::string analytics_file = "analytics.jsonl";

  // Base address of promotion server 0 or 1 (empty when not configured).
  std::string promotion_server(int index) const;
};

// Reads the shipped file, then the override when given. False with one line
// in `error` (file, JSON path and problem); `out` is untouched then.
bool load_services_config(const std::filesystem::path& shipped, const std::filesystem::path& override_file,
                          ServicesConfig& out, std::string& error);
// Parses one document over `out` (keys present replace; relative file
// names resolve against `dir`).
bool apply_services_json(const nlohmann::json& j, const std::filesystem::path& dir, ServicesConfig& out,
                         std::string& error);

// The run's configuration as a world service, so game code reads it from the
// world it lives in:  world.service<ServicesSettings>()->config.promotion_server(0)
class ServicesSettings : public EngineService {
 public:
  explicit ServicesSettings(ServicesConfig c) : config(std::move(c)) {}
  ServicesConfig config;
};

}  // namespace brack
