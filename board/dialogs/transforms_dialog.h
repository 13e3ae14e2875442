// The whole-board transforms dialog ("Modifier le vardo"): mirror, flip,
// quarter turns, faces, pad shapes, texts, positioning holes, tracks and
// ground planes, all applied on OK after one confirmation and one undo
// level; and two tools that act at once: saving every footprint as a
// ".cps" file, and checking or snapping the components to a routing grid.
#pragma once

#include "board/editing/footprint_names.h"
#include "model/changement.h"

#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TVardo;
}

namespace dialogs {

class TDlg124 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg124(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg124() override;

    model::TVardo* Vd;
    // The board window shows the whole board afterwards.
    bool RecentrerVue = false;
    // The board was changed by a tool that acts at once (the snap).
    bool ModifieSansOK = false;
    // The routing step chosen, in board units.
    double Pas = 0;

    void FormShow();
    // OK: the checks, the question, one undo level, the operations.
    void OK();
    // Saves every component's footprint into the folder of Edit1.
    void SauverEmpreintes();
    // Reports the components off the routing grid.
    void VerifierPas();
    // Moves the components onto the routing grid at once (one undo level).
    void MettreAuPas();
    // Unticks every operation box.
    void RAZ();
    void ActualiserEtats();
    // Pas from the selected step; false (with a warning) without one.
    bool ChoisirPas();

    // The operation boxes, in the order of the summary and of the operations.
    std::vector<QCheckBox*> CasesOperation() const;

    render::TCadreDialogue Cadre;
    QCheckBox *CB0, *CB1h, *CB1v, *CB2h, *CB2v, *CB3a, *CB3b, *CB4;
    QCheckBox *CB10, *CB11, *CB12, *CB13, *CB14;
    foundation::TColorPanel *PanelCu, *PanelCo;
    QLabel *LabelCu, *LabelCo;
    QLineEdit* Edit1;
    QPushButton* BitBtn4;
    QRadioButton *RB1, *RB2, *RB3;
    QPushButton* Button1;
    QCheckBox* CBJournalE;
    QComboBox* CBox1;
    QPushButton *Button3, *Button4;
    QCheckBox *CB100, *CB110, *CB120, *CB121;
    QRadioButton *RB100a, *RB100b;
    QCheckBox *CB200Cu, *CB200Co, *CB200Im, *CB210Cu, *CB210Co, *CB210Im, *CB240, *CB250;
    QCheckBox *CB251, *CB252, *CB253;
    QCheckBox* CB300;
    foundation::TSaisieNombre *SNU1, *SNU2;
    QCheckBox *CB20, *CB21, *CB22;
    foundation::TSaisieNombre* SNTol;
    QCheckBox *CB301, *CB302, *CB303, *CB304;
    foundation::TSaisieNombre* SNW;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn5, *Button2;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void CreerPages();
    // The line of the summary for a ticked box.
    std::string LigneResume(const QCheckBox* c) const;
    void Appliquer();
    bool ferme_ = false;
};

// What the board window does after the dialog.
struct TResultatDlg124 {
    // OK ran the operations.
    bool Accepte = false;
    // The board changed (OK, or the snap whatever the closing): repaint it
    // (each change marks it modified).
    bool Modifie = false;
    // Show the whole board.
    bool RecentrerVue = false;
};

// Shows the dialog modally on the board. The undo levels go to the active
// board window, which is also marked modified when the board changed.
TResultatDlg124 ExecuterDlg124(model::TVardo& vd, QWidget* owner, model::TChangement& changement);

} // namespace dialogs
