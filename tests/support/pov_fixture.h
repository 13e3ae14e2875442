// A board with every kind of object the 3D export writes, built in memory,
// and the running of Debian's povray on a scene.
#pragma once

#include "model/board_objects.h"
#include "model/component.h"
#include "platform/canvas.h"
#include "platform/file_bytes.h"
#include "platform/picture.h"
#include "platform/process.h"
#include "render/pov_generation.h"
#include "render/pov_renderer.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pov_test {

using model::TFace;
using model::TForme;
using platform::TPoint;

// Folder of the installed include and pack files in the source tree.
inline std::string Dossier3DSource() {
    return std::string(KV_TEST_DATA) + "/../../data/3d/";
}

struct CircuitTest {
    std::vector<std::unique_ptr<model::TSegment>> segments;
    std::vector<std::unique_ptr<model::TTexteKV>> textes;
    std::vector<std::unique_ptr<model::TComposant>> composants;
    render::TCircuitScene scene;

    // The 100 x 80 mm outline from (10, 10) mm.
    CircuitTest() {
        scene.FileName = "/cartes/essai.kv5";
        scene.BoiteContour = {1000, 1000, 11000, 9000};
        scene.Coins = {{1000, 1000}, {11000, 1000}, {11000, 9000}, {1000, 9000}};
        scene.ContourFerme = true;
    }

    model::TSegment& Segment(TPoint a1, TPoint a2, TFace face, int32_t largeur = 80) {
        segments.push_back(std::make_unique<model::TSegment>(a1, a2, 1, 1, face, largeur));
        scene.Segments.push_back(segments.back().get());
        return *segments.back();
    }

    model::TTexteKV& Texte(const std::string& texte, TPoint pos, model::TSetFace face,
                           const std::string& police = "Arial", int32_t angle = 0) {
        auto t = std::make_unique<model::TTexteKV>();
        t->Text = texte;
        t->Pos = pos;
        t->Face = face;
        t->Police.Nom = police;
        t->Police.Haut = 250;
        t->Police.Angle = angle;
        textes.push_back(std::move(t));
        scene.Textes.push_back(textes.back().get());
        return *textes.back();
    }

    // A component with its footprint name, placement and designator/value.
    model::TComposant& Composant(const std::string& fichier, TFace face, const std::string& nom,
                                 const std::string& valeur) {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.NomFichier = fichier + ".cps";
        c->Divers.Face = face;
        c->Champ[1].Text = nom;
        c->Champ[2].Text = valeur;
        composants.push_back(std::move(c));
        scene.Composants.push_back(composants.back().get());
        return *composants.back();
    }

    static void Pastille(model::TComposant& c, TPoint pos, model::TSetFace face,
                         model::TDimPastille dim,
                         model::TDimPastille trou = {80, 80, TForme::fRonde}) {
        c.LPa.Add(std::make_unique<model::TPastille>(
            pos, 1, 0, model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl, face,
            true, dim, dim, face == model::kSetCuCo ? trou : model::TDimPastille{},
            model::TPGerber::gNone, 0));
    }
};

// Every object kind, with the texts and values that POV-Ray used to choke on.
inline void RemplirCircuitComplet(CircuitTest& c) {
    using model::kSetCo;
    using model::kSetCu;
    using model::kSetCuCo;
    using model::kSetIm;
    c.Segment({2000, 2000}, {6000, 2000}, TFace::fCo);     // horizontal
    c.Segment({2000, 2000}, {2000, 6000}, TFace::fCu);     // vertical
    c.Segment({3000, 3000}, {5000, 5000}, TFace::fCo, 40); // diagonal
    c.Segment({7000, 7000}, {7000, 7000}, TFace::fCu);     // no length
    c.scene.Plans.push_back({{{8000, 1500}, {10500, 1500}, {10500, 4000}}, kSetCu});
    c.scene.Plans.push_back({{{8000, 5000}, {10500, 5000}, {10500, 8500}, {8000, 8500}}, kSetCo});
    c.scene.Plans.push_back({{{9000, 6000}}, kSetCo}); // a one-point plane
    c.Texte("Carte \"essai\" C:\\tmp", {1500, 8000}, kSetCo);
    c.Texte("Réseau é à ç €", {1500, 7000}, kSetIm);
    c.Texte("MIROIR", {9000, 8500}, kSetCu);
    c.Texte("Vertical", {10500, 2000}, kSetCo, "DejaVu Sans", 90);
    c.Texte("Police inconnue", {1500, 6000}, kSetIm, "Police Qui N'Existe Pas");

    // A resistor whose value gave a band digit 10, with its drawing.
    model::TComposant& r = c.Composant("RES400", TFace::fCuCo, "R1\"", "99.6");
    CircuitTest::Pastille(r, {3000, 4000}, kSetCuCo, {180, 180, TForme::fRonde});
    CircuitTest::Pastille(r, {4016, 4000}, kSetCuCo, {180, 180, TForme::fCarre});
    r.LCo.Add(std::make_unique<model::TContour>(TPoint{3200, 3800}, TPoint{3800, 3800}));
    r.LCo.Add(std::make_unique<model::TContour>(TPoint{3800, 3800}, TPoint{3800, 4200}));
    r.Champ[1].Visible = true;
    r.Champ[1].Pos = {3200, 3500};
    r.Champ[1].Police.Nom = "Arial";
    r.Champ[1].Police.Haut = 150;
    r.Champ[2].Visible = true;
    r.Champ[2].Pos = {3200, 4500};
    r.Champ[2].Police.Nom = "Arial";
    r.Champ[2].Police.Haut = 150;
    r.Champ[2].Police.Angle = 90;

    // Pads of every shape, arcs of every kind, a zone and a degenerate zone.
    model::TComposant& u = c.Composant("DIP8", TFace::fCuCo, "U1", "NE555 \\ à");
    const TForme formes[] = {TForme::fRonde,  TForme::fRect,   TForme::fRA,     TForme::fCarre,
                             TForme::fEli,    TForme::fHexa,   TForme::fOcto,   TForme::fExcReG,
                             TForme::fExcReD, TForme::fExcReB, TForme::fExcReH, TForme::fExcRaG,
                             TForme::fExcRaD, TForme::fExcRaB, TForme::fExcRaH, TForme::fFreinT1};
    int i = 0;
    for (const TForme f : formes) {
        const TPoint p{5000 + (i % 8) * 254, 5000 + (i / 8) * 762};
        CircuitTest::Pastille(u, p, kSetCuCo, {160, 200, f});
        ++i;
    }
    u.LAr.Add(std::make_unique<model::TArc>(TPoint{6000, 6500}, 200, 0, 360, 20,
                                            foundation::TArcStyle::asExt));
    u.LAr.Add(std::make_unique<model::TArc>(TPoint{6600, 6500}, 150, 0, 360, 20,
                                            foundation::TArcStyle::asPle));
    u.LAr.Add(std::make_unique<model::TArc>(TPoint{7200, 6500}, 200, 0, 90, 20,
                                            foundation::TArcStyle::asPle));
    u.LAr.Add(std::make_unique<model::TArc>(TPoint{7800, 6500}, 200, 45, 270, 20,
                                            foundation::TArcStyle::asExt));
    u.LAr.Add(std::make_unique<model::TArc>(TPoint{8400, 6500}, 200, 0, 120, 20,
                                            foundation::TArcStyle::asCam));
    auto zone = std::make_unique<model::TZoneDessin>();
    zone->LPt.AddPoint(4800, 6200);
    zone->LPt.AddPoint(5400, 6200);
    zone->LPt.AddPoint(5400, 6600);
    u.LZo.Add(std::move(zone));
    auto point = std::make_unique<model::TZoneDessin>();
    point->LPt.AddPoint(5600, 6200);
    u.LZo.Add(std::move(point));

    // A LED, a mirrored and an unmirrored copper-side chip, an unknown footprint.
    model::TComposant& d = c.Composant("LED5", TFace::fCuCo, "D1", "Rouge");
    CircuitTest::Pastille(d, {2500, 7500}, kSetCuCo, {180, 180, TForme::fRonde});
    CircuitTest::Pastille(d, {2754, 7500}, kSetCuCo, {180, 180, TForme::fRonde});
    model::TComposant& cms = c.Composant("CMS0805", TFace::fCu, "C1", "100n");
    CircuitTest::Pastille(cms, {8000, 2500}, kSetCu, {120, 130, TForme::fRect});
    CircuitTest::Pastille(cms, {8200, 2500}, kSetCu, {120, 130, TForme::fRect});
    cms.Divers.Trf.Miroir2D = true;
    model::TComposant& cms2 = c.Composant("CMS0805", TFace::fCu, "C2", "10n");
    CircuitTest::Pastille(cms2, {8000, 3000}, kSetCu, {120, 130, TForme::fRect});
    CircuitTest::Pastille(cms2, {8200, 3000}, kSetCu, {120, 130, TForme::fRect});
    model::TComposant& x = c.Composant("INCONNU", TFace::fCo, "X1", "?");
    CircuitTest::Pastille(x, {9500, 7000}, kSetCo, {150, 150, TForme::fOcto});
    c.scene.PlanMassePrincipalVide = false;
}

// The result of one povray run.
struct RenduPov {
    bool lance = false;
    int code = -1;
    std::string sortie;
    platform::TBitmap image;
};

// Renders the scene at 64 x 48 in another working folder, with the command
// the program builds (plus -D: no display window in tests).
inline RenduPov Rendre(const std::string& scene, const std::string& dirDAT,
                       const std::string& dossierTravail) {
    RenduPov r;
    const std::string povray = test_support::Outil("povray");
    if (povray.empty())
        return r;
    foundation::TOptionDossier dossiers;
    dossiers.KV3D_PvEngine = povray.substr(0, povray.rfind('/') + 1);
    dossiers.KV3D_PvEngineExe = "povray";
    render::TDemarrageRendu d = render::CommandeRendu(dossiers, scene, dirDAT, 64, 48);
    // povray writes its messages on the error output: both go to a file.
    std::vector<std::string> arguments = d.Arguments;
    arguments.push_back("-D");
    // A bare name: POV-Ray keeps its message file beside the image.
    const std::string journal = d.DossierTravail + "povray.txt";
    arguments.push_back("-GApovray.txt");
    // Started from another folder: the include files must come through +L.
    const std::filesystem::path ici = std::filesystem::current_path();
    std::filesystem::current_path(dossierTravail);
    const auto res =
        platform::ExecuterEtAttendre(d.Programme, arguments, std::chrono::seconds(120));
    std::filesystem::current_path(ici);
    r.lance = res.Lance;
    r.code = res.Termine ? res.CodeSortie : -1;
    if (platform::FichierExiste(journal))
        r.sortie = platform::LireOctetsFichier(journal);
    const std::string png = render::FichierImageRendu(scene);
    if (platform::FichierExiste(png))
        r.image = platform::DecoderPng(platform::LireOctetsFichier(png));
    return r;
}

// Number of distinct pixel values of the image.
inline std::size_t CouleursDistinctes(const platform::TBitmap& image) {
    std::vector<uint32_t> p = image.Pixels;
    std::sort(p.begin(), p.end());
    return static_cast<std::size_t>(std::unique(p.begin(), p.end()) - p.begin());
}

} // namespace pov_test
