// The pick filter: all kinds picked at first, and any kind left out makes
// AllSelect false until SetTrue.
#include "footprint/detection.h"

#include <gtest/gtest.h>

namespace {

TEST(Detection, ChaqueGenreOteRendAllSelectFauxJusquaSetTrue) {
    EXPECT_TRUE(footprint::TDetection{}.AllSelect());
    for (bool footprint::TDetection::*genre :
         {&footprint::TDetection::Pastille, &footprint::TDetection::Champ,
          &footprint::TDetection::Contour, &footprint::TDetection::Arc,
          &footprint::TDetection::Zone, &footprint::TDetection::Texte}) {
        footprint::TDetection d;
        d.*genre = false;
        EXPECT_FALSE(d.AllSelect());
        d.SetTrue();
        EXPECT_TRUE(d.AllSelect());
    }
}

} // namespace
