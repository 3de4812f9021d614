// The form's platform on Windows: termination through the message loop, and
// the common open-file dialog.
#pragma once

#include <windows.h>

#include <string>

#include "UOption_Kavul.h"

class Win32Platform : public FormPlatform {
 public:
  // Ends the message loop once the running handler returns.
  void terminate() override;
  // Throws "The path of the chosen file cannot be stored in the settings
  // file" for a file whose path the code page cannot write, and the error
  // of a dialog that fails (run_open_file).
  bool execute(TOpenDialog& dialog) override;

  // The window that owns the open-file dialog.
  void set_owner(HWND owner) { owner_ = owner; }

 private:
  HWND owner_ = nullptr;
};

// The dialog's settings as the common dialog takes them. `filter` and `file`
// are the buffers the structure points into.
struct OpenFileRequest {
  OPENFILENAMEW ofn{};
  std::wstring filter;
  std::wstring file;
};
void prepare_open_file(const TOpenDialog& dialog, HWND owner, OpenFileRequest& request);

// Runs the dialog modally: true when the user confirmed a file, false when
// they cancelled; throws "The file dialog failed with error <code>" when the
// dialog could not run.
bool run_open_file(OpenFileRequest& request);
