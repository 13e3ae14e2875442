/*
 * Reads, writes, transforms and measures the ready-made drawings of a symbol body, and copies the
 * settings of its SVG picture. The line constructor and EcrireFichier must agree on the order of
 * fields 0 to 5. Scaling and turning compute on local points and store them at the end, so a
 * failed calculation leaves the drawing unchanged. The text kind differs from the others in
 * CalculerTaille, where its width is measured, and in TexteInfo, which adds its text.
 */
#include "footprint/symbol/mini_drawing.h"

#include "footprint/symbol/designer_texts.h"
#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "model/champs.h"
#include "model/mesure_texte.h"

namespace symbol {

std::string TexteMicroDessin(TMicroDessin d) {
    static const char* const kNoms[kNbMicroDessin] = {
        "Texte",   "Trigger",    "Triangle >", "Triangle <",    "OU logique", "Collecteur ouvert",
        "3 états", "Analogique", "Numérique",  "Ampli. infinie"};
    const int i = static_cast<int>(d);
    // An enum can hold a cast value outside its enumerators, so the index is checked before it
    // reaches the table.
    return i >= 0 && i < kNbMicroDessin ? kNoms[i] : "";
}

TMiniDessin::TMiniDessin(TMicroDessin aDessin, TPoint aPos, TPoint aTaille, std::string aText)
    : TAvecPosition(aPos), Dessin(aDessin), Taille(aTaille), Text(std::move(aText)) {}

TMiniDessin::TMiniDessin(std::string_view ligneFichier) {
    const foundation::TListeChamps champs = foundation::DecomposerLigne(ligneFichier);
    const auto dessin = model::EnumDuChamp<TMicroDessin>(champs, 0, kNbMicroDessin);
    // Each point takes two fields, Pos 1 and 2, Taille 3 and 4, which puts the text at field 5.
    const TPoint pos = foundation::LirePoint(champs, 1);
    const TPoint taille = foundation::LirePoint(champs, 3);
    Text = champs[5];
    Dessin = dessin;
    Pos = pos;
    Taille = taille;
}

std::string TMiniDessin::EcrireFichier() const {
    std::string r;
    model::AjouterChamp(r, static_cast<int>(Dessin));
    r += foundation::EcrirePoint(Pos);
    r += foundation::EcrirePoint(Taille);
    model::AjouterChamp(r, Text);
    // These zeros stand for Gr, Fo and the closing field; the members themselves are not
    // consulted.
    model::AjouterChamp(r, 0);
    model::AjouterChamp(r, 0);
    model::AjouterChamp(r, 0);
    return r;
}

void TMiniDessin::Assign(const model::TAncetre& source) {
    const TMiniDessin& s = model::SourceDe<TMiniDessin>(source);
    Dessin = s.Dessin;
    Pos = s.Pos;
    Taille = s.Taille;
    Text = s.Text;
}

std::unique_ptr<model::TAncetre> TMiniDessin::Dupliquer() const {
    // Building from the four values instead of copying the object makes Gr and Fo start at 0 in
    // the duplicate.
    auto r = std::make_unique<TMiniDessin>(Dessin, Pos, Taille, Text);
    return r;
}

void TMiniDessin::Agrandir(double coef, bool plus, TDirHV dirHV) {
    TPoint pos = Pos, taille = Taille;
    foundation::AgrandirPoint(pos, plus, dirHV, coef);
    AgrandirPointXY(taille, plus, coef);
    Pos = pos;
    Taille = taille;
}

void TMiniDessin::Miroir2D(TPoint paxe, bool hori) {
    TAvecPosition::Miroir2D(paxe, hori);
}

void TMiniDessin::Tourner(TPoint paxe, int32_t angle) {
    TPoint pos = Pos;
    foundation::TournerPoint(pos, paxe, angle);
    // Taille is not swapped by the turn. With a width of 200, a point that lands at X = 500 ends
    // at X = 300.
    pos.X = foundation::SoustraireVerifie(pos.X, Taille.X);
    Pos = pos;
}

void TMiniDessin::CalculerTaille(TTaille& taille) const {
    int32_t largeur = Taille.X;
    if (Dessin == TMicroDessin::mdTexte) {
        // A text ignores Taille.X: its width comes from measuring Text in the symbol font at
        // height Taille.Y.
        foundation::TPolice police;
        police.Nom = kPoliceSymbole;
        police.Haut = Taille.Y;
        largeur = model::CalculerTailleTexte(Text, police).X;
    }
    const TPoint fin{foundation::AjouterVerifie(Pos.X, largeur),
                     foundation::AjouterVerifie(Pos.Y, Taille.Y)};
    // Taille may be negative, so the corners are put in order: Pos.X = 100 with a width of -40
    // gives 60 to 100.
    taille = {std::min(Pos.X, fin.X), std::min(Pos.Y, fin.Y), std::max(Pos.X, fin.X),
              std::max(Pos.Y, fin.Y)};
}

std::string TMiniDessin::TexteInfo() const {
    std::string r = TexteMicroDessin(Dessin) + ", " + "Pos." + "=" + foundation::TextePoint(Pos) +
                    ", " + "Taille" + "=" + foundation::TextePoint(Taille);
    if (Dessin == TMicroDessin::mdTexte)
        r += ", " + Text;
    return r;
}

// SVG is a unique_ptr, so the struct cannot be assigned as a whole and its fields are copied one
// by one; a new field must be added here too. The target keeps the SVG it already had.
void TImageSVG::CopierRecord(const TImageSVG& source) {
    Present = source.Present;
    Pos = source.Pos;
    L = source.L;
    H = source.H;
    Visible = source.Visible;
    Prop_Garder = source.Prop_Garder;
    Prop_Ori = source.Prop_Ori;
    Fichier = source.Fichier;
}

} // namespace symbol
