#include "render/ui/dialog_buttons.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <string>

namespace render {

using namespace foundation::kit;

namespace {

// The states written without a word when the file cannot take them.
void EcrireEtatsEnSilence(QDialog& dlg, bool avecPlace) {
    try {
        foundation::EcrireDlgIni(&dlg, foundation::NomFichierIni(foundation::kIniDialogues),
                                 avecPlace);
    } catch (const platform::EErreur&) {
        // The choices and the place are not worth a message.
    }
}

} // namespace

void BrancherAide(QAbstractButton* aide, const char* sujetAide) {
    const std::string sujet = sujetAide;
    QObject::connect(aide, &QAbstractButton::clicked, aide,
                     [sujet] { foundation::AfficherAide(foundation::LangueActive(), sujet); });
}

void CreerBoutons(QDialog* dlg, QPushButton*& ok, QPushButton*& annuler, QPushButton*& aide,
                  const char* sujetAide) {
    ok = Bouton(dlg, Nom("BtnOK"), "OK");
    ok->setDefault(true);
    annuler = Bouton(dlg, Nom("BtnCancel"), "Annuler");
    aide = Bouton(dlg, Nom("BtnHelp"), "Aide");
    QObject::connect(annuler, &QPushButton::clicked, dlg, &QDialog::reject);
    if (sujetAide != nullptr)
        BrancherAide(aide, sujetAide);
}

void RangeeBoutons(QDialog* dlg, QBoxLayout* principal, QPushButton*& ok, QPushButton*& annuler,
                   QPushButton*& aide, const char* sujetAide, QWidget* premier) {
    CreerBoutons(dlg, ok, annuler, aide, sujetAide);
    auto* ligne = new QHBoxLayout;
    if (premier != nullptr)
        ligne->addWidget(premier);
    ligne->addStretch();
    ligne->addWidget(ok);
    ligne->addWidget(annuler);
    ligne->addWidget(aide);
    principal->addLayout(ligne);
}

TBoutonsDialogue BoutonsDialogue(QDialog* dlg, QBoxLayout* disposition, const char* sujetAide,
                                 std::function<void()> ok) {
    TBoutonsDialogue b{};
    RangeeBoutons(dlg, disposition, b.OK, b.Annuler, b.Aide, sujetAide);
    foundation::ChargerGlyphesOKAnnulerAide(b.OK, b.Annuler, b.Aide);
    QObject::connect(b.OK, &QPushButton::clicked, dlg, std::move(ok));
    return b;
}

void EcrireEtatDialogue(QDialog* dlg, bool& ferme) {
    if (ferme)
        return;
    ferme = true;
    EcrireEtatsEnSilence(*dlg, false);
}

void OuvrirDialoguePlace(QDialog& dlg, QPushButton* ok, QPushButton* annuler, QPushButton* aide) {
    foundation::ChargerGlyphesOKAnnulerAide(ok, annuler, aide);
    render::LireEtatsDialogue(dlg, true);
}

void FermerDialoguePlace(QDialog& dlg) {
    EcrireEtatsEnSilence(dlg, true);
}

} // namespace render
