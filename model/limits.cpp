#include "model/limits.h"

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/reader_kit.h"

#include <string_view>

namespace model {

namespace {

// A text field holding "·", CR or LF would split its record line:
// EConversion with the refusal message and the text. ("¤" inside a record
// line, which always ends with "·", makes no header and reads back; a
// character the code page cannot hold is refused by the encoder.)
// The bytes are looked at, not the characters: in any text, C2 B7 can only
// be "·" (C2 is never the continuation of another character, and a
// continuation after it is its own), and CR and LF are never part of one.
void VerifierTexte(std::string_view texte) {
    static_assert(foundation::kCodeChamp == 0xB7);
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n' ||
            (c == '\xC2' && i + 1 < texte.size() && texte[i + 1] == '\xB7'))
            throw foundation::EConversion(foundation::MessageCaracteresInterdits() +
                                          "\r\rTexte concerné: " + std::string(texte));
    }
}

} // namespace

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
    VerifierTexte(t.Text[0]);
    VerifierTexte(t.Text[1]);
    VerifierTexte(t.Police.Nom);
}

void VerifierCorps(const TComposant& c) {
    VerifierPoint(c.Origine);
    for (int k = 1; k <= 4; ++k) {
        VerifierPoint(c.Champ[k].Pos);
        VerifierTexte(c.Champ[k].Text);
        VerifierTexte(c.Champ[k].Police.Nom);
    }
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

void VerifierObjet(const TCustomA1A2& o, int32_t largeur) {
    VerifierPoint(o.A1);
    VerifierPoint(o.A2);
    VerifierValeur(largeur);
}

void VerifierObjet(const TTexteKV& t) {
    VerifierPoint(t.Pos);
    VerifierTexte(t.Text);
    VerifierTexte(t.Police.Nom);
}

void VerifierLimites(const TVardo& vd) {
    VerifierPoint(vd.Dive.Origine1);
    for (const TComposant* c : vd.ListC)
        VerifierCorps(*c);
    for (const TSegment* s : vd.ListS)
        VerifierObjet(*s, s->Largeur);
    for (const TGuide* g : vd.ListG)
        VerifierObjet(*g, 0);
    for (const TBordure* b : vd.ListB)
        VerifierObjet(*b, b->Largeur);
    for (const TTexteKV* t : vd.ListT)
        VerifierObjet(*t);
}

void VerifierLimites(const TBlock& b) {
    VerifierPoint(b.PMilieu);
    for (const TComposant* c : b.ListC)
        VerifierCorps(*c);
    for (const TDeleteS* d : b.ListDS)
        VerifierObjet(*d->S, d->S->Largeur);
    for (const TDeleteG* d : b.ListDG)
        VerifierObjet(*d->G, 0);
    for (const TBordure* o : b.ListB)
        VerifierObjet(*o, o->Largeur);
    for (const TTexteKV* t : b.ListT)
        VerifierObjet(*t);
}

std::string MessageNonEnregistre(const std::string& fichier, const std::string& cause) {
    return "Le fichier " + foundation::CheminEntreGuillemets(fichier) +
           " n'est pas enregistré : " + cause;
}

} // namespace model
