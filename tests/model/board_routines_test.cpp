// Shared routines of the board program: list texts, faces, the number
// formats of manufacturing files, small helpers, the 45-degree bend and the
// status texts through a stand-in main frame.
#include "model/board_routines.h"

#include "foundation/errors.h"
#include "foundation/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model::TFace;
using model::TFormat;
using model::TParamExcellon;
using model::TParamGerber;
using model::TUnitGerber;

// A length reaches these routines in hundredths of a millimetre: 127.0 comes out as 1.27 mm, and
// 63.5, that is 0.635 mm, as 0.64 mm once rounded to two decimals.
TEST(RoutinesCarte, TextsOfTheEditorLists) {
    struct Cas {
        void (*routine)(int, std::string&, double, double);
        int index;
        const char* attendu;
    };
    // Each routine answers for two neighbouring indexes, the first taking the third argument and
    // the second the fourth: 14 and 15, 13 and 14, or 25 and 26. The index just outside the pair
    // shows that the text is then left as it was.
    const std::vector<Cas> cas{
        {model::TexteAccroPerso, 14, "[1.27 mm]"},   {model::TexteAccroPerso, 15, "[0.64 mm]"},
        {model::TexteAccroPerso, 13, "avant"},       {model::TexteGrillePerso, 13, "[1.27 mm]"},
        {model::TexteGrillePerso, 14, "[0.64 mm]"},  {model::TexteGrillePerso, 15, "avant"},
        {model::TexteLargeurPerso, 25, "[1.27 mm]"}, {model::TexteLargeurPerso, 26, "[0.64 mm]"},
        {model::TexteLargeurPerso, 24, "avant"},
    };
    for (const Cas& c : cas) {
        // The text is filled beforehand so that a row expecting "avant" proves the routine wrote
        // nothing, not even an empty string.
        std::string s = "avant";
        c.routine(c.index, s, 127.0, 63.5);
        EXPECT_EQ(s, c.attendu) << c.index;
    }
    // The fixed widths occupy indexes 0 to 24. Index 25 is already the first custom entry of
    // TexteLargeurPerso, so here it raises an error just as a negative index does.
    EXPECT_EQ(model::TexteLargeur(0), "0.2 mm");
    EXPECT_EQ(model::TexteLargeur(17), "2 mm");
    EXPECT_EQ(model::TexteLargeur(24), "5 mm");
    EXPECT_THROW(model::TexteLargeur(25), foundation::EIndexListe);
    EXPECT_THROW(model::TexteLargeur(-1), foundation::EIndexListe);
}

TEST(RoutinesCarte, Faces) {
    using model::kSetCo;
    using model::kSetCu;
    using model::kSetIm;
    EXPECT_EQ(model::FaceInverse(TFace::fCu), TFace::fCo);
    EXPECT_EQ(model::FaceInverse(TFace::fCo), TFace::fCu);
    // A face that has no opposite, or that stands for several, gives fNone rather than itself.
    for (TFace f : {TFace::fIm, TFace::fCuCo, TFace::fMixte, TFace::fNone})
        EXPECT_EQ(model::FaceInverse(f), TFace::fNone);
    struct Cas {
        model::TSetFace avant, apres;
    };
    // Within a set only the fCu and fCo members trade places and the rest stay: a set of Cu and Im
    // becomes Co and Im. A set holding both sides, or neither, therefore comes back unchanged.
    const std::vector<Cas> cas{
        {kSetCu, kSetCo},
        {kSetCo, kSetCu},
        {kSetCu | kSetCo, kSetCu | kSetCo},
        {kSetCu | kSetIm, kSetCo | kSetIm},
        {kSetIm, kSetIm},
        {0, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(model::SetFaceInverse(c.avant), c.apres) << int(c.avant);

    // The words are joined according to the form: 1 takes all three, 2 the last two, 3 the last
    // one. The empty first word of co must not leave a leading space, hence "côté composants" for
    // form 1.
    const std::array<std::string, 3> cu{"le", "côté", "cuivre"};
    const std::array<std::string, 3> co{"", "côté", "composants"};
    struct Nom {
        TFace face;
        int forme;
        bool majuscule;
        const char* attendu;
    };
    // The capital goes on the first letter of the assembled text, whichever word that is. fIm has
    // its own word and takes nothing from the two arrays, while an unknown form such as 4, or a
    // face without a text such as fCuCo, gives an empty string.
    const std::vector<Nom> noms{
        {TFace::fCu, 1, false, "le côté cuivre"},
        {TFace::fCu, 2, true, "Côté cuivre"},
        {TFace::fCu, 3, true, "Cuivre"},
        {TFace::fCo, 1, false, "côté composants"},
        {TFace::fCo, 3, false, "composants"},
        {TFace::fIm, 1, true, "Implantation"},
        {TFace::fCu, 4, false, ""},
        {TFace::fCuCo, 1, false, ""},
    };
    for (const Nom& n : noms)
        EXPECT_EQ(model::TexteFacePerso(n.face, n.forme, n.majuscule, cu, co), n.attendu)
            << int(n.face) << " " << n.forme;
}

TEST(RoutinesCarte, GerberCoordinates) {
    struct Cas {
        TUnitGerber unite;
        TFormat format;
        int g, d;
        double x;
        const char* attendu;
    };
    using enum TUnitGerber;
    using enum TFormat;
    // In f_GD the value is scaled to the last decimal of the format and written without a point:
    // 1270 is 12.7 mm, so four decimals give 127000, and 254 is 0.1 inch, so 1000. Leading zeros
    // go for positive values (0.05 mm in 3.3 is "50"), but the negative row keeps its padding. A
    // value that rounds to zero is written "0" with no sign.
    const std::vector<Cas> cas{
        {m_mm, f_GD, 2, 4, 1270, "127000"},
        {m_inch, f_GD, 2, 4, 254, "1000"},
        {m_mm, f_GD, 3, 3, -1270, "-012700"},
        {m_mm, f_GD, 3, 3, 0, "0"},
        {m_mm, f_GD, 3, 3, 0.01, "0"}, // every digit 0 once rounded
        {m_mm, f_GD, 3, 3, -0.01, "0"},
        {m_mm, f_GD, 3, 3, 5, "50"},
        {m_mm, f_GD, 2, 3, 9999.9, "99999"},
        {m_mm, f_GD, 3, 3, 12.5, "125"}, // 0.125 mm
        {m_mm, f_GD, 3, 2, 12.5, "12"},  // 0.125 rounds half to even
        {m_mm, f_GD, 3, 2, 13.5, "14"},
        {m_mm, f_Decimal, 3, 3, 1250, "12.5"},
        {m_mm, f_Decimal, 3, 3, 30000, "300"},
        {m_inch, f_Decimal, 2, 4, 2540, "1"},
        {m_mm, f_Decimal, 1, 1, 123456789, "1234567.89"}, // no width limit without digits
    };
    for (const Cas& c : cas) {
        const TParamGerber p{model::TFormatGerber::gerberX, c.unite, c.format, c.d, c.g};
        EXPECT_EQ(model::TexteCoordGerber(p, c.x), c.attendu) << c.x << " " << c.g << "." << c.d;
    }
    // A value wider than its format is an error, never digits read back
    // as another value.
    TParamGerber p;
    // Only two digits before the point and three after it are available from here on, so the
    // largest number that can be written is 99999, that is 99.999 mm.
    p.Unite = m_mm;
    p.Format = f_GD;
    p.G = 2;
    p.D = 3;
    // 123.4 mm would need 123400, six digits where the format has five. The sign does not count as
    // a digit, so the negative value fails in the same way.
    EXPECT_THROW(model::TexteCoordGerber(p, 12340), foundation::EDebordement); // 123.4 mm
    EXPECT_THROW(model::TexteCoordGerber(p, -12340), foundation::EDebordement);
    // 99.994 mm scales to 99994 and still fits. The next value, 99.9996 mm, scales to 99999.6 and
    // rounds to 100000, so the width has to be checked after rounding and not before.
    EXPECT_EQ(model::TexteCoordGerber(p, 9999.4), "99994");
    // Rounding may carry a value over the limit.
    EXPECT_THROW(model::TexteCoordGerber(p, 9999.96), foundation::EDebordement);
}

TEST(RoutinesCarte, DrillCoordinatesKeepTheirLeadingZeros) {
    struct Cas {
        TUnitGerber unite;
        int g, d;
        double x;
        const char* attendu;
    };
    using enum TUnitGerber;
    // The number is padded to the full width of the format, unlike a positive Gerber coordinate:
    // 1.5 mm in 2.3 is 1500, written 01500. The minus sign comes on top of that width, as in
    // -000050 for six digits, and zero is a lone "0" without padding.
    const std::vector<Cas> cas{
        {m_mm, 2, 3, 1250, "12500"},
        {m_mm, 2, 3, 150, "01500"},
        {m_mm, 4, 2, 1234, "001234"},
        {m_mm, 4, 2, -50, "-000050"},
        {m_mm, 2, 3, 0, "0"},
        // Inches: the digits are inches, as the drill file's header declares.
        {m_inch, 2, 4, 2540, "010000"},
        {m_inch, 2, 4, 127, "000500"},
    };
    for (const Cas& c : cas) {
        const TParamExcellon p{model::TFormatExcellon::feGD, c.unite, c.g, c.d};
        EXPECT_EQ(model::TexteCoordPercage(p, c.x), c.attendu) << c.x;
    }
    const TParamExcellon p{model::TFormatExcellon::feGD, m_mm, 2, 3};
    EXPECT_THROW(model::TexteCoordPercage(p, 12340), foundation::EDebordement); // 123.4 mm
    // A negative digit count is reported as a bad argument, not as an overflow. The coordinate is
    // only 1 mm, so the format alone is at fault.
    const TParamExcellon faux{model::TFormatExcellon::feGD, m_mm, -1, 3};
    EXPECT_THROW(model::TexteCoordPercage(faux, 100), foundation::EArgument);
}

TEST(RoutinesCarte, NumbersAndTexts) {
    EXPECT_DOUBLE_EQ(model::CentiemeEnPouce(2540), 1);
    EXPECT_DOUBLE_EQ(model::MMEnPouce(25.4), 1);
    // One step is 254 hundredths of a millimetre, a tenth of an inch; fractions and negative steps
    // scale in proportion.
    EXPECT_EQ(model::PasEnCentieme(1), 254);
    EXPECT_EQ(model::PasEnCentieme(0.5), 127);
    EXPECT_EQ(model::PasEnCentieme(-2), -508);
    // The result is the share that is left, not the share given: 25 out of 100 yields 75. A total
    // of zero yields 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(model::CalculerPourcentage(25, 100), 75);
    EXPECT_DOUBLE_EQ(model::CalculerPourcentage(5, 0), 0);
    // The reversal works on whole characters. In UTF-8 é takes two bytes and € three, so reversing
    // byte by byte would break both.
    EXPECT_EQ(model::InverserTexte("abé€"), "€éba");
    EXPECT_EQ(model::InverserTexte(""), "");
    struct Cas {
        int32_t n, c, d, u;
    };
    // Each part carries the sign of the number, and the hundreds are not cut down to one digit:
    // -1234 gives -12, -3 and -4, which add up again as -1200 - 30 - 4.
    for (const Cas& k :
         std::vector<Cas>{{347, 3, 4, 7}, {-47, 0, -4, -7}, {5, 0, 0, 5}, {-1234, -12, -3, -4}}) {
        // Starting from 9 shows that a part equal to zero is really written, as the hundreds of
        // -47 must be.
        int32_t c = 9, d = 9, u = 9;
        model::DecomposerCentaine(k.n, c, d, u);
        EXPECT_EQ(std::tie(c, d, u), std::tie(k.c, k.d, k.u)) << k.n;
    }
}

TEST(RoutinesCarte, DistinctTracks) {
    model::TListObjet<model::TSegment> segments;
    model::TListObjet<model::TDeleteS> mouvements;
    // Five pieces on tracks 3, 7 and 9: the repeated numbers count once, whether the pieces are
    // given directly or through their moves.
    for (int32_t piste : {3, 7, 3, 9, 7}) {
        auto s = std::make_unique<model::TSegment>();
        s->Piste = piste;
        // The move has to be built before the segment is handed to its list, because std::move
        // leaves s empty and s.get() would then be null. The segments list is declared first, so
        // it is destroyed last and the segments outlive the moves.
        mouvements.Add(std::make_unique<model::TDeleteS>(false, s.get()));
        segments.Add(std::move(s));
    }
    EXPECT_EQ(model::NombrePisteDistincte(segments), 3);
    EXPECT_EQ(model::NombrePisteDistincte(mouvements), 3);
    EXPECT_EQ(model::NombrePisteDistincte(model::TListObjet<model::TSegment>()), 0);
}

TEST(RoutinesCarte, BendPointAt45Degrees) {
    using foundation::TPoint;
    struct Pas {
        TPoint p0, p1, pc;
    };
    struct Suite {
        const char* nom;
        std::vector<Pas> pas;
    };
    // PointCoude45 remembers the direction of earlier moves, so the steps of a suite depend on
    // their order. From 0,0 to 100,30 the bend is either 30,30, with the diagonal first and then
    // 70 straight, or 70,0, with the straight leg first. A move along one axis has no bend, and
    // the point returned is the start.
    const std::vector<Suite> suites{
        // The same move twice: V is set by the first, H is still false.
        {"mostly horizontal", {{{0, 0}, {100, 30}, {30, 30}}, {{0, 0}, {100, 30}, {30, 30}}}},
        // A straight horizontal move sets H: the straight leg comes first next.
        {"after a horizontal move",
         {{{0, 0}, {100, 0}, {0, 0}}, {{0, 0}, {100, 30}, {70, 0}}, {{0, 0}, {30, 100}, {30, 30}}}},
        {"mostly vertical", {{{0, 0}, {30, 100}, {0, 70}}}},
        {"toward the top left", {{{0, 0}, {-100, -30}, {-30, -30}}}},
        // After a mostly horizontal move V is set: a vertical one starts with
        // the diagonal; a purely vertical move clears V again.
        {"V set, then cleared",
         {{{0, 0}, {100, 30}, {30, 30}},
          {{0, 0}, {30, 100}, {30, 30}},
          {{0, 0}, {0, 100}, {0, 0}},
          {{0, 0}, {30, 100}, {0, 70}}}},
    };
    for (const Suite& s : suites) {
        // Each suite starts from a cleared memory; otherwise the last move of the previous suite
        // would decide its first bend.
        model::ReinitialiserPointCoude45();
        for (const Pas& p : s.pas) {
            // No step expects -1,-1, so a bend point that was never written cannot pass.
            TPoint pc{-1, -1};
            model::PointCoude45(p.p0, p.p1, pc);
            EXPECT_EQ(pc, p.pc) << s.nom << ": " << p.p1.X << "," << p.p1.Y;
        }
    }
    // The memory outlives the test, so it is cleared for whatever runs next in the same process.
    model::ReinitialiserPointCoude45();
}

// A main frame that records what the status routines ask of it.
class CadreFactice : public model::TCadreKorvalin {
public:
    // All the calls go into one list, so the expectations check their order as well as their
    // content.
    std::vector<std::string> appels;
    bool coordonneesVisibles = false;

    void EcrirePanneau(model::TPanneauEtat p, const std::string& texte) override {
        appels.push_back("Pan" + std::to_string(static_cast<int>(p)) + "=" + texte);
    }
    void CouleurBoutonPan2() override { appels.push_back("couleur Pan2"); }
    void Bip() override { appels.push_back("bip"); }
    void DemarrerMinuterieMessage() override { appels.push_back("minuterie"); }
    void DelierFenetreComposants() override { appels.push_back("composants délié"); }
    // The answer is set by the test, which lets it try AfficherInfoToolW with the coordinates
    // window both hidden and shown.
    bool FenetreCoordonneesVisible() const override { return coordonneesVisibles; }
    void AfficherInfoCoordonnees(const std::string& texte) override {
        appels.push_back("info=" + texte);
    }
};

// Registers the recording frame for the duration of one test. DefinirCadreKorvalin hands back the
// frame it replaces, and that one must be put back at the end: the recording frame dies with the
// fixture, and the routines would otherwise keep a pointer to a destroyed object.
class Statut : public ::testing::Test {
protected:
    CadreFactice cadre;
    model::TCadreKorvalin* ancien = nullptr;
    void SetUp() override { ancien = model::DefinirCadreKorvalin(&cadre); }
    void TearDown() override { model::DefinirCadreKorvalin(ancien); }
};

TEST_F(Statut, MouseHelp) {
    struct Cas {
        const char *g, *d, *e, *attendu;
    };
    // An empty part is left out together with its label, but the separator belongs to the part
    // that follows it, so a right-button text alone still starts with one. With nothing to say the
    // panel is written all the same, which erases the previous help.
    const std::vector<Cas> cas{
        {"Placer", "", "", "Pan3=BG: Placer"},
        {"Placer", "Tourner", "Abandonner", "Pan3=BG: Placer \\ BD: Tourner \\ ESC: Abandonner"},
        {"", "Tourner", "", "Pan3= \\ BD: Tourner"},
        {"", "", "", "Pan3="},
    };
    for (const Cas& c : cas) {
        cadre.appels.clear();
        model::AfficherAideSouris(c.g, c.d, c.e);
        EXPECT_EQ(cadre.appels, std::vector<std::string>{c.attendu});
    }
}

TEST_F(Statut, PanelsTimerAndToolWindow) {
    model::AfficherStatut("Prêt");
    model::AfficherStatutBip("Erreur");
    // The plain status only writes panel 3. The version with a beep sounds first, writes the text,
    // then starts the message timer.
    EXPECT_EQ(cadre.appels,
              (std::vector<std::string>{"Pan3=Prêt", "bip", "Pan3=Erreur", "minuterie"}));
    cadre.appels.clear();
    model::EffacerBarreEtat();
    // Clearing the bar empties four panels and puts the version text in panel 3, then resets the
    // button colour and detaches the components window.
    EXPECT_EQ(cadre.appels, (std::vector<std::string>{"Pan0=", "Pan1=", "Pan2=", "Pan4=",
                                                      "Pan3=" + foundation::TexteVersion(),
                                                      "couleur Pan2", "composants délié"}));
    cadre.appels.clear();
    // While the coordinates window is hidden the text is dropped, not kept for later: the same
    // call has to be made again once the window is visible.
    model::AfficherInfoToolW("X=1");
    EXPECT_TRUE(cadre.appels.empty());
    cadre.coordonneesVisibles = true;
    model::AfficherInfoToolW("X=1");
    EXPECT_EQ(cadre.appels, std::vector<std::string>{"info=X=1"});
}

TEST(StatutSansCadre, NothingHappensBeforeTheEditorRegisters) {
    // The frame in place is saved and registered again by hand, since this test does not use the
    // fixture. With a null frame each status routine must return quietly.
    model::TCadreKorvalin* ancien = model::DefinirCadreKorvalin(nullptr);
    EXPECT_NO_THROW(model::AfficherStatutBip("x"));
    EXPECT_NO_THROW(model::EffacerBarreEtat());
    EXPECT_NO_THROW(model::AfficherInfoToolW("x"));
    model::DefinirCadreKorvalin(ancien);
}

} // namespace
