/*
 * Asks which board face a Gerber file is to be imported on. The constructor builds the controls
 * and reads back their stored state, showEvent brings the face colours up to date, and the
 * destructor stores the state again. OKClick leaves the answer in FaceImport for the caller.
 */
#include "board/cam/ui/gerber_import_dialog.h"

#include "board/cam/ui/cam_dialog_kit.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "model/board_options.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace cam {

using namespace foundation::kit;
using model::TFace;

TDlg141::TDlg141(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg141");
    setWindowTitle(QString::fromUtf8("Face d'importation Gerber"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QVBoxLayout* l = Disposition(this);
    Etiquette({this, l}, SansNom(), "Importer le fichier Gerber sur");
    auto* g = new QGridLayout;
    RB1 = Radio(this, Nom("RB1"), NomFace(TFace::fCu, 1, true), true);
    RB2 = Radio(this, Nom("RB2"), NomFace(TFace::fCo, 1, true));
    // Colour 0 only fills the panels until showEvent sets the real ones.
    PanelCu = Couleur(this, Nom("PanelCu"), 0);
    PanelCo = Couleur(this, Nom("PanelCo"), 0);
    g->addWidget(PanelCu, 0, 0);
    g->addWidget(RB1, 0, 1);
    g->addWidget(PanelCo, 1, 0);
    g->addWidget(RB2, 1, 1);
    l->addLayout(g);
    CBJournal = Case({this, l}, Nom("CBJournal"), "Ouvrir le Journal après l'importation");
    auto* b = new QHBoxLayout;
    OK = Bouton(this, Nom("OK"), "OK");
    OK->setDefault(true);
    Cancel = Bouton(this, Nom("Cancel"), "Annuler");
    Help = Bouton(this, Nom("Help"), "Aide");
    b->addStretch();
    for (QPushButton* p : {OK, Cancel, Help})
        b->addWidget(p);
    l->addLayout(b);
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help, &QPushButton::clicked, this, [] {
        Proteger([] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_FaceImport"); });
    });
    // Comes last, because the stored state can only be applied to controls that already exist and
    // carry their object names.
    render::LireEtatsDialogue(*this);
}

// The child controls are still alive in this body, as Qt deletes them later in the base
// destructor, so their state can still be read.
TDlg141::~TDlg141() {
    Proteger([this] {
        foundation::EcrireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), false);
    });
}

void TDlg141::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    foundation::ChargerGlyphesOKAnnulerAide(OK, Cancel, Help);
    // Read at each show, so colours changed in the options appear. Entry 1 is for the fCu face and
    // entry 2 for fCo.
    PanelCu->SetColor(model::OptionCourante().Couleur[1]);
    PanelCo->SetColor(model::OptionCourante().Couleur[2]);
}

void TDlg141::OKClick() {
    // Set before accept so that the face is ready when the dialog closes. Cancel goes straight to
    // reject and leaves FaceImport unchanged.
    FaceImport = RB1->isChecked() ? TFace::fCu : TFace::fCo;
    accept();
}

} // namespace cam
