// The schematic symbol: its pins and gates with the operations that act on
// them (search by number, sorts, gate change, grid of the pins, the check of
// a footprint's pads against the pins).
#pragma once

#include "footprint/symbol/curves.h"
#include "footprint/symbol/pins.h"
#include "foundation/text_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class TComposant;
}

namespace symbol {

// Unit family of the pin grids.
enum class TZoneUnite { zuMetrique, zuAngloSax };

// Settings of a symbol that its pins and gates use.
struct TDivers {
    // Index of the active gate in LPo.
    int32_t PorteActive = 0;
    // Power pins are shown.
    bool AfficherAlim = false;
};

class TSymbole {
public:
    TListBro LBr;
    TListPorte LPo;
    TListCourbe LCourbe;
    TDivers Divers;

    // The first pin numbered exactly `numero` (case counts); null when none.
    TBroche* BrocheExiste(std::string_view numero) const;
    bool BrocheExiste(const TBroche* b) const { return LBr.IsDansListe(b); }
    // The number of the first pin that shares its number with another.
    bool BrocheDouble(std::string& num) const;
    // -1 without pins; otherwise the index of the first pin with the
    // smallest integer number, 0 when no number is an integer.
    int32_t BrocheNumeroMin() const;
    // Ascending integer number (non-integers count as -1 and come first).
    void TrierBrocheParNumero();
    // The smaller, "-", the larger of the first two pins' numbers (text
    // order); empty with fewer than two pins.
    std::string TexteNumBroche() const;
    bool HasBroche() const { return LBr.IsNotVide(); }
    bool HasBrochePrioritaire(TBroche*& ab) const { return LBr.HasBrochePrioritaire(ab); }
    int32_t NombreBrocheAlim() const;
    int32_t NombreBrocheNomAlim() const;
    int32_t NbBrocheTypeHorsSimu() const;
    bool IsAnalogique() const { return LBr.NbAnalogique() > 0; }
    TTypeBrocheT Technologie() const;
    bool BrocheVisible(const TBroche& b) const;
    bool PointSur(TPoint pg) const { return PointSurBroche(pg) != nullptr; }
    TBroche* PointSurBroche(TPoint pg) const;
    int32_t NbBrocheNonAuPas(double pas) const;
    // The coarsest step of the unit (400, 200, 100, 50 or 254, 127, 63.5,
    // 31.75) on which every pin lies, with its index 0 to 7; -1 (index
    // unchanged) when none fits.
    double AccrochageBroche(TZoneUnite zone, int32_t& indexTabAccro) const;
    // For each pin, the first other pin facing it: (that pin, the pin).
    void Chercher2BrFaceAFace(std::vector<T2Broche>& lResult) const;
    void ChangerBrocheTypeT(TTypeBrocheT t);
    void ChangerBrocheTypeE(TTypeBrocheE t);
    void ChangerBrocheTypeF(TTypeBrocheF t);
    void ChangerBrocheGenre(TGenreBroche g);
    void ChangerBrocheLongueur(int32_t nouvelleLongueur);
    void ChangerBrochePoliceNom(const TPolice& police);
    void ChangerBrochePoliceNum(const TPolice& police);
    // Name, height, colour and style of the model pin's font; the angle too
    // when avecOrientation.
    void ModifierPoliceBrocheNom(const TBroche& modele, bool avecOrientation);
    void ModifierPoliceBrocheNum(const TBroche& modele, bool avecOrientation);
    void ReplacerNomBroche();
    void ReplacerNumBroche();
    void ForcerOrientationPolice();
    TTaille TailleBroche() const;
    TPoint CentreBroche() const;
    // Pins without a pad of their number and pads without a pin, one line
    // each in lResult (emptied first); true when all match.
    bool EmpreinteValide(const model::TComposant& c, foundation::TStringList& lResult) const;

    bool HasPorte() const { return LPo.IsNotVide(); }
    int32_t NbPorte() const { return HasPorte() ? LPo.Count() : 1; }
    // Renumbers the pins from the active gate's numbers to those of gate
    // `nouvellePorte`, each pin at most once. A gate index out of the list
    // raises EIndexListe and changes nothing.
    void ChangerPorte(int32_t nouvellePorte);
    // "Porte A ( n° 1 )  Broches: 1 2 3 "
    std::string TextePorte(int32_t index) const;
    // "[A]"
    std::string TextePorteActive() const;
};

} // namespace symbol
