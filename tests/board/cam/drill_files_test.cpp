/*
 * Checks how a board's holes become drilling programs, from the choice and order of holes to the
 * exact ISO and Excellon lines. TListTrou.Init filters the pads, gives each hole a tool and sorts
 * them, after which GenererFichier or EnTeteExcellon turns the list into text; TFichierPercage
 * wraps the whole path and Generer also writes the file and the report. Most tests compare
 * complete line lists, so a changed order of commands fails as surely as a wrong number. A fixed
 * moment is passed in where the date is part of the text.
 */
#include "board/cam/drill_files.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/drill_test_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <locale>
#include <random>

namespace {

using cam::TFormatUsinage;
using drill_test::TPoint;
using foundation::TStringList;

// The plain nearest-neighbour loop: the oracle of the grid.
std::vector<int> OrdreSimple(const std::vector<TPoint>& points, TPoint origine) {
    std::vector<int> restants(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        restants[i] = static_cast<int>(i);
    std::vector<int> ordre;
    TPoint dernier = origine;
    while (!restants.empty()) {
        double meilleure = 1.7e308;
        std::size_t choix = 0;
        for (std::size_t k = 0; k < restants.size(); ++k) {
            const double d =
                foundation::DistanceEntre(dernier, points[static_cast<std::size_t>(restants[k])]);
            // The strict comparison gives a tie to the hole that comes first in the remaining
            // list. OrdreCheminCourt must choose the same one, since whole index lists are
            // compared.
            if (d < meilleure) {
                meilleure = d;
                choix = k;
            }
        }
        ordre.push_back(restants[choix]);
        dernier = points[static_cast<std::size_t>(restants[choix])];
        // Erasing keeps the others in their order, which the tie rule depends on; swapping with
        // the last element would change later choices.
        restants.erase(restants.begin() + static_cast<std::ptrdiff_t>(choix));
    }
    return ordre;
}

std::vector<TPoint> Positions(const cam::TListTrou& l) {
    std::vector<TPoint> r;
    for (const cam::TTrou& t : l.Trous())
        r.push_back(t.Pos);
    return r;
}

TEST(OrdrePercage, ParOutilEtCheminCourt) {
    struct Cas {
        const char* nom;
        std::vector<TPoint> trous; // board order, all 0.8 mm
        bool trier;
        std::vector<TPoint> attendu;
    };
    // The starting order is the board order reversed. With three holes it stays so even when
    // sorting is on, while four are sorted from the origin. In the tie case (0, 1000) and (1000,
    // 0) are equally far from (0, 0); after the reversal (0, 1000) comes first in the list and
    // wins.
    const std::vector<Cas> cas = {
        {"trois trous gardent l'ordre inverse",
         {{0, 0}, {1000, 0}, {500, 0}},
         true,
         {{500, 0}, {1000, 0}, {0, 0}}},
        {"quatre trous depuis l'origine",
         {{3000, 0}, {100, 0}, {2000, 0}, {1000, 0}},
         true,
         {{100, 0}, {1000, 0}, {2000, 0}, {3000, 0}}},
        {"sans tri: ordre inverse",
         {{3000, 0}, {100, 0}, {2000, 0}, {1000, 0}},
         false,
         {{1000, 0}, {2000, 0}, {100, 0}, {3000, 0}}},
        {"egalite: le premier de la liste",
         {{1000, 0}, {0, 1000}, {5000, 5000}, {6000, 6000}},
         true,
         {{0, 1000}, {1000, 0}, {5000, 5000}, {6000, 6000}}},
    };
    const model::TOption options = drill_test::OptionsDefaut();
    for (const Cas& c : cas) {
        auto vd = drill_test::VardoVide();
        model::TComposant* co = drill_test::Composant(*vd, "U1");
        for (std::size_t i = 0; i < c.trous.size(); ++i)
            drill_test::Pastille(co, c.trous[i], static_cast<int32_t>(i + 1), 80);
        cam::TOptionPercage o = drill_test::OptionComplete(TFormatUsinage::fEXL);
        o.Trier.CourtChemin = c.trier;
        cam::TListTrou l;
        l.Init(*vd, {}, o, {}, options);
        EXPECT_EQ(Positions(l), c.attendu) << c.nom;
    }
}

TEST(OrdrePercage, OutilsDansLOrdreEtCheminRepartDeLOrigine) {
    auto vd = drill_test::VardoVide();
    model::TComposant* c = drill_test::Composant(*vd, "U1");
    // Tool 6 (1.0 mm) first on the board, then tool 4 (0.8 mm).
    const std::vector<TPoint> p6 = {{9000, 0}, {8000, 0}, {7000, 0}, {6000, 0}};
    const std::vector<TPoint> p4 = {{4000, 0}, {100, 0}, {300, 0}, {200, 0}};
    for (TPoint p : p6)
        drill_test::Pastille(c, p, 1, 100);
    for (TPoint p : p4)
        drill_test::Pastille(c, p, 2, 80);
    cam::TOptionPercage o = drill_test::OptionComplete(TFormatUsinage::fEXL);
    o.Trier.CourtChemin = true;
    o.Trier.Origine = {5000, 0};
    cam::TListTrou l;
    l.Init(*vd, {}, o, {}, drill_test::OptionsDefaut());
    // Tools come in ascending number although tool 6 is first on the board. Within tool 4 the path
    // starts from the origin at 5000, so 4000 is nearest, then 300, 200 and 100. Tool 6 runs from
    // 6000 upwards.
    const std::vector<TPoint> attendu = {{4000, 0}, {300, 0},  {200, 0},  {100, 0},
                                         {6000, 0}, {7000, 0}, {8000, 0}, {9000, 0}};
    EXPECT_EQ(Positions(l), attendu);
    std::vector<int32_t> outils;
    l.GetListeOutil(outils);
    EXPECT_EQ(outils, (std::vector<int32_t>{4, 6}));
}

TEST(OrdrePercage, GrilleCommeLaBoucleSimple) {
    // A fixed seed makes the sixty trials the same on each run, so a failing trial number can be
    // reproduced.
    std::mt19937 alea(7);
    for (int essai = 0; essai < 60; ++essai) {
        const int n = 1 + static_cast<int>(alea() % 400);
        // Small lattices give many equal distances; wide ones far cells.
        const int32_t etendue = essai % 3 == 0 ? 20 : (essai % 3 == 1 ? 5000 : 2000000);
        std::uniform_int_distribution<int32_t> x(-etendue, etendue);
        std::vector<TPoint> points;
        for (int i = 0; i < n; ++i)
            points.push_back(essai % 5 == 4 ? TPoint{x(alea), 7} : TPoint{x(alea), x(alea)});
        // Even trials start well outside the range of the points, so the search has to reach the
        // first hole from far away.
        const TPoint origine = essai % 2 ? TPoint{0, 0} : TPoint{3 * etendue, -5 * etendue};
        EXPECT_EQ(cam::OrdreCheminCourt(points, origine), OrdreSimple(points, origine))
            << "essai " << essai;
    }
    EXPECT_TRUE(cam::OrdreCheminCourt({}, {0, 0}).empty());
}

TEST(TrousPercage, FiltreEtOutilsManquants) {
    auto vd = drill_test::VardoVide();
    model::TComposant* c = drill_test::Composant(*vd, "U1");
    drill_test::Pastille(c, {0, 0}, 1, 80, model::TAMetal::mNone);
    drill_test::Pastille(c, {100, 0}, 2, 80, model::TAMetal::m30_48);
    drill_test::Pastille(c, {200, 0}, 3, 85, model::TAMetal::m35_56);
    drill_test::Pastille(c, {300, 0}, 4, 85, model::TAMetal::mNone);
    drill_test::Pastille(c, {400, 0}, 5, 0, model::TAMetal::mNone);
    model::TOption options = drill_test::OptionsDefaut();
    cam::TFiltrePastille filtre;
    // The filter lets through mNone and m35_56, which drops pad 2. Pads 3 and 4 pass but need 0.85
    // mm, and that diameter is listed once for both. That leaves pads 1 and 5.
    filtre.AMetal.Actif = true;
    filtre.AMetal.SetMetal.set(static_cast<std::size_t>(model::TAMetal::mNone));
    filtre.AMetal.SetMetal.set(static_cast<std::size_t>(model::TAMetal::m35_56));
    cam::TListTrou l;
    l.Init(*vd, filtre, drill_test::OptionComplete(TFormatUsinage::fEXL), {}, options);
    // The 0.85 mm holes have no tool; the pad without hole takes tool 21 (0).
    EXPECT_EQ(l.LOutilNonDispo, (std::vector<int32_t>{85}));
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0].Outil, 4);
    EXPECT_EQ(l[0].Num, 1);
    EXPECT_EQ(l[1].Outil, 21);
    EXPECT_EQ(l[0].TexteInfo(0), "1 de U1: Pos=[0,0] Diam=0.8 Outil=4");
    EXPECT_EQ(l[0].TexteInfo(1), "1 de U1: Pos=[0,0] Diam=0.8 ");
    // A magazine without any zero diameter reports the pad without hole.
    for (model::T1Outil_P& o : options.FAOP1.Outil)
        if (o.Diam == 0)
            o.Diam = 9000;
    // Init on a used list starts afresh. Without the filter the two 0.8 mm pads remain, and the
    // pad without hole now joins the missing tools because no magazine entry has diameter 0.
    l.Init(*vd, {}, drill_test::OptionComplete(TFormatUsinage::fEXL), {}, options);
    EXPECT_EQ(l.LOutilNonDispo, (std::vector<int32_t>{85, 0}));
    EXPECT_EQ(l.Count(), 2);
}

// R1 with two 0.8 mm holes, C1 with one 1.0 mm hole; Y up from (0, 30 mm).
std::unique_ptr<model::TVardo> PetiteCarte() {
    auto vd = drill_test::VardoVide();
    model::TComposant* r1 = drill_test::Composant(*vd, "R1");
    drill_test::Pastille(r1, {1000, 2000}, 1, 80);
    drill_test::Pastille(r1, {1254, 2000}, 2, 80);
    model::TComposant* c1 = drill_test::Composant(*vd, "C1");
    drill_test::Pastille(c1, {3000, 500}, 1, 100);
    return vd;
}

cam::TRepereUsinage RepereYHaut() {
    cam::TRepereUsinage r;
    // With Y up, machine Y is 3000 minus board Y: 2000 becomes 1000, written Y10, and 500 becomes
    // 2500, written Y25.
    r.Origine = {0, 3000};
    r.Y.PosHaut = true;
    return r;
}

// Builds the lines in memory and writes nothing to disk; the path serves only as text for the
// information lines.
TStringList Generer(const model::TVardo& vd, const cam::TOptionPercage& o,
                    const cam::TRepereUsinage& r, const std::string& fichier = "/tmp/carte.iso") {
    cam::TListTrou l;
    l.Init(vd, {}, o, r, drill_test::OptionsDefaut());
    TStringList sl;
    l.GenererFichier(sl, fichier, drill_test::Moment());
    return sl;
}

TEST(FichierISO, PercageNormalStandardEtAncien) {
    auto vd = PetiteCarte();
    cam::TOptionPercage o = drill_test::OptionComplete(TFormatUsinage::fISO);
    o.AddCommentaire = o.AddEnTeteInfo = false;
    // Holes of a tool come in reverse board order, so pad 2 at X12.54 precedes pad 1 at X10. After
    // each tool change the spindle is started and Z raised to 5 before the first move in XY;
    // swapping those lines would drag the tool across at its old height.
    EXPECT_EQ(Generer(*vd, o, RepereYHaut()),
              (TStringList{"G21 G90 G17", "T4 M06",      "F100",           "S20000",
                           "M03",         "G00 Z5",      "G00 X12.54 Y10", "G01 F100 Z-2",
                           "G00 Z5",      "G00 X10 Y10", "G01 F100 Z-2",   "G00 Z5",
                           "T6 M06",      "F100",        "S20000",         "M03",
                           "G00 Z5",      "G00 X30 Y25", "G01 F100 Z-2",   "G00 Z5",
                           "G00 X00 Y00", "M05 M02"}));
    // The older form has no M03 and moves in XY before raising Z, so it relies on the machine
    // being started and lifted beforehand. It is kept line for line.
    o.IsoLignesAnciennes = true;
    EXPECT_EQ(Generer(*vd, o, RepereYHaut()),
              (TStringList{"G00 G90", "T4 M06",       "F100",   "S20000",      "G00 X12.54 Y10",
                           "G00 Z5",  "G01 F100 Z-2", "G00 Z5", "G00 X10 Y10", "G01 F100 Z-2",
                           "G00 Z5",  "T6 M06",       "F100",   "S20000",      "G00 X30 Y25",
                           "G00 Z5",  "G01 F100 Z-2", "G00 Z5", "G00 X00 Y00", "M05 M02"}));
}

TEST(FichierISO, CommentairesEtInformations) {
    auto vd = PetiteCarte();
    const TStringList sl =
        Generer(*vd, drill_test::OptionComplete(TFormatUsinage::fISO), RepereYHaut());
    ASSERT_GE(sl.Count(), 8);
    EXPECT_EQ(sl[0], "(Korvalin)");
    EXPECT_EQ(sl[1], "(FAO \\ Fichier de perçage)");
    EXPECT_EQ(sl[2], "(/tmp/carte.iso)");
    EXPECT_EQ(sl[3], "(" + foundation::TexteDateCreation("dd/mm/yyyy", drill_test::Moment()) + ")");
    EXPECT_EQ(sl[4], "(introduction)");
    EXPECT_EQ(sl[5], "G21 G90 G17");
    EXPECT_EQ(sl[6], "(Changement outil: 4)");
    // Holes are numbered from 0 in drilling order, not board order. The position in the comment is
    // the board's own, (1254, 2000), while the move that goes with it uses machine coordinates,
    // X12.54 Y10.
    EXPECT_NE(sl.IndexOf("(Trou 0: 2 de R1: Pos=[1254,2000] Diam=0.8 Outil=4)"), -1);
    EXPECT_NE(sl.IndexOf("(Trou 2: 1 de C1: Pos=[3000,500] Diam=1 Outil=6)"), -1);
    // The conclusion goes before the two closing lines, the return to the origin and M05 M02.
    EXPECT_EQ(sl[sl.Count() - 3], "(conclusion)");
}

TEST(FichierISO, SansTrouZRemonteAvantLOrigine) {
    auto vd = drill_test::VardoVide();
    cam::TOptionPercage o = drill_test::OptionComplete(TFormatUsinage::fISO);
    o.AddCommentaire = o.AddEnTeteInfo = false;
    // With no hole there is no tool change to raise Z, so the lift must come from the ending
    // itself before the rapid move home.
    EXPECT_EQ(Generer(*vd, o, {}),
              (TStringList{"G21 G90 G17", "G00 Z5", "G00 X00 Y00", "M05 M02"}));
}

TEST(FichierISO, FraiseDroite) {
    auto vd = drill_test::VardoVide();
    model::TComposant* c = drill_test::Composant(*vd, "U1");
    drill_test::Pastille(c, {1000, 1000}, 1, 300);
    drill_test::Pastille(c, {2000, 1000}, 2, 100);
    model::TOption options = drill_test::OptionsDefaut();
    options.FAOP1.Outil[0] = {100, 50, 20000};
    options.FAOP1.Outil[1] = {300, 50, 20000};
    options.FAOD.ISO.D_NOutil = 7;
    options.FAOD.ISO.D_Vitesse_Rot = 15000;
    options.FAOD.ISO.D_Vitesse_Dep_Z = 30;
    cam::TOptionPercage o = drill_test::OptionComplete(TFormatUsinage::fISO);
    o.AddCommentaire = o.AddEnTeteInfo = false;
    o.FraiseDroite.Actif = true;
    o.FraiseDroite.Diametre = 100;
    o.FraiseDroite.VitesseUsi = 80;
    // One bit, tool 7, does both holes, with its own speed and plunge feed instead of the
    // magazine's. The 100 hole equals the bit and is simply plunged. For the 300 hole the centre
    // path has radius (300 - 100) / 2 = 100, or 1 mm. The arc ends where it starts, giving a full
    // circle, and J leads back to the centre: -11 + 1 = -10 with Y up, 11 - 1 = 10 with Y down, so
    // its sign must follow the axis.
    for (bool posHaut : {true, false}) {
        cam::TRepereUsinage r;
        r.Y.PosHaut = posHaut;
        cam::TListTrou l;
        l.Init(*vd, {}, o, r, options);
        TStringList sl;
        l.GenererFichier(sl, "", drill_test::Moment());
        // Tool 1 (the 100 hole) comes first, then the 300 hole cut as a
        // circle from 1 mm above its centre on the board.
        const std::string y = posHaut ? "-10" : "10";
        const std::string ys = posHaut ? "-11" : "11";
        EXPECT_EQ(sl,
                  (TStringList{"G21 G90 G17", "T7 M06", "S15000", "M03", "G00 Z5", "G00 X20 Y" + y,
                               "G01 F30 Z-2", "G00 Z5", "G00 X10 Y" + ys, "G01 F30 Z-2",
                               "G02 F80 X10 Y" + ys + " I0 J" + (posHaut ? "1" : "-1"), "G00 Z5",
                               "G00 X00 Y00", "M05 M02"}))
            << "PosHaut " << posHaut;
    }
    o.AddCommentaire = true;
    cam::TListTrou l;
    l.Init(*vd, {}, o, {}, options);
    TStringList sl;
    l.GenererFichier(sl, "", drill_test::Moment());
    EXPECT_NE(sl.IndexOf("(Trou 1: 1 de U1: Pos=[1000,1000] Diam=3  Détourage G02 [Diam. Trou > "
                         "Diam. Fraise])"),
              -1);
    EXPECT_NE(sl.IndexOf("(Trou 0: 2 de U1: Pos=[2000,1000] Diam=1  Perçage [Diam. Trou <= "
                         "Diam. Fraise])"),
              -1);
}

TEST(FichierExcellon, DiametreDesOutils) {
    using model::TUnitGerber;
    struct Cas {
        int32_t diam;
        TUnitGerber unite;
        const char* attendu;
    };
    // The text has three decimals and at least three whole digits: 80 / 100 is 000.800 and 80 /
    // 2540 rounds to 000.031. 2539 / 2540 rounds up to a full inch, and 1234.56 mm takes a fourth
    // whole digit rather than losing one.
    for (const Cas& c : std::vector<Cas>{{80, TUnitGerber::m_mm, "000.800"},
                                         {80, TUnitGerber::m_inch, "000.031"},
                                         {2539, TUnitGerber::m_inch, "001.000"},
                                         {123456, TUnitGerber::m_mm, "1234.560"},
                                         {0, TUnitGerber::m_mm, "000.000"}})
        EXPECT_EQ(cam::TexteDiametreExcellon(c.diam, c.unite), c.attendu) << c.diam;
}

TEST(FichierExcellon, EnTeteLimiteAuxOutilsUtilises) {
    auto vd = PetiteCarte();
    // A pad without hole takes tool 21, whose diameter is 0.
    drill_test::Pastille(vd->ListC.GetComposant(0), {0, 0}, 3, 0);
    cam::TOptionPercage o = drill_test::OptionComplete(TFormatUsinage::fEXL);
    cam::TListTrou l;
    const model::TOption options = drill_test::OptionsDefaut();
    l.Init(*vd, {}, o, {}, options);
    std::vector<int32_t> outils;
    l.GetListeOutil(outils);
    // Tool 21 is counted as used, yet the header leaves it out because a tool line with diameter 0
    // would define no drill.
    EXPECT_EQ(outils, (std::vector<int32_t>{4, 6, 21}));
    EXPECT_EQ(
        cam::EnTeteExcellon(l, options.FAOP1.Outil, o.ParamE, true),
        (TStringList{"M48", ";FILE_FORMAT=4:2", "METRIC,LZ", "T4C000.800", "T6C001.000", "%"}));
    const TStringList tous = cam::EnTeteExcellon(l, options.FAOP1.Outil, o.ParamE, false);
    // Twenty tool lines plus the four fixed ones: M48, the format, the unit and the closing
    // percent sign.
    EXPECT_EQ(tous.Count(), 20 + 4);
    EXPECT_EQ(tous[3], "T1C000.500");
    o.ParamE.Unite = model::TUnitGerber::m_inch;
    o.ParamE.G = 2;
    o.ParamE.D = 4;
    EXPECT_EQ(cam::EnTeteExcellon(l, options.FAOP1.Outil, o.ParamE, true),
              (TStringList{"M48", ";FILE_FORMAT=2:4", "INCH,LZ", "T4C000.031", "T6C000.039", "%"}));
    // The simple format is in thousandths of an inch whatever the unit.
    o.ParamE.FormatE = model::TFormatExcellon::feSimple;
    o.ParamE.Unite = model::TUnitGerber::m_mm;
    EXPECT_EQ(cam::EnTeteExcellon(l, options.FAOP1.Outil, o.ParamE, true),
              (TStringList{"M48", ";FILE_FORMAT=3:3", "INCH,TZ", "T4C000.031", "T6C000.039", "%"}));
}

cam::TReglagesPercage ReglagesExcellon(const std::string& fichier) {
    cam::TReglagesPercage r;
    r.Option = drill_test::OptionComplete(TFormatUsinage::fEXL);
    // Comments are off but the information lines stay on, so tests that want a bare program must
    // clear AddEnTeteInfo as well.
    r.Option.AddCommentaire = false;
    r.Repere = RepereYHaut();
    r.Fichier = fichier;
    return r;
}

TEST(FichierExcellon, FichierComplet) {
    auto vd = PetiteCarte();
    cam::TReglagesPercage r = ReglagesExcellon("/tmp/carte.exl");
    const std::tm m = drill_test::Moment();
    cam::TResultatPercage res;
    const model::TOption options = drill_test::OptionsDefaut();
    const std::string date = ";" + foundation::TexteDateCreation("dd/mm/yyyy", m);
    // In 4:2 format a coordinate is six digits without a decimal point, so 12.54 mm is 001254. Y
    // is 3000 - 2000 = 1000, written 001000. The tools are defined in the header and then selected
    // by a bare T line before their holes.
    EXPECT_EQ(
        cam::TFichierPercage(r).Lignes(*vd, options, res, &m),
        (TStringList{";Korvalin", ";FAO \\ Fichier de perçage", ";/tmp/carte.exl", date, "M48",
                     ";FILE_FORMAT=4:2", "METRIC,LZ", "T4C000.800", "T6C001.000", "%", "G90", "T4",
                     "X001254Y001000", "X001000Y001000", "T6", "X003000Y002500", "M30"}));
    EXPECT_TRUE(res.Complet());
    // Without information lines the header comes first; without the header
    // option, no header.
    r.Option.AddEnTeteInfo = false;
    EXPECT_EQ(cam::TFichierPercage(r).Lignes(*vd, options, res, &m)[0], "M48");
    r.InclureEnTete = false;
    EXPECT_EQ(cam::TFichierPercage(r).Lignes(*vd, options, res, &m)[0], "G90");
    // A board without components: header, introduction, conclusion.
    r.InclureEnTete = true;
    auto vide = drill_test::VardoVide();
    EXPECT_EQ(cam::TFichierPercage(r).Lignes(*vide, options, res, &m),
              (TStringList{"M48", ";FILE_FORMAT=4:2", "METRIC,LZ", "%", "G90", "M30"}));
}

TEST(FichierExcellon, OutilManquantRapporteFichierIncomplet) {
    test_support::JournalTest journal;
    test_support::DossierTemporaire tmp;
    auto vd = PetiteCarte();
    drill_test::Pastille(vd->ListC.GetComposant(1), {0, 0}, 2, 85);
    drill_test::Pastille(vd->ListC.GetComposant(1), {0, 100}, 3, 85);
    const std::string fichier = tmp.Fichier("carte.exl");
    const cam::TResultatPercage res =
        cam::TFichierPercage(ReglagesExcellon(fichier)).Generer(*vd, drill_test::OptionsDefaut());
    // A missing diameter is listed once however many holes need it, while TrousNonPerces counts
    // the two holes themselves. Complet is false, but the file is still written with the holes
    // that do have a tool.
    EXPECT_EQ(res.OutilsNonDispo, (std::vector<int32_t>{85}));
    EXPECT_EQ(res.TrousNonPerces, 2);
    EXPECT_FALSE(res.Complet());
    // The file holds the other holes.
    const std::vector<std::string> lignes = foundation::LireLignesFichier(fichier);
    EXPECT_EQ(std::count(lignes.begin(), lignes.end(), "X003000Y002500"), 1);
    const std::vector<std::string> rapport = journal.Lignes();
    auto contient = [&](const std::string& t) {
        return std::any_of(rapport.begin(), rapport.end(),
                           [&](const std::string& l) { return l.find(t) != std::string::npos; });
    };
    EXPECT_TRUE(contient("Outil non disponible pour le diam"));
    EXPECT_TRUE(contient("Composant: C1, Pastille: 3"));
    EXPECT_TRUE(contient("Le fichier de per"));
    EXPECT_TRUE(contient("incomplet"));
    // Two holes are affected, yet each severity is counted once, so the entries are not made per
    // hole.
    EXPECT_EQ(foundation::ErreurJournal.Nombre.Fatale, 1);
    EXPECT_EQ(foundation::ErreurJournal.Nombre.Importante, 1);
}

TEST(FichierExcellon, EcritureImpossibleNeLaissePasDeFichier) {
    test_support::DossierTemporaire tmp;
    auto vd = PetiteCarte();
    const std::string fichier = tmp.Fichier("absent/carte.exl");
    // The folder does not exist, so the write must fail with an exception, and no partial file may
    // be left at that path.
    EXPECT_THROW(cam::TFichierPercage(ReglagesExcellon(fichier)).Generer(*vd),
                 foundation::EFichier);
    EXPECT_FALSE(std::filesystem::exists(fichier));
    // An older file stays whole when the new one cannot be made.
    const std::string ancien = tmp.Fichier("carte.exl");
    foundation::EcrireLignesFichier(ancien, {"ancien"});
    std::filesystem::create_directory(tmp.Fichier("absent"));
    // This run succeeds, so the earlier content must be replaced by the new program.
    EXPECT_NO_THROW(cam::TFichierPercage(ReglagesExcellon(ancien)).Generer(*vd));
    EXPECT_NE(foundation::LireLignesFichier(ancien), (std::vector<std::string>{"ancien"}));
}

// The bytes of every file form under the locale in force.
std::string TousLesFichiers(const model::TVardo& vd) {
    std::string octets;
    const std::tm m = drill_test::Moment();
    const model::TOption options = drill_test::OptionsDefaut();
    for (TFormatUsinage f : {TFormatUsinage::fEXL, TFormatUsinage::fISO})
        for (auto format : {model::TFormatExcellon::feSimple, model::TFormatExcellon::feGD})
            for (auto unite : {model::TUnitGerber::m_mm, model::TUnitGerber::m_inch}) {
                cam::TReglagesPercage r = ReglagesExcellon("carte");
                r.Option.Format = f;
                r.Option.AddCommentaire = true;
                r.Option.ParamE.FormatE = format;
                r.Option.ParamE.Unite = unite;
                cam::TResultatPercage res;
                // Format, coordinate form and unit give eight texts, joined into one string. The
                // fixed moment keeps the date equal between calls, without which two runs could
                // not be compared byte for byte.
                octets += cam::TFichierPercage(r).Lignes(vd, options, res, &m).Text();
            }
    return octets;
}

TEST(FichierExcellon, MemesOctetsSousToutesLesLocales) {
    auto vd = PetiteCarte();
    // French writes decimals with a comma, so number formatting that followed the locale would
    // give 000,800 and spoil the file for a machine.
    const auto [c, francais] = cam_test::SousDeuxLocales([&] { return TousLesFichiers(*vd); });
    const bool fr = !francais.empty();
    // An empty second text means the locale could not be used; the test then fails rather than
    // passing without having compared anything.
    ASSERT_TRUE(fr) << "the fr_FR.UTF-8 locale is missing (scripts/setup generates it)";
    EXPECT_EQ(francais, c);
    // Equality alone would also hold for two texts that are wrong in the same way, so one known
    // value is looked for in each of the Excellon and ISO forms.
    EXPECT_NE(c.find("T4C000.800"), std::string::npos);
    EXPECT_NE(c.find("G00 X12.54 Y10"), std::string::npos);
}

} // namespace
