// The isolation-milling engine: the copper of one side of a board becomes
// the centre path of an engraving cutter. Every copper shape is grown by the
// cutter, the shapes are merged with the clipper, and the contours of the
// merged area become straight machining orders with a cut order (tool up,
// rapid move) after each contour.
#pragma once

#include "board/cam/clipper.h"
#include "foundation/geometry.h"
#include "foundation/text_record.h"
#include "model/custom_a1a2.h"
#include "model/pad.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class TVardo;
}

namespace cam {

using platform::TPoint;

enum class TMethodeArrondi : uint8_t { maPastille, maBoutCalcule, maBoutDroit };

enum class TNatureOrdre : uint8_t { naSegment, naCoupure, naBordure, naPercage, naDressage };

struct TParamPastille {
    int32_t NbCoteCercle = 50;
    bool operator==(const TParamPastille&) const = default;
};
struct TParamSegment {
    TMethodeArrondi Methode = TMethodeArrondi::maBoutCalcule;
    int32_t NbCote = 20;
    int32_t NvOptimisation = 2;
    bool operator==(const TParamSegment&) const = default;
};
struct TParamContour {
    int32_t Largeur = 50;
    bool ACtInterieur = false;
    bool operator==(const TParamContour&) const = default;
};
struct TParamFraise {
    int32_t Diametre_G = 20;
    int32_t Diametre_D = 600;
    bool operator==(const TParamFraise&) const = default;
};

struct TParamCalcul {
    model::TFace Face = model::TFace::fCu;
    TParamPastille Pastille;
    TParamSegment Segment;
    TParamContour Contour;
    TParamFraise Fraise;
    bool operator==(const TParamCalcul&) const = default;
};

// The built-in defaults.
inline constexpr TParamCalcul kParamCalculDefaut{};

class TOrdre : public model::TCustomA1A2 {
public:
    TNatureOrdre Nature = TNatureOrdre::naSegment;

    TOrdre() = default;
    TOrdre(TPoint aA1, TPoint aA2, TNatureOrdre aNature) : TCustomA1A2(aA1, aA2), Nature(aNature) {}
    // From an order line of the order file (engraving_orders.cpp); a missing
    // field raises EIndexListe, a wrong one EConversion.
    explicit TOrdre(std::string_view LigneFichier);

    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // A drilling order moves its A1 only.
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
    // "-- Segment [x1,y1], [x2,y2], " and the like.
    std::string TexteInfo() const override;
};

// The outline of a shape, in board units.
using TContourForme = std::vector<Tmarvolep_vertex>;

// A track from a1 to a2 of full width w with the end shape of `methode`
// (nbCote sides per circle for round ends); maPastille gives the bare
// rectangle and the two end discs. A track of zero length gives no
// rectangle (its discs still count). `exterieur`: the polygons of the round
// parts enclose their arcs (grown shapes) instead of having their vertices
// on them.
std::vector<TContourForme> FormesPiste(TPoint a1, TPoint a2, int32_t w, TMethodeArrondi methode,
                                       int32_t nbCote, bool exterieur);
// The land outline of a pad of copper dimensions l x h at pos, grown by d
// (its sides d / 2 beyond the copper's; grown round and elliptic lands
// enclose the grown circle or ellipse); no outline for thermal brakes and
// ignored lands.
TContourForme FormePastille(model::TForme forme, int32_t l, int32_t h, int32_t d, TPoint pos,
                            int32_t nbCoteCercle);

class TListOrdre {
public:
    TParamCalcul ParamCalcul = kParamCalculDefaut;
    std::string FileName;

    int Count() const { return static_cast<int>(ordres_.size()); }
    TOrdre& Ordre(int index) const;
    void Ajouter(std::unique_ptr<TOrdre> o) { ordres_.push_back(std::move(o)); }
    void Vider() { ordres_.clear(); }
    std::vector<std::unique_ptr<TOrdre>>& Ordres() { return ordres_; }

    // The engraving path of side ParamCalcul.Face of the board. Shows the
    // wait window; Escape there stops it with CalculInterrompu set and the
    // list left empty.
    void Calcul_Gravure(const model::TVardo& Vd);
    // The outlines of the copper shapes of the side, neither grown nor merged.
    void Calcul_Polygone(const model::TVardo& Vd);

    // The grown copper shapes of the side, as Calcul_Gravure merges them;
    // `etape` is told the name of each step as it starts.
    std::vector<Tmarvolep_polygon>
    FormesCuivre(const model::TVardo& Vd, const std::function<void(const char*)>& etape = {}) const;
    // Replaces the orders by the contours of a merged polygon.
    void OrdresDesContours(const Tmarvolep_polygon& p);

    // The order file and the parameter line (engraving_orders.cpp).
    void EcrireFichier() const;
    void LireFichier();
    // The same on the lines of a file already read.
    void LireLignes(foundation::TStringListFile lignes);
    std::string EcrireParamCalcul() const;
    void LireParamCalcul(std::string_view LigneFichier);
    void CreerTXT(const std::string& FileName) const;
    foundation::TTaille CalculerTaille() const;

private:
    std::vector<std::unique_ptr<TOrdre>> ordres_;
};

class TListBlocOrdre {
public:
    // Reorders the orders of AListE by nearest neighbour (level 1: whole
    // contours; level 2: each contour also starts at its vertex nearest to
    // where the previous one ended).
    void Optimiser_en_PPV(TListOrdre& AListE);
    // The smallest distance from DernierO's A1 to the A1 of the orders of
    // LstE but its last; 2147483647 when LstE has fewer than two orders.
    static double Determiner_Distance_Mini_List(const TListOrdre& LstE, const TOrdre& DernierO,
                                                const TOrdre*& Ordre_mini, int& indice_ordre);
};

} // namespace cam
