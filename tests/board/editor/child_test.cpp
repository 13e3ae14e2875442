/*
 * Drives real document windows inside the frame and checks what reaches the disk, the undo history
 * and the window list. A test opens a copy of the example or a new board, changes it, then closes,
 * saves, undoes or fires the auto-save tick. The fixture stands in for the user: repondre answers
 * the message boxes, messages records them, and choixSauver feeds the save dialog, which counts as
 * cancelled when nothing is queued. The options are global, so a test sets those it depends on
 * before the action that reads them.
 */
#include "board/editor/tools/highlights_tool.h"
#include "document/ui/program_icon.h"
#include "editor_fixture.h"
#include "foundation/errors.h"
#include "model/board_file.h"
#include "model/board_objects.h"
#include "tests/support/process_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdlib>

namespace editor_test {
namespace {

using Fenetre = FixtureEditeur;

// One text more: a change that shows in the file.
void Changer(editor::TChild* c) {
    // The counter is static so that successive calls add different texts; two saves with a change
    // between them therefore differ in bytes, which the backup tests rely on to tell generations
    // apart.
    static int n = 0;
    auto t = std::make_unique<model::TTexteKV>();
    t->Text = "Essai " + std::to_string(++n);
    t->Police.Nom = "Arial";
    t->Police.Haut = 300;
    c->Vd->ListT.Add(std::move(t));
    // Adding to the list alone does not go through the window; this call is what makes it count
    // the board as modified.
    c->DocumentModifie();
}

// Closes the window as the user would, through its MDI frame, and reports whether it really went.
// The events must run before the second count, since the close may finish there. After a true
// result c must no longer be used.
bool Ferme(editor::TMDI_KORVALIN& f, editor::TChild* c) {
    const auto avant = f.Enfants().size();
    c->parentWidget()->close();
    FixtureEditeur::Evenements();
    return f.Enfants().size() < avant;
}

// Each row crosses the user's answer with what the save can do: succeed, be cancelled in the Save
// As dialog, or be refused by the second question about a BAK file. Yes closes the window when the
// save succeeds, No closes it without writing, and Cancel keeps it open.
TEST_F(Fenetre, FermetureSelonLaReponseEtLaSauvegarde) {
    enum class Issue { Ecrite, SousAnnule, BakNon };
    struct Cas {
        TReponseMessage reponse;
        Issue issue;
        bool ferme;
        bool octetsChanges;
    } cas[] = {
        {TReponseMessage::Oui, Issue::Ecrite, true, true},
        {TReponseMessage::Oui, Issue::SousAnnule, false, false},
        {TReponseMessage::Oui, Issue::BakNon, false, false},
        {TReponseMessage::Non, Issue::Ecrite, true, false},
        {TReponseMessage::Non, Issue::BakNon, true, false},
        {TReponseMessage::Annuler, Issue::Ecrite, false, false},
        {TReponseMessage::Annuler, Issue::SousAnnule, false, false},
    };
    int n = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(n);
        // The file name selects the path taken: a board opened from "carte2-0-kv5.bak" triggers
        // the extra BAK question on saving. The number keeps the files of different rows apart,
        // because windows that refused to close stay open.
        const std::string nom = k.issue == Issue::BakNon
                                    ? "carte" + std::to_string(n) + "-0-kv5.bak"
                                    : "carte" + std::to_string(n) + ".kv5";
        // A board that was never saved has no file, so answering Yes leads to the Save As dialog,
        // which is cancelled here because no choice is queued.
        editor::TChild* c = k.issue == Issue::SousAnnule
                                ? (Frame().ChildMenu(1), Frame().Enfants().back())
                                : OuvrirCopie(nom);
        ++n;
        ASSERT_NE(c, nullptr);
        Changer(c);
        // Read after the change but before closing: the change lives in memory, so any difference
        // found later was written by the close.
        const std::string avant = Contenu(Vardos() + nom);
        // The BAK question is told apart by its text and is refused in every row; the other
        // messages get the row's answer. In the third row the user thus says Yes to saving, then
        // No to overwriting the backup, and the window must stay.
        repondre = [&k](const foundation::TMessage& m) {
            return m.Texte.find("BAK") != std::string::npos ? TReponseMessage::Non : k.reponse;
        };
        messages.clear();
        const bool ferme = Ferme(*frame, c);
        EXPECT_EQ(ferme, k.ferme);
        EXPECT_NE(Textes().find("Ce fichier a été modifié, mais pas sauvé."), std::string::npos);
        if (k.issue != Issue::SousAnnule) {
            EXPECT_EQ(Contenu(Vardos() + nom) != avant, k.octetsChanges);
        }
        // A window that stays must still hold unsaved work, and a cancelled Save As must not have
        // given the new board a file.
        if (!ferme) {
            EXPECT_TRUE(c->Dirty);
            if (k.issue == Issue::SousAnnule) {
                EXPECT_TRUE(c->NewFile);
            }
        }
    }
}

// One unmodified board and one modified new board: the refusal of the second must also keep the
// first, so closing the frame may not drop windows one by one before all have agreed.
TEST_F(Fenetre, LeCadreResteOuvertQuandUnVardoNEstPasSauve) {
    editor::TChild* a = OuvrirCopie("a.kv5");
    ASSERT_NE(a, nullptr);
    Frame().ChildMenu(1);
    Changer(frame->Enfants().back());
    // Oui, then the Save As dialog is cancelled: the frame and both windows stay.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(frame->Enfants().size(), 2u);
    EXPECT_TRUE(frame->isVisible());
}

// Run as an unprivileged user (root ignores the folder's rights): a save
// into a read-only folder writes nothing, no backup, and the window stays.
TEST_F(Fenetre, FermetureDossierEnLectureSeule) {
    // A true result means the test was handed to another run without root's rights, so this one
    // stops here.
    if (test_support::RejoueSansDroits())
        return;
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    Changer(c);
    const std::string avant = Contenu(Vardos() + "carte.kv5");
    // Read and execute keep the folder listable and its files readable while no file can be
    // created in it. The next line confirms that the restriction really holds for this user,
    // without which the test would prove nothing.
    fs::permissions(Vardos(), fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_FALSE(foundation::DossierAccessibleEnEcriture(Vardos()));
    EXPECT_FALSE(Ferme(*frame, c));
    // Write access comes back before the checks, so that the folder's contents can be removed
    // afterwards.
    fs::permissions(Vardos(), fs::perms::owner_all);
    EXPECT_NE(Textes().find("Ce dossier est en lecture seule"), std::string::npos);
    EXPECT_EQ(Contenu(Vardos() + "carte.kv5"), avant);
    EXPECT_FALSE(fs::exists(Vardos() + "carte-0-kv5.bak"));
    EXPECT_TRUE(c->Dirty);
}

// The document's window shows the program's icon, never the toolkit's, and
// its title carries the modified mark until the board is saved.
TEST_F(Fenetre, IconeDuProgrammeEtMarqueDeModification) {
    document::PoserIconeProgramme("korvalin");
    // Two null icons would have equal cache keys, so the comparison below means something only
    // once the program icon is known to exist.
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    QWidget* cadre = c->parentWidget();
    EXPECT_EQ(cadre->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_FALSE(cadre->isWindowModified());
    Changer(c);
    EXPECT_TRUE(cadre->isWindowModified());
    // The "[*]" is Qt's placeholder: windowTitle() returns it as is, and the display replaces it
    // according to isWindowModified().
    EXPECT_TRUE(cadre->windowTitle().endsWith("carte.kv5[*]"));
    ASSERT_TRUE(c->CommandesFichier().MenuFichierSauver());
    EXPECT_FALSE(cadre->isWindowModified());
}

// Number 0 is a copy of what was just saved, and higher numbers are older. With Nombre at 3,
// numbers 0 to 3 exist: after four saves, carte-0 holds generations[3] and carte-3 holds
// generations[0].
TEST_F(Fenetre, CopiesNumeroteesEtCopieDuJour) {
    model::OptionCourante().Bak.Nombre = 3;
    model::OptionCourante().Bak.Creer = true;
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    std::vector<std::string> generations;
    for (int i = 0; i < 4; ++i) {
        Changer(c);
        ASSERT_TRUE(c->CommandesFichier().MenuFichierSauver());
        generations.push_back(Contenu(Vardos() + "carte.kv5"));
    }
    for (int n = 0; n <= 3; ++n)
        EXPECT_TRUE(Contenu(Vardos() + "carte-" + std::to_string(n) + "-kv5.bak") ==
                    generations[static_cast<std::size_t>(3 - n)])
            << n;
    // A fifth save shifts everything by one: carte-3 now holds generations[1], generations[0] is
    // gone, and no number 4 appears.
    Changer(c);
    ASSERT_TRUE(c->CommandesFichier().MenuFichierSauver());
    EXPECT_TRUE(Contenu(Vardos() + "carte-3-kv5.bak") == generations[1]);
    EXPECT_FALSE(fs::exists(Vardos() + "carte-4-kv5.bak"));
    EXPECT_FALSE(c->Dirty);

    // With Creer off there is no numbered history, yet number 0 is still written and follows the
    // file at each save.
    model::OptionCourante().Bak.Creer = false;
    editor::TChild* d = OuvrirCopie("seul.kv5");
    Changer(d);
    ASSERT_TRUE(d->CommandesFichier().MenuFichierSauver());
    Changer(d);
    ASSERT_TRUE(d->CommandesFichier().MenuFichierSauver());
    EXPECT_TRUE(Contenu(Vardos() + "seul-0-kv5.bak") == Contenu(Vardos() + "seul.kv5"));
    EXPECT_FALSE(fs::exists(Vardos() + "seul-1-kv5.bak"));

    // The copy of the day, on closing an unchanged board, without a question.
    editor::DateDuJour() = [] {
        // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 give the 03 and 2024 of the
        // expected name. The slashes of the format become dashes, as a slash would split the path.
        std::tm t{};
        t.tm_mday = 5;
        t.tm_mon = 2;
        t.tm_year = 124;
        return t;
    };
    foundation::OptionDossierCourant().FormatDate = "dd/mm/yyyy";
    model::OptionCourante().Bak.UnParJour = true;
    messages.clear();
    EXPECT_TRUE(Ferme(*frame, c));
    EXPECT_TRUE(messages.empty()) << Textes();
    EXPECT_TRUE(fs::exists(Vardos() + "carte - Sauvegarde 05-03-2024.kv5"));
    // The copy is read back as a board and compared by its object counts, which shows that it is
    // complete enough to load and not just present.
    const auto copie =
        model::LireFichierVardo(Vardos() + "carte - Sauvegarde 05-03-2024.kv5", model::TCVis{});
    const auto original = model::LireFichierVardo(Vardos() + "carte.kv5", model::TCVis{});
    EXPECT_EQ(copie->ListS.Count(), original->ListS.Count());
    EXPECT_EQ(copie->ListT.Count(), original->ListT.Count());
}

// A new board's name, "Vardo 0", has no folder, so a daily copy made from it would land in the
// current directory. That is why this directory is searched after the close.
TEST_F(Fenetre, UnVardoJamaisSauveNEcritRienDansLeDossier) {
    model::OptionCourante().Bak.UnParJour = true;
    Frame().ChildMenu(1);
    editor::TChild* c = frame->Enfants().back();
    EXPECT_FALSE(c->CommandesFichier().SauverFichierBakJour());
    EXPECT_TRUE(Ferme(*frame, c));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::current_path(), ec))
        EXPECT_EQ(e.path().string().find("Vardo 0"), std::string::npos) << e.path();
}

TEST_F(Fenetre, UnFichierIllisibleNOuvreAucuneFenetre) {
    const std::string bon = Contenu(Exemple());
    // Everything is kept up to the last end marker, which makes a file whose sections are whole
    // but whose end is missing.
    const std::string sansFin = bon.substr(0, bon.rfind("\xA4#FIN\xA4"));
    // The marker takes 10 bytes: two A4 signs, the six characters of "#Vardo", and CR LF. Adding
    // 10 to its position reaches the first character of the following line.
    std::string champ = bon;
    // The first digit of the board's origin made a letter.
    champ.replace(champ.find("\xA4#Vardo\xA4\r\n") + 10, 1, "O");
    Ecrire(Vardos() + "coupe.kv5", bon.substr(0, bon.size() / 3));
    Ecrire(Vardos() + "champ.kv5", champ);
    Ecrire(Vardos() + "sansfin.kv5", sansFin);
    Ecrire(Vardos() + "ancien.kv3", bon);
    // Auto-save is on so that the tick below has a chance to act: a failed opening must leave no
    // half-loaded board that it could write over the damaged file.
    model::OptionCourante().Bak.Auto = true;
    for (const char* nom : {"coupe.kv5", "champ.kv5", "sansfin.kv5", "ancien.kv3", "absent.kv5"}) {
        SCOPED_TRACE(nom);
        messages.clear();
        const std::string f = Vardos() + nom;
        const std::string avant = Contenu(f);
        EXPECT_EQ(Frame().OuvrirDocument(3, f), nullptr);
        EXPECT_TRUE(frame->Enfants().empty());
        ASSERT_FALSE(messages.empty());
        // The refusal of the old format is not required to name the file; the other failures are.
        if (std::string(nom) != "ancien.kv3") {
            EXPECT_NE(Textes().find(nom), std::string::npos) << Textes();
        }
        // A bad field must be reported with its section and line, so that the user can find it in
        // the text.
        if (std::string(nom) == "champ.kv5") {
            EXPECT_NE(Textes().find("Section \"#Vardo\", ligne "), std::string::npos) << Textes();
        }
        frame->Timer2Timer();
        EXPECT_EQ(Contenu(f), avant);
    }
    EXPECT_EQ(frame->ListeFenetres->count(), 0);
    EXPECT_EQ(model::OptionCourante().ListeDernierFichier[0], "");
}

TEST_F(Fenetre, SauverSousCopieSeulementLesImagesValides) {
    fs::create_directories(tmp.Chemin() / "images" / "dossier.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(tmp.Fichier("images/a.png"))));
    ASSERT_TRUE(image.save(QString::fromStdString(tmp.Fichier("images/b.png"))));
    ASSERT_TRUE(image.save(QString::fromStdString(tmp.Fichier("ailleurs.png"))));
    Ecrire(tmp.Fichier("images/texte.png"), "pas une image");
    fs::create_symlink(tmp.Fichier("ailleurs.png"), tmp.Fichier("images/lien.png"));
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // Six logos, but two images to copy: the folder, the text file and the symbolic link are
    // refused, and a.png, used twice, counts once.
    for (const char* n : {"dossier.png", "texte.png", "lien.png", "a.png", "b.png", "a.png"})
        c->Vd->ListL.Add(
            std::make_unique<model::TLogoKV>(100, 100, tmp.Fichier("images/") + n, model::kSetCu));
    fs::create_directories(tmp.Chemin() / "autre");
    choixSauver = {tmp.Fichier("autre/carte.kv5")};
    ASSERT_TRUE(c->CommandesFichier().MenuFichierSauverSous());
    EXPECT_NE(Textes().find("( Nombre d'image(s): 2 )"), std::string::npos) << Textes();
    EXPECT_TRUE(fs::exists(tmp.Fichier("autre/a.png")));
    EXPECT_TRUE(fs::exists(tmp.Fichier("autre/b.png")));
    for (const char* n : {"dossier.png", "texte.png", "lien.png"})
        EXPECT_FALSE(fs::exists(tmp.Fichier("autre/") + n)) << n;
    EXPECT_EQ(c->Vd->FileName, tmp.Fichier("autre/carte.kv5"));
    EXPECT_FALSE(c->NewFile);

    // The same folder written otherwise asks nothing.
    messages.clear();
    // Folders must be compared after resolving "..": as plain strings these two differ, and the
    // board would offer to copy images onto themselves.
    choixSauver = {tmp.Fichier("autre/../autre/deux.kv5")};
    ASSERT_TRUE(c->CommandesFichier().MenuFichierSauverSous());
    EXPECT_EQ(Textes().find("Nombre d'image"), std::string::npos);
}

TEST_F(Fenetre, SauverSousEchoueGardeLAncienNom) {
    Frame().ChildMenu(1);
    editor::TChild* c = frame->Enfants().back();
    // The parent folders do not exist, so the write fails after a name was chosen. The board must
    // take the new name only once the file is written, or a later plain save would aim at a file
    // that was never made.
    choixSauver = {tmp.Fichier("absent/dossier/x.kv5")};
    EXPECT_FALSE(c->CommandesFichier().MenuFichierSauverSous());
    EXPECT_EQ(c->Vd->FileName, "Vardo 0");
    EXPECT_TRUE(c->NewFile);
    EXPECT_FALSE(c->CommandesFichier().MenuFichierSauverSous()); // cancelled
    EXPECT_TRUE(c->NewFile);
}

TEST_F(Fenetre, AnnulerInstantaneAbandonEtRestitution) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    QAction* annuler = frame->Item(70);
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_EQ(annuler->text(), "Annuler la dernière action");
    // An empty history changes nothing.
    model::TVardo* avant = c->Vd.get();
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd.get(), avant);
    EXPECT_FALSE(c->Dirty);

    const int segments = c->Vd->ListS.Count();
    c->EmpilerAnnulation("Mise en page");
    EXPECT_EQ(annuler->text(), "Annuler: Mise en page");
    EXPECT_TRUE(annuler->isEnabled());
    c->DepilerAnnulation(false);
    EXPECT_EQ(annuler->text(), "Annuler la dernière action");

    // The level is pushed before the deletion because it must hold the earlier state. The
    // highlighted track is not the one deleted, so the list being empty afterwards comes from the
    // undo itself: a highlight kept across it could point into the replaced board.
    c->EmpilerAnnulation("Suppression des pistes");
    c->Surbrillance().ListSBrille.Add(c->Vd->ListS.Items(0));
    c->Vd->ListS.FreeDelete(c->Vd->ListS.Count() - 1);
    c->MenuEditionAnnuler();
    EXPECT_EQ(c->Vd->ListS.Count(), segments);
    EXPECT_TRUE(c->Surbrillance().ListSBrille.IsVide());
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->Vd->FileName, Vardos() + "carte.kv5");
    EXPECT_FALSE(annuler->isEnabled());

    // A command that fails: the board as it was, no undo level, nothing marked.
    c->MarquerNonModifie();
    // The exception comes after a track was already deleted, so the command must restore the board
    // and not merely report the error.
    EXPECT_FALSE(c->ExecuterCommande("Essai", [c]() -> bool {
        c->Vd->ListS.FreeDelete(0);
        throw foundation::EErreur("Erreur d'essai");
    }));
    EXPECT_EQ(c->Vd->ListS.Count(), segments);
    EXPECT_FALSE(c->Dirty);
    EXPECT_FALSE(c->Annuler->Valide());
    EXPECT_NE(Textes().find("Erreur d'essai"), std::string::npos);
    EXPECT_TRUE(c->ExecuterCommande("Essai", [c] {
        c->Vd->ListS.FreeDelete(0);
        return true;
    }));
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(annuler->text(), "Annuler: Essai");

    // Closing the last window resets the undo item.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    EXPECT_TRUE(Ferme(*frame, c));
    EXPECT_EQ(annuler->text(), "Annuler la dernière action");
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_FALSE(frame->Item(4)->isEnabled());
}

// Twelve opened and eight new boards give twenty windows. The search through the frame's children
// catches a window that left the list but was never destroyed.
TEST_F(Fenetre, BeaucoupDeFenetresNeLaissentRien) {
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(OuvrirCopie("c" + std::to_string(i) + ".kv5"), nullptr);
    for (int i = 0; i < 8; ++i)
        Frame().ChildMenu(1);
    EXPECT_EQ(frame->Enfants().size(), 20u);
    EXPECT_EQ(frame->ListeFenetres->count(), 20);
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    frame->ChildMenu(7);
    Evenements();
    EXPECT_TRUE(frame->Enfants().empty());
    EXPECT_TRUE(frame->findChildren<editor::TChild*>().empty());
    EXPECT_EQ(frame->ListeFenetres->count(), 0);
}

// SAuto makes the tick ask first. A question is expected when SAuto is on, the board is modified
// and no other question is open. A write is expected for a modified board unless SAuto is on while
// a question is open: row 4 writes despite the open question, row 8 does not.
TEST_F(Fenetre, TopsDeSauvegardeAutomatique) {
    struct Cas {
        bool sauto, dirty, newFile, questionOuverte;
        bool demande, ecrit;
    } cas[] = {
        {false, false, false, false, false, false}, {false, true, false, false, false, true},
        {false, true, true, false, false, true},    {false, true, false, true, false, true},
        {true, false, false, false, false, false},  {true, true, false, false, true, true},
        {true, true, true, false, true, true},      {true, true, false, true, false, false},
        {true, true, true, true, false, false},
    };
    model::OptionCourante().Bak.Auto = true;
    // Numbered backups are enabled so that their absence after the tick shows that auto-saving
    // bypasses them, not that they were switched off.
    model::OptionCourante().Bak.Creer = true;
    model::OptionCourante().Bak.Nombre = 3;
    int n = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(n);
        model::OptionCourante().Bak.SAuto = k.sauto;
        editor::TChild* c;
        std::string fichier;
        if (k.newFile) {
            Frame().ChildMenu(1);
            c = frame->Enfants().back();
            // A board without a file is auto-saved to its recovery file, which becomes the file to
            // watch. It stays modified afterwards, as the user still has to choose a name.
            fichier = c->CommandesFichier().FichierRecuperation();
        } else {
            c = OuvrirCopie("auto" + std::to_string(n) + ".kv5");
            fichier = c->Vd->FileName;
        }
        ++n;
        if (k.dirty)
            Changer(c);
        // Windows of earlier rows are still open, so the one under test is made active before the
        // tick.
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
        const std::string avant = Contenu(fichier);
        frame->FenetreTimer2Active = k.questionOuverte;
        messages.clear();
        frame->Timer2Timer();
        EXPECT_EQ(Textes().find("Enregistrer automatiquement le fichier: ") != std::string::npos,
                  k.demande)
            << Textes();
        EXPECT_EQ(Contenu(fichier) != avant, k.ecrit);
        // The user's backups are not touched by an auto-save.
        EXPECT_FALSE(fs::exists(fs::path(fichier).replace_extension().string() + "-0-kv5.bak"));
        if (k.newFile) {
            EXPECT_TRUE(c->Dirty);
        }
        frame->FenetreTimer2Active = false;
    }
    // rfind with position 0 tests for a prefix: the recovery file lies under the backup folder.
    EXPECT_TRUE(fs::path(Frame().Enfants().back()->CommandesFichier().FichierRecuperation())
                    .string()
                    .rfind(Bak(), 0) == 0);
    // Zero minutes stops the timer; 2 minutes give 2 x 60 x 1000 = 120000 ms.
    model::OptionCourante().Bak.Minute = 0;
    frame->ArmerTimer2();
    EXPECT_FALSE(frame->Timer2->isActive());
    model::OptionCourante().Bak.Minute = 2;
    frame->ArmerTimer2();
    EXPECT_TRUE(frame->Timer2->isActive());
    EXPECT_EQ(frame->Timer2->interval(), 120000);
}

} // namespace
} // namespace editor_test

namespace editor_test {
namespace {

TEST_F(FixtureEditeur, NumeroLibreEtPurgeDesSurbrillances) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    // The example's components: U1, J1, R1 to R3, C1, C2 and D1.
    EXPECT_EQ(c->CommandesFichier().NumeroLibre("U"), 2);
    EXPECT_EQ(c->CommandesFichier().NumeroLibre("R"), 4);
    EXPECT_EQ(c->CommandesFichier().NumeroLibre("Q"), 1);
    // With Q1 and Q2 taken the next number is 3, while "q" still gets 1: the prefix is
    // case-sensitive.
    c->Vd->ListC.Items(0)->Champ[1].Text = "Q1";
    c->Vd->ListC.Items(1)->Champ[1].Text = "Q2";
    EXPECT_EQ(c->CommandesFichier().NumeroLibre("Q"), 3);
    EXPECT_EQ(c->CommandesFichier().NumeroLibre("q"), 1);

    model::TSegment* garde = c->Vd->ListS.Items(0);
    c->Surbrillance().ListSBrille.Add(garde);
    c->Surbrillance().ListSBrille.Add(c->Vd->ListS.Items(1));
    c->Surbrillance().ListBBrille.Add(c->Vd->ListB.Items(0));
    // The highlight lists hold plain pointers, so they now contain addresses of freed objects. The
    // purge must drop these by checking them against the board's lists, before anything follows
    // them, and keep the track that still exists.
    c->Vd->ListS.FreeDelete(1);
    c->Vd->ListB.FreeDelete(0);
    c->PurgerListesBrille();
    ASSERT_EQ(c->Surbrillance().ListSBrille.Count(), 1);
    EXPECT_EQ(c->Surbrillance().ListSBrille.Items(0), garde);
    EXPECT_TRUE(c->Surbrillance().ListBBrille.IsVide());
}

} // namespace
} // namespace editor_test
