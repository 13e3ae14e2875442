// Every document file cut short, after each of its lines and in the middle
// of each line: the reader refuses it with ELectureDocument and leaves the
// document it reads into as it was, unless what is left is still a whole
// file (the cut falls after the end header), which reads as the whole file.
#include "model/block_file.h"
#include "model/board_file.h"
#include "model/board_options.h"
#include "model/footprint_file.h"
#include "model/reader_kit.h"
#include "model_test_util.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using foundation::TPoint;
using foundation::TStringList;
using namespace model;

namespace {

using Lignes = std::vector<std::string>;

const std::string kDonnees = std::string(KV_TEST_DATA) + "/cps/";

TCVis Visibilite() {
    return OptionDefaut().Demarre.CVis;
}

// A document of one kind, read from lines and seen through the lines its
// own writer writes of it.
class TDocument {
public:
    virtual ~TDocument() = default;
    virtual void Lire(const Lignes& lignes) = 0;
    virtual Lignes Etat() const = 0;
};

// A board: read into a new board (LireVardo) or into this one (LireTexte),
// from the text the file decodes to.
class TDocVardo : public TDocument {
public:
    explicit TDocVardo(bool nouveau)
        : nouveau_(nouveau), vd_(std::make_unique<TVardo>(Visibilite())) {
        if (!nouveau)
            vd_->ListB.CreerContourCarte({0, 0}, {1000, 1000}, 5);
    }
    void Lire(const Lignes& lignes) override {
        std::string texte;
        for (const std::string& l : lignes)
            texte += l + "\r\n";
        if (nouveau_)
            vd_ = LireVardo(std::move(texte), "coupe.kv5", Visibilite(), ReglagesLectureCourants());
        else
            vd_->LireTexte(std::move(texte), ReglagesLectureCourants());
    }
    Lignes Etat() const override { return vd_->LignesFichier().Lignes(); }

private:
    bool nouveau_;
    std::unique_ptr<TVardo> vd_;
};

// A block: what it reads is appended to what it holds.
class TDocBloc : public TDocument {
public:
    explicit TDocBloc(const Lignes* contenu) {
        if (contenu != nullptr)
            bloc_.Lire(TStringList(*contenu), ReglagesLectureCourants());
    }
    void Lire(const Lignes& lignes) override {
        bloc_.Lire(TStringList(lignes), ReglagesLectureCourants());
    }
    Lignes Etat() const override { return bloc_.LignesFichier().Lignes(); }

private:
    TBlock bloc_;
};

// A footprint: read into a new component (LireComposant) or into this one,
// which holds a contour of its own.
class TDocComposant : public TDocument {
public:
    explicit TDocComposant(bool nouveau) : nouveau_(nouveau), c_(std::make_unique<TComposant>()) {
        if (!nouveau) {
            c_->Divers.ID = 5;
            c_->LCo.Add(std::make_unique<TContour>(TPoint{1, 2}, TPoint{3, 4}));
        }
    }
    void Lire(const Lignes& lignes) override {
        if (nouveau_)
            c_ = LireComposant(lignes, "coupe.cps");
        else
            c_->LireLignesFichier(lignes, "coupe.cps");
    }
    Lignes Etat() const override {
        TStringList sl;
        c_->Ecrire(sl);
        return sl.Lignes();
    }

private:
    bool nouveau_;
    std::unique_ptr<TComposant> c_;
};

// A small board with every section: two footprints of the example file, a
// segment, a link between their pads, outline, a text, a logo whose picture
// is missing, a ground plane with a segment and a pad, the main plane.
std::unique_ptr<TVardo> PetiteCarte() {
    auto vd = std::make_unique<TVardo>(Visibilite());
    vd->ParamUser = {1, 0, 0, 0, 0, false, false, false};
    TComposant* c1 = vd->ListC.Add(LireFichierComposant(kDonnees + "exemple.cps"));
    TComposant* c2 = vd->ListC.Add(LireFichierComposant(kDonnees + "exemple.cps"));
    c1->Divers.ID = 1;
    c2->Divers.ID = 2;
    c2->Deplacer({3000, 0});
    vd->ListS.Add(
        std::make_unique<TSegment>(c1->LPa[0]->Pos, c2->LPa[0]->Pos, 1, 1, TFace::fCu, 40));
    auto g = std::make_unique<TGuide>();
    g->ID1 = 1;
    g->P1 = c1->LPa[0]->Numero;
    g->A1 = c1->LPa[0]->Pos;
    g->ID2 = 2;
    g->P2 = c2->LPa[0]->Numero;
    g->A2 = c2->LPa[0]->Pos;
    vd->ListG.Add(std::move(g));
    vd->ListB.Add(std::make_unique<TBordure>(TPoint{-2000, -2000}, TPoint{6000, -2000}, 50));
    auto t = std::make_unique<TTexteKV>();
    t->Text = "coupé";
    t->Pos = {100, 600};
    vd->ListT.Add(std::move(t));
    vd->ListL.Add(std::make_unique<TLogoKV>(1000, 500, "/absent/logo.png", kSetCu));
    auto p = std::make_unique<TPlanMasse>();
    p->Face = kSetCu;
    for (TPoint q : {TPoint{0, 100}, TPoint{500, 100}, TPoint{500, 400}})
        p->Forme.LPt.Add(std::make_unique<TPointObjet>(q));
    p->ListPMS.Add(std::make_unique<TPM_Segment>(TPoint{0, 100}, TPoint{500, 100}, TFace::fCu, 30));
    p->ListPMP.Add(std::make_unique<TPM_Pastille>(*c1->LPa[0], TFace::fCu, 20));
    vd->ListP.Add(std::move(p));
    vd->PMasse.Face = kSetCu;
    for (TPoint q : {TPoint{-100, -100}, TPoint{600, -100}, TPoint{600, 600}})
        vd->PMasse.Forme.LPt.Add(std::make_unique<TPointObjet>(q));
    return vd;
}

struct TGenre {
    const char* nom;
    // The whole file, as our writer writes it (the end header last).
    Lignes fichier;
    std::function<std::unique_ptr<TDocument>()> nouveau;
    std::function<std::unique_ptr<TDocument>()> occupe;
};

std::vector<TGenre> Genres() {
    const std::unique_ptr<TVardo> carte = PetiteCarte();
    TBlock bloc;
    bloc.Creer(*carte, {-10000, -10000}, {10000, 10000}, 25.4, true, false, carte->CVis);
    const Lignes lignesBloc = bloc.LignesFichier().Lignes();
    return {
        {"carte .kv5", carte->LignesFichier().Lignes(),
         [] { return std::make_unique<TDocVardo>(true); },
         [] { return std::make_unique<TDocVardo>(false); }},
        {"bloc .kvb", lignesBloc, [] { return std::make_unique<TDocBloc>(nullptr); },
         [lignesBloc] { return std::make_unique<TDocBloc>(&lignesBloc); }},
        {"empreinte .cps", foundation::LireLignesFichier(kDonnees + "exemple.cps"),
         [] { return std::make_unique<TDocComposant>(true); },
         [] { return std::make_unique<TDocComposant>(false); }},
    };
}

// The first characters of a line, about half of it (never half a character).
std::string Moitie(const std::string& ligne) {
    const std::size_t n = platform::LongueurCar(ligne) / 2;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n; ++k)
        platform::LireCodePoint(ligne, pos);
    return ligne.substr(0, pos);
}

} // namespace

TEST(FichiersCoupes, CoupeApresChaqueLigneEtAuMilieu) {
    model_test::MesureurFixe mesureur;
    for (const TGenre& g : Genres()) {
        SCOPED_TRACE(g.nom);
        ASSERT_GT(g.fichier.size(), 5u);
        ASSERT_TRUE(IsEnTeteFin(g.fichier.back()));
        // What the whole file reads as.
        const std::unique_ptr<TDocument> entier = g.nouveau();
        ASSERT_NO_THROW(entier->Lire(g.fichier));
        const Lignes attendu = entier->Etat();
        // Empty lines after the end header: cutting there leaves a whole file.
        Lignes suite = g.fichier;
        suite.insert(suite.end(), {"", ""});
        for (std::size_t n = 0; n <= suite.size(); ++n) {
            for (const bool auMilieu : {false, true}) {
                if (auMilieu && (n == suite.size() || suite[n].size() < 2))
                    continue;
                Lignes coupe(suite.begin(), suite.begin() + static_cast<std::ptrdiff_t>(n));
                if (auMilieu)
                    coupe.push_back(Moitie(suite[n]));
                const bool complet = !auMilieu && n >= g.fichier.size();
                SCOPED_TRACE("coupé après " + std::to_string(n) + " ligne(s)" +
                             (auMilieu ? " et la moitié de la suivante" : ""));
                for (const auto* fabrique : {&g.nouveau, &g.occupe}) {
                    const std::unique_ptr<TDocument> doc = (*fabrique)();
                    const Lignes avant = doc->Etat();
                    if (complet) {
                        ASSERT_NO_THROW(doc->Lire(coupe));
                        if (fabrique == &g.nouveau) {
                            EXPECT_EQ(doc->Etat(), attendu);
                        }
                        continue;
                    }
                    try {
                        doc->Lire(coupe);
                        ADD_FAILURE() << "lu sans erreur";
                    } catch (const ELectureDocument& e) {
                        EXPECT_FALSE(e.Cause().empty()) << e.what();
                        EXPECT_GE(e.Ligne(), 0) << e.what();
                        EXPECT_LE(e.Ligne(), static_cast<int>(coupe.size()) + 1) << e.what();
                    }
                    EXPECT_EQ(doc->Etat(), avant);
                }
            }
        }
    }
}
