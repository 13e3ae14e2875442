// The Gerber import: reads one photoplotter file in the extended Gerber
// format RS-274X (RS-274-D data with the default coordinate format reads as
// well) and turns what it draws into objects of a new board on one copper
// face: every flash becomes a component with one pad, every draw and arc
// track segments, every region a ground plane.
//
// The reader never stops on a fault of the file: each one becomes a numbered
// entry of the report and reading goes on. Nothing in the file sets a fixed
// capacity: blocks, modifiers, parameters, expressions and region outlines
// take any length (an over-long one is reported), and the work an input can
// ask for stays proportional to its size, so no bytes make it crash or hang.
#pragma once

#include "board/cam/gerber_import_apertures.h"
#include "board/cam/macro_expression.h"
#include "model/board_document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cam {

inline constexpr std::string_view kOperationImportGerber = "Importation Gerber RS247X";

// One drawing item; lengths in millimetres, Y upward as in the file.
// - mdLigne: from (x1, y1) to (x2, y2).
// - mdFlash: at (x1, y1) = (x2, y2).
// - mdArc: centre (x1, y1), angles x2 ≤ y2 in radians, radius r1; the arc
//   runs counter-clockwise from x2 to y2, or clockwise from y2 to x2 when
//   Horaire; equal angles are a full turn. Debut and Fin are its ends.
struct TDessinAperture {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double r1 = 0;
    TApertureImport* Aperture = nullptr;
    bool InversionDePolarite = false;
    TModeDessin ModeDessin = TModeDessin::mdLigne;
    bool RemplissagePolygone = false;
    bool Horaire = false;
    TPointAperture Debut;
    TPointAperture Fin;
    // The outline of the region an item belongs to: a new one at each G36
    // and at each move (D02) inside a region.
    int Contour = 0;
    // The file line (non-empty lines counted) of the item's block.
    int Ligne = 0;
};

struct TEntreeRapportGerber {
    TGraviteGerber Gravite = TGraviteGerber::Erreur;
    std::string Texte;
};

class TGerber {
public:
    explicit TGerber(std::string FichierGerber);
    TGerber(const TGerber&) = delete;
    TGerber& operator=(const TGerber&) = delete;
    ~TGerber();

    const std::string& NomDuFichier() const { return NomDuFichier_; }

    // Reads the whole file into the lists (EFichier when it cannot be read).
    void LireFichier();
    // The same from the bytes of a file already in memory.
    void LireTexte(std::string_view octets);
    // Adds the objects drawn to the board, on the face given.
    void CreerVardo(model::TVardo& vTy, model::TFace AFaceImport);
    void CreerDessin() {}

    // Every fault met so far, in order, each as the report shows it.
    const std::vector<TEntreeRapportGerber>& Rapport() const { return rapport_; }
    int NombreErreurs() const;
    // Writes the report page: heading, title, the faults, the summary; the
    // page is finished and saved but not shown.
    void EcrireJournal() const;

    // The apertures defined by "%AD" (and the primitives of macro apertures),
    // in file order.
    const std::vector<std::unique_ptr<TApertureImport>>& Liste_AD_Aperture() const {
        return apertures_;
    }
    const std::vector<TDessinAperture>& Liste_Dessin_Aperture() const { return dessins_; }
    bool EnInches() const { return enInches_; }

private:
    struct TBloc;
    struct TPrimitiveMacro;
    struct TLecteurBloc;

    void Signaler(TGraviteGerber gravite, std::string_view message, std::string_view d1 = {},
                  std::string_view d2 = {}, std::string_view d3 = {});
    void DecouperBlocs(std::string_view octets);
    void LireBlocs();
    void Parametre(const TBloc& bloc, std::size_t& index);
    void FormatCoordonnees(TLecteurBloc& l);
    void DefinitionAperture(TLecteurBloc& l, const TBloc& bloc);
    void ApertureMacro(const TBloc& bloc, int code, std::string nom, std::string_view parametres);
    void DefinitionMacro(TLecteurBloc& l, std::size_t& index);
    bool BlocDonnees(const TBloc& bloc);
    double Coordonnee(TLecteurBloc& l, int axe, bool increment);
    void AjouterDessin(TDessinAperture d);
    void AjouterArc(double ix, double jx);
    // Closes the step and repeat under way: its items again at each step.
    void Repeter();
    TApertureImport* ApertureParDefaut();
    TApertureImport* AjouterAperture(std::unique_ptr<TApertureImport> a, const TBloc& bloc);

    std::string NomDuFichier_;
    std::vector<TEntreeRapportGerber> rapport_;
    std::vector<TBloc> blocs_;
    int ligneCourante_ = 0;
    std::size_t tailleFichier_ = 0;

    // Format state.
    int CoordsInts_[2] = {2, 2};
    int CoordsDecimals_[2] = {3, 3};
    char OmissionZero_ = 'L';
    bool CoordsAbsolus_ = true;
    bool enInches_ = true;
    double EchelleImage_[2] = {1, 1};
    bool Mirroir_Axe_[2] = {false, false};
    bool ImagePositive_ = true;
    double Values_Coordonnees_Precedentes_[2] = {0, 0};

    // Drawing state.
    enum class TInterpolation : uint8_t { Lineaire, Horaire, AntiHoraire, Echelle };
    TInterpolation interpolation_ = TInterpolation::Lineaire;
    bool multiQuadrant_ = false;
    bool exposition_ = false;
    bool region_ = false;
    bool polariteClaire_ = false;
    int contour_ = 0;
    TApertureImport* courante_ = nullptr;
    double point_[2] = {0, 0};
    double precedent_[2] = {0, 0};

    std::unique_ptr<TExpressionGerber> evaluateur_;
    std::vector<std::unique_ptr<TApertureImport>> apertures_;
    std::unique_ptr<TApertureImport> defaut_;
    // The first aperture of each D code.
    std::unordered_map<int, TApertureImport*> parCode_;
    std::vector<TPrimitiveMacro> primitives_;
    std::unordered_map<std::string, std::vector<std::size_t>> macros_;
    // The parameters ("$1" up) the last macro aperture defined.
    std::size_t parametresMacro_ = 0;
    std::vector<TDessinAperture> dessins_;
    // The step and repeat under way ("%SR"): its first item, its counts
    // and steps (file units).
    struct TRepetition {
        std::size_t Debut = 0;
        int X = 1;
        int Y = 1;
        double I = 0;
        double J = 0;
    };
    TRepetition repetition_;
    // Work left for macro apertures and the objects made (proportional to
    // the file's size).
    std::size_t budgetMacros_ = 0;
    bool budgetMacrosSignale_ = false;
};

// The import command: reads the reader's file, makes a new board of what it draws on
// the face given, moves the board so that the lower corner of its bounding
// box lies at (2032, 2032), and writes the report page. EFichier when the
// file cannot be read.
std::unique_ptr<model::TVardo> ImporterFichierGerber(TGerber& lecteur, model::TFace face,
                                                     const model::TCVis& cVis);

} // namespace cam
