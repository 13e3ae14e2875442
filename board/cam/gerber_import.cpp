/*
 * Turns an RS-274X file into board objects in two passes. The first cuts the bytes into blocks and
 * reads them in order: parameter blocks set the format, units, polarity, apertures and macros,
 * data blocks move the point, and what they draw is appended to one list of items in millimetres.
 * The second pass walks that list and makes segments, ground planes and one-pad components on the
 * chosen face. The modal state is shared by the reading methods, so the order of the blocks
 * matters. Messages from both passes go to one report under the current line number, and budgets
 * drawn from the file's size bound the work.
 */
#include "board/cam/gerber_import.h"

#include "foundation/report_page.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "platform/file_bytes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

namespace cam {

using model::TComposant;
using model::TFace;
using model::TPastille;
using model::TPlanMasse;
using model::TPoint;
using model::TSegment;

namespace {

// The texts of the report.
constexpr std::string_view kBlocTropLong = "La taille du bloc de donnée depasse le maximum de 4096 "
                                           "caracteres. Est ce bien un ficher Gerber ?";
constexpr std::string_view kErreurFS = "Erreur dans les coordonnees du paramètre %FS";
constexpr std::string_view kInclusion = "commande d inclusion non implementee";
constexpr std::string_view kParametreInconnu =
    "Parametres non supportées ou inconnues en RS-274X  %";
constexpr std::string_view kSyntaxeMI = "Commande %MI: Mauvaise syntaxe: ";
constexpr std::string_view kAxisSwap = "commande %AS (axis swap) non implementee";
constexpr std::string_view kNombreM = "Commande M: Nombre inconnu:";
constexpr std::string_view kCommandeInconnue = "Commande inconnue";
constexpr std::string_view kRayonNul = "RInterpolation circulaire à rayon Nul";
constexpr std::string_view kModeNonSupporte = "Mode de tracé non supporté";
constexpr std::string_view kTropDeChiffres = "Il y a trop de chiffres dans la coordonnée: ";
constexpr std::string_view kSyntaxeAD = "Commande %AD: Mauvaise syntaxe";
constexpr std::string_view kCodeAD = "Commande %AD: Le D-code doit être compris 10 et 999: ";
constexpr std::string_view kNomMacroLong = "Le nom de cette macro est trop long: ";
constexpr std::string_view kPrimitiveSpeciale =
    "Réference à la  primitive d'aperture special numero";
constexpr std::string_view kMacroInconnue = "La macro d'aperture dont le nom est ";
constexpr std::string_view kMacroRedefinie =
    "Le caractère * est attendu apres le nom de la macro dans les parametres AM";
constexpr std::string_view kNumeroPrimitive = "Numéro de primitive attendu dans les parametres AM";
constexpr std::string_view kVirgulePrimitive =
    "Caractère , (virgule) attendu apres la  primitive dans les parametres AM";
constexpr std::string_view kPrimitiveInconnue = "Primitive  RS274X special d aperture inconnue";
// Faults the fixed tables of old readers hid, and the import's own.
constexpr std::string_view kTropDeModificateurs = "Plus de 51 modificateurs dans la commande: ";
constexpr std::string_view kTropDeParametres = "Plus de 50 paramètres de macro dans la commande: ";
constexpr std::string_view kTropDExpressions = "Plus de 51 expressions dans la primitive: ";
constexpr std::string_view kDCodeIndefini = "Le D-code n'est pas défini: ";
constexpr std::string_view kTropDeCalculs =
    "Le fichier demande plus de calculs que sa taille n'en justifie, la suite est ignorée: ";
constexpr std::string_view kPolariteClaire =
    "Objets dessinés en polarité claire (effacements), non importés: ";

// Longest block accepted without a message. A longer one is reported, then read all the same.
constexpr std::size_t kLongueurBloc = 4096;
constexpr std::size_t kNomMacroMax = 255;
// What any file may ask beyond what its size justifies: a step and repeat
// of a few bytes makes at most this many items.
constexpr std::size_t kBudgetFixe = 20000;
// A flash that makes a pad makes a whole component around it: it counts
// as that many objects against the budget.
constexpr std::size_t kPoidsComposant = 5;
// This limit and the next only trigger a message: the 52nd modifier or the 51st parameter is
// reported once, and the values past it are still kept.
constexpr std::size_t kModificateursMax = 51;
constexpr std::size_t kParametresMax = 50;
// Board position given to the file's point (0, 0), in hundredths of a millimetre. Y is turned over
// about the second value, since file Y goes up and board Y goes down.
constexpr int kOrigineX = 2032;
constexpr int kOrigineY = 29464;

// Works on ASCII letters whatever the locale, so the other bytes of an accented UTF-8 name pass
// through unchanged.
char Majuscule(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}
// Only the text is folded to upper case: the prefix must be given in capitals or it can't match a
// letter.
bool CommencePar(std::string_view t, std::string_view prefixe) {
    if (t.size() < prefixe.size())
        return false;
    for (std::size_t i = 0; i < prefixe.size(); ++i)
        if (Majuscule(t[i]) != prefixe[i])
            return false;
    return true;
}

// An angle brought into [0, 2π).
double Normaliser(double a) {
    const double tour = 2 * std::numbers::pi;
    a = std::fmod(a, tour);
    // fmod keeps the sign of its argument: -π/2 stays -π/2 there and becomes 3π/2 here.
    if (a < 0)
        a += tour;
    // A tiny negative angle plus a full turn can round to the full turn itself; giving 0 keeps the
    // upper end out of the range.
    return a >= tour ? 0 : a;
}

} // namespace

// One block of the file: its text without "*" and "%", the line (non-empty
// lines counted) it ends on, and the parameter ("%" ... "%") holding it.
struct TGerber::TBloc {
    std::string Texte;
    int Ligne = 0;
    bool DebutParametre = false;
    // 0 outside a parameter.
    int Parametre = 0;
};

// One primitive line of a macro, its expressions kept as text because the values of $1, $2... are
// known only once an aperture definition uses the macro.
struct TGerber::TPrimitiveMacro {
    int Numero = 0;
    std::vector<std::string> Expressions;
};

// A read position in a block.
struct TGerber::TLecteurBloc {
    std::string_view t;
    std::size_t pos = 0;
    // Tells about the last call of Reel only; each call sets it again, so it must be tested before
    // the next number is read.
    bool ErreurNombre = false;

    bool Fin() const { return pos >= t.size(); }
    // Gives '\0' at the end, so callers can compare the character without testing for the end
    // first.
    char Car() const { return Fin() ? '\0' : t[pos]; }
    std::string_view Reste() const { return Fin() ? std::string_view{} : t.substr(pos); }
    // The run of "+", "-", ".", digits at the read position.
    std::string_view Course() {
        const std::size_t debut = pos;
        // Signs and points are taken anywhere in the run, not just at its start: "1-2" is one run,
        // of which Reel uses 1 and passes over the rest.
        while (!Fin() && (EstChiffre(t[pos]) || t[pos] == '+' || t[pos] == '-' || t[pos] == '.'))
            ++pos;
        return t.substr(debut, pos - debut);
    }
    // A number; 0 with ErreurNombre when the run holds no digit.
    double Reel() {
        std::string_view c = Course();
        ErreurNombre = c.find_first_of("0123456789") == std::string_view::npos;
        if (ErreurNombre)
            return 0;
        // from_chars refuses a leading "+", so the signs are taken off by hand. Each "-" turns the
        // sign over: "--5" gives 5 and "-+5" gives -5.
        bool negatif = false;
        while (!c.empty() && (c.front() == '+' || c.front() == '-')) {
            negatif = negatif != (c.front() == '-');
            c.remove_prefix(1);
        }
        double v = 0;
        // from_chars ignores the locale, so the decimal separator is a point on any machine. A
        // value out of range, or a run it can't read, counts as 0 without setting ErreurNombre.
        const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
        if (r.ec != std::errc() || !std::isfinite(v))
            v = 0;
        return negatif ? -v : v;
    }
    // An integer code (D, G, M); -1 without digit or beyond any code.
    long long Entier() {
        // Goes through Reel, so a fraction is cut off: "10.7" gives 10. The bound tested next
        // keeps the conversion to an integer defined.
        const double v = Reel();
        if (ErreurNombre || !(std::fabs(v) < 1e15))
            return -1;
        return static_cast<long long>(std::trunc(v));
    }
};

TGerber::TGerber(std::string FichierGerber) : NomDuFichier_(std::move(FichierGerber)) {}

// Defined here and not in the class, since destroying the lists of blocks and primitives needs
// their complete types, which only this source has.
TGerber::~TGerber() = default;

// Builds "[Ligne 12] message d1: d2d3" and appends it to the report. The number comes from
// ligneCourante_, so a caller must set that before anything it calls can report.
void TGerber::Signaler(TGraviteGerber gravite, std::string_view message, std::string_view d1,
                       std::string_view d2, std::string_view d3) {
    std::string texte = "[Ligne " + std::to_string(ligneCourante_) + "] ";
    texte += message;
    texte += d1;
    // The colon belongs to d2 and d3: with d1 alone the detail follows the message directly, which
    // is why some callers begin it with a space.
    if (!d2.empty() || !d3.empty()) {
        texte += ": ";
        texte += d2;
        texte += d3;
    }
    rapport_.push_back({gravite, std::move(texte)});
}

// Counts the entries of gravity Erreur; warnings are left out.
int TGerber::NombreErreurs() const {
    return static_cast<int>(std::count_if(rapport_.begin(), rapport_.end(), [](const auto& e) {
        return e.Gravite == TGraviteGerber::Erreur;
    }));
}

// ---- Reading

void TGerber::LireFichier() {
    LireTexte(platform::LireOctetsFichier(NomDuFichier_));
}

void TGerber::LireTexte(std::string_view octets) {
    // The size is kept because CreerVardo, called later, draws its own budget from it.
    tailleFichier_ = octets.size();
    // One allowance for macro evaluation, the extra primitives of composite flashes and the copies
    // of step and repeat together. A file of 1000 bytes gets 16 * 1000 + 20000 = 36000.
    budgetMacros_ = 16 * octets.size() + kBudgetFixe;
    // The evaluator must exist before LireBlocs, as ApertureMacro calls it. Its errors go to the
    // report under the line being read at that moment.
    evaluateur_ = std::make_unique<TExpressionGerber>(
        [this](std::string_view message, std::string_view detail) {
            Signaler(TGraviteGerber::Erreur, message, detail);
        });
    // A UTF-8 byte order mark would otherwise become part of the first block and be reported as an
    // unknown command.
    if (octets.substr(0, 3) == "\xEF\xBB\xBF")
        octets.remove_prefix(3);
    DecouperBlocs(octets);
    LireBlocs();
    // Nothing in the file need close the last step and repeat, so its copies are made here, also
    // when an M code stopped the reading early.
    Repeter();
    // The blocks serve the reading only. clear alone would keep the memory, hence the request to
    // shrink.
    blocs_.clear();
    blocs_.shrink_to_fit();
}

// Cuts at "*" and "%", with "%" opening and closing a parameter in turn. "%MOMM*LPD*%D10*" gives
// MOMM and LPD, both with Parametre 1, then D10 with Parametre 0.
void TGerber::DecouperBlocs(std::string_view octets) {
    std::string courant;
    bool dansParametre = false;
    bool debutParametre = false;
    int parametre = 0;
    int nombreParametres = 0;
    int ligne = 0;
    bool ligneOuverte = false;
    auto fermer = [&] {
        // Empty blocks, as between "*" and "%", are dropped. LireBlocs and DefinitionMacro rely on
        // this when they take the first character of a block without a test.
        if (!courant.empty()) {
            blocs_.push_back({std::move(courant), ligne, debutParametre, parametre});
            debutParametre = false;
        }
        courant.clear();
    };
    for (const char c : octets) {
        // A line break doesn't end a block: a command spread over two lines is joined into one
        // text.
        if (c == '\n' || c == '\r') {
            ligneOuverte = false;
            continue;
        }
        // The line is counted at its first character that isn't a line end, so "\r\n" counts once
        // and blank lines not at all.
        if (!ligneOuverte) {
            ++ligne;
            ligneOuverte = true;
        }
        // Blanks are dropped everywhere, including inside macro names and expressions, so later
        // code never has to skip them.
        if (c == ' ' || c == '\t')
            continue;
        if (c == '*') {
            fermer();
        } else if (c == '%') {
            fermer();
            dansParametre = !dansParametre;
            debutParametre = dansParametre;
            // Each parameter gets its own number from 1 up. Two parameters in a row can thus be
            // told apart, which is how a macro knows where its primitives end.
            parametre = dansParametre ? ++nombreParametres : 0;
        } else {
            courant += c;
            // The test is for equality, so a long block is reported once as it reaches the limit,
            // not at each character after it.
            if (courant.size() == kLongueurBloc) {
                ligneCourante_ = ligne;
                Signaler(TGraviteGerber::Erreur, kBlocTropLong);
            }
        }
    }
    // Keeps a last block that has no closing "*".
    fermer();
}

void TGerber::LireBlocs() {
    // The index goes to Parametre by reference: a macro definition takes the blocks of its
    // primitives itself and moves the index past them.
    for (std::size_t i = 0; i < blocs_.size(); ++i) {
        const TBloc& bloc = blocs_[i];
        ligneCourante_ = bloc.Ligne;
        if (bloc.Parametre != 0) {
            Parametre(bloc, i);
        } else if (Majuscule(bloc.Texte.front()) == 'M') {
            // M00, M01 and M02 end the reading. Any other M code, or an M without digits (-1), is
            // reported and the reading goes on.
            TLecteurBloc l{bloc.Texte, 1};
            const long long n = l.Entier();
            if (n == 0 || n == 1 || n == 2)
                return;
            Signaler(TGraviteGerber::Erreur, kNombreM, " " + bloc.Texte.substr(1));
        } else if (!BlocDonnees(bloc)) {
            // An M code met after other commands in a data block, as in "X0Y0D02M02", ends the
            // reading too.
            return;
        }
    }
}

// Handles one parameter block by its leading letters; the reader starts after the two-letter code.
// Most settings are modal: they act on what is read after them and leave earlier items as they
// are.
void TGerber::Parametre(const TBloc& bloc, std::size_t& index) {
    const std::string_view t = bloc.Texte;
    auto autre = [&] { Signaler(TGraviteGerber::Avertissement, kParametreInconnu, t); };
    TLecteurBloc l{t, 2};
    if (CommencePar(t, "FS")) {
        FormatCoordonnees(l);
    } else if (CommencePar(t, "LPD")) {
        polariteClaire_ = false;
    } else if (CommencePar(t, "LPC")) {
        polariteClaire_ = true;
    } else if (CommencePar(t, "IPPOS")) {
        ImagePositive_ = true;
    } else if (CommencePar(t, "IPNEG")) {
        ImagePositive_ = false;
    } else if (CommencePar(t, "SR")) {
        // A step and repeat closes the one before it and opens its own.
        Repeter();
        // Repeter has already reset the repetition, but with the list's length before its copies.
        // Taking the length again keeps those copies out of the new block. With no counts given, 1
        // by 1 means nothing to repeat.
        repetition_ = {dessins_.size(), 1, 1, 0, 0};
        while (!l.Fin()) {
            const char axe = Majuscule(l.Car());
            ++l.pos;
            const double v = l.Reel();
            if (axe == 'X')
                repetition_.X = static_cast<int>(std::clamp(v, 1.0, 1e6));
            else if (axe == 'Y')
                repetition_.Y = static_cast<int>(std::clamp(v, 1.0, 1e6));
            else if (axe == 'I')
                repetition_.I = v;
            else if (axe == 'J')
                repetition_.J = v;
            else if (l.ErreurNombre)
                break;
        }
    } else if (CommencePar(t, "LN") || CommencePar(t, "KO") || CommencePar(t, "IN") ||
               CommencePar(t, "IJ") || CommencePar(t, "OF") || CommencePar(t, "IO") ||
               CommencePar(t, "IR") || CommencePar(t, "PF")) {
        // Names, knock-outs, offsets: nothing to import.
    } else if (CommencePar(t, "IF")) {
        Signaler(TGraviteGerber::Avertissement, kInclusion, {}, {}, t);
        autre();
    } else if (CommencePar(t, "MOIN")) {
        // Coordinates become millimetres as they are read, so a change of unit acts on later ones
        // only. Apertures remember the unit they were defined in.
        enInches_ = true;
    } else if (CommencePar(t, "MOMM")) {
        enInches_ = false;
    } else if (CommencePar(t, "MI")) {
        // Reads pairs of a letter and a digit, such as "A1B0". A bad pair ends the reading, while
        // the pairs before it keep their effect.
        while (!l.Fin()) {
            const char axe = Majuscule(l.Car());
            const char valeur = l.pos + 1 < t.size() ? t[l.pos + 1] : '\0';
            if ((axe != 'A' && axe != 'B') || (valeur != '0' && valeur != '1')) {
                Signaler(TGraviteGerber::Erreur, kSyntaxeMI, t);
                break;
            }
            // A is index 0, the one Coordonnee uses for X: "A1" changes the sign of the X values
            // read from then on.
            Mirroir_Axe_[axe == 'A' ? 0 : 1] = valeur == '1';
            l.pos += 2;
        }
    } else if (CommencePar(t, "ASAYBX")) {
        Signaler(TGraviteGerber::Avertissement, kAxisSwap, {}, {}, t);
        autre();
    } else if (CommencePar(t, "ASAXBY")) {
        // The axes as they are.
    } else if (CommencePar(t, "SF")) {
        while (!l.Fin()) {
            const char axe = Majuscule(l.Car());
            ++l.pos;
            if (axe == 'A' || axe == 'B') {
                const double v = l.Reel();
                // A factor without digits leaves the previous one, where taking the 0 from Reel
                // would flatten the image.
                if (!l.ErreurNombre)
                    EchelleImage_[axe == 'A' ? 0 : 1] = v;
            }
        }
    } else if (CommencePar(t, "AD")) {
        DefinitionAperture(l, bloc);
    } else if (CommencePar(t, "AM")) {
        DefinitionMacro(l, index);
    } else {
        autre();
    }
}

// Walks the letters in whatever order they come. "LAX24Y24" sets leading zeros omitted, absolute
// coordinates, and 2 integer and 4 decimal digits on both axes.
void TGerber::FormatCoordonnees(TLecteurBloc& l) {
    while (!l.Fin()) {
        const char c = Majuscule(l.Car());
        ++l.pos;
        switch (c) {
        case 'A':
            CoordsAbsolus_ = true;
            break;
        case 'I':
            CoordsAbsolus_ = false;
            break;
        case 'L':
        case 'T':
            // Stored in capitals, as Coordonnee compares it with 'T'.
            OmissionZero_ = c;
            break;
        case 'X':
        case 'Y': {
            const char e = l.Car();
            const char d = l.pos + 1 < l.t.size() ? l.t[l.pos + 1] : '\0';
            // Takes one digit for the integer part and one for the decimals, each from 0 to 6. On
            // a refusal the axis keeps its previous format, and the loop passes over the
            // characters left behind.
            if (!EstChiffre(e) || !EstChiffre(d) || e > '6' || d > '6') {
                Signaler(TGraviteGerber::Erreur, kErreurFS);
                break;
            }
            const int axe = c == 'X' ? 0 : 1;
            CoordsInts_[axe] = e - '0';
            CoordsDecimals_[axe] = d - '0';
            l.pos += 2;
            break;
        }
        default:
            break;
        }
    }
}

// Takes ownership and gives back a plain pointer. Since the list holds pointers, that address
// stays good while the list grows; parCode_, Composite and the drawn items depend on this.
TApertureImport* TGerber::AjouterAperture(std::unique_ptr<TApertureImport> a, const TBloc& bloc) {
    a->BlocD = bloc.Texte;
    a->NumeroLigneDefinition = bloc.Ligne;
    // Noted now because the sizes are converted later, in CreerVardo, when the unit in force may
    // be another.
    a->EnPouces = enInches_;
    TApertureImport* ajoute = a.get();
    apertures_.push_back(std::move(a));
    // Code 0 marks the later primitives of a macro or a code that couldn't be read: no D command
    // can select them. A code defined twice keeps its first aperture.
    if (ajoute->NombreD != 0)
        parCode_.try_emplace(ajoute->NombreD, ajoute);
    return ajoute;
}

// Reads "D", the code, then either a standard shape or a macro name. "D10C,0.5X0.2" is code 10, a
// circle with the modifiers 0.5 and 0.2.
void TGerber::DefinitionAperture(TLecteurBloc& l, const TBloc& bloc) {
    if (l.Fin())
        return;
    if (Majuscule(l.Car()) != 'D') {
        Signaler(TGraviteGerber::Erreur, kSyntaxeAD, {}, {}, l.t);
        return;
    }
    ++l.pos;
    const std::size_t debutCode = l.pos;
    while (!l.Fin() && EstChiffre(l.Car()))
        ++l.pos;
    const std::string_view texteCode = l.t.substr(debutCode, l.pos - debutCode);
    // Codes beyond every D code count as 0.
    int code = 0;
    if (texteCode.size() <= 9)
        std::from_chars(texteCode.data(), texteCode.data() + texteCode.size(), code);
    // A code out of range is reported, but the aperture is still built, so it can serve as the
    // last defined one for a flash without a selection.
    if (code < 10 || code > 999)
        Signaler(TGraviteGerber::Erreur, kCodeAD, texteCode);

    const std::string_view reste = l.Reste();
    // A standard shape is one letter directly followed by a comma. "CROSS,1" has "R" in second
    // place and so goes on to the macros.
    if (reste.size() >= 2 && reste[1] == ',' &&
        std::string_view("CROP").find(Majuscule(reste[0])) != std::string_view::npos) {
        std::unique_ptr<TApertureImport> a;
        switch (Majuscule(reste[0])) {
        case 'C':
            a = std::make_unique<TApCircle>();
            break;
        case 'R':
            a = std::make_unique<TApRectangle>();
            break;
        case 'O':
            a = std::make_unique<TApOrbround>();
            break;
        default:
            a = std::make_unique<TApRegularPolygon>();
            break;
        }
        l.pos += 2;
        // At least one modifier is stored, 0 if nothing follows the comma. An "X" after a value
        // calls for another one.
        do {
            a->Modificateurs.push_back(l.Reel());
            if (a->Modificateurs.size() == kModificateursMax + 1)
                Signaler(TGraviteGerber::Erreur, kTropDeModificateurs, l.t);
            if (Majuscule(l.Car()) != 'X')
                break;
            ++l.pos;
        } while (true);
        a->NombreD = code;
        AjouterAperture(std::move(a), bloc);
        return;
    }
    // A macro aperture: its name, then its parameters after ",".
    const std::size_t virgule = reste.find(',');
    const std::string_view nom = reste.substr(0, virgule);
    if (nom.size() > kNomMacroMax)
        Signaler(TGraviteGerber::Erreur, kNomMacroLong, l.t);
    const std::string_view parametres =
        virgule == std::string_view::npos ? std::string_view{} : reste.substr(virgule + 1);
    ApertureMacro(bloc, code, std::string(nom), parametres);
}

// Evaluates the macro's primitives with the parameters given and makes one aperture of each. The
// first carries the D code; the others carry 0 and hang from it one after the other through
// Composite, which a flash follows.
void TGerber::ApertureMacro(const TBloc& bloc, int code, std::string nom,
                            std::string_view parametres) {
    // The macro must come before the aperture in the file. One left without primitives is treated
    // as unknown too, so the chain below has at least one link.
    const auto macro = macros_.find(nom);
    if (macro == macros_.end() || macro->second.empty()) {
        Signaler(TGraviteGerber::Erreur, kMacroInconnue, nom);
        return;
    }
    // What evaluating this aperture costs, against what the file may ask.
    std::size_t cout = 0;
    // One unit per primitive plus one per character of its expressions: two primitives with 30
    // characters in all cost 32.
    for (const std::size_t k : macro->second) {
        cout += 1;
        for (const std::string& e : primitives_[k].Expressions)
            cout += e.size();
    }
    if (cout > budgetMacros_) {
        // The flag is shared with Repeter, so the exhausted budget is reported once per reading.
        // Setting the budget to 0 refuses every later macro aperture, as each costs at least 1.
        if (!budgetMacrosSignale_)
            Signaler(TGraviteGerber::Erreur, kTropDeCalculs, nom);
        budgetMacrosSignale_ = true;
        budgetMacros_ = 0;
        return;
    }
    budgetMacros_ -= cout;

    TLecteurBloc l{parametres};
    std::size_t lus = 0;
    while (!l.Fin()) {
        // "0.5X0.2" gives $1 = 0.5 and $2 = 0.2. Anything that is neither a separator nor a number
        // ends the loop, which therefore can't stay in place.
        const char c = Majuscule(l.Car());
        if (c == 'X' || c == 'Y')
            ++l.pos;
        const double v = l.Reel();
        if (l.ErreurNombre)
            break;
        if (++lus == kParametresMax + 1)
            Signaler(TGraviteGerber::Erreur, kTropDeParametres, bloc.Texte);
        evaluateur_->FaireVariable("$" + std::to_string(lus), v);
    }
    // Each definition gives the macro its own parameters: one it leaves out
    // is 0, as gerbv reads it, never what an earlier definition gave.
    for (std::size_t j = lus + 1; j <= parametresMacro_; ++j)
        evaluateur_->FaireVariable("$" + std::to_string(j), 0);
    // Remembered for the next macro aperture: after one with 4 parameters, one with 2 sets $3 and
    // $4 back to 0.
    parametresMacro_ = lus;

    TApertureImport* precedente = nullptr;
    for (const std::size_t k : macro->second) {
        const TPrimitiveMacro& p = primitives_[k];
        auto a = CreerPrimitive(p.Numero);
        a->Primitive = p.Numero;
        a->Nom_Macro = nom;
        a->Expressions = p.Expressions;
        a->NombreD = precedente == nullptr ? code : 0;
        if (a->Validite == TValiditeAperture::vaInvalide)
            Signaler(TGraviteGerber::Erreur, kPrimitiveSpeciale, std::to_string(p.Numero),
                     a->Nom_Aperture_rs274x);
        // Each expression goes to the evaluator in parentheses, and one that starts with a point
        // gets a 0 before it: ".5X$1" becomes "(0.5X$1)".
        for (const std::string& e : p.Expressions) {
            const std::string formule =
                (!e.empty() && e.front() == '.') ? "(0" + e + ")" : "(" + e + ")";
            a->Modificateurs.push_back(evaluateur_->Evaluer(formule));
        }
        TApertureImport* ajoute = AjouterAperture(std::move(a), bloc);
        // The link is made from the previous primitive once the new one is in the list, so the
        // chain follows the order of the macro.
        if (precedente != nullptr)
            precedente->Composite = ajoute;
        precedente = ajoute;
    }
}

// The first block holds the name; the following blocks of the same parameter that begin with a
// digit are its primitives. The index is left on the last block taken, and the loop of LireBlocs
// steps on from there.
void TGerber::DefinitionMacro(TLecteurBloc& l, std::size_t& index) {
    const int parametre = blocs_[index].Parametre;
    std::string nom(l.Reste().substr(0, l.Reste().find(',')));
    if (nom.size() > kNomMacroMax)
        Signaler(TGraviteGerber::Erreur, kNomMacroLong, l.t);
    // A name defined again keeps its first definition.
    const bool redefinie = macros_.count(nom) != 0;
    if (redefinie)
        Signaler(TGraviteGerber::Erreur, kMacroRedefinie, {}, {}, l.t);
    // The primitives of a repeated name are read and checked as usual, so that their blocks aren't
    // taken for commands, but their positions go to a list that is thrown away.
    std::vector<std::size_t> ignorees;
    std::vector<std::size_t>& liste = redefinie ? ignorees : macros_[nom];
    while (index + 1 < blocs_.size()) {
        const TBloc& bloc = blocs_[index + 1];
        if (bloc.Parametre != parametre || !EstChiffre(bloc.Texte.front()))
            break;
        ++index;
        // Messages about a primitive should give its own line, not that of the macro's name.
        ligneCourante_ = bloc.Ligne;
        TLecteurBloc p{bloc.Texte};
        const long long numero = p.Entier();
        if (numero < 0) {
            Signaler(TGraviteGerber::Erreur, kNumeroPrimitive, {}, {}, bloc.Texte);
            continue;
        }
        // Primitive 0 is a comment.
        if (numero == 0)
            continue;
        if (p.Car() != ',') {
            Signaler(TGraviteGerber::Erreur, kVirgulePrimitive, {}, {}, bloc.Texte);
            continue;
        }
        ++p.pos;
        TPrimitiveMacro primitive;
        // The cap keeps the conversion to int defined for very long numbers.
        primitive.Numero = numero > 1000000 ? 1000000 : static_cast<int>(numero);
        std::string_view reste = p.Reste();
        // Splits at each comma: "1,1,$1,0,0" is primitive 1 with "1", "$1", "0" and "0". Empty
        // fields are kept so that those after them hold their positions.
        while (true) {
            const std::size_t v = reste.find(',');
            primitive.Expressions.emplace_back(reste.substr(0, v));
            if (primitive.Expressions.size() == kModificateursMax + 1)
                Signaler(TGraviteGerber::Erreur, kTropDExpressions, bloc.Texte);
            if (v == std::string_view::npos)
                break;
            reste.remove_prefix(v + 1);
        }
        // An aperture is made just to learn whether the number is known, then dropped. An unknown
        // primitive is stored all the same.
        if (CreerPrimitive(primitive.Numero)->Validite == TValiditeAperture::vaInvalide)
            Signaler(TGraviteGerber::Avertissement, kPrimitiveInconnue,
                     " " + std::to_string(primitive.Numero));
        primitives_.push_back(std::move(primitive));
        // Positions are stored, not pointers, because primitives_ may move in memory as it grows.
        liste.push_back(primitives_.size() - 1);
    }
}

// ---- Data blocks

double TGerber::Coordonnee(TLecteurBloc& l, int axe, bool increment) {
    bool negatif = false;
    if (l.Car() == '+' || l.Car() == '-') {
        negatif = l.Car() == '-';
        ++l.pos;
    }
    const std::size_t debut = l.pos;
    while (!l.Fin() && (EstChiffre(l.Car()) || l.Car() == '.'))
        ++l.pos;
    std::string_view course = l.t.substr(debut, l.pos - debut);
    const int nb = CoordsInts_[axe] + CoordsDecimals_[axe];
    // The run may be as long as the format's digits, a decimal point included. Extra characters
    // are cut at the end: with 2 and 4 digits, "1234567" is read as "123456", 12.3456 when leading
    // zeros are omitted.
    if (course.size() > static_cast<std::size_t>(nb)) {
        Signaler(TGraviteGerber::Erreur, kTropDeChiffres, course);
        course = course.substr(0, static_cast<std::size_t>(nb));
    }
    double v = 0;
    // With an explicit point the number is taken as written, and the format's decimals aren't
    // applied.
    if (course.find('.') != std::string_view::npos) {
        if (std::from_chars(course.data(), course.data() + course.size(), v).ec != std::errc())
            v = 0;
    } else {
        double entier = 0;
        for (const char c : course)
            entier = entier * 10 + (c - '0');
        // Leading zeros omitted: the digits end the field; trailing zeros
        // omitted: they start it.
        const int decalage = OmissionZero_ == 'T' ? nb - static_cast<int>(course.size()) : 0;
        // With 2 and 4 digits: leading zeros omitted, "15000" is 15000 * 10^-4 = 1.5; trailing
        // zeros omitted, "015" lacks 3 digits and is 15 * 10^(3-4) = 1.5.
        v = entier * std::pow(10.0, decalage - CoordsDecimals_[axe]);
    }
    if (negatif)
        v = -v;
    if (enInches_)
        v *= 25.4;
    v *= EchelleImage_[axe];
    if (Mirroir_Axe_[axe])
        v = -v;
    if (!increment)
        return v;
    // The position is kept in absolute mode as well, so that a later switch to incremental mode
    // starts from the last point.
    if (CoordsAbsolus_)
        Values_Coordonnees_Precedentes_[axe] = v;
    else
        Values_Coordonnees_Precedentes_[axe] += v;
    return Values_Coordonnees_Precedentes_[axe];
}

void TGerber::Repeter() {
    // Taking the repetition out and leaving a 1 by 1 in its place means that a second call without
    // a new SR copies nothing.
    const TRepetition r = std::exchange(repetition_, {dessins_.size(), 1, 1, 0, 0});
    // Fixed before the copying starts: the copies go to the end of the same list, and only the
    // original block must be repeated.
    const std::size_t fin = dessins_.size();
    // Each count can reach a million, so the product needs 64 bits.
    if (r.X * static_cast<int64_t>(r.Y) <= 1 || r.Debut >= fin)
        return;
    // The block's items again at each step but the first, as many as the
    // file's size allows.
    const double unite = enInches_ ? 25.4 : 1;
    for (int iy = 0; iy < r.Y; ++iy)
        for (int ix = 0; ix < r.X; ++ix) {
            if (ix == 0 && iy == 0)
                continue;
            // Checked for a whole copy at a time, so no copy is left half made. A block of 3 items
            // repeated 3 by 2 makes 5 copies and costs 15.
            if (budgetMacros_ < fin - r.Debut) {
                if (!budgetMacrosSignale_)
                    Signaler(TGraviteGerber::Erreur, kTropDeCalculs, NomDuFichier_);
                budgetMacrosSignale_ = true;
                budgetMacros_ = 0;
                return;
            }
            budgetMacros_ -= fin - r.Debut;
            // The steps are converted with the unit in force when the block closes: column 2 with
            // I = 10 in inches lies 2 * 10 * 25.4 = 508 mm to the right.
            const double dx = ix * r.I * unite, dy = iy * r.J * unite;
            // Each region of the block is a region of its own in each copy.
            std::unordered_map<int, int> contours;
            for (std::size_t k = r.Debut; k < fin; ++k) {
                TDessinAperture d = dessins_[k];
                d.x1 += dx;
                d.y1 += dy;
                // For an arc x2 and y2 are angles, not a point, and a shift must leave them alone.
                if (d.ModeDessin != TModeDessin::mdArc) {
                    d.x2 += dx;
                    d.y2 += dy;
                }
                d.Debut.X += dx;
                d.Debut.Y += dy;
                d.Fin.X += dx;
                d.Fin.Y += dy;
                if (d.RemplissagePolygone) {
                    // Gives each region of this copy a fresh number at its first piece and the
                    // same one after that. With the original number, CreerVardo could join pieces
                    // of two copies into one plane.
                    const auto [it, nouveau] = contours.try_emplace(d.Contour, 0);
                    if (nouveau)
                        it->second = ++contour_;
                    d.Contour = it->second;
                }
                dessins_.push_back(d);
            }
        }
}

TApertureImport* TGerber::ApertureParDefaut() {
    if (!defaut_) {
        defaut_ = std::make_unique<TApCircle>();
        defaut_->Modificateurs = {enInches_ ? 0.01 : 0.254};
        defaut_->EnPouces = enInches_;
    }
    return defaut_.get();
}

// Completes an item with the state at this moment: aperture, polarity, region and line. The caller
// fills in the mode and geometry first, as the region mark depends on the mode.
void TGerber::AjouterDessin(TDessinAperture d) {
    if (d.Aperture == nullptr)
        d.Aperture = courante_ != nullptr ? courante_ : ApertureParDefaut();
    d.Aperture->TypeDeTrace = d.ModeDessin;
    d.InversionDePolarite = polariteClaire_;
    // A flash met inside a region isn't a piece of its outline.
    d.RemplissagePolygone = region_ && d.ModeDessin != TModeDessin::mdFlash;
    d.Contour = contour_;
    d.Ligne = ligneCourante_;
    dessins_.push_back(d);
}

// Finds the centre and the sweep of an arc from the previous point to the current one, then stores
// it with its angles in increasing order and a flag for the direction.
void TGerber::AjouterArc(double i, double j) {
    const double tour = 2 * std::numbers::pi;
    const bool horaire = interpolation_ == TInterpolation::Horaire;
    const double sx = precedent_[0], sy = precedent_[1];
    const double ex = point_[0], ey = point_[1];
    const bool ferme = sx == ex && sy == ey;
    // The turn from S to E about c in the arc's direction, in [0, 2π).
    auto balayage = [&](double cx, double cy) {
        const double as = std::atan2(sy - cy, sx - cx);
        const double ae = std::atan2(ey - cy, ex - cx);
        // From (1, 0) to (0, 1) about (0, 0) the sweep is π/2 counter-clockwise and 3π/2
        // clockwise.
        return Normaliser(horaire ? as - ae : ae - as);
    };
    double cx = sx + i, cy = sy + j;
    double balaye = 0;
    if (multiQuadrant_) {
        // In multi-quadrant mode equal ends mean a full circle; the angles alone would give a
        // sweep of 0.
        balaye = ferme ? tour : balayage(cx, cy);
    } else {
        // Single quadrant: of the four centres the offsets allow, the one
        // that gives an arc of 90 degrees or less with E nearest its circle.
        double meilleur = INFINITY;
        bool quart = false;
        for (const double di : {std::fabs(i), -std::fabs(i)})
            for (const double dj : {std::fabs(j), -std::fabs(j)}) {
                const double qx = sx + di, qy = sy + dj;
                const double b = balayage(qx, qy);
                // The small margin lets in an exact quarter turn whose computed sweep rounds to
                // just above π/2.
                const bool q = b <= std::numbers::pi / 2 + 1e-9;
                const double ecart =
                    std::fabs(std::hypot(ex - qx, ey - qy) - std::hypot(sx - qx, sy - qy));
                // A centre with a quarter turn or less beats one without, whatever their gaps;
                // within the same kind the smaller difference between the two radii wins. If no
                // centre gives such a sweep, the nearest is still used.
                if ((q && !quart) || (q == quart && ecart < meilleur)) {
                    meilleur = ecart;
                    quart = q;
                    cx = qx;
                    cy = qy;
                    balaye = b;
                }
            }
    }
    TDessinAperture d;
    d.Debut = {sx, sy};
    d.Fin = {ex, ey};
    // Equal ends in single-quadrant mode arrive here too and give a line of zero length.
    if (balaye == 0) {
        // No turn at all: the straight piece from S to E.
        d.ModeDessin = TModeDessin::mdLigne;
        d.x1 = sx, d.y1 = sy, d.x2 = ex, d.y2 = ey;
        AjouterDessin(d);
        return;
    }
    d.ModeDessin = TModeDessin::mdArc;
    d.x1 = cx;
    d.y1 = cy;
    // The radius is measured at the start point. Should the end lie slightly off that circle, Fin
    // still holds its exact place.
    d.r1 = std::hypot(sx - cx, sy - cy);
    d.Horaire = horaire;
    const double as = Normaliser(std::atan2(sy - cy, sx - cx));
    // Two equal angles stand for a full turn; PointsArc reads them back that way.
    if (balaye >= tour) {
        d.x2 = d.y2 = as;
    } else if (horaire) {
        // The angles are stored counter-clockwise whatever the direction: a clockwise quarter from
        // 90° to 0° is kept as x2 = 0° and y2 = 90°, and Horaire makes PointsArc start from y2.
        d.x2 = Normaliser(as - balaye);
        d.y2 = d.x2 + balaye;
    } else {
        d.x2 = as;
        d.y2 = as + balaye;
    }
    AjouterDessin(d);
}

// Reads the whole block first and draws its line or arc at the end, so D01 may stand anywhere in
// it. A D03 flash is made as soon as it is read and uses the coordinates before it. Returns false
// when an M code ends the file.
bool TGerber::BlocDonnees(const TBloc& bloc) {
    TLecteurBloc l{bloc.Texte};
    bool xy = false;
    bool fin = false;
    double i = 0, j = 0;
    while (!l.Fin()) {
        const char c = Majuscule(l.Car());
        ++l.pos;
        if (c == 'D') {
            const long long n = l.Entier();
            if (n >= 10) {
                // Codes too large are looked up as -1, which is never a key since codes are read
                // from digits alone. An unknown code leaves the current aperture selected.
                const auto it = parCode_.find(n > 1000000 ? -1 : static_cast<int>(n));
                if (it != parCode_.end())
                    courante_ = it->second;
                else
                    Signaler(TGraviteGerber::Erreur, kDCodeIndefini, "D" + std::to_string(n));
            } else if (n == 1) {
                exposition_ = true;
            } else if (n == 2) {
                exposition_ = false;
                // A move inside a region begins another outline, which CreerVardo will make a
                // plane of its own.
                if (region_)
                    ++contour_;
            } else if (n == 3) {
                // With no aperture selected, the last one defined is flashed. If there is none at
                // all, nothing is drawn.
                TApertureImport* a = courante_;
                if (a == nullptr && !apertures_.empty())
                    a = apertures_.back().get();
                for (TApertureImport* p = a; p != nullptr; p = p->Composite) {
                    // The first primitive is free; each further one costs a unit of the shared
                    // budget, since a few bytes of flash can otherwise ask for a long chain every
                    // time.
                    if (p != a) {
                        if (budgetMacros_ == 0)
                            break;
                        --budgetMacros_;
                    }
                    TDessinAperture d;
                    d.ModeDessin = TModeDessin::mdFlash;
                    d.x1 = d.x2 = point_[0];
                    d.y1 = d.y2 = point_[1];
                    d.Aperture = p;
                    AjouterDessin(d);
                }
                // Keeps the end of this block from drawing a line to the flash as well, and a
                // following block with coordinates alone from drawing one away from it.
                exposition_ = false;
            }
        } else if (c == 'G') {
            switch (l.Entier()) {
            case 1:
                interpolation_ = TInterpolation::Lineaire;
                break;
            case 2:
                interpolation_ = TInterpolation::Horaire;
                break;
            case 3:
                interpolation_ = TInterpolation::AntiHoraire;
                break;
            case 10:
            case 11:
            case 12:
                // The scaled modes are remembered here and refused only when a block tries to draw
                // in them.
                interpolation_ = TInterpolation::Echelle;
                break;
            case 74:
                multiQuadrant_ = false;
                break;
            case 75:
                multiQuadrant_ = true;
                break;
            case 36:
                region_ = true;
                // The number changes at both ends of a region, so two regions in a row never share
                // one.
                ++contour_;
                break;
            case 37:
                region_ = false;
                ++contour_;
                break;
            case 70:
                enInches_ = true;
                break;
            case 71:
                enInches_ = false;
                break;
            case 90:
                CoordsAbsolus_ = true;
                break;
            case 91:
                CoordsAbsolus_ = false;
                break;
            case 4:
                // A comment: the rest of the block.
                l.pos = l.t.size();
                break;
            default:
                break;
            }
        } else if (c == 'I' || c == 'J') {
            (c == 'I' ? i : j) = Coordonnee(l, c == 'I' ? 0 : 1, false);
        } else if (c == 'M') {
            l.Entier();
            fin = true;
        } else if (c == 'X' || c == 'Y') {
            const int axe = c == 'X' ? 0 : 1;
            // An axis the block leaves out keeps its last value, so "X10" moves along X alone.
            point_[axe] = Coordonnee(l, axe, true);
            xy = true;
        } else {
            // Drops the rest of the block only: what was read before the unknown letter still
            // takes effect below.
            Signaler(TGraviteGerber::Erreur, kCommandeInconnue, " ", bloc.Texte);
            break;
        }
    }
    // The exposure is modal: a block with coordinates and no D code goes on drawing after D01.
    if (xy && exposition_) {
        switch (interpolation_) {
        case TInterpolation::Lineaire: {
            TDessinAperture d;
            d.ModeDessin = TModeDessin::mdLigne;
            d.x1 = precedent_[0];
            d.y1 = precedent_[1];
            d.x2 = point_[0];
            d.y2 = point_[1];
            d.Debut = {d.x1, d.y1};
            d.Fin = {d.x2, d.y2};
            AjouterDessin(d);
            break;
        }
        case TInterpolation::Horaire:
        case TInterpolation::AntiHoraire:
            if (i == 0 && j == 0)
                Signaler(TGraviteGerber::Erreur, kRayonNul);
            else
                AjouterArc(i, j);
            break;
        case TInterpolation::Echelle:
            Signaler(TGraviteGerber::Erreur, kModeNonSupporte, {}, {}, bloc.Texte);
            break;
        }
    }
    // Done after moves, flashes and refused arcs alike, so that the next stroke starts where the
    // file stands.
    if (xy) {
        precedent_[0] = point_[0];
        precedent_[1] = point_[1];
    }
    return !fin;
}

// ---- The board

namespace {

// Board points of file points (millimetres, Y upward).
// The convex hull of the points, counter-clockwise from the lowest X.
std::vector<TPoint> EnveloppeConvexe(std::vector<TPoint> p) {
    // Sorting by X then Y is what lets the two sweeps below build the lower and upper chains;
    // equal points would upset their turn test, so they are removed.
    std::sort(p.begin(), p.end(),
              [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3)
        return p;
    // Twice the signed area of the triangle, positive for a left turn. The products need 64 bits.
    auto virage = [](TPoint o, TPoint a, TPoint b) {
        return (static_cast<int64_t>(a.X) - o.X) * (static_cast<int64_t>(b.Y) - o.Y) -
               (static_cast<int64_t>(a.Y) - o.Y) * (static_cast<int64_t>(b.X) - o.X);
    };
    std::vector<TPoint> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // "<= 0" also drops points in the middle of an edge. For 2 by 2 squares at (0, 0) and (10,
        // 0), the 8 corners leave (-1, -1), (11, -1), (11, 1) and (-1, 1).
        while (k >= 2 && virage(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // The second sweep comes back from the right, and t keeps it from removing points of the first
    // chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && virage(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The last point stored is the first one again, so it is left out.
    h.resize(k - 1);
    return h;
}

// Millimetres to hundredths, with Y turned over: (10, 20) gives (1000 + 2032, 29464 - 2000) =
// (3032, 27464).
TPoint PointCarte(double x, double y) {
    return {ArrondiCarte(x * 100) + kOrigineX, kOrigineY - ArrondiCarte(y * 100)};
}

// The points of an arc item from its start to its end: pieces whose
// sagitta is at most one board unit, at least 32 per turn (at most 4096).
std::vector<TPoint> PointsArc(const TDessinAperture& d) {
    const double tour = 2 * std::numbers::pi;
    const double balaye = d.y2 == d.x2 ? tour : d.y2 - d.x2;
    const double rayon = d.r1 * 100;
    double n = std::ceil(32 * balaye / tour);
    // A chord of angle θ has a sagitta of r(1 - cos(θ/2)), hence the acos. For a quarter turn of
    // 10 mm radius, r is 1000 and θ about 0.0894, which makes 18 pieces against the minimum of 8.
    // Very small radii skip this, as acos may have no value for them.
    if (rayon > 1)
        n = std::max(n, std::ceil(balaye / (2 * std::acos(1 - 1 / rayon))));
    n = std::clamp(n, 1.0, std::ceil(4096 * balaye / tour));
    const int pieces = static_cast<int>(n);
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(pieces) + 1);
    // The ends come from the stored points, not from the angles, so the arc meets the neighbouring
    // strokes exactly.
    points.push_back(PointCarte(d.Debut.X, d.Debut.Y));
    for (int k = 1; k < pieces; ++k) {
        // Clockwise arcs run down from the larger angle, the others up from the smaller one.
        const double a = d.Horaire ? d.y2 - balaye * k / pieces : d.x2 + balaye * k / pieces;
        const TPoint p = PointCarte(d.x1 + d.r1 * std::cos(a), d.y1 + d.r1 * std::sin(a));
        if (!(p == points.back()))
            points.push_back(p);
    }
    const TPoint fin = PointCarte(d.Fin.X, d.Fin.Y);
    // A result has at least two points, even for an arc smaller than a board unit, so drawing it
    // makes at least one segment.
    if (!(fin == points.back()) || points.size() == 1)
        points.push_back(fin);
    return points;
}

} // namespace

// Turns the items into board objects in file order, on one face. Region pieces gather in an open
// plane until their contour number changes; dark strokes and flashes become objects at once.
void TGerber::CreerVardo(model::TVardo& vTy, TFace AFaceImport) {
    const model::TSetFace face = model::SetFace(AFaceImport);
    // The objects an input may make: far more than any real file needs.
    std::size_t budget = 8 * tailleFichier_ + kBudgetFixe;
    bool budgetSignale = false;
    // Grants n objects or none. After a refusal the budget is 0, so every later request fails too,
    // and the message comes once. A file of 1000 bytes may ask for 8 * 1000 + 20000 = 28000.
    auto prendre = [&](std::size_t n) {
        if (n <= budget) {
            budget -= n;
            return true;
        }
        if (!budgetSignale)
            Signaler(TGraviteGerber::Erreur, kTropDeCalculs, NomDuFichier_);
        budgetSignale = true;
        budget = 0;
        return false;
    };
    // Passed to the apertures when they are initialised; their messages carry the line of the item
    // that first uses them, not that of the definition.
    const TSignalGerber signal = [this](TGraviteGerber g, std::string_view m, std::string_view d) {
        Signaler(g, m, d);
    };
    // New components are numbered after the highest number on the board, or from 1 if it has none.
    int32_t id = vTy.ListC.Count() == 0 ? 0 : std::max(0, vTy.ListC.IDMax());
    std::unique_ptr<TPlanMasse> plan;
    int contourPlan = 0;
    // Where the region's last piece ends: a region left open is closed on
    // its first point from there.
    TPoint finPlan;
    auto fermerPlan = [&] {
        if (!plan)
            return;
        auto& points = plan->Forme.LPt;
        // Each piece adds only its start. A closed square of 4 lines thus has 4 points and needs
        // no more, while an outline of 3 open lines gets its fourth point here.
        if (points.Count() > 0 && !(points.GetPoint(0) == finPlan))
            points.Add(std::make_unique<model::TPointObjet>(finPlan));
        vTy.ListP.Add(std::move(plan));
    };
    auto nouveauPlan = [&](bool clair) {
        auto p = std::make_unique<TPlanMasse>();
        // Clear polarity is kept for regions alone: they become empty planes, dark ones full
        // planes.
        p->Tipe = clair ? model::TTipePlanMasse::pmVide : model::TTipePlanMasse::pmPlein;
        p->Face = face;
        return p;
    };
    // Makes the object for one straight stroke; lines call it once and arcs once per piece.
    auto segment = [&](const TDessinAperture& d, TPoint a1, TPoint a2) {
        // A rectangle drawn along a line covers the hull of its two places:
        // a plane of that outline (a track's round ends would not be it).
        if (const auto* r = dynamic_cast<const TApRectangle*>(d.Aperture)) {
            const int32_t w = ArrondiTaille(r->xtaille / 2), h = ArrondiTaille(r->ytaille / 2);
            std::vector<TPoint> coins;
            for (const TPoint c : {a1, a2})
                for (const TPoint e : {TPoint{-w, -h}, TPoint{w, -h}, TPoint{w, h}, TPoint{-w, h}})
                    coins.push_back({ArrondiCarte(static_cast<double>(c.X) + e.X),
                                     ArrondiCarte(static_cast<double>(c.Y) + e.Y)});
            auto p = nouveauPlan(false);
            for (const TPoint q : EnveloppeConvexe(std::move(coins)))
                p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(q));
            vTy.ListP.Add(std::move(p));
            return;
        }
        // The segment is made with its ends and face only, then the aperture gives it the rest.
        auto s = std::make_unique<TSegment>(a1, a2, 0, 0, AFaceImport, 1);
        d.Aperture->ModifierSegment(*s);
        vTy.ListS.Add(std::move(s));
    };
    // The flashes of each approximated shape, in the order first met.
    std::vector<std::pair<std::string, int>> approximations;
    std::unordered_map<std::string, std::size_t> indexApproximation;
    int claires = 0;
    int ligneClaire = 0;
    for (const TDessinAperture& d : dessins_) {
        ligneCourante_ = d.Ligne;
        // Closing comes before anything is made of the new item, so the planes stay in file order.
        if (plan && (!d.RemplissagePolygone || d.Contour != contourPlan))
            fermerPlan();
        if (!prendre(1))
            break;
        try {
            TApertureImport& a = *d.Aperture;
            // Done at the first use, with the unit noted at the definition: 0.01 inch becomes 0.01
            // * 2540 = 25.4 board units. An aperture no item uses is never initialised.
            if (!a.Est_initialise)
                a.Initialiser(100 * (a.EnPouces ? 25.4 : 1.0), signal);
            if (d.RemplissagePolygone) {
                if (!plan) {
                    plan = nouveauPlan(d.InversionDePolarite);
                    contourPlan = d.Contour;
                }
                if (d.ModeDessin == TModeDessin::mdArc) {
                    std::vector<TPoint> points = PointsArc(d);
                    // This break leaves the loop over the items; the plane begun so far is still
                    // added after it.
                    if (!prendre(points.size()))
                        break;
                    // The last point is held back because the next piece adds it as its own start;
                    // otherwise it would appear twice.
                    finPlan = points.back();
                    points.pop_back();
                    for (const TPoint p : points)
                        plan->Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
                } else {
                    plan->Forme.LPt.Add(
                        std::make_unique<model::TPointObjet>(PointCarte(d.x1, d.y1)));
                    finPlan = PointCarte(d.x2, d.y2);
                }
                continue;
            }
            // Clear strokes and flashes are counted, not drawn. The first one's line is kept for
            // the single warning made at the end.
            if (d.InversionDePolarite) {
                if (claires++ == 0)
                    ligneClaire = d.Ligne;
                continue;
            }
            switch (d.ModeDessin) {
            case TModeDessin::mdLigne:
                segment(d, PointCarte(d.x1, d.y1), PointCarte(d.x2, d.y2));
                break;
            case TModeDessin::mdArc: {
                const std::vector<TPoint> points = PointsArc(d);
                // This break leaves only the switch, but the budget is then 0 and the next item
                // ends the loop. The same holds for the flashes below.
                if (!prendre(points.size()))
                    break;
                for (std::size_t k = 1; k < points.size(); ++k)
                    segment(d, points[k - 1], points[k]);
                break;
            }
            case TModeDessin::mdFlash:
                // One entry per text with its count; the map finds the entry, and the vector keeps
                // the order of first use for the report.
                if (!a.Approximation.empty()) {
                    const auto [it, nouveau] =
                        indexApproximation.try_emplace(a.Approximation, approximations.size());
                    if (nouveau)
                        approximations.emplace_back(a.Approximation, 0);
                    ++approximations[it->second].second;
                }
                if (a.ObjetVardo() == TObjetVardo::otPastille) {
                    // The item itself was already counted as one, so the remaining 4 of its weight
                    // of 5 are taken here.
                    if (!prendre(kPoidsComposant - 1))
                        break;
                    TPoint pos = PointCarte(d.x1, d.y1);
                    // The aperture's own offset, its Y subtracted because board Y goes down.
                    pos.X += ArrondiCarte(a.DecalageX);
                    pos.Y -= ArrondiCarte(a.DecalageY);
                    auto pa = std::make_unique<TPastille>();
                    a.ModifierPastille(*pa);
                    pa->Pos = pos;
                    pa->Face = face;
                    // On the component side the dimensions set for the copper side are copied
                    // over.
                    if (AFaceImport == TFace::fCo)
                        pa->DimCo = pa->DimCu;
                    auto c = std::make_unique<TComposant>();
                    // Each flashed pad becomes a component with a single pad and its origin on
                    // that pad.
                    c->Origine = pos;
                    c->LPa.Add(std::move(pa));
                    c->SetDiversFace();
                    c->Divers.ID = ++id;
                    vTy.ListC.Add(std::move(c));
                } else if (a.ObjetVardo() == TObjetVardo::otPlanMasse) {
                    // The outline is relative to the flash; position and offset are added before
                    // rounding, so they are rounded once together.
                    const std::vector<TPointAperture> contour = a.Contour();
                    if (!prendre(contour.size()))
                        break;
                    auto p = nouveauPlan(false);
                    for (const TPointAperture& q : contour)
                        p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(
                            ArrondiCarte(d.x1 * 100 + q.X) + kOrigineX,
                            kOrigineY - ArrondiCarte(d.y1 * 100 + q.Y)));
                    vTy.ListP.Add(std::move(p));
                }
                break;
            default:
                break;
            }
        } catch (const EHorsLimitesGerber& e) {
            // A value beyond the board's range costs the rest of its item only: the error is
            // reported with the kind of command and the loop goes on with the next item.
            Signaler(TGraviteGerber::Erreur, kHorsLimites,
                     std::string(d.ModeDessin == TModeDessin::mdFlash ? "D03" : "D01") + " : " +
                         EHorsLimitesGerber::TexteValeur(e.Valeur()));
        }
    }
    // The last region has no following item to close it.
    fermerPlan();
    if (claires > 0) {
        ligneCourante_ = ligneClaire;
        Signaler(TGraviteGerber::Avertissement, kPolariteClaire, std::to_string(claires));
    }
    for (const auto& [texte, nombre] : approximations)
        Signaler(TGraviteGerber::Avertissement, texte, " ( " + std::to_string(nombre) + " )");
}

// Writes the collected entries to the shared report page, clearing it first. Call it after
// CreerVardo, or the messages of the board's making will be missing.
void TGerber::EcrireJournal() const {
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::SoftCourant(), NomDuFichier_, kOperationImportGerber);
    j.Titre("Fichier Importé", NomDuFichier_);
    foundation::JournalInitBilan(kOperationImportGerber);
    for (const TEntreeRapportGerber& e : rapport_) {
        if (e.Gravite == TGraviteGerber::Erreur)
            foundation::JournalErreurImportante1(true, e.Texte);
        else
            foundation::JournalAvertissement1(true, e.Texte);
    }
    foundation::JournalBilan();
    j.Terminer(false);
}

// Runs the steps in the order they need: reading, making the objects, drawing, placing, then the
// report. The reader keeps the items and the report afterwards; the caller owns the board.
std::unique_ptr<model::TVardo> ImporterFichierGerber(TGerber& lecteur, TFace face,
                                                     const model::TCVis& cVis) {
    auto vardo = std::make_unique<model::TVardo>(cVis);
    lecteur.LireFichier();
    lecteur.CreerVardo(*vardo, face);
    lecteur.CreerDessin();
    model::TTaille t;
    // Shifts the whole board so that its smallest X and Y are both 2032: with an Xmin of 3032 it
    // moves by -1000. A board whose extent can't be computed stays where it is.
    if (vardo->CalculerTaille(t))
        vardo->Deplacer({kOrigineX - t.Xmin, kOrigineX - t.Ymin});
    lecteur.EcrireJournal();
    return vardo;
}

} // namespace cam
