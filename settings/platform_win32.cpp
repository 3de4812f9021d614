// Windows backend: the platform's profile-string functions, its text
// conversions and the executable's own folder.
#include <windows.h>

#include "code_page.h"
#include "error.h"
#include "profile_store.h"
#include "settings_path.h"

namespace {

// The first value length that Wine's writer gets wrong.
constexpr std::size_t k_bad_value_length = 32767;

class Win32ProfileStore final : public ProfileStore {
 public:
  // The buffer starts zeroed: when a value does not fit, the platform may
  // stop short of the buffer's end on a whole character of a multi-byte code
  // page, and report the full length all the same.
  std::string read(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& default_value) override {
    char buffer[k_read_capacity] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), default_value.c_str(), buffer,
                             sizeof buffer, path.c_str());
    return buffer;
  }

  // Wine's writer keeps a value's length in 16 bits: from 32,767 characters
  // on it stores nothing, cuts the value or crashes. No reader takes more
  // than 2,047 of them.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override {
    if (value.size() >= k_bad_value_length) return false;
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
           0;
  }

  // Called with the file name alone, the write function flushes the cache.
  void flush(const std::string& path) override {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  }
};

int to_bytes(unsigned code_page, std::uint32_t flags, const wchar_t* text, int length, char* bytes,
             int size, const char* default_char, int* used_default) {
  return WideCharToMultiByte(code_page, flags, text, length, bytes, size, default_char,
                             used_default);
}

int to_text(unsigned code_page, std::uint32_t flags, const char* bytes, int length, wchar_t* text,
            int size) {
  return MultiByteToWideChar(code_page, flags, bytes, length, text, size);
}

// The executable's full path in UTF-16, whatever its length.
std::wstring module_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw own_path_unknown();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

ProfileStore& system_profile_store() {
  static Win32ProfileStore store;
  return store;
}

namespace code_page {

const Conversions& system_conversions() {
  static const Conversions calls{to_bytes, to_text};
  return calls;
}

unsigned system_code_page() { return GetACP(); }

}  // namespace code_page

std::optional<std::string> storable_path(const std::wstring& path) {
  const auto encode = [](const std::wstring& text) {
    return code_page::encode(text, code_page::system_code_page(), code_page::system_conversions());
  };
  code_page::Encoded text = encode(path);
  if (text.whole) return std::move(text.bytes);
  std::wstring short_path(32768, L'\0');
  const DWORD length =
      GetShortPathNameW(path.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
  if (length == 0 || length >= short_path.size()) return std::nullopt;
  short_path.resize(length);
  text = encode(short_path);
  if (!text.whole) return std::nullopt;
  return std::move(text.bytes);
}

// The profile functions take 8-bit paths: a folder named with characters the
// code page lacks is passed by its short name, and never replaced by some
// other file.
std::string executable_folder() {
  std::wstring path = module_path();
  path.resize(path.find_last_of(L"\\/") + 1);
  const auto folder = storable_path(path);
  if (!folder) throw folder_not_passable();
  return *folder;
}
