// What the board derives from its whole content: net numbers from the
// ratsnest links, the repair of links whose pads moved, the reduction of
// the ratsnest to a short tree per net, the lists of connections and of
// equipotential nets, the plain-text analysis report, the grid check before
// autorouting, the clearance check (DRC), the check of picture files after
// opening, and the check that a board can be milled. The reports go to the
// report page; the connectivity comes from the nets subsystem through the
// connectivity service.
//
// The checks and reports never change the board. An operation stopped by
// the cancel flag says so on its report page and returns false; what it
// would have filled is left as it was.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_document.h"
#include "model/connectivity_service.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {

// How the equipotential list is written: report lines, lines of the
// schematic comparison file, or nothing.
enum class TFormatEqui : uint8_t { f_rap, f_trc, f_nul };

// Nets 1, 2, ... to the groups of links that share pads (in the order of
// their first link); every pad gets net 0, then the pads at link ends take
// their link's net. Segment nets are not touched.
void SynchroniserReseau(TVardo& vd);

// For each link, last first: bound again to its pads (by component ID and
// pad number, otherwise by the pads at its ends), or removed. The number of
// links removed.
int VerifierLesGuides(TVardo& vd);

// Replaces the links of each net of two pads or more by a short tree
// around the net's centre of gravity, keeping the routed state of links
// that join the same two pads as before. A net with fewer than two pads
// keeps its links as they are.
void Chevelu_Reduire(TVardo& vd);

// The report page of all links by net.
void Chevelu_AfficherConnexions(const TVardo& vd, bool aDetail);

// The figures of the whole board for the connectivity engine: its tracks,
// components, ground planes and outline (whose pieces give figures with
// avecBordure), each track or border as five figures, the wait window
// shown with the caption.
TParamFigures ParametresCarte(TVardo& vd, std::string caption, bool avecBordure);

// The net of the track seg or of the pad pas of component com (see
// TResultatsReseau) over the whole board, ground planes included and the
// outline as the options say, from the board's kept connectivity figures:
// quick after any edit. False when stopped by the cancel flag.
bool ChercherReseauCarte(TVardo& vd, TSegment* seg, TComposant* com, TPastille* pas,
                         TResultatsReseau& r);

// Appends to sl the nets found from the tracks (see board_nets.cpp). The
// supTra flag of the schematic comparison changes none of the lines. False
// when stopped by the cancel flag (sl is then left as it was).
bool CreerListeEquipotentielle(TVardo& vd, foundation::TStringList& sl, TFormatEqui format,
                               bool supTra);

// Writes the analysis report, a text file, as fName. False when stopped
// by the cancel flag (no file is then written). A file that cannot be
// written raises EFichier.
bool CreerRapportRAP(TVardo& vd, const std::string& fName);

// The report page of the components off the routing grid pas (1/100 mm).
void AfficherComposantNonAuPas(const TVardo& vd, double pas);

// A pad that the copper of a ground plane touches although it is not of the
// plane's net.
struct TPastilleSousPlan {
    const TPlanMasse* Plan = nullptr;
    TComposant* Composant = nullptr;
    TPastille* Pastille = nullptr;
};

// The pads that the copper of a ground plane touches on a face of the plane
// (the main plane and those of the list; an empty plane holds no copper)
// but that are not of its net, in plane and component order, each once per
// plane. A full plane's copper covers every pad inside its outline; an
// insulating plane's every pad there that no plain clearance frees (a
// thermal relief joins its pad). The plane's net: the pad it is tied to or,
// free, the first pad it touches, with the pads joined to it by tracks and
// vias, and by ratsnest links, and the pads embedded in planes. False when
// stopped by the cancel flag.
bool PastillesSousPlanAutreReseau(TVardo& vd, std::vector<TPastilleSousPlan>& resultat);

// The clearance check of the whole board or of the rectangle tailleEcran
// (aDansTaille), the outline included with aAvecBordure, with the gap
// valeurDRC (1/100 mm), on the report page, and the pads under a plane of
// another net (PastillesSousPlanAutreReseau). The three lists are emptied and
// receive the objects at fault; true when clearance errors were found.
// When stopped by the cancel flag, the report says so, the lists are left
// as they were and the result is false.
bool AnalyseDRC(TVardo& vd, TVueObjet<TPastille>& listPasBrille, TVueObjet<TSegment>& listSegBrille,
                TVueObjet<TBordure>& listBorBrille, bool aAvecBordure, double valeurDRC,
                const TTaille& tailleEcran, bool aDansTaille);
// The same over the whole board, the outline included as the options say;
// miniDRC receives the smallest distance found.
bool AnalyseDRC(TVardo& vd, TVueObjet<TPastille>& listPasBrille, TVueObjet<TSegment>& listSegBrille,
                TVueObjet<TBordure>& listBorBrille, double valeurDRC, double& miniDRC);

// The report of the logo picture files (moved pictures found beside the
// board are bound again).
void VerifierFichierImage(TVardo& vd);
// A report line when the background picture's file is missing.
void VerifierFichierImageFond(const TVardo& vd);

// False, after a warning, when the board cannot be milled on that face.
bool OKForGravix(const TVardo& vd, TFace aFace);

} // namespace model
