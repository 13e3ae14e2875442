// Helpers of the drawing tests: the texts of pens and brushes as the
// recording canvas writes them, a drawing state at a given zoom, and the
// recorded calls filtered or reduced to their kinds.
#pragma once

#include "platform/recording_canvas.h"
#include "render/drawing.h"

#include <string>
#include <vector>

namespace render_test {

inline std::string Pen(foundation::TColor c, int largeur,
                       platform::TPenStyle s = platform::TPenStyle::psSolid) {
    return platform::RecordingCanvas::TextePen({c, largeur, s, platform::TPenMode::pmCopy});
}

inline std::string Brush(foundation::TColor c,
                         platform::TBrushStyle s = platform::TBrushStyle::bsSolid) {
    return platform::RecordingCanvas::TexteBrush({c, s});
}

// A pen and a solid brush of the same colour.
inline std::string Plein(foundation::TColor c, int largeur = 1) {
    return Pen(c, largeur) + ' ' + Brush(c);
}

inline render::TEtatDessin Etat(double zoom) {
    render::TEtatDessin e;
    e.ParamDessin.Zoom = zoom;
    return e;
}

// The calls whose text starts with one of the prefixes.
inline std::vector<std::string> Filtrer(const std::vector<std::string>& appels,
                                        std::initializer_list<const char*> prefixes) {
    std::vector<std::string> r;
    for (const std::string& a : appels)
        for (const char* p : prefixes)
            if (a.rfind(p, 0) == 0) {
                r.push_back(a);
                break;
            }
    return r;
}

// The kind of each call (its text before "(").
inline std::vector<std::string> Genres(const std::vector<std::string>& appels) {
    std::vector<std::string> r;
    for (const std::string& a : appels)
        r.push_back(a.substr(0, a.find('(')));
    return r;
}

} // namespace render_test
