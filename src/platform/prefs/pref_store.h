// The preference store: int, float and string values by key, on SQLite.
// Every set is one committed transaction (WAL, synchronous=FULL), so a write
// that returned survives a crash or a kill. A key read with the wrong type
// reads as missing. Missing reads give 0, 0.0 and "" unless a default is given.
#pragma once

#include <cstdint>
#include <filesystem>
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

  // Opens (or creates) the store file. A file that cannot be opened or is
  // corrupt is kept beside under a new name, an error line is logged, and a
  // fresh store is created. Returns null only when not even a fresh store can
  // be made (the reason in `error`).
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

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace brack
