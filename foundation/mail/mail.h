// Sending a file, or a short message, by electronic mail. Three routes:
// the mail program of the desktop (a compose window opened through
// xdg-email, where the user checks and sends the message), a direct SMTP
// connection (libcurl, always with certificate checks, TLS 1.2 or later,
// and never credentials over a connection without TLS), and Outlook, which
// does not exist on this system and says so.
//
// The options live in section "EnvoiMail" of the family settings file. The
// SMTP password never goes into that file: it is kept by the desktop's
// Secret Service (libsecret) under the server and the user name, and when
// no such service runs it is kept in memory for the session only. A clear
// password found under "smtp2" in an older file is moved out of the file as
// soon as the file is read.
#pragma once

#include "foundation/errors.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class TMethodeEnvoiMail { tmMAPI, tmSMTP, tmOutlook };

struct TOptionEnvoiMail {
    TMethodeEnvoiMail Methode = TMethodeEnvoiMail::tmMAPI;
    std::string FichierINI;
    std::string Erreur;
    std::string aTo;
    std::string aCC;
    std::string aBCC;
    std::string aPJ;
    // The message lines, each followed by "·".
    std::string Corps;
    std::string Sujet;
    std::string SenderName;
    std::string SenderEmail;
    bool ConfirmerReception = false;
    bool SujetAuto = false;
};

struct TOptionServeurSMTP {
    std::string Login;
    std::string Password;
    std::string Serveur;
    int32_t Port = 25;
};

// The program's mail options and SMTP settings.
TOptionEnvoiMail& OptionEnvoiMail();
TOptionServeurSMTP& OptionServeurSMTP();

// What a sender sends. SenderEmail, ConfirmerReception and PieceJointe come
// from the mail options.
struct TDataMessage {
    std::string SendTo;
    std::string SendCC;
    std::string SendBCC;
    std::string Sender;
    std::string MailObject;
    std::string MailMessage;
    std::string SenderEmail;
    bool ConfirmerReception = false;
    std::string PieceJointe;
};

class ESMTPError : public EErreur {
public:
    using EErreur::EErreur;
};
class EMAPIError : public EErreur {
public:
    using EErreur::EErreur;
};
class EOutlookError : public EErreur {
public:
    using EErreur::EErreur;
};

// --- Senders ---------------------------------------------------------------

class IMessageSender {
public:
    virtual ~IMessageSender() = default;
    virtual void SendMessage() = 0;
};

class IMessageData {
public:
    virtual ~IMessageData() = default;
    virtual const TDataMessage& DataMessage() const = 0;
};

class IMessageDataSMTP : public IMessageData {
public:
    virtual const std::string& Login() const = 0;
    virtual void SetLogin(std::string login) = 0;
    virtual const std::string& Password() const = 0;
    virtual void SetPassword(std::string password) = 0;
    virtual const std::string& Server() const = 0;
    virtual void SetServer(std::string server) = 0;
    virtual int32_t Port() const = 0;
    virtual void SetPort(int32_t port) = 0;
};

class TMessageSender : public IMessageSender, public IMessageData {
public:
    explicit TMessageSender(TDataMessage data) : FDataMessage(std::move(data)) {}
    const TDataMessage& DataMessage() const override { return FDataMessage; }

protected:
    TDataMessage FDataMessage;
};

// The desktop's mail program: xdg-email opens its compose window with the
// recipients, subject, body and attachment. EMAPIError when xdg-email is
// missing or reports a failure.
class TMessageMapi : public TMessageSender {
public:
    using TMessageSender::TMessageSender;
    void SendMessage() override;
    // The arguments given to xdg-email.
    std::vector<std::string> ArgumentsXdgEmail() const;
};

// Outlook cannot be driven here: EOutlookError "Application Outlook non
// trouvée.".
class TMessageOutlook : public TMessageSender {
public:
    using TMessageSender::TMessageSender;
    void SendMessage() override;
};

class TMessageSenderSMTP : public IMessageSender, public IMessageDataSMTP {
public:
    explicit TMessageSenderSMTP(TDataMessage data) : FDataMessage(std::move(data)) {}
    const TDataMessage& DataMessage() const override { return FDataMessage; }
    const std::string& Login() const override { return FLogin; }
    void SetLogin(std::string login) override { FLogin = std::move(login); }
    const std::string& Password() const override { return FPassword; }
    void SetPassword(std::string password) override { FPassword = std::move(password); }
    const std::string& Server() const override { return FServer; }
    void SetServer(std::string server) override { FServer = std::move(server); }
    int32_t Port() const override { return FPort; }
    void SetPort(int32_t port) override { FPort = port; }

protected:
    TDataMessage FDataMessage;
    std::string FLogin;
    std::string FPassword;
    std::string FServer;
    int32_t FPort = 25;
};

// Limits of an SMTP exchange: the connection (TCP and TLS), each answer of
// the server, and the time the transfer may stand still.
struct TDelaisSMTP {
    std::chrono::milliseconds Connexion{30000};
    std::chrono::milliseconds Reponse{30000};
    std::chrono::milliseconds Blocage{30000};
};

// Direct SMTP. Port 465 is implicit TLS; any other port upgrades with
// STARTTLS, which is required when a login and a password are given (they
// are then sent only over TLS) and taken when the server offers it
// otherwise. ESMTPError "Erreur de connexion au serveur SMTP\n\r" + cause
// for a failure to reach, secure or log in to the server,
// "Erreur lors de l'envoi de l'email.\n\r" + cause for any other.
class TMessageSMTP : public TMessageSenderSMTP {
public:
    using TMessageSenderSMTP::TMessageSenderSMTP;
    void SendMessage() override;
    TDelaisSMTP Delais = DelaisSMTP();
    // The file of the certificates trusted for the server; empty for the
    // system's.
    std::string Racines = RacinesConfiance();

    // What new senders start with.
    static TDelaisSMTP& DelaisSMTP();
    static std::string& RacinesConfiance();
};

// --- Message text ------------------------------------------------------------

struct TAdresseMail {
    std::string Nom;
    std::string Adresse;
    bool operator==(const TAdresseMail&) const = default;
};

// The addresses of a recipient field: one or several, separated by "," or
// ";", each "adresse" or "Nom <adresse>". EArgument for a line end in the
// field or an entry that is not an address.
std::vector<TAdresseMail> AnalyserAdresses(std::string_view champ);

// The message as it goes to the server (lines ended by CR LF): From, Reply-To,
// To, Cc (never Bcc), Subject, Date, Message-ID, the read-receipt request when
// asked, and the body as UTF-8 text, followed by the attachment in base64 when
// there is one. Texts outside ASCII in headers are encoded (RFC 2047).
// EArgument for a header field holding a line end or a bad address.
struct TPieceJointe {
    std::string Nom;
    std::string Octets;
};
std::string ComposerMessageSMTP(const TDataMessage& data, const TAdresseMail& expediteur,
                                const std::optional<TPieceJointe>& pieceJointe,
                                const std::string& date, const std::string& identifiant,
                                const std::string& frontiere);
// The date of a message header ("Tue, 05 Mar 2024 14:07:09 +0100"), in no
// locale.
std::string DateMessage(std::time_t moment);
// A header text: as it is in ASCII, else as encoded words.
std::string EnTeteEncode(std::string_view texte);

// --- The SMTP password -------------------------------------------------------

// Where the SMTP password is kept between sessions.
class ICoffreMotsDePasse {
public:
    virtual ~ICoffreMotsDePasse() = default;
    // False when no store can be reached (the password then stays in memory).
    virtual bool Enregistrer(const std::string& serveur, const std::string& login,
                             const std::string& motDePasse) = 0;
    // The stored password; nothing when none is stored or the store cannot be
    // reached (then disponible is false).
    virtual std::optional<std::string> Lire(const std::string& serveur, const std::string& login,
                                            bool& disponible) = 0;
    virtual void Effacer(const std::string& serveur, const std::string& login) = 0;
};

// The desktop's Secret Service.
std::unique_ptr<ICoffreMotsDePasse> CreerCoffreSecretService();
// The store the options use (the Secret Service unless one was set); returns
// the previous one set (none for the default).
ICoffreMotsDePasse* DefinirCoffreMotsDePasse(ICoffreMotsDePasse* coffre);
ICoffreMotsDePasse& CoffreMotsDePasse();

// The bytes of a settings file without the mail keys that identify the SMTP
// account or hold addresses (smtp1, smtp2, smtp3, aTo, aCC, aBCC, in every
// section), for copies that leave the computer (the support archive).
std::string OctetsIniSansSecrets(std::string_view octets);

// --- Options and sending -----------------------------------------------------

// The mail options back to MAPI, every text empty, both flags false.
void InitialiserOptionEnvoiMail();
// Reads and writes section "EnvoiMail" of FichierINI (EFichier when the file
// cannot be read or written). Reading moves a clear "smtp2" password into the
// store at once and removes it from the file.
void LireOptionEnvoiMail();
void EcrireOptionEnvoiMail();

// The French text of a Simple MAPI result code.
std::string TexteErreurMAPI(int code);

// Called while an SMTP exchange runs (about once a second, more often while
// data flows); returning false stops it. The window layer installs the wait
// window here.
using TSuiviEnvoi = std::function<bool()>;
TSuiviEnvoi DefinirSuiviEnvoi(TSuiviEnvoi suivi);

// Builds the message from the options and sends it by the method; the body
// is the memo's text, or "< Votre message >" without one. Any error is put in
// Erreur ("Erreur" + its text) and shown.
void EnvoyerMail(TMethodeEnvoiMail methode, const std::optional<std::string>& memo);

// The text shown after a mail-program hand-over, which only opens the
// message in that program.
inline constexpr const char* kMessagePrepare = "Message préparé dans la messagerie.";

} // namespace foundation
