// The connectivity searches done plainly, comparing every figure with every
// other one: the oracle the indexed engine is checked against,
// and a generator of random small sets of figures.
#pragma once

#include "board/nets/list_figure.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace nets_test {

using nets::T2Figure;
using nets::TFigure;
using nets::TListFigure;

// Grows listT in passes: each pass examines, from the last figure examined
// before, the figures listT held when the pass began; each examined figure
// appends every figure of the list joined to it and not yet in listT.
inline void ChercherReseauNaif(const TListFigure& l, std::vector<const TFigure*>& listT) {
    std::size_t debut = 0;
    bool ajoute = true;
    while (ajoute) {
        ajoute = false;
        const std::size_t fin = listT.size();
        for (std::size_t k = debut; k < fin; ++k) {
            const TFigure* fx = listT[k];
            for (int j = 0; j < l.Count(); ++j) {
                const TFigure* f = &l.Items(j);
                if (std::find(listT.begin(), listT.end(), f) != listT.end())
                    continue;
                double d = 0;
                int info = 0;
                if (f->LiaisonAvec(*fx, d, info)) {
                    listT.push_back(f);
                    ajoute = true;
                }
            }
        }
        debut = fin == 0 ? 0 : fin - 1;
    }
}

// The group of each figure: while figures remain, the first remaining one
// is grown over the remaining ones only and its set gets the next number.
inline std::vector<int32_t> AnalyserToutNaif(const TListFigure& l) {
    std::vector<int32_t> netA(static_cast<std::size_t>(l.Count()), -1);
    std::vector<const TFigure*> reste;
    for (int i = 0; i < l.Count(); ++i)
        reste.push_back(&l.Items(i));
    int32_t numero = 0;
    while (!reste.empty()) {
        std::vector<const TFigure*> groupe{reste.front()};
        for (std::size_t k = 0; k < groupe.size(); ++k)
            for (const TFigure* f : reste) {
                if (std::find(groupe.begin(), groupe.end(), f) != groupe.end())
                    continue;
                double d = 0;
                int info = 0;
                if (f->LiaisonAvec(*groupe[k], d, info))
                    groupe.push_back(f);
            }
        ++numero;
        for (const TFigure* f : groupe) {
            netA[static_cast<std::size_t>(l.IndexOf(f))] = numero;
            reste.erase(std::find(reste.begin(), reste.end(), f));
        }
    }
    return netA;
}

// Every ordered pair of figures of different groups, unjoined and closer
// than dMini; a pair is listed unless one of the same two objects is.
inline std::vector<T2Figure> PairesNaif(const TListFigure& l, double dMini, double& miniDRC) {
    const std::vector<int32_t> netA = AnalyserToutNaif(l);
    miniDRC = 2147483647.0;
    std::vector<T2Figure> r;
    for (int a = 0; a < l.Count(); ++a)
        for (int b = 0; b < l.Count(); ++b) {
            if (a == b || netA[static_cast<std::size_t>(a)] == netA[static_cast<std::size_t>(b)])
                continue;
            double d = 0;
            int info = 0;
            if (l.Items(a).LiaisonAvec(l.Items(b), d, info) || !(d < dMini))
                continue;
            miniDRC = std::min(miniDRC, d);
            const auto* oa = l.Items(a).PtrV;
            const auto* ob = l.Items(b).PtrV;
            const bool deja = std::any_of(r.begin(), r.end(), [&](const T2Figure& p) {
                const auto* pa = l.Items(p.F1).PtrV;
                const auto* pb = l.Items(p.F2).PtrV;
                return (pa == oa && pb == ob) || (pa == ob && pb == oa);
            });
            if (!deja)
                r.push_back({a, b, d});
        }
    return r;
}

// A board object standing for the origin of abstract figures.
class TObjetTest : public model::TVisible {
public:
    void Assign(const model::TAncetre&) override {}
    std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<TObjetTest>();
    }
    void Agrandir(double, bool, model::TDirHV) override {}
    bool DansRectangle(model::TPoint, model::TPoint) const override { return false; }
    void Deplacer(model::TPoint) override {}
    void Miroir2D(model::TPoint, bool) override {}
    void Tourner(model::TPoint, int32_t) override {}
};

// Random figures in a small square, so that many of them touch: lines,
// circles, rectangles and a few concave polygons, of every kind, with
// identities shared by several figures and faces of one or both sides.
class TGenerateur {
public:
    explicit TGenerateur(uint32_t graine) : alea_(graine) {}

    int Entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea_); }

    void Remplir(TListFigure& l, int n, int etendue) {
        objets_.clear();
        for (int k = 0; k < n; ++k) {
            const int genre = Entier(0, 9);
            const model::TSetFace face = static_cast<model::TSetFace>(Entier(1, 3));
            const int natureIndice = Entier(0, 4);
            static constexpr model::TSpecialKV natures[] = {
                model::TSpecialKV::sStrap, model::TSpecialKV::sPastille, model::TSpecialKV::sPlanM,
                model::TSpecialKV::sSegment, model::TSpecialKV::sBordure};
            const model::TSpecialKV nature = natures[natureIndice];
            const int32_t net = Entier(0, n / 3 + 1);
            nets::TGeometrieFigure g = model::TSegDroite();
            const model::TPoint p{Entier(0, etendue), Entier(0, etendue)};
            if (genre < 5) {
                model::TPoint q{p.X + Entier(-etendue / 3, etendue / 3),
                                p.Y + Entier(-etendue / 3, etendue / 3)};
                if (Entier(0, 3) == 0)
                    q.Y = p.Y; // horizontal lines overlap often
                if (Entier(0, 7) == 0)
                    q = p; // a point
                g = model::TSegDroite(p, q);
            } else if (genre < 8) {
                g = model::TCercle(p, Entier(0, etendue / 8));
            } else if (genre < 9) {
                const int w = Entier(0, etendue / 4);
                const int h = Entier(0, etendue / 4);
                g = nets::TSurface({p, {p.X + w, p.Y}, {p.X + w, p.Y + h}, {p.X, p.Y + h}});
            } else {
                const int w = Entier(2, etendue / 3);
                g = nets::TSurface({p,
                                    {p.X + w, p.Y},
                                    {p.X + w, p.Y + w},
                                    {p.X + w / 2, p.Y + w / 3},
                                    {p.X, p.Y + w}});
            }
            // Figures of one identity come from one object; a few others
            // share objects at random.
            model::TVisible* objet = Objet(static_cast<int>(nature) * 1000 + net);
            l.AjouterFigure(TFigure(std::move(g), face, net, objet, nullptr, nature));
        }
    }

private:
    std::mt19937 alea_;
    std::vector<std::pair<int, std::unique_ptr<TObjetTest>>> objets_;

    model::TVisible* Objet(int cle) {
        for (auto& [c, o] : objets_)
            if (c == cle)
                return o.get();
        objets_.emplace_back(cle, std::make_unique<TObjetTest>());
        return objets_.back().second.get();
    }
};

} // namespace nets_test
