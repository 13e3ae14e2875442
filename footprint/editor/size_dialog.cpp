/*
 * Builds the size and colour dialog, previews the resulting size and applies the choices to the
 * footprint. The radios, number fields and check boxes signal Actualiser, which gets the scale
 * from Facteur and refreshes texts and enabled states. C and Changement are borrowed pointers to
 * be set before the dialog is shown, because FormShow reads the footprint then. The footprint is
 * touched only in OK, after validation and confirmation; ModifierTailleCouleur ties the dialog to
 * an editor window.
 */
#include "footprint/editor/size_dialog.h"

#include "footprint/editor/child.h"
#include "footprint/symbol/designer_texts.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"
#include "model/changement.h"
#include "model/component.h"
#include "render/ui/dialog_buttons.h"
#include "render/ui/dialog_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

TDlg17::TDlg17(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg17");
    setWindowTitle("Modifier la taille & la couleur");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};

    QGroupBox* taille = GroupeVertical(ici, SansNom(), "Taille");
    RB0 = Radio(Dans(taille), Nom("RB0"), "Ne pas modifier", true);
    RB1 = Radio(Dans(taille), Nom("RB1"), "Multiplier par 2");
    RB2 = Radio(Dans(taille), Nom("RB2"), "Diviser par 2");
    // One setting serves both factor fields, so multiplying and dividing start from the same
    // rules.
    const TReglageNombre facteur{"", "", 0.1, 10, 0.1, 2, 1.5};
    auto* l3 = new QHBoxLayout;
    RB3 = Radio(TPlace(taille, l3), Nom("RB3"), "Multiplier par");
    SN3 = Nombre(TPlace(taille, l3), Nom("SN3"), facteur);
    Disposition(taille)->addLayout(l3);
    auto* l4 = new QHBoxLayout;
    RB4 = Radio(TPlace(taille, l4), Nom("RB4"), "Diviser par");
    SN4 = Nombre(TPlace(taille, l4), Nom("SN4"), facteur);
    Disposition(taille)->addLayout(l4);
    for (foundation::TSaisieNombre* sn : {SN3, SN4}) {
        sn->SetAfficherT1(false);
        sn->SetAfficherT2(false);
    }
    PanAttention = Etiquette(Dans(taille), Nom("PanAttention"),
                             "Attention: Les pastilles peuvent ne plus tomber sur la grille\n"
                             "et cette opération n'est pas obligatoirement réversible.");
    render::PanneauAttention(PanAttention);
    auto* tailles = new QGridLayout;
    tailles->addWidget(new QLabel("Taille actuelle", taille), 0, 0);
    LabTailleAct = Etiquette(taille, Nom("LabTailleAct"));
    tailles->addWidget(LabTailleAct, 0, 1);
    tailles->addWidget(new QLabel("Taille future", taille), 1, 0);
    LabTailleFut = Etiquette(taille, Nom("LabTailleFut"));
    tailles->addWidget(LabTailleFut, 1, 1);
    Disposition(taille)->addLayout(tailles);

    QGroupBox* couleur = GroupeVertical(ici, SansNom(), "Couleur");
    CBColor1 =
        Case(Dans(couleur), Nom("CBColor1"), "Modifier la couleur des 4 champs ( Nom, valeur...)");
    CBColor2 = Case(Dans(couleur), Nom("CBColor2"), "Modifier la couleur des textes");
    auto* lc = new QHBoxLayout;
    Etiquette(TPlace(couleur, lc), SansNom(), "Nouvelle couleur");
    ColorPanel1 = Couleur(TPlace(couleur, lc), Nom("ColorPanel1"), 0);
    ColorPanel1->setFixedSize(89, 25);
    lc->addStretch();
    Disposition(couleur)->addLayout(lc);

    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, principal, "Dlg_ModifierTaille", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;

    // Connected only once the widgets exist, because Actualiser uses controls from both groups.
    // Switching radios calls it twice, for the one released and the one chosen, which is harmless
    // as it only recomputes the display.
    for (QRadioButton* r : {RB0, RB1, RB2, RB3, RB4})
        connect(r, &QRadioButton::toggled, this, [this] { Actualiser(); });
    for (foundation::TSaisieNombre* sn : {SN3, SN4})
        connect(sn, &foundation::TSaisieNombre::OnChange, this, [this] { Actualiser(); });
    for (QCheckBox* c : {CBColor1, CBColor2})
        connect(c, &QCheckBox::toggled, this, [this] { Actualiser(); });
    Actualiser();
}

TDlg17::~TDlg17() {
    // The controls can still be read here: Qt deletes child widgets in the base class destructor,
    // after this body.
    render::EcrireEtatDialogue(this, ferme_);
}

void TDlg17::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg17::FormShow() {
    // Comes before the settings below so that they win: CBColor1 starts unchecked whatever was
    // read.
    render::LireEtatsDialogue(*this);
    CBColor1->setChecked(false);
    SN3->SetValeursHint(1.5);
    SN4->SetValeursHint(1.5);
    // Cleared at each show, so no size is left from an earlier footprint. A footprint that is
    // missing or empty keeps this default value, which Actualiser takes as "no size".
    TailleAct = foundation::TTaille{};
    if (C != nullptr) {
        if (!C->IsVide())
            C->CalculerTaille(TailleAct, true);
        ColorPanel1->SetColor(C->Couleur());
    }
    // Needed even if no control changed, since a new TailleAct sends no signal.
    Actualiser();
}

// Gives the choice as one multiplier for the preview: "Diviser par" with 4 gives 0.25. On false,
// facteur is left at 1 and must not be used as a result.
bool TDlg17::Facteur(double& facteur) const {
    facteur = 1;
    if (RB1->isChecked())
        facteur = 2;
    else if (RB2->isChecked())
        facteur = 0.5;
    else if (RB3->isChecked() || RB4->isChecked()) {
        foundation::TSaisieNombre* sn = RB3->isChecked() ? SN3 : SN4;
        // Tested before the division below, so the inverse is taken only of a value the field
        // accepts.
        if (!sn->ValeurValide(false))
            return false;
        facteur = RB3->isChecked() ? sn->ValeurR() : 1 / sn->ValeurR();
    }
    return true;
}

// Brings the whole display in line with the controls and TailleAct; it changes no footprint data
// and can be called at any time after construction.
void TDlg17::Actualiser() {
    SN3->SetEnabled(RB3->isChecked());
    SN4->SetEnabled(RB4->isChecked());
    // The warning goes with the free factors only, not with the plain doubling and halving.
    PanAttention->setVisible(RB3->isChecked() || RB4->isChecked());
    ColorPanel1->setEnabled(CBColor1->isChecked() || CBColor2->isChecked());
    // An empty footprint has no size to show.
    const bool vide = TailleAct == foundation::TTaille{};
    LabTailleAct->setText(vide ? QString("Taille non définie") : Q(symbol::TexteTaille(TailleAct)));
    // Validity is tested before emptiness, so a bad factor is reported even for a footprint
    // without a size.
    double facteur = 1;
    if (!Facteur(facteur))
        LabTailleFut->setText("[ Valeur non valide ]");
    else
        LabTailleFut->setText(vide ? QString("Taille non définie")
                                   : Q(symbol::TexteTailleEchelle(TailleAct, facteur)));
}

// Builds the text from the captions of the chosen controls, so it follows any change of wording:
// RB1 gives " - Taille: Multiplier par 2" and a CR. With RB0 and no box checked the list is empty.
std::string TDlg17::ListeOperations() const {
    std::string r;
    auto taille = [&r](const QRadioButton* rb, const std::string& suite) {
        r += " - " + std::string("Taille") + ": " + rb->text().toStdString() + suite + "\r";
    };
    if (RB1->isChecked())
        taille(RB1, "");
    else if (RB2->isChecked())
        taille(RB2, "");
    else if (RB3->isChecked())
        taille(RB3, " " + foundation::ReelEnTexte(SN3->ValeurR(), 2));
    else if (RB4->isChecked())
        taille(RB4, " " + foundation::ReelEnTexte(SN4->ValeurR(), 2));
    for (const QCheckBox* c : {CBColor1, CBColor2})
        if (c->isChecked())
            r += " - " + c->text().toStdString() + "\r";
    return r;
}

void TDlg17::OK() {
    // Only the field of the chosen radio is checked; a bad value left in the other one does not
    // block OK.
    if ((RB3->isChecked() && !SN3->ValeurValide(true)) ||
        (RB4->isChecked() && !SN4->ValeurValide(true)))
        return;
    // Asked before Changer, so an answer other than Yes leaves both the footprint and the change
    // record alone.
    if (foundation::AfficherMessage("L'empreinte va subir les opérations suivantes: \r\r" +
                                        ListeOperations() + "\r\rPoursuivre  ?",
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return;
    if (C != nullptr) {
        // The change is announced before the first modification; the handler below drops it again
        // if scaling throws.
        if (Changement != nullptr)
            Changement->Changer(windowTitle().toStdString());
        try {
            const foundation::TDirHV hv = foundation::TDirHV::dirHV;
            // The second argument tells enlarging from reducing, so a divisor is passed as typed
            // and not as the inverse that Facteur computes.
            if (RB1->isChecked())
                C->Agrandir(2, true, hv);
            else if (RB2->isChecked())
                C->Agrandir(2, false, hv);
            else if (RB3->isChecked())
                C->Agrandir(SN3->ValeurR(), true, hv);
            else if (RB4->isChecked())
                C->Agrandir(SN4->ValeurR(), false, hv);
        } catch (const std::exception& e) {
            // The footprint stays as it was, and so does the dialog.
            if (Changement != nullptr)
                Changement->Abandonner();
            foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
            return;
        }
        // Colouring follows scaling, so a scaling that throws returns before any colour is
        // altered. The last two arguments carry the two boxes, fields first and texts second.
        if (CBColor1->isChecked() || CBColor2->isChecked())
            C->ModifierColor(ColorPanel1->Color(), false, false, false, CBColor1->isChecked(),
                             CBColor2->isChecked());
    }
    accept();
}

bool ModifierTailleCouleur(TChild& child) {
    // Declared before the dialog, so it is destroyed after it and dlg.Changement stays valid for
    // the dialog's whole life. The footprint itself remains owned by child.Cp.
    model::TChangement changement(child, "Modifier la taille & la couleur");
    TDlg17 dlg(&child);
    dlg.C = child.Cp.get();
    dlg.Changement = &changement;
    const bool ok = render::ExecuterDansChangement(dlg, changement);
    if (ok)
        child.Redessiner();
    return ok;
}

} // namespace footprint
