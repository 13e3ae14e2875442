// Rividuzov's main frame: its lists and their index mapping, the recent
// files, the commands enabled without a footprint, the bar layout kept
// between runs, and the empty frame against its reviewed picture.
#include "document/ui/bar_lists.h"
#include "footprint/editor/tool_info.h"
#include "foundation/folder_options.h"
#include "frame_fixture.h"
#include "tests/support/ui/picture_comparison.h"

#include <QTest>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

namespace rividuzov_test {
namespace {

using Cadre = FixtureCadre;

// From a position in the bar list to a step index, with the two separators taken out. The first,
// at 7, gives the step after it, so 7 and 8 both give 7. The second gives the step before it: 15
// gives 13 in the snap list, 14 gives 12 in the grid list, which is one step shorter. Past it two
// are subtracted, so 16 gives 14 in both.
TEST(ListesRividuzov, PositionsDesListesVersLesIndex) {
    struct Cas {
        int position;
        int accro;
        int grille;
    } cas[] = {{0, 0, 0},    {6, 6, 6},    {7, 7, 7},    {8, 7, 7},   {13, 12, 12},
               {14, 13, 12}, {15, 13, 13}, {16, 14, 14}, {17, 15, 15}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(footprint::IndexAccro(c.position), c.accro);
        EXPECT_EQ(footprint::IndexGrille(c.position), c.grille);
    }
}

// The reverse way: the frame is given a window's step index or zoom, and must select the matching
// entry, return the text and build the caption.
TEST_F(Cadre, LesListesMontrentLEtatDUneFenetre) {
    CreerCadre();
    // 14 snap steps, 13 grid steps, each with a separator after the
    // fractions and before the user values.
    EXPECT_EQ(frame->dxBarListItemAccro->count(), 18);
    // Two separators and two user values come on top of the steps: 14 + 2 + 2 = 18 for the snap,
    // 13 + 2 + 2 = 17 for the grid.
    EXPECT_EQ(frame->dxBarListItemGrille->count(), 17);
    // The position is the index plus the separators before it. Snap index 13 is past one and lands
    // on 14; index 14, the first user value, is past both and lands on 16. In the grid list index
    // 14 is already the second user value. Its brackets have no inner spaces, unlike those of the
    // snap.
    struct CasPas {
        bool accro;
        int index;
        int position;
        std::string texte;
    } pas[] = {{true, 0, 0, "1 pas"},         {true, 13, 14, "0.01 mm"},
               {true, 14, 16, "[ 1.27 mm ]"}, {true, 15, 17, "[ 0.64 mm ]"},
               {false, 7, 8, "5 mm"},         {false, 12, 13, "0.1 mm"},
               {false, 14, 16, "[0.64 mm]"}};
    for (const CasPas& c : pas) {
        SCOPED_TRACE(c.texte);
        std::string texte;
        QComboBox* liste = c.accro ? frame->dxBarListItemAccro : frame->dxBarListItemGrille;
        if (c.accro)
            frame->SetBtnAccro(c.index, texte);
        else
            frame->SetBtnGrille(c.index, texte);
        EXPECT_EQ(texte, c.texte);
        EXPECT_EQ(liste->currentIndex(), c.position);
        // The caption shown on the bar is the entry's text behind a short prefix, so it is checked
        // apart from the text that the call returns.
        EXPECT_EQ(document::CaptionListe(liste).toStdString(),
                  (c.accro ? "Ac: " : "Gr: ") + c.texte);
        EXPECT_EQ(liste->toolTip().toStdString(),
                  c.accro ? "Accrochage des objets sur la grille" : "Ecartement de la grille");
    }
    // A factor with no entry of its own selects nothing (-1), yet the caption still shows it: 3.3
    // gives "x 3.3" although no line of the list is current.
    struct CasZoom {
        double zoom;
        int entree;
        const char* caption;
    } zooms[] = {{8, 8, "x 8"}, {3.3, -1, "x 3.3"}, {12, -1, "x 12"}, {0.2, 0, "x 0.2"}};
    for (const CasZoom& c : zooms) {
        SCOPED_TRACE(c.caption);
        frame->SetBtnZoom(c.zoom);
        EXPECT_EQ(frame->dxBarListItemZoom->currentIndex(), c.entree);
        EXPECT_EQ(document::CaptionListe(frame->dxBarListItemZoom).toStdString(), c.caption);
    }
    // The mark works in reverse: the bold "D" appears when false is passed, and true leaves a
    // plain dash.
    frame->SetInfoDetection(false);
    EXPECT_EQ(frame->Pan3->text(), "D");
    EXPECT_TRUE(frame->Pan3->font().bold());
    frame->SetInfoDetection(true);
    EXPECT_EQ(frame->Pan3->text(), "-");
    EXPECT_FALSE(frame->Pan3->font().bold());
}

// The list holds three names. A new name goes in front, pushes the others down and drops the last;
// a name already there changes places with the first.
TEST_F(Cadre, FichiersRecents) {
    CreerCadre();
    for (const char* f : {"C", "B", "A"})
        frame->AjouterDernierFichier(f);
    using L = std::array<std::string, 3>;
    // Added in the order C, B, A, so the last one added stands first.
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier, (L{"A", "B", "C"}));
    frame->AjouterDernierFichier("C");
    // "C" was third and trades places with "A", while "B" keeps the middle. Moving it to the front
    // and shifting the rest would have given C, A, B.
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier, (L{"C", "B", "A"}));
    frame->AjouterDernierFichier("D");
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier, (L{"D", "C", "B"}));
    // Set directly in the options, behind the frame's back: the next addition must start from this
    // list and also bring the menu and the links up to date.
    footprint::OptionCourante().ListeDernierFichier = {"A", "B", "C"};
    frame->AjouterDernierFichier("D");
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier, (L{"D", "A", "B"}));
    // The commands and links show them.
    EXPECT_EQ(frame->MenuF[0]->text(), "D");
    EXPECT_EQ(frame->LabelF[2]->text(), "B");
    frame->AjouterDernierDossier("/x/");
    // One folder was added, so the first link shows and the second, still empty, stays hidden.
    // isVisibleTo asks for the label's state within the frame, whether or not the frame itself is
    // on screen.
    EXPECT_TRUE(frame->LabelD[0]->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->LabelD[1]->isVisibleTo(frame.get()));
}

TEST_F(Cadre, SansEmpreinteSeulesLesCommandesSansDocument) {
    CreerCadre();
    std::vector<std::string> actifs;
    // Keeps the enabled items that are commands and have a text. The comparison below is on the
    // whole vector, so the order of Items() counts as well as its content.
    for (const foundation::TItemBarre& i : frame->Items())
        if (i.Action->isEnabled() && foundation::ItemCommande(i.Action) &&
            !i.Action->text().isEmpty())
            actifs.push_back(i.Action->text().toStdString());
    const std::vector<std::string> attendus{"&Nouveau",
                                            "&Ouvrir",
                                            "Importer  [ DXF / DWG ]",
                                            "&Quitter",
                                            "A&fficher toutes les palettes",
                                            "&Initialiser toutes les palettes",
                                            "Personnaliser...",
                                            "&Options...",
                                            "&Aide...",
                                            "Ressources Internet...",
                                            "&A propos de...",
                                            "Liste des fenêtres"};
    EXPECT_EQ(actifs, attendus);
    EXPECT_FALSE(frame->dxBarListItemGrille->isEnabled());
    // A footprint opened enables them, pasting apart (the clipboard block is
    // empty); closing the last one disables them again.
    frame->Item(5000, "MenuFichierClick")->trigger();
    ASSERT_EQ(Fichiers(), std::vector<std::string>{"Rividuzov 0"});
    EXPECT_TRUE(frame->Item(5400, "MenuFichierClick")->isEnabled());
    EXPECT_TRUE(frame->dxBarListItemGrille->isEnabled());
    EXPECT_FALSE(frame->Item(62, "MenuEditionClick")->isEnabled());
    // Tag 5200 closes the footprint; pending events are run before the list of windows is read
    // again.
    frame->Item(5200, "MenuFichierClick")->trigger();
    Evenements();
    EXPECT_TRUE(frame->Enfants().empty());
    EXPECT_FALSE(frame->Item(5400, "MenuFichierClick")->isEnabled());
}

TEST_F(Cadre, LaDispositionDesBarresRevientAuDemarrageSuivant) {
    CreerCadre();
    // This pointer belongs to the first frame and dies with it, which is why the bars are looked
    // up by name again after each restart.
    QToolBar* bloc = frame->Barre("Bloc");
    frame->addToolBar(Qt::LeftToolBarArea, bloc);
    frame->Barre("Divers")->setVisible(false);
    // Destroying the frame is what writes the layout file; the next CreerCadre stands for the
    // following start of the program and reads it.
    frame.reset();
    const std::string disposition = foundation::NomFichierIni(foundation::kIniBarres);
    ASSERT_TRUE(fs::exists(disposition));
    CreerCadre();
    EXPECT_EQ(frame->toolBarArea(frame->Barre("Bloc")), Qt::LeftToolBarArea);
    EXPECT_FALSE(frame->Barre("Divers")->isVisible());

    // "Initialiser toutes les palettes", then No: the layout is gone and the
    // frame's own is not saved at the end.
    frame->Item(39, "MenuClick")->trigger();
    // One question is asked. The file is already gone although the answer was not to quit, so the
    // reset does not depend on leaving the program.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Pour initialiser les palettes, \rIl faut relancer le "
                                 "logiciel.\r\rVoulez vous quitter maintenant ?");
    EXPECT_FALSE(fs::exists(disposition));
    EXPECT_TRUE(frame->isVisible());
    // The first reset above saved the layout at this point. Here the same destruction must leave
    // no file, or the old bar positions would come back at the next start.
    frame.reset();
    EXPECT_FALSE(fs::exists(disposition));
    CreerCadre();
    EXPECT_EQ(frame->toolBarArea(frame->Barre("Bloc")), Qt::TopToolBarArea);
}

TEST_F(Cadre, PremierDemarrageEcritLesOptionsEtLeDernierFichierSOuvreDUnClic) {
    // The file must be absent beforehand, otherwise finding it after CreerCadre would not prove
    // that the first start wrote it.
    const std::string options = footprint::FichierOptions();
    ASSERT_FALSE(fs::exists(options));
    CreerCadre();
    EXPECT_TRUE(fs::exists(options));
    EXPECT_EQ(frame->windowTitle(), "Rividuzov");
    EXPECT_EQ(frame->Pan2->text().toStdString(), foundation::TexteVersion());
    // The first recent file is offered in the caption, and a click on the
    // background opens it.
    const std::string f = Empreintes() + "a.cps";
    // A real footprint with one pad, so that the pad count below shows that the file was read and
    // not just that a window opened.
    EcrireEmpreinte(f);
    footprint::OptionCourante().ListeDernierFichier = {f, "", ""};
    // The recent file is put in the options and in their file before the second start, which then
    // makes the offer in its caption.
    footprint::EcrireOptions();
    frame.reset();
    CreerCadre();
    EXPECT_EQ(frame->windowTitle().toStdString(),
              "Cliquer dans la fenêtre pour ouvrir le dernier fichier: " + f);
    // Sent to the viewport of the MDI area, the widget that receives clicks on the background.
    QTest::mouseClick(frame->MdiArea->viewport(), Qt::LeftButton, {}, QPoint(600, 100));
    EXPECT_EQ(Fichiers(), std::vector<std::string>{f});
    EXPECT_EQ(frame->windowTitle(), "Rividuzov");
    EXPECT_EQ(frame->Enfants()[0]->Cp->LPa.Count(), 1);
    // The offer is over: another click opens nothing.
    QTest::mouseClick(frame->MdiArea->viewport(), Qt::LeftButton, {}, QPoint(600, 100));
    EXPECT_EQ(frame->Enfants().size(), 1u);
}

TEST_F(Cadre, CadreVideContreImageRevue) {
    foundation::OptionDossierCourant().KV_RepZaz1 = Empreintes();
    CreerCadre();
    // A fixed size, because the whole frame is compared with a stored picture; the floating
    // information window is hidden to keep it out of the grab.
    frame->resize(1000, 760);
    frame->ToolInfo->hide();
    Evenements();
    const QImage fond = frame->MdiArea->viewport()->grab().toImage();
    // One pixel near the bottom right corner of the background must be exactly mid grey, a
    // stricter check than the picture comparison, which accepts a close match.
    EXPECT_EQ(fond.pixel(fond.width() - 5, fond.height() - 5), qRgb(0x80, 0x80, 0x80));
    const QImage image = frame->grab().toImage();
    EXPECT_TRUE(test_support::ProcheDeLImageRevue(image, QString(KV_TEST_DATA) +
                                                             "/footprint/editor/cadre_vide.png"));
}

// The numbers 5 to 21 make 17 cursors. Both ends are tried, then the values just outside: 22 has
// an empty name and 4 gives the ordinary arrow.
TEST(CurseursRividuzov, DixSeptCurseursParNumero) {
    EXPECT_EQ(footprint::NomCurseur(5), "OK");
    EXPECT_EQ(footprint::NomCurseur(13), "ZONE_ANGLE");
    EXPECT_EQ(footprint::NomCurseur(21), "TEXTE");
    EXPECT_EQ(footprint::NomCurseur(22), "");
    EXPECT_EQ(footprint::Curseur(20).hotSpot(), QPoint(15, 15));
    EXPECT_EQ(footprint::Curseur(4).shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace rividuzov_test
