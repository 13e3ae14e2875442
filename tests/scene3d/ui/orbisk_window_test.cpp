// Orbisk's main window: its settings, its three languages, the search and
// its history, and the pack-file manager's reading, editing and saving.
#include "scene3d/ui/child.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/translation.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "scene3d/ui/orbisk_translation.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace scene3d;
using foundation::TReponseMessage;
using test_support::VariableTemporaire;
namespace fs = std::filesystem;

std::string S(const QString& s) {
    return s.toStdString();
}

// A well-formed pack line of that package.
std::string Ligne(const std::string& boitier) {
    std::string l = boitier;
    // Fields count from 0: the package is field 0, this loop adds 1 to 30 and the return adds 31
    // to 33, which makes 34. Ligne("SO8") ends in ":0:MACRO_SO8(:de:us". A package name with a
    // colon in it would shift the numbers.
    for (int i = 1; i <= 30; ++i)
        l += ":0";
    return l + ":MACRO_" + boitier + "(:de:us";
}

// The settings and documents folders inside one test folder; the pack
// folder is "packs/" there.
class Orbisk : public ::testing::Test {
protected:
    // Declared first because the initialisers below call tmp.Fichier, and members are initialised
    // in the order of their declaration.
    test_support::DossierTemporaire tmp;
    // These variables move the home, settings and documents folders into tmp before a window is
    // built, so a window finds no settings from outside the test.
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("donnees")};
    std::string ancienExe = foundation::CheminExe();
    std::string packs = tmp.Fichier("packs") + "/";
    test_support::EnregistreurMessages messages;

    void SetUp() override {
        fs::create_directories(packs);
        fs::create_directories(tmp.Fichier("bin"));
        foundation::DefinirCheminExe(tmp.Fichier("bin") + "/orbisk");
    }
    // The executable path and the interface language are set for the whole process and outlive the
    // window. A test that ends in English would otherwise change the French texts that the next
    // one expects.
    void TearDown() override {
        foundation::DefinirCheminExe(ancienExe);
        DefinirLangueInterface(kFrancais);
    }
    std::unique_ptr<TChild> Fenetre() {
        auto f = std::make_unique<TChild>();
        // Slot 2 is the pack folder, where the names given to LireFichierPack are looked up. A
        // window made without Fenetre takes this folder from the saved settings or the default.
        f->ChangerDossier(2, packs);
        return f;
    }
    void Ecrire(const std::string& nom, const std::string& octets) {
        platform::EcrireOctetsFichier(packs + nom, octets);
    }
    std::string Lire(const std::string& nom) { return platform::LireOctetsFichier(packs + nom); }
    // Selects the row, then asks for its display, so that ELigne holds the line's text when the
    // call returns. Rows count from 0, while LCompteur counts from 1.
    static void Choisir(TChild& f, int ligne) {
        f.LBPack->setCurrentRow(ligne);
        f.AfficherLigne(true);
    }
};

TEST_F(Orbisk, PremierDemarrageEtReglagesAllerRetour) {
    std::string ini;
    {
        // This window is destroyed at the end of the block, before the ini file is read, so
        // settings written as late as the destructor are covered too.
        auto f = std::make_unique<TChild>();
        // The defaults, not the placeholder.
        const std::string dossier3D = foundation::DossierDocumentsFamille() + "3D/";
        EXPECT_EQ(S(f->LDossiers[2]->text()), dossier3D);
        EXPECT_EQ(S(f->EExePov->text()), "povray");
        EXPECT_TRUE(f->RBFrancais->isChecked());
        ini = f->FichierIni();
        f->ChangerDossier(2, packs);
        f->ChangerDossier(3, "/images/");
        QTest::mouseClick(f->RBEnglish, Qt::LeftButton);
        f->show();
        QTest::mouseClick(f->RBEagle, Qt::LeftButton);
        EXPECT_FALSE(f->BLireKvPack->isEnabled());
        EXPECT_FALSE(f->BLireKvPackPerso->isEnabled());
        EXPECT_FALSE(f->BCommenter->isEnabled());
        EXPECT_FALSE(f->BVireBoitier2->isEnabled());
        f->CBRecherche->setEditText("abc");
        f->Chercher();
        f->EPack->setText("mon.dat");
        f->EExePov->setText("/opt/pov/povray");
    }
    const platform::IniFile lu(ini);
    // The ini file stores these choices as numbers: 1 under "Soft" for Eagle, 3 under "langage"
    // for English. The default 0 passed here makes the check fail if the key is absent.
    EXPECT_EQ(lu.ReadInteger("Orbisk", "Soft", 0), 1);
    EXPECT_EQ(lu.ReadInteger("Orbisk", "langage", 0), 3);
    EXPECT_EQ(lu.ReadString("Orbisk", "dir_dat", ""), packs);
    EXPECT_EQ(lu.ReadString("Historique", "1", ""), "abc");
    // The language is put back to French first, so the English found below has to come from the
    // ini file.
    DefinirLangueInterface(kFrancais);
    auto f = std::make_unique<TChild>();
    EXPECT_TRUE(f->RBEnglish->isChecked());
    EXPECT_EQ(f->LogicielToUse, TLogicielToUse::lEagle);
    EXPECT_EQ(f->Reglages().DirDat, packs);
    EXPECT_EQ(f->Reglages().DirVignette, "/images/");
    EXPECT_EQ(S(f->EPack->text()), "mon.dat");
    EXPECT_EQ(S(f->CBRecherche->currentText()), "abc");
    EXPECT_EQ(f->CBRecherche->count(), 1);
    EXPECT_EQ(f->Reglages().DirPvExe, "/opt/pov/povray");
}

TEST_F(Orbisk, LectureDesFichiersPack) {
    struct Cas {
        QPushButton* TChild::*bouton;
        const char* saisi; // the name typed beside "Lire ce fichier Pack"
        const char* lu;
    };
    // An empty name marks a button with a fixed file. Of the typed names, "autre.txt" has no file
    // of its own and is read as "autre.dat", while "vrai.TXT" exists and is opened as typed.
    const Cas cas[] = {
        {&TChild::BLireKvPack, "", "kv3d_pack.dat"},
        {&TChild::BLireKvPackPerso, "", "kv3d_packperso.dat"},
        {&TChild::BLire3dPack, "", "3dpack.dat"},
        {&TChild::BLire3dUsrPac, "", "3dusrpac.dat"},
        {&TChild::BLireCePack, "mien.dat", "mien.dat"},
        {&TChild::BLireCePack, "autre.txt", "autre.dat"},
        {&TChild::BLireCePack, "vrai.TXT", "vrai.TXT"},
    };
    for (const char* nom :
         {"kv3d_pack.dat", "kv3d_packperso.dat", "3dpack.dat", "3dusrpac.dat", "mien.dat",
          "autre.dat", "vrai.TXT"})
        Ecrire(nom, std::string("// ") + nom + "\r\n\r\n" + Ligne(nom) + "\r\n");
    auto f = Fenetre();
    f->show();
    for (const Cas& c : cas) {
        if (*c.saisi)
            f->EPack->setText(c.saisi);
        QTest::mouseClick((*f).*c.bouton, Qt::LeftButton);
        EXPECT_EQ(f->FichierPack, packs + c.lu);
        // The three rows are the comment, the empty line and the pack line; the final "\r\n" adds
        // no fourth. The assertion ends the test before item() could return null.
        ASSERT_EQ(f->LBPack->count(), 3) << c.lu;
        // Comment and empty lines are listed as they are.
        EXPECT_EQ(S(f->LBPack->item(0)->text()), std::string("// ") + c.lu);
        EXPECT_EQ(S(f->LBPack->item(1)->text()), "");
        EXPECT_TRUE(f->Pack_LectureOK);
        EXPECT_TRUE(f->BCreerPov->isEnabled());
    }
    EXPECT_EQ(S(f->EPack->text()), "vrai.TXT");
}

TEST_F(Orbisk, DossierChoisiAvecSaCasse) {
    fs::create_directories(tmp.Fichier("Mes Images"));
    auto f = Fenetre();
    f->show();
    std::string ouvert;
    // The click below runs the dialog in its own event loop and does not return until it closes.
    // The timer must therefore be set first; it fires inside that loop and drives the dialog.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ouvert = S(d->directory().absolutePath());
        d->setDirectory(QString::fromStdString(tmp.Fichier("Mes Images")));
        // "fileNameEdit" is an inner field of Qt's own dialog, so it is looked up by name and may
        // be missing. Once emptied, it leaves the directory just set as the choice.
        if (auto* nom = d->findChild<QLineEdit*>("fileNameEdit"))
            nom->clear();
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // cast still reaches the file dialog's version.
        static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(f->BDossiers[3], Qt::LeftButton);
    EXPECT_EQ(f->Reglages().DirVignette, tmp.Fichier("Mes Images") + "/");
    EXPECT_EQ(S(f->LDossiers[3]->text()), tmp.Fichier("Mes Images") + "/");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Orbisk, LesTroisLangues) {
    struct Cas {
        QRadioButton* TChild::*bouton;
        const char* titre;
        const char* chercher;
        const char* fermer;
        const char* vide;
        const char* fin;
        const char* lecture;
    };
    const Cas cas[] = {
        {&TChild::RBEnglish, "Orbisk - Pack file management [ ", "Find", "&Close",
         "The text to find is empty !", "zz: End of file.", "Success: Read: "},
        {&TChild::RBSpanish, "Orbisk - Analiza y visualiza modelos EAGLE3D & korvalin [ ",
         "Buscar", "&Cerrar", "El texto a buscar esta vacio !", "zz: Fin del archivo",
         "Satisfactoriamente: Lectura: "},
        {&TChild::RBFrancais, "Orbisk - Analyse et visualisation des modèles 3D [ ", "Chercher",
         "&Fermer", "Le texte à chercher est vide !", "zz: Fin du fichier atteinte.",
         "Succès: Lecture: "},
    };
    Ecrire("3dpack.dat", Ligne("DIL8") + "\r\n");
    auto f = Fenetre();
    auto* fermer = f->findChild<QPushButton*>("BFermer");
    for (const Cas& c : cas) {
        messages.messages.clear();
        QTest::mouseClick((*f).*c.bouton, Qt::LeftButton);
        QTest::mouseClick(f->BLire3dPack, Qt::LeftButton);
        EXPECT_EQ(S(f->windowTitle()), c.titre + packs + "3dpack.dat ]");
        EXPECT_EQ(S(f->BChercher->text()), c.chercher);
        EXPECT_EQ(S(fermer->text()), c.fermer);
        EXPECT_EQ(S(f->Information->text()), c.lecture + packs + "3dpack.dat");
        f->CBRecherche->setEditText("");
        f->Chercher();
        f->CBRecherche->setEditText("zz");
        f->Chercher();
        EXPECT_EQ(messages.Textes(), (std::vector<std::string>{c.vide, c.fin}));
    }
}

TEST_F(Orbisk, LaBoiteAProposPrendSaSecondeLangueHorsDuFrancais) {
    auto f = Fenetre();
    f->show();
    for (QRadioButton* rb : {f->RBEnglish, f->RBSpanish, f->RBFrancais}) {
        QTest::mouseClick(rb, Qt::LeftButton);
        int langue = 0;
        // This runs inside the box's event loop, as the click does not return before the box
        // closes. The active language must be read here, while the box is open, because it is back
        // to 1 afterwards.
        QTimer::singleShot(0, [&] {
            QWidget* m = QApplication::activeModalWidget();
            ASSERT_NE(m, nullptr);
            langue = foundation::LangueActive();
            m->close();
        });
        QTest::mouseClick(f->findChild<QPushButton*>("BAPropos"), Qt::LeftButton);
        EXPECT_EQ(langue, rb == f->RBFrancais ? 1 : 2);
        EXPECT_EQ(foundation::LangueActive(), 1);
    }
}

TEST_F(Orbisk, RechercheEtHistorique) {
    Ecrire("3dpack.dat", "un\r\nxABCx\r\ndeux\r\nabc\r\n");
    auto f = Fenetre();
    f->LireFichierPack("3dpack.dat");
    f->CBRecherche->setEditText("abc");
    f->Chercher();
    // The search ignores case and accepts a match inside a line: "abc" finds "xABCx" in row 1,
    // then "abc" in row 3.
    EXPECT_EQ(f->LBPack->currentRow(), 1);
    EXPECT_EQ(S(f->ELigne->text()), "xABCx");
    EXPECT_TRUE(f->BSuivant->isEnabled());
    QTest::mouseClick(f->BSuivant, Qt::LeftButton);
    EXPECT_EQ(f->LBPack->currentRow(), 3);
    EXPECT_TRUE(messages.messages.empty());
    // Nothing matches after row 3: the button goes off, one message is shown and the selection
    // stays, so the counter reads "4 / 4".
    QTest::mouseClick(f->BSuivant, Qt::LeftButton);
    EXPECT_FALSE(f->BSuivant->isEnabled());
    EXPECT_EQ(messages.Textes(), std::vector<std::string>{"abc: Fin du fichier atteinte."});
    EXPECT_EQ(S(f->LCompteur->text()), "4 / 4");

    // The same text again, or in another case: the history stays.
    f->CBRecherche->setEditText("ABC");
    // Chercher starts again from the top, unlike BSuivant, so from row 3 it returns to row 1.
    f->Chercher();
    EXPECT_EQ(f->CBRecherche->count(), 1);
    EXPECT_EQ(f->LBPack->currentRow(), 1);
    // Ten new texts join "abc", which makes eleven. The history keeps ten, newest first, so "t10"
    // is at index 0, "t1" at index 9, and "abc" has dropped out.
    for (int i = 1; i <= 10; ++i) {
        f->CBRecherche->setEditText(QString("t%1").arg(i));
        f->Chercher();
    }
    ASSERT_EQ(f->CBRecherche->count(), 10);
    EXPECT_EQ(S(f->CBRecherche->itemText(0)), "t10");
    EXPECT_EQ(S(f->CBRecherche->itemText(9)), "t1");
}

TEST_F(Orbisk, UnFichierAbsentNeDevientPasUnPack) {
    Ecrire("3dpack.dat", Ligne("DIL8") + "\r\n");
    auto f = Fenetre();
    f->LireFichierPack("3dpack.dat");
    Choisir(*f, 0);
    f->LireFichierPack("3dusrpac.dat");
    EXPECT_EQ(f->LBPack->count(), 0);
    EXPECT_EQ(S(f->Information->text()),
              "Echec: " + packs + "3dusrpac.dat: Fichier non trouvé");
    EXPECT_EQ(f->Information->property("etat").toString(), "#FF4040");
    for (QPushButton* b : {f->BModifier, f->BInserer, f->BSupprimer, f->BCreerPov,
                           f->BGenererImage, f->BCreerTousPacks, f->BMonter, f->BDescendre})
        EXPECT_FALSE(b->isEnabled()) << S(b->objectName());
    // Text is ready in ELigne, so the refusals below come from having no loaded file and not from
    // an empty entry. Neither call may create the missing file or a ".bak".
    f->ELigne->setText("texte");
    EXPECT_FALSE(f->ModifierLigne());
    EXPECT_FALSE(f->InsererLigne());
    EXPECT_FALSE(fs::exists(packs + "3dusrpac.dat"));
    EXPECT_FALSE(fs::exists(packs + "3dusrpac.bak"));
    EXPECT_EQ(Lire("3dpack.dat"), Ligne("DIL8") + "\r\n");
}

TEST_F(Orbisk, EditionDesLignesEtBak) {
    Ecrire("3dpack.dat", "A\r\nB\r\n");
    auto f = Fenetre();
    f->LireFichierPack("3dpack.dat");
    f->ELigne->setText("X");
    EXPECT_FALSE(f->ModifierLigne());
    EXPECT_EQ(S(f->Information->text()), "Echec: Aucune ligne sélectionnée");
    Choisir(*f, 1);
    f->ELigne->setText("B2");
    ASSERT_TRUE(f->ModifierLigne());
    EXPECT_EQ(S(f->Information->text()), "Succès: Ecriture: " + packs + "3dpack.dat");
    // A second save tells a ".bak" renewed at each save from one kept since the first: the renewed
    // one holds "A, B2", the other would hold "A, B".
    f->ELigne->setText("B3");
    ASSERT_TRUE(f->ModifierLigne());
    EXPECT_EQ(Lire("3dpack.dat"), "A\r\nB3\r\n");
    // The ".bak" holds the content before the second save.
    EXPECT_EQ(Lire("3dpack.bak"), "A\r\nB2\r\n");

    f->ELigne->setText("I");
    // The new line goes before the selected row and becomes the selection: with row 1 selected,
    // "A, B3" turns into "A, I, B3" and the counter reads 2 of 3.
    ASSERT_TRUE(f->InsererLigne());
    EXPECT_EQ(Lire("3dpack.dat"), "A\r\nI\r\nB3\r\n");
    EXPECT_EQ(S(f->LCompteur->text()), "2 / 3");
    ASSERT_TRUE(f->DeplacerLigne(-1));
    EXPECT_EQ(Lire("3dpack.dat"), "I\r\nA\r\nB3\r\n");
    EXPECT_FALSE(f->BMonter->isEnabled());
    EXPECT_TRUE(f->BDescendre->isEnabled());
    ASSERT_TRUE(f->SupprimerLigne());
    EXPECT_EQ(Lire("3dpack.dat"), "A\r\nB3\r\n");
    EXPECT_EQ(f->LBPack->count(), 2);
    EXPECT_TRUE(f->ELigne->text().isEmpty());

    // An empty file takes its first line with "Insérer".
    Ecrire("3dusrpac.dat", "");
    f->LireFichierPack("3dusrpac.dat");
    f->ELigne->setText(QString::fromStdString(Ligne("SO8")));
    // Unlike ModifierLigne, an insertion needs no selected row, which an empty file could not
    // provide.
    ASSERT_TRUE(f->InsererLigne());
    EXPECT_EQ(Lire("3dusrpac.dat"), Ligne("SO8") + "\r\n");
    EXPECT_TRUE(fs::exists(packs + "3dusrpac.bak"));
}

TEST_F(Orbisk, ModificationExterieure) {
    Ecrire("3dpack.dat", "A\r\nB\r\n");
    for (const TReponseMessage reponse : {TReponseMessage::Non, TReponseMessage::Oui}) {
        messages.messages.clear();
        messages.Repondre(reponse);
        Ecrire("3dpack.dat", "A\r\nB\r\n");
        auto f = Fenetre();
        f->LireFichierPack("3dpack.dat");
        Choisir(*f, 0);
        // Another program writes the file (the text editor).
        Ecrire("3dpack.dat", "A\r\nB\r\nDEHORS\r\n");
        // The time is pushed two seconds on because a write just after the reading could carry the
        // same timestamp and pass unnoticed.
        fs::last_write_time(packs + "3dpack.dat",
                            fs::last_write_time(packs + "3dpack.dat") + std::chrono::seconds(2));
        f->ELigne->setText("A2");
        const bool fait = f->ModifierLigne();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].Texte.find("Un autre programme a modifié"),
                  std::string::npos);
        if (reponse == TReponseMessage::Non) {
            // Read again, the outside line kept, the edit still to apply.
            EXPECT_FALSE(fait);
            EXPECT_EQ(Lire("3dpack.dat"), "A\r\nB\r\nDEHORS\r\n");
            EXPECT_EQ(f->LBPack->count(), 3);
            EXPECT_EQ(S(f->LBPack->item(2)->text()), "DEHORS");
            EXPECT_EQ(S(f->ELigne->text()), "A2");
            EXPECT_EQ(f->LBPack->currentRow(), 0);
            // Now applied without a question.
            EXPECT_TRUE(f->ModifierLigne());
            // The content read again is now the known state of the file, so the second attempt
            // replaces row 0, keeps "DEHORS" and leaves the message count at 1.
            EXPECT_EQ(Lire("3dpack.dat"), "A2\r\nB\r\nDEHORS\r\n");
            EXPECT_EQ(messages.messages.size(), 1u);
        } else {
            // Written over, the outside content in the ".bak".
            EXPECT_TRUE(fait);
            EXPECT_EQ(Lire("3dpack.dat"), "A2\r\nB\r\n");
            EXPECT_EQ(Lire("3dpack.bak"), "A\r\nB\r\nDEHORS\r\n");
        }
    }
}

TEST_F(Orbisk, RetourDUnAutreProgrammeRelitLeFichier) {
    Ecrire("3dpack.dat", "A\r\nB\r\n");
    auto f = Fenetre();
    f->LireFichierPack("3dpack.dat");
    Choisir(*f, 1);
    Ecrire("3dpack.dat", "A\r\nB\r\nC\r\n");
    fs::last_write_time(packs + "3dpack.dat",
                        fs::last_write_time(packs + "3dpack.dat") + std::chrono::seconds(2));
    // Nothing is waiting to be written: read again without a question.
    EXPECT_TRUE(f->VerifierFichierDisque(false));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(f->LBPack->count(), 3);
    EXPECT_EQ(f->LBPack->currentRow(), 1);
    EXPECT_EQ(S(f->Information->text()),
              "Relu après une modification extérieure: " + packs + "3dpack.dat");
    // Removed meanwhile: nothing left to save into.
    fs::remove(packs + "3dpack.dat");
    f->VerifierFichierDisque(false);
    EXPECT_EQ(f->LBPack->count(), 0);
    EXPECT_FALSE(f->BModifier->isEnabled());
}

TEST_F(Orbisk, LigneMemoriseeParFichier) {
    // "=" separates key from value in an ini file, and the two names differ only in case. Each
    // must still keep its own row: 2 for "Pack=1.dat", 1 for "pack=1.dat".
    Ecrire("Pack=1.dat", "a\r\nb\r\nc\r\n");
    Ecrire("pack=1.dat", "a\r\nb\r\nc\r\n");
    {
        // Both rows are chosen in a window that is gone before the next one is built, so they must
        // come back from the saved settings.
        auto f = Fenetre();
        f->LireFichierPack("Pack=1.dat");
        Choisir(*f, 2);
        f->LireFichierPack("pack=1.dat");
        Choisir(*f, 1);
    }
    auto f = Fenetre();
    f->LireFichierPack("Pack=1.dat");
    EXPECT_EQ(f->LBPack->currentRow(), 2);
    f->LireFichierPack("pack=1.dat");
    EXPECT_EQ(f->LBPack->currentRow(), 1);
    EXPECT_EQ(S(f->ELigne->text()), "b");
    // The last file is read again at the next start.
    auto g = std::make_unique<TChild>();
    // f is still alive, so the last file's name has to be saved before its window is destroyed.
    // Made without Fenetre, g also takes its pack folder from the settings.
    g->show();
    EXPECT_EQ(g->FichierPack, packs + "pack=1.dat");
    EXPECT_EQ(g->LBPack->count(), 3);
}

TEST_F(Orbisk, ChampsDeLaLigne) {
    // ";" separates the package names in field 0, and the final one adds no empty entry, so two
    // packages are listed. The second line, "a:b", has only fields 0 and 1.
    Ecrire("3dpack.dat", Ligne("DIL14;DIP14;") + "\r\na:b\r\n//\r\n");
    auto f = Fenetre();
    f->LireFichierPack("3dpack.dat");
    f->ChoisirLogiciel(TLogicielToUse::lEagle);
    Choisir(*f, 0);
    EXPECT_EQ(f->CBBoitier->count(), 2);
    EXPECT_EQ(S(f->CBBoitier->currentText()), "DIL14");
    EXPECT_EQ(S(f->LNbBoitiers->text()), "( 2 )");
    EXPECT_EQ(S(f->EMacro->text()), "MACRO_DIL14;DIP14;(");
    EXPECT_EQ(S(f->ECommentaire->text()), "us");
    EXPECT_EQ(S(f->Information->text()), "Double clicquer pour éditer");
    // No picture in the picture folder: the four names tried.
    EXPECT_FALSE(f->LImagesNonTrouvees[4]->isHidden());
    EXPECT_EQ(S(f->LImagesNonTrouvees[1]->text()),
              f->Reglages().DirVignette + "MACRO_DIL14;DIP14;.bmp");

    // Several buttons share the name "BAngle", so they are told apart by their order; index 1 is
    // the one that writes -90.
    auto* moins90 = f->findChildren<QPushButton*>("BAngle")[1];
    QTest::mouseClick(moins90, Qt::LeftButton);
    std::string v;
    ASSERT_TRUE(LireChampPack(S(f->ELigne->text()), 14, v));
    EXPECT_EQ(v, "-90");
    EXPECT_EQ(S(f->Information->text()), "Succès: " + NomChampPack(14, false) + "=-90");
    // indexOf gives the place of the colon, and adding 2 puts the cursor between "-" and "9",
    // inside field 14. The two labels follow the field under the cursor.
    f->ELigne->setCursorPosition(f->ELigne->text().indexOf(":-90") + 2);
    EXPECT_EQ(S(f->LAngle->text()), "-90");
    EXPECT_EQ(S(f->LChamp->text()), NomChampPack(14, false));
    QTest::mouseClick(f->BEffCommentaire, Qt::LeftButton);
    EXPECT_EQ(S(f->Information->text()), "Succès: " + NomChampPack(33, false) + "=[vide]");
    // The list is not changed by field commands.
    EXPECT_EQ(S(f->LBPack->item(0)->text()), Ligne("DIL14;DIP14;"));

    Choisir(*f, 1);
    // "a:b" has no field 14, so the command reports a failure and leaves the text alone, and the
    // angle label shows "?".
    QTest::mouseClick(moins90, Qt::LeftButton);
    EXPECT_EQ(S(f->ELigne->text()), "a:b");
    EXPECT_EQ(S(f->Information->text()), "Echec: " + NomChampPack(14, false) + ": non modifié");
    EXPECT_EQ(S(f->LAngle->text()), "?");
}

TEST_F(Orbisk, ListeDesModeles) {
    Ecrire("3dpack.dat", Ligne("B") + "\r\n" + Ligne("A") + "\r\n// c\r\n");
    auto f = Fenetre();
    f->LireFichierPack("3dpack.dat");
    // The macros are written sorted and without their "(": the lines B then A give MACRO_A then
    // MACRO_B, and the comment line gives nothing.
    ASSERT_TRUE(f->EcrireListeModeles(tmp.Fichier("modeles.txt")));
    EXPECT_EQ(platform::LireOctetsFichier(tmp.Fichier("modeles.txt")), "MACRO_A\r\nMACRO_B\r\n");
}

} // namespace
