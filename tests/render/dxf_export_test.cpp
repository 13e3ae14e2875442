// The DXF export: the fixed header byte for byte, the unit, colour, line
// type and justification tables, the entities of small boards, and the
// fixture board read back by ezdxf (audit without error or fix, layers,
// counts, coordinates, texts) and drawn by LibreCAD.
#include "render/dxf_export.h"

#include "foundation/errors.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "platform/file_bytes.h"
#include "platform/process.h"
#include "tests/support/fixture_board.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <set>
#include <sstream>

using namespace render;
using foundation::TPoint;
using foundation::TStyloStyle;

namespace {

// Interpreter for the ezdxf checks. It is a fixed path, not looked up in PATH, and the ezdxf
// module must be importable from it.
constexpr const char* kPython = "/usr/bin/python3";

// Cuts the text at CR LF pairs. A bare LF stays inside its line, and text after the last CR LF is
// not returned: it makes the expectation below fail without stopping the test. An empty text gives
// an empty list and passes.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (std::size_t p; (p = texte.find("\r\n", debut)) != std::string::npos; debut = p + 2)
        r.push_back(texte.substr(debut, p - debut));
    // After the last match debut points just past its CR LF, so it equals the size exactly when
    // nothing follows the final line ending.
    EXPECT_EQ(debut, texte.size()) << "every line ends with CR LF";
    return r;
}

// The (code, value) pairs of the entities section.
std::vector<std::pair<int, std::string>> Entites(const TDXF& dxf) {
    // ST alternates group codes and values, so the walk goes two lines at a time, and std::stoi
    // throws if the pairing is lost. Collection starts after the ENTITIES pair, which is itself
    // left out, and runs to the end of the list. On a complete file the result therefore also
    // holds the closing ENDSEC and EOF.
    std::vector<std::pair<int, std::string>> r;
    bool dedans = false;
    for (int i = 0; i + 1 < dxf.ST.Count(); i += 2) {
        const int code = std::stoi(dxf.ST[i]);
        const std::string& v = dxf.ST[i + 1];
        if (code == 2 && v == "ENTITIES")
            dedans = true;
        else if (dedans)
            r.emplace_back(code, v);
    }
    return r;
}

// The values of one group code in each entity of that name, in order.
std::vector<std::vector<std::string>> Groupes(const TDXF& dxf, const std::string& entite,
                                              std::initializer_list<int> codes) {
    // A code 0 pair opens an entity and adds an empty list when the name matches, so the size of
    // the result counts entities even if none of the requested codes occurs. Values come out in
    // the order of the file, not in the order of codes, and a repeated code gives several values.
    std::vector<std::vector<std::string>> r;
    bool courante = false;
    for (const auto& [code, v] : Entites(dxf)) {
        if (code == 0) {
            courante = v == entite;
            if (courante)
                r.emplace_back();
            // Code 0 ends here, so asking for it in codes returns nothing. It also closes the
            // previous entity: the points of a VERTEX are not added to the POLYLINE before it.
            continue;
        }
        if (courante)
            for (int c : codes)
                if (c == code)
                    r.back().push_back(v);
    }
    return r;
}

// A temporary folder with the path of one export in it. tmp must stay declared before fichier,
// because members are initialised in declaration order and the path is built from tmp.
struct Exportation {
    test_support::DossierTemporaire tmp;
    std::string fichier = tmp.Fichier("carte.dxf");
    // The defaults are the finest unit, ten drawing units per board unit, with colours kept; nb
    // set to true asks for black and white.
    TOptionDXF Option(TUnitDXF u = TUnitDXF::udxf1000, bool nb = false) const {
        return TOptionDXF{fichier, u, nb};
    }
};

std::unique_ptr<model::TVardo> CircuitVide() {
    return std::make_unique<model::TVardo>(model::TCVis{});
}

} // namespace

// Any change in a header value, a table entry or their order breaks this comparison. The expected
// text stops right after the opening of ENTITIES, with no ENDSEC or EOF, because EcrireFichier is
// called directly on a section that was never closed. The accented letters are single bytes
// (\xE9), which shows that the file is not written in UTF-8.
TEST(ExportDxf, EnTeteOctetPourOctet) {
    TDXF dxf(TOptionDXF{});
    dxf.AddHeader();
    dxf.AddSectionEntities();
    // The header as written, handles on: $HANDLING 1 and the next handle.
    const char* attendu =
        "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n9\r\n$CLAYER\r\n8\r\n"
        "COUCHE_1\r\n9\r\n$HANDLING\r\n70\r\n1\r\n9\r\n$HANDSEED\r\n5\r\n30\r\n9\r\n$INSBASE\r\n"
        "10\r\n0\r\n20\r\n0\r\n30\r\n0\r\n9\r\n$THICKNESS\r\n40\r\n0\r\n9\r\n$UCSNAME\r\n2\r\n"
        "UCS_F1\r\n9\r\n$WORLDVIEW\r\n70\r\n1\r\n9\r\n$LTSCALE\r\n40\r\n15\r\n0\r\nENDSEC\r\n"
        "0\r\nSECTION\r\n2\r\nTABLES\r\n"
        "0\r\nTABLE\r\n2\r\nAPPID\r\n70\r\n1\r\n0\r\nAPPID\r\n2\r\nTASK\r\n70\r\n0\r\n0\r\n"
        "ENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nLTYPE\r\n70\r\n2\r\n"
        "0\r\nLTYPE\r\n2\r\nCONTINUOUS\r\n70\r\n0\r\n3\r\nSolid line\r\n72\r\n65\r\n73\r\n0\r\n"
        "40\r\n0\r\n"
        "0\r\nLTYPE\r\n2\r\nACAD_ISO03W100\r\n70\r\n0\r\n3\r\nCAO pointill\xE9 long\r\n72\r\n65\r\n"
        "73\r\n2\r\n40\r\n30\r\n49\r\n12\r\n49\r\n-18.0\r\n"
        "0\r\nLTYPE\r\n2\r\nACAD_ISO07W100\r\n70\r\n0\r\n3\r\nCAO pointill\xE9 fin\r\n72\r\n65\r\n"
        "73\r\n2\r\n40\r\n3\r\n49\r\n0\r\n49\r\n-3.0\r\n"
        "0\r\nLTYPE\r\n2\r\nACAD_ISO02W100\r\n70\r\n0\r\n3\r\nCAO pointill\xE9 extra long\r\n72\r\n"
        "65\r\n73\r\n2\r\n40\r\n15\r\n49\r\n12\r\n49\r\n-3\r\n"
        "0\r\nLTYPE\r\n2\r\nAXES\r\n70\r\n0\r\n3\r\nCAO "
        "Axe\r\n72\r\n65\r\n73\r\n4\r\n40\r\n50.8\r\n"
        "49\r\n31.75\r\n49\r\n-6.35\r\n49\r\n6.35\r\n49\r\n-6.35\r\n"
        "0\r\nENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nLAYER\r\n70\r\n20\r\n0\r\nLAYER\r\n2\r\nCOUCHE_"
        "1\r\n70\r\n64\r\n62\r\n7\r\n"
        "6\r\nCONTINUOUS\r\n0\r\nENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nUCS\r\n70\r\n6\r\n0\r\nUCS\r\n2\r\nUCSF1\r\n70\r\n64\r\n10\r\n0."
        "000000\r\n"
        "20\r\n0.000000\r\n30\r\n20.000000\r\n11\r\n1.000000\r\n21\r\n0.000000\r\n31\r\n0."
        "000000\r\n"
        "12\r\n0.000000\r\n22\r\n-1.000000\r\n32\r\n0.000000\r\n0\r\nENDTAB\r\n"
        "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    Exportation e;
    // The name is needed only at writing time: the lines above were built with an empty one.
    dxf.Option.FileName = e.fichier;
    dxf.EcrireFichier();
    EXPECT_EQ(platform::LireOctetsFichier(e.fichier), attendu);
}

TEST(ExportDxf, TablesDesUnitesCouleursTypesEtJustifications) {
    struct Unite {
        int32_t v;
        TUnitDXF u;
        int64_t attendu;
    };
    // The factors are 10, 1 and 1/100. The division drops the fraction toward zero on both sides:
    // 150 gives 1, -150 gives -1 and 99 gives 0. The last row, 21474836470, does not fit in 32
    // bits, so the result has to be 64 bits wide.
    for (const Unite& c :
         {Unite{1000, TUnitDXF::udxf1000, 10000}, Unite{-2000, TUnitDXF::udxf1000, -20000},
          Unite{1000, TUnitDXF::udxf100, 1000}, Unite{-2000, TUnitDXF::udxf100, -2000},
          Unite{1000, TUnitDXF::udxf1, 10}, Unite{-2000, TUnitDXF::udxf1, -20},
          Unite{150, TUnitDXF::udxf1, 1}, Unite{-150, TUnitDXF::udxf1, -1},
          Unite{99, TUnitDXF::udxf1, 0},
          Unite{INT32_MAX, TUnitDXF::udxf1000, int64_t{INT32_MAX} * 10}})
        EXPECT_EQ(Conversion_100mm_dxf(c.v, c.u), c.attendu) << c.v;
    // Y is negated before conversion, even at the edge of the range.
    TDXF dxf(TOptionDXF{"", TUnitDXF::udxf1000, false});
    // Negating INT32_MIN overflows 32 bits, so the value must be widened first: 2147483648 * 10 =
    // 21474836480.
    EXPECT_EQ(dxf.Y(INT32_MIN), "21474836480");
    // The same scaling and Y flip for a whole point, returned as numbers instead of text.
    EXPECT_EQ(dxf.Grille({1000, 2000}), (TPointDXF{10000, -20000}));

    struct Couleur {
        TColor c;
        const char* index;
    };
    // TColor keeps red in the low byte, so 0x0000FF is red, DXF index 1, and 0xFF0000 is blue,
    // index 5. The rows rise in numeric value, and neighbours such as 0x0000BE and 0x0000BF stand
    // on the two sides of a change of index. Moving a threshold by one breaks a row. Values above
    // 0xFFFFFF fall back to 0.
    for (const Couleur& c :
         {Couleur{0x000000, "0"},  Couleur{0x0000BE, "0"},
          Couleur{0x0000BF, "1"},  Couleur{0x0000FF, "1"},
          Couleur{0x00407F, "1"},  Couleur{0x004080, "3"},
          Couleur{0x008000, "3"},  Couleur{0x00FF7E, "3"},
          Couleur{0x00FF7F, "2"},  Couleur{0x00FFFF, "2"},
          Couleur{0x407FFE, "2"},  Couleur{0x407FFF, "5"},
          Couleur{0x800000, "5"},  Couleur{0x80403F, "5"},
          Couleur{0x804040, "8"},  Couleur{0x808080, "8"},
          Couleur{0xBFC03F, "8"},  Couleur{0xBFC040, "5"},
          Couleur{0xFF0000, "5"},  Couleur{0xFF007E, "5"},
          Couleur{0xFF007F, "6"},  Couleur{0xFF00FF, "6"},
          Couleur{0xFF7FFE, "6"},  Couleur{0xFF7FFF, "4"},
          Couleur{0xFFFF00, "4"},  Couleur{0xFFFF7E, "4"},
          Couleur{0xFFFF7F, "9"},  Couleur{0xFFFFFF, "9"},
          Couleur{0x1000000, "0"}, Couleur{static_cast<TColor>(0x80000005), "0"}}) {
        EXPECT_EQ(CouleurDXF(c.c, false), c.index) << std::hex << c.c;
        // Black and white overrides the colour, including those out of range.
        EXPECT_EQ(CouleurDXF(c.c, true), "0");
    }

    const std::pair<TStyloStyle, const char*> types[] = {
        {TStyloStyle::pSolid, "CONTINUOUS"},      {TStyloStyle::pPoint1, "ACAD_ISO07W100"},
        {TStyloStyle::pDot, "ACAD_ISO07W100"},    {TStyloStyle::pPoint2, "ACAD_ISO03W100"},
        {TStyloStyle::pPoint3, "ACAD_ISO02W100"}, {TStyloStyle::pDashDot, "AXES"},
        {TStyloStyle::pPointPerso, "AXES"},       {TStyloStyle::pPointBiColor, "AXES"}};
    // Several styles share one line type. Each name expected here is also defined in the LTYPE
    // table of the header, which an entity needs to refer to it.
    for (const auto& [style, nom] : types)
        EXPECT_EQ(TypeLigneDXF(style), nom);

    // Results are values of DXF group 72: 0 left, 1 centre, 2 right. Alignments other than 2 and
    // 6, negative ones included, fall back to left.
    for (const auto& [align, groupe] :
         std::map<int32_t, int>{{0, 0}, {2, 2}, {6, 1}, {1, 0}, {-1, 0}})
        EXPECT_EQ(JustificationHDXF(align), groupe) << align;
    // Results are values of DXF group 73: 1 bottom, 2 middle, 3 top.
    EXPECT_EQ(JustificationVDXF(foundation::TAlignV::avCentre), 2);
    EXPECT_EQ(JustificationVDXF(foundation::TAlignV::avHaut), 3);
    EXPECT_EQ(JustificationVDXF(foundation::TAlignV::avBas), 1);
}

// Builds one component holding each kind of drawing object, then exports it in two units to check
// both the entities and the rounding.
TEST(ExportDxf, ObjetsDuComposant) {
    auto v = CircuitVide();
    auto c = std::make_unique<model::TComposant>();
    c->Divers.Face = model::TFace::fCuCo;
    auto contour = std::make_unique<model::TContour>(TPoint{1000, 2000}, TPoint{3000, 2000});
    contour->Style = TStyloStyle::pPoint2;
    contour->Color = 0x0000FF;
    c->LCo.Add(std::move(contour));
    // Three arcs that differ in their angles: 0 to 90 must stay an ARC, while 30 to 390 (a full
    // turn) and 30 to 30 (equal ends) must both become a CIRCLE.
    c->LAr.Add(
        std::make_unique<model::TArc>(TPoint{0, 0}, 150, 0, 90, 20, foundation::TArcStyle::asExt));
    c->LAr.Add(std::make_unique<model::TArc>(TPoint{0, 0}, 150, 30, 390, 20,
                                             foundation::TArcStyle::asExt));
    c->LAr.Add(
        std::make_unique<model::TArc>(TPoint{0, 0}, 150, 30, 30, 20, foundation::TArcStyle::asExt));
    // A zigzag of 150 points, 10 apart in X, with Y alternating between 0 and 100. Every point
    // must come out as a vertex of one polyline.
    auto zone = std::make_unique<model::TZoneDessin>();
    for (int i = 0; i < 150; ++i)
        zone->LPt.Add(std::make_unique<model::TPointObjet>(TPoint{i * 10, i % 2 * 100}));
    c->LZo.Add(std::move(zone));
    c->LPa.Add(
        render_ui_test::Pad({5000, 5000}, 1, model::kSetCuCo, {150, 100, model::TForme::fRect}));
    render_ui_test::Champ(*c, 1, "Résistance", {100, 200}, 90);
    c->Champ[1].AlignH = 6;
    // An odd height, to show the order of the operations: 301 div 2 = 150, then * 10 = 1500.
    // Scaling before halving would give 1505.
    c->Champ[1].Police.Haut = 301;
    // A hidden field must leave no TEXT entity; the expectations below accept a single one.
    c->Champ[2].Visible = false;
    v->ListC.Add(std::move(c));

    // OptionExportDXF() gives access to settings shared between tests, so they are reset here;
    // otherwise the faces left by an earlier test would decide what is exported.
    OptionExportDXF() = TOptionExportDXF{};
    for (TUnitDXF u : {TUnitDXF::udxf1000, TUnitDXF::udxf1}) {
        TDXF dxf(TOptionDXF{"", u, false});
        // No header is needed here, but this call is: Entites ignores what comes before the
        // ENTITIES pair.
        dxf.AddSectionEntities();
        for (const model::TComposant* co : v->ListC) {
            dxf.AddDessinComposant(*co);
            dxf.AddChampsComposant(*co);
            dxf.AddPastillesComposant(*co);
        }
        const auto lignes = Groupes(dxf, "LINE", {6, 62, 10, 20, 11, 21});
        // One line for the contour and two for the pad cross, in the order of the calls above. It
        // is an ASSERT because the indexes below rely on the three being there.
        ASSERT_EQ(lignes.size(), 3u);
        if (u == TUnitDXF::udxf1000) {
            EXPECT_EQ(lignes[0], (std::vector<std::string>{"ACAD_ISO03W100", "1", "10000", "-20000",
                                                           "30000", "-20000"}));
            // The pad cross: (X ± L div 2, Y) and (X, Y ± H div 2).
            EXPECT_EQ(lignes[1], (std::vector<std::string>{"CONTINUOUS", "0", "50750", "-50000",
                                                           "49250", "-50000"}));
            // The pad is 150 by 100 around (5000, 5000). Half the height is 50, so Y runs from
            // 5050 to 4950, which gives -50500 and -49500 once flipped and scaled.
            EXPECT_EQ(lignes[2], (std::vector<std::string>{"CONTINUOUS", "0", "50000", "-50500",
                                                           "50000", "-49500"}));
            // Groups 10/20 and 11/21 both carry the anchor of the field. Alignment 6 gives the 1
            // of group 72.
            EXPECT_EQ(
                Groupes(dxf, "TEXT", {10, 20, 11, 21, 40, 1, 50, 72, 73}),
                (std::vector<std::vector<std::string>>{
                    {"1000", "-2000", "1000", "-2000", "1500", "Résistance", "90", "1", "3"}}));
        } else {
            EXPECT_EQ(lignes[0],
                      (std::vector<std::string>{"ACAD_ISO03W100", "1", "10", "-20", "30", "-20"}));
            // Heights and radii keep their hundredths in millimetres.
            EXPECT_EQ(Groupes(dxf, "ARC", {40}), (std::vector<std::vector<std::string>>{{"1.5"}}));
            // 150 / 100 = 1.5, where a coordinate of 150 would be cut to 1: sizes do not go
            // through the whole-number conversion.
            EXPECT_EQ(Groupes(dxf, "TEXT", {40}), (std::vector<std::vector<std::string>>{{"1.5"}}));
        }
        // Angles are in degrees and do not change with the unit.
        EXPECT_EQ(Groupes(dxf, "ARC", {50, 51}),
                  (std::vector<std::vector<std::string>>{{"0", "90"}}));
        EXPECT_EQ(Groupes(dxf, "CIRCLE", {6}).size(), 2u);
        // Group 66 set to 1 announces that vertices follow; group 70 set to 1 closes the polyline.
        EXPECT_EQ(Groupes(dxf, "POLYLINE", {66, 70}),
                  (std::vector<std::vector<std::string>>{{"1", "1"}}));
        EXPECT_EQ(Groupes(dxf, "VERTEX", {10}).size(), 150u);
        // With no code requested, the size still counts the entities. One SEQEND ends the vertex
        // list of the one polyline.
        EXPECT_EQ(Groupes(dxf, "SEQEND", {}).size(), 1u);
    }
}

TEST(ExportDxf, FacesChoisiesNoirEtBlancEtHandlesUniques) {
    // Entry 9 is the outline colour; 0x00FFFF is yellow, so index 2 is expected below.
    model::OptionCourante().Couleur[9] = 0x00FFFF;
    auto v = render_ui_test::CircuitFixture("");
    Exportation e;
    // No face chosen: only the outline, in the outline colour.
    OptionExportDXF() = TOptionExportDXF{};
    OptionExportDXF().Faces = 0;
    ExporterDXF(*v, e.Option());
    // This TDXF exports nothing. Its list is filled from the written file so that Entites and
    // Groupes can read the result back.
    TDXF lu(e.Option());
    lu.ST = foundation::TStringList(Lignes(platform::LireOctetsFichier(e.fichier)));
    std::set<std::string> entites;
    for (const auto& [code, val] : Entites(lu))
        if (code == 0 && val != "ENDSEC" && val != "EOF")
            entites.insert(val);
    // With no face chosen, no arc, text or polyline may slip through; ENDSEC and EOF were filtered
    // out because Entites runs to the end of the file.
    EXPECT_EQ(entites, (std::set<std::string>{"LINE"}));
    EXPECT_EQ(Groupes(lu, "LINE", {62}),
              (std::vector<std::vector<std::string>>(4, std::vector<std::string>{"2"})));

    // Every face, black and white: every colour is 0, every handle unique and
    // below the seed the header gives.
    OptionExportDXF() = TOptionExportDXF{};
    ExporterDXF(*v, e.Option(TUnitDXF::udxf100, true));
    const auto lignes = Lignes(platform::LireOctetsFichier(e.fichier));
    std::set<std::string> handles;
    uint64_t graine = 0;
    int couleurs = 0;
    // Colours are checked from the ENTITIES section on. The LAYER table before it gives its layer
    // colour 7, which would fail the check.
    bool section = false;
    for (std::size_t i = 0; i + 1 < lignes.size(); i += 2) {
        section = section || (lignes[i] == "2" && lignes[i + 1] == "ENTITIES");
        if (section && lignes[i] == "62") {
            ++couleurs;
            EXPECT_EQ(lignes[i + 1], "0");
        }
        // The seed is in the pair after its name, (5, value), so the value stands three lines
        // after the 9, in hexadecimal. That pair also has code 5, hence the look at the preceding
        // line to keep the seed out of the handles. The header comes first in the file, so graine
        // is known before the first handle is compared.
        if (lignes[i] == "9" && lignes[i + 1] == "$HANDSEED")
            graine = std::stoull(lignes[i + 3], nullptr, 16);
        else if (lignes[i] == "5" && i > 0 && lignes[i - 1] != "$HANDSEED") {
            EXPECT_TRUE(handles.insert(lignes[i + 1]).second) << lignes[i + 1];
            EXPECT_LT(std::stoull(lignes[i + 1], nullptr, 16), graine);
        }
    }
    // These minimums keep the loop from passing on an almost empty export, where few colours or
    // handles would have been checked.
    EXPECT_GT(couleurs, 50);
    EXPECT_GT(handles.size(), 100u);
}

TEST(ExportDxf, EchecsSansFichierEcrit) {
    auto v = render_ui_test::CircuitFixture("");
    Exportation e;
    OptionExportDXF() = TOptionExportDXF{};
    TOptionDXF o = e.Option();
    // The folder "absent" is not created, so the file cannot be opened for writing.
    o.FileName = e.tmp.Fichier("absent/carte.dxf");
    EXPECT_THROW(ExporterDXF(*v, o), platform::EFichier);
    EXPECT_FALSE(std::filesystem::exists(o.FileName));
    // A text the file's code page cannot hold is refused, not dropped.
    v->ListC[0]->Champ[1].Text = "R\xE2\x84\xA6"; // an Ohm sign
    EXPECT_THROW(ExporterDXF(*v, e.Option()), foundation::EConversion);
    // The folder exists this time, so the failure comes from the text alone, and it must leave no
    // partial file behind.
    EXPECT_FALSE(std::filesystem::exists(e.fichier));
}

// ---- Outside readers

namespace {

// What ezdxf reads: one line a fact.
constexpr const char* kLecture = R"(
import sys, ezdxf
from collections import Counter
doc = ezdxf.readfile(sys.argv[1])
print("version", doc.dxfversion)
print("ltscale", doc.header.get("$LTSCALE"))
print("clayer", doc.header.get("$CLAYER"))
for lt in doc.linetypes:
    print("ltype", lt.dxf.name, [t.value for t in lt.pattern_tags.tags if t.code == 40])
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color)
msp = doc.modelspace()
counts = Counter(e.dxftype() for e in msp)
for k in sorted(counts):
    print("count", k, counts[k])
print("layers", sorted(set(e.dxf.layer for e in msp)))
for e in msp.query("POLYLINE"):
    print("vertices", len(e.vertices))
for e in msp.query("TEXT"):
    print("text", e.dxf.text, e.dxf.height, e.dxf.halign, e.dxf.valign, e.dxf.rotation)
first = msp.query("LINE")[0]
print("line", first.dxf.start.x, first.dxf.start.y, first.dxf.end.x, first.dxf.end.y)
)";

// Compares whole lines, so "count ARC 1" is not found in "count ARC 12".
bool Trouver(const std::string& sortie, const std::string& ligne) {
    std::istringstream f(sortie);
    for (std::string l; std::getline(f, l);)
        if (l == ligne)
            return true;
    return false;
}

} // namespace

TEST(ExportDxfLecteurs, EzdxfAuditEtRelecture) {
    model::OptionCourante().Couleur[9] = 0x00FFFF;
    auto v = render_ui_test::CircuitFixture("");
    Exportation e;
    OptionExportDXF() = TOptionExportDXF{};
    // In this unit a drawing unit equals a board unit, so the coordinates read back can be
    // compared directly with those of the board.
    ExporterDXF(*v, e.Option(TUnitDXF::udxf100));

    const auto audit = test_support::Lancer(kPython, {"-m", "ezdxf", "audit", e.fichier});
    ASSERT_TRUE(audit.Termine) << audit.Sortie;
    EXPECT_EQ(audit.CodeSortie, 0) << audit.Sortie;
    // Nothing but the file's line and the verdict: no error, no fix.
    std::istringstream sortie(audit.Sortie);
    // Blank lines are dropped and the rest is compared as a whole, so an extra message from the
    // audit fails the test even when the exit code is 0.
    std::vector<std::string> verdict;
    for (std::string l; std::getline(sortie, l);)
        if (!l.empty())
            verdict.push_back(l);
    EXPECT_EQ(verdict,
              (std::vector<std::string>{"auditing file: " + e.fichier, "No errors found."}));

    // With -c, Python puts the next argument in sys.argv[1], where the script looks for the file.
    const auto lu = test_support::Lancer(kPython, {"-c", kLecture, e.fichier});
    ASSERT_EQ(lu.CodeSortie, 0) << lu.Sortie;
    const std::string& s = lu.Sortie;
    // The number after each line type is its total pattern length, which must match the sum of its
    // dashes and gaps: for AXES, 31.75 + 6.35 + 6.35 + 6.35 = 50.8.
    for (const char* ligne :
         {"version AC1009", "ltscale 15.0", "clayer COUCHE_1", "layer COUCHE_1 7",
          "layers ['COUCHE_1']", "ltype CONTINUOUS [0.0]", "ltype ACAD_ISO03W100 [30.0]",
          "ltype ACAD_ISO07W100 [3.0]", "ltype ACAD_ISO02W100 [15.0]", "ltype AXES [50.8]"})
        EXPECT_TRUE(Trouver(s, ligne)) << ligne << " in\n" << s;

    // Counts from the board: lines for the outline, the contours and two per
    // pad; circles and arcs for the arcs; one polyline per zone; a text per
    // visible field.
    int lignes = v->ListB.Count(), cercles = 0, arcs = 0, zones = 0, textes = 0;
    std::vector<int> sommets;
    for (const model::TComposant* c : v->ListC) {
        lignes += c->LCo.Count() + 2 * c->LPa.Count();
        // The conditional picks the counter to increase. Its condition repeats the rule for full
        // circles: equal angles, or angles 360 apart.
        for (const model::TArc* a : c->LAr)
            (a->Debut == a->Fin || std::abs(a->Debut - a->Fin) == 360 ? cercles : arcs)++;
        for (const model::TZoneDessin* z : c->LZo) {
            ++zones;
            sommets.push_back(z->LPt.Count());
        }
        // Fields are numbered from 1 to 4; Visible adds 0 or 1.
        for (int i = 1; i <= 4; ++i)
            textes += c->Champ[i].Visible;
    }
    EXPECT_TRUE(Trouver(s, "count LINE " + std::to_string(lignes))) << s;
    EXPECT_TRUE(Trouver(s, "count CIRCLE " + std::to_string(cercles))) << s;
    EXPECT_TRUE(Trouver(s, "count ARC " + std::to_string(arcs))) << s;
    EXPECT_TRUE(Trouver(s, "count POLYLINE " + std::to_string(zones))) << s;
    EXPECT_TRUE(Trouver(s, "count TEXT " + std::to_string(textes))) << s;
    ASSERT_GT(zones, 1);
    for (int n : sommets)
        EXPECT_NE(s.find("vertices " + std::to_string(n)), std::string::npos);
    // The first outline piece, Y upward; a field at 45 degrees with its degree
    // sign, right code page, half its font height.
    EXPECT_TRUE(Trouver(s, "line 0.0 -0.0 6000.0 -0.0") || Trouver(s, "line 0.0 0.0 6000.0 0.0"))
        << s;
    // After the text come its height, horizontal and vertical justification, and rotation: 0 is
    // left and 3 is top.
    EXPECT_TRUE(Trouver(s, "text 45° 75.0 0 3 45.0")) << s;

    // In millimetres the text keeps its real height, under any locale.
    ExporterDXF(*v, e.Option(TUnitDXF::udxf1));
    const auto mm = test_support::Lancer(kPython, {"-c", kLecture, e.fichier});
    ASSERT_EQ(mm.CodeSortie, 0) << mm.Sortie;
    EXPECT_TRUE(Trouver(mm.Sortie, "text 45° 0.75 0 3 45.0")) << mm.Sortie;
}

TEST(ExportDxfLecteurs, LibreCadDessineUnePage) {
    auto v = render_ui_test::CircuitFixture("");
    Exportation e;
    OptionExportDXF() = TOptionExportDXF{};
    ExporterDXF(*v, e.Option());
    // LibreCAD writes the page beside the drawing, fitted to an A4 sheet.
    const std::string pdf = e.tmp.Fichier("carte.pdf");
    // LibreCAD gets settings and runtime folders of its own, so runs of this
    // test side by side never share them.
    const std::string maison = e.tmp.Fichier("maison");
    std::filesystem::create_directories(maison + "/run");
    // The XDG rules require the runtime folder to be accessible to its owner alone.
    std::filesystem::permissions(maison + "/run", std::filesystem::perms::owner_all);
    // The offscreen platform lets Qt run without a display. These variables must be set before
    // Lancer, since a process receives its environment when it starts.
    test_support::VariableTemporaire qpa{"QT_QPA_PLATFORM", "offscreen"};
    test_support::VariableTemporaire home{"HOME", maison};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", maison + "/config"};
    test_support::VariableTemporaire run{"XDG_RUNTIME_DIR", maison + "/run"};
    const auto r = test_support::Lancer("librecad", {"dxf2pdf", "-a", e.fichier});
    ASSERT_TRUE(r.Termine);
    EXPECT_EQ(r.CodeSortie, 0) << r.Sortie;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string image = e.tmp.Fichier("page");
    // At 30 dots per inch an A4 page is about 248 by 351 pixels, enough to tell a drawing from a
    // blank page. With -singlefile the output is named page.pgm, without a page number.
    const auto raster =
        test_support::Lancer("pdftoppm", {"-r", "30", "-gray", "-singlefile", pdf, image});
    ASSERT_EQ(raster.CodeSortie, 0);
    // A PGM page: count the pixels that are not white.
    const std::string pgm = platform::LireOctetsFichier(image + ".pgm");
    std::istringstream f(pgm);
    // The stream takes the global locale when it is built; the classic one keeps digit grouping
    // rules out of the reading of the sizes.
    f.imbue(std::locale::classic());
    std::string magie;
    int l = 0, h = 0, max = 0;
    f >> magie >> l >> h >> max;
    // A single whitespace byte separates the maximum from the pixels. Taking exactly one matters,
    // because a pixel byte can itself have the value of a space; tellg then gives the first pixel.
    f.get();
    ASSERT_EQ(magie, "P5");
    const std::string pixels = pgm.substr(static_cast<std::size_t>(f.tellg()));
    // One byte per pixel: a header read wrongly or a truncated image shows up here.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(l) * static_cast<std::size_t>(h));
    int encre = 0;
    // unsigned char is needed: where char is signed, white (255) would read as -1 and count as
    // ink. Greys of 200 and above count as paper.
    for (unsigned char p : pixels)
        encre += p < 200;
    EXPECT_GT(encre, 500) << "blank page";
}
