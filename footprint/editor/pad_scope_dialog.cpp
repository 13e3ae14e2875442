/*
 * Lets the user choose which pads a property change applies to, and hands the choice back in a
 * TSetPastComp. ChoisirPorteePastille gives the dialog its own copy of the scope; showing the
 * dialog runs FormShow, which carries that copy into the controls, and OK writes the controls back
 * into it. The caller's scope is replaced after acceptance alone, so a cancelled dialog leaves it
 * as it was. SetPastComp and TexteInfo must therefore be filled in before the dialog is shown.
 */
#include "footprint/editor/pad_scope_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;
using model::TSetPastille;

TDlg09::TDlg09(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg09");
    setWindowTitle("Appliquer les modifications");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    Label6 = Etiquette(ici, Nom("Label6"));
    RB10 = Radio(ici, Nom("RB10"), "", true);
    RB11 = Radio(ici, Nom("RB11"), "A toutes les pastiles");
    RB12 = Radio(ici, Nom("RB12"), "De la pastille");
    auto* groupe = new QButtonGroup(this);
    for (QRadioButton* b : {RB10, RB11, RB12})
        groupe->addButton(b);
    auto* intervalle = new QHBoxLayout;
    principal->addLayout(intervalle);
    // Both number fields share these settings and differ in caption and starting value; FormShow
    // replaces the limits once the footprint is known.
    const TReglageNombre numero{"", "", 0, 0, 1, 0, 0};
    SN10 = Nombre({this, intervalle}, Nom("SN10"), numero.Avec("Pastille min", 5));
    SN11 = Nombre({this, intervalle}, Nom("SN11"), numero.Avec("Pastille max", 0));

    auto* rangee = new QHBoxLayout;
    rangee->addStretch();
    BtnOK = Bouton({this, rangee}, Nom("BtnOK"), "OK");
    BtnCancel = Bouton({this, rangee}, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton({this, rangee}, Nom("BtnHelp"), "Aide");
    BtnOK->setDefault(true);
    principal->addLayout(rangee);

    // The two numbers have a meaning for the range alone, so they follow RB12 each time it is
    // switched.
    connect(RB12, &QRadioButton::toggled, this, [this](bool intervalle) {
        SN10->SetEnabled(intervalle);
        SN11->SetEnabled(intervalle);
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(1, "Dlg_App_Modif"); });
}

// The controls are filled here and not in the constructor, because SetPastComp and TexteInfo are
// assigned between construction and exec.
void TDlg09::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg09::FormShow() {
    foundation::ChargerGlypheBouton(BtnOK, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(BtnCancel, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    const model::TSetPastComp& r = SetPastComp;
    QRadioButton* radios[] = {RB10, RB11, RB12};
    // The enum value serves as the index, so the array must keep the order of TSetPastille: spUne,
    // spToute, spInt. A new value needs its button here and its case in OK.
    radios[static_cast<int>(r.SetP)]->setChecked(true);
    RB10->setText(Q("Uniquement à la pastille n° " +
                    (r.Pa != nullptr ? std::to_string(r.Pa->Numero) : std::string())));
    // The range lies between the footprint's lowest and highest numbers.
    int32_t mini = 0, maxi = 0;
    // Without a footprint, or with one that has no pads, both limits stay 0.
    if (r.Co != nullptr && r.Co->LPa.Count() > 0) {
        mini = r.Co->LPa.NumeroMin();
        maxi = r.Co->LPa.NumeroMax();
    }
    for (foundation::TSaisieNombre* sn : {SN10, SN11}) {
        sn->SetMin(mini);
        sn->SetMax(maxi);
    }
    // The upper end starts at the highest pad number: with pads numbered 1 to 14, SN11 shows 14.
    SN11->SetValeurI(maxi);
    Label6->setText(Q("Appliquer (" + TexteInfo + ")"));
    // Set by hand as well, since toggled is not emitted when the checked button stays the same:
    // RB10 is checked from construction, so opening on spUne would otherwise leave the fields as
    // they were built.
    SN10->SetEnabled(RB12->isChecked());
    SN11->SetEnabled(RB12->isChecked());
}

void TDlg09::OK() {
    model::TSetPastComp& r = SetPastComp;
    if (RB12->isChecked()) {
        // The second field is checked after the first one passes, and nothing is written to the
        // scope before both have.
        if (!SN10->ValeurValide(true) || !SN11->ValeurValide(true))
            return;
        r.SetP = TSetPastille::spInt;
        r.Min = SN10->ValeurI();
        r.Max = SN11->ValeurI();
    } else {
        // Min and Max keep their earlier values here, so a reader of the scope must look at SetP
        // first.
        r.SetP = RB11->isChecked() ? TSetPastille::spToute : TSetPastille::spUne;
    }
    accept();
}

bool ChoisirPorteePastille(QWidget* owner, model::TSetPastComp& portee,
                           const std::string& texteInfo) {
    TDlg09 dlg(owner);
    dlg.SetPastComp = portee;
    dlg.TexteInfo = texteInfo;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    portee = dlg.SetPastComp;
    return true;
}

} // namespace footprint
