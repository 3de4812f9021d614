// The controls of the form in their declared order, with their first
// states: the one description of what the form holds, which the form, the
// window's layout, the tests and the benchmarks' bare window all read.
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
  bool enabled;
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
    {&T::txt_titre, "txt_titre", field, resize, true},
    {&T::lbl_titre, "lbl_titre", label, resize, true},
    {&T::txt_width, "txt_width", field, resize, true},
    {&T::lbl_XDimension, "lbl_XDimension", label, resize, true},
    {&T::txt_height, "txt_height", field, resize, true},
    {&T::lbl_format, "lbl_format", label, resize, true},
    {&T::chk_pleinecran, "chk_pleinecran", check, resize, true},
    {&T::chk_hautgauche, "chk_hautgauche", check, resize, true},
    {&T::chk_masquerbarretitre, "chk_masquerbarretitre", check, resize, true},
    {&T::groupe_redimension, "groupe_redimension", group, form, true},
    {&T::groupe_lanceur, "groupe_lanceur", group, form, true},
    {&T::chk_lanceur, "chk_lanceur", check, launch, true},
    {&T::lbl_nomfichier, "lbl_nomfichier", label, launch, false},
    {&T::txt_nomfichier, "txt_nomfichier", field, launch, false},
    {&T::lbl_redimensionnerlafenetreapres, "lbl_redimensionnerlafenetreapres", label, launch,
     false},
    {&T::lbl_secondes, "lbl_secondes", label, launch, false},
    {&T::txt_seconde, "txt_seconde", field, launch, false},
    {&T::cmd_valider, "cmd_valider", button, form, true},
    {&T::cmd_annuler, "cmd_annuler", button, form, true},
    {&T::image_fr, "image_fr", picture, form, true},
    {&T::image_us, "image_us", picture, form, true},
    {&T::cmd_choixfichier, "cmd_choixfichier", button, launch, false},
    {&T::lbl_parametrelanceur, "lbl_parametrelanceur", label, launch, false},
    {&T::txt_parametrelanceur, "txt_parametrelanceur", field, launch, false},
    {&T::chk_ajoutericoneFenetre, "chk_ajoutericoneFenetre", check, resize, true},
});

// The row of a control, or nothing.
constexpr const Component* row_of(Member member) {
  for (const Component& component : k_components) {
    if (component.member == member) return &component;
  }
  return nullptr;
}

}  // namespace components
