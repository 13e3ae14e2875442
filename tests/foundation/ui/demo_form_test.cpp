// A form holding every control of the kit, grabbed as a picture so its look
// can be checked; the picture kept in the tests' data is the reference.
#include "foundation/fonts.h"
#include "foundation/ui/choice_controls.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/wait_window.h"
#include "tests/support/ui/picture_comparison.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace foundation;

namespace {

// Returns a form without a parent, which the caller must delete. The controls are created without
// one too and get it when they are added to a layout or a tab, so deleting the form deletes them
// all.
QWidget* FormeDemo() {
    auto* forme = new QWidget;
    forme->setObjectName("DlgDemo");
    forme->setWindowTitle("Démonstration");
    auto* l = new QGridLayout(forme);
    auto* sn1 = new TSaisieNombre;
    sn1->setObjectName("SN1");
    sn1->SetTexte1("Largeur de piste");
    sn1->SetTexte2("mm");
    sn1->SetMode(TModeSN::mReal);
    sn1->SetValeurR(0.25);
    auto* sn2 = new TSaisieNombre;
    sn2->setObjectName("SN2");
    sn2->SetTexte1("Nombre de copies");
    sn2->SetTexte2("");
    // Unlike the first entry, this one takes an integer and hides its second text, so the picture
    // holds both looks.
    sn2->SetAfficherT2(false);
    sn2->SetValeurI(2);
    auto* police = new TSaisiePolice;
    police->setObjectName("SP1");
    police->setFixedSize(320, 44);
    police->SetPolice({"Arial", 300, 0, 0x800000, platform::fsBold});
    police->SetVisibleBtnGISHV(true);
    auto* absente = new TSaisiePolice;
    absente->setObjectName("SP2");
    absente->setFixedSize(320, 44);
    // A family name not expected to be installed, to show how the entry looks with a font it
    // cannot find.
    absente->SetPolice({"Police Imaginaire", 0, 0, 0, 0});
    auto* couleur = new TColorPanel;
    couleur->setObjectName("CP1");
    couleur->setFixedSize(89, 25);
    // From the high byte down, blue 00, green AA and red FF: an orange.
    couleur->SetColor(0x00AAFF);
    auto* groupe = new TRadioGroup;
    groupe->setObjectName("RG1");
    groupe->setTitle("Couleurs");
    groupe->SetItems({"Noir et blanc", "Niveaux de gris", "Couleur"});
    // Indexes start at 0, so 2 picks "Couleur".
    groupe->SetItemIndex(2);
    auto* liste = new TCheckListBox;
    liste->setObjectName("CLB1");
    liste->AddItem("Cuivre", true);
    liste->AddItem("Composants", false);
    liste->AddItem("Sérigraphie", true);
    liste->setFixedHeight(70);
    auto* cb = new QCheckBox("Miroir");
    cb->setObjectName("CB1");
    cb->setChecked(true);
    auto* combo = new QComboBox;
    combo->setObjectName("CBox1");
    combo->addItems({"mm", "pouce"});
    auto* edit = new QLineEdit("Carte mère");
    edit->setObjectName("Edit1");
    auto* pages = new TJppPageControl;
    pages->setObjectName("PC1");
    pages->addTab(new QLabel("  Préférences du programme"), "Préférences");
    pages->addTab(new QLabel("  Dossiers"), "Dossiers");
    pages->addTab(new QLabel("  Couleurs"), "Couleurs");
    pages->setFixedSize(330, 90);
    auto* arbre = new QTreeWidget;
    arbre->setFixedSize(150, 90);
    auto* pagesArbre = new TJppPageControl;
    pagesArbre->setObjectName("PC2");
    pagesArbre->addTab(new QLabel("  Page des dossiers"), "Dossiers");
    pagesArbre->addTab(new QLabel("  Page des couleurs"), "Couleurs");
    pagesArbre->setFixedSize(230, 90);
    // The tree and the pages are separate widgets; this call links them, and the row built below
    // puts them side by side.
    pagesArbre->AvecTreeView(arbre);
    pagesArbre->SelectionnerTabSheet(2);

    l->addWidget(sn1, 0, 0);
    l->addWidget(sn2, 1, 0);
    l->addWidget(cb, 2, 0);
    l->addWidget(combo, 3, 0);
    l->addWidget(edit, 4, 0);
    l->addWidget(couleur, 5, 0);
    // The last two numbers are the rows and columns covered. The group takes rows 6 and 7, level
    // with pages in row 6 and bas in row 7 of the other column.
    l->addWidget(groupe, 6, 0, 2, 1);
    l->addWidget(police, 0, 1, 2, 1);
    l->addWidget(absente, 2, 1, 2, 1);
    l->addWidget(liste, 4, 1, 2, 1);
    l->addWidget(pages, 6, 1);
    auto* bas = new QWidget;
    auto* lb = new QHBoxLayout(bas);
    // The default margins would inset this row from the controls above it.
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(arbre);
    lb->addWidget(pagesArbre);
    l->addWidget(bas, 7, 1);
    return forme;
}

} // namespace

TEST(FormeDemonstration, Capture) {
    // The screen fonts are shared by the process: set before the form is built, emptied on the
    // last line. The checks between are EXPECT ones, which go on after a failure, so that last
    // line is still reached.
    DefinirPolicesEcranQt();
    std::unique_ptr<QWidget> forme(FormeDemo());
    forme->show();
    const QPixmap image = forme->grab();
    EXPECT_GT(image.width(), 500);
    EXPECT_GT(image.height(), 300);
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(
        image.toImage(), QString(KV_TEST_DATA) + "/foundation/ui/demo_form.png"));

    TWait wait;
    wait.ShowWithBar("Lecture du vardo", true, true);
    wait.SetMax(10);
    wait.Inc(4);
    wait.SetTextAction("Composants");
    EXPECT_GT(wait.grab().width(), 500);
    // With this variable set, the run writes the wait window's picture into the tests' data; the
    // check itself rests on the width alone.
    if (std::getenv("KV_ECRIRE_IMAGES_REVUES") != nullptr)
        wait.grab().save(QString(KV_TEST_DATA) + "/foundation/ui/wait_window.png", "PNG");
    wait.hide();
    DefinirPolicesEcran({});
}
