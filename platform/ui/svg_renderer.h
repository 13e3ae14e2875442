// The SVG renderer of the pictures (platform/picture.h) over QtSvg. A
// document is accepted only when it stands alone: every link it holds
// ("href", "url(...)" in styles) names an element of its own ("#id") or
// carries its pixels ("data:image/..."), a picture's link only the latter,
// it declares no external entity, imports no style sheet and holds no
// processing instruction (QtSvg reads the file an "xml-stylesheet" names).
// QtSvg then draws the document as we read it, written again without its
// DTD, processing instructions and comments and with its entities
// expanded, so that what it parses is what was checked: drawing a picture
// named by a document never reads another file or the network.
#pragma once

#include "platform/picture.h"
#include "platform/ui/svg_check.h"

#include <QByteArray>

#include <string_view>

namespace platform {

class RenduSvgQt : public RenduSvg {
public:
    void Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const override;
    TBitmap Rendre(std::string_view document, int32_t largeur, int32_t hauteur) const override;
};

// Registers the Qt renderer for every picture; the programs call it at
// start, once the application object exists.
void InstallerRenduSvgQt();

} // namespace platform
