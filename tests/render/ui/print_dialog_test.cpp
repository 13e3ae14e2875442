// The print dialog, the page setup and the large preview driven with QTest
// on the offscreen platform: their messages as a table, the enable states,
// the dialog without a printer, the placement on the sheet (the board never
// moves), the title and colour services of the board editor, the page
// setup's undo level and modified flag, and the large preview.
#include "render/ui/print_dialog.h"

#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/toolbar_items.h"
#include "model/board_options.h"
#include "render/ui/board_window.h"
#include "render/ui/page_setup_dialog.h"
#include "tests/support/change_host.h"
#include "tests/support/printer_fixture.h"
#include "tests/support/process_test_support.h"
#include "tests/support/ui/print_test_support.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace render;

using print_fixture::Imprimante600;

// The board window as the change protocol sees it: it logs the undo
// levels with the sheet they keep, and the modified marks.
class FenetreFausse : public test_support::HoteChangementVide {
public:
    // One list for the three calls, so a test can check their order as well as their presence.
    std::vector<std::string> Journal;
    // Must point to the sheet before an undo level is pushed, since EmpilerAnnulation reads it
    // without a null test. SetUp does this.
    const model::T1Feuille* Feuille = nullptr;
    void EmpilerAnnulation(const std::string& op) override {
        // The sheet as the undo level keeps it.
        Journal.push_back("sauver " + op + " " + std::to_string(Feuille->MargeH));
    }
    void DepilerAnnulation(bool) override { Journal.push_back("depiler"); }
    void DocumentModifie() override { Journal.push_back("modifie"); }
};

class BarresVides : public foundation::IGestionnaireBarres {
public:
    std::vector<foundation::TItemBarre> Items() const override { return {}; }
};

// Stands in for the main window: it keeps the option page numbers asked for, so a test can tell
// which page a button opens.
class CadreFaux : public foundation::IFenetrePrincipale {
public:
    std::vector<int> Pages;
    int MenuOption(int page) override {
        Pages.push_back(page);
        return 1;
    }
    void InitMenuFichier() override {}
    void InitDernierDossier() override {}
    foundation::IGestionnaireBarres& BarManager() override { return barres_; }

private:
    BarresVides barres_;
};

class DialoguesImpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Qt printer prints to a file (no file dialog); the printing
        // code sees the fake description.
        print_test::InstallerImprimantePdf(tmp_.Fichier("sortie.pdf"));
        // Comes after the PDF printer is installed, because that installation also changes the
        // description the dialogs see. In the other order the titles would name the PDF printer
        // instead of Bureau.
        Imprimante(Imprimante600());
        // Reponse is read when a message is shown, not when the handler is installed, so a test
        // can change the answer between two clicks.
        messages_ = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            Messages.push_back(m);
            return Reponse;
        });
        vd_ = print_test::CircuitImpression();
        // The sheet belongs to vd_, so the board must be built before this pointer is taken.
        fenetre_.Feuille = vd_->Dive.Feuille.get();
        // The print options are shared by the whole process. Without this reset, a colour set path
        // left by one test would reach the next.
        model::OptionCourante().Impression = {};
    }
    // The message handler holds this fixture's address, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override {
        foundation::DefinirSortieMessages(messages_);
        DefinirImprimante(imprimantePrecedente_);
    }
    // Installs a source that returns its own copy of the description, or an empty source for
    // nullopt, which the dialogs take as no printer.
    void Imprimante(std::optional<TDescriptionImprimante> d) {
        TSourceImprimante s = d ? TSourceImprimante([d] { return *d; }) : TSourceImprimante();
        TSourceImprimante ancienne = DefinirImprimante(std::move(s));
        // Only the first call keeps the source it replaces. A second call, as in SansImprimante,
        // gets back the test's own source, and restoring that one would leak it into later tests.
        if (!premiere_) {
            imprimantePrecedente_ = std::move(ancienne);
            premiere_ = true;
        }
    }
    // Puts the choices in one known state, so each test states only what it changes. The tests
    // rely on the scale 1 box CB21 and on CB23 being ticked.
    std::unique_ptr<TDlg116> Dialogue() {
        auto d = std::make_unique<TDlg116>(*vd_);
        d->RB1->setChecked(true);
        d->RBco2->setChecked(true);
        d->RB8->setChecked(true);
        d->CB21->setChecked(true);
        d->CB23->setChecked(true);
        return d;
    }

    std::vector<foundation::TMessage> Messages;
    foundation::TReponseMessage Reponse = foundation::TReponseMessage::Ok;
    // Must stay declared before config_ and home_: members are initialised in declaration order,
    // and both of them ask this folder for a path.
    test_support::DossierTemporaire tmp_;
    test_support::VariableTemporaire config_{"XDG_CONFIG_HOME", tmp_.Fichier("config")};
    test_support::VariableTemporaire home_{"HOME", tmp_.Fichier("home")};
    std::unique_ptr<model::TVardo> vd_;
    FenetreFausse fenetre_;

private:
    foundation::TSortieMessages messages_;
    TSourceImprimante imprimantePrecedente_;
    bool premiere_ = false;
};

// Types through the entry's inner line edit, so the value arrives by key events as from a user.
// Selecting everything first makes the text replace the old value instead of adding to it.
void Saisir(foundation::TSaisieNombre* sn, const QString& texte) {
    auto* e = sn->findChild<QLineEdit*>();
    e->selectAll();
    QTest::keyClicks(e, texte);
}

} // namespace

// Each action and the message it shows (none: empty text).
TEST_F(DialoguesImpressionTest, MessagesDesDialogues) {
    // Shared end of the page setup warnings. It closes with a question, so the answer in Reponse
    // decides whether OK goes through.
    const std::string fin = "\r( Par comparaison à l'imprimante connectée )\r\r\r\rPoursuivre  ?";
    struct Cas {
        const char* nom;
        std::function<void()> action;
        std::string message;
        foundation::TTypeMessage type = foundation::TTypeMessage::Avertissement;
    };
    const Cas cas[] = {
        {"superposé sans côté",
         [this] {
             // No side is ticked after RB4 is chosen, so printing must stop at the warning.
             auto d = Dialogue();
             d->RB4->setChecked(true);
             QTest::mouseClick(d->BtnPrint, Qt::LeftButton);
         },
         "Aucun coté sélectionné"},
        {"informations",
         [this] {
             auto d = Dialogue();
             // The lengths fit whole dots at 600 dpi: 100 dots give 100 × 25.4 / 600 = 4.23 mm,
             // and 4961 dots give 210.02 mm.
             QTest::mouseClick(d->BtnInfo, Qt::LeftButton);
         },
         "Imprimante active: Bureau\r\rPort de connexion: usb://Bureau\rOrientation: Portrait\r"
         "Dimensions: X = 210.02mm, Y = 297.01mm\r"
         "Marges: Haute=4.23mm, Basse=4.23mm, Droite=4.23mm, Gauche=4.23mm\r"
         "Résolution: 600 dpi\rImprimante couleur\rRecto verso: Non\rNombre de copies: 1",
         foundation::TTypeMessage::Information},
        {"jeu de couleurs introuvable",
         [this] {
             // The path is set before the dialog exists, and the missing file is reported once
             // when RBco4 is chosen.
             model::OptionCourante().Impression.FileJeuCouleur = tmp_.Fichier("absent.col");
             auto d = Dialogue();
             d->RBco4->setChecked(true);
         },
         "Le jeu de couleurs \" " + tmp_.Fichier("absent.col") +
             " \" est introuvable: les couleurs actuelles sont utilisées."},
        {"mise en page qui convient",
         [this] {
             TDlg104 d(*vd_->Dive.Feuille);
             QTest::mouseClick(d.BtnOK, Qt::LeftButton);
         },
         ""},
        {"marges plus petites que celles de l'imprimante",
         [this] {
             TDlg104 d(*vd_->Dive.Feuille);
             // 3 mm is under the printer's 4.23 mm, so the top margin alone is named in the
             // warning.
             Saisir(d.SN3, "3");
             QTest::mouseClick(d.BtnOK, Qt::LeftButton);
         },
         "Marge(s) (  Haute ) trop petite(s)" + fin},
        {"feuille plus grande que le papier",
         [this] {
             TDlg104 d(*vd_->Dive.Feuille);
             d.RBA3->setChecked(true);
             QTest::mouseClick(d.BtnOK, Qt::LeftButton);
         },
         "Feuille trop petite" + fin},
        {"les deux",
         [this] {
             TDlg104 d(*vd_->Dive.Feuille);
             d.RBA3->setChecked(true);
             // Two faults at once must still give a single message that joins both, not one
             // message for each.
             Saisir(d.SN6, "1");
             QTest::mouseClick(d.BtnOK, Qt::LeftButton);
         },
         "Feuille + Marge(s) (  Gauche ) trop petite(s)" + fin},
    };
    for (const Cas& c : cas) {
        Messages.clear();
        // Answering no leaves the sheet as it was, so the cases that warn do not alter the board
        // for those after them.
        Reponse = foundation::TReponseMessage::Non;
        c.action();
        if (c.message.empty()) {
            // The text after << is evaluated only if the check fails, and then the list has a
            // first element to read.
            EXPECT_TRUE(Messages.empty()) << c.nom << ": " << Messages.front().Texte;
            continue;
        }
        // Stops the test here when the count is wrong, before element 0 is read from a list that
        // may be empty.
        ASSERT_EQ(Messages.size(), 1u) << c.nom;
        EXPECT_EQ(Messages[0].Texte, c.message) << c.nom;
        EXPECT_EQ(Messages[0].Type, c.type) << c.nom;
    }
}

// The page setup shows its pages in a tree, as the other dialogs do.
TEST_F(DialoguesImpressionTest, MiseEnPageEnArbre) {
    TDlg104 d(*vd_->Dive.Feuille);
    // The count is asserted because the lines below use items 0 and 1 without testing them.
    ASSERT_EQ(d.TV->topLevelItemCount(), 2);
    EXPECT_EQ(d.TV->topLevelItem(0)->text(0), "Format");
    EXPECT_EQ(d.TV->topLevelItem(1)->text(0), "Marges");
    d.TV->setCurrentItem(d.TV->topLevelItem(1));
    EXPECT_EQ(d.JPP->currentWidget()->objectName(), "TabMarges");
    d.TV->setCurrentItem(d.TV->topLevelItem(0));
    EXPECT_EQ(d.JPP->currentWidget()->objectName(), "TabFormat");
}

// The sheet changes only when the user accepts; the undo level is taken
// before the change, and the board is marked modified.
TEST_F(DialoguesImpressionTest, MiseEnPageAccepteeOuRefusee) {
    model::T1Feuille& f = *vd_->Dive.Feuille;
    {
        Reponse = foundation::TReponseMessage::Non;
        // Declared before the dialog, so it outlives the dialog that holds its address. The
        // journal is read again after the block, once both are destroyed.
        model::TChangement changement(fenetre_, "");
        TDlg104 d(f);
        d.Changement = &changement;
        Saisir(d.SN3, "3");
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Sheet lengths are in hundredths of a millimetre: 1000 is 10 mm, still the old margin
        // after the refusal.
        EXPECT_EQ(f.MargeH, 1000);
        EXPECT_TRUE(fenetre_.Journal.empty());
        // Yes accepts.
        Reponse = foundation::TReponseMessage::Oui;
        // The same dialog is still usable after the refusal and keeps the typed 3, so a second
        // click is enough.
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.MargeH, 300);
    // The level holds 1000 while the sheet now has 300, which proves it was taken before the
    // change. The refused attempt added nothing.
    EXPECT_EQ(fenetre_.Journal, (std::vector<std::string>{"sauver Mise en page 1000", "modifie"}));

    // Landscape A3 through the sheet picture; the personal size entries.
    fenetre_.Journal.clear();
    Messages.clear();
    {
        TDlg104 d(f);
        EXPECT_EQ(d.Shape1->size(), QSize(102, 145));
        // A click on the picture turns the sheet: its sides swap from 102 × 145 to 145 × 102, and
        // the landscape button follows.
        QTest::mouseClick(d.Shape1, Qt::LeftButton);
        EXPECT_TRUE(d.RB5->isChecked());
        EXPECT_EQ(d.Shape1->size(), QSize(145, 102));
        EXPECT_EQ(d.LabOr->text().toStdString(), "Paysage");
        d.RBPerso->setChecked(true);
        EXPECT_TRUE(d.SN1->Enabled());
        Saisir(d.SN1, "150");
        Saisir(d.SN2, "100");
        // Button4 brings SN2 from 100 to 200, which with 150 in SN1 makes a landscape sheet.
        QTest::mouseClick(d.Button4, Qt::LeftButton);
        EXPECT_EQ(d.SN2->ValeurR(), 200);
        EXPECT_EQ(d.PanInfo->text().toStdString(), "Personnel Paysage");
        // The sheet still has the 3 mm top margin from the first block, below the printer's, so
        // this OK depends on Reponse still being yes.
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.Format, model::TDimFeuilleFormat::ftPerso);
    EXPECT_EQ(f.Orientation, model::TOrientationImprimante::poLandscape);
    // In landscape the longer side is X: 200 mm from SN2 gives 20000, and 150 mm from SN1 gives
    // 15000.
    EXPECT_EQ(f.DimPage, (foundation::TPoint{20000, 15000}));

    // A margin out of its range: the entry's own message, the dialog stays.
    Messages.clear();
    fenetre_.Journal.clear();
    {
        TDlg104 d(f);
        Saisir(d.SN4, "600");
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(fenetre_.Journal.empty());
    }
    // The printer's margins, not cut, and the entries disabled.
    {
        TDlg104 d(f);
        d.CB1->setChecked(true);
        // The sheet itself holds 3 mm at this point, so 4.23 can only come from the printer. The
        // exact comparison also requires the value at two decimals.
        EXPECT_DOUBLE_EQ(d.SN3->ValeurR(), 4.23);
        EXPECT_FALSE(d.SN3->Enabled());
    }
}

TEST_F(DialoguesImpressionTest, EtatsDesControles) {
    // The steps below build on each other: each check reads the state left by the choices before
    // it, so their order matters.
    auto d = Dialogue();
    EXPECT_FALSE(d->RBCMSCu->isEnabled());
    EXPECT_FALSE(d->CBsup1->isEnabled());
    d->RB3->setChecked(true);
    EXPECT_TRUE(d->RBCMSCu->isEnabled());
    d->RB4->setChecked(true);
    EXPECT_FALSE(d->RBCMSCu->isEnabled());
    EXPECT_TRUE(d->CBImMi->isEnabled());
    // Scale 1 ticked: the scale entry off, centring on.
    EXPECT_FALSE(d->SN1->Enabled());
    EXPECT_TRUE(d->Btn_C->isEnabled());
    // Unticking scale 1 swaps the two controls: the scale can be typed, and centring is no longer
    // offered.
    d->CB21->setChecked(false);
    EXPECT_TRUE(d->SN1->Enabled());
    EXPECT_FALSE(d->Btn_C->isEnabled());
    d->CB23->setChecked(false);
    EXPECT_FALSE(d->CB31->isEnabled());
    EXPECT_FALSE(d->Btn3->isEnabled());
    // Btn3 depends on the colour choice RBco3, and Button5 further down on a title position such
    // as RB10.
    d->RBco3->setChecked(true);
    EXPECT_TRUE(d->Btn3->isEnabled());
    EXPECT_FALSE(d->Button5->isEnabled());
    d->RB10->setChecked(true);
    EXPECT_TRUE(d->Button5->isEnabled());
    EXPECT_EQ(d->windowTitle().toStdString(), "Imprimer le vardo ( Bureau [usb://Bureau] )");
}

TEST_F(DialoguesImpressionTest, SansImprimante) {
    // Replaces the fixture's printer before any dialog is built, as both dialogs below must start
    // without one.
    Imprimante(std::nullopt);
    auto d = Dialogue();
    EXPECT_EQ(d->windowTitle().toStdString(), "Imprimer le vardo ( Aucune imprimante connectée )");
    EXPECT_FALSE(d->BtnPrint->isEnabled());
    EXPECT_EQ(d->Label7->text().toStdString(), "Aucune imprimante connectée");
    TDlg104 m(*vd_->Dive.Feuille);
    EXPECT_FALSE(m.CB1->isEnabled());
    EXPECT_EQ(m.Label5->text().toStdString(), "( Aucune imprimante connectée )");
    EXPECT_EQ(m.windowTitle().toStdString(), "Mise en page ( Aucune imprimante connectée )");
    // Any sheet is accepted.
    m.RBA3->setChecked(true);
    // The same A3 sheet raises a warning with the 600 dpi printer. Here there is nothing to
    // compare it with, so no question is asked.
    QTest::mouseClick(m.BtnOK, Qt::LeftButton);
    EXPECT_EQ(m.result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.empty());
}

// The PDF printer before a file is chosen: its port is the file to come.
TEST_F(DialoguesImpressionTest, ThePdfPrinterNamesItsFilePort) {
    print_test::InstallerImprimantePdf("");
    // The installation above replaced the description set in SetUp, so the title names PDF instead
    // of Bureau.
    auto d = Dialogue();
    d->show();
    EXPECT_EQ(d->windowTitle().toStdString(), "Imprimer le vardo ( PDF [Fichier] )");
    EXPECT_TRUE(d->BtnPrint->isEnabled());
}

// Centring and edge placement move the preview, never the board.
TEST_F(DialoguesImpressionTest, PlacementSansDeplacerLeCircuit) {
    // A copy, not a reference: it keeps the track's first point as it was before any placement.
    const foundation::TPoint a1 = vd_->ListS[0]->A1;
    {
        auto d = Dialogue();
        const QImage avant = d->Im1->pixmap().toImage();
        QTest::mouseClick(d->Btn_C, Qt::LeftButton);
        EXPECT_NE(d->DepVardo, (foundation::TPoint{0, 0}));
        // The offset moves in whole steps of 254, that is 2.54 mm.
        EXPECT_EQ(d->DepVardo.X % 254, 0);
        EXPECT_EQ(vd_->ListS[0]->A1, a1);
        EXPECT_NE(d->Im1->pixmap().toImage(), avant);
        QTest::mouseClick(d->Btn_B, Qt::LeftButton);
        // Against the margins: the board's left at 762 + the left margin.
        EXPECT_NEAR(d->DepVardo.X, 762 + 1000 - 3302, 127);
        // The exact offset would be 762 + 1000 - 3302 = -1540. The nearest step is -6 × 254 =
        // -1524, 16 away, within the half step of 127 allowed above.
        EXPECT_EQ(d->DepVardo.X % 254, 0);
        // Btn_I takes the offset back to zero, and the preview must match the first picture pixel
        // for pixel.
        QTest::mouseClick(d->Btn_I, Qt::LeftButton);
        EXPECT_EQ(d->DepVardo, (foundation::TPoint{0, 0}));
        EXPECT_EQ(d->Im1->pixmap().toImage(), avant);
        // Leaves an offset in place when the dialog is destroyed, so the check after the block
        // also covers what closing does to the board.
        QTest::mouseClick(d->Btn_C, Qt::LeftButton);
    }
    EXPECT_EQ(vd_->ListS[0]->A1, a1);
}

TEST_F(DialoguesImpressionTest, TitreEtCouleursParLesServices) {
    model::TVarDiv* recu = nullptr;
    // The handler refers to recu, a local of this test, so the previous one has to be restored
    // before the test returns. That is why the checks here are EXPECT: a failed ASSERT would
    // return early and skip the restoring.
    const TDialogueTitre precedent =
        DefinirDialogueTitre([&](model::TVarDiv& divers, QWidget*, model::TChangement*) {
            recu = &divers;
            divers.Feuille->Titre.Text = "Nouveau";
        });
    CadreFaux cadre;
    foundation::IFenetrePrincipale* cadrePrecedent = foundation::DefinirFenetrePrincipale(&cadre);
    {
        auto d = Dialogue();
        d->RB9->setChecked(true);
        d->CB11->setChecked(true);
        EXPECT_EQ(d->Panel2->text().toStdString(), "Essai");
        // Button5 hands the board's own data to the title service, and the panel must show the new
        // text as soon as the service returns.
        QTest::mouseClick(d->Button5, Qt::LeftButton);
        EXPECT_EQ(recu, &vd_->Dive);
        EXPECT_EQ(d->Panel2->text().toStdString(), "Nouveau");
        // Without the title box the panel shows its placeholder, although the sheet still holds a
        // title.
        d->CB11->setChecked(false);
        EXPECT_EQ(d->Panel2->text().toStdString(), "[Composition non définie]");
        d->RBco3->setChecked(true);
        QTest::mouseClick(d->Btn3, Qt::LeftButton);
        EXPECT_EQ(cadre.Pages, (std::vector<int>{3}));
    }
    foundation::DefinirFenetrePrincipale(cadrePrecedent);
    DefinirDialogueTitre(precedent);
}

TEST_F(DialoguesImpressionTest, JeuDeCouleursGardeSonChemin) {
    const std::string fichier = tmp_.Fichier("jeux/rouge.col");
    // The folder must exist before the colour set is written into it.
    std::filesystem::create_directories(tmp_.Fichier("jeux"));
    TJeuCouleurKV jeu = model::OptionCourante().Couleur;
    // One entry differs from the current colours, so reading it back shows which set is in use.
    jeu[1] = 0x0000FF;
    model::EcrireJeuCouleur(fichier, jeu);
    {
        auto d = Dialogue();
        d->RBco4->setChecked(true);
        ASSERT_TRUE(d->ChargerJeuCouleur(fichier));
        EXPECT_EQ(d->LabJeu->text().toStdString(), "rouge.col");
        EXPECT_EQ(d->Couleur[1], 0x0000FFu);
        // Copies the dialog's choices into the shared print options, which outlive this dialog and
        // feed the next one.
        d->RemplirParamImp();
    }
    // The option keeps the whole path, so the set is found again.
    EXPECT_EQ(model::OptionCourante().Impression.FileJeuCouleur, fichier);
    // The second dialog is given no path. Choosing RBco4 must load the set from the stored one,
    // and without the warning for a missing file.
    auto d = Dialogue();
    d->RBco4->setChecked(true);
    EXPECT_EQ(d->Couleur[1], 0x0000FFu);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(DialoguesImpressionTest, GrandApercu) {
    auto d = Dialogue();
    // The preview is built on the print dialog and declared after it, so it is destroyed first.
    TDlg134 apercu(*d);
    // The picture is square with the window's smaller side: min(500, 400) = 400.
    apercu.resize(500, 400);
    apercu.show();
    EXPECT_EQ(apercu.windowTitle().toStdString(), "Aperçu avant impression");
    // Portrait: the smaller side of the window.
    EXPECT_EQ(apercu.Im1->pixmap().size(), QSize(400, 400));
    // A click on the picture is enough to close the preview.
    QTest::mouseClick(apercu.Im1, Qt::LeftButton);
    EXPECT_FALSE(apercu.isVisible());
}
