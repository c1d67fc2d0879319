/*
 * Caps how many runs go at once with flock(2) locks on numbered files in a temporary directory
 * named after the user id. A RunSlot owns the descriptor that carries the lock: moving hands it
 * over, and destruction closes it, which frees the slot. Waiting is polling: acquire() repeats
 * try_acquire(), which tries each file in turn without blocking.
 */
#include "support/run_slots.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace brack::test {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxSlots = 256;

fs::path slot_dir() {
  fs::path dir = fs::temp_directory_path() / ("brack-run-slots-" + std::to_string(::getuid()));
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

}  // namespace

int RunSlot::count() {
  static const int n = [] {
    // The variable counts only as a whole positive number: "8" gives 8 and "300" is cut to 256,
    // while "0" or "8x" falls through to the processor count.
    if (const char* env = std::getenv("BRACK_TEST_RUN_SLOTS")) {
      const std::string_view text(env);
      int v = 0;
      const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (err == std::errc() && end == text.data() + text.size() && v >= 1) return std::min(v, kMaxSlots);
    }
    const unsigned hw = std::thread::hardware_concurrency();
    return hw == 0 ? 2 : static_cast<int>(std::min<unsigned>(hw, kMaxSlots));
  }();
  return n;
}

std::optional<RunSlot> RunSlot::try_acquire() {
  static const fs::path dir = slot_dir();
  bool opened_any = false;
  for (int i = 0; i < count(); ++i) {
    const fs::path file = dir / ("slot" + std::to_string(i));
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    opened_any = true;
    // The lock belongs to this open, so two slots within one process exclude each other too.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return RunSlot(fd);
    ::close(fd);
  }
  // With no slot file to be had at all there is no limit to keep: run.
  if (!opened_any) return RunSlot(-1);
  return std::nullopt;
}

RunSlot RunSlot::acquire() {
  for (;;) {
    if (std::optional<RunSlot> s = try_acquire()) return std::move(*s);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

RunSlot& RunSlot::operator=(RunSlot&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

RunSlot::~RunSlot() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace brack::test
