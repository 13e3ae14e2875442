// The board outline dialog ("Créer un contour de carte"): a rectangle of
// given size, a rectangle around the board's content, or a circle of
// straight pieces, and where the board's first origin must go.
#pragma once

#include "model/changement.h"

#include "foundation/types.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}
namespace model {
class TVardo;
}

namespace dialogs {

// The unit of a size entry.
enum class TUniteContour : uint8_t { cm, pas, mm };

// A length in hundredths of a millimetre: mm x 100, cm x 1000, pas x 254,
// rounded half to even.
int32_t LongueurContour(double valeur, TUniteContour unite);

// The outline pieces, each of width largeur, added to the board's outline.
// The fixed rectangle of w x h: at the top left of the sheet's working
// space (its corner snapped down to 2.54 mm, and the origin moved there) or
// from the origin. Nothing for a size of 0.
void ContourRectangleFixe(model::TVardo& vd, int32_t w, int32_t h, bool enHaut,
                          foundation::TPoint& origine, int32_t largeur);
// The rectangle around the board's content at marge from it; the origin
// goes to its bottom-left corner. False for a board without content.
bool ContourRectangleCalcule(model::TVardo& vd, int32_t marge, foundation::TPoint& origine,
                             int32_t largeur);
// n straight pieces on the circle of radius r centred on the origin.
void ContourCercle(model::TVardo& vd, int32_t r, int n, foundation::TPoint origine,
                   int32_t largeur);

class TDlg108 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    TDlg108(model::TVardo& vd, foundation::TPoint origine, QWidget* owner = nullptr);
    ~TDlg108() override;

    model::TVardo* Vd;
    // In: the board's first origin; out: where it must go.
    foundation::TPoint Origine;

    // Builds the outline of the page shown; false (the dialog stays) when
    // an entry is not valid.
    bool OK();
    // The page shown: 0 fixed rectangle, 1 computed rectangle, 2 circle.
    int PageActive() const;
    void ChoisirPage(int page);

    foundation::TSaisieNombre *SN1, *SN2, *SN3, *SN30, *SN31;
    QRadioButton *RBcm1, *RBpas1, *RBmm1, *RBPos1, *RBPos2;
    QRadioButton *RBcm3, *RBpas3, *RBmm3;
    QCheckBox* CBSup;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    render::TCadreDialogue cadre_;
    QWidget* pages_[3];
    bool ferme_ = false;
    void AppliquerUnites();
};

// Shows the dialog on the board from the origin; the origin to set after
// OK, none after Cancel.
std::optional<foundation::TPoint> ExecuterDlg108(model::TVardo& vd, foundation::TPoint origine,
                                                 QWidget* owner, model::TChangement& changement);

} // namespace dialogs
