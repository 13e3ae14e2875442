// SVG pictures through QtSvg: their own size, their rendering, and the
// refusal of every document that would read something outside itself.
#include "platform/ui/svg_renderer.h"

#include "tests/support/picture_test_util.h"
#include "tests/support/test_support.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>

#include <string>
#include <vector>

namespace {

using platform::EImage;
using platform::Picture;
using platform::TypeImage;

// No viewBox is given, so the picture's own size rests on width and height alone, here 40 by 20.
// The xlink prefix is declared because many bodies below use xlink:href; undeclared, it would be a
// namespace error and could refuse a document for the wrong reason.
const std::string kEntete = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            "width=\"40\" height=\"20\">";

// The body is pasted in unescaped, so a broken fragment such as "<rect" gives a broken document.
// Whatever must stand before the root element, such as an XML declaration, a DTD or a style sheet
// instruction, has to be put in front of the result by the caller.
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
    // Pixels read as 0xAARRGGBB. The colours meet at x = 20, so x = 5 is red and x = 35 is blue.
    // At 80 by 40 the border moves to x = 40 and x = 70 is still blue; a drawing left at its own
    // size would end at x = 40 and leave that pixel empty.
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
    platform::InstallerRenduSvgQt();
    // The file is loaded after the registration, since the picture needs an SVG renderer to turn
    // the text into a size and pixels.
    Picture p(TypeImage::Svg);
    p.LoadFromFile(d.Fichier("logo.svg"));
    EXPECT_EQ(p.Width(), 40);
    EXPECT_EQ(p.Height(), 20);
    // The circle of radius 5 around (20, 10) covers x from 15 to 25 and y from 5 to 15, so its
    // centre is opaque black and (1, 1) lies outside. The shift by 24 keeps only the alpha byte,
    // whatever colour a transparent pixel carries.
    EXPECT_EQ(p.PixelsPartages()->Pixel(20, 10), 0xFF000000u);
    EXPECT_EQ(p.PixelsPartages()->Pixel(1, 1) >> 24, 0u); // transparent background
}

TEST(RenduSvgQt, DocumentsThatReachOutsideAreRefused) {
    test_support::DossierTemporaire d;
    const std::string png = d.Fichier("dehors.png");
    // The file really exists and holds a valid picture, so a refusal below cannot come from a
    // missing or unreadable file. The same bytes are accepted further down when they are embedded
    // as base64.
    picture_test::EcrireFichier(png, platform::EncoderPng(picture_test::Motif(4, 4)));
    const std::string octetsPng = platform::EncoderPng(picture_test::Motif(4, 4));
    const std::string png64 = QByteArray(octetsPng.data(), static_cast<qsizetype>(octetsPng.size()))
                                  .toBase64()
                                  .toStdString();
    // A document inside would be drawn without the checks.
    const std::string svg64 =
        QByteArray::fromStdString(Svg("<rect width=\"4\" height=\"4\"/>")).toBase64().toStdString();
    const platform::RenduSvgQt rendu;
    // The label is more than text for failure messages: the loop compares it with "no size" to
    // skip one check, so that label must change in both places.
    struct Cas {
        const char* quoi;
        std::string document;
        bool accepte;
    };
    // The accepted cases keep the checks from growing too strict, and several pair with a refused
    // one. "#r" passes on a use element while "#dehors" fails on an image; an http address passes
    // on a hyperlink and fails on an image; url(#g) passes and url(dehors.svg#g) fails. The case
    // "document under a picture type" announces image/png but carries SVG, so the announced type
    // alone cannot decide.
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
        {"style sheet", "<?xml-stylesheet type=\"text/css\" href=\"" + png + "\"?>" + Svg(""),
         false},
        {"other instruction", Svg("<?traitement quelconque?>"), false},
        {"picture by name", Svg("<image xlink:href=\"#dehors\" width=\"4\" height=\"4\"/>"), false},
        {"document as picture",
         Svg("<image xlink:href=\"data:image/svg+xml;base64," + svg64 +
             "\" width=\"4\" height=\"4\"/>"),
         false},
        {"document under a picture type",
         Svg("<image xlink:href=\"data:image/png;base64," + svg64 +
             "\" width=\"4\" height=\"4\"/>"),
         false},
        {"paint from a file", Svg("<rect width=\"4\" height=\"4\" fill=\"url(dehors.svg#g)\"/>"),
         false},
        {"style from a file",
         Svg("<rect width=\"4\" height=\"4\" style=\"fill:url('file://" + png + "')\"/>"), false},
        {"imported style sheet", Svg("<style>@import url(dehors.css);</style>"), false},
        {"style element naming a file",
         Svg("<style><![CDATA[rect { fill: url(" + png + ") }]]></style>"), false},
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
        {"internal paint",
         Svg("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
             "</linearGradient></defs><style>rect { fill: url(#g) }</style>"
             "<!-- commentaire --><rect width=\"4\" height=\"4\" style=\"stroke:url(#g)\"/>"),
         true},
        {"internal entity",
         "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY c \"red\">]>" +
             Svg("<rect width=\"4\" height=\"4\" fill=\"&c;\"/>"),
         true},
    };
    for (const Cas& c : cas) {
        int32_t l = 0;
        int32_t h = 0;
        if (c.accepte) {
            // Analyser and Rendre are called separately on each document, because a caller may
            // draw without asking for the size first. One refusing or accepting would prove
            // nothing about the other.
            EXPECT_NO_THROW(rendu.Analyser(c.document, l, h)) << c.quoi;
            EXPECT_NO_THROW(rendu.Rendre(c.document, 8, 8)) << c.quoi;
        } else {
            // The exception has to be an EImage; another type escaping from the parser fails the
            // case too.
            EXPECT_THROW(rendu.Analyser(c.document, l, h), EImage) << c.quoi;
            // A document of no size can still be drawn at a size given.
            if (std::string_view(c.quoi) != "no size") {
                EXPECT_THROW(rendu.Rendre(c.document, 8, 8), EImage) << c.quoi;
            }
        }
    }
}

TEST(RenduSvgQt, QtSvgDrawsTheDocumentAsChecked) {
    // Written again: no DTD, entities expanded, prefixes and links kept.
    const std::string doc =
        "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY c \"#ff0000\">]><!-- note -->" +
        Svg("<defs><rect id=\"r\" width=\"40\" height=\"20\" fill=\"&c;\"/></defs>"
            "<use xlink:href=\"#r\"/>");
    // The rewritten text is inspected directly here, while the last check of the test draws from
    // the original document.
    const QByteArray ecrit = platform::DocumentSvgAutonome(doc);
    EXPECT_FALSE(ecrit.contains("DOCTYPE")) << ecrit.toStdString();
    EXPECT_FALSE(ecrit.contains("note")) << ecrit.toStdString();
    EXPECT_TRUE(ecrit.contains("fill=\"#ff0000\"")) << ecrit.toStdString();
    EXPECT_TRUE(ecrit.contains("xlink:href=\"#r\"")) << ecrit.toStdString();
    // Red here needs both the entity and the link to survive: without its fill the rectangle would
    // be black, and without the link nothing would be drawn, as the rectangle sits in defs.
    EXPECT_EQ(platform::RenduSvgQt().Rendre(doc, 40, 20).Pixel(10, 10), 0xFFFF0000u);
}

// Documents that name a file of the user, a pipe that never ends or a device
// that never ends: each is refused, in a child process that a hang or
// runaway memory would fail.
TEST(RenduSvgQt, NoOtherFileIsEverOpened) {
    test_support::DossierTemporaire d;
    const std::string canari = d.Fichier("canari.css");
    // The rule is valid CSS that would recolour the rectangle, so reading this file would show up
    // as a green pixel rather than pass unnoticed.
    picture_test::EcrireFichier(canari, "rect { fill: #00ff00 }");
    const std::string tube = d.Fichier("tube.css");
    // Opening a pipe for reading blocks until a writer comes, and none ever does. The test stops
    // if the pipe cannot be made, since the case would then name a missing file and prove nothing
    // about blocking.
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    // No fill is set, so the rectangle is black unless a style sheet gets applied.
    const std::string dessin = Svg("<rect width=\"40\" height=\"20\"/>");
    for (const std::string& nomme : {canari, tube, std::string("/dev/zero")}) {
        const std::string doc =
            "<?xml-stylesheet type=\"text/css\" href=\"" + nomme + "\"?>" + dessin;
        const std::string message = picture_test::DansUnProcessus(
            [&] {
                return picture_test::MessageRefus([&] {
                    const platform::RenduSvgQt rendu;
                    int32_t l = 0;
                    int32_t h = 0;
                    rendu.Analyser(doc, l, h);
                    // Drawn with the canary's style, the rectangle would be green.
                    if (rendu.Rendre(doc, 40, 20).Pixel(10, 10) == 0xFF00FF00u)
                        throw std::runtime_error("canari lu");
                });
            },
            20, 512ull << 20);
        // The message must name the instruction itself. A refusal for another reason, or the
        // "canari lu" error thrown after a style was applied, does not contain that text and
        // fails.
        EXPECT_NE(message.find("<?xml-stylesheet?>"), std::string::npos)
            << nomme << ": " << message;
    }
}

} // namespace
