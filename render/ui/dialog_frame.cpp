/*
 * Builds and runs the shell that the export dialogs share. CreerCadreDialogue makes the tree and
 * the page control, the dialog then adds its pages and buttons, DisposerDialogue lays them out,
 * and OuvrirDialogue comes last, since it restores states into controls that must already exist.
 * FermerDialogue writes those states back to the same file. The struct passed between these calls
 * only points at widgets, which the dialog owns as their Qt parent.
 */
#include "render/ui/dialog_frame.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/page_control.h"
#include "model/changement.h"
#include "platform/errors.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace render {

TCadreDialogue CreerCadreDialogue(QDialog& dlg, const char* nom, const std::string& titre) {
    dlg.setObjectName(nom);
    dlg.setWindowTitle(QString::fromStdString(titre));
    dlg.setWindowFlags(dlg.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    TCadreDialogue c;
    c.TV = foundation::Nomme(new QTreeWidget(&dlg), foundation::Nom("TV"));
    c.TV->setHeaderHidden(true);
    c.TV->setFixedWidth(150);
    c.JPP = foundation::Nomme(new foundation::TJppPageControl(&dlg), foundation::Nom("JPP"));
    return c;
}

// Sets the dialog's one top layout, so it runs once per dialog. The stretch factor 1 gives the
// spare width and height to the pages.
void DisposerDialogue(QDialog& dlg, const TCadreDialogue& cadre,
                      std::initializer_list<QPushButton*> gauche,
                      std::initializer_list<QPushButton*> droite) {
    auto* principal = new QVBoxLayout(&dlg);
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(cadre.TV);
    milieu->addWidget(cadre.JPP, 1);
    principal->addLayout(milieu, 1);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : gauche)
        boutons->addWidget(b);
    boutons->addStretch();
    for (QPushButton* b : droite)
        boutons->addWidget(b);
    principal->addLayout(boutons);
}

void LireEtatsDialogue(QDialog& dlg, bool avecPlace) {
    try {
        foundation::LireDlgIni(&dlg, foundation::NomFichierIni(foundation::kIniDialogues),
                               avecPlace);
    } catch (const platform::EErreur&) {
        // The design values stay.
    }
}

bool EcrireEtatsDialogue(QDialog& dlg, bool avecPlace) {
    try {
        foundation::EcrireDlgIni(&dlg, foundation::NomFichierIni(foundation::kIniDialogues),
                                 avecPlace);
        return true;
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
}

void OuvrirDialogue(QDialog& dlg, const TCadreDialogue& cadre, QPushButton* ok,
                    QPushButton* annuler, QPushButton* aide) {
    if (!cadre.JPP->FInitTV())
        cadre.JPP->AvecTreeView(cadre.TV);
    foundation::ChargerGlyphesOKAnnulerAide(ok, annuler, aide);
    LireEtatsDialogue(dlg);
}

// ferme is set before the write, so a failed write is reported once and not tried again by a
// second call.
void FermerDialogue(QDialog& dlg, bool& ferme) {
    if (ferme)
        return;
    ferme = true;
    EcrireEtatsDialogue(dlg);
}

// Closing the window counts as Cancel, since exec then returns Rejected as well.
bool ExecuterDansChangement(QDialog& dlg, model::TChangement& changement) {
    if (dlg.exec() != QDialog::Accepted) {
        changement.Abandonner();
        return false;
    }
    changement.Valider();
    return true;
}

} // namespace render
