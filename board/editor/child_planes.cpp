// Ground planes: drawing, moving, editing and deleting.
#include "board/dialogs/plane_dialogs.h"
#include "board/editor/child.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

namespace {

using platform::TPenMode;
using platform::TPenStyle;
using platform::TPoint;
using TGenre = TEvenementOutil::TGenre;

// The most corners a new plane's outline takes while it is drawn; planes
// read or imported may have any number.
constexpr int kMaxAnglesPlan = 100;

model::TPlanMasse* PlanChoisi(const TChild& c, const TChoixObjet& choix) {
    if (choix.Indice < 0 || choix.Indice >= c.Vd->ListP.Count())
        return nullptr;
    return c.Vd->ListP.Items(choix.Indice);
}

int32_t LargeurContour(const TChild& c) {
    return std::max<int32_t>(1, c.LongueurEcran(model::OptionCourante().L_ContourPm));
}

TPoint Coin(const model::TPlanMasse& pm, int i) {
    return pm.Forme.GetPoint(i)->GetPoint();
}

} // namespace

// ---- Drawing helpers

void TChild::DessinerBordPlanMasse(TPoint a, TPoint b, bool inverse, int mode) {
    const TPoint ea = CircuitVersEcran(a), eb = CircuitVersEcran(b);
    const int32_t largeur = LargeurContour(*this);
    const platform::TColor couleur = CouleurFaceActive;
    DessinerSurCalque(
        [&](platform::Canvas& c) {
            const TPenMode m = mode != 0 ? TPenMode::pmCopy
                               : inverse ? TPenMode::pmNotXor
                                         : TPenMode::pmXor;
            c.Pen = {couleur, largeur, TPenStyle::psSolid, m};
            c.Brush.Style = platform::TBrushStyle::bsClear;
            c.MoveTo(ea.X, ea.Y);
            c.LineTo(eb.X, eb.Y);
        },
        mode, couleur);
}

namespace {

// The rubber band of the outline under construction: the edge from the last
// corner (P1) to the cursor (P2) and, from the second corner on, the dashed
// closing edge CStrap back to the first corner. Drawn twice it is gone.
void BasculerElastique(TChild& c) {
    const model::TZoneCuivre& z = c.Pm1.Forme;
    if (z.NombrePoints() == 0)
        return;
    c.DessinerBordPlanMasse(c.P1, c.P2, c.ContourZoneInverse, 0);
    if (z.NombrePoints() < 2)
        return;
    c.CStrap.A1 = c.P2;
    c.CStrap.A2 = Coin(c.Pm1, 0);
    const TPoint a = c.CircuitVersEcran(c.CStrap.A1), b = c.CircuitVersEcran(c.CStrap.A2);
    const int32_t largeur = LargeurContour(c);
    c.DessinerSurCalque(
        [&](platform::Canvas& cv) {
            TChild::CrayonInverse(cv, TPenStyle::psDash, largeur);
            cv.MoveTo(a.X, a.Y);
            cv.LineTo(b.X, b.Y);
        },
        0);
}

// True when the overlay still holds what was drawn at the view of VuePlan.
// Otherwise the window is painted at once (the overlay is cleared for the
// new view), so that what is drawn next stays.
bool CalqueAJour(TChild& c) {
    const TVueEcran v = c.Vue();
    if (v.Zoom == c.VuePlan.Zoom && v.H == c.VuePlan.H && v.V == c.VuePlan.V)
        return true;
    c.SB->Invalider();
    c.SB->viewport()->repaint();
    c.VuePlan = v;
    return false;
}

// The edges of the outline under construction, drawn for good (mode 3) or
// erased (mode 1).
void DessinerBordsPm1(TChild& c, int mode) {
    const model::TZoneCuivre& z = c.Pm1.Forme;
    for (int i = 1; i < z.NombrePoints(); ++i)
        c.DessinerBordPlanMasse(Coin(c.Pm1, i - 1), Coin(c.Pm1, i), false, mode);
}

void AfficherElastique(TChild& c, bool visible) {
    if (!CalqueAJour(c)) {
        // The overlay was cleared: the edges drawn so far come back.
        c.ElastiquePlan = false;
        DessinerBordsPm1(c, 3);
    }
    if (c.ElastiquePlan == visible)
        return;
    BasculerElastique(c);
    c.ElastiquePlan = visible;
}

// The ghost edges of the plane being edited (FantomePlan), drawn or taken
// away (a ghost that a change of view has cleared is not drawn again).
void BasculerFantome(TChild& c, bool effacer) {
    if (!CalqueAJour(c) && effacer)
        return;
    if (c.FantomePlan.size() < 2)
        return;
    std::vector<TPoint> ecran;
    ecran.reserve(c.FantomePlan.size());
    for (const TPoint& p : c.FantomePlan)
        ecran.push_back(c.CircuitVersEcran(p));
    const int32_t largeur = LargeurContour(c);
    c.DessinerSurCalque(
        [&](platform::Canvas& cv) {
            TChild::CrayonInverse(cv, TPenStyle::psSolid, largeur);
            cv.Polyline(ecran);
        },
        0);
}

void FantomeSelonPartie(TChild& c, const model::TPlanMasse& pm) {
    switch (c.PartiePlan) {
    case 1:
        c.FantomePlan = {c.P2, c.P1, c.P3};
        break;
    case 3:
        c.FantomePlan = {c.P3, c.P1, c.P2, c.P4};
        break;
    default:
        c.FantomePlan.clear();
        pm.Forme.RemplirTableau(c.FantomePlan);
        break;
    }
}

} // namespace

// ---- Drawing a new plane

void TChild::OutilPlansMasse(model::TMode mode, const TEvenementOutil& e) {
    if (mode != model::TMode::mZoneNew)
        return;
    switch (e.Genre) {
    case TGenre::Terminer:
        AnnulerPlanMasse();
        return;
    case TGenre::Touche:
        if (e.Touche == U'F' && Valide)
            FermerZone();
        return;
    case TGenre::Deplacement: {
        if (!Valide)
            return;
        const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
        if (p == P2)
            return;
        AfficherElastique(*this, false);
        P2 = p;
        AfficherElastique(*this, true);
        return;
    }
    case TGenre::Appui:
        break;
    default:
        return;
    }
    if (e.Bouton != TBoutonSouris::Gauche) {
        AnnulerPlanMasse();
        return;
    }
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    model::TZoneCuivre& z = Pm1.Forme;
    if (!First && z.NombrePoints() > 0 && p == Coin(Pm1, z.NombrePoints() - 1)) {
        model::AfficherStatutBip("Les angles sont confondus");
        return;
    }
    if (First) {
        Pm1.FreeObjetPointe();
        Pm1.Face = model::SetFace(Face);
        First = false;
        Valide = true;
        ContourZoneInverse = Vd->ListP.PointDansZone(p, Face);
        P1 = P2 = p;
        CStrap.A1 = CStrap.A2 = p;
        CStrap.Width = model::OptionCourante().L_ContourPm;
        CStrap.Style = foundation::TStyloStyle::pPoint1;
        ElastiquePlan = false;
    }
    int indice = 0;
    const int n = z.NombrePoints();
    // A click on any corner closes the outline; an outline that has all its
    // corners takes no other.
    if (z.PointSurAngle(p, indice)) {
        if (n <= 2)
            model::AfficherStatutBip("Un plan de masse se compose de 3 points minimum");
        else
            TerminerPlanMasse(e.Shift);
        return;
    }
    if (n >= kMaxAnglesPlan) {
        foundation::AfficherMessage("Le plan de masse comporte trop d'angles( " +
                                    std::to_string(kMaxAnglesPlan) + " )");
        return;
    }
    AfficherElastique(*this, false);
    z.LPt.AddPoint(p);
    if (n > 0)
        DessinerBordPlanMasse(P1, p, false, 3);
    P1 = p;
    P2 = p;
    AfficherElastique(*this, true);
}

void TChild::FermerZone() {
    model::TZoneCuivre& z = Pm1.Forme;
    const int n = z.NombrePoints();
    if (n <= 2) {
        model::AfficherStatutBip("Une zone se compose de 3 points minimum");
        return;
    }
    if (n >= kMaxAnglesPlan) {
        foundation::AfficherMessage("La zone comporte trop d'angles ( " +
                                    std::to_string(kMaxAnglesPlan) + " maximum )");
        return;
    }
    AfficherElastique(*this, false);
    const TPoint premier = Coin(Pm1, 0);
    z.LPt.AddPoint(premier);
    DessinerBordPlanMasse(P1, premier, false, 3);
    P1 = P2 = premier;
    TerminerPlanMasse(0);
}

void TChild::TerminerPlanMasse(platform::TShiftState shift) {
    AfficherElastique(*this, false);
    // The edges drawn so far give way to the plane in the board image.
    DessinerBordsPm1(*this, 1);
    ExecuterCommande("Nouveau plan de masse", [&] {
        Pm1.Face = model::SetFace(Face);
        Pm1.Tipe = model::TTipePlanMasse::pmPlein;
        if ((shift & platform::ssCtrl) != 0) {
            // The new plane is not on the board yet: the step of this command
            // holds whatever its dialogs do.
            dialogs::TDlg130 dlg(*Vd, Pm1, this);
            dlg.exec();
        }
        auto plan = std::make_unique<model::TPlanMasse>();
        plan->Assign(Pm1);
        Vd->ListP.Add(std::move(plan));
        Vd->ListP.ClasserTous();
        return true;
    });
    Valide = false;
    First = true;
    Pm1.FreeObjetPointe();
    Rafraichir(false);
}

void TChild::AnnulerPlanMasse() {
    AfficherElastique(*this, false);
    DessinerBordsPm1(*this, 1);
    Pm1.FreeObjetPointe();
    Valide = false;
    First = true;
}

// ---- Editing a plane

void TChild::GlisserPlanMasse(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                              const TEvenementOutil& e) {
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    if (phase == TPhaseGlisser::Debut) {
        // The ghost of a drag that Escape abandoned goes first.
        BasculerFantome(*this, true);
        FantomePlan.clear();
        model::TPlanMasse* pm = PlanChoisi(*this, choix);
        if (pm == nullptr || pm->Forme.NombrePoints() == 0)
            return;
        model::TZoneCuivre& z = pm->Forme;
        if (indiceDep == 9) {
            if (choix.Partie != 3 || choix.Indice2 < 0 || choix.Indice2 >= z.NombrePoints())
                return;
            OuvrirChangementAction("Insérer un angle ( plan de masse )");
            Ind1 = z.InsererPoint(choix.Indice2, p);
            ActionModifiee();
            PartiePlan = 1;
        } else {
            if (choix.Partie != 4 && (choix.Indice2 < 0 || choix.Indice2 >= z.NombrePoints()))
                return;
            OuvrirChangementAction("Déplacer le plan de masse");
            PartiePlan = choix.Partie == 1 || choix.Partie == 3 ? choix.Partie : 4;
            Ind1 = choix.Indice2;
        }
        Pm0_mem = pm;
        IndiceDep = indiceDep;
        Valide = true;
        Nw = Old = p;
        if (PartiePlan == 1) {
            P1 = Coin(*pm, Ind1);
            P2 = z.PointAvant(Ind1)->GetPoint();
            P3 = z.PointApres(Ind1)->GetPoint();
        } else if (PartiePlan == 3) {
            Ind2 = (Ind1 + 1) % z.NombrePoints();
            P1 = Coin(*pm, Ind1);
            P2 = Coin(*pm, Ind2);
            P3 = z.PointAvant(Ind1)->GetPoint();
            P4 = z.PointApres(Ind2)->GetPoint();
        } else {
            DessinerPlanMasseEcran(*pm, 1, Face, true);
        }
        Origine_Dep = P1;
        FantomeSelonPartie(*this, *pm);
        BasculerFantome(*this, false);
        return;
    }
    model::TPlanMasse* pm = Pm0_mem;
    if (!Valide || pm == nullptr || !Vd->ListP.IsDansListe(pm))
        return;
    if (phase == TPhaseGlisser::Suivre) {
        TPoint d{};
        TPoint q = p;
        if (PartiePlan == 1) {
            foundation::BloquerSelonShift(q, Origine_Dep, e.Shift);
            if (q == P1)
                return;
        } else {
            foundation::DeplacementSelonShift(Old, p, e.Shift, d);
            Old = p;
            if (d == TPoint{})
                return;
        }
        BasculerFantome(*this, true);
        try {
            if (PartiePlan == 1) {
                P1 = q;
            } else if (PartiePlan == 3) {
                foundation::DeplacerPoint(P1, d);
                foundation::DeplacerPoint(P2, d);
            } else {
                pm->Deplacer(d);
            }
        } catch (const std::exception&) {
            // A move past the coordinate range is not made.
        }
        FantomeSelonPartie(*this, *pm);
        BasculerFantome(*this, false);
        return;
    }
    if (phase != TPhaseGlisser::Fin)
        return;
    BasculerFantome(*this, true);
    FantomePlan.clear();
    model::TZoneCuivre& z = pm->Forme;
    if (PartiePlan == 1 && Ind1 < z.NombrePoints()) {
        z.GetPoint(Ind1)->SetPoint(P1);
    } else if (PartiePlan == 3 && Ind1 < z.NombrePoints() && Ind2 < z.NombrePoints()) {
        z.GetPoint(Ind1)->SetPoint(P1);
        z.GetPoint(Ind2)->SetPoint(P2);
    }
    Valide = false;
    IndiceDep = 0;
    PartiePlan = 0;
    ActionModifiee();
    ValiderChangementAction();
    Rafraichir(false);
}

void TChild::SupprimerPlanMasse(const TChoixObjet& choix) {
    model::TPlanMasse* pm = PlanChoisi(*this, choix);
    if (pm == nullptr)
        return;
    ExecuterCommande("Supprimer le plan de masse", [&] {
        if (Pm0_mem == pm)
            Pm0_mem = nullptr;
        ListPmBrille.DeleteObjet(pm);
        Vd->ListP.FreeDelete(choix.Indice);
        return true;
    });
    Rafraichir(false);
}

void TChild::ModifierPlanMasse(const TChoixObjet& choix, bool droit) {
    model::TPlanMasse* pm = PlanChoisi(*this, choix);
    if (pm == nullptr)
        return;
    bool change = false;
    if (!droit) {
        // What the dialog changed stays, after OK or after Cancel once the
        // parameters dialog has computed the plane.
        model::TChangement changement(*this, "");
        dialogs::TDlg130 dlg(*Vd, *pm, this);
        dlg.Changement = &changement;
        dlg.exec();
        change = changement.Change();
        changement.Valider();
    } else {
        change = ExecuterCommande("Recalcul du plan de masse", [&] {
            return dialogs::CalculerPlanMasse(*Vd, *pm, pm->AvecGuiNR) == model::kPlanCalcule;
        });
    }
    if (!change)
        return;
    Vd->ListP.ClasserTous();
    Rafraichir(false);
}

// ---- Dialogs

bool TChild::DialoguePlanMassePrincipal(model::TPlanMasse& pm, model::TChangement& changement) {
    dialogs::TDlg122 dlg(0, *Vd, pm, this);
    dlg.Changement = &changement;
    return dlg.exec() == QDialog::Accepted;
}

void TChild::ProprieteSegmentPiste(model::TSegment& so) {
    dialogs::TDlg137 dlg(*Vd, so, this);
    ExecuterCommande("Propriété Segment/Piste ", [&] {
        if (dlg.exec() != QDialog::Accepted)
            return false;
        if (dlg.AffichageChange)
            Rafraichir(false);
        return true;
    });
}

} // namespace editor
