#include "footprint/editor/pad_dialog.h"
#include "footprint/editor/pad_scope_dialog.h"
#include "foundation/text_file.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "tests/footprint/editor/frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using footprint::TDlg01;
using footprint::TDlg09;
using footprint::TDlgActionMode;
using model::TForme;
using model::TPastille;

// Types the text into the entry, as the user would.
void Taper(foundation::TSaisieNombre* sn, const char* texte) {
    sn->findChild<QLineEdit*>()->setText(QString::fromUtf8(texte));
}

class Dlg01 : public rividuzov_test::FixtureCadre {
protected:
    // A footprint of n pads numbered 1 ... n, round 1.8 mm with a 0.8 mm hole.
    static std::unique_ptr<model::TComposant> Empreinte(int n) {
        auto c = std::make_unique<model::TComposant>();
        for (int i = 1; i <= n; ++i) {
            auto p = std::make_unique<TPastille>();
            p->Numero = i;
            p->Pos = {i * 254, 0};
            p->Face = model::kSetCuCo;
            p->FaceIdem = true;
            p->DimCu = p->DimCo = {180, 180, TForme::fRonde};
            p->DimTP = {80, 80, TForme::fRonde};
            c->LPa.Add(std::move(p));
        }
        return c;
    }
    // The footprint's file lines: every property of every pad.
    static std::string Lignes(const model::TComposant& c) {
        foundation::TStringList sl;
        c.Ecrire(sl);
        std::string r;
        for (int i = 0; i < sl.Count(); ++i)
            r += sl[i] + "\n";
        return r;
    }
    static std::string Lignes(const TPastille& p) {
        model::TComposant c;
        c.LPa.Add(std::make_unique<TPastille>(p));
        return Lignes(c);
    }
    // Every control of the dialog moved away from what it shows.
    static void ChangerTout(TDlg01& d) {
        render::TSaisiesPastille& s = d.Pastilles;
        s.CB10->setChecked(!s.CB10->isChecked());
        s.CBox11->setCurrentIndex(2);
        s.CBox12->setCurrentIndex(3);
        s.CBox13->setCurrentIndex(1);
        for (foundation::TSaisieNombre* sn : {s.SN1, s.SN2, s.SN3, s.SN4})
            sn->SetValeurR(3.3);
        s.SN5->SetValeurR(1.1);
        s.SN6->SetValeurR(1.2);
        d.RB102->setChecked(true);
        d.RB203->setChecked(true);
        d.RB302->setChecked(true);
        d.SNNum->SetValeurI(77);
        d.SNX->SetValeurR(12.34);
        d.SNY->SetValeurR(-5.5);
    }
};

TEST_F(Dlg01, CancelAfterEveryChangeLeavesPadAndFootprintAsTheyWereInEveryMode) {
    CreerCadre();
    for (TDlgActionMode mode :
         {TDlgActionMode::aPlacer, TDlgActionMode::aModifier, TDlgActionMode::aModifierSpecial}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto co = Empreinte(4);
        TPastille modele = *co->LPa.Items(0);
        modele.Numero = 5;
        TPastille& p = mode == TDlgActionMode::aModifier ? *co->LPa.Items(1) : modele;
        const std::string avantPad = Lignes(p), avantEmpreinte = Lignes(*co);
        bool ouvert = false;
        ui_test::QuandModal([&](QWidget* w) {
            auto* d = qobject_cast<TDlg01*>(w);
            ASSERT_NE(d, nullptr);
            ouvert = true;
            ChangerTout(*d);
            QApplication::processEvents();
            QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
        });
        bool ok = true;
        if (mode == TDlgActionMode::aPlacer)
            ok = footprint::DefinirPastilleAPlacer(nullptr, *co, p);
        else if (mode == TDlgActionMode::aModifierSpecial)
            ok = footprint::DefinirPastillesGenerees(nullptr, *co, p);
        else {
            footprint::TChild* c = frame->CreerFenetre(1, "essai");
            c->Cp = std::move(co);
            TPastille& q = *c->Cp->LPa.Items(1);
            ok = footprint::ModifierPastille(*c, q);
            EXPECT_EQ(Lignes(q), avantPad);
            EXPECT_EQ(Lignes(*c->Cp), avantEmpreinte);
            EXPECT_FALSE(c->Dirty);
            EXPECT_FALSE(c->Annuler.Valide());
            continue;
        }
        EXPECT_TRUE(ouvert);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Lignes(p), avantPad);
        EXPECT_EQ(Lignes(*co), avantEmpreinte);
    }
}

TEST_F(Dlg01, TheChecksOfOK) {
    struct Cas {
        const char* Nom;
        std::function<void(TDlg01&)> Saisir;
        bool Accepte;
    };
    const Cas cas[] = {
        {"valeurs d'origine", [](TDlg01&) {}, true},
        {"cuivre trop large", [](TDlg01& d) { Taper(d.Pastilles.SN1, "300"); }, false},
        {"trou négatif", [](TDlg01& d) { Taper(d.Pastilles.SN5, "-1"); }, false},
        {"numéro 0", [](TDlg01& d) { Taper(d.SNNum, "0"); }, false},
        {"numéro 100001", [](TDlg01& d) { Taper(d.SNNum, "100001"); }, false},
        {"X hors limites", [](TDlg01& d) { Taper(d.SNX, "100001"); }, false},
        // The component side is checked only while it has its own shape.
        {"composant ignoré", [](TDlg01& d) { Taper(d.Pastilles.SN3, "300"); }, true},
        {"composant propre",
         [](TDlg01& d) {
             d.Pastilles.CB10->setChecked(false);
             Taper(d.Pastilles.SN3, "300");
         },
         false},
        {"CMS composant",
         [](TDlg01& d) {
             d.RB102->setChecked(true);
             Taper(d.Pastilles.SN3, "300");
         },
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        messages.clear();
        auto co = Empreinte(3);
        TPastille& p = *co->LPa.Items(0);
        TDlg01 d(nullptr, *co, p, TDlgActionMode::aModifier);
        d.show();
        c.Saisir(d);
        EXPECT_EQ(d.Valider(), c.Accepte);
        // A refusal is said, in the field's own words.
        EXPECT_EQ(messages.empty(), c.Accepte);
    }
}

TEST_F(Dlg01, ARoundPadTakesItsWidthAndAHoleAsLargeAsThePadWarnsAndAsks) {
    auto co = Empreinte(1);
    TPastille& p = *co->LPa.Items(0);
    {
        TDlg01 d(nullptr, *co, p, TDlgActionMode::aModifier);
        d.show();
        d.Pastilles.SN1->SetValeurR(1.6);
        d.Pastilles.SN2->SetValeurR(2);
        ASSERT_TRUE(d.Valider());
        d.Appliquer();
        EXPECT_EQ(p.DimCu, (model::TDimPastille{160, 160, TForme::fRonde}));
    }
    TDlg01 d(nullptr, *co, p, TDlgActionMode::aModifier);
    d.show();
    d.Pastilles.SN1->SetValeurR(0.8);
    d.Pastilles.SN5->SetValeurR(0.8);
    QApplication::processEvents();
    EXPECT_FALSE(d.PanAlerte->isHidden());
    EXPECT_EQ(d.PanAlerte->styleSheet(), "background-color: #ffaa00");
    repondre = [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; };
    EXPECT_FALSE(d.Valider());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Le diamètre du trou de perçage est égale ou supérieur aux "
                                 "dimensions de la pastille.\r\rPoursuivre  ?");
    repondre = [](const foundation::TMessage&) { return foundation::TReponseMessage::Oui; };
    EXPECT_TRUE(d.Valider());
}

TEST_F(Dlg01, PlacementStatesAndThePanelThatCyclesThem) {
    auto co = Empreinte(1);
    TDlg01 d(nullptr, *co, *co->LPa.Items(0), TDlgActionMode::aModifier);
    d.show();
    render::TSaisiesPastille& s = d.Pastilles;
    EXPECT_EQ(d.windowTitle(), "Modifier une pastille");
    EXPECT_EQ(d.PanelCMS->text(), "Normal");
    EXPECT_TRUE(s.CB10->isEnabled());
    EXPECT_FALSE(s.CBox12->isEnabled()); // same shape on both sides
    QTest::mouseClick(d.PanelCMS, Qt::LeftButton);
    EXPECT_TRUE(d.RB101->isChecked());
    EXPECT_EQ(d.PanelCMS->text(), "CMS Cu");
    EXPECT_FALSE(s.CB10->isEnabled());
    EXPECT_TRUE(s.CBox11->isEnabled());
    EXPECT_FALSE(s.CBox12->isEnabled());
    EXPECT_EQ(s.LabelCo->text(), "Côté composant ( n.u. car CMS )");
    QTest::mouseClick(d.PanelCMS, Qt::LeftButton);
    EXPECT_EQ(d.PanelCMS->text(), "CMS Co");
    EXPECT_FALSE(s.CBox11->isEnabled());
    EXPECT_TRUE(s.CBox12->isEnabled());
    EXPECT_EQ(s.LabelCu->text(), "Côté cuivre ( n.u. car CMS )");
    QTest::mouseClick(d.PanelCMS, Qt::LeftButton);
    EXPECT_TRUE(d.RB100->isChecked());
    s.CB10->setChecked(false);
    EXPECT_TRUE(s.CBox12->isEnabled());
    // A component-side pad keeps the component-side land it was given.
    d.RB102->setChecked(true);
    s.CB10->setChecked(true);
    s.SN3->SetValeurR(2.5);
    ASSERT_TRUE(d.Valider());
    EXPECT_EQ(d.PRef.Face, model::kSetCo);
    EXPECT_EQ(d.PRef.DimCo.L, 250);
}

TEST_F(Dlg01, ARightClickCyclesTheGridStyles) {
    auto co = Empreinte(1);
    TDlg01 d(nullptr, *co, *co->LPa.Items(0), TDlgActionMode::aModifier);
    d.show();
    using foundation::TModeGrille;
    EXPECT_EQ(d.ModeGrille, TModeGrille::mLigneC);
    for (TModeGrille attendu : {TModeGrille::mLigneP, TModeGrille::mPoint, TModeGrille::mLigneC}) {
        QTest::mouseClick(d.SBP->viewport(), Qt::RightButton);
        EXPECT_EQ(d.ModeGrille, attendu);
    }
}

TEST_F(Dlg01, PlacingStartsFromTheLastPadDefinedAndCannotTouchOtherPads) {
    auto co = Empreinte(2);
    TPastille p;
    p.Numero = 3;
    {
        TDlg01 d(nullptr, *co, p, TDlgActionMode::aPlacer);
        d.show();
        EXPECT_EQ(d.windowTitle(), "Placer une pastille");
        EXPECT_EQ(d.LabApp[0]->text(), "A cette nouvelle pastille");
        EXPECT_FALSE(d.BtnApp[0]->isEnabled());
        EXPECT_FALSE(d.SNX->Enabled());
        EXPECT_EQ(d.SNNum->ValeurI(), 3);
        d.Pastilles.CBox11->setCurrentIndex(1); // rectangle
        d.Pastilles.SN1->SetValeurR(1.5);
        d.Pastilles.SN2->SetValeurR(2.5);
        ASSERT_TRUE(d.Valider());
        d.Appliquer();
    }
    EXPECT_EQ(p.DimCu, (model::TDimPastille{150, 250, TForme::fRect}));
    EXPECT_EQ(p.Numero, 3);
    EXPECT_EQ(co->LPa.Count(), 2);
    // The next opening shows that pad again.
    TPastille q;
    TDlg01 d(nullptr, *co, q, TDlgActionMode::aPlacer);
    d.show();
    EXPECT_EQ(d.Pastilles.CBox11->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(d.Pastilles.SN2->ValeurR(), 2.5);
}

TEST_F(Dlg01, TheThreeScopesOnAFootprintOfTwentyPads) {
    struct Cas {
        model::TSetPastille SetP;
        int Min, Max;
        std::vector<int> Changees;
    };
    std::vector<int> toutes(20);
    for (int i = 0; i < 20; ++i)
        toutes[static_cast<std::size_t>(i)] = i + 1;
    const Cas cas[] = {{model::TSetPastille::spUne, 5, 5, {5}},
                       {model::TSetPastille::spToute, 0, 0, toutes},
                       {model::TSetPastille::spInt, 8, 12, {8, 9, 10, 11, 12}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.SetP));
        auto co = Empreinte(20);
        TPastille& p = *co->LPa.Items(4);
        TDlg01 d(nullptr, *co, p, TDlgActionMode::aModifier);
        d.show();
        // Shape and sizes, then the Gerber property, to the chosen pads.
        for (model::TSetPastComp* r : {&d.SetPC_DF, &d.SetPC_Gerber}) {
            if (c.SetP == model::TSetPastille::spUne)
                continue;
            r->SetP = c.SetP;
            r->Min = c.Min;
            r->Max = c.Max;
        }
        d.Pastilles.CBox11->setCurrentIndex(static_cast<int>(TForme::fCarre));
        d.Pastilles.SN1->SetValeurR(2.2);
        d.RB201->setChecked(true);
        ASSERT_TRUE(d.Valider());
        d.Appliquer();
        std::vector<int> changees;
        for (const TPastille* q : co->LPa) {
            const bool forme = q->DimCu == model::TDimPastille{220, 220, TForme::fCarre};
            EXPECT_EQ(forme, q->Gerber == model::TPGerber::gFreinT1) << q->Numero;
            if (forme)
                changees.push_back(q->Numero);
        }
        std::vector<int> attendues = c.Changees;
        EXPECT_EQ(changees, attendues);
    }
}

TEST_F(Dlg01, TheScopeDialogOffersTheFootprintsNumbers) {
    auto co = Empreinte(20);
    co->LPa.Items(0)->Numero = 3;
    TPastille& p = *co->LPa.Items(6);
    TDlg09 d;
    d.SetPastComp = {&p, co.get(), model::TSetPastille::spUne, 7, 7, model::TSetComposant::scUn};
    d.TexteInfo = "Propriété Gerber";
    d.show();
    EXPECT_EQ(d.windowTitle(), "Appliquer les modifications");
    EXPECT_EQ(d.RB10->text(), "Uniquement à la pastille n° 7");
    EXPECT_EQ(d.Label6->text(), "Appliquer (Propriété Gerber)");
    EXPECT_TRUE(d.RB10->isChecked());
    EXPECT_FALSE(d.SN10->Enabled());
    d.RB12->setChecked(true);
    EXPECT_TRUE(d.SN10->Enabled());
    EXPECT_EQ(d.SN10->ValeurI(), 5);
    EXPECT_EQ(d.SN11->ValeurI(), 20);
    // Between the lowest (2) and the highest (20) number only.
    for (auto [mini, maxi, valide] : {std::tuple{1, 20, false}, {2, 21, false}, {2, 20, true}}) {
        messages.clear();
        Taper(d.SN10, std::to_string(mini).c_str());
        Taper(d.SN11, std::to_string(maxi).c_str());
        d.OK();
        EXPECT_EQ(d.result() == QDialog::Accepted, valide) << mini << " " << maxi;
        EXPECT_EQ(messages.empty(), valide);
    }
    EXPECT_EQ(d.SetPastComp.SetP, model::TSetPastille::spInt);
    EXPECT_EQ(d.SetPastComp.Min, 2);
    EXPECT_EQ(d.SetPastComp.Max, 20);
}

TEST_F(Dlg01, OKOnAPadOfTheWindowIsOneUndoStepNamedAfterTheDialog) {
    CreerCadre();
    footprint::TChild* c = frame->CreerFenetre(1, "essai");
    c->Cp = Empreinte(3);
    c->Vue.Origine1 = {1000, 500};
    TPastille& p = *c->Cp->LPa.Items(1);
    const std::string avant = Lignes(*c->Cp);
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<TDlg01*>(w);
        ASSERT_NE(d, nullptr);
        // The position is shown from the coordinate frame's origin.
        EXPECT_DOUBLE_EQ(d->SNX->ValeurR(), (508 - 1000) / 100.0);
        d->SNX->SetValeurR(1);
        d->SNNum->SetValeurI(9);
        d->RB101->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(footprint::ModifierPastille(*c, p));
    EXPECT_EQ(p.Numero, 9);
    EXPECT_EQ(p.Pos, (platform::TPoint{1100, 0}));
    EXPECT_EQ(p.Face, model::kSetCu);
    EXPECT_TRUE(c->Dirty);
    ASSERT_TRUE(c->Annuler.Valide());
    EXPECT_EQ(c->Annuler.Op(0), "Annuler: Modifier une pastille");
    c->MenuEditionAnnuler();
    EXPECT_EQ(Lignes(*c->Cp), avant);
}

} // namespace
