// The block modes of a footprint window: a rectangle around nothing, copies
// placed in a row, a block moved and put back by Escape, the delete question
// with its counts, and parts copied, cut and pasted between windows through
// the clipboard block, with their picture on the system clipboard.
#include "modes_fixture.h"
#include "render/ui/qt_drawing.h"
#include "tests/support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <cstdlib>
#include <fstream>

namespace rividuzov_test {
namespace {

using footprint::TMode;
using platform::TPoint;

class Blocs : public FixtureModes {
protected:
    static void SetUpTestSuite() { render::InstallerDessinQt(); }
    void SetUp() override {
        FixtureModes::SetUp();
        footprint::OptionCourante().Edition.Confirmer = false;
        Remplir(*c->Cp);
        c->Redessiner();
    }

    // A pad, a contour, an arc and a closed contour around (1016, 1016).
    static void Remplir(model::TComposant& cp) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {1016, 1016};
        p->Numero = 1;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
        cp.LPa.Add(std::move(p));
        cp.LCo.Add(std::make_unique<model::TContour>(TPoint{762, 762}, TPoint{1270, 762}));
        cp.LAr.Add(std::make_unique<model::TArc>(TPoint{1016, 1016}, 200, 0, 360, 20,
                                                 foundation::TArcStyle::asExt));
        auto z = std::make_unique<model::TZoneDessin>();
        for (TPoint q : {TPoint{762, 1270}, TPoint{1270, 1270}, TPoint{1016, 1524}})
            z->LPt.AddPoint(q);
        cp.LZo.Add(std::move(z));
    }
    // The rectangle from a to b (document points) drawn with the mouse.
    void Rectangle(TPoint a, TPoint b) { Glisser(a, b); }
    int Objets(const model::TComposant& cp) const {
        return cp.LPa.Count() + cp.LCo.Count() + cp.LAr.Count() + cp.LZo.Count() + cp.LTe.Count();
    }
};

TEST_F(Blocs, UnRectangleAutourDeRien) {
    for (int tag : {700, 701}) {
        SCOPED_TRACE(tag);
        Bouton(tag);
        const std::size_t avant = Annulations().size();
        Rectangle({3048, 3048}, {4064, 4064});
        EXPECT_EQ(Statut(), "Ce bloc est vide");
        // The copy takes no snapshot; the move took its own at the press.
        EXPECT_EQ(Annulations().size(), avant + (tag == 701 ? 1 : 0));
        Echap();
    }
    EXPECT_EQ(Annulations()[0], "Annuler: Déplacer un bloc");
    frame->Item(61, "MenuEditionClick")->trigger();
    Rectangle({3048, 3048}, {4064, 4064});
    EXPECT_EQ(Statut(), "Ce bloc est vide");
    EXPECT_EQ(Annulations().size(), 1u);
    EXPECT_FALSE(frame->Item(62, "MenuEditionClick")->isEnabled());
}

TEST_F(Blocs, DesCopiesPoseesALaSuite) {
    Bouton(700);
    EXPECT_EQ(Statut(), "BG: Copier \\ BD: Tourner de 90° \\ ESC: Fin");
    Rectangle({508, 508}, {1778, 1778});
    Bouger(TPoint{3048, 1778});
    Clic({3048, 1778});
    Bouger(TPoint{5080, 1778});
    Clic({5080, 1778});
    EXPECT_EQ(Objets(*c->Cp), 12);
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{1016 + 1270, 1016}));
    EXPECT_EQ(c->Cp->LPa[2]->Pos, (TPoint{1016 + 3302, 1016}));
    EXPECT_EQ(Annulations(),
              (std::vector<std::string>{"Annuler: Copier un bloc", "Annuler: Copier un bloc"}));
    Echap();
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

TEST_F(Blocs, UnBlocDeplaceEtEchapLeRemetEnPlace) {
    Bouton(701);
    Rectangle({508, 508}, {1778, 1778});
    // The objects left the footprint and follow the mouse.
    EXPECT_EQ(Objets(*c->Cp), 0);
    Bouger(TPoint{2286, 1778});
    Echap();
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016, 1016}));
    EXPECT_EQ(c->ImageEcran(), c->Image());

    Bouton(701);
    Rectangle({508, 508}, {1778, 1778});
    Bouger(TPoint{2286, 1778});
    Clic({2286, 1778});
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016 + 508, 1016}));
    EXPECT_EQ(c->Cp->LCo[0]->A1, (TPoint{762 + 508, 762}));
    EXPECT_EQ(Annulations()[0], "Annuler: Déplacer un bloc");
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016, 1016}));

    // Undo while a block follows the mouse ends the mode first: the block
    // goes back, then the footprint is as before the move.
    Bouton(701);
    Rectangle({508, 508}, {1778, 1778});
    Bouger(TPoint{2286, 1778});
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mNul);
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016, 1016}));
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

TEST_F(Blocs, LaQuestionDeSuppressionCompteLesQuatreGenres) {
    footprint::OptionCourante().ConfirmerDelete = true;
    Bouton(702);
    Rectangle({508, 508}, {1778, 1778});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Supprimer: \r\rContour: 1\rPastille: 1\rArc: 1\rContour fermé: "
                                 "1\r");
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_EQ(c->ImageEcran(), c->Image());
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    Rectangle({508, 508}, {1524, 1016});
    EXPECT_EQ(messages[1].Texte, "Supprimer: \r\rContour: 1\rPastille: 1\rArc: 1\rContour fermé: "
                                 "0\r");
    EXPECT_EQ(Objets(*c->Cp), 1);
    EXPECT_EQ(c->Cp->LZo.Count(), 1);
    EXPECT_EQ(Annulations()[0], "Annuler: Supprimer un bloc");
}

TEST_F(Blocs, CopierDansUneFenetreCollerDansUneAutre) {
    frame->Item(61, "MenuEditionClick")->trigger();
    Rectangle({508, 508}, {1778, 1778});
    EXPECT_TRUE(frame->Item(62, "MenuEditionClick")->isEnabled());
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_TRUE(Annulations().empty());

    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* autre = frame->Enfants().back();
    ASSERT_NE(autre, c);
    c = autre;
    c->resize(500, 400);
    c->Vue = frame->Enfants().front()->Vue;
    frame->Item(62, "MenuEditionClick")->trigger();
    EXPECT_EQ(c->Modes->Etat.Mode, TMode::mMenuCollerBloc);
    for (TPoint p : {TPoint{2540, 2540}, TPoint{5080, 2540}}) {
        Bouger(p);
        Clic(p);
    }
    EXPECT_EQ(Objets(*c->Cp), 8);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{2540, 2540}));
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (TPoint{5080, 2540}));
    EXPECT_EQ(Annulations(), (std::vector<std::string>{"Annuler: Coller une partie",
                                                       "Annuler: Coller une partie"}));
    Echap();
    EXPECT_EQ(c->ImageEcran(), c->Image());
}

TEST_F(Blocs, CouperPuisColler) {
    frame->Item(63, "MenuEditionClick")->trigger();
    Rectangle({508, 508}, {1778, 1778});
    EXPECT_EQ(Objets(*c->Cp), 0);
    EXPECT_EQ(Annulations(), std::vector<std::string>{"Annuler: Couper une partie"});
    frame->Item(62, "MenuEditionClick")->trigger();
    Bouger(TPoint{2540, 2540});
    Clic({2540, 2540});
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{2540, 2540}));
    // The cut can be undone back to the footprint as it was.
    c->MenuEditionAnnuler();
    c->MenuEditionAnnuler();
    EXPECT_EQ(Objets(*c->Cp), 4);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (TPoint{1016, 1016}));
}

TEST_F(Blocs, LImageDuPressePapiers) {
    frame->Item(61, "MenuEditionClick")->trigger();
    Rectangle({508, 508}, {1778, 1778});
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    ASSERT_TRUE(donnees->hasFormat("image/svg+xml"));
    const QImage png = qvariant_cast<QImage>(donnees->imageData());
    // The rectangle of 12.7 mm at ten pixels a millimetre.
    EXPECT_EQ(png.size(), QSize(127, 127));
    const QByteArray svg = donnees->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("width=\"12.7mm\"") || svg.contains("width=\"12.7 mm\""))
        << svg.left(400).toStdString();
    const std::string fichierSvg = tmp.Fichier("partie.svg");
    const std::string rendu = tmp.Fichier("partie.png");
    std::ofstream(fichierSvg, std::ios::binary) << svg.toStdString();
    test_support::SortieDe("rsvg-convert",
                           {"--dpi-x", "254", "--dpi-y", "254", "-o", rendu, fichierSvg});
    QImage lu(QString::fromStdString(rendu));
    ASSERT_FALSE(lu.isNull());
    ASSERT_EQ(lu.size(), png.size());
    // On white, the two pictures agree but for a few edge pixels: a pixel
    // differs when no pixel of the SVG's picture next to it has its colour
    // (the two renderers smooth edges differently).
    QImage fond(lu.size(), QImage::Format_ARGB32);
    fond.fill(Qt::white);
    {
        QPainter p(&fond);
        p.drawImage(0, 0, lu);
    }
    int differents = 0, dessines = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb b = png.pixel(x, y);
            dessines += b != qRgb(255, 255, 255);
            bool proche = false;
            for (int dy = -1; dy <= 1 && !proche; ++dy)
                for (int dx = -1; dx <= 1 && !proche; ++dx) {
                    if (!fond.valid(x + dx, y + dy))
                        continue;
                    const QRgb a = fond.pixel(x + dx, y + dy);
                    proche = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                 std::abs(qBlue(a) - qBlue(b)) <=
                             96;
                }
            differents += !proche;
        }
    EXPECT_GT(dessines, 100);
    EXPECT_LT(differents, png.width() * png.height() / 50);
}

} // namespace
} // namespace rividuzov_test
