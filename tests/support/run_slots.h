// A machine-wide limit on how many game runs the tests have going at once.
// ctest runs many tests side by side and some of them start a run per level;
// unbounded, a small machine runs out of memory or time. Each run holds one
// slot, a file under the temporary directory locked with flock(2), so the
// limit holds across every test process, and a test that dies gives its
// slots back with its files.
#pragma once

#include <optional>

namespace brack::test {

class RunSlot {
 public:
  // Waits for a free slot.
  static RunSlot acquire();
  // A free slot, or none when all are taken.
  static std::optional<RunSlot> try_acquire();
  // How many slots there are: BRACK_TEST_RUN_SLOTS, else the processors.
  static int count();

  RunSlot(RunSlot&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RunSlot& operator=(RunSlot&& other) noexcept;
  RunSlot(const RunSlot&) = delete;
  RunSlot& operator=(const RunSlot&) = delete;
  ~RunSlot();

 private:
  explicit RunSlot(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace brack::test
