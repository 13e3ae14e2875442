// SVG pictures through QtSvg: their own size, their rendering, and the
// refusal of every document that would read something outside itself.
#include "platform/ui/svg_renderer.h"

#include "tests/platform/picture_test_util.h"
#include "tests/support/test_support.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::EImage;
using platform::Picture;
using platform::TypeImage;

// The root carries its size in width and height, with no viewBox, and the tests below expect
// exactly 40 by 20. Both namespaces are declared so that bodies may use href or xlink:href.
const std::string kEntete = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            "width=\"40\" height=\"20\">";

// Nothing is escaped or checked, which lets a case pass in a deliberately unfinished element. A
// DTD has to be added before the returned text, since it cannot stand inside the root.
std::string Svg(const std::string& corps) {
    return kEntete + corps + "</svg>";
}

TEST(RenduSvgQt, GivesTheSizeAndDrawsTheDocument) {
    const platform::RenduSvgQt rendu;
    const std::string doc =
        Svg("<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
            "<rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" "
            "fill=\"#0000ff\"/>");
    int32_t l = 0;
    int32_t h = 0;
    rendu.Analyser(doc, l, h);
    EXPECT_EQ(l, 40);
    EXPECT_EQ(h, 20);
    const platform::TBitmap b = rendu.Rendre(doc, 40, 20);
    ASSERT_EQ(b.Largeur, 40);
    // One sample in each half, well away from the edge at x = 20 where smoothing could mix the
    // colours. Values are 0xAARRGGBB, so 0xFFFF0000 is opaque red and 0xFF0000FF opaque blue.
    EXPECT_EQ(b.Pixel(5, 10), 0xFFFF0000u);
    EXPECT_EQ(b.Pixel(35, 10), 0xFF0000FFu);
    // Drawn at twice the size, the document scales.
    EXPECT_EQ(rendu.Rendre(doc, 80, 40).Pixel(70, 30), 0xFF0000FFu);
}

TEST(RenduSvgQt, PicturesReadSvgFilesOnceRegistered) {
    test_support::DossierTemporaire d;
    picture_test::EcrireFichier(d.Fichier("logo.svg"),
                                Svg("<circle cx=\"20\" cy=\"10\" r=\"5\" fill=\"black\"/>"));
    picture_test::RenduSvgTemporaire garde(nullptr);
    // Has to come before the load below, which relies on the registered renderer to read the file.
    platform::InstallerRenduSvgQt();
    Picture p(TypeImage::Svg);
    p.LoadFromFile(d.Fichier("logo.svg"));
    EXPECT_EQ(p.Width(), 40);
    EXPECT_EQ(p.Height(), 20);
    // (20, 10) is the centre of the circle and (1, 1) is far outside its radius of 5. Only the
    // alpha byte is compared for the second, as the colour under zero alpha has no meaning.
    EXPECT_EQ(p.PixelsPartages()->Pixel(20, 10), 0xFF000000u);
    EXPECT_EQ(p.PixelsPartages()->Pixel(1, 1) >> 24, 0u); // transparent background
}

TEST(RenduSvgQt, DocumentsThatReachOutsideAreRefused) {
    test_support::DossierTemporaire d;
    const std::string png = d.Fichier("dehors.png");
    // A valid picture is written at the path the first cases name, so they are refused for
    // reaching it and not because it is absent.
    picture_test::EcrireFichier(png, platform::EncoderPng(picture_test::Motif(4, 4)));
    const std::string octetsPng = platform::EncoderPng(picture_test::Motif(4, 4));
    // The length is passed explicitly because PNG data contains zero bytes, which would cut short
    // a string read up to its terminator.
    const std::string png64 = QByteArray(octetsPng.data(), static_cast<qsizetype>(octetsPng.size()))
                                  .toBase64()
                                  .toStdString();
    const platform::RenduSvgQt rendu;
    // The label both identifies a failing case and, for "no size", selects the exception made in
    // the loop.
    struct Cas {
        const char* quoi;
        std::string document;
        bool accepte;
    };
    // Refused and accepted cases differ by where a reference leads, not by its mere presence: a
    // file or network picture fails, while a fragment of the same document or embedded data
    // passes. A hyperlink passes too, since drawing it does not need its target. Likewise an
    // entity with its value in the DTD passes and one naming a file fails.
    const std::vector<Cas> cas{
        {"absolute file", Svg("<image xlink:href=\"" + png + "\" width=\"4\" height=\"4\"/>"),
         false},
        {"file URL", Svg("<image href=\"file://" + png + "\" width=\"4\" height=\"4\"/>"), false},
        {"relative file", Svg("<image xlink:href=\"dehors.png\" width=\"4\" height=\"4\"/>"),
         false},
        {"network",
         Svg("<image xlink:href=\"http://example.com/a.png\" width=\"4\" height=\"4\"/>"), false},
        {"other document", Svg("<use xlink:href=\"autre.svg#a\"/>"), false},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file://" + png + "\">]>" +
             Svg("<text>&x;</text>"),
         false},
        {"not XML", Svg("<rect"), false},
        {"no size", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>", false},
        {"local reference",
         Svg("<defs><rect id=\"r\" width=\"4\" height=\"4\"/></defs><use xlink:href=\"#r\"/>"),
         true},
        {"embedded data",
         Svg("<image xlink:href=\"data:image/png;base64," + png64 +
             "\" width=\"4\" height=\"4\"/>"),
         true},
        {"hyperlink",
         Svg("<a xlink:href=\"http://example.com\"><rect width=\"4\" height=\"4\"/></a>"), true},
        {"internal entity",
         "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY c \"red\">]>" +
             Svg("<rect width=\"4\" height=\"4\" fill=\"&c;\"/>"),
         true},
    };
    for (const Cas& c : cas) {
        int32_t l = 0;
        int32_t h = 0;
        if (c.accepte) {
            EXPECT_NO_THROW(rendu.Analyser(c.document, l, h)) << c.quoi;
            // Only the absence of an exception is checked at this 8 by 8 size; the pixels are not
            // compared.
            EXPECT_NO_THROW(rendu.Rendre(c.document, 8, 8)) << c.quoi;
        } else {
            // Both calls must refuse by themselves, as drawing does not require a call to Analyser
            // first.
            EXPECT_THROW(rendu.Analyser(c.document, l, h), EImage) << c.quoi;
            // A document of no size can still be drawn at a size given.
            if (std::string_view(c.quoi) != "no size") {
                // The label is compared as text through string_view; comparing the raw pointers
                // would depend on where the literals are stored.
                EXPECT_THROW(rendu.Rendre(c.document, 8, 8), EImage) << c.quoi;
            }
        }
    }
}

} // namespace
