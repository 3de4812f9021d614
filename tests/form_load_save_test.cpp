// Loading the settings file into the form, confirming, cancelling, browsing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "confirmed_options.h"
#include "error.h"
#include "error_of.h"
#include "fake_platform.h"
#include "form_snapshot.h"
#include "ini_file.h"
#include "option_values.h"
#include "recording_store.h"

namespace {

// The eleven keys as the file holds them, "Key=value" in table order.
std::string written(const std::string& path) {
  // The file is read back from disk rather than from the form, so a comparison covers what was
  // really saved, and in the order of k_option_keys.
  const TIniFile file(path);
  std::string all;
  for (const OptionKey& option : k_option_keys) {
    // The default text tells a key that was never saved from one saved empty: the first gives
    // "Title=<absent>", the second "Title=".
    all += std::string(option.key) + "=" + file.ReadString(option.section, option.key, "<absent>") +
           "\n";
  }
  return all;
}

// A form that has already loaded its settings, together with the fake platform it runs on. Tests
// act on the form and then look at the platform for the file, the terminations and the offered
// name.
struct Loaded {
  // Must stay declared before the form: members are initialised in this order, and the form's
  // initialiser already uses the platform.
  FakePlatform platform;
  Tfrm_principal form{platform, platform.settings_file()};
  explicit Loaded(const std::string& file) {
    // An empty text creates no file at all, so Loaded("") stands for a first start without
    // settings. The file has to be in place before FormCreate, which reads it.
    if (!file.empty()) put_file(platform.path, file);
    form.FormCreate();
  }
};

TEST(FormLoad, MissingFileShowsTheDefaults) {
  Loaded l("");
  const Tfrm_principal& f = l.form;
  EXPECT_EQ(f.txt_titre.text(), "");
  EXPECT_EQ(f.txt_width.text(), "0");
  EXPECT_EQ(f.txt_height.text(), "0");
  for (const Control* c : {&f.chk_pleinecran, &f.chk_hautgauche, &f.chk_masquerbarretitre,
                           &f.chk_ajoutericoneFenetre, &f.chk_lanceur}) {
    EXPECT_FALSE(c->checked()) << c->name();
  }
  // Unlike the sizes, which show 0, the seconds stay empty because the launcher is off. Confirming
  // this same form still saves TimeBeforeResizing=0, as the "defaults" case of k_confirms expects.
  EXPECT_EQ(f.txt_seconde.text(), "");
  EXPECT_FALSE(f.txt_seconde.enabled());
}

TEST(FormLoad, ReadsTheKeysInLoadOrderOnce) {
  // Swaps in a store that records each access, so the test can see the sequence of reads and not
  // just their outcome.
  struct RecordingPlatform : FakePlatform {
    ProfileStore& profile_store() override { return store; }
    RecordingStore store;
  } platform;
  Tfrm_principal form(platform, platform.settings_file());
  form.FormCreate();
  // Comparing whole lists catches a changed order, a key left out and a key read twice.
  EXPECT_EQ(platform.store.keys("read "),
            (std::vector<std::string>{"Title", "ShowTitleBar", "Width", "Height", "Maximize",
                                      "MostTopLeft", "Enabled", "FileToLaunch", "FileParameter",
                                      "TimeBeforeResizing", "AddIconsWindow"}));
  // Loading must not touch the file, not even to fill in missing keys.
  EXPECT_EQ(platform.store.keys("write "), std::vector<std::string>{});
}

// The lines of the form's snapshot, entries and states, for the controls
// that `expected` names: "name|entry|" then checked and enabled as 1 or 0.
std::string shown_of_named(const Tfrm_principal& form, const std::string& expected) {
  // Holds what stands before the first bar of each expected line, so "txt_width||00" asks for
  // txt_width.
  std::set<std::string> names;
  std::istringstream wanted(expected);
  for (std::string line; std::getline(wanted, line);) names.insert(line.substr(0, line.find('|')));
  std::string shown;
  // Captions are left out of the snapshot, so a check box shows an empty middle part, as in
  // "chk_hautgauche||10", and the cases need not repeat the French texts.
  std::istringstream all(snapshot_of(form, form_snapshot::entries | form_snapshot::states));
  for (std::string line; std::getline(all, line);) {
    // Lines follow the order of the form's controls, not that of the expected text, so a case that
    // lists them differently fails. A name the form does not have yields no line and fails as
    // well.
    if (names.count(line.substr(0, line.find('|')))) shown += line + "\n";
  }
  return shown;
}

struct LoadCase {
  const char* what;
  std::string file;
  std::string expected;  // shown_of_named lines, in the form's order
};

// In an expected line such as "txt_width||00" the field is empty, unchecked and disabled;
// "chk_hautgauche||10" is checked but disabled. A dollar sign marks a hexadecimal number, so
// Width=$320 shows as 3*256 + 2*16 = 800.
const LoadCase k_loads[] = {
    {"maximise: sizes empty and disabled, upper-left checked and disabled",
     "[Window]\r\nMaximize=Yes\r\nMostTopLeft=No\r\nWidth=640\r\nHeight=480\r\n",
     "txt_width||00\n"
     "txt_height||00\n"
     "chk_hautgauche||10\n"},
    {"launcher off: its fields stay empty whatever the file holds",
     "[Launcher]\r\nEnabled=No\r\nFileToLaunch=a.exe\r\nFileParameter=-p\r\n"
     "TimeBeforeResizing=5\r\n",
     "txt_nomfichier||00\n"
     "txt_seconde||00\n"
     "txt_parametrelanceur||00\n"},
    {"title bar hidden wins over the buttons",
     "[Window]\r\nShowTitleBar=No\r\nAddIconsWindow=Yes\r\n",
     "chk_masquerbarretitre||11\n"
     "chk_ajoutericoneFenetre||00\n"},
    {"buttons with the title bar shown", "[Window]\r\nAddIconsWindow=Yes\r\n",
     "chk_masquerbarretitre||00\n"
     "chk_ajoutericoneFenetre||11\n"},
    {"everything shown",
     "[Window]\r\nTitle=Jeu\r\nWidth=$320\r\nHeight=600\r\nMostTopLeft=Yes\r\n"
     "[Launcher]\r\nEnabled=Yes\r\nFileToLaunch=C:\\j.exe\r\nFileParameter=-w\r\n"
     "TimeBeforeResizing=7\r\n",
     "txt_titre|Jeu|01\n"
     "txt_width|800|01\n"
     "txt_height|600|01\n"
     "chk_hautgauche||11\n"
     "chk_lanceur||11\n"
     "txt_nomfichier|C:\\j.exe|01\n"
     "txt_seconde|7|01\n"
     "txt_parametrelanceur|-w|01\n"},
};

TEST(FormLoad, LoadOrderDecidesWhatShows) {
  for (const LoadCase& c : k_loads) {
    SCOPED_TRACE(c.what);
    // Each case gets its own form and platform, so no control state carries over from the case
    // before.
    const Loaded l(c.file);
    EXPECT_EQ(shown_of_named(l.form, c.expected), c.expected);
  }
}

// One save: the file is loaded, act changes the form as a user would, then the form is confirmed.
// The expected text is the full output of written(), so a case also fixes the keys it does not
// care about.
struct ConfirmCase {
  const char* what;
  std::string file;
  std::function<void(Tfrm_principal&)> act;
  std::string expected;
};

const ConfirmCase k_confirms[] = {
    {"defaults", "", [](Tfrm_principal&) {},
     "Title=\nWidth=0\nHeight=0\nMaximize=No\nShowTitleBar=Yes\nMostTopLeft=No\n"
     "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
    {"maximised file confirmed unchanged", "[Window]\r\nMaximize=Yes\r\nWidth=5\r\nHeight=6\r\n",
     [](Tfrm_principal&) {},
     "Title=\nWidth=0\nHeight=0\nMaximize=Yes\nShowTitleBar=Yes\nMostTopLeft=Yes\n"
     "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
    {"launcher off drops its values",
     "[Launcher]\r\nFileToLaunch=x.exe\r\nTimeBeforeResizing=9\r\n", [](Tfrm_principal&) {},
     "Title=\nWidth=0\nHeight=0\nMaximize=No\nShowTitleBar=Yes\nMostTopLeft=No\n"
     "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
    {"hidden title bar wins", "[Window]\r\nAddIconsWindow=Yes\r\nShowTitleBar=No\r\n",
     [](Tfrm_principal&) {},
     "Title=\nWidth=0\nHeight=0\nMaximize=No\nShowTitleBar=No\nMostTopLeft=No\n"
     "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
    {"typed values", "",
     [](Tfrm_principal& f) {
       // Three spellings of numbers are normalised on saving: "$320" becomes 800, " -5" loses its
       // leading blank, and "0x0A" becomes 10. The launcher has to be switched on here, or its two
       // texts would be saved empty and the seconds as 0.
       f.txt_titre.set_text("Bloc-notes");
       f.txt_width.set_text("$320");
       f.txt_height.set_text(" -5");
       f.chk_hautgauche.click();
       f.chk_ajoutericoneFenetre.click();
       f.chk_lanceur.click();
       f.txt_nomfichier.set_text("C:\\a b\\c.exe");
       f.txt_parametrelanceur.set_text("\"x\" y");
       f.txt_seconde.set_text("0x0A");
     },
     "Title=Bloc-notes\nWidth=800\nHeight=-5\nMaximize=No\nShowTitleBar=Yes\nMostTopLeft=Yes\n"
     "AddIconsWindow=Yes\nEnabled=Yes\nFileToLaunch=C:\\a b\\c.exe\nFileParameter=\"x\" y\n"
     "TimeBeforeResizing=10\n"},
    {"seconds converted while maximised", "",
     [](Tfrm_principal& f) {
       // Maximising skips the sizes, which are saved as 0, but must not skip the seconds: those
       // depend on the launcher box alone.
       f.chk_pleinecran.click();
       f.chk_lanceur.click();
       f.txt_seconde.set_text("7");
     },
     "Title=\nWidth=0\nHeight=0\nMaximize=Yes\nShowTitleBar=Yes\nMostTopLeft=Yes\n"
     "AddIconsWindow=No\nEnabled=Yes\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=7\n"},
    {"launcher texts with replacements unused without launcher", "",
     [](Tfrm_principal& f) {
       // Texts set with false as second argument are refused in the bad-field test below, where
       // the launcher is on. With it off they are not used, so the save goes through and stores
       // them empty.
       f.txt_nomfichier.set_text("C:\\?\\a.exe", false);
       f.txt_parametrelanceur.set_text("?", false);
     },
     "Title=\nWidth=0\nHeight=0\nMaximize=No\nShowTitleBar=Yes\nMostTopLeft=No\n"
     "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
    {"sizes unused when maximised, seconds unused without launcher", "",
     [](Tfrm_principal& f) {
       // Neither "abc" would convert, yet the save succeeds, because an unused field is not
       // converted and 0 is stored in its place.
       f.txt_width.set_text("abc");
       f.txt_seconde.set_text("abc");
       f.chk_pleinecran.click();
       f.chk_masquerbarretitre.click();
     },
     "Title=\nWidth=0\nHeight=0\nMaximize=Yes\nShowTitleBar=No\nMostTopLeft=Yes\n"
     "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
};

TEST(FormConfirm, WritesTheElevenKeysAndTerminates) {
  for (const ConfirmCase& c : k_confirms) {
    SCOPED_TRACE(c.what);
    Loaded l(c.file);
    c.act(l.form);
    l.form.cmd_validerClick();
    EXPECT_EQ(written(l.platform.path), c.expected);
    // Exactly one termination: the dialog closes after the save, and does so once.
    EXPECT_EQ(l.platform.terminations, 1);
  }
}

// All fields have to be checked before the first key is written. Were the title stored before a
// bad width was noticed, the file's bytes would differ from the start and the case would fail.
TEST(FormConfirm, BadFieldStopsTheSaveAndChangesNothing) {
  struct Case {
    std::function<void(Tfrm_principal&)> act;
    std::string error;
  };
  const Case cases[] = {
      {[](Tfrm_principal& f) { f.txt_width.set_text("abc"); },
       "'abc' is not a valid integer value"},
      {[](Tfrm_principal& f) { f.txt_width.set_text("5 "); }, "'5 ' is not a valid integer value"},
      {[](Tfrm_principal& f) {
         // With both sizes wrong the message quotes 'x', which fixes that the width is converted
         // before the height.
         f.txt_width.set_text("x");
         f.txt_height.set_text("y");
       },
       "'x' is not a valid integer value"},
      {[](Tfrm_principal& f) { f.txt_height.set_text(""); }, "'' is not a valid integer value"},
      {[](Tfrm_principal& f) {
         // The seconds are converted only while the launcher is on, so the box is clicked first.
         f.chk_lanceur.click();
         f.txt_seconde.set_text("2s");
       },
       "'2s' is not a valid integer value"},
      {[](Tfrm_principal& f) {
         // Maximising takes the sizes out of the check, but the bad seconds must still stop the
         // save.
         f.chk_pleinecran.click();
         f.chk_lanceur.click();
         f.txt_seconde.set_text("x");
       },
       "'x' is not a valid integer value"},
      {[](Tfrm_principal& f) { f.txt_titre.set_text("Jeu ??", false); },
       "Title must not contain characters the settings file cannot hold"},
      {[](Tfrm_principal& f) {
         f.chk_lanceur.click();
         // The seconds start empty, and an empty text is no valid integer. Setting 1 leaves the
         // file name as the only bad field, so the expected message cannot be displaced by a
         // conversion error.
         f.txt_seconde.set_text("1");
         f.txt_nomfichier.set_text("C:\\??\\jeu.exe", false);
       },
       "FileToLaunch must not contain characters the settings file cannot hold"},
      {[](Tfrm_principal& f) {
         f.chk_lanceur.click();
         f.txt_seconde.set_text("1");
         f.txt_parametrelanceur.set_text("-?", false);
       },
       "FileParameter must not contain characters the settings file cannot hold"},
      {[](Tfrm_principal& f) { f.txt_titre.set_text("a\r\n[Launcher]\r\nFileToLaunch=x.exe"); },
       "Title must not contain a line break"},
      {[](Tfrm_principal& f) {
         // In an ini file a line break would end the value and turn the rest into lines of their
         // own, as the title case above shows with a whole [Launcher] section. A lone line feed
         // already counts.
         f.chk_lanceur.click();
         f.txt_seconde.set_text("1");
         f.txt_nomfichier.set_text("a\nb");
       },
       "FileToLaunch must not contain a line break"},
      {[](Tfrm_principal& f) {
         // A lone carriage return counts as a line break too.
         f.chk_lanceur.click();
         f.txt_seconde.set_text("1");
         f.txt_parametrelanceur.set_text("a\rb");
       },
       "FileParameter must not contain a line break"},
  };
  const std::string file = "[Window]\r\nTitle=before\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Loaded l(file);
    c.act(l.form);
    // Taken after the bad entry is made, so the comparison below also proves that what the user
    // typed is still there to be corrected.
    const std::string before = snapshot_of(l.form, form_snapshot::everything);
    EXPECT_EQ(error_of([&] { l.form.cmd_validerClick(); }), c.error);
    EXPECT_EQ(file_bytes(l.platform.path), file) << "nothing written";
    EXPECT_EQ(snapshot_of(l.form, form_snapshot::everything), before);
    EXPECT_EQ(l.platform.terminations, 0);
  }
}

TEST(FormConfirm, UncheckedMaximiseWithEmptySizesIsRefused) {
  Loaded l("[Window]\r\nMaximize=Yes\r\n");
  // Loading a maximised file leaves both size fields empty. Unchecking the box enables them
  // without filling them, so the save meets an empty width and refuses it.
  l.form.chk_pleinecran.click();
  EXPECT_EQ(error_of([&] { l.form.cmd_validerClick(); }), "'' is not a valid integer value");
  EXPECT_EQ(file_bytes(l.platform.path), "[Window]\r\nMaximize=Yes\r\n");
}

TEST(FormConfirm, RefusedWriteKeepsTheDialogOpenForAnotherTry) {
  Loaded l("");
  // A directory at the settings path makes the write fail although every field is valid. It is
  // created after loading, so only the save runs into it.
  std::filesystem::create_directory(l.platform.path);
  const std::string before = snapshot_of(l.form, form_snapshot::everything);
  EXPECT_EQ(error_of([&] { l.form.cmd_validerClick(); }), "Unable to write to " + l.platform.path);
  EXPECT_EQ(l.platform.terminations, 0);
  EXPECT_EQ(snapshot_of(l.form, form_snapshot::everything), before);

  // With the obstacle gone, the same form object must be able to save; the failed attempt may
  // leave nothing behind that blocks it.
  std::filesystem::remove(l.platform.path);
  l.form.cmd_validerClick();
  EXPECT_EQ(l.platform.terminations, 1);
  // The default form has this value, but a key missing from the file would read back as
  // "<absent>", so the match proves a real write.
  EXPECT_NE(written(l.platform.path).find("ShowTitleBar=Yes"), std::string::npos);
}

// The eleven values, "Key=value" in table order, as `written` gives a file's.
std::string lines_of(const OptionValues& v) {
  const auto flag = [](bool value) { return std::string(flag_text(value)); };
  return "Title=" + v.title + "\nWidth=" + std::to_string(v.width) +
         "\nHeight=" + std::to_string(v.height) + "\nMaximize=" + flag(v.maximize) +
         "\nShowTitleBar=" + flag(v.show_title_bar) + "\nMostTopLeft=" + flag(v.most_top_left) +
         "\nAddIconsWindow=" + flag(v.add_icons_window) + "\nEnabled=" + flag(v.launcher_enabled) +
         "\nFileToLaunch=" + v.file_to_launch + "\nFileParameter=" + v.file_parameter +
         "\nTimeBeforeResizing=" + std::to_string(v.time_before_resizing) + "\n";
}

// What the resizer acts on: the form's rules applied to the file as it is,
// which stays as it was.
TEST(FormConfirm, ConfirmedOptionsOfAFileAreWhatValiderWouldWrite) {
  const ConfirmCase cases[] = {
      {"the hidden title bar beats the buttons",
       "[Window]\r\nTitle=Jeu\r\nShowTitleBar=No\r\nAddIconsWindow=Yes\r\n", nullptr,
       "Title=Jeu\nWidth=0\nHeight=0\nMaximize=No\nShowTitleBar=No\nMostTopLeft=No\n"
       "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
      {"maximise brings the upper-left corner and no sizes",
       "[Window]\r\nMaximize=Yes\r\nMostTopLeft=No\r\nWidth=640\r\nHeight=480\r\n", nullptr,
       "Title=\nWidth=0\nHeight=0\nMaximize=Yes\nShowTitleBar=Yes\nMostTopLeft=Yes\n"
       "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
      {"a launcher that is off brings no program and no delay",
       "[Launcher]\r\nEnabled=No\r\nFileToLaunch=C:\\a.exe\r\nFileParameter=-x\r\n"
       "TimeBeforeResizing=5\r\n",
       nullptr,
       "Title=\nWidth=0\nHeight=0\nMaximize=No\nShowTitleBar=Yes\nMostTopLeft=No\n"
       "AddIconsWindow=No\nEnabled=No\nFileToLaunch=\nFileParameter=\nTimeBeforeResizing=0\n"},
      {"a launcher that is on, sizes in hexadecimal, buttons with the title bar",
       "[Window]\r\nWidth=$320\r\nHeight=-5\r\nAddIconsWindow=Yes\r\nMostTopLeft=Yes\r\n"
       "[Launcher]\r\nEnabled=Yes\r\nFileToLaunch=C:\\j.exe\r\nFileParameter=\"a b\" c\r\n"
       "TimeBeforeResizing=-3\r\n",
       nullptr,
       "Title=\nWidth=800\nHeight=-5\nMaximize=No\nShowTitleBar=Yes\nMostTopLeft=Yes\n"
       "AddIconsWindow=Yes\nEnabled=Yes\nFileToLaunch=C:\\j.exe\nFileParameter=\"a b\" c\n"
       "TimeBeforeResizing=-3\n"},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    const std::string path = dir.file("Kavul.ini");
    put_file(path, c.file);
    EXPECT_EQ(lines_of(confirmed_options(path)), c.expected);
    EXPECT_EQ(file_bytes(path), c.file) << "the file as it was";
  }
}

TEST(FormCommands, CancelWritesNothing) {
  Loaded l("");
  l.form.txt_titre.set_text("changed");
  // Cancelling terminates just as confirming does; the difference is that the changed title never
  // reaches the disk.
  l.form.cmd_annulerClick();
  EXPECT_EQ(l.platform.terminations, 1);
  EXPECT_FALSE(std::filesystem::exists(l.platform.path));
}

TEST(FormCommands, BrowseSetsThePathOnlyWhenConfirmed) {
  Loaded l("[Launcher]\r\nEnabled=Yes\r\nFileToLaunch=C:\\old.exe\r\n");
  Tfrm_principal& f = l.form;
  EXPECT_EQ(f.choixFichier.filter, "Application|*.exe");

  // An empty answer plays a user who closes the file dialog without choosing; the path loaded from
  // the file must survive.
  l.platform.answer.reset();
  f.cmd_choixfichier.click();
  EXPECT_EQ(f.txt_nomfichier.text(), "C:\\old.exe");

  l.platform.answer = "C:\\Jeux\\new.exe";
  f.cmd_choixfichier.click();
  EXPECT_EQ(f.txt_nomfichier.text(), "C:\\Jeux\\new.exe");

  // Cancelled once more, this time to see which name the dialog was opened with, and that the path
  // chosen before is kept.
  l.platform.answer.reset();
  f.cmd_choixfichier.click();
  EXPECT_EQ(l.platform.offered_name, "C:\\Jeux\\new.exe") << "the last confirmed name is offered";
  EXPECT_EQ(f.txt_nomfichier.text(), "C:\\Jeux\\new.exe");
}

TEST(FormCommands, DisabledButtonsDoNothing) {
  Loaded l("");
  // The launcher is off, so the browse button is disabled. With an answer waiting, a click that
  // got through would show in the path field.
  l.platform.answer = "C:\\x.exe";
  l.form.cmd_choixfichier.click();
  EXPECT_EQ(l.platform.offered_name, "");
  EXPECT_EQ(l.form.txt_nomfichier.text(), "");
}

}  // namespace
