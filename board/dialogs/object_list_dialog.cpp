/*
 * Shows the objects of a board as a tree and lets the user sort the components, delete one object
 * or export the list as text. TDlg107 is the main window; TDlg110 and TDlg111 are short modal
 * forms it opens to ask what to delete and what to save. AfficherListe builds the tree into Arbre
 * and then fills the view, and it has to run again after each change to the board. Neither the
 * constructor nor showEvent calls it, so the view is empty until something does. Refresh tells the
 * owner that an object was deleted.
 */
#include "board/dialogs/object_list_dialog.h"

#include "board/dialogs/dialog_buttons.h"

#include "foundation/display_texts.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/text_tree_view.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "model/background_image.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "model/sheet.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

namespace fs = std::filesystem;

std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

} // namespace

TDlg110::TDlg110(const std::array<int, kNbGenreObjet>& tabMax, QWidget* owner)
    : QDialog(owner), TabMax(tabMax) {
    setObjectName("Dlg110");
    setWindowTitle("Supprimer un élément");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    static const char* const genres[kNbGenreObjet] = {
        "Composant", "Segment", "Connexion", "Texte", "Plan de masse", "Bordure", "Image"};
    QGroupBox* g = GroupeVertical(ici, SansNom(), "");
    for (int i = 0; i < kNbGenreObjet; ++i) {
        // The button names count from 1 like the kinds Genre returns, while RB and TabMax count
        // from 0.
        RB[static_cast<std::size_t>(i)] =
            Radio(Dans(g), Nom("RB" + std::to_string(i + 1)), genres[i]);
        // A change of kind fires this for two buttons, the one released and the one chosen; only
        // the chosen one sets the range.
        connect(RB[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ChoisirGenre();
        });
    }
    SN1 = Nombre(ici, Nom("SN1"), {"Supprimer l'élément n°", "", 0, 0, 1, 0, 0.0});
    SN1->SetEnabled(false);
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "Dlg_Supprimer");
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (OK())
            accept();
    });
}

TDlg110::~TDlg110() {
    EcrireEtatDialogue(this, ferme_);
}

void TDlg110::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    // Read before the loop below, because a stored choice may name a kind this board has none of.
    render::LireEtatsDialogue(*this);
    for (int i = 0; i < kNbGenreObjet; ++i) {
        QRadioButton* b = RB[static_cast<std::size_t>(i)];
        b->setEnabled(TabMax[static_cast<std::size_t>(i)] > 0);
        if (!b->isEnabled() && b->isChecked()) {
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // lifted for the moment it takes. Otherwise a kind without objects would stay checked.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    SN1->SetEnabled(Genre() != 0);
    // Sets the range for a restored choice, which need not have emitted toggled if it was already
    // checked.
    if (Genre() != 0)
        ChoisirGenre();
    // The number starts at 0 at each showing, whatever was stored, as an old number may mean
    // nothing on this board.
    SN1->SetValeurI(0);
}

// Returns the kind from 1 up, in the order of the buttons, or 0 when none is usable. A checked but
// disabled button does not count.
int TDlg110::Genre() const {
    for (int i = 0; i < kNbGenreObjet; ++i)
        if (RB[static_cast<std::size_t>(i)]->isChecked() &&
            RB[static_cast<std::size_t>(i)]->isEnabled())
            return i + 1;
    return 0;
}

int TDlg110::Numero() const {
    return SN1->ValeurI();
}

void TDlg110::ChoisirGenre() {
    const int g = Genre();
    if (g == 0)
        return;
    SN1->SetEnabled(true);
    SN1->SetMin(0);
    // Objects are numbered from 0, so the last number is the count less one: with 12 segments
    // (kind 2, TabMax[1]) the range is 0 to 11.
    SN1->SetMax(TabMax[static_cast<std::size_t>(g - 1)] - 1);
}

// Without a chosen kind the click has no effect and the form stays open.
bool TDlg110::OK() {
    if (Genre() == 0)
        return false;
    return SN1->ValeurValide(true);
}

// ---- Saving as text

TDlg111::TDlg111(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg111");
    setWindowTitle("Sauver la liste dans un fichier TXT");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    RB1 = Radio(ici, Nom("RB1"), "Liste détaillée de tous les éléments du vardo");
    RB2 = Radio(ici, Nom("RB2"), "Tous les composants");
    RB3 = Radio(ici, Nom("RB3"), "Tous les composants, sauf les pastilles && traversées", true);
    CB1 = Case(ici, Nom("CB1"), "Ajouter le nom du fichier Rividuzov aux composants");
    CB2 = Case(ici, Nom("CB2"), "Ouvrir le bloc note ( pour voir le fichier TXT )");
    // "&&" shows one "&" in a button's caption.
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "Dlg_Sauver_TXT");
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    for (QRadioButton* b : {RB1, RB2, RB3})
        connect(b, &QRadioButton::toggled, this, [this] { Activer(); });
    // The buttons were created before the handlers were connected, so the first state has to be
    // set by hand.
    Activer();
}

TDlg111::~TDlg111() {
    EcrireEtatDialogue(this, ferme_);
}

void TDlg111::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    render::LireEtatsDialogue(*this);
    // Repeated after the stored states are read, since a restored choice equal to the present one
    // emits no signal.
    Activer();
}

// The file name option applies to the component lists only; SauverTXT does not read it for the
// detailed list.
void TDlg111::Activer() {
    CB1->setEnabled(!RB1->isChecked());
}

// ---- The list

TDlg107::TDlg107(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    setObjectName("Dlg107");
    setWindowTitle(Q(Titre));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    Panel1 = Nomme(new QFrame(this), Nom("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* outils = new QHBoxLayout(Panel1);
    SBDev = Bulle(Bouton({Panel1, outils}, Nom("SBDev"), "++"), "Developper toute la vue");
    SBRed = Bulle(Bouton({Panel1, outils}, Nom("SBRed"), "--"), "Réduire toute la vue");
    SBTXT = Bouton({Panel1, outils}, Nom("SBTXT"), "Sauver dans un fichier TXT");
    SBType = Bulle(Bouton({Panel1, outils}, Nom("SBType"), "Trier par type"),
                   "Trier les composants par type");
    SBAlpha = Bulle(Bouton({Panel1, outils}, Nom("SBAlpha"), "Trier alphanumériquement"),
                    "Trier les composants par ordre alphanumérique");
    SBSup = Bulle(Bouton({Panel1, outils}, Nom("SBSup"), "Supprimer"), "Supprimer un objet");
    outils->addStretch();
    principal->addWidget(Panel1);
    // A plain frame has no click signal, so its mouse presses are caught in eventFilter.
    Panel1->installEventFilter(this);
    TV = Nomme(new QTreeWidget(this), Nom("TV"));
    TV->setHeaderHidden(true);
    TV->setFont(QFont("Arial zentira", 8));
    principal->addWidget(TV, 1);
    BtnFermer = Bouton(this, Nom("BtnFermer"), "&Fermer");
    BtnAide = Bouton(this, Nom("BtnAide"), "&Aide");
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    bas->addWidget(BtnAide);
    principal->addLayout(bas);
    resize(600, 500);

    connect(SBDev, &QPushButton::clicked, TV, &QTreeWidget::expandAll);
    connect(SBRed, &QPushButton::clicked, TV, &QTreeWidget::collapseAll);
    connect(SBTXT, &QPushButton::clicked, this, [this] { SauverTXT(); });
    connect(SBType, &QPushButton::clicked, this, [this] { TrierParType(); });
    connect(SBAlpha, &QPushButton::clicked, this, [this] { TrierAlpha(); });
    connect(SBSup, &QPushButton::clicked, this, [this] { SupprimerUnObjet(); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_liste"); });
}

TDlg107::~TDlg107() {
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    try {
        foundation::EcrirePositionDlgIni(this, FichierEtat());
    } catch (const platform::EErreur&) {
        // The place is not worth a message.
    }
}

void TDlg107::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        foundation::LirePositionDlgIni(this, FichierEtat());
    } catch (const platform::EErreur&) {
        // The design place stays.
    }
}

// A press on the bare part of the tool bar, beside the buttons, rebuilds the list with pointers.
// Returning true consumes the press; other events take the normal path.
bool TDlg107::eventFilter(QObject* objet, QEvent* event) {
    if (objet == Panel1 && event->type() == QEvent::MouseButtonPress) {
        AfficherAdresses();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

void TDlg107::AfficherListe() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    foundation::IFenetreAttente& attente = foundation::FenetreAttente();
    attente.Init();
    attente.ShowWithBar("Création de la liste", false, false);
    // The maximum has to match the number of times ArbreObjets calls back, as each call moves the
    // bar by one.
    attente.SetMax(NombreObjetsListe(*Vd));
    // The tree stays in the member after the view is filled, because SauverTXT writes the detailed
    // list from it.
    Arbre = ArbreObjets(*Vd, AfficherPointer, [&attente] { attente.Inc(1); });
    TV->clear();
    auto* racine = new QTreeWidgetItem(TV, QStringList{Q(Titre)});
    racine->setData(0, Qt::UserRole, -1);
    foundation::RemplirArbre(racine, Arbre);
    racine->setExpanded(true);
    QApplication::restoreOverrideCursor();
    attente.Cacher();
}

void TDlg107::AfficherAdresses() {
    setWindowTitle(Q(Titre + " " + "avec pointeur"));
    // Nothing here sets this back, so later sorts and deletions rebuild the list with pointers
    // too.
    AfficherPointer = true;
    AfficherListe();
}

void TDlg107::TrierParType() {
    // Sorts the board's own component list, not just the view, so the new order remains after the
    // dialog closes. TrierAlpha works the same way.
    Vd->ListC.TrierComposantParType(false);
    AfficherListe();
}

void TDlg107::TrierAlpha() {
    Vd->ListC.TrierSelonOrdre(1, model::TTriAlpha::taAlphaN);
    AfficherListe();
}

bool TDlg107::SupprimerUnObjet() {
    // The counts are taken at each call, so the ranges offered follow earlier deletions.
    TDlg110 dlg(NombresObjets(*Vd), this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const int genre = dlg.Genre(), n = dlg.Numero();
    const std::string article = ArticleGenre(genre);
    const std::string texte = "Supprimer " + article + " " + "n°" + " " + std::to_string(n);
    // Any answer other than yes, such as closing the box, leaves the board untouched.
    if (foundation::AfficherMessage(texte + " ?", foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return false;
    // Each deletion is an undo level of its own.
    std::optional<model::TChangement> suppression;
    if (Changement != nullptr) {
        // The optional lives until the method returns, so the level spans the deletion and the
        // rebuilding of the list. Changer has to come before SupprimerObjet, while the object
        // still exists. With no Changement the deletion goes ahead without an undo level.
        suppression.emplace(Changement->Hote(), texte);
        suppression->Changer();
    }
    // Returns how many connections went with the object; the user is told only when there were
    // some.
    const int liens = SupprimerObjet(*Vd, genre, n);
    Refresh = true;
    if (liens > 0)
        foundation::AfficherMessage(
            "La suppression du composant à provoqué la suppression de connexions ( " +
                std::to_string(liens) + " )",
            foundation::TTypeMessage::Avertissement);
    // Arbre still describes the board before the deletion, so both the view and a later detailed
    // export depend on this rebuild.
    AfficherListe();
    return true;
}

// Returns the path written, or an empty string when the user cancels or the file cannot be
// written.
std::string TDlg107::SauverTXT() {
    TDlg111 dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    // The text file goes beside the board under the same name: "carte.kv5" gives "carte.txt".
    const std::string chemin = fs::path(Vd->FileName).replace_extension(".txt").string();
    // The detailed list is the tree as last built, pointers included if they were shown. The
    // component lists are read from the board itself, and RB3 decides whether pads and vias are
    // left out.
    std::vector<std::string> lignes =
        dlg.RB1->isChecked() ? LignesArbre(Arbre)
                             : LignesComposants(*Vd, dlg.RB3->isChecked(), dlg.CB1->isChecked());
    try {
        foundation::EcrireLignesFichier(chemin, lignes);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return {};
    }
    if (!dlg.CB2->isChecked())
        foundation::AfficherMessage("Création du fichier: " + chemin,
                                    foundation::TTypeMessage::Information);
    foundation::EditerFichier(model::OptionCourante().Editeur, chemin);
    return chemin;
}

} // namespace dialogs
