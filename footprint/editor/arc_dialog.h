// The arc dialog ("Placer un arc de cercle", "Modifier un arc de cercle"):
// start and end angles picked on two round controls or typed, the radius in
// grid steps or millimetres, the style, and a preview of the arc at a fixed
// size on a grid whose spacing tells the radius, with an arrow towards the
// middle of the arc.
#pragma once

#include "model/arc.h"

#include <QDialog>
#include <QImage>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace footprint {

class TRond;

// aPlacer: the arc to place with the mouse (the controls kept from one
// opening to the next); aModifier: an arc of the footprint.
enum class TModeArc { aPlacer, aModifier };

// The preview grid's spacing in pixels for a radius of r steps or mm (the
// arc's 1900 units standing for r); none for r = 0.
int EspacementGrille(double r);

class TDlg03 : public QDialog {
    Q_OBJECT
public:
    TDlg03(model::TArc& arc, TModeArc mode, QWidget* owner = nullptr);
    ~TDlg03() override;

    model::TArc* Ar;
    const TModeArc ActionMode;
    // The preview arc.
    model::TArc Ad;

    void FormShow();
    // The preview drawn again into Image.
    void Dessiner();
    // The checks, then the arc written and normalised; the dialog stays open
    // on a failure.
    void OK();
    // The preview as last drawn.
    const QImage& Apercu() const { return apercu_; }

    TRond *RondD, *RondF;
    foundation::TSaisieNombre *SND, *SNF, *SN3;
    QRadioButton *RB1, *RB2;
    std::array<QPushButton*, 6> BoutonsRayon{};
    QPushButton *Button7, *Button8;
    QComboBox* CB1;
    QLabel *Image, *LabG;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Adds d to a valid radius; an invalid one is left alone.
    void ChangerRayon(double d);
    void EcrireEtat();
    QImage apercu_;
    bool affiche_ = false;
    bool etatEcrit_ = false;
    bool synchro_ = false;
};

// Shows the dialog modally on the arc; true after OK.
bool ExecuterDlg03(QWidget* owner, model::TArc& arc, TModeArc mode);

} // namespace footprint
