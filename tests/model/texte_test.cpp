/*
 * Compares single texts, lists of texts and the record of missing fonts with lines, boxes and
 * orders written out by hand. Small helpers build a text or a page set and reduce lists to their
 * first strings, so that expectations stay short. Box widths come from a measurer that a test must
 * keep alive in its scope; without one the width is 0. Lists own their texts while views only
 * point at them, and several tests depend on that difference. The font tests at the end share one
 * program-wide list, which their fixture empties around each test.
 */
#include "model/texte.h"

#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "model/police_absente.h"
#include "model_test_util.h"

#include "foundation/version.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using foundation::TPoint;
using foundation::TPolice;
using foundation::TTaille;
using model::TListTexte;
using model::TSetFolio;
using model::TTexte;
using model::TVueTexte;

namespace {

// The height of 200 is behind the expected boxes below: every unscaled text is 200 high, and its
// width follows from the height.
const TPolice kPolice{"Arial", 200, 0, 0, 0};

// Gives kPolice with another angle and leaves the second string empty. Tests that need the second
// string, an attribute or a nature set it afterwards.
TTexte Texte(TPoint pos, std::string t0, int32_t align = 0, int32_t angle = 0, int32_t folio = 0) {
    TPolice p = kPolice;
    p.Angle = angle;
    return TTexte(folio, pos, std::move(t0), "", align, p);
}

// Builds a page set by hand, independently of FolioDansSet. The words run backwards: page 0 is bit
// 0 of word 255, page 32 is bit 0 of word 254, page 8191 is bit 31 of word 0. Pages must lie
// between 0 and 8191 to stay inside the array.
TSetFolio Set(std::initializer_list<int32_t> pages) {
    TSetFolio s{};
    for (int32_t f : pages)
        s[static_cast<std::size_t>(255 - f / 32)] |= 1U << (f % 32);
    return s;
}

// First strings in list order, so one comparison checks both content and order. Owning lists and
// views are different types, hence the two overloads.
std::vector<std::string>
Textes(const model::TListObjet<TTexte, model::TPossession::Proprietaire>& l) {
    std::vector<std::string> r;
    for (const TTexte* t : l)
        r.push_back(t->Text[0]);
    return r;
}

std::vector<std::string> Textes(const model::TListObjet<TTexte, model::TPossession::Vue>& l) {
    std::vector<std::string> r;
    for (const TTexte* t : l)
        r.push_back(t->Text[0]);
    return r;
}

// The width depends on the measurer installed at the moment of the call, so boxes to be compared
// must be taken under the same one.
TTaille Boite(const TTexte& t) {
    TTaille b;
    t.CalculerTaille(b);
    return b;
}

// The box turned about a point, back in order.
TTaille BoiteTournee(const TTaille& b, TPoint paxe, int angle) {
    // Two opposite corners are enough only because the callers turn by multiples of 90 degrees; at
    // 45 degrees the other two corners would count as well.
    TPoint p1 = b.Min();
    TPoint p2 = b.Max();
    foundation::TournerPoint(p1, paxe, angle);
    foundation::TournerPoint(p2, paxe, angle);
    TTaille r;
    // A turn can swap the corners: (0,0) and (600,200) turned by 90 about the origin become (0,0)
    // and (-200,600), so the minimum X now comes from the second point.
    foundation::TailleSelonPoints(p1, p2, r);
    return r;
}

TEST(Folio, SetBits) {
    TSetFolio s{};
    s[255] = 1;
    EXPECT_TRUE(model::FolioDansSet(0, s));
    EXPECT_FALSE(model::FolioDansSet(32, s));
    s[254] = 1;
    EXPECT_TRUE(model::FolioDansSet(32, s));
    EXPECT_TRUE(model::FolioDansSet(8191, Set({8191})));
    // 8191 / 32 is 255, which gives word 0, and 8191 % 32 is 31, the top bit.
    EXPECT_EQ(Set({8191})[0], 0x80000000U);
    // The nearest pages outside the range on either side; both must throw instead of indexing past
    // the array.
    EXPECT_THROW(model::FolioDansSet(-1, s), foundation::EIndexListe);
    EXPECT_THROW(model::FolioDansSet(8192, s), foundation::EIndexListe);
}

TEST(Texte, NewTextAndGoldenLine) {
    // A text built from a page alone has a height of 400 and the name from NomEditeur as its first
    // string, not the values of kPolice.
    TTexte n(3);
    EXPECT_EQ(n.Text[0], foundation::NomEditeur());
    EXPECT_EQ(n.Police.Haut, 400);
    EXPECT_EQ(n.Police.Nom, "Arial");
    EXPECT_EQ(n.IndexChamp, -1);
    EXPECT_EQ(n.Folio(), 3);

    TTexte t = Texte({1000, 500}, "R1", 6, 0, 1);
    // The 18 fields are the position, both strings, page, alignment, font name, height, angle,
    // colour, style, IndexChamp, nature, Borne_NU and its string, the attribute and its ID, then a
    // final 0. Empty strings keep their separators, so the count does not change.
    EXPECT_EQ(t.EcrireFichier(), "1000·500·R1··1·6·Arial·200·0·0·0·-1·0·0··0··0·");
    t.Text[1] = "µ²€";
    t.Police.Style = 5;
    t.Police.Color = -16777196;
    t.NatureObjet = foundation::TNatureObjet::noDF_TexteInvisible;
    t.Attribut = {model::TAttributTexte::atInvisible_G, "X1"};
    t.Borne_NU = {model::TDessinBorne_NU::dbTerre, "fil"};
    // Each value changed above appears in its own place: nature 6, Borne_NU 1 with "fil",
    // attribute 2 with "X1". The colour is written as a signed number.
    EXPECT_EQ(t.EcrireFichier(), "1000·500·R1·µ²€·1·6·Arial·200·0·-16777196·5·-1·6·1·fil·2·X1·0·");
}

TEST(Texte, ReaderTakesTheAttributeFromFullLinesOnly) {
    struct Cas {
        const char* nom;
        std::string ligne;
        model::TAttributTexte attribut;
        std::string id;
    };
    // The first 13 fields are enough to read a text. The attribute is taken only when at least 18
    // are present, so with 17 the 3 and the K are ignored and the default stays. Fields after the
    // eighteenth change nothing.
    const std::vector<Cas> cas{
        {"18 fields", "10·20·a·b·2·2·Arial·300·90·255·1·-1·6·3·x·3·K·0·",
         model::TAttributTexte::atInvisible_C, "K"},
        {"17 fields: default attribute", "10·20·a·b·2·2·Arial·300·90·255·1·-1·6·3·x·3·K·",
         model::TAttributTexte::atVisible, ""},
        {"13 fields", "10·20·a·b·2·2·Arial·300·90·255·1·-1·6·", model::TAttributTexte::atVisible,
         ""},
        {"extra fields", "10·20·a·b·2·2·Arial·300·90·255·1·-1·6·3·x·1·K·0·z·z·",
         model::TAttributTexte::atInvisible_E, "K"},
    };
    for (const Cas& k : cas) {
        TTexte t(k.ligne);
        EXPECT_EQ(t.Pos, (TPoint{10, 20})) << k.nom;
        EXPECT_EQ(t.Text[0], "a") << k.nom;
        EXPECT_EQ(t.Text[1], "b") << k.nom;
        EXPECT_EQ(t.Folio(), 2) << k.nom;
        EXPECT_EQ(t.AlignH, 2) << k.nom;
        EXPECT_EQ(t.Police, (TPolice{"Arial", 300, 90, 255, 1})) << k.nom;
        EXPECT_EQ(t.NatureObjet, foundation::TNatureObjet::noDF_TexteInvisible) << k.nom;
        // The markers of the family's other programs are not kept.
        EXPECT_EQ(t.Borne_NU, model::TBorne_NU{}) << k.nom;
        EXPECT_EQ(t.Attribut.Valeur, k.attribut) << k.nom;
        EXPECT_EQ(t.Attribut.ID, k.id) << k.nom;
        // However short or long the line read, the text is written back with the full 18 fields.
        EXPECT_EQ(foundation::DecomposerLigne(t.EcrireFichier()).Count(), 18) << k.nom;
    }
}

TEST(Texte, ReadErrorLeavesTheTextAsItWas) {
    TTexte t = Texte({1, 2}, "garde");
    // Twelve fields, one short of the minimum. In the next line the field is present but page 9000
    // is above 8191, which is a conversion error.
    EXPECT_THROW(t.Lire("10·20·a·b·2·2·Arial·300·90·255·1·-1·"), foundation::EIndexListe);
    EXPECT_THROW(t.Lire("10·20·a·b·9000·2·Arial·300·90·255·1·-1·0·"), foundation::EConversion);
    // Position and strings come before the faulty field in both lines, so Lire must store nothing
    // until everything has been read.
    EXPECT_EQ(t.Text[0], "garde");
    EXPECT_EQ(t.Pos, (TPoint{1, 2}));
}

TEST(Texte, TurnsAndCopies) {
    struct Cas {
        int32_t depart;
        std::function<void(TTexte&)> tourner;
        int32_t attendu;
    };
    // Turning takes the angle away from that of the font and brings the result back into 0 to 359:
    // 0 - 90 gives 270, 90 - 450 = -360 gives 0. Tourner45 takes off 45, so 0 becomes 315.
    const std::vector<Cas> cas{
        {0,
         [](TTexte& t) {
             t.Tourner({0, 0}, 90);
         },
         270},
        {270,
         [](TTexte& t) {
             t.Tourner({0, 0}, 90);
         },
         180},
        {0,
         [](TTexte& t) {
             t.Tourner({0, 0}, -90);
         },
         90},
        {90,
         [](TTexte& t) {
             t.Tourner({0, 0}, 450);
         },
         0},
        {0, [](TTexte& t) { t.Tourner45(); }, 315},
        {315, [](TTexte& t) { t.Tourner45(); }, 270},
    };
    for (const Cas& k : cas) {
        TTexte t = Texte({100, 0}, "x", 0, k.depart);
        k.tourner(t);
        EXPECT_EQ(t.Police.Angle, k.attendu) << k.depart;
    }
    TTexte t = Texte({100, 0}, "x");
    t.Tourner({0, 0}, 90);
    // The position turns the other way round in numbers: (100,0) goes to (0,100) while the font
    // angle falls from 0 to 270.
    EXPECT_EQ(t.Pos, (TPoint{0, 100}));

    TTexte a = Texte({5, 6}, "a", 2, 90, 4);
    a.Text[1] = "b";
    a.IndexChamp = 15;
    a.Attribut = {model::TAttributTexte::atInvisible_E, "I"};
    auto copie = model::DupliquerObjet(a);
    // The written line covers strings, font, IndexChamp and attribute at once, so a field
    // forgotten by the copy would show here.
    EXPECT_EQ(copie->EcrireFichier(), a.EcrireFichier());
    TTexte b(0);
    b.Assign(a);
    EXPECT_EQ(b.EcrireFichier(), a.EcrireFichier());
    // Both strings change sides: b receives "x" from t, and t receives "a" and "b". One string is
    // checked on each side.
    b.PermuterTexte(t);
    EXPECT_EQ(b.Text[0], "x");
    EXPECT_EQ(t.Text[1], "b");
}

TEST(Texte, BoxAtEveryRightAngleAndAlignment) {
    // Must live until the end of the test, since every width below is asked from it.
    model_test::MesureurFixe mesureur;
    // At angle 0 alignment 0 starts the box at X 1000, alignment 2 ends it there and alignment 6
    // centres it: 1000 - 300 = 700. At 90 the text runs toward smaller Y, so alignment 0 goes from
    // 500 down to 500 - 600 = -100. An angle of -90 gives the same box as 270.
    struct Cas {
        int32_t angle;
        int32_t align;
        TTaille boite;
    };
    // "ABCDEF" in a 200 font is 600 wide; the text is written at (1000, 500).
    const std::vector<Cas> cas{
        {0, 0, {1000, 500, 1600, 700}},   {0, 2, {400, 500, 1000, 700}},
        {0, 6, {700, 500, 1300, 700}},    {90, 0, {1000, -100, 1200, 500}},
        {90, 2, {1000, 500, 1200, 1100}}, {90, 6, {1000, 200, 1200, 800}},
        {180, 0, {400, 300, 1000, 500}},  {180, 2, {1000, 300, 1600, 500}},
        {180, 6, {700, 300, 1300, 500}},  {270, 0, {800, 500, 1000, 1100}},
        {270, 2, {800, -100, 1000, 500}}, {270, 6, {800, 200, 1000, 800}},
        {-90, 0, {800, 500, 1000, 1100}}, {45, 0, {1000, 76, 1566, 641}},
    };
    for (const Cas& k : cas) {
        // At 45 degrees the box encloses the slanted text: its width is (600 + 200) * 0.7071,
        // about 566. It reaches 600 * 0.7071, about 424, below Y 500 and 141 above, which gives 76
        // to 641.
        const TTexte t = Texte({1000, 500}, "ABCDEF", k.align, k.angle);
        EXPECT_EQ(t.TailleX(), 600);
        EXPECT_EQ(Boite(t), k.boite) << k.angle << " / " << k.align;
    }
    // A centred text 601 wide: the half width goes toward zero.
    TTaille b;
    // 601 / 2 gives 300, so the box starts at 700; the full width is then added, ending at 1301
    // and not at 1300.
    model::TailleTexteOriente({1000, 500}, 0, 6, 601, 200, b);
    EXPECT_EQ(b, (TTaille{700, 500, 1301, 700}));
}

// Turning, mirroring or scaling a text moves its box the way the drawn text
// moves.
TEST(Texte, TransformTableWithBoxes) {
    model_test::MesureurFixe mesureur;
    // Away from the origin and from the text, so that a turn which ignored the axis, or moved only
    // the angle, would give a wrong box.
    const TPoint paxe{300, -700};
    for (int32_t angle : {0, 90, 180, 270})
        for (int32_t align : {0, 2, 6}) {
            const std::string nom = std::to_string(angle) + " / " + std::to_string(align);
            const TTexte depart = Texte({1000, 500}, "ABCD", align, angle);
            const TTaille avant = Boite(depart);
            for (int tour : {90, -90, 180}) {
                TTexte t = depart;
                t.Tourner(paxe, tour);
                EXPECT_EQ(Boite(t), BoiteTournee(avant, paxe, tour)) << nom << " turn " << tour;
            }
            TTexte m = depart;
            m.Miroir2D(paxe, true);
            // The shift is read from the mirrored text itself, so this checks that the box follows
            // the position and keeps its size, angle and alignment side, not where the position
            // lands. With true the text moves along X only, with false along Y only.
            const int32_t dx = m.Pos.X - depart.Pos.X;
            EXPECT_EQ(Boite(m), (TTaille{avant.Xmin + dx, avant.Ymin, avant.Xmax + dx, avant.Ymax}))
                << nom << " mirror";
            TTexte h = depart;
            h.Miroir2D(paxe, false);
            const int32_t dy = h.Pos.Y - depart.Pos.Y;
            EXPECT_EQ(Boite(h), (TTaille{avant.Xmin, avant.Ymin + dy, avant.Xmax, avant.Ymax + dy}))
                << nom << " mirror";
            TTexte g = depart;
            // Scaling by 2 works from the origin: position and font height both double, and the
            // width follows the height, so all four sides of the box double.
            g.Agrandir(2, true, foundation::TDirHV::dirHV);
            EXPECT_EQ(g.Police.Haut, 400);
            EXPECT_EQ(Boite(g),
                      (TTaille{2 * avant.Xmin, 2 * avant.Ymin, 2 * avant.Xmax, 2 * avant.Ymax}))
                << nom << " scale";
        }
    TTexte t = Texte({1000, 500}, "ABCDEF");
    // Turned about its own position, the text stays in place and its angle becomes 0 + 45, so the
    // box is the one in the table for 45 degrees.
    t.Tourner({1000, 500}, -45);
    EXPECT_EQ(t.Police.Angle, 45);
    EXPECT_EQ(Boite(t), (TTaille{1000, 76, 1566, 641}));
}

TEST(Texte, UnmeasurableTextHasNoWidth) {
    // No measurer exists yet, so the width is 0, but the box keeps the font height of 200.
    const TTexte t = Texte({0, 0}, "ABC");
    EXPECT_EQ(t.TailleX(), 0);
    EXPECT_EQ(Boite(t), (TTaille{0, 0, 0, 200}));
    model_test::MesureurFixe mesureur;
    TTexte enorme = Texte({0, 0}, "ABC");
    // The measurer gives half the height per character, 600 for six at 200, so three characters
    // would need 3000000000, more than 32 bits hold. The width must throw rather than wrap round.
    enorme.Police.Haut = 2000000000;
    EXPECT_THROW(enorme.TailleX(), foundation::EDebordement);
}

TEST(Texte, FontsAndQueries) {
    TTexte t = Texte({0, 0}, "  ");
    // A text made of spaces alone counts as empty.
    EXPECT_TRUE(t.IsVide());
    // Takes height, angle, colour and style but keeps the name. ModifierPolice_Nom_Align does the
    // reverse: only the name and the alignment change, and the 1s passed with it are dropped.
    // ModifierPolice replaces the whole font and the alignment.
    t.ModifierPolice_Autre({"Courier", 50, 90, 7, 2});
    EXPECT_EQ(t.Police, (TPolice{"Arial", 50, 90, 7, 2}));
    EXPECT_TRUE(t.IsVertical());
    t.ModifierPolice_Nom_Align({"Courier", 1, 1, 1, 1}, 6);
    EXPECT_EQ(t.Police, (TPolice{"Courier", 50, 90, 7, 2}));
    EXPECT_EQ(t.AlignH, 6);
    t.ModifierPolice(kPolice, 2);
    EXPECT_EQ(t.Police, kPolice);
    EXPECT_TRUE(t.IsHorizontal());
    t.ModifierInvisible(true);
    EXPECT_TRUE(t.IsInvisible());
    t.ModifierInvisible(false);
    EXPECT_TRUE(t.IsVisible());
    t.Attribut.ID = "A";
    EXPECT_TRUE(t.HasID("A"));
    // IDs are compared with their case.
    EXPECT_FALSE(t.HasID("a"));
    EXPECT_TRUE(t.IDValide());
    t.Attribut.Valeur = model::TAttributTexte::atInvisible_C;
    EXPECT_FALSE(t.IsVisibleEcran());
    t.InitAttribut();
    EXPECT_TRUE(t.IsAttributVisible());
    foundation::TStringList polices;
    t.AddPolice(polices);
    // The second call finds the font already in the list, so the count stays at 1.
    t.AddPolice(polices);
    EXPECT_EQ(polices.Count(), 1);
}

TEST(Texte, TexteInfo) {
    TTexte t = Texte({10, -20}, "R1", 6);
    t.IndexChamp = 3;
    // The font and alignment parts come from the same functions that TexteInfo is expected to
    // match, so this test fixes the order and punctuation, not their wording.
    const std::string debut = "Page 1, " + foundation::TextePolice(kPolice) + ", " +
                              foundation::TexteAlignH(6) + ", Ch=3, \"R1\"";
    EXPECT_EQ(t.TexteInfo("Page 1"), debut + ", Attribut: Visible, ID: , [10,-20]");
    t.Text[1] = "r";
    t.Attribut = {model::TAttributTexte::atInvisible_G, "Z"};
    // The second string appears in quotes after the first only when it is not empty; the line
    // above shows nothing in its place.
    EXPECT_EQ(t.TexteInfo("Page 1"),
              debut + " \"r\", Attribut: Invisible [Grisé], ID: Z, [10,-20]");
}

TEST(ListTexte, SortCodes) {
    TListTexte l;
    const auto ajouter = [&](std::string t0, std::string t1, int32_t y, int32_t folio,
                             std::string police, model::TAttributTexte a, std::string id) {
        // The list takes ownership and returns a plain pointer, through which the font and
        // attribute are completed.
        TTexte* t = l.Add(std::make_unique<TTexte>(folio, TPoint{0, y}, t0, t1, 0, kPolice));
        t->Police.Nom = police;
        t->Attribut = {a, id};
    };
    using A = model::TAttributTexte;
    ajouter("r10", "b", 30, 2, "times", A::atInvisible_C, "b");
    ajouter("R2", "C", 10, 1, "Arial", A::atVisible, "C");
    ajouter("r1", "a", 20, 3, "Courier", A::atInvisible_E, "a");
    struct Cas {
        int32_t code;
        std::vector<std::string> ordre;
    };
    // Code 4 compares numbers inside the first string by value, so R2 comes before r10; code 5
    // follows the pages 1, 2, 3. Codes 2, 3 and 8 put R2, with its capital C, last, so case does
    // not count.
    const std::vector<Cas> cas{
        {1, {"R2", "r1", "r10"}}, {2, {"r1", "r10", "R2"}}, {3, {"r1", "r10", "R2"}},
        {4, {"r1", "R2", "r10"}}, {5, {"R2", "r10", "r1"}}, {6, {"R2", "r1", "r10"}},
        {7, {"R2", "r1", "r10"}}, {8, {"r1", "r10", "R2"}},
    };
    for (const Cas& k : cas) {
        // The list is not reset between cases: each sort starts from the order left by the one
        // before and must not depend on it.
        l.TrierSelonOrdre(k.code, model::TTriAlpha::taAlphaN);
        EXPECT_EQ(Textes(l), k.ordre) << k.code;
    }
    const std::vector<std::string> avant = Textes(l);
    // A code outside 1 to 8 leaves the order as it is.
    l.TrierSelonOrdre(9, model::TTriAlpha::taAlphaN);
    EXPECT_EQ(Textes(l), avant);
}

TEST(ListTexte, FolioOperations) {
    TListTexte l;
    for (auto [t, f] : {std::pair{"a", 1}, {"b", 2}, {"c", 1}})
        l.Add(std::make_unique<TTexte>(Texte({0, 0}, t, 0, 0, f)));
    EXPECT_EQ(l.FolioMinimum(), 1);
    // An empty list answers with the largest 32-bit value, so callers must not take the result for
    // a real page without checking for an empty list.
    EXPECT_EQ(TListTexte().FolioMinimum(), 2147483647);
    EXPECT_EQ(l.NombreObjet(1), 2);

    TVueTexte vue;
    l.GarderSelonFolio(vue, Set({2}));
    EXPECT_EQ(Textes(vue), (std::vector<std::string>{"b"}));
    TVueTexte tous;
    tous.Ajouter(l);
    // With a set alone the view filters itself, while the call above fills another view. Either
    // way the texts stay in l, whose count is still 3.
    tous.GarderSelonFolio(Set({1}));
    EXPECT_EQ(Textes(tous), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(l.Count(), 3);

    TListTexte isoles;
    // Moves the texts of page 1 out of l into isoles, where they arrive in reverse order, c before
    // a.
    l.IsolerFolio(isoles, 1);
    EXPECT_EQ(Textes(l), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Textes(isoles), (std::vector<std::string>{"c", "a"}));
    isoles.ChangerDeFolio(1, 5);
    EXPECT_EQ(isoles.NombreObjet(5), 2);
    isoles.ChangerTousDeFolio(7);
    // The result is the number of texts deleted; page 8 is in the set but holds none, so it adds
    // nothing.
    EXPECT_EQ(isoles.EffacerFolio(Set({7, 8})), 2);
    EXPECT_TRUE(isoles.IsVide());
    EXPECT_EQ(l.EffacerFolio(2), 1);
    EXPECT_TRUE(l.IsVide());
    // A page outside the sets' range is an error, not a silent miss.
    TListTexte hors;
    // The constructor accepts page 9000, unlike the reader of lines, so the check has to happen
    // when the page is looked up in a set.
    hors.Add(std::make_unique<TTexte>(Texte({0, 0}, "h", 0, 0, 9000)));
    EXPECT_THROW(hors.GarderSelonFolio(vue, Set({1})), foundation::EIndexListe);
}

TEST(ListTexte, AttributesNaturesAndCounts) {
    TListTexte l;
    for (const char* t : {"12", "x", "007", "7"})
        l.Add(std::make_unique<TTexte>(Texte({0, 0}, t, 0, 0, 1)));
    l[0]->Attribut = {model::TAttributTexte::atInvisible_G, "K"};
    l[1]->Attribut.ID = "K";
    l[1]->IndexChamp = 15;
    l[2]->IndexChamp = 19;
    l[3]->NatureObjet = foundation::TNatureObjet::noDF_TexteInvisible;

    TVueTexte choix;
    // Code 1 selects by attribute value and code 2 by ID; code 3 selects nothing. Results are
    // added to the view without emptying it, which is why "12" appears twice after the second
    // call.
    l.SelectionnerAttribut(1, model::TAttributTexte::atInvisible_G, "", choix);
    EXPECT_EQ(Textes(choix), (std::vector<std::string>{"12"}));
    l.SelectionnerAttribut(2, model::TAttributTexte::atVisible, "K", choix);
    EXPECT_EQ(Textes(choix), (std::vector<std::string>{"12", "12", "x"}));
    l.SelectionnerAttribut(3, model::TAttributTexte::atVisible, "K", choix);
    EXPECT_EQ(choix.Count(), 3);
    EXPECT_EQ(l.NbID(Set({1}), "K"), 2);
    EXPECT_EQ(l.NbID(Set({2}), "K"), 0);
    EXPECT_EQ(l.NbChampDateDeCreation(), 1);
    EXPECT_EQ(l.NbChampDateActualisable(), 1);
    // One of the four texts on page 1 has another nature, so three are counted.
    EXPECT_EQ(l.NbObjet(1, foundation::TNatureObjet::noNone), 3);
    // The strings are compared as numbers, so "007" matches 7 and, coming first in the list, is
    // returned before "7". Without a match the result is null.
    EXPECT_EQ(l.NumeroPresent(7), l[2]);
    EXPECT_EQ(l.NumeroPresent(5), nullptr);

    // Copies the first string into the second for l[0], while l[3], of nature noDF_TexteInvisible,
    // keeps its second string empty.
    l.ConvertirTexteEnCartouche(1);
    EXPECT_EQ(l[0]->Text[1], "12");
    EXPECT_EQ(l[3]->Text[1], "");
    l.ViderT1();
    EXPECT_EQ(l[0]->Text[1], "");
    // Code 2 changes the ID only, so l[0] keeps its attribute value.
    l.ModifierAttribut(2, model::TAttributTexte::atVisible, "Z");
    EXPECT_EQ(l[3]->Attribut.ID, "Z");
    EXPECT_EQ(l[0]->Attribut.Valeur, model::TAttributTexte::atInvisible_G);
    l.ModifierCouleur(99);
    EXPECT_EQ(l[2]->Police.Color, 99);
    // Deletes by nature and removes "7"; the next call deletes by index and removes "12". The
    // indexes move down, so l[1] below is "007".
    l.FreeDelete(foundation::TNatureObjet::noDF_TexteInvisible);
    EXPECT_EQ(l.Count(), 3);
    l.FreeDelete(0);
    EXPECT_EQ(Textes(l), (std::vector<std::string>{"x", "007"}));
    l.Deplacer({5, 5});
    EXPECT_EQ(l[1]->Pos, (TPoint{5, 5}));
}

// The list of missing fonts outlives each test and its entries point at texts owned by the test.
// It is emptied before, against leftovers, and after, so that no entry stays behind for a text
// already destroyed.
class PolicesAbsentesTest : public ::testing::Test {
protected:
    void SetUp() override { model::ListePoliceAbsente().FreeObjetPointe(); }
    void TearDown() override { model::ListePoliceAbsente().FreeObjetPointe(); }
};

TEST_F(PolicesAbsentesTest, LiberationFontsStandForArialAndTimes) {
    struct Cas {
        std::vector<std::string> installees;
        const char* police;
        bool disponible;
    };
    // Liberation Sans stands for Arial and Liberation Serif for Times New Roman, but not the other
    // way round. Names are compared without case, both for the replaced fonts and for those
    // installed under their own name.
    const std::vector<Cas> cas{
        {{"Liberation Sans"}, "Arial", true},
        {{"Liberation Sans"}, "ARIAL", true},
        {{"Liberation Serif"}, "Times New Roman", true},
        {{"Liberation Serif"}, "Arial", false},
        {{"DejaVu Sans"}, "dejavu sans", true},
        {{}, "Arial", false},
    };
    for (const Cas& k : cas) {
        // Installed anew for each case, so the fonts of one case are gone before the next.
        model_test::PolicesEcran polices(k.installees);
        EXPECT_EQ(model::IsPoliceDisponible(k.police), k.disponible) << k.police;
    }
}

TEST_F(PolicesAbsentesTest, VerifierPoliceAbsListsEveryMissingUse) {
    // Makes Arial available through its substitute, so the text "ok" must not be listed and only
    // the one in Frutiger is.
    model_test::PolicesEcran polices({"Liberation Sans"});
    TListTexte l;
    l.Add(std::make_unique<TTexte>(Texte({1, 2}, "ok", 0, 0, 1)));
    TTexte* absent = l.Add(std::make_unique<TTexte>(Texte({3, 4}, "manque", 0, 0, 2)));
    absent->Police.Nom = "Frutiger";
    l.VerifierPoliceAbs();
    model::TListPoliceAbsente& liste = model::ListePoliceAbsente();
    ASSERT_EQ(liste.Count(), 1);
    // The entry refers to the text itself, not to a copy, and takes its page, position and first
    // string from it.
    EXPECT_EQ(liste[0]->Objet, absent);
    EXPECT_EQ(liste[0]->NatureObjet, "Texte");
    EXPECT_EQ(liste[0]->InfoSup, "manque");
    EXPECT_EQ(liste[0]->PoliceAbs, "Frutiger");
    EXPECT_EQ(liste[0]->Folio, 2);
    EXPECT_EQ(liste[0]->Position, (TPoint{3, 4}));

    l.RemplacerPoliceAbs("Arial");
    EXPECT_EQ(absent->Police.Nom, "Arial");
    EXPECT_EQ(l[0]->Police.Nom, "Arial");
}

} // namespace
