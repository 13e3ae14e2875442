/*
 * Shows the report page in a text browser and offers zoom, saving, copying and printing around it.
 * The constructor builds the widgets, restores the stored placement and zoom, then registers the
 * window with Page(), which can from then on load or clear the display through the IFenetreJournal
 * methods. Saving is delegated to Page(), while printing and copying work on the document held by
 * WB. The destructor withdraws the registration and stores the state for the next run. The rich
 * edit helpers at the end do not depend on the window.
 */
#include "foundation/ui/report_window.h"

#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"

#include "foundation/dialog_state.h"
#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/colour_panel.h"
#include "platform/ini_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

namespace foundation {

namespace {

// Serves as the object name and as the ini section read by the constructor and written by the
// destructor; with another value, the positions already stored would no longer be found.
constexpr const char* kSection = "HTMLJournal";
// The button panel never changes size: resizeEvent centres it by this width and keeps this height
// free below the viewer.
constexpr int kLargeurPanneau = 858;
constexpr int kHauteurPanneau = 67;
// Size of the page's default text at zoom 1.0, in points.
constexpr double kTaillePage = 10.0;

// Returns what follows the last slash: "a/b.htm" gives "b.htm", and a name without a slash comes
// back whole.
std::string NomSeul(const std::string& chemin) {
    const auto p = chemin.find_last_of('/');
    return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

} // namespace

// One printer_ serves the page setup, the preview and the print dialog, so that a setting made in
// one is still there in the next. The path is moved into cheminDlg_, so the body must read the
// member.
THTMLJournal::THTMLJournal(std::string cheminDlg, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      cheminDlg_(std::move(cheminDlg)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(kSection);
    // The journal is a side window: closing the program's main window ends
    // the program even while the journal is shown. It belongs to the main
    // window given as its parent, which keeps it above that window; a
    // question or a dialog comes above it (a window kept above every other
    // one would hide them).
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(QFont("Tahoma", 8));
    // The window is still hidden, so Qt holds the resize event back until the first show. This
    // matters because resizeEvent uses PanHTMLViewer and Panel1, which do not exist yet.
    resize(1014, 613);

    PanHTMLViewer = Nomme(new QFrame(this), Nom("PanHTMLViewer"));
    auto* disposition = new QVBoxLayout(PanHTMLViewer);
    disposition->setContentsMargins(0, 0, 0, 0);
    WB = Nomme(new QTextBrowser(PanHTMLViewer), Nom("WB"));
    // A click on a link must not replace the report: the browser shows only what ChargerPage gives
    // it.
    WB->setOpenLinks(false);
    WB->setOpenExternalLinks(false);
    disposition->addWidget(WB);
    // These five buttons float over the browser and are in no layout; PlacerBoutonsViewer
    // positions them from their fixed widths.
    BtnZoomP = Bulle(Bouton(PanHTMLViewer, Nom("BtnZoomP"), "+"), "Zoom +");
    BtnZoom1 = Bulle(Bouton(PanHTMLViewer, Nom("BtnZoom1"), "1:1"), "Zoom 100 %");
    BtnZoomM = Bulle(Bouton(PanHTMLViewer, Nom("BtnZoomM"), "-"), "Zoom -");
    BitBtn9 = Bouton(PanHTMLViewer, Nom("BitBtn9"), "Début");
    BitBtn8 = Bouton(PanHTMLViewer, Nom("BitBtn8"), "Fin");
    for (QPushButton* b : {BtnZoomP, BtnZoom1, BtnZoomM})
        b->setFixedSize(30, 22);
    for (QPushButton* b : {BitBtn9, BitBtn8})
        b->setFixedSize(70, 22);

    Panel1 = Nomme(new QFrame(this), Nom("Panel1"));
    Panel1->setFixedSize(kLargeurPanneau, kHauteurPanneau);
    BtnF = Bouton(Panel1, Nom("BtnF"), "&Fermer");
    BitBtn2 = Bulle(Bouton(Panel1, Nom("BitBtn2"), "&Sauver "), "Sauver le journal");
    CBDUnique = Bulle(Case(Panel1, Nom("CBDUnique"), "Dans un dossier unique"),
                      "Editer le fichier après la sauvegarde");
    CBEdit =
        Bulle(Case(Panel1, Nom("CBEdit"), "Editer après"), "Editer le fichier après la sauvegarde");
    BitBtn3 = Bulle(Bouton(Panel1, Nom("BitBtn3"), "&Copier tout"), "Copier dans le presse papier");
    BitBtn4 =
        Bulle(Bouton(Panel1, Nom("BitBtn4"), "&Copier sélection"), "Copier dans le presse papier");
    CBAvecMef = Case(Panel1, Nom("CBAvecMef"), "Avec mise en forme");
    BitBtn6 = Bulle(Bouton(Panel1, Nom("BitBtn6"), "Editer"), "Ouvrir dans le navigateur");
    BitBtn5 = Bulle(Bouton(Panel1, Nom("BitBtn5"), "Aperçu"), "Aperçu avant impression");
    BitBtn7 = Bulle(Bouton(Panel1, Nom("BitBtn7"), "Page"), "Mise en page avant impression");
    BitBtn1 = Bouton(Panel1, Nom("BitBtn1"), "Imprimer");
    Button1 = Bouton(Panel1, Nom("Button1"), "RAZ");
    // Starting values: the stored "cddu" may replace the first one below, while CBEdit is not
    // stored and starts checked each time.
    CBDUnique->setChecked(true);
    CBEdit->setChecked(true);
    auto* grille = new QGridLayout(Panel1);
    grille->setContentsMargins(6, 4, 6, 4);
    grille->setVerticalSpacing(2);
    int colonne = 0;
    for (QPushButton* b :
         {BtnF, BitBtn2, BitBtn3, BitBtn4, BitBtn6, BitBtn5, BitBtn7, BitBtn1, Button1})
        grille->addWidget(b, 0, colonne++);
    // The save choices under "&Sauver ", then the copy choice.
    auto* choix = new QHBoxLayout();
    choix->setSpacing(12);
    choix->addWidget(CBDUnique);
    choix->addWidget(CBEdit);
    choix->addSpacing(24);
    choix->addWidget(CBAvecMef);
    choix->addStretch();
    // Row 1, from column 1 over 8 columns: the choices lie under every button but BtnF, which is
    // in column 0.
    grille->addLayout(choix, 1, 1, 1, 8);

    siSaveDialog = Nomme(new QFileDialog(this), Nom("siSaveDialog"));
    siSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    siSaveDialog->setFileMode(QFileDialog::AnyFile);
    siSaveDialog->setNameFilter("Format HTML HTM (*.htm)");
    siSaveDialog->setDefaultSuffix("htm");
    // The current folder options come first, then the default ones; if both are empty, the dialog
    // keeps its own starting folder.
    std::string dossierExe = OptionDossierCourant().RepExe;
    if (dossierExe.empty())
        dossierExe = OptionDossierDefaut().RepExe;
    if (!dossierExe.empty())
        siSaveDialog->setDirectory(Q(dossierExe));

    // The steps multiply the current factor: two clicks on "+" give 1.05, then 1.1025. A "+"
    // followed by a "-" gives 0.9975, so only "1:1" returns to exactly 1.0.
    connect(BtnZoomP, &QPushButton::clicked, this, [this] { AppliquerZoom(FacteurZoom * 1.05); });
    connect(BtnZoom1, &QPushButton::clicked, this, [this] { AppliquerZoom(1.0); });
    connect(BtnZoomM, &QPushButton::clicked, this, [this] { AppliquerZoom(FacteurZoom * 0.95); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { AllerAuDebut(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { AllerALaFin(); });
    connect(BtnF, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Sauver(); });
    connect(CBDUnique, &QCheckBox::clicked, this, [this] { ActualiserCBEdit(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { CopierTout(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CopierSelection(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Editer(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Apercu(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { MiseEnPage(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Imprimer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { EffacerTout(); });

    // Placement: against the right edge of the work area, then the stored one.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().width() - width() - 10, 10);
    // The placement set just above is passed on as the current rectangle. The section is tested
    // first, so a file without it leaves that placement alone.
    if (!cheminDlg_.empty()) {
        const platform::IniFile ini = OuvrirDlgLecture(cheminDlg_);
        if (ini.SectionExists(kSection)) {
            std::vector<TRectDlg> ecrans;
            // Stands in for the primary screen if Qt reports none.
            TRectDlg principal{0, 0, 1024, 768};
            for (const QScreen* e : QGuiApplication::screens()) {
                const QRect g = e->geometry();
                ecrans.push_back({g.x(), g.y(), g.width(), g.height()});
            }
            if (const QScreen* e = QGuiApplication::primaryScreen()) {
                const QRect g = e->geometry();
                principal = {g.x(), g.y(), g.width(), g.height()};
            }
            const TPositionLue p =
                LirePositionIni(ini, kSection, {x(), y(), width(), height()}, principal, ecrans);
            if (p.Maximise) {
                setWindowState(Qt::WindowMaximized);
            } else {
                move(p.Rect.Left, p.Rect.Top);
                resize(p.Rect.Width, p.Rect.Height);
            }
        }
        // Read even without a stored section: the defaults 1.0 and true then apply. The factor
        // takes effect only at the AppliquerZoom call below.
        FacteurZoom = LireReelIni(ini, kSection, "fzoom", 1.0);
        CBDUnique->setChecked(ini.ReadBool(kSection, "cddu", true));
    }
    // setChecked does not emit clicked, so the connection above has not run for the restored value
    // and CBEdit must be brought into line here.
    ActualiserCBEdit();
    SetCaptionFiche(SoftCourant());
    // The function captures nothing, so it does not depend on this window's lifetime.
    DefinirResolutionCouleurSysteme([](TColor c) { return DeQColor(VersQColor(c)); });
    // Registered only now that the widgets exist, because a call from the page may use WB at once.
    Page().DefinirFenetre(this);
    // Lets the browser find pictures that the page names by relative paths.
    WB->setSearchPaths({Q(Page().DossierJournal())});
    Page().ChargerModeleEnTete();
    AppliquerZoom(FacteurZoom);
    PlacerBoutonsViewer();
}

// The registration is withdrawn only if it is still this window's, so that another window
// registered since then stays in place. Without this step the page would keep a pointer to a
// destroyed window.
THTMLJournal::~THTMLJournal() {
    if (Page().Fenetre() == this)
        Page().DefinirFenetre(nullptr);
    if (cheminDlg_.empty())
        return;
    // An exception that left a destructor would end the program.
    try {
        platform::IniFile ini = OuvrirDlgEcriture(cheminDlg_);
        EcrireReelIni(ini, kSection, "fzoom", FacteurZoom);
        ini.WriteBool(kSection, "cddu", CBDUnique->isChecked());
        // For a maximised window the normal geometry supplies the size, so that the full-screen
        // size is not stored as the ordinary one.
        const QRect g = isMaximized() ? normalGeometry() : geometry();
        EcrirePositionIni(ini, kSection, {x(), y(), g.width(), g.height()},
                          isMaximized() ? kEtatMaximise : kEtatNormal);
        EnregistrerDlg(ini);
    } catch (const std::exception&) {
        // The window's state is only a convenience: a file that cannot be
        // written keeps the previous one.
    }
}

// With source_ empty, the next file loaded goes through setSource, even if it is the one shown
// before.
void THTMLJournal::PageEffacee() {
    source_.clear();
    html_.clear();
    WB->clear();
}

// A non-empty fichier is loaded from disk and html is ignored; otherwise html is shown from
// memory. The search path is set anew at each load, so it follows the page's current folder.
void THTMLJournal::ChargerPage(const std::string& fichier, const std::string& html) {
    WB->setSearchPaths({Q(Page().DossierJournal())});
    if (!fichier.empty()) {
        const QUrl url = QUrl::fromLocalFile(Q(fichier));
        html_.clear();
        // setSource does not read a file again when its address is already the current one, so a
        // report rewritten under the same name needs reload to show its new content.
        if (source_ == fichier && WB->source() == url)
            WB->reload();
        else
            WB->setSource(url);
        source_ = fichier;
    } else {
        source_.clear();
        html_ = html;
        WB->setHtml(Q(html));
    }
    // Puts the current zoom on the document after each load.
    AppliquerZoom(FacteurZoom);
}

void THTMLJournal::Afficher() {
    show();
    raise();
}

void THTMLJournal::AfficherALaFin() {
    Afficher();
    // A window just shown has not finished its layout, so the scroll bar's maximum could still be
    // too small; the pending events settle it before AllerALaFin reads it.
    QApplication::processEvents();
    AllerALaFin();
}

void THTMLJournal::AllerALaFin() {
    WB->verticalScrollBar()->setValue(WB->verticalScrollBar()->maximum());
}

void THTMLJournal::AllerAuDebut() {
    WB->verticalScrollBar()->setValue(0);
}

void THTMLJournal::SetCaptionFiche(TSoft ASoft) {
    setWindowTitle(Q("Journal ( " + NomLogiciel(ASoft) + " )"));
}

void THTMLJournal::AppliquerZoom(double facteur) {
    FacteurZoom = facteur;
    EchelonnerPolices();
}

void THTMLJournal::EchelonnerPolices() {
    // The page sets no absolute text size: its headings and paragraphs follow
    // the document's default font, which carries the zoom.
    QFont police = WB->document()->defaultFont();
    // A factor of 1.05 gives 10.5 points. A font size must be above zero, so a factor of zero or
    // less leaves the font as it was.
    const double taille = kTaillePage * FacteurZoom;
    if (taille > 0)
        police.setPointSizeF(taille);
    WB->document()->setDefaultFont(police);
}

// Sauver looks at CBEdit only when CBDUnique is checked, so the box is greyed otherwise; its check
// mark is kept.
void THTMLJournal::ActualiserCBEdit() {
    CBEdit->setEnabled(CBDUnique->isChecked());
}

// An empty result means that nothing was chosen, and both save methods take it as a cancel.
std::string THTMLJournal::ChoisirFichier(const std::string& nomPropose) {
    siSaveDialog->selectFile(Q(nomPropose));
    if (siSaveDialog->exec() != QDialog::Accepted || siSaveDialog->selectedFiles().isEmpty())
        return {};
    return siSaveDialog->selectedFiles().front().toStdString();
}

// AFichierJournal is set before the page is written, so it also holds the path after a failed
// save; after a cancel it is unchanged. Callers must test ASuccess first.
void THTMLJournal::SauverDansDossierUnique(bool& ASuccess, std::string& AFichierJournal) {
    ASuccess = true;
    const std::string chemin = ChoisirFichier(NomSeul(Page().FichierJournal()));
    if (chemin.empty()) {
        ASuccess = false;
        return;
    }
    AFichierJournal = chemin;
    try {
        ASuccess = Page().SauverDansDossier(chemin);
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        ASuccess = false;
    }
}

// Despite the name, Page() writes the file itself. EnregistrerPage reports failure by an
// exception, so success is set only once it has returned.
void THTMLJournal::SauverDuNavigateurOLE(bool& ASuccess) {
    ASuccess = false;
    const std::string chemin = ChoisirFichier(NomSeul(Page().FichierJournal()));
    if (chemin.empty())
        return;
    try {
        Page().EnregistrerPage(chemin);
        ASuccess = true;
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

// Only the save with pictures can open the result afterwards; fichier is used only when ok is
// true.
void THTMLJournal::Sauver() {
    bool ok = false;
    if (CBDUnique->isChecked()) {
        std::string fichier;
        SauverDansDossierUnique(ok, fichier);
        if (ok && CBEdit->isChecked())
            OuvrirDocument(fichier);
    } else {
        SauverDuNavigateurOLE(ok);
    }
}

// Going through the fragment gives ordinary line breaks, where the cursor's selectedText would
// give Unicode paragraph separators. Without a selection the text is empty.
std::string THTMLJournal::TexteSelectionNavigateur() const {
    return WB->textCursor().selection().toPlainText().toStdString();
}

void THTMLJournal::CopierTout() {
    if (QClipboard* presse = QGuiApplication::clipboard())
        presse->setText(WB->toPlainText());
}

// With CBAvecMef checked nothing is copied; the message sends the user to the context menu.
void THTMLJournal::CopierSelection() {
    if (CBAvecMef->isChecked()) {
        AfficherMessage("Pour copier avec la mise en forme, il faut utiliser\rle menu contextuel ( "
                        "Bouton droit dans le Journal ).",
                        TTypeMessage::Information);
        return;
    }
    if (QClipboard* presse = QGuiApplication::clipboard())
        presse->setText(Q(TexteSelectionNavigateur()));
}

// Opens the page's own file, not the content held by WB.
void THTMLJournal::Editer() {
    OuvrirDocument(Page().FichierJournal());
}

// The preview asks for the pages by signal, and again when its settings change, so the document is
// printed to the printer passed in each time.
void THTMLJournal::Apercu() {
    QPrintPreviewDialog apercu(printer_.get(), this);
    connect(&apercu, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { WB->document()->print(p); });
    apercu.exec();
}

// The dialog writes the accepted settings into printer_ itself, so its result is not needed.
void THTMLJournal::MiseEnPage() {
    QPageSetupDialog dialogue(printer_.get(), this);
    dialogue.exec();
}

void THTMLJournal::Imprimer() {
    QPrintDialog dialogue(printer_.get(), this);
    if (dialogue.exec() == QDialog::Accepted)
        WB->document()->print(printer_.get());
}

void THTMLJournal::PlacerBoutonsViewer() {
    // Over the top right corner of the viewer, left of its scroll bar.
    int x = PanHTMLViewer->width() - 20;
    // Placed from right to left, so the row reads "+", "1:1", "-", "Début", "Fin". In a viewer
    // 1014 wide, x starts at 994; "Fin" goes to 922, "Début" to 850 and "-" to 818.
    for (QPushButton* b : {BitBtn8, BitBtn9, BtnZoomM, BtnZoom1, BtnZoomP}) {
        x -= b->width() + 2;
        b->move(x, 2);
        // Keeps the button above the browser, which fills the same frame.
        b->raise();
    }
}

// At 1014 by 613 the viewer is 541 high and the panel sits at x 78, y 544. A very low window gives
// the viewer height 0, not a negative one. The viewer is resized before the buttons are placed,
// since their position depends on its width.
void THTMLJournal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int hauteurViewer = std::max(0, height() - kHauteurPanneau - 5);
    PanHTMLViewer->setGeometry(0, 0, width(), hauteurViewer);
    Panel1->move((width() - kLargeurPanneau) / 2, hauteurViewer + 3);
    PlacerBoutonsViewer();
}

// --- Rich edit helpers ---------------------------------------------------

void AjouterLigneRichEdit(QTextEdit* richEdit, const std::string& texte, TColor couleur,
                          TFontStyles style) {
    QTextCharFormat format;
    format.setForeground(VersQColor(couleur));
    // style is a set of bits: bold and italic can be combined, and 0 turns all four effects off.
    format.setFontWeight((style & platform::fsBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic((style & platform::fsItalic) != 0);
    format.setFontUnderline((style & platform::fsUnderline) != 0);
    format.setFontStrikeOut((style & platform::fsStrikeOut) != 0);
    // A cursor of its own leaves the user's cursor and selection where they are.
    QTextCursor curseur(richEdit->document());
    curseur.movePosition(QTextCursor::End);
    // The first line goes into the document's first (empty) block; the
    // document remembers that it got one, which may be empty itself.
    QTextDocument* document = richEdit->document();
    // If "" and then "A" are added to a new document, it still counts as empty after the first
    // call; the property makes "A" start a second line. The other test covers text that was put
    // there by other means.
    if (document->property("kv_lignes").toBool() || !document->isEmpty())
        curseur.insertBlock();
    document->setProperty("kv_lignes", true);
    curseur.setCharFormat(format);
    curseur.insertText(Q(texte));
    // Text typed next at the widget's own cursor takes the same look.
    richEdit->setCurrentCharFormat(format);
}

void AjouterEnTeteRichEdit(QTextEdit* richEdit, const std::string& ligne1,
                           const std::string& ligne2) {
    AjouterLigneRichEdit(richEdit, ligne1, platform::clBlack, 0);
    AjouterLigneRichEdit(richEdit, ligne2, platform::clBlack, 0);
    AjouterLigneRichEdit(richEdit, TexteDateCreation(FormatDateJournal()), platform::clBlack, 0);
}

// The empty text still takes up a line, because AjouterLigneRichEdit records it in the document.
void AjouterLigneVideRichEdit(QTextEdit* richEdit) {
    AjouterLigneRichEdit(richEdit, "", platform::clBlack, 0);
}

} // namespace foundation
