// Ground planes: the record, the order of the plane list, and the clearances
// of free and tied planes (the tied net comes from a stand-in connectivity
// service here; the engine's own search is tested with the nets).
#include "model/ground_planes.h"

#include "foundation/errors.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "model/board_options.h"
#include "model/connectivity_service.h"
#include "tests/support/message_recorder.h"
#include "tests/support/report_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace {

using namespace model;
using foundation::TStringList;

TDimPastille Dim(int32_t l, int32_t h, TForme f) {
    TDimPastille d;
    d.L = l;
    d.H = h;
    d.Forme = f;
    return d;
}

// The written lines stand for the whole plane in these tests: two planes count as equal when
// EcrireFichier gives the same lines for both.
std::vector<std::string> Lignes(const TPlanMasse& pm) {
    TStringList sl;
    pm.EcrireFichier(sl);
    return std::vector<std::string>(sl.begin(), sl.end());
}

TEST(PlanMasseEnregistrement, LignesEtRelecture) {
    TPlanMasse pm;
    pm.Tipe = TTipePlanMasse::pmIsol;
    pm.Face = kSetCuCo;
    pm.IsolationPa = 120;
    pm.Pot_type = 2;
    pm.Pot_past = 1;
    pm.Pot_comp = "J1";
    pm.Gerber = TPGerber::gFreinT1;
    pm.AvecGuiNR = true;
    for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}})
        pm.Forme.LPt.AddPoint(p);
    pm.ListPMS.Add(std::make_unique<TPM_Segment>(TPoint{10, 20}, TPoint{30, 40}, TFace::fCu, 140));
    TPastille p;
    p.Pos = {50, 50};
    p.DimCu = Dim(100, 100, TForme::fRonde);
    p.DimTP = Dim(60, 60, TForme::fRonde);
    pm.ListPMP.Add(std::make_unique<TPM_Pastille>(p, TFace::fCu, 240));
    // The first data line holds Tipe 0, Face 3 for Cu and Co together, IsolationPi at its default
    // of 100, IsolationPa 120, Pot_type 2, Pot_past 1, Pot_comp, Gerber 1 and AvecGuiNR 1. The
    // outline line starts with its number of points, 3. The pad area measures 340, the land of 100
    // plus the 240 given to TPM_Pastille.
    const std::vector<std::string> attendu = {"¤#PMAutre¤",
                                              "0·3·100·120·2·1·J1·1·1·0·",
                                              "3·0·0·0·100·0·100·100·",
                                              "¤#PMSegment¤",
                                              "10·20·30·40·0·140·0·",
                                              "¤#PMPastille¤",
                                              "50·50·60·60·0·340·340·0·0·0·0·",
                                              "¤#FIN¤"};
    EXPECT_EQ(Lignes(pm), attendu);

    // Reading is checked by writing again: a field that Lire misplaces changes a line.
    TPlanMasse lu;
    TStringList sl;
    pm.EcrireFichier(sl);
    lu.Lire(sl);
    EXPECT_EQ(Lignes(lu), attendu);
    // Clearances are stored in hundredths of a millimetre, so 100 is shown as 1mm and 120 as
    // 1.2mm.
    EXPECT_EQ(pm.TexteInfo(), "Type=isolant, Face=Cu+Co, IsolPi=1mm, IsolPa=1.2mm, "
                              "Gerber=Frein Th.1, Connexion_NR=oui, Pastille 1 de J1");

    // A copy is equal and independent.
    auto copie = DupliquerObjet(pm);
    EXPECT_EQ(Lignes(*copie), attendu);
    // Moving the copy shifts its own outline and items; pm would change with it if the lists were
    // shared.
    copie->Deplacer({1, 1});
    EXPECT_EQ(Lignes(pm), attendu);
}

// A line may stop after the component name, after Gerber or later. What is absent takes gNone and
// false, so shorter records stay readable.
TEST(PlanMasseEnregistrement, LignesAnciennesEtErreurs) {
    struct Cas {
        const char* ligne;
        TPGerber gerber;
        bool avecGuiNR;
    };
    for (const Cas& c : {Cas{"1·1·50·60·1·0··", TPGerber::gNone, false},
                         Cas{"1·1·50·60·1·0··0·", TPGerber::gNone, false},
                         Cas{"1·1·50·60·1·0··2·", TPGerber::gFreinT2, false},
                         Cas{"1·1·50·60·1·0··3·1·0·", TPGerber::gNoyee, true}}) {
        SCOPED_TRACE(c.ligne);
        TPlanMasse pm;
        pm.LireAutre(c.ligne);
        EXPECT_EQ(pm.Tipe, TTipePlanMasse::pmPlein);
        EXPECT_EQ(pm.IsolationPi, 50);
        EXPECT_EQ(pm.IsolationPa, 60);
        EXPECT_EQ(pm.Gerber, c.gerber);
        EXPECT_EQ(pm.AvecGuiNR, c.avecGuiNR);
    }
    // Each line breaks one field of a readable record: a type of 3, a face set of 256, a clearance
    // that is no number, an end before the component field, a Gerber of 9.
    for (const char* ligne : {"3·1·50·60·1·0··", "0·256·50·60·1·0··", "0·1·x·60·1·0··",
                              "0·1·50·60·1·0·", "0·1·50·60·1·0··9·"}) {
        SCOPED_TRACE(ligne);
        TPlanMasse pm;
        // A value unlike the default 100 and the 50 of the lines shows whether Lire wrote anything
        // before it raised the error.
        pm.IsolationPi = 7;
        TStringList sl;
        sl.Add("¤#PMAutre¤");
        sl.Add(ligne);
        sl.Add("0·0·");
        sl.Add("¤#FIN¤");
        EXPECT_THROW(pm.Lire(sl), foundation::EErreur);
        EXPECT_EQ(pm.IsolationPi, 7);
    }
    // A bad outline or item line leaves the plane as it was.
    TPlanMasse pm;
    pm.Forme.LPt.AddPoint(TPoint{1, 2});
    TStringList sl;
    for (const char* l :
         {"¤#PMAutre¤", "0·1·50·60·1·0··", "1·0·5·5·", "¤#PMSegment¤", "1·2·3·", "¤#FIN¤"})
        sl.Add(l);
    // The first section and the outline are well formed and the error only comes with the three
    // numbers of the segment line, so what has been read must stay apart from the plane until the
    // whole record is accepted.
    EXPECT_THROW(pm.Lire(sl), foundation::EErreur);
    EXPECT_EQ(pm.Forme.NombrePoints(), 1);
    // 100 is the default; the 50 already read from the first section must not reach the plane.
    EXPECT_EQ(pm.IsolationPi, 100);
}

TEST(ListePlans, ClasserTousGardeLesPlansSansFace) {
    TListPlanM l;
    // IsolationPi serves as a plain number tag here, by which the planes are recognised after
    // sorting.
    auto plan = [&l](TTipePlanMasse t, TSetFace f, int32_t marque) {
        auto pm = std::make_unique<TPlanMasse>();
        pm->Tipe = t;
        pm->Face = f;
        pm->IsolationPi = marque;
        l.Add(std::move(pm));
    };
    plan(TTipePlanMasse::pmVide, kSetCu, 1);
    plan(TTipePlanMasse::pmIsol, kSetCo, 2);
    plan(TTipePlanMasse::pmIsol, 0, 3);
    plan(TTipePlanMasse::pmIsol, kSetCu, 4);
    plan(TTipePlanMasse::pmPlein, kSetCuCo, 5);
    plan(TTipePlanMasse::pmIsol, kSetIm, 6);
    plan(TTipePlanMasse::pmPlein, kSetCu, 7);
    // The order is by type, isolating then filled then empty, and by face within a type: 4 on Cu
    // before 2 on Co, 7 on Cu alone before 5 on both, then 1. Planes 3 and 6 have neither Cu nor
    // Co and go last in their former order.
    EXPECT_EQ(l.ClasserTous(), 2);
    std::vector<int32_t> ordre;
    for (const TPlanMasse* pm : l)
        ordre.push_back(pm->IsolationPi);
    EXPECT_EQ(ordre, (std::vector<int32_t>{4, 2, 7, 5, 1, 3, 6}));
    // Planes without Cu or Co are counted too: 2, 3, 4 and 6.
    EXPECT_EQ(l.NbPlanMasseDeTipe(TTipePlanMasse::pmIsol), 4);
    EXPECT_EQ(l.NbPlanMasseDeTipe(TTipePlanMasse::pmPlein, TFace::fCo), 1);
    // A plane on both faces goes with the others on Cu: 1, 4, 5 and 7 leave, while 2, 3 and 6
    // stay.
    l.Supprimer(TFace::fCu);
    EXPECT_EQ(l.Count(), 3);
}

TEST(ListePlans, Avertissement) {
    TListPlanM l;
    TStringList sl;
    // With an empty list nothing is written, not even the frame of the warning.
    l.AlerterSiPM_Isol_Vide(sl, "X");
    EXPECT_EQ(sl.Count(), 0);
    // A new plane is isolating by default, hence the 1 in the isolating count.
    l.Add(std::make_unique<TPlanMasse>());
    l.AlerterSiPM_Isol_Vide(sl, "Liste des équipotentiels");
    const std::vector<std::string> attendu = {"",
                                              "",
                                              "-------------------------------------",
                                              "|   AVERTISSEMENT - AVERTISSEMENT   |",
                                              "-------------------------------------",
                                              "",
                                              "Nb de plan de masse Isolant: 1",
                                              "Nb de plan de masse Vide: 0",
                                              "",
                                              "Ces plans de masses sont ignorés dans l'analyse",
                                              "suivante: Liste des équipotentiels",
                                              "Il peut donc y avoir des erreurs.",
                                              ""};
    EXPECT_EQ(std::vector<std::string>(sl.begin(), sl.end()), attendu);
}

TEST(PlanMasse, VisibiliteFacesEtZone) {
    TPlanMasse pm;
    pm.Face = kSetCu;
    pm.InverserFace();
    EXPECT_EQ(pm.Face, kSetCo);
    // Exchanging Cu and Co leaves a set with both as it was, and Im is not touched.
    pm.Face = kSetCuCo | kSetIm;
    pm.InverserFace();
    EXPECT_EQ(pm.Face, kSetCuCo | kSetIm);
    TCVis vis;
    vis.Face = kSetCo;
    pm.Face = kSetCo;
    pm.Tipe = TTipePlanMasse::pmVide;
    EXPECT_FALSE(pm.IsVisible(vis));
    // Showing the face is not enough: an empty plane on Co also needs its own switch, Pm_VideCo.
    vis.Pm_VideCo = true;
    EXPECT_TRUE(pm.IsVisible(vis));
    pm.Face = kSetCu;
    EXPECT_FALSE(pm.IsVisible(vis));
    // The outline decides here: it has no points yet, and the four added next make the answer
    // false.
    EXPECT_TRUE(pm.IsVide());
    for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}, TPoint{0, 100}})
        pm.Forme.LPt.AddPoint(p);
    EXPECT_FALSE(pm.IsVide());
    // pDZone needs both ends inside the outline; pBout1 and pBout2 name the single end that is
    // inside, and pNul means neither.
    EXPECT_EQ(pm.SegmentDansZone(TSegment({10, 10}, {20, 20}, 0, 0, TFace::fCu, 10)),
              foundation::TPositionSD::pDZone);
    EXPECT_EQ(pm.SegmentDansZone(TSegment({10, 10}, {200, 20}, 0, 0, TFace::fCu, 10)),
              foundation::TPositionSD::pBout1);
    EXPECT_EQ(pm.SegmentDansZone(TSegment({200, 10}, {20, 20}, 0, 0, TFace::fCu, 10)),
              foundation::TPositionSD::pBout2);
    EXPECT_EQ(pm.SegmentDansZone(TSegment({200, 10}, {300, 20}, 0, 0, TFace::fCu, 10)),
              foundation::TPositionSD::pNul);
    // Only a crossing of the outline counts: a segment with both ends inside this square does not
    // cut it.
    EXPECT_TRUE(pm.SegmentCoupeContour(TSegment({-50, 50}, {50, 50}, 0, 0, TFace::fCu, 10)));
    EXPECT_FALSE(pm.SegmentCoupeContour(TSegment({10, 50}, {50, 50}, 0, 0, TFace::fCu, 10)));
    EXPECT_TRUE(pm.IsEncadrable());
}

// ---- Computing

// A board for the plane computations.
struct Carte {
    TListSeg ListS;
    TListCom ListC;
    TListBor ListB;
    // The list owns the object; the returned pointer lets a test change it or compare it
    // afterwards.
    TSegment* Segment(TPoint a1, TPoint a2, int32_t largeur, TFace face = TFace::fCu) {
        return ListS.Add(std::make_unique<TSegment>(a1, a2, 0, 0, face, largeur));
    }
    TComposant* Composant(const std::string& nom, int32_t id) {
        auto c = std::make_unique<TComposant>();
        // This is the text against which a tied plane looks up its Pot_comp.
        c->Champ[1].Text = nom;
        c->Divers.ID = id;
        return ListC.Add(std::move(c));
    }
    // Pads keep their order of creation in LPa, which the tests rely on when they fetch one with
    // Items(0) or Items(1).
    TPastille* Pastille(TComposant* c, TPoint pos, int32_t numero, TSetFace face, int32_t l,
                        TPGerber g = TPGerber::gNone) {
        auto p = std::make_unique<TPastille>();
        p->Pos = pos;
        p->Numero = numero;
        p->Face = face;
        // Both faces start with one land size; a test that changes DimCu later leaves DimCo as it
        // was.
        p->FaceIdem = true;
        p->DimCu = Dim(l, l, TForme::fRonde);
        p->DimCo = p->DimCu;
        p->DimTP = Dim(80, 80, TForme::fRonde);
        p->Gerber = g;
        return c->LPa.Add(std::move(p));
    }
};

// The side of 10000 is 100 mm. Type and clearances keep their defaults: isolating, and 100 on each
// side of an object.
std::unique_ptr<TPlanMasse> Carre(TSetFace face) {
    auto pm = std::make_unique<TPlanMasse>();
    pm->Face = face;
    for (TPoint p : {TPoint{0, 0}, TPoint{10000, 0}, TPoint{10000, 10000}, TPoint{0, 10000}})
        pm->Forme.LPt.AddPoint(p);
    return pm;
}

// The lines come in list order, so the tests also fix the order in which Calculer adds its items.
std::vector<std::string> Bandes(const TPlanMasse& pm) {
    std::vector<std::string> r;
    for (const TPM_Segment* s : pm.ListPMS)
        r.push_back(s->EcrireFichier());
    return r;
}

std::vector<std::string> Zones(const TPlanMasse& pm) {
    std::vector<std::string> r;
    for (const TPM_Pastille* p : pm.ListPMP)
        r.push_back(p->EcrireFichier());
    return r;
}

// An object reaches half its size plus the clearance of 100. A track of 40 reaches 20 + 100 = 120
// and a pad of 150 reaches 75 + 100 = 175, so one unit farther from the edge they are left out.
TEST(CalculPlan, PlanLibreSurUneFace) {
    Carte c;
    c.Segment({1000, 1000}, {2000, 1000}, 40);             // inside
    c.Segment({1000, 2000}, {2000, 2000}, 40, TFace::fCo); // other face
    c.Segment({9000, 5000}, {11000, 5000}, 40);            // across the edge
    c.Segment({1000, -120}, {2000, -120}, 40);             // just outside: 100 from the edge
    c.Segment({1000, -121}, {2000, -121}, 40);             // one more: out of reach
    c.Segment({3000, 3000}, {3100, 3000}, 40)->Attribut = kAttNoyePM;
    // kAttNoyePM keeps a track out of the clearances: this one is inside and on the right face,
    // yet no band is expected for it.
    TComposant* r1 = c.Composant("R1", 1);
    c.Pastille(r1, {5000, 5000}, 1, kSetCuCo, 150);
    // This pad on Co alone and the next one, marked gNoyee, get no area either.
    c.Pastille(r1, {5000, 6000}, 2, kSetCo, 150);
    c.Pastille(r1, {5000, 7000}, 3, kSetCuCo, 150, TPGerber::gNoyee);
    c.Pastille(r1, {-175, 5000}, 4, kSetCuCo, 150); // land and clearance reach the edge
    c.Pastille(r1, {-176, 5000}, 5, kSetCuCo, 150); // just out of reach
    auto pm = Carre(kSetCu);
    EXPECT_EQ(pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanCalcule);
    // Each band is the track widened on both sides: 40 + 2 * 100 = 240.
    EXPECT_EQ(Bandes(*pm), (std::vector<std::string>{"1000·1000·2000·1000·0·240·0·",
                                                     "9000·5000·11000·5000·0·240·0·",
                                                     "1000·-120·2000·-120·0·240·0·"}));
    EXPECT_EQ(Zones(*pm), (std::vector<std::string>{"5000·5000·80·80·0·350·350·0·0·0·0·",
                                                    "-175·5000·80·80·0·350·350·0·0·0·0·"}));
    // Computing again gives the same items, once.
    const std::vector<std::string> zones = Zones(*pm);
    // The lists are emptied before they are filled again; without that the second run would leave
    // six bands.
    EXPECT_EQ(pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanCalcule);
    EXPECT_EQ(Zones(*pm), zones);
    EXPECT_EQ(pm->ListPMS.Count(), 3);
}

TEST(CalculPlan, PlanLibreSurDeuxFacesEtRectanglesPresDuBord) {
    Carte c;
    c.Segment({1000, 1000}, {2000, 1000}, 40);
    c.Segment({1000, 2000}, {2000, 2000}, 40, TFace::fCo);
    TComposant* u1 = c.Composant("U1", 1);
    TPastille* p = c.Pastille(u1, {10150, 3000}, 1, kSetCu, 100);
    p->DimCu = Dim(100, 40, TForme::fRect); // 50 + 100 of clearance: it touches the edge
    TPastille* q = c.Pastille(u1, {10151, 4000}, 2, kSetCu, 100);
    q->DimCu = Dim(100, 40, TForme::fRect);
    // The plane covers both faces, so each track gets a band on its own face, which is the fifth
    // number of its line.
    auto pm = Carre(kSetCuCo);
    pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false);
    EXPECT_EQ(Bandes(*pm), (std::vector<std::string>{"1000·1000·2000·1000·0·240·0·",
                                                     "1000·2000·2000·2000·1·240·0·"}));
    // Only the first pad is near enough: 10150 - 50 - 100 = 10000. Its area grows by 200 each way,
    // 100 by 40 becoming 300 by 240, and the 1 that follows keeps the rectangular shape.
    EXPECT_EQ(Zones(*pm), (std::vector<std::string>{"10150·3000·80·80·0·300·240·1·0·0·0·"}));
}

TEST(CalculPlan, PlansPleinVideEtSansFace) {
    Carte c;
    c.Segment({1000, 1000}, {2000, 1000}, 40);
    for (auto [tipe, face] :
         {std::pair{TTipePlanMasse::pmPlein, kSetCu}, std::pair{TTipePlanMasse::pmVide, kSetCu},
          std::pair{TTipePlanMasse::pmIsol, TSetFace{0}}}) {
        auto pm = Carre(face);
        pm->Tipe = tipe;
        // A band left from before shows that Calculer empties the lists even for a plane that gets
        // no clearances.
        pm->ListPMS.Add(std::make_unique<TPM_Segment>());
        EXPECT_EQ(pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanCalcule);
        EXPECT_TRUE(pm->ListPMS.IsVide());
        EXPECT_TRUE(pm->ListPMP.IsVide());
    }
}

// ---- Tied planes, the net given by a stand-in of the engine

class ServiceTemoin : public IServiceConnectivite {
public:
    // The objects to hand over as the net. They belong to the board, which must still exist when
    // the search runs.
    std::vector<TSegment*> segments;
    std::vector<TPastille*> pastilles;
    // Makes the search answer as if the user had stopped it.
    bool interrompre = false;
    // The parameters of the last Init, kept to check what Calculer passes on.
    TParamFigures recu;
    // The pad from which the search was asked to start; it stays null when no search takes place.
    TPastille* graine = nullptr;

    ServiceTemoin() { ancien_ = DefinirServiceConnectivite(this); }
    ~ServiceTemoin() override { DefinirServiceConnectivite(ancien_); }

    std::unique_ptr<IListeFigures> Init(const TParamFigures& p) override {
        recu = p;
        return std::make_unique<Liste>(*this);
    }

private:
    IServiceConnectivite* ancien_;
    class Liste : public IListeFigures {
    public:
        // Only a reference is kept, so the service must outlive the lists that Init returns.
        explicit Liste(ServiceTemoin& s) : s_(s) {}
        // The seed is noted before the interruption is looked at, so a stopped search still shows
        // where it began. Otherwise the prepared objects are handed over as they are, whatever the
        // seed.
        bool ChercherReseau(TSegment*, TComposant*, TPastille* pas, TResultatsReseau& r) override {
            s_.graine = pas;
            if (s_.interrompre)
                return false;
            for (TSegment* x : s_.segments)
                r.LResultS->Add(x);
            for (TPastille* x : s_.pastilles)
                r.LResultP->Add(x);
            return true;
        }
        bool AlerteDRC(double, TResultatDRC&) override { return true; }
        void Liberer() override {}

    private:
        ServiceTemoin& s_;
    };
};

using test_support::JournalTest;

// Journal lines are compared as HTML, so colour and style count along with the text.
std::string P(const std::string& t, platform::TColor c = platform::clBlack,
              platform::TFontStyles s = 0) {
    return foundation::HtmlTexte(t, c, s);
}

// J1 gives the net: its pad 1, a thermal pad of U1, and a track; U2's pad
// and a second track are foreign.
struct CarteLiee : Carte {
    // These pointers lead into ListC and ListS, which own the objects.
    TComposant* j1;
    TComposant* u1;
    TComposant* u2;
    TSegment* piste;
    TSegment* autre;
    std::unique_ptr<TPlanMasse> pm = Carre(kSetCu);
    CarteLiee() {
        j1 = Composant("J1", 1);
        Pastille(j1, {1000, 1000}, 1, kSetCuCo, 150);
        u1 = Composant("U1", 2);
        Pastille(u1, {3000, 1000}, 1, kSetCuCo, 150, TPGerber::gFreinT1);
        Pastille(u1, {20000, 1000}, 2, kSetCuCo, 150); // of the net, outside the plane
        u2 = Composant("U2", 3);
        Pastille(u2, {5000, 5000}, 1, kSetCuCo, 150);
        piste = Segment({1000, 1000}, {3000, 1000}, 40);
        autre = Segment({5000, 5000}, {6000, 5000}, 40);
        // Pot_type 2 with a component and a pad number ties the plane to the net of that pad.
        pm->Pot_type = 2;
        pm->Pot_comp = "J1";
        pm->Pot_past = 1;
    }
};

TEST(CalculPlan, PlanLieSansFreinThermique) {
    JournalTest journal;
    CarteLiee c;
    ServiceTemoin service;
    service.segments = {c.piste};
    service.pastilles = {c.j1->LPa.Items(0), c.u1->LPa.Items(0), c.u1->LPa.Items(1)};
    // The option is shared state, so its former value is kept and put back right after the call.
    // It reaches the search as AvecBordure.
    const bool avant = std::exchange(OptionCourante().BordureInDrc, true);
    EXPECT_EQ(c.pm->Calculer("/tmp/carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanCalcule);
    OptionCourante().BordureInDrc = avant;
    // The net is searched from the pad named by Pot_comp and Pot_past, over the very lists given
    // to Calculer.
    EXPECT_EQ(service.graine, c.j1->LPa.Items(0));
    EXPECT_EQ(service.recu.LSeg, &c.ListS);
    EXPECT_EQ(service.recu.LBo, &c.ListB);
    EXPECT_TRUE(service.recu.AvecBordure);
    EXPECT_EQ(service.recu.CaptionWait, "Calcul du plan de masse");
    // The net's track and plain pad merge into the plane; its thermal pad
    // keeps a relief area; the foreign objects are cleared.
    EXPECT_EQ(Bandes(*c.pm), (std::vector<std::string>{"5000·5000·6000·5000·0·240·0·"}));
    // The tenth number is the thermal kind: 1 for U1's pad, which brings its own gFreinT1, and 0
    // for the foreign pad. U1's second pad, at x = 20000, is out of reach and gets no area.
    EXPECT_EQ(Zones(*c.pm), (std::vector<std::string>{"3000·1000·80·80·0·350·350·0·0·1·0·",
                                                      "5000·5000·80·80·0·350·350·0·0·0·0·"}));
    const std::vector<std::string> l = journal.Lignes();
    // Stops the test before l[0] is read from an empty vector.
    ASSERT_GE(l.size(), 1u);
    EXPECT_EQ(l[0], P("A partir de la pastille 1 de J1: ", platform::clBlack, platform::fsBold));
}

TEST(CalculPlan, PlanLieAvecFreinThermiqueUneZoneParPastilleEtFace) {
    JournalTest journal;
    CarteLiee c;
    ServiceTemoin service;
    service.segments = {c.piste};
    service.pastilles = {c.j1->LPa.Items(0), c.u1->LPa.Items(0), c.u1->LPa.Items(1)};
    c.pm->Gerber = TPGerber::gFreinT2;
    // The first pass writes gFreinT2 into the pads, so the second one starts from a changed board
    // and must still give four areas.
    for (int passe = 0; passe < 2; ++passe) {
        EXPECT_EQ(c.pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanCalcule);
        // Every pad of the net takes the plane's kind and one relief area,
        // inside the outline or not; computing again changes nothing.
        EXPECT_EQ(Zones(*c.pm), (std::vector<std::string>{"5000·5000·80·80·0·350·350·0·0·0·0·",
                                                          "1000·1000·80·80·0·350·350·0·0·2·0·",
                                                          "3000·1000·80·80·0·350·350·0·0·2·0·",
                                                          "20000·1000·80·80·0·350·350·0·0·2·0·"}));
    }
    for (TPastille* p : service.pastilles)
        EXPECT_EQ(p->Gerber, TPGerber::gFreinT2);
    EXPECT_EQ(c.u2->LPa.Items(0)->Gerber, TPGerber::gNone);
}

TEST(CalculPlan, PlanLieAvecConnexionsNonRoutees) {
    JournalTest journal;
    CarteLiee c;
    ServiceTemoin service;
    // U1's pad is left out of the net here, so it is cleared like a foreign pad but keeps its own
    // kind, 1.
    service.pastilles = {c.j1->LPa.Items(0)};
    c.j1->LPa.Items(0)->Reseau = 4;
    c.u2->LPa.Items(0)->Reseau = 4;
    // The last argument brings in links not yet routed: pads with the same Reseau, 4 here, join
    // the net although the search returned J1's pad alone.
    EXPECT_EQ(c.pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, true), kPlanCalcule);
    // U2's pad is joined to the net by a link: it merges into the plane.
    EXPECT_EQ(Zones(*c.pm), (std::vector<std::string>{"3000·1000·80·80·0·350·350·0·0·1·0·"}));
    const std::vector<std::string> l = journal.Lignes();
    const std::string titre =
        "<h2>" + foundation::TexteHTML("Prise en compte des connexions non routées") + "<br/>" +
        foundation::TexteHTML("Les pastilles suivantes sont ajoutées au plan de masse") + "</h2>";
    const auto it = std::find(l.begin(), l.end(), titre);
    // The pad is named two lines after the title, so the title must be found and enough lines must
    // follow before that one is read.
    ASSERT_NE(it, l.end());
    ASSERT_LT(it + 2, l.end());
    EXPECT_EQ(*(it + 2), P("1 de U2"));
}

TEST(CalculPlan, PlanLieComposantOuPastilleAbsents) {
    CarteLiee c;
    ServiceTemoin service;
    test_support::EnregistreurMessages messages;
    // An old band tells whether the lists are emptied even when the net cannot be found.
    c.pm->ListPMS.Add(std::make_unique<TPM_Segment>());
    c.pm->Pot_comp = "J9";
    EXPECT_EQ(c.pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanComposantAbsent);
    c.pm->Pot_comp = "J1";
    c.pm->Pot_past = 7;
    EXPECT_EQ(c.pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanPastilleAbsente);
    EXPECT_EQ(messages.Textes(), (std::vector<std::string>{"J9: Ce composant n'existe pas.",
                                                           "Pastille 7 de J1: Cette pastille "
                                                           "n'existe pas."}));
    EXPECT_TRUE(c.pm->ListPMS.IsVide());
    // The component and the pad are looked up first, so the search never began.
    EXPECT_EQ(service.graine, nullptr);
}

TEST(CalculPlan, PlanLieInterrompuGardeSesDegagements) {
    JournalTest journal;
    CarteLiee c;
    ServiceTemoin service;
    service.interrompre = true;
    // Unlike a missing component, an interruption must keep the earlier clearances, so this band
    // has to survive.
    c.pm->ListPMS.Add(std::make_unique<TPM_Segment>(TPoint{1, 2}, TPoint{3, 4}, TFace::fCu, 9));
    c.pm->Gerber = TPGerber::gFreinT2;
    EXPECT_EQ(c.pm->Calculer("carte.kv5", c.ListS, c.ListC, c.ListB, false), kPlanInterrompu);
    EXPECT_EQ(Bandes(*c.pm), (std::vector<std::string>{"1·2·3·4·0·9·0·"}));
    // The pads must not take the plane's thermal kind when the search is incomplete.
    EXPECT_EQ(c.u1->LPa.Items(0)->Gerber, TPGerber::gFreinT1);
    const std::vector<std::string> l = journal.Lignes();
    EXPECT_NE(std::find(l.begin(), l.end(),
                        P(" - Abandon par l'utilisateur - ", foundation::kCouleurRougeJournal,
                          platform::fsBold)),
              l.end());
    // The plane moves into the list and c.pm is null from here on. One interrupted plane makes
    // CalculerTous answer false.
    TListPlanM liste;
    liste.Add(std::move(c.pm));
    EXPECT_FALSE(liste.CalculerTous("carte.kv5", c.ListS, c.ListC, c.ListB, false));
}

} // namespace
