/*
 * Turns the text of a document file into numbered lines, headers and fields, and builds the errors
 * raised when that text is not as expected. A TLignesDocument keeps the text, and Preparer cuts it
 * in one pass, checks the magic line and records where the headers are. Section, SousFichier and
 * Indices then only consult these tables, so Preparer must have succeeded before them. TChampsVue
 * splits one line into fields without copying characters, so the line must outlive it. Errors
 * carry the section, line and cause separately as well as in the message, so that outer layers can
 * add the file name without losing them.
 */
#include "model/reader_kit.h"

#include "foundation/numbers.h"
#include "foundation/text_record.h"
#include "model/pad.h"
#include "platform/utf8.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace model {

using foundation::EnTeteSection;
using foundation::TStringList;

namespace {

// The headers after which the lines up to an end header form a sub-file.
bool OuvreSousFichier(std::string_view nom) {
    // The separator is part of the prefix, so a longer word such as "#Composants" does not open a
    // sub-file.
    return nom.starts_with("#Composant" + std::string(foundation::kCarChamp)) ||
           nom.starts_with("#PlanMasse" + std::string(foundation::kCarChamp)) ||
           nom == "#PlanMassePrincipal";
}

} // namespace

// ---- Messages

std::string MessageSection(std::string_view section, int ligne, const std::string& cause) {
    return "Section \"" + std::string(section) + "\", ligne " + std::to_string(ligne) + " : " +
           cause;
}

std::string MessageFichier(const std::string& fichier) {
    return "Erreur de lecture du fichier " + foundation::CheminEntreGuillemets(fichier);
}

ELectureDocument ErreurSection(std::string_view section, int ligne, const std::string& cause) {
    return ELectureDocument(MessageSection(section, ligne, cause), std::string(section), ligne,
                            cause);
}

ELectureDocument ErreurDansFichier(const std::string& fichier, const ELectureDocument& e,
                                   std::string_view devant) {
    // Only the message grows: file name, then devant, then the old text. Section, line and cause
    // are passed on unchanged, so a handler can still read them after the wrapping.
    return ELectureDocument(MessageFichier(fichier) + "\r" + std::string(devant) + e.what(),
                            e.Section(), e.Ligne(), e.Cause());
}

ELectureDocument ErreurSectionFichier(const std::string& fichier, std::string_view section,
                                      int ligne, const std::string& cause) {
    return ErreurDansFichier(fichier, ErreurSection(section, ligne, cause));
}

ELectureDocument ErreurPasDuGenre(const std::string& fichier, std::string_view genre,
                                  const std::string& cause, int ligne) {
    // The section is left empty because the refusal concerns the file as a whole.
    return ELectureDocument("Le fichier " + foundation::CheminEntreGuillemets(fichier) +
                                " n'est pas un fichier " + std::string(genre) + ".\r" + cause,
                            "", ligne, cause);
}

std::string CausePremiereLigne(std::string_view magic) {
    return "La première ligne n'est pas \"" + std::string(magic) + "\".";
}

ELectureDocument ErreurFinInattendue(const std::string& fichier, TFinInattendue ou,
                                     const std::string& section, int ligne) {
    std::string cause = "Fin de fichier inattendue : ";
    switch (ou) {
    case TFinInattendue::Section:
        cause += "la section \"" + section + "\" n'est suivie d'aucun en-tête de section.";
        break;
    case TFinInattendue::SousFichier:
        cause += "le sous-fichier \"" + section + "\" n'est suivi d'aucun en-tête de section.";
        break;
    case TFinInattendue::SousFichierOuvert:
        cause += "le sous-fichier \"" + section + "\" n'est fermé par aucun en-tête de fin.";
        break;
    }
    return ErreurSectionFichier(fichier, section, ligne, cause);
}

// ---- Headers and values

bool IsNomFin(std::string_view nom) {
    // The cheap tests come first, so the capitals are made only for four-character names. "#fin"
    // and "#Fin" are accepted as well as "#FIN".
    if (nom.size() != 4 || nom[0] != '#')
        return false;
    return platform::Majuscules(nom) == "#FIN";
}

bool IsEnTeteFin(std::string_view ligne) {
    return IsEnTete(ligne) && IsNomFin(foundation::NomDeSection(ligne));
}

void ValeurHorsLimites(int32_t v) {
    throw foundation::EConversion("La valeur " + std::to_string(v) +
                                  " est hors des limites admises (" +
                                  std::to_string(-kCoordonneeMax) + " à " +
                                  std::to_string(kCoordonneeMax) + ").");
}

void VerifierDim(const TDimPastille& d) {
    VerifierValeur(d.L);
    VerifierValeur(d.H);
}

// ---- Fields

TChampsVue::TChampsVue(std::string_view ligne)
    : debutLigne_(ligne.data()), finLigne_(ligne.data() + ligne.size()) {
    // Each "·" (C2 B7) found from its second byte, looked for sixteen bytes
    // at a time (fields are short: a search call per field, or a branch per
    // byte, would cost more).
    const char* const debutLigne = debutLigne_;
    const char* const finLigne = finLigne_;
    // Counted in a local, which stays in a register.
    int n = 0;
    auto ajouter = [this, &n](const char* debut, const char* fin) {
        // The field is a pointer and a length into the caller's line; no character is copied.
        const TVue champ{debut, static_cast<std::size_t>(fin - debut)};
        if (n < kEnLigne)
            enLigne_[n] = champ;
        else
            Deborder(n, champ);
        ++n;
    };
    const char* debut = debutLigne;
    // The B7 at k closes a field when C2 comes before it.
    auto separateur = [&](std::size_t k) {
        // k is the B7, so the field stops before the C2 at k - 1 and the next one starts at k + 1.
        // In "12·5·" the B7s are at 3 and 6: the fields are bytes 0 to 1 and byte 4, and debut
        // ends at 7, the end of the line. Two adjacent separators give an empty field.
        ajouter(debut, debutLigne + k - 1);
        debut = debutLigne + k + 1;
    };
#if defined(__x86_64__) || defined(__i386__)
    // With SSE2: the B7s of each block of sixteen whose byte before is C2,
    // that byte carried from one block to the next; the last bytes, fewer
    // than sixteen, are copied into a block of zeros.
    const __m128i c2 = _mm_set1_epi8(static_cast<char>(0xC2));
    const __m128i b7 = _mm_set1_epi8(static_cast<char>(0xB7));
    // Either 0 or 1: whether the last byte of the previous block was C2.
    unsigned retenue = 0;
    auto bloc = [&](const char* octets, std::size_t i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets));
        const auto mC2 = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, c2)));
        const auto mB7 = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, b7)));
        // Shifting mC2 by one marks the bytes that follow a C2, and the AND keeps the B7s among
        // them. With C2 at 4 and B7 at 5, mC2 is 0x10, shifted to 0x20, which meets mB7 at bit 5.
        // Clearing the lowest bit each turn visits the separators from left to right, the order
        // separateur needs because it moves debut.
        for (unsigned m = mB7 & ((mC2 << 1) | retenue); m != 0; m &= m - 1)
            separateur(i + static_cast<std::size_t>(std::countr_zero(m)));
        // Bit 15 becomes bit 0 for the next block. Without it a separator whose C2 is byte 15 and
        // whose B7 is byte 16 would be missed.
        retenue = mC2 >> 15;
    };
    std::size_t i = 0;
    for (; i + 16 <= ligne.size(); i += 16)
        bloc(debutLigne + i, i);
    if (i < ligne.size()) {
        // The load takes sixteen bytes, which would run past the end of the line. The added zeros
        // match neither C2 nor B7, and the offset i still refers to the real line, so the fields
        // point there and not into this local array.
        char reste[16] = {};
        std::memcpy(reste, debutLigne + i, ligne.size() - i);
        bloc(reste, i);
    }
#else
    for (std::size_t i = 1; i < ligne.size(); ++i)
        if (debutLigne[i] == '\xB7' && debutLigne[i - 1] == '\xC2')
            separateur(i);
#endif
    // The text after the last separator is a field only when the line does
    // not end with the separator; an empty line is one empty field.
    if (debut < finLigne || n == 0)
        ajouter(debut, finLigne);
    n_ = n;
    // Done after the last field is added, because growing suite_ can move its storage. By then
    // suite_ holds all the fields, the first kEnLigne included.
    if (n_ > kEnLigne)
        champs_ = suite_.data();
}

void TChampsVue::Deborder(int n, TVue champ) {
    // The first overflow copies the fields already stored, so that one contiguous array serves
    // every index. This relies on the calls coming with n = kEnLigne, kEnLigne + 1 and so on.
    if (n == kEnLigne)
        suite_.assign(enLigne_, enLigne_ + kEnLigne);
    suite_.push_back(champ);
}

void TChampsVue::Absent(int i) const {
    // i counts from 0 but the message counts from 1: i = 2 is reported as field 3.
    throw foundation::EIndexListe("Champ n° " + std::to_string(i + 1) +
                                  " absent : la ligne compte " + std::to_string(Count()) +
                                  " champ(s).");
}

void TChampsVue::PasEntier(int i) const {
    throw foundation::EConversion("Champ n° " + std::to_string(i + 1) + " : \"" +
                                  std::string((*this)[i]) +
                                  "\" n'est pas une valeur entière correcte.");
}

double TChampsVue::Reel(int i) const {
    const std::string_view t = (*this)[i];
    if (auto v = foundation::EssayerTexteEnReel(t))
        return *v;
    throw foundation::EConversion("Champ n° " + std::to_string(i + 1) + " : \"" + std::string(t) +
                                  "\" n'est pas une valeur numérique correcte.");
}

// ---- The file step

std::size_t IndicePremiereLigneNonVide(const std::vector<std::string>& lignes) {
    std::size_t i = 0;
    // A line of spaces is not empty and stops the search. When every line is empty the result is
    // lignes.size(), which the caller must test before using it as an index.
    while (i < lignes.size() && lignes[i].empty())
        ++i;
    return i;
}

std::string LireTexteDocument(const std::string& fichier) {
    try {
        return foundation::LireTexteFichier(fichier);
    } catch (const foundation::EErreur& e) {
        throw ELectureDocument(MessageFichier(fichier) + "\r" + e.what(), "", 0, e.what());
    }
}

// ---- The lines of a board-family file

TLignesDocument::TLignesDocument(std::string texte, const std::string& fichier,
                                 std::string_view magic, std::string_view genre)
    : fichier_(fichier), texte_(std::move(texte)) {
    // Called once texte_ holds the text, since the cutting works on that member and not on the
    // parameter.
    Preparer(magic, genre);
}

TLignesDocument::TLignesDocument(const std::vector<std::string>& lignes, const std::string& fichier,
                                 std::string_view magic, std::string_view genre)
    : fichier_(fichier) {
    std::size_t taille = 0;
    // One byte more per line for the LF added below, so the text is built with a single
    // allocation.
    for (std::string_view l : lignes)
        taille += l.size() + 1;
    texte_.reserve(taille);
    for (std::string_view l : lignes) {
        texte_ += l;
        // Empty elements still produce a line, so as long as no element contains a line break,
        // element i gets line number i + 1 in the messages.
        texte_ += '\n';
    }
    Preparer(magic, genre);
}

// Returns only when the end header has been found, and throws otherwise. Afterwards numeros_[i] is
// the line number in the file of lignes_[i], and entetes_ holds ascending indices into lignes_,
// not line numbers.
void TLignesDocument::Preparer(std::string_view magic, std::string_view genre) {
    // The lines, split at CR LF, LF or CR; empty ones are skipped but
    // counted.
    const std::string_view t(texte_);
    std::size_t pos = 0;
    int numero = 0;
    // The next CR and LF, each found with memchr and kept until passed.
    auto chercher = [&t](char c, std::size_t depuis) {
        const void* p =
            depuis < t.size() ? std::memchr(t.data() + depuis, c, t.size() - depuis) : nullptr;
        // The end of the text stands for "none", so the smaller of the two positions is the end of
        // the line even when a terminator is missing.
        return p == nullptr ? t.size()
                            : static_cast<std::size_t>(static_cast<const char*>(p) - t.data());
    };
    std::size_t prochainCR = chercher('\r', 0);
    std::size_t prochainLF = chercher('\n', 0);
    auto suivante = [&](std::string_view& ligne) {
        if (pos >= t.size())
            return false;
        // A position is searched again only once passed. In a text with LF alone, prochainCR stays
        // at t.size(), which pos never exceeds, so the whole text is scanned for CR just once.
        if (prochainCR < pos)
            prochainCR = chercher('\r', pos);
        if (prochainLF < pos)
            prochainLF = chercher('\n', pos);
        const std::size_t fin = std::min(prochainCR, prochainLF);
        ligne = t.substr(pos, fin - pos);
        pos = fin;
        if (pos < t.size()) {
            // CR LF is passed as one terminator; otherwise each such line would be followed by an
            // empty one and the numbers would double. "A\r\nB\rC" gives A, B, C numbered 1, 2, 3.
            if (t[pos] == '\r' && pos + 1 < t.size() && t[pos + 1] == '\n')
                ++pos;
            ++pos;
        }
        ++numero;
        return true;
    };

    // The magic line is the first line that is not empty (trailing spaces
    // allowed).
    std::string_view premiere;
    bool trouvee = false;
    while (!trouvee && suivante(premiere))
        trouvee = !premiere.empty();
    // Only the end is trimmed: a space before the magic text makes the comparison fail.
    while (!premiere.empty() && (premiere.back() == ' ' || premiere.back() == '\t'))
        premiere.remove_suffix(1);
    // An empty text has read no line, so numero is still 0 and is raised to 1 for the message.
    if (!trouvee || premiere != magic)
        throw ErreurPasDuGenre(fichier_, genre, CausePremiereLigne(magic), std::max(numero, 1));

    // One pass: the non-empty lines up to the end header, the headers, and
    // which sub-file or section the file would stop in.
    // Room for lines of 32 bytes on average (a board's records are longer):
    // counting the lines first would cost another pass over the text.
    lignes_.reserve(t.size() / 32 + 16);
    numeros_.reserve(lignes_.capacity());
    // Not empty exactly while the pass is inside a sub-file; it then holds the header that opened
    // it.
    std::string sousFichier;
    // The last header outside the sub-files (a sub-file's own header counts).
    std::string dernierHaut;
    bool dernierEstSousFichier = false;
    int dernierEntete = -1;
    bool fin = false;
    std::string_view l;
    while (!fin && suivante(l)) {
        if (l.empty())
            continue;
        // The index this line will have once it is added below, so the header tables must be
        // filled before the push.
        const int i = static_cast<int>(lignes_.size());
        if (IsEnTete(l)) {
            std::string nom = foundation::NomDeSection(l);
            // Inside a sub-file an end header closes only that sub-file, and the other headers
            // leave dernierHaut alone. A file that contains a sub-file therefore needs a second
            // end header of its own.
            if (!sousFichier.empty()) {
                if (IsNomFin(nom))
                    sousFichier.clear();
            } else if (IsNomFin(nom)) {
                fin = true;
                // The file's end header is not stored among the lines, and whatever follows it is
                // not read.
                break;
            } else {
                dernierHaut = nom;
                dernierEstSousFichier = OuvreSousFichier(nom);
                if (dernierEstSousFichier)
                    sousFichier = nom;
            }
            entetes_.push_back(i);
            // The first header of a given name wins; a later duplicate enters entetes_ but not
            // this table. The name is moved here, so it must have been copied to dernierHaut and
            // sousFichier before.
            premiers_.try_emplace(std::move(nom), i);
            dernierEntete = i;
        }
        lignes_.push_back(l);
        numeros_.push_back(numero);
    }
    if (fin) {
        // The end header closes the last section.
        entetes_.push_back(static_cast<int>(lignes_.size()));
        return;
    }
    const int derniere = numero;
    // Tested first because an unclosed sub-file has also set dernierEntete and would otherwise be
    // reported as merely lacking a following header. With no header at all, the file is refused as
    // being of another kind.
    if (!sousFichier.empty())
        throw ErreurFinInattendue(fichier_, TFinInattendue::SousFichierOuvert, sousFichier,
                                  derniere);
    if (dernierEntete < 0)
        throw ErreurPasDuGenre(fichier_, genre, std::string(kCauseFinAbsente), derniere);
    throw ErreurFinInattendue(
        fichier_, dernierEstSousFichier ? TFinInattendue::SousFichier : TFinInattendue::Section,
        dernierHaut, derniere);
}

int TLignesDocument::Entete(std::string_view nom) const {
    const auto it = premiers_.find(std::string(nom));
    return it == premiers_.end() ? -1 : it->second;
}

bool TLignesDocument::Section(std::string_view nom, int& debut, int& fin) const {
    const int h = Entete(nom);
    if (h < 0)
        return false;
    debut = h + 1;
    // Strictly after h, so the header does not find itself. With headers at 0 and 4 and 9 stored
    // lines, entetes_ is 0, 4, 9 and the section at 4 covers 5 to 8: debut = 5, fin = 9, fin
    // excluded. Equal bounds mean an empty section.
    const auto suivant = std::upper_bound(entetes_.begin(), entetes_.end(), h);
    fin = *suivant; // the end header always follows
    return true;
}

bool TLignesDocument::SousFichier(std::string_view nom, TStringList& dest,
                                  std::vector<int>& numeros) const {
    TLignesVues vues;
    // dest and numeros are left untouched when the header is absent.
    if (!SousFichier(nom, vues, numeros))
        return false;
    dest.Clear();
    for (const std::string_view l : vues.Lignes)
        dest.Add(std::string(l));
    return true;
}

bool TLignesDocument::SousFichier(std::string_view nom, TLignesVues& dest,
                                  std::vector<int>& numeros) const {
    // The end header as the sub-file gives it, in capitals.
    static const std::string kFin = EnTeteSection(foundation::kSectionFin);
    const int h = Entete(nom);
    if (h < 0)
        return false;
    dest.Lignes.clear();
    numeros.clear();
    // Looks for an end header and not for the next header, so the sub-file keeps its own inner
    // sections, which Section would stop at.
    for (int i = h + 1; i < Count(); ++i) {
        const std::string_view l = Ligne(i);
        if (IsEnTeteFin(l)) {
            // The closing line is replaced by its standard spelling, so "#fin" in the file is
            // given as "#FIN", under its real line number.
            dest.Lignes.push_back(kFin);
            numeros.push_back(NumeroLigne(i));
            return true;
        }
        dest.Lignes.push_back(l);
        numeros.push_back(NumeroLigne(i));
    }
    // A sub-file closed by the file's own end header.
    dest.Lignes.push_back(kFin);
    // The end header is not a stored line here, so it gets the number after the last one: 41 when
    // the last stored line is 40.
    numeros.push_back(Count() > 0 ? NumeroLigne(Count() - 1) + 1 : 1);
    return true;
}

std::string_view TLignesVues::operator[](int i) const {
    if (i < 0 || i >= Count())
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(i, Count()));
    return Lignes[static_cast<std::size_t>(i)];
}

int TLignesVues::IndexOf(std::string_view ligne) const {
    for (int i = 0; i < Count(); ++i)
        if (Lignes[static_cast<std::size_t>(i)] == ligne)
            return i;
    return -1;
}

std::vector<int> TLignesDocument::Indices(std::string_view prefixe) const {
    std::vector<int> r;
    for (const auto& [nom, h] : premiers_) {
        if (!nom.starts_with(prefixe))
            continue;
        const std::string_view suite = std::string_view(nom).substr(prefixe.size());
        int n = -1;
        const auto [fin, ec] = std::from_chars(suite.data(), suite.data() + suite.size(), n);
        // Only a number in its plain form is kept: after the prefix, "12" gives 12, while "012",
        // "12a", "-1" and a number too large for an int are left out. Each kept number therefore
        // leads back to exactly one header name.
        if (ec == std::errc() && fin == suite.data() + suite.size() && n >= 0 &&
            std::to_string(n) == suite)
            r.push_back(n);
    }
    // The table is keyed by text, whose order is not the numeric one: "10" sorts before "2".
    std::sort(r.begin(), r.end());
    return r;
}

ELectureDocument TLignesDocument::Erreur(std::string_view section, int i,
                                         const std::string& cause) const {
    const int ligne = i >= 0 && i < Count() ? NumeroLigne(i) : 0;
    return ErreurSectionFichier(fichier_, section, ligne, cause);
}

} // namespace model
