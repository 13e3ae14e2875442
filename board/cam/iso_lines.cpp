/*
 * Builds the lines of ISO G-code programs and the position words of Excellon hole files. Board
 * points, in hundredths of a millimetre, pass through PointMachine, which moves the origin and
 * applies the mirrors, and are then formatted as millimetres, thousandths of an inch or Excellon
 * digits. The other functions append fixed sequences to the caller's list, so the order of the
 * calls is the order of the program's lines.
 */
#include "board/cam/iso_lines.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "model/board_routines.h"
#include "platform/utf8.h"

namespace cam {

using foundation::ReelEnTexte;

namespace {

// Millimetres of a value in hundredths, two decimals at most.
std::string Millimetres(int64_t v) {
    return ReelEnTexte(static_cast<double>(v) / 100, 2);
}

void LigneEnTete(TStringList& sl, std::string_view texte) {
    // Brackets replace parentheses one for one, so cleaning the text before padding does not
    // disturb the 69-character width.
    sl.Add("(" + foundation::CompleterEspaces(TexteCommentaireISO(texte), 69) + ")");
}

} // namespace

namespace {

struct TPoint64 {
    int64_t X = 0;
    int64_t Y = 0;
};

// The machine point in 64 bits: every board point has one.
TPoint64 PointMachine(TPoint p, const TRepereUsinage& r) {
    // The difference of two 32-bit values can need 33 bits, hence the widening before the
    // subtraction.
    TPoint64 q{int64_t{p.X} - r.Origine.X, int64_t{p.Y} - r.Origine.Y};
    if (r.X.Miroir_Simple)
        q.X = -q.X;
    if (r.X.Miroir_CentreBo) {
        // The mirror axis is shifted by the origin like the point: origin 1000, axis 3000 and
        // point 1500 give 2 × 2000 − 500 = 3500. With both mirror flags set, it is the value
        // already negated that is reflected here.
        const int64_t cx = int64_t{r.X.CentreBo.X} - r.Origine.X;
        q.X = 2 * cx - q.X;
    }
    if (r.Y.PosHaut)
        q.Y = -q.Y;
    return q;
}

} // namespace

TPoint RepereUsinagePoint(TPoint p, const TRepereUsinage& r) {
    // Narrowing is checked here, while the text builders format the 64-bit point directly and do
    // not need it to fit in 32 bits.
    const TPoint64 q = PointMachine(p, r);
    return {foundation::ConvertirVerifie<int32_t>(q.X), foundation::ConvertirVerifie<int32_t>(q.Y)};
}

std::string TexteISOPosition(TPoint p, const TRepereUsinage& r) {
    const TPoint64 q = PointMachine(p, r);
    return "X" + Millimetres(q.X) + " " + "Y" + Millimetres(q.Y);
}

std::string TexteISOAvance(int32_t f) {
    return "F" + std::to_string(f);
}

std::string TexteExcellonPosition(TPoint p, const TRepereUsinage& r,
                                  const model::TParamExcellon& e) {
    const TPoint64 q = PointMachine(p, r);
    if (e.FormatE == model::TFormatExcellon::feSimple) {
        // One hundredth of a millimetre is 1 / 2.54 thousandths of an inch, so 254 units give
        // X100.
        constexpr double kMilliemesDePouce = 0.3937007874015748;
        return "X" + ReelEnTexte(static_cast<double>(q.X) * kMilliemesDePouce, 0) + "Y" +
               ReelEnTexte(static_cast<double>(q.Y) * kMilliemesDePouce, 0);
    }
    return "X" + model::TexteCoordPercage(e, static_cast<double>(q.X)) + "Y" +
           model::TexteCoordPercage(e, static_cast<double>(q.Y));
}

void ISOChangerOutilFS(TStringList& sl, int32_t t, int32_t f, int32_t s, TFormeISO forme) {
    sl.Add("T" + std::to_string(t) + " M06");
    sl.Add(TexteISOAvance(f));
    sl.Add("S" + std::to_string(s));
    if (!forme.IsoLignesAnciennes)
        sl.Add("M03");
}

void ISOChangerOutilS(TStringList& sl, int32_t t, int32_t s, TFormeISO forme) {
    sl.Add("T" + std::to_string(t) + " M06");
    sl.Add("S" + std::to_string(s));
    if (!forme.IsoLignesAnciennes)
        sl.Add("M03");
}

void ISOIntroduction(TStringList& sl, TFormeISO forme) {
    sl.Add(forme.IsoLignesAnciennes ? "G00 G90" : "G21 G90 G17");
}

void ISOConclusion(TStringList& sl) {
    sl.Add("G00 X00 Y00");
    sl.Add("M05 M02");
}

void ISOConclusionPoint(TStringList& sl, TPoint p) {
    // The point does not go through PointMachine, so the caller gives machine coordinates.
    sl.Add("G00 X" + Millimetres(p.X) + " Y" + Millimetres(p.Y));
    sl.Add("M05 M02");
}

std::string TexteCommentaireISO(std::string_view texte) {
    std::string r(texte);
    for (char& c : r) {
        if (c == '(')
            c = '[';
        else if (c == ')')
            c = ']';
    }
    return r;
}

void ISOCommentaire(TStringList& sl, std::string_view texte) {
    sl.Add("(" + TexteCommentaireISO(texte) + ")");
}

void ISOEnTete(TStringList& sl, std::string_view programme, std::string_view fichier,
               const std::tm& moment) {
    LigneEnTete(sl, " " + platform::Majuscules(programme));
    LigneEnTete(sl, " " + foundation::TexteVersion());
    LigneEnTete(sl, " FAO \\ Fichier d'usinage");
    LigneEnTete(sl, " " + std::string(fichier));
    LigneEnTete(sl, " " + foundation::TexteDateCreation("dd/mm/yyyy", moment));
}

void ISOEnTete(TStringList& sl, std::string_view programme, std::string_view fichier) {
    ISOEnTete(sl, programme, fichier, MomentLocal());
}

std::tm MomentLocal() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm moment{};
    // localtime_r fills the structure given to it rather than a static one shared by the process.
    localtime_r(&maintenant, &moment);
    return moment;
}

} // namespace cam
