// A Gerber file whose objects lie beyond the documents' coordinate range:
// each such object is refused with its line and value, and the board made of
// the rest saves and opens again, equal.
#include "model/board_file.h"
#include "tests/support/gerber_import_test.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using gerber_test::Import;
using gerber_test::Importer;

TEST(GerberImportLimits, ObjectsBeyondTheRangeAreRefusedAndTheBoardOpensAgain) {
    struct Cas {
        const char* nom;
        std::string objet;
        int segments, pads;
        std::vector<std::string> rapport;
    };
    const Cas cas[] = {
        {"trait de 100 m", "X0Y0D02*X100000000Y0D01*", 0, 0,
         {"[Ligne 2] Valeur hors des limites de la carte: D01 : 10000000"}},
        {"trait de 99 m", "X0Y0D02*X99000000Y0D01*", 1, 0, {}},
        {"pastille à -100 m", "X0Y-100000000D03*", 0, 0,
         {"[Ligne 2] Valeur hors des limites de la carte: D03 : -10000000"}},
        {"pastille de 200 m", "%ADD11C,200000*%D11*X0Y0D03*", 0, 0,
         {"[Ligne 2] Valeur hors des limites de la carte: D03 : 20000000"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Import i = Importer("%FSLAX63Y63*%%MOMM*%%ADD10C,0.5*%D10*\n" + c.objet + "\n");
        EXPECT_EQ(i.vardo->ListS.Count(), c.segments);
        EXPECT_EQ(i.vardo->ListC.Count(), c.pads);
        EXPECT_EQ(i.Rapport(), c.rapport);
        test_support::DossierTemporaire tmp;
        i.vardo->FileName = tmp.Fichier("g.kv5");
        i.vardo->EcrireFichier();
        const auto relu = model::LireFichierVardo(i.vardo->FileName, model::TCVis{});
        relu->ParamUser = i.vardo->ParamUser;
        EXPECT_EQ(relu->LignesFichier().Lignes(), i.vardo->LignesFichier().Lignes());
    }
}

} // namespace
