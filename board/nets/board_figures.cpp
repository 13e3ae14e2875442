// The figures of the board objects, and the queries that answer with board
// objects: the net of a track or pad and the clearance check.
#include "board/nets/list_figure.h"

#include "foundation/checked.h"
#include "foundation/report_page.h"
#include "foundation/wait_progress.h"
#include "model/component_list.h"
#include "model/ground_planes.h"
#include "model/track_lists.h"

#include <cmath>
#include <unordered_set>

namespace nets {

using foundation::AjouterVerifie;
using foundation::SoustraireVerifie;
using model::TDimPastille;
using model::TForme;

namespace {

// Goes through AjouterVerifie for each coordinate rather than a bare +, because the sum of two
// 32-bit board coordinates can leave the range and signed overflow is undefined.
TPoint Decale(TPoint p, TPoint d) {
    return {AjouterVerifie(p.X, d.X), AjouterVerifie(p.Y, d.Y)};
}

TPoint Oppose(TPoint d) {
    return {foundation::OpposeVerifie(d.X), foundation::OpposeVerifie(d.Y)};
}

// The shift of a line by half its width to its left: (-dy, dx) scaled.
TPoint DemiLargeur(TPoint a1, TPoint a2, int32_t largeur) {
    // Widened to double before the subtraction: the difference of two int32_t coordinates may not
    // fit in int32_t.
    const double dx = static_cast<double>(a2.X) - a1.X;
    const double dy = static_cast<double>(a2.Y) - a1.Y;
    const double longueur = std::hypot(dx, dy);
    // A line whose ends coincide has no direction. The zero shift avoids a division by zero and
    // makes both sides fall on the centre line; the two end circles still give the spot its width.
    if (longueur == 0)
        return {0, 0};
    // Integer division, so an odd width loses its last half unit: 25 gives 12. For a line from
    // (0,0) to (100,0) of width 20, h is 10 and the shift is (0,10).
    const double h = largeur / 2;
    return {foundation::Arrondi(-dy / longueur * h), foundation::Arrondi(dx / longueur * h)};
}

// The five figures of a line of some width: centre line, the two sides,
// and a circle at each end.
void FiguresLigneLarge(TPoint a1, TPoint a2, int32_t largeur, std::vector<TGeometrieFigure>& g) {
    // The same shift serves both sides, once as it is and once negated. For (0,0) to (100,0) with
    // width 20, the sides run at y = 10 and y = -10, and the end circles have radius 10.
    const TPoint d = DemiLargeur(a1, a2, largeur);
    g.emplace_back(model::TSegDroite(a1, a2));
    g.emplace_back(model::TSegDroite(Decale(a1, d), Decale(a2, d)));
    g.emplace_back(model::TSegDroite(Decale(a1, Oppose(d)), Decale(a2, Oppose(d))));
    g.emplace_back(model::TCercle(a1, largeur / 2));
    g.emplace_back(model::TCercle(a2, largeur / 2));
}

// The figures of one land: a circle, or the four sides of a rectangle and
// its inside; nothing for the thermal and ignored shapes.
void FiguresLand(TPoint pos, const TDimPastille& dim, std::vector<TGeometrieFigure>& g) {
    // Hexagons and octagons are treated as a circle of diameter L; their H is not used. Shapes
    // that return without a figure leave g as it was, so the land has no copper for the searches.
    switch (dim.Forme) {
    case TForme::fRonde:
    case TForme::fHexa:
    case TForme::fOcto:
        g.emplace_back(model::TCercle(pos, dim.L / 2));
        return;
    case TForme::fFreinT1:
    case TForme::fFreinT2:
    case TForme::FIgnore:
        return;
    default:
        break;
    }
    const TPoint centre = Decale(pos, model::DecalageExcentre(dim));
    const int32_t hx = dim.L / 2;
    // A square takes L in both directions and ignores H. With centre (100,100), L 40 and H 20, a
    // rectangle gets the corners (80,90), (120,90), (120,110), (80,110); a square spans 80 to 120
    // both ways.
    const int32_t hy = dim.Forme == TForme::fCarre ? dim.L / 2 : dim.H / 2;
    const TPoint p1{SoustraireVerifie(centre.X, hx), SoustraireVerifie(centre.Y, hy)};
    const TPoint p2{AjouterVerifie(centre.X, hx), p1.Y};
    const TPoint p3{p2.X, AjouterVerifie(centre.Y, hy)};
    const TPoint p4{p1.X, p3.Y};
    g.emplace_back(model::TSegDroite(p1, p2));
    g.emplace_back(model::TSegDroite(p2, p3));
    g.emplace_back(model::TSegDroite(p3, p4));
    g.emplace_back(model::TSegDroite(p4, p1));
    // The four sides alone would miss a track end or a small pad lying wholly within the land,
    // since it meets none of them. The surface catches that case.
    g.emplace_back(TSurface({p1, p2, p3, p4}));
}

// Moves the geometries of one object on one face into the target, all with the same face, net and
// owner. g comes back empty, so a caller can fill it again for the other face without repeating
// the first one's figures.
void Ajouter(std::vector<TFigure>& cible, std::vector<TGeometrieFigure>& g, TSetFace face,
             int32_t net, model::TVisible* v, model::TComposant* c, TSpecialKV nature) {
    for (TGeometrieFigure& x : g)
        cible.emplace_back(std::move(x), face, net, v, c, nature);
    g.clear();
}

// Appends objects to a result list without duplicates, in the order of first arrival. A null list
// is accepted and turns each addition into a no-op, so callers need not test which results were
// asked for. The list is not owned.
template <class T> class TAjoutUnique {
public:
    explicit TAjoutUnique(model::TVueObjet<T>* liste, std::size_t prevus = 0) : liste_(liste) {
        if (liste_ == nullptr)
            return;
        // What the list already holds counts as seen, so a result list that was not cleared gets
        // no object twice. The reservation covers those plus the expected newcomers, to spare
        // rehashing.
        vus_.reserve(prevus + static_cast<std::size_t>(liste_->Count()));
        for (T* o : *liste_)
            vus_.insert(o);
    }
    void Ajouter(T* o) {
        if (liste_ != nullptr && vus_.insert(o).second)
            liste_->Add(o);
    }

private:
    model::TVueObjet<T>* liste_;
    std::unordered_set<const T*> vus_;
};

} // namespace

// ---- Figures of the board objects

void TListFigure::FiguresSegment(model::TSegment* s, int methode, int32_t net,
                                 std::vector<TFigure>& cible) const {
    // Method 1 gives a single line between the extreme points, method 2 the five figures of a wide
    // line. With another method, or a null segment, nothing is added.
    if (s == nullptr)
        return;
    std::vector<TGeometrieFigure> g;
    if (methode == 1) {
        // On a copy: finding the extreme points orders the ends.
        model::TSegment copie(*s);
        TPoint p1, p2;
        copie.DeterminerExtreme(p1, p2);
        g.emplace_back(model::TSegDroite(p1, p2));
    } else if (methode == 2) {
        FiguresLigneLarge(s->A1, s->A2, s->Largeur, g);
    }
    Ajouter(cible, g, model::SetFace(s->Face), net, s, nullptr, TSpecialKV::sSegment);
}

void TListFigure::FiguresBordure(model::TBordure* b, int methode, int32_t net,
                                 std::vector<TFigure>& cible) const {
    if (b == nullptr)
        return;
    // A border is present on both faces, but as two separate sets of figures, each with a single
    // face. Method 2 therefore gives ten figures per border, the number Init reserves.
    for (TSetFace face : {model::kSetCu, model::kSetCo}) {
        std::vector<TGeometrieFigure> g;
        if (methode == 1) {
            model::TBordure copie(*b);
            TPoint p1, p2;
            copie.DeterminerExtreme(p1, p2);
            g.emplace_back(model::TSegDroite(p1, p2));
        } else if (methode == 2) {
            FiguresLigneLarge(b->A1, b->A2, b->Largeur, g);
        }
        Ajouter(cible, g, face, net, b, nullptr, TSpecialKV::sBordure);
    }
}

void TListFigure::FiguresPastille(model::TComposant* cm, model::TPastille* p, int32_t net,
                                  std::vector<TFigure>& cible) const {
    if (p == nullptr)
        return;
    // The nature matters beyond the texts: TFigure::LiaisonAvec joins figures of equal nature and
    // net, and the strap nature is what ChercherReseau counts.
    const TSpecialKV nature =
        cm != nullptr && cm->IsStrap() ? TSpecialKV::sStrap : TSpecialKV::sPastille;
    std::vector<TGeometrieFigure> g;
    switch (p->FaceDessin()) {
    case model::TFace::fCu:
        FiguresLand(p->Pos, p->DimCu, g);
        Ajouter(cible, g, model::kSetCu, net, p, cm, nature);
        break;
    case model::TFace::fCo:
        FiguresLand(p->Pos, p->DimCo, g);
        Ajouter(cible, g, model::kSetCo, net, p, cm, nature);
        break;
    case model::TFace::fCuCo:
        // When both faces share one shape, a single set of figures carrying the pad's own face set
        // is enough. Otherwise each face gets its own figures, which stay joined through their
        // common net number even though they share no face.
        if (p->FaceIdem) {
            FiguresLand(p->Pos, p->DimCu, g);
            Ajouter(cible, g, p->Face, net, p, cm, nature);
        } else {
            FiguresLand(p->Pos, p->DimCu, g);
            Ajouter(cible, g, model::kSetCu, net, p, cm, nature);
            FiguresLand(p->Pos, p->DimCo, g);
            Ajouter(cible, g, model::kSetCo, net, p, cm, nature);
        }
        break;
    default:
        break;
    }
}

void TListFigure::FiguresPlanMasse(model::TPlanMasse* pm, int32_t net,
                                   std::vector<TFigure>& cible) const {
    if (pm == nullptr)
        return;
    const int n = pm->Forme.NombrePoints();
    std::vector<TPoint> sommets;
    sommets.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        sommets.push_back(pm->Forme.LPt.GetPoint(i));
    // The modulo closes the outline: with four points the edges are 0-1, 1-2, 2-3 and 3-0. With no
    // point the loop does not run, so there is no modulo by zero. The edges must be made first, as
    // the points are moved into the surface afterwards.
    for (int i = 0; i < n; ++i)
        cible.emplace_back(model::TSegDroite(sommets[static_cast<std::size_t>(i)],
                                             sommets[static_cast<std::size_t>((i + 1) % n)]),
                           pm->Face, net, pm, nullptr, TSpecialKV::sPlanM);
    // A full plane is copper inside its edges too.
    if (n >= 3)
        cible.emplace_back(TSurface(std::move(sommets)), pm->Face, net, pm, nullptr,
                           TSpecialKV::sPlanM);
}

namespace {} // namespace

// The index no longer matches the figures once one is added, hence the flag. The number passed
// becomes the net of all figures of this segment, which is how LiaisonAvec knows they belong
// together.
void TListFigure::AjouterSegment(model::TSegment* s, int methode, int32_t aIndexSegment) {
    indexe_ = false;
    FiguresSegment(s, methode, aIndexSegment, figures_);
}

void TListFigure::AjouterPastille(model::TComposant* cm, model::TPastille* p,
                                  int32_t aIndexPastille) {
    indexe_ = false;
    // The pads of a strap take the strap's number instead of their own, so they count as connected
    // although their copper does not touch. If the third component is a strap with pads 5 and 6,
    // both get net 3.
    const int32_t net = cm != nullptr && cm->IsStrap() ? Compteur_Net_Strap : aIndexPastille;
    FiguresPastille(cm, p, net, figures_);
}

// Unlike for segments and pads, the number does not join a border's figures: LiaisonAvec has no
// such case for borders, so they are linked by geometry alone.
void TListFigure::AjouterBordure(model::TBordure* b, int methode, int32_t aIndexBordure) {
    indexe_ = false;
    FiguresBordure(b, methode, aIndexBordure, figures_);
}

void TListFigure::AjouterPlanMasse(model::TPlanMasse* pm, int32_t aIndexPlan) {
    indexe_ = false;
    FiguresPlanMasse(pm, aIndexPlan, figures_);
}

// ---- Building the list

void TListFigure::PreparerRequete(const TParamInit& p) {
    // Cleared before each request, or a stop asked for during an earlier one would still be set
    // when this one starts.
    foundation::CalculInterrompu = false;
    if (p.ClearJournal)
        foundation::HTMLJournal().EffacerTout();
    Show_Journal = p.ShowJournal;
    Show_Wait = p.ShowWait;
    Child = p.Child;
    // A kept list passes here for each query. The flag keeps the window from being set up again
    // while this list already shows it.
    if (Show_Wait && !waitMontree_) {
        foundation::IFenetreAttente& w = foundation::FenetreAttente();
        w.Init();
        w.ShowWithText(p.CaptionWait, true, false);
        w.SetText("Initialisation");
        waitMontree_ = true;
    }
}

void TListFigure::CacherAttente() {
    // Hides the window only if this list showed it, so one opened by somebody else stays up. A
    // second call does nothing.
    if (waitMontree_) {
        waitMontree_ = false;
        foundation::FenetreAttente().Cacher();
    }
}

// Starts from an empty list, then adds segments, full planes, pads and borders in that order and
// indexes them at the end. With DansTaille set, only objects meeting the rectangle between the
// corners of Taille are taken.
void TListFigure::Init(const TParamInit& p) {
    Liberer();
    Compteur_Net_Strap = 0;
    Methode = p.Methode;
    PreparerRequete(p);
    const TPoint a1 = p.Taille.Min();
    const TPoint a2 = p.Taille.Max();
    // Room for the usual count: five figures per segment and pad shape,
    // ten per border.
    std::size_t prevu = 0;
    if (p.LSeg != nullptr)
        prevu += 5 * static_cast<std::size_t>(p.LSeg->Count());
    if (p.LCom != nullptr)
        for (const model::TComposant* cm : *p.LCom)
            prevu += 2 * static_cast<std::size_t>(cm->LPa.Count());
    if (p.LBo != nullptr)
        prevu += 10 * static_cast<std::size_t>(p.LBo->Count());
    figures_.reserve(prevu);
    if (p.LSeg != nullptr)
        for (int i = 0; i < p.LSeg->Count(); ++i) {
            model::TSegment* s = p.LSeg->GetSegment(i);
            // The net number is the position in the full list, so segments left out by the
            // rectangle leave gaps in the numbering.
            if (!p.DansTaille || s->DansRectangle(a1, a2))
                AjouterSegment(s, Methode, i);
        }
    if (p.LPma != nullptr)
        for (int i = 0; i < p.LPma->Count(); ++i) {
            model::TPlanMasse* pm = p.LPma->Items(i);
            if (pm->Tipe == model::TTipePlanMasse::pmPlein &&
                (!p.DansTaille || pm->DansRectangle1(a1, a2)))
                AjouterPlanMasse(pm, i);
        }
    if (p.LCom != nullptr) {
        // Pads are numbered across all components, counting only those taken: with two components
        // of two pads each, the second one starts at 2. If the first pad is outside the rectangle,
        // it starts at 1.
        int32_t numero = 0;
        for (model::TComposant* cm : *p.LCom) {
            // Advances for each component, strap or not, and even when none of its pads is taken.
            // This gives each strap a number of its own, from 1 up.
            Compteur_Net_Strap = AjouterVerifie(Compteur_Net_Strap, 1);
            for (model::TPastille* pa : cm->LPa)
                if (!p.DansTaille || pa->DansRectangle(a1, a2)) {
                    AjouterPastille(cm, pa, numero);
                    numero = AjouterVerifie(numero, 1);
                }
        }
    }
    // A request limited to a rectangle takes the borders even when AvecBordure is false.
    if (p.LBo != nullptr && (p.AvecBordure || p.DansTaille))
        for (int i = 0; i < p.LBo->Count(); ++i) {
            model::TBordure* b = p.LBo->GetBordure(i);
            if (!p.DansTaille || b->DansRectangle(a1, a2))
                AjouterBordure(b, Methode, i);
        }
    // Must come last, since each addition above marks the index as out of date.
    Indexer();
}

// ---- Net of a track or pad

bool TListFigure::ChercherReseau(model::TSegment* seg, model::TComposant* com,
                                 model::TPastille* pas, model::TResultatsReseau& r) {
    if (Show_Wait)
        foundation::FenetreAttente().SetText("Recherche du réseau");
    // The seed's own figures, apart from the list's; they find the list's
    // figures of the same objects by contact.
    std::vector<TFigure> graines;
    // The net -1 is given to no figure by Init, whose numbers start at 0, so a seed cannot be
    // joined to a stranger by number. Either seed may be null; it then adds no figure.
    FiguresSegment(seg, Methode, -1, graines);
    FiguresPastille(com, pas, -1, graines);
    // Kept from one search to the next: a large net is no new allocation.
    std::vector<const TFigure*>& reseau = reseauTampon_;
    // The buffer still holds the pointers of the previous search, including those to its seeds,
    // which no longer exist.
    reseau.clear();
    // Pointers into graines are taken only once it is complete, since a further addition could
    // move its elements.
    for (const TFigure& f : graines)
        reseau.push_back(&f);
    // On false the caller's result lists have not been touched; they are cleared only after a
    // search that went to its end.
    if (!ChercherReseau(reseau))
        return false;

    if (r.LResultS != nullptr)
        r.LResultS->Clear();
    if (r.LResultPm != nullptr)
        r.LResultPm->Clear();
    if (r.LResultB != nullptr)
        r.LResultB->Clear();
    if (r.LResultP != nullptr)
        r.LResultP->Clear();
    if (r.LResultC != nullptr)
        r.LResultC->Clear();
    // A net's figures are mostly the five of each of its segments.
    TAjoutUnique<model::TSegment> segments(r.LResultS, reseau.size() / 5);
    TAjoutUnique<model::TPlanMasse> plans(r.LResultPm);
    TAjoutUnique<model::TBordure> bordures(r.LResultB);
    std::unordered_set<const model::TPastille*> pastilles;
    std::unordered_set<const model::TComposant*> straps;
    const TFigure* precedente = nullptr;
    for (std::size_t k = 0; k < reseau.size(); ++k) {
        const TFigure* f = reseau[k];
        // The figures of a net lie all over the list: fetch ahead.
        if (k + 32 < reseau.size())
            __builtin_prefetch(reseau[k + 32]);
        // The figures of one object mostly come together: once is enough.
        if (precedente != nullptr && f->PtrV == precedente->PtrV && f->Nature == precedente->Nature)
            continue;
        precedente = f;
        switch (f->Nature) {
        case TSpecialKV::sSegment:
            segments.Ajouter(static_cast<model::TSegment*>(f->PtrV));
            break;
        case TSpecialKV::sPlanM:
            plans.Ajouter(static_cast<model::TPlanMasse*>(f->PtrV));
            break;
        case TSpecialKV::sBordure:
            bordures.Ajouter(static_cast<model::TBordure*>(f->PtrV));
            break;
        case TSpecialKV::sStrap:
            // Counts strap components, not pads: a strap reached by both its pads is one. The fall
            // through then lists its pads like the others.
            straps.insert(f->PtrC);
            [[fallthrough]];
        case TSpecialKV::sPastille: {
            auto* pa = static_cast<model::TPastille*>(f->PtrV);
            // LResultP and LResultC run in parallel, one component per pad, so a component with
            // two pads in the net appears twice. Without LResultP, LResultC stays empty as well.
            if (r.LResultP == nullptr || !pastilles.insert(pa).second)
                break;
            r.LResultP->Add(pa);
            if (r.LResultC != nullptr)
                r.LResultC->Add(f->PtrC);
            if (Show_Journal)
                foundation::HTMLJournal().Texte(
                    std::to_string(pa->Numero) + " " + " de " + " " +
                    (f->PtrC != nullptr ? model::NomComposant(*f->PtrC) : std::string()));
            break;
        }
        default:
            break;
        }
    }
    r.NbStrap = static_cast<int>(straps.size());
    return true;
}

// ---- Clearance check

bool TListFigure::AlerteDRC(double dMini, model::TResultatDRC& r) {
    std::vector<T2Figure> paires;
    double mini = kDistanceInfinie;
    // On false, r is left as it came.
    if (!ChercherPaires(dMini, paires, mini))
        return false;
    // These lists are not cleared here, unlike in ChercherReseau: the objects found are added to
    // what the caller's lists already hold.
    TAjoutUnique<model::TPastille> pastilles(r.LResultP);
    TAjoutUnique<model::TSegment> segments(r.LResultS);
    TAjoutUnique<model::TBordure> bordures(r.LResultB);
    auto ajouterObjet = [&](const TFigure& f) {
        switch (f.Nature) {
        case TSpecialKV::sPastille:
        case TSpecialKV::sStrap:
            pastilles.Ajouter(static_cast<model::TPastille*>(f.PtrV));
            break;
        case TSpecialKV::sSegment:
            segments.Ajouter(static_cast<model::TSegment*>(f.PtrV));
            break;
        case TSpecialKV::sBordure:
            bordures.Ajouter(static_cast<model::TBordure*>(f.PtrV));
            break;
        default:
            break;
        }
    };
    int numero = 0;
    // F1 and F2 are positions in figures_, so the list must not change between the search and this
    // loop. Each pair is written to the journal whatever Show_Journal says.
    for (const T2Figure& p : paires) {
        const TFigure& a = figures_[static_cast<std::size_t>(p.F1)];
        const TFigure& b = figures_[static_cast<std::size_t>(p.F2)];
        ++numero;
        foundation::HTMLJournal().Texte(std::to_string(numero) + ": " + a.Texte(0) + " <--> " +
                                        b.Texte(0));
        ajouterObjet(a);
        ajouterObjet(b);
    }
    // Nb counts pairs, while the lists hold each object once: a track too close to two pads gives
    // at least two pairs but a single segment.
    r.Nb = static_cast<int>(paires.size());
    r.MiniDRC = mini;
    r.Alerte = !paires.empty();
    return true;
}

// ---- Texts

std::string TFigure::Texte(int aCode) const {
    std::string r;
    // The nature tells the real type behind PtrV, so each cast is valid only because the figure
    // was built with the matching one. A plane has no short text and gives an empty string with
    // code 0.
    switch (Nature) {
    case TSpecialKV::sPastille:
    case TSpecialKV::sStrap:
        r = "Pastille: " + std::to_string(static_cast<const model::TPastille*>(PtrV)->Numero) +
            " de " + (PtrC != nullptr ? model::NomComposant(*PtrC) : std::string());
        break;
    case TSpecialKV::sSegment:
        r = "Segment: " + static_cast<const model::TSegment*>(PtrV)->TexteInfoBref();
        break;
    case TSpecialKV::sBordure:
        r = "Bordure: " + static_cast<const model::TBordure*>(PtrV)->TexteInfoBref() + " " + "[" +
            model::TexteSetFace(Face) + "]";
        break;
    default:
        break;
    }
    // Code -1 appends the nature, net, face and geometry, separated by backslashes; other codes
    // give the short text alone.
    if (aCode == -1) {
        const std::string geometrie = std::visit([](const auto& g) { return g.TexteInfo(); }, PtrG);
        r += "\\" + model::TexteTypeSpecial(Nature) + "\\" + "Net" + "=" + std::to_string(Net) +
             "\\" + "Face" + "=" + model::TexteSetFace(Face) + "\\" + geometrie;
    }
    return r;
}

} // namespace nets
