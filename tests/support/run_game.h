// Runs a program, above all the game's own binary, the way a person at a
// shell would but without one: an argument vector, a time limit, and back
// come the exit status, everything the program wrote to its console and,
// for the game, the state dump it left.
#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/run_slots.h"

namespace brack::test {

// A program and how to start it.
struct Command {
  std::string program;  // a path, or a name looked up on PATH
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;  // set on top of this process's environment
  std::chrono::milliseconds time_limit = std::chrono::minutes(10);
};

// How a program ended.
struct Finished {
  int exit_code = -1;  // -1 unless it exited by itself
  int signal = 0;      // the signal that ended it, if one did
  bool timed_out = false;
  bool started = true;
  std::string output;  // stdout and stderr together
  std::string command;  // the argument vector, for messages

  // One line saying how it ended, with the command and the tail of its
  // output, for a failing expectation.
  std::string describe() const;
};

// A program started and not yet waited for, so several can run side by side.
class Process {
 public:
  // Starts `cmd` with its console going to `console` (a file); holds `slot`
  // (when given) until it has ended.
  Process(const Command& cmd, std::filesystem::path console, std::optional<RunSlot> slot = std::nullopt);
  Process(Process&& other) noexcept;
  Process& operator=(Process&&) = delete;
  ~Process();
  // Waits until it ends or its time limit passes (then it is killed).
  Finished wait();
  // Whether it has ended (or was killed at its time limit), without waiting.
  bool ended();

 private:
  void reap(int status, bool timed_out);

  int pid_ = -1;
  std::optional<RunSlot> slot_;
  std::chrono::steady_clock::time_point deadline_;
  std::filesystem::path console_;
  Finished result_;
};

// Runs `cmd` to its end with its console captured in a file of `scratch`.
Finished run_command(const Command& cmd, const std::filesystem::path& scratch);

// Whether a program of that name is on PATH.
bool on_path(const std::string& name);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes `text` to a file of this directory; returns its path.
  std::filesystem::path write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// One run of the game binary.
struct GameRun : Finished {
  nlohmann::json dump;  // the state dump; discarded when none was read
  bool succeeded() const { return exit_code == 0 && !timed_out; }
};

// What to run the game with. Every run is headless and keeps its store in
// a data directory; the state dump is asked for unless told otherwise.
struct GameArgs {
  std::vector<std::string> flags;
  nlohmann::json script;                  // written and passed with --script when not null
  bool dump_state = true;
  std::optional<std::filesystem::path> data_dir;  // default: the runner's "data"
  bool fresh_store = false;                // empty the data directory first
};

// Runs the game binary with its scripts, dumps and store in a scratch
// directory of its own. Runs of one runner share the store, as the runs
// of one install on a phone do, unless given a data directory.
class GameRunner {
 public:
  GameRunner();
  const std::filesystem::path& dir() const { return scratch_.path(); }
  std::filesystem::path data_dir() const { return scratch_ / "data"; }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    return scratch_.write(name, text);
  }

  GameRun run(const GameArgs& args);
  // Runs each of `runs`, side by side as far as the machine's run slots
  // allow; results in the same order.
  std::vector<GameRun> run_all(const std::vector<GameArgs>& runs);

  std::chrono::milliseconds time_limit = std::chrono::minutes(10);

 private:
  struct Prepared {
    Command command;
    std::filesystem::path folder;
    bool dump_state;
  };
  Prepared prepare(const GameArgs& args);
  static GameRun collect(Finished finished, const Prepared& p);

  ScratchDir scratch_;
  int runs_ = 0;
};

}  // namespace brack::test
