/*
 * Implements the board document: copying, transforming, measuring and editing its lists of
 * objects, and repairing component IDs and links. The geometric transforms work on the live
 * objects while a full copy stands by, and swap that copy back in if a step throws. Several edits
 * instead build their new objects aside and add them at the end. The bounds are gathered from one
 * kind of object at a time and feed the origins and the placing on the sheet. The repair of links
 * looks components up by ID, so the IDs have to be unique before it runs.
 */
#include "model/board_document.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/wait_progress.h"
#include "model/board_file.h"
#include "model/reader_kit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace model {

using foundation::AjouterVerifie;
using foundation::ConvertirVerifie;
using foundation::TStringList;

namespace {

// The box only grows, so t must already hold a box or kTailleVide.
void Etendre(TTaille& t, TPoint p) {
    t.Xmin = std::min(t.Xmin, p.X);
    t.Ymin = std::min(t.Ymin, p.Y);
    t.Xmax = std::max(t.Xmax, p.X);
    t.Ymax = std::max(t.Ymax, p.Y);
}

void Unir(TTaille& t, const TTaille& u) {
    t.Xmin = std::min(t.Xmin, u.Xmin);
    t.Ymin = std::min(t.Ymin, u.Ymin);
    t.Xmax = std::max(t.Xmax, u.Xmax);
    t.Ymax = std::max(t.Ymax, u.Ymax);
}

// a + (b - a) div 2, which always fits.
int32_t Milieu(int32_t a, int32_t b) {
    return static_cast<int32_t>(a + (static_cast<int64_t>(b) - a) / 2);
}

// Frees the items the test picks, in one pass; the others keep their order.
template <class L, class Test> void LibererSi(L& liste, Test test) {
    // ExtraireTout empties the list first; whatever is not added back is freed with the extracted
    // set when the loop ends. Null entries are dropped too.
    for (auto& o : liste.ExtraireTout())
        if (o && !test(*o))
            liste.Add(std::move(o));
}

// The end p moved by dep, checked.
TPoint Deplace(TPoint p, TPoint dep) {
    // p is a copy, so the caller's point is intact if the checked move throws.
    foundation::DeplacerPoint(p, dep);
    return p;
}

} // namespace

// ---- Drill list

std::string TDiamQ::TexteInfo() const {
    // Dimensions are in hundredths of a millimetre: an L of 80 is 0.8 mm. A symmetrical shape
    // needs only L, the others show L x H.
    if (IsFormeSymetrique(Dim.Forme))
        return foundation::ReelEnTexte(Dim.L / 100.0, 1) + " " + "mm";
    return foundation::ReelEnTexte(Dim.L / 100.0, 1) + " " + "x" + " " +
           foundation::ReelEnTexte(Dim.H / 100.0, 1) + " " + "mm";
}

bool TListDiamQ::IsDansList(const TDimPastille& aDim, int& index) const {
    for (int i = 0; i < Count(); ++i)
        if (DimPastilleEgale(Items(i)->Dim, aDim)) {
            index = i;
            return true;
        }
    index = -1;
    return false;
}

void TListDiamQ::ClasserParDiametre(bool croissant) {
    TrierParEcarts(Elements(), croissant, [](const auto& d) { return d->Dim.H; });
}

// lResult only refers to the groups, so it must not be used once this list has been changed or
// freed.
void TListDiamQ::ExtraireForme(TForme aForme, TListObjet<TDiamQ, TPossession::Vue>& lResult) const {
    lResult.Clear();
    for (TDiamQ* d : *this)
        if (d->Dim.Forme == aForme)
            lResult.Add(d);
}

// ---- Life cycle and copies

TVardo::TVardo(const TCVis& aCVis) : CVis(aCVis) {}

TVardo::~TVardo() {
    ListS.FreeObjetPointe();
    ListC.FreeObjetPointe();
    ListG.FreeObjetPointe();
    ListB.FreeObjetPointe();
    ListT.FreeObjetPointe();
    ListP.FreeObjetPointe();
    ListL.FreeObjetPointe();
}

// Only the objects go: the origins, the sheet, the file name and the view settings stay.
void TVardo::Vider() {
    ListS.FreeObjetPointe();
    ListC.FreeObjetPointe();
    ListG.FreeObjetPointe();
    ListB.FreeObjetPointe();
    ListT.FreeObjetPointe();
    ListP.FreeObjetPointe();
    ListL.FreeObjetPointe();
    PMasse.FreeObjetPointe();
    PMasse.Init();
}

// ParamUser is left out here; Dupliquer and Assign copy it themselves.
void TVardo::DupliquerDans(TVardo& cible) const {
    ListS.Dupliquer(cible.ListS);
    ListC.Dupliquer(cible.ListC);
    ListP.Dupliquer(cible.ListP);
    ListT.Dupliquer(cible.ListT);
    ListL.Dupliquer(cible.ListL);
    ListB.Dupliquer(cible.ListB);
    ListG.Dupliquer(cible.ListG);
    PMasse.DupliquerDans(cible.PMasse);
    Dive.DupliquerDans(cible.Dive);
    cible.FileName = FileName;
    cible.CVis = CVis;
}

std::unique_ptr<TAncetre> TVardo::Dupliquer() const {
    auto copie = std::make_unique<TVardo>(CVis);
    DupliquerDans(*copie);
    copie->ParamUser = ParamUser;
    return copie;
}

void TVardo::Assign(const TAncetre& source) {
    const TVardo& s = SourceDe<TVardo>(source);
    if (&s == this)
        return;
    // The source is copied in full before this board changes, so a failure while copying its lists
    // loses nothing. After ReprendreDe the former objects sit in copie and are freed with it.
    TVardo copie(s.CVis);
    s.DupliquerDans(copie);
    ReprendreDe(copie);
    // ReprendreDe takes over only Origine1 from Dive, so the rest of it is copied here.
    s.Dive.DupliquerDans(Dive);
    FileName = s.FileName;
    CVis = s.CVis;
    ParamUser = s.ParamUser;
}

// The lists are swapped, not copied, so copie ends up with this board's former objects and serves
// only once. From Dive only Origine1 comes back, the one field of it that the transforms change.
void TVardo::ReprendreDe(TVardo& copie) {
    std::swap(ListS, copie.ListS);
    std::swap(ListC, copie.ListC);
    std::swap(ListP, copie.ListP);
    std::swap(ListT, copie.ListT);
    std::swap(ListL, copie.ListL);
    std::swap(ListB, copie.ListB);
    std::swap(ListG, copie.ListG);
    PMasse.Assign(copie.PMasse);
    Dive.Origine1 = copie.Dive.Origine1;
}

// ---- Opening a board file

void TVardo::LireFichier(TStringList* rapport) {
    foundation::FenetreAttente().SetTextAction("Initialisation");
    // FileName must be set beforehand. The pictures come after the text, since it is the text that
    // creates the logos they belong to.
    LireTexte(LireTexteDocument(FileName), ReglagesLectureCourants(), rapport);
    ChargerImages();
}

void TVardo::ChargerImages() {
    Dive.ImageFond->ChargerFichier(false);
    for (TLogoKV* l : ListL)
        l->ChargerFichier(nullptr);
}

std::unique_ptr<TVardo> LireFichierVardo(const std::string& chemin, const TCVis& cVis,
                                         TStringList* rapport) {
    auto v = std::make_unique<TVardo>(cVis);
    v->FileName = chemin;
    v->LireFichier(rapport);
    return v;
}

// Runs changement with all or nothing as the result, at the cost of copying the whole board each
// time. After a failure the lists hold the copies and the original objects are freed, so pointers
// to board objects kept from before the call are then dangling.
template <class F> void TVardo::Transformer(F&& changement) {
    TVardo copie(CVis);
    DupliquerDans(copie);
    try {
        changement();
    } catch (...) {
        ReprendreDe(copie);
        throw;
    }
}

// PMasse is a single plane, but it answers to the same transform names as the lists, which lets
// one generic operation serve them all. A new list has to be added here to follow the transforms.
template <class F> void TVardo::PourChaqueListe(F&& operation) {
    operation(PMasse);
    operation(ListC);
    operation(ListS);
    operation(ListG);
    operation(ListB);
    operation(ListP);
    operation(ListT);
    operation(ListL);
}

// ---- Transforms

void TVardo::Deplacer(TPoint dep) {
    Transformer([&] {
        PourChaqueListe([&](auto& l) { l.Deplacer(dep); });
        foundation::DeplacerPoint(Dive.Origine1, dep);
    });
}

void TVardo::Miroir2D(TPoint paxe, bool hori) {
    Transformer([&] {
        PourChaqueListe([&](auto& l) { l.Miroir2D(paxe, hori); });
        foundation::MiroirPoint(Dive.Origine1, paxe, hori);
    });
}

void TVardo::Tourner(TPoint paxe, int32_t angle) {
    Transformer([&] {
        PourChaqueListe([&](auto& l) { l.Tourner(paxe, angle); });
        foundation::TournerPoint(Dive.Origine1, paxe, angle);
    });
}

void TVardo::Agrandir(double, bool, TDirHV) {}

bool TVardo::DansRectangle(TPoint, TPoint) const {
    return false;
}

// Turns the board over: the same mirror as Miroir2D, then the faces are exchanged. Both happen
// inside one Transformer, so a failure cannot leave the board mirrored with its old faces.
void TVardo::Miroir3D(TPoint paxe, bool hori) {
    Transformer([&] {
        PourChaqueListe([&](auto& l) { l.Miroir2D(paxe, hori); });
        foundation::MiroirPoint(Dive.Origine1, paxe, hori);
        InverserFacesObjets();
    });
}

// ---- Bounds and origins

void TVardo::CalculerTailleBo(TTaille& t) const {
    // The bounds of outline, pads, tracks and components start from an empty box and overwrite t,
    // whereas those of texts and planes only enlarge the t they are given.
    t = foundation::kTailleVide;
    for (const TBordure* b : ListB) {
        Etendre(t, b->A1);
        Etendre(t, b->A2);
    }
}

// Only the pad centres count, not the size of the pads.
void TVardo::CalculerTaillePa(TTaille& t) const {
    t = foundation::kTailleVide;
    for (const TComposant* c : ListC)
        for (const TPastille* p : c->LPa)
            Etendre(t, p->Pos);
}

void TVardo::CalculerTaillePi(TTaille& t) const {
    t = foundation::kTailleVide;
    for (const TSegment* s : ListS) {
        Etendre(t, s->A1);
        Etendre(t, s->A2);
    }
}

void TVardo::CalculerTailleCo(TTaille& t) const {
    t = foundation::kTailleVide;
    ListC.CalculerTaille(t);
}

void TVardo::CalculerTailleTe(TTaille& t) const {
    for (const TTexteKV* x : ListT) {
        TTaille b = foundation::kTailleVide;
        x->CalculerTaille(b);
        Unir(t, b);
    }
}

void TVardo::CalculerTaillePm(TTaille& t) const {
    for (const TPlanMasse* p : ListP) {
        TTaille b = foundation::kTailleVide;
        p->CalculerTaille(b);
        Unir(t, b);
    }
}

// The outline goes straight into t because its method resets t; pads, tracks and components reset
// their argument too, so they pass through b. Texts and planes merge into t and must come after
// that reset. An empty kind adds nothing, and the result is false when no object gave the box an
// extent.
bool TVardo::CalculerTaille(TTaille& t) const {
    TTaille b;
    CalculerTailleBo(t);
    CalculerTaillePa(b);
    Unir(t, b);
    CalculerTaillePi(b);
    Unir(t, b);
    CalculerTailleCo(b);
    Unir(t, b);
    CalculerTailleTe(t);
    CalculerTaillePm(t);
    return foundation::IsTailleValide(t);
}

// Same order of calls as CalculerTaille, but component boxes and texts are left out.
bool TVardo::CalculerTaille_Usinage(TTaille& t) const {
    TTaille b;
    CalculerTailleBo(t);
    CalculerTaillePa(b);
    Unir(t, b);
    CalculerTaillePi(b);
    Unir(t, b);
    CalculerTaillePm(t);
    return foundation::IsTailleValide(t);
}

TPoint TVardo::Origine(TPosOrigine aPosOrigine) const {
    switch (aPosOrigine) {
    case TPosOrigine::poBasGau:
        return Origine_BG();
    case TPosOrigine::poUser:
        return Dive.Origine1;
    case TPosOrigine::poCentre:
        return Origine_Centre();
    case TPosOrigine::poInterne:
        break;
    }
    return {0, 0};
}

TPoint TVardo::Origine_BG() const {
    TTaille t;
    CalculerTailleBo(t);
    if (!foundation::IsTailleValide(t))
        return {0, 0};
    // Y grows downwards, so the bottom edge is Ymax.
    return {t.Xmin, t.Ymax};
}

void TVardo::Origine_Angle(TPoint& aOri_HG, TPoint& aOri_HD, TPoint& aOri_BG,
                           TPoint& aOri_BD) const {
    TTaille t;
    CalculerTailleBo(t);
    if (!foundation::IsTailleValide(t)) {
        aOri_HG = aOri_HD = aOri_BG = aOri_BD = {0, 0};
        return;
    }
    aOri_HG = {t.Xmin, t.Ymin};
    aOri_HD = {t.Xmax, t.Ymin};
    aOri_BG = {t.Xmin, t.Ymax};
    aOri_BD = {t.Xmax, t.Ymax};
}

TPoint TVardo::Origine_Centre() const {
    TTaille t;
    if (!CalculerTaille(t))
        return {0, 0};
    return {Milieu(t.Xmin, t.Xmax), Milieu(t.Ymin, t.Ymax)};
}

// ---- Faces

void TVardo::InverserFacesObjets() {
    PMasse.InverserFace();
    for (TComposant* c : ListC)
        c->InverserFace();
    for (TSegment* s : ListS)
        s->InverserFace();
    for (TPlanMasse* p : ListP)
        p->InverserFace();
    for (TGuide* g : ListG) {
        g->InverserFace(true);
        // Done after the link's faces are exchanged, so that it works from the new ones.
        g->AffecterCMSOK(CVis);
    }
}

void TVardo::InverserLesFace() {
    InverserFacesObjets();
}

void TVardo::CopierFace(TFace fSource, TFace fCible) {
    // The count is fixed before the loop because the copies are appended to the same list.
    // Otherwise, with fSource equal to fCible, each copy would be copied in turn without end.
    const int ns = ListS.Count();
    for (int i = 0; i < ns; ++i) {
        const TSegment* s = ListS[i];
        if (s != nullptr && s->Face == fSource) {
            auto copie = DupliquerObjet(*s);
            copie->Face = fCible;
            ListS.Add(std::move(copie));
        }
    }
    const int np = ListP.Count();
    for (int i = 0; i < np; ++i) {
        const TPlanMasse* p = ListP[i];
        // Only planes on fSource alone are copied; one lying on both faces is skipped.
        if (p != nullptr && p->Face == SetFace(fSource)) {
            auto copie = DupliquerObjet(*p);
            copie->Face = SetFace(fCible);
            ListP.Add(std::move(copie));
        }
    }
}

void TVardo::EffacerUneFace(TFace aFace) {
    LibererSi(ListS, [aFace](const TSegment& s) { return s.Face == aFace; });
    // Planes on aFace alone are freed first, then the others lose that face: erasing fCu turns a
    // plane on {fCu, fCo} into one on {fCo}. In the other order the first kind would end up with
    // an empty set and escape the test.
    LibererSi(ListP, [aFace](const TPlanMasse& p) { return p.Face == SetFace(aFace); });
    for (TPlanMasse* p : ListP)
        p->Face = static_cast<TSetFace>(p->Face & ~SetFace(aFace));
}

void TVardo::EncadrerPlanMasse(TFace aFace, int32_t aWidth) {
    std::vector<std::unique_ptr<TSegment>> cadres;
    for (int k = 0; k < ListP.Count(); ++k) {
        const TPlanMasse* p = ListP[k];
        if (p == nullptr || !FaceDansSet(aFace, p->Face) || !p->IsEncadrable())
            continue;
        const TListPoint& pts = p->Forme.LPt;
        const int n = pts.Count();
        for (int i = 0; i < n; ++i) {
            const TPoint a = pts[i]->GetPoint();
            // The modulo joins the last point back to the first, so a contour of 4 points gives 4
            // segments.
            const TPoint b = pts[(i + 1) % n]->GetPoint();
            // Both number arguments are the plane's index negated, so the whole frame of plane 2
            // carries -2.
            auto s = std::make_unique<TSegment>(a, b, -k, -k, aFace, aWidth);
            s->Attribut = kAttNone;
            cadres.push_back(std::move(s));
        }
    }
    for (auto& s : cadres)
        ListS.Add(std::move(s));
}

// ---- Texts

void TVardo::ModifierTexte(TFace aFace, bool aFondTransparent) {
    for (TTexteKV* t : ListT)
        if (t->SurFace(aFace))
            t->FondTr = aFondTransparent;
}

// Only texts on aOldFace alone change face; unlike the other ModifierTexte, this one leaves a text
// lying on several faces as it is.
void TVardo::ModifierTexte(TFace aOldFace, TFace aNewFace) {
    for (TTexteKV* t : ListT)
        if (t->Face == SetFace(aOldFace))
            t->Face = SetFace(aNewFace);
}

void TVardo::CreerTexte(TFace aFace) {
    std::vector<std::unique_ptr<TTexteKV>> nouveaux;
    for (const TComposant* c : ListC) {
        const TChamp& ch = c->Champ[1];
        if (!ch.Visible)
            continue;
        const TFace f = c->Divers.Face;
        bool miroir = false;
        // A component on fCuCo gives a text for either face, mirrored for fCu and plain for fCo.
        // Any other aFace creates nothing.
        if (aFace == TFace::fCu && (f == TFace::fCu || f == TFace::fCuCo))
            miroir = true;
        else if (!(aFace == TFace::fCo && (f == TFace::fCo || f == TFace::fCuCo)))
            continue;
        auto t = std::make_unique<TTexteKV>();
        t->Text = ch.Text;
        t->Police = ch.Police;
        t->AlignH = ch.AlignH;
        t->Pos = ch.Pos;
        t->Face = SetFace(aFace);
        t->Mirroir = miroir;
        t->FondTr = true;
        nouveaux.push_back(std::move(t));
    }
    for (auto& t : nouveaux)
        ListT.Add(std::move(t));
}

void TVardo::SupprimerTexteVide() {
    LibererSi(ListT, [](const TTexteKV& t) { return t.Text.empty(); });
}

int TVardo::NombreTexteNonFondTr() const {
    int n = 0;
    for (const TTexteKV* t : ListT)
        if (!t->FondTr)
            ++n;
    return n;
}

// ---- Components and pads

void TVardo::DeplacerComposant(TComposant& c, TPoint dep, bool deplacerPiste) {
    TListObjet<TDeleteG> liens;
    ListG.LiaisonComposant(c, liens);
    TListObjet<TDeleteS> segments;
    if (deplacerPiste)
        ListS.LiaisonComposant(c, segments);
    // Every new end is computed first, so that an overflow moves nothing.
    std::vector<std::pair<TCustomA1A2*, std::pair<TPoint, TPoint>>> nouveaux;
    // A2 always follows the component, A1 only when the whole object moves. A link attached by one
    // end must therefore have that end as its A2.
    auto prevoir = [&](TCustomA1A2* o, bool entier) {
        nouveaux.push_back({o, {entier ? Deplace(o->A1, dep) : o->A1, Deplace(o->A2, dep)}});
    };
    for (const TDeleteG* d : liens)
        prevoir(d->G, d->AutoConnect);
    for (const TDeleteS* d : segments)
        prevoir(d->S, d->AutoConnect);
    // The component moves before the new ends are written: if its own move throws, links and
    // segments are still in place.
    c.Deplacer(dep);
    for (auto& [o, ends] : nouveaux) {
        o->A1 = ends.first;
        o->A2 = ends.second;
    }
}

// Moves the whole board and returns the displacement used. Nature 0 applies the opposite of
// aDepInitial, 1 centres the board on the page, 2 sets it against the left and top margins. For 1
// and 2 an empty board gives {0, 0} and nothing moves, as does any other nature.
TPoint TVardo::PositionnerSurFeuille(TPoint aDepInitial, int aNaturePosition) {
    TPoint d{0, 0};
    TTaille b;
    const bool nonVide = CalculerTaille(b);
    const T1Feuille& f = *Dive.Feuille;
    switch (aNaturePosition) {
    case 0:
        d = {foundation::OpposeVerifie(aDepInitial.X), foundation::OpposeVerifie(aDepInitial.Y)};
        break;
    case 1:
        if (!nonVide)
            return {0, 0};
        // With a page 29700 wide and a board from 1000 to 11000, this is 19700 / 2 - 1000 + 762 =
        // 9612, then brought onto the 254 step. The sum is done in 64 bits, so only a final result
        // that does not fit is refused.
        d.X = ConvertirVerifie<int32_t>((static_cast<int64_t>(f.DimPage.X) + b.Xmin - b.Xmax) / 2 -
                                        b.Xmin + 762);
        d.Y = ConvertirVerifie<int32_t>((static_cast<int64_t>(f.DimPage.Y) + b.Ymin - b.Ymax) / 2 -
                                        b.Ymin + 762);
        foundation::PointAuPas(d, 254);
        break;
    case 2:
        if (!nonVide)
            return {0, 0};
        d.X = ConvertirVerifie<int32_t>(762 - static_cast<int64_t>(b.Xmin) + f.MargeG);
        d.Y = ConvertirVerifie<int32_t>(762 - static_cast<int64_t>(b.Ymin) + f.MargeH);
        foundation::PointAuPas(d, 254);
        break;
    default:
        return {0, 0};
    }
    Deplacer(d);
    return d;
}

void TVardo::CreerTrouPositionnement(int32_t aDTP, int32_t aDistance) {
    TTaille t;
    CalculerTailleBo(t);
    if (!foundation::IsTailleValide(t))
        return;
    const int32_t x = Milieu(t.Xmin, t.Xmax);
    // Both holes lie on the vertical middle line, outside the outline: for X from 0 to 10000, Y
    // from 0 to 8000 and a distance of 500, they are at (5000, -500) and (5000, 8500).
    const TPoint positions[2] = {{x, foundation::SoustraireVerifie(t.Ymin, aDistance)},
                                 {x, AjouterVerifie(t.Ymax, aDistance)}};
    std::vector<std::unique_ptr<TComposant>> trous;
    for (const TPoint pos : positions) {
        auto c = std::make_unique<TComposant>();
        auto p = std::make_unique<TPastille>();
        p->Pos = pos;
        p->Numero = 1;
        p->DefinirCommeTrouPos(aDTP);
        c->LPa.Add(std::move(p));
        c->Origine = pos;
        c->DefinirCommeTrouPos(pos, aDTP);
        c->Divers.Special = TSpecialKV::sTrouPos;
        c->SetDiversFace();
        trous.push_back(std::move(c));
    }
    for (auto& c : trous)
        ListC.AddNewComposant(std::move(c));
}

bool TVardo::PastilleExiste(const TPastille* pa) const {
    return ListC.PastilleExiste(pa) != nullptr;
}

// The first component in list order that has a matching pad wins, even if a later one has a closer
// pad. id is written only when a pad is found.
TPastille* TVardo::PastillePointProche(TPoint p, int32_t lSegment, TFace aFace, int32_t& id) const {
    for (const TComposant* c : ListC)
        if (TPastille* pa = c->PointProche(p, lSegment, aFace)) {
            id = c->Divers.ID;
            return pa;
        }
    return nullptr;
}

void TVardo::InitColor() {
    for (TComposant* c : ListC)
        c->InitColor();
}

// ---- Counts and tests

int TVardo::NombreTrouPercage() const {
    int n = 0;
    for (const TComposant* c : ListC)
        for (const TPastille* p : c->LPa)
            if (p->DimTP.L > 0 && p->DimTP.H > 0)
                ++n;
    return n;
}

int TVardo::NbImageValide() const {
    return ListL.NbImageValide();
}

bool TVardo::IsVide() const {
    return ListS.IsVide() && ListC.IsVide() && ListP.IsVide() && ListT.IsVide() && ListB.IsVide();
}

std::string TVardo::TexteGuide(const TGuide& g) const {
    return g.TexteInfo(ListC.NomComposantID(g.ID1), ListC.NomComposantID(g.ID2));
}

std::string TVardo::TexteGuideBref(const TGuide& g) const {
    return g.TexteInfoBref1(ListC.NomComposantID(g.ID1), ListC.NomComposantID(g.ID2));
}

bool TVardo::CreerPlanMassePrincipal() {
    // The old contour is freed before the checks, so a false result can leave the main plane
    // without one.
    PMasse.Forme.LPt.FreeObjetPointe();
    ListB.OptimiserNul();
    ListB.OptimiserSuperpose();
    // Counted after the two Optimiser calls, since the limits of 3 and 100 apply to the outline
    // they leave.
    const int n = ListB.Count();
    if (n < 3 || n > 100)
        return false;
    return ListB.CreerListeAngle(PMasse.Forme.LPt);
}

void TVardo::CompterTrouPercage(TStringList& slResult) const {
    // First pass: one group for each distinct hole dimension, with its number of pads. The second
    // pass takes the groups shape by shape and sorts copies of them, so three round holes of 80
    // and one of 100 give a line for 3 holes of 0.8 mm, then one for 1 hole of 1 mm.
    TListDiamQ groupes;
    for (const TComposant* c : ListC)
        for (const TPastille* p : c->LPa) {
            int i = -1;
            if (groupes.IsDansList(p->DimTP, i))
                ++groupes[i]->Nb;
            else
                groupes.Add(std::make_unique<TDiamQ>(p->DimTP, 1));
        }
    TListObjet<TDiamQ, TPossession::Vue> forme;
    for (int f = static_cast<int>(TForme::fRonde); f <= static_cast<int>(TForme::fOcto); ++f) {
        groupes.ExtraireForme(static_cast<TForme>(f), forme);
        if (forme.IsVide())
            continue;
        TListDiamQ tries;
        for (const TDiamQ* d : forme)
            tries.Add(std::make_unique<TDiamQ>(*d));
        tries.ClasserParDiametre(true);
        slResult.Add("");
        slResult.Add("Forme: " + TexteFormePastille(static_cast<TForme>(f)));
        for (const TDiamQ* d : tries)
            slResult.Add(std::to_string(d->Nb) + " " + "trou(s) de" + " " + d->TexteInfo());
    }
}

// ---- Identity checks

int RenumeroterIDsInvalides(TListCom& listC, TStringList* rapport) {
    // The first component with a given positive ID keeps it; the rest wait until every ID in use
    // is known. IDs 3, 0, 3, 1 become 3, 2, 4, 1: renumbering at once would have given the second
    // component 1, which the last one holds.
    std::unordered_set<int32_t> utilises;
    std::vector<TComposant*> aRenumeroter;
    for (TComposant* c : listC) {
        const int32_t id = c->Divers.ID;
        if (id <= 0 || !utilises.insert(id).second)
            aRenumeroter.push_back(c);
    }
    int32_t libre = 1;
    for (TComposant* c : aRenumeroter) {
        // libre never goes back, since every smaller number is already taken.
        while (utilises.count(libre) != 0)
            libre = AjouterVerifie(libre, 1);
        const int32_t ancien = c->Divers.ID;
        c->Divers.ID = libre;
        utilises.insert(libre);
        if (rapport != nullptr)
            rapport->Add("Composant " + NomComposant(*c) + " : l'identifiant " +
                         std::to_string(ancien) + " (nul, négatif ou déjà pris) devient " +
                         std::to_string(libre) + ".");
    }
    return static_cast<int>(aRenumeroter.size());
}

namespace {

// The first pad of each key, in a table of open addressing sized once: a
// board's pads, looked up once per link end while reading, without a node
// allocated per pad.
class TPastillesParCle {
public:
    // Must run before any other call. The size is a power of two, as the index mask needs, and at
    // least twice n: 100 pads give 256 slots. With at most n pads added, free slots remain and
    // every search ends.
    void Preparer(std::size_t n) {
        std::size_t taille = 16;
        while (taille < 2 * n)
            taille *= 2;
        cases_.assign(taille, {0, nullptr});
    }
    // Keeps the first pad given for a key.
    void Ajouter(int64_t cle, const TPastille* pa) {
        // Tries the slots one after another, wrapping at the end. A null pad marks a free slot, so
        // pa must not be null.
        for (std::size_t i = Debut(cle);; i = (i + 1) & (cases_.size() - 1)) {
            if (cases_[i].second == nullptr) {
                cases_[i] = {cle, pa};
                return;
            }
            if (cases_[i].first == cle)
                return;
        }
    }
    // Stops at the first free slot and returns its null pad when the key is absent. This holds
    // because entries are never removed.
    const TPastille* Trouver(int64_t cle) const {
        for (std::size_t i = Debut(cle);; i = (i + 1) & (cases_.size() - 1)) {
            if (cases_[i].second == nullptr || cases_[i].first == cle)
                return cases_[i].second;
        }
    }

private:
    std::vector<std::pair<int64_t, const TPastille*>> cases_;
    std::size_t Debut(int64_t cle) const {
        // Fibonacci hashing: the key's bits mixed into the top bits kept.
        const uint64_t h = static_cast<uint64_t>(cle) * 0x9E3779B97F4A7C15u;
        // For 256 slots countr_zero gives 8, and the shift by 56 leaves an index from 0 to 255.
        // The minimum of 16 slots keeps the shift below 64.
        return static_cast<std::size_t>(h >> (64 - std::countr_zero(cases_.size())));
    }
};

} // namespace

// A link is kept as it is when its IDs and pad numbers lead to two different pads. Otherwise the
// pads are looked for at its two end points; the link is attached to them, or removed if they are
// not found. The result counts both kinds of correction.
int VerifierLiensComposants(TListGui& listG, const TListCom& listC, const TCVis& cVis,
                            TStringList* rapport) {
    // The first component of each ID, and the pads by centre (built only
    // when a link needs it).
    // The first pad of each number of the first component of each ID, as
    // the component list finds them.
    TPastillesParCle parNumero;
    {
        std::size_t n = 0;
        for (const TComposant* c : listC)
            n += static_cast<std::size_t>(c->LPa.Count());
        parNumero.Preparer(n);
        // When an ID occurs twice, only the first component's pads are entered, so a link can
        // never reach the second one by number.
        std::unordered_set<int32_t> ids;
        for (const TComposant* c : listC)
            if (ids.insert(c->Divers.ID).second)
                for (const TPastille* pa : c->LPa)
                    parNumero.Ajouter((static_cast<int64_t>(c->Divers.ID) << 32) ^
                                          static_cast<uint32_t>(pa->Numero),
                                      pa);
    }
    // The ID fills the upper 32 bits and the pad number the lower: ID 5, pad 2 gives 0x500000002.
    // The unsigned cast stops a negative number from spreading its sign over the ID. The key must
    // be built exactly as in the table above.
    auto pastille = [&parNumero](int32_t id, int32_t numero) -> const TPastille* {
        return parNumero.Trouver((static_cast<int64_t>(id) << 32) ^ static_cast<uint32_t>(numero));
    };
    struct TCle {
        int64_t v;
        bool operator==(const TCle&) const = default;
    };
    struct THache {
        std::size_t operator()(const TCle& k) const { return std::hash<int64_t>()(k.v); }
    };
    std::unordered_map<TCle, std::pair<const TComposant*, const TPastille*>, THache> parPoint;
    bool indexe = false;
    auto auPoint = [&](TPoint p) -> std::pair<const TComposant*, const TPastille*> {
        if (!indexe) {
            // emplace does not replace an entry, so of several pads with the same centre the first
            // in list order is kept.
            for (const TComposant* c : listC)
                for (const TPastille* pa : c->LPa)
                    parPoint.emplace(TCle{(static_cast<int64_t>(pa->Pos.X) << 32) ^
                                          static_cast<uint32_t>(pa->Pos.Y)},
                                     std::make_pair(c, pa));
            indexe = true;
        }
        const auto it =
            parPoint.find(TCle{(static_cast<int64_t>(p.X) << 32) ^ static_cast<uint32_t>(p.Y)});
        return it == parPoint.end() ? std::make_pair(nullptr, nullptr) : it->second;
    };

    int changes = 0;
    // Runs downwards because FreeDelete shortens the list; the indexes still to visit do not
    // shift.
    for (int i = listG.Count() - 1; i >= 0; --i) {
        TGuide* g = listG[i];
        if (g == nullptr)
            continue;
        const TPastille* p1 = pastille(g->ID1, g->P1);
        const TPastille* p2 = pastille(g->ID2, g->P2);
        if (p1 != nullptr && p2 != nullptr && p1 != p2)
            continue;
        // Taken now, because the link's IDs are about to be overwritten or the link itself freed.
        const std::string avant =
            g->TexteInfoBref0(listC.NomComposantID(g->ID1), listC.NomComposantID(g->ID2));
        const auto [c1, q1] = auPoint(g->A1);
        const auto [c2, q2] = auPoint(g->A2);
        ++changes;
        if (q1 != nullptr && q2 != nullptr && q1 != q2) {
            g->ID1 = c1->Divers.ID;
            g->P1 = q1->Numero;
            g->F1 = q1->Face;
            g->ID2 = c2->Divers.ID;
            g->P2 = q2->Numero;
            g->F2 = q2->Face;
            // Comes after the faces F1 and F2 have been taken from the new pads.
            g->AffecterCMSOK(cVis);
            if (rapport != nullptr)
                rapport->Add("Connexion " + avant + " : rattachée aux pastilles " +
                             g->TexteInfoBref0(NomComposant(*c1), NomComposant(*c2)) + ".");
        } else {
            // g is dangling from here on, so the report uses only the text saved in avant.
            listG.FreeDelete(i);
            if (rapport != nullptr)
                rapport->Add("Connexion " + avant + " : supprimée (ses pastilles n'existent pas).");
        }
    }
    return changes;
}

namespace {
TExportDXF& ExportDXF() {
    // Local to the function, so it exists from the first call, even if an exporter is registered
    // while other globals are still being initialised.
    static TExportDXF routine;
    return routine;
}
} // namespace

// The previous exporter is handed back so that the caller can restore it; an empty one makes
// CreerFichierDXF raise EErreur.
TExportDXF DefinirExportDXF(TExportDXF exportDXF) {
    return std::exchange(ExportDXF(), std::move(exportDXF));
}

void TVardo::CreerFichierDXF(const TOptionDXF& aOptionDXF) const {
    if (!ExportDXF())
        throw foundation::EErreur("L'export DXF n'est pas disponible.");
    ExportDXF()(*this, aOptionDXF);
}

} // namespace model
