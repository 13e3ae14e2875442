// The SVG renderer of the pictures (platform/picture.h) over QtSvg. A
// document is accepted only when it stands alone: every link it holds
// ("href") points inside itself ("#...") or carries its data ("data:"), and
// it declares no external entity, so drawing a picture named by a document
// never reads another file or the network.
#pragma once

#include "platform/picture.h"

#include <string_view>

namespace platform {

class RenduSvgQt : public RenduSvg {
public:
    void Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const override;
    TBitmap Rendre(std::string_view document, int32_t largeur, int32_t hauteur) const override;
};

// Raises EImage when the document refers to anything outside itself or is
// not well-formed XML.
void VerifierDocumentSvgAutonome(std::string_view document);

// Registers the Qt renderer for every picture; the programs call it at
// start, once the application object exists.
void InstallerRenduSvgQt();

} // namespace platform
