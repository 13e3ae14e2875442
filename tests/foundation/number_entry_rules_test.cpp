/*
 * Checks the rules of a numeric entry field through free functions that take a TReglesSaisieNombre
 * and a text or a number. Except for the key filter, the tests start from the base rules of
 * Largeur() and change the fields they study, so expected values also depend on the defaults of
 * the structure. Text goes in to be judged, read or stepped; numbers come back as text, or as
 * nullopt when the bounds refuse them. Refusals carry a message whose exact wording, including its
 * \r breaks, is part of what is tested.
 */
#include "foundation/number_entry_rules.h"

#include <gtest/gtest.h>

#include <string>

using namespace foundation;

namespace {

// Base rules: bounds 0 to 10, unit mm. Mode, Negatif, Enabled and AfficherT2 keep their defaults,
// and several tests rely on them: Infobulle expects "Type: Entier" and the unit without setting
// either.
TReglesSaisieNombre Largeur() {
    TReglesSaisieNombre r;
    r.Texte1 = "Largeur";
    r.Texte2 = "mm";
    r.Min = 0;
    r.Max = 10;
    return r;
}

const std::string kHint = "H";

// Builds the long refusal message. The prefix s goes before the second sentence and not at the
// start: Long("11", "Nombre hors limite", "Zone: ") gives the value line first, then "Zone: Valeur
// non valide", then the reason followed by kHint.
std::string Long(const char* texte, const char* raison, const std::string& s = "") {
    return std::string("Largeur: ") + texte + " mm: Valeur non valide.\r\r" + s +
           "Valeur non valide: \"Largeur\"\r\r( " + raison + ": H )";
}

} // namespace

TEST(ReglesSaisieNombre, TableDeValidite) {
    struct Cas {
        TModeSN mode;
        bool negatif;
        double min;
        const char* texte;
        const char* infoSup;
        bool valide;
        std::string message;
    };
    // A text that is no number at all, such as "abc" or "2,5,1", gets the short message; one that
    // reads as a number but breaks a rule gets the long one with its reason. "-2" lies above Min =
    // -5, so its refusal comes from the sign alone.
    const Cas cas[] = {
        {TModeSN::mLongint, false, 0, "5", "", true, ""},
        {TModeSN::mLongint, false, 0, "", "", false, "Valeur non définie: \"Largeur\""},
        {TModeSN::mLongint, false, 0, "", "Piste", false, "Piste: Valeur non définie: \"Largeur\""},
        {TModeSN::mLongint, false, -5, "-2", "", false, Long("-2", "Nombre négatif interdit")},
        {TModeSN::mLongint, true, -5, "-2", "", true, ""},
        {TModeSN::mLongint, false, 0, "2.5", "", false, Long("2.5", "Nombre réel interdit")},
        {TModeSN::mLongint, false, 0, "2,5", "", false, Long("2,5", "Nombre réel interdit")},
        {TModeSN::mReal, false, 0, "2,5", "", true, ""},
        {TModeSN::mReal, false, 0, "2.5", "", true, ""},
        {TModeSN::mReal, false, 0, "2,5,1", "", false, "Valeur non valide: \"Largeur\""},
        {TModeSN::mLongint, false, 0, "abc", "", false, "Valeur non valide: \"Largeur\""},
        {TModeSN::mLongint, false, 0, "11", "", false, Long("11", "Nombre hors limite")},
        {TModeSN::mLongint, false, 0, "11", "Zone", false,
         Long("11", "Nombre hors limite", "Zone: ")},
        {TModeSN::mReal, false, 0, "10", "", true, ""},
        {TModeSN::mReal, false, 0, "10.001", "", false, Long("10.001", "Nombre hors limite")},
    };
    for (const Cas& c : cas) {
        TReglesSaisieNombre r = Largeur();
        r.Mode = c.mode;
        r.Negatif = c.negatif;
        r.Min = c.min;
        // The initial "x" proves that a valid entry clears the message instead of leaving the old
        // one.
        std::string erreur = "x";
        EXPECT_EQ(ValeurValide(r, c.texte, kHint, c.infoSup, erreur), c.valide) << c.texte;
        EXPECT_EQ(erreur, c.message) << c.texte;
    }
}

TEST(ReglesSaisieNombre, LeMessageLongSansUniteAfficheeOmetLUnite) {
    TReglesSaisieNombre r = Largeur();
    r.AfficherT2 = false;
    std::string erreur;
    EXPECT_FALSE(ValeurValide(r, "12", kHint, "", erreur));
    EXPECT_EQ(erreur, "Largeur: 12: Valeur non valide.\r\rValeur non valide: \"Largeur\"\r\r( "
                      "Nombre hors limite: H )");
}

TEST(ReglesSaisieNombre, UnControleDesactiveEstValideEtNeCompteRien) {
    TReglesSaisieNombre r = Largeur();
    r.Enabled = false;
    std::string erreur;
    EXPECT_TRUE(ValeurValide(r, "n'importe quoi", kHint, "", erreur));
    EXPECT_EQ(ValeurPourSommeDuTexte(r, "7"), 0);
}

// A text that can't be used yields Min and not the nearest bound: "99" is above Max = 10, yet it
// reads as 2.5.
TEST(ReglesSaisieNombre, LecturesRetombentSurMin) {
    TReglesSaisieNombre r = Largeur();
    r.Min = 2.5;
    EXPECT_EQ(ValeurIDuTexte(r, ""), 2); // 2.5 rounds to the even neighbour
    EXPECT_EQ(ValeurIDuTexte(r, "abc"), 2);
    EXPECT_EQ(ValeurIDuTexte(r, "7"), 7);
    r.Mode = TModeSN::mReal;
    EXPECT_EQ(ValeurRDuTexte(r, "2,75"), 2.75);
    EXPECT_EQ(ValeurRDuTexte(r, "99"), 2.5);
    // The absolute reading ignores the bounds, so 99 passes, but it still wants a whole number:
    // "9.5" falls back to Min, rounded to 2.
    EXPECT_EQ(ValeurIAbsolueDuTexte(r, "99"), 99);
    EXPECT_EQ(ValeurIAbsolueDuTexte(r, "9.5"), 2);
}

TEST(ReglesSaisieNombre, EcrituresHorsBornesIgnorees) {
    TReglesSaisieNombre r = Largeur();
    EXPECT_EQ(TexteDeValeurI(r, 11), std::nullopt);
    EXPECT_EQ(TexteDeValeurI(r, -1), std::nullopt);
    EXPECT_EQ(TexteDeValeurI(r, 10), "10");
    r.Mode = TModeSN::mReal;
    EXPECT_EQ(TexteDeValeurR(r, 2.5), "2.5");
    EXPECT_EQ(TexteDeValeurR(r, 3.14159), "3.14");
    EXPECT_EQ(TexteDeValeurR(r, 10.5), std::nullopt);
    // Without GarderZero the trailing zeros are dropped; with it the two decimals stay, so 3
    // becomes "3.00".
    r.GarderZero = true;
    EXPECT_EQ(TexteDeValeurR(r, 2.5), "2.50");
    EXPECT_EQ(TexteDeValeurR(r, 3), "3.00");
}

TEST(ReglesSaisieNombre, PasSansBornage) {
    struct Cas {
        TModeSN mode;
        const char* texte;
        double v;
        bool ajouter;
        std::optional<std::string> resultat;
    };
    // A step that would leave the bounds gives no text rather than a clamped value. An empty or
    // invalid text goes to the bound in the direction of the step: Max when adding, Min when
    // subtracting.
    const Cas cas[] = {
        {TModeSN::mReal, "9.5", 1, true, std::nullopt}, // 10.5 > Max: nothing
        {TModeSN::mReal, "8.5", 1, true, "9.5"},
        {TModeSN::mReal, "0.5", 1, false, std::nullopt},
        {TModeSN::mLongint, "9", 1, true, "10"},
        {TModeSN::mLongint, "10", 1, true, std::nullopt},
        {TModeSN::mLongint, "0", 1, false, std::nullopt},
        {TModeSN::mLongint, "abc", 1, true, "10"}, // invalid text: the bound
        {TModeSN::mLongint, "abc", 1, false, "0"},
        {TModeSN::mReal, "", 1, true, "10"},
    };
    for (const Cas& c : cas) {
        TReglesSaisieNombre r = Largeur();
        r.Mode = c.mode;
        EXPECT_EQ(TexteApresPas(r, c.texte, c.v, c.ajouter), c.resultat) << c.texte;
    }
}

TEST(ReglesSaisieNombre, Infobulle) {
    TReglesSaisieNombre r = Largeur();
    EXPECT_EQ(ConstruireHint(r), "Intervalle valide: De 0 à 10\rType: Entier, Unité: mm");
    r.HintInfo = "Largeur des pistes";
    // The integer hint rounds these values, 4.6 to 5 and 2.5 to the even 2; the real hint further
    // down shows them as they are.
    r.ValeurInitiale = {4.6, true};
    r.ValeurParDefaut = {2.5, true};
    EXPECT_EQ(ConstruireHint(r),
              "Largeur des pistes\rIntervalle valide: De 0 à 10\r"
              "Valeur initiale: 5\rValeur par défaut: 2\rType: Entier, Unité: mm");
    r.HintInfo.clear();
    r.Mode = TModeSN::mReal;
    r.Min = 0.25;
    r.AfficherT2 = false;
    EXPECT_EQ(ConstruireHint(r),
              "Intervalle valide: De 0.25 à 10\rValeur initiale: 4.6\r"
              "Valeur par défaut: 2.5\rType: Réel, 2 décimale(s), \r( sans unité )");
    r.AfficherT2 = true;
    // An empty unit must read the same as a hidden one.
    r.Texte2.clear();
    EXPECT_TRUE(ConstruireHint(r).ends_with(", \r( sans unité )"));
}

TEST(ReglesSaisieNombre, FiltreDesTouches) {
    struct Cas {
        char32_t c;
        bool entier;
        bool reel;
        bool reelNegatif;
    };
    // Enter and backspace pass in each mode tested. The minus sign needs negatives allowed, and
    // 'e' is refused even for reals, although IsReel reads "1e3".
    const Cas cas[] = {
        {U'7', true, true, true},    {U'\r', true, true, true},   {U'\b', true, true, true},
        {U',', false, true, true},   {U'.', false, true, true},   {U'-', false, false, true},
        {U'e', false, false, false}, {U' ', false, false, false}, {U'+', false, false, false}};
    for (const Cas& c : cas) {
        EXPECT_EQ(CaractereSaisieAccepte(c.c, TModeSN::mLongint, false), c.entier);
        EXPECT_EQ(CaractereSaisieAccepte(c.c, TModeSN::mReal, false), c.reel);
        EXPECT_EQ(CaractereSaisieAccepte(c.c, TModeSN::mReal, true), c.reelNegatif);
    }
}
