// The machining files of a board, one per side (copper, component side,
// silkscreen): ISO G-code programs (engraving of the copper, drilling,
// cut-out) and HPGL pen files (engraving, cut-out). MachiningWriter takes
// the machining record that the machining dialog fills, runs the checks,
// computes the paths and writes the files, each through a temporary name.
//
// The ISO programs are standard by default: they state their units and
// plane ("G21 G90 G17") before any move, start the spindle ("M03") after
// every speed, lift Z alone to the safe height before a rapid move in XY,
// and plunge at a feed of their own ("Déplacement ( Descente )", the one
// plunge feed of the settings) before cutting at the lateral feed again.
// IsoLignesAnciennes keeps the former lines for a machine driver that
// relies on them.
#pragma once

#include "board/cam/cutout_path.h"
#include "board/cam/iso_lines.h"
#include "board/cam/isolation_milling.h"
#include "foundation/text_file.h"
#include "model/board_options.h"

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace model {
class TVardo;
}

namespace cam {

// The origin and destination choices of the dialog.
enum class TOrigineUsinage : uint8_t { poBasGau, poUser, poInterne };
enum class TDestinationUsinage : uint8_t { dDossierUsinage, dDossierVardo, dEmplacementDemande };

// Kinds of machining files, for the place asked of the user.
enum class TGenreUsinage : uint8_t { guISO, guHPGL };

// Sides in file order: copper, component side, silkscreen.
inline constexpr std::array<model::TFace, 3> kFacesUsinage = {model::TFace::fCu, model::TFace::fCo,
                                                              model::TFace::fIm};

struct TReglagesUsinage {
    // The settings the dialog copies in (lengths in hundredths of a mm).
    model::TFAOD FAOD;
    model::TFAOP2 FAOP2;
    TRepereUsinage RepereUsinage;
    TParamCalcul ParamCalcul = kParamCalculDefaut;

    // "ISO" tab: the sides (CbIsoCu, CBIsoCo, CBIsoIm) and the operations.
    std::array<bool, 3> FacesISO{true, true, true};
    bool Gravure = true;
    bool Percage = true;
    bool Detourage = true;
    // "HPGL" tab: the sides (CBhpglCu, CBhpglCo, CBhpglIm) and the cut-out.
    std::array<bool, 3> FacesHPGL{true, true, true};
    bool DetourageHPGL = true;
    // "Option ( ISO )" / "Perçage".
    bool ReduireTrajets = true;
    bool FraiseDroite = false;
    // "Option ( Commun )".
    TOrigineUsinage Origine = TOrigineUsinage::poBasGau;
    TDestinationUsinage Destination = TDestinationUsinage::dDossierUsinage;
    // The folder label of the destination ("( " + folder + " )").
    std::string LibelleDestination;
    bool SignalerDoublons = true;
    bool Commenter = true;
    bool EnTete = true;
    bool ParametresISO = true;
    // The former ISO lines (see above).
    bool IsoLignesAnciennes = false;

    // The six paths (copper, component, silkscreen).
    std::array<std::string, 3> FichiersISO;
    std::array<std::string, 3> FichiersHPGL;
    // With "Emplacement demandé": the place chosen for a prepared path, or
    // nothing when the user cancels (the file is then not made).
    std::function<std::optional<std::string>(TGenreUsinage, const std::string&)>
        DemanderEmplacement;
    // The date of the ISO header; the local clock when absent.
    std::optional<std::tm> Moment;
};

struct TResultatUsinage {
    // The checks stopped the command: nothing was computed or written.
    bool Arrete = false;
    std::vector<std::string> Crees;
    // Files of a checked side that were not made (place not given, or the
    // file could not be written), each with its reason.
    std::vector<std::pair<std::string, std::string>> NonCrees;
    // The hole diameters no tool of magazine 2 has.
    std::vector<int32_t> OutilsNonDispo;
};

class MachiningWriter {
public:
    MachiningWriter(const model::TVardo& vd, TReglagesUsinage reglages);

    const TReglagesUsinage& Reglages() const { return r_; }
    // The engraving orders of a side (0 copper, 1 component, 2 silkscreen),
    // as the last generation left them.
    const TListOrdre& Ordres(int face) const { return ordres_.at(static_cast<std::size_t>(face)); }

    // The checks run before machining; true stops the command. sidesHPGL:
    // the sides of the HPGL tab are checked in place of the ISO ones.
    bool VerifierAvantUsinage(bool sidesHPGL = false) const;

    // The cut-out orders (nature naBordure) of the board's outline appended
    // to cible; false when the user chose to leave the cut-out out after an
    // error. With journal, an error is also written to the report.
    bool CalculerOrdresDetourage(TListOrdre& cible, bool journal) const;

    // The three ISO programs; empty lists when the checks stop.
    std::array<foundation::TStringList, 3> LignesISO(TResultatUsinage& resultat);
    // The three HPGL files.
    std::array<foundation::TStringList, 3> LignesHPGL(TResultatUsinage& resultat);

    // Computes and writes the files of the checked sides, with the report.
    TResultatUsinage GenererISO();
    TResultatUsinage GenererHPGL();

    // Text forms.
    std::string TexteHPGLPosition(TPoint p) const;
    std::string LigneISODeplacement(int kind, TPoint p) const;
    std::string LigneISOAvancePosition(int32_t f, TPoint p) const;
    static std::string LigneISOAvanceZ(int32_t f, const std::string& z);
    void EcrireParametresISO(foundation::TStringList& sl) const;
    void EcrireMagasinISO(foundation::TStringList& sl) const;
    static void CommentaireBloc(foundation::TStringList& sl, std::string_view texte);

private:
    void CalculerGravure(const std::array<bool, 3>& faces, bool optimiser);
    void CheminGravure(foundation::TStringList& sl, const TListOrdre& l) const;
    void CheminDetourage(foundation::TStringList& sl, const TListOrdre& l) const;
    void LignesPercage(std::array<foundation::TStringList, 3>& listes, bool introduction,
                       TResultatUsinage& resultat) const;
    void Enregistrer(TGenreUsinage genre, const std::array<foundation::TStringList, 3>& listes,
                     const std::array<std::string, 3>& chemins, const std::array<bool, 3>& faces,
                     TResultatUsinage& resultat) const;
    bool Standard() const { return !r_.IsoLignesAnciennes; }

    const model::TVardo& vd_;
    TReglagesUsinage r_;
    std::array<TListOrdre, 3> ordres_;
};

// "( " + text + " " padded to 70 characters, then ")".
std::string LigneParametre(std::string_view texte);

} // namespace cam
