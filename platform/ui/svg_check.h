// The check of an SVG document named by a document: it must stand alone
// (every link names an element of its own or carries its pixels, no
// external entity, no style sheet import, no processing instruction), and
// the document QtSvg is given is the one checked, written again. Qt Core
// only, so the fuzz targets can link it without the widgets.
#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

namespace platform {

// The document written again as QtSvg is given it. Raises EImage when the
// document refers to anything outside itself or is not well-formed XML.
QByteArray DocumentSvgAutonome(std::string_view document);
// The same check alone.
void VerifierDocumentSvgAutonome(std::string_view document);
// Raises the EImage of an SVG picture refused for that reason.
[[noreturn]] void RefuserSvg(const std::string& raison);

} // namespace platform
