// Printing without a printer: the printer's description and its texts, the
// print transform and colour rule, one side of a board printed call by call
// on the recording canvas (negative printing, silkscreen kinds, smoothing,
// title), the print job's failure path, and what the print dialog and the
// page setup decide (sides, composed title, preview checks, page check).
#include "render/print_setup.h"
#include "render/printer_pages.h"
#include "render/printing.h"

#include "platform/errors.h"
#include "render_test_util.h"
#include "tests/support/printer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace render;
using namespace render_test;
using model::TFace;
using platform::RecordingCanvas;

namespace {

using print_fixture::ImprimanteTest;

// The fixture's printer making two copies.
TDescriptionImprimante Imprimante600() {
    // The qualified call is needed: this function has the same name as the fixture's, and
    // unqualified it would call itself without end. The second copy is what "Nombre de copies: 2"
    // in the information text reports.
    TDescriptionImprimante d = print_fixture::Imprimante600();
    d.Copies = 2;
    return d;
}

// The calls that use a solid brush of that colour.
int NombreRemplis(const std::vector<std::string>& appels, const std::string& debut,
                  foundation::TColor c) {
    // The prefix must match at the very start of the call's text and may stop early, which leaves
    // free the coordinates a test does not want to fix. "Rectangle(529,765", for example, accepts
    // whatever right and bottom edges the text's size gives.
    const std::string b = Brush(c);
    return static_cast<int>(std::count_if(appels.begin(), appels.end(), [&](const std::string& a) {
        return a.rfind(debut, 0) == 0 && a.find(b) != std::string::npos;
    }));
}

std::unique_ptr<model::TVardo> Circuit() {
    auto v = std::make_unique<model::TVardo>(model::TCVis{});
    // DessinCircuit takes the job's title from this name, without folder or extension: "ampli".
    v->FileName = "/tmp/cartes/ampli.kv5";
    // The margins are set by hand because a new sheet takes those of the printer current at that
    // moment. Without this the expected pixels would depend on which fixture is alive.
    v->Dive.Feuille->MargeH = v->Dive.Feuille->MargeB = 500;
    v->Dive.Feuille->MargeD = v->Dive.Feuille->MargeG = 500;
    return v;
}

// Appends to the outline in the order given, without clearing it first. The list owns the new
// points, and their order is the one in which the polygon is later recorded.
void AjouterPoints(model::TPlanMasse& p, std::initializer_list<foundation::TPoint> points) {
    for (foundation::TPoint q : points)
        p.Forme.LPt.Add(std::make_unique<model::TPointObjet>(q));
}

TImpression Impression600() {
    TImpression imp;
    // At 600 dpi a length in hundredths of a millimetre becomes pixels by x * 600 / 2540. Board
    // 762 is therefore pixel 180, and the offset of -180 brings it to pixel 0. Every pixel
    // expected from this state rests on that: board 1000 is 236 - 180 = 56.
    imp.Resolution = 600;
    imp.DecalageImpressionX = -180;
    imp.DecalageImpressionY = -180;
    imp.NiveauGrisImpression = model::TNiveauGris::ngColor;
    return imp;
}

} // namespace

// ---- The printer

TEST(ImprimantePages, SansImprimante) {
    ImprimanteTest aucune(std::nullopt);
    EXPECT_FALSE(ImprimanteConnectee());
    EXPECT_TRUE(AucuneImprimante);
    // The margins start at 9 and the size at 0, so the values checked below can only come from the
    // calls. The margins are set to zero although the function returns false, and the size becomes
    // 1 x 1, not 0.
    int32_t h = 9, b = 9, d = 9, g = 9, x = 0, y = 0;
    EXPECT_FALSE(MargesImprimante(h, b, d, g, true));
    EXPECT_EQ(h + b + d + g, 0);
    DimensionsImprimante(x, y, false);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(TexteInfoImprimante(false), "Aucune imprimante");
    std::string label;
    EXPECT_FALSE(TexteImprimante(label));
    EXPECT_EQ(label, "( Aucune imprimante connectée )");
    // A new sheet then has no margins.
    model::T1Feuille f("t");
    EXPECT_EQ(f.MargeH, 0);
}

TEST(ImprimantePages, Imprimante600dpi) {
    ImprimanteTest imprimante(Imprimante600());
    ASSERT_TRUE(ImprimanteConnectee());
    EXPECT_EQ(ResolutionImprimante, 600);
    // 600 dots at 600 dpi make one inch, which is 2540 hundredths of a millimetre.
    EXPECT_EQ(CentiemesImprimante(600), 2540);
    int32_t h, b, d, g;
    // The last argument chooses between the exact margins (false) and margins cut to whole
    // millimetres (true). The page setup's checks further down compare with the cut value, 400,
    // while new sheets get the exact 423.
    ASSERT_TRUE(MargesImprimante(h, b, d, g, false));
    EXPECT_EQ(h, 423);
    EXPECT_EQ(g, 423);
    // Whole millimetres: 4.23 mm becomes 4.00 mm.
    ASSERT_TRUE(MargesImprimante(h, b, d, g, true));
    EXPECT_EQ(h, 400);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(d, 400);
    EXPECT_EQ(g, 400);
    int32_t x, y;
    // With true the long side comes first: the same 21002 x 29701 paper is read in landscape, then
    // in portrait.
    DimensionsImprimante(x, y, true);
    EXPECT_EQ(x, 29701);
    EXPECT_EQ(y, 21002);
    DimensionsImprimante(x, y, false);
    EXPECT_EQ(x, 21002);
    EXPECT_EQ(y, 29701);
    // Only the margins are cut to whole millimetres here; the paper keeps its exact 21002 x 29701.
    EXPECT_EQ(PageImprimante(model::TOrientationImprimante::poPortrait, true),
              (TPage{21002, 29701, 400, 400, 400, 400, model::TOrientationImprimante::poPortrait}));
    std::string label;
    EXPECT_TRUE(TexteImprimante(label));
    EXPECT_EQ(label, "( Bureau [usb://Bureau] )");
    // The text uses a bare carriage return between lines and gives the exact margins, 4.23 mm, not
    // the cut ones.
    EXPECT_EQ(TexteInfoImprimante(false),
              "Imprimante active: Bureau\r\rPort de connexion: usb://Bureau\r"
              "Orientation: Portrait\rDimensions: X = 210.02mm, Y = 297.01mm\r"
              "Marges: Haute=4.23mm, Basse=4.23mm, Droite=4.23mm, Gauche=4.23mm\r"
              "Résolution: 600 dpi\rImprimante couleur\rRecto verso: Non\rNombre de copies: 2");
    // The sheets of new boards take the printer's margins (not cut).
    model::T1Feuille f("t");
    EXPECT_EQ(f.MargeH, 423);
    EXPECT_EQ(f.MargeD, 423);
}

TEST(ImprimantePages, PortInconnuEtErreur) {
    TDescriptionImprimante d = Imprimante600();
    d.Port.clear();
    d.Couleur = false;
    {
        // The inner block ends this fixture before the next one starts, so the two descriptions
        // are never current together.
        ImprimanteTest imprimante(d);
        EXPECT_EQ(NomEtPortImprimante(), "Bureau [Port non valide]");
        EXPECT_NE(TexteInfoImprimante(false).find("Imprimante Noir && Blanc"), std::string::npos);
    }
    // A printer in error counts as no printer at all: it is not connected, AucuneImprimante is
    // set, and the resolution is 300 instead of the 600 of its description.
    d.Erreur = true;
    ImprimanteTest enErreur(d);
    EXPECT_FALSE(ImprimanteConnectee());
    EXPECT_EQ(ResolutionImprimante, 300);
    EXPECT_TRUE(AucuneImprimante);
}

// ---- Transform and colours

TEST(TransformImpression, LongueursEtPoints) {
    TImpression imp = Impression600();
    // 2540 hundredths of a millimetre are one inch, so 600 pixels. The second argument says
    // whether the print scale applies: at 0.5 the same length gives 300 with true and still 600
    // with false.
    EXPECT_EQ(LongueurImprimante(imp, true, 2540), 600);
    imp.EchelleImpression = 0.5;
    EXPECT_EQ(LongueurImprimante(imp, true, 2540), 300);
    EXPECT_EQ(LongueurImprimante(imp, false, 2540), 600);
    imp.EchelleImpression = 1;
    // Board 762 falls on the canvas origin.
    EXPECT_EQ(PointImprimante(imp, {762, 762}), (foundation::TPoint{0, 0}));
    // The placement shifts board points, not sheet points.
    imp.DepVardo = {254, 508};
    // The shift of 254 and 508 is 60 and 120 pixels at 600 dpi, added to a point that was at the
    // origin. Sheet points ignore it, so moving the board does not move the page's own background.
    EXPECT_EQ(PointImprimante(imp, {762, 762}), (foundation::TPoint{60, 120}));
    EXPECT_EQ(PointFeuilleImprimante(imp, {762, 762}), (foundation::TPoint{0, 0}));
}

TEST(TransformImpression, RegleDesCouleurs) {
    struct Cas {
        model::TNiveauGris mode;
        bool negatif;
        foundation::TColor attendu;
    };
    // In grey the colour becomes the mean of its three channels: 0x0000FF gives 255 / 3 = 85, or
    // 0x55 in each. In black and white it becomes black. Negative printing turns it white whatever
    // the mode, because the colour asked for is that of copper.
    const Cas cas[] = {{model::TNiveauGris::ngColor, false, 0x0000FF},
                       {model::TNiveauGris::ngNG, false, 0x555555},
                       {model::TNiveauGris::ngNB, false, 0x000000},
                       {model::TNiveauGris::ngColor, true, 0xFFFFFF},
                       {model::TNiveauGris::ngNB, true, 0xFFFFFF}};
    for (const Cas& c : cas) {
        TImpression imp;
        imp.NiveauGrisImpression = c.mode;
        imp.NegatifImpression = c.negatif;
        EXPECT_EQ(CouleurImpression(imp, 0x0000FF), c.attendu);
        // The background depends on the negative flag alone, not on the colour mode.
        EXPECT_EQ(CouleurFondImpression(imp), c.negatif ? 0x000000u : 0xFFFFFFu);
    }
}

// ---- One side

// In negative printing, what is not copper prints black: the sheet's
// background (once per job), plane clearances and plane segments, empty
// planes, holes and opaque text backgrounds; copper prints white.
TEST(ImprimerCote, NegatifSansCuivreEnNoir) {
    auto v = Circuit();
    v->PMasse.Tipe = model::TTipePlanMasse::pmIsol;
    v->PMasse.Face = model::kSetCu;
    // The corners 1000 and 5000 fall on pixels 236 - 180 = 56 and 1181 - 180 = 1001, which are the
    // ones searched for in the polygon below.
    AjouterPoints(v->PMasse, {{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}});
    // This clearance has the same centre as the component's pad but is larger, 400 against 300.
    // The two discs are told apart by their corners: centre 292, then 47 pixels each way for the
    // clearance and 35 for the pad.
    auto pmp = std::make_unique<model::TPM_Pastille>();
    pmp->Pos = {2000, 2000};
    pmp->DimPm = {400, 400, model::TForme::fRonde};
    pmp->Face = TFace::fCu;
    v->PMasse.ListPMP.Add(std::move(pmp));
    v->PMasse.ListPMS.Add(std::make_unique<model::TPM_Segment>(
        foundation::TPoint{1500, 3000}, foundation::TPoint{4000, 3000}, TFace::fCu, 100));
    // The empty plane lies outside the main plane, from 6000 to 7000, so its polygon has
    // coordinates of its own: 6000 gives 1237 and 7000 gives 1474.
    auto vide = std::make_unique<model::TPlanMasse>();
    vide->Tipe = model::TTipePlanMasse::pmVide;
    vide->Face = model::kSetCu;
    AjouterPoints(*vide, {{6000, 1000}, {7000, 1000}, {7000, 2000}});
    v->ListP.Add(std::move(vide));
    auto c = std::make_unique<model::TComposant>();
    // The pad is on both copper sides, so it prints once in each call to ImprimerCote. The planes
    // and the text are on one side only, hence the counts of 2 and 1 below.
    c->LPa.Add(std::make_unique<model::TPastille>(
        foundation::TPoint{2000, 2000}, 1, 0, model::TStateRoutage::srNone, "",
        foundation::TGenreBroche::simpl, model::kSetCuCo, true,
        model::TDimPastille{300, 300, model::TForme::fRonde},
        model::TDimPastille{300, 300, model::TForme::fRonde},
        model::TDimPastille{100, 100, model::TForme::fRonde}, model::TPGerber::gNone, 0));
    v->ListC.Add(std::move(c));
    auto t = std::make_unique<model::TTexteKV>();
    t->Text = "OUT";
    t->Pos = {3000, 4000};
    t->Police = {"Arial", 200, 0, 0, 0};
    t->Face = model::kSetCu;
    v->ListT.Add(std::move(t));

    TImpression imp = Impression600();
    imp.NegatifImpression = true;
    imp.ParamImp.Face = TFace::fCu;
    RecordingCanvas canvas(5000, 7000);
    // Both sides must be printed with the same imp. The first call sets FondNegatifFait in it and
    // the second reads it; with a fresh state the black background would be painted again over the
    // first side, as both share this canvas.
    ImprimerCote(canvas, imp, *v);
    imp.ParamImp.Face = TFace::fCo;
    ImprimerCote(canvas, imp, *v);
    const auto& a = canvas.Appels;
    // The background: printable part of the sheet, once for both sides.
    EXPECT_EQ(NombreRemplis(a, "Rectangle(118,118,4843,6898)", 0x000000), 1);
    EXPECT_TRUE(imp.FondNegatifFait);
    // The plane white, its clearance and segment black, the empty plane black.
    EXPECT_EQ(NombreRemplis(a, "Polygon(56,56 1001,56 1001,1001 56,1001", 0xFFFFFF), 1);
    EXPECT_EQ(NombreRemplis(a, "RoundRect(245,245,339,339", 0x000000), 1);
    EXPECT_EQ(NombreRemplis(a, "Polygon(1237,56 1474,56 1474,292", 0x000000), 1);
    // A segment shows its colour in the pen, which NombreRemplis does not look at. The width is
    // checked as well: 100 at 600 dpi is 23.6, rounded to 24 pixels.
    EXPECT_EQ(std::count_if(a.begin(), a.end(),
                            [](const std::string& s) {
                                return s.rfind("Line(174,529,765,529)", 0) == 0 &&
                                       s.find("pen($000000,24") != std::string::npos;
                            }),
              1);
    // The pad white, its hole black (on both sides of the job).
    EXPECT_EQ(NombreRemplis(a, "RoundRect(257,257,327,327", 0xFFFFFF), 2);
    EXPECT_EQ(NombreRemplis(a, "RoundRect(280,280,304,304", 0x000000), 2);
    // The text's background black, the text white.
    EXPECT_EQ(NombreRemplis(a, "Rectangle(529,765", 0x000000), 1);
    EXPECT_EQ(Filtrer(a, {"TextOut(529,765,\"OUT\")"}).size(), 1u);
    EXPECT_NE(Filtrer(a, {"TextOut(529,765,\"OUT\")"})[0].find("$FFFFFF"), std::string::npos);
}

// On the silkscreen side only the components whose placement is the kind
// asked for print, with their outline colour.
TEST(ImprimerCote, ImplantationParGenreDeComposant) {
    auto v = Circuit();
    const struct {
        TFace face;
        foundation::TPoint a;
    } composants[] = {{TFace::fCu, {1000, 1000}},
                      {TFace::fCo, {2000, 1000}},
                      {TFace::fCuCo, {3000, 1000}},
                      {TFace::fMixte, {4000, 1000}}};
    // Each outline starts at its own X, so the single line that prints identifies its component.
    // All are 254 long, which is 60 pixels.
    for (const auto& k : composants) {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.Face = k.face;
        c->LCo.Add(std::make_unique<model::TContour>(k.a, foundation::TPoint{k.a.X + 254, k.a.Y}));
        v->ListC.Add(std::move(c));
    }
    TChoixImpression choix;
    // Side 3 with ImCu alone must give exactly one pass. Its first member is the side to print,
    // its second the kind of placement that passes the filter.
    choix.Cote = 3;
    choix.ImCu = true;
    const auto cotes = CotesImpression(choix);
    ASSERT_EQ(cotes.size(), 1u);
    EXPECT_EQ(cotes[0], std::make_pair(TFace::fIm, TFace::fCu));

    TImpression imp = Impression600();
    imp.ParamImp.Face = cotes[0].first;
    imp.ParamImp.FaceImplantation = cotes[0].second;
    RecordingCanvas canvas(5000, 7000);
    ImprimerCote(canvas, imp, *v);
    const auto lignes = Filtrer(canvas.Appels, {"Line("});
    // A component placed on both sides or mixed does not count as one placed on fCu: of the four,
    // one line remains.
    ASSERT_EQ(lignes.size(), 1u);
    // Board 1000 gives 56 and 1254 gives 116, the line of the fCu component. The next one would
    // have started at 292. The text is cut after the bracket because the pen and brush follow it.
    EXPECT_EQ(lignes[0].substr(0, lignes[0].find(')') + 1), "Line(56,56,116,56)");
    EXPECT_NE(lignes[0].find(RecordingCanvas::TexteCouleur(imp.CouleurOption[7])),
              std::string::npos);
}

TEST(ImprimerCote, PisteLisseeEtTitre) {
    auto v = Circuit();
    // A track of no length, smoothed: one disc.
    v->ListS.Add(std::make_unique<model::TSegment>(
        foundation::TPoint{1016, 1016}, foundation::TPoint{1016, 1016}, 0, 1, TFace::fCu, 254));
    // Board 1016 is pixel 240 - 180 = 60 and the width of 254 is 60 pixels, so the disc runs from
    // 30 to 90 with corners rounded over its full size. A polygon as well would mean that a body
    // was drawn between two identical ends.
    TImpression imp = Impression600();
    imp.ParamImp.Lisser = true;
    imp.ParamImp.Bordure = false;
    imp.ParamImp.Titre = {"ampli", TPositionTitre::tHaut};
    RecordingCanvas canvas(4000, 6000);
    ImprimerCote(canvas, imp, *v);
    EXPECT_EQ(Filtrer(canvas.Appels, {"RoundRect(", "Polygon("}).size(), 1u);
    EXPECT_EQ(Filtrer(canvas.Appels, {"RoundRect(30,30,90,90,60,60)"}).size(), 1u);
    // The title centred on the printable width, at its top; then at its
    // bottom (the recording canvas's cell is the font height: 5 mm, 118 px).
    auto titre = Filtrer(canvas.Appels, {"TextOut("});
    ASSERT_EQ(titre.size(), 1u);
    // No printable zone has been set yet, so the whole canvas counts: half of 4000 is 2000, and
    // the top is 0.
    EXPECT_EQ(titre[0].substr(0, titre[0].find(')') + 1), "TextOut(2000,0,\"ampli\")");
    imp.ParamImp.Titre.Pos = TPositionTitre::tBas;
    // With a zone, the centre is (100 + 3900) / 2 = 2000 and the title rests on the zone's bottom,
    // not the canvas's: 5900 - 118 = 5782.
    imp.ZoneImprimable = {100, 100, 3900, 5900};
    // The calls add up from one print to the next, so without clearing them the first title would
    // be found again.
    canvas.Appels.clear();
    ImprimerCote(canvas, imp, *v);
    titre = Filtrer(canvas.Appels, {"TextOut("});
    ASSERT_EQ(titre.size(), 1u);
    EXPECT_EQ(titre[0].substr(0, titre[0].find(')') + 1), "TextOut(2000,5782,\"ampli\")");
}

// ---- The job

namespace {

// Stands in for the system's print job and writes down the order of the calls it gets. Either
// ending, Terminer or Abandonner, puts enCours back to false, so a test can tell from EnCours()
// that no job is left open.
class TravailFaux : public TTravailImpression {
public:
    std::vector<std::string> Journal;
    // Not owned, and it must be set before DessinCircuit runs, since Page() dereferences it
    // without a check. The same canvas serves for every page.
    RecordingCanvas* canvas = nullptr;
    bool enCours = false;
    void DefinirTitre(const std::string& t) override { Journal.push_back("titre " + t); }
    void Commencer() override {
        Journal.push_back("commencer");
        enCours = true;
    }
    platform::Canvas& Page() override { return *canvas; }
    void Terminer() override {
        Journal.push_back("terminer");
        enCours = false;
    }
    void Abandonner() override {
        Journal.push_back("abandonner");
        enCours = false;
    }
    bool EnCours() const override { return enCours; }
};

// Fails only when a text is drawn; all other calls are recorded as usual. The board therefore
// needs a text for the error to happen, and it then happens in the middle of the drawing, after
// the job has begun.
class CanvasEnPanne : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    void TextOut(int32_t, int32_t, std::string_view) override { throw platform::EErreur("panne"); }
};

} // namespace

TEST(DessinCircuit, TravailCompletOuAbandonne) {
    auto v = Circuit();
    TImpression imp = Impression600();
    RecordingCanvas canvas;
    TravailFaux travail;
    travail.canvas = &canvas;
    DessinCircuit(travail, imp, *v);
    // The title is given before the job begins, and nothing follows the normal ending.
    EXPECT_EQ(travail.Journal, (std::vector<std::string>{"titre ampli", "commencer", "terminer"}));

    // An error while drawing abandons the job and reaches the caller.
    auto t = std::make_unique<model::TTexteKV>();
    t->Text = "X";
    t->Face = model::kSetCu;
    v->ListT.Add(std::move(t));
    CanvasEnPanne panne;
    travail.canvas = &panne;
    travail.Journal.clear();
    EXPECT_THROW(DessinCircuit(travail, imp, *v), platform::EErreur);
    // "terminer" must be missing: a job is either ended or abandoned, never both. The exception is
    // thrown again after the job is abandoned, so the caller still learns of the failure.
    EXPECT_EQ(travail.Journal,
              (std::vector<std::string>{"titre ampli", "commencer", "abandonner"}));
    EXPECT_FALSE(travail.EnCours());
}

// ---- The dialogs' decisions

TEST(ChoixImpression, TitreCompose) {
    struct Cas {
        const char *titre, *date, *heure, *attendu;
    };
    // The parts are joined by " / " and the empty ones are left out together with their separator.
    // With no date, "Ampli" and "12h13" give "Ampli / 12h13", without a double separator.
    const Cas cas[] = {{"Ampli", "21/12/2026", "12h13", "Ampli / 21/12/2026 / 12h13"},
                       {"", "21/12/2026", "12h13", "21/12/2026 / 12h13"},
                       {"Ampli", "", "12h13", "Ampli / 12h13"},
                       {"Ampli", "", "", "Ampli"},
                       {"", "", "12h13", "12h13"},
                       {"", "", "", ""}};
    for (const Cas& c : cas)
        EXPECT_EQ(TitreCompose(c.titre, c.date, c.heure), c.attendu) << c.attendu;
}

TEST(ChoixImpression, EchelleEtDecalages) {
    TChoixImpression choix;
    choix.Echelle1 = false;
    choix.Echelle = 0.5;
    // The last two arguments are the physical offsets in pixels. They are subtracted from the -180
    // that puts board 762 at zero: -180 - 100 = -280 and -180 - 80 = -260. The scale of 0.5 halves
    // neither.
    TImpression imp = RemplirParamImp(choix, 600, 100, 80);
    EXPECT_EQ(imp.EchelleImpression, 0.5);
    // Unscaled: board 762 on the paper's edge, less the physical offsets.
    EXPECT_EQ(imp.DecalageImpressionX, -280);
    EXPECT_EQ(imp.DecalageImpressionY, -260);
    choix.Echelle1 = true;
    // Echelle still holds 0.5 here: the full-size choice wins over the value entered.
    EXPECT_EQ(RemplirParamImp(choix, 600, 0, 0).EchelleImpression, 1);
    choix.Echelle1 = false;
    // A scale of 0 would shrink the whole board to a point, so it is replaced by 1.
    choix.Echelle = 0;
    EXPECT_EQ(RemplirParamImp(choix, 600, 0, 0).EchelleImpression, 1);
}

TEST(ControleMiseEnPage, MessagesParCas) {
    ImprimanteTest imprimante(Imprimante600());
    const std::string fin = "\r( Par comparaison à l'imprimante connectée )\r\r\r\rPoursuivre  ?";
    struct Cas {
        const char* nom;
        int32_t l, h, marge;
        std::string attendu;
    };
    // The paper is 21002 wide and a sheet may exceed it by 100: 21102 passes and 21103 does not.
    // Margins are compared with the cut 400, without tolerance, so 400 passes although the exact
    // margin is 423. In the last case the height is at fault: 29900 is more than 29701 + 100.
    const Cas cas[] = {
        {"A4 et marges de l'imprimante", 21000, 29700, 400, ""},
        {"1 mm de plus: toléré", 21102, 29700, 400, ""},
        {"plus d'1 mm de plus", 21103, 29700, 400, "Feuille trop petite" + fin},
        {"marges trop petites", 21000, 29700, 300,
         "Marge(s) (  Haute Basse Droite Gauche ) trop petite(s)" + fin},
        {"les deux", 21000, 29900, 300,
         "Feuille + Marge(s) (  Haute Basse Droite Gauche ) trop petite(s)" + fin},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ControleMiseEnPage(c.l, c.h, false, c.marge, c.marge, c.marge, c.marge),
                  c.attendu)
            << c.nom;
    // The margins go in the order top, bottom, right, left. Only the second is below 400, and only
    // its name appears in the message.
    EXPECT_EQ(ControleMiseEnPage(21000, 29700, false, 400, 300, 400, 400),
              "Marge(s) (  Basse ) trop petite(s)" + fin);
    // Without a printer there is nothing to compare with, so even an absurd sheet with no margins
    // raises no question.
    ImprimanteTest aucune(std::nullopt);
    EXPECT_EQ(ControleMiseEnPage(90000, 90000, false, 0, 0, 0, 0), "");
}

// The preview's checks: the red paper frame with a 0.5 mm tolerance, red
// dotted lines at too small margins, and the warning text.
TEST(Apercu, ControlesDuPapierEtDesMarges) {
    ImprimanteTest imprimante(Imprimante600());
    struct Cas {
        const char* nom;
        int32_t l, marge;
        std::string texte;
        bool cadre;
    };
    // The tolerance is half that of the page setup: 21052 is 50 over the paper's 21002 and passes,
    // while 21100 is 98 over and gets the frame, though ControleMiseEnPage would accept it. The
    // margins are again compared with 400.
    const Cas cas[] = {{"convient", 21000, 500, "", false},
                       {"0,5 mm de plus: toléré", 21052, 500, "", false},
                       {"1 mm de plus", 21100, 500, "Feuille trop petite", true},
                       {"marges", 21000, 300, "Marges trop petites", false},
                       {"les deux", 21100, 300, "Feuille + marge trop petites", true}};
    for (const Cas& c : cas) {
        auto v = Circuit();
        model::T1Feuille& f = *v->Dive.Feuille;
        f.DimPage = {c.l, 29700};
        f.MargeH = f.MargeB = f.MargeD = f.MargeG = c.marge;
        RecordingCanvas canvas(297, 297);
        EXPECT_EQ(DessinerApercu(canvas, TChoixImpression{}, *v), c.texte) << c.nom;
        // Two signs are needed together: a rectangle starting at the canvas's corner and a red pen
        // two pixels wide. The corner rectangle alone could be the ordinary page.
        const bool cadre =
            !Filtrer(canvas.Appels, {"Rectangle(0,0,"}).empty() &&
            std::any_of(canvas.Appels.begin(), canvas.Appels.end(), [](const std::string& a) {
                return a.find("pen($0000FF,2") != std::string::npos;
            });
        EXPECT_EQ(cadre, c.cadre) << c.nom;
        const bool pointilles =
            std::any_of(canvas.Appels.begin(), canvas.Appels.end(), [](const std::string& a) {
                // The style is part of the search, so a solid red line does not count as a margin
                // warning.
                return a.rfind("Line(", 0) == 0 &&
                       a.find("pen($0000FF,1,psDot") != std::string::npos;
            });
        EXPECT_EQ(pointilles, c.marge < 400) << c.nom;
    }
}

TEST(Apercu, SansImprimanteEtFeuilleSansTaille) {
    auto v = Circuit();
    {
        ImprimanteTest aucune(std::nullopt);
        RecordingCanvas canvas(300, 300);
        EXPECT_EQ(DessinerApercu(canvas, TChoixImpression{}, *v), "");
        // The message is the only thing drawn: neither page nor board follows it, and the returned
        // warning stays empty.
        ASSERT_EQ(canvas.Appels.size(), 1u);
        EXPECT_EQ(canvas.Appels[0].rfind("TextOut(10,20,\"Aucune imprimante connectée\")", 0), 0u);
    }
    // A sheet of size 0 read from a file: the preview uses an A4 page and
    // says so; printing it paints its background on an A4 page.
    ImprimanteTest imprimante(Imprimante600());
    v->Dive.Feuille->DimPage = {0, 0};
    RecordingCanvas canvas(297, 297);
    EXPECT_EQ(DessinerApercu(canvas, TChoixImpression{}, *v),
              "Taille de feuille non valide: A4 utilisée");
    TImpression imp = Impression600();
    imp.NegatifImpression = true;
    RecordingCanvas page(5000, 7000);
    ImprimerCote(page, imp, *v);
    // These are the pixels of the A4 sheet in the negative printing test above. With the size of 0
    // taken as it is, the right edge would fall left of the left one.
    EXPECT_EQ(NombreRemplis(page.Appels, "Rectangle(118,118,4843,6898)", 0x000000), 1);
}

// What the screen shows also prints: holes of surface-mount pads only when
// asked, silkscreen tracks with the silkscreen, hatched arcs.
TEST(ImprimerCote, CeQueLApercuMontreSImprime) {
    auto v = Circuit();
    auto c = std::make_unique<model::TComposant>();
    c->Divers.Face = TFace::fCu;
    // The land is rectangular and the hole round, so a RoundRect call can only come from the hole.
    // That is what lets the count below go from 0 to 1.
    c->LPa.Add(std::make_unique<model::TPastille>(
        foundation::TPoint{2000, 2000}, 1, 0, model::TStateRoutage::srNone, "",
        foundation::TGenreBroche::simpl, model::kSetCu, false,
        model::TDimPastille{300, 300, model::TForme::fRect},
        model::TDimPastille{300, 300, model::TForme::fRect},
        model::TDimPastille{100, 100, model::TForme::fRonde}, model::TPGerber::gNone, 0));
    c->LAr.Add(std::make_unique<model::TArc>(foundation::TPoint{3000, 3000}, 254, 0, 90, 20,
                                             foundation::TArcStyle::asDiagCross));
    v->ListC.Add(std::move(c));
    v->ListS.Add(std::make_unique<model::TSegment>(
        foundation::TPoint{1016, 4000}, foundation::TPoint{3556, 4000}, 0, 1, TFace::fIm, 20));
    TImpression imp = Impression600();
    imp.ParamImp.Bordure = false;
    for (const bool trouCMS : {false, true}) {
        imp.ParamImp.Pastille.TrouCMS = trouCMS;
        RecordingCanvas canvas(5000, 7000);
        ImprimerCote(canvas, imp, *v);
        // The land, then the hole only when surface-mount holes print.
        EXPECT_EQ(Filtrer(canvas.Appels, {"RoundRect("}).size(), trouCMS ? 1u : 0u);
    }
    // The silkscreen needs both values: the side to print and the kind of placement. The component
    // was placed on fCu, so its arc passes the filter.
    imp.ParamImp.Face = TFace::fIm;
    imp.ParamImp.FaceImplantation = TFace::fCu;
    RecordingCanvas canvas(5000, 7000);
    ImprimerCote(canvas, imp, *v);
    // The track goes from 1016 to 3556, pixels 60 and 840 - 180 = 660, at height 4000, pixel 765.
    // It belongs to the board and not to a component, so it is looked for separately from the arc.
    EXPECT_EQ(Filtrer(canvas.Appels, {"Line(60,765,660,765)"}).size(), 1u);
    const auto pie = Filtrer(canvas.Appels, {"Pie("});
    ASSERT_EQ(pie.size(), 1u);
    EXPECT_NE(pie[0].find("bsDiagCross"), std::string::npos);
}
