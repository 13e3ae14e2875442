// What the tests of Rividuzov's windows share: settings, footprints and the
// private runtime folder in a temporary home, the options in force put back
// after each test, a recorder of the message routine that answers as the
// test says, scripted open dialogs, and the main frame.
#pragma once

#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "model/component.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rividuzov_test {

namespace fs = std::filesystem;
using foundation::TReponseMessage;

// Each test gets its own home, options and message routine. SetUp saves what is in force before
// replacing it and TearDown puts it back, so tests in one process do not affect each other through
// these settings.
class FixtureCadre : public ::testing::Test {
protected:
    // It must stay the first member: the variables below take their paths from it, and members are
    // destroyed in reverse order, so the folder outlives them.
    test_support::DossierTemporaire tmp;
    test_support::VariableTemporaire home{"HOME", tmp.Fichier("home")};
    test_support::VariableTemporaire config{"XDG_CONFIG_HOME", tmp.Fichier("config")};
    test_support::VariableTemporaire donnees{"XDG_DATA_HOME", tmp.Fichier("data")};
    test_support::VariableTemporaire documents{"XDG_DOCUMENTS_DIR", tmp.Fichier("documents")};
    test_support::VariableTemporaire execution{"XDG_RUNTIME_DIR", tmp.Fichier("run")};
    std::string ancienExe;
    footprint::TOption ancienneOption;
    foundation::TOptionDossier ancienDossier;
    foundation::TSortieMessages ancienneSortie;
    footprint::TDialoguesFichier ancienDialogues;

    // Every message shown, and the answer each one gets (Non by default).
    std::vector<foundation::TMessage> messages;
    // The message routine calls this at the time of each message, so a test can change the answer
    // halfway through.
    std::function<TReponseMessage(const foundation::TMessage&)> repondre =
        [](const foundation::TMessage&) { return TReponseMessage::Non; };
    // The scripted dialog returns this list at every call until the test changes it; an empty list
    // means that nothing was chosen.
    std::vector<std::string> choixOuvrir;
    // Null until CreerCadre is called.
    std::unique_ptr<footprint::TMDI> frame;

    std::string Empreintes() const { return tmp.Fichier("empreintes/"); }

    void SetUp() override {
        for (const char* d : {"home", "config", "data", "documents", "bin", "empreintes"})
            fs::create_directories(tmp.Chemin() / d);
        fs::create_directories(tmp.Chemin() / "run");
        // The runtime folder has to be private to its owner, as the XDG convention requires.
        fs::permissions(tmp.Chemin() / "run", fs::perms::owner_all);
        ancienExe = foundation::CheminExe();
        foundation::DefinirCheminExe(tmp.Fichier("bin/rividuzov"));
        foundation::InitialiserVersion(foundation::TSoft::ZAZ);
        // The copies must be taken before the defaults are written over the options in force.
        ancienneOption = footprint::OptionCourante();
        ancienDossier = foundation::OptionDossierCourant();
        footprint::OptionParDefaut(footprint::OptionCourante());
        footprint::OptionParDefaut(footprint::OptionDefaut());
        foundation::DossiersParDefaut(foundation::OptionDossierDefaut(), foundation::TSoft::KV);
        foundation::OptionDossierCourant() = foundation::OptionDossierDefaut();
        // No association question in the tests.
        footprint::OptionCourante().Demarre.VerifierEXT = false;
        // The call returns the routine that was in place, which TearDown needs to restore it.
        ancienneSortie = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages.push_back(m);
            return repondre(m);
        });
        ancienDialogues = footprint::DialoguesFichier();
        footprint::DialoguesFichier().Ouvrir =
            [this](QWidget*, const std::string&, const std::string&, bool) { return choixOuvrir; };
    }

    void TearDown() override {
        // The frame goes first, while the options and the routines that capture this fixture are
        // still in place for anything its destruction triggers.
        frame.reset();
        footprint::DialoguesFichier() = ancienDialogues;
        foundation::DefinirSortieMessages(ancienneSortie);
        footprint::OptionCourante() = ancienneOption;
        foundation::OptionDossierCourant() = ancienDossier;
        foundation::DefinirCheminExe(ancienExe);
    }

    // SetUp does not call this, so a test can adjust options or write files before the frame reads
    // them.
    void CreerCadre() {
        frame = std::make_unique<footprint::TMDI>();
        frame->resize(900, 640);
        frame->show();
        Evenements();
    }

    // A footprint file of ours (one pad) at that path.
    static void EcrireEmpreinte(const std::string& chemin) {
        // The pad is 180 wide on both sides with a size of 80 in DimTP. It is moved into the
        // component, so p is null after Add.
        auto p = std::make_unique<model::TPastille>();
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
        p->DimTP = {80, 80, model::TForme::fRonde};
        model::TComposant c;
        c.LPa.Add(std::move(p));
        c.EcrireFichier(chemin, foundation::VersionLogiciel());
    }

    static void Evenements() {
        // Handling an event may post others, so several passes are made to let the windows settle.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // The names follow the order of the frame's windows, so a test can compare them with an exact
    // list.
    std::vector<std::string> Fichiers() const {
        std::vector<std::string> r;
        for (footprint::TChild* c : frame->Enfants())
            r.push_back(c->FileName);
        return r;
    }
};

// The frame with one new footprint window of largeur x hauteur.
class FixtureFenetre : public FixtureCadre {
protected:
    // The fixture does not own this window; the pointer is good only while the frame keeps it.
    footprint::TChild* c = nullptr;
    void OuvrirFenetre(int largeur = 500, int hauteur = 400) {
        CreerCadre();
        // The window is opened through the menu action, as a user would do, and the newest window
        // is the last in the list.
        frame->Item(5000, "MenuFichierClick")->trigger();
        c = frame->Enfants().back();
        c->resize(largeur, hauteur);
    }
    void SetUp() override {
        // The folders, options and message routine must be ready before the frame is created.
        FixtureCadre::SetUp();
        OuvrirFenetre();
    }
};

} // namespace rividuzov_test
