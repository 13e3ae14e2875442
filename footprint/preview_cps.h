// The picture of a ".cps" file for the picture open dialogs: the footprint
// read from the file's bytes, fitted and centred into the rectangle it is
// drawn in. A file without objects, or one that does not read, draws
// nothing.
#pragma once

#include "foundation/types.h"
#include "model/component.h"
#include "platform/canvas.h"

#include <memory>
#include <string_view>

namespace footprint {

class TPrevue_CPS {
public:
    TPrevue_CPS();

    // Reads the whole of the bytes as a footprint file, its empty lines
    // dropped.
    void LoadFromStream(std::string_view octets);
    // Nothing when empty; otherwise the footprint fitted into the rectangle
    // (Scale) with its frame centred, pad numbers on, holes off.
    void Draw(platform::Canvas& canvas, const platform::TRect& rect) const;
    void Assign(const TPrevue_CPS& source);
    int32_t GetWidth() const { return FWidth; }
    int32_t GetHeight() const { return FHeight; }
    bool Empty() const { return FEmpty; }
    const model::TComposant& Composant() const { return *FCom; }

    // The drawing scale in percent for a rectangle of w x h pixels:
    // 0.9 x the smallest of w div 3 and the two axes' ratios (5 for an axis
    // of size 0), at least 0.001.
    double Echelle(int32_t w, int32_t h) const;

private:
    std::unique_ptr<model::TComposant> FCom;
    bool FEmpty = true;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    foundation::TTaille FTaille;
};

} // namespace footprint
