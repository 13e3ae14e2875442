/*
 * Pins the evaluator of Gerber macro formulas: its results, its variables and its faults. A
 * formula goes in through SetFormula, which computes at once unless automatic evaluation is off,
 * or through Evaluer, which also returns the value. Faults do not throw; they reach a callback,
 * and the result is then 0. Variables stay in the evaluator from one formula to the next, so the
 * order of calls matters within a test and the tables take a new evaluator for each case.
 */
#include "board/cam/macro_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cam::TExpressionGerber;

// An evaluator whose faults are kept, message and detail.
struct Evaluateur {
    // Declared before the evaluator because members are built in order and the callback writes
    // here. The callback holds this, so the object has to stay where it was built.
    std::vector<std::string> defauts;
    TExpressionGerber e{[this](std::string_view message, std::string_view detail) {
        defauts.push_back(std::string(message) + "|" + std::string(detail));
    }};
};

TEST(ExpressionGerber, TableOfTheFormulas) {
    struct Cas {
        const char* formule;
        double attendu;
    };
    // Operators of equal rank group from the left, powers included: 2^3^2 is 8^2 = 64, not 2^9.
    // The remainder takes the sign of the dividend, x and X multiply, names ignore case, and after
    // a semicolon the last part gives the result.
    const Cas cas[] = {
        {"(2+3*4)", 14},    {"(2^3)", 8},         {"(7 mod 2)", 1}, {"(7 div 2)", 3},
        {"(10-4-3)", 3},    {"sqrt(16)", 4},      {"deg(pi)", 180}, {"(2^3^2)", 64},
        {"(8/4/2)", 1},     {"-(3)", 0},          {"(0.5-$1)", 0},  {"($1)", 0.5},
        {"$1x2", 1},        {"(1.5X$1)", 0.75},   {"(-$1)", -0.5},  {"((1+2)*(3+4))", 21},
        {"(-7 mod 2)", -1}, {"(7.9 div 2.1)", 3}, {"(-2)^3", -8},   {"rad(180)", M_PI},
        {"abs(-2.5)", 2.5}, {"frac(2.75)", 0.75}, {"-sqrt(4)", -2}, {"2*(3)", 6},
        {"1;2+2", 4},       {"(1.5e2)", 150},     {"PI", M_PI},     {"ROUND(2.4)", 2},
    };
    for (const Cas& c : cas) {
        Evaluateur ev;
        // Every case may read $1, so it is set first: $1x2 then gives 0.5 x 2 = 1.
        ev.e.SetFormula("$1=0.5");
        EXPECT_EQ(ev.e.LireVariable("$1"), 0.5);
        ev.e.SetFormula(c.formule);
        if (std::string(c.formule) == "-(3)") {
            // A lone "-" is no operand.
            EXPECT_EQ(ev.defauts, std::vector<std::string>{"Aucun token trouvé à la position|1"});
            // The checks below expect a result without a fault, so this case must not reach them.
            continue;
        }
        EXPECT_DOUBLE_EQ(ev.e.Resultat(), c.attendu) << c.formule;
        // The streamed text is evaluated only when the check fails, which means the list has a
        // first element to show.
        EXPECT_TRUE(ev.defauts.empty()) << c.formule << ": " << ev.defauts.front();
        // The last result can also be read back as the variable ans.
        EXPECT_DOUBLE_EQ(*ev.e.LireVariable("ans"), c.attendu) << c.formule;
    }
}

TEST(ExpressionGerber, AssignmentsDefineVariablesThatLaterFormulasRead) {
    Evaluateur ev;
    ev.e.SetFormula("$1=0.5");
    ev.e.SetFormula("$2 = $1x4+1");
    // 0.5 x 4 + 1 = 3. The blanks around the equals sign do not matter.
    EXPECT_EQ(ev.e.LireVariable("$2"), 3.0);
    EXPECT_EQ(ev.e.VariableCount(), 2);
    EXPECT_EQ(ev.e.LireVariableNo(0), "$1");
    EXPECT_EQ(ev.e.LireVariableNo(1), "$2");
    // Numbers start at 0 in order of definition, and one past the end gives an empty name.
    EXPECT_EQ(ev.e.LireVariableNo(2), "");
    ev.e.FaireVariable("$1", 2);
    // $2 keeps the value 3 it was given and is not worked out again from the new $1: 2 x 3 = 6,
    // where a fresh $2 of 9 would give 18.
    EXPECT_EQ(ev.e.Evaluer("($1*$2)"), 6.0);
    ev.e.ClearVariables();
    EXPECT_EQ(ev.e.VariableCount(), 0);
    EXPECT_TRUE(ev.defauts.empty());
}

TEST(ExpressionGerber, EveryFaultGivesZeroAndOneReportLine) {
    struct Cas {
        const char* formule;
        const char* defaut;
    };
    // 7 div 0.5 divides by zero because div works on whole numbers and 0.5 becomes 0. A number too
    // large to hold, like 1e999, is looked up as a name. Positions count from 1: in (2*) the
    // fourth character is the closing bracket.
    const Cas cas[] = {
        {"(1/0)", "Division par zéro dans l'expression: |(1/0)"},
        {"(7 mod 0)", "Division par zéro dans l'expression: |(7 mod 0)"},
        {"(7 div 0.5)", "Division par zéro dans l'expression: |(7 div 0.5)"},
        {"(inconnu)", "Variable indéfinie|inconnu"},
        {"($9)", "Variable indéfinie|$9"},
        {"(2x)", "Variable indéfinie|2x"},
        {"(1e999)", "Variable indéfinie|1e999"},
        {"((-8)^(1/3))", "Calcul impossible dans l'expression: |((-8)^(1/3))"},
        {"sqrt(-1)", "Calcul impossible dans l'expression: |sqrt(-1)"},
        {"ln(0)", "Calcul impossible dans l'expression: |ln(0)"},
        {"arccos(2)", "Calcul impossible dans l'expression: |arccos(2)"},
        {"(10^400)", "Calcul impossible dans l'expression: |(10^400)"},
        {"(2*)", "Aucun token trouvé à la position|4"},
        {"(2 # 3)", "Aucun token trouvé à la position|4"},
    };
    for (const Cas& c : cas) {
        Evaluateur ev;
        ev.e.SetFormula(c.formule);
        EXPECT_EQ(ev.e.Resultat(), 0) << c.formule;
        // The whole list is compared, so a fault reported twice, or followed by a second one,
        // fails too.
        EXPECT_EQ(ev.defauts, std::vector<std::string>{c.defaut}) << c.formule;
    }
}

TEST(ExpressionGerber, DeepBracketsEndWithAFaultNotACrash) {
    Evaluateur ev;
    // Deep enough to exhaust the call stack of a reader that recursed once per bracket without a
    // limit.
    const std::string formule = std::string(100000, '(') + "1" + std::string(100000, ')');
    ev.e.SetFormula(formule);
    EXPECT_EQ(ev.e.Resultat(), 0);
    ASSERT_EQ(ev.defauts.size(), 1u);
    EXPECT_EQ(ev.defauts[0].rfind("Expression trop imbriquée", 0), 0u);
    // Brackets a macro really writes still count.
    EXPECT_EQ(ev.e.Evaluer(std::string(50, '(') + "2" + std::string(50, ')')), 2);
}

TEST(ExpressionGerber, TheHookMayDefineAnUnknownName) {
    Evaluateur ev;
    std::vector<std::string> demandes;
    // Asked before an unknown name becomes a fault. It defines the variable, which then persists,
    // so the second formula finds it and the hook is called only once.
    ev.e.FSurVariable = [&](std::string_view nom) {
        demandes.emplace_back(nom);
        ev.e.FaireVariable(nom, 7);
    };
    EXPECT_EQ(ev.e.Evaluer("(largeur+1)"), 8);
    EXPECT_EQ(ev.e.Evaluer("(largeur+1)"), 8);
    EXPECT_EQ(demandes, std::vector<std::string>{"largeur"});
    EXPECT_TRUE(ev.defauts.empty());
}

TEST(ExpressionGerber, RandomGivesAnIntegerBelowItsArgument) {
    Evaluateur ev;
    for (int k = 0; k < 50; ++k) {
        const double v = ev.e.Evaluer("random(10)");
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
        EXPECT_EQ(v, std::trunc(v));
    }
    EXPECT_EQ(ev.e.Evaluer("random(0)"), 0);
    // The same sequence for every evaluator, so an import is repeatable.
    Evaluateur autre;
    Evaluateur encore;
    // The range of a million makes an equal draw by chance very unlikely.
    EXPECT_EQ(autre.e.Evaluer("random(1000000)"), encore.e.Evaluer("random(1000000)"));
}

TEST(ExpressionGerber, WithoutAutomaticEvaluationTheFormulaWaits) {
    Evaluateur ev;
    ev.e.FAutoEval = false;
    ev.e.SetFormula("  (1+1)  ");
    // Outer blanks are removed when the formula is stored, even though nothing has been computed
    // yet.
    EXPECT_EQ(ev.e.Formule(), "(1+1)");
    EXPECT_EQ(ev.e.Resultat(), 0);
    ev.e.Evaluer();
    EXPECT_EQ(ev.e.Resultat(), 2);
}

} // namespace
