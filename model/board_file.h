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
#include "model/footprint_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace model {

inline constexpr std::string_view kMagicVardo = "<< Vardo Korvalin >>";

// Zoom values a view line may hold; outside them a value is brought back in.
inline constexpr double kZoomMin = 0.01;
inline constexpr double kZoomMax = 100.0;

// A new board read from a ".kv5" file (see TVardo::LireFichier).
std::unique_ptr<TVardo> LireFichierVardo(const std::string& chemin, const TCVis& cVis,
                                         foundation::TStringList* rapport = nullptr);

// ---- What the board and block files share

// The lines of a document file of the board family, checked and indexed.
// The decoded text is held whole; lines are views into it.
class TLignesDocument {
public:
    // Reads the file. ELectureDocument when it cannot be read, when its first
    // line is not `magic` ("n'est pas un fichier " + genre), when it has no
    // end header, or when it stops inside a section or a sub-file.
    TLignesDocument(const std::string& fichier, std::string_view magic, std::string_view genre);
    // The same over lines already read (a stream, a test).
    TLignesDocument(const std::vector<std::string>& lignes, const std::string& fichier,
                    std::string_view magic, std::string_view genre);
    TLignesDocument(const TLignesDocument&) = delete;
    TLignesDocument& operator=(const TLignesDocument&) = delete;

    const std::string& Fichier() const { return fichier_; }
    // The non-empty lines before the end header, and each one's number in
    // the file (from 1).
    int Count() const { return static_cast<int>(lignes_.size()); }
    std::string_view Ligne(int i) const { return lignes_[static_cast<std::size_t>(i)]; }
    int NumeroLigne(int i) const { return numeros_[static_cast<std::size_t>(i)]; }

    // A header of that name is in the file.
    bool Existe(std::string_view nom) const { return Entete(nom) >= 0; }
    // The record lines of the first section of that name: indexes debut to
    // fin - 1. False when there is no such section.
    bool Section(std::string_view nom, int& debut, int& fin) const;
    // The sub-file that follows the first header of that name, up to its end
    // header (written here in capitals), with the file's line numbers.
    bool SousFichier(std::string_view nom, foundation::TStringList& dest,
                     std::vector<int>& numeros) const;
    // The numbers n of the headers named prefixe + n (n written in decimal),
    // in increasing order.
    std::vector<int> Indices(std::string_view prefixe) const;

    // The error of a line (index i, or -1 for the file as a whole).
    ELectureDocument Erreur(std::string_view section, int i, const std::string& cause) const;

private:
    std::string fichier_;
    std::string texte_;
    std::vector<std::string_view> lignes_;
    std::vector<int> numeros_;
    std::vector<int> entetes_;
    std::unordered_map<std::string, int> premiers_;

    void Preparer(std::string_view magic, std::string_view genre);
    int Entete(std::string_view nom) const;
};

// Writes the lines as a document file (Windows-1252, CR LF after each), as
// EcrireLignesFichier does, converting the whole text at once: EConversion
// (before the file is touched) for a character the code page cannot hold,
// EFichier when the file cannot be written (the old one then stays).
void EcrireLignesDocument(const std::string& fichier, const foundation::TStringList& sl);

// The lines 2 to 5 of a board or block file: the "#Version" header, the
// program's version fields, the author and publisher, the version text.
void EcrireEnTeteVersion(foundation::TStringList& sl);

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

// Reads the components, segments, links, outline (with the width given
// to pieces whose line does not hold one), texts, logos and other ground
// planes of a board or block file. A count that disagrees with the
// sub-files present adds a line to rapport. Any error raises
// ELectureDocument.
void LireSectionsCommunes(const TLignesDocument& doc, TContenuVardo& contenu,
                          int32_t largeurBordure, foundation::TStringList* rapport,
                          TChampsSuivants* suivants = nullptr);

// A ground plane sub-file.
std::unique_ptr<TPlanMasse> LirePlanMasse(const TLignesDocument& doc, std::string_view nom);

// Writes "#NombreComposant" and the components' bodies.
template <class L> void EcrireComposants(const L& listC, foundation::TStringList& sl) {
    if (listC.IsVide())
        return;
    sl.Add(foundation::EnTeteSection("#NombreComposant"));
    sl.Add(std::to_string(listC.Count()) + std::string(foundation::kCarChamp));
    int i = 0;
    for (const TComposant* c : listC) {
        sl.Add(foundation::EnTeteSection("#Composant" + std::string(foundation::kCarChamp) +
                                         std::to_string(i++)));
        c->Ecrire(sl);
    }
}
// Writes "#NombrePMasse" and the planes' sub-files.
template <class L> void EcrirePlansMasse(const L& planes, foundation::TStringList& sl);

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

template <class L> void EcrirePlansMasse(const L& planes, foundation::TStringList& sl) {
    if (planes.IsVide())
        return;
    sl.Add(foundation::EnTeteSection("#NombrePMasse"));
    sl.Add(std::to_string(planes.Count()) + std::string(foundation::kCarChamp));
    int i = 0;
    for (const TPlanMasse* p : planes) {
        sl.Add(foundation::EnTeteSection("#PlanMasse" + std::string(foundation::kCarChamp) +
                                         std::to_string(i++)));
        p->EcrireFichier(sl);
    }
}

} // namespace model
