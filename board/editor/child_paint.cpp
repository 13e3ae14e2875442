// The board window's painting routines the tools, tests and benches call,
// handed to the window's painting (window_painting.h).
#include "board/editor/child.h"
#include "board/editor/window_painting.h"

namespace editor {

// The drawing calls only forward their arguments; the painting and its state live in peinture_,
// which must exist before the first of them.
void TChild::DessinerTexte(const model::TTexteKV& texte, int mode, bool cadreSeul,
                           model::TFace face, bool toutesFaces) {
    peinture_->DessinerTexte(texte, mode, cadreSeul, face, toutesFaces);
}

void TChild::DessinerChamp(const foundation::TChamp& champ, int mode) {
    peinture_->DessinerChamp(champ, mode);
}

void TChild::DessinerComposant(const model::TComposant& composant, int mode, model::TFace face,
                               bool cadreSeul, bool toutesFaces) {
    peinture_->DessinerComposant(composant, mode, face, cadreSeul, toutesFaces);
}

void TChild::DessinerPastille(const model::TPastille& pastille, int mode) {
    peinture_->DessinerPastille(pastille, mode);
}

void TChild::DessinerContour(const model::TContour& contour, int mode, platform::TColor couleur) {
    peinture_->DessinerContour(contour, mode, couleur);
}

void TChild::DessinerSegment(const model::TSegment& segment, int mode) {
    peinture_->DessinerSegment(segment, mode);
}

// The link tools pass mode 1 to erase and mode 2 to draw, so a link has to be passed with 1 before
// its state changes and with 2 after.
void TChild::DessinerGuide(const model::TGuide& guide, int mode) {
    peinture_->DessinerGuide(guide, mode);
}

void TChild::DessinerBordure(const model::TBordure& bordure, int mode) {
    peinture_->DessinerBordure(bordure, mode);
}

void TChild::DessinerPlanMasseEcran(const model::TPlanMasse& plan, int mode, model::TFace face,
                                    bool ownFace) {
    peinture_->DessinerPlanMasseEcran(plan, mode, face, ownFace);
}

void TChild::DessinerSurCalque(const TDessinCalque& dessin, int mode, platform::TColor couleur) {
    peinture_->DessinerSurCalque(dessin, mode, couleur);
}

// Called on the class and not through peinture_, so it depends only on the canvas and pen values
// given.
void TChild::CrayonInverse(platform::Canvas& c, platform::TPenStyle style, int32_t largeur) {
    TPeintureFenetre::CrayonInverse(c, style, largeur);
}

// The layer held by peinture_ itself, not a copy: what a caller changes there changes for the
// window.
TCalque& TChild::Calque() {
    return peinture_->Calque;
}

void TChild::AjouterCroix(platform::TPoint p) {
    peinture_->AjouterCroix(p);
}

render::TEtatDessin TChild::EtatFenetre() const {
    return peinture_->EtatFenetre();
}

render::TEtatDessin TChild::EtatFantome() const {
    return peinture_->EtatFantome();
}

// A reference, not to be kept beyond the life of the window's painting.
const QImage& TChild::ImageFenetre() const {
    return peinture_->ImageFenetre();
}

int TChild::NombreDessins() const {
    return peinture_->NombreDessins();
}

// Callers raise the revision after changing the board or what is visible, and before the redraw
// that has to show it.
void TChild::ChangerRevision() {
    peinture_->ChangerRevision();
}

} // namespace editor
