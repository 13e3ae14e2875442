/*
 * Builds a two-pad resistor or capacitor footprint from radio buttons, three dimensions and a
 * model pad, and hands it to the caller. Control changes are read into Mode106, Dim and Pref, and
 * ConstruireRC rebuilds C from these three, so C is a result and not a place to keep edits.
 * ExecuterDlg106 runs the dialog modally; OK() checks the pads, rebuilds C and adds its names
 * before the dialog closes.
 */
#include "board/dialogs/rc_generator_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "board/dialogs/footprint_preview.h"
#include "foundation/dialog_state.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/numbers.h"
#include "foundation/translation.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/partner_links.h"
#include "foundation/ui/qt_text.h"
#include "model/board_options.h"
#include "platform/canvas.h"
#include "render/footprint_drawing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

TDlg106::TDlg106(QWidget* owner) : QDialog(owner), C(std::make_unique<model::TComposant>()) {
    Cadre = render::CreerCadreDialogue(*this, "Dlg106", "Placer une résistance ou un condensateur");
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TabComposant"), "Composant");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Modèle");
    RB5 = Radio(Dans(g), Nom("RB5"), "Résistance");
    RB6 = Radio(Dans(g), Nom("RB6"), "Condensateur", true);
    g = GroupeVertical({p, l}, SansNom(), "Forme");
    RB10 = Radio(Dans(g), Nom("RB10"), "Rectangulaire", true);
    Image1 = Etiquette(Dans(g), Nom("Image1"));
    RB11 = Radio(Dans(g), Nom("RB11"), "Axiale");
    Image2 = Etiquette(Dans(g), Nom("Image2"));
    RB12 = Radio(Dans(g), Nom("RB12"), "Radiale");
    Image3 = Etiquette(Dans(g), Nom("Image3"));

    p = PageDefilante(jpp, Nom("TabDimension"), "Dimension");
    l = Disposition(p);
    // Settings shared by the three dimension fields; Avec adds the label and the start value. The
    // unit is a step of 2.54 mm, so a start value of 4 stands for 10.16 mm.
    const TReglageNombre pas{"", "pas", 1, 100, 0.5, 2, 0};
    SN100 = Nombre({p, l}, Nom("SN100"), pas.Avec("Horizontale", 4));
    SN110 = Nombre({p, l}, Nom("SN110"), pas.Avec("Verticale", 2));
    SN120 = Nombre({p, l}, Nom("SN120"), pas.Avec("Ecartement", 4));
    SN100->SetValeursHint(4);
    SN110->SetValeursHint(2);
    SN120->SetValeursHint(4);
    Label_C = Etiquette({p, l}, Nom("Label_C"));
    Label_P = Etiquette({p, l}, Nom("Label_P"));

    p = PageDefilante(jpp, Nom("TabPastille"), "Pastille");
    l = Disposition(p);
    QWidget* pp = PageDefilante(jpp, Nom("TabPercage"), "Perçage");
    QVBoxLayout* lp = Disposition(pp);
    Pastilles.Creer({p, l}, {pp, lp}, 2);

    p = PageDefilante(jpp, Nom("TabGrille"), "Grille");
    l = Disposition(p);
    RB100 = Radio({p, l}, Nom("RB100"), "Point");
    RB101 = Radio({p, l}, Nom("RB101"), "Ligne continue", true);
    RB102 = Radio({p, l}, Nom("RB102"), "Ligne pointillée");

    Im = Nomme(new foundation::TScrollBoxPaint(this), Nom("Im"));
    Im->setMinimumSize(220, 160);
    Im->OnPaint = [this](foundation::TScrollBoxPaint*) { Dessiner(); };
    // Mouse presses on a scroll area arrive at its viewport, so the filter is installed there and
    // not on Im itself.
    Im->viewport()->installEventFilter(this);

    SBTLM = Bouton(this, Nom("SBTLM"), "Liens");
    CreerBoutons(this, BtnOK, BtnCancel, BtnHelp, "dlg_rc");
    render::DisposerDialogue(*this, Cadre, {SBTLM}, {BtnOK, BtnCancel, BtnHelp});
    // Index 0 puts the preview ahead of what DisposerDialogue laid out, and stretch 1 gives it
    // spare room. With a layout that is not a box the cast yields null and the preview is not
    // inserted.
    if (auto* boite = qobject_cast<QBoxLayout*>(layout()))
        boite->insertWidget(0, Im, 1);

    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(SBTLM, &QPushButton::clicked, this, [this] { foundation::AfficherDlgLienTLM(this); });
    // A new choice toggles two buttons, one off and one on; the test of coche runs ChoisirModele
    // for the one switched on.
    for (QRadioButton* rb : {RB5, RB6, RB10, RB11, RB12})
        connect(rb, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche)
                ChoisirModele();
        });
    for (foundation::TSaisieNombre* sn : {SN100, SN110, SN120})
        connect(sn, &foundation::TSaisieNombre::OnChange, this, [this] {
            LireDimensions();
            Apercu();
        });
    Pastilles.SurChangement(this, [this] {
        LirePastilles();
        Apercu();
    });
    for (QRadioButton* rb : {RB100, RB101, RB102})
        connect(rb, &QRadioButton::toggled, this, [this] {
            ModeGrille = RB100->isChecked()   ? foundation::TModeGrille::mPoint
                         : RB102->isChecked() ? foundation::TModeGrille::mLigneP
                                              : foundation::TModeGrille::mLigneC;
            Apercu();
        });

    // The model pad before any stored state: round 2.00 mm on both sides,
    // drill round 0.80 mm.
    Pref.Numero = 1;
    Pref.Face = model::kSetCuCo;
    Pref.FaceIdem = true;
    Pref.DimCu = Pref.DimCo = {200, 200, model::TForme::fRonde};
    Pref.DimTP = {80, 80, model::TForme::fRonde};
    Pastilles.Afficher(Pref);
    Pastilles.SN1->SetValeursHint(2);
    Pastilles.SN5->SetValeursHint(0.8);
    C->Divers.Face = model::TFace::fCuCo;
    C->Divers.Designator = "C";
    C->Champ[1].Visible = true;
    C->Champ[2].Text = "Valeur";
    C->Champ[2].Visible = true;
    C->Origine = {0, 0};
    // Brings Mode106, Dim and Pref in line with the controls. The C built inside ChoisirModele is
    // provisional, as Dim is read after it; FormShow, Dessiner and OK rebuild it.
    ChoisirModele();
    LireDimensions();
    LirePastilles();
}

// Covers a dialog destroyed without passing through done(); both hand over the same ferme_ flag.
TDlg106::~TDlg106() {
    render::FermerDialogue(*this, ferme_);
}

void TDlg106::done(int r) {
    render::FermerDialogue(*this, ferme_);
    QDialog::done(r);
}

void TDlg106::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The controls are read after OuvrirDialogue, so that the mode, dimensions and pad follow what
// they show once the dialog is open.
void TDlg106::FormShow() {
    render::OuvrirDialogue(*this, Cadre, BtnOK, BtnCancel, BtnHelp);
    ChoisirModele();
    LireDimensions();
    LirePastilles();
    Apercu();
}

// Derives Mode106 from the two radio groups and adapts the form page: for a resistor the
// rectangular form is hidden and RB12 changes its caption.
void TDlg106::ChoisirModele() {
    const bool resistance = RB5->isChecked();
    RB10->setVisible(!resistance);
    Image1->setVisible(!resistance);
    RB12->setText(resistance ? "Verticale" : "Radiale");
    // Hiding RB10 does not uncheck it, so the choice moves to RB11. Once the signals are connected
    // this enters ChoisirModele again; the inner call finds RB10 unchecked, and the outer one then
    // computes the same mode.
    if (resistance && RB10->isChecked())
        RB11->setChecked(true);
    // Example: a resistor with RB12 checked gives resistance true and forme 2, and SN110 is
    // disabled below.
    const int forme = RB10->isChecked() ? 0 : RB11->isChecked() ? 1 : 2;
    Mode106 = Mode106Selon(resistance, forme);
    SN110->SetEnabled(!RB12->isChecked());
    Apercu();
}

void TDlg106::LireDimensions() {
    Dim = Dimensions106(SN100->ValeurR(), SN110->ValeurR(), SN120->ValeurR());
}

void TDlg106::LirePastilles() {
    Pastilles.Lire(Pref);
}

void TDlg106::Apercu() {
    ConstruireRC(*C, Pref, Mode106, Dim);
    Label_P->setText(Q(LabelP106(Dim)));
    Label_C->setText(Q(LabelC106(Mode106, Dim)));
    if (Im->isVisible())
        Im->Invalider();
}

// C is rebuilt before painting, so the drawing and its two lines of text come from the same
// Mode106 and Dim.
void TDlg106::Dessiner() {
    ConstruireRC(*C, Pref, Mode106, Dim);
    const model::TOption& o = model::OptionCourante();
    DessinerApercuEmpreinte(*Im, *C, ModeGrille, {o.Couleur[0], o.Couleur[3], o.Couleur[3]});
    platform::Canvas& c = Im->Canvas();
    c.Font = {"Arial", -12, 0, 0, o.Couleur[3]};
    c.Brush.Style = platform::TBrushStyle::bsClear;
    c.TextOut(4, 4, LabelC106(Mode106, Dim));
    c.TextOut(4, 20, LabelP106(Dim));
}

// Checks a button instead of writing ModeGrille: the toggled handler then sets the mode and
// refreshes the preview, which keeps buttons and drawing in step.
void TDlg106::CyclerGrille() {
    const foundation::TModeGrille m = GrilleSuivante(ModeGrille);
    (m == foundation::TModeGrille::mPoint    ? RB100
     : m == foundation::TModeGrille::mLigneC ? RB101
                                             : RB102)
        ->setChecked(true);
}

bool TDlg106::eventFilter(QObject* objet, QEvent* event) {
    if (objet == Im->viewport() && event->type() == QEvent::MouseButtonPress) {
        CyclerGrille();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

// A refused pad entry returns before C is touched, and the dialog stays open. Otherwise the values
// are read once more and C is rebuilt first, then the names and the position of Champ[1] are
// written over the result.
void TDlg106::OK() {
    if (!SaisiePastilleValide(Pastilles, true))
        return;
    LirePastilles();
    LireDimensions();
    ConstruireRC(*C, Pref, Mode106, Dim);
    C->SetDiversFace();
    const TNoms106 n = Noms106(Mode106, Dim);
    C->Divers.NomFichier = n.NomFichier;
    C->Divers.NomType = n.NomType;
    C->Divers.Designator = n.Designation;
    C->Champ[1].Text = n.Designation;
    C->Champ[1].Pos = {C->Origine.X, C->Origine.Y + n.DecalageChamp1};
    C->PlacerChampSousChamp1();
    accept();
}

std::unique_ptr<model::TComposant> ExecuterDlg106(QWidget* owner) {
    TDlg106 dlg(owner);
    if (dlg.exec() != QDialog::Accepted)
        return nullptr;
    // A member is not moved implicitly on return and a unique_ptr cannot be copied, hence the
    // explicit move. It leaves dlg.C null, which the destructor does not use.
    return std::move(dlg.C);
}

} // namespace dialogs
