// The footprint designer's block: the footprint objects picked in a
// rectangle (the working block of the block modes and the clipboard block).
// Its five lists pair one to one with the footprint's contours, pads, arcs,
// drawing zones and texts. The lists point at objects; the block frees only
// the objects it owns: its copies after Dupliquer and what Supprimer took
// out of a footprint. Objects picked by Creer stay the footprint's.
#pragma once

#include "model/component.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace footprint {

using platform::TPoint;

class TBlock {
public:
    model::TVueCustomA1A2<model::TContour> LCo;
    model::TVueObjetV<model::TPastille> LPa;
    model::TVueObjetV<model::TArc> LAr;
    model::TVueObjetV<model::TZoneDessin> LZo;
    model::TVueObjetV<model::TTexte> LTe;
    // The handle point when moving or turning, and where it was when made.
    TPoint PMilieu;
    TPoint Initial;
    // The block holds at least one object.
    bool Valide = false;

    TBlock() = default;
    ~TBlock();
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    // Empties the lists; the objects the block owns are freed (nothing else
    // holds them), the footprint's are left alone.
    void Clear();
    void FreeObjetPointe() { Clear(); }
    // The object is one of the block's own.
    bool Possede(const void* o) const { return possedes_.count(o) != 0; }

    // Every object held becomes a copy of its own, so that the block no
    // longer shares objects with a footprint.
    void Dupliquer();
    // Appends copies of the block's objects to the footprint's lists.
    void Ajouter(model::TComposant& composant) const;
    // Takes the block's objects out of the footprint's lists, without
    // freeing them: the block owns them from then on.
    void Supprimer(model::TComposant& composant);
    // Gives the objects that Supprimer took out back to the footprint, each
    // at the place it had in its list; the block still points at them but
    // no longer owns them.
    void Remettre(model::TComposant& composant);
    void Deplacer(TPoint dep);
    // A quarter turn of every object and of PMilieu about the axis point.
    void Tourner(TPoint axe);
    // Builds the block from the rectangle of the two corners: whole
    // contours, and the pads, arcs, zones and texts in it. PMilieu is the
    // middle (halves toward zero) on the snap step. Returns Valide.
    bool Creer(model::TComposant& composant, TPoint a, double pas, TPoint b);

private:
    template <class T> T* Prendre(std::unique_ptr<T> o);
    // Hands one of the block's own objects over to the caller.
    template <class T> std::unique_ptr<T> Rendre(T* o);
    std::unordered_set<const void*> possedes_;
    // The list index each object had when Supprimer took it out.
    std::unordered_map<const void*, int> places_;
    std::vector<std::unique_ptr<model::TAncetre>> propres_;
};

} // namespace footprint
