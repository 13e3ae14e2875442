// The footprint designer's small text and counting routines.
#include "footprint/symbol/designer_texts.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <climits>

using namespace symbol;

TEST(CompteurDeTextes, SansCasse) {
    TCtrString c;
    c.AddNewString("abc");
    c.AddNewString("ABC");
    // Case is folded for accented letters too, so these two count as one entry. The first spelling
    // is the one kept, as GetChaine(0) shows for "abc".
    c.AddNewString("Émile");
    c.AddNewString("éMILE");
    ASSERT_EQ(c.NbDeString(), 2);
    EXPECT_EQ(c.GetChaine(0), "abc");
    EXPECT_EQ(c.GetNombre(0), 2);
    // An index outside the list gives -1 or an empty text, not an exception.
    EXPECT_EQ(c.GetNombre(1), 2);
    EXPECT_EQ(c.GetNombre(2), -1);
    EXPECT_EQ(c.GetChaine(2), "");
    EXPECT_EQ(c.GetNombre(-1), -1);
    EXPECT_TRUE(c.IsDansListe("aBc"));
    // With the count at its maximum, one more occurrence must throw instead of wrapping to a
    // negative count.
    c.ListR[0]->Nombre = INT32_MAX;
    EXPECT_THROW(c.AddNewString("abc"), foundation::EDebordement);
}

TEST(TextesDuConcepteur, CasLimites) {
    EXPECT_EQ(CompleterZeros("7", 3), "007");
    EXPECT_EQ(CompleterZeros("1234", 3), "1234");
    EXPECT_EQ(CompleterZeros("é", 3), "00é"); // characters, not bytes

    // Two integers compare by value. As texts, "9" would come after "10".
    EXPECT_LT(ComparerNombreOuTexte("9", "10"), 0);
    EXPECT_GT(ComparerNombreOuTexte("a9", "a10"), 0); // as texts
    EXPECT_EQ(ComparerNombreOuTexte("abc", "ABC"), 0);

    EXPECT_EQ(NomPrecedent("R1"), "R0");
    EXPECT_EQ(NomPrecedent("R12"), "R11");
    EXPECT_EQ(NomPrecedent("GND"), "GND");
    // The minus sign belongs to the number here, and INT32_MIN has no predecessor on 32 bits.
    EXPECT_THROW(NomPrecedent("R-2147483648"), foundation::EDebordement);

    EXPECT_EQ(MaxTexte("b", "a"), "b");
    EXPECT_EQ(MinTexte("a", "b"), "a");
    EXPECT_EQ(MinTexte("a", "a"), "a");

    // The folio index counts from 0 and is shown plus one. The second argument picks the form, and
    // 8 has none, so the text is empty.
    EXPECT_EQ(TexteFolio(0, 0), "01");
    EXPECT_EQ(TexteFolio(4, 7), "( Feuille 5 )");
    EXPECT_EQ(TexteFolio(6, 1), "Folio 7");
    EXPECT_EQ(TexteFolio(6, 3), "F=7");
    EXPECT_EQ(TexteFolio(6, 5), "Fe=7");
    EXPECT_EQ(TexteFolio(6, 8), "");

    EXPECT_EQ(Pluriel("broche", 1), "broche");
    EXPECT_EQ(Pluriel("broche", 2), "broches");
    // The plural starts at 2, so zero keeps the singular.
    EXPECT_EQ(Pluriel("broche", 0), "broche");

    EXPECT_EQ(TexteNomNumero(0, "R"), "");
    EXPECT_EQ(TexteNomNumero(3, "R"), "R:3");
    EXPECT_TRUE(TexteContient("ohm", "10 OHMS", true));
    EXPECT_FALSE(TexteContient("ohm", "10 OHMS", false));
    EXPECT_EQ(NombreChiffres("R12a3"), 3);

    std::bitset<256> voyelles;
    for (unsigned char c : std::string("aeiou"))
        voyelles.set(c);
    voyelles.set(0xE9); // é
    // The set is indexed by character code while the text is UTF-8, so the text has to be decoded
    // first. é, é and a are counted; Ω lies beyond the 256 codes of the set and is not.
    EXPECT_EQ(NombreCaracteresDansEnsemble(voyelles, "été Ωa"), 3);

    const TTaille t{0, 0, 1250, 300};
    // Sizes are in hundredths of a millimetre: 1250 is 12.5 mm.
    EXPECT_EQ(TexteTaille(t), "12.5 x 3 mm");
    EXPECT_EQ(TexteTailleEchelle(t, 2), "25 x 6 mm");
    // The width would be 2^32 - 1, too large for 32 bits.
    EXPECT_THROW(TexteTaille(TTaille{INT32_MIN, 0, INT32_MAX, 0}), foundation::EDebordement);
    EXPECT_TRUE(MemeTaille(t, t));

    foundation::TTraitStyle trait;
    trait.ColorT = 255;
    trait.Width = 20;
    EXPECT_EQ(EcrireTraitStyle(trait), "255·20·0·0·1·0·");

    TPolice p;
    p.Nom = "Arial.ttf";
    p.Angle = 90;
    NomPoliceSansExtension(p);
    EXPECT_EQ(p.Nom, "Arial");
    TPolice cible;
    cible.Angle = 45;
    CopierPoliceSansAngle(p, cible);
    EXPECT_EQ(cible.Nom, "Arial");
    EXPECT_EQ(cible.Angle, 45);

    TPoint q{100, 50};
    AgrandirPointXY(q, true, 2);
    EXPECT_EQ(q, (TPoint{200, 100}));
    EXPECT_TRUE(IsPointMultiple({254, 508}, 127));
    // Both coordinates must be multiples: 254 is 2 * 127, but 500 is not a multiple of 127.
    EXPECT_FALSE(IsPointMultiple({254, 500}, 127));
    EXPECT_TRUE(IsImageVide<int>(nullptr));
}
