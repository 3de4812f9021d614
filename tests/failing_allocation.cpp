#include "failing_allocation.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<DWORD> g_failing_thread{0};  // 0: none

}  // namespace

void fail_next_allocation() { g_failing_thread = GetCurrentThreadId(); }

// The library's own operator delete frees with free().
void* operator new(std::size_t size) {
  DWORD thread = GetCurrentThreadId();
  if (g_failing_thread.load(std::memory_order_relaxed) == thread &&
      g_failing_thread.compare_exchange_strong(thread, 0)) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
