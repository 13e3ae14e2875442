/*
 * Checks the file names proposed when a board's footprints are saved, under the three choices: by
 * reference (0), by value (1) or by original file (2). The results keep the order of the
 * components, so an index in the expectations is a component's rank on the board.
 */
#include "board/editing/footprint_names.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_board.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A generated board, made under the default options; the earlier ones put
// back after.
class FichiersEmpreintes : public ::testing::Test {
protected:
    // Copied when the fixture is constructed, before SetUp resets the global options.
    model::TOption ancienneOption = model::OptionCourante();
    std::unique_ptr<model::TVardo> vd;

    void SetUp() override {
        model::OptionParDefaut(model::OptionCourante());
        vd = test_support::GenererVardo(test_support::ParamPetit(3));
    }
    void TearDown() override { model::OptionCourante() = ancienneOption; }
};

TEST_F(FichiersEmpreintes, NamesFollowTheChoice) {
    test_support::NommerComposants(*vd, {{"R1", "10k", "/lib/res.cps"},
                                         {"R2", "10k", "/lib/res.cps"},
                                         {"C1", "4.7k", "cap.old"},
                                         {"", "", ""},
                                         {"a/b", "1", ""}});
    auto nom = [](const std::vector<dialogs::TEmpreinteASauver>& v, size_t i) { return v[i].Nom; };
    const auto ref = dialogs::NomsEmpreintes(*vd, 0);
    EXPECT_EQ(nom(ref, 0), "R1.cps");
    EXPECT_EQ(nom(ref, 3), "3.cps");
    // The slash in "a/b" cannot go into a file name, so the entry carries a reason.
    EXPECT_FALSE(ref[4].Raison.empty());
    const auto val = dialogs::NomsEmpreintes(*vd, 1);
    EXPECT_EQ(nom(val, 0), "10k.cps");
    EXPECT_EQ(nom(val, 1), "10k_2.cps");
    EXPECT_TRUE(val[1].Renomme);
    // The dot of a value is kept, whereas cap.old below loses its extension.
    EXPECT_EQ(nom(val, 2), "4.7k.cps");
    const auto fic = dialogs::NomsEmpreintes(*vd, 2);
    EXPECT_EQ(nom(fic, 0), "res.cps");
    EXPECT_EQ(nom(fic, 1), "res_2.cps");
    EXPECT_EQ(nom(fic, 2), "cap.cps");
}

} // namespace
