// The launcher's program: where its path leads from the settings file's
// folder, and the command line that starts it.
#include "program_path.h"

#include <gtest/gtest.h>

#include <string>

namespace resizer {

namespace {

TEST(ProgramPath, FromTheSettingsFilesFolder) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"C:\\Jeux\\jeu.exe", L"E:\\Kavul\\", L"C:\\Jeux\\jeu.exe"},
      {L"c:/Jeux/jeu.exe", L"E:\\Kavul\\", L"c:/Jeux/jeu.exe"},
      {L"\\\\serveur\\jeux\\jeu.exe", L"E:\\Kavul\\", L"\\\\serveur\\jeux\\jeu.exe"},
      {L"jeu.exe", L"E:\\Kavul\\", L"E:\\Kavul\\jeu.exe"},
      {L"Jeux\\jeu.exe", L"E:\\Kavul\\", L"E:\\Kavul\\Jeux\\jeu.exe"},
      {L"..\\Jeux\\jeu.exe", L"E:\\Kavul\\", L"E:\\Kavul\\..\\Jeux\\jeu.exe"},
      {L".\\jeu.exe", L"E:\\Kavul\\", L"E:\\Kavul\\.\\jeu.exe"},
      {L"\\Jeux\\jeu.exe", L"E:\\Kavul\\", L"E:\\Jeux\\jeu.exe"},
      {L"\\Jeux\\jeu.exe", L"\\\\serveur\\partage\\Kavul\\",
       L"\\\\serveur\\partage\\Jeux\\jeu.exe"},
      {L"jeu.exe", L"\\\\serveur\\partage\\Kavul\\", L"\\\\serveur\\partage\\Kavul\\jeu.exe"},
      {L"D:jeu.exe", L"E:\\Kavul\\", L"D:jeu.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
    EXPECT_EQ(program_path(c.path, c.folder), c.expected);
  }
}

TEST(ProgramPath, CommandLineStartsWithThePathQuoted) {
  EXPECT_EQ(command_line(L"C:\\Mes jeux\\jeu.exe", L"-fenetre 2"),
            L"\"C:\\Mes jeux\\jeu.exe\" -fenetre 2");
  EXPECT_EQ(command_line(L"C:\\jeu.exe", L""), L"\"C:\\jeu.exe\"");
}

}  // namespace

}  // namespace resizer
