/*
 * Lets the user edit the fields of a board's components in a grid and turns the same components
 * into a grouped parts list that can be copied or saved in several formats. Showing the dialog
 * sorts the board's components and fills the grid from them; opening the list page or pressing OK
 * writes the grid back into the board. The list is rebuilt from the board, not from the grid, so
 * the write must come first. The exports reuse the results of the last rebuild, except the grid's
 * own export and copy. ExecuterDlg117 wraps the whole session in one undoable change.
 */
#include "board/cam/ui/bom_dialog.h"

#include "foundation/checked.h"
#include "foundation/dialog_state.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/partner_links.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/report_window.h"
#include "model/board_document.h"
#include "platform/errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <charconv>
#include <filesystem>

namespace cam {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

const char* const kTitre = "Editer tous les composants";

// Grid columns from left to right. The titles and widths set in the constructor follow this order,
// so a new column must be added in all three places and in the column counts.
enum Colonne { cComposant, cViNom, cNom, cViValeur, cValeur, cType, cPrix, cFabricant, cComm };

std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

// A price cell in units: its value × 100, or 0 when it is not a number.
int32_t PrixDeTexte(const std::string& texte) {
    // from_chars accepts only a point as decimal separator, whatever the locale, so a typed comma
    // is converted first: "12,50" is read as 12.5 and returned as 1250.
    const std::string t = foundation::VirguleEnPoint(texte);
    double v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole cell must be a number: an empty cell or "12 mm" gives 0. The limit keeps v * 100
    // under 2 000 000 000, which fits an int32_t, and the negated comparison also rejects a NaN,
    // for which every ordering test is false.
    if (ec != std::errc() || fin != t.data() + t.size() || !(std::abs(v) < 2e7))
        return 0;
    return foundation::Arrondi(v * 100);
}

std::string QuestionFichier(QWidget* parent, const std::string& filtre,
                            const std::string& extension, const std::string& defaut) {
    QFileDialog d(parent);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // Sauver asks about replacing an existing file through EcrasementRefuse, so the file dialog
    // must not ask the same question first.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setNameFilter(Q(filtre));
    d.setDefaultSuffix(Q(extension));
    if (!defaut.empty()) {
        d.setDirectory(Q(fs::path(defaut).parent_path().string()));
        d.selectFile(Q(fs::path(defaut).filename().string()));
    }
    // An empty name tells Sauver that the user cancelled.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().front().toStdString();
}

} // namespace

TDlg117::TDlg117(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    setObjectName("Dlg117");
    setWindowTitle(kTitre);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    DemanderFichier = [this](const std::string& f, const std::string& e, const std::string& d) {
        return QuestionFichier(this, f, e, d);
    };
    JPP = Nomme(new foundation::TJppPageControl(this), Nom("JPP"));

    QWidget* p = Page(JPP, Nom("TabEdition"), "Edition");
    QVBoxLayout* l = Disposition(p);
    ST = Nomme(new foundation::TCAOGrid(p), Nom("ST"));
    ST->setFont(QFont("Arial zentira", 10));
    l->addWidget(ST, 1);

    p = Page(JPP, Nom("TabListe"), "Liste");
    l = Disposition(p);
    RE = Nomme(new QTextEdit(p), Nom("RE"));
    l->addWidget(RE, 1);
    auto* options = new QHBoxLayout;
    l->addLayout(options);
    QGroupBox* g = GroupeVertical(Dans(p), SansNom(), "Regrouper par");
    options->addWidget(g);
    CBoRp = Liste(Dans(g), Nom("CBoRp"));
    // The order of these entries is significant: Option casts the current index straight to
    // TCleNomenclature, so the texts must stay in step with that enumeration.
    for (const char* t :
         {"Valeur", "Champ 3", "Champ 4", "Fabricant", "Commentaire", "Type", "Nom du fichier"})
        CBoRp->addItem(t);
    g = GroupeVertical(Dans(p), SansNom(), "Option");
    options->addWidget(g);
    CB1 = Case(Dans(g), Nom("CB1"), "Utiliser des tabulations", true);
    CB2 = Case(Dans(g), Nom("CB2"), "Séparer les changement de lettres", true);
    CB3 = Case(Dans(g), Nom("CB3"), "Ignorer les composants à 1 pastille", true);
    CBFTexte = Case(Dans(g), Nom("CBFTexte"), "Formater les cellules ( Texte )");
    g = GroupeVertical(Dans(p), SansNom(), {});
    options->addWidget(g);
    BitBtn4 = Bouton(Dans(g), Nom("BitBtn4"), "&Copier tout");
    BitBtn7 = Bouton(Dans(g), Nom("BitBtn7"), "&Copier la sélection");
    BitBtn5 = Bouton(Dans(g), Nom("BitBtn5"), "&Sauver ( format TXT )");
    BitBtn6 = Bouton(Dans(g), Nom("BitBtn6"), "&Sauver ( format RTF )");
    BitBtn8 = Bouton(Dans(g), Nom("BitBtn8"), "&Sauver ( format CSV )");
    BitBtn9 = Bouton(Dans(g), Nom("BitBtn9"), "&Sauver ( format XLS )");

    SBXLS = Bouton(this, Nom("SBXLS"), "Sauver ( XLS )");
    SB2 = Bouton(this, Nom("SB2"), "Copier vers un tableur");
    SBTLM = Bouton(this, Nom("SBTLM"), "Liens");
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnOK->setDefault(true);
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(JPP, 1);
    auto* barre = new QHBoxLayout;
    barre->addStretch();
    for (QPushButton* b : {SBXLS, SB2, SBTLM, BtnOK, BtnCancel, BtnHelp})
        barre->addWidget(b);
    barre->addStretch();
    principal->addLayout(barre);

    // The grid: a title row and the component column fixed; the two
    // visibility columns are check boxes.
    ST->SetColCount(9);
    ST->SetRowCount(2);
    ST->SetFixedRows(1);
    ST->SetFixedCols(1);
    ST->SetNombreColonne(9);
    const char* titres[] = {"Composant", "Vi.",  "Nom",       "Vi.",        "Valeur",
                            "Type",      "Prix", "Fabricant", "Commentaire"};
    const int largeurs[] = {80, 20, 64, 20, 64, 100, 50, 64, 100};
    for (int c = 0; c < 9; ++c) {
        ST->SetCells(c, 0, titres[c]);
        ST->SetColWidths(c, largeurs[c]);
        ST->SetColonne(c, c == cViNom || c == cViValeur ? foundation::TNatureCol::ncBool
                                                        : foundation::TNatureCol::ncString_left);
    }

    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_Editer"); });
    connect(SBTLM, &QPushButton::clicked, this, [this] { foundation::AfficherDlgLienTLM(this); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CopierTout(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { CopierSelection(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { SauverTXT(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { SauverRTF(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { SauverCSV(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { SauverXLS(); });
    connect(SBXLS, &QPushButton::clicked, this, [this] { SauverGrilleXLS(); });
    connect(SB2, &QPushButton::clicked, this, [this] { CopierVersTableur(); });
    // Connected only now because the first addItem moves the current index from -1 to 0, which
    // would already build the list during construction.
    connect(CBoRp, &QComboBox::currentIndexChanged, this, [this] { ConstruireListe(); });
    for (QCheckBox* c : {CB1, CB2, CB3, CBFTexte})
        connect(c, &QCheckBox::toggled, this, [this] { ConstruireListe(); });
    // The list page shows what was typed in the grid, so the grid is written to the board before
    // the list is rebuilt. These edits reach the board before OK; only the undo level taken by
    // ExecuterDlg117 can remove them on Cancel. The grid export button is enabled on the grid page
    // only.
    connect(JPP, &QTabWidget::currentChanged, this, [this](int page) {
        SBXLS->setEnabled(page == 0);
        if (page == 1) {
            EcrireGrille();
            ConstruireListe();
        }
    });
}

// Covers a dialog destroyed without passing through done; after done, ferme_ makes this call do
// nothing.
TDlg117::~TDlg117() {
    EcrireEtat();
}

// accept and reject both end here, so the state is saved whichever way the dialog is closed, and
// before QDialog hides it.
void TDlg117::done(int r) {
    EcrireEtat();
    QDialog::done(r);
}

void TDlg117::EcrireEtat() {
    if (ferme_)
        return;
    // Set before writing, so that a failed write is reported once and not tried again by the
    // destructor. The catch matters there too: an exception leaving a destructor would end the
    // program.
    ferme_ = true;
    try {
        foundation::EcrireDlgIni(this, FichierEtat(), false);
        foundation::EcrireChaineDlg("Dlg117", FichierEtat(), "ExportXLS", InitialDirExportXLS);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

void TDlg117::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Brings the dialog to its starting state: saved settings first, then the sorted components, then
// the grid and the list built from them. The saved settings come before the list because the check
// boxes decide its content.
void TDlg117::FormShow() {
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    const std::string dossierVardo =
        Vd->FileName.empty() ? std::string() : fs::path(Vd->FileName).parent_path().string();
    // Unreadable settings do not stop the dialog: the export folder falls back to the board's own
    // folder, or to an empty text for a board without a file name.
    try {
        foundation::LireDlgIni(this, FichierEtat(), false);
        InitialDirExportXLS =
            foundation::LireChaineDlg("Dlg117", FichierEtat(), "ExportXLS", dossierVardo);
    } catch (const platform::EErreur&) {
        InitialDirExportXLS = dossierVardo;
    }
    {
        // Resetting the grouping to its first entry would trigger ConstruireListe through the
        // signal; blocked here, the list is built once, below, after the sort.
        const QSignalBlocker bloque(CBoRp);
        CBoRp->setCurrentIndex(0);
    }
    // The board's own list in name order (R2 before R10).
    Vd->ListC.TrierSelonOrdre(1, model::TTriAlpha::taAlphaN);
    // Freezes the sorted order for the grid: ListC1[i] belongs to row i + 1. RemplirGrille and
    // EcrireGrille both rely on this pairing, so ListC1 must not be reordered while the grid is in
    // use.
    ListC1.assign(Vd->ListC.begin(), Vd->ListC.end());
    RemplirGrille();
    ConstruireListe();
    SBXLS->setEnabled(JPP->currentIndex() == 0);
}

void TDlg117::RemplirGrille() {
    ST->SetRowCount(static_cast<int>(ListC1.size()) + 1);
    ST->InitBoolCell();
    for (size_t i = 0; i < ListC1.size(); ++i) {
        const model::TComposant& c = *ListC1[i];
        const int r = static_cast<int>(i) + 1;
        // The name appears twice: this fixed column identifies the row and is not read back, while
        // the cNom column holds the editable copy. After a renaming the fixed column therefore
        // still shows the former name.
        ST->SetCells(cComposant, r, c.Champ[1].Text);
        ST->SetBoolCells(cViNom, r, c.Champ[1].Visible);
        ST->SetCells(cNom, r, c.Champ[1].Text);
        ST->SetBoolCells(cViValeur, r, c.Champ[2].Visible);
        ST->SetCells(cValeur, r, c.Champ[2].Text);
        ST->SetCells(cType, r, c.Divers.NomType);
        ST->SetCells(cPrix, r, foundation::ReelEnTexte(c.Divers.Prix / 100.0, 2));
        ST->SetCells(cFabricant, r, c.Divers.Fabriquant);
        ST->SetCells(cComm, r, c.Divers.Commentaire);
    }
}

// Copies each row back to its component, the reverse of RemplirGrille. A price cell that is not a
// number sets the price to 0.
void TDlg117::EcrireGrille() {
    for (size_t i = 0; i < ListC1.size(); ++i) {
        model::TComposant& c = *ListC1[i];
        const int r = static_cast<int>(i) + 1;
        c.Champ[1].Visible = ST->BoolCells(cViNom, r);
        c.Champ[1].Text = ST->Cells(cNom, r);
        c.Champ[2].Visible = ST->BoolCells(cViValeur, r);
        c.Champ[2].Text = ST->Cells(cValeur, r);
        c.Divers.NomType = ST->Cells(cType, r);
        c.Divers.Prix = PrixDeTexte(ST->Cells(cPrix, r));
        c.Divers.Fabriquant = ST->Cells(cFabricant, r);
        c.Divers.Commentaire = ST->Cells(cComm, r);
    }
}

TOptionNomenclature TDlg117::Option() const {
    TOptionNomenclature o;
    // A combo box without a selection has index -1, which is taken as the first key.
    o.Cle = static_cast<TCleNomenclature>(std::max(0, CBoRp->currentIndex()));
    o.Tabulations = CB1->isChecked();
    o.SeparerLettres = CB2->isChecked();
    o.IgnorerUnePastille = CB3->isChecked();
    o.CellulesTexte = CBFTexte->isChecked();
    return o;
}

// Runs the chain from board to screen: components kept, groups by key, formatted lines, coloured
// text. LEnr and Lignes stay in the object afterwards: the TXT and RTF files and the full copy use
// Lignes, the CSV and XLSX files use LEnr. Any option that changes the output must therefore lead
// back here before an export.
void TDlg117::ConstruireListe() {
    const TOptionNomenclature o = Option();
    ListC2 = ComposantsNomenclature(*Vd, o.IgnorerUnePastille);
    LEnr = Regrouper(ListC2, o.Cle);
    Lignes = LignesNomenclature(
        Vd->FileName, LEnr, o,
        foundation::TexteDateCreation(foundation::OptionDossierCourant().FormatDate));
    RE->clear();
    // Colours are in blue, green, red byte order, so 0xFF0000 is blue.
    for (const TLigneNomenclature& l : Lignes)
        foundation::AjouterLigneRichEdit(RE, l.Texte, l.Bleu ? 0xFF0000 : 0x000000,
                                         l.Gras ? platform::fsBold : 0);
}

// Invalid fields keep the dialog open with the board unchanged by this call. The grid is written
// before accept, since the caller validates the change once the dialog has closed.
void TDlg117::OK() {
    if (!foundation::GrilleChampsValides(*ST))
        return;
    EcrireGrille();
    accept();
}

// Proposes the board's path with another extension: "carte.abc" and ".txt" give "carte.txt" in the
// same folder. A board without a file name gets no proposal.
std::string TDlg117::Proposition(const std::string& extension) const {
    if (Vd->FileName.empty())
        return {};
    return fs::path(Vd->FileName).replace_extension(extension).string();
}

// Common path of all the saves: propose a name, ask for the file, confirm a replacement, then let
// ecrire produce the content. Returns true only when ecrire finished; a cancelled question, a
// refused replacement and an EErreur all give false, and only the last one shows a warning here.
bool TDlg117::Sauver(const std::string& filtre, const std::string& extension,
                     const std::function<void(const std::string&)>& ecrire) {
    std::string defaut = Proposition("." + extension);
    // Workbooks go to the folder of the last workbook export rather than the board's; only the
    // file name of the proposal is kept. With no proposal the remembered folder is not used.
    if (extension == "xlsx" && !InitialDirExportXLS.empty() && !defaut.empty())
        defaut = (fs::path(InitialDirExportXLS) / fs::path(defaut).filename()).string();
    const std::string fichier = DemanderFichier(filtre, extension, defaut);
    if (fichier.empty() || foundation::EcrasementRefuse(fichier))
        return false;
    try {
        ecrire(fichier);
    } catch (const platform::EErreur&) {
        foundation::AfficherMessage(MessageErreurEcriture(fichier),
                                    foundation::TTypeMessage::Avertissement);
        return false;
    }
    // Remembered only after a successful write; EcrireEtat stores it for the next session.
    if (extension == "xlsx")
        InitialDirExportXLS = fs::path(fichier).parent_path().string();
    return true;
}

bool TDlg117::SauverTXT() {
    return Sauver("Fichier texte TXT (*.txt)", "txt",
                  [this](const std::string& f) { EcrireNomenclatureTXT(Lignes, f); });
}

bool TDlg117::SauverRTF() {
    return Sauver("Fichier formaté RTF (*.rtf)", "rtf",
                  [this](const std::string& f) { EcrireNomenclatureRTF(Lignes, f); });
}

bool TDlg117::SauverCSV() {
    return Sauver("Fichier tableur (CSV) CSV (*.csv)", "csv",
                  [this](const std::string& f) { EcrireNomenclatureCSV(LEnr, f); });
}

bool TDlg117::SauverXLS() {
    return Sauver("Classeur Excel (*.xlsx)", "xlsx", [this](const std::string& f) {
        EcrireNomenclatureXLSX(LEnr, f, CBFTexte->isChecked());
    });
}

// Exports the grid as it stands, including edits not yet written to the board, whereas SauverXLS
// exports the groups of the last list.
bool TDlg117::SauverGrilleXLS() {
    return Sauver("Classeur Excel (*.xlsx)", "xlsx", [this](const std::string& f) {
        foundation::TClasseur classeur;
        foundation::AjouterFeuilleGrille(classeur, *ST, CBFTexte->isChecked());
        foundation::EnregistrerClasseur(classeur, f);
    });
}

void TDlg117::CopierTout() {
    QApplication::clipboard()->setText(Q(TextePressePapier(Lignes)));
}

// Copies only what is selected in the text view; without a selection QTextEdit leaves the
// clipboard as it was.
void TDlg117::CopierSelection() {
    RE->copy();
}

void TDlg117::CopierVersTableur() {
    ST->CopierVersTableur();
}

// Runs the dialog as one undoable change and returns true only when it was accepted. Each way out
// settles changement: Abandonner when there is nothing to edit, Annuler on Cancel, Valider on OK.
bool ExecuterDlg117(model::TVardo& vd, QWidget* owner, model::TChangement& changement) {
    if (vd.ListC.Count() == 0) {
        foundation::AfficherMessage("Aucun composant à éditer.",
                                    foundation::TTypeMessage::Information);
        changement.Abandonner();
        return false;
    }
    // The sort and the grid edits written when the list page opens change
    // the board: the undo level comes first, and Cancel puts it back.
    changement.Changer(kTitre);
    // The inner scope destroys the dialog, and with it the lists that refer to the board's
    // components, before Annuler puts the board back.
    bool accepte = false;
    {
        TDlg117 dlg(vd, owner);
        accepte = dlg.exec() == QDialog::Accepted;
    }
    if (!accepte) {
        changement.Annuler();
        return false;
    }
    // Done before Valider so that hiding the empty fields belongs to the same undo step as the
    // edits.
    vd.ListC.MasquerChampVide();
    changement.Valider();
    return true;
}

} // namespace cam
