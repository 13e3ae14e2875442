// The walk over a drawing's model space: every entity once, those inside
// block inserts too, in world coordinates, with colour, line weight, pen
// style and layer resolved through the layer and the insert.
#pragma once

#include "footprint/cad/cad_drawing.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cad {

// A colour given by the layer's white, or shown black or white.
inline constexpr uint32_t kCouleurNoirBlanc = 0x1FFFFFFF;

enum class TStyleTrait { Continu, Tiret, Point, TiretPoint, TiretPointPoint };

// One boundary curve of a curve polygon, in world coordinates.
struct TCourbeVue {
    TBord::TClasse Classe = TBord::Ligne;
    TPoint3 Centre;
    double Rayon = 0;
};

// The style flags of a text's font, bit by bit in this order; the four low
// ones are those a footprint text keeps.
inline constexpr int kFmBold = 1;
inline constexpr int kFmItalic = 2;
inline constexpr int kFmUnderline = 4;
inline constexpr int kFmStrikeOut = 8;
inline constexpr int kFmCondensed = 16;
inline constexpr int kFmUpward = 32;
inline constexpr int kFmDownward = 64;

struct TEntiteVue {
    const TEntite* Source = nullptr;
    TsgCADEntities Genre = TsgCADEntities::ceEntity;
    std::string Calque;
    // 0x00BBGGRR, or kCouleurNoirBlanc.
    uint32_t Couleur = kCouleurNoirBlanc;
    // Millimetres, the layer's when the entity has none.
    double Poids = 0;
    TStyleTrait Style = TStyleTrait::Continu;
    // World points: the line's ends, the point, the four corners, the
    // linearised outline of ellipses and splines, the polyline's vertices.
    std::vector<TPoint3> Points;
    // One bulge a vertex (a mirror has already turned their sign).
    std::vector<double> Bulges;
    bool Ferme = false;
    // Polyline global width in drawing units, before the insert's scale.
    double Largeur = 0;
    // Circles and arcs: centre, radius, angles in degrees counter-clockwise.
    TPoint3 Centre;
    double Rayon = 0;
    double Debut = 0, Fin = 360;
    double Ratio = 1;
    // Texts.
    std::string Texte;
    TPoint3 Depart, Alignement;
    double Hauteur = 0;
    double Rotation = 0;
    int AlignH = 0, AlignV = 0;
    std::string Police;
    double HauteurPixel = 0;
    // The text's style (null when the drawing has none of its name) and its
    // font's style flags (the kFm... bits).
    const TStyleTexte* StyleTexte = nullptr;
    int StylePolice = 0;
    // Splines: their fit and control points, in world coordinates.
    std::vector<TPoint3> Ajustement, Controle;
    // Viewports: the left-top and the right-bottom corners.
    TPoint3 CoinHautGauche, CoinBasDroit;
    // Curve polygons.
    std::vector<TCourbeVue> Courbes;
    // |X scale| of the current insert (1 outside inserts).
    double EchelleInsert = 1;
    // The inserts entered, outermost first (empty in model space).
    int Profondeur = 0;
};

struct TOptionsParcours {
    int PartiesSpline = 24;
    int PartiesEllipse = 24;
    // More entities than this stop the walk with an error.
    long long LimiteEntites = 2'000'000;
};

using TVisiteur = std::function<void(const TEntiteVue&)>;

// The true arc of a polyline vertex's bulge from a to b: included angle
// 4·atan|bulge|, counter-clockwise for a positive bulge, its angles in
// degrees (0 to 360) from Debut counter-clockwise to Fin. False for a
// straight segment (bulge 0) or two equal ends.
struct TArcBulge {
    TPoint3 Centre;
    double Rayon = 0;
    double Debut = 0, Fin = 0;
};
bool ArcDeBulge(const TPoint3& a, const TPoint3& b, double bulge, TArcBulge& arc);

// Calls `entite` for each entity, then `fin` after it. An insert that can be
// entered is no entity of its own; one that cannot (missing or
// self-inserting block) comes as ceInsert. Raises ELectureCAD past the limit
// and EDebordement for coordinates that are not finite.
void Parcourir(const TDessin& dessin, const TOptionsParcours& options, const TVisiteur& entite,
               const TVisiteur& fin = {});

} // namespace cad
