// Drill files: the holes of a board's pads, the tool each one takes from a
// tool magazine, their order per tool, and the drilling lines of an Excellon
// file (".exl") or an ISO G-code drill program (".iso"), with the Excellon
// header. TFichierPercage makes the whole file from a settings record that
// the drilling dialog fills.
//
// Files follow the standards by default: the Excellon header states the
// unit, the zero form and the number format the coordinates actually use,
// Excellon comments are ";" lines, diameters always use "."; ISO programs
// state their units, start the spindle and lift Z alone before the first
// rapid move of each tool (see iso_lines.h; IsoLignesAnciennes keeps the
// former lines).
#pragma once

#include "board/cam/iso_lines.h"
#include "foundation/text_file.h"
#include "model/board_declarations.h"
#include "model/board_options.h"
#include "model/pad.h"

#include <bitset>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class TVardo;
}

namespace cam {

enum class TFormatUsinage : uint8_t { fEXL, fISO, fHPGL, fGBR, fTXT };

// Pads kept by their plating kind.
struct TFiltrePastille {
    struct {
        bool Actif = false;
        // Indexed by model::TAMetal.
        std::bitset<3> SetMetal;
    } AMetal;

    bool Garde(model::TAMetal metal) const {
        return !AMetal.Actif || AMetal.SetMetal.test(static_cast<std::size_t>(metal));
    }
};

struct TOptionPercage {
    bool AddCommentaire = false;
    bool AddEnTeteInfo = false;
    bool AddIntroduction = false;
    bool AddConclusion = false;
    // Safe height and drilling depth (positive), hundredths of a millimetre.
    int32_t Hs = 0;
    int32_t ZPer = 0;
    // 1: magazine FAOP1.Outil, 2: FAOP2.Outil.
    int32_t IndexMagasinOutil_P = 1;
    TFormatUsinage Format = TFormatUsinage::fEXL;
    struct {
        // Order each tool's holes by the nearest-neighbour path from Origine.
        bool CourtChemin = false;
        TPoint Origine{0, 0};
    } Trier;
    // ISO only: every hole with one straight router bit.
    struct {
        bool Actif = false;
        int32_t Diametre = 0;   // hundredths of a millimetre
        int32_t VitesseUsi = 0; // feed of the circular cut, mm per minute
    } FraiseDroite;
    model::TParamExcellon ParamE;
    // The former ISO lines (see iso_lines.h).
    bool IsoLignesAnciennes = false;
};

class TTrou {
public:
    int32_t Num = 0;
    std::string Compo;
    // Hole diameter, hundredths of a millimetre.
    int32_t DTP = 0;
    TPoint Pos{0, 0};
    // Tool 1 to 30; 0 when no tool of the magazine fits.
    int32_t Outil = 0;

    std::string Position_ISO(const TRepereUsinage& r) const;
    std::string Position_EXC(const TRepereUsinage& r, const model::TParamExcellon& e) const;
    // Num + " de " + Compo + ": Pos=[x,y] Diam=d "; with code 0 also
    // "Outil=" + Outil.
    std::string TexteInfo(int aCode) const;
};

class TListTrou {
public:
    TRepereUsinage RepereUsinage;
    // The hole diameters no tool of the magazine has, each once.
    std::vector<int32_t> LOutilNonDispo;
    TOptionPercage Option;

    // Copies the option, the reference, the chosen magazine and the cut-out
    // tool of the options given, then makes the holes of every pad the
    // filter keeps, component by component, and orders them tool by tool.
    void Init(const model::TVardo& vd, const TFiltrePastille& filtre, const TOptionPercage& option,
              const TRepereUsinage& repere);
    void Init(const model::TVardo& vd, const TFiltrePastille& filtre, const TOptionPercage& option,
              const TRepereUsinage& repere, const model::TOption& options);

    int Count() const { return static_cast<int>(trous_.size()); }
    const TTrou& operator[](int i) const;
    const std::vector<TTrou>& Trous() const { return trous_; }

    // Adds the tool of every hole, in list order, when not there yet.
    void GetListeOutil(std::vector<int32_t>& aListI) const;
    // Appends the drilling lines; the file name only stands in the
    // information lines, and the date is the local clock's or the one given.
    void GenererFichier(TStringList& slResult, std::string_view aFileName) const;
    void GenererFichier(TStringList& slResult, std::string_view aFileName,
                        const std::tm& moment) const;

private:
    void LignesNormales(TStringList& sl) const;
    void LignesFraiseDroite(TStringList& sl) const;

    std::vector<TTrou> trous_;
    model::TOutil_P magasin_{};
    model::TISOOption iso_{};
};

// The order in which the nearest-neighbour path takes the points: first the
// one nearest to the origin, then each time the remaining point nearest to
// the last one taken (DistanceEntre; on equal distances the point earlier in
// the list). A spatial grid finds each next point.
std::vector<int> OrdreCheminCourt(const std::vector<TPoint>& points, TPoint origine);

// The diameter in millimetres or inches, rounded to the thousandth, with at
// least three integer digits and "." (0.80 mm: 000.800 or 000.031).
std::string TexteDiametreExcellon(int32_t diam, model::TUnitGerber unite);
// The unit the hole positions are written in: feSimple writes thousandths of
// an inch whatever the unit chosen.
model::TUnitGerber UniteExcellon(const model::TParamExcellon& e);
// "M48", the number format (";FILE_FORMAT=" integer ":" decimal digits), the
// unit and zero form of the coordinates ("INCH,TZ" for feSimple, "INCH,LZ" or
// "METRIC,LZ" for feGD), one "T" + n + "C" + diameter line per tool of the
// magazine with a diameter above 0 (only the tools the list uses when asked),
// then "%".
TStringList EnTeteExcellon(const TListTrou& liste, const model::TOutil_P& magasin,
                           const model::TParamExcellon& e, bool seulementUtilises);

// ---- The drill file engine

struct TReglagesPercage {
    TOptionPercage Option;
    TRepereUsinage Repere;
    TFiltrePastille Filtre;
    // Excellon: write the header, and list in it only the tools used.
    bool InclureEnTete = true;
    bool SeulementOutilsUtilises = true;
    std::string Fichier;
};

struct TResultatPercage {
    // The hole diameters no tool has (the holes of those pads are missing
    // from the file).
    std::vector<int32_t> OutilsNonDispo;
    // Pads with a hole (diameter above 0) that the file does not drill.
    int TrousNonPerces = 0;
    bool Complet() const { return TrousNonPerces == 0; }
};

class TFichierPercage {
public:
    explicit TFichierPercage(TReglagesPercage reglages) : reglages_(std::move(reglages)) {}
    const TReglagesPercage& Reglages() const { return reglages_; }

    // The file's lines (information lines, header, drilling lines) and what
    // is missing from it; the options give the magazines and the cut-out
    // tool.
    TStringList Lignes(const model::TVardo& vd, const model::TOption& options,
                       TResultatPercage& resultat, const std::tm* moment = nullptr) const;
    // Makes the file: the lines, the report of the missing tools when there
    // are any (the report ends by saying the file is incomplete), then the
    // file written through a temporary name and renamed when complete. A
    // file that cannot be written raises EFichier and leaves any older file
    // as it was.
    TResultatPercage Generer(const model::TVardo& vd,
                             const model::TOption& options = model::OptionCourante()) const;

private:
    TReglagesPercage reglages_;
};

// The report of the missing tools: every missing diameter with the pads that
// have it, then a fatal error saying the file is incomplete when holes are
// missing, and the summary.
void JournalOutilsNonDispo(const model::TVardo& vd, const TResultatPercage& resultat,
                           std::string_view fichier);

} // namespace cam
