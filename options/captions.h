// The captions of the form in its two languages.
#pragma once

#include <array>

#include "UOption_Kavul.h"

enum class Language { french, english };

struct CaptionRow {
  Control Tfrm_principal::*control;
  const char* french;
  const char* english;
};

// In the order a switch sets them.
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
});

// Sets every caption of the table in the given language.
void apply_captions(Tfrm_principal& form, Language language);
