// Boards and footprints drawn into images: the fixture board against its
// reviewed picture, the edge cases on pixels, the bands, the kept image and
// the real text measure.
#include "render/ui/qt_drawing.h"

#include "foundation/text_file.h"
#include "model/mesure_texte.h"
#include "platform/ui/qt_canvas.h"
#include "render/footprint_drawing.h"
#include "render/grey_hatch.h"
#include "render/pictures.h"
#include "tests/support/fixture_board.h"
#include "tests/support/reference_board.h"
#include "tests/support/ui/picture_comparison.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace render;
using foundation::TPoint;
using model::TDimPastille;
using model::TForme;

namespace {

class DessinQt : public testing::Test {
protected:
    static void SetUpTestSuite() { InstallerDessinQt(); }
};

QRgb Rgb(TColor c) {
    return platform::QCouleur(c).rgb();
}

int Compter(const QImage& im, QRgb couleur) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            n += im.pixel(x, y) == couleur;
    return n;
}

int Differents(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The box of the pixels of that colour: left, top, right, bottom (excluded).
QRect BoiteCouleur(const QImage& im, QRgb couleur) {
    QRect r;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) == couleur)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// The drawing benchmarks' board at a small size: 100 components on
// 89 × 67 mm, 300 on 155 × 116 mm, lands of every shape (the slanted edges
// of octagonal lands cross band seams and index cell edges).
std::unique_ptr<model::TVardo> CarteDessin(int composants, uint64_t graine) {
    test_support::TParamVardo p = test_support::ParamDessin(composants);
    p.Graine = graine;
    return test_support::GenererVardo(p);
}

QImage NouvelleImageUnie(QSize taille, TColor fond) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(platform::QCouleur(fond));
    return image;
}

TEtatDessin EtatEcran(double zoom) {
    TEtatDessin e;
    e.ParamDessin.Zoom = zoom;
    return e;
}

std::string EcrireLogo(const QTemporaryDir& dossier) {
    const std::string chemin = dossier.filePath("logo.png").toStdString();
    std::ofstream f(chemin, std::ios::binary);
    const std::string octets = render_ui_test::LogoPng();
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    return chemin;
}

} // namespace

TEST_F(DessinQt, CircuitFixtureContreSonImageRevue) {
    QTemporaryDir dossier;
    auto v = render_ui_test::CircuitFixture(EcrireLogo(dossier));
    ASSERT_TRUE(v->ListL[0]->FichierValide);
    TEtatDessin e = EtatEcran(20);
    e.ParamDessin.DecalageX = 20;
    e.ParamDessin.DecalageY = 20;
    const QImage image = DessinerImage(QSize(1240, 840), e.VisuCanvas.Couleur[0],
                                       [&](Canvas& c) { DessinerCircuitCanvas(c, e, *v); });
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(
        image, QStringLiteral(KV_TEST_DATA "/render/ui/circuit_fixture.png")));
}

TEST_F(DessinQt, LogoPngDansChaqueAppelant) {
    // Default drawing parameters draw PNG logos whatever was drawn before.
    QTemporaryDir dossier;
    model::TLogoKV logo(500, 500, EcrireLogo(dossier), model::kSetCu);
    ASSERT_TRUE(logo.FichierValide);
    for (int cible = 0; cible < 4; ++cible) {
        TEtatDessin e = EtatEcran(10);
        e.ParamDessin.Cible = static_cast<uint8_t>(cible);
        TContenuCircuit contenu;
        contenu.ListL = {&logo};
        const QImage im = DessinerImage(QSize(60, 60), 0xFFFFFF,
                                        [&](Canvas& c) { DessinerCircuitCanvas(c, e, contenu); });
        EXPECT_GT(Compter(im, Rgb(0x0000FF)), 400) << cible;
        // The transparent corners show what lies below.
        EXPECT_EQ(im.pixel(1, 1), 0xFFFFFFFF);
    }
}

TEST_F(DessinQt, PngTransparentEnMethode3SurBlanc) {
    QTemporaryDir dossier;
    model::TLogoKV logo(500, 500, EcrireLogo(dossier), model::kSetCu);
    TEtatDessin e = EtatEcran(10);
    for (int methode : {1, 2, 3}) {
        e.ParamDessin.MethodePNG = methode;
        const QImage im = DessinerImage(QSize(60, 60), 0x00FF00,
                                        [&](Canvas& c) { DessinerLogo(c, e.ParamDessin, logo); });
        const QRgb coin = im.pixel(1, 1);
        if (methode == 1)
            EXPECT_EQ(coin, 0xFF00FF00);
        else if (methode == 3)
            EXPECT_EQ(coin, 0xFFFFFFFF);
        else
            EXPECT_EQ(coin, 0xFF000000);
        EXPECT_EQ(im.pixel(25, 25), 0xFFFF0000) << methode;
    }
}

TEST_F(DessinQt, CasLimitesDesPastilles) {
    auto dessiner = [](const TEtatDessin& e, const model::TPastille& p) {
        return DessinerImage(QSize(100, 100), 0x000000,
                             [&](Canvas& c) { DessinerPastille(c, e, p); });
    };
    TEtatDessin e = EtatEcran(10);
    e.VisuCanvas.Numero = false;
    // Through pad without FaceIdem, both copper layers: the component-side
    // land over the copper-side one.
    auto traversee = render_ui_test::Pad({500, 500}, 1, model::kSetCuCo, {600, 600, TForme::fCarre},
                                         {100, 100, TForme::fRonde});
    traversee->FaceIdem = false;
    traversee->DimCo = {300, 300, TForme::fCarre};
    QImage im = dessiner(e, *traversee);
    EXPECT_EQ(im.pixel(40, 40), Rgb(0x0080FF));
    EXPECT_EQ(im.pixel(25, 25), Rgb(0xC0C000));
    EXPECT_EQ(im.pixel(50, 50), 0xFFFFFFFF);

    // An off-centre rectangle with a 1.0 mm drill shows a 0.5 mm hole on the
    // pad's position (at zoom 100 a pixel is 0.01 mm).
    auto excentree = render_ui_test::Pad({200, 200}, 1, model::kSetCuCo,
                                         {200, 100, TForme::fExcReG}, {100, 100, TForme::fRonde});
    TEtatDessin fin = EtatEcran(100);
    fin.VisuCanvas.Numero = false;
    const QImage exc = DessinerImage(QSize(400, 400), 0x000000,
                                     [&](Canvas& c) { DessinerPastille(c, fin, *excentree); });
    EXPECT_EQ(BoiteCouleur(exc, 0xFFFFFFFF), QRect(175, 175, 50, 50));
    EXPECT_EQ(BoiteCouleur(exc, Rgb(0xFF0000)), QRect(180, 150, 200, 100));

    // Blanc: the land white, the hole in its own colour.
    TEtatDessin blanc = EtatEcran(10);
    blanc.ParamDessin.Blanc = true;
    blanc.VisuCanvas.CouleurTrou = 0x808080;
    blanc.VisuCanvas.Numero = false;
    im = dessiner(blanc, *traversee);
    EXPECT_EQ(im.pixel(25, 25), 0xFFFFFFFF);
    EXPECT_EQ(im.pixel(50, 50), Rgb(0x808080));
}

TEST_F(DessinQt, GrisDuRouge) {
    model::TContour c({0, 500}, {1000, 500}, 0x0000FF);
    TParamDessin p;
    p.Zoom = 10;
    p.NiveauGris = TNiveauGris::ngNG;
    p.CouleursPropres = true;
    const QImage im =
        DessinerImage(QSize(100, 100), 0xFFFFFF, [&](Canvas& cv) { DessinerContour(cv, p, c); });
    EXPECT_EQ(im.pixel(50, 50), Rgb(0x555555));
}

TEST_F(DessinQt, PisteDeLargeurNulleSurUnPixel) {
    model::TSegment s({0, 500}, {1000, 500}, 0, 1, model::TFace::fCu, 4);
    const QImage im = DessinerImage(QSize(100, 100), 0xFFFFFF,
                                    [&](Canvas& c) { DessinerSegment(c, EtatEcran(10), s); });
    EXPECT_EQ(BoiteCouleur(im, Rgb(0x008000)), QRect(0, 50, 100, 1));
}

TEST_F(DessinQt, ArcDeDebutEgalAFinEnDisque) {
    model::TArc a({500, 500}, 300, 45, 405, 10, foundation::TArcStyle::asPle);
    TParamDessin p;
    p.Zoom = 10;
    p.CouleursPropres = true;
    a.Color = 0x0000FF;
    const QImage im =
        DessinerImage(QSize(100, 100), 0xFFFFFF, [&](Canvas& c) { DessinerArc(c, p, a); });
    EXPECT_EQ(im.pixel(50, 50), Rgb(0x0000FF));
    EXPECT_EQ(im.pixel(30, 50), Rgb(0x0000FF));
    EXPECT_EQ(im.pixel(50, 25), Rgb(0x0000FF));
    EXPECT_EQ(BoiteCouleur(im, Rgb(0x0000FF)), QRect(20, 20, 60, 60));
}

TEST_F(DessinQt, HachuresCroiseesAuPasDe4) {
    platform::QtImageCanvas c(30, 20);
    c.Pen = {0x0000FF, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
    HachurerForme(c, TFormeHachure::Rectangle, {0, 0, 12, 10}, {}, 0, 4, 6);
    const QImage& im = c.Image();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool trait = y % 4 == 0 || x % 4 == 0;
            EXPECT_EQ(im.pixel(x, y) == Rgb(0x0000FF), trait) << x << ',' << y;
        }
    EXPECT_EQ(im.pixel(12, 4), 0xFFFFFFFF);
}

TEST_F(DessinQt, PlanVideCacheCeQuiEstDessous) {
    model::TPlanMasse vide;
    vide.Tipe = model::TTipePlanMasse::pmVide;
    vide.Face = model::kSetCu;
    for (TPoint p : {TPoint{200, 200}, TPoint{800, 200}, TPoint{800, 800}, TPoint{200, 800}})
        vide.Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
    model::TSegment s({0, 500}, {1000, 500}, 0, 1, model::TFace::fCu, 100);
    TContenuCircuit contenu;
    contenu.ListS = {&s};
    contenu.ListP = {&vide};
    TEtatDessin e = EtatEcran(10);
    e.VisuCanvas.CouleurTrou = 0xC0C0C0;
    for (bool pmVide : {false, true}) {
        e.VisuCanvas.PMVide = pmVide;
        // The plane is drawn before the tracks of its layer: put the track
        // below it by drawing the layer twice.
        const QImage im = DessinerImage(QSize(100, 100), 0xFFFFFF, [&](Canvas& c) {
            DessinerSegment(c, e, s);
            DessinerCouche(c, e, TContenuCircuit{nullptr, {&vide}, {}, {}, {}, {}, {}, {}, {}}, 0);
        });
        EXPECT_EQ(im.pixel(50, 50), pmVide ? Rgb(0xC0C0C0) : Rgb(0x008000)) << pmVide;
        EXPECT_EQ(im.pixel(10, 50), Rgb(0x008000));
    }
}

TEST_F(DessinQt, SerigraphieSeuleSansCuivre) {
    QTemporaryDir dossier;
    auto v = render_ui_test::CircuitFixture(EcrireLogo(dossier));
    TEtatDessin e = EtatEcran(20);
    e.VisuCanvas.Couches = model::kSetIm;
    e.VisuCanvas.Image = false;
    const QImage im = DessinerImage(QSize(1240, 840), 0xFFFFFF,
                                    [&](Canvas& c) { DessinerCircuitCanvas(c, e, *v); });
    for (TColor cuivre : {0x008000, 0x0000FF, 0xFF0000})
        EXPECT_EQ(Compter(im, Rgb(cuivre)), 0) << cuivre;
    EXPECT_GT(Compter(im, Rgb(0xFF00FF)), 100); // outlines
    EXPECT_GT(Compter(im, Rgb(0x000080)), 100); // silkscreen text and outline
}

TEST_F(DessinQt, TexteMiroirAligneADroiteGardeSaFin) {
    model::TTexteKV t;
    t.Text = "Miroir";
    t.Pos = {1000, 200};
    t.Police = {"Arial", 300, 0, 0, 0};
    t.AlignH = foundation::kAlignDroit;
    t.Mirroir = true;
    t.FondTr = true;
    t.Face = model::kSetCu;
    const QImage im = DessinerImage(
        QSize(150, 80), 0xFFFFFF, [&](Canvas& c) { DessinerTexte(c, EtatEcran(10), t, false, 0); });
    const QRect encre = BoiteCouleur(im, Rgb(0x008000));
    ASSERT_FALSE(encre.isEmpty());
    EXPECT_LE(encre.right(), 100);
    EXPECT_GT(encre.right(), 95);
    EXPECT_LT(encre.left(), 70);
    // The same letters as the plain text, flipped left to right.
    t.Mirroir = false;
    const QImage plain = DessinerImage(
        QSize(150, 80), 0xFFFFFF, [&](Canvas& c) { DessinerTexte(c, EtatEcran(10), t, false, 0); });
    EXPECT_NEAR(Compter(im, Rgb(0x008000)), Compter(plain, Rgb(0x008000)),
                Compter(plain, Rgb(0x008000)) / 3);
    // It takes the plain text's box: same width and height within a pixel.
    const QRect boite = BoiteCouleur(plain, Rgb(0x008000));
    EXPECT_NEAR(encre.width(), boite.width(), 1);
    EXPECT_NEAR(encre.height(), boite.height(), 1);
    EXPECT_NEAR(encre.right(), boite.right(), 1);
}

TEST_F(DessinQt, ZoneDeCentCinquantePointsEntiere) {
    model::TZoneDessin z;
    for (int i = 0; i < 150; ++i)
        z.LPt.Add(std::make_unique<model::TPointObjet>(TPoint{i * 60, i % 2 == 0 ? 0 : 60}));
    z.LPt.Add(std::make_unique<model::TPointObjet>(TPoint{8940, 900}));
    z.LPt.Add(std::make_unique<model::TPointObjet>(TPoint{0, 900}));
    z.ColorDef = false;
    z.Color = 0x0000FF;
    TParamDessin p;
    p.Zoom = 10;
    const QImage im =
        DessinerImage(QSize(1000, 100), 0xFFFFFF, [&](Canvas& c) { DessinerZoneDessin(c, p, z); });
    const QRect b = BoiteCouleur(im, Rgb(0x0000FF));
    EXPECT_EQ(b.left(), 0);
    EXPECT_GE(b.right(), 893);
}

TEST_F(DessinQt, BandesEgalesAuDessinEntier) {
    auto v = CarteDessin(100, 7);
    TEtatDessin e;
    e.ParamDessin.Zoom = 4;
    e.ParamDessin.DecalageX = -30;
    const TContenuCircuit contenu = ContenuCircuit(*v);
    auto dessin = [&](Canvas& c) { DessinerCircuitCanvas(c, e, contenu); };
    const QImage entier = DessinerImage(QSize(400, 300), 0xC0C0C0, dessin);
    for (int bandes : {2, 3, 7})
        EXPECT_EQ(DessinerImageEnBandes(QSize(400, 300), 0xC0C0C0, bandes, dessin), entier)
            << bandes;
}

TEST_F(DessinQt, ImageDuCircuitGardeeTantQueRienNeChange) {
    auto v = CarteDessin(100, 3);
    const TContenuCircuit contenu = ContenuCircuit(*v);
    TImageCircuit cache;
    TEtatDessin e;
    e.ParamDessin.Zoom = 1;
    const QImage premiere = cache.Image(e, contenu, QSize(300, 200), 1);
    cache.Image(e, contenu, QSize(300, 200), 1);
    EXPECT_EQ(cache.NombreDessins(), 1);
    cache.Image(e, contenu, QSize(300, 200), 2);
    EXPECT_EQ(cache.NombreDessins(), 2);
    e.ParamDessin.Zoom = 2;
    const QImage autre = cache.Image(e, contenu, QSize(300, 200), 2);
    EXPECT_EQ(cache.NombreDessins(), 3);
    EXPECT_NE(autre, premiere);
    cache.Image(e, contenu, QSize(301, 200), 2);
    cache.Invalider();
    cache.Image(e, contenu, QSize(301, 200), 2);
    EXPECT_EQ(cache.NombreDessins(), 5);
    EXPECT_EQ(premiere.size(), QSize(300, 200));
}

TEST_F(DessinQt, ImageDuCircuitSuitLeCircuitChange) {
    // The kept image draws through an index of the board kept for its
    // revision: a moved track (new revision) and a track added
    // to the contents are drawn where they are.
    auto v = CarteDessin(100, 5);
    TContenuCircuit contenu = ContenuCircuit(*v);
    TImageCircuit cache;
    // A window on the board: X from 4000 to 11500, Y from 2000 to 7000.
    TEtatDessin e;
    e.ParamDessin.Zoom = 4;
    e.ParamDessin.DecalageY = -80;
    const QSize taille(300, 200);
    // Two views of the board as it is, each against the drawing without
    // index.
    auto deuxVues = [&](uint64_t revision) {
        for (int32_t dx : {-160, -161}) {
            e.ParamDessin.DecalageX = dx;
            const QImage attendue = DessinerImage(taille, e.VisuCanvas.Couleur[0], [&](Canvas& c) {
                DessinerCircuitCanvasSansIndex(c, e, contenu);
            });
            EXPECT_EQ(cache.Image(e, contenu, taille, revision), attendue)
                << "revision " << revision << " dx " << dx;
        }
    };
    deuxVues(1);
    // A track far from the window comes into it.
    model::TSegment* s = nullptr;
    for (model::TSegment* t : v->ListS)
        if (s == nullptr && t->A1.X < 3000 && t->A2.X < 3000)
            s = t;
    ASSERT_NE(s, nullptr);
    s->A1 = {5000, 3000};
    s->A2 = {10000, 6000};
    s->Largeur = 400;
    deuxVues(2);
    model::TSegment ajoute({6000, 6000}, {9000, 3000}, 0, 1, model::TFace::fCo, 300);
    contenu.ListS.push_back(&ajoute);
    e.ParamDessin.Zoom = 4.01;
    deuxVues(2);
    // A board with an index of its own is drawn through it.
    IndexerContenu(contenu);
    e.ParamDessin.Zoom = 4;
    deuxVues(2);
    // The second view of each pair only moved: the kept pixels shifted.
    EXPECT_EQ(cache.NombreDessins(), 4);
}

TEST_F(DessinQt, ImageDuCircuitApresDesModificationsCommeDessineeANeuf) {
    // Each edit is a new revision: the index kept with the image shares the
    // grids of the lists whose objects stayed in place and makes the others
    // again. After every edit of the sequence (objects brought into the
    // window from outside it, a track widened, one deleted, a revision
    // without change) the image is the board drawn without index.
    auto v = CarteDessin(100, 5);
    TImageCircuit cache;
    TEtatDessin e;
    e.ParamDessin.Zoom = 4;
    e.ParamDessin.DecalageX = -160;
    e.ParamDessin.DecalageY = -80;
    const QSize taille(300, 200);
    uint64_t revision = 0;
    auto verifier = [&](const char* edit) {
        const TContenuCircuit contenu = ContenuCircuit(*v);
        const QImage attendue = DessinerImage(taille, e.VisuCanvas.Couleur[0], [&](Canvas& c) {
            DessinerCircuitCanvasSansIndex(c, e, contenu);
        });
        EXPECT_EQ(cache.Image(e, contenu, taille, ++revision), attendue) << edit;
    };
    // Outside the window (X from 4000 to 11500, Y from 2000 to 7000).
    auto dehors = [](TPoint p) { return p.X < 3000 || p.Y > 8000; };
    verifier("first drawing");
    verifier("no change");
    model::TComposant* composant = nullptr;
    for (model::TComposant* c : v->ListC)
        if (composant == nullptr && !c->LPa.IsVide() && dehors(c->LPa.Items(0)->Pos))
            composant = c;
    ASSERT_NE(composant, nullptr);
    const TPoint p0 = composant->LPa.Items(0)->Pos;
    for (model::TPastille* pa : composant->LPa)
        pa->Pos = {pa->Pos.X - p0.X + 7000, pa->Pos.Y - p0.Y + 4000};
    verifier("component moved into the window");
    model::TTexteKV* texte = nullptr;
    for (model::TTexteKV* t : v->ListT)
        if (texte == nullptr && dehors(t->Pos))
            texte = t;
    ASSERT_NE(texte, nullptr);
    texte->Pos = {6000, 5000};
    verifier("text moved into the window");
    model::TSegment* piste = nullptr;
    for (model::TSegment* t : v->ListS)
        if (piste == nullptr && t->A1.X > 5000 && t->A1.X < 10000 && t->A1.Y > 3000 &&
            t->A1.Y < 6000)
            piste = t;
    ASSERT_NE(piste, nullptr);
    piste->Largeur *= 4;
    verifier("track widened");
    v->ListS.FreeDelete(piste);
    verifier("track deleted");
    verifier("no change");
}

TEST_F(DessinQt, ImageDuCircuitDecaleeOuRedessineeEnZoneCommeDessineeEntiere) {
    // Moves of the view in every direction, some larger than the image,
    // then a zone drawn again after a change: each time the pixels of the
    // whole drawing.
    auto v = CarteDessin(100, 9);
    const TContenuCircuit contenu = ContenuCircuit(*v);
    TImageCircuit cache;
    TEtatDessin e;
    e.ParamDessin.Zoom = 5;
    const QSize taille(320, 240);
    // Texts across the seams of bands may differ by a few pixels.
    const int seuil = taille.width() * taille.height() / 500;
    auto entiere = [&](const TContenuCircuit& c) {
        return DessinerImage(taille, e.VisuCanvas.Couleur[0],
                             [&](Canvas& k) { DessinerCircuitCanvasSansIndex(k, e, c); });
    };
    const std::pair<int, int> decalages[] = {{-100, -50}, {-137, -50},  {-60, -91},  {-61, -20},
                                             {-500, -20}, {-498, -300}, {-400, -250}};
    for (const auto& [dx, dy] : decalages) {
        e.ParamDessin.DecalageX = dx;
        e.ParamDessin.DecalageY = dy;
        EXPECT_LT(Differents(cache.Image(e, contenu, taille, 1), entiere(contenu)), seuil)
            << dx << " " << dy;
    }
    EXPECT_LE(cache.NombreDessins(), 3);
    // The kept image at another scale shows the same board: the scaled
    // copy of a drawing at zoom 5 shown at zoom 10 has the colours of the
    // drawing at zoom 10 on most pixels.
    TEtatDessin double_ = e;
    double_.ParamDessin.Zoom = 10;
    double_.ParamDessin.DecalageX = 2 * e.ParamDessin.DecalageX - 160;
    double_.ParamDessin.DecalageY = 2 * e.ParamDessin.DecalageY - 120;
    const QImage* echelle = cache.ImageMiseAEchelle(double_, taille);
    ASSERT_NE(echelle, nullptr);
    const QImage vraie = DessinerImage(taille, e.VisuCanvas.Couleur[0], [&](Canvas& k) {
        DessinerCircuitCanvasSansIndex(k, double_, contenu);
    });
    int memes = 0;
    for (int y = 0; y < taille.height(); ++y)
        for (int x = 0; x < taille.width(); ++x)
            memes += echelle->pixel(x, y) == vraie.pixel(x, y);
    EXPECT_GT(memes, taille.width() * taille.height() * 8 / 10);
    TEtatDessin autre = e;
    autre.VisuCanvas.Trou = !autre.VisuCanvas.Trou;
    EXPECT_EQ(cache.ImageMiseAEchelle(autre, taille), nullptr);
    // A track moved into the view: its zone, and the zone it left, drawn
    // again give the whole drawing of the board as it is now.
    model::TSegment* s = v->ListS.Items(0);
    const QImage avant = cache.Image(e, contenu, taille, 1);
    s->A1 = {-e.ParamDessin.DecalageX * 20 + 200, -e.ParamDessin.DecalageY * 20 + 200};
    s->A2 = {s->A1.X + 2000, s->A1.Y + 1000};
    s->Largeur = 200;
    cache.RedessinerZone(e, contenu, QRect(0, 0, taille.width(), taille.height() / 2));
    cache.RedessinerZone(e, contenu,
                         QRect(0, taille.height() / 2, taille.width(), taille.height()));
    EXPECT_LT(Differents(cache.Image(e, contenu, taille, 1), entiere(contenu)), seuil);
    EXPECT_GT(Differents(avant, entiere(contenu)), seuil);
}

TEST_F(DessinQt, BandesAvecIndexEgalesAuDessinEntier) {
    // The bands, drawn again and again by the same threads, through the
    // index: the pixels of one drawing without index.
    auto v = CarteDessin(300, 11);
    TContenuCircuit contenu = ContenuCircuit(*v);
    TEtatDessin e;
    e.ParamDessin.Zoom = 6;
    e.ParamDessin.DecalageX = -300;
    e.ParamDessin.DecalageY = -200;
    const QImage entier = DessinerImage(
        QSize(640, 480), 0, [&](Canvas& c) { DessinerCircuitCanvasSansIndex(c, e, contenu); });
    IndexerContenu(contenu);
    for (int fois = 0; fois < 3; ++fois)
        for (int bandes : {1, 4, 8, 13})
            EXPECT_EQ(
                DessinerImageEnBandes(QSize(640, 480), 0, bandes,
                                      [&](Canvas& c) { DessinerCircuitCanvas(c, e, contenu); }),
                entier)
                << bandes;
}

TEST_F(DessinQt, CircuitDeReferenceEnBandesCommeSurUnFil) {
    // The reference board in a 1920 × 1080 view, whole and ten times closer:
    // drawn in bands on several threads, the pixels of one canvas on the
    // calling thread. Ten times closer, where no track is thin, also those
    // of the painter's way, which a clip over the whole image takes instead
    // of the rows written straight into the image (the kept figures, the
    // batches of lines); under a clip thin lines are Qt's, not Bresenham's.
    const test_support::TParamVardo p = test_support::ParamDessin();
    const auto v = test_support::GenererVardo(p);
    TContenuCircuit contenu = ContenuCircuit(*v);
    IndexerContenu(contenu);
    const QSize taille(1920, 1080);
    auto differences = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    for (double facteur : {1.0, 10.0}) {
        TEtatDessin e;
        const double z = std::min(1920.0 / p.Largeur, 1080.0 / p.Hauteur) * 100 * facteur;
        e.ParamDessin.Zoom = z;
        e.ParamDessin.DecalageX = static_cast<int32_t>(960 - p.Largeur * z / 200);
        e.ParamDessin.DecalageY = static_cast<int32_t>(540 - p.Hauteur * z / 200);
        e.VisuCanvas.Numero = facteur > 1;
        const TColor fond = e.VisuCanvas.Couleur[0];
        auto dessin = [&](Canvas& c) { DessinerCircuitCanvas(c, e, contenu); };
        const QImage unFil = DessinerImage(taille, fond, dessin);
        EXPECT_GT(differences(unFil, NouvelleImageUnie(taille, fond)), 100000) << facteur;
        for (int fois = 0; fois < 2; ++fois)
            for (int bandes : {3, 8})
                EXPECT_EQ(differences(DessinerImageEnBandes(taille, fond, bandes, dessin), unFil),
                          0)
                    << facteur << " " << bandes;
        if (facteur == 1)
            continue;
        const QImage peintre = DessinerImage(taille, fond, [&](Canvas& c) {
            c.ClipRect({0, 0, taille.width(), taille.height()});
            dessin(c);
        });
        EXPECT_EQ(differences(peintre, unFil), 0) << facteur;
    }
}

TEST_F(DessinQt, ErreurDUneBandeRendueAuDemandeur) {
    EXPECT_THROW(DessinerImageEnBandes(QSize(100, 100), 0, 4,
                                       [](Canvas& c) {
                                           if (c.RectangleVisible().Top >= 50)
                                               throw std::runtime_error("bande");
                                       }),
                 std::runtime_error);
    // The threads are free again for the next drawing.
    EXPECT_EQ(DessinerImageEnBandes(QSize(10, 10), 0x00FF00, 4, [](Canvas&) {}).pixel(5, 9),
              Rgb(0x00FF00));
}

TEST_F(DessinQt, MesureDesTextesParLesPolices) {
    // "Arial" has Liberation Sans's metrics: an "M" is 0.833 em wide, the
    // cell 1.117 em high.
    const TPoint t = model::CalculerTailleTexte("MMMM", {"Arial", 1000, 0, 0, 0});
    EXPECT_EQ(t.Y, 1000);
    EXPECT_NEAR(t.X, 4 * 833 / 1.117, 10);
    const TPoint gras = model::CalculerTailleTexte("MMMM", {"Arial", 1000, 0, 0, 1});
    EXPECT_GE(gras.X, t.X);
}
