// The machining files read by outside programs: LinuxCNC's interpreter reads
// every ISO program, and its canonical moves are those a milling machine
// can run safely; hp2xx renders every HPGL file, and its picture is our own
// drawing of the same orders.
#include "board/cam/machining_files.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/machining_test_board.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <set>
#include <sstream>

namespace {

using foundation::TPoint;
using machining_test::Carte;
using machining_test::Reglages;
using machining_test::TMessagesEnregistres;

using cam_test::SortieEtErreurs;

// The machine's limits: the board's extent (outline, pad centres, track
// axes, components) in machine millimetres, grown by the cut-out cutter's radius
// or by the engraving cutter's radius beyond the largest land, track
// or silkscreen line, the larger.
struct TLimites {
    double x1, y1, x2, y2;
};

TLimites Limites(const model::TVardo& vd, const cam::TReglagesUsinage& r) {
    foundation::TTaille t;
    vd.CalculerTaille(t);
    const TPoint a = cam::RepereUsinagePoint(t.Min(), r.RepereUsinage);
    const TPoint b = cam::RepereUsinagePoint(t.Max(), r.RepereUsinage);
    int32_t plage = r.FAOD.EppContour;
    for (const model::TComposant* c : vd.ListC)
        for (const model::TPastille* p : c->LPa)
            plage = std::max({plage, p->DimCu.L, p->DimCu.H, p->DimCo.L, p->DimCo.H});
    for (const model::TSegment* s : vd.ListS)
        plage = std::max(plage, s->Largeur);
    const double marge =
        std::max(r.ParamCalcul.Fraise.Diametre_D, r.ParamCalcul.Fraise.Diametre_G + plage) / 200.0 +
        1e-6;
    return {std::min(a.X, b.X) / 100.0 - marge, std::min(a.Y, b.Y) / 100.0 - marge,
            std::max(a.X, b.X) / 100.0 + marge, std::max(a.Y, b.Y) / 100.0 + marge};
}

struct TBilan {
    // Lines that are not canonical moves (the interpreter's errors).
    std::vector<std::string> illisibles;
    std::vector<std::string> erreurs;
    int plongees = 0;
    int coupes = 0;
};

// The canonical moves checked as a milling machine needs them: XY rapids
// only at a safe height, Z down only where a rapid ended (a contour start),
// no feed before the spindle turns, every move within the limits.
TBilan Verifier(const std::string& sortie, const std::set<double>& hauteurs, const TLimites& lim) {
    TBilan b;
    double x = 0, y = 0, z = 0;
    bool broche = false, apresRapide = false;
    auto sur = [&](double h) {
        return std::any_of(hauteurs.begin(), hauteurs.end(),
                           [h](double s) { return std::fabs(s - h) < 1e-9; });
    };
    for (const cam_test::TAppelCanonique& appel : cam_test::LireCanonique(sortie, b.illisibles)) {
        const std::string& mot = appel.Mot;
        const std::vector<double>& v = appel.Valeurs;
        const std::string& l = appel.Ligne;
        if (mot == "START_SPINDLE_CLOCKWISE")
            broche = true;
        else if (mot == "STOP_SPINDLE_TURNING")
            broche = false;
        if (mot != "STRAIGHT_TRAVERSE" && mot != "STRAIGHT_FEED")
            continue;
        const bool xy = std::fabs(v[0] - x) > 1e-9 || std::fabs(v[1] - y) > 1e-9;
        if (v[0] < lim.x1 || v[0] > lim.x2 || v[1] < lim.y1 || v[1] > lim.y2)
            b.erreurs.push_back("outside the board: " + l);
        if (mot == "STRAIGHT_TRAVERSE") {
            if (xy && (!sur(z) || !sur(v[2])))
                b.erreurs.push_back("rapid in XY away from the safe height: " + l);
            if (v[2] < z - 1e-9)
                b.erreurs.push_back("rapid down: " + l);
            apresRapide = true;
        } else {
            if (!broche)
                b.erreurs.push_back("feed with the spindle stopped: " + l);
            if (v[2] < z - 1e-9) {
                ++b.plongees;
                if (xy || !apresRapide)
                    b.erreurs.push_back("Z down away from a contour start: " + l);
            }
            if (xy) {
                ++b.coupes;
                apresRapide = false;
            }
        }
        x = v[0], y = v[1], z = v[2];
    }
    return b;
}

std::string TableOutils(const test_support::DossierTemporaire& tmp) {
    return cam_test::TableOutils(tmp.Fichier("outils.tbl"));
}

// Every ISO file of the board read by rs274, in the standard form (checked
// move by move) and in the former one (read without an error).
void VerifierISO(const model::TVardo& vd, cam::TReglagesUsinage r,
                 std::vector<bool> formes = {false, true}) {
    test_support::DossierTemporaire tmp;
    const std::string outils = TableOutils(tmp);
    machining_test::NommerFichiers(r, tmp.Chemin().string());
    for (bool anciennes : formes) {
        SCOPED_TRACE(anciennes ? "lignes anciennes" : "lignes standard");
        r.IsoLignesAnciennes = anciennes;
        const cam::TResultatUsinage res = cam::MachiningWriter(vd, r).GenererISO();
        ASSERT_EQ(res.Crees.size(), 3u);
        EXPECT_TRUE(res.NonCrees.empty());
        for (const std::string& f : res.Crees) {
            SCOPED_TRACE(f);
            const std::string sortie = SortieEtErreurs("rs274", {"-t", outils, "-g", f});
            EXPECT_NE(sortie.find("PROGRAM_END"), std::string::npos);
            const TBilan b = Verifier(
                sortie, {r.FAOD.ISO.G_Hs / 100.0, r.FAOD.ISO.D_Hs / 100.0, r.FAOP2.Hs / 100.0},
                Limites(vd, r));
            EXPECT_TRUE(b.illisibles.empty()) << ::testing::PrintToString(b.illisibles);
            if (anciennes)
                continue;
            EXPECT_TRUE(b.erreurs.empty()) << ::testing::PrintToString(b.erreurs);
            EXPECT_GT(b.plongees, 0);
            // At least the four sides of the cut-out.
            EXPECT_GE(b.coupes, 4);
        }
    }
}

TEST(UsinageExterne, Rs274LitChaqueProgrammeDeLaCarte) {
    TMessagesEnregistres messages;
    const auto vd = Carte();
    cam::TReglagesUsinage r = Reglages(*vd);
    VerifierISO(*vd, r);
    // With the drilling done by the cut-out's straight bit and the
    // comments off.
    r.FraiseDroite = true;
    r.Commenter = r.ParametresISO = false;
    VerifierISO(*vd, r);
}

TEST(UsinageExterne, Rs274LitChaqueProgrammeDeLaCarteDeReference) {
    TMessagesEnregistres messages;
    auto vd = test_support::GenererVardo(test_support::ParamReference());
    // Ground planes cannot be engraved: the reference board without them.
    vd->PMasse.Face = 0;
    (void)vd->ListP.ExtraireTout();
    cam::TReglagesUsinage r = Reglages(*vd);
    r.ParamCalcul.Fraise.Diametre_D = 300;
    r.ParamCalcul.Segment.Methode = cam::TMethodeArrondi::maBoutCalcule;
    VerifierISO(*vd, r, {false});
}

// ---- HPGL

struct TImage {
    int l = 0, h = 0;
    std::vector<uint8_t> encre;
    bool Encre(int x, int y) const {
        return x >= 0 && y >= 0 && x < l && y < h && encre[static_cast<std::size_t>(y * l + x)];
    }
};

// A PBM picture (plain or raw).
TImage LirePBM(const std::string& octets) {
    TImage im;
    std::istringstream in(octets);
    // The header's numbers as the file has them, whatever the locale.
    in.imbue(std::locale::classic());
    std::string magie;
    in >> magie >> im.l >> im.h;
    in.get();
    im.encre.assign(static_cast<std::size_t>(im.l * im.h), 0);
    if (magie == "P4") {
        const int parLigne = (im.l + 7) / 8;
        for (int y = 0; y < im.h; ++y)
            for (int o = 0; o < parLigne; ++o) {
                const int c = in.get();
                for (int bit = 0; bit < 8 && o * 8 + bit < im.l; ++bit)
                    im.encre[static_cast<std::size_t>(y * im.l + o * 8 + bit)] =
                        (c >> (7 - bit)) & 1;
            }
    } else {
        for (auto& p : im.encre) {
            int v = 0;
            in >> v;
            p = static_cast<uint8_t>(v);
        }
    }
    return im;
}

struct TSegmentPas {
    double x1, y1, x2, y2;
};

// Our own drawing of the orders: every segment order of the side and every
// cut-out order, in plotter steps.
std::vector<TSegmentPas> Dessin(const cam::MachiningWriter& w, int face,
                                const cam::TListOrdre& detourage) {
    const cam::TReglagesUsinage& r = w.Reglages();
    std::vector<TSegmentPas> s;
    auto ajouter = [&](const cam::TOrdre& o) {
        const TPoint a = cam::RepereUsinagePoint(o.A1, r.RepereUsinage);
        const TPoint b = cam::RepereUsinagePoint(o.A2, r.RepereUsinage);
        const double pas = r.FAOD.HPGL.Pas / 100.0;
        s.push_back({a.X * pas, a.Y * pas, b.X * pas, b.Y * pas});
    };
    const cam::TListOrdre& l = w.Ordres(face);
    for (int i = 0; i < l.Count(); ++i)
        if (l.Ordre(i).Nature == cam::TNatureOrdre::naSegment)
            ajouter(l.Ordre(i));
    for (int i = 0; i < detourage.Count(); ++i)
        ajouter(detourage.Ordre(i));
    return s;
}

// The share of ink pixels of one picture that have an ink pixel of the
// other within d pixels.
double Accord(const TImage& a, const TImage& b, int d) {
    int total = 0, proches = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.l; ++x) {
            if (!a.Encre(x, y))
                continue;
            ++total;
            bool trouve = false;
            for (int dy = -d; dy <= d && !trouve; ++dy)
                for (int dx = -d; dx <= d && !trouve; ++dx)
                    trouve = b.Encre(x + dx, y + dy);
            proches += trouve;
        }
    return total == 0 ? 0 : static_cast<double>(proches) / total;
}

// Our drawing placed on hp2xx's picture: the box of the segments fitted on
// the box of its ink (the same scale on both axes, Y upward).
TImage Tracer(const std::vector<TSegmentPas>& s, const TImage& ref) {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const TSegmentPas& g : s) {
        x1 = std::min({x1, g.x1, g.x2}), x2 = std::max({x2, g.x1, g.x2});
        y1 = std::min({y1, g.y1, g.y2}), y2 = std::max({y2, g.y1, g.y2});
    }
    int px1 = ref.l, py1 = ref.h, px2 = -1, py2 = -1;
    for (int y = 0; y < ref.h; ++y)
        for (int x = 0; x < ref.l; ++x)
            if (ref.Encre(x, y))
                px1 = std::min(px1, x), px2 = std::max(px2, x), py1 = std::min(py1, y),
                py2 = std::max(py2, y);
    const double e = (px2 - px1) / (x2 - x1);
    TImage im;
    im.l = ref.l;
    im.h = ref.h;
    im.encre.assign(ref.encre.size(), 0);
    for (const TSegmentPas& g : s) {
        const double ax = px1 + (g.x1 - x1) * e, ay = py2 - (g.y1 - y1) * e;
        const double bx = px1 + (g.x2 - x1) * e, by = py2 - (g.y2 - y1) * e;
        const int n = 1 + static_cast<int>(2 * std::max(std::fabs(bx - ax), std::fabs(by - ay)));
        for (int k = 0; k <= n; ++k) {
            const int x = static_cast<int>(std::lround(ax + (bx - ax) * k / n));
            const int y = static_cast<int>(std::lround(ay + (by - ay) * k / n));
            if (x >= 0 && y >= 0 && x < im.l && y < im.h)
                im.encre[static_cast<std::size_t>(y * im.l + x)] = 1;
        }
    }
    return im;
}

TEST(UsinageExterne, Hp2xxDessineChaqueFichierHPGLCommeNosOrdres) {
    TMessagesEnregistres messages;
    test_support::DossierTemporaire tmp;
    const auto vd = Carte();
    for (bool arrondir : {false, true}) {
        SCOPED_TRACE(arrondir ? "arrondi" : "réel");
        cam::TReglagesUsinage r = Reglages(*vd);
        r.FAOD.HPGL.Arrondir = arrondir;
        machining_test::NommerFichiers(r, tmp.Chemin().string());
        cam::MachiningWriter w(*vd, r);
        const cam::TResultatUsinage res = w.GenererHPGL();
        ASSERT_EQ(res.Crees.size(), 3u);
        cam::TListOrdre detourage;
        ASSERT_TRUE(w.CalculerOrdresDetourage(detourage, false));
        for (int f = 0; f < 3; ++f) {
            const std::string& fichier = res.Crees[static_cast<std::size_t>(f)];
            SCOPED_TRACE(fichier);
            const std::string png = tmp.Fichier("carte.png");
            EXPECT_EQ(SortieEtErreurs("hp2xx", {"-q", "-m", "png", "-f", png, fichier}), "");
            // Without -q hp2xx warns of each pen-down move of no length.
            const std::string bavard = SortieEtErreurs("hp2xx", {"-m", "png", "-f", png, fichier});
            EXPECT_EQ(bavard.find("Zero line segment length"), std::string::npos) << bavard;
            EXPECT_EQ(test_support::LireFichier(png).substr(1, 3), "PNG");
            const std::string pbm = tmp.Fichier("carte.pbm");
            EXPECT_EQ(SortieEtErreurs("hp2xx", {"-q", "-m", "pbm", "-d", "75", "-D", "75", "-p",
                                                "1", "-f", pbm, fichier}),
                      "");
            const TImage theirs = LirePBM(test_support::LireFichier(pbm));
            ASSERT_GT(theirs.l, 100);
            const TImage ours = Tracer(Dessin(w, f, detourage), theirs);
            EXPECT_GT(Accord(theirs, ours, 2), 0.99);
            EXPECT_GT(Accord(ours, theirs, 2), 0.99);
        }
    }
}

} // namespace
