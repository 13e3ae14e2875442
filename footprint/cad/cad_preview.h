// The preview of a CAD drawing: its entities walked once into a list of
// outlines, arcs and texts in drawing units, each tagged with its layer, then
// drawn on any canvas into a window of the drawing, the hidden layers left
// out. The import dialog's navigator draws it and zooms by rectangle.
#pragma once

#include "footprint/cad/cad_walk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Canvas;
}

namespace cad {

// A window of the drawing, in drawing units (Y upward).
struct TFenetreCAD {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool IsVide() const { return !(X2 > X1 || Y2 > Y1); }
};

class TApercuCAD {
public:
    struct TPoint2 {
        double x, y;
    };
    // Connected points; a filled one is closed and filled with its colour.
    struct TTrace {
        int Calque;
        uint32_t Couleur;
        bool Plein;
        uint32_t Debut, Fin; // range of Points
    };
    // Counter-clockwise from Debut to Fin (degrees); a full circle when they
    // are equal.
    struct TArcA {
        int Calque;
        uint32_t Couleur;
        bool Plein;
        double Cx, Cy, Rayon, Debut, Fin;
    };
    struct TTexteA {
        int Calque;
        uint32_t Couleur;
        double X, Y, Hauteur, Rotation;
        std::string Texte;
    };

    TApercuCAD() = default;
    // Walks the drawing once.
    TApercuCAD(const TDessin& dessin, const TOptionsParcours& options);

    std::vector<TPoint2> Points;
    std::vector<TTrace> Traces;
    std::vector<TArcA> Arcs;
    std::vector<TTexteA> Textes;
    // What every entity covers (empty for an empty drawing).
    TFenetreCAD Etendue;

    // The window drawn: the part asked for, widened to the canvas's
    // proportions and centred on it.
    static TFenetreCAD Ajuster(const TFenetreCAD& f, int32_t largeur, int32_t hauteur);
    // Draws into the whole canvas the window f (adjusted), on white, leaving
    // out every layer whose index is hidden in `visibles` (an entity on no
    // layer of the table is always drawn).
    void Dessiner(platform::Canvas& canvas, const TFenetreCAD& f,
                  const std::vector<bool>& visibles) const;

private:
    void AjouterPoint(double x, double y);
    void Etendre(double x1, double y1, double x2, double y2);
};

// Each layer's visibility in the table's order.
std::vector<bool> CalquesVisibles(const TDessin& dessin);

} // namespace cad
