// Named-message dispatch runs every frame for every bullet and soldier, so it
// must not touch the heap. Counts allocations made on this thread while armed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "test_world.h"

namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;

struct CountAllocations {
  CountAllocations() {
    g_allocations = 0;
    g_counting = true;
  }
  ~CountAllocations() { g_counting = false; }
  long count() const { return g_allocations; }
};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The replaced delete frees with free(), so every new it may meet must come
// from malloc too: libraries in the test binary (Mesa's LLVM) use the nothrow
// and array forms, and the address sanitizer rejects a mismatched pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace brack {
namespace {

using test::Recorder;
using MessageAllocation = test::WorldTest;

TEST_F(MessageAllocation, DispatchDoesNotAllocate) {
  World w;
  GameObject& root = w.create_object("Root");
  GameObject& child = w.create_object("Child", &root);
  auto* r = root.add_component<Recorder>();
  child.add_component<Recorder>();
  w.frame(0.016f);
  const Name bump("bump_counter");
  const Name unknown("nobody_listens");
  const Value one = 1;
  const Value one_and_half = 1.5f;  // converted to int on the way
  const int before = r->counter;
  long made = 0;
  {
    CountAllocations count;
    w.send(root, bump, one);
    w.send(root, bump, one_and_half);
    w.send_upwards(child, "bump_counter", one);
    w.broadcast(root, "bump_counter", one);
    w.send(root, unknown, one, /*no_receiver_ok=*/true);
    made = count.count();
  }
  EXPECT_EQ(made, 0);
  EXPECT_EQ(r->counter, before + 4);
}

}  // namespace
}  // namespace brack
