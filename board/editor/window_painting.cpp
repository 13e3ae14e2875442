// The board window's painting: the layers of the window image (background
// picture, grid, engraving orders, the kept board image, highlights, origin
// marks, page frame and margins), the overlay above it, and the drawing of
// one board object in a drawing mode.
#include "board/editor/window_painting.h"
#include "board/editor/child.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "board/editor/tools/objects_tool.h"
#include "document/ui/ruler.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "platform/ui/qt_canvas.h"
#include "render/board_drawing.h"
#include "render/footprint_drawing.h"
#include "render/pictures.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace editor {

namespace {

using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

// QRect's right() and bottom() name the last pixel inside, while the Right and Bottom of a TRect
// lie one past it, hence the + 1. A QRect at 0 that is 100 wide has right() 99 and gives Right
// 100.
platform::TRect RectDe(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// The contents without one object: what the board shows once it is erased.
template <class T> void Oter(std::vector<const T*>& v, const void* objet) {
    // The test is on identity, not value: another object with the same contents stays in the list.
    std::erase_if(v, [objet](const T* o) { return static_cast<const void*>(o) == objet; });
}

// Only the lists of pointers in c change, never the board. DessinerEnMode hands in a list built
// for the occasion, so contenu_ stays complete.
void OterObjet(render::TContenuCircuit& c, const void* objet) {
    // Callers pass null for drawings that have no entry of their own to leave out. Nothing is then
    // removed, and mode 1 redraws just as mode 2 does.
    if (objet == nullptr)
        return;
    if (static_cast<const void*>(c.PMasse) == objet)
        c.PMasse = nullptr;
    Oter(c.ListP, objet);
    Oter(c.ListS, objet);
    Oter(c.ListC, objet);
    Oter(c.ListT, objet);
    Oter(c.ListL, objet);
    Oter(c.ListB, objet);
    Oter(c.ListG, objet);
}

// The pixels of the zone of `de` that are not of the colour `cle` put on `a`.
void PoserSaufCouleur(const QImage& de, QImage& a, const QRect& zone, QRgb cle) {
    // Clipping to both images keeps the row pointers below within their bounds. A zone outside
    // either one gives an empty rectangle and no pass of the loop.
    const QRect r = zone.intersected(de.rect()).intersected(a.rect());
    // Both images are opaque (RGB32): the pixel words compare whole.
    cle |= 0xFF000000u;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(de.constScanLine(y)) + r.left();
        auto* d = reinterpret_cast<QRgb*>(a.scanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x)
            d[x] = s[x] == cle ? d[x] : s[x];
    }
}

uint8_t CoucheDe(model::TFace f) {
    return static_cast<uint8_t>(f);
}

// The colour of a mark: the highlight colour in mode 4; in mode 3 the
// manual-routing colour for pads and connections (routage), the object's
// own colours for the rest.
std::optional<platform::TColor> Marque(int mode, bool routage) {
    const foundation::TJeuCouleurKV& c = model::OptionCourante().Couleur;
    // Only modes 3 and 4 reach Calque.Marquer, so the colour returned for the other modes has no
    // effect. In mode 3 an empty result leaves the object its own colours.
    if (mode == 3)
        return routage ? std::optional(c[15]) : std::nullopt;
    return c[13];
}

} // namespace

// ---- Drawing state and layers

render::TEtatDessin TPeintureFenetre::EtatFantome() const {
    // The window's state without fields and numbers, used for component ghosts. A ghost goes away
    // when it is drawn again, so both drawings need the same state.
    render::TEtatDessin etat = EtatFenetre();
    etat.VisuCanvas.Champs = false;
    etat.VisuCanvas.Numero = false;
    return etat;
}

render::TEtatDessin TPeintureFenetre::EtatFenetre() const {
    const model::TOption& o = model::OptionCourante();
    const model::TCVis& cv = f_.Vd->CVis;
    const TVueEcran v = f_.Vue();
    render::TEtatDessin etat;
    // The board drawing's scale is in percent of one pixel per board unit.
    etat.ParamDessin.Zoom = f_.Zoom * 1000 / 254;
    // The offset is the opposite of the scroll position: scrolling right or down moves the drawing
    // left or up.
    etat.ParamDessin.DecalageX = -v.H;
    etat.ParamDessin.DecalageY = -v.V;
    etat.ParamDessin.CouleurFondPointille = o.Couleur[0];
    render::TVisuCanvas& vc = etat.VisuCanvas;
    vc.Couleur = o.Couleur;
    // Either outline switch turns the kSetIm layer on; FacesImplantation then narrows it by side.
    // With ContourCu alone, Couches gets kSetIm, and FacesImplantation holds kSetCu with the fCuCo
    // and fMixte bits but not kSetCo.
    const bool contours = cv.ContourCu || cv.ContourCo;
    vc.Couches = static_cast<model::TSetFace>((cv.Face & (model::kSetCu | model::kSetCo)) |
                                              (contours ? model::kSetIm : 0));
    // Outlines by the side of their component; both-sides and mixed ones
    // with either switch.
    vc.FacesImplantation = static_cast<model::TSetFace>(
        (cv.ContourCu ? model::kSetCu : 0) | (cv.ContourCo ? model::kSetCo : 0) |
        (contours ? (1u << static_cast<unsigned>(model::TFace::fCuCo)) |
                        (1u << static_cast<unsigned>(model::TFace::fMixte))
                  : 0u));
    vc.Champs = cv.Champ.Maitre;
    vc.ChampVisible = cv.Champ.Champ;
    vc.Pastilles = cv.Past;
    vc.Trou = cv.Past_Trou;
    vc.Numero = cv.Past_Num;
    // Holes take the background colour, which is also the key that PoserSaufCouleur skips. Hole
    // pixels of exactly that colour let the background picture and the grid behind the board show
    // through.
    vc.CouleurTrou = o.Couleur[0];
    etat.Option = render::TOptionDessin::De(o);
    etat.Option.CoteComposantDabord = !o.OrdreAff.CuCo;
    etat.Option.SegmentFilaire = o.SegmentFilaire;
    etat.Option.MarquerAngle = o.MarquerAngle;
    etat.Option.SegmentNoyePM = o.SegmentNoyePM;
    etat.Option.PmEcran = true;
    etat.Option.PmHachure = cv.Pm_Hachure;
    etat.Option.Guides = true;
    return etat;
}

// Rebuilds the asked zone of imageFenetre_ from bottom to top. Nothing appears on screen here: the
// caller must then show the result, through MontrerZone or the surface's PoserImage, with the
// overlay added on the way.
void TPeintureFenetre::ComposerFenetre(const QRect& demande) {
    const model::TOption& o = model::OptionCourante();
    const QSize taille = f_.SB->Image().size();
    QRect zone = demande;
    // A new QImage starts with undefined pixels, so after a change of size the whole image is
    // composed, whatever zone was asked for.
    if (imageFenetre_.size() != taille) {
        imageFenetre_ = QImage(taille, QImage::Format_RGB32);
        zone = imageFenetre_.rect();
    }
    if (ecran_.size() != taille)
        ecran_ = QImage(taille, QImage::Format_RGB32);
    // Ghosts and marks lie in screen pixels: another view or size drops them.
    Calque.Dimensionner(taille);
    SuivreVue(f_.Vue());
    zone = zone.intersected(imageFenetre_.rect());
    if (zone.isEmpty())
        return;
    const render::TEtatDessin etat = EtatFenetre();
    // contenu_ holds pointers into the board and is rebuilt only when revision_ has moved. A
    // change to the board's objects must therefore change revision_ before the next composition,
    // or the old pointers would be drawn from.
    if (revisionContenu_ != revision_) {
        contenu_ = render::ContenuCircuit(*f_.Vd);
        revisionContenu_ = revision_;
    }
    // While the zoom is changing, the kept image scaled to the new zoom stands in. When there is
    // none, or the zoom has settled, the board image for this revision is used. If that throws,
    // plateau stays null and the other layers are still composed.
    const QImage* plateau = nullptr;
    try {
        if (zoomProvisoire_)
            plateau = imageCircuit_.ImageMiseAEchelle(etat, taille);
        if (plateau == nullptr)
            plateau = &imageCircuit_.Image(etat, contenu_, taille, revision_);
    } catch (const std::exception&) {
        // A board too large for the drawing's scale shows nothing.
    }
    const platform::TRect r = RectDe(zone);
    {
        // This canvas lives only within the block. It is gone before PoserSaufCouleur writes
        // straight into the same image, and a second one is opened for the layers in front.
        render::TCanvasZone z(imageFenetre_, zone);
        platform::Canvas& c = z.Canvas();
        c.Pen.Style = TPenStyle::psClear;
        c.Brush = {o.Couleur[0], TBrushStyle::bsSolid};
        // The fill wipes what the last composition left in the zone. It has to use Couleur[0], the
        // colour PoserSaufCouleur takes as empty, so that bare parts of the board match their
        // surroundings.
        c.FillRect(r);
        const model::TImageFond* fond = f_.Vd->Dive.ImageFond.get();
        if (fond != nullptr && fond->FichierValide)
            render::DessinerImageFond(c, etat.ParamDessin, *fond);
        // The grid and the cross-hairs go together, either here behind the board or further down
        // in front of it, according to Grille_AvantPlan, and never both.
        if (!o.Grille_AvantPlan) {
            DessinerGrille(c, true, false);
            if (f_.Croix.Visible)
                DessinerToutesCroix(c);
        }
        f_.apercuUsinage_->Peindre(c, TApercuUsinage::TEtape::SousLeCircuit);
    }
    // Behind the board the layers above show through its empty parts.
    if (plateau != nullptr)
        PoserSaufCouleur(*plateau, imageFenetre_, zone,
                         qRgb(platform::RougeDe(o.Couleur[0]), platform::VertDe(o.Couleur[0]),
                              platform::BleuDe(o.Couleur[0])));
    render::TCanvasZone z(imageFenetre_, zone);
    platform::Canvas& c = z.Canvas();
    if (o.Grille_AvantPlan) {
        DessinerGrille(c, true, false);
        if (f_.Croix.Visible)
            DessinerToutesCroix(c);
    }
    f_.surbrillance_->Peindre(c);
    // Images whose picture was not loaded show as their frame and name.
    f_.images_->DessinerCadres(c);
    DessinerOrigines(c, o.Couleur[4]);
    f_.apercuUsinage_->Peindre(c, TApercuUsinage::TEtape::SurLeCircuit);
    // The page frame is already in screen pixels. Peindre has it computed before composing;
    // Recomposer and RedessinerZone use the values as they stand.
    const model::TPageEcran& page = f_.PageEcran;
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen = {0, 2, TPenStyle::psSolid, TPenMode::pmCopy};
    c.Rectangle(page.A1.X, page.A1.Y, page.A2.X, page.A2.Y);
    if (o.Marge) {
        c.Pen.Width = 1;
        c.Pen.Style = TPenStyle::psDot;
        c.Rectangle(page.MaHG.X, page.MaHG.Y, page.MaBD.X, page.MaBD.Y);
    }
}

// The full repaint: page frame, window image, overlay, then the rulers. At zoom 0 there is no
// scale to draw at, so nothing is touched.
void TPeintureFenetre::Peindre() {
    if (f_.Zoom == 0)
        return;
    const model::TOption& o = model::OptionCourante();
    f_.CalculerPageEcran();
    // This width is in pixels and depends on the zoom, so it is worked out again at each full
    // repaint.
    f_.Largeur_Gravure = f_.LongueurEcran(o.L_Bordure);
    // The layers and the board into the window image, the overlay over it.
    ComposerFenetre(QRect(QPoint(0, 0), f_.SB->Image().size()));
    // With an empty overlay the window image is shown directly, which saves a composition. ecran_
    // then keeps older pixels; that does no harm because MontrerZone and MontrerZones compose
    // their zones into it before showing them.
    if (Calque.IsVide())
        f_.SB->PoserImage(imageFenetre_);
    else {
        Calque.Composer(imageFenetre_, ecran_, imageFenetre_.rect());
        f_.SB->PoserImage(ecran_);
    }
    // The grid is already part of the window image, so only the rulers are asked for.
    f_.DessinerGrille(false, true);
}

// Composes the layers again and shows them, without raising the revision. Before the first paint,
// or when the surface has another size, there is no matching image to work on and the call does
// nothing.
void TPeintureFenetre::Recomposer() {
    if (imageFenetre_.isNull() || imageFenetre_.size() != f_.SB->Image().size())
        return;
    ComposerFenetre(imageFenetre_.rect());
    MontrerZone(imageFenetre_.rect());
}

// Patches the kept board image in the zone, then composes and shows that zone. The contents come
// from the caller because they may lack an object that the board still holds, as when
// DessinerEnMode erases one.
void TPeintureFenetre::RedessinerZone(const render::TContenuCircuit& contenu, const QRect& zone) {
    try {
        imageCircuit_.RedessinerZone(EtatFenetre(), contenu, zone);
    } catch (const std::exception&) {
        // What could not be drawn is drawn at the next repaint.
        imageCircuit_.Invalider();
    }
    ComposerFenetre(zone);
    MontrerZone(zone);
}

// Only zoom and scroll position count: they alone move pixels, so a change of snap or grid step
// keeps the ghosts. Comparing the zooms exactly works because vueCalque_ is a plain copy of an
// earlier view.
bool TPeintureFenetre::CalqueALaVue(const TVueEcran& v) const {
    return v.Zoom == vueCalque_.Zoom && v.H == vueCalque_.H && v.V == vueCalque_.V;
}

void TPeintureFenetre::SuivreVue(const TVueEcran& v) {
    if (CalqueALaVue(v))
        return;
    Calque.Effacer();
    vueCalque_ = v;
}

// The sizes differ when the images have not yet been composed for the same surface size. Nothing
// is shown then, as the zone would not match.
void TPeintureFenetre::MontrerZone(const QRect& zone) {
    if (ecran_.size() != imageFenetre_.size() || zone.isEmpty())
        return;
    Calque.Composer(imageFenetre_, ecran_, zone);
    f_.SB->PoserZone(ecran_, zone);
}

void TPeintureFenetre::MontrerZones(const std::vector<QRect>& zones) {
    if (ecran_.size() != imageFenetre_.size() || zones.empty())
        return;
    // All zones are composed first, then handed to the surface in a single call.
    for (const QRect& z : zones)
        Calque.Composer(imageFenetre_, ecran_, z);
    f_.SB->PoserZones(ecran_, zones);
}

void TPeintureFenetre::PlanifierDessinZoom() {
    if (minuterieZoom_ == nullptr) {
        // The timer is made at the first zoom step and belongs to the window, which is also the
        // context of the connection, so no call comes once the window is gone. The handler uses
        // this as well, so this object must last as long as the timer can fire.
        minuterieZoom_ = new QTimer(&f_);
        minuterieZoom_->setSingleShot(true);
        QObject::connect(minuterieZoom_, &QTimer::timeout, &f_, [this] {
            // The flag has to fall before the refresh, or the composition would take the scaled
            // image again instead of drawing the board at its new zoom.
            zoomProvisoire_ = false;
            f_.Rafraichir(false);
        });
    }
    zoomProvisoire_ = true;
    // Successive steps show at once; the board is drawn at its new scale
    // once they stop.
    minuterieZoom_->start(DelaiDessinZoom);
}

// ---- Grid and origins

void TPeintureFenetre::DessinerGrille(platform::Canvas& c, bool grille, bool regles) {
    // The grid and the rulers are separate requests: Peindre asks for the rulers alone,
    // ComposerFenetre for the grid alone. Both start from the same CalculerGrille figures.
    const model::TOption& o = model::OptionCourante();
    const TVueEcran v = f_.Vue();
    const int32_t l = c.Largeur(), h = c.Hauteur();
    const TGrilleEcran g = CalculerGrille(v, f_.MDIState.Index.Grille, l, h, f_.PageEcran.A2);
    if (grille) {
        const platform::TColor couleur = o.Couleur[3];
        const int iFin = g.i0 + g.NbColonnes, jFin = g.j0 + g.NbLignes;
        if (f_.MDIState.Grille_Ligne) {
            c.Pen.Mode = platform::TPenMode::pmCopy;
            c.Pen.Style = platform::TPenStyle::psSolid;
            c.Pen.Width = 1;
            c.Pen.Color = couleur;
            // The lines stop at the last row and column of the grid or at the canvas edge,
            // whichever comes first. iFin and jFin are one past the end: with i0 = 0 and 5
            // columns, the last column is 4.
            const int32_t bas = std::min(h, g.Ligne(jFin - 1));
            const int32_t droite = std::min(l, g.Colonne(iFin - 1));
            for (int i = g.i0; i < iFin; ++i) {
                c.MoveTo(g.Colonne(i), 0);
                c.LineTo(g.Colonne(i), bas);
            }
            for (int j = g.j0; j < jFin; ++j) {
                c.MoveTo(0, g.Ligne(j));
                c.LineTo(droite, g.Ligne(j));
            }
        } else if (o.Grille_Zoom) {
            // The dots grow with the zoom but never vanish: at zoom 1, 0.3 rounds to 0 and the
            // radius becomes 1.
            const int32_t r = std::max(1, ArrondiPair(f_.Zoom * 0.3));
            c.Pen.Style = platform::TPenStyle::psSolid;
            c.Pen.Width = 1;
            c.Pen.Color = couleur;
            c.Brush.Style = platform::TBrushStyle::bsSolid;
            c.Brush.Color = couleur;
            // Only the points of the part that can still change.
            const platform::TRect zone = c.RectangleVisible();
            for (int i = g.i0; i < iFin; ++i) {
                // The radius widens the test so that dots cut by the edge of the zone are still
                // drawn. With r = 3 and Left = 100, a column at 98 reaches 101 and is kept.
                // Skipping a column here also saves its whole row loop.
                if (g.Colonne(i) + r < zone.Left || g.Colonne(i) - r >= zone.Right)
                    continue;
                for (int j = g.j0; j < jFin; ++j)
                    if (g.Ligne(j) + r >= zone.Top && g.Ligne(j) - r < zone.Bottom)
                        c.Ellipse(g.Colonne(i) - r, g.Ligne(j) - r, g.Colonne(i) + r,
                                  g.Ligne(j) + r);
            }
        } else {
            const bool croix = g.g >= 30;
            const platform::TRect zone = c.RectangleVisible();
            // The row positions are the same for each column, so they are computed once. The index
            // is j - g.j0 because rows start at j0: with j0 = 12, row 12 is entry 0.
            std::vector<int32_t> lignes;
            for (int j = g.j0; j < jFin; ++j)
                lignes.push_back(g.Ligne(j));
            for (int i = g.i0; i < iFin; ++i)
                for (int j = g.j0; j < jFin; ++j) {
                    const int32_t x = g.Colonne(i), y = lignes[static_cast<size_t>(j - g.j0)];
                    // A point at exactly x = l is kept because its cross still puts a pixel at l -
                    // 1, inside the canvas.
                    if (x < 0 || y < 0 || x > l || y > h)
                        continue;
                    // The margins allow for the arms of a cross. A point at Left - 1 sets the
                    // pixel at Left, and one at Right, which is itself outside, sets Right - 1.
                    if (x < zone.Left - 1 || x > zone.Right || y < zone.Top - 1 || y > zone.Bottom)
                        continue;
                    // The cross is four pixels around the point; the centre keeps what was there.
                    if (croix) {
                        c.SetPixel(x - 1, y, couleur);
                        c.SetPixel(x + 1, y, couleur);
                        c.SetPixel(x, y - 1, couleur);
                        c.SetPixel(x, y + 1, couleur);
                    } else
                        c.SetPixel(x, y, couleur);
                }
        }
    }
    // The visibility of RH decides for both rulers. When it is hidden, neither is graduated.
    if (!regles || !f_.RH->isVisible())
        return;
    // The view, grid index, canvas size and page corner are those given to CalculerGrille above,
    // so graduations and grid rest on the same figures.
    GraduerRegles(*f_.RH, *f_.RV, v, f_.MDIState.Index.Grille, l, h, f_.PageEcran.A2,
                  f_.Vd->Dive.Origine1, f_.Unite, f_.RV->width(), 0);
}

void TPeintureFenetre::DessinerOrigines(platform::Canvas& c, platform::TColor couleur) {
    c.Pen.Mode = platform::TPenMode::pmCopy;
    c.Pen.Style = platform::TPenStyle::psSolid;
    c.Pen.Width = 2;
    c.Pen.Color = couleur;
    // The arms are half a pitch long and so follow the zoom: Pas 10 gives 5 pixels each way. The
    // first origin is a diagonal cross, the second an upright one, which keeps them apart when
    // they are close.
    const int32_t s = f_.Pas / 2;
    const platform::TPoint a = f_.CircuitVersEcran(f_.Vd->Dive.Origine1);
    c.MoveTo(a.X - s, a.Y + s);
    c.LineTo(a.X + s, a.Y - s);
    c.MoveTo(a.X - s, a.Y - s);
    c.LineTo(a.X + s, a.Y + s);
    // The second origin shows only while the ToolW window is visible. The frame and its window may
    // both be null, so they are tested in this order.
    if (f_.frame_ != nullptr && f_.frame_->ToolW != nullptr && f_.frame_->ToolW->isVisible()) {
        const platform::TPoint b = f_.CircuitVersEcran(f_.Vd->Dive.Origine2);
        c.MoveTo(b.X - s, b.Y);
        c.LineTo(b.X + s, b.Y);
        c.MoveTo(b.X, b.Y - s);
        c.LineTo(b.X, b.Y + s);
    }
}

// ---- Cross-hairs

void TPeintureFenetre::DessinerCroix(platform::Canvas& c, platform::TPoint p,
                                     platform::TColor couleur) {
    // The cross-hairs are kept in board coordinates and converted at each drawing, so they follow
    // scroll and zoom. Their lines run across the whole canvas.
    const platform::TPoint e = f_.CircuitVersEcran(p);
    c.Pen = {couleur, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    c.MoveTo(0, e.Y);
    c.LineTo(c.Largeur(), e.Y);
    c.MoveTo(e.X, 0);
    c.LineTo(e.X, c.Hauteur());
}

void TPeintureFenetre::DessinerToutesCroix(platform::Canvas& c) {
    const platform::TColor couleur = model::OptionCourante().Couleur[13];
    for (int i = 0; i < f_.Croix.LPoint.Count(); ++i)
        DessinerCroix(c, f_.Croix.LPoint.GetPoint(i), couleur);
}

void TPeintureFenetre::AjouterCroix(platform::TPoint p) {
    // Deleting the point first keeps a repeated one from being held, and drawn, twice.
    f_.Croix.LPoint.DeletePoint(p);
    f_.Croix.LPoint.AddPoint(p);
    f_.Rafraichir(false);
}

// ---- Objects by drawing mode

void TPeintureFenetre::CrayonInverse(platform::Canvas& c, platform::TPenStyle style,
                                     int32_t largeur) {
    // pmNot inverts the pixels under the pen, so the pen's colour plays no part and the same
    // stroke drawn again restores them. The clear brush leaves the inside alone.
    c.Pen = {platform::clBlack, largeur, style, TPenMode::pmNot};
    c.Brush.Style = TBrushStyle::bsClear;
}

// The one place where a drawing mode becomes an action: 0 inverts a ghost on the overlay, 1
// redraws the place without the object, 2 redraws it with the object, 3 and 4 put a mark on the
// overlay, 5 draws in a forced colour into the window image. Another mode does nothing. Modes 3 to
// 5 end in MontrerZone; the others show their own zones.
void TPeintureFenetre::DessinerEnMode(const TDessinCalque& dessin, int mode, const void* objet,
                                      std::optional<platform::TColor> marque,
                                      platform::TColor brillance) {
    platform::TRect zone{};
    switch (mode) {
    case 0: {
        // Only the tiles the ghost crosses are shown again.
        std::vector<QRect> zones;
        Calque.Inverser(dessin, &zones);
        MontrerZones(zones);
        return;
    }
    case 1:
    case 2: {
        // The marks it covers go, and the kept image is drawn again there
        // from the board (without the object when it is erased).
        zone = Calque.Demarquer(dessin);
        if (zone.IsVide())
            return;
        // A fresh list is built instead of using contenu_: the object may be taken out of it, and
        // the kept list must still describe the whole board.
        render::TContenuCircuit c = render::ContenuCircuit(*f_.Vd);
        if (mode == 1)
            OterObjet(c, objet);
        RedessinerZone(c, QRectDe(zone));
        return;
    }
    case 3:
    case 4:
        zone = Calque.Marquer(dessin, marque);
        break;
    case 5: {
        // This mode writes into the window image, not the overlay, so it lasts only until that
        // zone is composed again. Before the first composition there is no image to draw on.
        if (imageFenetre_.isNull())
            return;
        platform::QtCanvas qc(imageFenetre_);
        TCanvasMode m(qc);
        m.CouleurForcee = brillance;
        dessin(m);
        // The canvas has noted which pixels the drawing touched, so only that part is shown again.
        zone = m.Touche();
        break;
    }
    default:
        return;
    }
    MontrerZone(QRectDe(zone));
}

void TPeintureFenetre::DessinerSurCalque(const TDessinCalque& dessin, int mode,
                                         platform::TColor couleur) {
    // There is no board object behind such a drawing, so modes 1 and 2 act alike. The colour
    // serves both as the mark of modes 3 and 4 and as the forced colour of mode 5.
    DessinerEnMode(dessin, mode, nullptr, couleur, couleur);
}

void TPeintureFenetre::DessinerSegment(const model::TSegment& segment, int mode) {
    // A segment on a hidden face is drawn in no mode.
    if (!segment.IsVisible(f_.Vd->CVis))
        return;
    render::TEtatDessin etat = EtatFenetre();
    // The squares on the ends belong to the normal drawing of the board
    // image (they lie within the track's ends).
    etat.Option.MarquerAngle = false;
    DessinerEnMode([&](platform::Canvas& c) { render::DessinerSegment(c, etat, segment); }, mode,
                   &segment, Marque(mode, false), segment.ColorBril);
}

void TPeintureFenetre::DessinerGuide(const model::TGuide& guide, int mode) {
    if (!guide.Visible || !guide.CMSOK)
        return;
    const render::TEtatDessin etat = EtatFenetre();
    DessinerEnMode([&](platform::Canvas& c) { render::DessinerGuide(c, etat, guide); }, mode,
                   &guide, Marque(mode, true), model::OptionCourante().Couleur[8]);
}

// Unlike segments, pads and planes, an outline side is drawn with no visibility test here; a
// caller that needs one must make it first.
void TPeintureFenetre::DessinerBordure(const model::TBordure& bordure, int mode) {
    const render::TEtatDessin etat = EtatFenetre();
    DessinerEnMode([&](platform::Canvas& c) { render::DessinerBordure(c, etat, bordure); }, mode,
                   &bordure, Marque(mode, false), bordure.ColorBril);
}

void TPeintureFenetre::DessinerPastille(const model::TPastille& pastille, int mode) {
    if (!pastille.IsVisible(f_.Vd->CVis))
        return;
    const render::TEtatDessin etat = EtatFenetre();
    // No object is named, so mode 1 does not leave the pad out by itself: it disappears only if
    // the board no longer holds it when the redraw takes place.
    DessinerEnMode([&](platform::Canvas& c) { render::DessinerPastille(c, etat, pastille); }, mode,
                   nullptr, Marque(mode, true), pastille.ColorBril);
}

void TPeintureFenetre::DessinerPlanMasseEcran(const model::TPlanMasse& plan, int mode,
                                              model::TFace face, bool ownFace) {
    if (!plan.IsVisible(f_.Vd->CVis))
        return;
    // Unless the plane is drawn on its own face, the asked face must be both one of the plane's
    // and a visible one. A plane on both copper faces asked for on a hidden one is not drawn.
    if (!ownFace &&
        !(model::FaceDansSet(face, plan.Face) && model::FaceDansSet(face, f_.Vd->CVis.Face)))
        return;
    const render::TEtatDessin etat = EtatFenetre();
    DessinerEnMode(
        [&](platform::Canvas& c) {
            render::DessinerPlanMasse(c, etat, plan, ownFace, CoucheDe(face));
        },
        mode, &plan, Marque(mode, false), plan.ColorBril);
}

void TPeintureFenetre::DessinerTexte(const model::TTexteKV& texte, int mode, bool cadreSeul,
                                     model::TFace face, bool toutesFaces) {
    if (!toutesFaces && !texte.SurFace(face))
        return;
    if (!texte.IsVisible(f_.Vd->CVis))
        return;
    // Ghosts of texts are their frames.
    if (mode == 0 && !cadreSeul)
        return;
    const render::TEtatDessin etat = EtatFenetre();
    const model::TOption& o = model::OptionCourante();
    DessinerEnMode(
        [&](platform::Canvas& c) {
            if (!cadreSeul) {
                render::DessinerTexte(c, etat, texte, toutesFaces, CoucheDe(face));
                return;
            }
            // The font has to be set before TextExtent measures the text, or the frame would be
            // sized for the font used before.
            render::PoliceDessin(c, etat.ParamDessin, texte.Police);
            const platform::TRect r = render::EtendueTexte(
                texte, c.TextExtent(texte.Text), render::PointDessin(etat.ParamDessin, texte.Pos));
            c.Pen = {o.Couleur[9], 1, TPenStyle::psSolid,
                     mode == 0 ? TPenMode::pmNot : TPenMode::pmCopy};
            c.Brush.Style = TBrushStyle::bsClear;
            c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        },
        mode, &texte, Marque(mode, false), o.Couleur[13]);
}

void TPeintureFenetre::DessinerChamp(const foundation::TChamp& champ, int mode) {
    // Fields have no ghost, not even a frame, so mode 0 draws nothing.
    if (mode == 0)
        return;
    const render::TEtatDessin etat = EtatFenetre();
    DessinerEnMode([&](platform::Canvas& c) { render::DessinerChamp(c, etat.ParamDessin, champ); },
                   mode, nullptr, Marque(mode, false), model::OptionCourante().Couleur[13]);
}

void TPeintureFenetre::DessinerTexteComposant(const model::TTexte& texte, int mode,
                                              bool cadreSeul) {
    // As a ghost only the frame is drawn; a request for the full text in mode 0 is ignored.
    if (mode == 0 && !cadreSeul)
        return;
    const render::TEtatDessin etat = EtatFenetre();
    DessinerEnMode(
        [&](platform::Canvas& c) {
            if (!cadreSeul) {
                render::DessinerTexteComposant(c, etat.ParamDessin, texte);
                return;
            }
            // The frame of the unturned text, turned by its angle, in an
            // inverted 2-pixel pen.
            c.Font = {texte.Police.Nom, render::EchelleDessin(etat.ParamDessin, texte.Police.Haut),
                      0, texte.Police.Style, 0};
            // Only Text[0] is measured, so the frame takes the size of that entry alone.
            const platform::TTailleTexte t = c.TextExtent(texte.Text[0]);
            const auto coins = CalculerCadreTexte(
                render::PointDessin(etat.ParamDessin, texte.Pos), t.cx, t.cy,
                static_cast<double>(texte.Police.Angle), static_cast<int>(texte.AlignH));
            CrayonInverse(c, TPenStyle::psSolid, 2);
            // A polyline does not close itself, so the first corner is repeated as the fifth
            // point.
            c.Polyline(std::array{coins[0], coins[1], coins[2], coins[3], coins[0]});
        },
        mode, nullptr, Marque(mode, false), model::OptionCourante().Couleur[13]);
}

void TPeintureFenetre::DessinerComposant(const model::TComposant& composant, int mode,
                                         model::TFace face, bool cadreSeul, bool toutesFaces) {
    // In mode 0 the component goes without fields and numbers, and the lambda below leaves out its
    // texts too.
    const render::TEtatDessin etat = mode == 0 ? EtatFantome() : EtatFenetre();
    const model::TCVis& cv = f_.Vd->CVis;
    const model::TOption& o = model::OptionCourante();
    DessinerEnMode(
        [&](platform::Canvas& c) {
            const render::TEtatDessin& e = etat;
            // The cases are tried in order: toutesFaces wins over face, and a face other than fIm
            // asks for that layer alone. Only the last case checks that the component is visible;
            // the first two leave that to the caller.
            if (toutesFaces) {
                render::DessinerComposant(c, e, composant, true, 0, false);
            } else if (face != model::TFace::fIm) {
                render::DessinerComposant(c, e, composant, false, CoucheDe(face), false);
            } else if (composant.IsVisibleC(cv)) {
                render::DessinerComposant(c, e, composant, false, 2, false);
            }
            // Its texts with its outline (their frames alone are drawn
            // after, each as a ghost of its own).
            if (!cadreSeul && !toutesFaces && face == model::TFace::fIm && cv.TexteCom &&
                composant.Divers.TexteVisible && mode != 0)
                for (const model::TTexte* t : composant.LTe)
                    render::DessinerTexteComposant(c, e.ParamDessin, *t);
        },
        mode, &composant, Marque(mode, true), o.Couleur[13]);
    // Each frame goes through DessinerEnMode separately, after the component. As a ghost, each one
    // is therefore inverted on the overlay by itself, and a second identical call takes them all
    // away again.
    if (cadreSeul && cv.TexteCom && composant.Divers.TexteVisible)
        for (const model::TTexte* t : composant.LTe)
            DessinerTexteComposant(*t, mode, true);
}

void TPeintureFenetre::DessinerDessinComposant(
    int mode, platform::TColor couleur,
    const std::function<void(platform::Canvas&, const render::TParamDessin&)>& dessin) {
    // The colour travels in the drawing state, as CouleurContour, so the contour, arc and zone
    // functions below need only their own shape. In mode 5 the forced colour is Couleur[13]
    // instead.
    render::TEtatDessin etat = EtatFenetre();
    etat.ParamDessin.CouleurContour = couleur;
    DessinerEnMode([&](platform::Canvas& c) { dessin(c, etat.ParamDessin); }, mode, nullptr,
                   Marque(mode, false), model::OptionCourante().Couleur[13]);
}

void TPeintureFenetre::DessinerContour(const model::TContour& contour, int mode,
                                       platform::TColor couleur) {
    DessinerDessinComposant(mode, couleur, [&](platform::Canvas& c, const render::TParamDessin& p) {
        render::DessinerContour(c, p, contour);
    });
}

void TPeintureFenetre::DessinerArc(const model::TArc& arc, int mode, platform::TColor couleur) {
    DessinerDessinComposant(mode, couleur, [&](platform::Canvas& c, const render::TParamDessin& p) {
        render::DessinerArc(c, p, arc);
    });
}

void TPeintureFenetre::DessinerZone(const model::TZoneDessin& zone, int mode,
                                    platform::TColor couleur) {
    // The callback receives only scale, offset and colours, not the visibility switches, so
    // contours, arcs and zones are drawn whatever the window hides.
    DessinerDessinComposant(mode, couleur, [&](platform::Canvas& c, const render::TParamDessin& p) {
        render::DessinerZoneDessin(c, p, zone);
    });
}

} // namespace editor
