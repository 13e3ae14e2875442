/*
 * Shows the eight flags of a TDetection as tick boxes and writes them back when the user accepts.
 * FormShow copies the flags into the boxes, the three selection buttons change the boxes alone,
 * and OK copies them back, so cancelling leaves the filter as it was. Boxes and flags are paired
 * only by position: Cases and Champs must list them in the same order.
 */
#include "board/dialogs/detection_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

namespace dialogs {

using namespace foundation::kit;

namespace {

// The filter's fields in their order.
std::array<bool*, 8> Champs(TDetection& d) {
    // The pointers lead into d itself, so they are valid only as long as d is. Index 4, for
    // example, is Texte here and CBTexte in Cases; changing one list alone would tie a box to the
    // wrong flag.
    return {&d.Pastille, &d.Champ, &d.Piste, &d.Bordure, &d.Texte, &d.Connexion, &d.PlanM, &d.Logo};
}

} // namespace

bool TDetection::AllSelect() const {
    // Names each flag itself instead of using Champs, which needs a non-const object, so a new
    // flag has to be added here as well.
    return Pastille && Champ && Piste && Bordure && Texte && Connexion && PlanM && Logo;
}

void TDetection::SetTrue() {
    for (bool* b : Champs(*this))
        *b = true;
}

TDlg131::TDlg131(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg131");
    setWindowTitle("Objets détectés");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    auto* groupes = new QHBoxLayout;
    principal->addLayout(groupes);
    QGroupBox* composant = GroupeVertical(this, Nom("GBComposant"), "Composant");
    QGroupBox* autre = GroupeVertical(this, Nom("GBAutre"), "Autre");
    groupes->addWidget(composant);
    groupes->addWidget(autre);
    CBPastille = Case(Dans(composant), Nom("CBPastille"), "Pastille");
    CBChamp = Case(Dans(composant), Nom("CBChamp"), "Champ");
    Disposition(composant)->addStretch();
    CBPiste = Case(Dans(autre), Nom("CBPiste"), "Piste");
    CBBordure = Case(Dans(autre), Nom("CBBordure"), "Bordure");
    CBTexte = Case(Dans(autre), Nom("CBTexte"), "Texte");
    CBConnexion = Case(Dans(autre), Nom("CBConnexion"), "Connexion");
    CBPlanM = Case(Dans(autre), Nom("CBPlanM"), "Plan de masse");
    CBLogo = Case(Dans(autre), Nom("CBLogo"), "Image");

    auto* selection = new QHBoxLayout;
    principal->addLayout(selection);
    BtnTout = Bouton(TPlace(this, selection), Nom("BtnTout"), "Tout");
    BtnRien = Bouton(TPlace(this, selection), Nom("BtnRien"), "Rien");
    BtnInverser = Bouton(TPlace(this, selection), Nom("BtnInverser"), "Inverser");
    // Creates the last three buttons and connects Cancel and Help; OK is left to the connection
    // below, because it has to store the ticks first.
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "dlg_detection");

    connect(BtnTout, &QPushButton::clicked, this, [this] { Tout(); });
    connect(BtnRien, &QPushButton::clicked, this, [this] { Rien(); });
    connect(BtnInverser, &QPushButton::clicked, this, [this] { Inverser(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
}

TDlg131::~TDlg131() {
    FermerDialoguePlace(*this);
}

std::array<QCheckBox*, 8> TDlg131::Cases() const {
    return {CBPastille, CBChamp, CBPiste, CBBordure, CBTexte, CBConnexion, CBPlanM, CBLogo};
}

void TDlg131::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg131::FormShow() {
    OuvrirDialoguePlace(*this, BtnOK, BtnCancel, BtnHelp);
    // Done at each showing, so ticks left from a cancelled session are replaced by the filter's
    // present values.
    if (Detection != nullptr)
        MontrerDetection(Cases(), Champs(*Detection));
}

void TDlg131::Tout() {
    CocherCases(Cases(), true);
}

void TDlg131::Rien() {
    CocherCases(Cases(), false);
}

void TDlg131::Inverser() {
    InverserCases(Cases());
}

void TDlg131::OK() {
    // Without a filter, the empty braces give eight null pointers, so there is no flag to write
    // to. The dialog is accepted in both cases.
    if (Detection != nullptr)
        StockerDetection(Cases(), Champs(*Detection));
    else
        StockerDetection(Cases(), {});
    accept();
}

} // namespace dialogs
