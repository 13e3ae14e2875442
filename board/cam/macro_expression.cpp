/*
 * Evaluates text formulas with variables, constants and functions, such as "$3=$1x2;$3+1", by
 * recursive descent with a stack reduction for operator priority. Evaluer runs the statements in
 * turn, Instruction handles an optional assignment, Expression combines operands and operators,
 * and Operande reads a number, name, bracket or function call, going back into Expression for what
 * stands in brackets. One TAnalyse carries position, depth and stop flag through these calls,
 * while the variables live in the object and outlast an evaluation. A fault of form makes the
 * whole formula 0; a fault of arithmetic is signalled and only that step counts as 0.
 */
#include "board/cam/macro_expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace cam {

namespace {

// Brackets deeper than this end the evaluation (the stack of the machine is
// not an input's to spend).
constexpr int kProfondeurMax = 200;

bool EstLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}
// "$" and "." count as operand characters, so "$1" and "0.5" are each read as one piece, and so is
// "$1x2", which ValeurOperande splits later.
bool EstCaractereOperande(char c) {
    return EstLettre(c) || EstChiffre(c) || c == '$' || c == '.';
}
char Minuscule(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool EgalSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Minuscule(x) == Minuscule(y);
           });
}

// Trims both ends, and text made only of blanks gives an empty view. Tabs and line ends are
// dropped here only: inside a formula the analysis skips plain spaces and nothing else.
std::string_view Rogner(std::string_view t) {
    const auto debut = t.find_first_not_of(" \t\r\n");
    if (debut == std::string_view::npos)
        return {};
    const auto fin = t.find_last_not_of(" \t\r\n");
    return t.substr(debut, fin - debut + 1);
}

struct TConstante {
    std::string_view Nom;
    double Valeur;
};
// Names are matched without regard to case and after the variables, so a variable "pi" hides the
// constant while "PI" still reaches it.
constexpr std::array<TConstante, 4> kConstantes{{{"pi", 3.141592653589793},
                                                 {"planck", 6.62607e-34},
                                                 {"dirac", 1.054571793772915e-34},
                                                 {"loschmidt", 6.0221415e23}}};

// The whole text as a number (C rules, an optional sign); nothing when any
// character is left over or the value is not finite.
std::optional<double> LireNombre(std::string_view t) {
    bool negatif = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negatif = t.front() == '-';
        t.remove_prefix(1);
    }
    // from_chars would itself accept a second minus, "inf" or "nan"; requiring a digit or a point
    // after the sign keeps "--5" and such names from being read as numbers.
    if (t.empty() || !(EstChiffre(t.front()) || t.front() == '.'))
        return std::nullopt;
    double v = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end check refuses "1x2", where reading stops at the "x", and so leaves it to the product
    // rule of ValeurOperande.
    if (erreur != std::errc() || fin != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return negatif ? -v : v;
}

} // namespace

// The order matters: everything up to Inconnu ends an expression, and Expression tests this with a
// single comparison. A new binary operator belongs after Inconnu.
enum class TExpressionGerber::TOperateur : uint8_t {
    Fin,
    ParentheseFermee,
    PointVirgule,
    Inconnu,
    Plus,
    Moins,
    Fois,
    Divise,
    Puissance,
    Mod,
    Div
};

// State of one evaluation. f is a view into FFormule, so the formula must not be replaced, for
// instance from a callback, before Evaluer returns.
struct TExpressionGerber::TAnalyse {
    std::string_view f;
    std::size_t pos = 0;
    int profondeur = 0;
    // Set by a fault that ends the whole evaluation.
    bool arret = false;
};

TExpressionGerber::TExpressionGerber(TSignalExpression signal) : signal_(std::move(signal)) {}

void TExpressionGerber::Signaler(std::string_view message, std::string_view detail) const {
    if (signal_)
        signal_(message, detail);
}

void TExpressionGerber::SetFormula(std::string_view valeur) {
    FFormule = std::string(Rogner(valeur));
    if (FAutoEval)
        Evaluer();
}

double TExpressionGerber::Evaluer(std::string_view formule) {
    FFormule = std::string(Rogner(formule));
    Evaluer();
    return FResultat;
}

// The result is the value of the last statement run, and an empty formula gives 0 without a
// signal. Variables assigned before a fault keep their values even though the result becomes 0.
void TExpressionGerber::Evaluer() {
    FResultat = 0;
    TAnalyse a{FFormule};
    while (a.pos < a.f.size() && !a.arret) {
        FResultat = Instruction(a);
        // Instruction stops after its ";" (or at the end, or on a fault).
        if (a.pos == 0 || a.f[a.pos - 1] != ';')
            break;
    }
    // A formula that could not be read whole counts as 0.
    if (a.arret)
        FResultat = 0;
}

// Looks ahead for a name followed by "=", and otherwise goes back to the start and reads a plain
// expression. The value of a plain expression is kept as "ans" for what follows: "2*3;ans+1" gives
// 7. An assignment leaves "ans" alone.
double TExpressionGerber::Instruction(TAnalyse& a) {
    const std::size_t debut = a.pos;
    while (a.pos < a.f.size() && a.f[a.pos] == ' ')
        ++a.pos;
    const std::size_t debutNom = a.pos;
    while (a.pos < a.f.size() && EstCaractereOperande(a.f[a.pos]))
        ++a.pos;
    const std::string_view nom = a.f.substr(debutNom, a.pos - debutNom);
    while (a.pos < a.f.size() && a.f[a.pos] == ' ')
        ++a.pos;
    if (!nom.empty() && a.pos < a.f.size() && a.f[a.pos] == '=') {
        ++a.pos;
        const double v = Expression(a);
        FaireVariable(nom, v);
        return v;
    }
    a.pos = debut;
    const double v = Expression(a);
    FaireVariable("ans", v);
    return v;
}

// Keeps operands and pending operators on two stacks and applies an operator once the next one
// does not bind tighter. In "1+2*3" the "+" waits, the end applies "*" to get 6, then "+" to get
// 7. The closing ")" or ";" is consumed here.
double TExpressionGerber::Expression(TAnalyse& a) {
    // The formula itself takes the first level, so 199 nested brackets or calls pass and the next
    // one stops the evaluation.
    if (++a.profondeur > kProfondeurMax) {
        if (!a.arret)
            Signaler(kExpressionImbriquee, a.f);
        a.arret = true;
        --a.profondeur;
        return 0;
    }
    auto priorite = [](TOperateur op) {
        switch (op) {
        case TOperateur::Plus:
        case TOperateur::Moins:
            return 1;
        case TOperateur::Fois:
        case TOperateur::Divise:
            return 2;
        // These bind tighter than "*": "2*7 mod 4" is 2 times 3, so 6.
        default: // "^", "mod", "div"
            return 3;
        }
    };
    std::vector<double> operandes;
    std::vector<TOperateur> operateurs;
    // Needs one operand more than there are operators; each call removes one of both, which leaves
    // a single operand at the end.
    auto reduire = [&] {
        const TOperateur op = operateurs.back();
        operateurs.pop_back();
        const double droite = operandes.back();
        operandes.pop_back();
        const double gauche = operandes.back();
        operandes.back() = Appliquer(a, op, gauche, droite);
    };
    while (true) {
        const double v = Operande(a);
        const TOperateur op = a.arret ? TOperateur::Fin : LireOperateur(a);
        // The operand is pushed even after a fault, when it is 0, so that the stacks keep matching
        // and the final back() has an element to return.
        operandes.push_back(v);
        if (op <= TOperateur::Inconnu) {
            if (op == TOperateur::Inconnu) {
                Signaler(kAucunToken, std::to_string(a.pos + 1));
                a.arret = true;
            }
            break;
        }
        // Equal priority is applied at once, which groups from the left: "8-3-2" gives 3.
        while (!operateurs.empty() && priorite(operateurs.back()) >= priorite(op))
            reduire();
        operateurs.push_back(op);
    }
    while (!operateurs.empty())
        reduire();
    --a.profondeur;
    return operandes.back();
}

// Consumes the operator it recognises. An unknown character stays in place, so the position
// signalled by Expression, counted from 1, points at it.
TExpressionGerber::TOperateur TExpressionGerber::LireOperateur(TAnalyse& a) {
    while (a.pos < a.f.size() && a.f[a.pos] == ' ')
        ++a.pos;
    if (a.pos >= a.f.size())
        return TOperateur::Fin;
    const char c = a.f[a.pos];
    auto un = [&](TOperateur op) {
        ++a.pos;
        return op;
    };
    switch (c) {
    case ')':
        return un(TOperateur::ParentheseFermee);
    case ';':
        return un(TOperateur::PointVirgule);
    case '+':
        return un(TOperateur::Plus);
    case '-':
        return un(TOperateur::Moins);
    case '*':
        return un(TOperateur::Fois);
    case '/':
        return un(TOperateur::Divise);
    case '^':
        return un(TOperateur::Puissance);
    default:
        break;
    }
    // Operande takes letters and digits together, so "7 mod 4" needs the space before the word,
    // whereas "(7)mod 4" does not.
    const std::string_view reste = a.f.substr(a.pos, 3);
    if (EgalSansCasse(reste, "mod")) {
        a.pos += 3;
        return TOperateur::Mod;
    }
    if (EgalSansCasse(reste, "div")) {
        a.pos += 3;
        return TOperateur::Div;
    }
    return TOperateur::Inconnu;
}

double TExpressionGerber::Operande(TAnalyse& a) {
    while (a.pos < a.f.size() && a.f[a.pos] == ' ')
        ++a.pos;
    if (a.pos < a.f.size() && a.f[a.pos] == '(') {
        ++a.pos;
        return Expression(a);
    }
    const std::size_t debut = a.pos;
    // The minus is part of the operand, which lets "3*-2" give -6 and "3--2" give 5.
    if (a.pos < a.f.size() && a.f[a.pos] == '-')
        ++a.pos;
    while (a.pos < a.f.size() && EstCaractereOperande(a.f[a.pos]))
        ++a.pos;
    std::string_view texte = a.f.substr(debut, a.pos - debut);
    if (texte.empty() || texte == "-") {
        Signaler(kAucunToken, std::to_string(debut + 1));
        a.arret = true;
        return 0;
    }
    std::size_t suite = a.pos;
    while (suite < a.f.size() && a.f[suite] == ' ')
        ++suite;
    const bool negatif = texte.front() == '-';
    const std::string_view nom = negatif ? texte.substr(1) : texte;
    // Only a name that starts with a letter can take a bracket, with or without spaces between.
    // Position moves past the spaces only in this case.
    if (suite < a.f.size() && a.f[suite] == '(' && !nom.empty() && EstLettre(nom.front())) {
        a.pos = suite + 1;
        const double x = Expression(a);
        // After a fault in the argument the function is not called, which avoids a second signal
        // about a meaningless value.
        const double v = a.arret ? 0 : Fonction(a, nom, x);
        return negatif ? -v : v;
    }
    return ValeurOperande(a, texte);
}

// Turns an infinite or undefined value into 0 after a signal, without setting arret: "sqrt(-1)+2"
// goes on and gives 2.
double TExpressionGerber::Verifier(TAnalyse& a, double v) {
    if (std::isfinite(v))
        return v;
    Signaler(kCalculImpossible, a.f);
    return 0;
}

double TExpressionGerber::Appliquer(TAnalyse& a, TOperateur op, double g, double d) {
    switch (op) {
    case TOperateur::Plus:
        return Verifier(a, g + d);
    case TOperateur::Moins:
        return Verifier(a, g - d);
    case TOperateur::Fois:
        return Verifier(a, g * d);
    case TOperateur::Divise:
        if (d == 0) {
            Signaler(kDivisionParZero, a.f);
            return 0;
        }
        return Verifier(a, g / d);
    case TOperateur::Puissance:
        return Verifier(a, std::pow(g, d));
    case TOperateur::Mod:
    case TOperateur::Div: {
        // Both sides are cut to whole numbers first, so "7.9 mod 2.9" is 7 mod 2, or 1, and a
        // divisor such as 0.5 counts as zero. The remainder takes the sign of the left side: "-7
        // mod 2" gives -1.
        const double eg = std::trunc(g);
        const double ed = std::trunc(d);
        if (ed == 0) {
            Signaler(kDivisionParZero, a.f);
            return 0;
        }
        return Verifier(a, op == TOperateur::Mod ? std::fmod(eg, ed) : std::trunc(eg / ed));
    }
    default:
        return d;
    }
}

double TExpressionGerber::Fonction(TAnalyse& a, std::string_view nom, double x) {
    using F = double (*)(double);
    struct TFonction {
        std::string_view Nom;
        F Calcul;
    };
    // Angles are in radians. The size must match the entries, since a missing one would leave an
    // empty name with a null function.
    static const std::array<TFonction, 24> fonctions{{
        {"abs", [](double v) { return std::fabs(v); }},
        {"arccos", [](double v) { return std::acos(v); }},
        {"arccosh", [](double v) { return std::acosh(v); }},
        {"arcsin", [](double v) { return std::asin(v); }},
        {"arcsinh", [](double v) { return std::asinh(v); }},
        {"arctanh", [](double v) { return std::atanh(v); }},
        {"ceil", [](double v) { return std::ceil(v); }},
        {"cos", [](double v) { return std::cos(v); }},
        {"cosh", [](double v) { return std::cosh(v); }},
        {"cotan", [](double v) { return 1.0 / std::tan(v); }},
        {"deg", [](double v) { return v * 57.29577951308232; }},
        {"exp", [](double v) { return std::exp(v); }},
        {"floor", [](double v) { return std::floor(v); }},
        {"frac", [](double v) { return v - std::trunc(v); }},
        {"log10", [](double v) { return std::log10(v); }},
        {"ln", [](double v) { return std::log(v); }},
        {"rad", [](double v) { return v * 0.017453292519943295; }},
        {"round", [](double v) { return std::round(v); }},
        {"sin", [](double v) { return std::sin(v); }},
        {"sinh", [](double v) { return std::sinh(v); }},
        {"sqrt", [](double v) { return std::sqrt(v); }},
        {"tan", [](double v) { return std::tan(v); }},
        {"tanh", [](double v) { return std::tanh(v); }},
        {"trunc", [](double v) { return std::trunc(v); }},
    }};
    if (EgalSansCasse(nom, "random")) {
        const double n = std::trunc(x);
        // Written as a negation so that NaN is refused too. An accepted argument gives a whole
        // number from 0 to n-1: random(6.9) draws from 0 to 5.
        if (!(n >= 1) || n > 9.0e15)
            return 0;
        return std::floor(std::uniform_real_distribution<double>(0.0, 1.0)(hasard_) * n);
    }
    for (const TFonction& f : fonctions)
        if (EgalSansCasse(nom, f.Nom))
            return Verifier(a, f.Calcul(x));
    // Not a function: the name stands for a variable, and the bracket that
    // follows it is a factor of its own (no operator between: the product).
    return Verifier(a, ValeurOperande(a, nom) * x);
}

// Looks up a number, then a variable, then a constant, without calling SurVariable, so a trial
// lookup neither signals nor creates anything.
std::optional<double> TExpressionGerber::ValeurConnue(std::string_view texte) const {
    if (auto n = LireNombre(texte))
        return n;
    for (const auto& [nom, valeur] : FVariables)
        if (nom == texte)
            return valeur;
    for (const TConstante& c : kConstantes)
        if (EgalSansCasse(texte, c.Nom))
            return c.Valeur;
    return std::nullopt;
}

// Tries the cheapest reading first and asks for an undefined variable only at the end; if that
// fails too, the operand counts as 0.
double TExpressionGerber::ValeurOperande(TAnalyse& a, std::string_view texte) {
    if (auto v = ValeurConnue(texte))
        return *v;
    if (texte.size() > 1 && texte.front() == '-')
        return -ValeurOperande(a, texte.substr(1));
    // Numbers and names joined by the multiplication letter of RS-274X
    // ("$1x2", "0.5X$2"): their product.
    if (texte.find_first_of("xX") != std::string_view::npos) {
        // With $1 equal to 3, "$1x2" gives 6. One empty or unknown factor cancels the product, so
        // an undefined "max" is still looked up as a whole name.
        double produit = 1;
        bool valide = true;
        std::size_t debut = 0;
        while (valide) {
            const std::size_t fin = texte.find_first_of("xX", debut);
            // Without a further "x", fin is npos and substr stops at the end of the text. A
            // trailing "x" leaves an empty last factor.
            const std::string_view facteur = texte.substr(debut, fin - debut);
            const auto v = facteur.empty() ? std::nullopt : ValeurConnue(facteur);
            valide = v.has_value();
            if (valide)
                produit *= *v;
            if (fin == std::string_view::npos)
                break;
            debut = fin + 1;
        }
        if (valide)
            return Verifier(a, produit);
    }
    if (auto v = LireVariable(texte))
        return *v;
    return 0;
}

// Names are compared with regard to case. The iterator does not survive a FaireVariable that adds
// a name.
std::vector<std::pair<std::string, double>>::iterator
TExpressionGerber::Trouver(std::string_view nom) {
    return std::find_if(FVariables.begin(), FVariables.end(),
                        [&](const auto& v) { return v.first == nom; });
}

// Replaces the value of an existing name in place or appends a new one, so existing names keep
// their index. A value that is not finite is stored as 0.
void TExpressionGerber::FaireVariable(std::string_view nom, double valeur) {
    const std::string_view n = Rogner(nom);
    const double v = std::isfinite(valeur) ? valeur : 0.0;
    if (auto it = Trouver(n); it != FVariables.end())
        it->second = v;
    else
        FVariables.emplace_back(std::string(n), v);
}

// On a first miss SurVariable gives the handler a chance to define the name, then the lookup runs
// once more. A second miss returns nothing and does not ask again.
std::optional<double> TExpressionGerber::LireVariable(std::string_view nom) {
    for (int essai = 0; essai < 2; ++essai) {
        if (auto it = Trouver(nom); it != FVariables.end())
            return it->second;
        for (const TConstante& c : kConstantes)
            if (EgalSansCasse(nom, c.Nom))
                return c.Valeur;
        if (essai == 0)
            SurVariable(nom);
    }
    return std::nullopt;
}

std::string TExpressionGerber::LireVariableNo(int index) const {
    if (index < 0 || index >= VariableCount())
        return {};
    return FVariables[static_cast<std::size_t>(index)].first;
}

// An installed handler takes the place of the signal, so a name it leaves undefined reads as 0
// without a message from here.
void TExpressionGerber::SurVariable(std::string_view nom) {
    if (FSurVariable)
        FSurVariable(nom);
    else
        Signaler(kVariableIndefinie, nom);
}

} // namespace cam
