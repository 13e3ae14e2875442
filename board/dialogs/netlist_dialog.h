// The netlist import dialog ("Importer une netlist"): a schematic transfer
// file or a Calay netlist brought onto a new board, placed in a rectangle
// and surrounded by an outline, or merged into the board already open under
// the keep rules. "Importer" fills the settings record of the import engine
// and runs it; the dialog closes with OK only when the board holds the
// result, and a failed run leaves the board as it was and the dialog open.
#pragma once

#include "board/nets/netlist_import.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace model {
class TVardo;
}

namespace dialogs {

class TDlg113 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg113(QWidget* owner = nullptr);
    // Stores the control states.
    ~TDlg113() override;

    // Set by the caller before showing.
    nets::TFormatNet Format = nets::TFormatNet::traplh;
    nets::TModeTraitement ModeTraitement = nets::TModeTraitement::tNew_child;
    model::TVardo* Vd = nullptr;
    // "Quitter Korvalin": the dialog ends without OK, then this is called
    // (the caller closes the main frame by its normal path).
    std::function<void()> Quitter;
    // The footprint library folders; empty: those of the folder settings.
    std::vector<std::string> Bibliotheques;

    model::TPlacementNetlist ModePlacement = model::TPlacementNetlist::Pla3;
    bool PlacerBordure = true;
    bool RespecterPosition = false;
    // The engine of the runs; its report lists keep what earlier runs added.
    nets::TImportNetlist Import{nets::TReglagesNetlist{}};

    void FormShow();
    // The controls that depend on the format and the treatment.
    void ParametrerFormat();
    void ActualiserEtats();
    // "Importer": true when the board holds the result (the dialog then
    // closes with OK).
    bool Importer();
    // The settings record the controls give.
    nets::TReglagesNetlist Reglages() const;

    render::TCadreDialogue Cadre;
    QComboBox* Combo1;
    QLabel *LNouveau, *LActualiser, *LSurCe;
    QCheckBox *CB2, *CB10, *CB11, *CB12, *CB13, *CB14;
    QLabel *L1, *L2;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QCheckBox* CB1;
    QPushButton *B1, *B3, *B5, *SB1, *SB2, *SB3;
    QWidget* TabPlacement;
    QRadioButton *RB1, *RB2, *RB3;
    foundation::TSaisieNombre *SN1, *SN2;
    QCheckBox *CB3, *CB4;
    QCheckBox* CBJournal;
    QPushButton *BtnCancel, *BtnHelp, *BtnImporter, *BtnQuitter;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void Parcourir(QLineEdit* e, const char* filtre);
    bool ferme_ = false;
    bool montre_ = false;
};

} // namespace dialogs
