// The component dialog on a board window: its pages, its checks, the undo
// level of OK, and the two footprint replacements (from the library, and
// through the footprint designer and its hand-over file).
#include "board/dialogs/component_dialog.h"
#include "board/editor/tools/components_tool.h"
#include "editor_fixture.h"
#include "foundation/ui/font_entry.h"
#include "model/board_objects.h"
#include "platform/user_folders.h"
#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace editor_test {
namespace {

using dialogs::TDlg103;
using model::TComposant;

// Each test gets a fresh board window and drives the dialog from inside its modal call. Editer
// arms a callback, opens the dialog and returns once it has closed, so checks on the open dialog
// belong in the callback and checks on the board come after it.
class EditionComposant : public FixtureEditeur {
protected:
    editor::TChild* c = nullptr;

    void SetUp() override {
        FixtureEditeur::SetUp();
        c = OuvrirCopie();
        ASSERT_NE(c, nullptr);
    }
    // The hook outlives the test, and the lambdas put in it may capture the test's locals by
    // reference. It is emptied here so that the next test can't call into a dead stack frame.
    void TearDown() override {
        dialogs::ChoixNouvelleEmpreinte() = nullptr;
        FixtureEditeur::TearDown();
    }
    // The index counts from 0 in list order. The tests don't use the reference again after an
    // undo; they compare the saved text instead.
    TComposant& Composant(int i) { return *c->Vd->ListC.GetComposant(i); }
    // The board as its file holds it now (written elsewhere, without the
    // tidying of the save command).
    std::string Sauvegarde() {
        // EcrireFichier writes to whatever FileName holds, so the name is swapped for the call and
        // put back. Otherwise the window would go on working under the name of the scratch file.
        const std::string nom = c->Vd->FileName;
        c->Vd->FileName = tmp.Fichier("etat.kv5");
        c->Vd->EcrireFichier();
        c->Vd->FileName = nom;
        return Contenu(tmp.Fichier("etat.kv5"));
    }
    // Opens the dialog on the component, runs `action` on it once shown.
    bool Editer(TComposant& com, const std::function<void(TDlg103&)>& action) {
        // The callback has to be armed first, because EditerComposant doesn't return until the
        // dialog has closed.
        ui_test::QuandModal([action](QWidget* w) {
            auto* d = qobject_cast<TDlg103*>(w);
            ASSERT_NE(d, nullptr);
            action(*d);
            // An action that leaves the dialog open gets it cancelled here, or the modal call
            // would never end. Editer then gives false, which is how the tests tell a cancelled
            // dialog from an accepted one.
            if (d->isVisible())
                d->reject();
        });
        return c->Composants().EditerComposant(com, nullptr, true, 0);
    }
    std::vector<std::string> Pages(TDlg103& d) {
        std::vector<std::string> r;
        for (int i = 0; i < d.Cadre.TV->topLevelItemCount(); ++i)
            r.push_back(d.Cadre.TV->topLevelItem(i)->text(0).trimmed().toStdString());
        return r;
    }
};

// A component holding one contour and no pad loses the pages that concern pads: three remain,
// against seven for the first component of the board.
TEST_F(EditionComposant, AComponentWithoutPadsShowsThreePages) {
    auto sans = std::make_unique<TComposant>();
    sans->Champ[1].Text = "X1";
    sans->LCo.Add(std::make_unique<model::TContour>(model::TPoint{0, 0}, model::TPoint{500, 0}));
    // The move leaves `sans` empty, so the component is fetched again from the end of the list.
    c->Vd->ListC.Add(std::move(sans));
    TComposant& com = Composant(c->Vd->ListC.Count() - 1);
    std::vector<std::string> pages;
    EXPECT_FALSE(Editer(com, [&](TDlg103& d) { pages = Pages(d); }));
    EXPECT_EQ(pages, (std::vector<std::string>{"Champ", "Autre", "Avancé"}));
    std::vector<std::string> toutes;
    Editer(Composant(0), [&](TDlg103& d) { toutes = Pages(d); });
    EXPECT_EQ(toutes.size(), 7u);
}

// OK is pressed twice in one dialog. The first press is refused because of the reserved character
// and must leave the field, the dialog and the undo stack as they were. The second applies a text,
// a pad type and a pad size together.
TEST_F(EditionComposant, AReservedCharacterKeepsTheDialogOpenAndOneUndoGivesTheBoardBack) {
    const std::string avant = Sauvegarde();
    TComposant& com = Composant(0);
    bool resteOuvert = false;
    std::string titre;
    EXPECT_TRUE(Editer(com, [&](TDlg103& d) {
        d.Edit2->setText("10·k");
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        // Read between the two presses, since after Editer returns only the final state can be
        // seen.
        resteOuvert = d.isVisible() && com.Champ[2].Text == "NE555" && !c->Annuler->Valide();
        d.Edit2->setText("47k");
        d.RB202->setChecked(true);
        // The dialog's value is a hundred times smaller than the board's: 2.5 typed here is read
        // back as 250 in DimCu.L.
        d.Pastilles.SN1->SetValeurR(2.5);
        titre = d.windowTitle().toStdString();
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    }));
    EXPECT_TRUE(resteOuvert);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(titre, "Modifier un composant: U1");
    EXPECT_EQ(com.Champ[2].Text, "47k");
    EXPECT_EQ(com.GetPastille(0)->Gerber, model::TPGerber::gFreinT2);
    EXPECT_EQ(com.GetPastille(0)->DimCu.L, 250);
    EXPECT_EQ(com.GetPastille(1)->DimCu.L, 160); // the pad only
    EXPECT_TRUE(c->Dirty);
    // One undo must empty the stack, which shows that the whole OK made a single level. Comparing
    // the saved text then covers everything the file holds, not just the fields checked above.
    c->MenuEditionAnnuler();
    EXPECT_FALSE(c->Annuler->Valide());
    EXPECT_EQ(Sauvegarde(), avant);
}

TEST_F(EditionComposant, TheSymbolButtonsWriteIntoTheFocusedEdit) {
    std::string texte, police, policeChamp;
    Editer(Composant(0), [&](TDlg103& d) {
        d.activateWindow();
        d.Edit2->setFocus();
        // Lets the activation and the focus change take effect, since the symbol button writes
        // into the edit that has the focus.
        QApplication::processEvents();
        // SB_ohm opens a modal dialog of its own, so its answer must be armed before the click.
        ui_test::QuandModal([](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        d.SB_ohm->click();
        texte = d.Edit2->text().toStdString();
        police = d.Edit2->font().family().toStdString();
        policeChamp = d.SP[1]->Police().Nom;
        // Moves the focus to a button, so that the next symbol finds no edit to write into and
        // gives a message instead.
        d.BtnOK->setFocus();
        d.SB_Phi->click();
    });
    EXPECT_EQ(texte, "NE555\u00a3");
    EXPECT_EQ(police, "Arial zentira");
    EXPECT_EQ(policeChamp, "Arial zentira");
    EXPECT_EQ(Textes(), "Aucun champ actif.");
}

TEST_F(EditionComposant, AMirroredComponentTakesTheEndsOfItsConnectionsWithIt) {
    TComposant& com = Composant(0);
    EXPECT_TRUE(Editer(com, [](TDlg103& d) {
        d.CBMiroir2D->setChecked(true);
        d.CBMiroir3D->setChecked(true);
        // The two mirrors exclude each other: checking the 3D one has cleared the 2D one, which is
        // then checked again for the OK.
        EXPECT_FALSE(d.CBMiroir2D->isChecked());
        d.CBMiroir2D->setChecked(true);
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    }));
    // A mirror about the origin's vertical line turns x into 2 * Origine.X - x and leaves y alone.
    // A pad 100 to the right of the origin ends 100 to its left.
    EXPECT_EQ(com.PastilleExiste(2)->Pos, (model::TPoint{2 * com.Origine.X - 2794, 1524}));
    // Counts the ends checked, so that the loop can't pass by finding no connection on this
    // component. A connection with both ends on it counts twice.
    int bouts = 0;
    for (const model::TGuide* g : c->Vd->ListG) {
        if (g->ID1 == com.Divers.ID) {
            ++bouts;
            EXPECT_EQ(g->A1, com.PastilleExiste(g->P1)->Pos);
        }
        if (g->ID2 == com.Divers.ID) {
            ++bouts;
            EXPECT_EQ(g->A2, com.PastilleExiste(g->P2)->Pos);
        }
    }
    EXPECT_GT(bouts, 0);
}

// The inner dialog is accepted but the outer one is cancelled by Editer, so the accepted choice
// must not leave an undo level behind.
TEST_F(EditionComposant, AScopeChoiceOfACancelledDialogLeavesNoUndoLevel) {
    EXPECT_FALSE(Editer(Composant(0), [](TDlg103& d) {
        ui_test::QuandModal([](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("BtnOK"), Qt::LeftButton);
        });
        d.Button7->click();
    }));
    EXPECT_FALSE(c->Annuler->Valide());
}

// A footprint of the library: pads numbered as given, 254 apart, its
// origin at (100, 100).
std::unique_ptr<TComposant> Empreinte(std::initializer_list<int> numeros) {
    // Pads are laid out in the order given, not by number: {2, 1} puts pad 2 at x = 0 and pad 1 at
    // x = 254, both at y = 300.
    auto e = std::make_unique<TComposant>();
    e->Origine = {100, 100};
    e->Divers.NomFichier = "NOUVEAU.cps";
    int x = 0;
    for (int n : numeros) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = n;
        p->Pos = {x, 300};
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
        p->DimTP = {80, 80, model::TForme::fRonde};
        e->LPa.Add(std::move(p));
        x += 254;
    }
    return e;
}

// The connections reaching a pad of the component numbered above max.
int ConnexionsAuDela(const model::TVardo& vd, const TComposant& com, int max) {
    // Counts connections, not ends: one with both ends beyond max adds 1.
    int n = 0;
    for (const model::TGuide* g : vd.ListG)
        if ((g->ID1 == com.Divers.ID && g->P1 > max) || (g->ID2 == com.Divers.ID && g->P2 > max))
            ++n;
    return n;
}

TEST_F(EditionComposant, ALibraryFootprintPutsItsPadOneOnTheOldOneAndUndoRestoresAll) {
    const std::string avant = Sauvegarde();
    TComposant& com = Composant(0);
    const model::TPoint pad1 = com.PastilleExiste(1)->Pos;
    const model::TChampsComposant champs = com.Champ;
    const int32_t id = com.Divers.ID;
    // Counted before the change, because the new footprint has only pads 1 and 2 and the
    // connections to higher pads go with the old one. The message must give this same number.
    const int perdues = ConnexionsAuDela(*c->Vd, com, 2);
    ASSERT_GT(perdues, 0);
    std::string titre;
    dialogs::ChoixNouvelleEmpreinte() = [&](QWidget*, const std::string& t) {
        titre = t;
        return Empreinte({2, 1});
    };
    EXPECT_TRUE(Editer(com, [](TDlg103& d) { d.Button5->click(); }));
    EXPECT_EQ(titre, "Changer U1 par: ");
    EXPECT_EQ(com.LPa.Count(), 2);
    EXPECT_EQ(com.PastilleExiste(1)->Pos, pad1);
    // Pad 2 comes first in the footprint, at x = 0 against 254 for pad 1, so it lands 254 to the
    // left of the old pad 1.
    EXPECT_EQ(com.PastilleExiste(2)->Pos, (model::TPoint{pad1.X - 254, pad1.Y}));
    EXPECT_EQ(com.Champ, champs);
    EXPECT_EQ(com.Divers.ID, id);
    EXPECT_EQ(com.Divers.NomFichier, "NOUVEAU.cps");
    EXPECT_EQ(ConnexionsAuDela(*c->Vd, com, 2), 0);
    EXPECT_EQ(Textes(), "Le changement d'empreinte à provoqué la suppression de connexions ( " +
                            std::to_string(perdues) + " )");
    c->MenuEditionAnnuler();
    EXPECT_EQ(Sauvegarde(), avant);
}

TEST_F(EditionComposant, AFootprintWithoutPadOneKeepsTheOriginAndCancelChangesNothing) {
    TComposant& com = Composant(1);
    const model::TPoint origine = com.Origine;
    dialogs::ChoixNouvelleEmpreinte() = [](QWidget*, const std::string&) {
        return Empreinte({2, 3});
    };
    EXPECT_TRUE(Editer(com, [](TDlg103& d) { d.Button5->click(); }));
    EXPECT_EQ(com.Origine, origine);
    // With no pad 1 to align on, the origins are matched. Pad 2 at (0, 300) with the origin at
    // (100, 100) gives an offset of (-100, +200).
    EXPECT_EQ(com.PastilleExiste(2)->Pos, (model::TPoint{origine.X - 100, origine.Y + 200}));
    // Cancelled in the library: the dialog stays, the board is untouched.
    const std::string avant = Sauvegarde();
    // A null pointer from the hook stands for a cancelled choice.
    dialogs::ChoixNouvelleEmpreinte() = [](QWidget*, const std::string&) {
        return std::unique_ptr<TComposant>();
    };
    bool ouvert = false;
    EXPECT_FALSE(Editer(com, [&](TDlg103& d) {
        d.Button5->click();
        ouvert = d.isVisible();
    }));
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(Sauvegarde(), avant);
}

// The footprint designer stood in for by a script: it checks that it got one
// argument naming a regular file, makes the first pad of the file 5 mm wide,
// and writes the path it got beside itself.
class Concepteur : public EditionComposant {
protected:
    // The folder name holds spaces and both kinds of quotes, so the path reaches the designer
    // whole only if it is passed as a single argument.
    test_support::VariableTemporaire tmpdir{"TMPDIR", tmp.Fichier("t m'p \"x\"/")};
    std::string recu;

    void SetUp() override {
        fs::create_directories(tmp.Chemin() / "t m'p \"x\"");
        EditionComposant::SetUp();
        recu = tmp.Fichier("bin/recu");
    }
    void InstallerConcepteur() {
        // The script exits with 3 before writing anything if its argument count or path is wrong,
        // so `recu` never appears and Attendre fails. The raw string leaves the backslash escapes
        // for Python to read.
        const std::string script = tmp.Fichier("bin/rividuzov");
        Ecrire(script, R"(#!/usr/bin/env python3
import os, sys
if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
    sys.exit(3)
f = sys.argv[1]
lignes = open(f, 'rb').read().split(b'\r\n')
i = lignes.index('\xa4#Pastille\xa4'.encode('cp1252')) + 1
champs = lignes[i].split('\xb7'.encode('cp1252'))
champs[9] = champs[10] = b'500'
lignes[i] = '\xb7'.encode('cp1252').join(champs)
open(f, 'wb').write(b'\r\n'.join(lignes))
open(os.path.join(os.path.dirname(sys.argv[0]), 'recu'), 'wb').write(f.encode())
)");
        ::chmod(script.c_str(), 0755);
    }
    // Waits for the designer to be done with the file.
    bool Attendre() {
        // Waits at most 400 times 25 ms, about 10 seconds, and keeps handling events meanwhile.
        // The script writes `recu` last, after the pad file.
        for (int i = 0; i < 400 && !fs::exists(recu); ++i) {
            QApplication::processEvents();
            QThread::msleep(25);
        }
        return fs::exists(recu);
    }
    std::vector<std::string> FichiersPrives() {
        std::vector<std::string> r;
        // A folder that doesn't exist counts as empty.
        const std::string d = platform::DossierTemporairePrive();
        if (fs::is_directory(d))
            for (const auto& e : fs::directory_iterator(d))
                r.push_back(e.path().filename().string());
        return r;
    }
};

TEST_F(Concepteur, EveryIdenticalComponentTakesTheEditedFootprintAndKeepsItsPlace) {
    InstallerConcepteur();
    // R1 edited; R2 and R3 have its footprint.
    TComposant& edite = Composant(2);
    TComposant& autre = Composant(3);
    ASSERT_EQ(autre.Divers.NomFichier, edite.Divers.NomFichier);
    // Turning one of the identical components shows that the new footprint is turned to fit each
    // component's own angle.
    autre.Tourner(autre.Origine, 90);
    struct TAvant {
        TComposant* Co;
        model::TChampsComposant Champ;
        model::TDivers Divers;
        model::TPoint Origine;
        std::vector<model::TPoint> Pads;
    };
    std::vector<TAvant> avant;
    // The snapshot keeps pointers to the components, because the replacement is expected to change
    // them in place, with their fields, origin and pad positions kept.
    for (TComposant* co : c->Vd->ListC)
        if (co->Divers.NomFichier == "RES_400") {
            TAvant a{co, co->Champ, co->Divers, co->Origine, {}};
            for (const model::TPastille* p : co->LPa)
                a.Pads.push_back(p->Pos);
            avant.push_back(a);
        }
    ASSERT_EQ(avant.size(), 3u);
    // The second pad as the designer gets it, and turned by a quarter.
    const model::TDimPastille d2 = edite.GetPastille(1)->DimCu;
    const model::TDimPastille d2Tourne{d2.H, d2.L, d2.Forme};
    const std::string etat = Sauvegarde();
    std::string remis;
    bool accepter = false;
    EXPECT_TRUE(Editer(edite, [&](TDlg103& d) {
        // Taking the footprint back is only possible after the designer has been started with
        // Button9.
        EXPECT_FALSE(d.Button10->isEnabled());
        d.Button9->click();
        remis = d.FileNameCPS;
        ASSERT_TRUE(Attendre());
        accepter = d.Button10->isEnabled();
        d.CBA2->setChecked(true);
        d.Button10->click();
    }));
    EXPECT_TRUE(accepter);
    EXPECT_EQ(Contenu(recu), remis);
    EXPECT_NE(remis.find("t m'p \"x\"/"), std::string::npos);
    for (const TAvant& a : avant) {
        EXPECT_EQ(a.Co->GetPastille(0)->DimCu.L, 500);
        // The script changes the first pad only, so the second keeps its size. On the turned
        // component its L and H are swapped.
        EXPECT_EQ(a.Co->GetPastille(1)->DimCu, a.Co == &autre ? d2Tourne : d2);
        EXPECT_EQ(a.Co->Champ, a.Champ);
        EXPECT_EQ(a.Co->Divers, a.Divers);
        EXPECT_EQ(a.Co->Origine, a.Origine);
        std::vector<model::TPoint> pads;
        for (const model::TPastille* p : a.Co->LPa)
            pads.push_back(p->Pos);
        EXPECT_EQ(pads, a.Pads);
    }
    EXPECT_TRUE(FichiersPrives().empty());
    c->MenuEditionAnnuler();
    EXPECT_EQ(Sauvegarde(), etat);
}

TEST_F(Concepteur, ALinkInPlaceOfTheFileIsNotRead) {
    InstallerConcepteur();
    TComposant& com = Composant(0);
    const int32_t largeur = com.GetPastille(0)->DimCu.L;
    bool ouvert = false;
    EXPECT_FALSE(Editer(com, [&](TDlg103& d) {
        d.Button9->click();
        ASSERT_TRUE(Attendre());
        const std::string copie = tmp.Fichier("copie.cps");
        // The link points to a good copy of the file, so the refusal comes from the link itself
        // and not from unreadable content.
        fs::copy_file(d.FileNameCPS, copie);
        fs::remove(d.FileNameCPS);
        fs::create_symlink(copie, d.FileNameCPS);
        d.Button10->click();
        ouvert = d.isVisible();
        EXPECT_EQ(Textes(), d.FileNameCPS + ": Ce fichier est introuvable");
    }));
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(com.GetPastille(0)->DimCu.L, largeur);
    EXPECT_TRUE(FichiersPrives().empty());
}

TEST_F(Concepteur, AMissingDesignerIsNamedAndNothingIsHandedOver) {
    // Starts as true, so the false expected below can only come from the callback having run.
    bool accepter = true;
    EXPECT_FALSE(Editer(Composant(0), [&](TDlg103& d) {
        d.Button9->click();
        accepter = d.Button10->isEnabled();
    }));
    EXPECT_FALSE(accepter);
    EXPECT_EQ(Textes(), tmp.Fichier("bin/rividuzov") + ": Ce fichier est introuvable");
    EXPECT_TRUE(FichiersPrives().empty());
}

} // namespace
} // namespace editor_test
