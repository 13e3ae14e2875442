// Point objects and point lists (the vertices of polylines, zone outlines
// and plane outlines), and integer objects and lists (identifiers, net
// numbers and similar counters).
#pragma once

#include "model/ancetre.h"
#include "model/liste_objet.h"

#include <cstdint>
#include <memory>
#include <string>

namespace model {

// A point of a document: X and Y in hundredths of a millimetre, and O, an
// object its creator attaches to it (never owned, never freed by the point).
class TPointObjet : public TAncetre {
public:
    int32_t X = 0;
    int32_t Y = 0;
    void* O = nullptr;

    TPointObjet() = default;
    TPointObjet(int32_t aX, int32_t aY) : X(aX), Y(aY) {}
    explicit TPointObjet(TPoint p, void* aO = nullptr) : X(p.X), Y(p.Y), O(aO) {}

    TPoint GetPoint() const { return {X, Y}; }
    void SetPoint(TPoint p) {
        X = p.X;
        Y = p.Y;
    }

    // X, Y and O of another point.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    // Plain operations (a point is not a drawable object): the zones call
    // them vertex by vertex. Each leaves the point as it was on overflow.
    void Deplacer(TPoint dep);
    void Tourner(TPoint paxe, int32_t angle);
    void Miroir2D(TPoint paxe, bool hori);

    // "X·Y·"
    std::string EcrireFichier() const;
};

// An owning list of points.
class TListPoint : public TListObjetV<TPointObjet> {
public:
    // The coordinates of point i; (0, 0) when i is not a valid index.
    TPoint GetPoint(int i) const;
    TPointObjet* AddPoint(int32_t aX, int32_t aY);
    TPointObjet* AddPoint(TPoint p, void* aO = nullptr);
    // Appends unless a point with the same X and Y is present (O is not
    // compared); the point appended, or null.
    TPointObjet* AddIfNew(TPoint p, void* aO = nullptr);
    // Inserts before the point now at i, only when 0 <= i <= Count - 1; any
    // other index (Count included) does nothing.
    void InsererPoint(int i, TPoint p);
    // Frees and removes the first point with these coordinates; false when
    // there is none.
    bool DeletePoint(TPoint p);
    bool PointExiste(TPoint p) const;
    // The second form gives the index of the first such point (index is
    // left untouched when there is none).
    bool PointExiste(TPoint p, int& index) const;
    // Appends a copy of point 0's coordinates (O null); nothing when empty.
    void FermerSurElleMeme();
    // Orders the points by ascending X (hori) or ascending Y; equal values
    // keep their order, the objects themselves are kept.
    void Trier(bool hori);
    // Index of the first point with the smallest (largest) X or Y; 0 for an
    // empty list.
    int Index_Xmin() const;
    int Index_Xmax() const;
    int Index_Ymin() const;
    int Index_Ymax() const;
    // The mean point, each mean rounded half to even. EIndexListe when the
    // list is empty.
    TPoint PointGravite() const;
    // Index of the point nearest to p, points equal to p skipped; 0 when the
    // list is empty or holds only p.
    int PointLePlusProche(TPoint p) const;
};

// An integer object.
class TInteger {
public:
    int32_t I = 0;

    TInteger() = default;
    explicit TInteger(int32_t aI) : I(aI) {}
    // AgrandirValeur of I.
    void Agrandir(double coef, bool plus);
};

// An owning list of integers.
class TListInteger : public TListObjet<TInteger> {
public:
    void Ajouter(int32_t aI);
    // Appends the value unless it is present.
    void AjouterSiNouveau(int32_t aI);
    // Inserts a new item before index i (Count appends; other indices raise
    // EIndexListe).
    void Inserer(int i, int32_t nouveau);
    bool IsDansList(int32_t aI) const;
    // Sets every item to aI.
    void MemeValeur(int32_t aI);
    // The smallest value 1, 2, 3 ... not present; appended and returned.
    int32_t NewID();
    // Appends to `cible` a new item for each value, in order.
    void Dupliquer(TListInteger& cible) const;
    // EIndexListe on an invalid index.
    int32_t GetInteger(int i) const;
    void SetInteger(int i, int32_t valeur);
    // The first and last values; EIndexListe on an empty list.
    int32_t PremiereValeur() const;
    int32_t DerniereValeur() const;
    // Sums, overflow-checked.
    int32_t Somme() const;
    // Values at 0 ... i - 1; 0 when i > Count - 1.
    int32_t SommeD(int i) const;
    // Values at 0 ... i; 0 when i > Count - 1.
    int32_t SommeF(int i) const;
    void Agrandir(double coef, bool plus);
    // Each value followed by "·"; empty for an empty list.
    std::string EcrireFichier() const;
    // Each value followed by "," and, with insererEspace, by " ".
    std::string TexteInfo(bool insererEspace) const;
};

} // namespace model
