/*
 * Edits one board text, either a prototype about to be placed or a text already on the board.
 * ExecuterDlg105 attaches the text, the mode, the numbering record and the change, then runs the
 * dialog; the first show fills the controls from T, and OK checks them and writes them back.
 * Signals keep the previews and the mirroring advice in step with the controls. The change is
 * validated after OK and abandoned otherwise, while the font state is stored by the destructor in
 * place mode.
 */
#include "board/dialogs/text_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/display_texts.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/qt_text.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

// "Cuivre, Composants, implantation."
std::string FacesPossibles() {
    return model::TexteFaceBref(model::TFace::fCu) + ", " +
           model::TexteFaceBref(model::TFace::fCo) + ", " +
           model::TexteFaceBref(model::TFace::fIm) + ".";
}

} // namespace

// The caller supplies the start of the sentence with its trailing space; the face names and the
// full stop are appended directly.
std::string MessageAucuneFace(const std::string& debut) {
    return debut + FacesPossibles();
}

TDlg105::TDlg105(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg105");
    setWindowTitle("Placer un texte");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const foundation::TJeuCouleurKV& couleurs = model::OptionCourante().Couleur;

    auto* principal = new QVBoxLayout(this);
    auto* ligne = new QHBoxLayout;
    Edit1 = Edition(TPlace(this, ligne), Nom("Edit1"));
    Edit1->setText("Korvalin");
    SpeedButton1 = Bulle(BoutonOutil(TPlace(this, ligne), Nom("SpeedButton1"), "Inverser"),
                         "Inverser l'ordre des lettres");
    BtnRAZ = BoutonOutil(TPlace(this, ligne), Nom("BtnRAZ"), "raz");
    principal->addLayout(ligne);
    auto* apercus = new QGridLayout;
    apercus->addWidget(new QLabel("Normal :", this), 0, 0);
    LabInfoN = Etiquette(this, Nom("LabInfoN"));
    apercus->addWidget(LabInfoN, 0, 1);
    apercus->addWidget(new QLabel("Inversé :", this), 1, 0);
    LabInfoI = Etiquette(this, Nom("LabInfoI"));
    apercus->addWidget(LabInfoI, 1, 1);
    principal->addLayout(apercus);

    QGroupBox* faces = GroupeVertical(TPlace(this, principal), Nom("GBFaces"), "Placer sur");
    auto* cu = new QHBoxLayout;
    CB10 = Case(TPlace(faces, cu), Nom("CB10"), "Coté cuivre", true);
    PanelCu = Couleur(TPlace(faces, cu), Nom("PanelCu"), couleurs[1]);
    Disposition(faces)->addLayout(cu);
    auto* co = new QHBoxLayout;
    CB11 = Case(TPlace(faces, co), Nom("CB11"), "Coté composant");
    PanelCo = Couleur(TPlace(faces, co), Nom("PanelCo"), couleurs[2]);
    Disposition(faces)->addLayout(co);
    CB12 = Case(Dans(faces), Nom("CB12"), "Implantation");

    CBAlign = Liste(TPlace(this, principal), Nom("CBAlign"));
    for (const std::string& s : foundation::RemplirComboAlignement())
        CBAlign->addItem(Q(s));
    CBAlign->setCurrentIndex(0);
    CBm = Case(TPlace(this, principal), Nom("CBm"), "Effet miroir");
    CBt = Case(TPlace(this, principal), Nom("CBt"), "Fond transparent");
    CB20 = Case(TPlace(this, principal), Nom("CB20"), "Auto incrémenter ( R1, R2, R3...)");

    SP = Nomme(new foundation::TSaisiePolice(this), Nom("SP"));
    SP->SetOrientationV(true);
    SP->SetOrientationX(false);
    SP->SetCouleur(false);
    SP->SetSansInfoFontColor(true);
    SP->CouleurApercuEcran = couleurs[0];
    SP->TexteIn = "Texte";
    SP->setMinimumSize(250, 40);
    principal->addWidget(SP);

    PanInfo = Etiquette(TPlace(this, principal), Nom("PanInfo"));
    PanneauAttention(PanInfo);
    PanInfo->hide();

    const TBoutonsDialogue b = BoutonsDialogue(this, principal, "dlg_texte", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;
    // The reverse and clear buttons only change Edit1; this signal then refreshes both previews,
    // so those handlers need no call of their own.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { SetLabInfo(); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { Edit1->setText(Q(model::InverserTexte(Texte(Edit1)))); });
    connect(BtnRAZ, &QToolButton::clicked, this, [this] { Edit1->clear(); });
    for (QCheckBox* c : {CB10, CB11, CB12, CBm})
        connect(c, &QCheckBox::toggled, this, [this] { SetPanInfo(); });
}

// The font state is kept for the next placing even when the dialog was cancelled, since only the
// mode and the fact of having been shown count. A dialog never shown must not store the font
// entry's initial state over the saved one.
TDlg105::~TDlg105() {
    if (!montre_ || ActionMode != foundation::TDlgActionMode::aPlacer)
        return;
    EcrireEtatPolice(*this, SP->Police());
}

void TDlg105::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show fills the controls; hiding and showing the dialog again keeps what the
    // user has entered.
    if (!montre_)
        FormShow();
}

// Copies T into the controls, the reverse of the writes at the end of OK. T must not be null;
// FormShow checks that before calling.
void TDlg105::SetControle() {
    Edit1->setText(Q(T->Text));
    CB10->setChecked(model::FaceDansSet(model::TFace::fCu, T->Face));
    CB11->setChecked(model::FaceDansSet(model::TFace::fCo, T->Face));
    CB12->setChecked(model::FaceDansSet(model::TFace::fIm, T->Face));
    CBAlign->setCurrentIndex(foundation::ComboSelonAlignement(T->AlignH, CBAlign->currentIndex()));
    CBm->setChecked(T->Mirroir);
    CBt->setChecked(T->FondTr);
    SP->SetPolice(T->Police);
}

void TDlg105::FormShow() {
    montre_ = true;
    foundation::SetAfficherBtnFiche(this, model::OptionCourante().BtnSurgissant);
    // Without a text the controls keep the constructor's defaults, and OK then closes without
    // writing.
    if (T == nullptr)
        return;
    if (ActionMode == foundation::TDlgActionMode::aPlacer) {
        setWindowTitle("Placer un texte");
        // The prototype's settings first, then what was typed last time.
        SetControle();
        LireEtatPolice(*this, T->Police);
        // SetControle has already given SP the prototype's font, so the entry is set again once
        // the stored font state has been read.
        SP->SetPolice(T->Police);
        CB20->setChecked(IncrementText.Actif);
        CB20->setEnabled(true);
        T->Text = IncrementText.Text;
    } else {
        setWindowTitle("Modifier un texte");
        SetControle();
        // Numbering concerns successive placed texts, so the box is closed when an existing text
        // is modified.
        CB20->setEnabled(false);
    }
    SP->TexteEx = Texte(Edit1);
    // setText and setChecked emit no signal when the value is unchanged, for example when T holds
    // the very text Edit1 already shows. The previews and the advice are therefore refreshed
    // explicitly.
    SetLabInfo();
    SetPanInfo();
    Edit1->setFocus();
}

// The font entry gets the wheel event first; the dialog handles it only when it was not consumed
// there.
void TDlg105::wheelEvent(QWheelEvent* event) {
    if (!foundation::MoletteSaisiePolice(event))
        QDialog::wheelEvent(event);
}

void TDlg105::SetLabInfo() {
    const std::string t = Texte(Edit1);
    LabInfoN->setText(Q(t));
    LabInfoI->setText(Q(model::InverserTexte(t)));
}

// Advice appears for a single side whose mirroring is unusual: copper alone without mirror, or
// component alone with mirror. Copper plus component, or any choice with CB12, hides it. It is
// advice only, as OK does not test the mirror.
void TDlg105::SetPanInfo() {
    const bool cu = CB10->isChecked(), co = CB11->isChecked(), im = CB12->isChecked();
    const bool miroir = CBm->isChecked();
    if (cu && !co && !im && !miroir) {
        PanInfo->setText("Classiquement, un texte coté cuivre est avec effet mirroir");
        PanInfo->show();
    } else if (co && !cu && !im && miroir) {
        PanInfo->setText("Classiquement, un texte coté composant est sans effet mirroir");
        PanInfo->show();
    } else {
        PanInfo->hide();
    }
}

void TDlg105::OK() {
    if (!EditionValide(Edit1))
        return;
    const std::string texte = Texte(Edit1);
    // Both refusals come before any write, so a dialog left open has changed neither T nor the
    // numbering record.
    if (!CB10->isChecked() && !CB11->isChecked() && !CB12->isChecked()) {
        foundation::AfficherMessage(
            MessageAucuneFace("Le texte doit être placé au moins sur un des cotés: "));
        return;
    }
    if (T == nullptr) {
        accept();
        return;
    }
    // Placing restarts the numbering from the typed text, and First marks that start. Changer is
    // called only when an existing text is modified.
    if (ActionMode == foundation::TDlgActionMode::aPlacer) {
        IncrementText.First = true;
        IncrementText.Actif = CB20->isChecked();
        IncrementText.Text = texte;
    } else if (Changement != nullptr) {
        // This has to precede the assignments to T, otherwise the undo level would already contain
        // the new text.
        Changement->Changer(windowTitle().toStdString());
    }
    T->Text = texte;
    T->Police = SP->Police();
    // Each ticked box contributes its own bit: CB10 and CB12 together give kSetCu | kSetIm. The
    // check above guarantees that at least one box is ticked.
    T->Face = static_cast<model::TSetFace>((CB10->isChecked() ? model::kSetCu : 0) |
                                           (CB11->isChecked() ? model::kSetCo : 0) |
                                           (CB12->isChecked() ? model::kSetIm : 0));
    T->AlignH = foundation::AlignementSelonCombo(CBAlign->currentIndex());
    T->Mirroir = CBm->isChecked();
    T->FondTr = CBt->isChecked();
    // The colour of the last face that applies.
    const foundation::TJeuCouleurKV& couleurs = model::OptionCourante().Couleur;
    // These are separate tests rather than an else chain, so a later face overrides an earlier
    // one: with copper and implantation both ticked, couleurs[9] stays. They must follow the copy
    // of SP's font, which would otherwise overwrite the colour.
    if (CB10->isChecked())
        T->Police.Color = couleurs[1];
    if (CB11->isChecked())
        T->Police.Color = couleurs[2];
    if (CB12->isChecked())
        T->Police.Color = couleurs[9];
    accept();
}

bool ExecuterDlg105(model::TTexteKV& texte, foundation::TDlgActionMode mode,
                    TNumerotationTexte* numerotation, QWidget* owner,
                    model::TChangement& changement) {
    TDlg105 dlg(owner);
    dlg.T = &texte;
    dlg.ActionMode = mode;
    dlg.Changement = &changement;
    // The dialog works on a copy of the record, so cancelling leaves the caller's numbering as it
    // was. A null pointer means the caller keeps no numbering.
    if (numerotation != nullptr)
        dlg.IncrementText = *numerotation;
    if (dlg.exec() != QDialog::Accepted) {
        changement.Abandonner();
        return false;
    }
    changement.Valider();
    // The record goes back only in place mode, the one mode in which OK updates it.
    if (numerotation != nullptr && mode == foundation::TDlgActionMode::aPlacer)
        *numerotation = dlg.IncrementText;
    return true;
}

} // namespace dialogs
