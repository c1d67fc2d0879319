// The outside-service settings: the shipped file talks to nobody, an
// override replaces only what it names, and a bad file is refused with the
// place of the problem.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/services_config.h"

namespace brack {
namespace {

namespace fs = std::filesystem;

// BRACK_SOURCE_DIR has to be defined by the build as a string; the tests read the real settings
// file from the source tree.
const fs::path kShipped = fs::path(BRACK_SOURCE_DIR) / "content/config/services.json";

class ServicesConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/brack_services_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Every call overwrites the same file, so a returned path holds the latest text. The temporary
  // stream closes before the return, so the loader sees all of it.
  fs::path write(const std::string& text) {
    const fs::path f = dir / "services.json";
    std::ofstream(f) << text;
    return f;
  }
  fs::path dir;
};

TEST_F(ServicesConfigTest, TheShippedSettingsPointAtNobody) {
  ServicesConfig c;
  std::string error;
  // The empty second path means there is no override.
  ASSERT_TRUE(load_services_config(kShipped, {}, c, error)) << error;
  EXPECT_FALSE(c.web.internet_reachable);
  EXPECT_EQ(c.promotion_server(0), "");
  EXPECT_EQ(c.promotion_server(1), "");
  EXPECT_EQ(c.geolocation, "");
  // This count is tied to the shipped file; adding or removing an account means changing it here
  // and in the override test.
  EXPECT_EQ(c.accounts.size(), 36u);
  for (const auto& [name, placement] : c.ad_network.placements) EXPECT_FALSE(placement.ready) << name;
}

TEST_F(ServicesConfigTest, AnOverrideReplacesWhatItNamesAndResolvesTheCaBesideIt) {
  ServicesConfig c;
  std::string error;
  const fs::path f = write(R"({"internet": true, "promotion_servers": ["https://127.0.0.1:1/s1/"],
                               "ca_file": "ca.pem", "ad_network": {"placements": {"video": {"ready": true}}}})");
  ASSERT_TRUE(load_services_config(kShipped, f, c, error)) << error;
  // The override is laid over the shipped settings key by key, down to a single placement.
  EXPECT_TRUE(c.web.internet_reachable);
  EXPECT_EQ(c.promotion_server(0), "https://127.0.0.1:1/s1/");
  EXPECT_EQ(c.promotion_server(1), "");
  // A relative ca_file is taken from the folder of the file that names it, not from the working
  // directory.
  EXPECT_EQ(c.web.ca_file, (dir / "ca.pem").string());
  EXPECT_EQ(c.accounts.size(), 36u);  // kept from the shipped file
  EXPECT_TRUE(c.ad_network.placements["video"].ready);
  // The override does not mention limits, so this stays at 256 KiB.
  EXPECT_EQ(c.web.limits.max_text_bytes, 262144u);
}

TEST_F(ServicesConfigTest, BadFilesAreRefusedWithThePlaceOfTheProblem) {
  struct Case {
    const char* text;
    const char* error_part;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "expected an object"},
      {R"({"internett": true})", "/internett: unknown setting"},
      {R"({"internet": "yes"})", "/internet: expected a bool"},
      {R"({"promotion_servers": ["a", "b", "c"]})", "/promotion_servers"},
      {R"({"limits": {"max_text_bytes": 0}})", "/limits"},
      {R"({"accounts": [{"code": "../x", "server": 0}]})", "/accounts/0"},
      {R"({"accounts": [{"code": "bm01", "server": 2}]})", "/accounts/0"},
      {R"({"analytics_file": "../../x.jsonl"})", "/analytics_file"},
      {R"({"ad_network": {"placements": {"video": {"ready": 1.5}}}})", "/ad_network/placements/video/ready"},
  };
  for (const Case& c : cases) {
    ServicesConfig config;
    // The shipped file loads well and would replace this value, so finding it afterwards shows
    // that a refused override keeps even the shipped layer out of the caller's config.
    config.geolocation = "kept";
    std::string error;
    EXPECT_FALSE(load_services_config(kShipped, write(c.text), config, error)) << c.text;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find("services.json"), std::string::npos) << error;
    EXPECT_EQ(config.geolocation, "kept");
  }
}

}  // namespace
}  // namespace brack
