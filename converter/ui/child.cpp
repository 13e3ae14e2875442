/*
 * Builds the main conversion window and runs its steps in order: choose a root folder, search its
 * tree, convert what was found. The ticked kind decides the search mask, the search fills the list
 * LB1, and the conversion reads its paths back from that list, so the widget itself holds the
 * files to convert. Folder, mask, pin font and last batch result are members shared by the steps.
 * Search and conversion both run inside the click handler, between two calls that lock and unlock
 * the controls. The outcome goes to the status label and, when there is one, to the journal
 * window.
 */
#include "converter/ui/child.h"

#include "converter/converter_version.h"
#include "converter/ui/font_dialog.h"
#include "converter/ui/journal.h"
#include "converter/ui/page_control.h"
#include "foundation/file_search.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/info_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace converter {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// T needs a constructor taking a text and a parent, which the labels, buttons and boxes here have;
// the list and the progress bar do not, so they are built by hand. The texts hold accented letters
// and are read as UTF-8. The parent owns the new control.
template <class T> T* Controle(QWidget* parent, const char* nom, const char* texte) {
    auto* c = new T(QString::fromUtf8(texte), parent);
    c->setObjectName(nom);
    return c;
}

} // namespace

TChild::TChild(TJournal* journal, QWidget* parent) : QWidget(parent), journal_(journal) {
    setObjectName("Child");
    setWindowTitle("Conversion CAO v4.X vers 5.X ou 6.X");
    police_ = foundation::PoliceDefaut();

    auto* label4 = Controle<QLabel>(this, "Label4", "Convertir:");
    RB2 = Controle<QRadioButton>(this, "RB2", "Des empreintes ( ZAZ vers CPS )");
    RB1 = Controle<QRadioButton>(this, "RB1", "Des vardos ( KV3 vers KV5 )");
    RB3 = Controle<QRadioButton>(this, "RB3", "Des symboles ( SYM vers TSY )");
    RB4 = Controle<QRadioButton>(this, "RB4", "Des schémas ( PLH vers PL5 )");
    RB5 = Controle<QRadioButton>(this, "RB5", "Des modèles ( PLM vers PM5 )");
    // Ticked before any signal is connected, and it matches the initial "*.zaz" of masque_.
    // Changing the default kind means changing both.
    RB2->setChecked(true);
    auto* groupe = new QButtonGroup(this);
    for (QRadioButton* rb : {RB2, RB1, RB3, RB4, RB5})
        groupe->addButton(rb);

    auto* label1 = Controle<QLabel>(this, "Label1",
                                    "1 - Sélectionner le dossier racine des fichiers à convertir");
    DLB = Controle<QPushButton>(this, "DLB", "Dossier...");
    Label8 = Controle<QLabel>(this, "Label8", "[ non sélectionné ] ");

    JppPageControl1 = new TJppPageControl(this);
    JppPageControl1->setObjectName("JppPageControl1");
    // The pages are created without a parent; addTab below hands them to the page control, which
    // then owns them and their boxes.
    auto* page1 = new QWidget;
    CB1 = Controle<QCheckBox>(page1, "CB1", "Supprimer les anciens fichiers après la conversion");
    CB2 = Controle<QCheckBox>(page1, "CB2", "Fichiers de version < 4.3");
    CB3 = Controle<QCheckBox>(page1, "CB3", "Remplacer les fichiers existants");
    auto* l1 = new QVBoxLayout(page1);
    for (QCheckBox* cb : {CB1, CB2, CB3})
        l1->addWidget(cb);
    l1->addStretch();
    auto* page2 = new QWidget;
    auto* label10 = Controle<QLabel>(page2, "Label10", "Conversion de schémas et de symboles");
    CB10 = Controle<QCheckBox>(
        page2, "CB10", "Utiliser la police suivante ( nom + numéro des broches des symboles )");
    PPolice = Controle<QLabel>(page2, "PPolice", "");
    PPolice->setFrameShape(QFrame::Panel);
    PPolice->setMinimumHeight(22);
    Button4 = Controle<QPushButton>(page2, "Button4", "Police...");
    auto* l2 = new QGridLayout(page2);
    l2->addWidget(label10, 0, 0, 1, 2);
    l2->addWidget(CB10, 1, 0, 1, 2);
    l2->addWidget(PPolice, 2, 0);
    l2->addWidget(Button4, 2, 1);
    l2->setRowStretch(3, 1);
    JppPageControl1->addTab(page1, " Options communes ");
    JppPageControl1->addTab(page2, " Schéma + symbole ");

    Button3 = Controle<QPushButton>(this, "Button3", "2 - Chercher les fichiers à convertir");
    LB1 = new QListWidget(this);
    LB1->setObjectName("LB1");
    LB1->setMinimumHeight(160);
    Button1 = Controle<QPushButton>(this, "Button1", " 3 - Convertir");
    Button2 = Controle<QPushButton>(this, "Button2", "&A propos de...");
    BitBtn2 = Controle<QPushButton>(this, "BitBtn2", "&Aide");
    BitBtn1 = Controle<QPushButton>(this, "BitBtn1", "&Fermer");
    auto* label5 = Controle<QLabel>(this, "Label5", "Message:");
    Label6 = Controle<QLabel>(this, "Label6", "Conversion non commencée");
    PG1 = new QProgressBar(this);
    PG1->setObjectName("PG1");
    PG1->setRange(0, 100);
    PG1->setValue(0);

    auto* genres = new QVBoxLayout;
    genres->addWidget(label4);
    for (QRadioButton* rb : {RB2, RB1, RB3, RB4, RB5})
        genres->addWidget(rb);
    auto* dossier = new QHBoxLayout;
    dossier->addWidget(DLB);
    dossier->addWidget(Label8, 1);
    auto* message = new QHBoxLayout;
    message->addWidget(label5);
    message->addWidget(Label6, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Button1);
    bas->addStretch();
    bas->addWidget(Button2);
    bas->addWidget(BitBtn2);
    bas->addWidget(BitBtn1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(genres);
    l->addWidget(label1);
    l->addLayout(dossier);
    l->addWidget(JppPageControl1);
    l->addWidget(Button3);
    l->addWidget(LB1, 1);
    l->addLayout(message);
    l->addWidget(PG1);
    l->addLayout(bas);
    // A fixed dialog border.
    l->setSizeConstraint(QLayout::SetFixedSize);
    // Needs both PPolice and police_ to be set already. From here on, SetPoliceBroche keeps the
    // panel and the member in step.
    AfficherPoliceSurPanneau(PPolice, police_);

    // buttonClicked comes from a user's click, not from setChecked. Code that ticks a radio button
    // itself therefore changes what Genre() returns but leaves masque_ as it was.
    connect(groupe, &QButtonGroup::buttonClicked, this, [this] { ChangerGenre(); });
    connect(DLB, &QPushButton::clicked, this, [this] {
        // An empty answer leaves the current folder and its label untouched.
        const std::string d = foundation::SelectionnerDir(
            this, dossier_, "Dossier racine des fichiers à convertir", false);
        if (!d.empty() && d != dossier_)
            ChoisirDossier(d);
    });
    connect(Button3, &QPushButton::clicked, this, &TChild::Chercher);
    connect(Button1, &QPushButton::clicked, this, &TChild::Convertir);
    connect(Button4, &QPushButton::clicked, this, &TChild::ChoisirPolice);
    connect(Button2, &QPushButton::clicked, this, [this] {
        foundation::TDlgInfo info(this, "TRANSKEL", VersionConvertisseur(), 0);
        info.exec();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [] { foundation::AfficherAide(1, "Sommaire"); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

// Read from the buttons at each call rather than stored. RB2 has no test of its own: it is the
// case left when the other four are unticked.
TGenreConversion TChild::Genre() const {
    if (RB1->isChecked())
        return TGenreConversion::Vardo;
    if (RB3->isChecked())
        return TGenreConversion::Symbole;
    if (RB4->isChecked())
        return TGenreConversion::Schema;
    if (RB5->isChecked())
        return TGenreConversion::Modele;
    return TGenreConversion::Empreinte;
}

// Only the bar and the mask change here. LB1 keeps the paths of the previous search, so the list
// and the ticked kind can differ until the next search; Convertir hands both to VerifierListe
// before it starts.
void TChild::ChangerGenre() {
    PG1->setValue(0);
    masque_ = std::string(DescriptionGenre(Genre()).Masque);
}

void TChild::ChoisirDossier(const std::string& dossier) {
    PG1->setValue(0);
    dossier_ = dossier;
    if (!dossier_.empty() && dossier_.back() != '/')
        dossier_ += '/';
    Label8->setText(Q(dossier_));
}

// Calls must come in pairs: Qt stacks override cursors, so each true pushes a wait cursor that one
// false has to pop. Disabling the page control also disables the option boxes and the font button
// on its pages.
void TChild::Occuper(bool occupe) {
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button3, DLB, RB1, RB2, RB3, RB4,
                                                      RB5, JppPageControl1})
        w->setEnabled(!occupe);
    if (occupe)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The old list is cleared before the folder is tested, so a search without a folder ends with an
// empty list. fs1 lives only for this call, and its handlers write straight into the window's
// controls.
void TChild::Chercher() {
    PG1->setValue(0);
    LB1->clear();
    if (dossier_.empty())
        return;
    foundation::TFileSearch fs1;
    fs1.SearchFile = dossier_ + masque_;
    fs1.RecurseSubFolders = true;
    // The item's text is the folder and the name joined as they come, and Convertir later uses
    // that text as the file's path. Decorating the text here would break the conversion.
    fs1.OnFileFind = [this](const std::string& dossier, const foundation::TSearchRec& info) {
        LB1->addItem(Q(dossier + info.Name));
    };
    fs1.OnFinish = [this] {
        Label6->setText(Q("Nombre de fichiers: " + std::to_string(LB1->count())));
        // A maximum of at least 1, since a range of 0 to 0 makes QProgressBar show its endless
        // busy animation. With no file found the range is 0 to 1 and the bar stays empty.
        PG1->setMaximum(std::max(LB1->count(), 1));
    };
    Occuper(true);
    fs1.Start();
    Occuper(false);
}

// Copies the options and the list first, then checks, converts, reports, and at last offers the
// deletion. The batch works on these copies, so the controls are not read again while it runs,
// except CB1, which is looked at after the end.
void TChild::Convertir() {
    TParametresLot p;
    p.Genre = Genre();
    p.Options.AnciennesCouleurs = CB2->isChecked();
    p.Options.UtiliserPoliceBroche = CB10->isChecked();
    p.Options.PoliceBroche = police_;
    p.Remplacer = CB3->isChecked();
    PG1->setValue(0);
    Label6->setText("Conversion en cours");
    std::vector<std::string> fichiers;
    fichiers.reserve(static_cast<std::size_t>(LB1->count()));
    for (int i = 0; i < LB1->count(); ++i)
        fichiers.push_back(LB1->item(i)->text().toStdString());
    // A refusal ends the run before anything is locked or converted, so bilan_ still describes the
    // previous batch and the journal gets no line.
    if (const auto refus = VerifierListe(fichiers, p.Genre)) {
        foundation::AfficherMessage(refus->Texte, refus->Information
                                                      ? foundation::TTypeMessage::Information
                                                      : foundation::TTypeMessage::Avertissement);
        Label6->setText("Conversion interrompue.");
        return;
    }
    PG1->setMaximum(static_cast<int>(fichiers.size()));
    // The bar counts files: with 3 in the list its maximum is 3, and a count of 1 fills a third.
    // The batch runs on the interface's thread, so without processEvents the window would not
    // repaint. That call also delivers clicks, and Occuper(true) keeps the search and convert
    // buttons from starting a second run.
    p.Progression = [this](std::size_t fait, std::size_t) {
        PG1->setValue(static_cast<int>(fait));
        QApplication::processEvents();
    };
    Occuper(true);
    bilan_ = ConvertirLot(fichiers, p);
    Occuper(false);
    Label6->setText(Q("Opération terminée, " + bilan_.TexteBilan()));
    std::vector<std::string> lignes = LignesJournal(bilan_);
    // The tests stop at the first that fails, so the question appears only if the box is ticked
    // and at least one file was converted. Deletion then needs an explicit yes. Its lines go after
    // those of the conversion, so the journal gets the whole batch in one call.
    if (CB1->isChecked() && bilan_.Convertis() > 0 &&
        foundation::AfficherMessage(
            "Vous avez choisi de supprimer les anciens fichiers après la conversion.\r\r"
            "Il est FORTEMENT conseillé de conserver une copie de sauvegarde de ces fichiers.\r\r"
            "Voulez vous VRAIMENT supprimer ces anciens fichiers ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) == foundation::TReponseMessage::Oui) {
        const std::vector<std::string> suppressions = SupprimerAnciensFichiers(bilan_);
        lignes.insert(lignes.end(), suppressions.begin(), suppressions.end());
    }
    // The journal is optional: with a null pointer the batch still runs and only the label tells
    // the result.
    if (journal_) {
        journal_->Ajouter(lignes);
        journal_->show();
    }
}

void TChild::SetPoliceBroche(const foundation::TPolice& police) {
    police_ = police;
    AfficherPoliceSurPanneau(PPolice, police_);
}

// The dialog edits its own copy of the font, so cancelling leaves police_ and the panel unchanged.
// Orientation has to be switched on, as the dialog disables it by default.
void TChild::ChoisirPolice() {
    TDlgPolice dlg(this);
    dlg.setWindowTitle("Police Noms et Numéros des broches");
    dlg.Police = police_;
    dlg.AvecOrientation = true;
    dlg.AvecCouleur = true;
    if (dlg.exec() == QDialog::Accepted)
        SetPoliceBroche(dlg.Police);
}

} // namespace converter
