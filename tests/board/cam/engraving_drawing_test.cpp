/*
 * Checks which orders of an engraving list get drawn, and with what pen, for the drawing kinds
 * tried here. One fixed list goes through a helper that builds a view, draws on a recording canvas
 * and returns the recorded calls as text. The tests compare that whole vector, so a missing, extra
 * or reordered line fails just as a wrong width or colour does.
 */
#include "board/cam/engraving_drawing.h"

#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cam::TGenreDessinOrdre;
using cam::TNatureOrdre;
using cam::TOrdre;
using platform::TPoint;

// A segment, the cut after it, and a border order.
cam::TListOrdre Ordres() {
    cam::TListOrdre l;
    l.ParamCalcul.Fraise.Diametre_G = 20;
    l.ParamCalcul.Fraise.Diametre_D = 600;
    l.Ajouter(std::make_unique<TOrdre>(TPoint{0, 0}, TPoint{2540, 0}, TNatureOrdre::naSegment));
    l.Ajouter(std::make_unique<TOrdre>(TPoint{2540, 0}, TPoint{0, 0}, TNatureOrdre::naCoupure));
    l.Ajouter(std::make_unique<TOrdre>(TPoint{0, 254}, TPoint{254, 254}, TNatureOrdre::naBordure));
    // No case expects this drilling order, so drawing it under one of the tested kinds would fail
    // the comparison.
    l.Ajouter(std::make_unique<TOrdre>(TPoint{0, 0}, TPoint{9, 9}, TNatureOrdre::naPercage));
    return l;
}

std::vector<std::string> Dessin(const cam::TListOrdre& l, TGenreDessinOrdre genre, double zoom) {
    cam::TVueOrdres v;
    // 2540 board units become 100 pixels at zoom 1 and 400 at zoom 4, hence the ends at 105 and
    // 405 once the shift is added.
    v.Echelle = zoom * 10 / 254;
    // Screen = board * scale, shifted by (5, 7) as a scroll would.
    v.VersEcran = [&](TPoint p) {
        return TPoint{static_cast<int32_t>(p.X * v.Echelle) + 5,
                      static_cast<int32_t>(p.Y * v.Echelle) + 7};
    };
    v.CouleurTrajetCentral = 0x0000FF;
    v.CouleurCuivreEnleve = 0x00FF00;
    platform::RecordingCanvas c;
    // The pen starts with a width and mode that no expected line contains, so a drawing that left
    // either unset would show up in the record.
    c.Pen.Width = 9;
    c.Pen.Mode = platform::TPenMode::pmNot;
    cam::DessinerOrdres(c, l, genre, v);
    return c.Appels;
}

TEST(DessinerOrdre, ChaqueGenreDessineSesNaturesALaLargeurDeSaFraise) {
    const cam::TListOrdre l = Ordres();
    struct Cas {
        TGenreDessinOrdre genre;
        double zoom;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        // 0.2 mm and 6 mm cutters: 0.79 and 23.6 pixels at zoom 1.
        {TGenreDessinOrdre::gdCuivreEnleve,
         1,
         {"Line(5,7,105,7) pen($00FF00,1,psSolid,pmCopy)",
          "Line(5,17,15,17) pen($00FF00,24,psSolid,pmCopy)"}},
        // 3.15 and 94.49 pixels at zoom 4.
        {TGenreDessinOrdre::gdCuivreEnleve,
         4,
         {"Line(5,7,405,7) pen($00FF00,3,psSolid,pmCopy)",
          "Line(5,47,45,47) pen($00FF00,94,psSolid,pmCopy)"}},
        {TGenreDessinOrdre::gdTrajetCentral,
         1,
         {"Line(5,7,105,7) pen($0000FF,2,psSolid,pmCopy)",
          "Line(5,17,15,17) pen($0000FF,2,psSolid,pmCopy)"}},
        {TGenreDessinOrdre::gdTrajetCentral,
         4,
         {"Line(5,7,405,7) pen($0000FF,2,psSolid,pmCopy)",
          "Line(5,47,45,47) pen($0000FF,2,psSolid,pmCopy)"}},
        {TGenreDessinOrdre::gdFraiseHaute, 1, {"Line(105,7,5,7) pen($0000FF,1,psDot,pmCopy)"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Dessin(l, c.genre, c.zoom), c.attendu)
            << static_cast<int>(c.genre) << " zoom " << c.zoom;
}

TEST(DessinerOrdre, ListeVideNeDessineRien) {
    EXPECT_TRUE(Dessin(cam::TListOrdre{}, TGenreDessinOrdre::gdCuivreEnleve, 1).empty());
}

} // namespace
