/*
 * Loads a pack file as UTF-8 lines and writes it back in the encoding and line ends it had, after
 * copying the previous content to a .bak file. Loading records the text's form and the file's
 * state on disk; saving requires a loaded file and renews that state, which is what the check for
 * outside changes compares against. Around this come a search of the lines that ignores case, a
 * bounded search history and the sorted list of model names found in the lines. The settings and
 * the line remembered for each pack go through an ini file.
 */
#include "scene3d/pack_file.h"

#include "foundation/folder_options.h"
#include "foundation/text_file.h"
#include "platform/cp1252.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "platform/process.h"
#include "platform/utf8.h"

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace scene3d {

// A missing path or anything but a regular file gives the default state. The time is held in
// nanoseconds, 2 s and 5 ns being 2000000005, and the size is kept beside it to tell apart two
// writes that carry the same time.
TFichierPack::TEtatDisque TFichierPack::Etat(const std::string& chemin) {
    struct stat s {};
    if (::stat(chemin.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return {};
    return {true, static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
            static_cast<int64_t>(s.st_size)};
}

TTextePack DecouperTextePack(std::string_view octets) {
    TTextePack t;
    // Plain ASCII passes as UTF-8, so an accent added later to such a file is saved as UTF-8. Only
    // bytes that are not valid UTF-8 select Cp1252.
    t.Codage = platform::Utf8Valide(octets) ? TCodagePack::Utf8 : TCodagePack::Cp1252;
    const std::string texte =
        t.Codage == TCodagePack::Utf8 ? std::string(octets) : platform::Cp1252VersUtf8(octets);
    // The file's line end is its first line's; a CR before LF belongs to
    // the line end only in a file of CR LF ends (elsewhere it is text, and
    // written back as it was).
    const std::size_t premiere = texte.find('\n');
    if (premiere != std::string::npos)
        t.FinLigne = premiere > 0 && texte[premiere - 1] == '\r' ? "\r\n" : "\n";
    const bool crlf = t.FinLigne == "\r\n";
    std::size_t debut = 0;
    // "a\n" gives the single line "a", with no empty line after it, while "a\n\n" gives "a" and
    // "". "a\nb" also gives two lines, and the missing final line end is kept apart in
    // FinaleTerminee.
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        const bool derniere = fin == std::string::npos;
        if (derniere)
            fin = texte.size();
        std::size_t finTexte = fin;
        if (crlf && !derniere && finTexte > debut && texte[finTexte - 1] == '\r')
            --finTexte;
        t.Lignes.emplace_back(texte, debut, finTexte - debut);
        debut = derniere ? texte.size() : fin + 1;
    }
    // An empty text counts as terminated, so the first line added to it is written with a line
    // end.
    t.FinaleTerminee = texte.empty() || texte.back() == '\n';
    return t;
}

namespace {

// The lines in the form of the text (its encoding and line ends).
std::string Assembler(const std::vector<std::string>& lignes, const TTextePack& forme) {
    std::string texte;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        texte += lignes[i];
        if (i + 1 < lignes.size() || forme.FinaleTerminee)
            texte += forme.FinLigne;
    }
    return forme.Codage == TCodagePack::Utf8 ? texte : foundation::Utf8VersCp1252(texte);
}

} // namespace

std::string AssemblerTextePack(const TTextePack& t) {
    return Assembler(t.Lignes, t);
}

bool TFichierPack::Lire(const std::string& chemin) {
    if (!platform::FichierExiste(chemin)) {
        Vider();
        return false;
    }
    // Taken before the bytes are read: a write by another program in between then shows up as an
    // outside change instead of going unnoticed.
    const TEtatDisque etat = Etat(chemin);
    TTextePack t = DecouperTextePack(platform::LireOctetsFichier(chemin));
    // The object is changed only once the file has been read and split, so an exception before
    // this point leaves the earlier contents in place. The lines live in Lignes alone; forme_
    // keeps just the encoding and line ends.
    Lignes = std::move(t.Lignes);
    t.Lignes.clear();
    forme_ = std::move(t);
    chemin_ = chemin;
    charge_ = true;
    etat_ = etat;
    return true;
}

// forme_ may stay as it is: saving is refused while charge_ is false, and the next successful load
// replaces it.
void TFichierPack::Vider() {
    Lignes.clear();
    chemin_.clear();
    charge_ = false;
    etat_ = {};
}

// Replaces the extension, or adds one when the file name has none: "/a/pack.dat" gives
// "/a/pack.bak". A dot in a folder name does not count, so "/a.b/pack" gives "/a.b/pack.bak".
std::string NomFichierBak(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    const std::size_t point = chemin.find_last_of('.');
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        return chemin + ".bak";
    return chemin.substr(0, point) + ".bak";
}

void TFichierPack::Enregistrer() {
    if (!charge_)
        throw platform::EFichier("Aucun fichier pack lu");
    // Encoded before anything is written, so that a line the file cannot
    // hold leaves both files as they were.
    const std::string octets = Assembler(Lignes, forme_);
    // The backup is completed before the pack itself is touched; if it fails, the exception leaves
    // the pack unchanged.
    if (platform::FichierExiste(chemin_)) {
        platform::TEnregistrementAtomique bak(NomFichierBak(chemin_));
        bak.Ecrire(platform::LireOctetsFichier(chemin_));
        bak.Valider();
    }
    platform::TEnregistrementAtomique fichier(chemin_);
    fichier.Ecrire(octets);
    fichier.Valider();
    // Without lines the file written is empty, and this gives the form that reading it back would
    // give.
    if (Lignes.empty())
        forme_.FinaleTerminee = true;
    // Without this, the program's own save would be reported as a change from outside.
    etat_ = Etat(chemin_);
}

// Also true when the file was deleted or replaced by something other than a regular file, since
// its state is then the default one.
bool TFichierPack::ModifieAuDehors() const {
    return charge_ && Etat(chemin_) != etat_;
}

namespace {

// The text in upper case, one code point an element, into `sortie` (kept
// between calls so that a search allocates nothing per line).
void MajusculesCodes(std::string_view texte, std::u32string& sortie) {
    // Never more code points than bytes.
    sortie.resize(texte.size());
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < texte.size()) {
        const auto octet = static_cast<unsigned char>(texte[pos]);
        if (octet < 0x80) {
            sortie[n++] = octet >= 'a' && octet <= 'z' ? octet - ('a' - 'A') : octet;
            ++pos;
        } else {
            // LireCodePoint moves pos past the bytes it reads, which is what advances the loop
            // here.
            sortie[n++] = platform::MajusculeCar(platform::LireCodePoint(texte, pos));
        }
    }
    sortie.resize(n);
}

} // namespace

// The line `depuis` is itself searched, so finding the next match means passing the last index
// plus one. A negative start counts as 0; an empty text or a start past the end gives −1.
int ChercherLignePack(const std::vector<std::string>& lignes, std::string_view texte, int depuis) {
    if (texte.empty())
        return -1;
    std::u32string cherche;
    MajusculesCodes(texte, cherche);
    // The searcher keeps iterators into cherche, which must stay unchanged for as long as it is
    // used.
    const std::boyer_moore_horspool_searcher chercheur(cherche.begin(), cherche.end());
    std::u32string ligne;
    for (std::size_t i = static_cast<std::size_t>(std::max(depuis, 0)); i < lignes.size(); ++i) {
        MajusculesCodes(lignes[i], ligne);
        if (std::search(ligne.begin(), ligne.end(), chercheur) != ligne.end())
            return static_cast<int>(i);
    }
    return -1;
}

// Newest first, in a fixed number of places: adding d to a, b, c gives d, a, b and drops c. A text
// already present, whatever its case, leaves the order as it was and returns false.
bool AjouterHistorique(THistorique& historique, const std::string& texte) {
    if (texte.empty())
        return false;
    for (const std::string& h : historique)
        if (platform::EgalSansCasse(h, texte))
            return false;
    // Runs from the end so that each entry is copied before it is overwritten.
    for (std::size_t i = historique.size() - 1; i > 0; --i)
        historique[i] = historique[i - 1];
    historique[0] = texte;
    return true;
}

std::vector<std::string> ListeModeles3D(const std::vector<std::string>& lignes) {
    std::vector<std::string> modeles;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string& ligne = lignes[i];
        if (ligne.empty() || ligne[0] == '/')
            continue;
        render::TLAssign assign;
        if (!render::LireLigneAssociation(ligne, static_cast<int>(i), assign) ||
            assign.MacroPV.empty())
            continue;
        // Drops the last character of the macro, whatever it is; the test for an empty macro above
        // keeps the length from going below zero.
        modeles.push_back(assign.MacroPV.substr(0, assign.MacroPV.size() - 1));
    }
    const auto avant = [](const std::string& a, const std::string& b) {
        return platform::ComparerSansCasse(a, b) < 0;
    };
    // Sorting puts names that differ only by case side by side, as unique needs. Being stable, it
    // keeps the spelling that comes first in the file: "Res" then "RES" leaves "Res".
    std::stable_sort(modeles.begin(), modeles.end(), avant);
    modeles.erase(std::unique(modeles.begin(), modeles.end(),
                              [](const std::string& a, const std::string& b) {
                                  return platform::EgalSansCasse(a, b);
                              }),
                  modeles.end());
    return modeles;
}

namespace {

constexpr std::string_view kSection = "Orbisk";
constexpr std::string_view kSectionHistorique = "Historique";
constexpr std::string_view kSectionLignes = "OldLine";

} // namespace

namespace {

// The folder of the renderer found on the path, else the usual one.
std::string DossierPovRayDefaut() {
    const std::string povray = platform::TrouverProgramme("povray");
    const std::size_t barre = povray.find_last_of('/');
    // Keeps the final slash: "/usr/local/bin/povray" gives "/usr/local/bin/".
    return barre == std::string::npos ? std::string("/usr/bin/") : povray.substr(0, barre + 1);
}

} // namespace

TReglagesOrbisk LireReglagesOrbisk(const platform::IniFile& ini) {
    TReglagesOrbisk r;
    const std::string dossier3D = foundation::DossierDocumentsFamille() + "3D/";
    r.Langage = ini.ReadInteger(kSection, "langage", kFrancais);
    r.DirPvExe = ini.ReadString(kSection, "dir_pvexe", "povray");
    r.DirPv = ini.ReadString(kSection, "dir_pv", DossierPovRayDefaut());
    r.DirInc = ini.ReadString(kSection, "dir_INC", dossier3D);
    r.DirDat = ini.ReadString(kSection, "dir_dat", dossier3D);
    r.DirVignette = ini.ReadString(kSection, "dir_vignette", dossier3D);
    r.DirFsPov = ini.ReadString(kSection, "Dir_FsPOV", dossier3D);
    r.Pack = ini.ReadString(kSection, "pack", "kv3d_packperso.dat");
    r.Recherche = ini.ReadString(kSection, "recherche", "");
    r.TailleLB = ini.ReadInteger(kSection, "tailleLB", 8);
    r.OldFile = ini.ReadString(kSection, "OldFile", "");
    // Any value other than 1 selects lKorvalin.
    r.Soft = ini.ReadInteger(kSection, "Soft", 0) == 1 ? TLogicielToUse::lEagle
                                                       : TLogicielToUse::lKorvalin;
    // History keys count from 1, and a missing one gives an empty entry.
    for (std::size_t i = 0; i < r.Historique.size(); ++i)
        r.Historique[i] = ini.ReadString(kSectionHistorique, std::to_string(i + 1), "");
    return r;
}

void EcrireReglagesOrbisk(platform::IniFile& ini, const TReglagesOrbisk& r) {
    ini.WriteInteger(kSection, "langage", r.Langage);
    ini.WriteString(kSection, "dir_pvexe", r.DirPvExe);
    ini.WriteString(kSection, "dir_pv", r.DirPv);
    ini.WriteString(kSection, "dir_inc", r.DirInc);
    ini.WriteString(kSection, "dir_dat", r.DirDat);
    ini.WriteString(kSection, "dir_vignette", r.DirVignette);
    ini.WriteString(kSection, "Dir_FsPOV", r.DirFsPov);
    ini.WriteString(kSection, "pack", r.Pack);
    ini.WriteString(kSection, "recherche", r.Recherche);
    ini.WriteInteger(kSection, "tailleLB", r.TailleLB);
    ini.WriteString(kSection, "OldFile", r.OldFile);
    ini.WriteInteger(kSection, "Soft", r.Soft == TLogicielToUse::lEagle ? 1 : 0);
    for (std::size_t i = 0; i < r.Historique.size(); ++i)
        ini.WriteString(kSectionHistorique, std::to_string(i + 1), r.Historique[i]);
}

// Turns a path into a key free of characters that have a meaning in an ini file: "/tmp/A=b"
// becomes "/tmp/%41%3Db". Capitals are escaped too, so paths differing only by case get keys that
// differ by more than case. Escaping % itself keeps two paths from sharing a key.
std::string CleLigneMemorisee(const std::string& chemin) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string cle;
    for (const char c : chemin) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || c == '=' || c == '[' || c == ']' || c == ';' || (c >= 'A' && c <= 'Z') ||
            u < 0x20 || u >= 0x80) {
            cle += '%';
            cle += kHex[u >> 4];
            cle += kHex[u & 15];
        } else {
            cle += c;
        }
    }
    return cle;
}

// Gives −1 when no line is remembered for this path.
int LireLigneMemorisee(const platform::IniFile& ini, const std::string& chemin) {
    return ini.ReadInteger(kSectionLignes, CleLigneMemorisee(chemin), -1);
}

void EcrireLigneMemorisee(platform::IniFile& ini, const std::string& chemin, int index) {
    ini.WriteString(kSectionLignes, CleLigneMemorisee(chemin), std::to_string(index));
}

} // namespace scene3d
