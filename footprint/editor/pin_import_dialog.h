// "Importer des textes": the pins of a schematic symbol (".tsy") listed in
// a grid whose third column holds the text to import for each pin, then one
// text per pin added to the footprint, beside it or by the pad of the pin's
// number, with a report of the pins and pads that do not match.
#pragma once

#include "footprint/editor/pin_texts.h"
#include "foundation/types.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace foundation {
class TCAOGrid;
class TSaisiePolice;
} // namespace foundation

namespace model {
class TComposant;
}

namespace symbol {
class TSymbole;
}

namespace footprint {

using symbol::TSymbole;

class TDlg18 : public QDialog {
public:
    // fichier: the footprint's file (the spreadsheet's default name).
    TDlg18(model::TComposant& c, std::string fichier, QWidget* owner = nullptr);
    ~TDlg18() override;

    model::TComposant* C;
    std::unique_ptr<TSymbole> S;
    foundation::TPolice PoliceTexte;
    // What the last import matched and did not.
    TBilanTextesBroches Bilan;
    std::string FileName;

    // The symbol file chosen by "Parcourir..." (empty: none); tests put
    // their own.
    std::function<std::string()> ChoisirSymbole;

    // Reads the symbol and fills the grid, one row per pin by number; a file
    // that cannot be read is said and leaves the grid empty.
    bool LireSymbole(const std::string& fichier);
    // The grid's rows as lines (the numbers and names without their display
    // spaces).
    std::vector<TLigneBroche> Lignes() const;
    TPlacementTextes Placement() const;
    // Checks, then the texts added and the report shown; true when the
    // dialog closed.
    bool OK();

    QPushButton* BitBtn1;
    QLabel *LabI1, *LabI2, *LabI3;
    foundation::TCAOGrid* CG;
    QRadioButton *RB1, *RB2, *RB3, *RB4;
    foundation::TSaisiePolice* SP;
    QPushButton *SBXLS, *BtnOK, *BtnCancel, *BtnHelp;
};

} // namespace footprint
