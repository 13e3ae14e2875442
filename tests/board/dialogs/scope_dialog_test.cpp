#include "board/dialogs/component_scope.h"
#include "board/dialogs/scope_dialog.h"
#include "dialogs_fixture.h"
#include "foundation/ui/number_entry.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace dialogs_test;
using model::TComposant;
using model::TSetComposant;
using model::TSetPastille;
using ui_test::EnregistreurMessages;

// Three components of one footprint file, one other of the same type, one
// of another type, all with pads numbered 3 to 8; a track (5) with two vias
// and a via of another track (6).
class Portee : public FixtureDialogues {
protected:
    model::TVardo vd{model::TCVis{}};

    TComposant& Composant(const std::string& fichier, const std::string& type) {
        auto c = std::make_unique<TComposant>();
        c->Divers.NomFichier = fichier;
        c->Divers.NomType = type;
        for (int n = 3; n <= 8; ++n) {
            auto p = std::make_unique<model::TPastille>();
            p->Numero = n;
            p->Pos = {n * 254, 0};
            c->LPa.Add(std::move(p));
        }
        vd.ListC.Add(std::move(c));
        return *vd.ListC.GetComposant(vd.ListC.Count() - 1);
    }
    TComposant& Traversee(int32_t piste) {
        auto c = std::make_unique<TComposant>();
        c->DefinirCommeTraversee();
        c->Divers.ReserveI = piste;
        auto p = std::make_unique<model::TPastille>();
        p->Numero = 1;
        c->LPa.Add(std::move(p));
        vd.ListC.Add(std::move(c));
        return *vd.ListC.GetComposant(vd.ListC.Count() - 1);
    }
    void SetUp() override {
        FixtureDialogues::SetUp();
        Composant("A.cps", "R");
        Composant("A.cps", "R");
        Composant("A.cps", "R");
        Composant("B.cps", "R");
        Composant("D.cps", "C");
        Traversee(5);
        Traversee(5);
        Traversee(6);
    }
    // "component index:pad number" of every pad whose Gerber kind changed.
    std::set<std::string> Changees() const {
        std::set<std::string> r;
        for (int i = 0; i < vd.ListC.Count(); ++i)
            for (const model::TPastille* p : vd.ListC.GetComposant(i)->LPa)
                if (p->Gerber != model::TPGerber::gNone)
                    r.insert(std::to_string(i) + ":" + std::to_string(p->Numero));
        return r;
    }
    dialogs::TRafraichissement Appliquer(int indice, TSetPastille setP, TSetComposant setC,
                                         int32_t min = 0, int32_t max = 0) {
        TComposant& c = *vd.ListC.GetComposant(indice);
        model::TSetPastComp r{c.PastilleExiste(c.IsTraverse() ? 1 : 5), &c, setP, min, max, setC};
        model::TPastille ref;
        ref.Gerber = model::TPGerber::gFreinT1;
        dialogs::TRafraichissement f;
        dialogs::AppliquerPortee(
            vd, c, r,
            [&](TComposant& co, TSetPastille sp, int32_t mn, int32_t mx) {
                co.ModifierPastilleGerber(ref, sp, mn, mx);
            },
            f);
        return f;
    }
};

std::set<std::string> Pads(std::initializer_list<int> composants, std::initializer_list<int> pads) {
    std::set<std::string> r;
    for (int c : composants)
        for (int p : pads)
            r.insert(std::to_string(c) + ":" + std::to_string(p));
    return r;
}

TEST_F(Portee, EachChoiceReachesExactlyItsPads) {
    const std::initializer_list<int> tous = {3, 4, 5, 6, 7, 8};
    struct TCas {
        int Indice;
        TSetPastille SetP;
        TSetComposant SetC;
        int32_t Min, Max;
        std::set<std::string> Attendu;
        int Rafraichir; // 0 pad, 1 component, 2 board
    };
    const TCas cas[] = {
        {0, TSetPastille::spUne, TSetComposant::scUn, 0, 0, Pads({0}, {5}), 0},
        {0, TSetPastille::spUne, TSetComposant::scType, 0, 0, Pads({0, 1, 2, 3}, {5}), 2},
        {0, TSetPastille::spUne, TSetComposant::scNom, 0, 0, Pads({0, 1, 2}, {5}), 2},
        {0, TSetPastille::spUne, TSetComposant::scTous, 0, 0, Pads({0, 1, 2, 3, 4}, {5}), 2},
        {0, TSetPastille::spToute, TSetComposant::scUn, 0, 0, Pads({0}, tous), 1},
        {0, TSetPastille::spToute, TSetComposant::scNom, 0, 0, Pads({0, 1, 2}, tous), 2},
        {0, TSetPastille::spInt, TSetComposant::scUn, 4, 6, Pads({0}, {4, 5, 6}), 1},
        {0, TSetPastille::spInt, TSetComposant::scNom, 4, 6, Pads({0, 1, 2}, {4, 5, 6}), 2},
        {0, TSetPastille::spInt, TSetComposant::scType, 7, 8, Pads({0, 1, 2, 3}, {7, 8}), 2},
        // Every component of the board, the vias' pads numbered 1 included.
        {0, TSetPastille::spToute, TSetComposant::scTous, 0, 0,
         [&] {
             auto r = Pads({0, 1, 2, 3, 4}, tous);
             r.merge(Pads({5, 6, 7}, {1}));
             return r;
         }(),
         2},
        // The three via scopes, whatever the pad choice.
        {5, TSetPastille::spUne, TSetComposant::scUn, 0, 0, Pads({5}, {1}), 0},
        {5, TSetPastille::spInt, TSetComposant::scType, 3, 4, Pads({5, 6}, {1}), 2},
        {6, TSetPastille::spUne, TSetComposant::scNom, 0, 0, Pads({5, 6, 7}, {1}), 2},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(std::to_string(k.Indice) + " " + std::to_string(int(k.SetP)) + " " +
                     std::to_string(int(k.SetC)));
        for (TComposant* c : vd.ListC)
            for (model::TPastille* p : c->LPa)
                p->Gerber = model::TPGerber::gNone;
        const dialogs::TRafraichissement f = Appliquer(k.Indice, k.SetP, k.SetC, k.Min, k.Max);
        EXPECT_EQ(Changees(), k.Attendu);
        EXPECT_EQ(f.Pastille, k.Rafraichir == 0);
        EXPECT_EQ(f.Composant, k.Rafraichir == 1);
        EXPECT_EQ(f.Vardo, k.Rafraichir == 2);
    }
}

TEST_F(Portee, TheDialogOffersThePadRangeAndRefusesANumberOutsideIt) {
    TComposant& c = *vd.ListC.GetComposant(0);
    dialogs::TDlg127 dlg;
    dlg.SetPastComp = {c.PastilleExiste(5), &c, TSetPastille::spUne, 0, 0, TSetComposant::scUn};
    dlg.TexteInfo = "Propriété Gerber";
    std::vector<std::string> niveaux;
    dlg.AvantChangement = [&](const std::string& op) { niveaux.push_back(op); };
    dlg.show();
    EXPECT_EQ(dlg.LabTitre->text().toStdString(), "Appliquer ( Propriété Gerber )");
    EXPECT_EQ(dlg.RBP1->text().toStdString(), "La pastille 5 uniquement");
    EXPECT_EQ(dlg.RBP2->text().toStdString(),
              "Toutes les pastilles du composant ( 6 pastille(s) )");
    EXPECT_EQ(dlg.RBC3->text().toStdString(), "Les composants identiques ( A.cps )");
    for (foundation::TSaisieNombre* sn : {dlg.SN10, dlg.SN11}) {
        EXPECT_EQ(sn->Min(), 3);
        EXPECT_EQ(sn->Max(), 8);
        EXPECT_FALSE(sn->Enabled());
    }
    EXPECT_EQ(dlg.SN10->ValeurI(), 3);
    EXPECT_EQ(dlg.SN11->ValeurI(), 8);
    dlg.RBP3->setChecked(true);
    EXPECT_TRUE(dlg.SN10->Enabled());
    dlg.SN10->E->setText("9");
    dlg.RBC3->setChecked(true);
    {
        EnregistreurMessages messages;
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(messages.messages.size(), 1u);
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(niveaux.empty());
    dlg.SN10->E->setText("4");
    dlg.SN11->E->setText("6");
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(niveaux, std::vector<std::string>{"Appliquer les modifications"});
    EXPECT_EQ(dlg.SetPastComp.SetP, TSetPastille::spInt);
    EXPECT_EQ(dlg.SetPastComp.Min, 4);
    EXPECT_EQ(dlg.SetPastComp.Max, 6);
    EXPECT_EQ(dlg.SetPastComp.SetC, TSetComposant::scNom);
}

TEST_F(Portee, AViaOffersItsThreeScopesOnly) {
    TComposant& v = *vd.ListC.GetComposant(5);
    dialogs::TDlg127 dlg;
    dlg.SetPastComp = {v.GetPastille(0), &v, TSetPastille::spUne, 0, 0, TSetComposant::scNom};
    dlg.Mode = dialogs::TDlgMode127::m127Traverse;
    dlg.AvantChangement = [](const std::string&) {};
    dlg.show();
    EXPECT_FALSE(dlg.RBP2->isEnabled());
    EXPECT_FALSE(dlg.RBP3->isEnabled());
    EXPECT_TRUE(dlg.RBC1->isChecked());
    EXPECT_EQ(dlg.RBC1->text().toStdString(), "Cette traversée uniquement");
    EXPECT_EQ(dlg.RBC2->text().toStdString(), "Les traversées de cette piste");
    EXPECT_EQ(dlg.RBC3->text().toStdString(), "Toutes les traversées du vardo");
    EXPECT_TRUE(dlg.RBC4->isHidden());
    dlg.RBC2->setChecked(true);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.SetPastComp.SetC, TSetComposant::scType);
}

} // namespace
