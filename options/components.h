// The controls of the form in their declared order: the one description of
// what the form holds, which the form, the window's layout, the tests and
// the benchmarks' least dialog all read. Their first enabled states are what
// the form's rules make of them.
#pragma once

#include <array>

#include "UOption_Kavul.h"

namespace components {

using T = Tfrm_principal;
using Member = Control Tfrm_principal::*;

struct Component {
  Member member;
  const char* name;
  ControlKind kind;
  Member container;  // nullptr: the form itself
};

inline constexpr auto check = ControlKind::check_box;
inline constexpr auto field = ControlKind::text_field;
inline constexpr auto label = ControlKind::label;
inline constexpr auto button = ControlKind::button;
inline constexpr auto group = ControlKind::group_box;
inline constexpr auto picture = ControlKind::picture;
inline constexpr Member form = nullptr;
inline constexpr Member resize = &T::groupe_redimension;
inline constexpr Member launch = &T::groupe_lanceur;

inline constexpr auto k_components = std::to_array<Component>({
    {&T::txt_titre, "txt_titre", field, resize},
    {&T::lbl_titre, "lbl_titre", label, resize},
    {&T::txt_width, "txt_width", field, resize},
    {&T::lbl_XDimension, "lbl_XDimension", label, resize},
    {&T::txt_height, "txt_height", field, resize},
    {&T::lbl_format, "lbl_format", label, resize},
    {&T::chk_pleinecran, "chk_pleinecran", check, resize},
    {&T::chk_hautgauche, "chk_hautgauche", check, resize},
    {&T::chk_masquerbarretitre, "chk_masquerbarretitre", check, resize},
    {&T::groupe_redimension, "groupe_redimension", group, form},
    {&T::groupe_lanceur, "groupe_lanceur", group, form},
    {&T::chk_lanceur, "chk_lanceur", check, launch},
    {&T::lbl_nomfichier, "lbl_nomfichier", label, launch},
    {&T::txt_nomfichier, "txt_nomfichier", field, launch},
    {&T::lbl_redimensionnerlafenetreapres, "lbl_redimensionnerlafenetreapres", label, launch},
    {&T::lbl_secondes, "lbl_secondes", label, launch},
    {&T::txt_seconde, "txt_seconde", field, launch},
    {&T::cmd_valider, "cmd_valider", button, form},
    {&T::cmd_annuler, "cmd_annuler", button, form},
    {&T::image_fr, "image_fr", picture, form},
    {&T::image_us, "image_us", picture, form},
    {&T::cmd_choixfichier, "cmd_choixfichier", button, launch},
    {&T::lbl_parametrelanceur, "lbl_parametrelanceur", label, launch},
    {&T::txt_parametrelanceur, "txt_parametrelanceur", field, launch},
    {&T::chk_ajoutericoneFenetre, "chk_ajoutericoneFenetre", check, resize},
});

// The row of a control, or nothing.
constexpr const Component* row_of(Member member) {
  for (const Component& component : k_components) {
    if (component.member == member) return &component;
  }
  return nullptr;
}

}  // namespace components
