// Gerber layer export: the RS-274X run (seven self-contained files: copper
// side, component side, drill holes, silkscreen, the silkscreen of each side,
// outline) and the RS-274D run (four files and their aperture list) of one
// board, with the report of what was written and of the objects it could not
// draw as they are.
#pragma once

#include "board/cam/gerber_apertures.h"
#include "board/cam/gerber_report.h"
#include "board/cam/gerber_text.h"
#include "board/cam/gerber_writer.h"
#include "model/board_declarations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace model {
class TVardo;
class TComposant;
class TPastille;
class TPlanMasse;
struct TOption;
} // namespace model

namespace cam {

using model::TFormat;
using model::TUnitGerber;

// The files of the RS-274X run, in the order of the dialog's numbers 1 to 7.
enum TFichierGerber : int { fgCu, fgCo, fgTr, fgIm, fgImCu, fgImCo, fgBo };
inline constexpr int kNbFichiersGerber = 7;
// The files of the RS-274D run: the first four of the same.
inline constexpr int kNbFichiersGerberD = 4;

// Kind of a file written through EnregistrerFichier: 3 Gerber, 4 text.
inline constexpr int kGenreGerber = 3;
inline constexpr int kGenreTexte = 4;

// Asks where to write a file (destination "Emplacement demandé"): the kind,
// the proposed path; nothing when the user cancels.
using TDemanderEmplacement =
    std::function<std::optional<std::string>(int genre, const std::string& propose)>;

// The rotation column: counter-clockwise positive seen from the top, as
// placement machines read it (the header says "Rotation (CCW)"), or the
// model's own clockwise value for a driver that relies on it ("Rotation").
enum class TSensRotation { srTrigonometrique, srModele };

// Everything the export dialog sets for a run.
struct TReglagesGerber {
    // Number format (options FAOG).
    TUnitGerber Unite = TUnitGerber::m_mm;
    TFormat Format = TFormat::f_GD;
    int32_t D = 3;
    int32_t G = 3;
    // The stroke font of texts (FAO.Vectorisation) and the stroke width.
    std::string Vectorisation;
    TOptionsTrait Trait;
    // Diameter of the outline aperture: the options' outline width.
    int32_t LBordure = 50;

    // RS-274X: files 1 to 7 to write and their paths.
    std::array<bool, kNbFichiersGerber> Creer{true, true, true, true, true, true, true};
    std::array<std::string, kNbFichiersGerber> Fichiers;
    // Silkscreen file 4: normal, copper-side SMD, component-side SMD and
    // mixed components.
    bool ImA = true, ImB = true, ImC = true, ImD = true;
    // The outline in files 1 and 2 as well.
    bool Bordure = true;
    // No hole in the pad apertures.
    bool SansDTP = true;
    // Clear-polarity hole flashes at the end of files 1 and 2.
    bool DTPInver = false;
    // The non-standard "X0X0" macro prefix.
    bool InclureX = false;
    // The CircuitCam compatibility of the options. Thermal reliefs are
    // written as dark spokes over a clearance either way: the exposure-off
    // form it once turned on was drawn differently by every reader.
    bool ModeLPKF = true;
    // Every silkscreen text mirrored in file 5.
    bool MiroirImCu = false;
    // Pad filter: placement (through, copper-side SMD, component-side SMD),
    // Gerber property (none, "+", "x", embedded), plating (none, 30.48 µm,
    // 35.56 µm).
    std::array<bool, 3> FiltrePlacement{true, true, true};
    std::array<bool, 4> FiltreGerber{true, true, true, true};
    std::array<bool, 3> FiltreMetal{true, true, true};
    // Show the report at the end even without errors.
    bool Journal = false;
    // The rotation column of the pick-and-place file.
    TSensRotation SensRotation = TSensRotation::srTrigonometrique;

    // RS-274D: files 1 to 4 and the aperture list, their paths, the outline
    // in files 1 to 4, rounded rectangles as ovals (else rectangles).
    std::array<bool, kNbFichiersGerberD> CreerD{true, true, true, true};
    bool CreerApertures = true;
    std::string FichierApertures;
    bool BorduresD = true;
    bool RAEnOvale = true;

    // Destination "Emplacement demandé": asked for each file; empty, files
    // go to their paths.
    TDemanderEmplacement DemanderEmplacement;
};

// The settings of the options record (the dialog's option-backed controls),
// the rest at their dialog defaults; paths from FichiersGerber.
TReglagesGerber ReglagesDesOptions(const model::TOption& option);
// Files 1 to 7 in the folder (ending with "/", or empty): the board file's
// name without extension + "_Cu", "_Co", "_Tr", "_Im", "_Im_Cu", "_Im_Co",
// "_Bo" + ".gbr"; the aperture list + ".app"; the pick-and-place file.
void DefinirNomsFichiers(TReglagesGerber& r, const std::string& dossier,
                         const std::string& fichierCarte);
std::string NomFichierPeakPlace(const std::string& dossier, const std::string& fichierCarte);

// What a run did.
struct TResultatGerber {
    // The run went through (it was neither refused nor stopped by a No).
    bool Execute = false;
    std::vector<std::string> Crees;
    std::vector<std::string> NonCrees;
    // Pads that passed the filter, and holes written into file 3.
    int NbPastilles = 0;
    int NbTrous = 0;
};

class GerberExporter {
public:
    // The board is only read; origine is the board's Gerber origin.
    GerberExporter(const model::TVardo& vd, TPoint origine, TReglagesGerber reglages);

    // The RS-274X run: checks, report, files written through temporary
    // names renamed once all are complete.
    TResultatGerber ExporterRS274X();
    // The RS-274D run.
    TResultatGerber ExporterRS274D();

    // The seven RS-274X files as written, in memory (no check, no file);
    // the report entries of the body are made.
    std::array<TLignesGerber, kNbFichiersGerber> ConstruireRS274X();
    std::array<TLignesGerber, kNbFichiersGerberD> ConstruireRS274D();

    const TListeApertures& Apertures() const { return listApp_; }
    const TMacroGerber& Macro() const { return macro_; }
    const TReglagesGerber& Reglages() const { return r_; }
    TParamGerber ParamG() const { return sortie_.Param(); }

private:
    using TListes = std::array<TLignesGerber, kNbFichiersGerber>;
    // The header, the same in the seven files, and the body of each: the
    // writing puts them one after the other without joining them.
    struct TPartiesRS274X {
        TLignesGerber EnTete;
        TListes Corps;
    };
    // The bytes of one file to write, in order, and its proposed path.
    using TFichierAEcrire = std::pair<std::vector<std::string_view>, std::string>;

    TPartiesRS274X ConstruirePartiesRS274X();

    void Preparer(model::TFormatGerber format);
    bool VerifierFormat();
    // An object whose aperture would have a null size is reported (and
    // written all the same); its texts are made only then.
    static bool DimensionValide(model::TForme forme, double largeur, double hauteur);
    void SignalerDimension(const std::string& index, const std::string& designation,
                           const std::string& detail);
    bool PastilleIncluse(const model::TPastille& p) const;
    int ApertureRonde(double diametre);
    int AperturePastille(const model::TDimPastille& dim, double trou);
    int ApertureTrou(const model::TDimPastille& dim);
    void NoterMacro(model::TForme forme);
    void EcrirePlanMasse(const model::TPlanMasse& plan, model::TFace face, TLignesGerber& l);
    void EcrireFondsTextes(TListes& l);
    void EcrireComposant(const model::TComposant& c, int i, TListes& l);
    void EcrireImplantation(const model::TComposant& c, int i, TListes& l);
    void EcrireTextes(TListes& l);
    void EcrireTrousInverses(TListes& l);
    void SignalerMacros();
    // The pads of the ticked files whose land (or drill) has such a shape.
    void ListerPastillesMacro(bool (*forme)(model::TForme));
    std::vector<std::string> EnTete() const;
    // Runs the building of the files; false after the report and the
    // message of an error that stops the run.
    bool Construire(const std::function<void()>& construction);
    // Writes the chosen files, each through a temporary name, all renamed
    // at the end; a file the user gave no place for is not made.
    void Enregistrer(const std::vector<TFichierAEcrire>& fichiers, TResultatGerber& resultat,
                     bool rapport);

    const model::TVardo& vd_;
    TReglagesGerber r_;
    TSortieGerber sortie_;
    TListeApertures listApp_;
    TMacroGerber macro_;
    TErreursGerber erreurs_;
    TVectorisation vector_;
    int apEnCours_ = 0;
    int nbPastilles_ = 0;
    int nbTrous_ = 0;
};

// ---- Pick-and-place file

// One line of the file, every field a text.
struct TPeakPlace {
    std::string Designator, Footprint, Mid_X, Mid_Y, Ref_X, Ref_Y, Pad_X, Pad_Y, TB, Rotation,
        Comment;
    // The eleven fields joined by tabs.
    std::string Ligne() const;
};

// The header line and one line per component that is not a via, in the
// natural order of designators (R2 before R10); the board is not reordered.
// Coordinates are Gerber coordinates from origine in the format given.
std::vector<std::string> LignesPeakPlace(const model::TVardo& vd, TPoint origine,
                                         const TParamGerber& param,
                                         TSensRotation sens = TSensRotation::srTrigonometrique);
// Writes them to the path (or where the user asks); false when the user
// cancelled the save.
bool CreerFichierPeakPlace(const model::TVardo& vd, TPoint origine, const TParamGerber& param,
                           const std::string& chemin,
                           const TDemanderEmplacement& demander = nullptr,
                           TSensRotation sens = TSensRotation::srTrigonometrique);

} // namespace cam
