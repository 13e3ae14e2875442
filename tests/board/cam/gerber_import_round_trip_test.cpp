// Our exporter's seven RS-274X files of a small reference board read back by
// the import: every flash of a copper layer is a pad of that face, where the
// board has it and with its aperture; every track comes back; the drill
// file gives the holes and the outline file a closed outline.
//
// A pad whose land no standard aperture draws (the rounded rectangle) is
// flashed with a macro of several primitives; the import makes one pad of
// each primitive, so such a flash is counted as one land made of its pads.
#include "board/cam/gerber_export.h"
#include "model/ground_planes.h"
#include "tests/support/gerber_import_test.h"
#include "tests/support/gerbv_outil.h"
#include "tests/support/reference_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

using cam::TFichierGerber;
using gerber_test::Import;
using model::TFace;
using model::TForme;
using model::TPoint;

// A land as a file gives it: the shape the import makes of its aperture, the
// number of pads (one, or one per macro primitive), the middle and size of
// the copper, the hole.
struct Terre {
    TForme forme;
    int pads;
    int32_t x, y, l, h, trou;
};

std::ostream& operator<<(std::ostream& os, const Terre& t) {
    return os << "forme " << static_cast<int>(t.forme) << " x" << t.pads << " (" << t.x << ", "
              << t.y << ") " << t.l << " x " << t.h << " trou " << t.trou;
}

struct Cas {
    const char* nom;
    model::TUnitGerber unite;
    int32_t entiers, decimales;
    bool sansTrou;
    // How far a size may come back: aperture sizes are written with three
    // decimals of the unit, a thousandth of an inch being 2.54 units, and a
    // macro's extent adds two of them.
    int32_t ecartTaille;
};

bool Proches(const Terre& a, const Terre& b, int32_t ecartTaille) {
    const auto pres = [](int32_t u, int32_t v, int32_t e) { return std::abs(u - v) <= e; };
    return a.forme == b.forme && a.pads == b.pads && pres(a.x, b.x, 1) && pres(a.y, b.y, 1) &&
           pres(a.l, b.l, ecartTaille) && pres(a.h, b.h, ecartTaille) &&
           pres(a.trou, b.trou, ecartTaille);
}

class GerberImportAllerRetour : public testing::TestWithParam<Cas> {
protected:
    static void SetUpTestSuite() {
        auto p = test_support::ParamReference(100);
        // Board texts need the stroke font and are no pads or tracks.
        p.NbTextes = 0;
        p.NbLogos = 0;
        carte_ = test_support::GenererVardo(p).release();
    }
    static void TearDownTestSuite() {
        delete carte_;
        carte_ = nullptr;
    }

    std::array<std::string, cam::kNbFichiersGerber> Exporter() const {
        const Cas& c = GetParam();
        cam::TReglagesGerber r;
        r.Unite = c.unite;
        r.G = c.entiers;
        r.D = c.decimales;
        r.SansDTP = c.sansTrou;
        cam::GerberExporter e(*carte_, carte_->Dive.Origine1, r);
        const auto listes = e.ConstruireRS274X();
        std::array<std::string, cam::kNbFichiersGerber> textes;
        for (std::size_t n = 0; n < listes.size(); ++n)
            textes[n] = listes[n].Texte();
        return textes;
    }

    // Where a board point of the original lands in the import: the Gerber
    // origin of the board goes to (2032, 29464).
    static TPoint Importe(TPoint p) {
        const TPoint o = carte_->Dive.Origine1;
        return {p.X - o.X + 2032, p.Y - o.Y + 29464};
    }

    // The ground planes of a face in file order: the main one first.
    static std::vector<const model::TPlanMasse*> Plans(TFace face) {
        std::vector<const model::TPlanMasse*> r;
        if (!carte_->PMasse.IsVide() && model::FaceDansSet(face, carte_->PMasse.Face))
            r.push_back(&carte_->PMasse);
        for (const model::TPlanMasse* p : carte_->ListP)
            if (model::FaceDansSet(face, p->Face))
                r.push_back(p);
        return r;
    }

    // The lands the board flashes on a face, in file order: the spokes of
    // the thermal reliefs of insulating planes (a macro of two rectangles
    // over the clearance), then the pads.
    static std::vector<Terre> TerresCarte(TFace face, bool sansTrou) {
        std::vector<Terre> r;
        for (const model::TPlanMasse* plan : Plans(face)) {
            if (plan->Tipe != model::TTipePlanMasse::pmIsol)
                continue;
            for (const model::TPM_Pastille* p : plan->ListPMP) {
                if (p->Face != face || p->Gerber == model::TPGerber::gNone)
                    continue;
                // Only the "+" relief is drawn by axis-parallel rectangles.
                EXPECT_EQ(p->Gerber, model::TPGerber::gFreinT1);
                // With holes, a cleared disc of the spoke width at the middle.
                const TPoint pos = Importe(p->Pos);
                r.push_back({TForme::fRect, sansTrou ? 2 : 3, pos.X, pos.Y, p->DimPm.L, p->DimPm.H,
                             sansTrou ? 0 : p->DimTP.L});
            }
        }
        for (const model::TComposant* c : carte_->ListC)
            for (const model::TPastille* p : c->LPa) {
                if (!p->IsSurFace(face))
                    continue;
                const model::TDimPastille& d = p->DimFace(face);
                const bool symetrique = model::IsFormeSymetrique(d.Forme);
                Terre t{d.Forme, 1, 0, 0, d.L, symetrique ? d.L : d.H, 0};
                switch (d.Forme) {
                case TForme::fCarre:
                    t.forme = TForme::fRect;
                    break;
                case TForme::fRA:
                    // Two rectangles and four corner discs, and with holes
                    // a cleared disc (of size 0 for a surface-mount pad).
                    t.pads = sansTrou ? 6 : 7;
                    break;
                default:
                    break;
                }
                const TPoint pos = Importe(p->Pos);
                t.x = pos.X;
                t.y = pos.Y;
                if (!sansTrou && !p->IsCMS())
                    t.trou = p->DimTP.L;
                r.push_back(t);
            }
        return r;
    }

    // The clearances cut in insulating planes: drawn and flashed in clear
    // polarity, which the import reports and leaves out.
    static int Degagements(TFace face) {
        int n = 0;
        for (const model::TPlanMasse* plan : Plans(face)) {
            if (plan->Tipe != model::TTipePlanMasse::pmIsol)
                continue;
            for (const model::TPM_Segment* s : plan->ListPMS)
                n += s->Face == face;
            for (const model::TPM_Pastille* p : plan->ListPMP)
                n += p->Face == face;
        }
        return n;
    }

    // The lands of an import: each flash with the pads made of it.
    static std::vector<Terre> TerresImport(const Import& i) {
        std::vector<Terre> r;
        struct Boite {
            double x0, y0, x1, y1;
        };
        std::vector<Boite> boites;
        int k = 0;
        for (const cam::TDessinAperture& d : i.lecteur->Liste_Dessin_Aperture()) {
            if (d.ModeDessin != cam::TModeDessin::mdFlash || d.InversionDePolarite ||
                d.Aperture->ObjetVardo() != cam::TObjetVardo::otPastille)
                continue;
            const model::TPastille& p = i.Pastille(k++);
            const Boite b{p.Pos.X - p.DimCu.L / 2.0, p.Pos.Y - p.DimCu.H / 2.0,
                          p.Pos.X + p.DimCu.L / 2.0, p.Pos.Y + p.DimCu.H / 2.0};
            // A primitive after the first one adds to the flash's land.
            if (d.Aperture->NombreD == 0 && !r.empty()) {
                Terre& t = r.back();
                Boite& u = boites.back();
                u = {std::min(u.x0, b.x0), std::min(u.y0, b.y0), std::max(u.x1, b.x1),
                     std::max(u.y1, b.y1)};
                ++t.pads;
                t.forme = d.Aperture->Nom_Macro == "PASTRA" ? TForme::fRA : TForme::fRect;
                t.trou = std::max(t.trou, p.DimTP.L);
                t.x = static_cast<int32_t>(std::lround((u.x0 + u.x1) / 2));
                t.y = static_cast<int32_t>(std::lround((u.y0 + u.y1) / 2));
                t.l = static_cast<int32_t>(std::lround(u.x1 - u.x0));
                t.h = static_cast<int32_t>(std::lround(u.y1 - u.y0));
                continue;
            }
            boites.push_back(b);
            r.push_back({p.DimCu.Forme, 1, p.Pos.X, p.Pos.Y, p.DimCu.L, p.DimCu.H, p.DimTP.L});
        }
        return r;
    }

    static model::TVardo* carte_;
};

model::TVardo* GerberImportAllerRetour::carte_ = nullptr;

TEST_P(GerberImportAllerRetour, CopperLayersGiveEveryPadAndTrackOfTheirFace) {
    test_support::JournalTest journal;
    const auto fichiers = Exporter();
    for (const TFace face : {TFace::fCu, TFace::fCo}) {
        SCOPED_TRACE(face == TFace::fCu ? "cuivre" : "composants");
        const Import i =
            gerber_test::Importer(fichiers[face == TFace::fCu ? cam::fgCu : cam::fgCo], face);
        const int degagements = Degagements(face);
        if (degagements == 0)
            EXPECT_TRUE(i.lecteur->Rapport().empty());
        else
            EXPECT_THAT(i.Rapport(), testing::ElementsAre(testing::EndsWith(
                                         "en polarité claire (effacements), non importés: " +
                                         std::to_string(degagements))));

        const std::vector<Terre> avant = TerresCarte(face, GetParam().sansTrou);
        const std::vector<Terre> apres = TerresImport(i);
        ASSERT_EQ(avant.size(), apres.size());
        std::map<std::pair<TForme, int>, int> parGenre;
        for (std::size_t k = 0; k < avant.size(); ++k) {
            ++parGenre[{avant[k].forme, avant[k].pads}];
            EXPECT_TRUE(Proches(avant[k], apres[k], GetParam().ecartTaille))
                << k << ": " << avant[k] << " / " << apres[k];
        }
        // Every land shape of the board: round, rectangle (and square),
        // obround (from ovals), rounded rectangle (a macro), hexagon, octagon.
        EXPECT_GE(parGenre.size(), 6u);
        int pads = 0;
        for (const Terre& t : avant)
            pads += t.pads;
        EXPECT_EQ(i.vardo->ListC.Count(), pads);

        // The tracks of the face in board order, then the outline.
        std::vector<const model::TSegment*> pistes;
        for (const model::TSegment* s : carte_->ListS)
            if (s->Face == face)
                pistes.push_back(s);
        const std::size_t nbPistes = pistes.size();
        ASSERT_GT(nbPistes, 500u);
        ASSERT_EQ(i.vardo->ListS.Count(), static_cast<int>(nbPistes) + carte_->ListB.Count());
        for (std::size_t k = 0; k < nbPistes; ++k) {
            const model::TSegment& s = *i.vardo->ListS[static_cast<int>(k)];
            const TPoint a1 = Importe(pistes[k]->A1), a2 = Importe(pistes[k]->A2);
            EXPECT_LE(std::abs(s.A1.X - a1.X) + std::abs(s.A1.Y - a1.Y), 2) << k;
            EXPECT_LE(std::abs(s.A2.X - a2.X) + std::abs(s.A2.Y - a2.Y), 2) << k;
            EXPECT_LE(std::abs(s.Largeur - pistes[k]->Largeur), GetParam().ecartTaille) << k;
        }

        // Each ground plane from its region: its outline, solid copper, or
        // empty for a plane that only clears.
        const std::vector<const model::TPlanMasse*> plans = Plans(face);
        ASSERT_EQ(i.vardo->ListP.Count(), static_cast<int>(plans.size()));
        for (std::size_t k = 0; k < plans.size(); ++k) {
            const model::TPlanMasse& lu = *i.vardo->ListP[static_cast<int>(k)];
            EXPECT_EQ(lu.Forme.NombrePoints(), plans[k]->Forme.NombrePoints()) << k;
            EXPECT_EQ(lu.Tipe == model::TTipePlanMasse::pmVide,
                      plans[k]->Tipe == model::TTipePlanMasse::pmVide)
                << k;
        }
    }
}

TEST_P(GerberImportAllerRetour, DrillHolesAndOutlineComeBack) {
    test_support::JournalTest journal;
    const auto fichiers = Exporter();

    const Import trous = gerber_test::Importer(fichiers[cam::fgTr]);
    EXPECT_TRUE(trous.lecteur->Rapport().empty());
    int k = 0;
    for (const model::TComposant* c : carte_->ListC)
        for (const model::TPastille* p : c->LPa) {
            if (!p->DimTPValide())
                continue;
            ASSERT_LT(k, trous.vardo->ListC.Count());
            const model::TPastille& t = trous.Pastille(k++);
            const TPoint pos = Importe(p->Pos);
            EXPECT_LE(std::abs(t.Pos.X - pos.X) + std::abs(t.Pos.Y - pos.Y), 2) << k;
            EXPECT_LE(std::abs(t.DimCu.L - p->DimTP.L), GetParam().ecartTaille) << k;
        }
    EXPECT_GT(k, 500);
    EXPECT_EQ(trous.vardo->ListC.Count(), k);

    // The outline file: the board's outline, closed, nothing else.
    const Import bord = gerber_test::Importer(fichiers[cam::fgBo]);
    EXPECT_TRUE(bord.lecteur->Rapport().empty());
    ASSERT_EQ(bord.vardo->ListS.Count(), carte_->ListB.Count());
    EXPECT_EQ(bord.vardo->ListC.Count(), 0);
    for (int n = 0; n < bord.vardo->ListS.Count(); ++n) {
        const model::TSegment& s = *bord.vardo->ListS[n];
        const model::TSegment& suivant = *bord.vardo->ListS[(n + 1) % bord.vardo->ListS.Count()];
        EXPECT_EQ(s.A2, suivant.A1) << n;
        const TPoint a1 = Importe(carte_->ListB[n]->A1);
        EXPECT_LE(std::abs(s.A1.X - a1.X) + std::abs(s.A1.Y - a1.Y), 2) << n;
    }

    // The silkscreen files: drawn lines only, no pad.
    for (const TFichierGerber f : {cam::fgIm, cam::fgImCu, cam::fgImCo}) {
        const Import im = gerber_test::Importer(fichiers[f]);
        EXPECT_TRUE(im.lecteur->Rapport().empty()) << f;
        EXPECT_EQ(im.vardo->ListC.Count(), 0) << f;
        EXPECT_GE(im.vardo->ListS.Count(), carte_->ListB.Count()) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , GerberImportAllerRetour,
    testing::Values(Cas{"mm_sans_trou", model::TUnitGerber::m_mm, 3, 3, true, 1},
                    Cas{"pouce_avec_trous", model::TUnitGerber::m_inch, 2, 4, false, 3}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
