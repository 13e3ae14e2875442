/*
 * Shows the lines that batches report in a separate window and lets the user save, copy or clear
 * them. The text control is the only store: saving and copying everything both rebuild the lines
 * from it, so edits made by hand are included. The text size is read from the settings file when
 * the window is built and written back when it is destroyed. Asking for a file and opening the
 * saved one go through two replaceable functions, which the constructor sets to the real dialog
 * and the desktop's opening.
 */
#include "converter/ui/journal.h"

#include "converter/converter_settings.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

namespace converter {

namespace {

// Section and key are used for both reading and writing the size; changing either makes a size
// saved earlier unreadable. The section name also serves as the window's object name.
constexpr const char* kSection = "Journal";
constexpr const char* kCle = "font";

QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    return b;
}

std::string Dossier(const std::string& fichier) {
    return std::filesystem::path(fichier).parent_path().string();
}

} // namespace

// Qt::Window keeps the journal a window of its own even when it has a parent, which then still
// owns it.
TJournal::TJournal(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(kSection);
    setWindowTitle("Journal");
    resize(367, 360);
    RE = new QTextEdit(this);
    RE->setObjectName("RE");
    RE->setAcceptRichText(false);
    RE->setLineWrapMode(QTextEdit::NoWrap);
    BtnF = Bouton(this, "BtnF", "&Fermer");
    BitBtn1 = Bouton(this, "BitBtn1", "&Sauver");
    BitBtn2 = Bouton(this, "BitBtn2", "&Copier tout");
    BitBtn3 = Bouton(this, "BitBtn3", "&Copier sélection");
    Button1 = Bouton(this, "Button1", "RAZ");
    CB1 = new QCheckBox("Tjs visible", this);
    CB1->setObjectName("CB1");
    BFont1 = Bouton(this, "BFont1", "+");
    BFont2 = Bouton(this, "BFont2", "-");
    for (QPushButton* b : {BFont1, BFont2})
        b->setFixedWidth(24);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QWidget* w :
         std::initializer_list<QWidget*>{BtnF, BitBtn1, BitBtn2, BitBtn3, Button1, CB1})
        boutons->addWidget(w);
    boutons->addStretch();
    boutons->addWidget(BFont1);
    boutons->addWidget(BFont2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RE);
    l->addLayout(boutons);

    // The path is fixed here, so a later change of the current folder does not move the journal
    // file. If the folder cannot be read, the error code form does not throw and the path is just
    // "journal.txt".
    std::error_code ec;
    chemin_ = (std::filesystem::current_path(ec) / "journal.txt").string();
    DemanderFichier = [this](const std::string& propose) {
        return QFileDialog::getSaveFileName(this, "Journal", QString::fromStdString(propose),
                                            "Texte (*.txt)")
            .toStdString();
    };
    OuvrirFichier = [](const std::string& f) { foundation::OuvrirDocument(f); };

    // A missing value gives 8, and a stored one is brought into 1 to 200, so 0 becomes 1 and 500
    // becomes 200. An unreadable file must not stop the window from opening, so it gives 8 too.
    try {
        const platform::IniFile ini(NomFichierIni(kIniDialogues));
        taille_ = std::clamp(ini.ReadInteger(kSection, kCle, 8), 1, 200);
    } catch (const std::exception&) {
        taille_ = 8;
    }
    AppliquerTaille();
    if (const QScreen* ecran = QApplication::primaryScreen()) {
        // Top right corner, 10 pixels in. For an area 1920 wide starting at 0, right() is 1919,
        // and a window 367 wide goes to x = 1919 - 367 - 10 = 1542.
        const QRect r = ecran->availableGeometry();
        move(r.right() - frameGeometry().width() - 10, r.top() + 10);
    }

    connect(BtnF, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Sauver(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TJournal::CopierTout);
    connect(BitBtn3, &QPushButton::clicked, this, &TJournal::CopierSelection);
    connect(Button1, &QPushButton::clicked, this, &TJournal::Raz);
    connect(BFont1, &QPushButton::clicked, this, [this] { ChangerTaille(1); });
    connect(BFont2, &QPushButton::clicked, this, [this] { ChangerTaille(-1); });
    connect(CB1, &QCheckBox::toggled, this, [this](bool dessus) {
        // Changing a window flag makes Qt hide the window, so its visibility has to be read first.
        // A journal that was hidden stays hidden.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
        if (visible)
            show();
    });
}

TJournal::~TJournal() {
    // An exception leaving a destructor would end the program, so a failed write is caught here.
    try {
        platform::IniFile ini(NomFichierIni(kIniDialogues));
        ini.WriteInteger(kSection, kCle, taille_);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The size is not kept; nothing else depends on it.
    }
}

void TJournal::Ajouter(const std::vector<std::string>& lignes) {
    for (const std::string& l : lignes)
        RE->append(QString::fromStdString(l));
}

std::vector<std::string> TJournal::Lignes() const {
    std::vector<std::string> l;
    // Splitting an empty text would give one empty line, so an empty journal is answered before
    // the split. Blank lines between others are kept: "a\n\nb" gives three.
    const QString texte = RE->toPlainText();
    if (texte.isEmpty())
        return l;
    for (const QString& ligne : texte.split('\n'))
        l.push_back(ligne.toStdString());
    return l;
}

bool TJournal::Sauver() {
    std::string octets;
    for (const std::string& l : Lignes())
        octets += l + "\n";
    std::string chemin = chemin_;
    // Each round tries one path. An unwritable folder and a failed write both lead to the
    // question, and the answer goes through the same tests in the next round. Only a successful
    // write or an empty answer ends the loop.
    for (;;) {
        if (foundation::DossierAccessibleEnEcriture(Dossier(chemin))) {
            try {
                platform::EcrireOctetsFichier(chemin, octets);
                break;
            } catch (const std::exception&) {
                // Asked for another file below.
            }
        }
        chemin = DemanderFichier ? DemanderFichier(chemin) : std::string();
        if (chemin.empty())
            return false;
    }
    // Remembered only after the write succeeded, so a cancelled save keeps the former path.
    chemin_ = chemin;
    if (OuvrirFichier)
        OuvrirFichier(chemin_);
    return true;
}

void TJournal::CopierTout() {
    QString texte;
    for (const std::string& l : Lignes())
        texte += QString::fromStdString(l) + "\r";
    QApplication::clipboard()->setText(texte);
}

void TJournal::CopierSelection() {
    RE->copy();
}

void TJournal::Raz() {
    RE->clear();
}

// Stops at the limits: a step up from 200 stays at 200. Qt accepts only point sizes above 0, hence
// the lower bound of 1.
void TJournal::ChangerTaille(int delta) {
    taille_ = std::clamp(taille_ + delta, 1, 200);
    AppliquerTaille();
}

// The size goes to the control and to its document's default font, so lines already there follow
// it too.
void TJournal::AppliquerTaille() {
    QFont f = RE->font();
    f.setPointSize(taille_);
    RE->setFont(f);
    RE->document()->setDefaultFont(f);
}

} // namespace converter
