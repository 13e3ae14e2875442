/*
 * Checks the text the ISO and Excellon writers produce, comparing each returned string or filled
 * list with a literal value. Positions are given in hundredths of a millimetre, pass through a
 * machine frame (origin, X mirrors, Y direction) and come out as text in millimetres or drill
 * units. The block functions append to the list they receive, so a test reads several calls back
 * as one program and clears the list before starting another.
 */
#include "board/cam/iso_lines.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cam::TRepereUsinage;
using foundation::TPoint;
using foundation::TStringList;

TRepereUsinage Repere(TPoint origine, bool miroirSimple, bool miroirCentre, TPoint centre,
                      bool posHaut) {
    TRepereUsinage r;
    r.Origine = origine;
    r.X.Miroir_Simple = miroirSimple;
    r.X.Miroir_CentreBo = miroirCentre;
    r.X.CentreBo = centre;
    r.Y.PosHaut = posHaut;
    return r;
}

TEST(IsoLignes, PositionParRepere) {
    struct Cas {
        TPoint p;
        TRepereUsinage r;
        std::string attendu;
    };
    const TPoint o{1000, 2000};
    // Trailing zeros are dropped: 150 units from the origin give 1.5, 200 give 2 and 234 give
    // 2.34. PosHaut reverses Y, so the point 1000 units above the origin reads -10 with it and 10
    // without.
    const std::vector<Cas> cas = {
        {o, Repere(o, false, false, {}, false), "X0 Y0"},
        {{1000, 3000}, Repere(o, false, false, {}, true), "X0 Y-10"},
        {{1000, 1000}, Repere(o, false, false, {}, true), "X0 Y10"},
        {{1000, 3000}, Repere(o, false, false, {}, false), "X0 Y10"},
        {{1150, 2000}, Repere(o, false, false, {}, false), "X1.5 Y0"},
        {{1200, 2000}, Repere(o, false, false, {}, false), "X2 Y0"},
        {{1234, 2000}, Repere(o, false, false, {}, false), "X2.34 Y0"},
        {{1200, 2000}, Repere(o, true, false, {}, false), "X-2 Y0"},
        // Mirror about the centre line x = 3000: C.X = 20 mm.
        {{1200, 2000}, Repere(o, false, true, {3000, 0}, false), "X38 Y0"},
        // Both mirrors: X' = 2 C.X + (P.X - Origine.X).
        {{1200, 2000}, Repere(o, true, true, {3000, 0}, false), "X42 Y0"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(cam::TexteISOPosition(c.p, c.r), c.attendu)
            << c.p.X << "," << c.p.Y << " -> " << c.attendu;
    // The point form stays in board units: X is -(1200 - 1000) = -200 and Y, reversed by PosHaut,
    // is 2000 - 1000 = 1000.
    EXPECT_EQ(cam::RepereUsinagePoint({1200, 1000}, Repere(o, true, false, {}, true)),
              (TPoint{-200, 1000}));
}

TEST(IsoLignes, PositionExcellon) {
    struct Cas {
        TPoint p;
        model::TFormatExcellon format;
        model::TUnitGerber unite;
        int g, d;
        std::string attendu;
    };
    using model::TFormatExcellon;
    using model::TUnitGerber;
    // The simple format counts thousandths of an inch whatever the unit: 254 units are 2.54 mm,
    // hence 100. The feGD format pads to G + D digits without a decimal point, the sign not
    // counted, so 25.4 mm in inches with 2 and 4 digits is 010000. A zero coordinate stays a
    // single 0.
    const std::vector<Cas> cas = {
        {{254, -127}, TFormatExcellon::feSimple, TUnitGerber::m_mm, 4, 2, "X100Y-50"},
        {{0, 2540}, TFormatExcellon::feSimple, TUnitGerber::m_inch, 1, 1, "X0Y1000"},
        {{1234, -50}, TFormatExcellon::feGD, TUnitGerber::m_mm, 4, 2, "X001234Y-000050"},
        {{0, 1250}, TFormatExcellon::feGD, TUnitGerber::m_mm, 2, 3, "X0Y12500"},
        {{2540, 127}, TFormatExcellon::feGD, TUnitGerber::m_inch, 2, 4, "X010000Y000500"},
    };
    const TRepereUsinage r;
    for (const Cas& c : cas) {
        model::TParamExcellon e;
        e.FormatE = c.format;
        e.Unite = c.unite;
        e.G = c.g;
        e.D = c.d;
        EXPECT_EQ(cam::TexteExcellonPosition(c.p, r, e), c.attendu);
    }
}

TEST(IsoLignes, BlocsStandardsEtAnciens) {
    // The former form opens with other G codes and leaves out the M03 line after each speed.
    const cam::TFormeISO anciennes{true};
    TStringList sl;
    cam::ISOIntroduction(sl);
    cam::ISOChangerOutilFS(sl, 3, 100, 20000);
    cam::ISOChangerOutilS(sl, 4, 12000);
    EXPECT_EQ(sl, (TStringList{"G21 G90 G17", "T3 M06", "F100", "S20000", "M03", "T4 M06", "S12000",
                               "M03"}));
    sl.Clear();
    cam::ISOIntroduction(sl, anciennes);
    cam::ISOChangerOutilFS(sl, 3, 100, 20000, anciennes);
    cam::ISOChangerOutilS(sl, 4, 12000, anciennes);
    cam::ISOConclusion(sl);
    cam::ISOConclusionPoint(sl, {1250, -300});
    EXPECT_EQ(sl, (TStringList{"G00 G90", "T3 M06", "F100", "S20000", "T4 M06", "S12000",
                               "G00 X00 Y00", "M05 M02", "G00 X12.5 Y-3", "M05 M02"}));
    EXPECT_EQ(cam::TexteISOAvance(-5), "F-5");
}

TEST(IsoLignes, CommentaireNeFermePasAvantSaFin) {
    TStringList sl;
    // An ISO comment ends at its first closing parenthesis, so inner ones become brackets;
    // otherwise the G00 behind R(1) would be read as a move.
    cam::ISOCommentaire(sl, "R(1) G00 Z-10)");
    EXPECT_EQ(sl[0], "(R[1] G00 Z-10])");
}

TEST(IsoLignes, EnTete) {
    std::tm m{};
    // std::tm counts years from 1900 and months from 0, so these values are 2 January 2026.
    m.tm_year = 126;
    m.tm_mon = 0;
    m.tm_mday = 2;
    TStringList sl;
    const std::string court = "/tmp/carte.kv5";
    const std::string longNom = "/" + std::string(80, 'a') + ".kv5";
    cam::ISOEnTete(sl, "Korvalin", court, m);
    cam::ISOEnTete(sl, "Korvalin", longNom, m);
    // Each call appends five lines: 0 to 4 belong to the short name, 5 to 9 to the long one.
    ASSERT_EQ(sl.Count(), 10);
    EXPECT_EQ(sl[0], "( KORVALIN" + std::string(61, ' ') + ")");
    EXPECT_EQ(sl[2].substr(0, 26), "( FAO \\ Fichier d'usinage ");
    EXPECT_EQ(sl[3], "( " + court + std::string(69 - 1 - court.size() + 1, ' ') + ")");
    // The width is 72 characters, not bytes: the accented letter in the date line takes two bytes
    // in UTF-8, so the line is decoded before it is measured.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(platform::DecoderUtf8(sl[i]).size(), 72u) << sl[i];
    // A name too long for the frame is kept whole, without padding: 85 characters give a line of
    // 88.
    EXPECT_EQ(sl[8], "( " + longNom + ")");
    EXPECT_NE(sl[4].find("Date de création: "), std::string::npos);
    EXPECT_NE(sl[4].find("02/01/2026"), std::string::npos);
}

} // namespace
