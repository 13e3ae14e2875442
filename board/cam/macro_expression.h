// The arithmetic of Gerber aperture macros: an infix evaluator with
// variables ("$1", "$2", ...), named constants, functions and operator
// priorities, worked with an operand stack and an operator stack. One object
// lives for the reading of one file, so variables defined by one aperture
// definition stay visible to the next.
//
// Every value is a double from start to end: numbers are read with the C
// rules whatever the locale, and no intermediate result goes through a text.
// Every evaluation ends with a finite number; a fault (an unknown name, a
// division by zero, a result that is not a number, a missing operand) is
// signalled and counts as 0.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cam {

// Receives a fault of an evaluation: its message and its detail.
using TSignalExpression = std::function<void(std::string_view message, std::string_view detail)>;

inline constexpr std::string_view kVariableIndefinie = "Variable indéfinie";
inline constexpr std::string_view kAucunToken = "Aucun token trouvé à la position";
inline constexpr std::string_view kDivisionParZero = "Division par zéro dans l'expression: ";
inline constexpr std::string_view kCalculImpossible = "Calcul impossible dans l'expression: ";
inline constexpr std::string_view kExpressionImbriquee = "Expression trop imbriquée: ";

class TExpressionGerber {
public:
    // Empty variable list, automatic evaluation on, result 0; faults go to
    // signal (none: they are only counted as 0).
    explicit TExpressionGerber(TSignalExpression signal = {});
    virtual ~TExpressionGerber() = default;

    // Evaluate as soon as a formula is set.
    bool FAutoEval = true;
    // Called for a name that is neither a variable nor a constant; it may
    // define the variable. Unset, the fault "Variable indéfinie" is signalled.
    std::function<void(std::string_view nom)> FSurVariable;

    // Stores the trimmed formula and, with FAutoEval, evaluates it.
    void SetFormula(std::string_view valeur);
    const std::string& Formule() const { return FFormule; }
    // Evaluates the formula: "name = expression" sets the variable, any
    // other formula sets "ans"; statements are separated by ";" and the last
    // one gives the result.
    void Evaluer();
    // The formula set, then evaluated; its result.
    double Evaluer(std::string_view formule);
    double Resultat() const { return FResultat; }

    void FaireVariable(std::string_view nom, double valeur);
    // A variable, else a named constant, else (after the unknown-name hook)
    // the variable the hook defined; nothing when there is none.
    std::optional<double> LireVariable(std::string_view nom);
    int VariableCount() const { return static_cast<int>(FVariables.size()); }
    // Name of variable AIndex (0-based); empty outside the list.
    std::string LireVariableNo(int index) const;
    virtual void ClearVariables() { FVariables.clear(); }

protected:
    // The unknown-name hook: FSurVariable when set, else the fault.
    virtual void SurVariable(std::string_view nom);

private:
    struct TAnalyse;
    enum class TOperateur : uint8_t;

    double Instruction(TAnalyse& a);
    double Expression(TAnalyse& a);
    double Operande(TAnalyse& a);
    TOperateur LireOperateur(TAnalyse& a);
    double Appliquer(TAnalyse& a, TOperateur op, double gauche, double droite);
    double Fonction(TAnalyse& a, std::string_view nom, double x);
    double ValeurOperande(TAnalyse& a, std::string_view texte);
    std::optional<double> ValeurConnue(std::string_view texte) const;
    double Verifier(TAnalyse& a, double v);
    void Signaler(std::string_view message, std::string_view detail) const;
    std::vector<std::pair<std::string, double>>::iterator Trouver(std::string_view nom);

    std::vector<std::pair<std::string, double>> FVariables;
    std::string FFormule;
    double FResultat = 0;
    TSignalExpression signal_;
    // "random": the same sequence for the same file on every run.
    std::mt19937_64 hasard_{0x4B56u};
};

} // namespace cam
