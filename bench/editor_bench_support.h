// What the benchmarks of the board window share: a temporary home (settings,
// documents and the boards folder "vardos") made for the run and removed at
// its end, the application on the offscreen platform with every message
// answered "Non", the main frame at 1920 x 1080, the reference board written
// as a file, and a window repainted or closed.
#pragma once

#include "bench_boards.h"
#include "board/editor/child.h"
#include "board/editor/main_frame.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/version.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace bench {

namespace detail {

inline editor::TMDI_KORVALIN*& CadreCree() {
    static editor::TMDI_KORVALIN* frame = nullptr;
    return frame;
}

} // namespace detail

// The temporary home of the run.
inline std::filesystem::path& Dossier() {
    static std::filesystem::path d;
    return d;
}

// The main frame, made and shown at its first use.
inline editor::TMDI_KORVALIN& Frame() {
    editor::TMDI_KORVALIN*& f = detail::CadreCree();
    if (f == nullptr) {
        f = new editor::TMDI_KORVALIN;
        f->resize(1920, 1080);
        f->show();
    }
    return *f;
}

// The reference board written once into the boards folder.
inline std::string FichierReference() {
    static const std::string f = [] {
        model::TVardo& vd = Carte<test_support::ParamReference>();
        const std::string chemin = (Dossier() / "vardos" / "reference.kv5").string();
        vd.FileName = chemin;
        vd.EcrireFichier();
        return chemin;
    }();
    return f;
}

// A full repaint of the window, shown.
inline void Repeindre(editor::TChild* c) {
    c->Rafraichir(false);
    QApplication::processEvents();
}

// The window closed without a question, and deleted.
inline void Fermer(editor::TChild* c) {
    c->Dirty = false;
    c->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The whole run: the temporary home named after the benchmark program, the
// application and settings, then `avant` (benchmarks registered with the
// application there) and the benchmarks; the frame is deleted before the
// application and the home removed last.
inline int ExecuterBancs(int argc, char** argv, const char* nom,
                         const std::function<void()>& avant = {}) {
    namespace fs = std::filesystem;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string modele = std::string("/tmp/") + nom + ".XXXXXX";
    if (::mkdtemp(modele.data()) == nullptr)
        return 1;
    Dossier() = modele;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
        fs::create_directories(Dossier() / v);
        ::setenv(v, (Dossier() / v).c_str(), 1);
    }
    fs::create_directories(Dossier() / "vardos");
    {
        QApplication app(argc, argv);
        foundation::InitialiserVersion(foundation::TSoft::KV);
        foundation::DefinirSortieMessages(
            [](const foundation::TMessage&) { return foundation::TReponseMessage::Non; });
        foundation::DossiersParDefaut(foundation::OptionDossierCourant(), foundation::TSoft::KV);
        foundation::OptionDossierCourant().KV_RepVar = (Dossier() / "vardos").string() + "/";
        foundation::EcrireOptionDossier();
        if (avant)
            avant();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        delete detail::CadreCree();
        detail::CadreCree() = nullptr;
    }
    std::error_code ec;
    fs::remove_all(Dossier(), ec);
    return 0;
}

} // namespace bench
