#include "win32_platform.h"

#include <commdlg.h>

#include "error.h"
#include "settings_path.h"
#include "system_library.h"
#include "window_text.h"

namespace {

// Long enough for any path the dialog can return, not only MAX_PATH.
constexpr std::size_t k_file_buffer = 32768;

// The dialog's errors. Hexadecimal by hand: the C library's formatting would
// more than double the executable.
Error file_dialog_failed(DWORD code) {
  std::string hex;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const DWORD digit = (code >> shift) & 0xF;
    if (digit != 0 || !hex.empty() || shift < 16) hex += "0123456789ABCDEF"[digit];
  }
  return error_of({"The file dialog failed with error 0x", hex});
}

// The system has no common dialogs.
Error file_dialog_unavailable() { return Error("Unable to open the file dialog"); }

Error path_not_storable() {
  return Error("The path of the chosen file cannot be stored in the settings file");
}

// "name|pattern|..." becomes the zero-separated list the dialog reads.
std::wstring filter_list(const std::string& filter) {
  std::wstring list = from_own_text(filter);
  for (wchar_t& c : list) {
    if (c == L'|') c = L'\0';
  }
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

}  // namespace

void Win32Platform::terminate() { PostQuitMessage(0); }

void prepare_open_file(const TOpenDialog& dialog, HWND owner, OpenFileRequest& request) {
  request.filter = filter_list(dialog.filter);
  request.file = code_page::from_system(dialog.file_name);
  request.file.resize(k_file_buffer, L'\0');
  OPENFILENAMEW& ofn = request.ofn;
  ofn = OPENFILENAMEW{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = request.filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = request.file.data();
  ofn.nMaxFile = static_cast<DWORD>(request.file.size());
  ofn.Flags = OFN_EXPLORER;
  if (dialog.hide_read_only) ofn.Flags |= OFN_HIDEREADONLY;
  if (dialog.path_must_exist) ofn.Flags |= OFN_PATHMUSTEXIST;
  if (dialog.file_must_exist) ofn.Flags |= OFN_FILEMUSTEXIST;
  if (dialog.no_network_button) ofn.Flags |= OFN_NONETWORKBUTTON;
  if (dialog.resizable) ofn.Flags |= OFN_ENABLESIZING;
}

// The common dialog library, with the libraries it pulls in, is loaded the
// first time the dialog opens rather than at every start. The dialog returns
// false both for a cancel and for a failure, which only the extended error
// tells apart.
bool run_open_file(OpenFileRequest& request) {
  using OpenFileName = BOOL(WINAPI*)(OPENFILENAMEW*);
  using ExtendedError = DWORD(WINAPI*)();
  static const auto get_open_file_name =
      system_function<OpenFileName>(L"comdlg32.dll", "GetOpenFileNameW");
  static const auto extended_error =
      system_function<ExtendedError>(L"comdlg32.dll", "CommDlgExtendedError");
  if (!get_open_file_name || !extended_error) throw file_dialog_unavailable();
  if (get_open_file_name(&request.ofn)) return true;
  const DWORD error = extended_error();
  if (error != 0) throw file_dialog_failed(error);
  return false;
}

// The dialog works in UTF-16, so that it hands over the chosen path without
// loss.
bool Win32Platform::execute(TOpenDialog& dialog) {
  OpenFileRequest request;
  prepare_open_file(dialog, owner_, request);
  if (!run_open_file(request)) return false;
  const auto path = storable_path(request.file.c_str());
  if (!path) throw path_not_storable();
  dialog.file_name = *path;
  return true;
}
