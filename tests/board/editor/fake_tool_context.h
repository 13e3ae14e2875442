// A tool context without a window, for the tools written against the kit
// alone: its document is an empty board, its view is the test's, each
// drawing on its overlay is written down as the canvas calls it makes (all
// of them in one string), the status line is kept, and the undo levels are
// kept in a list with the board as it was.
#pragma once

#include "document/tool.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "platform/recording_canvas.h"
#include "tests/support/change_host.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editor_test {

struct TContexteFactice : document::IContexteOutil, document::ICalqueOutil {
    model::TVardo doc{model::OptionCourante().Demarre.CVis};
    document::TVueEcran vue{};
    // Each ghost inverted, and each mark with its colour.
    std::vector<std::string> inversions;
    std::vector<std::pair<std::optional<platform::TColor>, std::string>> marques;
    // The status line, alerts marked "! ".
    std::vector<std::string> statuts;
    // The undo levels (hote.Niveaux) with the board before each, the
    // modified marks (hote.Modifications).
    test_support::HoteChangement hote{doc};
    document::TChangementAction changement{hote};

    static std::string Appels(const document::TDessinCalque& dessin) {
        platform::RecordingCanvas c;
        dessin(c);
        std::string texte;
        for (const std::string& a : c.Appels)
            texte += a;
        return texte;
    }

    model::TAncetre& Document() override { return doc; }
    document::TVueEcran Vue() const override { return vue; }
    document::ICalqueOutil& Calque() override { return *this; }
    document::TChangementAction& Changement() override { return changement; }
    void AfficherStatut(const std::string& t) override { statuts.push_back(t); }
    void AfficherAlerte(const std::string& t) override { statuts.push_back("! " + t); }
    void AfficherAideSouris(std::string_view, std::string_view, std::string_view) override {}
    void DefinirCurseur(document::TCurseurMode) override {}

    void Inverser(const document::TDessinCalque& dessin) override {
        inversions.push_back(Appels(dessin));
    }
    void Marquer(const document::TDessinCalque& dessin,
                 std::optional<platform::TColor> couleur) override {
        marques.emplace_back(couleur, Appels(dessin));
    }
    void Demarquer(const document::TDessinCalque&) override {}
    void Effacer() override {}
};

} // namespace editor_test
