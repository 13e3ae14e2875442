#include "board/editor/key_table.h"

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

std::optional<int> IndexDecale(int index, int delta, int max) {
    const int i = index + delta;
    if ((delta < 0 && i < 0) || (delta > 0 && i > max))
        return std::nullopt;
    return i;
}

char32_t ToucheEnMajuscule(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

void TChild::FormKeyDown(QObject*, int& key, platform::TShiftState shift) {
    ToucheOK = true;
    constexpr platform::TShiftState kModificateurs = platform::ssShift | platform::ssCtrl |
                                                     platform::ssAlt | platform::ssLeft |
                                                     platform::ssRight | platform::ssMiddle;
    if ((shift & kModificateurs) != 0) {
        const platform::TPoint dep = DeplacementFleche(key);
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
        Modes().Echap();
        return;
    case Qt::Key_Left:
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
    const platform::TPoint ecran = PositionCurseur();
    const platform::TPoint p = EcranVersCircuit(ecran.X, ecran.Y, 4);
    const char32_t k = ToucheEnMajuscule(key);
    TEvenementOutil ev;
    ev.Genre = TGenre::Touche;
    ev.Touche = k;
    ev.X = ecran.X;
    ev.Y = ecran.Y;
    ev.Curseur = p;
    IOutilsEdition& outils = Modes().Outils();
    const model::TOption& o = model::OptionCourante();
    const bool piste = (Mode == mPisteNew || Mode == mGuideRouter) && Valide;
    switch (k) {
    case U' ':
        RafraichirDepuisLeCircuit();
        return;
    case U'*':
        Btn_VueEntier();
        return;
    case U'+':
    case U'-': {
        double z = Zoom;
        const bool ok =
            k == U'+' ? foundation::ZoomSuivant(z, Zoom) : foundation::ZoomPrecedent(z, Zoom);
        if (!ok) {
            model::AfficherStatutBip(k == U'+' ? "Pas de zoom supérieur" : "Pas de zoom inférieur");
            return;
        }
        if (o.Souris.ZoomSurCurseur) {
            if (ChangerZoom(true, false, z))
                CentrerSur(p);
        } else {
            ChangerZoom(true, true, z);
        }
        return;
    }
    case U',':
    case U'?':
    case U'N':
        outils.Composants(Mode, ev);
        return;
    case U'1':
        if (const auto i = IndexDecale(MDIState.Index.Largeur, -1, 24))
            ChangerLargeur(*i);
        return;
    case U'2':
        if (const auto i = IndexDecale(MDIState.Index.Largeur, 1, 24))
            ChangerLargeur(*i);
        return;
    case U'4':
        if (const auto i = IndexDecale(MDIState.Index.Grille, 1, 12))
            ChangerGrille_Pas(*i);
        return;
    case U'5':
        if (const auto i = IndexDecale(MDIState.Index.Grille, -1, 12))
            ChangerGrille_Pas(*i);
        return;
    case U'7':
        if (const auto i = IndexDecale(MDIState.Index.Accro, 1, 13))
            ChangerAccro(*i, true);
        return;
    case U'8':
        if (const auto i = IndexDecale(MDIState.Index.Accro, -1, 13))
            ChangerAccro(*i, true);
        return;
    case U'<': {
        platform::TColor& couleur = Surbrillance().CouleurBrill;
        const QColor c = QColorDialog::getColor(EnQColor(couleur), this, "Surbrillance");
        if (c.isValid()) {
            couleur = platform::RGB(c.red(), c.green(), c.blue());
            Rafraichir(false);
        }
        return;
    }
    case U'A':
    case U'B':
    case U'L':
    case U'M':
    case U'Y':
        outils.Surbrillance(Mode, ev);
        return;
    case U'C':
        if (!Valide)
            return;
        if (Mode == mPisteNew || Mode == mGuideRouter)
            outils.Pistes(Mode, ev);
        else if (Mode == mComposantNew || (Mode == mDeplacer && IndiceDep == 1))
            outils.Composants(Mode, ev);
        else if (Mode == mBlockDeplacer)
            outils.Blocs(Mode, ev);
        return;
    case U'D':
        Btn_Detection();
        return;
    case U'E':
        CentrerSur(p);
        return;
    case U'F': {
        if (Mode == mZoneNew && Valide) {
            outils.PlansMasse(Mode, ev);
            return;
        }
        // The whole track under the cursor to the other face; no track, no
        // undo level.
        model::TSegment* seg = ChercherSegment(ecran);
        ExecuterCommande("Changer de face une piste", [this, seg] {
            if (seg == nullptr)
                return false;
            const int32_t piste = seg->Piste;
            for (model::TSegment* s : Vd->ListS)
                if (s->Piste == piste)
                    s->Face = model::FaceInverse(s->Face);
            return true;
        });
        return;
    }
    case U'G':
        if (model::TPastille* pa = ChercherPastille(ecran))
            PlacerOrigine(pa->Pos, 1);
        return;
    case U'H': {
        if (key == U'h') {
            const platform::TPoint c = EcranVersCircuit(ecran.X, ecran.Y, 0);
            Croix.Visible = true;
            Croix.LPoint.DeletePoint(c);
            Croix.LPoint.AddPoint(c);
        } else {
            Croix.Visible = false;
            Croix.LPoint.FreeObjetPointe();
        }
        Rafraichir(false);
        return;
    }
    case U'I': {
        model::TImageFond* f = Vd->Dive.ImageFond.get();
        if (f != nullptr && f->FichierValide) {
            f->Visible = !f->Visible;
            ChangerRevision();
            Rafraichir(false);
        }
        return;
    }
    case U'J': {
        model::TSegment* seg = ChercherSegment(ecran);
        const bool noye = key == U'j';
        ExecuterCommande({}, [seg, noye] {
            if (seg == nullptr)
                return false;
            const model::TSetAttSegment a = noye ? model::kAttNoyePM : model::kAttNone;
            if (seg->Attribut == a)
                return false;
            seg->Attribut = a;
            return true;
        });
        return;
    }
    case U'K': {
        // The snapshot goes again when the computation fails.
        ExecuterCommande("Calcul du plan de masse principal", [this] {
            return Vd->PMasse.Calculer(Vd->FileName, Vd->ListS, Vd->ListC, Vd->ListB,
                                       Vd->PMasse.AvecGuiNR) == model::kPlanCalcule;
        });
        Rafraichir(false);
        return;
    }
    case U'O':
    case U'Q':
        PlacerOrigine(EcranVersCircuit(ecran.X, ecran.Y, 0), k == U'O' ? 1 : 2);
        return;
    case U'P':
        foundation::HTMLJournal().Afficher();
        return;
    case U'R':
        AfficherCacherRegle();
        return;
    case U'S':
        if (piste)
            outils.Pistes(Mode, ev);
        return;
    case U'T':
        if (piste && !StrapEnCours)
            outils.Pistes(Mode, ev);
        return;
    case U'U':
        Btn_Face();
        return;
    case U'V': {
        model::TComposant* com = nullptr;
        model::TPastille* pa = ChercherPastille(ecran, &com);
        if (pa == nullptr)
            return;
        ExecuterCommande({}, [pa, com] {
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
        return;
    }
    case U'W':
    case U'X':
        RechercherReseau(ecran, k == U'W' ? 1 : 2);
        return;
    case U'Z':
        outils.Connexions(Mode, ev);
        return;
    default:
        model::AfficherStatutBip("Touche non active");
        return;
    }
}

} // namespace editor
