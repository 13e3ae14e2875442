// Small value types of the graphics and input layer that documents and
// drawing code share: integer points, colour words, pen, brush and font
// styles, and the state of the modifier keys and mouse buttons.
#pragma once

#include <cstdint>

namespace platform {

// An integer point of a document or a canvas (hundredths of a millimetre in
// documents, pixels on a canvas).
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A colour word 0x00BBGGRR (red in the low byte); a negative value names a
// system colour.
using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr int RougeDe(TColor c) {
    return c & 0xFF;
}
inline constexpr int VertDe(TColor c) {
    return (c >> 8) & 0xFF;
}
inline constexpr int BleuDe(TColor c) {
    return (c >> 16) & 0xFF;
}
inline constexpr TColor RGB(int r, int g, int b) {
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum class TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

// Font styles as the bits stored in files: bold 1, italic 2, underline 4,
// strike-out 8.
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// Modifier keys and mouse buttons held during an input event.
using TShiftState = uint8_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;

} // namespace platform
