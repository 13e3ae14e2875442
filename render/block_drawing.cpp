/*
 * Draws a block of board objects, either for the preview of a block file or for a picture of
 * copied objects. ContenuBloc turns a block into the content lists that the board drawing routines
 * take, and the layers are then painted from the copper side up to the links. TPrevue_KVB owns its
 * block: a load replaces it, Mesurer works out its box and size, and Draw derives zoom and offsets
 * from these. For a copy, the state comes from EtatCopieBloc and is handed to DessinerCopieBloc.
 */
#include "render/block_drawing.h"

#include "foundation/text_file.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "model/board_file.h"
#include "render/footprint_drawing.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::TPenMode;

TContenuCircuit ContenuBloc(const model::TBlock& bloc) {
    TContenuCircuit c;
    c.PMasse = bloc.PMasse;
    TContenuCircuit::Ajouter(c.ListP, bloc.ListP);
    // Tracks sit behind TDeleteS entries, whose S may be null. The contents receive the pointers
    // themselves, so the block must outlive them. The links in ListDG are left out here;
    // DessinerExt gathers them apart.
    for (const model::TDeleteS* d : bloc.ListDS)
        if (d->S != nullptr)
            c.ListS.push_back(d->S);
    TContenuCircuit::Ajouter(c.ListC, bloc.ListC);
    TContenuCircuit::Ajouter(c.ListT, bloc.ListT);
    TContenuCircuit::Ajouter(c.ListL, bloc.ListL);
    TContenuCircuit::Ajouter(c.ListB, bloc.ListB);
    return c;
}

namespace {

void Liens(Canvas& canvas, const TEtatDessin& etat,
           const std::vector<const model::TGuide*>& liens) {
    const TParamDessin& p = etat.ParamDessin;
    // The width follows the zoom: at Zoom 100 it is 16.67, rounded to 17 pixels.
    const int32_t largeur = foundation::Arrondi(p.Zoom / 6);
    for (const model::TGuide* g : liens) {
        if (!g->Visible)
            continue;
        TTaille b;
        g->CalculerTaille(b);
        if (!BoiteVisible(canvas, p, b, 0))
            continue;
        canvas.Pen = {CouleurDessin(p, etat.VisuCanvas.Couleur[8]), 1, g->STrait, TPenMode::pmCopy};
        DessinerLigne(canvas, p, g->A1, g->A2, largeur);
    }
}

// A layer of a block: its logos and planes whatever the view switches say.
void CoucheBloc(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c, uint8_t f) {
    // The switches are changed on a copy, so the caller's state stays as it was for the outline
    // and links drawn afterwards.
    TEtatDessin e = etat;
    e.VisuCanvas.Image = true;
    e.VisuCanvas.PMVide = true;
    DessinerCouche(canvas, e, c, f);
}

} // namespace

void DessinerBlocContenu(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c,
                         const std::vector<const model::TGuide*>& liens, bool avecLiens) {
    // The order of the calls is the stacking order: what is drawn later covers what lies below it,
    // so the links come last.
    if (c.PMasse != nullptr)
        DessinerPlanMasse(canvas, etat, *c.PMasse, false, 0);
    CoucheBloc(canvas, etat, c, 0);
    if (c.PMasse != nullptr)
        DessinerPlanMasse(canvas, etat, *c.PMasse, false, 1);
    CoucheBloc(canvas, etat, c, 1);
    CoucheBloc(canvas, etat, c, 2);
    for (const model::TBordure* b : c.ListB)
        DessinerBordure(canvas, etat, *b);
    if (avecLiens)
        Liens(canvas, etat, liens);
}

void DessinerExt(Canvas& canvas, const TEtatDessin& etat, const model::TBlock& bloc) {
    std::vector<const model::TGuide*> liens;
    for (const model::TDeleteG* d : bloc.ListDG)
        if (d->G != nullptr)
            liens.push_back(d->G);
    DessinerBlocContenu(canvas, etat, ContenuBloc(bloc), liens, true);
}

// ---- Preview

TPrevue_KVB::TPrevue_KVB() : FBlo(std::make_unique<model::TBlock>()) {}

void TPrevue_KVB::Charger(const foundation::TStringList& lignes) {
    // The new block is read apart and takes the place of FBlo only once reading and images have
    // succeeded. The preview is marked empty beforehand, so after an exception Draw shows nothing,
    // although FBlo still holds the earlier block.
    auto bloc = std::make_unique<model::TBlock>();
    FEmpty = true;
    FTaille = foundation::kTailleVide;
    FWidth = FHeight = 0;
    foundation::TStringList sansVides;
    for (const std::string& l : lignes)
        if (!l.empty())
            sansVides.Add(l);
    bloc->Lire(sansVides, model::ReglagesLectureCourants());
    bloc->ChargerImages();
    FBlo = std::move(bloc);
    Mesurer();
}

void TPrevue_KVB::ChargerOctets(std::string_view octets) {
    Charger(foundation::TStringList(foundation::DecouperLignes(foundation::DecoderTexte(octets))));
}

void TPrevue_KVB::Assign(const TPrevue_KVB& source) {
    if (&source == this)
        return;
    // The copy is completed before any member changes: if it throws, this preview keeps what it
    // had.
    auto bloc = std::make_unique<model::TBlock>();
    source.FBlo->DupliquerDans(*bloc);
    FBlo = std::move(bloc);
    FTaille = source.FTaille;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FEmpty = source.FEmpty;
}

void TPrevue_KVB::ChargerFichier(const std::string& fichier) {
    auto bloc = std::make_unique<model::TBlock>();
    FEmpty = true;
    FTaille = foundation::kTailleVide;
    FWidth = FHeight = 0;
    bloc->LireFichier(fichier);
    FBlo = std::move(bloc);
    Mesurer();
}

void TPrevue_KVB::Mesurer() {
    // The loaders set FWidth and FHeight to 0 before this call; the early return relies on it to
    // leave an empty block with no size.
    FBlo->CalculerTaille(FTaille);
    // A block without objects has the empty box: nothing to draw.
    if (FBlo->IsVide() || !foundation::IsTailleValide(FTaille)) {
        FEmpty = true;
        return;
    }
    // The difference is taken in 64 bits, since two 32-bit coordinates far apart can overflow a
    // 32-bit result.
    const int64_t l = static_cast<int64_t>(FTaille.Xmax) - FTaille.Xmin;
    const int64_t h = static_cast<int64_t>(FTaille.Ymax) - FTaille.Ymin;
    // A flat extent counts as 50, so that a single horizontal line still has a height to centre.
    // FEmpty is cleared last: if a conversion throws, the preview stays empty.
    FWidth = l == 0 ? 50 : foundation::ConvertirVerifie<int32_t>(l);
    FHeight = h == 0 ? 50 : foundation::ConvertirVerifie<int32_t>(h);
    FEmpty = false;
}

double TPrevue_KVB::ZoomApercu(int32_t largeur, int32_t hauteur, const TTaille& taille) {
    const double dx = static_cast<double>(taille.Xmax) - taille.Xmin;
    const double dy = static_cast<double>(taille.Ymax) - taille.Ymin;
    const double rx = dx == 0 ? 5 : largeur * 100.0 / dx;
    const double ry = dy == 0 ? 5 : hauteur * 100.0 / dy;
    // Zoom is a percentage. A 300 × 200 rectangle and a 1000 × 500 box give rx = 30 and ry = 40;
    // the smaller, times 0.9, is 27, which leaves a border. The cap of a third of the width keeps
    // a tiny block from being enlarged without limit, and the floor keeps the zoom above zero in
    // an empty rectangle.
    return std::max(0.001, 0.9 * std::min<double>(largeur / 3, std::min(ry, rx)));
}

void TPrevue_KVB::Draw(Canvas& canvas, const platform::TRect& rect, const model::TOption& options) {
    if (FEmpty)
        return;
    const int32_t w = rect.Largeur(), h = rect.Hauteur();
    const double z = ZoomApercu(w, h, FTaille);
    TEtatDessin e;
    TParamDessin& p = e.ParamDessin;
    p.Zoom = z;
    p.NiveauGris = TNiveauGris::ngColor;
    p.Blanc = false;
    // Half of what the drawing leaves free goes on each side: with w = 300, FWidth = 1000 and z =
    // 27 the block takes 270 pixels and starts 15 from the left.
    p.DecalageX = rect.Left + foundation::Arrondi((w - FWidth * z * 0.01) / 2);
    p.DecalageY = rect.Top + foundation::Arrondi((h - FHeight * z * 0.01) / 2);
    p.Cible = 1;
    p.FacteurPlume = 1;
    p.MethodeTexteVertical = p.MethodeBitmap = p.MethodeJPEG = 1;
    p.MethodePNG = p.MethodeSVG = 1;
    p.CouleurFondPointille = platform::clWhite;
    p.CouleursPropres = false;
    p.CouleurContour = 0xFF00FF;
    p.FacteurTexte = 1;
    TVisuCanvas& v = e.VisuCanvas;
    v.Couches = model::kSetCu | model::kSetCo | model::kSetIm;
    v.FacesImplantation = model::kSetCu | model::kSetCo;
    v.Couleur = options.Couleur;
    v.Champs = v.Bordure = v.PMVide = v.Trou = v.TrouCMS = v.Numero = true;
    v.CouleurTrou = options.Edition.Blanc ? platform::clWhite : options.Couleur[18];
    e.Option = TOptionDessin::De(options);
    // The offsets above use FWidth and FHeight but not the corner of FTaille, so the block has to
    // be brought into that box before it is drawn. This acts on the held block itself, not on a
    // copy.
    FBlo->Centrer(0, 0, FWidth, FHeight);
    DessinerExt(canvas, e, *FBlo);
}

// ---- Copy as a picture

TEtatDessin EtatCopieBloc(const model::TOption& options, const model::TCVis& cVis, double z) {
    TEtatDessin e;
    TParamDessin& p = e.ParamDessin;
    p.Zoom = z;
    p.NiveauGris = options.Edition.NiveauGris;
    p.Blanc = false;
    p.Cible = 0;
    p.FacteurPlume = 1;
    p.MethodeTexteVertical = p.MethodeBitmap = p.MethodeJPEG = 1;
    p.MethodePNG = p.MethodeSVG = 1;
    p.CouleurFondPointille = options.Edition.Blanc ? platform::clWhite : options.Couleur[0];
    p.CouleursPropres = false;
    p.CouleurContour = options.Couleur[5];
    p.FacteurTexte = 1;
    TVisuCanvas& v = e.VisuCanvas;
    v.Couches = cVis.Face;
    // The two outline switches are joined into one set of faces; with both off the set is empty.
    v.FacesImplantation = static_cast<model::TSetFace>((cVis.ContourCu ? model::kSetCu : 0) |
                                                       (cVis.ContourCo ? model::kSetCo : 0));
    v.Couleur = options.Couleur;
    v.Champs = cVis.Champ.Maitre;
    v.ChampVisible = cVis.Champ.Champ;
    v.Bordure = v.PMVide = v.TrouCMS = true;
    v.Image = true;
    v.Trou = cVis.Past_Trou;
    v.Numero = cVis.Past_Num;
    v.CouleurTrou = options.Edition.Blanc ? platform::clWhite : options.Couleur[18];
    e.Option = TOptionDessin::De(options);
    return e;
}

void DessinerCopieBloc(Canvas& canvas, const TEtatDessin& etat, const model::TCVis& cVis,
                       const TContenuCircuit& c, const std::vector<const model::TGuide*>& liens,
                       const model::TOption& options) {
    if (model::FaceDansSet(model::TFace::fCu, cVis.Face)) {
        if (c.PMasse != nullptr)
            DessinerPlanMasse(canvas, etat, *c.PMasse, false, 0);
        CoucheBloc(canvas, etat, c, 0);
    }
    if (model::FaceDansSet(model::TFace::fCo, cVis.Face)) {
        if (c.PMasse != nullptr)
            DessinerPlanMasse(canvas, etat, *c.PMasse, false, 1);
        CoucheBloc(canvas, etat, c, 1);
    }
    // The silkscreen depends on the outline switches alone, not on cVis.Face. CoucheBloc draws the
    // layer it is given without looking at the visible layers of the state.
    if (cVis.ContourCu || cVis.ContourCo)
        CoucheBloc(canvas, etat, c, 2);
    for (const model::TBordure* b : c.ListB)
        DessinerBordure(canvas, etat, *b);
    if (!options.Edition.Con)
        Liens(canvas, etat, liens);
}

} // namespace render
