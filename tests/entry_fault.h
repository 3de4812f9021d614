// A fault put into one of the program's entries from the system.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "entry.h"
#include "error.h"

// A fault put into one of the program's entries from the system: at one
// message (0 outside a window), that entry raises as its own work would.
class EntryFault {
 public:
  EntryFault(Entry entry, UINT message, std::function<void()> raise)
      : entry_(entry), message_(message), raise_(std::move(raise)) {
    armed_ = this;
    entry_fault = fire;
  }
  ~EntryFault() {
    entry_fault = nullptr;
    armed_ = nullptr;
  }
  EntryFault(const EntryFault&) = delete;
  EntryFault& operator=(const EntryFault&) = delete;

  bool fired() const { return fired_; }

 private:
  static void fire(Entry entry, UINT message) {
    EntryFault* fault = armed_;
    if (!fault || fault->entry_ != entry || fault->message_ != message) return;
    if (!armed_.compare_exchange_strong(fault, nullptr)) return;
    fault->fired_ = true;
    fault->raise_();
  }

  static inline std::atomic<EntryFault*> armed_{nullptr};
  Entry entry_;
  UINT message_;
  std::function<void()> raise_;
  std::atomic<bool> fired_{false};
};

inline std::function<void()> raising(const char* message) {
  return [message] { throw Error(message); };
}
