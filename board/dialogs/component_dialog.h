// The component dialog ("Modifier un composant"): one board component's
// fields, type, maker, comment and price, the shape, placement, Gerber
// property and plating of its pads and the width of its outline, each
// change applied through its own scope (this pad or some pads, this
// component or others), and the two ways of replacing its footprint: from
// the library, or after editing it in the footprint designer.
#pragma once

#include "model/board_document.h"
#include "model/component.h"
#include "render/ui/dialog_frame.h"
#include "render/ui/pad_entries.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
class TSaisiePolice;
} // namespace foundation

namespace dialogs {

// The footprint picked in the library to replace a component's: the
// component placing dialog shown modally with that caption (its closing
// functions off). Null when cancelled. Registered by whoever provides the
// placing dialog; none registered: the replacement button is disabled.
using TChoixEmpreinte =
    std::function<std::unique_ptr<model::TComposant>(QWidget* owner, const std::string& caption)>;
TChoixEmpreinte& ChoixNouvelleEmpreinte();

// The footprint designer's program: "rividuzov" in the running program's
// folder.
std::string CheminRividuzov();

class TDlg103 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg103(QWidget* owner = nullptr);
    ~TDlg103() override;

    // ---- Set by the caller: the board's component (edited in place), the
    // pad clicked (else its first pad, else none), the board, the field edit
    // to focus (1, 2 or 3; others none), and whether OK takes an undo level.
    model::TComposant* C = nullptr;
    model::TPastille* P = nullptr;
    model::TVardo* Vd = nullptr;
    int ChampActif = 0;
    bool SauverSchema = true;
    // The change the dialog takes its undo level in (none: no level). The
    // dialog takes one level at most per showing (the board does not
    // change between its scope choices and OK).
    model::TChangement* Changement = nullptr;
    bool InstantanePris() const { return instantanePris_; }

    // ---- Read by the caller: what needs redrawing after OK, and whether the
    // footprint was replaced (the dialog then closes with cancel).
    bool RefreshPastille = false;
    bool RefreshComposant = false;
    bool RefreshVardo = false;
    bool NewComposant = false;
    // OK failed half-way (after its message): the board must be put back
    // from the dialog's undo level, and the dialog closed with cancel.
    bool Echec = false;

    std::unique_ptr<model::TPastille> Pref;
    bool OnChange_OK = false;
    bool C_SansContour = false;
    bool C_SansPastille = false;
    model::TSetPastComp SetPC_DF, SetPC_CMS, SetPC_Gerber, SetPC_Metal, SetPC_LContour;
    // The hand-over footprint file while the designer may be editing it.
    std::string FileNameCPS;
    int32_t OldLargeur = 0;
    int32_t NewLargeur = 0;

    void FormShow();
    void OK();
    // Appends symbol 1 (ohm), 2 (Sigma) or 3 (Phi) to the focused edit.
    void AjouterSymbole(int symbole);
    // The "Modifier..." button of a page: 0 shape, 1 placement, 2 Gerber,
    // 3 plating, 4 outline width.
    void ModifierPortee(int page);
    // Replaces the footprint by one of the library.
    void Button5Click();
    // Hands the footprint to the designer, then reads it back.
    void Button9Click();
    void Button10Click();

    render::TCadreDialogue Cadre;
    // "Champ"
    std::array<QLineEdit*, 4> EditChamp{};
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    std::array<QCheckBox*, 4> CBVisible{};
    std::array<QComboBox*, 4> CBoxAlign{};
    std::array<foundation::TSaisiePolice*, 4> SP{};
    QToolButton *SB_ohm, *SB_Sigma, *SB_Phi;
    QCheckBox* CBT1;
    QLabel *Label34, *Label31, *Label40, *LabT1;
    QPushButton* SBTLM;
    // "Pastille"
    render::TSaisiesPastille Pastilles;
    foundation::TColorPanel* PanelCMS;
    QLabel *Lab_DF1, *Lab_DF2;
    QPushButton* Button6;
    // "  Placement (CMS)  "
    QRadioButton *RBNo, *RBCu, *RBCo;
    foundation::TColorPanel *PanNo, *PanCu, *PanCo;
    QLabel* Label29;
    QCheckBox *CBForcer, *CBMiroir2D, *CBMiroir3D;
    QLabel *Lab_CMS1, *Lab_CMS2;
    QPushButton* Button8;
    // "Gerber"
    QRadioButton *RB200, *RB201, *RB202, *RB203;
    foundation::TSaisieNombre* SNDGerber;
    QLabel *LabAttention, *LabTrou, *Lab_G1, *Lab_G2;
    QPushButton* Button7;
    // "Métallisation"
    QRadioButton *RB300, *RB301, *RB302;
    QLabel *Lab_M1, *Lab_M2;
    QPushButton* Btn_4app;
    // "Autre"
    foundation::TSaisieNombre *SNPrix, *SNLc;
    QCheckBox* CB_LC;
    QLabel *Lab_LC, *Lab_LCi;
    QPushButton* Button11;
    // "Avancé"
    QPushButton *Button5, *Button9, *Button10;
    QCheckBox *CB20, *CB21, *CBA2;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void done(int resultat) override;

private:
    void Construire();
    void EcrireLibellesPortee();
    void ActualiserChamps();
    void ActualiserGerber();
    void LireControlesPref();
    bool AppliquerPastilles();
    void SauverUneFois(const std::string& op);
    void SupprimerFichierCPS();
    model::TSetPastComp& Portee(int page);
    bool affiche_ = false;
    bool instantanePris_ = false;
};

} // namespace dialogs
