// Pads: one copper land of a footprint (a pin with its number, net, name and
// kind, a land on the copper side and one on the component side, an optional
// drill hole, its faces, a Gerber thermal mode and a hole plating), the pad
// list of a footprint, and the face and shape vocabulary of footprints with
// the small texts and tests that dialogs and outputs share.
#pragma once

#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/arc.h"
#include "model/liste_objet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

class TChampsVue;

using foundation::TColor;
using foundation::TGenreBroche;

// ---- Faces

// A face of the board or of a drawing. fCuCo, fMixte and fNone describe a
// footprint's placement or a drawn face, never a member of a face set.
enum class TFace : uint8_t { fCu, fCo, fIm, fCuCo, fMixte, fNone };
inline constexpr int kNbFace = 6;

// A set of faces in one byte, bit n for face n (bit 0 copper side, bit 1
// component side, bit 2 silkscreen). A pad's set holds only bits 0 and 1.
using TSetFace = uint8_t;
inline constexpr TSetFace kSetCu = 1;
inline constexpr TSetFace kSetCo = 2;
inline constexpr TSetFace kSetCuCo = 3;
inline constexpr TSetFace kSetIm = 4;

// The one-face set {f}.
constexpr TSetFace SetFace(TFace f) {
    return static_cast<TSetFace>(1u << static_cast<unsigned>(f));
}
// f is a member of the set (faces above 7 never are).
constexpr bool FaceDansSet(TFace f, TSetFace s) {
    return static_cast<unsigned>(f) < 8 && (s & SetFace(f)) != 0;
}

// ---- Land shapes

enum class TForme : uint8_t {
    fRonde,
    fRect,
    fRA,
    fCarre,
    fEli,
    fHexa,
    fOcto,
    fExcReG,
    fExcReD,
    fExcReB,
    fExcReH,
    fExcRaG,
    fExcRaD,
    fExcRaB,
    fExcRaH,
    fFreinT1,
    fFreinT2,
    FIgnore
};
inline constexpr int kNbForme = 18;

// Round, square, hexagon and octagon: only L counts, H is held equal to L.
bool IsFormeSymetrique(TForme f);
// The eccentric rectangles and rounded rectangles (codes 7 to 14): the land's
// centre is offset from the pad's position, which is the hole.
bool IsFormeExcentree(TForme f);

// A land or a hole: width along X, height along Y, shape.
struct TDimPastille {
    int32_t L = 0;
    int32_t H = 0;
    TForme Forme = TForme::fRonde;
    bool operator==(const TDimPastille&) const = default;
};

enum class TStateRoutage : uint8_t { srNone, srFait };
inline constexpr int kNbStateRoutage = 2;

// How a pad meets a ground plane.
enum class TPGerber : uint8_t { gNone, gFreinT1, gFreinT2, gNoyee };
inline constexpr int kNbPGerber = 4;

// Hole plating.
enum class TAMetal : uint8_t { mNone, m30_48, m35_56 };
inline constexpr int kNbAMetal = 3;

struct TPAutre {
    TAMetal Metal = TAMetal::mNone;
    // Written in the record line, never read back.
    int32_t Largeur = 0;
    bool operator==(const TPAutre&) const = default;
};

// ---- Visibility record of a board view

struct TRecordChamp {
    bool Maitre = false;
    std::array<bool, 4> Champ{};
    bool operator==(const TRecordChamp&) const = default;
};

struct TGravix {
    bool ShowTrajetCentral = false;
    bool ShowTrajetFraiseHaute = false;
    bool ShowCuivreEnleve = false;
    bool operator==(const TGravix&) const = default;
};

// What a board view shows.
struct TCVis {
    TSetFace Face = 0;
    bool ContourCu = false;
    bool ContourCo = false;
    bool Past = false;
    bool Past_Trou = false;
    bool Past_Num = false;
    bool Pm_VideCo = false;
    bool Pm_Hachure = false;
    TRecordChamp Champ;
    TGravix Gravix;
    bool TexteCom = false;
    bool Past_Metal = false;
    bool operator==(const TCVis&) const = default;
};

// ---- Records of the pad dialogs and generators

class TPastille;

// What a pad row generator repeats from one pad to the next.
struct TRepeatPa {
    struct {
        int32_t Ini = 0;
        int32_t Inc = 0;
        int32_t Ctr = 0;
    } Numero;
    std::string Nom;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSetFace Face = 0;
    bool FaceIdem = false;
    TDimPastille DimCu;
    TDimPastille DimCo;
    TDimPastille DimTP;
    TPGerber Gerber = TPGerber::gNone;
    int32_t DGerber = 0;
    int32_t IncX = 0;
    int32_t IncY = 0;
};

// The size change asked of the pads.
struct TOptionModifPastille {
    bool Augmenter = true;
    struct {
        bool Traverse = false;
        bool NonCMS = false;
    } Exclure;
    bool ForcerDTPZero = false;
    int32_t AValeur = 0;
};

// ---- The pad

// Record line, 23 fields: Pos.X·Pos.Y·Numero·Reseau·StateR·Nom·Genre·Face·
// FaceIdem·DimCu.L·DimCu.H·DimCu.Forme·DimCo.L·DimCo.H·DimCo.Forme·DimTP.L·
// DimTP.H·DimTP.Forme·Gerber·Metal·Largeur·DGerber·0·
class TPastille : public TAvecPosition {
public:
    int32_t Numero = 0;
    int32_t Reseau = 0;
    TStateRoutage StateR = TStateRoutage::srNone;
    std::string Nom;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSetFace Face = 0;
    // A through pad whose component-side land is its copper-side land.
    bool FaceIdem = false;
    TDimPastille DimCu;
    TDimPastille DimCo;
    TDimPastille DimTP;
    TPGerber Gerber = TPGerber::gNone;
    int32_t DGerber = 0;
    TPAutre Autre;
    // Highlight colour of the board editor; neither written nor copied.
    TColor ColorBril = 0;

    TPastille() = default;
    TPastille(TPoint aPos, int32_t aNumero, int32_t aReseau, TStateRoutage aStateR,
              std::string aNom, TGenreBroche aGenre, TSetFace aFace, bool aFaceIdem,
              const TDimPastille& aDimCu, const TDimPastille& aDimCo, const TDimPastille& aDimTP,
              TPGerber aGerber, int32_t aDGerber);
    // Reads a record line: fields 0 to 19 and 21 (Largeur becomes 0). A
    // missing field raises EIndexListe; a field that is not a number, a face
    // set other than 1, 2 or 3, or an ordinal out of its range EConversion.
    explicit TPastille(std::string_view ligneFichier);
    explicit TPastille(const foundation::TListeChamps& champs);
    explicit TPastille(const TChampsVue& champs);
    TPastille(const TPastille&) = default;
    TPastille& operator=(const TPastille&) = default;

    // Everything but ColorBril.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;

    // ---- Shape and size edits

    // The lands of the face this pad is drawn on, and the hole, from pSource.
    void AssignForme(const TPastille& pSource);
    void AssignGerber(const TPastille& pSource);
    void AssignMetal(const TPastille& pSource);
    // H := L for symmetric shapes; DimCo := DimCu for a through pad with
    // FaceIdem.
    void SynchroniserDimension();
    // Grows (or shrinks) both lands by the option's amount; a land never
    // gets a negative size (it stops at 0). The hole is unchanged.
    void ModifierTaille(const TOptionModifPastille& aOption);
    // Adds to the hole's sizes; a result below 0 becomes 0.
    void ModifierTailleTP(int32_t aValeur);
    // DimCu := DimCo (the hole is unchanged).
    void DimTP_Cu_Egal_Co();
    // DimCo := DimCu.
    void DimTP_Co_Egal_Cu();
    // Both lands become squares of the smaller (aMini) or larger side.
    void ModifierFormeC(bool aMini);
    // Both lands become squares (symmetric shapes) or rectangles.
    void ModifierFormeCR();
    // Both lands lose their rounding.
    void ModifierFormeRA();
    // {fCu} and {fCo} are exchanged; a through pad is unchanged.
    void InverserFace();
    // One end of a wire strap: a round through pad of diameter diam with a
    // round hole aDTP.
    void DefinirCommeStrap(int32_t diam, int32_t aDTP);
    // A positioning hole: round land aDTP + 50, round hole aDTP.
    void DefinirCommeTrouPos(int32_t aDTP);
    // Fills rpa from this pad (the previous one of a row) and nouveau (the
    // next one); true.
    bool Repeter(const TPastille& nouveau, TRepeatPa& rpa) const;
    // Splits the eccentric rectangles (codes 7 to 10) of the lands drawn:
    // this pad keeps a small rectangle around its hole, and the rest of the
    // land comes back as a new pad without hole (aNewPCu for the copper
    // side, aNewPCo for the component side; left null when that side is not
    // split).
    void ModifierExcentre(std::unique_ptr<TPastille>& aNewPCu, std::unique_ptr<TPastille>& aNewPCo);

    // ---- Geometry

    // Turns the position; for whole quarter turns the lands and the hole
    // turn with it (an odd number of quarters exchanges L and H, eccentric
    // shapes turn their hole round, in the sense of the turn). Any other
    // angle moves the pad and leaves its lands as they are.
    void Tourner(TPoint paxe, int32_t angle) override;
    // Mirrors the position; eccentric shapes change side.
    void Miroir2D(TPoint paxe, bool hori) override;
    // The pad seen from the other side of the board: the position and the
    // eccentric shapes mirrored, the lands of the two sides exchanged (or
    // copied for FaceIdem pads). The face set is changed by the footprint.
    void Miroir3D(TPoint paxe, bool hori);

    // ---- Tests and measures

    // fCuCo, fCu or fCo for the sets {fCu, fCo}, {fCu}, {fCo}; else fNone.
    TFace FaceDessin() const;
    bool IsSurFace(TFace aFace) const { return FaceDansSet(aFace, Face); }
    bool IsNormal() const { return (Face & kSetCuCo) == kSetCuCo; }
    bool IsCMSCu() const { return Face == kSetCu; }
    bool IsCMSCo() const { return Face == kSetCo; }
    bool IsCMS() const { return IsCMSCu() || IsCMSCo(); }
    bool TrouAPercer() const { return !IsCMS(); }
    bool IsVisible(const TCVis& cVis) const { return cVis.Past && (cVis.Face & Face) != 0; }
    bool IsMetal() const { return Autre.Metal != TAMetal::mNone; }
    bool IsNonMetal() const { return Autre.Metal == TAMetal::mNone; }
    // The land of a face: DimCu for fCu or for a through pad with FaceIdem,
    // DimCo for fCo; any other face gives DimFace().
    const TDimPastille& DimFace(TFace aFace) const;
    // DimCu, except DimCo for a component-side pad without FaceIdem.
    const TDimPastille& DimFace() const;
    int32_t DimXMax(TFace aFace) const;
    int32_t DimYMax(TFace aFace) const;
    // The lands are larger than the hole.
    bool DimValide() const;
    // The hole has a size.
    bool DimTPValide() const;
    // A track end at p of width lSegment touches the land of aFace.
    bool PointProche(TPoint p, int32_t lSegment, TFace aFace) const;
    // The land of aFace needs an aperture macro the hole cannot sit in.
    bool PbGerberMacro(TFace aFace) const;

    // ---- Texts

    std::string TexteInfo(bool aPosition) const;
    std::string TexteInfoBref() const;
    std::string TexteInfoDim_Cu() const;
    std::string TexteInfoDim_TP() const;
};

// "Ronde, 1.6 mm", "Rectangulaire, 1.5 x 2 mm".
std::string TexteInfoDim(const TDimPastille& aDim);

// The pads of a footprint, in the order they were added (file order).
class TListPas : public TListObjetV<TPastille> {
public:
    TPastille* GetPastille(int index) const { return Items(index); }
    // Puts the pad at index in place of the one there, which is freed.
    void SetPastille(int index, std::unique_ptr<TPastille> pastille);

    // The nearest pad and its distance; the first of equal distances wins.
    // Null and 1.7e308 for an empty list.
    TPastille* LaPlusProche(TPoint pg, double& dist) const;
    // The same without `sauf`; null when there is no other pad.
    TPastille* LaPlusProcheSauf(TPoint px, const TPastille* sauf) const;
    // The largest number, and 0.
    int32_t NumeroMax() const;
    // The smallest number; 2147483647 for an empty list.
    int32_t NumeroMin() const;
    void SynchroniserDimension();
    void Miroir3D(TPoint paxe, bool hori);
};

// ---- Texts and tests of the vocabulary

std::string TexteStateRoutage(TStateRoutage s);
// Codes 0 to 14; the thermal and ignored shapes have no text (empty).
std::string TexteFormePastille(TForme f);
std::string TexteGerber(TPGerber g);
std::string TexteMetal(const TPAutre& autre);
// Style 1 "Le coté cuivre", 2 "Coté cuivre", 3 "Cuivre" (and the component
// side likewise), "implantation" for the silkscreen; with majuscule the
// first letter in upper case. Empty for other faces and styles.
std::string TexteFace(TFace aFace, int style, bool majuscule);
std::string TexteFaceBref(TFace aFace);
// "Cu", "Co", "Imp." joined by "+".
std::string TexteSetFace(TSetFace s);
// The two sets share the copper side or the component side.
bool FacesCommunes(TSetFace s1, TSetFace s2);
// {fCu} or {fCo}.
bool IsUneFace(TSetFace s);
// fCu or fCo.
bool IsFaceCuivre(TFace f);
// Same shape and L, and the same H for a shape that is not symmetric.
bool DimPastilleEgale(const TDimPastille& d1, const TDimPastille& d2);
// The offset of an eccentric land's centre from the hole; (0, 0) for the
// other shapes.
TPoint DecalageExcentre(const TDimPastille& d);

} // namespace model
