// Texts of a footprint made from the pins of a schematic symbol: one text
// per pin, put beside the footprint or by the pad of the pin's number, and
// the lists of what did not match (pins named without a number, pins
// without a pad, pads without a pin) for the report.
#pragma once

#include "foundation/types.h"

#include <string>
#include <vector>

namespace model {
class TComposant;
}

namespace symbol {
class TSymbole;
}

namespace footprint {

using symbol::TSymbole;

// One pin as the import grid shows it: its number, its name and the text to
// import (the name unless the user changed it; empty: no text).
struct TLigneBroche {
    std::string Numero;
    std::string Nom;
    std::string Texte;
};

// The pins of the symbol sorted by number, each with its name as text.
std::vector<TLigneBroche> LignesBroches(TSymbole& symbole);

// Where the texts go: a column to the right of the footprint, to the right
// of each pad, above each pad (centred), on each pad (centred).
enum class TPlacementTextes {
    ADroiteComposant,
    ADroitePastilles,
    AuDessusPastilles,
    AuCentrePastilles
};

struct TBilanTextesBroches {
    std::vector<std::string> NonInt; // pins whose number is not an integer
    std::vector<std::string> PasPas; // pins without a pad of that number
    std::vector<std::string> PasBro; // pads without a pin of that number
    std::vector<std::string> OK;     // pins put by their pad
    int Crees = 0;                   // texts added to the footprint
};

// Adds the texts of the lines to the footprint, in line order, in the font
// given. A pin that has no pad to stand by (no pad of its number, or a
// number that is not an integer) goes into the column to the right of the
// footprint whatever the placement. False, with nothing changed, when the
// footprint has no measurable size.
bool PlacerTextesBroches(model::TComposant& c, const TSymbole& symbole,
                         const std::vector<TLigneBroche>& lignes, TPlacementTextes placement,
                         const foundation::TPolice& police, TBilanTextesBroches& bilan);

// The report of an import on the program's report page: the warning
// sections of the lists that are not empty, then the summary. titre is the
// dialog's caption; the page is shown at its end.
void RapporterTextesBroches(const TBilanTextesBroches& bilan, const std::string& fichierSymbole,
                            const std::string& titre);

} // namespace footprint
