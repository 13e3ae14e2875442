// The object tools of a board window: move, delete, modify and the
// information hover over whatever the mouse picks, the placing of new board
// texts (with their automatic numbering) and of new images, and the picks
// they all work with. Each tool holds its own ghost frame; the move tool
// holds what its press picked and the cursor it shows, the text and image
// tools their prototype.
#pragma once

#include "board/editor/child.h"
#include "document/tool.h"

#include <functional>
#include <optional>
#include <string>

namespace editor {

// What a pick found, as the window's tools hand it on.
TChoixObjet ChoixPrise(const TPrise& p);

// The ghost frame of an object placed or moved: a rectangle of screen
// pixels in the inverting pen on the overlay of a tool context, taken away
// by the same drawing.
class TFantomeCadre {
public:
    explicit TFantomeCadre(IContexteOutil& contexte) : c_(contexte) {}
    // The frame shown goes, then the frame at r (none: nothing more) shows.
    void Montrer(std::optional<platform::TRect> r);
    void Cacher() { Montrer(std::nullopt); }
    // The frame shown, if any.
    const std::optional<platform::TRect>& Cadre() const { return cadre_; }
    // The overlay was cleared: no frame is shown any more.
    void Oublier() { cadre_.reset(); }

private:
    IContexteOutil& c_;
    std::optional<platform::TRect> cadre_;
};

// The ghost frame of a prototype placed with the mouse: it follows the
// cursor from snapped point to snapped point of the context's view, drawn
// again only when the point changes or when it was taken away.
class TSuiviCadre {
public:
    explicit TSuiviCadre(IContexteOutil& contexte) : c_(contexte), fantome_(contexte) {}
    // The cursor at pixel ecran: placer puts the prototype at the snapped
    // point and gives its frame there, which is shown.
    void Suivre(platform::TPoint ecran,
                const std::function<platform::TRect(platform::TPoint)>& placer);
    TFantomeCadre& Fantome() { return fantome_; }
    const TFantomeCadre& Fantome() const { return fantome_; }

private:
    IContexteOutil& c_;
    TFantomeCadre fantome_;
    platform::TPoint point_{};
};

// The automatic numbering of placed texts.
struct TIncrementText {
    bool First = false;
    bool Actif = false;
    std::string Text;
};

// The move, delete, modify and information tools. A move hands the object
// picked to its kind's drag (TChild::TPhaseGlisser); texts, component fields
// and images are dragged here as their frame.
class TOutilObjets {
public:
    explicit TOutilObjets(TChild& fenetre);

    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // The picks at the window's view and active face, on an index of the
    // board rebuilt when the board's revision moved.
    TPrises Prises() const;
    // The board or its objects are replaced: the pick, the dragged text or
    // image, the index and the ghost go.
    void Oublier();

    // What the press of the move tool picked (the drag's object).
    const TChoixObjet& ChoixDep() const { return choixDep_; }
    // The cursor shown over the board ("" the arrow).
    const std::string& CurseurObjet() const { return curseur_; }
    const std::optional<platform::TRect>& Fantome() const { return fantome_.Cadre(); }

private:
    void Deplacer(const TEvenementOutil& e);
    void AppuiDeplacer(const TEvenementOutil& e);
    void AppuiSupprimer(const TEvenementOutil& e);
    void AppuiModifier(const TEvenementOutil& e);
    // The drag of IndiceDep in a phase.
    void Glisser(TChild::TPhaseGlisser phase, const TEvenementOutil& e);
    void GlisserTexte(TChild::TPhaseGlisser phase, const TEvenementOutil& e);
    void GlisserChamp(TChild::TPhaseGlisser phase, const TEvenementOutil& e);
    void GlisserLogo(TChild::TPhaseGlisser phase, const TEvenementOutil& e);
    // The drag of a text, field or image at pos starts with the press e,
    // its ghost frame at cadre; for a text or field the frame then keeps its
    // place from the cursor.
    void DebutGlisser(const TEvenementOutil& e, platform::TPoint pos, const platform::TRect& cadre);
    void DebutGlisserCadre(const TEvenementOutil& e, platform::TPoint pos,
                           const platform::TRect& cadre);
    // A text's or field's frame follows the cursor (Suivre); at the release
    // (Fin) the object takes its place pos, and the call says so.
    bool SuivreCadre(TChild::TPhaseGlisser phase, const TEvenementOutil& e, platform::TPoint& pos);
    void FinGlisser();
    // The position a text, field or image takes for the cursor: the snapped
    // point of the cursor less decal_, X kept while Alt is held, Y while Ctrl
    // is.
    platform::TPoint PositionGlissee(const TEvenementOutil& e) const;
    void Afficher(const TSurvol& s, bool renseigner);
    void DefinirCurseur(const std::string& nom);

    TChild& f_;
    TFantomeCadre fantome_;
    TChoixObjet choixDep_;
    std::string curseur_;
    // The text or image being dragged (not owned); the cursor's offset from
    // the object's anchor, and for a text or field the frame's corner from
    // the anchor and its size (pixels).
    model::TTexteKV* texte_ = nullptr;
    model::TLogoKV* logo_ = nullptr;
    platform::TPoint decal_{}, coinCadre_{}, tailleCadre_{};
    // The index of the picks, of the board at revision revisionIndex_.
    mutable std::shared_ptr<const TIndexPrises> index_;
    mutable uint64_t revisionIndex_ = 0;
};

// The new text mode: the text dialog fills the prototype, whose frame then
// follows the cursor; a left press places a copy (numbered on when the
// numbering is on), a right press turns it.
class TOutilTextes {
public:
    explicit TOutilTextes(TChild& fenetre);

    // "Placer un texte": the dialog, then the mode.
    void Placer();
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // The text dialog on a board text; the prototype takes its settings.
    void Modifier(model::TTexteKV& texte);
    // The text erased from the window and freed.
    void Supprimer(model::TTexteKV& texte);
    void Oublier() { suivi_.Fantome().Oublier(); }

    const model::TTexteKV& T1() const { return t1_; }
    const std::optional<platform::TRect>& Fantome() const { return suivi_.Fantome().Cadre(); }

private:
    TChild& f_;
    TSuiviCadre suivi_;
    model::TTexteKV t1_;
    TIncrementText numerotation_;
};

// The new image mode: the image dialog fills the prototype, whose frame then
// follows the cursor until a left press places a copy. Images are drawn here
// too: in a mode as the other objects, and as their frame and file name
// while their picture is not loaded.
class TOutilImages {
public:
    explicit TOutilImages(TChild& fenetre);

    // "Placer une image": the dialog, then the mode.
    void Placer();
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    void ModifierLogo(model::TLogoKV& logo);
    // The image erased from the window and freed.
    void SupprimerLogo(model::TLogoKV& logo);
    void Oublier() { suivi_.Fantome().Oublier(); }

    // Modes 0 (ghost: the frame), 1 (erase) and 2 (normal) as for the other
    // objects; a picture not loaded shows as its frame and name in each.
    void Dessiner(const model::TLogoKV& logo, int mode, model::TFace face, bool toutesFaces);
    // The frames of the images whose picture was not loaded, on the window.
    void DessinerCadres(platform::Canvas& c) const;
    // The image's frame on the screen.
    platform::TRect CadreEcran(const model::TLogoKV& logo) const;

private:
    // The prototype's frame at the cursor's snapped point.
    void Suivre(platform::TPoint ecran);
    // The frame of the image (2 pixels, inverted when asked) and, when its
    // file was not loaded, its file name and " ?" on the top edge.
    void CadreLogo(platform::Canvas& c, const model::TLogoKV& logo, bool inverse,
               platform::TColor couleurTexte) const;

    TChild& f_;
    TSuiviCadre suivi_;
    model::TLogoKV l1_;
};

} // namespace editor
