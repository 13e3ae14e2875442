// The components placed on a board (or held by a block), with the board's
// identity scheme: every component carries a positive ID unique within the
// board (TDivers.ID), by which ratsnest links and nets name it, and a name,
// the text of its first field (such as "R1"). The list finds components by
// ID and name, pads by component and number, by position and by net, applies
// pad edits to every component, sorts and renames components, detects
// overlaps and touching pads, and lays freshly imported components out in
// rows.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/component.h"
#include "model/liste_objet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

using foundation::TStringList;

// How imported components are laid out: in rows within the page (Pla1) or
// within a width the user gave (Pla2), or in a roughly square block (Pla3).
enum class TPlacementNetlist : uint8_t { Pla1, Pla2, Pla3 };

// The name of a component: the text of its first field.
const std::string& NomComposant(const TComposant& co);

class TListCom : public TListObjetV<TComposant> {
public:
    using Base = TListObjetV<TComposant>;
    using Base::IsDansListe;

    TComposant* GetComposant(int index) const { return Items(index); }
    // Puts the component at index in place of the one there, which is freed.
    void SetComposant(int index, std::unique_ptr<TComposant> co);

    // ---- Identity

    // The first component of that ID; null when none.
    TComposant* ComposantID(int32_t aID) const;
    // Its name; " ?" when there is none.
    std::string NomComposantID(int32_t aID) const;
    int NbComposantDeID(int32_t aID) const;
    // The largest ID; -2147483647 for an empty list.
    int32_t IDMax() const;
    // The smallest ID from 1 up that no component uses (one pass over the
    // IDs).
    int32_t NewID() const;
    // Gives co NewID, then appends it.
    TComposant* AddNewComposant(std::unique_ptr<TComposant> co);
    // Adds decalageID to every ID. The whole shift is checked first: when
    // any ID would overflow, no ID changes, a line per such component
    // ("<short info>, ID=<id>") goes to slIDnotOK, and EDebordement is
    // raised, so no two components can end up sharing an ID.
    void DecalerID(int32_t decalageID, TStringList& slIDnotOK);
    // The first component of exactly that name (case counts); null when none.
    TComposant* NomExiste(std::string_view name) const;
    int NbComposantDeNom(std::string_view nom) const;
    // The first component with the same name as com; null when none.
    TComposant* IsDansListe(const TComposant& com) const;
    // For each i from 0 to Count - 1 a line "ID  i", then the info text of
    // every component of ID i, then an empty line, written into a new file
    // of the user's private temporary folder. The file's path (empty when
    // it cannot be made).
    std::string Debug_VeriferID() const;

    // ---- Pads

    // The pad numbered aNumero of the first component of ID aID that has
    // one; null when none.
    TPastille* ChercherPastille(int32_t aID, int32_t aNumero) const;
    // The same by component name; id receives the component's ID.
    TPastille* ChercherPastille(std::string_view aNom, int32_t aNumero, int32_t& id) const;
    // The first pad centred on px over the components in order; indC and id
    // receive its component's index and ID.
    TPastille* ChercherPastilleAuPoint(TPoint px, int& indC, int32_t& id) const;
    // Appends every pad of net numero, in component and pad order.
    void ChercherPastilleDeReseau(int32_t numero, TVueObjet<TPastille>& lResult) const;
    // The component that owns the pad object pa; null when none.
    TComposant* PastilleExiste(const TPastille* pa) const;
    void AffecterNumeroReseau(int32_t aReseau);
    void ModifierPastilleTaille(const TOptionModifPastille& aOption);
    void ModifierPastilleFormeC(bool aMini);
    void ModifierPastilleFormeCR();
    void ModifierPastilleFormeRA();
    void ModifierPastilleFormeExcentre();
    // Frees every via.
    void SupprimerTraverse();
    // Removes the through pads of every component (last first); a component
    // left without pads is freed.
    void SupprimerPastilleNonCMS();
    int NbPbGerberMacro(TFace aFace) const;

    // ---- Geometry and checks

    // The union of the components' frames, from the empty box.
    void CalculerTaille(TTaille& t) const;
    // Another component overlaps cx; cc receives the first one.
    bool ComposantChevauche(const TComposant& cx, TComposant*& cc) const;
    // Appends the components off the grid; lResult's count.
    int ChercherComposantNonAuPas(double aPas, TVueObjet<TComposant>& lResult) const;
    // The first other component with a pad inside the space around co
    // (edges included); null when the space is free.
    TComposant* EspaceLibreAutour(const TComposant& co, int32_t espace, TFace aFace) const;
    // A pad of co lies exactly on a pad of another component, the two sharing
    // a face.
    bool JuxtaComposant(const TComposant& co) const;
    // JuxtaComposant holds for a component of listBl.
    bool JuxtaBloc(const TListObjet<TComposant>& listBl) const;
    bool JuxtaBloc(const TVueObjetV<TComposant>& listBl) const;
    void MasquerChampVide();
    void SetDiversFace();

    // ---- Order

    // 1 by name (natural order with taAlphaN, otherwise the lower-cased names
    // character by character), 2 by number of pads; any other code leaves
    // the order.
    void TrierSelonOrdre(int32_t aCode, TTriAlpha aTriAlpha) override;
    // Groups the components by kind letter (in the order the kinds first
    // appear; within a kind the last component first); with num each is
    // renamed its kind followed by its number in the group.
    void TrierComposantParType(bool num);
    // Lays every component out in rows from a1, 5.08 mm apart, origins on
    // the 2.54 mm grid; a2.X is the right limit (Pla1, Pla2).
    void PlacerComposantNetlist(TPoint a1, TPoint a2, TPlacementNetlist mode);
};

} // namespace model
