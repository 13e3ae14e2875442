// The drill holes dialog ("Trou de perçage"): the hole list of the board by
// size, unifying or resizing every hole, replacing the pad shapes of chosen
// components, and the PDF drill chart. The board window takes one undo level
// before it opens and takes it back unless the dialog ends with OK.
#pragma once

#include "board/cam/drill_chart.h"
#include "board/cam/ui/cam_dialog_kit.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TCheckListBox;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TComposant;
}

namespace cam {

class TDlg123 : public TDialogueFAO {
    Q_OBJECT
public:
    explicit TDlg123(model::TVardo& vd, QWidget* owner = nullptr);

    model::TVardo* Vd;
    // The unified hole, and the initial and final shapes of "Forme".
    model::TDimPastille Dim, DimIn, DimFi;
    // Called after "Modifier les pastilles" changed the board (the window
    // redraws it).
    std::function<void()> Redessiner;
    // The pads listed by the last OK (land smaller than its hole).
    std::vector<std::string> PastillesSignalees;

    void FormShow() override;
    void MettreAJourControles();
    void RemplirMemo();
    // "Modifier les pastilles".
    void ModifierPastilles();
    // "Générer le fichier".
    void GenererPdf();
    TOptionCartePercage OptionCarte() const;
    void OK() override;

    QPlainTextEdit* Memo;
    QCheckBox *CBU, *CB2, *CB3;
    QRadioButton *RBU1, *RBU2;
    QComboBox* CBox1;
    foundation::TSaisieNombre *SN1, *SN2, *SNU2;
    QRadioButton *RBPi, *RBForme;
    QComboBox *CBoxIn, *CBoxFi;
    foundation::TSaisieNombre *SNIn1, *SNIn2, *SNFi1, *SNFi2;
    QCheckBox *CBCu, *CBCo, *CBTP;
    foundation::TCheckListBox* CLB;
    QPushButton *Button1, *Button2, *SBForme;
    QPushButton* SB1;
    QRadioButton *RBU, *RBI, *RB3, *RB4;
    foundation::TSaisieNombre* SN10;
    QCheckBox *CBU_1, *CBU_2, *CBU_3, *CBU_4, *CBDia, *CBBor;
    QCheckBox *CBO1, *CBO2, *CBO3, *CBO4;

private:
    void CreerPages();
    // The shape and size of a combo and its two number fields.
    static model::TDimPastille LireDim(const QComboBox* forme, const foundation::TSaisieNombre* a,
                                       const foundation::TSaisieNombre* b);
    // The components of CLB, in its order.
    std::vector<model::TComposant*> composants_;
};

} // namespace cam
