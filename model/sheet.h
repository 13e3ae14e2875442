// The sheet a board is laid out and printed on: the page size, the working
// area inside the margins, the four margins, a title with its font, the
// paper format and the orientation. Each board holds one and writes it as
// one record line of 16 fields.
//
// A new sheet takes its margins from the current printer's physical
// offsets. The printer is reached through the description that the printing
// layer installs (DefinirInfoImprimante); it is asked once and kept until
// the printing layer says the printer changed, since every copy of a board
// (each undo level) makes a new sheet. Without a printing layer the printer
// is a plain A4 page with no unprintable border.
#pragma once

#include "foundation/text_record.h"
#include "foundation/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace model {

using foundation::TPoint;
using foundation::TPolice;

// ---- The printer, as the sheet sees it

struct TInfoImprimante {
    // False when no printer is available: the margins are then 0.
    bool Disponible = false;
    // The printable page, hundredths of a millimetre.
    TPoint DimPage;
    // The physical offsets of the printable area: X for the left and right
    // margins, Y for the top and bottom ones, hundredths of a millimetre.
    TPoint DecalagePhysique;
    bool operator==(const TInfoImprimante&) const = default;
};

using TSourceInfoImprimante = std::function<TInfoImprimante()>;

// The description used when no printing layer is installed: an A4 page
// (21000 × 29700) with no offsets.
TInfoImprimante InfoImprimanteA4();

// Installs the routine that describes the current printer and returns the
// previous one; an empty routine goes back to the A4 description. The kept
// description is forgotten.
TSourceInfoImprimante DefinirInfoImprimante(TSourceInfoImprimante source);
// The printer changed: it is asked again at the next use.
void OublierInfoImprimante();
// The current printer's description (asked once, then kept).
TInfoImprimante InfoImprimante();

struct TMargesImprimante {
    int32_t Haut = 0;
    int32_t Bas = 0;
    int32_t Droite = 0;
    int32_t Gauche = 0;
};
// Top and bottom take the vertical offset, right and left the horizontal
// one; all 0 without a printer.
TMargesImprimante MargesImprimante();

// ---- The sheet

enum class TDimFeuilleFormat : uint8_t { ftA4, ftA3, ftPerso, ftLetter, ftLegal, ftLedger };
inline constexpr int kNbDimFeuilleFormat = 6;

// Orientation of the printer's page (ordinals as files store them).
enum class TOrientationImprimante : uint8_t { poPortrait, poLandscape };
inline constexpr int kNbOrientationImprimante = 2;

// "A4", "A3", "Personnel", "Letter", "Legal", "Ledger".
std::string TexteFormatFeuille(TDimFeuilleFormat f);
// "Portrait", "Paysage".
std::string TexteOrientation(TOrientationImprimante o);

struct TTitreFeuille {
    std::string Text;
    TPolice Police;
    bool operator==(const TTitreFeuille&) const = default;
};

class T1Feuille {
public:
    TPoint DimPage{21000, 29700};
    TPoint DimTravail;
    int32_t MargeH = 0;
    int32_t MargeB = 0;
    int32_t MargeD = 0;
    int32_t MargeG = 0;
    TTitreFeuille Titre;
    TDimFeuilleFormat Format = TDimFeuilleFormat::ftA4;
    TOrientationImprimante Orientation = TOrientationImprimante::poPortrait;

    // A4 portrait, the title in Arial 5 mm underlined, the margins from the
    // current printer, an empty working area.
    explicit T1Feuille(std::string aTitre);
    virtual ~T1Feuille() = default;
    T1Feuille(const T1Feuille&) = default;
    T1Feuille& operator=(const T1Feuille&) = default;

    // Every field.
    void Assign(const T1Feuille& source);
    // DimTravail := the page less the margins (EDebordement on overflow).
    void CalculerDimTravail();

    // Reads a sheet line (16 fields, all required). A missing field raises
    // EIndexListe, a wrong one EConversion; the sheet is then left as it was.
    virtual void Lire(std::string_view s);
    virtual std::string TexteInfo() const;
    virtual std::string EcrireFichier() const;
    // DimPage, DimTravail and the four margins.
    std::string EcrireFichierPartie1() const;
    // The title, its font, Format and Orientation.
    std::string EcrireFichierPartie2() const;

    bool operator==(const T1Feuille&) const = default;
};

} // namespace model
