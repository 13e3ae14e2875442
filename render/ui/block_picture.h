// Blocks as pictures: the preview of a block file for open dialogs, and a
// block copied as a picture for other software, put on the clipboard as SVG
// and PNG (in place of a Windows metafile).
#pragma once

#include "platform/canvas.h"
#include "render/block_drawing.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class QMimeData;

namespace render {

// The preview of the block file drawn on white at that size; a null image
// when the file cannot be read (the message is in erreur when given).
QImage ApercuBloc(const std::string& fichier, QSize taille, const model::TOption& options,
                  std::string* erreur = nullptr);

// A block copied as a picture: the board editor has moved the block so that
// the corner of its cutting rectangle is at (0, 0); sx × sy is the
// rectangle's size (board units), drawn at one pixel per 0.1 mm.
struct TCopieBloc {
    QByteArray Svg;
    QImage Png;
};
TCopieBloc DessinerBlocImage(const model::TCVis& cVis, const TContenuCircuit& contenu,
                             const std::vector<const model::TGuide*>& liens, int32_t sx, int32_t sy,
                             const model::TOption& options);
// The two pictures of any drawing of sx × sy document units, at one pixel
// per 0.1 mm: the SVG declaring its size in millimetres, the PNG on white.
TCopieBloc DessinerImageCopie(int32_t sx, int32_t sy,
                              const std::function<void(platform::Canvas&)>& dessiner);
// The pictures as clipboard data ("image/svg+xml" and a PNG image).
QMimeData* DonneesCopieBloc(const TCopieBloc& copie);
// Puts the block on the clipboard; with the options' Edition.WMF switch the
// SVG picture is also saved under the board's file name with ".svg", with
// Edition.EMF the PNG picture with ".png" (each written to a temporary file
// renamed over the old one).
void ExporterBlocMetafile(const model::TCVis& cVis, const TContenuCircuit& contenu,
                          const std::vector<const model::TGuide*>& liens,
                          const std::string& nomFichierCircuit, int32_t sx, int32_t sy,
                          const model::TOption& options);

} // namespace render
