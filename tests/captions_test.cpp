// The two caption languages.
#include "captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "fake_platform.h"
#include "form_snapshot.h"

namespace {

using form_snapshot::captions;
using form_snapshot::entries;
using form_snapshot::states;

// The fifteen English captions as the dialog's design gives them, written out
// again on purpose rather than read from the caption table.
const std::pair<Control Tfrm_principal::*, const char*> k_english[] = {
    {&Tfrm_principal::groupe_redimension, "Resizing"},
    {&Tfrm_principal::lbl_titre, "Window title :"},
    {&Tfrm_principal::lbl_format, "Size desired :"},
    {&Tfrm_principal::chk_pleinecran, "Stretch the window to the maximum size"},
    {&Tfrm_principal::chk_hautgauche, "Move window to upper-left"},
    {&Tfrm_principal::chk_masquerbarretitre, "Hide window's title"},
    {&Tfrm_principal::groupe_lanceur, "Launcher"},
    {&Tfrm_principal::chk_lanceur, "Enable the launcher"},
    {&Tfrm_principal::lbl_nomfichier, "File to execute : "},
    {&Tfrm_principal::lbl_parametrelanceur, "Parameter to use with the file : "},
    {&Tfrm_principal::lbl_redimensionnerlafenetreapres, "Resize after"},
    {&Tfrm_principal::lbl_secondes, "seconds"},
    {&Tfrm_principal::cmd_annuler, "Cancel"},
    {&Tfrm_principal::cmd_valider, "Ok"},
    {&Tfrm_principal::chk_ajoutericoneFenetre, "Add icons Minimize/Maximize/Close to the window"},
};

TEST(Captions, EnglishThenFrenchGivesBackTheFirstCaptions) {
  FakePlatform platform;
  Tfrm_principal f(platform, platform.settings_file());
  // This second form is never clicked, so it keeps the captions that construction gave it and
  // serves as the reference for f.
  const Tfrm_principal first(platform, platform.settings_file());
  f.image_us.click();
  // Both forms must list their controls in the same order, since index i picks the counterpart in
  // the untouched form.
  for (std::size_t i = 0; i < f.controls().size(); ++i) {
    const Control* c = f.controls()[i];
    // A row belongs to this control when its member pointer, applied to f, gives the control's own
    // address. Names play no part in the match.
    const auto row = std::find_if(std::begin(k_english), std::end(k_english),
                                  [&](const auto& r) { return &(f.*r.first) == c; });
    // A control without a row must keep its first text in English too, so a caption changed by
    // mistake fails here.
    const std::string expected =
        row != std::end(k_english) ? row->second : first.controls()[i]->text();
    EXPECT_EQ(c->text(), expected) << c->name();
  }
  // English is already on, so this click repeats it. French must still restore the first captions
  // afterwards, and clicking French twice must change nothing more.
  f.image_us.click();
  f.image_fr.click();
  EXPECT_EQ(snapshot_of(f, captions | entries), snapshot_of(first, captions | entries));
  f.image_fr.click();
  EXPECT_EQ(snapshot_of(f, captions | entries), snapshot_of(first, captions | entries));
}

TEST(Captions, SwitchingKeepsEveryStateAndText) {
  FakePlatform platform;
  put_file(platform.path,
           "[Window]\r\nTitle=t\r\nShowTitleBar=No\r\n[Launcher]\r\nFileToLaunch=f\r\n");
  Tfrm_principal f(platform, platform.settings_file());
  f.FormCreate();
  f.chk_lanceur.click();
  f.txt_nomfichier.set_text("kept.exe");
  f.chk_lanceur.click();  // disabled launcher fields keep their text
  const std::string before = snapshot_of(f, entries | states);
  f.image_us.click();
  EXPECT_EQ(snapshot_of(f, entries | states), before);
  f.image_fr.click();
  EXPECT_EQ(snapshot_of(f, entries | states), before);
  EXPECT_EQ(f.image_fr.hint_text(), "Français");
  EXPECT_EQ(f.image_us.hint_text(), "English");
}

}  // namespace
