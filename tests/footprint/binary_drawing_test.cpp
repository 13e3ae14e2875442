// The binary drawing reader (".lmc"): records given as byte strings.
#include "footprint/binary_drawing.h"

#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using footprint::DecoderDessinBinaire;
using footprint::TCompteDessin;
using platform::TPoint;

// One 8-byte record, little-endian.
std::string Enregistrement(uint16_t drapeaux, int16_t x, int16_t y) {
    // The low byte goes first, so 0x0100 becomes the bytes 00 01.
    const auto mot = [](uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    // The first word has the same value in every record, so no expected result depends on it. The
    // casts keep the two's complement bits: -50 becomes 0xFFCE, written CE FF.
    return mot(0xBEEF) + mot(drapeaux) + mot(static_cast<uint16_t>(x)) +
           mot(static_cast<uint16_t>(y));
}

// Positions in list order, so a comparison also checks the order in which pads were added.
std::vector<TPoint> Pastilles(const model::TComposant& c) {
    std::vector<TPoint> r;
    for (int i = 0; i < c.LPa.Count(); ++i)
        r.push_back(c.LPa[i]->Pos);
    return r;
}

// Start and end of each contour, in list order; swapped ends would make a comparison fail.
std::vector<std::pair<TPoint, TPoint>> Contours(const model::TComposant& c) {
    std::vector<std::pair<TPoint, TPoint>> r;
    for (int i = 0; i < c.LCo.Count(); ++i)
        r.emplace_back(c.LCo[i]->A1, c.LCo[i]->A2);
    return r;
}

// The expected points are the record's coordinates doubled. A flag among $0080, $0100 and $0200
// makes a pad and wins over bit 0: $0381 gives a pad at {6, 6} and no contour. Otherwise bit 0
// draws from the current point, and a record with neither only moves it. A contour record also
// moves it: in the case without a start, {7, 7} draws nothing but becomes the start {14, 14} of
// the next one.
TEST(DessinBinaire, CasDesEnregistrements) {
    struct Cas {
        const char* nom;
        std::string octets;
        // Given after doubling: -32768 becomes -65536, which no longer fits in the record's 16
        // bits.
        std::vector<TPoint> pastilles;
        std::vector<std::pair<TPoint, TPoint>> contours;
    } const cas[] = {
        {"pad $0100", Enregistrement(0x0100, 100, -50), {{200, -100}}, {}},
        {"contour after a move",
         Enregistrement(0x0000, 10, 10) + Enregistrement(0x0001, 0, 0),
         {},
         {{{20, 20}, {0, 0}}}},
        {"bit $0080", Enregistrement(0x0080, 1, 2), {{2, 4}}, {}},
        {"bit $0200", Enregistrement(0x0200, -1, -2), {{-2, -4}}, {}},
        {"$0381 is a pad",
         Enregistrement(0x0000, 5, 5) + Enregistrement(0x0381, 3, 3),
         {{6, 6}},
         {}},
        {"extreme coordinates", Enregistrement(0x0100, -32768, 32767), {{-65536, 65534}}, {}},
        {"a contour first has no start",
         Enregistrement(0x0001, 7, 7) + Enregistrement(0x0001, 8, 9),
         {},
         {{{14, 14}, {16, 18}}}},
        {"13 bytes: the partial record is ignored",
         Enregistrement(0x0100, 1, 1) + std::string(5, '\x01'),
         {{2, 2}},
         {}},
        {"empty", "", {}, {}},
        {"a pad keeps the current point",
         Enregistrement(0x0000, 1, 1) + Enregistrement(0x0100, 50, 50) +
             Enregistrement(0x0001, 2, 2),
         {{100, 100}},
         {{{2, 2}, {4, 4}}}},
        {"other flag bits move",
         Enregistrement(0x0400, 4, 4) + Enregistrement(0x8001, 5, 5),
         {},
         {{{8, 8}, {10, 10}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new footprint for each case, so objects of an earlier case can't enter the counts.
        model::TComposant co;
        const TCompteDessin n = DecoderDessinBinaire(c.octets, co);
        // The result holds pads first, then contours. It is checked apart from the lists, so a
        // wrong count shows even when the objects are right.
        EXPECT_EQ(n, (TCompteDessin{static_cast<int>(c.pastilles.size()),
                                    static_cast<int>(c.contours.size())}));
        EXPECT_EQ(Pastilles(co), c.pastilles);
        EXPECT_EQ(Contours(co), c.contours);
    }
}

TEST(DessinBinaire, PastilleParDefaut) {
    model::TComposant co;
    // Two different pad flags, to show that both give the same defaults.
    DecoderDessinBinaire(Enregistrement(0x0100, 0, 0) + Enregistrement(0x0200, 1, 0), co);
    // Fatal on failure, because the loop below indexes both pads.
    ASSERT_EQ(co.LPa.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const model::TPastille& p = *co.LPa[i];
        // Numbers follow the order of the records and start at 1, while the list index starts at
        // 0.
        EXPECT_EQ(p.Numero, i + 1);
        EXPECT_EQ(p.Reseau, 0);
        EXPECT_EQ(p.StateR, model::TStateRoutage::srNone);
        EXPECT_TRUE(p.FaceIdem);
        EXPECT_EQ(p.Face, model::kSetCuCo);
        EXPECT_EQ(p.DimCu, (model::TDimPastille{150, 150, model::TForme::fRonde}));
        EXPECT_EQ(p.DimTP, (model::TDimPastille{80, 80, model::TForme::fRonde}));
        EXPECT_EQ(p.DimCo, model::TDimPastille{});
        EXPECT_TRUE(p.Nom.empty());
        EXPECT_EQ(p.Genre, model::TGenreBroche::simpl);
    }
}

TEST(DessinBinaire, Fichiers) {
    test_support::DossierTemporaire d;
    const std::string chemin = d.Fichier("dessin.lmc");
    // A move, a contour and a pad, so one contour and one pad are expected from three records.
    platform::EcrireOctetsFichier(chemin, Enregistrement(0, 1, 1) + Enregistrement(1, 2, 2) +
                                              Enregistrement(0x100, 3, 3));
    model::TComposant co;
    EXPECT_EQ(footprint::LireDessinBinaire(chemin, co), (TCompteDessin{1, 1}));
    // A missing file: the typed file error naming it, the footprint untouched.
    const std::string absent = d.Fichier("absent.lmc");
    // Caught by hand rather than with a throw assertion, because the message must be searched for
    // the path.
    try {
        footprint::LireDessinBinaire(absent, co);
        ADD_FAILURE() << "no error";
    } catch (const platform::EFichier& e) {
        EXPECT_NE(std::string(e.what()).find(absent), std::string::npos) << e.what();
    }
    // Still the objects of the first reading: the failed one neither cleared the footprint nor
    // added to it.
    EXPECT_EQ(co.LPa.Count(), 1);
    EXPECT_EQ(co.LCo.Count(), 1);
}

} // namespace
