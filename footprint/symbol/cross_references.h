// Cross references of relay symbols: the contacts TContact, the reference
// TRefCroise from a master (coil) to one slave (contact symbol) with the
// slave's contacts, and the cross-reference parameters of a symbol.
//
// Contact record: TypNoNc·Borne·TypCta·Position·0·
// Reference line: Dossier·Fichier·Libre·ID·Folio·Position·TypNoNc·TypCta·
// Plusieurs·0· then the contact records of the reference on the same line.
#pragma once

#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/liste_objet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace symbol {

using foundation::TPoint;
using foundation::TPolice;

enum class TPosRefCroise { pNone, pNO, pNC };
inline constexpr int kNbPosRefCroise = 3;
enum class TNatRefCroise { nNone, nMaitre, nEsclave };
inline constexpr int kNbNatRefCroise = 3;
enum class TAffRefCroise { aCroix, aTableau, aListe, aMasque };
inline constexpr int kNbAffRefCroise = 4;
// Columns of the cross-reference table (bit n for member n).
enum TAffPosition : uint32_t { rFo = 1, rVe = 2, rHo = 4, rPa = 8, rBo = 16, rCo = 32 };
using TSetAffPosition = uint32_t;

// "Néant", "Contact N.O.", "Contact N.C."
std::string TextePosRefCroise(TPosRefCroise p);
// Contact types 0 to 9: name ("Néant", "Puissance", ...) and abbreviation
// ("", "P", ...); empty outside 0 to 9.
std::string NomTypeContact(int32_t typCta);
std::string AbrTypeContact(int32_t typCta);

// A folder name and a file name without extension.
struct TDossierFichier {
    std::string Dossier;
    std::string Fichier;
    bool operator==(const TDossierFichier&) const = default;
};

class TContact : public model::TAncetre {
public:
    static constexpr int kNbChamps = 5;

    TPosRefCroise TypNoNc = TPosRefCroise::pNone;
    std::string Borne;
    int32_t TypCta = 0;
    std::string Position;

    TContact() = default;
    explicit TContact(std::string_view ligneFichier);
    // The record starting at field `premier` of a line already split.
    TContact(const foundation::TListeChamps& champs, int premier);
    std::string EcrireFichier() const;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // 0: "Contact N.O. - Puissance - 13-14"; 1: "NO/NC=..., Type=..., ...".
    std::string TexteInfo(int32_t code) const;
};

class TListContact : public model::TListObjetV<TContact> {
public:
    // Contacts keep their order: no comparison is defined for them.
    void TrierSelonOrdre(int32_t, model::TTriAlpha = model::TTriAlpha::taIgnore) override {}
};

class TSymbole;

class TRefCroise : public model::TAncetre {
public:
    TDossierFichier Fichier;
    bool Libre = true;
    struct {
        int32_t ID = 0;
        int32_t Folio = -1;
        std::string Position;
        TPosRefCroise TypNoNc = TPosRefCroise::pNone;
        int32_t TypCta = 0;
    } Esclave;
    struct {
        bool Plusieurs = false;
        TListContact LCt;
    } Contacts;

    TRefCroise() = default;
    // Reads the reference and the (fields - 10) / 5 contact records after
    // it; a short or wrong reference part raises its error.
    explicit TRefCroise(std::string_view ligneFichier);
    std::string EcrireFichier() const;

    void LibererEsclave();
    // The contacts of a relay symbol, copied.
    void AffecterContact(const TSymbole& se);
    // Fichier, Libre and Esclave.
    void AssignAutre(const TRefCroise& source);
    void DupliquerDans(TRefCroise& cible) const;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // Dossier + "/" + Fichier.
    std::string PathName() const;
    bool NonLibre() const { return !Libre; }
    TContact* GetContact(int index) const { return Contacts.LCt.Items(index); }
    std::string TexteInfo(std::string_view texteFolio) const;
    // "--> 3.2 [K12]" for a placed reference, "3.2 [K12]" for a free one.
    std::string TexteInfoMenu() const;
};

class TListRefCroise : public model::TListObjetV<TRefCroise> {
public:
    // Code 1: by slave sheet, then by position (without case).
    void TrierSelonOrdre(int32_t code, model::TTriAlpha = model::TTriAlpha::taIgnore) override;
};

// The cross-reference table a master shows.
struct TTabSymbole {
    TPoint Pos;
    std::string NO;
    std::string NC;
    TSetAffPosition AffP = 0;
    TPolice Police;
    foundation::TTraitStyle Trait;
    int32_t nbX = 5;
    int32_t nbY = 0;
};

struct TParamRefCroise {
    int32_t ID = -1;
    TNatRefCroise Nature = TNatRefCroise::nNone;
    struct {
        int32_t ID = -1;
        int32_t Index = 0;
        int32_t Folio = 0;
    } Maitre;
    TTabSymbole Tableau;
    TAffRefCroise Affichage = TAffRefCroise::aCroix;
    TPosRefCroise TypNoNc = TPosRefCroise::pNone;
    int32_t TypCta = 0;
    struct {
        bool Afficher = false;
        bool Plusieur = false;
    } Contact;
};

} // namespace symbol
