/*
 * Gathers the components a change reaches, runs the caller's change on each and notes what must be
 * redrawn. AppliquerPortee settles the pad selection, then walks the list from ComposantsPortee,
 * and last raises one flag of rafraichir. It clears none, so flags add up over several changes.
 */
#include "board/editing/component_scope.h"

namespace dialogs {

using model::TComposant;
using model::TSetComposant;
using model::TSetPastille;

std::vector<TComposant*> ComposantsPortee(model::TVardo& vd, TComposant& c, TSetComposant setC) {
    std::vector<TComposant*> r;
    if (setC == TSetComposant::scUn) {
        r.push_back(&c);
        return r;
    }
    // The kind of c picks the test: from a via only vias are taken, while scTous from another
    // component takes the vias too.
    const bool traversee = c.IsTraverse();
    for (TComposant* co : vd.ListC) {
        bool pris = false;
        if (traversee)
            pris = co->IsTraverse() &&
                   (setC != TSetComposant::scType || co->Divers.ReserveI == c.Divers.ReserveI);
        else if (setC == TSetComposant::scType)
            pris = co->Divers.NomType == c.Divers.NomType;
        else if (setC == TSetComposant::scNom)
            pris = co->Divers.NomFichier == c.Divers.NomFichier;
        else
            pris = true;
        if (pris)
            r.push_back(co);
    }
    return r;
}

void AppliquerPortee(model::TVardo& vd, TComposant& c, model::TSetPastComp r,
                     const TModifPastilles& modif, TRafraichissement& rafraichir) {
    // r is a copy, so the caller's selection stays as it was. Max is passed on unchanged.
    if (c.IsTraverse() || r.Pa == nullptr)
        r.SetP = TSetPastille::spToute;
    else if (r.SetP == TSetPastille::spUne)
        r.Min = r.Pa->Numero;
    for (TComposant* co : ComposantsPortee(vd, c, r.SetC))
        modif(*co, r.SetP, r.Min, r.Max);
    if (r.SetC != TSetComposant::scUn)
        rafraichir.Vardo = true;
    else if (r.SetP == TSetPastille::spUne || c.IsTraverse())
        rafraichir.Pastille = true;
    else
        rafraichir.Composant = true;
}

} // namespace dialogs
