// The shell's parts that make no window and do not depend on the screen:
// run once, in the base prefix.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "application.h"
#include "entry_fault.h"
#include "error_of.h"
#include "failing_allocation.h"
#include "fake_platform.h"
#include "font_choice.h"
#include "layout.h"
#include "suggestion_field.h"
#include "suggestion_lists.h"
#include "temp_dir.h"
#include "win32_platform.h"
#include "window_text.h"

namespace {

TEST(WindowOrigin, MovesUpAndLeftOnlyAsFarAsTheWorkAreaNeeds) {
  struct Case {
    int width, height, right, bottom;
    layout::Point origin;
  };
  const Case cases[] = {
      {474, 413, 1280, 994, {192, 114}},  // fits at its place
      {942, 813, 1024, 738, {82, 0}},     // 192 pixels per inch on 1024 by 768
      {942, 300, 1024, 738, {82, 114}},   // too wide only
      {1100, 900, 1024, 738, {0, 0}},     // larger than the work area
  };
  for (const Case& c : cases) {
    const layout::Point o = layout::window_origin(c.width, c.height, 0, 0, c.right, c.bottom);
    EXPECT_EQ(o.x, c.origin.x) << c.width << "x" << c.height;
    EXPECT_EQ(o.y, c.origin.y) << c.width << "x" << c.height;
  }
}

TEST(OpenFileDialog, SettingsOfTheBrowseDialog) {
  TOpenDialog dialog;
  dialog.file_name = "C:\\Jeux\\old.exe";
  OpenFileRequest request;
  prepare_open_file(dialog, nullptr, request);
  const OPENFILENAMEW& ofn = request.ofn;
  EXPECT_EQ(std::wstring(ofn.lpstrFilter, 20), std::wstring(L"Application\0*.exe\0\0", 20));
  const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                      OFN_NONETWORKBUTTON | OFN_ENABLESIZING | OFN_EXPLORER;
  EXPECT_EQ(ofn.Flags, flags);
  EXPECT_EQ(ofn.lpstrTitle, nullptr);
  EXPECT_EQ(ofn.lpstrInitialDir, nullptr);
  EXPECT_STREQ(ofn.lpstrFile, L"C:\\Jeux\\old.exe") << "the last name is offered again";
  EXPECT_GT(ofn.nMaxFile, static_cast<DWORD>(MAX_PATH));
}

// A dialog that cannot run is an error, not a cancel.
TEST(OpenFileDialog, FailureIsAnErrorWithItsCode) {
  OpenFileRequest request;
  prepare_open_file(TOpenDialog{}, nullptr, request);
  request.ofn.lStructSize = 0;
  EXPECT_EQ(error_of([&] { run_open_file(request); }), "The file dialog failed with error 0x0001");
}

// A method of the list that fails answers with its failure result, and the
// next call works: no error crosses into the system's code that reads it.
TEST(SuggestionList, AnErrorInAMethodIsItsFailureResult) {
  TempDir dir;
  make_file(wide(dir.file("jeu.exe")));
  const std::wstring folder = wide(dir.file(""));
  struct Method {
    const char* name;
    Entry entry;
    std::function<HRESULT(IEnumString&, IACList&)> call;
    HRESULT next_time;
  };
  const Method methods[] = {
      {"Reset", Entry::list_reset, [](IEnumString& list, IACList&) { return list.Reset(); }, S_OK},
      {"Next", Entry::list_next,
       [](IEnumString& list, IACList&) {
         LPOLESTR item = nullptr;
         ULONG fetched = 0;
         return list.Next(1, &item, &fetched);
       },
       S_FALSE},
      {"Skip", Entry::list_skip, [](IEnumString& list, IACList&) { return list.Skip(1); }, S_FALSE},
      {"Clone", Entry::list_clone,
       [](IEnumString& list, IACList&) {
         IEnumString* copy = nullptr;
         const HRESULT result = list.Clone(&copy);
         if (copy) copy->Release();
         return result;
       },
       S_OK},
      {"Expand", Entry::list_expand,
       [&](IEnumString&, IACList& folders) { return folders.Expand(folder.c_str()); }, S_OK},
  };
  const std::pair<std::function<void()>, HRESULT> raised[] = {
      {raising("Fault in the list"), E_FAIL},
      {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
      {[] { throw 42; }, E_FAIL},
  };
  IEnumString* list = new_suggestion_list(Suggestions::paths);
  ASSERT_NE(list, nullptr);
  IACList* folders = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IACList, reinterpret_cast<void**>(&folders)), S_OK);
  for (const Method& method : methods) {
    SCOPED_TRACE(method.name);
    for (const auto& [raise, result] : raised) {
      EntryFault fault(method.entry, 0, raise);
      EXPECT_EQ(method.call(*list, *folders), result);
      EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(method.call(*list, *folders), method.next_time);
  }
  LPOLESTR item = nullptr;
  ASSERT_EQ(list->Next(1, &item, nullptr), S_OK);
  EXPECT_EQ(std::wstring(item), folder + L"jeu.exe");
  CoTaskMemFree(item);
  folders->Release();
  list->Release();
}

// FindFirstFileExW as a system before Windows 7 answers: the basic level
// refused as an invalid parameter. The levels asked are kept.
std::vector<FINDEX_INFO_LEVELS> g_levels_asked;

HANDLE WINAPI find_without_basic_level(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID found,
                                       FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags) {
  g_levels_asked.push_back(level);
  if (level == FindExInfoBasic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileExW(pattern, level, found, search, filter, flags);
}

TEST(FolderEntries, WhereTheBasicLevelIsRefusedTheStandardOneLists) {
  TempDir dir;
  make_file(wide(dir.file("jeu.exe")));
  make_file(wide(dir.file("lisez-moi.txt")));
  const std::wstring folder = wide(dir.file(""));
  g_levels_asked.clear();
  std::vector<std::wstring> entries = folder_entries(folder, find_without_basic_level);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::wstring>{folder + L"jeu.exe", folder + L"lisez-moi.txt"}));
  EXPECT_EQ(g_levels_asked, (std::vector{FindExInfoBasic, FindExInfoStandard}));
  g_levels_asked.clear();
  EXPECT_TRUE(folder_entries(folder + L"absent\\", find_without_basic_level).empty());
  EXPECT_EQ(g_levels_asked.size(), 2u);
  EXPECT_EQ(folder_entries(folder).size(), 2u) << "the system's own";
}

// After the start's restriction, a DLL in the current folder is no longer
// found; the system's still are. In a process of its own, as the
// restriction holds for the rest of the run: the exit code says which
// failed (1: found before it; 2: found after it; 4: a system DLL not found).
TEST(DllSearch, TheCurrentFolderIsLeftOut) {
  TempDir dir;
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  ASSERT_TRUE(CopyFileA((std::string(system) + "\\msimg32.dll").c_str(),
                        dir.file("kavulplanted.dll").c_str(), FALSE));
  EXPECT_EXIT(
      {
        SetCurrentDirectoryA(dir.file("").c_str());
        const HMODULE planted = LoadLibraryA("kavulplanted.dll");
        int failed = planted ? 0 : 1;
        FreeLibrary(planted);
        restrict_dll_search();
        if (LoadLibraryA("kavulplanted.dll")) failed |= 2;
        if (!LoadLibraryA("comdlg32.dll")) failed |= 4;
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
}

// A listing that runs out of memory at any of its allocations, whether it
// fails or leaves an entry out, leaves the folder closed: a handle to it
// that is not shared can still be had.
TEST(FolderEntries, MemoryRunningOutLeavesTheFolderClosed) {
  TempDir dir;
  for (const char* name : {"jeu.exe", "lisez-moi.txt", "sauvegardes"})
    make_file(wide(dir.file(name)));
  const std::wstring folder = wide(dir.file(""));
  for (unsigned n = 0;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    fail_allocation_after(n);
    try {
      folder_entries(folder);
    } catch (const std::bad_alloc&) {
    }
    if (call_off_failing_allocation()) break;  // listed without failing
    const HANDLE alone = CreateFileW(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_NE(alone, INVALID_HANDLE_VALUE) << "the folder is still open";
    if (alone != INVALID_HANDLE_VALUE) CloseHandle(alone);
  }
}

// COM's allocations fail, once, after `skipped` others, while it stands:
// a spy on the task allocator forces a failure as its documentation allows.
class FailingTaskAllocation final : public IMallocSpy {
 public:
  explicit FailingTaskAllocation(unsigned skipped) : skipped_(skipped) {
    EXPECT_EQ(CoRegisterMallocSpy(this), S_OK);
  }
  ~FailingTaskAllocation() { EXPECT_EQ(CoRevokeMallocSpy(), S_OK); }
  FailingTaskAllocation(const FailingTaskAllocation&) = delete;
  FailingTaskAllocation& operator=(const FailingTaskAllocation&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id != IID_IUnknown && id != IID_IMallocSpy) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override {
    if (failed_ || skipped_-- > 0) return size;
    failed_ = true;
    return 0;
  }
  void* STDMETHODCALLTYPE PostAlloc(void* actual) override { return actual; }
  void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override { return request; }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** new_request,
                                      BOOL) override {
    *new_request = request;
    return size;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
  void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}

 private:
  unsigned skipped_;
  bool failed_ = false;
};

// Without memory for one of the items asked for, Next gives none and keeps
// its place: the next calls still give every item.
TEST(SuggestionList, NextWithoutMemoryForAnItemLosesNone) {
  TempDir dir;
  std::vector<std::wstring> entries;
  for (const char* name : {"a.exe", "b.exe", "c.exe"}) {
    entries.push_back(make_file(wide(dir.file(name))));
  }
  IEnumString* list = new_suggestion_list(Suggestions::paths);
  ASSERT_NE(list, nullptr);
  IACList* folders = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IACList, reinterpret_cast<void**>(&folders)), S_OK);
  ASSERT_EQ(folders->Expand(wide(dir.file("")).c_str()), S_OK);
  for (unsigned failing = 0; failing < entries.size(); ++failing) {
    SCOPED_TRACE("the item allocated after " + std::to_string(failing));
    ASSERT_EQ(list->Reset(), S_OK);
    {
      const FailingTaskAllocation spy(failing);
      LPOLESTR items[3] = {};
      ULONG fetched = 0;
      EXPECT_EQ(list->Next(3, items, &fetched), E_OUTOFMEMORY);
    }
    std::vector<std::wstring> given;
    LPOLESTR item = nullptr;
    while (list->Next(1, &item, nullptr) == S_OK) {
      given.emplace_back(item);
      CoTaskMemFree(item);
    }
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, entries);
  }
  folders->Release();
  list->Release();
}

// Fonts chosen while memory runs out, at each of the choice's allocations,
// leave no GDI object behind: with room left for a few, the next choice
// still makes its fonts.
TEST(WindowFonts, MemoryRunningOutLeavesNoFontBehind) {
  FakePlatform platform;
  const Tfrm_principal form(platform, platform.settings_file());
  constexpr std::size_t k_room = 64;
  std::vector<HFONT> taken;
  while (HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, "Arial")) {
    taken.push_back(font);
  }
  for (std::size_t i = 0; i < k_room && !taken.empty(); ++i) {
    DeleteObject(taken.back());
    taken.pop_back();
  }
  unsigned failures = 0;
  for (unsigned n = 0;; ++n, ++failures) {
    fail_allocation_after(n);
    try {
      const WindowFonts fonts(form, 144);
    } catch (const std::bad_alloc&) {
    }
    if (call_off_failing_allocation()) break;  // chosen without failing
  }
  bool made = false;
  {
    const WindowFonts fonts(form, 144);
    made = fonts.regular() && fonts.bold() && realised(fonts.regular()).height > 0;
  }
  for (HFONT font : taken) DeleteObject(font);
  EXPECT_GT(failures, k_room);
  EXPECT_TRUE(made) << "after " << failures << " failures";
}

}  // namespace
