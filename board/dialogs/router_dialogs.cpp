/*
 * Collects the choices for the autorouter in two dialogs. Each constructor builds the pages and
 * connects the radio buttons to ActualiserEtats, which enables the fields that depend on them.
 * TDlg114 keeps no separate copy of its settings: Reglages() reads the controls when called, and
 * OK() also sorts the board's links. TDlg115 fills its folders when shown, stores the chosen one
 * when it closes, and answers the caller through small getters.
 */
#include "board/dialogs/router_dialogs.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "platform/errors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Entry i stands for 2.54 mm divided by 2 to the power i, so index 3 is 0.3175 mm. The order
// matters, because Reglages() passes on the index and not the text.
constexpr const char* kPas[] = {" 1/1 : 2.54 mm: Pas entier", " 1/2 : 1.27 mm: Demi pas",
                                " 1/4 : 0.635 mm: Quart de pas", " 1/8 : 0.3175 mm: 8ème de pas",
                                " 1/16: 0.15875 mm: 16ème de pas"};

// The side names come from the current options, so the radio captions follow the user's own
// wording.
std::string NomFace(model::TFace f) {
    const model::TNomCote& n = model::OptionCourante().NomCote;
    return model::TexteFacePerso(f, 1, true, {n.E11, n.E12, n.E13}, {n.E21, n.E22, n.E23});
}

std::string FichierDlg() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

// The folder of a board file, with its final "/"; empty for a board never
// saved under a folder.
std::string DossierVardo(const model::TVardo& vd) {
    // For "/cartes/a.x" the parent is "/cartes" and the result "/cartes/". A bare "a.x" has an
    // empty parent, which stays empty because adding "/" would name the root.
    const std::string d = std::filesystem::path(vd.FileName).parent_path().string();
    return d.empty() ? d : d + "/";
}

// OK, Cancel and Help below the pages; Cancel rejects, Help opens the topic.
void BoutonsDialogue(QDialog& dlg, const render::TCadreDialogue& cadre, QPushButton*& ok,
                     QPushButton*& annuler, QPushButton*& aide, const char* sujet) {
    // CreerBoutons must run first: it fills the three pointers, received by reference, that
    // DisposerDialogue then lays out.
    CreerBoutons(&dlg, ok, annuler, aide, sujet);
    render::DisposerDialogue(dlg, cadre, {}, {ok, annuler, aide});
}

} // namespace

void LireEtatsDlg(QDialog& dlg) {
    render::LireEtatsDialogue(dlg);
}

// ---- Routing parameters

TDlg114::TDlg114(QWidget* owner) : QDialog(owner) {
    Cadre = render::CreerCadreDialogue(*this, "Dlg114", "Paramètres de routage");
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TabParametre"), "Paramètre");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Paramètres");
    Etiquette(Dans(g), SansNom(), "Largeur des pistes à router");
    CB1 = Liste(Dans(g), Nom("CB1"));
    // Widths are held in hundredths of a millimetre: 80 would be listed as "0.8 mm". The list
    // keeps the order of kLargeursRoutage, since the setting is the index.
    for (int32_t largeur : nets::kLargeursRoutage)
        CB1->addItem(QString::number(largeur / 100.0, 'f', 1) + " mm");
    CB1->setCurrentIndex(8);
    Etiquette(Dans(g), SansNom(), "Pas de routage");
    CB2 = Liste(Dans(g), Nom("CB2"));
    Etiquette(Dans(g), SansNom(), "Ecart Piste/Piste");
    Etiquette(Dans(g), SansNom(), "et Piste/Pastille");
    CB3 = Liste(Dans(g), Nom("CB3"));
    for (const char* t : kPas) {
        CB2->addItem(Q(t));
        CB3->addItem(Q(t));
    }
    // The gap list gets a sixth entry, index 5, that the routing step list does not have.
    CB3->addItem(Q(" 1/32: 0.079375 mm: 32ème de pas"));
    CB2->setCurrentIndex(1);
    CB3->setCurrentIndex(1);

    p = PageDefilante(jpp, Nom("TabRouter"), "Router sur");
    l = Disposition(p);
    RB1 = Radio({p, l}, Nom("RB1"), "", true);
    ChB1 = Case({p, l}, Nom("ChB1"), "Effectuer une 2ème passe sur le coté composant");
    RB2 = Radio({p, l}, Nom("RB2"), "");
    PanelCu = Couleur({p, l}, Nom("PanelCu"), model::CouleurFaceOption(model::TFace::fCu));
    PanelCo = Couleur({p, l}, Nom("PanelCo"), model::CouleurFaceOption(model::TFace::fCo));

    p = PageDefilante(jpp, Nom("TabOption"), "Option");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Ordre de routage");
    RB21 = Radio(Dans(g), Nom("RB21"), "Les connexions les plus courtes en premier");
    RB22 = Radio(Dans(g), Nom("RB22"), "Les connexions les plus longues en premier");
    RB20 = Radio(Dans(g), Nom("RB20"), "Ordre de création", true);
    ChB10 = Case({p, l}, Nom("ChB10"), "Autoriser les segments à 45°", true);

    p = PageDefilante(jpp, Nom("TabAvance"), "Avancé");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Structure");
    RB3 = Radio(Dans(g), Nom("RB3"), "1 piste = 1 réseau", true);
    RB4 = Radio(Dans(g), Nom("RB4"), "1 piste = 1 connexion");
    g = GroupeVertical({p, l}, SansNom(), "Composants non au pas de routage");
    RB10 = Radio(Dans(g), Nom("RB10"), "Stopper le routage", true);
    RB11 = Radio(Dans(g), Nom("RB11"), "Ignorer ces composants");
    SN1 = Nombre(Dans(g), Nom("SN1"),
                 {"Laisser autour un espace libre de", "mm", 0, 100, 1, 2, 2.54});

    BoutonsDialogue(*this, Cadre, BtnOK, BtnCancel, BtnHelp, "Dlg_ParamRoutage");
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    for (QRadioButton* r : {RB1, RB2, RB10, RB11})
        connect(r, &QRadioButton::toggled, this, [this] { ActualiserEtats(); });

    // Comes after the lists are filled and the defaults set: a stored selection needs its entry to
    // exist, and the defaults remain where nothing is read back.
    LireEtatsDlg(*this);
    RB1->setText(Q(NomFace(model::TFace::fCu)));
    RB2->setText(Q(NomFace(model::TFace::fCo)));
    // Called directly because toggled is not emitted when a button already has the state it is
    // given.
    ActualiserEtats();
}

// This dialog does not override done(), so closing it leaves the states unwritten until it is
// destroyed.
TDlg114::~TDlg114() {
    render::FermerDialogue(*this, ecrit_);
}

void TDlg114::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs at each showing of a dialog that is kept, so the tree view is attached once, under the
// FInitTV test, while the colours are taken again from the options.
void TDlg114::FormShow() {
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->AvecTreeView(Cadre.TV);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    SN1->SetValeurParDefaut({2.54, true});
    PanelCu->SetColor(model::CouleurFaceOption(model::TFace::fCu));
    PanelCo->SetColor(model::CouleurFaceOption(model::TFace::fCo));
    ActualiserEtats();
}

void TDlg114::ActualiserEtats() {
    ChB1->setEnabled(RB1->isChecked());
    SN1->SetEnabled(RB11->isChecked());
}

// Translates the controls into router settings. A combo box without a selection reports -1, which
// max turns into 0, the first entry.
nets::RoutingSettings TDlg114::Reglages() const {
    nets::RoutingSettings r;
    r.IndexLargeur = std::max(0, CB1->currentIndex());
    r.IndexPas = std::max(0, CB2->currentIndex());
    r.IndexEcart = std::max(0, CB3->currentIndex());
    r.CoteCuivre = RB1->isChecked();
    // ChB1 can stay checked while it is disabled, so RB1 is tested too: the second pass needs
    // both.
    r.DeuxiemePasse = RB1->isChecked() && ChB1->isChecked();
    r.Autoriser45 = ChB10->isChecked();
    r.PisteParReseau = RB3->isChecked();
    r.IgnorerNonAuPas = RB11->isChecked();
    // Read whatever RB11 says; the value has a meaning together with IgnorerNonAuPas.
    r.EspaceLibre = SN1->ValeurR();
    return r;
}

// Sorts the links of the board, shortest first for RB21 and longest first for RB22; with RB20 the
// list keeps its present order. Vd is null until ExecuterDlg114 has set it, and then nothing is
// sorted.
void TDlg114::OK() {
    if (Vd != nullptr) {
        if (RB21->isChecked())
            Vd->ListG.ClasserParLongueur(true);
        else if (RB22->isChecked())
            Vd->ListG.ClasserParLongueur(false);
    }
    accept();
}

bool ExecuterDlg114(TDlg114& dlg, model::TVardo& vd) {
    // Set before exec() because OK() sorts through this pointer. The dialog does not own the board
    // and still points to it after returning, until the next call replaces it.
    dlg.Vd = &vd;
    return dlg.exec() == QDialog::Accepted;
}

// ---- Multiple trials

TDlg115::TDlg115(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    Cadre = render::CreerCadreDialogue(*this, "Dlg115", "Essais multiples de routage");
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TabParametre"), "Paramètre");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Essayer");
    RB1 = Radio(Dans(g), Nom("RB1"), "Nombre d'essai limité à :", true);
    SN1 = Nombre(Dans(g), Nom("SN1"), {"", "", 0, 1000, 5, 0, 10});
    RB2 = Radio(Dans(g), Nom("RB2"), "Jusqu 'à obtenir 100 % de reussite ( 500 max )");
    g = GroupeVertical({p, l}, SansNom(), "Visualisation");
    RB3 = Radio(Dans(g), Nom("RB3"), "Ouvrir une fenêtre à chaque essai");
    RB4 = Radio(Dans(g), Nom("RB4"), "Actualiser la fenêtre actuelle", true);
    Etiquette({p, l}, SansNom(), "IMPORTANT: Pour arrêter les essais --> touche ESC");

    p = PageDefilante(jpp, Nom("TabDossier"), "Dossier");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Fichiers temporaires");
    Etiquette(Dans(g), SansNom(), "Stocker les fichiers ( les essais )");
    RB20 = Radio(Dans(g), Nom("RB20"), "Dans le dossier du vardo", true);
    Lab20 = Etiquette(Dans(g), Nom("Lab20"));
    RB21 = Radio(Dans(g), Nom("RB21"), "Dans un autre dossier");
    Lab21 = Etiquette(Dans(g), Nom("Lab21"));
    Btn21 = Bouton(Dans(g), Nom("Btn21"), "Parcourir...");

    BoutonsDialogue(*this, Cadre, BtnOK, BtnCancel, BtnHelp, "Dlg_Essais");
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(Btn21, &QPushButton::clicked, this, [this] { ChoisirDossier(); });
    // RB3 and RB4 are left out, as no other control depends on them.
    for (QRadioButton* r : {RB1, RB2, RB20, RB21})
        connect(r, &QRadioButton::toggled, this, [this] { ActualiserEtats(); });
}

TDlg115::~TDlg115() {
    Fermer();
}

// Accepting and rejecting both pass here, so the folder is stored after Cancel as well.
void TDlg115::done(int r) {
    Fermer();
    QDialog::done(r);
}

// Called by done() and by the destructor; once ferme_ is set, a second call returns at once.
void TDlg115::Fermer() {
    if (ferme_)
        return;
    render::FermerDialogue(*this, ferme_);
    // An exception leaving a destructor would end the program, so a failed write is caught here
    // and shown as a message.
    try {
        foundation::EcrireChaineDlg(this, FichierDlg(), "path", Lab21->text().toStdString());
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

void TDlg115::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Lab20 shows the board's folder; Lab21 shows the stored one, with the board's folder as default
// when none is stored. autre starts with that same folder, so a read that throws gives the same
// result.
void TDlg115::FormShow() {
    render::OuvrirDialogue(*this, Cadre, BtnOK, BtnCancel, BtnHelp);
    SN1->SetValeurParDefaut({10, true});
    const std::string dossier = DossierVardo(*Vd);
    Lab20->setText(Q(dossier));
    std::string autre = dossier;
    try {
        autre = foundation::LireChaineDlg(this, FichierDlg(), "path", dossier);
    } catch (const platform::EErreur&) {
        // The board's folder stays.
    }
    Lab21->setText(Q(autre));
    ActualiserEtats();
}

void TDlg115::ActualiserEtats() {
    SN1->SetEnabled(RB1->isChecked());
    Lab20->setEnabled(RB20->isChecked());
    Lab21->setEnabled(RB21->isChecked());
    Btn21->setEnabled(RB21->isChecked());
}

void TDlg115::ChoisirDossier() {
    const std::string d = foundation::SelectionnerDir(this, Lab21->text().toStdString(), false);
    // An empty result keeps the folder already shown. Otherwise "/tmp/essais" is stored as
    // "/tmp/essais/".
    if (!d.empty())
        Lab21->setText(Q(d.back() == '/' ? d : d + "/"));
}

void TDlg115::OK() {
    // The number is checked when RB1 uses it; with RB2 the field is disabled and its content must
    // not block OK.
    if (RB1->isChecked() && !SN1->ValeurValide(true))
        return;
    accept();
}

// Returns the field's number even when RB2 is checked, so a caller has to look at JusquA100() as
// well.
int TDlg115::NbEssais() const {
    return SN1->ValeurI();
}

bool TDlg115::JusquA100() const {
    return RB2->isChecked();
}

bool TDlg115::FenetreParEssai() const {
    return RB3->isChecked();
}

// Takes the folder of the checked button and adds the final "/" that a stored path may lack. For a
// board without a folder the result can be empty, and it is left so, since "/" alone would be the
// root.
std::string TDlg115::Dossier() const {
    std::string d = RB21->isChecked() ? Lab21->text().toStdString() : Lab20->text().toStdString();
    if (!d.empty() && d.back() != '/')
        d += '/';
    return d;
}

} // namespace dialogs
