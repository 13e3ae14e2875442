/*
 * Edits the title text and font held in the board's sheet. Both entry points, ExecuterDlg112 and
 * the callback registered by InstallerDialogueTitre, attach the miscellany and the change before
 * the dialog runs. Showing it loads the current title into the controls, and OK checks the new
 * text, takes the undo level and writes text and font together.
 */
#include "board/dialogs/title_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/text_record.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"
#include "model/board_declarations.h"
#include "model/board_options.h"
#include "render/ui/board_window.h"
#include "render/ui/dialog_frame.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

TDlg112::TDlg112(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg112");
    setWindowTitle("Titre du vardo");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Label2 = Etiquette(this, Nom("Label2"));
    Edit1 = Edition(this, Nom("Edit1"));
    SP = Nomme(new foundation::TSaisiePolice(this), Nom("SP"));
    SP->SetModeApercu(foundation::TModeApercu::maFidele);
    SP->SetPositionBtnGISHV(foundation::TPositionBtnGISHV::poBas);
    SP->SetCouleur(true);
    SP->SetOrientationV(false);
    SP->SetOrientationX(false);
    SP->WheelIncrement = 40;
    SP->setMinimumSize(250, 40);

    auto* champs = new QFormLayout;
    champs->addRow("Actuel:", Label2);
    champs->addRow("Nouveau:", Edit1);
    champs->addRow("Titre", SP);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(champs);
    principal->addStretch();
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "dlg_titre");

    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
}

// Each show reloads the title from the sheet, so text typed before a hide is not kept.
void TDlg112::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg112::FormShow() {
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    // Without a sheet there is no title to load; the button glyphs are set first so that the
    // dialog is still usable.
    if (Divers == nullptr || Divers->Feuille == nullptr)
        return;
    const model::TTitreFeuille& titre = Divers->Feuille->Titre;
    Label2->setText(Q(titre.Text));
    foundation::SetAfficherBtnFiche(this, model::OptionCourante().BtnSurgissant);
    SP->CouleurApercuEcran = model::OptionCourante().Couleur[0];
    SP->TexteEx = titre.Text;
    SP->TexteIn = "Titre du vardo";
    SP->SetPolice(titre.Police);
    Edit1->setText(Q(titre.Text));
    Edit1->setFocus();
}

void TDlg112::wheelEvent(QWheelEvent* event) {
    // The wheel goes to the font entry first and reaches the dialog only if it was not used there.
    if (!foundation::MoletteSaisiePolice(event))
        QDialog::wheelEvent(event);
}

void TDlg112::OK() {
    const std::string texte = Edit1->text().toStdString();
    // The text is checked before the undo level is taken, so a refused title leaves no level and
    // no partial edit.
    if (!foundation::TexteChampValide(texte)) {
        foundation::AfficherCaracteresInterdits(texte);
        Edit1->setFocus();
        return;
    }
    if (Divers != nullptr && Divers->Feuille != nullptr) {
        // One level covers both assignments below, so a single undo restores text and font
        // together. It must be taken while the sheet still holds the former title.
        if (Changement != nullptr)
            Changement->Changer(windowTitle().toStdString());
        Divers->Feuille->Titre.Text = texte;
        Divers->Feuille->Titre.Police = SP->Police();
    }
    accept();
}

bool ExecuterDlg112(model::TVarDiv& divers, QWidget* owner, model::TChangement& changement) {
    TDlg112 dlg(owner);
    dlg.Divers = &divers;
    dlg.Changement = &changement;
    return render::ExecuterDansChangement(dlg, changement);
}

void InstallerDialogueTitre() {
    // The lambda captures nothing and builds a new dialog at each call, so it stays valid after
    // this function returns.
    render::DefinirDialogueTitre(
        [](model::TVarDiv& divers, QWidget* parent, model::TChangement* changement) {
            TDlg112 dlg(parent);
            dlg.Divers = &divers;
            dlg.Changement = changement;
            // Here the change may be null, in which case the title is still written but without an
            // undo level. Otherwise the change is validated only after OK.
            if (dlg.exec() == QDialog::Accepted && changement != nullptr)
                changement->Valider();
        });
}

} // namespace dialogs
