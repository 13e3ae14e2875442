// The ground-plane dialogs: the parameters dialog's refusals leave the plane
// and the undo history as they were, the main plane's demotion, the type
// dialog's computation, and the segment property by scope.
#include "board/dialogs/plane_dialogs.h"
#include "board/nets/connectivity_service.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "model/changement.h"
#include "model/connectivity_service.h"
#include "model/ground_planes.h"
#include "tests/support/change_host.h"
#include "tests/support/ui/dialogs_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dialogs_test {
namespace {

using foundation::TReponseMessage;
using model::TPlanMasse;
using model::TPoint;
using model::TTipePlanMasse;

// Gives each test a fresh board with known copper, and collects the messages and undo labels that
// the dialogs produce. Tests build planes with Plan, pass Historique() to a dialog that records
// undo, then look at messages and historique.
class DialoguesPlans : public FixtureDialogues {
protected:
    std::unique_ptr<model::TVardo> vd;
    // The undo steps the dialogs record.
    std::vector<std::string> historique;
    std::vector<foundation::TMessage> messages;
    // Returned for every message, whatever it asks. A test that needs a refusal sets it before
    // clicking OK.
    TReponseMessage reponse = TReponseMessage::Oui;
    foundation::TSortieMessages ancienne;

    void SetUp() override {
        FixtureDialogues::SetUp();
        nets::EnregistrerServiceConnectivite();
        // The handler captures this fixture, so it must not outlive it. The previous output is
        // kept in ancienne and put back by TearDown.
        ancienne = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages.push_back(m);
            return reponse;
        });
        // R2 is added before R1 on purpose of order: the list order then differs from the name
        // order, which lets a test tell a sorted combo box from a sorted board list.
        vd = std::make_unique<model::TVardo>(model::OptionCourante().Demarre.CVis);
        // Two two-pad components, a track joining R1.1 to R2.1 and one apart.
        for (auto [nom, x] : {std::pair{"R2", 5080}, std::pair{"R1", 2540}}) {
            auto co = std::make_unique<model::TComposant>();
            co->Champ[1].Text = nom;
            co->Champ[2].Text = "10k";
            co->Divers.NomFichier = "resistance.kic";
            // Pad i sits at height 2540 * i, so R1 has its pads at (2540, 2540) and (2540, 5080),
            // and R2 at (5080, 2540) and (5080, 5080). Both have copper on the two faces, which
            // lets a track change face at a pad.
            for (int i = 1; i <= 2; ++i) {
                auto pa = std::make_unique<model::TPastille>();
                pa->Numero = i;
                pa->Pos = {x, 2540 * i};
                pa->Face = model::kSetCuCo;
                pa->DimCu = pa->DimCo = {160, 160, model::TForme::fRonde};
                co->LPa.Add(std::move(pa));
            }
            vd->ListC.Add(std::move(co));
        }
        // Track 1 runs on the copper side from R1.1 to R2.1, then leaves R2.1 on the component
        // side. Track 2 starts at R1.2 and stays on the copper side. That makes three copper
        // segments and one component segment, in a list order that the expected vectors of the
        // segment test depend on.
        Segment({2540, 2540}, {5080, 2540}, 1, model::TFace::fCu);
        Segment({5080, 2540}, {5080, 1270}, 1, model::TFace::fCo);
        Segment({2540, 5080}, {3810, 5080}, 2, model::TFace::fCu);
        Segment({3810, 5080}, {3810, 7620}, 2, model::TFace::fCu);
    }
    void TearDown() override {
        foundation::DefinirSortieMessages(ancienne);
        FixtureDialogues::TearDown();
    }

    // The board list owns the segment. The returned reference is good only while the segment stays
    // in that list.
    model::TSegment& Segment(TPoint a, TPoint b, int32_t piste, model::TFace f) {
        auto s = std::make_unique<model::TSegment>();
        s->A1 = a;
        s->A2 = b;
        s->Piste = piste;
        s->Face = f;
        s->Largeur = 50;
        return *vd->ListS.Add(std::move(s));
    }
    // Adds a 10160 by 10160 square on the copper side, large enough to enclose every pad and track
    // of the fixture. As with Segment, the list owns the result.
    TPlanMasse& Plan(TTipePlanMasse tipe) {
        auto p = std::make_unique<TPlanMasse>();
        p->Tipe = tipe;
        p->Face = model::kSetCu;
        for (TPoint q : {TPoint{0, 0}, TPoint{10160, 0}, TPoint{10160, 10160}, TPoint{0, 10160}})
            p->Forme.LPt.AddPoint(q);
        return *vd->ListP.Add(std::move(p));
    }
    // The undo levels a dialog's change takes, by label.
    struct THistorique : test_support::HoteChangementVide {
        // Holds a reference to the fixture's vector, so labels remain readable after the dialog is
        // gone.
        explicit THistorique(std::vector<std::string>& h) : Niveaux(h) {}
        std::vector<std::string>& Niveaux;
        void EmpilerAnnulation(const std::string& op) override { Niveaux.push_back(op); }
        // Undoing a level removes its label, so an abandoned change leaves the vector as it was.
        // It needs an earlier push, because pop_back on an empty vector is undefined.
        void DepilerAnnulation(bool) override { Niveaux.pop_back(); }
    };
    // Must stay declared after historique, which it refers to, and before changement, which refers
    // to it. Members are destroyed in reverse order, so the change goes first.
    THistorique hote{historique};
    std::unique_ptr<model::TChangement> changement;
    // Each call destroys the change made by the previous one. Take a new pointer for each dialog
    // and do not use an older one afterwards.
    model::TChangement* Historique() {
        changement = std::make_unique<model::TChangement>(hote, "");
        return changement.get();
    }
    // Joins the messages in order of arrival with " | ", so one string comparison checks wording,
    // order and count together.
    std::string Textes() const {
        std::string r;
        for (const auto& m : messages)
            r += (r.empty() ? "" : " | ") + m.Texte;
        return r;
    }
};

TEST_F(DialoguesPlans, ParametersRefusalsKeepTheDialogOpenAndThePlaneAsItWas) {
    // One refusal: mode 0 edits the main plane and other modes the ordinary one, saisir makes the
    // entries, and reponse answers whatever is asked. An empty message means that exactly one
    // message must appear, with its wording left unchecked.
    struct Cas {
        const char* nom;
        int mode;
        std::function<void(dialogs::TDlg122&)> saisir;
        TReponseMessage reponse;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {"no face ticked", 3,
         [](dialogs::TDlg122& d) {
             d.CB1->setChecked(false);
             d.CB2->setChecked(false);
         },
         TReponseMessage::Oui,
         "Il faut sélectionner au minimum un des 2 cotés: \r\rcuivre et/ou composants."},
        {"\"Aucun\" for an ordinary plane, refused", 1,
         [](dialogs::TDlg122& d) { d.RB1->setChecked(true); }, TReponseMessage::Non,
         "Sélectionner \"Aucun\" supprime le plan de masse.\r\r\rPoursuivre  ?"},
        {"no component chosen", 3,
         [](dialogs::TDlg122& d) {
             d.RB11->setChecked(true);
             d.CBox1->setCurrentIndex(-1);
         },
         TReponseMessage::Oui, "Aucun composant sélectionné"},
        {"an invalid gap", 3,
         [](dialogs::TDlg122& d) { d.SN1->findChild<QLineEdit*>()->setText("abc"); },
         TReponseMessage::Oui, ""},
        {"the main plane's question refused", 0, [](dialogs::TDlg122&) {}, TReponseMessage::Non,
         "Recalculer le plan de masse principal ?"},
        {"a failed computation of the main plane", 0,
         [](dialogs::TDlg122& d) {
             d.RB11->setChecked(true);
             d.CBox1->setCurrentIndex(0);
             // R1 has only pads 1 and 2, so pad 7 makes the computation fail after the question
             // has been answered Oui. Two messages are therefore expected. Index 0 is R1 because
             // the combo box is in name order.
             d.SN3->SetValeurI(7);
         },
         TReponseMessage::Oui,
         "Recalculer le plan de masse principal ? | Pastille 7 de R1: Cette pastille n'existe "
         "pas."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // Both planes are rebuilt for every case, so nothing a previous dialog did to them can
        // carry over.
        vd->ListP.FreeObjetPointe();
        TPlanMasse& ordinaire = Plan(TTipePlanMasse::pmIsol);
        // The main plane, computed once.
        vd->PMasse.FreeObjetPointe();
        vd->PMasse.Init();
        vd->PMasse.Face = model::kSetCu;
        for (TPoint q : {TPoint{0, 0}, TPoint{10160, 0}, TPoint{10160, 10160}})
            vd->PMasse.Forme.LPt.AddPoint(q);
        // Computed before the snapshot is taken, so a failed recomputation can be checked against
        // a plane that already holds a result.
        ASSERT_EQ(dialogs::CalculerPlanMasse(*vd, vd->PMasse, false), model::kPlanCalcule);
        TPlanMasse& pm = k.mode == 0 ? vd->PMasse : ordinaire;
        // The text form and the number of computed pieces are compared separately after the click,
        // to catch a dialog that restores the settings but loses the computed result.
        const std::string avant = pm.EcrireAutre();
        const int bandes = pm.ListPMS.Count();
        historique.clear();
        messages.clear();
        reponse = k.reponse;
        dialogs::TDlg122 dlg(k.mode, *vd, pm);
        dlg.Changement = Historique();
        dlg.show();
        k.saisir(dlg);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        if (!k.message.empty())
            EXPECT_EQ(Textes(), k.message);
        else
            EXPECT_EQ(messages.size(), 1u) << Textes();
        EXPECT_EQ(pm.EcrireAutre(), avant);
        EXPECT_EQ(pm.ListPMS.Count(), bandes);
        // Holds whether no undo level was taken or one was taken and then removed. In both cases
        // the user finds no extra step after a refusal.
        EXPECT_TRUE(historique.empty());
    }
}

TEST_F(DialoguesPlans, ParametersApplyWithOneUndoStep) {
    TPlanMasse& pm = Plan(TTipePlanMasse::pmIsol);
    // "Aucun" is not asked about for the main plane.
    {
        // The main plane starts with no face and no outline. Choosing "Aucun" here must be
        // accepted without a message, unlike the ordinary plane in mode 3 or 1, and must still
        // record its undo step.
        vd->PMasse.Face = 0;
        dialogs::TDlg122 dlg(0, *vd, vd->PMasse);
        dlg.Changement = Historique();
        dlg.show();
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Plan de masse principal");
        dlg.RB1->setChecked(true);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.empty()) << Textes();
        EXPECT_EQ(historique, std::vector<std::string>{"Plan de masse principal"});
    }
    historique.clear();
    dialogs::TDlg122 dlg(3, *vd, pm);
    dlg.Changement = Historique();
    dlg.show();
    // The components in name order.
    ASSERT_EQ(dlg.CBox1->count(), 2);
    EXPECT_EQ(dlg.CBox1->itemText(0).toStdString(), "R1 ( 10k - resistance )");
    // Only the combo box is sorted. The board list keeps R2 first, so a combo index cannot be used
    // as an index into ListC.
    EXPECT_EQ(vd->ListC.Items(0)->Champ[1].Text, "R2");
    dlg.CB2->setChecked(true);
    dlg.RB11->setChecked(true);
    dlg.CBox1->setCurrentIndex(0);
    dlg.SN3->SetValeurI(1);
    dlg.RB202->setChecked(true);
    // Gaps are stored times 100: 0.25 becomes 25 and 0.3 becomes 30.
    dlg.SN1->SetValeurR(0.25);
    dlg.SN2->SetValeurR(0.3);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(pm.Face, model::kSetCuCo);
    // RB11 is stored as potential type 2, with the component kept by name and the pad by number.
    // The name is R1 alone, not the longer text shown in the combo box.
    EXPECT_EQ(pm.Pot_type, 2);
    EXPECT_EQ(pm.Pot_comp, "R1");
    EXPECT_EQ(pm.Pot_past, 1);
    EXPECT_EQ(pm.Gerber, model::TPGerber::gFreinT2);
    EXPECT_EQ(pm.IsolationPi, 25);
    EXPECT_EQ(pm.IsolationPa, 30);
    EXPECT_EQ(historique, std::vector<std::string>{"Paramètres du plan de masse"});
}

TEST_F(DialoguesPlans, TheMainPlaneIsDemotedToAnOrdinaryPlane) {
    // This empty plane is already in the list when the main plane is demoted, so the final order
    // shows where the newcomer is inserted.
    Plan(TTipePlanMasse::pmVide);
    vd->PMasse.Face = model::kSetCu;
    for (TPoint q : {TPoint{0, 0}, TPoint{10160, 0}, TPoint{10160, 10160}})
        vd->PMasse.Forme.LPt.AddPoint(q);
    dialogs::TDlg122 dlg(0, *vd, vd->PMasse);
    dlg.Changement = Historique();
    dlg.show();
    dlg.CB20->setChecked(true);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Textes(), "Le plan de masse principal est rétrogradé.\rIl est devenu un plan de "
                        "masse classique.\r\rIl n' y a donc plus de plan de masse principal.");
    ASSERT_EQ(vd->ListP.Count(), 2);
    // The former main plane, insulating, goes before the empty one.
    EXPECT_EQ(vd->ListP.Items(0)->Tipe, TTipePlanMasse::pmIsol);
    // Three points identify the triangle of the former main plane, as the plane made by Plan has
    // four.
    EXPECT_EQ(vd->ListP.Items(0)->Forme.NombrePoints(), 3);
    EXPECT_EQ(vd->ListP.Items(1)->Tipe, TTipePlanMasse::pmVide);
    EXPECT_TRUE(vd->PMasse.IsVide());
    EXPECT_EQ(vd->PMasse.Forme.NombrePoints(), 0);
    // Moving the outline, clearing the main plane and adding to the list must count as a single
    // undo step.
    EXPECT_EQ(historique.size(), 1u);
}

TEST_F(DialoguesPlans, TypeDialogComputesAnInsulatingPlaneAndFreesTheOthers) {
    TPlanMasse& pm = Plan(TTipePlanMasse::pmPlein);
    // A leftover piece from an earlier computation. If the insulating case added to it instead of
    // replacing it, the count would be 4 rather than 3.
    pm.ListPMS.Add(
        std::make_unique<model::TPM_Segment>(TPoint{0, 0}, TPoint{1, 1}, model::TFace::fCu, 40));
    struct Cas {
        const char* nom;
        int bouton;
        TTipePlanMasse tipe;
        bool calcule;
    } cas[] = {{"insulating", 3, TTipePlanMasse::pmIsol, true},
               {"empty", 2, TTipePlanMasse::pmVide, false},
               {"full", 1, TTipePlanMasse::pmPlein, false}};
    // The cases share one plane and their order matters: the insulating case leaves three pieces,
    // which the empty case then has to free. The loop ends with the plane full, the type expected
    // at the end of the test.
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        dialogs::TDlg130 dlg(*vd, pm);
        dlg.show();
        (k.bouton == 1 ? dlg.RB1 : k.bouton == 2 ? dlg.RB2 : dlg.RB3)->setChecked(true);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(pm.Tipe, k.tipe);
        // Three tracks of the copper side cross the plane.
        EXPECT_EQ(pm.ListPMS.Count(), k.calcule ? 3 : 0);
    }
    // The parameters button opens the parameters in the mode of the type shown.
    dialogs::TDlg130 dlg(*vd, pm);
    dlg.show();
    dlg.RB2->setChecked(true);
    // A value no mode has here, so the check below fails if the parameters dialog never opens.
    int mode = -1;
    // Must be in place before BtnP is clicked, since that click does not return until the modal
    // dialog is closed.
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<dialogs::TDlg122*>(w);
        ASSERT_NE(d, nullptr);
        mode = d->Mode;
        d->reject();
    });
    QTest::mouseClick(dlg.BtnP, Qt::LeftButton);
    EXPECT_EQ(mode, 2);
    // A failed computation keeps the dialog open and the type as it was.
    pm.Pot_type = 2;
    // No component is called R9, so computing the insulating plane fails. The plane was left full
    // by the loop, and must still be full although RB3 is checked. The dialog is already open at
    // this point, so OK has to read these fields from the plane itself.
    pm.Pot_comp = "R9";
    messages.clear();
    dlg.RB3->setChecked(true);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(pm.Tipe, TTipePlanMasse::pmPlein);
    EXPECT_EQ(Textes(), "R9: Ce composant n'existe pas.");
}

TEST_F(DialoguesPlans, SegmentPropertyByScope) {
    model::TSegment& so = *vd->ListS.Items(0);
    // The net of the first segment as the engine finds it.
    std::vector<const model::TSegment*> reseau;
    {
        // The search gets the same segments, components and planes as the board, so its answer can
        // serve as the expected scope of the net choice.
        model::TParamFigures param;
        param.LSeg = &vd->ListS;
        param.LCom = &vd->ListC;
        param.LPma = &vd->ListP;
        param.Methode = 2;
        auto figures = model::ServiceConnectivite().Init(param);
        model::TVueObjet<model::TSegment> segments;
        model::TResultatsReseau r;
        r.LResultS = &segments;
        ASSERT_TRUE(figures->ChercherReseau(&so, nullptr, nullptr, r));
        figures->Liberer();
        // The pointers are copied out because the view is local to this block. They stay usable
        // since the board owns the segments.
        reseau.assign(segments.begin(), segments.end());
    }
    struct Cas {
        const char* nom;
        int bouton;
        std::vector<bool> noyes;
    };
    // Turns the net into one flag per segment in list order. The starting segment is added
    // explicitly, so the result does not depend on whether the search reports it.
    std::vector<bool> dansReseau;
    for (const model::TSegment* s : vd->ListS)
        dansReseau.push_back(s == &so ||
                             std::find(reseau.begin(), reseau.end(), s) != reseau.end());
    // Checks the expected value itself: the net of R1.1 covers both segments of track 1, across
    // the change of face, and none of track 2.
    ASSERT_EQ(dansReseau, (std::vector<bool>{true, true, false, false}));
    // Flags follow the order of ListS. The second segment is the only one on the component side,
    // so the copper choice skips it and the component choice takes it alone, leaving out the very
    // segment the dialog was opened on.
    const std::vector<Cas> cas = {
        {"this segment", 1, {true, false, false, false}},
        {"the whole track", 2, {true, true, false, false}},
        {"the net", 3, dansReseau},
        {"the copper side", 4, {true, false, true, true}},
        {"the component side", 5, {false, true, false, false}},
        {"the whole board", 6, {true, true, true, true}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        for (model::TSegment* s : vd->ListS)
            s->Attribut = model::kAttNone;
        // Cleared with the attributes before each case, so the true value checked at the end can
        // only come from this dialog's CB301.
        model::OptionCourante().SegmentNoyePM = false;
        dialogs::TDlg137 dlg(*vd, so);
        dlg.show();
        EXPECT_FALSE(dlg.CB1->isChecked());
        dlg.CB1->setChecked(true);
        // The table numbers its buttons from 1, hence the - 1 in the lookup.
        QRadioButton* rb[] = {dlg.RB1, dlg.RB2, dlg.RB3, dlg.RB4, dlg.RB5, dlg.RB6};
        rb[k.bouton - 1]->setChecked(true);
        dlg.CB301->setChecked(true);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        std::vector<bool> noyes;
        for (const model::TSegment* s : vd->ListS)
            noyes.push_back(s->Attribut == model::kAttNoyePM);
        EXPECT_EQ(noyes, k.noyes);
        EXPECT_TRUE(dlg.AffichageChange);
        EXPECT_TRUE(model::OptionCourante().SegmentNoyePM);
    }
    // The last case covered the whole board, so the first segment now has the attribute. A new
    // dialog must show it ticked, where the dialogs in the loop began unticked.
    EXPECT_EQ(vd->ListS.Items(0)->Attribut, model::kAttNoyePM);
    dialogs::TDlg137 dlg(*vd, so);
    dlg.show();
    EXPECT_TRUE(dlg.CB1->isChecked());
    // The label names the copper side because that is the face of the segment passed in.
    EXPECT_EQ(dlg.RB4->text().toStdString(), "Piste ( côté cuivre )");
}

} // namespace
} // namespace dialogs_test
