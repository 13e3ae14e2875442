// The lines of ISO G-code programs (word-address format of RS-274-D / ISO
// 6983) and the machine reference that turns board coordinates into machine
// coordinates. Every builder appends to the list it is given; nothing here
// keeps state. Numbers never depend on the locale: "." is the separator.
//
// The standard lines are written by default: the introduction states the
// units and the plane ("G21 G90 G17") and a spindle speed is followed by the
// spindle start ("M03"). IsoLignesAnciennes keeps the former lines ("G00
// G90", no M03) for a machine driver that relies on them.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_declarations.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace cam {

using foundation::TPoint;
using foundation::TStringList;

struct TRepereUsinage {
    // Board point that becomes the machine origin (0, 0).
    TPoint Origine{0, 0};
    struct {
        // Negate X (mirror about the vertical line through the origin).
        bool Miroir_Simple = false;
        // Mirror X about the vertical line through CentreBo.
        bool Miroir_CentreBo = false;
        TPoint CentreBo{0, 0};
    } X;
    struct {
        // Negate Y, so that machine Y grows upward.
        bool PosHaut = false;
    } Y;
};

// Which form of the lines whose standard form differs from the former one.
struct TFormeISO {
    bool IsoLignesAnciennes = false;
};

// The machine point of a board point (board units).
TPoint RepereUsinagePoint(TPoint p, const TRepereUsinage& r);

// "X" + x + " " + "Y" + y in millimetres, two decimals at most.
std::string TexteISOPosition(TPoint p, const TRepereUsinage& r);
// "F" + the feed.
std::string TexteISOAvance(int32_t f);
// The Excellon hole position "X" + x + "Y" + y: feSimple in thousandths of an
// inch rounded to whole numbers without leading zeros (E.Unite, E.G and E.D
// are not used); feGD by TexteCoordPercage (G integer and D decimal digits,
// leading zeros kept, no separator).
std::string TexteExcellonPosition(TPoint p, const TRepereUsinage& r,
                                  const model::TParamExcellon& e);

// "T" + t + " M06", "F" + f, "S" + s, then "M03" (standard form).
void ISOChangerOutilFS(TStringList& sl, int32_t t, int32_t f, int32_t s, TFormeISO forme = {});
// "T" + t + " M06", "S" + s, then "M03" (standard form).
void ISOChangerOutilS(TStringList& sl, int32_t t, int32_t s, TFormeISO forme = {});
// "G21 G90 G17" (millimetres, absolute, XY plane); former form "G00 G90".
void ISOIntroduction(TStringList& sl, TFormeISO forme = {});
// "G00 X00 Y00", "M05 M02".
void ISOConclusion(TStringList& sl);
// "G00 X" + x + " Y" + y of the point as it stands (millimetres), "M05 M02".
void ISOConclusionPoint(TStringList& sl, TPoint p);
// "(" + text + ")". Parentheses inside the text become brackets: a ")" would
// end the comment and hand the rest of the text to the controller.
void ISOCommentaire(TStringList& sl, std::string_view texte);
// Five comment lines, each text padded to 69 characters: the program name in
// upper case, the version text, " FAO \ Fichier d'usinage", the file name,
// the creation date ("dd/mm/yyyy"); the local clock, or the moment given.
void ISOEnTete(TStringList& sl, std::string_view programme, std::string_view fichier);
void ISOEnTete(TStringList& sl, std::string_view programme, std::string_view fichier,
               const std::tm& moment);

// The local clock's moment, for the dates of file headers.
std::tm MomentLocal();

// The comment text as an ISO comment may hold it (see ISOCommentaire).
std::string TexteCommentaireISO(std::string_view texte);

} // namespace cam
