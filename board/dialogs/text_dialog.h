// The text dialog ("Placer un texte" / "Modifier un texte"): the characters
// of a board text, the faces it lies on, its alignment, mirror, transparent
// background and font, and the automatic numbering of placed texts.
#pragma once

#include "model/changement.h"

#include "foundation/types.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace foundation {
class TColorPanel;
class TSaisiePolice;
} // namespace foundation

namespace model {
class TTexteKV;
}

namespace dialogs {

// The numbering of successive placed texts (R1, R2, R3...).
struct TNumerotationTexte {
    bool First = false;
    bool Actif = false;
    std::string Text;
};

class TDlg105 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg105(QWidget* owner = nullptr);
    ~TDlg105() override;

    // The text edited (not owned) and the mode; set before showing.
    model::TTexteKV* T = nullptr;
    foundation::TDlgActionMode ActionMode = foundation::TDlgActionMode::aPlacer;
    TNumerotationTexte IncrementText;

    void FormShow();
    // Checks the text and the faces (the dialog stays open on a refusal),
    // then writes the controls into T.
    void OK();
    // The previews of the text and of its reverse.
    void SetLabInfo();
    // The advice on mirroring for one side alone.
    void SetPanInfo();

    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QToolButton* BtnRAZ;
    QLabel* LabInfoN;
    QLabel* LabInfoI;
    QCheckBox* CB10;
    QCheckBox* CB11;
    QCheckBox* CB12;
    foundation::TColorPanel* PanelCu;
    foundation::TColorPanel* PanelCo;
    QComboBox* CBAlign;
    QCheckBox* CBm;
    QCheckBox* CBt;
    QCheckBox* CB20;
    foundation::TSaisiePolice* SP;
    QLabel* PanInfo;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SetControle();
    bool montre_ = false;
};

// debut + "Cuivre, Composants, implantation.": the refusal of an object on
// no face.
std::string MessageAucuneFace(const std::string& debut);

// Shows the dialog modally on the text; true after OK. In place mode the
// numbering record is read and written back.
bool ExecuterDlg105(model::TTexteKV& texte, foundation::TDlgActionMode mode,
                    TNumerotationTexte* numerotation, QWidget* owner,
                    model::TChangement& changement);

} // namespace dialogs
