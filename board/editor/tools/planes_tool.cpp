// The ground-plane tools: a new plane's outline drawn corner by corner,
// and a plane's corner, edge or whole body dragged.
#include "board/editor/tools/planes_tool.h"
#include "board/dialogs/plane_dialogs.h"
#include "board/editor/child.h"
#include "board/editor/tools/highlights_tool.h"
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

} // namespace

model::TPlanMasse* TOutilPlansMasse::PlanChoisi(const TChild& c, const TChoixObjet& choix) {
    if (choix.Indice < 0 || choix.Indice >= c.Vd->ListP.Count())
        return nullptr;
    return c.Vd->ListP.Items(choix.Indice);
}

namespace {

int32_t LargeurContour(const TChild& c) {
    return std::max<int32_t>(1, c.LongueurEcran(model::OptionCourante().L_ContourPm));
}

TPoint Coin(const model::TPlanMasse& pm, int i) {
    return pm.Forme.GetPoint(i)->GetPoint();
}

} // namespace

void TOutilPlansMasse::Oublier() {
    pm0_ = nullptr;
    fantome_.clear();
    partie_ = 0;
    elastique_ = false;
}

// ---- Drawing helpers

void TOutilPlansMasse::DessinerBordPlanMasse(TPoint a, TPoint b, bool inverse, int mode) {
    const TPoint ea = f_.CircuitVersEcran(a), eb = f_.CircuitVersEcran(b);
    const int32_t largeur = LargeurContour(f_);
    const platform::TColor couleur = f_.CouleurFaceActive;
    f_.DessinerSurCalque(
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

// The rubber band of the outline under construction: the edge from the last
// corner (P1) to the cursor (P2) and, from the second corner on, the dashed
// closing edge CStrap back to the first corner. Drawn twice it is gone.
void TOutilPlansMasse::BasculerElastique() {
    const model::TZoneCuivre& z = pm1_.Forme;
    if (z.NombrePoints() == 0)
        return;
    DessinerBordPlanMasse(f_.P1, f_.P2, contourZoneInverse_, 0);
    if (z.NombrePoints() < 2)
        return;
    f_.CStrap.A1 = f_.P2;
    f_.CStrap.A2 = Coin(pm1_, 0);
    const TPoint a = f_.CircuitVersEcran(f_.CStrap.A1), b = f_.CircuitVersEcran(f_.CStrap.A2);
    const int32_t largeur = LargeurContour(f_);
    f_.DessinerSurCalque(
        [&](platform::Canvas& cv) {
            TChild::CrayonInverse(cv, TPenStyle::psDash, largeur);
            cv.MoveTo(a.X, a.Y);
            cv.LineTo(b.X, b.Y);
        },
        0);
}

// True when the overlay still holds what was drawn at the plane tool's view.
// Otherwise the window is painted at once (the overlay is cleared for the
// new view), so that what is drawn next stays.
bool TOutilPlansMasse::CalqueAJour() {
    const TVueEcran v = f_.Vue();
    if (v.Zoom == vue_.Zoom && v.H == vue_.H && v.V == vue_.V)
        return true;
    f_.SB->Invalider();
    f_.SB->viewport()->repaint();
    vue_ = v;
    return false;
}

// The edges of the outline under construction, drawn for good (mode 3) or
// erased (mode 1).
void TOutilPlansMasse::DessinerBordsPm1(int mode) {
    const model::TZoneCuivre& z = pm1_.Forme;
    for (int i = 1; i < z.NombrePoints(); ++i)
        DessinerBordPlanMasse(Coin(pm1_, i - 1), Coin(pm1_, i), false, mode);
}

void TOutilPlansMasse::AfficherElastique(bool visible) {
    if (!CalqueAJour()) {
        // The overlay was cleared: the edges drawn so far come back.
        elastique_ = false;
        DessinerBordsPm1(3);
    }
    if (elastique_ == visible)
        return;
    BasculerElastique();
    elastique_ = visible;
}

// The ghost edges of the plane being edited, drawn or taken
// away (a ghost that a change of view has cleared is not drawn again).
void TOutilPlansMasse::BasculerFantome(bool effacer) {
    if (!CalqueAJour() && effacer)
        return;
    if (fantome_.size() < 2)
        return;
    std::vector<TPoint> ecran;
    ecran.reserve(fantome_.size());
    for (const TPoint& p : fantome_)
        ecran.push_back(f_.CircuitVersEcran(p));
    const int32_t largeur = LargeurContour(f_);
    f_.DessinerSurCalque(
        [&](platform::Canvas& cv) {
            TChild::CrayonInverse(cv, TPenStyle::psSolid, largeur);
            cv.Polyline(ecran);
        },
        0);
}

void TOutilPlansMasse::FantomeSelonPartie(const model::TPlanMasse& pm) {
    switch (partie_) {
    case 1:
        fantome_ = {f_.P2, f_.P1, f_.P3};
        break;
    case 3:
        fantome_ = {f_.P3, f_.P1, f_.P2, p4_};
        break;
    default:
        fantome_.clear();
        pm.Forme.RemplirTableau(fantome_);
        break;
    }
}

// ---- Drawing a new plane

void TOutilPlansMasse::Evenement(model::TMode mode, const TEvenementOutil& e) {
    if (mode != model::TMode::mZoneNew)
        return;
    switch (e.Genre) {
    case TGenre::Terminer:
        AnnulerPlanMasse();
        return;
    case TGenre::Touche:
        if (e.Touche == U'F' && f_.Valide)
            FermerZone();
        return;
    case TGenre::Deplacement: {
        if (!f_.Valide)
            return;
        const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
        if (p == f_.P2)
            return;
        AfficherElastique(false);
        f_.P2 = p;
        AfficherElastique(true);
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
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    model::TZoneCuivre& z = pm1_.Forme;
    if (!f_.First && z.NombrePoints() > 0 && p == Coin(pm1_, z.NombrePoints() - 1)) {
        model::AfficherStatutBip("Les angles sont confondus");
        return;
    }
    if (f_.First) {
        pm1_.FreeObjetPointe();
        pm1_.Face = model::SetFace(f_.Face);
        f_.First = false;
        f_.Valide = true;
        contourZoneInverse_ = f_.Vd->ListP.PointDansZone(p, f_.Face);
        f_.P1 = f_.P2 = p;
        f_.CStrap.A1 = f_.CStrap.A2 = p;
        f_.CStrap.Width = model::OptionCourante().L_ContourPm;
        f_.CStrap.Style = foundation::TStyloStyle::pPoint1;
        elastique_ = false;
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
    AfficherElastique(false);
    z.LPt.AddPoint(p);
    if (n > 0)
        DessinerBordPlanMasse(f_.P1, p, false, 3);
    f_.P1 = p;
    f_.P2 = p;
    AfficherElastique(true);
}

void TOutilPlansMasse::FermerZone() {
    model::TZoneCuivre& z = pm1_.Forme;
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
    AfficherElastique(false);
    const TPoint premier = Coin(pm1_, 0);
    z.LPt.AddPoint(premier);
    DessinerBordPlanMasse(f_.P1, premier, false, 3);
    f_.P1 = f_.P2 = premier;
    TerminerPlanMasse(0);
}

void TOutilPlansMasse::TerminerPlanMasse(platform::TShiftState shift) {
    AfficherElastique(false);
    // The edges drawn so far give way to the plane in the board image.
    DessinerBordsPm1(1);
    f_.ExecuterCommande("Nouveau plan de masse", [&] {
        pm1_.Face = model::SetFace(f_.Face);
        pm1_.Tipe = model::TTipePlanMasse::pmPlein;
        if ((shift & platform::ssCtrl) != 0) {
            // The new plane is not on the board yet: the step of this command
            // holds whatever its dialogs do.
            dialogs::TDlg130 dlg(*f_.Vd, pm1_, &f_);
            dlg.exec();
        }
        auto plan = std::make_unique<model::TPlanMasse>();
        plan->Assign(pm1_);
        f_.Vd->ListP.Add(std::move(plan));
        f_.Vd->ListP.ClasserTous();
        return true;
    });
    f_.Valide = false;
    f_.First = true;
    pm1_.FreeObjetPointe();
    f_.Rafraichir(false);
}

void TOutilPlansMasse::AnnulerPlanMasse() {
    AfficherElastique(false);
    DessinerBordsPm1(1);
    pm1_.FreeObjetPointe();
    f_.Valide = false;
    f_.First = true;
}

// ---- Editing a plane

void TOutilPlansMasse::GlisserPlanMasse(int indiceDep, TChild::TPhaseGlisser phase,
                                        const TChoixObjet& choix, const TEvenementOutil& e) {
    const TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    if (phase == TChild::TPhaseGlisser::Debut) {
        // The ghost of a drag that Escape abandoned goes first.
        BasculerFantome(true);
        fantome_.clear();
        model::TPlanMasse* pm = PlanChoisi(f_, choix);
        if (pm == nullptr || pm->Forme.NombrePoints() == 0)
            return;
        model::TZoneCuivre& z = pm->Forme;
        if (indiceDep == 9) {
            if (choix.Partie != 3 || choix.Indice2 < 0 || choix.Indice2 >= z.NombrePoints())
                return;
            f_.OuvrirChangementAction("Insérer un angle ( plan de masse )");
            f_.Ind1 = z.InsererPoint(choix.Indice2, p);
            f_.ActionModifiee();
            partie_ = 1;
        } else {
            if (choix.Partie != 4 && (choix.Indice2 < 0 || choix.Indice2 >= z.NombrePoints()))
                return;
            f_.OuvrirChangementAction("Déplacer le plan de masse");
            partie_ = choix.Partie == 1 || choix.Partie == 3 ? choix.Partie : 4;
            f_.Ind1 = choix.Indice2;
        }
        pm0_ = pm;
        f_.IndiceDep = indiceDep;
        f_.Valide = true;
        f_.Nw = f_.Old = p;
        if (partie_ == 1) {
            f_.P1 = Coin(*pm, f_.Ind1);
            f_.P2 = z.PointAvant(f_.Ind1)->GetPoint();
            f_.P3 = z.PointApres(f_.Ind1)->GetPoint();
        } else if (partie_ == 3) {
            f_.Ind2 = (f_.Ind1 + 1) % z.NombrePoints();
            f_.P1 = Coin(*pm, f_.Ind1);
            f_.P2 = Coin(*pm, f_.Ind2);
            f_.P3 = z.PointAvant(f_.Ind1)->GetPoint();
            p4_ = z.PointApres(f_.Ind2)->GetPoint();
        } else {
            f_.DessinerPlanMasseEcran(*pm, 1, f_.Face, true);
        }
        f_.Origine_Dep = f_.P1;
        FantomeSelonPartie(*pm);
        BasculerFantome(false);
        return;
    }
    model::TPlanMasse* pm = pm0_;
    if (!f_.Valide || pm == nullptr || !f_.Vd->ListP.IsDansListe(pm))
        return;
    if (phase == TChild::TPhaseGlisser::Suivre) {
        TPoint d{};
        TPoint q = p;
        if (partie_ == 1) {
            foundation::BloquerSelonShift(q, f_.Origine_Dep, e.Shift);
            if (q == f_.P1)
                return;
        } else {
            foundation::DeplacementSelonShift(f_.Old, p, e.Shift, d);
            f_.Old = p;
            if (d == TPoint{})
                return;
        }
        BasculerFantome(true);
        try {
            if (partie_ == 1) {
                f_.P1 = q;
            } else if (partie_ == 3) {
                foundation::DeplacerPoint(f_.P1, d);
                foundation::DeplacerPoint(f_.P2, d);
            } else {
                pm->Deplacer(d);
            }
        } catch (const std::exception&) {
            // A move past the coordinate range is not made.
        }
        FantomeSelonPartie(*pm);
        BasculerFantome(false);
        return;
    }
    if (phase != TChild::TPhaseGlisser::Fin)
        return;
    BasculerFantome(true);
    fantome_.clear();
    model::TZoneCuivre& z = pm->Forme;
    if (partie_ == 1 && f_.Ind1 < z.NombrePoints()) {
        z.GetPoint(f_.Ind1)->SetPoint(f_.P1);
    } else if (partie_ == 3 && f_.Ind1 < z.NombrePoints() && f_.Ind2 < z.NombrePoints()) {
        z.GetPoint(f_.Ind1)->SetPoint(f_.P1);
        z.GetPoint(f_.Ind2)->SetPoint(f_.P2);
    }
    f_.Valide = false;
    f_.IndiceDep = 0;
    partie_ = 0;
    f_.ActionModifiee();
    f_.ValiderChangementAction();
    f_.Rafraichir(false);
}

// ---- Deletion and editing of a plane

void TOutilPlansMasse::Supprimer(const TChoixObjet& choix) {
    model::TPlanMasse* pm = TOutilPlansMasse::PlanChoisi(f_, choix);
    if (pm == nullptr)
        return;
    f_.ExecuterCommande("Supprimer le plan de masse", [&] {
        PlanSupprime(pm);
        f_.Surbrillance().ListPmBrille.DeleteObjet(pm);
        f_.Vd->ListP.FreeDelete(choix.Indice);
        return true;
    });
    f_.Rafraichir(false);
}

void TOutilPlansMasse::Modifier(const TChoixObjet& choix, bool droit) {
    model::TPlanMasse* pm = TOutilPlansMasse::PlanChoisi(f_, choix);
    if (pm == nullptr)
        return;
    bool change = false;
    if (!droit) {
        // What the dialog changed stays, after OK or after Cancel once the
        // parameters dialog has computed the plane.
        model::TChangement changement(f_, "");
        dialogs::TDlg130 dlg(*f_.Vd, *pm, &f_);
        dlg.Changement = &changement;
        dlg.exec();
        change = changement.Change();
        changement.Valider();
    } else {
        change = f_.ExecuterCommande("Recalcul du plan de masse", [&] {
            return dialogs::CalculerPlanMasse(*f_.Vd, *pm, pm->AvecGuiNR) == model::kPlanCalcule;
        });
    }
    if (!change)
        return;
    f_.Vd->ListP.ClasserTous();
    f_.Rafraichir(false);
}

} // namespace editor
