// The board's lists of track segments (TListSeg), ratsnest links
// (TListGui), outline pieces (TListBor) and texts (TListTexteKV), with the
// board-specific operations: track numbering and cutting, link lookups by
// pad, component and net, link renumbering when component IDs change,
// sorting and shuffling links for the autorouter, outline chaining and the
// rectangular board outline.
//
// Each list exists as an owning list and as a view (TVueSeg, TVueGui,
// TVueBor) of objects owned elsewhere. Where an operation frees objects it
// is offered on owning lists only; where it removes objects from an owning
// list, they are handed back to the caller.
#pragma once

#include "model/board_declarations.h"
#include "model/board_objects.h"
#include "model/component_list.h"
#include "model/custom_a1a2.h"
#include "model/liste_objet.h"
#include "model/point_objet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace model {

using foundation::TPositionSD;

// ---- Track segments

template <TPossession P = TPossession::Proprietaire>
class TListSegT : public TListCustomA1A2T<TSegment, P> {
public:
    static constexpr bool Possede = P == TPossession::Proprietaire;
    using Element = typename TListObjet<TSegment, P>::Element;

    TSegment* GetSegment(int index) const { return this->Items(index); }
    // Puts s at index in place of the entry there (freed in an owning list).
    void SetSegment(int index, Element s);

    // TSegment::ForcerHV45 on every segment.
    void ForcerHV45(int32_t aTol);
    // Keeps, in list order, the first of each group of identical segments
    // (same ends in either order, same face); it takes the largest width of
    // its group, and the others are freed.
    void OptimiserSuperposer() requires Possede;
    // The first segment other than sx identical to it; null when none.
    TSegment* ChercherSegIdentiqueA(const TSegment* sx) const;
    // Per track (from 0 up) and per copper face, the segments are taken out,
    // the aligned neighbours of equal width and attributes are merged, and
    // the result is appended at the end of the list. Segments of other
    // faces or of negative track numbers stay where they are.
    void OptimiserLesAngle() requires Possede;
    // Segments of that face neither horizontal nor vertical.
    int NbniHniV(TFace aFace) const;
    // The largest track number; 0 for an empty list.
    int32_t PisteMax() const;
    // The smallest track number; 2147483647 for an empty list.
    int32_t PisteMin() const;
    int32_t NewPiste() const;
    // The nearest segment of that face, visible under cVis, within dmin of
    // pg (the later one on equal distances); pos receives the part hit.
    TSegment* ChercherV(TPoint pg, double dmin, TPositionSD& pos, const TCVis& cVis,
                        TFace aFace) const;
    // Appends the segments of that track, in list order.
    void ExtrairePiste(int32_t piste, TVueObjet<TSegment>& lResult) const;
    // The part of so's track from so's A2 on gets a new track number (its
    // segments turned so that the chain runs A1 to A2); so leaves the list
    // and is handed to the caller.
    [[nodiscard]] std::unique_ptr<TSegment> CouperPiste(TSegment* so) requires Possede;
    void ChangerPiste(int32_t piste);
    // The first segment of sx's track, other than sx and not identical to it,
    // with an end at sx's A2.
    TSegment* VoisinA2(const TSegment* sx) const;
    // A record for each segment with an end on a pad of co (AutoConnect when
    // both are); a segment with only A1 there is first turned round.
    void LiaisonComposant(const TComposant& co, TListObjet<TDeleteS>& lResult) const;
    // Tracks numbered consecutively from netInitial in order of first
    // appearance (the segments of a track come together, last first); the
    // vias of listC follow their tracks and go to its end.
    void OptimiserPiste(TListCom& listC, int32_t netInitial) requires Possede;
    // Every segment's track number (DecomposerPiste) or net number
    // (DecomposerReseau) becomes its index.
    void DecomposerPiste();
    void DecomposerReseau();
};

using TListSeg = TListSegT<TPossession::Proprietaire>;
using TVueSeg = TListSegT<TPossession::Vue>;

// ---- Ratsnest links

template <TPossession P = TPossession::Proprietaire>
class TListGuiT : public TListCustomA1A2T<TGuide, P> {
public:
    static constexpr bool Possede = P == TPossession::Proprietaire;
    using TListObjet<TGuide, P>::IsDansListe;

    TGuide* GetGuide(int index) const { return this->Items(index); }

    // TGuide::ChangerID on every link, the last first.
    void ChangerIDGuide(int32_t oldID, int32_t newID);
    void InitIDChanged();
    // Frees every link with an end on component aID.
    void SupprimerID(int32_t aID) requires Possede;
    // A record for each link with an end on co (AutoConnect when both are); a
    // link with only end 1 there is first turned round.
    void LiaisonComposant(const TComposant& co, TListObjet<TDeleteG>& lResult) const;
    // Shell sort by length, ascending or descending; links of equal length
    // are never exchanged directly.
    void ClasserParLongueur(bool croissant);
    int NombreConnexionNonRoute() const;
    // A new random order.
    void ChangerOrdre();
    // The first visible link with a visible end within 1.27 mm of pg.
    TGuide* Chercher(TPoint pg, TPositionSD& pos) const;
    // The first link joining the same two pads as gu; null when none.
    TGuide* IsDansListe(const TGuide& gu) const;
    // Frees the links joining the same pads as a later one: the list keeps
    // the last occurrence of each pair, in reverse list order.
    void SupprimerDoublon() requires Possede;
    void ChercherGuideSurPast(const TComposant& com, const TPastille& past,
                              TVueObjet<TGuide>& lResult) const;
    // ChercherGuideSurPast for every pad of com in pad order.
    void ChercherGuideSurCom(const TComposant& com, TVueObjet<TGuide>& lResult) const;
    TGuide* GetGuide1SurPast(const TComposant& co, const TPastille& pa) const;
    void ChercherGuideDeReseau(int32_t numero, TVueObjet<TGuide>& lResult) const;
    // Removes the links of that net from the list and hands them over.
    [[nodiscard]] std::vector<std::unique_ptr<TGuide>>
    SuprimerGuideDeReseau(int32_t numero) requires Possede;
    // Removes the links of that net from the view.
    void SuprimerGuideDeReseau(int32_t numero) requires(!Possede);
    // lResult := g, then every link connected to it through shared ends, in
    // order of discovery.
    void ChercherReseauGuide(TGuide* g, TVueObjet<TGuide>& lResult) const;
};

using TListGui = TListGuiT<TPossession::Proprietaire>;
using TVueGui = TListGuiT<TPossession::Vue>;

// ---- Board outline

template <TPossession P = TPossession::Proprietaire>
class TListBorT : public TListCustomA1A2T<TBordure, P> {
public:
    static constexpr bool Possede = P == TPossession::Proprietaire;

    TBordure* GetBordure(int index) const { return this->Items(index); }

    // The first piece other than sauf with an end at px.
    TBordure* ChercherPoint(TPoint px, const TBordure* sauf) const;
    // The first piece other than aBor that follows aBor's A2 (a piece whose
    // A2 is there is turned round).
    TBordure* ChercherSuivante(const TBordure* aBor) const;
    TBordure* GetBordureSuivante_A2(const TBordure* aBor) const;
    // Pieces of no length and repeated pieces freed, then chained for
    // machining.
    void OptimiserUsinage() requires Possede;
    // The corners of the outline in walking order from the first piece's A1
    // (not repeated at the end); true when the walk closes. A walk that
    // comes back neither to its start nor to an end stops after as many
    // steps as there are pieces, as open.
    bool CreerListeAngle(TListPoint& lResult) const;
    // Appends the rectangle of corners a1 and a2: a1 to (a2.X, a1.Y), to a2,
    // to (a1.X, a2.Y), back to a1.
    void CreerContourCarte(TPoint a1, TPoint a2, int32_t aLargeur) requires Possede;
    void ChangerLargeur(int32_t aNewLargeur);
    // The box of every piece end, from the empty box.
    void CalculerTaille(TTaille& t) const;
    // The first piece with an end coordinate on the box.
    TBordure* FirstContourExterieur() const;
    // From FirstContourExterieur, each following piece until there is none
    // or the first comes back (at most every piece once).
    void ContourExterieur(TVueObjet<TBordure>& lResult) const;
    // Moves the outer contour's pieces, in chain order, to the end.
    void ContourExterieurEnDernier();
};

using TListBor = TListBorT<TPossession::Proprietaire>;
using TVueBor = TListBorT<TPossession::Vue>;

// ---- Board texts

template <TPossession P = TPossession::Proprietaire>
class TListTexteKVT : public TListObjetV<TTexteKV, P> {
public:
    int NbTexteSurFace(TFace aFace) const {
        int n = 0;
        for (const TTexteKV* t : *this)
            if (t->SurFace(aFace))
                ++n;
        return n;
    }
};

using TListTexteKV = TListTexteKVT<TPossession::Proprietaire>;
using TVueTexteKV = TListTexteKVT<TPossession::Vue>;

extern template class TListSegT<TPossession::Proprietaire>;
extern template class TListSegT<TPossession::Vue>;
extern template class TListGuiT<TPossession::Proprietaire>;
extern template class TListGuiT<TPossession::Vue>;
extern template class TListBorT<TPossession::Proprietaire>;
extern template class TListBorT<TPossession::Vue>;

} // namespace model
