/*
 * Reads and writes a line format in which "¤name¤" lines head sections and a separator character
 * ends the fields of a record. TSectionsFichier indexes the header lines once, then copies out
 * single sections or whole blocks closed by "#FIN". DecomposerLigneSur cuts a line into a
 * TListeChamps, whose accessors convert fields and throw on bad ones. The format has no escapes,
 * so field texts must stay free of its special characters: TexteChampValide tests this,
 * MessageTexteChampRefuse words the refusal, and NettoyerTexte replaces such characters in
 * imported text. DecouperTexte is an independent splitter that understands quoting.
 */
#include "foundation/text_record.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"

#include <algorithm>

namespace foundation {

namespace {

// The name is upper-cased first, so "#fin" closes a block as well as "#FIN".
bool EstFin(std::string_view nom) {
    return platform::Majuscules(nom) == kSectionFin;
}

std::string MessageSectionNonFermee(std::string_view nom) {
    return "Fin de fichier inattendue : la section \"" + std::string(nom) +
           "\" n'est suivie d'aucun en-tête de section.";
}

std::string MessageSousFichierNonFerme(std::string_view nom) {
    return "Fin de fichier inattendue : le bloc \"" + std::string(nom) +
           "\" n'est pas fermé par l'en-tête \"#FIN\".";
}

// The last code point of a text, or 0 for an empty text.
char32_t DernierCode(std::string_view t) {
    if (t.empty())
        return 0;
    // Steps back over at most three UTF-8 continuation bytes to reach the lead byte: for "¤" (C2
    // A4) it goes from A4 to C2.
    std::size_t debut = t.size() - 1;
    while (debut > 0 && (static_cast<unsigned char>(t[debut]) & 0xC0) == 0x80 &&
           t.size() - debut < 4)
        --debut;
    std::size_t pos = debut;
    const char32_t c = platform::LireCodePoint(t, pos);
    // Decoding must end exactly at the end of the text; stray or truncated trailing bytes give the
    // replacement character and so cannot pass for a header sign.
    return pos == t.size() ? c : platform::kCarRemplacement;
}

} // namespace

void TStringListFile::SupprimerLigneVide() {
    std::erase_if(Lignes(), [](const std::string& l) { return l.empty(); });
}

// The slash must be the very first character; a line with a space before it is kept.
void TStringListFile::SupprimerCommentaire() {
    std::erase_if(Lignes(), [](const std::string& l) { return !l.empty() && l[0] == '/'; });
}

// Removing lines shifts the ones after them, so line indexes taken before this call no longer fit.
void TStringListFile::Optimiser() {
    SupprimerLigneVide();
    SupprimerCommentaire();
}

std::string EnTeteSection(std::string_view nom) {
    std::string r(kCarSection);
    r += nom;
    r += kCarSection;
    return r;
}

// A single "¤" passes, since it is both the first and the last character; NomDeSection then gives
// an empty name.
bool IsEnTeteSection(std::string_view ligne) {
    if (ligne.empty())
        return false;
    std::size_t pos = 0;
    return platform::LireCodePoint(ligne, pos) == kCodeSection &&
           DernierCode(ligne) == kCodeSection;
}

// Expects a line accepted by IsEnTeteSection, because it drops the first and last characters
// without checking them. In "¤A¤" (C2 A4 41 C2 A4) debut is 2 and fin steps back from 4 to 3,
// which leaves "A".
std::string NomDeSection(std::string_view ligne) {
    if (ligne.empty())
        return {};
    std::size_t debut = 0;
    platform::LireCodePoint(ligne, debut);
    if (debut >= ligne.size())
        return {}; // the header "¤" alone
    std::size_t fin = ligne.size() - 1;
    while (fin > debut && (static_cast<unsigned char>(ligne[fin]) & 0xC0) == 0x80)
        --fin;
    return std::string(ligne.substr(debut, fin - debut));
}

// Builds the index of the whole source for one read; to read several sections, keep one
// TSectionsFichier instead.
bool LireSection(std::string_view nom, const TStringList& source, TStringList& dest) {
    return TSectionsFichier(source).LireSection(nom, dest);
}

bool LireSousFichier(std::string_view nom, const TStringList& source, TStringList& dest) {
    return TSectionsFichier(source).LireSousFichier(nom, dest);
}

// One pass from top to bottom leaves entetes_ and fins_ in ascending order, which the binary
// searches of the two read methods depend on.
TSectionsFichier::TSectionsFichier(const TStringList& source) : source_(source) {
    for (int i = 0; i < source.Count(); ++i) {
        if (!IsEnTeteSection(source[i]))
            continue;
        std::string nom = NomDeSection(source[i]);
        entetes_.push_back(i);
        if (EstFin(nom))
            fins_.push_back(i);
        // try_emplace keeps the first header when a name occurs twice, so later sections of that
        // name are not found by name. The name is moved here, hence the EstFin test before it.
        premiers_.try_emplace(std::move(nom), i);
    }
}

int TSectionsFichier::Debut(std::string_view nom) const {
    const auto it = premiers_.find(std::string(nom));
    return it == premiers_.end() ? -1 : it->second;
}

bool TSectionsFichier::Existe(std::string_view nom) const {
    return Debut(nom) >= 0;
}

bool TSectionsFichier::LireSection(std::string_view nom, TStringList& dest) const {
    dest.Clear();
    const int debut = Debut(nom);
    if (debut < 0)
        return false;
    // upper_bound finds the first header strictly after this one. The last header of the source
    // has none, so even a section that runs to the end of the text throws.
    const auto suivant = std::upper_bound(entetes_.begin(), entetes_.end(), debut);
    if (suivant == entetes_.end())
        throw EIndexListe(MessageSectionNonFermee(nom));
    for (int i = debut + 1; i < *suivant; ++i)
        dest.Add(source_[i]);
    return true;
}

// Unlike LireSection, this runs through inner headers up to the first "#FIN" after the start, and
// copies them as ordinary lines. Blocks do not nest: the first "#FIN" ends the outer block too.
bool TSectionsFichier::LireSousFichier(std::string_view nom, TStringList& dest) const {
    dest.Clear();
    const int debut = Debut(nom);
    if (debut < 0)
        return false;
    const auto fin = std::upper_bound(fins_.begin(), fins_.end(), debut);
    if (fin == fins_.end())
        throw EIndexListe(MessageSousFichierNonFerme(nom));
    for (int i = debut + 1; i < *fin; ++i)
        dest.Add(source_[i]);
    // The closing header goes into dest as well, so that dest can be indexed in its turn and its
    // last inner section still has a header after it.
    dest.Add(EnTeteSection(kSectionFin));
    return true;
}

// Indexes start at 0, but the messages number fields from 1 for the user.
const std::string& TListeChamps::operator[](int i) const {
    if (i < 0 || i >= Count())
        throw EIndexListe("Champ n° " + std::to_string(i + 1) + " absent : la ligne compte " +
                          std::to_string(Count()) + " champ(s).");
    return champs_[static_cast<std::size_t>(i)];
}

int32_t TListeChamps::Entier(int i) const {
    const std::string& t = (*this)[i];
    if (auto v = EssayerTexteEnEntier(t))
        return *v;
    throw EConversion("Champ n° " + std::to_string(i + 1) + " : \"" + t +
                      "\" n'est pas une valeur entière correcte.");
}

// The default stands in only for a field beyond the end of the line; a field that is present but
// malformed still throws, as does a negative index.
int32_t TListeChamps::EntierOu(int i, int32_t defaut) const {
    return i < Count() ? Entier(i) : defaut;
}

double TListeChamps::Reel(int i) const {
    const std::string& t = (*this)[i];
    if (auto v = EssayerTexteEnReel(t))
        return *v;
    throw EConversion("Champ n° " + std::to_string(i + 1) + " : \"" + t +
                      "\" n'est pas une valeur numérique correcte.");
}

// With ";" as separator, "a;;b" gives "a", "" and "b", "a;b;" gives "a" and "b", and ";" gives one
// empty field. The search works on bytes, which is sound because a UTF-8 character never matches
// in the middle of another.
TListeChamps DecomposerLigneSur(std::string_view ligne, char32_t separateur) {
    std::string sep;
    platform::AjouterCodePoint(sep, separateur);
    std::vector<std::string> champs;
    // At most one field per occurrence of the separator's last byte, and one
    // more: reserved at once, so that long record lines are split without
    // growing the list again and again.
    champs.reserve(static_cast<std::size_t>(std::count(ligne.begin(), ligne.end(), sep.back())) +
                   1);
    std::size_t debut = 0;
    for (;;) {
        const std::size_t p = ligne.find(sep, debut);
        if (p == std::string_view::npos)
            break;
        champs.emplace_back(ligne.substr(debut, p - debut));
        debut = p + sep.size();
    }
    // The text after the last separator is a field only when the line does
    // not end with the separator; an empty line is one empty field.
    if (debut < ligne.size() || champs.empty())
        champs.emplace_back(ligne.substr(debut));
    return TListeChamps(std::move(champs));
}

TListeChamps DecomposerLigne(std::string_view ligne) {
    return DecomposerLigneSur(ligne, kCodeChamp);
}

// The separator also follows the last number; DecomposerLigneSur adds no empty field for it, and
// further fields can be appended directly.
std::string EcrirePoint(TPoint p) {
    std::string r = std::to_string(p.X);
    r += kCarChamp;
    r += std::to_string(p.Y);
    r += kCarChamp;
    return r;
}

// Braces evaluate from left to right, so a bad X is reported before a bad Y.
TPoint LirePoint(const TListeChamps& champs, int premier) {
    return {champs.Entier(premier), champs.Entier(AjouterVerifie(premier, 1))};
}

// The name is written as it stands and must already satisfy TexteChampValide: a separator inside
// it would shift the four numbers after it.
std::string EcrirePolice(const TPolice& police) {
    std::string r;
    auto champ = [&r](std::string_view t) {
        r += t;
        r += kCarChamp;
    };
    champ(police.Nom);
    champ(std::to_string(police.Haut));
    champ(std::to_string(police.Angle));
    champ(std::to_string(police.Color));
    champ(std::to_string(police.Style));
    return r;
}

void LirePolice(std::string_view ligne, TPolice& police) {
    // Handled apart because DecomposerLigne turns an empty line into one empty field, not into
    // zero fields.
    if (ligne.empty()) {
        police = PoliceDefaut();
        return;
    }
    police = PoliceDesChamps(DecomposerLigne(ligne), 0);
}

// Accepts exactly the texts for which MessageTexteChampRefuse returns an empty message; keep the
// tests of both in step. An empty text is valid.
bool TexteChampValide(std::string_view texte) {
    for (std::size_t pos = 0; pos < texte.size();) {
        const char32_t c = platform::LireCodePoint(texte, pos);
        if (c == kCodeSection || c == kCodeChamp || c == U'\n' || c == U'\r')
            return false;
        if (!platform::UnicodeVersCp1252(c))
            return false;
    }
    return true;
}

namespace {

// The cleaned text, and what was replaced in it (empty when nothing was).
std::string NettoyerTexte(std::string_view octets, std::string* remplacements) {
    // Bytes that are not valid UTF-8 are taken as Windows-1252 as a whole, never character by
    // character.
    const bool utf8 = platform::Utf8Valide(octets);
    const std::string decode = utf8 ? std::string() : platform::Cp1252VersUtf8(octets);
    // This view may point into decode, which therefore has to live as long as the loop below.
    const std::string_view texte = utf8 ? octets : std::string_view(decode);
    std::string r;
    r.reserve(texte.size());
    int finsLigne = 0, champs = 0, sections = 0;
    std::vector<std::string> nonCodables;
    for (std::size_t pos = 0; pos < texte.size();) {
        const std::size_t avant = pos;
        const char32_t c = platform::LireCodePoint(texte, pos);
        if (c == U'\r' || c == U'\n') {
            // CR LF counts as one line end and gives one space: "a\r\nb" becomes "a b".
            if (c == U'\r' && pos < texte.size() && texte[pos] == '\n')
                ++pos;
            r += ' ';
            ++finsLigne;
        } else if (c == kCodeChamp) {
            r += kRemplaceChamp;
            ++champs;
        } else if (c == kCodeSection) {
            r += kRemplaceSection;
            ++sections;
        } else if (!platform::UnicodeVersCp1252(c)) {
            r += kRemplaceNonCodable;
            std::string car(texte.substr(avant, pos - avant));
            // Each distinct character is reported once, in order of first appearance, though every
            // occurrence is replaced.
            if (std::find(nonCodables.begin(), nonCodables.end(), car) == nonCodables.end())
                nonCodables.push_back(std::move(car));
        } else {
            r.append(texte.substr(avant, pos - avant));
        }
    }
    if (remplacements != nullptr) {
        std::vector<std::string> quoi;
        if (!utf8)
            quoi.push_back("octets lus en Windows-1252");
        if (finsLigne > 0)
            quoi.push_back("fin de ligne remplacée par une espace");
        if (champs > 0)
            quoi.push_back("\"" + std::string(kCarChamp) + "\" remplacé par \"" +
                           std::string(kRemplaceChamp) + "\"");
        if (sections > 0)
            quoi.push_back("\"" + std::string(kCarSection) + "\" remplacé par \"" +
                           std::string(kRemplaceSection) + "\"");
        for (const std::string& car : nonCodables)
            quoi.push_back("\"" + car + "\" remplacé par \"" + std::string(kRemplaceNonCodable) +
                           "\"");
        remplacements->clear();
        for (const std::string& q : quoi)
            *remplacements += (remplacements->empty() ? "" : ", ") + q;
    }
    return r;
}

} // namespace

// Logs a line when something was replaced or when the bytes were read as Windows-1252, even if no
// character changed afterwards. The line quotes the cleaned text, not the original.
std::string TTextesImportes::Convertir(std::string_view octets) {
    std::string quoi;
    std::string r = NettoyerTexte(octets, &quoi);
    if (!quoi.empty())
        lignes_.push_back("Texte importé \"" + r + "\" : " + quoi + ".");
    return r;
}

std::string TTextesImportes::Nettoyer(std::string_view octets) {
    return NettoyerTexte(octets, nullptr);
}

// The space after each \x escape also ends it; a hexadecimal digit there would be absorbed into
// the escape.
std::string MessageCaracteresInterdits() {
    return "Les caractères suivants: \r"
           "\r"
           "\" \xC2\xA4 \" [alt207]\r"
           "\" \xC2\xB7 \" [alt250]\r"
           "\" LF \" [$A,10,Entrée ou Retour ligne]\r"
           "\" CR \" [$D,13,Entrée ou Retour ligne]\r"
           "\r"
           "sont interdits dans les champs textes.";
}

std::string MessageTexteChampRefuse(std::string_view texte) {
    std::string non_codables;
    for (std::size_t pos = 0; pos < texte.size();) {
        const std::size_t avant = pos;
        const char32_t c = platform::LireCodePoint(texte, pos);
        // A format character or line end takes precedence: it returns the general message even if
        // characters outside Windows-1252 were already collected.
        if (c == kCodeSection || c == kCodeChamp || c == U'\n' || c == U'\r')
            return MessageCaracteresInterdits();
        if (!platform::UnicodeVersCp1252(c)) {
            const std::string car(texte.substr(avant, pos - avant));
            if (non_codables.find("\"" + car + "\"") == std::string::npos)
                non_codables += "\"" + car + "\" ";
        }
    }
    if (non_codables.empty())
        return {};
    // Drops the space that follows the last quoted character.
    non_codables.pop_back();
    return "Les caractères suivants: \r\r" + non_codables +
           "\r\rne peuvent pas être enregistrés dans les fichiers (jeu de caractères "
           "Windows-1252).";
}

void AfficherCaracteresInterdits() {
    AfficherMessage(MessageCaracteresInterdits());
}

void AfficherCaracteresInterdits(std::string_view texte) {
    std::string m = MessageTexteChampRefuse(texte);
    AfficherMessage(m.empty() ? MessageCaracteresInterdits() : m);
}

// A text with nothing to refuse still gets the general message, so the dialog never opens without
// a reason.
void AfficherCaracteresInterditsPosition(std::string_view texte, std::string_view position) {
    std::string m = MessageTexteChampRefuse(texte);
    if (m.empty())
        m = MessageCaracteresInterdits();
    m += "\r\rTexte concerné: ";
    m += texte;
    m += "\rPosition: ";
    m += position;
    AfficherMessage(m);
}

bool TexteSansJoker(std::string_view texte) {
    return texte.find_first_of("*?") == std::string_view::npos;
}

void AfficherJokerInterdit() {
    AfficherMessage("Les caractères * et ? sont interdits.");
}

int NbCaractere(char32_t c, std::string_view texte) {
    int n = 0;
    for (std::size_t pos = 0; pos < texte.size();)
        if (platform::LireCodePoint(texte, pos) == c)
            ++n;
    return n;
}

// Returns the number of separators met outside quoted pieces, not the number of items. With
// separator ";" and delimiter "'", "a;'b;c'x;d" gives "a", "b;c" and "d" and returns 2; the "x" is
// dropped unless odGarderApresDelimiteur is set.
int DecouperTexte(std::string_view texte, std::vector<std::string>& items,
                  std::string_view separateurs, unsigned options, std::string_view delimiteurs) {
    const std::u32string seps = platform::DecoderUtf8(separateurs);
    const std::u32string delims = platform::DecoderUtf8(delimiteurs);
    const std::u32string t = platform::DecoderUtf8(texte);
    auto estSep = [&](char32_t c) { return seps.find(c) != std::u32string::npos; };
    auto estDelim = [&](char32_t c) { return delims.find(c) != std::u32string::npos; };

    for (char32_t d : delims)
        if (estSep(d))
            throw EAnalyse("le Délimiteur \"" + platform::EncoderUtf8(std::u32string(1, d)) +
                           "\" ne peut pas être un Séparateur !");
    // A doubled delimiter inside a piece adds two, so it leaves the parity even.
    const auto nbDelim = std::count_if(t.begin(), t.end(), estDelim);
    if (nbDelim % 2 != 0)
        throw EAnalyse("Nombre de Délimiteur Incorrect : \"" + std::to_string(nbDelim) + "\" !");

    // Both errors are thrown before this point, so a failed call leaves items as it was. The
    // inputs are already decoded, so they may even be views into items.
    items.clear();
    int nbSep = 0;
    std::u32string courant;
    char32_t ouvert = 0; // the delimiter of the piece being read, 0 outside
    bool apresFermeture = false;
    auto terminerItem = [&] {
        // Also drops a quoted empty piece such as "''" when odSupprimerVides is set.
        if (!(courant.empty() && (options & odSupprimerVides)))
            items.push_back(platform::EncoderUtf8(courant));
        courant.clear();
        apresFermeture = false;
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (ouvert != 0) {
            if (c == ouvert) {
                // Two delimiters in a row stand for one literal character, and the second is
                // skipped: "'it''s'" gives "it's".
                if (i + 1 < t.size() && t[i + 1] == ouvert) {
                    courant += c;
                    ++i;
                } else {
                    ouvert = 0;
                    apresFermeture = true;
                }
            } else {
                courant += c;
            }
        } else if (estSep(c)) {
            ++nbSep;
            // The item is closed before the separator is stored, which keeps items in text order.
            terminerItem();
            if (options & odGarderSeparateurs)
                items.push_back(platform::EncoderUtf8(std::u32string(1, c)));
        } else if (estDelim(c)) {
            ouvert = c;
        } else if (!apresFermeture || (options & odGarderApresDelimiteur)) {
            courant += c;
        }
    }
    // The last item has no separator after it. Without odSupprimerVides, an empty text thus gives
    // one empty item and "a;" gives "a" and "".
    terminerItem();
    return nbSep;
}

} // namespace foundation
