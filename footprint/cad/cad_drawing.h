// The drawing of a CAD file as every reader fills it: layers, line types,
// text styles, blocks and the model-space entities, in drawing units, with
// the attributes as the file gives them (colour 256 by layer, 0 by block).
// The walk (cad_walk.h) resolves them.
#pragma once

#include "platform/errors.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The kinds of entity, named as the conversion knows them.
enum class TsgCADEntities {
    ceEntity,
    cePoint,
    ceLine,
    ceSolid,
    ceTrace,
    ceCircle,
    ceArc,
    ceEllipse,
    cePolyline,
    ceLWPolyline,
    ceSpline,
    ceHelix,
    ceLeader,
    ceInsert,
    ceDimension,
    ceTolerance,
    ceMText,
    ceShape,
    ceText,
    ceAttdef,
    ceAttrib,
    ce3dFace,
    ceImageEnt,
    ceViewport,
    ceRegion,
    ceBody,
    ce3DSolid,
    cePattern,
    ceGradient,
    ceOle2Frame,
    cePolyPolygon,
    ceGradientPolygon,
    ceCurvePolygon,
    ceHatch,
    ceACADTable,
    ceFlatPoly,
    ceFlatHatch,
    ceXRef,
    cePath
};

// A drawing that cannot be read: the message names the file and the line.
class ELectureCAD : public platform::EErreur {
public:
    using EErreur::EErreur;
};

// A DWG file: refused with a message of its own, so that a batch can list it
// and go on.
class EFormatDWG : public ELectureCAD {
public:
    using ELectureCAD::ELectureCAD;
};

struct TPoint3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Colour numbers of the file.
inline constexpr int kCouleurParBloc = 0;
inline constexpr int kCouleurParCalque = 256;
// Line weights of the file (hundredths of a millimetre otherwise).
inline constexpr int kPoidsParCalque = -1;
inline constexpr int kPoidsParBloc = -2;
inline constexpr int kPoidsDefaut = -3;

struct TCalque {
    std::string Nom;
    bool Visible = true;
    int Couleur = 7;
    // 0xRRGGBB when the layer has a true colour, -1 otherwise.
    int32_t Couleur24 = -1;
    int Poids = kPoidsDefaut;
    std::string TypeLigne = "CONTINUOUS";
    // Entities on the layer, in model space and in blocks.
    int NbEntites = 0;
};

struct TTypeLigne {
    std::string Nom;
    // Dash lengths: positive a stroke, negative a gap, 0 a dot.
    std::vector<double> Motif;
};

struct TStyleTexte {
    std::string Nom;
    std::string Police;
    std::string GrandePolice;
    double FacteurLargeur = 1;
    // Flags of group 70 (4: vertical text) and the font flags of its
    // extended data (group 1071: 0x1000000 italic, 0x2000000 bold).
    int Drapeaux = 0;
    int DrapeauxPolice = 0;
};

struct TSommet {
    TPoint3 P;
    double Bulge = 0;
};

// One edge of a hatch boundary, in the hatch's own plane.
struct TBord {
    enum TClasse { Ligne, Arc, Ellipse, Spline };
    TClasse Classe = Ligne;
    TPoint3 A, B;                // ends of a line; centre and major axis end of an ellipse
    double Rayon = 0;            // arc radius; ellipse minor/major ratio
    double Debut = 0, Fin = 360; // degrees (arcs), radians read as degrees for ellipses
    bool Direct = true;          // counter-clockwise
    std::vector<TPoint3> Points; // spline control points
};

struct TEntite {
    TsgCADEntities Genre = TsgCADEntities::ceEntity;
    std::string NomClasse;
    std::string Handle;
    std::string Calque = "0";
    int Couleur = kCouleurParCalque;
    int32_t Couleur24 = -1;
    int Poids = kPoidsParCalque;
    std::string TypeLigne = "BYLAYER";
    double EchelleType = 1;
    double Epaisseur = 0;
    TPoint3 Extrusion{0, 0, 1};
    // Flags of group 70 as the file gives them.
    int Drapeaux = 0;
    // The line of the file where the entity starts; 0 when the reader does
    // not know it.
    int Ligne = 0;

    // Points by kind: line 2 ends; point 1; solid, trace and 3D face 4
    // corners; circle, arc, ellipse and insert the centre or position;
    // ellipse then the major axis end (relative); text start then alignment.
    std::vector<TPoint3> P;
    double Rayon = 0;
    double Debut = 0, Fin = 360; // degrees; ellipse parameters in radians
    double Ratio = 1;

    // Polylines.
    std::vector<TSommet> Sommets;
    bool Ferme = false;
    double Largeur = 0;
    double Elevation = 0;

    // Splines.
    int Degre = 3;
    std::vector<double> Noeuds;
    std::vector<double> PoidsControle;
    std::vector<TPoint3> Controle;
    std::vector<TPoint3> Ajustement;

    // Texts and attributes.
    std::string Texte;
    std::string Style = "STANDARD";
    std::string Etiquette;
    double Hauteur = 0;
    double Rotation = 0;
    double FacteurLargeur = 1;
    int AlignH = 0, AlignV = 0;
    int Generation = 0;
    // The content toggles underlining ("%%u") or striking out ("%%k").
    bool Souligne = false, Barre = false;

    // Inserts (MINSERT: columns and rows).
    std::string Bloc;
    TPoint3 Echelle{1, 1, 1};
    int Colonnes = 1, Lignes = 1;
    double EcartColonnes = 0, EcartLignes = 0;
    std::vector<TEntite> Attributs;

    // Viewports: the centre is P[0].
    double LargeurVue = 0, HauteurVue = 0;

    // Hatches: solid fill, boundary loops.
    bool Plein = false;
    std::vector<std::vector<TBord>> Boucles;
};

// A drawing past the reading budget; the reader's entry point names the file.
class EBudgetCAD : public ELectureCAD {
public:
    using ELectureCAD::ELectureCAD;
};

// What one reading of a drawing may hold, in points and bytes, whatever
// the reader: a drawing past it is refused with a clear message before
// memory runs out (the readers' tables grow with what they make, and a
// small file can make much: nested `use` of SVG, inserts of blocks).
class TBudgetCAD {
public:
    static constexpr long long kPointsMax = 1'000'000;
    static constexpr long long kOctetsMax = 128LL << 20;

    // Charges one entity made by a reader; ELectureCAD past either limit.
    void Charger(const TEntite& e);
    // Charges points made by the walk (one entity's outline).
    void ChargerPoints(long long n);
    long long Points() const { return points_; }
    long long Octets() const { return octets_; }

private:
    long long points_ = 0;
    long long octets_ = 0;
    void Verifier() const;
};

struct TBloc {
    std::string Nom;
    TPoint3 Base;
    // An external reference: the drawing it names is never read.
    bool Externe = false;
    std::vector<TEntite> Entites;
};

// Names compare without case.
std::string Minuscules(std::string_view s);

class TDessin {
public:
    std::vector<TCalque> Calques;
    std::vector<TTypeLigne> TypesLigne;
    std::vector<TStyleTexte> Styles;
    std::vector<TBloc> Blocs;
    std::vector<TEntite> Entites;
    // What the reader could not read whole (a file cut short, ...): the
    // drawing holds what came before.
    std::vector<std::string> Avertissements;

    // The layer of that name; added (white, continuous) when missing.
    TCalque& AjouterCalque(std::string_view nom);
    const TCalque* Calque(std::string_view nom) const;
    const TTypeLigne* TypeLigne(std::string_view nom) const;
    const TStyleTexte* Style(std::string_view nom) const;
    const TBloc* Bloc(std::string_view nom) const;
    // Indexes the tables and counts each layer's entities; the readers call
    // it once they are done.
    void Terminer();
    // Appends an entity a reader made, charged to the reading's budget.
    void Ajouter(TEntite&& e) {
        budget_.Charger(e);
        Entites.push_back(std::move(e));
    }
    // The budget of the reading, for entities kept elsewhere (blocks).
    TBudgetCAD& Budget() { return budget_; }

private:
    TBudgetCAD budget_;
    std::map<std::string, size_t> calques_, types_, styles_, blocs_;
};

// 0x00BBGGRR of a colour number 1 to 255 (the standard palette).
uint32_t CouleurIndex(int index);

} // namespace cad
