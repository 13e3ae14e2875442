// The solder mask and solder paste dialog ("Vernis épargne & Encre
// fusible"): two boards derived from the current one that carry only its
// pads (enlarged for the mask, reduced for the paste) and its outline, each
// written as a ".kv5" file and opened in a new window.
#pragma once

#include "board/editing/derived_boards.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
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

class TDlg109 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg109(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg109() override;

    model::TVardo* Vd;
    std::string FileNameVernis, FileNameEncre, Dossier;
    // The files of the open boards (set by the caller).
    std::function<std::vector<std::string>()> VardosOuverts;
    // Opens a written board in a new window (set by the caller).
    std::function<void(const std::string&)> OuvrirVardo;

    void FormShow();
    // The target folder of the radio buttons ("" when there is none).
    std::string DossierCible() const;
    // Writes one derived board and opens it; false when nothing was written.
    bool Generer(TGenreDerive genre);

    render::TCadreDialogue Cadre;
    foundation::TSaisieNombre *SN10, *SN110;
    QCheckBox *CB10, *CB110, *CB120;
    QLineEdit *Edit10, *Edit110, *Edit320;
    QPushButton *BitBtn1, *BitBtn4, *Btn320, *BtnFermer, *BtnAide;
    QRadioButton *RB300, *RB310, *RB320;
    QLabel *L300, *L310;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void ActualiserDossiers();
    bool ferme_ = false;
};

// Shows the dialog modally on the board.
void ExecuterDlg109(model::TVardo& vd, QWidget* owner,
                    std::function<std::vector<std::string>()> vardosOuverts,
                    std::function<void(const std::string&)> ouvrirVardo);

} // namespace dialogs
