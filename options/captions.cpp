#include "captions.h"

const std::array<CaptionRow, 15> k_captions = {{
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
}};

void apply_captions(Tfrm_principal& form, Language language) {
  for (const CaptionRow& row : k_captions) {
    (form.*row.control).set_text(language == Language::french ? row.french : row.english);
  }
}
