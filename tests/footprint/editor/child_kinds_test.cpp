// The other two kinds of footprint window: an ".lmc" drawing read and moved
// onto the coordinate frame's origin, and a footprint handed over.
#include "frame_fixture.h"
#include "model/custom_a1a2.h"
#include "tests/support/test_support.h"

#include <fstream>

namespace rividuzov_test {
namespace {

class Genres : public FixtureCadre {
protected:
    void SetUp() override {
        FixtureCadre::SetUp();
        CreerCadre();
    }

    // One 8-byte record: flags, then X and Y in 1/50 mm.
    static std::string Enregistrement(uint16_t drapeaux, int16_t x, int16_t y) {
        std::string r(8, '\0');
        const auto mot = [&r](std::size_t i, uint16_t v) {
            r[i] = static_cast<char>(v & 0xFF);
            r[i + 1] = static_cast<char>(v >> 8);
        };
        mot(2, drapeaux);
        mot(4, static_cast<uint16_t>(x));
        mot(6, static_cast<uint16_t>(y));
        return r;
    }
};

TEST_F(Genres, UnDessinLmcEstDeplaceSurLOrigineDuRepere) {
    const std::string f = Empreintes() + "dessin.lmc";
    {
        std::ofstream o(f, std::ios::binary);
        // Pads at (200, -100) and (400, -100), then a contour.
        o << Enregistrement(0x0080, 100, -50) << Enregistrement(0x0080, 200, -50)
          << Enregistrement(0, 0, 0) << Enregistrement(1, 500, 0);
    }
    footprint::TChild* c = frame->CreerFenetre(3, f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FileName, Empreintes() + "dessin.cps");
    EXPECT_EQ(c->windowTitle().toStdString(), "dessin.cps");
    EXPECT_FALSE(c->NewFile);
    EXPECT_FALSE(c->Dirty);
    ASSERT_EQ(c->Cp->LPa.Count(), 2);
    EXPECT_EQ(c->Cp->LPa[0]->Pos, (model::TPoint{1524, 762}));
    EXPECT_EQ(c->Cp->LPa[1]->Pos, (model::TPoint{1724, 762}));
    EXPECT_EQ(c->Cp->Origine, (model::TPoint{1524, 762}));
    ASSERT_EQ(c->Cp->LCo.Count(), 1);
    EXPECT_EQ(c->Cp->LCo[0]->A1, (model::TPoint{1324, 862}));
    EXPECT_EQ(c->Cp->LCo[0]->A2, (model::TPoint{2324, 862}));
    EXPECT_EQ(c->PastilleMem().Numero, 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Genres, UnDessinIllisibleLaisseUneEmpreinteVideSansMessage) {
    footprint::TChild* c = frame->CreerFenetre(3, Empreintes() + "absent.lmc");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FileName, Empreintes() + "absent.cps");
    EXPECT_TRUE(c->Cp->IsVide());
    EXPECT_EQ(c->PastilleMem().Numero, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Genres, UneEmpreinteRemiseEstCopieeEtSonCadreDonneLesReperes) {
    model::TComposant importe;
    importe.LCo.Add(
        std::make_unique<model::TContour>(model::TPoint{100, 200}, model::TPoint{500, 800}));
    auto p = std::make_unique<model::TPastille>();
    p->Pos = {9000, 9000};
    p->Numero = 7;
    importe.LPa.Add(std::move(p));
    footprint::TChild* c = frame->CreerFenetre(4, "Rividuzov 0", &importe);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->NewFile);
    EXPECT_EQ(c->Cp->LCo.Count(), 1);
    EXPECT_EQ(c->Cp->LPa.Count(), 1);
    EXPECT_EQ(importe.LCo.Count(), 1);
    // The frame of the objects, the pads by their centres only.
    EXPECT_EQ(c->Vue.Origine1, (model::TPoint{100, 200}));
    EXPECT_EQ(c->Origine2, (model::TPoint{9000, 9000}));
    EXPECT_EQ(c->PastilleMem().Numero, 1);
}

TEST_F(Genres, UnFichierLuDonneAuProchainNumeroLePlusGrandPlusUn) {
    const std::string f = Empreintes() + "lu.cps";
    EcrireEmpreinte(f);
    footprint::TChild* c = frame->CreerFenetre(2, f);
    ASSERT_NE(c, nullptr);
    // The one pad of the fixture has number 0, taken as 1.
    EXPECT_EQ(c->PastilleMem().Numero, 2);
}

} // namespace
} // namespace rividuzov_test
