// The drilling dialog driven as a user does: the settings its defaults give
// the drill engine, the files written to each destination and read by gerbv
// and rs274, the magazine checks, the report of a missing tool, the options
// written by OK only, and the machine driver started with an argument list.
#include "board/cam/ui/drilling_dialog.h"
#include "cam_dialogs_fixture.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/number_entry.h"
#include "platform/ini_file.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/drill_test_board.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace cam_ui_test;
using cam::TDlg118;
using cam::TFormatUsinage;
using ui_test::EnregistreurMessages;

// Opens the drilling dialog on a board of five holes in three diameters and checks what it writes
// and keeps. The file buttons turn the controls and the tool magazine into drill files, which are
// then looked for on disk or given to outside readers. The options live in two places, in memory
// and in the options file, and the tests check which of the dialog's buttons changes which. The
// options in memory are shared by successive dialogs, so a test that needs the defaults has to
// restore them before opening one.
class Dlg118 : public FixtureFAO {
protected:
    std::unique_ptr<model::TVardo> vd = drill_test::VardoVide();
    void SetUp() override {
        FixtureFAO::SetUp();
        vd->FileName = tmp.Fichier("cartes/essai.kv5");
        model::TComposant* u1 = drill_test::Composant(*vd, "U1");
        drill_test::Pastille(u1, {1000, 1000}, 1, 80);
        drill_test::Pastille(u1, {1254, 1000}, 2, 80);
        drill_test::Pastille(u1, {2000, 3000}, 3, 120);
        model::TComposant* r1 = drill_test::Composant(*vd, "R1");
        drill_test::Pastille(r1, {4000, 2000}, 1, 100);
        drill_test::Pastille(r1, {5000, 2000}, 2, 100);
    }
    std::unique_ptr<TDlg118> Ouvrir() {
        auto dlg = std::make_unique<TDlg118>(*vd);
        dlg->show();
        return dlg;
    }
};

TEST_F(Dlg118, LesValeursParDefautDonnentLeFormatStandard) {
    auto dlg = Ouvrir();
    EXPECT_TRUE(dlg->RBExl1->isChecked());
    EXPECT_TRUE(dlg->RBUnit2->isChecked());
    EXPECT_EQ(dlg->SNG->ValeurI(), 4);
    EXPECT_EQ(dlg->SND->ValeurI(), 2);
    EXPECT_FALSE(dlg->CBIsoAnciennes->isChecked());
    EXPECT_FALSE(dlg->SNG->Enabled()); // only with "Type G.D"
    // Builds the engine's settings straight from the controls, so the defaults can be checked
    // without writing a file.
    const cam::TReglagesPercage r = dlg->Reglages(TFormatUsinage::fEXL);
    EXPECT_EQ(r.Option.ParamE.FormatE, model::TFormatExcellon::feSimple);
    EXPECT_EQ(r.Option.ParamE.Unite, model::TUnitGerber::m_inch);
    EXPECT_FALSE(r.Option.IsoLignesAnciennes);
    EXPECT_TRUE(r.InclureEnTete && r.SeulementOutilsUtilises);
    EXPECT_TRUE(r.Filtre.AMetal.Actif);
    EXPECT_EQ(r.Filtre.AMetal.SetMetal.count(), 3u);
    // Both proposed names take the board's name, essai.kv5, with the extension replaced, in the
    // machining folder while no other destination is chosen.
    EXPECT_EQ(r.Fichier, usinage + "essai.exl");
    EXPECT_EQ(dlg->Edit20->text().toStdString(), usinage + "essai.iso");
    // The board's folder, and none for a board never saved.
    dlg->Destination.RBDest2->click();
    EXPECT_EQ(dlg->Edit10->text().toStdString(), tmp.Fichier("cartes") + "/essai.exl");
    // A name without a folder stands for a board never saved.
    vd->FileName = "Vardo 1.kv5";
    // Assigning FileName tells the dialog nothing, so the names have to be worked out again by
    // hand.
    dlg->DefinirNomsFichiers();
    EXPECT_EQ(dlg->Edit10->text().toStdString(), "Vardo 1.exl");
    EXPECT_TRUE(dlg->Destination.Demande(*vd));
}

using Dlg118Externe = Dlg118;

TEST_F(Dlg118Externe, FichiersLusParGerbvEtRs274) {
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SB1, Qt::LeftButton);
    QTest::mouseClick(dlg->SB10, Qt::LeftButton);
    // No message also means that the default magazine has a tool for each of the three diameters.
    EXPECT_TRUE(messages.messages.empty());
    const std::string exl = usinage + "essai.exl";
    const std::string iso = usinage + "essai.iso";
    ASSERT_TRUE(fs::is_regular_file(exl));
    ASSERT_TRUE(fs::is_regular_file(iso));
    const std::string png = tmp.Fichier("essai.png");
    const std::string sortie = cam_test::SortieEtErreurs("gerbv", {"-x", "png", "-o", png, exl});
    // Any text at all from gerbv, even a warning about a file it still manages to draw, fails the
    // test.
    EXPECT_EQ(sortie, "");
    EXPECT_TRUE(fs::is_regular_file(png));

    const std::string outils = tmp.Fichier("outils.tbl");
    {
        std::ofstream t(outils);
        // One table line for each of the 30 magazine places, so whatever tool number the program
        // calls is known to rs274. The block closes the stream, which puts the table on disk
        // before rs274 reads it.
        for (int i = 1; i <= 30; ++i)
            t << "T" << i << " P" << i << " D1 ;\n";
    }
    const std::string canon = cam_test::SortieEtErreurs("rs274", {"-t", outils, "-g", iso});
    std::vector<std::string> illisibles;
    // Lines of the output that cannot be parsed are collected in illisibles, so a change in its
    // layout is reported and not silently skipped.
    const auto appels = cam_test::LireCanonique(canon, illisibles);
    EXPECT_TRUE(illisibles.empty()) << ::testing::PrintToString(illisibles);
    int plongees = 0;
    for (const auto& a : appels)
        plongees += a.Mot == "STRAIGHT_FEED";
    EXPECT_GE(plongees, 5);
    EXPECT_NE(canon.find("PROGRAM_END"), std::string::npos);
}

TEST_F(Dlg118, ChaqueDestination) {
    auto dlg = Ouvrir();
    dlg->Destination.RBDest3->click();
    EXPECT_EQ(dlg->Edit10->text().toStdString(), "essai.exl");
    // The accented letter also checks that the path survives the conversions to and from Qt
    // strings.
    const std::string choisi = tmp.Fichier("cartes/perçage.exl");
    {
        ReponsesFichiers r({choisi});
        QTest::mouseClick(dlg->SB1, Qt::LeftButton);
        EXPECT_EQ(r.Restantes(), 0);
    }
    EXPECT_TRUE(fs::is_regular_file(choisi));
    EXPECT_EQ(dlg->FichierEXL, choisi);
    EXPECT_EQ(dlg->Edit10->text().toStdString(), choisi);
    // Removed so that the cancelled save below can be seen to write nothing there.
    fs::remove(choisi);
    {
        ReponsesFichiers r({std::nullopt});
        QTest::mouseClick(dlg->SB1, Qt::LeftButton);
        EXPECT_EQ(r.Restantes(), 0);
    }
    EXPECT_FALSE(fs::exists(choisi));
    // Neither the chosen file nor the cancelled one left anything in the default folder.
    EXPECT_TRUE(fs::is_empty(usinage));

    // The board's folder; for a board never saved, the place is asked.
    dlg->Destination.RBDest2->click();
    // No file answer is prepared here: a saved board has a folder, so the file is written without
    // asking.
    QTest::mouseClick(dlg->SB1, Qt::LeftButton);
    EXPECT_TRUE(fs::is_regular_file(tmp.Fichier("cartes/essai.exl")));
    vd->FileName = "Vardo 1.kv5";
    dlg->DefinirNomsFichiers();
    {
        ReponsesFichiers r({tmp.Fichier("cartes/nouveau.exl")});
        QTest::mouseClick(dlg->SB1, Qt::LeftButton);
        EXPECT_EQ(r.Restantes(), 0);
    }
    EXPECT_TRUE(fs::is_regular_file(tmp.Fichier("cartes/nouveau.exl")));
}

TEST_F(Dlg118, UnDossierAbsentEstSignaleSansFichier) {
    // Removed before the dialog opens. The export has to report one error and must not create the
    // folder again.
    fs::remove_all(usinage);
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SB1, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Type, foundation::TTypeMessage::Erreur);
    EXPECT_FALSE(fs::exists(usinage));
}

TEST_F(Dlg118, OutilManquantSignaleEtFichierIncomplet) {
    // A sixth hole, on R1, of 0.85 mm, a diameter the default magazine lacks.
    drill_test::Pastille(vd->ListC.GetComposant(1), {6000, 2000}, 3, 85);
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SB1, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Il manque au moins un outil de perçage ( Forêt ).\r\r"
                                          "Consulter le Journal pour plus de détails.");
    std::string page;
    for (const std::string& l : journal->Lignes())
        page += l + "\n";
    EXPECT_NE(page.find("Outil non disponible pour le diam&egrave;tre:  0.85 mm"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Le fichier de per&ccedil;age est incomplet"), std::string::npos);
    // The other holes are drilled; OK writes only the options.
    const std::string exl = usinage + "essai.exl";
    // A coordinate in the file shows that the missing tool did not stop the export.
    EXPECT_NE(test_support::LireFichier(exl).find("X"), std::string::npos);
    // Read before OK is clicked: an unchanged time afterwards shows that OK did not write the
    // drill file again.
    const auto avant = fs::last_write_time(exl);
    QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(fs::last_write_time(exl), avant);
    EXPECT_TRUE(fs::is_regular_file(model::FichierOptions()));
}

TEST_F(Dlg118, ControleDuMagasin) {
    struct Cas {
        const char* nom;
        int ligne, colonne;
        const char* texte;
        const char* erreur; // empty: valid
    };
    // Column 1 holds diameters, which must increase down the rows, except that a 0 is accepted
    // anywhere. The speed columns accept 100.00, a whole number, but not 12.5.
    const Cas cas[] = {
        {"zéros après la virgule", 1, 1, "0.500", ""},
        {"vitesse en réel entier", 1, 2, "100.00", ""},
        {"lettre", 3, 1, "0.7a", "Valeur non valide: 0.7a, ligne 3"},
        {"vitesse fractionnaire", 4, 3, "12.5", "Valeur non valide: 12.5, ligne 4"},
        {"diamètres non croissants", 5, 1, "0.60", "Les diamètres se sont pas classés"},
        {"zéro n'importe où", 5, 1, "0", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from the default magazine, so the one cell changed below is the only
        // possible cause of an error.
        model::OptionParDefaut(model::OptionCourante());
        auto dlg = Ouvrir();
        // SetCells takes the column first, the reverse of the order in Cas.
        dlg->CAOGrid->SetCells(c.colonne, c.ligne, c.texte);
        const cam::TLectureMagasin l = cam::LireGrilleMagasin(*dlg->CAOGrid);
        if (*c.erreur == 0) {
            EXPECT_EQ(l.Erreur, "");
        } else {
            EXPECT_NE(l.Erreur.find(c.erreur), std::string::npos) << l.Erreur;
            // The general sentence comes first and the detail follows the line break, so the two
            // are checked separately.
            EXPECT_EQ(l.Erreur.rfind("Le magasin d'outil n'est pas valide.\r", 0), 0u);
            // The magazine in force stays as it was, and OK keeps the dialog.
            EnregistreurMessages messages;
            QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
            EXPECT_EQ(messages.messages.size(), 1u);
            EXPECT_TRUE(dlg->isVisible());
            model::TOutil_P defaut{};
            model::MagasinParDefaut(defaut);
            // The whole array is compared, so even a partial copy of the refused grid would show.
            EXPECT_EQ(model::OptionCourante().FAOP1.Outil, defaut);
        }
    }
}

TEST_F(Dlg118, AnnulerApresActualiserGardeLeFichierOptions) {
    // Gives the options file a known content to compare with after the cancel.
    model::EcrireOptions();
    const std::string avant = test_support::LireFichier(model::FichierOptions());
    auto dlg = Ouvrir();
    // Grid row 30 is Outil[29], since row 0 is not a tool, and 9.99 mm is stored as 999.
    dlg->CAOGrid->SetCells(1, 30, "9.99");
    dlg->Edit11->setText("pilote --port 3");
    // Takes the magazine into memory only. The driver typed above is left out, so the cancel that
    // follows loses it but not the tool.
    QTest::mouseClick(dlg->ButtonM3, Qt::LeftButton);
    QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(test_support::LireFichier(model::FichierOptions()), avant);
    EXPECT_EQ(model::OptionCourante().FAOP1.Outil[29].Diam, 999);
    EXPECT_EQ(model::OptionCourante().FAOP1.PiloteEXL, "");
    // The next opening shows the magazine in memory.
    auto autre = Ouvrir();
    EXPECT_EQ(autre->CAOGrid->Cells(1, 30), "9.99");
    // OK writes the driver and the heights.
    autre->SN1->SetValeurR(7.5);
    autre->Edit21->setText("pilote-iso");
    QTest::mouseClick(autre->BitBtn1, Qt::LeftButton);
    model::TOption lu;
    // Defaults first, then the file over them: the values checked below differ from the defaults,
    // so they can only come from the file.
    model::OptionParDefaut(lu);
    platform::IniFile ini(model::FichierOptions());
    model::LireOptionsIni(ini, lu);
    EXPECT_EQ(lu.FAOP1.Hs, 750);
    EXPECT_EQ(lu.FAOP1.PiloteISO, "pilote-iso");
    EXPECT_EQ(lu.FAOP1.Outil[29].Diam, 999);
}

TEST_F(Dlg118, PiloteLanceAvecSesArgumentsDansLeDossierDuFichier) {
    // The space in the folder name makes the quotes around the program necessary in the command
    // line.
    const fs::path dossier = tmp.Chemin() / "a b";
    fs::create_directories(dossier);
    const std::string trace = tmp.Fichier("trace.txt");
    const fs::path pilote = dossier / "pilote";
    {
        std::ofstream s(pilote);
        // The script writes its working folder, then one argument per line, into a temporary name
        // and renames it at the end. The trace therefore appears only when complete, and the wait
        // below cannot read half of it.
        s << "#!/bin/sh\n"
          << "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << trace
          << ".tmp'\nmv '" << trace << ".tmp' '" << trace << "'\n";
    }
    // Done once the block has closed the script, as Linux refuses to run a file still open for
    // writing.
    fs::permissions(pilote, fs::perms::owner_all);
    const fs::path travail = tmp.Chemin() / "cartes";
    // A space and an apostrophe in the name would split or break the argument if the command went
    // through a shell unquoted.
    const std::string fichier = (travail / "l'essai 1.exl").string();
    std::ofstream(fichier) << "M48\n";
    EnregistreurMessages messages;
    ASSERT_TRUE(cam::LancerPilote("\"" + pilote.string() + "\" --port 3", fichier));
    // The driver runs on its own after LancerPilote returns, so the trace is awaited for up to 200
    // x 25 ms, or 5 seconds.
    for (int i = 0; i < 200 && !fs::exists(trace); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The file's folder is the working folder, and the file's path comes last, as one argument
    // after those of the command.
    EXPECT_EQ(test_support::LireFichier(trace),
              travail.string() + "\n--port\n3\n" + fichier + "\n");
    EXPECT_TRUE(messages.messages.empty());

    // An unknown program is refused, naming it and its arguments.
    EXPECT_FALSE(cam::LancerPilote("pilote-introuvable-kv --port 3", fichier));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(
        messages.messages[0].Texte.find("pilote-introuvable-kv \"--port\" \"3\" \"" + fichier),
        std::string::npos)
        << messages.messages[0].Texte;
}

} // namespace
