/*
 * Exercises the dialogs that act on a whole board: outline, track widths, net counter and object
 * list. A test prepares a small board, sets the widgets of a dialog and, in most cases, calls OK
 * directly, whose result tells whether the input was accepted. Dialogs that edit the board get a
 * TChangement tied to a dummy window, whose labels then show the undo levels asked for. Where a
 * dialog asks for confirmation, the message recorder supplies the answer and must exist before OK
 * is called.
 */
#include "board/dialogs/net_counter_dialog.h"
#include "board/dialogs/object_list_dialog.h"
#include "board/dialogs/outline_dialog.h"
#include "board/dialogs/track_width_dialog.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/sheet.h"
#include "tests/support/change_host.h"
#include "tests/support/test_board.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;
using foundation::TReponseMessage;
using model::TPoint;
using ui_test::EnregistreurMessages;

// The board window, counting the undo levels asked for.
class FenetreFactice : public test_support::HoteChangementVide {
public:
    // Each undo level adds one label, so an empty list proves that a refused command left no level
    // behind.
    void EmpilerAnnulation(const std::string& op) override { labels.push_back(op); }
    void DocumentModifie() override {}
    std::vector<std::string> labels;
};

class Dialogues : public FixtureDialogues, protected test_support::VardoEssai {
protected:
    FenetreFactice fenetre;
};

// ---- The outline

TEST_F(Dialogues, ContourRemplaceOuGardeLAncien) {
    for (bool supprimer : {true, false}) {
        vd->ListB.FreeObjetPointe();
        vd->ListB.CreerContourCarte({0, 0}, {100, 100}, 20);
        dialogs::TDlg108 dlg(*vd, {500, 500});
        model::TChangement changement(fenetre, "");
        dlg.Changement = &changement;
        dlg.show();
        dlg.ChoisirPage(2);
        ASSERT_EQ(dlg.PageActive(), 2);
        dlg.RBmm3->setChecked(true);
        // In millimetres, 10 is 1000 units, and the 4 below is the number of sides. The first
        // corner lies that far from the origin along x: 500 + 1000 = 1500, with y still 500.
        dlg.SN30->SetValeurR(10);
        dlg.SN31->SetValeurI(4);
        ASSERT_TRUE(dlg.CBSup->isEnabled());
        dlg.CBSup->setChecked(supprimer);
        ASSERT_TRUE(dlg.OK());
        EXPECT_EQ(vd->ListB.Count(), supprimer ? 4 : 8) << supprimer;
        EXPECT_EQ(dlg.Origine, (TPoint{500, 500}));
        // New edges go to the end of the list, so the fourth from last starts the new outline
        // whether or not the old one was removed.
        EXPECT_EQ(vd->ListB.Items(vd->ListB.Count() - 4)->A1, (TPoint{1500, 500}));
    }
    EXPECT_EQ(fenetre.labels, (std::vector<std::string>(2, "Créer un contour de carte")));
}

TEST_F(Dialogues, ContourSansBordureNiContenu) {
    dialogs::TDlg108 dlg(*vd, {0, 0});
    model::TChangement changement(fenetre, "");
    dlg.Changement = &changement;
    dlg.show();
    // With no edge on the board there is no old outline to remove, so the box is disabled.
    EXPECT_FALSE(dlg.CBSup->isEnabled());
    // Page 1 at the top left of a sheet whose margins are 0: 1016 snaps to 762.
    dlg.ChoisirPage(0);
    dlg.RBcm1->setChecked(true);
    dlg.SN1->SetValeurR(5);
    dlg.SN2->SetValeurR(3);
    ASSERT_TRUE(dlg.OK());
    // The expected value is computed in whole numbers: 1016 / 254 is 4 and 4 * 254 is 1016. The
    // (0, 0) given to the constructor is thus replaced by (1016, 1016), a multiple of 254 on both
    // axes.
    EXPECT_EQ(dlg.Origine, (TPoint{1016 / 254 * 254, 1016 / 254 * 254}));
    EXPECT_EQ(vd->ListB.Count(), 4);
}

// ---- Track widths

class Largeurs : public Dialogues {
protected:
    // The board owns both tracks. They have the same width, 1.00 mm, and lie on different sides,
    // so only a filter by side can tell them apart.
    model::TSegment *cu = nullptr, *co = nullptr;
    void SetUp() override {
        Dialogues::SetUp();
        cu = Segment(model::TFace::fCu, 100);
        co = Segment(model::TFace::fCo, 100);
    }
};

TEST_F(Largeurs, CoteCuivreSeulement) {
    EnregistreurMessages messages(TReponseMessage::Oui);
    dialogs::TDlg132 dlg(*vd);
    model::TChangement changement(fenetre, "");
    dlg.Changement = &changement;
    dlg.show();
    // The index selects an entry of LargeursPiste; entry 5 is the one the question below shows as
    // 0.70 mm.
    dlg.CBL->setCurrentIndex(5);
    dlg.RB1->setChecked(true);
    dlg.RBl1->setChecked(true);
    ASSERT_TRUE(dlg.OK());
    EXPECT_EQ(cu->Largeur, model::LargeursPiste[5]);
    EXPECT_EQ(co->Largeur, 100);
    EXPECT_EQ(fenetre.labels, std::vector<std::string>{"Changer la largeur des pistes"});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Mettre les pistes: \r\r -  Coté cuivre\r -  TOUTES les pistes\r\rà la largeur "
              "sélectionnée: 0.70 mm ?");
}

TEST_F(Largeurs, IntervalleEgalEtNonNeChangentRien) {
    {
        EnregistreurMessages messages(TReponseMessage::Oui);
        dialogs::TDlg132 dlg(*vd);
        model::TChangement changement(fenetre, "");
        dlg.Changement = &changement;
        dlg.show();
        dlg.RB3->setChecked(true);
        dlg.RBl3->setChecked(true);
        // Both tracks are exactly 1.00 mm wide, yet a range with equal ends is refused rather than
        // read as a single width.
        dlg.SN2->SetValeurR(1);
        dlg.SN3->SetValeurR(1);
        EXPECT_FALSE(dlg.OK());
        // The question comes first and the range is tested only after the yes, hence two messages
        // in this order.
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_NE(messages.messages[0].Texte.find(" -  de largeur [1.00 ;1.00] mm"),
                  std::string::npos);
        EXPECT_EQ(messages.messages[1].Texte, "Intervalle non valide");
    }
    {
        EnregistreurMessages messages(TReponseMessage::Non);
        dialogs::TDlg132 dlg(*vd);
        model::TChangement changement(fenetre, "");
        dlg.Changement = &changement;
        dlg.show();
        dlg.RB3->setChecked(true);
        dlg.RBl2->setChecked(true);
        dlg.SN1->SetValeurR(1);
        EXPECT_FALSE(dlg.OK());
    }
    EXPECT_EQ(cu->Largeur, 100);
    EXPECT_EQ(co->Largeur, 100);
    EXPECT_TRUE(fenetre.labels.empty());
}

TEST_F(Largeurs, IntervalleBornesComprises) {
    EnregistreurMessages messages(TReponseMessage::Oui);
    Segment(model::TFace::fCo, 150);
    Segment(model::TFace::fCo, 151);
    dialogs::TDlg132 dlg(*vd);
    model::TChangement changement(fenetre, "");
    dlg.Changement = &changement;
    dlg.show();
    dlg.CBL->setCurrentIndex(0);
    dlg.RB2->setChecked(true);
    dlg.RBl3->setChecked(true);
    dlg.SN2->SetValeurR(1);
    dlg.SN3->SetValeurR(1.5);
    ASSERT_TRUE(dlg.OK());
    std::vector<int32_t> l;
    for (const model::TSegment* s : vd->ListS)
        l.push_back(s->Largeur);
    // In board order: the first track has a width in the range but lies on the excluded side. The
    // next two, 100 and 150, sit on the two ends of the range and are changed to 20, the width at
    // index 0. The last, 151, is one unit too wide.
    EXPECT_EQ(l, (std::vector<int32_t>{100, 20, 20, 151}));
}

// ---- The net counter

TEST_F(Dialogues, CompteurDeReseau) {
    for (int i = 0; i < 3; ++i)
        Segment(model::TFace::fCu, 20, 3);
    EnregistreurMessages messages;
    dialogs::TDlg139 dlg(*vd, 3);
    dlg.show();
    EXPECT_EQ(dlg.RB1->text().toStdString(), "Min ( 3 )");
    EXPECT_EQ(dlg.RB2->text().toStdString(), "Max ( 3 )");
    dlg.RB3->setChecked(true);
    // The only number in use is 3, so 7 is refused with one message, and the dialog stays usable
    // for another choice.
    dlg.SN3->E->setText("7");
    EXPECT_FALSE(dlg.OK());
    EXPECT_EQ(messages.messages.size(), 1u);
    dlg.RB2->setChecked(true);
    ASSERT_TRUE(dlg.OK());
    EXPECT_EQ(dlg.CtrNet, 3);
}

TEST_F(Dialogues, CompteurSansSegment) {
    // The starting value 12 is not kept: with no track on the board, OK still succeeds and the
    // counter becomes 0.
    dialogs::TDlg139 dlg(*vd, 12);
    dlg.show();
    EXPECT_EQ(dlg.RB1->text().toStdString(), "Aucune piste sur ce vardo");
    EXPECT_FALSE(dlg.RB2->isEnabled());
    EXPECT_FALSE(dlg.RB3->isEnabled());
    ASSERT_TRUE(dlg.OK());
    EXPECT_EQ(dlg.CtrNet, 0);
}

// ---- The object list

TEST_F(Dialogues, SupprimerUnElementSelonLesNombres) {
    // Each entry is the number of objects of one kind, in the order of the RB buttons. Kind 6 has
    // none, so its button is disabled; kind 5 has five and can be chosen.
    dialogs::TDlg110 sans({1, 2, 0, 0, 0, 5, 0});
    sans.show();
    EXPECT_FALSE(sans.RB[6]->isEnabled());
    EXPECT_TRUE(sans.RB[5]->isEnabled());

    EnregistreurMessages messages;
    dialogs::TDlg110 dlg({0, 0, 0, 0, 0, 5, 2});
    dlg.show();
    ASSERT_TRUE(dlg.RB[6]->isEnabled());
    dlg.RB[6]->setChecked(true);
    EXPECT_TRUE(dlg.SN1->Enabled());
    // Numbers start at 0, so with two objects 0 and 1 are valid and 2 is the first one refused.
    // Each refusal gives one message.
    for (auto [texte, valide] : {std::pair{"0", true}, {"1", true}, {"2", false}, {"4", false}}) {
        dlg.SN1->E->setText(texte);
        EXPECT_EQ(dlg.OK(), valide) << texte;
    }
    EXPECT_EQ(messages.messages.size(), 2u);
}

TEST_F(Dialogues, ArbreAvecAdresses) {
    Composant("R1", 2);
    Segment(model::TFace::fCu, 20);
    const dialogs::TNoeudListe a = dialogs::ArbreObjets(*vd, true);
    const std::vector<std::string> l = dialogs::LignesArbre(a);
    int avecAdresse = 0;
    for (const std::string& s : l)
        if (s.find(" ---> ") != std::string::npos)
            ++avecAdresse;
    // The component, its two pads and the segment.
    EXPECT_EQ(avecAdresse, 4);
    dialogs::TDlg107 dlg(*vd);
    model::TChangement changement(fenetre, "");
    dlg.Changement = &changement;
    dlg.AfficherListe();
    dlg.AfficherAdresses();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Liste des objets avec pointeur");
}

TEST_F(Dialogues, TrisEtListeDetailleeEnTexte) {
    vd->FileName = tmp.Fichier("carte.kv5");
    Composant("R2", 2)->Divers.Designator = "R";
    Composant("C1", 2)->Divers.Designator = "C";
    Composant("R1", 2)->Divers.Designator = "R";
    dialogs::TDlg107 dlg(*vd);
    model::TChangement changement(fenetre, "");
    dlg.Changement = &changement;
    dlg.TrierParType();
    std::vector<std::string> noms;
    for (const model::TComposant* c : vd->ListC)
        noms.push_back(c->Champ[1].Text);
    EXPECT_EQ(noms.size(), 3u);
    // Only C1 is checked here: it moves from the middle to the end, while the order of R2 and R1
    // is left open.
    EXPECT_EQ(noms[2], "C1");
    dlg.TrierAlpha();
    noms.clear();
    for (const model::TComposant* c : vd->ListC)
        noms.push_back(c->Champ[1].Text);
    EXPECT_EQ(noms, (std::vector<std::string>{"C1", "R1", "R2"}));
    EXPECT_FALSE(dlg.Refresh);

    // This program exits at once, so opening the finished file in the editor cannot hold up the
    // test.
    model::OptionCourante().Editeur = "/bin/true";
    EnregistreurMessages messages;
    // Must be set before SauverTXT, which waits in its modal options dialog until this callback
    // accepts it.
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg111*>(w);
        ASSERT_NE(d, nullptr);
        d->RB1->setChecked(true);
        EXPECT_FALSE(d->CB1->isEnabled());
        d->CB2->setChecked(false);
        d->accept();
    });
    const std::string chemin = dlg.SauverTXT();
    EXPECT_EQ(chemin, tmp.Fichier("carte.txt"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Création du fichier: " + chemin);
    // Component 0 is C1 because of the alphabetical sort above. The degree sign is searched as the
    // single byte B0; in UTF-8 a byte C2 would stand before it and the search would fail.
    const std::string texte = test_support::LireFichier(chemin);
    EXPECT_EQ(texte.rfind("Fichier\r\n\tKorvalin\r\n", 0), 0u) << texte.substr(0, 40);
    // The file is written in Windows-1252, as the other text files.
    EXPECT_NE(texte.find("\tComposant n\xB0 0: C1 / 10k"), std::string::npos);
    EXPECT_NE(texte.find("\t\t2 pastilles: \r\n\t\t\tPastille 0: "), std::string::npos);
}

} // namespace
