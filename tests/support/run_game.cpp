/*
 * Runs the game or another command as a child process under a time limit and gathers its exit
 * status, console output and state dump. GameRunner::prepare() lays out a folder and command line,
 * Process spawns and polls the child, and collect() joins the parsed dump to the result. A Process
 * given a RunSlot holds it until the child is reaped, and run_all() starts further runs as slots
 * come free.
 */
#include "support/run_game.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/core/random.h"

extern char** environ;

namespace brack::test {
namespace fs = std::filesystem;

namespace {

// Sets how late an exit or a passed deadline may be noticed, in wait() and in run_all().
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr std::size_t kOutputTail = 4000;  // characters of output shown in a failure

// The game's sound falls silent in tests: no device is needed or opened.
const std::pair<std::string, std::string> kQuietAudio[] = {{"ALSOFT_DRIVERS", "null"},
                                                           {"SDL_AUDIODRIVER", "dummy"}};

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string joined(const Command& cmd) {
  std::string out = cmd.program;
  for (const std::string& a : cmd.args) out += " " + a;
  return out;
}

// This process's environment with `extra` set on top, as NAME=value lines.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& extra) {
  // Keying by name lets an entry of `extra` replace an inherited one instead of standing beside it
  // as a duplicate.
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    const std::string line = *e;
    const auto eq = line.find('=');
    if (eq != std::string::npos) vars[line.substr(0, eq)] = line.substr(eq + 1);
  }
  for (const auto& [name, value] : extra) vars[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged; the closing null
// is the end marker that argv and envp need.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::string Finished::describe() const {
  std::string how;
  if (!started) how = "did not start";
  else if (timed_out) how = "ran past its time limit and was killed";
  else if (signal) how = "was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  else how = "exited with " + std::to_string(exit_code);
  // Only the end is kept: 5000 characters of output become "..." and the last 4000.
  std::string tail = output.size() > kOutputTail ? "..." + output.substr(output.size() - kOutputTail) : output;
  return "`" + command + "` " + how + "; its output:\n" + tail;
}

Process::Process(const Command& cmd, fs::path console, std::optional<RunSlot> slot)
    : slot_(std::move(slot)), console_(std::move(console)) {
  result_.command = joined(cmd);
  deadline_ = std::chrono::steady_clock::now() + cmd.time_limit;

  std::vector<std::string> argv_strings{cmd.program};
  argv_strings.insert(argv_strings.end(), cmd.args.begin(), cmd.args.end());
  std::vector<std::string> env_strings = environment_with(cmd.env);
  std::vector<char*> argv = c_strings(argv_strings);
  std::vector<char*> envp = c_strings(env_strings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Uses the member because the parameter `console` has already been moved from.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, console_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of stdout, so that both streams share one file and offset and their
  // lines interleave.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, cmd.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number rather than setting errno. No child exists here, so the
  // reason stands in as the output.
  if (err != 0) {
    result_.started = false;
    result_.output = "cannot start " + cmd.program + ": " + std::strerror(err);
    return;
  }
  pid_ = pid;
}

Process::Process(Process&& other) noexcept
    : pid_(other.pid_), slot_(std::move(other.slot_)), deadline_(other.deadline_), console_(std::move(other.console_)),
      result_(std::move(other.result_)) {
  // Without this the moved-from object's destructor would kill the child that now belongs to the
  // new one.
  other.pid_ = -1;
}

Process::~Process() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool Process::ended() {
  // Reached after reaping, or when the spawn failed; in the second case reap() never runs, so the
  // slot is given back here.
  if (pid_ <= 0) {
    slot_.reset();
    return true;
  }
  int status = 0;
  // WNOHANG makes this return 0 while the child still runs. Asking before the deadline check means
  // a child that has already exited is not reported as timed out.
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == pid_ || (done < 0 && errno != EINTR)) {
    reap(status, false);
    return true;
  }
  if (std::chrono::steady_clock::now() >= deadline_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    reap(status, true);
    return true;
  }
  return false;
}

void Process::reap(int status, bool timed_out) {
  // Once reaped, the pid may be reused by the system, so the destructor must no longer signal it.
  pid_ = -1;
  slot_.reset();
  result_.timed_out = timed_out;
  if (WIFEXITED(status)) result_.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
  result_.output = read_text(console_);
}

Finished Process::wait() {
  while (!ended()) std::this_thread::sleep_for(kPollInterval);
  // A copy is returned, so calling again after the end gives the same result at once.
  return result_;
}

Finished run_command(const Command& cmd, const fs::path& scratch) {
  return Process(cmd, scratch / "console.txt").wait();
}

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
  return false;
}

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "brack-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, hence the mutable string. On failure path_ stays empty and
  // the destructor removes nothing.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

fs::path ScratchDir::write(const std::string& name, const std::string& text) const {
  const fs::path f = path_ / name;
  fs::create_directories(f.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // path is returned.
  std::ofstream(f, std::ios::binary) << text;
  return f;
}

GameRunner::GameRunner() { fs::create_directories(data_dir()); }

GameRunner::Prepared GameRunner::prepare(const GameArgs& args) {
  Prepared p;
  p.folder = dir() / ("run" + std::to_string(++runs_));
  p.dump_state = args.dump_state;
  fs::create_directories(p.folder);
  const fs::path data = args.data_dir.value_or(data_dir());
  // run_all() prepares its whole batch before starting anything, so a shared data folder is
  // emptied before the first run, not between runs.
  if (args.fresh_store) fs::remove_all(data);
  fs::create_directories(data);

  p.command.program = BRACK_BINARY;
  p.command.time_limit = time_limit;
  p.command.env.assign(std::begin(kQuietAudio), std::end(kQuietAudio));
  p.command.args = {"--headless", "--data-dir", data.string()};
  p.command.args.insert(p.command.args.end(), args.flags.begin(), args.flags.end());
  // Runs are exact: without a seed of its own a run gets the generator's
  // usual one, not the fresh one a player's game draws.
  if (std::find(args.flags.begin(), args.flags.end(), "--seed") == args.flags.end())
    p.command.args.insert(p.command.args.end(), {"--seed", std::to_string(Random::kDefaultSeed)});
  if (!args.script.is_null()) {
    const fs::path script = p.folder / "script.json";
    std::ofstream(script) << args.script.dump(1);
    p.command.args.insert(p.command.args.end(), {"--script", script.string()});
  }
  if (args.dump_state) p.command.args.insert(p.command.args.end(), {"--dump-state", (p.folder / "dump.json").string()});
  return p;
}

GameRun GameRunner::collect(Finished finished, const Prepared& p) {
  GameRun run;
  static_cast<Finished&>(run) = std::move(finished);
  // A dump that was not requested, not written or not parseable stays discarded, which
  // DumpView::valid() reports as false.
  run.dump = nlohmann::json(nlohmann::json::value_t::discarded);
  if (p.dump_state) {
    std::ifstream in(p.folder / "dump.json");
    if (in) run.dump = nlohmann::json::parse(in, nullptr, false);
  }
  return run;
}

GameRun GameRunner::run(const GameArgs& args) {
  const Prepared p = prepare(args);
  return collect(Process(p.command, p.folder / "console.txt", RunSlot::acquire()).wait(), p);
}

std::vector<GameRun> GameRunner::run_all(const std::vector<GameArgs>& runs) {
  std::vector<Prepared> prepared;
  prepared.reserve(runs.size());
  for (const GameArgs& a : runs) prepared.push_back(prepare(a));
  // Start each run as a slot comes free; a run's time limit counts from its
  // start, not from the wait for a slot.
  std::vector<std::optional<Process>> running(prepared.size());
  std::vector<std::optional<GameRun>> done(prepared.size());
  std::size_t next = 0, finished = 0;
  while (finished < prepared.size()) {
    while (next < prepared.size()) {
      std::optional<RunSlot> slot = RunSlot::try_acquire();
      if (!slot) break;
      running[next].emplace(prepared[next].command, prepared[next].folder / "console.txt", std::move(slot));
      ++next;
    }
    bool any = false;
    // Only indices below `next` have been started. Results go to the same index, so they keep the
    // order of `runs` whichever ends first.
    for (std::size_t i = 0; i < next; ++i) {
      if (!running[i] || !running[i]->ended()) continue;
      // ended() has already reaped the child, so wait() returns without sleeping.
      done[i] = collect(running[i]->wait(), prepared[i]);
      running[i].reset();
      ++finished;
      any = true;
    }
    // Sleeps only when nothing ended in this pass; otherwise the freed slot is offered to the next
    // run straight away.
    if (!any) std::this_thread::sleep_for(kPollInterval);
  }
  std::vector<GameRun> out;
  out.reserve(done.size());
  // The loop above ends only when every run is collected, so each optional holds a value.
  for (std::optional<GameRun>& r : done) out.push_back(std::move(*r));
  return out;
}

}  // namespace brack::test
