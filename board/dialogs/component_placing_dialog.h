// The component placing dialog ("Placer un composant"): the footprint
// library of the three library folders, one level of families, a preview,
// the placement options and a search by name. Made once for the program's
// life; shown modeless (stay on top) to hand a footprint to the active board
// window, or modal to pick a replacement footprint. Its two lists are drag
// sources for dropping a footprint onto a board.
#pragma once

#include "board/dialogs/footprint_search_dialog.h"
#include "foundation/file_search.h"
#include "foundation/library_folders.h"
#include "foundation/text_file.h"
#include "model/component.h"

#include <QDialog>
#include <QListWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace foundation {
class TScrollBoxPaint;
}

namespace dialogs {

// The data type of a drag that carries a footprint or a component of ours;
// a drop of anything else is refused.
inline constexpr const char* kMimeComposant = "application/x-korvalin-composant";

// The board window as the placing dialog sees it.
class IFenetrePlacement : public IRecepteurComposant {
public:
    // "Fermer": the window's current mode ends.
    virtual void TerminerModePlacement() = 0;
    // A drag of the dialog ended over no target.
    virtual void DragDropNonAcheve() = 0;
};

// A list that starts a drag of kMimeComposant (itself as the source) when
// its item is pressed with exactly the left button and the mouse moves
// past the drag distance. ApresGlisser learns whether the drop took it.
class TListeGlisser : public QListWidget {
    Q_OBJECT
public:
    explicit TListeGlisser(QWidget* parent = nullptr) : QListWidget(parent) {}
    // Before the drag starts (its item is current); false stops it.
    std::function<bool()> AvantGlisser;
    std::function<void(bool depose)> ApresGlisser;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint depart_;
    bool arme_ = false;
};

class TDlg100 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg100(QWidget* owner = nullptr);
    ~TDlg100() override;

    // The footprint read from the selected file, as previewed.
    std::unique_ptr<model::TComposant> C;
    // True: OK hands C to the active board window; false: OK only closes.
    bool ActiverFctFermeture = true;
    std::string CaptionConstant = "Placer un composant: ";
    bool TailleNormale = true;
    bool Lecture = false;
    platform::TPoint Origine{};
    foundation::TModeGrille ModeGrille = foundation::TModeGrille::mPoint;
    std::string OldFile;
    std::string DossierActuel;
    int Old_Index_LBDir = -1;
    // Full paths of the search results, in the order of LBC.
    foundation::TStringList SLC;
    foundation::TFileSearch FS;
    foundation::TDossiersBibliotheque Dossiers;
    // Footprint files read so far.
    int NbLectures = 0;
    // The active board window (none: no window).
    std::function<IFenetrePlacement*()> FenetreActive;

    QToolButton *SB1, *SB2, *SB3, *SpeedButton1;
    QListWidget* LBDir;
    TListeGlisser *FLB, *LBC;
    QLabel *LabFLB, *Lab_EM, *Lab_CMS;
    QTabWidget* JPP;
    QCheckBox *CBMirroir, *CBch1, *CBch2, *CBch3, *CBch4;
    QRadioButton *RB20, *RBCu, *RBCo, *RB23, *RB1, *RB2, *RB3;
    QCheckBox *CB10, *CB11, *CB12, *CB13, *CBOrigine;
    QCheckBox *CBC1, *CBC2, *CBC3;
    QLineEdit* EditC;
    QPushButton *BitBtnC1, *BitBtnC2, *Button1, *BtnOK, *BitBtn2, *BitBtn3;
    QWidget *Panel1, *Panel3;
    foundation::TScrollBoxPaint* SBP;

    // The sub-folders of DossierActuel; false (after the error lines) when
    // there is none.
    bool RemplirListeDossier();
    // Library folder 1, 2 or 3.
    void ChoisirDossier(int numero);
    void LBDirClick();
    void FLBClick();
    void LBCClick();
    // Reads the footprint file unless it is the one read last.
    void ChargerComposant(const std::string& chemin);
    void OptionChangee();
    void MiroirChange();
    void Tourner();
    void Chercher();
    void DessinerApercu();
    void TailleClick();
    // OK: C back at its origin, the dialog hidden, and C handed over.
    void Valider();
    void FermerClick();
    // The preview's width in pixels: 233 at normal size, 174 after
    // "Taille -", and the page panel's width more while that is hidden.
    int LargeurApercu() const;
    // The preview takes that width.
    void DimensionnerApercu();
    // The path of an FLB row.
    std::string CheminFLB(int ligne) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void FormShow();
    void ApresLecture();
    // The item of the list under the mouse in LabFLB (a search result by
    // its file name without extension); hidden outside any item.
    void AfficherSurvol(QListWidget* liste, const QPoint& position);
    std::string dossierFLB_;
};

// The one instance, made by the board editor at start (none before or
// after).
TDlg100* InstanceDlg100();

} // namespace dialogs
