// Saving a footprint window: the checks and their questions in order, Save
// and Save As (the window takes a new name only once written there, another
// file is replaced only when the user says so), and the close question.
#include "frame_fixture.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

namespace rividuzov_test {
namespace {

// Fixture that scripts both sides of a save: choixSauver supplies the paths the file dialog
// returns, and repondre, set by each test, answers the message boxes, whose texts collect in
// messages. No real dialog opens, so a test fixes its answers first, calls the save or the close,
// then reads the window's state and the file on disk.
class Sauvegarde : public FixtureCadre {
protected:
    // Paths handed out front to back, one per save dialog; each is used up once returned.
    std::vector<std::string> choixSauver;

    void SetUp() override {
        FixtureCadre::SetUp();
        footprint::DialoguesFichier().Sauver = [this](QWidget*, const std::string&,
                                                      const std::string&) {
            // An exhausted queue gives an empty path, which the editor takes as a cancelled
            // dialog. A test that expects no dialog, or a cancelled one, just leaves the queue
            // empty.
            if (choixSauver.empty())
                return std::string();
            std::string r = choixSauver.front();
            choixSauver.erase(choixSauver.begin());
            return r;
        };
        CreerCadre();
    }

    // The new window is the last of Enfants(), so this holds even when others are already open.
    footprint::TChild* Nouvelle() {
        frame->Item(5000, "MenuFichierClick")->trigger();
        return frame->Enfants().back();
    }

    // Callers vary only the number and the position, the two values that the duplicate questions
    // compare.
    static void AjouterPastille(model::TComposant& c, int32_t numero, model::TPoint position) {
        auto p = std::make_unique<model::TPastille>();
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
        p->DimTP = {80, 80, model::TForme::fRonde};
        p->Numero = numero;
        p->Pos = position;
        c.LPa.Add(std::move(p));
    }

    // Texts in the order they were shown, so one comparison checks both the wording and the
    // sequence.
    std::vector<std::string> Questions() const {
        std::vector<std::string> r;
        for (const foundation::TMessage& m : messages)
            r.push_back(m.Texte);
        return r;
    }
};

TEST_F(Sauvegarde, UneEmpreinteNeuveDemandeUnNomPuisPoseSesQuestionsDansLOrdre) {
    footprint::TChild* c = Nouvelle();
    const std::string f = Empreintes() + "neuve.cps";
    choixSauver = {f};
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    ASSERT_TRUE(c->MenuFichierSauver());
    EXPECT_EQ(Questions(), (std::vector<std::string>{
                               "Ce composant ne contient aucune pastille.\r\rPoursuivre  ?",
                               "L'origine du composant n'est pas positionnée.\r\rPoursuivre  ?",
                               "L'abréviation du composant n'est pas définie.\r\rPoursuivre  ?"}));
    EXPECT_TRUE(fs::exists(f));
    EXPECT_EQ(c->FileName, f);
    EXPECT_FALSE(c->NewFile);
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier[0], f);
    // Saved once, "Sauver" writes to the same file without a dialog.
    messages.clear();
    // The single scripted path is already used up: had a dialog opened here, it would have counted
    // as cancelled and the save would have failed.
    ASSERT_TRUE(c->MenuFichierSauver());
    // The footprint still lacks pads, origin and designator, so the same three questions return;
    // there is no fourth about replacing the window's own file.
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(Sauvegarde, NonAUneQuestionLaisseLeFichierIntact) {
    struct Cas {
        const char* question;
        std::function<void(model::TComposant&)> preparer;
    } cas[] = {
        {"Ce composant comporte 2 pastilles de même numéro.\r( Numéro 1 )\r\rPoursuivre  ?",
         [](model::TComposant& c) {
             // Same number at two positions, so only the number check can object.
             AjouterPastille(c, 1, {1000, 1000});
             AjouterPastille(c, 1, {2000, 1000});
         }},
        {"Ce composant comporte 2 pastilles à la même position.\r( Numéro 1, Numéro  2 )"
         "\r\rPoursuivre  ?",
         [](model::TComposant& c) {
             // Two numbers at one position, the reverse case.
             AjouterPastille(c, 1, {1000, 1000});
             AjouterPastille(c, 2, {1000, 1000});
         }},
        {"L'origine du composant n'est pas positionnée.\r\rPoursuivre  ?",
         [](model::TComposant& c) {
             // A single pad gets past the pad checks and leaves the origin unset.
             AjouterPastille(c, 1, {1000, 1000});
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.question);
        const std::string f = Empreintes() + "a.cps";
        EcrireEmpreinte(f);
        const std::string avant = test_support::LireFichier(f);
        footprint::TChild* c = frame->CreerFenetre(2, f);
        // Swapping Cp directly goes around the window's own commands, so the unsaved mark is set
        // by hand below.
        c->Cp = std::make_unique<model::TComposant>();
        k.preparer(*c->Cp);
        c->MarquerNonSauve();
        messages.clear();
        repondre = [&k](const foundation::TMessage& m) {
            // Yes to the other questions lets the save reach the one under test, and No must stop
            // it there, making it the last message.
            return m.Texte == k.question ? TReponseMessage::Non : TReponseMessage::Oui;
        };
        EXPECT_FALSE(c->MenuFichierSauver());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().Texte, k.question);
        EXPECT_EQ(test_support::LireFichier(f), avant);
        EXPECT_TRUE(c->Dirty);
        repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
        // With Dirty cleared the close has nothing to ask, and the window is gone before the next
        // case reopens the same file.
        c->Dirty = false;
        c->parentWidget()->close();
        Evenements();
    }
}

// Run as an unprivileged user (root ignores the folder's rights).
TEST_F(Sauvegarde, UnSauverSousEchoueGardeLAncienNom) {
    if (test_support::RejoueSansDroits())
        return;
    footprint::TChild* c = Nouvelle();
    // Pad, origin and designator are all set so that no check asks anything; the later count of
    // one message is then the replacement question alone.
    AjouterPastille(*c->Cp, 1, {1524, 762});
    c->Cp->Origine = {1524, 762};
    c->Cp->Divers.Designator = "R";
    c->MarquerNonSauve();
    const std::string ancien = c->FileName;
    // A read-only folder.
    const std::string lecture = Empreintes() + "lecture/";
    fs::create_directories(lecture);
    // Without the write right the folder can be entered but no file created in it.
    fs::permissions(lecture, fs::perms::owner_read | fs::perms::owner_exec);
    choixSauver = {lecture + "x.cps"};
    EXPECT_FALSE(c->MenuFichierSauverSous());
    // Rights come back before the fatal assertion, which could otherwise leave a folder that
    // cannot be cleaned up.
    fs::permissions(lecture, fs::perms::owner_all);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().Texte.find("Ce dossier est en lecture seule"), std::string::npos);
    EXPECT_EQ(c->FileName, ancien);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(c->NewFile);
    EXPECT_FALSE(fs::exists(lecture + "x.cps"));
    // The next "Sauver" asks for a name again; another file of that name is
    // replaced only on Yes.
    const std::string autre = Empreintes() + "autre.cps";
    EcrireEmpreinte(autre);
    const std::string avant = test_support::LireFichier(autre);
    messages.clear();
    choixSauver = {autre};
    // No answer has been scripted in this test yet; the fixture's default does not count as Yes,
    // so the file stays.
    EXPECT_FALSE(c->MenuFichierSauver());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find("Ce fichier existe déjà."), std::string::npos);
    EXPECT_EQ(test_support::LireFichier(autre), avant);
    EXPECT_EQ(c->FileName, ancien);
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    // The refused attempt used up its path, so it is queued again.
    choixSauver = {autre};
    EXPECT_TRUE(c->MenuFichierSauver());
    EXPECT_EQ(c->FileName, autre);
    EXPECT_NE(test_support::LireFichier(autre), avant);
    EXPECT_EQ(frame->dxBarListItemFenetre->itemText(0).toStdString(), autre);
}

TEST_F(Sauvegarde, FermerUneEmpreinteModifiee) {
    footprint::TChild* c = Nouvelle();
    c->MarquerNonSauve();
    // Yes, then the save dialog cancelled: the window stays.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    EXPECT_FALSE(c->parentWidget()->close());
    // The footprint is empty, yet no question about pads or origin appears: the name is asked
    // before the checks, and cancelling there ends the save.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "\" Rividuzov 0 \"\r\rCe fichier a été modifié, mais pas "
                                 "sauvé.\r\rSauver ce fichier ?");
    EXPECT_EQ(messages[0].Boutons, foundation::TBoutonsMessage::OuiNonAnnuler);
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Annuler; };
    EXPECT_FALSE(c->parentWidget()->close());
    EXPECT_EQ(frame->Enfants().size(), 1u);
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    EXPECT_TRUE(c->parentWidget()->close());
    // The closed window leaves Enfants() only once pending events have run.
    Evenements();
    EXPECT_TRUE(frame->Enfants().empty());
}

} // namespace
} // namespace rividuzov_test

namespace rividuzov_test {
namespace {

using Lecture = FixtureCadre;

TEST_F(Lecture, UnFichierAbsentLaisseUneFenetreVideHorsDesFichiersRecents) {
    CreerCadre();
    const std::string absent = Empreintes() + "absente.cps";
    const std::string lu = Empreintes() + "lue.cps";
    EcrireEmpreinte(lu);
    footprint::TChild* c = frame->CreerFenetre(2, absent);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "\" " + absent + " \"\r\rCe fichier est introuvable.");
    EXPECT_EQ(c->Cp->LPa.Count(), 0);
    EXPECT_EQ(frame->Enfants().size(), 1u);
    // The failed read must not take a slot; the first slot is filled only by the file that was
    // really read.
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier[0], "");
    frame->CreerFenetre(2, lu);
    EXPECT_EQ(footprint::OptionCourante().ListeDernierFichier[0], lu);
    EXPECT_EQ(footprint::OptionCourante().ListeDernierDossier[0], Empreintes());
}

} // namespace
} // namespace rividuzov_test
