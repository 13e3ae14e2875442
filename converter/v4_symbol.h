// Version-4 symbols (".sym"): the old symbol model and its reader.
//
// Sections: "#Autre" (origin; identity Prix·Dossier·Fichier·Commentaire·
// Designator·AffNum·AffNom·AffAlim·Feuille·PorteActive·Taille·; eight fields
// Text·X·Y·Haut·Color·Style·Visible·Vertical·, the last optional),
// "#Contour", "#Arc", "#ZoneDessin", "#Broche" (Numero·X·Y·NomX·NomY·Genre·
// Sens·Nom·Long·Direction·, the last optional), "#MDessin" (Dessin·X·Y·L·H·
// Text·), "#Porte" (20 numbers), "#Hollvar" (the link text, then entries
// Chaine·Nom·Valeur·); the file ends with "#FIN".
#pragma once

#include "converter/v4_objects.h"
#include "converter/v4_records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace converter::v4 {

// An object on a sheet of a schematic.
class TAvecFeuille : public model::TVisible {
public:
    uint8_t Feuille = 0;
    void Assign(const model::TAncetre& source) override {
        Feuille = model::SourceDe<TAvecFeuille>(source).Feuille;
    }
};

class TBroche : public TAvecPosition {
public:
    int32_t Numero = 0;
    TPoint PosNom;
    uint8_t Genre = 0;
    uint8_t Sens = 0;
    std::string Nom;
    int32_t Long = 0;
    uint8_t Direction = 0;

    void Assign(const model::TAncetre& source) override {
        *this = model::SourceDe<TBroche>(source);
    }
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<TBroche>(*this);
    }
};

class TMiniDessin : public TAvecPosition {
public:
    uint8_t Dessin = 0;
    TPoint Taille;
    std::string Text;

    void Assign(const model::TAncetre& source) override {
        *this = model::SourceDe<TMiniDessin>(source);
    }
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<TMiniDessin>(*this);
    }
};

class TPorte : public model::TAncetre {
public:
    std::array<int32_t, 20> Table{};
    void Assign(const model::TAncetre& source) override {
        Table = model::SourceDe<TPorte>(source).Table;
    }
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<TPorte>(*this);
    }
};

class THollvar : public model::TAncetre {
public:
    std::string Chaine, Nom, Valeur;
    void Assign(const model::TAncetre& source) override {
        *this = model::SourceDe<THollvar>(source);
    }
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<THollvar>(*this);
    }
};

struct TChampSymboleV4 {
    std::string Text;
    TPoint Pos;
    int32_t Haut = 300;
    int32_t Color = 0;
    uint8_t Style = 0;
    uint8_t Visible = 0;
    uint8_t Vertical = 0;
};

struct TIdentiteV4 {
    int32_t Prix = 100;
    std::string Dossier, Fichier, Commentaire;
    std::string Designator = "Abr.";
    bool AfficherNumeroBroche = true;
    bool AfficherNomBroche = true;
    bool AfficherAlim = true;
    int32_t PorteActive = 0;
    uint8_t Taille = 4;
};

class TSymbole : public TAvecFeuille {
public:
    TPoint Origine{400, 400};
    model::TListObjetV<TContour> LCo;
    model::TListObjetV<TArc> LAr;
    model::TListObjetV<TZoneDessin> LZo;
    model::TListObjetV<TBroche> LBr;
    model::TListObjetV<TMiniDessin> LMd;
    model::TListObjetV<TPorte> LPo;
    model::TListObjetV<THollvar> LHo;
    // Fields 1 to 8 at indexes 0 to 7.
    std::array<TChampSymboleV4, 8> Champ;
    TIdentiteV4 Identite;
    std::string ChaineHollvar;

    TSymbole();
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
};

} // namespace converter::v4

namespace converter {

// A version-4 symbol from the lines of a file or of a schematic's block.
// Every value a symbol file could not hold is refused: ELectureDocument
// naming the file, the section and the line.
std::unique_ptr<v4::TSymbole> LireSymboleV4(const TLignesV4& lignes, const std::string& fichier);
std::unique_ptr<v4::TSymbole> LireFichierSym(const std::string& chemin);

} // namespace converter
