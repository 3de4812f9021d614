/*
 * Replaces the global operator new so that one chosen allocation throws std::bad_alloc. A thread
 * arms the failure for itself with a number of allocations to let through, and operator new counts
 * them down on that thread alone.
 */
#include "failing_allocation.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<DWORD> g_failing_thread{0};  // 0: none
unsigned g_skipped = 0;                  // read by the failing thread alone
thread_local unsigned t_allocations = 0;

}  // namespace

void fail_next_allocation() { fail_allocation_after(0); }

void fail_allocation_after(unsigned skipped) {
  g_skipped = skipped;
  g_failing_thread = GetCurrentThreadId();
}

bool call_off_failing_allocation() {
  DWORD thread = GetCurrentThreadId();
  // Succeeds only if the calling thread armed the failure and it is still pending.
  return g_failing_thread.compare_exchange_strong(thread, 0);
}

unsigned allocations_during(const std::function<void()>& act) {
  const unsigned before = t_allocations;
  act();
  return t_allocations - before;
}

// The library's own operator delete frees with free().
void* operator new(std::size_t size) {
  ++t_allocations;
  DWORD thread = GetCurrentThreadId();
  if (g_failing_thread.load(std::memory_order_relaxed) == thread) {
    if (g_skipped > 0) {
      --g_skipped;
    } else if (g_failing_thread.compare_exchange_strong(thread, 0)) {
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, which would pass for exhausted memory.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
