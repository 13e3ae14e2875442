// Transkel's window offscreen: a whole batch from the folder choice to the
// journal and the question about the old files, the checks before a batch,
// the journal window, the pin font dialog and the page control.
#include "converter/converter_settings.h"
#include "converter/ui/child.h"
#include "converter/ui/font_dialog.h"
#include "converter/ui/journal.h"
#include "converter/ui/page_control.h"
#include "footprint/symbol/symbol.h"
#include "foundation/text_file.h"
#include "foundation/ui/number_entry.h"
#include "model/footprint_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace converter;
namespace fs = std::filesystem;
using foundation::TReponseMessage;

namespace {

// Reads the bytes of a sample file below KV_TEST_DATA, so a test can write them under another name
// or compare them without any change of encoding or line ends.
std::string Fixture(const char* nom) {
    return foundation::LireOctetsFichier(std::string(KV_TEST_DATA) + "/converter/" + nom);
}

// Creates the parent folders first, so a test can name a file such as "b/b2.zaz" in a tree that
// does not exist yet.
void Ecrire(const fs::path& chemin, const std::string& octets) {
    fs::create_directories(chemin.parent_path());
    foundation::EcrireOctetsFichier(chemin.string(), octets);
}

// The journal stands before the window because the window is built with its address: members are
// built in this order and destroyed in reverse, so the journal exists for as long as the window
// does.
struct Fenetre {
    TJournal journal;
    TChild child{&journal};
};

} // namespace

TEST(Transkel, LotDepuisLaFenetre) {
    test_support::DossierTemporaire d;
    // The trash lies under XDG_DATA_HOME. Pointing it into the temporary folder keeps the deleted
    // files out of the user's own trash and lets the last check find b2.zaz there.
    test_support::VariableTemporaire donnees("XDG_DATA_HOME", (d.Chemin() / "donnees").string());
    const fs::path arbre = d.Chemin() / "arbre";
    // The tree gives one batch with the three outcomes: A1.ZAZ and b2.zaz convert, c3.zaz fails on
    // its second line, and d4.zaz is passed over because d4.cps is already there. Hence 2
    // converted, 1 ignored and 1 failed out of 4. The capitals of A1.ZAZ also show that the search
    // ignores the case of the extension.
    const std::string bon = Fixture("r1206.zaz");
    Ecrire(arbre / "A1.ZAZ", bon);
    Ecrire(arbre / "b" / "b2.zaz", bon);
    foundation::EcrireLignesFichier((arbre / "b" / "c3.zaz").string(),
                                    {"¤#Autre¤", "zz·0·", "¤#FIN¤"});
    Ecrire(arbre / "b" / "d4.zaz", bon);
    // The text differs from what a conversion would write, so the comparison at the end proves
    // that an existing result is not overwritten.
    Ecrire(arbre / "b" / "d4.cps", "à moi");

    Fenetre f;
    EXPECT_EQ(f.child.Label6->text(), "Conversion non commencée");
    f.child.ChoisirDossier(arbre.string());
    QTest::mouseClick(f.child.Button3, Qt::LeftButton);
    ASSERT_EQ(f.child.LB1->count(), 4);
    EXPECT_EQ(f.child.Label6->text(), "Nombre de fichiers: 4");

    // With this box checked, the batch ends with the question about the old files. The recorder
    // stands in for the message box and answers yes, otherwise the test would wait for a user.
    f.child.CB1->setChecked(true);
    test_support::EnregistreurMessages messages(TReponseMessage::Oui);
    // The window answers during the batch, its commands disabled.
    QString pendant;
    bool actif = true;
    // A timer of zero delay runs only when events are processed. The click below returns once the
    // batch is over, so the lambda can fill these two values only if the batch itself lets events
    // through. If it did not, the text would stay empty and the flag true, and both checks would
    // fail.
    QTimer::singleShot(0, &f.child, [&] {
        pendant = f.child.Label6->text();
        actif = f.child.Button1->isEnabled();
    });
    QTest::mouseClick(f.child.Button1, Qt::LeftButton);
    EXPECT_EQ(pendant, "Conversion en cours");
    EXPECT_FALSE(actif);
    EXPECT_TRUE(f.child.Button1->isEnabled());
    EXPECT_EQ(f.child.Label6->text(), "Opération terminée, 2 convertis / 1 ignoré / 1 en échec");
    // The bar counts ignored and failed files as well as converted ones: 2 + 1 + 1 = 4.
    EXPECT_EQ(f.child.PG1->value(), 4);
    // The question is asked once for the whole batch, not once for each converted file.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Boutons, foundation::TBoutonsMessage::OuiNon);
    EXPECT_NE(messages.messages[0].Texte.find("Voulez vous VRAIMENT supprimer"), std::string::npos);

    // The journal lists every file, the counts and the files put in the trash.
    EXPECT_TRUE(f.journal.isVisible());
    const std::vector<std::string> l = f.journal.Lignes();
    // Four lines for the files, one for the counts and two for the files put in the trash. The
    // size is asserted because the fixed indexes below would otherwise read past the end.
    ASSERT_EQ(l.size(), 7u) << testing::PrintToString(l);
    EXPECT_EQ(l[0],
              "Converti : " + (arbre / "A1.ZAZ").string() + " -> " + (arbre / "A1.cps").string());
    EXPECT_TRUE(l[2].starts_with("Échec : " + (arbre / "b" / "c3.zaz").string() + ", ligne 2"))
        << l[2];
    EXPECT_NE(l[3].find("existe déjà"), std::string::npos);
    EXPECT_EQ(l[4], "Bilan : 2 convertis / 1 ignoré / 1 en échec");
    EXPECT_EQ(l[5], "Placé dans la corbeille : " + (arbre / "A1.ZAZ").string());
    EXPECT_EQ(l[6], "Placé dans la corbeille : " + (arbre / "b" / "b2.zaz").string());
    // Of the sources, only the converted ones leave the tree. The failed file and the ignored one
    // stay where they were, although the answer was yes.
    EXPECT_FALSE(fs::exists(arbre / "A1.ZAZ"));
    EXPECT_TRUE(fs::exists(arbre / "b" / "c3.zaz"));
    EXPECT_TRUE(fs::exists(arbre / "b" / "d4.zaz"));
    EXPECT_EQ(foundation::LireOctetsFichier((arbre / "b" / "d4.cps").string()), "à moi");
    EXPECT_TRUE(fs::exists(d.Chemin() / "donnees" / "Trash" / "files" / "b2.zaz"));
}

// Answering no still leaves the conversion done: the old file and the new one lie side by side.
// The status also takes the singular here, "1 converti".
TEST(Transkel, NonALaSuppressionGardeLesAnciensFichiers) {
    test_support::DossierTemporaire d;
    Ecrire(d.Chemin() / "a.zaz", Fixture("r1206.zaz"));
    Fenetre f;
    f.child.ChoisirDossier(d.Chemin().string());
    f.child.Chercher();
    f.child.CB1->setChecked(true);
    test_support::EnregistreurMessages messages(TReponseMessage::Non);
    f.child.Convertir();
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(fs::exists(d.Chemin() / "a.zaz"));
    EXPECT_TRUE(fs::exists(d.Chemin() / "a.cps"));
    EXPECT_EQ(f.child.Label6->text(), "Opération terminée, 1 converti / 0 ignoré / 0 en échec");
}

TEST(Transkel, AnciennesCouleursSuiviesParLeLot) {
    for (const bool anciennes : {false, true}) {
        test_support::DossierTemporaire d;
        Ecrire(d.Chemin() / "a.zaz", Fixture("r1206.zaz"));
        Fenetre f;
        f.child.ChoisirDossier(d.Chemin().string());
        f.child.Chercher();
        f.child.CB2->setChecked(anciennes);
        f.child.Convertir();
        const auto c = model::LireFichierComposant((d.Chemin() / "a.cps").string());
        // Colour 9 of the old sixteen is red.
        EXPECT_EQ(c->Champ[1].Police.Color, anciennes ? 0x0000FF : 9);
    }
}

TEST(Transkel, PoliceDesBrochesSuivieParLeLot) {
    const foundation::TPolice choisie{"Liberation Mono", 250, 0, 0xFF0000, platform::fsItalic};
    for (const bool utiliser : {false, true}) {
        test_support::DossierTemporaire d;
        Ecrire(d.Chemin() / "k1.sym", Fixture("k1.sym"));
        Fenetre f;
        // The kind is chosen before the search, because the search uses the mask that goes with
        // it, here "*.sym".
        QTest::mouseClick(f.child.RB3, Qt::LeftButton);
        EXPECT_EQ(f.child.Masque(), "*.sym");
        f.child.ChoisirDossier(d.Chemin().string());
        f.child.Chercher();
        f.child.CB10->setChecked(utiliser);
        f.child.SetPoliceBroche(choisie);
        f.child.Convertir();
        ASSERT_EQ(f.child.DernierBilan().Convertis(), 1);
        symbol::TSymbole s;
        s.ClearFreeObjet(true);
        s.LireFichier((d.Chemin() / "k1.tsy").string());
        ASSERT_GT(s.LBr.Count(), 0);
        // The chosen font is set in both passes but counts only with CB10 checked. With the box
        // clear, the pins get Arial at height 300 in spite of it.
        const foundation::TPolice attendue =
            utiliser ? choisie : foundation::TPolice{"Arial", 300, 0, 0, 0};
        EXPECT_EQ(s.LBr[0]->PoliceNom, attendue);
    }
}

TEST(Transkel, VerificationsAvantLeLot) {
    test_support::DossierTemporaire d;
    Ecrire(d.Chemin() / "a.zaz", Fixture("r1206.zaz"));
    Fenetre f;
    test_support::EnregistreurMessages messages;
    // An empty list.
    f.child.Convertir();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Type, foundation::TTypeMessage::Information);
    EXPECT_EQ(f.child.Label6->text(), "Conversion interrompue.");

    // ".zaz" files found, then the board kind chosen: the list stays.
    f.child.ChoisirDossier(d.Chemin().string());
    f.child.Chercher();
    // Choosing another kind changes the mask without emptying the list, so a .zaz file now stands
    // in a list meant for .kv3. The batch has to compare each name with the mask again before it
    // starts.
    QTest::mouseClick(f.child.RB1, Qt::LeftButton);
    EXPECT_EQ(f.child.Masque(), "*.kv3");
    EXPECT_EQ(f.child.LB1->count(), 1);
    f.child.Convertir();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].Texte, "Le fichier " + (d.Chemin() / "a.zaz").string() +
                                              "\rn'est pas un fichier d'extension .kv3\r\r"
                                              "Conversion interrompue.");
    EXPECT_EQ(f.child.Label6->text(), "Conversion interrompue.");
    // The refusal comes before anything is written: the folder holds the source and nothing else.
    EXPECT_EQ(d.Noms(), (std::vector<std::string>{"a.zaz"}));
}

TEST(Transkel, JournalSauveEtTailleGardee) {
    test_support::DossierTemporaire d;
    test_support::VariableTemporaire config("XDG_CONFIG_HOME", (d.Chemin() / "config").string());
    const fs::path ici = fs::current_path();
    // The journal is saved as journal.txt in the current folder, so the test moves into the
    // temporary one and goes back before that folder is destroyed.
    fs::current_path(d.Chemin());
    {
        // The block destroys this journal before the next one is built, so the size seen
        // afterwards comes from what the first one left in the temporary settings.
        TJournal j;
        EXPECT_EQ(j.Taille(), 8);
        std::vector<std::string> ouverts;
        // Saving passes the written file to this hook. Replacing it records the path and keeps the
        // test from opening anything on the desktop.
        j.OuvrirFichier = [&ouverts](const std::string& f) { ouverts.push_back(f); };
        j.Ajouter({"ligne 1", "ligne 2"});
        EXPECT_TRUE(j.Sauver());
        EXPECT_EQ(j.Chemin(), (d.Chemin() / "journal.txt").string());
        EXPECT_EQ(foundation::LireOctetsFichier(j.Chemin()), "ligne 1\nligne 2\n");
        EXPECT_EQ(ouverts, (std::vector<std::string>{j.Chemin()}));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(j.BFont1, Qt::LeftButton);
        // Each click adds one to the default: 8 + 3 = 11.
        EXPECT_EQ(j.Taille(), 11);
        QTest::mouseClick(j.Button1, Qt::LeftButton);
        EXPECT_TRUE(j.Lignes().empty());
    }
    // The next start shows 11.
    EXPECT_EQ(TJournal().Taille(), 11);
    fs::current_path(ici);
}

TEST(Transkel, JournalDansUnDossierEnLectureSeule) {
    // Root may write whatever the permission bits say, so the refusal this test needs can only be
    // seen by a process without that privilege.
    if (test_support::RejoueSansDroits())
        return;
    test_support::DossierTemporaire d;
    const fs::path lecture = d.Chemin() / "lecture";
    fs::create_directories(lecture);
    const fs::path ici = fs::current_path();
    fs::current_path(lecture);
    // Without write permission journal.txt cannot be created here. The execute bit stays, since a
    // folder can be entered and its paths resolved only with it.
    fs::permissions(lecture, fs::perms::owner_read | fs::perms::owner_exec);
    TJournal j;
    j.OuvrirFichier = [](const std::string&) {};
    std::vector<std::string> proposes;
    const std::string autre = (d.Chemin() / "autre.txt").string();
    // Called with the path that could not be written; the path it returns takes its place for this
    // save and the later ones.
    j.DemanderFichier = [&](const std::string& p) {
        proposes.push_back(p);
        return autre;
    };
    j.Ajouter({"a"});
    EXPECT_TRUE(j.Sauver());
    j.Ajouter({"b"});
    EXPECT_TRUE(j.Sauver());
    // Asked once; the later save uses the chosen file.
    EXPECT_EQ(proposes, (std::vector<std::string>{(lecture / "journal.txt").string()}));
    EXPECT_EQ(foundation::LireOctetsFichier(autre), "a\nb\n");
    EXPECT_FALSE(fs::exists(lecture / "journal.txt"));
    fs::current_path(ici);
    fs::permissions(lecture, fs::perms::owner_all);
}

TEST(Transkel, TailleDePoliceEtMessagesDeSaisie) {
    TDlgPolice dlg(nullptr);
    dlg.Police = {"Arial", 300, 0, 0, 0};
    dlg.Preparer();
    // The field shows the height divided by 100: 300 reads "3", and "2.5" typed below gives 250.
    EXPECT_EQ(dlg.SN1->E->text(), "3");
    EXPECT_EQ(dlg.SN1->E->toolTip(), "De 1 à 255");
    test_support::EnregistreurMessages messages;
    // A decimal comma is refused whatever the locale habits of the user. The message names the
    // field, and the dialog's validation returns false so that it can stay open.
    dlg.SN1->E->setText("2,5");
    EXPECT_FALSE(dlg.Valider());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Valeur non valide: \"Taille\"");
    dlg.SN1->E->setText("2.5");
    dlg.CB1->setChecked(true);
    EXPECT_TRUE(dlg.Valider());
    EXPECT_EQ(dlg.Police.Haut, 250);
    EXPECT_EQ(dlg.Police.Style, platform::fsBold);
    EXPECT_EQ(dlg.Pp->text(), "Exemple Test Dovalune");
    EXPECT_EQ(messages.messages.size(), 1u);

    // The panel of the main window: a font that is not installed.
    Fenetre f;
    // The panel warns in two ways about a missing font, by its text and by a red background, while
    // the name is still shown so that the user knows which font to install.
    f.child.SetPoliceBroche({"Police Absente", 300, 0, 0, 0});
    EXPECT_EQ(f.child.PPolice->text(), "Non installée: Police Absente");
    EXPECT_EQ(f.child.PPolice->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST(Transkel, OngletChoisiEnRouge) {
    TJppPageControl p;
    p.addTab(new QWidget, " Options communes ");
    p.addTab(new QWidget, " &Schéma + symbole ");
    p.resize(400, 200);
    p.setCurrentIndex(1);
    p.show();
    const QImage image = p.Barre()->grab().toImage();
    // Counts the pixels of pure red in a tab. Blended pixels at the edges of letters do not count,
    // which is why the selected tab is held to a modest minimum of 20 and the other one to exactly
    // zero.
    const auto rouges = [&image](const QRect& r) {
        int n = 0;
        EXPECT_TRUE(image.rect().contains(r));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    EXPECT_EQ(rouges(p.Barre()->tabRect(0)), 0);
    EXPECT_GT(rouges(p.Barre()->tabRect(1)), 20);
}
