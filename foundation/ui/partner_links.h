// The dialog of the partner firm TLM's online utilities and web site: each
// button opens one page of the partner's site in the web browser.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QToolButton;

namespace foundation {

// The partner site's base address (https; built into the program).
const std::string& AdresseSiteTLM();
// The pages of the three utilities, appended to the base address.
inline constexpr const char* kPageLargeurPistes = "calcul_largeur_pistes.php?part=misc&pmv_nid=1";
inline constexpr const char* kPageCouleursResistances = "calcul_resistance.php?part=misc&pmv_nid=1";
inline constexpr const char* kPageResistancesCMS = "calcul_resistance_cms.php?part=misc&pmv_nid=1";

class TDlgLienTLM : public QDialog {
    Q_OBJECT
public:
    explicit TDlgLienTLM(QWidget* owner = nullptr);

    QLabel* Label1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QLabel* Label2;
    QPushButton* BtnSociete1;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
    QPushButton* BtnAide;

    // Opens the address in the web browser; a failure is shown to the user.
    void Ouvrir(const std::string& adresse);

protected:
    void showEvent(QShowEvent* event) override;
};

// Creates the dialog, shows it modally and frees it.
void AfficherDlgLienTLM(QWidget* owner);

} // namespace foundation
