// Orbisk's pack-line routines: the interface language, the character
// helpers of the pack-line editor, the access to one field of a pack line,
// the building of a line from an association record, and the field labels
// in the three languages.
//
// A pack line holds 34 fields separated by ":"; field [n] is the text after
// the n-th ":" (field [00] before the first), and the last one, [33], is
// everything after the 33rd ":". Lines of more than two characters that
// begin with "//" are comments here (the board program's 3D export takes
// every line beginning with "/" as a comment; that rule stays there).
#pragma once

#include "render/pack_files.h"

#include <string>
#include <string_view>

namespace scene3d {

// The interface language of the program: 1 French, 2 Spanish, 3 English.
inline constexpr int kFrancais = 1;
inline constexpr int kEspagnol = 2;
inline constexpr int kAnglais = 3;
// 1 when the program starts; values outside 1..3 are refused (false).
int LangueInterface();
bool DefinirLangueInterface(int langue);

// One message in the three languages.
struct TTexte3 {
    const char* Francais;
    const char* Espagnol;
    const char* Anglais;
};
// The text of the current language.
std::string Texte(const TTexte3& t);

// The program whose pack files and scenes are edited.
enum class TLogicielToUse { lKorvalin, lEagle };

// The number of characters equal to c among the first n characters of the
// text (characters, not bytes: n is a caret position). n <= 0 gives 0; n
// beyond the text counts the whole text.
int NbCaractereAvant(std::string_view texte, char c, int n);
// The 1-based character position of the n-th character equal to c: true
// and that position, false when the text ends first. n <= 0 gives true and 0.
bool PositionNiemeCaractere(std::string_view texte, char c, int n, int& position);
// The first footprint folder of the folder settings exists as a folder.
bool IsDossierEmpreinteValide();

inline constexpr int kNbChampsPack = 34;
inline constexpr int kDernierChampPack = 33;

// Field n of the line. n = 33: the text after the 33rd ":" (empty and still
// found when there are fewer). Other n: not found when the line has fewer
// than n separators; else the text after the n-th up to the next one, empty
// when no separator follows.
bool LireChampPack(std::string_view ligne, int n, std::string& valeur);
// The line with field n replaced by the value; false and the line unchanged
// when a separator the field needs is missing, or when the value would
// change other fields (a ":" in a field before [33], a line end anywhere).
// The rest of the line is kept whole, whatever its length.
bool EcrireChampPack(std::string_view ligne, int n, std::string_view valeur, std::string& nouvelle);
// The 34 fields of the record joined by ":": yes/no as "1" or "0", reals
// with at most two decimals and ".", [22] and [23] as "0".
std::string EcrireLigneAssociation(const render::TLAssign& assign);

bool IsLigneCommentaire(std::string_view ligne);
bool IsLignePack(std::string_view ligne);

// The label of field n in the current language: the short one when court,
// else the long one; empty for n outside 0..33.
std::string NomChampPack(int n, bool court);

} // namespace scene3d
