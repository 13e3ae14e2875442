/*
 * Pins down the text forms of engraving orders: the parameter line, the order line, the sectioned
 * file holding both, and the numbered listing. Values are written then read back, and malformed
 * ones must throw without changing the target. A list saves to and loads from its own FileName,
 * which is set before either call, whereas the listing takes its path as an argument.
 */
#include "board/cam/engraving_orders.h"

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cam::TListOrdre;
using cam::TNatureOrdre;
using cam::TOrdre;
using platform::TPoint;

// Twelve fields, each closed by a separator, the last included. The seventh is Diametre_G: the
// file test below sets it to 25 and only that field changes.
const std::string kLigneDefaut = "0·50·1·20·2·50·20·600·0·0·0·0·";

TEST(LigneParametres, DefautEtAllerRetour) {
    EXPECT_EQ(cam::EcrireLigneParametres(cam::kParamCalculDefaut), kLigneDefaut);
    cam::TParamCalcul p;
    p.Face = model::TFace::fIm;
    p.Pastille.NbCoteCercle = 36;
    p.Segment.Methode = cam::TMethodeArrondi::maBoutDroit;
    p.Segment.NbCote = 12;
    p.Segment.NvOptimisation = 1;
    p.Contour.Largeur = 30;
    p.Contour.ACtInterieur = true;
    p.Fraise.Diametre_G = 15;
    p.Fraise.Diametre_D = 300;
    for (const cam::TParamCalcul& attendu : {cam::kParamCalculDefaut, p}) {
        cam::TParamCalcul lu;
        // Differs from both expected values, so a reader that left the target untouched would fail
        // even on the default parameters.
        lu.Fraise.Diametre_G = 1;
        cam::LireLigneParametres(cam::EcrireLigneParametres(attendu), lu);
        EXPECT_EQ(lu, attendu);
    }
}

TEST(LigneParametres, LigneCourteOuFausse) {
    cam::TParamCalcul p;
    p.Fraise.Diametre_G = 99;
    // Eight fields out of twelve: the result is the complete default set, and even the leading 1
    // is dropped.
    cam::LireLigneParametres("1·50·1·20·2·50·20·600·", p);
    EXPECT_EQ(p, cam::kParamCalculDefaut);
    p.Fraise.Diametre_G = 99;
    // Full-length lines with one bad field each: the sixth, the first, then the third. The
    // exception must leave the 99 in place.
    for (const char* ligne : {"0·50·1·20·2·x·20·600·0·0·0·0·", "7·50·1·20·2·50·20·600·0·0·0·0·",
                              "0·50·9·20·2·50·20·600·0·0·0·0·"}) {
        EXPECT_THROW(cam::LireLigneParametres(ligne, p), foundation::EConversion) << ligne;
        EXPECT_EQ(p.Fraise.Diametre_G, 99);
    }
}

TEST(FichierOrdres, AllerRetour) {
    test_support::DossierTemporaire dossier;
    TListOrdre l;
    l.FileName = dossier.Fichier("ordres.txt");
    l.ParamCalcul.Fraise.Diametre_G = 25;
    l.Ajouter(std::make_unique<TOrdre>(TPoint{0, 0}, TPoint{100, 0}, TNatureOrdre::naSegment));
    l.Ajouter(std::make_unique<TOrdre>(TPoint{100, 0}, TPoint{-5, 7}, TNatureOrdre::naCoupure));
    l.EcrireFichier();
    const auto lignes = foundation::LireLignesFichier(l.FileName);
    ASSERT_GE(lignes.size(), 10u);
    EXPECT_EQ(lignes[0], "<< Ordre Marvole >>");
    EXPECT_EQ(lignes[1], "¤#Version¤");
    EXPECT_EQ(lignes[5], "¤#Param¤");
    EXPECT_EQ(lignes[6], "0·50·1·20·2·50·25·600·0·0·0·0·");
    EXPECT_EQ(lignes[7], "¤#Ordre¤");
    // Both ends as X and Y, then the nature's number: 0 for a segment, 1 for a cut.
    EXPECT_EQ(lignes[8], "0·0·100·0·0·0·");
    EXPECT_EQ(lignes.back(), "¤#FIN¤");

    // Read into a list that already holds an order: the file's come after.
    TListOrdre r;
    r.FileName = l.FileName;
    r.Ajouter(std::make_unique<TOrdre>(TPoint{1, 2}, TPoint{3, 4}, TNatureOrdre::naPercage));
    r.LireFichier();
    EXPECT_EQ(r.ParamCalcul, l.ParamCalcul);
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r.Ordre(0).Nature, TNatureOrdre::naPercage);
    EXPECT_EQ(r.Ordre(2).A2, (TPoint{-5, 7}));
    EXPECT_EQ(r.Ordre(2).Nature, TNatureOrdre::naCoupure);
}

TEST(FichierOrdres, ListeVideSansSectionOrdre) {
    test_support::DossierTemporaire dossier;
    TListOrdre l;
    l.FileName = dossier.Fichier("vide.txt");
    l.EcrireFichier();
    // An empty list leaves out the section header, and the reader must accept a file without it.
    for (const auto& ligne : foundation::LireLignesFichier(l.FileName))
        EXPECT_NE(ligne, "¤#Ordre¤");
    TListOrdre r;
    r.FileName = l.FileName;
    r.LireFichier();
    EXPECT_EQ(r.Count(), 0);
}

TEST(FichierOrdres, LigneDOrdre) {
    const TOrdre o("10·20·30·40·1·0·");
    EXPECT_EQ(o.A1, (TPoint{10, 20}));
    EXPECT_EQ(o.A2, (TPoint{30, 40}));
    EXPECT_EQ(o.Nature, TNatureOrdre::naCoupure);
    // Too few fields and an unknown nature raise different exceptions.
    EXPECT_THROW(TOrdre("10·20·30·40·"), foundation::EIndexListe);
    EXPECT_THROW(TOrdre("10·20·30·40·9·0·"), foundation::EConversion);
}

TEST(FichierOrdres, LigneFausseLaisseLaListe) {
    test_support::DossierTemporaire dossier;
    const std::string f = dossier.Fichier("faux.txt");
    // The parameters and the first order are valid; only the second order has a bad field. Loading
    // is all or nothing: neither the 33 nor the good order may reach the list.
    foundation::EcrireLignesFichier(f, {"<< Ordre Marvole >>", "¤#Param¤",
                                        "0·50·1·20·2·50·33·600·0·0·0·0·", "¤#Ordre¤",
                                        "1·2·3·4·0·0·", "1·2·x·4·0·0·", "¤#FIN¤"});
    TListOrdre l;
    l.FileName = f;
    EXPECT_THROW(l.LireFichier(), foundation::EConversion);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.ParamCalcul, cam::kParamCalculDefaut);
}

TEST(FichierOrdres, ListingEtTaille) {
    test_support::DossierTemporaire dossier;
    TListOrdre l;
    l.Ajouter(std::make_unique<TOrdre>(TPoint{0, 0}, TPoint{100, 0}, TNatureOrdre::naSegment));
    l.Ajouter(std::make_unique<TOrdre>(TPoint{100, 0}, TPoint{900, 900}, TNatureOrdre::naCoupure));
    l.Ajouter(std::make_unique<TOrdre>(TPoint{-20, 50}, TPoint{0, 0}, TNatureOrdre::naSegment));
    const std::string f = dossier.Fichier("liste.txt");
    l.CreerTXT(f);
    const auto lignes = foundation::LireLignesFichier(f);
    ASSERT_EQ(lignes.size(), 5u);
    EXPECT_EQ(lignes[0], f);
    EXPECT_EQ(lignes[1], "");
    EXPECT_EQ(lignes[2], "0  -- Segment [0,0], [100,0], ");
    EXPECT_EQ(lignes[3], "1  ++ Coupure [100,0], [900,900], ");
    const foundation::TTaille t = l.CalculerTaille();
    // Only segments count: the cut's end at (900,900) is ignored, leaving X from -20 to 100 and Y
    // from 0 to 50.
    EXPECT_EQ(t, (foundation::TTaille{-20, 0, 100, 50}));
    EXPECT_EQ(TListOrdre().CalculerTaille(), foundation::TTaille{});
}

} // namespace
