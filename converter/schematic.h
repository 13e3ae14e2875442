// The version-5 schematic as the converter writes it (".pl5", and ".pm5"
// for a model: the same format), and the conversion of a version-4
// schematic into it.
#pragma once

#include "converter/converter_symbol.h"
#include "converter/v4_schematic.h"
#include "model/texte.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace converter {

using foundation::TPolice;

// Pen and fill of a drawing.
struct TStyleTraitPL {
    int32_t Couleur = 0;
    int32_t Largeur = 0;
    uint8_t Stylo = 0;
    uint8_t Style = 0;
    uint8_t Style2 = 0;
    int32_t CouleurFond = 0;
};

// A two-point object of a folio.
class TObjetA1A2PL : public model::TAvecFolio {
public:
    TPoint A1, A2;
    void Agrandir(double coef, bool plus, foundation::TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
};

class TFilBus : public TObjetA1A2PL {
public:
    uint8_t Genre = 0;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
};

class TJonction : public model::TCustomPF {
public:
    void Assign(const model::TAncetre& source) override { TCustomPF::Assign(source); }
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
};

class TLabele : public model::TCustomPF {
public:
    std::string Text;
    uint8_t Orientation = 0;
    TPolice Police;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
};

class TEntreBus : public TObjetA1A2PL {
public:
    std::string Nom;
    // 0 to 3; a quarter turn maps 0 to 2, 1 to 3, 2 to 1 and 3 to 0.
    uint8_t Orientation = 0;
    int32_t Taille = 0;
    TPolice Police;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // Its mirror does nothing.
    void Miroir2D(TPoint, bool) override {}
    void Tourner(TPoint paxe, int32_t angle) override;
    std::string EcrireFichier() const;
};

class TDessinDsT : public TObjetA1A2PL {
public:
    uint8_t Genre = 0;
    TStyleTraitPL Trait;
    uint8_t Octet = 0;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
};

class TDessinDaT : public TObjetA1A2PL {
public:
    uint8_t Genre = 0;
    TPoint PosTexte;
    TStyleTraitPL Trait;
    std::string Text;
    TPolice Police;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
};

// A picture placed on a folio.
class TLogoPL : public model::TCustomPF {
public:
    int32_t L = 0, H = 0;
    std::string Fichier;
    bool GarderRatio = true;
    double Ratio = 1.0;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::string EcrireFichier() const;
};

// A block of text lines, and a note (a text zone with its own settings).
class TZoneTexte : public model::TCustomPF {
public:
    int32_t Entier = 0;
    TPolice Police;
    foundation::TStringList Lignes;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::vector<std::string> EcrireFichier() const;
};

class TZoneNote : public TZoneTexte {
public:
    int32_t Entier2 = 0, Entier3 = 0, Entier4 = 0;
    std::string Text;
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    std::vector<std::string> EcrireFichier() const;
};

struct TCommandeLien {
    int32_t Numero = 0;
    std::string Text;
};

// The reference frame around a folio.
struct TCadreRepere {
    uint8_t Drapeau1 = 1, Drapeau2 = 1;
    int32_t Entier1 = 500, Entier2 = 1300;
    uint8_t Octet1 = 0, Octet2 = 1;
    TPolice Police = foundation::PoliceDefaut();
    TStyleTraitPL Trait{0, 5, 0, 0, 1, 0xFFFFFF};
    int32_t Entier = 0;
    model::TListObjetAF<model::TTexte> L1;
    model::TListObjetAF<TDessinDsT> L2;
    std::string EcrireFichier() const;
};

struct TVueFolio {
    int32_t X = 0, Y = 0;
    double Zoom = 0;
};

class TFolio {
public:
    int32_t Numero = 0;
    TPoint Page, Travail;
    std::array<int32_t, 4> Marges{};
    int32_t ApresMarges = 0;
    std::string Nom;
    uint8_t Format = 0, Orientation = 0;
    // Further numbers 1 to 4 (written in the order 1, 2, 4, 3).
    std::array<int32_t, 4> Autres{500, 500, 500, 500};
    uint8_t Drapeau1 = 1, Drapeau2 = 0;
    std::array<TCadreRepere, 2> Cadres;
    model::TListTexte CartoucheTextes;
    model::TListObjetAF<TDessinDsT> CartoucheDessins;
    model::TListObjetAF<TLogoPL> CartoucheLogos;
    int32_t NombreVues = 0;
    std::array<TVueFolio, 4> Vues{};

    TFolio() { Cadres[1].Octet2 = 0; }
    // Puts every object of the title block and of the frames on folio n,
    // then frees the title block's objects that lie on another folio.
    void SetNumero(int32_t n);
    // The block's lines, from "#Autre" to its end header.
    void Ecrire(foundation::TStringList& sl);
};

struct TSchDivPL {
    TPoint Point{400, 400};
    int32_t Numero = 0;
};

struct TPTransfert {
    uint8_t B1 = 1, B2 = 0, B3 = 0;
    int32_t Entier = 0;
    std::set<int32_t> Ensemble{0};
};

class TSchema : public model::TVisible {
public:
    std::vector<std::unique_ptr<TFolio>> Folios;
    std::vector<std::unique_ptr<TSymbole>> Symboles;
    model::TListObjetAF<TFilBus> LFilBus;
    model::TListObjetAF<TJonction> LJonction;
    model::TListObjetAF<TLabele> LLabel;
    model::TListObjetAF<TEntreBus> LEntreBus;
    model::TListTexte LTexte;
    model::TListObjetAF<TDessinDsT> LDessinDsT;
    model::TListObjetAF<TDessinDaT> LDessinDaT;
    model::TListObjetAF<TLogoPL> LLogo;
    model::TListObjetAF<TZoneTexte> LZoneTexte;
    model::TListObjetAF<TZoneNote> LZoneNote;
    std::vector<TCommandeLien> Commandes;
    TSchDivPL Divers;
    TPTransfert Transfert;
    std::string NomFichier;
    int32_t Compteur = 0;

    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    void Agrandir(double coef, bool plus, foundation::TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;

    // The lines of the file, in the format's order.
    foundation::TStringList Lignes();
    // Written whole to NomFichier (Windows-1252, CR LF, renamed when
    // complete).
    void EcrireFichier();
};

// How the old sheet numbers were read: from 0, from 1 (each less 1), or left
// open (copied, with a note for the journal).
struct TConversionSchema {
    std::unique_ptr<TSchema> Schema;
    std::string Note;
};

TConversionSchema ConvertirSchema(const v4::TSchema& ancien, const std::string& nouveauFichier,
                                  const TOptionsConversion& options);

// ".plh" gives ".pl5", ".plm" ".pm5"; nothing is written on an error. The
// path written and the note of the sheet numbering (empty when the file
// settles it). `lignes`, when given, receives the lines written.
std::pair<std::string, std::string>
ConvertirFichierSchema(const std::string& source, const TOptionsConversion& options,
                       std::vector<std::string>* lignes = nullptr);

} // namespace converter
