// The object list ("Liste des objets"): every object of the footprint of
// the active window as a read-only tree, which can be saved as a text file.
#pragma once

#include "foundation/text_tree.h"

#include <QDialog>

#include <functional>
#include <string>

class QFrame;
class QPushButton;
class QTreeWidget;

namespace model {
class TComposant;
class TImageFond;
} // namespace model

namespace footprint {

class TChild;

class TDlg10 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg10(QWidget* owner = nullptr);
    ~TDlg10() override;

    // Set by the opener: the footprint, its path and the window's background
    // image (none: the window has none).
    const model::TComposant* C = nullptr;
    std::string FileName;
    const model::TImageFond* ImageFond = nullptr;
    std::string Titre = "Détail du composant";
    bool AfficherPointer = false;
    bool Refresh = false;
    // The tree as last shown.
    foundation::TNoeudListe Arbre;
    // The file the tree is saved to, from the proposed one; empty when
    // cancelled (tests answer in its place).
    std::function<std::string(QWidget*, const std::string&)> DemanderFichier;

    void AfficherListe();
    // The caption "avec pointeur" and the tree again with the address.
    void AfficherAdresses();
    // "Sauver dans un fichier TXT": the path written, empty when none.
    std::string SauverTXT();
    // The tree written to chemin, a tab per level; false (said) on failure.
    bool EcrireTXT(const std::string& chemin);

    QFrame* Panel1;
    QPushButton* SB2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QTreeWidget* TV;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
};

// The window's command: the list of its footprint, shown modally.
void ListerObjets(TChild& child, const model::TImageFond* imageFond = nullptr);

} // namespace footprint
