/*
 * Edits and sends a mail whose state lives outside the dialog, in the objects returned by
 * OptionEnvoiMail() and OptionServeurSMTP(). OuvrirDialogue puts the attachment there, then
 * showing the dialog runs FormShow, which reads the settings and loads the controls. EnvoyerLeMail
 * and Valider copy the controls back before sending or saving. The bindings champs_ and serveur_
 * carry the simple fields both ways, while the body, the port, the automatic subject and the
 * method are converted by hand.
 */
#include "foundation/ui/mail_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/wait_window.h"
#include "foundation/wait_progress.h"
#include "foundation/zip/zip_pack.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace foundation {

namespace {

// Both conversions use UTF-8, so accented text keeps its characters on the way to the controls and
// back.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Stands for a line break in the stored body. It takes more than one byte in UTF-8, so it is a
// string and not a char.
constexpr const char* kSeparateurCorps = "·";

// The pictures of the result line.
enum { kImageAttente, kImageSucces, kImageEchec };

// The cursor of a blocking operation, restored in every case.
struct Sablier {
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack and each set needs exactly one restore; a copy would
    // restore twice.
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

} // namespace

TDlgEnvoiMail::TDlgEnvoiMail(QWidget* owner) : QDialog(owner) {
    setObjectName("DlgEnvoiMail");
    setWindowTitle(QString::fromUtf8("Envoyer le fichier par mail"));
    auto* principal = new QVBoxLayout(this);
    // The message on the left, how it goes on the right: the dialog stays
    // lower than a small screen.
    const TColonnes colonnes = DeuxColonnes(principal);
    QVBoxLayout* gauche = colonnes.Gauche;
    QVBoxLayout* droite = colonnes.Droite;

    // These calls set the member pointers, so CBox exists when its items are added below. The
    // items have to follow the order of TMethodeEnvoiMail: FormShow uses the enum value as the
    // list index, and ChangerMethode reads index 1 as SMTP, 2 as Outlook and the rest as MAPI.
    CreerFichier(gauche);
    CreerMethode(gauche);
    CreerExpediteur(gauche);
    CreerDestinataire(gauche);
    CreerMessage(gauche);
    CreerServeur(droite);
    CreerOption(droite);
    CreerEnvoi(droite);
    CreerBoutons(principal);

    // Creation: the method list and the settings file.
    CBox->addItems({"MAPI", "SMTP", "Outlook"});
    // Set before the dialog is first shown, because FormShow then calls LireOptionEnvoiMail.
    OptionEnvoiMail().FichierINI = NomFichierIni(kIniFamille);
}

// The file sent and what it holds.
void TDlgEnvoiMail::CreerFichier(QVBoxLayout* principal) {
    auto* fichier = new QGridLayout;
    fichier->addWidget(Etiquette(this, SansNom(), "Fichier à envoyer:"), 0, 0);
    LabFichier = Etiquette(this, Nom("LabFichier"));
    fichier->addWidget(LabFichier, 0, 1);
    fichier->addWidget(Etiquette(this, SansNom(), "Contenu:"), 1, 0);
    LabContenu = Etiquette(this, Nom("LabContenu"));
    fichier->addWidget(LabContenu, 1, 1);
    fichier->setColumnStretch(1, 1);
    principal->addLayout(fichier);
}

// The method of sending.
void TDlgEnvoiMail::CreerMethode(QVBoxLayout* principal) {
    auto* methode = new QGroupBox(QString::fromUtf8("Méthode d'envoi"), this);
    auto* lm = new QHBoxLayout(methode);
    CBox = Liste(methode, Nom("CBox"));
    lm->addWidget(CBox);
    auto* infos = new QVBoxLayout;
    LabInfo1 = Etiquette(methode, Nom("LabInfo1"));
    LabInfo2 = Etiquette(methode, Nom("LabInfo2"));
    infos->addWidget(LabInfo1);
    infos->addWidget(LabInfo2);
    lm->addLayout(infos, 1);
    principal->addWidget(methode);
    // activated fires for a choice made by the user and not for setCurrentIndex, which is why
    // FormShow calls ChangerMethode itself.
    connect(CBox, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChangerMethode(index); });
}

// The sender.
void TDlgEnvoiMail::CreerExpediteur(QVBoxLayout* principal) {
    auto* expediteur = new QGroupBox(QString::fromUtf8("Expéditeur"), this);
    auto* le = new QGridLayout(expediteur);
    le->addWidget(Etiquette(expediteur, SansNom(), "Nom"), 0, 0);
    Edit0a = Edition(expediteur, Nom("Edit0a"));
    le->addWidget(Edit0a, 0, 1);
    le->addWidget(Etiquette(expediteur, SansNom(), "Répondre à"), 1, 0);
    Edit0b = Edition(expediteur, Nom("Edit0b"));
    le->addWidget(Edit0b, 1, 1);
    principal->addWidget(expediteur);
    // Ties each edit to a member of TOptionEnvoiMail: champs_.Charger later fills the edit from it
    // and champs_.Lire writes the edit back. A new field without such a line would be neither
    // loaded nor kept.
    champs_.Edition(Edit0a, KV_CHAMP(SenderName));
    champs_.Edition(Edit0b, KV_CHAMP(SenderEmail));
}

// The addressees and the subject.
void TDlgEnvoiMail::CreerDestinataire(QVBoxLayout* principal) {
    auto* destinataire = new QGroupBox(QString::fromUtf8("Destinataire"), this);
    auto* ld = new QGridLayout(destinataire);
    // Three parallel arrays with one entry per row: i = 2 creates Edit3 in row 2 with the label
    // "Copie cachée à", and it is bound to aBCC below. The edits are listed by the address of
    // their member so that the loop can assign them.
    const char* libelles[] = {"Destinataire", "Copie à", "Copie cachée à", "Sujet"};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    const char* noms[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    for (int i = 0; i < 4; ++i) {
        ld->addWidget(Etiquette(destinataire, SansNom(), libelles[i]), i, 0);
        *edits[i] = Edition(destinataire, Nom(noms[i]));
        ld->addWidget(*edits[i], i, 1);
    }
    CBAcc = Case(destinataire, Nom("CBAcc"), "Demander un accusé de réception");
    // Row 4 follows rows 0 to 3 of the loop.
    ld->addWidget(CBAcc, 4, 1);
    principal->addWidget(destinataire);
    champs_.Edition(Edit1, KV_CHAMP(aTo));
    champs_.Edition(Edit2, KV_CHAMP(aCC));
    champs_.Edition(Edit3, KV_CHAMP(aBCC));
    champs_.Edition(Edit4, KV_CHAMP(Sujet));
    champs_.Case(CBAcc, KV_CHAMP(ConfirmerReception));
}

// The body of the mail.
void TDlgEnvoiMail::CreerMessage(QVBoxLayout* principal) {
    auto* message = new QGroupBox(QString::fromUtf8("Message"), this);
    auto* lmsg = new QVBoxLayout(message);
    // Has no entry in champs_: the body is stored with separators instead of line breaks, so
    // FormShow and CopierChamps convert it.
    Memo1 = Nomme(new QPlainTextEdit(message), Nom("Memo1"));
    lmsg->addWidget(Memo1);
    // The stretch factor gives the message the spare height of the column.
    principal->addWidget(message, 1);
}

// The SMTP server.
void TDlgEnvoiMail::CreerServeur(QVBoxLayout* principal) {
    auto* serveur = Groupe(this, Nom("GBServeur"), "Serveur SMTP");
    auto* ls = new QGridLayout(serveur);
    LabSMTP1 = Etiquette(serveur, Nom("LabSMTP1"), "Utilisateur");
    LabSMTP2 = Etiquette(serveur, Nom("LabSMTP2"), "Mot de passe");
    LabSMTP3 = Etiquette(serveur, Nom("LabSMTP3"), "Serveur");
    Edit01 = Edition(serveur, Nom("Edit01"));
    Edit02 = Edition(serveur, Nom("Edit02"));
    Edit02->setEchoMode(QLineEdit::Password);
    Edit03 = Edition(serveur, Nom("Edit03"));
    ls->addWidget(LabSMTP1, 0, 0);
    ls->addWidget(Edit01, 0, 1);
    ls->addWidget(LabSMTP2, 1, 0);
    ls->addWidget(Edit02, 1, 1);
    ls->addWidget(LabSMTP3, 2, 0);
    ls->addWidget(Edit03, 2, 1);
    // The port is not bound in serveur_, because ChangerMethode tests its range before loading it.
    // 25, the standard SMTP port, stays shown until a stored port from 1 to 65535 replaces it.
    SNPort = Nomme(new TSaisieNombre(serveur), Nom("SNPort"));
    SNPort->SetMode(TModeSN::mLongint);
    SNPort->SetMin(1);
    SNPort->SetMax(65535);
    SNPort->SetTexte1("Port");
    SNPort->SetAfficherT2(false);
    SNPort->SetValeurI(25);
    ls->addWidget(SNPort, 3, 0, 1, 2);
    principal->addWidget(serveur);
    serveur_.Edition(Edit01, KV_CHAMP(Login));
    serveur_.Edition(Edit02, KV_CHAMP(Password));
    serveur_.Edition(Edit03, KV_CHAMP(Serveur));
}

// The automatic subject.
void TDlgEnvoiMail::CreerOption(QVBoxLayout* principal) {
    auto* option = new QGroupBox(QString::fromUtf8("Option"), this);
    auto* lo = new QVBoxLayout(option);
    CBOp1 = Case(option, Nom("CBOp1"), "Sujet automatique à l'ouverture");
    lo->addWidget(CBOp1);
    principal->addWidget(option);
    // SujetAuto is read at the moment of the click, as OuvrirDialogue sets it after the
    // constructor has run. Unticking leaves the subject as it is.
    connect(CBOp1, &QCheckBox::toggled, this, [this](bool coche) {
        if (coche)
            Edit4->setText(Q(SujetAuto));
    });
}

// The sending and its result.
void TDlgEnvoiMail::CreerEnvoi(QVBoxLayout* principal) {
    auto* envoi = new QHBoxLayout;
    BtnEnvoyer = Bouton(this, Nom("BtnEnvoyer"), "Envoyer le mail");
    ImResultat = Etiquette(this, Nom("ImResultat"));
    LabResultat = Etiquette(this, Nom("LabResultat"));
    envoi->addWidget(BtnEnvoyer);
    envoi->addWidget(ImResultat);
    envoi->addWidget(LabResultat, 1);
    principal->addLayout(envoi);
    connect(BtnEnvoyer, &QPushButton::clicked, this, [this] { EnvoyerLeMail(); });
}

// OK, Annuler and Aide.
void TDlgEnvoiMail::CreerBoutons(QVBoxLayout* principal) {
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    boutons->addWidget(BtnHelp);
    principal->addLayout(boutons);
    ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
    // Closes without CopierChamps, so text typed since the last send does not reach the options.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { AfficherAide(LangueActive(), "Envoi par mail"); });
}

// FormShow runs at each show and overwrites what the controls held before.
void TDlgEnvoiMail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlgEnvoiMail::FormShow() {
    try {
        // A failed read is reported and the dialog still opens, filled from the options in memory.
        LireOptionEnvoiMail();
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Avertissement, TBoutonsMessage::Ok);
    }
    const TOptionEnvoiMail& o = OptionEnvoiMail();
    champs_.Charger(o);
    // The stored "Bonjour·Merci·" splits into "Bonjour", "Merci" and an empty part after the last
    // separator. Just that one part is dropped, so an empty line typed at the end of the message
    // survives. An empty body gives a single empty part and ends as an empty memo.
    QStringList lignes = Q(o.Corps).split(QString::fromUtf8(kSeparateurCorps));
    if (!lignes.isEmpty() && lignes.back().isEmpty())
        lignes.removeLast();
    Memo1->setPlainText(lignes.join('\n'));
    {
        // Without the blocker, setting the box here could run the toggled handler of CreerOption
        // and write the subject.
        const QSignalBlocker bloque(CBOp1);
        CBOp1->setChecked(o.SujetAuto);
    }
    CBox->setCurrentIndex(static_cast<int>(o.Methode));
    ChangerMethode(static_cast<int>(o.Methode));
    LabFichier->setText(Q(o.aPJ));
    // Comes after champs_.Charger, which has put the stored subject in Edit4; the automatic one
    // replaces it.
    if (o.SujetAuto)
        Edit4->setText(Q("Fichier: " + SujetAuto));
}

void TDlgEnvoiMail::ChangerMethode(int index) {
    TOptionEnvoiMail& o = OptionEnvoiMail();
    // The choice goes straight into the shared options, before OK is pressed. An index other than
    // 1 or 2, such as -1 for no selection, gives MAPI.
    o.Methode = index == 1   ? TMethodeEnvoiMail::tmSMTP
                : index == 2 ? TMethodeEnvoiMail::tmOutlook
                             : TMethodeEnvoiMail::tmMAPI;
    static const char* const kInfos[3][2] = {
        {"Utilisation de la messagerie", "configurée par défaut sur ce PC"},
        {"Envoi direct du mail en utilisant", "un serveur de courrier SMTP"},
        {"Utilisation du logiciel Outlook", "( qui doit être installé et configuré )"}};
    // The enum value serves as the row of kInfos, so the rows have to stay in the enum's order,
    // with values 0 to 2.
    const int i = static_cast<int>(o.Methode);
    LabInfo1->setText(QString::fromUtf8(kInfos[i][0]));
    LabInfo2->setText(QString::fromUtf8(kInfos[i][1]));
    const bool smtp = o.Methode == TMethodeEnvoiMail::tmSMTP;
    // The element type is spelled out because the list mixes labels and edits, from which the
    // compiler could not deduce one common type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabSMTP1, LabSMTP2, LabSMTP3, Edit01, Edit02, Edit03})
        w->setEnabled(smtp);
    SNPort->SetEnabled(smtp);
    if (smtp) {
        const TOptionServeurSMTP& s = OptionServeurSMTP();
        serveur_.Charger(s);
        // A stored port outside the control's range is not loaded, and the control keeps the value
        // it shows.
        if (s.Port >= 1 && s.Port <= 65535)
            SNPort->SetValeurI(s.Port);
    }
}

void TDlgEnvoiMail::CopierChamps() {
    TOptionEnvoiMail& o = OptionEnvoiMail();
    champs_.Lire(o);
    o.SujetAuto = CBOp1->isChecked();
    std::string corps;
    // Each line is ended by the separator, the last one included: "Bonjour" and "Merci" give
    // "Bonjour·Merci·", the form that FormShow takes apart.
    for (const QString& ligne : Memo1->toPlainText().split('\n'))
        corps += S(ligne) + kSeparateurCorps;
    // Splitting an empty memo returns one empty line, so corps would be a lone separator; an empty
    // string is stored instead.
    o.Corps = Memo1->toPlainText().isEmpty() ? std::string() : corps;
}

// Call it only while SMTP is the chosen method. ChangerMethode loads the server fields for that
// method alone, so with another one this could write fields that were never loaded over the stored
// settings.
void TDlgEnvoiMail::CopierServeur() {
    TOptionServeurSMTP& s = OptionServeurSMTP();
    serveur_.Lire(s);
    s.Port = SNPort->ValeurI();
}

void TDlgEnvoiMail::AfficherResultat(const std::string& texte, int image) {
    // Indexed by kImageAttente, kImageSucces and kImageEchec (0, 1 and 2), so the pictures have to
    // stay in the order of that enum.
    const QStyle::StandardPixmap pixmaps[] = {
        QStyle::SP_BrowserReload, QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxCritical};
    ImResultat->setPixmap(style()->standardIcon(pixmaps[image]).pixmap(16, 16));
    LabResultat->setText(Q(texte));
}

void TDlgEnvoiMail::EnvoyerLeMail() {
    // Spaces alone count as empty. The test looks at the main addressee, so an address in the copy
    // fields is not enough to send. Leaving here has changed nothing in the options.
    if (Edit1->text().trimmed().isEmpty()) {
        AfficherMessage("Le destinataire ne peut être vide", TTypeMessage::Avertissement,
                        TBoutonsMessage::Ok);
        return;
    }
    AfficherResultat("Envoi du mail en cours...", kImageAttente);
    // Lets the result line be painted before the send blocks the interface.
    QCoreApplication::processEvents();
    // The fields go into the shared options before the send, and they stay there even if the
    // dialog is then cancelled.
    CopierChamps();
    TOptionEnvoiMail& o = OptionEnvoiMail();
    o.Methode = CBox->currentIndex() == 1   ? TMethodeEnvoiMail::tmSMTP
                : CBox->currentIndex() == 2 ? TMethodeEnvoiMail::tmOutlook
                                            : TMethodeEnvoiMail::tmMAPI;
    // Keeps real line breaks for the mail, unlike Corps, which holds the separator form for
    // storage.
    const std::string memo = S(Memo1->toPlainText());
    {
        // Lives in its own block so that the normal cursor is back before the result is shown.
        Sablier sablier;
        if (o.Methode == TMethodeEnvoiMail::tmSMTP) {
            CopierServeur();
            // The wait window while the server is reached; Escape stops.
            TWait attente({}, this);
            attente.ShowWithText("Envoi du mail en cours...", true, false);
            // Cleared before the send, or a stop left over from an earlier operation would make
            // the callback ask to stop at its first call.
            CalculInterrompu = false;
            // The callback keeps the wait text up and returns false once CalculInterrompu is set.
            // It refers to attente, which is local to this block, so the former callback is put
            // back after the send, while attente still exists.
            auto ancien = DefinirSuiviEnvoi([&attente] {
                attente.SetText("Envoi du mail en cours...");
                return !CalculInterrompu;
            });
            EnvoyerMail(TMethodeEnvoiMail::tmSMTP, memo);
            DefinirSuiviEnvoi(std::move(ancien));
            attente.Cacher();
        } else {
            EnvoyerMail(o.Methode, memo);
        }
    }
    // The outcome is read from Erreur in the shared options, not from a return value; an empty
    // text means success.
    if (!o.Erreur.empty())
        AfficherResultat("Erreur lors de l'envoi de l'email.", kImageEchec);
    else if (o.Methode == TMethodeEnvoiMail::tmMAPI)
        // The mail program only opened the message: the user sends it there.
        AfficherResultat("Message préparé dans la messagerie", kImageSucces);
    else
        AfficherResultat("Mail envoyé avec succès", kImageSucces);
}

void TDlgEnvoiMail::Valider() {
    CopierChamps();
    if (CBox->currentIndex() == 1)
        CopierServeur();
    // A failed write is reported and the dialog still closes as accepted; the copied values remain
    // in the options in memory.
    try {
        EcrireOptionEnvoiMail();
    } catch (const EErreur& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur, TBoutonsMessage::Ok);
    }
    accept();
}

namespace {

void OuvrirDialogue(QWidget* owner, const std::string& zip, const std::string& fichier,
                    const std::string& contenu) {
    // aPJ is set before exec because FormShow, run by the show, copies it to LabFichier. SujetAuto
    // has to be ready by then for the same reason.
    OptionEnvoiMail().aPJ = zip;
    TDlgEnvoiMail dlg(owner);
    dlg.LabContenu->setText(Q(contenu));
    // Keeps what follows the last slash: "/tmp/carte.txt" gives "carte.txt". Without a slash rfind
    // returns npos, npos + 1 wraps to 0 and the whole name is kept.
    dlg.SujetAuto = fichier.substr(fichier.rfind('/') + 1);
    dlg.exec();
}

} // namespace

void EnvoyerFichierParMail(QWidget* owner, const std::string& fichier, const std::string& contenu) {
    std::string zip;
    if (!ZipperFichier(fichier, zip))
        return;
    // The archive is what gets attached, while the subject comes from the name of the unpacked
    // file.
    OuvrirDialogue(owner, zip, fichier, contenu);
}

void EnvoyerFichiersParMail(QWidget* owner, const std::string& fichier, const std::string& contenu,
                            const TStringList& fichiers) {
    std::string zip;
    // The packed content comes from fichiers; fichier serves for the archive's name and later for
    // the subject.
    if (!CreerFichierZip(fichier, fichiers, zip))
        return;
    OuvrirDialogue(owner, zip, fichier, contenu);
}

} // namespace foundation
