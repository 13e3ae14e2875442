/*
 * Sends menu numbers to the main frame and checks what follows: windows opened, messages shown,
 * folders made, programs started and bars changed. A test first calls CreerCadre, since the frame
 * does not exist before that, and command 5000 then gives it a footprint window when it needs one.
 * File choices, typed names and the import dialog are supplied by callbacks, so a command runs to
 * its end without a user. The messages land in the fixture's shared list, which a test clears
 * between steps when it counts them again.
 */
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/text_helpers.h"
#include "tests/footprint/editor/frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace rividuzov_test;

class Commandes : public FixtureCadre {
protected:
    // Every entry below the folder, recursively.
    static std::vector<std::string> Contenu(const fs::path& dossier) {
        // The order of a directory walk is not specified, so the result is sorted to let two
        // listings be compared directly.
        std::vector<std::string> r;
        // With the error code, a folder that cannot be opened gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dossier, ec))
            r.push_back(e.path().string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

// The choice holds a footprint, a ZAZ file and another footprint. Only the first opens: the ZAZ
// file brings one warning and ends the loop, so c.cps is never reached. The folder is remembered
// all the same.
TEST_F(Commandes, OpeningStopsAtAZazFileAndNamesOtherFilesAsFootprints) {
    CreerCadre();
    for (const char* n : {"a.cps", "c.cps"})
        EcrireEmpreinte(Empreintes() + n);
    std::ofstream(Empreintes() + "b.zaz") << "ancien";
    choixOuvrir = {Empreintes() + "a.cps", Empreintes() + "b.zaz", Empreintes() + "c.cps"};
    frame->MenuFichierClick(5100);
    EXPECT_EQ(Fichiers(), std::vector<std::string>{Empreintes() + "a.cps"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte,
              "Cette version de Rividuzov ne peut ouvrir les fichiers ZAZ des anciennes "
              "versions.\rIl faut convertir les fichiers ZAZ au format CPS avec le programme "
              "KV4_vers_KV5.\rConsultez l'aide pour plus de détail.");
    EXPECT_EQ(messages[0].Type, foundation::TTypeMessage::Avertissement);
    EXPECT_EQ(frame->DossierEmpreinte, Empreintes());

    // Another extension: a new, empty footprint that will be saved as ".cps".
    choixOuvrir = {Empreintes() + "notes.txt"};
    frame->MenuFichierClick(5100);
    ASSERT_EQ(frame->Enfants().size(), 2u);
    // The newest window is the last one, after a.cps from the first part. The notes.txt path was
    // never written to disk, so the window cannot depend on reading it.
    footprint::TChild* c = frame->Enfants().back();
    EXPECT_EQ(c->FileName, Empreintes() + "notes.cps");
    EXPECT_TRUE(c->NewFile);
    EXPECT_EQ(c->Cp->LPa.Count(), 0);
}

TEST_F(Commandes, WithoutAWindowTheTableCommandsDoNothingButTheBarsOnesAct) {
    CreerCadre();
    const int tags[] = {16,  32,  34,  36,  51,  52,  53,  54,  55,  56,  57,  58,
                        59,  60,  70,  153, 154, 203, 204, 300, 301, 302, 304, 305,
                        401, 402, 403, 404, 405, 406, 407, 501, 502, 503, 504, 505,
                        506, 507, 600, 601, 602, 603, 604, 700, 701, 702, 999};
    // Each number goes through both handlers with no window open, so a handler that used the
    // active window without testing for it would fail here.
    for (int tag : tags) {
        frame->MenuClick(tag, true);
        frame->MenuEditionClick(tag);
    }
    for (int tag : {5200, 5300, 5400, 5500, 5600, 5700})
        frame->MenuFichierClick(tag);
    // Pending events are run first, so a window or a message that was only queued would be seen by
    // the checks.
    Evenements();
    EXPECT_TRUE(frame->Enfants().empty());
    EXPECT_TRUE(messages.empty());

    // 38 shows the seven bars again; 39 removes the layout and asks.
    for (QToolBar* b : frame->Barres())
        b->setVisible(false);
    frame->MenuClick(38, false);
    for (const char* n : {"Fichier", "Accrochage", "Ecran", "Nouveau", "Action", "Divers", "Bloc"})
        EXPECT_TRUE(frame->Barre(n)->isVisible()) << n;
    frame->MenuClick(39, false);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find("Voulez vous quitter maintenant ?"), std::string::npos);
    // The default answer is Non, so the frame survives the question and can still be asked for
    // this flag.
    EXPECT_TRUE(frame->SansSauverBarres());
}

// Small shell scripts take the place of the two programs in the bin folder, next to the executable
// path set by the fixture. Each writes the number of its arguments and then the arguments
// themselves.
TEST_F(Commandes, KorvalinAndGleamarkStartWithoutAnyArgument) {
    CreerCadre();
    for (const char* programme : {"korvalin", "gleamark"}) {
        SCOPED_TRACE(programme);
        const std::string trace = tmp.Fichier(std::string(programme) + ".args");
        const std::string exe = tmp.Fichier(std::string("bin/") + programme);
        // The script writes to a temporary name and renames it at the end, so the trace file
        // exists only once it is complete and the loop below cannot read half of it.
        std::ofstream(exe) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << trace << ".tmp'\n"
                           << "mv '" << trace << ".tmp' '" << trace << "'\n";
        fs::permissions(exe, fs::perms::owner_all);
        // These numbers belong to the tools handler; 5700 sent to the file handler makes a new
        // folder instead.
        frame->MenuOutilsClick(std::string(programme) == "korvalin" ? 5700 : 5800);
        // The program runs on its own, so the test polls for up to 100 times 50 ms, about 5
        // seconds. If no trace appears, the text read is empty and the comparison fails.
        for (int i = 0; i < 100 && !fs::exists(trace); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream f(trace);
        std::string lu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(lu, "0\n");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(Commandes, ANewFolderIsMadeOnlyUnderAPlainName) {
    CreerCadre();
    frame->MenuFichierClick(5000);
    const std::string parent = tmp.Fichier("bibliotheque/empreintes/");
    fs::create_directories(parent);
    foundation::OptionDossierCourant().KV_RepZaz1 = parent;
    // The first parent_path only drops the trailing slash; the second goes up to "bibliotheque".
    // Listing from there also catches a folder made beside the parent, as "../x" would do.
    const fs::path haut = fs::path(parent).parent_path().parent_path();
    const std::vector<std::string> avant = Contenu(haut);
    std::string saisi;
    // The lambda reads saisi by reference, so changing that variable is enough to type another
    // name at the next command.
    frame->SaisirTexte = [&](QWidget*, const std::string& libelle, std::string& texte) {
        EXPECT_EQ(libelle, "Nom du nouveau dossier Rividuzov:");
        texte = saisi;
        return true;
    };
    // The list mixes path separators, dot names, device names in varied case or with an extension,
    // control characters and the empty name. The literal "a\x01" is split from "b" because a hex
    // escape would otherwise take the b as one more digit.
    for (const char* nom : {"../x", "a/b", "a\\b", "..", ".", "con", "Nul.txt", "com1", "LPT9",
                            "a\x01"
                            "b",
                            "a\x7f", ""}) {
        SCOPED_TRACE(nom);
        messages.clear();
        saisi = nom;
        frame->MenuFichierClick(5700);
        ASSERT_EQ(messages.size(), 1u);
        // A search from position 0 that returns 0 means that the message starts with this text.
        // The reason that follows the parenthesis is left free.
        EXPECT_EQ(messages[0].Texte.rfind(saisi + ": Ce nom de dossier n'est pas valide.\r(", 0),
                  0u)
            << messages[0].Texte;
        EXPECT_EQ(Contenu(haut), avant);
    }
    messages.clear();
    saisi = "Connecteurs";
    frame->MenuFichierClick(5700);
    EXPECT_TRUE(fs::is_directory(parent + "Connecteurs"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, parent + "Connecteurs: Dossier créé avec succès.");
    // Once more: it exists, so it cannot be made.
    messages.clear();
    frame->MenuFichierClick(5700);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, parent + "Connecteurs: Erreur à la création de ce dossier.");
}

TEST_F(Commandes, TheImportHandsOneDrawingToTheImportDialogAndOpenStillTakesSeveralFiles) {
    CreerCadre();
    std::vector<bool> plusieurs;
    // This replaces the fixture's callback in order to record whether several files may be chosen.
    // TearDown puts the earlier dialogs back.
    footprint::DialoguesFichier().Ouvrir = [&](QWidget*, const std::string&, const std::string&,
                                               bool p) {
        plusieurs.push_back(p);
        return choixOuvrir;
    };
    std::string recu;
    frame->DialogueCAO = [&](footprint::TMDI& f, const std::string& dessin) {
        EXPECT_EQ(&f, frame.get());
        recu = dessin;
        return nullptr;
    };
    const std::string dessin = tmp.Fichier("dessins/plan.dxf");
    choixOuvrir = {dessin};
    frame->MenuFichierClick(5150);
    EXPECT_EQ(recu, dessin);
    EXPECT_EQ(frame->DossierCAO, tmp.Fichier("dessins/"));
    choixOuvrir = {};
    frame->MenuFichierClick(5100);
    // The import asked for a single file and the open command for several. The second choice was
    // empty, yet the request itself is recorded.
    EXPECT_EQ(plusieurs, (std::vector<bool>{false, true}));
}

TEST_F(Commandes, EveryBarButtonHasAPictureAndTheBarsAreCustomisedWithoutAWindow) {
    CreerCadre();
    // Without the theme the icons would be null and every button would be reported, so the test
    // stops here with the real cause.
    ASSERT_TRUE(QIcon::hasThemeIcon("document-open")) << "the Adwaita icon theme is missing";
    std::vector<std::string> sansImage;
    for (QToolBar* b : frame->Barres()) {
        if (!b->isVisible() || b->objectName() == "Menu principal")
            continue;
        // Separators and actions shown by another kind of widget are left out, since they have no
        // button to put a picture on.
        for (QAction* a : b->actions())
            if (!a->isSeparator() && qobject_cast<QToolButton*>(b->widgetForAction(a)) != nullptr &&
                a->icon().isNull())
                sansImage.push_back(a->objectName().toStdString());
    }
    EXPECT_TRUE(sansImage.empty()) << testing::PrintToString(sansImage);
    // Equal cache keys show that the action holds the theme's icon and not just some picture.
    EXPECT_EQ(frame->findChild<QAction*>("MenuOuvrir")->icon().cacheKey(),
              QIcon::fromTheme("document-open").cacheKey());

    // "Personnaliser...": a box per bar shows or hides it at once.
    bool vu = false;
    // The handler is set before the command because the dialog is modal and MenuClick would not
    // return until it closes. If the cast fails, only the lambda is left, and vu stays false to
    // fail the test.
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        vu = d->windowTitle() == "Personnaliser";
        if (auto* cb = d->findChild<QCheckBox*>("Nouveau"))
            cb->setChecked(false);
        // The dialog is rejected on purpose: the bar must stay hidden, since the box acts when it
        // is changed and not when the dialog is accepted.
        d->reject();
    });
    frame->MenuClick(40, false);
    EXPECT_TRUE(vu);
    EXPECT_FALSE(frame->Barre("Nouveau")->isVisible());
    EXPECT_TRUE(frame->Barre("Fichier")->isVisible());
}

TEST_F(Commandes, TheUnitButtonGoesFromMmToCmToGridStepsAndBack) {
    CreerCadre();
    QAction* unite = frame->findChild<QAction*>("BtnUnite");
    ASSERT_NE(unite, nullptr);
    // With no window there is no unit to change, so the button is disabled, and triggering it
    // would do nothing.
    EXPECT_FALSE(unite->isEnabled());
    frame->MenuFichierClick(5000);
    footprint::TChild* c = frame->ActiveChild();
    ASSERT_NE(c, nullptr);
    using foundation::TUnite;
    c->Unite = TUnite::uMm;
    // Starting from uMm, three presses give uCm, uPas and uMm again, so the last step checks the
    // return to the start.
    for (TUnite attendue : {TUnite::uCm, TUnite::uPas, TUnite::uMm}) {
        unite->trigger();
        EXPECT_EQ(c->Unite, attendue);
    }
}

TEST_F(Commandes, ARightClickOnAReadOutOpensTheWindowsRulerMenu) {
    CreerCadre();
    frame->MenuFichierClick(5000);
    footprint::TChild* c = frame->ActiveChild();
    ASSERT_NE(c, nullptr);
    QMenu* menu = c->PpMenuRegle;
    ASSERT_NE(menu, nullptr);
    for (QLabel* panneau : {frame->Pan0, frame->Pan1}) {
        QTest::mouseClick(panneau, Qt::RightButton);
        EXPECT_TRUE(menu->isVisible());
        // The menu is hidden before the next panel, otherwise the second check would pass on the
        // menu left open by the first. It also makes the check on Pan2 meaningful.
        menu->hide();
    }
    QTest::mouseClick(frame->Pan2, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
}

} // namespace
