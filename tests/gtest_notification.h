// GoogleTest's Notification, over a Win32 event. The win32 thread model's C++
// library has neither std::mutex nor std::condition_variable, which
// GoogleTest's own Notification is made of; its other thread primitives on
// Windows are Win32 ones. Included ahead of GoogleTest's headers, with
// GTEST_HAS_NOTIFICATION_ telling them that it is there.
#pragma once

#include <windows.h>

namespace testing::internal {

class Notification {
 public:
  Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;
  ~Notification() { CloseHandle(event_); }

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace testing::internal
