// The object list of a footprint: the tree of every object, the address
// shown on a click of the top panel, and the tree saved as text with a tab
// per level.
#include "footprint/editor/object_list_dialog.h"

#include "footprint/object_tree.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "frame_fixture.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace rividuzov_test {
namespace {

using model::TForme;

// The tests read the same tree in three ways: as nodes built without a dialog, as items shown in
// the dialog, and as the saved text.
class ListeObjets : public FixtureCadre {
protected:
    // Lengths are in hundredths of a millimetre. The pads are 254 apart and 180 wide, so the size
    // expected in the text file is 254 + 180 = 434, written 4.34 mm, by 1.8 mm. Each pad is handed
    // over to the footprint's list, which owns it from then on.
    static void DeuxPastilles(model::TComposant& c) {
        for (int32_t x : {0, 254}) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {x, 0};
            p->Numero = x == 0 ? 1 : 2;
            p->Face = model::kSetCuCo;
            p->DimCu = p->DimCo = {180, 180, TForme::fRonde};
            p->DimTP = {80, 80, TForme::fRonde};
            c.LPa.Add(std::move(p));
        }
    }
    // The tree carries a date, so the expected text takes it from the same helper instead of a
    // fixed string.
    static std::string Date() { return foundation::TexteDateCreation("dd/mm/yyyy"); }
};

TEST_F(ListeObjets, AnEmptyFootprintHasNoSizeAndNoPad) {
    model::TComposant c;
    // Built straight from the footprint, with no dialog; the path given is just text here and no
    // such file is created.
    const foundation::TNoeudListe a =
        footprint::ArbreEmpreinte(c, "/e/vide.cps", nullptr, false, Date());
    ASSERT_EQ(a.Enfants.size(), 3u);
    // The three top nodes are the file, the background picture and the footprint, in that order.
    const foundation::TNoeudListe& comp = a.Enfants[2];
    EXPECT_EQ(comp.Texte, "Composant");
    // Children 0 to 3 are the four fields, 4 the origin and 5 the various properties, so the size
    // is 6, the pads are 7 and the other kinds of object follow from 8 to 11. A line added before
    // them would shift these indices.
    EXPECT_EQ(comp.Enfants[6].Texte, "Taille: Taille non définie");
    EXPECT_EQ(comp.Enfants[7].Texte, "0 pastilles:");
    EXPECT_EQ(comp.Enfants[7].Image, footprint::kImagePastille);
    // An empty kind keeps its branch with a count of 0 and no children, which is what keeps the
    // indices of the following branches fixed.
    EXPECT_TRUE(comp.Enfants[7].Enfants.empty());
    const char* branches[] = {
        "0 contours ligne:", "0 contours arc:", "0 contours fermés:", "0 textes:"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(comp.Enfants[8 + i].Texte, branches[i]);
}

// A click on the top panel shows the footprint's address first.
TEST_F(ListeObjets, TheTopPanelShowsTheAddress) {
    // Declared before the dialog, which holds a plain pointer to it, so the footprint is destroyed
    // after the dialog.
    model::TComposant c;
    footprint::TDlg10 dlg;
    dlg.C = &c;
    // Fills the tree from C, which must therefore be set first.
    dlg.AfficherListe();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Détail du composant");
    QTest::mouseClick(dlg.Panel1, Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(dlg.windowTitle(), "Détail du composant avec pointeur");
    // Taken after the click, so the item is a current one even if the click fills the tree again.
    // The address comes in as child 0, ahead of the fields.
    const QTreeWidgetItem* comp = dlg.TV->topLevelItem(2);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->child(0)->text(0).toStdString(), "Pointeur=" + foundation::TextePointeur(&c));
    EXPECT_EQ(dlg.TV->topLevelItemCount(), 3);
}

// The two pad lines one tab deeper than their branch, byte for byte in
// Windows-1252 with CR LF ends.
TEST_F(ListeObjets, TheTextFileOfATwoPadFootprint) {
    model::TComposant c;
    DeuxPastilles(c);
    footprint::TDlg10 dlg;
    dlg.C = &c;
    // Used twice: as the file line of the tree and as the base of the name proposed for the text,
    // where .cps becomes .txt.
    dlg.FileName = tmp.Fichier("deux.cps");
    std::string propose;
    const std::string chemin = tmp.Fichier("choisi.txt");
    // Takes the place of the save dialog. It returns a path different from the one proposed, so
    // the test can tell that the user's choice is the file written.
    dlg.DemanderFichier = [&](QWidget*, const std::string& p) {
        propose = p;
        return chemin;
    };
    dlg.AfficherListe();
    QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    EXPECT_EQ(propose, tmp.Fichier("deux.txt"));
    // The document files' encoding, Windows-1252.
    const std::string attendu = foundation::Utf8VersCp1252(
        "Fichier\r\n"
        "\tRividuzov\r\n"
        "\tDétail du composant\r\n"
        "\t" +
        dlg.FileName +
        "\r\n"
        "\t" +
        Date() +
        "\r\n"
        "Image d'arrière plan\r\n"
        "\tFic.OK: faux, Garder Prop.: vrai, Vis.: faux, , Pos.[0,0], Taille[0,0]\r\n"
        "Composant\r\n"
        "\tChamp:1: Nom, vis.=O, Pos.=[762,812], Arial, 3 mm, 0°, Noir, \r\n"
        "\tChamp:2: Valeur, vis.=O, Pos.=[762,1112], Arial, 3 mm, 0°, Noir, \r\n"
        "\tChamp:3: , vis.=N, Pos.=[762,1412], Arial, 3 mm, 0°, Noir, \r\n"
        "\tChamp:4: , vis.=N, Pos.=[762,1712], Arial, 3 mm, 0°, Noir, \r\n"
        "\tOrigine:[762,762]\r\n"
        "\tDivers: ID=0, Plac.=normal, ResI=0, Prix=100, , , Abr., Néant, Orient.=0, "
        "Miroir2D=N, , , , Texte visible=O\r\n"
        "\tTaille: 4.34 mm x 1.8 mm \r\n"
        "\t2 pastilles:\r\n"
        "\t\tPastille 0: Num=1, Res=0, nul, , Gen=Simple, Face=Cu+Co, FIdem=N, "
        "Cu.Forme=Ronde, Cu.L=1.8mm, Cu.H=1.8mm, Co.Forme=Ronde, Co.L=1.8mm, Co.H=1.8mm, "
        "TP.Forme=Ronde, TP.L=0.8mm, TP.H=0.8mm, Gerb=néant, DGerb=0mm, Métal=aucune, "
        "Pos[0,0]\r\n"
        "\t\tPastille 1: Num=2, Res=0, nul, , Gen=Simple, Face=Cu+Co, FIdem=N, "
        "Cu.Forme=Ronde, Cu.L=1.8mm, Cu.H=1.8mm, Co.Forme=Ronde, Co.L=1.8mm, Co.H=1.8mm, "
        "TP.Forme=Ronde, TP.L=0.8mm, TP.H=0.8mm, Gerb=néant, DGerb=0mm, Métal=aucune, "
        "Pos[254,0]\r\n"
        "\t0 contours ligne:\r\n"
        "\t0 contours arc:\r\n"
        "\t0 contours fermés:\r\n"
        "\t0 textes:\r\n");
    // Read as raw bytes, so that neither the line ends nor the encoding can be altered before the
    // comparison.
    EXPECT_EQ(platform::LireOctetsFichier(chemin), attendu);
}

} // namespace
} // namespace rividuzov_test
