/*
 * Ticks boxes in the dialog that transforms a whole board, answers its question, and compares the
 * board's file lines with those of a copy changed by direct model calls. The fake window stores a
 * full copy of the board for each undo level, so a test can undo and check that the starting lines
 * come back. Ticked operations wait for the confirming button, while snapping to a grid acts at
 * once and outlives a cancel. The last tests save component footprints into a folder and check
 * names, failures and overwriting.
 */
#include "board/dialogs/transforms_dialog.h"
#include "foundation/report_page.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/component_list.h"
#include "tests/support/change_host.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_board.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;
using dialogs::TDlg124;
using foundation::TReponseMessage;
using model::TFace;
using model::TVardo;
using ui_test::EnregistreurMessages;

// Joins the lines the board would write to its file. Two boards compare equal when they would be
// saved alike; a difference that is not saved goes unseen here.
std::string Lignes(const TVardo& vd) {
    std::string s;
    for (const std::string& l : vd.LignesFichier())
        s += l + "\n";
    return s;
}

// The board window: each undo level is a copy of the board.
class FenetreFactice : public test_support::HoteChangementVide {
public:
    explicit FenetreFactice(TVardo& vd) : vd_(vd) {}
    void EmpilerAnnulation(const std::string& op) override {
        labels.push_back(op);
        // The copy shows the board as it is during this call, so undo can only restore the former
        // state if the call comes before the edit.
        niveaux.push_back(vd_.Dupliquer());
    }
    void DocumentModifie() override { ++nbModifie; }
    // Copies the newest level back into the same board object, then drops it. It needs at least
    // one level, and it leaves labels alone, so the two lists differ in length afterwards.
    void Annuler() {
        vd_.Assign(*niveaux.back());
        niveaux.pop_back();
    }
    std::vector<std::string> labels;
    std::vector<std::unique_ptr<model::TAncetre>> niveaux;
    int nbModifie = 0;

private:
    TVardo& vd_;
};

class Dlg124 : public FixtureDialogues {
protected:
    std::unique_ptr<TVardo> vd;
    std::unique_ptr<FenetreFactice> fenetre;
    // The change each dialog's edits go into.
    std::optional<model::TChangement> changement;
    void SetUp() override {
        FixtureDialogues::SetUp();
        Preparer();
    }
    // Also called again for each table case, to start from a new board. The change refers to the
    // window and the window to the board, so they are released in that order before the board is
    // replaced.
    void Preparer() {
        changement.reset();
        fenetre.reset();
        // Tracks on both faces, texts, planes, an outline; the origin off centre.
        vd = test_support::GenererVardo(test_support::ParamPetit(3));
        vd->Dive.Origine1 = {3100, 2700};
        // Texts on the three faces, with and without a transparent background.
        int i = 0;
        // Periods of 3 and 2 combine the two settings differently: text 0 is fCu opaque, 1 is fCo
        // transparent, 2 is fIm opaque, 3 is fCu transparent. Six texts cover the six pairs.
        for (model::TTexteKV* t : vd->ListT) {
            t->Face = model::SetFace(std::array{TFace::fCu, TFace::fCo, TFace::fIm}[i % 3]);
            t->FondTr = i % 2 == 1;
            ++i;
        }
        fenetre = std::make_unique<FenetreFactice>(*vd);
    }
    // Connects the dialog to a new change before showing it, then resets it, so that a test's
    // ticks start from a known state.
    std::unique_ptr<TDlg124> Ouvrir() {
        auto dlg = std::make_unique<TDlg124>(*vd);
        changement.emplace(*fenetre, "");
        dlg->Changement = &*changement;
        dlg->show();
        dlg->RAZ();
        return dlg;
    }
    // Ticks the boxes and answers Yes to the question.
    void Executer(TDlg124& dlg, std::initializer_list<QCheckBox*> cases,
                  TReponseMessage reponse = TReponseMessage::Oui) {
        for (QCheckBox* c : cases)
            c->setChecked(true);
        // The recorder answers the question with reponse while the click runs. It is local to this
        // function, so its messages are copied out for the test to read.
        EnregistreurMessages messages(reponse);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        dernierMessages = messages.messages;
    }
    std::vector<foundation::TMessage> dernierMessages;
};

TEST_F(Dlg124, EachOperationActsAboutTheOrigin) {
    const model::TPoint o{3100, 2700};
    // A box belongs to a dialog that does not exist yet when the table is built, so caseA fetches
    // it later. The function attendu makes the equivalent model call on a copy of the board.
    struct Cas {
        const char* nom;
        std::function<QCheckBox*(TDlg124&)> caseA;
        std::function<void(TVardo&)> attendu;
    };
    const std::vector<Cas> cas{
        {"CB1h", [](TDlg124& d) { return d.CB1h; }, [o](TVardo& v) { v.Miroir2D(o, true); }},
        {"CB1v", [](TDlg124& d) { return d.CB1v; }, [o](TVardo& v) { v.Miroir2D(o, false); }},
        {"CB2h", [](TDlg124& d) { return d.CB2h; }, [o](TVardo& v) { v.Miroir3D(o, true); }},
        {"CB2v", [](TDlg124& d) { return d.CB2v; }, [o](TVardo& v) { v.Miroir3D(o, false); }},
        {"CB3a", [](TDlg124& d) { return d.CB3a; }, [o](TVardo& v) { v.Tourner(o, 90); }},
        {"CB3b", [](TDlg124& d) { return d.CB3b; }, [o](TVardo& v) { v.Tourner(o, -90); }},
        {"CB0+CB1h",
         [](TDlg124& d) {
             // One box can be returned, so the second is ticked here as a side effect.
             d.CB0->setChecked(true);
             return d.CB1h;
         },
         [](TVardo& v) {
             // The order matters: the origin moves to the centre first, and the mirror then uses
             // the moved origin as its axis.
             v.Dive.Origine1 = v.Origine_Centre();
             v.Miroir2D(v.Dive.Origine1, true);
         }},
        {"CB10", [](TDlg124& d) { return d.CB10; },
         [](TVardo& v) { v.EffacerUneFace(TFace::fCu); }},
        {"CB13", [](TDlg124& d) { return d.CB13; },
         [](TVardo& v) { v.CopierFace(TFace::fCo, TFace::fCu); }},
        {"CB14", [](TDlg124& d) { return d.CB14; }, [](TVardo& v) { v.InverserLesFace(); }},
        {"CB200Im", [](TDlg124& d) { return d.CB200Im; },
         [](TVardo& v) { v.ModifierTexte(TFace::fIm, true); }},
        {"CB210Co", [](TDlg124& d) { return d.CB210Co; },
         [](TVardo& v) { v.ModifierTexte(TFace::fCo, false); }},
        {"CB252", [](TDlg124& d) { return d.CB252; },
         [](TVardo& v) { v.ModifierTexte(TFace::fCu, TFace::fIm); }},
        {"CB302", [](TDlg124& d) { return d.CB302; },
         [](TVardo& v) { v.ListP.Supprimer(TFace::fCo); }},
        {"CB300", [](TDlg124& d) { return d.CB300; },
         [](TVardo& v) { v.CreerTrouPositionnement(320, 500); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Preparer();
        // The expected board is copied from the new one before the dialog opens, so both start
        // from the same content.
        TVardo attendu(vd->CVis);
        attendu.Assign(*vd);
        c.attendu(attendu);
        const std::string avant = Lignes(*vd);
        auto dlg = Ouvrir();
        Executer(*dlg, {c.caseA(*dlg)});
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        ASSERT_EQ(dernierMessages.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // message's prefix.
        EXPECT_EQ(
            dernierMessages[0].Texte.rfind("Le vardo va subir les opérations demandées: \r\r", 0),
            0u);
        // Without this check, an operation that did nothing on both boards would pass the
        // comparison below.
        EXPECT_NE(Lignes(*vd), avant);
        EXPECT_EQ(Lignes(*vd), Lignes(attendu));
        // Of the cases in the table, only the positioning holes are expected to ask for the view
        // to be centred again.
        EXPECT_EQ(dlg->RecentrerVue, std::string(c.nom) == "CB300");
        ASSERT_EQ(fenetre->labels, std::vector<std::string>{"Modifier le vardo"});
        fenetre->Annuler();
        EXPECT_EQ(Lignes(*vd), avant);
    }
}

TEST_F(Dlg124, MirrorMapsAPointAboutTheOrigin) {
    model::TComposant* co = *vd->ListC.begin();
    const model::TPoint p = co->Origine;
    auto dlg = Ouvrir();
    Executer(*dlg, {dlg->CB1h});
    // The distance to the axis is kept and its side swapped: with the origin at 3100, an X of 3000
    // would become 6200 - 3000 = 3200. The pointer is read again after the operation, so the
    // component must be edited in place and not replaced.
    EXPECT_EQ(co->Origine.X, 2 * 3100 - p.X);
    EXPECT_EQ(co->Origine.Y, p.Y);
}

TEST_F(Dlg124, ManyOperationsMakeOneUndoLevelAndASummary) {
    const std::string avant = Lignes(*vd);
    auto dlg = Ouvrir();
    Executer(*dlg, {dlg->CB2h, dlg->CB3a, dlg->CB11, dlg->CB240, dlg->CB251, dlg->CB21});
    ASSERT_EQ(dernierMessages.size(), 1u);
    const std::string& q = dernierMessages[0].Texte;
    // The summary follows the table's order, not the order of ticking.
    EXPECT_LT(q.find(dlg->CB2h->text().toStdString()), q.find(dlg->CB3a->text().toStdString()));
    EXPECT_NE(q.find(" - Créer un texte reprenant le nom des composants sur " +
                     dlg->CB240->text().toStdString() + "\r"),
              std::string::npos);
    EXPECT_NE(q.find(" - Autre ( Texte ) : Supprimer tous les textes vides\r"), std::string::npos);
    // The ending has 15 characters: two carriage returns, ten letters, two spaces and the question
    // mark.
    EXPECT_EQ(q.substr(q.size() - 15), "\r\rPoursuivre  ?");
    // Six boxes were ticked, yet a single undo must bring back the whole starting board.
    ASSERT_EQ(fenetre->labels.size(), 1u);
    fenetre->Annuler();
    EXPECT_EQ(Lignes(*vd), avant);
}

TEST_F(Dlg124, RefusalsChangeNothing) {
    const std::string avant = Lignes(*vd);
    {
        SCOPED_TRACE("both quarter turns");
        auto dlg = Ouvrir();
        // Two opposite quarter turns contradict each other, so the one message is a refusal and
        // not the usual question, and the dialog stays open.
        Executer(*dlg, {dlg->CB3a, dlg->CB3b});
        ASSERT_EQ(dernierMessages.size(), 1u);
        EXPECT_EQ(dernierMessages[0].Texte,
                  "Rotation de 90°, sens horaire\rET\rRotation de 90°, sens anti horaire: "
                  "\r\rOpération illogique et interdite.");
        EXPECT_TRUE(dlg->isVisible());
    }
    {
        SCOPED_TRACE("answer No");
        auto dlg = Ouvrir();
        Executer(*dlg, {dlg->CB1v}, TReponseMessage::Non);
        EXPECT_TRUE(dlg->isVisible());
    }
    {
        SCOPED_TRACE("nothing ticked");
        auto dlg = Ouvrir();
        // With no operation there is nothing to confirm: the dialog closes as accepted, without a
        // question or an undo level.
        Executer(*dlg, {});
        EXPECT_TRUE(dernierMessages.empty());
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(fenetre->labels.empty());
    EXPECT_EQ(Lignes(*vd), avant);
}

TEST_F(Dlg124, RazUnticksAndStatesFollowTheBoxes) {
    auto dlg = Ouvrir();
    EXPECT_FALSE(dlg->SNTol->isEnabled());
    dlg->CB21->setChecked(true);
    dlg->CB304->setChecked(true);
    EXPECT_TRUE(dlg->SNTol->isEnabled());
    EXPECT_TRUE(dlg->SNW->isEnabled());
    // The reset has to disable the two entries again as well as clear the boxes, since their state
    // follows the ticks.
    QTest::mouseClick(dlg->Button2, Qt::LeftButton);
    for (QCheckBox* c : dlg->CasesOperation())
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(dlg->SNTol->isEnabled());
    EXPECT_FALSE(dlg->SNW->isEnabled());
}

// ---- Snapping

TEST_F(Dlg124, SnapWithoutAStepWarnsAndChangesNothing) {
    const std::string avant = Lignes(*vd);
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    // No step has been chosen in CBox1, so the button gives a warning in place of an undo level.
    QTest::mouseClick(dlg->Button4, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Pas de routage: Aucune valeur sélectionnée.");
    EXPECT_TRUE(fenetre->labels.empty());
    EXPECT_EQ(Lignes(*vd), avant);
}

TEST_F(Dlg124, SnapActsAtOnceAndSurvivesCancel) {
    // One component off the grid by a little.
    model::TComposant* co = *vd->ListC.begin();
    // Moved by a few units so that snapping has something to correct. The reference lines are
    // taken after this move, so the undo is compared with the shifted board.
    vd->DeplacerComposant(*co, {7, 3}, false);
    const std::string avant = Lignes(*vd);
    std::unique_ptr<TDlg124> dlg = Ouvrir();
    dlg->CBox1->setCurrentIndex(4);
    QTest::mouseClick(dlg->Button4, Qt::LeftButton);
    // A board unit is 0.01 mm, so the step of 15.875 units appears in the journal as 0.15875mm.
    EXPECT_DOUBLE_EQ(dlg->Pas, 15.875);
    ASSERT_EQ(fenetre->labels, std::vector<std::string>{"Pas de routage"});
    // Tells the caller that the board has changed even though OK was not pressed.
    EXPECT_TRUE(dlg->ModifieSansOK);
    const std::string journal = [] {
        std::string s;
        for (const std::string& l : foundation::HTMLJournal().HTML)
            s += l;
        return s;
    }();
    EXPECT_NE(journal.find("Mise des composants au pas: 0.15875mm"), std::string::npos);
    // Either outcome is accepted, because the test does not settle which components have room to
    // move.
    EXPECT_TRUE(journal.find("Mis au pas") != std::string::npos ||
                journal.find("Mise au pas impossible") != std::string::npos);
    EXPECT_NE(Lignes(*vd), avant);
    fenetre->Annuler();
    EXPECT_EQ(Lignes(*vd), avant);
}

TEST_F(Dlg124, EntryPointMarksModifiedAfterSnapAndCancel) {
    ui_test::QuandModal([](QWidget* w) {
        auto* d = static_cast<TDlg124*>(w);
        d->CBox1->setCurrentIndex(0);
        // Snaps and then rejects within the same modal run, so the result must report a changed
        // board together with a refused dialog.
        d->MettreAuPas();
        d->reject();
    });
    // This change is still alive when the count is read, so the modified mark must have been made
    // before the entry point returned.
    model::TChangement c(*fenetre, "");
    const dialogs::TResultatDlg124 r = dialogs::ExecuterDlg124(*vd, nullptr, c);
    EXPECT_FALSE(r.Accepte);
    EXPECT_TRUE(r.Modifie);
    EXPECT_EQ(fenetre->nbModifie, 1);
}

// ---- Footprint saving

class Empreintes : public Dlg124 {
protected:
    // Components with these designators, values and footprint files.
    void Composants(const std::vector<std::array<std::string, 3>>& champs) {
        test_support::NommerComposants(*vd, champs);
    }
};

TEST_F(Empreintes, SavingWritesAsksOnceAndCountsFailures) {
    // Files are named after the values here. The second 10k gets the suffix _2, giving 10k.cps and
    // 10k_2.cps, while a/b contains a path separator and becomes the one file that is not created.
    Composants({{"R1", "10k", ""}, {"R2", "10k", ""}, {"C3", "a/b", ""}});
    const std::string dossier = tmp.Fichier("empreintes");
    fs::create_directories(dossier);
    auto dlg = Ouvrir();
    dlg->Edit1->setText(QString::fromStdString(dossier));
    dlg->RB2->setChecked(true);
    {
        // The folder starts empty, so nothing can be overwritten and no question is expected,
        // whatever answer is prepared.
        EnregistreurMessages messages(TReponseMessage::Oui);
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
        EXPECT_TRUE(messages.messages.empty());
    }
    EXPECT_TRUE(fs::exists(dossier + "/10k.cps"));
    EXPECT_TRUE(fs::exists(dossier + "/10k_2.cps"));
    std::string journal;
    for (const std::string& l : foundation::HTMLJournal().HTML)
        journal += l;
    // The journal holds HTML text, so the expected sentence goes through the same conversion
    // before the search, which matters for its accented letters.
    EXPECT_NE(journal.find(foundation::TexteHTML("Nombre de fichiers non créés: 1")),
              std::string::npos);
    // A second run finds the files there and asks once.
    dlg->RB1->setChecked(true);
    // One file is removed and the other kept, so the second run meets both a free name and a taken
    // one.
    fs::remove(dossier + "/10k.cps");
    {
        EnregistreurMessages messages(TReponseMessage::Non);
        dlg->RB2->setChecked(true);
        // Emptying the file marks it: if it were written again despite the answer No, its size
        // would no longer be 0.
        fs::resize_file(dossier + "/10k_2.cps", 0);
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].Texte.find("10k_2.cps"), std::string::npos);
    }
    // The refusal concerns the existing file alone; the missing one is still written.
    EXPECT_TRUE(fs::exists(dossier + "/10k.cps"));
    EXPECT_EQ(fs::file_size(dossier + "/10k_2.cps"), 0u);
}

TEST_F(Empreintes, MissingFolderIsReported) {
    auto dlg = Ouvrir();
    // This path is not created beforehand. The message is expected to show it with a slash added
    // at the end.
    dlg->Edit1->setText(QString::fromStdString(tmp.Fichier("absent")));
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, tmp.Fichier("absent") + "/: Dossier inexistant");
}

} // namespace
