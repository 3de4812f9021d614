// Faults and hostile files: nothing is lost, nothing crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "file_store.h"
#endif

#include "error.h"
#include "error_of.h"
#include "fake_platform.h"
#include "ini_file.h"
#include "option_values.h"
#include "own_profile_store.h"

namespace {

// The real file system, except that one chosen store fails.
class FailingFiles final : public FileAccess {
 public:
  std::optional<std::string> load(const std::string& path) override {
    return real_files().load(path);
  }
  bool store(const std::string& path, const std::string& bytes) override {
    ++stores;
    if (stores == fail_at) return false;
    return real_files().store(path, bytes);
  }
  int stores = 0;
  int fail_at = 0;  // 0: none
};

class FaultyPlatform : public FakePlatform {
 public:
  ProfileStore& profile_store() override { return store; }
  FailingFiles files;
  OwnProfileStore store{files};
};

std::string value(const std::string& path, const char* section, const char* key) {
  return TIniFile(path, own_profile_store()).ReadString(section, key, "<absent>");
}

TEST(Faults, RefusedFourthWriteKeepsEarlierKeysAndTheRestOfTheFile) {
  FaultyPlatform platform;
  const std::string before =
      "; mine\r\n[Window]\r\nTitle=old\r\nWidth=1\r\nHeight=2\r\nMaximize=Yes\r\n"
      "ShowTitleBar=No\r\n[Other]\r\nk=v\r\n";
  put_file(platform.path, before);
  Tfrm_principal form(platform, platform.settings_file());
  form.FormCreate();
  form.chk_pleinecran.click();  // unmaximise: sizes are read from the fields
  form.txt_titre.set_text("new");
  form.txt_width.set_text("640");
  form.txt_height.set_text("480");

  platform.files.stores = 0;
  platform.files.fail_at = 4;  // Maximize
  EXPECT_EQ(error_of([&] { form.cmd_validerClick(); }), "Unable to write to " + platform.path);
  EXPECT_EQ(platform.files.stores, 4) << "no write after the refused one";
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_EQ(file_bytes(platform.path),
            "; mine\r\n[Window]\r\nTitle=new\r\nWidth=640\r\nHeight=480\r\nMaximize=Yes\r\n"
            "ShowTitleBar=No\r\n[Other]\r\nk=v\r\n");

  platform.files.fail_at = 0;  // the cause is gone: confirming again works
  form.cmd_validerClick();
  EXPECT_EQ(platform.terminations, 1);
  EXPECT_EQ(value(platform.path, "Window", "Maximize"), "No");
  EXPECT_EQ(value(platform.path, "Launcher", "TimeBeforeResizing"), "0");
  EXPECT_EQ(value(platform.path, "Other", "k"), "v");
}

TEST(Faults, SaveKeepsWhatAnotherProgramChangedSinceTheLoad) {
  FakePlatform platform;
  put_file(platform.path, "[Window]\r\nTitle=a\r\n");
  Tfrm_principal form(platform, platform.settings_file());
  form.FormCreate();
  put_file(platform.path, "[Launcher]\r\nNote=added\r\n[Window]\r\nTitle=b\r\nExtra=1\r\n");
  form.cmd_validerClick();
  EXPECT_EQ(value(platform.path, "Launcher", "Note"), "added");
  EXPECT_EQ(value(platform.path, "Window", "Extra"), "1");
  EXPECT_EQ(value(platform.path, "Window", "Title"), "a") << "the form's own value";
}

// What a load of each file gives. The platform's reader decodes UTF-16; ours
// reads 8-bit text only and finds nothing in it.
struct HostileFile {
  const char* what;
  std::function<std::string()> bytes;
  std::int32_t width_own, width_platform;
  std::size_t title_size;
};

const HostileFile k_hostile[] = {
    {"all NUL bytes", [] { return std::string(1 << 20, '\0'); }, 0, 0, 0},
    {"a 10 MB line", [] { return "[Window]\r\nTitle=" + std::string(10 << 20, 't') + "\r\n"; }, 0,
     0, 2047},
    {"50 MB of lines",
     [] {
       std::string file = "[Window]\r\nWidth=7\r\n";
       const std::string line = "Filler=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
       while (file.size() < (50u << 20)) file += line;
       return file;
     },
     7, 7, 0},
    {"UTF-16 with its byte-order mark",
     [] {
       std::string file = "\xFF\xFE";
       for (char c : std::string("[Window]\r\nWidth=7\r\n")) file += std::string{c, '\0'};
       return file;
     },
     0, 7, 0},
};

#ifdef _WIN32
constexpr bool k_platform_reads = true;
#else
constexpr bool k_platform_reads = false;
#endif

TEST(Faults, HostileFilesLoadWithoutHarm) {
  for (const HostileFile& h : k_hostile) {
    SCOPED_TRACE(h.what);
    TempDir dir;
    const std::string path = dir.file("Kavul.ini");
    const std::string bytes = h.bytes();
    put_file(path, bytes);
    const OptionValues v = read_options(TIniFile(path));
    EXPECT_EQ(v.width, k_platform_reads ? h.width_platform : h.width_own);
    EXPECT_EQ(v.title, std::string(h.title_size, 't'));
    EXPECT_TRUE(file_bytes(path) == bytes) << "a load changes nothing";
  }
  TempDir dir;
  const std::string folder = dir.file("Kavul.ini");
  std::filesystem::create_directory(folder);
  EXPECT_EQ(read_options(TIniFile(folder)).width, 0) << "a folder where the file should be";
}

TEST(Faults, OurWriterRefusesUtf16RatherThanMixEncodings) {
  TempDir dir;
  const std::string path = dir.file("Kavul.ini");
  const std::string utf16("\xFF\xFE[\0W\0]\0", 8);
  put_file(path, utf16);
  EXPECT_THROW(TIniFile(path, own_profile_store()).WriteString("Window", "Title", "x"), Error);
  EXPECT_EQ(file_bytes(path), utf16);
}

#ifndef _WIN32
// The file system itself refuses the new content partway: a size limit of
// 8 KiB stops a file of 20 KB. The old file stays whole and nothing is left
// beside it.
TEST(Faults, WriteCutShortLeavesTheOldFileByteForByte) {
  TempDir dir;
  const std::string path = dir.file("Kavul.ini");
  std::string before = "; mine\r\n[Window]\r\nTitle=old\r\n[Other]\r\n";
  for (int i = 0; before.size() < 20000; ++i) before += "Line" + std::to_string(i) + "=filler\r\n";
  put_file(path, before);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 8192;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error =
      error_of([&] { TIniFile(path, own_profile_store()).WriteString("Window", "Title", "new"); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(error, "Unable to write to " + path);
  const std::string after = file_bytes(path);
  EXPECT_TRUE(after == before) << "the file holds " << after.size() << " of its " << before.size()
                               << " bytes";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")),
                          std::filesystem::directory_iterator()),
            1);
}

// A settings file that is a link stays one: the new content goes to the
// file it names.
TEST(Faults, SaveThroughALinkKeepsTheLink) {
  TempDir dir;
  const std::string target = dir.file("shared.ini");
  const std::string link = dir.file("Kavul.ini");
  put_file(target, "[Other]\r\nk=v\r\n");
  std::filesystem::create_symlink(target, link);
  TIniFile(link, own_profile_store()).WriteString("Window", "Title", "t");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(file_bytes(target), "[Other]\r\nk=v\r\n[Window]\r\nTitle=t\r\n");
}

// The system's calls, one of them failing as a disk or a system may.
int fsync_failing_on(int fd, bool folders) {
  struct stat s {};
  if (::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode) == folders) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}

struct CallFault {
  const char* what;
  FileStoreCalls calls;
  bool stored;  // the new content in place, and the write reported done
};

const CallFault k_call_faults[] = {
    {"the new file cannot be flushed",
     {[](int fd) { return fsync_failing_on(fd, false); }, ::getrandom},
     false},
    {"the folder cannot be flushed after the rename",
     {[](int fd) { return fsync_failing_on(fd, true); }, ::getrandom},
     true},
    {"no random source for the new file's name",
     {::fsync,
      [](void*, std::size_t, unsigned) -> ssize_t {
        errno = ENOSYS;
        return -1;
      }},
     false},
};

// A write reports what is on disk: false with the old file whole, or true
// with the new one in place; nothing is left beside it, and nothing thrown.
TEST(Faults, FailingSystemCallsReportWhatIsOnDisk) {
  for (const CallFault& f : k_call_faults) {
    SCOPED_TRACE(f.what);
    TempDir dir;
    const std::string path = dir.file("Kavul.ini");
    put_file(path, "[Window]\r\nTitle=old\r\n");
    bool stored = !f.stored;
    EXPECT_NO_THROW(stored = store_whole_file(path, "[Window]\r\nTitle=new\r\n", f.calls));
    EXPECT_EQ(stored, f.stored);
    EXPECT_EQ(file_bytes(path),
              f.stored ? "[Window]\r\nTitle=new\r\n" : "[Window]\r\nTitle=old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")),
                            std::filesystem::directory_iterator()),
              1);
  }
}
#endif

}  // namespace
