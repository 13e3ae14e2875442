#include "model/limits.h"

#include "foundation/text_file.h"
#include "model/reader_kit.h"

namespace model {

void VerifierObjet(const TContour& c) {
    VerifierPoint(c.A1);
    VerifierPoint(c.A2);
    VerifierValeur(c.Width);
}

void VerifierObjet(const TArc& a) {
    VerifierPoint(a.Pos);
    VerifierValeur(a.Rayon);
    VerifierValeur(a.Width);
}

void VerifierObjet(const TZoneDessin& z) {
    for (const TPointObjet* p : z.LPt)
        VerifierPoint(p->GetPoint());
    VerifierValeur(z.Width);
}

void VerifierObjet(const TPastille& p) {
    VerifierPoint(p.Pos);
    VerifierDim(p.DimCu);
    VerifierDim(p.DimCo);
    VerifierDim(p.DimTP);
    VerifierValeur(p.DGerber);
}

void VerifierObjet(const TTexte& t) {
    VerifierPoint(t.Pos);
}

void VerifierCorps(const TComposant& c) {
    VerifierPoint(c.Origine);
    for (int k = 1; k <= 4; ++k)
        VerifierPoint(c.Champ[k].Pos);
    for (const TContour* o : c.LCo)
        VerifierObjet(*o);
    for (const TArc* o : c.LAr)
        VerifierObjet(*o);
    for (const TZoneDessin* o : c.LZo)
        VerifierObjet(*o);
    for (const TPastille* o : c.LPa)
        VerifierObjet(*o);
    for (const TTexte* o : c.LTe)
        VerifierObjet(*o);
}

void VerifierLimites(const TVardo& vd) {
    VerifierPoint(vd.Dive.Origine1);
    for (const TComposant* c : vd.ListC)
        VerifierCorps(*c);
    for (const TSegment* s : vd.ListS) {
        VerifierPoint(s->A1);
        VerifierPoint(s->A2);
        VerifierValeur(s->Largeur);
    }
    for (const TGuide* g : vd.ListG) {
        VerifierPoint(g->A1);
        VerifierPoint(g->A2);
    }
    for (const TBordure* b : vd.ListB) {
        VerifierPoint(b->A1);
        VerifierPoint(b->A2);
        VerifierValeur(b->Largeur);
    }
    for (const TTexteKV* t : vd.ListT)
        VerifierPoint(t->Pos);
}

std::string MessageNonEnregistre(const std::string& fichier, const std::string& cause) {
    return "Le fichier " + foundation::CheminEntreGuillemets(fichier) +
           " n'est pas enregistré : " + cause;
}

} // namespace model
