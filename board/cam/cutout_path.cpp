/*
 * Turns the outline orders of a board into the path of the cutter's centre, half a cutter diameter
 * away from the outline. CalculerDetourage chains the orders into closed contours, counts how many
 * other contours hold the first vertex of each, and has ModifierContour append the enlarged or
 * shrunk copy to a separate list. Only then does that list replace the caller's orders. An open
 * contour stops the work with the list untouched, whereas the other errors are reported through
 * ErreurDet and the path is still delivered.
 */
#include "board/cam/cutout_path.h"

#include "board/cam/clipper.h"
#include "foundation/checked.h"
#include "foundation/geometry.h"

#include <cmath>

namespace cam {

using foundation::Arrondi;

// The cutter diameter appears only in the message for a cutter that is too large; a code outside
// the enumeration gives an empty string.
std::string TexteErreurDetourage(TCodeErreurDet code, std::string_view diametre) {
    switch (code) {
    case TCodeErreurDet::cedOK:
        return "Aucune erreur";
    case TCodeErreurDet::cedContourOuvert:
        return "Contour non fermé sur lui même\rou présentant une anomalie rendant le "
               "détourage\rimpossible ou illogique.";
    case TCodeErreurDet::cedMultipleInclusion:
        return "Le nombre de contour inclus dans un autre\rne peut dépasser 1.";
    case TCodeErreurDet::cedDiametreTrogGrand:
        return "Le diamètre de fraise utilisée " + std::string(diametre) + "\r" +
               "ne permet pas un usinage correct du contour du circuit.";
    }
    return {};
}

// Shoelace sum, halved. The sign gives the direction of travel: (0,0), (100,0), (100,100), (0,100)
// gives +10000, and the reverse order -10000. An empty list gives 0.
double AireContour(const std::vector<TPoint>& points) {
    double s = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint a = points[i], b = points[(i + 1) % n];
        s += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    return s / 2;
}

// Positive when P is to the left of A towards B with Y upward, zero when the three are aligned.
// Coordinates are widened before subtracting so that a difference cannot wrap in 32 bits.
int64_t ProduitVectoriel(TPoint A, TPoint B, TPoint P) {
    return (int64_t{B.X} - A.X) * (int64_t{P.Y} - A.Y) -
           (int64_t{P.X} - A.X) * (int64_t{B.Y} - A.Y);
}

bool SurSegment(TPoint A, TPoint B, TPoint P) {
    if (ProduitVectoriel(A, B, P) != 0)
        return false;
    using foundation::DistanceEntre;
    // P is already aligned, so it lies between A and B when its two distances add up to the
    // length: for a length of 10, P at 4 gives 4 + 6, but P at 12 gives 12 + 2. The ends count as
    // on the segment.
    return std::fabs(DistanceEntre(A, B) - (DistanceEntre(P, A) + DistanceEntre(P, B))) < 0.001;
}

bool PointDansContour(TPoint P, const std::vector<TPoint>& points) {
    if (points.size() < 3)
        return false;
    // The region of the polygon met with the unit cell of the point: the
    // cell counts as covered when most of it is.
    Tmarvolep_polygon contour;
    contour.hole.push_back(0);
    contour.contour.emplace_back();
    for (TPoint p : points)
        contour.contour[0].vertex.push_back({p.X, p.Y});
    Tmarvolep_polygon cellule;
    cellule.hole.push_back(0);
    // The cell extends from P towards larger X and Y, so a vertex on the border is decided by its
    // side: for a square from 0 to 10, (0,0) is inside and (10,10) is outside.
    cellule.contour.push_back({{{P.X, P.Y}, {P.X + 1, P.Y}, {P.X + 1, P.Y + 1}, {P.X, P.Y + 1}}});
    Tmarvolep_polygon commun;
    marvolep_clip(TOperationDecoupe::odIntersection, contour, cellule, commun);
    return AireNette(commun) >= 0.5;
}

namespace {

// The point at distance r from P1 across the segment P1 P2, on the side
// asked (positive: ProduitVectoriel > 0).
TPoint PointNormal(TPoint P1, TPoint P2, double r, bool positif) {
    TPoint U, V;
    if (P1.X != P2.X) {
        const double e = static_cast<double>(P1.Y - P2.Y) / (P1.X - P2.X);
        // The shift (-e*k, k) is perpendicular to the segment and has length r. With slope 0.75
        // and r = 10, k is 8 and the shift is (-6, 8).
        const double k = r / std::sqrt(1 + e * e);
        U = {Arrondi(P1.X - e * k), Arrondi(P1.Y + k)};
        V = {Arrondi(P1.X + e * k), Arrondi(P1.Y - k)};
    } else {
        U = {Arrondi(P1.X + r), P1.Y};
        V = {Arrondi(P1.X - r), P1.Y};
    }
    // U and V are mirror images across the segment, so testing U alone settles which one is on the
    // requested side.
    const int64_t pv = ProduitVectoriel(P1, P2, U);
    return (positif ? pv > 0 : pv < 0) ? U : V;
}

// The line y = a*x + b; a and b mean nothing when Verticale is set.
struct TDroite {
    bool Verticale = false;
    double a = 0, b = 0;
};

TDroite DroiteParallele(TPoint P1, TPoint P2, TPoint L) {
    if (P1.X == P2.X)
        return {true, 0, 0};
    const double a = static_cast<double>(P1.Y - P2.Y) / (P1.X - P2.X);
    return {false, a, L.Y - a * L.X};
}

// The offset position of the vertex where S1 ends and S2 starts.
TPoint CoinDecale(const TOrdre& S1, const TOrdre& S2, double r, bool positif) {
    const TPoint L1 = PointNormal(S1.A1, S1.A2, r, positif);
    const TPoint L2 = PointNormal(S2.A1, S2.A2, r, positif);
    const TDroite d1 = DroiteParallele(S1.A1, S1.A2, L1);
    const TDroite d2 = DroiteParallele(S2.A1, S2.A2, L2);
    double x, y;
    if (!d1.Verticale && !d2.Verticale) {
        if (d1.a != d2.a) {
            x = (d2.b - d1.b) / (d1.a - d2.a);
        } else {
            // Equal slopes never cross at a single point and would divide by zero above, so x is
            // taken halfway between the two shifted points.
            x = (static_cast<double>(L1.X) + L2.X) / 2;
        }
        y = d1.b + d1.a * x;
    } else if (d1.Verticale && !d2.Verticale) {
        x = L1.X;
        y = d2.a * x + d2.b;
    } else if (!d1.Verticale) {
        x = L2.X;
        y = d1.a * x + d1.b;
    } else {
        x = L1.X;
        y = (static_cast<double>(L1.Y) + L2.Y) / 2;
    }
    return {Arrondi(x), Arrondi(y)};
}

std::vector<TPoint> SommetsContour(const std::vector<const TOrdre*>& contour) {
    std::vector<TPoint> s;
    s.reserve(contour.size());
    for (const TOrdre* o : contour)
        s.push_back(o->A1);
    return s;
}

} // namespace

void ModifierContour(TListOrdre& cible, const std::vector<const TOrdre*>& LO, bool Agrandir,
                     TErreurDet& ErreurDet, bool SensHoraire) {
    const std::size_t m = LO.size();
    if (m == 0)
        return;
    // Read from the target list, so its ParamCalcul must be filled in before the call.
    const double r = cible.ParamCalcul.Fraise.Diametre_D / 2;
    if (cible.ParamCalcul.Contour.ACtInterieur)
        Agrandir = true;
    // A contour of positive area has its inside on the positive side, so enlarging it takes the
    // negative side. For the 100 square with r = 10, the corner (100,0) moves to (110,-10).
    const bool positif = Agrandir != SensHoraire;
    std::vector<TPoint> coins(m);
    for (std::size_t k = 0; k < m; ++k)
        coins[k] = CoinDecale(*LO[k], *LO[(k + 1) % m], r, positif);
    // Orders already in the list belong to earlier contours; starting here keeps the crossing test
    // to the new one.
    const int debut = cible.Count();
    for (std::size_t k = 1; k < m; ++k)
        cible.Ajouter(std::make_unique<TOrdre>(coins[k - 1], coins[k], TNatureOrdre::naSegment));
    // coins[k] is the end of order k, so the last order joins the final corner back to the first.
    cible.Ajouter(std::make_unique<TOrdre>(coins[m - 1], coins[0], TNatureOrdre::naSegment));
    // The new contour crossing itself: one of its vertices on another of
    // its orders.
    for (int i = debut; i < cible.Count(); ++i) {
        const TOrdre& a = cible.Ordre(i);
        for (int j = debut; j < cible.Count(); ++j) {
            if (j == i)
                continue;
            const TOrdre& b = cible.Ordre(j);
            for (TPoint p : {a.A1, a.A2})
                if (p != b.A1 && p != b.A2 && SurSegment(b.A1, b.A2, p)) {
                    ErreurDet = {true, TCodeErreurDet::cedDiametreTrogGrand};
                    return;
                }
        }
    }
}

void CalculerDetourage(TListOrdre& liste, TErreurDet& ErreurDet) {
    ErreurDet = {false, TCodeErreurDet::cedOK};
    const int n = liste.Count();
    std::vector<bool> pris(static_cast<std::size_t>(n), false);
    std::vector<std::vector<const TOrdre*>> contours;
    // One forward pass: each contour takes the orders that follow its
    // current one, and is kept when it closes on its first order.
    int i = 0, precedent = 0;
    while (i < n) {
        std::vector<const TOrdre*> c;
        int courant = i;
        for (int k = i; k < n; ++k) {
            if (pris[k])
                continue;
            const TOrdre& oc = liste.Ordre(courant);
            const TOrdre& ok = liste.Ordre(k);
            if (oc.A2 == ok.A1 || ok.A2 == oc.A1) {
                // An order is stored when its successor is found, so the last of the chain is
                // still pending when the pass ends.
                c.push_back(&oc);
                pris[k] = true;
                courant = k;
            }
        }
        if (liste.Ordre(courant).A2 == liste.Ordre(i).A1) {
            c.push_back(&liste.Ordre(courant));
            // The starting order is marked only on closure. If the chain stays open it remains
            // free, which both ends the search and reveals the open contour below.
            pris[i] = true;
        }
        i = 0;
        while (i < n && pris[i])
            ++i;
        // The first free order has not moved, so this pass closed nothing and another would repeat
        // it.
        if (i == precedent)
            break;
        precedent = i;
        contours.push_back(std::move(c));
    }
    for (bool p : pris)
        if (!p) {
            ErreurDet = {true, TCodeErreurDet::cedContourOuvert};
            return;
        }

    TListOrdre resultat;
    // ModifierContour takes the cutter diameter and the contour options from here.
    resultat.ParamCalcul = liste.ParamCalcul;
    std::vector<std::vector<TPoint>> sommets;
    for (const auto& c : contours)
        sommets.push_back(SommetsContour(c));
    for (std::size_t j = 0; j < contours.size(); ++j) {
        const TPoint p0 = sommets[j].front();
        int dans = 0;
        // Two containers are enough to report the error, so counting stops there.
        for (std::size_t k = 0; k < contours.size() && dans < 2; ++k)
            if (k != j && PointDansContour(p0, sommets[k]))
                ++dans;
        if (dans > 1)
            ErreurDet = {true, TCodeErreurDet::cedMultipleInclusion};
        // A contour inside no other is enlarged, one inside another is shrunk. An error found here
        // replaces an earlier one, and success leaves it in place.
        ModifierContour(resultat, contours[j], dans == 0, ErreurDet, AireContour(sommets[j]) > 0);
    }
    // The contours hold pointers to the orders of liste, so it is emptied only after the last
    // offset is built.
    liste.Vider();
    for (auto& o : resultat.Ordres())
        liste.Ajouter(std::move(o));
}

} // namespace cam
