/*
 * Lets the user pick one track number of a board: its smallest, its largest or a typed one.
 * ExecuterDlg139 keeps the dialog on the stack and turns its outcome into an optional. Showing the
 * dialog runs FormShow, which reads the two bounds from the board, and OK later chooses from them.
 * A board without tracks is a case of its own: the choices are locked and no stored control states
 * are read or written.
 */
#include "board/dialogs/net_counter_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

TDlg139::TDlg139(model::TVardo& vd, int32_t ctrNet, QWidget* owner)
    : QDialog(owner), Vd(&vd), CtrNet(ctrNet) {
    setObjectName("Dlg139");
    setWindowTitle("Valeur de CtrNet");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    QGroupBox* g = GroupeVertical(ici, SansNom(), "Nouvelle valeur du compteur CtrNet");
    RB1 = Radio(Dans(g), Nom("RB1"), "Min", true);
    RB2 = Radio(Dans(g), Nom("RB2"), "Max");
    RB3 = Radio(Dans(g), Nom("RB3"), "Autre");
    SN3 = Nombre(Dans(g), Nom("SN3"), {"CtrNet", "", 0, 0, 1, 0, 0.0});
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "dlg_CtrNet");
    for (QRadioButton* b : {RB1, RB2, RB3})
        connect(b, &QRadioButton::toggled, this, [this] {
            // With no tracks this does nothing, so a toggle cannot re-enable the entry that
            // FormShow has disabled.
            if (Vd->ListS.Count() > 0)
                SN3->SetEnabled(RB3->isChecked());
        });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (OK())
            accept();
    });
}

TDlg139::~TDlg139() {
    if (Vd->ListS.Count() > 0)
        EcrireEtatDialogue(this, ferme_);
}

void TDlg139::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg139::FormShow() {
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    if (Vd->ListS.Count() == 0) {
        RB1->setText("Aucune piste sur ce vardo");
        RB1->setChecked(true);
        RB2->setEnabled(false);
        RB3->setEnabled(false);
        SN3->SetEnabled(false);
        return;
    }
    CtrMin = Vd->ListS.PisteMin();
    CtrMax = Vd->ListS.PisteMax();
    RB1->setText(Q("Min " + std::string("( ") + std::to_string(CtrMin) + " )"));
    RB2->setText(Q("Max " + std::string("( ") + std::to_string(CtrMax) + " )"));
    SN3->SetMax(CtrMax);
    SN3->SetMin(CtrMin);
    render::LireEtatsDialogue(*this);
    // Comes after the stored states are read, so the current counter replaces any number they
    // brought back.
    SN3->SetValeurI(CtrNet);
    // Qt emits toggled only on a change; a stored choice equal to the default would leave the
    // entry's state unset without this line.
    SN3->SetEnabled(RB3->isChecked());
}

bool TDlg139::OK() {
    if (RB3->isChecked() && RB3->isEnabled()) {
        if (SN3->ValeurNonValide(true))
            return false;
        CtrNet = SN3->ValeurI();
    } else if (RB2->isChecked() && RB2->isEnabled()) {
        CtrNet = CtrMax;
    } else {
        // On a board without tracks CtrMin was never read, so the result is its initial 0.
        CtrNet = CtrMin;
    }
    return true;
}

std::optional<int32_t> ExecuterDlg139(model::TVardo& vd, int32_t ctrNet, QWidget* owner) {
    TDlg139 dlg(vd, ctrNet, owner);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.CtrNet;
}

} // namespace dialogs
