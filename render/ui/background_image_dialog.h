// The background image dialog ("Image d'arrière plan") of the editors: a
// picture from a file or from a scanner, placed and sized in millimetres
// under the document, shown on its window while the dialog is open; Cancel
// puts back the image as it was when the dialog was shown. Each editor gives
// the image, its document's file (a scan is saved beside it) and the origin
// a newly loaded picture is put at.
#pragma once

#include "foundation/scanner.h"
#include "platform/graphics_types.h"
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
} // namespace model

namespace render {

// What the dialog works on, given by the editor: the image, the document's
// file and the origin of its coordinate frame (read when used: they may
// change while the dialog is open).
struct TCibleImageFond {
    std::function<model::TImageFond&()> Image;
    std::function<std::string()> FileName;
    std::function<platform::TPoint()> Origine;
};

class TDlgImageFond : public QDialog {
public:
    // nomDlg names the dialog in the dialog-state file.
    TDlgImageFond(TCibleImageFond cible, const std::string& nomDlg, QWidget* owner = nullptr);
    ~TDlgImageFond() override;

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

    model::TImageFond& Image();

private:
    void ActualiserTailles();
    void GarderProportions(bool depuisLargeur);
    TCibleImageFond cible_;
    // InitialImageFond holds the image as shown.
    bool copiePrise_ = false;
};

// Our scanner dialog: resolution and colour or grey; false on Cancel.
bool DemanderReglageScan(QWidget* owner, foundation::TReglageScan& reglage);

} // namespace render
