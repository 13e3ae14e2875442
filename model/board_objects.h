// The board-level objects beside the components: track segments, ratsnest
// links, board outline pieces, board texts, board logos, copper zones, and
// the two kinds of clearance a ground plane computes around tracks and pads.
// Each writes itself as one record line ("·" after every field, a spare "0"
// at the end) and is rebuilt from such a line by a constructor; a line with
// a missing field raises EIndexListe, a field that is not the number it must
// be (or an ordinal out of its range) EConversion, and no object is made.
//
// Coordinates and lengths are hundredths of a millimetre. Faces are TFace
// ordinals (fCu 0, fCo 1, fIm 2, fCuCo 3, fMixte 4, fNone 5); face sets are
// TSetFace bytes (bit n for face n).
#pragma once

#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/arc.h"
#include "model/custom_a1a2.h"
#include "model/logo.h"
#include "model/pad.h"
#include "model/zone.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

class TComposant;

using foundation::TPenStyle;
using foundation::TPolice;

// ---- Track segments

enum class TAttSegment : uint8_t { asNone, asNoyePM };
// A set of TAttSegment: bit 0 asNone, bit 1 asNoyePM (a segment embedded in
// a ground plane, which gets no clearance).
using TSetAttSegment = uint8_t;
inline constexpr TSetAttSegment kAttNone = 1;
inline constexpr TSetAttSegment kAttNoyePM = 2;

// Two spare integers of the segment line, always 0.
struct TNonUtilise {
    int32_t NU1 = 0;
    int32_t NU2 = 0;
    bool operator==(const TNonUtilise&) const = default;
};

// Record line, 12 fields: A1.X·A1.Y·A2.X·A2.Y·Reseau·Piste·Face·Largeur·
// NU1·NU2·Attribut·0·
class TSegment : public TCustomA1A2 {
public:
    // Net number (0: no net).
    int32_t Reseau = 0;
    // Track number: the segments of one track share it.
    int32_t Piste = 0;
    int32_t Largeur = 0;
    TFace Face = TFace::fCu;
    TNonUtilise NU;
    TSetAttSegment Attribut = kAttNone;
    // Highlight colour of the editor; neither written nor copied.
    TColor ColorBril = 0;

    TSegment() = default;
    TSegment(TPoint aA1, TPoint aA2, int32_t aReseau, int32_t aPiste, TFace aFace,
             int32_t aLargeur);
    // Fields 0 to 7 and 10; NU1 and NU2 become 0.
    explicit TSegment(std::string_view ligneFichier);
    explicit TSegment(const foundation::TListeChamps& champs);
    explicit TSegment(const TChampsVue& champs);

    // Every field but ColorBril.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string TexteInfo() const override;
    std::string EcrireFichier() const override;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;

    // "" for an empty set, else "[" + "NoyéPM" when embedded + "]".
    std::string TexteAttribut() const;
    std::string TexteInfoBref() const;

    bool IsVisible(const TCVis& cVis) const { return FaceDansSet(Face, cVis.Face); }
    using TCustomA1A2::IdentiqueA;
    // Same ends in either order and the same face.
    bool IdentiqueA(const TSegment& sx) const;
    bool DifferentDe(const TSegment& sx) const { return !IdentiqueA(sx); }
    // fCu and fCo exchanged; any other face becomes fNone.
    void InverserFace();
    // Snaps the segment to horizontal, vertical or 45 degrees by moving A2
    // when it is within aTol of one.
    void ForcerHV45(int32_t aTol);
    // The ends prolonged by half the width along the segment (the ends are
    // first ordered, A1 on the left). A segment of no length gives A1 twice.
    void DeterminerExtreme(TPoint& p1, TPoint& p2);
    // 0 horizontal, 90 vertical, otherwise the angle from the X axis modulo
    // 90 degrees.
    double AngleMod90() const;
};

// ---- Ratsnest links

enum class TTypeLiaison : uint8_t { lNul, lA1, lA2, LA1A2 };

// A link from pad P1 of component ID1 at A1 to pad P2 of component ID2 at
// A2. Record line, 14 fields: A1.X·A1.Y·A2.X·A2.Y·Reseau·StateR·Visible·P1·
// ID1·F1·P2·ID2·F2·0·
class TGuide : public TCustomA1A2 {
public:
    int32_t Reseau = 0;
    TStateRoutage StateR = TStateRoutage::srNone;
    bool Visible = true;
    int32_t P1 = 0;
    int32_t P2 = 0;
    int32_t ID1 = 0;
    int32_t ID2 = 0;
    TSetFace F1 = kSetCuCo;
    TSetFace F2 = kSetCuCo;
    TPenStyle STrait = TPenStyle::psSolid;
    // At least one end lies on a visible face (else the pointer ignores it).
    bool CMSOK = true;
    // Work flags of a renumbering pass: each end changes at most once.
    bool ID1Changed = false;
    bool ID2Changed = false;

    TGuide() = default;
    // Fields 0 to 12; the line style solid and CMSOK true.
    explicit TGuide(std::string_view ligneFichier);
    explicit TGuide(const foundation::TListeChamps& champs);
    explicit TGuide(const TChampsVue& champs);

    // Every field but the two work flags.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // The ends swapped with ID1/ID2, P1/P2 and F1/F2.
    void Permuter() override;
    std::string EcrireFichier() const override;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;

    using TCustomA1A2::TexteInfo;
    // The component names of the ends are given by the board (" ?" for an
    // unknown ID).
    std::string TexteInfo(std::string_view nomID1, std::string_view nomID2) const;
    std::string TexteInfoBref0(std::string_view nomID1, std::string_view nomID2) const;
    std::string TexteInfoBref1(std::string_view nomID1, std::string_view nomID2) const;

    // aFace lies in both F1 and F2.
    bool IsSurFace(TFace aFace) const { return FaceDansSet(aFace, F1) && FaceDansSet(aFace, F2); }
    // The two links share an end (component ID and pad number).
    bool RelieA(const TGuide& gx) const;
    // Which ends lie on the component (its ID, and a pad of that number).
    TTypeLiaison RelieA(const TComposant& co) const;
    // One end is that pad of that component.
    bool RelieA(const TComposant& co, const TPastille& pa) const;
    // Same pair of ends, in either orientation.
    bool MemeLiaison(const TGuide& gx) const;
    // Each end naming oldID whose flag is not set takes newID and sets it.
    void ChangerID(int32_t oldID, int32_t newID);
    void InitIDChanged() {
        ID1Changed = false;
        ID2Changed = false;
    }
    // fCu and fCo exchanged in F2, and in F1 too with aAutoConnect.
    void InverserFace(bool aAutoConnect);
    // CMSOK when an end's faces meet the shown faces; dotted when only one
    // end's do.
    void AffecterCMSOK(const TCVis& cVis);
};

// ---- Board outline

// A straight piece of the board outline. Record line: A1.X·A1.Y·A2.X·A2.Y·0·
// followed by the width, so that the outline keeps its own width (readers
// that know only the first five fields ignore it).
class TBordure : public TCustomA1A2 {
public:
    int32_t Largeur = 0;
    TColor ColorBril = 0;

    TBordure() = default;
    TBordure(TPoint aA1, TPoint aA2, int32_t aLargeur) : TCustomA1A2(aA1, aA2), Largeur(aLargeur) {}
    // Fields 0 to 3; the width from field 5 when the line has it, otherwise
    // aLargeur (lines of files that did not keep it).
    TBordure(std::string_view ligneFichier, int32_t aLargeur);
    TBordure(const foundation::TListeChamps& champs, int32_t aLargeur);

    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const override;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
    std::string TexteInfoBref() const;
    // As TSegment::DeterminerExtreme.
    void DeterminerExtreme(TPoint& p1, TPoint& p2);
};

// ---- Board texts

// Record line, 13 fields: Pos.X·Pos.Y·Text· the font (Nom·Haut·Angle·Color·
// Style·) AlignH·Mirroir·Face·FondTr·0·
class TTexteKV : public TAvecPosition {
public:
    std::string Text;
    // Haut in hundredths of a millimetre; Angle 0 or 90.
    TPolice Police = foundation::PoliceDefaut();
    // 0 left, 2 right, 6 centred.
    int32_t AlignH = foundation::kAlignGauche;
    // Drawn mirrored (as on the copper side).
    bool Mirroir = false;
    // Transparent background.
    bool FondTr = false;
    TSetFace Face = kSetCu;

    TTexteKV() = default;
    explicit TTexteKV(std::string_view ligneFichier);
    explicit TTexteKV(const foundation::TListeChamps& champs);

    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // Turns Pos; only quarter turns change the font angle (0 and 90), with
    // Pos shifted so the text keeps its place.
    void Tourner(TPoint paxe, int32_t angle) override;
    // Mirrors Pos and toggles Mirroir; the alignment or Pos follow.
    void Miroir2D(TPoint paxe, bool hori) override;
    std::string TexteInfo() const;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;

    bool SurFace(TFace aFace) const { return FaceDansSet(aFace, Face); }
    // Its faces are shown, or it lies on the silkscreen and an outline side
    // is shown.
    bool IsVisible(const TCVis& cVis) const;
    // Left and right exchanged; centred stays.
    void ChangerAlignH();
    // Width of the text in document units, proportional to the font height.
    int32_t TailleX() const;
    // The box of the text (the alignment not taken into account).
    void CalculerTaille(TTaille& taille) const;
};

// ---- Board logos

// Record line, 9 fields: the 7 logo fields, Face·0·
class TLogoKV : public TCustomLogo {
public:
    TSetFace Face = kSetCu;

    TLogoKV() = default;
    // A logo newly placed (see TCustomLogo).
    TLogoKV(int32_t aL, int32_t aH, std::string aFichier, TSetFace aFace);
    // The logo fields, then Face from field 7, then the picture loaded
    // unless chargerImage is false (a document reader loads no file: the
    // pictures are loaded once the document has been read).
    explicit TLogoKV(std::string_view ligneFichier);
    explicit TLogoKV(const foundation::TListeChamps& champs, bool chargerImage = true);

    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string TexteInfo() const override;
    std::string EcrireFichier() const override;
    bool IsVisible(const TCVis& cVis) const;
};

// ---- Copper zones

// The outline of a ground plane. Record line: n·0· then X·Y· of each of the
// n points (no spare field at the end).
class TZoneCuivre : public TCustomZone {
public:
    TZoneCuivre() = default;
    explicit TZoneCuivre(std::string_view ligneFichier);

    // Appends the points of a line to the polygon. A count that is negative
    // or larger than the points present raises EConversion, a missing or
    // wrong field EIndexListe or EConversion; the zone is then left as it
    // was.
    void Lire(std::string_view ligneFichier);
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string TexteInfo() const;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

// ---- Ground-plane clearances

// The copper-free band around a track inside a ground plane. Record line, 7
// fields: A1.X·A1.Y·A2.X·A2.Y·Face·Largeur·0·
class TPM_Segment : public TCustomA1A2 {
public:
    TFace Face = TFace::fCu;
    // The track's width plus twice the plane's track clearance.
    int32_t Largeur = 0;

    TPM_Segment() = default;
    TPM_Segment(TPoint aA1, TPoint aA2, TFace aFace, int32_t aLargeur)
        : TCustomA1A2(aA1, aA2), Face(aFace), Largeur(aLargeur) {}
    explicit TPM_Segment(std::string_view ligneFichier);
    explicit TPM_Segment(const foundation::TListeChamps& champs);

    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string TexteInfo() const override;
    std::string EcrireFichier() const override;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

// The copper-free area around a pad inside a ground plane. Record line, 11
// fields: Pos.X·Pos.Y·DimTP.L·DimTP.H·DimTP.Forme·DimPm.L·DimPm.H·
// DimPm.Forme·Face·Gerber·0·
class TPM_Pastille : public TAvecPosition {
public:
    // The hole.
    TDimPastille DimTP;
    // The clearance.
    TDimPastille DimPm;
    TFace Face = TFace::fCu;
    TPGerber Gerber = TPGerber::gNone;

    TPM_Pastille() = default;
    // The clearance of pad p on aFace, es larger than its land (callers pass
    // twice the clearance): an off-centre land gets a rectangle or rounded
    // rectangle centred on its copper.
    TPM_Pastille(const TPastille& p, TFace aFace, int32_t es);
    explicit TPM_Pastille(std::string_view ligneFichier);
    explicit TPM_Pastille(const foundation::TListeChamps& champs);

    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    std::string TexteInfo() const;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

} // namespace model
