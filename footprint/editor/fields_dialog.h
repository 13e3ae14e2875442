// The fields dialog ("Définir les champs"): the four text fields of the
// footprint with their look, its designator and its type name, which can go
// to every open footprint window at once, and the three symbol characters.
#pragma once

#include "model/changement.h"
#include "model/component.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace footprint {

class TChild;

class TDlg02 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg02(QWidget* owner = nullptr);
    ~TDlg02() override;

    // ---- Set by the opener: the footprint and its file.
    model::TComposant* C = nullptr;
    std::string FileName;
    // The change OK's edits go into: its undo level is taken there once the
    // checks pass (none: no undo level).
    model::TChangement* Changement = nullptr;
    // How many footprint windows are open, and how a designator or a type
    // name goes to each of them (the active one included).
    int NbFenetres = 1;
    std::function<void(const std::string&)> AppliquerAbr;
    std::function<void(const std::string&)> AppliquerType;

    void FormShow();
    // "Nom = Fichier": field 1 takes the file's name without its folder and
    // extension.
    void NomEgalFichier();
    // Appends symbol 1 (ohm), 2 (Sigma) or 3 (Phi) to the focused field
    // edit; the symbol font goes to the field only at OK.
    void AjouterSymbole(int symbole);
    // The checks, the undo level, the footprint written; the dialog stays
    // open on a refused text or size.
    void OK();
    // The font field i (0 ... 3) will take at OK: the one selected in its
    // list, else its own (a font that is not installed has no item).
    const std::string& PoliceChamp(int i) const { return polices_[static_cast<size_t>(i)]; }

    std::array<QLineEdit*, 4> Edit{};
    std::array<QCheckBox*, 4> CBVisible{}, CBGras{}, CBItalique{}, CBVertical{};
    std::array<foundation::TSaisieNombre*, 4> SN{};
    std::array<foundation::TColorPanel*, 4> ColorPanel{};
    std::array<QComboBox*, 4> CBox{}, CBoxPolice{};
    QLineEdit *Edit20, *Edit21;
    QPushButton* Button1;
    QCheckBox *CBAbr, *CBType;
    QToolButton *SB_ohm, *SB_Sigma, *SB_Phi;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Field i's list selects the font when it has it, none otherwise.
    void SelectionnerPolice(int i, const std::string& nom);
    std::array<std::string, 4> polices_;
    bool affiche_ = false;
};

// The dialog on the window's footprint and file; the designator and the
// type name go to the windows given when asked. True after OK.
bool DefinirChamps(TChild& fenetre, const std::vector<TChild*>& fenetres);

} // namespace footprint
