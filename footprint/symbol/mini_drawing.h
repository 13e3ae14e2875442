// The small ready-made drawings of a symbol body (trigger, triangles, open
// collector, three-state marks, or a short text) and the SVG picture a
// symbol may carry, held as the lines of its text.
//
// Mini-drawing record line: Dessin·Pos.X·Pos.Y·Taille.X·Taille.Y·Text·Gr·Fo·0·
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/arc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace symbol {

using foundation::TDirHV;
using foundation::TPoint;
using foundation::TTaille;

// The font symbol texts are written in.
inline constexpr const char* kPoliceSymbole = "Arial zentira";

enum class TMicroDessin {
    mdTexte,
    mdTrigger,
    mdTriangle1,
    mdTriangle2,
    mdOu,
    mdC_O,
    md3etat,
    mdAna,
    mdNum,
    mdInfini
};
inline constexpr int kNbMicroDessin = 10;

// "Texte", "Trigger", "Triangle >", ...
std::string TexteMicroDessin(TMicroDessin d);

class TMiniDessin : public model::TAvecPosition {
public:
    TMicroDessin Dessin = TMicroDessin::mdTexte;
    // Width and height; for mdTexte the height is the text height.
    TPoint Taille;
    std::string Text;
    // Written as 0, set to 0 on creation and reading.
    int32_t Gr = 0;
    int32_t Fo = 0;

    TMiniDessin(TMicroDessin aDessin, TPoint aPos, TPoint aTaille, std::string aText);
    // Reads fields 0 to 5; a missing or wrong field raises its error.
    explicit TMiniDessin(std::string_view ligneFichier);
    std::string EcrireFichier() const;

    // Dessin, Pos, Taille and Text.
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // Pos as a position; Taille on both axes whatever the direction.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Pos only.
    void Miroir2D(TPoint paxe, bool hori) override;
    // Turns Pos, then moves it left by the width.
    void Tourner(TPoint paxe, int32_t angle) override;
    // Pos to Pos + Taille; for a text, Pos to Pos + (text width, height).
    void CalculerTaille(TTaille& taille) const;
    std::string TexteInfo() const;
};

// The SVG picture of a symbol: where and how big it is drawn, and its text
// (SVG, null when there is none). Nothing here parses or draws it.
struct TImageSVG {
    bool Present = false;
    TPoint Pos;
    int32_t L = 0;
    int32_t H = 0;
    bool Visible = true;
    bool Prop_Garder = true;
    double Prop_Ori = 1.0;
    std::string Fichier;
    std::unique_ptr<foundation::TStringList> SVG;

    // Every field but the picture.
    void CopierRecord(const TImageSVG& source);
};

} // namespace symbol
