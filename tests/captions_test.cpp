// The two caption languages.
#include "captions.h"

#include <gtest/gtest.h>

#include "fake_platform.h"

namespace {

std::string captions_of(const Tfrm_principal& f) {
  std::string all;
  for (const Control* c : f.controls()) all += c->name() + "=" + c->text() + "\n";
  return all;
}

std::string states_of(const Tfrm_principal& f) {
  std::string all;
  for (const Control* c : f.controls()) {
    if (c->kind() == ControlKind::text_field) all += c->text();
    all += c->checked() ? "1" : "0";
    all += c->enabled() ? "1" : "0";
  }
  return all;
}

TEST(Captions, EnglishThenFrenchGivesBackTheFirstCaptions) {
  FakePlatform platform;
  Tfrm_principal f(platform);
  const std::string first = captions_of(f);
  f.image_us.click();
  EXPECT_EQ(f.cmd_valider.text(), "Ok");
  EXPECT_EQ(f.lbl_nomfichier.text(), "File to execute : ");
  EXPECT_EQ(f.chk_ajoutericoneFenetre.text(), "Add icons Minimize/Maximize/Close to the window");
  EXPECT_EQ(f.lbl_XDimension.text(), "x");
  EXPECT_EQ(f.cmd_choixfichier.text(), "...");
  f.image_us.click();
  f.image_fr.click();
  EXPECT_EQ(captions_of(f), first);
  f.image_fr.click();
  EXPECT_EQ(captions_of(f), first);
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
  const std::string before = states_of(f);
  f.image_us.click();
  EXPECT_EQ(states_of(f), before);
  f.image_fr.click();
  EXPECT_EQ(states_of(f), before);
  EXPECT_EQ(f.image_fr.hint(), "Français");
  EXPECT_EQ(f.image_us.hint(), "English");
}

}  // namespace
