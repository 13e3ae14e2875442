// The fields dialog: the fields shown and written back, the refused texts,
// "Nom = Fichier", the designator and type given to every open window, and
// the symbol characters whose font goes to the field only with OK (so Cancel
// and undo cover it), a font that is not installed kept as it is.
#include "footprint/editor/fields_dialog.h"
#include "foundation/text_record.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace rividuzov_test {
namespace {

using footprint::TDlg02;

class DialogueChamps : public FixtureCadre {
protected:
    // Two footprint windows; the first one's fields in known fonts.
    std::vector<footprint::TChild*> Fenetres(int nb) {
        CreerCadre();
        for (int i = 0; i < nb; ++i)
            frame->Item(5000, "MenuFichierClick")->trigger();
        std::vector<footprint::TChild*> f = frame->Enfants();
        for (footprint::TChild* c : f) {
            c->Cp->Champ[2].Text = "10k";
            c->Cp->Champ[2].Police.Nom = "Police absente";
            c->MarquerSauve();
        }
        return f;
    }

    // Runs f on the fields dialog of the window, shown modally.
    bool Editer(footprint::TChild& c, std::function<void(TDlg02&)> f) {
        QTimer::singleShot(0, [f] {
            auto* d = qobject_cast<TDlg02*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            f(*d);
            if (d->isVisible())
                d->reject();
        });
        return footprint::DefinirChamps(c, frame->Enfants());
    }

    // The symbol font agreed to once asked, then the ohm button.
    static void Ohm(TDlg02& d, int champ) {
        d.activateWindow();
        d.Edit[champ]->setFocus();
        QApplication::processEvents();
        ui_test::QuandModal([](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        d.SB_ohm->click();
    }
};

TEST_F(DialogueChamps, LesChampsSontMontresEtRelus) {
    model::TComposant c;
    c.Champ[1] = {"U1", {}, true, {"Arial", 250, 90, 0x00FF00, platform::fsBold}, 6};
    c.Divers.Designator = "U";
    c.Divers.NomType = "DIL";
    TDlg02 dlg;
    dlg.C = &c;
    dlg.FormShow();
    EXPECT_EQ(dlg.Edit[0]->text(), "U1");
    EXPECT_EQ(dlg.SN[0]->ValeurR(), 2.5);
    EXPECT_TRUE(dlg.CBGras[0]->isChecked());
    EXPECT_FALSE(dlg.CBItalique[0]->isChecked());
    EXPECT_TRUE(dlg.CBVertical[0]->isChecked());
    EXPECT_EQ(dlg.CBox[0]->currentIndex(), 1);
    EXPECT_EQ(dlg.Edit20->text(), "U");
    dlg.Edit[0]->setText("U2");
    dlg.SN[0]->SetValeurR(1.234);
    dlg.CBGras[0]->setChecked(false);
    dlg.CBItalique[0]->setChecked(true);
    dlg.CBVertical[0]->setChecked(false);
    dlg.CBVisible[0]->setChecked(false);
    dlg.CBox[0]->setCurrentIndex(2);
    dlg.ColorPanel[0]->SetColor(0x0000FF);
    dlg.Edit21->setText("SO8");
    dlg.OK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const foundation::TChamp& f = c.Champ[1];
    EXPECT_EQ(f.Text, "U2");
    EXPECT_EQ(f.Police.Haut, 123);
    EXPECT_EQ(f.Police.Style, platform::fsItalic);
    EXPECT_EQ(f.Police.Angle, 0);
    EXPECT_FALSE(f.Visible);
    EXPECT_EQ(f.AlignH, 2);
    EXPECT_EQ(f.Police.Color, platform::TColor{0x0000FF});
    EXPECT_EQ(c.Divers.NomType, "SO8");
}

TEST_F(DialogueChamps, LesTextesRefusesGardentLeDialogueOuvert) {
    struct TCas {
        const char* Nom;
        std::function<void(TDlg02&)> Saisir;
        std::string Texte;
    };
    const TCas cas[] = {
        {"abréviation au point médian", [](TDlg02& d) { d.Edit20->setText("U·1"); }, "U·1"},
        {"type au signe monétaire", [](TDlg02& d) { d.Edit21->setText("a¤b"); }, "a¤b"},
        {"champ 4 hors page de code", [](TDlg02& d) { d.Edit[3]->setText("Ω1"); }, "Ω1"},
    };
    for (const TCas& k : cas) {
        messages.clear();
        model::TComposant c;
        TDlg02 dlg;
        dlg.C = &c;
        dlg.FormShow();
        k.Saisir(dlg);
        dlg.OK();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << k.Nom;
        ASSERT_EQ(messages.size(), 1u) << k.Nom;
        EXPECT_EQ(messages[0].Texte, foundation::MessageTexteChampRefuse(k.Texte)) << k.Nom;
        EXPECT_EQ(c.Divers.Designator, "Abr.") << k.Nom;
    }
    // An invalid size: its own message, nothing stored.
    messages.clear();
    model::TComposant c;
    const std::string avant = c.Champ[1].Text;
    TDlg02 dlg;
    dlg.C = &c;
    dlg.FormShow();
    dlg.Edit[0]->setText("X");
    dlg.SN[2]->E->setText("0");
    dlg.OK();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(c.Champ[1].Text, avant);
}

TEST_F(DialogueChamps, NomEgalFichier) {
    for (const char* chemin : {"/a/b/DIL14.cps", "DIL14.cps", "/x.y/DIL14.cps"}) {
        model::TComposant c;
        TDlg02 dlg;
        dlg.C = &c;
        dlg.FileName = chemin;
        dlg.FormShow();
        dlg.Button1->click();
        EXPECT_EQ(dlg.Edit[0]->text(), "DIL14") << chemin;
    }
}

TEST_F(DialogueChamps, AbreviationEtTypeAuxFichiersOuverts) {
    // One window: the two boxes are disabled.
    std::vector<footprint::TChild*> f = Fenetres(1);
    EXPECT_TRUE(Editer(*f[0], [](TDlg02& d) {
        EXPECT_FALSE(d.CBAbr->isEnabled());
        EXPECT_FALSE(d.CBType->isEnabled());
        d.OK();
    }));
    frame.reset();
    f = Fenetres(2);
    EXPECT_TRUE(Editer(*f[1], [](TDlg02& d) {
        EXPECT_TRUE(d.CBAbr->isEnabled());
        d.Edit20->setText("IC");
        d.Edit21->setText("DIP8");
        d.CBAbr->setChecked(true);
        d.OK();
    }));
    EXPECT_EQ(f[0]->Cp->Divers.Designator, "IC");
    EXPECT_EQ(f[0]->Cp->Divers.NomType, "");
    EXPECT_EQ(f[1]->Cp->Divers.NomType, "DIP8");
    EXPECT_TRUE(f[0]->Dirty);
    EXPECT_TRUE(f[1]->Dirty);
}

TEST_F(DialogueChamps, LaPoliceDuSymboleVientAvecOK) {
    std::vector<footprint::TChild*> f = Fenetres(1);
    footprint::TChild& c = *f[0];
    // Cancel after the symbol: the text and the font of the field stay.
    std::string texte, police;
    EXPECT_FALSE(Editer(c, [&](TDlg02& d) {
        Ohm(d, 1);
        texte = d.Edit[1]->text().toStdString();
        police = d.PoliceChamp(1);
        d.reject();
    }));
    EXPECT_EQ(texte, "10k\u00a3");
    EXPECT_EQ(police, "Arial zentira");
    EXPECT_EQ(c.Cp->Champ[2].Text, "10k");
    EXPECT_EQ(c.Cp->Champ[2].Police.Nom, "Police absente");
    EXPECT_FALSE(c.Dirty);

    // OK takes them with an undo level, and undo puts both back.
    EXPECT_TRUE(Editer(c, [](TDlg02& d) {
        Ohm(d, 1);
        d.OK();
    }));
    EXPECT_EQ(c.Cp->Champ[2].Text, "10k\u00a3");
    EXPECT_EQ(c.Cp->Champ[2].Police.Nom, "Arial zentira");
    QAction* annuler = frame->Item(70, "MenuEditionClick");
    EXPECT_EQ(annuler->text(), "Annuler: Définir les champs");
    annuler->trigger();
    EXPECT_EQ(c.Cp->Champ[2].Text, "10k");
    EXPECT_EQ(c.Cp->Champ[2].Police.Nom, "Police absente");
}

TEST_F(DialogueChamps, SymboleRefuseOuSansChampActif) {
    std::vector<footprint::TChild*> f = Fenetres(1);
    EXPECT_TRUE(Editer(*f[0], [this](TDlg02& d) {
        // No answers No to the font question: nothing changes.
        d.activateWindow();
        d.Edit[1]->setFocus();
        QApplication::processEvents();
        ui_test::QuandModal([](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        d.SB_Sigma->click();
        EXPECT_EQ(d.Edit[1]->text(), "10k");
        EXPECT_EQ(d.PoliceChamp(1), "Police absente");
        // The focus outside the four fields.
        d.Edit20->setFocus();
        QApplication::processEvents();
        d.SB_Phi->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Texte, "Aucun champ actif.");
        d.OK();
    }));
    // A font that is not installed has no item in its list and stays.
    EXPECT_EQ(f[0]->Cp->Champ[2].Police.Nom, "Police absente");
}

TEST_F(DialogueChamps, LeCadreOuvreLeDialogueSurLaFenetreActive) {
    std::vector<footprint::TChild*> f = Fenetres(1);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TDlg02*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Edit[0]->setText("R1");
        d->OK();
    });
    frame->Item(505, "MenuClick")->trigger();
    EXPECT_EQ(f[0]->Cp->Champ[1].Text, "R1");
    EXPECT_TRUE(f[0]->Dirty);
}

} // namespace
} // namespace rividuzov_test
