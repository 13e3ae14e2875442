// The floating, stay-on-top tool window "Composants": the components of
// the board of the active window, sorted and filtered, from which the user
// highlights a component's pads, edits or deletes a component, or drags it
// onto the board.
#pragma once

#include "model/block_file.h"
#include "model/component.h"

#include <QWidget>

#include <vector>

class QToolButton;

namespace dialogs {
class TListeGlisser;
}

namespace editor {

class TMDI_KORVALIN;
class TChild;

// The four filters: true hides the components of that kind.
struct TFiltre {
    bool UnePast = false;
    bool CMS_No = false;
    bool CMS_Cu = false;
    bool CMS_Co = false;
};

// The order of the list: 1 by name (R2 before R10), 2 by number of pads.
void TrierComposants(std::vector<model::TComposant*>& liste, int codeDeTri);
// Whether the filters hide the component.
bool FiltreCache(const TFiltre& filtre, const model::TComposant& co);

class TToolC : public QWidget, public model::IFenetreComposants {
    Q_OBJECT
public:
    explicit TToolC(TMDI_KORVALIN* frame);
    ~TToolC() override;

    model::TVardo* Vd = nullptr;
    bool FirstShow = true;
    int CodeDeTri = 1;
    TFiltre Filtre;
    // The components shown, in list order (not owned).
    std::vector<model::TComposant*> ListC;

    dialogs::TListeGlisser* LB;
    QToolButton *SB2, *SB3, *SB4, *SB10, *SB11, *SB12, *SB13, *SB14;

    // Binds the window to the board (list rebuilt, buttons enabled) or to
    // none (list emptied, sort and filter buttons disabled).
    void Init(model::TVardo* vd) override;
    bool VdOK(const model::TVardo* vd) const { return vd != nullptr && vd == Vd; }
    // A board, a line selected within the list and an active window.
    bool AllValide() const;
    // The component of the selected line (none unless AllValide).
    model::TComposant* ComposantSelectionne() const;
    void Reconstruire();
    void FiltreClick(QToolButton* bouton);
    void ToutFiltrer();
    void DoubleClic();
    void AppuiDroit(int ligne);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    TChild* Active() const;
    void Bulles();
    TMDI_KORVALIN* frame_;
};

} // namespace editor
