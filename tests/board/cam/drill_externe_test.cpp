// The drill files read by outside programs: gerbv reads every Excellon file
// (its RS-274X export gives back every hole at its pad with its tool's
// diameter, and it renders the file), LinuxCNC's interpreter reads every ISO
// program and its canonical moves drill each hole safely.
#include "board/cam/drill_files.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/drill_test_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using cam::TFormatUsinage;
using drill_test::TPoint;

// Three sizes of holes at uneven places, one of them without any tool.
struct TCarteFixture {
    std::unique_ptr<model::TVardo> vd = drill_test::VardoVide();
    TCarteFixture() {
        const int32_t diametres[] = {80, 100, 120, 80, 250};
        for (int c = 0; c < 6; ++c) {
            model::TComposant* co = drill_test::Composant(*vd, "U" + std::to_string(c + 1));
            for (int p = 0; p < 5; ++p)
                drill_test::Pastille(co, {1000 + 1731 * c + 254 * p, 900 + 1137 * p + 77 * c},
                                     p + 1, diametres[(c + p) % 5]);
        }
        // This pad is the one hole of diameter 85. It has no tool, so it stays out of the files,
        // and Trous leaves it out of the expected list by that same diameter.
        drill_test::Pastille(vd->ListC.GetComposant(0), {500, 500}, 9, 85);
    }
    // The holes a complete file drills: machine point and diameter.
    std::vector<std::pair<TPoint, int32_t>> Trous(const cam::TRepereUsinage& r) const {
        // Points are converted to machine coordinates here, so the callers can compare them
        // directly with what the outside program read.
        std::vector<std::pair<TPoint, int32_t>> t;
        for (const model::TComposant* c : vd->ListC)
            for (const model::TPastille* p : c->LPa)
                if (p->DimTP.L != 85)
                    t.push_back({cam::RepereUsinagePoint(p->Pos, r), p->DimTP.L});
        return t;
    }
};

cam::TRepereUsinage Repere() {
    cam::TRepereUsinage r;
    // With Y pointing up, machine Y is 9000 minus board Y. The fixture's pads lie between 500 and
    // 5833, so the results stay positive, from 3167 to 8500.
    r.Origine = {0, 9000};
    r.Y.PosHaut = true;
    return r;
}

using cam_test::Nombre;
using cam_test::SortieEtErreurs;

struct TFlash {
    double x, y, diametre; // inches
};

// The flashes of gerbv's RS-274X export (format 3.6 inches).
std::vector<TFlash> Flashs(const std::string& gerber) {
    std::map<int, double> ouvertures;
    std::vector<TFlash> r;
    const std::regex ad(R"(%ADD(\d+)C,([0-9.]+)\*%)");
    const std::regex flash(R"(X(-?\d+)Y(-?\d+)D03\*)");
    const std::regex choix(R"(D(\d+)\*)");
    std::istringstream in(gerber);
    std::string l;
    // No aperture is chosen yet; a flash met before a choice keeps -1 as its diameter and so
    // matches no expected hole.
    double courant = -1;
    std::smatch m;
    while (std::getline(in, l)) {
        // Tells three kinds of line apart: aperture definitions, flashes and aperture choices. The
        // choice is looked for only after G54, because its pattern would also match the D03 that
        // ends a flash. With six decimals, X1000000 is 1 inch.
        if (std::regex_search(l, m, ad))
            ouvertures[std::stoi(m[1])] = Nombre(m[2].str());
        else if (std::regex_search(l, m, flash))
            r.push_back({Nombre(m[1].str()) / 1e6, Nombre(m[2].str()) / 1e6, courant});
        else if (l.rfind("G54", 0) == 0 && std::regex_search(l, m, choix))
            courant = ouvertures[std::stoi(m[1])];
    }
    return r;
}

TEST(PercageExterne, GerbvLitChaqueFichierExcellon) {
    test_support::DossierTemporaire tmp;
    TCarteFixture carte;
    const cam::TRepereUsinage repere = Repere();
    struct Cas {
        model::TFormatExcellon format;
        model::TUnitGerber unite;
        int g, d;
    };
    using model::TFormatExcellon;
    using model::TUnitGerber;
    const std::vector<Cas> cas = {{TFormatExcellon::feSimple, TUnitGerber::m_mm, 4, 2},
                                  {TFormatExcellon::feGD, TUnitGerber::m_mm, 4, 2},
                                  {TFormatExcellon::feGD, TUnitGerber::m_mm, 3, 3},
                                  {TFormatExcellon::feGD, TUnitGerber::m_inch, 2, 4}};
    for (const Cas& c : cas) {
        for (bool commentaires : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " " +
                         std::to_string(static_cast<int>(c.unite)) + " " + std::to_string(c.g) +
                         ":" + std::to_string(c.d) + (commentaires ? " commentaires" : ""));
            cam::TReglagesPercage r;
            r.Option = drill_test::OptionComplete(TFormatUsinage::fEXL);
            r.Option.AddCommentaire = commentaires;
            r.Option.AddEnTeteInfo = commentaires;
            r.Option.Trier.CourtChemin = true;
            r.Option.ParamE = {c.format, c.unite, c.g, c.d};
            r.Repere = repere;
            r.Fichier = tmp.Fichier("carte.exl");
            cam::TFichierPercage(r).Generer(*carte.vd, drill_test::OptionsDefaut());

            const std::string gerber = tmp.Fichier("carte.gbr");
            const std::string messages =
                SortieEtErreurs("gerbv", {"-x", "rs274x", "-o", gerber, r.Fichier});
            // gerbv must stay silent: any warning about the file fails the test, even if the
            // export succeeds.
            EXPECT_EQ(messages, "");
            const std::vector<TFlash> flashs = Flashs(test_support::LireFichier(gerber));
            const auto attendus = carte.Trous(repere);
            // Equal counts rule out extra holes, which the search below would not notice.
            ASSERT_EQ(flashs.size(), attendus.size());
            // Every hole on its pad, with its tool's diameter (the simple
            // format rounds to the thousandth of an inch).
            for (const auto& [p, diametre] : attendus) {
                // Board units are hundredths of a millimetre, so 2540 make an inch. A 0.8 mm hole
                // is 80 / 2540 = 0.0315 inch and the simple format writes 0.031; the error can
                // reach 0.0005, hence the limit of 0.0006. The gap to the next diameter, 1.0 mm,
                // is far larger, so a wrong tool still shows.
                const double x = p.X / 2540.0, y = p.Y / 2540.0, d = diametre / 2540.0;
                const bool trouve = std::any_of(flashs.begin(), flashs.end(), [&](const TFlash& f) {
                    return std::fabs(f.x - x) < 6e-4 && std::fabs(f.y - y) < 6e-4 &&
                           std::fabs(f.diametre - d) < 6e-4;
                });
                EXPECT_TRUE(trouve) << p.X << "," << p.Y << " diam " << diametre;
            }
            const std::string png = tmp.Fichier("carte.png");
            EXPECT_EQ(SortieEtErreurs("gerbv", {"-x", "png", "-D", "300", "-o", png, r.Fichier}),
                      "");
            // The first byte of a PNG file is not a letter, so the name is read from the second
            // byte on.
            EXPECT_EQ(test_support::LireFichier(png).substr(1, 3), "PNG");
        }
    }
}

// The canonical moves of rs274, checked as a drilling machine needs them; the
// former lines (sur false) neither start the spindle nor lift Z first.
struct TBilanCanonique {
    std::vector<std::string> erreurs;
    int plongees = 0;
    int cercles = 0;
};

// Replays the moves while keeping the current position and spindle state. hs is the height for
// rapid moves, and profondeur is a positive depth that a plunge reaches as Z = -profondeur.
// Problems are collected rather than asserted, in the same list that LireCanonique receives.
TBilanCanonique Verifier(const std::string& sortie, double hs, double profondeur, bool sur) {
    TBilanCanonique b;
    double x = 0, y = 0, z = 0;
    bool broche = false;
    for (const cam_test::TAppelCanonique& appel : cam_test::LireCanonique(sortie, b.erreurs)) {
        const std::string& mot = appel.Mot;
        const std::vector<double>& v = appel.Valeurs;
        const std::string& l = appel.Ligne;
        if (mot == "START_SPINDLE_CLOCKWISE")
            broche = true;
        else if (mot == "STOP_SPINDLE_TURNING")
            broche = false;
        else if (mot == "STRAIGHT_TRAVERSE" || mot == "STRAIGHT_FEED" || mot == "ARC_FEED") {
            const bool xy =
                mot == "ARC_FEED" || std::fabs(v[0] - x) > 1e-9 || std::fabs(v[1] - y) > 1e-9;
            if (mot == "STRAIGHT_TRAVERSE") {
                // Both the start and the end of the move must be at hs, so a rapid that lifts and
                // travels at once is refused. As z starts at 0, a program that travels before its
                // first lift is caught too.
                if (xy && sur && (std::fabs(z - hs) > 1e-9 || std::fabs(v[2] - hs) > 1e-9))
                    b.erreurs.push_back("rapid in XY away from the safe height: " + l);
                x = v[0], y = v[1], z = v[2];
            } else if (mot == "STRAIGHT_FEED") {
                if (xy)
                    b.erreurs.push_back("feed in XY: " + l);
                // Only a feed that ends exactly at full depth counts as a hole; any other feed in
                // Z just updates the height.
                if (std::fabs(v[2] + profondeur) < 1e-9) {
                    ++b.plongees;
                    if (sur && !broche)
                        b.erreurs.push_back("plunge with the spindle stopped: " + l);
                }
                z = v[2];
            } else {
                ++b.cercles;
                // An arc is expected to follow a plunge, so the tool must already be at full
                // depth. Its first two values are the end point in XY, and Z stays as it was.
                if (std::fabs(z + profondeur) > 1e-9 || (sur && !broche))
                    b.erreurs.push_back("circle away from the depth: " + l);
                x = v[0], y = v[1];
            }
        }
    }
    return b;
}

TEST(PercageExterne, Rs274LitChaqueProgrammeISO) {
    test_support::DossierTemporaire tmp;
    TCarteFixture carte;
    const std::string outils = tmp.Fichier("outils.tbl");
    {
        std::ofstream t(outils);
        // The interpreter needs the tools named by the program in its table. Numbers 1 to 30 cover
        // the straight bit, number 12, as well as the drills. The enclosing block closes the file
        // before rs274 opens it.
        for (int i = 1; i <= 30; ++i)
            t << "T" << i << " P" << i << " D1 ;\n";
    }
    model::TOption options = drill_test::OptionsDefaut();
    options.FAOD.ISO.D_NOutil = 12;
    options.FAOD.ISO.D_Vitesse_Rot = 18000;
    options.FAOD.ISO.D_Vitesse_Dep_Z = 40;
    const int nbTrous = static_cast<int>(carte.Trous(Repere()).size());
    struct Cas {
        bool fraise, anciennes, commentaires;
    };
    for (const Cas& c : std::vector<Cas>{{false, false, true},
                                         {false, false, false},
                                         {true, false, true},
                                         {false, true, true},
                                         {true, true, false}}) {
        SCOPED_TRACE(std::string(c.fraise ? "fraise droite" : "forets") +
                     (c.anciennes ? ", lignes anciennes" : "") +
                     (c.commentaires ? ", commentaires" : ""));
        cam::TReglagesPercage r;
        r.Option = drill_test::OptionComplete(TFormatUsinage::fISO);
        r.Option.AddCommentaire = r.Option.AddEnTeteInfo = c.commentaires;
        r.Option.Trier.CourtChemin = true;
        r.Option.Trier.Origine = Repere().Origine;
        r.Option.FraiseDroite = {c.fraise, 100, 60};
        r.Option.IsoLignesAnciennes = c.anciennes;
        r.Repere = Repere();
        // The brackets in the name are deliberate input: the name is written inside an ISO
        // comment, which is itself closed by a bracket.
        r.Fichier = tmp.Fichier("carte (essai).iso");
        cam::TFichierPercage(r).Generer(*carte.vd, options);
        const std::string sortie = SortieEtErreurs("rs274", {"-t", outils, "-g", r.Fichier});
        const TBilanCanonique b = Verifier(sortie, 5, 2, !c.anciennes);
        EXPECT_TRUE(b.erreurs.empty()) << ::testing::PrintToString(b.erreurs);
        // Holes cut as circles also plunge once, so the count is the same with drills and with the
        // straight bit.
        EXPECT_EQ(b.plongees, nbTrous);
        // With a 1 mm bit, the 1.2 mm and 2.5 mm holes are cut as circles.
        if (c.fraise)
            EXPECT_GT(b.cercles, 0);
        else
            EXPECT_EQ(b.cercles, 0);
        // Shows that the interpreter got to the end of the program instead of stopping partway.
        EXPECT_NE(sortie.find("PROGRAM_END"), std::string::npos);
    }
}

} // namespace
