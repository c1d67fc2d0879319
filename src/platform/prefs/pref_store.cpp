#include "platform/prefs/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

namespace brack {

namespace {

// One row per key. The value column has no declared type, so SQLite keeps
// each value in the storage class it was bound with (a string "12" stays text).
// The table is WITHOUT ROWID: the key is the only thing we ever look up by.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), "
    "value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs ORDER BY key";

// Opening waits this long for another process's lock (once, at start-up).
// In play a write never waits: a held lock keeps the change in memory and
// the next retry writes it.
constexpr int kOpenBusyTimeoutMs = 250;
constexpr int kPlayBusyTimeoutMs = 0;

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const char* type_name(const PrefStore::Stored& v) {
  switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// Why a store could not be used, and whether moving the file aside can help.
struct Failure {
  std::string reason;
  bool busy = false;     // held by another process: the file is fine, leave it
  bool corrupt = false;  // the file is not a store: only this moves it aside
};

bool is_corrupt(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Failure failure(sqlite3* db, int rc);

std::string db_message(sqlite3* db, int rc) {
  if (db) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

bool is_busy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Failure failure(sqlite3* db, int rc) { return {db_message(db, rc), is_busy(rc), is_corrupt(rc)}; }

// Runs one statement that needs no binding and returns the first column of
// its first row as text ("" when it yields no row).
bool query_text(sqlite3* db, const char* sql, std::string& out, Failure& fail) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    fail = failure(db, rc);
    sqlite3_finalize(st);
    return false;
  }
  out.clear();
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    if (t) out = reinterpret_cast<const char*>(t);
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
  }
  if (rc != SQLITE_DONE) {
    fail = failure(db, rc);
    sqlite3_finalize(st);
    return false;
  }
  sqlite3_finalize(st);
  return true;
}

bool exec(sqlite3* db, const char* sql, Failure& fail) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    fail = failure(db, rc);
    if (msg) fail.reason = msg;
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// The file must hold exactly our table (or nothing yet). Anything else (other
// tables, triggers, views, a table of another shape) means it is not ours or
// has been tampered with, and we will not run on it.
bool check_schema(sqlite3* db, bool& empty, Failure& fail) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    fail = failure(db, rc);
    return false;
  }
  int objects = 0;
  bool found = false;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++objects;
    auto type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    auto name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (type && name && std::strcmp(type, "table") == 0 && std::strcmp(name, "prefs") == 0)
      found = true;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    fail = failure(db, rc);
    return false;
  }
  empty = objects == 0;
  if (empty) return true;
  if (!found || objects != 1) {
    fail = {"wrong schema (not a preference store)", false, true};
    return false;
  }

  // Column names, in order, and which one is the primary key.
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                          &st, nullptr);
  if (rc != SQLITE_OK) {
    fail = failure(db, rc);
    return false;
  }
  std::string shape;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    shape += name ? name : "?";
    shape += sqlite3_column_int(st, 1) ? "*," : ",";
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    fail = failure(db, rc);
    return false;
  }
  if (shape != "key*,type,value,") {
    fail = {"wrong schema (table prefs has columns " + shape + ")", false, true};
    return false;
  }
  return true;
}

// The checks every open runs before trusting a file: nothing its schema
// could smuggle in runs, and until it has passed them, closing must not
// checkpoint a leftover -wal into it (a broken store is kept as found).
// Returns false with `fail` set; the connection is still open.
bool check_file(sqlite3* db, bool& empty, Failure& fail) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string check;
  bool ok = query_text(db, "PRAGMA quick_check", check, fail);
  if (ok && check != "ok") {
    fail = {"integrity check failed: " + check, false, true};
    ok = false;
  }
  return ok && check_schema(db, empty, fail);
}

// A file URI that opens `path` for reading without locks or a -shm, for a
// folder that cannot take one: the last way to read a store on a sick disk.
std::string immutable_uri(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Opens a store only to read it, when it cannot be opened for writing.
sqlite3* open_for_reading(const std::string& path, Failure& fail, bool& immutable) {
  immutable = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    const std::string name = attempt == 0 ? path : immutable_uri(path);
    const int flags = SQLITE_OPEN_READONLY | (attempt == 0 ? 0 : SQLITE_OPEN_URI);
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    bool empty = false;
    if (rc == SQLITE_OK && check_file(db, empty, fail)) {
      sqlite3_busy_timeout(db, kPlayBusyTimeoutMs);
      immutable = attempt == 1;
      return db;
    }
    if (rc != SQLITE_OK) fail = failure(db, rc);
    sqlite3_close(db);
    if (fail.corrupt) return nullptr;
  }
  return nullptr;
}

// Opens and checks one database. On success the connection is in WAL mode
// with synchronous=FULL and holds our table.
sqlite3* open_checked(const std::string& path, Failure& fail) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    fail = failure(db, rc);
    sqlite3_close(db);
    return nullptr;
  }
  bool empty = false;
  if (!check_file(db, empty, fail)) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::string mode;
  if (!query_text(db, "PRAGMA journal_mode=WAL", mode, fail) ||
      !exec(db, "PRAGMA synchronous=FULL", fail) ||
      (empty && !exec(db, kCreateTable, fail))) {
    sqlite3_close(db);
    return nullptr;
  }
  if (mode != "wal")
    log().warning("prefs: " + path + ": journal mode is '" + mode +
                  "', not wal (the file system may not support it)");
  sqlite3_busy_timeout(db, kPlayBusyTimeoutMs);
  return db;
}

std::string timestamp_utc() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// rename() that never replaces an existing file. Returns 0, or errno.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  // File systems without RENAME_NOREPLACE: check first, then rename.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool path_present(const std::string& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Moves a broken store and its -wal/-shm beside it as
// <name>.corrupt-YYYYMMDD-HHMMSS[-N]. Returns the new name, or "" with `error`.
std::string move_aside(const std::string& path, std::string& error) {
  const std::string base = path + ".corrupt-" + timestamp_utc();
  std::string target;
  int err = EEXIST;
  for (int n = 1; n < 1000 && err == EEXIST; ++n) {
    target = n == 1 ? base : base + "-" + std::to_string(n);
    if (path_present(target + "-wal") || path_present(target + "-shm")) continue;
    err = rename_no_replace(path, target);
  }
  if (err != 0) {
    error = "cannot move it aside to " + target + ": " + std::strerror(err);
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (!path_present(from)) continue;
    if (int e = rename_no_replace(from, target + suffix)) {
      error = "cannot move " + from + " aside: " + std::strerror(e);
      return {};
    }
  }
  return target;
}

// The value of a row whose type and value columns start at `col`. A value
// whose storage does not fit its type was not written by us: missing.
std::optional<PrefStore::Stored> decode(sqlite3_stmt* st, int col) {
  std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                        static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
  const int v = col + 1;
  const int storage = sqlite3_column_type(st, v);
  if (type == "int") {
    if (storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 i = sqlite3_column_int64(st, v);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefStore::Stored(static_cast<int>(i));
  }
  if (type == "float") {
    // SQLite may keep a whole-number REAL as an integer in the record, and
    // stores NaN as NULL.
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
      return PrefStore::Stored(static_cast<float>(sqlite3_column_double(st, v)));
    if (storage == SQLITE_NULL) return PrefStore::Stored(std::numeric_limits<float>::quiet_NaN());
    return std::nullopt;
  }
  if (type == "string" && storage == SQLITE_TEXT) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, v));
    return PrefStore::Stored(
        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, v))));
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t PrefStore::next_revision() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

PrefStore::PrefStore(sqlite3* db, std::filesystem::path file) : file_(std::move(file)) { use(db); }

void PrefStore::use(sqlite3* db) {
  close_db();
  read_.clear();  // another file: what was read from the last one may not hold
  revision_ = next_revision();
  db_ = db;
  if (!db_) return;
  // Both statements are fixed text: keys and values only ever travel as bound
  // parameters. If preparing fails the table is unusable: reads report
  // missing and writes stay in memory.
  if (sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
    log().error("prefs: " + file_.string() + ": cannot prepare statements: " + sqlite3_errmsg(db_));
    failing_ = true;
  }
}

void PrefStore::close_db() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  select_ = upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

PrefStore::~PrefStore() {
  // Last chance for changes the file would not take during the run.
  if (!pending_.empty()) {
    if (may_write_) flush();
    if (!pending_.empty())
      log().error("prefs: " + file_.string() + ": this run's last changes could not be written (" +
                  std::to_string(pending_.size()) + " kept in memory)");
  }
  close_db();
}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& file, std::string& error) {
  error.clear();
  const std::string path = file.string();
  // A store that runs on what it could read (or nothing), changes in memory.
  auto degraded = [&](sqlite3* db, bool may_write, std::string line) {
    error = std::move(line);
    log().error(error);
    auto store = std::unique_ptr<PrefStore>(new PrefStore(db, file));
    store->read_only_ = true;
    store->may_write_ = may_write;
    store->failing_ = true;
    store->next_retry_ = now_seconds() + kRetrySeconds;
    return store;
  };
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return degraded(nullptr, true,
                      "prefs: cannot create folder " + file.parent_path().string() + ": " +
                          ec.message() + "; this run's changes stay in memory");
  }

  Failure fail;
  if (sqlite3* db = open_checked(path, fail)) {
    auto store = std::unique_ptr<PrefStore>(new PrefStore(db, file));
    if (sqlite3_db_readonly(db, "main") == 1) {
      error = "prefs: " + path + " is read-only; this run's changes stay in memory";
      log().error(error);
      store->read_only_ = store->failing_ = true;
    }
    return store;
  }

  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const bool present = path_present(path);
  // Something that is not a file (a folder, say) is no store either.
  const bool not_a_file = present && !std::filesystem::is_regular_file(status);

  if (!fail.corrupt && !not_a_file) {
    // The file may be fine: the disk, its permissions or another process
    // stand in the way. Keep it exactly as it is and read what we can.
    if (!present)
      return degraded(nullptr, true,
                      "prefs: cannot create a store at " + path + " (" + fail.reason +
                          "); this run's changes stay in memory until it can be written");
    Failure read_fail;
    bool immutable = false;
    sqlite3* db = open_for_reading(path, read_fail, immutable);
    // Read past the locks and past a -wal of changes, or while another
    // process holds the file, the values may be older than the latest: this
    // run must not write its own over them.
    std::error_code wal_ec;
    const auto wal_size = std::filesystem::file_size(path + "-wal", wal_ec);
    const bool stale = fail.busy || (immutable && !wal_ec && wal_size > 0);
    if (db)
      return degraded(db, !stale,
                      "prefs: cannot write " + path + " (" + fail.reason +
                          "); kept it as it is, and this run's changes stay in memory until it can be written");
    if (!read_fail.corrupt)
      return degraded(nullptr, false,
                      "prefs: cannot read " + path + " (" + fail.reason +
                          "); kept it as it is, and this run plays from memory only");
    fail = read_fail;
  }

  std::string move_error;
  std::string kept = move_aside(path, move_error);
  if (kept.empty())
    return degraded(nullptr, false,
                    "prefs: cannot use " + path + " (" + fail.reason + ") and " + move_error +
                        "; this run plays from memory only");
  log().error("prefs: cannot use " + path + " (" + fail.reason + "); kept it as " + kept +
              " and started a fresh store");

  Failure fresh_fail;
  if (sqlite3* db = open_checked(path, fresh_fail))
    return std::unique_ptr<PrefStore>(new PrefStore(db, file));
  return degraded(nullptr, true,
                  "prefs: cannot create a fresh store at " + path + " (" + fresh_fail.reason +
                      "); this run's changes stay in memory until it can be written");
}

std::unique_ptr<PrefStore> PrefStore::open_in_memory() {
  sqlite3* db = nullptr;
  Failure fail;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !exec(db, kCreateTable, fail)) {
    log().error("prefs: cannot create an in-memory store: " + db_message(db, SQLITE_NOMEM));
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<PrefStore>(new PrefStore(db, {}));
}

std::filesystem::path PrefStore::default_dir() {
  // XDG says relative values are invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "brackmoor";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = home && home[0] ? std::filesystem::path(home) : std::filesystem::path(".");
  return base / ".local" / "share" / "brackmoor";
}

std::optional<PrefStore::Stored> PrefStore::read(std::string_view key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (auto it = read_.find(key); it != read_.end()) return it->second;
  if (!select_) return std::nullopt;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<Stored> out;
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW)
    out = decode(select_, 0);
  else if (rc != SQLITE_DONE)
    report_failure("reading '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  // Only this store writes its file: what it read stays true until it writes
  // the key itself. A failed read is asked again next time.
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) read_.emplace(std::string(key), out);
  else revision_ = next_revision();
  return out;
}

namespace {
void bind_row(sqlite3_stmt* st, std::string_view key, const PrefStore::Stored& value) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(st, 2, type_name(value), -1, SQLITE_STATIC);
  switch (value.index()) {
    case 0: sqlite3_bind_int64(st, 3, std::get<int>(value)); break;
    case 1: sqlite3_bind_double(st, 3, static_cast<double>(std::get<float>(value))); break;
    default: {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
}

int step_row(sqlite3_stmt* st, std::string_view key, const PrefStore::Stored& value) {
  bind_row(st, key, value);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc;
}
}  // namespace

void PrefStore::report_failure(const std::string& reason) const {
  if (failing_) return;
  failing_ = true;
  log().error("prefs: " + file_.string() + ": cannot write (" + reason +
              "); the game goes on with its changes kept in memory and writes them when the store takes them");
}

bool PrefStore::write_pending(std::string& reason) {
  if (!upsert_) {
    reason = "store not usable";
    return false;
  }
  // One change is its own committed transaction (autocommit), synced to the
  // WAL before step returns; several kept ones go in together or not at all.
  if (pending_.size() == 1) {
    const auto& [key, value] = *pending_.begin();
    if (step_row(upsert_, key, value) != SQLITE_DONE) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
    pending_.clear();
    return true;
  }
  Failure fail;
  if (!exec(db_, "BEGIN IMMEDIATE", fail)) {
    reason = fail.reason;
    return false;
  }
  for (const auto& [key, value] : pending_)
    if (step_row(upsert_, key, value) != SQLITE_DONE) {
      reason = sqlite3_errmsg(db_);
      exec(db_, "ROLLBACK", fail);
      return false;
    }
  if (!exec(db_, "COMMIT", fail)) {
    reason = fail.reason;
    exec(db_, "ROLLBACK", fail);
    return false;
  }
  pending_.clear();
  return true;
}

bool PrefStore::flush() {
  if (pending_.empty()) return true;
  if (!may_write_) return false;
  next_retry_ = now_seconds() + kRetrySeconds;
  if (read_only_ && !file_.empty()) {
    // The file could not take writes when last tried: open it afresh.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    Failure fail;
    sqlite3* db = open_checked(file_.string(), fail);
    if (!db) {
      report_failure(fail.reason);
      return false;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
      sqlite3_close(db);
      report_failure("the store is read-only");
      return false;
    }
    use(db);
    read_only_ = false;
  }
  const std::size_t kept = pending_.size();
  std::string reason;
  if (!write_pending(reason)) {
    report_failure(reason);
    return false;
  }
  if (failing_) {
    failing_ = false;
    log().info("prefs: " + file_.string() + ": writing again; " + std::to_string(kept) +
               " kept changes are in the store");
  }
  return true;
}

void PrefStore::write(std::string_view key, const Stored& value) {
  revision_ = next_revision();
  if (auto it = pending_.find(key); it != pending_.end()) it->second = value;
  else pending_.emplace(std::string(key), value);
  if (auto it = read_.find(key); it != read_.end()) it->second = value;
  else read_.emplace(std::string(key), value);
  // While the file refuses, a write only tries again once the retry is due,
  // so a locked or full store costs a frame nothing.
  if (failing_ && now_seconds() < next_retry_) return;
  flush();
}

void PrefStore::retry() {
  if (!pending_.empty() && now_seconds() >= next_retry_) flush();
}

bool PrefStore::has(std::string_view key) const {
  if (pending_.find(key) != pending_.end()) return true;
  if (auto it = read_.find(key); it != read_.end()) return it->second.has_value();
  if (!select_) return false;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  bool found = sqlite3_step(select_) == SQLITE_ROW;
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return found;
}

int PrefStore::get_int(std::string_view key, int fallback) const {
  auto v = read(key);
  return v && v->index() == 0 ? std::get<int>(*v) : fallback;
}

float PrefStore::get_float(std::string_view key, float fallback) const {
  auto v = read(key);
  return v && v->index() == 1 ? std::get<float>(*v) : fallback;
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
  auto v = read(key);
  return v && v->index() == 2 ? std::get<std::string>(std::move(*v)) : std::string(fallback);
}

void PrefStore::set_int(std::string_view key, int value) { write(key, value); }
void PrefStore::set_float(std::string_view key, float value) { write(key, value); }
void PrefStore::set_string(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

std::vector<std::pair<std::string, PrefStore::Stored>> PrefStore::all() const {
  std::map<std::string, Stored, std::less<>> rows;
  if (db_) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        if (auto v = decode(st, 1)) rows.emplace(std::move(key), std::move(*v));
      }
    }
    if (rc != SQLITE_DONE) report_failure("listing keys: " + std::string(sqlite3_errmsg(db_)));
    sqlite3_finalize(st);
  }
  for (const auto& [key, value] : pending_) rows[key] = value;
  return {rows.begin(), rows.end()};
}

std::string PrefStore::journal_mode() const {
  if (!db_) return {};
  std::string mode;
  Failure fail;
  if (!query_text(db_, "PRAGMA journal_mode", mode, fail)) return {};
  return mode;
}

int PrefStore::synchronous() const {
  if (!db_) return -1;
  std::string level;
  Failure fail;
  if (!query_text(db_, "PRAGMA synchronous", level, fail) || level.empty()) return -1;
  return std::atoi(level.c_str());
}

}  // namespace brack
