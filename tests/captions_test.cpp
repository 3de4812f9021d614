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

// The fifteen English captions as the dialog's design gives them.
const std::pair<const char*, const char*> k_english[] = {
    {"groupe_redimension", "Resizing"},
    {"lbl_titre", "Window title :"},
    {"lbl_format", "Size desired :"},
    {"chk_pleinecran", "Stretch the window to the maximum size"},
    {"chk_hautgauche", "Move window to upper-left"},
    {"chk_masquerbarretitre", "Hide window's title"},
    {"groupe_lanceur", "Launcher"},
    {"chk_lanceur", "Enable the launcher"},
    {"lbl_nomfichier", "File to execute : "},
    {"lbl_parametrelanceur", "Parameter to use with the file : "},
    {"lbl_redimensionnerlafenetreapres", "Resize after"},
    {"lbl_secondes", "seconds"},
    {"cmd_annuler", "Cancel"},
    {"cmd_valider", "Ok"},
    {"chk_ajoutericoneFenetre", "Add icons Minimize/Maximize/Close to the window"},
};

TEST(Captions, EnglishThenFrenchGivesBackTheFirstCaptions) {
  FakePlatform platform;
  Tfrm_principal f(platform);
  const Tfrm_principal first(platform);
  f.image_us.click();
  for (const Control* c : f.controls()) {
    const auto row = std::find_if(std::begin(k_english), std::end(k_english),
                                  [&](const auto& r) { return c->name() == r.first; });
    const std::string expected =
        row != std::end(k_english) ? row->second : first.control(c->name())->text();
    EXPECT_EQ(c->text(), expected) << c->name();
  }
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
  Tfrm_principal f(platform);
  f.FormCreate();
  f.chk_lanceur.click();
  f.txt_nomfichier.set_text("kept.exe");
  f.chk_lanceur.click();  // disabled launcher fields keep their text
  const std::string before = snapshot_of(f, entries | states);
  f.image_us.click();
  EXPECT_EQ(snapshot_of(f, entries | states), before);
  f.image_fr.click();
  EXPECT_EQ(snapshot_of(f, entries | states), before);
  EXPECT_EQ(f.image_fr.hint(), "Français");
  EXPECT_EQ(f.image_us.hint(), "English");
}

}  // namespace
