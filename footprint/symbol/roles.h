// Special roles of a symbol, the terminal designation of the French
// convention, the naming option, and the link entries THollvar that carry
// parameters for an outside electrical CAD program.
//
// Link-entry record line: Chaine·Nom·Valeur·0·
#pragma once

#include "model/ancetre.h"
#include "model/liste_objet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace symbol {

// Special role of a symbol: 0 none, 1 to 9 terminals, probes and stimuli,
// 10 to 80 the simulation instruments IV00 to IV70, then logic, cable,
// cabinet view and input/output.
enum class TSpecialPL : int32_t {
    sNone = 0,
    sBorne,
    sSondeU,
    sSondeI,
    sInitC,
    sAlimCMOS,
    sAlimTTL,
    sSondeD,
    sStimuliV,
    sStimuliI,
    sVI_00 = 10,
    sVI_07 = 17,
    sVi_08 = 18,
    sVi_30 = 40,
    sVI_31 = 41,
    sVi_32 = 42,
    sVi_70 = 80,
    sCI_PL = 81,
    sCable,
    sVueArmoire,
    sEntreeSortie
};
inline constexpr int kNbSpecialPL = 85;

// The name of a role ("Néant", "Borne (=court circuit)", "IV00 - ..."); empty
// outside the 85 values.
std::string NomSpecial(TSpecialPL s);

enum class TEcritureNomBorne { enb_Simple, enb_AvecEtage };

// A terminal designation: block, separator, terminal number and level.
struct TDesignBorne {
    std::string Separateur;
    std::string Bornier;
    std::string Borne;
    int32_t Etage = 1;
    TEcritureNomBorne Ecriture = TEcritureNomBorne::enb_Simple;
    bool operator==(const TDesignBorne&) const = default;
};

enum class TErreurBorne {
    ebFR_OK,
    ebFR_PasSepara,
    ebFR_PasNom,
    ebFR_PasNumBorne,
    ebFR_NumBorneNegatif,
    ebFR_PasNumEtage,
    ebFR_EtageNonValide,
    ebFR_TropSeparaIden,
    ebFR_TropSeparaDiff,
    ebFR_ErreurAnalyse
};

enum class TPays { pFR, pSU };
enum class TTypeIncrement { tiRien, tiInc, tiDec };

// The separators of terminal designations, in table order; "#" stands for
// none (the number follows the block name).
inline constexpr const char* kSeparateursBorne[5] = {"#", ".", "-", ":", ";"};

// Naming of components from the designator.
struct TOptionCNom {
    bool Actif = false;
    struct {
        bool Imposer = false;
        int32_t Valeur = 0;
    } NbChiffre;
    int32_t Index = 0;
    int32_t IndexSeparateur = 0;
    bool IncSiBorne = false;
    bool Inverse = false;
    bool Autre = false;
};

enum class TProduitState { psCorrect, psNonUtilise, psNonComplet };
enum class TModeGroupement { mgSymbole, mgProduit };

// A parameter for the outside CAD program: its key (a text beginning with
// "%"), its label and its value.
class THollvar : public model::TAncetre {
public:
    std::string Chaine;
    std::string Nom;
    std::string Valeur;

    THollvar() = default;
    THollvar(std::string aChaine, std::string aNom, std::string aValeur)
        : Chaine(std::move(aChaine)), Nom(std::move(aNom)), Valeur(std::move(aValeur)) {}
    // Fields 0, 1 and 2 of the line; a short line raises EIndexListe.
    explicit THollvar(std::string_view ligneFichier);
    std::string EcrireFichier() const;
    std::string TexteInfo() const;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
};

} // namespace symbol
