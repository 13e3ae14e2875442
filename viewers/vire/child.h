// Vire's window: a small viewer of one footprint at a time that stays on
// top of the other programs. It lists the sub-folders of one of the three
// footprint library folders, the ".cps" files of the chosen sub-folder, and
// draws the chosen footprint on a grid of 2.54 mm. A left click on the
// drawing hides the two lists (and shows them again), a right click turns
// the grid from dots to lines and back; the window keeps its position, its
// size and its pane widths.
#pragma once

#include "model/component.h"
#include "viewers/vire_options.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QListWidget;
class QSplitter;
class QToolButton;

namespace foundation {
class TScrollBoxPaint;
} // namespace foundation

namespace viewers::vire {

class TChild : public QWidget {
    Q_OBJECT
public:
    explicit TChild(QWidget* parent = nullptr);
    ~TChild() override;

    bool GrillePoint = true;
    std::unique_ptr<model::TComposant> C;
    bool Valide = false;
    std::string DossierActuel;
    int Width_PanelA = 0;
    // The three footprint folders of the family's folder record.
    std::array<std::string, 3> Dossiers;

    QSplitter* Splitter;
    QWidget *PanelA, *PanelB, *PanelC;
    foundation::TScrollBoxPaint* SBP;
    QListWidget *LBDir, *FLB;
    QToolButton *SB1, *SB2, *SB3, *SB4, *SB5;

    void FormShow();
    void RemplirListeDossiers();
    void SBDossierClick(int index);
    void LBDirClick();
    void FLBClick();
    void SB4Click();
    // The drawing area's mouse press: the left button alone toggles the
    // lists, the right button alone the grid.
    void Im1MouseDown(Qt::MouseButtons boutons);
    void PanelCResize();
    void Dessiner();
    // The folder whose files the file list shows (ends with "/"; empty
    // before any sub-folder was chosen).
    const std::string& DossierFichiers() const { return dossierFichiers_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Peindre();
    void AppliquerStayOnTop();
    std::string dossierFichiers_;
    // The footprint file read last (empty: nothing shown yet).
    std::string cheminLu_;
    // Width of the folder pane while the lists are hidden.
    int largeurB_ = 0;
};

} // namespace viewers::vire
