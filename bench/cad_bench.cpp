// Rividuzov's CAD import on a DXF drawing of 100,000 lines and arcs: read
// and previewed (held to under 1 s), converted into a footprint (under
// 1 s); and the batch over a tree of 200 small drawings (under 5 s).
#include "footprint/cad/cad_batch.h"
#include "footprint/cad/cad_preview.h"
#include "footprint/cad/dxf_reader.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "platform/file_bytes.h"
#include "platform/ui/qt_canvas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// n lines and n arcs spread over four layers.
std::string GrandDessin(int n) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    // Each turn writes one line and one arc at a point of a grid 300 wide. For i = 301 the layer
    // is C1 and the point (1, 1): the line runs to (1.5, 1.5), and the arc of radius 0.4 goes from
    // 301 to 31 degrees, its end wrapped past 360.
    for (int i = 0; i < n; ++i) {
        const std::string calque = "C" + std::to_string(i % 4);
        const std::string x = std::to_string(i % 300), y = std::to_string(i / 300);
        // The coordinates are whole numbers in text form, so adding ".5" to the text moves the end
        // point by half a unit.
        s += "0\nLINE\n8\n" + calque + "\n10\n" + x + "\n20\n" + y + "\n11\n" + x + ".5\n21\n" + y +
             ".5\n";
        s += "0\nARC\n8\n" + calque + "\n10\n" + x + "\n20\n" + y + "\n40\n0.4\n50\n" +
             std::to_string(i % 360) + "\n51\n" + std::to_string((i + 90) % 360) + "\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

const std::string& Texte() {
    // Built on first use and kept, so both large benchmarks work on the same text.
    static const std::string t = GrandDessin(50'000);
    return t;
}

void BM_ApercuCAO(benchmark::State& state) {
    QImage image(800, 600, QImage::Format_RGB32);
    size_t n = 0;
    for (auto _ : state) {
        const cad::TDessin d = cad::LireDXF(Texte(), "grand.dxf");
        const cad::TApercuCAD a(d, {});
        platform::QtCanvas canvas(image);
        a.Dessiner(canvas, a.Etendue, cad::CalquesVisibles(d));
        // Set anew at each turn, so the counter shows the entities of one preview and not a total.
        n = a.Traces.size() + a.Arcs.size();
    }
    state.counters["entites"] = static_cast<double>(n);
    state.SetLabel("100,000 lines and arcs read and previewed, objectif < 1 s");
}
BENCHMARK(BM_ApercuCAO)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConversionCAO(benchmark::State& state) {
    // Read once outside the loop: only the conversion is timed here.
    const cad::TDessin d = cad::LireDXF(Texte(), "grand.dxf");
    footprint::TCalqueCAD calques;
    calques.Present = true;
    // These must match the layer names GrandDessin writes, "C" followed by 0 to 3.
    calques.Liste = {"C0", "C1", "C2", "C3"};
    const footprint::TReglagesCAD r;
    int objets = 0;
    for (auto _ : state) {
        // A fresh footprint each turn; a shared one would carry the contours of one conversion
        // into the next.
        model::TComposant c;
        footprint::TConversionCAD conversion(r, calques);
        conversion.Convertir(d, c, "grand.dxf", false, false);
        objets = c.NombreContour();
    }
    state.counters["objets"] = objets;
    state.SetLabel("100,000 lines and arcs converted into a footprint, objectif < 1 s");
}
BENCHMARK(BM_ConversionCAO)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LotCAO(benchmark::State& state) {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char modele[] = "/tmp/kv-bench-cao-XXXXXX";
    const fs::path racine = ::mkdtemp(modele);
    std::string petit = "0\nSECTION\n2\nENTITIES\n";
    // Forty entities a drawing: lines at heights 0 to 19 and circles around (5, 5). The radius is
    // k + 1, so the first circle has radius 1 and not zero.
    for (int k = 0; k < 20; ++k)
        petit += "0\nLINE\n8\nCUIVRE\n10\n0\n20\n" + std::to_string(k) + "\n11\n10\n21\n" +
                 std::to_string(k) + "\n0\nCIRCLE\n8\nCUIVRE\n10\n5\n20\n5\n40\n" +
                 std::to_string(k + 1) + "\n";
    petit += "0\nENDSEC\n0\nEOF\n";
    // Ten folders of twenty drawings make the 200 files that the check after the loop expects.
    for (int d = 0; d < 10; ++d) {
        const fs::path dossier = racine / ("bib" + std::to_string(d));
        fs::create_directories(dossier);
        for (int i = 0; i < 20; ++i)
            platform::EcrireOctetsFichier((dossier / ("e" + std::to_string(i) + ".dxf")).string(),
                                          petit);
    }
    // The journal goes inside the temporary tree, so it is removed with it at the end.
    foundation::HTMLJournal().DefinirDossierJournal(racine.string() + "/journal/");
    // Messages are answered in code, Ok where that is the only button and Oui otherwise, so that
    // the batch does not wait for a user.
    foundation::DefinirSortieMessages([](const foundation::TMessage& m) {
        return m.Boutons == foundation::TBoutonsMessage::Ok ? foundation::TReponseMessage::Ok
                                                            : foundation::TReponseMessage::Oui;
    });
    footprint::TParametresLot p;
    p.Dossier = racine.string() + "/";
    size_t ecrits = 0;
    for (auto _ : state) {
        model::TComposant c;
        ecrits = footprint::ConvertirParLot(p, {}, c).Ecrits.size();
    }
    if (ecrits != 200)
        state.SkipWithError("not every drawing was converted");
    state.counters["fichiers"] = static_cast<double>(ecrits);
    state.SetLabel("200 small drawings converted into footprint files, objectif < 5 s");
    // With an error code, a folder that cannot be removed does not throw and end the run.
    std::error_code ec;
    fs::remove_all(racine, ec);
}
BENCHMARK(BM_LotCAO)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    foundation::InitialiserVersion(foundation::TSoft::ZAZ);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
