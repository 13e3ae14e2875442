/*
 * Drives a real TDlg135 over small footprint libraries written into the temporary home, and checks
 * its search, folder browsing, preview grid, 3D association labels and hand-over to the board. The
 * fixtures write the files and store the folder options before a test constructs the dialog, which
 * then finds them at start. Tests act on it with simulated clicks or call its handlers directly,
 * then read its public fields and labels. FenetreFactice, plugged in through the dialog's Fenetre
 * pointer, records the footprint that would be placed. Sizes, pictures and read counters are
 * meaningful only once the dialog is shown and its events are processed.
 */
#include "board/dialogs/footprint_search_dialog.h"
#include "footprint_library_fixture.h"
#include "foundation/folder_options.h"
#include "foundation/footprint_search.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "tests/support/ui/picture_comparison.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;
using dialogs::TDlg135;
using ui_test::EnregistreurMessages;

// The board window: keeps what it is handed to place.
class FenetreFactice : public dialogs::IRecepteurComposant {
public:
    // Copies out the few values the tests compare, so nothing refers to the component after the
    // call. The counter tells one delivery from none or from two.
    void PlacerNewComposant(const model::TComposant& c) override {
        ++nbRecus;
        nom = c.Champ[1].Text;
        origine = c.Origine;
        nbPastilles = c.LPa.Count();
    }
    int nbRecus = 0;
    std::string nom;
    platform::TPoint origine{};
    int nbPastilles = 0;
};

// Three footprints, each in its own sub-folder of D1, with D2 present but empty and the third
// folder unset. The names serve the search for "res": it occurs inside Presse, in capitals in
// RES_0805, and for other.cps only in the name of its folder.
class FixtureRecherche : public FixtureBibliotheque {
protected:
    // The base SetUp comes first because it fills d1 and d2, which the paths below are built from.
    void SetUp() override {
        FixtureBibliotheque::SetUp();
        fs::create_directories(d1 + "res");
        fs::create_directories(d1 + "divers");
        fs::create_directories(d1 + "resist");
        fs::create_directories(d2);
        Empreinte(d1 + "res/RES_0805.cps", "R1", 2);
        Empreinte(d1 + "divers/Presse.cps", "P1", 3);
        Empreinte(d1 + "resist/other.cps", "O1", 1);
        DefinirDossiers(d1, d2, "");
    }
    // The library folders, and the 3D folders in the temporary home.
    void DefinirDossiers(const std::string& a, const std::string& b, const std::string& c) {
        // This is the shared options object, so the 3D folders have to be set before the base
        // version is called: that call writes the settings file.
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        o.KV3D_DAT = tmp.Fichier("3d") + "/";
        o.KV3D_Vignette = tmp.Fichier("3d/vignettes") + "/";
        FixtureBibliotheque::DefinirDossiers(a, b, c);
    }
    // A footprint of `n` pads with its value hidden and its fields below it.
    static void Empreinte(const std::string& chemin, const std::string& nom, int n) {
        // The change is applied to the component in memory before the file is written, so the
        // hidden value and the moved fields are what the dialog reads back.
        FixtureBibliotheque::Empreinte(chemin, nom, n, [](model::TComposant& c) {
            c.Champ[2].Visible = false;
            c.PlacerChampDessous();
        });
    }
    // Keeps the rows in display order, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<std::string> Lignes(const QListWidget* l) {
        std::vector<std::string> r;
        for (int i = 0; i < l->count(); ++i)
            r.push_back(l->item(i)->text().toStdString());
        return r;
    }
    // Repaints the preview now.
    static void Peindre(TDlg135& d) {
        // The events are processed before returning, so a paint still queued is done by the time a
        // test reads the picture, the scroll range or the read counter.
        d.Redessiner();
        QCoreApplication::processEvents();
    }
    // Goes through the button and not a handler, so the search also needs BitBtnC1 to be enabled:
    // a disabled button ignores the click.
    static void Chercher(TDlg135& d, const std::string& texte) {
        d.EditC->setText(QString::fromStdString(texte));
        QTest::mouseClick(d.BitBtnC1, Qt::LeftButton);
    }
};

// The match ignores case and may fall inside a word, but it looks at the file name alone:
// resist/other.cps is not listed although its folder contains "res".
TEST_F(FixtureRecherche, LaRechercheTrouveLeNomSansLeDossier) {
    TDlg135 d;
    d.show();
    Chercher(d, "res");
    EXPECT_EQ(Lignes(d.LBC),
              (std::vector<std::string>{"D1:  divers/Presse.cps", "D1:  res/RES_0805.cps"}));
    ASSERT_EQ(d.SLC_R.Count(), 2);
    // SLC_R holds the full paths in the same order as the rows of LBC, so index 1 is RES_0805 in
    // both.
    EXPECT_EQ(d.SLC_R[1], d1 + "res/RES_0805.cps");
    EXPECT_EQ(d.OldRecherche, dialogs::TOldRecherche::orR);
    EXPECT_TRUE(d.BitBtnC1->isEnabled());
    EXPECT_FALSE(d.BitBtnC2->isEnabled());
}

TEST_F(FixtureRecherche, UnResultatChoisiEstPlaceSurLeCircuit) {
    TDlg135 d;
    d.show();
    Chercher(d, "0805");
    ASSERT_EQ(d.LBC->count(), 1);
    // Single mode is chosen before the row, so that the click shows this one footprint and OK can
    // hand it over.
    d.RB1->setChecked(true);
    d.LBC->setCurrentRow(0);
    // Called by hand because setCurrentRow moves the selection without being a click.
    d.LBCClick();
    EXPECT_EQ(d.LabSym->text(), "RES_0805");
    EXPECT_EQ(d.LabDir2->text(), "res");
    FenetreFactice f;
    d.Fenetre = &f;
    QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    ASSERT_EQ(f.nbRecus, 1);
    EXPECT_EQ(f.nom, "R1");
    EXPECT_EQ(f.nbPastilles, 2);
    // The origin has to arrive as {100, 200} even though the footprint has already been shown in
    // the preview.
    EXPECT_EQ(f.origine, (platform::TPoint{100, 200}));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The information panel names where the footprint comes from, each label
// behind its caption; Help opens the dialog's topic.
TEST_F(FixtureRecherche, PanneauDInformationEtAide) {
    TDlg135 d;
    d.show();
    // Lets the layout settle, since the geometries are compared below.
    QCoreApplication::processEvents();
    const std::vector<std::pair<QString, QLabel*>> lignes{
        {"Dossier:", d.LabDir1}, {"Sous-dossier:", d.LabDir2}, {"Composant:", d.LabSym}};
    for (const auto& [titre, valeur] : lignes) {
        SCOPED_TRACE(titre.toStdString());
        QLabel* legende = nullptr;
        // The captions have no member in the dialog, so each is looked up by its text among all
        // the labels.
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text() == titre)
                legende = l;
        ASSERT_NE(legende, nullptr);
        EXPECT_EQ(legende->parentWidget()->objectName(), "PanInfo");
        // Both labels need the same parent for the comparisons below to mean anything, since
        // geometry() is relative to the parent.
        EXPECT_EQ(valeur->parentWidget(), legende->parentWidget());
        EXPECT_TRUE(legende->isVisible());
        EXPECT_LT(legende->geometry().right(), valeur->geometry().left());
        // Two pixels of tolerance allow for labels of different heights on one line.
        EXPECT_NEAR(legende->geometry().center().y(), valeur->geometry().center().y(), 2);
    }
    EXPECT_LT(d.LabDir1->y(), d.LabDir2->y());
    EXPECT_LT(d.LabDir2->y(), d.LabSym->y());
    EXPECT_EQ(d.BitBtn2->text(), "&Aide");
    const std::string page = PageAideOuverte(d.BitBtn2, "Dlg_placer_comp");
    ASSERT_FALSE(page.empty());
    // Compares the files themselves and not the spelling of the paths, which may differ for the
    // same page.
    EXPECT_TRUE(fs::equivalent(page, tmp.Fichier("Aide/korvalin/Dlg_placer_comp.html"))) << page;
}

// Shown over a window, the one dialog goes with that window; the next
// window gets a new one.
TEST_F(FixtureRecherche, LeDialogueSeRefaitApresLaFenetreQuiLePortait) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto fenetre = std::make_unique<QWidget>();
        int vus = 0;
        // Registered before the dialog opens, because the modal dialog keeps control until it is
        // closed; the callback both counts it and rejects it.
        ui_test::QuandModal([&vus](QWidget* w) {
            vus += w->objectName() == "Dlg135";
            static_cast<QDialog*>(w)->reject();
        });
        dialogs::ChercherComposant(nullptr, fenetre.get());
        EXPECT_EQ(vus, 1);
        // The window is destroyed at the end of each round and takes its child dialog along, so
        // the second round passes only if a new dialog was made for the new window.
        EXPECT_EQ(dialogs::Dlg135().parentWidget(), fenetre.get());
    }
}

TEST_F(FixtureRecherche, LesTroisRefus) {
    TDlg135 d;
    d.show();
    struct Cas {
        std::string texte;
        bool dossiers;
        std::string message;
    };
    // The first three cases keep the folders ticked, so only the text can be refused; the last has
    // a valid text and no folder. Unticking two boxes is enough there, as the third is disabled
    // for its unset folder.
    for (const Cas& c : {Cas{"", true, "Le texte à rechercher ne peut être vide"},
                         Cas{"r*s", true, "Les caractères * et ? sont interdits."},
                         Cas{"r?s", true, "Les caractères * et ? sont interdits."},
                         Cas{"res", false, "Il faut sélectionner au minimum un dossier"}}) {
        d.CBC1->setChecked(c.dossiers);
        d.CBC2->setChecked(c.dossiers);
        // A new recorder for each case, so that exactly one message is expected every time.
        EnregistreurMessages messages;
        Chercher(d, c.texte);
        ASSERT_EQ(messages.messages.size(), 1u) << c.texte;
        EXPECT_EQ(messages.messages[0].Texte, c.message);
        EXPECT_EQ(d.LBC->count(), 0);
    }
}

TEST_F(FixtureRecherche, DossierNonDefiniEtDossierSansSousDossier) {
    TDlg135 d;
    d.show();
    // An unset folder is shown as "(vide)" and its box can be neither ticked nor used, which keeps
    // it out of the search.
    EXPECT_EQ(d.SB3->toolTip(), "(vide)");
    EXPECT_EQ(d.CBC3->text(), "(vide)");
    EXPECT_FALSE(d.CBC3->isEnabled());
    EXPECT_FALSE(d.CBC3->isChecked());
    EXPECT_EQ(d.SB1->toolTip().toStdString(), d1);
    // The first sub-folder of D1 is open at start.
    EXPECT_EQ(d.LBDir->count(), 3);
    EXPECT_EQ(d.LabDir2->text(), "divers");
    // D2 has no sub-folder: the access error lines, no file.
    QTest::mouseClick(d.SB2, Qt::LeftButton);
    EXPECT_GE(d.LBDir->count(), 2);
    EXPECT_EQ(d.FLB->count(), 0);
    EXPECT_EQ(d.SLC_D.Count(), 0);
    // The right press cycles 2 -> 3 -> 1.
    QTest::mouseClick(d.LBDir->viewport(), Qt::RightButton);
    EXPECT_EQ(d.IndexDossierActuel, 3);
    QTest::mouseClick(d.LBDir->viewport(), Qt::RightButton);
    EXPECT_EQ(d.IndexDossierActuel, 1);
    // Back on D1 the sub-folders are listed again in alphabetical order: divers, res, resist.
    EXPECT_EQ(d.LBDir->item(0)->text(), "divers");
}

// The link leads from res back to D1, so a search following links without a limit would go down
// forever. At least two results are asked for, not exactly two, because files may be met again
// through the link.
TEST_F(FixtureRecherche, UneBoucleDeLiensNeRetientPasLaRecherche) {
    fs::create_directory_symlink(d1, d1 + "res/boucle");
    TDlg135 d;
    d.show();
    Chercher(d, "res");
    EXPECT_GE(d.SLC_R.Count(), 2);
}

// The folder aaa sorts before divers, so it is the one open at start and its files fill the grid
// without a click. File C10.cps holds the name C0, C11.cps holds C1 and so on up to C21.cps;
// two-digit numbers keep the alphabetical order equal to the index. The pad counts run 1, 2, 3, 4
// and start again.
class FixtureGrille : public FixtureRecherche {
protected:
    void SetUp() override {
        FixtureRecherche::SetUp();
        fs::create_directories(d1 + "aaa");
        for (int i = 0; i < 12; ++i)
            Empreinte(d1 + "aaa/C" + std::to_string(10 + i) + ".cps", "C" + std::to_string(i),
                      1 + i % 4);
    }
};

TEST_F(FixtureGrille, DouzeEmpreintesCinqParLigneTroisRangees) {
    TDlg135 d;
    d.resize(900, 700);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(d.SLC_D.Count(), 12);
    EXPECT_EQ(d.ModeVisu, dialogs::TModeVisu::mvTous);
    EXPECT_FALSE(d.BtnOK->isEnabled());
    Peindre(d);
    // Cells are square, a fifth of the width each. Twelve files at five per row fill 5 + 5 + 2
    // cells, hence a scroll range of three cells.
    const int cell = d.SBP->viewport()->width() / 5;
    EXPECT_EQ(d.PlageDefilement, 3 * cell);
    // The cell under the mouse: row 1, column 2 -> index 7.
    QTest::mouseMove(d.SBP->viewport(), QPoint(2 * cell + cell / 2, cell + cell / 2));
    EXPECT_EQ(d.IndiceComposant, 7);
    // Column 4 of row 2 would be index 2 * 5 + 4 = 14, while the last file has index 11.
    EXPECT_EQ(d.CelluleSous(4 * cell + 1, 2 * cell + 1), -1); // beyond the 12 files
    // A left press hands that footprint over, origin restored.
    FenetreFactice f;
    d.Fenetre = &f;
    // Column 0 of row 1 is index 5: file C15.cps, name C5, with 1 + 5 % 4 = 2 pads.
    QTest::mouseClick(d.SBP->viewport(), Qt::LeftButton, {}, QPoint(cell / 2, cell + cell / 2));
    ASSERT_EQ(f.nbRecus, 1);
    EXPECT_EQ(f.nom, "C5");
    EXPECT_EQ(f.origine, (platform::TPoint{100, 200}));
    EXPECT_EQ(f.nbPastilles, 2);
}

// With fifty footprints per row in fewer than fifty pixels, a whole-number cell width comes to 0.
// The click must then find no cell and hand nothing over.
TEST_F(FixtureGrille, ApercuTropEtroitNeLivreRien) {
    TDlg135 d;
    d.show();
    FenetreFactice f;
    d.Fenetre = &f;
    d.SN1->SetValeurI(50);
    d.NbComposantParLigne = 50;
    d.SBP->setFixedWidth(40);
    QTest::qWait(1);
    // Checks the premise: with a wider viewport the cells would have a width and the test would
    // prove nothing.
    ASSERT_LT(d.SBP->viewport()->width(), 50);
    QTest::mouseClick(d.SBP->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(d.IndiceComposant, -1);
    EXPECT_EQ(f.nbRecus, 0);
}

TEST_F(FixtureGrille, ChaqueFichierLuUneFoisTantQuIlNeChangePas) {
    TDlg135 d;
    d.resize(900, 700);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    Peindre(d);
    // The first paint reads the twelve files; this count is the reference for the repaints and the
    // scrolling that follow.
    const int lus = d.NbLectures;
    EXPECT_EQ(lus, 12);
    for (int i = 0; i < 3; ++i)
        Peindre(d);
    d.SBP->verticalScrollBar()->setValue(d.SBP->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(d.NbLectures, lus);
    // A file rewritten on disk is read again at the next repaint.
    Empreinte(d1 + "aaa/C10.cps", "nouveau", 6);
    // The time is pushed five seconds ahead because a rewrite this soon could otherwise keep the
    // same timestamp and go unnoticed.
    fs::last_write_time(d1 + "aaa/C10.cps",
                        fs::last_write_time(d1 + "aaa/C10.cps") + std::chrono::seconds(5));
    // C10.cps is the first cell, so the bar goes back to the top to have it drawn.
    d.SBP->verticalScrollBar()->setValue(0);
    Peindre(d);
    EXPECT_EQ(d.NbLectures, lus + 1);
    // In the single mode, the same file clicked twice is read once.
    d.FLB->setCurrentRow(3);
    d.RB1->setChecked(true);
    d.FLBClick();
    // Taken after the first click, which is allowed to read the file; only the second must not.
    const int apres = d.NbLectures;
    d.FLBClick();
    EXPECT_EQ(d.NbLectures, apres);
    EXPECT_TRUE(d.BtnOK->isEnabled());
    FenetreFactice f;
    d.Fenetre = &f;
    QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    EXPECT_EQ(f.nbRecus, 1);
    EXPECT_EQ(f.nom, "C3");
    EXPECT_EQ(f.origine, (platform::TPoint{100, 200}));
}

TEST_F(FixtureGrille, UneListePlusCourteSeDessineALaPositionDeLaBarre) {
    // Scrolled to the last of twelve rows, a search finding ten of them: the
    // scroll bar comes back within the shorter list, and the picture drawn
    // at once is the one of that position (the same as the next paint).
    TDlg135 d;
    d.resize(900, 700);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.SN1->SetValeurI(1);
    d.NbComposantParLigne = 1;
    Peindre(d);
    QScrollBar* sb = d.SBP->verticalScrollBar();
    sb->setValue(sb->maximum());
    Peindre(d);
    const int avant = sb->value();
    Chercher(d, "C1");
    // "C1" matches C10 to C19 but neither C20 nor C21, which leaves ten rows of one footprint.
    ASSERT_EQ(d.SLC_R.Count(), 10);
    Peindre(d);
    ASSERT_LT(sb->value(), avant);
    // At position 0 the comparison of pictures would say little, so the bar must have moved back
    // without reaching the top.
    ASSERT_GT(sb->value(), 0);
    // A deep copy, so that the next paint cannot change the picture kept for comparison.
    const QImage apresRecherche = d.SBP->Image().copy();
    Peindre(d);
    EXPECT_TRUE(apresRecherche == d.SBP->Image());
}

TEST_F(FixtureGrille, LaGrilleRessembleAuDessinRevu) {
    TDlg135 d;
    // The size is fixed before the dialog is shown, so that the picture has the same dimensions as
    // the stored one.
    d.SBP->setFixedSize(420, 300);
    d.CBNom->setChecked(true);
    d.CBNumero->setChecked(true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    Peindre(d);
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(
        d.SBP->Image(), QStringLiteral(KV_TEST_DATA "/board/dialogs/footprint_grid.png")));
}

TEST_F(FixtureRecherche, FichiersPackAbsents) {
    TDlg135 d;
    d.show();
    EXPECT_EQ(d.LabPack->text(), "kv3d_pack.dat [non trouvé]");
    EXPECT_EQ(d.LabPackperso->text(), "kv3d_packperso.dat [non trouvé]");
    EXPECT_FALSE(d.Pack_LectureOK);
    fs::create_directories(tmp.Fichier("3d"));
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the click below has it read.
    std::ofstream(tmp.Fichier("3d/kv3d_pack.dat"))
        << "RES_0805:0:0:0:0:0:0:0:0:0::30:socket:0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:rc0805(::\r\n";
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(d.LabPack->text(), "kv3d_pack.dat [OK]");
    EXPECT_EQ(d.LabPackperso->text(), "kv3d_packperso.dat [non trouvé]");
    EXPECT_TRUE(d.Pack_LectureOK);
    // The association shown after the footprint's name; no thumbnail there.
    d.CBshow1->setChecked(true);
    d.CBShow2->setChecked(true);
    Chercher(d, "res_0805");
    d.RB1->setChecked(true);
    d.LBC->setCurrentRow(0);
    d.LBCClick();
    EXPECT_EQ(d.LabSym->text(), "RES_0805 [modèle 3D: rc0805]");
    EXPECT_EQ(d.Lab3D1->text(), "Vignettes non trouvée: ");
    // The path is the thumbnail folder of the options followed by the model name taken from the
    // pack line. That folder is never created, so the thumbnail cannot be found.
    EXPECT_EQ(d.Lab3D2a->text().toStdString(), tmp.Fichier("3d/vignettes") + "/rc0805.png");
}

TEST_F(FixtureRecherche, LeDessinateurRecoitLeFichierEntier) {
    const std::string sortie = tmp.Fichier("args.txt");
    const std::string programme = tmp.Fichier("bin/rividuzov");
    // The script writes each argument on its own line, so a path cut at its spaces would give
    // several lines where one is expected.
    std::ofstream(programme) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                             << sortie << "'\n";
    fs::permissions(programme, fs::perms::owner_all);
    const std::string fichier = tmp.Fichier("avec espaces/ma pièce.cps");
    fs::create_directories(tmp.Fichier("avec espaces"));
    Empreinte(fichier, "X", 1);
    ASSERT_TRUE(foundation::LancerDessinateur(fichier));
    std::string lu;
    // The program runs on its own, so its output is polled for up to 200 x 20 ms, about four
    // seconds, and the loop ends as soon as something is read.
    for (int i = 0; i < 200 && lu.empty(); ++i) {
        QTest::qWait(20);
        std::ifstream in(sortie);
        lu.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(lu, fichier + "\n");
    // Missing: the message names the path looked for; no fallback.
    fs::remove(programme);
    EnregistreurMessages messages;
    EXPECT_FALSE(foundation::LancerDessinateur(fichier));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].Texte.find(programme), std::string::npos);
    // Without a valid index.
    TDlg135 d;
    d.IndiceComposant = -1;
    d.SBZazClick();
    // The recorder is still the one from above, so this second message comes after the one about
    // the missing program.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].Texte, "Erreur interne 01\rL'action en cours est annulée.");
}

} // namespace
