#include "win32_platform.h"

#include <commdlg.h>

#include "error.h"
#include "settings_path.h"

namespace {

// Long enough for any path the dialog can return, not only MAX_PATH.
constexpr std::size_t k_file_buffer = 32768;

// "name|pattern|..." becomes the zero-separated list the dialog reads.
std::string filter_list(const std::string& filter) {
  std::string list = filter;
  for (char& c : list) {
    if (c == '|') c = '\0';
  }
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

}  // namespace

std::string Win32Platform::settings_file() { return settings_file_path(); }

void Win32Platform::terminate() { PostQuitMessage(0); }

void prepare_open_file(const TOpenDialog& dialog, HWND owner, OpenFileRequest& request) {
  request.filter = filter_list(dialog.filter);
  request.file = dialog.file_name;
  request.file.resize(k_file_buffer, '\0');
  OPENFILENAMEA& ofn = request.ofn;
  ofn = OPENFILENAMEA{};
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
// first time the dialog opens rather than at every start.
bool Win32Platform::execute(TOpenDialog& dialog) {
  using OpenFileName = BOOL(WINAPI*)(OPENFILENAMEA*);
  static const auto get_open_file_name = reinterpret_cast<OpenFileName>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("comdlg32.dll"), "GetOpenFileNameA")));
  if (!get_open_file_name) throw Error("Unable to open the file dialog");
  OpenFileRequest request;
  prepare_open_file(dialog, owner_, request);
  if (!get_open_file_name(&request.ofn)) return false;
  dialog.file_name = request.file.c_str();
  return true;
}
