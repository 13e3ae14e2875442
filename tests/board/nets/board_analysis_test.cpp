// The comparison file of a board and its comparison with the schematic's
// transfer file (golden ".trc" and ".cop" files), the clearance presets and
// the segment angle check.
#include "board/nets/angle_check.h"
#include "board/nets/board_analysis.h"
#include "board/nets/connectivity_service.h"
#include "board_test_util.h"
#include "foundation/text_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using model::TComposant;
using model::TPastille;
using model::TVardo;
using namespace nets_test;

std::string Donnee(const std::string& nom) {
    return std::string(KV_TEST_DATA) + "/analysis/" + nom;
}

std::unique_ptr<TVardo> NouvelleCarte() {
    model::TCVis vis;
    vis.Face = model::kSetCuCo;
    auto vd = std::make_unique<TVardo>(vis);
    vd->FileName = "/cartes/essai.kv5";
    return vd;
}

TComposant* Composant(TVardo& vd, const std::string& nom, int32_t id, const std::string& valeur,
                      const std::string& zaz) {
    auto c = std::make_unique<TComposant>();
    c->Champ[1].Text = nom;
    c->Champ[2].Text = valeur;
    c->Divers.ID = id;
    c->Divers.NomFichier = "/lib/" + zaz + ".cps";
    return vd.ListC.Add(std::move(c));
}

void Pastille(TComposant* c, TPoint pos, int32_t numero) {
    auto p = std::make_unique<TPastille>();
    p->Pos = pos;
    p->Numero = numero;
    p->Face = model::kSetCuCo;
    p->FaceIdem = true;
    p->DimCu = p->DimCo = Dim(150, 150, TForme::fRonde);
    p->DimTP = Dim(80, 80, TForme::fRonde);
    c->LPa.Add(std::move(p));
}

void Segment(TVardo& vd, TPoint a1, TPoint a2) {
    vd.ListS.Add(std::make_unique<model::TSegment>(a1, a2, 0, 0, TFace::fCu, 30));
}

// R1 and R2 joined pad 1 to pad 1, and pad 2 of R1 to the via, both by a track.
std::unique_ptr<TVardo> Carte(bool pistes) {
    auto vd = NouvelleCarte();
    TComposant* r1 = Composant(*vd, "R1", 1, "10k", "RES400");
    Pastille(r1, {0, 0}, 1);
    Pastille(r1, {1000, 0}, 2);
    TComposant* r2 = Composant(*vd, "R2", 2, "22k", "RES400");
    Pastille(r2, {0, 2000}, 1);
    Pastille(r2, {1000, 2000}, 2);
    TComposant* v = Composant(*vd, "V1", 3, "", "via");
    v->Divers.Special = model::TSpecialKV::sTraver;
    Pastille(v, {3000, 0}, 1);
    if (pistes) {
        Segment(*vd, {0, 0}, {0, 2000});
        Segment(*vd, {1000, 0}, {3000, 0});
    }
    return vd;
}

// The schematic: R1.1-R2.1 in net 1, R1.2-R2.2 in net 2 (so R2.2 is not
// routed), R2 of value 10k, and C1, absent from the board, in net 3.
const std::vector<std::string> kTRA = {"¤#Reseaux¤",
                                       "1·R1·1·0·A·",
                                       "1·R2·1·0·A·",
                                       "2·R1·2·0·B·",
                                       "2·R2·2·4·B·",
                                       "3·C1·1·0·1·",
                                       "¤#Symbole¤",
                                       "R1·10k·RES400··0·0·1·1·0·0·",
                                       "R2·10k·res400··0·0·1·1·0·0·",
                                       "C1·100n·C2··0·0·1·1·0·0·"};

class AnalyseCarte : public ::testing::Test {
protected:
    void SetUp() override {
        nets::EnregistrerServiceConnectivite();
        foundation::CalculInterrompu = false;
    }
    JournalTest journal;
    test_support::DossierTemporaire dossier;

    // The ".cop" lines of the board against kTRA, compared with the golden
    // file (KV_REGENERER rewrites it).
    void Comparer(TVardo& vd, bool supTra, const std::string& golden) {
        const std::string trc = dossier.Fichier("essai.trc");
        ASSERT_TRUE(nets::CreerFichierTRC(vd, trc));
        const std::string tra = dossier.Fichier("essai.tra");
        foundation::EcrireLignesFichier(tra, kTRA);
        nets::TOptionComparaison o;
        o.SupprimerTraversees = supTra;
        o.FichierCOP = "essai.cop";
        o.FichierTRA = "essai.tra";
        o.FichierTRC = "essai.trc";
        o.Version = "5.0";
        o.Moment.tm_year = 126;
        o.Moment.tm_mon = 11;
        o.Moment.tm_mday = 27;
        const nets::TFichierTransfert t = nets::LireFichierTransfert(kTRA, "essai.tra");
        const nets::TFichierComparaison c =
            nets::LireFichierTRC(foundation::LireLignesFichier(trc), trc);
        const foundation::TStringList sl = nets::ComparerFichiers(vd, t, c, o);
        const std::vector<std::string> lignes(sl.begin(), sl.end());
        const std::vector<std::string> lignesTRC = foundation::LireLignesFichier(trc);
        if (std::getenv("KV_REGENERER")) {
            foundation::EcrireLignesFichier(Donnee(golden + ".cop"), lignes);
            foundation::EcrireLignesFichier(Donnee(golden + ".trc"), lignesTRC);
        }
        EXPECT_EQ(lignesTRC, foundation::LireLignesFichier(Donnee(golden + ".trc")));
        EXPECT_EQ(lignes, foundation::LireLignesFichier(Donnee(golden + ".cop")));
        // The file written through the whole route is the same report.
        o.FichierCOP = dossier.Fichier("essai.cop");
        o.FichierTRA = tra;
        o.FichierTRC = trc;
        nets::CreerFichierCOP(vd, o);
        EXPECT_EQ(foundation::LireLignesFichier(o.FichierCOP).size(), lignes.size());
    }
};

// A board without tracks: no "#Reseaux", every schematic pin "en moins".
TEST_F(AnalyseCarte, SansPistes) {
    auto vd = Carte(false);
    Comparer(*vd, true, "sans_pistes");
}

// R2.2 lies in schematic net 2 but on no board net: the net of R1.2 shows
// R2.2 "non relié"; the via is left out with CBTra.
TEST_F(AnalyseCarte, BrocheDansUnAutreReseauAvecTraverseesSupprimees) {
    auto vd = Carte(true);
    Comparer(*vd, true, "autre_reseau");
}

// Without CBTra the via appears among the extra components and pins.
TEST_F(AnalyseCarte, TraverseesGardees) {
    auto vd = Carte(true);
    Comparer(*vd, false, "traversees");
}

TEST_F(AnalyseCarte, FichiersIllisiblesOuAbsents) {
    EXPECT_THROW(nets::LireFichierTRC({"¤#Reseaux¤", "x·R1·1·1·"}, "f.trc"), nets::ENetlist);
    EXPECT_THROW(nets::LireFichierTRC({"¤#Symbole¤", "R1·10k·"}, "f.trc"), nets::ENetlist);
    nets::TOptionComparaison o;
    o.FichierTRA = dossier.Fichier("absent.tra");
    o.FichierTRC = dossier.Fichier("absent.trc");
    o.FichierCOP = dossier.Fichier("x.cop");
    auto vd = Carte(false);
    EXPECT_THROW(nets::CreerFichierCOP(*vd, o), foundation::EFichier);
    EXPECT_FALSE(foundation::FichierExiste(o.FichierCOP));
}

TEST(EcartDRC, Preselections) {
    EXPECT_EQ(nets::EcartDRC(nets::TClasseDRC::Classe3, 0.5), 31);
    EXPECT_EQ(nets::EcartDRC(nets::TClasseDRC::Classe4, 0.5), 21);
    EXPECT_EQ(nets::EcartDRC(nets::TClasseDRC::Classe5, 0.5), 15);
    EXPECT_EQ(nets::EcartDRC(nets::TClasseDRC::Autre, 0.5), 50);
}

// A segment of 10000 units from the origin at that angle (Y downward).
model::TSegment SegmentA(double degres) {
    const double a = degres * M_PI / 180;
    return model::TSegment({0, 0},
                           {static_cast<int32_t>(std::lround(10000 * std::cos(a))),
                            static_cast<int32_t>(std::lround(-10000 * std::sin(a)))},
                           0, 0, TFace::fCu, 20);
}

TEST(ControleAngles, ToleranceParCas) {
    struct Cas {
        double angle;
        double tolerance;
        bool correct;
    };
    const Cas cas[] = {
        {0, 0, true},      {45, 0, true},      {90, 0, true},      {135, 0, true},
        {44.9, 0, false},  {44.9, 0.5, true},  {44.4, 0.5, false}, {89.4, 0.5, false},
        {90.6, 1, true},   {179.8, 0.5, true}, {0.3, 0.5, true},   {30, 1.5, false},
        {46.4, 1.5, true}, {46.6, 1.5, false}, {134.0, 1, true},   {133.9, 1, false},
    };
    for (const Cas& c : cas) {
        const model::TSegment s = SegmentA(c.angle);
        EXPECT_EQ(nets::SegmentCorrect(s, c.tolerance), c.correct)
            << c.angle << " degrés, tolérance " << c.tolerance;
    }
    // Bounds included.
    EXPECT_TRUE(nets::AngleCorrect(45.5, 0.5));
    EXPECT_FALSE(nets::AngleCorrect(45.5001, 0.5));
    EXPECT_EQ(nets::MessageSegmentsCorrects(0.5),
              "Tous les segments sont à 0°, 45°, ou 90°.\n( Tolérance: 0.50° )");
}

TEST(ControleAngles, SegmentsTrouvesSurLaCarte) {
    JournalTest journal;
    auto vd = NouvelleCarte();
    Segment(*vd, {0, 0}, {1000, 0});
    Segment(*vd, {0, 0}, {1000, 20});
    Segment(*vd, {1000, 20}, {0, 0}); // the same segment again
    Segment(*vd, {5, 5}, {5, 5});     // no length
    Segment(*vd, {0, 0}, {1000, 600});
    model::TVueObjet<model::TSegment> brille;
    EXPECT_TRUE(nets::AnalyserSegments(*vd, 0.5, brille, 0x00FFFF));
    ASSERT_EQ(brille.Count(), 2);
    EXPECT_EQ(brille.Items(0), vd->ListS.Items(1));
    EXPECT_EQ(brille.Items(1), vd->ListS.Items(4));
    EXPECT_EQ(brille.Items(0)->ColorBril, 0x00FFFF);
    EXPECT_EQ(vd->ListS.Count(), 5);
    EXPECT_TRUE(nets::AnalyserSegments(*vd, 1.5, brille, 0x00FFFF));
    EXPECT_EQ(brille.Count(), 1);
    EXPECT_FALSE(nets::AnalyserSegments(*vd, 45, brille, 0x00FFFF));
    EXPECT_EQ(brille.Count(), 0);
}

} // namespace
