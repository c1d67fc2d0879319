#include "platform/prefs/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cerrno>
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

// Another instance holding the write lock gets this long before we give up.
constexpr int kBusyTimeoutMs = 3000;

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
  bool busy = false;  // held by another process: the file is fine, leave it
};

std::string db_message(sqlite3* db, int rc) {
  if (db) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

bool is_busy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs one statement that needs no binding and returns the first column of
// its first row as text ("" when it yields no row).
bool query_text(sqlite3* db, const char* sql, std::string& out, Failure& fail) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    fail = {db_message(db, rc), is_busy(rc)};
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
    fail = {db_message(db, rc), is_busy(rc)};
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
    fail = {msg ? msg : sqlite3_errstr(rc), is_busy(rc)};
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
    fail = {db_message(db, rc), is_busy(rc)};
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
    fail = {db_message(db, rc), is_busy(rc)};
    return false;
  }
  empty = objects == 0;
  if (empty) return true;
  if (!found || objects != 1) {
    fail = {"wrong schema (not a preference store)"};
    return false;
  }

  // Column names, in order, and which one is the primary key.
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                          &st, nullptr);
  if (rc != SQLITE_OK) {
    fail = {db_message(db, rc), is_busy(rc)};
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
    fail = {db_message(db, rc), is_busy(rc)};
    return false;
  }
  if (shape != "key*,type,value,") {
    fail = {"wrong schema (table prefs has columns " + shape + ")"};
    return false;
  }
  return true;
}

// Opens and checks one database. On success the connection is in WAL mode
// with synchronous=FULL and holds our table.
sqlite3* open_checked(const std::string& path, Failure& fail) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    fail = {db_message(db, rc), is_busy(rc)};
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The file comes from disk and may have been edited: run nothing its schema
  // could smuggle in, and refuse writes that corrupt the file format.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Until the file has passed its checks, closing must not checkpoint a
  // leftover -wal into it: a broken store is kept exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  bool empty = false;
  bool ok = query_text(db, "PRAGMA quick_check", check, fail);
  if (ok && check != "ok") {
    fail = {"integrity check failed: " + check};
    ok = false;
  }
  if (ok) ok = check_schema(db, empty, fail);
  if (!ok) {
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

PrefStore::PrefStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {
  // Both statements are fixed text: keys and values only ever travel as bound
  // parameters. If preparing fails the table is unusable and every read
  // reports missing, every write logs.
  if (sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
    log().error("prefs: " + file_.string() + ": cannot prepare statements: " + sqlite3_errmsg(db_));
}

PrefStore::~PrefStore() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& file, std::string& error) {
  error.clear();
  const std::string path = file.string();
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "prefs: cannot create folder " + file.parent_path().string() + ": " + ec.message();
      log().error(error);
      return nullptr;
    }
  }

  Failure fail;
  if (sqlite3* db = open_checked(path, fail))
    return std::unique_ptr<PrefStore>(new PrefStore(db, file));

  if (fail.busy) {
    // Another running copy of the game holds it. The file is fine; replacing
    // it under that copy would lose one side's progress.
    error = "prefs: " + path + " is in use by another process: " + fail.reason;
    log().error(error);
    return nullptr;
  }

  if (!path_present(path)) {
    // Nothing there to keep: the folder itself refuses the file.
    error = "prefs: cannot create a store at " + path + ": " + fail.reason;
    log().error(error);
    return nullptr;
  }

  std::string move_error;
  std::string kept = move_aside(path, move_error);
  if (kept.empty()) {
    error = "prefs: cannot use " + path + " (" + fail.reason + ") and " + move_error;
    log().error(error);
    return nullptr;
  }
  log().error("prefs: cannot use " + path + " (" + fail.reason + "); kept it as " + kept +
              " and started a fresh store");

  Failure fresh_fail;
  if (sqlite3* db = open_checked(path, fresh_fail))
    return std::unique_ptr<PrefStore>(new PrefStore(db, file));
  error = "prefs: cannot create a fresh store at " + path + ": " + fresh_fail.reason;
  log().error(error);
  return nullptr;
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
  if (!select_) return std::nullopt;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<Stored> out;
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW)
    out = decode(select_, 0);
  else if (rc != SQLITE_DONE)
    log().error("prefs: reading '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return out;
}

void PrefStore::write(std::string_view key, const Stored& value) {
  if (!upsert_) {
    log().error("prefs: cannot write '" + std::string(key) + "': store not usable");
    return;
  }
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, type_name(value), -1, SQLITE_STATIC);
  switch (value.index()) {
    case 0: sqlite3_bind_int64(upsert_, 3, std::get<int>(value)); break;
    case 1: sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(value))); break;
    default: {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  // Autocommit: this one statement is its own committed transaction, synced
  // to the WAL before step returns.
  int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE)
    log().error("prefs: writing '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

bool PrefStore::has(std::string_view key) const {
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
  std::vector<std::pair<std::string, Stored>> out;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      auto k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      if (auto v = decode(st, 1)) out.emplace_back(std::move(key), std::move(*v));
    }
  }
  if (rc != SQLITE_DONE) log().error("prefs: listing keys failed: " + std::string(sqlite3_errmsg(db_)));
  sqlite3_finalize(st);
  return out;
}

std::string PrefStore::journal_mode() const {
  std::string mode;
  Failure fail;
  if (!query_text(db_, "PRAGMA journal_mode", mode, fail)) return {};
  return mode;
}

int PrefStore::synchronous() const {
  std::string level;
  Failure fail;
  if (!query_text(db_, "PRAGMA synchronous", level, fail) || level.empty()) return -1;
  return std::atoi(level.c_str());
}

}  // namespace brack
