// The row and circle generators of the footprint window and the start of
// the renumbering: the pads they lay from the coordinate frame's origin, the
// overlap questions, the undo level, and the first number asked.
#include "footprint/editor/pad_generators.h"
#include "foundation/ui/number_entry.h"
#include "frame_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace rividuzov_test {
namespace {

using footprint::TDlg13;
using footprint::TDlg15;
using model::TPoint;

struct TPad {
    int32_t Numero, X, Y;
    bool operator==(const TPad&) const = default;
};

std::vector<TPad> Pads(const model::TComposant& c) {
    std::vector<TPad> r;
    for (const model::TPastille* p : c.LPa)
        r.push_back({p->Numero, p->Pos.X, p->Pos.Y});
    return r;
}

model::TPastille Modele(int32_t numero, int32_t cote) {
    model::TPastille p;
    p.Numero = numero;
    p.DimCu = p.DimCo = {cote, cote, model::TForme::fCarre};
    return p;
}

class Generateurs : public FixtureCadre {
protected:
    model::TComposant co;
    model::TPastille modele = Modele(5, 100);
    // The answers the questions got, in order.
    std::vector<std::string> Questions() const {
        std::vector<std::string> r;
        for (const foundation::TMessage& m : messages)
            r.push_back(m.Texte);
        return r;
    }
};

TEST_F(Generateurs, LaLigneSuitSonAngleEtSonDecalage) {
    struct TCas {
        const char* Nom;
        double Angle;
        bool Decalage;
        std::vector<TPad> Attendu;
    };
    const TPoint origine{1000, 2000};
    const TCas cas[] = {
        {"angle 0", 0, false, {{5, 1000, 2000}, {6, 1254, 2000}, {7, 1508, 2000}}},
        {"angle 90", 90, false, {{5, 1000, 2000}, {6, 1000, 1746}, {7, 1000, 1492}}},
        {"décalage 1 mm, 1 mm", 0, true, {{5, 1100, 1900}, {6, 1354, 1900}, {7, 1608, 1900}}},
    };
    for (const TCas& c : cas) {
        model::TComposant cible;
        TDlg15 dlg(cible, modele, origine);
        dlg.SN1->SetValeurR(c.Angle);
        dlg.SN3->SetValeurR(1);
        dlg.SN4->SetValeurI(3);
        dlg.RBDec->setChecked(c.Decalage);
        dlg.SNX->SetValeurR(1);
        dlg.SNY->SetValeurR(1);
        dlg.OK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.Nom;
        EXPECT_EQ(Pads(cible), c.Attendu) << c.Nom;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(Generateurs, LeCercleTourneDansLeSensChoisi) {
    struct TCas {
        bool Horaire;
        std::vector<TPad> Attendu;
    };
    const TCas cas[] = {
        {false, {{5, 200, 0}, {6, 0, -200}, {7, -200, 0}, {8, 0, 200}}},
        {true, {{5, 200, 0}, {6, 0, 200}, {7, -200, 0}, {8, 0, -200}}},
    };
    for (const TCas& c : cas) {
        model::TComposant cible;
        TDlg13 dlg(cible, modele, {0, 0});
        dlg.SN1->SetValeurR(0);
        dlg.SN2->SetValeurR(90);
        dlg.RBmm->setChecked(true);
        dlg.SN3->SetValeurR(2);
        dlg.SN4->SetValeurI(4);
        (c.Horaire ? dlg.RBH : dlg.RBAH)->setChecked(true);
        dlg.OK();
        EXPECT_EQ(Pads(cible), c.Attendu) << c.Horaire;
    }
}

TEST_F(Generateurs, LesQuestionsDeChevauchement) {
    const std::string ligne = "Attention, les pastilles vont se chevaucher.\r\rPoursuivre  ?";
    const std::string cercle =
        "Attention, les pastilles vont se chevaucher sur le cercle.\r\rPoursuivre  ?";
    // 10 pads at 36 degrees fill the circle exactly; 11 go round once more.
    for (const int nb : {10, 11}) {
        messages.clear();
        model::TComposant cible;
        TDlg13 dlg(cible, modele, {0, 0});
        dlg.SN2->SetValeurR(36);
        dlg.SN4->SetValeurI(nb);
        dlg.OK();
        EXPECT_EQ(Questions(),
                  nb == 10 ? std::vector<std::string>{} : std::vector<std::string>{cercle});
        // No to the question: the dialog ends with OK, nothing added.
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(cible.LPa.Count(), nb == 10 ? 10 : 0);
    }
    // A land of 2.54 mm with pads 2 mm apart: asked, and Yes lays them.
    messages.clear();
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    model::TPastille grande = Modele(1, 254);
    TDlg15 dlg(co, grande, {0, 0});
    dlg.RBmm1->setChecked(true);
    dlg.SN3->SetValeurR(2);
    dlg.SN4->SetValeurI(2);
    dlg.OK();
    EXPECT_EQ(Questions(), std::vector<std::string>{ligne});
    EXPECT_EQ(messages[0].Type, foundation::TTypeMessage::Avertissement);
    EXPECT_EQ(Pads(co), (std::vector<TPad>{{1, 0, 0}, {2, 200, 0}}));
}

TEST_F(Generateurs, LeModeleSeResumeEtSeDefinit) {
    modele.DimTP = {80, 80, model::TForme::fRonde};
    // Without a way to edit the model (the frame registers the pad dialog).
    footprint::DefinitionPastilleModele() = nullptr;
    TDlg15 sans(co, modele, {0, 0});
    EXPECT_FALSE(sans.SpeedButton1->isEnabled());
    footprint::DefinitionPastilleModele() = [](QWidget*, model::TPastille& p, model::TComposant&) {
        p.Numero = 12;
        return true;
    };
    TDlg13 dlg(co, modele, {0, 0});
    dlg.AfficherModele();
    EXPECT_EQ(dlg.LNum->text(), "Numéro initial: 5");
    EXPECT_TRUE(dlg.LTrou->text().startsWith("Trou de perçage: "));
    dlg.SpeedButton1->click();
    EXPECT_EQ(modele.Numero, 12);
    EXPECT_EQ(dlg.LNum->text(), "Numéro initial: 12");
    footprint::DefinitionPastilleModele() = nullptr;
}

TEST_F(Generateurs, LesControlesSontGardesDUneOuvertureALAutre) {
    {
        TDlg15 ligne(co, modele, {0, 0});
        ligne.FormShow();
        ligne.SN4->SetValeurI(7);
        ligne.RBDec->setChecked(true);
        footprint::TDlg04 renumeroter;
        renumeroter.FormShow();
        renumeroter.SN1->SetValeurI(40);
    }
    TDlg15 ligne(co, modele, {0, 0});
    ligne.FormShow();
    EXPECT_EQ(ligne.SN4->ValeurI(), 7);
    EXPECT_TRUE(ligne.RBDec->isChecked());
    footprint::TDlg04 renumeroter;
    renumeroter.FormShow();
    EXPECT_EQ(renumeroter.SN1->ValeurI(), 40);
    // The circle keeps its own.
    TDlg13 cercle(co, modele, {0, 0});
    cercle.FormShow();
    EXPECT_EQ(cercle.SN4->ValeurI(), 10);
}

// Runs f on the modal dialog once it is shown.
template <class D> void SurDialogue(std::function<void(D&)> f) {
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        f(*d);
    });
}

TEST_F(Generateurs, DepuisLaFenetreUnNiveauDAnnulation) {
    CreerCadre();
    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* c = frame->Enfants().back();
    c->Cp->LPa.Add(std::make_unique<model::TPastille>(Modele(7, 100)));
    c->Vue.Origine1 = {500, 500};
    c->MarquerSauve();
    SurDialogue<TDlg15>([](TDlg15& d) {
        d.SN4->SetValeurI(2);
        d.OK();
    });
    model::TPastille m = Modele(1, 100);
    EXPECT_TRUE(footprint::GenererPastilles(*c, m, false));
    EXPECT_EQ(Pads(*c->Cp), (std::vector<TPad>{{7, 0, 0}, {8, 500, 500}, {9, 1008, 500}}));
    EXPECT_TRUE(c->Dirty);
    QAction* annuler = frame->Item(70, "MenuEditionClick");
    EXPECT_EQ(annuler->text(), "Annuler: Générer une ligne de pastilles");
    annuler->trigger();
    EXPECT_EQ(c->Cp->LPa.Count(), 1);

    // Cancel leaves neither pads nor an undo level.
    c->MarquerSauve();
    SurDialogue<footprint::TDlg13>([](footprint::TDlg13& d) { d.reject(); });
    EXPECT_FALSE(footprint::GenererPastilles(*c, m, true));
    EXPECT_EQ(c->Cp->LPa.Count(), 1);
    EXPECT_FALSE(c->Dirty);
    EXPECT_FALSE(annuler->isEnabled());
}

TEST_F(Generateurs, LePremierNumeroDeLaRenumerotation) {
    CreerCadre();
    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* c = frame->Enfants().back();
    // An invalid number keeps the dialog open; a valid one ends it with an
    // undo level.
    SurDialogue<footprint::TDlg04>([](footprint::TDlg04& d) {
        d.SN1->E->setText("x");
        d.OK();
        EXPECT_TRUE(d.isVisible());
        d.SN1->SetValeurI(20);
        d.OK();
    });
    EXPECT_EQ(footprint::DemanderPremierNumero(*c), 20);
    EXPECT_EQ(frame->Item(70, "MenuEditionClick")->text(), "Annuler: Renuméroter les pastilles");
    SurDialogue<footprint::TDlg04>([](footprint::TDlg04& d) { d.reject(); });
    EXPECT_EQ(footprint::DemanderPremierNumero(*c), std::nullopt);
}

} // namespace
} // namespace rividuzov_test
