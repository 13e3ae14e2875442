#include "tests/support/gerber_import_test.h"

#include "foundation/report_page.h"
#include "model/ground_planes.h"
#include "platform/file_bytes.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using gerber_test::Import;
using gerber_test::Importer;
using model::TForme;
using model::TPoint;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

std::string Fixture(const std::string& nom) {
    return test_support::LireFichier(std::string(KV_TEST_DATA) + "/gerber/" + nom);
}

std::vector<TPoint> Points(const model::TPlanMasse& p) {
    std::vector<TPoint> r;
    for (int k = 0; k < p.Forme.NombrePoints(); ++k)
        r.push_back({p.Forme.GetPoint(k)->X, p.Forme.GetPoint(k)->Y});
    return r;
}

double Distance(TPoint a, double x, double y) {
    return std::hypot(a.X - x, a.Y - y);
}

// ---- The reader's own cases

TEST(GerberImport, AFlashBecomesAPadWhereTheFileSays) {
    const Import i = Importer("%MOMM*%\n%ADD10C,0.8*%\nX1000Y2000D03*\n");
    ASSERT_EQ(i.vardo->ListC.Count(), 1);
    const model::TPastille& p = i.Pastille(0);
    EXPECT_EQ(p.Pos, (TPoint{2132, 29264}));
    EXPECT_EQ(p.DimCu, (model::TDimPastille{80, 80, TForme::fRonde}));
    EXPECT_EQ(p.Face, model::kSetCu);
    EXPECT_EQ(i.vardo->ListC[0]->Divers.ID, 1);
    EXPECT_TRUE(i.lecteur->Rapport().empty());
}

TEST(GerberImport, CoordinatesFollowTheFormatOfTheFile) {
    struct Cas {
        const char* format;
        const char* x;
        int32_t attendu;
    };
    const Cas cas[] = {
        {"%FSTAX23Y23*%", "X5", 2032 + 5000},       // trailing zeros omitted: 50.000 mm
        {"%FSLAX23Y23*%", "X5", 2032 + 0},          // leading zeros omitted: 0.005 mm
        {"%FSLAX23Y23*%", "X-1500", 2032 - 150},    // signed
        {"%FSLAX23Y23*%", "X12.5", 2032 + 1250},    // a point is read as written
        {"%FSLAX34Y34*%", "X123456", 2032 + 1235},  // 12.3456 mm, rounded half to even
        {"%FSTAX24Y24*%", "X01", 2032 + 100},       // 01.0000 mm
        {"%FSLAX23Y23*%", "X1234567", 2032 + 1234}, // too many digits: the first five
    };
    for (const Cas& c : cas) {
        const Import i = Importer(std::string(c.format) + "%MOMM*%%ADD10C,1*%D10*" + c.x + "D03*");
        ASSERT_EQ(i.vardo->ListC.Count(), 1) << c.format << c.x;
        EXPECT_EQ(i.Pastille(0).Pos.X, c.attendu) << c.format << c.x;
    }
    const Import trop = Importer("%MOMM*%%ADD10C,1*%D10*X1234567D03*");
    EXPECT_THAT(trop.Rapport(),
                ElementsAre("[Ligne 1] Il y a trop de chiffres dans la coordonnée: 1234567"));
}

TEST(GerberImport, IncrementalInchesScaleAndMirror) {
    const Import i = Importer("%FSLIX24Y24*%\n%MOIN*%\n%SFA2B1*%\n%MIA0B1*%\n%ADD10C,0.01*%\n"
                              "D10*\nX10000Y10000D03*\nX10000D03*\n");
    ASSERT_EQ(i.vardo->ListC.Count(), 2);
    // 1 inch × 2 on X; Y mirrored: -1 inch, below the file's origin.
    EXPECT_EQ(i.Pastille(0).Pos, (TPoint{2032 + 5080, 29464 + 2540}));
    EXPECT_EQ(i.Pastille(1).Pos, (TPoint{2032 + 10160, 29464 + 2540}));
    EXPECT_EQ(i.Pastille(0).DimCu.L, 25);
}

TEST(GerberImport, FlashesWithoutApertureAndApertureSelection) {
    // No aperture at all: nothing.
    EXPECT_EQ(Importer("D03*").vardo->ListC.Count(), 0);
    // A code below 10 is reported and kept; D05 does not select it, but a
    // flash before any selection uses the last aperture defined.
    const Import cinq = Importer("%MOMM*%%ADD05C,0.5*%D05*X1000Y0D03*");
    EXPECT_THAT(cinq.Rapport(),
                ElementsAre("[Ligne 1] Commande %AD: Le D-code doit être compris 10 et 999: 05"));
    ASSERT_EQ(cinq.vardo->ListC.Count(), 1);
    EXPECT_EQ(cinq.Pastille(0).DimCu.L, 50);
    // An undefined code is an error and keeps the aperture in use.
    const Import u = Importer("%MOMM*%\n%ADD10C,1*%\n%ADD11C,2*%\nD11*\nD42*\nX0Y0D03*\n");
    EXPECT_THAT(u.Rapport(), ElementsAre("[Ligne 5] Le D-code n'est pas défini: D42"));
    ASSERT_EQ(u.vardo->ListC.Count(), 1);
    EXPECT_EQ(u.Pastille(0).DimCu.L, 200);
}

TEST(GerberImport, ARegionOfFourLinesIsOnePlaneAndTheFlashAPad) {
    const Import i = Importer("%FSLAX23Y23*%%MOMM*%%ADD10C,1*%G36*X0Y0D02*G01X10000Y0D01*"
                              "X10000Y10000D01*X0Y10000D01*X0Y0D01*G37*D10*X20000Y0D03*M02*");
    ASSERT_EQ(i.vardo->ListP.Count(), 1);
    const model::TPlanMasse& p = *i.vardo->ListP[0];
    EXPECT_THAT(Points(p), ElementsAre(TPoint{2032, 29464}, TPoint{3032, 29464},
                                       TPoint{3032, 28464}, TPoint{2032, 28464}));
    EXPECT_EQ(p.Tipe, model::TTipePlanMasse::pmPlein);
    EXPECT_EQ(p.Face, model::kSetCu);
    EXPECT_EQ(i.vardo->ListC.Count(), 1);
    EXPECT_EQ(i.vardo->ListS.Count(), 0);
}

// A region whose last point is not its first is closed on its first point:
// the four corners, not the triangle of the first three.
TEST(GerberImport, AnOpenRegionIsClosedOnItsFirstPoint) {
    const Import i = Importer("%FSLAX23Y23*%%MOMM*%G36*X0Y0D02*G01X10000Y0D01*"
                              "X10000Y10000D01*X0Y10000D01*G37*M02*");
    ASSERT_EQ(i.vardo->ListP.Count(), 1);
    EXPECT_THAT(Points(*i.vardo->ListP[0]), ElementsAre(TPoint{2032, 29464}, TPoint{3032, 29464},
                                                        TPoint{3032, 28464}, TPoint{2032, 28464}));
}

// Step and repeat: the block between "%SR" and the next one again at each
// step, a region of it a plane of its own in each copy; what follows once.
TEST(GerberImport, StepAndRepeatCopiesItsBlock) {
    const Import i = Importer("%FSLAX23Y23*%%MOMM*%%ADD10C,1*%%SRX2Y3I5.0J4.0*%D10*X0Y0D03*"
                              "G36*X1000Y0D02*G01X2000Y0D01*X2000Y1000D01*X1000Y0D01*G37*"
                              "%SR*%X50000Y0D03*M02*");
    ASSERT_EQ(i.vardo->ListC.Count(), 7);
    std::vector<TPoint> pads;
    for (const model::TComposant* c : i.vardo->ListC)
        pads.push_back(c->LPa[0]->Pos);
    std::vector<TPoint> attendus;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            attendus.push_back({2032 + 500 * x, 29464 - 400 * y});
    attendus.push_back({2032 + 5000, 29464});
    EXPECT_THAT(pads, UnorderedElementsAreArray(attendus));
    ASSERT_EQ(i.vardo->ListP.Count(), 6);
    for (const model::TPlanMasse* p : i.vardo->ListP)
        EXPECT_EQ(p->Forme.NombrePoints(), 3);
    // In inches the steps are inches; a block the file closes by its end
    // is repeated too.
    const Import pouces =
        Importer("%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%%SRX1Y2I0J0.5*%D10*X0Y0D03*M02*");
    ASSERT_EQ(pouces.vardo->ListC.Count(), 2);
    EXPECT_EQ(pouces.Pastille(1).Pos, (TPoint{2032, 29464 - 1270}));
}

// Each shape the import cannot make as it is, counted by its flashes.
TEST(GerberImport, ApproximationsAreCountedInTheReport) {
    const Import i = Importer("%FSLAX23Y23*%%MOMM*%%AMTH*7,0,0,3,2,0.5,0*%"
                              "%AMMO*6,0,0,3,0.5,0.2,2,0.1,3.5,0*%%AMOFF*1,1,2,0,0*21,0,0.5,0.5,0,0,0*%"
                              "%ADD10TH*%%ADD11MO*%%ADD12OFF*%D10*X0Y0D03*X1000Y0D03*X2000Y0D03*"
                              "D11*X5000Y0D03*D12*X9000Y0D03*X9000Y5000D03*M02*");
    std::vector<std::string> rapport;
    for (const std::string& e : i.Rapport())
        rapport.push_back(e.substr(e.find("] ") + 2));
    EXPECT_THAT(rapport,
                ElementsAre("Primitive de macro importée comme une pastille ronde de même "
                            "encombrement: Aperture Macro Thermal Cross ( 3 )",
                            "Primitive de macro importée comme une pastille ronde de même "
                            "encombrement: Aperture Macro Moire ( 1 )",
                            "Primitive de macro en effacement (exposition 0), non importée: "
                            "special Line Center ( 2 )"));
}

TEST(GerberImport, CommentsAreSkippedAndM02EndsTheReading) {
    const Import i = Importer("%MOMM*%%ADD10C,1*%D10*G04 X5000Y5000D03 in a comment*"
                              "X0Y0D03*M02*X1000Y0D03*garbage*");
    EXPECT_EQ(i.vardo->ListC.Count(), 1);
    EXPECT_TRUE(i.lecteur->Rapport().empty());
    // M00 and M01 end it too; other M codes are reported.
    EXPECT_EQ(Importer("%ADD10C,1*%M00*X0Y0D03*").vardo->ListC.Count(), 0);
    EXPECT_THAT(Importer("%ADD10C,1*%M05*X0Y0D03*").Rapport(),
                ElementsAre("[Ligne 1] Commande M: Nombre inconnu: 05"));
}

TEST(GerberImport, DrawsBecomeSegmentsAsWideAsTheirCircle) {
    const Import i = Importer("%FSLAX23Y23*%\r\n%MOMM*%\r\n\r\n%ADD10C,0.25*%\r\n%ADD11R,1X1*%\r\n"
                              "D10*\r\nX0Y0D02*\r\nX5000Y0D01*\r\nY5000*\r\nD11*\r\nX0D01*\r\n");
    ASSERT_EQ(i.vardo->ListS.Count(), 2);
    EXPECT_EQ(i.vardo->ListS[0]->A1, (TPoint{2032, 29464}));
    EXPECT_EQ(i.vardo->ListS[0]->A2, (TPoint{2532, 29464}));
    EXPECT_EQ(i.vardo->ListS[0]->Largeur, 25);
    EXPECT_EQ(i.vardo->ListS[1]->A2, (TPoint{2532, 28964}));
    // The modal draw keeps D01; a rectangle drawn along a line covers the
    // rectangle it sweeps: a plane of that outline.
    ASSERT_EQ(i.vardo->ListP.Count(), 1);
    EXPECT_THAT(Points(*i.vardo->ListP[0]),
                UnorderedElementsAre(TPoint{1982, 28914}, TPoint{2582, 28914}, TPoint{2582, 29014},
                                     TPoint{1982, 29014}));
    EXPECT_TRUE(i.lecteur->Rapport().empty());
}

// A rectangle drawn aslant sweeps a hexagon: the hull of its two places.
TEST(GerberImport, ARectangleDrawnAslantSweepsAHexagon) {
    const Import i = Importer("%FSLAX23Y23*%%MOMM*%%ADD11R,2X1*%D11*X0Y0D02*X10000Y10000D01*M02*");
    ASSERT_EQ(i.vardo->ListP.Count(), 1);
    EXPECT_EQ(i.vardo->ListS.Count(), 0);
    EXPECT_THAT(Points(*i.vardo->ListP[0]),
                UnorderedElementsAre(TPoint{1932, 29514}, TPoint{2132, 29514}, TPoint{3132, 28514},
                                     TPoint{3132, 28414}, TPoint{2932, 28414},
                                     TPoint{1932, 29414}));
}

TEST(GerberImport, FaultsAreNumberedByNonEmptyLineAndReadingGoesOn) {
    const Import i = Importer("%FSLAX23Y23*%\n\n%MOMM*%\nQ12*\n%FSLAX93Y23*%\n%XY12*%\n%MIC1*%\n"
                              "%ADD10C,1*%\nD10*\nG02X1000Y0D01*\nG10X0Y0D01*\n%IFother.gbr*%\n"
                              "%AMM*1,1,1,0,0*%\n%AMM*1,1,2,0,0*%\n%ADD11ABSENTE*%\n%AD*%\n"
                              "%ADQ11C,1*%\nX0Y0D03*\n");
    EXPECT_THAT(
        i.Rapport(),
        ElementsAre("[Ligne 3] Commande inconnue : Q12",
                    "[Ligne 4] Erreur dans les coordonnees du paramètre %FS",
                    "[Ligne 5] Parametres non supportées ou inconnues en RS-274X  %XY12",
                    "[Ligne 6] Commande %MI: Mauvaise syntaxe: MIC1",
                    "[Ligne 9] RInterpolation circulaire à rayon Nul",
                    "[Ligne 10] Mode de tracé non supporté: G10X0Y0D01",
                    "[Ligne 11] commande d inclusion non implementee: IFother.gbr",
                    "[Ligne 11] Parametres non supportées ou inconnues en RS-274X  %IFother.gbr",
                    "[Ligne 13] Le caractère * est attendu apres le nom de la macro dans les "
                    "parametres AM: AMM",
                    "[Ligne 14] La macro d'aperture dont le nom est ABSENTE",
                    "[Ligne 16] Commande %AD: Mauvaise syntaxe: ADQ11C,1"));
    EXPECT_EQ(i.lecteur->NombreErreurs(), 8);
    EXPECT_EQ(i.vardo->ListC.Count(), 1);
}

TEST(GerberImport, AnyLineEndAndAByteOrderMarkRead) {
    for (const char* fin : {"\r\n", "\n", "\r"}) {
        const std::string f = "\xEF\xBB\xBF%MOMM*%" + std::string(fin) + "%ADD10C,1*%" + fin + fin +
                              "X1000Y0D03*" + fin + "Q*" + fin;
        const Import i = Importer(f);
        EXPECT_EQ(i.vardo->ListC.Count(), 1);
        EXPECT_THAT(i.Rapport(), ElementsAre("[Ligne 4] Commande inconnue : Q"));
    }
}

TEST(GerberImport, NothingHasAFixedCapacity) {
    // A block of 5000 characters, an aperture of 60 modifiers, a macro of
    // 60 expressions and 60 parameters: reported, read whole.
    std::string bloc(5000, '0');
    std::string modificateurs = "1";
    std::string expressions = "1,1,1,0,0,0";
    std::string parametres = "1";
    for (int k = 1; k < 60; ++k) {
        modificateurs += "X" + std::to_string(k);
        if (k <= 55)
            expressions += ",$" + std::to_string(k);
        parametres += "X" + std::to_string(k);
    }
    const Import i =
        Importer("%MOMM*%\nG04" + bloc + "*\n%ADD10C," + modificateurs + "*%\n%AMLONGUE*21," +
                 expressions + "*%\n%ADD11LONGUE," + parametres + "*%\nD11*X0Y0D03*\n");
    EXPECT_THAT(i.Rapport(),
                ElementsAre(HasSubstr("[Ligne 2] La taille du bloc de donnée depasse le maximum "
                                      "de 4096 caracteres"),
                            HasSubstr("[Ligne 3] Plus de 51 modificateurs"),
                            HasSubstr("[Ligne 4] Plus de 51 expressions"),
                            HasSubstr("[Ligne 5] Plus de 50 paramètres de macro")));
    const auto& ap = i.lecteur->Liste_AD_Aperture();
    ASSERT_EQ(ap.size(), 2u);
    EXPECT_EQ(ap[0]->NombreModificateurs(), 60);
    EXPECT_EQ(ap[1]->NombreModificateurs(), 61);
    // $55, the parameter 54.
    EXPECT_EQ(ap[1]->Modificateurs[60], 54);
}

TEST(GerberImport, ARegionOutlineTakesAnyNumberOfPoints) {
    std::string region = "%FSLAX34Y34*%%MOMM*%G36*X0Y0D02*";
    for (int k = 1; k <= 5000; ++k)
        region += "X" + std::to_string(k * 100) + "Y" + std::to_string(k % 2 * 1000) + "D01*";
    region += "X0Y0D01*G37*";
    const Import i = Importer(region);
    ASSERT_EQ(i.vardo->ListP.Count(), 1);
    EXPECT_EQ(i.vardo->ListP[0]->Forme.NombrePoints(), 5001);
}

// ---- Arcs, regions with arcs, clear polarity, macros: the fixtures

TEST(GerberImport, ArcsFollowTheQuadrantModeAndTheirDirection) {
    const Import i = Importer(Fixture("arcs.gbr"));
    EXPECT_TRUE(i.lecteur->Rapport().empty());
    ASSERT_EQ(i.NbItems(cam::TModeDessin::mdArc), 4);
    // Each arc's pieces: start and end where the file says, every corner on
    // the circle, every chord's middle within one unit of it.
    struct Arc {
        double cx, cy, r;
        TPoint debut, fin;
        int piecesMin;
    };
    const Arc arcs[] = {
        {2032, 29464, 500, {2532, 29464}, {2032, 28964}, 8},  // G75 quarter, CCW
        {3532, 29464, 500, {4032, 29464}, {4032, 29464}, 32}, // G75 full turn
        {5032, 29964, 500, {5032, 29464}, {5532, 29964}, 8},  // G74, CW
        {5532, 29464, 500, {5532, 29964}, {6032, 29464}, 8},  // G74, CCW
    };
    // The segments in runs of joined ends: the first two arcs, the two
    // G74 arcs one after the other, the straight draw.
    std::vector<std::vector<const model::TSegment*>> pieces(1);
    for (const model::TSegment* s : i.vardo->ListS) {
        if (!pieces.back().empty() &&
            (!(pieces.back().back()->A2 == s->A1) || s->A1 == TPoint{5532, 29964}))
            pieces.emplace_back();
        pieces.back().push_back(s);
    }
    ASSERT_EQ(pieces.size(), 5u);
    ASSERT_EQ(pieces[4].size(), 1u);
    EXPECT_EQ(pieces[4][0]->A2, (TPoint{7032, 29214}));
    for (int k = 0; k < 4; ++k) {
        const Arc& a = arcs[k];
        const auto& p = pieces[static_cast<std::size_t>(k)];
        EXPECT_GE(static_cast<int>(p.size()), a.piecesMin) << k;
        EXPECT_EQ(p.front()->A1, a.debut) << k;
        EXPECT_EQ(p.back()->A2, a.fin) << k;
        for (const model::TSegment* s : p) {
            EXPECT_NEAR(Distance(s->A2, a.cx, a.cy), a.r, 1) << k;
            const double mx = (s->A1.X + s->A2.X) / 2.0;
            const double my = (s->A1.Y + s->A2.Y) / 2.0;
            EXPECT_GE(std::hypot(mx - a.cx, my - a.cy), a.r - 1.5) << k;
            EXPECT_EQ(s->Largeur, 10);
        }
    }
    // The clockwise G74 arc runs through the quadrant right of and above
    // its centre on the board (Y downward).
    for (const model::TSegment* s : pieces[2]) {
        EXPECT_GE(s->A2.X, 5032);
        EXPECT_LE(s->A2.Y, 29964);
    }
}

TEST(GerberImport, RegionOutlinesKeepTheirArcsAndEachOutlineIsAPlane) {
    const Import i = Importer(Fixture("region_arcs.gbr"));
    EXPECT_TRUE(i.lecteur->Rapport().empty());
    ASSERT_EQ(i.vardo->ListP.Count(), 3);
    const std::vector<TPoint> bombe = Points(*i.vardo->ListP[0]);
    // Three corners, then the half turn from (10, 5) to (0, 5) through
    // (5, 10) mm.
    EXPECT_GT(bombe.size(), 3u + 16u);
    EXPECT_EQ(bombe[0], (TPoint{2032, 29464}));
    EXPECT_EQ(bombe[2], (TPoint{3032, 28964}));
    EXPECT_NEAR(
        std::min_element(bombe.begin(), bombe.end(), [](TPoint a, TPoint b) { return a.Y < b.Y; })
            ->Y,
        28464, 1);
    for (std::size_t k = 2; k < bombe.size() - 1; ++k)
        EXPECT_NEAR(Distance(bombe[k], 2532, 28964), 500, 1);
    EXPECT_EQ(Points(*i.vardo->ListP[1]).size(), 4u);
    EXPECT_EQ(Points(*i.vardo->ListP[2]).size(), 3u);
    EXPECT_EQ(i.vardo->ListC.Count(), 1);
}

TEST(GerberImport, ClearPolarityMakesEmptyPlanesAndIsNeverCopper) {
    const Import i = Importer(Fixture("clear_polarity.gbr"));
    ASSERT_EQ(i.vardo->ListP.Count(), 2);
    EXPECT_EQ(i.vardo->ListP[0]->Tipe, model::TTipePlanMasse::pmPlein);
    EXPECT_EQ(i.vardo->ListP[1]->Tipe, model::TTipePlanMasse::pmVide);
    EXPECT_EQ(Points(*i.vardo->ListP[1])[0], (TPoint{2032 + 508, 29464 - 508}));
    // The dark rectangle flash and the last dark draw only.
    ASSERT_EQ(i.vardo->ListC.Count(), 1);
    EXPECT_EQ(i.Pastille(0).DimCu, (model::TDimPastille{254, 127, TForme::fRect}));
    ASSERT_EQ(i.vardo->ListS.Count(), 1);
    EXPECT_EQ(i.vardo->ListS[0]->A1, (TPoint{2032 + 3810, 29464}));
    EXPECT_THAT(i.Rapport(), ElementsAre("[Ligne 25] Objets dessinés en polarité claire "
                                         "(effacements), non importés: 2"));
}

TEST(GerberImport, EveryMacroPrimitiveGivesAPadOrAPlaneOfItsExtent) {
    const Import i = Importer(Fixture("macros.gbr"));
    // Flashes, in file order: the circle, the two vector lines, the centre
    // lines (the second turned: a plane), the lower-left line, the outline,
    // the polygon, the moiré, the thermal, the donut's two circles.
    const auto& c = i.vardo->ListC;
    ASSERT_EQ(c.Count(), 9);
    const int32_t y = 29464;
    // Circle of diameter $1 = 1.2, centre moved by $2 = 0.5 mm.
    EXPECT_EQ(i.Pastille(0).Pos, (TPoint{2032 + 50, y}));
    EXPECT_EQ(i.Pastille(0).DimCu, (model::TDimPastille{120, 120, TForme::fRonde}));
    // Vector lines along X (2 mm long, 0.5 wide) and along Y.
    EXPECT_EQ(i.Pastille(1).Pos, (TPoint{2532 + 100, y}));
    EXPECT_EQ(i.Pastille(1).DimCu, (model::TDimPastille{200, 50, TForme::fRect}));
    EXPECT_EQ(i.Pastille(2).Pos, (TPoint{2532, y - 75}));
    EXPECT_EQ(i.Pastille(2).DimCu, (model::TDimPastille{30, 150, TForme::fRect}));
    EXPECT_EQ(i.Pastille(3).DimCu, (model::TDimPastille{200, 60, TForme::fRect}));
    // The lower-left line: 0.8 × 0.5 from (-0.4, -0.25): centred.
    EXPECT_EQ(i.Pastille(4).Pos, (TPoint{3532, y}));
    EXPECT_EQ(i.Pastille(4).DimCu, (model::TDimPastille{80, 50, TForme::fRect}));
    // Moiré and thermal: round lands of their outer size.
    EXPECT_EQ(i.Pastille(5).DimCu, (model::TDimPastille{240, 240, TForme::fRonde}));
    EXPECT_EQ(i.Pastille(6).DimCu, (model::TDimPastille{180, 180, TForme::fRonde}));
    // The donut: its disc of 1.5 mm, and its cleared 0.5 mm centre as the
    // hole of a land just larger.
    EXPECT_EQ(i.Pastille(7).Pos, (TPoint{6032, y}));
    EXPECT_EQ(i.Pastille(7).DimCu.L, 150);
    EXPECT_EQ(i.Pastille(8).Pos, (TPoint{6032, y}));
    EXPECT_EQ(i.Pastille(8).DimCu.L, 51);
    EXPECT_EQ(i.Pastille(8).DimTP.L, 50);
    ASSERT_EQ(i.lecteur->Liste_AD_Aperture().size(), 12u);

    // The turned centre line, the outline and the octagon are planes.
    ASSERT_EQ(i.vardo->ListP.Count(), 3);
    EXPECT_EQ(Points(*i.vardo->ListP[0]).size(), 4u);
    EXPECT_THAT(Points(*i.vardo->ListP[1]),
                ElementsAre(TPoint{4032, y}, TPoint{4132, y}, TPoint{4132, y - 100}));
    const std::vector<TPoint> octogone = Points(*i.vardo->ListP[2]);
    ASSERT_EQ(octogone.size(), 8u);
    EXPECT_EQ(octogone[0], (TPoint{4532 + 75, y}));
    for (const TPoint p : octogone)
        EXPECT_NEAR(Distance(p, 4532, y), 75, 1);
    // Each approximation is said once.
    int lignes = 0;
    for (const std::string& r : i.Rapport())
        lignes += r.find("Primitive de macro importée") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lignes, 5);
}

TEST(GerberImport, AMacroApertureSeesOnlyTheParametersOfItsDefinition) {
    // The second definition leaves $2 out: it is 0 there, as gerbv reads it,
    // not the 0.5 of the first (a cleared hole in a land that has none).
    const Import i = Importer("%MOMM*%%AMM*1,1,$1+$2,0,0*1,0,$2,0,0*%"
                              "%ADD10M,1X0.5*%%ADD11M,2*%D10*X0Y0D03*D11*X0Y0D03*");
    EXPECT_TRUE(i.lecteur->Rapport().empty());
    ASSERT_EQ(i.vardo->ListC.Count(), 4);
    EXPECT_EQ(i.Pastille(0).DimCu.L, 150);
    EXPECT_EQ(i.Pastille(1).DimTP.L, 50);
    EXPECT_EQ(i.Pastille(2).DimCu.L, 200);
    EXPECT_EQ(i.Pastille(3).DimTP.L, 0);
}

// ---- The aperture classes

TEST(GerberImport, StandardAperturesMakeTheirPads) {
    struct Cas {
        const char* definition;
        model::TDimPastille cuivre;
        model::TDimPastille trou;
        bool faceIdem;
    };
    const Cas cas[] = {
        {"%MOMM*%%ADD10C,1.5X0.8*%", {150, 150, TForme::fRonde}, {80, 0, TForme::fRonde}, false},
        {"%MOIN*%%ADD10R,0.1*%", {254, 254, TForme::fRect}, {}, true},
        {"%MOMM*%%ADD10R,2X1X0.5X0.3*%", {200, 100, TForme::fRect}, {50, 30, TForme::fRect}, true},
        {"%MOMM*%%ADD10P,1X6*%", {100, 100, TForme::fHexa}, {}, true},
        // Octagons with flats on the axes are sized across flats, squares
        // turned 45° are the square pads.
        {"%MOMM*%%ADD10P,1X8X22.5*%", {92, 92, TForme::fOcto}, {}, true},
        {"%MOMM*%%ADD10P,1X4X45*%", {71, 71, TForme::fCarre}, {}, true},
        {"%MOMM*%%ADD10C,*%", {0, 0, TForme::fRonde}, {}, false},
        {"%AMDISQUE*1,0,1,0,0*%%MOMM*%%ADD10DISQUE*%",
         {101, 101, TForme::fRonde},
         {100, 100, TForme::fRonde},
         false},
    };
    for (const Cas& c : cas) {
        const Import i = Importer(std::string(c.definition) + "D10*X0Y0D03*");
        ASSERT_EQ(i.vardo->ListC.Count(), 1) << c.definition;
        EXPECT_EQ(i.Pastille(0).DimCu, c.cuivre) << c.definition;
        EXPECT_EQ(i.Pastille(0).DimTP, c.trou) << c.definition;
        EXPECT_EQ(i.Pastille(0).FaceIdem, c.faceIdem) << c.definition;
        EXPECT_TRUE(i.lecteur->Rapport().empty()) << c.definition << i.Rapport().front();
    }
    // What the pads cannot hold: an obround becomes a rounded rectangle, a
    // polygon of other sides or rotation with a hole the nearest polygon
    // pad; the report counts their flashes.
    const Import oblong = Importer("%MOMM*%%ADD10O,2X1X0.5X0.5*%%ADD11P,1X5X0X0.3*%D10*X0Y0D03*"
                                   "X1000D03*D11*X5000D03*M02*");
    ASSERT_EQ(oblong.vardo->ListC.Count(), 3);
    EXPECT_EQ(oblong.Pastille(0).DimCu, (model::TDimPastille{200, 100, TForme::fRA}));
    EXPECT_EQ(oblong.Pastille(0).DimTP, (model::TDimPastille{50, 50, TForme::fCarre}));
    EXPECT_EQ(oblong.Pastille(2).DimCu.Forme, TForme::fHexa);
    EXPECT_THAT(oblong.Rapport(),
                ElementsAre(EndsWith("Ouverture oblongue importée comme un rectangle arrondi: "
                                     "standard Orbround ( 2 )"),
                            EndsWith("Polygone importé comme la pastille la plus proche (côtés ou "
                                     "rotation différents): Standard  Regular polygon ( 1 )")));
    // Without a hole, any other polygon is a plane of its own outline,
    // exactly, without a word.
    for (const char* polygone : {"P,1X3", "P,1X12", "P,1X6X15", "P,1X8"}) {
        SCOPED_TRACE(polygone);
        const Import i = Importer(std::string("%MOMM*%%ADD10") + polygone + "*%D10*X0Y0D03*");
        EXPECT_EQ(i.vardo->ListC.Count(), 0);
        ASSERT_EQ(i.vardo->ListP.Count(), 1);
        EXPECT_EQ(i.vardo->ListP[0]->Forme.NombrePoints(),
                  std::stoi(std::string(polygone).substr(4, 2)));
        EXPECT_TRUE(i.lecteur->Rapport().empty());
    }
    const Import court = Importer("%MOMM*%%ADD10O,2*%D10*X0Y0D03*");
    EXPECT_THAT(court.Rapport(), ElementsAre("[Ligne 1] Nombre des modificateurs <2",
                                             EndsWith("standard Orbround ( 1 )")));
    EXPECT_EQ(court.Pastille(0).DimCu, (model::TDimPastille{200, 0, TForme::fRA}));
}

TEST(GerberImport, OnTheComponentSideBothLandsAreSet) {
    const Import i = Importer("%MOMM*%%ADD10C,1*%X0Y0D03*X1000Y0D01*", model::TFace::fCo);
    EXPECT_EQ(i.Pastille(0).Face, model::kSetCo);
    EXPECT_EQ(i.Pastille(0).DimCo, i.Pastille(0).DimCu);
    EXPECT_EQ(i.vardo->ListC[0]->Divers.Face, model::TFace::fCo);
    EXPECT_EQ(i.vardo->ListS[0]->Face, model::TFace::fCo);
}

TEST(GerberImport, LinePrimitivesCheckTheirSizes) {
    const Import i = Importer("%AMZ*21,1,0,-1,0,0,0*%%MOMM*%%ADD10Z*%D10*X0Y0D03*");
    EXPECT_THAT(i.Rapport(), ElementsAre("[Ligne 1] Paramètre de largeur  <=0",
                                         "[Ligne 1] Paramètre de hauteur <=0"));
    EXPECT_EQ(i.Pastille(0).DimCu, (model::TDimPastille{1, 1, TForme::fRect}));
    const Import inconnue = Importer("%AMZ*9,1,2*%%MOMM*%%ADD10Z*%D10*X0Y0D03*");
    EXPECT_THAT(inconnue.Rapport(),
                ElementsAre("[Ligne 1] Primitive  RS274X special d aperture inconnue 9",
                            "[Ligne 1] Réference à la  primitive d'aperture special numero9"));
    EXPECT_EQ(inconnue.vardo->ListC.Count(), 0);
}

// ---- Round trip

// A pad as the round trip compares it: its kind (a square is a rectangle
// of equal sides in the file), where it is, its land and its hole.
struct PastilleVue {
    TForme forme;
    int32_t x, y, l, h, trou;
    auto operator<=>(const PastilleVue&) const = default;
};

std::vector<PastilleVue> Vues(const model::TVardo& vd, model::TFace face, bool seulesEcrites) {
    std::vector<PastilleVue> r;
    for (const model::TComposant* c : vd.ListC)
        for (const model::TPastille* p : c->LPa) {
            const model::TDimPastille& d = p->DimFace(face);
            if (!p->IsSurFace(face) || (seulesEcrites && gerber_test::ApertureDe(d, {}).empty()))
                continue;
            const TForme f = d.Forme == TForme::fCarre ? TForme::fRect : d.Forme;
            const int32_t h = model::IsFormeSymetrique(d.Forme) ? d.L : d.H;
            r.push_back(
                {f, p->Pos.X, p->Pos.Y, d.L, h, p->DimTP.Forme == TForme::fRonde ? p->DimTP.L : 0});
        }
    std::sort(r.begin(), r.end());
    return r;
}

TEST(GerberImport, ACopperSideReadBackKeepsEveryPadAndTrack) {
    const auto vd = test_support::GenererVardo(test_support::ParamReference(100));
    for (const model::TFace face : {model::TFace::fCu, model::TFace::fCo}) {
        const Import i = Importer(gerber_test::EcrireCoucheCuivre(*vd, face), face);
        // The rounded rectangles are written as obrounds, which it says.
        for (const std::string& e : i.Rapport())
            EXPECT_NE(e.find("Ouverture oblongue importée comme un rectangle arrondi"),
                      std::string::npos)
                << e;
        const std::vector<PastilleVue> avant = Vues(*vd, face, true);
        const std::vector<PastilleVue> apres = Vues(*i.vardo, face, false);
        ASSERT_GT(avant.size(), 500u);
        std::map<TForme, int> parForme;
        for (const PastilleVue& v : avant)
            ++parForme[v.forme];
        for (const PastilleVue& v : apres)
            --parForme[v.forme];
        EXPECT_GE(parForme.size(), 5u);
        for (const auto& [forme, ecart] : parForme)
            EXPECT_EQ(ecart, 0) << static_cast<int>(forme);
        ASSERT_EQ(avant.size(), apres.size());
        for (std::size_t k = 0; k < avant.size(); ++k) {
            EXPECT_EQ(avant[k].forme, apres[k].forme);
            EXPECT_LE(std::abs(avant[k].x - apres[k].x), 1);
            EXPECT_LE(std::abs(avant[k].y - apres[k].y), 1);
            EXPECT_LE(std::abs(avant[k].l - apres[k].l), 1);
            EXPECT_LE(std::abs(avant[k].h - apres[k].h), 1);
            EXPECT_LE(std::abs(avant[k].trou - apres[k].trou), 1);
        }
        std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> pistes[2];
        for (int k = 0; k < 2; ++k)
            for (const model::TSegment* s : k == 0 ? vd->ListS : i.vardo->ListS)
                if (s->Face == face)
                    pistes[k].emplace_back(s->A1.X, s->A1.Y, s->A2.X, s->A2.Y, s->Largeur);
        ASSERT_GT(pistes[0].size(), 100u);
        EXPECT_EQ(pistes[0], pistes[1]);
    }
}

// ---- Input from anywhere

TEST(GerberImport, ValuesBeyondTheBoardAreReportedNotOverflowed) {
    const Import i = Importer("%FSLAX66Y66*%%MOIN*%%SFA1000B1*%%ADD10C,999999*%"
                              "X999999999999Y0D03*X0Y0D03*X0Y0D02*X999999999999Y0D01*");
    EXPECT_EQ(i.vardo->ListC.Count(), 0);
    EXPECT_EQ(i.vardo->ListS.Count(), 0);
    EXPECT_EQ(i.lecteur->NombreErreurs(), 3);
}

TEST(GerberImport, MacrosCannotAskForMoreWorkThanTheFileIsLong) {
    // Each definition would make every primitive again: the work stops at
    // a bound proportional to the file and is reported.
    std::string f = "%MOMM*%%AMM*";
    for (int k = 0; k < 2000; ++k)
        f += "1,1,1+1+1+1+1+1+1+1,0,0*";
    f += "%";
    for (int k = 0; k < 3000; ++k)
        f += "%ADD" + std::to_string(10 + k % 900) + "M*%";
    f += "D10*";
    for (int k = 0; k < 3000; ++k)
        f += "X0Y0D03*";
    bool fini = false;
    ASSERT_TRUE(test_support::FiniAvant([&] {
        const Import i = Importer(f);
        EXPECT_THAT(i.Rapport(), testing::Contains(HasSubstr("plus de calculs")));
        EXPECT_LT(i.vardo->ListC.Count(), 8 * static_cast<int>(f.size()) + 20001);
        fini = true;
    }));
    EXPECT_TRUE(fini);
}

TEST(GerberImport, AStepAndRepeatOfAFewBytesMakesABoundedBoard) {
    // 90 000 copies asked for in a hundred bytes: a few thousand made, and
    // the rest reported.
    const Import i = Importer("%FSLAX26Y26*%%MOMM*%%ADD10C,0.5*%%SRX300Y300I1J1*%D10*"
                              "X0Y0D03*%SR*%M02*");
    EXPECT_THAT(i.Rapport(), testing::Contains(HasSubstr("plus de calculs")));
    EXPECT_GT(i.vardo->ListC.Count(), 1000);
    EXPECT_LE(i.vardo->ListC.Count(), 5000);
}

TEST(GerberImport, MangledFilesNeverCrash) {
    // Bytes of the fixtures cut, repeated and overwritten at random: the
    // reader ends every time with finite numbers (the fuzz target goes on
    // with it for as long as it is given).
    const std::vector<std::string> sources = {Fixture("arcs.gbr"), Fixture("region_arcs.gbr"),
                                              Fixture("clear_polarity.gbr"), Fixture("macros.gbr")};
    std::mt19937 hasard(12345);
    for (int essai = 0; essai < 400; ++essai) {
        std::string t = sources[essai % sources.size()];
        const int changements = 1 + static_cast<int>(hasard() % 20);
        for (int k = 0; k < changements && !t.empty(); ++k) {
            const std::size_t pos = hasard() % t.size();
            switch (hasard() % 4) {
            case 0:
                t[pos] = static_cast<char>(hasard() % 256);
                break;
            case 1:
                t.erase(pos, hasard() % 40);
                break;
            case 2:
                t.insert(pos, t.substr(hasard() % t.size(), hasard() % 60));
                break;
            default:
                t.insert(pos, 1, "%*,X$()-.0123456789DGMIJ"[hasard() % 24]);
                break;
            }
        }
        const Import i = Importer(t);
        for (const model::TSegment* s : i.vardo->ListS)
            EXPECT_GE(s->Largeur, 0);
    }
}

TEST(GerberImport, TheImportCommandMovesTheBoardAndWritesTheReport) {
    const test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("couche.gbr");
    platform::EcrireOctetsFichier(chemin, Fixture("region_arcs.gbr"));
    // The report page in the test's folder, then back where it was.
    struct TDossierJournal {
        std::string ancien = foundation::HTMLJournal().DossierJournal();
        ~TDossierJournal() { foundation::HTMLJournal().DefinirDossierJournal(ancien); }
    } remettre;
    foundation::HTMLJournal().DefinirDossierJournal(dossier.Chemin().string() + "/journal/");
    cam::TGerber lecteur(chemin);
    const auto vardo = cam::ImporterFichierGerber(lecteur, model::TFace::fCu, model::TCVis{});
    model::TTaille t;
    ASSERT_TRUE(vardo->CalculerTaille(t));
    EXPECT_EQ(t.Min(), (TPoint{2032, 2032}));
    EXPECT_EQ(vardo->ListP.Count(), 3);
    const std::string page = test_support::LireFichier(foundation::HTMLJournal().FichierJournal());
    EXPECT_THAT(page, HasSubstr("Importation Gerber RS247X"));
    EXPECT_THAT(page, HasSubstr("couche.gbr"));

    cam::TGerber absent(dossier.Fichier("absent.gbr"));
    EXPECT_THROW(cam::ImporterFichierGerber(absent, model::TFace::fCu, model::TCVis{}),
                 platform::EFichier);
}

} // namespace
