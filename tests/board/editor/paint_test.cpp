// The board window's painting: objects drawn by mode over the kept image
// (ghosts on the overlay, erasing and redrawing from the board, marks),
// the grid's finest pitch, and screenshots of a board holding every kind of
// object.
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/components_tool.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "board/editor/window_painting.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/ground_planes.h"
#include "model/point_objet.h"
#include "tests/support/reference_board.h"
#include "tests/support/ui/picture_comparison.h"

#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace editor_test {
namespace {

using platform::TColor;

class Peinture : public FixtureEditeur {
protected:
    // A generated board with every kind of object, opened in a window at
    // zoom 1 with its top-left corner shown.
    editor::TChild* OuvrirFixture() {
        test_support::TParamVardo p = test_support::ParamPetit(3);
        p.NbComposants = 6;
        p.Colonnes = 3;
        p.Largeur = 9000;
        p.Hauteur = 6000;
        p.TextesVaries = false;
        p.NbLogos = 1;
        p.PlanPrincipalIsole = true;
        std::unique_ptr<model::TVardo> vd = test_support::GenererVardo(p);
        vd->FileName = Vardos() + "fixture.kv5";
        vd->EcrireFichier();
        editor::TChild* c = Frame().OuvrirDocument(3, vd->FileName);
        if (c != nullptr)
            Voir(c, 1, 0, 0);
        return c;
    }

    static void Voir(editor::TChild* c, double zoom, int h, int v) {
        c->CommandesVue().ChangerZoom(true, false, zoom);
        c->SB->horizontalScrollBar()->setValue(h);
        c->SB->verticalScrollBar()->setValue(v);
        Evenements();
    }

    static void Repeindre(editor::TChild* c) {
        c->Rafraichir(false);
        Evenements();
    }

    static QImage Ecran(editor::TChild* c) { return c->SB->Image().copy(); }

    static QRgb Pixel(TColor c) {
        return qRgb(platform::RougeDe(c), platform::VertDe(c), platform::BleuDe(c));
    }
};

// A ghost drawn twice leaves the screen's bytes as they were, whatever
// repaint came between, and the board is never drawn again for it.
TEST_F(Peinture, FantomeDessineDeuxFoisDisparait) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    Voir(c, 2, 0, 0);
    const QImage avant = Ecran(c);
    const int dessins = c->NombreDessins();
    model::TSegment s(c->EcranVersCircuit(100, 100, 4), c->EcranVersCircuit(400, 250, 4), 0, 0,
                      model::TFace::fCo, 100);
    model::TTexteKV t;
    t.Text = "Fantôme";
    t.Pos = c->EcranVersCircuit(300, 300, 4);
    t.Police.Haut = 300;
    t.Face = model::kSetCo;
    const editor::TDessinCalque bande = [](platform::Canvas& k) {
        editor::TChild::CrayonInverse(k, platform::TPenStyle::psDot, 1);
        k.Rectangle(50, 60, 500, 400);
    };
    struct Cas {
        const char* nom;
        std::function<void()> dessiner;
    } cas[] = {
        {"segment", [&] { c->DessinerSegment(s, 0); }},
        {"cadre de texte", [&] { c->DessinerTexte(t, 0, true, model::TFace::fCo, false); }},
        {"élastique", [&] { c->DessinerSurCalque(bande, 0); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        k.dessiner();
        const QImage avecFantome = Ecran(c);
        EXPECT_NE(avecFantome, avant);
        Repeindre(c);
        EXPECT_EQ(Ecran(c), avecFantome);
        k.dessiner();
        EXPECT_EQ(Ecran(c), avant);
        EXPECT_TRUE(c->Calque().IsVide() || Ecran(c) == avant);
    }
    // A text ghost without its frame draws nothing.
    c->DessinerTexte(t, 0, false, model::TFace::fCo, false);
    EXPECT_EQ(Ecran(c), avant);
    EXPECT_EQ(c->NombreDessins(), dessins);
}

// The ghost of a component with its pad numbers, moved across the window and
// taken away, leaves the screen as it was.
TEST_F(Peinture, LeFantomeDUnComposantNeLaissePasSesNumeros) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->Vd->ListC.Count(), 0);
    c->Vd->CVis.Past = c->Vd->CVis.Past_Num = true;
    c->ChangerRevision();
    Voir(c, 4, 0, 0);
    const QImage avant = Ecran(c);
    model::TComposant modele;
    modele.Assign(*c->Vd->ListC.Items(0));
    c->Composants().PlacerNewComposant(modele);
    for (int k = 0; k < 12; ++k) {
        editor::TEvenementOutil ev;
        ev.Genre = editor::TEvenementOutil::TGenre::Deplacement;
        ev.X = 60 + 37 * k;
        ev.Y = 50 + 23 * k;
        c->Composants().Evenement(model::TMode::mComposantNew, ev);
    }
    EXPECT_NE(Ecran(c), avant);
    c->Modes().Echap();
    Evenements();
    EXPECT_EQ(Ecran(c), avant);
}

// "Rafraichir l'écran" draws the window again from the board, not from the
// kept picture.
TEST_F(Peinture, RafraichirRedessineDepuisLeCircuit) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    Voir(c, 2, 0, 0);
    const QImage avant = Ecran(c);
    c->Vd->ListS.Add(std::make_unique<model::TSegment>(c->EcranVersCircuit(100, 100, 4),
                                                       c->EcranVersCircuit(400, 250, 4), 0, 0,
                                                       model::TFace::fCo, 200));
    Repeindre(c);
    EXPECT_EQ(Ecran(c), avant);
    Frame().SBClick(200, false);
    Evenements();
    EXPECT_NE(Ecran(c), avant);
}

// Erasing shows what lies beneath as the board drawn without the object;
// drawing it normally puts the screen back; a mark goes with either.
TEST_F(Peinture, EffacerEtRedessinerDepuisLeCircuit) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    Voir(c, 2, 0, 0);
    // The longest visible segment on the component side.
    model::TSegment* s = nullptr;
    for (model::TSegment* x : c->Vd->ListS)
        if (x->Face == model::TFace::fCo &&
            (s == nullptr || std::abs(x->A2.X - x->A1.X) + std::abs(x->A2.Y - x->A1.Y) >
                                 std::abs(s->A2.X - s->A1.X) + std::abs(s->A2.Y - s->A1.Y)))
            s = x;
    ASSERT_NE(s, nullptr);
    const QImage avant = Ecran(c);
    const int dessins = c->NombreDessins();
    const platform::TPoint milieu =
        c->CircuitVersEcran({(s->A1.X + s->A2.X) / 2, (s->A1.Y + s->A2.Y) / 2});
    ASSERT_TRUE(avant.rect().contains(milieu.X, milieu.Y));

    c->DessinerSegment(*s, 4);
    EXPECT_EQ(Ecran(c).pixel(milieu.X, milieu.Y), Pixel(model::OptionCourante().Couleur[13]));
    c->DessinerSegment(*s, 2);
    EXPECT_EQ(Ecran(c), avant);

    c->DessinerSegment(*s, 1);
    const QImage efface = Ecran(c);
    EXPECT_NE(efface, avant);
    EXPECT_EQ(c->NombreDessins(), dessins);
    // The same pixels as the board drawn whole without the segment.
    std::unique_ptr<model::TSegment> garde = c->Vd->ListS.DeleteObjet(s);
    c->ChangerRevision();
    Repeindre(c);
    EXPECT_EQ(Ecran(c), efface);
    c->Vd->ListS.Add(std::move(garde));
    c->ChangerRevision();
    Repeindre(c);
    EXPECT_EQ(Ecran(c), avant);
}

// A wheel notch shows the kept image scaled at once; the board is drawn at
// the new scale once the wheel has stopped, as a zoom drawn at once shows it.
TEST_F(Peinture, ZoomALaMoletteMontreDAbordLImageEtiree) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    model::TOption& o = model::OptionCourante();
    o.Souris.ActionWheel = 1;
    o.Souris.ZoomSurCurseur = true;
    o.Souris.KZoom = 2;
    Voir(c, 2, 0, 0);
    const int dessins = c->NombreDessins();
    c->Peinture().DelaiDessinZoom = 1000;
    const platform::TPoint centre{c->SB->viewport()->width() / 2, c->SB->viewport()->height() / 2};
    c->CommandesVue().FormMouseWheel(120, centre);
    Evenements();
    EXPECT_EQ(c->Zoom, 4);
    EXPECT_EQ(c->NombreDessins(), dessins);
    const QImage etiree = Ecran(c);
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->NombreDessins() > dessins; }, 10000));
    Evenements();
    const QImage dessinee = Ecran(c);
    EXPECT_NE(dessinee, etiree);
    c->ChangerRevision();
    Repeindre(c);
    EXPECT_EQ(Ecran(c), dessinee);
}

// The layers kept with the image: cross-hairs across the surface, and the
// engraving orders drawn by their owner under the board (removed copper)
// and over it (central path, tool-up travel), each as the visibility asks.
TEST_F(Peinture, CroixEtOrdresDeGravure) {
    editor::TChild* c = Frame().OuvrirDocument(0, "couches");
    ASSERT_NE(c, nullptr);
    Voir(c, 1, 0, 0);
    const platform::TPoint p = c->EcranVersCircuit(200, 150, 4);
    const platform::TPoint e = c->CircuitVersEcran(p);
    c->Croix.Visible = true;
    c->AjouterCroix(p);
    c->AjouterCroix(p);
    Evenements();
    EXPECT_EQ(c->Croix.LPoint.Count(), 1);
    const QImage im = Ecran(c);
    const QRgb surbrillance = Pixel(model::OptionCourante().Couleur[13]);
    for (const auto& [x, y] : {std::pair{5, e.Y}, std::pair{im.width() - 5, e.Y}, std::pair{e.X, 5},
                               std::pair{e.X, im.height() - 5}})
        EXPECT_EQ(im.pixel(x, y), surbrillance) << x << " " << y;

    std::vector<int> genres;
    c->ApercuUsinage().DessinerOrdres = [&](platform::Canvas& k, int genre) {
        genres.push_back(genre);
        k.Pen = {0x0000FF, 3, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
        k.MoveTo(10, 300);
        k.LineTo(300, 300);
    };
    model::TGravix& g = c->Vd->CVis.Gravix;
    g.ShowCuivreEnleve = g.ShowTrajetCentral = g.ShowTrajetFraiseHaute = true;
    Repeindre(c);
    EXPECT_EQ(genres, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Ecran(c).pixel(150, 300), Pixel(0x0000FF));
    genres.clear();
    g.ShowTrajetCentral = false;
    g.ShowCuivreEnleve = false;
    Repeindre(c);
    EXPECT_EQ(genres, (std::vector<int>{0}));
}

// A segment on a hidden face is drawn in no mode, so it cannot be erased
// either; nor is a highlighted one.
TEST_F(Peinture, SegmentSurFaceCacheeDansAucunMode) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    c->Vd->CVis.Face = model::kSetCo;
    Voir(c, 2, 0, 0);
    const QImage avant = Ecran(c);
    model::TSegment s(c->EcranVersCircuit(100, 100, 4), c->EcranVersCircuit(400, 250, 4), 0, 0,
                      model::TFace::fCu, 200);
    s.ColorBril = 0xFF00FF;
    for (int mode = 0; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        c->DessinerSegment(s, mode);
        EXPECT_EQ(Ecran(c), avant);
        EXPECT_TRUE(c->Calque().IsVide());
    }
    c->Surbrillance().ListSBrille.Add(&s);
    c->Surbrillance().SegBrille = true;
    Repeindre(c);
    EXPECT_EQ(Ecran(c), avant);
    c->Surbrillance().ListSBrille.Clear();
}

// A grid whose pitch would be under 2 pixels is laid every 2 pixels.
TEST_F(Peinture, GrilleFineTousLesDeuxPixels) {
    editor::TChild* c = Frame().OuvrirDocument(0, "grille");
    ASSERT_NE(c, nullptr);
    model::OptionCourante().Grille_Zoom = false;
    c->MDIState.Grille_Ligne = false;
    c->MDIState.Grille_Flottante = false;
    c->PasGrille = 254;
    Voir(c, 0.1, 0, 0);
    const QImage e = Ecran(c);
    const QRgb grille = Pixel(model::OptionCourante().Couleur[3]);
    // The rows holding grid points, and the columns of one of them.
    std::vector<int> lignes, colonnes;
    // Inside the page frame (2 pixels wide).
    const model::TPageEcran& page = c->PageEcran;
    for (int y = page.A1.Y + 2; y < std::min(e.height(), page.A2.Y - 2); ++y) {
        std::vector<int> x;
        for (int i = page.A1.X + 2; i < std::min(e.width(), page.A2.X - 2); ++i)
            if (e.pixel(i, y) == grille)
                x.push_back(i);
        if (x.size() > 10) {
            lignes.push_back(y);
            if (colonnes.empty())
                colonnes = x;
        }
    }
    ASSERT_GT(lignes.size(), 10u);
    for (std::vector<int>* v : {&lignes, &colonnes})
        for (size_t k = 1; k < v->size(); ++k)
            EXPECT_EQ((*v)[k] - (*v)[k - 1], 2) << k;
}

// A mirrored right-aligned text occupies the frame of the same text
// unmirrored.
TEST_F(Peinture, TexteMiroirDansLeCadreDuTexteDroit) {
    editor::TChild* c = Frame().OuvrirDocument(0, "miroir");
    ASSERT_NE(c, nullptr);
    c->Vd->CVis.Face = model::kSetCu | model::kSetCo;
    auto t = std::make_unique<model::TTexteKV>();
    t->Text = "Miroir 12";
    t->Pos = {12000, 5000};
    t->Police.Haut = 500;
    t->AlignH = foundation::kAlignDroit;
    t->Face = model::kSetCu;
    t->FondTr = true;
    model::TTexteKV* texte = t.get();
    c->Vd->ListT.Add(std::move(t));
    model::OptionCourante().TexteRapide = false;
    auto cadre = [&](bool miroir) {
        texte->Mirroir = miroir;
        c->ChangerRevision();
        Voir(c, 2, 0, 0);
        const QImage e = Ecran(c);
        const QRgb encre = Pixel(model::OptionCourante().Couleur[1]);
        QRect r;
        for (int y = 0; y < e.height(); ++y)
            for (int x = 0; x < e.width(); ++x)
                if (e.pixel(x, y) == encre)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect droit = cadre(false);
    const QRect miroir = cadre(true);
    ASSERT_FALSE(droit.isEmpty());
    EXPECT_NEAR(miroir.left(), droit.left(), 2);
    EXPECT_NEAR(miroir.right(), droit.right(), 2);
    EXPECT_EQ(miroir.top(), droit.top());
    EXPECT_EQ(miroir.bottom(), droit.bottom());
}

// A board with every kind of object (pads of every shape, tracks, links,
// texts, a missing picture, planes: insulating with both kinds of thermal
// spokes, empty, hatched), a pad on both faces without FaceIdem and a
// mirrored right-aligned text, at three zooms with grids of each kind.
TEST_F(Peinture, ImagesDeLaFixture) {
    editor::TChild* c = OuvrirFixture();
    ASSERT_NE(c, nullptr);
    model::TVardo& vd = *c->Vd;
    vd.CVis.Face = model::kSetCu | model::kSetCo;
    vd.CVis.Past = vd.CVis.Past_Trou = vd.CVis.Past_Num = true;
    vd.CVis.ContourCu = vd.CVis.ContourCo = true;
    vd.CVis.Pm_Hachure = true;
    // A clearance of each thermal kind in a free part of the main plane.
    for (const auto& [x, gerber] :
         {std::pair{7000, model::TPGerber::gFreinT1}, std::pair{8000, model::TPGerber::gFreinT2}}) {
        auto pm = std::make_unique<model::TPM_Pastille>();
        pm->Pos = {x, 1500};
        pm->DimPm = {500, 500, model::TForme::fRonde};
        pm->DimTP = {80, 80, model::TForme::fRonde};
        pm->Face = model::TFace::fCu;
        pm->Gerber = gerber;
        vd.PMasse.ListPMP.Add(std::move(pm));
    }
    auto vide = std::make_unique<model::TPlanMasse>();
    vide->Tipe = model::TTipePlanMasse::pmVide;
    vide->Face = model::kSetCu;
    for (const foundation::TPoint p : {foundation::TPoint{6500, 3500}, {8500, 3500}, {8000, 5500}})
        vide->Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
    vd.ListP.Add(std::move(vide));
    model::TPastille* pa = vd.ListC.Items(0)->GetPastille(0);
    ASSERT_NE(pa, nullptr);
    pa->Face = model::kSetCuCo;
    pa->FaceIdem = false;
    pa->DimCu = {300, 300, model::TForme::fRonde};
    pa->DimCo = {400, 200, model::TForme::fRect};
    auto t = std::make_unique<model::TTexteKV>();
    t->Text = "Miroir";
    t->Pos = {6000, 1000};
    t->Police.Haut = 400;
    t->AlignH = foundation::kAlignDroit;
    t->Mirroir = true;
    t->Face = model::kSetCo;
    vd.ListT.Add(std::move(t));
    auto logo =
        std::make_unique<model::TLogoKV>(1500, 1000, tmp.Fichier("absente.png"), model::kSetCu);
    logo->Pos = {500, 4000};
    vd.ListL.Add(std::move(logo));
    c->ChangerRevision();
    model::TOption& o = model::OptionCourante();
    const QString dossier = QString(KV_TEST_DATA) + "/board/editor/";
    struct Cas {
        const char* nom;
        double zoom;
        bool lignes, flottante, disques;
    } cas[] = {
        {"fixture_zoom_1_points", 1, false, false, false},
        {"fixture_zoom_2_lignes", 2, true, false, false},
        {"fixture_zoom_4_disques_flottante", 4, false, true, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        c->MDIState.Grille_Ligne = k.lignes;
        c->MDIState.Grille_Flottante = k.flottante;
        o.Grille_Zoom = k.disques;
        Voir(c, k.zoom, 0, 0);
        Repeindre(c);
        EXPECT_TRUE(
            test_support::ProcheDeLImageRevue(c->SB->Image(), dossier + k.nom + QString(".png")));
    }
}

} // namespace
} // namespace editor_test
