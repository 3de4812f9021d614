// The configuration form: its controls, the rules that couple its check
// boxes, loading and saving the option values, its commands and its two
// caption languages. It knows no window toolkit: the shell mirrors it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "control.h"
#include "form_platform.h"
#include "open_dialog.h"

struct OptionValues;

class Tfrm_principal {
 public:
  // Builds the controls in their first states; nothing is loaded yet.
  // `settings_file` gives the settings file's path, asked afresh for each
  // load and save; the program passes settings_file_path.
  Tfrm_principal(FormPlatform& platform, std::function<std::string()> settings_file);
  Tfrm_principal(const Tfrm_principal&) = delete;
  Tfrm_principal& operator=(const Tfrm_principal&) = delete;

  // The components, in their declared order.
  Control txt_titre;
  Control lbl_titre;
  Control txt_width;
  Control lbl_XDimension;
  Control txt_height;
  Control lbl_format;
  Control chk_pleinecran;
  Control chk_hautgauche;
  Control chk_masquerbarretitre;
  Control groupe_redimension;
  Control groupe_lanceur;
  Control chk_lanceur;
  Control lbl_nomfichier;
  Control txt_nomfichier;
  Control lbl_redimensionnerlafenetreapres;
  Control lbl_secondes;
  Control txt_seconde;
  Control cmd_valider;
  Control cmd_annuler;
  Control image_fr;
  Control image_us;
  TOpenDialog choixFichier;
  Control cmd_choixfichier;
  Control lbl_parametrelanceur;
  Control txt_parametrelanceur;
  Control chk_ajoutericoneFenetre;

  // Loads the settings file into the controls; runs once, before the window
  // is first shown.
  void FormCreate();

  void chk_pleinecranClick();
  void chk_masquerbarretitreClick();
  void chk_ajoutericoneFenetreClick();
  void chk_lanceurClick();
  void cmd_choixfichierClick();
  // Saves the options and ends the program; on an error nothing of the form
  // changes and the program goes on.
  void cmd_validerClick();
  void cmd_annulerClick();
  void image_frClick();
  void image_usClick();

  // Every control, in declared order.
  std::span<Control* const> controls() const { return controls_; }

 private:
  // What "Valider" would write, worked out by the same operation, on a form
  // of the values alone: its rules bound, but not its commands, which only
  // a window's user clicks, and no captions, which only a window shows. The
  // resizer carries none of their code.
  friend OptionValues confirmed_options(const std::string& settings_file);
  struct RulesOnly {};
  Tfrm_principal(FormPlatform& platform, std::function<std::string()> settings_file, RulesOnly);

  void afficher_options(const OptionValues& values);
  void appliquer_pleinecran(bool maximise);
  void activer_dimensions(bool enabled);
  void activer_lanceur(bool enabled);
  void exclure_barre_titre(const Control& box, Control& other);
  OptionValues options_to_save() const;

  FormPlatform& platform_;
  std::function<std::string()> settings_file_;
  std::vector<Control*> controls_;
};
