// The footprint file ".cps": a five-line header, then the footprint body
// ("#Autre" with the origin, miscellany and field lines, then "#Contour",
// "#Arc", "#ZoneDessin", "#Pastille" and "#TexteCom" when not empty, and
// the end header). The same body is nested once per component in board and
// block files. The reader and writer themselves are members of TComposant
// (Lire, Ecrire, LireFichier, EcrireFichier); this unit holds what they
// share with the other document files.
#pragma once

#include "foundation/errors.h"
#include "model/component.h"

#include <memory>
#include <string>
#include <string_view>

namespace model {

// The first line of a footprint file.
inline constexpr std::string_view kMagicComposant = "<< Composant Korvalin >>";
// The publisher written on line 4.
inline constexpr std::string_view kEditeurFichier = "Vorelis";

// Coordinates and lengths read from a document lie within ±100 m, so that
// later transforms and sums never overflow.
inline constexpr int32_t kCoordonneeMax = 10'000'000;

// A document that cannot be read: the message names the file (when known),
// the section and the line of the file, and why.
class ELectureDocument : public foundation::EFichier {
public:
    ELectureDocument(std::string message, std::string section, int ligne, std::string cause)
        : EFichier(std::move(message)), section_(std::move(section)), ligne_(ligne),
          cause_(std::move(cause)) {}

    // The section being read; empty when the file as a whole is refused.
    const std::string& Section() const { return section_; }
    // The line of the file (from 1); 0 when no line is to blame.
    int Ligne() const { return ligne_; }
    // The reason alone.
    const std::string& Cause() const { return cause_; }

private:
    std::string section_;
    int ligne_ = 0;
    std::string cause_;
};

// The 13-character author text of line 4 of the document headers.
std::string TexteAuteur();

// A new component read from a ".cps" file; ELectureDocument (and nothing
// half read) on any error.
std::unique_ptr<TComposant> LireFichierComposant(const std::string& chemin);

} // namespace model
