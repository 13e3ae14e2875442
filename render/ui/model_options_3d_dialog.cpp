/*
 * Builds and runs a modal dialog that edits one option record held by reference. The constructor
 * makes one page per kind of option and ties its controls to fields of the record through
 * `pages_`, then FormShow keeps visible the page whose index is the record's `TypeOptionPac`.
 * Values travel back when OK is pressed: the entries are checked, the page's bindings are read
 * into the record, the record is saved and the dialog accepts. InstallerDialogueOptionPac wraps
 * this in a routine that builds a fresh dialog for each request.
 */
#include "render/ui/model_options_3d_dialog.h"

#include "foundation/message.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "platform/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace render {

using namespace foundation::kit;
using foundation::Q;
using foundation::TModeSN;
using foundation::TSaisieNombre;

// Keeps a reference to `option`, not a copy, so the caller's record must live as long as the
// dialog.
TDlg3DOption::TDlg3DOption(TOptionPac& option, QWidget* parent) : QDialog(parent), option_(option) {
    setObjectName("Dlg3DOption");
    setWindowTitle("Option du modèle 3D");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    LabTitre = Etiquette(this, Nom("LabTitre"), "Composant");
    QFont gras = LabTitre->font();
    gras.setBold(true);
    LabTitre->setFont(gras);

    PageControl = Nomme(new foundation::TJppPageControl(this), Nom("PageControl"));
    // The order of these five calls sets the tab indexes, and FormShow uses the numeric value of
    // `TypeOptionPac` as a tab index. A page added or moved here must keep the same position in
    // that enumeration, and `pages_` has room for five.
    CreerLed(gras);
    CreerCavalier();
    CreerSupport();
    CreerLogo();
    CreerQuartz();

    BitBtnOK = Bouton(this, Nom("BitBtnOK"), "OK");
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(LabTitre);
    principal->addWidget(PageControl, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnOK);
    principal->addLayout(boutons);
    setFixedSize(340, 300);
    // Comes last because FormShow dereferences controls of several pages as well as the title
    // label.
    FormShow();
}

// Page "LED": its colour, transparency and height.
void TDlg3DOption::CreerLed(const QFont& gras) {
    QWidget* led = Page(PageControl, Nom("TabLed"), "LED");
    auto* lLed = new QVBoxLayout(led);
    auto* titreLed = new QLabel("Led", led);
    titreLed->setFont(gras);
    lLed->addWidget(titreLed);
    auto* ligneCouleur = new QHBoxLayout;
    ligneCouleur->addWidget(new QLabel("Couleur", led));
    CPLed = Couleur(led, Nom("CPLed"), 0x0000FF);
    CPLed->setFixedSize(60, 20);
    ligneCouleur->addWidget(CPLed);
    ligneCouleur->addStretch();
    lLed->addLayout(ligneCouleur);
    // The 0 to 1 range matches the two captions below: 0 is opaque, 1 fully transparent, and the
    // entry starts halfway at 0.5.
    SNLed1 = Nombre(led, Nom("SNLed1"),
                    {.Texte = "Coef transparence",
                     .Min = 0,
                     .Max = 1,
                     .Pas = 0.1,
                     .Decimales = 2,
                     .Valeur = 0.5});
    SNLed1->SetSizeText(130);
    lLed->addWidget(SNLed1);
    lLed->addWidget(new QLabel("( 0 : Non transparent )", led));
    lLed->addWidget(new QLabel("( 1 : 100% transparent )", led));
    SNLed2 = Nombre(led, Nom("SNLed2"),
                    {.Texte = "Réhausser de",
                     .Unite = "mm",
                     .Min = 0,
                     .Max = 10,
                     .Pas = 1,
                     .Decimales = 2,
                     .Valeur = 5});
    lLed->addWidget(SNLed2);
    static_cast<QVBoxLayout*>(led->layout())->addStretch();
    // The bindings are filed under the option's kind, so FormShow and BitBtnOKClick can load or
    // read one page without knowing its controls.
    pages_[static_cast<int>(TTypeOptionPac::opLed)].Couleur(CPLed, KV_CHAMP(Led.Couleur));
    pages_[static_cast<int>(TTypeOptionPac::opLed)].Reel(SNLed1, KV_CHAMP(Led.CoefTransparence));
    pages_[static_cast<int>(TTypeOptionPac::opLed)].Reel(SNLed2, KV_CHAMP(Led.Rehausse));
}

// Page "Cavalier": a jumper on the header.
void TDlg3DOption::CreerCavalier() {
    QWidget* cavalier = Page(PageControl, Nom("TabCavalier"), "Cavalier");
    CBCavalier = Case(cavalier, Nom("CBCavalier"), "Cavalier sur barette");
    (new QVBoxLayout(cavalier))->addWidget(CBCavalier);
    static_cast<QVBoxLayout*>(cavalier->layout())->addStretch();
    pages_[static_cast<int>(TTypeOptionPac::opCavalier)].Case(CBCavalier,
                                                              KV_CHAMP(Cavalier.CavalierPresent));
}

// Page "Support": a socket under the chip.
void TDlg3DOption::CreerSupport() {
    QWidget* support = Page(PageControl, Nom("TabSupport"), "Support");
    CBSupport = Case(support, Nom("CBSupport"), "Circuit intégré sur support");
    (new QVBoxLayout(support))->addWidget(CBSupport);
    static_cast<QVBoxLayout*>(support->layout())->addStretch();
    pages_[static_cast<int>(TTypeOptionPac::opSupport)].Case(CBSupport,
                                                             KV_CHAMP(Support.SupportPresent));
}

// Page "Logo": the logo printed on the part.
void TDlg3DOption::CreerLogo() {
    QWidget* logo = Page(PageControl, Nom("TabLogo"), "Logo");
    auto* lLogo = new QVBoxLayout(logo);
    CBLogo = Case(logo, Nom("CBLogo"), "Utiliser un logo");
    CBoxLogo = Liste(logo, Nom("CBoxLogo"));
    for (const char* nom : kLogosModele)
        CBoxLogo->addItem(nom);
    // This choice stays in place when FormShow finds no stored logo name in the list.
    CBoxLogo->setCurrentText(kLogoParDefaut);
    lLogo->addWidget(CBLogo);
    lLogo->addWidget(CBoxLogo);
    // Qt emits `clicked` for user actions but not for `setChecked`, so FormShow has to call
    // ActiverLogo itself after loading.
    connect(CBLogo, &QCheckBox::clicked, this, [this] { CBLogoClick(); });
    static_cast<QVBoxLayout*>(logo->layout())->addStretch();
    // Only the check box is bound. The logo's name is carried by hand: FormShow selects it in the
    // list and BitBtnOKClick reads it back.
    pages_[static_cast<int>(TTypeOptionPac::opLogo)].Case(CBLogo, KV_CHAMP(NomLogo.Present));
}

// Page "Quartz": the height of the crystal.
void TDlg3DOption::CreerQuartz() {
    QWidget* quartz = Page(PageControl, Nom("TabQuartz"), "Quartz");
    SNQUartz = Nombre(quartz, Nom("SNQUartz"),
                      {.Texte = "Hauteur du quartz",
                       .Unite = "mm",
                       .Min = 1,
                       .Max = 30,
                       .Pas = 1,
                       .Decimales = 2,
                       .Valeur = 10});
    (new QVBoxLayout(quartz))->addWidget(SNQUartz);
    static_cast<QVBoxLayout*>(quartz->layout())->addStretch();
    pages_[static_cast<int>(TTypeOptionPac::opQuartz)].Reel(SNQUartz, KV_CHAMP(Quartz.Hauteur));
}

// Shows the one page that matches the request and fills it from the record.
void TDlg3DOption::FormShow() {
    const int page = static_cast<int>(option_.TypeOptionPac);
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, i == page);
    PageControl->setCurrentIndex(page);
    // Without remembered values the controls keep what they were created with (for instance 0.5, 5
    // mm and 10 mm), and OK then writes those to the record.
    if (option_.MemoireDispo) {
        pages_[page].Charger(option_);
        // A logo that the list does not hold leaves the list's own choice.
        if (option_.TypeOptionPac == TTypeOptionPac::opLogo && option_.NomLogo.Present &&
            CBoxLogo->findText(Q(option_.NomLogo.Nom)) >= 0)
            CBoxLogo->setCurrentText(Q(option_.NomLogo.Nom));
    }
    // The hints repeat the starting values given when the entries were created; change both
    // together.
    SNLed1->SetValeursHint(0.5);
    SNLed2->SetValeursHint(5);
    SNQUartz->SetValeursHint(10);
    LabTitre->setText(Q(option_.TitreDlg));
    // Must follow the loading above, since the list is enabled from the final state of the check
    // box.
    ActiverLogo();
}

void TDlg3DOption::ActiverLogo() {
    CBoxLogo->setEnabled(CBLogo->isChecked());
}

void TDlg3DOption::CBLogoClick() {
    ActiverLogo();
}

// Only the numeric entries of the requested kind are checked, because the other pages are hidden
// and the user could not correct them. A refused value returns early, with the dialog still open
// and the record unchanged.
void TDlg3DOption::BitBtnOKClick() {
    const TTypeOptionPac type = option_.TypeOptionPac;
    if (type == TTypeOptionPac::opLed &&
        (!SNLed1->ValeurValide(true) || !SNLed2->ValeurValide(true)))
        return;
    if (type == TTypeOptionPac::opQuartz && !SNQUartz->ValeurValide(true))
        return;
    pages_[static_cast<int>(type)].Lire(option_);
    // The name is stored even when the box is unticked; `Present` tells whether it counts, and
    // FormShow tests it before using the name.
    if (type == TTypeOptionPac::opLogo)
        option_.NomLogo.Nom = CBoxLogo->currentText().toStdString();
    // A failed save is reported but does not keep the dialog open: the record already holds the
    // new choices, so the caller still gets them and an accepted result.
    try {
        EnregistrerOptionPac(option_);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
    accept();
}

TDialogueOptionPac InstallerDialogueOptionPac(QWidget* parent) {
    // A QPointer turns null when the parent widget is destroyed, so a later request opens a dialog
    // without a parent instead of using a dangling pointer.
    QPointer<QWidget> proprietaire(parent);
    return DefinirDialogueOptionPac([proprietaire](TOptionPac& option) {
        TDlg3DOption dlg(option, proprietaire.data());
        // The routine returns true only after OK; Escape or the close box gives false, and
        // BitBtnOKClick has then not written to the record.
        return dlg.exec() == QDialog::Accepted;
    });
}

} // namespace render
