// The apertures a Gerber file defines, as the Gerber import keeps them: the
// four standard apertures of RS-274X ("C", "R", "O", "P") and the primitives
// of aperture macros. Each class turns its modifiers into sizes in board
// units (Initialiser), says which board object its flash makes (ObjetVardo),
// and shapes a track segment drawn with it (ModifierSegment) or a pad flashed
// with it (ModifierPastille). A primitive that no pad can stand for gives its
// outline instead (Contour), which the import makes a ground plane of.
//
// Lengths after Initialiser are hundredths of a millimetre in the file's own
// axes (Y upward), relative to the flash point.
#pragma once

#include "model/board_objects.h"
#include "model/pad.h"
#include "platform/errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cam {

// The kind of board object a flash makes.
enum class TObjetVardo : uint8_t { otSegment, otPastille, otPlanMasse, otComposant };
// What a drawing item is (items use the first three).
enum class TModeDessin : uint8_t { mdArc, mdLigne, mdFlash, mdApertureLignes, mdApertureArcs };
enum class TValiditeAperture : uint8_t { vaSupporte, vaNonSupporte, vaInvalide };
enum class TTypeCercle : uint8_t { tcRbround, tcCercleStandard, tcMacroCercle };
enum class TTypeAperture : uint8_t { tpStandard, tpSpecial };
enum class TTypeLigne : uint8_t { tlCentre, tlVecteur, tlBasGauche };

enum class TGraviteGerber : uint8_t { Erreur, Avertissement };
// Receives a fault of the import: its gravity, its message and its detail.
using TSignalGerber =
    std::function<void(TGraviteGerber gravite, std::string_view message, std::string_view detail)>;

inline constexpr std::string_view kNombreModificateurs = "Nombre des modificateurs <";
inline constexpr std::string_view kLargeurNulle = "Paramètre de largeur  <=";
inline constexpr std::string_view kHauteurNulle = "Paramètre de hauteur <=";
inline constexpr std::string_view kPrimitiveApprochee =
    "Primitive de macro importée comme une pastille ronde de même encombrement: ";
inline constexpr std::string_view kPrimitiveEnPlan =
    "Primitive de macro importée comme un plan de masse de son contour: ";
inline constexpr std::string_view kPrimitiveEffacement =
    "Primitive de macro en effacement (exposition 0), non importée: ";
inline constexpr std::string_view kOblongArrondi =
    "Ouverture oblongue importée comme un rectangle arrondi: ";
inline constexpr std::string_view kPolygoneApproche =
    "Polygone importé comme la pastille la plus proche (côtés ou rotation différents): ";

// A point of an outline, in board units of the file's axes, relative to the
// flash point.
struct TPointAperture {
    double X = 0;
    double Y = 0;
};

class TApertureImport {
public:
    TApertureImport() = default;
    TApertureImport(const TApertureImport&) = delete;
    TApertureImport& operator=(const TApertureImport&) = delete;
    virtual ~TApertureImport() = default;

    TObjetVardo ObjetT = TObjetVardo::otSegment;
    int NumeroLigneDefinition = 0;
    std::string Nom_Aperture_rs274x;
    // The factor given to Initialiser.
    double Points_Par_unite = 0;
    TModeDessin TypeDeTrace = TModeDessin::mdFlash;
    TValiditeAperture Validite = TValiditeAperture::vaSupporte;
    bool Est_initialise = false;
    // The next primitive of the same macro aperture, or none.
    TApertureImport* Composite = nullptr;
    // The text of the defining block.
    std::string BlocD;
    double xtaille = 0;
    double ytaille = 0;
    double x_centre = 0;
    double y_centre = 0;
    // Any number of modifiers, m0 first.
    std::vector<double> Modificateurs;
    // The expression texts of a macro primitive, in order.
    std::vector<std::string> Expressions;
    // D code (0 for the second and later primitives of a macro aperture).
    int NombreD = 0;
    std::string Nom_Macro;
    // Macro primitive number (0 for a standard aperture).
    int Primitive = 0;
    // The unit in force where the aperture was defined.
    bool EnPouces = true;

    // Where the land of a flash lies from the flash point (board units, file
    // axes); set by Initialiser.
    double DecalageX = 0;
    double DecalageY = 0;

    int NombreModificateurs() const { return static_cast<int>(Modificateurs.size()); }
    // Modifier k, 0 when absent.
    double m(int k) const;
    TObjetVardo ObjetVardo() const { return ObjetT; }

    // Converts the modifiers to board units with dpu points per file unit
    // (100 × 25.4 for inches, 100 for millimetres); faults go to signal.
    virtual void Initialiser(double dpu, const TSignalGerber& signal);
    // The segment arrives with width 1.
    virtual void ModifierSegment(model::TSegment& /*s*/) const {}
    // The pad arrives with every field zero.
    virtual void ModifierPastille(model::TPastille& /*p*/) const {}
    // The outline of a flash that makes a ground plane (set by Initialiser).
    const std::vector<TPointAperture>& Contour() const { return contour_; }
    // What the import makes of this aperture's flashes in place of its
    // shape: the report's text, counted per flash (empty when exact).
    std::string Approximation;

protected:
    // Signals "Nombre des modificateurs <" k when fewer are given.
    void Exiger(int k, const TSignalGerber& signal) const;
    // A pad's land m0 × m1 and hole m2 × m3.
    void LandEtTrou(double dpu);
    // The hole of the standard apertures, from x_centre and y_centre.
    void RegleTrou(model::TPastille& p) const;
    // A primitive of exposure 0 (exposition, rounded) clears what the macro
    // drew before it: its flashes make nothing, which the report counts.
    // True when so.
    bool Effacement(double exposition);
    // The flashes make a ground plane of the outline, which the report
    // counts unless exact.
    void EnPlan(bool exact = false);

    std::vector<TPointAperture> contour_;
};

// ---- Standard apertures

// The round shapes: a track drawn with one is as wide as the shape.
class TApOrbround : public TApertureImport {
public:
    TApOrbround();
    TTypeCercle TypeCercle = TTypeCercle::tcRbround;
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierSegment(model::TSegment& s) const override;
    void ModifierPastille(model::TPastille& p) const override;
};

class TApCircle : public TApOrbround {
public:
    TApCircle();
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& p) const override;
};

class TApRectangle : public TApertureImport {
public:
    TApRectangle();
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& p) const override;
};

class TApRegularPolygon : public TApertureImport {
public:
    TApRegularPolygon();
    TTypeAperture TypeAperture = TTypeAperture::tpStandard;
    int nbcotes = 0;
    int angle = 0;
    // The pad it makes: the hexagon, the octagon and the square whose
    // rotation the pads have, exactly; any other polygon without hole is
    // a plane of its outline, with a hole the nearest pad (reported).
    model::TForme FormePolygone = model::TForme::fOcto;
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& p) const override;
};

// ---- Macro primitives

// Primitive 1: exposure, diameter, centre, rotation.
class TApSpecialCircle : public TApOrbround {
public:
    TApSpecialCircle();
    bool Exposition = true;
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& p) const override;
};

// Primitive 5: exposure, vertices, centre, diameter, rotation; its outline.
class TApSpecialPolygon : public TApRegularPolygon {
public:
    TApSpecialPolygon();
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& /*p*/) const override {}
};

// A primitive that no pad can stand for, imported as a round land of its
// outer size.
class TApRondeApprochee : public TApertureImport {
public:
    void ModifierPastille(model::TPastille& p) const override;

protected:
    // The land: that diameter (file units), centred on (m0, m1) turned by
    // rotation degrees; the report counts the approximation.
    void RondeApprochee(double dpu, double diametre, double rotation);
};

// Primitives 6 and 7: a round land of the primitive's outer size.
class TApMoire : public TApRondeApprochee {
public:
    TApMoire();
    void Initialiser(double dpu, const TSignalGerber& signal) override;
};

class TApThermalCross : public TApRondeApprochee {
public:
    TApThermalCross();
    void Initialiser(double dpu, const TSignalGerber& signal) override;
};

// Primitive 4: exposure, count n, n + 1 points, rotation; its outline, or,
// first of a macro of outlines whose vertices all lie on one axis-aligned
// ellipse, an oval pad.
class TApOutline : public TApertureImport {
public:
    TApOutline();
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& p) const override;

private:
    bool Ovale(double dpu);
    bool Ovale(double dpu, std::vector<TApertureImport*>& lus);
};

// The three line primitives: a rectangle pad when the line lies along an
// axis, otherwise the outline of its four corners.
class TAp_base_Line : public TApertureImport {
public:
    TAp_base_Line();
    TTypeLigne TypeLigne = TTypeLigne::tlCentre;
    // The corners (file axes, board units, relative to the flash point).
    double x1[4] = {0, 0, 0, 0};
    double y1[4] = {0, 0, 0, 0};
    bool Exposition = true;
    void Initialiser(double dpu, const TSignalGerber& signal) override;
    void ModifierPastille(model::TPastille& p) const override;

protected:
    // The line's corners before the rotation, from the modifiers.
    virtual void Coins(double dpu, const TSignalGerber& signal) = 0;
    // Width and height ≤ 0 reported and raised to 1.
    void VerifierLargeurHauteur(double& largeur, double& hauteur,
                                const TSignalGerber& signal) const;
    void Rectangle(double cx, double cy, double largeur, double hauteur);
    double rotation_ = 0;
};

// Primitives 2 and 20: exposure, width, start, end, rotation.
class TApLineVector : public TAp_base_Line {
public:
    TApLineVector();

protected:
    void Coins(double dpu, const TSignalGerber& signal) override;
};

// Primitive 21: exposure, width, height, centre, rotation.
class TApLineCenter : public TAp_base_Line {
public:
    TApLineCenter();

protected:
    void Coins(double dpu, const TSignalGerber& signal) override;
};

// Primitive 22: exposure, width, height, lower-left corner, rotation.
class TApLineLowwerLeft : public TAp_base_Line {
public:
    TApLineLowwerLeft();

protected:
    void Coins(double dpu, const TSignalGerber& signal) override;
};

// Any other primitive number: its flashes make nothing.
class TApUnknown : public TApertureImport {
public:
    TApUnknown();
};

// The aperture class of a macro primitive number.
std::unique_ptr<TApertureImport> CreerPrimitive(int primitive);

// A board length from a length in board units: rounded half to even; a value
// that is not finite or lies beyond the documents' coordinate range (less the
// import's origin shift) raises EHorsLimitesGerber, so that the board saves
// and opens again.
int32_t ArrondiCarte(double v);
// A size: as ArrondiCarte, and never below 0 (a negative size is reported by
// the same error).
int32_t ArrondiTaille(double v);

inline constexpr std::string_view kHorsLimites = "Valeur hors des limites de la carte: ";

class EHorsLimitesGerber : public platform::EErreur {
public:
    explicit EHorsLimitesGerber(double valeur)
        : platform::EErreur(std::string(kHorsLimites) + TexteValeur(valeur)), valeur_(valeur) {}
    // The value in board units, as the message gives it.
    double Valeur() const { return valeur_; }
    static std::string TexteValeur(double v);

private:
    double valeur_;
};

} // namespace cam
