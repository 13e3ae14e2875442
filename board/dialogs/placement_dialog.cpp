/*
 * Edits one component in place through three pages: side, mirror and holes; position; rotation.
 * The constructor builds the controls, then loads them: RemplirPastilles fills both pad lists and
 * AfficherPosition shows the chosen pad relative to the first origin. ModifierPosition moves the
 * component at once and reloads the lists, while the other two pages wait for OK. Both paths go
 * through Changement, which calls the caller's hook before the first edit only. Cancel just closes
 * the dialog and does not take back a move already made.
 */
#include "board/dialogs/placement_dialog.h"

#include "document/ui/footprint_faces.h"
#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/translation.h"
#include "foundation/geometry.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"
#include "model/board_options.h"
#include "model/pad.h"
#include "render/ui/dialog_frame.h"

#include <QComboBox>

#include <cmath>

namespace dialogs {

namespace {

using foundation::Case;
using foundation::Dans;
using foundation::Nom;
using foundation::Radio;
using foundation::TUnite;
using platform::TPoint;

} // namespace

TDlg128::TDlg128(model::TVardo& vd, TUnite unite, model::TComposant& c, QWidget* owner)
    : QDialog(owner), Vd(vd), C(c), Unite(unite) {
    // The pages beside their tree; no control state is kept between openings.
    Cadre = render::CreerCadreDialogue(*this, "Dlg128",
                                       "Modifier le placement & la position: " + C.Champ[1].Text);
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* placement = foundation::Page(jpp, Nom("TabPlacement"), " Placement ");
    const auto& couleurs = model::OptionCourante().Couleur;
    RB1 = foundation::RadioLegende(Dans(placement), Nom("RB1"), "Normal", Nom("Pan1"), couleurs[6]);
    RB2 = foundation::RadioLegende(Dans(placement), Nom("RB2"),
                                   "CMS " + model::TexteFace(model::TFace::fCu, 2, false),
                                   Nom("Pan2"), couleurs[11]);
    RB3 = foundation::RadioLegende(Dans(placement), Nom("RB3"),
                                   "CMS " + model::TexteFace(model::TFace::fCo, 2, false),
                                   Nom("Pan3"), couleurs[12]);
    // The user cannot pick this one. OK has no branch for it, so while it stays checked the pads
    // keep the faces they have.
    RB4 = Radio(Dans(placement), Nom("RB4"), "Mixte");
    RB4->setEnabled(false);
    foundation::Etiquette(Dans(placement), Nom("Label1"),
                          "Attention: Une modification s'appliquera à \ntoutes les pastilles du "
                          "composant.");
    CBox10 = Case(Dans(placement), Nom("CBox10"), "Forcer les trous des pastilles à 0 mm");
    CBox11 = Case(Dans(placement), Nom("CBox11"),
                  "Inverser le composant ( Effet miroir 2D horizontal )");

    QWidget* position = foundation::Page(jpp, Nom("TabPosition"), " Position ");
    CB1 = foundation::Liste(Dans(position), Nom("CB1"));
    // Shared by both coordinates. At the limit of 100000 in cm, 100000 * 1000 gives 1e8 hundredths
    // of a millimetre, which still fits the 32-bit conversion in ModifierPosition.
    const foundation::TReglageNombre pos{"", "mm", -100000, 100000, 1, 2, 0};
    SNX = foundation::Nombre(Dans(position), Nom("SNX"), pos.Avec("Position X", 0));
    SNY = foundation::Nombre(Dans(position), Nom("SNY"), pos.Avec("Position Y", 0));
    foundation::Etiquette(Dans(position), Nom("Label2"), "( Par rapport à l'origine 1 du repère )");
    RBPas = Radio(Dans(position), Nom("RBPas"), "Pas");
    RBmm = Radio(Dans(position), Nom("RBmm"), "mm", true);
    RBcm = Radio(Dans(position), Nom("RBcm"), "cm");
    CBox20 = Case(Dans(position), Nom("CBox20"), "Déplacer les pistes avec le composant");
    SB1 = foundation::Bouton(Dans(position), Nom("SB1"), "Modifier la position");

    QWidget* rotation = foundation::Page(jpp, Nom("TabRotation"), "Rotation");
    SNRot = foundation::Nombre(Dans(rotation), Nom("SNRot"),
                               {"Angle de rotation", "°", -360, 360, 1, 0, 0});
    CB2 = foundation::Liste(Dans(rotation), Nom("CB2"));
    foundation::Etiquette(Dans(rotation), Nom("Label3"), "Axe de rotation ");
    foundation::Etiquette(Dans(rotation), Nom("Label4"),
                          "- Les pastilles non rondes ne tournent pas.");
    foundation::Etiquette(Dans(rotation), Nom("Label5"), "- Les pistes ne sont pas modifiées.");

    BtnOK = foundation::Bouton(this, Nom("BtnOK"), "OK");
    BtnCancel = foundation::Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = foundation::Bouton(this, Nom("BtnHelp"), "Aide");
    render::DisposerDialogue(*this, Cadre, {}, {BtnOK, BtnCancel, BtnHelp});
    BtnOK->setDefault(true);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_Modif_Placement"); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB1, &QPushButton::clicked, this, [this] { ModifierPosition(); });
    // The signal also fires for the button being switched off, so only the one switched on acts
    // and a change of unit reloads the values once.
    connect(RBPas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChangerUnite(TUnite::uPas);
    });
    connect(RBmm, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChangerUnite(TUnite::uMm);
    });
    connect(RBcm, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChangerUnite(TUnite::uCm);
    });
    connect(CB1, &QComboBox::currentIndexChanged, this, [this] { AfficherPosition(); });
    connect(CB2, &QComboBox::currentIndexChanged, this, [this] { AfficherPosition(); });

    // The face as the pads have it.
    C.SetDiversFace();
    document::CocherFace(C.Divers.Face, RB1, RB2, RB3, RB4);
    RemplirPastilles();
    {
        // Blocked so that setting the initial button does not run ChangerUnite; the position is
        // loaded once, by the explicit call below.
        const QSignalBlocker b1(RBPas), b2(RBmm), b3(RBcm);
        (Unite == TUnite::uPas ? RBPas : Unite == TUnite::uCm ? RBcm : RBmm)->setChecked(true);
    }
    AfficherPosition();
}

void TDlg128::showEvent(QShowEvent* event) {
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->AvecTreeView(Cadre.TV);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    QDialog::showEvent(event);
}

// Any unit other than steps and centimetres counts as millimetres. An offset of 508 shows as 2
// steps, 5.08 mm or 0.51 cm.
int32_t TDlg128::Facteur() const {
    return Unite == TUnite::uPas ? 254 : Unite == TUnite::uCm ? 1000 : 100;
}

void TDlg128::RemplirPastilles() {
    // With the signals blocked, refilling does not refresh the position, so a caller has to run
    // AfficherPosition afterwards.
    const QSignalBlocker b1(CB1), b2(CB2);
    CB1->clear();
    CB2->clear();
    const bool pads = C.LPa.Count() > 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{CB1, SNX, SNY, SB1, RBPas, RBmm, RBcm, CBox20})
        w->setEnabled(pads);
    // Without pads there is nothing to position by; the single entry stands for the component's
    // origin, which OK then takes as the axis.
    if (!pads) {
        CB2->addItem("Axe = Origine du composant");
        CB2->setEnabled(false);
        return;
    }
    CB2->setEnabled(true);
    // Entries go in pad order, so an index in either list is also the index for GetPastille.
    for (const model::TPastille* p : C.LPa) {
        const QString t = QString::fromStdString(p->TexteInfoBref());
        CB1->addItem(t);
        CB2->addItem(t);
    }
    CB1->setCurrentIndex(0);
    CB2->setCurrentIndex(0);
}

void TDlg128::AfficherPosition() {
    const int i = CB1->currentIndex();
    if (i < 0 || i >= C.LPa.Count())
        return;
    const TPoint o = Vd.Dive.Origine1;
    const TPoint p = C.GetPastille(i)->Pos;
    // Here NewPos is an offset from the origin, whereas ModifierPosition stores board coordinates
    // in it.
    NewPos = {p.X - o.X, p.Y - o.Y};
    const double k = Facteur();
    const std::string unite = Unite == TUnite::uPas ? "pas" : Unite == TUnite::uCm ? "cm" : "mm";
    for (auto [sn, v] : {std::pair{SNX, NewPos.X}, std::pair{SNY, NewPos.Y}}) {
        sn->SetTexte2(unite);
        sn->SetValeurR(v / k);
        sn->SetValeursHint(true, sn->ValeurR(), true, sn->ValeurR());
    }
    // Read back from the entries rather than taken from v / k, so that an untouched entry compares
    // equal in ModifierPosition.
    montreX_ = SNX->ValeurR();
    montreY_ = SNY->ValeurR();
    montrePos_ = p;
}

void TDlg128::ChangerUnite(TUnite u) {
    Unite = u;
    AfficherPosition();
}

void TDlg128::Changement() {
    if (!sauve_ && AvantChangement)
        AvantChangement();
    sauve_ = true;
}

void TDlg128::ModifierPosition() {
    const int i = CB1->currentIndex();
    if (i < 0 || i >= C.LPa.Count() || !SNX->ValeurValide(true) || !SNY->ValeurValide(true))
        return;
    const TPoint o = Vd.Dive.Origine1;
    const double k = Facteur();
    const model::TPastille& pa = *C.GetPastille(i);
    // A value left as shown stands for the pad's own coordinate, which the
    // two decimals may not give back exactly.
    auto coordonnee = [k](double v, double montre, int32_t exacte, int32_t origine) {
        // For example, an offset of 100 in steps is 100 / 254, shown as 0.39; converting that back
        // gives 99.06, so 99, and the component would creep by 0.01 mm each time.
        return v == montre ? exacte
                           : foundation::AjouterVerifie(
                                 origine, static_cast<int32_t>(std::nearbyint(v * k)));
    };
    NewPos = {coordonnee(SNX->ValeurR(), montreX_, pa.Pos.X, o.X),
              coordonnee(SNY->ValeurR(), montreY_, pa.Pos.Y, o.Y)};
    // An unchanged position takes no undo level, moves nothing and leaves FichierSale alone.
    if (NewPos == pa.Pos)
        return;
    Changement();
    // The whole component shifts by the difference between the pad's new and old positions, so its
    // other pads follow.
    Vd.DeplacerComposant(C, {NewPos.X - pa.Pos.X, NewPos.Y - pa.Pos.Y}, CBox20->isChecked());
    RemplirPastilles();
    AfficherPosition();
    if (Repeindre)
        Repeindre();
    FichierSale = true;
}

void TDlg128::OK() {
    if (!SNRot->ValeurValide(true))
        return;
    // Runs after the angle is validated, so a refused entry leaves no undo level behind.
    Changement();
    if (CBox11->isChecked())
        C.Miroir2D_H();
    if (RB1->isChecked())
        C.ModifierFace(model::kSetCuCo);
    else if (RB2->isChecked())
        C.ModifierFace(model::kSetCu);
    else if (RB3->isChecked())
        C.ModifierFace(model::kSetCo);
    if (CBox10->isChecked())
        C.ModifierDimTP(model::TDimPastille{0, 0, model::TForme::fRonde});
    const int angle = SNRot->ValeurI();
    if (angle != 0) {
        const int i = CB2->currentIndex();
        // Read after the mirror, so the axis is where the pad lies now. It is a copy, because the
        // turn works on the component that owns this pad.
        const TPoint axe =
            C.LPa.Count() > 0 && i >= 0 && i < C.LPa.Count() ? C.GetPastille(i)->Pos : C.Origine;
        C.Tourner(axe, angle);
    }
    accept();
}

} // namespace dialogs
