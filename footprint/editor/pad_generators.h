// The pad generators of the footprint window: "Générer une ligne de
// pastilles" (TDlg15) lays copies of a model pad along a line, "Générer un
// cercle de pastilles" (TDlg13) on a circle about the coordinate frame's
// origin, numbered upwards from the model's number; "Renuméroter les
// pastilles" (TDlg04) asks the first number of the renumbering mode.
#pragma once

#include "model/changement.h"
#include "model/component.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
class TSaisieNombre;
}

namespace footprint {

class TChild;

// Appends a copy of the model pad at each position, numbered from the
// model's number upwards; returns the number of pads added.
int AjouterPastillesSerie(model::TComposant& co, const model::TPastille& modele,
                          const std::vector<model::TPoint>& positions);

// How "Définir" edits the model pad (the pad dialog on the model and the
// footprint); true on OK. The program registers it here; without one the
// button is disabled.
using TDefinitionPastille =
    std::function<bool(QWidget* owner, model::TPastille& pa, model::TComposant& co)>;
TDefinitionPastille& DefinitionPastilleModele();

// What the row and the circle share: the footprint, the model pad (owned by
// the window), the frame's origin, the model's summary and its "Définir",
// the buttons, the kept control states.
class TDlgGenerateur : public QDialog {
    Q_OBJECT
public:
    ~TDlgGenerateur() override;

    model::TComposant* Co;
    model::TPastille* Pa;
    model::TPoint Origine;
    // The change the pads go into: its undo level is taken there once they
    // are sure to be added (none: no undo level).
    model::TChangement* Changement = nullptr;
    TDefinitionPastille DefinirPastille;

    void FormShow();
    void AfficherModele();
    // OK: the question, the undo level, the pads added; the dialog closes
    // with OK even when the question is answered No.
    virtual void OK() = 0;

    QLabel *LForme, *LTrou, *LNum;
    QToolButton* SpeedButton1;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    TDlgGenerateur(model::TComposant& co, model::TPastille& pa, model::TPoint origine,
                   const char* nom, const char* titre, const char* aide, QWidget* owner);
    void showEvent(QShowEvent* event) override;
    // The pads added at the positions unless the overlap question (asked
    // when chevauchement) is answered No.
    void Generer(bool chevauchement, const char* question,
                 const std::vector<model::TPoint>& positions);
    // Where each dialog puts its own controls.
    QWidget* Contenu;

private:
    bool etatEcrit_ = false;
};

// 254 for "pas", 100 for "mm".
double Facteur(const QRadioButton* pas);

class TDlg15 final : public TDlgGenerateur {
    Q_OBJECT
public:
    TDlg15(model::TComposant& co, model::TPastille& pa, model::TPoint origine,
           QWidget* owner = nullptr);
    void OK() override;
    // The pad positions the entries give.
    std::vector<model::TPoint> Positions() const;

    foundation::TSaisieNombre *SN1, *SN3, *SN4, *SNX, *SNY;
    QRadioButton *RBPas1, *RBmm1, *RBOri, *RBDec, *RBPas2, *RBmm2;

private:
    void ActualiserUnites();
};

class TDlg13 final : public TDlgGenerateur {
    Q_OBJECT
public:
    TDlg13(model::TComposant& co, model::TPastille& pa, model::TPoint origine,
           QWidget* owner = nullptr);
    void OK() override;
    std::vector<model::TPoint> Positions() const;

    foundation::TSaisieNombre *SN1, *SN2, *SN3, *SN4;
    QRadioButton *RBH, *RBAH, *RBPas, *RBmm, *RBOri;
};

class TDlg04 final : public QDialog {
    Q_OBJECT
public:
    explicit TDlg04(QWidget* owner = nullptr);
    ~TDlg04() override;
    model::TChangement* Changement = nullptr;
    void FormShow();
    // A valid number: the undo level, and the dialog ends with OK.
    void OK();

    foundation::TSaisieNombre* SN1;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool etatEcrit_ = false;
};

// The generator on the window's footprint: the model's number becomes the
// highest pad number + 1, the pads are laid from the frame's origin; true
// after OK (the window then shows the footprint modified when pads were
// added).
bool GenererPastilles(TChild& fenetre, model::TPastille& modele, bool cercle);
// The first number of the renumbering; none after Cancel (the mode then
// starts at 1).
std::optional<int> DemanderPremierNumero(TChild& fenetre);

} // namespace footprint
