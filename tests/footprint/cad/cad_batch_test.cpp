// The conversion of a folder tree of drawings into footprint files: one
// ".cps" beside each drawing that can be read, with every layer of its own,
// what cannot be read or written reported while the run goes on, and a
// footprint file already there replaced only with the user's consent.
#include "footprint/cad/cad_batch.h"
#include "footprint/cad/cad_file.h"
#include "footprint/cad/cad_preview.h"
#include "footprint/cad/dxf_reader.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "platform/file_bytes.h"
#include "platform/recording_canvas.h"
#include "tests/footprint/cad/line_drawing.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_test_support.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using foundation::TReponseMessage;

class Lot : public ::testing::Test {
protected:
    test_support::DossierTemporaire dt;
    test_support::JournalTest journal;
    std::string racine;
    std::string existant;
    // The answer to the question on existing files.
    TReponseMessage existants = TReponseMessage::Oui;
    std::vector<foundation::TMessage> messages;
    foundation::TSortieMessages ancienne;

    void SetUp() override {
        foundation::InitialiserVersion(foundation::TSoft::ZAZ);
        ancienne = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages.push_back(m);
            if (m.Boutons == foundation::TBoutonsMessage::OuiNonAnnuler)
                return existants;
            return m.Boutons == foundation::TBoutonsMessage::OuiNon ? TReponseMessage::Oui
                                                                    : TReponseMessage::Ok;
        });
    }
    void TearDown() override { foundation::DefinirSortieMessages(ancienne); }

    // The tree: three drawings (one in a sub-folder), a DWG file, a broken
    // drawing, and a footprint made by hand beside the first drawing.
    void Preparer() {
        racine = dt.Chemin().string() + "/lot/";
        fs::remove_all(racine);
        fs::create_directories(racine + "sous");
        platform::EcrireOctetsFichier(racine + "a.dxf", test_support::DessinDeLignes(1, "CUIVRE"));
        platform::EcrireOctetsFichier(racine + "b.dxf",
                                      test_support::DessinDeLignes(2, "SERIGRAPHIE"));
        platform::EcrireOctetsFichier(racine + "sous/c.dxf",
                                      test_support::DessinDeLignes(3, "Cotes"));
        platform::EcrireOctetsFichier(racine + "sous/plan.dwg", std::string("AC1032\0\0\0\0", 10));
        platform::EcrireOctetsFichier(racine + "casse.dxf",
                                      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n");
        existant = racine + "a.cps";
        platform::EcrireOctetsFichier(existant, "fait à la main");
        messages.clear();
    }

    footprint::TParametresLot Parametres() const {
        footprint::TParametresLot p;
        p.Dossier = racine;
        p.Abreviation = "U";
        return p;
    }

    std::string Journal() const {
        std::string t;
        for (const std::string& l : journal.Lignes())
            t += l + "\n";
        return t;
    }

    // The footprint file holds n contours of 10 × 5 mm and the designator.
    static void VerifierEmpreinte(const std::string& cps, int n) {
        model::TComposant c;
        c.LireFichier(cps);
        EXPECT_EQ(c.Divers.Designator, "U") << cps;
        ASSERT_EQ(c.LCo.Count(), n) << cps;
        for (int i = 0; i < n; ++i) {
            const model::TContour& l = *c.LCo.Items(i);
            EXPECT_EQ(l.A2.X - l.A1.X, 1000) << cps;
            EXPECT_EQ(l.A2.Y - l.A1.Y, -500) << cps;
        }
    }

    // Every file of the tree, temporary ones included.
    std::vector<std::string> Arbre() const {
        std::vector<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(racine))
            if (e.is_regular_file())
                r.push_back(fs::relative(e.path(), racine).string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

// Oui replaces the existing footprint files, Non keeps them and leaves
// their drawings out, Annuler converts nothing. The DWG file and the broken
// drawing are reported and the run goes on; the count is the files written.
TEST_F(Lot, UnFichierCPSACoteDeChaqueDessinLu) {
    struct Cas {
        TReponseMessage reponse;
        std::vector<std::string> ecrits;
    };
    const std::vector<std::string> dessins = {"a.dxf", "b.dxf", "casse.dxf", "sous/c.dxf",
                                              "sous/plan.dwg"};
    for (const Cas& cas :
         {Cas{TReponseMessage::Oui, {"a.cps", "b.cps", "sous/c.cps"}},
          Cas{TReponseMessage::Non, {"b.cps", "sous/c.cps"}}, Cas{TReponseMessage::Annuler, {}}}) {
        Preparer();
        existants = cas.reponse;
        model::TComposant c;
        const footprint::TBilanLot b = footprint::ConvertirParLot(Parametres(), {}, c);
        std::vector<std::string> ecrits;
        for (const std::string& e : b.Ecrits)
            ecrits.push_back(fs::relative(e, racine).string());
        EXPECT_EQ(ecrits, cas.ecrits);
        // Nothing else is left in the tree: no temporary file, no ".cps"
        // of a drawing that could not be read.
        std::vector<std::string> arbre = dessins;
        arbre.push_back("a.cps");
        arbre.insert(arbre.end(), cas.ecrits.begin(), cas.ecrits.end());
        std::sort(arbre.begin(), arbre.end());
        arbre.erase(std::unique(arbre.begin(), arbre.end()), arbre.end());
        EXPECT_EQ(Arbre(), arbre);
        EXPECT_EQ(platform::LireOctetsFichier(existant) == "fait à la main",
                  cas.reponse != TReponseMessage::Oui);
        const int ecritsA = cas.reponse == TReponseMessage::Oui ? 1 : 0;
        if (ecritsA)
            VerifierEmpreinte(existant, 1);
        if (cas.reponse == TReponseMessage::Annuler) {
            EXPECT_FALSE(b.Lance);
            EXPECT_EQ(messages.size(), 2u);
            continue;
        }
        VerifierEmpreinte(racine + "b.cps", 2);
        VerifierEmpreinte(racine + "sous/c.cps", 3);
        // The footprint of the last drawing converted stays in C.
        EXPECT_EQ(b.DernierFichier, racine + "sous/plan.dwg");
        EXPECT_EQ(b.DernierConverti, "");
        ASSERT_FALSE(messages.empty());
        const std::string fin =
            "Nombre de composants CPS générés: " + std::to_string(cas.ecrits.size());
        EXPECT_EQ(messages.back().Texte, fin);
        const std::string j = Journal();
        EXPECT_NE(j.find(racine + "sous/plan.dwg"), std::string::npos) << j;
        EXPECT_NE(j.find("Le format DWG n'est pas lu par ce programme"), std::string::npos) << j;
        EXPECT_NE(j.find(racine + "casse.dxf"), std::string::npos) << j;
        EXPECT_NE(j.find("Nombre de composants CPS g&eacute;n&eacute;r&eacute;s: " +
                         std::to_string(cas.ecrits.size())),
                  std::string::npos)
            << j;
        EXPECT_EQ(j.find("existe d&eacute;j&agrave;") != std::string::npos,
                  cas.reponse == TReponseMessage::Non)
            << j;
    }
}

// The shown drawing's layer choice, when it applies to all, keeps only
// those layers in every drawing.
TEST_F(Lot, LesCalquesDuDessinMontrePourTous) {
    Preparer();
    footprint::TParametresLot p = Parametres();
    p.MemesCalques = true;
    p.Calques = {"cuivre", "Cotes"};
    model::TComposant c;
    const footprint::TBilanLot b = footprint::ConvertirParLot(p, {}, c);
    EXPECT_EQ(b.Ecrits.size(), 3u);
    VerifierEmpreinte(existant, 1);
    VerifierEmpreinte(racine + "b.cps", 0);
    VerifierEmpreinte(racine + "sous/c.cps", 3);
    EXPECT_NE(messages.front().Texte.find("\rGérer les calques identiquement\r"),
              std::string::npos);
}

// A folder that cannot be written is reported once; the other drawings are
// converted.
TEST_F(Lot, DossierEnLectureSeule) {
    if (test_support::RejoueSansDroits())
        return;
    Preparer();
    ASSERT_EQ(::chmod((racine + "sous").c_str(), 0555), 0);
    model::TComposant c;
    const footprint::TBilanLot b = footprint::ConvertirParLot(Parametres(), {}, c);
    ::chmod((racine + "sous").c_str(), 0755);
    EXPECT_EQ(b.Ecrits, (std::vector<std::string>{racine + "a.cps", racine + "b.cps"}));
    const std::string j = Journal();
    const std::string refus = racine + "sous/";
    const size_t premier = j.find(refus + "<br/>Ce dossier est en lecture seule");
    EXPECT_NE(premier, std::string::npos) << j;
    EXPECT_EQ(j.find(refus + "<br/>Ce dossier est en lecture seule", premier + 1),
              std::string::npos)
        << j;
    EXPECT_EQ(messages.back().Texte, "Nombre de composants CPS générés: 2");
}

// The preview draws every visible layer's entities, and none of a hidden
// layer.
TEST(ApercuCAD, CalquesCaches) {
    cad::TDessin d = cad::LireDXF(
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n10\n21\n0\n0\nCIRCLE\n8\nB\n"
        "10\n5\n20\n5\n40\n2\n0\nENDSEC\n0\nEOF\n",
        "d.dxf");
    const cad::TApercuCAD a(d, {});
    EXPECT_DOUBLE_EQ(a.Etendue.X1, 0);
    EXPECT_DOUBLE_EQ(a.Etendue.Y1, 0);
    EXPECT_DOUBLE_EQ(a.Etendue.X2, 10);
    EXPECT_DOUBLE_EQ(a.Etendue.Y2, 7);
    const auto appels = [&](bool voirB) {
        platform::RecordingCanvas canvas(200, 100);
        std::vector<bool> v = cad::CalquesVisibles(d);
        for (size_t i = 0; i < d.Calques.size(); ++i)
            if (d.Calques[i].Nom == "B")
                v[i] = voirB;
        a.Dessiner(canvas, a.Etendue, v);
        std::string t;
        for (const std::string& l : canvas.Appels)
            t += l.substr(0, l.find('(')) + " ";
        return t;
    };
    EXPECT_EQ(appels(true), "FillRect Polyline Ellipse ");
    EXPECT_EQ(appels(false), "FillRect Polyline ");
}

} // namespace
