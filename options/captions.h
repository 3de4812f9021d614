// Every text the window shows, in its two languages: the controls'
// captions, the pictures' hints and the application's title.
#pragma once

#include <array>
#include <string_view>

#include "UOption_Kavul.h"
#include "components.h"

// The caption of the window, of its task-bar button and of every error box,
// in both languages. The version resource takes it from this line.
inline constexpr const char* k_application_title = "Configuration Kavul";

enum class Language { french, english };

// When a row's text is set: at start and by every switch of language, or
// once at start only, as the same in both languages.
enum class CaptionSet { on_switch, once };

// A picture's text is its hint.
struct CaptionRow {
  Control Tfrm_principal::*control;
  const char* french;
  const char* english;
  CaptionSet set = CaptionSet::on_switch;
};

inline constexpr CaptionSet k_set_once = CaptionSet::once;

// In the order a switch sets them; the texts set once come last.
inline constexpr auto k_captions = std::to_array<CaptionRow>({
    {&Tfrm_principal::groupe_redimension, "Redimension", "Resizing"},
    {&Tfrm_principal::lbl_titre, "Titre de la fenêtre à redimensionner :", "Window title :"},
    {&Tfrm_principal::lbl_format, "Dimensions souhaitées :", "Size desired :"},
    {&Tfrm_principal::chk_pleinecran, "Agrandir la fenêtre au maximum",
     "Stretch the window to the maximum size"},
    {&Tfrm_principal::chk_hautgauche, "Placer la fenêtre en haut à gauche",
     "Move window to upper-left"},
    {&Tfrm_principal::chk_masquerbarretitre, "Masquer la barre de titre", "Hide window's title"},
    {&Tfrm_principal::groupe_lanceur, "Mode Lanceur", "Launcher"},
    {&Tfrm_principal::chk_lanceur, "Activer le mode Lanceur", "Enable the launcher"},
    {&Tfrm_principal::lbl_nomfichier, "Nom du fichier à lancer : ", "File to execute : "},
    {&Tfrm_principal::lbl_parametrelanceur,
     "Paramètre à passer au fichier : ", "Parameter to use with the file : "},
    {&Tfrm_principal::lbl_redimensionnerlafenetreapres, "Redimensionner la fenêtre après",
     "Resize after"},
    {&Tfrm_principal::lbl_secondes, "secondes", "seconds"},
    {&Tfrm_principal::cmd_annuler, "Annuler", "Cancel"},
    {&Tfrm_principal::cmd_valider, "Valider", "Ok"},
    {&Tfrm_principal::chk_ajoutericoneFenetre,
     "Ajouter les icônes Réduire/Maximiser/Fermer à la fenêtre",
     "Add icons Minimize/Maximize/Close to the window"},
    {&Tfrm_principal::lbl_XDimension, "x", "x", k_set_once},
    {&Tfrm_principal::cmd_choixfichier, "...", "...", k_set_once},
    {&Tfrm_principal::image_fr, "Français", "Français", k_set_once},
    {&Tfrm_principal::image_us, "English", "English", k_set_once},
});

// Every control with a caption or a hint has one row, and a text field none;
// a text set once is the same in both languages.
constexpr bool captions_every_control() {
  for (const components::Component& component : components::k_components) {
    int rows = 0;
    for (const CaptionRow& row : k_captions) rows += row.control == component.member;
    if (rows != (component.kind == components::field ? 0 : 1)) return false;
  }
  for (const CaptionRow& row : k_captions) {
    if (row.set == k_set_once && std::string_view(row.french) != row.english) return false;
  }
  return true;
}
static_assert(captions_every_control());

// Sets every caption and hint of the table, in French: the form's first
// texts.
void apply_first_captions(Tfrm_principal& form);
// Sets the captions that switch, in the given language.
void apply_captions(Tfrm_principal& form, Language language);
