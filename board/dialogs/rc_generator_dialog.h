// The resistor and capacitor footprint dialog ("Placer une résistance ou un
// condensateur"): a two-pad footprint built from a few dimensions in steps
// of 2.54 mm, previewed, and handed to the board window for placing.
#pragma once

#include "board/editing/generators.h"
#include "foundation/types.h"
#include "render/ui/dialog_frame.h"
#include "render/ui/pad_entries.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TScrollBoxPaint;
class TSaisieNombre;
} // namespace foundation

namespace dialogs {

class TDlg106 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg106(QWidget* owner = nullptr);
    ~TDlg106() override;

    // The footprint made, and the model pad.
    std::unique_ptr<model::TComposant> C;
    model::TPastille Pref;
    TDimensions106 Dim;
    TMode106 Mode106 = TMode106::CRect;
    foundation::TModeGrille ModeGrille = foundation::TModeGrille::mLigneC;

    void FormShow();
    // The model from the radio buttons.
    void ChoisirModele();
    void LireDimensions();
    void LirePastilles();
    void Apercu();
    // The preview's grid style, one step on.
    void CyclerGrille();
    // OK: the pads checked, the names of the model; the dialog closes.
    void OK();

    render::TCadreDialogue Cadre;
    QRadioButton *RB5, *RB6, *RB10, *RB11, *RB12;
    QLabel *Image1, *Image2, *Image3;
    foundation::TSaisieNombre *SN100, *SN110, *SN120;
    QLabel *Label_C, *Label_P;
    render::TSaisiesPastille Pastilles;
    QRadioButton *RB100, *RB101, *RB102;
    foundation::TScrollBoxPaint* Im;
    QPushButton *SBTLM, *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Dessiner();
    bool ferme_ = false;
};

// Shows the dialog modally; the footprint to place after OK, null after
// Cancel.
std::unique_ptr<model::TComposant> ExecuterDlg106(QWidget* owner);

} // namespace dialogs
