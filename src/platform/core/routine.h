// Timed routines as C++20 coroutines. A routine runs at once up to its first
// wait, then resumes in the frame's routine step when its wait is over:
//   co_await wait_seconds(2.0f);   // scaled time
//   co_await next_frame();
//   co_await wait_until(request);  // anything with bool done() const
//   co_await wait_while([&] { return busy; });
// Routines stand still while the time scale is 0 and end for good when their
// object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace brack {

using RoutineId = std::uint64_t;

// Anything a routine can wait for: a web request, a scene load.
class Awaitable {
 public:
  virtual ~Awaitable() = default;
  virtual bool done() const = 0;
};

enum class WaitKind { none, seconds, frame, until, predicate };

struct RoutineWait {
  WaitKind kind = WaitKind::none;
  float seconds = 0.0f;
  std::shared_ptr<const Awaitable> until;
  std::function<bool()> keep_waiting;  // for predicate waits
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter wait_seconds(float seconds) {
  return {RoutineWait{WaitKind::seconds, seconds, nullptr, {}}};
}
inline detail::WaitAwaiter next_frame() { return {RoutineWait{WaitKind::frame, 0.0f, nullptr, {}}}; }
inline detail::WaitAwaiter wait_until(std::shared_ptr<const Awaitable> op) {
  return {RoutineWait{WaitKind::until, 0.0f, std::move(op), {}}};
}
inline detail::WaitAwaiter wait_while(std::function<bool()> keep_waiting) {
  return {RoutineWait{WaitKind::predicate, 0.0f, nullptr, std::move(keep_waiting)}};
}

}  // namespace brack
