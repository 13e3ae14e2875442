// The editing modes of a footprint window driven by the mouse: the contour
// chain, the closed contour's rules, circles in eight directions, pads, texts
// and arcs, corner insertion, the origins, the area zoom, the middle-button
// pan, renumbering, Escape during a drag, and the ghosts on the overlay.
#include "footprint/editor/tool_info.h"
#include "modes_fixture.h"

#include <QMenu>
#include <QTimer>

namespace rividuzov_test {
namespace {

using footprint::TMode;
using platform::TPoint;

class Modes : public FixtureModes {
protected:
    std::string Annulation() const { return c->Annuler.Valide() ? c->Annuler.Op(0) : ""; }
    int Niveaux() const { return static_cast<int>(Annulations().size()); }
};

TEST_F(Modes, UneChaineDeContours) {
    Bouton(401);
    EXPECT_EQ(Statut(), "BG: Nouvel angle \\ BD: Terminer \\ ESC: Fin \\ Touche F: Fermer");
    Clic({0, 0});
    Bouger(TPoint{508, 0});
    Clic({508, 0});
    Clic({508, 762});
    // The right button ends the chain: a move draws nothing, a click starts
    // a new one.
    Clic({508, 762}, Qt::RightButton);
    Clic({1016, 1016});
    Clic({1270, 1016});
    model::TComposant& cp = *c->Cp;
    ASSERT_EQ(cp.LCo.Count(), 3);
    EXPECT_EQ(cp.LCo[0]->A1, (TPoint{0, 0}));
    EXPECT_EQ(cp.LCo[0]->A2, (TPoint{508, 0}));
    EXPECT_EQ(cp.LCo[1]->A1, (TPoint{508, 0}));
    EXPECT_EQ(cp.LCo[1]->A2, (TPoint{508, 762}));
    EXPECT_EQ(cp.LCo[2]->A1, (TPoint{1016, 1016}));
    EXPECT_EQ(cp.LCo[2]->A2, (TPoint{1270, 1016}));
    EXPECT_EQ(cp.LCo[0]->Color, footprint::OptionCourante().Couleur[1]);
    EXPECT_EQ(Annulation(), "Annuler: Nouveau contour");
    EXPECT_EQ(Niveaux(), 3);
    EXPECT_TRUE(c->Dirty);
    // Escape ends the mode; the frame's button is released.
    Echap();
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
    EXPECT_FALSE(frame->Item(401, "MenuClick")->isChecked());
}

TEST_F(Modes, LeContourFermeEtSesRegles) {
    Bouton(403);
    Clic({0, 0});
    Clic({0, 0});
    EXPECT_EQ(Statut(), "Les angles sont confondus");
    Clic({1016, 0});
    // Closing on the first corner after two points is refused.
    Clic({0, 0});
    EXPECT_EQ(Statut(), "Une zone se compose de 3 points minimum");
    EXPECT_EQ(c->Cp->LZo.Count(), 0);
    Clic({1016, 1016});
    Clic({0, 0});
    ASSERT_EQ(c->Cp->LZo.Count(), 1);
    const model::TZoneDessin& z = *c->Cp->LZo[0];
    ASSERT_EQ(z.NombrePoints(), 3);
    EXPECT_EQ(z.LPt.GetPoint(0), (TPoint{0, 0}));
    EXPECT_EQ(z.LPt.GetPoint(1), (TPoint{1016, 0}));
    EXPECT_EQ(z.LPt.GetPoint(2), (TPoint{1016, 1016}));
    EXPECT_EQ(Annulation(), "Annuler: Nouveau contour fermé");
    // The sides drawn on the way are gone from the overlay.
    EXPECT_EQ(c->ImageEcran(), c->Image());

    // The right button abandons one under way; key F closes one.
    Clic({2540, 0});
    Clic({2540, 1016});
    Clic({2540, 1016}, Qt::RightButton);
    EXPECT_EQ(c->ImageEcran(), c->Image());
    for (TPoint p : {TPoint{0, 2540}, TPoint{1016, 2540}, TPoint{1016, 3048}})
        Clic(p);
    c->Modes->FermerZone();
    EXPECT_EQ(c->Cp->LZo.Count(), 2);
    EXPECT_EQ(c->Cp->LZo[1]->NombrePoints(), 3);
}

TEST_F(Modes, CentAnglesFermentLeContour) {
    Bouton(403);
    for (int i = 0; i < 100; ++i)
        Clic({(i % 10) * 254, (i / 10) * 254});
    EXPECT_EQ(c->Cp->LZo.Count(), 0);
    Clic({254 * 12, 254 * 12});
    ASSERT_EQ(c->Cp->LZo.Count(), 1);
    EXPECT_EQ(c->Cp->LZo[0]->NombrePoints(), 100);
    EXPECT_EQ(Textes(), std::vector<std::string>{"La zone comporte trop d'angles ( 100 maximum )"});
}

TEST_F(Modes, CerclesDansLesHuitDirections) {
    struct Cas {
        TPoint vers;
        TPoint centre;
        int32_t rayon;
    };
    const TPoint s{2540, 2540};
    for (const Cas& k : std::vector<Cas>{
             {{3048, 2540}, {2794, 2540}, 254},
             {{2032, 2540}, {2286, 2540}, 254},
             {{2540, 3048}, {2540, 2794}, 254},
             {{2540, 2032}, {2540, 2286}, 254},
             {{3048, 3048}, {2794, 2794}, 254},
             {{2032, 3048}, {2286, 2794}, 254},
             {{3048, 2032}, {2794, 2286}, 254},
             {{2032, 2032}, {2286, 2286}, 254},
             // Close to the axis the circle stays on it.
             {{3556, 2794}, {3048, 2540}, 508},
         }) {
        SCOPED_TRACE(testing::Message() << k.vers.X << "," << k.vers.Y);
        model::TArc a;
        footprint::CercleVers(s, k.vers, a);
        EXPECT_EQ(a.Pos, k.centre);
        EXPECT_EQ(a.Rayon, k.rayon);
    }
    // And through the window: two clicks place one.
    Bouton(407);
    Clic(s);
    Bouger(TPoint{2032, 3048});
    Clic({2032, 3048});
    ASSERT_EQ(c->Cp->LAr.Count(), 1);
    const model::TArc& a = *c->Cp->LAr[0];
    EXPECT_EQ(a.Pos, (TPoint{2286, 2794}));
    EXPECT_EQ(a.Rayon, 254);
    EXPECT_EQ(a.Debut, 0);
    EXPECT_EQ(a.Fin, 360);
    EXPECT_EQ(a.Width, 20);
    EXPECT_EQ(Annulation(), "Annuler: Nouveau cercle");
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

TEST_F(Modes, UnePastilleSurUnePastille) {
    int dialogues = 0;
    c->DialoguePastille = [&](model::TPastille& p) {
        ++dialogues;
        p.DimCu = p.DimCo = {180, 180, model::TForme::fRonde};
        p.Face = model::kSetCuCo;
        return true;
    };
    Bouton(406);
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(Statut(), "BG: Placer \\ BD: Tourner de 90° \\ ESC: Fin");
    Bouger(TPoint{508, 508});
    Clic({508, 508});
    Clic({1016, 508});
    Clic({508, 508});
    EXPECT_EQ(Textes(), std::vector<std::string>{"Il y a déjà une pastille ici !"});
    ASSERT_EQ(c->Cp->LPa.Count(), 2);
    EXPECT_EQ(c->Cp->LPa[0]->Numero, 1);
    EXPECT_EQ(c->Cp->LPa[1]->Numero, 2);
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{1016, 508}));
    // The refused click took no snapshot.
    EXPECT_EQ(Niveaux(), 2);
    EXPECT_EQ(c->Modes->Etat.Pas1->Numero, 2);
    EXPECT_EQ(c->Modes->Etat.Pas2->Numero, 1);
    EXPECT_EQ(c->Modes->Etat.PastilleMem.Numero, 3);
    // Key R goes on along the row of the last two pads placed.
    QTest::keyClick(c, Qt::Key_R);
    ASSERT_EQ(c->Cp->LPa.Count(), 3);
    EXPECT_EQ(c->Cp->LPa[2]->Numero, 3);
    EXPECT_EQ(c->Cp->LPa[2]->Pos, (TPoint{1524, 508}));
    EXPECT_EQ(c->Modes->Etat.PastilleMem.Numero, 4);
    // The dialog's Cancel ends the mode.
    c->DialoguePastille = [](model::TPastille&) { return false; };
    Echap();
    Bouton(406);
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
}

TEST_F(Modes, UnTexteEtUnArcPlaces) {
    c->DialogueTexte = [](model::TTexte& t) {
        t.Text[0] = "R1";
        return true;
    };
    Bouton(405);
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mTexteNew);
    Bouger(TPoint{762, 762});
    EXPECT_NE(c->ImageEcran(), c->Image());
    Clic({762, 762}, Qt::RightButton);
    Clic({762, 762});
    ASSERT_EQ(c->Cp->LTe.Count(), 1);
    EXPECT_EQ(c->Cp->LTe[0]->Text[0], "R1");
    EXPECT_EQ(c->Cp->LTe[0]->Pos, (TPoint{762, 762}));
    EXPECT_EQ(c->Cp->LTe[0]->Police.Angle, 315);
    EXPECT_EQ(Annulation(), "Annuler: Nouveau texte");
    Echap();
    EXPECT_EQ(c->ImageEcran(), c->Image());

    c->DialogueArc = [](model::TArc& a) {
        a.Rayon = 508;
        a.Debut = 0;
        a.Fin = 90;
        return true;
    };
    Bouton(402);
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mMoveNewArc);
    Bouger(TPoint{1524, 1524});
    Clic({1524, 1524}, Qt::RightButton);
    Clic({1524, 1524});
    ASSERT_EQ(c->Cp->LAr.Count(), 1);
    const model::TArc& a = *c->Cp->LAr[0];
    EXPECT_EQ(a.Pos, (TPoint{1524, 1524}));
    EXPECT_EQ(a.Rayon, 508);
    model::TArc tourne({0, 0}, 508, 0, 90, 20, foundation::TArcStyle::asExt);
    tourne.Anguler(90);
    EXPECT_EQ(a.Debut, tourne.Debut);
    EXPECT_EQ(a.Fin, tourne.Fin);
    EXPECT_EQ(Annulation(), "Annuler: Nouvel arc");
}

TEST_F(Modes, UnAngleInsereEtEchapPendantLeGlisser) {
    c->Cp->LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{2540, 0}));
    c->Redessiner();
    Bouton(404);
    // Elsewhere: no contour.
    Clic({1270, 1270});
    EXPECT_EQ(Statut(), "il n'y a pasde contour ici");
    Appui({1270, 0});
    Bouger(TPoint{1270, 1270}, Qt::LeftButton);
    Echap();
    EXPECT_EQ(Statut(), "Terminer l'action en cours");
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mAngleInserer);
    Relache({1270, 1270});
    ASSERT_EQ(c->Cp->LCo.Count(), 2);
    EXPECT_EQ(c->Cp->LCo[0]->A1, (TPoint{0, 0}));
    EXPECT_EQ(c->Cp->LCo[0]->A2, (TPoint{1270, 1270}));
    const model::TContour& suite = *c->Cp->LCo[1];
    EXPECT_TRUE((suite.A1 == TPoint{1270, 1270} && suite.A2 == TPoint{2540, 0}) ||
                (suite.A2 == TPoint{1270, 1270} && suite.A1 == TPoint{2540, 0}));
    EXPECT_EQ(Annulation(), "Annuler: Nouvel angle");
    EXPECT_EQ(Niveaux(), 1);
    EXPECT_EQ(c->ImageEcran(), c->Image());
    // After the drag Escape ends the mode.
    Echap();
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
}

TEST_F(Modes, LesDeuxOrigines) {
    Bouton(504);
    EXPECT_EQ(Statut(), "BG: Placer l'origine du composant \\ ESC: Fin");
    Clic({508, 254});
    EXPECT_EQ(c->Cp->Origine, (TPoint{508, 254}));
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Niveaux(), 0);
    Clic({762, 762}, Qt::RightButton);
    EXPECT_EQ(c->Vue.Origine1, (TPoint{762, 762}));

    Bouton(501);
    Clic({254, 254});
    EXPECT_EQ(c->Vue.Origine1, (TPoint{254, 254}));
    // The other button: the second reference while the information window
    // shows, the footprint's origin otherwise.
    frame->ToolInfo->setVisible(true);
    Clic({1016, 1016}, Qt::RightButton);
    EXPECT_EQ(c->Origine2, (TPoint{1016, 1016}));
    frame->ToolInfo->setVisible(false);
    Clic({1270, 1270}, Qt::RightButton);
    EXPECT_EQ(c->Cp->Origine, (TPoint{1270, 1270}));
}

TEST_F(Modes, ZoomSurUneZoneSansModifier) {
    Bouton(301);
    EXPECT_EQ(c->cursor().shape(), footprint::Curseur(17).shape());
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(100, 100));
    Bouger(QPoint(300, 150), Qt::LeftButton);
    Echap();
    EXPECT_EQ(Statut(), "Terminer l'action en cours");
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(300, 150));
    // 200 pixels, 20 pitches: the surface's width fills with them, the
    // frame's top left corner at the top left.
    EXPECT_DOUBLE_EQ(c->Vue.Zoom, 1 * (c->width() / 10.0) / 20);
    EXPECT_EQ(c->Vue.H, 0);
    EXPECT_EQ(c->Vue.V, 0);
    EXPECT_EQ(c->ImageEcran(), c->Image());
    // Neither the zoom nor the presses marked the footprint modified.
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(Niveaux(), 0);
}

TEST_F(Modes, PanAuBoutonDuMilieuPendantLeContour) {
    footprint::OptionCourante().Souris.MoletteDep = true;
    Bouton(401);
    Clic({0, 0});
    QTest::mousePress(c, Qt::MiddleButton, {}, QPoint(200, 200));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mMain);
    Bouger(QPoint(250, 220), Qt::MiddleButton);
    EXPECT_EQ(c->Vue.H, -150);
    EXPECT_EQ(c->Vue.V, -120);
    QTest::mouseRelease(c, Qt::MiddleButton, {}, QPoint(250, 220));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mContourNew);
    EXPECT_FALSE(c->Dirty);
    // The contour mode goes on after it.
    c->Vue.H = -100;
    c->Vue.V = -100;
    Clic({0, 0});
    Clic({508, 0});
    EXPECT_EQ(c->Cp->LCo.Count(), 1);

    // After a pan the pad's ghost follows the mouse again.
    Echap();
    Bouton(406);
    QTest::mousePress(c, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseRelease(c, Qt::MiddleButton, {}, QPoint(200, 200));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mPastilleNew);
    Clic({508, 508});
    EXPECT_EQ(c->Cp->LPa.Count(), 1);
    Echap();
    Bouton(401);

    // Without the option the middle button only flips the wheel's axis.
    footprint::OptionCourante().Souris.MoletteDep = false;
    QTest::mousePress(c, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseRelease(c, Qt::MiddleButton, {}, QPoint(200, 200));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mContourNew);
}

TEST_F(Modes, LeDoubleClicModifieAvecLOption) {
    footprint::OptionCourante().Souris.DCModifier = true;
    QTest::mouseDClick(c, Qt::LeftButton, {}, Px({508, 508}));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mModifier);
    EXPECT_TRUE(frame->Item(603, "MenuClick")->isChecked());
    QTest::mouseRelease(c, Qt::LeftButton, {}, Px({508, 508}));
    Echap();
    footprint::OptionCourante().Souris.DCModifier = false;
    QTest::mouseDClick(c, Qt::LeftButton, {}, Px({508, 508}));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
    EXPECT_EQ(Statut(), "Bouton non actif actuellement");
    // QTest keeps the double click's second press held.
    QTest::mouseRelease(c, Qt::LeftButton, {}, Px({508, 508}));
}

TEST_F(Modes, LeMenuDesActions) {
    // The menu's last item chosen with the keyboard once it shows.
    QStringList items;
    QTimer attente;
    attente.setInterval(10);
    QObject::connect(&attente, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (m == nullptr)
            return;
        attente.stop();
        for (QAction* a : m->actions())
            items << a->text();
        QTest::keyClick(m, Qt::Key_Up);
        QTest::keyClick(m, Qt::Key_Return);
    });
    attente.start();
    Clic({2032, 2032}, Qt::RightButton);
    EXPECT_EQ(items, (QStringList{"Déplacer un objet", "Modifier un objet", "Effacer un objet",
                                  "Se déplacer dans l'empreinte"}));
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mMain);
    EXPECT_TRUE(frame->Item(305, "MenuClick")->isChecked());
    // Any other press in no mode is refused.
    Echap();
    Clic({508, 508});
    EXPECT_EQ(Statut(), "Bouton non actif actuellement");
}

TEST_F(Modes, RenumeroterAvecAnnuler) {
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = 5 + i;
        p->Pos = {i * 1016, 0};
        c->Cp->LPa.Add(std::move(p));
    }
    c->DialogueRenumeroter = [] { return std::optional<int32_t>(); };
    Bouton(604);
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mPastilleNumeroter);
    EXPECT_EQ(Statut(), "BG: Renuméroter \\ ESC: Fin");
    Clic({2032, 0});
    Clic({1016, 50});
    Clic({508, 508});
    EXPECT_EQ(Statut(), "il n'y a pasde pastille ici");
    EXPECT_EQ(c->Cp->LPa[2]->Numero, 1);
    EXPECT_EQ(c->Cp->LPa[1]->Numero, 2);
    // The right button starts again from the first number.
    Clic({0, 0}, Qt::RightButton);
    Clic({0, 0});
    EXPECT_EQ(c->Cp->LPa[0]->Numero, 1);
    EXPECT_EQ(Niveaux(), 0);
    EXPECT_TRUE(c->Dirty);

    // OK gives the first number and shows the numbers.
    c->NumerosVisibles = false;
    c->DialogueRenumeroter = [] { return std::optional<int32_t>(10); };
    Echap();
    Bouton(604);
    Clic({0, 0});
    EXPECT_EQ(c->Cp->LPa[0]->Numero, 10);
    EXPECT_TRUE(c->NumerosVisibles);
}

TEST_F(Modes, UnFantomeDessineDeuxFoisDisparait) {
    c->DialoguePastille = [](model::TPastille& p) {
        p.DimCu = p.DimCo = {300, 200, model::TForme::fRect};
        p.Face = model::kSetCuCo;
        return true;
    };
    Bouton(406);
    const QImage avant = c->ImageEcran();
    for (TPoint p : {TPoint{508, 508}, TPoint{762, 508}, TPoint{762, 508}, TPoint{1016, 1016}}) {
        Bouger(p);
        EXPECT_NE(c->ImageEcran(), avant);
    }
    // The ghost follows the mouse: one ghost only, where the mouse is.
    const QImage ici = c->ImageEcran();
    Bouger(TPoint{508, 508});
    Bouger(TPoint{1016, 1016});
    EXPECT_EQ(c->ImageEcran(), ici);
    Echap();
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
    EXPECT_EQ(c->ImageEcran().size(), c->Image().size());
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

} // namespace
} // namespace rividuzov_test
