// Orbisk's scene commands: a scene of the edited line, the scenes of every
// line, and POV-Ray started on a scene with its end watched.
#include "scene3d/ui/child.h"
#include "scene3d/ui/footprint_browser.h"
#include "scene3d/ui/pack_line_dialogs.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/ui/number_entry.h"
#include "platform/file_bytes.h"
#include "render/model_options_3d.h"
#include "render/pov_scene.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pov_fixture.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace scene3d;
using foundation::TReponseMessage;
using test_support::VariableTemporaire;
namespace fs = std::filesystem;

std::string S(const QString& s) {
    return s.toStdString();
}

// A line of the shipped pack file whose body the shipped includes know.
std::string Ligne(const std::string& boitier, const std::string& macro) {
    // Fields are separated by colons and counted from zero: the body is field 0 and the macro,
    // with its opening parenthesis, field 31. Fields 10, 12, 22 and 23 are left empty, which
    // matters to the test that edits the line.
    return boitier + ":1:1:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:" + macro +
           "(:de:us";
}

// Fixture for the scene tests. Every folder lies under tmp, which is declared first because the
// other members build their paths from it. The folder strings end with a slash since file names
// are simply appended to them. The executable path and the option dialog are process-wide, so
// their earlier values are kept in members and put back by TearDown.
class OrbiskScene : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("donnees")};
    std::string ancienExe = foundation::CheminExe();
    std::string include = tmp.Fichier("3D") + "/";
    std::string scenes = tmp.Fichier("scenes") + "/";
    std::string packs = tmp.Fichier("packs") + "/";
    test_support::EnregistreurMessages messages;
    // Setting the dialog hands back the earlier one, so this single line both removes it for the
    // test and keeps it for TearDown.
    render::TDialogueOptionPac dialogue = render::DefinirDialogueOptionPac(nullptr);

    void SetUp() override {
        // The include folder is missing from this list because the recursive copy below creates
        // it.
        for (const std::string& d : {scenes, packs, tmp.Fichier("bin"), tmp.Fichier("home")})
            fs::create_directories(d);
        fs::copy(pov_test::Dossier3DSource(), include, fs::copy_options::recursive);
        foundation::DefinirCheminExe(tmp.Fichier("bin") + "/orbisk");
        // The options are shared by the whole process; starting from fresh ones keeps the view or
        // grid chosen in one test out of the next.
        render::OptionPac() = render::TOptionPac();
    }
    void TearDown() override {
        foundation::DefinirCheminExe(ancienExe);
        render::DefinirDialogueOptionPac(dialogue);
        DefinirLangueInterface(kFrancais);
    }
    // The window on the pack file of those lines, its folders set.
    std::unique_ptr<TChild> Fenetre(const std::vector<std::string>& lignes) {
        // The pack file is written with CRLF line ends before the window exists. The folders must
        // be set before LireFichierPack, which receives a bare file name. In ChangerDossier, 1 is
        // the include folder, 2 the packs and 4 the scenes; tests add 0 for the renderer's folder
        // and 3 for the images.
        std::string texte;
        for (const std::string& l : lignes)
            texte += l + "\r\n";
        platform::EcrireOctetsFichier(packs + "essai.dat", texte);
        auto f = std::make_unique<TChild>();
        f->ChangerDossier(1, include);
        f->ChangerDossier(2, packs);
        f->ChangerDossier(4, scenes);
        f->LireFichierPack("essai.dat");
        return f;
    }
    // The status colour, read from a dynamic property: "#00C000" after a success, "#FF4040" after
    // a failure, and an empty string for a neutral message.
    static std::string Etat(const TChild& f) {
        return f.Information->property("etat").toString().toStdString();
    }
    // A stand-in renderer: it keeps its arguments, prints the text and
    // ends with the code.
    std::string FauxPovRay(const std::string& texte, int code) {
        // The script writes one argument per line to the file "arguments", so a test can check how
        // they were split. The text stands between single quotes in the shell, so it must not
        // contain one itself.
        const std::string p = tmp.Fichier("bin") + "/faux-povray";
        platform::EcrireOctetsFichier(p, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" +
                                             tmp.Fichier("arguments") + "'\necho '" + texte +
                                             "'\nexit " + std::to_string(code) + "\n");
        // A newly written file is not executable, and the renderer has to be started as a program.
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
};

TEST_F(OrbiskScene, SceneDeLaLigneEditee) {
    auto f = Fenetre({Ligne("DIL14", "KV3D_DIP14")});
    f->LBPack->setCurrentRow(0);
    // Selecting the row is followed by an explicit AfficherLigne, here and in the other tests, to
    // load the line into the controls before a command uses it.
    f->AfficherLigne(true);
    ASSERT_TRUE(f->BCreerPov->isEnabled());
    QTest::mouseClick(f->BCreerPov, Qt::LeftButton);
    // This command writes into the include folder, whereas GenererImage puts its scene in the
    // scenes folder.
    EXPECT_EQ(f->FichierPOV_Image, include + "KV3D_DIP14.pov");
    EXPECT_TRUE(platform::FichierExiste(include + "KV3D_DIP14.pov"));
    EXPECT_EQ(S(f->Information->text()),
              "Succès: Création du fichier: " + include + "KV3D_DIP14.pov");
    EXPECT_EQ(Etat(*f), "#00C000");
    // The view options of the controls reach the scene.
    QTest::mouseClick(f->RBVue3, Qt::LeftButton);
    f->CBZm->setChecked(true);
    f->RBGrille2->setChecked(true);
    f->SENbLigne->SetValeurI(10);
    // Writes the same file again, so the text read next reflects the controls just changed: 10 in
    // SENbLigne becomes "NbLigne = 10", and the second grid button "CGrille = 2".
    f->CreerFichierPovInclude();
    const std::string scene = platform::LireOctetsFichier(include + "KV3D_DIP14.pov");
    for (const char* l : {"camera { location <0,50,0> look_at <0,0,0> angle 80}",
                          "#declare NbLigne = 10;", "#declare CGrille = 2;"})
        EXPECT_NE(scene.find(l), std::string::npos) << l;
    // "Coupe Z=0" only with "Dessus", "Quad. vertical" only with the face and side views.
    EXPECT_TRUE(f->CBCoupe->isEnabled());
    EXPECT_FALSE(f->CBQuadV->isEnabled());
    QTest::mouseClick(f->RBVue5, Qt::LeftButton);
    EXPECT_FALSE(f->CBCoupe->isEnabled());
    EXPECT_TRUE(f->CBQuadV->isEnabled());
}

TEST_F(OrbiskScene, MacroQuiSortiraitDuDossier) {
    auto f = Fenetre({Ligne("X", "../../x")});
    // Two levels deep, so that "../../x" taken from a/b/ would land on x.pov in scenes, still
    // inside tmp, where the test can look for it.
    fs::create_directories(scenes + "a/b");
    f->ChangerDossier(4, scenes + "a/b/");
    f->EExePov->setText("povray");
    f->LBPack->setCurrentRow(0);
    f->AfficherLigne(true);
    EXPECT_FALSE(f->GenererImage());
    EXPECT_FALSE(f->RenduEnCours());
    // Neither the chosen folder nor the place two levels up may hold a file after the refusal.
    EXPECT_TRUE(fs::is_empty(scenes + "a/b"));
    EXPECT_FALSE(fs::exists(scenes + "x.pov"));
    EXPECT_EQ(Etat(*f), "#FF4040");
    // The message names the line by its row, counted from zero.
    EXPECT_NE(S(f->Information->text()).find("Ligne 0: "), std::string::npos);
}

TEST_F(OrbiskScene, ToutesLesLignes) {
    // Two comment lines come before the ten bodies: the list shows all 12 rows, but only 10 scenes
    // are expected.
    std::vector<std::string> lignes = {"// les corps du fichier", "//"};
    const char* macros[] = {"KV3D_DIP14",        "KV3D_DIP8",    "KV3D_TO92",     "KV3D_LED5",
                            "KV3D_QUARTZ",       "KV3D_CMS0805", "KV3D_BARETTE2", "KV3D_RESISTANCE",
                            "KV3D_CONDENSATEUR", "KV3D_DIP16"};
    for (const char* m : macros)
        lignes.push_back(Ligne(std::string("B_") + m, m));
    auto f = Fenetre(lignes);
    // Set to a known choice beforehand, because writing all the scenes must give it back
    // afterwards.
    f->RBImagePov->setChecked(true);
    ASSERT_EQ(f->LBPack->count(), 12);
    EXPECT_EQ(f->CreerTousLesPacksDans(scenes), 10);
    EXPECT_EQ(S(f->Information->text()), "Succès: Nombre de fichiers POV générés: 10");
    std::set<std::string> ecrits;
    for (const auto& e : fs::directory_iterator(scenes))
        ecrits.insert(e.path().filename().string());
    // The names are collected in a set and compared with the returned count, so two lines writing
    // to one file would show up here.
    EXPECT_EQ(ecrits.size(), 10u);
    EXPECT_TRUE(ecrits.count("KV3D_DIP14.pov"));
    // The file-name choice is the user's again.
    EXPECT_TRUE(f->RBImagePov->isChecked());

    // "No": nothing written, and no success.
    fs::remove_all(scenes);
    // The folder is created again because is_empty throws on a missing path.
    fs::create_directories(scenes);
    // The answer is prepared before the command, which asks its question while it runs.
    messages.Repondre(TReponseMessage::Non);
    f->CreerTousLesPacks();
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().Texte, "Générer TOUS les fichiers POV de ce fichier Pack ?");
    EXPECT_EQ(S(f->Information->text()), "Nombre de fichiers POV générés: 0");
    EXPECT_EQ(Etat(*f), "");
    EXPECT_TRUE(fs::is_empty(scenes));
}

TEST_F(OrbiskScene, RenduEchoueAvecLeTexteDuRenduAuStatut) {
    const std::string faux = FauxPovRay("Parse Error: No matching } in object", 1);
    auto f = Fenetre({Ligne("DIL14", "KV3D_DIP14")});
    f->ChangerDossier(0, tmp.Fichier("bin") + "/");
    f->EExePov->setText("faux-povray");
    f->LBPack->setCurrentRow(0);
    f->AfficherLigne(true);
    // True means only that the renderer was started; its failure shows later, in the status.
    ASSERT_TRUE(f->GenererImage());
    // Two waits: first for the process to end, then for the status to take the failure colour.
    // Both macros keep the event loop running, which the end of the process needs in order to be
    // noticed.
    QTRY_VERIFY_WITH_TIMEOUT(!f->RenduEnCours(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(Etat(*f), std::string("#FF4040"), 5000);
    EXPECT_EQ(S(f->Information->text()),
              "Echec: POV-Ray a échoué: Parse Error: No matching } in object");
    // One argument each: the scene, the image, the include folder.
    const std::vector<std::string> a =
        foundation::DecouperLignes(platform::LireOctetsFichier(tmp.Fichier("arguments")));
    // Fatal, since the lines below index the vector directly.
    ASSERT_GE(a.size(), 4u);
    // The double quotes are part of the argument itself: the script prints what it received, after
    // any shell quoting would have gone.
    EXPECT_EQ(a[0], "+I\"" + scenes + "KV3D_DIP14.pov\"");
    EXPECT_EQ(a[1], "+O\"" + scenes + "KV3D_DIP14.png\"");
    EXPECT_EQ(a[2], "+L\"" + include + "\"");
    EXPECT_EQ(a.back(), "-D");
    // The settings keep the program name as typed, without the folder.
    EXPECT_EQ(f->Reglages().DirPvExe, "faux-povray");
}

// Debian's povray renders the scene of the window, its picture is shown.
TEST_F(OrbiskScene, PovRayRendLaSceneEtLImageEstMontree) {
    const std::string povray = test_support::Outil("povray");
    ASSERT_FALSE(povray.empty()) << "povray is missing: scripts/setup --tests installs it";
    auto f = Fenetre({Ligne("DIL14", "KV3D_DIP14")});
    // Splits the full path after its last slash: "/usr/bin/povray" gives "/usr/bin/", and the name
    // goes into the edit field.
    f->ChangerDossier(0, povray.substr(0, povray.rfind('/') + 1));
    f->EExePov->setText("povray");
    f->LBPack->setCurrentRow(0);
    f->AfficherLigne(true);
    // The axes on, the cut on, no grid.
    f->RBVue3->setChecked(true);
    f->CBCoupe->setChecked(true);
    f->RBGrille3->setChecked(true);
    // The axes are not set here; the test relies on both boxes being ticked from the start and
    // stops if they are not.
    ASSERT_TRUE(f->CBAxeXZ->isChecked() && f->CBAxeY->isChecked());
    ASSERT_TRUE(f->GenererImage());
    // A real rendering takes far longer than the script of the previous test, hence the two
    // minutes.
    QTRY_VERIFY_WITH_TIMEOUT(!f->RenduEnCours(), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(Etat(*f), std::string("#00C000"), 5000);
    EXPECT_EQ(f->FichierRendu, scenes + "KV3D_DIP14.png");
    EXPECT_EQ(S(f->Information->text()), "Succès: Image générée: " + scenes + "KV3D_DIP14.png");
    const QImage image = f->ImageRendu->pixmap().toImage();
    ASSERT_EQ(image.width(), 800);
    std::set<QRgb> couleurs;
    // One pixel in seven each way is enough: 115 samples across a width of 800. More than three
    // colours rules out an empty or uniform picture.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            couleurs.insert(image.pixel(x, y));
    EXPECT_GT(couleurs.size(), 3u);
}

// The dialogs the window opens on its line.
using OrbiskDialogues = OrbiskScene;

// Gives null when no modal window is open or when it is of another type, so callers check the
// result before using it.
template <class D> D* DialogueOuvert() {
    return qobject_cast<D*>(QApplication::activeModalWidget());
}

TEST_F(OrbiskDialogues, DoubleClicEditeLaLigneEtEnregistre) {
    auto f = Fenetre({"// tete", Ligne("DIL14", "KV3D_DIP14")});
    f->LBPack->setCurrentRow(1);
    f->AfficherLigne(true);
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the test itself
    // that the dialog was reached.
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* d = DialogueOuvert<TDlg101>();
        ASSERT_NE(d, nullptr);
        vu = true;
        EXPECT_EQ(d->LignePack, Ligne("DIL14", "KV3D_DIP14"));
        EXPECT_EQ(d->Label5_Child, "Dossiers");
        EXPECT_EQ(d->Label15_Child, "Images 3D (*.PNG/JPG)");
        // Box 31 carries the number of the macro field. The new name is typed without the
        // parenthesis, which the rebuilt line still has.
        d->Edit31->setText("KV3D_DIP8");
        d->ChampModifie(31);
        d->BtnOKClick();
    });
    ASSERT_TRUE(f->EditerLigne());
    EXPECT_TRUE(vu);
    // Besides the new macro, the empty fields 22 and 23 come back as "0", while 10 and 12 stay
    // empty.
    const std::string attendue = "DIL14:1:1:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:"
                                 "KV3D_DIP8(:de:us";
    EXPECT_EQ(S(f->LBPack->item(1)->text()), attendue);
    EXPECT_EQ(S(f->EMacro->text()), "KV3D_DIP8(");
    const std::string fichier = platform::LireOctetsFichier(packs + "essai.dat");
    // The comment row and the CRLF ends must survive the rewriting of the file.
    EXPECT_EQ(fichier, "// tete\r\n" + attendue + "\r\n");
    // The ".bak" keeps the file as it was before.
    EXPECT_EQ(platform::LireOctetsFichier(packs + "essai.bak"),
              "// tete\r\n" + Ligne("DIL14", "KV3D_DIP14") + "\r\n");
    // Cancel changes nothing.
    QTimer::singleShot(0, [&] { DialogueOuvert<TDlg101>()->reject(); });
    EXPECT_FALSE(f->EditerLigne());
    EXPECT_EQ(S(f->LBPack->item(1)->text()), attendue);
}

TEST_F(OrbiskDialogues, ListeDesBoitiersEagle) {
    auto f =
        Fenetre({"DIL14;DIP14;:0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:X(:d:u"});
    f->show();
    // The Eagle mode is chosen before the line is shown, so that field 0 is read as a list
    // separated by semicolons.
    QTest::mouseClick(f->RBEagle, Qt::LeftButton);
    f->LBPack->setCurrentRow(0);
    f->AfficherLigne(true);
    // "DIL14;DIP14;" counts as two bodies: the final semicolon adds no empty one.
    ASSERT_EQ(f->CBBoitier->count(), 2);
    EXPECT_EQ(S(f->LNbBoitiers->text()), "( 2 )");
    QTimer::singleShot(0, [&] {
        auto* d = DialogueOuvert<TDlg102>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Lignes(), (std::vector<std::string>{"DIL14", "DIP14"}));
        // The blank line and the final line end must not become bodies: three names are expected,
        // joined without a trailing semicolon.
        d->Memo1->setPlainText("SO14\n\nDIL14\nDIP14\n");
        d->BtnOKClick();
    });
    f->ChoisirBoitierCommande();
    std::string champ;
    ASSERT_TRUE(LireChampPack(S(f->ELigne->text()), 0, champ));
    EXPECT_EQ(champ, "SO14;DIL14;DIP14");
    // The first body of the new list becomes the current one.
    EXPECT_EQ(S(f->CBBoitier->currentText()), "SO14");
    EXPECT_EQ(S(f->LNbBoitiers->text()), "( 3 )");
}

TEST_F(OrbiskDialogues, ImageDeLaMacro) {
    auto f = Fenetre({Ligne("DIL14", "KV3D_DIP14")});
    const std::string images = tmp.Fichier("images") + "/";
    fs::create_directories(images);
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is given explicitly because Qt would otherwise choose it from the ".gif"
    // extension, which it cannot write. The file therefore holds PNG data under a GIF name.
    ASSERT_TRUE(image.save(QString::fromStdString(images + "KV3D_DIP14.gif"), "PNG"));
    f->ChangerDossier(3, images);
    f->LBPack->setCurrentRow(0);
    f->AfficherLigne(true);
    std::string trouve, info;
    QTimer::singleShot(0, [&] {
        auto* d = DialogueOuvert<TDlg100>();
        ASSERT_NE(d, nullptr);
        // The values are copied out while the dialog is still open and checked after the call
        // returns.
        trouve = d->FichierTrouve;
        info = S(d->Label1->text());
        d->accept();
    });
    f->VoirImageMacro();
    EXPECT_EQ(trouve, images + "KV3D_DIP14.gif");
    EXPECT_EQ(info, "Dossiers: Images 3D (*.PNG/JPG): " + images);
    // A click on the picture opens the same dialog.
    trouve.clear();
    QTimer::singleShot(0, [&] {
        auto* d = DialogueOuvert<TDlg100>();
        ASSERT_NE(d, nullptr);
        trouve = d->FichierTrouve;
        d->accept();
    });
    QTest::mouseClick(f->Image3D, Qt::LeftButton);
    EXPECT_EQ(trouve, images + "KV3D_DIP14.gif");
}

} // namespace
