/*
 * Gives dialogs a shared row of OK, Cancel and Help buttons, their glyphs, and the reading and
 * writing of their saved state. Errors of type EErreur while reading or writing that state are
 * swallowed, so a dialog still opens and closes without it.
 */
#include "board/dialogs/dialog_buttons.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "platform/errors.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <string>

namespace dialogs {

using namespace foundation::kit;

void RangeeBoutons(QDialog* dlg, QBoxLayout* principal, QPushButton*& ok, QPushButton*& annuler,
                   QPushButton*& aide, const char* sujetAide, QWidget* premier) {
    // The three buttons are returned through the reference parameters. OK gets no connection here,
    // so the caller has to add its own.
    ok = Bouton(dlg, Nom("BtnOK"), "OK");
    ok->setDefault(true);
    annuler = Bouton(dlg, Nom("BtnCancel"), "Annuler");
    aide = Bouton(dlg, Nom("BtnHelp"), "Aide");
    auto* ligne = new QHBoxLayout;
    // An optional widget goes before the stretch, which keeps it at the left while the buttons
    // stay at the right.
    if (premier != nullptr)
        ligne->addWidget(premier);
    ligne->addStretch();
    ligne->addWidget(ok);
    ligne->addWidget(annuler);
    ligne->addWidget(aide);
    principal->addLayout(ligne);
    QObject::connect(annuler, &QPushButton::clicked, dlg, &QDialog::reject);
    // Copied so that the lambda does not depend on the caller's pointer, which must not be null.
    // The language is asked for at each click.
    const std::string sujet = sujetAide;
    QObject::connect(aide, &QPushButton::clicked, dlg,
                     [sujet] { foundation::AfficherAide(foundation::LangueActive(), sujet); });
}

void ChargerGlyphes(QPushButton* ok, QPushButton* annuler, QPushButton* aide) {
    foundation::ChargerGlypheBouton(ok, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(annuler, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(aide, foundation::TGenreBouton::bkHelp);
}

void LireEtatDialogue(QDialog* dlg) {
    try {
        foundation::LireDlgIni(dlg, foundation::NomFichierIni(foundation::kIniDialogues), false);
    } catch (const platform::EErreur&) {
        // The design values stay.
    }
}

void EcrireEtatDialogue(QDialog* dlg, bool& ferme) {
    // The caller keeps ferme, so a second call for the same closing writes nothing.
    if (ferme)
        return;
    // Set before writing, so a write that fails is not tried again.
    ferme = true;
    try {
        foundation::EcrireDlgIni(dlg, foundation::NomFichierIni(foundation::kIniDialogues), false);
    } catch (const platform::EErreur&) {
        // The choices are not worth a message.
    }
}

} // namespace dialogs
