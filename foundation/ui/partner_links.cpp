#include "foundation/ui/partner_links.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/translation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace foundation {

namespace {

QToolButton* BoutonLien(QWidget* parent, const char* nom, const char* texte) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(QString::fromUtf8(texte));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

void ChargerGlyphe(QPushButton* bouton, TGenreBouton genre) {
    const std::string fichier = FichierGlypheBouton(genre);
    if (!fichier.empty())
        bouton->setIcon(QIcon(QString::fromStdString(fichier)));
}

} // namespace

const std::string& AdresseSiteTLM() {
    // The partner's site; only https is ever opened.
    static const std::string adresse = "https://www.tlm-electronique.example/";
    return adresse;
}

TDlgLienTLM::TDlgLienTLM(QWidget* owner) : QDialog(owner) {
    setObjectName("DlgLienTLM");
    setWindowTitle("Utilitaire en ligne / Site Internet TLM");
    Label1 = new QLabel("Utilitaires en ligne", this);
    Label1->setObjectName("Label1");
    SpeedButton1 = BoutonLien(this, "SpeedButton1", "Calcul de la largeur des pistes");
    SpeedButton2 = BoutonLien(this, "SpeedButton2", "Code des couleurs des résistances");
    SpeedButton3 = BoutonLien(this, "SpeedButton3", "Marquage des résistances CMS");
    Label2 = new QLabel("Site Internet", this);
    Label2->setObjectName("Label2");
    BtnSociete1 = new QPushButton(QString::fromStdString(AdresseSiteTLM()), this);
    BtnSociete1->setObjectName("BtnSociete1");
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    BtnAnnuler = new QPushButton("Annuler", this);
    BtnAnnuler->setObjectName("BtnAnnuler");
    BtnAide = new QPushButton("Aide", this);
    BtnAide->setObjectName("BtnAide");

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
    connect(BtnAide, &QPushButton::clicked, this,
            [] { AfficherAide(LangueActive(), "Utilitaires en ligne"); });
}

void TDlgLienTLM::Ouvrir(const std::string& adresse) {
    try {
        OuvrirURL(adresse);
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

void TDlgLienTLM::showEvent(QShowEvent* event) {
    ChargerGlyphe(BtnOK, TGenreBouton::bkOK);
    ChargerGlyphe(BtnAnnuler, TGenreBouton::bkCancel);
    ChargerGlyphe(BtnAide, TGenreBouton::bkHelp);
    QDialog::showEvent(event);
}

void AfficherDlgLienTLM(QWidget* owner) {
    TDlgLienTLM dialogue(owner);
    dialogue.exec();
}

} // namespace foundation
