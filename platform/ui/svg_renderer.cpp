#include "platform/ui/svg_renderer.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cstring>
#include <memory>
#include <string>

namespace platform {

namespace {

[[noreturn]] void Refuser(const std::string& raison) {
    throw EImage("Image SVG non valide : " + raison);
}

QByteArray Octets(std::string_view document) {
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}

// A link that stays inside the document: empty, "#id" or a "data:" URI.
bool LienInterne(QStringView valeur) {
    const QStringView v = valeur.trimmed();
    return v.isEmpty() || v.startsWith(u'#') || v.startsWith(u"data:", Qt::CaseInsensitive);
}

} // namespace

void VerifierDocumentSvgAutonome(std::string_view document) {
    QXmlStreamReader lecteur(Octets(document));
    while (!lecteur.atEnd()) {
        const QXmlStreamReader::TokenType t = lecteur.readNext();
        if (t == QXmlStreamReader::DTD) {
            for (const QXmlStreamEntityDeclaration& e : lecteur.entityDeclarations())
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
                    Refuser("le document déclare une entité externe.");
        } else if (t == QXmlStreamReader::StartElement) {
            // A hyperlink is never followed when drawing.
            if (lecteur.name() == u"a")
                continue;
            for (const QXmlStreamAttribute& a : lecteur.attributes())
                if (a.name() == u"href" && !LienInterne(a.value()))
                    Refuser("le document fait référence à \"" + a.value().toString().toStdString() +
                            "\" hors de lui-même.");
        }
    }
    if (lecteur.hasError())
        Refuser(lecteur.errorString().toStdString() + " (ligne " +
                std::to_string(lecteur.lineNumber()) + ").");
}

void RenduSvgQt::Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const {
    VerifierDocumentSvgAutonome(document);
    QSvgRenderer rendu(Octets(document));
    if (!rendu.isValid())
        Refuser("le document ne peut pas être lu.");
    const QSize taille = rendu.defaultSize();
    if (taille.width() <= 0 || taille.height() <= 0)
        Refuser("l'image n'a pas de taille.");
    largeur = taille.width();
    hauteur = taille.height();
}

TBitmap RenduSvgQt::Rendre(std::string_view document, int32_t largeur, int32_t hauteur) const {
    if (largeur <= 0 || hauteur <= 0)
        Refuser("taille de rendu nulle.");
    VerifierDocumentSvgAutonome(document);
    QSvgRenderer rendu(Octets(document));
    if (!rendu.isValid())
        Refuser("le document ne peut pas être lu.");
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    if (image.isNull())
        Refuser("mémoire insuffisante pour le rendu.");
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        rendu.render(&p);
    }
    TBitmap r;
    r.Largeur = largeur;
    r.Hauteur = hauteur;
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
