/*
 * Holds a settings file in memory as sections of text lines, so comments, blank lines and
 * unrecognised lines survive a save. LireOctets splits the text and builds two levels of index,
 * from folded section names and folded keys to positions; reads go through these, and the first of
 * several duplicates wins. Writes and deletions edit the lines and set modifie_, and the disk
 * changes only when UpdateFile is called. Because the indexes store positions, they must be
 * brought up to date after lines or sections are added or removed.
 */
#include "platform/ini_file.h"

#include "platform/cp1252.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// --- Names and values ----------------------------------------------------

bool Blanc(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Rogner(std::string_view s) {
    while (!s.empty() && Blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Blanc(s.back()))
        s.remove_suffix(1);
    return s;
}

// The form in which section names and keys are compared: trimmed and lowercased one code point at
// a time, so " Largeur " and "LARGEUR" match. It serves for lookup only; the text keeps its own
// spelling.
std::string Plier(std::string_view nom) {
    nom = Rogner(nom);
    std::string r;
    r.reserve(nom.size());
    for (std::size_t pos = 0; pos < nom.size();)
        AjouterCodePoint(r, MinusculeCar(LireCodePoint(nom, pos)));
    return r;
}

// The section name of a "[name]" line; nothing for any other line.
std::optional<std::string_view> NomSection(std::string_view ligne) {
    ligne = Rogner(ligne);
    if (ligne.empty() || ligne.front() != '[')
        return std::nullopt;
    // The first "]" ends the name and anything after it is ignored: "[Vue] x" has it at 4 and
    // gives the three characters "Vue".
    const std::size_t fin = ligne.find(']');
    if (fin == std::string_view::npos)
        return std::nullopt;
    return Rogner(ligne.substr(1, fin - 1));
}

// The key of a "key=value" line; empty for any other line.
std::string_view CleDeLigne(std::string_view ligne) {
    const std::string_view r = Rogner(ligne);
    // An empty result also covers comments and lines such as "=x", which stay in the text but are
    // not indexed.
    if (r.empty() || r.front() == ';')
        return {};
    const std::size_t egal = ligne.find('=');
    if (egal == std::string_view::npos)
        return {};
    return Rogner(ligne.substr(0, egal));
}

std::string ValeurDeLigne(std::string_view ligne) {
    // Only the first "=" separates, so a value may contain others. One matching pair of quotes is
    // removed after trimming, which lets a quoted value keep its outer blanks: a=" x " gives " x
    // ". A lone quote is kept.
    std::string_view v = Rogner(ligne.substr(ligne.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool FinDeLigne(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Refuses names that would not read back as written: a "]" would cut the section name short, "="
// would split the key, and a leading ";" or "[" could turn the line into a comment or a section
// header.
void VerifierNoms(std::string_view section, std::string_view cle) {
    if (Rogner(section).empty() || FinDeLigne(section) ||
        section.find(']') != std::string_view::npos)
        throw EFichierIni("Nom de section non valide dans un fichier de paramètres: [" +
                          std::string(section) + "]");
    const std::string_view c = Rogner(cle);
    if (c.empty() || FinDeLigne(cle) || cle.find('=') != std::string_view::npos ||
        c.front() == ';' || c.front() == '[')
        throw EFichierIni("Nom de clé non valide dans un fichier de paramètres: " +
                          std::string(cle));
}

// The whole trimmed text must be a number in range: "12px" and "2147483648" give nothing.
std::optional<int32_t> Entier(std::string_view texte) {
    texte = Rogner(texte);
    if (texte.size() > 2 && texte[0] == '0' && (texte[1] == 'x' || texte[1] == 'X')) {
        // Hexadecimal is parsed unsigned so that all 32 bits can be given: "0xFFFFFFFF" becomes
        // -1.
        uint32_t v = 0;
        const auto fin = texte.data() + texte.size();
        const auto r = std::from_chars(texte.data() + 2, fin, v, 16);
        if (r.ec != std::errc() || r.ptr != fin)
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    int32_t v = 0;
    const auto fin = texte.data() + texte.size();
    const auto r = std::from_chars(texte.data(), fin, v, 10);
    if (texte.empty() || r.ec != std::errc() || r.ptr != fin)
        return std::nullopt;
    return v;
}

// The file's bytes; nothing when it does not exist.
std::optional<std::string> LireFichier(const std::string& chemin) {
    // Only ENOENT counts as a missing file. Other failures go on to LireOctetsFichier, which
    // reports them, so an unreadable file is not mistaken for an empty one.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0 && errno == ENOENT)
        return std::nullopt;
    return LireOctetsFichier(chemin);
}

} // namespace

// A missing file gives an empty set of sections, not an error.
IniFile::IniFile(std::string chemin) : chemin_(std::move(chemin)) {
    if (auto octets = LireFichier(chemin_))
        LireOctets(*octets);
}

void IniFile::LireOctets(std::string_view octets) {
    std::string texte;
    // A byte order mark followed by valid UTF-8 selects UTF-8. With invalid bytes after it, the
    // mark is dropped and the rest is read as Windows-1252.
    if (octets.starts_with("\xEF\xBB\xBF") && Utf8Valide(octets.substr(3)))
        texte = octets.substr(3);
    else
        texte = Cp1252VersUtf8(octets.starts_with("\xEF\xBB\xBF") ? octets.substr(3) : octets);
    preambule_.clear();
    sections_.clear();
    std::size_t debut = 0;
    auto ajouter = [&](std::string ligne) {
        if (auto nom = NomSection(ligne)) {
            Section s;
            // The name is a view into ligne, so it is copied before ligne is moved away.
            s.Nom = std::string(*nom);
            s.Entete = std::move(ligne);
            sections_.push_back(std::move(s));
            return;
        }
        Ligne l;
        // Lines before the first section get no key: they are written back but no lookup finds
        // them.
        if (!sections_.empty())
            l.Cle = Plier(CleDeLigne(ligne));
        l.Texte = std::move(ligne);
        (sections_.empty() ? preambule_ : sections_.back().Lignes).push_back(std::move(l));
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r' || texte[i] == '\n') {
            ajouter(texte.substr(debut, i - debut));
            // "\r\n" counts as one line end, while a lone "\r" or "\n" also ends a line. Without
            // the skip, each "\r\n" would yield an extra empty line.
            if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
                ++i;
            debut = i + 1;
        }
    }
    // A last line without a line end is kept; a final line end adds no empty line.
    if (debut < texte.size())
        ajouter(texte.substr(debut));
    for (auto& s : sections_)
        Indexer(s);
    IndexerSections();
    modifie_ = false;
}

// Every line ends with "\r\n" here, whatever line ends were read. The encoding is chosen for the
// whole file: one character outside Windows-1252 turns all of it into UTF-8 with a byte order
// mark.
std::string IniFile::Octets() const {
    std::string texte;
    auto ajouter = [&](const std::string& ligne) {
        texte += ligne;
        texte += "\r\n";
    };
    for (const auto& l : preambule_)
        ajouter(l.Texte);
    for (const auto& s : sections_) {
        ajouter(s.Entete);
        for (const auto& l : s.Lignes)
            ajouter(l.Texte);
    }
    // Windows-1252 when every character has a byte there, unless the text
    // begins with "ï»¿", whose bytes would read back as a byte order mark.
    std::string octets;
    if (EssayerUtf8VersCp1252(texte, octets) && !octets.starts_with("\xEF\xBB\xBF"))
        return octets;
    return "\xEF\xBB\xBF" + texte;
}

void IniFile::Indexer(Section& s) {
    s.Index.clear();
    // try_emplace does not replace an existing entry, so with "a=1" then "a=2" the index keeps the
    // first line.
    for (std::size_t i = 0; i < s.Lignes.size(); ++i)
        if (!s.Lignes[i].Cle.empty())
            s.Index.try_emplace(s.Lignes[i].Cle, i);
}

void IniFile::IndexerSections() {
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        index_.try_emplace(Plier(sections_[i].Nom), i);
}

// The pointer leads into sections_, so adding or erasing sections may invalidate it.
const IniFile::Section* IniFile::TrouverSection(std::string_view section) const {
    const auto it = index_.find(Plier(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section* IniFile::TrouverSection(std::string_view section) {
    const auto it = index_.find(Plier(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Ligne* IniFile::TrouverCle(std::string_view section, std::string_view cle) const {
    const Section* s = TrouverSection(section);
    if (s == nullptr)
        return nullptr;
    const auto it = s->Index.find(Plier(cle));
    return it == s->Index.end() ? nullptr : &s->Lignes[it->second];
}

bool IniFile::SectionExists(std::string_view section) const {
    return TrouverSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view cle) const {
    return TrouverCle(section, cle) != nullptr;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> r;
    // A repeated name is listed once, at its first place, because the index holds only the first
    // position.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (index_.at(Plier(sections_[i].Nom)) == i)
            r.push_back(sections_[i].Nom);
    return r;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> r;
    const Section* s = TrouverSection(section);
    if (s == nullptr)
        return r;
    for (std::size_t i = 0; i < s->Lignes.size(); ++i) {
        const auto& l = s->Lignes[i];
        // Skips later duplicates, and takes the key from the text to return it as spelled in the
        // file, not folded.
        if (!l.Cle.empty() && s->Index.at(l.Cle) == i)
            r.emplace_back(CleDeLigne(l.Texte));
    }
    return r;
}

std::string IniFile::ReadString(std::string_view section, std::string_view cle,
                                std::string_view defaut) const {
    const Ligne* l = TrouverCle(section, cle);
    return l == nullptr ? std::string(defaut) : ValeurDeLigne(l->Texte);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view cle, int32_t defaut) const {
    const Ligne* l = TrouverCle(section, cle);
    if (l == nullptr)
        return defaut;
    // A value that is not a number gives the default, just like a missing key.
    return Entier(ValeurDeLigne(l->Texte)).value_or(defaut);
}

bool IniFile::ReadBool(std::string_view section, std::string_view cle, bool defaut) const {
    // Any non-zero number is true. Words such as "true" are not numbers and give the default.
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view cle, std::string_view valeur) {
    VerifierNoms(section, cle);
    if (FinDeLigne(valeur))
        throw EFichierIni("Une valeur d'un fichier de paramètres ne peut pas tenir sur plusieurs "
                          "lignes (clé " +
                          std::string(cle) + ").");
    // Checks come before any change, so a refused write leaves the contents as they were.
    const std::string texte = std::string(Rogner(cle)) + "=" + std::string(valeur);
    Section* s = TrouverSection(section);
    if (s == nullptr) {
        // An empty line before the new section, unless the file is empty or
        // already ends with one.
        std::vector<Ligne>& fin = sections_.empty() ? preambule_ : sections_.back().Lignes;
        const std::string* derniere = !fin.empty()         ? &fin.back().Texte
                                      : !sections_.empty() ? &sections_.back().Entete
                                                           : nullptr;
        if (derniere != nullptr && !Rogner(*derniere).empty())
            fin.push_back(Ligne{});
        Section n;
        n.Nom = std::string(Rogner(section));
        n.Entete = "[" + n.Nom + "]";
        sections_.push_back(std::move(n));
        index_.try_emplace(Plier(section), sections_.size() - 1);
        // Taken only after the push_back, which may move the sections in memory.
        s = &sections_.back();
    }
    const std::string plie = Plier(cle);
    const auto it = s->Index.find(plie);
    if (it != s->Index.end()) {
        Ligne& l = s->Lignes[it->second];
        // Writing an identical line does not set modifie_. Otherwise the whole line is replaced,
        // with the caller's spelling of the key; its folded key and position stay the same, so the
        // index remains valid.
        if (l.Texte != texte) {
            l.Texte = texte;
            modifie_ = true;
        }
        return;
    }
    // A new key goes before the section's trailing blank lines, keeping the gap to the next
    // section: with "a=1" and "" present, pos drops from 2 to 1.
    std::size_t pos = s->Lignes.size();
    while (pos > 0 && Rogner(s->Lignes[pos - 1].Texte).empty())
        --pos;
    s->Lignes.insert(s->Lignes.begin() + static_cast<std::ptrdiff_t>(pos), Ligne{texte, plie});
    Indexer(*s);
    modifie_ = true;
}

void IniFile::WriteInteger(std::string_view section, std::string_view cle, int32_t valeur) {
    char tampon[16];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    WriteString(section, cle, std::string_view(tampon, static_cast<std::size_t>(r.ptr - tampon)));
}

void IniFile::WriteBool(std::string_view section, std::string_view cle, bool valeur) {
    WriteString(section, cle, valeur ? "1" : "0");
}

void IniFile::DeleteKey(std::string_view section, std::string_view cle) {
    Section* s = TrouverSection(section);
    if (s == nullptr)
        return;
    const std::string plie = Plier(cle);
    const auto avant = s->Lignes.size();
    // Duplicates in the section go too; removing only the first "a=1" would let a later "a=2"
    // become the value.
    std::erase_if(s->Lignes, [&](const Ligne& l) { return l.Cle == plie; });
    if (s->Lignes.size() != avant) {
        // The remaining lines have moved up, so the old positions are wrong.
        Indexer(*s);
        modifie_ = true;
    }
}

void IniFile::EraseSection(std::string_view section) {
    const std::string plie = Plier(section);
    const auto avant = sections_.size();
    // Sections repeating the name are removed together, or the next one would take the place of
    // the first in lookups.
    std::erase_if(sections_, [&](const Section& s) { return Plier(s.Nom) == plie; });
    if (sections_.size() != avant) {
        IndexerSections();
        modifie_ = true;
    }
}

void IniFile::UpdateFile() {
    if (chemin_.empty())
        throw EFichierIni("Fichier de paramètres sans nom.");
    // If the save throws, modifie_ keeps its value and the changes stay in memory for another
    // attempt.
    EcrireOctetsFichier(chemin_, Octets());
    modifie_ = false;
}

} // namespace platform
