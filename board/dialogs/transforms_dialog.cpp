/*
 * Builds the tabbed dialog, turns its ticked boxes into edits of the board, and runs the tools
 * that act straight from a button. The boxes only record choices: OK checks them, turns them into
 * a summary to confirm, takes one undo level, then hands over to Appliquer, which calls the board
 * in a fixed order. Saving footprints and snapping to the routing step skip that path and report
 * in the shared journal, which they empty first. ExecuterDlg124 runs the dialog and tells the
 * board window what changed. The undo target must be set before the dialog runs, or edits go in
 * without an undo level.
 */
#include "board/dialogs/transforms_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/version.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/component.h"
#include "model/component_list.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
using model::TFace;

namespace {

constexpr const char* kTitre = "Modifier le vardo";
// These titles are used twice, on the page and in LigneResume, so the confirmation repeats the
// words the user saw above the boxes.
constexpr const char* kFondTransparent = "Rendre le fond transparent de tous les textes";
constexpr const char* kFondOpaque = "Rendre le fond non transparent de tous les textes";
constexpr const char* kCreerTexte = "Créer un texte reprenant le nom des composants sur";
constexpr const char* kAutreTexte = "Autre ( Texte )";

struct TPasRoutage {
    const char* Texte;
    double Pas;
};
// The position in this table is also the index in CBox1, which CreerPages fills in the same order;
// ChoisirPas relies on that to find the step again.
constexpr std::array<TPasRoutage, 5> kPas{{{" 1/1 : 2.54 mm: Pas entier", 254},
                                           {" 1/2 : 1.27 mm: Demi pas", 127},
                                           {" 1/4 : 0.635 mm: Quart de pas", 63.5},
                                           {" 1/8 : 0.3175 mm: 8ème de pas", 31.75},
                                           {" 1/16: 0.15875 mm: 16ème de pas", 15.875}}};

// Names a side with the user's own wording from the current options, given as two sets of three
// texts. The options are read at the call, so labels built in CreerPages keep the names in force
// when the dialog was created.
std::string NomFace(TFace f, int forme, bool majuscule) {
    const model::TNomCote& n = model::OptionCourante().NomCote;
    return model::TexteFacePerso(f, forme, majuscule, {n.E11, n.E12, n.E13}, {n.E21, n.E22, n.E23});
}

std::string S(const QString& s) {
    return s.toStdString();
}

// Converts a millimetre entry to whole hundredths. Rounding matters because decimal entries are
// not exact in binary: 0.29 * 100 comes out just under 29, and a plain cast would give 28.
int32_t Centiemes(const foundation::TSaisieNombre* sn) {
    return static_cast<int32_t>(std::lround(sn->ValeurR() * 100));
}

} // namespace

// ---- Creation

TDlg124::TDlg124(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    // The frame comes first because CreerPages adds its pages to Cadre.JPP, and the pages come
    // before the connections below, which use buttons and boxes created there.
    Cadre = render::CreerCadreDialogue(*this, "Dlg124", kTitre);
    CreerPages();
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = Bouton(this, Nom("BitBtn2"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    Button2 = Bulle(Bouton(this, Nom("Button2"), "RAZ"), "Décocher tous");
    BitBtn5 = Bouton(this, Nom("BitBtn5"), "Journal");
    render::DisposerDialogue(*this, Cadre, {Button2, BitBtn5}, {BitBtn1, BitBtn2, BitBtn3});
    // A typed error of the model is shown; the board stays as the failing
    // call left it, under the undo level already taken.
    auto proteger = [this](void (TDlg124::*action)()) {
        // Wraps a member function in a slot that catches the model's errors, so they end in a
        // message instead of passing through Qt's signal delivery. The action is captured by value
        // because proteger has returned long before the click. Other exception types are not
        // caught here.
        return [this, action] {
            try {
                (this->*action)();
            } catch (const platform::EErreur& e) {
                foundation::AfficherMessage(e.what());
            }
        };
    };
    connect(BitBtn1, &QPushButton::clicked, this, proteger(&TDlg124::OK));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_ModifierVardo"); });
    connect(BitBtn5, &QPushButton::clicked, this, [] { foundation::HTMLJournal().Afficher(); });
    connect(Button2, &QPushButton::clicked, this, [this] { RAZ(); });
    connect(Button1, &QPushButton::clicked, this, proteger(&TDlg124::SauverEmpreintes));
    connect(Button3, &QPushButton::clicked, this, proteger(&TDlg124::VerifierPas));
    connect(Button4, &QPushButton::clicked, this, proteger(&TDlg124::MettreAuPas));
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // An empty result leaves the folder in Edit1 as it was.
        const std::string d = foundation::SelectionnerDir(this, Texte(Edit1), false);
        if (!d.empty())
            Edit1->setText(Q(d));
    });
    // These are the boxes that ActualiserEtats reads. The toggled signal also fires when code
    // changes a box, so unticking through RAZ updates the dependent fields just as a click does.
    for (QAbstractButton* c :
         {static_cast<QAbstractButton*>(CB21), static_cast<QAbstractButton*>(CB100),
          static_cast<QAbstractButton*>(CB300), static_cast<QAbstractButton*>(CB303),
          static_cast<QAbstractButton*>(CB304)})
        connect(c, &QAbstractButton::toggled, this, [this] { ActualiserEtats(); });
    ActualiserEtats();
}

// Covers a dialog destroyed without passing through done. Both places hand over the same ferme_
// flag, so the two calls share one closing state.
TDlg124::~TDlg124() {
    render::FermerDialogue(*this, ferme_);
}

// Qt's accept and reject both end here, which makes it the one place that sees either way of
// closing. The frame is closed before QDialog::done hides the window and ends exec.
void TDlg124::done(int r) {
    render::FermerDialogue(*this, ferme_);
    QDialog::done(r);
}

// Creates the pages and assigns the control members used by the rest of the class. The order of
// the blocks is the order in which pages are added, and the Nom strings identify the controls by
// name, separately from the French labels.
void TDlg124::CreerPages() {
    foundation::TJppPageControl* jpp = Cadre.JPP;
    const std::string cu1 = NomFace(TFace::fCu, 1, false), co1 = NomFace(TFace::fCo, 1, false);

    QWidget* p = PageDefilante(jpp, Nom("TabOrientation"), " Orientation ");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Opération à réaliser");
    Etiquette(Dans(g), SansNom(), "( par rapport à l'origine )");
    Etiquette(Dans(g), SansNom(), "( Rappel : Touche O pour changer l'origine )");
    CB0 = Case(Dans(g), Nom("CB0"), "Placer l'origine au centre du vardo");
    CB1h = Case(Dans(g), Nom("CB1h"), "Inversion ( Effet miroir 2D horizontal )");
    CB1v = Case(Dans(g), Nom("CB1v"), "Inversion ( Effet miroir 2D vertical )");
    CB2h = Case(Dans(g), Nom("CB2h"), "Retournement ( Effet miroir 3D horizontal )");
    CB2v = Case(Dans(g), Nom("CB2v"), "Retournement ( Effet miroir 3D vertical )");
    CB3a = Case(Dans(g), Nom("CB3a"), "Rotation de 90°, sens horaire");
    CB3b = Case(Dans(g), Nom("CB3b"), "Rotation de 90°, sens anti horaire");
    CB4 = Case(Dans(g), Nom("CB4"), "Centrer le vardo dans la page");

    p = PageDefilante(jpp, Nom("TabFace"), "Face");
    l = Disposition(p);
    const std::string suffixe = " ( piste + plan de masse )";
    CB10 = Case({p, l}, Nom("CB10"), "Effacer " + cu1 + " " + suffixe.substr(1));
    CB11 = Case({p, l}, Nom("CB11"), "Effacer " + co1 + " " + suffixe.substr(1));
    CB12 = Case({p, l}, Nom("CB12"), "Copier " + cu1 + " sur " + co1);
    CB13 = Case({p, l}, Nom("CB13"), "Copier " + co1 + " sur " + cu1);
    CB14 = Case({p, l}, Nom("CB14"),
                "Inverser les cotés: " + NomFace(TFace::fCu, 3, true) + " <--> " +
                    NomFace(TFace::fCo, 3, true));
    g = GroupeVertical({p, l}, SansNom(), "Information ( Option / Couleur )");
    PanelCu = Couleur(Dans(g), Nom("PanelCu"), model::CouleurFaceOption(TFace::fCu));
    LabelCu = Etiquette(Dans(g), Nom("LabelCu"), NomFace(TFace::fCu, 1, true));
    PanelCo = Couleur(Dans(g), Nom("PanelCo"), model::CouleurFaceOption(TFace::fCo));
    LabelCo = Etiquette(Dans(g), Nom("LabelCo"), NomFace(TFace::fCo, 1, true));

    p = PageDefilante(jpp, Nom("TabRividuzov"), "Rividuzov");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Sauvegarde des fichiers empreintes");
    Etiquette(Dans(g), SansNom(), "Dossier de sauvegarde:");
    auto* ligne = new QHBoxLayout;
    Edit1 = Edition(g, Nom("Edit1"));
    BitBtn4 = Bouton(g, Nom("BitBtn4"), "Parcourir...");
    ligne->addWidget(Edit1, 1);
    ligne->addWidget(BitBtn4);
    Disposition(g)->addLayout(ligne);
    Etiquette(Dans(g), SansNom(), "Utiliser pour le nom des fichiers:");
    RB1 = Radio(Dans(g), Nom("RB1"), "Référence", true);
    RB2 = Radio(Dans(g), Nom("RB2"), "Valeur");
    RB3 = Radio(Dans(g), Nom("RB3"), "Nom du fichier d'origine ( si il existe )");
    Button1 = Bouton(Dans(g), Nom("Button1"), "Sauver les empreintes");
    CBJournalE = Bulle(Case(Dans(g), Nom("CBJournalE"), "Journal"), "Afficher le journal à la fin");

    p = PageDefilante(jpp, Nom("TabPas"), "Pas de routage");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Préparation au routage automatique");
    Etiquette(Dans(g), SansNom(), "Pas de routage:");
    CBox1 = Liste(Dans(g), Nom("CBox1"));
    for (const TPasRoutage& pr : kPas)
        CBox1->addItem(Q(pr.Texte));
    // Adding the first item to an empty combo box selects it. Clearing the selection makes the
    // user choose a step, since ChoisirPas refuses index -1; otherwise the first step would be
    // taken unasked.
    CBox1->setCurrentIndex(-1);
    Button3 = Bouton(Dans(g), Nom("Button3"), "Vérifier si les composants sont à ce pas");
    Button4 = Bouton(Dans(g), Nom("Button4"), "Mettre les composants à ce pas");

    p = PageDefilante(jpp, Nom("TabPastille"), "Pastille");
    l = Disposition(p);
    CB100 = Case({p, l}, Nom("CB100"), "Changer la forme des pastilles: Carrées");
    RB100a = Radio({p, l}, Nom("RB100a"), "Taille = Dimension minimum", true);
    RB100b = Radio({p, l}, Nom("RB100b"), "Taille = Dimension maximale");
    CB110 = Case({p, l}, Nom("CB110"), "Changer la forme des pastilles: Carrées ou rectangles");
    CB120 = Case({p, l}, Nom("CB120"),
                 "Changer la forme des pastilles: Rect. arrondies en rect. non arrondies");
    CB121 =
        Case({p, l}, Nom("CB121"), "Décomposer les pastilles: Rect. non arrondies en 2 pastilles");

    p = PageDefilante(jpp, Nom("TabTexte"), " Texte ");
    l = Disposition(p);
    // One row of a face box per side, under the row's title.
    auto rangee = [&](const char* titre, std::initializer_list<std::pair<QCheckBox**, TFace>> cases,
                      const char* nomBase) {
        QGroupBox* r = Groupe({p, l}, SansNom(), titre);
        auto* h = new QHBoxLayout(r);
        // The table holds the addresses of the members, not their values, because the boxes do not
        // exist yet: the loop creates each one and stores it through the pointer.
        for (const auto& [c, f] : cases) {
            // The side's suffix completes the control name, so "CB200" with fCu gives "CB200Cu",
            // the same as the member.
            const char* fin = f == TFace::fCu ? "Cu" : f == TFace::fCo ? "Co" : "Im";
            const std::string nom =
                std::string(nomBase) + (nomBase[3] == '2' && nomBase[4] == '0' ? "" : "") + fin;
            *c = Case({r, h}, Nom(nom), NomFace(f, 2, true));
        }
    };
    rangee(kFondTransparent,
           {{&CB200Cu, TFace::fCu}, {&CB200Co, TFace::fCo}, {&CB200Im, TFace::fIm}}, "CB200");
    rangee(kFondOpaque, {{&CB210Cu, TFace::fCu}, {&CB210Co, TFace::fCo}, {&CB210Im, TFace::fIm}},
           "CB210");
    {
        QGroupBox* r = Groupe({p, l}, SansNom(), kCreerTexte);
        auto* h = new QHBoxLayout(r);
        CB240 = Case({r, h}, Nom("CB240"), NomFace(TFace::fCu, 2, true));
        CB250 = Case({r, h}, Nom("CB250"), NomFace(TFace::fCo, 2, true));
    }
    g = GroupeVertical({p, l}, SansNom(), kAutreTexte);
    const std::string im = NomFace(TFace::fIm, 2, true);
    CB251 = Case(Dans(g), Nom("CB251"), "Supprimer tous les textes vides");
    CB252 = Case(Dans(g), Nom("CB252"), "Transférer les textes côté cuivre: " + im);
    CB253 = Case(Dans(g), Nom("CB253"), "Transférer les textes côté composants: " + im);

    p = PageDefilante(jpp, Nom("TabUsinage"), "Usinage");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Préparation pour usinage numérique");
    CB300 =
        Case(Dans(g), Nom("CB300"), "Insérer 2 trous de positionnement dessus/dessous le vardo");
    SNU1 = Nombre(Dans(g), Nom("SNU1"), {"Diamètre de perçage", "mm", 0.1, 10, 0.1, 2, 3.2});
    SNU2 = Nombre(Dans(g), Nom("SNU2"), {"Distance du vardo", "mm", 0, 50, 5, 2, 5});

    p = PageDefilante(jpp, Nom("TabAvance"), "Avancé");
    l = Disposition(p);
    CB20 = Case({p, l}, Nom("CB20"), "Décomposer: Un segment  = une piste");
    CB21 = Case({p, l}, Nom("CB21"), "Forcer l'orientation des segments ( 0 / 45°/ 90° )");
    SNTol = Nombre({p, l}, Nom("SNTol"), {"Tolérance", "100ème mm", 1, 100, 1, 0, 5});
    CB22 = Case({p, l}, Nom("CB22"), "Recalculer tous les plans de masse");
    g = GroupeVertical({p, l}, SansNom(), "Plan de masse");
    const std::string cu2 = NomFace(TFace::fCu, 2, true), co2 = NomFace(TFace::fCo, 2, true);
    CB301 = Case(Dans(g), Nom("CB301"), "Supprimer les plans de masse ( " + cu2 + " )");
    CB302 = Case(Dans(g), Nom("CB302"), "Supprimer les plans de masse ( " + co2 + " )");
    CB303 =
        Case(Dans(g), Nom("CB303"), "Encadrer les plans de masse par des pistes ( " + cu2 + " )");
    CB304 =
        Case(Dans(g), Nom("CB304"), "Encadrer les plans de masse par des pistes ( " + co2 + " )");
    SNW = Nombre(Dans(g), Nom("SNW"), {"Largeur des pistes", "mm", 0.01, 10, 1, 2, 0.5});
    for (int i = 0; i < jpp->count(); ++i)
        if (auto* z = jpp->widget(i)->findChild<QWidget*>())
            (void)z;
}

void TDlg124::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs at every showing, not just the first. It sets the default values of three number fields,
// then brings the enabled states in line with the boxes.
void TDlg124::FormShow() {
    render::OuvrirDialogue(*this, Cadre, BitBtn1, BitBtn2, BitBtn3);
    SNU1->SetValeurParDefaut({3.2, true});
    SNU2->SetValeurParDefaut({5, true});
    SNTol->SetValeurParDefaut({5, true});
    ActualiserEtats();
}

// A field or radio button is usable only while a box that needs it is ticked; SNW serves both
// framing boxes, so either one is enough. Only the enabled state changes, the values stay, and
// Appliquer reads them only under the matching box.
void TDlg124::ActualiserEtats() {
    SNTol->setEnabled(CB21->isChecked());
    RB100a->setEnabled(CB100->isChecked());
    RB100b->setEnabled(CB100->isChecked());
    SNU1->setEnabled(CB300->isChecked());
    SNU2->setEnabled(CB300->isChecked());
    SNW->setEnabled(CB303->isChecked() || CB304->isChecked());
}

// This list drives both RAZ and the summary, and its order is that of the summary lines. OK also
// decides from it whether anything was asked: a box left out would be neither confirmed nor
// cleared, and ticked alone it would close the dialog without running. Appliquer tests the boxes
// by itself, so a new operation has to be entered in both. CBJournalE is absent because it is a
// setting of the footprint tool.
std::vector<QCheckBox*> TDlg124::CasesOperation() const {
    return {CB0,   CB1h,  CB1v,    CB2h,    CB2v,    CB3a,    CB3b,    CB4,     CB10,
            CB11,  CB12,  CB13,    CB14,    CB100,   CB110,   CB120,   CB121,   CB20,
            CB21,  CB22,  CB200Cu, CB200Co, CB200Im, CB210Cu, CB210Co, CB210Im, CB240,
            CB250, CB251, CB252,   CB253,   CB300,   CB301,   CB302,   CB303,   CB304};
}

// Only the operation boxes are cleared; radio buttons, number fields, the folder and CBJournalE
// keep their contents.
void TDlg124::RAZ() {
    for (QCheckBox* c : CasesOperation())
        c->setChecked(false);
    ActualiserEtats();
}

// Both grid tools start here. With no selection the index is -1, the user is told, and Pas keeps
// its former value. Index 1 sets Pas to 127, that is 1.27 mm.
bool TDlg124::ChoisirPas() {
    const int i = CBox1->currentIndex();
    if (i < 0 || i >= static_cast<int>(kPas.size())) {
        foundation::AfficherMessage("Pas de routage: Aucune valeur sélectionnée.");
        return false;
    }
    Pas = kPas[static_cast<size_t>(i)].Pas;
    return true;
}

// Boxes laid out in a row carry just the name of a side, which would mean nothing in the summary,
// so the row title is put in front. CB251 to CB253 get their group title and a colon, as in " -
// Autre ( Texte ) : Supprimer tous les textes vides". The others have a full label and stand
// alone.
std::string TDlg124::LigneResume(const QCheckBox* c) const {
    const std::string texte = S(c->text());
    const std::vector<std::pair<std::vector<const QCheckBox*>, const char*>> rangees{
        {{CB200Cu, CB200Co, CB200Im}, kFondTransparent},
        {{CB210Cu, CB210Co, CB210Im}, kFondOpaque},
        {{CB240, CB250}, kCreerTexte}};
    for (const auto& [cases, titre] : rangees)
        if (std::find(cases.begin(), cases.end(), c) != cases.end())
            return " - " + std::string(titre) + " " + texte + "\r";
    if (c == CB251 || c == CB252 || c == CB253)
        return " - " + std::string(kAutreTexte) + " " + ": " + texte + "\r";
    return " - " + texte + "\r";
}

// Each refusal returns before the undo level is taken, so the dialog stays open with the board
// untouched.
void TDlg124::OK() {
    if (SNTol->ValeurNonValide(true))
        return;
    // The two quarter turns would run one after the other, +90 then -90, and cancel out, so the
    // pair is refused.
    if (CB3a->isChecked() && CB3b->isChecked()) {
        foundation::AfficherMessage(S(CB3a->text()) + "\r" + "ET" + "\r" + S(CB3b->text()) + ": " +
                                    "\r\r" + "Opération illogique et interdite" + ".");
        return;
    }
    // The track width is checked only when a framing box will use it; otherwise its field is
    // disabled and the user could not correct it.
    if ((CB303->isChecked() || CB304->isChecked()) && SNW->ValeurNonValide(true))
        return;
    std::string resume;
    for (const QCheckBox* c : CasesOperation())
        if (c->isChecked())
            resume += LigneResume(c);
    // With nothing ticked, OK simply closes the dialog as accepted, without a question, an undo
    // level or a call to Appliquer.
    if (resume.empty()) {
        accept();
        return;
    }
    if (foundation::AfficherMessage(
            "Le vardo va subir les opérations demandées: \r\r" + resume + "\r\rPoursuivre  ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return;
    // The undo level must be taken before Appliquer, so that it holds the board as it was; the
    // window title names it. If an operation then throws, accept is not reached and the dialog
    // stays open.
    if (Changement != nullptr)
        Changement->Changer(S(windowTitle()));
    Appliquer();
    accept();
}

// Runs the ticked operations in a fixed order, whatever the order of ticking. Each one works on
// the board left by those before it, so moving a block changes the result of combined choices.
void TDlg124::Appliquer() {
    model::TVardo& vd = *Vd;
    // Read afresh at each call instead of stored once, because CB0 may just have moved the origin.
    // With CB0 and CB3a ticked, the board turns about its new centre, not about the former origin.
    auto origine = [&vd] { return vd.Dive.Origine1; };
    if (CB0->isChecked())
        vd.Dive.Origine1 = vd.Origine_Centre();
    if (CB1h->isChecked())
        vd.Miroir2D(origine(), true);
    if (CB1v->isChecked())
        vd.Miroir2D(origine(), false);
    if (CB2h->isChecked())
        vd.Miroir3D(origine(), true);
    if (CB2v->isChecked())
        vd.Miroir3D(origine(), false);
    if (CB3a->isChecked())
        vd.Tourner(origine(), 90);
    if (CB3b->isChecked())
        vd.Tourner(origine(), -90);
    if (CB4->isChecked())
        vd.PositionnerSurFeuille({0, 0}, 1);
    // Erasing runs before copying: with CB11 and CB12 ticked, the fCo side is erased first and
    // then receives the copy of fCu.
    if (CB10->isChecked())
        vd.EffacerUneFace(TFace::fCu);
    if (CB11->isChecked())
        vd.EffacerUneFace(TFace::fCo);
    if (CB12->isChecked())
        vd.CopierFace(TFace::fCu, TFace::fCo);
    if (CB13->isChecked())
        vd.CopierFace(TFace::fCo, TFace::fCu);
    if (CB14->isChecked())
        vd.InverserLesFace();
    if (CB20->isChecked())
        vd.ListS.DecomposerPiste();
    if (CB21->isChecked())
        vd.ListS.ForcerHV45(SNTol->ValeurI());
    // The recalculation takes the segments as input, so it has to follow the splitting and
    // straightening of tracks above. Both ListP and PMasse are brought up to date.
    if (CB22->isChecked()) {
        vd.ListP.CalculerTous(vd.FileName, vd.ListS, vd.ListC, vd.ListB, false);
        vd.PMasse.Calculer(vd.FileName, vd.ListS, vd.ListC, vd.ListB, false);
    }
    if (CB100->isChecked())
        vd.ListC.ModifierPastilleFormeC(RB100a->isChecked());
    if (CB110->isChecked())
        vd.ListC.ModifierPastilleFormeCR();
    if (CB120->isChecked())
        vd.ListC.ModifierPastilleFormeRA();
    if (CB121->isChecked())
        vd.ListC.ModifierPastilleFormeExcentre();
    // The order counts: the loop takes the first three entries as transparent and the last three
    // as opaque. If both are ticked for one side, the opaque call runs last.
    const std::array<std::pair<QCheckBox*, TFace>, 6> fonds{{{CB200Cu, TFace::fCu},
                                                             {CB200Co, TFace::fCo},
                                                             {CB200Im, TFace::fIm},
                                                             {CB210Cu, TFace::fCu},
                                                             {CB210Co, TFace::fCo},
                                                             {CB210Im, TFace::fIm}}};
    for (size_t i = 0; i < fonds.size(); ++i)
        if (fonds[i].first->isChecked())
            vd.ModifierTexte(fonds[i].second, i < 3);
    if (CB240->isChecked())
        vd.CreerTexte(TFace::fCu);
    if (CB250->isChecked())
        vd.CreerTexte(TFace::fCo);
    if (CB251->isChecked())
        vd.SupprimerTexteVide();
    // This overload takes a source and a destination side, unlike the one above that takes a
    // background flag. It follows CreerTexte, so texts just created on a side are already there
    // when that side is transferred.
    if (CB252->isChecked())
        vd.ModifierTexte(TFace::fCu, TFace::fIm);
    if (CB253->isChecked())
        vd.ModifierTexte(TFace::fCo, TFace::fIm);
    // The fields are in millimetres and the board takes hundredths: 3.2 and 5 are passed as 320
    // and 500. The holes go beyond the board's edge, hence the request to show the whole board
    // again.
    if (CB300->isChecked()) {
        vd.CreerTrouPositionnement(Centiemes(SNU1), Centiemes(SNU2));
        RecentrerVue = true;
    }
    // Removal comes before framing, so when both are ticked for a side, the framing works on what
    // the removal left.
    if (CB301->isChecked())
        vd.ListP.Supprimer(TFace::fCu);
    if (CB302->isChecked())
        vd.ListP.Supprimer(TFace::fCo);
    if (CB303->isChecked())
        vd.EncadrerPlanMasse(TFace::fCu, Centiemes(SNW));
    if (CB304->isChecked())
        vd.EncadrerPlanMasse(TFace::fCo, Centiemes(SNW));
}

// ---- The tools that act at once

void TDlg124::SauverEmpreintes() {
    // This is the application's shared journal, the one the Journal button opens, so the previous
    // report is lost once a save starts.
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, Vd->FileName, "Sauvegarde des empreintes");
    std::string f = Texte(Edit1);
    if (!f.empty() && f.back() != '/')
        f += '/';
    if (!platform::DossierExiste(f)) {
        foundation::AfficherMessage(f + ": Dossier inexistant");
        return;
    }
    const int choix = RB2->isChecked() ? 1 : RB3->isChecked() ? 2 : 0;
    // Names are worked out for the whole board before any file is written, which lets the existing
    // files be listed in one question. An entry with a Raison cannot be saved; it is left out of
    // that question and reported in the loop below.
    const std::vector<TEmpreinteASauver> noms = NomsEmpreintes(*Vd, choix);
    // Files already there are replaced only once the user agreed, in one question.
    std::string existants;
    for (const TEmpreinteASauver& e : noms)
        if (e.Raison.empty() && platform::FichierExiste(f + e.Nom))
            existants += f + e.Nom + "\r";
    // True without asking when no file is in the way. A refusal does not stop the save: with three
    // footprints and one existing file, the other two are still written and one is counted as not
    // created.
    const bool remplacer =
        existants.empty() || foundation::AfficherMessage("Ces fichiers existent déjà:\r\r" +
                                                             existants + "\rLes remplacer ?",
                                                         foundation::TTypeMessage::Confirmation,
                                                         foundation::TBoutonsMessage::OuiNon) ==
                                 foundation::TReponseMessage::Oui;
    int n = 0;
    // Gives access by position, since each entry refers to its component by Index. The vector must
    // keep the order of ListC, and components must not be added or removed between NomsEmpreintes
    // and the loop.
    std::vector<const model::TComposant*> composants(Vd->ListC.begin(), Vd->ListC.end());
    for (const TEmpreinteASauver& e : noms) {
        const std::string chemin = f + e.Nom;
        std::string raison = e.Raison;
        if (raison.empty() && !remplacer && platform::FichierExiste(chemin))
            raison = "Fichier existant non remplacé";
        if (raison.empty()) {
            // The error is caught for each footprint, so a failed write becomes a line in the
            // journal and the remaining ones are still saved.
            try {
                composants[static_cast<size_t>(e.Index)]->EcrireFichier(
                    chemin, foundation::VersionLogiciel());
            } catch (const platform::EErreur& err) {
                raison = err.what();
            }
        }
        if (!raison.empty()) {
            // The full path is shown when the file itself was the obstacle, and just the name when
            // the entry was ruled out before any path was tried.
            j.Texte(e.Reference + "--> " + (e.Raison.empty() ? chemin : e.Nom) + ": " + raison,
                    foundation::kCouleurRougeJournal, platform::fsBold);
            ++n;
            continue;
        }
        j.Texte(e.Reference + "--> " + chemin, platform::clBlack, 0);
        if (e.Renomme)
            j.Texte(" " + e.Reference + ": " + "nom déjà utilisé, fichier renommé en " + e.Nom,
                    foundation::kCouleurRougeJournal, 0);
    }
    // Failures bring up the journal even when CBJournalE is not ticked.
    if (n != 0) {
        j.LigneVide();
        j.Texte("Nombre de fichiers non créés: " + std::to_string(n),
                foundation::kCouleurRougeJournal, platform::fsBold);
        j.Afficher();
    }
    j.StopTime();
    j.Terminer(CBJournalE->isChecked());
}

void TDlg124::VerifierPas() {
    if (!ChoisirPas())
        return;
    model::AfficherComposantNonAuPas(*Vd, Pas);
}

// Acts without confirmation and independently of OK: closing with Cancel afterwards does not take
// the snap back.
void TDlg124::MettreAuPas() {
    if (!ChoisirPas())
        return;
    // The snap acts at once, under an undo level of its own.
    std::optional<model::TChangement> pas;
    // A separate change on the same host keeps the snap apart from the dialog's own change, which
    // ExecuterDlg124 abandons on Cancel. Without Changement the snap still runs, with no undo
    // level.
    if (Changement != nullptr) {
        pas.emplace(Changement->Hote(), "Pas de routage");
        pas->Changer();
    }
    // Set before the loop, so the board window still learns of the change if a component throws
    // halfway. It is set even if every component turns out to be on the step already.
    ModifieSansOK = true;
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, Vd->FileName, "Routage automatique");
    j.LigneVide();
    // Pas is in hundredths, hence the division; the finest step, 0.15875 mm, needs all five
    // decimals.
    j.Texte("Mise des composants au pas: " + foundation::ReelEnTexte(Pas / 100, 5) + "mm");
    int n = 0;
    for (model::TComposant* co : Vd->ListC) {
        const std::string ref = co->Champ[1].Text + ": " + " ";
        // The order of the tests matters: a component already on the step is reported and not
        // moved, and only then is a move tried. If that fails, VerifAupasR supplies the details
        // printed under the line, and the component is counted in n.
        if (co->AuPasR(Pas)) {
            j.Texte(ref + "OK", foundation::kCouleurVertJournal, 0);
        } else if (co->ForcerAuPas(Pas)) {
            j.Texte(ref + "Mis au pas", foundation::kCouleurVertJournal, 0);
        } else {
            j.Texte(ref + "Mise au pas impossible", foundation::kCouleurRougeJournal, 0);
            foundation::TStringList sl;
            co->VerifAupasR(sl, Pas);
            for (const std::string& s : sl)
                j.Texte(" " + s);
            ++n;
        }
    }
    if (n != 0)
        j.Texte("--> Composants posant problème:  " + std::to_string(n),
                foundation::kCouleurRougeJournal, platform::fsBold);
    else
        j.Texte("--> Tous les composants sont au pas", foundation::kCouleurVertJournal,
                platform::fsBold);
    // The guides are checked once, after the last component has been handled.
    model::VerifierLesGuides(*Vd);
    j.Terminer(true);
}

// The dialog lives only for this call, so its flags are copied into the result before it goes. A
// snap followed by Cancel gives Accepte false and Modifie true: the window must repaint although
// OK was not used. Valider or Abandonner concerns only the change passed in, not the one the snap
// made for itself.
TResultatDlg124 ExecuterDlg124(model::TVardo& vd, QWidget* owner, model::TChangement& changement) {
    TDlg124 dlg(vd, owner);
    dlg.Changement = &changement;
    TResultatDlg124 r;
    r.Accepte = dlg.exec() == QDialog::Accepted;
    r.Modifie = r.Accepte || dlg.ModifieSansOK;
    r.RecentrerVue = dlg.RecentrerVue;
    if (r.Accepte)
        changement.Valider();
    else
        changement.Abandonner();
    return r;
}

} // namespace dialogs
