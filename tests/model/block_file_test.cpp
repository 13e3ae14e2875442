/*
 * Checks the life of a block cut from a board: selecting by rectangle, moving, turning, copying,
 * pasting, deleting, changing faces, and writing to and reading from a file. The fixture builds
 * one small board whose objects lie inside, across and outside the rectangle, and Couper cuts the
 * block out of it. A fresh block borrows the board's objects, so moving it moves the board; after
 * Dupliquer it owns copies, and after Supprimer it owns the originals. The file tests therefore
 * duplicate first, then compare the written lines or edit them to see what the reader repairs,
 * reports or refuses.
 */
#include "model/block_file.h"

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "model/board_file.h"
#include "model/board_options.h"
#include "tests/support/hand_made_objects.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

using foundation::TPoint;
using foundation::TStringList;
using namespace model;

namespace {

using Lignes = std::vector<std::string>;

// The component window of the board editor, recording what it is bound to.
class FenetreComposants : public IFenetreComposants {
public:
    // Registers this object as the current window and keeps the one it replaces, which the
    // destructor puts back. Nested instances must therefore be destroyed in reverse order of
    // creation.
    FenetreComposants() { ancienne_ = DefinirFenetreComposants(this); }
    ~FenetreComposants() override { DefinirFenetreComposants(ancienne_); }
    void Init(TVardo* vd) override { appels.push_back(vd); }
    std::vector<TVardo*> appels;

private:
    IFenetreComposants* ancienne_ = nullptr;
};

// Default visibility with Champ.Maitre forced on, so the tests do not depend on that default. The
// fixture's board is built from it, and Couper passes the board's CVis on to Creer.
TCVis Visibilite() {
    TCVis v = OptionDefaut().Demarre.CVis;
    v.Champ.Maitre = true;
    return v;
}

using test_support::AjouterComposant;
using test_support::Lien;
using test_support::Pastille;

// A: pads (0,0), (100,0); B: (300,0), (400,0); C far outside at (5000,0);
// a via on track 7 at (200,50); track 7 from A2 through the via to B1,
// track 8 from B2 to C; links A1-A2, A2-B1, B2-C1; an outline piece, a text,
// a plane and the main plane inside the rectangle (-50,-50)-(450,100).
class Bloc : public ::testing::Test {
protected:
    void SetUp() override {
        a = AjouterComposant(vd, {{0, 0}, {100, 0}}, 1, "A");
        b = AjouterComposant(vd, {{300, 0}, {400, 0}}, 2, "B");
        c = AjouterComposant(vd, {{5000, 0}}, 3, "C");
        TPastille modele(TPoint{0, 0}, 1, 0, TStateRoutage::srNone, "", TGenreBroche::simpl,
                         kSetCuCo, true, {150, 150, TForme::fRonde}, {150, 150, TForme::fRonde},
                         {50, 50, TForme::fRonde}, TPGerber::gNone, 0);
        auto v = std::make_unique<TComposant>();
        v->DefinirCommePastille(modele, TFormeContour::fcCarre, true, true);
        v->Deplacer({200, 50});
        // ID 4 continues after components A, B and C. ReserveI holds the number of the track the
        // via sits on, here 7, and must match the Piste of the two segments that meet at (200,
        // 50).
        v->Divers.ID = 4;
        v->Divers.ReserveI = 7;
        via = vd.ListC.Add(std::move(v));
        vd.ListS.Add(
            std::make_unique<TSegment>(TPoint{100, 0}, TPoint{200, 50}, 5, 7, TFace::fCu, 40));
        vd.ListS.Add(
            std::make_unique<TSegment>(TPoint{200, 50}, TPoint{300, 0}, 5, 7, TFace::fCo, 40));
        // Drawn from C towards B, so the end outside the rectangle is A1. The link from C to B2
        // below is stored the same way round, which lets the tests see Creer swap the ends.
        vd.ListS.Add(
            std::make_unique<TSegment>(TPoint{5000, 0}, TPoint{400, 0}, 6, 8, TFace::fCu, 40));
        vd.ListG.Add(Lien(*a, 1, *a, 2));
        vd.ListG.Add(Lien(*a, 2, *b, 1));
        vd.ListG.Add(Lien(*c, 1, *b, 2));
        vd.ListB.Add(std::make_unique<TBordure>(TPoint{-40, -40}, TPoint{440, -40}, 50));
        auto t = std::make_unique<TTexteKV>();
        t->Text = "texte";
        t->Pos = {10, 60};
        t->Face = kSetCu;
        vd.ListT.Add(std::move(t));
        auto p = std::make_unique<TPlanMasse>();
        p->Face = kSetCu;
        for (TPoint q : {TPoint{0, 10}, TPoint{50, 10}, TPoint{50, 40}})
            p->Forme.LPt.Add(std::make_unique<TPointObjet>(q));
        vd.ListP.Add(std::move(p));
        vd.PMasse.Face = kSetCu;
        for (TPoint q : {TPoint{-10, -10}, TPoint{60, -10}, TPoint{60, 60}})
            vd.PMasse.Forme.LPt.Add(std::make_unique<TPointObjet>(q));
    }

    // The larger corner comes first, so Creer has to put the corners in order itself. The two
    // flags default to the simplest cut a test can ask for: without the main plane, and with the
    // crossing objects decided by the caller.
    bool Couper(TBlock& bloc, bool garderExt, bool gererPM = false) {
        return bloc.Creer(vd, {450, 100}, {-50, -50}, 25.4, garderExt, gererPM, vd.CVis);
    }

    TVardo vd{Visibilite()};
    TComposant* a = nullptr;
    TComposant* b = nullptr;
    TComposant* c = nullptr;
    TComposant* via = nullptr;
    test_support::DossierTemporaire tmp;
};

TEST(ActionTouche, Suivante) {
    TActionTouche t = TActionTouche::atNone;
    std::vector<TActionTouche> suite;
    for (int i = 0; i < 5; ++i) {
        ActionToucheSuivante(t);
        suite.push_back(t);
    }
    // The cycle has four states, so the fifth step lands on atCu again.
    EXPECT_EQ(suite, (std::vector<TActionTouche>{TActionTouche::atCu, TActionTouche::atCo,
                                                 TActionTouche::atInverse, TActionTouche::atNone,
                                                 TActionTouche::atCu}));
}

TEST_F(Bloc, CoupeSansLiensExterieurs) {
    TBlock bloc;
    EXPECT_TRUE(Couper(bloc, false));
    // This agrees with the middle of the rectangle, (200, 25), brought down to whole steps of
    // 25.4: seven steps make 177.8, rounded to 178, and 25 is less than one step, giving 0.
    EXPECT_EQ(bloc.PMilieu, (TPoint{178, 0}));
    EXPECT_EQ(bloc.Initial, bloc.PMilieu);
    // A, B and the via are inside. The link and the segment that reach C are dropped because
    // garderExt is false, leaving two of each, and these have both ends in the block, hence
    // AutoConnect.
    EXPECT_EQ(bloc.ListC.Count(), 3);
    EXPECT_EQ(bloc.ListDG.Count(), 2);
    EXPECT_EQ(bloc.ListDS.Count(), 2);
    for (const TDeleteS* d : bloc.ListDS)
        EXPECT_TRUE(d->AutoConnect);
    EXPECT_EQ(bloc.ListB.Count(), 1);
    EXPECT_EQ(bloc.ListT.Count(), 1);
    EXPECT_EQ(bloc.ListP.Count(), 1);
    EXPECT_EQ(bloc.PMasse, nullptr);
    // The block refers to the board's own objects.
    EXPECT_EQ(bloc.ListC[0], a);
    EXPECT_FALSE(bloc.Possede(a));
}

TEST_F(Bloc, CoupeAvecLiensExterieurs) {
    TBlock bloc;
    EXPECT_TRUE(Couper(bloc, true, true));
    ASSERT_EQ(bloc.ListDG.Count(), 3);
    ASSERT_EQ(bloc.ListDS.Count(), 3);
    // The records follow the board's order, so the link to C, added last, is at index 2.
    // AutoConnect is false because one of its ends stays outside.
    const TDeleteG* ext = bloc.ListDG[2];
    EXPECT_FALSE(ext->AutoConnect);
    // Turned round: A2 is the end on the block's pad.
    EXPECT_EQ(ext->G->A2, (TPoint{400, 0}));
    EXPECT_EQ(ext->G->ID2, 2);
    EXPECT_EQ(bloc.ListDS[2]->S->A2, (TPoint{400, 0}));
    EXPECT_EQ(bloc.PMasse, &vd.PMasse);
    // Moving the block moves only the inner ends of the crossing objects.
    bloc.Deplacer({0, 100});
    EXPECT_EQ(ext->G->A1, (TPoint{5000, 0}));
    EXPECT_EQ(ext->G->A2, (TPoint{400, 100}));
    EXPECT_EQ(vd.ListS[2]->A1, (TPoint{5000, 0}));
    EXPECT_EQ(vd.ListS[0]->A1, (TPoint{100, 100}));
    EXPECT_EQ(a->LPa[0]->Pos, (TPoint{0, 100}));
    EXPECT_EQ(c->LPa[0]->Pos, (TPoint{5000, 0}));
    EXPECT_EQ(vd.PMasse.Forme.LPt[0]->GetPoint(), (TPoint{-10, 90}));
    EXPECT_EQ(bloc.PMilieu, (TPoint{178, 100}));
    // A quarter turn: the main plane stays.
    bloc.Tourner(bloc.PMilieu);
    EXPECT_EQ(ext->G->A1, (TPoint{5000, 0}));
    // Before the turn this end was at (400, 100), 222 to the right of the pivot (178, 100). The
    // turn takes an offset (dx, dy) to (-dy, dx), so (222, 0) becomes (0, 222) and the end lands
    // on (178, 322).
    EXPECT_EQ(ext->G->A2, (TPoint{178 - 0, 100 + 222}));
    EXPECT_EQ(vd.PMasse.Forme.LPt[0]->GetPoint(), (TPoint{-10, 90}));
    EXPECT_EQ(bloc.PMilieu, (TPoint{178, 100}));
    // An overflow changes nothing.
    EXPECT_THROW(bloc.Deplacer({INT32_MAX, 0}), foundation::EDebordement);
    EXPECT_EQ(ext->G->A2, (TPoint{178 - 0, 100 + 222}));
    EXPECT_EQ(bloc.PMilieu, (TPoint{178, 100}));
}

TEST_F(Bloc, RectangleSansObjet) {
    TBlock bloc;
    EXPECT_FALSE(bloc.Creer(vd, {10000, 10000}, {11000, 11000}, 0, true, true, vd.CVis));
    EXPECT_FALSE(bloc.Valide);
    EXPECT_TRUE(bloc.IsVide());
    foundation::TTaille t;
    bloc.CalculerTaille(t);
    EXPECT_FALSE(foundation::IsTailleValide(t));
    // Nothing is expected here except a normal return: an empty block has no valid size to centre,
    // and the call must cope with that.
    bloc.Centrer(0, 0, 100, 100);
}

TEST_F(Bloc, CollerDeuxFois) {
    FenetreComposants fenetre;
    TBlock bloc;
    Couper(bloc, false);
    // From here on the block owns copies, so the renumbering done by pasting cannot reach the
    // source board.
    bloc.Dupliquer();
    EXPECT_TRUE(bloc.Possede(bloc.ListC[0]));
    EXPECT_NE(bloc.ListC[0], a);

    TVardo cible(Visibilite());
    // The target already uses IDs 1 to 5, which collide with the 1, 2 and 4 in the block, so
    // pasting has to renumber.
    for (int32_t id = 1; id <= 5; ++id)
        AjouterComposant(cible, {{10000 + id * 1000, 10000}}, id, "X" + std::to_string(id));
    cible.ListS.Add(
        std::make_unique<TSegment>(TPoint{0, 9000}, TPoint{10, 9000}, 0, 3, TFace::fCu, 40));
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        EXPECT_EQ(bloc.Ajouter(cible), 0);
        ASSERT_EQ(cible.ListC.Count(), 5 + 3 * (fois + 1));
    }
    // The first paste takes IDs 6, 7 (and 8 for the via), the second 9 to 11.
    std::vector<int32_t> ids;
    for (const TComposant* x : cible.ListC)
        ids.push_back(x->Divers.ID);
    // Sorted because only the set of IDs matters, not the order in which the pasted components
    // were added.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(NomComposant(*cible.ListC.ComposantID(6)), "A");
    EXPECT_EQ(NomComposant(*cible.ListC.ComposantID(10)), "B");
    // The links follow the new IDs; the block keeps the last ones.
    ASSERT_EQ(cible.ListG.Count(), 4);
    // The first paste adds A1-A2 as 6-6 and A2-B1 as 6-7; the second adds the same two links after
    // them, so index 3 is A2-B1 again, now 9-10.
    EXPECT_EQ(cible.ListG[0]->ID1, 6);
    EXPECT_EQ(cible.ListG[0]->ID2, 6);
    EXPECT_EQ(cible.ListG[1]->ID1, 6);
    EXPECT_EQ(cible.ListG[1]->ID2, 7);
    EXPECT_EQ(cible.ListG[3]->ID1, 9);
    EXPECT_EQ(cible.ListG[3]->ID2, 10);
    // The block itself is renumbered by each paste, and its links with it. The second paste thus
    // starts from 6, 7 and 8 rather than from the numbers of the cut.
    EXPECT_EQ(bloc.ListC[0]->Divers.ID, 9);
    // Each pasted via carries the number of its own pasted track.
    std::vector<int32_t> pistesVias;
    for (const TComposant* x : cible.ListC)
        if (x->IsTraverse()) {
            pistesVias.push_back(x->Divers.ReserveI);
            int touche = 0;
            // Counts the segments that end on the via and also carry its track number. Both halves
            // of the track must match; a via left with the old number 7 while its track was
            // renumbered would give 0.
            for (const TSegment* s : cible.ListS)
                if (s->Piste == x->Divers.ReserveI &&
                    (s->A1 == x->LPa[0]->Pos || s->A2 == x->LPa[0]->Pos))
                    ++touche;
            EXPECT_EQ(touche, 2);
        }
    ASSERT_EQ(pistesVias.size(), 2u);
    EXPECT_NE(pistesVias[0], pistesVias[1]);
    std::set<int32_t> pistes;
    for (const TSegment* s : cible.ListS)
        pistes.insert(s->Piste);
    // One track was there before, and each paste adds one of its own. If both pastes shared a
    // number, separate copies would be taken for the same track.
    EXPECT_EQ(pistes.size(), 3u);
    // The block's own via keeps its number.
    EXPECT_EQ(bloc.ListC[2]->Divers.ReserveI, 7);
    // The window is bound again to the target once per paste, not once per pasted component.
    EXPECT_EQ(fenetre.appels, (std::vector<TVardo*>{&cible, &cible}));
    // The source board is untouched.
    EXPECT_EQ(a->Divers.ID, 1);
    EXPECT_EQ(vd.ListG[1]->ID2, 2);
}

// Pasting a block that still refers to the board's objects copies them
// first: the board's IDs never change.
TEST_F(Bloc, CollerSansCopie) {
    TBlock bloc;
    Couper(bloc, false);
    bloc.Ajouter(vd);
    EXPECT_EQ(a->Divers.ID, 1);
    EXPECT_EQ(vd.ListG[0]->ID1, 1);
    // The four components of the fixture plus copies of A, B and the via.
    EXPECT_EQ(vd.ListC.Count(), 7);
}

// Freeing a duplicated block that manages the main plane leaves the plane.
TEST_F(Bloc, PlanPrincipalIntact) {
    {
        // The inner scope makes both blocks run their destructors before the plane is checked, so
        // a destructor that freed or emptied the board's plane would show up below.
        TBlock bloc;
        Couper(bloc, true, true);
        ASSERT_EQ(bloc.PMasse, &vd.PMasse);
        bloc.Dupliquer();
        TBlock presse;
        bloc.DupliquerDans(presse);
        // The copy remembers that it manages the main plane but does not point to it, because the
        // plane is a member of the board and not something a block can own.
        EXPECT_EQ(presse.PMasse, nullptr);
        EXPECT_TRUE(presse.GererPM);
        bloc.FreeObjetPointe();
        EXPECT_TRUE(bloc.IsVide());
    }
    EXPECT_EQ(vd.PMasse.Forme.NombrePoints(), 3);
    EXPECT_EQ(vd.PMasse.Face, kSetCu);
    // Cutting again after a copy frees the copies (the board keeps its own).
    TBlock bloc;
    Couper(bloc, false);
    bloc.Dupliquer();
    Couper(bloc, false);
    // The second cut picks up the board's own objects again instead of the copies held a moment
    // before, and the board's count shows that neither step added or removed anything.
    EXPECT_EQ(bloc.ListC[0], a);
    EXPECT_EQ(vd.ListC.Count(), 4);
}

TEST_F(Bloc, Supprimer) {
    FenetreComposants fenetre;
    TBlock bloc;
    Couper(bloc, true, true);
    bloc.Supprimer(vd);
    // Only C, outside the rectangle, is left. The segment and the link that reach it go too,
    // because the cut was made with garderExt; the main plane stays although the block manages it.
    EXPECT_EQ(vd.ListC.Count(), 1);
    EXPECT_EQ(vd.ListC[0], c);
    EXPECT_TRUE(vd.ListS.IsVide());
    EXPECT_TRUE(vd.ListG.IsVide());
    EXPECT_TRUE(vd.ListB.IsVide());
    EXPECT_TRUE(vd.ListT.IsVide());
    EXPECT_TRUE(vd.ListP.IsVide());
    EXPECT_EQ(vd.PMasse.Forme.NombrePoints(), 3);
    // The block holds them now.
    EXPECT_TRUE(bloc.Possede(bloc.ListC[0]));
    EXPECT_EQ(bloc.ListC[0], a);
    for (const TDeleteS* d : bloc.ListDS)
        EXPECT_TRUE(d->PossedeObjet());
    EXPECT_EQ(fenetre.appels, (std::vector<TVardo*>{&vd}));
    // Pasted back, the objects come again.
    bloc.Ajouter(vd);
    // Three components join C again, and the three segments include the one that crosses the
    // rectangle.
    EXPECT_EQ(vd.ListC.Count(), 4);
    EXPECT_EQ(vd.ListS.Count(), 3);
}

TEST_F(Bloc, Faces) {
    TBlock bloc;
    Couper(bloc, true, true);
    // A value outside the known faces is refused by an exception instead of being stored in the
    // objects.
    EXPECT_THROW(bloc.ForcerFace(static_cast<TFace>(6)), foundation::EIndexListe);
    bloc.ActionTouche(TActionTouche::atCo);
    // The board's own objects change here because the block was not duplicated. Segments,
    // including the crossing one, planes and the main plane follow the face asked for, while the
    // text keeps its own.
    EXPECT_EQ(vd.ListS[0]->Face, TFace::fCo);
    EXPECT_EQ(vd.ListS[2]->Face, TFace::fCo);
    EXPECT_EQ(vd.ListP[0]->Face, kSetCo);
    EXPECT_EQ(vd.PMasse.Face, kSetCo);
    EXPECT_EQ(vd.ListT[0]->Face, kSetCu);
    bloc.ActionTouche(TActionTouche::atInverse);
    EXPECT_EQ(vd.ListS[0]->Face, TFace::fCu);
    EXPECT_EQ(vd.PMasse.Face, kSetCu);
    bloc.ActionTouche(TActionTouche::atNone);
    EXPECT_EQ(vd.ListS[0]->Face, TFace::fCu);
}

// ---- The block file

TEST_F(Bloc, ValueTheReaderWouldRefuseIsNotSaved) {
    TBlock bloc;
    Couper(bloc, true);
    bloc.Dupliquer();
    const std::string f = tmp.Fichier("bloc.kvb");
    bloc.EcrireFichier(f);
    const std::string avant = foundation::LireOctetsFichier(f);
    // Any earlier good file must survive a refused save, so the comparison is on the raw bytes
    // read before the bad value was set.
    bloc.PMilieu = {10'000'001, 0};
    EXPECT_THROW(bloc.EcrireFichier(f), foundation::EFichier);
    EXPECT_EQ(foundation::LireOctetsFichier(f), avant);
}

TEST_F(Bloc, FichierAllerRetour) {
    TBlock bloc;
    Couper(bloc, true);
    bloc.Dupliquer();
    const std::string f = tmp.Fichier("bloc.kvb");
    bloc.EcrireFichier(f);
    const Lignes ecrit = foundation::LireLignesFichier(f);
    EXPECT_EQ(ecrit[0], "<< Vardo Korvalin >> [Bloc]");
    EXPECT_EQ(ecrit[5], "¤#PMilieu¤");
    EXPECT_EQ(ecrit[6], "178·0·");
    std::vector<std::string> sections;
    for (const std::string& l : ecrit)
        if (foundation::IsEnTeteSection(l) && !l.starts_with("¤#Composant·"))
            sections.push_back(l);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "¤#Segment¤"), 1);
    TBlock lu;
    TStringList rapport;
    lu.LireFichier(f, &rapport);
    EXPECT_TRUE(rapport.Vide()) << rapport.Text();
    // Comparing what both blocks would write covers every saved field without naming them; the
    // AutoConnect checks below then look at the objects themselves.
    EXPECT_TRUE(lu.LignesFichier() == bloc.LignesFichier());
    EXPECT_EQ(lu.PMilieu, bloc.PMilieu);
    // Whether a record is whole comes back.
    ASSERT_EQ(lu.ListDG.Count(), 3);
    EXPECT_FALSE(lu.ListDG[2]->AutoConnect);
    EXPECT_FALSE(lu.ListDS[2]->AutoConnect);
    EXPECT_TRUE(lu.ListDS[0]->AutoConnect);
    EXPECT_TRUE(lu.Possede(lu.ListC[0]));
    // The block read pastes like the one written.
    TVardo cible(Visibilite());
    lu.Ajouter(cible);
    EXPECT_EQ(cible.ListC.Count(), 3);
    EXPECT_EQ(cible.ListS.Count(), 3);
}

TEST_F(Bloc, FichierNormalisations) {
    TBlock bloc;
    Couper(bloc, true);
    bloc.Dupliquer();
    const Lignes base = bloc.LignesFichier().Lignes();
    struct Cas {
        const char* nom;
        // Each case has two edits of the same good lines: modifier makes the input, and attendu
        // makes what the block must write once it has read that input.
        std::function<void(Lignes&)> modifier;
        std::function<void(Lignes&)> attendu;
    };
    auto index = [](const Lignes& l, const std::string& x) {
        // When the line is missing this gives the size of the list, and indexing from there would
        // run past the end. The headings searched for must therefore exist in the base lines.
        return static_cast<std::size_t>(std::find(l.begin(), l.end(), x) - l.begin());
    };
    const Cas cas[] = {
        {"sans point milieu", [&](Lignes& l) { l.erase(l.begin() + 5, l.begin() + 7); },
         [&](Lignes& l) { l[6] = "0·0·"; }},
        {"segment sans le champ suivant",
         [&](Lignes& l) {
             // The third line below the heading is the segment that reaches C, whose AutoConnect
             // is false and ends the record as 0. Without that last field the segment is read as
             // whole, so it is written back with 1.
             std::string& s = l[index(l, "¤#Segment¤") + 3];
             s = s.substr(0, s.size() - std::string("0·").size());
         },
         [&](Lignes& l) {
             std::string& s = l[index(l, "¤#Segment¤") + 3];
             s = s.substr(0, s.size() - std::string("0·").size()) + "1·";
         }},
        {"version et lignes vides",
         [&](Lignes& l) {
             // Neither change reaches the block: the line is written back with the usual version
             // and the blank line is skipped, so the expected lines stay as they were.
             l[2] = "1·2·";
             l.insert(l.begin() + 8, "");
         },
         [](Lignes&) {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lignes l = base;
        Lignes attendu = base;
        c.modifier(l);
        c.attendu(attendu);
        TBlock lu;
        lu.Lire(TStringList(l), ReglagesLectureCourants());
        EXPECT_EQ(lu.LignesFichier().Lignes(), attendu);
    }
}

TEST_F(Bloc, FichiersMalformes) {
    TBlock bloc;
    Couper(bloc, true);
    bloc.Dupliquer();
    const Lignes base = bloc.LignesFichier().Lignes();
    auto index = [](const Lignes& l, const std::string& x) {
        return static_cast<std::size_t>(std::find(l.begin(), l.end(), x) - l.begin());
    };
    struct Cas {
        const char* nom;
        std::function<void(Lignes&)> modifier;
        std::string erreur; // empty: loads
        std::string rapport;
    };
    // Broken structure and bad values make the whole read fail, with the section named in the
    // message. A wrong count, a link to no pad and a repeated ID still load and leave a line in
    // the report; the huge count is compared with the three components read, not relied on.
    const Cas cas[] = {
        {"vide", [](Lignes& l) { l.clear(); }, "n'est pas un fichier de bloc", ""},
        {"fichier de vardo", [](Lignes& l) { l[0] = "<< Vardo Korvalin >>"; },
         "n'est pas un fichier de bloc", ""},
        {"sans fin", [](Lignes& l) { l.pop_back(); }, "Fin de fichier inattendue", ""},
        {"coupé dans un composant", [&](Lignes& l) { l.resize(index(l, "¤#Pastille¤") + 1); },
         "#Composant·0", ""},
        {"segment faux", [&](Lignes& l) { l[index(l, "¤#Segment¤") + 1] = "1·2·"; }, "#Segment",
         ""},
        {"milieu faux", [](Lignes& l) { l[6] = "x·0·"; }, "#PMilieu", ""},
        {"milieu hors limites", [](Lignes& l) { l[6] = "0·99000000·"; }, "#PMilieu", ""},
        {"nombre qui ne correspond pas",
         [&](Lignes& l) { l[index(l, "¤#NombreComposant¤") + 1] = "2147483647·"; }, "",
         "2147483647 composant(s) annoncé(s), 3 lu(s)"},
        {"connexion vers une pastille absente",
         [&](Lignes& l) {
             // The ends and the numbers of the first link are changed together, so nothing in the
             // record still leads to a pad of the block. The reader drops the link and reports it.
             std::string& g = l[index(l, "¤#Guide¤") + 1];
             auto c = foundation::DecomposerLigne(g).Champs();
             c[0] = c[1] = "7";
             c[2] = c[3] = "8";
             c[8] = "99";
             c[11] = "98";
             g.clear();
             for (const auto& x : c)
                 g += x + "·";
         },
         "", "supprimée"},
        {"identifiants en double",
         [&](Lignes& l) {
             // Replaces the first field of the second component, B, by 1, the ID that A already
             // has, and keeps the rest of the line from its first separator on.
             std::string& d = l[index(l, "¤#Composant·1¤") + 3];
             d = "1" + d.substr(d.find("·"));
         },
         "", "identifiant 1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lignes l = base;
        c.modifier(l);
        const std::string f = tmp.Fichier("bloc.kvb");
        foundation::EcrireLignesFichier(f, l);
        TBlock lu;
        // A value that no file here contains: after a failed read it must still be there, which
        // shows that the block is filled only once everything has been read.
        lu.PMilieu = {1, 2};
        TStringList rapport;
        if (!c.erreur.empty()) {
            try {
                lu.LireFichier(f, &rapport);
                // Reached only when no exception came. The try block is used instead of
                // EXPECT_THROW because the message text is checked as well.
                ADD_FAILURE() << "lu sans erreur";
            } catch (const ELectureDocument& e) {
                EXPECT_NE(std::string(e.what()).find(c.erreur), std::string::npos) << e.what();
            }
            EXPECT_TRUE(lu.IsVide());
            EXPECT_EQ(lu.PMilieu, (TPoint{1, 2}));
        } else {
            ASSERT_NO_THROW(lu.LireFichier(f, &rapport));
            EXPECT_NE(rapport.Text().find(c.rapport), std::string::npos) << rapport.Text();
        }
    }
}

TEST_F(Bloc, CentrerEtBoite) {
    TBlock bloc;
    Couper(bloc, false);
    foundation::TTaille t;
    bloc.CalculerTaille(t);
    EXPECT_TRUE(foundation::IsTailleValide(t));
    // Copies are taken before the moves so that centring does not shift the board's objects.
    bloc.Dupliquer();
    bloc.Centrer(0, 0, 10000, 10000);
    foundation::TTaille u;
    bloc.CalculerTaille(u);
    // The middle of 0 to 10000 is 5000. One unit of difference is allowed because halves are lost
    // in integer division.
    EXPECT_LE(std::abs((u.Xmin + u.Xmax) / 2 - 5000), 1);
    EXPECT_LE(std::abs((u.Ymin + u.Ymax) / 2 - 5000), 1);
    bloc.Positionner({0, 0});
    EXPECT_EQ(bloc.PMilieu, (TPoint{0, 0}));
}

} // namespace
