/*
 * Gathers small helpers for texts, paths, numbers, dates and numbered names. Functions that count
 * or cut characters walk the UTF-8 text through platform::LireCodePoint, while searches for ASCII
 * signs work on bytes, which is sound because no byte of a longer UTF-8 character is ASCII. Names
 * such as "R12" are handled in two ways: NomSuivant adds one to the digit text itself, and
 * ComparerAlphaN cuts both names into runs of digits and text and compares them pair by pair. The
 * helpers keep no state; the date functions without a moment read the system clock.
 */
#include "foundation/text_helpers.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "platform/utf8.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <vector>

namespace foundation {

namespace {

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}

// Byte offset of the start of the last character (texts are walked forward
// so that an invalid byte counts as one character, as LireCodePoint reads it).
std::size_t DebutDernierCaractere(std::string_view t) {
    std::size_t debut = 0;
    for (std::size_t pos = 0; pos < t.size();) {
        debut = pos;
        platform::LireCodePoint(t, pos);
    }
    return debut;
}

std::string Caractere(char32_t c) {
    std::string t;
    platform::AjouterCodePoint(t, c);
    return t;
}

// Offset where the file name of a path starts (after its last "/" or "\").
std::size_t DebutNomFichier(std::string_view chemin) {
    const auto p = chemin.find_last_of("/\\");
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string Nombre(long long n) {
    // A 64-bit number needs at most 20 characters with its sign. to_chars writes no final zero, so
    // the length comes from r.ptr.
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, n);
    return std::string(tampon, r.ptr);
}

// n on at least `chiffres` digits, the sign before the zeros.
std::string EntierSurChiffres(int32_t n, std::size_t chiffres) {
    // Widened first because -2147483648 has no opposite in 32 bits. With three digits, -5 gives
    // "-005"; the sign is not counted among the digits.
    const long long v = n;
    std::string t = Nombre(v < 0 ? -v : v);
    if (t.size() < chiffres)
        t.insert(0, chiffres - t.size(), '0');
    return v < 0 ? "-" + t : t;
}

std::string DeuxChiffres(int n) {
    return EntierSurChiffres(n, 2);
}

} // namespace

// --- Texts ---------------------------------------------------------------

char32_t DernierCaractere(std::string_view texte) {
    // An empty text answers with a space, so callers need no separate test.
    if (texte.empty())
        return U' ';
    std::size_t pos = DebutDernierCaractere(texte);
    return platform::LireCodePoint(texte, pos);
}

std::string DernierCaractereTexte(std::string_view texte) {
    return std::string(texte.substr(DebutDernierCaractere(texte)));
}

std::string SansDernierCaractere(std::string_view texte) {
    return std::string(texte.substr(0, DebutDernierCaractere(texte)));
}

// Removes the leading copies of c but never the last character of the text: with '0', "007" gives
// "7" and "000" gives "0".
void SupprimerCaractereDebut(std::string& texte, char32_t c) {
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t pos = debut;
        // pos is already past the character just read, so reaching the size means that it is the
        // last one.
        if (platform::LireCodePoint(texte, pos) != c || pos >= texte.size())
            break;
        debut = pos;
    }
    texte.erase(0, debut);
}

std::string PremiereLettreMajuscule(std::string_view texte) {
    if (texte.empty())
        return {};
    std::size_t pos = 0;
    const char32_t premier = platform::LireCodePoint(texte, pos);
    std::string r = Caractere(platform::MajusculeCar(premier));
    r += texte.substr(pos);
    return r;
}

bool IsTexteVide(std::string_view texte) {
    // An empty text counts as blank; a tab does not.
    return std::all_of(texte.begin(), texte.end(), [](char c) { return c == ' '; });
}

bool MemeTexte(std::string_view texte1, std::string_view texte2, bool ignorerCasse) {
    return ignorerCasse ? platform::EgalSansCasse(texte1, texte2) : texte1 == texte2;
}

bool TexteFinitPar(std::string_view fin, std::string_view texte, bool ignorerCasse) {
    // An empty ending is refused here, whereas ends_with would accept it.
    if (fin.empty() || texte.empty())
        return false;
    if (ignorerCasse)
        return platform::Majuscules(texte).ends_with(platform::Majuscules(fin));
    return texte.ends_with(fin);
}

// Pads to one character more than largeur: "ab" with 5 gets four spaces, and a text of exactly
// largeur characters gets one. A longer text is returned as it is, without a space. Lengths are in
// characters, so accents do not shift the columns.
std::string CompleterEspaces(std::string_view texte, int largeur) {
    std::string r(texte);
    const auto longueur = static_cast<long long>(platform::LongueurCar(texte));
    if (longueur <= largeur)
        r.append(static_cast<std::size_t>(largeur - longueur + 1), ' ');
    return r;
}

std::string RepeterCaractere(char32_t c, int nombre) {
    std::string r;
    const std::string un = Caractere(c);
    // A zero or negative nombre gives an empty text.
    for (int i = 0; i < nombre; ++i)
        r += un;
    return r;
}

void AjouterTitreEncadre(TStringList& liste, std::string_view texte) {
    const std::string cadre = "|   " + std::string(texte) + "   |";
    // The dashes are counted in characters, not bytes: "Été" makes a frame line of 3 + 8 = 11
    // characters, hence 11 dashes.
    const std::string tirets =
        RepeterCaractere(U'-', static_cast<int>(platform::LongueurCar(cadre)));
    liste.Add("");
    liste.Add(tirets);
    liste.Add(cadre);
    liste.Add(tirets);
}

void AjouterTexteSiNouveau(TStringList& liste, std::string_view texte) {
    // The test is exact, so texts that differ in case are both kept. It scans the whole list on
    // each call.
    if (liste.IndexOf(texte) < 0)
        liste.Add(std::string(texte));
}

void EchangerTexte(std::string& a, std::string& b) {
    std::swap(a, b);
}
void EchangerEntier(int32_t& a, int32_t& b) {
    std::swap(a, b);
}

std::string TexteBooleen(bool valeur, int style) {
    switch (style) {
    case 1:
        return valeur ? "vrai" : "faux";
    case 2:
        return valeur ? "O" : "N";
    case 3:
        return valeur ? "oui" : "non";
    default:
        // An unknown style gives an empty text, not an error.
        return {};
    }
}

std::string TextePointeur(const void* reference) {
    const auto valeur = reinterpret_cast<std::uintptr_t>(reference);
    // Two hexadecimal digits per byte is the longest possible result. Shorter values are padded
    // with zeros to that width, so all pointers print at the same length and null prints as zeros.
    char tampon[2 * sizeof(std::uintptr_t)];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur, 16);
    std::string chiffres(tampon, r.ptr);
    std::transform(chiffres.begin(), chiffres.end(), chiffres.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    return std::string(sizeof tampon - chiffres.size(), '0') + chiffres;
}

// --- Paths and file names ------------------------------------------------

std::string SansExtension(std::string_view nom) {
    const std::size_t debutNom = DebutNomFichier(nom);
    const auto point = nom.rfind('.');
    // A dot inside a folder name is not an extension: "a.b/c" stays whole. A name that begins with
    // its sole dot is all extension, so ".cfg" gives an empty text.
    if (point == std::string_view::npos || point < debutNom)
        return std::string(nom);
    return std::string(nom.substr(0, point));
}

std::string NomFichierSansExtension(std::string_view chemin) {
    return SansExtension(chemin.substr(DebutNomFichier(chemin)));
}

std::string ExtensionSansPoint(std::string_view extension) {
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    return std::string(extension);
}

std::string ExtensionAvecPoint(std::string_view extension) {
    // An empty extension stays empty, so no lone dot is added to a name.
    if (extension.empty() || extension.front() == '.')
        return std::string(extension);
    return "." + std::string(extension);
}

void AjouterAntislashFinal(std::string& dossier) {
    // The separator added is "/". An empty folder stays empty, since adding one would turn it into
    // the root.
    if (!dossier.empty() && dossier.back() != '/')
        dossier += '/';
}

// Keeps the first folder and the file name: "/home/user/projets/carte.txt" gives
// "/home/.../carte.txt".
std::string AbregerChemin(std::string_view chemin) {
    // The search starts after a leading "/", so that the first folder is kept and not just the
    // root.
    const std::size_t depart = chemin.starts_with('/') ? 1 : 0;
    const auto premier = chemin.find('/', depart);
    const auto dernier = chemin.rfind('/');
    // With fewer than two separators after the root there is nothing between them to drop.
    if (premier == std::string_view::npos || premier >= dernier)
        return std::string(chemin);
    std::string r(chemin.substr(0, premier + 1));
    r += "...";
    r += chemin.substr(dernier);
    // "/a/b/c" would become "/a/.../c", which is longer, so the path is returned as it was.
    if (platform::LongueurCar(r) >= platform::LongueurCar(chemin))
        return std::string(chemin);
    return r;
}

std::string RaccourcirChemin(std::string_view chemin) {
    // 50 characters is the threshold for shortening, not a limit on the result, which can still be
    // longer.
    if (platform::LongueurCar(chemin) <= 50)
        return std::string(chemin);
    return AbregerChemin(chemin);
}

// Positions are counted in characters from 1, so 0 means that c is absent.
int DernierePosition(char32_t c, std::string_view texte) {
    int position = 0;
    int derniere = 0;
    for (std::size_t pos = 0; pos < texte.size();) {
        ++position;
        if (platform::LireCodePoint(texte, pos) == c)
            derniere = position;
    }
    return derniere;
}

// Cuts at the first c, which goes into neither half. Without c both halves are emptied. texte must
// not be a view of avant or apres, because avant is assigned before the second half is cut from
// texte.
bool CouperAuCaractere(std::string_view texte, std::string& avant, std::string& apres, char32_t c) {
    for (std::size_t pos = 0; pos < texte.size();) {
        const std::size_t debut = pos;
        if (platform::LireCodePoint(texte, pos) == c) {
            avant = std::string(texte.substr(0, debut));
            apres = std::string(texte.substr(pos));
            return true;
        }
    }
    avant.clear();
    apres.clear();
    return false;
}

bool CouperAuPremierAntiSlash(std::string_view texte, std::string& avant, std::string& apres) {
    return CouperAuCaractere(texte, avant, apres, U'\\');
}

bool CouperAuPremierSlash(std::string_view texte, std::string& avant, std::string& apres) {
    return CouperAuCaractere(texte, avant, apres, U'/');
}

bool CouperAuPremierSeparateur(std::string_view texte, std::string& avant, std::string& apres) {
    // A "/" wins even when a "\" comes before it: "a\b/c" is cut into "a\b" and "c".
    if (texte.find('/') != std::string_view::npos)
        return CouperAuPremierSlash(texte, avant, apres);
    return CouperAuPremierAntiSlash(texte, avant, apres);
}

// --- Numbers -------------------------------------------------------------

int32_t ValeurAbsolue(int32_t n) {
    // The lowest 32-bit value has no positive counterpart, so the change of sign goes through
    // OpposeVerifie.
    return n < 0 ? OpposeVerifie(n) : n;
}
int32_t AbsI(int32_t n) {
    return ValeurAbsolue(n);
}
int32_t MaxI(int32_t a, int32_t b) {
    return a > b ? a : b;
}
int32_t MinI(int32_t a, int32_t b) {
    return a < b ? a : b;
}
double MaxR(double a, double b) {
    return a > b ? a : b;
}
double MinR(double a, double b) {
    return a < b ? a : b;
}
bool Entre(int32_t v, int32_t vmin, int32_t vmax) {
    return vmin <= v && v <= vmax;
}
bool EntreR(double v, double vmin, double vmax) {
    return vmin <= v && v <= vmax;
}
bool MemeSigne(int32_t a, int32_t b) {
    // Zero is grouped with the negative numbers: 0 and -3 give true, 0 and 3 give false.
    return (a > 0) == (b > 0);
}

std::string EntierSur2Chiffres(int32_t n) {
    return EntierSurChiffres(n, 2);
}
std::string EntierSur3Chiffres(int32_t n) {
    return EntierSurChiffres(n, 3);
}

std::string EntierSurNChiffres(int32_t n, int nombre) {
    // Widths other than 1 to 3 give an empty text. Width 1 writes the number without padding.
    switch (nombre) {
    case 1:
        return Nombre(n);
    case 2:
        return EntierSur2Chiffres(n);
    case 3:
        return EntierSur3Chiffres(n);
    default:
        return {};
    }
}

bool ObjetExiste(const void* reference) {
    return reference != nullptr;
}

// --- Dates ---------------------------------------------------------------

namespace {

// The day tables begin with Sunday to match the index that JourSemaine returns.
constexpr const char* kJours[] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                  "Jeudi",    "Vendredi", "Samedi"};
constexpr const char* kJoursCourts[] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
constexpr const char* kMois[] = {"janvier",   "février", "mars",     "avril",
                                 "mai",       "juin",    "juillet",  "août",
                                 "septembre", "octobre", "novembre", "décembre"};
constexpr const char* kMoisCourts[] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                       "juil.", "août",  "sept.", "oct.", "nov.", "déc."};

// Day of the week (0 = Sunday) from the calendar date, so that a moment built
// by hand needs no tm_wday.
unsigned JourSemaine(const std::tm& m) {
    using namespace std::chrono;
    const year_month_day date{year{m.tm_year + 1900}, month{static_cast<unsigned>(m.tm_mon + 1)},
                              day{static_cast<unsigned>(m.tm_mday)}};
    // An impossible date, such as 31 April, falls back on tm_wday; the modulo keeps the index
    // within the seven names.
    if (!date.ok())
        return static_cast<unsigned>(m.tm_wday) % 7;
    return weekday{sys_days{date}}.c_encoding();
}

std::size_t MoisIndice(const std::tm& m) {
    // An out-of-range month is brought to the nearest end, so the name tables are not read past
    // their bounds.
    return static_cast<std::size_t>(std::clamp(m.tm_mon, 0, 11));
}

std::tm MaintenantLocal() {
    const std::time_t t = std::time(nullptr);
    std::tm m{};
    localtime_r(&t, &m);
    return m;
}

} // namespace

// Reads the format as runs of d, m or y in either case, whose length picks the form; other
// characters are copied. For 5 March 2024, "dd/mm/yyyy" gives "05/03/2024" and "d mmmm yy" gives
// "5 mars 24".
std::string FormaterDate(std::string_view format, const std::tm& m) {
    std::string r;
    const int annee = m.tm_year + 1900;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            // Quoted text is copied without its quotation marks, so it may hold d, m or y. If the
            // closing mark is missing, it runs to the end of the format.
            const auto fin = format.find(c, i + 1);
            const std::size_t fin2 = fin == std::string_view::npos ? format.size() : fin;
            r += format.substr(i + 1, fin2 - i - 1);
            i = fin2 + 1;
            continue;
        }
        const char minuscule = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (minuscule != 'd' && minuscule != 'm' && minuscule != 'y') {
            r += c;
            ++i;
            continue;
        }
        std::size_t n = 0;
        // Upper and lower case may be mixed within a run. Runs longer than four act like four.
        while (i < format.size() && (format[i] == minuscule || format[i] == minuscule - 32))
            ++i, ++n;
        switch (minuscule) {
        case 'd':
            if (n == 1)
                r += Nombre(m.tm_mday);
            else if (n == 2)
                r += DeuxChiffres(m.tm_mday);
            else if (n == 3)
                r += kJoursCourts[JourSemaine(m)];
            else
                r += platform::Minuscules(kJours[JourSemaine(m)]);
            break;
        case 'm':
            if (n == 1)
                r += Nombre(m.tm_mon + 1);
            else if (n == 2)
                r += DeuxChiffres(m.tm_mon + 1);
            else if (n == 3)
                r += kMoisCourts[MoisIndice(m)];
            else
                r += kMois[MoisIndice(m)];
            break;
        default:
            // The second modulo keeps the two digits positive for a year below zero. Three y
            // already give the four-digit year.
            if (n <= 2)
                r += DeuxChiffres(((annee % 100) + 100) % 100);
            else
                r += EntierSurChiffres(annee, 4);
            break;
        }
    }
    return r;
}

std::string TexteDateHeure(std::string_view formatDate, const std::tm& moment) {
    // The day name is put in front whatever the format holds: with "dd/mm/yyyy", "Mardi 05/03/2024
    // à 09:05:00".
    return std::string(kJours[JourSemaine(moment)]) + " " + FormaterDate(formatDate, moment) +
           " à " + DeuxChiffres(moment.tm_hour) + ":" + DeuxChiffres(moment.tm_min) + ":" +
           DeuxChiffres(moment.tm_sec);
}

std::string TexteDateHeure(std::string_view formatDate) {
    return TexteDateHeure(formatDate, MaintenantLocal());
}

std::string TexteDateCreation(std::string_view formatDate, const std::tm& moment) {
    return "Date de création: " + TexteDateHeure(formatDate, moment);
}

std::string TexteDateCreation(std::string_view formatDate) {
    return TexteDateCreation(formatDate, MaintenantLocal());
}

// --- Numbered names ------------------------------------------------------

namespace {

// Offset of the first "-" or digit; npos when the name has none.
std::size_t DebutNumero(std::string_view nom) {
    for (std::size_t i = 0; i < nom.size(); ++i)
        if (nom[i] == '-' || Chiffre(nom[i]))
            return i;
    return std::string_view::npos;
}

bool QueDesChiffres(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), Chiffre);
}

// Adds one to (or, when `moins`, takes one from) a non-zero digit text in
// place; the text grows by a digit on a carry out of its first digit.
void AjouterUn(std::string& chiffres, bool moins) {
    // Goes from the last digit to the first and stops at the first one that absorbs the change.
    // "199" becomes "200", "99" becomes "00" and then "100", and "100" minus one becomes "099",
    // whose leading zero the caller removes.
    for (std::size_t i = chiffres.size(); i-- > 0;) {
        if (moins ? chiffres[i] != '0' : chiffres[i] != '9') {
            chiffres[i] = static_cast<char>(chiffres[i] + (moins ? -1 : 1));
            return;
        }
        chiffres[i] = moins ? '9' : '0';
    }
    chiffres.insert(chiffres.begin(), '1');
}

} // namespace

bool SeparerPrefixeNumero(std::string_view nom, std::string& prefixe, int32_t& numero) {
    numero = 0;
    const std::size_t debut = DebutNumero(nom);
    if (debut == std::string_view::npos) {
        prefixe.clear();
        return false;
    }
    // The prefix is set before the conversion is tried, so on a false result it may be filled
    // while numero is 0.
    prefixe = std::string(nom.substr(0, debut));
    const auto valeur = EssayerTexteEnEntier(nom.substr(debut));
    if (!valeur)
        return false;
    numero = *valeur;
    return true;
}

// Returns the name with its number raised by one. Working on the digit text means that the number
// may be longer than any integer type. The name comes back unchanged unless everything after its
// first "-" or digit is the number: "R1A" and "A-B2" stay as they are.
std::string NomSuivant(std::string_view nom) {
    const std::size_t debut = DebutNumero(nom);
    if (debut == std::string_view::npos)
        return std::string(nom);
    std::string_view reste = nom.substr(debut);
    bool negatif = false;
    if (reste.front() == '-') {
        negatif = true;
        reste.remove_prefix(1);
    }
    if (!QueDesChiffres(reste))
        return std::string(nom);
    std::string chiffres(reste);
    const bool zero = chiffres.find_first_not_of('0') == std::string::npos;
    // The number of digits is kept when the name pads with leading zeros
    // ("R007" gives "R008"); otherwise the number is written plainly.
    const bool complete = chiffres.size() > 1 && chiffres.front() == '0';
    const std::size_t largeur = chiffres.size();
    // A negative number moves towards zero, so its digits go down: "R-5" gives "R-4". "-0" is
    // treated as plain zero and goes up, so "R-0" gives "R1".
    if (negatif && !zero) {
        AjouterUn(chiffres, true); // -n + 1 = -(n - 1)
    } else {
        negatif = false;
        AjouterUn(chiffres, false);
    }
    const auto significatif = chiffres.find_first_not_of('0');
    // "R-1" comes down to "0" and must lose its sign to give "R0".
    if (significatif == std::string::npos) {
        chiffres = "0";
        negatif = false;
    } else {
        chiffres.erase(0, significatif);
    }
    // Restores the padding removed just above: "R-010" goes through "009" and "9" back to "009",
    // giving "R-009". A carry can use up the padding, as when "R099" gives "R100".
    if (complete && chiffres.size() < largeur)
        chiffres.insert(0, largeur - chiffres.size(), '0');
    return std::string(nom.substr(0, debut)) + (negatif ? "-" : "") + chiffres;
}

namespace {

// One run of a name: a number (digits, with the sign the name's number may
// carry) or a text.
struct TMorceau {
    bool Nombre;
    bool Negatif;
    // A view into the name that was cut, which must outlive the runs.
    std::string_view Texte; // the digits without the sign, or the text
};

// Cuts the name into alternating runs that cover it in order: "R-5A" gives the text "R", the
// number 5 marked negative and the text "A". Each turn takes at least one character, so the loop
// ends.
std::vector<TMorceau> Morceaux(std::string_view nom) {
    std::vector<TMorceau> morceaux;
    // A "-" where a numbered name's number starts, right before a digit, is
    // that number's sign.
    std::size_t signe = DebutNumero(nom);
    // In "1-2" the number starts at the digit, so the "-" is plain text. In "A-B" no digit follows
    // the "-", so there is no sign either.
    if (signe != std::string_view::npos &&
        !(nom[signe] == '-' && signe + 1 < nom.size() && Chiffre(nom[signe + 1])))
        signe = std::string_view::npos;
    std::size_t i = 0;
    while (i < nom.size()) {
        const std::size_t debut = i;
        if (i == signe || Chiffre(nom[i])) {
            const bool negatif = i == signe;
            if (negatif)
                ++i;
            const std::size_t debutChiffres = i;
            while (i < nom.size() && Chiffre(nom[i]))
                ++i;
            morceaux.push_back({true, negatif, nom.substr(debutChiffres, i - debutChiffres)});
        } else {
            // The text run must also stop at the sign, or the "-" would be swallowed and the
            // number read as positive.
            while (i < nom.size() && !Chiffre(nom[i]) && i != signe)
                ++i;
            morceaux.push_back({false, false, nom.substr(debut, i - debut)});
        }
    }
    return morceaux;
}

int Signe(int v) {
    return (v > 0) - (v < 0);
}

// Digit texts by value, whatever their length.
int ComparerChiffres(std::string_view a, std::string_view b) {
    // For a text of zeros the search gives npos, which min brings down to the size: the text
    // becomes empty, so "000" equals "0".
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    // Without leading zeros the longer number is the larger, so "10" comes after "9". At equal
    // length, character order is numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Signe(a.compare(b));
}

int ComparerNombres(const TMorceau& a, const TMorceau& b) {
    const auto nul = [](const TMorceau& m) {
        return m.Texte.find_first_not_of('0') == std::string_view::npos;
    };
    // A negative zero counts as zero, so "-0" and "0" do not differ by sign.
    const bool negA = a.Negatif && !nul(a);
    const bool negB = b.Negatif && !nul(b);
    if (negA != negB)
        return negA ? -1 : 1;
    const int r = ComparerChiffres(a.Texte, b.Texte);
    // Between two negative numbers the larger digits mean the smaller value, so the order is
    // reversed: -5 comes before -3.
    return negA ? -r : r;
}

} // namespace

// Orders names as a reader would: "R2" comes before "R10", because the texts "R" are equal and 2
// is less than 10. Text runs are compared without regard to case.
int ComparerAlphaN(std::string_view a, std::string_view b) {
    const std::vector<TMorceau> ma = Morceaux(a);
    const std::vector<TMorceau> mb = Morceaux(b);
    const std::size_t n = std::min(ma.size(), mb.size());
    for (std::size_t i = 0; i < n; ++i) {
        int r;
        // Where one name has a number and the other a text, the number comes first.
        if (ma[i].Nombre != mb[i].Nombre)
            r = ma[i].Nombre ? -1 : 1;
        else if (ma[i].Nombre)
            r = ComparerNombres(ma[i], mb[i]);
        else
            r = platform::ComparerSansCasse(ma[i].Texte, mb[i].Texte);
        if (r != 0)
            return r;
    }
    // When the shared runs are equal, the name with fewer runs comes first: "R" before "R1".
    if (ma.size() != mb.size())
        return ma.size() < mb.size() ? -1 : 1;
    // Names equal by value, such as "R1" and "R01" or "r1", are separated by their bytes, so 0 is
    // returned for identical names alone and a sort gives a fixed order.
    return Signe(a.compare(b));
}

bool MoinsAlphaN(std::string_view a, std::string_view b) {
    return ComparerAlphaN(a, b) < 0;
}

// --- Values with a multiplier --------------------------------------------

bool LireValeurAvecMultiplicateur(std::string_view texte, double& valeur) {
    // Set first, so that a text without a readable number leaves 0 along with the false result.
    valeur = 0;
    std::size_t fin = 0;
    // Takes the longest start made of digits and number signs; whether it forms a number is left
    // to EssayerValReel. A leading space stops it at once.
    while (fin < texte.size() &&
           (Chiffre(texte[fin]) || texte[fin] == '-' || texte[fin] == '.' || texte[fin] == ','))
        ++fin;
    const std::string nombre = AdapterSeparateurDecimal(texte.substr(0, fin));
    const auto lu = EssayerValReel(nombre);
    if (!lu)
        return false;
    std::string_view reste = texte.substr(fin);
    while (!reste.empty() && reste.front() == ' ')
        reste.remove_prefix(1);
    double facteur = 1;
    // The first character after the spaces decides alone, and the rest is ignored. Case matters
    // for m: "10 M" gives 10000000 and "10 m" gives 0.01, while k and K both mean 1000. Any other
    // character leaves the value as read.
    if (!reste.empty()) {
        if (reste.front() == 'k' || reste.front() == 'K')
            facteur = 1000;
        else if (reste.front() == 'M')
            facteur = 1000000;
        else if (reste.front() == 'm')
            facteur = 0.001;
    }
    valeur = *lu * facteur;
    return true;
}

} // namespace foundation
