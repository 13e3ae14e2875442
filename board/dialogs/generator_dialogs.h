// The dialogs of the generators: the square spiral coil ("Générer une
// self") and the row and circle of single pads ("Générer une ligne de
// pastilles", "Générer un cercle de pastilles"). Their geometry is in
// generators.h; these read the entries, keep their state and call it.
#pragma once

#include "model/changement.h"

#include "board/dialogs/pad_dialog.h"
#include "model/component.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
class TSaisieNombre;
}

namespace model {
class TVardo;
}

namespace dialogs {

class TDlg126 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg126(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg126() override;

    model::TVardo* Vd;
    double Dext = 30, Dint = 10, e = 0.5, l = 0.5;
    int N = 0;
    bool InitFini = false;

    void FormShow();
    // The entries into Dext, Dint, e, l; false when one is not valid.
    bool LireSaisies(bool avecAvertissement);
    void AfficherLabels();
    // OK: the undo level, the spiral, the state written.
    void OK();

    foundation::TSaisieNombre *SN1, *SN2, *SN3, *SN4;
    QLabel *Label1, *Label2;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EcrireEtat();
};

// The row (circle false) and the circle (circle true) of pads.
class TDlgSeriePastilles : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    TDlgSeriePastilles(model::TVardo& vd, bool cercle, QWidget* owner = nullptr);
    ~TDlgSeriePastilles() override;

    model::TVardo* Vd;
    const bool Cercle;
    model::TPastille PForme;
    TDefContour DefContour;
    // Opens the pad dialog on the model; true on OK (the pad dialog
    // without its via choice unless a test puts a fake here).
    std::function<bool(model::TPastille&, TDefContour&)> DefinirPastille;

    void FormShow();
    void AfficherModele();
    // OK: the questions, the undo level (row only), the pads added.
    void OK();

    QLabel *LForme, *LTrou, *LContour, *LNum;
    QToolButton* SpeedButton1;
    // Row: SN1 angle of the line, SN3 spacing. Circle: SN1 first angle,
    // SN2 angle step, SN3 radius.
    foundation::TSaisieNombre *SN1, *SN2 = nullptr, *SN3, *SN4, *SNX, *SNY;
    QRadioButton *RBPas1, *RBmm1, *RBOri, *RBDec, *RBPas2, *RBmm2;
    QRadioButton *RBH = nullptr, *RBAH = nullptr;
    QLineEdit *EditNom, *EditValeur;
    QCheckBox *CBNom, *CBInc, *CBValeur;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const char* Section() const { return Cercle ? "Dlg143" : "Dlg142"; }
    void ActualiserUnites();
    void EcrireEtat();
    bool etatEcrit_ = false;
};

// "Générer une ligne de pastilles": the pads along a straight line.
class TDlg142 final : public TDlgSeriePastilles {
public:
    explicit TDlg142(model::TVardo& vd, QWidget* owner = nullptr)
        : TDlgSeriePastilles(vd, false, owner) {}
};

// "Générer un cercle de pastilles": the pads around a circle.
class TDlg143 final : public TDlgSeriePastilles {
public:
    explicit TDlg143(model::TVardo& vd, QWidget* owner = nullptr)
        : TDlgSeriePastilles(vd, true, owner) {}
};

// Shows the dialogs modally on the board; true after OK (the board window
// then repaints and marks the board modified).
bool ExecuterDlg126(model::TVardo& vd, QWidget* owner, model::TChangement& changement);
bool ExecuterDlgSeriePastilles(model::TVardo& vd, bool cercle, QWidget* owner,
                               model::TChangement& changement);

} // namespace dialogs
