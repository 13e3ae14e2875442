// The background image dialog ("Image d'arrière plan"): a picture from a
// file or from a scanner, placed and sized in millimetres under the board,
// shown on the board window while the dialog is open; Cancel puts back the
// image as it was when the dialog was shown.
#pragma once

#include "foundation/scanner.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace foundation {
class TSaisieNombre;
}

namespace model {
class TImageFond;
class TVardo;
} // namespace model

namespace dialogs {

class TDlg120 : public QDialog {
public:
    explicit TDlg120(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg120() override;

    model::TVardo* Vd;
    std::unique_ptr<model::TImageFond> InitialImageFond;
    int TagMvt = 0;
    double PropOrigine = 1;
    // The settings of a scan (our dialog stands for the source's own);
    // false when the user gave up. Tests put their own.
    std::function<bool(foundation::TReglageScan&)> DemanderReglage;
    // The scan itself (SANE through the foundation; tests put a fake here).
    std::function<bool(const foundation::TReglageScan&, const std::string&, platform::Picture&)>
        Numeriser = foundation::NumeriserVersBmp;
    // Repaints the board window (the preview); nothing by default.
    std::function<void()> Rafraichir;

    void FormShow();
    void OK();
    // Cancel, Escape and the window's close: the image as it was shown.
    void Annuler();
    void reject() override;
    void AfficherFichier(const std::string& chemin);
    void AppliquerSaisie();
    void ChargerImage(bool echelle);
    void AfficherPositionTaille();
    void MemoriserValeursInitiales();
    void AjusterImage(int tag);
    void Apercu();
    void Supprimer();
    void Scanner();

    render::TCadreDialogue Cadre;
    QLineEdit* EditF;
    QLabel* LabF;
    QPushButton *SBtn3, *SBtn4, *SBtn2;
    QCheckBox* CB1;
    QComboBox* CBTwain;
    QLabel* LabSource;
    foundation::TSaisieNombre *SN1, *SN2, *SN3, *SN4;
    QCheckBox* CBProp;
    QToolButton* SB[17] = {};
    QLabel *PanTaille1, *PanTaille2, *PanTaille3;
    QTimer* Timer1;
    QPushButton *BitBtnAp, *BitBtn1, *BitBtn2, *BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    model::TImageFond& Image();
    void ActualiserTailles();
    void GarderProportions(bool depuisLargeur);
    // InitialImageFond holds the image as shown.
    bool copiePrise_ = false;
};

// Shows the dialog modally; the board window took its undo level before
// and repaints afterwards.
bool ExecuterDlg120(model::TVardo& vd, QWidget* owner, std::function<void()> rafraichir);

// Our scanner dialog: resolution and colour or grey; false on Cancel.
bool DemanderReglageScan(QWidget* owner, foundation::TReglageScan& reglage);

} // namespace dialogs
