/*
 * Drives the report window together with the report page shared through HTMLJournal(). A test
 * makes the window, which registers itself with the page, then builds a report, ends it with
 * Terminer or TerminerFin, and reads the result from the browser, the clipboard or saved files.
 * The fixture keeps the page's output and the window's ini file in a temporary folder. The last
 * test stands apart and checks the helpers that add coloured lines to a text edit.
 */
#include "foundation/ui/report_window.h"

#include "foundation/dialog_state.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "platform/ini_file.h"
#include "tests/support/ui/ui_util.h"

#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// KV_TEST_DATA comes from the build; the report's installed files lie two levels above it.
const std::string kDonnees = std::string(KV_TEST_DATA) + "/../../data/journal/";

using test_support::LireFichier;

// The page outlives each test, so both ends of a test reset it: SetUp gives it new folders and no
// content, TearDown empties it and drops its window.
class FenetreJournal : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserVersion(TSoft::KV);
        HTMLJournal().DefinirDossierJournal(dossier.Chemin().string() + "/journal");
        HTMLJournal().DefinirDossierFichiersInstalles(kDonnees);
        HTMLJournal().EffacerTout();
        JournalInitBilan("Test");
        cheminDlg = dossier.Fichier("korvalin_dlg.ini");
    }
    void TearDown() override {
        HTMLJournal().EffacerTout();
        // The windows are locals of the tests and are already gone here, so the page must not keep
        // a pointer to one.
        HTMLJournal().DefinirFenetre(nullptr);
    }
    // Picks the folder and file name in a save dialog and accepts it.
    static void Choisir(QFileDialog* d, const std::string& dossier, const std::string& nom) {
        ASSERT_NE(d, nullptr);
        d->setDirectory(QString::fromStdString(dossier));
        // This is the object name of the name field in Qt's own file dialog; a native dialog has
        // no such child.
        auto* nomFichier = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nomFichier, nullptr);
        nomFichier->setText(QString::fromStdString(nom));
        // QFileDialog declares accept() protected; through the base class the same virtual method
        // can be called.
        static_cast<QDialog*>(d)->accept();
    }
    // Builds a report but does not end it: the caller still has to call Terminer or TerminerFin.
    // The text "R&D <1>" needs escaping in HTML, the forty lines make the page taller than the
    // view, and the single warning gives the summary one entry to show.
    void Rapport(TPageJournal& page) {
        JournalInitBilan("Vérification");
        page.EffacerTout();
        page.SetEnTete(TSoft::KV, "/cartes/carte.kv5", "Contrôle");
        page.Titre("Résultats", "");
        page.Texte("R&D <1>");
        for (int i = 0; i < 40; ++i)
            page.Texte("ligne " + std::to_string(i));
        JournalAvertissement1(true, "Piste isolée");
        JournalBilan();
    }

    ui_test::GardeDialogues garde_;
    test_support::DossierTemporaire dossier;
    std::string cheminDlg;
    ui_test::EnregistreurMessages messages;
};

} // namespace

TEST_F(FenetreJournal, CreationEtCommandes) {
    THTMLJournal fenetre(cheminDlg);
    EXPECT_EQ(fenetre.objectName(), "HTMLJournal");
    EXPECT_EQ(fenetre.windowTitle(), "Journal ( Korvalin )");
    EXPECT_TRUE(fenetre.isWindow());
    EXPECT_FALSE(fenetre.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(HTMLJournal().Fenetre(), &fenetre);
    // The template is loaded when the window is made.
    ASSERT_FALSE(HTMLJournal().HTML.Vide());
    EXPECT_EQ(HTMLJournal().HTML[0], "<!DOCTYPE html>");
    for (const char* nom :
         {"PanHTMLViewer", "WB",      "BtnZoomP", "BtnZoom1",  "BtnZoomM", "BitBtn9", "BitBtn8",
          "Panel1",        "BtnF",    "BitBtn2",  "CBDUnique", "CBEdit",   "BitBtn3", "BitBtn4",
          "CBAvecMef",     "BitBtn6", "BitBtn5",  "BitBtn7",   "BitBtn1",  "Button1"})
        EXPECT_NE(fenetre.findChild<QWidget*>(nom), nullptr) << nom;
    struct Texte {
        QPushButton* bouton;
        const char* texte;
    };
    for (const Texte& t :
         {Texte{fenetre.BtnF, "&Fermer"}, Texte{fenetre.BitBtn2, "&Sauver "},
          Texte{fenetre.BitBtn3, "&Copier tout"}, Texte{fenetre.BitBtn4, "&Copier sélection"},
          Texte{fenetre.BitBtn6, "Editer"}, Texte{fenetre.BitBtn5, "Aperçu"},
          Texte{fenetre.BitBtn7, "Page"}, Texte{fenetre.BitBtn1, "Imprimer"},
          Texte{fenetre.Button1, "RAZ"}, Texte{fenetre.BitBtn9, "Début"},
          Texte{fenetre.BitBtn8, "Fin"}})
        EXPECT_EQ(t.bouton->text().toStdString(), t.texte);
    // "Editer après" only with "Dans un dossier unique".
    EXPECT_TRUE(fenetre.CBDUnique->isChecked());
    EXPECT_TRUE(fenetre.CBEdit->isEnabled());
    QTest::mouseClick(fenetre.CBDUnique, Qt::LeftButton);
    EXPECT_FALSE(fenetre.CBEdit->isEnabled());
    QTest::mouseClick(fenetre.CBDUnique, Qt::LeftButton);
    EXPECT_TRUE(fenetre.CBEdit->isEnabled());

    // Placement: the lower panel centred, the viewer above it.
    fenetre.resize(1014, 613);
    fenetre.show();
    // Lets the resize and show events run, so that the positions read below are the final ones.
    QApplication::processEvents();
    // At a width of 1014 the panel starts at (1014 - 858) / 2 = 78.
    EXPECT_EQ(fenetre.Panel1->x(), (fenetre.width() - 858) / 2);
    // At a height of 613 the viewer gets 613 - 67 - 5 = 541, and the panel starts 3 below it, at
    // 544.
    EXPECT_EQ(fenetre.PanHTMLViewer->height(), fenetre.height() - 67 - 5);
    EXPECT_EQ(fenetre.Panel1->y(), fenetre.PanHTMLViewer->height() + 3);
    QTest::mouseClick(fenetre.BtnF, Qt::LeftButton);
    EXPECT_FALSE(fenetre.isVisible());
}

TEST_F(FenetreJournal, RapportAfficheEtZoom) {
    THTMLJournal fenetre(cheminDlg);
    Rapport(HTMLJournal());
    // No show() is called here: ending the report this way must bring up the window by itself and
    // scroll it to the end.
    ASSERT_TRUE(HTMLJournal().TerminerFin(true));
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.SourceAffichee(), HTMLJournal().FichierJournal());
    // The browser reads the saved file rather than a string, which gives it a base for the
    // relative picture names.
    EXPECT_EQ(fenetre.WB->source(),
              QUrl::fromLocalFile(QString::fromStdString(HTMLJournal().FichierJournal())));
    const std::string texte = fenetre.WB->toPlainText().toStdString();
    // The text reads as it was given, so the page escaped it and the browser turned it back.
    EXPECT_NE(texte.find("R&D <1>"), std::string::npos);
    EXPECT_NE(texte.find("Bilan des erreurs & avertissements"), std::string::npos);
    EXPECT_NE(texte.find("1 - Avertissement n° 1"), std::string::npos);
    // The page's pictures are found beside it.
    EXPECT_FALSE(
        fenetre.WB->loadResource(QTextDocument::ImageResource, QUrl("Journal_Av.png")).isNull());
    QApplication::processEvents();
    QScrollBar* barre = fenetre.WB->verticalScrollBar();
    // With a maximum of 0 the start and the end would be the same place, and the scroll checks
    // below would prove nothing.
    EXPECT_GT(barre->maximum(), 0);
    EXPECT_EQ(barre->value(), barre->maximum());
    QTest::mouseClick(fenetre.BitBtn9, Qt::LeftButton);
    EXPECT_EQ(barre->value(), 0);
    QTest::mouseClick(fenetre.BitBtn8, Qt::LeftButton);
    EXPECT_EQ(barre->value(), barre->maximum());

    // Taken at factor 1, as no ini file has been written yet; the later sizes are compared with
    // this one.
    const double taille = fenetre.WB->document()->defaultFont().pointSizeF();
    QTest::mouseClick(fenetre.BtnZoomP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.05);
    EXPECT_NEAR(fenetre.WB->document()->defaultFont().pointSizeF(), taille * 1.05, 0.01);
    QTest::mouseClick(fenetre.BtnZoomP, Qt::LeftButton);
    QTest::mouseClick(fenetre.BtnZoomM, Qt::LeftButton);
    // Each step multiplies the factor, so a step in and a step out do not cancel: 1.05 * 0.95 =
    // 0.9975, and the result here is about 1.0474.
    EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.05 * 1.05 * 0.95);
    // The zoom survives the next report.
    Rapport(HTMLJournal());
    HTMLJournal().Terminer(true);
    // A newly loaded page must get the current factor again, applied to the original size and not
    // on top of the last one.
    EXPECT_NEAR(fenetre.WB->document()->defaultFont().pointSizeF(), taille * fenetre.FacteurZoom,
                0.01);
    QTest::mouseClick(fenetre.BtnZoom1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.0);

    fenetre.AllerAuDebut();
    // This picture is drawn in every run and goes away with the folder; the copies below are made
    // only when KV_CAPTURES names a place for them.
    fenetre.grab().save(QString::fromStdString(dossier.Fichier("journal.png")));
    if (const char* copie = std::getenv("KV_CAPTURES")) {
        fenetre.grab().save(QString(copie) + "/journal.png");
        fenetre.AllerALaFin();
        fenetre.grab().save(QString(copie) + "/journal_fin.png");
    }

    // "RAZ" empties the page and the browser.
    QTest::mouseClick(fenetre.Button1, Qt::LeftButton);
    EXPECT_TRUE(HTMLJournal().HTML.Vide());
    EXPECT_TRUE(fenetre.WB->toPlainText().isEmpty());
}

TEST_F(FenetreJournal, CopieDuTexte) {
    THTMLJournal fenetre(cheminDlg);
    Rapport(HTMLJournal());
    HTMLJournal().Terminer(false);
    QTest::mouseClick(fenetre.BitBtn3, Qt::LeftButton);
    // The clipboard holds plain text, with no HTML entities left in it.
    EXPECT_NE(QGuiApplication::clipboard()->text().toStdString().find("R&D <1>"),
              std::string::npos);

    fenetre.WB->selectAll();
    QTest::mouseClick(fenetre.BitBtn4, Qt::LeftButton);
    // The last of the forty lines is numbered 39, so finding it shows that the selection reached
    // the end of the loop's text.
    EXPECT_NE(QGuiApplication::clipboard()->text().toStdString().find("ligne 39"),
              std::string::npos);
    EXPECT_NE(fenetre.TexteSelectionNavigateur().find("ligne 39"), std::string::npos);

    // With this box ticked the same button gives a message that points to the context menu.
    fenetre.CBAvecMef->setChecked(true);
    QTest::mouseClick(fenetre.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Pour copier avec la mise en forme, il faut utiliser\rle menu contextuel ( Bouton "
              "droit dans le Journal ).");
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Information);
}

TEST_F(FenetreJournal, SauvegardeDansUnDossier) {
    THTMLJournal fenetre(cheminDlg);
    // Unticked so that saving is not followed by opening the file for editing.
    fenetre.CBEdit->setChecked(false);
    Rapport(HTMLJournal());
    HTMLJournal().Terminer(false);
    const fs::path cible = dossier.Chemin() / "archive";
    fs::create_directories(cible);
    std::string propose;
    // Must be set before the click, because the save dialog runs its own event loop inside it. The
    // proposed name is read first, since Choisir overwrites it.
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        propose = d->selectedFiles().value(0).toStdString();
        Choisir(d, cible.string(), "rapport.htm");
    });
    QTest::mouseClick(fenetre.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(fs::path(propose).filename(), "Journal_Korvalin.htm");
    EXPECT_TRUE(fs::is_regular_file(cible / "rapport.htm"));
    // The pictures are copied beside the page, so the folder can be moved and the page still finds
    // them.
    for (const char* image : {"Journal_Jo.png", "Journal_Av.png", "Journal_Bilan.png"})
        EXPECT_TRUE(fs::is_regular_file(cible / image)) << image;
    EXPECT_TRUE(messages.messages.empty());

    // Cancelled: nothing written, no success.
    bool ok = true;
    std::string fichier;
    ui_test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    fenetre.SauverDansDossierUnique(ok, fichier);
    // It went in as true, so the cancelled call itself must have cleared it.
    EXPECT_FALSE(ok);

    // The page alone, as it stands.
    ui_test::QuandModal(
        [&](QWidget* w) { Choisir(qobject_cast<QFileDialog*>(w), cible.string(), "seul.htm"); });
    fenetre.SauverDuNavigateurOLE(ok);
    EXPECT_TRUE(ok);
    // Compared byte for byte, so a change of encoding or line ends while saving would show.
    EXPECT_EQ(LireFichier(cible / "seul.htm"), HTMLJournal().OctetsPage());
    ui_test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    fenetre.SauverDuNavigateurOLE(ok);
    // Still true from the save above, so this again shows that cancelling clears it.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FenetreJournal, EtatDeLaFenetreConserve) {
    {
        // The inner block destroys the window, and that is when its settings reach the ini file
        // read below.
        THTMLJournal fenetre(cheminDlg);
        fenetre.AppliquerZoom(1.25);
        fenetre.CBDUnique->setChecked(false);
        fenetre.move(40, 50);
    }
    const platform::IniFile ini(cheminDlg);
    // The defaults passed here, 0 and true, differ from the expected values, so a missing key
    // fails the test instead of passing unnoticed.
    EXPECT_DOUBLE_EQ(LireReelIni(ini, "HTMLJournal", "fzoom", 0), 1.25);
    EXPECT_FALSE(ini.ReadBool("HTMLJournal", "cddu", true));
    EXPECT_TRUE(ini.ValueExists("HTMLJournal", "left"));
    THTMLJournal fenetre(cheminDlg);
    EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.25);
    EXPECT_FALSE(fenetre.CBDUnique->isChecked());
    // Nobody clicked in this window: the dependent box must follow the restored state of CBDUnique
    // as well.
    EXPECT_FALSE(fenetre.CBEdit->isEnabled());
}

TEST_F(FenetreJournal, PageMontreeDeMemoireQuandLaSauvegardeEchoue) {
    THTMLJournal fenetre(cheminDlg);
    // A plain file stands where a parent folder is needed, so the journal folder cannot be created
    // and the save has to fail.
    std::ofstream(dossier.Fichier("plein")) << "x";
    HTMLJournal().DefinirDossierJournal(dossier.Fichier("plein") + "/journal");
    HTMLJournal().EffacerTout();
    // EffacerTout has emptied the page, and the window loaded its template earlier, so the header
    // is loaded again before any text.
    HTMLJournal().ChargerModeleEnTete();
    HTMLJournal().Texte("sans fichier");
    EXPECT_FALSE(HTMLJournal().Terminer(true));
    // No source file means the browser was filled from memory; the user still sees the report,
    // along with one message about the save.
    EXPECT_TRUE(fenetre.SourceAffichee().empty());
    EXPECT_NE(fenetre.WB->toPlainText().toStdString().find("sans fichier"), std::string::npos);
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST(LignesRichEdit, CouleursEtStyles) {
    QTextEdit edit;
    // Colours hold red in the low byte, as 0x00BBGGRR: 0x0000FF is expected back as QColor(255, 0,
    // 0).
    AjouterLigneRichEdit(&edit, "rouge", 0x0000FF, platform::fsBold);
    AjouterLigneVideRichEdit(&edit);
    AjouterEnTeteRichEdit(&edit, "Un", "Deux");
    AjouterLigneRichEdit(&edit, "italique", 0x008000, platform::fsItalic | platform::fsUnderline);
    const QStringList lignes = edit.toPlainText().split('\n');
    // One line, one empty line, three from the heading and one more make six.
    ASSERT_EQ(lignes.size(), 6);
    EXPECT_EQ(lignes[0], "rouge");
    EXPECT_EQ(lignes[1], "");
    EXPECT_EQ(lignes[2], "Un");
    EXPECT_EQ(lignes[3], "Deux");
    // Only the start is compared, as the date changes with each run.
    EXPECT_TRUE(lignes[4].startsWith(QString::fromUtf8("Date de création: ")));
    EXPECT_EQ(lignes[5], "italique");
    const QTextBlock premier = edit.document()->firstBlock();
    const QTextCharFormat f = premier.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    const QTextCharFormat d = edit.document()->lastBlock().begin().fragment().charFormat();
    EXPECT_EQ(d.foreground().color(), QColor(0, 128, 0));
    EXPECT_TRUE(d.fontItalic());
    EXPECT_TRUE(d.fontUnderline());
    // The bold of the first line must not carry over to lines added later.
    EXPECT_NE(d.fontWeight(), QFont::Bold);
}
