/*
 * Checks which URLs may be opened, what time and kind a platform reports, and how the desktop
 * opener starts its helper program. RecordingPlatform stands for a device: it keeps the URLs it
 * accepted and lets a test set the clock and kind. The DesktopOpen tests start real processes,
 * with scripts written to a temporary directory as the opener. Because the opener runs on its own,
 * those tests wait for a file to appear or for time to pass before they judge.
 */
#include "platform/services/platform_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/core/log.h"

namespace brack {
namespace {

namespace fs = std::filesystem;

// The scheme may be in any letter case, but it must be a listed one followed by "//" and something
// after it. Spaces, control bytes and bytes above 0x7e are refused wherever they stand.
TEST(PlatformServices, UrlAllowedOnlyForWebAndStoreLinks) {
  struct Case {
    // A std::string, because one case holds a NUL byte. Its length is given as 20 + NUL + x = 22;
    // built from a plain literal it would end at the NUL and become an allowed URL.
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://play.google.com/store/apps/details?id=com.brackmoor.game", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"market://details?id=com.brackmoor.game", true},
      {"itms-apps://itunes.apple.com/app/id1234567890", true},
      {"amzn://apps/android?p=com.brackmoor.game", true},
      {"Amzn://apps/android?p=x", true},
      {"https://x/?q=$(touch pwned)", false},  // the space
      {"https://x/?q=$(id)&a=`id`;b|c", true},  // harmless: no shell ever sees it
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"intent://scan#Intent;end", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond line", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\xc3\xa9", false},  // must be percent-encoded
      {" https://example.com", false},
      {"https:/example.com", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(PlatformServices::url_allowed(c.url), c.allowed);
  }
}

TEST(PlatformServices, RecordingPlatformOpensOnlyAllowedUrls) {
  RecordingPlatform platform;
  LogCapture log;
  EXPECT_TRUE(platform.open_url("market://details?id=com.brackmoor.game"));
  EXPECT_FALSE(platform.open_url("javascript:alert(1)"));
  EXPECT_FALSE(platform.open_url("https://example.com/\nforged log line"));
  EXPECT_TRUE(platform.open_url("https://example.com/more"));
  // Refused URLs leave no trace here, and the accepted ones keep their order.
  EXPECT_EQ(platform.opened(),
            (std::vector<std::string>{"market://details?id=com.brackmoor.game", "https://example.com/more"}));
  EXPECT_EQ(log.count("refused"), 2u);
  EXPECT_FALSE(log.contains("\nforged")) << "a refused URL must not break the log line";
}

TEST(PlatformServices, UtcNowIsFixedWhenSetElseTheClock) {
  RecordingPlatform platform;
  UtcDate fixed{2026, 12, 22, 19, 30, 5};
  platform.set_utc_now(fixed);
  UtcDate got = platform.utc_now();
  EXPECT_EQ(std::tie(got.year, got.month, got.day, got.hour, got.minute, got.second),
            std::tie(fixed.year, fixed.month, fixed.day, fixed.hour, fixed.minute, fixed.second));

  // Clearing the fixed date brings back the real clock.
  platform.set_utc_now(std::nullopt);
  // The clock is read before and after, so a second that turns over during the call can't fail the
  // test.
  std::time_t before = std::time(nullptr);
  UtcDate now = platform.utc_now();
  std::time_t after = std::time(nullptr);
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0: December 2026 is year 126, month 11.
  tm.tm_year = now.year - 1900;
  tm.tm_mon = now.month - 1;
  tm.tm_mday = now.day;
  tm.tm_hour = now.hour;
  tm.tm_min = now.minute;
  tm.tm_sec = now.second;
  // timegm reads the fields as UTC; mktime would shift the result by the local time zone.
  std::time_t back = timegm(&tm);
  EXPECT_GE(back, before);
  EXPECT_LE(back, after);
}

TEST(PlatformServices, PlatformKindNamesRoundTrip) {
  for (PlatformKind k : {PlatformKind::android, PlatformKind::ios, PlatformKind::desktop}) {
    PlatformKind parsed = PlatformKind::android;
    ASSERT_TRUE(parse_platform_kind(platform_kind_name(k), parsed)) << platform_kind_name(k);
    EXPECT_EQ(parsed, k);
  }
  EXPECT_STREQ(platform_kind_name(PlatformKind::ios), "ios");
  // Set beforehand to show that a failed parse leaves the output alone. "androidx" shows that a
  // matching start is not enough.
  PlatformKind out = PlatformKind::ios;
  for (const char* bad : {"", "windows", "androidx", "phone"}) {
    EXPECT_FALSE(parse_platform_kind(bad, out)) << bad;
    EXPECT_EQ(out, PlatformKind::ios);
  }
}

TEST(PlatformServices, PhoneUnlessDesktop) {
  RecordingPlatform platform;
  EXPECT_EQ(platform.platform(), PlatformKind::android);
  EXPECT_TRUE(platform.is_phone());
  platform.set_platform(PlatformKind::desktop);
  EXPECT_FALSE(platform.is_phone());
}

// Runs the desktop opener against a stand-in xdg-open of the test's own.
class DesktopOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    std::string templ = (fs::temp_directory_path() / "brack-open-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    // Left empty when PATH is not set, so that TearDown can tell unset from an empty value.
    if (const char* p = std::getenv("PATH")) old_path_ = p;
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a changed PATH would reach later tests.
    if (old_path_) setenv("PATH", old_path_->c_str(), 1);
    else unsetenv("PATH");
    // With an error code remove_all reports failure without throwing, so a leftover file can't
    // break the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  std::optional<std::string> old_path_;
};

// Children of this process that have exited but were never waited for.
int zombie_children() {
  int zombies = 0;
  const std::string me = std::to_string(getpid());
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "stat");
    std::string line;
    // Entries that aren't processes, and processes that ended since the listing, have no line to
    // read.
    if (!std::getline(in, line)) continue;
    // The program name stands in parentheses and may itself hold spaces or ")", so the search is
    // for the last one. From "42 (a) b) Z 7" the rest is "Z 7": state, then parent.
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == me && state == "Z") ++zombies;
  }
  return zombies;
}

TEST_F(DesktopOpen, HandsTheUrlToXdgOpenAsOneArgumentAndReapsIt) {
  const fs::path out = dir_ / "opened.txt";
  const fs::path script = dir_ / "xdg-open";
  {
    // The inner block closes the file before it is run; Linux refuses to execute a file still open
    // for writing.
    std::ofstream s(script);
    // The script writes its first argument to a temporary name and then renames it, so the file
    // awaited below appears only when complete. A URL split into several arguments would come out
    // short.
    s << "#!/bin/sh\nprintf '%s' \"$1\" > '" << out.string() << ".tmp'\n/bin/mv '" << out.string()
      << ".tmp' '" << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);

  // Anything a shell would act on, aimed at a file we can look for.
  const fs::path pwned = dir_ / "pwned";
  // ${IFS} takes the place of a space, which url_allowed would refuse before the opener was
  // reached.
  const std::string url = "https://x/?q=$(touch${IFS}" + pwned.string() + ")&a=`touch${IFS}" +
                          pwned.string() + "`;touch${IFS}" + pwned.string() + "|c>d";
  DesktopPlatform platform(script.string());
  ASSERT_TRUE(platform.open_url(url));
  // open_url may return before the script is done, so this waits up to 500 * 10 ms = 5 s.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(got, url);
  EXPECT_FALSE(fs::exists(pwned));

  int zombies = 1;
  // The script may still be exiting once its file is there, so a zombie seen now and then is fine
  // as long as none stays for 5 s.
  for (int i = 0; i < 500 && (zombies = zombie_children()) > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(zombies, 0);
}

TEST_F(DesktopOpen, MissingXdgOpenIsLoggedAndFails) {
  DesktopPlatform platform((dir_ / "xdg-open").string());  // nothing there to start
  LogCapture log;
  // The URL itself is allowed, so the failure comes from starting the opener.
  EXPECT_FALSE(platform.open_url("https://example.com/"));
  EXPECT_TRUE(log.contains("xdg-open"));
}

// An opener first on PATH is never the one started: only the system's own path is.
TEST_F(DesktopOpen, AnOpenerOnPathIsNeverStarted) {
  const fs::path planted = dir_ / "planted";
  const fs::path script = dir_ / "xdg-open";
  std::ofstream(script) << "#!/bin/sh\ntouch '" << planted.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  // PATH now holds just this directory, so a lookup by name would find the script above.
  setenv("PATH", dir_.c_str(), 1);
  DesktopPlatform platform;
  LogCapture log;
  // The result is not checked, as it depends on whether the machine has an opener installed.
  platform.open_url("https://example.com/");
  // Gives a wrongly started script time to leave its mark before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(planted));
}

// The URL is judged before the opener is touched, so the log holds the refusal and no word of
// xdg-open.
TEST(DesktopPlatformUrls, RefusedUrlNeverStartsAnything) {
  DesktopPlatform platform;
  LogCapture log;
  EXPECT_FALSE(platform.open_url("file:///etc/passwd"));
  EXPECT_TRUE(log.contains("refused"));
  EXPECT_FALSE(log.contains("xdg-open"));
}

}  // namespace
}  // namespace brack
