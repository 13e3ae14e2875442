// The object tools (move, delete, modify, information), the picks, board texts, component fields
// and images.
#include "board/editor/child.h"

#include "board/dialogs/image_dialog.h"
#include "board/dialogs/text_dialog.h"
#include "board/editor/frame_pictures.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"
#include "platform/ui/qt_canvas.h"
#include "render/board_drawing.h"
#include "render/drawing.h"

#include <QImage>

#include <memory>

namespace editor {

using model::TMode;
using platform::TPoint;
using platform::TRect;
using TGenre = TEvenementOutil::TGenre;

namespace {

TChoixObjet Choix(const TPrise& p) {
    return {p.Indice, p.Partie, p.Indice2, p.Pastille};
}

TAppuiObjet Appui(const TEvenementOutil& e) {
    TAppuiObjet a;
    a.Ecran = {e.X, e.Y};
    a.Bouton = e.Bouton == TBoutonSouris::Gauche   ? 1
               : e.Bouton == TBoutonSouris::Droit  ? 2
               : e.Bouton == TBoutonSouris::Milieu ? 3
                                                   : 0;
    a.Shift = e.Shift;
    return a;
}

TFiltreObjets Filtre(const dialogs::TDetection& d) {
    return {d.Pastille, d.Champ, d.Piste, d.Bordure, d.Texte, d.Connexion, d.PlanM, d.Logo};
}

TPoint Moins(TPoint a, TPoint b) {
    return {a.X - b.X, a.Y - b.Y};
}

// The frame's size in pixels.
TPoint Taille(const TRect& r) {
    return {r.Right - r.Left, r.Bottom - r.Top};
}

} // namespace

// ---- Picks

TPrises TChild::Prises() const {
    const render::TParamDessin param = EtatFenetre().ParamDessin;
    // One measuring canvas per pick, in the board drawing's fonts.
    auto image = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    auto canvas = std::make_shared<platform::QtCanvas>(*image);
    TMesureEcran mesure = [image, canvas, param](const std::string& texte,
                                                 const foundation::TPolice& police) {
        render::PoliceDessin(*canvas, param, police);
        return canvas->TextExtent(texte);
    };
    if (!IndexPrises || RevisionIndex != revision_) {
        IndexPrises = std::make_shared<const TIndexPrises>(TIndexPrises::Construire(*Vd));
        RevisionIndex = revision_;
    }
    return TPrises(*Vd, Vue(), Face, std::move(mesure), IndexPrises.get());
}

namespace {
// A picture's frame on the screen needs the view only: no pick index is
// built for it (the window draws the frames at every repaint).
TRect CadreLogoVue(const TChild& c, const model::TCustomLogo& logo) {
    return TPrises(*c.Vd, c.Vue(), c.Face, {}, nullptr).CadreLogoEcran(logo);
}
} // namespace

TChoixObjet TChild::Chercher(TRecherche recherche, TPoint p) const {
    return Choix((Prises().*recherche)(p));
}

TRect TChild::CadreTexteEcran(const model::TTexteKV& texte) const {
    return Prises().CadreTexteEcran(texte);
}

platform::TTailleTexte TChild::TailleTexteEcran(const std::string& texte,
                                                const foundation::TPolice& police) const {
    return Prises().TailleTexteEcran(texte, police);
}

bool TChild::ConfirmerSuppression(const std::string& op) {
    if (model::OptionCourante().ConfirmerDelete &&
        foundation::AfficherMessage(op + " ?", foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
            foundation::TReponseMessage::Oui)
        return false;
    return true;
}

// ---- Ghosts and hover feedback

void TChild::DessinerFantome(std::optional<TRect> r) {
    auto cadre = [this](const TRect& f) {
        DessinerSurCalque(
            [f](platform::Canvas& c) {
                CrayonInverse(c, platform::TPenStyle::psSolid, 1);
                c.Rectangle(f.Left, f.Top, f.Right, f.Bottom);
            },
            0);
    };
    if (FantomeObjet)
        cadre(*FantomeObjet);
    FantomeObjet = r;
    if (FantomeObjet)
        cadre(*FantomeObjet);
}

namespace {

void DefinirCurseur(TChild& c, const std::string& nom) {
    // The mode machine sets its own cursors too: the tool's is set each time.
    if (nom == "=")
        return;
    c.CurseurObjet = nom;
    for (int n = kPremierCurseur; !nom.empty() && n <= kDernierCurseur; ++n)
        if (NomCurseur(n) == nom) {
            c.SB->viewport()->setCursor(Curseur(n));
            return;
        }
    c.SB->viewport()->setCursor(Qt::ArrowCursor);
}

void Afficher(TChild& c, const TSurvol& s, bool renseigner) {
    DefinirCurseur(c, s.Curseur);
    if (renseigner)
        model::AfficherStatut(s.Statut);
    else if (s.Gauche.empty())
        model::AfficherStatut("");
    else
        model::AfficherAideSouris(s.Gauche, s.Droite, s.Echap);
    if (s.EcrireInfo)
        model::AfficherInfoToolW(s.Info);
}

// The board point of a pixel, snapped.
TPoint Accroche(const TChild& c, TPoint ecran) {
    return c.EcranVersCircuit(ecran.X, ecran.Y, 0);
}

// ---- Drags of texts (IndiceDep 5), fields (4) and images (7)

// The ghost of a text or field frame at a screen anchor: P3 holds the
// frame's corner from the anchor, P2 its size.
TRect CadreA(const TChild& c, TPoint ancre) {
    const TPoint coin{ancre.X + c.P3.X, ancre.Y + c.P3.Y};
    return {coin.X, coin.Y, coin.X + c.P2.X, coin.Y + c.P2.Y};
}

foundation::TChamp* ChampDep(TChild& c) {
    if (c.Cm0_mem == nullptr || c.Ind2 < 1 || c.Ind2 > 4)
        return nullptr;
    return &c.Cm0_mem->Champ[c.Ind2];
}

// The position a text, field or image takes for the cursor: the snapped
// point of (cursor - Decal), X kept while Alt is held, Y while Ctrl is.
TPoint PositionGlissee(const TChild& c, const TEvenementOutil& e) {
    TPoint p = Accroche(c, Moins({e.X, e.Y}, c.Decal));
    foundation::BloquerSelonShift(p, c.Origine_Dep, e.Shift);
    return p;
}

void DebutGlisser(TChild& c, const TEvenementOutil& e, TPoint ancreEcran, const TRect& cadre,
                  TPoint pos) {
    c.P1 = ancreEcran;
    c.P2 = Taille(cadre);
    c.P3 = {cadre.Left - ancreEcran.X, cadre.Top - ancreEcran.Y};
    c.Decal = Moins({e.X, e.Y}, c.P1);
    c.Nw = Accroche(c, {e.X, e.Y});
    c.Old = c.Nw;
    c.Origine_Dep = pos;
    c.DessinerFantome(CadreA(c, c.P1));
    c.Valide = true;
}

void FinGlisser(TChild& c) {
    c.DessinerFantome(std::nullopt);
    c.Valide = false;
    c.IndiceDep = 0;
    c.ActionModifiee();
    c.ValiderChangementAction();
    c.Rafraichir(false);
}

// A text or field frame follows the cursor.
void SuivreCadre(TChild& c, const TEvenementOutil& e) {
    const TPoint p = PositionGlissee(c, e);
    if (p == c.Nw)
        return;
    c.Nw = p;
    c.P1 = c.CircuitVersEcran(p);
    c.DessinerFantome(CadreA(c, c.P1));
}

void GlisserTexte(TChild& c, TChild::TPhaseGlisser phase, const TEvenementOutil& e) {
    model::TTexteKV* t = c.T0_mem;
    if (t == nullptr)
        return;
    switch (phase) {
    case TChild::TPhaseGlisser::Debut:
        c.OuvrirChangementAction("Déplacer le texte");
        c.DessinerTexte(*t, 1, false, c.Face, true);
        DebutGlisser(c, e, c.CircuitVersEcran(t->Pos), c.CadreTexteEcran(*t), t->Pos);
        break;
    case TChild::TPhaseGlisser::Suivre:
        SuivreCadre(c, e);
        break;
    case TChild::TPhaseGlisser::Fin:
        t->Pos = PositionGlissee(c, e);
        FinGlisser(c);
        break;
    default:
        break;
    }
}

void GlisserChamp(TChild& c, TChild::TPhaseGlisser phase, const TEvenementOutil& e) {
    foundation::TChamp* champ = ChampDep(c);
    if (champ == nullptr)
        return;
    switch (phase) {
    case TChild::TPhaseGlisser::Debut:
        c.OuvrirChangementAction("Déplacer le champ");
        c.DessinerComposant(*c.Cm0_mem, 4, c.Face, false, true);
        c.DessinerChamp(*champ, 1);
        DebutGlisser(c, e, c.CircuitVersEcran(champ->Pos), c.Prises().CadreChampEcran(*champ),
                     champ->Pos);
        break;
    case TChild::TPhaseGlisser::Suivre:
        SuivreCadre(c, e);
        break;
    case TChild::TPhaseGlisser::Fin:
        champ->Pos = PositionGlissee(c, e);
        c.DessinerComposant(*c.Cm0_mem, 2, c.Face, false, true);
        FinGlisser(c);
        break;
    default:
        break;
    }
}

void GlisserLogo(TChild& c, TChild::TPhaseGlisser phase, const TEvenementOutil& e) {
    model::TLogoKV* l = c.Log_mem;
    if (l == nullptr)
        return;
    switch (phase) {
    case TChild::TPhaseGlisser::Debut:
        c.OuvrirChangementAction("Déplacer l'image");
        c.DessinerLogo(*l, 1, c.Face, true);
        c.P1 = c.CircuitVersEcran(l->Pos);
        c.Decal = Moins({e.X, e.Y}, c.P1);
        c.Nw = Accroche(c, {e.X, e.Y});
        c.Old = c.Nw;
        c.Origine_Dep = l->Pos;
        c.DessinerFantome(CadreLogoVue(c, *l));
        c.Valide = true;
        break;
    case TChild::TPhaseGlisser::Suivre: {
        const TPoint p = PositionGlissee(c, e);
        if (p == c.Nw)
            return;
        c.Nw = p;
        l->Pos = p;
        c.DessinerFantome(CadreLogoVue(c, *l));
        break;
    }
    case TChild::TPhaseGlisser::Fin:
        l->Pos = PositionGlissee(c, e);
        FinGlisser(c);
        break;
    default:
        break;
    }
}

// The drag of IndiceDep, in a phase.
void Glisser(TChild& c, TChild::TPhaseGlisser phase, const TEvenementOutil& e) {
    const TChoixObjet& ch = c.ChoixDep;
    switch (c.IndiceDep) {
    case 1:
        c.GlisserComposant(phase, ch, e);
        break;
    case 2:
    case 8:
        c.GlisserPiste(c.IndiceDep, phase, ch, e);
        break;
    case 3:
    case 10:
        c.GlisserBordure(c.IndiceDep, phase, ch, e);
        break;
    case 4:
        GlisserChamp(c, phase, e);
        break;
    case 5:
        GlisserTexte(c, phase, e);
        break;
    case 6:
    case 9:
        c.GlisserPlanMasse(c.IndiceDep, phase, ch, e);
        break;
    case 7:
        GlisserLogo(c, phase, e);
        break;
    default:
        break;
    }
}

// ---- The four tools

void AppuiDeplacer(TChild& c, const TEvenementOutil& e) {
    if (c.IndiceDep == 1) {
        c.GlisserComposant(TChild::TPhaseGlisser::Appui, c.ChoixDep, e);
        return;
    }
    c.DessinerFantome(std::nullopt);
    const TPrises prises = c.Prises();
    const TChoixDeplacer ch = ChoisirDeplacer(prises, Appui(e), Filtre(c.Detection));
    c.IndiceDep = ch.IndiceDep;
    c.ChoixDep = Choix(ch.Prise);
    const model::TVardo& vd = *c.Vd;
    switch (ch.Prise.Genre) {
    case TGenreObjet::Texte:
        c.T0_mem = vd.ListT.Items(ch.Prise.Indice);
        break;
    case TGenreObjet::Champ:
        c.Cm0_mem = vd.ListC.Items(ch.Prise.Indice);
        c.Ind1 = ch.Prise.Indice;
        c.Ind2 = ch.Prise.Indice2;
        break;
    case TGenreObjet::Logo:
        c.Log_mem = vd.ListL.Items(ch.Prise.Indice);
        break;
    case TGenreObjet::Aucun:
        if (ch.Popup)
            c.AfficherMenuAction();
        else
            model::AfficherStatutBip("il n'y a pas d'objet ici");
        return;
    default:
        break;
    }
    Glisser(c, TChild::TPhaseGlisser::Debut, e);
}

void OutilDeplacer(TChild& c, const TEvenementOutil& e) {
    switch (e.Genre) {
    case TGenre::Appui:
        AppuiDeplacer(c, e);
        break;
    case TGenre::Deplacement:
        if (c.Valide)
            Glisser(c, TChild::TPhaseGlisser::Suivre, e);
        else
            Afficher(c, SurvolDeplacer(c.Prises(), {e.X, e.Y}, e.Shift, Filtre(c.Detection)),
                     false);
        break;
    case TGenre::Relache:
        if (c.Valide && c.IndiceDep != 1)
            Glisser(c, TChild::TPhaseGlisser::Fin, e);
        break;
    case TGenre::Terminer:
        c.DessinerFantome(std::nullopt);
        break;
    default:
        break;
    }
}

// A deletion of ours once agreed, as one command; the deletion says whether
// it removed anything.
void Supprimer(TChild& c, const std::string& op, const std::function<bool()>& suppression) {
    c.ExecuterCommande(op, suppression);
    c.Rafraichir(false);
}

void AppuiSupprimer(TChild& c, const TEvenementOutil& e) {
    const TPrises prises = c.Prises();
    const TAppuiObjet a = Appui(e);
    const TFiltreObjets f = Filtre(c.Detection);
    model::TVardo& vd = *c.Vd;
    TPrise r;
    bool refus = false;
    if (a.GaucheTenu()) {
        if (f.Texte && (r = prises.ChercherTexte(a.Ecran))) {
            if (c.ConfirmerSuppression("Supprimer le texte")) {
                model::TTexteKV* t = vd.ListT.Items(r.Indice);
                Supprimer(c, "Supprimer le texte", [&] {
                    c.SupprimerTexte(*t);
                    return true;
                });
                return;
            }
            refus = true;
        }
        if (f.Bordure && (r = prises.ChercherBordure(a.Ecran))) {
            if (c.ConfirmerSuppression("Supprimer la bordure")) {
                c.SupprimerBordure(Choix(r));
                return;
            }
            refus = true;
        }
        if (f.Connexion && (r = prises.ChercherGuide(a.Ecran))) {
            if (c.ConfirmerSuppression("Supprimer la connexion")) {
                c.SupprimerGuide(Choix(r));
                return;
            }
            refus = true;
        }
    }
    if (f.Pastille && !a.AvecShift() && (r = prises.ChercherComposant(a.Ecran))) {
        c.SupprimerComposant(Choix(r), e);
        return;
    }
    if (f.Piste && (r = prises.ChercherSegment(a.Ecran))) {
        if (r.Partie != 3) {
            if (c.ConfirmerSuppression("Supprimer l'angle"))
                Supprimer(c, "Supprimer l'angle", [&] { return c.SupprimerAngle(Choix(r), e); });
        } else {
            c.SupprimerPiste(Choix(r), e);
        }
        return;
    }
    if (a.GaucheTenu()) {
        if (f.PlanM && (r = prises.ChercherPlanMasse(a.Ecran))) {
            if (c.ConfirmerSuppression("Supprimer le plan de masse")) {
                c.SupprimerPlanMasse(Choix(r));
                return;
            }
            refus = true;
        }
        if (f.Logo && (r = prises.ChercherLogo(a.Ecran))) {
            if (c.ConfirmerSuppression("Supprimer l'image")) {
                model::TLogoKV* l = vd.ListL.Items(r.Indice);
                Supprimer(c, "Supprimer l'image", [&] {
                    c.SupprimerLogo(*l);
                    return true;
                });
                return;
            }
            refus = true;
        }
        // A refused deletion is no missing object.
        if (!refus)
            model::AfficherStatutBip("Pas d'objet ici");
    }
    if (a.ClicDroit())
        c.AfficherMenuAction();
}

void AppuiModifier(TChild& c, const TEvenementOutil& e) {
    const TPrises prises = c.Prises();
    const TAppuiObjet a = Appui(e);
    const TFiltreObjets f = Filtre(c.Detection);
    model::TVardo& vd = *c.Vd;
    TPrise r;
    if (a.ClicGauche() && f.Texte && (r = prises.ChercherTexte(a.Ecran))) {
        c.ModifierTexte(*vd.ListT.Items(r.Indice));
        return;
    }
    if (f.Pastille && (r = prises.ChercherPastille(a.Ecran))) {
        c.ModifierComposant(Choix(r), a.Bouton == 2, true, 0);
        return;
    }
    if (a.GaucheTenu()) {
        if (f.Champ && (r = prises.ChercherChamp(a.Ecran))) {
            const model::TComposant& com = *vd.ListC.Items(r.Indice);
            TChoixObjet ch = Choix(r);
            ch.Pastille = com.LPa.IsVide() ? nullptr : com.LPa.Items(0);
            c.ModifierComposant(ch, false, true, r.Indice2);
            return;
        }
        if (f.Logo && (r = prises.ChercherLogo(a.Ecran))) {
            c.ModifierLogo(*vd.ListL.Items(r.Indice));
            return;
        }
    }
    if (f.PlanM && (a.GaucheTenu() || a.ClicDroit()) && (r = prises.ChercherPlanMasse(a.Ecran))) {
        c.ModifierPlanMasse(Choix(r), !a.GaucheTenu());
        vd.ListP.ClasserTous();
        c.ChangerRevision();
        c.Rafraichir(false);
        return;
    }
    model::AfficherStatutBip("Pas d'objet ici");
    if (a.ClicDroit())
        c.AfficherMenuAction();
}

} // namespace

void TChild::OutilObjets(TMode mode, const TEvenementOutil& e) {
    const TFiltreObjets f = Filtre(Detection);
    const TPoint ecran{e.X, e.Y};
    // A drag abandoned by Escape leaves its ghost: it goes at the next event.
    if (!Valide && FantomeObjet)
        DessinerFantome(std::nullopt);
    switch (mode) {
    case TMode::mDeplacer:
        OutilDeplacer(*this, e);
        return;
    case TMode::mSupprimer:
        if (e.Genre == TGenre::Appui)
            AppuiSupprimer(*this, e);
        else if (e.Genre == TGenre::Deplacement)
            Afficher(*this, SurvolSupprimer(Prises(), ecran, e.Shift, f), false);
        return;
    case TMode::mModifier:
        if (e.Genre == TGenre::Appui)
            AppuiModifier(*this, e);
        else if (e.Genre == TGenre::Deplacement)
            Afficher(*this, SurvolModifier(Prises(), ecran, f), false);
        return;
    case TMode::mRenseigner:
        if (e.Genre == TGenre::Deplacement)
            Afficher(*this, SurvolRenseigner(Prises(), ecran, f), true);
        return;
    default:
        return;
    }
}

// ---- Board texts

void TChild::Btn_Texte() {
    dialogs::TNumerotationTexte n{IncrementText.First, IncrementText.Actif, IncrementText.Text};
    model::TChangement changement(*this, "");
    if (!dialogs::ExecuterDlg105(T1, foundation::TDlgActionMode::aPlacer, &n, this, changement)) {
        TerminerMode();
        return;
    }
    IncrementText = {n.First, n.Actif, n.Text};
    BtnSB(-1, true, TMode::mTexteNew);
    Valide = true;
    const TRect r = CadreTexteEcran(T1);
    P2 = Taille(r);
    // The ghost starts outside the window: it is drawn at the first move.
    DessinerFantome(std::nullopt);
    Nw = {INT32_MIN, INT32_MIN};
}

void TChild::OutilTextes(TMode mode, const TEvenementOutil& e) {
    if (mode != TMode::mTexteNew)
        return;
    const TAppuiObjet a = Appui(e);
    switch (e.Genre) {
    case TGenre::Deplacement: {
        const TPoint p = Accroche(*this, a.Ecran);
        if (p == Nw && FantomeObjet)
            return;
        Nw = p;
        T1.Pos = p;
        DessinerFantome(CadreTexteEcran(T1));
        return;
    }
    case TGenre::Appui:
        if (a.ClicGauche()) {
            OuvrirChangementAction("Nouveau texte");
            T1.Pos = Accroche(*this, a.Ecran);
            if (IncrementText.Actif && !IncrementText.First) {
                T1.Text = foundation::NomSuivant(IncrementText.Text);
                IncrementText.Text = T1.Text;
            } else {
                IncrementText.First = false;
            }
            DessinerFantome(std::nullopt);
            auto t = std::make_unique<model::TTexteKV>();
            t->Assign(T1);
            Vd->ListT.Add(std::move(t));
            ActionModifiee();
            ValiderChangementAction();
            Rafraichir(false);
        } else if (a.ClicDroit()) {
            DessinerFantome(std::nullopt);
            T1.Tourner(T1.Pos, 90);
            DessinerFantome(CadreTexteEcran(T1));
        }
        return;
    case TGenre::Terminer:
        DessinerFantome(std::nullopt);
        return;
    default:
        return;
    }
}

void TChild::ModifierTexte(model::TTexteKV& texte) {
    T1.Assign(texte);
    model::TChangement changement(*this, "");
    if (!dialogs::ExecuterDlg105(texte, foundation::TDlgActionMode::aModifier, nullptr, this,
                                 changement))
        return;
    Rafraichir(false);
}

void TChild::SupprimerTexte(model::TTexteKV& texte) {
    DessinerTexte(texte, 1, false, Face, true);
    const int i = Vd->ListT.IndexOf(&texte);
    if (i >= 0)
        Vd->ListT.FreeDelete(i);
    if (T0_mem == &texte)
        T0_mem = nullptr;
}

// ---- Images

void TChild::Btn_Logo() {
    L1.Fichier.clear();
    L1.Gra.reset();
    L1.FichierValide = false;
    L1.Prop_Ori = 0;
    L1.H = 100;
    L1.L = 300;
    L1.Face = model::kSetCu;
    L1.Prop_Garder = true;
    model::TChangement changement(*this, "");
    if (!dialogs::ExecuterDlg129(L1, foundation::TDlgActionMode::aPlacer, this, changement)) {
        TerminerMode();
        return;
    }
    BtnSB(-1, true, TMode::mLogoNew);
    Valide = true;
    Nw = EcranVersCircuit(10, 10, 0);
    Old = Nw;
    L1.Pos = Nw;
    Decal = {0, 0};
    DessinerFantome(CadreLogoVue(*this, L1));
}

void TChild::OutilImages(TMode mode, const TEvenementOutil& e) {
    if (mode != TMode::mLogoNew)
        return;
    const TAppuiObjet a = Appui(e);
    switch (e.Genre) {
    case TGenre::Deplacement: {
        const TPoint p = Accroche(*this, a.Ecran);
        if (p == Nw && FantomeObjet)
            return;
        Nw = p;
        L1.Pos = p;
        DessinerFantome(CadreLogoVue(*this, L1));
        return;
    }
    case TGenre::Appui:
        if (a.ClicGauche()) {
            OuvrirChangementAction("Nouveau logo");
            L1.Pos = Accroche(*this, a.Ecran);
            DessinerFantome(std::nullopt);
            auto l = std::make_unique<model::TLogoKV>();
            l->Assign(L1);
            Vd->ListL.Add(std::move(l));
            ActionModifiee();
            ValiderChangementAction();
            Rafraichir(false);
        } else {
            TerminerMode();
        }
        return;
    case TGenre::Terminer:
        DessinerFantome(std::nullopt);
        return;
    default:
        return;
    }
}

void TChild::ModifierLogo(model::TLogoKV& logo) {
    model::TChangement changement(*this, "");
    if (!dialogs::ExecuterDlg129(logo, foundation::TDlgActionMode::aModifier, this, changement))
        return;
    Rafraichir(false);
}

void TChild::SupprimerLogo(model::TLogoKV& logo) {
    DessinerLogo(logo, 1, Face, true);
    const int i = Vd->ListL.IndexOf(&logo);
    if (i >= 0)
        Vd->ListL.FreeDelete(i);
    if (Log_mem == &logo)
        Log_mem = nullptr;
}

void TChild::CadreLogo(platform::Canvas& c, const model::TLogoKV& logo, bool inverse,
                       platform::TColor couleurTexte) const {
    const TRect r = CadreLogoVue(*this, logo);
    if (inverse)
        CrayonInverse(c, platform::TPenStyle::psSolid, 2);
    else
        c.Pen = {couleurTexte, 2, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
    c.Brush.Style = platform::TBrushStyle::bsClear;
    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    if (logo.FichierValide)
        return;
    const std::string nom = model::NomFichierImage(logo.Fichier) + " ?";
    c.Font = {"Arial", 13, 0, 0, couleurTexte};
    const platform::TTailleTexte t = c.TextExtent(nom);
    c.TextAlign = 0;
    c.TextOut((r.Left + r.Right - t.cx) / 2, r.Top - t.cy / 2, nom);
}

void TChild::DessinerLogo(const model::TLogoKV& logo, int mode, model::TFace face,
                          bool toutesFaces) {
    if (!toutesFaces && !model::FaceDansSet(face, logo.Face))
        return;
    if (!logo.IsVisible(Vd->CVis))
        return;
    const platform::TColor couleur = model::OptionCourante().Couleur[9];
    // Erasing and drawing take the image's rectangle again from the board.
    DessinerEnMode(
        [&](platform::Canvas& c) {
            if (mode == 0 || !logo.FichierValide) {
                CadreLogo(c, logo, mode == 0, couleur);
                return;
            }
            const TRect r = CadreLogoVue(*this, logo);
            c.Pen = {couleur, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
            c.Brush = {couleur, platform::TBrushStyle::bsSolid};
            c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        },
        mode, &logo, mode == 4 ? std::optional(model::OptionCourante().Couleur[13]) : std::nullopt,
        model::OptionCourante().Couleur[13]);
}

void TChild::DessinerCadresLogos(platform::Canvas& c) const {
    const platform::TColor couleur = model::OptionCourante().Couleur[9];
    for (const model::TLogoKV* l : Vd->ListL)
        if (!l->FichierValide && l->IsVisible(Vd->CVis))
            CadreLogo(c, *l, false, couleur);
}

} // namespace editor
