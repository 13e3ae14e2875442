/*
 * Turns the mail options into a message and sends it over SMTP through libcurl, or hands it to the
 * desktop mail program through xdg-email. EnvoyerMail copies the options into a TDataMessage,
 * picks a sender and reports what the sender throws. The SMTP path checks the addresses, composes
 * the whole message as one string with the encoding helpers, then lets libcurl pull that string
 * through a callback. The options, the password store in use and the progress callback live in
 * function statics shared by the whole process. The password goes to the secret store, not to the
 * settings file.
 */
#include "foundation/mail/mail.h"

#include "foundation/message.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "platform/process.h"

#include <curl/curl.h>
#include <libsecret/secret.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <random>

namespace foundation {

namespace {

constexpr const char* kSection = "EnvoiMail";
constexpr const char* kPrefixeConnexion = "Erreur de connexion au serveur SMTP\n\r";
constexpr const char* kPrefixeEnvoi = "Erreur lors de l'envoi de l'email.\n\r";

// Built on first use, so it does not depend on the order in which globals are initialised. An
// empty function means that nobody follows the sending, and Progression then lets it run on.
TSuiviEnvoi& Suivi() {
    static TSuiviEnvoi suivi;
    return suivi;
}

// Strips spaces and tabs at both ends, but not line ends. Text made of blanks stops with debut
// equal to fin and gives an empty string, which AnalyserAdresses takes as no entry.
std::string Rogner(std::string_view texte) {
    std::size_t debut = 0, fin = texte.size();
    while (debut < fin && (texte[debut] == ' ' || texte[debut] == '\t'))
        ++debut;
    while (fin > debut && (texte[fin - 1] == ' ' || texte[fin - 1] == '\t'))
        --fin;
    return std::string(texte.substr(debut, fin - debut));
}

bool Ascii(std::string_view texte) {
    return std::all_of(texte.begin(), texte.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A header field may not hold a line end: it would start a header of its own.
void VerifierChamp(std::string_view nom, std::string_view valeur) {
    if (valeur.find_first_of("\r\n") != std::string_view::npos)
        throw EArgument("Retour à la ligne interdit dans le champ: " + std::string(nom));
}

// Asks for exactly one '@' with text on both sides, then refuses blanks, control characters and
// the punctuation that separates or quotes addresses, so the result can stand between '<' and '>'
// in the SMTP envelope as it is. A leading '-' is refused too: ArgumentsXdgEmail passes recipients
// as bare arguments, where it would read as an option.
bool AdresseValide(std::string_view a) {
    const std::size_t arobase = a.find('@');
    if (arobase == std::string_view::npos || arobase == 0 || arobase + 1 == a.size() ||
        a.find('@', arobase + 1) != std::string_view::npos || a.front() == '-' ||
        a.front() == '.' || a.back() == '.')
        return false;
    return std::none_of(a.begin(), a.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || std::strchr("<>()[],;:\\\"", c) != nullptr;
    });
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes. The reserve rounds up to
// whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
std::string Base64(std::string_view octets) {
    std::string r;
    r.reserve((octets.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < octets.size(); i += 3) {
        const uint32_t n = (static_cast<unsigned char>(octets[i]) << 16) |
                           (static_cast<unsigned char>(octets[i + 1]) << 8) |
                           static_cast<unsigned char>(octets[i + 2]);
        r += kBase64[(n >> 18) & 63];
        r += kBase64[(n >> 12) & 63];
        r += kBase64[(n >> 6) & 63];
        r += kBase64[n & 63];
    }
    // One or two bytes are left, padded with zero bits and then with '='. For "M" (0x4D), n is
    // 0x4D0000, the first two indexes are 19 and 16, and the result is "TQ=="; "Ma" gives "TWE=".
    if (i < octets.size()) {
        uint32_t n = static_cast<unsigned char>(octets[i]) << 16;
        if (i + 1 < octets.size())
            n |= static_cast<unsigned char>(octets[i + 1]) << 8;
        r += kBase64[(n >> 18) & 63];
        r += kBase64[(n >> 12) & 63];
        r += i + 1 < octets.size() ? kBase64[(n >> 6) & 63] : '=';
        r += '=';
    }
    return r;
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64EnLignes(std::string_view octets) {
    const std::string b = Base64(octets);
    std::string r;
    // substr stops at the end of the text, so the last line may be shorter; empty input gives no
    // line at all.
    for (std::size_t i = 0; i < b.size(); i += 76)
        r += b.substr(i, 76) + "\r\n";
    return r;
}

// The text in quoted-printable, its lines (any line end) ended by CR LF.
std::string QuotedPrintable(std::string_view texte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    std::size_t debut = 0;
    // The test is <= so that an empty text still gives one empty line; the break below ends the
    // loop once fin reaches the end of the text.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        const std::string_view ligne = texte.substr(debut, fin - debut);
        std::string sortie;
        std::size_t longueur = 0;
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            const auto c = static_cast<unsigned char>(ligne[i]);
            const bool dernier = i + 1 == ligne.size();
            std::string code;
            // '=' is the escape sign and so must itself be coded. A space or tab is coded when it
            // ends a line, because mail transport may strip trailing blanks: "a " becomes "a=20".
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !dernier))
                code = static_cast<char>(c);
            else
                code = {'=', kHex[c >> 4], kHex[c & 15]};
            // Keeps room for the '=' of a soft line break within the 76 characters the encoding
            // allows. With 73 characters already out, a three-character code would make 76, so the
            // break comes first and the code is never split.
            if (longueur + code.size() > 75) {
                sortie += "=\r\n";
                longueur = 0;
            }
            sortie += code;
            longueur += code.size();
        }
        r += sortie + "\r\n";
        if (fin == texte.size())
            break;
        // CR LF counts as one line end, as does a lone CR or LF, so "a\r\nb" and "a\nb" give the
        // same output.
        debut =
            fin + (texte[fin] == '\r' && fin + 1 < texte.size() && texte[fin + 1] == '\n' ? 2 : 1);
    }
    return r;
}

// Cuts UTF-8 text into pieces of at most `taille` bytes, never inside a
// character.
std::vector<std::string> Morceaux(std::string_view texte, std::size_t taille) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = std::min(texte.size(), debut + taille);
        // Steps back while the byte after the cut is a UTF-8 continuation byte (10xxxxxx). With
        // taille 45 and a two-byte character at offsets 44 and 45, fin drops to 44 and the
        // character opens the next piece. The debut + 1 bound keeps each piece at one byte or
        // more, so the outer loop ends even on malformed text.
        while (fin < texte.size() && fin > debut + 1 &&
               (static_cast<unsigned char>(texte[fin]) & 0xC0) == 0x80)
            --fin;
        r.emplace_back(texte.substr(debut, fin - debut));
        debut = fin;
    }
    return r;
}

// Writes a display name in the form a header accepts: encoded words when it is not ASCII, as it
// stands when it has no special character, otherwise quoted. The name A, B becomes "A, B" in
// quotes; without them the comma would split it into two addresses.
std::string NomAffiche(std::string_view nom) {
    if (nom.empty())
        return {};
    if (!Ascii(nom))
        return EnTeteEncode(nom);
    if (nom.find_first_of("()<>[]:;@\\,.\"") == std::string_view::npos)
        return std::string(nom);
    std::string r = "\"";
    for (char c : nom) {
        // Inside a quoted string these two characters would end the string or escape the next one,
        // so each takes a backslash. AnalyserAdresses undoes this when it reads a name.
        if (c == '"' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + "\"";
}

std::string TexteAdresse(const TAdresseMail& a) {
    return a.Nom.empty() ? a.Adresse : NomAffiche(a.Nom) + " <" + a.Adresse + ">";
}

// Puts each address after the first on a new line that starts with a space. Header folding reads
// such a line as the continuation of the field, so a long list does not make one overlong line.
std::string ListeAdresses(const std::vector<TAdresseMail>& adresses) {
    std::string r;
    for (const auto& a : adresses)
        r += (r.empty() ? "" : ",\r\n ") + TexteAdresse(a);
    return r;
}

// Gives random lowercase hexadecimal digits, four bits of the generator for each, for the message
// identifier and the part boundary. The generator is shared, hence the lock around its use.
std::string Hasard(std::size_t chiffres) {
    static std::mt19937_64 generateur{std::random_device{}()};
    static std::mutex verrou;
    std::lock_guard<std::mutex> g(verrou);
    constexpr char kHex[] = "0123456789abcdef";
    std::string r;
    for (std::size_t i = 0; i < chiffres; ++i)
        r += kHex[generateur() & 15];
    return r;
}

std::string ParametreNomFichier(const std::string& cle, std::string_view nom) {
    if (Ascii(nom) && nom.find_first_of("\"\\") == std::string_view::npos)
        return cle + "=\"" + std::string(nom) + "\"";
    // RFC 2231: the name in UTF-8, percent-encoded.
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string r = cle + "*=UTF-8''";
    for (char c : nom) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            std::strchr("!#$&+-.^_`|~", c) != nullptr)
            r += c;
        else
            r += {'%', kHex[u >> 4], kHex[u & 15]};
    }
    return r;
}

// --- libcurl -----------------------------------------------------------------

void InitialiserCurl() {
    // Global initialisation must happen once and before the first handle exists; call_once also
    // makes a second thread wait until it is done. SendMessage therefore calls this before it
    // creates its Session.
    static std::once_flag une;
    std::call_once(une, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Read cursor over the composed message. Texte is a view and owns nothing, so the string behind it
// must stay alive and unchanged for the whole transfer.
struct Lecture {
    std::string_view Texte;
    std::size_t Position = 0;
};

// Read callback of libcurl: copies at most what the buffer holds and moves the cursor on. At the
// end of the message n is 0, which tells libcurl that the upload is complete.
size_t Lire(char* tampon, size_t taille, size_t nombre, void* donnees) {
    auto* l = static_cast<Lecture*>(donnees);
    const std::size_t n = std::min(taille * nombre, l->Texte.size() - l->Position);
    std::memcpy(tampon, l->Texte.data() + l->Position, n);
    l->Position += n;
    return n;
}

// A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. That happens when a follower
// is set and returns false; the transfer figures are not used.
int Progression(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const TSuiviEnvoi& suivi = Suivi();
    return suivi && !suivi() ? 1 : 0;
}

// Owns the recipient list, which libcurl uses without copying, and frees it on whatever path
// leaves SendMessage. A null list is accepted by the free function.
struct Liste {
    curl_slist* L = nullptr;
    ~Liste() { curl_slist_free_all(L); }
};

// Owns the libcurl handle. C is null when libcurl cannot create one, so it must be tested before
// use; cleaning up a null handle does nothing.
struct Session {
    CURL* C = curl_easy_init();
    ~Session() { curl_easy_cleanup(C); }
};

// The server as it may stand in the address: a host name or an IPv4
// address, or an IPv6 address put between brackets.
bool HoteValide(const std::string& serveur, std::string& hote) {
    if (serveur.empty())
        return false;
    // A colon can only belong to an IPv6 address here, since the port is held apart in its own
    // field. The character tests matter because the text goes straight into the URL, where '/' or
    // '@' would change its meaning.
    if (serveur.find(':') != std::string::npos) {
        const bool ok = std::all_of(serveur.begin(), serveur.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
        // Written before the answer is known, so hote means nothing when the result is false. The
        // brackets keep the colons of the address apart from the one that introduces the port:
        // "::1" gives "[::1]".
        hote = "[" + serveur + "]";
        return ok;
    }
    hote = serveur;
    return std::all_of(serveur.begin(), serveur.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

std::string SansMotDePasse(std::string texte, const std::string& motDePasse) {
    if (motDePasse.empty())
        return texte;
    for (std::size_t p; (p = texte.find(motDePasse)) != std::string::npos;)
        texte.replace(p, motDePasse.size(), "***");
    return texte;
}

// --- Secret Service ------------------------------------------------------------

const SecretSchema* SchemaMotDePasse() {
    // The value-initialised structure leaves the attributes after the first two at zero, and that
    // ends the list for libsecret. The schema name and both attribute names identify stored
    // entries: change one and passwords already saved are no longer found.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.zentira.EnvoiMail";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "serveur";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "utilisateur";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// Password store backed by the desktop's Secret Service, with one entry for each pair of server
// and login. The calls are synchronous and may block, for instance while the user is asked to
// unlock the keyring. Errors are freed here and reduced to a result or a flag.
class TCoffreSecretService : public ICoffreMotsDePasse {
public:
    bool Enregistrer(const std::string& serveur, const std::string& login,
                     const std::string& motDePasse) override {
        GError* erreur = nullptr;
        const std::string libelle = "Mot de passe SMTP " + login + "@" + serveur;
        // The attributes form a list of name and value pairs ended by a null pointer. The names
        // must be those of SchemaMotDePasse, and the same pair must be given to store, find and
        // erase an entry.
        const gboolean ok = secret_password_store_sync(
            SchemaMotDePasse(), SECRET_COLLECTION_DEFAULT, libelle.c_str(), motDePasse.c_str(),
            nullptr, &erreur, "serveur", serveur.c_str(), "utilisateur", login.c_str(), nullptr);
        if (erreur != nullptr)
            g_error_free(erreur);
        return ok != FALSE;
    }
    std::optional<std::string> Lire(const std::string& serveur, const std::string& login,
                                    bool& disponible) override {
        GError* erreur = nullptr;
        gchar* mdp =
            secret_password_lookup_sync(SchemaMotDePasse(), nullptr, &erreur, "serveur",
                                        serveur.c_str(), "utilisateur", login.c_str(), nullptr);
        // Separates two cases that both return nothing: no entry for this pair (disponible true)
        // and a store that gave an error (disponible false). LireOptionEnvoiMail treats them
        // differently.
        disponible = erreur == nullptr;
        if (erreur != nullptr)
            g_error_free(erreur);
        if (mdp == nullptr)
            return std::nullopt;
        // Copied before the release, as the string belongs to libsecret and must go back through
        // its own free function.
        std::string r = mdp;
        secret_password_free(mdp);
        return r;
    }
    void Effacer(const std::string& serveur, const std::string& login) override {
        GError* erreur = nullptr;
        secret_password_clear_sync(SchemaMotDePasse(), nullptr, &erreur, "serveur", serveur.c_str(),
                                   "utilisateur", login.c_str(), nullptr);
        if (erreur != nullptr)
            g_error_free(erreur);
    }
};

// Store chosen through DefinirCoffreMotsDePasse; null stands for the built-in Secret Service one.
// The pointer does not own the object.
ICoffreMotsDePasse*& CoffreDefini() {
    static ICoffreMotsDePasse* coffre = nullptr;
    return coffre;
}

// Keeps the password where it belongs: in the store, or in memory only.
void RangerMotDePasse(const TOptionServeurSMTP& s) {
    if (s.Serveur.empty() && s.Login.empty())
        return;
    // An empty password erases the stored entry, so saving the options with that field cleared
    // makes the program forget the old one.
    if (s.Password.empty())
        CoffreMotsDePasse().Effacer(s.Serveur, s.Login);
    else
        CoffreMotsDePasse().Enregistrer(s.Serveur, s.Login, s.Password);
}

} // namespace

// --- Options -------------------------------------------------------------------

TOptionEnvoiMail& OptionEnvoiMail() {
    static TOptionEnvoiMail o;
    return o;
}

TOptionServeurSMTP& OptionServeurSMTP() {
    static TOptionServeurSMTP o;
    return o;
}

// Puts the message options back to their defaults, the settings file path included. The server
// options are a separate object and keep their values.
void InitialiserOptionEnvoiMail() {
    OptionEnvoiMail() = TOptionEnvoiMail{};
}

std::unique_ptr<ICoffreMotsDePasse> CreerCoffreSecretService() {
    return std::make_unique<TCoffreSecretService>();
}

// Returns the store set before, or null for the default, so that a caller can put it back later.
// Ownership stays with the caller, who must keep the new store alive while it is set.
ICoffreMotsDePasse* DefinirCoffreMotsDePasse(ICoffreMotsDePasse* coffre) {
    ICoffreMotsDePasse* ancien = CoffreDefini();
    CoffreDefini() = coffre;
    return ancien;
}

ICoffreMotsDePasse& CoffreMotsDePasse() {
    if (CoffreDefini() != nullptr)
        return *CoffreDefini();
    static TCoffreSecretService secretService;
    return secretService;
}

void LireOptionEnvoiMail() {
    TOptionEnvoiMail& o = OptionEnvoiMail();
    TOptionServeurSMTP& s = OptionServeurSMTP();
    platform::IniFile ini(o.FichierINI);
    // A missing key gives 1 and so SMTP; a number other than 1 or 2 selects tmMAPI.
    const int32_t methode = ini.ReadInteger(kSection, "Me", 1);
    o.Methode = methode == 1   ? TMethodeEnvoiMail::tmSMTP
                : methode == 2 ? TMethodeEnvoiMail::tmOutlook
                               : TMethodeEnvoiMail::tmMAPI;
    o.aTo = ini.ReadString(kSection, "aTo", "");
    o.aCC = ini.ReadString(kSection, "aCC", "");
    o.aBCC = ini.ReadString(kSection, "aBCC", "");
    o.Corps = ini.ReadString(kSection, "Co", "");
    o.Sujet = ini.ReadString(kSection, "Su", "");
    o.SenderName = ini.ReadString(kSection, "Sn", "");
    o.SenderEmail = ini.ReadString(kSection, "Se", "");
    o.ConfirmerReception = ini.ReadBool(kSection, "Cr", false);
    o.SujetAuto = ini.ReadBool(kSection, "Sm", false);
    // Saved before they are overwritten: further down they tell whether the password in memory
    // still belongs to the server and login just read.
    const std::string ancienServeur = s.Serveur, ancienLogin = s.Login;
    s.Login = ini.ReadString(kSection, "smtp1", "");
    s.Serveur = ini.ReadString(kSection, "smtp3", "");
    s.Port = ini.ReadInteger(kSection, "smtp4", 25);

    const std::string enClair = ini.ReadString(kSection, "smtp2", "");
    if (ini.ValueExists(kSection, "smtp2")) {
        // Written by an older version: into the store, out of the file.
        ini.DeleteKey(kSection, "smtp2");
        // s.Login and s.Serveur are already loaded at this point, and they must be:
        // RangerMotDePasse files the password under that pair.
        if (!enClair.empty()) {
            s.Password = enClair;
            RangerMotDePasse(s);
        }
        ini.UpdateFile();
        // The password is already in s. Going on to the lookup could lose it: with a store that
        // cannot answer and a server that differs from the previous one, the last branch would
        // clear it.
        if (!enClair.empty())
            return;
    }
    bool disponible = true;
    if (auto mdp = CoffreMotsDePasse().Lire(s.Serveur, s.Login, disponible))
        s.Password = std::move(*mdp);
    else if (disponible || s.Serveur != ancienServeur || s.Login != ancienLogin)
        // Without a store, what was typed during this session stays.
        s.Password.clear();
}

// Writes the options back under the keys that LireOptionEnvoiMail reads. The password is the
// exception: its key is deleted from the file and the value goes to the store through
// RangerMotDePasse.
void EcrireOptionEnvoiMail() {
    const TOptionEnvoiMail& o = OptionEnvoiMail();
    const TOptionServeurSMTP& s = OptionServeurSMTP();
    platform::IniFile ini(o.FichierINI);
    ini.WriteInteger(kSection, "Me", static_cast<int32_t>(o.Methode));
    ini.WriteString(kSection, "aTo", o.aTo);
    ini.WriteString(kSection, "aCC", o.aCC);
    ini.WriteString(kSection, "aBCC", o.aBCC);
    ini.WriteString(kSection, "Co", o.Corps);
    ini.WriteString(kSection, "Su", o.Sujet);
    ini.WriteString(kSection, "Sn", o.SenderName);
    ini.WriteString(kSection, "Se", o.SenderEmail);
    ini.WriteBool(kSection, "Cr", o.ConfirmerReception);
    ini.WriteBool(kSection, "Sm", o.SujetAuto);
    ini.WriteString(kSection, "smtp1", s.Login);
    ini.DeleteKey(kSection, "smtp2");
    ini.WriteString(kSection, "smtp3", s.Serveur);
    ini.WriteInteger(kSection, "smtp4", s.Port);
    ini.UpdateFile();
    RangerMotDePasse(s);
}

// Copies settings text without the lines that hold the login, password, server or recipients.
// Lines kept are copied byte for byte with their own line end, so the rest of the file does not
// change.
std::string OctetsIniSansSecrets(std::string_view octets) {
    // Line by line, so that no copy of a key (a second section of the same
    // name, a line before the first section) is left.
    std::string r;
    std::size_t debut = 0;
    while (debut < octets.size()) {
        std::size_t fin = octets.find_first_of("\r\n", debut);
        if (fin == std::string_view::npos)
            fin = octets.size();
        std::size_t suite = fin;
        // Moves suite past the line end, whether CR, LF or CR LF. On a last line without one,
        // suite stays at the end of the text and the loop stops after it.
        if (suite < octets.size() && octets[suite] == '\r')
            ++suite;
        if (suite < octets.size() && octets[suite] == '\n' && (suite == fin || octets[fin] == '\r'))
            ++suite;
        const std::string_view ligne = octets.substr(debut, fin - debut);
        const std::size_t egal = ligne.find('=');
        bool secret = false;
        if (egal != std::string_view::npos) {
            // Trimmed and lowercased before the comparison, so " SMTP2 = x" is dropped just like
            // "smtp2=x". A line without '=' holds no key and is kept.
            std::string cle = Rogner(ligne.substr(0, egal));
            for (char& c : cle)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const char* nom : {"smtp1", "smtp2", "smtp3", "ato", "acc", "abcc"})
                secret = secret || cle == nom;
        }
        if (!secret)
            r.append(octets.substr(debut, suite - debut));
        debut = suite;
    }
    return r;
}

// Gives the user text for a MAPI result code. Codes 1 and 2 share a text, and a code outside the
// list, such as 7, gets the default one.
std::string TexteErreurMAPI(int code) {
    switch (code) {
    case 0:
        return "Succès";
    case 1:
    case 2:
        return "Interruption utilisateur";
    case 3:
        return "Erreur de connexion";
    case 4:
        return "Disque plein";
    case 5:
        return "Mémoire insufisante";
    case 6:
        return "Accès refusé";
    case 8:
        return "Trop de sessions";
    case 9:
        return "Trop de fichiers joints";
    case 10:
        return "Trop de destinataires";
    case 11:
        return "Pièces jointes non autorisées";
    case 12:
        return "Erreur d'ouvertures des pièces jointes";
    case 13:
        return "Erreur d'écriture des pièces jointes";
    case 14:
        return "Destinataire inconnu";
    case 15:
        return "Mauvais type de destinataire";
    case 16:
        return "Absence de message";
    case 17:
        return "Message non valide";
    case 18:
        return "Texte trop grand";
    case 19:
        return "Session non valide";
    case 20:
        return "Type non supporté";
    case 21:
        return "Destinataire ambigu";
    case 22:
        return "Message utilisé";
    case 23:
        return "Erreur réseau";
    case 24:
        return "Champs non valides";
    case 25:
        return "Destinataires non valides";
    case 26:
        return "Non disponible sur ce poste";
    default:
        return "Erreur non documenté";
    }
}

// --- Message text ----------------------------------------------------------------

std::vector<TAdresseMail> AnalyserAdresses(std::string_view champ) {
    // Checked on the whole field first, so no address or name taken from it can carry a line end
    // into a header.
    VerifierChamp("adresse", champ);
    std::vector<TAdresseMail> r;
    std::string entree;
    bool guillemets = false, chevrons = false;
    auto terminer = [&r](const std::string& texte) {
        const std::string e = Rogner(texte);
        // Blank entries are skipped, so doubled or trailing separators are harmless and an empty
        // field gives an empty list.
        if (e.empty())
            return;
        TAdresseMail a;
        // Searched from the end, because a quoted name may itself contain '<' while the address
        // comes last. Without a bracket the whole entry is the address.
        const std::size_t ouvre = e.rfind('<');
        if (ouvre != std::string::npos) {
            const std::size_t ferme = e.find('>', ouvre);
            if (ferme == std::string::npos || Rogner(e.substr(ferme + 1)) != "")
                throw EArgument("Adresse mail non valide: " + e);
            a.Adresse = Rogner(e.substr(ouvre + 1, ferme - ouvre - 1));
            std::string nom = Rogner(e.substr(0, ouvre));
            // Takes off the outer quotes and the backslashes inside them, the reverse of
            // NomAffiche, which adds them again where the header needs them.
            if (nom.size() >= 2 && nom.front() == '"' && nom.back() == '"') {
                std::string sans;
                for (std::size_t i = 1; i + 1 < nom.size(); ++i) {
                    // The bound keeps the closing quote from being taken as the escaped character:
                    // a backslash right before it is kept as text.
                    if (nom[i] == '\\' && i + 2 < nom.size())
                        ++i;
                    sans += nom[i];
                }
                nom = sans;
            }
            a.Nom = nom;
        } else {
            a.Adresse = e;
        }
        if (!AdresseValide(a.Adresse))
            throw EArgument("Adresse mail non valide: " + e);
        r.push_back(std::move(a));
    };
    for (char c : champ) {
        if (c == '"' && !chevrons)
            guillemets = !guillemets;
        else if (c == '<' && !guillemets)
            chevrons = true;
        else if (c == '>' && !guillemets)
            chevrons = false;
        if ((c == ',' || c == ';') && !guillemets && !chevrons) {
            terminer(entree);
            entree.clear();
        } else {
            entree += c;
        }
    }
    // The last entry has no separator after it and would be lost without this call.
    terminer(entree);
    return r;
}

// Short ASCII text passes unchanged. Other text becomes base64 encoded words, one to a folded
// line, whose joining blanks the reader drops. Long ASCII text takes this path as well, since it
// would otherwise stay on one line near the 998-character limit for mail lines.
std::string EnTeteEncode(std::string_view texte) {
    if (Ascii(texte) && texte.size() <= 900)
        return std::string(texte);
    std::string r;
    // 45 bytes give 60 base64 characters, and the 12 characters around them make 72, within the 75
    // allowed for an encoded word. Morceaux cuts between characters because each word must decode
    // by itself.
    for (const auto& m : Morceaux(texte, 45))
        r += (r.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + Base64(m) + "?=";
    return r;
}

// Formats local time as a mail date with its offset from UTC. Day and month names come from fixed
// tables, because the format requires the English ones whatever the locale.
std::string DateMessage(std::time_t moment) {
    static constexpr const char* kJours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&moment, &t);
    // tm_gmtoff is in seconds east of UTC. The sign is taken off before dividing, so that hours
    // and minutes are both positive: -12600 gives -210 minutes, then 3 and 30, written "-0330".
    const long decalage = t.tm_gmtoff / 60;
    const long h = (decalage < 0 ? -decalage : decalage) / 60,
               m = (decalage < 0 ? -decalage : decalage) % 60;
    auto deux = [](long n) {
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    return std::string(kJours[t.tm_wday]) + ", " + deux(t.tm_mday) + " " + kMois[t.tm_mon] + " " +
           std::to_string(t.tm_year + 1900) + " " + deux(t.tm_hour) + ":" + deux(t.tm_min) + ":" +
           deux(t.tm_sec) + " " + (decalage < 0 ? "-" : "+") + deux(h) + deux(m);
}

// Builds the complete message, headers then body, with CR LF line ends. Date, identifier and
// boundary come in as arguments, so the same arguments give the same bytes. SendBCC is not written
// anywhere: those recipients are known to the server through the envelope that SendMessage builds.
// Bad field text or addresses raise EArgument.
std::string ComposerMessageSMTP(const TDataMessage& data, const TAdresseMail& expediteur,
                                const std::optional<TPieceJointe>& pieceJointe,
                                const std::string& date, const std::string& identifiant,
                                const std::string& frontiere) {
    VerifierChamp("Sujet", data.MailObject);
    VerifierChamp("Nom", data.Sender);
    const auto to = AnalyserAdresses(data.SendTo);
    const auto cc = AnalyserAdresses(data.SendCC);
    const auto repondre = AnalyserAdresses(data.SenderEmail);

    std::string m;
    m += "From: " + TexteAdresse(expediteur) + "\r\n";
    if (!repondre.empty())
        m += "Reply-To: " + ListeAdresses(repondre) + "\r\n";
    if (!to.empty())
        m += "To: " + ListeAdresses(to) + "\r\n";
    if (!cc.empty())
        m += "Cc: " + ListeAdresses(cc) + "\r\n";
    m += "Subject: " + EnTeteEncode(data.MailObject) + "\r\n";
    m += "Date: " + date + "\r\n";
    m += "Message-ID: " + identifiant + "\r\n";
    // The receipt goes to the first reply address, or to the sender when there is none.
    if (data.ConfirmerReception)
        m += "Disposition-Notification-To: " +
             (repondre.empty() ? expediteur.Adresse : repondre.front().Adresse) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    const std::string texte = "Content-Type: text/plain; charset=UTF-8\r\n"
                              "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                              QuotedPrintable(data.MailMessage);
    if (!pieceJointe) {
        m += texte;
        return m;
    }
    const std::string& nom = pieceJointe->Nom;
    const bool zip = nom.size() >= 4 && (nom.compare(nom.size() - 4, 4, ".zip") == 0 ||
                                         nom.compare(nom.size() - 4, 4, ".ZIP") == 0);
    // The boundary must not occur inside a part. One that starts with "=_" cannot: in
    // quoted-printable '=' is followed by hexadecimal digits or a line end, and base64 has no '_'.
    m += "Content-Type: multipart/mixed; boundary=\"" + frontiere + "\"\r\n\r\n";
    m += "--" + frontiere + "\r\n" + texte;
    m += "--" + frontiere + "\r\n";
    m += std::string("Content-Type: ") + (zip ? "application/zip" : "application/octet-stream") +
         "; " + ParametreNomFichier("name", nom) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; " + ParametreNomFichier("filename", nom) + "\r\n\r\n";
    m += Base64EnLignes(pieceJointe->Octets);
    // The two hyphens after the boundary close the message. Each part before it ends with CR LF,
    // which puts the boundary at the start of a line, where it must be to count.
    m += "--" + frontiere + "--\r\n";
    return m;
}

// --- Senders -----------------------------------------------------------------------

TDelaisSMTP& TMessageSMTP::DelaisSMTP() {
    static TDelaisSMTP d;
    return d;
}

std::string& TMessageSMTP::RacinesConfiance() {
    static std::string r;
    return r;
}

// Works in three stages: check the server and port, compose the message in memory, then run the
// libcurl transfer. Bad addresses or an attachment that cannot be read thus stop it before a
// connection is opened. Failures handled here leave as ESMTPError, with a prefix that separates
// connection trouble from sending trouble.
void TMessageSMTP::SendMessage() {
    const TDataMessage& d = FDataMessage;
    std::string hote;
    if (!HoteValide(FServer, hote))
        throw ESMTPError(kPrefixeConnexion + std::string("Serveur SMTP non valide: ") + FServer);
    if (FPort < 0 || FPort > 65535)
        throw ESMTPError(kPrefixeConnexion + std::string("Port non valide: ") +
                         std::to_string(FPort));

    std::string message;
    std::vector<TAdresseMail> destinataires;
    TAdresseMail expediteur;
    try {
        // Envelope recipients come from the three fields together; this is where the blind copies
        // join in.
        for (const std::string* champ : {&d.SendTo, &d.SendCC, &d.SendBCC})
            for (auto& a : AnalyserAdresses(*champ))
                destinataires.push_back(std::move(a));
        if (destinataires.empty())
            throw EArgument("Aucun destinataire");
        const auto repondre = AnalyserAdresses(d.SenderEmail);
        VerifierChamp("Nom", d.Sender);
        expediteur.Nom = d.Sender;
        // The first reply address serves as sender. Without one the login is used, which works
        // when it is a mail address; AdresseValide then decides.
        expediteur.Adresse = !repondre.empty() ? repondre.front().Adresse : Rogner(FLogin);
        if (!AdresseValide(expediteur.Adresse))
            throw EArgument("Adresse mail non valide: " + expediteur.Adresse);
        std::optional<TPieceJointe> pj;
        // Gives the bare file name: when the path has no '/', rfind returns npos, and npos + 1
        // wraps to 0, so the whole text is taken.
        if (!d.PieceJointe.empty())
            pj = TPieceJointe{d.PieceJointe.substr(d.PieceJointe.rfind('/') + 1),
                              platform::LireOctetsFichier(d.PieceJointe)};
        // The address has passed AdresseValide, so the '@' is there and text follows it.
        const std::string domaine = expediteur.Adresse.substr(expediteur.Adresse.find('@') + 1);
        message =
            ComposerMessageSMTP(d, expediteur, pj, DateMessage(std::time(nullptr)),
                                "<" + Hasard(24) + "@" + domaine + ">", "=_zentira_" + Hasard(24));
    } catch (const EErreur& e) {
        throw ESMTPError(kPrefixeEnvoi + std::string(e.what()));
    }

    InitialiserCurl();
    Session s;
    if (s.C == nullptr)
        throw ESMTPError(kPrefixeConnexion + std::string("libcurl"));
    CURL* c = s.C;
    // On port 465 the connection is encrypted from its first byte (smtps). On other ports it
    // starts in clear and is upgraded with STARTTLS, as set by CURLOPT_USE_SSL below.
    const bool implicite = FPort == 465;
    const bool authentifie = !FLogin.empty() && !FPassword.empty();
    const std::string url =
        std::string(implicite ? "smtps://" : "smtp://") + hote + ":" + std::to_string(FPort);
    char erreur[CURL_ERROR_SIZE] = {};
    Liste rcpt;
    for (const auto& a : destinataires)
        rcpt.L = curl_slist_append(rcpt.L, ("<" + a.Adresse + ">").c_str());
    const std::string from = "<" + expediteur.Adresse + ">";
    // Lire advances this cursor during the transfer. It views message, which must not be modified
    // from here on.
    Lecture lecture{message};

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Racines.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, Racines.c_str());
    // With a login and password, encryption is required and the transfer fails if the server does
    // not offer it, so the password is not sent in clear. Without them it is tried, and the
    // session goes on unencrypted if refused.
    if (!implicite)
        curl_easy_setopt(c, CURLOPT_USE_SSL,
                         static_cast<long>(authentifie ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (authentifie) {
        curl_easy_setopt(c, CURLOPT_USERNAME, FLogin.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, FPassword.c_str());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Delais.Connexion.count()));
    // This option takes whole seconds, so the milliseconds are rounded up: 1500 gives 2499 / 1000
    // = 2. Plain division would turn 400 into 0, which sets no such limit.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>((Delais.Reponse.count() + 999) / 1000));
    // Gives up when the speed stays under one byte per second for the Blocage delay, which catches
    // a stalled connection without limiting the total time of a large attachment.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>((Delais.Blocage.count() + 999) / 1000));
    // libcurl leaves the progress callback uncalled unless this is turned off, and sending could
    // then not be interrupted.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progression);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Lire);
    curl_easy_setopt(c, CURLOPT_READDATA, &lecture);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return;
    // The buffer holds the detailed message when libcurl wrote one; otherwise the general text for
    // the code is used.
    std::string cause = erreur[0] != '\0' ? std::string(erreur) : curl_easy_strerror(code);
    cause = SansMotDePasse(cause, FPassword);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw ESMTPError(kPrefixeEnvoi + std::string("Envoi interrompu"));
    curl_off_t avantTransfert = 0;
    // This time stays at 0 while libcurl has not got as far as the transfer itself, which marks
    // the failure as one of connection.
    curl_easy_getinfo(c, CURLINFO_PRETRANSFER_TIME_T, &avantTransfert);
    throw ESMTPError((avantTransfert == 0 ? kPrefixeConnexion : kPrefixeEnvoi) + cause);
}

// Lists the arguments for xdg-email, each value as an argument of its own. Options come first and
// the main recipients last, without an option name. Display names are dropped, and the sender
// fields and the receipt request are not passed on.
std::vector<std::string> TMessageMapi::ArgumentsXdgEmail() const {
    const TDataMessage& d = FDataMessage;
    VerifierChamp("Sujet", d.MailObject);
    std::vector<std::string> a{"--utf8"};
    for (const auto& cc : AnalyserAdresses(d.SendCC)) {
        a.emplace_back("--cc");
        a.push_back(cc.Adresse);
    }
    for (const auto& bcc : AnalyserAdresses(d.SendBCC)) {
        a.emplace_back("--bcc");
        a.push_back(bcc.Adresse);
    }
    if (!d.MailObject.empty()) {
        a.emplace_back("--subject");
        a.push_back(d.MailObject);
    }
    if (!d.MailMessage.empty()) {
        a.emplace_back("--body");
        a.push_back(d.MailMessage);
    }
    if (!d.PieceJointe.empty()) {
        a.emplace_back("--attach");
        a.push_back(d.PieceJointe);
    }
    for (const auto& to : AnalyserAdresses(d.SendTo))
        a.push_back(to.Adresse);
    return a;
}

// Hands a draft to the user's mail program through xdg-email and reports failures with MAPI codes
// and their texts. Arguments, attachment and program are checked in that order before the launch.
void TMessageMapi::SendMessage() {
    auto echec = [](int code) {
        return EMAPIError("Erreur MAPI code " + std::to_string(code) + ": " +
                          TexteErreurMAPI(code));
    };
    std::vector<std::string> arguments;
    try {
        arguments = ArgumentsXdgEmail();
    } catch (const EArgument& e) {
        throw EMAPIError("Erreur MAPI code 25: " + TexteErreurMAPI(25) + "\r" + e.what());
    }
    // Never a message that claims to carry a file it lacks.
    if (!FDataMessage.PieceJointe.empty() && !platform::FichierExiste(FDataMessage.PieceJointe))
        throw echec(12);
    const std::string programme = platform::TrouverProgramme("xdg-email");
    if (programme.empty())
        throw echec(1);
    const auto r = platform::LancerEtSurveiller(programme, arguments, std::chrono::seconds(5));
    if (!r.Lance)
        throw echec(1);
    // Translates the exit codes of xdg-email: 2, a missing file, becomes 12; 3, a missing tool,
    // becomes 26; other failures become 2. A program still running after five seconds is not a
    // failure, since it may stay open as long as the mail window.
    if (r.Termine && r.CodeSortie != 0)
        throw echec(r.CodeSortie == 2 ? 12 : r.CodeSortie == 3 ? 26 : 2);
    AfficherMessage(kMessagePrepare, TTypeMessage::Information, TBoutonsMessage::Ok);
}

void TMessageOutlook::SendMessage() {
    throw EOutlookError("Application Outlook non trouvée.");
}

// Installs the follower that Progression asks during a transfer and returns the former one, so
// that a caller can restore it. An empty function removes the follower.
TSuiviEnvoi DefinirSuiviEnvoi(TSuiviEnvoi suivi) {
    TSuiviEnvoi ancien = std::move(Suivi());
    Suivi() = std::move(suivi);
    return ancien;
}

// Sends one mail from the current options, with memo as its text or a placeholder when there is
// none. Standard exceptions raised while the sender is prepared or runs are not passed to the
// caller: they are shown to the user and kept in o.Erreur.
void EnvoyerMail(TMethodeEnvoiMail methode, const std::optional<std::string>& memo) {
    TOptionEnvoiMail& o = OptionEnvoiMail();
    // Cleared first, so that an empty Erreur after the call means that no failure was caught.
    o.Erreur.clear();
    TDataMessage data;
    data.SendTo = o.aTo;
    data.SendCC = o.aCC;
    data.SendBCC = o.aBCC;
    data.Sender = o.SenderName;
    data.MailObject = o.Sujet;
    data.MailMessage = memo ? *memo : std::string("< Votre message >");
    data.SenderEmail = o.SenderEmail;
    data.ConfirmerReception = o.ConfirmerReception;
    data.PieceJointe = o.aPJ;
    try {
        std::unique_ptr<IMessageSender> envoi;
        // The server settings are specific to TMessageSMTP, so they are set through the concrete
        // type before the pointer becomes an IMessageSender. Each branch moves data away, and just
        // one of them runs.
        if (methode == TMethodeEnvoiMail::tmSMTP) {
            const TOptionServeurSMTP& s = OptionServeurSMTP();
            auto smtp = std::make_unique<TMessageSMTP>(std::move(data));
            smtp->SetLogin(s.Login);
            smtp->SetPassword(s.Password);
            smtp->SetServer(s.Serveur);
            smtp->SetPort(s.Port);
            envoi = std::move(smtp);
        } else if (methode == TMethodeEnvoiMail::tmOutlook) {
            envoi = std::make_unique<TMessageOutlook>(std::move(data));
        } else {
            envoi = std::make_unique<TMessageMapi>(std::move(data));
        }
        envoi->SendMessage();
    } catch (const std::exception& e) {
        o.Erreur = std::string("Erreur") + e.what();
        AfficherMessage(kPrefixeEnvoi + std::string(e.what()), TTypeMessage::Erreur,
                        TBoutonsMessage::Ok);
    }
}

} // namespace foundation
