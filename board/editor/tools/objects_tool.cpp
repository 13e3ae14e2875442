// The object tools: move, delete, modify and information over what the
// mouse picks; the new text and new image modes; the drawing of images.
#include "board/editor/tools/objects_tool.h"
#include "board/dialogs/image_dialog.h"
#include "board/dialogs/text_dialog.h"
#include "board/editor/child.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/tools/components_tool.h"
#include "board/editor/tools/connections_tool.h"
#include "board/editor/tools/outline_tool.h"
#include "board/editor/tools/planes_tool.h"
#include "board/editor/tools/tracks_tool.h"
#include "board/editor/window_painting.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "platform/ui/qt_canvas.h"
#include "render/board_drawing.h"
#include "render/drawing.h"

#include <QImage>

#include <functional>
#include <memory>

namespace editor {

using model::TMode;
using platform::TPoint;
using platform::TRect;
using Phase = TChild::TPhaseGlisser;
using TGenre = TEvenementOutil::TGenre;

// The pick's kind is not carried over, so whoever receives the choice must already know it, from
// IndiceDep or from the method called. The initialiser is positional and follows the field order
// of TChoixObjet.
TChoixObjet ChoixPrise(const TPrise& p) {
    return {p.Indice, p.Partie, p.Indice2, p.Pastille};
}

namespace {

TAppuiObjet Appui(const TEvenementOutil& e) {
    TAppuiObjet a;
    a.Ecran = {e.X, e.Y};
    // Buttons become 1 left, 2 right, 3 middle and 0 for none of them; AppuiModifier relies on 2
    // meaning the right button.
    a.Bouton = e.Bouton == TBoutonSouris::Gauche   ? 1
               : e.Bouton == TBoutonSouris::Droit  ? 2
               : e.Bouton == TBoutonSouris::Milieu ? 3
                                                   : 0;
    a.Shift = e.Shift;
    return a;
}

// The initialiser is positional: a flag added or moved in TFiltreObjets has to be added or moved
// here too.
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

// The board point of a pixel, snapped.
TPoint Accroche(const TChild& c, TPoint ecran) {
    return c.EcranVersCircuit(ecran.X, ecran.Y, 0);
}

// Asks op + " ?" when the options say so.
bool ConfirmerSuppression(const std::string& op) {
    // With the option off, the short circuit answers true without opening a box. With it on, only
    // a Yes counts as agreement.
    return !model::OptionCourante().ConfirmerDelete ||
           foundation::AfficherMessage(op + " ?", foundation::TTypeMessage::Confirmation,
                                       foundation::TBoutonsMessage::OuiNon) ==
               foundation::TReponseMessage::Oui;
}

// A deletion of ours once agreed, as one command; the deletion says whether
// it removed anything.
void Supprimer(TChild& c, const std::string& op, const std::function<bool()>& suppression) {
    // The window is repainted whether or not the deletion removed anything.
    c.ExecuterCommande(op, suppression);
    c.Rafraichir(false);
}

} // namespace

// ---- The ghost frame

void TFantomeCadre::Montrer(std::optional<TRect> r) {
    // The same inverting stroke both draws and erases: a frame inverted twice at the same place
    // gives the pixels back. So cadre_ must always hold exactly the frame now on the overlay.
    auto inverser = [this](const TRect& f) {
        c_.Calque().Inverser([f](platform::Canvas& c) {
            TChild::CrayonInverse(c, platform::TPenStyle::psSolid, 1);
            c.Rectangle(f.Left, f.Top, f.Right, f.Bottom);
        });
    };
    // The old frame is inverted again before cadre_ is replaced, as its coordinates are lost
    // afterwards. An empty argument therefore just erases, and a first call just draws.
    if (cadre_)
        inverser(*cadre_);
    cadre_ = r;
    if (cadre_)
        inverser(*cadre_);
}

// ---- Picks

TOutilObjets::TOutilObjets(TChild& fenetre) : f_(fenetre), fantome_(fenetre.ContexteOutil()) {}

// Gathers what a pick needs: the board, the view, the current face, a text measurer and the pick
// index. The index is kept between calls, as hover feedback asks for picks at each mouse move.
TPrises TOutilObjets::Prises() const {
    const render::TParamDessin param = f_.EtatFenetre().ParamDessin;
    // One measuring canvas per pick, in the board drawing's fonts.
    auto image = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    auto canvas = std::make_shared<platform::QtCanvas>(*image);
    // The measurer shares ownership of the image as well as the canvas, because the canvas paints
    // on that image and both must live as long as the function does. Four pixels by four are
    // enough, since text is measured here and never drawn.
    TMesureEcran mesure = [image, canvas, param](const std::string& texte,
                                                 const foundation::TPolice& police) {
        render::PoliceDessin(*canvas, param, police);
        return canvas->TextExtent(texte);
    };
    // The index is rebuilt when there is none or when the painting's revision has moved on. A
    // change to the board that leaves the revision alone would go on being picked through the old
    // index.
    if (!index_ || revisionIndex_ != f_.Peinture().Revision()) {
        index_ = std::make_shared<const TIndexPrises>(TIndexPrises::Construire(*f_.Vd));
        revisionIndex_ = f_.Peinture().Revision();
    }
    // The picks get a bare pointer to the index, so they are meant for immediate use: Oublier, or
    // a later call that rebuilds the index, may free it.
    return TPrises(*f_.Vd, f_.Vue(), f_.Face, std::move(mesure), index_.get());
}

// Drops whatever points into the board: the object being dragged, the choice made at the press and
// the index. Called when the board's objects go away, it keeps a later drag from reaching freed
// ones.
void TOutilObjets::Oublier() {
    choixDep_ = {};
    texte_ = nullptr;
    logo_ = nullptr;
    fantome_.Oublier();
    index_.reset();
    revisionIndex_ = 0;
}

// ---- Hover feedback

void TOutilObjets::DefinirCurseur(const std::string& nom) {
    // The mode machine sets its own cursors too: the tool's is set each time.
    if (nom == "=")
        return;
    curseur_ = nom;
    // Cursor names are turned back into numbers by trying each one in the range. An empty or
    // unknown name ends at the arrow, while "=" returned earlier and left the cursor as it was.
    for (int n = kPremierCurseur; !nom.empty() && n <= kDernierCurseur; ++n)
        if (NomCurseur(n) == nom) {
            f_.SB->viewport()->setCursor(Curseur(n));
            return;
        }
    f_.SB->viewport()->setCursor(Qt::ArrowCursor);
}

// With renseigner the status line shows the description of the object. Otherwise it shows the
// mouse help, and an empty left-button text clears the line so that no help from an earlier object
// stays behind.
void TOutilObjets::Afficher(const TSurvol& s, bool renseigner) {
    DefinirCurseur(s.Curseur);
    if (renseigner)
        model::AfficherStatut(s.Statut);
    else if (s.Gauche.empty())
        model::AfficherStatut("");
    else
        model::AfficherAideSouris(s.Gauche, s.Droite, s.Echap);
    if (s.EcrireInfo)
        model::AfficherInfoToolW(s.Info);
}

// ---- Drags of texts (IndiceDep 5), fields (4) and images (7)

namespace {

foundation::TChamp* ChampDep(TChild& c) {
    // Cm0_mem and Ind2 are set by the press that picks the field. Ind2 must be 1 to 4 to index
    // Champ; anything else gives null, and GlisserChamp then does nothing.
    if (c.Cm0_mem == nullptr || c.Ind2 < 1 || c.Ind2 > 4)
        return nullptr;
    return &c.Cm0_mem->Champ[c.Ind2];
}

} // namespace

TPoint TOutilObjets::PositionGlissee(const TEvenementOutil& e) const {
    // The grab offset is taken off before snapping, so it is the object's anchor that lands on the
    // grid, not the cursor. Shift then constrains the point relative to where the drag began.
    TPoint p = Accroche(f_, Moins({e.X, e.Y}, decal_));
    foundation::BloquerSelonShift(p, f_.Origine_Dep, e.Shift);
    return p;
}

// Common start of the drags handled here. Raising Valide at the end is what makes Deplacer send
// the next moves to Phase::Suivre instead of to the hover feedback.
void TOutilObjets::DebutGlisser(const TEvenementOutil& e, TPoint pos, const TRect& cadre) {
    TChild& c = f_;
    c.P1 = c.CircuitVersEcran(pos);
    // P1 must already hold the anchor's pixel. With the anchor at (100, 80) and a press at (112,
    // 85) the offset is (12, 5), so a cursor at (150, 95) later puts the anchor at (138, 90)
    // before snapping.
    decal_ = Moins({e.X, e.Y}, c.P1);
    c.Nw = Accroche(c, {e.X, e.Y});
    c.Old = c.Nw;
    c.Origine_Dep = pos;
    fantome_.Montrer(cadre);
    c.Valide = true;
}

void TOutilObjets::DebutGlisserCadre(const TEvenementOutil& e, TPoint pos, const TRect& cadre) {
    const TPoint ancre = f_.CircuitVersEcran(pos);
    // The frame is kept as a corner relative to the anchor plus a size, so following the mouse
    // needs no new text measurement. An anchor at (100, 80) with a frame starting at (96, 70)
    // gives (-4, -10); with the anchor at (138, 90) the frame then starts at (134, 80).
    coinCadre_ = {cadre.Left - ancre.X, cadre.Top - ancre.Y};
    tailleCadre_ = Taille(cadre);
    DebutGlisser(e, pos, cadre);
}

// Returns true only at the end of the drag, once pos has received the final position. While
// following, just the ghost moves and pos stays untouched, so the object keeps its place until the
// release.
bool TOutilObjets::SuivreCadre(Phase phase, const TEvenementOutil& e, TPoint& pos) {
    if (phase == Phase::Fin) {
        pos = PositionGlissee(e);
        return true;
    }
    const TPoint p = PositionGlissee(e);
    // Moves that snap to the same board point are dropped, which spares erasing and redrawing an
    // identical ghost.
    if (phase != Phase::Suivre || p == f_.Nw)
        return false;
    f_.Nw = p;
    f_.P1 = f_.CircuitVersEcran(p);
    const TPoint coin{f_.P1.X + coinCadre_.X, f_.P1.Y + coinCadre_.Y};
    fantome_.Montrer(TRect{coin.X, coin.Y, coin.X + tailleCadre_.X, coin.Y + tailleCadre_.Y});
    return false;
}

// Closes the change opened at Phase::Debut, so the caller must have written the new position
// before calling. The change is marked as modified before it is validated, and IndiceDep returns
// to 0 so that the next press makes a new pick.
void TOutilObjets::FinGlisser() {
    fantome_.Cacher();
    f_.Valide = false;
    f_.IndiceDep = 0;
    f_.ActionModifiee();
    f_.ValiderChangementAction();
    f_.Rafraichir(false);
}

void TOutilObjets::GlisserTexte(Phase phase, const TEvenementOutil& e) {
    model::TTexteKV* t = texte_;
    if (t == nullptr)
        return;
    if (phase == Phase::Debut) {
        // The change is opened before anything moves, and FinGlisser validates it.
        f_.OuvrirChangementAction("Déplacer le texte");
        f_.DessinerTexte(*t, 1, false, f_.Face, true);
        // The frame is measured once, here; SuivreCadre then shifts it without measuring again.
        DebutGlisserCadre(e, t->Pos, Prises().CadreTexteEcran(*t));
    } else if (SuivreCadre(phase, e, t->Pos)) {
        FinGlisser();
    }
}

void TOutilObjets::GlisserChamp(Phase phase, const TEvenementOutil& e) {
    // The field is looked up again at each phase from Cm0_mem and Ind2, so both must keep their
    // values from the press to the release.
    foundation::TChamp* champ = ChampDep(f_);
    if (champ == nullptr)
        return;
    if (phase == Phase::Debut) {
        f_.OuvrirChangementAction("Déplacer le champ");
        f_.DessinerComposant(*f_.Cm0_mem, 4, f_.Face, false, true);
        f_.DessinerChamp(*champ, 1);
        DebutGlisserCadre(e, champ->Pos, Prises().CadreChampEcran(*champ));
    } else if (SuivreCadre(phase, e, champ->Pos)) {
        f_.DessinerComposant(*f_.Cm0_mem, 2, f_.Face, false, true);
        FinGlisser();
    }
}

void TOutilObjets::GlisserLogo(Phase phase, const TEvenementOutil& e) {
    model::TLogoKV* l = logo_;
    if (l == nullptr)
        return;
    TChild& c = f_;
    switch (phase) {
    case Phase::Debut:
        c.OuvrirChangementAction("Déplacer l'image");
        c.images_->Dessiner(*l, 1, c.Face, true);
        DebutGlisser(e, l->Pos, c.images_->CadreEcran(*l));
        break;
    case Phase::Suivre: {
        // The image itself moves with its frame.
        const TPoint p = PositionGlissee(e);
        if (p == c.Nw)
            return;
        c.Nw = p;
        // Unlike texts and fields, the image's own Pos changes at every step, because CadreEcran
        // works the frame out from it. Origine_Dep still holds the starting point for the Shift
        // constraint.
        l->Pos = p;
        fantome_.Montrer(c.images_->CadreEcran(*l));
        break;
    }
    case Phase::Fin:
        // The position is computed again from the release event, which may differ from the last
        // move followed.
        l->Pos = PositionGlissee(e);
        FinGlisser();
        break;
    default:
        break;
    }
}

// Routes a phase by IndiceDep: 1 goes to the components, 2 and 8 to the tracks, 3 and 10 to the
// outline, 6 and 9 to the planes; fields, texts and images stay in this class. Any other value, 0
// included, does nothing. The choice saved at the press is passed each time, as later events make
// no new pick.
void TOutilObjets::Glisser(Phase phase, const TEvenementOutil& e) {
    const TChoixObjet& ch = choixDep_;
    const int indice = f_.IndiceDep;
    switch (indice) {
    case 1:
        f_.composants_->GlisserComposant(phase, ch, e);
        break;
    case 2:
    case 8:
        f_.pistes_->GlisserPiste(indice, phase, ch, e);
        break;
    case 3:
    case 10:
        f_.bordure_->Glisser(indice, phase, ch, e);
        break;
    case 4:
        GlisserChamp(phase, e);
        break;
    case 5:
        GlisserTexte(phase, e);
        break;
    case 6:
    case 9:
        f_.plans_->GlisserPlanMasse(indice, phase, ch, e);
        break;
    case 7:
        GlisserLogo(phase, e);
        break;
    default:
        break;
    }
}

// ---- The four tools

void TOutilObjets::AppuiDeplacer(const TEvenementOutil& e) {
    // A component drag outlasts the release of the button, so a press that comes while IndiceDep
    // is still 1 belongs to that drag and must not pick another object.
    if (f_.IndiceDep == 1) {
        f_.composants_->GlisserComposant(Phase::Appui, choixDep_, e);
        return;
    }
    fantome_.Cacher();
    const TChoixDeplacer ch = ChoisirDeplacer(Prises(), Appui(e), Filtre(f_.Detection));
    f_.IndiceDep = ch.IndiceDep;
    choixDep_ = ChoixPrise(ch.Prise);
    const model::TVardo& vd = *f_.Vd;
    // Texts, fields and images are dragged by this class and need their object remembered. The
    // other kinds travel through choixDep_ alone.
    switch (ch.Prise.Genre) {
    case TGenreObjet::Texte:
        texte_ = vd.ListT.Items(ch.Prise.Indice);
        break;
    case TGenreObjet::Champ:
        f_.Cm0_mem = vd.ListC.Items(ch.Prise.Indice);
        f_.Ind1 = ch.Prise.Indice;
        f_.Ind2 = ch.Prise.Indice2;
        break;
    case TGenreObjet::Logo:
        logo_ = vd.ListL.Items(ch.Prise.Indice);
        break;
    case TGenreObjet::Aucun:
        // Nothing was picked, so the method leaves before Phase::Debut: either the action menu
        // opens or the status line beeps.
        if (ch.Popup)
            f_.AfficherMenuAction();
        else
            model::AfficherStatutBip("il n'y a pas d'objet ici");
        return;
    default:
        break;
    }
    Glisser(Phase::Debut, e);
}

void TOutilObjets::Deplacer(const TEvenementOutil& e) {
    switch (e.Genre) {
    case TGenre::Appui:
        AppuiDeplacer(e);
        break;
    case TGenre::Deplacement:
        if (f_.Valide)
            Glisser(Phase::Suivre, e);
        else
            Afficher(SurvolDeplacer(Prises(), {e.X, e.Y}, e.Shift, Filtre(f_.Detection)), false);
        break;
    case TGenre::Relache:
        // Component drags are left out: their tool gets its next presses through Phase::Appui
        // instead of ending at the release.
        if (f_.Valide && f_.IndiceDep != 1)
            Glisser(Phase::Fin, e);
        break;
    case TGenre::Terminer:
        fantome_.Cacher();
        break;
    default:
        break;
    }
}

// Tries the kinds in a fixed order: text, outline, connection, component, track, plane, image. The
// first one found and agreed to ends the press, so the order decides which of several overlapping
// objects goes. All but components and tracks need the left button.
void TOutilObjets::AppuiSupprimer(const TEvenementOutil& e) {
    const TPrises prises = Prises();
    const TAppuiObjet a = Appui(e);
    const TFiltreObjets f = Filtre(f_.Detection);
    model::TVardo& vd = *f_.Vd;
    TPrise r;
    bool refus = false;
    // The object found goes once its deletion op is agreed; true when it
    // went. A refused deletion is no missing object.
    auto siAccepte = [&refus](bool trouve, const std::string& op,
                              const std::function<void()>& suppression) {
        // A refusal returns false just like a miss, so the search goes on with the kinds that
        // follow; refus merely remembers it to silence the final beep.
        if (!trouve)
            return false;
        if (!ConfirmerSuppression(op)) {
            refus = true;
            return false;
        }
        suppression();
        return true;
    };
    if (a.GaucheTenu()) {
        // When the filter is off the short circuit skips the search and leaves r alone. The
        // deletion captures r by reference and runs at once, so it sees the pick made in this very
        // call.
        if (siAccepte(f.Texte && (r = prises.ChercherTexte(a.Ecran)), "Supprimer le texte", [&] {
                model::TTexteKV* t = vd.ListT.Items(r.Indice);
                // The drag pointer is cleared first, since the text it may designate is about to
                // be freed.
                texte_ = nullptr;
                Supprimer(f_, "Supprimer le texte", [&] {
                    f_.textes_->Supprimer(*t);
                    return true;
                });
            }))
            return;
        if (siAccepte(f.Bordure && (r = prises.ChercherBordure(a.Ecran)), "Supprimer la bordure",
                      [&] { f_.bordure_->SupprimerBordure(ChoixPrise(r)); }))
            return;
        if (siAccepte(f.Connexion && (r = prises.ChercherGuide(a.Ecran)), "Supprimer la connexion",
                      [&] { f_.connexions_->SupprimerGuide(ChoixPrise(r)); }))
            return;
    }
    // Holding Shift skips the component, which lets the press reach a track lying under it. No
    // question is asked at this point, unlike for the other kinds.
    if (f.Pastille && !a.AvecShift() && (r = prises.ChercherComposant(a.Ecran))) {
        f_.Composants().SupprimerComposant(ChoixPrise(r), e);
        return;
    }
    if (f.Piste && (r = prises.ChercherSegment(a.Ecran))) {
        // Part 3 of a segment removes the track through SupprimerPiste. Any other part removes an
        // angle, after confirmation and as a single command.
        if (r.Partie != 3) {
            if (ConfirmerSuppression("Supprimer l'angle"))
                Supprimer(f_, "Supprimer l'angle",
                          [&] { return f_.pistes_->SupprimerAngle(ChoixPrise(r), e); });
        } else {
            f_.pistes_->SupprimerPiste(ChoixPrise(r), e);
        }
        return;
    }
    if (a.GaucheTenu()) {
        if (siAccepte(f.PlanM && (r = prises.ChercherPlanMasse(a.Ecran)),
                      "Supprimer le plan de masse", [&] { f_.plans_->Supprimer(ChoixPrise(r)); }))
            return;
        if (siAccepte(f.Logo && (r = prises.ChercherLogo(a.Ecran)), "Supprimer l'image", [&] {
                model::TLogoKV* l = vd.ListL.Items(r.Indice);
                // Cleared before the image is freed, for the same reason as texte_ above.
                logo_ = nullptr;
                Supprimer(f_, "Supprimer l'image", [&] {
                    f_.images_->SupprimerLogo(*l);
                    return true;
                });
            }))
            return;
        // Reached when nothing was deleted; if the user has just said no, an object was there and
        // the message would be untrue.
        if (!refus)
            model::AfficherStatutBip("Pas d'objet ici");
    }
    if (a.ClicDroit())
        f_.AfficherMenuAction();
}

// Takes the first match among text, pad, field, image and plane. Text comes before pad, so a text
// lying over a pad is the one edited.
void TOutilObjets::AppuiModifier(const TEvenementOutil& e) {
    const TPrises prises = Prises();
    const TAppuiObjet a = Appui(e);
    const TFiltreObjets f = Filtre(f_.Detection);
    model::TVardo& vd = *f_.Vd;
    TPrise r;
    if (a.ClicGauche() && f.Texte && (r = prises.ChercherTexte(a.Ecran))) {
        f_.textes_->Modifier(*vd.ListT.Items(r.Indice));
        return;
    }
    if (f.Pastille && (r = prises.ChercherPastille(a.Ecran))) {
        f_.Composants().ModifierComposant(ChoixPrise(r), a.Bouton == 2, true, 0);
        return;
    }
    if (a.GaucheTenu()) {
        if (f.Champ && (r = prises.ChercherChamp(a.Ecran))) {
            const model::TComposant& com = *vd.ListC.Items(r.Indice);
            TChoixObjet ch = ChoixPrise(r);
            // ModifierComposant is given a pad even though a field was picked: the component's
            // first pad is used, or null when it has none.
            ch.Pastille = com.LPa.IsVide() ? nullptr : com.LPa.Items(0);
            f_.Composants().ModifierComposant(ch, false, true, r.Indice2);
            return;
        }
        if (f.Logo && (r = prises.ChercherLogo(a.Ecran))) {
            f_.images_->ModifierLogo(*vd.ListL.Items(r.Indice));
            return;
        }
    }
    if (f.PlanM && (a.GaucheTenu() || a.ClicDroit()) && (r = prises.ChercherPlanMasse(a.Ecran))) {
        // The second argument is true for a right click, the only other way into this branch.
        f_.plans_->Modifier(ChoixPrise(r), !a.GaucheTenu());
        // These steps run whatever came of the edit: the planes are sorted again, then the
        // revision changes, and the repaint comes last so that it shows the new state.
        vd.ListP.ClasserTous();
        f_.ChangerRevision();
        f_.Rafraichir(false);
        return;
    }
    model::AfficherStatutBip("Pas d'objet ici");
    if (a.ClicDroit())
        f_.AfficherMenuAction();
}

// Passes mouse events to the tool of the current mode. In the information mode a press does
// nothing here; moving over an object is enough to describe it.
void TOutilObjets::Evenement(TMode mode, const TEvenementOutil& e) {
    const TFiltreObjets f = Filtre(f_.Detection);
    const TPoint ecran{e.X, e.Y};
    // A drag abandoned by Escape leaves its ghost: it goes at the next event.
    if (!f_.Valide && fantome_.Cadre())
        fantome_.Cacher();
    switch (mode) {
    case TMode::mDeplacer:
        Deplacer(e);
        return;
    case TMode::mSupprimer:
        if (e.Genre == TGenre::Appui)
            AppuiSupprimer(e);
        else if (e.Genre == TGenre::Deplacement)
            Afficher(SurvolSupprimer(Prises(), ecran, e.Shift, f), false);
        return;
    case TMode::mModifier:
        if (e.Genre == TGenre::Appui)
            AppuiModifier(e);
        else if (e.Genre == TGenre::Deplacement)
            Afficher(SurvolModifier(Prises(), ecran, f), false);
        return;
    case TMode::mRenseigner:
        // The true argument makes Afficher write the object's description instead of the mouse
        // help.
        if (e.Genre == TGenre::Deplacement)
            Afficher(SurvolRenseigner(Prises(), ecran, f), true);
        return;
    default:
        return;
    }
}

// ---- New texts and images

void TSuiviCadre::Suivre(TPoint ecran, const std::function<TRect(TPoint)>& placer) {
    const TPoint p = PointDocument(c_, ecran.X, ecran.Y);
    // A point already shown is skipped, unless the ghost is hidden. That exception brings the
    // frame back after a placement even when the cursor has not left its grid point.
    if (p == point_ && fantome_.Cadre())
        return;
    point_ = p;
    // The callback has two duties: it moves the prototype to the point, then returns its frame
    // there.
    fantome_.Montrer(placer(p));
}

namespace {

// A copy of the prototype added to the board's list; the action's change
// (opened at the press) is kept.
template <class T, class TListe> void AjouterCopie(TChild& c, const T& prototype, TListe& liste) {
    // The list takes ownership of the copy, while the prototype stays with the tool and serves the
    // next placement.
    auto copie = std::make_unique<T>();
    copie->Assign(prototype);
    liste.Add(std::move(copie));
    c.ActionModifiee();
    c.ValiderChangementAction();
    c.Rafraichir(false);
}

} // namespace

// ---- Board texts

TOutilTextes::TOutilTextes(TChild& fenetre) : f_(fenetre), suivi_(fenetre.ContexteOutil()) {
    t1_.Text = "Korvalin";
    t1_.Police.Nom = "Arial";
    t1_.Police.Style = 0;
    t1_.Police.Haut = 500;
    t1_.Mirroir = false;
    t1_.Face = model::kSetCu;
    t1_.FondTr = true;
}

void TOutilTextes::Placer() {
    TIncrementText& i = numerotation_;
    // The dialog works on a copy of the numbering, written back only once accepted, so cancelling
    // leaves the running sequence as it was.
    dialogs::TNumerotationTexte n{i.First, i.Actif, i.Text};
    model::TChangement changement(f_, "");
    if (!dialogs::ExecuterDlg105(t1_, foundation::TDlgActionMode::aPlacer, &n, &f_, changement)) {
        f_.TerminerMode();
        return;
    }
    i = {n.First, n.Actif, n.Text};
    f_.BtnSB(-1, true, TMode::mTexteNew);
    f_.Valide = true;
    // The ghost is drawn at the first move.
    suivi_.Fantome().Cacher();
}

void TOutilTextes::Evenement(TMode mode, const TEvenementOutil& e) {
    if (mode != TMode::mTexteNew)
        return;
    const TAppuiObjet a = Appui(e);
    switch (e.Genre) {
    case TGenre::Deplacement:
        suivi_.Suivre(a.Ecran, [this](TPoint p) {
            t1_.Pos = p;
            return f_.Prises().CadreTexteEcran(t1_);
        });
        return;
    case TGenre::Appui:
        if (a.ClicGauche()) {
            f_.OuvrirChangementAction("Nouveau texte");
            t1_.Pos = Accroche(f_, a.Ecran);
            // The first text keeps the wording typed in the dialog and merely lowers First. The
            // second press takes NomSuivant of that wording, the third NomSuivant of the second,
            // and so on. With Actif down, the same wording is placed every time.
            if (numerotation_.Actif && !numerotation_.First) {
                t1_.Text = foundation::NomSuivant(numerotation_.Text);
                numerotation_.Text = t1_.Text;
            } else {
                numerotation_.First = false;
            }
            suivi_.Fantome().Cacher();
            AjouterCopie(f_, t1_, f_.Vd->ListT);
        } else if (a.ClicDroit()) {
            suivi_.Fantome().Cacher();
            // A right click turns the prototype by 90 degrees about its own position, and copies
            // placed later keep that angle. The ghost is hidden before the turn and shown again at
            // once, without waiting for a mouse move.
            t1_.Tourner(t1_.Pos, 90);
            suivi_.Fantome().Montrer(f_.Prises().CadreTexteEcran(t1_));
        }
        return;
    case TGenre::Terminer:
        suivi_.Fantome().Cacher();
        return;
    default:
        return;
    }
}

void TOutilTextes::Modifier(model::TTexteKV& texte) {
    // The prototype copies the text as it stands before the edit, even if the dialog is then
    // cancelled, so the next new text starts from these attributes.
    t1_.Assign(texte);
    model::TChangement changement(f_, "");
    if (!dialogs::ExecuterDlg105(texte, foundation::TDlgActionMode::aModifier, nullptr, &f_,
                                 changement))
        return;
    f_.Rafraichir(false);
}

void TOutilTextes::Supprimer(model::TTexteKV& texte) {
    // The drawing must come before the removal, as it still reads the text. FreeDelete then frees
    // it, and the caller's reference may no longer be used; a text absent from the list is left
    // alone.
    f_.DessinerTexte(texte, 1, false, f_.Face, true);
    const int i = f_.Vd->ListT.IndexOf(&texte);
    if (i >= 0)
        f_.Vd->ListT.FreeDelete(i);
}

// ---- Images

TOutilImages::TOutilImages(TChild& fenetre) : f_(fenetre), suivi_(fenetre.ContexteOutil()) {}

TRect TOutilImages::CadreEcran(const model::TLogoKV& logo) const {
    // A picture's frame on the screen needs the view only: no pick index is
    // built for it (the window draws the frames at every repaint).
    return TPrises(*f_.Vd, f_.Vue(), f_.Face, {}, nullptr).CadreLogoEcran(logo);
}

// Unlike the text prototype, the image prototype is reset at every placement, its file and loaded
// picture included, so the dialog never opens on the previous image.
void TOutilImages::Placer() {
    model::TLogoKV& l = l1_;
    l.Fichier.clear();
    l.Gra.reset();
    l.FichierValide = false;
    l.Prop_Ori = 0;
    l.H = 100;
    l.L = 300;
    l.Face = model::kSetCu;
    l.Prop_Garder = true;
    model::TChangement changement(f_, "");
    if (!dialogs::ExecuterDlg129(l, foundation::TDlgActionMode::aPlacer, &f_, changement)) {
        f_.TerminerMode();
        return;
    }
    f_.BtnSB(-1, true, TMode::mLogoNew);
    f_.Valide = true;
    // The frame shows near the window's corner until the cursor comes.
    Suivre({10, 10});
}

void TOutilImages::Suivre(TPoint ecran) {
    suivi_.Suivre(ecran, [this](TPoint p) {
        // Pos has to be set first, because CadreEcran reads it to find the frame.
        l1_.Pos = p;
        return CadreEcran(l1_);
    });
}

void TOutilImages::Evenement(TMode mode, const TEvenementOutil& e) {
    if (mode != TMode::mLogoNew)
        return;
    const TAppuiObjet a = Appui(e);
    switch (e.Genre) {
    case TGenre::Deplacement:
        Suivre(a.Ecran);
        return;
    case TGenre::Appui:
        if (a.ClicGauche()) {
            f_.OuvrirChangementAction("Nouveau logo");
            l1_.Pos = Accroche(f_, a.Ecran);
            suivi_.Fantome().Cacher();
            AjouterCopie(f_, l1_, f_.Vd->ListL);
        } else {
            // Any press other than a plain left click leaves the mode; images have no rotation on
            // the right button as texts do.
            f_.TerminerMode();
        }
        return;
    case TGenre::Terminer:
        suivi_.Fantome().Cacher();
        return;
    default:
        return;
    }
}

void TOutilImages::ModifierLogo(model::TLogoKV& logo) {
    model::TChangement changement(f_, "");
    if (!dialogs::ExecuterDlg129(logo, foundation::TDlgActionMode::aModifier, &f_, changement))
        return;
    f_.Rafraichir(false);
}

void TOutilImages::SupprimerLogo(model::TLogoKV& logo) {
    // Drawn while the image still exists; after FreeDelete the reference may no longer be used.
    Dessiner(logo, 1, f_.Face, true);
    const int i = f_.Vd->ListL.IndexOf(&logo);
    if (i >= 0)
        f_.Vd->ListL.FreeDelete(i);
}

void TOutilImages::CadreLogo(platform::Canvas& c, const model::TLogoKV& logo, bool inverse,
                         platform::TColor couleurTexte) const {
    const TRect r = CadreEcran(logo);
    if (inverse)
        TChild::CrayonInverse(c, platform::TPenStyle::psSolid, 2);
    else
        c.Pen = {couleurTexte, 2, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
    c.Brush.Style = platform::TBrushStyle::bsClear;
    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    // An image whose file is valid gets the frame alone; the name and question mark flag a file
    // that could not be used.
    if (logo.FichierValide)
        return;
    const std::string nom = model::NomFichierImage(logo.Fichier) + " ?";
    c.Font = {"Arial", 13, 0, 0, couleurTexte};
    const platform::TTailleTexte t = c.TextExtent(nom);
    c.TextAlign = 0;
    // Centres the name on the top edge of the frame. For a frame from 100 to 300 with its top at
    // 50, a name 60 wide and 16 high starts at x = (400 - 60) / 2 = 170 and y = 50 - 8 = 42.
    c.TextOut((r.Left + r.Right - t.cx) / 2, r.Top - t.cy / 2, nom);
}

void TOutilImages::Dessiner(const model::TLogoKV& logo, int mode, model::TFace face,
                            bool toutesFaces) {
    // An image that is not on the requested face is skipped unless toutesFaces is set; the board's
    // visibility settings apply in both cases.
    if (!toutesFaces && !model::FaceDansSet(face, logo.Face))
        return;
    if (!logo.IsVisible(f_.Vd->CVis))
        return;
    const platform::TColor couleur = model::OptionCourante().Couleur[9];
    // Erasing and drawing take the image's rectangle again from the board.
    f_.Peinture().DessinerEnMode(
        [&](platform::Canvas& c) {
            // Mode 0 always draws the inverted frame. In the other modes an image without a valid
            // file gets its coloured frame and name, and one with a valid file is painted as a
            // solid rectangle.
            if (mode == 0 || !logo.FichierValide) {
                CadreLogo(c, logo, mode == 0, couleur);
                return;
            }
            const TRect r = CadreEcran(logo);
            c.Pen = {couleur, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
            c.Brush = {couleur, platform::TBrushStyle::bsSolid};
            c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        },
        mode, &logo, mode == 4 ? std::optional(model::OptionCourante().Couleur[13]) : std::nullopt,
        model::OptionCourante().Couleur[13]);
}

// Images with a valid file are passed over, as are those hidden by the board's visibility
// settings.
void TOutilImages::DessinerCadres(platform::Canvas& c) const {
    const platform::TColor couleur = model::OptionCourante().Couleur[9];
    for (const model::TLogoKV* l : f_.Vd->ListL)
        if (!l->FichierValide && l->IsVisible(f_.Vd->CVis))
            CadreLogo(c, *l, false, couleur);
}

} // namespace editor
