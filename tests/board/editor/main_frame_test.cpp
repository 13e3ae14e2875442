/*
 * Drives the main editor window from inside the test process and checks its bars, menus, option
 * lists and child windows. The fixture's Frame() gives the window and builds a new one after
 * frame.reset(), so that pair stands for closing the program and starting it again. Message boxes,
 * the file choice and the options dialog are replaced by values or functions set beforehand
 * (repondre, choixOuvrir, DialogueOptions), so these must be in place before the command that
 * needs them. Commands are called by their numeric tag, and the results are read from the widgets,
 * the collected messages and the files on disk.
 */
#include "board/editor/frame_pictures.h"
#include "editor_fixture.h"
#include "platform/ini_file.h"
#include "tests/support/ui/picture_comparison.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <set>

namespace editor_test {
namespace {

using CadrePrincipal = FixtureEditeur;

TEST_F(CadrePrincipal, BarresDeplaceesEtCacheesSurviventAuRedemarrage) {
    Frame().Barre("Bloc")->setVisible(false);
    // Moving a bar to another area and hiding one are separate parts of the layout, so one bar is
    // used for each.
    Frame().addToolBar(Qt::LeftToolBarArea, Frame().Barre("Piste"));
    // Destroying the window ends the first session; the layout file is looked for only after this.
    frame.reset();
    const std::string fichier = foundation::NomFichierIni(foundation::kIniBarres);
    ASSERT_TRUE(fs::exists(fichier));
    Frame();
    Evenements();
    EXPECT_FALSE(frame->Barre("Bloc")->isVisible());
    EXPECT_EQ(frame->toolBarArea(frame->Barre("Piste")), Qt::LeftToolBarArea);
    EXPECT_TRUE(frame->Barre("Fichier")->isVisible());

    // "Initialiser toutes les palettes": the file goes, nothing is written at
    // the end, and the next start has the default layout.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    // Tag 1100 is the palette reset here; the same number under SBClick is another command.
    frame->MenuAffichageClick(1100);
    EXPECT_NE(Textes().find("Pour initialiser les palettes"), std::string::npos);
    EXPECT_FALSE(fs::exists(fichier));
    // This second closing matters: if it saved the layout again, the next start would bring back
    // the hidden "Bloc" and the bar on the left.
    frame.reset();
    EXPECT_FALSE(fs::exists(fichier));
    Frame();
    Evenements();
    EXPECT_TRUE(frame->Barre("Bloc")->isVisible());
    EXPECT_EQ(frame->toolBarArea(frame->Barre("Piste")), Qt::TopToolBarArea);
}

// A fresh home: the output folder is made at the start, and the default
// vector font path is the one of the options in force, so the Gerber export
// can copy the installed font there.
TEST_F(CadrePrincipal, AFreshHomeGetsItsOutputFolderAndTheDefaultVectorFont) {
    FoyerNeuf();
    EXPECT_TRUE(fs::is_directory(tmp.Fichier("usinage/")));
    // The path lies inside the test's temporary folder, so it must have been worked out from the
    // new home and not kept from an earlier one.
    EXPECT_EQ(model::OptionCourante().FAO.Vectorisation, tmp.Fichier("usinage/vectorisation.txt"));
    EXPECT_EQ(model::OptionDefaut().FAO.Vectorisation, model::OptionCourante().FAO.Vectorisation);
}

TEST_F(CadrePrincipal, TreizeBarresEtItemsEtiquetes) {
    ASSERT_EQ(Frame().Barres().size(), 13u);
    EXPECT_EQ(Frame().Barres()[9]->objectName(), "Menu Principal");
    for (int tag : {1, 2, 3, 4, 5, 6, 7, 13, 70})
        EXPECT_NE(Frame().Item(tag), nullptr) << tag;
    // Tags are unique only within one handler: 1100 names two different items, so a lookup by such
    // a tag needs the handler's name too.
    EXPECT_EQ(Frame().Item(1100, "MenuAffichageClick")->text(), "&Initialiser toutes les palettes");
    EXPECT_EQ(Frame().Item(1100, "SBClick")->text(), "Se renseigner sur un objet");
    // Both ends of the range are included. QCursor::pixmap() is null for Qt's standard shapes, so
    // each number must have a picture of its own.
    for (int n = editor::kPremierCurseur; n <= editor::kDernierCurseur; ++n)
        EXPECT_FALSE(editor::Curseur(n).pixmap().isNull()) << editor::NomCurseur(n);
    EXPECT_EQ(editor::NomCurseur(5), "OK");
    EXPECT_EQ(editor::NomCurseur(24), "SUPRIMER");
}

// Every bar button shows a picture (the texts stay as tooltips): the icon
// theme's for the generic commands, ours for the tools of the trade; at
// 1920 x 1080 every bar fits, nothing behind the bars' "»".
TEST_F(CadrePrincipal, ChaqueBoutonDeBarreAUneImageEtToutTientEn1920) {
    // Checked first because without the theme the themed icons would be null. Two null icons also
    // have the same cache key, so the comparison at the end of this test would prove nothing.
    ASSERT_TRUE(QIcon::hasThemeIcon("document-open")) << "the Adwaita icon theme is missing";
    Frame().resize(1920, 1080);
    Evenements();
    std::vector<std::string> sansImage, caches;
    for (QToolBar* b : Frame().findChildren<QToolBar*>()) {
        if (!b->isVisible())
            continue;
        for (QAction* a : b->actions()) {
            QWidget* w = b->widgetForAction(a);
            // Separators and embedded widgets such as combo boxes are no tool buttons and need no
            // picture.
            if (a->isSeparator() || qobject_cast<QToolButton*>(w) == nullptr)
                continue;
            if (a->icon().isNull())
                sansImage.push_back(a->objectName().toStdString());
            else if (static_cast<QToolButton*>(w)->toolButtonStyle() != Qt::ToolButtonIconOnly)
                sansImage.push_back(a->objectName().toStdString() + " (texte)");
            // An action that is visible while its button is not has been pushed into the bar's
            // overflow menu, so the bar is too narrow for it.
            if (a->isVisible() && !w->isVisible())
                caches.push_back(a->objectName().toStdString());
        }
    }
    EXPECT_TRUE(sansImage.empty()) << testing::PrintToString(sansImage);
    EXPECT_TRUE(caches.empty()) << testing::PrintToString(caches);
    EXPECT_EQ(Frame().findChild<QAction*>("MenuOuvrir")->icon().cacheKey(),
              QIcon::fromTheme("document-open").cacheKey());
    EXPECT_FALSE(Frame().findChild<QAction*>("BtnPisteNew")->toolTip().isEmpty());
}

TEST_F(CadrePrincipal, SansVardoSeulsLesItemsListesRestentActifs) {
    Frame().ShowItems(false);
    std::set<std::string> actifs;
    // The texts go into a set, so items sharing a text count once. Comparing whole sets catches an
    // item wrongly left enabled as well as one wrongly disabled.
    for (const auto& i : Frame().Items())
        if (i.Action->isEnabled())
            actifs.insert(i.Action->text().toStdString());
    const std::set<std::string> attendus{"&Nouveau",
                                         "&Ouvrir...",
                                         "Importer [ Format Gerber GBR ]",
                                         "&Quitter",
                                         "&Aide...",
                                         "&Options...",
                                         "A &propos de...",
                                         "Ressources Internet...",
                                         "Utilitaires en ligne...",
                                         "&Rividuzov",
                                         "&Gleamark",
                                         "Dorfeline",
                                         "&Initialiser toutes les palettes",
                                         "Liste des fenêtres"};
    EXPECT_EQ(actifs, attendus);
    for (QComboBox* c :
         {frame->Grille, frame->Accro, frame->Zoom, frame->LargeurPiste, frame->ModeLargeur})
        EXPECT_FALSE(c->isEnabled());
    // A board opened enables them, pasting apart (no part in the clipboard).
    ASSERT_NE(OuvrirCopie(), nullptr);
    EXPECT_TRUE(frame->Item(4)->isEnabled());
    EXPECT_TRUE(frame->Grille->isEnabled());
    EXPECT_FALSE(frame->Item(62)->isEnabled());
}

TEST_F(CadrePrincipal, EcranAccueilContreImageRevue) {
    // QImage leaves its pixels uninitialised, so the painting has to cover the whole area for the
    // comparison to be stable.
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter p(&image);
    editor::PeindreEcranAccueil(p, image.size(), "Version 5.0a");
    p.end();
    EXPECT_EQ(image.pixel(600, 380), qRgb(0x80, 0x80, 0x80));
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(image, QString(KV_TEST_DATA) +
                                                             "/board/editor/ecran_accueil.png"));
}

TEST_F(CadrePrincipal, OffreDuDernierFichier) {
    frame.reset();
    const std::string f = Vardos() + "dernier.kv5";
    fs::copy_file(Exemple(), f);
    // One name and two empty entries: row 0 must be offered and row 1 hidden. The list is stored
    // before Frame() builds the window, whose title is checked right after.
    model::OptionCourante().ListeDernierFichier = {f, "", ""};
    model::EcrireOptions();
    Frame();
    EXPECT_EQ(frame->windowTitle().toStdString(),
              "Cliquer dans la fenêtre pour ouvrir le dernier fichier: " + f);
    EXPECT_FALSE(frame->MenuF[1]->isVisible());
    EXPECT_FALSE(frame->LabelF[1]->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->LabelF[0]->isVisibleTo(frame.get()));
    // A left click on the empty frame opens it.
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the board is already open on the next line. The viewport is
    // the target because a scroll area receives its mouse events there.
    QApplication::sendEvent(frame->MdiArea->viewport(), &clic);
    ASSERT_EQ(frame->Enfants().size(), 1u);
    EXPECT_EQ(frame->Enfants()[0]->Vd->FileName, f);
    EXPECT_EQ(frame->windowTitle(), "Korvalin");
}

TEST_F(CadrePrincipal, SeulLaLargeurDeBordureChangeLesListesRestent) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // With no border in the board the width loop below would pass without checking anything.
    ASSERT_FALSE(c->Vd->ListB.IsVide());
    // Three different rows, none of them 0, so a list reset to its first entry or mixed up with
    // another would show.
    frame->Grille->setCurrentIndex(3);
    frame->Accro->setCurrentIndex(4);
    frame->LargeurPiste->setCurrentIndex(5);
    // Stands in for the dialog: it edits the options in force and returns the result code, which
    // MenuOption passes back; 1 accepts, 2 cancels.
    frame->DialogueOptions = [](QWidget*, int) {
        model::OptionCourante().L_Bordure = 77;
        return 1;
    };
    EXPECT_EQ(frame->MenuOption(0), 1);
    for (const model::TBordure* b : c->Vd->ListB)
        EXPECT_EQ(b->Largeur, 77);
    EXPECT_EQ(frame->Grille->currentIndex(), 3);
    EXPECT_EQ(frame->Accro->currentIndex(), 4);
    EXPECT_EQ(frame->LargeurPiste->currentIndex(), 5);
    // A user value changed: the lists are rebuilt and set to their first entry.
    frame->DialogueOptions = [](QWidget*, int) {
        model::OptionCourante().AGLPerso.Grille1 = 33;
        return 1;
    };
    frame->MenuOption(0);
    EXPECT_EQ(frame->Grille->currentIndex(), 0);
    // The option counts hundredths of a millimetre: 33 is shown as 0.33 mm. PositionGrille turns
    // the grid number 13 into its row in the list.
    EXPECT_EQ(frame->Grille->itemText(editor::TMDI_KORVALIN::PositionGrille(13)), "[0.33 mm]");
    // Cancel changes nothing.
    frame->Grille->setCurrentIndex(2);
    // The option is changed even though the result is 2. A rebuild would have gone back to row 0,
    // so row 2 still being chosen shows that none took place.
    frame->DialogueOptions = [](QWidget*, int) {
        model::OptionCourante().AGLPerso.Grille1 = 44;
        return 2;
    };
    EXPECT_EQ(frame->MenuOption(0), 2);
    EXPECT_EQ(frame->Grille->currentIndex(), 2);
}

TEST_F(CadrePrincipal, OuvrirSauteUnFichierDejaOuvertEtContinue) {
    editor::TChild* c = OuvrirCopie("a.kv5");
    ASSERT_NE(c, nullptr);
    fs::copy_file(Exemple(), Vardos() + "b.kv5");
    Ecrire(Vardos() + "c.txt", "texte");
    // The good file comes last on purpose: it opens only if the loop goes on after both the board
    // already open and the unknown format. One window plus one new makes 2.
    choixOuvrir = {Vardos() + "a.kv5", Vardos() + "c.txt", Vardos() + "b.kv5"};
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    frame->ChildMenu(2);
    ASSERT_EQ(frame->Enfants().size(), 2u);
    EXPECT_EQ(frame->Enfants()[1]->Vd->FileName, Vardos() + "b.kv5");
    EXPECT_NE(Textes().find("Format de fichier inconnu"), std::string::npos);
    EXPECT_EQ(frame->ListeFenetres->count(), 2);
}

TEST_F(CadrePrincipal, ProgrammeAbsentEtFreresSansParametre) {
    Frame().MenuOutilsClick(5900);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(Textes().find("dorfeline"), std::string::npos);
}

TEST_F(CadrePrincipal, MenuFenetreEtNouveaux) {
    // A right click on the empty frame is "Nouveau".
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(frame->MdiArea->viewport(), &clic);
    ASSERT_EQ(frame->Enfants().size(), 1u);
    // Each window shows its own state on the frame.
    editor::TChild* premier = frame->Enfants()[0];
    // The state is set on the child itself, not through the bars, so the frame can show it only by
    // reading it when that window becomes active.
    premier->MDIState.Grille_Ligne = true;
    premier->MDIState.Index.Grille = 9;
    frame->ChildMenu(1);
    ASSERT_EQ(frame->Enfants().size(), 2u);
    EXPECT_EQ(frame->Enfants()[0]->Vd->FileName, "Vardo 0");
    EXPECT_EQ(frame->Enfants()[1]->Vd->FileName, "Vardo 1");
    EXPECT_TRUE(frame->Enfants()[0]->NewFile);
    // The child sits inside a QMdiSubWindow, its parent widget, and that is what the MDI area
    // activates.
    frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(premier->parentWidget()));
    EXPECT_EQ(frame->Grille->currentIndex(), editor::TMDI_KORVALIN::PositionGrille(9));
    EXPECT_TRUE(frame->Item(503, "SBClick")->isChecked());
    frame->MdiArea->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(frame->Enfants()[1]->parentWidget()));
    // The second window still has its own defaults, row 0 and the item unchecked, so nothing
    // leaked over from the first.
    EXPECT_EQ(frame->Grille->currentIndex(), 0);
    EXPECT_FALSE(frame->Item(503, "SBClick")->isChecked());
    frame->MenuFenetreClick(4500);
    for (editor::TChild* c : frame->Enfants())
        EXPECT_TRUE(c->parentWidget()->isMinimized());
    // These two window commands must leave both boards open; only the count is checked.
    frame->MenuFenetreClick(4200);
    frame->MenuFenetreClick(4100);
    EXPECT_EQ(frame->Enfants().size(), 2u);
}

} // namespace
} // namespace editor_test
