// Objects defined by two end points: the base TCustomA1A2 (of footprint
// contour lines, board tracks, ratsnest links and outline pieces), the
// footprint contour line TContour with its record line, and the list of
// two-point objects with its clean-up operations.
#pragma once

#include "foundation/geometry.h"
#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/liste_objet.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {

class TChampsVue;

using foundation::TColor;
using foundation::TPositionSD;
using foundation::TSens;
using foundation::TStyloStyle;
using foundation::TTaille;

// The offset of a shift by v toward a side: (0, -v) up, (0, v) down, (v, 0)
// right, (-v, 0) left, (0, 0) otherwise.
TPoint DecalageSelonSens(int32_t v, TSens sens);

class TCustomA1A2 : public TVisible {
public:
    TPoint A1;
    TPoint A2;

    TCustomA1A2() = default;
    TCustomA1A2(TPoint aa1, TPoint aa2) : A1(aa1), A2(aa2) {}

    // A1 and A2 of another two-point object.
    void Assign(const TAncetre& source) override;
    // Raises EAppelAbstrait: only the concrete kinds can be duplicated.
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    // Each transform computes both ends before it changes either, so an
    // overflow leaves the object as it was.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // A1 or A2 in the rectangle, edges included.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;

    // Swaps A1 and A2.
    virtual void Permuter();
    // "[x1,y1], [x2,y2]"
    virtual std::string TexteInfo() const;
    // "A1.X·A1.Y·A2.X·A2.Y·"
    virtual std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;

    // Afterwards A1.X <= A2.X, and a vertical object has A1.Y >= A2.Y.
    void Ordonner();
    // Ordonner, then A2 := ap.
    void Couper(TPoint ap);
    void Decaler(int32_t valeurDec, TSens sensDec);
    double Longueur() const;
    // The ordered box of A1 and A2.
    void CalculerTaille(TTaille& taille) const;
    TPoint Milieu() const;
    bool IsPoint() const { return A1 == A2; }
    bool IsVertical() const { return A1.X == A2.X; }
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool Is45() const;
    // dy / dx; 1.7e308 for a vertical object.
    double CoefDir() const;
    // Direction of A1 -> A2 in radians (AngleSegment).
    double Alpha() const;
    // 0 to 180 degrees from the X axis (the sign of Y not used); 0 for an
    // object of no length.
    double Angle() const;
    // The unordered pair {A1, A2} is {p1, p2}.
    bool SurLesPoints(TPoint p1, TPoint p2) const;
    bool IdentiqueA(const TCustomA1A2& cx) const { return SurLesPoints(cx.A1, cx.A2); }
    // True when A1 is acx.A2; when instead A2 is acx.A2, turns this object
    // round (Permuter) and is true.
    bool IsSuivantDe_A2(const TCustomA1A2& acx);
    // Hit test of pg against the segment (PointSurSegment): lowers dmin and
    // gives the part hit.
    bool DuPoint(TPoint pg, double& dmin, TPositionSD& pos) const;
};

// A contour line of a footprint. Record line, 9 fields:
// A1.X·A1.Y·A2.X·A2.Y·Width·Style·Color·Gr·0·
class TContour : public TCustomA1A2 {
public:
    int32_t Width = 20;
    TStyloStyle Style = TStyloStyle::pSolid;
    TColor Color = 0xFF0000;
    // Always 0: set on creation and on reading, written as it is.
    int32_t Gr = 0;

    TContour() = default;
    TContour(TPoint aa1, TPoint aa2) : TCustomA1A2(aa1, aa2) {}
    TContour(TPoint aa1, TPoint aa2, TColor aColor) : TCustomA1A2(aa1, aa2), Color(aColor) {}
    // Reads a record line (fields 0 to 6). A missing field raises
    // EIndexListe, a wrong one EConversion; no object is made then.
    explicit TContour(std::string_view ligneFichier);
    explicit TContour(const foundation::TListeChamps& champs);
    explicit TContour(const TChampsVue& champs);

    // A1, A2, Width, Style and Color (not Gr).
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // Width, Style and Color only.
    void AssignCarac(const TContour& source);
    // Both ends in the rectangle.
    bool ToutDansRectangle(TPoint aa1, TPoint aa2) const;
    std::string TexteInfo() const override;
    std::string EcrireFichier() const override;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

// A list of two-point objects (T is TCustomA1A2 or one of its kinds) with
// its clean-up and search operations.
template <class T = TCustomA1A2, TPossession P = TPossession::Proprietaire>
class TListCustomA1A2T : public TListObjetV<T, P> {
    static_assert(std::derived_from<T, TCustomA1A2>);

public:
    // From the last item to the first, frees every item with A1 = A2.
    void OptimiserNul() requires(P == TPossession::Proprietaire) {
        for (int i = this->Count() - 1; i >= 0; --i)
            if (this->Items(i)->IsPoint())
                this->FreeDelete(i);
    }

    // Keeps the first of every group of identical items (either direction)
    // and frees the others; the kept items keep their order.
    void OptimiserSuperpose() requires(P == TPossession::Proprietaire) {
        for (int i = 0; i < this->Count(); ++i) {
            const T* c = this->Items(i);
            for (int j = this->Count() - 1; j > i; --j)
                if (this->Items(j)->IdentiqueA(*c))
                    this->FreeDelete(j);
        }
    }

    // OptimiserNul, OptimiserSuperpose, then merges aligned neighbours: from
    // the last item down, an item that shares an end with another item of
    // exactly the same direction becomes the box of their four ends, and
    // the other item is freed.
    void OptimiserAngle() requires(P == TPossession::Proprietaire) {
        OptimiserNul();
        OptimiserSuperpose();
        for (int i = this->Count() - 1; i >= 0; --i) {
            if (i >= this->Count())
                continue;
            T* c = this->Items(i);
            int ind = 0;
            if (!ChercherAligne(c, ind))
                continue;
            const T* d = this->Items(ind);
            const int32_t minX = std::min({c->A1.X, c->A2.X, d->A1.X, d->A2.X});
            const int32_t maxX = std::max({c->A1.X, c->A2.X, d->A1.X, d->A2.X});
            const int32_t minY = std::min({c->A1.Y, c->A2.Y, d->A1.Y, d->A2.Y});
            const int32_t maxY = std::max({c->A1.Y, c->A2.Y, d->A1.Y, d->A2.Y});
            if (c->CoefDir() < 0) {
                c->A1.X = maxX;
                c->A2.X = minX;
            } else {
                c->A1.X = minX;
                c->A2.X = maxX;
            }
            c->A1.Y = minY;
            c->A2.Y = maxY;
            this->FreeDelete(ind);
        }
    }

    // Reorders the items into chains for machining: from item 0, each next
    // item is the first remaining one that touches the current A2 (turned
    // round when needed), or else the first remaining one.
    void OptimiserUsinage() requires(P == TPossession::Proprietaire) {
        if (this->IsVide())
            return;
        std::vector<std::unique_ptr<T>> restants = this->ExtraireTout();
        std::vector<std::unique_ptr<T>> resultat;
        resultat.reserve(restants.size());
        resultat.push_back(std::move(restants.front()));
        restants.erase(restants.begin());
        while (!restants.empty()) {
            const TPoint a2 = resultat.back()->A2;
            auto it = std::find_if(restants.begin(), restants.end(),
                                   [a2](const auto& o) { return o->A1 == a2 || o->A2 == a2; });
            if (it == restants.end())
                it = restants.begin();
            else if ((*it)->A1 != a2)
                (*it)->Permuter();
            resultat.push_back(std::move(*it));
            restants.erase(it);
        }
        for (std::unique_ptr<T>& o : resultat)
            this->Add(std::move(o));
    }

    // The first item other than cx identical to it; null when none.
    T* ChercherIdentiqueA(const TCustomA1A2* cx) const {
        for (T* o : *this)
            if (o != cx && o->IdentiqueA(*cx))
                return o;
        return nullptr;
    }

    // The first item other than c that shares an end point with c (any end
    // with any end) and whose CoefDir equals c's exactly.
    bool ChercherAligne(const TCustomA1A2* c, int& ind) const {
        const double coef = c->CoefDir();
        for (int i = 0; i < this->Count(); ++i) {
            const T* o = this->Items(i);
            if (o == c)
                continue;
            const bool contigu =
                o->A1 == c->A1 || o->A1 == c->A2 || o->A2 == c->A1 || o->A2 == c->A2;
            if (contigu && o->CoefDir() == coef) {
                ind = i;
                return true;
            }
        }
        return false;
    }

    // The first item other than c whose A1 or A2 is c.A2.
    bool ChercherContiguA2A1(const TCustomA1A2* c, int& index) const {
        for (int i = 0; i < this->Count(); ++i) {
            const T* o = this->Items(i);
            if (o != c && (o->A1 == c->A2 || o->A2 == c->A2)) {
                index = i;
                return true;
            }
        }
        return false;
    }

    // Hit test of every item in order with one shrinking distance (from
    // dmin): the last item that matched (the nearest, the later on a tie)
    // and its part; null when none.
    T* Chercher(TPoint pg, double dmin, TPositionSD& pos) const {
        T* r = nullptr;
        double d = dmin;
        for (T* o : *this) {
            TPositionSD p = TPositionSD::pNul;
            if (o->DuPoint(pg, d, p)) {
                r = o;
                pos = p;
            }
        }
        return r;
    }
};

using TListCustomA1A2 = TListCustomA1A2T<TCustomA1A2>;
template <class T = TCustomA1A2> using TVueCustomA1A2 = TListCustomA1A2T<T, TPossession::Vue>;

} // namespace model
