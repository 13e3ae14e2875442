#include "platform/ini_file.h"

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

// --- Windows-1252 and UTF-8 ----------------------------------------------

// 0x80 to 0x9F; the rest of the code page is Latin-1. The five bytes the code
// page leaves undefined stand for the C1 controls of the same value.
constexpr std::array<char32_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kRemplacement = 0xFFFD;

// The code point at pos (moving pos past it); an invalid sequence gives
// kRemplacement and moves one byte.
char32_t LireCodePoint(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int n;
    char32_t c;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return kRemplacement;
    }
    if (pos + n >= s.size()) {
        ++pos;
        return kRemplacement;
    }
    for (int i = 1; i <= n; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kRemplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < minimum[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kRemplacement;
    }
    pos += n + 1;
    return c;
}

void AjouterCodePoint(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// An invalid sequence is the only one read as one byte above 0x7F.
bool Utf8Valide(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t avant = pos;
        if (LireCodePoint(s, pos) == kRemplacement && pos - avant == 1)
            return false;
    }
    return true;
}

std::string Cp1252VersUtf8(std::string_view octets) {
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (char o : octets) {
        const auto b = static_cast<unsigned char>(o);
        AjouterCodePoint(r, b >= 0x80 && b <= 0x9F ? kHaut[b - 0x80] : b);
    }
    return r;
}

std::optional<unsigned char> VersCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHaut.size(); ++i)
        if (kHaut[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// The text in Windows-1252; false when a character has no byte there.
bool EssayerCp1252(std::string_view utf8, std::string& octets) {
    octets.clear();
    octets.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto b = VersCp1252(LireCodePoint(utf8, pos));
        if (!b)
            return false;
        octets += static_cast<char>(*b);
    }
    return true;
}

// --- Names and values ----------------------------------------------------

// The letters of Windows-1252 in one case, so that names compare without
// regard to case.
char32_t Minuscule(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x160:
    case 0x152:
    case 0x17D:
        return c + 1;
    case 0x178:
        return 0xFF;
    default:
        return c;
    }
}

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

std::string Plier(std::string_view nom) {
    nom = Rogner(nom);
    std::string r;
    r.reserve(nom.size());
    for (std::size_t pos = 0; pos < nom.size();)
        AjouterCodePoint(r, Minuscule(LireCodePoint(nom, pos)));
    return r;
}

// The section name of a "[name]" line; nothing for any other line.
std::optional<std::string_view> NomSection(std::string_view ligne) {
    ligne = Rogner(ligne);
    if (ligne.empty() || ligne.front() != '[')
        return std::nullopt;
    const std::size_t fin = ligne.find(']');
    if (fin == std::string_view::npos)
        return std::nullopt;
    return Rogner(ligne.substr(1, fin - 1));
}

// The key of a "key=value" line; empty for any other line.
std::string_view CleDeLigne(std::string_view ligne) {
    const std::string_view r = Rogner(ligne);
    if (r.empty() || r.front() == ';')
        return {};
    const std::size_t egal = ligne.find('=');
    if (egal == std::string_view::npos)
        return {};
    return Rogner(ligne.substr(0, egal));
}

std::string ValeurDeLigne(std::string_view ligne) {
    std::string_view v = Rogner(ligne.substr(ligne.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool FinDeLigne(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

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

std::optional<int32_t> Entier(std::string_view texte) {
    texte = Rogner(texte);
    if (texte.size() > 2 && texte[0] == '0' && (texte[1] == 'x' || texte[1] == 'X')) {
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

std::string CheminEntreGuillemets(const std::string& chemin) {
    return "\" " + chemin + " \"";
}

// --- Files ---------------------------------------------------------------

class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The file's bytes; nothing when it does not exist.
std::optional<std::string> LireFichier(const std::string& chemin) {
    Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC));
    auto echec = [&](const std::string& raison) {
        throw EFichierIni("Impossible de lire le fichier de paramètres " +
                          CheminEntreGuillemets(chemin) + "\r" + raison);
    };
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        echec(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
        echec("C'est un dossier.");
    std::string octets;
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            echec(std::strerror(errno));
        }
        if (n == 0)
            break;
        octets.append(tampon, static_cast<std::size_t>(n));
    }
    return octets;
}

void EcrireFichier(const std::string& chemin, std::string_view octets) {
    const std::size_t barre = chemin.rfind('/');
    const std::string dossier =
        barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    std::string modele = dossier + "." + nom + ".XXXXXX";
    auto echec = [&](const std::string& quoi, int e) {
        throw EFichierIni("Impossible d'enregistrer le fichier de paramètres " +
                          CheminEntreGuillemets(chemin) + "\r" + quoi + ": " + std::strerror(e));
    };
    Descripteur fd(::mkostemp(modele.data(), O_CLOEXEC));
    if (fd.get() < 0)
        echec("Création du fichier temporaire", errno);
    const std::string temporaire = modele;
    auto abandonner = [&](const std::string& quoi) {
        const int e = errno;
        ::unlink(temporaire.c_str());
        echec(quoi, e);
    };
    struct stat st {};
    mode_t mode;
    if (::stat(chemin.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode = 0666 & ~masque;
    }
    if (::fchmod(fd.get(), mode) != 0)
        abandonner("Droits du fichier");
    std::size_t ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n = ::write(fd.get(), octets.data() + ecrit, octets.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            abandonner("Écriture");
        }
        ecrit += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        abandonner("Écriture");
    if (::close(fd.release()) != 0)
        abandonner("Écriture");
    if (::rename(temporaire.c_str(), chemin.c_str()) != 0)
        abandonner("Remplacement");
}

} // namespace

IniFile::IniFile(std::string chemin) : chemin_(std::move(chemin)) {
    if (auto octets = LireFichier(chemin_))
        LireOctets(*octets);
}

void IniFile::LireOctets(std::string_view octets) {
    std::string texte;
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
            s.Nom = std::string(*nom);
            s.Entete = std::move(ligne);
            sections_.push_back(std::move(s));
            return;
        }
        Ligne l;
        if (!sections_.empty())
            l.Cle = Plier(CleDeLigne(ligne));
        l.Texte = std::move(ligne);
        (sections_.empty() ? preambule_ : sections_.back().Lignes).push_back(std::move(l));
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r' || texte[i] == '\n') {
            ajouter(texte.substr(debut, i - debut));
            if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
                ++i;
            debut = i + 1;
        }
    }
    if (debut < texte.size())
        ajouter(texte.substr(debut));
    for (auto& s : sections_)
        Indexer(s);
    IndexerSections();
    modifie_ = false;
}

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
    std::string octets;
    if (EssayerCp1252(texte, octets))
        return octets;
    return "\xEF\xBB\xBF" + texte;
}

void IniFile::Indexer(Section& s) {
    s.Index.clear();
    for (std::size_t i = 0; i < s.Lignes.size(); ++i)
        if (!s.Lignes[i].Cle.empty())
            s.Index.try_emplace(s.Lignes[i].Cle, i);
}

void IniFile::IndexerSections() {
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        index_.try_emplace(Plier(sections_[i].Nom), i);
}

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
    return Entier(ValeurDeLigne(l->Texte)).value_or(defaut);
}

bool IniFile::ReadBool(std::string_view section, std::string_view cle, bool defaut) const {
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view cle, std::string_view valeur) {
    VerifierNoms(section, cle);
    if (FinDeLigne(valeur))
        throw EFichierIni("Une valeur d'un fichier de paramètres ne peut pas tenir sur plusieurs "
                          "lignes (clé " +
                          std::string(cle) + ").");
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
        s = &sections_.back();
    }
    const std::string plie = Plier(cle);
    const auto it = s->Index.find(plie);
    if (it != s->Index.end()) {
        Ligne& l = s->Lignes[it->second];
        if (l.Texte != texte) {
            l.Texte = texte;
            modifie_ = true;
        }
        return;
    }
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
    std::erase_if(s->Lignes, [&](const Ligne& l) { return l.Cle == plie; });
    if (s->Lignes.size() != avant) {
        Indexer(*s);
        modifie_ = true;
    }
}

void IniFile::EraseSection(std::string_view section) {
    const std::string plie = Plier(section);
    const auto avant = sections_.size();
    std::erase_if(sections_, [&](const Section& s) { return Plier(s.Nom) == plie; });
    if (sections_.size() != avant) {
        IndexerSections();
        modifie_ = true;
    }
}

void IniFile::UpdateFile() {
    if (chemin_.empty())
        throw EFichierIni("Fichier de paramètres sans nom.");
    EcrireFichier(chemin_, Octets());
    modifie_ = false;
}

} // namespace platform
