// What each CAD reader brings into a footprint saves and opens again: texts
// with the files' reserved characters, line ends or bytes of another code
// page, coordinates beyond the documents' range, and drawings that would
// take more memory than a reading may.
#include "footprint/cad/cad_conversion.h"
#include "footprint/cad/cad_file.h"
#include "footprint/cad/cgm_reader.h"
#include "footprint/cad/dxf_reader.h"
#include "footprint/cad/hpgl_reader.h"
#include "footprint/cad/svg_reader.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "model/footprint_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

const std::string kPoint = "\xC2\xB7";   // "·"
const std::string kPuce = "\xE2\x80\xA2"; // "•"

// A DXF of entities given as group lines (code, value, ...).
std::string Dxf(const std::string& entites) {
    return "0\nSECTION\n2\nENTITIES\n" + entites + "0\nENDSEC\n0\nEOF\n";
}
std::string TexteDxf(const std::string& texte) {
    return "0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n2.5\n1\n" + texte + "\n";
}

using TLecteur = std::function<cad::TDessin(const std::string&)>;

cad::TDessin ParDxf(const std::string& o) {
    return cad::LireDXF(o, "dessin.dxf");
}
cad::TDessin ParSvg(const std::string& o) {
    return cad::LireSVG(o, "dessin.svg");
}
cad::TDessin ParHpgl(const std::string& o) {
    return cad::LireHPGL(o, "dessin.plt");
}
cad::TDessin ParCgm(const std::string& o) {
    return cad::LireCGM(o, "dessin.cgm");
}

footprint::TCalqueCAD Tous(const cad::TDessin& d) {
    footprint::TCalqueCAD c;
    c.Present = !d.Calques.empty();
    c.Liste = cad::NomsCalques(d);
    return c;
}

// The body of a footprint as its file holds it.
std::vector<std::string> Corps(const model::TComposant& c) {
    foundation::TStringList sl;
    c.Ecrire(sl);
    return sl.Lignes();
}

class CadAllerRetour : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    footprint::TReglagesCAD reglages;

    // Converted, saved, opened again: the reopened body equals the saved one.
    std::unique_ptr<model::TComposant> Importer(const cad::TDessin& d, const std::string& fichier,
                                                std::vector<std::string>* textes = nullptr) {
        const footprint::TCalqueCAD calques = Tous(d);
        footprint::TConversionCAD conv(reglages, calques);
        auto c = std::make_unique<model::TComposant>();
        conv.Convertir(d, *c, fichier, false, false);
        if (textes)
            *textes = conv.TextesModifies();
        const std::string chemin = tmp.Fichier("e.cps");
        c->EcrireFichier(chemin, foundation::VersionLogiciel());
        const auto relu = model::LireFichierComposant(chemin);
        EXPECT_EQ(Corps(*relu), Corps(*c)) << fichier;
        return c;
    }
};

TEST_F(CadAllerRetour, TextsOfEveryReaderBecomeFieldsTheFileKeeps) {
    struct Cas {
        const char* nom;
        TLecteur lire;
        std::string octets;
        std::string texte; // the footprint's text
        std::string ligne; // the report line
    };
    const std::string imp = "Texte import\xC3\xA9 \"";
    const Cas cas[] = {
        // A DXF without its version is in the code page; "·" is its byte B7.
        {"DXF point", ParDxf, Dxf(TexteDxf("R\xB7" "1\r")), "R" + kPuce + "1",
         imp + "R" + kPuce + "1\" : \"" + kPoint + "\" remplac\xC3\xA9 par \"" + kPuce + "\"."},
        {"DXF Latin-1", ParDxf, Dxf(TexteDxf("caf\xE9")), "caf\xC3\xA9", ""},
        {"SVG preserve", ParSvg,
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\">"
         "<text xml:space=\"preserve\" x=\"1\" y=\"2\">a\nb\xC2\xA4</text></svg>",
         "a b*",
         imp + "a b*\" : fin de ligne remplac\xC3\xA9"
               "e par une espace, \"\xC2\xA4\" remplac\xC3\xA9 par \"*\"."},
        {"SVG hors code", ParSvg,
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\">"
         "<text x=\"1\" y=\"2\">10k\xCE\xA9</text></svg>",
         "10k?", imp + "10k?\" : \"\xCE\xA9\" remplac\xC3\xA9 par \"?\"."},
        {"HPGL", ParHpgl, "IN;SP1;PU100,100;LBR\xB7" "1\x03;", "R" + kPuce + "1",
         imp + "R" + kPuce + "1\" : octets lus en Windows-1252, \"" + kPoint +
             "\" remplac\xC3\xA9 par \"" + kPuce + "\"."},
        {"CGM", ParCgm,
         "BEGMF 'a'; BEGPIC 'b'; BEGPICBODY; TEXT 1,2 final 'R" + kPoint +
             "1'; ENDPIC; ENDMF;",
         "R" + kPuce + "1",
         imp + "R" + kPuce + "1\" : \"" + kPoint + "\" remplac\xC3\xA9 par \"" + kPuce + "\"."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        std::vector<std::string> textes;
        const auto c = Importer(k.lire(k.octets), "dessin", &textes);
        ASSERT_EQ(c->LTe.Count(), 1);
        EXPECT_EQ(c->LTe.Items(0)->Text[0], k.texte);
        EXPECT_EQ(textes, k.ligne.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{k.ligne});
    }
}

TEST_F(CadAllerRetour, ObjectBeyondTheRangeIsRefusedAndTheFootprintKept) {
    // A 400 mm board written at 1/1000 mm, and an arc whose radius is beyond.
    struct Cas {
        const char* nom;
        std::string dxf;
        std::string message;
    };
    const Cas cas[] = {
        {"ligne", Dxf("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100001\n21\n0\n"),
         "dessin.dxf: La valeur 10000900 est hors des limites admises (-10000000 \xC3\xA0 "
         "10000000). (ligne 5)."},
        {"cercle", Dxf(TexteDxf("ok") + "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n200000\n"),
         "dessin.dxf: La valeur 20000000 est hors des limites admises (-10000000 \xC3\xA0 "
         "10000000). (ligne 17)."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        model::TComposant c;
        c.LCo.Add(std::make_unique<model::TContour>(model::TPoint{0, 0}, model::TPoint{100, 0}, 0));
        const std::vector<std::string> avant = Corps(c);
        const cad::TDessin d = ParDxf(k.dxf);
        const footprint::TCalqueCAD calques = Tous(d);
        try {
            footprint::TConversionCAD(reglages, calques).Convertir(d, c, "dessin.dxf", false,
                                                                  false);
            ADD_FAILURE() << "accepted";
        } catch (const cad::ELectureCAD& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
        EXPECT_EQ(Corps(c), avant);
    }
    // Just within the range, the drawing imports and opens again.
    Importer(ParDxf(Dxf("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n99000\n21\n0\n")), "dessin.dxf");
}

// How many times slower this build runs than the optimised one: the
// unoptimised sanitizer build takes a time limit this many times longer.
constexpr int FacteurLenteur() {
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    return 10;
#else
    return 1;
#endif
}

TEST(CadBudget, SvgUseCycleAndNestedUsesAreRefusedQuickly) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\">";
    // A `use` of its own ancestor.
    EXPECT_THROW(cad::LireSVG(svg + "<g id=\"a\"><line x2=\"1\"/><use xlink:href=\"#a\"/></g>"
                                    "</svg>",
                              "c.svg"),
                 cad::ELectureCAD);
    // A symbol that uses itself twice, drawn from outside it: refused at
    // once, not after 2^64 drawings.
    const auto debutSymbole = std::chrono::steady_clock::now();
    EXPECT_THROW(cad::LireSVG(svg + "<defs><symbol id=\"s\"><line x2=\"1\"/>"
                                    "<use xlink:href=\"#s\"/><use xlink:href=\"#s\" x=\"1\"/>"
                                    "</symbol></defs><use xlink:href=\"#s\"/></svg>",
                              "s.svg"),
                 cad::ELectureCAD);
    EXPECT_LT(std::chrono::steady_clock::now() - debutSymbole, std::chrono::seconds(1));
    // Ten levels of ten uses each: 10^10 paths from a file of 2 KB; and the
    // same of empty groups, which make no entity but take time.
    std::string n = svg + "<defs><g id=\"g0\"><path stroke=\"black\" d=\"M0 0 L1 1 L2 0 L3 1\"/></g>";
    for (int k = 1; k <= 10; ++k) {
        n += "<g id=\"g" + std::to_string(k) + "\">";
        for (int j = 0; j < 10; ++j)
            n += "<use xlink:href=\"#g" + std::to_string(k - 1) + "\"/>";
        n += "</g>";
    }
    n += "</defs><use xlink:href=\"#g10\"/></svg>";
    std::string vide = n;
    vide.replace(vide.find("<path"), vide.find("/>", vide.find("<path")) + 2 - vide.find("<path"),
                 "<g/>");
    for (const std::string& s : {n, vide}) {
        const auto debut = std::chrono::steady_clock::now();
        try {
            cad::LireSVG(s, "n.svg");
            ADD_FAILURE() << "accepted";
        } catch (const cad::ELectureCAD& e) {
            EXPECT_EQ(std::string(e.what()).rfind("n.svg: ", 0), 0u) << e.what();
        }
        // Stopped by its budget, not by the end of memory or of the test's time.
        EXPECT_LT(std::chrono::steady_clock::now() - debut,
                  std::chrono::seconds(20) * FacteurLenteur());
    }
}

TEST(CadBudget, HpglArcsOfAFileUnder1MBStopTheReading) {
    // Up to 100,000 full circles from 1 MB of commands: drawn, then held in
    // a polygon (73 points each).
    for (const std::string debut : {"IN;SP1;PU0,0;PD;", "IN;SP1;PU0,0;PM0;"}) {
        std::string hpgl = debut;
        for (int k = 0; k < 100000; ++k)
            hpgl += "AA100,0,360;";
        const auto t0 = std::chrono::steady_clock::now();
        try {
            const cad::TDessin d = cad::LireHPGL(hpgl, "a.plt");
            // Drawn circles are one entity each: the walk bounds what the
            // conversion makes of them.
            EXPECT_EQ(debut, "IN;SP1;PU0,0;PD;");
            EXPECT_EQ(d.Entites.size(), 100000u);
        } catch (const cad::ELectureCAD& e) {
            EXPECT_EQ(std::string(e.what()), "a.plt: Le dessin compte plus de 1000000 points: il "
                                             "n'est pas import\xC3\xA9.");
            EXPECT_EQ(debut, "IN;SP1;PU0,0;PM0;");
        }
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
    }
}

TEST(CadBudget, InsertsMultiplyingPointsStopTheWalk) {
    // A block of a polyline of 100 points inserted 100 x 100 times (MINSERT).
    std::string bloc = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n"
                       "0\nLWPOLYLINE\n8\n0\n90\n100\n";
    for (int k = 0; k < 100; ++k)
        bloc += "10\n" + std::to_string(k) + "\n20\n0\n";
    bloc += "0\nENDBLK\n0\nENDSEC\n";
    const std::string dxf = bloc + Dxf("0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n70\n100\n71\n100\n"
                                       "44\n1\n45\n1\n");
    const cad::TDessin d = ParDxf(dxf);
    model::TComposant c;
    footprint::TReglagesCAD r;
    const footprint::TCalqueCAD calques = Tous(d);
    try {
        footprint::TConversionCAD(r, calques).Convertir(d, c, "b.dxf", false, false);
        ADD_FAILURE() << "accepted";
    } catch (const cad::ELectureCAD& e) {
        EXPECT_EQ(std::string(e.what()),
                  "b.dxf: Le dessin compte plus de 1000000 points: il n'est pas import\xC3\xA9.");
    }
    EXPECT_EQ(c.LCo.Count(), 0);
}

} // namespace
