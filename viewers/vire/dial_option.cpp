/*
 * Edits a few of the viewer's options in a tabbed dialog whose controls act as the working copy.
 * The constructor fills them from the record, Button2Click changes the colour panels alone, and OK
 * gathers the controls into a new record, saves it and only then replaces the caller's. The
 * folders are shown as plain labels and cannot be edited here.
 */
#include "viewers/vire/dial_option.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/info_dialog.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/version.h"
#include "platform/errors.h"
#include "platform/utf8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewers::vire {

using namespace foundation::kit;
using foundation::Q;

// The record and the defaults are kept by reference, so both must outlive the dialog; the file
// name is the dialog's own copy.
TDlgOption::TDlgOption(QWidget* parent, TOption& option, const TOption& defaut,
                       std::string fichierIni, const std::array<std::string, 3>& dossiers)
    : QDialog(parent), option_(option), defaut_(defaut), fichierIni_(std::move(fichierIni)) {
    setObjectName("DlgOption");
    setWindowTitle("Options");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    JPP = Nomme(new foundation::TJppPageControl(this), Nom("JPP"));
    principal->addWidget(JPP);

    QWidget* pPref = Page(JPP, Nom("TabPreferences"), "Préférences");
    CB1 = Case(Dans(pPref), Nom("CB1"), "Fenêtre toujours visible");
    CB4 = Case(Dans(pPref), Nom("CB4"), "Copier le nom de l'empreinte dans le presse papier");
    CB3 = Case(Dans(pPref), Nom("CB3"), "Afficher le nom, la valeur... du composant");
    Disposition(pPref)->addStretch();

    QWidget* pDossiers = Page(JPP, Nom("TabDossiers"), "Dossiers");
    Etiquette(Dans(pDossiers), SansNom(), "Dossiers Rividuzov");
    // Addresses of the three members, so the loop can set them. For i = 1 and the folder
    // "/Lib/User/", LZaz2 reads "D2: /lib/user/"; the lower case is for display only.
    QLabel** lz[3] = {&LZaz1, &LZaz2, &LZaz3};
    for (int i = 0; i < 3; ++i)
        *lz[i] = Etiquette(Dans(pDossiers), Nom("LZaz" + std::to_string(i + 1)),
                           "D" + std::to_string(i + 1) + ": " + platform::Minuscules(dossiers[i]));
    for (const char* t : {"ATTENTION : Pour modifier ces dossiers,", "utiliser KORVALIN",
                          "( voir le fichier d'aide pour plus de détails )"})
        Etiquette(Dans(pDossiers), SansNom(), t);
    Disposition(pDossiers)->addStretch();

    QWidget* pCouleurs = Page(JPP, Nom("TabCouleurs"), "Couleurs");
    auto* grille = new QGridLayout;
    Disposition(pCouleurs)->addLayout(grille);
    // The captions must follow the order of the colour constants, because row i edits entry i + 1:
    // row 2, "Contour", edits entry 3, kContour. Entry 0 is not stored in the file and has no
    // panel.
    const char* noms[5] = {"Fond", "Grille", "Contour", "Pastille", "Numéro"};
    for (int i = 0; i < 5; ++i) {
        grille->addWidget(Etiquette(pCouleurs, SansNom(), noms[i]), i, 0);
        ColorPanel[i] =
            Couleur(pCouleurs, Nom("ColorPanel" + std::to_string(i + 1)), option_.Couleur[i + 1]);
        ColorPanel[i]->setMinimumSize(40, 18);
        grille->addWidget(ColorPanel[i], i, 1);
    }
    Button2 = Bouton(Dans(pCouleurs), Nom("Button2"), "Initialiser");
    Disposition(pCouleurs)->addStretch();

    // The button row belongs to the dialog, not to a page, so it stays in view on every tab.
    auto* bas = new QHBoxLayout;
    principal->addLayout(bas);
    Button1 = Bouton({this, bas}, Nom("Button1"), "A propos de...");
    bas->addStretch();
    BitBtn1 = Bouton({this, bas}, Nom("BitBtn1"), "OK");
    BitBtn2 = Bouton({this, bas}, Nom("BitBtn2"), "Annuler");
    BitBtn3 = Bouton({this, bas}, Nom("BitBtn3"), "Aide");
    foundation::ChargerGlyphesOKAnnulerAide(BitBtn1, BitBtn2, BitBtn3);
    // Enter triggers OK from most places in the dialog.
    BitBtn1->setDefault(true);

    // The controls are set once, here; later changes stay in them until OK reads them back.
    CB1->setChecked(option_.StayOnTop);
    CB3->setChecked(option_.AfficherChamp);
    CB4->setChecked(option_.PressePap);

    connect(BitBtn1, &QPushButton::clicked, this, &TDlgOption::OK);
    // Cancel needs no undoing, since neither the record nor the file has been touched.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] { foundation::AfficherAide(1, "Options"); });
    connect(Button2, &QPushButton::clicked, this, &TDlgOption::Button2Click);
    // The information box is modal and closes back to this dialog, with the user's pending changes
    // still in the controls.
    connect(Button1, &QPushButton::clicked, this, [this] {
        foundation::TDlgInfo info(this, "Vire", foundation::VersionLogiciel(), 1);
        info.exec();
    });
}

void TDlgOption::Button2Click() {
    // Only the panels: the record changes at OK.
    for (int i = 0; i < 5; ++i)
        ColorPanel[i]->SetColor(defaut_.Couleur[i + 1]);
}

void TDlgOption::OK() {
    // Starts from a copy of the record, so the fields without a control, such as the window
    // geometry and colour 0, keep their values.
    TOption o = option_;
    for (int i = 0; i < 5; ++i)
        o.Couleur[i + 1] = ColorPanel[i]->Color();
    o.StayOnTop = CB1->isChecked();
    o.PressePap = CB4->isChecked();
    o.AfficherChamp = CB3->isChecked();
    // The file is written before the record changes. If that fails, the user sees the message, the
    // dialog stays open with its choices, and the record remains as it was.
    try {
        EcrireOptions(o, fichierIni_);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return;
    }
    // Reached only after a successful save; accept makes exec return Accepted, on which the caller
    // applies the new options.
    option_ = o;
    accept();
}

} // namespace viewers::vire
