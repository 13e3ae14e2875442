// The pad dialog ("Placer une pastille", "Modifier une pastille", "Définir
// les pastilles à générées"): the next pad to place, a pad of the footprint
// (its shape, placement, Gerber property and plating given on request to
// other pads too), or the model pad of the generators, previewed as a
// one-pad footprint. Every mode edits a copy of the pad, written back only
// by Appliquer after OK: Cancel changes nothing.
#pragma once

#include "foundation/types.h"
#include "model/component.h"
#include "render/ui/pad_entries.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace foundation {
class TJppPageControl;
class TSaisieNombre;
class TScrollBoxPaint;
} // namespace foundation

namespace footprint {

class TChild;

enum class TDlgActionMode : uint8_t {
    aPlacer,
    aModifier,
    aModifierCartouche,
    aModifierSpecial,
    aAutre
};

class TDlg01 : public QDialog {
    Q_OBJECT
public:
    // origine: the coordinate frame's origin, for the position entries of
    // aModifier.
    TDlg01(QWidget* owner, model::TComposant& co, model::TPastille& p, TDlgActionMode mode,
           platform::TPoint origine = {});
    ~TDlg01() override;

    model::TComposant* Co;
    model::TPastille* P;
    TDlgActionMode ActionMode;
    platform::TPoint Origine;
    // The working pad: a copy of P edited by the controls.
    model::TPastille PRef;
    std::unique_ptr<model::TComposant> Cap;
    foundation::TModeGrille ModeGrille = foundation::TModeGrille::mLigneC;
    // The pads that take the shape and sizes, the placement, the Gerber
    // property and the plating.
    model::TSetPastComp SetPC_DF, SetPC_CMS, SetPC_Gerber, SetPC_Metal;

    void FormShow();
    // The working pad from the controls.
    void LireControles();
    // The labels, enabled groups and panel of the chosen placement.
    void EtatPlacement();
    // The next placement: normal, copper side, component side.
    void PlacementSuivant();
    void Apercu();
    // The checks of OK; true closes the dialog with the working pad ready.
    bool Valider();
    // After OK: P, and in aModifier the chosen pads of Co, take the working
    // pad.
    void Appliquer();
    // Opens the scope dialog on group 0 ... 3.
    void ChoisirPortee(int groupe);
    void AfficherPortees();

    render::TSaisiesPastille Pastilles;
    QTreeWidget* TV;
    foundation::TJppPageControl* JPP;
    QPushButton* PanelCMS;
    QRadioButton *RB100, *RB101, *RB102;
    QRadioButton *RB200, *RB201, *RB202, *RB203;
    QRadioButton *RB300, *RB301, *RB302;
    foundation::TSaisieNombre *SNNum, *SNX, *SNY;
    QLabel *LabX, *LabY;
    std::array<QLabel*, 4> LabApp{};
    std::array<QPushButton*, 4> BtnApp{};
    foundation::TScrollBoxPaint* SBP;
    QLabel* PanAlerte;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Dessiner();
    void OK();
    model::TSetPastComp& Portee(int groupe);
    bool montre_ = false;
    bool chargement_ = false;
};

// The next pad to place (aPlacer): true after OK, p then defined.
bool DefinirPastilleAPlacer(QWidget* owner, model::TComposant& co, model::TPastille& p);
// A pad of the window's footprint (aModifier), through one undo step
// labelled with the dialog's caption; true after OK.
bool ModifierPastille(TChild& fenetre, model::TPastille& p);
// The model pad of the generators (aModifierSpecial); true after OK.
bool DefinirPastillesGenerees(QWidget* owner, model::TComposant& co, model::TPastille& modele);

} // namespace footprint
