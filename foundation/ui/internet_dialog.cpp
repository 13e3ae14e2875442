/*
 * Wires a dialog of web links and a contact mail to a few shared helpers. The constructor creates
 * the controls first and connects the member buttons last, since those connections read pointers
 * that the panels fill in. Page buttons end in OuvrirAdresse, which turns an EErreur into a
 * warning box. EnvoyerContact takes another path: it fills the options object returned by
 * OptionEnvoiMail(), then calls EnvoyerMail. The publisher's name and site text reach the controls
 * in showEvent, not in the constructor.
 */
#include "foundation/ui/internet_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/mail/mail.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/version.h"
#include "platform/environment.h"
#include "platform/utf8.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <unistd.h>

namespace foundation {

namespace editeur {

namespace {
// Stored scrambled (see Decrypter).
constexpr const char* kLignesSocieteCryptees[] = {
    "xnqjwt[",
    "xwjnqjyF%xji%jzw%76",
    "jhsfwK%2%jqqn{jqurj}J%55555",
    "55%55%55%55%6%880%?jstmu\xC3\xAEq\xC3\xAEY",
};
constexpr const char* kAuteurCrypte = "tiwf[%wjnqjyF";
} // namespace

// The page is the lower-case program name appended to kVideos, which therefore has to end with a
// slash: a program named "Vire" would give the last part "vire".
std::string PageVideo() {
    return kVideos + platform::Minuscules(NomLogiciel(SoftCourant()));
}

// Each call unscrambles the table again and hands the caller its own strings, in the table's
// order.
std::vector<std::string> LignesSociete() {
    std::vector<std::string> r;
    for (const char* l : kLignesSocieteCryptees)
        r.push_back(Decrypter(l));
    return r;
}

std::string TexteAuteur() {
    return Decrypter(kAuteurCrypte);
}

std::vector<std::string> AdresseAuteur() {
    return {"12 rue des Ateliers", "00000 Exempleville - France"};
}

} // namespace editeur

std::string NomUtilisateurSession() {
    // An unknown variable is expected to come back as written, so getting the pattern itself means
    // that no value was found.
    const std::string nom = DevelopperVariablesEnv("%USERNAME%");
    // The account's name where the variable is not set, as on most desktops.
    if (nom != "%USERNAME%")
        return nom;
    // Empty when USER is missing too, so a caller has to accept an empty name.
    return platform::VariableEnvironnement("USER").value_or("");
}

// Called from click handlers, where an exception must not run on into Qt's event loop: an EErreur
// stops here and its text is shown. Other exception types pass through.
void OuvrirAdresse(const std::string& adresse) {
    try {
        OuvrirURL(adresse);
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Avertissement, TBoutonsMessage::Ok);
    }
}

namespace {

// One program button: its caption, its object name and the page it opens. The strings are
// literals, so the pointers stay valid for the whole run.
struct TPagePrg {
    const char* Nom;
    const char* Bouton;
    const char* Page;
};

constexpr TPagePrg kPagesCAO[] = {
    {"Korvalin", "BtnPrg1", "https://zentira.example/korvalin"},
    {"Rividuzov", "BtnPrg2", "https://zentira.example/rividuzov"},
    {"Orbisk", "BtnPrg3", "https://zentira.example/orbisk"},
};
constexpr TPagePrg kPagesAutres[] = {
    {"Gleamark", "BtnPrg4", "https://zentira.example/gleamark"},
    {"Vire", "BtnPrg5", "https://zentira.example/vire"},
    {"Transkel", "BtnPrg6", "https://zentira.example/transkel"},
    {"Quillet", "BtnPrg7", "https://zentira.example/quillet"},
};

} // namespace

TDlgInternet::TDlgInternet(QWidget* owner) : QDialog(owner) {
    setObjectName("DlgInternet");
    setWindowTitle(QString::fromUtf8("Ressources Internet"));
    setMinimumWidth(560);
    auto* principal = new QVBoxLayout(this);

    auto* site = Groupe(this, Nom("Panel1"), "Site officiel");
    auto* ls = new QHBoxLayout(site);
    BtnSite = Bouton(site, Nom("BtnSite"), "Site Internet");
    LabSite = Etiquette(site, Nom("LabSite"));
    BtnNews = Bouton(site, Nom("BtnNews"), "Les dernières nouvelles");
    ls->addWidget(BtnSite);
    ls->addWidget(LabSite, 1);
    ls->addWidget(BtnNews);
    principal->addWidget(site);

    auto* societe = Groupe(this, Nom("Panel2"), "Société");
    auto* lc = new QHBoxLayout(societe);
    LabSociete = Etiquette(societe, Nom("LabSociete"));
    BtnSociete1 = Bouton(societe, Nom("BtnSociete1"), Libelle());
    BtnSociete2 = Bouton(societe, Nom("BtnSociete2"), Libelle());
    BitBtn13 = Bouton(societe, Nom("BitBtn13"), "Contact");
    lc->addWidget(LabSociete, 1);
    lc->addWidget(BtnSociete1);
    lc->addWidget(BtnSociete2);
    lc->addWidget(BitBtn13);
    principal->addWidget(societe);

    // Builds one panel of program buttons. The pages parameter is generic so that arrays of three
    // and of four entries both fit without a separate count. video, contact and forums are
    // outputs: through them the panel sets the member pointers used by the connections further
    // down. A null forums means a panel without that button.
    auto panneau = [this, principal](const char* titre, const char* nom, const auto& pages,
                                     QPushButton*& video, const char* nomVideo,
                                     QPushButton*& contact, const char* nomContact,
                                     QPushButton** forums) {
        QGroupBox* g = Groupe(this, Nom(nom), titre);
        auto* l = new QGridLayout(g);
        int i = 0;
        for (const TPagePrg& p : pages) {
            auto* b = Bouton(g, Nom(p.Bouton), QString::fromUtf8(p.Nom));
            const std::string page = p.Page;
            // The handler holds its own copy of the address, as it runs long after this loop has
            // ended.
            connect(b, &QPushButton::clicked, this, [page] { OuvrirAdresse(page); });
            // Four buttons to a row: index 3 lands in row 0, column 3, and index 4 would start row
            // 1.
            l->addWidget(b, i / 4, i % 4);
            ++i;
        }
        // The first free row below the programs, i / 4 rounded up: 3 and 4 buttons both give 1, 5
        // would give 2.
        const int rang = (i + 3) / 4;
        if (forums != nullptr) {
            *forums = Bouton(g, Nom("BtnForums"), "Forums");
            l->addWidget(*forums, rang, 0);
        }
        video = Bouton(g, Nom(nomVideo), "Vidéo ");
        contact = Bouton(g, Nom(nomContact), "Contact");
        // Columns 1 and 2 are used even when there is no forums button in column 0, so the two
        // panels line up.
        l->addWidget(video, rang, 1);
        l->addWidget(contact, rang, 2);
        principal->addWidget(g);
    };
    panneau("Logiciels de CAO", "Panel3", kPagesCAO, BtnVideo1, "BtnVideo1", BtnContact1,
            "BtnContact1", &BtnForums);
    panneau("Autres logiciels", "Panel4", kPagesAutres, BtnVideo2, "BtnVideo2", BtnContact2,
            "BtnContact2", nullptr);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "OK");
    boutons->addWidget(BitBtn1);
    principal->addLayout(boutons);

    connect(BtnSite, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kSiteWeb); });
    connect(BtnNews, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kNouvelles); });
    connect(BtnSociete1, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kSiteWeb); });
    connect(BtnSociete2, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kBoutique); });
    connect(BtnForums, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::kForums); });
    for (QPushButton* v : {BtnVideo1, BtnVideo2})
        connect(v, &QPushButton::clicked, this, [] { OuvrirAdresse(editeur::PageVideo()); });
    for (QPushButton* c : {BtnContact1, BtnContact2})
        connect(c, &QPushButton::clicked, this, [] {
            // AfficherContactAuteur does not go through OuvrirAdresse, so its EErreur needs a
            // handler of its own here.
            try {
                AfficherContactAuteur();
            } catch (const EErreur& e) {
                AfficherMessage(e.what(), TTypeMessage::Avertissement, TBoutonsMessage::Ok);
            }
        });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { EnvoyerContact(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs at each show; repeating it changes nothing, as the texts are constants.
void TDlgInternet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ChargerGlypheBouton(BitBtn1, TGenreBouton::bkOK);
    LabSite->setText(QString::fromUtf8(editeur::kSiteWeb));
    LabSociete->setText(QString::fromUtf8(editeur::kSociete));
    BtnSociete1->setText(QString::fromUtf8(editeur::kSociete));
    BtnSociete2->setText(QString::fromUtf8(editeur::kSociete));
}

void TDlgInternet::EnvoyerContact() {
    // Comes before the assignments, as it works on the same options and could otherwise undo them.
    // The send dialog uses this object too, through OptionEnvoiMail().
    InitialiserOptionEnvoiMail();
    TOptionEnvoiMail& o = OptionEnvoiMail();
    o.aTo = editeur::kAdresseMail;
    o.Corps = "< Votre message >";
    // For a program "Vire" and a version text V the subject is "Vire ( V )".
    o.Sujet = NomLogiciel(SoftCourant()) + " " + "( " + TexteVersion() + " )";
    o.SenderName = NomUtilisateurSession();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // std::nullopt stands for the body argument, as the text has been placed in Corps.
    EnvoyerMail(TMethodeEnvoiMail::tmMAPI, std::nullopt);
    QApplication::restoreOverrideCursor();
}

} // namespace foundation
