#include "platform/ui/svg_check.h"

#include "platform/picture.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <memory>
#include <string>

namespace platform {

void RefuserSvg(const std::string& raison) {
    throw EImage("Image SVG non valide : " + raison);
}

namespace {

[[noreturn]] void Refuser(const std::string& raison) {
    RefuserSvg(raison);
}

QByteArray Octets(std::string_view document) {
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}

// A reference to an element of the document: "#" and an id.
bool ReferenceInterne(QStringView v) {
    if (v.size() < 2 || v.front() != u'#')
        return false;
    for (QChar c : v.mid(1))
        if (c.isSpace() || c == u'/' || c == u'\\' || c == u'#' || c.unicode() < 0x20)
            return false;
    return true;
}

// Pixels carried by the document itself: a "data:" URI of a PNG, JPEG, GIF
// or BMP picture. QtSvg reads the picture by its content, whatever type the
// URI gives, so the content is what counts: an SVG document inside would be
// drawn without these checks.
bool DonneesImage(QStringView v) {
    if (!v.startsWith(u"data:", Qt::CaseInsensitive))
        return false;
    const qsizetype virgule = v.indexOf(u',');
    if (virgule < 0)
        return false;
    const QStringView type = v.mid(5, virgule - 5);
    const QByteArray charge = v.mid(virgule + 1).toLatin1();
    const QByteArray o = type.endsWith(u";base64", Qt::CaseInsensitive)
                             ? QByteArray::fromBase64(charge)
                             : QByteArray::fromPercentEncoding(charge);
    return o.startsWith("\x89PNG\r\n\x1a\n") || o.startsWith("\xFF\xD8\xFF") ||
           o.startsWith("GIF87a") || o.startsWith("GIF89a") || o.startsWith("BM");
}

[[noreturn]] void RefuserLien(QStringView lien) {
    Refuser("le document fait référence à \"" + lien.toString().toStdString() +
            "\" hors de lui-même.");
}

// A link that QtSvg cannot resolve as a file: a picture ("image") takes only
// embedded pixels, anything else an element of the document or embedded
// pixels. QtSvg opens any other value of a picture's link as a file name,
// "#name" included.
void VerifierLien(QStringView element, QStringView valeur) {
    const QStringView v = valeur.trimmed();
    if (v.isEmpty() || DonneesImage(v) || (element != u"image" && ReferenceInterne(v)))
        return;
    RefuserLien(v);
}

// Style text (a "style" attribute or element, or a paint attribute): every
// "url(...)" names an element of the document or embedded pixels, and no
// other style sheet is imported.
void VerifierStyle(QStringView texte) {
    if (texte.contains(u"@import", Qt::CaseInsensitive))
        Refuser("le document importe une feuille de style.");
    for (qsizetype p = texte.indexOf(u"url(", 0, Qt::CaseInsensitive); p >= 0;
         p = texte.indexOf(u"url(", p + 4, Qt::CaseInsensitive)) {
        const qsizetype fin = texte.indexOf(u')', p + 4);
        QStringView lien = texte.mid(p + 4, fin < 0 ? -1 : fin - p - 4).trimmed();
        if (lien.size() >= 2 && (lien.front() == u'"' || lien.front() == u'\'') &&
            lien.back() == lien.front())
            lien = lien.mid(1, lien.size() - 2).trimmed();
        if (!ReferenceInterne(lien) && !DonneesImage(lien))
            RefuserLien(lien);
    }
}

} // namespace

QByteArray DocumentSvgAutonome(std::string_view document) {
    QXmlStreamReader lecteur(Octets(document));
    QByteArray sortie;
    QXmlStreamWriter ecrivain(&sortie);
    int profondeurStyle = 0;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        case QXmlStreamReader::DTD:
            for (const QXmlStreamEntityDeclaration& e : lecteur.entityDeclarations())
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty() ||
                    !e.notationName().isEmpty())
                    Refuser("le document déclare une entité externe.");
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // QtSvg reads the style sheet that "xml-stylesheet" names.
            Refuser("le document contient l'instruction <?" +
                    lecteur.processingInstructionTarget().toString().toStdString() + "?>.");
        case QXmlStreamReader::EntityReference:
            Refuser("le document fait référence à l'entité inconnue \"" +
                    lecteur.name().toString().toStdString() + "\".");
        case QXmlStreamReader::StartElement: {
            const QStringView nom = lecteur.name();
            if (profondeurStyle > 0 || nom == u"style")
                ++profondeurStyle;
            ecrivain.writeStartElement(lecteur.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& n : lecteur.namespaceDeclarations())
                ecrivain.writeAttribute(n.prefix().isEmpty()
                                            ? QStringLiteral("xmlns")
                                            : QStringLiteral("xmlns:") + n.prefix().toString(),
                                        n.namespaceUri().toString());
            for (const QXmlStreamAttribute& a : lecteur.attributes()) {
                // A hyperlink is never followed when drawing.
                if (a.name() == u"href" && nom != u"a")
                    VerifierLien(nom, a.value());
                VerifierStyle(a.value());
                ecrivain.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (profondeurStyle > 0)
                --profondeurStyle;
            ecrivain.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (profondeurStyle > 0)
                VerifierStyle(lecteur.text());
            if (lecteur.isCDATA())
                ecrivain.writeCDATA(lecteur.text().toString());
            else
                ecrivain.writeCharacters(lecteur.text().toString());
            break;
        default: // the XML declaration, comments
            break;
        }
    }
    if (lecteur.hasError())
        Refuser(lecteur.errorString().toStdString() + " (ligne " +
                std::to_string(lecteur.lineNumber()) + ").");
    return sortie;
}

void VerifierDocumentSvgAutonome(std::string_view document) {
    (void)DocumentSvgAutonome(document);
}

} // namespace platform
