/*
 * Turns key strokes in a board window into scrolling, moves of the board and commands. Key-down
 * comes first and leaves in ToucheOK whether it used the key; key-press then looks the character
 * up in the command table if it did not. The handlers called from there read the cursor anew
 * through SousLeCurseur and either pass the key to a tool or act on the window and its board
 * themselves. Changes to tracks, pads and the ground plane made here run inside ExecuterCommande,
 * whose function returns false when nothing was changed.
 */
#include "board/editor/key_table.h"
#include "board/editor/command_table.h"
#include "board/editor/commands/view_commands.h"

#include "board/editor/child.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/nets/list_figure.h"
#include "foundation/geometry.h"
#include "foundation/report_page.h"
#include "foundation/ui/drawing_surface.h"
#include "model/background_image.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"

#include <QApplication>
#include <QColorDialog>
#include <QScrollBar>

namespace editor {

namespace {

using enum model::TMode;
using TGenre = TEvenementOutil::TGenre;

QColor EnQColor(platform::TColor c) {
    return QColor(platform::RougeDe(c), platform::VertDe(c), platform::BleuDe(c));
}

} // namespace

// The unit is a hundredth of a millimetre, so 254 is the 2.54 mm step. FormKeyDown reads (0, 0) as
// "not an arrow", so no arrow may be given a zero move.
platform::TPoint DeplacementFleche(int key) {
    switch (key) {
    case Qt::Key_Left:
        return {-254, 0};
    case Qt::Key_Up:
        return {0, -254};
    case Qt::Key_Right:
        return {254, 0};
    case Qt::Key_Down:
        return {0, 254};
    default:
        return {0, 0};
    }
}

// Tests just the end the step goes towards, so an index already outside the range can still come
// back. With max 24, index 24 and delta 1 give 25 and thus no value; index 30 and delta -1 give
// 29.
std::optional<int> IndexDecale(int index, int delta, int max) {
    const int i = index + delta;
    if ((delta < 0 && i < 0) || (delta > 0 && i > max))
        return std::nullopt;
    return i;
}

char32_t ToucheEnMajuscule(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// ToucheOK starts as true and goes back to false on the two paths that leave the key alone.
// FormKeyPress depends on it, so a new early return here must leave it right.
void TChild::FormKeyDown(QObject*, int& key, platform::TShiftState shift) {
    ToucheOK = true;
    constexpr platform::TShiftState kModificateurs = platform::ssShift | platform::ssCtrl |
                                                     platform::ssAlt | platform::ssLeft |
                                                     platform::ssRight | platform::ssMiddle;
    if ((shift & kModificateurs) != 0) {
        const platform::TPoint dep = DeplacementFleche(key);
        // This test stands before the switch, so Escape held with a modifier is left to key-press
        // too, as are capitals typed with Shift.
        if (dep == platform::TPoint{}) {
            ToucheOK = false;
            return;
        }
        ExecuterCommande({}, [this, dep] {
            Vd->Deplacer(dep);
            return true;
        });
        Rafraichir(false);
        return;
    }
    QScrollBar* h = SB->horizontalScrollBar();
    QScrollBar* v = SB->verticalScrollBar();
    switch (key) {
    case Qt::Key_Escape:
        // ToucheOK stays true, so the character that Escape also produces is dropped by
        // FormKeyPress.
        Modes().Echap();
        return;
    case Qt::Key_Left:
        // The scroll bar clamps the value to its range, so the ends need no test here.
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        break;
    default:
        ToucheOK = false;
        return;
    }
    Rafraichir(false);
}

void TChild::FormKeyPress(QObject*, char32_t& key) {
    if (ToucheOK)
        return;
    const TDeclarationCommande* d = CommandeDeTouche(key);
    if (d == nullptr || d->Executer == nullptr) {
        model::AfficherStatutBip("Touche non active");
        return;
    }
    // The key goes in as typed, which lets a handler tell j from J.
    TAppelCommande a{frame_, this, key};
    d->Executer(a);
}

namespace touches {

namespace {

// The cursor in the window and on the board, and the key as the tools get
// it.
struct TSousLeCurseur {
    platform::TPoint Ecran;
    platform::TPoint Point;
    TEvenementOutil Ev;
};

// Keeps both the window position, which the searches for pads and segments take, and the board
// point converted with 4 as third argument. PoserCroix and Origine convert Ecran again because
// they pass 0 there.
TSousLeCurseur SousLeCurseur(const TAppelCommande& a) {
    TSousLeCurseur r;
    r.Ecran = a.C->PositionCurseur();
    r.Point = a.C->EcranVersCircuit(r.Ecran.X, r.Ecran.Y, 4);
    r.Ev.Genre = TGenre::Touche;
    r.Ev.Touche = ToucheEnMajuscule(a.Touche);
    r.Ev.X = r.Ecran.X;
    r.Ev.Y = r.Ecran.Y;
    r.Ev.Curseur = r.Point;
    return r;
}

// The tool group of the editing modes.
IOutilsEdition& Outils(const TAppelCommande& a) {
    return a.C->Modes().Outils();
}

bool PisteEnPlacement(const TChild& c) {
    return (c.Mode == mPisteNew || c.Mode == mGuideRouter) && c.Valide;
}

} // namespace

void Zoom(TAppelCommande& a) {
    TChild& c = *a.C;
    // Taken before the zoom changes, so that centring later aims at the place the cursor was on.
    const platform::TPoint p = SousLeCurseur(a).Point;
    const bool plus = a.Touche == U'+';
    // Goes in as the current zoom and holds the new one if the search succeeds; at either end of
    // the scale the window is left alone.
    double z = c.Zoom;
    const bool ok =
        plus ? foundation::ZoomSuivant(z, c.Zoom) : foundation::ZoomPrecedent(z, c.Zoom);
    if (!ok) {
        model::AfficherStatutBip(plus ? "Pas de zoom supérieur" : "Pas de zoom inférieur");
        return;
    }
    if (model::OptionCourante().Souris.ZoomSurCurseur) {
        if (c.CommandesVue().ChangerZoom(true, false, z))
            c.CommandesVue().CentrerSur(p);
    } else {
        c.CommandesVue().ChangerZoom(true, true, z);
    }
}

void OutilComposants(TAppelCommande& a) {
    Outils(a).Composants(a.C->Mode, SousLeCurseur(a).Ev);
}

void Largeur(TAppelCommande& a) {
    // The index runs from 0 to 24; at an end the key does nothing, without a beep. The lower key 1
    // steps down here, whereas 4 and 7 step up in Grille and Accro.
    if (const auto i = IndexDecale(a.C->MDIState.Index.Largeur, a.Touche == U'1' ? -1 : 1, 24))
        a.C->CommandesVue().ChangerLargeur(*i);
}

void Grille(TAppelCommande& a) {
    if (const auto i = IndexDecale(a.C->MDIState.Index.Grille, a.Touche == U'4' ? 1 : -1, 12))
        a.C->CommandesVue().ChangerGrille_Pas(*i);
}

void Accro(TAppelCommande& a) {
    if (const auto i = IndexDecale(a.C->MDIState.Index.Accro, a.Touche == U'7' ? 1 : -1, 13))
        a.C->CommandesVue().ChangerAccro(*i, true);
}

void CouleurSurbrillance(TAppelCommande& a) {
    TChild& c = *a.C;
    platform::TColor& couleur = c.Surbrillance().CouleurBrill;
    const QColor q = QColorDialog::getColor(EnQColor(couleur), &c, "Surbrillance");
    if (q.isValid()) {
        couleur = platform::RGB(q.red(), q.green(), q.blue());
        c.Rafraichir(false);
    }
}

void OutilSurbrillance(TAppelCommande& a) {
    Outils(a).Surbrillance(a.C->Mode, SousLeCurseur(a).Ev);
}

void OutilEnCours(TAppelCommande& a) {
    TChild& c = *a.C;
    // Outside a placement the key does nothing. mDeplacer goes to the component tool just for
    // IndiceDep 1; with another value, or in a mode not named below, the key is dropped.
    if (!c.Valide)
        return;
    const TEvenementOutil ev = SousLeCurseur(a).Ev;
    if (c.Mode == mPisteNew || c.Mode == mGuideRouter)
        Outils(a).Pistes(c.Mode, ev);
    else if (c.Mode == mComposantNew || (c.Mode == mDeplacer && c.IndiceDep == 1))
        Outils(a).Composants(c.Mode, ev);
    else if (c.Mode == mBlockDeplacer)
        Outils(a).Blocs(c.Mode, ev);
}

void CentrerSurCurseur(TAppelCommande& a) {
    a.C->CommandesVue().CentrerSur(SousLeCurseur(a).Point);
}

void PisteAutreFace(TAppelCommande& a) {
    TChild& c = *a.C;
    const TSousLeCurseur s = SousLeCurseur(a);
    if (c.Mode == mZoneNew && c.Valide) {
        Outils(a).PlansMasse(c.Mode, s.Ev);
        return;
    }
    // The whole track under the cursor to the other face; no track, no
    // undo level.
    model::TSegment* seg = c.ChercherSegment(s.Ecran);
    c.ExecuterCommande("Changer de face une piste", [&c, seg] {
        if (seg == nullptr)
            return false;
        // The number is what ties the segments together. Each one is turned from its own face, so
        // a track running on both faces has its two parts exchanged.
        const int32_t piste = seg->Piste;
        for (model::TSegment* x : c.Vd->ListS)
            if (x->Piste == piste)
                x->Face = model::FaceInverse(x->Face);
        return true;
    });
}

void OriginePastille(TAppelCommande& a) {
    if (model::TPastille* pa = a.C->ChercherPastille(SousLeCurseur(a).Ecran))
        a.C->CommandesVue().PlacerOrigine(pa->Pos, 1);
}

void PoserCroix(TAppelCommande& a) {
    TChild& c = *a.C;
    const platform::TPoint e = SousLeCurseur(a).Ecran;
    const platform::TPoint p = c.EcranVersCircuit(e.X, e.Y, 0);
    c.Croix.Visible = true;
    c.Croix.LPoint.DeletePoint(p);
    c.Croix.LPoint.AddPoint(p);
    c.Rafraichir(false);
}

void EffacerCroix(TAppelCommande& a) {
    a.C->Croix.Visible = false;
    a.C->Croix.LPoint.FreeObjetPointe();
    a.C->Rafraichir(false);
}

void ImageFondVisible(TAppelCommande& a) {
    TChild& c = *a.C;
    model::TImageFond* f = c.Vd->Dive.ImageFond.get();
    if (f != nullptr && f->FichierValide) {
        // Done without ExecuterCommande, so the revision has to be changed by hand.
        f->Visible = !f->Visible;
        c.ChangerRevision();
        c.Rafraichir(false);
    }
}

void NoyerPiste(TAppelCommande& a) {
    // Works on the one segment under the cursor, not on its whole track as PisteAutreFace does. If
    // it already has the wanted attribute the function returns false, so repeating the key adds no
    // undo level.
    model::TSegment* seg = a.C->ChercherSegment(SousLeCurseur(a).Ecran);
    const bool noye = a.Touche == U'j';
    a.C->ExecuterCommande({}, [seg, noye] {
        if (seg == nullptr)
            return false;
        const model::TSetAttSegment att = noye ? model::kAttNoyePM : model::kAttNone;
        if (seg->Attribut == att)
            return false;
        seg->Attribut = att;
        return true;
    });
}

void CalculerPlanPrincipal(TAppelCommande& a) {
    TChild& c = *a.C;
    // The snapshot goes again when the computation fails.
    c.ExecuterCommande("Calcul du plan de masse principal", [&c] {
        return c.Vd->PMasse.Calculer(c.Vd->FileName, c.Vd->ListS, c.Vd->ListC, c.Vd->ListB,
                                     c.Vd->PMasse.AvecGuiNR) == model::kPlanCalcule;
    });
    c.Rafraichir(false);
}

void Origine(TAppelCommande& a) {
    const platform::TPoint e = SousLeCurseur(a).Ecran;
    a.C->CommandesVue().PlacerOrigine(a.C->EcranVersCircuit(e.X, e.Y, 0),
                                      ToucheEnMajuscule(a.Touche) == U'O' ? 1 : 2);
}

void OutilPistes(TAppelCommande& a) {
    TChild& c = *a.C;
    const bool t = ToucheEnMajuscule(a.Touche) == U'T';
    // T is held back while StrapEnCours is set; S still goes through.
    if (PisteEnPlacement(c) && !(t && c.StrapEnCours))
        Outils(a).Pistes(c.Mode, SousLeCurseur(a).Ev);
}

void FacePastille(TAppelCommande& a) {
    model::TComposant* com = nullptr;
    model::TPastille* pa = a.C->ChercherPastille(SousLeCurseur(a).Ecran, &com);
    if (pa == nullptr)
        return;
    a.C->ExecuterCommande({}, [pa, com] {
        // Successive presses go round: fCu to kSetCo, fCo to kSetCuCo, fCuCo to kSetCu. Another
        // drawn face changes nothing.
        switch (pa->FaceDessin()) {
        case model::TFace::fCu:
            pa->Face = model::kSetCo;
            break;
        case model::TFace::fCo:
            pa->Face = model::kSetCuCo;
            break;
        case model::TFace::fCuCo:
            pa->Face = model::kSetCu;
            break;
        default:
            return false;
        }
        if (com != nullptr)
            com->SetDiversFace();
        return true;
    });
}

void Reseau(TAppelCommande& a) {
    a.C->RechercherReseau(SousLeCurseur(a).Ecran, ToucheEnMajuscule(a.Touche) == U'W' ? 1 : 2);
}

void OutilConnexions(TAppelCommande& a) {
    Outils(a).Connexions(a.C->Mode, SousLeCurseur(a).Ev);
}

} // namespace touches

} // namespace editor
