// Gleamark's window on a library written by the tests in a temporary home:
// the sub-folders and footprints listed, the search results and their
// lines, hovering over the cells, the trash, the list on the clipboard, the
// Dx folder kept, and the print of the cells to PDF read back by pdftoppm.
#include "foundation/file_operations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/pad.h"
#include "platform/ini_file.h"
#include "render/ui/printer.h"
#include "tests/support/footprint_files.h"
#include "tests/support/mail_test_support.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_support.h"
#include "viewers/gleamark/child.h"

#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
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

class FixtureGleamark : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    test_support::VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("data")};
    std::string ancienExe;
    foundation::TOptionDossier ancienDossier;
    std::string d1, d2;

    void SetUp() override {
        for (const char* d : {"home", "config", "data", "bin"})
            fs::create_directories(tmp.Chemin() / d);
        ancienExe = foundation::CheminExe();
        foundation::DefinirCheminExe(tmp.Fichier("bin/gleamark"));
        foundation::InitialiserVersion(foundation::TSoft::GK);
        ancienDossier = foundation::OptionDossierCourant();
        d1 = tmp.Fichier("lib/D1") + "/";
        // D2 is a sub-folder of D1.
        d2 = d1 + "ic/";
        Empreinte(d1 + "ic/DIP14.cps", "U1", 3);
        Empreinte(d1 + "ic/sdip8.cps", "U2", 2);
        Empreinte(d1 + "dip/so8.cps", "U3", 2);
        Empreinte(d1 + "res/R0805.cps", "R1", 2);
        foundation::TOptionDossier& o = foundation::OptionDossierCourant();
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
        fs::create_directories(fs::path(chemin).parent_path());
        test_support::EcrireEmpreinteEnLigne(chemin, nom, n, [&](model::TComposant& c) {
            c.Champ[1].Visible = c.Champ[2].Visible = champs;
        });
    }
    static void Choisir(QListWidget* l, const QString& texte) {
        const auto items = l->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texte.toStdString();
        l->setCurrentItem(items[0]);
    }
    // Enter in the search text starts the search.
    static void Chercher(TChild& g, const QString& texte) {
        g.EditC->setText(texte);
        QTest::keyClick(g.EditC, Qt::Key_Return);
        for (int i = 0; i < 500 && g.RechercheEnCours(); ++i)
            QTest::qWait(5);
        ASSERT_FALSE(g.RechercheEnCours());
    }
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
    EXPECT_EQ(g.LabSym2->text(), "U2 / Valeur");
    // A folder without sub-folders says so; an unset one points at the options.
    fs::create_directories(tmp.Fichier("vide"));
    g.Option.Dir_DX = tmp.Fichier("vide") + "/";
    g.SBDossierClick(4);
    EXPECT_EQ(Lignes(g.LBDir), (QStringList{"Aucun sous-dossier"}));
    EXPECT_EQ(g.FLB->count(), 0);
    g.SBDossierClick(3);
    EXPECT_EQ(g.LBDir->count(), 5);
    EXPECT_EQ(g.LBDir->item(0)->text(), "Dossiers non trouvés !");
}

TEST_F(FixtureGleamark, RechercheSansCasseNiDossierEtLignesD1) {
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_EQ(g.CBC1->text().toStdString(), d1);
    EXPECT_FALSE(g.CBC3->isEnabled());
    Chercher(g, "dip");
    // D1 then D2 (inside D1): the first matching box names the line.
    EXPECT_EQ(Lignes(g.LBC), (QStringList{"D1:  ic/DIP14.cps", "D1:  ic/sdip8.cps",
                                          "D1:  ic/DIP14.cps", "D1:  ic/sdip8.cps"}));
    EXPECT_EQ(g.LabNb->text(), "[ 4 ]");
    EXPECT_EQ(g.OldRecherche, viewers::TOldRecherche::orR);
    EXPECT_TRUE(g.BitBtnC1->isEnabled());
    EXPECT_FALSE(g.BitBtnC2->isEnabled());
    // Copying the list in search mode copies the sub-folder's files.
    QTest::mouseClick(g.BitBtn3, Qt::LeftButton);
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
    for (const Cas& c : cas) {
        m.messages.clear();
        g.CBC1->setChecked(c.d1);
        g.CBC2->setChecked(c.d2);
        g.EditC->setText(c.texte);
        g.BitBtnC1Click();
        ASSERT_EQ(m.messages.size(), 1u) << c.texte.toStdString();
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
    const int cote = g.SBP->viewport()->width() / g.SN1->ValeurI();
    QTest::mouseMove(g.SBP->viewport(), QPoint(cote + cote / 2, cote / 2));
    EXPECT_EQ(g.IndiceComposant, 1);
    EXPECT_EQ(g.LabSym1->text(), "sdip8");
    EXPECT_EQ(g.windowTitle().toStdString(), d1 + "ic/sdip8.cps");
    EXPECT_EQ(g.FLB->currentRow(), -1);
    EXPECT_EQ(g.ModeVisu, viewers::TModeVisu::mvTous);
    // The popup menu for an empty cell has nothing to act on.
    g.PreparerMenu(4 * cote + 2, 2);
    EXPECT_FALSE(g.PPM1_Supprimer->isEnabled());
    EnregistreurMessages m;
    g.PPM1_SupprimerClick();
    EXPECT_EQ(m.Textes(),
              (std::vector<std::string>{"Erreur interne 01\rL'action en cours est annulée."}));
}

TEST_F(FixtureGleamark, SupprimerVaALaCorbeilleEtSeRestaure) {
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const std::string chemin = d1 + "dip/so8.cps";
    ASSERT_EQ(g.SLC_D.Count(), 1);
    EXPECT_EQ(g.LabNb->text(), "[ 1 ]");
    EnregistreurMessages m(foundation::TReponseMessage::Non);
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
    ASSERT_TRUE(fs::exists(corbeille + "files/so8.cps"));
    std::ifstream info(corbeille + "info/so8.cps.trashinfo");
    std::string ligne, origine;
    while (std::getline(info, ligne))
        if (ligne.rfind("Path=", 0) == 0)
            origine = ligne.substr(5);
    EXPECT_EQ(origine, chemin);
    fs::rename(corbeille + "files/so8.cps", origine);
    g.LBDirClick(true);
    EXPECT_EQ(Lignes(g.FLB), (QStringList{"so8"}));
    // A file that cannot be moved is reported and stays.
    fs::permissions(d1 + "dip", fs::perms::owner_write, fs::perm_options::remove);
    m.messages.clear();
    g.IndiceComposant = 0;
    g.PPM1_SupprimerClick();
    fs::permissions(d1 + "dip", fs::perms::owner_write, fs::perm_options::add);
    if (geteuid() != 0) {
        ASSERT_EQ(m.messages.size(), 2u);
        EXPECT_EQ(m.messages[1].Texte, chemin + ": Erreur lors de la suppression du fichier.");
        EXPECT_TRUE(fs::exists(chemin));
    }
}

TEST_F(FixtureGleamark, RangeesDeCellulesEtNomAuPressePapier) {
    for (int i = 0; i < 12; ++i) {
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
    mail_test::ProgrammeEnregistreur rividuzov(tmp.Fichier("bin"), "rividuzov");
    TChild g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    Choisir(g.LBDir, "ic");
    g.LBDirClick();
    g.PreparerMenu(1, 1);
    EXPECT_TRUE(g.PPM1_Ouvrir->isEnabled());
    g.PPM1_OuvrirClick();
    for (int i = 0; i < 400 && !rividuzov.Lance(); ++i)
        QTest::qWait(5);
    EXPECT_EQ(rividuzov.Arguments(), (std::vector<std::string>{d1 + "ic/DIP14.cps"}));
}

TEST_F(FixtureGleamark, LeDossierDxEstGarde) {
    {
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
    p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    p->setOutputFileName(QString::fromStdString(pdf));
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
    EXPECT_TRUE(m.messages.empty()) << m.messages[0].Texte;
    const std::string info = test_support::SortieDe("pdfinfo", {pdf});
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    // The job is named after the sub-folder.
    EXPECT_NE(info.find("Title:           zz\n"), std::string::npos) << info;
    const double mm = kDpi / 25.4;
    for (int page = 1; page <= 2; ++page) {
        const std::string prefixe = tmp.Fichier("page" + std::to_string(page));
        test_support::SortieDe("pdftoppm",
                               {"-r", std::to_string(kDpi), "-gray", "-f", std::to_string(page),
                                "-l", std::to_string(page), "-singlefile", pdf, prefixe});
        const QImage im(QString::fromStdString(prefixe + ".pgm"));
        ASSERT_FALSE(im.isNull());
        // A cell counts when something is drawn inside it, edges left out.
        int pleines = 0;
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
    render::DefinirImprimante({});
    TChild g;
    EnregistreurMessages m;
    g.BtnPrintClick();
    EXPECT_EQ(m.Textes(), (std::vector<std::string>{"Aucune imprimante connectée"}));
    render::InstallerImprimanteQt();
}

} // namespace
