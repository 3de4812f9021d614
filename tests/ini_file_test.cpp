// The settings-file object. The same cases run on every backend this build
// has: our own reader and writer everywhere, and the platform's profile
// functions on Windows, so the two cannot drift apart.
#include "ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "code_page.h"
#include "error.h"
#include "error_of.h"
#include "option_values.h"
#include "recording_store.h"
#include "temp_dir.h"

namespace {

struct Backend {
  const char* name;
  ProfileStore& (*store)();
};

std::vector<Backend> backends() {
  std::vector<Backend> all{{"own", own_profile_store}};
#ifdef _WIN32
  all.push_back({"platform", system_profile_store});
#endif
  return all;
}

// Where the platform differs from the reference our backend follows.
struct KnownDifference {
  const char* case_name;
  const char* reason;
};

// Windows takes a UTF-8 byte-order mark as part of the first line, so a
// section header right after it is not one; Wine skips the mark.
const KnownDifference k_wine_differences[] = {
    {"utf8_bom", "Windows reads a UTF-8 byte-order mark as text; Wine skips it"},
};

bool platform_differs(const Backend& backend, const std::string& case_name) {
  if (std::string(backend.name) != "platform") return false;
#ifdef _WIN32
  // The platform reads the file as text of the system's code page; these
  // bytes are Windows-1252 text.
  if (case_name == "high_bytes" && code_page::system_code_page() != code_page::k_windows_1252) {
    return true;
  }
#endif
  for (const KnownDifference& d : k_wine_differences) {
    if (case_name == d.case_name) return true;
  }
  return false;
}

// The lines of a file that are not blank, without their line ends.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes + "\n") {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

class IniFileTest : public ::testing::TestWithParam<Backend> {
 protected:
  ProfileStore& store() { return GetParam().store(); }
  OptionValues load() {
    const TIniFile file(path, store());
    return read_options(file);
  }
  void save(const OptionValues& values) {
    TIniFile file(path, store());
    write_options(file, values);
  }
  std::string read(const char* section, const char* key, const char* fallback) {
    return TIniFile(path, store()).ReadString(section, key, fallback);
  }

  TempDir dir;
  std::string path = dir.file("Kavul.ini");
};

OptionValues sample_options() {
  OptionValues v = default_options();
  v.title = "Sans titre - Bloc-notes";
  v.width = 800;
  v.height = -5;
  v.maximize = false;
  v.show_title_bar = false;
  v.most_top_left = true;
  v.add_icons_window = false;
  v.launcher_enabled = true;
  v.file_to_launch = "C:\\Jeux\\jeu.exe";
  v.file_parameter = "-window \"a b\"";
  v.time_before_resizing = 3;
  return v;
}

void expect_same(const OptionValues& a, const OptionValues& b) {
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.maximize, b.maximize);
  EXPECT_EQ(a.show_title_bar, b.show_title_bar);
  EXPECT_EQ(a.most_top_left, b.most_top_left);
  EXPECT_EQ(a.add_icons_window, b.add_icons_window);
  EXPECT_EQ(a.launcher_enabled, b.launcher_enabled);
  EXPECT_EQ(a.file_to_launch, b.file_to_launch);
  EXPECT_EQ(a.file_parameter, b.file_parameter);
  EXPECT_EQ(a.time_before_resizing, b.time_before_resizing);
}

TEST_P(IniFileTest, MissingFileSectionOrKeyGivesTheDefaults) {
  const OptionValues none = load();
  EXPECT_EQ(none.title, "");
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  EXPECT_FALSE(none.maximize);
  EXPECT_TRUE(none.show_title_bar);
  EXPECT_FALSE(none.most_top_left);
  EXPECT_FALSE(none.add_icons_window);
  EXPECT_FALSE(none.launcher_enabled);
  EXPECT_EQ(none.file_to_launch, "");
  EXPECT_EQ(none.file_parameter, "");
  EXPECT_EQ(none.time_before_resizing, 0);
  EXPECT_FALSE(std::filesystem::exists(path)) << "a load creates nothing";

  put_file(path, "[Other]\r\nTitle=x\r\n[Window]\r\nOther=1\r\n");
  expect_same(load(), none);
}

TEST_P(IniFileTest, FlagIsTrueOnlyForExactYes) {
  const std::pair<const char*, bool> cases[] = {
      {"Yes", true},   {"yes", false},  {"YES", false}, {"1", false},
      {"true", false}, {"Yes.", false}, {"", false},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    put_file(path,
             std::string("[Window]\r\nMaximize=") + text + "\r\nShowTitleBar=" + text + "\r\n");
    const OptionValues v = load();
    EXPECT_EQ(v.maximize, expected);
    EXPECT_EQ(v.show_title_bar, expected) << "present but not Yes";
  }
}

TEST_P(IniFileTest, IntegersReadLeniently) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0x1F4", 500},    {"$1F4", 500}, {"x1F4", 500}, {"+500", 500}, {"500px", 0},
      {"2147483648", 0}, {"- 5", 0},    {"-20", -20},  {"012", 12},   {"", 0},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    put_file(path, std::string("[Window]\r\nWidth=") + text + "\r\n");
    EXPECT_EQ(load().width, expected);
  }
}

TEST_P(IniFileTest, LongValueIsCutTo2047Characters) {
  const std::string value(3000, 'v');
  put_file(path, "[Window]\r\nTitle=" + value + "\r\n");
  EXPECT_EQ(load().title, value.substr(0, 2047));
}

TEST_P(IniFileTest, ReadsTheFormatAsThePlatformDoes) {
  struct Case {
    const char* name;
    std::string file;
    const char* expected;  // the value of Window Title, or the default "-"
  };
  const Case cases[] = {
      {"case_insensitive", "[wInDoW]\r\ntITLE=a\r\n", "a"},
      {"blanks_stripped", "  [Window]\r\n \t Title \t = \t a b \t \r\n", "a b"},
      {"quotes_stripped", "[Window]\r\nTitle=\"a\"\r\n", "a"},
      {"first_key_wins", "[Window]\r\nTitle=1\r\nTitle=2\r\n", "1"},
      {"first_section_wins", "[Window]\r\nWidth=1\r\n[Window]\r\nTitle=2\r\n", "-"},
      {"line_without_equals", "[Window]\r\nTitle\r\n", "-"},
      {"lf_line_ends", "[Window]\nWidth=1\nTitle=a\n", "a"},
      {"no_final_line_end", "[Window]\r\nTitle=a", "a"},
      {"comment_line", "[Window]\r\n;Title=x\r\nTitle=a\r\n", "a"},
      {"high_bytes", "[Window]\r\nTitle=\xE9t\xE9\r\n", "\xE9t\xE9"},
      {"empty_file", "", "-"},
      {"utf8_bom", "\xEF\xBB\xBF[Window]\r\nTitle=a\r\n", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_file(path, c.file);
    if (platform_differs(GetParam(), c.name)) continue;
    EXPECT_EQ(read("Window", "Title", "-"), c.expected);
  }
}

TEST_P(IniFileTest, SaveIntoMissingFileGivesTwoSectionsInOrder) {
  save(sample_options());
  const std::vector<std::string> expected = {
      "[Window]",
      "Title=Sans titre - Bloc-notes",
      "Width=800",
      "Height=-5",
      "Maximize=No",
      "ShowTitleBar=No",
      "MostTopLeft=Yes",
      "AddIconsWindow=No",
      "[Launcher]",
      "Enabled=Yes",
      "FileToLaunch=C:\\Jeux\\jeu.exe",
      "FileParameter=-window \"a b\"",
      "TimeBeforeResizing=3",
  };
  EXPECT_EQ(lines_of(file_bytes(path)), expected);
  expect_same(load(), sample_options());
}

TEST_P(IniFileTest, SaveChangesOnlyTheElevenKeys) {
  const std::string before =
      "; written by hand\r\n"
      "[Other]\r\nTitle=keep me\r\n\r\n"
      "[window]\r\nwidth = 1\r\nExtra=kept\r\nTITLE=old\r\n\r\n"
      "[Launcher]\r\nEnabled=Yes\r\nNote=\"quoted\"\r\n";
  put_file(path, before);
  save(sample_options());

  // Every backend reads back what was written, and the other keys.
  for (const Backend& reader : backends()) {
    SCOPED_TRACE(std::string("read by ") + reader.name);
    const TIniFile file(path, reader.store());
    expect_same(read_options(file), sample_options());
    EXPECT_EQ(file.ReadString("Other", "Title", "-"), "keep me");
    EXPECT_EQ(file.ReadString("Window", "Extra", "-"), "kept");
    EXPECT_EQ(file.ReadString("Launcher", "Note", "-"), "quoted");
  }
  if (std::string(GetParam().name) == "own") {
    EXPECT_EQ(file_bytes(path),
              "; written by hand\r\n"
              "[Other]\r\nTitle=keep me\r\n\r\n"
              "[window]\r\nwidth=800\r\nExtra=kept\r\nTITLE=Sans titre - Bloc-notes\r\n"
              "Height=-5\r\nMaximize=No\r\nShowTitleBar=No\r\nMostTopLeft=Yes\r\n"
              "AddIconsWindow=No\r\n\r\n"
              "[Launcher]\r\nEnabled=Yes\r\nNote=\"quoted\"\r\n"
              "FileToLaunch=C:\\Jeux\\jeu.exe\r\nFileParameter=-window \"a b\"\r\n"
              "TimeBeforeResizing=3\r\n");
  }
}

TEST_P(IniFileTest, RefusedWriteFailsOnTitleWithTheFullPath) {
  std::filesystem::create_directory(path);  // a folder where the file should be
  EXPECT_EQ(error_of([&] { save(sample_options()); }), "Unable to write to " + path);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(std::filesystem::is_empty(path));

  const std::string nowhere =
      dir.file("missing") +
      (std::string(1, std::filesystem::path::preferred_separator) + "Kavul.ini");
  EXPECT_EQ(error_of([&] {
              TIniFile file(nowhere, store());
              file.WriteString("Window", "Title", "x");
            }),
            "Unable to write to " + nowhere);
}

TEST_P(IniFileTest, LineBreakInAValueIsRefusedAndNothingWritten) {
  put_file(path, "[Window]\r\nTitle=old\r\n");
  for (const char* value : {"a\r\n[Launcher]\r\nFileToLaunch=x.exe", "a\nb", "a\rb"}) {
    EXPECT_EQ(error_of([&] { TIniFile(path, store()).WriteString("Window", "Title", value); }),
              "Title must not contain a line break");
  }
  EXPECT_EQ(file_bytes(path), "[Window]\r\nTitle=old\r\n");
}

TEST_P(IniFileTest, IntegersAreWrittenInDecimal) {
  {
    TIniFile file(path, store());
    file.WriteInteger("Window", "Width", -2147483647 - 1);
    file.WriteInteger("Window", "Height", 800);
  }
  EXPECT_EQ(read("Window", "Width", "-"), "-2147483648");
  EXPECT_EQ(read("Window", "Height", "-"), "800");
}

// A write counts once the key reads back as the format's rules say: values
// the reader gives back changed are still saved, a dropped one is refused.
TEST_P(IniFileTest, WriteCountsOnlyWhenTheKeyReadsBack) {
  const std::pair<std::string, std::string> kept[] = {
      {"  padded \t", "padded"},
      {"abc\x1a", "abc"},
      {"\"quoted\"", "quoted"},
      {"", ""},
      {std::string(3000, 'v'), std::string(2047, 'v')},
  };
  for (const auto& [value, read_back] : kept) {
    SCOPED_TRACE(value.substr(0, 20));
    EXPECT_EQ(error_of([&] { TIniFile(path, store()).WriteString("Window", "Title", value); }), "");
    EXPECT_EQ(read("Window", "Title", "-"), read_back);
  }
  // Wine's writer reports success for a value of 32,767 characters or more
  // and stores nothing (or crashes, in a new file); a backend that keeps it
  // reads it back.
  std::filesystem::remove(path);
  const std::string huge(32767, 'h');
  const std::string error =
      error_of([&] { TIniFile(path, store()).WriteString("Window", "Title", huge); });
  if (error.empty()) {
    EXPECT_EQ(read("Window", "Title", "-"), huge.substr(0, 2047));
  } else {
    EXPECT_EQ(error, "Unable to write to " + path);
  }
}

// A value longer than the read buffer: the platform cuts it on a whole
// character of a multi-byte code page (two bytes in code page 932, up to four
// in UTF-8), so a read-back a few bytes short of the buffer still counts.
TEST_P(IniFileTest, LongValueOfDoubleByteCharactersReadsBack) {
  std::string japanese;
  for (int i = 0; i < 1100; ++i) japanese += "\x93\xFA";  // 2,200 bytes
  EXPECT_EQ(error_of([&] { TIniFile(path, store()).WriteString("Window", "Title", japanese); }),
            "");
  const std::string read = TIniFile(path, store()).ReadString("Window", "Title", "-");
  EXPECT_GE(read.size(), 2046u);
  EXPECT_EQ(read, japanese.substr(0, read.size()));
}

TEST(IniFile, ReadBackCountsACutOnlyAtTheBuffersEnd) {
  const std::string full(2047, 'v');
  const std::string longer = full + "vvvv";
  const struct {
    std::string read, expected;
    bool counts;
  } cases[] = {
      {"abc", "abc", true},
      {"ab", "abc", false},
      {"", "abc", false},
      {full, full, true},
      {full.substr(0, 2046), full, false},  // fits the buffer: nothing may be cut
      {full, longer, true},
      {full.substr(0, 2044), longer, true},  // a four-byte character left out
      {full.substr(0, 2043), longer, false},
      {full.substr(0, 2046) + "w", longer, false},
      {"old value", longer, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reads_back_as(c.read, c.expected), c.counts)
        << c.read.size() << " of " << c.expected.size();
  }
}

TEST(IniFile, DroppedWriteIsRefusedAndTheLaterKeysNotAttempted) {
  TempDir dir;
  const std::string path = dir.file("Kavul.ini");
  RecordingStore store;
  store.dropped_key = "Maximize";
  EXPECT_EQ(error_of([&] {
              TIniFile file(path, store);
              write_options(file, default_options());
            }),
            "Unable to write to " + path);
  EXPECT_EQ(store.keys("write "),
            (std::vector<std::string>{"Title", "Width", "Height", "Maximize"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, IniFileTest, ::testing::ValuesIn(backends()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
