// The version-4 objects the converter reads, apart from the version-5
// classes of the same names: drawing objects, pads and the footprint. They
// keep the units of the old files; the conversions copy them into new
// version-5 objects.
#pragma once

#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/liste_objet.h"
#include "model/point_objet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace converter::v4 {

using foundation::TDirHV;
using foundation::TPoint;

class TAvecPosition : public model::TVisible {
public:
    TPoint Pos;

    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
};

class TCustomA1A2 : public model::TVisible {
public:
    TPoint A1, A2;

    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Both ends in the rectangle.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
};

// Record line: A1.X·A1.Y·A2.X·A2.Y·Width· (Width 20 when missing).
class TContour : public TCustomA1A2 {
public:
    int32_t Width = 20;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
};

// Record line: Pos.X·Pos.Y·Rayon·Debut·Fin·Width·Style· (Width 20, Style 0
// when missing).
class TArc : public TAvecPosition {
public:
    int32_t Rayon = 0;
    int32_t Debut = 0;
    int32_t Fin = 0;
    int32_t Width = 20;
    int32_t Style = 0;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // A quarter turn of the old program: both angles + 270 modulo 360, an
    // end angle of 0 written 360.
    void Tourner(TPoint paxe, int32_t angle) override;
};

// Record line: Color·ColorDef·Style·N· then N pairs X·Y·
class TZoneDessin : public model::TVisible {
public:
    model::TListPoint LPt;
    int32_t Color = 0;
    uint8_t ColorDef = 1;
    uint8_t Style = 0;

    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Every point in the rectangle.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
};

// A pad; width, height and hole in tenths of a millimetre. Record line:
// X·Y·Numero·Reseau·StateR·Largeur·Hauteur·Trou·Forme·Nom·Genre·
class TPastille : public TAvecPosition {
public:
    int32_t Numero = 0;
    int32_t Reseau = 0;
    int32_t StateR = 0;
    int32_t Largeur = 0;
    int32_t Hauteur = 0;
    int32_t Trou = 0;
    uint8_t Forme = 0;
    std::string Nom;
    uint8_t Genre = 0;
    // The footprint's mounting kind.
    int32_t Montage = 0;

    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // Shapes 1, 2 and 4 swap width and height at each quarter turn.
    void Tourner(TPoint paxe, int32_t angle) override;
};

// A text field of a version-4 footprint.
struct TChampV4 {
    std::string Text;
    TPoint Pos;
    int32_t Haut = 300;
    int32_t Color = 0;
    uint8_t Style = 0;
    uint8_t Visible = 0;
};

struct TDiversV4 {
    // 0 through-hole, 1 surface mount copper side, 2 component side.
    int32_t Montage = 0;
    std::string Designator = "Abr.";
    std::string Special;
    int32_t Reserve = 0;
    std::string Fabriquant;
    std::string Image;
    int32_t Prix = 100;
    std::string Commentaire;
};

// "non CMS", "CMS côté cuivre", "CMS côté composant"; empty for another kind.
std::string TexteMontage(int32_t montage);

class TComposant : public model::TVisible {
public:
    TPoint Origine;
    // Fields 1 to 4 at indexes 0 to 3.
    std::array<TChampV4, 4> Champ;
    TDiversV4 Divers;
    model::TListObjetV<TContour> LCo;
    model::TListObjetV<TArc> LAr;
    model::TListObjetV<TZoneDessin> LZo;
    model::TListObjetV<TPastille> LPa;

    TComposant();
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
};

} // namespace converter::v4
