// The ".cps" picture: the footprint read from the file's bytes, fitted and
// centred into the rectangle; nothing for a file without objects; an axis
// of size 0 takes the ratio 5.
#include "footprint/preview_cps.h"
#include "foundation/text_file.h"
#include "foundation/version.h"
#include "model/custom_a1a2.h"
#include "platform/recording_canvas.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// EcrireFichier writes to a path, so the bytes pass through a temporary folder. The returned
// string is filled before tmp is destroyed and stays valid after it.
std::string Octets(const model::TComposant& c) {
    test_support::DossierTemporaire tmp;
    const std::string f = tmp.Fichier("e.cps");
    c.EcrireFichier(f, foundation::VersionLogiciel());
    return foundation::LireOctetsFichier(f);
}

// rfind with position 0 can match only at the very start, so this is a prefix test. The arguments
// after debut in a recorded call stay free.
bool Contient(const std::vector<std::string>& appels, const std::string& debut) {
    return std::any_of(appels.begin(), appels.end(),
                       [&](const std::string& a) { return a.rfind(debut, 0) == 0; });
}

TEST(PrevueCPS, LEmpreinteEstCentreeALEchelleDuRectangle) {
    model::TComposant c;
    auto p = std::make_unique<model::TPastille>();
    // A round land of 200 on (1000, 1000) reaches from 900 to 1100 on both axes, hence the width
    // and height of 200 below.
    p->Pos = {1000, 1000};
    p->Numero = 1;
    p->Face = model::kSetCuCo;
    p->FaceIdem = true;
    p->DimCu = p->DimCo = {200, 200, model::TForme::fRonde};
    p->DimTP = {80, 80, model::TForme::fRonde};
    c.LPa.Add(std::move(p));
    footprint::TPrevue_CPS prevue;
    prevue.LoadFromStream(Octets(c));
    ASSERT_FALSE(prevue.Empty());
    EXPECT_EQ(prevue.GetWidth(), 200);
    EXPECT_EQ(prevue.GetHeight(), 200);
    // a = 150, b = 100, 300 div 3 = 100: 90 %.
    EXPECT_DOUBLE_EQ(prevue.Echelle(300, 200), 90);
    // 200 units at 90 % give 180 pixels. Around the centre (150, 100) that is 60 to 240 across and
    // 10 to 190 down.
    platform::RecordingCanvas canvas(300, 200);
    prevue.Draw(canvas, {0, 0, 300, 200});
    // The land of 180 pixels centred in the rectangle.
    EXPECT_TRUE(Contient(canvas.Appels, "RoundRect(60,10,240,190,"))
        << ::testing::PrintToString(canvas.Appels);

    footprint::TPrevue_CPS copie;
    copie.Assign(prevue);
    EXPECT_EQ(copie.GetWidth(), 200);
    EXPECT_EQ(copie.Composant().LPa.Count(), 1);
    platform::RecordingCanvas autre(300, 200);
    copie.Draw(autre, {0, 0, 300, 200});
    // The whole call lists are compared, so the copy must draw the same things in the same order.
    EXPECT_EQ(autre.Appels, canvas.Appels);
}

TEST(PrevueCPS, UnFichierSansObjetOuIlisibleNeDessineRien) {
    // One input is a well-formed file without objects, the other cannot be read at all. Both must
    // leave the picture empty without an exception leaving LoadFromStream.
    for (const std::string& octets : {Octets(model::TComposant{}), std::string("pas un fichier")}) {
        footprint::TPrevue_CPS prevue;
        prevue.LoadFromStream(octets);
        EXPECT_TRUE(prevue.Empty());
        platform::RecordingCanvas canvas(100, 100);
        prevue.Draw(canvas, {0, 0, 100, 100});
        EXPECT_TRUE(canvas.Appels.empty());
    }
}

TEST(PrevueCPS, UnAxeDeTailleNulleDonneLeRapport5) {
    model::TComposant c;
    c.LCo.Add(std::make_unique<model::TContour>(model::TPoint{500, 0}, model::TPoint{500, 1000}));
    // With a stroke of width 0 the vertical line has no horizontal extent, so the width is exactly
    // 0 and a plain division by it would fail. The height of 1000 gives b = 200 * 100 / 1000 = 20,
    // and the result is 90 % of the smaller ratio, 5.
    c.LCo[0]->Width = 0;
    footprint::TPrevue_CPS prevue;
    prevue.LoadFromStream(Octets(c));
    ASSERT_FALSE(prevue.Empty());
    EXPECT_EQ(prevue.GetWidth(), 0);
    // a = 5, b = 20, 300 div 3 = 100.
    EXPECT_DOUBLE_EQ(prevue.Echelle(300, 200), 4.5);
}

} // namespace
