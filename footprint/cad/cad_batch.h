// The conversion of every DXF and DWG drawing of a folder tree into ".cps"
// footprint files, one beside each drawing, with its report and the wait
// window's progress. A footprint file already there is replaced only after
// one question for the whole run; a drawing that cannot be read, or a folder
// that cannot be written, is reported and the run goes on.
#pragma once

#include "footprint/cad/cad_conversion.h"
#include "model/component.h"

#include <string>
#include <vector>

namespace footprint {

struct TParametresLot {
    // The folder searched, with its final "/".
    std::string Dossier;
    // "Abréviation": the designator of every footprint written.
    std::string Abreviation = "Abr";
    // "Gérer les calques identiquement": every drawing keeps the layers
    // chosen in Calques; otherwise each drawing converts all its own layers.
    bool MemesCalques = false;
    std::vector<std::string> Calques;
    // "Informer en cas d'entité absente": the skipped entities of each file
    // are shown in a message.
    bool Informer = false;
};

struct TBilanLot {
    // The drawings found, in search order.
    std::vector<std::string> Dessins;
    // The footprint files written.
    std::vector<std::string> Ecrits;
    // The last drawing opened.
    std::string DernierFichier;
    // The drawing whose footprint C holds at the end (empty when C holds
    // none: the last drawing opened could not be converted).
    std::string DernierConverti;
    // Whether the run was started (the user answered Yes, then did not
    // cancel at the question on existing files).
    bool Lance = false;
};

inline constexpr const char* kCaptionConv2 = "Gérer les calques identiquement";
inline constexpr const char* kCaptionConv3 = "Informer en cas d'entité absente";
inline constexpr const char* kCaptionConversionLot = "Convertir tous les fichiers DXF / DWG";

// The footprint file written for a drawing: its folder + its name without
// extension + ".cps".
std::string FichierCPSDe(const std::string& dessin);

// Asks, then converts every drawing; C holds the last footprint converted.
TBilanLot ConvertirParLot(const TParametresLot& p, const TReglagesCAD& reglages,
                          model::TComposant& C);

} // namespace footprint
