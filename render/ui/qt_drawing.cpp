#include "render/ui/qt_drawing.h"

#include "model/mesure_texte.h"
#include "platform/ui/qt_canvas.h"
#include "platform/ui/svg_renderer.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace render {

void InstallerDessinQt() {
    model::DefinirMesureurTexte([](std::string_view texte, std::string_view nomPolice,
                                   foundation::TFontStyles style, int hauteurPixels) {
        const platform::TMesureTexteQt m =
            platform::MesurerTexteQt(texte, nomPolice, style, hauteurPixels);
        return model::TMesureTexte{m.Largeur, m.Hauteur};
    });
    platform::InstallerRenduSvgQt();
}

namespace {

QImage NouvelleImage(QSize taille, TColor fond) {
    QImage image(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(platform::QCouleur(fond));
    return image;
}

} // namespace

QImage DessinerImage(QSize taille, TColor fond, const TDessin& dessin) {
    QImage image = NouvelleImage(taille, fond);
    {
        platform::QtCanvas canvas(image);
        dessin(canvas);
    }
    return image;
}

QImage DessinerImageEnBandes(QSize taille, TColor fond, int bandes, const TDessin& dessin) {
    QImage image = NouvelleImage(taille, fond);
    const int hauteur = image.height();
    bandes = std::clamp(bandes, 1, hauteur);
    if (bandes == 1) {
        platform::QtCanvas canvas(image);
        dessin(canvas);
        return image;
    }
    // Each band is an image over its own rows of the whole image.
    std::vector<QImage> vues;
    std::vector<int> debuts;
    for (int i = 0; i < bandes; ++i) {
        const int y0 = hauteur * i / bandes;
        const int y1 = hauteur * (i + 1) / bandes;
        if (y1 <= y0)
            continue;
        vues.emplace_back(image.scanLine(y0), image.width(), y1 - y0, image.bytesPerLine(),
                          QImage::Format_RGB32);
        debuts.push_back(y0);
    }
    std::vector<std::exception_ptr> erreurs(vues.size());
    std::vector<std::thread> fils;
    fils.reserve(vues.size());
    for (size_t i = 0; i < vues.size(); ++i)
        fils.emplace_back([&, i] {
            try {
                platform::QtCanvas canvas(vues[i], {0, debuts[i]}, image.width(), hauteur);
                dessin(canvas);
            } catch (...) {
                erreurs[i] = std::current_exception();
            }
        });
    for (std::thread& f : fils)
        f.join();
    for (const std::exception_ptr& e : erreurs)
        if (e)
            std::rethrow_exception(e);
    return image;
}

const QImage& TImageCircuit::Image(const TEtatDessin& etat, const TContenuCircuit& contenu,
                                   QSize taille, uint64_t revision) {
    if (valide_ && etat == etat_ && taille == taille_ && revision == revision_)
        return image_;
    const int bandes = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    image_ = DessinerImageEnBandes(taille, etat.VisuCanvas.Couleur[0], bandes,
                                   [&](Canvas& c) { DessinerCircuitCanvas(c, etat, contenu); });
    etat_ = etat;
    taille_ = taille;
    revision_ = revision;
    valide_ = true;
    ++dessins_;
    return image_;
}

} // namespace render
