// The form's controls, their first states and the rules that couple them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fake_platform.h"
#include "form_snapshot.h"

namespace {

// Which of the three conditions that hold after every complete user action
// is broken, or an empty text.
std::string broken_condition(const Tfrm_principal& f) {
  const bool full = f.chk_pleinecran.checked();
  // Enabled must be the opposite of maximised, so equal values mean a broken rule. While maximised
  // the box must also be checked; otherwise either state is allowed, since the user may choose.
  if (f.chk_hautgauche.enabled() == full || (full && !f.chk_hautgauche.checked())) {
    return "chk_hautgauche follows chk_pleinecran";
  }
  for (const Control* c : {&f.txt_width, &f.txt_height, &f.lbl_XDimension, &f.lbl_format}) {
    // Same test by equality: the sizes and their labels are enabled exactly when the window is not
    // maximised.
    if (c->enabled() == full) return c->name() + " follows chk_pleinecran";
  }
  for (const Control* c : {&f.txt_nomfichier, &f.lbl_nomfichier, &f.lbl_parametrelanceur,
                           &f.txt_parametrelanceur, &f.lbl_redimensionnerlafenetreapres,
                           &f.txt_seconde, &f.lbl_secondes, &f.cmd_choixfichier}) {
    // These eight go the other way from the sizes: they are enabled when their box is checked.
    if (c->enabled() != f.chk_lanceur.checked()) return c->name() + " follows chk_lanceur";
  }
  // Three combinations pass: neither box checked and both enabled, or one of them checked with the
  // other unchecked and disabled.
  const Control& hide = f.chk_masquerbarretitre;
  const Control& icons = f.chk_ajoutericoneFenetre;
  if (hide.checked() && icons.checked()) return "both title-bar boxes checked";
  if (hide.checked() && icons.enabled()) return "chk_ajoutericoneFenetre enabled";
  if (icons.checked() && hide.enabled()) return "chk_masquerbarretitre enabled";
  if (!hide.checked() && !icons.checked() && !(hide.enabled() && icons.enabled())) {
    return "a title-bar box disabled";
  }
  return "";
}

// Comparing the text instead of a bool puts the name of the broken rule into the failure message.
void expect_invariants(const Tfrm_principal& f) { EXPECT_EQ(broken_condition(f), ""); }

TEST(FormRules, FirstStates) {
  FakePlatform platform;
  const Tfrm_principal f(platform, platform.settings_file());
  // Written out again from the dialog's design, on purpose: not read from the
  // form's own tables.
  struct Row {
    const char* name;
    ControlKind kind;
    const char* container;
    const char* text;
    bool enabled;
  };
  using K = ControlKind;
  const Row rows[] = {
      {"txt_titre", K::text_field, "groupe_redimension", "", true},
      {"lbl_titre", K::label, "groupe_redimension", "Titre de la fenêtre à redimensionner :", true},
      {"txt_width", K::text_field, "groupe_redimension", "", true},
      {"lbl_XDimension", K::label, "groupe_redimension", "x", true},
      {"txt_height", K::text_field, "groupe_redimension", "", true},
      {"lbl_format", K::label, "groupe_redimension", "Dimensions souhaitées :", true},
      {"chk_pleinecran", K::check_box, "groupe_redimension", "Agrandir la fenêtre au maximum",
       true},
      {"chk_hautgauche", K::check_box, "groupe_redimension", "Placer la fenêtre en haut à gauche",
       true},
      {"chk_masquerbarretitre", K::check_box, "groupe_redimension", "Masquer la barre de titre",
       true},
      {"groupe_redimension", K::group_box, "", "Redimension", true},
      {"groupe_lanceur", K::group_box, "", "Mode Lanceur", true},
      {"chk_lanceur", K::check_box, "groupe_lanceur", "Activer le mode Lanceur", true},
      {"lbl_nomfichier", K::label, "groupe_lanceur", "Nom du fichier à lancer : ", false},
      {"txt_nomfichier", K::text_field, "groupe_lanceur", "", false},
      {"lbl_redimensionnerlafenetreapres", K::label, "groupe_lanceur",
       "Redimensionner la fenêtre après", false},
      {"lbl_secondes", K::label, "groupe_lanceur", "secondes", false},
      {"txt_seconde", K::text_field, "groupe_lanceur", "", false},
      {"cmd_valider", K::button, "", "Valider", true},
      {"cmd_annuler", K::button, "", "Annuler", true},
      {"image_fr", K::picture, "", "", true},
      {"image_us", K::picture, "", "", true},
      {"cmd_choixfichier", K::button, "groupe_lanceur", "...", false},
      {"lbl_parametrelanceur", K::label, "groupe_lanceur",
       "Paramètre à passer au fichier : ", false},
      {"txt_parametrelanceur", K::text_field, "groupe_lanceur", "", false},
      {"chk_ajoutericoneFenetre", K::check_box, "groupe_redimension",
       "Ajouter les icônes Réduire/Maximiser/Fermer à la fenêtre", true},
  };
  ASSERT_EQ(f.controls().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Control& c = *f.controls()[i];
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(c.name(), rows[i].name) << "declared order";
    EXPECT_EQ(c.kind(), rows[i].kind);
    EXPECT_EQ(c.container() ? c.container()->name() : "", rows[i].container);
    EXPECT_EQ(c.text(), rows[i].text);
    EXPECT_EQ(c.enabled(), rows[i].enabled);
    EXPECT_FALSE(c.checked());
  }
  EXPECT_EQ(f.image_fr.hint_text(), "Français");
  EXPECT_EQ(f.image_us.hint_text(), "English");
  expect_invariants(f);
}

TEST(FormRules, MaximiseLocksUpperLeftAndSizes) {
  FakePlatform platform;
  Tfrm_principal f(platform, platform.settings_file());
  // Entered before maximising, so the test can follow the text through being disabled and enabled
  // again.
  f.txt_width.set_text("640");
  f.chk_pleinecran.click();
  EXPECT_TRUE(f.chk_hautgauche.checked());
  EXPECT_FALSE(f.chk_hautgauche.enabled());
  EXPECT_FALSE(f.txt_width.enabled());
  EXPECT_EQ(f.txt_width.text(), "640") << "disabling keeps the text";
  // A click acts as the user does and has no effect on a disabled box, whereas set_checked, used
  // further down, works on one regardless.
  f.chk_hautgauche.click();
  EXPECT_TRUE(f.chk_hautgauche.checked()) << "a disabled box ignores the user";

  f.chk_pleinecran.click();
  EXPECT_FALSE(f.chk_hautgauche.checked()) << "the earlier choice is not restored";
  EXPECT_TRUE(f.chk_hautgauche.enabled());
  EXPECT_TRUE(f.txt_width.enabled());
  EXPECT_EQ(f.txt_width.text(), "640");
}

TEST(FormRules, TitleBarBoxesExcludeEachOther) {
  FakePlatform platform;
  Tfrm_principal f(platform, platform.settings_file());
  f.chk_ajoutericoneFenetre.click();
  EXPECT_FALSE(f.chk_masquerbarretitre.checked());
  EXPECT_FALSE(f.chk_masquerbarretitre.enabled());
  // Unchecking frees the other box but does not check it, so having neither is a valid choice.
  f.chk_ajoutericoneFenetre.click();
  EXPECT_FALSE(f.chk_masquerbarretitre.checked());
  EXPECT_TRUE(f.chk_masquerbarretitre.enabled());

  // Set by the program while the other is checked and disabled: the last
  // one set wins, either way round.
  f.chk_ajoutericoneFenetre.set_checked(true);
  // This box is disabled at this point, so a click would do nothing; the program's call goes
  // through and its rule unchecks and disables the other box.
  f.chk_masquerbarretitre.set_checked(true);
  EXPECT_TRUE(f.chk_masquerbarretitre.checked());
  EXPECT_TRUE(f.chk_masquerbarretitre.enabled());
  EXPECT_FALSE(f.chk_ajoutericoneFenetre.checked());
  EXPECT_FALSE(f.chk_ajoutericoneFenetre.enabled());

  // The same from the opposite side, starting with the icons box disabled by the step before.
  f.chk_ajoutericoneFenetre.set_checked(true);
  EXPECT_TRUE(f.chk_ajoutericoneFenetre.checked());
  EXPECT_TRUE(f.chk_ajoutericoneFenetre.enabled());
  EXPECT_FALSE(f.chk_masquerbarretitre.checked());
  EXPECT_FALSE(f.chk_masquerbarretitre.enabled());
}

TEST(FormRules, SettingTheSameStateRunsNoRule) {
  FakePlatform platform;
  Tfrm_principal f(platform, platform.settings_file());
  // Checked first so that a rule run by mistake would have something to undo.
  f.chk_hautgauche.set_checked(true);
  f.chk_pleinecran.set_checked(false);  // unchanged: its rule would uncheck chk_hautgauche
  EXPECT_TRUE(f.chk_hautgauche.checked());
}

TEST(FormRules, LauncherEnablesItsEightControlsAndKeepsTexts) {
  FakePlatform platform;
  Tfrm_principal f(platform, platform.settings_file());
  f.chk_lanceur.click();
  f.txt_nomfichier.set_text("a.exe");
  f.txt_parametrelanceur.set_text("-x");
  f.txt_seconde.set_text("4");
  // Checks that all eight controls became enabled; the second call, after the launcher is switched
  // off, checks that they are disabled again.
  expect_invariants(f);
  f.chk_lanceur.click();
  expect_invariants(f);
  // Switching the launcher off only disables the fields, so switching it on again would bring back
  // what was typed.
  EXPECT_EQ(f.txt_nomfichier.text(), "a.exe");
  EXPECT_EQ(f.txt_parametrelanceur.text(), "-x");
  EXPECT_EQ(f.txt_seconde.text(), "4");
}

// The check boxes' states and the enabled states are all that the rules
// read, so a form's future under any actions depends on them alone. Visiting
// every distinct state reachable from a loaded file, and every action from
// each, covers every sequence of user actions of any length.
std::string rule_state(const Tfrm_principal& f) { return snapshot_of(f, form_snapshot::states); }

using Member = Control Tfrm_principal::*;

const Member k_boxes[] = {
    &Tfrm_principal::chk_pleinecran,        &Tfrm_principal::chk_hautgauche,
    &Tfrm_principal::chk_masquerbarretitre, &Tfrm_principal::chk_ajoutericoneFenetre,
    &Tfrm_principal::chk_lanceur,
};

// Which of the five boxes are checked, a mark each in the order of k_boxes.
std::string combination(const Tfrm_principal& f) {
  std::string marks;
  for (const Member box : k_boxes) marks += (f.*box).checked() ? '1' : '0';
  return marks;
}

// The combinations the conditions allow: maximised, with the upper-left box
// checked, or not, with it either way; the title bar shown, hidden, or with
// the icons added, never both; the launcher on or off. 3 x 3 x 2 = 18.
std::set<std::string> allowed_combinations() {
  std::set<std::string> allowed;
  for (unsigned bits = 0; bits < 32; ++bits) {
    std::string marks;
    for (unsigned box = 0; box < 5; ++box) marks += (bits >> box) & 1 ? '1' : '0';
    const bool full = marks[0] == '1', upper_left = marks[1] == '1';
    const bool hide = marks[2] == '1', icons = marks[3] == '1';
    if ((!full || upper_left) && !(hide && icons)) allowed.insert(marks);
  }
  return allowed;
}

// From each file, the user's actions reach every combination of the boxes
// that the conditions allow and no other, each in exactly one state: the
// enabled states follow from the boxes alone. So from each file 18 states.
TEST(FormRules, ConditionsHoldAfterEverySequence) {
  const std::string files[] = {
      "",
      "[Window]\r\nMaximize=Yes\r\nMostTopLeft=No\r\n",
      "[Window]\r\nShowTitleBar=No\r\nAddIconsWindow=Yes\r\n",
      "[Window]\r\nAddIconsWindow=Yes\r\nMostTopLeft=Yes\r\n",
      "[Window]\r\nMaximize=Yes\r\nShowTitleBar=No\r\nAddIconsWindow=Yes\r\n"
      "[Launcher]\r\nEnabled=Yes\r\n",
  };
  const std::vector<Member> actions = {
      &Tfrm_principal::chk_pleinecran,
      &Tfrm_principal::chk_hautgauche,
      &Tfrm_principal::chk_masquerbarretitre,
      &Tfrm_principal::chk_ajoutericoneFenetre,
      &Tfrm_principal::chk_lanceur,
      &Tfrm_principal::image_us,
      &Tfrm_principal::image_fr,
  };
  const std::set<std::string> allowed = allowed_combinations();
  ASSERT_EQ(allowed.size(), 18u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    FakePlatform platform;
    if (!file.empty()) put_file(platform.path, file);
    // Breadth first: each state with the shortest sequence that reaches it.
    std::vector<std::vector<std::size_t>> queue = {{}};
    std::set<std::string> seen, combinations;
    for (std::size_t next = 0; next < queue.size(); ++next) {
      for (std::size_t a = 0; a < actions.size(); ++a) {
        std::vector<std::size_t> sequence = queue[next];
        sequence.push_back(a);
        Tfrm_principal f(platform, platform.settings_file());
        f.FormCreate();
        ASSERT_EQ(broken_condition(f), "") << "after loading";
        for (std::size_t step : sequence) (f.*actions[step]).click();
        ASSERT_EQ(broken_condition(f), "") << "after " << sequence.size() << " actions";
        combinations.insert(combination(f));
        if (seen.insert(rule_state(f)).second) queue.push_back(sequence);
      }
    }
    EXPECT_EQ(combinations, allowed) << "the combinations of the boxes reached";
    EXPECT_EQ(seen.size(), allowed.size()) << "one state for each combination";
  }
}

}  // namespace
