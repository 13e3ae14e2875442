// The board's reports and checks run with the connectivity engine: the
// clearance report page, the equipotential lists, the analysis file and a
// tied ground plane.
#include "board/nets/connectivity_service.h"
#include "board_test_util.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "model/board_nets.h"

#include <gtest/gtest.h>

namespace {

using model::TComposant;
using model::TPastille;
using model::TSegment;
using model::TVardo;
using namespace nets_test;

// Both faces are made visible. The file name is kept as given because the DRC page prints it in
// its title and the analysis file uses it too; the tests that write files pass a path in the
// temporary folder.
std::unique_ptr<TVardo> NouvelleCarte(const std::string& fichier) {
    model::TCVis vis;
    vis.Face = model::kSetCuCo;
    auto vd = std::make_unique<TVardo>(vis);
    vd->FileName = fichier;
    return vd;
}

// The board's list takes ownership and the returned pointer is only for further setup. Names need
// not be unique: the analysis test adds a second R2 on purpose, told apart by its id.
TComposant* Composant(TVardo& vd, const std::string& nom, int32_t id,
                      const std::string& valeur = "") {
    auto c = std::make_unique<TComposant>();
    c->Champ[1].Text = nom;
    c->Champ[2].Text = valeur;
    c->Divers.ID = id;
    return vd.ListC.Add(std::move(c));
}

// The same land is put on both faces, so a pad made here can be joined by tracks of either side.
// The 80 hole fits within the lands of 100 used in these tests.
TPastille* Pastille(TComposant* c, TPoint pos, int32_t numero, TDimPastille dim) {
    auto p = std::make_unique<TPastille>();
    p->Pos = pos;
    p->Numero = numero;
    p->Face = model::kSetCuCo;
    p->FaceIdem = true;
    p->DimCu = p->DimCo = dim;
    p->DimTP = Dim(80, 80, TForme::fRonde);
    return c->LPa.Add(std::move(p));
}

TSegment* Segment(TVardo& vd, TPoint a1, TPoint a2, int32_t largeur, TFace face = TFace::fCu) {
    return vd.ListS.Add(std::make_unique<TSegment>(a1, a2, 0, 0, face, largeur));
}

// The framed title of the analysis file (an empty line, a rule, the text
// between bars, a rule).
std::vector<std::string> Cadre(const std::string& texte) {
    // Built with the same function as the report, so the expected text follows a change in the
    // frame's drawing and the tests check only which titles appear and where.
    foundation::TStringList sl;
    foundation::AjouterTitreEncadre(sl, texte);
    return std::vector<std::string>(sl.begin(), sl.end());
}

// The recorder stores a caption with the prefix "Text ", and the whole entry must match, not just
// a part of it.
bool AMontre(const AttenteTest& a, const std::string& caption) {
    return std::find(a.appels.begin(), a.appels.end(), "Text " + caption) != a.appels.end();
}

std::string Gras(const std::string& t, platform::TColor c = platform::clBlack) {
    return P(t, c, platform::fsBold);
}
const std::string kVide = "<p>&nbsp;</p>";

class RapportsCarte : public ::testing::Test {
protected:
    // The engine is registered before the model functions are called. The flag is cleared here as
    // well as at the end of the tests that raise it, because a failed ASSERT leaves a test before
    // its last lines.
    void SetUp() override {
        nets::EnregistrerServiceConnectivite();
        foundation::CalculInterrompu = false;
    }
    JournalTest journal;
};

// R1 and R2 too close to each other, a track of R1 passing R3 too closely.
std::unique_ptr<TVardo> CarteDRC(const std::string& fichier) {
    // Two errors are built in, each 20 wide. R1 and R2 are 120 apart with radii of 50, so 120 -
    // 100 = 20; the track and R3 give 80 - 50 - 10 = 20. The track is 60 from R2 and starts on R1,
    // so neither adds an error at a gap of 31.
    auto vd = NouvelleCarte(fichier);
    TComposant* r1 = Composant(*vd, "R1", 1);
    Pastille(r1, {0, 0}, 1, Dim(100, 100, TForme::fRonde));
    TComposant* r2 = Composant(*vd, "R2", 2);
    Pastille(r2, {0, 120}, 1, Dim(100, 100, TForme::fRonde));
    TComposant* r3 = Composant(*vd, "R3", 3);
    Pastille(r3, {1000, 80}, 1, Dim(100, 100, TForme::fRonde));
    Segment(*vd, {0, 0}, {2000, 0}, 20);
    return vd;
}

TEST_F(RapportsCarte, PageDuControleDRC) {
    auto vd = CarteDRC("/tmp/essai.kv5");
    // The tracks as text, taken before the checks and compared at the end of the test to show that
    // none of the three runs altered them.
    const std::vector<std::string> carte = [&] {
        std::vector<std::string> r;
        for (const TSegment* s : vd->ListS)
            r.push_back(s->EcrireFichier());
        return r;
    }();
    model::TVueObjet<TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    // A stale result of an earlier run is replaced, outline list included.
    model::TBordure ancienne;
    // The view stores the address of a local object and does not own it; the first run must drop
    // it, which the check that lb is empty confirms.
    lb.Add(&ancienne);
    AttenteTest attente;
    EXPECT_TRUE(model::AnalyseDRC(*vd, lp, ls, lb, true, 31, {}, false));
    EXPECT_TRUE(AMontre(attente, "Zone analysée"));
    const std::string s = "Segment: " + vd->ListS.Items(0)->TexteInfoBref();
    std::vector<std::string> attendu = {kVide};
    // The title lines come from a page object of their own, so the test does not repeat their
    // markup. The gap of 31 units must read as 0.31 mm, a unit being a hundredth of a millimetre.
    foundation::TPageJournal page;
    page.Titre("Fichier analysé: ", "/tmp/essai.kv5");
    page.SousTitre("Ecart minimum: 0.31 mm", "");
    page.SousTitre("Zone analysée: ", "Le vardo complet");
    for (const std::string& l : page.HTML)
        attendu.push_back(l);
    // The track's error comes before the one between pads. R1, R2 and R3 are each concerned once,
    // which gives three pads and one track for the two errors.
    for (const std::string& l :
         {P("1: " + s + " <--> Pastille: 1 de R3"),
          P("2: Pastille: 1 de R1 <--> Pastille: 1 de R2"), kVide,
          Gras("Nombre d'erreurs DRC: 2", foundation::kCouleurRougeJournal), kVide,
          P("3 Pastille(s), 1 Segment(s), 0 Bordure(s) concerné(s)",
            foundation::kCouleurRougeJournal),
          kVide,
          P("Les pastilles, les segments et les bordures concernés sont mis en surbrillance.",
            foundation::kCouleurRougeJournal),
          kVide})
        attendu.push_back(l);
    std::vector<std::string> lignes = journal.Lignes();
    // The two extra lines are the duration, which changes from run to run and is checked by its
    // label only, and the closing blank line. The assertion also protects the indexing that
    // follows.
    ASSERT_EQ(lignes.size(), attendu.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lignes.begin(), lignes.end() - 2), attendu);
    EXPECT_NE(lignes[lignes.size() - 2].find(foundation::TexteHTML("Durée du calcul: ")),
              std::string::npos);
    EXPECT_EQ(lignes.back(), kVide);
    EXPECT_EQ(lp.Count(), 3);
    EXPECT_EQ(ls.Count(), 1);
    EXPECT_TRUE(lb.IsVide());

    // The second form: the smallest distance, the other closing line.
    double mini = 0;
    // This form takes neither an area nor a choice of zone and returns the smallest distance
    // through its last argument.
    EXPECT_TRUE(model::AnalyseDRC(*vd, lp, ls, lb, 31, mini));
    EXPECT_DOUBLE_EQ(mini, 20);
    lignes = journal.Lignes();
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), Gras("Liste des erreurs DRC: ")),
              lignes.end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                        P("Les pastilles et les segments concernés sont mis en surbrillance.",
                          foundation::kCouleurRougeJournal)),
              lignes.end());
    // Nothing too close at a smaller gap.
    EXPECT_FALSE(model::AnalyseDRC(*vd, lp, ls, lb, true, 5, {}, false));
    lignes = journal.Lignes();
    // Counted from the end, the verdict comes before a separator, the duration line and the final
    // blank line. A line added to the foot of the page would shift this index.
    EXPECT_EQ(lignes[lignes.size() - 4],
              Gras("Aucune erreur DRC", foundation::kCouleurVertJournal));
    // The lists held three pads from the run before, so this also shows that a run without errors
    // empties them.
    EXPECT_TRUE(lp.IsVide());
    // The board is as it was.
    std::vector<std::string> apres;
    for (const TSegment* x : vd->ListS)
        apres.push_back(x->EcrireFichier());
    EXPECT_EQ(apres, carte);
}

// The run on the visible part leaves two pads in the lists, and the stopped run that follows
// relies on them to show that nothing was replaced.
TEST_F(RapportsCarte, ControleDRCDansLaPartieVisibleEtInterrompu) {
    auto vd = CarteDRC("/tmp/essai.kv5");
    model::TVueObjet<TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    {
        // The inner block ends this wait window before the one that simulates Escape is set up.
        AttenteTest attente;
        // The rectangle stops at x = 900 and the land of R3 begins at 950, which leaves it out.
        // The track is still checked against R2, but at 60 it is further than the gap of 31.
        EXPECT_TRUE(model::AnalyseDRC(*vd, lp, ls, lb, false, 31, {-200, -500, 900, 500}, true));
        EXPECT_TRUE(AMontre(attente, "Analyse DRC"));
    }
    // R1 and R2 lie in the rectangle, with the track (one end inside); R3
    // does not, so only the two pads are too close.
    EXPECT_EQ(lp.Count(), 2);
    EXPECT_EQ(ls.Count(), 0);
    std::vector<std::string> lignes = journal.Lignes();
    foundation::TPageJournal page;
    page.SousTitre("Zone analysée: ", "La partie visible à l'écran");
    // The lines must follow one another in the page, so a search for the whole sequence is used
    // and not one for each line.
    EXPECT_NE(std::search(lignes.begin(), lignes.end(), page.HTML.begin(), page.HTML.end()),
              lignes.end());

    // Escape during the run: no result, the lists as they were, and the
    // page says that the run was stopped.
    AttenteTest attente(0);
    EXPECT_FALSE(model::AnalyseDRC(*vd, lp, ls, lb, true, 31, {}, false));
    EXPECT_EQ(lp.Count(), 2);
    lignes = journal.Lignes();
    EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                        Gras(" - Abandon par l'utilisateur - ", foundation::kCouleurRougeJournal)),
              lignes.end());
    // A stopped run must give no verdict of either kind. The first run did report errors, so this
    // also needs the journal to give back the lines of the latest run alone.
    for (const std::string& l : lignes) {
        EXPECT_EQ(l.find("Aucune erreur DRC"), std::string::npos);
        EXPECT_EQ(l.find("Nombre d'erreurs DRC"), std::string::npos);
    }
    foundation::CalculInterrompu = false;
}

// Two nets of tracks; a strap on the second.
std::unique_ptr<TVardo> CarteEquipotentiels(const std::string& fichier) {
    // The first net is R1 pad 1 to R2 pad 1, by two tracks that meet at x = 1500 without a pad.
    // The second is R1 pad 2, JP1 pad 1, JP1 pad 2, R2 pad 2, where the strap alone bridges x =
    // 1000 to 2000. The nets lie on opposite faces.
    auto vd = NouvelleCarte(fichier);
    TComposant* r1 = Composant(*vd, "R1", 1, "10k");
    Pastille(r1, {0, 0}, 1, Dim(100, 100, TForme::fRonde));
    // The one pad that is not round, so that the analysis file has something to list among the
    // shapes treated as rectangles.
    Pastille(r1, {0, 1000}, 2, Dim(100, 100, TForme::fRA));
    TComposant* r2 = Composant(*vd, "R2", 2, "4k7");
    Pastille(r2, {3000, 0}, 1, Dim(100, 100, TForme::fRonde));
    Pastille(r2, {3000, 1000}, 2, Dim(100, 100, TForme::fRonde));
    TComposant* jp = Composant(*vd, "JP1", 3);
    jp->Divers.Special = model::TSpecialKV::sStrap;
    Pastille(jp, {1000, 1000}, 1, Dim(100, 100, TForme::fRonde));
    Pastille(jp, {2000, 1000}, 2, Dim(100, 100, TForme::fRonde));
    Segment(*vd, {0, 0}, {1500, 0}, 20);
    Segment(*vd, {1500, 0}, {3000, 0}, 20);
    Segment(*vd, {0, 1000}, {1000, 1000}, 20, TFace::fCo);
    Segment(*vd, {2000, 1000}, {3000, 1000}, 20, TFace::fCo);
    return vd;
}

TEST_F(RapportsCarte, ListesEquipotentielles) {
    auto vd = CarteEquipotentiels("/tmp/essai.kv5");
    foundation::TStringList sl;
    // A line already present must stay in front: the function adds to the list and does not clear
    // it.
    sl.Add("avant");
    ASSERT_TRUE(model::CreerListeEquipotentielle(*vd, sl, model::TFormatEqui::f_rap, false));
    EXPECT_EQ(std::vector<std::string>(sl.begin(), sl.end()),
              (std::vector<std::string>{
                  "avant", "- Equipotentiel 1 (Segment: 2, Pastille: 2): ", "  1 de R1",
                  "  1 de R2", "", "- Equipotentiel 2 (Segment: 2, Pastille: 4, Strap: 1): ",
                  "  2 de R1", "  1 de JP1", "  2 de JP1", "  2 de R2", ""}));
    sl.Clear();
    // Each line holds the net, the component's name, the pad number and the component's id. For
    // example "2·JP1·1·3·" is pad 1 of JP1, whose id is 3, in net 2.
    ASSERT_TRUE(model::CreerListeEquipotentielle(*vd, sl, model::TFormatEqui::f_trc, true));
    EXPECT_EQ(std::vector<std::string>(sl.begin(), sl.end()),
              (std::vector<std::string>{"¤#Reseaux¤", "1·R1·1·1·", "1·R2·1·2·", "2·R1·2·1·",
                                        "2·JP1·1·3·", "2·JP1·2·3·", "2·R2·2·2·"}));
    sl.Clear();
    // This format still succeeds but writes no line, which differs from the stopped case below,
    // where the function returns false.
    ASSERT_TRUE(model::CreerListeEquipotentielle(*vd, sl, model::TFormatEqui::f_nul, false));
    EXPECT_EQ(sl.Count(), 0);
    // Stopped: nothing added.
    AttenteTest attente(0);
    sl.Add("avant");
    EXPECT_FALSE(model::CreerListeEquipotentielle(*vd, sl, model::TFormatEqui::f_rap, false));
    EXPECT_EQ(sl.Count(), 1);
    foundation::CalculInterrompu = false;
}

// The board is given one thing for each section of the report: a title, a type, a repeated name,
// an unrouted connection, a plane, a text and an outline. The expected lines are then built in the
// order of the sections, so moving one in the report breaks the comparison.
TEST_F(RapportsCarte, FichierDAnalyse) {
    const std::string fichier = journal.Dossier().Fichier("essai.rap");
    auto vd = CarteEquipotentiels(journal.Dossier().Fichier("essai.kv5"));
    vd->Dive.Feuille->Titre.Text = "Carte d'essai";
    vd->ListC.Items(0)->Divers.NomType = "Résistance";
    // Repeats the name R2 for the list of equal names, and its elliptical pad is the "1 de R2"
    // listed among the rectangular shapes; the first R2 has round pads. No track reaches it, so it
    // adds no equipotential.
    TComposant* bis = Composant(*vd, "R2", 9, "double");
    Pastille(bis, {8000, 8000}, 1, Dim(100, 100, TForme::fEli));
    auto g = std::make_unique<model::TGuide>();
    g->ID1 = 1;
    g->P1 = 1;
    g->ID2 = 2;
    g->P2 = 1;
    // This guide is marked as routed and the one added next is left as created, hence two
    // connections of which one is not routed.
    g->StateR = model::TStateRoutage::srFait;
    vd->ListG.Add(std::move(g));
    vd->ListG.Add(std::make_unique<model::TGuide>());
    auto pm = std::make_unique<model::TPlanMasse>();
    pm->Tipe = model::TTipePlanMasse::pmPlein;
    vd->ListP.Add(std::move(pm));
    auto texte = std::make_unique<model::TTexteKV>();
    texte->Text = "Essai";
    // Read before the text is moved into the board, since the pointer is null afterwards.
    const std::string infoTexte = texte->TexteInfo();
    vd->ListT.Add(std::move(texte));
    // The corners give 11000 + 1000 = 12000 by 8000 + 1000 = 9000 units, which the report must
    // show as 12 cm x 9 cm, with four edges.
    vd->ListB.CreerContourCarte({-1000, -1000}, {11000, 8000}, 20);
    ASSERT_TRUE(model::CreerRapportRAP(*vd, fichier));

    const std::vector<std::string> l = foundation::LireLignesFichier(fichier);
    // Needed before the header lines are read by index and before the range that starts at the
    // sixth line is built.
    ASSERT_GT(l.size(), 5u);
    EXPECT_EQ(l[3].rfind("Date de création: ", 0), 0u);
    EXPECT_NE(l[3].find(" à "), std::string::npos);
    // Only the hours and minutes are fixed, the seconds being free; the test thus expects the
    // report to take less than a minute.
    EXPECT_EQ(l[4].rfind("Durée du calcul: 00h00mn", 0), 0u);
    std::vector<std::string> suite(l.begin() + 5, l.end());
    foundation::TStringList percage;
    vd->CompterTrouPercage(percage);
    std::vector<std::string> attendu;
    auto ajouter = [&attendu](std::initializer_list<std::string> lignes) {
        attendu.insert(attendu.end(), lignes.begin(), lignes.end());
    };
    auto cadre = [&attendu](const std::string& t) {
        for (const std::string& x : Cadre(t))
            attendu.push_back(x);
    };
    cadre("Généralité");
    ajouter({"Titre: Carte d'essai", "Nombre de connexion: 2", "Nombre de connexion non routées: 1",
             "Nombre de piste: 1", "Nombre de zones: 1", " - Type Plein: 1", " - Type Vide: 0",
             " - Type Isolant: 0"});
    cadre("Liste des composants");
    // An empty value or type keeps its separators, so JP1 gives "JP1, , " with a trailing space.
    ajouter({"R1, 10k, Résistance", "R2, 4k7, ", "JP1, , ", "R2, double, "});
    cadre("Composants de même nom");
    ajouter({"R2 4k7", "R2 double"});
    cadre("Diamètre des trous de perçage");
    for (const std::string& x : percage)
        attendu.push_back(x);
    cadre("Pastilles assimilées à une forme rectangulaire");
    ajouter({"2 de R1", "1 de R2"});
    cadre("Liste des équipotentiels");
    ajouter({"- Equipotentiel 1 (Segment: 2, Pastille: 2): ", "  1 de R1", "  1 de R2", "",
             "- Equipotentiel 2 (Segment: 2, Pastille: 4, Strap: 1): ", "  2 de R1", "  1 de JP1",
             "  2 de JP1", "  2 de R2", ""});
    cadre("Liste des textes");
    attendu.push_back(infoTexte);
    attendu.push_back("");
    cadre("Taille");
    ajouter({"Nombre de bordure: 4", "Dim. maxi.: 12 cm x 9 cm"});
    EXPECT_EQ(suite, attendu);
    EXPECT_EQ(l[0], "Korvalin");
    EXPECT_EQ(l[1], "Analyse du vardo");
    EXPECT_EQ(l[2], fichier);

    // Without an outline the size cannot be computed.
    vd->ListB.FreeObjetPointe();
    ASSERT_TRUE(model::CreerRapportRAP(*vd, fichier));
    EXPECT_EQ(foundation::LireLignesFichier(fichier).back(), "Dimensions non calculables");
}

TEST_F(RapportsCarte, PlanLieAuReseauDUnePastille) {
    auto vd = CarteEquipotentiels("/tmp/essai.kv5");
    // A copper-side plane tied to R1's pad 1: the first net merges into it.
    auto pm = std::make_unique<model::TPlanMasse>();
    pm->Face = model::kSetCu;
    for (TPoint p :
         {TPoint{-500, -500}, TPoint{4000, -500}, TPoint{4000, 2000}, TPoint{-500, 2000}})
        pm->Forme.LPt.AddPoint(p);
    // Together these three fields tie the plane to pad 1 of R1; the tie goes by the component's
    // name and the pad's number, not by a pointer.
    pm->Pot_type = 2;
    pm->Pot_comp = "R1";
    pm->Pot_past = 1;
    pm->Gerber = model::TPGerber::gFreinT1;
    model::TPlanMasse* plan = vd->ListP.Add(std::move(pm));
    const std::vector<std::string> segmentsAvant = [&] {
        std::vector<std::string> r;
        for (const TSegment* s : vd->ListS)
            r.push_back(s->EcrireFichier());
        return r;
    }();
    AttenteTest attente;
    // The plane covers both nets, but only the tied one may merge with it. The call also writes
    // into the pads of that net, as the check on R1's pad 1 below shows, while the tracks must
    // stay as they were.
    EXPECT_EQ(plan->Calculer(vd->FileName, vd->ListS, vd->ListC, vd->ListB, false),
              model::kPlanCalcule);
    EXPECT_TRUE(AMontre(attente, "Calcul du plan de masse"));
    // No band for the tied net's tracks (copper side: the first track pair);
    // the other tracks are on the component side.
    EXPECT_TRUE(plan->ListPMS.IsVide());
    // R1.1 and R2.1 take the plane's thermal kind and a relief area; the
    // other pads are cleared.
    std::vector<std::string> zones;
    for (const model::TPM_Pastille* z : plan->ListPMP)
        zones.push_back(std::to_string(z->Pos.X) + "," + std::to_string(z->Pos.Y) + " g" +
                        std::to_string(static_cast<int>(z->Gerber)));
    // Pads outside the net come first, in the order of the component list (R1, R2, JP1), and the
    // two pads of the tied net last. The number after "g" is the value of the thermal kind, 0 for
    // the cleared pads.
    EXPECT_EQ(zones, (std::vector<std::string>{"0,1000 g0", "3000,1000 g0", "1000,1000 g0",
                                               "2000,1000 g0", "0,0 g1", "3000,0 g1"}));
    EXPECT_EQ(vd->ListC.Items(0)->LPa.Items(0)->Gerber, model::TPGerber::gFreinT1);
    std::vector<std::string> segmentsApres;
    for (const TSegment* s : vd->ListS)
        segmentsApres.push_back(s->EcrireFichier());
    EXPECT_EQ(segmentsApres, segmentsAvant);
    // The report lists the net's pads.
    const std::vector<std::string> l = journal.Lignes();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], Gras("A partir de la pastille 1 de R1: "));
    EXPECT_EQ(l[1], P("1  de  R1"));
    EXPECT_EQ(l[2], P("1  de  R2"));

    // Escape during the net search: the plane keeps what it had.
    const std::size_t zonesAvant = plan->ListPMP.Count();
    // The pad is reset and the plane given another kind, so that whatever the stopped run wrote
    // into the pad, old kind or new, would be noticed.
    vd->ListC.Items(0)->LPa.Items(0)->Gerber = model::TPGerber::gNone;
    plan->Gerber = model::TPGerber::gFreinT2;
    AttenteTest escape(0);
    EXPECT_EQ(plan->Calculer(vd->FileName, vd->ListS, vd->ListC, vd->ListB, false),
              model::kPlanInterrompu);
    // Compared by number only: the areas of the earlier, completed calculation must not have been
    // cleared before the net search was stopped.
    EXPECT_EQ(static_cast<std::size_t>(plan->ListPMP.Count()), zonesAvant);
    EXPECT_EQ(vd->ListC.Items(0)->LPa.Items(0)->Gerber, model::TPGerber::gNone);
    foundation::CalculInterrompu = false;
}

} // namespace
