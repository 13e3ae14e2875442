// What every document reader of the model shares: the read error and the
// way its message names the file, the section and the line; the bound on
// coordinates and lengths; the end header; the rule that a section holding
// one record must hold its first line; and the lines of a board-family file
// (board, block), checked and indexed by section header.
//
// Readers work on text or lines already in memory and load no file of their
// own: the entry points that open a document read its file with
// LireTexteDocument, hand the text to the reader, and load whatever the
// document names (pictures) only once it has been read.
#pragma once

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace model {

struct TDimPastille;

// Coordinates and lengths read from a document lie within ±100 m, so that
// later transforms and sums never overflow.
inline constexpr int32_t kCoordonneeMax = 10'000'000;

// A document that cannot be read: the message names the file (when known),
// the section and the line of the file, and why.
class ELectureDocument : public foundation::EFichier {
public:
    ELectureDocument(std::string message, std::string section, int ligne, std::string cause)
        : EFichier(std::move(message)), section_(std::move(section)), ligne_(ligne),
          cause_(std::move(cause)) {}

    // The section being read; empty when the file as a whole is refused.
    const std::string& Section() const { return section_; }
    // The line of the file (from 1); 0 when no line is to blame.
    int Ligne() const { return ligne_; }
    // The reason alone.
    const std::string& Cause() const { return cause_; }

private:
    std::string section_;
    int ligne_ = 0;
    std::string cause_;
};

// ---- Messages

// "Section "<section>", ligne <ligne> : <cause>".
std::string MessageSection(std::string_view section, int ligne, const std::string& cause);
// "Erreur de lecture du fichier "<fichier>"".
std::string MessageFichier(const std::string& fichier);

// The error of a line of a body read without its file.
ELectureDocument ErreurSection(std::string_view section, int ligne, const std::string& cause);
// The same error with the file named first, and `devant` before its message.
ELectureDocument ErreurDansFichier(const std::string& fichier, const ELectureDocument& e,
                                   std::string_view devant = {});
// The error of a line of a file.
ELectureDocument ErreurSectionFichier(const std::string& fichier, std::string_view section,
                                      int ligne, const std::string& cause);
// A file refused as a whole: "Le fichier ... n'est pas un fichier <genre>.".
ELectureDocument ErreurPasDuGenre(const std::string& fichier, std::string_view genre,
                                  const std::string& cause, int ligne);
// The cause given when the first line is not the format's magic line.
std::string CausePremiereLigne(std::string_view magic);
// The cause given when a file holds no end header and no section.
inline constexpr std::string_view kCauseFinAbsente = "L'en-tête de fin \"#FIN\" est absent.";

// Where a file without its end header stops.
enum class TFinInattendue : uint8_t {
    // In a section: no header follows it.
    Section,
    // Right after the header of a sub-file.
    SousFichier,
    // Inside a sub-file, which no end header closes.
    SousFichierOuvert
};
ELectureDocument ErreurFinInattendue(const std::string& fichier, TFinInattendue ou,
                                     const std::string& section, int ligne);

// ---- Headers and values

// foundation::IsEnTeteSection, the first two bytes looked at first: a
// header's first character is "¤", C2 A4 in UTF-8 (record lines rarely
// start with it, so most lines cost two compares).
inline bool IsEnTete(std::string_view ligne) {
    return ligne.size() >= 2 && ligne[0] == '\xC2' && ligne[1] == '\xA4' &&
           foundation::IsEnTeteSection(ligne);
}

// The section name "#FIN" in any case.
bool IsNomFin(std::string_view nom);
// The line is an end header (its name "#FIN" in any case).
bool IsEnTeteFin(std::string_view ligne);

// A coordinate or a length within ±kCoordonneeMax; EConversion otherwise.
[[noreturn]] void ValeurHorsLimites(int32_t v);
inline void VerifierValeur(int32_t v) {
    if (v < -kCoordonneeMax || v > kCoordonneeMax)
        ValeurHorsLimites(v);
}
inline void VerifierPoint(foundation::TPoint p) {
    VerifierValeur(p.X);
    VerifierValeur(p.Y);
}
void VerifierDim(const TDimPastille& d);

// The index of the first line that is not empty (the count when every line
// is): a file's magic line is looked for there.
std::size_t IndicePremiereLigneNonVide(const std::vector<std::string>& lignes);

// ---- Fields

// The fields of one record line as views into it (the line must outlive
// them), split as foundation::DecomposerLigne splits them and read by index
// with the same errors as foundation::TListeChamps; numbers are read in
// place, and only the fields asked as texts are copied.
class TChampsVue {
public:
    explicit TChampsVue(std::string_view ligne);
    TChampsVue(const TChampsVue&) = delete;
    TChampsVue& operator=(const TChampsVue&) = delete;

    int Count() const { return n_; }
    std::string_view operator[](int i) const {
        if (i < 0 || i >= n_)
            Absent(i);
        return {champs_[i].debut, champs_[i].taille};
    }
    std::string Texte(int i) const { return std::string((*this)[i]); }
    int32_t Entier(int i) const {
        // As foundation::EssayerTexteEnEntier reads it: an optional "-",
        // then decimal digits only, within 32 bits. Most fields are one
        // digit; up to eight digits are read as one word when the line holds
        // eight bytes from the first digit.
        const std::string_view t = (*this)[i];
        if (t.size() == 1 && static_cast<unsigned char>(t[0]) - unsigned{'0'} <= 9)
            return t[0] - '0';
        const char* p = t.data();
        const char* const fin = p + t.size();
        const bool negatif = p != fin && *p == '-';
        if (negatif)
            ++p;
        const auto n = static_cast<std::size_t>(fin - p);
        if (n - 1 < 8 && finLigne_ - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            // Each digit becomes its value; a byte of 10 or more (or a
            // borrow) among the n first sets its high bit in garde.
            const uint64_t x = w ^ 0x3030303030303030u;
            const uint64_t garde = (x | (x + 0x7676767676767676u)) & 0x8080808080808080u;
            const auto decalage = static_cast<unsigned>(8 * (8 - n));
            if ((garde & (~uint64_t{0} >> decalage)) != 0)
                PasEntier(i);
            const auto v = static_cast<int32_t>(HuitChiffres(x << decalage));
            return negatif ? -v : v;
        }
        bool valide = p != fin;
        uint64_t v = 0;
        for (; valide && p != fin; ++p) {
            const unsigned chiffre = static_cast<unsigned char>(*p) - unsigned{'0'};
            v = v * 10 + chiffre;
            valide = chiffre <= 9 && v <= uint64_t{1} << 31;
        }
        if (!valide || (!negatif && v == uint64_t{1} << 31))
            PasEntier(i);
        return negatif ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
    }
    int32_t EntierOu(int i, int32_t defaut) const { return i < Count() ? Entier(i) : defaut; }
    double Reel(int i) const;
    bool Booleen(int i) const { return Entier(i) != 0; }

private:
    // Up to kEnLigne fields in place; a longer line (a zone's points) in suite_.
    // Left unset beyond the n_ fields found, which costs nothing per line.
    struct TVue {
        const char* debut;
        std::size_t taille;
    };
    static constexpr int kEnLigne = 32;
    TVue enLigne_[kEnLigne];
    std::vector<TVue> suite_;
    const TVue* champs_ = enLigne_;
    int n_ = 0;
    const char* debutLigne_;
    const char* finLigne_;
    // Eight digit values, the first in the low byte, as one number.
    static uint32_t HuitChiffres(uint64_t v) {
        v = v * 10 + (v >> 8);
        return static_cast<uint32_t>(
            ((v & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32)) +
             ((v >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32))) >>
            32);
    }
    // Field n, beyond kEnLigne: the fields go on in suite_.
    void Deborder(int n, TVue champ);
    [[noreturn]] void Absent(int i) const;
    [[noreturn]] void PasEntier(int i) const;
};

// Two fields from `premier` as a point (foundation::LirePoint for either kind
// of fields).
template <class C> foundation::TPoint PointDesChamps(const C& champs, int premier) {
    return {champs.Entier(premier), champs.Entier(premier + 1)};
}

// ---- The file step

// The decoded text of a document file; ELectureDocument naming the file when
// it cannot be read.
std::string LireTexteDocument(const std::string& fichier);

// ---- The lines of a board-family file

// Lines viewed in a text, read by index as a TStringList reads them.
class TLignesVues {
public:
    std::vector<std::string_view> Lignes;
    int Count() const { return static_cast<int>(Lignes.size()); }
    std::string_view operator[](int i) const;
    // The index of the first line equal to the text, -1 when none is.
    int IndexOf(std::string_view ligne) const;
};

// The lines of a document file of the board family, checked and indexed.
// The decoded text is held whole; lines are views into it.
class TLignesDocument {
public:
    // Checks the text of a file (named `fichier` in the messages):
    // ELectureDocument when its first line is not `magic` ("n'est pas un
    // fichier " + genre), when it has no end header, or when it stops inside
    // a section or a sub-file.
    TLignesDocument(std::string texte, const std::string& fichier, std::string_view magic,
                    std::string_view genre);
    // The same over lines.
    TLignesDocument(const std::vector<std::string>& lignes, const std::string& fichier,
                    std::string_view magic, std::string_view genre);
    TLignesDocument(const TLignesDocument&) = delete;
    TLignesDocument& operator=(const TLignesDocument&) = delete;

    const std::string& Fichier() const { return fichier_; }
    // The non-empty lines before the end header, and each one's number in
    // the file (from 1).
    int Count() const { return static_cast<int>(lignes_.size()); }
    std::string_view Ligne(int i) const { return lignes_[static_cast<std::size_t>(i)]; }
    int NumeroLigne(int i) const { return numeros_[static_cast<std::size_t>(i)]; }

    // A header of that name is in the file.
    bool Existe(std::string_view nom) const { return Entete(nom) >= 0; }
    // The record lines of the first section of that name: indexes debut to
    // fin - 1. False when there is no such section.
    bool Section(std::string_view nom, int& debut, int& fin) const;
    // The sub-file that follows the first header of that name, up to its end
    // header (written here in capitals), with the file's line numbers.
    bool SousFichier(std::string_view nom, foundation::TStringList& dest,
                     std::vector<int>& numeros) const;
    // The same as views into the text (the end header into a constant).
    bool SousFichier(std::string_view nom, TLignesVues& dest, std::vector<int>& numeros) const;
    // The numbers n of the headers named prefixe + n (n written in decimal),
    // in increasing order.
    std::vector<int> Indices(std::string_view prefixe) const;

    // The error of a line (index i, or -1 for the file as a whole).
    ELectureDocument Erreur(std::string_view section, int i, const std::string& cause) const;

private:
    std::string fichier_;
    std::string texte_;
    std::vector<std::string_view> lignes_;
    std::vector<int> numeros_;
    std::vector<int> entetes_;
    std::unordered_map<std::string, int> premiers_;

    void Preparer(std::string_view magic, std::string_view genre);
    int Entete(std::string_view nom) const;
};

// Runs lire(); an error of it other than ELectureDocument is raised as
// erreur(cause), the ELectureDocument that names where it happened.
template <class F, class E> void LireOuSignaler(F&& lire, E&& erreur) {
    try {
        lire();
    } catch (const ELectureDocument&) {
        throw;
    } catch (const foundation::EErreur& e) {
        throw erreur(std::string(e.what()));
    }
}

// A section whose first line is required: when the section is present,
// ELectureDocument on its header if it holds no line, else lire(debut, fin)
// over its record lines (see TLignesDocument::Section), an error other than
// ELectureDocument naming the first line. False when the section is absent.
template <class F>
bool LirePremiereLigne(const TLignesDocument& doc, std::string_view section, F&& lire) {
    int debut = 0;
    int fin = 0;
    if (!doc.Section(section, debut, fin))
        return false;
    if (debut >= fin)
        throw doc.Erreur(section, debut - 1, "La section ne contient aucune ligne.");
    LireOuSignaler([&] { lire(debut, fin); },
                   [&](const std::string& cause) { return doc.Erreur(section, debut, cause); });
    return true;
}

} // namespace model
