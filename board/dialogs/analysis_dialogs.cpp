/*
 * Builds and runs two dialogs that check a board. Each constructor creates the controls and
 * connects the buttons; the action methods then read the controls, call the analysis functions of
 * the nets and model namespaces, and leave the outcome in public fields, in files or in highlight
 * lists that the caller supplies by pointer. Those lists, and the screen rectangle for a check of
 * the visible part, have to be set before an analysis is started. The main actions run inside
 * Proteger, which turns an exception into a message. Control states are read back by LireEtatsDlg
 * and handed to FermerDialogue when a dialog ends.
 */
#include "board/dialogs/analysis_dialogs.h"

#include "board/dialogs/dialog_buttons.h"
#include "board/dialogs/router_dialogs.h"

#include "board/nets/angle_check.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "platform/errors.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

// The hourglass and the wait window while a check runs.
class TCalculEnCours {
public:
    // The constructor and destructor form a pair, so the cursor and the wait window are put back
    // on each way out of the scope, exceptions included. During an exception the destructor runs
    // before the catch block of Proteger, so the error message appears with the wait window
    // already hidden.
    TCalculEnCours() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        foundation::FenetreAttente().ShowWithText("Calculs en cours...", false, false);
        foundation::FenetreAttente().DemarrerTemps();
    }
    ~TCalculEnCours() {
        foundation::FenetreAttente().Cacher();
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the override cursor a second time, and Qt keeps these cursors as a
    // stack.
    TCalculEnCours(const TCalculEnCours&) = delete;
    TCalculEnCours& operator=(const TCalculEnCours&) = delete;
};

// Runs a button's action; a typed error is shown, never let through the
// event loop.
template <class F> void Proteger(F&& action) {
    // Exceptions derived from std::exception are caught here. The action is simply abandoned at
    // the point of the throw, so what it had already done stays done.
    try {
        action();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

// The editor comes from the current board options at the moment of the click, so a changed setting
// applies at once.
void Editer(const std::string& fichier) {
    foundation::EditerFichier(model::OptionCourante().Editeur, fichier);
}

// A line edit with its "Parcourir..." button and its editor button.
QLineEdit* LigneFichier(QGroupBox* g, const char* texte, const char* nomEdit, const char* nomEditer,
                        QPushButton*& parcourir, QPushButton*& editer) {
    // The two buttons are handed back through the reference parameters, because the caller
    // connects them itself; the line edit is the return value. The stretch of 1 gives the edit all
    // the spare width of the row.
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(Etiquette(g, SansNom(), texte));
    QLineEdit* e = Edition(g, Nom(nomEdit));
    ligne->addWidget(e, 1);
    parcourir = Bouton(g, SansNom(), "Parcourir...");
    ligne->addWidget(parcourir);
    editer = Bulle(Bouton(g, Nom(nomEditer), "..."), "Editer le fichier");
    ligne->addWidget(editer);
    Disposition(g)->addLayout(ligne);
    return e;
}

} // namespace

// ---- Board analysis

TDlg121::TDlg121(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    // The frame is created first because the pages below are added to its page control.
    Cadre = render::CreerCadreDialogue(*this, "Dlg121", "Analyser le vardo");
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TabRapport"), "Rapport d'analyse");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Analyse simple");
    SB1 = Bouton(Dans(g), Nom("SB1"), "Créer un rapport d'analyse");
    L_RAP = Etiquette(Dans(g), Nom("L_RAP"));
    g = GroupeVertical({p, l}, SansNom(), "Analyse pour comparaison ultérieure");
    SB2 = Bouton(Dans(g), Nom("SB2"), "Créer un fichier TRC");
    SB03 = Bouton(Dans(g), Nom("SB03"), "Editer le fichier TRC");
    L_TRC = Etiquette(Dans(g), Nom("L_TRC"));

    p = PageDefilante(jpp, Nom("TabComparaison"), "Comparaison");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Fichiers");
    Edit_TRA = LigneFichier(g, "TRA:", "Edit_TRA", "SB10", BtnTRA, SB10);
    Edit_TRC = LigneFichier(g, "TRC:", "Edit_TRC", "SB11", BtnTRC, SB11);
    CBTra = Case({p, l}, Nom("CBTra"), "Supprimer les traversées et les straps du rapport", true);
    SB15 = Bouton({p, l}, Nom("SB15"), "Comparer les 2 fichiers");

    p = PageDefilante(jpp, Nom("TabDRC"), "DRC");
    l = Disposition(p);
    Etiquette({p, l}, SansNom(), "Analyse des écarts piste/piste et piste/pastille");
    g = GroupeVertical({p, l}, SansNom(), "Analyser");
    // Two sets of radio buttons with nearly the same names live on this page: RB_DRC1 and RB_DRC2
    // choose the area, RBDrc1 to RBDrc4 choose the gap. Separate group boxes keep the choices
    // independent.
    RB_DRC1 = Radio(Dans(g), Nom("RB_DRC1"), "Le vardo complet", true);
    RB_DRC2 = Radio(Dans(g), Nom("RB_DRC2"), "La partie visible à l'écran");
    g = GroupeVertical({p, l}, SansNom(), "Option");
    CB_DRC = Case(Dans(g), Nom("CB_DRC"), "Inclure les bordures lors de l'analyse");
    g = GroupeVertical({p, l}, SansNom(), "Ecart");
    RBDrc1 = Radio(Dans(g), Nom("RBDrc1"), "0.31 mm ( Classe 3 )", true);
    RBDrc2 = Radio(Dans(g), Nom("RBDrc2"), "0.21 mm ( Classe 4 )");
    RBDrc3 = Radio(Dans(g), Nom("RBDrc3"), "0.15 mm ( Classe 5 )");
    RBDrc4 = Radio(Dans(g), Nom("RBDrc4"), "Autre valeur");
    SNDrc4 = Nombre(Dans(g), Nom("SNDrc4"), {"Ecart minimum", "mm", 0.01, 10, 0.1, 2, 0.5});
    SpeedButton3 = Bouton({p, l}, Nom("SpeedButton3"), "Analyser");

    p = PageDefilante(jpp, Nom("TabChevelu"), "Chevelu");
    l = Disposition(p);
    Etiquette({p, l}, SansNom(), "Afficher la liste des réseaux du chevelu");
    CBChevelu = Case({p, l}, Nom("CBChevelu"), "Détailler les informations des connexions");
    SpeedButton1 = Bouton({p, l}, Nom("SpeedButton1"), "Afficher les réseaux");
    Etiquette({p, l}, SansNom(), "( Dans le Journal )");

    BtnOK = Bouton(this, Nom("BtnOK"), "Fermer");
    BtnOK->setDefault(true);
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    render::DisposerDialogue(*this, Cadre, {}, {BtnOK, BtnHelp});
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_AnalyserVardo"); });
    connect(SB1, &QPushButton::clicked, this, [this] { Proteger([this] { CreerRapport(); }); });
    connect(SB2, &QPushButton::clicked, this, [this] { Proteger([this] { CreerTRC(); }); });
    connect(SB03, &QPushButton::clicked, this, [this] { Editer(FichierTRC); });
    connect(SB10, &QPushButton::clicked, this, [this] { Editer(Texte(Edit_TRA)); });
    connect(SB11, &QPushButton::clicked, this, [this] { Editer(Texte(Edit_TRC)); });
    connect(SB15, &QPushButton::clicked, this, [this] { Proteger([this] { Comparer(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this,
            [this] { Proteger([this] { AnalyserDRC(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { Proteger([this] { AfficherReseaux(); }); });
    // The file dialog returns an empty string on cancel, and the path already typed is then kept.
    // The two connections below capture this lambda by value, since it is gone once the
    // constructor returns.
    auto parcourir = [this](QLineEdit* e, const char* filtre, const std::string& dossier) {
        const QString f = QFileDialog::getOpenFileName(this, {}, Q(dossier), Q(filtre));
        if (!f.isEmpty())
            e->setText(f);
    };
    connect(BtnTRA, &QPushButton::clicked, this, [this, parcourir] {
        parcourir(Edit_TRA, "Fichier de transfert TRA (*.tra)",
                  foundation::OptionDossierCourant().KV_RepNet);
    });
    connect(BtnTRC, &QPushButton::clicked, this, [this, parcourir] {
        parcourir(Edit_TRC, "Fichier de comparaison TRC (*.trc)",
                  foundation::OptionDossierCourant().KV_RepVar);
    });
    // A change of choice emits toggled twice, once for the button released and once for the one
    // pressed. ActualiserEtats only reads the current state, so the second call changes nothing.
    for (QRadioButton* r : {RBDrc1, RBDrc2, RBDrc3, RBDrc4})
        connect(r, &QRadioButton::toggled, this, [this] { ActualiserEtats(); });
}

TDlg121::~TDlg121() {
    // Covers a dialog destroyed without passing through done(), for example one deleted by its
    // owner. Both places hand over the same ferme_ flag.
    render::FermerDialogue(*this, ferme_);
}

// QDialog sends accept(), reject() and the window's close button through done(), so one override
// handles all of them.
void TDlg121::done(int r) {
    render::FermerDialogue(*this, ferme_);
    QDialog::done(r);
}

// Runs at every show, so a dialog shown again gets fresh file names and a cleared alert.
void TDlg121::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg121::FormShow() {
    // The page tree is attached once only; later shows find it already initialised.
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->AvecTreeView(Cadre.TV);
    foundation::ChargerGlypheBouton(BtnOK, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    // The stored states are read before the paths are written, so the paths derived from this
    // board win over any text restored into the edits. ActualiserEtats comes last because it
    // depends on the radio button restored here.
    LireEtatsDlg(*this);
    AlerteDRC = false;
    FichierRAP = nets::FichierAnalyse(*Vd, ".rap");
    FichierTRC = nets::FichierAnalyse(*Vd, ".trc");
    FichierCOP = nets::FichierAnalyse(*Vd, ".cop");
    FichierTRA = nets::FichierAnalyse(*Vd, ".tra");
    L_RAP->setText(Q(FichierRAP));
    L_TRC->setText(Q(FichierTRC));
    Edit_TRA->setText(Q(FichierTRA));
    Edit_TRC->setText(Q(FichierTRC));
    SNDrc4->SetValeurParDefaut({0.31, true});
    ActualiserEtats();
}

void TDlg121::ActualiserEtats() {
    SNDrc4->SetEnabled(RBDrc4->isChecked());
}

void TDlg121::CreerRapport() {
    // The inner block ends the wait display before the editor opens; otherwise the hourglass would
    // stay up while the report is being launched. The flag carries the result out of the block,
    // and nothing is opened when no report was written.
    bool ecrit = false;
    {
        const TCalculEnCours calcul;
        ecrit = model::CreerRapportRAP(*Vd, FichierRAP);
    }
    if (ecrit)
        Editer(FichierRAP);
}

void TDlg121::CreerTRC() {
    const TCalculEnCours calcul;
    nets::CreerFichierTRC(*Vd, FichierTRC);
}

void TDlg121::Comparer() {
    // The two inputs come from the edits, so the user may compare files other than the board's
    // own, while the result goes to the COP path that FormShow derived from the board. Both inputs
    // must exist; the second is not tested when the first fails.
    const std::string tra = Texte(Edit_TRA), trc = Texte(Edit_TRC);
    if (!foundation::VerifierFichierExiste(tra) || !foundation::VerifierFichierExiste(trc))
        return;
    nets::TOptionComparaison option;
    option.SupprimerTraversees = CBTra->isChecked();
    option.FichierCOP = FichierCOP;
    option.FichierTRA = tra;
    option.FichierTRC = trc;
    option.Version = foundation::TexteVersion();
    const std::time_t t = std::time(nullptr);
    // The reentrant form writes the local time straight into the option instead of into the shared
    // buffer of localtime.
    localtime_r(&t, &option.Moment);
    nets::CreerFichierCOP(*Vd, option);
    Editer(FichierCOP);
}

double TDlg121::Ecart() const {
    // Falls through to Autre when none of the three presets is checked. The entry's value, in mm,
    // is passed along in all cases, and the class tells EcartDRC which gap is wanted.
    const nets::TClasseDRC classe = RBDrc1->isChecked()   ? nets::TClasseDRC::Classe3
                                    : RBDrc2->isChecked() ? nets::TClasseDRC::Classe4
                                    : RBDrc3->isChecked() ? nets::TClasseDRC::Classe5
                                                          : nets::TClasseDRC::Autre;
    return nets::EcartDRC(classe, SNDrc4->ValeurR());
}

bool TDlg121::AnalyserDRC() {
    // The entry is validated only when it is the chosen gap, so a bad value left in the disabled
    // field cannot block a preset.
    if (RBDrc4->isChecked() && !SNDrc4->ValeurValide(true))
        return false;
    // All three lists are dereferenced below. When one is missing the check is not run and
    // AlerteDRC keeps its previous value, which is why the return value matters.
    if (ListPasBrille == nullptr || ListSegBrille == nullptr || ListBorBrille == nullptr)
        return false;
    AlerteDRC = model::AnalyseDRC(*Vd, *ListPasBrille, *ListSegBrille, *ListBorBrille,
                                  CB_DRC->isChecked(), Ecart(), TailleEcran, RB_DRC2->isChecked());
    return true;
}

void TDlg121::AfficherReseaux() {
    model::Chevelu_AfficherConnexions(*Vd, CBChevelu->isChecked());
}

// ---- Segment angles

TDlg136::TDlg136(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    setObjectName("Dlg136");
    setWindowTitle("Analyser les segments (0°, 45°, 90 °)");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    Etiquette({this, principal}, SansNom(), "Recherche des segments non à 0°, 45° ou 90°");
    QGroupBox* g = GroupeVertical({this, principal}, SansNom(), "Tolérance");
    RB1 = Radio(Dans(g), Nom("RB1"), "Aucune");
    RB2 = Radio(Dans(g), Nom("RB2"), "0.5 degré", true);
    RB3 = Radio(Dans(g), Nom("RB3"), "1 degré");
    RB4 = Radio(Dans(g), Nom("RB4"), "Autre");
    SN = Nombre(Dans(g), Nom("SN"), {"Tolérance", "degrés", 0, 45, 0.1, 2, 1.5});
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "Dlg_Non45");
    // The button is connected to OK() and not to accept(), so that an invalid tolerance can keep
    // the dialog open.
    connect(BtnOK, &QPushButton::clicked, this, [this] { Proteger([this] { OK(); }); });
    for (QRadioButton* r : {RB1, RB2, RB3, RB4})
        connect(r, &QRadioButton::toggled, this, [this] { SN->SetEnabled(RB4->isChecked()); });
    LireEtatsDlg(*this);
    // Set by hand because toggled is emitted only on a change: if the restored choice is still the
    // default of 0.5 degree, no signal fires and the entry would stay enabled.
    SN->SetEnabled(RB4->isChecked());
}

TDlg136::~TDlg136() {
    render::FermerDialogue(*this, ecrit_);
}

void TDlg136::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    SN->SetValeurParDefaut({1.5, true});
}

double TDlg136::Tolerance() const {
    // The last branch serves RB4. With RB1 the result is exactly 0, with RB2 it is 0.5, and the
    // entry is ignored in both cases.
    return RB1->isChecked() ? 0 : RB2->isChecked() ? 0.5 : RB3->isChecked() ? 1 : SN->ValeurR();
}

void TDlg136::OK() {
    if (RB4->isChecked() && !SN->ValeurValide(true))
        return;
    const double t = Tolerance();
    // Cleared first so that a result from an earlier run cannot survive. Without a list no
    // analysis is made, and the dialog closes with Refresh false.
    Refresh = false;
    if (ListSBrille != nullptr) {
        // The result decides the feedback: segments found are left in the list for the caller to
        // show, while a clean result is announced by a message. The dialog closes in both cases.
        Refresh = nets::AnalyserSegments(*Vd, t, *ListSBrille, model::OptionCourante().Couleur[13]);
        if (!Refresh)
            foundation::AfficherMessage(nets::MessageSegmentsCorrects(t),
                                        foundation::TTypeMessage::Information);
    }
    accept();
}

} // namespace dialogs
