#include "UOption_Kavul.h"

#include "captions.h"
#include "components.h"
#include "error.h"
#include "ini_file.h"
#include "integer_text.h"
#include "option_values.h"

namespace {

using T = Tfrm_principal;
using Handler = void (Tfrm_principal::*)();

// What a click or a change of state of a control runs.
struct HandlerRow {
  components::Member member;
  Handler handler;
};

// The check boxes' rules, which run whatever changes a box's state.
constexpr auto k_rules = std::to_array<HandlerRow>({
    {&T::chk_pleinecran, &T::chk_pleinecranClick},
    {&T::chk_masquerbarretitre, &T::chk_masquerbarretitreClick},
    {&T::chk_lanceur, &T::chk_lanceurClick},
    {&T::chk_ajoutericoneFenetre, &T::chk_ajoutericoneFenetreClick},
});

// The commands, which only the user's clicks run.
constexpr auto k_commands = std::to_array<HandlerRow>({
    {&T::cmd_valider, &T::cmd_validerClick},
    {&T::cmd_annuler, &T::cmd_annulerClick},
    {&T::image_fr, &T::image_frClick},
    {&T::image_us, &T::image_usClick},
    {&T::cmd_choixfichier, &T::cmd_choixfichierClick},
});

template <std::size_t N>
void bind(Tfrm_principal& form, const std::array<HandlerRow, N>& rows) {
  for (const HandlerRow& row : rows) {
    (form.*row.member).set_handler([&form, h = row.handler] { (form.*h)(); });
  }
}

}  // namespace

Tfrm_principal::Tfrm_principal(FormPlatform& platform, std::function<std::string()> settings_file)
    : Tfrm_principal(platform, std::move(settings_file), RulesOnly{}) {
  bind(*this, k_commands);
  apply_first_captions(*this);
}

Tfrm_principal::Tfrm_principal(FormPlatform& platform, std::function<std::string()> settings_file,
                               RulesOnly)
    : platform_(platform), settings_file_(std::move(settings_file)) {
  for (const components::Component& c : components::k_components) {
    Control& control = this->*c.member;
    control.define(c.name, c.kind, c.container ? &(this->*c.container) : nullptr);
    controls_.push_back(&control);
  }
  bind(*this, k_rules);
  // The first enabled states are what each box's rule makes of its first,
  // unchecked state.
  for (const HandlerRow& row : k_rules) (this->*row.handler)();
}

void Tfrm_principal::FormCreate() {
  OptionValues values;
  {
    const TIniFile file(settings_file_(), platform_.profile_store());
    values = read_options(file);
  }
  afficher_options(values);
}

// The order matters: each check runs its box's rule at once, so later steps
// override what earlier ones set.
void Tfrm_principal::afficher_options(const OptionValues& values) {
  txt_titre.set_text(values.title);
  chk_ajoutericoneFenetre.set_checked(values.add_icons_window);
  chk_masquerbarretitre.set_checked(false);
  if (values.maximize) {
    chk_pleinecran.set_checked(true);
  } else {
    txt_height.set_text(integer_text(values.height));
    txt_width.set_text(integer_text(values.width));
  }
  if (values.most_top_left) chk_hautgauche.set_checked(true);
  if (!values.show_title_bar) {
    chk_masquerbarretitre.set_checked(true);
    chk_ajoutericoneFenetre.set_checked(false);
  }
  if (values.launcher_enabled) {
    chk_lanceur.set_checked(true);
    txt_nomfichier.set_text(values.file_to_launch);
    txt_parametrelanceur.set_text(values.file_parameter);
    txt_seconde.set_text(integer_text(values.time_before_resizing));
  }
}

void Tfrm_principal::chk_pleinecranClick() { appliquer_pleinecran(chk_pleinecran.checked()); }

void Tfrm_principal::appliquer_pleinecran(bool maximise) {
  chk_hautgauche.set_checked(maximise);
  chk_hautgauche.set_enabled(!maximise);
  activer_dimensions(!maximise);
}

void Tfrm_principal::activer_dimensions(bool enabled) {
  for (Control* c : {&txt_width, &txt_height, &lbl_XDimension, &lbl_format}) {
    c->set_enabled(enabled);
  }
}

void Tfrm_principal::chk_lanceurClick() { activer_lanceur(chk_lanceur.checked()); }

void Tfrm_principal::activer_lanceur(bool enabled) {
  for (Control* c :
       {&txt_nomfichier, &lbl_nomfichier, &lbl_parametrelanceur, &txt_parametrelanceur,
        &lbl_redimensionnerlafenetreapres, &txt_seconde, &lbl_secondes, &cmd_choixfichier}) {
    c->set_enabled(enabled);
  }
}

void Tfrm_principal::chk_masquerbarretitreClick() {
  exclure_barre_titre(chk_masquerbarretitre, chk_ajoutericoneFenetre);
}

void Tfrm_principal::chk_ajoutericoneFenetreClick() {
  exclure_barre_titre(chk_ajoutericoneFenetre, chk_masquerbarretitre);
}

// The two title-bar boxes exclude each other: checking one unchecks and
// disables the other; unchecking it enables the other again.
void Tfrm_principal::exclure_barre_titre(const Control& box, Control& other) {
  if (box.checked()) {
    other.set_checked(false);
    other.set_enabled(false);
  } else {
    other.set_enabled(true);
  }
}

void Tfrm_principal::cmd_choixfichierClick() {
  if (platform_.execute(choixFichier)) txt_nomfichier.set_text(choixFichier.file_name);
}

// Every value is worked out, and every field converted, before the file is
// opened: a bad field leaves the file untouched.
OptionValues Tfrm_principal::options_to_save() const {
  OptionValues values = default_options();
  values.title = txt_titre.text();
  if (chk_ajoutericoneFenetre.checked()) {
    values.add_icons_window = true;
    values.show_title_bar = true;
  }
  if (chk_pleinecran.checked()) {
    values.maximize = true;
    values.most_top_left = true;
    values.width = 0;
    values.height = 0;
  } else {
    values.maximize = false;
    values.width = strict_integer(txt_width.text());
    values.height = strict_integer(txt_height.text());
    values.most_top_left = chk_hautgauche.checked();
  }
  if (chk_masquerbarretitre.checked()) {
    values.show_title_bar = false;
    values.add_icons_window = false;
  } else {
    values.show_title_bar = true;
  }
  if (chk_lanceur.checked()) {
    values.launcher_enabled = true;
    values.file_to_launch = txt_nomfichier.text();
    values.file_parameter = txt_parametrelanceur.text();
    values.time_before_resizing = strict_integer(txt_seconde.text());
  }
  check_line_breaks(values);
  // A text the code page cannot write would be saved with replacements: a
  // path that names no file, a title no window has.
  if (!txt_titre.whole()) throw outside_code_page(key_of(&OptionValues::title));
  if (chk_lanceur.checked()) {
    if (!txt_nomfichier.whole()) throw outside_code_page(key_of(&OptionValues::file_to_launch));
    if (!txt_parametrelanceur.whole()) {
      throw outside_code_page(key_of(&OptionValues::file_parameter));
    }
  }
  return values;
}

void Tfrm_principal::cmd_validerClick() {
  const OptionValues values = options_to_save();
  {
    TIniFile file(settings_file_(), platform_.profile_store());
    write_options(file, values);
  }
  platform_.terminate();
}

void Tfrm_principal::cmd_annulerClick() { platform_.terminate(); }

void Tfrm_principal::image_frClick() { apply_captions(*this, Language::french); }

void Tfrm_principal::image_usClick() { apply_captions(*this, Language::english); }
