// The footprint file ".cps": a five-line header, then the footprint body
// ("#Autre" with the origin, miscellany and field lines, then "#Contour",
// "#Arc", "#ZoneDessin", "#Pastille" and "#TexteCom" when not empty, and
// the end header). The same body is nested once per component in board and
// block files. The reader and writer themselves are members of TComposant
// (Lire, Ecrire, LireFichier, EcrireFichier); this unit holds what they
// share with the other document files.
#pragma once

#include "model/component.h"
#include "model/reader_kit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// The first line of a footprint file.
inline constexpr std::string_view kMagicComposant = "<< Composant Korvalin >>";
// The publisher written on line 4.
inline constexpr std::string_view kEditeurFichier = "Vorelis";

// The 13-character author text of line 4 of the document headers.
std::string TexteAuteur();

// A new component read from a ".cps" file; ELectureDocument (and nothing
// half read) on any error.
std::unique_ptr<TComposant> LireFichierComposant(const std::string& chemin);
// The same from the lines of such a file already in memory (decoded, as
// foundation::DecouperLignes gives them), `fichier` naming it in the
// messages.
std::unique_ptr<TComposant> LireComposant(const std::vector<std::string>& lignes,
                                          const std::string& fichier = {});

} // namespace model
