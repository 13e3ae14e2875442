#include "board/dialogs/mask_paste_dialog.h"
#include "dialogs_fixture.h"
#include "foundation/ui/number_entry.h"
#include "model/board_document.h"
#include "platform/file_bytes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;
using dialogs::TDlg109;
using dialogs::TGenreDerive;
using ui_test::EnregistreurMessages;

std::unique_ptr<model::TComposant> UnePastille(model::TSetFace face, int32_t diametre, int32_t trou,
                                               model::TPoint pos, bool via) {
    model::TPastille p;
    p.Face = face;
    p.DimCu = p.DimCo = {diametre, diametre, model::TForme::fRonde};
    p.DimTP = {trou, trou, model::TForme::fRonde};
    auto c = std::make_unique<model::TComposant>();
    c->DefinirCommePastille(p, model::TFormeContour::fcAucun, via, false);
    c->GetPastille(0)->Face = face;
    c->Positionner(pos);
    return c;
}

// A through pad of 1.8 mm, a surface-mount pad of 1.8 mm, a via, an outline
// and a track (which the derived boards leave out).
void Remplir(model::TVardo& vd, bool avecCMS = true) {
    vd.ListC.AddNewComposant(UnePastille(model::kSetCuCo, 180, 80, {1000, 1000}, false));
    if (avecCMS)
        vd.ListC.AddNewComposant(UnePastille(model::kSetCu, 180, 0, {2000, 1000}, false));
    vd.ListC.AddNewComposant(UnePastille(model::kSetCuCo, 100, 40, {3000, 1000}, true));
    vd.ListB.Add(
        std::make_unique<model::TBordure>(model::TPoint{0, 0}, model::TPoint{5000, 0}, 20));
    vd.ListS.Add(std::make_unique<model::TSegment>(
        model::TPoint{1000, 1000}, model::TPoint{2000, 1000}, 0, 1, model::TFace::fCu, 50));
}

int NbTraversees(const model::TVardo& vd) {
    int n = 0;
    for (const model::TComposant* c : vd.ListC)
        n += c->IsTraverse() ? 1 : 0;
    return n;
}

TEST(VardoDerive, MaskGrowsAndPasteShrinksThePadsAndDropsTheRest) {
    model::TVardo vd{model::TCVis{}};
    Remplir(vd);
    dialogs::TReglagesDerive r;
    auto vernis = dialogs::CreerVardoDerive(vd, r, "/x/carte_épargne.kv5");
    EXPECT_EQ(vernis->FileName, "/x/carte_épargne.kv5");
    EXPECT_EQ(vernis->ListS.Count(), 0);
    EXPECT_EQ(vernis->ListB.Count(), 1);
    ASSERT_EQ(vernis->ListC.Count(), 2); // vias covered
    EXPECT_EQ(vernis->ListC.GetComposant(0)->GetPastille(0)->DimCu.L, 240);
    EXPECT_EQ(vernis->ListC.GetComposant(0)->GetPastille(0)->DimTP.L, 0);
    EXPECT_EQ(vd.ListC.GetComposant(0)->GetPastille(0)->DimCu.L, 180); // source untouched

    r.Genre = TGenreDerive::Encre;
    r.UniquementCMS = false;
    auto encre = dialogs::CreerVardoDerive(vd, r, "e.kv5");
    EXPECT_EQ(encre->ListC.GetComposant(0)->GetPastille(0)->DimCu.L, 120);
    // Vias and through pads: ink on the vias keeps them, reduced; without it
    // they go; with surface-mount pads only they go in any case.
    struct Cas {
        bool traversees, cms;
        int composants, vias;
    };
    for (const Cas& k : {Cas{true, false, 3, 1}, Cas{false, false, 2, 0}, Cas{true, true, 1, 0},
                         Cas{false, true, 1, 0}}) {
        r.Traversees = k.traversees;
        r.UniquementCMS = k.cms;
        auto b = dialogs::CreerVardoDerive(vd, r, "e.kv5");
        EXPECT_EQ(b->ListC.Count(), k.composants) << k.traversees << k.cms;
        EXPECT_EQ(NbTraversees(*b), k.vias) << k.traversees << k.cms;
        if (k.vias == 1) {
            EXPECT_EQ(b->ListC.GetComposant(2)->GetPastille(0)->DimCu.L, 40);
        }
    }
    // A through-hole board with surface-mount pads only: the outline alone.
    model::TVardo tht{model::TCVis{}};
    Remplir(tht, false);
    r.UniquementCMS = true;
    auto vide = dialogs::CreerVardoDerive(tht, r, "e.kv5");
    EXPECT_EQ(vide->ListC.Count(), 0);
    EXPECT_EQ(vide->ListB.Count(), 1);
}

TEST(VardoDerive, NamesAndRefusedTargets) {
    EXPECT_EQ(dialogs::NomFichierDerive("/a/carte.kv5", TGenreDerive::Vernis), "carte_épargne.kv5");
    EXPECT_EQ(dialogs::NomFichierDerive("/a/carte.kv5", TGenreDerive::Encre), "carte_encre.kv5");
    EXPECT_FALSE(dialogs::RefusCibleDerivee("", "a.kv5", {}).empty());
    EXPECT_FALSE(dialogs::RefusCibleDerivee("/a", "", {}).empty());
    EXPECT_FALSE(dialogs::RefusCibleDerivee("/a", "b/c.kv5", {}).empty());
    EXPECT_FALSE(dialogs::RefusCibleDerivee("/a", "carte.kv5", {"/a/./carte.kv5"}).empty());
    EXPECT_TRUE(dialogs::RefusCibleDerivee("/a", "carte_encre.kv5", {"/a/carte.kv5"}).empty());
}

class Dlg109 : public FixtureDialogues {
protected:
    model::TVardo vd{model::TCVis{}};
    std::vector<std::string> ouverts;
    std::unique_ptr<TDlg109> Ouvrir() {
        Remplir(vd);
        vd.FileName = tmp.Fichier("carte.kv5");
        vd.EcrireFichier();
        ouverts = {vd.FileName};
        auto dlg = std::make_unique<TDlg109>(vd);
        dlg->VardosOuverts = [this] { return ouverts; };
        dlg->OuvrirVardo = [this](const std::string& f) { ouverts.push_back(f); };
        dlg->show();
        return dlg;
    }
};

TEST_F(Dlg109, BothBoardsAreWrittenBesideTheBoardOpenedAndReadBack) {
    auto dlg = Ouvrir();
    EXPECT_EQ(dlg->Edit10->text().toStdString(), "carte_épargne.kv5");
    EXPECT_EQ(dlg->Edit110->text().toStdString(), "carte_encre.kv5");
    EnregistreurMessages messages;
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Vernis));
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Encre));
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(ouverts.size(), 3u);
    for (const char* nom : {"carte_épargne.kv5", "carte_encre.kv5"}) {
        model::TVardo relu{model::TCVis{}};
        relu.FileName = tmp.Fichier(nom);
        ASSERT_NO_THROW(relu.LireFichier()) << nom;
        EXPECT_GT(relu.ListC.Count(), 0) << nom;
        EXPECT_EQ(relu.ListS.Count(), 0) << nom;
    }
}

TEST_F(Dlg109, TheBoardsOwnFileAndAnExistingFileAnsweredNoAreLeftAlone) {
    auto dlg = Ouvrir();
    const std::string avant = platform::LireOctetsFichier(vd.FileName);
    dlg->Edit10->setText("carte.kv5");
    {
        EnregistreurMessages messages(foundation::TReponseMessage::Oui);
        EXPECT_FALSE(dlg->Generer(TGenreDerive::Vernis));
        ASSERT_EQ(messages.messages.size(), 1u);
    }
    EXPECT_EQ(platform::LireOctetsFichier(vd.FileName), avant);
    const std::string existant = tmp.Fichier("carte_encre.kv5");
    platform::EcrireOctetsFichier(existant, "x");
    {
        EnregistreurMessages messages(foundation::TReponseMessage::Non);
        EXPECT_FALSE(dlg->Generer(TGenreDerive::Encre));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].Type, foundation::TTypeMessage::Confirmation);
    }
    EXPECT_EQ(platform::LireOctetsFichier(existant), "x");
    EXPECT_EQ(ouverts.size(), 1u);
}

TEST_F(Dlg109, ABoardNeverSavedHasNoFolderToWriteInto) {
    auto dlg = Ouvrir();
    vd.FileName.clear();
    EnregistreurMessages messages;
    EXPECT_FALSE(dlg->Generer(TGenreDerive::Vernis));
    ASSERT_EQ(messages.messages.size(), 1u);
    dlg->RB320->setChecked(true);
    dlg->Edit320->setText(QString::fromStdString(tmp.Fichier("")));
    EXPECT_TRUE(dlg->Generer(TGenreDerive::Vernis));
    EXPECT_TRUE(fs::exists(tmp.Fichier("carte_épargne.kv5")));
}

// A 0402 pad of 0.5 x 0.6 mm has nothing left after the default 0.3 mm
// reduction: the paste board is made, and the user is told which pads vanished.
TEST_F(Dlg109, PadsThePasteReductionMakesVanishAreListed) {
    for (int numero : {1, 2}) {
        auto c = UnePastille(model::kSetCu, 50, 0, {4000 + 100 * numero, 1000}, false);
        c->GetPastille(0)->DimCu = c->GetPastille(0)->DimCo = {50, 60, model::TForme::fRect};
        c->GetPastille(0)->Numero = numero;
        c->Champ[1].Text = "C" + std::to_string(numero);
        vd.ListC.AddNewComposant(std::move(c));
    }
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Vernis));
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_TRUE(dlg->Generer(TGenreDerive::Encre));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Pastilles sans encre, leur taille étant inférieure à la réduction ( 2 ):\r"
              "C1: Pastille 1\rC2: Pastille 2");
    EXPECT_EQ(ouverts.size(), 3u);
}

} // namespace
