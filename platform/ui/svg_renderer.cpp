/*
 * Turns SVG text into a size or a bitmap through QtSvg, which is only ever given the text
 * rewritten by DocumentSvgAutonome. Analyser and Rendre each parse the document afresh and share
 * no state, so neither must be called first; every refusal goes through RefuserSvg, which throws
 * EImage.
 */
#include "platform/ui/svg_renderer.h"

#include "platform/ui/svg_check.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>
#include <memory>
#include <string>

namespace platform {

void RenduSvgQt::Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const {
    QSvgRenderer rendu(DocumentSvgAutonome(document));
    if (!rendu.isValid())
        RefuserSvg("le document ne peut pas être lu.");
    const QSize taille = rendu.defaultSize();
    if (taille.width() <= 0 || taille.height() <= 0)
        RefuserSvg("l'image n'a pas de taille.");
    // Written only once every check has passed, so a refused document leaves the caller's values
    // untouched.
    largeur = taille.width();
    hauteur = taille.height();
}

TBitmap RenduSvgQt::Rendre(std::string_view document, int32_t largeur, int32_t hauteur) const {
    if (largeur <= 0 || hauteur <= 0)
        RefuserSvg("taille de rendu nulle.");
    QSvgRenderer rendu(DocumentSvgAutonome(document));
    if (!rendu.isValid())
        RefuserSvg("le document ne peut pas être lu.");
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    if (image.isNull())
        RefuserSvg("mémoire insuffisante pour le rendu.");
    // A new QImage holds uninitialised pixels; whatever the drawing doesn't cover must read as
    // transparent.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // Without bounds, the drawing is stretched to the whole image: a 100 × 50 document
        // rendered at 200 × 200 doubles in width and quadruples in height.
        rendu.render(&p);
    }
    TBitmap r;
    r.Largeur = largeur;
    r.Hauteur = hauteur;
    // Widened before multiplying: 50000 × 50000 would overflow 32 bits.
    r.Pixels.resize(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur));
    for (int32_t y = 0; y < hauteur; ++y)
        std::memcpy(r.Pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur),
                    image.constScanLine(y), static_cast<std::size_t>(largeur) * 4);
    return r;
}

void InstallerRenduSvgQt() {
    DefinirRenduSvg(std::make_shared<RenduSvgQt>());
}

} // namespace platform
