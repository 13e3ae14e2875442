// The machining preview of a board window: the engraving orders the
// machining dialog leaves, drawn over the board at the window's view in two
// steps of its painting (the removed copper under the board's objects; the
// central path and the tool-up travel over them), each as the board's
// visibility record says, and the two switches of that record.
#pragma once

#include "board/cam/isolation_milling.h"
#include "document/tool.h"

#include <cstdint>
#include <functional>

namespace model {
struct TGravix;
}

namespace editor {

using document::IContexteOutil;

class TApercuUsinage {
public:
    // The context's document is the board.
    explicit TApercuUsinage(IContexteOutil& contexte);

    // The orders of the last preview.
    cam::TListOrdre ListOrdre;
    // What draws the orders of a kind (2 removed copper, 1 central path, 0
    // tool-up travel) on the window image, in screen pixels: by default
    // ListOrdre at the context's view.
    std::function<void(platform::Canvas& canvas, int genre)> DessinerOrdres;

    enum class TEtape : uint8_t { SousLeCircuit, SurLeCircuit };
    // The kinds of that step the board shows: under the board the removed
    // copper (ShowCuivreEnleve); over it the central path
    // (ShowTrajetCentral), then the tool-up travel (ShowTrajetFraiseHaute).
    void Peindre(platform::Canvas& c, TEtape etape) const;
    // The central path, the removed copper: shown or hidden on the board.
    void BasculerTrajetCentral();
    void BasculerCuivreEnleve();

private:
    model::TGravix& Gravix() const;
    void DessinerGravure(platform::Canvas& c, int genre) const;

    IContexteOutil& c_;
};

} // namespace editor
