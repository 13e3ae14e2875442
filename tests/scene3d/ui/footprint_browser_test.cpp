// Orbisk's footprint browser: the library folders, the drawing of one or
// every footprint, the search, the opening on a package and the name
// handed back.
#include "scene3d/ui/footprint_browser.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "foundation/version.h"
#include "render/footprint_cells.h"
#include "tests/support/footprint_files.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace scene3d;
using test_support::VariableTemporaire;
namespace fs = std::filesystem;

std::string S(const QString& s) {
    return s.toStdString();
}

// Fixture for the browser tests. GoogleTest builds a new one for each test, and its members are
// initialised in the order written: tmp comes first because the environment variables and both
// library paths are built from it. The variables point into tmp so that settings looked up through
// them stay out of the real home.
class Navigateur : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("donnees")};
    // This and ancienDossier are copied during construction, before SetUp changes the process-wide
    // values, so TearDown can put them back for the next test.
    std::string ancienExe = foundation::CheminExe();
    foundation::TOptionDossier ancienDossier = foundation::OptionDossierCourant();
    std::string d1 = tmp.Fichier("lib/D1") + "/";
    std::string d2 = tmp.Fichier("lib/D2") + "/";
    test_support::EnregistreurMessages messages;

    void SetUp() override {
        fs::create_directories(tmp.Fichier("home"));
        fs::create_directories(tmp.Fichier("bin"));
        foundation::DefinirCheminExe(tmp.Fichier("bin") + "/orbisk");
        foundation::InitialiserVersion(foundation::TSoft::OB3);
        // The defaults go in first; Dossiers, called last, then replaces the three library
        // folders, whatever the defaults were.
        foundation::DossiersParDefaut(foundation::OptionDossierCourant(), foundation::TSoft::OB3);
        for (const char* f : {"DIL/DIL14.cps", "DIL/DIL8.cps", "CMS/SO8.cps"})
            Empreinte(d1 + f, 3);
        // D2 holds footprints but no sub-folder.
        Empreinte(d2 + "DIL14.cps", 5);
        // The third path is never created, which gives the tests their unreachable folder. The
        // DIL14 of D2 has 5 pads against 3 in D1, so a test can tell which of the two files was
        // loaded.
        Dossiers(d1, d2, tmp.Fichier("lib/absent") + "/");
    }
    void TearDown() override {
        foundation::OptionDossierCourant() = ancienDossier;
        foundation::DefinirCheminExe(ancienExe);
    }
    // The name written inside the footprint is the file name without folder or extension:
    // "DIL/DIL14.cps" gives "DIL14". Parent folders are created on the way.
    static void Empreinte(const std::string& chemin, int pastilles) {
        fs::create_directories(fs::path(chemin).parent_path());
        test_support::EcrireEmpreinteEnLigne(chemin, fs::path(chemin).stem().string(), pastilles);
    }
    // Works on the shared option through a reference and then writes it out, so the values in
    // memory and the stored ones agree.
    static void Dossiers(const std::string& a, const std::string& b, const std::string& c) {
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        o.KV_RepZaz1 = a;
        o.KV_RepZaz2 = b;
        o.KV_RepZaz3 = c;
        foundation::EcrireOptionDossier();
    }
    // Keeps the row order, so comparing with a vector checks the sorting as well as the content.
    static std::vector<std::string> Lignes(const QListWidget* l) {
        std::vector<std::string> r;
        for (int i = 0; i < l->count(); ++i)
            r.push_back(S(l->item(i)->text()));
        return r;
    }
};

TEST_F(Navigateur, DossiersEtSousDossiers) {
    // SetUp created DIL before CMS, yet CMS is expected first: the list does not follow the order
    // of creation.
    TDlg135 d;
    // Folder 1 is current, its first sub-folder listed.
    EXPECT_EQ(Lignes(d.LBDir), (std::vector<std::string>{"CMS", "DIL"}));
    EXPECT_EQ(Lignes(d.FLB), (std::vector<std::string>{"SO8"}));
    EXPECT_TRUE(d.RB2->isChecked());
    d.LBDir->setCurrentRow(1);
    // setCurrentRow emits no click signal, so the handler is called by hand.
    d.LBDirClick();
    // "DIL14" precedes "DIL8" because the names compare as text, '1' before '8', and not as
    // numbers.
    EXPECT_EQ(Lignes(d.FLB), (std::vector<std::string>{"DIL14", "DIL8"}));
    EXPECT_EQ(S(d.LabDir2->text()), "DIL");
    // Footprints but no sub-folder: said so, and no file listed.
    d.ChoisirDossier(2);
    EXPECT_EQ(Lignes(d.LBDir), (std::vector<std::string>{"Aucun sous-dossier", d2}));
    EXPECT_EQ(d.FLB->count(), 0);
    // A missing folder: the folder cannot be reached.
    d.ChoisirDossier(3);
    // Fatal on purpose: item(0) returns null on an empty list and the next line dereferences it.
    ASSERT_GT(d.LBDir->count(), 2);
    EXPECT_EQ(S(d.LBDir->item(0)->text()), "Accès impossible");
    EXPECT_EQ(d.FLB->count(), 0);
    // A click on a file draws that footprint alone.
    d.ChoisirDossier(1);
    // Going back to folder 1 lists its first sub-folder, CMS, again, so row 0 is SO8.
    d.FLB->setCurrentRow(0);
    d.FLBClick();
    EXPECT_TRUE(d.RB1->isChecked());
    EXPECT_FALSE(d.Co->IsVide());
    EXPECT_EQ(d.Abreviation, "SO8");
    EXPECT_TRUE(d.BtnOK->isEnabled());
}

TEST_F(Navigateur, OuvertSurUnBoitierTrouveDansD1EtD2) {
    TDlg135 d;
    // The flag and the name must be set before show(): the test never calls Chercher itself and
    // expects the results as soon as the window is shown.
    d.Action_OuvrirEtVoirBoitier = true;
    d.Boitier = "DIL14";
    d.show();
    EXPECT_EQ(d.Pages->currentWidget(), d.PageRecherche);
    EXPECT_EQ(S(d.EditC->text()), "DIL14");
    EXPECT_EQ(Lignes(d.LBC), (std::vector<std::string>{"D1:  DIL/DIL14.cps", "D2:  DIL14.cps"}));
    // The one found last is shown.
    EXPECT_EQ(d.LBC->currentRow(), 1);
    EXPECT_EQ(d.OldFile, d2 + "DIL14.cps");
    // Five pads prove that the drawing comes from D2; the D1 file would give three.
    EXPECT_EQ(d.Co->LPa.Count(), 5);
    EXPECT_EQ(S(d.LabDir1->text()), d2);
    EXPECT_TRUE(d.RB1->isChecked());
}

TEST_F(Navigateur, RecherchesRefusees) {
    TDlg135 d;
    // Each case breaks one condition only: the first has folders ticked but no text, the second
    // has a text but no folder ticked.
    struct Cas {
        const char* texte;
        bool c1, c2, c3;
        const char* message;
    } const cas[] = {
        {"", true, true, false, "Le texte à rechercher ne peut être vide"},
        {"DIL", false, false, false, "Il faut sélectionner au minimum un dossier"},
    };
    for (const Cas& c : cas) {
        // Emptied on each turn so that the count of one below covers this search alone.
        messages.messages.clear();
        d.EditC->setText(c.texte);
        d.CBC1->setChecked(c.c1);
        d.CBC2->setChecked(c.c2);
        d.CBC3->setChecked(c.c3);
        d.Chercher();
        ASSERT_EQ(messages.Textes().size(), 1u) << c.texte;
        EXPECT_EQ(messages.Textes()[0], c.message);
        EXPECT_EQ(d.LBC->count(), 0);
    }
}

TEST_F(Navigateur, ChoixPuisFermetureParLaBarreDeTitre) {
    std::string choisi;
    // A reference to a dialog that outlives the test. OuvrirNavigateur is not given it, so the
    // timers below work only because it opens this same instance.
    TDlg135& d = Dlg135();
    d.ChoisirBoitier = [&](const std::string& nom) { choisi = nom; };
    // A choice: OK in "Un composant".
    QTimer::singleShot(0, [&] {
        d.FLB->setCurrentRow(0);
        d.FLBClick();
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    });
    std::string boitier;
    EXPECT_EQ(OuvrirNavigateur(nullptr, false, boitier), kModalOK);
    EXPECT_EQ(boitier, "SO8");
    EXPECT_EQ(choisi, "SO8");
    // Closed by its title bar the next time: not the previous choice.
    QTimer::singleShot(0, [&] { d.close(); });
    // A marker value: finding it unchanged shows that closing leaves the caller's name alone.
    boitier = "x";
    EXPECT_EQ(OuvrirNavigateur(nullptr, false, boitier), kModalClose);
    EXPECT_EQ(boitier, "x");
    // The Close button.
    QTimer::singleShot(0, [&] { QTest::mouseClick(d.BtnClose, Qt::LeftButton); });
    EXPECT_EQ(OuvrirNavigateur(nullptr, false, boitier), kModalClose);
    // The callback holds a reference to the local choisi, so it must be removed before the test
    // returns.
    d.ChoisirBoitier = nullptr;
}

TEST_F(Navigateur, CellulesDeTousLesComposants) {
    // Twelve footprints, R10 to R21, join the SO8 of SetUp, hence the 13 files below.
    for (int i = 0; i < 12; ++i)
        Empreinte(d1 + "CMS/R" + std::to_string(10 + i) + ".cps", 2);
    TDlg135 d;
    d.resize(900, 700);
    d.show();
    d.LBDir->setCurrentRow(0);
    d.LBDirClick();
    ASSERT_EQ(d.FLB->count(), 13);
    ASSERT_TRUE(d.RB2->isChecked());
    d.SN1->SetValeurI(5);
    ASSERT_EQ(d.NbComposantParLigne, 5);
    // With 5 per row over 500 pixels, the cells are 100 pixels square and
    // the 7th footprint lies in the second row, second column.
    EXPECT_EQ(render::CelluleSous(150, 150, 0, 500, 5, 13), 6);
    // The real cell side depends on the viewport width. One and a half sides is the middle of the
    // second cell in both directions, away from the borders where rounding could matter.
    const int a = d.SBP->viewport()->width() / 5;
    EXPECT_EQ(d.CelluleSous(a + a / 2, a + a / 2), 6);
    // A click on that cell chooses its footprint (R10 to R21, then SO8).
    d.SourisAppuyee(Qt::LeftButton, a + a / 2, a + a / 2);
    EXPECT_EQ(d.Modal_Result, kModalOK);
    // Index 6 counted from R10 is R16.
    EXPECT_EQ(d.Boitier, "R16");
}

TEST_F(Navigateur, SeulsLesComposantsALEcranSontLus) {
    // One footprint is written and then copied 499 times. The numbers run from 1000 to 1499, and
    // with SO8 the folder holds 501 files.
    Empreinte(d1 + "CMS/C1000.cps", 2);
    for (int i = 1; i < 500; ++i)
        fs::copy_file(d1 + "CMS/C1000.cps", d1 + "CMS/C" + std::to_string(1000 + i) + ".cps");
    TDlg135 d;
    d.resize(900, 700);
    d.show();
    d.LBDir->setCurrentRow(0);
    d.LBDirClick();
    ASSERT_EQ(d.FLB->count(), 501);
    d.Redessiner();
    QApplication::processEvents();
    const int a = d.SBP->viewport()->width() / d.NbComposantParLigne;
    // Upper bound on the cells in view: the whole rows that fit, plus two for rows cut at the top
    // and bottom. A height of 650 with cells of 100 gives 6 + 2 = 8 rows, or 40 footprints at 5
    // per row.
    const int visibles = (d.SBP->viewport()->height() / a + 2) * d.NbComposantParLigne;
    // Without this check, a drawing that read nothing would also pass the upper bound.
    EXPECT_GT(d.NbLectures, 0);
    EXPECT_LE(d.NbLectures, visibles);
    EXPECT_TRUE(d.SBP->verticalScrollBar()->maximum() > 0);
}

} // namespace
