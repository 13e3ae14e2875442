// Gleamark's window on a library written by the tests in a temporary home:
// the sub-folders and footprints listed, the search results and their
// lines, hovering over the cells, the trash, the list on the clipboard, the
// Dx folder kept, the print of the cells to PDF read back by pdftoppm, the
// 3D model line and thumbnail, and the scene rendered by Debian's povray.
#include "foundation/file_operations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/pad.h"
#include "platform/ini_file.h"
#include "render/pov_renderer.h"
#include "render/ui/printer.h"
#include "tests/support/footprint_files.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pov_fixture.h"
#include "tests/support/test_support.h"
#include "viewers/gleamark/child.h"

#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using test_support::EnregistreurMessages;
using viewers::TChild;

// Gives each test a small library in a temporary home and puts the shared state back afterwards.
// tmp must stay the first member: members are initialized in declaration order, and the three
// environment variables build their values from it. They are therefore set before SetUp runs,
// while the folders they name are created only in SetUp.
class FixtureGleamark : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    test_support::VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("data")};
    std::string ancienExe;
    foundation::TOptionDossier ancienDossier;
    std::string d1, d2;

    // Every step here must come before a test builds its TChild, since the tests expect the new
    // window to know the folders of this library from the start.
    void SetUp() override {
        for (const char* d : {"home", "config", "data", "bin"})
            fs::create_directories(tmp.Chemin() / d);
        // The program path and the folder options are global to the process, so both are saved
        // here before being changed and put back in TearDown.
        ancienExe = foundation::CheminExe();
        // The program pretends to lie in the temporary "bin" folder, where the Rividuzov test
        // places its recording program.
        foundation::DefinirCheminExe(tmp.Fichier("bin/gleamark"));
        foundation::InitialiserVersion(foundation::TSoft::GK);
        ancienDossier = foundation::OptionDossierCourant();
        d1 = tmp.Fichier("lib/D1") + "/";
        // D2 is a sub-folder of D1.
        d2 = d1 + "ic/";
        // The names cover both sides of the search for "dip": DIP14 and sdip8 must match whatever
        // their case, while so8 lies in a folder called "dip" and must not match through its path.
        Empreinte(d1 + "ic/DIP14.cps", "U1", 3);
        Empreinte(d1 + "ic/sdip8.cps", "U2", 2);
        Empreinte(d1 + "dip/so8.cps", "U3", 2);
        Empreinte(d1 + "res/R0805.cps", "R1", 2);
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        // D1 contains D2, so a search of both finds the files of "ic" twice. The third folder is
        // left empty to exercise a library folder that is not set.
        o.KV_RepZaz1 = d1;
        o.KV_RepZaz2 = d2;
        o.KV_RepZaz3 = "";
        foundation::EcrireOptionDossier();
    }
    void TearDown() override {
        foundation::OptionDossierCourant() = ancienDossier;
        foundation::DefinirCheminExe(ancienExe);
    }
    // A footprint of n pads in a row; with champs, its name and value shown.
    static void Empreinte(const std::string& chemin, const std::string& nom, int n,
                          bool champs = true) {
        // The parent folders are created on demand, so a test can name a new sub-folder such as
        // "zz" without preparing it.
        fs::create_directories(fs::path(chemin).parent_path());
        test_support::EcrireEmpreinteEnLigne(chemin, nom, n, [&](model::TComposant& c) {
            c.Champ[1].Visible = c.Champ[2].Visible = champs;
        });
    }
    // Exactly one line must carry the text. A failed ASSERT leaves only this helper, not the
    // calling test, which then goes on with the previous selection. Callers follow it with
    // LBDirClick or FLBClick to run the window's own handling of the choice.
    static void Choisir(QListWidget* l, const QString& texte) {
        const auto items = l->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texte.toStdString();
        l->setCurrentItem(items[0]);
    }
    // Enter in the search text starts the search.
    static void Chercher(TChild& g, const QString& texte) {
        g.EditC->setText(texte);
        QTest::keyClick(g.EditC, Qt::Key_Return);
        // qWait runs the event loop, so the search can progress while the test waits. The wait
        // ends as soon as the search does, and gives up after 500 turns of 5 ms, about 2.5
        // seconds.
        for (int i = 0; i < 500 && g.RechercheEnCours(); ++i)
            QTest::qWait(5);
        ASSERT_FALSE(g.RechercheEnCours());
    }
    // The texts come in display order, so comparing the result with a list checks the sorting as
    // well as the content.
    static QStringList Lignes(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
};

TEST_F(FixtureGleamark, SousDossiersEtEmpreintes) {
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_EQ(Lignes(g.LBDir), (QStringList{"dip", "ic", "res"}));
    // The first sub-folder, "dip", is already loaded when the window opens, hence so8 without any
    // click.
    EXPECT_EQ(Lignes(g.FLB), (QStringList{"so8"}));
    Choisir(g.LBDir, "ic");
    g.LBDirClick();
    EXPECT_EQ(Lignes(g.FLB), (QStringList{"DIP14", "sdip8"}));
    EXPECT_EQ(g.LabNb->text(), "[ 2 ]");
    EXPECT_EQ(g.ModeVisu, viewers::TModeVisu::mvTous);
    EXPECT_TRUE(g.BtnPrint->isEnabled());
    // A footprint chosen: the single mode, its fields in the panel.
    Choisir(g.FLB, "sdip8");
    g.FLBClick();
    EXPECT_EQ(g.ModeVisu, viewers::TModeVisu::mvUn);
    EXPECT_FALSE(g.BtnPrint->isEnabled());
    EXPECT_EQ(g.LabSym1->text(), "sdip8");
    // The second line joins the name given to Empreinte, here "U2", and the value of the
    // component.
    EXPECT_EQ(g.LabSym2->text(), "U2 / Valeur");
    // A folder without sub-folders says so; an unset one points at the options.
    fs::create_directories(tmp.Fichier("vide"));
    // Folder 4 is the Dx folder, kept in the window's own options, unlike D1 to D3 which come from
    // the shared ones.
    g.Option.Dir_DX = tmp.Fichier("vide") + "/";
    g.SBDossierClick(4);
    EXPECT_EQ(Lignes(g.LBDir), (QStringList{"Aucun sous-dossier"}));
    EXPECT_EQ(g.FLB->count(), 0);
    // Folder 3 is KV_RepZaz3, left empty by SetUp. The list then holds five lines of explanation
    // in place of folder names, and only the first is compared.
    g.SBDossierClick(3);
    EXPECT_EQ(g.LBDir->count(), 5);
    EXPECT_EQ(g.LBDir->item(0)->text(), "Dossiers non trouvés !");
}

TEST_F(FixtureGleamark, RechercheSansCasseNiDossierEtLignesD1) {
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // The boxes carry the folder paths as text. The third has no folder and so cannot be ticked.
    EXPECT_EQ(g.CBC1->text().toStdString(), d1);
    EXPECT_FALSE(g.CBC3->isEnabled());
    Chercher(g, "dip");
    // D1 then D2 (inside D1): the first matching box names the line.
    EXPECT_EQ(Lignes(g.LBC), (QStringList{"D1:  ic/DIP14.cps", "D1:  ic/sdip8.cps",
                                          "D1:  ic/DIP14.cps", "D1:  ic/sdip8.cps"}));
    // Two matching files, each found once through D1 and once through D2, make 4: duplicates are
    // kept and counted.
    EXPECT_EQ(g.LabNb->text(), "[ 4 ]");
    EXPECT_EQ(g.OldRecherche, viewers::TOldRecherche::orR);
    // The search is over, so the button that starts one is available again.
    EXPECT_TRUE(g.BitBtnC1->isEnabled());
    EXPECT_FALSE(g.BitBtnC2->isEnabled());
    // Copying the list in search mode copies the sub-folder's files.
    QTest::mouseClick(g.BitBtn3, Qt::LeftButton);
    // The open sub-folder is still "dip", whose one file is so8. Had the results been copied, the
    // text would have held four lines. Each name goes without its extension and ends with a
    // carriage return.
    EXPECT_EQ(QApplication::clipboard()->text(), "so8\r");
    // A result chosen shows where it lies.
    g.LBC->setCurrentRow(1);
    g.LBCClick();
    EXPECT_EQ(g.LabDir1->text().toStdString(), d1);
    EXPECT_EQ(g.LabDir2->text(), "ic");
    EXPECT_EQ(g.LabSym1->text(), "sdip8");
}

TEST_F(FixtureGleamark, LesTroisRefusDeLaRecherche) {
    TChild g;
    g.show();
    // The recorder collects the messages the window raises, so the test can count and compare
    // them.
    EnregistreurMessages m;
    struct Cas {
        QString texte;
        bool d1, d2;
        std::string message;
    } cas[] = {
        {"", true, true, "Le texte à rechercher ne peut être vide"},
        {"di*", true, true, ""},
        {"dip", false, false, "Il faut sélectionner au minimum un dossier"},
    };
    // One window serves all the cases, so both boxes and the text are set again each time, and the
    // messages are cleared to make the count belong to the current case.
    for (const Cas& c : cas) {
        m.messages.clear();
        g.CBC1->setChecked(c.d1);
        g.CBC2->setChecked(c.d2);
        g.EditC->setText(c.texte);
        g.BitBtnC1Click();
        ASSERT_EQ(m.messages.size(), 1u) << c.texte.toStdString();
        // An empty expected text, as for "di*", means that one message must appear but its wording
        // is not compared.
        if (!c.message.empty()) {
            EXPECT_EQ(m.messages[0].Texte, c.message);
        }
        EXPECT_FALSE(g.RechercheEnCours());
    }
}

TEST_F(FixtureGleamark, SurvolerMetAJourLePanneauSansSelectionner) {
    TChild g;
    g.resize(800, 700);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    Choisir(g.LBDir, "ic");
    g.LBDirClick();
    // Cells are square, their side being the visible width divided by the number per row. The
    // point aimed at is the middle of the second cell: with a width of 800 and 5 per row, the side
    // is 160 and the point (240, 80), so index 1, sdip8.
    const int cote = g.SBP->viewport()->width() / g.SN1->ValeurI();
    QTest::mouseMove(g.SBP->viewport(), QPoint(cote + cote / 2, cote / 2));
    EXPECT_EQ(g.IndiceComposant, 1);
    EXPECT_EQ(g.LabSym1->text(), "sdip8");
    EXPECT_EQ(g.windowTitle().toStdString(), d1 + "ic/sdip8.cps");
    // Hovering changes the panel and the title only: no line of the list becomes current and the
    // window stays in the mode showing all the footprints.
    EXPECT_EQ(g.FLB->currentRow(), -1);
    EXPECT_EQ(g.ModeVisu, viewers::TModeVisu::mvTous);
    // The popup menu for an empty cell has nothing to act on.
    g.PreparerMenu(4 * cote + 2, 2);
    EXPECT_FALSE(g.PPM1_Supprimer->isEnabled());
    EnregistreurMessages m;
    // Calling the handler directly gets past the disabled menu entry. With no footprint under the
    // pointer it must stop with an internal error and delete nothing.
    g.PPM1_SupprimerClick();
    EXPECT_EQ(m.Textes(),
              (std::vector<std::string>{"Erreur interne 01\rL'action en cours est annulée."}));
}

TEST_F(FixtureGleamark, SupprimerVaALaCorbeilleEtSeRestaure) {
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const std::string chemin = d1 + "dip/so8.cps";
    // Only so8 is in the folder opened at start, so index 0 below is certain to be that file.
    ASSERT_EQ(g.SLC_D.Count(), 1);
    EXPECT_EQ(g.LabNb->text(), "[ 1 ]");
    // The first answer is No: the question must be asked once, naming the full path, and the file
    // must remain. The same recorder later answers Yes.
    EnregistreurMessages m(foundation::TReponseMessage::Non);
    // The index is set by hand in place of hovering over the cell; it is the footprint the menu
    // command acts on.
    g.IndiceComposant = 0;
    g.PPM1_SupprimerClick();
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].Texte, chemin + ": \r\rCe fichier sera définitivement supprimé de la "
                                            "librairie.\r\rPoursuivre  ?");
    EXPECT_TRUE(fs::exists(chemin));
    m.Repondre(foundation::TReponseMessage::Oui);
    g.PPM1_SupprimerClick();
    EXPECT_FALSE(fs::exists(chemin));
    EXPECT_EQ(g.FLB->count(), 0);
    EXPECT_EQ(g.LabNb->text(), "[ 0 ]");
    // In the trash of the temporary home, with what restores it.
    const std::string corbeille = tmp.Fichier("data/Trash/");
    // XDG_DATA_HOME points at the temporary "data" folder, so the trash lies there: the file
    // itself under "files", and under "info" a description of the same name with ".trashinfo"
    // added.
    ASSERT_TRUE(fs::exists(corbeille + "files/so8.cps"));
    std::ifstream info(corbeille + "info/so8.cps.trashinfo");
    std::string ligne, origine;
    // The value after the 5 characters of "Path=" is compared as it stands, with no percent
    // escapes undone, and then serves as the destination that brings the file back.
    while (std::getline(info, ligne))
        if (ligne.rfind("Path=", 0) == 0)
            origine = ligne.substr(5);
    EXPECT_EQ(origine, chemin);
    fs::rename(corbeille + "files/so8.cps", origine);
    // The file was put back behind the window's back, so the folder has to be loaded again before
    // so8 can reappear.
    g.LBDirClick(true);
    EXPECT_EQ(Lignes(g.FLB), (QStringList{"so8"}));
    // A file that cannot be moved is reported and stays.
    fs::permissions(d1 + "dip", fs::perms::owner_write, fs::perm_options::remove);
    m.messages.clear();
    g.IndiceComposant = 0;
    g.PPM1_SupprimerClick();
    // The permission is given back before any check, so that a failed ASSERT cannot leave a folder
    // whose content cannot be removed.
    fs::permissions(d1 + "dip", fs::perms::owner_write, fs::perm_options::add);
    // The superuser is not held back by folder permissions, so the move would succeed and the
    // checks are left out. Otherwise two messages are expected: the question, answered Yes, then
    // the error.
    if (geteuid() != 0) {
        ASSERT_EQ(m.messages.size(), 2u);
        EXPECT_EQ(m.messages[1].Texte, chemin + ": Erreur lors de la suppression du fichier.");
        EXPECT_TRUE(fs::exists(chemin));
    }
}

TEST_F(FixtureGleamark, RangeesDeCellulesEtNomAuPressePapier) {
    for (int i = 0; i < 12; ++i) {
        // Numbering from 10 to 21 keeps two digits in every name, so alphabetical and numerical
        // order agree.
        const std::string nom = "C" + std::to_string(10 + i);
        fs::create_directories(d1 + "zz");
        test_support::EcrireEmpreinteEnLigne(
            d1 + "zz/" + nom + ".cps", "C", 1 + i % 3,
            [&](model::TComposant& c) { c.Divers.NomFichier = nom + ".cps"; });
    }
    TChild g;
    g.resize(800, 700);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    Choisir(g.LBDir, "zz");
    g.LBDirClick();
    // Rows are rounded up: 12 footprints at 5 per row need 3 rows, the last with 2 cells; at 1 per
    // row 12, and at 12 per row a single one.
    struct Cas {
        int parLigne, rangees;
    } cas[] = {{5, 3}, {1, 12}, {12, 1}};
    for (const Cas& c : cas) {
        g.SN1->SetValeurI(c.parLigne);
        // Drawn again once the scroll bar has taken its place.
        for (int i = 0; i < 2; ++i) {
            g.SBP->viewport()->repaint();
            QTest::qWait(10);
        }
        // The side is computed only after both passes, from the settled width. At 5 per row and a
        // width of 800 it is 160, for a scroll range of 3 * 160 = 480.
        const int cote = g.SBP->viewport()->width() / c.parLigne;
        EXPECT_EQ(g.PlageDefilement, c.rangees * cote) << c.parLigne;
    }
    // The single mode puts the shown footprint's name on the clipboard.
    g.CBPP->setChecked(true);
    Choisir(g.FLB, "C13");
    g.FLBClick();
    g.SBP->viewport()->repaint();
    EXPECT_EQ(QApplication::clipboard()->text(), "C13");
}

TEST_F(FixtureGleamark, OuvrirDansRividuzovAvecLeCheminEnArgument) {
    // A recording program stands in for Rividuzov in the folder of the pretended program path, and
    // has to exist before the menu command runs.
    mail_test::ProgrammeEnregistreur rividuzov(tmp.Fichier("bin"), "rividuzov");
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    Choisir(g.LBDir, "ic");
    g.LBDirClick();
    // The point (1, 1) lies in the first cell, hence DIP14.
    g.PreparerMenu(1, 1);
    EXPECT_TRUE(g.PPM1_Ouvrir->isEnabled());
    g.PPM1_OuvrirClick();
    // The program runs as a separate process, so the test polls for it, for about 2 seconds at
    // most. The full path must arrive as one single argument.
    for (int i = 0; i < 400 && !rividuzov.Lance(); ++i)
        QTest::qWait(5);
    EXPECT_EQ(rividuzov.Arguments(), (std::vector<std::string>{d1 + "ic/DIP14.cps"}));
}

TEST_F(FixtureGleamark, LeDossierDxEstGarde) {
    {
        // The inner block matters: only the option is assigned, so it is the destruction of this
        // window that must write it. The file is read after that, and a second window then has to
        // find the folder again.
        TChild g;
        g.Option.Dir_DX = d2;
    }
    const platform::IniFile ini(foundation::NomFichierIni(foundation::kIniOptions));
    EXPECT_EQ(ini.ReadString("GK", "dirX", ""), d2);
    TChild g;
    EXPECT_EQ(g.DossierBibliotheque(4), d2);
    EXPECT_EQ(g.SBX->toolTip().toStdString(), d2);
}

// 12 footprints, 5 per row, on a page of two rows: 10 cells on the first
// page, 2 on the second.
TEST_F(FixtureGleamark, ImpressionDeDouzeEmpreintesSurDeuxPages) {
    // Names and values are hidden, so that what is found in a printed cell comes from the
    // footprint itself.
    for (int i = 0; i < 12; ++i)
        Empreinte(d1 + "zz/C" + std::to_string(10 + i) + ".cps", "C", 1 + i % 3, false);
    const std::string pdf = tmp.Fichier("cellules.pdf");
    constexpr int kDpi = 100;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(kDpi);
    // 100 x 50 mm: cells of 20 mm, two rows.
    p->setPageSize(QPageSize(QSizeF(100, 50), QPageSize::Millimeter));
    p->setPageOrientation(QPageLayout::Portrait);
    // With no margins the full 100 mm are shared by 5 cells, 20 mm each. The height of 50 mm holds
    // two such rows and leaves 10 mm unused.
    p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    p->setOutputFileName(QString::fromStdString(pdf));
    // The printer is handed over and installed before the window exists, so that the print button
    // finds it and the job goes to the PDF file.
    render::DefinirImprimanteQt(std::move(p));
    render::InstallerImprimanteQt();

    TChild g;
    g.show();
    Choisir(g.LBDir, "zz");
    g.LBDirClick();
    ASSERT_EQ(g.SLC_D.Count(), 12);
    g.SN1->SetValeurI(5);
    EnregistreurMessages m;
    QTest::mouseClick(g.BtnPrint, Qt::LeftButton);
    // The streamed text is evaluated only when the check fails, that is when there is a first
    // message to show.
    EXPECT_TRUE(m.messages.empty()) << m.messages[0].Texte;
    const std::string info = test_support::SortieDe("pdfinfo", {pdf});
    // The spaces follow the column layout of pdfinfo's output and are part of the match.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    // The job is named after the sub-folder.
    EXPECT_NE(info.find("Title:           zz\n"), std::string::npos) << info;
    // Pixels per millimetre at the resolution used for pdftoppm: 100 / 25.4, about 3.94.
    const double mm = kDpi / 25.4;
    for (int page = 1; page <= 2; ++page) {
        const std::string prefixe = tmp.Fichier("page" + std::to_string(page));
        // With -singlefile the output name gets no page number, and -gray gives a PGM file, hence
        // the plain prefix plus ".pgm" below.
        test_support::SortieDe("pdftoppm",
                               {"-r", std::to_string(kDpi), "-gray", "-f", std::to_string(page),
                                "-l", std::to_string(page), "-singlefile", pdf, prefixe});
        const QImage im(QString::fromStdString(prefixe + ".pgm"));
        ASSERT_FALSE(im.isNull());
        // A cell counts when something is drawn inside it, edges left out.
        int pleines = 0;
        // Only the middle 14 mm of each cell are scanned, from 3 to 17 mm. For row 1, column 2,
        // that is y from 23 to 37 mm, pixels 90 to 144, and x from 43 to 57 mm, pixels 169 to 223.
        // One pixel darker than 200 is enough, and ends both loops.
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 5; ++col) {
                bool dessin = false;
                for (int y = int((r * 20 + 3) * mm); y < int((r * 20 + 17) * mm) && !dessin; ++y)
                    for (int x = int((col * 20 + 3) * mm); x < int((col * 20 + 17) * mm); ++x)
                        if (qGray(im.pixel(x, y)) < 200) {
                            dessin = true;
                            break;
                        }
                pleines += dessin;
            }
        EXPECT_EQ(pleines, page == 1 ? 10 : 2) << "page " << page;
    }
}

TEST_F(FixtureGleamark, SansImprimanteUnAvertissement) {
    // An empty printer stands for a machine without one. The Qt printer is installed again at the
    // end, since this setting is shared by the whole process.
    render::DefinirImprimante({});
    TChild g;
    EnregistreurMessages m;
    g.BtnPrintClick();
    EXPECT_EQ(m.Textes(), (std::vector<std::string>{"Aucune imprimante connectée"}));
    render::InstallerImprimanteQt();
}

// ---- 3D tabs

// A pack line of the footprint naming the macro.
std::string LignePack(const std::string& nom, const std::string& macro) {
    // The footprint name is the field before the first colon, and the macro the last field before
    // the parenthesis. The fields between them are all zero or empty.
    return nom + ":0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:" + macro + "(::";
}

// The width identifies the picture: each file that competes with another gets its own, so the size
// shown tells which one was loaded.
void Image(const std::string& chemin, int largeur) {
    QImage i(largeur, largeur, QImage::Format_RGB32);
    i.fill(Qt::blue);
    ASSERT_TRUE(i.save(QString::fromStdString(chemin)));
}

// Adds a private copy of the 3D files to the library, and a launcher that records render requests
// instead of starting a program. Tests can thus rewrite or delete the pack files and see what the
// window would have launched.
class Fixture3D : public FixtureGleamark {
protected:
    std::string dat, vignettes;
    void SetUp() override {
        // The base must run first: it saves the options that are changed again below, and creates
        // the folders and d1.
        FixtureGleamark::SetUp();
        dat = tmp.Fichier("3d") + "/";
        vignettes = tmp.Fichier("vignettes") + "/";
        fs::create_directories(vignettes);
        fs::copy(pov_test::Dossier3DSource(), dat, fs::copy_options::recursive);
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
        o.KV3D_DAT = dat;
        o.KV3D_Vignette = vignettes;
        const std::string povray = test_support::Outil("povray");
        // The folder is kept with its final slash: "/usr/local/bin/povray" gives
        // "/usr/local/bin/". When the tool is not found, "/usr/bin/" is used so that the option is
        // still filled.
        o.KV3D_PvEngine = povray.empty() ? "/usr/bin/" : povray.substr(0, povray.rfind('/') + 1);
        o.KV3D_PvEngineExe = "povray";
        // Written a second time because the base wrote the options before the 3D ones were set.
        foundation::EcrireOptionDossier();
        // The previous launcher is kept for TearDown. Returning true tells the window that the
        // program started.
        lanceur = render::DefinirLanceurRendu([this](const render::TDemarrageRendu& d) {
            rendus.push_back(d);
            return true;
        });
    }
    void TearDown() override {
        // The recording launcher holds a pointer to this fixture, so it must be taken out before
        // the fixture is destroyed.
        render::DefinirLanceurRendu(lanceur);
        FixtureGleamark::TearDown();
    }
    // A footprint whose file name is stored in it, as Rividuzov saves it.
    static void EmpreinteNommee(const std::string& chemin) {
        fs::create_directories(fs::path(chemin).parent_path());
        test_support::EcrireEmpreinteEnLigne(chemin, "U", 2, [&](model::TComposant& c) {
            c.Divers.NomFichier = fs::path(chemin).filename().string();
        });
    }
    // The window in the single mode on the footprint of folder "ic".
    static void Montrer(TChild& g, const QString& empreinte) {
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        // Without this box ticked, the command that builds the scene stays disabled.
        g.CBshow1->setChecked(true);
        Choisir(g.LBDir, "ic");
        // The sub-folder has to be loaded first, since that is what fills the list the footprint
        // is chosen from.
        g.LBDirClick();
        Choisir(g.FLB, empreinte);
        g.FLBClick();
    }
    render::TLanceurProgramme lanceur;
    std::vector<render::TDemarrageRendu> rendus;
};

TEST_F(Fixture3D, ModeleEtVignetteDesDeuxPacks) {
    // Both pack files of the copy are replaced, so only these five lines can give a model. DIP14
    // is in both files, and DIP1 comes after DIP14 to catch a match on the beginning of a name.
    foundation::EcrireLignesFichier(
        dat + "kv3d_pack.dat",
        {LignePack("DIP14", "PRINCIPAL"), LignePack("DIP1", "UN"), LignePack("so", "SO")});
    foundation::EcrireLignesFichier(dat + "kv3d_packperso.dat",
                                    {LignePack("DIP14", "PERSO"), LignePack("sdip8", "SDIP")});
    // PRINCIPAL has two pictures and PERSO a third, of widths 8, 16 and 4: a width of 8 for DIP14
    // proves both the choice of pack and that of extension.
    Image(vignettes + "PRINCIPAL.png", 8);
    Image(vignettes + "PRINCIPAL.jpg", 16);
    Image(vignettes + "SDIP.jpg", 16);
    Image(vignettes + "PERSO.png", 4);
    for (const char* e : {"DIP1", "DIP14", "sdip8", "so8", "R0805"})
        EmpreinteNommee(d1 + "ic/" + e + ".cps");
    TChild g;
    g.CBShow2->setChecked(true);
    struct Cas {
        const char* empreinte;
        const char* ligne;
        int largeurImage; // 0: no picture
        const char* legende;
    } const cas[] = {
        // The main pack wins over the personal one; ".png" before ".jpg".
        {"DIP14", "DIP14 [modèle 3D: PRINCIPAL]", 8, "( Vignette 3D )"},
        // Its own line, though DIP14's comes first.
        {"DIP1", "DIP1 [modèle 3D: UN]", 0, "Vignette non disponible"},
        // A personal line; a ".jpg" alone.
        {"sdip8", "sdip8 [modèle 3D: SDIP]", 16, "( Vignette 3D )"},
        // A line of a shorter name is no match.
        {"so8", "so8 [pas de modèle 3D associé]", 0, "Pas de modèle 3D associé"},
        {"R0805", "R0805 [pas de modèle 3D associé]", 0, "Pas de modèle 3D associé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.empreinte);
        Montrer(g, c.empreinte);
        EXPECT_EQ(g.LabSym1->text().toStdString(), c.ligne);
        EXPECT_EQ(g.LabVignette->text().toStdString(), c.legende);
        EXPECT_EQ(g.Im->isVisible(), c.largeurImage > 0);
        if (c.largeurImage > 0)
            EXPECT_EQ(g.Im->pixmap().width(), c.largeurImage);
    }
    EXPECT_EQ(g.LabPack->text(), "kv3d_pack.dat [OK]");
    EXPECT_EQ(g.LabPackperso->text(), "kv3d_packperso.dat [OK]");
    EXPECT_TRUE(g.Pack_LectureOK);

    // The thumbnail grows with each left click and goes back to 200.
    EXPECT_EQ(g.PanVignette->width(), 200);
    QTest::mouseClick(g.PanVignette, Qt::LeftButton);
    EXPECT_EQ(g.PanVignette->width(), 350);
    QTest::mouseClick(g.PanVignette, Qt::RightButton);
    EXPECT_EQ(g.PanVignette->width(), 650);
    // Integer arithmetic: 650 * 6 / 8 is 3900 / 8, so 487.
    EXPECT_EQ(g.PanVignette->height(), 650 * 6 / 8);
    g.CBShow2->setChecked(false);
    EXPECT_FALSE(g.PanVignette->isVisible());

    // Without the pack files, red labels and no model for any footprint.
    fs::remove(dat + "kv3d_pack.dat");
    fs::remove(dat + "kv3d_packperso.dat");
    // This button reads the pack files again; the footprint is then shown once more so that its
    // line is rebuilt from the new state.
    g.BitBtn7->click();
    EXPECT_EQ(g.LabPack->text(), "kv3d_pack.dat [non trouvé]");
    EXPECT_EQ(g.LabPackperso->text(), "kv3d_packperso.dat [non trouvé]");
    EXPECT_FALSE(g.Pack_LectureOK);
    Montrer(g, "DIP14");
    EXPECT_EQ(g.LabSym1->text(), "DIP14 [pas de modèle 3D associé]");
}

TEST_F(Fixture3D, ReglesDActivationDesCommandes3D) {
    EmpreinteNommee(d1 + "ic/DIP14.cps");
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // The scene command needs both conditions, the box CBshow1 ticked and RB1 chosen; each is
    // taken away in turn.
    g.CBshow1->setChecked(false);
    g.RB1->setChecked(true);
    EXPECT_FALSE(g.BitBtn6->isEnabled());
    g.CBshow1->setChecked(true);
    EXPECT_TRUE(g.BitBtn6->isEnabled());
    g.RB2->setChecked(true);
    EXPECT_FALSE(g.BitBtn6->isEnabled());
    struct Cas {
        QRadioButton* vue;
        bool quad, rot, coupe;
    } const cas[] = {
        {g.RBVue1a, false, false, false}, {g.RBVue1b, false, false, false},
        {g.RBVue2, false, true, false},   {g.RBVue3, false, false, true},
        {g.RBVue4, false, true, false},   {g.RBVue5, true, false, false},
        {g.RBVue6, true, false, false},
    };
    // The views are tried in sequence in one window, so each case also checks that the options of
    // the view before it are switched off again.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.vue->objectName().toStdString());
        c.vue->setChecked(true);
        EXPECT_EQ(g.CBQuadV->isEnabled(), c.quad);
        EXPECT_EQ(g.CBRot->isEnabled(), c.rot);
        EXPECT_EQ(g.CBCoupe->isEnabled(), c.coupe);
    }
    EXPECT_FALSE(g.Edit_Valeur->isEnabled());
    g.CB_Valeur->setChecked(true);
    EXPECT_TRUE(g.Edit_Valeur->isEnabled());
}

TEST_F(Fixture3D, SceneSansLigneOuSansModele) {
    EmpreinteNommee(d1 + "ic/R0805.cps");
    EmpreinteNommee(d1 + "ic/DIP14.cps");
    EnregistreurMessages messages;
    TChild g;
    Montrer(g, "R0805");
    g.BitBtn6->click();
    // R0805 has no line in the supplied pack files, so the command stops with one message and
    // writes no scene.
    EXPECT_EQ(messages.Textes(), std::vector<std::string>{"R0805.cps: Pas de modèle 3D associé"});
    EXPECT_FALSE(fs::exists(dat + "Image.pov"));

    messages.messages.clear();
    // Only the temporary copy is deleted. DIP14 does have a model, so the command gets further and
    // fails on this file.
    fs::remove(dat + "Orbisk_Introduction.pov");
    Montrer(g, "DIP14");
    g.BitBtn6->click();
    // An ASSERT, because the second message is read just after. The first one is only counted.
    ASSERT_EQ(messages.Textes().size(), 2u);
    EXPECT_EQ(messages.Textes()[1], dat + "Orbisk_Introduction.pov: Ce fichier est introuvable");
    EXPECT_FALSE(fs::exists(dat + "Image.pov"));
    EXPECT_TRUE(rendus.empty());
}

// The scene of the shipped DIP14 line, named after its macro, renders.
TEST_F(Fixture3D, SceneRendueParPovray) {
    EmpreinteNommee(d1 + "ic/DIP14.cps");
    EnregistreurMessages messages;
    TChild g;
    Montrer(g, "DIP14");
    EXPECT_EQ(g.LabSym1->text(), "DIP14 [modèle 3D: KV3D_DIP14]");
    struct Cas {
        QRadioButton* nom;
        const char* fichier;
    } const cas[] = {{g.RBnom1, "Image.pov"}, {g.RBNom2, "KV3D_DIP14.pov"}};
    // The two cases differ in how the scene file is named: the fixed name "Image.pov", or the name
    // of the macro. The records are cleared so that each click must give exactly one launch.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        c.nom->setChecked(true);
        rendus.clear();
        g.BitBtn6->click();
        EXPECT_EQ(messages.Textes(), std::vector<std::string>{});
        ASSERT_EQ(rendus.size(), 1u);
        EXPECT_EQ(g.FichierPOV_Image, dat + c.fichier);
        const std::string scene = platform::LireOctetsFichier(g.FichierPOV_Image);
        EXPECT_NE(scene.find("#macro Orbisk_Package()"), std::string::npos);
        EXPECT_NE(scene.find("KV3D_DIP14("), std::string::npos);
        EXPECT_EQ(scene.find("axe X"), std::string::npos);
    }
    // The name comes from the macro, KV3D_DIP14, and never from the footprint file.
    EXPECT_FALSE(fs::exists(dat + "DIP14.pov"));
    const std::string travail = tmp.Fichier("travail");
    fs::create_directories(travail);
    // The window's launch was only recorded, so the test runs the renderer itself, on the scene of
    // the last case, KV3D_DIP14.pov.
    const pov_test::RenduPov r = pov_test::Rendre(g.FichierPOV_Image, dat, travail);
    // A missing renderer fails the test rather than skipping it.
    ASSERT_TRUE(r.lance) << "povray is missing: scripts/setup --tests installs it";
    EXPECT_EQ(r.code, 0) << r.sortie;
    EXPECT_EQ(r.sortie.find("Parse Error"), std::string::npos) << r.sortie;
    ASSERT_EQ(r.image.Largeur, 64);
    // An empty picture would have a single colour; more than two show that something was drawn.
    EXPECT_GT(pov_test::CouleursDistinctes(r.image), 2u);
}

} // namespace
