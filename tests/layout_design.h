// The window's layout as the dialog's design gives it, at 96 pixels per
// inch, written out again on purpose rather than read from the layout
// table: the layout's own tests and the window's check the table against it.
#pragma once

#include "components.h"

namespace layout_design {

using components::Member;
using components::T;

struct Expected {
  Member control;
  Member container;  // nullptr: the window itself
  int left, top, width, height;
  int tab;  // -1: not a tab stop
};

inline const Expected k_layout[] = {
    {&T::groupe_redimension, nullptr, 8, 8, 449, 185, 0},
    {&T::lbl_titre, &T::groupe_redimension, 10, 23, 172, 13, -1},
    {&T::txt_titre, &T::groupe_redimension, 189, 22, 209, 21, 0},
    {&T::lbl_format, &T::groupe_redimension, 10, 51, 114, 13, -1},
    {&T::txt_width, &T::groupe_redimension, 130, 47, 41, 21, 1},
    {&T::lbl_XDimension, &T::groupe_redimension, 178, 50, 5, 13, -1},
    {&T::txt_height, &T::groupe_redimension, 191, 47, 41, 21, 2},
    {&T::chk_pleinecran, &T::groupe_redimension, 10, 80, 263, 17, 3},
    {&T::chk_hautgauche, &T::groupe_redimension, 10, 104, 185, 17, 4},
    {&T::chk_masquerbarretitre, &T::groupe_redimension, 10, 128, 161, 17, 5},
    {&T::chk_ajoutericoneFenetre, &T::groupe_redimension, 10, 152, 391, 17, 6},
    {&T::groupe_lanceur, nullptr, 8, 203, 449, 137, 1},
    {&T::chk_lanceur, &T::groupe_lanceur, 10, 25, 143, 17, 0},
    {&T::lbl_nomfichier, &T::groupe_lanceur, 10, 53, 118, 13, -1},
    {&T::txt_nomfichier, &T::groupe_lanceur, 131, 48, 209, 21, 1},
    {&T::cmd_choixfichier, &T::groupe_lanceur, 344, 48, 25, 21, 2},
    {&T::lbl_parametrelanceur, &T::groupe_lanceur, 10, 78, 146, 13, -1},
    {&T::txt_parametrelanceur, &T::groupe_lanceur, 160, 75, 180, 21, 3},
    {&T::lbl_redimensionnerlafenetreapres, &T::groupe_lanceur, 10, 106, 152, 13, -1},
    {&T::txt_seconde, &T::groupe_lanceur, 169, 103, 41, 21, 4},
    {&T::lbl_secondes, &T::groupe_lanceur, 216, 106, 46, 13, -1},
    {&T::cmd_valider, nullptr, 128, 347, 75, 25, 2},
    {&T::cmd_annuler, nullptr, 256, 347, 75, 25, 3},
    {&T::image_us, nullptr, 392, 356, 17, 11, -1},
    {&T::image_fr, nullptr, 416, 356, 17, 11, -1},
};

}  // namespace layout_design
