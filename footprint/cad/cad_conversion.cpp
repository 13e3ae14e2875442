/*
 * Turns the entities of a CAD drawing into footprint contours, arcs, drawing zones and texts, and
 * counts the unsupported kinds it leaves out. Convertir works on a copy of the footprint:
 * cad::Parcourir hands each entity to EntiteVerifiee, which has Entite convert it and then checks
 * the objects just added. Entite first sets couleur_ and style_, which the helpers below it read,
 * and those helpers add to the footprint c_ points at, so they work only during a conversion.
 * Placer then centres the result, and C is changed only after the final check has passed.
 */
#include "footprint/cad/cad_conversion.h"

#include "footprint/cad/cad_drawing.h"
#include "footprint/symbol/designer_texts.h"
#include "foundation/checked.h"
#include "foundation/fonts.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "model/limits.h"

#include <cmath>
#include <numbers>

namespace footprint {

using cad::TsgCADEntities;
using foundation::Arrondi;
using model::TPoint;

namespace {

constexpr int32_t kDecalage = 800;
// Width given to a stroke whose own width rounds to 0.
constexpr int32_t kLargeurDefaut = 20;
// A length in bytes, not characters, as CouperUtf8 counts it.
constexpr size_t kLongueurRapport = 260;

// Indexed like the counters in n_: ListeIgnores pairs name and count by position, so the order
// must follow the Nb_ErreurImportCAD_ constants.
constexpr std::array<const char*, kNbCompteursCAD> kNomsCompteurs = {"Point",
                                                                     "Maitre (Leader)",
                                                                     "Dimension",
                                                                     "Insertion (Insert)",
                                                                     "Texte (MText)",
                                                                     "Hachure",
                                                                     "Image",
                                                                     "Region",
                                                                     "Objet OLE 2",
                                                                     "Polygone (Flat Polygon)",
                                                                     "Référence externe (XRef)"};

foundation::TStyloStyle StyloDe(cad::TStyleTrait s) {
    using foundation::TStyloStyle;
    switch (s) {
    case cad::TStyleTrait::Tiret:
        return TStyloStyle::pPoint1;
    case cad::TStyleTrait::Point:
        return TStyloStyle::pDot;
    case cad::TStyleTrait::TiretPoint:
        return TStyloStyle::pDashDot;
    case cad::TStyleTrait::TiretPointPoint:
        return TStyloStyle::pPoint3;
    default:
        return TStyloStyle::pSolid;
    }
}

// The result runs from 0 to 360, both included: -90 gives 270, while 359.7 rounds up to 360
// because the remainder is taken before the rounding. Callers comparing two results must treat 0
// and 360 as the same direction.
int32_t Degre(double a) {
    int32_t d = Arrondi(std::fmod(a, 360.0));
    return d < 0 ? d + 360 : d;
}

} // namespace

// Cuts to at most n bytes without splitting a character. "aé" is 3 bytes long; cut at 2 it would
// end inside the "é", so n steps back to 1 and "a" is returned.
std::string CouperUtf8(const std::string& texte, size_t n) {
    if (texte.size() <= n)
        return texte;
    // Back to the first byte of the character that would be split.
    while (n > 0 && (static_cast<unsigned char>(texte[n]) & 0xC0) == 0x80)
        --n;
    return texte.substr(0, n);
}

// Scales, shifts by kDecalage and turns the Y axis over. With a factor of 100, (10, 20) becomes
// (1800, -2800).
TPoint TConversionCAD::Point(const cad::TPoint3& p) const {
    const double f = r_.SNCD;
    return {Arrondi(f * p.x + kDecalage), -Arrondi(f * p.y + kDecalage)};
}

// The weight does not follow the drawing's scale: 0.25 gives 25 whatever SNCD is, and 0.001 rounds
// to 0 and takes the default.
int32_t TConversionCAD::LargeurTrait(const cad::TEntiteVue& v) const {
    const int32_t w = Arrondi(v.Poids * 100);
    return w == 0 ? kLargeurDefaut : w;
}

// Unlike the line weight, this width is a length in the drawing, so it follows both the scale and
// that of the enclosing insert. The absolute value keeps it positive when a scale is negative.
int32_t TConversionCAD::LargeurPolyligne(const cad::TEntiteVue& v) const {
    const int32_t w = Arrondi(std::abs(v.Largeur * r_.SNCD * v.EchelleInsert));
    return w == 0 ? kLargeurDefaut : w;
}

// Decides by layer whether an entity is converted. Without layer information everything passes;
// otherwise the entity's layer must exist in the drawing and be in the chosen list, compared in
// lower case. An empty list therefore lets nothing through.
bool TConversionCAD::Accepte(const cad::TEntiteVue& v) const {
    if (!calques_.Present || dessin_->Calques.empty())
        return true;
    // Layer "0" chosen alone stands for the whole drawing only when it is
    // the drawing's one layer.
    if (calques_.Liste.size() == 1 && calques_.Liste[0] == "0" && dessin_->Calques.size() == 1 &&
        dessin_->Calques[0].Nom == "0")
        return true;
    if (dessin_->Calque(v.Calque) == nullptr)
        return false;
    const std::string nom = cad::Minuscules(v.Calque);
    for (const std::string& l : calques_.Liste)
        if (cad::Minuscules(l) == nom)
            return true;
    return false;
}

void TConversionCAD::Contour(TPoint a, TPoint b, int32_t largeur) {
    auto o = std::make_unique<model::TContour>(a, b, couleur_);
    o->Width = largeur;
    o->Style = style_;
    c_->LCo.Add(std::move(o));
}

void TConversionCAD::Contours(const cad::TEntiteVue& v) {
    const int32_t w = LargeurPolyligne(v);
    // Written as i + 1 < size because size - 1 would wrap round on an empty list. The last point
    // is not joined to the first.
    for (size_t i = 0; i + 1 < v.Points.size(); ++i)
        Contour(Point(v.Points[i]), Point(v.Points[i + 1]), w);
}

// Angles are in degrees and lengths in drawing units; largeur is already in footprint units. With
// filtrer, the user's radius and angle limits may drop the arc; Polyligne passes false, so that
// its outlines do not lose their small or large curves.
void TConversionCAD::Arc(const cad::TPoint3& centre, double rayon, double debut, double fin,
                         int32_t largeur, bool filtrer) {
    const int32_t r = Arrondi(rayon * r_.SNCD);
    // The radius limit is multiplied by 100 before the comparison: a limit of 5 drops radii above
    // 500.
    if (filtrer && r_.CBArcR && r > r_.SNArcR * 100)
        return;
    // The remainder keeps its sign, so an arc from 350 to 10 gives -340, brought to a sweep of 20.
    double balayage = std::fmod(fin - debut, 360.0);
    if (balayage < 0)
        balayage += 360;
    const int32_t d = Degre(debut), f = Degre(fin);
    // Ends that round to the same whole degree make a full circle by the
    // arc's own rule (360 to 0, or a sweep that rounds to a whole turn).
    // Only an arc truly shorter than one degree is kept as the chord
    // between its ends: its angles cannot tell it from the full circle.
    if (d % 360 == f % 360 && balayage > 1e-6 && balayage < 1) {
        // From 10.2 to 10.4 degrees, both ends round to 10. The chord's ends are computed from the
        // unrounded angles, in drawing units, then pass through Point like other coordinates.
        const double a0 = debut * std::numbers::pi / 180, a1 = fin * std::numbers::pi / 180;
        Contour(Point({centre.x + rayon * std::cos(a0), centre.y + rayon * std::sin(a0), 0}),
                Point({centre.x + rayon * std::cos(a1), centre.y + rayon * std::sin(a1), 0}),
                largeur);
        return;
    }
    auto a = std::make_unique<model::TArc>(Point(centre), r, d, f, largeur,
                                           foundation::TArcStyle::asExt);
    a->Color = couleur_;
    a->Simplifier();
    // Measured on the finished arc, so the limit applies after its ends have been rounded to whole
    // degrees.
    if (filtrer && r_.CBArcA && a->AngleCanvas() < r_.SNArcA)
        return;
    c_->LAr.Add(std::move(a));
}

void TConversionCAD::Polyligne(const cad::TEntiteVue& v) {
    const int32_t w = LargeurPolyligne(v);
    const auto& p = v.Points;
    // A vertex without a bulge of its own counts as 0, a straight segment.
    const auto bulge = [&](size_t i) { return i < v.Bulges.size() ? v.Bulges[i] : 0.0; };
    // A bulge of 1 is a half circle, so two vertices with 1 at both make a full circle, stored as
    // a single arc. At a factor of 100, (0, 0) and (2, 0) become (800, -800) and (1000, -800):
    // centre (900, -800), radius 100.
    if (p.size() == 2 && bulge(0) == 1 && bulge(1) == 1) {
        const TPoint a = Point(p[0]), b = Point(p[1]);
        TPoint m;
        foundation::PointMilieu(a, b, m);
        const double dist = std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
        c_->LAr.Add(std::make_unique<model::TArc>(m, Arrondi(dist / 2), 0, 360, w,
                                                  foundation::TArcStyle::asExt));
        c_->LAr.Items(c_->LAr.Count() - 1)->Color = couleur_;
        return;
    }
    const size_t n = p.size();
    // A closed outline of 4 points has 4 segments, the last returning to point 0 through the
    // modulo; an open one has 3. Two points give one segment even when closed. The test for 0
    // keeps the unsigned n - 1 from wrapping round.
    const size_t segments = (v.Ferme && n > 2) ? n : (n == 0 ? 0 : n - 1);
    for (size_t i = 0; i < segments; ++i) {
        const cad::TPoint3& a = p[i];
        const cad::TPoint3& b = p[(i + 1) % n];
        const double bu = bulge(i);
        if (bu == 0) {
            Contour(Point(a), Point(b), w);
            continue;
        }
        cad::TArcBulge arc;
        if (cad::ArcDeBulge(a, b, bu, arc))
            Arc(arc.Centre, arc.Rayon, arc.Debut, arc.Fin, w, false);
    }
}

void TConversionCAD::Texte(const cad::TEntiteVue& v) {
    // Texts follow the drawing's scale when CBC is set, and their own scale SNCT otherwise.
    const double ft = r_.CBC ? r_.SNCD : r_.SNCT;
    foundation::TPolice police = foundation::PoliceDefaut();
    // The drawing's font replaces the default only if it is installed, tested after its name has
    // lost any file extension.
    if (!v.Police.empty()) {
        foundation::TPolice lue;
        lue.Nom = v.Police;
        symbol::NomPoliceSansExtension(lue);
        if (foundation::IsPoliceInstallee(lue.Nom))
            police.Nom = lue.Nom;
    }
    // The two modes start from different heights: with ft at 100, a Hauteur of 2.5 gives 450 in
    // the first, and a HauteurPixel of 10 gives 600 in the second.
    police.Haut = r_.CBTRes ? Arrondi(std::abs(v.Hauteur * ft * 1.8))
                            : Arrondi(std::abs(ft * 0.6 * v.HauteurPixel));
    police.Angle = Degre(v.Rotation);
    police.Color = couleur_;
    // Bold, italic, underline and strike-out: the four low bits of the font.
    police.Style = static_cast<foundation::TFontStyles>(v.StylePolice & 0x0F);
    // Indexed by AlignH: 3 and 5 fall back to left and 4 to centre, as does any value outside 0 to
    // 5 to left.
    static constexpr int32_t kAlign[] = {foundation::kAlignGauche, foundation::kAlignCentre,
                                         foundation::kAlignDroit,  foundation::kAlignGauche,
                                         foundation::kAlignCentre, foundation::kAlignGauche};
    const int32_t align =
        (v.AlignH >= 0 && v.AlignH <= 5) ? kAlign[v.AlignH] : foundation::kAlignGauche;
    // As soon as either justification differs from 0, the text is placed by its alignment point
    // instead of its start point.
    const cad::TPoint3& pos = (v.AlignH != 0 || v.AlignV != 0) ? v.Alignement : v.Depart;
    auto t = std::make_unique<model::TTexte>(0, Point(pos), textes_.Convertir(v.Texte), "", align,
                                             police);
    // Only horizontal text is shifted: a height of 450 adds 225 to Y.
    if (t->IsHorizontal())
        t->Pos.Y = foundation::AjouterVerifie(t->Pos.Y, police.Haut / 2);
    if (!t->IsVide())
        c_->LTe.Add(std::move(t));
}

void TConversionCAD::Entite(const cad::TEntiteVue& v) {
    style_ = StyloDe(v.Style);
    couleur_ = v.Couleur == cad::kCouleurNoirBlanc ? 0 : v.Couleur;
    // Tested before the switch, so unsupported entities on layers that were not chosen are not
    // counted as ignored either.
    if (!Accepte(v))
        return;
    using enum TsgCADEntities;
    switch (v.Genre) {
    case ceLine:
        if (v.Points.size() >= 2)
            Contour(Point(v.Points[0]), Point(v.Points[1]), LargeurTrait(v));
        break;
    case ceSolid:
    case ce3dFace: {
        auto z = std::make_unique<model::TZoneDessin>();
        z->Color = couleur_;
        z->ColorDef = false;
        z->Style = foundation::TBrushStyle::bsSolid;
        z->Width = LargeurTrait(v);
        // A DXF solid stores its last two corners crosswise; taken as 0, 1, 2, 3, its outline
        // would cross itself like a bow tie.
        static constexpr size_t kOrdre[] = {0, 1, 3, 2};
        bool premier = true;
        TPoint avant;
        for (size_t i : kOrdre) {
            if (i >= v.Points.size())
                continue;
            const TPoint p = Point(v.Points[i]);
            // A corner equal to the one before it, once rounded, is left out, so a triangle stored
            // with its last corner repeated gives 3 points. The first corner has nothing to be
            // compared with.
            if (premier || p != avant)
                z->LPt.AddPoint(p);
            premier = false;
            avant = p;
        }
        c_->LZo.Add(std::move(z));
        break;
    }
    case ceCircle: {
        const int32_t r = Arrondi(v.Rayon * r_.SNCD);
        if (r_.CBCercle && r > r_.SNCercle * 100)
            break;
        auto a = std::make_unique<model::TArc>(Point(v.Centre), r, 0, 360, LargeurTrait(v),
                                               foundation::TArcStyle::asExt);
        a->Color = couleur_;
        c_->LAr.Add(std::move(a));
        break;
    }
    case ceArc:
        Arc(v.Centre, v.Rayon, v.Debut, v.Fin, LargeurTrait(v), true);
        break;
    case ceEllipse:
    case ceSpline:
        Contours(v);
        break;
    case cePolyline:
    case ceLWPolyline:
    case cePath:
        Polyligne(v);
        break;
    case ceText:
    case ceAttdef:
    case ceAttrib:
        Texte(v);
        break;
    case ceGradient:
    case cePolyPolygon:
    case ceGradientPolygon:
    case ceCurvePolygon:
        // Only boundary curves classed Arc or Ellipse give an object, each a full turn with the
        // asPle style; the other classes are passed over.
        for (const cad::TCourbeVue& k : v.Courbes) {
            if (k.Classe != cad::TBord::Arc && k.Classe != cad::TBord::Ellipse)
                continue;
            auto a =
                std::make_unique<model::TArc>(Point(k.Centre), Arrondi(k.Rayon * r_.SNCD), 0, 360,
                                              LargeurTrait(v), foundation::TArcStyle::asPle);
            a->Color = couleur_;
            c_->LAr.Add(std::move(a));
        }
        break;
    // From here on the kinds add no object and are only counted, for ListeIgnores. A kind that
    // reaches the default case is left out without being counted.
    case cePoint:
        ++n_[Nb_ErreurImportCAD_Point];
        break;
    case ceLeader:
        ++n_[Nb_ErreurImportCAD_Leader];
        break;
    case ceInsert:
        ++n_[Nb_ErreurImportCAD_Insert];
        break;
    case ceDimension:
        ++n_[Nb_ErreurImportCAD_Dimension];
        break;
    case ceMText:
        ++n_[Nb_ErreurImportCAD_MText];
        break;
    case ceImageEnt:
        ++n_[Nb_ErreurImportCAD_Image];
        break;
    case ceRegion:
    case ceBody:
    case ce3DSolid:
        ++n_[Nb_ErreurImportCAD_Region];
        break;
    case ceOle2Frame:
        ++n_[Nb_ErreurImportCAD_Ole2Frame];
        break;
    case ceHatch:
    case ceFlatHatch:
        ++n_[Nb_ErreurImportCAD_Hatch];
        break;
    case ceFlatPoly:
        ++n_[Nb_ErreurImportCAD_FlatPolygon];
        break;
    case ceXRef:
        ++n_[Nb_ErreurImportCAD_XRef];
        break;
    default:
        break;
    }
}

// One line per counter that is not 0. An empty result means nothing was ignored, which Convertir
// uses to skip the warning.
std::string TConversionCAD::ListeIgnores() const {
    std::string l;
    for (size_t i = 0; i < n_.size(); ++i)
        if (n_[i] != 0)
            l += std::string(kNomsCompteurs[i]) + ": " + std::to_string(n_[i]) + "\r";
    return l;
}

std::string TConversionCAD::MessageIgnores(const std::string& fichier) const {
    return fichier + ": " + "\r\r" + "Certains objets ( entités DXF/DWG) de ce fichier DXF/DWG" +
           "\r" + "sont ignorés lors de l'importation" + "." + "\r\r" +
           "Liste et nombre des entités DXF/DWG ignorés" + ": " + "\r\r" + ListeIgnores();
}

void TConversionCAD::Placer() {
    foundation::TTaille t;
    c_->CalculerTaille(t, false);
    // A footprint with no valid extent is centred as if it measured 0 by 0.
    if (foundation::IsTailleValide(t))
        c_->Centrer(1600, 1600, foundation::SoustraireVerifie(t.Xmax, t.Xmin),
                    foundation::SoustraireVerifie(t.Ymax, t.Ymin), true, true);
    else
        c_->Centrer(1600, 1600, 0, 0, true, true);
    // Measured again because Centrer may have moved everything. If there is still no extent, a box
    // of no size at the origin gives the name field a position.
    foundation::TTaille n;
    c_->CalculerTaille(n, false);
    if (!foundation::IsTailleValide(n))
        n = {c_->Origine.X, c_->Origine.Y, c_->Origine.X, c_->Origine.Y};
    c_->Champ[1].Pos = {foundation::AjouterVerifie(n.Xmin, 1600), n.Ymax};
    c_->PlacerChampSousChamp1();
    c_->Origine = c_->Centre();
    // Done after the centring, so that the texts really shift against the drawing instead of being
    // centred along with it. SNTX 2 and SNTY 3 move them by (200, -300), Y being turned over as in
    // Point.
    if (r_.CBDecT)
        c_->LTe.Deplacer({Arrondi(r_.SNTX * 100), -Arrondi(r_.SNTY * 100)});
    // The two calls share the five flags between them, the last two here and the first three
    // below, so with both options on every flag is covered once.
    if (r_.CBNoirT)
        c_->ModifierColor(0, false, false, false, true, true);
    if (r_.CBNoirC)
        c_->ModifierColor(0, true, true, true, false, false);
}

void TConversionCAD::EntiteVerifiee(const cad::TEntiteVue& v, const std::string& fichier) {
    // The counts taken beforehand mark where the new objects start, so only those are checked, not
    // the whole footprint for each entity. Pads are not counted because Entite adds none.
    const int co = c_->LCo.Count(), ar = c_->LAr.Count(), zo = c_->LZo.Count(),
              te = c_->LTe.Count();
    try {
        Entite(v);
        for (int i = co; i < c_->LCo.Count(); ++i)
            model::VerifierObjet(*c_->LCo.Items(i));
        for (int i = ar; i < c_->LAr.Count(); ++i)
            model::VerifierObjet(*c_->LAr.Items(i));
        for (int i = zo; i < c_->LZo.Count(); ++i)
            model::VerifierObjet(*c_->LZo.Items(i));
        for (int i = te; i < c_->LTe.Count(); ++i)
            model::VerifierObjet(*c_->LTe.Items(i));
    } catch (const cad::ELectureCAD&) {
        // Passed on unchanged, so that the handler below does not put the file name in front a
        // second time.
        throw;
    } catch (const foundation::EErreur& e) {
        // The line number is added only when the entity has a known source line, as in "plan.dxf:
        // ... (ligne 120).".
        const int ligne = v.Source != nullptr ? v.Source->Ligne : 0;
        throw cad::ELectureCAD(fichier + ": " + e.what() +
                               (ligne > 0 ? " (ligne " + std::to_string(ligne) + ")." : ""));
    }
}

void TConversionCAD::Convertir(const cad::TDessin& dessin, model::TComposant& C,
                               const std::string& fichier, bool rapport, bool message) {
    // The counters and text notes outlast a call, so they are reset here; otherwise a second
    // conversion would report the first one's as well.
    n_ = {};
    textes_ = {};
    dessin_ = &dessin;
    // Made on a copy, which replaces C's content only once complete.
    model::TComposant travail;
    // The copy brings along the objects C already has: the new ones join them, and Placer centres
    // them all together.
    C.DupliquerDans(travail);
    c_ = &travail;
    cad::TOptionsParcours o;
    o.PartiesSpline = r_.SNSp;
    o.PartiesEllipse = r_.SNEl;
    try {
        cad::Parcourir(dessin, o,
                       [this, &fichier](const cad::TEntiteVue& v) { EntiteVerifiee(v, fichier); });
        Placer();
        model::VerifierCorps(travail);
    } catch (const cad::ELectureCAD& e) {
        // travail is destroyed as the exception leaves, so c_ must not keep its address.
        c_ = nullptr;
        const std::string m = e.what();
        // rfind from position 0 tests whether the message already starts with the file name, which
        // EntiteVerifiee may have put there.
        throw cad::ELectureCAD(m.rfind(fichier, 0) == 0 ? m : fichier + ": " + m);
    } catch (const foundation::EErreur& e) {
        c_ = nullptr;
        throw cad::ELectureCAD(fichier + ": " + e.what());
    }
    c_ = &C;
    // C changes only from here on. travail already holds copies of C's earlier objects, so these
    // are freed first; appending without that would double them.
    C.LCo.FreeObjetPointe();
    C.LAr.FreeObjetPointe();
    C.LZo.FreeObjetPointe();
    C.LPa.FreeObjetPointe();
    C.LTe.FreeObjetPointe();
    C.LCo.Ajouter(std::move(travail.LCo));
    C.LAr.Ajouter(std::move(travail.LAr));
    C.LZo.Ajouter(std::move(travail.LZo));
    C.LPa.Ajouter(std::move(travail.LPa));
    C.LTe.Ajouter(std::move(travail.LTe));
    C.AssignAutre(travail);
    // The notes gathered by textes_ go to the report only, while the drawing's warnings below are
    // also shown when message is set.
    if (rapport)
        for (const std::string& l : textes_.Lignes())
            foundation::JournalAvertissement2(true, fichier, l);
    // What the reader could not read whole, beside what it could.
    for (const std::string& a : dessin.Avertissements) {
        if (rapport)
            foundation::JournalAvertissement2(true, fichier, a);
        if (message)
            foundation::AfficherMessage(fichier + ": " + a,
                                        foundation::TTypeMessage::Avertissement);
    }
    const std::string liste = ListeIgnores();
    if (!liste.empty()) {
        // The report gets the list cut to kLongueurRapport bytes, the message box gets it whole;
        // either can be asked for without the other.
        if (rapport) {
            foundation::JournalAvertissement5(true, fichier, CouperUtf8(liste, kLongueurRapport),
                                              "Liste et nombre des entités DXF/DWG ignorés: ",
                                              "sont ignorés lors de l'importation", "");
            foundation::HTMLJournal().LigneVide();
        }
        if (message)
            foundation::AfficherMessage(MessageIgnores(fichier),
                                        foundation::TTypeMessage::Avertissement);
    }
}

} // namespace footprint
