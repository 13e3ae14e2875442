// The machining files: the line forms of the ISO programs and HPGL files,
// the parameter block, which blocks each side's file holds, the checks and
// the files that are not made.
#include "board/cam/machining_files.h"
#include "model/ground_planes.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/machining_test_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using foundation::TPoint;
using foundation::TStringList;
using machining_test::Carte;
using machining_test::Reglages;
using machining_test::TMessagesEnregistres;

// The match is on the whole line, not on a part of it. Index 0 counts as found, so the test is on
// not negative.
bool Contient(const TStringList& l, const std::string& ligne) {
    return l.IndexOf(ligne) >= 0;
}

// Gives a negative index when the line is missing. A caller that goes on to read lines relative to
// the result has to check it first, or the offsets point at unrelated lines.
int Position(const TStringList& l, const std::string& ligne) {
    return l.IndexOf(ligne);
}

TEST(FichiersUsinage, FormesDesLignes) {
    // Coordinates go in as hundredths of a millimetre and come out in millimetres, measured from
    // the bottom left corner of the board.
    const auto vd = Carte();
    cam::TReglagesUsinage r = Reglages(*vd);
    const cam::MachiningWriter w(*vd, r);
    // Origin at the bottom left (0, 3000), Y upward.
    EXPECT_EQ(w.LigneISODeplacement(0, {1250, 3000}), "G00 X12.5 Y0");
    // X is 1250 / 100 = 12.5. Y is turned over against the bottom edge: 3000 - 1000 = 2000, so 20
    // mm. The first argument picks the rapid move G00 or the working move G01.
    EXPECT_EQ(w.LigneISODeplacement(1, {1250, 1000}), "G01 X12.5 Y20");
    EXPECT_EQ(w.LigneISOAvancePosition(600, {0, 3000}), "G01 F600 X0 Y0");
    EXPECT_EQ(cam::MachiningWriter::LigneISOAvanceZ(100, "Z-0.1"), "G01 F100 Z-0.1");
    // HPGL steps: 10.25 mm at 40 steps per millimetre.
    EXPECT_EQ(w.TexteHPGLPosition({1025, 3000}), "410 0");
    // One hundredth past the previous point shows the fraction of a step: 10.26 x 40 = 410.4 in X,
    // and (3000 - 2999) / 100 x 40 = 0.4 in Y.
    EXPECT_EQ(w.TexteHPGLPosition({1026, 2999}), "410.4 0.4");
    r.FAOD.HPGL.Arrondir = true;
    // A new writer is built after the setting changes, so the check does not depend on when a
    // writer reads its settings. Rounding goes to the nearest whole step: 410.4 gives 410 and 0.4
    // gives 0.
    EXPECT_EQ(cam::MachiningWriter(*vd, r).TexteHPGLPosition({1026, 2999}), "410 0");
    TStringList bloc;
    cam::MachiningWriter::CommentaireBloc(bloc, " --> GRAVURE");
    // The later reads of bloc[0] and bloc[1] need these lines to exist, so a wrong count ends the
    // test here.
    ASSERT_EQ(bloc.Count(), 3);
    EXPECT_EQ(bloc[0], "(" + std::string(70, ' ') + ")");
    // The text is 12 characters long and is padded with 58 blanks to 70, then closed by its
    // bracket, which makes 72 characters like the blank line above it.
    EXPECT_EQ(bloc[1], "( --> GRAVURE" + std::string(58, ' ') + ")");
}

// The standard form and the former one of the same program.
TEST(FichiersUsinage, LignesStandardEtAnciennes) {
    TMessagesEnregistres messages;
    const auto vd = Carte();
    cam::TReglagesUsinage r = Reglages(*vd);
    // Header, parameter block and comments are switched off so that the fixed indices below count
    // program lines only. Switching one of them on would shift every index.
    r.EnTete = r.ParametresISO = r.Commenter = false;
    // Without drilling, the cut-out follows the engraving directly, and the change to tool 2
    // looked up below belongs to it.
    r.Percage = false;
    cam::TResultatUsinage res;
    const auto standard = cam::MachiningWriter(*vd, r).LignesISO(res);
    // The result holds one list of lines for each side, and index 0 is the copper side.
    const TStringList& cu = standard[0];
    ASSERT_GT(cu.Count(), 10);
    EXPECT_EQ(cu[0], "G21 G90 G17");
    EXPECT_EQ(cu[1], "T1 M06");
    EXPECT_EQ(cu[2], "F600");
    EXPECT_EQ(cu[3], "S15000");
    EXPECT_EQ(cu[4], "M03");
    EXPECT_EQ(cu[5], "G00 Z3");
    EXPECT_EQ(cu[6], "G00 X0 Y0");
    // Only the start is compared, because the coordinates depend on where the computed contour
    // begins.
    EXPECT_EQ(cu[7].substr(0, 4), "G00 ");
    // Plunge at the descent feed, then the lateral feed again.
    EXPECT_EQ(cu[8], "G01 F100 Z-0.1");
    // The plunge has just set F100. The feed has to be given again on the first lateral move, or
    // the machine would keep cutting at the slow descent feed.
    EXPECT_EQ(cu[9].substr(0, 9), "G01 F600 ");
    // The cut-out: its tool, the spindle, Z lifted alone, then the move.
    const int d = Position(cu, "T2 M06");
    // Stops the test when the tool change is missing, since the next checks read at offsets from
    // d.
    ASSERT_GT(d, 0);
    EXPECT_EQ(cu[d + 1], "S15000");
    EXPECT_EQ(cu[d + 2], "M03");
    EXPECT_EQ(cu[d + 3], "G00 Z3");
    // The line at d + 4 is passed over: it is the rapid move to the start of the cut-out. The
    // depth here is 0.2 mm, against 0.1 mm for the engraving.
    EXPECT_EQ(cu[d + 5], "G01 F100 Z-0.2");
    // The tool is lifted before it goes back to the origin. In the other order it would be dragged
    // across the board at working depth.
    EXPECT_EQ(cu[cu.Count() - 3], "G00 Z3");
    EXPECT_EQ(cu[cu.Count() - 2], "G00 X0 Y0");
    EXPECT_EQ(cu[cu.Count() - 1], "M05 M02");

    // The same settings with this one switch changed give the former layout: the lift and the
    // return to the origin share a line, the plunge carries no feed, and the spindle start is left
    // out.
    r.IsoLignesAnciennes = true;
    const auto anciennes = cam::MachiningWriter(*vd, r).LignesISO(res);
    const TStringList& a = anciennes[0];
    EXPECT_EQ(a[0], "G00 G90");
    EXPECT_EQ(a[4], "G00 X00 Y00 Z3");
    EXPECT_EQ(a[6], "G01 Z-0.1");
    EXPECT_FALSE(Contient(a, "M03"));
    EXPECT_FALSE(Contient(a, "G21 G90 G17"));
}

TEST(FichiersUsinage, BlocDesParametres) {
    const auto vd = Carte();
    cam::TReglagesUsinage r = Reglages(*vd);
    // The label comes with its own round brackets. The block is made of ISO comments, where an
    // inner closing bracket would end the comment early, so the line expected further down has
    // square brackets instead.
    r.LibelleDestination = "( /usinage/ )";
    TStringList l;
    cam::MachiningWriter(*vd, r).EcrireParametresISO(l);
    // The expected lines are built with the writer's own formatting function. The two checks that
    // follow pin that function by itself, otherwise an error in it would show on both sides and
    // cancel out.
    auto p = [](const std::string& t) { return cam::LigneParametre(t); };
    // An opening bracket, two blanks, 68 more blanks for the text and a closing bracket make 72
    // characters.
    EXPECT_EQ(p(""), "(  " + std::string(68, ' ') + ")");
    EXPECT_EQ(p("").size(), 72u);
    const std::string tirets(52, '-');
    ASSERT_GT(l.Count(), 20);
    const std::vector<std::string> debut = {p(""),
                                            p("Liste des paramètres utilisés"),
                                            p(""),
                                            p(tirets),
                                            p("   >> Onglet: ISO"),
                                            p(tirets),
                                            p("Création d'un fichier d'usinage au format ISO:"),
                                            p("Usinage à réaliser:"),
                                            p("Gravure [ Usinage du contour des pistes ]: oui"),
                                            p("Perçage: oui"),
                                            p("Détourage [ Découpe du circuit ]: oui"),
                                            p(""),
                                            p(tirets),
                                            p("   >> Onglet: Option [ ISO ] / Gravure"),
                                            p(tirets),
                                            p("Gravure [ Usinage du contour des pistes ]:"),
                                            p("Hauteur de sécurité: 3 mm"),
                                            p("Profondeur de gravure: 0.1 mm"),
                                            p("Fraise:"),
                                            p("Numéro de l'outil: 1"),
                                            p("Diamètre: 0.2 mm"),
                                            p("Vitesse de déplacement: 600 mm / mn"),
                                            p("Vitesse de rotation: 15000 tr / mn")};
    // The opening of the block is compared in order, line by line. The index is printed on a
    // mismatch, so an inserted line shows as a run of failures starting at its place.
    for (std::size_t i = 0; i < debut.size(); ++i)
        EXPECT_EQ(l[static_cast<int>(i)], debut[i]) << i;
    EXPECT_TRUE(Contient(l, p("Hauteur de sécurité: 3 mm")));
    EXPECT_TRUE(Contient(l, p("Dossier Usinage: [ /usinage/ ]")));
    EXPECT_TRUE(Contient(l, p("Miroir Y [ Sens Y positif vers le haut ]: oui")));
    EXPECT_TRUE(Contient(l, p("Inclure les paramètres ISO au début : oui")));
    EXPECT_TRUE(Contient(l, "(   Magasin des outils" + std::string(49, ' ') + ")"));
    // The tool lines: a blank and four padded columns in a 70-character
    // comment.
    const int t1 = Position(l, "(   Magasin des outils" + std::string(49, ' ') + ")") + 2;
    EXPECT_EQ(l[t1].size(), 72u);
    EXPECT_EQ(l[t1].substr(0, 8), "( T1    ");
    EXPECT_EQ(l[l.Count() - 1], p(""));
    // Only the operations that are ticked have their section.
    r.Percage = r.Detourage = false;
    TStringList court;
    cam::MachiningWriter(*vd, r).EcrireParametresISO(court);
    EXPECT_FALSE(Contient(court, p("   >> Onglet: Option [ ISO ] / Perçage")));
    // An operation that is switched off keeps its yes or no line in the summary. Only its detailed
    // section goes.
    EXPECT_TRUE(Contient(court, p("Perçage: non")));
    EXPECT_LT(court.Count(), l.Count() - 30);
}

TEST(FichiersUsinage, PercageSeulSurLImplantationNEcritAucunTrou) {
    const auto vd = Carte();
    cam::TReglagesUsinage r = Reglages(*vd);
    // Drilling is the only operation left on, so a tool change in the result could only come from
    // it.
    r.Gravure = r.Detourage = false;
    r.FacesISO = {false, false, true};
    r.EnTete = r.ParametresISO = false;
    cam::TResultatUsinage res;
    const auto l = cam::MachiningWriter(*vd, r).LignesISO(res);
    // The program keeps its frame: modes, lift, return to the origin, end. No tool is called and
    // the spindle is not started.
    EXPECT_EQ(l[2], (TStringList{"G21 G90 G17", "G00 Z3", "G00 X0 Y0", "M05 M02"}));
    // With the copper side the holes are drilled in its file only.
    r.FacesISO = {true, false, true};
    const auto avec = cam::MachiningWriter(*vd, r).LignesISO(res);
    EXPECT_GT(avec[0].Count(), 20);
    // This side is not ticked, yet its list is there with the same four frame lines. An empty list
    // is therefore no sign to look for when telling the sides apart.
    EXPECT_EQ(avec[1].Count(), 4);
    EXPECT_EQ(avec[2].Count(), 4);
}

TEST(FichiersUsinage, SansBordurePasDeDetourage) {
    TMessagesEnregistres messages;
    const auto vd = Carte(false);
    cam::TReglagesUsinage r = Reglages(*vd);
    cam::TResultatUsinage res;
    const auto l = cam::MachiningWriter(*vd, r).LignesISO(res);
    // The cut-out is still ticked in the settings, so its tool is missing only because the board
    // has no outline. Nothing else is held back, as the next check shows.
    EXPECT_FALSE(Contient(l[0], "T2 M06"));
    EXPECT_TRUE(Contient(l[0], "T1 M06"));
}

TEST(FichiersUsinage, EngraveUneFaceSansCuivre) {
    TMessagesEnregistres messages;
    auto vd = Carte();
    (void)vd->ListS.ExtraireTout();
    (void)vd->ListC.ExtraireTout();
    cam::TReglagesUsinage r = Reglages(*vd);
    // Drilling and cut-out are off, which leaves engraving alone on a board whose components and
    // tracks have been taken out.
    r.Percage = r.Detourage = false;
    r.EnTete = r.ParametresISO = r.Commenter = false;
    cam::TResultatUsinage res;
    const auto l = cam::MachiningWriter(*vd, r).LignesISO(res);
    // Engraving still calls its tool and starts the spindle when there is nothing to cut. The lift
    // and the return to the origin appear twice, once from the start of the operation and once
    // from the end of the program.
    EXPECT_EQ(l[0], (TStringList{"G21 G90 G17", "T1 M06", "F600", "S15000", "M03", "G00 Z3",
                                 "G00 X0 Y0", "G00 Z3", "G00 X0 Y0", "M05 M02"}));
}

TEST(FichiersUsinage, ErreurDeDetourageDemandeSiLOnPoursuit) {
    // Both answers run on a fresh board, because the question is asked in the middle of the
    // computation and the answer decides the result.
    for (auto reponse : {foundation::TReponseMessage::Oui, foundation::TReponseMessage::Non}) {
        TMessagesEnregistres messages(reponse);
        auto vd = Carte();
        // One outline piece moved: the contour no longer closes.
        vd->ListB.GetBordure(2)->A2 = {100, 2900};
        cam::TReglagesUsinage r = Reglages(*vd);
        r.Gravure = r.Percage = false;
        const cam::MachiningWriter w(*vd, r);
        cam::TListOrdre l;
        // The return value says whether to go on, not whether the contour was good: Yes gives true
        // in spite of the error.
        EXPECT_EQ(w.CalculerOrdresDetourage(l, false), reponse == foundation::TReponseMessage::Oui);
        ASSERT_EQ(messages.Textes().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a test of
        // the beginning of the text. What follows the error code is left free.
        EXPECT_EQ(messages.Textes()[0].rfind(
                      "Erreur lors du calcul du détourage: \r( Code de l'erreur: 1 )", 0),
                  0u);
        // After Yes the orders found so far are kept, four of them. After No the list comes back
        // empty.
        EXPECT_EQ(l.Count(), reponse == foundation::TReponseMessage::Oui ? 4 : 0);
    }
}

TEST(FichiersUsinage, VerificationsAussiPourLeHPGL) {
    test_support::DossierTemporaire tmp;
    TMessagesEnregistres messages;
    auto vd = Carte();
    vd->PMasse.Face = model::kSetCu;
    // Three points give the main ground plane a real surface on the copper side, which is what the
    // check objects to.
    for (TPoint q : {TPoint{0, 0}, TPoint{4000, 0}, TPoint{4000, 3000}})
        vd->PMasse.Forme.LPt.AddPoint(q);
    cam::TReglagesUsinage r = Reglages(*vd);
    machining_test::NommerFichiers(r, tmp.Chemin().string());
    cam::MachiningWriter w(*vd, r);
    EXPECT_TRUE(w.GenererHPGL().Arrete);
    EXPECT_TRUE(w.GenererISO().Arrete);
    // Each of the two outputs asks for itself, hence one message for the HPGL call and one for the
    // ISO call.
    ASSERT_EQ(messages.Textes().size(), 2u);
    EXPECT_EQ(messages.Textes()[0].rfind("Le plan de masse principal est présent", 0), 0u);
    // The refusal comes before the first file is opened, so nothing is left half written in the
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Chemin()));
    // Without a side of copper ticked, the silkscreen alone passes.
    r.FacesHPGL = {false, false, true};
    EXPECT_FALSE(cam::MachiningWriter(*vd, r).GenererHPGL().Arrete);
}

TEST(FichiersUsinage, FichierNonEcritEstSignaleNonCree) {
    test_support::DossierTemporaire tmp;
    TMessagesEnregistres messages;
    const auto vd = Carte();
    cam::TReglagesUsinage r = Reglages(*vd);
    machining_test::NommerFichiers(r, tmp.Chemin().string());
    // The folder in this path does not exist, so opening the file fails.
    r.FichiersISO[1] = tmp.Fichier("absent/carte_Co.iso");
    const cam::TResultatUsinage iso = cam::MachiningWriter(*vd, r).GenererISO();
    // A file that fails does not stop the ones after it, and the names made stay in the order of
    // the sides.
    EXPECT_EQ(iso.Crees, (std::vector<std::string>{r.FichiersISO[0], r.FichiersISO[2]}));
    ASSERT_EQ(iso.NonCrees.size(), 1u);
    EXPECT_EQ(iso.NonCrees[0].first, r.FichiersISO[1]);
    // Asked places: a cancelled one is not made.
    r.Destination = cam::TDestinationUsinage::dEmplacementDemande;
    // Called with the kind of output and the proposed path. An empty optional means the user
    // cancelled, and a returned path replaces the proposed one.
    r.DemanderEmplacement = [&](cam::TGenreUsinage g,
                                const std::string& propose) -> std::optional<std::string> {
        EXPECT_EQ(g, cam::TGenreUsinage::guHPGL);
        if (propose == r.FichiersHPGL[0])
            return std::nullopt;
        return propose + ".choisi";
    };
    const cam::TResultatUsinage hpgl = cam::MachiningWriter(*vd, r).GenererHPGL();
    EXPECT_EQ(hpgl.Crees, (std::vector<std::string>{r.FichiersHPGL[1] + ".choisi",
                                                    r.FichiersHPGL[2] + ".choisi"}));
    ASSERT_EQ(hpgl.NonCrees.size(), 1u);
    // The entry pairs the proposed path with the reason, so a cancelled choice can be told from a
    // failed write.
    EXPECT_EQ(hpgl.NonCrees[0],
              std::pair(r.FichiersHPGL[0], std::string("Emplacement non choisi")));
    EXPECT_FALSE(std::filesystem::exists(r.FichiersHPGL[0]));
    const TStringList h = TStringList(foundation::LireLignesFichier(hpgl.Crees[0]));
    EXPECT_EQ(h[0], "IN;SP1");
    EXPECT_EQ(h[h.Count() - 1], "SP;");
}

// Joins the ISO and HPGL lines of all sides into one string, built in memory without writing
// files, so that a single comparison covers every number the writer formats.
std::string TousLesFichiers(const model::TVardo& vd) {
    cam::TReglagesUsinage r = Reglages(vd);
    r.FraiseDroite = true;
    cam::TResultatUsinage res;
    cam::MachiningWriter w(vd, r);
    std::string t;
    for (const auto& l : w.LignesISO(res))
        t += l.Text();
    for (const auto& l : w.LignesHPGL(res))
        t += l.Text();
    return t;
}

TEST(FichiersUsinage, MemesOctetsSousUneLocaleFrancaise) {
    TMessagesEnregistres messages;
    const auto vd = Carte();
    // The same work runs under two locales. A French locale writes 0,1 for 0.1, which a machine
    // would not read as the same number.
    const auto [c, francais] = cam_test::SousDeuxLocales([&] { return TousLesFichiers(*vd); });
    const bool fr = !francais.empty();
    // A missing locale fails the test instead of passing it, since two runs without the French one
    // would prove nothing.
    ASSERT_TRUE(fr) << "the fr_FR.UTF-8 locale is missing (scripts/setup generates it)";
    EXPECT_EQ(francais, c);
    // Shows that the text really holds decimals. Without them the comparison above would succeed
    // whatever the locale did.
    EXPECT_NE(c.find("Z-0.1"), std::string::npos);
    EXPECT_NE(c.find("0.5 mm"), std::string::npos);
}

} // namespace
