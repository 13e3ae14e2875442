// A tool context without a window, for the tools written against the kit
// alone: its document is an empty board, its view is the test's, and each
// drawing on its overlay is written down as the canvas calls it makes (all
// of them in one string).
#pragma once

#include "document/tool.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "platform/recording_canvas.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editor_test {

struct TContexteFactice : document::IContexteOutil, document::ICalqueOutil, model::IHoteChangement {
    model::TVardo doc{model::OptionCourante().Demarre.CVis};
    document::TVueEcran vue{};
    // Each ghost inverted, and each mark with its colour.
    std::vector<std::string> inversions;
    std::vector<std::pair<std::optional<platform::TColor>, std::string>> marques;
    document::TChangementAction changement{*this};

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
    void AfficherStatut(const std::string&) override {}
    void AfficherAlerte(const std::string&) override {}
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

    void EmpilerAnnulation(const std::string&) override {}
    void DepilerAnnulation(bool) override {}
    std::unique_ptr<model::TAncetre> CopierDocument() const override { return nullptr; }
    void InstallerDocument(std::unique_ptr<model::TAncetre>) override {}
    void DocumentModifie() override {}
};

} // namespace editor_test
