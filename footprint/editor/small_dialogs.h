// The small dialogs of the footprint window, each editing one object or one
// property of the footprint: its characteristics (TDlg06), its placement
// face (TDlg07), a closed contour (TDlg08), the line of a contour or an arc
// (TDlg11), the rotation angle (TDlg12) and the pick filter (TDlg16). Each
// takes the undo step, labelled with its caption, on the change it is given
// just before it changes the footprint.
#pragma once

#include "footprint/detection.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace model {
class TArc;
class TChangement;
class TComposant;
class TContour;
class TZoneDessin;
} // namespace model

namespace footprint {

class TChild;

// What every one of them has: the OK, Cancel and Help row, the change the
// edit goes into (none: no undo step), and that step taken.
class TPetitDialogue : public QDialog {
    Q_OBJECT
public:
    model::TChangement* Changement = nullptr;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    TPetitDialogue(QWidget* owner, const char* nom, const char* titre);
    // The button row at the end of the layout; OK runs OK().
    void Boutons(const char* sujetAide);
    void Sauver();
    virtual void OK() = 0;
    QVBoxLayout* Principal;
};

class TDlg06 : public TPetitDialogue {
    Q_OBJECT
public:
    explicit TDlg06(QWidget* owner = nullptr);
    model::TComposant* C = nullptr;
    void FormShow();
    void OK() override;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    foundation::TSaisieNombre* SN1;
    QComboBox* CBox1;
    QCheckBox* CBT;
    QLabel* LabT;

protected:
    void showEvent(QShowEvent* event) override;
};

class TDlg07 : public TPetitDialogue {
    Q_OBJECT
public:
    explicit TDlg07(QWidget* owner = nullptr);
    model::TComposant* C = nullptr;
    void FormShow();
    void OK() override;

    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QRadioButton* RB4;
    foundation::TColorPanel* Pan1;
    foundation::TColorPanel* Pan2;
    foundation::TColorPanel* Pan3;
    QCheckBox* CBTrou;
    QCheckBox* CB_Cu_Co;
    QCheckBox* CB_Co_Cu;

protected:
    void showEvent(QShowEvent* event) override;
};

class TDlg08 : public TPetitDialogue {
    Q_OBJECT
public:
    explicit TDlg08(QWidget* owner = nullptr);
    model::TZoneDessin* Zone = nullptr;
    void FormShow();
    void OK() override;

    QRadioButton* RB1;
    QRadioButton* RB2;
    foundation::TColorPanel* ColorPanel1;
    QComboBox* CB1;

protected:
    void showEvent(QShowEvent* event) override;
};

class TDlg11 : public TPetitDialogue {
    Q_OBJECT
public:
    explicit TDlg11(QWidget* owner = nullptr);
    ~TDlg11() override;
    // One of the two, the other null.
    model::TContour* Contour = nullptr;
    model::TArc* Arc = nullptr;
    void FormShow();
    void OK() override;

    foundation::TSaisieNombre* SN1;
    QComboBox* CoB1;
    QCheckBox* CB3;
    QCheckBox* CB10;
    QCheckBox* CB11;
    QCheckBox* CB12;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
};

class TDlg12 : public TPetitDialogue {
    Q_OBJECT
public:
    explicit TDlg12(QWidget* owner = nullptr);
    ~TDlg12() override;
    void OK() override;

    foundation::TSaisieNombre* SN1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
};

class TDlg16 : public TPetitDialogue {
    Q_OBJECT
public:
    explicit TDlg16(QWidget* owner = nullptr);
    TDetection* Detection = nullptr;
    void FormShow();
    // Every box checked, unchecked, or the other way round.
    void Tout();
    void Rien();
    void Inverser();
    // With nothing checked it warns first, and stores the flags all the same.
    void OK() override;

    std::array<QCheckBox*, 6> CB;
    QPushButton* BtnTout;
    QPushButton* BtnRien;
    QPushButton* BtnInverser;

protected:
    void showEvent(QShowEvent* event) override;
};

// The window's commands that open them; each true after OK, with the
// window repainted and marked modified when the footprint changed.
bool DefinirCaracteristiques(TChild& child);
bool DefinirPlacement(TChild& child);
bool ModifierContourFerme(TChild& child, model::TZoneDessin& zone);
// After OK, the style goes to every contour (or arc) with CB3 and the width
// to every object of the kinds checked.
bool ModifierTrait(TChild& child, model::TContour* contour, model::TArc* arc);
// The footprint turned by the angle about the coordinate frame's origin.
bool TournerEmpreinte(TChild& child);
bool ModifierDetection(QWidget* owner, TDetection& detection);

} // namespace footprint
