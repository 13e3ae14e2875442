/*
 * Walks folder trees and collects the entries whose names match a mask. Start splits the search
 * text into folder and mask pairs, Chercher checks the start folder, and a TParcours goes down
 * from it, sending events and filling the list of matches. Between entries the walk lets pending
 * messages run and then reads Stop, which is how a handler or another command can end it. The mask
 * comparison also stands alone for other code.
 */
#include "foundation/file_search.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace foundation {

namespace {

// A static inside a function is created at first use, so the routine can be installed whatever the
// order in which global objects are built.
std::function<void()>& Traitement() {
    static std::function<void()> traitement;
    return traitement;
}

using TIdentite = std::pair<dev_t, ino_t>;

// Describes the target of a link, plus faSymLink for the link itself, so a link to a folder counts
// as a folder and can be walked. st receives the same data, and is left untouched on failure.
TSearchRec Enregistrement(const std::string& chemin, std::string nom, struct stat* st = nullptr) {
    TSearchRec r;
    r.Name = std::move(nom);
    struct stat ls {};
    struct stat s {};
    const bool lien = ::lstat(chemin.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode);
    // When stat fails, the comma expression copies the link's own data into s and yields lien. A
    // link without a target is thus still described, while an entry that has vanished keeps just
    // its name.
    const bool ok = ::stat(chemin.c_str(), &s) == 0 || (s = ls, lien);
    if (!ok)
        return r;
    if (S_ISDIR(s.st_mode))
        r.Attr |= faDirectory;
    if (lien)
        r.Attr |= faSymLink;
    // Looks at the owner's write bit, not at what the current user may do.
    if ((s.st_mode & S_IWUSR) == 0)
        r.Attr |= faReadOnly;
    if (!r.Name.empty() && r.Name.front() == '.')
        r.Attr |= faHidden;
    r.Size = S_ISDIR(s.st_mode) ? 0 : static_cast<int64_t>(s.st_size);
    r.Time = s.st_mtime;
    if (st != nullptr)
        *st = s;
    return r;
}

// The names of a folder (without "." and ".."), in name order without regard
// to case, then byte order; empty when the folder cannot be read.
std::vector<std::string> ListerNoms(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (d == nullptr)
        return noms;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        noms.emplace_back(e->d_name);
    }
    ::closedir(d);
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        const int c = platform::ComparerSansCasse(a, b);
        // Names equal but for case, such as "a" and "A", are separated by their bytes, which keeps
        // the order the same from run to run.
        return c != 0 ? c < 0 : a < b;
    });
    return noms;
}

bool Correspond(const std::u32string& nom, std::size_t i, const std::u32string& masque,
                std::size_t j) {
    // Iterative glob with backtracking on the last "*".
    std::size_t etoile = std::u32string::npos;
    std::size_t reprise = 0;
    while (i < nom.size()) {
        if (j < masque.size() && (masque[j] == U'?' || masque[j] == nom[i])) {
            ++i;
            ++j;
        } else if (j < masque.size() && masque[j] == U'*') {
            // Notes the star and lets it match nothing at first; reprise is where the text after
            // it begins.
            etoile = j++;
            reprise = i;
        } else if (etoile != std::u32string::npos) {
            // On a mismatch the last star takes one more character and the rest of the mask is
            // tried again. For "aab" and "*ab", the first try fails at the second "a"; the star
            // then takes one "a" and "ab" matches.
            j = etoile + 1;
            i = ++reprise;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match an empty run, so "abc*" accepts "abc".
    while (j < masque.size() && masque[j] == U'*')
        ++j;
    return j == masque.size();
}

class TParcours {
public:
    TParcours(TFileSearch& fs, TStringList& trouves, const std::string& masque)
        : fs_(fs), trouves_(trouves), masque_(masque) {}

    // The folder must be empty or end with "/", because paths are made by joining it directly to
    // the names.
    void Explorer(const std::string& dossier, const TSearchRec& info) {
        if (fs_.OnChangeFolder)
            fs_.OnChangeFolder(dossier, info);
        const std::vector<std::string> noms = ListerNoms(dossier);
        for (const std::string& nom : noms) {
            if (!NomCorrespondMasque(nom, masque_))
                continue;
            const TSearchRec rec = Enregistrement(dossier + nom, nom);
            // The event comes before the path is added, so a handler does not yet find this match
            // in FilesFound. Folders whose names match are reported too.
            if (fs_.OnFileFind)
                fs_.OnFileFind(dossier, rec);
            trouves_.Add(dossier + nom);
            TraiterMessages();
            if (fs_.Stop)
                return;
        }
        if (!fs_.RecurseSubFolders)
            return;
        // The mask is not applied in this second pass: a search for "*.txt" must also enter
        // folders whose names do not match.
        for (const std::string& nom : noms) {
            TraiterMessages();
            if (fs_.Stop)
                return;
            struct stat st {};
            const std::string chemin = dossier + nom;
            const TSearchRec rec = Enregistrement(chemin, nom, &st);
            if ((rec.Attr & faDirectory) == 0)
                continue;
            // A folder is known by its device and inode, since a link reaches the same folder
            // under another path.
            if (!vus_.insert({st.st_dev, st.st_ino}).second)
                continue; // already walked: a link back into the tree
            Explorer(chemin + "/", rec);
            TraiterMessages();
            if (fs_.Stop)
                return;
        }
    }

    // Records the start folder before the walk; otherwise a link back to it would be entered once
    // more.
    void Marquer(const struct stat& st) { vus_.insert({st.st_dev, st.st_ino}); }

private:
    TFileSearch& fs_;
    TStringList& trouves_;
    const std::string& masque_;
    std::set<TIdentite> vus_;
};

} // namespace

void DefinirTraitementMessages(std::function<void()> traitement) {
    Traitement() = std::move(traitement);
}

void TraiterMessages() {
    if (Traitement())
        Traitement()();
}

bool NomCorrespondMasque(std::string_view nom, std::string_view masque) {
    // "*.*" needs its own case because the general comparison would demand a dot and refuse
    // "README".
    if (masque == "*.*" || masque == "*")
        return true;
    // Decoded to code points so that "?" stands for one character: "é" takes two bytes in UTF-8
    // but counts as one.
    return Correspond(platform::DecoderUtf8(platform::Minuscules(nom)), 0, platform::DecoderUtf8(platform::Minuscules(masque)), 0);
}

std::vector<std::pair<std::string, std::string>> DecomposerRecherche(std::string_view texte) {
    std::vector<std::pair<std::string, std::string>> r;
    std::string dossier;
    std::size_t debut = 0;
    bool premier = true;
    for (;;) {
        const std::size_t fin = texte.find(';', debut);
        const std::string_view partie = texte.substr(
            debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        const std::string chemin = premier ? std::string(partie) : dossier + std::string(partie);
        const std::size_t barre = chemin.rfind('/');
        dossier = barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
        r.emplace_back(dossier, barre == std::string::npos ? chemin : chemin.substr(barre + 1));
        premier = false;
        if (fin == std::string_view::npos)
            break;
        debut = fin + 1;
    }
    return r;
}

void TFileSearch::Chercher(const std::string& dossier, const std::string& masque) {
    struct stat st {};
    const std::string chemin = dossier.empty() ? "." : dossier;
    // A missing folder is passed over without an event, and Start goes on with the next part.
    if (::stat(chemin.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    std::string nomDossier = dossier;
    // Final slashes are removed so that "/home/src/" gives the name "src" for the record.
    while (nomDossier.size() > 1 && nomDossier.back() == '/')
        nomDossier.pop_back();
    const std::size_t barre = nomDossier.rfind('/');
    const TSearchRec info = Enregistrement(
        chemin, barre == std::string::npos ? nomDossier : nomDossier.substr(barre + 1));
    // Made anew for each part, so a second mask can walk the folders that the first one visited.
    TParcours parcours(*this, filesFound_, masque);
    parcours.Marquer(st);
    parcours.Explorer(dossier, info);
}

void TFileSearch::Start() {
    // A Stop set before the start is discarded; it counts only once the search is running.
    Stop = false;
    searching_ = true;
    filesFound_.Clear();
    for (const auto& [dossier, masque] : DecomposerRecherche(SearchFile)) {
        if (Stop)
            break;
        Chercher(dossier, masque);
    }
    // Fired after an early stop too, and while Searching() is still true.
    if (OnFinish)
        OnFinish();
    searching_ = false;
}

} // namespace foundation
