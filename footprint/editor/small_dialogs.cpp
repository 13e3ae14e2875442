/*
 * Holds the editor's small modal dialogs and the window commands that run them. TPetitDialogue
 * supplies the title, the main layout, the buttons and the announcement of a change; the dialogs
 * load their controls when shown and write back only in OK. A command sets the dialog's pointers
 * to the data first, then runs it, for the footprint dialogs within a TChangement.
 * Characteristics, placement and closed contour are finished by their own OK, whereas
 * ModifierTrait and TournerEmpreinte do further work after the dialog closes. The pick filter
 * changes a TDetection and needs no change record.
 */
#include "footprint/editor/small_dialogs.h"

#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "foundation/display_texts.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"
#include "model/changement.h"
#include "model/component.h"
#include "render/ui/dialog_buttons.h"
#include "render/ui/dialog_frame.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Converts a field to the hundredths stored in the model, 0.25 becoming 25. Rounding comes before
// the cast because a product may fall just short: 0.29 * 100 is slightly under 29 in binary and
// would be cut to 28.
int32_t Centiemes(const foundation::TSaisieNombre* sn) {
    return static_cast<int32_t>(std::nearbyint(sn->ValeurR() * 100));
}

// A line edit or list behind its caption.
template <class W> W* Ligne(QWidget* dlg, QFormLayout* form, const char* libelle, W* w) {
    // Returns the widget with its own type, so a constructor can create, place and store it in one
    // statement.
    form->addRow(new QLabel(QString::fromUtf8(libelle), dlg), w);
    return w;
}

// The dialog's change with the window as its host; the window repaints
// after OK (it is marked modified when the footprint changed).
template <class D> bool Executer(TChild& child, D& dlg, const std::string& op) {
    // The record lives only during this call while the dialog belongs to the caller, so
    // dlg.Changement must not be used after the return.
    model::TChangement changement(child, op);
    dlg.Changement = &changement;
    const bool ok = render::ExecuterDansChangement(dlg, changement);
    if (ok)
        child.Redessiner();
    return ok;
}

} // namespace

// Derived constructors add their controls to Principal and call Boutons after them, which keeps
// the buttons at the bottom.
TPetitDialogue::TPetitDialogue(QWidget* owner, const char* nom, const char* titre)
    : QDialog(owner) {
    setObjectName(nom);
    setWindowTitle(QString::fromUtf8(titre));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Principal = new QVBoxLayout(this);
}

// The lambda calls OK() at click time, so the button reaches the derived dialog's own version.
void TPetitDialogue::Boutons(const char* sujetAide) {
    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, Principal, sujetAide, [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;
}

// Announces the change under the window title. A dialog's OK calls it after validation and before
// its first write; without a Changement it does nothing.
void TPetitDialogue::Sauver() {
    if (Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
}

// ---- Characteristics

TDlg06::TDlg06(QWidget* owner) : TPetitDialogue(owner, "Dlg06", "Définir les caractéristiques") {
    auto* form = new QFormLayout;
    Principal->addLayout(form);
    Edit1 = Ligne(this, form, "Fabriquant:", Edition(this, Nom("Edit1")));
    Edit2 = Ligne(this, form, "Image:", Edition(this, Nom("Edit2")));
    Edit3 = Ligne(this, form, "Commentaire:", Edition(this, Nom("Edit3")));
    SN1 = Nombre(TPlace(this, Principal), Nom("SN1"), {"Prix", "", 0, 2000000, 1, 5, 0.0});
    auto* special = new QFormLayout;
    Principal->addLayout(special);
    CBox1 = Ligne(this, special, "Spécial", Liste(this, Nom("CBox1")));
    // The position in the list is the enum value itself. FormShow and OK cast between the two, so
    // the entries must stay in enum order, starting at 0.
    for (int i = 0; i < 5; ++i)
        CBox1->addItem(Q(model::TexteTypeSpecial(static_cast<model::TSpecialKV>(i))));
    auto* textes = new QHBoxLayout;
    CBT = Case(TPlace(this, textes), Nom("CBT"), "Afficher les textes");
    LabT = Etiquette(TPlace(this, textes), Nom("LabT"));
    Principal->addLayout(textes);
    Boutons("Dlg_carac");
}

void TDlg06::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg06::FormShow() {
    // Set before the test of C, so the price field is ready even without a footprint.
    SN1->SetTexte2(foundation::OptionDossierCourant().Devise);
    SN1->SetValeursHint(0);
    if (C == nullptr)
        return;
    const model::TDivers& d = C->Divers;
    Edit1->setText(Q(d.Fabriquant));
    Edit2->setText(Q(d.Image));
    Edit3->setText(Q(d.Commentaire));
    // The price is stored in hundredths: 1250 is shown as 12.5, and OK turns 12.5 back into 1250.
    SN1->SetValeurR(d.Prix / 100.0);
    const int special = static_cast<int>(d.Special);
    // A value beyond the list selects nothing instead of a wrong entry; OK then leaves the stored
    // one alone.
    CBox1->setCurrentIndex(special < CBox1->count() ? special : -1);
    const int n = C->LTe.Count();
    CBT->setChecked(d.TexteVisible);
    // Without texts the box is locked but still shows the stored flag, so OK writes the same flag
    // back.
    CBT->setEnabled(n > 0);
    LabT->setText(n > 0 ? Q("( Nombre de texte: " + std::to_string(n) + " )")
                        : QString("( Aucun texte )"));
}

void TDlg06::OK() {
    // The fields are checked before Sauver, so a refused entry leaves the dialog open with nothing
    // announced or written.
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        if (!render::EditionValide(e))
            return;
    if (!SN1->ValeurValide(true))
        return;
    if (C != nullptr) {
        Sauver();
        model::TDivers& d = C->Divers;
        d.Fabriquant = Texte(Edit1);
        d.Image = Texte(Edit2);
        d.Commentaire = Texte(Edit3);
        // Rounded before the cast, for the same reason as in Centiemes.
        d.Prix = static_cast<int32_t>(std::nearbyint(SN1->ValeurR() * 100));
        if (CBox1->currentIndex() >= 0)
            d.Special = static_cast<model::TSpecialKV>(CBox1->currentIndex());
        d.TexteVisible = CBT->isChecked();
    }
    accept();
}

// ---- Placement

TDlg07::TDlg07(QWidget* owner) : TPetitDialogue(owner, "Dlg07", "Définir le placement") {
    // The radios mirror the footprint's face, whereas the three boxes below are one-time actions:
    // FormShow does not set them and OK runs those that are checked.
    QGroupBox* g = GroupeVertical(TPlace(this, Principal), SansNom(), "Placement");
    RB1 = RadioLegende(Dans(g), Nom("RB1"), "Normal", Nom("Pan1"), OptionCourante().Couleur[2],
                       &Pan1);
    // Green and red (BGR).
    RB2 = RadioLegende(Dans(g), Nom("RB2"), "CMS côté cuivre", Nom("Pan2"), 0x008000, &Pan2);
    RB3 = RadioLegende(Dans(g), Nom("RB3"), "CMS côté composant", Nom("Pan3"), 0x0000FF, &Pan3);
    RB4 = Radio(Dans(g), Nom("RB4"), "Mixte");
    for (foundation::TColorPanel* p : {Pan1, Pan2, Pan3})
        p->setFixedSize(25, 17);
    // "Mixte" can be shown by FormShow, as code may still check a disabled radio, but the user
    // cannot pick it.
    RB4->setEnabled(false);
    CBTrou = Case(TPlace(this, Principal), Nom("CBTrou"), "Forcer à 0 mm les trous de percage");
    CB_Cu_Co =
        Case(TPlace(this, Principal), Nom("CB_Cu_Co"), "Dim. pastilles Cu = Dim. pastilles Co");
    CB_Co_Cu =
        Case(TPlace(this, Principal), Nom("CB_Co_Cu"), "Dim. pastilles Co = Dim. pastilles Cu");
    Boutons("Dlg_CMS");
}

void TDlg07::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg07::FormShow() {
    if (C == nullptr)
        return;
    switch (C->Divers.Face) {
    case model::TFace::fCu:
        RB2->setChecked(true);
        break;
    case model::TFace::fCo:
        RB3->setChecked(true);
        break;
    case model::TFace::fMixte:
        RB4->setChecked(true);
        break;
    // Any other face value counts as the normal placement.
    default:
        RB1->setChecked(true);
        break;
    }
}

void TDlg07::OK() {
    if (C != nullptr) {
        Sauver();
        // RB4 has no branch: a mixed footprint keeps its faces unless another radio was chosen.
        if (RB1->isChecked())
            C->ModifierFace(model::kSetCuCo);
        else if (RB2->isChecked())
            C->ModifierFace(model::kSetCu);
        else if (RB3->isChecked())
            C->ModifierFace(model::kSetCo);
        // Runs after the change of face and before the two copies between sides, which therefore
        // work on the dimensions it leaves.
        if (CBTrou->isChecked())
            C->ModifierDimTP(model::TDimPastille{0, 0, model::TForme::fRonde});
        if (CB_Cu_Co->isChecked())
            C->ModifierDimTP_Cu_Egal_Co();
        // With both copy boxes checked, this one works on the result of the copy just above.
        if (CB_Co_Cu->isChecked())
            C->ModifierDimTP_Co_Egal_Cu();
    }
    accept();
}

// ---- Closed contour

TDlg08::TDlg08(QWidget* owner) : TPetitDialogue(owner, "Dlg08", "Modifier un contour fermé") {
    QGroupBox* g = GroupeVertical(TPlace(this, Principal), SansNom(), "Couleur");
    RB1 = Radio(Dans(g), Nom("RB1"), "Défaut", true);
    auto* ligne = new QHBoxLayout;
    RB2 = Radio(TPlace(g, ligne), Nom("RB2"), "Particulière");
    ColorPanel1 = Couleur(TPlace(g, ligne), Nom("ColorPanel1"), 0);
    ColorPanel1->setFixedSize(89, 25);
    Disposition(g)->addLayout(ligne);
    auto* form = new QFormLayout;
    Principal->addLayout(form);
    CB1 = Ligne(this, form, "Style intérieur", Liste(this, Nom("CB1")));
    // The list position is the TBrushStyle value, which FormShow and OK rely on when they cast.
    for (int i = 0; i < 8; ++i)
        CB1->addItem(Q(foundation::TexteBrushStyle(static_cast<foundation::TBrushStyle>(i))));
    Boutons("dlg_contour_ferme");
}

void TDlg08::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg08::FormShow() {
    if (Zone == nullptr)
        return;
    (Zone->ColorDef ? RB1 : RB2)->setChecked(true);
    // The zone's colour is loaded only when it has one of its own; otherwise the panel keeps the 0
    // it was built with.
    if (!Zone->ColorDef)
        ColorPanel1->SetColor(Zone->Color);
    const int style = static_cast<int>(Zone->Style);
    // A style the list does not hold gives no selection, and OK then keeps it.
    CB1->setCurrentIndex(style < CB1->count() ? style : -1);
}

void TDlg08::OK() {
    if (Zone != nullptr) {
        Sauver();
        Zone->ColorDef = RB1->isChecked();
        // Reads the ColorDef assigned just above, so the order matters. Going back to the default
        // stores 0 and forgets the particular colour.
        Zone->Color = Zone->ColorDef ? 0 : ColorPanel1->Color();
        if (CB1->currentIndex() >= 0)
            Zone->Style = static_cast<foundation::TBrushStyle>(CB1->currentIndex());
    }
    accept();
}

// ---- Line of a contour or an arc

TDlg11::TDlg11(QWidget* owner) : TPetitDialogue(owner, "Dlg11", "Modifier un contour") {
    SN1 = Nombre(TPlace(this, Principal), Nom("SN1"), {"Epaisseur", "mm", 0.1, 10, 0.1, 2, 0.25});
    QGroupBox* style = GroupeVertical(TPlace(this, Principal), SansNom(), "Style");
    // Left empty here, because the entries depend on whether an arc or a contour is edited, and
    // those pointers are set after construction.
    CoB1 = Liste(Dans(style), Nom("CoB1"));
    CB3 = Case(Dans(style), Nom("CB3"), "Appliquer à tous les contours");
    QGroupBox* largeur = GroupeVertical(TPlace(this, Principal), SansNom(), "Epaisseur");
    CB10 = Case(Dans(largeur), Nom("CB10"), "A tous les contours");
    CB11 = Case(Dans(largeur), Nom("CB11"), "A tous les arcs de cercle");
    CB12 = Case(Dans(largeur), Nom("CB12"), "A tous les contours fermés");
    Boutons("Dlg_contour");
}

TDlg11::~TDlg11() {
    // Done in the destructor body, while the child controls still exist.
    render::EcrireEtatDialogue(this, ferme_);
}

void TDlg11::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg11::FormShow() {
    // Emptied first, otherwise a second show would append the entries again.
    CoB1->clear();
    // Arc takes precedence: if both pointers are set, the dialog edits the arc, here and in OK.
    if (Arc != nullptr) {
        setWindowTitle("Modifier un arc");
        CB3->setText("Appliquer à tous les arcs");
        for (int i = 0; i < 3; ++i)
            CoB1->addItem(Q(foundation::TexteArcStyle(static_cast<foundation::TArcStyle>(i))));
    } else {
        setWindowTitle("Modifier un contour");
        CB3->setText("Appliquer à tous les contours");
        for (int i = 0; i < 6; ++i)
            CoB1->addItem(
                Q(foundation::TexteStyloStyle(static_cast<foundation::TStyloStyle>(i), true)));
    }
    // Sits between filling the list and loading the object, so that the object's own style and
    // width have the last word.
    render::LireEtatsDialogue(*this);
    SN1->SetValeursHint(0.1);
    const int style = Arc != nullptr       ? static_cast<int>(Arc->Style)
                      : Contour != nullptr ? static_cast<int>(Contour->Style)
                                           : -1;
    // A style the list does not hold leaves it without selection.
    CoB1->setCurrentIndex(style < CoB1->count() ? style : -1);
    // Widths are stored in hundredths of a millimetre: 25 is shown as 0.25.
    if (Arc != nullptr)
        SN1->SetValeurR(Arc->Width / 100.0);
    else if (Contour != nullptr)
        SN1->SetValeurR(Contour->Width / 100.0);
}

// Writes only the object being edited. The boxes that extend the style or the width to others are
// read by ModifierTrait after the dialog has closed.
void TDlg11::OK() {
    if (!SN1->ValeurValide(true))
        return;
    Sauver();
    const int32_t largeur = Centiemes(SN1);
    const int style = CoB1->currentIndex();
    // Without a selection the object keeps its style.
    if (Arc != nullptr) {
        Arc->Width = largeur;
        if (style >= 0)
            Arc->Style = static_cast<foundation::TArcStyle>(style);
    } else if (Contour != nullptr) {
        Contour->Width = largeur;
        if (style >= 0)
            Contour->Style = static_cast<foundation::TStyloStyle>(style);
    }
    accept();
}

// ---- Rotation

TDlg12::TDlg12(QWidget* owner) : TPetitDialogue(owner, "Dlg12", "Rotation") {
    SN1 = Nombre(TPlace(this, Principal), Nom("SN1"), {"Angle", "degré(s)", 0, 360, 1, 0, 45.0});
    Boutons("Dlg_Rotation");
}

TDlg12::~TDlg12() {
    render::EcrireEtatDialogue(this, ferme_);
}

void TDlg12::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The states are read before the hint value is set, so the call below has the last word on it.
    render::LireEtatsDialogue(*this);
    SN1->SetValeursHint(45);
}

// Checks the angle and announces the change, but turns nothing: TournerEmpreinte reads SN1
// afterwards and does the rotation.
void TDlg12::OK() {
    if (!SN1->ValeurValide(true))
        return;
    Sauver();
    accept();
}

// ---- Pick filter

namespace {

// The order must match the captions in TDlg16, since boxes and fields are paired by position:
// index 3 is the arc in both. The pointers lead into d and are valid only as long as it is.
std::array<bool*, 6> Champs(TDetection& d) {
    return {&d.Pastille, &d.Champ, &d.Contour, &d.Arc, &d.Zone, &d.Texte};
}

} // namespace

TDlg16::TDlg16(QWidget* owner) : TPetitDialogue(owner, "Dlg16", "Objets détectés") {
    const char* const libelles[6] = {"Pastille",      "Champ",         "Contour",
                                     "Arc de cercle", "Contour fermé", "Texte"};
    // Object names count from 1 while the array counts from 0: CB[0] is named "CB1".
    for (std::size_t i = 0; i < CB.size(); ++i)
        CB[i] = Case(TPlace(this, Principal), Nom("CB" + std::to_string(i + 1)), libelles[i]);
    auto* selection = new QHBoxLayout;
    Principal->addLayout(selection);
    BtnTout = Bouton(TPlace(this, selection), Nom("BtnTout"), "Tout");
    BtnRien = Bouton(TPlace(this, selection), Nom("BtnRien"), "Rien");
    BtnInverser = Bouton(TPlace(this, selection), Nom("BtnInverser"), "Inverser");
    Boutons("dlg_detection");
    // The three buttons only tick or clear boxes; the filter is written by OK, so Cancel discards
    // their effect.
    connect(BtnTout, &QPushButton::clicked, this, [this] { Tout(); });
    connect(BtnRien, &QPushButton::clicked, this, [this] { Rien(); });
    connect(BtnInverser, &QPushButton::clicked, this, [this] { Inverser(); });
}

void TDlg16::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg16::FormShow() {
    if (Detection != nullptr)
        render::MontrerDetection(CB, Champs(*Detection));
}

void TDlg16::Tout() {
    render::CocherCases(CB, true);
}

void TDlg16::Rien() {
    render::CocherCases(CB, false);
}

void TDlg16::Inverser() {
    render::InverserCases(CB);
}

void TDlg16::OK() {
    if (Detection != nullptr)
        render::StockerDetection(CB, Champs(*Detection));
    else
        render::StockerDetection(CB, {});
    accept();
}

// ---- The window's commands

bool DefinirCaracteristiques(TChild& child) {
    TDlg06 dlg(&child);
    // A borrowed pointer: the footprint stays owned by child.Cp and must exist until the dialog
    // closes.
    dlg.C = child.Cp.get();
    return Executer(child, dlg, dlg.windowTitle().toStdString());
}

bool DefinirPlacement(TChild& child) {
    TDlg07 dlg(&child);
    dlg.C = child.Cp.get();
    return Executer(child, dlg, dlg.windowTitle().toStdString());
}

// The zone is edited in place, so the reference must stay valid until the dialog has closed.
bool ModifierContourFerme(TChild& child, model::TZoneDessin& zone) {
    TDlg08 dlg(&child);
    dlg.Zone = &zone;
    return Executer(child, dlg, dlg.windowTitle().toStdString());
}

bool ModifierTrait(TChild& child, model::TContour* contour, model::TArc* arc) {
    // Does not go through Executer, because the spreading of style and width has to happen between
    // the dialog's OK and Valider, within the same change.
    model::TChangement changement(child, "Modifier un contour");
    TDlg11 dlg(&child);
    dlg.Contour = contour;
    dlg.Arc = arc;
    dlg.Changement = &changement;
    if (dlg.exec() != QDialog::Accepted) {
        changement.Abandonner();
        return false;
    }
    model::TComposant& c = *child.Cp;
    if (dlg.CB3->isChecked()) {
        // By now OK has written the new style into the edited object, which serves as the model
        // for the others of its kind. An object that kept its style passes that one on.
        if (arc != nullptr)
            for (model::TArc* a : c.LAr)
                a->Style = arc->Style;
        else if (contour != nullptr)
            for (model::TContour* o : c.LCo)
                o->Style = contour->Style;
    }
    // These boxes are independent of the kind edited: with an arc open, CB10 still gives its width
    // to the contours.
    if (dlg.CB10->isChecked() || dlg.CB11->isChecked() || dlg.CB12->isChecked())
        c.ModifierLargeurContour(Centiemes(dlg.SN1), dlg.CB10->isChecked(), dlg.CB11->isChecked(),
                                 dlg.CB12->isChecked());
    changement.Valider();
    child.Redessiner();
    return true;
}

bool TournerEmpreinte(TChild& child) {
    model::TChangement changement(child, "Rotation");
    TDlg12 dlg(&child);
    dlg.Changement = &changement;
    if (dlg.exec() != QDialog::Accepted) {
        // Leaving the dialog without OK drops the change before any rotation is tried.
        changement.Abandonner();
        return false;
    }
    try {
        // The dialog has closed but still exists, so its field can be read. The angle is taken as
        // a whole number, and the origin of the view is passed as the point to turn about.
        child.Cp->Tourner(child.Vue.Origine1, dlg.SN1->ValeurI());
    } catch (const std::exception& e) {
        // The footprint as it was, nothing marked.
        changement.Annuler();
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return false;
    }
    // Reached only if the rotation did not throw, so a failed one is neither validated nor
    // repainted.
    changement.Valider();
    child.Redessiner();
    return true;
}

bool ModifierDetection(QWidget* owner, TDetection& detection) {
    TDlg16 dlg(owner);
    dlg.Detection = &detection;
    // On any other result the caller's filter is unchanged, since only OK writes to it.
    return dlg.exec() == QDialog::Accepted;
}

} // namespace footprint
