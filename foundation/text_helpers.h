// Small routines on texts, paths, numbers, dates, numbered names and values
// with a multiplier that the whole system shares. A "character" here is a
// code point of the UTF-8 text, never a byte. Paths use "/" between folders
// and a folder text ends with "/". None of these routines consult the
// process locale.
#pragma once

#include "foundation/text_file.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace foundation {

// --- Texts ---------------------------------------------------------------

// The last character; a space for an empty text.
char32_t DernierCaractere(std::string_view texte);
// The last character as a text; empty for an empty text.
std::string DernierCaractereTexte(std::string_view texte);
std::string SansDernierCaractere(std::string_view texte);
// Removes leading occurrences of the character; at least one character stays.
void SupprimerCaractereDebut(std::string& texte, char32_t c);
// The first character in upper case, the rest unchanged.
std::string PremiereLettreMajuscule(std::string_view texte);
// True when empty or made of spaces only.
bool IsTexteVide(std::string_view texte);
bool MemeTexte(std::string_view texte1, std::string_view texte2, bool ignorerCasse);
// True when the text ends with the ending (both upper-cased when case is
// ignored); false when either is empty.
bool TexteFinitPar(std::string_view fin, std::string_view texte, bool ignorerCasse);
// A text of at most `largeur` characters followed by largeur - length + 1
// spaces (one character longer than the width); a longer text unchanged.
std::string CompleterEspaces(std::string_view texte, int largeur);
// `nombre` copies of the character; empty when nombre <= 0.
std::string RepeterCaractere(char32_t c, int nombre);
// An empty line, a dash line, "|   " + text + "   |", a dash line; the dash
// lines are as long as the framed line.
void AjouterTitreEncadre(TStringList& liste, std::string_view texte);
// Adds the text unless the list already holds it (exact comparison).
void AjouterTexteSiNouveau(TStringList& liste, std::string_view texte);
void EchangerTexte(std::string& a, std::string& b);
void EchangerEntier(int32_t& a, int32_t& b);
// Style 1 "vrai"/"faux", 2 "O"/"N", 3 "oui"/"non"; empty for other styles.
std::string TexteBooleen(bool valeur, int style);
// The address as upper-case hexadecimal, one digit per nibble of a pointer
// ("000000000040A1F0" on a 64-bit system).
std::string TextePointeur(const void* reference);

// --- Paths and file names ------------------------------------------------

// The name without its final extension: the text from the last "." of the
// file name part (after the last "/" or "\") on is dropped.
std::string SansExtension(std::string_view nom);
// The file name part of the path without its extension.
std::string NomFichierSansExtension(std::string_view chemin);
// Both give an empty text for an empty extension.
std::string ExtensionSansPoint(std::string_view extension);
std::string ExtensionAvecPoint(std::string_view extension);
// Adds the final "/" of a folder when missing; an empty text stays empty (it
// names no folder, and must not turn into the root).
void AjouterAntislashFinal(std::string& dossier);
// The part up to and including the first folder separator ("/" after the
// root "/" of an absolute path), "...", then the part from the last "/";
// unchanged when that would not make it shorter.
std::string AbregerChemin(std::string_view chemin);
// A path of at most 50 characters unchanged, a longer one abbreviated by
// AbregerChemin (recent-file menus).
std::string RaccourcirChemin(std::string_view chemin);
// 1-based character position of the last occurrence; 0 when absent.
int DernierePosition(char32_t c, std::string_view texte);
// True with the parts before and after the first occurrence of the
// character; false with both parts empty when it is absent.
bool CouperAuCaractere(std::string_view texte, std::string& avant, std::string& apres, char32_t c);
bool CouperAuPremierAntiSlash(std::string_view texte, std::string& avant, std::string& apres);
bool CouperAuPremierSlash(std::string_view texte, std::string& avant, std::string& apres);
// Cuts at the first "/" when the text has one, otherwise at the first "\".
bool CouperAuPremierSeparateur(std::string_view texte, std::string& avant, std::string& apres);

// --- Numbers -------------------------------------------------------------

// Absolute value; EDebordement for the most negative integer.
int32_t ValeurAbsolue(int32_t n);
int32_t AbsI(int32_t n);
int32_t MaxI(int32_t a, int32_t b);
int32_t MinI(int32_t a, int32_t b);
double MaxR(double a, double b);
double MinR(double a, double b);
// Vmin <= V <= Vmax.
bool Entre(int32_t v, int32_t vmin, int32_t vmax);
bool EntreR(double v, double vmin, double vmax);
// Both > 0 or both <= 0 (the direction test of the mouse wheel).
bool MemeSigne(int32_t a, int32_t b);
// The integer on at least 2 or 3 digits, padded with leading zeros; a
// negative number keeps its sign in front ("-05").
std::string EntierSur2Chiffres(int32_t n);
std::string EntierSur3Chiffres(int32_t n);
// Count 1: plain text; 2 and 3: the routines above; empty for other counts.
std::string EntierSurNChiffres(int32_t n, int nombre);
bool ObjetExiste(const void* reference);

// --- Dates ---------------------------------------------------------------

// French weekday name, " ", the date in the given format, " à ", the time as
// "HH:mm:ss". The format takes d, dd, ddd, dddd (day, two-digit day, short
// and long day name), m, mm, mmm, mmmm (month likewise), yy and yyyy (two-
// and four-digit year), text between quotes, and any other character as it
// stands. The one-argument forms read the local clock.
std::string TexteDateHeure(std::string_view formatDate);
// The date alone in that format.
std::string FormaterDate(std::string_view formatDate, const std::tm& moment);
std::string TexteDateHeure(std::string_view formatDate, const std::tm& moment);
// "Date de création: " followed by TexteDateHeure.
std::string TexteDateCreation(std::string_view formatDate);
std::string TexteDateCreation(std::string_view formatDate, const std::tm& moment);

// --- Numbered names ------------------------------------------------------

// Splits at the first character that is "-" or a digit: the prefix before it,
// the number from it on read as a whole 32-bit integer. True when that
// conversion succeeds; otherwise the number is 0, and the prefix is empty
// when the name has no such character.
bool SeparerPrefixeNumero(std::string_view nom, std::string& prefixe, int32_t& numero);
// The next name of a numbered series ("R12" gives "R13", "R9" gives "R10",
// "R007" gives "R008"), any number of digits; the name itself when it does
// not end in a number after its prefix.
std::string NomSuivant(std::string_view nom);
// Sort order of component names (-1, 0, 1), a total order: names are cut into
// runs of digits and runs of other characters, compared run by run (text
// without regard to case, numbers by value and before text), then byte by
// byte. R2 before R10, C1 before R1, R-3 before R1.
int ComparerAlphaN(std::string_view a, std::string_view b);
// ComparerAlphaN(a, b) < 0, for std::sort and the sorted containers.
bool MoinsAlphaN(std::string_view a, std::string_view b);

// --- Values with a multiplier --------------------------------------------

// Reads component values such as "4.7k": the leading digits, "-", "." and ","
// form the number ("," read as "."), and the rest, leading spaces removed,
// multiplies it when it begins with "k" or "K" (1000), "M" (1 000 000) or "m"
// (0.001). False (with the value 0) when the number part is not a number.
bool LireValeurAvecMultiplicateur(std::string_view texte, double& valeur);

} // namespace foundation
