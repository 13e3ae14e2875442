// The detection filter of a board window: which kinds of object the mouse
// tools pick, and the dialog "Objets détectés" (TDlg131) that edits it in
// place.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace dialogs {

// A new window's filter picks every kind.
struct TDetection {
    bool Pastille = true;
    bool Champ = true;
    bool Piste = true;
    bool Bordure = true;
    bool Texte = true;
    bool Connexion = true;
    bool PlanM = true;
    bool Logo = true;

    // Every kind is picked.
    bool AllSelect() const;
    void SetTrue();
    bool operator==(const TDetection&) const = default;
};

class TDlg131 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg131(QWidget* owner = nullptr);
    ~TDlg131() override;

    // The filter edited, not owned; set before showing.
    TDetection* Detection = nullptr;

    void FormShow();
    // "Tout", "Rien" and "Inverser".
    void Tout();
    void Rien();
    void Inverser();
    // Stores the ticks in the filter and closes with OK; with nothing ticked
    // it warns first, and still closes.
    void OK();

    QCheckBox* CBPastille;
    QCheckBox* CBChamp;
    QCheckBox* CBPiste;
    QCheckBox* CBBordure;
    QCheckBox* CBTexte;
    QCheckBox* CBConnexion;
    QCheckBox* CBPlanM;
    QCheckBox* CBLogo;
    QPushButton* BtnTout;
    QPushButton* BtnRien;
    QPushButton* BtnInverser;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The eight boxes, in the order of the filter's fields.
    std::array<QCheckBox*, 8> Cases() const;
};

} // namespace dialogs
