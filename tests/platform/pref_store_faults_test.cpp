// A sick disk under the preference store: full, capped by a file-size limit,
// mounted read-only, or locked by another process. Whether it is sick at
// start-up or turns sick in play, the store says so once, keeps the player's
// progress where it is, never stalls a write, and writes what it kept once
// the disk takes it again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace brack {
namespace {

namespace fs = std::filesystem;

// Writes a level makes (coins, counters): each must return at once.
constexpr int kWritesPerLevel = 15;
constexpr auto kMostAWriteMayTake = std::chrono::milliseconds(50);

// Another process holding the store's write lock until it is let go.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(ready[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                    ? 1
                    : 0;
      if (write(ready[1], &ok, 1) != 1) _exit(3);
      char c;
      (void)!read(release[0], &c, 1);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char ok = 0;
    held_ = read(ready[0], &ok, 1) == 1 && ok == 1;
    close(ready[0]);
  }
  ~LockHolder() { let_go(); }
  bool held() const { return held_; }
  void let_go() {
    if (pid_ <= 0) return;
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// A small disk of our own: a tmpfs in a mount namespace of this test
// process, so nothing outside it ever sees the mount. Needs the right to
// mount; without it the cases that need one are skipped.
bool mount_small_disk(const fs::path& dir, const char* size) {
  static bool own_namespace = unshare(CLONE_NEWNS) == 0 &&
                              mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!own_namespace) return false;
  fs::create_directories(dir);
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
}

// Fills the small disk; bounded, so a mount that somehow is not there never
// fills a real one.
void fill(const fs::path& filler) {
  constexpr int kMostBlocks = 1024;  // 4 MB, far beyond the small disk
  std::ofstream out(filler, std::ios::binary);
  const std::string block(4096, 'x');
  for (int i = 0; i < kMostBlocks && out.write(block.data(), block.size()); ++i) {
  }
}

struct Sickness {
  const char* name;
  bool needs_mount;
  // A disk holding a file open for writing cannot be remounted read-only,
  // so that one falls ill only before the store opens.
  bool can_fall_ill_in_play;
  // Makes the disk sick / well again; `store` is the store's file.
  std::function<bool(const fs::path& dir, const fs::path& store)> fall_ill;
  std::function<void(const fs::path& dir, const fs::path& store)> heal;
};

// The lock holder of the "locked" case lives between fall_ill and heal.
std::unique_ptr<LockHolder>& holder() {
  static std::unique_ptr<LockHolder> h;
  return h;
}
rlimit& saved_limit() {
  static rlimit r{};
  return r;
}

const Sickness kSicknesses[] = {
    {"full_disk", true, true,
     [](const fs::path& dir, const fs::path&) {
       fill(dir / "filler");
       return true;
     },
     [](const fs::path& dir, const fs::path&) { fs::remove(dir / "filler"); }},
    {"file_size_limit", false, true,
     [](const fs::path&, const fs::path&) {
       signal(SIGXFSZ, SIG_IGN);
       getrlimit(RLIMIT_FSIZE, &saved_limit());
       rlimit small = saved_limit();
       small.rlim_cur = 0;
       return setrlimit(RLIMIT_FSIZE, &small) == 0;
     },
     [](const fs::path&, const fs::path&) { setrlimit(RLIMIT_FSIZE, &saved_limit()); }},
    {"read_only_disk", true, false,
     [](const fs::path& dir, const fs::path&) {
       return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
     },
     [](const fs::path& dir, const fs::path&) {
       mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr);
     }},
    {"locked_by_another_process", false, true,
     [](const fs::path&, const fs::path& store) {
       holder() = std::make_unique<LockHolder>(store);
       return holder()->held();
     },
     [](const fs::path&, const fs::path&) { holder().reset(); }},
};

class SickDisk : public ::testing::TestWithParam<Sickness> {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "brack-sick-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    base_ = templ;
    dir_ = base_ / "data";
    if (GetParam().needs_mount && !mount_small_disk(dir_, "512k"))
      GTEST_SKIP() << "cannot mount a small disk here";
    fs::create_directories(dir_);
    file_ = dir_ / PrefStore::kFileName;
    // The player's progress before the disk falls ill.
    std::string error;
    auto store = PrefStore::open(file_, error);
    ASSERT_TRUE(store && error.empty()) << error;
    store->set_int("total_coins", 5000);
    store->set_int("levels_unlocked", 7);
  }
  void TearDown() override {
    holder().reset();
    std::error_code ec;
    if (GetParam().needs_mount) umount2(dir_.c_str(), MNT_DETACH);
    fs::remove_all(base_, ec);
  }

  bool moved_aside() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
  }

  // A level's worth of coin writes: each returns at once, reads see the last.
  void play_a_level(PrefStore& store) {
    for (int i = 1; i <= kWritesPerLevel; ++i) {
      const auto start = std::chrono::steady_clock::now();
      store.set_int("total_coins", 5000 + i * 10);
      store.retry();
      EXPECT_LT(std::chrono::steady_clock::now() - start, kMostAWriteMayTake) << "write " << i;
    }
    EXPECT_EQ(store.get_int("total_coins"), 5000 + kWritesPerLevel * 10);
    EXPECT_EQ(store.get_int("levels_unlocked"), 7);
  }

  // Well again: the kept writes reach the file and survive a reopen.
  void heal_and_check() {
    GetParam().heal(dir_, file_);
    std::string error;
    auto again = PrefStore::open(file_, error);
    ASSERT_TRUE(again);
    EXPECT_EQ(error, "");
    EXPECT_EQ(again->get_int("total_coins"), 5000 + kWritesPerLevel * 10);
    EXPECT_EQ(again->get_int("levels_unlocked"), 7);
  }

  fs::path base_, dir_, file_;
};

TEST_P(SickDisk, InPlayWritesWaitInMemoryAndReachTheFileWhenItHeals) {
  if (!GetParam().can_fall_ill_in_play) GTEST_SKIP() << "falls ill only at start-up";
  std::string error;
  auto store = PrefStore::open(file_, error);
  ASSERT_TRUE(store && error.empty()) << error;
  ASSERT_TRUE(GetParam().fall_ill(dir_, file_));
  LogCapture log;
  play_a_level(*store);
  EXPECT_EQ(log.count("prefs: "), 1u) << "one line for the whole sickness";
  EXPECT_GT(store->unwritten(), 0u);
  GetParam().heal(dir_, file_);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->unwritten(), 0u);
  EXPECT_TRUE(log.contains("writing again"));
  store.reset();
  EXPECT_FALSE(moved_aside());
  heal_and_check();
}

TEST_P(SickDisk, AtStartUpTheStoreIsKeptAndTheGamePlaysOn) {
  ASSERT_TRUE(GetParam().fall_ill(dir_, file_));
  LogCapture log;
  std::string error;
  auto store = PrefStore::open(file_, error);
  ASSERT_TRUE(store);
  EXPECT_FALSE(moved_aside()) << "a sick disk is no corrupt store";
  EXPECT_EQ(store->get_int("levels_unlocked"), 7) << "the progress on disk is read";
  play_a_level(*store);
  EXPECT_LE(log.count("prefs: "), 1u) << "at most one line";
  GetParam().heal(dir_, file_);
  store->flush();
  store.reset();
  EXPECT_FALSE(moved_aside());
  heal_and_check();
}

INSTANTIATE_TEST_SUITE_P(Table, SickDisk, ::testing::ValuesIn(kSicknesses),
                         [](const ::testing::TestParamInfo<Sickness>& info) {
                           return std::string(info.param.name);
                         });

// A level's writes killed at random points, again and again: every time the
// store opens (nothing moved aside) and no value ever goes back, neither
// below one the killed writer saw returned nor below the last cycle's.
// BRACK_KILL_CYCLES=800 runs it long.
TEST(PrefStoreKill, ValuesNeverGoBackAcrossRandomKills) {
  const char* env = std::getenv("BRACK_KILL_CYCLES");
  const int cycles = env ? std::max(1, std::atoi(env)) : 40;
  std::string templ = (fs::temp_directory_path() / "brack-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  const fs::path dir = templ, file = dir / PrefStore::kFileName;
  const char* const kKeys[] = {"total_coins", "levels_unlocked", "rocket_count"};
  std::uint32_t rng = 12345;
  int floor[3] = {0, 0, 0};  // lowest value each key may have from now on
  for (int cycle = 0; cycle < cycles; ++cycle) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    rng = rng * 1664525u + 1013904223u;
    const int kill_after = static_cast<int>(rng >> 24) % 120;  // reported writes, 0 = during start-up
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      std::string error;
      auto store = PrefStore::open(file, error);
      if (!store || !error.empty()) _exit(2);
      for (int i = 0;; ++i) {
        const int k = i % 3;
        const int v = store->get_int(kKeys[k]) + 1;
        store->set_int(kKeys[k], v);
        const int report[2] = {k, v};
        if (write(fds[1], report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(3);
      }
    }
    close(fds[1]);
    int reports = 0, report[2];
    if (kill_after == 0) kill(pid, SIGKILL);
    while (read(fds[0], report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
      floor[report[0]] = std::max(floor[report[0]], report[1]);
      if (++reports == kill_after) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "cycle " << cycle << ": writer ended by itself, status " << status;

    LogCapture log;
    std::string error;
    auto store = PrefStore::open(file, error);
    ASSERT_TRUE(store);
    ASSERT_EQ(error, "") << "cycle " << cycle;
    for (int k = 0; k < 3; ++k) {
      const int v = store->get_int(kKeys[k]);
      ASSERT_GE(v, floor[k]) << "cycle " << cycle << ": " << kKeys[k] << " went back";
      floor[k] = v;
    }
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace brack
