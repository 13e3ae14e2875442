/*
 * Gives dialogs their shared OK, Cancel and Help buttons, keeps their state in the dialogs'
 * settings file, and moves check boxes to and from flags. The button functions build on each
 * other, from creating the three buttons to placing them in a row and connecting OK. State is read
 * on opening and written on closing, with or without the window's place.
 */
#include "render/ui/dialog_buttons.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    // The handler keeps its own copy of the topic, so the caller's text need not outlive this
    // call.
    const std::string sujet = sujetAide;
    QObject::connect(aide, &QAbstractButton::clicked, aide,
                     [sujet] { foundation::AfficherAide(foundation::LangueActive(), sujet); });
}

// Cancel is connected to reject, but OK is left to the caller, which may have to check entries
// before closing. With a null topic the Help button gets no handler here.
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
    // The stretch keeps the optional first widget at the left and pushes the three buttons to the
    // right.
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
    // A click only runs the given function, so that function must close the dialog itself.
    QObject::connect(b.OK, &QPushButton::clicked, dlg, std::move(ok));
    return b;
}

// Writes the state once even if several closing paths call it: the flag is set before writing, and
// later calls return at once.
void EcrireEtatDialogue(QDialog* dlg, bool& ferme) {
    if (ferme)
        return;
    ferme = true;
    EcrireEtatsEnSilence(*dlg, false);
}

// Pairs with FermerDialoguePlace: both pass true, so the window's place is read and written along
// with the choices.
void OuvrirDialoguePlace(QDialog& dlg, QPushButton* ok, QPushButton* annuler, QPushButton* aide) {
    foundation::ChargerGlyphesOKAnnulerAide(ok, annuler, aide);
    LireEtatsDialogue(dlg, true);
}

void FermerDialoguePlace(QDialog& dlg) {
    EcrireEtatsEnSilence(dlg, true);
}

bool EditionValide(QLineEdit* edition) {
    const std::string texte = edition->text().toStdString();
    if (foundation::TexteChampValide(texte))
        return true;
    foundation::AfficherCaracteresInterdits(texte);
    // Puts the user back in the refused field; the caller must keep the dialog open on false.
    edition->setFocus();
    return false;
}

void PanneauAttention(QLabel* panneau) {
    panneau->setAutoFillBackground(true);
    QPalette pal = panneau->palette();
    // $00AAFF is blue-green-red: orange.
    pal.setColor(QPalette::Window, QColor(0xFF, 0xAA, 0x00));
    panneau->setPalette(pal);
}

void MontrerDetection(std::span<QCheckBox* const> cases, std::span<bool* const> drapeaux) {
    // Stops at the shorter list: with five boxes and four flags, the fifth box is left as it is.
    for (std::size_t i = 0; i < cases.size() && i < drapeaux.size(); ++i)
        cases[i]->setChecked(*drapeaux[i]);
}

void CocherCases(std::span<QCheckBox* const> cases, bool coche) {
    for (QCheckBox* c : cases)
        c->setChecked(coche);
}

void InverserCases(std::span<QCheckBox* const> cases) {
    for (QCheckBox* c : cases)
        c->setChecked(!c->isChecked());
}

void StockerDetection(std::span<QCheckBox* const> cases, std::span<bool* const> drapeaux) {
    bool aucune = true;
    for (const QCheckBox* c : cases)
        aucune = aucune && !c->isChecked();
    // Only a warning: the flags are stored afterwards even when all of them are false. An empty
    // list of boxes also counts as none ticked.
    if (aucune)
        foundation::AfficherMessage("La détection d'aucun objet est illogique !");
    for (std::size_t i = 0; i < cases.size() && i < drapeaux.size(); ++i)
        *drapeaux[i] = cases[i]->isChecked();
}

void LireEtatPolice(QDialog& dlg, foundation::TPolice& police) {
    const std::string fichier = foundation::NomFichierIni(foundation::kIniDialogues);
    try {
        // Without a saved section, as on a first opening, the controls and the font keep the
        // values the opener gave them.
        if (foundation::SectionDlgExiste(&dlg, fichier)) {
            foundation::LireDlgIni(&dlg, fichier, false);
            foundation::LirePoliceDlg(&dlg, fichier, police);
        }
    } catch (const platform::EErreur&) {
        // The opener's values stay.
    }
}

void EcrireEtatPolice(QDialog& dlg, const foundation::TPolice& police) {
    const std::string fichier = foundation::NomFichierIni(foundation::kIniDialogues);
    try {
        // Both writes share one try, so if the choices cannot be written the font is not
        // attempted. Unlike EcrireEtatsEnSilence, a failure here is shown to the user.
        foundation::EcrireDlgIni(&dlg, fichier, false);
        foundation::EcrirePoliceDlg(&dlg, fichier, police);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

} // namespace render
