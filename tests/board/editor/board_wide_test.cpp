/*
 * Runs commands of the board window and checks what they do to the board, the undo levels, the
 * modified flag, the highlight and the messages. Apart from the empty-board and DRC-gap tests, a
 * test writes a small board to disk with the fixture's helper, opens it in a window, runs a
 * command by its table name or through the window's objects, then compares the result with figures
 * that follow from that board's geometry. Where a command opens a modal dialog, a handler armed
 * beforehand fills it in and closes it. Outgoing mail is caught by a stub that the fixture
 * installs and removes.
 */
#include "board/dialogs/background_dialog.h"
#include "board/dialogs/net_counter_dialog.h"
#include "board/dialogs/object_list_dialog.h"
#include "board/dialogs/outline_dialog.h"
#include "board/dialogs/title_dialog.h"
#include "board/dialogs/transforms_dialog.h"
#include "board/editor/command_table.h"
#include "board/editor/commands/board_wide_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/nets/connectivity_service.h"
#include "editor_fixture.h"
#include "foundation/folder_options.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/number_entry.h"
#include "model/background_image.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/sheet.h"
#include "platform/picture.h"
#include "tests/support/hand_made_objects.h"
#include "tests/support/process_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <fstream>

namespace editor_test {
namespace {

using model::TPoint;
using ui_test::QuandModal;

// Shared base of these tests: it swaps the mail sender for a recorder, builds the reference board
// on disk and counts the undo levels in use.
class CommandesVardo : public FixtureEditeur {
protected:
    // Filled by the stub in call order, so envois[0] is the first mail a test sent.
    std::vector<editor::TEnvoiMail> envois;
    // The sender found at SetUp, kept so that TearDown can put it back for later tests.
    std::function<void(QWidget*, const editor::TEnvoiMail&)> ancienEnvoi;

    // The base fixture comes first; the connectivity service is registered before a test opens a
    // board.
    void SetUp() override {
        FixtureEditeur::SetUp();
        nets::EnregistrerServiceConnectivite();
        ancienEnvoi = editor::EnvoiMail();
        // The lambda captures this, so it must not stay installed once the fixture is gone;
        // TearDown replaces it.
        editor::EnvoiMail() = [this](QWidget*, const editor::TEnvoiMail& m) {
            envois.push_back(m);
        };
    }
    void TearDown() override {
        // Restored before the base class tears down, while the fixture that the stub points to
        // still exists.
        editor::EnvoiMail() = ancienEnvoi;
        FixtureEditeur::TearDown();
    }

    // Two pads 254 apart, its name shown, its designator the name's first
    // letter.
    static model::TComposant* Composant(model::TVardo& vd, const std::string& nom, TPoint o,
                                        model::TSpecialKV special = model::TSpecialKV::sNone) {
        // The count is taken before the component is added, so numbers start at 1: in Carte, R9 is
        // 1, R5 is 2, S1 is 3 and V1 is 4. The connection tests rely on these numbers.
        model::TComposant* c = test_support::AjouterComposant(vd, {o, {o.X + 254, o.Y}},
                                                              vd.ListC.Count() + 1, nom, 160);
        c->Divers.Special = special;
        c->Champ[1].Visible = true;
        c->Divers.Designator = nom.substr(0, 1);
        return c;
    }

    // Components R9, R5, a strap and a via, two segments of track 3 (10 mm
    // each), a 5 x 3 cm outline, written as nom.
    std::string Carte(const std::string& nom, bool bordure = true, const std::string& image = {}) {
        // The board built here is a temporary that ends with the call; what counts is the file it
        // leaves, which the window then reads. Two calls with the same name rewrite the same file.
        model::TVardo vd(model::OptionCourante().Demarre.CVis);
        Composant(vd, "R9", {2540, 2540});
        Composant(vd, "R5", {5080, 2540});
        Composant(vd, "S1", {2540, 3810}, model::TSpecialKV::sStrap);
        Composant(vd, "V1", {5080, 3810}, model::TSpecialKV::sTraver);
        // The scale is 1000 units per centimetre: this segment runs from x 2540 to 3540, so 10 mm.
        // The second one starts where it ends, and both carry net 3, which makes them one track.
        vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{2540, 2540}, TPoint{3540, 2540}, 1, 3,
                                                       model::TFace::fCu, 40));
        vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{3540, 2540}, TPoint{3540, 3540}, 1, 3,
                                                       model::TFace::fCu, 40));
        // A rectangle gives four edges, from 1000 to 6000 across and 1000 to 4000 down, hence 5 x
        // 3 cm. Without it the board has no outline, which the outline test needs.
        if (bordure)
            vd.ListB.CreerContourCarte({1000, 1000}, {6000, 4000}, 20);
        if (!image.empty())
            vd.ListL.Add(std::make_unique<model::TLogoKV>(500, 500, image, model::kSetCu));
        vd.FileName = Vardos() + nom;
        vd.EcrireFichier();
        return vd.FileName;
    }

    // Opens an existing file; the empty-board test passes 0 and no path instead.
    editor::TChild* Ouvrir(const std::string& f) { return Frame().OuvrirDocument(3, f); }

    // Counts the slots that hold a saved state. NbNiveau alone would not do, since some of its
    // slots may be empty.
    static int Niveaux(const editor::TChild* c) {
        int n = 0;
        for (int i = 0; i < c->Annuler->NbNiveau(); ++i)
            if (c->Annuler->Ob(i) != nullptr)
                ++n;
        return n;
    }
};

TEST_F(CommandesVardo, RienAFaireSurUnVardoVide) {
    editor::TChild* c = Frame().OuvrirDocument(0, {});
    ASSERT_NE(c, nullptr);
    // The board's text form serves as a snapshot: comparing it after each command shows a change
    // in whatever the file records.
    const std::vector<std::string> avant = c->Vd->LignesFichier().Lignes();
    struct Cas {
        const char* commande;
        const char* message;
    };
    // A null message means the command must stay silent. EffacerSurbrillance appears twice so that
    // the second run clears a highlight already cleared.
    const std::vector<Cas> cas{
        {"MenuEditerComposant", "Aucun composant à éditer."},
        {"MenuOptimiserAngle", "Aucun angle de piste à supprimer."},
        {"MenuLargeur", "Aucun segment de piste à modifier."},
        {"MenuVisuNon45", "Aucun segment de piste à analyser."},
        {"MenuReduireConnexion", "Aucune connexion à réduire."},
        {"MenuRenumeroter", "TOUT les composants vont être SYSTEMATIQUEMENT renuméroter."},
        {"MenuRepositionnerChamp", "Repositionner TOUS les champs de TOUS les composants ?"},
        {"Btn_CheveluTNonR", nullptr},
        {"EffacerSurbrillance", nullptr},
        {"EffacerSurbrillance", nullptr},
        {"Btn_AnalyseDRC", nullptr},
    };
    for (const Cas& k : cas) {
        // Messages pile up in the fixture, so they are emptied first and the count of one below
        // belongs to this command alone.
        messages.clear();
        // A command with nothing to do still returns true: an empty board is not a failure.
        EXPECT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, k.commande)) << k.commande;
        if (k.message == nullptr) {
            EXPECT_TRUE(messages.empty()) << k.commande << ": " << Textes();
        } else {
            ASSERT_EQ(messages.size(), 1u) << k.commande << ": " << Textes();
            // rfind with position 0 is a prefix test, so text that follows the expected opening is
            // accepted.
            EXPECT_EQ(messages[0].Texte.rfind(k.message, 0), 0u) << messages[0].Texte;
        }
        EXPECT_EQ(c->Vd->LignesFichier().Lignes(), avant) << k.commande;
        EXPECT_EQ(Niveaux(c), 0) << k.commande;
        EXPECT_FALSE(c->Dirty) << k.commande;
    }
    // The DRC analysis ran last in the table, so this also shows that on an empty board it leaves
    // no highlight flag set.
    EXPECT_FALSE(c->Surbrillance().SegBrille || c->Surbrillance().PasBrille ||
                 c->Surbrillance().BorBrille || c->Surbrillance().ZonBrille);
}

TEST_F(CommandesVardo, BoiteDInformation) {
    editor::TChild* c = Ouvrir(Carte("info.kv5"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "Btn_Info"));
    ASSERT_EQ(messages.size(), 1u);
    // The figures follow from Carte: 4 components with 2 pads each give 8 pads, and the strap and
    // the via count as components. Two segments of 1000 units give 2 cm of track.
    EXPECT_EQ(messages[0].Texte,
              "Ce vardo contient: \r\rComposant: 4\r - Contour: 0\r - Arc: 0\r - Pastille: 8\r - "
              "Contour fermé: 0\rPiste: 1\r - Segment: 2\rBordure: 4\rPlan de masse: 0\rTexte: "
              "0\rImage: 0\r\rConnexion: 0\r ( Nombre de connexions non routées: 0 )\rLongueur "
              "des pistes: 2 cm\rTraversée: 1\rTrou de perçage: 8\r\rDim. maxi: 5.00 cm x 3.00 "
              "cm");
    // Keeps what follows the last double carriage return, the 2 skipping the two characters
    // themselves. An empty board has no extent, so that last paragraph says so instead of giving
    // sizes.
    EXPECT_EQ(
        editor::TexteInfoVardo(model::TVardo(model::OptionCourante().Demarre.CVis))
            .substr(editor::TexteInfoVardo(model::TVardo(model::OptionCourante().Demarre.CVis))
                        .rfind("\r\r") +
                    2),
        "Dimensions non calculables");
}

TEST_F(CommandesVardo, ChampsCachesEtRenumerotation) {
    editor::TChild* c = Ouvrir(Carte("champs.kv5"));
    ASSERT_NE(c, nullptr);
    // Collected in list order, which is the order of Carte: R9, R5, the strap, the via.
    auto visibles = [c] {
        std::vector<bool> v;
        for (const model::TComposant* co : c->Vd->ListC)
            v.push_back(co->Champ[1].Visible);
        return v;
    };
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuModifierChamp(1, cacher)"));
    EXPECT_EQ(visibles(), (std::vector<bool>{false, false, false, false}));
    // With this option set, showing the names again leaves those of the strap and the via hidden,
    // so the expected list ends with two false values.
    model::OptionCourante().StrapNonVisible = true;
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuModifierChamp(1, afficher)"));
    EXPECT_EQ(visibles(), (std::vector<bool>{true, true, false, false}));
    // The board's display flags count from 0 while the component fields used here count from 1:
    // field 1 goes with flag 0.
    EXPECT_TRUE(c->Vd->CVis.Champ.Champ[0]);
    EXPECT_EQ(Niveaux(c), 0);

    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuRepositionnerChamp"));
    // Neither the visibility changes nor the repositioning add an undo level, so the one counted
    // after renumbering is its own.
    EXPECT_EQ(Niveaux(c), 0);
    // Straps and vias are left out, which leaves the two R components to compare.
    auto noms = [c] {
        std::vector<std::string> v;
        for (const model::TComposant* co : c->Vd->ListC)
            if (!co->IsStrap() && !co->IsTraverse())
                v.push_back(co->Champ[1].Text);
        return v;
    };
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuRenumeroter"));
    EXPECT_EQ(Niveaux(c), 1);
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Renuméroter tous les composants");
    // Sorted because the test does not fix which component becomes R1 and which R2, only that the
    // two numbers are given once each.
    auto tries = [&] {
        std::vector<std::string> n = noms();
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(tries(), (std::vector<std::string>{"R1", "R2"}));
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuEditionAnnuler"));
    // Undo brings back the original names, so the level held the state from before the
    // renumbering.
    EXPECT_EQ(tries(), (std::vector<std::string>{"R5", "R9"}));
}

TEST_F(CommandesVardo, SurbrillanceDUnePisteEtEffacement) {
    editor::TChild* c = Ouvrir(Carte("piste.kv5"));
    ASSERT_NE(c, nullptr);
    // The key event goes straight to the highlight tool. M takes the net held in the counter,
    // lights its segments, then moves the counter on by one: net 3 lights 2 segments and leaves 4.
    c->Surbrillance().CtrNet = 3;
    editor::TEvenementOutil e;
    e.Genre = editor::TEvenementOutil::TGenre::Touche;
    e.Touche = U'M';
    c->Surbrillance().Evenement(c->Mode, e);
    EXPECT_EQ(Frame().Pan3->text().toStdString(), "net=3, nb=2");
    EXPECT_EQ(c->Surbrillance().CtrNet, 4);
    EXPECT_TRUE(c->Surbrillance().SegBrille);
    EXPECT_EQ(c->Surbrillance().ListSBrille.Count(), 2);
    // The second pass clears a highlight that is already empty and must give the same state.
    for (int i = 0; i < 2; ++i) {
        c->EffacerSurbrillance();
        EXPECT_FALSE(c->Surbrillance().SegBrille);
        EXPECT_EQ(c->Surbrillance().ListSBrille.Count(), 0);
    }
    c->Rafraichir(false);
}

TEST_F(CommandesVardo, EcartDeLaVerificationDeLaPartieVisible) {
    const std::string f = tmp.Fichier("etat_dlg.ini");
    struct Cas {
        const char* contenu; // nullptr: no file
        bool bordureInDrc;
        int32_t ecart;
        bool bordure;
    };
    // When the file, its section or the CB_DRC key is missing, the border flag comes from the
    // option; a CB_DRC that is present wins over it, as the sixth case shows with 0 against true.
    // RBDrc4 wins over RBDrc3 there, and its value 0.42 becomes 42 units, 100 to the millimetre.
    // Without SNDrc4 the gap is 50.
    const std::vector<Cas> cas{
        {nullptr, false, 31, false},
        {nullptr, true, 31, true},
        {"[Dlg121]\r\nCB_DRC=1\r\n", false, 31, true},
        {"[Autre]\r\nRBDrc2=1\r\n", true, 31, true},
        {"[Dlg121]\r\nRBDrc2=1\r\n", false, 21, false},
        {"[Dlg121]\r\nRBDrc3=1\r\nRBDrc4=1\r\nSNDrc4=0.42\r\nCB_DRC=0\r\n", true, 42, false},
        {"[Dlg121]\r\nRBDrc4=1\r\n", false, 50, false},
    };
    for (const Cas& k : cas) {
        // Removing a file that does not exist is no error, so the first pass works too and the
        // null cases really run without one.
        fs::remove(f);
        if (k.contenu != nullptr)
            Ecrire(f, k.contenu);
        model::OptionCourante().BordureInDrc = k.bordureInDrc;
        const editor::TEcartDRC r = editor::EcartDRCVisible(f);
        EXPECT_EQ(r.Ecart, k.ecart) << (k.contenu ? k.contenu : "(none)");
        EXPECT_EQ(r.AvecBordure, k.bordure) << (k.contenu ? k.contenu : "(none)");
    }
}

TEST_F(CommandesVardo, MailSeulementApresUneSauvegardeReussie) {
    const std::string image = tmp.Fichier("logo.png");
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(image));
    // Has an image's extension but holds plain text, so it cannot be read as a picture.
    const std::string faux = tmp.Fichier("pas_une_image.png");
    Ecrire(faux, "texte");
    model::TVardo vd(model::OptionCourante().Demarre.CVis);
    editor::TChild* c = Ouvrir(Carte("mail.kv5", true, image));
    ASSERT_NE(c, nullptr);
    c->Vd->ListL.Add(std::make_unique<model::TLogoKV>(500, 500, faux, model::kSetCu));

    // Refuses the images and accepts any other question, so the mail still goes out, with the
    // board alone.
    repondre = [](const foundation::TMessage& m) {
        return m.Texte.rfind("Ce vardo comporte des images", 0) == 0 ? TReponseMessage::Non
                                                                     : TReponseMessage::Oui;
    };
    ASSERT_TRUE(c->CommandesCarte().MenuEnvoyerMail());
    ASSERT_EQ(envois.size(), 1u);
    EXPECT_EQ(envois[0].Fichier, Vardos() + "mail.kv5");
    EXPECT_EQ(envois[0].Contenu, "Le vardo: mail.kv5");
    EXPECT_TRUE(envois[0].Images.empty());
    // The board refers to two image files, yet the question counts one: the file that is not a
    // picture is neither counted nor offered.
    EXPECT_NE(Textes().find("( Nombre d'image(s): 1 )\rlogo.png\r\rEnvoyer également les images ?"),
              std::string::npos)
        << Textes();

    // The same command with the images accepted: the body text changes and the attachment list
    // holds the readable image alone.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    ASSERT_TRUE(c->CommandesCarte().MenuEnvoyerMail());
    ASSERT_EQ(envois.size(), 2u);
    EXPECT_EQ(envois[1].Contenu, "Le vardo ( et ses images ): mail.kv5");
    EXPECT_EQ(envois[1].Images, std::vector<std::string>{image});
}

TEST_F(CommandesVardo, MailRienQuandLaSauvegardeEchoue) {
    // The test depends on folder permissions, which a privileged user bypasses. When this call
    // returns true, nothing more is checked here.
    if (test_support::RejoueSansDroits())
        return;
    editor::TChild* c = Ouvrir(Carte("lecture.kv5"));
    ASSERT_NE(c, nullptr);
    // Marks the board modified, so that there is something to save before the mail.
    c->DocumentModifie();
    // Without write permission on the folder, no file can be created, renamed or removed in it.
    fs::permissions(Vardos(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool envoye = c->CommandesCarte().MenuEnvoyerMail();
    // Given back at once, before the checks, so that a failed check cannot leave a folder that the
    // cleanup is unable to empty.
    fs::permissions(Vardos(), fs::perms::owner_all);
    EXPECT_FALSE(envoye);
    EXPECT_TRUE(envois.empty());
    // The failure must reach the user: no mail, but at least one message.
    EXPECT_FALSE(messages.empty());
}

TEST_F(CommandesVardo, VerificationDeLaPartieVisibleMontreLesConflits) {
    editor::TChild* c = Ouvrir(Carte("drc.kv5"));
    ASSERT_NE(c, nullptr);
    // A segment of another net 10 units from the track's first segment.
    c->Vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{3000, 2590}, TPoint{3400, 2590}, 2, 7,
                                                       model::TFace::fCu, 40));
    // The analysis covers the visible part, so the whole board is brought into view first.
    c->CommandesVue().Btn_VueEntier();
    // Set before the analysis: the conflicting segments take this colour, as the loop below
    // checks.
    c->Surbrillance().CouleurBrill = 0x00FFFF;
    ASSERT_TRUE(c->Btn_AnalyseDRC()) << Textes();
    EXPECT_TRUE(c->Surbrillance().SegBrille && c->Surbrillance().PasBrille &&
                c->Surbrillance().BorBrille);
    ASSERT_GT(c->Surbrillance().ListSBrille.Count(), 0);
    for (const model::TSegment* s : c->Surbrillance().ListSBrille)
        EXPECT_EQ(s->ColorBril, 0x00FFFF);
    // The analysis only lights objects, so it adds no undo level and leaves the board unmodified.
    EXPECT_EQ(Niveaux(c), 0);
    EXPECT_FALSE(c->Dirty);
}

TEST_F(CommandesVardo, TitreEtContourDepuisLaFenetre) {
    editor::TChild* c = Ouvrir(Carte("titre.kv5", false));
    ASSERT_NE(c, nullptr);
    // Armed before the command, which runs the dialog modally and does not return until it is
    // closed.
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg112*>(w);
        // A failed ASSERT inside this lambda leaves the lambda, not the test.
        ASSERT_NE(dlg, nullptr);
        dlg->Edit1->setText("Nouveau titre");
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuTitre"));
    EXPECT_EQ(c->Vd->Dive.Feuille->Titre.Text, "Nouveau titre");
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Niveaux(c), 1);

    c->Vd->Dive.Feuille->MargeG = c->Vd->Dive.Feuille->MargeH = 1000;
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg108*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->ChoisirPage(0);
        dlg->RBcm1->setChecked(true);
        dlg->RBPos1->setChecked(true);
        dlg->SN1->SetValeurR(5);
        dlg->SN2->SetValeurR(3);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "Btn_NewCarte"));
    EXPECT_EQ(c->Vd->Dive.Origine1, (TPoint{1778, 1778}));
    ASSERT_EQ(c->Vd->ListB.Count(), 4);
    // The third edge starts at the corner opposite the origin: 5 cm and 3 cm are 5000 and 3000
    // units, so 1778 + 5000 = 6778 and 1778 + 3000 = 4778.
    EXPECT_EQ(c->Vd->ListB.Items(2)->A1, (TPoint{6778, 4778}));
    EXPECT_EQ(Niveaux(c), 2);
    // Index 0 is the newest level: the title change made earlier in this test has moved down to
    // make room.
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Créer un contour de carte");
}

// The background image from the Edit menu: one undo level in every case;
// OK marks the board modified (the close question and the auto-save see
// it), while Cancel, Escape and the window's close put the image back and
// mark nothing.
TEST_F(CommandesVardo, ImageDArrierePlanModifieSeulementSurOK) {
    struct Cas {
        const char* nom;
        std::function<void(dialogs::TDlg120&)> fermer;
        bool ok;
    };
    // The four ways out of the dialog; OK alone keeps the change.
    const std::vector<Cas> cas{
        {"OK", [](dialogs::TDlg120& d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); }, true},
        {"Annuler", [](dialogs::TDlg120& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); },
         false},
        {"Echap", [](dialogs::TDlg120& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"Fermeture", [](dialogs::TDlg120& d) { d.close(); }, false},
    };
    const std::string image = tmp.Fichier("fond.bmp");
    platform::Picture::DepuisPixels(platform::TypeImage::Bitmap, platform::TBitmap(40, 20))
        .SaveToFile(image);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        editor::TChild* c = Ouvrir(Carte("fond.kv5"));
        ASSERT_NE(c, nullptr);
        model::TImageFond& fond = *c->Vd->Dive.ImageFond;
        fond.Fichier = image;
        fond.ChargerFichier(true);
        // Taken after the image is loaded, so the comparison below sees what the dialog changed
        // and not the loading.
        const std::string avant = fond.EcrireFichier();
        QuandModal([&k](QWidget* w) {
            auto* d = dynamic_cast<dialogs::TDlg120*>(w);
            ASSERT_NE(d, nullptr);
            // Changes a setting first; otherwise OK and Cancel would end in the same state and the
            // test would prove nothing.
            QTest::mouseClick(d->SB[4], Qt::LeftButton);
            k.fermer(*d);
        });
        ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuImageFond"));
        Evenements();
        EXPECT_EQ(c->Dirty, k.ok);
        QAction* sauver = Frame().Item(3);
        ASSERT_NE(sauver, nullptr);
        // The save command must follow the modified flag: enabled after OK, disabled after the
        // other three.
        EXPECT_EQ(sauver->isEnabled(), k.ok);
        // Read through the window again and not through fond, which would dangle if putting the
        // image back replaced the object.
        EXPECT_EQ(c->Vd->Dive.ImageFond->EcrireFichier() != avant, k.ok);
        // Cancel has put the image back: its unused level goes.
        EXPECT_EQ(Niveaux(c), k.ok ? 1 : 0);
        if (k.ok) {
            EXPECT_EQ(c->Annuler->Op(0), "Annuler: Image d'arrière plan");
        }
        // Cleared so that closing does not ask whether to save; the next pass then opens a fresh
        // window on a rewritten file.
        c->Dirty = false;
        c->parentWidget()->close();
        Evenements();
    }
}

// "Modifier le vardo": after the positioning holes the window shows the
// whole board (holes included); another operation keeps the view.
TEST_F(CommandesVardo, LesTrousDePositionnementMontrentLeVardoEntier) {
    // CB300 ticks the positioning holes, CB1h the mirror, which stands for the operations that
    // keep the view.
    for (const char* nom : {"CB300", "CB1h"}) {
        SCOPED_TRACE(nom);
        editor::TChild* c = Ouvrir(Carte("trous.kv5"));
        ASSERT_NE(c, nullptr);
        // Moves away from the whole view first, so that a return to it shows as a change of zoom.
        ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 8));
        const double zoomAvant = c->Zoom;
        QuandModal([nom](QWidget* w) {
            auto* d = qobject_cast<dialogs::TDlg124*>(w);
            ASSERT_NE(d, nullptr);
            // The ticks of the last run come back: "RAZ" first.
            QTest::mouseClick(d->Button2, Qt::LeftButton);
            QCheckBox* cb = d->findChild<QCheckBox*>(nom);
            ASSERT_NE(cb, nullptr);
            cb->setChecked(true);
            d->OK();
        });
        ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuModifierVardo"));
        Evenements();
        EXPECT_TRUE(c->Dirty);
        const bool trous = std::string(nom) == "CB300";
        // The holes are added as two components, so 4 becomes 6; the mirror adds none.
        EXPECT_EQ(c->Vd->ListC.Count(), trous ? 6 : 4);
        const double zoom = c->Zoom;
        const int h = c->SB->horizontalScrollBar()->value();
        const int v = c->SB->verticalScrollBar()->value();
        if (trous) {
            EXPECT_NE(zoom, zoomAvant);
            // The whole view again changes nothing.
            ASSERT_TRUE(c->CommandesVue().Btn_VueEntier());
            EXPECT_DOUBLE_EQ(c->Zoom, zoom);
            EXPECT_EQ(c->SB->horizontalScrollBar()->value(), h);
            EXPECT_EQ(c->SB->verticalScrollBar()->value(), v);
        } else {
            EXPECT_DOUBLE_EQ(zoom, zoomAvant);
        }
        c->Dirty = false;
        c->parentWidget()->close();
        Evenements();
    }
}

TEST_F(CommandesVardo, ListeDesObjetsSupprimeUnComposantEtSesConnexions) {
    const std::string f = Carte("liste.kv5");
    {
        // Reopens the file to add a connection that Carte does not write. The block ends before
        // the window opens the file, so the window reads the connection from disk.
        model::TVardo vd(model::OptionCourante().Demarre.CVis);
        vd.FileName = f;
        vd.LireFichier();
        auto g = std::make_unique<model::TGuide>();
        // Joins pad 1 of component 1 to pad 1 of component 2. Pad numbers start at 1, and both
        // ends lie on the first pads of R9 and R5.
        g->ID1 = 1;
        g->P1 = 1;
        g->ID2 = 2;
        g->P2 = 1;
        g->A1 = {2540, 2540};
        g->A2 = {5080, 2540};
        vd.ListG.Add(std::move(g));
        vd.EcrireFichier();
    }
    editor::TChild* c = Ouvrir(f);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Vd->ListG.Count(), 1);
    // Lights the two segments of net 3, to check at the end that deleting a component does not
    // lose the highlight.
    c->Surbrillance().SurbrillancePiste(3);
    c->Surbrillance().SegBrille = true;
    QuandModal([](QWidget* w) {
        auto* liste = qobject_cast<dialogs::TDlg107*>(w);
        ASSERT_NE(liste, nullptr);
        // The second handler is armed from inside the first, before the deletion opens its own
        // dialog over the list.
        QuandModal([](QWidget* w2) {
            auto* dlg = qobject_cast<dialogs::TDlg110*>(w2);
            ASSERT_NE(dlg, nullptr);
            EXPECT_FALSE(dlg->RB[6]->isEnabled());
            dlg->RB[0]->setChecked(true);
            dlg->SN1->SetValeurI(1);
            QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        });
        liste->SupprimerUnObjet();
        liste->accept();
    });
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuListeObjet"));
    EXPECT_EQ(c->Vd->ListC.Count(), 3);
    // The connection ended on the deleted component, so it goes too; the message gives the count,
    // 1.
    EXPECT_EQ(c->Vd->ListG.Count(), 0);
    EXPECT_NE(Textes().find("Supprimer le composant n° 1 ?"), std::string::npos) << Textes();
    EXPECT_NE(Textes().find("suppression de connexions ( 1 )"), std::string::npos) << Textes();
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Supprimer le composant n° 1");
    EXPECT_TRUE(c->Dirty);
    // The segments themselves were not deleted, so both are still lit.
    EXPECT_EQ(c->Surbrillance().ListSBrille.Count(), 2);
}

TEST_F(CommandesVardo, ReductionDesConnexions) {
    editor::TChild* c = Ouvrir(Carte("chevelu.kv5"));
    ASSERT_NE(c, nullptr);
    // The same two pads in both directions, so the reduction meets a pair that differs only in the
    // order of its ends.
    for (auto [a, b] : {std::pair{1, 2}, {2, 1}}) {
        auto g = std::make_unique<model::TGuide>();
        g->ID1 = a;
        g->P1 = 1;
        g->ID2 = b;
        g->P2 = 1;
        c->Vd->ListG.Add(std::move(g));
    }
    c->Vd->ListG.Items(1)->StateR = model::TStateRoutage::srFait;
    // Hides the connections beforehand, so that the visibility checked at the end must come from
    // the reduction.
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "Btn_CheveluTRien"));
    EXPECT_FALSE(c->Vd->ListG.Items(0)->Visible);
    ASSERT_TRUE(editor::ExecuterCommandeNommee(Frame(), *c, "MenuReduireConnexion"));
    EXPECT_EQ(c->Annuler->Op(0), "Annuler: Réduire les connexions");
    // Reducing shows the connections again, except those already routed, which stay hidden.
    for (const model::TGuide* g : c->Vd->ListG)
        EXPECT_EQ(g->Visible, g->StateR != model::TStateRoutage::srFait);
}

TEST_F(CommandesVardo, ToucheLFixeLeCompteurDeReseau) {
    editor::TChild* c = Ouvrir(Carte("compteur.kv5"));
    ASSERT_NE(c, nullptr);
    // A value away from the expected one, so that the final 3 can only come from the dialog.
    c->Surbrillance().CtrNet = 9;
    QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<dialogs::TDlg139*>(w);
        ASSERT_NE(dlg, nullptr);
        // Net 3 is the only one the board uses, so it is the minimum offered; choosing it sets the
        // counter.
        EXPECT_EQ(dlg->RB1->text().toStdString(), "Min ( 3 )");
        dlg->RB1->setChecked(true);
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    });
    editor::TEvenementOutil e;
    e.Genre = editor::TEvenementOutil::TGenre::Touche;
    e.Touche = U'L';
    c->Surbrillance().Evenement(c->Mode, e);
    EXPECT_EQ(c->Surbrillance().CtrNet, 3);
}

} // namespace
} // namespace editor_test
