// Faults and hostile files: nothing is lost, nothing crashes or hangs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "error.h"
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
  Tfrm_principal form(platform);
  form.FormCreate();
  form.chk_pleinecran.click();  // unmaximise: sizes are read from the fields
  form.txt_titre.set_text("new");
  form.txt_width.set_text("640");
  form.txt_height.set_text("480");

  platform.files.stores = 0;
  platform.files.fail_at = 4;  // Maximize
  try {
    form.cmd_validerClick();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + platform.path);
  }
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
  Tfrm_principal form(platform);
  form.FormCreate();
  put_file(platform.path, "[Launcher]\r\nNote=added\r\n[Window]\r\nTitle=b\r\nExtra=1\r\n");
  form.cmd_validerClick();
  EXPECT_EQ(value(platform.path, "Launcher", "Note"), "added");
  EXPECT_EQ(value(platform.path, "Window", "Extra"), "1");
  EXPECT_EQ(value(platform.path, "Window", "Title"), "a") << "the form's own value";
}

struct HostileFile {
  const char* what;
  std::function<std::string()> bytes;
};

const HostileFile k_hostile[] = {
    {"all NUL bytes", [] { return std::string(1 << 20, '\0'); }},
    {"a 10 MB line", [] { return "[Window]\r\nTitle=" + std::string(10 << 20, 't') + "\r\n"; }},
    {"50 MB of lines",
     [] {
       std::string file = "[Window]\r\nWidth=7\r\n";
       const std::string line = "Filler=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
       while (file.size() < (50u << 20)) file += line;
       return file;
     }},
    {"UTF-16 with its byte-order mark",
     [] {
       std::string file = "\xFF\xFE";
       for (char c : std::string("[Window]\r\nWidth=7\r\n")) file += std::string{c, '\0'};
       return file;
     }},
};

TEST(Faults, HostileFilesLoadWithoutHarm) {
  for (const HostileFile& h : k_hostile) {
    SCOPED_TRACE(h.what);
    TempDir dir;
    const std::string path = dir.file("Kavul.ini");
    const std::string bytes = h.bytes();
    put_file(path, bytes);
    const OptionValues v = read_options(TIniFile(path));
    EXPECT_TRUE(v.width == 0 || v.width == 7) << "the defaults or the platform's answer";
    EXPECT_LE(v.title.size(), 2047u);
    EXPECT_EQ(file_bytes(path), bytes) << "a load changes nothing";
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

// Reading grows with the file's size, not faster.
TEST(Faults, LoadTimeGrowsLinearly) {
  const auto load_seconds = [](std::size_t megabytes) {
    TempDir dir;
    const std::string path = dir.file("Kavul.ini");
    std::string file = "[Window]\r\n";
    while (file.size() < (megabytes << 20)) file += "Key=some value of a line\r\n";
    file += "Width=9\r\n";
    put_file(path, file);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(read_options(TIniFile(path)).width, 9);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  load_seconds(1);  // warm up
  const double small = load_seconds(4), large = load_seconds(32);
  EXPECT_LT(large, 8 * small * 3 + 0.5) << small << " s for 4 MB, " << large << " s for 32 MB";
}

}  // namespace
