// The pad dialog ("Placer une pastille"): one pad's shapes and sizes on
// both sides and its drill, an optional outline around it, and whether it
// becomes a via, previewed as a one-pad footprint.
#pragma once

#include "board/dialogs/footprint_preview.h"
#include "model/component.h"
#include "render/ui/pad_entries.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace foundation {
class TScrollBoxPaint;
}

namespace dialogs {

// The outline added around a single pad, and its kind.
struct TDefContour {
    bool Avec = true;
    model::TFormeContour Forme = model::TFormeContour::fcCarre;
};

class TDlg101 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg101(QWidget* owner = nullptr);
    ~TDlg101() override;

    model::TPastille P;
    TDefContour DefContour;
    // The via choice is offered (the new-pad command); the generators
    // leave it off.
    bool AfficherTraverse = true;
    std::unique_ptr<model::TComposant> Cap;
    TModeGrille ModeGrille = TModeGrille::mLigneC;

    void FormShow();
    // P and DefContour from the controls.
    void LireControles();
    void Apercu();
    void OK();

    render::TSaisiesPastille Pastilles;
    QCheckBox *CBContour, *CBTra;
    QLabel* Label2;
    QComboBox* CBFContour;
    foundation::TScrollBoxPaint* SBP;
    QLabel* PanAlerte;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Dessiner();
    bool etatEcrit_ = false;
};

// The pad dialog for the generators (no via choice) on their model pad and
// outline; true after OK, when both were replaced.
bool DefinirPastilleDlg101(QWidget* owner, model::TPastille& pastille, TDefContour& contour);

} // namespace dialogs
