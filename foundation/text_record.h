// The family's text-record syntax, shared by every document and line file:
// section header lines "¤name¤", record lines whose fields each end with "·",
// the end header "¤#FIN¤", the section readers, the field splitters, the
// point and font records, the check that keeps user texts free of the
// reserved characters, and the quote-aware splitter of spreadsheet lines.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace foundation {

// "¤" (U+00A4) around section names, "·" (U+00B7) after each field.
inline constexpr std::string_view kCarSection = "\xC2\xA4";
inline constexpr std::string_view kCarChamp = "\xC2\xB7";
inline constexpr char32_t kCodeSection = 0xA4;
inline constexpr char32_t kCodeChamp = 0xB7;
inline constexpr std::string_view kSectionFin = "#FIN";

// The line list of a file being read or written.
class TStringListFile : public TStringList {
public:
    using TStringList::TStringList;
    // Deletes every line of length 0 (lines of spaces stay).
    void SupprimerLigneVide();
    // Deletes every line whose first character is "/".
    void SupprimerCommentaire();
    // Empty lines, then comment lines.
    void Optimiser();
};

std::string EnTeteSection(std::string_view nom);
// True when the line's first and last characters are both "¤" (lines are
// never trimmed, so a trailing space makes a record line).
bool IsEnTeteSection(std::string_view ligne);
// The text between the first and the last character of a header line.
std::string NomDeSection(std::string_view ligne);

// Copies the record lines of the first section of that exact name, up to the
// next header, into dest (cleared first). False when there is no such
// section. A section that runs to the end of the lines without a following
// header raises EIndexListe: the file was cut short.
bool LireSection(std::string_view nom, const TStringList& source, TStringList& dest);
// Copies the embedded sub-file that follows the header of that exact name,
// inner headers included, up to the first end header written in any case,
// and ends the copy with the end header in upper case. False when absent;
// EIndexListe when no end header follows.
bool LireSousFichier(std::string_view nom, const TStringList& source, TStringList& dest);

// The same two readers over an index of the headers built once, so that a
// reader that takes many sections stays linear in the file size.
class TSectionsFichier {
public:
    explicit TSectionsFichier(const TStringList& source);
    bool Existe(std::string_view nom) const;
    bool LireSection(std::string_view nom, TStringList& dest) const;
    bool LireSousFichier(std::string_view nom, TStringList& dest) const;

private:
    const TStringList& source_;
    std::vector<int> entetes_;                      // line numbers of all header lines, in order
    std::vector<int> fins_;                         // line numbers of end headers (any case)
    std::unordered_map<std::string, int> premiers_; // name -> first header line
    int Debut(std::string_view nom) const;
};

// The fields of one record line, read by index. A missing field raises
// EIndexListe, a field that is not the number asked for EConversion, each
// naming the field.
class TListeChamps {
public:
    TListeChamps() = default;
    explicit TListeChamps(std::vector<std::string> champs) : champs_(std::move(champs)) {}

    int Count() const { return static_cast<int>(champs_.size()); }
    const std::string& operator[](int i) const;
    const std::string& Texte(int i) const { return (*this)[i]; }
    int32_t Entier(int i) const;
    // Integer of the field, or the default when the line is too short for it
    // (fields that older files lack).
    int32_t EntierOu(int i, int32_t defaut) const;
    double Reel(int i) const;
    bool Booleen(int i) const { return Entier(i) != 0; }
    const std::vector<std::string>& Champs() const { return champs_; }

private:
    std::vector<std::string> champs_;
};

// Splits at each "·": a·b· and a·b both give a, b; a··b· gives a, "", b;
// a·b·· gives a, b, ""; an empty line and "·" each give one empty field.
TListeChamps DecomposerLigne(std::string_view ligne);
// The same split at another character.
TListeChamps DecomposerLigneSur(std::string_view ligne, char32_t separateur);

// "X·Y·"
std::string EcrirePoint(TPoint p);
TPoint LirePoint(const TListeChamps& champs, int premier);
// Name, height, angle, colour, style, each followed by "·".
std::string EcrirePolice(const TPolice& police);
// Reads a font record line; an empty line gives the default font.
void LirePolice(std::string_view ligne, TPolice& police);
// Reads the five font fields that start at field `premier` of a line already
// split (a font embedded in a larger record), from fields of either kind
// (TListeChamps, or views into the line).
template <class C> TPolice PoliceDesChamps(const C& champs, int premier) {
    TPolice p;
    p.Nom = champs[premier];
    p.Haut = champs.Entier(premier + 1);
    p.Angle = champs.Entier(premier + 2);
    p.Color = champs.Entier(premier + 3);
    // Only the four style bits mean anything.
    p.Style = static_cast<TFontStyles>(champs.Entier(premier + 4) & 0x0F);
    return p;
}

// True when the text holds none of "¤", "·", LF, CR, and only characters the
// files' code page can hold.
bool TexteChampValide(std::string_view texte);

// Outside text (a netlist, a drawing, a Gerber or version-4 file) made fit
// for a record's text field, so that the document it enters saves and opens
// again: bytes that are not UTF-8 are read as Windows-1252, each line end
// (CR LF, CR or LF) becomes a space, "·" and "¤" become the stand-ins below,
// and a character the files' code page cannot hold becomes "?". Each text
// that changed gives one report line naming what was replaced.
inline constexpr std::string_view kRemplaceChamp = "\xE2\x80\xA2";   // "•"
inline constexpr std::string_view kRemplaceSection = "*";
inline constexpr std::string_view kRemplaceNonCodable = "?";

class TTextesImportes {
public:
    // The text as a field may hold it (TexteChampValide is true of it).
    std::string Convertir(std::string_view octets);
    // The same without a report line (a second copy of a text already
    // reported, such as a designator named again in a net).
    static std::string Nettoyer(std::string_view octets);
    // "Texte importé "<result>" : <what was replaced>.", one line a changed
    // text, in the order met.
    const std::vector<std::string>& Lignes() const { return lignes_; }

private:
    std::vector<std::string> lignes_;
};
std::string MessageCaracteresInterdits();
// The message for a refused text: the reserved characters one when it holds
// one, otherwise the one naming the characters files cannot hold.
std::string MessageTexteChampRefuse(std::string_view texte);
void AfficherCaracteresInterdits();
void AfficherCaracteresInterdits(std::string_view texte);
void AfficherCaracteresInterditsPosition(std::string_view texte, std::string_view position);
// True when the text holds neither "*" nor "?".
bool TexteSansJoker(std::string_view texte);
void AfficherJokerInterdit();
int NbCaractere(char32_t c, std::string_view texte);

// Options of DecouperTexte.
enum TOptionDecoupe : unsigned {
    odSupprimerVides = 1,       // drop empty items
    odGarderSeparateurs = 2,    // each separator is an item of its own
    odGarderApresDelimiteur = 4 // keep text after a closing delimiter
};

// Quote-aware split: items between the separator characters; text between an
// opening and a closing delimiter is not split, a doubled delimiter inside it
// gives one delimiter. Returns the number of separators that split the text.
// Raises EAnalyse for a delimiter that is also a separator, or an odd number
// of delimiters.
int DecouperTexte(std::string_view texte, std::vector<std::string>& items,
                  std::string_view separateurs, unsigned options = 0,
                  std::string_view delimiteurs = {});

} // namespace foundation
