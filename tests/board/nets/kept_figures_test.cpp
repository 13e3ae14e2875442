// The figures kept between queries, after random edits of the board: each
// net equals the plain search over a list built afresh on the edited board,
// and so do the clearance pairs; the clearance pairs found on several
// threads are those of one thread.
#include "board/nets/connectivity_service.h"
#include "board/nets/kept_figures.h"
#include "board_test_util.h"
#include "oracle.h"
#include "tests/support/reference_board.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using model::TComposant;
using model::TPastille;
using model::TSegment;
using nets::TFigure;
using nets::TListFigure;
using namespace nets_test;

std::string Geometrie(const TFigure& f) {
    return std::visit([](const auto& g) { return g.TexteInfo(); }, f.PtrG);
}

// Figures of two lists that come from the same object with the same shape.
bool MemeFigure(const TFigure& a, const TFigure& b) {
    return a.PtrV == b.PtrV && a.PtrC == b.PtrC && a.Nature == b.Nature && a.Face == b.Face &&
           a.PtrG.index() == b.PtrG.index() && Geometrie(a) == Geometrie(b);
}

// The net of the seed figures, in the kept list and plainly in a list built
// afresh: the same figures in the same order.
void ComparerReseaux(nets::TFiguresGardees& gardees, TListFigure& neuve,
                     const std::vector<TFigure>& graines) {
    std::vector<const TFigure*> rapide;
    for (const TFigure& f : graines)
        rapide.push_back(&f);
    std::vector<const TFigure*> naif = rapide;
    ASSERT_TRUE(gardees.Liste().ChercherReseau(rapide));
    ChercherReseauNaif(neuve, naif);
    ASSERT_EQ(rapide.size(), naif.size());
    for (std::size_t k = 0; k < naif.size(); ++k)
        ASSERT_TRUE(MemeFigure(*rapide[k], *naif[k])) << "figure " << k;
}

// The clearance pairs of the kept list and of a list built afresh: the
// same figures in the same order, at the same distances.
void ComparerPaires(nets::TFiguresGardees& gardees, TListFigure& neuve, double dMini) {
    std::vector<nets::T2Figure> garde, neuf;
    double miniGarde = 0;
    double miniNeuf = 0;
    ASSERT_TRUE(gardees.Liste().ChercherPaires(dMini, garde, miniGarde));
    ASSERT_TRUE(neuve.ChercherPaires(dMini, neuf, miniNeuf));
    EXPECT_EQ(miniGarde, miniNeuf);
    ASSERT_EQ(garde.size(), neuf.size());
    for (std::size_t k = 0; k < neuf.size(); ++k) {
        ASSERT_TRUE(MemeFigure(gardees.Liste().Items(garde[k].F1), neuve.Items(neuf[k].F1)));
        ASSERT_TRUE(MemeFigure(gardees.Liste().Items(garde[k].F2), neuve.Items(neuf[k].F2)));
        EXPECT_EQ(garde[k].Dist, neuf[k].Dist);
    }
}

// The whole board, outline included.
nets::TParamInit ParamCarte(model::TVardo& vd) {
    nets::TParamInit p;
    p.LSeg = &vd.ListS;
    p.LCom = &vd.ListC;
    p.LPma = &vd.ListP;
    p.LBo = &vd.ListB;
    p.AvecBordure = true;
    p.Methode = 2;
    return p;
}

// A generated board, its figures kept and brought up to date on three
// threads, and a random source for its edits.
struct TCarteGeneree {
    std::unique_ptr<model::TVardo> vd;
    nets::TParamInit p;
    nets::TFiguresGardees gardees;
    std::mt19937 alea;
    TCarteGeneree(const test_support::TParamVardo& param, uint32_t graine)
        : vd(test_support::GenererVardo(param)), p(ParamCarte(*vd)), gardees(p), alea(graine) {
        foundation::CalculInterrompu = false;
        gardees.DefinirFils(3);
        gardees.MettreAJour();
    }
    int Entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); }
};

// One random edit of the kinds the board window makes.
void Editer(TCarte& carte, std::mt19937& alea, int etendue, int& numeroVia) {
    auto entier = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    auto point = [&] { return TPoint{entier(0, etendue), entier(0, etendue)}; };
    auto decalage = [&] { return TPoint{entier(-300, 300), entier(-300, 300)}; };
    const int ns = carte.ListS.Count();
    const int nc = carte.ListC.Count();
    switch (entier(0, 9)) {
    case 0: // move a track end, or the whole track
        if (ns > 0) {
            TSegment* s = carte.ListS.Items(entier(0, ns - 1));
            const TPoint d = decalage();
            s->A2 = {s->A2.X + d.X, s->A2.Y + d.Y};
            if (entier(0, 1) == 0)
                s->A1 = {s->A1.X + d.X, s->A1.Y + d.Y};
        }
        break;
    case 1: // move a component
        if (nc > 0) {
            const TPoint d = decalage();
            for (TPastille* p : carte.ListC.Items(entier(0, nc - 1))->LPa)
                p->Pos = {p->Pos.X + d.X, p->Pos.Y + d.Y};
        }
        break;
    case 2: // delete a track
        if (ns > 0)
            carte.ListS.FreeDelete(entier(0, ns - 1));
        break;
    case 3: // delete a component
        if (nc > 1)
            carte.ListC.FreeDelete(entier(0, nc - 1));
        break;
    case 4: // add a track, from a pad or anywhere, at the end or in between
    {
        TPoint a = point();
        if (nc > 0 && entier(0, 1) == 0) {
            TComposant* c = carte.ListC.Items(entier(0, nc - 1));
            if (c->LPa.Count() > 0)
                a = c->LPa.Items(0)->Pos;
        }
        auto s = std::make_unique<TSegment>(
            a, point(), 0, 0, entier(0, 1) == 0 ? TFace::fCu : TFace::fCo, entier(0, 80));
        carte.ListS.Insert(entier(0, ns), std::move(s));
        break;
    }
    case 5: // add a via, often on a track end
    {
        TPoint pos = point();
        if (ns > 0 && entier(0, 2) > 0)
            pos = carte.ListS.Items(entier(0, ns - 1))->A2;
        ++numeroVia;
        TComposant* via = carte.Composant("V" + std::to_string(numeroVia), 1000 + numeroVia);
        via->Divers.Special = model::TSpecialKV::sTraver;
        carte.Traversante(via, pos, 1, Dim(entier(20, 120), 0, TForme::fRonde));
        break;
    }
    case 6: // change a track's width or face
        if (ns > 0) {
            TSegment* s = carte.ListS.Items(entier(0, ns - 1));
            if (entier(0, 1) == 0)
                s->Largeur = entier(0, 120);
            else
                s->Face = s->Face == TFace::fCu ? TFace::fCo : TFace::fCu;
        }
        break;
    case 7: // a pad's land, or a component becomes a strap or stops being one
        if (nc > 0) {
            TComposant* c = carte.ListC.Items(entier(0, nc - 1));
            if (entier(0, 1) == 0 && c->LPa.Count() > 0)
                c->LPa.Items(0)->DimCu = Dim(entier(10, 200), entier(10, 200),
                                             static_cast<TForme>(entier(0, model::kNbForme - 1)));
            else
                c->Divers.Special =
                    c->IsStrap() ? model::TSpecialKV::sNone : model::TSpecialKV::sStrap;
        }
        break;
    case 8: // a plane filled or emptied, or a vertex moved
        if (carte.ListP.Count() > 0) {
            model::TPlanMasse* pm = carte.ListP.Items(0);
            if (entier(0, 1) == 0)
                pm->Tipe = pm->Tipe == model::TTipePlanMasse::pmPlein
                               ? model::TTipePlanMasse::pmIsol
                               : model::TTipePlanMasse::pmPlein;
            else
                pm->Forme.LPt.Items(0)->SetPoint(point());
        }
        break;
    default: // two tracks exchanged in the list
        if (ns > 1)
            carte.ListS.Exchange(entier(0, ns - 1), entier(0, ns - 1));
        break;
    }
}

TEST(FiguresGardees, ApresChaqueEditionLeReseauEstCeluiDeLaRechercheNaive) {
    foundation::CalculInterrompu = false;
    int incrementales = 0;
    for (uint32_t graine = 1; graine <= 40; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        std::mt19937 alea(graine);
        TCarte carte;
        const int etendue = RemplirAleatoire(carte, alea);
        const bool avecBordure = graine % 2 == 0;
        nets::TFiguresGardees gardees(carte.Param(avecBordure));
        int numeroVia = 0;
        for (int edition = 0; edition < 40; ++edition) {
            SCOPED_TRACE("edition " + std::to_string(edition));
            Editer(carte, alea, etendue, numeroVia);
            gardees.MettreAJour();
            if (!gardees.Reconstruite())
                ++incrementales;
            TListFigure neuve;
            neuve.Init(carte.Param(avecBordure));
            for (int i = 0; i < std::min(carte.ListS.Count(), 4); ++i) {
                std::vector<TFigure> graines;
                neuve.FiguresSegment(carte.ListS.Items(i), 2, -1, graines);
                ComparerReseaux(gardees, neuve, graines);
            }
            for (TComposant* co : carte.ListC)
                if (co->LPa.Count() > 0) {
                    std::vector<TFigure> graines;
                    neuve.FiguresPastille(co, co->LPa.Items(0), -1, graines);
                    ComparerReseaux(gardees, neuve, graines);
                }
            for (double dMini : {31.0, 150.0})
                ComparerPaires(gardees, neuve, dMini);
            // The board objects of the nets, as the model receives them.
            for (TComposant* co : carte.ListC) {
                if (co->LPa.Count() == 0)
                    continue;
                Resultats garde, neuf;
                ASSERT_TRUE(gardees.ChercherReseau(nullptr, co, co->LPa.Items(0), garde.r));
                ASSERT_TRUE(neuve.ChercherReseau(nullptr, co, co->LPa.Items(0), neuf.r));
                EXPECT_EQ(Contenu(garde.s), Contenu(neuf.s));
                EXPECT_EQ(Contenu(garde.p), Contenu(neuf.p));
                EXPECT_EQ(Contenu(garde.c), Contenu(neuf.c));
                EXPECT_EQ(Contenu(garde.pm), Contenu(neuf.pm));
                EXPECT_EQ(Contenu(garde.b), Contenu(neuf.b));
                EXPECT_EQ(garde.r.NbStrap, neuf.r.NbStrap);
            }
        }
    }
    // Most updates patched the kept figures instead of building them again.
    EXPECT_GT(incrementales, 40 * 40 / 2);
}

// The width change of a whole net, as the board window makes it, among
// other edits: the net found from the kept figures gets a new width (now
// and then its tracks change face), and the figures are changed in place,
// not built again; every net and the clearance pairs stay those of a list
// built afresh.
TEST(FiguresGardees, LargeurDUnReseauEntier) {
    foundation::CalculInterrompu = false;
    int largeurs = 0;
    int enPlace = 0;
    for (uint32_t graine = 1; graine <= 30; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        std::mt19937 alea(graine + 100);
        auto entier = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
        TCarte carte;
        const int etendue = RemplirAleatoire(carte, alea);
        const bool avecBordure = graine % 2 == 0;
        nets::TFiguresGardees gardees(carte.Param(avecBordure));
        gardees.MettreAJour();
        int numeroVia = 0;
        for (int edition = 0; edition < 30; ++edition) {
            SCOPED_TRACE("edition " + std::to_string(edition));
            const bool reseau = edition % 2 == 0 && carte.ListS.Count() > 0;
            if (reseau) {
                TSegment* s = carte.ListS.Items(entier(0, carte.ListS.Count() - 1));
                Resultats r;
                ASSERT_TRUE(gardees.ChercherReseau(s, nullptr, nullptr, r.r));
                const int32_t largeur = entier(0, 120);
                const bool face = entier(0, 3) == 0;
                for (TSegment* x : r.s) {
                    x->Largeur = largeur;
                    if (face)
                        x->Face = x->Face == TFace::fCu ? TFace::fCo : TFace::fCu;
                }
            } else {
                Editer(carte, alea, etendue, numeroVia);
            }
            gardees.MettreAJour();
            largeurs += reseau ? 1 : 0;
            if (reseau && !gardees.Reconstruite())
                ++enPlace;
            TListFigure neuve;
            neuve.Init(carte.Param(avecBordure));
            for (TSegment* s : carte.ListS) {
                std::vector<TFigure> graines;
                neuve.FiguresSegment(s, 2, -1, graines);
                ComparerReseaux(gardees, neuve, graines);
            }
            for (TComposant* co : carte.ListC)
                for (TPastille* pa : co->LPa) {
                    Resultats garde, neuf;
                    ASSERT_TRUE(gardees.ChercherReseau(nullptr, co, pa, garde.r));
                    ASSERT_TRUE(neuve.ChercherReseau(nullptr, co, pa, neuf.r));
                    ASSERT_EQ(Contenu(garde.s), Contenu(neuf.s));
                    ASSERT_EQ(Contenu(garde.p), Contenu(neuf.p));
                    ASSERT_EQ(Contenu(garde.pm), Contenu(neuf.pm));
                    ASSERT_EQ(Contenu(garde.b), Contenu(neuf.b));
                }
            ComparerPaires(gardees, neuve, 31);
        }
    }
    // Nets of many segments too: the figures were changed in place, apart
    // from the few updates that drop the figures of removed objects.
    EXPECT_GT(enPlace, largeurs * 9 / 10);
}

// A board of huge nets, whose search goes over long stretches of figures at
// once: after width changes of a whole net and other edits, the nets are
// figure for figure those of a list built afresh.
TEST(FiguresGardees, GrandsReseauxApresDesLargeurs) {
    TCarteGeneree g(test_support::ParamReference(150), 5);
    auto& vd = g.vd;
    auto& p = g.p;
    auto& gardees = g.gardees;
    auto entier = [&](int a, int b) { return g.Entier(a, b); };
    for (int edition = 0; edition < 6; ++edition) {
        SCOPED_TRACE("edition " + std::to_string(edition));
        TSegment* s = vd->ListS.Items(entier(0, vd->ListS.Count() - 1));
        if (edition % 3 == 2) {
            s->A2 = {s->A2.X + 300, s->A2.Y - 200};
        } else {
            Resultats r;
            ASSERT_TRUE(gardees.ChercherReseau(s, nullptr, nullptr, r.r));
            const int32_t largeur = edition % 2 == 0 ? 80 : 10;
            for (TSegment* x : r.s)
                x->Largeur = largeur;
        }
        gardees.MettreAJour();
        TListFigure neuve;
        neuve.Init(p);
        for (int k = 0; k < vd->ListS.Count(); k += vd->ListS.Count() / 5) {
            std::vector<TFigure> graines;
            neuve.FiguresSegment(vd->ListS.Items(k), 2, -1, graines);
            std::vector<const TFigure*> garde, neuf;
            for (const TFigure& f : graines)
                garde.push_back(&f);
            neuf = garde;
            ASSERT_TRUE(gardees.Liste().ChercherReseau(garde));
            ASSERT_TRUE(neuve.ChercherReseau(neuf));
            ASSERT_EQ(garde.size(), neuf.size());
            for (std::size_t x = 0; x < neuf.size(); ++x)
                ASSERT_TRUE(MemeFigure(*garde[x], *neuf[x])) << "figure " << x;
        }
    }
}

// The service keeps the figures of the lists it was asked for, and answers
// from them after an edit as a list built afresh does.
TEST(FiguresGardees, LeServiceRepondApresUneEditionCommeUneListeNeuve) {
    nets::EnregistrerServiceConnectivite();
    JournalTest journal;
    foundation::CalculInterrompu = false;
    std::mt19937 alea(7);
    TCarte carte;
    const int etendue = RemplirAleatoire(carte, alea);
    model::TParamFigures p = carte.Param();
    int numeroVia = 0;
    for (int edition = 0; edition < 30; ++edition) {
        Editer(carte, alea, etendue, numeroVia);
        model::IListeFigures& gardee = model::ServiceConnectivite().FiguresGardees(p);
        std::unique_ptr<model::IListeFigures> neuve = model::ServiceConnectivite().Init(p);
        for (TSegment* s : carte.ListS) {
            Resultats a, b;
            ASSERT_TRUE(gardee.ChercherReseau(s, nullptr, nullptr, a.r));
            ASSERT_TRUE(neuve->ChercherReseau(s, nullptr, nullptr, b.r));
            EXPECT_EQ(Contenu(a.s), Contenu(b.s));
            EXPECT_EQ(Contenu(a.p), Contenu(b.p));
            EXPECT_EQ(Contenu(a.pm), Contenu(b.pm));
        }
        model::TVueObjet<TPastille> lpA, lpB;
        model::TVueObjet<TSegment> lsA, lsB;
        model::TVueObjet<model::TBordure> lbA, lbB;
        model::TResultatDRC a{&lpA, &lsA, &lbA}, b{&lpB, &lsB, &lbB};
        ASSERT_TRUE(gardee.AlerteDRC(120, a));
        ASSERT_TRUE(neuve->AlerteDRC(120, b));
        EXPECT_EQ(a.Nb, b.Nb);
        EXPECT_EQ(a.MiniDRC, b.MiniDRC);
        EXPECT_EQ(Contenu(lpA), Contenu(lpB));
        EXPECT_EQ(Contenu(lsA), Contenu(lsB));
        EXPECT_EQ(Contenu(lbA), Contenu(lbB));
        gardee.Liberer();
    }
    model::ServiceConnectivite().OublierFiguresGardees();
}

// A generated board large enough for the comparison with the board to be
// shared between threads: after each edit, the nets of pads spread over the
// board are those of a list built afresh.
TEST(FiguresGardees, CarteGenereeApresDesEditions) {
    TCarteGeneree g(test_support::ParamReseaux(150), 11);
    auto& vd = g.vd;
    auto& p = g.p;
    auto& gardees = g.gardees;
    auto entier = [&](int a, int b) { return g.Entier(a, b); };
    for (int edition = 0; edition < 12; ++edition) {
        SCOPED_TRACE("edition " + std::to_string(edition));
        switch (edition % 4) {
        case 0: {
            TSegment* s = vd->ListS.Items(entier(0, vd->ListS.Count() - 1));
            s->A2 = {s->A2.X + 200, s->A2.Y};
            break;
        }
        case 1:
            for (TPastille* q : vd->ListC.Items(entier(0, vd->ListC.Count() - 1))->LPa)
                q->Pos = {q->Pos.X, q->Pos.Y + 150};
            break;
        case 2:
            vd->ListS.FreeDelete(entier(0, vd->ListS.Count() - 1));
            break;
        default: {
            const TPoint a = vd->ListC.Items(entier(0, vd->ListC.Count() - 1))->LPa.Items(0)->Pos;
            const TPoint b = vd->ListC.Items(entier(0, vd->ListC.Count() - 1))->LPa.Items(0)->Pos;
            vd->ListS.Insert(entier(0, vd->ListS.Count()),
                             std::make_unique<TSegment>(a, b, 0, 0, TFace::fCu, 30));
            break;
        }
        }
        gardees.MettreAJour();
        EXPECT_FALSE(gardees.Reconstruite());
        TListFigure neuve;
        neuve.Init(p);
        for (int k = 0; k < vd->ListC.Count(); k += 17) {
            TComposant* co = vd->ListC.Items(k);
            for (TPastille* pa : co->LPa) {
                Resultats garde, neuf;
                ASSERT_TRUE(gardees.Liste().ChercherReseau(nullptr, co, pa, garde.r));
                ASSERT_TRUE(neuve.ChercherReseau(nullptr, co, pa, neuf.r));
                ASSERT_EQ(Contenu(garde.s), Contenu(neuf.s));
                ASSERT_EQ(Contenu(garde.p), Contenu(neuf.p));
                ASSERT_EQ(Contenu(garde.pm), Contenu(neuf.pm));
            }
        }
        ComparerPaires(gardees, neuve, 31);
    }
}

// The pairs of the clearance check, sorted as the plain loop meets them, do
// not depend on the number of threads.
TEST(ControleDRC, LesPairesNeDependentPasDuNombreDeFils) {
    foundation::CalculInterrompu = false;
    std::vector<std::unique_ptr<model::TVardo>> cartes;
    cartes.push_back(test_support::GenererVardo(test_support::ParamReseaux(100)));
    cartes.push_back(test_support::GenererVardo(test_support::ParamReference(150)));
    for (uint64_t graine : {3, 4, 5})
        cartes.push_back(test_support::GenererVardo(test_support::ParamPetit(graine)));
    for (const auto& vd : cartes) {
        const nets::TParamInit p = ParamCarte(*vd);
        for (double dMini : {31.0, 400.0}) {
            std::vector<nets::T2Figure> reference;
            std::vector<int32_t> groupes;
            double miniReference = 0;
            for (int fils : {1, 2, 5}) {
                SCOPED_TRACE("ecart " + std::to_string(dMini) + ", fils " + std::to_string(fils));
                TListFigure l;
                l.Init(p);
                l.Fils = fils;
                std::vector<nets::T2Figure> paires;
                double mini = 0;
                ASSERT_TRUE(l.ChercherPaires(dMini, paires, mini));
                std::vector<int32_t> netA;
                for (int i = 0; i < l.Count(); ++i)
                    netA.push_back(l.Items(i).NetA);
                if (fils == 1) {
                    reference = paires;
                    groupes = netA;
                    miniReference = mini;
                    // Small boards: also the comparison of every pair.
                    if (l.Count() < 2000) {
                        double miniNaif = 0;
                        const std::vector<nets::T2Figure> naif = PairesNaif(l, dMini, miniNaif);
                        EXPECT_EQ(mini, miniNaif);
                        ASSERT_EQ(paires.size(), naif.size());
                        for (std::size_t k = 0; k < naif.size(); ++k) {
                            EXPECT_EQ(paires[k].F1, naif[k].F1);
                            EXPECT_EQ(paires[k].F2, naif[k].F2);
                        }
                    }
                    continue;
                }
                EXPECT_EQ(netA, groupes);
                EXPECT_EQ(mini, miniReference);
                ASSERT_EQ(paires.size(), reference.size());
                for (std::size_t k = 0; k < paires.size(); ++k) {
                    EXPECT_EQ(paires[k].F1, reference[k].F1);
                    EXPECT_EQ(paires[k].F2, reference[k].F2);
                    EXPECT_EQ(paires[k].Dist, reference[k].Dist);
                }
            }
        }
    }
}

} // namespace
