// Orbisk's small dialogs of the pack-file manager: the pack-line editor
// ("Editer une ligne Pack"), which shows one pack line as its 34 fields
// and rebuilds it; the picture of a macro ("Image 3D"); and the list of
// the package names of an Eagle pack line ("Liste des boitiers").
#pragma once

#include "render/pack_files.h"
#include "scene3d/pack_lines.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace scene3d {

// The paths the picture dialog tries, in order: the file with the text
// after the last point of its name replaced by "bmp", "gif", "jpg" and
// "png" (the extension added when the name has no point).
std::vector<std::string> CheminsImage3D(const std::string& fichier);

class TDlg100 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg100(QWidget* owner = nullptr);

    std::string FichierImage;
    std::string TexteInfoDir;
    // The picture shown (empty when none was found).
    std::string FichierTrouve;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Image;
    QPushButton* BClose;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

class TDlg102 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg102(QWidget* owner = nullptr);

    void DefinirLignes(const std::vector<std::string>& lignes);
    std::vector<std::string> Lignes() const;
    // OK: the empty lines are deleted, then the dialog closes with OK.
    void BtnOKClick();

    QPlainTextEdit* Memo1;
    QPushButton* BtnOK;
    QPushButton* BtnAnnuler;
};

class TDlg101 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg101(QWidget* owner = nullptr);

    // In: the line to edit; out (OK): the line rebuilt from the controls.
    std::string LignePack;
    std::string Label5_Child;
    std::string Label15_Child;
    // The footprint browser can be used.
    bool KorvalinPresent = false;
    TLogicielToUse LogicielToUse = TLogicielToUse::lKorvalin;
    // The picture folder, for the macro's picture.
    std::string DossierImages;
    render::TLAssign LAssign;
    bool OnShowFini = false;

    void FormShow();
    // The controls copied into LAssign, and the line they make.
    std::string Reconstruire();
    // A field's control changed: its panel turns green, "Après:" follows.
    void ChampModifie(int n);
    void BtnOKClick();
    // [00] "Vire" and "Choisir": the footprint browser shows the package,
    // or chooses one.
    void Vire00();
    void Choisir00();
    // [31] "Vire": the macro's picture.
    void Vire31();

    std::array<QGroupBox*, kNbChampsPack> P{};
    QLineEdit *Edit00, *Edit10, *Edit12, *Edit31, *Edit32, *Edit33;
    QPushButton *BVire00, *BChoisir00, *BVire31, *BChoisir31;
    // "Oui" and "Non" of each yes/no field (null for the others).
    std::array<QRadioButton*, kNbChampsPack> RB_O{};
    std::array<QRadioButton*, kNbChampsPack> RB_N{};
    // The number fields [11], [13] to [17], [21], [29], [30].
    std::array<foundation::TSaisieNombre*, kNbChampsPack> SN{};
    QLabel *LAvant, *LApres, *LInfo, *LInfoEagle;
    QPushButton *BtnOK, *BtnAnnuler, *BtnAide;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Colorer(int n);
};

} // namespace scene3d
