/*
 * Builds a modal dialog of link buttons and runs it until the user closes it. Each click joins a
 * page name to the base address and passes the result to Ouvrir, which hands it to OuvrirURL and
 * turns an EErreur into a message box, so a failed link leaves the dialog open. OK and Annuler
 * both simply close it, since the caller ignores the result.
 */
#include "foundation/ui/partner_links.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace foundation {

namespace {

QToolButton* BoutonLien(QWidget* parent, const Nom& nom, const Libelle& texte) {
    QToolButton* b = BoutonOutil(parent, nom, texte);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

// The page names are appended to this text as they are, so it must keep its final slash. The
// static string is built on the first call and lives until the program ends, which keeps the
// returned reference valid.
const std::string& AdresseSiteTLM() {
    // The partner's site; only https is ever opened.
    static const std::string adresse = "https://www.tlm-electronique.example/";
    return adresse;
}

TDlgLienTLM::TDlgLienTLM(QWidget* owner) : QDialog(owner) {
    setObjectName("DlgLienTLM");
    setWindowTitle("Utilitaire en ligne / Site Internet TLM");
    Label1 = Etiquette(this, Nom("Label1"), "Utilitaires en ligne");
    SpeedButton1 = BoutonLien(this, Nom("SpeedButton1"), "Calcul de la largeur des pistes");
    SpeedButton2 = BoutonLien(this, Nom("SpeedButton2"), "Code des couleurs des résistances");
    SpeedButton3 = BoutonLien(this, Nom("SpeedButton3"), "Marquage des résistances CMS");
    Label2 = Etiquette(this, Nom("Label2"), "Site Internet");
    BtnSociete1 = Bouton(this, Nom("BtnSociete1"), QString::fromStdString(AdresseSiteTLM()));
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnOK->setDefault(true);
    BtnAnnuler = Bouton(this, Nom("BtnAnnuler"), "Annuler");
    BtnAide = Bouton(this, Nom("BtnAide"), "Aide");

    // Both headings share one bold copy of Label1's font.
    QFont gras = Label1->font();
    gras.setBold(true);
    Label1->setFont(gras);
    Label2->setFont(gras);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(Label1);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        disposition->addWidget(b);
    disposition->addSpacing(8);
    disposition->addWidget(Label2);
    disposition->addWidget(BtnSociete1);
    disposition->addSpacing(8);
    auto* boutons = new QHBoxLayout();
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnAide);
    disposition->addLayout(boutons);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { Ouvrir(AdresseSiteTLM() + kPageLargeurPistes); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { Ouvrir(AdresseSiteTLM() + kPageCouleursResistances); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { Ouvrir(AdresseSiteTLM() + kPageResistancesCMS); });
    connect(BtnSociete1, &QPushButton::clicked, this, [this] { Ouvrir(AdresseSiteTLM()); });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // The language is read at each click, not when the dialog is built.
    connect(BtnAide, &QPushButton::clicked, this,
            [] { AfficherAide(LangueActive(), "Utilitaires en ligne"); });
}

// Runs inside button slots, and Qt does not support exceptions that leave a slot, so EErreur is
// caught here.
void TDlgLienTLM::Ouvrir(const std::string& adresse) {
    try {
        OuvrirURL(adresse);
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

// The glyphs are loaded at each show, before the base class handles the event.
void TDlgLienTLM::showEvent(QShowEvent* event) {
    ChargerGlyphesOKAnnulerAide(BtnOK, BtnAnnuler, BtnAide);
    QDialog::showEvent(event);
}

// The dialog lives on the stack: exec blocks until it closes, then it is destroyed with its child
// widgets.
void AfficherDlgLienTLM(QWidget* owner) {
    TDlgLienTLM dialogue(owner);
    dialogue.exec();
}

} // namespace foundation
