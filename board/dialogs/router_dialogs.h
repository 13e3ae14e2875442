// The two dialogs of the autorouter: the routing parameters ("Paramètres de
// routage"), made once when the program starts and kept, whose controls are
// the settings in force at every run; and the multiple trials ("Essais
// multiples de routage"), made for one run.
#pragma once

#include "board/nets/autorouter.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <string>

class QComboBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TVardo;
}

namespace dialogs {

// The stored control states of the dialog read back (the design values stay
// when the dialog-state file cannot be read); the board dialogs that read
// them at creation or when shown share it.
void LireEtatsDlg(QDialog& dlg);

class TDlg114 : public QDialog {
    Q_OBJECT
public:
    // Fills the lists, sets the defaults, then reads the stored states.
    explicit TDlg114(QWidget* owner = nullptr);
    // Stores the control states.
    ~TDlg114() override;

    // The board the dialog was last shown for.
    model::TVardo* Vd = nullptr;

    // The settings the controls show.
    nets::RoutingSettings Reglages() const;
    void FormShow();
    // OK: the board's links sorted as the routing order asks.
    void OK();
    void ActualiserEtats();

    render::TCadreDialogue Cadre;
    QComboBox *CB1, *CB2, *CB3;
    QRadioButton *RB1, *RB2;
    QCheckBox* ChB1;
    foundation::TColorPanel *PanelCu, *PanelCo;
    QRadioButton *RB20, *RB21, *RB22;
    QCheckBox* ChB10;
    QRadioButton *RB3, *RB4, *RB10, *RB11;
    foundation::TSaisieNombre* SN1;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ecrit_ = false;
};

// Shows the dialog for the board; true after OK (the links may have been
// sorted).
bool ExecuterDlg114(TDlg114& dlg, model::TVardo& vd);

class TDlg115 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg115(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg115() override;

    model::TVardo* Vd;

    void FormShow();
    // Accepts unless a limited count is asked with an invalid number.
    void OK();
    void ActualiserEtats();
    void ChoisirDossier();

    // What the trials take from the dialog.
    int NbEssais() const;
    bool JusquA100() const;
    bool FenetreParEssai() const;
    // The storage folder, ending with "/".
    std::string Dossier() const;

    render::TCadreDialogue Cadre;
    QRadioButton *RB1, *RB2, *RB3, *RB4, *RB20, *RB21;
    foundation::TSaisieNombre* SN1;
    QLabel *Lab20, *Lab21;
    QPushButton* Btn21;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void Fermer();
    bool ferme_ = false;
};

} // namespace dialogs
