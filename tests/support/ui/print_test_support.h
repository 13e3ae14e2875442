// Shared by the print tests: a PDF printer with a fixed resolution and
// fixed margins installed as the current printer, a small board, the outside
// PDF tools run with an argument list, and a recording wait window.
#pragma once

#include "foundation/message.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "render/ui/printer.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace print_test {

// A PDF printer at `dpi`, A4, 5 mm margins on every side, writing `fichier`.
inline void InstallerImprimantePdf(const std::string& fichier, int dpi = 600) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(dpi);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageOrientation(QPageLayout::Portrait);
    p->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    p->setOutputFileName(QString::fromStdString(fichier));
    render::DefinirImprimanteQt(std::move(p));
    render::InstallerImprimanteQt();
}

using test_support::SortieDe;

// The page rasterised by pdftoppm in grey at that resolution.
inline QImage Rasteriser(const std::string& pdf, const std::string& prefixe, int dpi) {
    SortieDe("pdftoppm", {"-r", std::to_string(dpi), "-gray", "-singlefile", pdf, prefixe});
    return QImage(QString::fromStdString(prefixe + ".pgm"))
        .convertToFormat(QImage::Format_Grayscale8);
}

inline bool Sombre(const QImage& im, int x, int y) {
    return qGray(im.pixel(x, y)) < 128;
}

// The board of the print tests: a sheet A4 with 10 mm margins titled
// "Essai"; on the copper side a 100 mm track, 1 mm wide, from board
// (3302, 5842) (25.4 mm from the paper's left edge and 50.8 mm from its
// top); on the silkscreen the text "RF" plain at (3302, 12000) and mirrored
// at (3302, 18000), 5 mm high.
inline std::unique_ptr<model::TVardo> CircuitImpression() {
    auto v = std::make_unique<model::TVardo>(model::TCVis{});
    v->FileName = "/tmp/cartes/ampli.kv5";
    model::T1Feuille& f = *v->Dive.Feuille;
    f.DimPage = {21000, 29700};
    f.MargeH = f.MargeB = f.MargeD = f.MargeG = 1000;
    f.Titre.Text = "Essai";
    f.Titre.Police = {"Arial", 500, 0, 0, 0};
    v->ListS.Add(std::make_unique<model::TSegment>(foundation::TPoint{3302, 5842},
                                                   foundation::TPoint{13302, 5842}, 0, 1,
                                                   model::TFace::fCu, 100));
    for (const bool miroir : {false, true}) {
        auto t = std::make_unique<model::TTexteKV>();
        t->Text = "RF";
        t->Pos = {3302, miroir ? 18000 : 12000};
        t->Police = {"Arial", 500, 0, 0, 0};
        t->Mirroir = miroir;
        t->FondTr = true;
        t->Face = model::kSetIm;
        v->ListT.Add(std::move(t));
    }
    return v;
}

// Records what the print shows in the wait window.
class AttenteEnregistree : public foundation::IFenetreAttente {
public:
    std::vector<std::string> Journal;
    bool Visible = false;
    void Init() override {}
    void ShowWithBar(const std::string& c, bool, bool) override { Montrer(c); }
    void ShowWithText(const std::string& c, bool, bool) override { Montrer(c); }
    void SetMax(int) override {}
    void Inc(int) override {}
    void SetText(const std::string&) override {}
    void SetTextAction(const std::string&) override {}
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return {}; }
    void Cacher() override {
        Journal.push_back("cacher");
        Visible = false;
    }

private:
    void Montrer(const std::string& c) {
        Journal.push_back("montrer " + c);
        Visible = true;
    }
};

} // namespace print_test
