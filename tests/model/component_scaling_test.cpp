// Scaling a footprint about the coordinate zero: every position, pad size,
// drill, width, radius, text and field height; back again within one unit;
// an overflow leaves the footprint as it was.
#include "model/component.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using foundation::TDirHV;
using foundation::TPoint;
using model::TComposant;
using model::TDimPastille;
using model::TForme;

namespace {

// One object of every kind, with odd values.
void Remplir(TComposant& c) {
    // Every coordinate, width and height set here is odd, so a halving can't come out exact: a
    // width of 25 becomes 12.5 and has to be rounded. Even values would let the test that halves
    // first pass without any rounding taking place.
    auto co = std::make_unique<model::TContour>(TPoint{-501, -301}, TPoint{503, -301});
    co->Width = 25;
    c.LCo.Add(std::move(co));
    c.LAr.Add(std::make_unique<model::TArc>(TPoint{11, -7}, 251, 30, 120, 21,
                                            foundation::TArcStyle::asExt));
    auto z = std::make_unique<model::TZoneDessin>();
    z->LPt.AddPoint(-101, -99);
    z->LPt.AddPoint(101, -99);
    z->LPt.AddPoint(1, 203);
    z->Width = 15;
    c.LZo.Add(std::move(z));
    c.LTe.Add(std::make_unique<model::TTexte>(0, TPoint{-203, 401}, "R1", "", 0,
                                              foundation::TPolice{"Arial", 151, 0, 0, 0}));
    auto p = std::make_unique<model::TPastille>();
    p->Pos = {-255, 3};
    p->Face = model::kSetCuCo;
    p->DimCu = {181, 121, TForme::fRect};
    p->DimCo = {161, 161, TForme::fRonde};
    p->DimTP = {81, 81, TForme::fRonde};
    c.LPa.Add(std::move(p));
    c.Champ[1].Pos = {-13, 555};
    c.Champ[1].Police.Haut = 301;
    c.Origine = {763, -761};
}

// Every value the scaling changes, in one order.
std::vector<int32_t> Valeurs(const TComposant& c) {
    // The list runs contour 0 to 4, arc 5 to 8, zone 9 to 15, text 16 to 18, pad 19 to 26, fields
    // 27 to 38 and origin 39 to 40 for a footprint made by Remplir. A failure on "value 19" is
    // therefore the pad's X. Arc angles and pad shapes are left out because a scaling must not
    // multiply them.
    std::vector<int32_t> v;
    auto point = [&v](TPoint p) {
        v.push_back(p.X);
        v.push_back(p.Y);
    };
    auto dim = [&v](const TDimPastille& d) {
        v.push_back(d.L);
        v.push_back(d.H);
    };
    for (const model::TContour* o : c.LCo) {
        point(o->A1);
        point(o->A2);
        v.push_back(o->Width);
    }
    for (const model::TArc* a : c.LAr) {
        point(a->Pos);
        v.push_back(a->Rayon);
        v.push_back(a->Width);
    }
    for (const model::TZoneDessin* z : c.LZo) {
        for (int i = 0; i < z->NombrePoints(); ++i)
            point(z->GetPoint(i)->GetPoint());
        v.push_back(z->Width);
    }
    for (const model::TTexte* t : c.LTe) {
        point(t->Pos);
        v.push_back(t->Police.Haut);
    }
    for (const model::TPastille* p : c.LPa) {
        point(p->Pos);
        dim(p->DimCu);
        dim(p->DimCo);
        dim(p->DimTP);
    }
    // Fields are numbered from 1 to 4; index 0 is not a field.
    for (int i = 1; i <= 4; ++i) {
        point(c.Champ[i].Pos);
        v.push_back(c.Champ[i].Police.Haut);
    }
    point(c.Origine);
    return v;
}

TEST(AgrandirEmpreinte, EveryPositionAndSizeDoublesAboutZero) {
    TComposant c;
    Remplir(c);
    const std::vector<int32_t> avant = Valeurs(c);
    c.Agrandir(2, true, TDirHV::dirHV);
    const std::vector<int32_t> apres = Valeurs(c);
    // This stops the test on a length mismatch, since the loop below indexes apres with the length
    // of avant.
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < avant.size(); ++i)
        EXPECT_EQ(apres[i], 2 * avant[i]) << "value " << i;
    // The shape isn't among the numbers in Valeurs, so it needs its own check: a rectangular land
    // stays rectangular.
    EXPECT_EQ(c.LPa[0]->DimCu.Forme, TForme::fRect);
}

// Grow then shrink, or the reverse: the footprint comes back, exactly when
// nothing was halved first, within one unit otherwise.
TEST(AgrandirEmpreinte, ScalingBackGivesTheFootprintAgain) {
    // dAbord is the flag of the first call, true to multiply and false to divide; the second call
    // gets its opposite. ecart is the largest difference allowed per value.
    struct Cas {
        const char* nom;
        double coef;
        bool dAbord;
        int32_t ecart;
    };
    // Doubling integers loses nothing, hence 0. Halving 25 gives 12 or 13, and doubling that gives
    // 24 or 26, hence 1.
    const Cas cas[] = {
        {"x2 then /2", 2, true, 0}, {"/2 then x2", 2, false, 1}, {"x1.5 then /1.5", 1.5, true, 1}};
    for (const Cas& k : cas) {
        TComposant c;
        Remplir(c);
        const std::vector<int32_t> avant = Valeurs(c);
        c.Agrandir(k.coef, k.dAbord, TDirHV::dirHV);
        // Without this check, an Agrandir that did nothing would pass the comparison below.
        EXPECT_NE(Valeurs(c), avant) << k.nom;
        c.Agrandir(k.coef, !k.dAbord, TDirHV::dirHV);
        const std::vector<int32_t> apres = Valeurs(c);
        for (std::size_t i = 0; i < avant.size(); ++i)
            EXPECT_LE(std::abs(apres[i] - avant[i]), k.ecart) << k.nom << ", value " << i;
    }
}

// One direction: pad lands and drills change only along it.
TEST(AgrandirEmpreinte, OneDirectionScalesOnlyAlongIt) {
    TComposant c;
    Remplir(c);
    // With dirH the pad's X goes from -255 to -510 and its land length from 181 to 362, while Y
    // stays 3 and the land height 121.
    c.Agrandir(2, true, TDirHV::dirH);
    const model::TPastille& p = *c.LPa[0];
    EXPECT_EQ(p.Pos, (TPoint{-510, 3}));
    EXPECT_EQ(p.DimCu.L, 362);
    EXPECT_EQ(p.DimCu.H, 121);
    EXPECT_EQ(c.Origine, (TPoint{1526, -761}));
}

TEST(AgrandirEmpreinte, AnOverflowLeavesTheFootprintAsItWas) {
    TComposant c;
    Remplir(c);
    // Doubled, this X would be 3,000,000,000, beyond the int32_t limit of 2,147,483,647. The other
    // values would all fit, so a scaling that stopped halfway would show up in Valeurs.
    c.LPa[0]->Pos = {1'500'000'000, 0};
    const std::vector<int32_t> avant = Valeurs(c);
    EXPECT_THROW(c.Agrandir(2, true, TDirHV::dirHV), foundation::EDebordement);
    EXPECT_EQ(Valeurs(c), avant);
}

} // namespace
