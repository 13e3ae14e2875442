// The board file ".kv5": the magic line, the version header, the user
// origin, the visibility and view lines, the sheet and the background
// image, then, each only when not empty, the components (one embedded
// footprint body each), the main ground plane, the segments, links,
// outline, texts and logos, the other ground planes, and the end header.
// The reader and writer are members of TVardo (LireFichier, EcrireFichier);
// this unit holds what they share with the block file ".kvb", which uses the
// same sections after a header of its own.
//
// Reading makes one pass over the lines to index the section headers (the
// first header of a name is the one read), so that reading stays linear in
// the file size. A file is refused as "not a board file" without its magic
// line or its end header; a file cut short names the section or sub-file it
// stops in. Counts written in the file are only checked against the
// sub-files present, which are the ones read, in the order of their numbers.
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/board_document.h"
#include "model/champs.h"
#include "model/footprint_file.h"
#include "model/reader_kit.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model {

inline constexpr std::string_view kMagicVardo = "<< Vardo Korvalin >>";

// Zoom values a view line may hold (those the board window allows); outside
// them a value is brought back in.
inline constexpr double kZoomMin = 0.1;
inline constexpr double kZoomMax = 300.0;

// ---- What the board and block files share

// What the board and block readers take from the settings.
struct TReglagesLecture {
    // The width given to outline pieces whose line holds none.
    int32_t LargeurBordure = 0;
};
// The settings in force (OptionCourante).
TReglagesLecture ReglagesLectureCourants();

// A new board read from a ".kv5" file (see TVardo::LireFichier), with the
// settings in force, its pictures loaded.
std::unique_ptr<TVardo> LireFichierVardo(const std::string& chemin, const TCVis& cVis,
                                         foundation::TStringList* rapport = nullptr);
// A new board read from the decoded text of a ".kv5" file already in memory
// (see TVardo::LireTexte), `fichier` naming it in the messages; no file is
// touched and no picture is loaded.
std::unique_ptr<TVardo> LireVardo(std::string texte, const std::string& fichier, const TCVis& cVis,
                                  const TReglagesLecture& reglages,
                                  foundation::TStringList* rapport = nullptr);

// The bytes of the board's file, as TVardo::EcrireFichier writes them: the
// lines of TVardo::LignesFichier in Windows-1252, CR LF after each, formatted
// straight into one buffer. EConversion for a text the code page cannot hold.
std::string OctetsFichierVardo(const TVardo& vd);

// Writes the lines as a document file (Windows-1252, CR LF after each), as
// EcrireLignesFichier does, converting the whole text at once: EConversion
// (before the file is touched) for a character the code page cannot hold,
// EFichier when the file cannot be written (the old one then stays).
void EcrireLignesDocument(const std::string& fichier, const foundation::TStringList& sl);

// The lines 2 to 5 of a board or block file: the "#Version" header, the
// program's version fields, the author and publisher, the version text.
void EcrireEnTeteVersion(foundation::TStringList& sl);
template <class D> void EcrireEnTeteVersion(D& sortie);

// What the sections shared by the board and block files hold.
struct TContenuVardo {
    TListCom ListC;
    TListSeg ListS;
    TListGui ListG;
    TListBor ListB;
    TListTexteKV ListT;
    TListLogoKV ListL;
    TListPlanM ListP;
};

// Where a block file's reader puts the field that follows the fields of a
// segment or link line (1 when absent), one entry per line.
struct TChampsSuivants {
    std::vector<bool> Segments;
    std::vector<bool> Guides;
};

// Reads the components, segments, links, outline (with the width of the
// settings given to pieces whose line does not hold one), texts, logos and other ground
// planes of a board or block file. A count that disagrees with the
// sub-files present adds a line to rapport. Any error raises
// ELectureDocument.
void LireSectionsCommunes(const TLignesDocument& doc, TContenuVardo& contenu,
                          const TReglagesLecture& reglages, foundation::TStringList* rapport,
                          TChampsSuivants* suivants = nullptr);

// A ground plane sub-file.
std::unique_ptr<TPlanMasse> LirePlanMasse(const TLignesDocument& doc, std::string_view nom);

// Writes the count section `nombre`, then the sub-file `prefixe`·n of each
// object (n from 0), its lines by ecrire(object).
template <class L, class D, class F>
void EcrireSousFichiers(const L& liste, D& sortie, std::string_view nombre,
                        std::string_view prefixe, F&& ecrire) {
    if (liste.IsVide())
        return;
    sortie.EnTete(nombre);
    sortie.Enregistrement([&](auto& l) { AjouterChamp(l, liste.Count()); });
    int i = 0;
    for (const auto* o : liste) {
        sortie.EnTete(std::string(prefixe) + std::string(foundation::kCarChamp) +
                      std::to_string(i++));
        ecrire(*o);
    }
}

// Writes "#NombreComposant" and the components' bodies, into a
// TSortieLignes or a TSortieOctets (model/champs.h).
template <class L, class D> void EcrireComposants(const L& listC, D& sortie) {
    EcrireSousFichiers(listC, sortie, "#NombreComposant", "#Composant",
                       [&](const TComposant& c) { c.EcrireCorps(sortie); });
}
template <class L> void EcrireComposants(const L& listC, foundation::TStringList& sl) {
    TSortieLignes sortie(sl);
    EcrireComposants(listC, sortie);
}

// Writes "#NombrePMasse" and the planes' sub-files.
template <class L, class D> void EcrirePlansMasse(const L& planes, D& sortie) {
    EcrireSousFichiers(planes, sortie, "#NombrePMasse", "#PlanMasse",
                       [&](const TPlanMasse& p) { p.Ecrire(sortie); });
}
template <class L> void EcrirePlansMasse(const L& planes, foundation::TStringList& sl) {
    TSortieLignes sortie(sl);
    EcrirePlansMasse(planes, sortie);
}

// Writes a section header followed by the record line of each object, or
// nothing when there is none.
template <class L, class Ligne>
void EcrireSection(std::string_view nom, const L& liste, foundation::TStringList& sl, Ligne ligne) {
    if (liste.IsVide())
        return;
    sl.Add(foundation::EnTeteSection(nom));
    for (const auto* o : liste)
        sl.Add(ligne(*o));
}

} // namespace model
