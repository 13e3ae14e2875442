// The footprint and component model. A TComposant is both the footprint the
// footprint designer edits and saves as a ".cps" file and each component
// placed on a board (a footprint given a board identity: an ID, a placement
// face, its designator and value texts). The same class stands for the
// board's vias, wire straps, drill and positioning holes and single pads,
// told apart by Divers.Special.
//
// A component owns its five object lists (contours, pads, arcs, drawing
// zones, texts) and every object in them. Its transforms change the whole
// component or, when an overflow is raised, leave it as it was.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "foundation/version.h"
#include "model/arc.h"
#include "model/custom_a1a2.h"
#include "model/liste_objet.h"
#include "model/pad.h"
#include "model/texte.h"
#include "model/zone.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {

class TLignesVues;

using foundation::TChamp;

// Kinds of component.
enum class TSpecialKV : uint8_t {
    sNone,     // ordinary component
    sStrap,    // wire strap
    sTraver,   // via
    sPastille, // single pad
    sTrouPer,  // drill hole
    sPlanM,
    sSegment,
    sTrouPos, // positioning hole
    sBordure
};
inline constexpr int kNbSpecialKV = 9;

// Transforms a placed component went through.
struct TTrf {
    // Degrees turned since placing.
    int32_t Orientation = 0;
    // Toggled by each mirror.
    bool Miroir2D = false;
    bool operator==(const TTrf&) const = default;
};

// The miscellany of a component.
struct TDivers {
    // The component's identifier on its board.
    int32_t ID = 0;
    // Placement: fCu, fCo (surface mount on one side), fCuCo (through
    // pads), fMixte (pads on different faces).
    TFace Face = TFace::fCuCo;
    // A via's track number; 0 otherwise.
    int32_t ReserveI = 0;
    int32_t Prix = 100;
    TSpecialKV Special = TSpecialKV::sNone;
    std::string NomFichier;
    std::string NomType;
    std::string Designator = "Abr.";
    std::string Fabriquant;
    std::string Image;
    std::string Commentaire;
    TTrf Trf;
    bool TexteVisible = true;
    bool operator==(const TDivers&) const = default;
};

// The outline drawn around a single-pad component.
enum class TFormeContour : uint8_t {
    fcAucun,
    fcCarre,
    fcCarreFixe,
    fcCroix,
    fcCroixFixe,
    fcCercle,
    fcCercleFixe
};
inline constexpr int kNbFormeContour = 7;

// Kinds of ground plane.
enum class TTipePlanMasse : uint8_t { pmIsol, pmPlein, pmVide };
inline constexpr int kNbTipePlanMasse = 3;

// Selections of the pad-edit dialogs.
enum class TSetPastille : uint8_t { spUne, spToute, spInt };
enum class TSetComposant : uint8_t { scUn, scType, scNom, scTous };

class TComposant;

struct TSetPastComp {
    const TPastille* Pa = nullptr;
    const TComposant* Co = nullptr;
    TSetPastille SetP = TSetPastille::spUne;
    int32_t Min = 0;
    int32_t Max = 0;
    TSetComposant SetC = TSetComposant::scUn;
};

// The four text fields of a component, numbered 1 to 4: field 1 is the
// reference, field 2 the value. Any other number raises EIndexListe.
class TChampsComposant {
public:
    TChamp& operator[](int index);
    const TChamp& operator[](int index) const;
    bool operator==(const TChampsComposant&) const = default;

private:
    std::array<TChamp, 4> champs_;
};

class TComposant : public TVisible {
public:
    // The footprint's reference point.
    TPoint Origine{762, 762};
    TListCustomA1A2T<TContour> LCo;
    TListPas LPa;
    TListObjetV<TArc> LAr;
    TListObjetV<TZoneDessin> LZo;
    TListTexte LTe;
    TChampsComposant Champ;
    TDivers Divers;

    // Empty lists, then InitChamp.
    TComposant();
    TComposant(const TComposant&) = delete;
    TComposant& operator=(const TComposant&) = delete;

    TPastille* GetPastille(int index) const { return LPa.GetPastille(index); }
    void SetPastille(int index, std::unique_ptr<TPastille> pastille) {
        LPa.SetPastille(index, std::move(pastille));
    }

    // ---- Life cycle and copies

    // Fields, origin and miscellany back to their defaults (the ID is kept).
    void InitChamp();
    // Frees every object, then InitChamp.
    void Clear();
    // Frees every object; InitChamp when initChamps.
    void ClearFreeObjet(bool initChamps);
    // Frees the contours, arcs and drawing zones.
    void SupprimerContour();
    // Frees every through pad.
    void SupprimerPastilleNonCMS();
    // Makes this component a copy of the source: its objects are freed,
    // then it gets copies of all the source's objects, its origin,
    // miscellany and fields.
    void Assign(const TAncetre& source) override;
    // Origin, miscellany and the four fields.
    void AssignAutre(const TComposant& source);
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // Appends copies of every object to cible's lists, then AssignAutre.
    void DupliquerDans(TComposant& cible) const;
    // The four fields' font colour becomes black.
    void InitColor();
    // Hides every field whose text is empty.
    void VerifChamp();
    // Hides and clears every shown field whose text is empty or spaces.
    void MasquerChampVide();
    void RAZOrientation();

    // ---- Geometry

    void Deplacer(TPoint dep) override;
    // Moves the component so that its origin lands on pos.
    void Positionner(TPoint pos);
    // Turns the objects, field 1 about its text centre and the origin;
    // fields 2 to 4 are stacked again under field 1; Orientation follows.
    void Tourner(TPoint paxe, int32_t angle) override;
    // Mirrors contours, arcs, zones, texts, each field about its own centre
    // and the origin; toggles Trf.Miroir2D. Pads are not touched.
    void Miroir(TPoint paxe, bool hori);
    // The pads' mirror, then Miroir.
    void Miroir2D(TPoint paxe, bool hori) override;
    // The footprint seen from the other side of the board: the pads' 3D
    // mirror, every pad moved to the other side, the placement face
    // derived again, then Miroir.
    void Miroir3D(TPoint paxe, bool hori);
    void Miroir2D_H() { Miroir2D(Origine, true); }
    void Miroir3D_H() { Miroir3D(Origine, true); }
    // Scales the footprint about the coordinate zero: the positions of every
    // object, field and of the origin, the pads' lands and drills (L in the
    // horizontal, H in the vertical direction), widths, arc radii and text
    // and field heights. An overflow leaves the footprint as it was.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Any pad, contour, arc or zone in the rectangle.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    // Fields 2, 3 and 4 under field 1, each one font height below the
    // previous one.
    void PlacerChampSousChamp1();
    // Field 1 at the bottom-left corner of the exact box, the others under
    // it.
    void PlacerChampDessous();
    // Centres the footprint's box in the rectangle (snapped to 2.54 mm with
    // surPas). An empty footprint counts as the point of its origin.
    void Centrer(int32_t rXmin, int32_t rYmin, int32_t rXmax, int32_t rYmax, bool surPas,
                 bool tailleExact);
    // Fits the footprint into a control of largeur × hauteur pixels and
    // returns the zoom in percent.
    double CentrerDansControle(int32_t largeur, int32_t hauteur, bool aTourner, double aZoomSup);
    // Moves the footprint so that its first pad lies on the grid; then
    // AuPasR.
    bool ForcerAuPas(double pas);
    // Every pad's X and Y on the grid (true without pads).
    bool AuPasR(double pas) const;
    // AuPasR, adding one line to sl for every pad off the grid.
    bool VerifAupasR(foundation::TStringList& sl, double pas) const;

    // ---- Bounds

    // Contour ends, arc, zone and text boxes, pad centres (not the fields).
    void CalculerTailleCadre(TTaille& taille) const;
    // The lands of the pads on a face.
    void CalculerTaillePa(TTaille& aTaille, TFace aFace) const;
    void CalculerTailleExact(TTaille& aTaille) const;
    void CalculerTaille(TTaille& taille, bool aAvecPastille) const;
    // Centre of the exact box; the origin for an empty footprint.
    TPoint Centre() const;
    // Centre of the copper-side pads' box; the origin when there is none.
    TPoint CentrePa() const;
    // The pads' box on a face, widened by espace; an empty box counts as
    // the point of the origin.
    TTaille EspaceLibreAutour(int32_t espace, TFace aFace) const;
    // The frame boxes overlap; never for two components placed on opposite
    // sides.
    bool Chevauche(const TComposant& autre) const;

    // ---- Pads (the first match in list order wins)

    TPastille* PastilleExiste(int32_t numero) const;
    bool PastilleExiste(const TPastille* pa) const;
    TPastille* PastilleAuPoint(TPoint p) const;
    bool PointSur(TPoint p) const;
    TPastille* PointProche(TPoint p, int32_t lSegment, TFace aFace) const;
    // The nearest pad strictly closer than 127; null (aDist untouched) when
    // none.
    TPastille* PastilleProche(TPoint pgV, double& aDist) const;
    TPastille* PastilleLaPlusProche(TPoint pg, double& aDist) const;
    int32_t NumeroPastilleMax() const;
    int NbPastilleSurFace(TFace aFace) const;
    int PbGerberMacro(TFace aFace) const;
    // False with the first failing pad's number in aNum.
    bool PastilleDimValide(std::string& aNum) const;
    // True when a pad shares its number with another; num is the first such
    // pad's number.
    bool PastilleMemeNumero(int32_t& num) const;
    // True when a pad has another at the same centre: num1 is the first
    // such pad's number, num2 the first other pad's there.
    bool PastilleMemePosition(int32_t& num1, int32_t& num2) const;
    void AffecterNumeroReseau(int32_t aReseau);
    // A line per pad whose hole's L is aDiametre.
    void InfoTrouPercage(int32_t aDiametre, foundation::TStringList& slResult) const;

    // ---- Batch pad edits. The selection: spUne the pad numbered min,
    // spToute every pad, spInt every pad numbered min ... max.

    void ModifierPastilleForme(const TPastille& pRef, TSetPastille aSetP, int32_t min, int32_t max);
    void ModifierPastilleFace(const TPastille& pRef, TSetPastille aSetP, int32_t min, int32_t max,
                              bool aForceT0);
    void ModifierPastilleGerber(const TPastille& pRef, TSetPastille aSetP, int32_t min,
                                int32_t max);
    void ModifierPastilleMetal(const TPastille& pRef, TSetPastille aSetP, int32_t min, int32_t max);
    // The chosen lands and hole of every pad become dimFi (with
    // aConditionIn only those equal to dimIn).
    void ModifierPastilleForme(bool aFCu, bool aFCo, bool aTP, bool aConditionIn,
                               const TDimPastille& dimIn, const TDimPastille& dimFi);
    void ModifierPastilleTaille(const TOptionModifPastille& aOption);
    void ModifierPastilleFormeC(bool aMini);
    void ModifierPastilleFormeCR();
    void ModifierPastilleFormeRA();
    // Splits every eccentric rectangle; the new pads are appended.
    void ModifierPastilleFormeExcentre();
    void ModifierFace(TSetFace aFace);
    // Every one-sided pad onto aFace.
    void ForcerFace(TFace aFace);
    void InverserFace();
    void ModifierDimTP(const TDimPastille& aDimTP);
    void ModifierDimTP(int32_t diamP);
    void ModifierDimTP_Cu_Egal_Co();
    void ModifierDimTP_Co_Egal_Cu();
    // Divers.Face from the pads; nothing without pads.
    void SetDiversFace();

    // ---- Drawing objects

    void ModifierLargeurContour(int32_t newLargeur, bool contour, bool arc, bool zone);
    bool LargeurContour1(int32_t& largeur) const;
    void ModifierColor(TColor aNewColor, bool co, bool ar, bool zo, bool aChamp, bool aTexte);
    TColor Couleur() const;
    int NombreContour() const;
    bool IsDessinComplexe() const { return NombreContour() > 1000; }
    // No contour, pad, arc or zone (texts do not count).
    bool IsVide() const;
    bool ChampIsVide(int aIndexChamp) const;

    // ---- Special components

    void DefinirCommeTraversee();
    // Rebuilds the component as the single pad p at (0, 0), with an outline.
    void DefinirCommePastille(TPastille& p, TFormeContour aFormeContour, bool aIsTraversee,
                              bool aAvecContour);
    void AjouterDesContours(const TPastille& p, TFormeContour aFormeContour, bool aCentrer);
    void DefinirCommeStrap(TPoint po1, TPoint po2, int32_t diam, int32_t dTP);
    // The texts of a positioning hole.
    void DefinirCommeTrouPos(TPoint aPos, int32_t aDTP);
    bool IsStrap() const { return Divers.Special == TSpecialKV::sStrap; }
    bool IsTraverse() const { return Divers.Special == TSpecialKV::sTraver; }
    bool IsTrouP() const { return Divers.Special == TSpecialKV::sTrouPer; }
    // One pad, no zone, and four contours closing on themselves.
    bool IsPastilleUser() const;

    // ---- Placement and visibility

    bool IsPlacementCMSCu() const { return Divers.Face == TFace::fCu; }
    bool IsPlacementCMSCo() const { return Divers.Face == TFace::fCo; }
    bool IsPlacementNormal() const { return Divers.Face == TFace::fCuCo; }
    bool IsPlacementMixte() const { return Divers.Face == TFace::fMixte; }
    bool IsVisibleP(const TCVis& cVis) const;
    bool IsVisibleC(const TCVis& cVis) const;
    bool IsVisibleT(const TCVis& cVis) const;
    bool IsVisibleSurFace(TSetFace aFace) const;

    // ---- Texts

    std::string TexteInfo(int aCode) const;
    std::string TexteDiversInfo() const;
    std::string TexteChampInfo(int index) const;

    // ---- The footprint file (footprint_file.cpp)

    // Writes the whole ".cps" file (line 3 from v, line 5 from the
    // program's own version), replacing any file at fName only once the
    // new one is complete.
    void EcrireFichier(const std::string& fName, const foundation::TVersionLogiciel& v) const;
    // Appends the body, from the "#Autre" header to the end header.
    void Ecrire(foundation::TStringList& slResult) const;
    // The same into a TSortieLignes or a TSortieOctets (model/champs.h).
    template <class D> void EcrireCorps(D& sortie) const;
    // Reads a ".cps" file, adding its objects to this component. A file
    // that is not a footprint file, or any error in it, raises
    // ELectureDocument and leaves the component as it was.
    void LireFichier(const std::string& fName);
    // The same from the lines of such a file already in memory (decoded),
    // fName naming it in the messages; no file is touched.
    void LireLignesFichier(const std::vector<std::string>& lignes, const std::string& fName);
    // Reads a body (a whole file or one cut out of a board or block file),
    // adding its objects. numerosLignes, when given, holds the line number
    // in the file of each line of slSource, for the error messages. Any
    // error raises ELectureDocument and leaves the component as it was.
    void Lire(const foundation::TStringList& slSource,
              const std::vector<int>* numerosLignes = nullptr);
    // The same over lines viewed in the text of a board or block file.
    void Lire(const TLignesVues& slSource, const std::vector<int>* numerosLignes = nullptr);
    template <class L> void EcrireDivers(L& ligne) const;
    // Fields 0 to 11, then Miroir2D and TexteVisible when the line has them.
    void LireDivers(std::string_view s);
    template <class L> void EcrireChamp(L& ligne, int index) const;
    void LireChamp(int index, std::string_view s);

private:
    // Runs the change; when it raises, the component is put back as it was.
    template <class F> void Transformer(F&& changement);
    // Miroir without the safety copy (its callers make one).
    void MiroirObjets(TPoint paxe, bool hori);
    void ReprendreDe(TComposant&& source);
    bool PastilleSelectionnee(const TPastille& p, TSetPastille aSetP, int32_t min,
                              int32_t max) const;
};

// ---- Texts for dialogs and editors

// Empty for sBordure.
std::string TexteTypeSpecial(TSpecialKV s);
std::string TexteFormeContour(TFormeContour f);
std::string TexteAppliquerModif(const TSetPastComp& r, TSetPastille setP);
std::string TexteSetComposant(const TSetPastComp& r, TSetComposant setC);
std::string TexteSetPastCompP(const TSetPastComp& r);
std::string TexteSetPastCompC(const TSetPastComp& r);
std::string TexteTipePlanMasse(TTipePlanMasse t);
// Snap step texts of indexes 0 to 13, grid step texts of 0 to 12; empty for
// other indexes.
std::string TexteAccro(int i);
std::string TexteGrille(int i);

} // namespace model
