/*
 * Turns netlist texts into plain records and keeps an index of the footprint files found on disk.
 * A file's bytes are decoded and split into lines first; a reader then takes all the lines and
 * returns its records, without touching any board or keeping state between calls. A line that
 * cannot be read throws ENetlist with the file and line, so the caller gets no partial result,
 * though the component list reader has no such check. The inventory is separate: a folder walk
 * fills a list and a name index that stores positions in that list, and searches depend on both
 * staying in step.
 */
#include "board/nets/netlist_readers.h"

#include "foundation/file_search.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/reader_kit.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace nets {

namespace {

bool EstSeparateur(char c) {
    return c == '\t' || c == ' ' || c == ',';
}

// Returns a view into the caller's text, which must outlive it; a text made of separators alone
// comes back empty.
std::string_view SansSeparateursFinaux(std::string_view s) {
    while (!s.empty() && EstSeparateur(s.back()))
        s.remove_suffix(1);
    return s;
}

// The items of a text split at runs of separators.
std::vector<std::string_view> Items(std::string_view s) {
    // Runs count as one separator, so "A,,B" gives two items and an empty field cannot be
    // expressed. The views point into s.
    std::vector<std::string_view> r;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && EstSeparateur(s[i]))
            ++i;
        const std::size_t debut = i;
        while (i < s.size() && !EstSeparateur(s[i]))
            ++i;
        // After trailing separators both loops stop at the end with i equal to debut, and no empty
        // item is stored.
        if (i > debut)
            r.push_back(s.substr(debut, i - debut));
    }
    return r;
}

// Being noreturn, it lets Entier and the readers end a branch here without a return value.
[[noreturn]] void Erreur(std::string_view fichier, int ligne, const std::string& quoi) {
    throw ENetlist("Fichier " + std::string(fichier) + ", ligne " + std::to_string(ligne) + " : " +
                   quoi);
}

int32_t Entier(std::string_view texte, std::string_view fichier, int ligne,
               std::string_view champ) {
    if (auto v = foundation::EssayerTexteEnEntier(texte))
        return *v;
    Erreur(fichier, ligne,
           std::string(champ) + " n'est pas un nombre entier : \"" + std::string(texte) + "\"");
}

// The first n characters (not bytes) of a UTF-8 text.
std::string_view Debut(std::string_view s, std::size_t n) {
    // LireCodePoint moves pos past a whole character, so the cut cannot split a multi-byte one: an
    // accented letter counts as 1 although it takes two bytes. A text shorter than n is returned
    // whole.
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n && pos < s.size(); ++k)
        platform::LireCodePoint(s, pos);
    return s.substr(0, pos);
}

} // namespace

std::string DecoderTexteNetlist(std::string_view octets) {
    if (octets.substr(0, 3) == "\xEF\xBB\xBF")
        octets.remove_prefix(3);
    // The choice holds for the whole text: a single invalid sequence makes all of it read as
    // Windows-1252. Plain ASCII gives the same result either way.
    if (platform::Utf8Valide(octets))
        return std::string(octets);
    return platform::Cp1252VersUtf8(octets);
}

std::vector<std::string> LignesNetlist(std::string_view octets) {
    return foundation::DecouperLignes(DecoderTexteNetlist(octets));
}

// ---- Transfer file

TFichierTransfert LireFichierTransfert(const std::vector<std::string>& lignes,
                                       std::string_view fichier) {
    TFichierTransfert r;
    // Line numbers (from 1) of the record lines of each section.
    std::unordered_map<std::string, std::vector<int>> sections;
    // Null means that lines are dropped, which covers those before the first section and those of
    // a repeated one. The pointer stays good while sections are added, because an unordered_map
    // does not move its elements when it grows.
    std::vector<int>* courante = nullptr;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (foundation::IsEnTeteSection(lignes[i])) {
            const std::string nom = foundation::NomDeSection(lignes[i]);
            // The first section of a name counts; a later one is skipped.
            courante = sections.count(nom) ? nullptr : &sections[nom];
        } else if (courante) {
            // Stored from 1 so the number can go straight into an error message; champs takes the
            // 1 off again to index the lines.
            courante->push_back(static_cast<int>(i) + 1);
        }
    }
    auto champs = [&](int n) {
        return foundation::DecomposerLigne(lignes[static_cast<std::size_t>(n - 1)]);
    };
    // Field numbers in the messages count from 0, as in the calls below.
    auto texte = [&](const foundation::TListeChamps& c, int i, int n) -> std::string {
        if (i >= c.Count())
            Erreur(fichier, n, "champ " + std::to_string(i) + " manquant");
        return c[i];
    };
    auto entier = [&](const foundation::TListeChamps& c, int i, int n) {
        return Entier(texte(c, i, n), fichier, n, "Le champ " + std::to_string(i));
    };
    // Indexing the map creates an empty entry for an absent section, so a file without it simply
    // yields no record.
    for (int n : sections["#Reseaux"]) {
        const foundation::TListeChamps c = champs(n);
        TReseau re;
        re.Num = entier(c, 0, n);
        re.NomC = texte(c, 1, n);
        re.Past = entier(c, 2, n);
        const int32_t genre = entier(c, 3, n);
        // Checked before the cast, so that Genre cannot hold a value outside the enumeration.
        if (genre < 0 || genre > static_cast<int32_t>(TGenreBroche::alim))
            Erreur(fichier, n, "genre de broche hors limites : " + std::to_string(genre));
        re.Genre = static_cast<TGenreBroche>(genre);
        re.NomB = texte(c, 4, n);
        r.Reseaux.push_back(std::move(re));
    }
    // The first line of the section alone is read; without one, both flags keep the defaults of
    // the record.
    const std::vector<int>& parametre = sections["#Parametre"];
    if (!parametre.empty()) {
        const int n = parametre.front();
        const foundation::TListeChamps c = champs(n);
        // The first flag is inverted: 0 in the file means true.
        r.PlusieursFeuilles = entier(c, 0, n) == 0;
        // The low byte alone decides: 256 gives false, 257 and -1 give true.
        r.CMS = (entier(c, 1, n) & 0xFF) != 0;
    }
    for (int n : sections["#Symbole"]) {
        const foundation::TListeChamps c = champs(n);
        TSymboleTransfert s;
        s.Ref = texte(c, 0, n);
        s.Val = texte(c, 1, n);
        s.Empreinte = texte(c, 2, n);
        s.EmpreinteCMS = texte(c, 3, n);
        s.Pos = {entier(c, 4, n), entier(c, 5, n)};
        // The board takes the position as it stands.
        try {
            model::VerifierPoint(s.Pos);
        } catch (const foundation::EConversion& e) {
            // The conversion error knows neither file nor line, so it is turned into an ENetlist
            // that gives both.
            Erreur(fichier, n, e.what());
        }
        // Fields 6 to 9 are required too, so a symbol record needs at least ten fields.
        for (int k = 0; k < 4; ++k)
            s.Vis[static_cast<std::size_t>(k)] = entier(c, 6 + k, n) != 0;
        r.Symboles.push_back(std::move(s));
    }
    return r;
}

// ---- Calay files

std::vector<TLigneCmp> LireFichierCmp(const std::vector<std::string>& lignes,
                                      bool creeParNetVardo) {
    std::vector<TLigneCmp> r;
    for (const std::string& brute : lignes) {
        if (brute.empty() || brute[0] == '-')
            continue;
        // The value comes first, then the designator, and the rest is the footprint: "10k R1 RES
        // 10" gives "10k", "R1" and "RES 10", inner space included.
        const std::string_view l = SansSeparateursFinaux(brute);
        TLigneCmp c;
        std::size_t i = 0;
        // Each call moves the shared position i, so the order of the two calls below decides which
        // field gets which item. At the end of the line it returns an empty text.
        auto item = [&] {
            while (i < l.size() && EstSeparateur(l[i]))
                ++i;
            const std::size_t debut = i;
            while (i < l.size() && !EstSeparateur(l[i]))
                ++i;
            return std::string(l.substr(debut, i - debut));
        };
        c.Val = item();
        c.Ref = item();
        while (i < l.size() && EstSeparateur(l[i]))
            ++i;
        std::string_view reste = l.substr(std::min(i, l.size()));
        // Otherwise the footprint is limited to 20 characters, then trimmed again because the cut
        // may fall just after a separator.
        if (!creeParNetVardo)
            reste = SansSeparateursFinaux(Debut(reste, 20));
        c.Empreinte = std::string(reste);
        // Leading separators are skipped, so an empty value means the line held nothing else. A
        // line lacking a designator or footprint is kept with empty texts.
        if (c.Val.empty())
            continue;
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<TLigneNet> LireFichierNet(const std::vector<std::string>& lignes,
                                      std::string_view fichier) {
    // The lines kept, with the number of their first file line.
    std::vector<std::pair<std::string, int>> gardees;
    // Dropping these lines before the joining lets a continuation work across an empty or "-"
    // line.
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (!lignes[i].empty() && lignes[i][0] != '-')
            gardees.push_back({lignes[i], static_cast<int>(i) + 1});
    // A line ending with ";" goes on with the next one.
    std::vector<std::pair<std::string, int>> jointes;
    for (auto& g : gardees) {
        // The ";" must be the very last character; a space after it ends the net. Joined lines
        // keep the number of the first one for errors. For example "/N1 U1(3);" and "R2(1)."
        // become "/N1 U1(3); R2(1).", read below as net "N1" with pins U1/3 and R2/1.
        if (!jointes.empty() && !jointes.back().first.empty() && jointes.back().first.back() == ';')
            jointes.back().first += " " + g.first;
        else
            jointes.push_back(std::move(g));
    }
    std::vector<TLigneNet> r;
    for (const auto& [texte, numero] : jointes) {
        std::string_view l = SansSeparateursFinaux(texte);
        // The last character closes the line and belongs to no item.
        if (!l.empty())
            l.remove_suffix(1);
        const std::vector<std::string_view> items = Items(l);
        // A name with fewer than two pins makes no connection; it is skipped before its pin is
        // checked.
        if (items.size() < 3)
            continue;
        TLigneNet net;
        // The first character of the name is dropped whatever it is. Items are not empty, so
        // substr(1) stays in range.
        net.Nom = std::string(items[0].substr(1));
        for (std::size_t k = 1; k < items.size(); ++k) {
            const std::string_view it = items[k];
            const std::size_t ouvre = it.find('(');
            if (ouvre == std::string_view::npos)
                Erreur(fichier, numero,
                       "broche sans numéro de pastille : \"" + std::string(it) + "\"");
            std::string_view num = it.substr(ouvre + 1);
            // Cutting at ")" also discards the ";" left by a joined line. Without a ")" the rest
            // of the item is taken as the number.
            num = num.substr(0, num.find(')'));
            net.Broches.push_back(
                {std::string(it.substr(0, ouvre)),
                 Entier(num, fichier, numero, "Le numéro de pastille de " + std::string(it))});
        }
        r.push_back(std::move(net));
    }
    return r;
}

std::vector<std::pair<std::string, std::string>>
LireFichierCorrespondance(const std::vector<std::string>& lignes, std::string_view fichier) {
    std::vector<std::pair<std::string, std::string>> r;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (!lignes[i].empty() && lignes[i][0] == '*')
            continue;
        const std::string_view l = SansSeparateursFinaux(lignes[i]);
        if (l.empty())
            continue;
        std::size_t fin = 0;
        while (fin < l.size() && !EstSeparateur(l[fin]))
            ++fin;
        std::size_t debut = fin;
        while (debut < l.size() && EstSeparateur(l[debut]))
            ++debut;
        // Trailing separators are already gone, so reaching the end here means there is no second
        // name.
        if (fin == l.size())
            Erreur(fichier, static_cast<int>(i) + 1,
                   "correspondance sans second nom : \"" + std::string(l) + "\"");
        // The second name is the whole rest of the line, inner spaces included: "A B C" pairs "A"
        // with "B C".
        r.push_back({std::string(l.substr(0, fin)), std::string(l.substr(debut))});
    }
    return r;
}

// ---- Footprint inventory

void TInventaireEmpreintes::Vider() {
    // Both go together, since the index holds positions in the list.
    liste_.clear();
    parNom_.clear();
}

void TInventaireEmpreintes::Ajouter(TZazSurDisk zaz) {
    // The index entry comes first: the current size is the position the footprint is about to
    // take, and its name must be read before the move empties it.
    parNom_[platform::Majuscules(zaz.Name)].push_back(static_cast<int>(liste_.size()));
    liste_.push_back(std::move(zaz));
}

namespace {

namespace fs = std::filesystem;

// The entries of a folder in name order (without regard to case): its
// ".cps" files, and its folders (symbolic links excluded, so the walk never
// leaves the library nor loops).
void EntreesDossier(const std::string& dossier, std::vector<std::string>& fichiers,
                    std::vector<std::string>& sousDossiers) {
    // The error_code forms keep file system errors from throwing. A folder that cannot be opened
    // gives empty lists, and a failure midway keeps the entries already found.
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nom = it->path().filename().string();
        std::error_code e;
        // Tested before is_directory, which follows links and would accept a link to a folder.
        if (it->is_symlink(e))
            continue;
        if (it->is_directory(e))
            sousDossiers.push_back(nom);
        else if (it->is_regular_file(e) && foundation::NomCorrespondMasque(nom, "*.cps"))
            fichiers.push_back(nom);
    }
    // The system lists entries in no fixed order; sorting makes the inventory repeatable, and with
    // it which of several files of the same name is found first.
    auto ordre = [](const std::string& a, const std::string& b) {
        return platform::ComparerSansCasse(a, b) < 0;
    };
    std::sort(fichiers.begin(), fichiers.end(), ordre);
    std::sort(sousDossiers.begin(), sousDossiers.end(), ordre);
}

// Files of a folder before those of its sub-folders, depth first.
void ParcourirDossier(const std::string& dossier, std::vector<TZazSurDisk>& trouves) {
    // The folder must end with "/": names are appended to it directly, and Chercher compares
    // against paths in that form.
    std::vector<std::string> fichiers, sousDossiers;
    EntreesDossier(dossier, fichiers, sousDossiers);
    for (const std::string& f : fichiers)
        trouves.push_back({f, dossier});
    for (const std::string& d : sousDossiers)
        ParcourirDossier(dossier + d + "/", trouves);
}

} // namespace

void TInventaireEmpreintes::Recenser(const std::vector<std::string>& bibliotheques,
                                     std::vector<std::pair<std::string, int>>* dossiersTrouves) {
    // Adds to what the inventory already holds, in the order of the libraries, so an earlier
    // library wins for a bare name. Footprints are taken from the folders below a library, not
    // from its top level.
    for (const std::string& bibliotheque : bibliotheques) {
        if (bibliotheque.empty())
            continue;
        std::string base = bibliotheque;
        if (base.back() != '/')
            base += '/';
        std::vector<std::string> fichiers, dossiers;
        EntreesDossier(base, fichiers, dossiers);
        for (const std::string& nom : dossiers) {
            if (nom[0] == '.')
                continue;
            std::vector<TZazSurDisk> trouves;
            ParcourirDossier(base + nom + "/", trouves);
            // Counted before the entries are moved out; the number includes sub-folders and can be
            // 0.
            if (dossiersTrouves)
                dossiersTrouves->push_back({base + nom, static_cast<int>(trouves.size())});
            for (TZazSurDisk& z : trouves)
                Ajouter(std::move(z));
        }
    }
}

// Returns a position in the list, or -1. The name comes without its extension: "r0805" is looked
// up as "R0805.CPS".
int TInventaireEmpreintes::Chercher(std::string_view nom) const {
    const std::size_t coupe = nom.find_last_of("/\\");
    if (coupe == std::string_view::npos) {
        const auto it = parNom_.find(platform::Majuscules(std::string(nom) + ".cps"));
        // The first one added is returned when several folders hold the name. The list of
        // positions is not empty, as Ajouter creates and fills it in one step.
        return it == parNom_.end() ? -1 : it->second.front();
    }
    std::string dossier(nom.substr(0, coupe));
    // Stored paths use "/", so a name written "cms\R0805" is compared as "CMS/" with the end of
    // each path, and "/LIB/CMS/" matches.
    std::replace(dossier.begin(), dossier.end(), '\\', '/');
    const std::string fin = platform::Majuscules(dossier + "/");
    const auto it = parNom_.find(platform::Majuscules(std::string(nom.substr(coupe + 1)) + ".cps"));
    if (it == parNom_.end())
        return -1;
    for (int i : it->second) {
        const std::string chemin = platform::Majuscules(liste_[static_cast<std::size_t>(i)].Path);
        // The size test comes first because the unsigned subtraction would wrap on a shorter path
        // and make compare throw.
        if (chemin.size() >= fin.size() &&
            chemin.compare(chemin.size() - fin.size(), fin.size(), fin) == 0)
            return i;
    }
    // A name given with a folder does not fall back on the same file elsewhere.
    return -1;
}

} // namespace nets
