/*
 * Answers questions about files, folders and programs with small free functions that return a
 * result and, where the user must know, show a message box. Two function-local statics hold the
 * executable's path and the command-line arguments; the help pages, the installation folders and
 * the search for a document argument are computed from them on each call, so both have to be set
 * before those are used. Functions that start a program or open help check the file first, and a
 * failed check ends them before anything is launched. Paths are handled as text cut at the last
 * "/". Window positions go through a settings file and then through a test against the screens.
 */
#include "foundation/files_folders.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/user_folders.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// The static is made on the first call, so the path can be asked for even while other globals are
// being initialised. DefinirCheminExe assigns through the returned reference, and its first call
// still runs the system lookup once before the new path replaces the result.
std::string& CheminExeCourant() {
    static std::string chemin = platform::CheminExecutable();
    return chemin;
}

// Empty until DefinirLigneCommande runs. ArgumentsLigneCommande hands out a reference to this same
// vector, so replacing the list changes what earlier callers see and invalidates iterators they
// hold on it.
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// The folder part of a path, with its final "/"; empty for a bare name.
std::string DossierDuChemin(const std::string& chemin) {
    // The cut keeps the slash so that a name can be appended directly: "/a/b.txt" gives "/a/", and
    // "/a/b/" gives itself.
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

// The complement of DossierDuChemin: folder and name joined give back the path. A path ending with
// "/" therefore has an empty name.
std::string NomDuChemin(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The extension of the name part, from its last "." on; empty without one.
std::string ExtensionDuChemin(const std::string& chemin) {
    const std::string nom = NomDuChemin(chemin);
    // The point is sought in the name alone; in the whole path, "/lib.d/carte" would yield
    // ".d/carte". A name such as ".profile" counts entirely as extension.
    const std::size_t point = nom.rfind('.');
    return point == std::string::npos ? std::string() : nom.substr(point);
}

std::string Absolu(const std::string& chemin) {
    // An empty text stays empty, so a missing value does not turn into the current folder.
    if (chemin.empty() || chemin.front() == '/')
        return chemin;
    std::error_code ec;
    // The error_code form avoids an exception when the current folder cannot be determined; the
    // path then comes back as it was given. Only the current folder is put in front: "..", links
    // and the file's existence are not examined.
    const fs::path p = fs::absolute(chemin, ec);
    return ec ? chemin : p.string();
}

// An argument of a command as messages show it.
std::string ArgumentAffiche(const std::string& a) {
    // The quotes show where an argument with spaces ends, and make an empty one visible at all.
    if (a.empty() || a.find(' ') != std::string::npos)
        return "\"" + a + "\"";
    return a;
}

// The instance of a program is named after its application title, in lower
// case, whatever case the caller writes it in.
std::string NomInstance(const std::string& titre) {
    std::string r = titre;
    // Only A to Z change, whatever the locale, and the bytes of accented UTF-8 letters pass
    // untouched. Each function below that names an instance goes through this one; if one of them
    // used the raw title, "Editeur" and "editeur" would be two different instances.
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

} // namespace

// --- The executable and its command line --------------------------------

void DefinirCheminExe(std::string chemin) {
    // Nothing derived from the path is cached, so DossierExe, the help pages and the place of
    // "commun.ini" follow the new value from the next call on. Settings already read are not read
    // again.
    CheminExeCourant() = std::move(chemin);
}

// The reference shows any later DefinirCheminExe; copy the string to keep the former path.
const std::string& CheminExe() {
    return CheminExeCourant();
}

std::string DossierExe() {
    return DossierDuChemin(CheminExe());
}

void DefinirLigneCommande(std::vector<std::string> arguments) {
    Arguments() = std::move(arguments);
}

void DefinirLigneCommande(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program itself. With argc at 0 or 1 the list is empty,
    // and it still replaces the previous one.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    // The vector selects the other overload, so both forms store the list in a single place.
    DefinirLigneCommande(std::move(arguments));
}

const std::vector<std::string>& ArgumentsLigneCommande() {
    return Arguments();
}

// --- Files and folders: checks and messages ---------------------------

bool VerifierFichierExiste(const std::string& fichier) {
    // The message appears only on failure, so a caller that gets false can simply return without
    // reporting again.
    if (FichierExiste(fichier))
        return true;
    AfficherMessage(CheminEntreGuillemets(fichier) + "\r\r" + "Ce fichier est introuvable" + ".");
    return false;
}

bool VerifierDossierExiste(const std::string& dossier) {
    if (DossierExiste(dossier))
        return true;
    AfficherMessage(CheminEntreGuillemets(dossier) + "\r\r" + "Ce dossier est introuvable" + ".");
    return false;
}

// True means stop, the opposite sense of the two checks above. A missing file gives false without
// a question, and only the answer Non counts as a refusal.
bool EcrasementRefuse(const std::string& fichier) {
    if (!FichierExiste(fichier))
        return false;
    const auto r =
        AfficherMessage(CheminEntreGuillemets(fichier) + "\r\r" + "Ce fichier existe déjà" + "." +
                            "\r" + "Voulez vous l'écraser" + " ?",
                        TTypeMessage::Confirmation, TBoutonsMessage::OuiNon);
    return r == TReponseMessage::Non;
}

bool FichierDejaOuvert(const TStringList& fichiersOuverts, const std::string& fichier) {
    // A negative index means the list does not hold the file. The path is not normalised here, so
    // it must be passed in the form the list uses.
    if (fichiersOuverts.IndexOf(fichier) < 0)
        return false;
    const auto r = AfficherMessage(
        CheminEntreGuillemets(fichier) + "\r\r" + "Ce fichier est déjà ouvert" + "." + "\r\r" +
            "Il est déconseillé d'ouvrir 2 fois le même fichier" + "." + "\r" +
            "Certaines modifications peuvent être perdues" + "." + "\r" + "( " +
            "le dernier fichier sauvé écrasant l'autre" + "..." + " )" + "\r\r" + "Poursuivre  ?",
        TTypeMessage::Avertissement, TBoutonsMessage::OuiNon);
    return r == TReponseMessage::Non;
}

// The rules are tried in order and the first one broken fills raison: "a*b.c.d" is reported for
// its characters, not for its 2 points.
bool NomFichierValide(const std::string& nom, std::string& raison) {
    if (nom.empty()) {
        raison = "Ce nom est vide";
        return false;
    }
    // Windows refuses these characters in a name, whereas Linux refuses only "/" among them. As
    // both kinds of separator are in the set, an accepted name is a single path component and
    // cannot lead into another folder.
    if (nom.find_first_of("\"*/:<>?\\|") != std::string::npos) {
        raison = "Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| )";
        return false;
    }
    // One point is left for the extension: "carte.pcb" passes, "carte.v2.pcb" does not. Commas
    // have the same limit.
    if (std::count(nom.begin(), nom.end(), '.') >= 2) {
        raison = "Ce nom comporte 2 points";
        return false;
    }
    if (std::count(nom.begin(), nom.end(), ',') >= 2) {
        raison = "Ce nom comporte 2 virgules";
        return false;
    }
    return true;
}

void AvertirNomFichierInvalide(const std::string& fichier) {
    // Only the name part is judged, since the "/" of a full path would break the character rule. A
    // path ending with "/" is reported as an empty name.
    const std::string nom = NomDuChemin(fichier);
    std::string raison;
    if (NomFichierValide(nom, raison))
        return;
    AfficherMessage(nom + ": " + "Ce nom de fichier n'est pas valide" + "." + "\r" +
                    "L'utilisation de ce nom est déconseillée" + "." + "\r" + "( " + raison + " )");
}

bool NomDossierValide(const std::string& nom, std::string& raison) {
    // Tested before the file name rules because "." has a single point and would pass them, while
    // ".." would be refused with the less helpful reason about 2 points.
    if (nom == "." || nom == "..") {
        raison = "Ce nom désigne un dossier existant";
        return false;
    }
    if (!NomFichierValide(nom, raison))
        return false;
    // The bytes are read as unsigned: where char is signed, the bytes of an accented UTF-8 letter
    // are negative and would be taken for control characters below 0x20.
    for (unsigned char c : nom)
        if (c < 0x20 || c == 0x7F) {
            raison = "Ce nom comporte des caractères de contrôle";
            return false;
        }
    // A device name stays reserved with an extension, so only the text before the first point is
    // compared: "Com1.old" gives "com1". Without a point, find returns npos and substr takes the
    // whole name.
    std::string base = platform::Minuscules(nom.substr(0, nom.find('.')));
    // Spaces before the point do not hide a device name: "nul .txt" gives "nul " and then "nul".
    // The empty test keeps back() from being called once a part made only of spaces is used up.
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    // The size test comes first so that base[3] exists. It also lets "com10" through, with 5
    // characters, and the digit range lets "com0" through.
    const bool numerote = base.size() == 4 &&
                          (base.rfind("com", 0) == 0 || base.rfind("lpt", 0) == 0) &&
                          base[3] >= '1' && base[3] <= '9';
    if (base == "con" || base == "prn" || base == "aux" || base == "nul" || numerote) {
        raison = "Ce nom est réservé";
        return false;
    }
    return true;
}

bool DossierAccessibleEnEcriture(const std::string& dossier) {
    // The folder becomes the start of a file name, hence "./" for an empty one and the final
    // slash: without it, "/data" would give "/data.chk-..." and the test would be made beside the
    // folder instead of inside it.
    std::string d = dossier.empty() ? std::string("./") : dossier;
    AjouterAntislashFinal(d);
    std::string modele = d + ".chk-XXXXXX.tmp";
    // mkstemps writes the unique name over the six X, which is why it gets the writable buffer and
    // why modele afterwards holds the name to unlink. The 4 is the length of ".tmp" behind the X.
    // Creating a real file lets the system apply everything that can prevent a write, such as a
    // read-only mount, which permission bits alone do not tell.
    const int fd = ::mkstemps(modele.data(), 4);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(modele.c_str());
    return true;
}

bool DossierEnLectureSeule(const std::string& dossier, bool avecMessage) {
    // Any failure to create the test file counts as read-only, so a folder that does not exist
    // also gives true.
    if (DossierAccessibleEnEcriture(dossier))
        return false;
    if (avecMessage)
        AfficherMessage(dossier + ": " + "\r\r" + "Ce dossier est en lecture seule" + "." + "\r" +
                        "La sauvegarde du fichier ne peut être réalisée.");
    return true;
}

bool FichierSauvegardable(const std::string& fichier, bool avecMessage) {
    // The file itself is not looked at, only its folder. A bare name has an empty folder part and
    // is thus tested in the current folder.
    return !DossierEnLectureSeule(DossierDuChemin(fichier), avecMessage);
}

TStringList LignesErreurAccesDossier(const std::string& dossier, int code) {
    TStringList l;
    l.Add("Accès impossible");
    l.Add("au dossier: ");
    // Each pass takes the text up to the next slash: "/home/doc/" gives "/", "home/" and "doc/".
    // debut then equals the size and nothing is left over.
    std::size_t debut = 0;
    for (std::size_t barre = dossier.find('/'); barre != std::string::npos;
         barre = dossier.find('/', debut)) {
        l.Add(dossier.substr(debut, barre - debut) + "/");
        debut = barre + 1;
    }
    // Takes the last level of a path without a final slash: "/home/doc" leaves "doc", shown as
    // "doc/" like the others. An empty folder adds no level line.
    if (debut < dossier.size())
        l.Add(dossier.substr(debut) + "/");
    l.Add("Vérifier les options:");
    l.Add("Onglet Dossier");
    l.Add("et relancer le logiciel.");
    l.Add("Code d'erreur: " + std::to_string(code));
    return l;
}

TBarreDossier EtatBarreDossier(const std::string& dossier) {
    if (dossier.empty())
        return TBarreDossier::Inchange;
    return DossierExiste(dossier) ? TBarreDossier::Normal : TBarreDossier::Barre;
}

// Reduces the three states to one question: a label that names nothing gives false, just like a
// folder that exists.
bool BarrerDossierAbsent(const std::string& dossier) {
    return EtatBarreDossier(dossier) == TBarreDossier::Barre;
}

std::string TexteNbDossierAbsent(int nombre) {
    if (nombre == 0)
        return {};
    return "Nombre de dossiers absents (barrés): " + std::to_string(nombre);
}

void ListerSousDossiers(TStringList& liste, const std::string& dossier) {
    if (!DossierExiste(dossier))
        return;
    // The names are collected before being added, because a directory is walked in no defined
    // order.
    std::vector<std::string> noms;
    std::error_code ec;
    // Opening and advancing both report through ec, so an unreadable folder or an error midway
    // ends the loop without an exception and the names found so far are kept. The entry test has
    // its own ec2: a single entry that cannot be examined is skipped and does not stop the walk. A
    // link to a folder counts as a folder.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nom = it->path().filename().string();
        std::error_code ec2;
        if (!nom.empty() && nom.front() != '.' && it->is_directory(ec2))
            noms.push_back(nom);
    }
    // Names that differ only by case compare as equal in the first step and are then ordered by
    // their bytes, "Led" before "led", so the order is the same on each run.
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        const int c = platform::ComparerSansCasse(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    std::string d = dossier;
    AjouterAntislashFinal(d);
    // The list is added to, not cleared, which lets several folders be gathered in one list. The
    // entries carry no final "/", unlike other folder texts.
    for (const auto& nom : noms)
        liste.Add(d + nom);
}

void ListerDossiersEmpreinte(TStringList& liste) {
    // Names are sorted within each library but not across them, so the library order set in the
    // options shows in the list. A folder named by two options is listed twice.
    const TOptionDossier& o = OptionDossierCourant();
    ListerSousDossiers(liste, o.KV_RepZaz1);
    ListerSousDossiers(liste, o.KV_RepZaz2);
    ListerSousDossiers(liste, o.KV_RepZaz3);
}

// --- System folders -----------------------------------------------------

std::string DossierSysteme() {
    return platform::DossierProgrammes();
}

std::string DossierTemp() {
    const std::string d = platform::DossierTemporairePrive();
    // An empty text is how the platform call reports failure. It becomes an exception here so that
    // no caller builds a file name on an empty folder.
    if (d.empty())
        throw EFichier("Impossible de créer le dossier temporaire dans " +
                       CheminEntreGuillemets(platform::DossierTemporaireSysteme()));
    return d;
}

bool CreerDossierSiAbsent(const std::string& dossier) {
    if (DossierExiste(dossier))
        return true;
    // mkdir makes one level, so a missing parent gives false. The process's umask removes rights
    // from 0777.
    return !dossier.empty() && ::mkdir(dossier.c_str(), 0777) == 0;
}

std::string DevelopperVariablesEnv(const std::string& texte) {
    return platform::DevelopperVariables(texte);
}

// --- Program start ------------------------------------------------------

std::string TCommande::Texte() const {
    // For display only: programs are started from the argument list itself, so an argument with
    // spaces stays whole without these quotes.
    std::string r = Programme;
    for (const auto& a : Arguments)
        r += " \"" + a + "\"";
    return r;
}

bool ExecuterProgramme(const std::string& programme, const std::vector<std::string>& parametres) {
    // The check has already shown its message, so false is returned without a second one.
    if (!VerifierFichierExiste(programme))
        return false;
    if (platform::LancerProgramme(programme, parametres))
        return true;
    std::string texte;
    // Built after the failure and for the message alone: the arguments "a b" and "c" are shown as
    // "a b" c, with quotes only where needed.
    for (const auto& p : parametres) {
        if (!texte.empty())
            texte += ' ';
        texte += ArgumentAffiche(p);
    }
    AfficherMessage("Erreur d'éxécution: " + std::string("\r\r") + programme + " " + texte);
    return false;
}

bool OuvrirFichierAvecProgramme(const std::string& programme, const std::string& fichier,
                                TCommande& commande) {
    if (!VerifierFichierExiste(fichier))
        return false;
    // The path is passed to another process, which may not share this program's current folder.
    const std::string chemin = Absolu(fichier);
    // A missing editor is not an error but selects the desktop's opener. On this route commande
    // keeps its previous value.
    if (!FichierExiste(programme)) {
        if (platform::OuvrirAvecBureau(chemin))
            return true;
        // Nothing could show the file: the user learns where it lies.
        AfficherMessage(CheminEntreGuillemets(chemin) + "\r\r" +
                        "Aucun programme n'a pu ouvrir ce fichier." + "\r" +
                        "( Options / Préférences / Editeur de texte )");
        return false;
    }
    // Set before the start, so after a failure it holds the command that was tried, and the
    // message shows exactly that one.
    commande = TCommande{programme, {chemin}};
    if (platform::LancerProgramme(programme, commande.Arguments))
        return true;
    AfficherMessage("Erreur d'éxécution : " + commande.Texte());
    return false;
}

// One record for the whole process, returned as modifiable because EditerFichier passes it on to
// be filled. It does not change when the file is missing or the desktop opens it.
TCommande& DerniereCommande() {
    static TCommande commande;
    return commande;
}

bool EditerFichier(const std::string& editeur, const std::string& fichier) {
    return OuvrirFichierAvecProgramme(editeur, fichier, DerniereCommande());
}

bool OuvrirDocument(const std::string& document) {
    // What exists on disk comes first, so a file whose name resembles an address opens as a file.
    // Only this branch makes the path absolute; an address would get the current folder in front
    // of it.
    if (FichierExiste(document) || DossierExiste(document))
        return platform::OuvrirAvecBureau(Absolu(document));
    if (platform::AdresseWebAutorisee(document))
        return platform::OuvrirAvecBureau(document);
    return false;
}

bool LancerProcessus(const std::string& programme, const std::vector<std::string>& arguments) {
    // Unlike ExecuterProgramme, there is neither an existence check nor a message: reporting a
    // failure is up to the caller.
    return platform::LancerProgramme(programme, arguments);
}

void OuvrirURL(const std::string& adresse) {
    // The scheme is checked before either opener is tried, so a refused address reaches no other
    // program.
    if (!platform::AdresseWebAutorisee(adresse))
        throw EArgument("Adresse Internet refusée: " + adresse + "\r" +
                        "( seules les adresses http, https et mailto sont ouvertes )");
    if (platform::OuvrirAvecBureau(adresse))
        return;
    // The system's web browser, as the Debian alternatives name it.
    const std::string navigateur = platform::TrouverProgramme("x-www-browser");
    if (navigateur.empty())
        return;
    if (!platform::LancerProgramme(navigateur, {adresse}))
        throw EErreur("Navigateur Internet non trouvé");
}

// --- Help ---------------------------------------------------------------

std::string NomFichierAide() {
    // With the executable "/opt/z/bin/pcb", the candidates are "/opt/z/Aide/pcb.html",
    // "aide/pcb.html" in the data folder and "/opt/z/bin/pcb.html". The last one is returned
    // without being tested, so callers must check it, and it is the path that a missing-help
    // message shows.
    const std::string nom = SansExtension(NomDuChemin(CheminExe()));
    const std::string aide = DossierParentExe() + "Aide/" + nom + ".html";
    if (FichierExiste(aide))
        return aide;
    // The pages the programs install with their data files.
    const std::string installee = DossierDonneesProgramme() + "aide/" + nom + ".html";
    if (FichierExiste(installee))
        return installee;
    return SansExtension(CheminExe()) + ".html";
}

void AfficherAide(int langue, const std::string& sujet) {
    if (langue != 1)
        return;
    const std::string aide = NomFichierAide();
    if (!VerifierFichierExiste(aide))
        return;
    // If the main page is "/x/aide/pcb.html", the topic "Pistes" is sought at
    // "/x/aide/pcb/Pistes.html".
    const std::string page =
        SansExtension(aide) + "/" + (sujet.empty() ? "Sommaire" : sujet) + ".html";
    // The main page was checked above, so there is a page to fall back on when the topic has none,
    // "Sommaire" included.
    platform::OuvrirAvecBureau(FichierExiste(page) ? page : aide);
}

// --- Command line -------------------------------------------------------

bool FichierLigneCommande(std::string& fichier, const std::string& extension) {
    const auto& arguments = ArgumentsLigneCommande();
    if (arguments.empty())
        return false;
    for (const auto& a : arguments) {
        // The first match decides: with "a.pcb" missing and "b.pcb" present after it, the result
        // is false and fichier names "a.pcb". Comparing the name alone keeps folder names out of
        // the test.
        if (TexteFinitPar(extension, NomDuChemin(a), true)) {
            fichier = Absolu(a);
            return FichierExiste(fichier);
        }
    }
    return false;
}

bool FichierLigneCommandeDeType(std::string& fichier, const std::string& extension) {
    // The order matters, because the first call sets the file that the second test reads. The
    // extension has to include its point, since ExtensionDuChemin returns ".pcb" and not "pcb".
    return FichierLigneCommande(fichier, extension) &&
           platform::EgalSansCasse(ExtensionDuChemin(fichier), extension);
}

// --- Running programs ---------------------------------------------------

bool ProgrammeDejaLance(const std::string& titre, bool avertir) {
    // The lookup uses the lower-case name while the message shows the title as given. avertir only
    // adds the message; the result is the same without it.
    const bool lance = platform::InstanceEnCours(NomInstance(titre));
    if (lance && avertir)
        AfficherMessage(titre + ": " + "Ce programme est déjà en cours d'éxécution" + "." + "\r" +
                            "Utilisez la barre des taches de Windows pour basculer" + ".",
                        TTypeMessage::Information, TBoutonsMessage::Ok);
    return lance;
}

bool FenetreInstancePrecedente(const std::string& titre) {
    return platform::AutreInstanceEnCours(NomInstance(titre));
}

std::unique_ptr<platform::InstanceUnique> EnregistrerMessageInstance(const std::string& titre) {
    auto instance = std::make_unique<platform::InstanceUnique>(NomInstance(titre));
    // The object is handed over only once the instance is taken; otherwise it is destroyed here,
    // and the null pointer tells the caller to use EnvoyerMessageInstance. The caller is the sole
    // owner of what it receives.
    if (!instance->Prendre())
        return nullptr;
    return instance;
}

bool EnvoyerMessageInstance(const std::string& titre, const std::string& message) {
    return platform::EnvoyerAInstance(NomInstance(titre), message);
}

// --- Contact ------------------------------------------------------------

const std::string& AdresseContactAuteur() {
    static const std::string adresse = "https://zentira.example/contact";
    return adresse;
}

void AfficherContactAuteur() {
    const auto r = AfficherMessage(
        "L'adresse mail actuelle de l'auteur est donnée sur la page contact de son site "
        "Internet" +
            std::string(".") + "\r" + "( elle change environ une fois par an )" + "\r\r" +
            "Voulez vous aller sur cette page ?",
        TTypeMessage::Information, TBoutonsMessage::OuiNon);
    // An exception from OuvrirURL, such as a browser that cannot be started, passes on to the
    // caller.
    if (r == TReponseMessage::Oui)
        OuvrirURL(AdresseContactAuteur());
}

// --- Dialog buttons -----------------------------------------------------

std::string FichierGlypheBouton(TGenreBouton genre) {
    // bkAutre returns inside the switch, so nom is set whenever the path is built. A new kind
    // needs its own case, as a null pointer must not reach the concatenation.
    const char* nom = nullptr;
    switch (genre) {
    case TGenreBouton::bkOK:
        nom = "Ok";
        break;
    case TGenreBouton::bkCancel:
        nom = "Cancel";
        break;
    case TGenreBouton::bkHelp:
        nom = "Help";
        break;
    case TGenreBouton::bkAutre:
        return {};
    }
    const std::string fichier = DossierParentExe() + "lang_FR/" + nom + ".bmp";
    return FichierExiste(fichier) ? fichier : std::string();
}

// --- Tool-window positions ----------------------------------------------

void SauverPositionFiche(platform::IniFile& ini, const std::string& section,
                         const TPositionFiche& position, bool avecTaille) {
    // Only the ini object is changed: UpdateFile is not called here, so the caller decides when
    // the file is written. Without avecTaille, size keys already in the section stay as they are.
    ini.WriteInteger(section, "Left", position.Left);
    ini.WriteInteger(section, "Top", position.Top);
    if (avecTaille) {
        ini.WriteInteger(section, "Width", position.Width);
        ini.WriteInteger(section, "Height", position.Height);
    }
}

bool LirePositionFiche(const platform::IniFile& ini, const std::string& section,
                       TPositionFiche& position, bool avecTaille,
                       const std::vector<TRectangleEcran>& ecrans,
                       const TRectangleEcran& ecranPrincipal) {
    const bool existe = ini.SectionExists(section);
    if (existe) {
        // A key missing from an existing section takes the structure's initial value, not the
        // caller's. Without avecTaille the caller's own Width and Height remain, and the screen
        // test below works with them.
        const TPositionFiche defaut;
        position.Left = ini.ReadInteger(section, "Left", defaut.Left);
        position.Top = ini.ReadInteger(section, "Top", defaut.Top);
        if (avecTaille) {
            position.Width = ini.ReadInteger(section, "Width", defaut.Width);
            position.Height = ini.ReadInteger(section, "Height", defaut.Height);
        }
    }
    // Applied without a section too, so the position the caller started with is also brought onto
    // a screen.
    position = PositionFicheSurEcran(position, ecrans, ecranPrincipal);
    return existe;
}

TPositionFiche PositionFicheSurEcran(const TPositionFiche& position,
                                     const std::vector<TRectangleEcran>& ecrans,
                                     const TRectangleEcran& ecranPrincipal) {
    // Gives the length two segments have in common, zero or negative when they are apart. A window
    // at 1850 with width 178 on a screen from 0 to 1920 gives 1920 - 1850 = 70, too little to
    // count. The sums use 64 bits because Left + Width may exceed 32.
    auto recouvrement = [](int64_t debut1, int64_t taille1, int64_t debut2, int64_t taille2) {
        return std::min(debut1 + taille1, debut2 + taille2) - std::max(debut1, debut2);
    };
    // A single screen has to pass on both axes. Overlaps are not added up, so a window with 90
    // pixels on each side of the border between two screens is centred again.
    for (const auto& e : ecrans)
        if (recouvrement(position.Left, position.Width, e.Left, e.Width) > 100 &&
            recouvrement(position.Top, position.Height, e.Top, e.Height) > 100)
            return position;
    // Only Left and Top change; the size is kept. A width of 178 on a main screen of 1920 at 0
    // gives (1920 - 178) / 2 = 871. A window larger than the screen gets a negative offset and
    // sticks out about equally on both sides.
    TPositionFiche r = position;
    r.Left =
        ConvertirVerifie<int32_t>(int64_t{ecranPrincipal.Left} +
                                  (int64_t{ecranPrincipal.Width} - int64_t{position.Width}) / 2);
    r.Top =
        ConvertirVerifie<int32_t>(int64_t{ecranPrincipal.Top} +
                                  (int64_t{ecranPrincipal.Height} - int64_t{position.Height}) / 2);
    return r;
}

} // namespace foundation
