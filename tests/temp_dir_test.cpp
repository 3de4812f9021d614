// The test's folders: each one its own, even when its first name is taken.
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Two folders whose first name is the same, as two test processes started
// at the same moment could draw it: the second is another folder, empty,
// and its removal leaves the first one's files.
TEST(TempDirTest, TakesTheNextNameWhenAFolderHasItsFirst) {
  const std::string taken = next_folder_name();
  int drawn = 0;
  const auto same_first = [&] { return drawn++ < 2 ? taken : next_folder_name(); };
  TempDir first(same_first);
  put_file(first.file("Kavul.ini"), "[Kavul]\r\n");
  {
    TempDir second(same_first);
    EXPECT_NE(second.file("Kavul.ini"), first.file("Kavul.ini"));
    EXPECT_FALSE(std::filesystem::exists(second.file("Kavul.ini")));
  }
  EXPECT_EQ(file_bytes(first.file("Kavul.ini")), "[Kavul]\r\n");
  EXPECT_EQ(drawn, 3);
}

}  // namespace
