/*
 * Edits a board logo: its picture file, its size and the faces it lies on, either for a new
 * placement or for an existing logo. The first show copies the logo into the controls, and OK
 * writes the controls back and reloads the picture. Width and height drive each other through the
 * picture's ratio, with one flag suspending that link while the code itself sets the entries. The
 * logo and the mode must be set before the dialog is shown. Sizes are millimetres on screen and
 * hundredths of a millimetre in the logo.
 */
#include "board/dialogs/image_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "board/dialogs/text_dialog.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/qt_text.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Shared by width and height so both have the same limits. Two decimals match the logo's
// resolution of 0.01 mm.
const TReglageNombre kMm{"", "mm", 0, 1000, 0.1, 2};

} // namespace

TDlg129::TDlg129(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg129");
    setWindowTitle("Placer une image");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const foundation::TJeuCouleurKV& couleurs = model::OptionCourante().Couleur;
    auto* principal = new QVBoxLayout(this);
    auto* ligne = new QHBoxLayout;
    Edit1 = Edition(TPlace(this, ligne), Nom("Edit1"));
    SpeedButton1 = BoutonOutil(TPlace(this, ligne), Nom("SpeedButton1"), "Parcourir...");
    principal->addLayout(ligne);
    SN1 = Nombre(TPlace(this, principal), Nom("SN1"), kMm.Avec("Largeur", 3));
    SN2 = Nombre(TPlace(this, principal), Nom("SN2"), kMm.Avec("Hauteur", 1));
    CB10 = Case(TPlace(this, principal), Nom("CB10"), "Respecter les proportions d'origine", true);
    auto* cu = new QHBoxLayout;
    CB1 = Case(TPlace(this, cu), Nom("CB1"), "Coté cuivre", true);
    PanelCu = Couleur(TPlace(this, cu), Nom("PanelCu"), couleurs[1]);
    principal->addLayout(cu);
    auto* co = new QHBoxLayout;
    CB2 = Case(TPlace(this, co), Nom("CB2"), "Coté composant");
    PanelCo = Couleur(TPlace(this, co), Nom("PanelCo"), couleurs[2]);
    principal->addLayout(co);
    CB3 = Case(TPlace(this, principal), Nom("CB3"), "Implantation");

    const TBoutonsDialogue b =
        BoutonsDialogue(this, principal, "Dlg_PlacerImage", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(
            this, {}, Edit1->text(), "Image BMP (*.bmp);;Image JPG (*.jpg);;Image PNG (*.png)");
        if (!f.isEmpty())
            ChoisirFichier(f.toStdString());
    });
    connect(SN1, &foundation::TSaisieNombre::OnChange, this, [this] { Proportionner(true); });
    connect(SN2, &foundation::TSaisieNombre::OnChange, this, [this] { Proportionner(false); });
    // Ticking the box takes the width as the reference and recomputes the height. Unticking leaves
    // both sizes alone.
    connect(CB10, &QCheckBox::toggled, this, [this](bool coche) {
        if (coche)
            Proportionner(true);
    });
}

// Remembers the controls only after a placement that was really shown. Modifying a logo fills them
// with that logo's own values, which must not replace the remembered ones.
TDlg129::~TDlg129() {
    if (!montre_ || ActionMode != foundation::TDlgActionMode::aPlacer)
        return;
    render::EcrireEtatsDialogue(*this);
}

void TDlg129::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled on the first show only, so hiding and showing the dialog again does not overwrite
    // what was typed.
    if (!montre_)
        FormShow();
}

void TDlg129::FormShow() {
    montre_ = true;
    // In modify mode this title also names the undo level that OK takes.
    setWindowTitle(ActionMode == foundation::TDlgActionMode::aPlacer ? "Placer une image"
                                                                     : "Modifier une image");
    if (ActionMode == foundation::TDlgActionMode::aPlacer) {
        render::LireEtatsDialogue(*this);
    }
    if (Lo == nullptr)
        return;
    // Without the suspension, setting the width could recompute the height from the ratio and lose
    // a stored size that does not follow the picture's proportions.
    suspendu_ = true;
    Edit1->setText(Q(Lo->Fichier));
    SN1->SetValeurR(Lo->L / 100.0);
    SN1->SetValeursHint(Lo->L / 100.0);
    SN2->SetValeurR(Lo->H / 100.0);
    SN2->SetValeursHint(Lo->H / 100.0);
    CB1->setChecked(model::FaceDansSet(model::TFace::fCu, Lo->Face));
    CB2->setChecked(model::FaceDansSet(model::TFace::fCo, Lo->Face));
    CB3->setChecked(model::FaceDansSet(model::TFace::fIm, Lo->Face));
    CB10->setChecked(Lo->Prop_Garder);
    suspendu_ = false;
}

// Prop_Ori is width divided by height: at 1.5, a width of 30 gives a height of 20, and a height of
// 10 gives a width of 15. A ratio of 0 is skipped, as it would divide by zero. The flag stops the
// entry being set from calling back here for the opposite direction.
void TDlg129::Proportionner(bool depuisLargeur) {
    if (suspendu_ || Lo == nullptr || !CB10->isChecked() || Lo->Prop_Ori == 0)
        return;
    suspendu_ = true;
    if (depuisLargeur)
        SN2->SetValeurR(SN1->ValeurR() / Lo->Prop_Ori);
    else
        SN1->SetValeurR(SN2->ValeurR() * Lo->Prop_Ori);
    suspendu_ = false;
}

// The order matters: the path is set before loading, the size is initialised after it, and only
// then are both dimensions shown. The link between them is suspended so that each comes from the
// logo, not from the other entry.
void TDlg129::ChoisirFichier(const std::string& fichier) {
    if (Lo == nullptr)
        return;
    suspendu_ = true;
    Edit1->setText(Q(fichier));
    Lo->Fichier = fichier;
    Lo->ChargerFichier(nullptr);
    Lo->InitTaille();
    SN1->SetValeurR(Lo->L / 100.0);
    SN2->SetValeurR(Lo->H / 100.0);
    suspendu_ = false;
}

void TDlg129::OK() {
    if (!CB1->isChecked() && !CB2->isChecked() && !CB3->isChecked()) {
        foundation::AfficherMessage(
            MessageAucuneFace("L'image doit être placée au moins sur un des cotés: "));
        return;
    }
    if (Lo == nullptr) {
        accept();
        return;
    }
    // Taken before the first write below, so that undo returns to the logo's earlier values.
    // Placing a new image takes no level here.
    if (ActionMode == foundation::TDlgActionMode::aModifier)
        if (Changement != nullptr)
            Changement->Changer(windowTitle().toStdString());
    Lo->Fichier = Texte(Edit1);
    // Rounds rather than truncates: 0.29 * 100 is slightly under 29 in floating point, and a plain
    // cast would store 28.
    Lo->L = static_cast<int32_t>(std::nearbyint(SN1->ValeurR() * 100));
    Lo->H = static_cast<int32_t>(std::nearbyint(SN2->ValeurR() * 100));
    // One bit per ticked face. The check at the top ensures that the set is not empty.
    Lo->Face = static_cast<model::TSetFace>((CB1->isChecked() ? model::kSetCu : 0) |
                                            (CB2->isChecked() ? model::kSetCo : 0) |
                                            (CB3->isChecked() ? model::kSetIm : 0));
    // The box's choice lasts only for an SVG or a picture that did not load; the test below
    // overrides it for the other types.
    Lo->Prop_Garder = CB10->isChecked();
    // A bitmap, JPEG or PNG picture loaded keeps its proportions.
    if (Lo->ChargerFichier(nullptr) && Lo->Gra && Lo->Gra->Type() != platform::TypeImage::Svg)
        Lo->Prop_Garder = true;
    if (!Lo->FichierValide)
        foundation::AfficherMessage("L'image n'a pas pu être chargée: " + Lo->Fichier);
    accept();
}

// The fields are filled before the dialog runs because FormShow reads them during the first show
// event.
bool ExecuterDlg129(model::TLogoKV& logo, foundation::TDlgActionMode mode, QWidget* owner,
                    model::TChangement& changement) {
    TDlg129 dlg(owner);
    dlg.Lo = &logo;
    dlg.ActionMode = mode;
    dlg.Changement = &changement;
    return render::ExecuterDansChangement(dlg, changement);
}

} // namespace dialogs
