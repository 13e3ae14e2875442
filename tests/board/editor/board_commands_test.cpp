/*
 * Drives the routing, netlist, origin, file deletion and analysis commands of an editor window,
 * then checks the messages shown, the journal, the files on disk and the board left in the window.
 * Most tests write or copy a board into the boards folder, open it through the frame, and call the
 * command as a menu would. Two things must be in place before the call, because the command does
 * not return until its dialogs and questions are answered: repondre decides the reply to messages,
 * and QuandModal holds the clicks for the next dialog. Messages pile up between commands, so a
 * test clears them before it looks for a new one or for the absence of one.
 */
#include "board/dialogs/analysis_dialogs.h"
#include "board/dialogs/netlist_dialog.h"
#include "board/dialogs/router_dialogs.h"
#include "board/editor/commands/routing_commands.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/nets/autorouter.h"
#include "board/nets/connectivity_service.h"
#include "editor_fixture.h"
#include "foundation/file_operations.h"
#include "foundation/ui/number_entry.h"
#include "foundation/wait_progress.h"
#include "model/board_file.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "tests/support/hand_made_objects.h"
#include "tests/support/netlist_fixture.h"
#include "tests/support/report_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace editor_test {
namespace {

using dialogs::TDlg113;
using model::TPoint;
using ui_test::QuandModal;

// Shared ground for the window tests: a routable board made in code, and searches over the
// messages and the journal. OuvrirDocument is given 0 with an empty path for a new board, 1 for a
// netlist, 2 for a transfer file and 3 for a board file.
class Commandes : public FixtureEditeur {
protected:
    test_support::JournalTest journal;

    // The base set-up comes first, ahead of the connectivity service and the part library that is
    // prepared in the temporary folder.
    void SetUp() override {
        FixtureEditeur::SetUp();
        nets::EnregistrerServiceConnectivite();
        netlist_test::PreparerBibliotheque(tmp.Chemin());
    }
    void TearDown() override {
        // The command hooks are global, and some tests store a writer there that refers to local
        // variables of the test body. Those variables are gone by now, so the hooks are emptied
        // before another test could call them.
        editor::OutilsCommandes() = {};
        FixtureEditeur::TearDown();
    }

    // A 100 x 80 mm board with its outline, three two-pad parts on the
    // routing grid and two links, written as nom in the boards folder.
    std::string CarteRoutable(const std::string& nom = "route.kv5", bool strap = false) {
        // This board lives only until the function returns. What the test opens is the file
        // written from it, read back through the normal path.
        model::TVardo vd(model::OptionCourante().Demarre.CVis);
        const TPoint c[4] = {{0, 0}, {10160, 0}, {10160, 8128}, {0, 8128}};
        // The modulo closes the outline: side 3 runs from c[3] back to c[0], giving four joined
        // sides.
        for (int i = 0; i < 4; ++i)
            vd.ListB.Add(std::make_unique<model::TBordure>(c[i], c[(i + 1) % 4], 20));
        int32_t id = 0;
        // Parts are numbered in the order of the calls, so R1, R2 and R3 get IDs 1, 2 and 3, and
        // the optional S1 gets 4. The links below rely on that order. Every coordinate used is a
        // multiple of 254, which is also the distance between the two pads; 2540 is 10 steps and
        // 6096 is 24.
        auto composant = [&](TPoint o, const char* nomC) {
            return test_support::AjouterComposant(vd, {o, {o.X + 254, o.Y}}, ++id, nomC, 160);
        };
        composant({2540, 2540}, "R1");
        composant({6096, 2540}, "R2");
        composant({2540, 5588}, "R3");
        if (strap)
            composant({7620, 6350}, "S1")->Divers.Special = model::TSpecialKV::sStrap;
        // Pad numbers count from 1 while LPa counts from 0, hence the minus one. For lien(1, 2, 2,
        // 1) the ends are LPa[1] of R1 and LPa[0] of R2. Both parts must already be in ListC,
        // since the end points are taken from their pads.
        auto lien = [&](int32_t id1, int32_t p1, int32_t id2, int32_t p2) {
            auto g = std::make_unique<model::TGuide>();
            g->ID1 = id1;
            g->P1 = p1;
            g->ID2 = id2;
            g->P2 = p2;
            g->A1 = vd.ListC.ComposantID(id1)->LPa[p1 - 1]->Pos;
            g->A2 = vd.ListC.ComposantID(id2)->LPa[p2 - 1]->Pos;
            vd.ListG.Add(std::move(g));
        };
        lien(1, 2, 2, 1);
        lien(1, 1, 3, 1);
        vd.FileName = Vardos() + nom;
        vd.EcrireFichier();
        return vd.FileName;
    }

    // True if a message received since the last clear starts with debut. Only position 0 counts,
    // so a test can give the opening words and leave out figures or paths that follow.
    bool AMontre(const std::string& debut) const {
        return std::any_of(messages.begin(), messages.end(), [&](const foundation::TMessage& m) {
            return m.Texte.rfind(debut, 0) == 0;
        });
    }
    // Unlike AMontre this matches anywhere in a line, because journal lines can carry markup and
    // other text around the words sought.
    bool JournalContient(const std::string& texte) const {
        const std::vector<std::string> l = journal.Lignes();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) {
            return s.find(texte) != std::string::npos;
        });
    }
    // The board as the lines of its file. Comparing two of these lists shows whether anything that
    // would be saved has changed.
    static std::vector<std::string> Lignes(const editor::TChild* c) {
        return c->Vd->LignesFichier().Lignes();
    }
};

// The import dialog about to open: the transfer fixture imported.
void ImporterTransfert(const std::string& fichier = netlist_test::Transfert()) {
    // Must be called before the command that opens the dialog. The path is captured by value
    // because the lambda runs after this function has returned.
    QuandModal([fichier](QWidget* w) {
        auto* dlg = qobject_cast<TDlg113*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->Edit1->setText(QString::fromStdString(fichier));
        dlg->CBJournal->setChecked(false);
        QTest::mouseClick(dlg->BtnImporter, Qt::LeftButton);
        // A successful import closes the dialog by itself. After a failed one it stays open, and
        // without the Cancel click the command under test would never return.
        if (dlg->isVisible())
            QTest::mouseClick(dlg->BtnCancel, Qt::LeftButton);
    });
}

// Pass 1 reports the copper figures, pass 2 the component side, and pass 3 both followed by a
// summary.
TEST(ResultatEssai, TextsOfEachPass) {
    // The figures are total, to route, routed, not routed, and parts off the routing grid. The
    // rate is routed over to route: 2 of 3 gives 66.7%, and 1 of 1 gives 100%, without a decimal.
    // In pass 3 the summary takes the 3 to route from copper and the 0 left over from the second
    // pass, hence 100%. With nothing to route the rate is 0%, and a fifth figure above zero adds
    // the warning at the end.
    const nets::TBilanRoutage cu{3, 3, 2, 1, 0}, co{2, 1, 1, 0, 0}, vide{};
    struct Cas {
        int passe;
        nets::TBilanRoutage cu, co;
        std::string texte;
    };
    // The rate is left out of the shared block because the text before it differs: passes 1 and 2
    // put an empty line there, pass 3 does not.
    const std::string blocCu =
        " - Total: 3\r - A router: 3\r - Routée(s): 2\r - Non routée(s): 1\r";
    const std::vector<Cas> cas = {
        {1, cu, vide, "Connexion: ( Cuivre )\r" + blocCu + "\rTaux de reussite: 66.7%\r"},
        {2, vide, cu, "Connexion: ( Composants )\r" + blocCu + "\rTaux de reussite: 66.7%\r"},
        {3, cu, co,
         "Connexion: ( Cuivre )\r" + blocCu +
             "Taux de reussite: 66.7%\r\rConnexion: ( Composants )\r - Total: 2\r - A router: "
             "1\r - Routée(s): 1\r - Non routée(s): 0\rTaux de reussite: 100%\r\rSynthèse: \r "
             "- A router: 3\r - Non routée(s): 0\rTaux de reussite: 100%"},
        {1, vide, vide,
         "Connexion: ( Cuivre )\r - Total: 0\r - A router: 0\r - Routée(s): 0\r - Non "
         "routée(s): 0\r\rTaux de reussite: 0%\r"},
        {1,
         {3, 3, 2, 1, 2},
         vide,
         "Connexion: ( Cuivre )\r" + blocCu +
             "\rTaux de reussite: 66.7%\r\r\rATTENTION: \rNombre de composants non routés car "
             "non au pas de routage: 2"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(editor::TexteResultatEssai(c.cu, c.co, c.passe), c.texte) << c.passe;
}

TEST_F(Commandes, OneTrialRoutesAndDeletingTheTracksTakesItBack) {
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable("route.kv5", true));
    ASSERT_NE(c, nullptr);
    c->CommandesRoutage().MenuRouteurUnEssai();
    EXPECT_TRUE(AMontre("Essai terminé avec succès.\r\rConnexion: ( Cuivre )")) << Textes();
    const int segments = c->Vd->ListS.Count();
    EXPECT_GT(segments, 0);
    EXPECT_TRUE(c->Dirty);
    // Routing marks each link as done; taking the tracks away further down must bring them all
    // back to srNone and visible.
    for (const model::TGuide* g : c->Vd->ListG)
        EXPECT_EQ(g->StateR, model::TStateRoutage::srFait);

    // Tracks present: Cancel stops, OK deletes the tracks (not the strap)
    // before routing again.
    messages.clear();
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Annuler; };
    c->CommandesRoutage().MenuRouteurUnEssai();
    EXPECT_TRUE(AMontre("Il y a déjà des pistes."));
    // The same count after Cancel shows that the question comes before any track is removed.
    EXPECT_EQ(c->Vd->ListS.Count(), segments);
    messages.clear();
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Ok; };
    c->CommandesRoutage().MenuRouteurUnEssai();
    EXPECT_TRUE(AMontre("Il y a déjà des pistes."));
    // Routing again does not ask about straps, and S1 is still there afterwards. Only the explicit
    // cancel command below offers to delete it.
    EXPECT_FALSE(AMontre("Supprimer les straps"));
    EXPECT_TRUE(AMontre("Essai terminé avec succès."));
    EXPECT_EQ(c->Vd->ListS.Count(), segments);
    EXPECT_NE(c->Vd->ListC.NomExiste("S1"), nullptr);

    // "Annuler le routage": every track, and with Yes the strap.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    c->CommandesRoutage().MenuRouteurAnnuler(true);
    EXPECT_EQ(c->Vd->ListS.Count(), 0);
    EXPECT_EQ(c->Vd->ListC.NomExiste("S1"), nullptr);
    for (const model::TGuide* g : c->Vd->ListG) {
        EXPECT_EQ(g->StateR, model::TStateRoutage::srNone);
        EXPECT_TRUE(g->Visible);
    }
    // The deletion is recorded as one named undo step, and a single undo brings back the full
    // number of tracks.
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Suppression des pistes");
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListS.Count(), segments);
}

// A run the checks refuse (a part moved off the routing grid) is refused
// before the question about the tracks: the board keeps every track.
TEST_F(Commandes, ARefusedRunDeletesNoTrack) {
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable());
    ASSERT_NE(c, nullptr);
    c->CommandesRoutage().MenuRouteurUnEssai();
    const int segments = c->Vd->ListS.Count();
    ASSERT_GT(segments, 0);
    // The X of R3 goes from 2540 to 2590, no longer a multiple of 254.
    c->Vd->ListC.NomExiste("R3")->Deplacer({50, 0});
    // Ok would agree to the deletion if the question were asked, so an unchanged track count means
    // the command stopped earlier.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Ok; };
    // The single and the multiple trial must refuse in the same way. No dialog clicks are prepared
    // for either, so the multiple trial has to refuse before its dialog opens.
    const std::vector<std::pair<const char*, void (editor::TCommandesRoutage::*)()>> commandes = {
        {"un essai", &editor::TCommandesRoutage::MenuRouteurUnEssai},
        {"essais multiples", &editor::TCommandesRoutage::MenuRouteurEssaiMultiple}};
    for (const auto& [nom, commande] : commandes) {
        messages.clear();
        (c->CommandesRoutage().*commande)();
        EXPECT_TRUE(AMontre("Certains composants ne sont pas sur le pas de routage.")) << nom;
        EXPECT_FALSE(AMontre("Il y a déjà des pistes.")) << nom;
        EXPECT_EQ(c->Vd->ListS.Count(), segments) << nom;
    }
}

TEST_F(Commandes, MultipleTrialsKeepTheWindowsBoard) {
    editor::OutilsCommandes().GraineEssais = 7;
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable());
    ASSERT_NE(c, nullptr);
    // Taken before any trial runs. The trials may write files and open another window, but this
    // window's board and file name must come out unchanged, even when a write fails.
    const std::vector<std::string> avant = Lignes(c);
    const std::string nom = c->Vd->FileName;
    // Prepares one run of the trials dialog with n trials. It serves a single opening, so it is
    // called again before each command.
    auto essais = [](int n) {
        QuandModal([n](QWidget* w) {
            auto* dlg = qobject_cast<dialogs::TDlg115*>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->SN1->SetValeurI(n);
            QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        });
    };
    // No to the offer to open the best trial, Yes to everything else. That is why only one window
    // is expected after the first run.
    repondre = [](const foundation::TMessage& m) {
        return m.Texte.find("meilleur essai") != std::string::npos ? TReponseMessage::Non
                                                                   : TReponseMessage::Oui;
    };
    essais(3);
    c->CommandesRoutage().MenuRouteurEssaiMultiple();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(fs::exists(Vardos() + "route [Essai 0" + std::to_string(n) + "].kv5")) << n;
    // Three trials were asked for, so numbering stops at 03. The board as it was before the trials
    // is kept beside them in the _ORIGINAL file.
    EXPECT_FALSE(fs::exists(Vardos() + "route [Essai 04].kv5"));
    EXPECT_TRUE(fs::exists(Vardos() + "route_ORIGINAL.KV5"));
    EXPECT_TRUE(JournalContient("Essai n&deg; 01") || JournalContient("Essai n° 01"));
    EXPECT_TRUE(JournalContient("les essais sont dans leurs fichiers"));
    EXPECT_EQ(Frame().Enfants().size(), 1u);
    // The best trial opened on Yes.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    messages.clear();
    essais(3);
    c->CommandesRoutage().MenuRouteurEssaiMultiple();
    // Trial 01 already reaches 100%, which no later trial can exceed, so it is the one offered.
    EXPECT_TRUE(AMontre("Opération terminée.\rVoulez vous ouvrir le meilleur essai ?\r(" +
                        Vardos() + "route [Essai 01].kv5)\r(100%)"))
        << Textes();
    // An assertion that stops the test, since the next lines read the last window as the one just
    // opened.
    ASSERT_EQ(Frame().Enfants().size(), 2u);
    EXPECT_EQ(Frame().Enfants().back()->Vd->FileName, Vardos() + "route [Essai 01].kv5");
    EXPECT_GT(Frame().Enfants().back()->Vd->ListS.Count(), 0);
    EXPECT_EQ(c->Vd->FileName, nom);
    EXPECT_EQ(Lignes(c), avant);

    // A writer that fails in the middle: the window keeps its name and board.
    int n = 0;
    // Replaces the real writer and fails on the third call. The exception must end up as a message
    // to the user, without the closing "Opération terminée." and without leaving a trial's name on
    // the window.
    editor::OutilsCommandes().EcrireEssai = [&n](const model::TVardo&, const std::string&) {
        if (++n == 3)
            throw platform::EFichier("Disque plein");
    };
    messages.clear();
    essais(4);
    c->CommandesRoutage().MenuRouteurEssaiMultiple();
    EXPECT_TRUE(AMontre("Disque plein"));
    EXPECT_FALSE(AMontre("Opération terminée."));
    EXPECT_EQ(c->Vd->FileName, nom);
    EXPECT_EQ(Lignes(c), avant);
}

TEST_F(Commandes, EscapeStopsTheTrials) {
    editor::OutilsCommandes().GraineEssais = 7;
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable());
    ASSERT_NE(c, nullptr);
    // Escape pressed while the second trial is written.
    int ecrits = 0;
    editor::OutilsCommandes().EcrireEssai = [&ecrits](const model::TVardo&, const std::string&) {
        // Sets the flag from inside the writer in place of a key press, so the stop falls at a
        // known point. One write comes before the trials, so the third write belongs to trial 2.
        if (++ecrits == 3)
            foundation::CalculInterrompu = true;
    };
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg115*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->SN1->SetValeurI(5);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    c->CommandesRoutage().MenuRouteurEssaiMultiple();
    // The write under way is counted but no other starts: of the 5 trials asked for, 2 are
    // reported as done.
    EXPECT_EQ(ecrits, 3);
    EXPECT_TRUE(JournalContient("Touche ESC"));
    EXPECT_TRUE(JournalContient("Nb d'essais r&eacute;alis&eacute;s: 2"));
    // This flag is global and TearDown leaves it alone; still set, it could stop a calculation in
    // a later test.
    foundation::CalculInterrompu = false;
}

TEST_F(Commandes, TheTrialsFolderMustBeWritable) {
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable());
    ASSERT_NE(c, nullptr);
    QuandModal([this](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg115*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->RB21->setChecked(true);
        // The folder is put straight into the label, in place of choosing one. It does not exist,
        // so the run must end with a journal line and before the copy of the original is written.
        dlg->Lab21->setText(QString::fromStdString(tmp.Fichier("absent") + "/"));
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    c->CommandesRoutage().MenuRouteurEssaiMultiple();
    EXPECT_TRUE(JournalContient("absent/: Dossier inexistant"));
    EXPECT_FALSE(fs::exists(Vardos() + "route_ORIGINAL.KV5"));
}

TEST_F(Commandes, OriginCheck) {
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable());
    ASSERT_NE(c, nullptr);
    // Y grows downwards, so the bottom left corner has the largest Y of the outline.
    const TPoint basGauche{0, 8128};
    struct Cas {
        TPoint origine;
        TReponseMessage reponse;
        bool question, resultat;
        TPoint apres;
    };
    // An origin on a corner passes without a question, whichever corner it is. At {100, 100} the
    // question comes: Yes moves the origin to the bottom left and returns false, No leaves it
    // where it is and returns true.
    for (const Cas& k : {Cas{basGauche, TReponseMessage::Oui, false, true, basGauche},
                         Cas{{10160, 0}, TReponseMessage::Oui, false, true, {10160, 0}},
                         Cas{{100, 100}, TReponseMessage::Oui, true, false, basGauche},
                         Cas{{100, 100}, TReponseMessage::Non, true, true, {100, 100}}}) {
        c->Vd->Dive.Origine1 = k.origine;
        messages.clear();
        repondre = [r = k.reponse](const foundation::TMessage&) { return r; };
        EXPECT_EQ(c->CommandesRoutage().VerifierOrigine(), k.resultat);
        EXPECT_EQ(AMontre("L'origine n'est pas sur un des angles du circuit"), k.question);
        EXPECT_EQ(c->Vd->Dive.Origine1, k.apres);
    }
    // Without an outline it only informs.
    c->Vd->ListB.FreeObjetPointe();
    messages.clear();
    // With no sides there is no corner to compare with, so the check passes and the caller may go
    // on.
    EXPECT_TRUE(c->CommandesRoutage().VerifierOrigine());
    EXPECT_TRUE(AMontre("Le circuit n'a pas de bordures."));
}

TEST_F(Commandes, TrialFilesGoToTheTrashExceptOpenOnes) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    Ecrire(Vardos() + "a [Essai 01].kv5", "a");
    Ecrire(Vardos() + "b.kv5", "b");
    // This file matches the trial pattern but is open in a window, so it must be neither listed
    // nor moved. b.kv5 is left alone for its name.
    ASSERT_NE(Frame().OuvrirDocument(3, CarteRoutable("x [Essai 02].kv5")), nullptr);
    // Opening the second board made its window the current one; this brings the first back before
    // its command is called.
    Frame().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
    c->CommandesRoutage().MenuRouteurSupFichier();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte,
              "Supprimer les fichiers créés lors des essais précédents ?\r\rDossier de recherche: "
              "\r" +
                  Vardos() + "\r\r1 fichier(s):\ra [Essai 01].kv5");
    EXPECT_FALSE(fs::exists(Vardos() + "a [Essai 01].kv5"));
    EXPECT_TRUE(fs::exists(foundation::DossierCorbeille() + "files/a [Essai 01].kv5"));
    EXPECT_TRUE(fs::exists(Vardos() + "b.kv5"));
    EXPECT_TRUE(fs::exists(Vardos() + "x [Essai 02].kv5"));
    messages.clear();
    // The open trial is still in the folder, yet the second run finds nothing to delete.
    c->CommandesRoutage().MenuRouteurSupFichier();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Aucun fichier à supprimer.");
}

TEST_F(Commandes, NetlistImportThroughTheWindow) {
    editor::TChild* c = Frame().OuvrirDocument(0, {});
    ASSERT_NE(c, nullptr);
    // A failed run, then Cancel: board and undo as before.
    ImporterTransfert(tmp.Fichier("absent.tra"));
    c->CommandesRoutage().MenuImporterNetlist();
    // The failed import must leave no trace: no part, no undo step and no modified mark.
    EXPECT_EQ(c->Vd->ListC.Count(), 0);
    EXPECT_FALSE(c->Annuler->Valide());
    EXPECT_FALSE(c->Dirty);
    ImporterTransfert();
    c->CommandesRoutage().MenuImporterNetlist();
    EXPECT_EQ(c->Vd->ListC.Count(), 3);
    EXPECT_TRUE(c->Annuler->Valide());
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Importer une netlist");
    EXPECT_TRUE(c->Dirty);
    // Named after the source, still never saved.
    EXPECT_EQ(c->Vd->FileName, Vardos() + "carte.kv5");
    // The window has a proposed file name but still counts as new, so a name alone does not mean
    // that a file exists.
    EXPECT_TRUE(c->NewFile);
}

TEST_F(Commandes, ATransferNamedLikeAnExistingBoardDoesNotReplaceIt) {
    const std::string existant = Vardos() + "carte.kv5";
    fs::copy_file(Exemple(), existant);
    // The bytes are kept so that the refused save can be checked against the file itself, not just
    // against the returned value.
    const std::string octets = Contenu(existant);
    // Opening a transfer file brings up the import dialog from within OuvrirDocument, so the
    // clicks are prepared before it.
    ImporterTransfert();
    editor::TChild* c = Frame().OuvrirDocument(2, netlist_test::Transfert());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Vd->ListC.Count(), 3);
    EXPECT_EQ(c->Vd->FileName, existant);
    EXPECT_TRUE(c->NewFile);
    // The name is already taken on disk while the window counts as new; saving returns false and
    // the existing board keeps its content.
    EXPECT_FALSE(c->CommandesFichier().MenuFichierSauver());
    EXPECT_EQ(Contenu(existant), octets);
    // Without such a board the transfer takes the name.
    fs::remove(existant);
    ImporterTransfert();
    c = Frame().OuvrirDocument(2, netlist_test::Transfert());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Vd->FileName, existant);
    EXPECT_FALSE(c->NewFile);
}

TEST_F(Commandes, ANetlistWithItsBoardUpdatesThatBoard) {
    const std::string vardo = Vardos() + "proj.kv5";
    fs::copy_file(Exemple(), vardo);
    // Read straight from the file, to compare with the board the dialog has loaded by the time it
    // opens.
    const int composants = model::LireFichierVardo(vardo, {})->ListC.Count();
    // Both starting values differ from the expected ones, so the test also fails if the dialog
    // never opens.
    nets::TModeTraitement mode = nets::TModeTraitement::tNew_pl;
    int lus = -1;
    QuandModal([&](QWidget* w) {
        auto* dlg = qobject_cast<TDlg113*>(w);
        ASSERT_NE(dlg, nullptr);
        mode = dlg->ModeTraitement;
        lus = dlg->Vd->ListC.Count();
        EXPECT_EQ(dlg->Format, nets::TFormatNet::callay);
        EXPECT_TRUE(dlg->CB2->isChecked());
        // The component file is proposed from the netlist's own name; this test writes only
        // proj.net. The dialog's state is read before Cancel closes it.
        EXPECT_EQ(dlg->Edit1->text().toStdString(), tmp.Fichier("proj.cmp"));
        EXPECT_EQ(dlg->Edit2->text().toStdString(), tmp.Fichier("proj.net"));
        QTest::mouseClick(dlg->BtnCancel, Qt::LeftButton);
    });
    Ecrire(tmp.Fichier("proj.net"), "/GND R1(1) U1(4)\r\n");
    editor::TChild* c = Frame().OuvrirDocument(1, tmp.Fichier("proj.net"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(mode, nets::TModeTraitement::tAct);
    EXPECT_EQ(lus, composants);
}

TEST_F(Commandes, QuitAsksTheOtherModifiedBoards) {
    editor::TChild* modifie = OuvrirCopie();
    ASSERT_NE(modifie, nullptr);
    modifie->DocumentModifie();
    editor::TChild* c = Frame().OuvrirDocument(0, {});
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Annuler; };
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<TDlg113*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->BtnQuitter, Qt::LeftButton);
    });
    c->CommandesRoutage().MenuImporterNetlist();
    // Lets the pending window events run so that the closing takes effect. The window behind c is
    // closed by then, so c must not be used from here on.
    Evenements();
    EXPECT_TRUE(AMontre("\"" + modifie->Vd->FileName + "\""));
    // The frame closes by its normal path: the unchanged board went, the
    // modified one asked and Cancel kept it and the program.
    EXPECT_TRUE(Frame().isVisible());
    ASSERT_EQ(Frame().Enfants().size(), 1u);
    EXPECT_EQ(Frame().Enfants().front(), modifie);
}

TEST_F(Commandes, DeletingTheBoardFileMovesItToTheTrash) {
    // Daily copies are switched on so that the empty folder checked at the end means something:
    // closing the window must not write one.
    model::OptionCourante().Bak.UnParJour = true;
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    c->DocumentModifie();
    // A copy of the name, because the window is gone once the deletion is confirmed.
    const std::string fichier = c->Vd->FileName;
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    c->CommandesRoutage().MenuEffacer();
    EXPECT_TRUE(fs::exists(fichier));
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    messages.clear();
    c->CommandesRoutage().MenuEffacer();
    Evenements();
    // Exactly one message, although the board was modified: deleting it does not also ask whether
    // to save it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Supprimer " + fichier + "  ?");
    EXPECT_FALSE(fs::exists(fichier));
    EXPECT_TRUE(fs::exists(foundation::DossierCorbeille() + "files/carte.kv5"));
    EXPECT_TRUE(Frame().Enfants().empty());
    // No copy of the day came back in its place.
    EXPECT_EQ(std::distance(fs::directory_iterator(Vardos()), fs::directory_iterator()), 0);
}

TEST_F(Commandes, ChecksFromTheWindow) {
    editor::TChild* c = Frame().OuvrirDocument(3, CarteRoutable());
    ASSERT_NE(c, nullptr);
    c->CommandesRoutage().MenuVisuNon45();
    EXPECT_TRUE(AMontre("Aucun segment de piste à analyser."));
    // Two tracks 0.1 mm apart, one of them at 30 degrees.
    c->Vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{1000, 7000}, TPoint{3000, 7000}, 1, 1,
                                                       model::TFace::fCu, 30));
    // The second track rises 1000 over 1732, which is 30 degrees. Its start lies 40 units from the
    // first track; with a width of 30 for each, 10 units remain between the edges, and as 10160
    // units make 100 mm that is about 0.1 mm.
    c->Vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{1000, 7040}, TPoint{2732, 8040}, 2, 2,
                                                       model::TFace::fCu, 30));
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg121*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->SpeedButton3, Qt::LeftButton);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    c->CommandesRoutage().MenuAnalyserVardo();
    EXPECT_TRUE(c->Surbrillance().SegBrille);
    EXPECT_EQ(c->Surbrillance().ListSBrille.Count(), 2);
    for (const model::TSegment* s : c->Surbrillance().ListSBrille)
        EXPECT_EQ(s->ColorBril, c->Surbrillance().CouleurBrill);
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg136*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    c->CommandesRoutage().MenuVisuNon45();
    // The new result replaces the two tracks highlighted before instead of adding to them. The
    // comparison is between pointers: the highlight list refers to the board's own segment, not to
    // a copy.
    ASSERT_EQ(c->Surbrillance().ListSBrille.Count(), 1);
    EXPECT_EQ(c->Surbrillance().ListSBrille.Items(0), c->Vd->ListS.Items(1));
    EXPECT_TRUE(c->Surbrillance().SegBrille);
    // No main ground plane without an outline, and no dialog.
    c->Vd->ListB.FreeObjetPointe();
    messages.clear();
    // No clicks are prepared here, so the command must return after its message without opening a
    // dialog.
    c->CommandesRoutage().MenuPlanMassePrincipal();
    EXPECT_TRUE(AMontre("Contour de carte non valide: "));
}

} // namespace
} // namespace editor_test
