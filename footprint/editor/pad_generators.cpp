/*
 * Adds rows and circles of numbered pads to a footprint, and asks for the number at which a
 * renumbering starts. GenererPastilles numbers the model pad and opens one of two dialogs built on
 * TDlgGenerateur. Their OK turns the entries into positions and passes them to Generer, which asks
 * about an overlap, declares the change and has AjouterPastillesSerie copy the model to each
 * position. Lengths are computed in hundredths of a millimetre, with Facteur converting from the
 * chosen unit. The TChangement made by the entry functions must be attached to the dialog before
 * it runs.
 */
#include "footprint/editor/pad_generators.h"

#include "footprint/editor/child.h"
#include "foundation/checked.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "model/pad_series.h"
#include "render/ui/dialog_buttons.h"
#include "render/ui/dialog_frame.h"

#include <QVBoxLayout>

#include <memory>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

namespace {

// An answer other than Oui counts as a refusal.
bool Poursuivre(const char* question) {
    return foundation::AfficherMessage(question, foundation::TTypeMessage::Avertissement,
                                       foundation::TBoutonsMessage::OuiNon) ==
           foundation::TReponseMessage::Oui;
}

void Preparer(QDialog* dlg, const char* nom, const char* titre) {
    dlg->setObjectName(nom);
    dlg->setWindowTitle(titre);
    dlg->setWindowFlags(dlg->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// A pair of unit buttons in a row of their own.
void Unites(QWidget* parent, const char* nomPas, const char* nomMm, bool pas, QRadioButton*& rbPas,
            QRadioButton*& rbMm) {
    // Qt makes radios with the same parent exclusive. The row's own widget keeps the pair apart
    // from other radios in the box: in "Position", choosing a unit would otherwise clear RBOri or
    // RBDec.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    rbPas = Radio({w, l}, Nom(nomPas), "pas", pas);
    rbMm = Radio({w, l}, Nom(nomMm), "mm", !pas);
    l->addStretch();
    Disposition(parent)->addWidget(w);
}

} // namespace

// Numbers follow on from the model's: a model numbered 5 and three positions give pads 5, 6 and 7.
// Each pad is a full copy whose ownership passes to co, and the model keeps its own number. No
// positions means no pads and a result of 0. The checked addition also runs after the last pad, so
// that pad's number must be below the largest int32_t.
int AjouterPastillesSerie(model::TComposant& co, const model::TPastille& modele,
                          const std::vector<model::TPoint>& positions) {
    int32_t numero = modele.Numero;
    for (const model::TPoint p : positions) {
        auto pa = std::make_unique<model::TPastille>(modele);
        pa->Numero = numero;
        pa->Pos = p;
        co.LPa.Add(std::move(pa));
        numero = foundation::AjouterVerifie(numero, int32_t{1});
    }
    return static_cast<int>(positions.size());
}

// The function is empty until someone assigns it through this reference. It must be set before a
// generator dialog is built, because the constructor decides there whether "Définir" is enabled.
TDefinitionPastille& DefinitionPastilleModele() {
    static TDefinitionPastille f;
    return f;
}

// Gives the hundredths of a millimetre in one unit, a pas being 2.54 mm: an entry of 2 is worth
// 508 in pas and 200 in mm.
double Facteur(const QRadioButton* pas) {
    return pas->isChecked() ? 254 : 100;
}

// ---- What the two generators share

TDlgGenerateur::TDlgGenerateur(model::TComposant& co, model::TPastille& pa, model::TPoint origine,
                               const char* nom, const char* titre, const char* aide, QWidget* owner)
    : QDialog(owner), Co(&co), Pa(&pa), Origine(origine),
      DefinirPastille(DefinitionPastilleModele()) {
    Preparer(this, nom, titre);
    auto* principal = new QVBoxLayout(this);
    // This pane is left empty for the derived constructors, whose own boxes thus appear above the
    // pad's description although they are created later.
    Contenu = new QWidget(this);
    Disposition(Contenu)->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(Contenu);
    QGroupBox* g = GroupeVertical({this, principal}, SansNom(), "Pastille");
    LForme = Etiquette(Dans(g), Nom("LForme"));
    LTrou = Etiquette(Dans(g), Nom("LTrou"));
    LNum = Etiquette(Dans(g), Nom("LNum"));
    SpeedButton1 = BoutonOutil(Dans(g), Nom("SpeedButton1"), "Définir");
    SpeedButton1->setEnabled(static_cast<bool>(DefinirPastille));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        if (DefinirPastille && DefinirPastille(this, *Pa, *Co))
            AfficherModele();
    });
    principal->addStretch();
    // The callback runs on a click, long after construction, so the call reaches the OK of the
    // derived dialog.
    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, principal, aide, [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;
}

// The derived part is already destroyed here, but the child widgets still exist until the Qt base
// destructor runs, so their state can still be written.
TDlgGenerateur::~TDlgGenerateur() {
    render::EcrireEtatDialogue(this, etatEcrit_);
}

void TDlgGenerateur::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The saved state is reloaded at each show. The pad's description is then taken from the model
// itself.
void TDlgGenerateur::FormShow() {
    render::LireEtatsDialogue(*this);
    AfficherModele();
}

void TDlgGenerateur::AfficherModele() {
    LForme->setText(Q(Pa->TexteInfoDim_Cu()));
    LTrou->setText(Q("Trou de perçage: " + Pa->TexteInfoDim_TP()));
    LNum->setText(Q("Numéro initial: " + std::to_string(Pa->Numero)));
}

void TDlgGenerateur::Generer(bool chevauchement, const char* question,
                             const std::vector<model::TPoint>& positions) {
    // A refused overlap adds no pad and declares no change, yet closes the dialog with the same
    // result as a generation. An accepted result alone therefore does not prove that pads were
    // added.
    if (chevauchement && !Poursuivre(question)) {
        accept();
        return;
    }
    // The change is declared before the first pad is added, with the caption as its label. A
    // dialog without a Changement generates all the same.
    if (Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
    AjouterPastillesSerie(*Co, *Pa, positions);
    accept();
}

// ---- The row

TDlg15::TDlg15(model::TComposant& co, model::TPastille& pa, model::TPoint origine, QWidget* owner)
    : TDlgGenerateur(co, pa, origine, "Dlg15", "Générer une ligne de pastilles",
                     "Dlg_LignePastille", owner) {
    QGroupBox* g = GroupeVertical(Dans(Contenu), SansNom(), "Ligne");
    SN1 = Nombre(Dans(g), Nom("SN1"), {"Angle de la ligne", "°", 0, 360, 1, 2, 0});
    SN3 = Nombre(Dans(g), Nom("SN3"), {"Ecart inter pastille", "pas", 0, 10000, 1, 2, 2});
    Unites(g, "RBPas1", "RBmm1", true, RBPas1, RBmm1);
    SN4 = Nombre(Dans(g), Nom("SN4"), {"Nombre de pastille", "", 1, 100, 1, 0, 10});
    g = GroupeVertical(Dans(Contenu), SansNom(), "Position");
    RBOri = Radio(Dans(g), Nom("RBOri"), "A partir de l'origine du repère ( X )", true);
    RBDec = Radio(Dans(g), Nom("RBDec"), "A partir de l'origine du repère, avec un décalage de:");
    SNX = Nombre(Dans(g), Nom("SNX"), {"X", "mm", -1000, 1000, 0.1, 2, 0});
    SNY = Nombre(Dans(g), Nom("SNY"), {"Y", "mm", -1000, 1000, 0.1, 2, 0});
    Unites(g, "RBPas2", "RBmm2", false, RBPas2, RBmm2);
    SN1->SetValeursHint(0);
    SN3->SetValeursHint(2);
    SN4->SetValeursHint(10);
    SNX->SetValeursHint(0);
    SNY->SetValeursHint(0);
    for (QRadioButton* rb : {RBPas1, RBmm1, RBOri, RBDec, RBPas2, RBmm2})
        connect(rb, &QRadioButton::toggled, this, [this] { ActualiserUnites(); });
    // The radios received their initial state before they were connected, so the first update has
    // to be called directly.
    ActualiserUnites();
}

// The figures are not converted here: 2 pas becomes 2 mm when the unit changes, and Facteur
// applies the chosen unit when the positions are computed. The offset and its units are enabled
// only with RBDec, the one case where Positions reads them.
void TDlg15::ActualiserUnites() {
    SN3->SetTexte2(RBPas1->isChecked() ? "pas" : "mm");
    const bool decalage = RBDec->isChecked();
    for (foundation::TSaisieNombre* sn : {SNX, SNY}) {
        sn->SetEnabled(decalage);
        sn->SetTexte2(RBPas2->isChecked() ? "pas" : "mm");
    }
    RBPas2->setEnabled(decalage);
    RBmm2->setEnabled(decalage);
}

std::vector<model::TPoint> TDlg15::Positions() const {
    model::TPoint depart = Origine;
    if (RBDec->isChecked()) {
        // The Y entry counts upwards, the footprint's Y downwards.
        const double f = Facteur(RBPas2);
        // With the origin at (1000, 1000), an offset of 1 mm in X and 2 mm in Y starts the row at
        // (1100, 800). Checked arithmetic keeps a far origin plus an offset from wrapping round.
        depart.X = foundation::AjouterVerifie(depart.X, foundation::Arrondi(SNX->ValeurR() * f));
        depart.Y = foundation::SoustraireVerifie(depart.Y, foundation::Arrondi(SNY->ValeurR() * f));
    }
    return model::PositionsLigne(depart, SN1->ValeurR(), SN3->ValeurR() * Facteur(RBPas1),
                                 SN4->ValeurI());
}

// The overlap test gets the same converted gap as Positions. The positions are computed as an
// argument, so before the question appears and before the footprint is changed.
void TDlg15::OK() {
    Generer(model::ChevauchementLigne(*Pa, SN3->ValeurR() * Facteur(RBPas1)),
            "Attention, les pastilles vont se chevaucher.\r\rPoursuivre  ?", Positions());
}

// ---- The circle

TDlg13::TDlg13(model::TComposant& co, model::TPastille& pa, model::TPoint origine, QWidget* owner)
    : TDlgGenerateur(co, pa, origine, "Dlg13", "Générer un cercle de pastilles",
                     "Dlg_CerclePastille", owner) {
    QGroupBox* g = GroupeVertical(Dans(Contenu), SansNom(), "Cercle");
    SN1 = Nombre(Dans(g), Nom("SN1"), {"Angle initial", "°", 0, 360, 1, 2, 0});
    SN2 = Nombre(Dans(g), Nom("SN2"), {"Ecart inter pastille", "°", 0, 360, 1, 2, 36});
    // The direction has a box of its own, so its two radios are exclusive without affecting the
    // units below.
    QGroupBox* sens = GroupeVertical(Dans(g), SansNom(), "Sens de rotation");
    RBH = Radio(Dans(sens), Nom("RBH"), "Horaire", true);
    RBAH = Radio(Dans(sens), Nom("RBAH"), "Anti horaire");
    SN3 = Nombre(Dans(g), Nom("SN3"), {"Rayon", "pas", 0, 360, 1, 2, 2});
    Unites(g, "RBPas", "RBmm", true, RBPas, RBmm);
    SN4 = Nombre(Dans(g), Nom("SN4"), {"Nombre de pastille", "", 1, 100, 1, 0, 10});
    g = GroupeVertical(Dans(Contenu), SansNom(), "Centre");
    RBOri = Radio(Dans(g), Nom("RBOri"), "Origine du repère ( X )", true);
    SN1->SetValeursHint(0);
    SN2->SetValeursHint(36);
    SN3->SetValeursHint(3);
    SN4->SetValeursHint(10);
    for (QRadioButton* rb : {RBPas, RBmm})
        connect(rb, &QRadioButton::toggled, this,
                [this] { SN3->SetTexte2(RBPas->isChecked() ? "pas" : "mm"); });
}

// The origin is the only centre on offer, so RBOri is not consulted. The angles stay in degrees
// and only the radius is converted: 2 pas gives 508.
std::vector<model::TPoint> TDlg13::Positions() const {
    return model::PositionsCercle(Origine, SN1->ValeurR(), SN2->ValeurR(),
                                  SN3->ValeurR() * Facteur(RBPas), SN4->ValeurI(),
                                  RBH->isChecked());
}

// The test looks at the count and the angular gap, not at the radius or the pad's size. The
// initial 10 pads at 36 degrees make exactly one full turn.
void TDlg13::OK() {
    Generer(model::ChevauchementCercle(SN4->ValeurI(), SN2->ValeurR()),
            "Attention, les pastilles vont se chevaucher sur le cercle.\r\rPoursuivre  ?",
            Positions());
}

// ---- The renumbering start

TDlg04::TDlg04(QWidget* owner) : QDialog(owner) {
    Preparer(this, "Dlg04", "Renuméroter les pastilles");
    auto* principal = new QVBoxLayout(this);
    SN1 = Nombre({this, principal}, Nom("SN1"), {"Numéroter à partir de", "", 0, 100000, 1, 0, 1});
    SN1->SetValeursHint(1);
    principal->addStretch();
    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, principal, "Dlg_renum", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;
}

TDlg04::~TDlg04() {
    render::EcrireEtatDialogue(this, etatEcrit_);
}

void TDlg04::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg04::FormShow() {
    render::LireEtatsDialogue(*this);
}

// An invalid entry keeps the dialog open. Otherwise the change is declared under the caption, but
// no pad is renumbered here: the dialog only supplies the starting number.
void TDlg04::OK() {
    if (SN1->ValeurNonValide(true))
        return;
    if (Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
    accept();
}

// ---- From the window

bool GenererPastilles(TChild& fenetre, model::TPastille& modele, bool cercle) {
    // The series continues after the highest number in use: with 8 as the highest, the first new
    // pad is 9. The caller's model is renumbered even if the dialog is then cancelled.
    modele.Numero = foundation::AjouterVerifie(fenetre.Cp->NumeroPastilleMax(), int32_t{1});
    // This is declared before the dialog so that it is destroyed after it, and the dialog's
    // pointer to it stays valid throughout. Its label is empty until Generer supplies the caption.
    model::TChangement changement(fenetre, "");
    std::unique_ptr<TDlgGenerateur> dlg;
    if (cercle)
        dlg = std::make_unique<TDlg13>(*fenetre.Cp, modele, fenetre.Vue.Origine1, &fenetre);
    else
        dlg = std::make_unique<TDlg15>(*fenetre.Cp, modele, fenetre.Vue.Origine1, &fenetre);
    dlg->Changement = &changement;
    return render::ExecuterDansChangement(*dlg, changement);
}

// Since 0 is a number the user can enter, a cancelled dialog is reported as an empty optional and
// not as a special value.
std::optional<int> DemanderPremierNumero(TChild& fenetre) {
    model::TChangement changement(fenetre, "");
    TDlg04 dlg(&fenetre);
    dlg.Changement = &changement;
    if (!render::ExecuterDansChangement(dlg, changement))
        return std::nullopt;
    return dlg.SN1->ValeurI();
}

} // namespace footprint
