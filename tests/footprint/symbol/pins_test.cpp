// Pins, pin lists, gates and the pin operations of the symbol.
#include "footprint/symbol/symbol.h"
#include "foundation/errors.h"
#include "model/component.h"
#include "model/pad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace symbol;
using foundation::TSens;

namespace {

// Builds a pin from the few values a test cares about. The name and number positions start at (0,
// 0), and the kind and types take their neutral values.
std::unique_ptr<TBroche> Broche(std::string num, TPoint pos = {0, 0}, TSens sens = TSens::gauche,
                                int32_t longueur = 300, std::string nom = {}) {
    return std::make_unique<TBroche>(std::move(num), pos, TPoint{}, TPoint{},
                                     foundation::TGenreBroche::simpl, sens, std::move(nom),
                                     longueur, TTypeBrocheF::neutre, TTypeBrocheE::eNone,
                                     TTypeBrocheT::tNone, TTypeBrocheP::prNone);
}

// Copies the numbers, or the names when noms is true, in list order. The result stays valid when
// the list is sorted or changed afterwards.
std::vector<std::string> Numeros(const TListBro& l, bool noms = false) {
    std::vector<std::string> r;
    for (const TBroche* b : l)
        r.push_back(noms ? b->Nom : b->Num);
    return r;
}

// The list sorted from the texts in the given order.
std::vector<std::string> Trier(const std::vector<std::string>& textes, int code) {
    // Code 2 sorts by name, so the texts go into Nom and every pin gets the number "1". For the
    // other codes they are the numbers. The same field is read back at the end.
    TListBro l;
    for (const std::string& t : textes)
        l.Add(code == 2 ? Broche("1", {}, TSens::gauche, 300, t) : Broche(t));
    l.TrierSelonOrdre(code);
    return Numeros(l, code == 2);
}

} // namespace

TEST(TrierBroches, OrdresDesNumerosEtDesNoms) {
    struct Cas {
        std::vector<std::string> entree, attendu;
    };
    // Integers come first, by value, so -2 precedes 9 and 9 precedes 10. Texts follow, with their
    // digits also compared by value, so A2 precedes A10. Numbers and names obey the same order,
    // which is why each case runs with both codes.
    const Cas cas[] = {
        {{"10", "9", "A1", "-2"}, {"-2", "9", "10", "A1"}},
        {{"2", "10", "1"}, {"1", "2", "10"}},
        {{"B1", "A10", "A2"}, {"A2", "A10", "B1"}},
        {{"A3", "12"}, {"12", "A3"}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Trier(c.entree, 1), c.attendu);
        EXPECT_EQ(Trier(c.entree, 2), c.attendu);
    }
    // Other codes leave the list as it is.
    EXPECT_EQ(Trier({"10", "9"}, 3), (std::vector<std::string>{"10", "9"}));
}

// The comparison is a total order: every order of the same texts sorts the
// same way, even for the texts that the plain integer-or-text comparison
// ranks in a cycle ("9" < "10" < "1a" < "9").
TEST(TrierBroches, UnSeulOrdreQuelQueSoitLOrdreDEntree) {
    std::mt19937 alea(20261227);
    // These sets hold texts that are easily taken for equal: "k2" and "K2" differ only by case,
    // and "1", "01" and "001" have the same value. Without a rule to separate them, their order
    // would depend on the input.
    std::vector<std::vector<std::string>> jeux = {
        {"9", "10", "1a"}, {"K10", "K9", "k2", "K2", "k10"}, {"1", "01", "001", "-0", "0"}};
    std::vector<std::string> nombres;
    // One text in five is X0 to X49, the rest are integers from -100 to 99. The cast to int comes
    // before the subtraction, because an unsigned result would wrap instead of going negative.
    // Duplicates can occur but are harmless, since identical texts cannot be told apart in the
    // result.
    for (int i = 0; i < 60; ++i)
        nombres.push_back(i % 5 == 0 ? "X" + std::to_string(alea() % 50)
                                     : std::to_string(static_cast<int>(alea() % 200) - 100));
    jeux.push_back(nombres);
    // jeu is a copy because the shuffles below reorder it in place.
    for (std::vector<std::string> jeu : jeux) {
        for (int code : {1, 2}) {
            // The order sorted first serves as the reference. The test thus checks that the result
            // does not depend on the input order, while the expected orders themselves are checked
            // in the test above.
            const std::vector<std::string> reference = Trier(jeu, code);
            for (int essai = 0; essai < 50; ++essai) {
                std::shuffle(jeu.begin(), jeu.end(), alea);
                ASSERT_EQ(Trier(jeu, code), reference);
            }
        }
    }
}

TEST(Broche, NumeroEntier) {
    // -1 stands for a number that is not an integer: letters, an empty text, or a value beyond 32
    // bits. Other negative numbers are returned as they are, so a caller must not take every
    // negative result for a failure.
    const std::pair<const char*, int32_t> cas[] = {{"A3", -1},          {"", -1},   {"007", 7},
                                                   {"99999999999", -1}, {"-4", -4}, {"12", 12}};
    for (const auto& [num, attendu] : cas)
        EXPECT_EQ(Broche(num)->NumI(), attendu) << num;
}

TEST(Broche, TournerSurPlace) {
    // One positive quarter turn moves one place forward in this table, and gauche goes back to
    // haut.
    const TSens cycle[] = {TSens::haut, TSens::droite, TSens::bas, TSens::gauche};
    for (int depart = 0; depart < 4; ++depart)
        for (int n = -5; n <= 5; ++n) {
            auto b = Broche("1", {}, cycle[depart]);
            b->TournerSurPlace(n);
            // The remainder of a negative number is negative in C++, so 4 is added before the
            // second modulo. From haut with n = -5: -5 % 4 = -1, plus 4 is 3, which is gauche.
            EXPECT_EQ(b->Sens, cycle[((depart + n) % 4 + 4) % 4]) << depart << " " << n;
        }
    // These two values are not sides, so turning leaves them alone.
    for (TSens fixe : {TSens::sensNonValide, TSens::centre}) {
        auto b = Broche("1", {}, fixe);
        b->TournerSurPlace(3);
        EXPECT_EQ(b->Sens, fixe);
    }
    auto d = Broche("1", {}, TSens::droite);
    d->TournerSurPlace(-1);
    EXPECT_EQ(d->Sens, TSens::haut);
}

TEST(Broche, PlacementDuNomEtDuNumero) {
    // P = (1000, 2000), L = 300, H = 200 for the name, N = 100 for the number.
    struct Cas {
        TSens sens;
        int32_t angle;
        TPoint nom, num;
    };
    // Each side has its inner end 300 away from P: for haut it is at y = 2300, for droite at x =
    // 700. The name starts at that end or beyond it, while the number stays between P and that
    // end. For droite at 90 degrees the name is at 1000 - 300 - 200 = 500 and the number at 700.
    const Cas cas[] = {
        {TSens::haut, 90, {900, 2400}, {900, 2200}},
        {TSens::haut, 0, {1000, 2300}, {1050, 2100}},
        {TSens::bas, 90, {900, 1600}, {900, 1900}},
        {TSens::bas, 0, {1000, 1500}, {1050, 1800}},
        {TSens::droite, 90, {500, 2000}, {700, 2000}},
        {TSens::droite, 0, {600, 1900}, {800, 1900}},
        {TSens::gauche, 90, {1300, 2000}, {1200, 2000}},
        {TSens::gauche, 0, {1400, 1900}, {1100, 1900}},
        {TSens::centre, 0, {7, 7}, {7, 7}},
    };
    for (const Cas& c : cas) {
        auto b = Broche("1", {1000, 2000}, c.sens, 300);
        // (7, 7) is a marker that no computed position equals. For centre it must still be there,
        // which shows that both methods left the positions untouched.
        b->PosNom = b->PosNum = {7, 7};
        // The text heights and the angle enter the computation, so they must be set before
        // ReplacerNom and ReplacerNum are called.
        b->PoliceNom.Haut = 200;
        b->PoliceNum.Haut = 100;
        b->PoliceNom.Angle = b->PoliceNum.Angle = c.angle;
        b->ReplacerNom();
        b->ReplacerNum();
        EXPECT_EQ(b->PosNom, c.nom) << static_cast<int>(c.sens) << " " << c.angle;
        EXPECT_EQ(b->PosNum, c.num) << static_cast<int>(c.sens) << " " << c.angle;
    }
}

TEST(Broche, LongueurDecalageEtRotation) {
    auto b = Broche("1", {1000, 0}, TSens::droite, 300);
    EXPECT_EQ(b->BoutInterieur(), (TPoint{700, 0}));
    // The inner end is the fixed point when the length changes: it stays at 700, and Pos moves to
    // 700 + 200 = 900.
    b->ChangerLongueur(200);
    EXPECT_EQ(b->Pos, (TPoint{900, 0}));
    EXPECT_EQ(b->BoutInterieur(), (TPoint{700, 0}));

    // A quarter turn about the origin turns the points and the side.
    b->Tourner({0, 0}, 90);
    // The turn takes (900, 0) to (0, 900) and droite to bas. The two agree because y grows
    // downward.
    EXPECT_EQ(b->Pos, (TPoint{0, 900}));
    EXPECT_EQ(b->Sens, TSens::bas);
    // With false the mirror reverses y: 900 becomes -900 and bas becomes haut. The point lies on x
    // = 0, so the side is what shows that the mirror was vertical.
    b->Miroir2D({0, 0}, false);
    EXPECT_EQ(b->Sens, TSens::haut);
    EXPECT_EQ(b->Pos, (TPoint{0, -900}));
}

TEST(Broche, LigneDuFichier) {
    auto b = Broche("A3", {100, -200}, TSens::haut, 250, "CLK");
    b->PosNom = {1, 2};
    b->PosNum = {3, 4};
    b->PoliceNum.Nom = "Courier New";
    b->Genre = foundation::TGenreBroche::clock;
    b->TypeF = TTypeBrocheF::entree;
    b->TypeE = TTypeBrocheE::digitalCO;
    b->TypeT = TTypeBrocheT::ttl;
    b->TypeP = TTypeBrocheP::prPrioritaire;
    b->Noeud = "N1";
    const std::string ligne = b->EcrireFichier();
    EXPECT_EQ(foundation::DecomposerLigne(ligne).Count(), 26);
    TBroche relue(ligne);
    // The reread pin has no Noeud, yet it writes the same line. The node is therefore not part of
    // the line, and setting it above checks that it does not slip in.
    EXPECT_EQ(relue.EcrireFichier(), ligne);
    EXPECT_TRUE(relue.Noeud.empty());
    EXPECT_EQ(relue.Sens, TSens::haut);
    EXPECT_EQ(relue.TypeE, TTypeBrocheE::digitalCO);

    // A short line and an ordinal out of its range are errors naming the
    // field; no pin is made.
    foundation::TListeChamps champs = foundation::DecomposerLigne(ligne);
    // The first 20 of the 26 fields, so reading runs past the end of the list.
    std::vector<std::string> court(champs.Champs().begin(), champs.Champs().begin() + 20);
    EXPECT_THROW(TBroche{foundation::TListeChamps(court)}, foundation::EIndexListe);
    std::vector<std::string> faux = champs.Champs();
    // Index 22 is the 23rd field. The message counts from 1, hence the search for "23" below.
    faux[22] = "9";
    try {
        TBroche{foundation::TListeChamps(faux)};
        // Reached only when the constructor accepted the bad value. Without it the test would pass
        // with no exception at all.
        FAIL();
    } catch (const foundation::EConversion& e) {
        EXPECT_NE(std::string(e.what()).find("23"), std::string::npos) << e.what();
    }
}

TEST(Broche, RangeeDeBroches) {
    auto a = Broche("A1", {0, 0}, TSens::gauche, 300, "D0");
    auto b = Broche("A3", {0, 200}, TSens::gauche, 300, "D2");
    TRepeatBr r;
    ASSERT_TRUE(a->Repeter(*b, r));
    // Holds the common prefix, the number of the second pin and the step from the first: A1 to A3
    // gives 3 and 3 - 1 = 2. The names D0 and D2 are treated in the same way.
    EXPECT_EQ(r.Num, (TRepeatBrN{"A", 3, 2, 0}));
    EXPECT_EQ(r.Nom, (TRepeatBrN{"D", 2, 2, 0}));
    EXPECT_EQ(r.IncX, 0);
    EXPECT_EQ(r.IncY, 200);
    b->Nom = "CLK";
    ASSERT_TRUE(a->Repeter(*b, r));
    // D0 and CLK form no series, but that does not break the row. The name of the second pin is
    // kept whole, with the last field at -1 instead of 0.
    EXPECT_EQ(r.Nom, (TRepeatBrN{"CLK", 0, 0, -1}));
    // Another column, another prefix, another length: no row.
    auto c = Broche("A3", {100, 200}, TSens::gauche, 300);
    // Each of these pins differs from the valid neighbour in one respect only, so each refusal has
    // a single cause.
    auto d = Broche("B3", {0, 200}, TSens::gauche, 300);
    auto e = Broche("A3", {0, 200}, TSens::gauche, 200);
    for (const TBroche* x : {c.get(), d.get(), e.get()})
        EXPECT_FALSE(a->Repeter(*x, r));
}

TEST(Broche, TextesDInformation) {
    auto b = Broche("12", {10, 20}, TSens::droite, 300, "Nom");
    // Code 1 leaves out a name that is just "Nom", as if the pin had none, whereas code 2 shows
    // it. A real name such as CLK appears with code 1 too.
    EXPECT_EQ(b->TexteInfoCode(1), "12");
    EXPECT_EQ(b->TexteInfoCode(2), "Broche 12 ( Nom )");
    b->Nom.clear();
    EXPECT_EQ(b->TexteInfoCode(2), "Broche 12 ( Non nommée )");
    b->Nom = "CLK";
    EXPECT_EQ(b->TexteInfoCode(1), "12 ( CLK )");
    EXPECT_EQ(b->TexteInfo(false), "N°=12, Nom=CLK, Long.=300, Genre=Simple, Orient=droite, "
                                   "TypeF=neutre, TypeE=aucun, TypeT=Aucun, TypeP=Non prioritaire");
    // With true the three positions are added to the text; the exact text above, made with false,
    // has none.
    EXPECT_NE(b->TexteInfo(true).find(", Pos.=[10,20], Pos. Nom=[0,0], Pos. N°=[0,0]"),
              std::string::npos);
}

TEST(Symbole, RecherchesEtTris) {
    TSymbole s;
    s.LBr.Add(Broche("5"));
    s.LBr.Add(Broche("3"));
    // The pins are still in the order 5, 3, so the two ends are found by comparison and not taken
    // from the first and last pins.
    EXPECT_EQ(s.TexteNumBroche(), "3-5");
    s.TrierBrocheParNumero();
    EXPECT_EQ(Numeros(s.LBr), (std::vector<std::string>{"3", "5"}));
    s.LBr.Items(0)->Num = "12";
    // The ends are compared as texts, so "12" comes before "5". By value the result would be
    // "5-12".
    EXPECT_EQ(s.TexteNumBroche(), "12-5");
    s.LBr.Items(1)->Num = "3";
    EXPECT_EQ(s.TexteNumBroche(), "12-3");
    // This is the index of the pin and not its number: "3" at index 1 is smaller by value than
    // "12" at index 0. An empty symbol gives -1, as checked at the end.
    EXPECT_EQ(s.BrocheNumeroMin(), 1);
    s.LBr.Add(Broche("A1"));
    s.LBr.Add(Broche("3"));
    std::string double_;
    ASSERT_TRUE(s.BrocheDouble(double_));
    EXPECT_EQ(double_, "3");
    // The search respects case, so "a1" does not find A1.
    EXPECT_EQ(s.BrocheExiste("a1"), nullptr);
    EXPECT_EQ(s.BrocheExiste("A1"), s.LBr.Items(2));
    s.TrierBrocheParNumero();
    // This sort puts A1 before the numbers, in line with the -1 that NumI gives for it.
    // TrierSelonOrdre(1) does the opposite and puts texts last, so the two are not
    // interchangeable.
    EXPECT_EQ(s.LBr.Items(0)->Num, "A1");
    EXPECT_EQ(s.LBr.Items(3)->Num, "12");
    TSymbole vide;
    EXPECT_EQ(vide.BrocheNumeroMin(), -1);
    EXPECT_EQ(vide.TexteNumBroche(), "");
}

TEST(Symbole, ChangementDePorteEchangeLesNumeros) {
    TSymbole s;
    s.LBr.Add(Broche("1"));
    s.LBr.Add(Broche("2"));
    s.LBr.Add(Broche("7"));
    auto a = std::make_unique<TPorte>();
    auto b = std::make_unique<TPorte>();
    // Entries at the same place in two tables correspond. Going from gate 0 to gate 1 turns 1 into
    // 2 and 2 into 1, while 7 is in neither table and keeps its number.
    a->Table[0] = 1;
    a->Table[1] = 2;
    b->Table[0] = 2;
    b->Table[1] = 1;
    s.LPo.Add(std::move(a));
    s.LPo.Add(std::move(b));
    s.ChangerPorte(1);
    // Both pins must be matched by their old numbers. Renaming 1 to 2 and then looking for 2 again
    // would turn the first pin back into 1.
    EXPECT_EQ(Numeros(s.LBr), (std::vector<std::string>{"2", "1", "7"}));
    EXPECT_EQ(s.Divers.PorteActive, 1);
    EXPECT_EQ(s.TextePorteActive(), "[B]");
    // Only the two filled entries are listed; the zeros after them are not pin numbers.
    EXPECT_EQ(s.TextePorte(0), "Porte A ( n° 1 )  Broches: 1 2 ");
    EXPECT_THROW(s.ChangerPorte(2), foundation::EIndexListe);
    // The refused index leaves the active gate as it was.
    EXPECT_EQ(s.Divers.PorteActive, 1);

    // The gate line: 20 numbers then 0; a short line is refused.
    const std::string ligne = s.LPo.Items(0)->EcrireFichier();
    EXPECT_EQ(TPorte(ligne).Table, s.LPo.Items(0)->Table);
    EXPECT_THROW(TPorte("1·2·3·"), foundation::EIndexListe);
}

TEST(Symbole, GrilleDesBroches) {
    struct Cas {
        std::vector<TPoint> positions;
        TZoneUnite zone;
        double pas;
        int32_t index;
    };
    // The result is the largest step that divides all the coordinates. In the first case 400
    // divides 800, 400 and 1200; in the second 1300 rules out 400, and 100 is found at index 2.
    // Coordinates that fit no step of the zone give -1.
    const Cas cas[] = {
        {{{800, 400}, {1200, 0}}, TZoneUnite::zuMetrique, 400, 0},
        {{{800, 400}, {1300, 0}}, TZoneUnite::zuMetrique, 100, 2},
        {{{25, 0}}, TZoneUnite::zuMetrique, -1, 99},
        {{{254, 508}}, TZoneUnite::zuAngloSax, 254, 4},
        {{{0, 127}}, TZoneUnite::zuAngloSax, 127, 5},
        {{{0, 1}}, TZoneUnite::zuAngloSax, -1, 99},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        for (TPoint p : c.positions)
            s.LBr.Add(Broche("1", p));
        // 99 is a marker: when no step fits, index must not be written, so the caller's value
        // remains.
        int32_t index = 99;
        EXPECT_EQ(s.AccrochageBroche(c.zone, index), c.pas);
        EXPECT_EQ(index, c.index);
    }
}

TEST(Symbole, BrochesEtPastillesDeLEmpreinte) {
    model::TComposant c;
    for (int32_t n : {1, 2, 4}) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = n;
        c.LPa.Add(std::move(p));
    }
    TSymbole s;
    s.LBr.Add(Broche("1"));
    s.LBr.Add(Broche("2"));
    foundation::TStringList r;
    // An old line in the list shows that each check clears the results first; otherwise the count
    // below would be 2.
    r.Add("ancienne ligne");
    // A pad without a pin is reported only as information, yet it is enough to make the result
    // false.
    EXPECT_FALSE(s.EmpreinteValide(c, r));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r[0], "Information: Pastille 4.Cette pastille n'a pas de broche de même numéro");
    // Pin 4 settles the first message, and X raises the reverse case, a pin without a pad.
    s.LBr.Add(Broche("4"));
    s.LBr.Add(Broche("X"));
    EXPECT_FALSE(s.EmpreinteValide(c, r));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r[0], "Avertissement: Broche n° X.Cette broche n'a pas de pastille de même numéro");
    // Index 3 is pin X, the last one added. With it gone, pins and pads match one to one.
    s.LBr.FreeDelete(3);
    EXPECT_TRUE(s.EmpreinteValide(c, r));
    EXPECT_EQ(r.Count(), 0);
}

TEST(Symbole, BrochesFaceAFace) {
    TSymbole s;
    s.LBr.Add(Broche("1", {0, 100}, TSens::gauche));
    s.LBr.Add(Broche("2", {1000, 100}, TSens::droite));
    s.LBr.Add(Broche("3", {1000, 200}, TSens::droite));
    std::vector<T2Broche> paires;
    s.Chercher2BrFaceAFace(paires);
    // Pins 1 and 2 share y = 100 and point to opposite sides. The pair is listed twice, once from
    // each pin, beginning with the droite one. Pin 3 has nothing opposite at y = 200 and appears
    // in no pair.
    ASSERT_EQ(paires.size(), 2u);
    EXPECT_EQ(paires[0].B1, s.LBr.Items(1));
    EXPECT_EQ(paires[0].B2, s.LBr.Items(0));
    EXPECT_EQ(paires[1].B1, s.LBr.Items(0));
}
