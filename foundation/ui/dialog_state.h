// Saving and restoring a dialog's controls in the dialog-state file: the
// section is the form's objectName, the key the control's objectName. Check
// boxes, radio buttons, combo boxes, list boxes, radio groups, check lists,
// number entries, one-line edits and colour panels take part, in the
// form's child order; a password edit never does. Controls inside a control
// that takes part (the edit of a number entry) and child windows are not
// looked into. Optionally the window's position and size as well.
#pragma once

#include "foundation/dialog_state.h"

#include <string>
#include <string_view>

class QWidget;

namespace foundation {

// The kinds of controls the file stores.
enum class TGenreControleDlg {
    Aucun,
    CaseACocher,
    BoutonRadio,
    ListeDeroulante,
    Liste,
    ListeCochee,
    GroupeRadio,
    SaisieNombre,
    Edition,
    PanneauCouleur
};
TGenreControleDlg GenreControleDlg(const QWidget* controle);

// Writes every stored control, then the position keys when asked.
// EFichier when the file cannot be written.
void EcrireDlgIni(QWidget* form, const std::string& chemin, bool avecPosition);
// Reads back what EcrireDlgIni wrote: only keys present change a control; an
// index that names no item, or a position on no screen, is not applied.
// Without a file or a section, a form that asks for its position is centred.
void LireDlgIni(QWidget* form, const std::string& chemin, bool avecPosition);

void EcrirePositionDlg(QWidget* form, platform::IniFile& ini);
void LirePositionDlg(QWidget* form, const platform::IniFile& ini);
void EcrirePositionDlgIni(QWidget* form, const std::string& chemin);
void LirePositionDlgIni(QWidget* form, const std::string& chemin);
// Centres the form on the primary screen.
void CentrerDlg(QWidget* form);

bool SectionDlgExiste(const QWidget* form, const std::string& chemin);
void EcrireChaineDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                     std::string_view valeur);
std::string LireChaineDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                          std::string_view defaut);
void EcrireEntierDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                     int32_t valeur);
int32_t LireEntierDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                      int32_t defaut);
void EcrireReelDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                   double valeur);
double LireReelDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                   double defaut);
void EcrireBoolDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                   bool valeur);
bool LireBoolDlg(const QWidget* form, const std::string& chemin, std::string_view cle, bool defaut);
void EcrirePoliceDlg(const QWidget* form, const std::string& chemin, const TPolice& police);
void LirePoliceDlg(const QWidget* form, const std::string& chemin, TPolice& police);
void EcrirePoliceCleDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                        const TPolice& police);
void LirePoliceCleDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                      TPolice& police);

} // namespace foundation
