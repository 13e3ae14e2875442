/*
 * Runs the modal dialog that defines one pad, either the next to place, one of the footprint or
 * the generators' model, and hands the result back through three entry functions. The constructor
 * builds the controls, and FormShow loads them on the first show. From then on a change of shape
 * or radio runs EtatPlacement and Apercu, which rebuild the working pad PRef from the controls and
 * repaint the preview through Dessiner. OK closes the dialog once Valider agrees, and the entry
 * function then calls Appliquer while the dialog still exists. chargement_ mutes both refresh
 * steps while FormShow fills the controls.
 */
#include "footprint/editor/pad_dialog.h"

#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "footprint/editor/pad_scope_dialog.h"
#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"
#include "platform/errors.h"
#include "render/footprint_drawing.h"
#include "render/ui/footprint_preview.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;
using model::TAMetal;
using model::TPGerber;

namespace {

const char* const kTropPetite = "Le diamètre du trou de perçage est égale ou supérieur aux "
                                "dimensions de la pastille.";
// The names of the four groups of properties, as the scope dialog shows them.
const char* const kGroupes[] = {"Forme + dimensions", "Placement CMS", "Propriété Gerber",
                                "Métallisation du trou"};

// Both the reading in FormShow and the writing in the destructor go through this name, so they
// stay on the same file.
std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

// A TColor keeps red in its lowest byte, while a style sheet wants red first, so the bytes come
// out in reverse order: 0x00AAFF becomes #ffaa00, an orange. The zero padding to two digits
// matters, because a byte of 0 would otherwise give one digit and shift the others.
QString Fond(platform::TColor c) {
    return QString("background-color: #%1%2%3")
        .arg(c & 0xFF, 2, 16, QChar('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QChar('0'));
}

// The preview's colours: pads on both sides in the pad colour, copper side
// green, component side red, the hole in the hole colour.
render::TEtatDessin EtatApercuPastille() {
    // The options are read at each paint, so the preview follows the colours in force. Couleur[2]
    // is also the colour of the "Normal" legend and of PanelCMS, and the green and red below match
    // the two CMS legends, so the colours must be changed together.
    const TOption& o = OptionCourante();
    render::TEtatDessin e;
    render::TParamDessin& p = e.ParamDessin;
    p.NiveauGris = render::TNiveauGris::ngColor;
    p.Blanc = false;
    p.Cible = 1;
    p.FacteurPlume = 1;
    p.CouleurFondPointille = 0xC0C0C0;
    p.CouleurContour = o.Couleur[1];
    e.VisuCanvas.Couleur = render::CouleursDefaut();
    e.VisuCanvas.Couleur[6] = o.Couleur[2];
    e.VisuCanvas.Couleur[11] = 0x008000;
    e.VisuCanvas.Couleur[12] = 0x0000FF;
    e.VisuCanvas.CouleurTrou = o.Couleur[7];
    return e;
}

} // namespace

// Co and P point at the caller's objects, which must outlive the dialog. PRef starts as a copy of
// the pad, and Cap is a private footprint that Dessiner refills for the preview, so drawing never
// touches Co.
TDlg01::TDlg01(QWidget* owner, model::TComposant& co, model::TPastille& p, TDlgActionMode mode,
               platform::TPoint origine)
    : QDialog(owner), Co(&co), P(&p), ActionMode(mode), Origine(origine), PRef(p),
      Cap(std::make_unique<model::TComposant>()) {
    setObjectName("Dlg01");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const platform::TColor couleurPastille = OptionCourante().Couleur[2];

    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    principal->addLayout(haut, 1);
    TV = Nomme(new QTreeWidget(this), Nom("TV"));
    TV->setFixedWidth(150);
    haut->addWidget(TV);
    JPP = Nomme(new foundation::TJppPageControl(this), Nom("JPP"));
    haut->addWidget(JPP, 1);
    auto* droite = new QVBoxLayout;
    haut->addLayout(droite, 1);

    // Each of the first four pages: its scope and the button that changes it.
    auto portee = [this](QWidget* page, int i) {
        // Page i owns entry i of LabApp and BtnApp, and the same index selects the scope in Portee
        // and the title in kGroupes. The four calls below must therefore keep the order shape,
        // placement, Gerber, plating. Object names count from 1, so page 0 gets Lab_1app.
        const std::string n = std::to_string(i + 1);
        LabApp[static_cast<std::size_t>(i)] = Etiquette(Dans(page), Nom("Lab_" + n + "app"));
        LabApp[static_cast<std::size_t>(i)]->setWordWrap(true);
        BtnApp[static_cast<std::size_t>(i)] =
            Bouton(Dans(page), Nom("Btn_" + n + "app"), "Modifier...");
        connect(BtnApp[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { ChoisirPortee(i); });
    };

    QWidget* forme = PageDefilante(JPP, Nom("TabForme"), "  Forme + Dimensions  ");
    render::TTextesSaisiesPastille textes;
    textes.Idem = "Forme côté cuivre  = Forme côté composants";
    textes.Cuivre = "Côté cuivre";
    textes.Composant = "Côté composant";
    textes.NomTrou = "CBox3";
    textes.PanneauxCouleur = false;
    Pastilles.Creer(Dans(forme), Dans(forme), 1, textes);
    PanelCMS = Bouton(Dans(forme), Nom("PanelCMS"), "Normal");
    portee(forme, 0);

    QWidget* cms = PageDefilante(JPP, Nom("TabCMS"), "CMS");
    RB100 = RadioLegende(Dans(cms), Nom("RB100"), "Normal", Nom("Pan1"), couleurPastille, nullptr,
                         true);
    RB101 =
        RadioLegende(Dans(cms), Nom("RB101"), "CMS côté cuivre ( vert )", Nom("Pan2"), 0x008000);
    RB102 = RadioLegende(Dans(cms), Nom("RB102"), "CMS côté composants ( rouge )", Nom("Pan3"),
                         0x0000FF);
    portee(cms, 1);

    QWidget* gerber = PageDefilante(JPP, Nom("TabGerber"), "Gerber");
    RB200 = Radio(Dans(gerber), Nom("RB200"), "Aucune", true);
    RB201 = Radio(Dans(gerber), Nom("RB201"), "Frein thermique 1 ( + )");
    RB202 = Radio(Dans(gerber), Nom("RB202"), "Frein thermique 2 ( x )");
    RB203 = Radio(Dans(gerber), Nom("RB203"), "Noyée ( si plan de masse Isolant )");
    portee(gerber, 2);

    QWidget* metal = PageDefilante(JPP, Nom("TabMetal"), "Métallisation");
    RB300 = Radio(Dans(metal), Nom("RB300"), "Aucune", true);
    RB301 = Radio(Dans(metal), Nom("RB301"), "Placage 30.48 µm");
    RB302 = Radio(Dans(metal), Nom("RB302"), "Placage 35.56 µm");
    portee(metal, 3);

    QWidget* avance = PageDefilante(JPP, Nom("TabAvance"), "Avancé");
    SNNum = Nombre(Dans(avance), Nom("SNNum"), {"Numéro", "", 1, 100000, 1, 0, 1});
    LabX = Etiquette(Dans(avance), Nom("LabX"), "Position par rapport à l'origine du repère");
    SNX = Nombre(Dans(avance), Nom("SNX"), {"X", "mm", -100000, 100000, 0.1, 2, 0});
    LabY = Etiquette(Dans(avance), Nom("LabY"), "");
    SNY = Nombre(Dans(avance), Nom("SNY"), {"Y", "mm", -100000, 100000, 0.1, 2, 0});
    JPP->AvecTreeView(TV);
    JPP->SetWidthOnglet();

    // Each group of radios exclusive within itself.
    for (std::initializer_list<QRadioButton*> g :
         {std::initializer_list<QRadioButton*>{RB100, RB101, RB102},
          {RB200, RB201, RB202, RB203},
          {RB300, RB301, RB302}}) {
        // Qt's automatic exclusivity works only between radios with the same parent widget. A
        // button group is exclusive by default whatever the parents are, so the choice holds even
        // if a page nests its radios differently.
        auto* groupe = new QButtonGroup(this);
        for (QRadioButton* b : g)
            groupe->addButton(b);
    }

    PanAlerte = Etiquette({this, droite}, Nom("PanAlerte"));
    PanAlerte->setStyleSheet(Fond(0x00AAFF));
    PanAlerte->setWordWrap(true);
    PanAlerte->setText(Q(std::string("Avertissement: ") + "\n" +
                         "Le diamètre du trou de perçage est égale" + "\n" +
                         "ou supérieur aux dimensions de la pastille."));
    PanAlerte->hide();
    SBP = Nomme(new foundation::TScrollBoxPaint(this), Nom("SBP"));
    SBP->setMinimumSize(200, 200);
    droite->addWidget(SBP, 1);
    SBP->OnPaint = [this](foundation::TScrollBoxPaint*) { Dessiner(); };
    // A scroll area receives its mouse events on the viewport, so the filter that catches the
    // right click has to be installed there and not on SBP itself.
    SBP->viewport()->installEventFilter(this);

    auto* rangee = new QHBoxLayout;
    rangee->addStretch();
    BtnOK = Bouton({this, rangee}, Nom("BtnOK"), "OK");
    BtnCancel = Bouton({this, rangee}, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton({this, rangee}, Nom("BtnHelp"), "Aide");
    BtnOK->setDefault(true);
    principal->addLayout(rangee);

    // Design values, which are also the hints' defaults.
    const double defauts[] = {2, 2, 2, 2, 0.8, 0.8};
    foundation::TSaisieNombre* saisies[] = {Pastilles.SN1, Pastilles.SN2, Pastilles.SN3,
                                            Pastilles.SN4, Pastilles.SN5, Pastilles.SN6};
    // In aPlacer these values stay when no saved state can be read. In the other modes FormShow
    // replaces them with the pad's own sizes.
    for (int i = 0; i < 6; ++i) {
        saisies[i]->SetValeurR(defauts[i]);
        saisies[i]->SetValeursHint(defauts[i]);
    }
    SNNum->SetValeursHint(1);

    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(1, "Dlg_ModifPastille"); });
    connect(PanelCMS, &QPushButton::clicked, this, [this] { PlacementSuivant(); });
    // The handlers are connected after the design values and the initial radios are set, so
    // building the dialog triggers no refresh. EtatPlacement goes first so that the enabled groups
    // already match the choice when the preview is redrawn.
    Pastilles.SurChangement(this, [this] {
        EtatPlacement();
        Apercu();
    });
    for (QRadioButton* b : {RB100, RB101, RB102, RB200, RB201, RB202, RB203, RB300, RB301, RB302})
        connect(b, &QRadioButton::toggled, this, [this](bool coche) {
            // A change of choice emits toggled twice, once for the radio left and once for the
            // radio taken. Ignoring the first gives a single refresh per change.
            if (!coche)
                return;
            EtatPlacement();
            Apercu();
        });

    // ModifierPastille also uses this caption as the label of its undo step, so a new wording
    // changes both.
    switch (ActionMode) {
    case TDlgActionMode::aModifier:
        setWindowTitle("Modifier une pastille");
        break;
    case TDlgActionMode::aModifierSpecial:
        setWindowTitle("Définir les pastilles à générées");
        break;
    default:
        setWindowTitle("Placer une pastille");
        break;
    }
}

// Only the placing mode keeps its controls for the next opening; the other two take their values
// from an existing pad. The child widgets are still alive in this body, since Qt deletes them
// later in the base destructor. A file error ends as a message because an exception leaving a
// destructor would terminate the program.
TDlg01::~TDlg01() {
    if (ActionMode != TDlgActionMode::aPlacer)
        return;
    try {
        foundation::EcrireDlgIni(this, FichierEtat(), false);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

void TDlg01::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event again when the dialog is hidden and shown once more. Loading just the
    // first time keeps such an event from overwriting what the user has entered.
    if (!montre_) {
        montre_ = true;
        FormShow();
    }
}

// The order is that of the first four pages and of kGroupes. The index is not checked, so callers
// must stay within 0 to 3.
model::TSetPastComp& TDlg01::Portee(int groupe) {
    model::TSetPastComp* r[] = {&SetPC_DF, &SetPC_CMS, &SetPC_Gerber, &SetPC_Metal};
    return *r[groupe];
}

void TDlg01::FormShow() {
    foundation::ChargerGlypheBouton(BtnOK, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(BtnCancel, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    // While this is set, the handlers of the controls return at once. Without it, the first radio
    // set below would run Apercu, which would copy half-loaded controls into PRef.
    chargement_ = true;
    PRef = *P;
    const bool modifier = ActionMode == TDlgActionMode::aModifier;
    if (ActionMode == TDlgActionMode::aPlacer) {
        // The dialog starts from the last pad defined.
        try {
            if (foundation::SectionDlgExiste(this, FichierEtat()))
                foundation::LireDlgIni(this, FichierEtat(), false);
        } catch (const platform::EErreur&) {
            // The design values stay.
        }
    } else {
        // Each scope starts as this pad alone: spUne, with Min and Max both equal to its present
        // number. Unless the user widens a scope, OK therefore leaves the other pads as they are.
        for (int i = 0; i < 4; ++i)
            Portee(i) = {&PRef,     Co,        model::TSetPastille::spUne,
                         P->Numero, P->Numero, model::TSetComposant::scUn};
        Pastilles.Afficher(*P);
        const model::TSetFace f = P->Face;
        (f == model::kSetCu ? RB101 : f == model::kSetCo ? RB102 : RB100)->setChecked(true);
        QRadioButton* gerber[] = {RB200, RB201, RB202, RB203};
        // A value beyond the last radio is shown as the last one, which also keeps the index
        // inside the array: a Gerber value of 5 selects RB203. The plating below is limited to
        // index 2 in the same way.
        gerber[std::min<int>(static_cast<int>(P->Gerber), 3)]->setChecked(true);
        QRadioButton* metal[] = {RB300, RB301, RB302};
        metal[std::min<int>(static_cast<int>(P->Autre.Metal), 2)]->setChecked(true);
        // Positions are held in hundredths of a millimetre, while the entries show millimetres
        // from the frame's origin: a pad at 1254 with the origin at 1000 shows 2.54.
        SNX->SetValeurR((P->Pos.X - Origine.X) / 100.0);
        SNY->SetValeurR((P->Pos.Y - Origine.Y) / 100.0);
    }
    // This comes after the saved state is read, so the entry holds the number of the caller's pad
    // whatever that state put there.
    SNNum->SetValeurI(P->Numero);
    // The scopes and the position count only in aModifier, the one mode where Appliquer uses them,
    // so their controls are disabled in the others.
    for (QPushButton* b : BtnApp)
        b->setEnabled(modifier);
    for (QWidget* w : {static_cast<QWidget*>(LabX), static_cast<QWidget*>(LabY)})
        w->setEnabled(modifier);
    SNX->SetEnabled(modifier);
    SNY->SetEnabled(modifier);
    AfficherPortees();
    // This must be cleared before the calls below, because EtatPlacement and Apercu return at once
    // while it is set.
    chargement_ = false;
    Pastilles.Actualiser();
    EtatPlacement();
    Apercu();
}

// Only the modifying modes turn the scope into text. For a new pad FormShow leaves the scopes
// unset, so that case needs its fixed sentence.
void TDlg01::AfficherPortees() {
    for (int i = 0; i < 4; ++i) {
        std::string t;
        if (ActionMode == TDlgActionMode::aPlacer)
            t = "A cette nouvelle pastille";
        else if (ActionMode == TDlgActionMode::aModifierSpecial)
            t = "Aux pastilles qui seront générées";
        else
            t = model::TexteSetPastCompP(Portee(i));
        LabApp[static_cast<std::size_t>(i)]->setText(Q(t));
    }
}

void TDlg01::ChoisirPortee(int groupe) {
    // The scope is handed over by reference and edited in place, so a true answer only needs the
    // labels redone.
    if (ChoisirPorteePastille(this, Portee(groupe), kGroupes[groupe]))
        AfficherPortees();
}

void TDlg01::EtatPlacement() {
    if (chargement_)
        return;
    render::TSaisiesPastille& s = Pastilles;
    const bool cu = RB101->isChecked(), co = RB102->isChecked();
    s.LabelCu->setText(co ? "Côté cuivre ( n.u. car CMS )" : "Côté cuivre");
    s.LabelCo->setText(cu ? "Côté composant ( n.u. car CMS )" : "Côté composant");
    PanelCMS->setText(cu ? "CMS Cu" : co ? "CMS Co" : "Normal");
    PanelCMS->setStyleSheet(Fond(cu ? 0x008000 : co ? 0x0000FF : OptionCourante().Couleur[2]));
    s.CB10->setEnabled(!cu && !co);
    // A pad on one side leaves the other side's group disabled. A normal pad uses the copper
    // group, and the component group as well unless CB10 is checked. With RB102 and CB10 both
    // checked, groupeCu is false and groupeCo true: CB10 is disabled but keeps its tick, which is
    // why co is tested before it.
    const bool groupeCu = !co;
    const bool groupeCo = co || (!cu && !s.CB10->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(s.LabelCu), static_cast<QWidget*>(s.CBox11)})
        w->setEnabled(groupeCu);
    s.SN1->SetEnabled(groupeCu);
    s.SN2->SetEnabled(groupeCu);
    for (QWidget* w : {static_cast<QWidget*>(s.LabelCo), static_cast<QWidget*>(s.CBox12)})
        w->setEnabled(groupeCo);
    s.SN3->SetEnabled(groupeCo);
    s.SN4->SetEnabled(groupeCo);
}

// Checking the next radio is enough: its toggled handler runs EtatPlacement and Apercu, so nothing
// is refreshed here.
void TDlg01::PlacementSuivant() {
    (RB100->isChecked() ? RB101 : RB101->isChecked() ? RB102 : RB100)->setChecked(true);
}

// The number and the position are left out: Valider stores the number, and Appliquer computes the
// position from its entries. This also runs at each repaint, so a face, Gerber property or plating
// written into PRef by other code lasts only until the next paint.
void TDlg01::LireControles() {
    model::TPastille& p = PRef;
    p.Face = RB101->isChecked()   ? model::kSetCu
             : RB102->isChecked() ? model::kSetCo
                                  : model::kSetCuCo;
    Pastilles.Lire(p);
    p.Gerber = RB201->isChecked()   ? TPGerber::gFreinT1
               : RB202->isChecked() ? TPGerber::gFreinT2
               : RB203->isChecked() ? TPGerber::gNoyee
                                    : TPGerber::gNone;
    p.Autre.Metal = RB301->isChecked()   ? TAMetal::m30_48
                    : RB302->isChecked() ? TAMetal::m35_56
                                         : TAMetal::mNone;
}

void TDlg01::Apercu() {
    if (chargement_)
        return;
    LireControles();
    // The warning only informs while the user is typing, since a size may pass through invalid
    // values on the way. Valider asks the question that can stop OK.
    PanAlerte->setVisible(!PRef.DimValide());
    if (SBP->isVisible())
        SBP->Invalider();
}

void TDlg01::Dessiner() {
    LireControles();
    model::TPastille p = PRef;
    // Cap is redefined from the pad at each paint and reused. The local copy keeps PRef out of
    // reach of this call, and the face is then applied to the whole one-pad footprint from PRef.
    Cap->DefinirCommePastille(p, model::TFormeContour::fcCarre, false, false);
    Cap->ModifierFace(PRef.Face);
    render::TApercuEmpreinte a;
    a.Point = a.Ligne;
    render::DessinerApercuEmpreinte(*SBP, *Cap, ModeGrille, a, EtatApercuPastille());
}

bool TDlg01::eventFilter(QObject* objet, QEvent* event) {
    if (objet == SBP->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click moves to the next grid style and is consumed. Other events go on to the
        // base class, so the scroll box keeps its normal behaviour.
        ModeGrille = render::GrilleSuivante(ModeGrille);
        SBP->Invalider();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

bool TDlg01::Valider() {
    LireControles();
    // Every shown entry of the sides in use, then the number and position.
    if (!render::SaisiePastilleValide(Pastilles, true))
        return false;
    // On the component side EtatPlacement keeps SN3 and SN4 in use even when CB10 is checked, so
    // this combination gets a check of its own. isHidden tells whether the entry itself was
    // hidden; isVisible would also be false for an entry whose page is not in front.
    if (PRef.Face == model::kSetCo && Pastilles.CB10->isChecked())
        for (foundation::TSaisieNombre* sn : {Pastilles.SN3, Pastilles.SN4})
            if (!sn->isHidden() && sn->ValeurNonValide(true))
                return false;
    for (foundation::TSaisieNombre* sn : {SNNum, SNX, SNY})
        if (sn->ValeurNonValide(true))
            return false;
    PRef.Numero = SNNum->ValeurI();
    PRef.SynchroniserDimension();
    // The question comes last, once the entries are known to be valid, and is asked only when the
    // sizes fail DimValide. An answer other than Oui returns false, so the dialog stays open for a
    // correction.
    if (!PRef.DimValide() &&
        foundation::AfficherMessage(
            std::string(kTropPetite) + "\r\rPoursuivre  ?", foundation::TTypeMessage::Avertissement,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return false;
    return true;
}

void TDlg01::OK() {
    if (Valider())
        accept();
}

void TDlg01::Appliquer() {
    // Outside aModifier the caller's pad simply becomes the working pad, number included. No other
    // pad is concerned and the position entries are not read.
    if (ActionMode != TDlgActionMode::aModifier) {
        *P = PRef;
        return;
    }
    const int32_t numero = PRef.Numero;
    // This reverses the conversion of FormShow: 2.54 with the origin at 1000 gives 1254. Rounding
    // is needed because 0.29 * 100 falls just under 29 in floating point and truncation would give
    // 28.
    const platform::TPoint pos{foundation::Arrondi(SNX->ValeurR() * 100) + Origine.X,
                               foundation::Arrondi(SNY->ValeurR() * 100) + Origine.Y};
    Co->ModifierPastilleForme(PRef, SetPC_DF.SetP, SetPC_DF.Min, SetPC_DF.Max);
    Co->ModifierPastilleFace(PRef, SetPC_CMS.SetP, SetPC_CMS.Min, SetPC_CMS.Max, false);
    Co->ModifierPastilleGerber(PRef, SetPC_Gerber.SetP, SetPC_Gerber.Min, SetPC_Gerber.Max);
    Co->ModifierPastilleMetal(PRef, SetPC_Metal.SetP, SetPC_Metal.Min, SetPC_Metal.Max);
    // The number is written after the four calls because the scopes select pads by the numbers
    // they had when the dialog opened. If pad 5 is renumbered 7, its default range is still 5 to
    // 5, and a pad already carrying 7 would fall outside it.
    P->Numero = numero;
    P->Pos = pos;
}

bool DefinirPastilleAPlacer(QWidget* owner, model::TComposant& co, model::TPastille& p) {
    TDlg01 dlg(owner, co, p, TDlgActionMode::aPlacer);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Appliquer();
    return true;
}

bool ModifierPastille(TChild& fenetre, model::TPastille& p) {
    TDlg01 dlg(&fenetre, *fenetre.Cp, p, TDlgActionMode::aModifier, fenetre.Vue.Origine1);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The undo step is requested after OK, so a cancelled dialog leaves none. SetDiversFace runs
    // inside the same step, once the pads have their new faces.
    fenetre.Commande(dlg.windowTitle().toStdString(), [&] {
        dlg.Appliquer();
        fenetre.Cp->SetDiversFace();
        return true;
    });
    fenetre.Redessiner();
    return true;
}

bool DefinirPastillesGenerees(QWidget* owner, model::TComposant& co, model::TPastille& modele) {
    TDlg01 dlg(owner, co, modele, TDlgActionMode::aModifierSpecial);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Appliquer();
    return true;
}

} // namespace footprint
