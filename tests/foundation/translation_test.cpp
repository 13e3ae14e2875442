/*
 * Looks texts up by their French source, with Traduire in the process-wide active language or with
 * TraduireVers in a given one, and checks that a miss gives the source back. AjouterTraductions
 * extends a language's table at run time, and later lookups see the new entries.
 */
#include "foundation/translation.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class Langues : public ::testing::Test {
protected:
    // The active language outlives a test, so a switch to Spanish would otherwise change what the
    // next test reads.
    void TearDown() override { DefinirLangueActive(kLangueFrancais); }
};

} // namespace

TEST_F(Langues, ListeEtLangueActive) {
    EXPECT_EQ(NomsLangues(), (std::vector<std::string>{"Francais", "Espagnol"}));
    EXPECT_EQ(LangueActive(), kLangueFrancais);
    // A refused number returns false and leaves the active language as it was.
    for (int refusee : {0, 3, -1})
        EXPECT_FALSE(DefinirLangueActive(refusee)) << refusee;
    EXPECT_EQ(LangueActive(), kLangueFrancais);
    EXPECT_TRUE(DefinirLangueActive(kLangueEspagnol));
    EXPECT_EQ(LangueActive(), kLangueEspagnol);
}

TEST_F(Langues, TextesTraduits) {
    struct Cas {
        std::string francais;
        int langue;
        std::string attendu;
    };
    // The ampersand is part of the key, so "&Fermer" finds "&Cerrar". A text without an entry and
    // the unknown language 7 both fall back to the French.
    const Cas cas[] = {
        {"Coordonnées", kLangueEspagnol, "Coordenadas"},
        {"&Fermer", kLangueEspagnol, "&Cerrar"},
        {"Annuler", kLangueEspagnol, "Cancelar"},
        {"Coordonnées", kLangueFrancais, "Coordonnées"},
        {"Un texte sans entrée", kLangueEspagnol, "Un texte sans entrée"},
        {"Coordonnées", 7, "Coordonnées"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TraduireVers(c.francais, c.langue), c.attendu) << c.francais;

    EXPECT_EQ(Traduire("Grille"), "Grille");
    DefinirLangueActive(kLangueEspagnol);
    EXPECT_EQ(Traduire("Grille"), "Rejilla");
}

TEST_F(Langues, UneUniteAjouteSesTextes) {
    EXPECT_FALSE(TraductionExiste("Vérifier le vardo", kLangueEspagnol));
    AjouterTraductions(kLangueEspagnol, {{"Vérifier le vardo", "Verificar la placa"}});
    EXPECT_TRUE(TraductionExiste("Vérifier le vardo", kLangueEspagnol));
    EXPECT_EQ(TraduireVers("Vérifier le vardo", kLangueEspagnol), "Verificar la placa");
    // A second entry for the same source text replaces the first.
    AjouterTraductions(kLangueEspagnol, {{"Vérifier le vardo", "Comprobar la placa"}});
    EXPECT_EQ(TraduireVers("Vérifier le vardo", kLangueEspagnol), "Comprobar la placa");
    // French has no table: its texts are the source.
    AjouterTraductions(kLangueFrancais, {{"Grille", "Autre"}});
    EXPECT_EQ(TraduireVers("Grille", kLangueFrancais), "Grille");
}
