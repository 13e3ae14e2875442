// The board document: the one object a board window edits, the board file
// stores, an undo level copies, and drawing, printing and the exports read.
// It owns every list of board objects, the main ground plane, the board's
// miscellany (origins, version, sheet, background image), its file name,
// and the visibility and view records saved with it.
//
// Its operations act on the whole board: transforms, bounds and origins,
// face operations, texts made from component names, positioning holes,
// moving a component with its tracks and links, the drill list and counts.
// A transform that overflows leaves the board as it was; the operations
// that need an outline do nothing (or give (0, 0) or false) without one.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_declarations.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/component_list.h"
#include "model/ground_planes.h"
#include "model/liste_objet.h"
#include "model/logo.h"
#include "model/pad.h"
#include "model/track_lists.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace model {

// ---- The DXF export's file options (the export itself lies in the drawing
// layer, which registers it at start)

// One DXF unit is 1 mm, 1/100 mm (the board's own unit) or 1/1000 mm.
enum class TUnitDXF : uint8_t { udxf1, udxf100, udxf1000 };

struct TOptionDXF {
    // Full path of the file to write.
    std::string FileName;
    TUnitDXF UnitDXF = TUnitDXF::udxf1000;
    // Every colour written as index 0.
    bool NoirBlanc = false;
    bool operator==(const TOptionDXF&) const = default;
};

class TVardo;
struct TReglagesLecture;
using TExportDXF = std::function<void(const TVardo&, const TOptionDXF&)>;
// Registers the DXF export and returns the previous one.
TExportDXF DefinirExportDXF(TExportDXF exportDXF);

using TListLogoKV = TListCustomLogoT<TLogoKV>;

// ---- Drill list

// One hole size and how many pads have it.
class TDiamQ {
public:
    TDimPastille Dim;
    int32_t Nb = 0;

    TDiamQ() = default;
    TDiamQ(const TDimPastille& aDim, int32_t aNb) : Dim(aDim), Nb(aNb) {}
    // "0.8 mm" for the symmetric shapes, "1.5 x 0.8 mm" for the others (one
    // decimal).
    std::string TexteInfo() const;
};

class TListDiamQ : public TListObjet<TDiamQ> {
public:
    // The first group whose hole equals aDim (DimPastilleEgale); index
    // receives its index (-1 when none).
    bool IsDansList(const TDimPastille& aDim, int& index) const;
    // Sorts by H with the Shell sort of the link lists (ties keep the order
    // that sort gives them).
    void ClasserParDiametre(bool croissant);
    // Empties lResult, then appends the groups of that shape.
    void ExtraireForme(TForme aForme, TListObjet<TDiamQ, TPossession::Vue>& lResult) const;
};

// ---- The board

class TVardo : public TVisible {
public:
    TListSeg ListS;
    TListCom ListC;
    // Ground planes other than the main one.
    TListPlanM ListP;
    TListTexteKV ListT;
    TListLogoKV ListL;
    TListBor ListB;
    TListGui ListG;
    // The main ground plane, always present, possibly empty.
    TPlanMasse PMasse;
    TVarDiv Dive;
    std::string FileName;
    // What is shown of the board (saved in the file).
    TCVis CVis;
    // The view saved with the board; zero until the caller or a file sets it.
    TParamUser ParamUser{0, 0, 0, 0, 0, false, false, false};

    // Empty lists, an empty main plane, a new miscellany; the visibility
    // given (the start-up visibility of the options).
    explicit TVardo(const TCVis& aCVis);
    ~TVardo() override;
    TVardo(const TVardo&) = delete;
    TVardo& operator=(const TVardo&) = delete;

    // ---- Copies

    // Appends copies of every object of the seven lists to cible's, copies
    // the main plane into cible's, the miscellany, the file name and the
    // visibility. The view (ParamUser) is not copied.
    void DupliquerDans(TVardo& cible) const;
    // A whole copy, view included (an undo level).
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // Everything freed, then a copy of the source, view included; only from
    // another board.
    void Assign(const TAncetre& source) override;
    // Frees every object of the lists and of the main plane.
    void Vider();

    // ---- The board file (board_file.cpp)

    // Opens the file FileName into the board, which must be freshly made:
    // reads its text, reads the board from it with the settings in force
    // (LireTexte), then loads its pictures (ChargerImages).
    void LireFichier(foundation::TStringList* rapport = nullptr);
    // Reads the board from the decoded text of a board file already in
    // memory, FileName naming it in the messages; no file is touched. Any
    // error raises ELectureDocument naming the file, the section and the
    // line, and leaves the board as it was; what the reader corrected (a
    // count that disagrees with the sub-files present, component IDs
    // renumbered, links rebound or removed, view values out of range) adds
    // one line per correction to rapport when it is given. The pictures
    // named (background, logos) are not loaded.
    void LireTexte(std::string texte, const TReglagesLecture& reglages,
                   foundation::TStringList* rapport = nullptr);
    // Loads the pictures the board names, the background image and each
    // logo's; a picture missing or not valid is only marked so.
    void ChargerImages();
    // Writes the board to FileName, through a temporary file renamed over
    // the old one. EFichier (or EConversion for a text the file cannot
    // hold) leaves the old file as it was.
    void EcrireFichier() const;
    // The lines EcrireFichier writes.
    foundation::TStringList LignesFichier() const;

    // ---- Transforms: the main plane, then the components, segments,
    // links, outline, planes, texts and logos, and last the user origin.

    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
    // Boards are not scaled: does nothing.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // A board is never picked by a rectangle.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    // The board seen from its other side: Miroir2D, then InverserLesFace.
    void Miroir3D(TPoint paxe, bool hori);

    // ---- Bounds and origins (an empty part gives the empty box)

    void CalculerTailleBo(TTaille& t) const;
    void CalculerTaillePa(TTaille& t) const;
    void CalculerTaillePi(TTaille& t) const;
    void CalculerTailleCo(TTaille& t) const;
    // Extend t (not reset first).
    void CalculerTailleTe(TTaille& t) const;
    void CalculerTaillePm(TTaille& t) const;
    // Outline, pads, segments, components, texts and planes; false for an
    // empty board.
    bool CalculerTaille(TTaille& t) const;
    // Outline, pads, segments and planes.
    bool CalculerTaille_Usinage(TTaille& t) const;
    TPoint Origine(TPosOrigine aPosOrigine) const;
    // (Xmin, Ymax) of the outline box; (0, 0) without outline.
    TPoint Origine_BG() const;
    void Origine_Angle(TPoint& aOri_HG, TPoint& aOri_HD, TPoint& aOri_BG, TPoint& aOri_BD) const;
    // The centre of CalculerTaille; (0, 0) for an empty board.
    TPoint Origine_Centre() const;

    // ---- Faces

    // The copper sides exchanged for the main plane, every pad, every
    // segment and every plane; the components' placement faces follow
    // their pads, and the links' end faces and visibility follow too.
    // Texts and logos keep their faces.
    void InverserLesFace();
    // Every segment of fSource is duplicated on fCible, every plane on
    // exactly {fSource} on {fCible} (the copies are appended).
    void CopierFace(TFace fSource, TFace fCible);
    // Frees every segment of that face and every plane on exactly {aFace};
    // the other planes lose the face.
    void EffacerUneFace(TFace aFace);
    // A frame of segments along the outline of every full or empty plane of
    // ListP on aFace (plane k: net and track -k).
    void EncadrerPlanMasse(TFace aFace, int32_t aWidth);

    // ---- Texts

    // FondTr of every text on aFace.
    void ModifierTexte(TFace aFace, bool aFondTransparent);
    // Every text on exactly {aOldFace} goes to {aNewFace}.
    void ModifierTexte(TFace aOldFace, TFace aNewFace);
    // A board text from the first field of each component of that side
    // whose first field is shown (mirrored on the copper side).
    void CreerTexte(TFace aFace);
    void SupprimerTexteVide();
    int NombreTexteNonFondTr() const;

    // ---- Components and pads

    // Moves the component with its links and, with deplacerPiste, its
    // tracks: what lies wholly on it moves, what has one end on it moves
    // that end (turned first to be A2). An overflow changes nothing.
    void DeplacerComposant(TComposant& c, TPoint dep, bool deplacerPiste);
    // Moves the board onto its sheet and returns the displacement: nature 0
    // undoes aDepInitial, 1 centres it on the page, 2 puts it against the
    // margins (both snapped to 2.54 mm). An empty board does not move.
    TPoint PositionnerSurFeuille(TPoint aDepInitial, int aNaturePosition);
    // Two positioning holes above and below the middle of the outline;
    // nothing without outline.
    void CreerTrouPositionnement(int32_t aDTP, int32_t aDistance);
    bool PastilleExiste(const TPastille* pa) const;
    TPastille* PastillePointProche(TPoint p, int32_t lSegment, TFace aFace, int32_t& id) const;
    void InitColor();

    // ---- Counts and tests

    int NombreTrouPercage() const;
    int NbImageValide() const;
    // No segment, component, plane, text or outline piece (links and logos
    // do not count).
    bool IsVide() const;
    std::string TexteGuide(const TGuide& g) const;
    std::string TexteGuideBref(const TGuide& g) const;
    // The main plane's outline from the board outline (3 to 100 pieces);
    // true when the outline closes.
    bool CreerPlanMassePrincipal();
    // The drill list of the analysis report.
    void CompterTrouPercage(foundation::TStringList& slResult) const;
    // Writes the board as a DXF file through the registered export; raises
    // EErreur when none is registered.
    void CreerFichierDXF(const TOptionDXF& aOptionDXF) const;

private:
    // Runs the change; when it raises, the board is put back as it was.
    template <class F> void Transformer(F&& changement);
    // Applies the operation to the main plane and to every object list.
    template <class F> void PourChaqueListe(F&& operation);
    void ReprendreDe(TVardo& copie);
    void InverserFacesObjets();
};

// ---- Identity checks of a component list and its links

// Gives every component whose ID is not positive, or repeats the ID of an
// earlier component, the smallest free ID; one report line each. The number
// of components renumbered.
int RenumeroterIDsInvalides(TListCom& listC, foundation::TStringList* rapport);

// For each link, last first: kept when both its ends name pads (component
// ID and pad number) of the list; otherwise rebound to the pads centred on
// its two end points when there are two different ones; otherwise freed.
// One report line per link rebound or freed; the number of links changed.
int VerifierLiensComposants(TListGui& listG, const TListCom& listC, const TCVis& cVis,
                            foundation::TStringList* rapport);

} // namespace model
