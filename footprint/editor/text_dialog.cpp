/*
 * Edits one text of a footprint: the controls are filled from T, and OK writes them back. The
 * opener sets C, T, ActionMode and Changement before showing, because the first show event runs
 * FormShow, which reads them. While the dialog is open nothing but the controls changes: each edit
 * goes through Apercu, which redraws the sample from the same PoliceControles that OK later
 * stores. When placing, the font state is also read at the first show and written back by the
 * destructor.
 */
#include "footprint/editor/text_dialog.h"

#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "foundation/display_texts.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/qt_text.h"
#include "model/changement.h"
#include "model/component.h"
#include "render/ui/dialog_buttons.h"
#include "render/ui/dialog_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;
using foundation::TDlgActionMode;

TDlg105::TDlg105(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg105");
    setWindowTitle("Placer un texte");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};

    auto* ligne = new QHBoxLayout;
    Etiquette(TPlace(this, ligne), SansNom(), "Texte");
    Edit1 = Edition(TPlace(this, ligne), Nom("Edit1"));
    BtnRAZ = BoutonOutil(TPlace(this, ligne), Nom("BtnRAZ"), "Effacer");
    principal->addLayout(ligne);

    QGroupBox* police = GroupeVertical(ici, SansNom(), "Police");
    ComboBox1 = Liste(Dans(police), Nom("ComboBox1"));
    // The sort compares bytes, so a font name starting with a small letter comes after those
    // starting with a capital.
    std::vector<std::string> polices = foundation::PolicesEcranQt();
    std::sort(polices.begin(), polices.end());
    for (const std::string& p : polices)
        ComboBox1->addItem(Q(p));
    ComboBox1->setCurrentIndex(0);
    CBAlign = Liste(Dans(police), Nom("CBAlign"));
    for (const std::string& s : foundation::RemplirComboAlignement())
        CBAlign->addItem(Q(s));
    CBAlign->setCurrentIndex(0);
    CBAP1 = Case(Dans(police), Nom("CBAP1"), "Appliquer à tous les textes du composant");

    QGroupBox* aspect = GroupeVertical(ici, SansNom(), "Aspect");
    SN1 = Nombre(Dans(aspect), Nom("SN1"), {"Texte de présentation", "mm", 1, 255, 0.1, 2, 3.0});
    auto* styles = new QHBoxLayout;
    CB1 = Case(TPlace(aspect, styles), Nom("CB1"), "Gras");
    CB2 = Case(TPlace(aspect, styles), Nom("CB2"), "Italique");
    CB3 = Case(TPlace(aspect, styles), Nom("CB3"), "Souligné");
    Disposition(aspect)->addLayout(styles);
    auto* orientation = new QHBoxLayout;
    RB1 = Radio(TPlace(aspect, orientation), Nom("RB1"), "Horizontale", true);
    RB2 = Radio(TPlace(aspect, orientation), Nom("RB2"), "Verticale");
    RB3 = Radio(TPlace(aspect, orientation), Nom("RB3"), "Autre");
    Disposition(aspect)->addLayout(orientation);
    SN2 = Nombre(Dans(aspect), Nom("SN2"), {"Angle", "degré(s)", 0, 360, 5, 0, 45.0});
    ColorPanel1 = Couleur(Dans(aspect), Nom("ColorPanel1"), 0);
    ColorPanel1->setFixedSize(89, 25);
    CBAP2 = Case(Dans(aspect), Nom("CBAP2"), "Appliquer à tous les textes du composant");

    CBAPT = Case(ici, Nom("CBAPT"), "Appliquer ces paramètres à tous les textes du composant");
    PPolice = Etiquette(ici, Nom("PPolice"));
    PPolice->setMinimumSize(250, 48);
    PPolice->setAlignment(Qt::AlignCenter);
    // Without this the label would let its parent show through, and the Window colour set by
    // Apercu would not be painted.
    PPolice->setAutoFillBackground(true);

    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, principal, "Dlg_Texte", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;

    // The handlers are connected once every control exists, since Apercu reads nearly all of them.
    // Connected earlier, the first change made during construction would reach pointers not yet
    // set.
    connect(BtnRAZ, &QToolButton::clicked, Edit1, &QLineEdit::clear);
    for (QRadioButton* r : {RB1, RB2, RB3})
        connect(r, &QRadioButton::toggled, this, [this] { Orientation(); });
    for (QCheckBox* c : {CB1, CB2, CB3})
        connect(c, &QCheckBox::toggled, this, [this] { Apercu(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Apercu(); });
    for (foundation::TSaisieNombre* sn : {SN1, SN2})
        connect(sn, &foundation::TSaisieNombre::OnChange, this, [this] { Apercu(); });
    connect(ColorPanel1, &foundation::TColorPanel::OnChange, this, [this] { Apercu(); });
    // Both halves checked make the whole; the whole checks both halves.
    for (QCheckBox* c : {CBAP1, CBAP2})
        connect(c, &QCheckBox::clicked, this,
                [this] { CBAPT->setChecked(CBAP1->isChecked() && CBAP2->isChecked()); });
    // The signal clicked comes from the user only, unlike toggled, so these setChecked calls do
    // not start the handler of the two halves.
    connect(CBAPT, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche) {
            CBAP1->setChecked(true);
            CBAP2->setChecked(true);
        }
    });
    Orientation();
}

// Runs after Cancel as well as after OK. The montre_ test keeps a dialog that was never shown from
// writing a state the user has not seen. T is read here, so the text must outlive the dialog.
TDlg105::~TDlg105() {
    if (montre_ && ActionMode == TDlgActionMode::aPlacer && T != nullptr)
        render::EcrireEtatPolice(*this, T->Police);
}

void TDlg105::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog reappears. Filling the controls only once keeps
    // what the user has typed if it is hidden and shown again.
    if (!montre_)
        FormShow();
}

void TDlg105::FormShow() {
    montre_ = true;
    const bool placer = ActionMode == TDlgActionMode::aPlacer;
    setWindowTitle(placer ? "Placer un texte" : "Modifier un texte");
    // Comes before the controls are filled from T->Police below, so that whatever is read into the
    // font appears in them.
    if (placer && T != nullptr)
        render::LireEtatPolice(*this, T->Police);
    // Spreading the font to other texts belongs to editing. When placing, the boxes are cleared as
    // well as disabled, and OK tests the mode again.
    for (QCheckBox* c : {CBAP1, CBAP2, CBAPT}) {
        c->setEnabled(!placer);
        if (placer)
            c->setChecked(false);
    }
    SN1->SetValeursHint(3);
    SN2->SetValeursHint(45);
    if (T != nullptr) {
        const foundation::TPolice& p = T->Police;
        Edit1->setText(Q(T->Text[0]));
        // A font that is not in the list gives -1. The list then keeps its current entry, and that
        // entry is the name OK will write.
        const int i = ComboBox1->findText(Q(p.Nom));
        if (i >= 0)
            ComboBox1->setCurrentIndex(i);
        CB1->setChecked((p.Style & platform::fsBold) != 0);
        CB2->setChecked((p.Style & platform::fsItalic) != 0);
        CB3->setChecked((p.Style & platform::fsUnderline) != 0);
        // Haut counts hundredths of a millimetre: 300 is shown as 3.0 mm.
        SN1->SetValeurR(p.Haut / 100.0);
        // Angles 0 and 90 have a button of their own and leave SN2 as it is; another value, say
        // 30, selects RB3 and goes into SN2.
        if (p.Angle == 0) {
            RB1->setChecked(true);
        } else if (p.Angle == 90) {
            RB2->setChecked(true);
        } else {
            RB3->setChecked(true);
            SN2->SetValeurI(p.Angle);
        }
        CBAlign->setCurrentIndex(
            foundation::ComboSelonAlignement(T->AlignH, CBAlign->currentIndex()));
        ColorPanel1->SetColor(p.Color);
    }
    // Called directly because the radio buttons may have sent no signal: for angle 0, RB1 is
    // already checked since construction, and checking it again emits nothing.
    Orientation();
    Edit1->setFocus();
}

// The angle field is usable only with RB3. A change of radio button runs this twice, once for the
// button released and once for the one pressed, which only repeats the same result.
void TDlg105::Orientation() {
    SN2->SetEnabled(RB3->isChecked());
    Apercu();
}

// Builds a new record from the controls alone and does not look at T, so members not assigned here
// keep the defaults of TPolice.
foundation::TPolice TDlg105::PoliceControles() const {
    foundation::TPolice p;
    // Rounded, not truncated: 1.15 * 100 is slightly under 115 in floating point, and a plain cast
    // would store 114.
    p.Haut = static_cast<int32_t>(std::nearbyint(SN1->ValeurR() * 100));
    p.Nom = ComboBox1->currentText().toStdString();
    p.Style = static_cast<platform::TFontStyles>((CB1->isChecked() ? platform::fsBold : 0) |
                                                 (CB2->isChecked() ? platform::fsItalic : 0) |
                                                 (CB3->isChecked() ? platform::fsUnderline : 0));
    p.Angle = RB1->isChecked() ? 0 : RB2->isChecked() ? 90 : SN2->ValeurI();
    p.Color = ColorPanel1->Color();
    return p;
}

// The pixel size is Haut / 25 held between 6 and 40: 3 mm is 300 / 25 = 12 pixels, 1 mm would be 4
// and is raised to 6, and heights over 10 mm stay at 40. The bounds keep the sample readable and
// inside its label.
void TDlg105::Apercu() {
    const foundation::TPolice p = PoliceControles();
    // The preview shows the font upright, a millimetre as four pixels.
    PPolice->setFont(foundation::QFontDePolice(p, std::clamp(p.Haut / 25, 6, 40)));
    // With no text typed yet, the font's name serves as the sample.
    PPolice->setText(Edit1->text().isEmpty() ? Q(p.Nom) : Edit1->text());
    QPalette pal = PPolice->palette();
    pal.setColor(QPalette::Window, foundation::VersQColor(OptionCourante().Couleur[0]));
    pal.setColor(QPalette::WindowText, foundation::VersQColor(p.Color));
    PPolice->setPalette(pal);
}

void TDlg105::OK() {
    if (!render::EditionValide(Edit1))
        return;
    const std::string texte = Texte(Edit1);
    // All checks come before the first write, so a refusal leaves the text and the footprint
    // untouched. The angle counts only with RB3; a bad value left in the disabled field does not
    // block OK.
    if (!SN1->ValeurValide(true) || (RB3->isChecked() && !SN2->ValeurValide(true)))
        return;
    // With no text attached there is nothing to write, and OK only closes the dialog.
    if (T == nullptr) {
        accept();
        return;
    }
    const bool placer = ActionMode == TDlgActionMode::aPlacer;
    // Must precede the writes below, so that the undo step is taken while the text still has its
    // old values. Placing takes none here, as T is then only the prototype.
    if (!placer && Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
    if (placer && C != nullptr)
        C->Divers.TexteVisible = true;
    T->Police = PoliceControles();
    T->AlignH = foundation::AlignementSelonCombo(CBAlign->currentIndex());
    T->IndexChamp = -1;
    T->Text[0] = texte;
    // T already holds the new font and alignment and is the source for the other texts. The whole
    // replaces the two halves, which are looked at only when CBAPT is unchecked. Each branch sets
    // Refresh, since more than the edited text has to be redrawn.
    if (!placer && C != nullptr) {
        if (CBAPT->isChecked()) {
            C->LTe.ModifierPolice(T->Police, T->AlignH);
            Refresh = true;
        } else {
            if (CBAP1->isChecked()) {
                C->LTe.ModifierPolice_Nom_Align(T->Police, T->AlignH);
                Refresh = true;
            }
            if (CBAP2->isChecked()) {
                C->LTe.ModifierPolice_Autre(T->Police);
                Refresh = true;
            }
        }
    }
    accept();
}

bool PlacerTexte(TChild& child, model::TTexte& prototype) {
    TDlg105 dlg(&child);
    dlg.C = child.Cp.get();
    dlg.T = &prototype;
    dlg.ActionMode = TDlgActionMode::aPlacer;
    return dlg.exec() == QDialog::Accepted;
}

bool ModifierTexte(TChild& child, model::TTexte& texte, bool* refresh) {
    // Declared before the dialog, so it is destroyed after it and the pointer in dlg.Changement
    // stays valid for the dialog's whole life.
    model::TChangement changement(child, "Modifier un texte");
    TDlg105 dlg(&child);
    dlg.C = child.Cp.get();
    dlg.T = &texte;
    dlg.ActionMode = TDlgActionMode::aModifier;
    dlg.Changement = &changement;
    const bool ok = render::ExecuterDansChangement(dlg, changement);
    // Also written after Cancel, when it is false because OK never reached the spreading step.
    if (refresh != nullptr)
        *refresh = dlg.Refresh;
    return ok;
}

} // namespace footprint
