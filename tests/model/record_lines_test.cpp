// The record lines of the drawing objects as whole: exact lines, the short
// lines of older files, and malformed lines.
#include "model/arc.h"
#include "model/custom_a1a2.h"
#include "model/texte.h"
#include "model/zone.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

enum class Genre { Contour, Arc, Zone, Texte };

// Reads the line as the given kind and writes it back.
std::string Relire(Genre genre, const std::string& ligne) {
    // The constructor parses the line, so a malformed one throws out of this function; the
    // malformed-line test relies on that.
    switch (genre) {
    case Genre::Contour:
        return model::TContour(ligne).EcrireFichier();
    case Genre::Arc:
        return model::TArc(ligne).EcrireFichier();
    case Genre::Zone:
        return model::TZoneDessin(ligne).EcrireFichier();
    case Genre::Texte:
        return model::TTexte(ligne).EcrireFichier();
    }
    // Reached only for a value outside the enumerators, since each case returns.
    return {};
}

// Each object is written and compared with a fixed line, then that line is read and written again.
// The fixed text matters: a reader and a writer that changed together would still agree with each
// other.
TEST(LignesFichier, GoldenLines) {
    model::TContour contour({0, 0}, {1000, 0});
    model::TZoneDessin zone;
    zone.Color = 255;
    zone.ColorDef = false;
    for (foundation::TPoint p : {foundation::TPoint{0, 0}, {100, 0}, {100, 100}})
        zone.LPt.AddPoint(p);
    model::TArc arc({0, 0}, 500, 0, 360, 20, foundation::TArcStyle::asExt);
    model::TTexte texte(0, {762, 812}, "Nom", "", 0, foundation::PoliceDefaut());
    struct Cas {
        const char* nom;
        std::string ecrit;
        std::string attendu;
        Genre genre;
    };
    // The zone line holds 6 fields, 3 vertices of 2 fields and a closing field, 13 in all. In the
    // text line an empty string still takes its place, as two separators in a row, so the later
    // fields keep their numbers.
    const std::vector<Cas> cas{
        {"contour", contour.EcrireFichier(), "0·0·1000·0·20·0·16711680·0·0·", Genre::Contour},
        {"zone", zone.EcrireFichier(), "255·0·0·3·20·0·0·0·100·0·100·100·0·", Genre::Zone},
        {"arc", arc.EcrireFichier(), "0·0·500·0·360·20·0·16711680·0·0·", Genre::Arc},
        {"text", texte.EcrireFichier(), "762·812·Nom··0·0·Arial·300·0·0·0·-1·0·0··0··0·",
         Genre::Texte},
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(k.ecrit, k.attendu) << k.nom;
        EXPECT_EQ(Relire(k.genre, k.attendu), k.attendu) << k.nom;
    }
}

TEST(LignesFichier, ShortLegacyLinesTakeTheDefaults) {
    struct Cas {
        const char* nom;
        Genre genre;
        std::string ligne;
        std::string reecrit;
    };
    // Missing trailing fields come back as defaults, so the contour gains two zeros. The radius -3
    // becomes 3, and the fifth field of the short zone goes in as 0 and comes out as 20. Fields 14
    // to 18 of a text stand or fall together: with only 17 fields present, the values 4, b, 2 and
    // ID are dropped and the defaults written.
    const std::vector<Cas> cas{
        {"contour without Gr and spare field", Genre::Contour, "1·2·3·4·5·1·6·",
         "1·2·3·4·5·1·6·0·0·"},
        {"arc without Gr, negative radius", Genre::Arc, "1·2·-3·4·5·6·0·8·",
         "1·2·3·4·5·6·0·8·0·0·"},
        {"zone without vertices nor spare field", Genre::Zone, "7·1·1·0·0·", "7·1·1·0·20·0·0·"},
        {"text of 13 fields", Genre::Texte, "1·2·a··0·0·Arial·300·0·0·0·-1·0·",
         "1·2·a··0·0·Arial·300·0·0·0·-1·0·0··0··0·"},
        {"text of 17 fields", Genre::Texte, "1·2·a··0·0·Arial·300·0·0·0·-1·0·4·b·2·ID·",
         "1·2·a··0·0·Arial·300·0·0·0·-1·0·0··0··0·"},
        {"text without the last field", Genre::Texte, "1·2·a·b·0·0·Arial·300·0·0·0·-1·0·0··1·ID",
         "1·2·a·b·0·0·Arial·300·0·0·0·-1·0·0··0··0·"},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(Relire(k.genre, k.ligne), k.reecrit) << k.nom;
}

TEST(LignesFichier, MalformedLinesGiveTypedErrorsNamingTheField) {
    // Index means that the line ends before the field; Conversion means that the field is there
    // but its value is refused.
    enum class Erreur { Conversion, Index };
    struct Cas {
        const char* nom;
        Genre genre;
        std::string ligne;
        Erreur erreur;
        // Ends with a space, so that a search for field 1 cannot match a message about field 10.
        std::string champ;
    };
    // An empty line still has a first field, an empty one, hence Conversion and not Index. The
    // radius -2147483648 is refused because its positive value does not fit in 32 bits. With a
    // count of 2 the zone needs fields 7 to 10 for its vertices but has nine fields. The huge
    // count fails at the same field 10, so the reading stops at the first absent field, however
    // large the count.
    const std::vector<Cas> cas{
        {"contour of six fields", Genre::Contour, "0·0·1000·0·20·0·", Erreur::Index, "n° 7 "},
        {"contour with a letter", Genre::Contour, "0·0·1000·x·20·0·1·", Erreur::Conversion,
         "n° 4 "},
        {"contour with an empty field", Genre::Contour, "0··1000·0·20·0·1·", Erreur::Conversion,
         "n° 2 "},
        {"contour coordinate overflowing", Genre::Contour, "0·0·99999999999·0·20·0·1·",
         Erreur::Conversion, "n° 3 "},
        {"contour style out of range", Genre::Contour, "0·0·1000·0·20·12·1·", Erreur::Conversion,
         "n° 6 "},
        {"an empty line", Genre::Contour, "", Erreur::Conversion, "n° 1 "},
        {"a comment-like line", Genre::Contour, "/ commentaire", Erreur::Conversion, "n° 1 "},
        {"a line of spaces", Genre::Arc, "   ", Erreur::Conversion, "n° 1 "},
        {"a number with a plus sign", Genre::Arc, "+1·2·3·4·5·6·0·8·", Erreur::Conversion, "n° 1 "},
        {"arc of seven fields", Genre::Arc, "1·2·3·4·5·6·0·", Erreur::Index, "n° 8 "},
        {"arc style out of range", Genre::Arc, "1·2·3·4·5·6·9·8·", Erreur::Conversion, "n° 7 "},
        {"arc radius without a positive value", Genre::Arc, "1·2·-2147483648·4·5·6·0·8·",
         Erreur::Conversion, "n° 3 "},
        {"zone brush out of range", Genre::Zone, "0·1·8·0·20·0·0·", Erreur::Conversion, "n° 3 "},
        {"zone with a negative count", Genre::Zone, "0·1·0·-1·20·0·0·", Erreur::Conversion,
         "n° 4 "},
        {"zone count beyond its fields", Genre::Zone, "0·1·0·2·20·0·5·5·6·", Erreur::Index,
         "n° 10 "},
        {"zone with a huge count", Genre::Zone, "0·1·0·2147483647·20·0·5·5·0·", Erreur::Index,
         "n° 10 "},
        {"text of 12 fields", Genre::Texte, "1·2·a··0·0·Arial·300·0·0·0·-1·", Erreur::Index,
         "n° 13 "},
        {"text page out of range", Genre::Texte, "1·2·a··9000·0·Arial·300·0·0·0·-1·0·",
         Erreur::Conversion, "n° 5 "},
        {"text font height not a number", Genre::Texte, "1·2·a··0·0·Arial·3,5·0·0·0·-1·0·",
         Erreur::Conversion, "n° 8 "},
        {"text nature out of range", Genre::Texte, "1·2·a··0·0·Arial·300·0·0·0·-1·9·",
         Erreur::Conversion, "n° 13 "},
        {"text attribute out of range", Genre::Texte, "1·2·a··0·0·Arial·300·0·0·0·-1·0·0··4·ID·0·",
         Erreur::Conversion, "n° 16 "},
    };
    for (const Cas& k : cas) {
        try {
            Relire(k.genre, k.ligne);
            // An accepted line would otherwise pass unnoticed. ADD_FAILURE records the failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << k.nom << ": no error";
        } catch (const foundation::EConversion& e) {
            // The handler reached shows the kind of error, and the message must also name the
            // field: the right type for the wrong field fails too. An exception of another type is
            // caught by neither handler and ends the test.
            EXPECT_EQ(k.erreur, Erreur::Conversion) << k.nom << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("Champ " + k.champ), std::string::npos)
                << k.nom << ": " << e.what();
        } catch (const foundation::EIndexListe& e) {
            EXPECT_EQ(k.erreur, Erreur::Index) << k.nom << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("Champ " + k.champ), std::string::npos)
                << k.nom << ": " << e.what();
        }
    }
}

} // namespace
