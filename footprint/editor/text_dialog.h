// The footprint text dialog ("Placer un texte" / "Modifier un texte"): the
// content, font, size, style, orientation, colour and alignment of a free
// text, with a preview of the font; when editing, the font settings may be
// given to every text of the footprint as well.
#pragma once

#include "foundation/types.h"

#include <QDialog>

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
} // namespace foundation

namespace model {
class TChangement;
class TComposant;
class TTexte;
} // namespace model

namespace footprint {

class TChild;

class TDlg105 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg105(QWidget* owner = nullptr);
    ~TDlg105() override;

    // Set by the opener before showing: the footprint, the text (the
    // window's prototype when placing, a text of C when editing) and the
    // change the edit goes into (none: no undo step).
    model::TComposant* C = nullptr;
    model::TTexte* T = nullptr;
    foundation::TDlgActionMode ActionMode = foundation::TDlgActionMode::aPlacer;
    model::TChangement* Changement = nullptr;
    // Other texts of the footprint were changed: the whole window repaints.
    bool Refresh = false;

    void FormShow();
    // The font record the controls describe (also shown in the preview).
    foundation::TPolice PoliceControles() const;
    void Apercu();
    // Checks the text and the numbers (the dialog stays open on a refusal),
    // then writes the controls into T and, when asked, into every text.
    void OK();

    QLineEdit* Edit1;
    QToolButton* BtnRAZ;
    QComboBox* ComboBox1;
    QComboBox* CBAlign;
    foundation::TSaisieNombre* SN1;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    foundation::TSaisieNombre* SN2;
    foundation::TColorPanel* ColorPanel1;
    QCheckBox* CBAP1;
    QCheckBox* CBAP2;
    QCheckBox* CBAPT;
    QLabel* PPolice;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Orientation();
    bool montre_ = false;
};

// Places (the window's prototype) or edits a text of the window's footprint
// through the dialog; true after OK. When editing, refresh tells whether
// other texts changed too; the window is repainted either way.
bool PlacerTexte(TChild& child, model::TTexte& prototype);
bool ModifierTexte(TChild& child, model::TTexte& texte, bool* refresh = nullptr);

} // namespace footprint
