// Helpers of the connectivity tests: a small board made of real board
// objects, a report page in a temporary folder, and a wait window that
// records its texts and can press Escape.
#pragma once

#include "board/nets/connectivity_service.h"
#include "board/nets/list_figure.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/wait_progress.h"
#include "model/component_list.h"
#include "model/ground_planes.h"
#include "model/track_lists.h"
#include "tests/support/report_fixture.h"

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace nets_test {

using model::TDimPastille;
using model::TFace;
using model::TForme;
using model::TPoint;
using model::TSetFace;

inline TDimPastille Dim(int32_t l, int32_t h, TForme f) {
    TDimPastille d;
    d.L = l;
    d.H = h;
    d.Forme = f;
    return d;
}

// The lists of a board.
struct TCarte {
    // Each helper below hands its new object to a list through a unique_ptr and returns the raw
    // pointer. That pointer serves to adjust or look up the object afterwards; the caller must not
    // delete it.
    model::TListSeg ListS;
    model::TListCom ListC;
    model::TListPlanM ListP;
    model::TListBor ListB;
    model::TListGui ListG;

    model::TSegment* Segment(TPoint a1, TPoint a2, int32_t largeur, TFace face = TFace::fCu) {
        return ListS.Add(std::make_unique<model::TSegment>(a1, a2, 0, 0, face, largeur));
    }
    model::TComposant* Composant(const std::string& nom, int32_t id) {
        auto c = std::make_unique<model::TComposant>();
        c->Champ[1].Text = nom;
        c->Divers.ID = id;
        return ListC.Add(std::move(c));
    }
    // The pad goes into the component's own list LPa and not into a list of the board, so the
    // component has to be created first. DimTP is the same 80 by 80 round for every pad, whatever
    // the two other sizes are.
    model::TPastille* Pastille(model::TComposant* c, TPoint pos, int32_t numero, TSetFace face,
                               TDimPastille dimCu, TDimPastille dimCo, bool faceIdem) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = pos;
        p->Numero = numero;
        p->Face = face;
        p->FaceIdem = faceIdem;
        p->DimCu = dimCu;
        p->DimCo = dimCo;
        p->DimTP = Dim(80, 80, TForme::fRonde);
        return c->LPa.Add(std::move(p));
    }
    // A through pad, the same land on both faces.
    model::TPastille* Traversante(model::TComposant* c, TPoint pos, int32_t numero,
                                  TDimPastille dim) {
        // One size is passed twice together with faceIdem true, so the flag and the two dimensions
        // agree.
        return Pastille(c, pos, numero, model::kSetCuCo, dim, dim, true);
    }
    // The points are added in the order given. No closing point is added and neither their count
    // nor crossing edges are checked here.
    model::TPlanMasse* Plan(model::TTipePlanMasse tipe, TSetFace face,
                            const std::vector<TPoint>& points) {
        auto pm = std::make_unique<model::TPlanMasse>();
        pm->Tipe = tipe;
        pm->Face = face;
        for (TPoint p : points)
            pm->Forme.LPt.AddPoint(p);
        return ListP.Add(std::move(pm));
    }
    model::TBordure* Bordure(TPoint a1, TPoint a2, int32_t largeur) {
        return ListB.Add(std::make_unique<model::TBordure>(a1, a2, largeur));
    }

    // Every object written out, to see that a query changed nothing.
    std::vector<std::string> Empreinte() const {
        // The order is fixed: tracks, components, planes, outline pieces, guides, each in list
        // order. A print taken before a query can therefore be compared with one taken after it as
        // plain vectors; a changed order shows up as well as a changed object.
        std::vector<std::string> r;
        for (const model::TSegment* s : ListS)
            r.push_back(s->EcrireFichier());
        for (const model::TComposant* c : ListC) {
            foundation::TStringList sl;
            c->Ecrire(sl);
            for (const std::string& l : sl)
                r.push_back(l);
        }
        for (const model::TPlanMasse* pm : ListP) {
            foundation::TStringList sl;
            pm->EcrireFichier(sl);
            for (const std::string& l : sl)
                r.push_back(l);
        }
        for (const model::TBordure* b : ListB)
            r.push_back(b->EcrireFichier());
        for (const model::TGuide* g : ListG)
            r.push_back(g->EcrireFichier());
        return r;
    }

    // The result holds pointers to the lists of this board and no copies, so the board must stay
    // alive and in place as long as the parameters are used.
    nets::TParamInit Param(bool avecBordure = true) {
        nets::TParamInit p;
        p.LSeg = &ListS;
        p.LCom = &ListC;
        p.LPma = &ListP;
        p.LBo = &ListB;
        p.AvecBordure = avecBordure;
        p.Methode = 2;
        return p;
    }
};

// A random small board: up to 8 components (some of them straps) of up to
// 4 pads of any shape and faces, up to 25 tracks, maybe a ground plane
// (full or not), up to 3 outline pieces, within a square of the returned
// side.
inline int RemplirAleatoire(TCarte& carte, std::mt19937& alea) {
    // Both bounds can be drawn, so entier(0, 5) == 0 holds one time in six. Every value comes from
    // the one generator: adding or moving a draw changes all that follows for the same seed.
    auto entier = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    const int etendue = entier(500, 3000);
    auto point = [&] { return TPoint{entier(0, etendue), entier(0, etendue)}; };
    const int nc = entier(1, 8);
    for (int c = 0; c < nc; ++c) {
        // Names count from 0 and identifiers from 1: the first component is "C0" with ID 1.
        model::TComposant* co = carte.Composant("C" + std::to_string(c), c + 1);
        if (entier(0, 5) == 0)
            co->Divers.Special = model::TSpecialKV::sStrap;
        const int np = entier(1, 4);
        for (int k = 0; k < np; ++k) {
            // The upper bound is included, hence the - 1 to stay within the shapes.
            const TForme forme = static_cast<TForme>(entier(0, model::kNbForme - 1));
            const TSetFace face = static_cast<TSetFace>(entier(1, 3));
            // The two sizes and the last flag are drawn independently, so a pad may carry the flag
            // although its sizes differ. The order in which these arguments draw is left to the
            // compiler, so a seed stands for the same board only within one build.
            carte.Pastille(co, point(), k + 1, face, Dim(entier(10, 200), entier(10, 200), forme),
                           Dim(entier(10, 200), entier(10, 200), forme), entier(0, 1) == 0);
        }
    }
    const int ns = entier(0, 25);
    for (int k = 0; k < ns; ++k) {
        const TPoint a = point();
        // One track in three keeps the X of its start and is vertical. Nothing keeps the two ends
        // apart, so a track of zero length can occur, and so can a width of 0.
        TPoint b = entier(0, 2) == 0 ? TPoint{a.X, entier(0, etendue)} : point();
        carte.Segment(a, b, entier(0, 80), entier(0, 1) == 0 ? TFace::fCu : TFace::fCo);
    }
    if (entier(0, 2) == 0) {
        std::vector<TPoint> pts;
        // Counting down draws the number of corners once, in the initialiser; a draw in the loop
        // condition would be repeated at each turn. The corners are unordered random points, so
        // the outline may cross itself.
        for (int k = entier(3, 6); k > 0; --k)
            pts.push_back(point());
        carte.Plan(entier(0, 1) == 0 ? model::TTipePlanMasse::pmPlein
                                     : model::TTipePlanMasse::pmIsol,
                   static_cast<TSetFace>(entier(1, 3)), pts);
    }
    for (int k = entier(0, 3); k > 0; --k)
        carte.Bordure(point(), point(), entier(0, 30));
    return etendue;
}

// The objects of a result list, in order.
template <class T> std::vector<T*> Contenu(const model::TVueObjet<T>& l) {
    // Only the pointers are copied; the objects stay where they are and must outlive the vector.
    return std::vector<T*>(l.begin(), l.end());
}

// The result lists of a net search.
struct Resultats {
    model::TVueObjet<model::TSegment> s;
    model::TVueObjet<model::TPastille> p;
    model::TVueObjet<model::TComposant> c;
    model::TVueObjet<model::TPlanMasse> pm;
    model::TVueObjet<model::TBordure> b;
    model::TResultatsReseau r;
    // The pointers in r lead to the lists of this same object. Keep it in place and pass r along
    // from it: a copy would still point to the lists of the one it was copied from.
    Resultats() {
        r.LResultS = &s;
        r.LResultP = &p;
        r.LResultC = &c;
        r.LResultPm = &pm;
        r.LResultB = &b;
    }
};

using test_support::JournalTest;

// A plain report line as the page holds it.
inline std::string P(const std::string& texte, platform::TColor c = platform::clBlack,
                     platform::TFontStyles s = 0) {
    return foundation::HtmlTexte(texte, c, s);
}

// A wait window that records what it shows; after `escapeApres` texts it
// raises the cancel flag, as Escape would.
class AttenteTest : public foundation::IFenetreAttente {
public:
    // Installs itself as the current wait window and keeps the one it replaces. The default of -1
    // never cancels, while 0 cancels at the first counted call.
    explicit AttenteTest(int escapeApres = -1) : escapeApres_(escapeApres) {
        ancienne_ = foundation::DefinirFenetreAttente(this);
    }
    // Puts the replaced window back, so nested instances must end in the reverse order of their
    // creation. The cancel flag is left as it stands; a later test has to clear it before it
    // searches.
    ~AttenteTest() override { foundation::DefinirFenetreAttente(ancienne_); }
    // The registered pointer is the address of this object, and a copy would restore the former
    // window a second time when destroyed.
    AttenteTest(const AttenteTest&) = delete;
    AttenteTest& operator=(const AttenteTest&) = delete;

    void Init() override { appels.push_back("Init"); }
    void ShowWithBar(const std::string& c, bool, bool) override { appels.push_back("Bar " + c); }
    void ShowWithText(const std::string& c, bool, bool) override { appels.push_back("Text " + c); }
    void SetMax(int) override {}
    // A progress step counts towards the cancel like a text, but leaves no trace in the records.
    void Inc(int) override { Compter(); }
    void SetText(const std::string& t) override {
        textes.push_back(t);
        Compter();
    }
    // Recorded with the other texts but not counted, so the size of textes can differ from the
    // number of counted calls.
    void SetTextAction(const std::string& t) override { textes.push_back(t); }
    void StopChronometre() override {}
    // A constant duration keeps the texts built from it the same on every run.
    std::string DureeDuCalcul() const override { return "Durée du calcul: 00h00mn00s"; }
    void Cacher() override { appels.push_back("Cacher"); }

    std::vector<std::string> appels;
    std::vector<std::string> textes;

private:
    int escapeApres_;
    int compte_ = 0;
    foundation::IFenetreAttente* ancienne_;
    void Compter() {
        // The count rises before it is compared: with 2, the first two calls pass and the third
        // raises the flag, as does each one after it. A negative limit stops the test early and
        // the count stays at 0.
        if (escapeApres_ >= 0 && ++compte_ > escapeApres_)
            foundation::CalculInterrompu = true;
    }
};

} // namespace nets_test
