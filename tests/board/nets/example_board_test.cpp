// The example board the programs install: the shipped file is the one its
// generator writes, the board analysis finds nothing wrong on it, and a
// ground plane whose copper reaches the pads of other nets is reported by
// the clearance check.
#include "board/nets/autorouter.h"
#include "board/nets/connectivity_service.h"
#include "model/board_nets.h"
#include "foundation/text_file.h"
#include "foundation/wait_progress.h"
#include "model/ground_planes.h"
#include "tests/support/example_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace {

using model::TPlanMasse;
using model::TTipePlanMasse;
using model::TVardo;

const std::string kExemple = std::string(KV_TEST_DATA) + "/../../data/examples/exemple.kv5";

class ExempleLivre : public ::testing::Test {
protected:
    void SetUp() override {
        nets::EnregistrerServiceConnectivite();
        foundation::CalculInterrompu = false;
        vd = std::make_unique<TVardo>(model::TCVis{});
        vd->FileName = kExemple;
        vd->LireFichier();
    }
    test_support::JournalTest journal;
    test_support::DossierTemporaire dossier;
    std::unique_ptr<TVardo> vd;

    // The clearance check of the whole board at class 3: its result and the
    // pads it highlights, as "pad of designator".
    bool DRC(std::set<std::string>& pastilles) {
        model::TVueObjet<model::TPastille> lp;
        model::TVueObjet<model::TSegment> ls;
        model::TVueObjet<model::TBordure> lb;
        const bool alerte = model::AnalyseDRC(*vd, lp, ls, lb, false, 31, {}, false);
        for (const model::TPastille* p : lp)
            pastilles.insert(std::to_string(p->Numero) + " de " +
                             model::NomComposant(*vd->ListC.PastilleExiste(p)));
        return alerte;
    }
    TPlanMasse& Plan() { return *vd->ListP.Items(0); }
};

TEST_F(ExempleLivre, LeFichierLivreEstCeluiQueLeGenerateurEcrit) {
    auto genere = test_support::ConstruireExemple(std::string(KV_TEST_DATA) +
                                                  "/../../data/footprints");
    genere->FileName = dossier.Fichier("exemple.kv5");
    genere->EcrireFichier();
    EXPECT_EQ(test_support::LireFichier(genere->FileName), test_support::LireFichier(kExemple))
        << "kv_ecrire_exemple data/footprints data/examples/exemple.kv5 writes it again";
}

TEST_F(ExempleLivre, UnCircuitCompletSansErreurDAnalyse) {
    EXPECT_EQ(vd->ListC.Count(), 8);
    EXPECT_GT(vd->ListS.Count(), 0);
    EXPECT_GT(vd->ListT.Count(), 0);
    EXPECT_EQ(vd->ListB.Count(), 4);
    std::set<model::TFace> faces;
    for (const model::TSegment* s : vd->ListS)
        faces.insert(s->Face);
    EXPECT_EQ(faces, (std::set<model::TFace>{model::TFace::fCu, model::TFace::fCo}));
    // The plane is cleared around the pads of the other nets and joins its
    // own through thermal reliefs.
    ASSERT_EQ(vd->ListP.Count(), 1);
    int liberes = 0, thermiques = 0;
    for (const model::TPM_Pastille* z : Plan().ListPMP)
        ++(z->Gerber == model::TPGerber::gNone ? liberes : thermiques);
    EXPECT_EQ(thermiques, 5);
    EXPECT_EQ(liberes, 17);
    EXPECT_GT(Plan().ListPMS.Count(), 0);

    std::set<std::string> pastilles;
    EXPECT_FALSE(DRC(pastilles));
    EXPECT_TRUE(pastilles.empty());
    std::string page;
    for (const std::string& l : journal.Lignes())
        page += l + "\n";
    EXPECT_NE(page.find("Aucune erreur DRC"), std::string::npos) << page;

    const std::string rap = dossier.Fichier("exemple.rap");
    ASSERT_TRUE(model::CreerRapportRAP(*vd, rap));
    std::string rapport;
    for (const std::string& l : foundation::LireLignesFichier(rap))
        rapport += l + "\n";
    for (const char* faute : {"chevauchant", "de même nom", "assimilées"})
        EXPECT_EQ(rapport.find(faute), std::string::npos) << rapport;
}

// The router's checks let it run on either face: every pad on the routing
// pitch and inside the outline, no text on a copper face.
TEST_F(ExempleLivre, LeRouteurAccepteLeVardo) {
    for (const bool cuivre : {true, false}) {
        SCOPED_TRACE(cuivre);
        nets::RoutingSettings r;
        r.CoteCuivre = cuivre;
        r.DeuxiemePasse = cuivre;
        EXPECT_TRUE(nets::RoutagePossible(*vd, r, false));
        nets::TBilanRoutage cu, co;
        int passe = 0;
        EXPECT_TRUE(nets::LancerRoutage(*vd, r, cu, co, false, passe));
    }
}

// The plane made wrong in several ways: the pads it then covers of nets
// other than ground are found, and only those.
TEST_F(ExempleLivre, UnPlanQuiToucheLesPastillesDAutresReseauxEstSignale) {
    const std::set<std::string> sousLePlan = {
        "1 de J1", "1 de R1", "1 de R2", "1 de R3", "1 de C1", "1 de C2", "1 de D1",
        "2 de R1", "2 de R2", "2 de R3", "2 de U1", "3 de U1", "4 de U1", "5 de U1",
        "6 de U1", "7 de U1", "8 de U1"};
    const struct {
        const char* cas;
        std::function<void(TVardo&)> gater;
        std::set<std::string> attendues;
    } cas[] = {
        {"plan plein", [](TVardo& v) { v.ListP.Items(0)->Tipe = TTipePlanMasse::pmPlein; },
         sousLePlan},
        {"plan isolant sans ses clairances", [](TVardo& v) { v.ListP.Items(0)->FreePartie2(); },
         sousLePlan},
        {"frein thermique sur une pastille d'un autre réseau",
         [](TVardo& v) {
             for (model::TPM_Pastille* z : v.ListP.Items(0)->ListPMP)
                 if (z->Pos == v.ListC.NomExiste("R2")->PastilleExiste(1)->Pos)
                     z->Gerber = model::TPGerber::gFreinT1;
         },
         {"1 de R2"}},
        {"plan principal plein sur tout le vardo",
         [](TVardo& v) {
             v.ListP.Items(0)->DupliquerDans(v.PMasse);
             v.ListP.FreeDelete(0);
             v.PMasse.Tipe = TTipePlanMasse::pmPlein;
             v.PMasse.Pot_type = 1;
         },
         sousLePlan},
        {"plan calculé", [](TVardo&) {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        SetUp();
        c.gater(*vd);
        std::vector<model::TPastilleSousPlan> trouves;
        ASSERT_TRUE(model::PastillesSousPlanAutreReseau(*vd, trouves));
        std::set<std::string> noms;
        for (const model::TPastilleSousPlan& t : trouves)
            noms.insert(std::to_string(t.Pastille->Numero) + " de " +
                        model::NomComposant(*t.Composant));
        EXPECT_EQ(noms, c.attendues);
        std::set<std::string> pastilles;
        EXPECT_EQ(DRC(pastilles), !c.attendues.empty());
        EXPECT_EQ(pastilles, c.attendues);
    }
}

} // namespace
