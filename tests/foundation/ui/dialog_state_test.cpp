/*
 * Saves a dialog's controls to an ini file with EcrireDlgIni, puts them back with LireDlgIni, and
 * checks both the bytes written and the state read. The section is named after the dialog and the
 * keys after its controls, so object names decide what is found. FormeTest supplies the dialog,
 * Remplir gives it values, and hand-written files cover stale or missing keys. The calls whose
 * tests check the window's placement pass true as the last argument.
 */
#include "foundation/ui/dialog_state.h"

#include "foundation/errors.h"
#include "foundation/ui/choice_controls.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace foundation;

namespace {

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Ecrire(const std::string& chemin, const std::string& octets) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(chemin, std::ios::binary) << octets;
}

// A dialog holding one control of every kind, as a dialog builds them.
struct FormeTest : QDialog {
    // itemsCoches sets how many items the check list gets, all checked, so a test can build a list
    // longer than the saved one. The controls get their parent from the layout and are deleted
    // with the dialog.
    FormeTest(int itemsCoches = 3) {
        setObjectName("DlgTest");
        auto* l = new QVBoxLayout(this);
        auto ajouter = [&](QWidget* w, const char* nom) {
            w->setObjectName(nom);
            l->addWidget(w);
        };
        ajouter(CB1 = new QCheckBox("Miroir"), "CB1");
        ajouter(RB1 = new QRadioButton("Dessus"), "RB1");
        ajouter(RB2 = new QRadioButton("Dessous"), "RB2");
        ajouter(CBox1 = new QComboBox, "CBox1");
        CBox1->addItems({"mm", "pouce", "mil"});
        ajouter(LB1 = new QListWidget, "LB1");
        LB1->addItems({"Cuivre", "Composants"});
        ajouter(CLB1 = new TCheckListBox, "CLB1");
        for (int i = 0; i < itemsCoches; ++i)
            CLB1->AddItem(QString("Couche %1").arg(i), true);
        ajouter(RG1 = new TRadioGroup, "RG1");
        RG1->SetItems({"Noir et blanc", "Couleur"});
        ajouter(SN1 = new TSaisieNombre, "SN1");
        ajouter(SN2 = new TSaisieNombre, "SN2");
        SN2->SetMode(TModeSN::mReal);
        ajouter(Edit1 = new QLineEdit, "Edit1");
        ajouter(Edit02 = new QLineEdit, "Edit02");
        // A password entry, whose text must neither be written to the file nor read from it.
        Edit02->setEchoMode(QLineEdit::Password);
        ajouter(CP1 = new TColorPanel, "CP1");
        ajouter(Compte = new QSpinBox, "Compte"); // a kind the file does not keep
        ajouter(Pages = new TJppPageControl, "Pages");
        // CB2 sits on a page of the tab control, so the search for controls has to go deeper than
        // the dialog's own children.
        auto* page = new QWidget;
        auto* lp = new QVBoxLayout(page);
        CB2 = new QCheckBox("Sur la page");
        CB2->setObjectName("CB2");
        lp->addWidget(CB2);
        Pages->addTab(page, "Préférences");
        setGeometry(100, 80, 400, 300);
    }
    QCheckBox* CB1;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QComboBox* CBox1;
    QListWidget* LB1;
    TCheckListBox* CLB1;
    TRadioGroup* RG1;
    TSaisieNombre* SN1;
    TSaisieNombre* SN2;
    QLineEdit* Edit1;
    QLineEdit* Edit02;
    TColorPanel* CP1;
    QSpinBox* Compte;
    TJppPageControl* Pages;
    QCheckBox* CB2;
};

// Moves controls off their initial state, so that the same values found later in a fresh dialog
// can only come from the file.
void Remplir(FormeTest& f) {
    f.CB1->setChecked(true);
    f.RB2->setChecked(true);
    f.CBox1->setCurrentIndex(2);
    f.LB1->setCurrentRow(1);
    f.CLB1->setCurrentRow(0);
    f.CLB1->SetChecked(1, false);
    f.RG1->SetItemIndex(1);
    f.SN1->SetValeurI(7);
    f.SN2->SetValeurR(2.5);
    f.Edit1->setText("Résumé");
    f.Edit02->setText("motdepasse");
    f.CP1->SetColor(0xFF0000);
    f.Compte->setValue(5);
    f.CB2->setChecked(true);
}

// Counts the frame in, as pos() does for a window. A frame 400 wide on a screen 1000 wide gives
// (1000 - 400) / 2 = 300.
QPoint Centre(const QWidget& w) {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    return {(ecran.width() - w.frameGeometry().width()) / 2,
            (ecran.height() - w.frameGeometry().height()) / 2};
}

} // namespace

TEST(EtatDialogueFenetre, FichierEgalAuFichierDeReference) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    FormeTest f;
    Remplir(f);
    EcrireDlgIni(&f, chemin, true);
    const std::string attendu = Contenu(std::string(KV_TEST_DATA) + "/foundation/ui/dlg_test.ini");
    // A missing reference reads as empty and would match an empty result without this check.
    ASSERT_FALSE(attendu.empty());
    EXPECT_EQ(Contenu(chemin), attendu);
    EXPECT_EQ(Contenu(chemin).find("motdepasse"), std::string::npos);

    FormeTest g;
    LireDlgIni(&g, chemin, true);
    EXPECT_TRUE(g.CB1->isChecked());
    EXPECT_TRUE(g.RB2->isChecked());
    EXPECT_EQ(g.CBox1->currentIndex(), 2);
    EXPECT_EQ(g.LB1->currentRow(), 1);
    EXPECT_TRUE(g.CLB1->Checked(0));
    EXPECT_FALSE(g.CLB1->Checked(1));
    EXPECT_EQ(g.RG1->ItemIndex(), 1);
    EXPECT_EQ(g.SN1->ValeurI(), 7);
    EXPECT_EQ(g.SN2->ValeurR(), 2.5);
    EXPECT_EQ(g.Edit1->text().toStdString(), "Résumé");
    EXPECT_EQ(g.CP1->Color(), 0xFF0000);
    EXPECT_TRUE(g.CB2->isChecked());
    // The spin box held 5 when the first dialog was saved, but its kind is not kept, so it stays
    // at Qt's initial 0.
    EXPECT_EQ(g.Compte->value(), 0);
    EXPECT_EQ(g.pos(), QPoint(100, 80));
    EXPECT_EQ(g.size(), QSize(400, 300));
}

TEST(EtatDialogueFenetre, ClesManquantesItemsEnPlusEtIndexPerimes) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    // The section differs in case from DlgTest and is still found. Item states use the list's name
    // plus the index: CLB10 is item 0 and CLB11 is item 1, while CLB1 alone is no item's state.
    // Retire names no control and is ignored.
    Ecrire(chemin, "[dlgtest]\r\nCB1=1\r\nCBox1=7\r\nLB1=-1\r\nRG1=9\r\nCLB1=0\r\nCLB10=1\r\n"
                   "CLB11=0\r\nSN1=abc\r\nSN2=3\r\nEdit02=secret\r\nRetire=1\r\n");
    FormeTest f(4);
    f.CBox1->setCurrentIndex(1);
    f.LB1->setCurrentRow(1);
    f.RG1->SetItemIndex(0);
    f.SN1->SetValeurI(4);
    f.Edit1->setText("conçu");
    LireDlgIni(&f, chemin, false);
    EXPECT_TRUE(f.CB1->isChecked());
    EXPECT_EQ(f.CBox1->currentIndex(), 1); // 7 names no item
    // Unlike the 7 above, -1 is accepted and means no row, so the row set before is cleared.
    EXPECT_EQ(f.LB1->currentRow(), -1);
    // 9 is past the two items, so the choice set before stays.
    EXPECT_EQ(f.RG1->ItemIndex(), 0);
    EXPECT_TRUE(f.CLB1->Checked(0));
    EXPECT_FALSE(f.CLB1->Checked(1));
    EXPECT_FALSE(f.CLB1->Checked(2)); // more items than keys: unchecked
    EXPECT_FALSE(f.CLB1->Checked(3));
    EXPECT_EQ(f.SN1->ValeurI(), 0);                    // a text in an integer key reads as 0
    EXPECT_EQ(f.SN2->ValeurR(), 3);                    // an integer read by a real entry
    EXPECT_EQ(f.Edit1->text().toStdString(), "conçu"); // no key: as designed
    // The file holds a value for this password entry, but it is not loaded.
    EXPECT_TRUE(f.Edit02->text().isEmpty());
    EXPECT_FALSE(f.RB1->isChecked());
}

TEST(EtatDialogueFenetre, Positions) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    struct Cas {
        const char* contenu;
        bool maximise;
        bool centre;
    };
    const Cas cas[] = {
        {nullptr, false, true},                                  // no file
        {"[Autre]\r\nleft=1\r\n", false, true},                  // no section
        {"[DlgTest]\r\nleft=9000\r\ntop=9000\r\n", false, true}, // on no screen
        {"[DlgTest]\r\nleft=-5000\r\ntop=20\r\nwidth=300\r\n", false, true},
        {"[DlgTest]\r\nleft=10\r\ntop=20\r\nstate=2\r\n", true, false},
    };
    for (const Cas& c : cas) {
        // Each case starts without a file; remove accepts one that is not there, as on the first
        // turn.
        std::filesystem::remove(chemin);
        if (c.contenu != nullptr)
            Ecrire(chemin, c.contenu);
        FormeTest f;
        // Neither the built position nor the expected centre, so a dialog left unmoved is noticed.
        f.move(3, 4);
        LireDlgIni(&f, chemin, true);
        EXPECT_EQ(f.isMaximized() || (f.windowState() & Qt::WindowMaximized), c.maximise);
        // Centre uses the size the dialog has after loading, so a width read from the file does
        // not upset the comparison.
        if (c.centre) {
            EXPECT_EQ(f.pos(), Centre(f)) << (c.contenu ? c.contenu : "none");
        }
        if (c.maximise) {
            EXPECT_EQ(f.size(), QSize(400, 300)); // normal bounds as designed
        }
    }
}

TEST(EtatDialogueFenetre, ValeursIsoleesParForme) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("korvalin_dlg.ini");
    FormeTest f;
    // No file exists yet, which counts as no section; the write below creates both.
    EXPECT_FALSE(SectionDlgExiste(&f, chemin));
    EcrireReelDlg(&f, chemin, "fzoom", 1.5);
    EXPECT_TRUE(SectionDlgExiste(&f, chemin));
    EXPECT_EQ(LireReelDlg(&f, chemin, "fzoom", 0), 1.5);
    EXPECT_EQ(Contenu(chemin), "[DlgTest]\r\nfzoom=1.5\r\n");
    // No file can be created under /proc, even by root, so the write fails whoever runs the test.
    EXPECT_THROW(EcrireDlgIni(&f, "/proc/nulle/part_dlg.ini", false), EFichier);
}
