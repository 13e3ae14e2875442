// What the manufacturing dialogs share: the three destinations of the files
// written (machining folder, board folder, a place asked for each file),
// the save and open dialogs of those files, the names of the faces, the
// start of a machine driver with an argument list, and the guard that shows
// the error of a button instead of letting it through the event loop.
#pragma once

#include "model/board_declarations.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace model {
class TVardo;
}

namespace cam {

// "Dossier Usinage", "Dossier du vardo", "Emplacement demandé" and the two
// folder labels.
struct TChoixDestination {
    QRadioButton* RBDest1 = nullptr;
    QRadioButton* RBDest2 = nullptr;
    QRadioButton* RBDest3 = nullptr;
    QLabel* Label_dest1 = nullptr;
    QLabel* Label_dest2 = nullptr;

    // The folder of the files (ending with "/"); empty when each file's
    // place is asked. A board never saved has no folder: "Dossier du vardo"
    // then asks as well.
    std::string Dossier(const model::TVardo& vd) const;
    bool Demande(const model::TVardo& vd) const;
    // The folder texts and the enabled labels.
    void Actualiser(const model::TVardo& vd) const;
};
// The group "Dossier ( Destination )" in the layout; `changement` runs on
// every click of a destination.
TChoixDestination CreerChoixDestination(QWidget* parent, QBoxLayout* disposition,
                                        const std::function<void()>& changement);

// The folder of the board file with its "/"; empty for a board never saved.
std::string DossierVardo(const model::TVardo& vd);
// The machining folder with its "/".
std::string DossierUsinage();

// The save dialog on the proposed path (overwrite prompt), with a filter
// such as "Fichier Excellon EXL (*.exl)" and its default extension; nothing
// when cancelled.
std::optional<std::string> DemanderFichierEnregistrer(QWidget* owner, const std::string& propose,
                                                      const QString& filtre,
                                                      const QString& extension);
std::optional<std::string> DemanderFichierOuvrir(QWidget* owner, const std::string& dossier,
                                                 const QString& filtre);

// The user's name of a face (wording 1 to 3, Part of the options).
std::string NomFace(model::TFace f, int forme, bool majuscule);

// Starts the machine driver of the command line on the file: the line is
// split into a program and its arguments (quotes group), the file is added
// as one more argument and the program starts in the file's folder. An
// empty line opens the file with the desktop's program. The file must
// exist; a program that cannot be found or started is refused with a
// message naming it and its arguments. True when started.
bool LancerPilote(const std::string& ligneCommande, const std::string& fichier);

// Runs a button's work; an error it raises is shown with its message.
void Proteger(const std::function<void()>& action);

// The frame of the manufacturing dialogs: the tree of the pages beside the
// page control, OK, Cancel and Help below, and the control states read from
// the dialog-state file at each showing and written back at the closing,
// whatever button closes the dialog.
class TDialogueFAO : public QDialog {
    Q_OBJECT
public:
    ~TDialogueFAO() override;

    render::TCadreDialogue Cadre;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;

    // After the stored states are read.
    virtual void FormShow() = 0;
    // OK: closes the dialog when its checks pass.
    virtual void OK() = 0;

protected:
    TDialogueFAO(QWidget* owner, const char* nom, const std::string& titre);
    // Once the pages are made: the three buttons and the layout, Help
    // opening the topic.
    void DisposerBoutons(const std::string& sujetAide);
    // A click of the button runs the work under Proteger.
    void Relier(QAbstractButton* bouton, std::function<void()> travail);
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    bool ferme_ = false;
};

} // namespace cam
