/*
 * Manages copper planes: their outline, their settings and the clearances cut into them, with
 * copies, transforms, text records and the clearance computation. Changes that may fail are
 * prepared on a copy or in local lists and swapped in at the end. Calculer gathers the board's
 * pads, asks the connectivity service for the net of the chosen pad, can add pads joined to it by
 * unrouted links, then goes through the faces and collects the tracks and pads to be kept apart
 * from the copper. TListPlanM runs this over its planes, stops when the user gives up, and also
 * sorts, counts and deletes planes.
 */
#include "model/ground_planes.h"

#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "model/board_options.h"
#include "model/champs.h"
#include "model/connectivity_service.h"
#include "model/geometrique.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace model {

namespace {

constexpr std::string_view kSectionAutre = "#PMAutre";
constexpr std::string_view kSectionSegment = "#PMSegment";
constexpr std::string_view kSectionPastille = "#PMPastille";
constexpr std::string_view kSectionFin = "#FIN";

// The clearances of one face: items of other faces keep their order.
template <class T> void LibererFace(TListObjetV<T>& liste, TFace face) {
    // Runs downwards because a deletion shifts the items behind it.
    for (int i = liste.Count() - 1; i >= 0; --i)
        if (liste.Items(i)->Face == face)
            liste.FreeDelete(i);
}

} // namespace

// ---- TPlanMasse: life cycle and copies

void TPlanMasse::Init() {
    Tipe = TTipePlanMasse::pmIsol;
    Face = 0;
    // Hundredths of a millimetre, as TexteInfo converts them: 100 is 1 mm.
    IsolationPi = 100;
    IsolationPa = 100;
    // Type 2 ties the plane to pad Pot_past of component Pot_comp; TexteInfo shows other values as
    // free.
    Pot_type = 1;
    Pot_comp.clear();
    Pot_past = 0;
    Gerber = TPGerber::gNone;
    AvecGuiNR = false;
}

bool TPlanMasse::IsVide() const {
    // A plane on no face counts as empty even when it has an outline.
    return Face == 0 || (ListPMS.IsVide() && ListPMP.IsVide() && Forme.NombrePoints() == 0);
}

void TPlanMasse::FreeObjetPointe() {
    Forme.FreeObjetPointe();
    FreePartie2();
}

void TPlanMasse::FreePartie2() {
    // Drops the clearances and keeps the outline and settings, so the plane can be computed again.
    ListPMS.FreeObjetPointe();
    ListPMP.FreeObjetPointe();
}

void TPlanMasse::AssignAutre(const TPlanMasse& source) {
    Tipe = source.Tipe;
    Face = source.Face;
    IsolationPi = source.IsolationPi;
    IsolationPa = source.IsolationPa;
    Pot_type = source.Pot_type;
    Pot_comp = source.Pot_comp;
    Pot_past = source.Pot_past;
    Gerber = source.Gerber;
    AvecGuiNR = source.AvecGuiNR;
}

void TPlanMasse::DupliquerDans(TPlanMasse& cible) const {
    if (&cible == this)
        return;
    Forme.DupliquerDans(cible.Forme);
    ListPMS.Dupliquer(cible.ListPMS);
    ListPMP.Dupliquer(cible.ListPMP);
    cible.AssignAutre(*this);
}

void TPlanMasse::Assign(const TAncetre& source) {
    const TPlanMasse& s = SourceDe<TPlanMasse>(source);
    if (&s == this)
        return;
    // The full copy is made before anything here is freed, so a failure while copying leaves this
    // plane intact.
    TPlanMasse copie;
    s.DupliquerDans(copie);
    FreeObjetPointe();
    std::swap(Forme.LPt, copie.Forme.LPt);
    std::swap(ListPMS, copie.ListPMS);
    std::swap(ListPMP, copie.ListPMP);
    AssignAutre(copie);
}

std::unique_ptr<TAncetre> TPlanMasse::Dupliquer() const {
    auto r = std::make_unique<TPlanMasse>();
    DupliquerDans(*r);
    return r;
}

// ---- Geometry. Each transform works on a copy that replaces the plane
// only once it is complete, so an overflow leaves the plane as it was.

namespace {

// Only the outline and the two clearance lists are swapped back. A change that touched a setting
// of the copy, such as Face, would be lost.
template <class F> void Transformer(TPlanMasse& pm, F&& changement) {
    TPlanMasse copie;
    pm.DupliquerDans(copie);
    changement(copie);
    std::swap(pm.Forme.LPt, copie.Forme.LPt);
    std::swap(pm.ListPMS, copie.ListPMS);
    std::swap(pm.ListPMP, copie.ListPMP);
}

} // namespace

void TPlanMasse::Agrandir(double coef, bool plus, TDirHV dirHV) {
    // Outline and clearances take the same transform; otherwise the cut-outs would no longer lie
    // over the tracks and pads they were computed for.
    Transformer(*this, [&](TPlanMasse& c) {
        c.Forme.Agrandir(coef, plus, dirHV);
        c.ListPMS.Agrandir(coef, plus, dirHV);
        c.ListPMP.Agrandir(coef, plus, dirHV);
    });
}

void TPlanMasse::Deplacer(TPoint dep) {
    Transformer(*this, [&](TPlanMasse& c) {
        c.Forme.Deplacer(dep);
        c.ListPMS.Deplacer(dep);
        c.ListPMP.Deplacer(dep);
    });
}

void TPlanMasse::Miroir2D(TPoint paxe, bool hori) {
    Transformer(*this, [&](TPlanMasse& c) {
        c.Forme.Miroir2D(paxe, hori);
        c.ListPMS.Miroir2D(paxe, hori);
        c.ListPMP.Miroir2D(paxe, hori);
    });
}

void TPlanMasse::Tourner(TPoint paxe, int32_t angle) {
    Transformer(*this, [&](TPlanMasse& c) {
        c.Forme.Tourner(paxe, angle);
        c.ListPMS.Tourner(paxe, angle);
        c.ListPMP.Tourner(paxe, angle);
    });
}

bool TPlanMasse::DansRectangle(TPoint aa1, TPoint aa2) const {
    // The rectangle tests and CalculerTaille look at the outline alone; clearances reaching beyond
    // it do not count.
    return Forme.DansRectangle(aa1, aa2);
}

bool TPlanMasse::DansRectangle1(TPoint aa1, TPoint aa2) const {
    return Forme.DansRectangle1(aa1, aa2);
}

void TPlanMasse::CalculerTaille(TTaille& taille) const {
    Forme.CalculerTaille(taille);
}

// ---- Faces and tests

void TPlanMasse::InverserFace() {
    // Both bits are read before Face is rewritten. A plane on one copper face moves to the other,
    // one on both stays as it is, and the remaining bits are kept.
    const bool cu = FaceDansSet(TFace::fCu, Face);
    const bool co = FaceDansSet(TFace::fCo, Face);
    Face = static_cast<TSetFace>((Face & ~kSetCuCo) | (cu ? kSetCo : 0) | (co ? kSetCu : 0));
}

void TPlanMasse::DestroyFace(TFace aFace) {
    LibererFace(ListPMS, aFace);
    LibererFace(ListPMP, aFace);
}

foundation::TPositionSD TPlanMasse::SegmentDansZone(const TSegment& s) const {
    // Looks at the two ends only. A track that crosses the plane with both ends outside gives
    // pNul, which is why Calculer also calls SegmentCoupeContour.
    const bool b1 = Forme.PointDansZone(s.A1);
    const bool b2 = Forme.PointDansZone(s.A2);
    if (b1 && b2)
        return foundation::TPositionSD::pDZone;
    if (b1)
        return foundation::TPositionSD::pBout1;
    if (b2)
        return foundation::TPositionSD::pBout2;
    return foundation::TPositionSD::pNul;
}

bool TPlanMasse::SegmentCoupeContour(const TSegment& s) const {
    const int n = Forme.NombrePoints();
    const TSegDroite d(s.A1, s.A2);
    for (int i = 0; i < n; ++i) {
        // The modulo closes the outline: four points give sides 0-1, 1-2, 2-3 and 3-0. With no
        // points the loop does not run and the result is false.
        const TSegDroite cote(Forme.LPt.GetPoint(i), Forme.LPt.GetPoint((i + 1) % n));
        double distance = 0;
        if (d.LiaisonAvec(cote, distance))
            return true;
    }
    return false;
}

bool TPlanMasse::IsEncadrable() const {
    return Tipe == TTipePlanMasse::pmPlein || Tipe == TTipePlanMasse::pmVide;
}

bool TPlanMasse::IsVisible(const TCVis& cVis) const {
    if ((Face & cVis.Face) == 0)
        return false;
    // A pmVide plane that includes fCo follows Pm_VideCo, even if it also lies on another face
    // that is shown.
    if (Tipe == TTipePlanMasse::pmVide && FaceDansSet(TFace::fCo, Face))
        return cVis.Pm_VideCo;
    return true;
}

// ---- Record

std::string TPlanMasse::EcrireAutre() const {
    // LireAutre reads these fields by index, so the order is fixed. Note that Pot_past, at 5,
    // comes before Pot_comp, at 6. The closing 0 is not read back.
    std::string r;
    AjouterChamp(r, static_cast<int>(Tipe));
    AjouterChamp(r, Face);
    AjouterChamp(r, IsolationPi);
    AjouterChamp(r, IsolationPa);
    AjouterChamp(r, Pot_type);
    AjouterChamp(r, Pot_past);
    AjouterChamp(r, Pot_comp);
    AjouterChamp(r, static_cast<int>(Gerber));
    AjouterChamp(r, AvecGuiNR ? 1 : 0);
    AjouterChamp(r, 0);
    return r;
}

void TPlanMasse::LireAutre(std::string_view s) {
    const foundation::TListeChamps c = foundation::DecomposerLigne(s);
    // Fields go into locals first and are assigned together below, so a bad field leaves the
    // plane's settings untouched.
    const auto tipe = EnumDuChamp<TTipePlanMasse>(c, 0, kNbTipePlanMasse);
    const int32_t face = c.Entier(1);
    // Tested as a plain integer, before the cast to TSetFace: 255 passes, 256 and -1 are refused.
    if (face < 0 || face > 255)
        throw foundation::EConversion(MessageValeurHorsLimites(1, face));
    const int32_t isolationPi = c.Entier(2);
    const int32_t isolationPa = c.Entier(3);
    const int32_t potType = c.Entier(4);
    const int32_t potPast = c.Entier(5);
    const std::string potComp = c.Texte(6);
    // Shorter records take defaults: with 7 fields Gerber is gNone and AvecGuiNR false; with 8
    // only AvecGuiNR is defaulted.
    const TPGerber gerber =
        c.Count() >= 8 ? EnumDuChamp<TPGerber>(c, 7, kNbPGerber) : TPGerber::gNone;
    const bool avecGuiNR = c.Count() >= 9 ? c.Booleen(8) : false;
    Tipe = tipe;
    Face = static_cast<TSetFace>(face);
    IsolationPi = isolationPi;
    IsolationPa = isolationPa;
    Pot_type = potType;
    Pot_past = potPast;
    Pot_comp = potComp;
    Gerber = gerber;
    AvecGuiNR = avecGuiNR;
}

template <class D> void TPlanMasse::Ecrire(D& sortie) const {
    sortie.EnTete(kSectionAutre);
    // The section has exactly two lines, settings then outline, and Lire picks them by position.
    sortie.Ligne(EcrireAutre());
    sortie.Enregistrement([&](auto& l) { Forme.EcrireChamps(l); });
    EcrireEnregistrements(sortie, kSectionSegment, ListPMS);
    EcrireEnregistrements(sortie, kSectionPastille, ListPMP);
    sortie.EnTete(foundation::kSectionFin);
}
// Other units can link only against these two sinks, since the template's body stands here.
template void TPlanMasse::Ecrire(TSortieLignes&) const;
template void TPlanMasse::Ecrire(TSortieOctets&) const;

void TPlanMasse::EcrireFichier(TStringList& slResult) const {
    TSortieLignes sortie(slResult);
    Ecrire(sortie);
}

void TPlanMasse::Lire(const TStringList& slSource) {
    // Read into a copy, which replaces this plane only once all is read.
    TPlanMasse lu;
    // The copy starts with this plane's present contents. An absent section therefore leaves its
    // part unchanged, and clearances read are added to those already held.
    DupliquerDans(lu);
    const foundation::TSectionsFichier sections(slSource);
    TStringList sl;
    if (sections.LireSection(kSectionAutre, sl)) {
        lu.LireAutre(sl[0]);
        lu.Forme.Lire(sl[1]);
    }
    if (sections.LireSection(kSectionSegment, sl))
        for (const std::string& l : sl)
            lu.ListPMS.Add(std::make_unique<TPM_Segment>(l));
    if (sections.LireSection(kSectionPastille, sl))
        for (const std::string& l : sl)
            lu.ListPMP.Add(std::make_unique<TPM_Pastille>(l));
    std::swap(Forme.LPt, lu.Forme.LPt);
    std::swap(ListPMS, lu.ListPMS);
    std::swap(ListPMP, lu.ListPMP);
    AssignAutre(lu);
}

std::string TPlanMasse::TexteInfo() const {
    std::string r = "Type=" + TexteTipePlanMasse(Tipe) + ", " + "Face" + "=" + TexteSetFace(Face) +
                    ", " + "IsolPi" + "=" + foundation::ReelEnTexte(IsolationPi / 100.0, 2) + "mm" +
                    ", " + "IsolPa" + "=" + foundation::ReelEnTexte(IsolationPa / 100.0, 2) + "mm" +
                    ", " + "Gerber" + "=" + TexteGerber(Gerber) + ", " + "Connexion_NR" + "=" +
                    foundation::TexteBooleen(AvecGuiNR, 3) + ", ";
    if (Pot_type == 2)
        r += "Pastille " + std::to_string(Pot_past) + " de " + Pot_comp;
    else
        r += "libre";
    return r;
}

// ---- Computing the clearances

namespace {

// The outline of a plane as points, with its box, for the tests of the
// computation.
struct TContourPlan {
    // A snapshot taken by the constructor: later changes to the outline are not seen.
    std::vector<TPoint> Points;
    TTaille Boite;

    explicit TContourPlan(const TZoneCuivre& z) {
        for (int i = 0; i < z.NombrePoints(); ++i)
            Points.push_back(z.LPt.GetPoint(i));
        z.CalculerTaille(Boite);
    }
    // Fewer than two points make no side, so Cote is not called for them. Two points make two
    // sides, the same edge in both directions.
    std::size_t NbCotes() const { return Points.size() < 2 ? 0 : Points.size(); }
    TSegDroite Cote(std::size_t i) const {
        return TSegDroite(Points[i], Points[(i + 1) % Points.size()]);
    }
    // The box grown by `marge` holds p.
    bool PresDeLaBoite(TPoint p, double marge) const {
        // The margin is a double, so growing the box cannot overflow the integer coordinates.
        return p.X >= Boite.Xmin - marge && p.X <= Boite.Xmax + marge &&
               p.Y >= Boite.Ymin - marge && p.Y <= Boite.Ymax + marge;
    }
};

// The segment lies within `portee` of the outline's edges.
bool SegmentPresDuContour(const TContourPlan& c, TPoint a1, TPoint a2, double portee) {
    // Cheap rejection before the side tests. Two ends outside are not enough to reject: with a box
    // of 0 to 100 and a reach of 10, the segment (-50,50) to (150,50) has both ends out and still
    // crosses. Only a segment wholly beyond one side of the grown box is dropped.
    if (!c.PresDeLaBoite(a1, portee) && !c.PresDeLaBoite(a2, portee)) {
        // Both ends far out on the same side: the segment cannot come near.
        const double xmin = std::min(a1.X, a2.X);
        const double xmax = std::max(a1.X, a2.X);
        const double ymin = std::min(a1.Y, a2.Y);
        const double ymax = std::max(a1.Y, a2.Y);
        if (xmax < c.Boite.Xmin - portee || xmin > c.Boite.Xmax + portee ||
            ymax < c.Boite.Ymin - portee || ymin > c.Boite.Ymax + portee)
            return false;
    }
    const TSegDroite d(a1, a2);
    for (std::size_t i = 0; i < c.NbCotes(); ++i) {
        double distance = 0;
        // A segment deep inside the plane and far from its edges gives false here; Calculer finds
        // that case with SegmentDansZone.
        if (d.LiaisonAvec(c.Cote(i), distance) || distance <= portee)
            return true;
    }
    return false;
}

// The copper-free area (its position and clearance size) reaches into the
// plane: its centre is inside, or its shape meets an edge.
bool ZoneAtteintPlan(const TContourPlan& c, const TZoneCuivre& forme, const TPM_Pastille& z) {
    const double demiL = z.DimPm.L / 2.0;
    // Symmetric shapes use L for both directions and ignore H.
    const double demiH = IsFormeSymetrique(z.DimPm.Forme) ? demiL : z.DimPm.H / 2.0;
    const double portee = std::max(demiL, demiH);
    if (!c.PresDeLaBoite(z.Pos, portee))
        return false;
    if (forme.PointDansZone(z.Pos))
        return true;
    // Round, hexagonal and octagonal areas are all tested as a circle of radius demiL.
    if (z.DimPm.Forme == TForme::fRonde || z.DimPm.Forme == TForme::fHexa ||
        z.DimPm.Forme == TForme::fOcto) {
        // The radius is cut to a whole number, and the comparison below makes up the difference.
        // For L = 25, demiL is 12.5 and Rayon 12, so a gap of up to 0.5 still counts as reaching
        // the plane.
        const TCercle cercle(z.Pos, static_cast<int32_t>(std::min(demiL, 2147483647.0)));
        for (std::size_t i = 0; i < c.NbCotes(); ++i) {
            double distance = 0;
            if (cercle.LiaisonAvec(c.Cote(i), distance) || distance <= demiL - cercle.Rayon)
                return true;
        }
        return false;
    }
    // A rectangle: a vertex of the outline inside it, or an edge crossing
    // one of its sides.
    const double x1 = z.Pos.X - demiL;
    const double x2 = z.Pos.X + demiL;
    const double y1 = z.Pos.Y - demiH;
    const double y2 = z.Pos.Y + demiH;
    // Also catches an outline lying wholly inside the rectangle, where no sides cross.
    for (const TPoint& p : c.Points)
        if (p.X >= x1 && p.X <= x2 && p.Y >= y1 && p.Y <= y2)
            return true;
    // Corners are rounded outwards so that half units do not shrink the area: centre X 100 with L
    // = 25 spans 87.5 to 112.5 and becomes 87 to 113.
    const TPoint q1{foundation::Arrondi(std::floor(x1)), foundation::Arrondi(std::floor(y1))};
    const TPoint q3{foundation::Arrondi(std::ceil(x2)), foundation::Arrondi(std::ceil(y2))};
    const TPoint q2{q3.X, q1.Y};
    const TPoint q4{q1.X, q3.Y};
    const TSegDroite cotes[] = {{q1, q2}, {q2, q3}, {q3, q4}, {q4, q1}};
    for (std::size_t i = 0; i < c.NbCotes(); ++i)
        for (const TSegDroite& s : cotes) {
            double distance = 0;
            if (s.LiaisonAvec(c.Cote(i), distance))
                return true;
        }
    return false;
}

// The pad with its lands brought in line (H = L for symmetric shapes, the
// component side's land the copper side's for FaceIdem pads), as the
// clearance is computed from; the board's pad is left as it is.
TPM_Pastille ZonePastille(const TPastille& p, TFace f, int32_t es) {
    TPastille q(p);
    q.SynchroniserDimension();
    return TPM_Pastille(q, f, es);
}

} // namespace

// Returns kPlanCalcule also when there was nothing to compute. If the chosen component or pad is
// not found, the clearances are emptied and a code of its own is returned. If the user stops the
// search, the previous clearances stay. The lists passed in keep their objects, but the net pads
// may have their Gerber rewritten.
int TPlanMasse::Calculer(const std::string& aFileName, TListSeg& listS, TListCom& listC,
                         TListBor& listB, bool avecGuideNonRoute) {
    // Clearances belong to pmIsol planes on at least one face; for others, leftovers are removed
    // and the plane counts as computed.
    if (Tipe != TTipePlanMasse::pmIsol || Face == 0) {
        FreePartie2();
        return kPlanCalcule;
    }
    // All pads, component by component; the net pads N start with the pads
    // embedded in any plane; the net segments K start empty.
    std::vector<TPastille*> a;
    for (TComposant* co : listC)
        for (TPastille* p : co->LPa)
            a.push_back(p);
    std::vector<TPastille*> n;
    // Holds the same pads as n, for quick lookup, while n keeps their order. Add through ajouterN
    // alone, or the two drift apart and a pad could be treated twice.
    std::unordered_set<const TPastille*> dansN;
    auto ajouterN = [&](TPastille* p) {
        if (dansN.insert(p).second)
            n.push_back(p);
    };
    for (TPastille* p : a)
        if (p->Gerber == TPGerber::gNoyee)
            ajouterN(p);
    std::unordered_set<const TSegment*> k;

    // For a plane that is not tied to a pad, n keeps just the embedded pads and k stays empty, so
    // no track is spared for belonging to a net.
    const bool lie = Pot_type == 2;
    foundation::TPageJournal& journal = foundation::HTMLJournal();
    if (lie) {
        TComposant* co = listC.NomExiste(Pot_comp);
        if (co == nullptr) {
            FreePartie2();
            foundation::AfficherMessage(Pot_comp + ": " + "Ce composant n'existe pas.");
            return kPlanComposantAbsent;
        }
        TPastille* pa = co->PastilleExiste(Pot_past);
        if (pa == nullptr) {
            FreePartie2();
            foundation::AfficherMessage("Pastille " + std::to_string(Pot_past) + " de " + Pot_comp +
                                        ": " + "Cette pastille n'existe pas.");
            return kPlanPastilleAbsente;
        }
        journal.EffacerTout();
        journal.SetEnTete(foundation::TSoft::KV, aFileName, "Calcul du plan de masse");
        journal.Texte("A partir de la pastille " + std::to_string(pa->Numero) + " de " +
                          NomComposant(*co) + ": ",
                      platform::clBlack, platform::fsBold);
        // The net reached from the pad through tracks, vias and planes.
        TParamFigures param;
        param.LSeg = &listS;
        param.LCom = &listC;
        param.AvecBordure = OptionCourante().BordureInDrc;
        // The border list is handed over only when the option asks for it, in step with
        // AvecBordure.
        param.LBo = param.AvecBordure ? &listB : nullptr;
        param.ShowJournal = true;
        param.ShowWait = true;
        param.CaptionWait = "Calcul du plan de masse";
        param.Methode = 2;
        IListeFigures& figures = ServiceConnectivite().FiguresGardees(param);
        TVueObjet<TSegment> segments;
        TVueObjet<TPastille> pastilles;
        TResultatsReseau r;
        // The search writes its findings into these two local views, which must outlive the call.
        r.LResultS = &segments;
        r.LResultP = &pastilles;
        const bool complet = figures.ChercherReseau(nullptr, co, pa, r);
        // Released before the result is examined, so the aborted path lets go of the figures too.
        figures.Liberer();
        // Leaves before the clearance lists are touched. CalculerTous stops its loop on this code.
        if (!complet) {
            journal.LigneVide();
            journal.Texte(" - Abandon par l'utilisateur - ", foundation::kCouleurRougeJournal,
                          platform::fsBold);
            journal.StopTime();
            journal.TerminerFin(false);
            return kPlanInterrompu;
        }
        for (TPastille* p : pastilles)
            ajouterN(p);
        for (TSegment* s : segments)
            k.insert(s);
        if (avecGuideNonRoute) {
            // The pads that links join to the net, each once.
            std::unordered_map<int32_t, std::vector<TPastille*>> parReseau;
            // Pads with Reseau 0 are left out here and below, or those carrying 0 would be drawn
            // in together as if they were one net.
            for (TPastille* p : a)
                if (p->Reseau != 0)
                    parReseau[p->Reseau].push_back(p);
            std::vector<TPastille*> u;
            std::unordered_set<const TPastille*> dansU;
            // Makes sure a net number is expanded once: net pads with numbers 3, 3 and 5 lead to
            // one pass over net 3 and one over net 5.
            std::unordered_set<int32_t> reseauxVus;
            for (TPastille* p : std::vector<TPastille*>(n))
                if (p->Reseau != 0 && reseauxVus.insert(p->Reseau).second)
                    for (TPastille* q : parReseau[p->Reseau])
                        if (dansN.count(q) == 0 && dansU.insert(q).second)
                            u.push_back(q);
            journal.SousTitre("Prise en compte des connexions non routées",
                              "Les pastilles suivantes sont ajoutées au plan de masse");
            // The added pads are listed before they join n. A pad with no component found for it
            // is described by its own text.
            for (TPastille* q : u) {
                const TComposant* proprietaire = listC.PastilleExiste(q);
                journal.Texte(proprietaire != nullptr
                                  ? std::to_string(q->Numero) + " de " + NomComposant(*proprietaire)
                                  : q->TexteInfo(false));
            }
            for (TPastille* q : u)
                ajouterN(q);
        }
    }

    // The clearances of each face, computed apart and put in place at the
    // end.
    const TContourPlan contour(Forme);
    TListObjetV<TPM_Segment> bandes;
    TListObjetV<TPM_Pastille> zones;
    // A plane on both copper faces goes through twice, and its clearances carry the face f they
    // were made for.
    for (TFace f : {TFace::fCu, TFace::fCo}) {
        if (!FaceDansSet(f, Face))
            continue;
        for (TSegment* s : listS) {
            // Passes over tracks of other faces, those flagged kAttNoyePM, and those of the
            // plane's own net, which must stay joined to the copper.
            if (s->Face != f || (s->Attribut & kAttNoyePM) != 0 || k.count(s) != 0)
                continue;
            // Half the width of the strip built below. A track 30 wide with an isolation of 25
            // reaches 15 + 25 = 40, and its strip is 30 + 2 * 25 = 80 wide.
            const double portee = s->Largeur / 2.0 + IsolationPi;
            // Three cases: an end inside the plane, a crossing with both ends outside, and a track
            // that passes outside but close enough for its strip to bite into the copper.
            if (SegmentDansZone(*s) != foundation::TPositionSD::pNul || SegmentCoupeContour(*s) ||
                SegmentPresDuContour(contour, s->A1, s->A2, portee))
                bandes.Add(std::make_unique<TPM_Segment>(
                    s->A1, s->A2, f,
                    foundation::AjouterVerifie(
                        s->Largeur, foundation::MultiplierVerifie<int32_t>(2, IsolationPi))));
        }
        // Doubled because the isolation applies on both sides of the pad.
        const int32_t es = foundation::MultiplierVerifie<int32_t>(2, IsolationPa);
        for (TPastille* p : a) {
            if (!p->IsSurFace(f))
                continue;
            const bool thermique =
                p->Gerber == TPGerber::gFreinT1 || p->Gerber == TPGerber::gFreinT2;
            const bool duReseau = dansN.count(p) != 0;
            // A net pad's relief area comes from the plane's own kind below.
            if (duReseau && (!thermique || Gerber != TPGerber::gNone))
                continue;
            TPM_Pastille zone = ZonePastille(*p, f, es);
            if (ZoneAtteintPlan(contour, Forme, zone))
                zones.Add(std::make_unique<TPM_Pastille>(zone));
        }
        if (Gerber != TPGerber::gNone)
            for (TPastille* p : n) {
                // Changes the board's own pad, and the new kind outlasts this computation. It must
                // be set before ZonePastille copies the pad, so that the copy carries it.
                p->Gerber = Gerber;
                zones.Add(std::make_unique<TPM_Pastille>(ZonePastille(*p, f, es)));
            }
    }
    // The new lists are complete by now, so an exception raised while building them leaves the old
    // clearances in place.
    FreePartie2();
    std::swap(ListPMS, bandes);
    std::swap(ListPMP, zones);
    if (lie) {
        journal.StopTime();
        journal.TerminerFin(false);
    }
    return kPlanCalcule;
}

// ---- TListPlanM

int TListPlanM::ClasserTous() {
    // Empties this list; the planes are owned by the local vectors until they are added back
    // below.
    std::vector<std::unique_ptr<TPlanMasse>> restants = ExtraireTout();
    std::vector<std::unique_ptr<TPlanMasse>> classes;
    classes.reserve(restants.size());
    static constexpr TTipePlanMasse tipes[] = {TTipePlanMasse::pmIsol, TTipePlanMasse::pmPlein,
                                               TTipePlanMasse::pmVide};
    static constexpr TSetFace faces[] = {kSetCu, kSetCo, kSetCuCo};
    // Sorts by type, then by face: pmIsol on kSetCu, kSetCo and kSetCuCo, then pmPlein, then
    // pmVide. Planes of one group keep their relative order. A moved plane leaves a null pointer,
    // which the test skips.
    for (TTipePlanMasse t : tipes)
        for (TSetFace f : faces)
            for (std::unique_ptr<TPlanMasse>& pm : restants)
                if (pm && pm->Tipe == t && pm->Face == f)
                    classes.push_back(std::move(pm));
    // Planes whose type or face set matches no group, such as those on no face, go to the end;
    // their number is the result.
    int autres = 0;
    for (std::unique_ptr<TPlanMasse>& pm : restants)
        if (pm) {
            classes.push_back(std::move(pm));
            ++autres;
        }
    for (std::unique_ptr<TPlanMasse>& pm : classes)
        Add(std::move(pm));
    return autres;
}

bool TListPlanM::CalculerTous(const std::string& aFileName, TListSeg& listS, TListCom& listC,
                              TListBor& listB, bool avecGuideNonRoute) {
    // Only an abort ends the loop. A plane whose component or pad is missing is passed over and
    // the result can still be true. Planes computed before an abort keep their new clearances.
    for (TPlanMasse* pm : *this)
        if (pm->Calculer(aFileName, listS, listC, listB, avecGuideNonRoute) == kPlanInterrompu)
            return false;
    return true;
}

bool TListPlanM::PointDansZone(TPoint pg, TFace aFace) const {
    // Looks at outlines only: a point within a clearance still counts as in the plane, whatever
    // the plane's type.
    for (const TPlanMasse* pm : *this)
        if (FaceDansSet(aFace, pm->Face) && pm->Forme.PointDansZone(pg))
            return true;
    return false;
}

void TListPlanM::Supprimer(TFace aFace) {
    for (int i = Count() - 1; i >= 0; --i)
        if (FaceDansSet(aFace, Items(i)->Face))
            FreeDelete(i);
}

int TListPlanM::NbPlanMasseDeTipe(TTipePlanMasse aTipe) const {
    int n = 0;
    for (const TPlanMasse* pm : *this)
        if (pm->Tipe == aTipe)
            ++n;
    return n;
}

int TListPlanM::NbPlanMasseDeTipe(TTipePlanMasse aTipe, TFace aFace) const {
    int n = 0;
    for (const TPlanMasse* pm : *this)
        if (pm->Tipe == aTipe && FaceDansSet(aFace, pm->Face))
            ++n;
    return n;
}

void TListPlanM::AlerterSiPM_Isol_Vide(TStringList& sl, std::string_view info) const {
    const int nIsol = NbPlanMasseDeTipe(TTipePlanMasse::pmIsol);
    const int nVide = NbPlanMasseDeTipe(TTipePlanMasse::pmVide);
    // With neither kind present, sl is left untouched; pmPlein planes do not trigger the warning.
    if (nIsol + nVide == 0)
        return;
    sl.Add("");
    foundation::AjouterTitreEncadre(sl, "AVERTISSEMENT - AVERTISSEMENT");
    sl.Add("");
    sl.Add("Nb de plan de masse Isolant: " + std::to_string(nIsol));
    sl.Add("Nb de plan de masse Vide: " + std::to_string(nVide));
    sl.Add("");
    sl.Add("Ces plans de masses sont ignorés dans l'analyse");
    sl.Add("suivante: " + std::string(info));
    sl.Add("Il peut donc y avoir des erreurs.");
    sl.Add("");
}

} // namespace model
