/*
 * Ties file extensions to programs on a freedesktop system by reading and writing its plain files.
 * A look-up goes from the extension to a MIME type (globs2), from the type to a desktop name
 * (mimeapps.list, older lists, then preference), from that name to a ".desktop" file and on to the
 * words of its Exec line. Registering writes a MIME package, a ".desktop" file and a default, then
 * refreshes the databases that look-ups read; removal edits the last two kinds of file. Nothing is
 * cached here: files and environment are read again on each call, and the chosen root decides
 * which folders are written.
 */
#include "foundation/associations/file_associations.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/environment.h"
#include "platform/file_bytes.h"
#include "platform/process.h"
#include "platform/user_folders.h"
#include "platform/utf8.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace foundation {

namespace {

namespace fs = std::filesystem;

// Later code joins paths by plain concatenation, so a folder has to end with "/". An empty name
// stays empty, as it would otherwise become the root folder.
std::string AvecSeparateurFinal(std::string dossier) {
    if (!dossier.empty() && dossier.back() != '/')
        dossier += '/';
    return dossier;
}

// The folders of a colon-separated XDG list (absolute ones only, as the
// base-directory rules say), or the defaults when the variable is unset or
// empty.
std::vector<std::string> ListeDossiers(const char* variable, std::string_view defaut) {
    std::string valeur = platform::VariableEnvironnement(variable).value_or("");
    if (valeur.empty())
        valeur = std::string(defaut);
    std::vector<std::string> r;
    std::size_t debut = 0;
    // With "/a:/b" the pieces end at 2 and 5, then debut is 6 and the loop stops. The "<=" gives
    // one more pass after a final colon; its empty piece is dropped below.
    while (debut <= valeur.size()) {
        std::size_t fin = valeur.find(':', debut);
        if (fin == std::string::npos)
            fin = valeur.size();
        std::string d = valeur.substr(debut, fin - debut);
        // Relative and empty entries are dropped without bringing the defaults back: a variable
        // that holds nothing else gives an empty list, which callers must accept.
        if (!d.empty() && d.front() == '/')
            r.push_back(AvecSeparateurFinal(std::move(d)));
        debut = fin + 1;
    }
    return r;
}

std::vector<std::string> DossiersDonneesSysteme() {
    return ListeDossiers("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/");
}
std::vector<std::string> DossiersConfigSysteme() {
    return ListeDossiers("XDG_CONFIG_DIRS", "/etc/xdg");
}

// The data folders in look-up order: the user's, then the system's.
std::vector<std::string> DossiersDonnees() {
    // Searches stop at the first match, so this order is what lets a user's file win over the
    // system's. Callers append names directly, so the user's folder must come with its final "/".
    std::vector<std::string> r{platform::DossierDonneesUtilisateur()};
    for (auto& d : DossiersDonneesSysteme())
        r.push_back(std::move(d));
    return r;
}

// Works on ASCII letters alone, whatever the locale; the bytes of UTF-8 characters pass through
// unchanged.
std::string MinusculesAscii(std::string_view texte) {
    std::string r(texte);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A missing file and a failed read both give false and leave contenu as it was. Some callers rely
// on this: they pass an empty string, ignore the result and go on with empty text.
bool LireFichier(const std::string& chemin, std::string& contenu) {
    try {
        if (!platform::FichierExiste(chemin))
            return false;
        contenu = platform::LireOctetsFichier(chemin);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes the file (atomic save), creating its folders.
bool EcrireFichier(const std::string& chemin, std::string_view contenu) {
    try {
        // The error code is not looked at here: when the folder could not be made, it is the
        // exception of the write below that turns into false.
        std::error_code ec;
        fs::create_directories(fs::path(chemin).parent_path(), ec);
        platform::EcrireOctetsFichier(chemin, contenu);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Blank lines are kept but a final line end adds no extra line: "a\r\n\nb\n" gives "a", "" and
// "b". The rewriting functions put "\n" after each line, so a text with "\r\n" comes out with
// "\n".
std::vector<std::string> Lignes(std::string_view contenu) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        std::size_t fin = contenu.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = contenu.size();
        std::string l(contenu.substr(debut, fin - debut));
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.push_back(std::move(l));
        debut = fin + 1;
    }
    return r;
}

// The ";"-separated names of a value, without the empty ones.
std::vector<std::string> NomsListe(std::string_view valeur) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    while (debut < valeur.size()) {
        std::size_t fin = valeur.find(';', debut);
        if (fin == std::string_view::npos)
            fin = valeur.size();
        if (fin > debut)
            r.emplace_back(valeur.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return r;
}

// The value of the key in the group of a desktop-entry style file (the
// first occurrence, without localised variants); nothing when absent.
std::optional<std::string> ValeurGroupe(std::string_view contenu, std::string_view groupe,
                                        std::string_view cle) {
    bool dedans = false;
    for (const auto& l : Lignes(contenu)) {
        if (!l.empty() && l.front() == '[') {
            // The header has to match the whole line, so "[Desktop Action x]" closes "[Desktop
            // Entry]" and its own Exec is not taken for the main one.
            dedans = l == "[" + std::string(groupe) + "]";
            continue;
        }
        if (!dedans || l.empty() || l.front() == '#')
            continue;
        // The first "=" splits the line, so the value may hold others: "Exec=env A=1 prog" gives
        // "env A=1 prog".
        const std::size_t egal = l.find('=');
        if (egal == std::string::npos)
            continue;
        std::string nom = l.substr(0, egal);
        while (!nom.empty() && nom.back() == ' ')
            nom.pop_back();
        // Blanks before "=" were removed, so "Exec = prog" matches too. "Name[fr]" differs from
        // "Name", which is how localised variants are passed over.
        if (nom != cle)
            continue;
        std::size_t debutValeur = egal + 1;
        while (debutValeur < l.size() && l[debutValeur] == ' ')
            ++debutValeur;
        return l.substr(debutValeur);
    }
    return std::nullopt;
}

// A plain extension holds letters, digits and "_", "+", "-" only: it is used
// in file names and glob patterns.
bool ExtensionValide(std::string_view extension) {
    // Expects the extension without its dot. "c++" passes, while "tar.gz" is refused because of
    // the inner dot.
    if (extension.empty())
        return false;
    return std::all_of(extension.begin(), extension.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '+' || c == '-';
    });
}

// The type name as it may stand in a file name and a MIME type.
std::string NomTypeFichier(std::string_view nomType) {
    std::string r;
    // Characters outside the set are dropped, not replaced: "Schéma 2" gives "schma2". Names that
    // differ just by case or dropped characters therefore share the same files, and a name with
    // nothing left becomes "document".
    for (char c : MinusculesAscii(nomType))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            r += c;
    return r.empty() ? std::string("document") : r;
}

// Fits element text and attributes in double quotes; the apostrophe is left alone, so the result
// must not go into an attribute in single quotes. "R&D <v2>" becomes "R&amp;D &lt;v2&gt;".
std::string TexteXml(std::string_view texte) {
    std::string r;
    for (char c : texte) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

// A value of a desktop-entry string key: backslash and line ends escaped.
std::string ValeurDesktop(std::string_view texte) {
    // A raw line end would finish the value and start a new key in the file. The first pass of
    // MotsLigneExec undoes these escapes for Exec values.
    std::string r;
    for (char c : texte) {
        switch (c) {
        case '\\':
            r += "\\\\";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\r':
            r += "\\r";
            break;
        case '\t':
            r += "\\t";
            break;
        default:
            r += c;
        }
    }
    return r;
}

// The program named by a ".desktop" file, as xdg-mime checks it: the first
// word of its Exec line, an absolute path of an executable file or a name
// found in PATH; empty when none is found.
std::string ProgrammeDesktop(const std::string& cheminDesktop) {
    std::string contenu;
    if (!LireFichier(cheminDesktop, contenu))
        return {};
    const auto exec = ValeurGroupe(contenu, "Desktop Entry", "Exec");
    if (!exec)
        return {};
    // It is the first word that counts, even for a wrapper: with "env A=1 prog %f" the check is
    // made on env, not on prog.
    const auto mots = MotsLigneExec(*exec);
    if (mots.empty())
        return {};
    const std::string& p = mots.front();
    // An absolute path is tested where it is, without a search; other forms go through the program
    // look-up.
    if (!p.empty() && p.front() == '/')
        return ::access(p.c_str(), X_OK) == 0 ? p : std::string();
    return platform::TrouverProgramme(p);
}

// The ";"-separated desktop names of the type in the [Default Applications]
// group of a mimeapps.list (the first line of the type only).
std::vector<std::string> DefautsMimeapps(const std::string& chemin, const std::string& type) {
    std::string contenu;
    if (!LireFichier(chemin, contenu))
        return {};
    bool dedans = false;
    const std::string prefixe = type + "=";
    for (const auto& l : Lignes(contenu)) {
        // Matching the start of the line accepts a header followed by blanks, which ValeurGroupe
        // would not. AvecDefaut uses the same test, so both functions see the same group.
        if (l.rfind("[Default Applications]", 0) == 0) {
            dedans = true;
        } else if (!l.empty() && l.front() == '[') {
            dedans = false;
        } else if (dedans && l.rfind(prefixe, 0) == 0) {
            // Returns at once even if the list is empty, so a later line for the same type has no
            // effect.
            return NomsListe(std::string_view(l).substr(prefixe.size()));
        }
    }
    return {};
}

// The first usable default of the folder's mimeapps.list files (the ones of
// the current desktops first).
std::string DefautDossier(const std::string& dossier, const std::string& type) {
    std::vector<std::string> prefixes;
    // The variable is a list: "ubuntu:GNOME" makes this function try "ubuntu-mimeapps.list",
    // "gnome-mimeapps.list" and then "mimeapps.list".
    const std::string bureaux = platform::VariableEnvironnement("XDG_CURRENT_DESKTOP").value_or("");
    std::size_t debut = 0;
    while (debut < bureaux.size()) {
        std::size_t fin = bureaux.find(':', debut);
        if (fin == std::string::npos)
            fin = bureaux.size();
        if (fin > debut)
            prefixes.push_back(MinusculesAscii(bureaux.substr(debut, fin - debut)) + "-");
        debut = fin + 1;
    }
    // The empty prefix stands for the plain mimeapps.list. It has to come last so that the files
    // of the current desktops are read first.
    prefixes.emplace_back();
    for (const auto& prefixe : prefixes) {
        for (const auto& nom : DefautsMimeapps(dossier + prefixe + "mimeapps.list", type)) {
            const std::string chemin = CheminFichierDesktop(nom);
            // A name counts when its ".desktop" file exists and its program can be found. An entry
            // left behind by a removed program is thus skipped, and the next name or file gets its
            // turn.
            if (!chemin.empty() && !ProgrammeDesktop(chemin).empty())
                return nom;
        }
    }
    return {};
}

// The first desktop name of the type in a defaults.list or mimeinfo.cache.
std::string DefautCache(const std::string& chemin, const std::string& type) {
    // Groups are not tracked and the name is not checked, unlike in DefautDossier: the caller gets
    // the first name as written, even if its ".desktop" file is gone.
    std::string contenu;
    if (!LireFichier(chemin, contenu))
        return {};
    const std::string prefixe = type + "=";
    for (const auto& l : Lignes(contenu)) {
        if (l.rfind(prefixe, 0) != 0)
            continue;
        std::string valeur = l.substr(prefixe.size());
        // Without a ";" the search gives npos and substr returns the whole value, so "a.desktop"
        // and "a.desktop;b.desktop;" both give "a.desktop".
        return valeur.substr(0, valeur.find(';'));
    }
    return {};
}

// Adds the matching files of the folder, then those of its subfolders, depth first. Results are
// appended to trouves, so the caller provides an empty list for a fresh search.
void ChercherDesktopsDuType(const fs::path& dossier, const std::string& type,
                            std::vector<fs::path>& trouves) {
    std::error_code ec;
    std::vector<fs::path> fichiers, sousDossiers;
    // A folder that is missing or cannot be opened sets ec and the loop does not start. Linked
    // folders are not entered, which keeps a link to a parent from causing endless recursion.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            sousDossiers.push_back(it->path());
        else if (it->path().extension() == ".desktop")
            fichiers.push_back(it->path());
    }
    // Directory iteration has no fixed order. Sorting makes the result repeatable, which matters
    // because DefautParPreference keeps the first of several equal files.
    std::sort(fichiers.begin(), fichiers.end());
    std::sort(sousDossiers.begin(), sousDossiers.end());
    for (const auto& f : fichiers) {
        std::string contenu;
        // The ";" after the type keeps it from matching a longer type that begins the same way.
        // The whole text is searched here, not just the MimeType line.
        if (LireFichier(f.string(), contenu) && contenu.find(type + ";") != std::string::npos)
            trouves.push_back(f);
    }
    for (const auto& d : sousDossiers)
        ChercherDesktopsDuType(d, type, trouves);
}

// The last resort of xdg-mime: the ".desktop" file that lists the type with
// the highest initial preference.
std::string DefautParPreference(const std::string& type) {
    // Starting at -1 lets a file without InitialPreference, which counts as 0, be chosen.
    // Preferences of 0, 5 and 5 select the second file: the comparison is strict, so a tie stays
    // with the earlier one and the user's folder comes before the system's.
    int meilleure = -1;
    std::string nom;
    for (const auto& d : DossiersDonnees()) {
        std::vector<fs::path> trouves;
        ChercherDesktopsDuType(d + "applications", type, trouves);
        for (const auto& f : trouves) {
            std::string contenu;
            LireFichier(f.string(), contenu);
            int preference = 0;
            if (const auto v = ValeurGroupe(contenu, "Desktop Entry", "InitialPreference"))
                std::from_chars(v->data(), v->data() + v->size(), preference);
            if (preference > meilleure) {
                meilleure = preference;
                // Just the file name is kept, even for a file found in a subfolder;
                // CheminFichierDesktop has to find the folder again.
                nom = f.filename().string();
            }
        }
    }
    return nom;
}

// Sets the default of the type in a mimeapps.list text, as "xdg-mime
// default" does: the type's line of [Default Applications] replaced, or added
// at the end of that group, which is created when missing.
std::string AvecDefaut(std::string_view contenu, const std::string& type,
                       const std::string& nomDesktop) {
    // The new line names one program and takes the place of the type's former list, so the other
    // names on that line are lost.
    const std::string ligne = type + "=" + nomDesktop;
    std::vector<std::string> lignes = Lignes(contenu);
    std::vector<std::string> r;
    bool dedans = false, trouve = false, ajoute = false;
    // Insertion index in r: one past the last non-empty line of the group. For the header, "a=b",
    // a blank line and "[X]", it is 2, so the new line goes right after "a=b" and the blank line
    // still separates the groups.
    std::size_t derniereDuGroupe = 0;
    for (const auto& l : lignes) {
        if (l.rfind("[Default Applications]", 0) == 0) {
            dedans = trouve = true;
            r.push_back(l);
            derniereDuGroupe = r.size();
            continue;
        }
        if (!l.empty() && l.front() == '[')
            dedans = false;
        // The first line of the type is the one replaced. Later ones are copied as they are, which
        // does no harm to look-ups since DefautsMimeapps stops at the first.
        if (dedans && !ajoute && l.rfind(type + "=", 0) == 0) {
            r.push_back(ligne);
            ajoute = true;
        } else {
            r.push_back(l);
        }
        if (dedans && !l.empty())
            derniereDuGroupe = r.size();
    }
    if (!ajoute) {
        if (trouve) {
            r.insert(r.begin() + static_cast<std::ptrdiff_t>(derniereDuGroupe), ligne);
        } else {
            // Final blank lines are cut and one is put back, so the new group is set apart by
            // exactly one; an empty text starts directly with the header.
            while (!r.empty() && r.back().empty())
                r.pop_back();
            if (!r.empty())
                r.emplace_back();
            r.emplace_back("[Default Applications]");
            r.push_back(ligne);
        }
    }
    std::string texte;
    for (const auto& l : r)
        texte += l + "\n";
    return texte;
}

// The MIME types listed by an existing ".desktop" file of the same program,
// so that associating a second extension keeps the first.
std::vector<std::string> TypesDejaListes(const std::string& cheminDesktop,
                                         const std::string& exec) {
    std::string contenu;
    if (!LireFichier(cheminDesktop, contenu))
        return {};
    // The comparison is made on the raw Exec text, so exec must be the string built by
    // LigneExecProgramme, escapes included. If the file belongs to another program its types are
    // not carried over, as the new file would claim them for this one.
    if (ValeurGroupe(contenu, "Desktop Entry", "Exec").value_or("") != exec)
        return {};
    return NomsListe(ValeurGroupe(contenu, "Desktop Entry", "MimeType").value_or(""));
}

// Runs a database refresh tool when it is installed; true when it is absent
// or succeeded.
bool Rafraichir(const std::string& outil, const std::string& dossier) {
    const std::string programme = platform::TrouverProgramme(outil);
    if (programme.empty())
        return true;
    // Both conditions are needed: the exit code means something only for a tool that ended within
    // the 60 seconds.
    const auto r = platform::ExecuterEtAttendre(programme, {dossier}, std::chrono::seconds(60));
    return r.Termine && r.CodeSortie == 0;
}

} // namespace

// One group is known here, and belonging to it means an effective user id of 0; another identifier
// gives false even for root.
bool AppartientAuGroupe(int identifiant) {
    return identifiant == kGroupeAdministrateurs && ::geteuid() == 0;
}

bool IsAdministrateur() {
    return AppartientAuGroupe(kGroupeAdministrateurs);
}

// Root for the overloads that receive none: an administrator's association goes to the machine's
// folders, another user's to their own.
TRacineRegistre RacineRegistre() {
    return IsAdministrateur() ? TRacineRegistre::Machine : TRacineRegistre::Utilisateur;
}

// Gives the folders to write to, while look-ups go through the whole lists. All the paths end with
// "/", since callers append file names to them.
TDossiersAssociation DossiersAssociation(TRacineRegistre racine) {
    TDossiersAssociation d;
    if (racine == TRacineRegistre::Utilisateur) {
        d.DonneesMime = platform::DossierDonneesUtilisateur();
        d.Configuration = platform::DossierConfigUtilisateur();
    } else {
        // The distribution's own folder is left to its packages.
        d.DonneesMime = "/usr/local/share/";
        // Takes the first system folder other than "/usr/share/": "/usr/share:/opt/data" gives
        // "/opt/data/". The comparison works without the final "/" in the variable because
        // ListeDossiers adds it. If no other folder is listed, the value set above stays.
        for (const auto& dossier : DossiersDonneesSysteme())
            if (dossier != "/usr/share/") {
                d.DonneesMime = dossier;
                break;
            }
        // The list is empty when XDG_CONFIG_DIRS is set but holds no absolute path, hence the
        // fallback before front() is called.
        const auto config = DossiersConfigSysteme();
        d.Configuration = config.empty() ? std::string("/etc/xdg/") : config.front();
    }
    d.Applications = d.DonneesMime + "applications/";
    return d;
}

// "Schema" with "SCH" gives "application/x-schema-sch". As the extension is part of the type, two
// extensions of one document type can have different defaults.
std::string TypeMimeAssociation(std::string_view nomType, std::string_view extension) {
    return "application/x-" + NomTypeFichier(nomType) + "-" +
           MinusculesAscii(ExtensionSansPoint(extension));
}

// Named after the document type alone, so its extensions share one ".desktop" file; that is why
// its MimeType list has to be merged when another extension is added.
std::string NomFichierDesktop(std::string_view nomType) {
    return NomTypeFichier(nomType) + ".desktop";
}

// Returns the MIME type the system gives to the extension, or an empty string. The first data
// folder with a match decides: weights are compared inside one globs2 file, so a heavier rule in a
// later folder does not count.
std::string TypeMimeExtension(std::string_view extension) {
    const std::string motif = "*." + MinusculesAscii(ExtensionSansPoint(extension));
    if (motif == "*.")
        return {};
    for (const auto& d : DossiersDonnees()) {
        std::string contenu;
        if (!LireFichier(d + "mime/globs2", contenu))
            continue;
        int meilleurPoids = -1;
        std::string type;
        for (const auto& l : Lignes(contenu)) {
            if (l.empty() || l.front() == '#')
                continue;
            // weight:type:glob[:flags]
            const std::size_t p1 = l.find(':');
            // For "50:text/plain:*.txt" p1 is 2 and p2 is 13, which gives the weight "50", the
            // type "text/plain" and the glob "*.txt". A line with fewer than two colons is
            // skipped.
            const std::size_t p2 = p1 == std::string::npos ? p1 : l.find(':', p1 + 1);
            if (p2 == std::string::npos)
                continue;
            const std::size_t p3 = l.find(':', p2 + 1);
            const std::string glob = l.substr(p2 + 1, p3 == std::string::npos ? p3 : p3 - p2 - 1);
            // With the "cs" flag the extension is compared in the case it was given: "*.C" matches
            // "C" and not "c". Otherwise both sides are put in lower case.
            const bool sensibleCasse =
                p3 != std::string::npos && l.find("cs", p3 + 1) != std::string::npos;
            const std::string voulu =
                sensibleCasse ? "*." + std::string(ExtensionSansPoint(extension)) : motif;
            if ((sensibleCasse ? glob : MinusculesAscii(glob)) != voulu)
                continue;
            int poids = 0;
            std::from_chars(l.data(), l.data() + p1, poids);
            // The strict comparison keeps the first of several rules of equal weight; starting at
            // -1 lets a weight of 0 be accepted.
            if (poids > meilleurPoids) {
                meilleurPoids = poids;
                type = l.substr(p1 + 1, p2 - p1 - 1);
            }
        }
        if (!type.empty())
            return type;
    }
    return {};
}

// Finds the full path of a desktop name, or gives an empty string. An empty name is accepted and
// finds nothing, so callers can pass the result of ProgrammeParDefautType straight in. A name
// holding "/" is refused, as a name is expected and not a path.
std::string CheminFichierDesktop(const std::string& nomDesktop) {
    if (nomDesktop.empty() || nomDesktop.find('/') != std::string::npos)
        return {};
    for (const auto& d : DossiersDonnees()) {
        std::error_code ec;
        const fs::path apps = fs::path(d) / "applications";
        if (!fs::is_directory(apps, ec))
            continue;
        // "vendor-app.desktop" may lie in "vendor/app.desktop".
        const std::size_t tiret = nomDesktop.find('-');
        // The split is made at the first dash: "a-b-c.desktop" is looked for as "a/b-c.desktop".
        // This form is tried before the plain name in the same folder.
        if (tiret != std::string::npos) {
            const fs::path p = apps / nomDesktop.substr(0, tiret) / nomDesktop.substr(tiret + 1);
            if (fs::is_regular_file(p, ec))
                return p.string();
        }
        if (fs::is_regular_file(apps / nomDesktop, ec))
            return (apps / nomDesktop).string();
        // Last try in this data folder: the full name in the direct subfolders, sorted so that the
        // same one is found each time.
        std::vector<fs::path> sous;
        for (fs::directory_iterator it(apps, ec), fin; !ec && it != fin; it.increment(ec))
            if (it->is_directory(ec))
                sous.push_back(it->path());
        std::sort(sous.begin(), sous.end());
        for (const auto& s : sous)
            if (fs::is_regular_file(s / nomDesktop, ec))
                return (s / nomDesktop).string();
    }
    return {};
}

// Gives a desktop name, not a path, or an empty string. The order of the stages is the order of
// precedence: configuration folders, the applications folders' own mimeapps.list, the older lists,
// then preference. The stages that use DefautDossier check that the program exists; the later ones
// do not, so callers still have to handle a name that leads nowhere.
std::string ProgrammeParDefautType(const std::string& typeMime) {
    if (typeMime.empty())
        return {};
    std::vector<std::string> configs{platform::DossierConfigUtilisateur()};
    for (auto& d : DossiersConfigSysteme())
        configs.push_back(std::move(d));
    for (const auto& d : configs) {
        const std::string nom = DefautDossier(d, typeMime);
        if (!nom.empty())
            return nom;
    }
    const auto donnees = DossiersDonnees();
    for (const auto& d : donnees) {
        const std::string nom = DefautDossier(d + "applications/", typeMime);
        if (!nom.empty())
            return nom;
    }
    // With "gnome-" in the variable, "gnome-defaults.list" and "gnome-mimeinfo.cache" are tried
    // before the names without prefix, and this in one data folder before the next one is opened.
    std::vector<std::string> prefixes;
    if (const auto p = platform::VariableEnvironnement("XDG_MENU_PREFIX"); p && !p->empty())
        prefixes.push_back(*p);
    prefixes.emplace_back();
    for (const auto& d : donnees)
        for (const auto& prefixe : prefixes)
            for (const char* fichier : {"defaults.list", "mimeinfo.cache"}) {
                const std::string nom =
                    DefautCache(d + "applications/" + prefixe + fichier, typeMime);
                if (!nom.empty())
                    return nom;
            }
    return DefautParPreference(typeMime);
}

// Returns the program as a full path followed by its arguments, or an empty list when there is
// nothing to run. The words stay separate, so a blank in the file name needs no quoting.
std::vector<std::string> CommandeDesktopPourFichier(const std::string& cheminDesktop,
                                                    const std::string& fichier) {
    std::string contenu;
    if (!LireFichier(cheminDesktop, contenu))
        return {};
    const auto exec = ValeurGroupe(contenu, "Desktop Entry", "Exec");
    if (!exec)
        return {};
    std::vector<std::string> commande;
    // Makes the file appear once. "prog -n %f %U" with "/tmp/a.txt" gives prog, "-n" and
    // "/tmp/a.txt": the first code is replaced, and the second falls to the test on two-character
    // codes and is dropped.
    bool place = false;
    for (const std::string& mot : MotsLigneExec(*exec)) {
        if (!place && (mot == "%f" || mot == "%F" || mot == "%u" || mot == "%U")) {
            commande.push_back(fichier);
            place = true;
            continue;
        }
        // The other field codes (%i, %c, %k, ...) stand for nothing here.
        if (mot.size() == 2 && mot[0] == '%')
            continue;
        commande.push_back(mot);
    }
    if (commande.empty())
        return {};
    // An Exec line without a file code still receives the file, as last argument.
    if (!place)
        commande.push_back(fichier);
    // This reference is taken after the last push_back, which could have moved the elements.
    // Writing through it puts the resolved path into the returned command.
    std::string& programme = commande.front();
    if (programme.empty() || programme.front() != '/')
        programme = platform::TrouverProgramme(programme);
    else if (::access(programme.c_str(), X_OK) != 0)
        programme.clear();
    if (programme.empty())
        return {};
    return commande;
}

// Chains the look-ups for "text/plain", so the user's own default editor is used. It gives false
// when any step finds nothing, and otherwise the result of the launch.
bool OuvrirAvecEditeurTexte(const std::string& fichier) {
    const std::string desktop = CheminFichierDesktop(ProgrammeParDefautType("text/plain"));
    if (desktop.empty())
        return false;
    std::vector<std::string> commande = CommandeDesktopPourFichier(desktop, fichier);
    if (commande.empty())
        return false;
    // A copy is needed: erase shifts the arguments into the first place, and a reference would
    // then name the first argument instead of the program.
    const std::string programme = commande.front();
    commande.erase(commande.begin());
    return platform::LancerProgramme(programme, commande);
}

// Decoding takes two passes because two layers of escapes lie on top of each other: the file's
// string escapes, then the quoting of the command. In the file, "C:\\\\x" in quotes becomes
// "C:\\x" after the first pass and C:\x after the second.
std::vector<std::string> MotsLigneExec(std::string_view valeur) {
    // The string escapes of the file first.
    std::string texte;
    for (std::size_t i = 0; i < valeur.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (valeur[i] != '\\' || i + 1 == valeur.size()) {
            texte += valeur[i];
            continue;
        }
        const char c = valeur[++i];
        switch (c) {
        case 's':
            texte += ' ';
            break;
        case 'n':
            texte += '\n';
            break;
        case 't':
            texte += '\t';
            break;
        case 'r':
            texte += '\r';
            break;
        case '\\':
            texte += '\\';
            break;
        default:
            // An unknown escape keeps its backslash, so that a sequence such as \" or \$ reaches
            // the second pass, which knows how to read it inside quotes.
            texte += '\\';
            texte += c;
        }
    }
    std::vector<std::string> mots;
    std::string mot;
    // dansMot is held apart from the text of the word so that "" in quotes counts as an empty
    // argument; testing mot.empty() would lose it.
    bool dansMot = false, entreGuillemets = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (entreGuillemets) {
            if (c == '\\' && i + 1 < texte.size() &&
                std::string_view("\"`$\\").find(texte[i + 1]) != std::string_view::npos) {
                mot += texte[++i];
            } else if (c == '"') {
                entreGuillemets = false;
            } else {
                mot += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (dansMot)
                mots.push_back(std::move(mot));
            // After std::move the string has an unspecified content, so it is cleared before the
            // next word is gathered.
            mot.clear();
            dansMot = false;
        } else if (c == '"') {
            // Quotes may open inside a word and do not end it: a"b c"d is the single word "ab cd".
            entreGuillemets = dansMot = true;
        } else if (c == '%' && i + 1 < texte.size() && texte[i + 1] == '%') {
            mot += '%';
            dansMot = true;
            ++i;
        } else {
            mot += c;
            dansMot = true;
        }
    }
    // Takes the last word, which no blank has closed; a text that ends inside quotes also gives
    // its word here.
    if (dansMot)
        mots.push_back(std::move(mot));
    return mots;
}

// Builds an Exec value for a program path. "/opt/my app/p" gives "/opt/my app/p" in quotes, then
// %f. TypesDejaListes compares this text with files already written, so a change of format here
// makes existing files look like another program's.
std::string LigneExecProgramme(std::string_view programme) {
    constexpr std::string_view kReserves = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    const bool guillemets = programme.find_first_of(kReserves) != std::string_view::npos;
    for (char c : programme) {
        // These four characters keep a special meaning inside quotes. They are also in kReserves,
        // so a path that holds one of them is quoted as a whole.
        if (guillemets && (c == '"' || c == '`' || c == '$' || c == '\\'))
            arg += '\\';
        if (c == '%')
            arg += '%';
        arg += c;
    }
    if (guillemets)
        arg = "\"" + arg + "\"";
    // The string escapes go on last, as MotsLigneExec removes them first. For /opt/a$b the quoting
    // gives \$ and this step \\$ in the file. The %f is added outside the quotes so that it stays
    // a word of its own.
    return ValeurDesktop(arg) + " %f";
}

namespace {

// The Exec value of the ".desktop" file that opens the document type by
// default; nothing when the type has no program or its file no command.
std::optional<std::string> ExecParDefautType(const std::string& type) {
    // The value comes back raw, with its escapes and field codes; callers pass it to MotsLigneExec
    // or convert the codes themselves.
    if (type.empty())
        return std::nullopt;
    const std::string chemin = CheminFichierDesktop(ProgrammeParDefautType(type));
    if (chemin.empty())
        return std::nullopt;
    std::string contenu;
    if (!LireFichier(chemin, contenu))
        return std::nullopt;
    return ValeurGroupe(contenu, "Desktop Entry", "Exec");
}

// The program word of the extension's association, as written.
std::optional<std::string> ProgrammeAssocie(std::string_view extension) {
    // Nothing means that no Exec line was found, while an empty string means that the line exists
    // but holds no word. LireAssociationExtension returns false for the first case and true for
    // the second.
    const auto exec = ExecParDefautType(TypeMimeExtension(extension));
    if (!exec)
        return std::nullopt;
    const auto mots = MotsLigneExec(*exec);
    return mots.empty() ? std::string() : mots.front();
}

// The program as a canonical path: a bare name is looked up in PATH.
std::string CheminCanonique(const std::string& programme) {
    if (programme.empty())
        return {};
    // A name with "/" is used as it stands. weakly_canonical accepts a path whose last parts do
    // not exist, and on an error the path is returned unresolved, so the comparison can still be
    // made.
    const std::string chemin = programme.find('/') == std::string::npos
                                   ? platform::TrouverProgramme(programme)
                                   : programme;
    if (chemin.empty())
        return {};
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(chemin, ec);
    return ec ? chemin : c.string();
}

} // namespace

// Gives the program word in upper case, without its arguments. The real letter case is lost, so
// the result serves for display; code that needs the path uses ProgrammeAssocieExtension. When
// false is returned, commande is left unchanged.
bool LireAssociationExtension(std::string_view extension, std::string& commande) {
    const auto programme = ProgrammeAssocie(extension);
    if (!programme)
        return false;
    commande = platform::Majuscules(*programme);
    return true;
}

// Answers two kinds of registry-style key from the desktop's files: ".sch" gives the MIME type,
// and a type followed by "\shell\open\command" gives its command line. The root is not used, as
// look-ups cover the user's and the system's folders together. Returns 0 on success, or
// kCleAbsente with valeur unchanged.
int LireValeurDefautCle(TRacineRegistre, std::string_view cle, std::string& valeur) {
    constexpr int kCleAbsente = 2;
    std::string c(cle);
    std::replace(c.begin(), c.end(), '\\', '/');
    if (!c.empty() && c.front() == '.') {
        const std::string type = TypeMimeExtension(c);
        if (type.empty())
            return kCleAbsente;
        valeur = type;
        return 0;
    }
    constexpr std::string_view kCommande = "/shell/open/command";
    // The suffix is cut from the end because a MIME type has a "/" of its own:
    // "text/plain/shell/open/command" leaves "text/plain". The "<=" refuses a key that has no type
    // before the suffix.
    if (c.size() <= kCommande.size() ||
        !platform::EgalSansCasse(std::string_view(c).substr(c.size() - kCommande.size()),
                                 kCommande))
        return kCleAbsente;
    const auto exec = ExecParDefautType(c.substr(0, c.size() - kCommande.size()));
    if (!exec)
        return kCleAbsente;
    // The desktop's file placeholders become the "%1" of a command line.
    std::string r;
    // "prog %f" becomes prog "%1". The rest of the raw Exec text is copied unchanged.
    for (std::size_t i = 0; i < exec->size(); ++i) {
        const char x = (*exec)[i];
        if (x == '%' && i + 1 < exec->size() &&
            std::string_view("fFuU").find((*exec)[i + 1]) != std::string_view::npos) {
            r += "\"%1\"";
            ++i;
        } else {
            r += x;
        }
    }
    valeur = r;
    return 0;
}

bool EcrireAssociationExtension(std::string_view extension, std::string_view nomType,
                                const std::string& programme, std::string_view description) {
    return EcrireAssociationExtension(extension, nomType, programme, description, RacineRegistre());
}

bool EcrireAssociationExtension(std::string_view extension, std::string_view nomType,
                                const std::string& programme, std::string_view description,
                                TRacineRegistre racine) {
    const std::string ext = ExtensionSansPoint(extension);
    // Checked before anything is written, so a refused call leaves no file behind. An absolute
    // path is required because the ".desktop" file will be read by other processes. The type name
    // needs no check here: NomTypeFichier filters it for file names and ValeurDesktop escapes it
    // for the Name key.
    if (!ExtensionValide(ext) || programme.empty() || programme.front() != '/' ||
        programme.find_first_of("\r\n") != std::string::npos ||
        std::string_view(description).find_first_of("\r\n") != std::string_view::npos)
        return false;
    const TDossiersAssociation d = DossiersAssociation(racine);
    const std::string type = TypeMimeAssociation(nomType, ext);
    const std::string base = NomTypeFichier(nomType);
    bool ok = true;

    // The document type.
    const std::string paquet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<mime-info "
                               "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                               "  <mime-type type=\"" +
                               type + "\">\n    <comment>" + TexteXml(description) +
                               "</comment>\n    <glob pattern=\"*." + MinusculesAscii(ext) +
                               "\"/>\n  </mime-type>\n</mime-info>\n";
    // The call stands to the left of "&&", here and in the steps below, so it is run even if an
    // earlier step failed; ok just remembers the failure.
    ok =
        EcrireFichier(d.DonneesMime + "mime/packages/" + base + "-" + MinusculesAscii(ext) + ".xml",
                      paquet) &&
        ok;

    // The program, with every type it already opened.
    const std::string nomDesktop = NomFichierDesktop(nomType);
    const std::string cheminDesktop = d.Applications + nomDesktop;
    const std::string exec = LigneExecProgramme(programme);
    // Has to be read before the file is rewritten below, or the extensions associated earlier
    // would be lost.
    std::vector<std::string> types = TypesDejaListes(cheminDesktop, exec);
    // Associating the same extension again must not list its type twice.
    if (std::find(types.begin(), types.end(), type) == types.end())
        types.push_back(type);
    std::string listeTypes;
    for (const auto& t : types)
        listeTypes += t + ";";
    const std::string desktop =
        "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + ValeurDesktop(nomType) +
        "\nComment=" + ValeurDesktop(description) + "\nExec=" + exec +
        "\nTerminal=false\nMimeType=" + listeTypes + "\nCategories=Development;Electronics;\n";
    ok = EcrireFichier(cheminDesktop, desktop) && ok;

    // The default.
    const std::string mimeapps = d.Configuration + "mimeapps.list";
    std::string ancien;
    // For a first association there may be no file: ancien then stays empty and AvecDefaut creates
    // the group.
    LireFichier(mimeapps, ancien);
    ok = EcrireFichier(mimeapps, AvecDefaut(ancien, type, nomDesktop)) && ok;

    // The desktop's databases.
    ok = Rafraichir("update-mime-database", d.DonneesMime + "mime") && ok;
    ok = Rafraichir("update-desktop-database", d.Applications) && ok;
    return ok;
}

// Compares complete file names, case included. Both sides go through NomFichierDesktop, so the
// names follow the rule used when files are written.
bool DesktopDeLaFamille(std::string_view nomDesktop) {
    static constexpr std::string_view kProgrammes[] = {
        "korvalin", "rividuzov", "orbisk", "gleamark", "vire", "transkel", "quillet", "scaldorn"};
    return std::any_of(std::begin(kProgrammes), std::end(kProgrammes),
                       [&](std::string_view p) { return nomDesktop == NomFichierDesktop(p); });
}

// Keeps the letter case of the path, unlike LireAssociationExtension. No association and an empty
// command both give an empty string.
std::string ProgrammeAssocieExtension(std::string_view extension) {
    return ProgrammeAssocie(extension).value_or("");
}

namespace {

// The mimeapps.list text without the family's programs on the type's lines
// of [Default Applications] and [Added Associations]; a line left with no
// program goes, the other programs stay in their order.
std::string SansDefautsFamille(std::string_view contenu, const std::string& type) {
    // If x.desktop is of the family and y.desktop is not, "type=x.desktop;y.desktop;" becomes
    // "type=y.desktop;".
    const std::string prefixe = type + "=";
    std::string r;
    bool dedans = false;
    for (const auto& l : Lignes(contenu)) {
        if (!l.empty() && l.front() == '[')
            dedans = l.rfind("[Default Applications]", 0) == 0 ||
                     l.rfind("[Added Associations]", 0) == 0;
        if (!dedans || l.rfind(prefixe, 0) != 0) {
            r += l + "\n";
            continue;
        }
        const std::string valeur = l.substr(prefixe.size());
        std::string reste;
        for (const auto& nom : NomsListe(valeur))
            if (!DesktopDeLaFamille(nom))
                reste += (reste.empty() ? "" : ";") + nom;
        // Leaving the line out altogether lets look-ups go on to the next file or stage for this
        // type.
        if (reste.empty())
            continue;
        // Keeps the final ";" as it was found, so that an ordinary line without a family program
        // comes out identical and reecrire does not see a change.
        if (!valeur.empty() && valeur.back() == ';')
            reste += ';';
        r += prefixe + reste + "\n";
    }
    return r;
}

// The ".desktop" text without the type in its MimeType line.
std::string SansTypeDesktop(std::string_view contenu, const std::string& type) {
    std::string r;
    bool dedans = false;
    for (const auto& l : Lignes(contenu)) {
        if (!l.empty() && l.front() == '[')
            dedans = l == "[Desktop Entry]";
        if (dedans && l.rfind("MimeType=", 0) == 0) {
            std::string reste;
            // 9 is the length of "MimeType=". The list is rebuilt with ";" after each type; if the
            // removed type was the last one, the key stays with an empty value and the program's
            // file remains in place.
            for (const auto& t : NomsListe(std::string_view(l).substr(9)))
                if (t != type)
                    reste += t + ";";
            r += "MimeType=" + reste + "\n";
            continue;
        }
        r += l + "\n";
    }
    return r;
}

} // namespace

bool RetirerAssociationExtension(std::string_view extension) {
    return RetirerAssociationExtension(extension, RacineRegistre());
}

bool RetirerAssociationExtension(std::string_view extension, TRacineRegistre racine) {
    const std::string ext = ExtensionSansPoint(extension);
    // The type comes from the system's own tables, so the removal acts on the type the extension
    // has now, even if it was not made by TypeMimeAssociation. Validity is tested first, and an
    // extension without a type has nothing to remove.
    const std::string type = ExtensionValide(ext) ? TypeMimeExtension(ext) : std::string();
    if (type.empty())
        return false;
    const TDossiersAssociation d = DossiersAssociation(racine);
    // retire tells that at least one file was changed, ok that no write or refresh failed. The
    // final result needs both, so it is also false when there was nothing to remove.
    bool retire = false, ok = true;
    // True when the file changed.
    auto reecrire = [&](const std::string& chemin, auto&& transformer) {
        // A file that is missing or cannot be read counts as unchanged and does not clear ok.
        std::string ancien;
        if (!LireFichier(chemin, ancien))
            return false;
        const std::string nouveau = transformer(ancien);
        // Identical text is not written again, which leaves the file alone and avoids a needless
        // database refresh.
        if (nouveau == ancien)
            return false;
        if (!EcrireFichier(chemin, nouveau)) {
            ok = false;
            return false;
        }
        retire = true;
        return true;
    };
    reecrire(d.Configuration + "mimeapps.list",
             [&](const std::string& c) { return SansDefautsFamille(c, type); });
    bool desktops = false;
    std::error_code ec;
    // Goes through the family's files in the applications folder. reecrire stands to the left of
    // "||", so later files are still rewritten once desktops is true. A missing folder sets ec and
    // the loop is skipped.
    for (fs::directory_iterator it(d.Applications, ec), fin; !ec && it != fin; it.increment(ec))
        if (DesktopDeLaFamille(it->path().filename().string()) && it->is_regular_file(ec))
            desktops = reecrire(it->path().string(),
                                [&](const std::string& c) { return SansTypeDesktop(c, type); }) ||
                       desktops;
    // The MIME packages stay as they are; the desktop's cache of the
    // programs' types follows the changed files.
    if (desktops)
        ok = Rafraichir("update-desktop-database", d.Applications) && ok;
    return retire && ok;
}

void ProposerAssociationExtension(std::string_view extension, std::string_view nomType,
                                  std::string_view description, bool& reessayer, bool signalerEchec,
                                  bool verifier) {
    ProposerAssociationExtension(extension, nomType, description, reessayer, signalerEchec,
                                 verifier, RacineRegistre());
}

void ProposerAssociationExtension(std::string_view extension, std::string_view nomType,
                                  std::string_view description, bool& reessayer, bool signalerEchec,
                                  bool verifier, TRacineRegistre racine) {
    // With the check turned off nothing is read or asked. reessayer keeps the caller's value
    // unless the user answers No to the first question or is asked the second one.
    if (!verifier)
        return;
    std::string commande;
    // commande is used just for the text of the message; the comparison below needs the path with
    // its real letter case.
    if (!LireAssociationExtension(extension, commande))
        commande.clear();
    const std::string exe = CheminExe();
    // The program of the association is compared with the running one as a
    // canonical path (links resolved, letter case kept).
    const std::string associe = CheminCanonique(ProgrammeAssocie(extension).value_or(""));
    // An extension without a program gives an empty path. Testing for it first keeps two empty
    // paths from passing for a match and hiding the question.
    if (!associe.empty() && associe == CheminCanonique(exe))
        return;
    const std::string sansPoint = ExtensionSansPoint(extension);
    // Without a "/" rfind gives npos, and npos + 1 is 0, so the whole name is kept.
    const std::string nomExe = exe.substr(exe.rfind('/') + 1);
    const std::string question =
        "Extension de fichier: " + platform::Majuscules(sansPoint) + "\r" +
        "Cette extension n'est pas associée à ce programme" + "." + "\r" + "\r" +
        "Pour information" + ": " + "\r" + "\r" + "Programme en cours de lancement" + ": " + "\r" +
        " - " + "Nom" + ": " + platform::Minuscules(nomExe) + "\r" + " - " + "Chemin complet" +
        ": " + platform::Minuscules(exe) + "\r" + "\r" +
        "Programme actuellement associé par le système" + ": " + "\r" + " - " +
        (commande.empty() ? std::string("( Aucun )") : platform::Minuscules(commande)) + "\r" +
        "\r" + "Voulez vous associer cette extension à ce programme" + " ?";
    // No is remembered: the question does not come back at every start (the
    // options dialog turns the check on again).
    if (AfficherMessage(question, TTypeMessage::Information, TBoutonsMessage::OuiNon) !=
        TReponseMessage::Oui) {
        reessayer = false;
        return;
    }
    // A success ends here, and so does a failure that the caller does not want reported; in both
    // cases reessayer is not touched.
    if (EcrireAssociationExtension(extension, nomType, exe, description, racine) || !signalerEchec)
        return;
    const std::string echec = std::string("Impossible de réaliser l'association suivante: ") +
                              "\r" + "\r" + "Extension: " + platform::Majuscules(extension) + "\r" +
                              "Programme à associer" + ": " + exe + "\r" + "\r" +
                              "Voulez vous toujours essayer au prochain lancement" + " ?";
    // The answer is stored either way: Yes sets reessayer to true, and another answer sets it to
    // false.
    reessayer = AfficherMessage(echec, TTypeMessage::Avertissement, TBoutonsMessage::OuiNon) ==
                TReponseMessage::Oui;
}

} // namespace foundation
