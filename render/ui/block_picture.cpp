/*
 * Draws blocks into pictures, either as a preview of a block file or as a copy for other software.
 * A copy goes through one drawing function run twice, once into an SVG and once into a bitmap, so
 * both show the same content. The export builds the pair, hands it to the clipboard, and then
 * saves the files the options ask for.
 */
#include "render/ui/block_picture.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "platform/file_bytes.h"
#include "platform/ui/qt_canvas.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSvgGenerator>

#include <algorithm>

namespace render {

QImage ApercuBloc(const std::string& fichier, QSize taille, const model::TOption& options,
                  std::string* erreur) {
    TPrevue_KVB prevue;
    try {
        prevue.ChargerFichier(fichier);
    } catch (const std::exception& e) {
        if (erreur != nullptr)
            *erreur = e.what();
        return {};
    }
    // The size is raised to at least 1 × 1, so a 0 × 0 request still gives a real image and a null
    // one means only that loading failed.
    QImage image(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::QtCanvas canvas(image);
    prevue.Draw(canvas, {0, 0, image.width(), image.height()}, options);
    return image;
}

TCopieBloc DessinerBlocImage(const model::TCVis& cVis, const TContenuCircuit& contenu,
                             const std::vector<const model::TGuide*>& liens, int32_t sx, int32_t sy,
                             const model::TOption& options) {
    // The drawing state is prepared once and shared by both passes.
    const TEtatDessin etat = EtatCopieBloc(options, cVis, 10);
    return DessinerImageCopie(sx, sy, [&](platform::Canvas& c) {
        DessinerCopieBloc(c, etat, cVis, contenu, liens, options);
    });
}

TCopieBloc DessinerImageCopie(int32_t sx, int32_t sy,
                              const std::function<void(platform::Canvas&)>& dessiner) {
    // One pixel stands for ten units: 1234 units give 123 pixels, which at 254 dots per inch is
    // 12.3 mm. The minimum of 1 keeps a flat or empty drawing from making a picture without
    // pixels.
    const int32_t l = std::max(1, foundation::Arrondi(sx / 10.0));
    const int32_t h = std::max(1, foundation::Arrondi(sy / 10.0));
    TCopieBloc copie;
    {
        // The inner block ends the painting before copie is used further. Locals die in reverse
        // order, so the canvas finishes first, then the generator, then the buffer they write to.
        QBuffer tampon(&copie.Svg);
        tampon.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&tampon);
        svg.setSize(QSize(l, h));
        // Ten pixels a millimetre: the picture declares the block's real size.
        svg.setResolution(254);
        svg.setViewBox(QRect(0, 0, l, h));
        svg.setTitle(QStringLiteral("Bloc"));
        platform::QtCanvas canvas(svg, {}, l, h);
        dessiner(canvas);
    }
    copie.Png = QImage(l, h, QImage::Format_ARGB32);
    copie.Png.fill(Qt::white);
    {
        platform::QtCanvas canvas(copie.Png);
        // The function is called a second time, so it must draw the same thing on each call and
        // not use up its data.
        dessiner(canvas);
    }
    return copie;
}

// Offers both formats so that the receiving program can take the one it supports. The caller owns
// the result until it hands it on, as to the clipboard.
QMimeData* DonneesCopieBloc(const TCopieBloc& copie) {
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("image/svg+xml"), copie.Svg);
    donnees->setImageData(copie.Png);
    return donnees;
}

namespace {

void Enregistrer(const QString& chemin, const QByteArray& octets) {
    try {
        platform::EcrireOctetsFichier(
            chemin.toStdString(),
            std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    } catch (const foundation::EFichier&) {
        // Replaces the low-level error with one of the same type that names the file.
        throw foundation::EFichier("Impossible d'écrire le fichier \" " + chemin.toStdString() +
                                   " \".");
    }
}

QString AvecExtension(const std::string& nom, const char* extension) {
    const QFileInfo info(QString::fromStdString(nom));
    // Only the last extension is replaced: "/a/carte.v2.x" with ".svg" gives "/a/carte.v2.svg". A
    // bare name gets "./" in front.
    return info.path() + '/' + info.completeBaseName() + extension;
}

} // namespace

void ExporterBlocMetafile(const model::TCVis& cVis, const TContenuCircuit& contenu,
                          const std::vector<const model::TGuide*>& liens,
                          const std::string& nomFichierCircuit, int32_t sx, int32_t sy,
                          const model::TOption& options) {
    const TCopieBloc copie = DessinerBlocImage(cVis, contenu, liens, sx, sy, options);
    // The clipboard is filled before any file is written, so a failed save still leaves the copy
    // ready to paste. The clipboard takes ownership of the data.
    if (QClipboard* presse = QGuiApplication::clipboard())
        presse->setMimeData(DonneesCopieBloc(copie));
    if (nomFichierCircuit.empty())
        return;
    if (options.Edition.WMF)
        Enregistrer(AvecExtension(nomFichierCircuit, ".svg"), copie.Svg);
    // The PNG is encoded in memory so that it is written, and its errors reported, the same way as
    // the SVG.
    if (options.Edition.EMF) {
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        copie.Png.save(&tampon, "PNG");
        Enregistrer(AvecExtension(nomFichierCircuit, ".png"), png);
    }
}

} // namespace render
