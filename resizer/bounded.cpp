#include "bounded.h"

#include <algorithm>

#include "resizer_errors.h"

// SMTO_ABORTIFHUNG answers at once for a program the system counts as hung
// (no message taken for five seconds): the rest of that turn is waited out
// before the next question.
bool answered(HWND hwnd, const Deadline& deadline, const std::string& title) {
  for (;;) {
    const ULONGLONG asked = GetTickCount64();
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, k_answer_ms, &ignored)) {
      return true;
    }
    if (!IsWindow(hwnd)) return false;
    if (deadline.passed()) throw window_not_responding(title);
    const ULONGLONG spent = GetTickCount64() - asked;
    if (spent < k_answer_ms) {
      Sleep(std::min(static_cast<DWORD>(k_answer_ms - spent), deadline.left_ms()));
    }
  }
}

namespace {

// A request and what it gave, which the thread keeps for as long as it runs.
struct Task {
  Request request;
  LONG_PTR result = 0;
  DWORD error = 0;
};

DWORD WINAPI call_on_thread(void* param) noexcept {
  auto& task = *static_cast<Task*>(param);
  const Request& r = task.request;
  SetLastError(ERROR_SUCCESS);
  switch (r.call) {
    case Request::show:
      task.result = ShowWindow(r.hwnd, r.value);
      break;
    case Request::set_style:
      task.result = SetWindowLongPtrW(r.hwnd, r.value, r.style);
      break;
    case Request::set_rect:
      task.result =
          SetWindowPos(r.hwnd, nullptr, r.rect.left, r.rect.top, r.rect.right - r.rect.left,
                       r.rect.bottom - r.rect.top,
                       SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
      break;
  }
  task.error = GetLastError();
  return 0;
}

}  // namespace

Called call_within(DWORD ms, const Request& request) {
  auto* task = new Task{request};
  const HANDLE thread = CreateThread(nullptr, 0, call_on_thread, task, 0, nullptr);
  if (!thread) {
    const DWORD error = GetLastError();
    delete task;
    return {Called::not_made, 0, error};
  }
  const bool ended = WaitForSingleObject(thread, ms) == WAIT_OBJECT_0;
  CloseHandle(thread);
  if (!ended) return {Called::late, 0, 0};
  const Called called{Called::ended, task->result, task->error};
  delete task;
  return called;
}
