// The board's miscellany, the move records, the refusal of older files and
// the kind of the file named on the command line.
#include "model/board_declarations.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "tests/support/message_recorder.h"
#include "tests/support/picture_test_util.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using foundation::TMessage;

using Messages = test_support::EnregistreurMessages;

TEST(VarDiv, NewMiscellany) {
    const model::TVarDiv v;
    // The line carries two numbers and nothing of the sheet, the image or the version, which are
    // checked separately below.
    EXPECT_EQ(v.EcrireFichier(), "2032·2032·");
    EXPECT_EQ(v.Origine2, model::kOrigineDefaut);
    EXPECT_EQ(v.Version, foundation::VersionLogiciel());
    ASSERT_TRUE(v.Feuille);
    EXPECT_EQ(v.Feuille->Titre.Text, "Korvalin");
    ASSERT_TRUE(v.ImageFond);
    EXPECT_FALSE(v.ImageFond->Visible);
}

TEST(VarDiv, CopyKeepsTheTargetsOwnObjects) {
    test_support::DossierTemporaire d;
    picture_test::EcrireFichier(d.Fichier("fond.png"),
                                platform::EncoderPng(picture_test::Motif(20, 10)));
    model::TVarDiv source;
    source.Origine1 = {100, 200};
    source.Origine2 = {-5, 7};
    source.Version.Haute = 7;
    source.Feuille->MargeG = 1234;
    source.Feuille->Titre.Text = "Source";
    source.ImageFond->Fichier = d.Fichier("fond.png");
    source.ImageFond->Visible = true;
    // The picture is loaded before the copy so that the sharing check at the end bears on a
    // decoded picture and not on two empty ones.
    ASSERT_TRUE(source.ImageFond->ChargerFichier(false));

    model::TVarDiv cible;
    // These addresses are taken before the copy. DupliquerDans has to write into the sheet and
    // image the target already has, because replacing them would leave such pointers dangling.
    const model::T1Feuille* feuille = cible.Feuille.get();
    const model::TImageFond* fond = cible.ImageFond.get();
    source.DupliquerDans(cible);
    EXPECT_EQ(cible.Feuille.get(), feuille);
    EXPECT_EQ(cible.ImageFond.get(), fond);
    EXPECT_EQ(*cible.Feuille, *source.Feuille);
    EXPECT_EQ(cible.ImageFond->EcrireFichier(), source.ImageFond->EcrireFichier());
    EXPECT_EQ(cible.Origine1, (foundation::TPoint{100, 200}));
    EXPECT_EQ(cible.Origine2, (foundation::TPoint{-5, 7}));
    EXPECT_EQ(cible.Version.Haute, 7);
    // The copy shares the decoded picture instead of copying it.
    EXPECT_TRUE(cible.ImageFond->Gra->PartageAvec(*source.ImageFond->Gra));
}

TEST(DeleteRecords, BorrowedOrOwnedObjects) {
    model::TSegment segment({0, 0}, {100, 0}, 1, 2, model::TFace::fCu, 30);
    // Built from a plain pointer, the record borrows the segment, which must outlive it; built
    // from a unique_ptr, as further down, it owns it.
    const model::TDeleteS emprunt(true, &segment);
    EXPECT_EQ(emprunt.S, &segment);
    EXPECT_FALSE(emprunt.PossedeObjet());
    const std::unique_ptr<model::TDeleteS> copie = emprunt.Dupliquer();
    EXPECT_TRUE(copie->AutoConnect);
    EXPECT_TRUE(copie->PossedeObjet());
    ASSERT_NE(copie->S, &segment);
    EXPECT_EQ(copie->S->EcrireFichier(), segment.EcrireFichier());
    // Changed after the copy was made: the copy keeps 30, which proves it holds a segment of its
    // own. The later DupliquerDans sees the new 99.
    segment.Largeur = 99;
    EXPECT_EQ(copie->S->Largeur, 30);
    // Copying into a record that owns its segment replaces it.
    model::TDeleteS autre(false, std::make_unique<model::TSegment>());
    emprunt.DupliquerDans(autre);
    EXPECT_TRUE(autre.AutoConnect);
    EXPECT_EQ(autre.S->Largeur, 99);
    EXPECT_NE(autre.S, &segment);
    const model::TDeleteS vide;
    // A record without an object can be copied too, and gives another one without an object.
    EXPECT_EQ(vide.Dupliquer()->S, nullptr);

    model::TGuide g;
    g.ID1 = 4;
    const model::TDeleteG lien(false, &g);
    const auto copieG = lien.Dupliquer();
    EXPECT_FALSE(copieG->AutoConnect);
    ASSERT_NE(copieG->G, &g);
    EXPECT_EQ(copieG->G->ID1, 4);
    const model::TDeleteG propre(true, std::make_unique<model::TGuide>());
    EXPECT_TRUE(propre.PossedeObjet());
}

TEST(AncienFormat, OlderFilesAreRefusedWithAWarning) {
    struct Cas {
        const char* fichier;
        bool refuse;
    };
    const std::vector<Cas> cas{
        {"/d/carte.kv3", true},
        {"/d/CARTE.KV3", true},
        {"/d/carte.Kvy", true},
        {"/d/carte.kv5", false},
        {"/d/ancien.kv3/carte.kv5", false},
        {"/d/carte", false},
        {"/d/carte.kv30", false},
    };
    for (const Cas& c : cas) {
        // A new recorder for each file keeps the messages of one case out of the next.
        Messages m;
        // True means refused, and goes with exactly one message. Only the end of the file name
        // counts, in either case of letters: a .kv3 folder or a .kv30 ending is let through.
        EXPECT_EQ(model::VerifierAncienFormat(c.fichier), c.refuse) << c.fichier;
        if (c.refuse)
            EXPECT_EQ(m.Textes(),
                      std::vector<std::string>{
                          "Cette version de Korvalin ne peut ouvrir ce fichier\r"
                          "Voir l'aide aux rubriques:\r1 -  Les différentes versions\r"
                          "2 -  Aux utilisateurs de Korvalin 1.X à 4.X"})
                << c.fichier;
        else
            EXPECT_TRUE(m.Textes().empty()) << c.fichier;
    }
}

TEST(NatureFichier, KindAndPathComeFromTheSameArgument) {
    test_support::DossierTemporaire d;
    // The folder really exists, so a test for mere existence would take projet.tra for a transfer
    // file.
    std::filesystem::create_directory(d.Chemin() / "projet.tra");
    // The content is a single letter because the kind is decided from the name and from whether
    // the file is there.
    for (const char* f :
         {"carte.kv5", "liste.net", "schema.tra", "projet.tra/liste.net", "CARTE2.KV5"})
        picture_test::EcrireFichier(d.Fichier(f), "x");
    struct Cas {
        const char* nom;
        std::vector<std::string> arguments;
        int nature;
        std::string chemin; // "" when the path stays as it was
    };
    // The kinds are 3 for a board, 2 for a transfer file, 1 for a netlist and 0 for none. A board
    // wins over a netlist, and so does a transfer file, wherever they stand: in the first case the
    // netlist is given first and the board is still chosen.
    const std::vector<Cas> cas{
        {"board and netlist",
         {d.Fichier("liste.net"), d.Fichier("carte.kv5")},
         3,
         d.Fichier("carte.kv5")},
        // A board that does not exist gives the netlist, with the netlist's path.
        {"missing board and a netlist",
         {d.Fichier("absent.kv5"), d.Fichier("liste.net")},
         1,
         d.Fichier("liste.net")},
        {"transfer file",
         {d.Fichier("schema.tra"), d.Fichier("liste.net")},
         2,
         d.Fichier("schema.tra")},
        // A folder whose name ends like a transfer file is not one.
        {"netlist in a folder named .tra",
         {d.Fichier("projet.tra/liste.net")},
         1,
         d.Fichier("projet.tra/liste.net")},
        {"board in capitals", {d.Fichier("CARTE2.KV5")}, 3, d.Fichier("CARTE2.KV5")},
        {"missing files only", {d.Fichier("absent.kv5"), d.Fichier("absent.net")}, 0, ""},
        {"nothing", {}, 0, ""},
    };
    for (const Cas& c : cas) {
        foundation::DefinirLigneCommande(c.arguments);
        // A marker that no argument equals. When nothing usable is found the function must leave
        // it alone, which the cases show by an empty chemin.
        std::string chemin = "inchangé";
        EXPECT_EQ(model::NatureFichierParametre(chemin), c.nature) << c.nom;
        EXPECT_EQ(chemin, c.chemin.empty() ? std::string("inchangé") : c.chemin) << c.nom;
    }
    // The command line is shared by the whole process, so it is emptied for the tests that follow.
    foundation::DefinirLigneCommande(std::vector<std::string>{});
}

TEST(Declarations, Tables) {
    EXPECT_EQ(model::LargeursPiste.size(), 25u);
    EXPECT_EQ(model::LargeursPiste.front(), 20);
    EXPECT_EQ(model::LargeursPiste.back(), 500);
    EXPECT_TRUE(std::is_sorted(model::LargeursPiste.begin(), model::LargeursPiste.end()));
    // Inserting a mode before mSupprimer raises its value, so kNbMode has to rise with it or this
    // check fails.
    EXPECT_EQ(static_cast<int>(model::TMode::mSupprimer), model::kNbMode - 1);
    EXPECT_EQ(static_cast<int>(model::TMode::mMain), 24);
}

} // namespace
