// Pins and gates of a schematic symbol: the pin TBroche with its record
// line, the pin list, the facing-pin pair, the gate TPorte (a table of 20
// pin numbers), the row of pins TRepeatBr, and the texts of the pin kinds.
//
// Coordinates and lengths are integers in hundredths of a millimetre, Y
// downward. A pin's Pos is its connection end, outside the symbol body; the
// pin line runs inward from it over Long units.
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/arc.h"
#include "model/liste_objet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace symbol {

using foundation::TDirHV;
using foundation::TGenreBroche;
using foundation::TPoint;
using foundation::TPolice;
using foundation::TSens;
using foundation::TTaille;

// Direction of a pin.
enum class TTypeBrocheF { entree, sortie, neutre };
// Electrical kind of a pin for simulation.
enum class TTypeBrocheE { eNone, analogique, digital, digitalCO, sondeD, eHorsSim };
// Logic technology.
enum class TTypeBrocheT { tNone, cmos, ttl };
// Priority of the connection.
enum class TTypeBrocheP { prNone, prPrioritaire };
// Pin classes of node assignment.
enum class TTypeBrocheN {
    tb_SDCO,
    tb_SD,
    tb_ED,
    tb_A,
    tb_SDCO_cmos,
    tb_SD_cmos,
    tb_ED_cmos,
    tb_SDCO_ttl,
    tb_SD_ttl,
    tb_ED_ttl,
    tb_sondeD
};

inline constexpr int kNbTypeBrocheF = 3;
inline constexpr int kNbTypeBrocheE = 6;
inline constexpr int kNbTypeBrocheT = 3;
inline constexpr int kNbTypeBrocheP = 2;

// A numbered text series: Fixe followed by Ini, Ini + Inc, ... Ctr is the
// counter; -1 marks a text that is not a series.
struct TRepeatBrN {
    std::string Fixe;
    int32_t Ini = 0;
    int32_t Inc = 0;
    int32_t Ctr = 0;
    bool operator==(const TRepeatBrN&) const = default;
};

// A regular row of pins.
struct TRepeatBr {
    TSens Sens = TSens::gauche;
    int32_t Long = 0;
    int32_t IncX = 0;
    int32_t IncY = 0;
    TRepeatBrN Nom;
    TRepeatBrN Num;
    bool operator==(const TRepeatBr&) const = default;
};

// Record line, 26 fields: Num·Pos.X·Pos.Y·PosNom.X·PosNom.Y·PosNum.X·
// PosNum.Y·PoliceNom (5)·PoliceNum (5)·Genre·Sens·Nom·Long·TypeF·TypeE·
// TypeT·TypeP·0·
class TBroche : public model::TAvecPosition {
public:
    std::string Num;
    std::string Nom;
    TPoint PosNom;
    TPoint PosNum;
    TPolice PoliceNom;
    TPolice PoliceNum;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSens Sens = TSens::gauche;
    int32_t Long = 0;
    TTypeBrocheF TypeF = TTypeBrocheF::neutre;
    TTypeBrocheE TypeE = TTypeBrocheE::eNone;
    TTypeBrocheT TypeT = TTypeBrocheT::tNone;
    TTypeBrocheP TypeP = TTypeBrocheP::prNone;
    // Simulation node; lives in memory only.
    std::string Noeud;

    // Both fonts Arial, 3 mm, upright, black, plain.
    TBroche(std::string aNumero, TPoint aPos, TPoint aPosNom, TPoint aPosNum, TGenreBroche aGenre,
            TSens aSens, std::string aNom, int32_t aLong, TTypeBrocheF aTypeF, TTypeBrocheE aTypeE,
            TTypeBrocheT aTypeT, TTypeBrocheP aTypeP);
    // Reads a record line. A missing field raises EIndexListe, a field that
    // is not a number or out of its range EConversion, each naming the
    // field; no pin is made then.
    explicit TBroche(std::string_view ligneFichier);
    explicit TBroche(const foundation::TListeChamps& champs);

    std::string EcrireFichier() const;

    // Every field but Noeud.
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // Both fonts only.
    void AssignCarac(const TBroche& source);

    // Pos, PosNom and PosNum as points, Long and the font heights as values.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    void Deplacer(TPoint dep) override;
    // Mirrors the three points; a vertical axis (hori) swaps droite and
    // gauche, a horizontal one haut and bas.
    void Miroir2D(TPoint paxe, bool hori) override;
    // Turns the three points, then the side by angle / 90 quarter turns.
    void Tourner(TPoint paxe, int32_t angle) override;

    // n > 0: n quarter turns haut → droite → bas → gauche; n < 0 the other
    // way; the sides without an inner end stay.
    void TournerSurPlace(int32_t nbRotation90);
    // The inner end of the pin line; Pos for the sides without one.
    TPoint BoutInterieur() const;
    // The box from Pos to the inner end.
    void CalculerTaille(TTaille& taille) const;
    // Moves Pos so that the inner end stays, then sets Long.
    void ChangerLongueur(int32_t nouvelleLongueur);
    // Moves Pos along the pin, inward for a positive value.
    void Decaler(int32_t decal);
    // Swaps one attribute with the other pin: 1 Nom, 2 PoliceNom, 3 Num,
    // 4 PoliceNum, 5 Genre, 6 TypeF.
    void Permuter(int32_t index, TBroche& broPer);
    // The anchors of the name and number texts from the side, the length and
    // the font.
    void ReplacerNom();
    void ReplacerNum();
    // Fonts vertical for haut and bas, horizontal for droite and gauche.
    void ForcerOrientationPolice();
    bool FaceAFace(const TBroche& bx) const;
    // Num as a whole integer, -1 otherwise.
    int32_t NumI() const;
    bool NumValide() const;
    // Pg within accro / 2 of Pos, or of the pin line when surTrait.
    bool PointSur(TPoint pg, double accro, bool surTrait) const;
    void AddPolice(foundation::TStringList& listePolice) const;
    // Fonts that are not installed take the new name; true when one did.
    bool RemplacerPoliceAbs(std::string_view nouvellePolice);
    // True when `nouvelle` continues a row after this pin; rbr describes it.
    bool Repeter(const TBroche& nouvelle, TRepeatBr& rbr) const;
    // "N°=12, Nom=A, Long.=300, ..." with the positions when aPosition.
    std::string TexteInfo(bool aPosition) const;
    // 1: "12 ( A )"; 2: "Broche 12 ( A )"; others: empty.
    std::string TexteInfoCode(int32_t aCode) const;

    bool IsSortie() const { return TypeF == TTypeBrocheF::sortie; }
    bool IsSortieD() const { return IsSortie() && TypeE == TTypeBrocheE::digital; }
    bool IsSortieDCO() const { return IsSortie() && TypeE == TTypeBrocheE::digitalCO; }
    bool IsEntreeD() const {
        return TypeF == TTypeBrocheF::entree && TypeE == TTypeBrocheE::digital;
    }
    bool IsSortieD_cmos() const { return IsSortieD() && TypeT == TTypeBrocheT::cmos; }
    bool IsSortieDCO_cmos() const { return IsSortieDCO() && TypeT == TTypeBrocheT::cmos; }
    bool IsEntreeD_cmos() const { return IsEntreeD() && TypeT == TTypeBrocheT::cmos; }
    bool IsSortieD_ttl() const { return IsSortieD() && TypeT == TTypeBrocheT::ttl; }
    bool IsSortieDCO_ttl() const { return IsSortieDCO() && TypeT == TTypeBrocheT::ttl; }
    bool IsEntreeD_ttl() const { return IsEntreeD() && TypeT == TTypeBrocheT::ttl; }
    bool IsAnalogique() const { return TypeE == TTypeBrocheE::analogique; }
    bool IsSondeD() const { return TypeE == TTypeBrocheE::sondeD; }
    bool IsSansTypeE() const { return TypeE == TTypeBrocheE::eNone; }
    bool IsESSansTechnologie() const {
        return (IsEntreeD() || IsSortieD()) && TypeT == TTypeBrocheT::tNone;
    }
    bool IsPrioritaire() const { return TypeP == TTypeBrocheP::prPrioritaire; }
    // The test of a node-assignment class.
    bool PasseTest(TTypeBrocheN tn) const;

private:
    void Lire(const foundation::TListeChamps& champs);
};

// The pins of a symbol, owned, in file order.
class TListBro : public model::TListObjetV<TBroche> {
public:
    // Code 1 by Num, code 2 by Nom, in the order of numbered names (numbers
    // by value, prefixes without case); equal keys keep their order. Other
    // codes change nothing.
    void TrierSelonOrdre(int32_t code,
                         model::TTriAlpha triAlpha = model::TTriAlpha::taAlphaN) override;
    // Ascending Pos.X (or Pos.Y); equal ones keep their order.
    void ClasserDeGaucheADroite();
    void ClasserDeBasEnHaut();
    TBroche* LaPlusAGauche() const;
    TBroche* LaPlusBasse() const;
    // The first pin numbered exactly `ancien` gets `nouveau`; null when none.
    TBroche* ChangerBrocheNumero(std::string_view ancien, std::string_view nouveau);
    void AffecterNoeud(std::string_view noeud);
    void ModifierNoeud(TTypeBrocheN tn, std::string_view noeud);
    void ModifierSondeD();
    void CompterSortie(int32_t& a, int32_t& sdco, int32_t& sd, int32_t& ed, int32_t& sdco_cmos,
                       int32_t& sd_cmos, int32_t& ed_cmos, int32_t& sdco_ttl, int32_t& sd_ttl,
                       int32_t& ed_ttl, int32_t& br_SondeD) const;
    int32_t NbSortie() const;
    int32_t NbSortieD() const;
    int32_t NbESSansTechnologie() const;
    int32_t NbSansTypeE() const;
    int32_t NbAnalogique() const;
    int32_t NbSondeD() const;
    bool HasBrocheLongueurNulle() const;
    // The first priority pin in ab; ab is meaningful only on true.
    bool HasBrochePrioritaire(TBroche*& ab) const;
    // Every pin on the side of the first one (true for an empty list).
    bool TouteMemeSens() const;

private:
    template <class Test> int32_t Compter(Test test) const;
};

// Two pins of one symbol that face each other; not owned.
struct T2Broche {
    TBroche* B1 = nullptr;
    TBroche* B2 = nullptr;
};

// A gate: the numbers of its 20 pins, -1 for an empty slot. Record line: the
// 20 numbers, then 0.
class TPorte : public model::TAncetre {
public:
    static constexpr int kNbBrochePorte = 20;
    std::array<int32_t, kNbBrochePorte> Table;

    TPorte() { Table.fill(-1); }
    // A line shorter than 20 numbers or a field that is not a number raises
    // the field's error.
    explicit TPorte(std::string_view ligneFichier);
    std::string EcrireFichier() const;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
};

using TListPorte = model::TListObjetV<TPorte>;

// Texts of the pin kinds. TexteSens has a mirrored form for callers that
// describe a mirrored symbol (droite and gauche swapped).
std::string TexteSens(TSens sens, bool inverse = false);
std::string TexteTypeBrocheF(TTypeBrocheF t);
std::string TexteTypeBrocheE(TTypeBrocheE t);
std::string TexteTypeBrocheT(TTypeBrocheT t);
std::string TexteTypeBrocheP(TTypeBrocheP t);

} // namespace symbol
