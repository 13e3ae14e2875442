// Font entry: the compact control through which dialogs edit a font record
// (a framed label describing the font, with small buttons that appear under
// the mouse and a pop-up menu), the full font dialog with its samples and a
// scaled preview on a grid, and the font object made for vertical text.
#pragma once

#include "foundation/font_entry_rules.h"
#include "foundation/types.h"

#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QImage>

#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTimer;
class QToolButton;
class QWheelEvent;

namespace foundation {

class TColorPanel;
class TSaisieNombre;

// The face names of the screen fonts, sorted; the names a metric-compatible
// font stands in for ("Arial" served by Liberation Sans) count as installed.
std::vector<std::string> PolicesEcranQt();
// Registers that list as the one the core's font checks use.
void DefinirPolicesEcranQt();
// A Qt font of a font record at a pixel height (the angle is the painter's).
QFont QFontDePolice(const TPolice& police, int hauteurPixels);

class TSaisiePolice : public QFrame {
    Q_OBJECT
public:
    explicit TSaisiePolice(QWidget* parent = nullptr);

    const TPolice& Police() const { return police_; }
    void SetPolice(const TPolice& police);
    TOptionAfficher Afficher() const { return afficher_; }
    TModeApercu ModeApercu() const { return modeApercu_; }
    void SetModeApercu(TModeApercu mode);
    TPositionBtnGISHV PositionBtnGISHV() const { return position_; }
    void SetPositionBtnGISHV(TPositionBtnGISHV position);
    bool SansInfoFontColor() const { return sansInfoFontColor_; }
    void SetSansInfoFontColor(bool v);
    std::string TexteIn, TexteEx, TexteCBox;
    platform::TColor CouleurApercuEcran;
    int32_t PasGrille = 0;
    bool OrientationV() const { return afficher_.OrientationV; }
    void SetOrientationV(bool v);
    bool OrientationX() const { return afficher_.OrientationX; }
    void SetOrientationX(bool v) { afficher_.OrientationX = v; }
    bool CBox() const { return afficher_.CBox; }
    void SetCBox(bool v) { afficher_.CBox = v; }
    bool Couleur() const { return afficher_.Couleur; }
    void SetCouleur(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool AfficherBtn() const { return afficherBtn_; }
    void SetAfficherBtn(bool v);
    int WheelIncrement = 40;

    void Actualiser();
    void ModifierTaille(bool augmenter, int32_t valeur);
    // 0 adds 1 mm, 1 removes 1 mm.
    void ModifierTaille(int upDown);
    void ModifierNom(const std::string& nom);
    void ModifierAngle(int32_t angle, bool onChanged);
    void SetVisibleBtnGISHV(bool visible);

    // The commands of the buttons, the menu and the mouse.
    void OuvrirDialoguePolice();
    void OuvrirDialogueCouleur();
    void CommandeMenu(int tag);
    // One tick of the repeat timer of the size buttons.
    void TimerRepetition();

    QLabel* LabP;
    QLabel* LabS;
    QToolButton* BtnDlg;
    QToolButton* BtnColor;
    QToolButton* BtnPlus;
    QToolButton* BtnMoins;
    QToolButton* BtnG;
    QToolButton* BtnI;
    QToolButton* BtnS;
    QToolButton* BtnH;
    QToolButton* BtnV;
    QMenu* PPMenu;
    QAction* MIColor;
    QAction* MIG;
    QAction* MII;
    QAction* MIS;
    QAction* MIH;
    QAction* MIV;
    QTimer* T;

signals:
    void OnChange(QObject* sender);
    void OnCBoxChecked(QObject* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacerControles();
    void ActualiserBoutons();
    void ActualiserMenu();
    void Style(TFontStyles bit, bool actif);
    void Changer();

    TPolice police_;
    TOptionAfficher afficher_;
    TModeApercu modeApercu_ = TModeApercu::maFidele;
    TPositionBtnGISHV position_ = TPositionBtnGISHV::poBas;
    bool sansInfoFontColor_ = false;
    bool enabled_ = true;
    bool afficherBtn_ = true;
    int btnActif_ = 0;
    int ctrDelay_ = 0;
};

// Changes the size of the font control under the screen point by one step
// (wheel up 0, down 1) and fires its OnChange; false when there is none.
bool ModifierTailleSaisiePolice(const QPoint& pointEcran, int upDown);
// A form's wheel event over one of its font controls: one step of size up or
// down, the event taken (true); false, and the event left, anywhere else.
bool MoletteSaisiePolice(QWheelEvent* event);
// Sets AfficherBtn on every font control of the form.
void SetAfficherBtnFiche(QWidget* form, bool afficher);

class TDlgPolice : public QDialog {
    Q_OBJECT
public:
    TDlgPolice(QWidget* owner, platform::TColor couleurFondEcran, int32_t pasGrille);

    TPolice Police;
    TOptionAfficher Afficher;
    std::string TexteIn, TexteEx, TexteCBox;
    platform::TColor CouleurFondEcran;
    int32_t PasGrille;
    platform::TColor Apercu_CouleurFond;
    int Apercu_Pas = 8;
    bool Apercu_Grille = true;
    bool OnShowActif = true;

    // Fills the controls from Police and Afficher (what showing does).
    void Preparer();
    // Reads the controls into Police.
    void LireControles();
    // OK: accepted only when the size (and a free angle) are valid.
    bool Valider();
    void DessinerApercu();
    const QImage& Apercu() const { return apercu_; }

    QComboBox* ComboPolice;
    TSaisieNombre* SN1;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QLabel* LabOrientation;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    TSaisieNombre* SN2;
    QLabel* LabCouleur;
    TColorPanel* ColorPanel;
    QLabel* LabColor;
    QLabel* LabInfo;
    QLabel* LabGrille;
    QCheckBox* CBox;
    QLabel* PPolice1;
    QLabel* PPolice2;
    QFrame* PanImage;
    QLabel* Image;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void CreerPolice();
    void CreerOrientation();
    void CreerCouleur();
    void CreerApercus();
    QDialogButtonBox* CreerBoutons();
    void Changement();

    QImage apercu_;
    bool prepare_ = false;
};

// A font made for text turned a quarter turn counter-clockwise (escapement
// 900): height in pixels, weight 700 when bold, the style's other bits.
class TFont90 : public QFont {
public:
    TFont90(const std::string& Name, TFontStyles Style, int Height, platform::TColor AColor);
    platform::TColor Color;
    int Orientation = 900;
};

} // namespace foundation
