/*
 * Builds the information dialog, fills it, and runs the support tools behind its buttons. The
 * constructor creates the widgets page by page, then writes the header and the credits, whose
 * timer-driven panel keeps its own lines and offset. Showing the dialog runs FormShow, which reads
 * the paths, the settings file and the system data into labels and memos. The clipboard text, the
 * journal and the folder buttons read those labels back instead of computing the values again, so
 * they depend on FormShow having run. The support archive takes another road: a search collects
 * the settings files, and the end of its last pass writes the zip.
 */
#include "foundation/ui/info_dialog.h"

#include "foundation/associations/file_associations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/mail/mail.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/page_control.h"
#include "foundation/zip/zip_pack.h"
#include "platform/file_bytes.h"
#include "platform/user_folders.h"
#include "platform/utf8.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

namespace {

namespace fs = std::filesystem;

// Qt strings and std::string meet only through Q and S; both conversions take the std::string side
// as UTF-8, so accented text survives the round trip.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back:
// "/tmp/a.ini" gives "a.ini" and "a.ini" stays as it is. A path that ends with a slash gives an
// empty name.
std::string NomDuFichier(const std::string& chemin) {
    return chemin.substr(chemin.rfind('/') + 1);
}
// Keeps the final slash, so a file name can be appended directly: "/tmp/a.zip" gives "/tmp/". A
// bare file name gives an empty string.
std::string DossierDuFichier(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

// The date of the file in the short French form "dd/mm/yyyy"; empty when the
// file cannot be read.
std::string DateFichier(const std::string& chemin) {
    // This is the time of the last modification, turned into local time, so the day shown can
    // depend on the time zone of the machine.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0)
        return {};
    std::tm t{};
    localtime_r(&st.st_mtime, &t);
    // tm_mon counts from 0 and tm_year from 1900: the values 5, 2 and 124 stand for 5 March 2024.
    return EntierSur2Chiffres(t.tm_mday) + "/" + EntierSur2Chiffres(t.tm_mon + 1) + "/" +
           std::to_string(t.tm_year + 1900);
}

} // namespace

// --- Credits panel -----------------------------------------------------------

TPanneauDefilant::TPanneauDefilant(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    // One pixel every 20 ms is at most 50 pixels per second. The timer stays idle until Demarrer,
    // so the lines can be added before anything moves.
    timer_->setInterval(20);
    connect(timer_, &QTimer::timeout, this, &TPanneauDefilant::Avancer);
    setMinimumHeight(200);
}

// Lines may also be added while the panel scrolls: the next step counts them in the length of the
// cycle, and update only schedules a repaint, so a run of calls stays cheap.
void TPanneauDefilant::Ajouter(const std::string& ligne) {
    lignes_.append(Q(ligne));
    update();
}

void TPanneauDefilant::Demarrer() {
    timer_->start();
}

int TPanneauDefilant::Intervalle() const {
    return timer_->interval();
}

void TPanneauDefilant::SetIntervalle(int ms) {
    timer_->setInterval(ms);
}

// The offset covers the panel height plus the text height, so that the text enters from below and
// leaves entirely at the top. With a panel of 200 pixels and 30 lines of 15 pixels, it climbs from
// 0 to 650 and the next step puts it back to 0.
void TPanneauDefilant::Avancer() {
    const int hauteurTexte = fontMetrics().height() * static_cast<int>(lignes_.size());
    ++decalage_;
    // Once the last line has left the top, the lines come again from below.
    if (decalage_ > height() + hauteurTexte)
        decalage_ = 0;
    update();
}

void TPanneauDefilant::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont police = font();
    police.setBold(true);
    p.setFont(police);
    p.setPen(QColor(0, 0, 255));
    const int h = QFontMetrics(police).height();
    // At offset 0 the first line lies just under the bottom edge, out of sight; each step lifts
    // all the lines by one pixel.
    int y = height() - decalage_;
    for (const QString& l : lignes_) {
        // Lines outside the panel are not drawn, but y still advances for them so that the
        // following lines keep their place.
        if (y > -h && y < height() + h)
            p.drawText(QRect(0, y, width(), h), Qt::AlignHCenter | Qt::AlignVCenter, l);
        y += h;
    }
}

// The signal leaves the meaning of the click to the owner. Qt's default handling of a double click
// calls this method again, so a double click emits Clique twice.
void TPanneauDefilant::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    emit Clique();
}

std::string TexteEcran(int largeur, int hauteur, int dpi) {
    return "Ecran (pixels): " + std::to_string(largeur) + " " + " x " + std::to_string(hauteur) +
           " " + "pixels" + ", " + "Ecran (dpi)" + ": " + std::to_string(dpi) + "dpi";
}

// --- The dialog --------------------------------------------------------------------

TDlgInfo::TDlgInfo(QWidget* AOwner, std::string ANomPrg, TVersionLogiciel AVersion, int ASetTypeCAO)
    : QDialog(AOwner), nomPrg_(std::move(ANomPrg)), version_(std::move(AVersion)),
      setTypeCAO_(ASetTypeCAO) {
    setObjectName("DlgInfo");
    setWindowTitle(QString::fromUtf8("Information"));
    resize(842, 517);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    auto* principal = new QVBoxLayout(this);
    CreerEnTete(principal);

    auto* milieu = new QHBoxLayout;
    TV = Nomme(new QTreeWidget(this), Nom("TV"));
    TV->setHeaderHidden(true);
    TV->setFixedWidth(170);
    JPP = Nomme(new TJppPageControl(this), Nom("JPP"));
    milieu->addWidget(TV);
    milieu->addWidget(JPP, 1);
    principal->addLayout(milieu, 1);
    CreerEditeur();
    CreerAuteur();
    CreerCredits();
    CreerAvance1();
    CreerAvance2();
    CreerSAV();
    CreerBoutons(principal);
    RemplirEnTeteEtCredits();
}

// The header: program name, version, build and dates.
void TDlgInfo::CreerEnTete(QVBoxLayout* principal) {
    PanEnTete = Nomme(new QFrame(this), Nom("PanEnTete"));
    PanEnTete->setFrameShape(QFrame::StyledPanel);
    auto* le = new QGridLayout(PanEnTete);
    Label1 = Etiquette(PanEnTete, Nom("Label1"));
    QFont grand = Label1->font();
    grand.setPointSize(grand.pointSize() + 6);
    grand.setBold(true);
    Label1->setFont(grand);
    Label13 = Etiquette(PanEnTete, Nom("Label13"));
    Lab36 = Etiquette(PanEnTete, Nom("Lab36"));
    Lab37a = Etiquette(PanEnTete, Nom("Lab37a"));
    Lab37b = Etiquette(PanEnTete, Nom("Lab37b"));
    // The program name spans both rows on the left, beside the version and the build; the two
    // dates share the third column.
    le->addWidget(Label1, 0, 0, 2, 1);
    le->addWidget(Label13, 0, 1);
    le->addWidget(Lab36, 1, 1);
    le->addWidget(Lab37a, 0, 2);
    le->addWidget(Lab37b, 1, 2);
    // A QFrame has no click signal, so the presses on the header are caught in eventFilter.
    PanEnTete->installEventFilter(this);
    principal->addWidget(PanEnTete);
}

// Page "Editeur": the publisher.
void TDlgInfo::CreerEditeur() {
    auto* pEditeur = Page(JPP, Nom("TabEditeur"), "Editeur");
    auto* lEd = new QVBoxLayout(pEditeur);
    for (const std::string& l : editeur::LignesSociete())
        lEd->addWidget(new QLabel(Q(l), pEditeur));
    lEd->addWidget(new QLabel(QString::fromUtf8(editeur::kAdresseMail), pEditeur));
    BtnSiteEditeur = Bouton(pEditeur, Nom("BtnSiteEditeur"), editeur::kSiteWeb);
    lEd->addWidget(BtnSiteEditeur);
    lEd->addStretch(1);
    connect(BtnSiteEditeur, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kSiteWeb); });
}

// Page "Auteur": the author.
void TDlgInfo::CreerAuteur() {
    auto* pAuteur = Page(JPP, Nom("TabAuteur"), "Auteur");
    auto* lAu = new QVBoxLayout(pAuteur);
    lAu->addWidget(new QLabel(
        QString::fromUtf8("Conception et développement: ") + Q(editeur::TexteAuteur()), pAuteur));
    lAu->addWidget(new QLabel(QString::fromUtf8("Zentira, Korvalin et Vardo sont des marques de ") +
                                  QString::fromUtf8(editeur::kSociete),
                              pAuteur));
    BtnSiteAuteur = Bouton(pAuteur, Nom("BtnSiteAuteur"), editeur::kSiteWeb);
    lAu->addWidget(BtnSiteAuteur);
    lAu->addStretch(1);
    connect(BtnSiteAuteur, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kSiteWeb); });
}

// Page "Information": the scrolling credits.
void TDlgInfo::CreerCredits() {
    auto* pInfo = Page(JPP, Nom("TabInformation"), "Information");
    auto* lIn = new QHBoxLayout(pInfo);
    SP = Nomme(new TPanneauDefilant(pInfo), Nom("SP"));
    lIn->addWidget(SP, 1);
    auto* images = new QVBoxLayout;
    Image1 = Etiquette(pInfo, Nom("Image1"));
    Image2 = Etiquette(pInfo, Nom("Image2"));
    for (QLabel* im : {Image1, Image2}) {
        im->setFixedSize(64, 64);
        im->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
        // The pictures are plain labels without a click signal; their double clicks also go
        // through eventFilter.
        im->installEventFilter(this);
        images->addWidget(im);
    }
    images->addStretch(1);
    lIn->addLayout(images);
    connect(SP, &TPanneauDefilant::Clique, this, [this] { CliquerCredits(); });
}

// Page "Avancé 1": the program's files and folders, the system.
void TDlgInfo::CreerAvance1() {
    auto* pAv1 = Page(JPP, Nom("TabAvance1"), "Avancé 1");
    auto* lA1 = new QGridLayout(pAv1);
    int rang = 0;
    // Places one row of the grid and moves on to the next. The title and the button may be null,
    // which leaves their column empty; the value is required. It captures rang by reference, so
    // the widgets placed by hand further down must advance the same counter.
    auto ligne = [&](QLabel* titre, QLabel* valeur, QPushButton* bouton) {
        if (titre != nullptr)
            lA1->addWidget(titre, rang, 0);
        lA1->addWidget(valeur, rang, 1);
        if (bouton != nullptr)
            lA1->addWidget(bouton, rang, 2);
        ++rang;
    };
    // The buttons are made before the rows because each row receives its button when it is placed.
    // The handler keeps its own copy of i, so the third button calls Explorer(3) whatever the loop
    // did afterwards.
    for (int i = 0; i < 4; ++i) {
        const std::string nom = "BtnExplorer" + std::to_string(i + 1);
        BtnExplorer[i] = Bouton(pAv1, Nom(nom), "Explorer");
        BtnExplorer[i]->setProperty("Tag", i + 1);
        connect(BtnExplorer[i], &QPushButton::clicked, this, [this, i] { Explorer(i + 1); });
    }
    LabEXE = Etiquette(pAv1, Nom("LabEXE"));
    ligne(new QLabel(QString::fromUtf8("Exécutable: "), pAv1), LabEXE, BtnExplorer[0]);
    LabBase1T = Etiquette(pAv1, Nom("LabBase1T"));
    LabBase1 = Etiquette(pAv1, Nom("LabBase1"));
    ligne(LabBase1T, LabBase1, BtnExplorer[1]);
    LabBase2T = Etiquette(pAv1, Nom("LabBase2T"));
    LabBase2 = Etiquette(pAv1, Nom("LabBase2"));
    ligne(LabBase2T, LabBase2, BtnExplorer[2]);
    LabIni1 = Etiquette(pAv1, Nom("LabIni1"));
    ligne(new QLabel(QString::fromUtf8("Fichiers INI: "), pAv1), LabIni1, BtnExplorer[3]);
    LabIni2 = Etiquette(pAv1, Nom("LabIni2"));
    ligne(new QLabel(QString::fromUtf8("zentira.ini: "), pAv1), LabIni2, nullptr);
    LabIni3 = Etiquette(pAv1, Nom("LabIni3"));
    ligne(new QLabel(QString::fromUtf8("commun.ini: "), pAv1), LabIni3, nullptr);
    Memo1 = Nomme(new QPlainTextEdit(pAv1), Nom("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(70);
    // The memo is not a label, so it bypasses the helper and advances the counter itself. Six rows
    // come before it, so it takes row 6, the six system labels rows 7 to 12, and the test group
    // row 13.
    lA1->addWidget(Memo1, rang++, 1);
    LabWin1a = Etiquette(pAv1, Nom("LabWin1a"));
    LabWin1b = Etiquette(pAv1, Nom("LabWin1b"));
    LabWin1c = Etiquette(pAv1, Nom("LabWin1c"));
    LabWin2 = Etiquette(pAv1, Nom("LabWin2"));
    LabWin3 = Etiquette(pAv1, Nom("LabWin3"));
    LabUser = Etiquette(pAv1, Nom("LabUser"));
    for (QLabel* l : {LabWin1a, LabWin1b, LabWin1c, LabWin2, LabWin3, LabUser})
        ligne(nullptr, l, nullptr);
    auto* test = new QGroupBox(QString::fromUtf8("Test d'erreur"), pAv1);
    auto* lt = new QHBoxLayout(test);
    BtnGenerer = Bouton(test, Nom("BtnGenerer"), "Générer");
    lt->addWidget(BtnGenerer);
    lA1->addWidget(test, rang++, 1);
    lA1->setColumnStretch(1, 1);
    connect(BtnGenerer, &QPushButton::clicked, this, [this] { GenererErreur(); });
}

// Page "Avancé 2": the folder options.
void TDlgInfo::CreerAvance2() {
    auto* pAv2 = Page(JPP, Nom("TabAvance2"), "Avancé 2");
    auto* lA2 = new QVBoxLayout(pAv2);
    Memo2 = Nomme(new QPlainTextEdit(pAv2), Nom("Memo2"));
    Memo2->setReadOnly(true);
    BitBtn8 = Bouton(pAv2, Nom("BitBtn8"), "Copier dans le presse papier");
    lA2->addWidget(Memo2, 1);
    lA2->addWidget(BitBtn8);
    connect(BitBtn8, &QPushButton::clicked, this, [this] { CopierMemo2(); });
}

// Page "Informations SAV": what the support asks for.
void TDlgInfo::CreerSAV() {
    auto* pSav = Page(JPP, Nom("TabSAV"), "Informations SAV");
    auto* lS = new QVBoxLayout(pSav);
    BitBtn4 = Bouton(pSav, Nom("BitBtn4"), "Copier les informations dans le presse papier");
    BitBtn5 = Bouton(pSav, Nom("BitBtn5"), "Créer un fichier ZIP à envoyer au SAV");
    CBFichier = Case(pSav, Nom("CBFichier"), "Inclure ce fichier dans le fichier ZIP");
    // The original caption is kept because FormShow puts the document's name in front of it.
    // Starting from the current text instead would pile up one name more at each show.
    captionCBFichier_ = CBFichier->text();
    BitBtn6 = Bouton(pSav, Nom("BitBtn6"), "Ouvrir la documentation PDF");
    BitBtn7 = Bouton(pSav, Nom("BitBtn7"), "Capture");
    BitBtn7->setToolTip(QString::fromUtf8("Lancer l'outil Capture de Windows "));
    BitBtn9 = Bouton(pSav, Nom("BitBtn9"), "Ouvrir le Journal avec les informations");
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn4, BitBtn5, CBFichier, BitBtn6, BitBtn7, BitBtn9})
        lS->addWidget(w);
    lS->addStretch(1);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CopierInformations(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { ChercherFichiersIni(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { OuvrirDocumentation(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { Capture(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { OuvrirJournal(); });
}

// The button under the pages.
void TDlgInfo::CreerBoutons(QVBoxLayout* principal) {
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "OK");
    bas->addWidget(BitBtn1);
    principal->addLayout(bas);
    // The button closes the dialog with the Accepted result; there is no separate cancel path
    // here.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// The texts of the header and of the credits.
void TDlgInfo::RemplirEnTeteEtCredits() {
    Label1->setText(Q(nomPrg_));
    Label13->setText(Q(TexteVersion(version_)));
    const std::string build = VersionFichierExe();
    // The pointer size is that of the compiled program: 8 bytes gives "64 bits", whatever the
    // system underneath could run.
    const std::string bits = sizeof(void*) == 8 ? "64 bits" : "32 bits";
    Lab36->setText(Q("Build: " + build + " [ " + "Release" + "/" + bits + " ]"));
    Lab37a->setText(Q("Date de " + platform::Minuscules(NomDuFichier(CheminExe())) + ": " +
                      DateFichier(CheminExe())));
    Lab37b->setText(Q("Date de sortie: " + version_.DateDeSortie));

    const std::vector<std::string> credits[] = {
        {" -+-+-+- LOGICIEL -+-+-+- ", nomPrg_, TexteVersion(version_), "Build: " + build, ""},
    };
    for (const auto& l : credits[0])
        SP->Ajouter(l);
    SP->Ajouter(" -+-+-+- SOCIETE -+-+-+- ");
    for (const std::string& l : editeur::LignesSociete())
        SP->Ajouter(l);
    SP->Ajouter("");
    SP->Ajouter(" -+-+-+- AUTEUR -+-+-+- ");
    SP->Ajouter(editeur::kSiteWeb);
    SP->Ajouter("Pour avoir l'adresse mail: ");
    SP->Ajouter("voir la page contact du site Internet");
    SP->Ajouter("");
    SP->Ajouter(" -+-+-+- Collaborateurs [ Contributors ] -+-+-+- ");
    for (const char* nom : {"Mila Oradour", "Tomas Verlaine", "Ines Kaltrer", "Paul Sovine"})
        SP->Ajouter(nom);
    SP->Ajouter("");
    SP->Ajouter(" -+-+-+- SYSTEME [ SYSTEM ] -+-+-+- ");
    SP->Ajouter("Version de Windows [ Windows Version ]: ");
    SP->Ajouter(TexteVersionWindows());
    SP->Ajouter("(" + VersionWindows().Version + ")");
    SP->Ajouter("Processeur: [ Processor ] ");
    SP->Ajouter(TexteProcesseur());
    SP->Ajouter("");
    SP->Ajouter(" -+-+-+- Logiciels utilisés [ Software used ] -+-+-+- ");
    for (const char* l :
         {"Programmation: C++20, GCC et CMake", "Interface: Qt 6", "Documentation: LibreOffice",
          "Aide: pages HTML", "Installation: paquets Debian"})
        SP->Ajouter(l);
    SP->Ajouter("");
    SP->Ajouter("Nombre de lignes de code [ Number of lines of code ]");
    for (const char* l : {"Korvalin: 250 000", "Rividuzov: 90 000", "Orbisk: 60 000"})
        SP->Ajouter(l);
    SP->Ajouter("");
    SP->Ajouter("Le schmilblick avance...");

    // The scrolling starts once all the opening lines are in place, from offset 0, so the first
    // line is the first to appear.
    SP->Demarrer();
    // The header press count and the speed state start together with the panel: Scroll true goes
    // with the 20 ms interval set in its constructor.
    c = 0;
    Scroll = true;
    // The folder options are listed once, at construction; FormShow works on a copy of this list
    // at every show.
    ListerOptionsDossier(memo2Dossiers_, setTypeCAO_);
    // The constructor leaves no working document, so a caller that wants one offered for the
    // archive must set it after construction and before the dialog is shown.
    FichierDeTravail.clear();
}

// Qt sends a show event each time the dialog appears, so FormShow can run several times on one
// dialog and must replace its texts, not add to them.
void TDlgInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlgInfo::FormShow() {
    ChargerGlypheBouton(BitBtn1, TGenreBouton::bkOK);
    LabEXE->setText(Q(CheminExe()));
    LabBase1T->setText(QString::fromUtf8("Fichiers programmes: "));
    LabBase1->setText(Q(DossierParentExe()));
    LabBase2T->setText(QString::fromUtf8("Données: "));
    LabBase2->setText(Q(DossierDocumentsFamille()));
    LabIni1->setText(Q(DossierIni(kIniOptions)));
    LabIni2->setText(Q(DossierIni(kIniFamille)));

    const std::string commun = FichierCommunIni();
    Memo1->clear();
    if (platform::FichierExiste(commun)) {
        LabIni3->setText(Q(commun));
        // A settings file that exists but raises EErreur while being read must not keep the dialog
        // from opening: the memo, cleared above, then stays empty while the label still gives the
        // path.
        try {
            QStringList lignes;
            for (const auto& l : LireLignesFichier(commun))
                lignes.append(Q(l));
            Memo1->setPlainText(lignes.join('\n'));
        } catch (const EErreur&) {
        }
        Memo1->setVisible(true);
    } else {
        LabIni3->setText(QString::fromUtf8("Fichier absent"));
        Memo1->setVisible(false);
    }

    LabWin1a->setText(Q(NomProduitWindows()));
    LabWin1b->setText(Q(TexteTypeSysteme()));
    // The dialog's own screen comes first, the primary one as a fallback. With neither, LabWin1c
    // keeps the text it had.
    const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (ecran != nullptr) {
        // Qt gives the geometry in scaled units; the ratio brings it back to physical pixels. A
        // screen reported as 1280 by 720 with a ratio of 1.5 is shown as 1920 by 1080.
        const QSize taille = ecran->geometry().size() * ecran->devicePixelRatio();
        LabWin1c->setText(
            Q(TexteEcran(taille.width(), taille.height(), qRound(ecran->logicalDotsPerInch()))));
    }
    LabWin2->setText(Q(TexteVersionWindows()));
    LabWin3->setText(Q("Détection CAO: " + VersionWindows().Version));
    LabUser->setText(
        Q(NomUtilisateurSession() + " " + "( " +
          (IsAdministrateur() ? "Compte administrateur" : "Compte non administrateur") + " )"));

    // Working on a copy keeps memo2Dossiers_ untouched; adding to the member itself would repeat
    // the whole technical text at each show.
    TStringList memo2 = memo2Dossiers_;
    memo2.Add(RepeterCaractere(U'=', 10));
    for (QLabel* l : {Label1, Label13, Lab37a, Lab37b, Lab36})
        memo2.Add(S(l->text()));
    memo2.Add("");
    memo2.Add("Dossier de l'exécutable: " + S(LabEXE->text()));
    memo2.Add(S(LabBase1T->text() + LabBase1->text()));
    memo2.Add(S(LabBase2T->text() + LabBase2->text()));
    memo2.Add("Fichiers INI du logiciel: " + S(LabIni1->text()));
    memo2.Add("Fichier zentira.ini: " + S(LabIni2->text()));
    memo2.Add("");
    memo2.Add("Fichier commun.ini: " + S(LabIni3->text()));
    // isHidden tells whether the memo itself was hidden, which happens above when the file is
    // absent. isVisible would also be false whenever another page is in front, and the content
    // would then be missing from the text.
    if (!Memo1->isHidden() && !Memo1->toPlainText().isEmpty())
        for (const QString& l : Memo1->toPlainText().split('\n'))
            memo2.Add(S(l));
    memo2.Add("");
    memo2.Add("Windows: ");
    for (QLabel* l : {LabWin1a, LabWin1b, LabWin2, LabWin3})
        memo2.Add(S(l->text()));
    memo2.Add("Utilisateur:" + S(LabUser->text()));
    QStringList texte;
    for (const auto& l : memo2)
        texte.append(Q(l));
    Memo2->setPlainText(texte.join('\n'));

    // The box can be ticked only for a document that exists now. Otherwise it is disabled and also
    // unticked, so that a tick left from an earlier show does not remain.
    const bool document = !FichierDeTravail.empty() && platform::FichierExiste(FichierDeTravail);
    if (document)
        CBFichier->setText(Q(NomDuFichier(FichierDeTravail)) + ": " + captionCBFichier_);
    else
        CBFichier->setText(captionCBFichier_);
    CBFichier->setEnabled(document);
    if (!document)
        CBFichier->setChecked(false);

    // FormShow comes back at each show; the test avoids attaching the tree again once JPP reports
    // it as initialised.
    if (!JPP->FInitTV())
        JPP->AvecTreeView(TV);
}

// Reads the widgets, not the system, so the clipboard and the journal give what the pages display.
// The header labels are filled by the constructor but the others by FormShow, so call it first.
// Unlike the text of Memo2, this list leaves out the folder options and ends with the screen line
// of LabWin1c.
void TDlgInfo::ListerInformations(TStringList& liste) const {
    for (QLabel* l : {Label1, Label13, Lab37a, Lab37b, Lab36})
        liste.Add(S(l->text()));
    liste.Add("");
    liste.Add("Dossier de l'exécutable: " + S(LabEXE->text()));
    liste.Add(S(LabBase1T->text() + LabBase1->text()));
    liste.Add(S(LabBase2T->text() + LabBase2->text()));
    liste.Add("Fichiers INI du logiciel: " + S(LabIni1->text()));
    liste.Add("Fichier zentira.ini: " + S(LabIni2->text()));
    liste.Add("");
    liste.Add("Fichier commun.ini: " + S(LabIni3->text()));
    if (!Memo1->isHidden() && !Memo1->toPlainText().isEmpty())
        for (const QString& l : Memo1->toPlainText().split('\n'))
            liste.Add(S(l));
    liste.Add("");
    liste.Add("Windows");
    for (QLabel* l : {LabWin1a, LabWin1b, LabWin2, LabWin3})
        liste.Add(S(l->text()));
    liste.Add("Utilisateur:" + S(LabUser->text()));
    liste.Add(S(LabWin1c->text()));
}

void TDlgInfo::CopierInformations() {
    TStringList lignes;
    ListerInformations(lignes);
    QClipboard* pp = QGuiApplication::clipboard();
    pp->clear();
    QStringList texte;
    for (const auto& l : lignes)
        texte.append(Q(l));
    pp->setText(texte.join('\n'));
    AfficherMessage("Coller maintenant les informations pour le SAV:\rMenu Edition/Coller ou "
                    "CTRL+V dans tous les logiciels.",
                    TTypeMessage::Confirmation, TBoutonsMessage::Ok);
}

void TDlgInfo::ChercherFichiersIni() {
    // Each settings folder once (they are often the same), its own files only.
    fichiersTrouves_.Clear();
    // The options folder is always searched; the family folder joins it only when its path
    // differs, so the list holds one or two entries and front() is valid.
    std::vector<std::string> dossiers{DossierIni(kIniOptions)};
    if (DossierIni(kIniFamille) != dossiers.front())
        dossiers.push_back(DossierIni(kIniFamille));
    FS.RecurseSubFolders = false;
    FS.Stop = false;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        // The pattern is glued straight to the folder, which must therefore end with a slash.
        FS.SearchFile = dossiers[i] + "*" + ".ini";
        // The end of the last search builds the archive from every match.
        const bool derniere = i + 1 == dossiers.size();
        // The handler holds its own copy of derniere. With two folders, the first pass gives false
        // and only collects, the second gives true and builds the archive, so it is built once,
        // after the matches of both passes are gathered.
        FS.OnFinish = [this, derniere] {
            for (const auto& f : FS.FilesFound())
                AjouterTexteSiNouveau(fichiersTrouves_, f);
            if (derniere)
                CreerArchive();
        };
        FS.Start();
    }
}

void TDlgInfo::CreerArchive() {
    FichierZIPIni = NomLogiciel(SoftCourant()) + "_" + "Personnalisation" + ".zip";
    std::string zip;
    bool ok = false;
    // Copies of the settings files without their secrets, in a private folder.
    std::string copies;
    try {
        // mkdtemp replaces the six X in place, so it needs a modifiable string and modele then
        // holds the real folder name. The folder it creates is open to its owner only.
        std::string modele = DossierTemp() + "sav-XXXXXX";
        if (::mkdtemp(modele.data()) == nullptr)
            throw EFichier("Erreur lors de la création du fichier ZIP: " + FichierZIPIni);
        // Set only once the folder exists: an empty value tells the cleanup below that there is
        // nothing to remove.
        copies = modele + "/";
        TStringList fichiers;
        for (const auto& f : fichiersTrouves_) {
            const std::string copie = copies + NomDuFichier(f);
            platform::EcrireOctetsFichier(copie,
                                          OctetsIniSansSecrets(platform::LireOctetsFichier(f)));
            fichiers.Add(copie);
        }
        // The file is tested again because it may have gone since FormShow enabled the box. It
        // enters the archive from its own path, without a copy in the private folder.
        if (CBFichier->isChecked() && !FichierDeTravail.empty() &&
            platform::FichierExiste(FichierDeTravail))
            fichiers.Add(FichierDeTravail);
        ok = CreerFichierZip(FichierZIPIni, fichiers, zip);
    } catch (const EErreur&) {
        ok = false;
    }
    // Placed after the try block so that the copies go away both when the archive succeeded and
    // when an EErreur stopped it. With the error_code form, a failed removal raises no filesystem
    // error and does not alter the result reported to the user.
    if (!copies.empty()) {
        std::error_code ec;
        fs::remove_all(copies, ec);
    }
    if (!ok) {
        AfficherMessage("Erreur lors de la création du fichier ZIP: " + FichierZIPIni,
                        TTypeMessage::Avertissement, TBoutonsMessage::Ok);
        return;
    }
    // CreerFichierZip gives the full path through zip; only its folder is shown and opened, so
    // that the user finds the archive ready to attach.
    const std::string dossier = DossierDuFichier(zip);
    AfficherMessage(FichierZIPIni + ": " + "\r" + "Ce fichier ZIP est à envoyer au SAV, par mail." +
                        "\r\r" + "Il se trouve dans votre dossier temporaire" + ": " + "\r" +
                        dossier + "\r\r" +
                        "Ce dossier va maintenant s'ouvrir dans l'Explorer Windows.",
                    TTypeMessage::Information, TBoutonsMessage::Ok);
    OuvrirDocument(dossier);
}

void TDlgInfo::OuvrirDocumentation() {
    OuvrirAdresse(editeur::kDocumentSAV);
}

void TDlgInfo::Capture() {
    // The screen the dialog is on, as a picture on the clipboard and in a
    // file the desktop's viewer opens.
    try {
        QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        // Window 0 stands for the whole screen, the dialog included. A missing screen and a
        // refused capture both end as a null picture, so one test covers them.
        const QPixmap image = ecran != nullptr ? ecran->grabWindow(0) : QPixmap();
        if (image.isNull())
            throw EErreur("Capture de l'écran impossible");
        const std::string fichier = platform::CreerFichierTemporaire(
            DossierTemp(), NomLogiciel(SoftCourant()) + "_Capture.png");
        // The file is written before the clipboard is touched: if no file can be created or saved,
        // the clipboard keeps its former content and nothing is opened.
        if (fichier.empty() || !image.save(Q(fichier), "PNG"))
            throw EFichier("Capture de l'écran impossible");
        QGuiApplication::clipboard()->setPixmap(image);
        OuvrirDocument(fichier);
    } catch (const EErreur& e) {
        AfficherMessage(std::string("Erreur") + ": " + e.what(), TTypeMessage::Avertissement,
                        TBoutonsMessage::Ok);
    }
}

void TDlgInfo::OuvrirJournal() {
    // The journal is held by reference and is not created here, so it is emptied before the header
    // and the lines are written; Terminer comes last, once the content is complete.
    TPageJournal& j = HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(SoftCourant(), S(windowTitle()), S(BitBtn9->text()));
    TStringList lignes;
    ListerInformations(lignes);
    for (const auto& l : lignes)
        j.Texte(l, platform::clBlack, {});
    j.Terminer(true);
}

void TDlgInfo::CopierMemo2() {
    // copy takes only the selected text, hence the selection first; the text remains selected
    // afterwards.
    Memo2->selectAll();
    Memo2->copy();
}

void TDlgInfo::Explorer(int tag) {
    // The order follows the rows of the buttons: tag 3 reads index 2, the data folder. The first
    // entry calls DossierExe because LabEXE holds the path of the file, not of its folder. The
    // others come from labels that FormShow fills.
    const std::string dossiers[] = {DossierExe(), S(LabBase1->text()), S(LabBase2->text()),
                                    S(LabIni1->text())};
    // A tag outside 1 to 4 does nothing, which keeps the index within the array.
    if (tag >= 1 && tag <= 4)
        OuvrirDocument(dossiers[tag - 1]);
}

void TDlgInfo::GenererErreur() {
    // Any answer other than Oui leaves without raising the error.
    if (AfficherMessage("Cela va générer une erreur logicielle, pour test.\rIl est FORTEMENT "
                        "conseillé de fermer tous les fichiers ouverts.\r\rPoursuivre  ?",
                        TTypeMessage::Confirmation,
                        TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;
    // The error takes the road of every unexpected error of a command: it is
    // reported and the program goes on.
    try {
        throw EErreur("Erreur logicielle générée pour test");
    } catch (const std::exception& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur, TBoutonsMessage::Ok);
    }
}

void TDlgInfo::CliquerEnTete() {
    ++c;
    // Only the third press adds the lines. The counter goes on to 4, 5 and beyond and is not reset
    // here, so they are added a single time per dialog.
    if (c != 3)
        return;
    SP->Ajouter("L'auteur de ce logiciel");
    SP->Ajouter("est:");
    SP->Ajouter(editeur::TexteAuteur());
    for (const auto& l : editeur::AdresseAuteur())
        SP->Ajouter(l);
}

// Scroll true means the fast pace. The first click goes from 20 to 100 ms per step, five times
// slower, and the next one returns to 20; the offset is kept, so the text does not jump. A double
// click toggles twice and ends at the same pace.
void TDlgInfo::CliquerCredits() {
    SP->SetIntervalle(Scroll ? 100 : 20);
    Scroll = !Scroll;
}

bool TDlgInfo::eventFilter(QObject* objet, QEvent* event) {
    // Qt reports the second press of a quick double click as MouseButtonDblClick, which is not
    // counted here, so the three presses on the header must be spaced out.
    if (objet == PanEnTete && event->type() == QEvent::MouseButtonPress)
        CliquerEnTete();
    else if ((objet == Image1 || objet == Image2) && event->type() == QEvent::MouseButtonDblClick)
        Image1->setVisible(false);
    // The filter only observes: the event goes on to the base class, whose answer decides whether
    // the widget still receives it.
    return QDialog::eventFilter(objet, event);
}

} // namespace foundation
