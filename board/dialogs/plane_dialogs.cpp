/*
 * Runs three dialogs: the parameters of a ground plane, its type, and whether track segments are
 * included in ground planes. Each reloads its controls from the model whenever it is shown and
 * writes back only on OK. The type dialog opens the parameters dialog on the same plane and hands
 * it its own change object, so both share one undo level; PrendreNiveau and RendreNiveau track
 * which of them took it. The main plane is computed in the parameters dialog, an isolating one in
 * the type dialog, and a failed calculation leaves the dialog open.
 */
#include "board/dialogs/plane_dialogs.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/changement.h"
#include "model/connectivity_service.h"
#include "model/ground_planes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace dialogs {

using namespace foundation::kit;
using foundation::AfficherMessage;
using foundation::Q;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;
using model::TPlanMasse;
using model::TTipePlanMasse;

namespace {

const char* const kTitre122 = "Paramètres du plan de masse";
const char* const kTitre130 = "Modifier un plan de masse";
const char* const kTitre137 = "Propriété Segment/Piste";

// The OK, Cancel and Help buttons of a dialog, at the right of its bottom row.
void BoutonsDialogue(QDialog& dlg, QPushButton*& ok, QPushButton*& annuler, QPushButton*& aide) {
    // Only Cancel is connected here; each dialog connects OK to its own validation, which decides
    // whether the dialog may close.
    ok = Bouton(&dlg, Nom("BtnOK"), "OK");
    annuler = Bouton(&dlg, Nom("BtnAnnuler"), "Annuler");
    aide = Bouton(&dlg, Nom("BtnAide"), "Aide");
    ok->setDefault(true);
    QObject::connect(annuler, &QPushButton::clicked, &dlg, &QDialog::reject);
}

void OuvrirAide(QDialog& dlg, QPushButton* aide, const char* sujet) {
    // The lambda keeps the bare pointer, so the topic must outlive the dialog; the callers pass
    // string literals.
    QObject::connect(aide, &QPushButton::clicked, &dlg,
                     [sujet] { foundation::AfficherAide(foundation::LangueActive(), sujet); });
}

// The tree of the pages (once) and the pictures of the buttons; no control
// state is read.
void OuvrirCadre(QDialog& dlg, const render::TCadreDialogue& cadre, QPushButton* ok,
                 QPushButton* annuler, QPushButton* aide) {
    if (!cadre.JPP->FInitTV())
        cadre.JPP->AvecTreeView(cadre.TV);
    OuvrirDialoguePlace(dlg, ok, annuler, aide);
}

// "C1 ( 10k - resistance )".
std::string TexteComposant(const model::TComposant& co) {
    // The stem drops both folder and extension, so a file "lib/resistance.abc" shows as
    // "resistance".
    return model::NomComposant(co) + " " + "( " + co.Champ[2].Text + " " + "-" + " " +
           std::filesystem::path(co.Divers.NomFichier).stem().string() + " )";
}

} // namespace

namespace {

// The undo level of a change about to be made, in the change the dialog was
// given; true when this call took it, so that a failure drops only a level
// of its own (the command may have taken the level before the dialog).
bool PrendreNiveau(model::TChangement* changement, const std::string& op) {
    // No change object means no undo for this edit. A level already open is reused: when the
    // parameters dialog has taken one, the type dialog gets false here and a failure there leaves
    // that level in place.
    if (changement == nullptr || changement->Change())
        return false;
    changement->Changer(op);
    return true;
}

void RendreNiveau(model::TChangement* changement, bool pris) {
    if (pris)
        changement->Abandonner();
}

} // namespace

// ---- TDlg122

TDlg122::TDlg122(int mode, model::TVardo& vd, TPlanMasse& pm, QWidget* owner)
    : QDialog(owner), Mode(mode), Vd(&vd), Pm(&pm) {
    cadre_ = render::CreerCadreDialogue(*this, "Dlg122", kTitre122);
    foundation::TJppPageControl* jpp = cadre_.JPP;
    const model::TOption& o = model::OptionCourante();

    QWidget* p = Page(jpp, Nom("TabSituation"), "Situation");
    QVBoxLayout* l = Disposition(p);
    RB1 = Radio({p, l}, Nom("RB1"), "Aucun");
    RB2 = Radio({p, l}, Nom("RB2"), "Sur le(s) côté(s)", true);
    // Each row carries the addresses of the two members to fill, so one loop body builds both
    // sides with their own colour and caption.
    for (auto [cb, panel, nom, panneau, texte, face] :
         {std::tuple{&CB1, &PanelCu, "CB1", "PanelCu", o.NomCote.E13, model::TFace::fCu},
          std::tuple{&CB2, &PanelCo, "CB2", "PanelCo", o.NomCote.E23, model::TFace::fCo}}) {
        auto* ligne = new QHBoxLayout;
        *panel = Couleur(p, Nom(panneau), model::CouleurFaceOption(face));
        (*panel)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*panel)->setFixedSize(16, 16);
        *cb = Case(p, Nom(nom), texte);
        ligne->addSpacing(20);
        ligne->addWidget(*panel);
        ligne->addWidget(*cb, 1);
        l->addLayout(ligne);
    }
    l->addStretch();

    p = Page(jpp, Nom("TabPotentiel"), "Potentiel");
    l = Disposition(p);
    RB10 = Radio({p, l}, Nom("RB10"), "Libre", true);
    RB11 = Radio({p, l}, Nom("RB11"), "A partir de la pastille:");
    Etiquette({p, l}, SansNom(), "Nom du composant");
    CBox1 = Liste({p, l}, Nom("CBox1"));
    SN3 = Nombre({p, l}, Nom("SN3"), {"Numéro de la pastille", "", 0, 1000, 1, 0});
    QGroupBox* g = GroupeVertical({p, l}, Nom("GBFrein"), "Frein thermique ( Pastilles incluses )");
    RB200 = Radio(Dans(g), Nom("RB200"), "Aucun", true);
    RB201 = Radio(Dans(g), Nom("RB201"), "Frein thermique 1 ( + ) ");
    RB202 = Radio(Dans(g), Nom("RB202"), "Frein thermique 2 ( x ) ");
    CBnr = Case({p, l}, Nom("CBnr"), "Tenir compte des connexions non routées");
    l->addStretch();

    p = Page(jpp, Nom("TabIsolation"), "Isolation");
    l = Disposition(p);
    const TReglageNombre ecart{"", "mm", 0, 10, 0.1, 2};
    SN1 = Nombre({p, l}, Nom("SN1"), ecart.Avec("Ecart Piste / Plan de masse", 0.1));
    SN2 = Nombre({p, l}, Nom("SN2"), ecart.Avec("Ecart Pastille / Plan de masse", 0.1));
    l->addStretch();

    p = Page(jpp, Nom("TabAvance"), "Avancé");
    l = Disposition(p);
    g = GroupeVertical({p, l}, Nom("GBRang"), "Rang");
    CB20 = Case(Dans(g), Nom("CB20"), "Rétrograder le plan de masse principal");
    l->addStretch();

    if (Mode == 0) {
        setWindowTitle(Q("Plan de masse principal"));
    } else {
        // Pages are hidden by index, in the order they were created above: 1 is Potentiel, 2
        // Isolation, 3 Avancé. A page inserted earlier would shift these numbers. Only the main
        // plane (mode 0) offers demotion, and modes 1 and 2 keep just the sides.
        jpp->setTabVisible(3, false);
        if (Mode != 3) {
            jpp->setTabVisible(1, false);
            jpp->setTabVisible(2, false);
        }
    }

    BoutonsDialogue(*this, BtnOK, BtnAnnuler, BtnAide);
    render::DisposerDialogue(*this, cadre_, {}, {BtnOK, BtnAnnuler, BtnAide});
    OuvrirAide(*this, BtnAide, "Dlg_PlanMasse_Parametre");
    connect(BtnOK, &QPushButton::clicked, this, &TDlg122::Valider);
    // Connected last, since Actualiser touches controls from several pages and all of them must
    // exist by then.
    for (QRadioButton* rb : {RB1, RB2, RB10, RB11})
        connect(rb, &QRadioButton::toggled, this, [this] { Actualiser(); });
}

TDlg122::~TDlg122() = default;

void TDlg122::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg122::FormShow() {
    OuvrirCadre(*this, cadre_, BtnOK, BtnAnnuler, BtnAide);
    const TPlanMasse& pm = *Pm;
    // Qt ignores unchecking the checked button of an exclusive group, so the pair gets opposite
    // conditions and the one set to true switches the other off.
    RB1->setChecked(pm.Face == 0);
    RB2->setChecked(pm.Face != 0);
    CB1->setChecked(model::FaceDansSet(model::TFace::fCu, pm.Face));
    CB2->setChecked(model::FaceDansSet(model::TFace::fCo, pm.Face));
    RB10->setChecked(pm.Pot_type != 2);
    RB11->setChecked(pm.Pot_type == 2);
    // The components in name order; the board's own list keeps its order.
    std::vector<const model::TComposant*> coms(Vd->ListC.begin(), Vd->ListC.end());
    // Stable, so components whose names compare equal stay in board order.
    std::stable_sort(coms.begin(), coms.end(), [](const auto* a, const auto* b) {
        return foundation::ComparerAlphaN(model::NomComposant(*a), model::NomComposant(*b)) < 0;
    });
    CBox1->clear();
    noms_.clear();
    for (const model::TComposant* co : coms) {
        CBox1->addItem(Q(TexteComposant(*co)));
        // Filled in step with the list, so one index serves both; Valider uses it to get the bare
        // name back from the longer text displayed.
        noms_.push_back(model::NomComposant(*co));
    }
    const auto choisi = std::find(noms_.begin(), noms_.end(), pm.Pot_comp);
    // -1 leaves nothing selected when the plane names no component of this board, for instance
    // after that component was removed or renamed. With duplicate names the first one is taken.
    CBox1->setCurrentIndex(choisi == noms_.end() ? -1 : static_cast<int>(choisi - noms_.begin()));
    SN3->SetValeurI(pm.Pot_past);
    SN3->SetValeursHint(pm.Pot_past);
    CBnr->setChecked(pm.AvecGuiNR);
    RB200->setChecked(pm.Gerber != model::TPGerber::gFreinT1 &&
                      pm.Gerber != model::TPGerber::gFreinT2);
    RB201->setChecked(pm.Gerber == model::TPGerber::gFreinT1);
    RB202->setChecked(pm.Gerber == model::TPGerber::gFreinT2);
    // The model holds hundredths of a millimetre: 25 shows as 0.25.
    SN1->SetValeurR(pm.IsolationPi / 100.0);
    SN2->SetValeurR(pm.IsolationPa / 100.0);
    SN1->SetValeursHint(0.1);
    SN2->SetValeursHint(0.1);
    // Demotion is a one-time action, not a property of the plane, so it has to be ticked again at
    // each opening.
    CB20->setChecked(false);
    Old_Face = pm.Face;
    Old_IsolPi = pm.IsolationPi;
    Old_IsolPa = pm.IsolationPa;
    Old_Pot_type = pm.Pot_type;
    Old_Pot_comp = pm.Pot_comp;
    Old_Pot_past = pm.Pot_past;
    // Needed even though the radio buttons are connected: toggled fires only on a change, and a
    // plane that matches the current buttons would leave the dependent controls as they were.
    Actualiser();
}

void TDlg122::Actualiser() {
    CB1->setEnabled(RB2->isChecked());
    CB2->setEnabled(RB2->isChecked());
    const bool pastille = RB11->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CBox1, RB200, RB201, RB202, CBnr})
        w->setEnabled(pastille);
    SN3->SetEnabled(pastille);
}

void TDlg122::Valider() {
    // Without this check, the side option with neither box ticked would store a face of 0, which
    // is how a plane on no side is stored.
    if (RB2->isChecked() && !CB1->isChecked() && !CB2->isChecked()) {
        AfficherMessage("Il faut sélectionner au minimum un des 2 cotés: \r\r" +
                        CB1->text().toStdString() + " " + "et/ou" + " " +
                        CB2->text().toStdString() + ".");
        return;
    }
    if (Mode != 0 && RB1->isChecked() &&
        AfficherMessage("Sélectionner \"Aucun\" supprime le plan de masse.\r\r\rPoursuivre  ?",
                        TTypeMessage::Confirmation,
                        TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;
    // The window title also serves as the name of the undo level.
    const std::string caption = windowTitle().toStdString();
    // Demotion ignores the other entries and returns before they are checked. The main plane is
    // duplicated into the list of ordinary planes first, and only then emptied, as Init leaves
    // nothing to copy.
    if (Mode == 0 && CB20->isChecked()) {
        PrendreNiveau(Changement, caption);
        auto ancien = std::make_unique<TPlanMasse>();
        Pm->DupliquerDans(*ancien);
        Vd->ListP.Add(std::move(ancien));
        Vd->ListP.ClasserTous();
        Pm->FreeObjetPointe();
        Pm->Init();
        AfficherMessage("Le plan de masse principal est rétrogradé.\rIl est devenu un plan de "
                        "masse classique.\r\rIl n' y a donc plus de plan de masse principal.",
                        TTypeMessage::Information);
        accept();
        return;
    }
    // Every entry that applies is checked before anything changes.
    const bool pastille = Mode == 0 || Mode == 3;
    // The pad number counts only when the net comes from a pad; otherwise its entry is disabled,
    // and an error there would block OK with no way to correct it.
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3})
        if (pastille && (sn != SN3 || RB11->isChecked()) && sn->ValeurNonValide(true))
            return;
    const int index = CBox1->currentIndex();
    if (pastille && RB11->isChecked() && index < 0) {
        AfficherMessage("Aucun composant sélectionné");
        return;
    }
    // Asked only when the plane already has content that a new calculation would replace.
    // Answering no keeps the dialog open with the entries intact.
    if (Mode == 0 && !Pm->IsVide() &&
        AfficherMessage("Recalculer le plan de masse principal ?", TTypeMessage::Confirmation,
                        TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;

    // The new values go on a working copy, which replaces the plane once
    // computed.
    std::unique_ptr<TPlanMasse> essai = CopiePlan(*Pm);
    TPlanMasse& pm = *essai;
    // Zero stands for no side, so choosing "Aucun" needs nothing more. Ticking both boxes combines
    // the two side sets.
    pm.Face = 0;
    if (RB2->isChecked())
        pm.Face = static_cast<model::TSetFace>((CB1->isChecked() ? model::kSetCu : 0) |
                                               (CB2->isChecked() ? model::kSetCo : 0));
    if (pastille) {
        // 2 ties the plane to a pad's net, 1 leaves it free; FormShow reads any value but 2 as
        // free.
        pm.Pot_type = RB11->isChecked() ? 2 : 1;
        // An index of -1 gets this far only with the free choice, since a missing component was
        // refused above. The fixed text is then stored in place of a name.
        pm.Pot_comp = index >= 0 && index < static_cast<int>(noms_.size())
                          ? noms_[static_cast<std::size_t>(index)]
                          : std::string("ERREUR sélection composant");
        pm.Pot_past = SN3->ValeurI();
        pm.AvecGuiNR = CBnr->isChecked();
        pm.Gerber = RB201->isChecked()   ? model::TPGerber::gFreinT1
                    : RB202->isChecked() ? model::TPGerber::gFreinT2
                                         : model::TPGerber::gNone;
        // Arrondi rather than a plain cast: 0.29 * 100 is 28.999999999999996 in floating point,
        // which a cast would cut to 28.
        pm.IsolationPi = foundation::Arrondi(SN1->ValeurR() * 100);
        pm.IsolationPa = foundation::Arrondi(SN2->ValeurR() * 100);
    }
    const bool pris = PrendreNiveau(Changement, caption);
    try {
        // Only the main plane is computed here; for the other modes the test stops at Mode and the
        // values are simply stored. Any result but kPlanCalcule returns without a message, leaving
        // the real plane untouched because the work was done on the copy.
        if (Mode == 0 && CalculerPlanMasse(*Vd, pm, pm.AvecGuiNR) != model::kPlanCalcule) {
            RendreNiveau(Changement, pris);
            return;
        }
    } catch (const std::exception& e) {
        RendreNiveau(Changement, pris);
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        return;
    }
    // Assigned into the existing object instead of replacing it, so the pointer held by the type
    // dialog still leads to this plane.
    Pm->Assign(pm);
    accept();
}

// ---- TDlg130

TDlg130::TDlg130(model::TVardo& vd, TPlanMasse& pm, QWidget* owner)
    : QDialog(owner), Vd(&vd), Pm(&pm) {
    setObjectName("Dlg130");
    setWindowTitle(Q(kTitre130));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    QGroupBox* g = GroupeVertical({this, principal}, Nom("GBType"), "Type");
    RB1 = Radio(Dans(g), Nom("RB1"), "Plein");
    RB2 = Radio(Dans(g), Nom("RB2"), "Vide");
    RB3 = Radio(Dans(g), Nom("RB3"), "Isolant");
    g = GroupeVertical({this, principal}, Nom("GBParametre"), "Paramètre");
    BtnP = Bouton(Dans(g), Nom("BtnP"), "Paramètres...");
    BoutonsDialogue(*this, BtnOK, BtnAnnuler, BtnAide);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnOK, BtnAnnuler, BtnAide})
        boutons->addWidget(b);
    principal->addLayout(boutons);
    OuvrirAide(*this, BtnAide, "Dlg_PlanMasse_Type");
    connect(BtnP, &QPushButton::clicked, this, &TDlg130::OuvrirParametres);
    connect(BtnOK, &QPushButton::clicked, this, &TDlg130::Valider);
}

void TDlg130::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg130::FormShow() {
    OuvrirDialoguePlace(*this, BtnOK, BtnAnnuler, BtnAide);
    RB1->setChecked(Pm->Tipe == TTipePlanMasse::pmPlein);
    RB2->setChecked(Pm->Tipe == TTipePlanMasse::pmVide);
    RB3->setChecked(Pm->Tipe == TTipePlanMasse::pmIsol);
}

void TDlg130::OuvrirParametres() {
    // Follows the button currently checked, not the stored type, so the pages offered match a
    // choice not yet confirmed. Mode 3, the isolating type, also gets the net and clearance pages.
    const int mode = RB1->isChecked() ? 1 : RB2->isChecked() ? 2 : 3;
    TDlg122 dlg(mode, *Vd, *Pm, this);
    // Must be set before exec, because the parameters dialog takes its undo level from it when OK
    // is pressed.
    dlg.Changement = Changement;
    dlg.exec();
}

void TDlg130::Valider() {
    const TTipePlanMasse tipe = RB1->isChecked()   ? TTipePlanMasse::pmPlein
                                : RB2->isChecked() ? TTipePlanMasse::pmVide
                                                   : TTipePlanMasse::pmIsol;
    // The undo level before the plane changes.
    const bool pris = PrendreNiveau(Changement, windowTitle().toStdString());
    // Full and empty planes need no calculation: the second part is released and the dialog
    // closes. Nothing can be refused on this path, so the level is not handed back.
    if (tipe != TTipePlanMasse::pmIsol) {
        Pm->Tipe = tipe;
        Pm->FreePartie2();
        accept();
        return;
    }
    const TTipePlanMasse ancien = Pm->Tipe;
    // Set before the calculation, which receives the plane itself and not a copy; the former type
    // is kept to be put back on failure.
    Pm->Tipe = tipe;
    int r = model::kPlanCalcule;
    try {
        r = CalculerPlanMasse(*Vd, *Pm, Pm->AvecGuiNR);
    } catch (const std::exception& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        // Sends an exception down the same path as a calculation that did not complete: the old
        // type returns, a level taken here is dropped, and the dialog stays open.
        r = -1;
    }
    if (r != model::kPlanCalcule) {
        Pm->Tipe = ancien;
        RendreNiveau(Changement, pris);
        return;
    }
    accept();
}

// ---- TDlg137

namespace {

void PoserNoyePM(model::TSegment& s, bool noye) {
    s.Attribut = noye ? model::kAttNoyePM : model::kAttNone;
}

} // namespace

TDlg137::TDlg137(model::TVardo& vd, model::TSegment& so, QWidget* owner)
    : QDialog(owner), Vd(&vd), So(&so) {
    cadre_ = render::CreerCadreDialogue(*this, "Dlg137", kTitre137);
    foundation::TJppPageControl* jpp = cadre_.JPP;
    const model::TNomCote& nc = model::OptionCourante().NomCote;

    QWidget* p = Page(jpp, Nom("TabPlanMasse"), "Plan de masse");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, Nom("GBPropriete"), "Propriété");
    CB1 = Case(Dans(g), Nom("CB1"), "Inclure dans les plans de masse");
    g = GroupeVertical({p, l}, Nom("GBAppliquer"), "Appliquer à");
    RB1 = Radio(Dans(g), Nom("RB1"), "Ce segment de piste", true);
    RB2 = Radio(Dans(g), Nom("RB2"), "La piste entière");
    RB3 = Radio(Dans(g), Nom("RB3"), "Au réseau entier");
    RB4 = Radio(Dans(g), Nom("RB4"), "Piste ( " + nc.E12 + " " + nc.E13 + " )");
    RB5 = Radio(Dans(g), Nom("RB5"), "Piste ( " + nc.E22 + " " + nc.E23 + " )");
    RB6 = Radio(Dans(g), Nom("RB6"), "Au vardo entier");
    l->addStretch();

    p = Page(jpp, Nom("TabOption"), "Option");
    l = Disposition(p);
    g = GroupeVertical({p, l}, Nom("GBOption"), "Option / Affichage / Divers");
    CB301 =
        Case(Dans(g), Nom("CB301"), "Surligner les segments \" Inclus dans les plans de masse \"");
    l->addStretch();

    BoutonsDialogue(*this, BtnOK, BtnAnnuler, BtnAide);
    render::DisposerDialogue(*this, cadre_, {}, {BtnOK, BtnAnnuler, BtnAide});
    OuvrirAide(*this, BtnAide, "Dlg_ProprietePisteSeg");
    // A network search that was stopped makes Appliquer return false, and the dialog then stays
    // open for another choice.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (Appliquer())
            accept();
    });
}

TDlg137::~TDlg137() = default;

void TDlg137::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg137::FormShow() {
    OuvrirCadre(*this, cadre_, BtnOK, BtnAnnuler, BtnAide);
    CB1->setChecked((So->Attribut & model::kAttNoyePM) != 0);
    // The scope always starts at the single segment, so a wider choice from an earlier showing is
    // not repeated by accident.
    RB1->setChecked(true);
    CB301->setChecked(model::OptionCourante().SegmentNoyePM);
}

bool TDlg137::Appliquer() {
    const bool noye = CB1->isChecked();
    if (RB1->isChecked()) {
        PoserNoyePM(*So, noye);
    } else if (RB3->isChecked()) {
        const model::TParamFigures param = model::ParametresCarte(
            *Vd, "Recherche du réseau", model::OptionCourante().BordureInDrc);
        std::unique_ptr<model::IListeFigures> figures = model::ServiceConnectivite().Init(param);
        // The search only collects segments into this view; they are marked in a separate loop
        // once it has finished, so stopping it cannot leave the network half changed.
        model::TVueObjet<model::TSegment> segments;
        model::TResultatsReseau r;
        r.LResultS = &segments;
        const bool complet = figures->ChercherReseau(So, nullptr, nullptr, r);
        figures->Liberer();
        // A search stopped changes nothing.
        if (!complet)
            return false;
        for (model::TSegment* s : segments)
            PoserNoyePM(*s, noye);
        // The starting segment is marked explicitly, so it is covered whether or not the search
        // lists it among its results.
        PoserNoyePM(*So, noye);
    } else {
        for (model::TSegment* s : Vd->ListS) {
            // RB2 compares track numbers with the clicked segment. RB4 and RB5 take every segment
            // of one side, whatever its track, and the remaining choice takes the whole board.
            const bool dans = RB2->isChecked()   ? s->Piste == So->Piste
                              : RB4->isChecked() ? s->Face == model::TFace::fCu
                              : RB5->isChecked() ? s->Face == model::TFace::fCo
                                                 : true;
            if (dans)
                PoserNoyePM(*s, noye);
        }
    }
    // A reference into the current options, so the comparison has to come before the assignment;
    // the other way round, AffichageChange would always be false.
    bool& option = model::OptionCourante().SegmentNoyePM;
    AffichageChange = option != CB301->isChecked();
    option = CB301->isChecked();
    return true;
}

} // namespace dialogs
