// The conversion of a CAD drawing into a footprint: lines and polyline
// segments become contours, arcs and circles arcs, solids drawing zones,
// texts texts; entities that have no footprint object are counted and
// listed.
#pragma once

#include "footprint/cad/cad_walk.h"
#include "foundation/text_record.h"
#include "model/component.h"

#include <array>
#include <string>
#include <vector>

namespace footprint {

// The import dialog's "Avancé" values.
struct TReglagesCAD {
    int SNCD = 100; // "Dessin": footprint units per drawing unit
    int SNCT = 50;  // "Texte"
    bool CBC = false;
    bool CBDecT = false;
    double SNTX = 0, SNTY = 0; // mm
    bool CBNoirT = false, CBNoirC = false;
    int SNSp = 24, SNEl = 24;
    bool CBArcR = false;
    double SNArcR = 1000; // mm
    bool CBArcA = false;
    double SNArcA = 5; // degrees
    bool CBCercle = false;
    double SNCercle = 1000; // mm
    bool CBTRes = false;
};

struct TCalqueCAD {
    bool Present = false;
    bool InitCalqueCAD = true;
    int Nb = 0;
    int NbSelection = 0;
    // Bare names of the chosen layers.
    std::vector<std::string> Liste;
};

// The counters of skipped entities, in the order of the list.
enum TCompteurCAD {
    Nb_ErreurImportCAD_Point,
    Nb_ErreurImportCAD_Leader,
    Nb_ErreurImportCAD_Dimension,
    Nb_ErreurImportCAD_Insert,
    Nb_ErreurImportCAD_MText,
    Nb_ErreurImportCAD_Hatch,
    Nb_ErreurImportCAD_Image,
    Nb_ErreurImportCAD_Region,
    Nb_ErreurImportCAD_Ole2Frame,
    Nb_ErreurImportCAD_FlatPolygon,
    Nb_ErreurImportCAD_XRef,
    kNbCompteursCAD
};

class TConversionCAD {
public:
    TConversionCAD(const TReglagesCAD& reglages, const TCalqueCAD& calques)
        : r_(reglages), calques_(calques) {}

    // Converts the drawing into C (appended to what it holds), then places
    // it. `rapport` writes the skipped entities and the replaced characters
    // of texts to the report, `message` shows the skipped entities. An
    // object beyond the documents' coordinate range, or a drawing past the
    // reading budget, raises cad::ELectureCAD (file, line, value) and leaves
    // C as it was.
    void Convertir(const cad::TDessin& dessin, model::TComposant& C, const std::string& fichier,
                   bool rapport, bool message);

    const std::array<int, kNbCompteursCAD>& Compteurs() const { return n_; }
    // The texts of the last conversion whose characters were replaced.
    const std::vector<std::string>& TextesModifies() const { return textes_.Lignes(); }
    // One line name + ": " + count + CR per counter that is not 0.
    std::string ListeIgnores() const;
    // The message shown for the skipped entities of the file.
    std::string MessageIgnores(const std::string& fichier) const;

private:
    const TReglagesCAD& r_;
    const TCalqueCAD& calques_;
    std::array<int, kNbCompteursCAD> n_{};
    const cad::TDessin* dessin_ = nullptr;
    model::TComposant* c_ = nullptr;
    foundation::TStyloStyle style_ = foundation::TStyloStyle::pSolid;
    foundation::TColor couleur_ = 0;
    foundation::TTextesImportes textes_;

    bool Accepte(const cad::TEntiteVue& v) const;
    void Entite(const cad::TEntiteVue& v);
    model::TPoint Point(const cad::TPoint3& p) const;
    int32_t LargeurTrait(const cad::TEntiteVue& v) const;
    int32_t LargeurPolyligne(const cad::TEntiteVue& v) const;
    void Contour(model::TPoint a, model::TPoint b, int32_t largeur);
    void Contours(const cad::TEntiteVue& v);
    void Arc(const cad::TPoint3& centre, double rayon, double debut, double fin, int32_t largeur,
             bool filtrer);
    void Polyligne(const cad::TEntiteVue& v);
    void Texte(const cad::TEntiteVue& v);
    void Placer();
    // Entite(v), then the limits of what it added to c_.
    void EntiteVerifiee(const cad::TEntiteVue& v, const std::string& fichier);
};

// The text cut to at most n bytes, never inside a character.
std::string CouperUtf8(const std::string& texte, size_t n);

} // namespace footprint
