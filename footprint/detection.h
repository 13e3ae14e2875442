// The pick filter of a footprint window: which kinds of object the mouse
// tools pick. A new window's filter picks every kind.
#pragma once

namespace footprint {

struct TDetection {
    bool Pastille = true;
    bool Champ = true;
    bool Contour = true;
    bool Arc = true;
    bool Zone = true;
    bool Texte = true;
    bool operator==(const TDetection&) const = default;
};

} // namespace footprint
