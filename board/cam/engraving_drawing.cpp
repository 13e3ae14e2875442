/*
 * Draws engraving orders as straight lines on a canvas, one kind of line per call. VueOrdres takes
 * the scale and the colours from the options once, so a view made earlier keeps its old colours.
 * DessinerOrdres then hands the orders to DessinerOrdre, which sets the pen, and Trait converts
 * the two ends and draws.
 */
#include "board/cam/engraving_drawing.h"

#include "foundation/checked.h"
#include "model/board_options.h"

namespace cam {

TVueOrdres VueOrdres(double zoom, std::function<TPoint(TPoint)> versEcran) {
    const model::TOption& o = model::OptionCourante();
    TVueOrdres v;
    v.VersEcran = std::move(versEcran);
    // 254 board units cover 10 pixels at zoom 1; at zoom 2 a width of 127 gives 127 * 20 / 254 =
    // 10 pixels.
    v.Echelle = zoom * 10 / 254;
    v.CouleurTrajetCentral = o.Couleur[16];
    v.CouleurCuivreEnleve = o.Couleur[17];
    return v;
}

namespace {

// Without a conversion function the board coordinates go to the canvas as they are.
void Trait(platform::Canvas& c, const TOrdre& o, const TVueOrdres& v) {
    const TPoint a = v.VersEcran ? v.VersEcran(o.A1) : o.A1;
    const TPoint b = v.VersEcran ? v.VersEcran(o.A2) : o.A2;
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
}

} // namespace

void DessinerOrdre(platform::Canvas& c, const TOrdre& o, const TParamCalcul& p,
                   TGenreDessinOrdre genre, const TVueOrdres& v) {
    // Reset for every order, since the travel case leaves the pen dotted.
    c.Pen.Style = platform::TPenStyle::psSolid;
    switch (genre) {
    case TGenreDessinOrdre::gdCuivreEnleve: {
        int32_t diametre = 0;
        if (o.Nature == TNatureOrdre::naSegment)
            diametre = p.Fraise.Diametre_G;
        else if (o.Nature == TNatureOrdre::naBordure)
            diametre = p.Fraise.Diametre_D;
        else
            return;
        c.Pen.Mode = platform::TPenMode::pmCopy;
        c.Pen.Color = v.CouleurCuivreEnleve;
        // The width follows the zoom, unlike the fixed widths of the two other kinds.
        c.Pen.Width = foundation::Arrondi(diametre * v.Echelle);
        Trait(c, o, v);
        break;
    }
    case TGenreDessinOrdre::gdTrajetCentral:
        if (o.Nature != TNatureOrdre::naSegment && o.Nature != TNatureOrdre::naBordure)
            return;
        c.Pen.Mode = platform::TPenMode::pmCopy;
        c.Pen.Color = v.CouleurTrajetCentral;
        c.Pen.Width = 2;
        Trait(c, o, v);
        break;
    case TGenreDessinOrdre::gdFraiseHaute:
        if (o.Nature != TNatureOrdre::naCoupure)
            return;
        // The colour of the central path: travel belongs to the same path.
        c.Pen.Mode = platform::TPenMode::pmCopy;
        c.Pen.Color = v.CouleurTrajetCentral;
        c.Pen.Style = platform::TPenStyle::psDot;
        c.Pen.Width = 1;
        Trait(c, o, v);
        break;
    }
}

void DessinerOrdres(platform::Canvas& c, const TListOrdre& l, TGenreDessinOrdre genre,
                    const TVueOrdres& v) {
    for (int i = 0; i < l.Count(); ++i)
        DessinerOrdre(c, l.Ordre(i), l.ParamCalcul, genre, v);
}

} // namespace cam
