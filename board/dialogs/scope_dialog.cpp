/*
 * Asks how far a component change reaches and hands the answer back as a TSetPastComp.
 * ChoisirPortee copies the caller's scope and the mode into the dialog before exec; showing it
 * runs FormShow, which turns that scope into button texts, checked buttons and pad limits. OK
 * makes the reverse trip, from buttons to SetPastComp, and only an accepted dialog is copied back
 * to the caller. The mode decides whether the pad choice is open at all.
 */
#include "board/dialogs/scope_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
using model::TSetComposant;
using model::TSetPastille;

TDlg127::TDlg127(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg127");
    setWindowTitle("Appliquer les modifications");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    LabTitre = Etiquette(ici, Nom("LabTitre"));
    LabP = Etiquette(ici, Nom("LabP"), "Pastille concernée");
    RBP1 = Radio(ici, Nom("RBP1"), "", true);
    RBP2 = Radio(ici, Nom("RBP2"), "");
    RBP3 = Radio(ici, Nom("RBP3"), "De la pastille");
    auto* intervalle = new QHBoxLayout;
    principal->addLayout(intervalle);
    const TPlace ligne{this, intervalle};
    const TReglageNombre numero{"", "", 0, 0, 1, 0, 0};
    SN10 = Nombre(ligne, Nom("SN10"), numero.Avec("Pastille min", 0));
    Label2 = Etiquette(ligne, Nom("Label2"), "à la pastille");
    SN11 = Nombre(ligne, Nom("SN11"), numero.Avec("Pastille max", 0));
    LabC = Etiquette(ici, Nom("LabC"), "Composant concerné");
    RBC1 = Radio(ici, Nom("RBC1"), "", true);
    RBC2 = Radio(ici, Nom("RBC2"), "");
    RBC3 = Radio(ici, Nom("RBC3"), "");
    RBC4 = Radio(ici, Nom("RBC4"), "");
    // The two groups of choices are exclusive each within itself.
    auto* groupeP = new QButtonGroup(this);
    // Qt treats radio buttons under one parent as a single exclusive set, so without separate
    // groups picking a component would clear the pad choice.
    for (QRadioButton* b : {RBP1, RBP2, RBP3})
        groupeP->addButton(b);
    auto* groupeC = new QButtonGroup(this);
    for (QRadioButton* b : {RBC1, RBC2, RBC3, RBC4})
        groupeC->addButton(b);

    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "Dlg_Appliq_Modif");

    // Choosing RBP1 or RBP2 also unchecks RBP3 through the group, so this one signal covers both
    // entering and leaving the interval choice.
    connect(RBP3, &QRadioButton::toggled, this, [this] { ActualiserIntervalle(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
}

// FormShow runs at every show, so the controls are reloaded from SetPastComp and earlier unsaved
// choices are dropped.
void TDlg127::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The bounds are editable only while RBP3 is both enabled and checked; OK uses the same test to
// decide whether to read them.
void TDlg127::ActualiserIntervalle() {
    const bool actif = RBP3->isEnabled() && RBP3->isChecked();
    SN10->SetEnabled(actif);
    SN11->SetEnabled(actif);
    Label2->setEnabled(actif);
}

void TDlg127::FormShow() {
    foundation::ChargerGlypheBouton(BtnOK, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(BtnCancel, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    LabTitre->setText(Q("Appliquer ( " + TexteInfo + " )"));
    const model::TSetPastComp& r = SetPastComp;
    RBP1->setText(Q(model::TexteAppliquerModif(r, TSetPastille::spUne)));
    QRadioButton* pads[] = {RBP1, RBP2, RBP3};
    QRadioButton* composants[] = {RBC1, RBC2, RBC3, RBC4};
    // The index is cast straight to TSetComposant, so the order of the buttons must follow the
    // numeric values of that enum. The cast in OK relies on the same order.
    for (int i = 0; i < 4; ++i)
        composants[i]->setText(Q(model::TexteSetComposant(r, static_cast<TSetComposant>(i))));
    const bool choixPastille = Mode == TDlgMode127::m127None;
    LabP->setEnabled(choixPastille);
    for (QRadioButton* b : pads)
        b->setEnabled(choixPastille);
    if (choixPastille) {
        // SetP serves as an index here, so spUne, spToute and spInt must keep matching RBP1, RBP2
        // and RBP3 in that order.
        pads[static_cast<int>(r.SetP)]->setChecked(true);
        RBP2->setText(Q(model::TexteAppliquerModif(r, TSetPastille::spToute)));
        // The bounds are the component's smallest and largest pad numbers.
        int32_t mini = 0, maxi = 0;
        // Without a component or pads both bounds stay 0, which keeps the INT32 extremes out of
        // the fields. With pads 3, 1 and 8 the loop ends on 1 and 8.
        if (r.Co != nullptr && r.Co->LPa.Count() > 0) {
            mini = INT32_MAX;
            maxi = INT32_MIN;
            for (const model::TPastille* p : r.Co->LPa) {
                mini = std::min(mini, p->Numero);
                maxi = std::max(maxi, p->Numero);
            }
        }
        for (foundation::TSaisieNombre* sn : {SN10, SN11}) {
            sn->SetMin(mini);
            sn->SetMax(maxi);
        }
        // The range opens on the whole component rather than on the Min and Max held in the scope.
        // The limits are set first so that the values fall inside them.
        SN10->SetValeurI(mini);
        SN11->SetValeurI(maxi);
        composants[static_cast<int>(r.SetC)]->setChecked(true);
    } else {
        // In the other two modes the incoming SetC is not shown; the choice starts again from the
        // first component button.
        RBC1->setChecked(true);
    }
    if (Mode == TDlgMode127::m127Traverse)
        RBC4->setVisible(false);
    RBC4->setEnabled(Mode != TDlgMode127::m127Traverse);
    // Enabling a button emits no toggled signal, and setChecked emits none when the state stays
    // the same, so the bounds are refreshed explicitly.
    ActualiserIntervalle();
}

void TDlg127::OK() {
    const bool intervalle = RBP3->isEnabled() && RBP3->isChecked();
    // The second field is checked only when the first is valid, so one refusal is handled at a
    // time. Nothing has been written yet at this point.
    if (intervalle && (!SN10->ValeurValide(true) || !SN11->ValeurValide(true)))
        return;
    const std::string titre = windowTitle().toStdString();
    if (AvantChangement)
        AvantChangement(titre);
    model::TSetPastComp& r = SetPastComp;
    // With the pad choice closed, the scope is forced to one pad whatever SetP held on entry.
    if (Mode != TDlgMode127::m127None)
        r.SetP = TSetPastille::spUne;
    else if (intervalle) {
        // Min and Max are written for an interval only; the other choices leave their former
        // values, so they mean something only with spInt.
        r.SetP = TSetPastille::spInt;
        r.Min = SN10->ValeurI();
        r.Max = SN11->ValeurI();
    } else
        r.SetP = RBP2->isChecked() ? TSetPastille::spToute : TSetPastille::spUne;
    QRadioButton* composants[] = {RBC1, RBC2, RBC3, RBC4};
    for (int i = 0; i < 4; ++i)
        if (composants[i]->isChecked())
            r.SetC = static_cast<TSetComposant>(i);
    accept();
}

bool ChoisirPortee(QWidget* owner, model::TSetPastComp& portee, const std::string& texteInfo,
                   TDlgMode127 mode, const std::function<void(const std::string&)>& sauver) {
    TDlg127 dlg(owner);
    // These fields must be filled before exec, because FormShow reads them as soon as the dialog
    // is shown.
    dlg.SetPastComp = portee;
    dlg.TexteInfo = texteInfo;
    dlg.Mode = mode;
    dlg.AvantChangement = sauver;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    portee = dlg.SetPastComp;
    return true;
}

} // namespace dialogs
