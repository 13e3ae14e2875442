// The CAD entity layer, the DXF reader and the conversion into a footprint,
// on drawings that ezdxf writes, checked against what ezdxf makes of them.
#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_file.h"
#include "footprint/cad/cgm_reader.h"
#include "footprint/cad/dxf_reader.h"
#include "footprint/cad/hpgl_reader.h"
#include "footprint/cad/svg_reader.h"
#include "foundation/errors.h"
#include "foundation/fonts.h"
#include "foundation/message.h"
#include "platform/file_bytes.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

namespace {

using cad::TEntiteVue;
using cad::TsgCADEntities;

constexpr const char* kPython = "/usr/bin/python3";
// Absolute tolerance in drawing units for Proche. SurEllipse and SurSegment also use it, there on
// figures without a unit: the ellipse equation and the position along a segment.
constexpr double kTol = 1e-6;

// Collects the views that cad::Parcourir hands out one by one, in the order of the walk, so that a
// test can index them or search them. One number sets the parts of both ellipses and splines; 24
// is what the expected counts below rely on. An ELectureCAD thrown by the walk passes through to
// the caller.
std::vector<TEntiteVue> Parcours(const cad::TDessin& d, int parties = 24) {
    std::vector<TEntiteVue> r;
    cad::TOptionsParcours o;
    o.PartiesEllipse = parties;
    o.PartiesSpline = parties;
    cad::Parcourir(d, o, [&](const TEntiteVue& v) { r.push_back(v); });
    return r;
}

// The numbers of ezdxf's lines, read whatever the locale.
double Reel(const std::string& t) {
    // std::from_chars leaves its target untouched when nothing can be read, so the starting 0 is
    // the result for text that is not a number.
    double x = 0;
    std::from_chars(t.data(), t.data() + t.size(), x);
    return x;
}
// Reads from the stream's current position to its end, so a caller can first take the named fields
// off a line and leave the numbers here. A token that is no number still adds a 0, which keeps the
// later indices in place but means that a leading word must be cut off beforehand.
std::vector<double> Nombres(std::istream& is) {
    std::vector<double> v;
    for (std::string t; is >> t;)
        v.push_back(Reel(t));
    return v;
}

// The drawings are written once for the whole program, by ezdxf.
class CadExterne : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the fixture. The script gets the
    // temporary folder as its only argument and leaves there both the drawings and the text files
    // of expected values, so each test of this fixture needs Python with ezdxf.
    static void SetUpTestSuite() {
        dossier_ = new test_support::DossierTemporaire();
        test_support::SortieDe(kPython, {std::string(KV_TEST_DATA) + "/../footprint/cad/dessins.py",
                                         dossier_->Chemin().string()});
    }
    static void TearDownTestSuite() {
        delete dossier_;
        dossier_ = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, as the folder pointer is null
    // outside them.
    static std::string Fichier(const std::string& nom) { return dossier_->Fichier(nom); }
    static cad::TDessin Lire(const std::string& nom) {
        return cad::LireDXF(platform::LireOctetsFichier(Fichier(nom)), nom);
    }
    // Empty lines are left out so that an index counts records, which the tests match with
    // entities one for one. A file that cannot be opened gives an empty list.
    static std::vector<std::string> Lignes(const std::string& nom) {
        std::ifstream f(Fichier(nom));
        std::vector<std::string> r;
        for (std::string l; std::getline(f, l);)
            if (!l.empty())
                r.push_back(l);
        return r;
    }

    // Converts with those settings and layers.
    static std::unique_ptr<model::TComposant> Convertir(const cad::TDessin& d,
                                                        const footprint::TReglagesCAD& r,
                                                        const footprint::TCalqueCAD& calques) {
        // The last argument of Convertir decides whether the report is shown as a message: it is
        // false here, and the tests that expect a message pass true. The converter is local, so a
        // test that needs ListeIgnores builds its own instead of calling this helper.
        auto c = std::make_unique<model::TComposant>();
        footprint::TConversionCAD conv(r, calques);
        conv.Convertir(d, *c, "dessin.dxf", false, false);
        return c;
    }
    // The filter that lets the whole drawing through: each layer name of the drawing is in the
    // list, and Present says whether the drawing has layers at all. Tests narrow it by replacing
    // Liste.
    static footprint::TCalqueCAD Tous(const cad::TDessin& d) {
        footprint::TCalqueCAD c;
        c.Present = !d.Calques.empty();
        c.Liste = cad::NomsCalques(d);
        return c;
    }

    static test_support::DossierTemporaire* dossier_;
};
test_support::DossierTemporaire* CadExterne::dossier_ = nullptr;

// Colours are held with red in the low byte, so the bytes are printed from the lowest up to give
// the usual RRGGBB: 0x0000FF becomes "FF0000". The black/white colour has no fixed RGB value and
// gets its own mark.
std::string Hex(uint32_t bgr) {
    if (bgr == cad::kCouleurNoirBlanc)
        return "NB";
    // Six digits and the closing zero take seven of the eight bytes; the masks keep each part to
    // two digits.
    char b[8];
    std::snprintf(b, sizeof b, "%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return b;
}

// Compares X and Y only. A NaN on either side makes the comparison false, so a broken coordinate
// fails the test instead of slipping through.
bool Proche(double x, double y, double ax, double ay) {
    return std::abs(x - ax) < kTol && std::abs(y - ay) < kTol;
}

// The numbers are the centre, then the two half axes as vectors, three coordinates each.
// Projecting the point on each axis and dividing by its squared length gives a cosine and a sine:
// with centre (0,0) and axes (2,0) and (0,1), the point (0,1) gives 0 and 1, whose squares add up
// to 1. The axes must be perpendicular. The angular range is not looked at, so a point on the
// undrawn part of the ellipse passes too.
bool SurEllipse(const cad::TPoint3& p, const std::vector<double>& e) {
    const double dx = p.x - e[0], dy = p.y - e[1];
    const double mm = e[3] * e[3] + e[4] * e[4], nn = e[6] * e[6] + e[7] * e[7];
    const double c = (dx * e[3] + dy * e[4]) / mm, s = (dx * e[6] + dy * e[7]) / nn;
    return std::abs(c * c + s * s - 1) < kTol;
}

// The numbers are the two ends, three coordinates each. The position t runs from 0 to 1 along the
// segment, and the point must also coincide with the foot of its projection: for (0,0) to (10,0),
// the point (5,1) has t = 0.5 but its foot is (5,0), so it is refused.
bool SurSegment(const cad::TPoint3& p, const std::vector<double>& l) {
    const double dx = l[3] - l[0], dy = l[4] - l[1];
    const double t = ((p.x - l[0]) * dx + (p.y - l[1]) * dy) / (dx * dx + dy * dy);
    return t > -kTol && t < 1 + kTol && Proche(p.x, p.y, l[0] + t * dx, l[1] + t * dy);
}

// The point of the view's circle at an angle in degrees, counter-clockwise from +X. It turns the
// start and end angles of an arc into points, which compare without trouble about 0 against 360.
cad::TPoint3 SurCercle(const TEntiteVue& v, double degres) {
    const double a = degres * std::numbers::pi / 180;
    return {v.Centre.x + v.Rayon * std::cos(a), v.Centre.y + v.Rayon * std::sin(a), 0};
}

// Nested, rotated, mirrored and unevenly scaled inserts, MINSERT and a
// downward extrusion: the walk gives ezdxf's world geometry, and the
// colours, weights and layers its drawing add-on resolves.
TEST_F(CadExterne, ParcoursCommeLeRenduDEzdxf) {
    const cad::TDessin d = Lire("blocs.dxf");
    const auto vues = Parcours(d);
    const auto attendus = Lignes("blocs_attendu.txt");
    // Index of the next expected line. It moves by one for a plain entity and by one per segment
    // for an unevenly scaled polyline, so it can't be replaced by the index of the view.
    size_t k = 0;
    for (const TEntiteVue& v : vues) {
        ASSERT_LT(k, attendus.size());
        std::istringstream is(attendus[k]);
        std::string type, calque, couleur, poids;
        // An expected line is type|layer|colour|weight|numbers. The four reads must stay in this
        // order, because Nombres later takes whatever is left in the stream.
        std::getline(is, type, '|');
        std::getline(is, calque, '|');
        std::getline(is, couleur, '|');
        std::getline(is, poids, '|');
        SCOPED_TRACE(attendus[k]);
        // Layer names in DXF do not depend on case, so a difference in case between the two sides
        // is not an error.
        EXPECT_EQ(cad::Minuscules(v.Calque), cad::Minuscules(calque));
        EXPECT_EQ(Hex(v.Couleur), couleur);
        const double w = Reel(poids);
        // An expected weight of 0.01 or less stands for the thinnest line, for which the walk must
        // give 0.
        EXPECT_NEAR(v.Poids, w <= 0.01 ? 0 : w, 1e-9);
        const auto n = Nombres(is);
        using enum TsgCADEntities;
        // The mismatch between the two types is how this case is recognised: the walk still gives
        // a single polyline, while the expected file has broken it into lines and elliptical arcs.
        if (v.Genre == ceLWPolyline && type != "LWPOLYLINE") {
            // Unevenly scaled: ezdxf gives one piece a segment, we give
            // points on them.
            const size_t segments = v.Source->Sommets.size() - 1;
            // Each piece is its list of numbers with a tag put in front: 0 for a line, recognised
            // by the L that starts its record, and 1 for an elliptical arc. The tag is taken off
            // again before the geometry test.
            std::vector<std::vector<double>> pieces;
            // The segments are counted on the source vertices, one fewer than the vertices, and
            // not on v.Points, which holds many points for each curved segment. The loop moves k
            // along with i, one expected line per segment.
            for (size_t i = 0; i < segments; ++i, ++k) {
                ASSERT_LT(k, attendus.size());
                std::istringstream ps(attendus[k].substr(attendus[k].rfind('|') + 1));
                pieces.push_back(Nombres(ps));
                pieces.back().insert(pieces.back().begin(), attendus[k][0] == 'L' ? 0.0 : 1.0);
            }
            // A point passes when it lies on one of the pieces, whichever it is. Neither the order
            // of the points nor the coverage of each piece is checked here.
            for (const auto& p : v.Points) {
                bool sur = false;
                for (const auto& piece : pieces) {
                    const std::vector<double> g(piece.begin() + 1, piece.end());
                    sur = sur || (piece[0] == 0 ? SurSegment(p, g) : SurEllipse(p, g));
                }
                EXPECT_TRUE(sur) << p.x << " " << p.y;
            }
            // The loop over the pieces has already moved k past them, so the increment at the end
            // of the main loop must be skipped.
            continue;
        }
        if (type == "LINE") {
            ASSERT_EQ(v.Genre, ceLine);
            // The third number of each point is its Z, hence the step from n[1] to n[3].
            EXPECT_TRUE(Proche(v.Points[0].x, v.Points[0].y, n[0], n[1]));
            EXPECT_TRUE(Proche(v.Points[1].x, v.Points[1].y, n[3], n[4]));
        } else if (type == "CIRCLE") {
            ASSERT_EQ(v.Genre, ceCircle);
            EXPECT_TRUE(Proche(v.Centre.x, v.Centre.y, n[0], n[1]));
            EXPECT_NEAR(v.Rayon, n[2], kTol);
        } else if (type == "ARC") {
            ASSERT_EQ(v.Genre, ceArc);
            EXPECT_TRUE(Proche(v.Centre.x, v.Centre.y, n[0], n[1]));
            EXPECT_NEAR(v.Rayon, n[2], kTol);
            // The numbers after the radius are the start point, the end point and a point halfway.
            // The ends may match in either order, since a mirrored arc can be described from its
            // other end. Ends alone fit both the arc and the rest of its circle, and the halfway
            // point tells the two apart.
            const auto a = SurCercle(v, v.Debut), b = SurCercle(v, v.Fin);
            const bool direct = Proche(a.x, a.y, n[3], n[4]) && Proche(b.x, b.y, n[6], n[7]);
            const bool inverse = Proche(a.x, a.y, n[6], n[7]) && Proche(b.x, b.y, n[3], n[4]);
            EXPECT_TRUE(direct || inverse);
            // Adding 360 before the modulo keeps the sweep positive when the arc crosses 0: from
            // 350 to 10 it gives 20, so the middle is at 360 degrees and not at 180.
            double balayage = std::fmod(v.Fin - v.Debut + 360, 360);
            const auto m = SurCercle(v, v.Debut + balayage / 2);
            EXPECT_TRUE(Proche(m.x, m.y, n[9], n[10])) << m.x << " " << m.y;
        } else if (type == "ELLIPSE") {
            ASSERT_EQ(v.Genre, ceEllipse);
            ASSERT_GE(v.Points.size(), 2u);
            for (const auto& p : v.Points)
                EXPECT_TRUE(SurEllipse(p, n)) << p.x << " " << p.y;
        } else if (type == "LWPOLYLINE") {
            ASSERT_EQ(v.Genre, ceLWPolyline);
            // Three numbers per vertex: X, Y and the bulge.
            ASSERT_EQ(v.Points.size() * 3, n.size());
            for (size_t i = 0; i < v.Points.size(); ++i) {
                EXPECT_TRUE(Proche(v.Points[i].x, v.Points[i].y, n[3 * i], n[3 * i + 1]));
                EXPECT_NEAR(v.Bulges[i], n[3 * i + 2], kTol);
            }
        } else if (type == "TEXT") {
            ASSERT_EQ(v.Genre, ceText);
            EXPECT_TRUE(Proche(v.Depart.x, v.Depart.y, n[0], n[1]));
        } else {
            // A kind that the expected file introduces without a branch here fails the test
            // instead of going unchecked.
            ADD_FAILURE() << "type inattendu";
        }
        ++k;
    }
    // The check inside the loop catches a view too many; this one catches expected entities that
    // the walk did not give.
    EXPECT_EQ(k, attendus.size());
}

// Bulges become the arcs of ezdxf's bulge_to_arc, the slot its two half
// circles; the spline and the ellipse follow their construction tools.
TEST_F(CadExterne, BulgesSplinesEtEllipses) {
    const cad::TDessin d = Lire("bulges.dxf");
    footprint::TReglagesCAD r;
    const auto c = Convertir(d, r, Tous(d));
    // The first line starts at the drawing's origin: the placement's shift.
    const model::TPoint o = c->LCo.Items(0)->A1;
    // A drawing unit is 100 model units, Y changes sign, and the origin lands on (800, -800)
    // before the placement moves everything. What the first point shows beyond that is the shift,
    // which the arcs below must share.
    const int32_t dx = o.X - 800, dy = o.Y + 800;
    const auto attendus = Lignes("bulges_attendu.txt");
    ASSERT_EQ(c->LAr.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        std::istringstream is(attendus[static_cast<size_t>(i)]);
        const auto n = Nombres(is);
        const model::TArc& a = *c->LAr.Items(i);
        SCOPED_TRACE(attendus[static_cast<size_t>(i)]);
        // The conversion rounds to whole model units, so the centre is allowed one unit of
        // difference. A centre at X = 5 is expected at 1300 plus the shift.
        EXPECT_NEAR(a.Pos.X, 100 * n[0] + 800 + dx, 1);
        EXPECT_NEAR(a.Pos.Y, -(100 * n[1] + 800) + dy, 1);
        EXPECT_EQ(a.Rayon, std::lround(100 * n[4]));
        // The modulo makes 0 and 360 the same angle, as either may describe the end of an arc.
        EXPECT_EQ(a.Debut % 360, std::lround(n[2]) % 360);
        EXPECT_EQ(a.Fin % 360, std::lround(n[3]) % 360);
    }
    const auto vues = Parcours(d);
    // Leaves out the label before the numbers: Nombres would read it as a 0 and push all
    // coordinates one place along. The ellipse line below is cut in the same way, one character
    // later.
    std::istringstream sp(attendus[7].substr(7));
    const auto s = Nombres(sp);
    const auto spline = std::find_if(vues.begin(), vues.end(), [](const TEntiteVue& v) {
        return v.Genre == TsgCADEntities::ceSpline;
    });
    ASSERT_NE(spline, vues.end());
    // Three coordinates per point. Equal counts also pin the number of parts, so the points can
    // then be compared one by one and not merely as lying on the same curve.
    ASSERT_EQ(spline->Points.size() * 3, s.size());
    for (size_t i = 0; i < spline->Points.size(); ++i)
        EXPECT_TRUE(Proche(spline->Points[i].x, spline->Points[i].y, s[3 * i], s[3 * i + 1]));
    std::istringstream el(attendus[8].substr(8));
    const auto e = Nombres(el);
    const auto ellipse = std::find_if(vues.begin(), vues.end(), [](const TEntiteVue& v) {
        return v.Genre == TsgCADEntities::ceEllipse;
    });
    // 3.7 × 24 / 2π is 14.13, which is rounded up to whole parts, and a chain of parts has one
    // more point than parts.
    ASSERT_NE(ellipse, vues.end());
    // 3.7 radians of 24 parts a turn: 15 parts.
    EXPECT_EQ(ellipse->Points.size(), 16u);
    for (const auto& p : ellipse->Points)
        EXPECT_TRUE(SurEllipse(p, e));
}

// Every kind ezdxf writes: what becomes objects, what is counted, the
// report texts and the message.
TEST_F(CadExterne, ToutesLesSortesEtLeursCompteurs) {
    const cad::TDessin d = Lire("noyau.dxf");
    std::vector<std::string> messages;
    // The handler in place before is kept, because the new one refers to the local list of
    // messages and must not outlive this test.
    auto ancienne = foundation::DefinirSortieMessages([&](const foundation::TMessage& m) {
        messages.push_back(m.Texte);
        return foundation::TReponseMessage::Ok;
    });
    auto c = std::make_unique<model::TComposant>();
    footprint::TReglagesCAD r;
    const footprint::TCalqueCAD cq = Tous(d);
    footprint::TConversionCAD conv(r, cq);
    conv.Convertir(d, *c, "noyau.dxf", false, true);
    // Put back before the first assertion: a failing ASSERT returns at once and would leave the
    // handler pointing at a destroyed list.
    foundation::DefinirSortieMessages(ancienne);
    const std::string liste = "Point: 3\rMaitre (Leader): 1\rDimension: 1\rInsertion (Insert): 1\r"
                              "Texte (MText): 1\rHachure: 1\rRéférence externe (XRef): 1\r";
    // The same text is then expected at the end of the message, so the converter's list and what
    // the user reads can't drift apart. Each entry ends with a carriage return alone.
    EXPECT_EQ(conv.ListeIgnores(), liste);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "noyau.dxf: \r\rCertains objets ( entités DXF/DWG) de ce fichier DXF/DWG\r"
              "sont ignorés lors de l'importation.\r\r"
              "Liste et nombre des entités DXF/DWG ignorés: \r\r" +
                  liste);
    // Two lines, 24 ellipse pieces, 3 spline spans of 24, four sides,
    // two polyline sides, the line of the self-inserting block.
    EXPECT_EQ(c->LCo.Count(), 2 + 24 + 24 + 4 + 2 + 1);
    // Circle, arc, the two-vertex circle, the filled circle of the hatch.
    ASSERT_EQ(c->LAr.Count(), 4);
    // The radius is in hundredths of a millimetre, so 500 is 5 drawing units. The filled circle of
    // the hatch comes last and is told from the outlines by its style.
    EXPECT_EQ(c->LAr.Items(2)->Rayon, 500);
    EXPECT_EQ(c->LAr.Items(3)->Style, foundation::TArcStyle::asPle);
    EXPECT_EQ(c->LZo.Count(), 2);
    EXPECT_EQ(c->LZo.Items(0)->NombrePoints(), 4);
    // Widths follow the same unit: 25 is a line of 0.25 mm.
    EXPECT_EQ(c->LCo.Items(0)->Width, 25);
    EXPECT_EQ(c->LCo.Items(1)->Width, 50);
    // The text of spaces only is dropped.
    ASSERT_EQ(c->LTe.Count(), 1);
    EXPECT_EQ(c->LTe.Items(0)->Text[0], "Cote Ø5 ° Ø°±");
}

TEST_F(CadExterne, TextesEnR12CommeEnR2018) {
    // A release 12 file holds its text in a code page and a 2018 file in UTF-8, so the same
    // expected string shows that each is decoded by its own rule.
    for (const char* nom : {"noyau_r12.dxf", "noyau.dxf"}) {
        const cad::TDessin d = Lire(nom);
        const auto c = Convertir(d, {}, Tous(d));
        ASSERT_EQ(c->LTe.Count(), 1) << nom;
        EXPECT_EQ(c->LTe.Items(0)->Text[0], "Cote Ø5 ° Ø°±") << nom;
        // Height 2.5: 0.6 × 50 × 3 × 2.5, or 1.8 × 50 × 2.5 at full resolution.
        EXPECT_EQ(c->LTe.Items(0)->Police.Haut, 225);
    }
}

TEST_F(CadExterne, FiltreDesCalques) {
    const cad::TDessin d = Lire("noyau.dxf");
    footprint::TCalqueCAD cq = Tous(d);
    // The layer is listed as ROUGE in this drawing, so the lower-case name also checks that the
    // filter ignores case.
    cq.Liste = {"rouge"};
    auto c = Convertir(d, {}, cq);
    EXPECT_EQ(c->LCo.Count(), 1);
    EXPECT_EQ(c->LAr.Count(), 0);
    // "0" alone in a drawing of several layers takes layer "0" only.
    cq.Liste = {"0"};
    c = Convertir(d, {}, cq);
    // The sum is that of the whole drawing, 57 contours, less the one contour of the red layer.
    EXPECT_EQ(c->LCo.Count(), 2 + 24 + 24 + 4 + 2 + 1 - 1);
    const auto lignes = cad::LignesCalques(d);
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "ROUGE: 1 Entité"), lignes.end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "VERT - [ Vide ]"), lignes.end());
    // Stops the test here, as the lines below index the first entry.
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0].substr(0, 3), "0: ");
    // The é takes two bytes in UTF-8, so the ending with its leading space is nine bytes long, not
    // eight.
    EXPECT_EQ(lignes[0].substr(lignes[0].size() - 9), " Entités");
    // The list holds bare names.
    EXPECT_NE(std::find(cq.Liste.begin(), cq.Liste.end(), "0"), cq.Liste.end());
}

TEST_F(CadExterne, AlignementsDesTextes) {
    const cad::TDessin d = Lire("aligne.dxf");
    const auto c = Convertir(d, {}, Tous(d));
    ASSERT_EQ(c->LTe.Count(), 6);
    const model::TTexte& t0 = *c->LTe.Items(0);
    // The first text sits at the drawing's origin, so it gives the placement's shift. A text's
    // position is offset from its anchor by half the font height, in whole numbers, and that part
    // must be taken out here and put back for the other texts.
    const int32_t dx = t0.Pos.X - 800, dy = t0.Pos.Y - (-800 + t0.Police.Haut / 2);
    const int32_t attendu[] = {0, 6, 2, 0, 6, 0};
    for (int h = 0; h < 6; ++h) {
        const model::TTexte& t = *c->LTe.Items(h);
        EXPECT_EQ(t.AlignH, attendu[h]) << h;
        // The first text served to find the shift, so comparing its position would only compare it
        // with itself.
        if (h == 0)
            continue;
        EXPECT_EQ(t.Pos.X, 2000 + 800 + dx) << h;
        // Text h is anchored at X = 20 and Y = 10h + 1 in the drawing. For h = 2 this gives -(100
        // × 21 + 800) = -2900, before the shift and the half height.
        EXPECT_EQ(t.Pos.Y, -(100 * (h * 10 + 1) + 800) + dy + t.Police.Haut / 2) << h;
    }
}

TEST_F(CadExterne, FichiersRefusesClairement) {
    struct Cas {
        std::string contenu;
        std::string message;
    };
    const std::string noyau = platform::LireOctetsFichier(Fichier("noyau.dxf"));
    // Cuts at the last EOF, so that all the entities are present and only the end mark is absent.
    // The file cut in half checks the other way of being incomplete.
    const std::string sansEof = noyau.substr(0, noyau.rfind("EOF"));
    const std::vector<Cas> cas = {
        {platform::LireOctetsFichier(Fichier("binaire.dxf")),
         "d.dxf: Ce fichier est un DXF binaire, qui n'est pas lu par ce programme: enregistrez "
         "le dessin au format DXF ASCII."},
        {noyau.substr(0, noyau.size() / 2), "d.dxf: Le fichier DXF est incomplet"},
        {sansEof, "d.dxf: Le fichier DXF est incomplet: la fin \"EOF\" manque"},
        {"Bonjour\n", "d.dxf: Ce fichier n'est pas un fichier DXF (ligne 1)."},
        {"  0\nLINE\n  0\nEOF\n", "d.dxf: Ce fichier n'est pas un fichier DXF (ligne 1)."},
        {"  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1e999\n  0\nENDSEC\n  0\nEOF\n",
         "d.dxf: Nombre invalide \"1e999\" (ligne 8)."},
        {"  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnan\n  0\nENDSEC\n  0\nEOF\n",
         "d.dxf: Nombre invalide \"nan\" (ligne 8)."},
        {"  0\nSECTION\n  x\nENTITIES\n  0\nEOF\n",
         "d.dxf: Code de groupe invalide \"x\" (ligne 3)."},
    };
    for (const Cas& c : cas) {
        try {
            // The failure on the next line is reached only if the reader accepts the content. An
            // exception of another type isn't caught here and fails the test as well.
            cad::LireDXF(c.contenu, "d.dxf");
            ADD_FAILURE() << c.message;
        } catch (const cad::ELectureCAD& e) {
            // Only the length of the expected text is compared, so an expected message may leave
            // out the details that follow it, such as where an incomplete file stops.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
    }
    // Coordinates too large for a footprint: a typed error naming the file.
    const cad::TDessin grand = cad::LireDXF(
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1e300\n11\n1\n0\nENDSEC\n0\nEOF\n", "g.dxf");
    // 1e300 is a valid double, so the reading above succeeds; it is the change to whole hundredths
    // of a millimetre that must refuse it.
    EXPECT_THROW(Convertir(grand, {}, Tous(grand)), cad::ELectureCAD);
}

TEST_F(CadExterne, GrandMinsertArreteClairement) {
    // Reading must succeed: the block is repeated only during the walk, so the refusal is expected
    // from Parcours and not from the reader.
    const cad::TDessin d = Lire("minsert.dxf");
    // Two million entities take a while under the sanitizers on a busy
    // machine; a walk that never stops is what this catches.
    EXPECT_TRUE(test_support::FiniAvant([&] { EXPECT_THROW(Parcours(d), cad::ELectureCAD); },
                                        std::chrono::seconds(120)));
}

TEST_F(CadExterne, PlacementEtChamp1) {
    const cad::TDessin d = cad::LireDXF("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21"
                                        "\n5\n370\n25\n0\nENDSEC\n0\nEOF\n",
                                        "l.dxf");
    const auto c = Convertir(d, {}, Tous(d));
    ASSERT_EQ(c->LCo.Count(), 1);
    const model::TContour& l = *c->LCo.Items(0);
    // From (800, -800) to (1800, -1300), moved by whole steps of 2.54 mm.
    EXPECT_EQ(l.A2.X - l.A1.X, 1000);
    EXPECT_EQ(l.A2.Y - l.A1.Y, -500);
    EXPECT_EQ((l.A1.X - 800) % 254, 0);
    EXPECT_EQ((l.A1.Y + 800) % 254, 0);
    EXPECT_EQ(l.Width, 25);
    // The field stands 1600 units, or 16 mm, to the right of the leftmost end of the line. The min
    // is there because the position does not depend on which end the line starts from.
    EXPECT_EQ(c->Champ[1].Pos.X, std::min(l.A1.X, l.A2.X) + 1600);
    EXPECT_EQ(c->Origine, c->Centre());
    // The dump of the one line.
    const std::string t = cad::TexteEntites(d, {});
    EXPECT_NE(t.find("ClassName=TsgDXFLine; Entity name=LINE layer = 0 style = psSolid "
                     "color=black/white"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(" Begin point: \r\n X=0 Y=0 Z=0\r\n End point: \r\n X=10 Y=5 Z=0"),
              std::string::npos)
        << t;
}

// The font flags of a text style and the "%%u" of its content give the
// text its style; fit points make a curve through them, in the number of
// parts asked for between two of them; the dump moves a spline's points
// with its insert and writes the style lines.
TEST_F(CadExterne, StylesDeTexteEtSplinesParPoints) {
    const cad::TDessin d = Lire("styles.dxf");
    footprint::TReglagesCAD r;
    const auto c = Convertir(d, r, Tous(d));
    ASSERT_EQ(c->LTe.Count(), 3);
    // Reads the style as a number so that it can be compared with a sum of flags, and an
    // unexpected extra flag then shows up.
    const auto style = [&](int i) { return static_cast<int>(c->LTe[i]->Police.Style); };
    EXPECT_EQ(style(0), 1 | 2 | 4); // bold, italic, underline
    // Red in the low byte, the same order as the colours that Hex prints.
    EXPECT_EQ(c->LTe[0]->Police.Color, 0x0000FF);
    EXPECT_EQ(style(1), 0);
    EXPECT_EQ(style(2), 0); // a vertical style is none of the four kept

    const cad::TPoint3 ajustement[] = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}};
    // Two different settings show that the number of parts is followed: 3 spans of 24 give 73
    // points, 3 spans of 5 give 16. The odd value also checks that nothing depends on an even
    // split.
    for (const int parties : {24, 5}) {
        std::vector<TEntiteVue> splines;
        // The same spline is drawn again through the insert of its block. Depth 0 keeps the one in
        // model space, whose points are still at the coordinates listed above.
        for (const TEntiteVue& v : Parcours(d, parties))
            if (v.Genre == TsgCADEntities::ceSpline && v.Profondeur == 0)
                splines.push_back(v);
        ASSERT_EQ(splines.size(), 1u);
        const std::vector<cad::TPoint3>& p = splines[0].Points;
        ASSERT_EQ(p.size(), static_cast<size_t>(3 * parties + 1));
        // Each span has the same number of parts, so fit point k is at index k × parts, the last
        // one being the final point.
        for (size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(Proche(p[k * static_cast<size_t>(parties)].x,
                               p[k * static_cast<size_t>(parties)].y, ajustement[k].x,
                               ajustement[k].y))
                << k;
        // Between two fit points the curve bends: not their chord.
        const cad::TPoint3 milieu = p[static_cast<size_t>(parties) / 2];
        // The chord of the first span runs from (0,0) to (10,10), where X equals Y, so the
        // difference between the two measures how far the curve leaves it.
        EXPECT_GT(std::abs(milieu.y - milieu.x), 0.1);
    }
    // The spline of model space alone gives 3 × 24 contours.
    EXPECT_GE(c->LCo.Count(), 72);

    const std::string t = cad::TexteEntites(d, {});
    EXPECT_NE(t.find(" Text Style:\r\n  BigFont=\r\n  WidthFactor=0.8\r\n Font: Name=arial.ttf"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(" Style:\r\n  fmBold\r\n  fmItalic\r\n  fmUnderline\r\n  fmCondensed\r\n "
                     "Thickness="),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(" Style:\r\n  fmDownward\r\n Thickness="), std::string::npos) << t;
    // The insert turns its block a quarter about (100, 0).
    EXPECT_NE(t.find(" Fit points of Spline: \r\n P1:  X=100 Y=0 Z=0\r\n P2:  X=90 Y=10 Z=0"),
              std::string::npos)
        << t;
    // The same quarter turn about (100, 0) sends (x, y) to (100 - y, x): the control point (5, 5)
    // becomes (95, 5), as the fit point (10, 10) became (90, 10).
    EXPECT_NE(t.find(" Control points of Spline: \r\n P1:  X=100 Y=0 Z=0\r\n P2:  X=95 Y=5 Z=0"),
              std::string::npos)
        << t;
}

// A viewport's rectangle, and the items that open and close its entities.
TEST(Cad, DumpDUneFenetre) {
    // The viewport is centred on (10, 20), 40 wide and 30 high. Half of each on both sides gives
    // -10 to 30 across and 5 to 35 up, with Top the larger Y.
    const cad::TDessin d = cad::LireDXF("0\nSECTION\n2\nENTITIES\n0\nVIEWPORT\n10\n10\n20\n20\n30\n0"
                                        "\n40\n40\n41\n30\n0\nENDSEC\n0\nEOF\n",
                                        "v.dxf");
    const std::string t = cad::TexteEntites(d, {});
    EXPECT_NE(t.find("Rect:\r\n   Left= -10\r\n   Top= 35\r\n   Z1= 0\r\n   Right= 30\r\n   "
                     "Bottom= 5\r\n   Z2= 0\r\n---ENTITIES below are displayed in this VIEWPORT---"
                     "\r\n-----ENTITIES above are displayed in VIEWPORT-----\r\n"),
              std::string::npos)
        << t;
}

TEST(Cad, ExtensionsEtDWG) {
    // Upper case is accepted, and the extension must match as a whole: "dxf2" starts like a known
    // one but gives -1. FormatCAD takes the index returned here, so the two go together.
    EXPECT_EQ(cad::IndexExtensionCAD("/a/DESSIN.PLT"), 2);
    EXPECT_EQ(cad::FormatCAD(cad::IndexExtensionCAD("/a/DESSIN.PLT")), cad::TFormatCAD::HPGL);
    EXPECT_EQ(cad::IndexExtensionCAD("a.dxf2"), -1);
    EXPECT_EQ(cad::IndexExtensionCAD("a.cgm"), 17);
    test_support::DossierTemporaire dt;
    platform::EcrireOctetsFichier(dt.Fichier("a.dxf2"), "0\nSECTION\n0\nEOF\n");
    // An unknown extension and a file that does not exist both give null without throwing, even
    // though the content here begins like a DXF. Callers must test the pointer.
    EXPECT_EQ(cad::OuvrirDessin(dt.Fichier("a.dxf2")), nullptr);
    EXPECT_EQ(cad::OuvrirDessin(dt.Fichier("absent.dxf")), nullptr);
    for (const char* nom : {"plan.dwg", "plan.dxf"}) {
        // The length is given because the content holds zero bytes, at which a plain C string
        // would end. The second name checks that the DWG signature wins over a .dxf extension.
        platform::EcrireOctetsFichier(dt.Fichier(nom), std::string("AC1032\0\0\0\0", 10));
        try {
            cad::OuvrirDessin(dt.Fichier(nom));
            ADD_FAILURE() << nom;
        } catch (const cad::EFormatDWG& e) {
            EXPECT_EQ(e.what(), dt.Fichier(nom) + ": Le format DWG n'est pas lu par ce programme: "
                                                  "enregistrez le dessin au format DXF.");
        }
    }
}

TEST(Cad, TextesDuFichier) {
    // Covers the Unicode escape, the %% codes in either case and the tripled percent sign that
    // stands for a single one. The second argument says that the text is already UTF-8; with
    // false, below, each byte is one character of a code page.
    EXPECT_EQ(cad::DecoderTexteDXF("\\U+00D8 %%C %%d %%p 100%%%", true), "Ø Ø ° ± 100%");
    EXPECT_EQ(cad::DecoderTexteDXF("\xD8\xB0", false), "Ø°");
    // The report's cut never splits a character.
    const std::string e = std::string(259, 'a') + "é";
    // The text is 261 bytes long, as é takes two. A cut at 260 would fall between them, so the
    // whole character goes and 259 bytes remain.
    EXPECT_EQ(footprint::CouperUtf8(e, 260), std::string(259, 'a'));
}

// A bulge of 1 on both vertices of a two-vertex polyline is a circle; an
// arc too short to keep its rounded angles becomes its chord; the filters.
TEST(Cad, CasDesArcs) {
    const auto lire = [](const std::string& entites) {
        return cad::LireDXF("0\nSECTION\n2\nENTITIES\n" + entites + "0\nENDSEC\n0\nEOF\n", "a.dxf");
    };
    // Limits both kinds of filter: arcs by their angle, here 5 degrees, and circles by their
    // radius, here 10 drawing units.
    footprint::TReglagesCAD r;
    r.CBArcA = true;
    r.SNArcA = 5;
    r.CBCercle = true;
    r.SNCercle = 10;
    const footprint::TCalqueCAD cq;
    const cad::TDessin d = lire("0\nARC\n10\n0\n20\n0\n40\n10\n50\n0\n51\n3\n"
                                "0\nARC\n10\n0\n20\n0\n40\n10\n50\n0\n51\n90\n"
                                "0\nARC\n10\n0\n20\n0\n40\n10\n50\n10.2\n51\n10.4\n"
                                "0\nCIRCLE\n10\n0\n20\n0\n40\n12\n"
                                "0\nCIRCLE\n10\n0\n20\n0\n40\n8\n");
    auto c = std::make_unique<model::TComposant>();
    footprint::TConversionCAD conv(r, cq);
    conv.Convertir(d, *c, "a.dxf", false, false);
    // The arc of 3 degrees is under its limit and the circle of radius 12 over the other, so both
    // are dropped. The quarter arc and the circle of radius 8 remain.
    ASSERT_EQ(c->LAr.Count(), 2);
    EXPECT_EQ(c->LAr.Items(0)->Fin - c->LAr.Items(0)->Debut, 90);
    EXPECT_EQ(c->LAr.Items(1)->Rayon, 800);
    // The arc from 10.2 to 10.4 leaves its chord as a contour, and is not lost to the angle
    // filter.
    ASSERT_EQ(c->LCo.Count(), 1);

    // Ends that round to the same degree: a full circle by the arc's rule,
    // unless the arc is truly shorter than one degree (its chord).
    const struct {
        // 359.7 and 0.2 round to 360 and 0, the same degree, but are only half a degree apart: a
        // chord. 10 to 9.8 also rounds to one degree, yet sweeps 359.8 degrees: a circle. Equal
        // ends count as a full turn.
        const char* debut;
        const char* fin;
        bool cercle;
    } bouts[] = {
        {"360", "0", true},   {"0", "360", true},  {"45", "45", true},
        {"10", "9.8", true},  {"359.7", "0.2", false}, {"10.2", "10.4", false},
    };
    for (const auto& b : bouts) {
        // Default settings, because the filters above could drop an arc before its rounding is put
        // to the test.
        footprint::TReglagesCAD sans;
        auto k = std::make_unique<model::TComposant>();
        footprint::TConversionCAD ck(sans, cq);
        ck.Convertir(lire(std::string("0\nARC\n10\n0\n20\n0\n40\n10\n50\n") + b.debut +
                          "\n51\n" + b.fin + "\n"),
                     *k, "a.dxf", false, false);
        ASSERT_EQ(k->LAr.Count(), b.cercle ? 1 : 0) << b.debut << " " << b.fin;
        EXPECT_EQ(k->LCo.Count(), b.cercle ? 0 : 1) << b.debut << " " << b.fin;
        if (b.cercle) {
            // Whatever angles the file gives, a full circle is stored as 0 to 360; 45 to 45 must
            // not stay as it is, since it would describe an empty arc.
            EXPECT_EQ(k->LAr.Items(0)->Debut, 0) << b.debut;
            EXPECT_EQ(k->LAr.Items(0)->Fin, 360) << b.debut;
        }
    }
    const cad::TDessin p = lire("0\nPOINT\n10\n1\n20\n1\n0\nPOINT\n10\n2\n20\n1\n");
    auto vide = std::make_unique<model::TComposant>();
    footprint::TConversionCAD cp(r, cq);
    cp.Convertir(p, *vide, "p.dxf", false, false);
    // A drawing with nothing but points gives no objects, so the conversion must also get through
    // placing an empty footprint. The points still appear in the count.
    EXPECT_TRUE(vide->LCo.Count() == 0 && vide->LAr.Count() == 0);
    EXPECT_EQ(cp.ListeIgnores(), "Point: 2\r");
}

} // namespace

namespace {

// One drawing of plotutils' pic language: box, filled box, filled circle,
// circle, ellipse, arc, line, spline and a label.
constexpr const char* kDessinPic = R"(.PS
box wid 1 ht 0.5
box wid 0.5 ht 0.5 fill at (2,0)
circle rad 0.3 fill at (3,0)
circle rad 0.3 at (4,0)
ellipse wid 0.8 ht 0.4 at (5,0)
arc rad 0.4 from (6,0) to (6.4,0.4)
line from (0,1) to (2,1.5)
spline from (3,1) to (3.5,1.5) to (4,1) to (4.5,1.5)
"Label" at (1,-1)
.PE
)";

// Takes the path a user's file takes: the extension chooses the reader, then the result is
// converted. A caller passes its own converter when it wants to read the ignored entities
// afterwards; without one, a local converter is used and its counts are lost.
std::unique_ptr<model::TComposant> ConvertirFichier(const std::string& chemin,
                                                    footprint::TConversionCAD* conv = nullptr) {
    const auto d = cad::OuvrirDessin(chemin);
    EXPECT_NE(d, nullptr) << chemin;
    auto c = std::make_unique<model::TComposant>();
    // The check above records the failure but does not stop, so an empty footprint is returned and
    // the null pointer is never followed.
    if (!d)
        return c;
    footprint::TReglagesCAD r;
    footprint::TCalqueCAD cq;
    cq.Present = !d->Calques.empty();
    // The formats read through this helper here come from a tool that writes no layers, so the
    // empty filter must be enough.
    EXPECT_FALSE(cq.Present);
    footprint::TConversionCAD local(r, cq);
    (conv ? *conv : local).Convertir(*d, *c, chemin, false, false);
    return c;
}

// The pic drawing through pic2plot in one of its forms, written to `nom`;
// the bytes written.
std::string Plotutils(const test_support::DossierTemporaire& dt, const std::string& forme,
                      const std::string& police, const std::string& nom) {
    // The source is written again on each call, so only `nom` tells the results apart. The tool
    // inherits the environment, which is how a caller chooses a version or an encoding with a
    // VariableTemporaire around the call.
    platform::EcrireOctetsFichier(dt.Fichier("d.pic"), kDessinPic);
    const std::string sortie = test_support::SortieDe(
        "pic2plot", {"-T", forme, "--bg-color", "none", "-F", police, dt.Fichier("d.pic")});
    platform::EcrireOctetsFichier(dt.Fichier(nom), sortie);
    return sortie;
}

TEST(HpglExterne, DessinDePlotutils) {
    test_support::DossierTemporaire dt;
    const std::string hpgl = Plotutils(dt, "hpgl", "Stick", "d.PLT");
    // The same plotter file inside a PJL job and its PCL wrapping.
    platform::EcrireOctetsFichier(dt.Fichier("d.prn"), "\x1B%-12345X@PJL ENTER LANGUAGE=PCL\r\n"
                                                       "\x1B"
                                                       "E\x1B%0B" +
                                                           hpgl +
                                                           "\x1B%0A\x1B"
                                                           "E"
                                                           "\x1B%-12345X");
    {
        // The inner block keeps the variable to this one run; the other conversions of the test
        // must not see it.
        test_support::VariableTemporaire v("HPGL_VERSION", "1");
        Plotutils(dt, "hpgl", "Stick", "d1.hpgl");
    }
    for (const char* nom : {"d.PLT", "d.prn", "d1.hpgl"}) {
        SCOPED_TRACE(nom);
        // Runs another reader over the bare plotter files, whose output isn't compared here. The
        // job wrapped in PJL and PCL is left out.
        if (std::string(nom) != "d.prn")
            test_support::SortieDe("hp2xx",
                                   {"-m", "gpt", "-f", dt.Fichier("h.gpt"), dt.Fichier(nom)});
        footprint::TReglagesCAD r;
        footprint::TCalqueCAD cq;
        // A new converter for each file, so that the counts start from zero.
        footprint::TConversionCAD conv(r, cq);
        const auto c = ConvertirFichier(dt.Fichier(nom), &conv);
        // The filled box is a filled shape of its own, counted.
        EXPECT_EQ(conv.ListeIgnores(), "Polygone (Flat Polygon): 1\r");
        // The filled circle and its edge, the circle and the arc.
        ASSERT_EQ(c->LAr.Count(), 4);
        // The order follows the drawing: the filled disc, its edge, the plain circle, then the
        // arc. Both circles have the same radius in the source, so all three objects must agree
        // whatever the scale.
        EXPECT_EQ(c->LAr.Items(0)->Style, foundation::TArcStyle::asPle);
        EXPECT_EQ(c->LAr.Items(1)->Style, foundation::TArcStyle::asExt);
        EXPECT_EQ(c->LAr.Items(0)->Rayon, c->LAr.Items(1)->Rayon);
        EXPECT_EQ(c->LAr.Items(0)->Rayon, c->LAr.Items(2)->Rayon);
        EXPECT_EQ(c->LAr.Items(3)->Fin - c->LAr.Items(3)->Debut, 90);
        // Two boxes, the ellipse's outline, the line and the spline.
        EXPECT_GT(c->LCo.Count(), 8 + 1 + 20);
        ASSERT_EQ(c->LTe.Count(), 1);
        EXPECT_EQ(c->LTe.Items(0)->Text[0], "Label");
    }
}

// hp2xx reads the same plotter file: its segments lie on ours once both
// are brought to one corner and one height.
TEST(HpglExterne, Hp2xxLitLesMemesTraits) {
    test_support::DossierTemporaire dt;
    const std::string hpgl = "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU400,400;"
                             "PD1200,1600;PU2000,2000;CI400;PU3000,1000;PD;AA3000,1400,90;PU;"
                             "PA400,3000;PR;PD800,0,0,-400;PU;";
    platform::EcrireOctetsFichier(dt.Fichier("h.hpgl"), hpgl);
    test_support::SortieDe("hp2xx", {"-m", "gpt", "-f", dt.Fichier("h.gpt"), dt.Fichier("h.hpgl")});
    std::ifstream f(dt.Fichier("h.gpt"));
    std::vector<std::pair<double, double>> pts;
    for (std::string l; std::getline(f, l);) {
        // The lines that start with # are comments of the gnuplot format; the empty ones only
        // separate the strokes, which doesn't matter here as each point is tested alone.
        if (l.empty() || l[0] == '#')
            continue;
        std::istringstream is(l);
        const auto n = Nombres(is);
        if (n.size() == 2)
            pts.emplace_back(n[0], n[1]);
    }
    // Without points the comparison below would succeed having checked nothing, and the scale
    // would be computed from bounds that were never set.
    ASSERT_GT(pts.size(), 10u);
    double x0 = 1e300, y0 = 1e300, y1 = -1e300;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // The frame is 4000 plotter units high, and 40 of them make a millimetre, so our drawing is
    // 100 mm high. The height alone sets the scale, which is why no largest X is kept.
    const double k = 100 / (y1 - y0);
    const auto d = cad::LireHPGL(hpgl, "h.hpgl");
    const auto vues = Parcours(d);
    for (auto [x, y] : pts) {
        const cad::TPoint3 p{(x - x0) * k, (y - y0) * k, 0};
        // Smallest distance from the point to what our walk drew, starting from a value that any
        // real distance will beat.
        double ecart = 1e300;
        for (const TEntiteVue& v : vues) {
            if (v.Genre == TsgCADEntities::ceLine) {
                const double dx = v.Points[1].x - v.Points[0].x, dy = v.Points[1].y - v.Points[0].y;
                // Clamped to the segment, so that a point beyond an end is measured to that end
                // and not to the endless line.
                const double t = std::clamp(
                    ((p.x - v.Points[0].x) * dx + (p.y - v.Points[0].y) * dy) / (dx * dx + dy * dy),
                    0.0, 1.0);
                ecart = std::min(
                    ecart, std::hypot(p.x - v.Points[0].x - t * dx, p.y - v.Points[0].y - t * dy));
            } else {
                // Whatever isn't a line is taken as a circle about its centre, so this holds only
                // for the circle and the arc of this drawing. The arc is measured as if it were
                // complete.
                ecart = std::min(
                    ecart, std::abs(std::hypot(p.x - v.Centre.x, p.y - v.Centre.y) - v.Rayon));
            }
        }
        // The room of 0.2 mm is for curves that hp2xx gives as short segments and for its
        // rounding. The test goes one way: its points must lie on our strokes, but a stroke of
        // ours that it lacks is not noticed.
        EXPECT_LT(ecart, 0.2) << p.x << " " << p.y;
    }
}

// What plotutils does not write: encoded polylines, relative moves and
// arcs, labels up to their terminator, uneven scaling.
TEST(Hpgl, CommandesEcritesALaMain) {
    const cad::TDessin d =
        cad::LireHPGL("IN;SP2;PA0,0;PE_\xCB\xBF;PU0,400;PD;PR400,0;AR0,400,180;PU;"
                      "DT*;PA800,800;LBBonjour*;SC0,10,0,20;IP0,0,400,400;PA5,10;CI1;",
                      "m.plt");
    const auto vues = Parcours(d);
    ASSERT_GE(vues.size(), 5u);
    using enum TsgCADEntities;
    // The encoded segment: 400 plotter units, 10 mm.
    EXPECT_EQ(vues[0].Genre, ceLine);
    // 40 plotter units make a millimetre, so the 400 of this segment arrive as 10.
    EXPECT_TRUE(Proche(vues[0].Points[1].x, vues[0].Points[1].y, 10, 0));
    EXPECT_EQ(Hex(vues[0].Couleur), "FF0000");
    // The pen goes up to (0, 400), then the relative move adds 400 across: (400, 400), or (10, 10)
    // in millimetres.
    EXPECT_TRUE(Proche(vues[1].Points[1].x, vues[1].Points[1].y, 10, 10));
    ASSERT_EQ(vues[2].Genre, ceArc);
    // The centre is relative to the pen at (400, 400), so it lies at (400, 800), and its distance
    // of 400 units is the radius of 10 mm.
    EXPECT_TRUE(Proche(vues[2].Centre.x, vues[2].Centre.y, 10, 20));
    EXPECT_NEAR(vues[2].Rayon, 10, kTol);
    ASSERT_EQ(vues[3].Genre, ceText);
    // The label ends at the asterisk that DT defined, which is not part of the text.
    EXPECT_EQ(vues[3].Texte, "Bonjour");
    EXPECT_TRUE(Proche(vues[3].Depart.x, vues[3].Depart.y, 20, 20));
    // One unit is 40 plotter units across and 20 up: the circle is an
    // ellipse.
    ASSERT_EQ(vues[4].Genre, ceLWPolyline);
    double xmax = -1e300, ymax = -1e300;
    for (const auto& p : vues[4].Points) {
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    }
    // SC spreads 10 by 20 units over a square of 400, so (5, 10) is at 200 plotter units both
    // ways, or 5 mm. The radius of 1 is then 40 units across and 20 up, that is 1 mm and 0.5 mm
    // beyond the centre.
    EXPECT_NEAR(xmax, 6, 1e-6);
    EXPECT_NEAR(ymax, 5.5, 1e-6);
}

} // namespace

namespace {

// The letter F has no symmetry, so a mirrored or turned import can't pass for the right one. One
// group takes its stroke from a style and the other from attributes, and the long path uses short
// forms of the syntax: repeated arguments without their command letter, and numbers without
// separators.
constexpr const char* kSvgF = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="100mm" height="50mm" viewBox="0 0 200 100">
  <defs><symbol id="croix"><line x1="-2" y1="0" x2="2" y2="0" stroke="red"/></symbol></defs>
  <g inkscape:groupmode="layer" inkscape:label="Lettre" style="fill:none;stroke:#000000;stroke-width:2">
    <g transform="translate(20,10)">
      <path d="M0,0 H30 V10 H10 V20 H25 V30 H10 V60 H0 Z"/>
    </g>
  </g>
  <g inkscape:groupmode="layer" inkscape:label="Divers" fill="none" stroke="blue">
    <rect x="100" y="10" width="40" height="20" rx="5"/>
    <path d="M100,50 L110,50 l5,5 h5 v5 H130 V50 C135,50 140,55 140,60 c0,5 5,5 5,5 S150,70 150,60
             s5,-5 5,-5 Q160,50 165,55 q5,5 10,0 T185,55 t5,0 A5,5 0 0 1 200,55 a5,5 0 1 0 -10,0 z"/>
    <use xlink:href="#croix" x="50" y="80"/>
    <text x="120" y="90" text-anchor="middle" font-size="8" fill="black">Milieu</text>
    <circle cx="180" cy="20" r="5" fill="black" stroke="none"/>
  </g>
</svg>
)svg";

TEST(Svg, LaLettreFDebout) {
    const cad::TDessin d = cad::LireSVG(kSvgF, "f.svg");
    EXPECT_EQ(cad::LignesCalques(d).size(), 2u);
    EXPECT_EQ(cad::NomsCalques(d), (std::vector<std::string>{"Lettre", "Divers"}));
    const auto vues = Parcours(d);
    ASSERT_FALSE(vues.empty());
    const TEntiteVue& f = vues[0];
    ASSERT_EQ(f.Genre, TsgCADEntities::cePath);
    EXPECT_EQ(f.Calque, "Lettre");
    EXPECT_TRUE(f.Ferme);
    // 0.5 mm a unit, Y upward: the bar on top, the stem going down.
    const double attendu[][2] = {{0, 0},   {30, 0},  {30, 10}, {10, 10}, {10, 20},
                                 {25, 20}, {25, 30}, {10, 30}, {10, 60}, {0, 60}};
    // The final Z sets the closed flag and does not repeat the first point, hence ten points for
    // ten corners. (30, 0) in the letter moves by (20, 10) and halves to (25, -5).
    ASSERT_EQ(f.Points.size(), std::size(attendu));
    for (size_t k = 0; k < f.Points.size(); ++k)
        EXPECT_TRUE(Proche(f.Points[k].x, f.Points[k].y, 0.5 * (attendu[k][0] + 20),
                           -0.5 * (attendu[k][1] + 10)))
            << k;
    // The stroke is 2 units wide and follows the scale of 0.5 mm a unit.
    EXPECT_EQ(f.Poids, 1);
    // The rounded rectangle: four quarter arcs turning clockwise.
    const TEntiteVue& r = vues[1];
    ASSERT_EQ(r.Genre, TsgCADEntities::cePath);
    // Each corner adds the two ends of its arc, and the straight sides only join them. With no ry
    // given, rx serves for both directions.
    ASSERT_EQ(r.Points.size(), 8u);
    // A bulge is the tangent of a quarter of the angle turned: 22.5 degrees for a quarter circle,
    // about 0.414, negative when clockwise.
    EXPECT_NEAR(r.Bulges[0], -std::tan(std::numbers::pi / 8), kTol);
    EXPECT_TRUE(Proche(r.Points[0].x, r.Points[0].y, 0.5 * 135, -0.5 * 10));
    // The path of every command ends back at its start; its two arcs are
    // bulges.
    const TEntiteVue& p = vues[2];
    ASSERT_EQ(p.Genre, TsgCADEntities::cePath);
    EXPECT_TRUE(p.Ferme);
    // Only the two A commands keep a bulge; the Bézier curves become points joined by straight
    // pieces.
    EXPECT_EQ(std::count_if(p.Bulges.begin(), p.Bulges.end(), [](double b) { return b != 0; }), 2);
    // The last arc stops at (190, 55) in the file. The closing side is left to the flag and adds
    // no point.
    EXPECT_TRUE(Proche(p.Points.back().x, p.Points.back().y, 95, -27.5));
    const TEntiteVue& u = vues[3];
    // The line of the symbol starts at -2, and the use moves it by (50, 80): (48, 80) halves to
    // (24, -40). The symbol in the defs gives no view of its own, so this is the fourth one.
    EXPECT_TRUE(Proche(u.Points[0].x, u.Points[0].y, 24, -40));
    // The red of the symbol's own line wins over the blue of the group around the use.
    EXPECT_EQ(Hex(u.Couleur), "FF0000");
    const TEntiteVue& t = vues[4];
    ASSERT_EQ(t.Genre, TsgCADEntities::ceText);
    EXPECT_EQ(t.Texte, "Milieu");
    EXPECT_EQ(t.Source->AlignH, 1);
    EXPECT_NEAR(t.Hauteur, 4, kTol);
    EXPECT_TRUE(Proche(t.Depart.x, t.Depart.y, 60, -45));
    // The filled circle becomes a curve polygon of one circle.
    ASSERT_EQ(vues[5].Genre, TsgCADEntities::ceCurvePolygon);
    ASSERT_EQ(vues[5].Courbes.size(), 1u);
    EXPECT_NEAR(vues[5].Courbes[0].Rayon, 2.5, kTol);
}

TEST(Svg, RienDAutreNEstLu) {
    // In turn: a document type that declares an entity, elements left open, and a root that is not
    // svg.
    const std::vector<std::string> refuses = {
        "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>",
        "<svg><g>",
        "<html/>",
    };
    for (const auto& s : refuses)
        EXPECT_THROW(cad::LireSVG(s, "x.svg"), cad::ELectureCAD) << s;
    // An image is counted, never loaded; an outside "use" is ignored.
    const cad::TDessin d = cad::LireSVG(
        "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\"><image xlink:href=\"/etc/passwd\"/>"
        "<use xlink:href=\"autre.svg#a\"/></svg>",
        "i.svg");
    const auto vues = Parcours(d);
    // The picture alone gives a view; the reference to another file leaves nothing, not even an
    // empty entity.
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].Genre, TsgCADEntities::ceImageEnt);
}

TEST(SvgExterne, DessinDePlotutils) {
    test_support::DossierTemporaire dt;
    Plotutils(dt, "svg", "Helvetica", "d.svg");
    Plotutils(dt, "hpgl", "Stick", "d.plt");
    footprint::TReglagesCAD r;
    footprint::TCalqueCAD cq;
    footprint::TConversionCAD cs(r, cq), ch(r, cq);
    const auto s = ConvertirFichier(dt.Fichier("d.svg"), &cs);
    const auto h = ConvertirFichier(dt.Fichier("d.plt"), &ch);
    // The plotter import is the reference here: its own test checks it against fixed figures, so
    // this one only needs to compare the two.
    EXPECT_EQ(cs.ListeIgnores(), ch.ListeIgnores());
    EXPECT_EQ(s->LAr.Count(), h->LAr.Count());
    ASSERT_EQ(s->LTe.Count(), 1);
    EXPECT_EQ(s->LTe.Items(0)->Text[0], "Label");
    // Same size and not mirrored: the filled circle is left of the circle
    // in both, and the radii agree within 0.2 mm.
    for (const auto* c : {s.get(), h.get()})
        EXPECT_LT(c->LAr.Items(0)->Pos.X, c->LAr.Items(2)->Pos.X);
    EXPECT_NEAR(s->LAr.Items(0)->Rayon, h->LAr.Items(0)->Rayon, 20);
    const model::TArc& as = *s->LAr.Items(3);
    const model::TArc& ah = *h->LAr.Items(3);
    EXPECT_EQ(as.Debut, ah.Debut);
    EXPECT_EQ(as.Fin, ah.Fin);
    // Each footprint is placed on its own, so positions are compared as distances between two
    // objects of the same file, where the shift cancels out.
    EXPECT_NEAR(as.Pos.Y - s->LAr.Items(2)->Pos.Y, ah.Pos.Y - h->LAr.Items(2)->Pos.Y, 20);
}

} // namespace

namespace {

// The binary and clear-text CGM of plotutils import as its plotter file
// does: same counters, same arcs, the label.
TEST(CgmExterne, DessinDePlotutils) {
    test_support::DossierTemporaire dt;
    Plotutils(dt, "hpgl", "Stick", "d.plt");
    Plotutils(dt, "cgm", "Helvetica", "binaire.cgm");
    std::string clair;
    {
        test_support::VariableTemporaire v("CGM_ENCODING", "clear_text");
        clair = Plotutils(dt, "cgm", "Helvetica", "clair.cgm");
    }
    // Shows that the variable took effect. Otherwise the loop below would read the binary form
    // twice without anyone noticing.
    ASSERT_EQ(clair.substr(0, 5), "BEGMF");
    footprint::TReglagesCAD r;
    footprint::TCalqueCAD cq;
    footprint::TConversionCAD ch(r, cq);
    const auto h = ConvertirFichier(dt.Fichier("d.plt"), &ch);
    for (const char* nom : {"binaire.cgm", "clair.cgm"}) {
        SCOPED_TRACE(nom);
        // The converter adds up what it ignores, so each encoding gets a new one to compare with
        // the plotter file's counts.
        footprint::TConversionCAD cc(r, cq);
        const auto c = ConvertirFichier(dt.Fichier(nom), &cc);
        EXPECT_EQ(cc.ListeIgnores(), ch.ListeIgnores());
        ASSERT_EQ(c->LAr.Count(), h->LAr.Count());
        EXPECT_EQ(c->LAr.Items(0)->Style, foundation::TArcStyle::asPle);
        EXPECT_EQ(c->LAr.Items(3)->Debut, h->LAr.Items(3)->Debut);
        EXPECT_EQ(c->LAr.Items(3)->Fin, h->LAr.Items(3)->Fin);
        // Same size within 0.2 mm.
        EXPECT_NEAR(c->LAr.Items(2)->Pos.X - c->LAr.Items(0)->Pos.X,
                    h->LAr.Items(2)->Pos.X - h->LAr.Items(0)->Pos.X, 20);
        EXPECT_NEAR(c->LAr.Items(2)->Rayon, h->LAr.Items(2)->Rayon, 20);
        ASSERT_EQ(c->LTe.Count(), 1);
        EXPECT_EQ(c->LTe.Items(0)->Text[0], "Label");
    }
}

// The octet a truncation warning names.
long OctetTronque(const cad::TDessin& d) {
    // Gives -1 unless there is exactly one warning, so a file reported twice fails as surely as
    // one not reported. -1 also stands for a warning without an offset.
    if (d.Avertissements.size() != 1)
        return -1;
    const std::string& a = d.Avertissements[0];
    const size_t k = a.find("l'octet ");
    // The marker is eight characters long and the number follows it; std::stol stops by itself at
    // the text after the digits.
    return k == std::string::npos ? -1 : std::stol(a.substr(k + 8));
}

// A file cut short keeps what came before the cut and says where the file
// stops; the conversion shows it. The bytes before that offset read alone
// give the same drawing.
TEST(CgmExterne, FichierTronque) {
    test_support::DossierTemporaire dt;
    const std::string binaire = Plotutils(dt, "cgm", "Helvetica", "binaire.cgm");
    std::string clair;
    {
        test_support::VariableTemporaire v("CGM_ENCODING", "clear_text");
        clair = Plotutils(dt, "cgm", "Helvetica", "clair.cgm");
    }
    for (const std::string* octets : std::initializer_list<const std::string*>{&binaire, &clair}) {
        // The count for the whole file is the upper bound for what a cut file may give.
        const size_t entier = Parcours(cad::LireCGM(*octets, "d.cgm")).size();
        EXPECT_TRUE(cad::LireCGM(*octets, "d.cgm").Avertissements.empty());
        // Cut after the end of the picture, nothing is lost: no warning.
        EXPECT_TRUE(cad::LireCGM(octets->substr(0, octets->size() - 2), "d.cgm")
                        .Avertissements.empty());
        // The cuts fall at arbitrary bytes, inside elements as well as between them, and in both
        // encodings.
        for (const size_t coupe : {octets->size() / 3, octets->size() / 2, octets->size() - 40}) {
            const std::string debut = octets->substr(0, coupe);
            const cad::TDessin d = cad::LireCGM(debut, "d.cgm");
            const long o = OctetTronque(d);
            // Zero or less would mean no single warning, and the offset is used as a length just
            // below.
            ASSERT_GT(o, 0) << coupe;
            EXPECT_LE(o, static_cast<long>(coupe));
            const size_t lus = Parcours(d).size();
            EXPECT_LE(lus, entier);
            const cad::TDessin avant =
                cad::LireCGM(octets->substr(0, static_cast<size_t>(o)), "d.cgm");
            EXPECT_EQ(Parcours(avant).size(), lus) << coupe;
            // Reading up to the reported offset gives the same offset again, so it marks the end
            // of what was kept and does not move when the torn piece is taken away.
            EXPECT_EQ(OctetTronque(avant), o) << coupe;
        }
    }
    // An element cut in clear text, and a picture that never ends.
    const std::string texte = "BEGMF 'm'; BEGPIC 'p'; BEGPICBODY; LINE (10,10) (30,10); ";
    const cad::TDessin coupe = cad::LireCGM(texte + "LINE (0,0) (5", "c.cgm");
    EXPECT_EQ(Parcours(coupe).size(), 1u);
    // The offset is where the torn LINE begins, not where the data stop, so that element is
    // dropped as a whole. Without it, the picture that never ends is reported at the same place.
    EXPECT_EQ(OctetTronque(coupe), static_cast<long>(texte.size()));
    EXPECT_EQ(OctetTronque(cad::LireCGM(texte, "c.cgm")), static_cast<long>(texte.size()));
    // Must exist before the conversion, which shows its message during the call.
    test_support::EnregistreurMessages messages;
    footprint::TReglagesCAD r;
    footprint::TCalqueCAD cq;
    auto c = std::make_unique<model::TComposant>();
    footprint::TConversionCAD conv(r, cq);
    conv.Convertir(coupe, *c, "c.cgm", false, true);
    // The line before the cut is still converted: the warning comes in addition to the import and
    // does not replace it.
    EXPECT_EQ(c->LCo.Count(), 1);
    EXPECT_EQ(messages.Textes(),
              (std::vector<std::string>{"c.cgm: Le fichier CGM est tronqué à l'octet " +
                                        std::to_string(texte.size()) +
                                        " : seul le dessin lu jusque-là est importé."}));
}

// A downward VDC extent turns Y over; abstract scaling keeps one VDC unit a
// drawing unit.
TEST(Cgm, EtendueDescendanteEtEchelleAbstraite) {
    const cad::TDessin d = cad::LireCGM(
        "BEGMF 'm'; BEGPIC 'p'; VDCEXT (0,100) (200,0); SCALEMODE abstract; BEGPICBODY;\n"
        "LINE (10,10) (30,10); ARCCTR (50,50) (10,0) (0,10) 10; INTSTYLE solid; EDGEVIS off;"
        "CIRCLE (80,80) 5; ENDPIC; BEGPIC 'q'; LINE (0,0) (1,1); ENDPIC; ENDMF;",
        "m.cgm");
    const auto vues = Parcours(d);
    // One view for each of the line, the arc and the disc. The line of the second picture is not
    // among them, so only the first picture counts.
    ASSERT_EQ(vues.size(), 3u);
    // The scale stays at 1 and only Y changes sign: (10, 10) becomes (10, -10).
    EXPECT_TRUE(Proche(vues[0].Points[0].x, vues[0].Points[0].y, 10, -10));
    ASSERT_EQ(vues[1].Genre, TsgCADEntities::ceArc);
    // Counter-clockwise from 0 to 90 in the file: 270 to 360 once Y turns.
    EXPECT_NEAR(std::fmod(vues[1].Debut + 360, 360), 270, 1e-9);
    EXPECT_NEAR(std::fmod(vues[1].Fin + 360, 360), 0, 1e-9);
    // A solid interior with the edge switched off gives the disc alone, without a circle for its
    // outline.
    EXPECT_EQ(vues[2].Genre, TsgCADEntities::ceCurvePolygon);
    EXPECT_THROW(cad::LireCGM("bonjour", "b.cgm"), cad::ELectureCAD);
}

} // namespace
