// The preference store: int, float and string values by key, on SQLite.
// Every set is one committed transaction (WAL, synchronous=FULL), so a write
// that returned survives a crash or a kill. A key read with the wrong type
// reads as missing. Missing reads give 0, 0.0 and "" unless a default is given.
//
// A sick disk never costs the player's progress or a frame. When a write
// cannot reach the file (full disk, read-only store, another process holding
// the lock) the store says so in one line, keeps the change in memory (reads
// see it at once) and writes everything kept in one transaction as soon as
// the file takes it again: on the next write or the next retry() that is due.
// Only a file that is really not a store (not a database, failing its
// integrity check, another schema) is moved aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brack {

class PrefStore {
 public:
  using Stored = std::variant<int, float, std::string>;

  // Opens (or creates) the store file. A corrupt file is kept beside under a
  // new name, an error line is logged, and a fresh store is created. A file
  // that is fine but cannot be read or written now (I/O error, full disk,
  // read-only, locked) is left exactly as it is; the store then runs on what
  // it could read, keeping changes in memory. `error` is the one line logged
  // when the store is not fully on disk, else empty. Returns null only when
  // not even a store in memory can be made.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& file, std::string& error);
  // A store that lives in memory only (tests).
  static std::unique_ptr<PrefStore> open_in_memory();
  // The default folder: $XDG_DATA_HOME/brackmoor or ~/.local/share/brackmoor.
  static std::filesystem::path default_dir();
  static constexpr const char* kFileName = "prefs.sqlite";

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool has(std::string_view key) const;
  int get_int(std::string_view key, int fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // Tries again to write the changes kept in memory, at most once every
  // kRetrySeconds; the world calls it once a frame. Cheap when nothing waits.
  void retry();
  // Writes the kept changes now; true when none is left.
  bool flush();
  // Changes kept in memory that the file has not taken yet.
  std::size_t unwritten() const { return pending_.size(); }
  static constexpr double kRetrySeconds = 1.0;

  // Changes whenever a read may answer differently (a write, another file, a
  // read that failed and will be asked again),
  // and is never the same for two stores, so what a caller worked out from
  // the values can be kept until it changes.
  std::uint64_t revision() const { return revision_; }

  // Every key and value (the state dump).
  std::vector<std::pair<std::string, Stored>> all() const;
  // PRAGMA values in force, for checks.
  std::string journal_mode() const;
  int synchronous() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  PrefStore(sqlite3* db, std::filesystem::path file);
  std::optional<Stored> read(std::string_view key) const;
  void write(std::string_view key, const Stored& value);
  void use(sqlite3* db);
  void close_db();
  bool write_pending(std::string& reason);
  void report_failure(const std::string& reason) const;

  static std::uint64_t next_revision();

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  mutable std::uint64_t revision_ = next_revision();
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  // Changes not on disk yet, by key; reads look here first.
  std::map<std::string, Stored, std::less<>> pending_;
  // Every key read or written so far and its value (none: not stored), so a
  // value read each frame costs a map lookup, not a query.
  mutable std::map<std::string, std::optional<Stored>, std::less<>> read_;
  // The open file cannot take writes (opened read-only, or none is open):
  // each retry first tries to open it for writing.
  bool read_only_ = false;
  // Whether kept changes may ever go to the file. Not when the file was there
  // but could not be read: its values are unknown, and writing defaults read
  // in their place would overwrite the player's progress.
  bool may_write_ = true;
  mutable bool failing_ = false;  // a failure has been reported; silent until it heals
  double next_retry_ = 0.0;
};

}  // namespace brack
