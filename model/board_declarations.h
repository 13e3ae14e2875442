// Types the board document, the board editor and the manufacturing outputs
// share: the board's miscellany (origins, version, sheet, background image),
// the records with which a block or a component move carries links and
// track segments, the netlist records, the editing modes, the view and
// window records, the Gerber and drilling formats, the preset track widths,
// the default origin, the refusal of older files and the kind of a file
// given on the command line.
#pragma once

#include "foundation/types.h"
#include "foundation/version.h"
#include "model/background_image.h"
#include "model/board_objects.h"
#include "model/sheet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace model {

using foundation::TGenreBroche;

// The default board origin: 20.32 mm from the sheet's corner in X and in Y.
inline constexpr TPoint kOrigineDefaut{2032, 2032};

// ---- The board's miscellany

class TVarDiv {
public:
    // The board's user origin, written in the board file.
    TPoint Origine1 = kOrigineDefaut;
    // A second origin for relative measures; kept in memory only.
    TPoint Origine2 = kOrigineDefaut;
    // The version of the program that wrote the board.
    foundation::TVersionLogiciel Version;
    std::unique_ptr<T1Feuille> Feuille;
    std::unique_ptr<TImageFond> ImageFond;

    // Both origins at the default, the running program's version, a sheet
    // titled "Korvalin", an empty background image.
    TVarDiv();
    TVarDiv(const TVarDiv&) = delete;
    TVarDiv& operator=(const TVarDiv&) = delete;

    // Copies both origins and the version; the sheet and the background
    // image are assigned into cible's own objects.
    void DupliquerDans(TVarDiv& cible) const;
    // "X·Y·" of Origine1.
    std::string EcrireFichier() const;
};

// ---- Links and segments carried by a move or a block

// A ratsnest link with the flag telling whether both its ends move. The link
// either belongs to someone else (the board's own, while a move is under
// way) or to the record (a copy, as a block holds).
class TDeleteG {
public:
    bool AutoConnect = false;
    TGuide* G = nullptr;

    TDeleteG() = default;
    // Stores the link, not owned.
    TDeleteG(bool aAutoConnect, TGuide* aG) : AutoConnect(aAutoConnect), G(aG) {}
    // Stores the link, owned by the record.
    TDeleteG(bool aAutoConnect, std::unique_ptr<TGuide> aG);
    TDeleteG(const TDeleteG&) = delete;
    TDeleteG& operator=(const TDeleteG&) = delete;

    bool PossedeObjet() const { return propre_ != nullptr; }
    // cible gets its own copy of G (none when G is null) and AutoConnect.
    void DupliquerDans(TDeleteG& cible) const;
    [[nodiscard]] std::unique_ptr<TDeleteG> Dupliquer() const;

private:
    std::unique_ptr<TGuide> propre_;
};

// The same for a track segment; AutoConnect: both ends lie on the moved
// pads.
class TDeleteS {
public:
    bool AutoConnect = false;
    TSegment* S = nullptr;

    TDeleteS() = default;
    TDeleteS(bool aAutoConnect, TSegment* aSe) : AutoConnect(aAutoConnect), S(aSe) {}
    TDeleteS(bool aAutoConnect, std::unique_ptr<TSegment> aSe);
    TDeleteS(const TDeleteS&) = delete;
    TDeleteS& operator=(const TDeleteS&) = delete;

    bool PossedeObjet() const { return propre_ != nullptr; }
    void DupliquerDans(TDeleteS& cible) const;
    [[nodiscard]] std::unique_ptr<TDeleteS> Dupliquer() const;

private:
    std::unique_ptr<TSegment> propre_;
};

// ---- Netlists

// A node of a net.
struct TNoeud {
    // Not owned.
    const TPastille* Past = nullptr;
    int32_t ID = 0;
    TPoint Pos;
};

// One pin of a netlist.
struct TReseau {
    std::string NomC;
    int32_t Num = 0;
    int32_t Past = 0;
    TGenreBroche Genre = TGenreBroche::simpl;
    std::string NomB;
};

// ---- Editing and views

// What a mouse click does in a board window.
enum class TMode : uint8_t {
    mNul,
    mPisteNew,
    mAngleInserer,
    mZoomZone,
    mChangerLargeur,
    mChangerOrigine,
    mComposantNew,
    mZoneNew,
    mBordureNew,
    mGuideNew,
    mGuideRouter,
    mTexteNew,
    mLogoNew,
    mTexteModifier,
    mBlockCopier,
    mBlockDeplacer,
    mBlockSupprimer,
    mBlockOuvrir,
    mBlockEcrire,
    mMenuCopierBloc,
    mMenuCollerBloc,
    mMenuCouperBloc,
    mRenseigner,
    mDeplacer,
    mMain,
    mCheveluComposant,
    mCheveluReseau,
    mCheveluMarquer0,
    mCheveluMarquer1,
    mModifier,
    mSupprimer
};
inline constexpr int kNbMode = 31;

// The user's view settings: the zoom and the selected entries of the
// editor's zoom, snap, width and grid lists.
struct TParamUser {
    double Zoom = 1;
    int32_t IndexZoom = 0;
    int32_t IndexAcro = 0;
    int32_t IndexLargeur = 0;
    int32_t IndexGrille = 0;
    bool Regle = false;
    bool Grille_Ligne = false;
    bool Grille_Flottante = false;
    bool operator==(const TParamUser&) const = default;
};

// What a board window hands to the main window's toolbars.
struct TMDIState {
    int32_t Tag = 0;
    bool UndoEnabled = false;
    bool Grille_Ligne = false;
    bool Grille_Flottante = false;
    struct {
        int32_t Grille = 0;
        int32_t Accro = 0;
        int32_t Largeur = 0;
        int32_t ModeLargeur = 0;
    } Index;
};

// A view position: the scroll positions and the zoom.
struct TVP {
    int32_t H = 0;
    int32_t V = 0;
    double Zoom = 1;
};

// The page frame on screen: two corners, the size, the top-left and the
// bottom-right margins.
struct TPageEcran {
    TPoint A1;
    TPoint A2;
    TPoint Dim;
    TPoint MaHG;
    TPoint MaBD;
};

enum class TPosOrigine : uint8_t { poBasGau, poUser, poCentre, poInterne };

// ---- Manufacturing formats

enum class TUnitGerber : uint8_t { m_inch, m_mm };
enum class TFormat : uint8_t { f_Decimal, f_GD };
// RS-274D, RS-274X.
enum class TFormatGerber : uint8_t { gerberD, gerberX };
enum class TFormatExcellon : uint8_t { feSimple, feGD };

struct TParamGerber {
    TFormatGerber FormatF = TFormatGerber::gerberD;
    TUnitGerber Unite = TUnitGerber::m_inch;
    TFormat Format = TFormat::f_Decimal;
    // Decimal digits.
    int32_t D = 0;
    // Integer digits.
    int32_t G = 0;
};

struct TParamExcellon {
    TFormatExcellon FormatE = TFormatExcellon::feSimple;
    TUnitGerber Unite = TUnitGerber::m_inch;
    // Integer digits.
    int32_t G = 0;
    // Decimal digits.
    int32_t D = 0;
};

// The preset track widths of the editor's width list.
inline constexpr std::array<int32_t, 25> LargeursPiste{20,  30,  40,  50,  60,  70,  80,  90,  100,
                                                       110, 120, 130, 140, 150, 160, 170, 180, 200,
                                                       220, 250, 300, 350, 400, 450, 500};

// ---- Files

// True, after a warning box, for the files of older formats (".kvy",
// ".kv3", in any case), which this version cannot open.
bool VerifierAncienFormat(const std::string& aFileName);

// The kind of the file named among the program's arguments: 3 an existing
// board (".kv5"), 2 an existing schematic transfer file (".tra"), 1 an
// existing netlist (".net"), in this order of preference; 0 when none.
// Each argument is one path whose own extension decides, and aFileName
// receives the path of the argument that gave the kind (unchanged for 0).
int NatureFichierParametre(std::string& aFileName);

} // namespace model
