/*
 * Names the cursor modes and converts pixels to document points, reading the view from the context
 * at the call, so current zoom and scroll apply.
 */
#include "document/tool.h"

namespace document {

const char* NomCurseurMode(TCurseurMode c) {
    switch (c) {
    case TCurseurMode::Zoom:
        return "ZOOM";
    case TCurseurMode::Cadre:
        return "CADRE";
    case TCurseurMode::Main:
        return "MAIN";
    default:
        return "";
    }
}

platform::TPoint PointDocument(const IContexteOutil& contexte, int32_t x, int32_t y, int genre) {
    return EcranVersCircuit(contexte.Vue(), x, y, genre);
}

} // namespace document
