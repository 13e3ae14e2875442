// The object list dialog ("Liste des objets"): every object of a board as a
// tree, deleting one object by kind and number ("Supprimer un élément"),
// sorting the components, and the list saved as a text file ("Sauver la
// liste dans un fichier TXT").
#pragma once

#include "board/editing/object_list.h"
#include "model/changement.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace foundation {
class TSaisieNombre;
}
namespace model {
class TVardo;
}

namespace dialogs {

class TDlg110 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg110(const std::array<int, kNbGenreObjet>& tabMax, QWidget* owner = nullptr);
    ~TDlg110() override;

    std::array<int, kNbGenreObjet> TabMax;
    // The kind chosen (1 to 7; 0 none) and the number.
    int Genre() const;
    int Numero() const;
    bool OK();

    std::array<QRadioButton*, kNbGenreObjet> RB;
    foundation::TSaisieNombre* SN1;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
    void ChoisirGenre();
};

class TDlg111 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg111(QWidget* owner = nullptr);
    ~TDlg111() override;

    QRadioButton *RB1, *RB2, *RB3;
    QCheckBox *CB1, *CB2;
    QPushButton *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ferme_ = false;
    void Activer();
};

class TDlg107 : public QDialog {
    Q_OBJECT
public:
    // The change the dialog's edits go into: its undo level is taken there
    // before the first edit (none: no undo level).
    model::TChangement* Changement = nullptr;
    explicit TDlg107(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg107() override;

    model::TVardo* Vd;
    bool Refresh = false;
    std::string Titre = "Liste des objets";
    bool AfficherPointer = false;
    // The tree shown, as last filled.
    TNoeudListe Arbre;

    void AfficherListe();
    // The address display: caption and tree with each object's address.
    void AfficherAdresses();
    void TrierParType();
    void TrierAlpha();
    // The delete button; true when an object was deleted.
    bool SupprimerUnObjet();
    // "Sauver dans un fichier TXT"; the path written, empty when none.
    std::string SauverTXT();

    QTreeWidget* TV;
    QFrame* Panel1;
    QPushButton *SBDev, *SBRed, *SBTXT, *SBType, *SBAlpha, *SBSup, *BtnFermer, *BtnAide;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
};

} // namespace dialogs
