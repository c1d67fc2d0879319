// The installed game: `cmake --install` into a fresh prefix gives a binary
// that finds its own content from where it lies, says its version, and plays
// a level with the bot from any folder; the Debian package holds the binary,
// the content, the desktop entry and the icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/dump_view.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
 protected:
  // The install, the packaging tools and the game itself all go through here, so each gets the
  // same five-minute limit.
  Finished run(const std::string& program, std::vector<std::string> args) {
    Command c;
    c.program = program;
    c.args = std::move(args);
    c.time_limit = std::chrono::minutes(5);
    return run_command(c, scratch_.path());
  }
  // Runs the installed binary from the scratch folder, with nothing in the
  // environment pointing it at content.
  Finished play(const fs::path& binary, std::vector<std::string> args) {
    // `env` takes its options first, then the assignments, then the program. -C sets the working
    // folder and each -u removes a variable, so a content path set in the developer's shell can't
    // stand in for the installed one. The last two settings let the game run without a sound
    // device.
    std::vector<std::string> full = {"-C", scratch_.path().string(), "-u", "BRACK_CONTENT", "-u", "BRACKMOOR_CONTENT",
                                     "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy", binary.string()};
    full.insert(full.end(), args.begin(), args.end());
    return run("env", full);
  }
  // GoogleTest builds a new fixture for each test, so the two tests don't share a prefix or a
  // package folder.
  ScratchDir scratch_;
};

TEST_F(Installed, FindsItsContentAndPlaysALevel) {
  const fs::path prefix = scratch_ / "prefix";
  // Installs from the build tree that already exists; --prefix overrides the configured
  // destination. Everything below needs the installed binary, so a failure stops the test here.
  const Finished install = run(BRACK_CMAKE, {"--install", BRACK_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(install.exit_code, 0) << install.describe();
  const fs::path binary = prefix / "bin" / "brackmoor";
  for (const fs::path& p :
       {binary, prefix / "share/brackmoor/content/scenes/assult_scene.json",
        prefix / "share/applications/brackmoor.desktop",
        prefix / "share/icons/hicolor/256x256/apps/brackmoor.png",
        prefix / "share/icons/hicolor/64x64/apps/brackmoor.png"})
    EXPECT_TRUE(fs::exists(p)) << p;

  const Finished version = play(binary, {"--version"});
  EXPECT_EQ(version.exit_code, 0) << version.describe();
  // An exact match: one extra line of output, such as a log message, fails it.
  EXPECT_EQ(version.output, std::string("brackmoor ") + BRACK_VERSION + "\n");

  const fs::path dump = scratch_ / "dump.json";
  // The data folder lies in the scratch folder, so progress saved by a real player on this machine
  // plays no part in the unlocked level checked below. The seed is fixed at 1.
  const Finished game = play(binary, {"--headless", "--level", "1", "--bot", "--seed", "1",
                                      "--data-dir", (scratch_ / "data").string(), "--dump-state",
                                      dump.string()});
  ASSERT_EQ(game.exit_code, 0) << game.describe();
  std::ifstream in(dump);
  // With exceptions turned off, a missing or broken dump gives a discarded value instead of
  // throwing, so validity is asserted before anything is read from it.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  const DumpView view(j);
  ASSERT_TRUE(view.valid());
  // The logged path must be the one under the prefix; content found in the source tree would let
  // the game play but fail here.
  EXPECT_TRUE(view.logged("content from " + (prefix / "share/brackmoor/content").string()));
  EXPECT_EQ(view.pref("levels_unlocked"), 2) << "the bot wins level 1";
}

TEST_F(Installed, DebianPackageHoldsTheGame) {
  // A machine without these tools skips the test instead of failing it, since they are not needed
  // to build the game.
  if (!on_path("dpkg-deb") || !on_path("dpkg-shlibdeps") || !on_path("fakeroot"))
    GTEST_SKIP() << "the Debian packaging tools are not installed";
  // -B sends the package to the scratch folder, where the search below looks for it.
  const Finished pack = run(BRACK_CPACK, {"--config", std::string(BRACK_BUILD_DIR) + "/CPackConfig.cmake",
                                          "-B", scratch_.path().string()});
  ASSERT_EQ(pack.exit_code, 0) << pack.describe();
  fs::path deb;
  // Looks at the top level only. With no package there, `deb` stays empty and the assertion prints
  // what the packer said.
  for (const auto& e : fs::directory_iterator(scratch_.path()))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << pack.describe();
  const Finished list = run("dpkg-deb", {"--contents", deb.string()});
  ASSERT_EQ(list.exit_code, 0) << list.describe();
  // dpkg-deb lists paths with a leading "./", so the expected names carry it too.
  for (const char* file : {"./usr/bin/brackmoor", "./usr/share/brackmoor/content/scenes/assult_scene.json",
                           "./usr/share/applications/brackmoor.desktop",
                           "./usr/share/icons/hicolor/128x128/apps/brackmoor.png"})
    EXPECT_NE(list.output.find(file), std::string::npos) << file;
  const Finished info = run("dpkg-deb", {"--field", deb.string(), "Depends"});
  ASSERT_EQ(info.exit_code, 0) << info.describe();
  // These are name fragments because library packages carry version suffixes: "libsdl2" also
  // matches "libsdl2-2.0-0".
  for (const char* dep : {"libsdl2", "libbullet", "libsqlite3", "libopenal", "fonts-dejavu-core"})
    EXPECT_NE(info.output.find(dep), std::string::npos) << dep << " in " << info.output;
}

}  // namespace
}  // namespace brack::test
