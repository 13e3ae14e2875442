// Ground planes: copper areas of a board bounded by a polygon on one or both
// copper faces. An insulating plane is filled with copper except around the
// tracks and pads it must not touch; it stores, per face, the copper-free
// bands around tracks and areas around pads, which drawing and the
// manufacturing outputs subtract from the polygon. Calculer recomputes them
// from the board. A plane may be tied to the net of one pad: the tracks and
// pads of that net then touch the plane instead of being cleared, with
// thermal reliefs when asked.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/component_list.h"
#include "model/liste_objet.h"
#include "model/pad.h"
#include "model/track_lists.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

using foundation::TStringList;

// What Calculer gives.
inline constexpr int kPlanCalcule = 0;
inline constexpr int kPlanPastilleAbsente = 1;
inline constexpr int kPlanComposantAbsent = 2;
// The net search was stopped by the cancel flag: the plane keeps the
// clearances it had.
inline constexpr int kPlanInterrompu = 3;

// Sub-file of a plane:
//   ¤#PMAutre¤
//   Tipe·Face·IsolationPi·IsolationPa·Pot_type·Pot_past·Pot_comp·Gerber·AvecGuiNR·0·
//   the outline's copper-zone line
//   ¤#PMSegment¤ and one line per track band (when there are any)
//   ¤#PMPastille¤ and one line per pad area (when there are any)
//   ¤#FIN¤
class TPlanMasse : public TVisible {
public:
    TZoneCuivre Forme;
    TTipePlanMasse Tipe = TTipePlanMasse::pmIsol;
    TSetFace Face = 0;
    // Clearances to tracks and to pads (1/100 mm).
    int32_t IsolationPi = 100;
    int32_t IsolationPa = 100;
    // The computed clearances, owned by the plane.
    TListObjetV<TPM_Segment> ListPMS;
    TListObjetV<TPM_Pastille> ListPMP;
    // 1 free, 2 tied to the net of pad Pot_past of component Pot_comp.
    int32_t Pot_type = 1;
    std::string Pot_comp;
    int32_t Pot_past = 0;
    // The thermal kind given to the pads of the tied net (gNone: none).
    TPGerber Gerber = TPGerber::gNone;
    // Also tie the pads that unrouted links join to the net.
    bool AvecGuiNR = false;
    // Marking colour of the editor; neither written nor copied.
    TColor ColorBril = 0;

    TPlanMasse() = default;
    TPlanMasse(const TPlanMasse&) = delete;
    TPlanMasse& operator=(const TPlanMasse&) = delete;

    // The parameters back to their defaults (outline and items kept).
    void Init();
    // No face, or no computed item and no outline point.
    bool IsVide() const;
    // Frees the outline's points and every computed item.
    void FreeObjetPointe();
    // Frees the computed items only.
    void FreePartie2();

    // Replaces everything with copies of the source plane's.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // cible receives copies of the outline points and of every computed
    // item (appended), and the parameters.
    void DupliquerDans(TPlanMasse& cible) const;
    void AssignAutre(const TPlanMasse& source);

    // The outline and every computed item.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
    // Every outline point in the rectangle; DansRectangle1: at least one.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    bool DansRectangle1(TPoint aa1, TPoint aa2) const;
    // The outline's box.
    void CalculerTaille(TTaille& taille) const;

    // fCu and fCo exchanged in Face (other members kept).
    void InverserFace();
    // Frees the computed items of one face.
    void DestroyFace(TFace aFace);
    // pDZone both ends inside the outline, pBout1 only A1, pBout2 only A2,
    // pNul neither.
    foundation::TPositionSD SegmentDansZone(const TSegment& s) const;
    // s crosses or touches a side of the outline.
    bool SegmentCoupeContour(const TSegment& s) const;
    // Full and empty planes can be framed.
    bool IsEncadrable() const;
    bool IsVisible(const TCVis& cVis) const;

    // Recomputes the clearances of an insulating plane from the board (see
    // ground_planes.cpp): kPlanCalcule, kPlanPastilleAbsente,
    // kPlanComposantAbsent (after a warning), or kPlanInterrompu.
    int Calculer(const std::string& aFileName, TListSeg& listS, TListCom& listC, TListBor& listB,
                 bool avecGuideNonRoute);

    // Appends the sub-file to slResult.
    void EcrireFichier(TStringList& slResult) const;
    // The same into a TSortieLignes or a TSortieOctets (model/champs.h).
    template <class D> void Ecrire(D& sortie) const;
    // Reads a cut-out sub-file into this plane (missing sections are
    // skipped). A bad line raises EIndexListe or EConversion and leaves the
    // plane as it was.
    void Lire(const TStringList& slSource);
    std::string EcrireAutre() const;
    // Fields 0 to 6, Gerber from field 7 and AvecGuiNR from field 8 when
    // the line has them.
    void LireAutre(std::string_view s);
    std::string TexteInfo() const;
};

class TListPlanM : public TListObjetV<TPlanMasse> {
public:
    // Orders the planes by kind (insulating, full, empty) and within each by
    // face set ({fCu}, {fCo}, both), keeping the list order within a group.
    // Planes of any other face set (such as none) are kept, after all the
    // others and in their order; their number is returned so that the
    // caller can report them.
    int ClasserTous();
    // Calculer on every plane in list order. False when a computation was
    // stopped by the cancel flag (the planes after it are left as they
    // were).
    bool CalculerTous(const std::string& aFileName, TListSeg& listS, TListCom& listC,
                      TListBor& listB, bool avecGuideNonRoute);
    // A plane whose faces hold aFace has pg inside its outline.
    bool PointDansZone(TPoint pg, TFace aFace) const;
    // Frees every plane whose faces hold aFace.
    void Supprimer(TFace aFace);
    int NbPlanMasseDeTipe(TTipePlanMasse aTipe) const;
    int NbPlanMasseDeTipe(TTipePlanMasse aTipe, TFace aFace) const;
    // When the list holds insulating or empty planes, the warning that
    // the analysis named by info ignores them.
    void AlerterSiPM_Isol_Vide(TStringList& sl, std::string_view info) const;
};

} // namespace model
