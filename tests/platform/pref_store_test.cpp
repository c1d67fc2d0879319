/*
 * Tests the preference store's typed reads and writes, its durability and its recovery from bad
 * files. Tests of plain gets and sets use an in-memory store, while those about files use a
 * fixture that gives each test a temporary folder and opens the store through one checking helper.
 * The corruption tests put bad content where the store's file belongs, open the store, then
 * compare what was kept aside byte for byte. Where the log is checked, its capture starts before
 * the open, since the open is what writes the expected lines.
 */
#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include "platform/core/log.h"

namespace brack {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so no path carries over. A test may point
// file_ somewhere else before it calls open_ok(), which reads the member at the time of the call.
class PrefStoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer; afterwards templ holds
    // the name of the folder it made.
    std::string templ = (fs::temp_directory_path() / "brack-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    file_ = dir_ / PrefStore::kFileName;
  }
  void TearDown() override {
    // The error_code overload reports a failed clean-up here instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The checks are non-fatal because a function that returns a value cannot use ASSERT. A null
  // store can therefore come back, and callers assert on it before using it.
  std::unique_ptr<PrefStore> open_ok() {
    std::string error;
    auto store = PrefStore::open(file_, error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(error, "");
    return store;
  }

  // Files beside the store named <store>.corrupt-*, excluding their -wal/-shm.
  std::vector<fs::path> kept_aside() const {
    std::vector<fs::path> out;
    const std::string prefix = std::string(PrefStore::kFileName) + ".corrupt-";
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string name = e.path().filename().string();
      // The -wal and -shm files carry the same prefix when they move with a store; counting them
      // would make one kept store look like several.
      bool companion = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.starts_with(prefix) && !companion) out.push_back(e.path());
    }
    // directory_iterator gives no fixed order, so sorting by path keeps the indexes stable between
    // runs.
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
  fs::path file_;
};

// Gives an empty string when the file cannot be opened, so a missing file fails a comparison with
// non-empty bytes.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes have left its buffer before a test opens the store on
// the same path.
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The same seed gives the same bytes, so a failure can be repeated. Unsigned arithmetic wraps, and
// each byte comes from bits 16 to 23 because the low bits of such a generator repeat quickly. Seed
// 1 first becomes 1103527590, which yields the byte 0xC6.
std::string garbage(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (auto& c : s) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  return s;
}

// Expects a store nobody has written to yet, and leaves total_coins in it. An in-memory SQLite
// database cannot use WAL, so the journal mode also tells a store on disk from one that fell back
// to memory.
void expect_fresh_and_working(PrefStore& store) {
  EXPECT_TRUE(store.all().empty());
  store.set_int("total_coins", 10);
  EXPECT_EQ(store.get_int("total_coins"), 10);
  EXPECT_EQ(store.journal_mode(), "wal");
}

TEST(PrefStore, MissingKeysReadAsDefaults) {
  auto store = PrefStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->has("total_coins"));
  EXPECT_EQ(store->get_int("total_coins"), 0);
  EXPECT_EQ(store->get_int("total_coins", 10), 10);
  EXPECT_EQ(store->get_float("sen_value"), 0.0f);
  EXPECT_EQ(store->get_float("sen_value", 0.5f), 0.5f);
  EXPECT_EQ(store->get_string("Music"), "");
  EXPECT_EQ(store->get_string("Music", "no"), "no");
  // Reading never creates a key.
  EXPECT_FALSE(store->has("total_coins"));
  EXPECT_TRUE(store->all().empty());
}

TEST(PrefStore, WrongTypeReadsAsMissing) {
  auto store = PrefStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  store->set_int("i", 42);
  store->set_float("f", 1.5f);
  store->set_string("s", "7");  // looks like a number, is a string

  // Each row fills only the column of the type the key was stored with; nullopt means that getter
  // must give back its fallback.
  struct Case {
    const char* key;
    std::optional<int> as_int;
    std::optional<float> as_float;
    std::optional<std::string> as_string;
  };
  const Case cases[] = {
      {"i", 42, std::nullopt, std::nullopt},
      {"f", std::nullopt, 1.5f, std::nullopt},
      {"s", std::nullopt, std::nullopt, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->has(c.key));
    // The fallbacks differ from the stored values, so the two cannot be confused: "s" holds "7",
    // and get_int must answer -9, not a converted 7.
    EXPECT_EQ(store->get_int(c.key, -9), c.as_int.value_or(-9));
    EXPECT_EQ(store->get_float(c.key, -9.0f), c.as_float.value_or(-9.0f));
    EXPECT_EQ(store->get_string(c.key, "fb"), c.as_string.value_or("fb"));
  }
}

TEST(PrefStore, OverwriteReplacesValueAndType) {
  auto store = PrefStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  store->set_int("k", 3);
  store->set_int("k", 4);
  EXPECT_EQ(store->get_int("k"), 4);
  store->set_string("k", "yes");
  EXPECT_EQ(store->get_int("k", -1), -1);
  EXPECT_EQ(store->get_string("k"), "yes");
  store->set_float("k", 0.25f);
  EXPECT_EQ(store->get_string("k", "fb"), "fb");
  EXPECT_EQ(store->get_float("k"), 0.25f);
  auto all = store->all();
  // Ints, floats and strings share one set of keys, so four writes of three types to "k" leave a
  // single entry.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].second, PrefStore::Stored(0.25f));
}

TEST(PrefStore, EmptyStringIsAStoredValue) {
  auto store = PrefStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  store->set_string("which_country", "");
  EXPECT_TRUE(store->has("which_country"));
  // A fallback that is not empty is what separates a stored empty string from a missing key.
  EXPECT_EQ(store->get_string("which_country", "fb"), "");
}

TEST(PrefStore, KeysAndValuesAreDataNotSql) {
  auto store = PrefStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  // Pasted into a statement, the quote and bracket would end the literal and run the DROP. Using
  // the text as both key and value covers both positions, and the second key shows the table still
  // works.
  const std::string nasty = "x'); DROP TABLE prefs; --";
  store->set_string(nasty, nasty);
  store->set_int("weapon_1_damage", 2);
  EXPECT_EQ(store->get_string(nasty), nasty);
  EXPECT_EQ(store->get_int("weapon_1_damage"), 2);
  // Keys are case-sensitive and compared whole, so no prefix or pattern match.
  EXPECT_FALSE(store->has("Weapon_1_damage"));
  EXPECT_FALSE(store->has("weapon_1_%"));
  const std::string arabic = "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a";
  store->set_string("text", arabic);
  EXPECT_EQ(store->get_string("text"), arabic);
}

TEST(PrefStore, AllListsEveryKeySortedWithItsValue) {
  auto store = PrefStore::open_in_memory();
  ASSERT_NE(store, nullptr);
  store->set_string("Music", "yes");
  store->set_int("total_coins", 10);
  store->set_float("sen_value", 0.5f);
  store->set_int("air_strike_count", 4);
  using V = PrefStore::Stored;
  // The order is by byte value, not alphabetical regardless of case: 'M' is 77 and 'a' is 97, so
  // Music comes before air_strike_count.
  std::vector<std::pair<std::string, V>> want = {
      {"Music", V("yes")}, {"air_strike_count", V(4)}, {"sen_value", V(0.5f)}, {"total_coins", V(10)}};
  EXPECT_EQ(store->all(), want);
}

TEST_F(PrefStoreFile, OpenCreatesFolderAndSetsDurablePragmas) {
  // Neither a nor b exists yet, so opening has to create more than one level of folders.
  file_ = dir_ / "a" / "b" / PrefStore::kFileName;
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(fs::exists(file_));
  EXPECT_EQ(store->file(), file_);
  EXPECT_EQ(store->journal_mode(), "wal");
  // In WAL mode, FULL syncs the log at every commit, while NORMAL may lose the latest commits when
  // power fails.
  EXPECT_EQ(store->synchronous(), 2);  // FULL
}

TEST_F(PrefStoreFile, ValuesSurviveReopenExactly) {
  // These values expose a lossy path: 0.1f and a third have no exact decimal or binary form in few
  // digits, 1e-45f and -1e-40f are subnormal, and -0.0f differs from zero only in its sign bit.
  const float floats[] = {0.1f,     1.0f / 3.0f, 0.5f,    -2.75f,  123456.789f, FLT_MIN,
                          FLT_MAX, 1e-45f,      -1e-40f, 16.0f,   -0.0f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  {
    // The enclosing block destroys this store before the file is opened again, so the values read
    // below come from disk.
    auto store = open_ok();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < std::size(floats); ++i) store->set_float("f" + std::to_string(i), floats[i]);
    // SQLite turns a NaN bound as a double into NULL, so NaN needs its own case. It is checked
    // with isnan because NaN never equals itself.
    store->set_float("nan", std::numeric_limits<float>::quiet_NaN());
    store->set_int("min", std::numeric_limits<int>::min());
    store->set_int("max", std::numeric_limits<int>::max());
    // The explicit length keeps the zero byte; without it the string would end after "a".
    store->set_string("s", std::string("a\0b", 3));
  }
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    float got = store->get_float("f" + std::to_string(i), 7.0f);
    // Compares bits, because == would accept 0.0f in place of -0.0f.
    EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << "wrote " << floats[i] << " read " << got;
  }
  EXPECT_TRUE(std::isnan(store->get_float("nan")));
  EXPECT_EQ(store->get_int("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->get_int("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->get_string("s"), std::string("a\0b", 3));
}

// A write that returned is on disk: kill the writer at an arbitrary point and
// every write it reported is there when the store is opened again.
TEST_F(PrefStoreFile, EveryReturnedWriteSurvivesSigkill) {
  constexpr int kKillAfter = 1500;
  constexpr int kMaxWrites = 1000000;  // the child never gets near this
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    // Has the kernel kill the child if the test process dies first, so it does not go on writing
    // alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string error;
    auto store = PrefStore::open(file_, error);
    // _exit leaves at once, without running the exit handlers copied from the parent or returning
    // into the test code.
    if (!store) _exit(2);
    for (int i = 0; i < kMaxWrites; ++i) {
      std::string key = "k" + std::to_string(i);
      // Type and value follow from the index alone, so the parent can work out what to expect from
      // a reported number: 4 gives 4 % 3 = 1, the float 4.25. A quarter is still exact in a float
      // at one million.
      switch (i % 3) {
        case 0: store->set_int(key, i * 7); break;
        case 1: store->set_float(key, static_cast<float>(i) + 0.25f); break;
        default: store->set_string(key, "v" + std::to_string(i)); break;
      }
      // The index is sent only after the set call has returned, so a number in the pipe stands for
      // a finished write.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
  }
  // The parent must drop its copy of the write end, or read would never see the end of the pipe
  // once the child is dead.
  close(fds[1]);
  std::vector<int> reported;
  int i = 0;
  ssize_t n;
  // Reading goes on after the kill, because reports already in the pipe also count as returned
  // writes. That is why the total may exceed kKillAfter.
  while ((n = read(fds[0], &i, sizeof i)) == static_cast<ssize_t>(sizeof i)) {
    reported.push_back(i);
    if (reported.size() == kKillAfter) kill(pid, SIGKILL);
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // An exit with code 2 or 3 would mean the child failed by itself and the kill was never put to
  // the test.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(reported.size(), static_cast<std::size_t>(kKillAfter));
  ASSERT_LT(reported.size(), static_cast<std::size_t>(kMaxWrites));

  LogCapture log;
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(kept_aside().empty()) << "a killed writer must not look like a corrupt store";
  for (int k : reported) {
    std::string key = "k" + std::to_string(k);
    switch (k % 3) {
      case 0: ASSERT_EQ(store->get_int(key, -1), k * 7) << key; break;
      case 1: ASSERT_EQ(store->get_float(key, -1.0f), static_cast<float>(k) + 0.25f) << key; break;
      default: ASSERT_EQ(store->get_string(key), "v" + std::to_string(k)) << key; break;
    }
  }
}

TEST_F(PrefStoreFile, GarbageFileIsKeptAsideAndAFreshStoreStarts) {
  const std::string main_bytes = garbage(8192, 1);
  // Different seeds and sizes make it visible if the main file and its -wal were swapped or only
  // one was moved.
  const std::string wal_bytes = garbage(5000, 2);
  write_bytes(file_, main_bytes);
  write_bytes(file_.string() + "-wal", wal_bytes);

  LogCapture log;
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.count(file_.string()), 1u);
  EXPECT_TRUE(log.contains("not a database"));

  auto kept = kept_aside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(log.contains(kept[0].string()));
  EXPECT_EQ(read_bytes(kept[0]), main_bytes);
  EXPECT_EQ(read_bytes(kept[0].string() + "-wal"), wal_bytes);
  expect_fresh_and_working(*store);
}

TEST_F(PrefStoreFile, RepeatedCorruptionNeverOverwritesAKeptFile) {
  const std::string first = garbage(4096, 3), second = garbage(4096, 4);
  write_bytes(file_, first);
  // The returned store is a temporary that is destroyed within this statement, so it is closed
  // before its file is overwritten.
  ASSERT_NE(open_ok(), nullptr);
  // The second round must start from the garbage file alone. fs::remove simply returns false if
  // closing already deleted the companion.
  fs::remove(file_.string() + "-wal");
  fs::remove(file_.string() + "-shm");
  write_bytes(file_, second);
  ASSERT_NE(open_ok(), nullptr);

  auto kept = kept_aside();
  ASSERT_EQ(kept.size(), 2u);
  // The sorted names need not follow the order in which the files were kept, so the contents are
  // compared without order.
  std::multiset<std::string> contents = {read_bytes(kept[0]), read_bytes(kept[1])};
  EXPECT_EQ(contents, (std::multiset<std::string>{first, second}));
}

TEST_F(PrefStoreFile, DamagedPagesFailTheCheckAndAreKeptAside) {
  {
    auto store = open_ok();
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 2000; ++i) store->set_string("key" + std::to_string(i), std::string(40, 'x'));
  }  // closing checkpoints the WAL into the main file
  std::string bytes = read_bytes(file_);
  // The overwrite below covers bytes 4096 to 12287, so the file must reach beyond 12288. The 2000
  // values alone hold 80000 bytes.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Scribble over the interior of the second and third pages, header intact.
  std::string junk = garbage(2 * 4096, 5);
  bytes.replace(4096, junk.size(), junk);
  write_bytes(file_, bytes);

  LogCapture log;
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.count(file_.string()), 1u);
  auto kept = kept_aside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_bytes(kept[0]), bytes);
  expect_fresh_and_working(*store);
}

TEST_F(PrefStoreFile, ForeignDatabaseIsKeptAside) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // This is a sound SQLite file that even has a table called prefs, so only a look at the table's
  // definition can tell it apart.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('a', 1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string bytes = read_bytes(file_);

  LogCapture log;
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.contains("wrong schema"));
  auto kept = kept_aside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_bytes(kept[0]), bytes);
  expect_fresh_and_working(*store);
}

TEST_F(PrefStoreFile, UnopenablePathIsKeptAsideWithItsContents) {
  // A folder where the file should be: SQLite cannot open it as a database.
  fs::create_directory(file_);
  // A file inside shows that the folder was moved whole, not emptied or replaced.
  write_bytes(file_ / "note.txt", "keep me");

  LogCapture log;
  auto store = open_ok();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.count(file_.string()), 1u);
  auto kept = kept_aside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_bytes(kept[0] / "note.txt"), "keep me");
  expect_fresh_and_working(*store);
}

// No folder can be made for the store: the run plays on from memory, and
// says why in one line.
TEST_F(PrefStoreFile, WithNoPlaceForAStoreTheRunPlaysFromMemory) {
  // A plain file in the middle of the path blocks folder creation even for root, whom permission
  // bits would not stop.
  write_bytes(dir_ / "blocker", "a file, not a folder");
  file_ = dir_ / "blocker" / PrefStore::kFileName;
  LogCapture log;
  std::string error;
  auto store = PrefStore::open(file_, error);
  ASSERT_NE(store, nullptr);
  // Here open gives back both a store and an error, which is why this test does not go through
  // open_ok().
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
  EXPECT_TRUE(log.contains(error));
  EXPECT_EQ(log.count("prefs: "), 1u);
  store->set_int("total_coins", 12);
  EXPECT_EQ(store->get_int("total_coins"), 12);
  // The count is taken again after a write, since later writes must not repeat the message.
  EXPECT_EQ(log.count("prefs: "), 1u);
  EXPECT_EQ(read_bytes(dir_ / "blocker"), "a file, not a folder");
}

// Puts one environment variable back when the scope ends, so a test cannot affect later ones. An
// empty optional means it was unset, which differs from set but empty. The name is kept as a
// pointer and must outlive the object, as a literal does.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  void set(const char* v) {
    if (v) setenv(name_, v, 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefStore, DefaultDirFollowsXdgDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
  // A fixed HOME keeps the expected paths independent of the machine; both variables were saved
  // before this first change.
  home.set("/home/player");
  struct Case {
    const char* xdg;
    const char* want;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/brackmoor"},
      {nullptr, "/home/player/.local/share/brackmoor"},
      {"", "/home/player/.local/share/brackmoor"},
      {"relative/xdg", "/home/player/.local/share/brackmoor"},  // XDG: relative is ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    xdg.set(c.xdg);
    EXPECT_EQ(PrefStore::default_dir(), fs::path(c.want));
  }
}

}  // namespace
}  // namespace brack
