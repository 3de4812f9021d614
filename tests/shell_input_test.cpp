// Clicks and keys on the window: the loaded states, the rules they run, and
// the keys that press no button.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "shell_fixture.h"

namespace {

using namespace shell_fixture;

// Each test calls the fixture's open first, since form and window are used only after it, then
// drives the window with mouse and keyboard input and checks the resulting control states. The
// platform object records the outcome: its terminations count shows whether the program was asked
// to end, and its path whether settings were written.
TEST_F(ShellTest, StartsWithTheLoadedStatesAndFocusInTheTitle) {
  open("[Window]\r\nTitle=Bloc-notes\r\nWidth=800\r\nHeight=600\r\nAddIconsWindow=Yes\r\n");
  EXPECT_EQ(GetFocus(), of(form->txt_titre));
  EXPECT_EQ(input::text_of(of(form->txt_titre)), "Bloc-notes");
  EXPECT_EQ(input::text_of(of(form->txt_width)), "800");
  EXPECT_TRUE(checked(form->chk_ajoutericoneFenetre));
  // Adding the icons and hiding the title bar exclude each other; ClicksAndKeysRunTheRules checks
  // the opposite direction.
  EXPECT_FALSE(enabled(form->chk_masquerbarretitre));
  EXPECT_FALSE(enabled(form->txt_nomfichier));
  EXPECT_EQ(input::text_of(of(form->groupe_redimension)), "Redimension");
  EXPECT_EQ(input::text_of(of(form->cmd_valider)), "Valider");
}

TEST_F(ShellTest, ClicksAndKeysRunTheRules) {
  open();
  click(form->chk_pleinecran);
  EXPECT_TRUE(checked(form->chk_pleinecran));
  EXPECT_TRUE(checked(form->chk_hautgauche));
  EXPECT_FALSE(enabled(form->chk_hautgauche));
  EXPECT_FALSE(enabled(form->txt_width));
  EXPECT_FALSE(enabled(form->lbl_format));

  click(form->chk_hautgauche);  // disabled: nothing happens
  // Still checked, so the click did not toggle it.
  EXPECT_TRUE(checked(form->chk_hautgauche));

  click(form->chk_lanceur);
  for (const Control* c : {&form->txt_nomfichier, &form->lbl_nomfichier, &form->cmd_choixfichier,
                           &form->txt_parametrelanceur, &form->txt_seconde, &form->lbl_secondes}) {
    EXPECT_TRUE(enabled(*c)) << c->name();
  }

  SetFocus(of(form->chk_masquerbarretitre));
  press(VK_SPACE);
  EXPECT_TRUE(checked(form->chk_masquerbarretitre));
  EXPECT_FALSE(enabled(form->chk_ajoutericoneFenetre));
  EXPECT_TRUE(form->chk_masquerbarretitre.checked());
}

TEST_F(ShellTest, EnterAndEscapePressNeitherButton) {
  open();
  for (const Control* c : {&form->txt_titre, &form->txt_width}) {
    SetFocus(of(*c));
    press(VK_RETURN);
    press(VK_ESCAPE);
  }
  EXPECT_EQ(platform.terminations, 0);
  // open() was given no settings text, so a file here would mean a key had saved.
  EXPECT_FALSE(std::filesystem::exists(platform.path));
  EXPECT_TRUE(IsWindowVisible(window->handle()));
}

TEST_F(ShellTest, OnlyTheParameterFieldSelectsItsTextWhenTabbedInto) {
  open();
  click(form->chk_lanceur);
  form->txt_parametrelanceur.set_text("-window");
  form->txt_seconde.set_text("12");
  // Runs no action itself, but lets the texts set on the form reach their windows before Tab is
  // pressed.
  window->dispatch([] {});
  SetFocus(of(form->cmd_choixfichier));
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), of(form->txt_parametrelanceur));
  DWORD from = 0, to = 0;
  SendMessageA(of(form->txt_parametrelanceur), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  // "-window" has 7 characters, so 0 to 7 is the whole text.
  EXPECT_EQ(to, 7u);
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), of(form->txt_seconde));
  SendMessageA(of(form->txt_seconde), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  // Equal ends mean a bare caret; "12" selected whole would give 0 and 2.
  EXPECT_EQ(from, to) << "no selection";
}

TEST_F(ShellTest, CancelEndsWithoutWriting) {
  open();
  click(form->txt_titre);
  // Leaves an unsaved edit for Cancel to drop.
  input::type(L"changed");
  click(form->cmd_annuler);
  EXPECT_EQ(platform.terminations, 1);
  EXPECT_FALSE(std::filesystem::exists(platform.path));
}

}  // namespace
