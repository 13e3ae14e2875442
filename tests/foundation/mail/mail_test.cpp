/*
 * Drives the mail code from its settings file to delivery: options and password round trips, the
 * parsing and composing functions on their own, then sends to a local SMTP server, to a recorded
 * xdg-email and to a private Secret Service. The options, the password store, the message output
 * and the trusted roots are shared by the whole process, so a test that replaces them has to put
 * the former ones back before its own objects go away. The Mail fixture does this in SetUp and
 * TearDown, while the tests outside it that change this state do it in their bodies. The SMTP and
 * keyring fixtures need outside programs and fail, rather than skip, when these are missing.
 */
#include "foundation/mail/mail.h"

#include "foundation/message.h"
#include "foundation/zip/zip_pack.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace foundation;
using namespace mail_test;

namespace {

// Kept distinctive because the tests look for this exact text in whole folders and in error
// messages; a common word could turn up there for another reason.
constexpr const char* kMotDePasse = "Mot-De-Passe-Secret-42";

// A store in memory, or one that cannot be reached.
class CoffreMemoire : public ICoffreMotsDePasse {
public:
    // When false, Enregistrer stores nothing and Lire finds nothing, but Entrees keeps its content
    // and Effacer still works on it.
    bool Disponible = true;
    // The key is server, a bar, then login, as in "smtp.exemple.fr|emile": the same login on
    // another server is another entry. The tests read the map directly with keys of this form.
    std::map<std::string, std::string> Entrees;
    bool Enregistrer(const std::string& serveur, const std::string& login,
                     const std::string& motDePasse) override {
        if (!Disponible)
            return false;
        Entrees[serveur + "|" + login] = motDePasse;
        return true;
    }
    // An empty result has two meanings, and disponible tells them apart: true for an entry that
    // does not exist, false for a store that cannot be reached. It is set before the lookup, so
    // the caller gets it on each path.
    std::optional<std::string> Lire(const std::string& serveur, const std::string& login,
                                    bool& disponible) override {
        disponible = Disponible;
        const auto it = Entrees.find(serveur + "|" + login);
        if (!Disponible || it == Entrees.end())
            return std::nullopt;
        return it->second;
    }
    void Effacer(const std::string& serveur, const std::string& login) override {
        Entrees.erase(serveur + "|" + login);
    }
};

// Options reset, a memory store and a message recorder for each test.
class Mail : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    CoffreMemoire coffre;
    // The store and output in place before the test, returned by the two Definir calls in SetUp
    // and handed back in TearDown.
    ICoffreMotsDePasse* ancienCoffre = nullptr;
    std::vector<TMessage> messages;
    TSortieMessages ancienneSortie;

    void SetUp() override {
        ancienCoffre = DefinirCoffreMotsDePasse(&coffre);
        // The recorder answers Ok at once, so no box waits for a user. It holds this, and the
        // store above is a member too, hence both must be taken out in TearDown before the fixture
        // is destroyed.
        ancienneSortie = DefinirSortieMessages([this](const TMessage& m) {
            messages.push_back(m);
            return TReponseMessage::Ok;
        });
        InitialiserOptionEnvoiMail();
        OptionServeurSMTP() = TOptionServeurSMTP{};
        // Given after the reset, so the reset cannot replace it and the reads and writes of the
        // test stay in the temporary folder.
        OptionEnvoiMail().FichierINI = tmp.Fichier("zentira.ini");
    }
    void TearDown() override {
        DefinirCoffreMotsDePasse(ancienCoffre);
        DefinirSortieMessages(ancienneSortie);
        OptionServeurSMTP() = TOptionServeurSMTP{};
        InitialiserOptionEnvoiMail();
    }
};

// The settings file has not been created at all, so this also covers a missing file. Joining the
// strings before comparing them with "" checks in one go that each of them is empty.
TEST_F(Mail, SettingsFileWithoutSectionGivesTheDefaults) {
    LireOptionEnvoiMail();
    const auto& o = OptionEnvoiMail();
    EXPECT_EQ(o.Methode, TMethodeEnvoiMail::tmSMTP);
    EXPECT_EQ(OptionServeurSMTP().Port, 25);
    EXPECT_EQ(o.aTo + o.aCC + o.aBCC + o.Corps + o.Sujet + o.SenderName + o.SenderEmail, "");
    EXPECT_FALSE(o.ConfirmerReception);
    EXPECT_FALSE(o.SujetAuto);
    EXPECT_EQ(OptionServeurSMTP().Login + OptionServeurSMTP().Password, "");
}

TEST_F(Mail, OptionsComeBackAndThePasswordStaysOutOfTheFile) {
    auto& o = OptionEnvoiMail();
    o.Methode = TMethodeEnvoiMail::tmOutlook;
    o.aTo = "dest@exemple.fr";
    o.aBCC = "cache@exemple.fr";
    o.Corps = "Ligne 1·Ligne 2·Ligne 3·";
    o.Sujet = "Fichier: carte";
    o.SenderName = "Émile";
    o.SenderEmail = "emile@exemple.fr";
    o.ConfirmerReception = true;
    o.SujetAuto = true;
    OptionServeurSMTP() = {"emile", kMotDePasse, "smtp.exemple.fr", 587};
    EcrireOptionEnvoiMail();

    const std::string fichier = platform::LireOctetsFichier(o.FichierINI);
    // This source is UTF-8, where the middle dot takes two bytes, C2 B7; in the file it must be
    // the single byte B7, with the line closed by CR LF. The read further down has to turn it back
    // into the two-byte form.
    EXPECT_NE(fichier.find("Co=Ligne 1\xB7Ligne 2\xB7Ligne 3\xB7\r\n"), std::string::npos);
    EXPECT_EQ(fichier.find("smtp2"), std::string::npos);
    EXPECT_FALSE(TexteDansDossier(tmp.Chemin().string(), kMotDePasse));
    EXPECT_EQ(coffre.Entrees.at("smtp.exemple.fr|emile"), kMotDePasse);

    // Options and server settings are wiped in memory, so what comes back can only be from the
    // file and the store. The variable o refers to the shared options, not to a copy, so it stays
    // usable after the reset and needs its file path again.
    InitialiserOptionEnvoiMail();
    OptionServeurSMTP() = TOptionServeurSMTP{};
    o.FichierINI = tmp.Fichier("zentira.ini");
    LireOptionEnvoiMail();
    EXPECT_EQ(o.Methode, TMethodeEnvoiMail::tmOutlook);
    EXPECT_EQ(o.aTo, "dest@exemple.fr");
    EXPECT_EQ(o.aBCC, "cache@exemple.fr");
    EXPECT_EQ(o.Corps, "Ligne 1·Ligne 2·Ligne 3·");
    EXPECT_EQ(o.SenderName, "Émile");
    EXPECT_TRUE(o.ConfirmerReception);
    EXPECT_TRUE(o.SujetAuto);
    EXPECT_EQ(OptionServeurSMTP().Login, "emile");
    EXPECT_EQ(OptionServeurSMTP().Password, kMotDePasse);
    EXPECT_EQ(OptionServeurSMTP().Serveur, "smtp.exemple.fr");
    EXPECT_EQ(OptionServeurSMTP().Port, 587);
}

TEST_F(Mail, AClearPasswordOfAnOlderFileIsMovedOutAtOnce) {
    std::ofstream(tmp.Fichier("zentira.ini"))
        << "[Version]\r\nv=8\r\n[EnvoiMail]\r\nsmtp1=emile\r\nsmtp2=" << kMotDePasse
        << "\r\nsmtp3=smtp.exemple.fr\r\nsmtp4=587\r\n";
    // Reading is enough to trigger the move: no write is asked for here, yet the password must be
    // in memory and in the store, and smtp2 gone from the file. The [Version] section shows that
    // the rewrite keeps what does not belong to the mail settings.
    LireOptionEnvoiMail();
    EXPECT_EQ(OptionServeurSMTP().Password, kMotDePasse);
    EXPECT_EQ(coffre.Entrees.at("smtp.exemple.fr|emile"), kMotDePasse);
    EXPECT_FALSE(TexteDansDossier(tmp.Chemin().string(), kMotDePasse));
    platform::IniFile ini(tmp.Fichier("zentira.ini"));
    EXPECT_FALSE(ini.ValueExists("EnvoiMail", "smtp2"));
    EXPECT_EQ(ini.ReadString("Version", "v", ""), "8");
}

TEST_F(Mail, WithoutAStoreThePasswordLastsTheSessionOnly) {
    coffre.Disponible = false;
    std::ofstream(tmp.Fichier("zentira.ini"))
        << "[EnvoiMail]\r\nsmtp1=emile\r\nsmtp2=" << kMotDePasse << "\r\nsmtp3=smtp.exemple.fr\r\n";
    // The store refuses the password, and still it must leave the file; from then on the copy in
    // memory is the one left. That is why the second read, which finds no password in the file or
    // the store, must not clear it.
    LireOptionEnvoiMail();
    EXPECT_EQ(OptionServeurSMTP().Password, kMotDePasse);
    EXPECT_FALSE(TexteDansDossier(tmp.Chemin().string(), kMotDePasse));
    // Read again in the same session: what is known stays.
    LireOptionEnvoiMail();
    EXPECT_EQ(OptionServeurSMTP().Password, kMotDePasse);
    EcrireOptionEnvoiMail();
    EXPECT_FALSE(TexteDansDossier(tmp.Chemin().string(), kMotDePasse));
    // Another account does not get it.
    platform::IniFile ini(tmp.Fichier("zentira.ini"));
    // The server stays the same and the login alone changes from "emile" to "autre". That is
    // enough for the password in memory to be dropped, since it belongs to the pair of server and
    // login.
    ini.WriteString("EnvoiMail", "smtp1", "autre");
    ini.UpdateFile();
    LireOptionEnvoiMail();
    EXPECT_EQ(OptionServeurSMTP().Password, "");
}

TEST(OctetsIniSansSecrets, AccountKeysAndAddressesLeaveEveryCopy) {
    // The input gathers the awkward forms: a key ahead of any section, another case with spaces
    // around the equals sign, a section that appears twice, lines ended by LF or CR alone, and a
    // last line with no end. smtp1 to smtp3 and the address keys go with their line ends, while
    // smtp4, Me, Sn, the comment and both section headers stay byte for byte.
    const std::string avant = "; note\r\nsmtp2=avant\r\n[EnvoiMail]\r\nMe=1\r\nSMTP1 = compte\r\n"
                              "smtp2=secret\r\nsmtp3=serveur\r\nsmtp4=587\r\naTo=a@b.fr\r\n"
                              "Sn=Emile\r\n[EnvoiMail]\r\nsmtp2=double\nacc=c@d.fr\rabcc=e@f.fr";
    EXPECT_EQ(OctetsIniSansSecrets(avant), "; note\r\n[EnvoiMail]\r\nMe=1\r\nsmtp4=587\r\n"
                                           "Sn=Emile\r\n[EnvoiMail]\r\n");
}

TEST(TexteErreurMAPI, CodesAndTheirTexts) {
    // Codes 1 and 2 share one text. 7 and 27 stand for numbers without a text of their own, one
    // inside the known range and one past 26, and -1 for a negative one; all three must get the
    // general text.
    const std::pair<int, const char*> cas[] = {
        {0, "Succès"},
        {1, "Interruption utilisateur"},
        {2, "Interruption utilisateur"},
        {5, "Mémoire insufisante"},
        {7, "Erreur non documenté"},
        {12, "Erreur d'ouvertures des pièces jointes"},
        {26, "Non disponible sur ce poste"},
        {27, "Erreur non documenté"},
        {-1, "Erreur non documenté"},
    };
    for (const auto& [code, texte] : cas)
        EXPECT_EQ(TexteErreurMAPI(code), texte) << code;
}

TEST(AnalyserAdresses, FieldsAndTheirAddresses) {
    struct Cas {
        const char* champ;
        std::vector<TAdresseMail> adresses;
    };
    // Comma and semicolon both separate addresses, but the comma inside the quoted "Dupont, Jean"
    // does not. A trailing comma adds no empty address, outer spaces are dropped, and an empty
    // field gives an empty list rather than an error.
    const Cas cas[] = {
        {"", {}},
        {"  a@b.fr ", {{"", "a@b.fr"}}},
        {"Émile <e@x.fr>", {{"Émile", "e@x.fr"}}},
        {"\"Dupont, Jean\" <j@x.fr>; k@y.org", {{"Dupont, Jean", "j@x.fr"}, {"", "k@y.org"}}},
        {"a@b.fr, c@d.fr,", {{"", "a@b.fr"}, {"", "c@d.fr"}}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(AnalyserAdresses(c.champ), c.adresses) << c.champ;
    // One bad address refuses the whole field. Among the cases are a line end that would add a Bcc
    // header, a second @, a bracket left open, an empty part before the @, text after the closing
    // bracket, and a leading hyphen, which a command line could take for an option.
    for (const char* mauvais : {"pas une adresse", "a@b.fr\r\nBcc: x@y.fr", "a@b@c", "<a@b.fr",
                                "@b.fr", "a b@c.fr", "-x@y.fr", "a@b.fr>suite"})
        EXPECT_THROW(AnalyserAdresses(mauvais), EArgument) << mauvais;
}

TEST(ComposerMessage, HeadersBodyAndAttachment) {
    TDataMessage d;
    d.SendTo = "Destinataire <dest@exemple.fr>";
    d.SendCC = "copie@exemple.fr";
    d.SendBCC = "cache@exemple.fr";
    d.Sender = "Émile";
    d.SenderEmail = "emile@exemple.fr";
    d.MailObject = "Sujet simple";
    d.MailMessage = "a=b\nfin ";
    // Date, identifier and boundary are passed in, so the result is fixed and can be compared
    // whole. In quoted-printable, "a=b" becomes "a=3Db" because the equals sign is the escape
    // character, and the space ending "fin " becomes "=20". The four attachment bytes give the
    // eight base64 characters "UEsDBA==". The hidden recipient set above must appear nowhere in
    // the text.
    const std::string m = ComposerMessageSMTP(d, {"Émile", "emile@exemple.fr"},
                                              TPieceJointe{"carte.zip", "PK\x03\x04"}, "DATE",
                                              "<id@exemple.fr>", "FRONTIERE");
    EXPECT_EQ(m, "From: =?UTF-8?B?w4ltaWxl?= <emile@exemple.fr>\r\n"
                 "Reply-To: emile@exemple.fr\r\n"
                 "To: Destinataire <dest@exemple.fr>\r\n"
                 "Cc: copie@exemple.fr\r\n"
                 "Subject: Sujet simple\r\n"
                 "Date: DATE\r\n"
                 "Message-ID: <id@exemple.fr>\r\n"
                 "MIME-Version: 1.0\r\n"
                 "Content-Type: multipart/mixed; boundary=\"FRONTIERE\"\r\n\r\n"
                 "--FRONTIERE\r\n"
                 "Content-Type: text/plain; charset=UTF-8\r\n"
                 "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                 "a=3Db\r\nfin=20\r\n"
                 "--FRONTIERE\r\n"
                 "Content-Type: application/zip; name=\"carte.zip\"\r\n"
                 "Content-Transfer-Encoding: base64\r\n"
                 "Content-Disposition: attachment; filename=\"carte.zip\"\r\n\r\n"
                 "UEsDBA==\r\n"
                 "--FRONTIERE--\r\n");
}

TEST(ComposerMessage, LongAccentedSubjectsAreCutIntoEncodedWords) {
    // Each "été " takes 6 bytes in UTF-8, so the subject has 180. An encoded word may have 75
    // characters, 12 of which go to its opening and closing marks; the 63 left hold 60 base64
    // characters, or 45 bytes, so at least four words are needed.
    std::string sujet;
    for (int i = 0; i < 30; ++i)
        sujet += "été ";
    const std::string e = EnTeteEncode(sujet);
    std::size_t debut = 0;
    int mots = 0;
    for (;;) {
        // Words are separated by a folded line end, CR LF and a space, hence the step of 3 to the
        // next one. At the last word fin is npos, and passing it on as the length takes the rest
        // of the string.
        const std::size_t fin = e.find("\r\n ", debut);
        const std::string mot = e.substr(debut, fin == std::string::npos ? fin : fin - debut);
        EXPECT_LE(mot.size(), 75u);
        EXPECT_EQ(mot.rfind("=?UTF-8?B?", 0), 0u);
        ++mots;
        if (fin == std::string::npos)
            break;
        debut = fin + 3;
    }
    EXPECT_GT(mots, 1);
    // Plain ASCII comes back unchanged, even with a colon in it.
    EXPECT_EQ(EnTeteEncode("Fichier: carte.kv5"), "Fichier: carte.kv5");
}

TEST(ComposerMessage, DatesAreWrittenInNoLocale) {
    {
        // The C library may keep the zone it read before, so tzset() has to follow each change of
        // TZ for the new value to count.
        test_support::VariableTemporaire tz("TZ", "UTC");
        ::tzset();
        EXPECT_EQ(DateMessage(0), "Thu, 01 Jan 1970 00:00:00 +0000");
        EXPECT_EQ(DateMessage(1709647629), "Tue, 05 Mar 2024 14:07:09 +0000");
    }
    {
        // In a TZ value the sign is reversed: "CET-1" is one hour east of UTC. The same instant
        // therefore reads 15:07:09 with +0100 instead of 14:07:09 with +0000. The last tzset()
        // comes after the block, once the temporary variable is gone.
        test_support::VariableTemporaire tz("TZ", "CET-1");
        ::tzset();
        EXPECT_EQ(DateMessage(1709647629), "Tue, 05 Mar 2024 15:07:09 +0100");
    }
    ::tzset();
}

// --- Sending to the local server ------------------------------------------------

class EnvoiSMTP : public ::testing::Test {
protected:
    // Folder and certificates are made once and shared by the tests of this suite; tmp below is
    // new for each test.
    static inline test_support::DossierTemporaire* racine = nullptr;
    static inline Certificats* certificats = nullptr;
    test_support::DossierTemporaire tmp;

    static void SetUpTestSuite() {
        // The folder comes first because the certificates are written into it, and
        // TearDownTestSuite deletes the two in the reverse order.
        racine = new test_support::DossierTemporaire;
        certificats = new Certificats(racine->Chemin().string());
    }
    static void TearDownTestSuite() {
        delete certificats;
        delete racine;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on the
        // server program and the certificates being there.
        ASSERT_TRUE(AiosmtpdPresent())
            << "python3-aiosmtpd is missing: scripts/setup --tests installs it";
        ASSERT_TRUE(certificats->Ok);
    }

    TDataMessage Donnees() const {
        TDataMessage d;
        d.SendTo = "Destinataire <dest@exemple.fr>";
        d.SendCC = "copie@exemple.fr";
        d.SendBCC = "cache@exemple.fr";
        d.Sender = "Émile Éditeur";
        d.SenderEmail = "emile@exemple.fr";
        d.MailObject = "Carte « Alimentation » d'été";
        // The line with a single dot is deliberate: in SMTP it marks the end of the message, so
        // the client has to double the dot on the way out or the text would stop after "Ligne 1".
        // The middle dot adds a character outside ASCII.
        d.MailMessage = "Ligne 1\n.\nLigne · 3";
        return d;
    }
    // Builds a client for the local server that accepts the test authority as root. The three
    // delays of 10 seconds bound the wait, so a stuck exchange ends in an error instead of
    // blocking the run.
    TMessageSMTP Client(TDataMessage d, int port, const std::string& login = "",
                        const std::string& mdp = "") const {
        TMessageSMTP c(std::move(d));
        c.SetServer("127.0.0.1");
        c.SetPort(port);
        c.SetLogin(login);
        c.SetPassword(mdp);
        c.Racines = certificats->Autorite;
        c.Delais = {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::seconds(10)};
        return c;
    }
    // A packed board, as the board editor attaches it.
    std::string CarteZippee() {
        const std::string carte = tmp.Fichier("carte essai.kv5");
        std::ofstream(carte) << "Contenu de la carte\r\n";
        // Must come before the packing, so that the archive is made in the temporary folder.
        DefinirDossierZip(tmp.Fichier(""));
        std::string zip;
        EXPECT_TRUE(ZipperFichier(carte, zip));
        return zip;
    }
    // Runs a send and gives back the error text, or "<envoyé>" when nothing was thrown, so a test
    // that expects an error shows a readable value if the send went through. Exceptions other than
    // ESMTPError pass through and fail the test.
    static std::string Message(const std::function<void()>& envoi) {
        try {
            envoi();
        } catch (const ESMTPError& e) {
            return e.what();
        }
        return "<envoyé>";
    }
};

TEST_F(EnvoiSMTP, AuthenticatedSendOverStarttls) {
    ServeurSMTP serveur(tmp.Fichier("serveur"), "starttls", certificats->Certificat,
                        certificats->Cle, "emile", kMotDePasse);
    ASSERT_NE(serveur.Port, 0);
    TDataMessage d = Donnees();
    d.PieceJointe = CarteZippee();
    auto client = Client(d, serveur.Port, "emile", kMotDePasse);
    ASSERT_NO_THROW(client.SendMessage());

    ASSERT_TRUE(serveur.MessageRecu(1));
    const auto r = serveur.Resume(1);
    EXPECT_EQ(Valeur(r, "mail_from"), "emile@exemple.fr");
    std::vector<std::string> rcpt;
    // The summary holds one "rcpt" entry per recipient, so the whole range is collected. The order
    // is checked too: To, then Cc, then Bcc.
    for (auto [it, fin] = r.equal_range("rcpt"); it != fin; ++it)
        rcpt.push_back(it->second);
    EXPECT_EQ(rcpt, (std::vector<std::string>{"dest@exemple.fr", "copie@exemple.fr",
                                              "cache@exemple.fr"}));
    EXPECT_EQ(Valeur(r, "auth"), "emile");
    const std::string tls = Valeur(r, "tls");
    EXPECT_TRUE(tls == "TLSv1.2" || tls == "TLSv1.3") << tls;
    EXPECT_EQ(Valeur(r, "From"), "Émile Éditeur <emile@exemple.fr>");
    EXPECT_EQ(Valeur(r, "Reply-To"), "emile@exemple.fr");
    EXPECT_EQ(Valeur(r, "To"), "Destinataire <dest@exemple.fr>");
    EXPECT_EQ(Valeur(r, "Cc"), "copie@exemple.fr");
    // The hidden recipient is in the envelope, as the list above shows, but must not be readable
    // by the others: no Bcc header, and no trace of the address in the raw message.
    EXPECT_EQ(Valeur(r, "Bcc"), "<absent>");
    EXPECT_EQ(serveur.MessageBrut(1).find("cache@"), std::string::npos);
    EXPECT_EQ(Valeur(r, "Disposition-Notification-To"), "<absent>");
    EXPECT_EQ(Valeur(r, "Subject"), "Carte « Alimentation » d'été");
    EXPECT_EQ(Valeur(r, "corps"), "Ligne 1\n.\nLigne · 3");
    EXPECT_EQ(Valeur(r, "pj_nom"), "carte essai.zip");
    EXPECT_EQ(Valeur(r, "pj_type"), "application/zip");
    const std::string pj = Valeur(r, "pj_fichier");
    // Compares the bytes after the trip through base64; unzip then tests the archive and lists the
    // name of the packed file.
    EXPECT_EQ(platform::LireOctetsFichier(pj), platform::LireOctetsFichier(d.PieceJointe));
    EXPECT_EQ(Executer({"/usr/bin/unzip", "-tq", pj}), 0);
    const std::string liste = tmp.Fichier("liste.txt");
    Executer({"/usr/bin/unzip", "-l", pj}, liste);
    EXPECT_NE(Lire(liste).find("carte essai.kv5"), std::string::npos);
    EXPECT_FALSE(TexteDansDossier(tmp.Chemin().string(), kMotDePasse));
}

TEST_F(EnvoiSMTP, AReadReceiptIsAskedOnlyWhenWanted) {
    ServeurSMTP serveur(tmp.Fichier("serveur"), "starttls", certificats->Certificat,
                        certificats->Cle);
    ASSERT_NE(serveur.Port, 0);
    TDataMessage d = Donnees();
    d.ConfirmerReception = true;
    // Donnees leaves the receipt unasked, and the previous test checks that the header is then
    // absent; here the header must carry the sender's address.
    ASSERT_NO_THROW(Client(d, serveur.Port).SendMessage());
    ASSERT_TRUE(serveur.MessageRecu(1));
    EXPECT_EQ(Valeur(serveur.Resume(1), "Disposition-Notification-To"), "emile@exemple.fr");
    // Without credentials, TLS is still taken when the server offers it.
    const std::string tls = Valeur(serveur.Resume(1), "tls");
    EXPECT_TRUE(tls == "TLSv1.2" || tls == "TLSv1.3") << tls;
}

TEST_F(EnvoiSMTP, AWrongCertificateIsRefused) {
    struct Cas {
        const char* nom;
        std::string cert, cle, racines;
    };
    // In the first case the authority is accepted but the certificate was made for another name;
    // in the second the certificate is the usual one but its authority is not given to the client.
    // Each case thus fails on one check alone.
    const Cas cas[] = {
        {"another name", certificats->CertificatAutreNom, certificats->CleAutreNom,
         certificats->Autorite},
        {"untrusted authority", certificats->Certificat, certificats->Cle, ""},
    };
    for (const auto& c : cas) {
        ServeurSMTP serveur(tmp.Fichier(std::string("serveur ") + c.nom), "starttls", c.cert, c.cle,
                            "emile", kMotDePasse);
        ASSERT_NE(serveur.Port, 0);
        auto client = Client(Donnees(), serveur.Port, "emile", kMotDePasse);
        client.Racines = c.racines;
        const std::string m = Message([&] { client.SendMessage(); });
        // Only the beginning is compared, because what follows gives the detail of the failure and
        // can vary.
        EXPECT_EQ(m.rfind("Erreur de connexion au serveur SMTP\n\r", 0), 0u) << c.nom << m;
        EXPECT_FALSE(serveur.MessageRecu(1)) << c.nom;
        // Refusing is not enough: it has to happen before the login, or the password would already
        // have reached the wrong server.
        EXPECT_FALSE(serveur.AuthentificationTentee()) << c.nom;
    }
}

TEST_F(EnvoiSMTP, CredentialsNeverGoOverAPlainConnection) {
    // This server offers no TLS but does ask for credentials, so the client has to give up by
    // itself rather than log in over the open connection.
    ServeurSMTP serveur(tmp.Fichier("serveur"), "plain", "", "", "emile", kMotDePasse);
    ASSERT_NE(serveur.Port, 0);
    auto client = Client(Donnees(), serveur.Port, "emile", kMotDePasse);
    const std::string m = Message([&] { client.SendMessage(); });
    EXPECT_EQ(m.rfind("Erreur de connexion au serveur SMTP\n\r", 0), 0u) << m;
    EXPECT_FALSE(serveur.AuthentificationTentee());
    EXPECT_FALSE(serveur.MessageRecu(1));
    EXPECT_EQ(m.find(kMotDePasse), std::string::npos);

    // Without credentials a plain server still gets the message.
    ASSERT_NO_THROW(Client(Donnees(), serveur.Port).SendMessage());
    // The refused attempt left nothing on the server, so this is message number 1. The empty "tls"
    // value shows that it did travel without encryption.
    ASSERT_TRUE(serveur.MessageRecu(1));
    EXPECT_EQ(Valeur(serveur.Resume(1), "tls"), "");
}

TEST_F(EnvoiSMTP, AServerThatDoesNotAnswerTimesOut) {
    ServeurSMTP serveur(tmp.Fichier("serveur"), "silent");
    ASSERT_NE(serveur.Port, 0);
    auto client = Client(Donnees(), serveur.Port);
    // Shorter than the 10 seconds set by Client, since this test has to wait for a delay to run
    // out. The timeout must be reported with the same opening words as other connection errors.
    client.Delais = {std::chrono::seconds(2), std::chrono::seconds(2), std::chrono::seconds(2)};
    const std::string m = Message([&] { client.SendMessage(); });
    EXPECT_EQ(m.rfind("Erreur de connexion au serveur SMTP\n\r", 0), 0u) << m;
}

TEST_F(EnvoiSMTP, LineEndsInHeaderFieldsAreRefusedBeforeConnecting) {
    ServeurSMTP serveur(tmp.Fichier("serveur"), "starttls", certificats->Certificat,
                        certificats->Cle);
    ASSERT_NE(serveur.Port, 0);
    struct Cas {
        // A pointer to member lets each case name the field it spoils. The loop starts from a
        // fresh, valid message each time, so the refusal can only come from that one field.
        std::string TDataMessage::*champ;
        const char* valeur;
    };
    const Cas cas[] = {
        {&TDataMessage::MailObject, "Bonjour\r\nBcc: espion@exemple.fr"},
        {&TDataMessage::SendTo, "dest@exemple.fr\nBcc: espion@exemple.fr"},
        {&TDataMessage::Sender, "Émile\rX-Autre: 1"},
        {&TDataMessage::SenderEmail, "emile@exemple.fr\r\n"},
    };
    for (const auto& c : cas) {
        TDataMessage d = Donnees();
        d.*(c.champ) = c.valeur;
        const std::string m = Message([&] { Client(d, serveur.Port).SendMessage(); });
        EXPECT_EQ(m.rfind("Erreur lors de l'envoi de l'email.\n\r", 0), 0u) << m;
    }
    // One check after the loop covers all the cases: had any of them got through, it would be the
    // server's message 1.
    EXPECT_FALSE(serveur.MessageRecu(1));
}

TEST_F(EnvoiSMTP, AMissingAttachmentIsNeverASuccess) {
    ServeurSMTP serveur(tmp.Fichier("serveur"), "starttls", certificats->Certificat,
                        certificats->Cle);
    ASSERT_NE(serveur.Port, 0);
    TDataMessage d = Donnees();
    // Nothing creates this file. The send has to stop with an error, and the message must not
    // leave without its attachment.
    d.PieceJointe = tmp.Fichier("absent.zip");
    const std::string m = Message([&] { Client(d, serveur.Port).SendMessage(); });
    EXPECT_EQ(m.rfind("Erreur lors de l'envoi de l'email.\n\r", 0), 0u) << m;
    EXPECT_FALSE(serveur.MessageRecu(1));
}

TEST_F(EnvoiSMTP, EnvoyerMailReportsErrorsInTheOptionsAndABox) {
    ServeurSMTP serveur(tmp.Fichier("serveur"), "starttls", certificats->Certificat,
                        certificats->Cle, "emile", kMotDePasse);
    ASSERT_NE(serveur.Port, 0);
    std::vector<TMessage> messages;
    auto ancienne = DefinirSortieMessages([&](const TMessage& m) {
        messages.push_back(m);
        return TReponseMessage::Ok;
    });
    const std::string racinesAvant = TMessageSMTP::RacinesConfiance();
    // EnvoyerMail is not handed a client here, so the test authority cannot be set on one as
    // Client does; it goes through the shared default instead, which is put back at the end.
    TMessageSMTP::RacinesConfiance() = certificats->Autorite;
    auto& o = OptionEnvoiMail();
    InitialiserOptionEnvoiMail();
    o.aTo = "dest@exemple.fr";
    o.SenderName = "Émile";
    o.SenderEmail = "emile@exemple.fr";
    o.Sujet = "Essai";
    // The login is right and the password wrong, so the connection and its certificate pass and
    // the failure comes from the authentication.
    OptionServeurSMTP() = {"emile", "mauvais", "127.0.0.1", serveur.Port};
    EnvoyerMail(TMethodeEnvoiMail::tmSMTP, std::string("Bonjour"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Type, TTypeMessage::Erreur);
    EXPECT_EQ(messages[0].Texte.rfind("Erreur lors de l'envoi de l'email.\n\rErreur de "
                                      "connexion au serveur SMTP\n\r",
                                      0),
              0u)
        << messages[0].Texte;
    // The same error is kept in two forms: the options hold "Erreur" directly followed by the
    // error text, hence the doubled word, while the box opens with a full sentence and a line end.
    EXPECT_EQ(o.Erreur.rfind("ErreurErreur de connexion au serveur SMTP\n\r", 0), 0u);

    OptionServeurSMTP().Password = kMotDePasse;
    EnvoyerMail(TMethodeEnvoiMail::tmSMTP, std::string("Bonjour"));
    // A successful send clears the error left by the previous one and shows no box, so the
    // recorder still holds the single message from before.
    EXPECT_EQ(o.Erreur, "");
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_TRUE(serveur.MessageRecu(1));
    // The final line end is there because this message has no attachment. In the multipart one,
    // the line end before the boundary belongs to the boundary, so the body checked in the
    // STARTTLS test has none.
    EXPECT_EQ(Valeur(serveur.Resume(1), "corps"), "Bonjour\n");

    // The Outlook route ends in its own error, again in both forms, and must not fall back to
    // SMTP: the server gets no second message.
    EnvoyerMail(TMethodeEnvoiMail::tmOutlook, std::nullopt);
    EXPECT_EQ(o.Erreur, "ErreurApplication Outlook non trouvée.");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].Texte,
              "Erreur lors de l'envoi de l'email.\n\rApplication Outlook non trouvée.");
    EXPECT_FALSE(serveur.MessageRecu(2));

    TMessageSMTP::RacinesConfiance() = racinesAvant;
    OptionServeurSMTP() = TOptionServeurSMTP{};
    InitialiserOptionEnvoiMail();
    DefinirSortieMessages(ancienne);
}

// --- The desktop's mail program ---------------------------------------------------

TEST_F(Mail, TheContactMailOpensTheMailProgramWithoutAttachment) {
    XdgEmailEnregistreur xdg(tmp.Fichier("bin"));
    auto& o = OptionEnvoiMail();
    o.aTo = "contact@zentira.example";
    o.Sujet = "Korvalin ( Version 8.3 )";
    o.SenderName = "emile";
    EnvoyerMail(TMethodeEnvoiMail::tmMAPI, std::nullopt);
    // Without a text, the body passed is "< Votre message >". The recipient comes last, after the
    // options, and the sender's name is not passed at all. Success is told by an information box,
    // with the error left empty.
    EXPECT_EQ(xdg.Arguments(),
              (std::vector<std::string>{"--utf8", "--subject", "Korvalin ( Version 8.3 )", "--body",
                                        "< Votre message >", "contact@zentira.example"}));
    EXPECT_EQ(o.Erreur, "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, kMessagePrepare);
    EXPECT_EQ(messages[0].Type, TTypeMessage::Information);
}

TEST_F(Mail, RecipientsAndAttachmentReachTheMailProgramWhole) {
    XdgEmailEnregistreur xdg(tmp.Fichier("bin"));
    // Spaces, both kinds of quotes and a command substitution: a shell would split or run this
    // name. It has to arrive as one argument, unchanged.
    const std::string pj = tmp.Fichier("l'essai \"1\" $(touch x).zip");
    std::ofstream(pj) << "PK";
    auto& o = OptionEnvoiMail();
    o.aTo = "dest@exemple.fr";
    o.aBCC = "cache@exemple.fr";
    o.aPJ = pj;
    EnvoyerMail(TMethodeEnvoiMail::tmMAPI, std::string("Deux\nlignes"));
    // No --subject appears since none was set, and the hidden recipient goes through --bcc instead
    // of joining the main one at the end. The line end stays inside the body argument.
    EXPECT_EQ(xdg.Arguments(),
              (std::vector<std::string>{"--utf8", "--bcc", "cache@exemple.fr", "--body",
                                        "Deux\nlignes", "--attach", pj, "dest@exemple.fr"}));
    EXPECT_FALSE(fs::exists(tmp.Fichier("x")));
}

TEST_F(Mail, FailuresOfTheMailProgramRoute) {
    struct Cas {
        const char* nom;
        int codeSortie;
        bool pieceAbsente;
        bool sansXdgEmail;
        const char* erreur;
    };
    // For xdg-email, exit status 3 means that a needed tool was not found and 4 that the action
    // failed; they become codes 26 and 2. A program that cannot be started gives 1, and an
    // attachment that does not exist gives 12 even though the recorder would answer 0.
    const Cas cas[] = {
        {"missing attachment", 0, true, false,
         "Erreur MAPI code 12: Erreur d'ouvertures des pièces jointes"},
        {"no mail program", 3, false, false, "Erreur MAPI code 26: Non disponible sur ce poste"},
        {"failure", 4, false, false, "Erreur MAPI code 2: Interruption utilisateur"},
        {"no xdg-email", 0, false, true, "Erreur MAPI code 1: Interruption utilisateur"},
    };
    for (const auto& c : cas) {
        messages.clear();
        // Each turn fills just one of the two, and both are destroyed at its end, so a changed
        // PATH does not reach the next case.
        std::optional<XdgEmailEnregistreur> xdg;
        std::optional<test_support::VariableTemporaire> chemin;
        if (c.sansXdgEmail) {
            // This folder is not created, so a search along PATH finds no xdg-email.
            chemin.emplace("PATH", tmp.Fichier("vide"));
        } else {
            xdg.emplace(tmp.Fichier(std::string("bin-") + c.nom), c.codeSortie);
        }
        auto& o = OptionEnvoiMail();
        o.aTo = "dest@exemple.fr";
        o.aPJ = c.pieceAbsente ? tmp.Fichier("absent.zip") : "";
        EnvoyerMail(TMethodeEnvoiMail::tmMAPI, std::nullopt);
        // For the second case this reads "ErreurErreur MAPI code 26: Non disponible sur ce poste":
        // the prefix kept in the options, then the text as the box shows it.
        EXPECT_EQ(o.Erreur, std::string("Erreur") + c.erreur) << c.nom;
        ASSERT_EQ(messages.size(), 1u) << c.nom;
        EXPECT_EQ(messages[0].Texte,
                  std::string("Erreur lors de l'envoi de l'email.\n\r") + c.erreur)
            << c.nom;
    }
}

// --- The desktop's Secret Service ----------------------------------------------------

// A private session bus with an unlocked GNOME keyring, for the whole test
// program (the library keeps its bus connection).
class SecretService : public ::testing::Test {
protected:
    static inline test_support::DossierTemporaire* racine = nullptr;
    static inline pid_t bus = 0;
    // Stays false on each early return of SetUpTestSuite; SetUp then turns that into a failure
    // with its explanation.
    static inline bool pret = false;

    static void SetUpTestSuite() {
        if (::access("/usr/bin/dbus-daemon", X_OK) != 0 ||
            ::access("/usr/bin/gnome-keyring-daemon", X_OK) != 0 ||
            ::access("/usr/bin/secret-tool", X_OK) != 0 ||
            ::access("/usr/bin/dbus-send", X_OK) != 0)
            return;
        racine = new test_support::DossierTemporaire;
        const std::string r = racine->Chemin().string();
        const std::string sortie = r + "/bus.txt";
        if (Executer({"/usr/bin/dbus-daemon", "--session", "--fork", "--nopidfile",
                      "--print-address=1", "--print-pid=1"},
                     sortie) != 0)
            return;
        // Both values were printed to standard output, which went to this file: the address on the
        // first line, the process number on the second.
        std::istringstream lignes(Lire(sortie));
        std::string adresse, pid;
        std::getline(lignes, adresse);
        std::getline(lignes, pid);
        bus = static_cast<pid_t>(std::stol(pid));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", adresse.c_str(), 1);
        // The keyring's own files go apart from the settings folders.
        const std::string script = "export HOME='" + r + "/trousseau' XDG_DATA_HOME='" + r +
                                   "/trousseau/donnees' XDG_RUNTIME_DIR='" + r +
                                   "/trousseau'; mkdir -p \"$XDG_DATA_HOME\"; printf clef | "
                                   "/usr/bin/gnome-keyring-daemon --foreground --unlock "
                                   "--components=secrets >'" +
                                   r + "/trousseau.log' 2>&1 &";
        if (Executer({"/bin/sh", "-c", script}) != 0)
            return;
        // Ready once a secret can be stored and read back.
        // Asking before the keyring holds its name on the bus would have the bus
        // start another, locked one.
        const std::string reponse = r + "/nom.txt";
        bool nomPris = false;
        // Asks up to 100 times with a tenth of a second between tries, so about ten seconds plus
        // the time of the calls.
        for (int i = 0; i < 100 && !nomPris; ++i) {
            Executer({"/usr/bin/dbus-send", "--session", "--dest=org.freedesktop.DBus",
                      "--print-reply", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                      "string:org.freedesktop.secrets"},
                     reponse);
            nomPris = Lire(reponse).find("boolean true") != std::string::npos;
            if (!nomPris)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!nomPris)
            return;
        auto coffre = CreerCoffreSecretService();
        for (int i = 0; i < 20 && !pret; ++i) {
            bool disponible = false;
            // The order counts: reading back is tried only once the store has accepted the value.
            // The entry uses names of its own, apart from the account of the test below.
            pret = coffre->Enregistrer("essai", "essai", "x") &&
                   coffre->Lire("essai", "essai", disponible) == std::optional<std::string>("x");
            if (!pret)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    static void TearDownTestSuite() {
        // The test matters: with 0, kill would send the signal to the whole process group, the
        // test program included. bus is still 0 if the setup stopped early, and deleting the null
        // folder pointer then does nothing.
        if (bus > 0)
            ::kill(bus, SIGTERM);
        delete racine;
    }
    void SetUp() override {
        ASSERT_TRUE(pret) << "no private Secret Service could be started (dbus-daemon, "
                             "gnome-keyring and secret-tool: scripts/setup --tests installs them)";
    }
};

TEST_F(SecretService, ThePasswordIsKeptByTheKeyringOnly) {
    auto coffre = CreerCoffreSecretService();
    // The module gets a plain pointer while this test keeps ownership, so the former store has to
    // be back in place before coffre goes out of scope.
    ICoffreMotsDePasse* ancien = DefinirCoffreMotsDePasse(coffre.get());
    test_support::DossierTemporaire reglages;
    std::ofstream(reglages.Fichier("zentira.ini"))
        << "[EnvoiMail]\r\nsmtp1=emile\r\nsmtp2=" << kMotDePasse << "\r\nsmtp3=smtp.exemple.fr\r\n";
    InitialiserOptionEnvoiMail();
    OptionEnvoiMail().FichierINI = reglages.Fichier("zentira.ini");
    LireOptionEnvoiMail();
    EXPECT_FALSE(TexteDansDossier(reglages.Chemin().string(), kMotDePasse));
    // The keyring's own files and its log lie under this folder, so this also checks that the
    // password is not written there in clear.
    EXPECT_FALSE(TexteDansDossier(racine->Chemin().string(), kMotDePasse));

    // What secret-tool finds, and what the next session reads.
    const std::string sortie = reglages.Fichier("lookup.txt");
    // The lookup goes by the attributes "serveur" and "utilisateur"; changing these names in the
    // store would make passwords saved earlier impossible to find.
    EXPECT_EQ(Executer({"/usr/bin/secret-tool", "lookup", "serveur", "smtp.exemple.fr",
                        "utilisateur", "emile"},
                       sortie),
              0);
    EXPECT_EQ(Lire(sortie), kMotDePasse);
    // The output of secret-tool holds the password in clear, so it does not stay in the settings
    // folder.
    fs::remove(sortie);
    // Emptied in memory first: a password already known would survive the read and prove nothing
    // about the keyring.
    OptionServeurSMTP().Password.clear();
    LireOptionEnvoiMail();
    EXPECT_EQ(OptionServeurSMTP().Password, kMotDePasse);

    // An emptied password is removed from the keyring.
    OptionServeurSMTP().Password.clear();
    EcrireOptionEnvoiMail();
    bool disponible = false;
    // No value together with disponible true means that the entry is really gone; an unreachable
    // keyring would also give no value.
    EXPECT_EQ(coffre->Lire("smtp.exemple.fr", "emile", disponible), std::nullopt);
    EXPECT_TRUE(disponible);
    DefinirCoffreMotsDePasse(ancien);
    OptionServeurSMTP() = TOptionServeurSMTP{};
    InitialiserOptionEnvoiMail();
}

} // namespace
