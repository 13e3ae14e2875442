// Picking, moving, modifying and deleting the objects of a footprint with
// the mouse: the pick filter and order, the shared corner, the stretching
// contours, the deletion's snapshots and question, hidden texts, and the
// arc dialog's snapshot.
#include "modes_fixture.h"
#include "render/ui/qt_drawing.h"

namespace rividuzov_test {
namespace {

using footprint::TGenreObjet;
using footprint::TMode;
using platform::TPoint;

// The helpers put objects straight into the lists of c->Cp, so setup adds no snapshot and the undo
// lists compared in the tests hold only what the mouse gestures record. Bouton(600) enters the
// move mode, Bouton(601) the delete mode and Bouton(603) the modify mode.
class Objets : public FixtureModes {
protected:
    // Texts are measured as the program measures them.
    static void SetUpTestSuite() { render::InstallerDessinQt(); }

    void Survoler(TPoint p) { Bouger(p); }

    // The fields hidden: each test shows what it picks.
    void SetUp() override {
        // The base SetUp has to run first, because the loop below already uses c.
        FixtureModes::SetUp();
        for (int i = 1; i <= 4; ++i)
            c->Cp->Champ[i].Visible = false;
    }

    // The list owns the pad and the reference points at the object stored there, so it must not be
    // used once the pad is deleted. Both copper sizes are set to the same round 180, since the
    // face set covers both sides.
    model::TPastille& Pastille(TPoint p, int numero = 1) {
        auto pa = std::make_unique<model::TPastille>();
        pa->Pos = p;
        pa->Numero = numero;
        pa->Face = model::kSetCuCo;
        pa->DimCu = pa->DimCo = {180, 180, model::TForme::fRonde};
        return *c->Cp->LPa.Add(std::move(pa));
    }
    model::TContour& Contour(TPoint a, TPoint b) {
        return *c->Cp->LCo.Add(std::make_unique<model::TContour>(a, b));
    }
    // This turns texts on for the whole component, so a test that wants hidden texts must clear
    // TexteVisible after calling it.
    model::TTexte& Texte(TPoint p) {
        auto t = std::make_unique<model::TTexte>(0);
        t->Pos = p;
        t->Text[0] = "T1";
        t->Police.Haut = 254;
        c->Cp->Divers.TexteVisible = true;
        return *c->Cp->LTe.Add(std::move(t));
    }
};

// The pad lies on the middle of the contour, so the same point can give either object. With the
// pad filter off, the contour is taken, and the drag from y 0 to y 508 shifts both its ends by 508
// while the pad stays where it was.
TEST_F(Objets, SansLeFiltreDesPastillesLeContourDessous) {
    Pastille({1016, 0});
    Contour({0, 0}, {2032, 0});
    c->Modes->Etat.Detection.Pastille = false;
    Bouton(600);
    Survoler({1016, 0});
    EXPECT_EQ(Statut(), "BG: Déplacer le contour \\ ESC: Fin");
    Glisser({1016, 0}, {1016, 508});
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016, 0}));
    EXPECT_EQ(c->Cp->LCo[0]->A1, (TPoint{0, 508}));
    EXPECT_EQ(c->Cp->LCo[0]->A2, (TPoint{2032, 508}));
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Déplacer un contour"});
    // With the filter the pad is taken first.
    c->Modes->Etat.Detection.Pastille = true;
    Pastille({1016, 1016}, 2);
    Glisser({1016, 1016}, {1524, 1524});
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{1524, 1524}));
    // The latest snapshot comes first in the list; the contour's move recorded earlier is now
    // behind it.
    EXPECT_EQ(Annulations()[0], "Annuler: Déplacer une pastille");
    // Nothing under the mouse.
    Clic({3048, 3048});
    EXPECT_EQ(Statut(), "il n'y a pas d'objet ici");
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

// The corner is the second end of contours 0 and 2 but the first end of contour 1, so the move has
// to look at both ends of a contour to find those that share the point.
TEST_F(Objets, UnAngleCommunATroisContours) {
    const TPoint coin{1016, 1016};
    Contour({0, 0}, coin);
    Contour(coin, {2032, 0});
    Contour({1016, 2032}, coin);
    Contour({0, 2032}, {508, 2032});
    Bouton(600);
    Survoler(coin);
    EXPECT_EQ(Statut(), "BG: Déplacer l'angle \\ ESC: Fin");
    Glisser(coin, {1524, 1270});
    int sur = 0;
    // Counting over both ends makes the check independent of which end holds the corner. A total
    // of 3, with no end left at the old corner, means that the three contours still meet.
    for (int i = 0; i < 3; ++i) {
        const model::TContour& k = *c->Cp->LCo[i];
        sur += (k.A1 == TPoint{1524, 1270}) + (k.A2 == TPoint{1524, 1270});
        EXPECT_FALSE(k.A1 == coin || k.A2 == coin);
    }
    EXPECT_EQ(sur, 3);
    // The fourth contour does not touch the corner and must keep both its ends.
    EXPECT_EQ(c->Cp->LCo[3]->A1, (TPoint{0, 2032}));
    EXPECT_EQ(c->Cp->LCo[3]->A2, (TPoint{508, 2032}));
}

// The middle contour is taken at (1016, 508), halfway along and away from its corners, so the
// whole line moves by 508 in x. The neighbours' ends that met it must follow, or the outline would
// open.
TEST_F(Objets, LeCorpsDUnContourEtireSesVoisins) {
    Contour({0, 0}, {1016, 0});
    Contour({1016, 0}, {1016, 1016});
    Contour({2032, 1016}, {1016, 1016});
    Bouton(600);
    Glisser({1016, 508}, {1524, 508});
    EXPECT_EQ(c->Cp->LCo[1]->A1, (TPoint{1524, 0}));
    EXPECT_EQ(c->Cp->LCo[1]->A2, (TPoint{1524, 1016}));
    // Either end may carry the joint afterwards: the test requires that the outline stays joined,
    // not that the ends keep their order.
    const auto a = *c->Cp->LCo[0];
    EXPECT_TRUE(a.A1 == (TPoint{1524, 0}) || a.A2 == (TPoint{1524, 0}));
    const auto b = *c->Cp->LCo[2];
    EXPECT_TRUE(b.A1 == (TPoint{1524, 1016}) || b.A2 == (TPoint{1524, 1016}));
}

// One square is taken in three ways: at a corner, at the middle of a side and inside. The status
// line tells which part would move before a button is pressed.
TEST_F(Objets, UnContourFermeParSonAngleSonCoteEtSonInterieur) {
    auto z = std::make_unique<model::TZoneDessin>();
    for (TPoint p : {TPoint{0, 0}, TPoint{2032, 0}, TPoint{2032, 2032}, TPoint{0, 2032}})
        z->LPt.AddPoint(p);
    c->Cp->LZo.Add(std::move(z));
    const model::TZoneDessin& zo = *c->Cp->LZo[0];
    Bouton(600);
    for (const auto& [p, aide] :
         {std::pair{TPoint{2032, 0}, "BG: Déplacer l'angle \\ ESC: Fin"},
          std::pair{TPoint{1016, 0}, "BG: Déplacer le côté \\ ESC: Fin"},
          std::pair{TPoint{1016, 1016}, "BG: Déplacer le contour fermé \\ ESC: Fin"}}) {
        Survoler(p);
        EXPECT_EQ(Statut(), aide);
    }
    // The drags build on one another. Here point 1 alone goes from x 2032 to 2540.
    Glisser({2032, 0}, {2540, 0});
    EXPECT_EQ(zo.LPt.GetPoint(1), (TPoint{2540, 0}));
    // The side between points 2 and 3 is taken at its middle, so both go from y 2032 to 2540.
    Glisser({1016, 2032}, {1016, 2540});
    EXPECT_EQ(zo.LPt.GetPoint(2), (TPoint{2032, 2540}));
    EXPECT_EQ(zo.LPt.GetPoint(3), (TPoint{0, 2540}));
    // Taken inside, the whole outline moves by 254: point 0 goes from x 0 to 254, and point 1 from
    // the 2540 left by the first drag to 2794.
    Glisser({1016, 1016}, {1270, 1016});
    EXPECT_EQ(zo.LPt.GetPoint(0), (TPoint{254, 0}));
    EXPECT_EQ(zo.LPt.GetPoint(1), (TPoint{2794, 0}));
    EXPECT_EQ(Annulations().size(), 3u);
    EXPECT_EQ(Annulations()[0], "Annuler: Déplacer un contour fermé");
}

TEST_F(Objets, EchapPendantLeGlisserGardeLeMode) {
    Pastille({508, 508});
    Bouton(600);
    // The press and the release are sent separately so that Escape arrives while the button is
    // still down. It then only shows a message; the same key leaves the mode once the button is
    // up.
    QTest::mousePress(c, Qt::LeftButton, {}, Px({508, 508}));
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(Statut(), "Terminer l'action en cours");
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mDeplacer);
    QTest::mouseRelease(c, Qt::LeftButton, {}, Px({508, 508}));
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
}

// The fixture answers Non unless told otherwise, so the first click asks, keeps the pad and still
// leaves two snapshots, newest first. The test relies on that order when it compares the list.
TEST_F(Objets, SupprimerAvecConfirmationEtNon) {
    footprint::OptionCourante().ConfirmerDelete = true;
    Pastille({508, 508});
    Bouton(601);
    Survoler({508, 508});
    EXPECT_EQ(Statut(), "BG: Supprimer la pastille \\ ESC: Fin");
    Clic({508, 508});
    EXPECT_EQ(c->Cp->LPa.Count(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Supprimer la pastille ?");
    EXPECT_EQ(Annulations(),
              (std::vector<std::string>{"Annuler: Supprimer la pastille", "Annuler: la pastille"}));
    // A refused deletion ends with the same status as a click on an empty place.
    EXPECT_EQ(Statut(), "Pas d'objet ici");
    // Yes deletes it.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    Clic({508, 508});
    EXPECT_EQ(c->Cp->LPa.Count(), 0);
    // Two snapshots come from the refused deletion and two from the accepted one.
    EXPECT_EQ(Annulations().size(), 4u);
}

// The text lies inside a closed contour, so both are under the click. With the zone filter off the
// text goes and the contour stays. No question is asked here, and one snapshot is recorded instead
// of two.
TEST_F(Objets, UnTexteSupprimeSansLeFiltreDesZones) {
    auto z = std::make_unique<model::TZoneDessin>();
    for (TPoint p : {TPoint{0, 0}, TPoint{2540, 0}, TPoint{2540, 2540}, TPoint{0, 2540}})
        z->LPt.AddPoint(p);
    c->Cp->LZo.Add(std::move(z));
    Texte({1016, 1270});
    c->Modes->Etat.Detection.Zone = false;
    Bouton(601);
    // The click is 84 and 80 away from the text's Pos, so it hits the body of the text and not its
    // anchor.
    Clic({1100, 1350});
    EXPECT_EQ(c->Cp->LTe.Count(), 0);
    EXPECT_EQ(c->Cp->LZo.Count(), 1);
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: le texte"});
    EXPECT_TRUE(c->Dirty);
}

// A hidden text must be ignored by both the delete and the move mode. The two modes word their
// empty result differently, which is why the expected strings differ.
TEST_F(Objets, UnTexteCacheNEstPasPris) {
    Texte({1016, 1270});
    c->Cp->Divers.TexteVisible = false;
    Bouton(601);
    Clic({1100, 1350});
    EXPECT_EQ(c->Cp->LTe.Count(), 1);
    EXPECT_EQ(Statut(), "Pas d'objet ici");
    Bouton(600);
    Clic({1100, 1350});
    EXPECT_EQ(Statut(), "il n'y a pas d'objet ici");
    // Shown, it is moved by the point it was taken at.
    c->Cp->Divers.TexteVisible = true;
    // The drag covers 508 in x and 0 in y, so Pos goes from 1016 to 1524 and keeps y 1270. Pos
    // does not jump to the mouse, because the offset of the grab is kept.
    Glisser({1100, 1350}, {1608, 1350});
    EXPECT_EQ(c->Cp->LTe[0]->Pos, (TPoint{1524, 1270}));
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Déplacer un texte"});
}

TEST_F(Objets, LArcModifieParLeBoutonDroitPrendSonInstantane) {
    c->Cp->LAr.Add(std::make_unique<model::TArc>(TPoint{1016, 1016}, 508, 0, 360, 20,
                                                 foundation::TArcStyle::asExt));
    std::vector<std::pair<TGenreObjet, bool>> ouverts;
    // This replaces the real dialogs. It notes the kind of object and the button, and returns true
    // only for the right button, where it has changed the radius.
    c->DialogueModifier = [&](const footprint::TPrise& p, bool droit) {
        ouverts.emplace_back(p.Genre, droit);
        if (droit)
            c->Cp->LAr[p.Indice]->Rayon = 762;
        return droit;
    };
    Bouton(603);
    // The point is on the circle: centre x 1016 plus radius 508 gives 1524. After the change to
    // 762 the circle passes through 1778, which is where the second click goes.
    Survoler({1524, 1016});
    EXPECT_EQ(Statut(), "BG: Modifier l'épaisseur \\ BD: Modifier les dimensions \\ ESC: Fin");
    Clic({1524, 1016}, Qt::RightButton);
    EXPECT_EQ(c->Cp->LAr[0]->Rayon, 762);
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Modifier un arc"});
    EXPECT_TRUE(c->Dirty);
    // The left button opens the other dialog; it takes its own snapshot.
    Clic({1778, 1016});
    EXPECT_EQ(ouverts, (std::vector<std::pair<TGenreObjet, bool>>{{TGenreObjet::Arc, true},
                                                                  {TGenreObjet::Arc, false}}));
    // The replacement for the left button's dialog records nothing, so the count stays at the one
    // snapshot of the right click.
    EXPECT_EQ(Annulations().size(), 1u);
}

// The field starts at the pad's centre and is left-aligned, so its text runs to the right over the
// pad. The move mode must prefer the field, while the delete mode must pass over it.
TEST_F(Objets, UnChampAvantLaPastilleEtJamaisSupprime) {
    Pastille({1016, 1016});
    foundation::TChamp& f = c->Cp->Champ[1];
    f.Visible = true;
    f.Text = "R12";
    f.Pos = {1016, 1016};
    f.Police.Haut = 254;
    f.Police.Angle = 0;
    f.AlignH = foundation::kAlignGauche;
    Bouton(600);
    Survoler({1100, 1100});
    EXPECT_EQ(Statut(), "BG: Déplacer le champ \\ ESC: Fin");
    // Alt keeps its X.
    Appui({1100, 1100});
    // The event is built by hand to carry Alt together with the left button held. The drag is 508
    // in both directions, but Alt drops the x part, so Pos ends at (1016, 1524).
    QMouseEvent e(QEvent::MouseMove, QPointF(Px({1608, 1608})),
                  c->mapToGlobal(QPointF(Px({1608, 1608}))), Qt::NoButton, Qt::LeftButton,
                  Qt::AltModifier);
    QApplication::sendEvent(c, &e);
    Relache({1608, 1608});
    EXPECT_EQ(f.Pos, (TPoint{1016, 1524}));
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016, 1016}));
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Déplacer un champ"});
    // The delete mode takes the pad under the field, never the field.
    f.Pos = {1016, 1016};
    // The field is back over the pad, so the click has both under it and the pad's removal proves
    // that the field was skipped.
    Bouton(601);
    Clic({1016, 1016});
    EXPECT_EQ(c->Cp->LPa.Count(), 0);
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

// Prendre is called directly, without the mouse. The point is the arc's centre, 508 from the curve
// and so beyond the 254 passed, which means that only the centre option can find it.
TEST_F(Objets, LeCentreDesArcsAvecLOption) {
    c->Cp->LAr.Add(std::make_unique<model::TArc>(TPoint{1016, 1016}, 508, 0, 360, 20,
                                                 foundation::TArcStyle::asExt));
    footprint::TDetection d;
    EXPECT_FALSE(footprint::Prendre(*c->Cp, d, {1016, 1016}, 254, false, footprint::kOrdrePrise));
    const footprint::TPrise p =
        footprint::Prendre(*c->Cp, d, {1016, 1016}, 254, true, footprint::kOrdrePrise);
    EXPECT_EQ(p.Genre, TGenreObjet::Arc);
    // Part 3 is how a grab by the centre is reported.
    EXPECT_EQ(p.Partie, 3);
    d.Arc = false;
    // The arc filter wins over the centre option: with it off nothing is taken.
    EXPECT_FALSE(footprint::Prendre(*c->Cp, d, {1016, 1016}, 254, true, footprint::kOrdrePrise));
}

} // namespace
} // namespace rividuzov_test
