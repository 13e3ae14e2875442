// The object list dialog ("Liste des objets"): every object of a board as a
// tree, deleting one object by kind and number ("Supprimer un élément"),
// sorting the components, and the list saved as a text file ("Sauver la
// liste dans un fichier TXT").
#pragma once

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

// One line of the object tree: its text, its state image (-1 none) and the
// lines under it.
struct TNoeudListe {
    std::string Texte;
    int Image = -1;
    std::vector<TNoeudListe> Enfants;
    TNoeudListe& Ajouter(std::string texte, int image = -1) {
        Enfants.push_back({std::move(texte), image, {}});
        return Enfants.back();
    }
};

// The tree of the board's objects (with pointeur, each object's line is
// preceded by its address); avance is called once per object listed.
TNoeudListe ArbreObjets(const model::TVardo& vd, bool pointeur,
                        const std::function<void()>& avance = {});
// The total of the progress: components, segments, planes, outline
// segments, texts and connections.
int NombreObjetsListe(const model::TVardo& vd);
// The tree as text, one line per node, a tab per level.
std::vector<std::string> LignesArbre(const TNoeudListe& racine);
// The component list of the text file: with sansUnePastille the
// components of exactly one pad are left out, with champ4 field 4 is
// added to each line.
std::vector<std::string> LignesComposants(const model::TVardo& vd, bool sansUnePastille,
                                          bool champ4);

// The kinds of objects deleted by number, in the order of the tags 1 to 7.
inline constexpr int kNbGenreObjet = 7;
std::array<int, kNbGenreObjet> NombresObjets(const model::TVardo& vd);
// "le composant", ... "l'image" for the tags 1 to 7.
std::string ArticleGenre(int tag);
// Deletes object number n of the kind; for a component, the connections
// left without their pad are removed too and their number returned.
int SupprimerObjet(model::TVardo& vd, int tag, int n);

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
