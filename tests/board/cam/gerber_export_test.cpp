/*
 * Exports small boards through GerberExporter and the placement functions, then checks the files,
 * the line lists held in memory, the messages and the journal. A test takes its settings from
 * Reglages, which points the file names into a temporary folder, changes what it studies and only
 * then builds the exporter from board, origin and settings. The Exporter methods write files and
 * report them in a TResultatGerber, while the Construire methods return or prepare the lines
 * alone. The exporter's apertures and macros are looked at after such a run.
 */
#include "board/cam/gerber_export.h"

#include "foundation/message.h"
#include "foundation/report_page.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "tests/board/cam/gerber_fixtures.h"
#include "tests/support/message_recorder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

namespace cam {
namespace {

namespace fs = std::filesystem;
using cam_test::CartePlans;
using cam_test::CarteSimple;
using cam_test::CarteVide;
using model::TFace;

// Answers every question with the answer given (Oui unless told otherwise),
// and keeps the texts.
class Questions : public test_support::EnregistreurMessages {
public:
    explicit Questions(foundation::TReponseMessage reponse = foundation::TReponseMessage::Oui)
        : EnregistreurMessages(reponse) {}
};

// One reference export. Nom is also the folder of its stored files, Carte builds a new board for
// the case, and G and D are the digits before and after the decimal point.
struct Cas {
    std::string Nom;
    std::unique_ptr<model::TVardo> (*Carte)();
    bool RS274X;
    TUnitGerber Unite;
    TFormat Format;
    int G;
    int D;
    bool SansDTP;
};

// Joins the journal's lines into one text with its HTML entities turned back into characters, so
// tests can search for messages as they are worded.
std::string Page(const test_support::JournalTest& journal) {
    std::string page;
    for (const std::string& l : journal.Lignes())
        page += l + "\n";
    // &amp; comes last: decoded first, it would turn an escaped &amp;deg; into &deg; and then into
    // a degree sign the text never held.
    for (const auto& [entite, texte] : {std::pair{"&eacute;", "é"},
                                        {"&egrave;", "è"},
                                        {"&deg;", "°"},
                                        {"&quot;", "\""},
                                        {"&amp;", "&"}})
        for (std::size_t p = page.find(entite); p != std::string::npos; p = page.find(entite, p))
            page.replace(p, std::string_view(entite).size(), texte);
    return page;
}

// Gives each test its own temporary folder, journal and fixed measure. The folder is declared
// first and so is destroyed after the other two.
class GerberExport : public testing::Test {
protected:
    test_support::DossierTemporaire dossier_;
    test_support::JournalTest journal_;
    cam_test::MesureFixe mesure_;

    // Settings for an export into the temporary folder, with file names derived from the board's.
    // The vectorisation comes from the test fixtures and not from VectorisationInstallee, and the
    // outline width is set to 0.5 mm. Format and digits stay at their defaults until the test sets
    // them.
    TReglagesGerber Reglages(const model::TVardo& vd) const {
        TReglagesGerber r;
        r.Vectorisation = cam_test::EcrirePoliceTest(dossier_.Chemin().string());
        r.LBordure = 50;
        DefinirNomsFichiers(r, dossier_.Chemin().string() + "/", vd.FileName);
        return r;
    }
    static std::array<std::string, kNbFichiersGerber> Lire(const TResultatGerber& res) {
        std::array<std::string, kNbFichiersGerber> t;
        for (std::size_t i = 0; i < res.Crees.size() && i < t.size(); ++i)
            t[i] = test_support::LireFichier(res.Crees[i]);
        return t;
    }
};

// The files of each fixture board in each unit, number format and run,
// byte for byte. The whole program runs once more under a French locale: the
// same bytes must come out there.
TEST_F(GerberExport, FichiersDeReference) {
    // The decimal format appears in an RS-274D case alone, because the RS-274X export refuses it.
    // The plans board is given three digits before the point: with a single one its coordinates do
    // not fit.
    const Cas cas[] = {
        {"simple_x_mm", CarteSimple, true, TUnitGerber::m_mm, TFormat::f_GD, 2, 3, true},
        {"simple_x_pouce", CarteSimple, true, TUnitGerber::m_inch, TFormat::f_GD, 2, 4, false},
        {"simple_d_mm", CarteSimple, false, TUnitGerber::m_mm, TFormat::f_Decimal, 2, 3, true},
        {"simple_d_pouce", CarteSimple, false, TUnitGerber::m_inch, TFormat::f_GD, 2, 4, true},
        {"plans_x_mm", CartePlans, true, TUnitGerber::m_mm, TFormat::f_GD, 3, 3, false},
        {"plans_d_mm", CartePlans, false, TUnitGerber::m_mm, TFormat::f_GD, 3, 3, false},
        {"vide_x_pouce", CarteVide, true, TUnitGerber::m_inch, TFormat::f_GD, 2, 4, true},
    };
    // When this variable is set, to whatever value, each stored file is overwritten with the new
    // output before the comparison, which then compares the output with itself. Such a run renews
    // the references and proves nothing about them.
    const char* regenerer = std::getenv("KV_REGENERER_GERBER");
    for (const Cas& c : cas) {
        Questions questions;
        const auto vd = c.Carte();
        TReglagesGerber r = Reglages(*vd);
        r.Unite = c.Unite;
        r.Format = c.Format;
        r.G = c.G;
        r.D = c.D;
        r.SansDTP = c.SansDTP;
        GerberExporter e(*vd, vd->Dive.Origine1, r);
        const TResultatGerber res = c.RS274X ? e.ExporterRS274X() : e.ExporterRS274D();
        ASSERT_TRUE(res.Execute) << c.Nom;
        EXPECT_TRUE(res.NonCrees.empty()) << c.Nom;
        // An RS-274X run writes seven layers. An RS-274D run writes five files, one of them the
        // list of apertures.
        EXPECT_EQ(res.Crees.size(), c.RS274X ? 7u : 5u) << c.Nom;
        const fs::path reference = fs::path(KV_TEST_DATA) / "cam_gerber" / c.Nom;
        for (const std::string& chemin : res.Crees) {
            const fs::path golden = reference / fs::path(chemin).filename();
            if (regenerer) {
                fs::create_directories(reference);
                fs::copy_file(chemin, golden, fs::copy_options::overwrite_existing);
            }
            EXPECT_EQ(test_support::LireFichier(chemin), test_support::LireFichier(golden))
                << c.Nom << ": " << golden;
        }
    }
}

TEST_F(GerberExport, OrdreDeLEnTeteEtCodesSansTrou) {
    const auto vd = CartePlans();
    TReglagesGerber r = Reglages(*vd);
    r.G = 3;
    r.SansDTP = false;
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const auto listes = e.ConstruireRS274X();
    for (const TLignesGerber& l : listes) {
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[0], "%FSLAX33Y33*%");
        EXPECT_EQ(l[1], "%MOMM*%");
        EXPECT_EQ(l.back(), "M02*");
        std::vector<std::string> macros;
        std::vector<int> codes;
        std::size_t i = 2;
        // A macro spans several lines and ends on the one closing with %. The inner loop stops
        // there and the outer step moves past it, so only the name line is kept.
        for (; i < l.size() && l[i].starts_with("%AM"); ++i) {
            macros.emplace_back(l[i]);
            while (!l[i].ends_with("%"))
                ++i;
        }
        // Skips the four characters of %ADD; stoi then stops at the first letter of the shape, so
        // %ADD10C,1.6*% gives 10.
        for (; i < l.size() && l[i].starts_with("%ADD"); ++i)
            codes.push_back(std::stoi(std::string(l[i].substr(4))));
        // The clearance of the off-centre pad takes the hole-less form; the
        // oval its own outline, after the named macros.
        EXPECT_EQ(macros,
                  (std::vector<std::string>{"%AMPASTFTDEUX*", "%AMPASTFTUN*", "%AMPASTRE*",
                                            "%AMPASTRA*", "%AMPASTREDEG*", "%AMPASTELI26*"}));
        ASSERT_EQ(static_cast<int>(codes.size()), e.Apertures().Count());
        for (std::size_t k = 0; k < codes.size(); ++k)
            EXPECT_EQ(codes[k], static_cast<int>(k) + 10);
        for (; i < l.size(); ++i)
            EXPECT_FALSE(l[i].starts_with("%AD") || l[i].starts_with("%AM")) << l[i];
    }
    // Polarity: every layer but the holes; the thermal relief of the copper
    // side plane only there.
    auto compte = [](const TLignesGerber& l, const std::string& t) {
        return std::count(l.begin(), l.end(), t);
    };
    for (int n : {fgCu, fgCo, fgIm, fgImCu, fgImCo, fgBo})
        EXPECT_GE(compte(listes[static_cast<std::size_t>(n)], "%LPD*%"), 1) << n;
    EXPECT_EQ(compte(listes[fgTr], "%LPD*%") + compte(listes[fgTr], "%LPC*%"), 0);
    // The code is looked up in the exporter's list because it depends on the order in which the
    // apertures were met. Codes start at 10, so 0 can stand for not found.
    int thermique = 0;
    for (const TAperture& a : e.Apertures().Items())
        if (a.Forme == TForme::fFreinT1)
            thermique = a.Dcode;
    ASSERT_NE(thermique, 0);
    const std::string selection = "G54D" + std::to_string(thermique) + "*";
    EXPECT_EQ(compte(listes[fgCu], selection), 1);
    EXPECT_EQ(compte(listes[fgCo], selection), 0);
}

TEST_F(GerberExport, CoordonneesEtCasLimites) {
    TParamGerber p;
    p.Unite = TUnitGerber::m_mm;
    p.Format = TFormat::f_GD;
    p.G = 2;
    p.D = 3;
    // Coordinates are offsets from this origin in hundredths of a millimetre, with Y turned over
    // because the board's runs downward. 1050, 950 is 0.5 mm right and 0.5 mm up, so 500 on both
    // axes at three decimals. A negative value keeps its leading zeros up to G + D = 5 digits.
    const TSortieGerber s(p, TPoint{1000, 1000});
    EXPECT_EQ(s.TexteXY({1050, 950}), "X500Y500");
    EXPECT_EQ(s.TexteXY({950, 1050}), "X-00500Y-00500");
    EXPECT_EQ(s.TexteXY({1000, 1000}), "X0Y0");
    // The writer's own formatting gives the model's texts, in both units.
    std::mt19937 alea(3);
    std::uniform_int_distribution<int32_t> valeur(-99999, 99999);
    for (TUnitGerber u : {TUnitGerber::m_mm, TUnitGerber::m_inch})
        for (int d : {0, 1, 2, 3, 4, 6}) {
            TParamGerber q = p;
            q.Unite = u;
            q.G = 4;
            q.D = d;
            const TSortieGerber t(q, TPoint{0, 0});
            // The first five values are fixed: zero, the smallest steps and ±127, which is exactly
            // 0.05 inch. The rest are drawn at random, and four digits before the point hold the
            // largest, 999.99 mm.
            for (int k = 0; k < 2000; ++k) {
                const int32_t v =
                    k < 5 ? std::array<int32_t, 5>{0, 1, -1, 127, -127}[k] : valeur(alea);
                std::string ligne;
                t.AjouterCoord(ligne, v);
                ASSERT_EQ(ligne, model::TexteCoordGerber(q, v)) << v << " " << d;
            }
        }
    TLignesGerber l;
    // A stroke whose two ends coincide becomes a single flash, D03, instead of a move and a draw
    // of no length.
    s.EcrireA1A2(TFormatGerber::gerberX, {1000, 1000}, {1000, 1000}, l, 12);
    EXPECT_EQ(l, (TLignesGerber{"G54D12*", "X0Y0D03*"}));

    // Arcs end on their end point, never past it; equal angles, a full turn.
    const std::vector<TPoint> quart = PointsArcGerber({0, 0}, 1000, 0, 88);
    EXPECT_EQ(quart.size(), 37u);
    EXPECT_EQ(quart.back(), (TPoint{35, -999}));
    const std::vector<TPoint> tour = PointsArcGerber({0, 0}, 1000, 30, 30);
    EXPECT_EQ(tour.size(), 145u);
    EXPECT_EQ(tour.front(), tour.back());
}

// RS-274X cannot be written with decimal coordinates: the run stops with one message, Execute
// stays false and no file appears. The reference cases show the same format accepted for RS-274D.
TEST_F(GerberExport, FormatDecimalRefuse) {
    Questions questions;
    const auto vd = CarteSimple();
    TReglagesGerber r = Reglages(*vd);
    r.Format = TFormat::f_Decimal;
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const TResultatGerber res = e.ExporterRS274X();
    EXPECT_FALSE(res.Execute);
    EXPECT_TRUE(res.Crees.empty());
    ASSERT_EQ(questions.Textes().size(), 1u);
    EXPECT_NE(questions.Textes()[0].find("ne peut pas\rêtre décimal"), std::string::npos);
    EXPECT_FALSE(fs::exists(r.Fichiers[fgCu]));
}

// The default number format holds a board half a metre from its origin.
TEST_F(GerberExport, LeFormatParDefautContientUnGrandCircuit) {
    Questions questions;
    const auto vd = CarteSimple();
    // 50000 hundredths are 500 mm. The origin passed below is 0, 0, so the written coordinate is
    // the full 500, within the 999.999 that three digits before the point can hold.
    vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{0, 0}, TPoint{50000, 50000}, 0, 1,
                                                    TFace::fCu, 50));
    TReglagesGerber r = Reglages(*vd);
    const TReglagesGerber defaut = ReglagesDesOptions(model::OptionDefaut());
    r.Unite = defaut.Unite;
    r.Format = defaut.Format;
    r.G = defaut.G;
    r.D = defaut.D;
    GerberExporter e(*vd, {0, 0}, r);
    EXPECT_FALSE(e.ExporterRS274X().Crees.empty());
    // The streamed text is evaluated only when the check fails, that is when there is a first
    // message to show.
    EXPECT_TRUE(questions.Textes().empty()) << questions.Textes()[0];
}

// A coordinate beyond the number format's digits stops the run with its
// message before any file is written.
TEST_F(GerberExport, CoordonneeHorsFormat) {
    Questions questions;
    const auto vd = CartePlans();
    TReglagesGerber r = Reglages(*vd);
    r.G = 1;
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const TResultatGerber res = e.ExporterRS274X();
    EXPECT_TRUE(res.Crees.empty());
    ASSERT_EQ(questions.Textes().size(), 1u);
    EXPECT_NE(questions.Textes()[0].find("ne tient pas dans le format 1.3"), std::string::npos)
        << questions.Textes()[0];
    for (const std::string& f : r.Fichiers)
        EXPECT_FALSE(fs::exists(f)) << f;
    // The format the message proposes holds the board.
    const std::string texte = questions.Textes()[0];
    const std::string propose = "choisir au moins le format ";
    const auto p = texte.find(propose);
    ASSERT_NE(p, std::string::npos) << texte;
    // Reads one character as the digit before the point, so the proposed format must stay below
    // 10. The three characters after it are the decimals and the full stop of the sentence.
    r.G = texte[p + propose.size()] - '0';
    EXPECT_GT(r.G, 1);
    EXPECT_EQ(texte.substr(p + propose.size() + 1, 3), ".3.");
    // The same recorder stays in place for this second run, so a count still at one below means
    // that it raised no message.
    GerberExporter e2(*vd, vd->Dive.Origine1, r);
    EXPECT_FALSE(e2.ExporterRS274X().Crees.empty());
    EXPECT_EQ(questions.Textes().size(), 1u);
}

TEST_F(GerberExport, FichierSansEmplacementNonCree) {
    const auto vd = CarteSimple();
    TReglagesGerber r = Reglages(*vd);
    const std::string co = r.Fichiers[fgCo];
    // Stands in for the save dialog: the name proposed is accepted, except for the component side,
    // where nullopt acts as a cancel. Only that file is dropped; the other six are still written
    // and the journal names the missing one.
    r.DemanderEmplacement = [&co](int genre,
                                  const std::string& propose) -> std::optional<std::string> {
        EXPECT_EQ(genre, kGenreGerber);
        if (propose == co)
            return std::nullopt;
        return propose;
    };
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const TResultatGerber res = e.ExporterRS274X();
    EXPECT_EQ(res.Crees.size(), 6u);
    EXPECT_EQ(res.NonCrees, std::vector<std::string>{co});
    EXPECT_FALSE(fs::exists(co));
    const std::string page = Page(journal_);
    EXPECT_NE(page.find("Fichier non créé:  " + co), std::string::npos) << page;
    EXPECT_EQ(page.find("Création du fichier:  " + co), std::string::npos);
    EXPECT_GT(foundation::JournalNombrePoints(), 0);
    // No temporary file is left behind.
    for (const auto& f : fs::directory_iterator(dossier_.Chemin()))
        EXPECT_FALSE(f.path().filename().string().starts_with(".")) << f.path();
}

TEST_F(GerberExport, FiltreDesPastilles) {
    const auto vd = CartePlans();
    // Trous is the number of drill flashes left once a filter is applied. Seven pads less the one
    // without hole give 6; dropping that pad changes nothing, dropping one kind of thermal leaves
    // 5, and dropping the pads without any property leaves the 2 thermals.
    struct Filtre {
        const char* Nom;
        void (*Appliquer)(TReglagesGerber&);
        int Trous;
    } filtres[] = {
        // Seven pads, all without plating: two thermals, one on the
        // component side without hole.
        {"tout", [](TReglagesGerber&) {}, 6},
        {"sans traversantes", [](TReglagesGerber& r) { r.FiltrePlacement[0] = false; }, 0},
        {"sans CMS Co", [](TReglagesGerber& r) { r.FiltrePlacement[2] = false; }, 6},
        {"sans frein +", [](TReglagesGerber& r) { r.FiltreGerber[1] = false; }, 5},
        {"sans aucune propriété", [](TReglagesGerber& r) { r.FiltreGerber[0] = false; }, 2},
        {"sans métallisation", [](TReglagesGerber& r) { r.FiltreMetal[0] = false; }, 0},
    };
    for (const Filtre& f : filtres) {
        TReglagesGerber r = Reglages(*vd);
        r.G = 3;
        f.Appliquer(r);
        GerberExporter e(*vd, vd->Dive.Origine1, r);
        const auto listes = e.ConstruireRS274X();
        // In the drill list a flash stands for one hole; each line ending in D03* adds 1.
        int flashes = 0;
        for (std::string_view l : listes[fgTr])
            flashes += l.ends_with("D03*");
        EXPECT_EQ(flashes, f.Trous) << f.Nom;
    }
}

TEST_F(GerberExport, TrousInversesEtModeNonStandard) {
    const auto vd = CartePlans();
    TReglagesGerber r = Reglages(*vd);
    r.G = 3;
    r.SansDTP = false;
    r.DTPInver = true;
    r.ModeLPKF = false;
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const auto listes = e.ConstruireRS274X();
    for (int n : {fgCu, fgCo}) {
        const TLignesGerber& l = listes[static_cast<std::size_t>(n)];
        // Searches from the end for the last switch to clear polarity. After it come only aperture
        // selections, flashes and the end of file: the holes are cleared last, so no dark drawing
        // can fill them again.
        const auto lpc = std::find(l.rbegin(), l.rend(), "%LPC*%");
        ASSERT_NE(lpc, l.rend());
        for (auto it = l.rbegin(); it != lpc; ++it)
            EXPECT_TRUE((*it).starts_with("G54D") || (*it).ends_with("D03*") || *it == "M02*")
                << *it;
    }
    // With inverted holes the pads are cut by those final clear flashes, and the macros leave out
    // their own hole even though SansDTP is off.
    EXPECT_FALSE(e.Macro().AvecTrou);
    // Without the CircuitCam compatibility the reliefs keep their dark
    // spokes, flashed dark over their clear clearance.
    const TLignesGerber& cu = listes[fgCu];
    EXPECT_NE(std::find(cu.begin(), cu.end(), "21,1,$5,$4,$1,$2,0*"), cu.end());
    // The round clearance is 3 x 2 mm: its size is its width, both spokes
    // cross it whole.
    EXPECT_NE(std::find_if(
                  cu.begin(), cu.end(),
                  [](std::string_view l) { return l.starts_with("%ADD12PASTFTUN,0X0X3X3X0.8"); }),
              cu.end());
    // Finds the polarity in force when an aperture is selected by walking back to the nearest %LPC
    // or %LPD line before it.
    auto polarite = [&](std::string_view selection) {
        auto it = std::find(cu.begin(), cu.end(), selection);
        EXPECT_NE(it, cu.end()) << selection;
        while (it != cu.begin() && *it != "%LPC*%" && *it != "%LPD*%")
            --it;
        return std::string(*it);
    };
    EXPECT_EQ(polarite("G54D11*"), "%LPC*%"); // the clearance
    EXPECT_EQ(polarite("G54D12*"), "%LPD*%"); // its spokes
}

TEST_F(GerberExport, CarteVideEtErreurFatale) {
    Questions questions;
    const auto vd = CarteVide();
    TReglagesGerber r = Reglages(*vd);
    GerberExporter e(*vd, vd->Dive.Origine1, r);
    const TResultatGerber res = e.ExporterRS274X();
    // An empty board still gives its seven files. The fault is told in the journal: the drill file
    // has no pad and is declared invalid, which counts as one fatal error.
    EXPECT_EQ(res.Crees.size(), 7u);
    const std::string page = Page(journal_);
    EXPECT_NE(page.find("Absence de pastille dans le fichier: " + r.Fichiers[fgTr]),
              std::string::npos);
    EXPECT_NE(page.find("Ce fichier Gerber est donc non valide"), std::string::npos);
    EXPECT_EQ(foundation::ErreurJournal.Nombre.Fatale, 1);
}

// The RS-274D list has no macros to describe a rounded rectangle, so each fRA is replaced by an
// ellipse or a rectangle of the same size, as RAEnOvale chooses. The 3 x 1.5 mm pad is the one
// looked for.
TEST_F(GerberExport, RS274DArrondisConvertis) {
    Questions questions;
    const auto vd = CartePlans();
    for (bool ovale : {true, false}) {
        TReglagesGerber r = Reglages(*vd);
        r.G = 3;
        r.RAEnOvale = ovale;
        GerberExporter e(*vd, vd->Dive.Origine1, r);
        e.ConstruireRS274D();
        bool vu = false;
        for (const TAperture& a : e.Apertures().Items()) {
            EXPECT_NE(a.Forme, TForme::fRA);
            vu = vu ||
                 (a.X == 300 && a.Y == 150 && a.Forme == (ovale ? TForme::fEli : TForme::fRect));
        }
        EXPECT_TRUE(vu) << ovale;
    }
}

TEST_F(GerberExport, PeakAndPlace) {
    const auto vd = CarteSimple();
    // The rows come out sorted by number within the prefix, R2 before R10, where plain text order
    // would put R10 first. Noting the order before and after shows that the sorting leaves the
    // board's own list alone.
    std::vector<std::string> ordreAvant;
    for (const model::TComposant* c : vd->ListC)
        ordreAvant.push_back(c->Champ[1].Text);
    TParamGerber p;
    p.Unite = TUnitGerber::m_mm;
    p.Format = TFormat::f_GD;
    p.G = 2;
    p.D = 3;
    const std::string chemin = dossier_.Fichier("pp.txt");
    // Coordinates are thousandths of a millimetre from the origin given. The middle and the
    // reference may differ, as for U2 with 1270 against 0, and a part without a pad 1 has NoPad1
    // in both pad columns. The rotation is counter-clockwise: R10, turned 90 clockwise in the
    // model, is written 270.
    ASSERT_TRUE(CreerFichierPeakPlace(*vd, {500, 1500}, p, chemin));
    EXPECT_EQ(test_support::LireFichier(chemin),
              "Designator\tFootprint\tMid X\tMid Y\tRef X\tRef Y\tPad X\tPad Y\tTB\tRotation "
              "(CCW)\tComment\r\n"
              "R2\t0805.cps\t17000\t10000\t17000\t10000\tNoPad1\tNoPad1\tT\t0\t0805\r\n"
              "R10\t1206.cps\t11000\t5000\t11000\t5000\t10000\t5000\tB\t270\t1206\r\n"
              "U2\tDIL2.cps\t1270\t10000\t0\t10000\t0\t10000\tT\t0\tDIL2\r\n");
    std::vector<std::string> ordreApres;
    for (const model::TComposant* c : vd->ListC)
        ordreApres.push_back(c->Champ[1].Text);
    EXPECT_EQ(ordreApres, ordreAvant);
    // The model's clockwise value, for a driver that relies on it.
    const std::vector<std::string> modele =
        LignesPeakPlace(*vd, {500, 1500}, p, TSensRotation::srModele);
    // The first line is the header, so index 2 is R10, the second part.
    EXPECT_TRUE(modele[0].ends_with("\tRotation\tComment"));
    EXPECT_TRUE(modele[2].ends_with("\t90\t1206")) << modele[2];
    // A cancelled save writes nothing.
    EXPECT_FALSE(CreerFichierPeakPlace(*vd, {0, 0}, p, dossier_.Fichier("non.txt"),
                                       [](int, const std::string&) { return std::nullopt; }));
    EXPECT_FALSE(fs::exists(dossier_.Fichier("non.txt")));
}

} // namespace
} // namespace cam

namespace cam {
namespace {

// The settings a first start gives: standard macro prefix and thermal form,
// and the outline drawn at the configured width.
TEST(GerberReglages, DesOptionsParDefaut) {
    model::TOption o = model::OptionDefaut();
    // A value set by hand, so that the width checked below is seen to come from the options.
    o.L_Bordure = 35;
    const TReglagesGerber r = ReglagesDesOptions(o);
    EXPECT_FALSE(r.InclureX);
    EXPECT_TRUE(r.ModeLPKF);
    EXPECT_EQ(r.LBordure, 35);
    EXPECT_EQ(r.Unite, TUnitGerber::m_mm);
    EXPECT_EQ(r.Format, TFormat::f_GD);
    EXPECT_EQ(r.G, 3);
    EXPECT_EQ(r.D, 3);
    TReglagesGerber noms = r;
    // The folder comes from the second argument and the base name from the board's path, without
    // its own folder or extension.
    DefinirNomsFichiers(noms, "/d/", "/b/carte.kv5");
    EXPECT_EQ(noms.Fichiers[fgImCu], "/d/carte_Im_Cu.gbr");
    EXPECT_EQ(noms.FichierApertures, "/d/carte.app");
    EXPECT_EQ(NomFichierPeakPlace("/d/", "/b/carte.kv5"), "/d/carte_PeakAndPlace.txt");
}

// A polarised part turned a quarter on the board: its row, read as a
// placement machine reads it (the footprint turned counter-clockwise by the
// rotation about its reference, Y upward), puts pad 1 where the board has it.
TEST_F(GerberExport, PeakAndPlacePastille1DUnePieceTournee) {
    // The quarter turns are the ones that matter: at 180 degrees both senses of rotation put pad 1
    // on the same spot. -90 checks that a negative angle is written in a usable form.
    for (int32_t angle : {90, 180, 270, -90}) {
        SCOPED_TRACE(angle);
        auto vd = CarteVide();
        auto c = std::make_unique<model::TComposant>();
        c->Origine = {1000, 500};
        const model::TDimPastille dim{100, 60, model::TForme::fRect};
        // Pad 1 is 1 mm to the left of the reference, pad 2 0.5 mm right.
        for (auto [pos, numero] : {std::pair{TPoint{900, 500}, 1}, {TPoint{1050, 500}, 2}})
            c->LPa.Add(std::make_unique<model::TPastille>(
                pos, numero, 0, model::TStateRoutage::srNone, std::to_string(numero),
                model::TGenreBroche::simpl, model::kSetCu, false, dim, dim, model::TDimPastille{},
                model::TPGerber::gNone, 0));
        c->Champ[1].Text = "D1";
        c->SetDiversFace();
        // The list takes ownership and c is empty from here on, so the rest goes through the
        // pointer it returns. The part is turned about its own origin, which keeps its reference
        // point where it was.
        model::TComposant* d = vd->ListC.AddNewComposant(std::move(c));
        d->Tourner(d->Origine, angle);
        TParamGerber p;
        p.Unite = TUnitGerber::m_mm;
        // The decimal format gives values in millimetres with their point, ready to be parsed back
        // without scaling.
        p.Format = TFormat::f_Decimal;
        const std::vector<std::string> lignes = LignesPeakPlace(*vd, {0, 0}, p);
        ASSERT_EQ(lignes.size(), 2u);
        std::vector<std::string> champs;
        std::stringstream flux(lignes[1]);
        for (std::string champ; std::getline(flux, champ, '\t');)
            champs.push_back(champ);
        // Ten and not eleven: getline yields no last field when the line ends in a tab, as it does
        // if the comment is empty. The rotation, at index 9, is the last one needed.
        ASSERT_GE(champs.size(), 10u);
        // Read as the file is written, whatever the locale.
        auto nombre = [&](std::size_t k) {
            double x = 0;
            std::from_chars(champs[k].data(), champs[k].data() + champs[k].size(), x);
            return x;
        };
        const double refX = nombre(4), refY = nombre(5);
        const double padX = nombre(6), padY = nombre(7);
        // Turning (-1, 0) counter-clockwise by a gives (-cos a, -sin a). At 90 degrees pad 1 must
        // lie 1 mm below the reference; a rotation written in the other sense would put it 1 mm
        // above and fail.
        const double a = nombre(9) * std::numbers::pi / 180;
        // Pad 1 of the footprint at rotation 0, Gerber axes: (-1, 0) mm.
        EXPECT_NEAR(refX + -1 * std::cos(a), padX, 1e-6);
        EXPECT_NEAR(refY + -1 * std::sin(a), padY, 1e-6);
    }
}

} // namespace
} // namespace cam
