/*
 * Produces the PDF by running the drawing functions on a Qt canvas laid over a PDF writer. The
 * writer works on the temporary path of an atomic save and lives in an inner block, so the
 * document is finished and closed before Valider is called. Page sizes arrive in tenths of a
 * millimetre, the same length as one dot of the writer.
 */
#include "board/cam/ui/drill_chart_pdf.h"

#include "platform/file_bytes.h"
#include "platform/ui/qt_canvas.h"

#include <QPageSize>
#include <QPdfWriter>

#include <memory>

namespace cam {

namespace {

// A size of 2100 by 2970 gives 210 by 297 mm. ExactMatch keeps Qt from replacing the size with a
// standard page that is merely close.
QPageSize TaillePage(foundation::TPoint dixiemesMm) {
    return QPageSize(QSizeF(dixiemesMm.X / 10.0, dixiemesMm.Y / 10.0), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

} // namespace

void EcrirePdfCartePercage(const model::TVardo& vd, const TOptionCartePercage& option,
                           const std::vector<std::string>& lignesInformation,
                           const TDocumentPdf& document, const std::string& fichier) {
    // The same atomic save as every file: a temporary name beside it, with
    // the permissions of the file replaced or of a new one, renamed once the
    // writer has closed it.
    platform::TEnregistrementAtomique enregistrement(fichier);
    {
        QPdfWriter pdf(QString::fromStdString(enregistrement.CheminTemporaire()));
        pdf.setResolution(254);
        pdf.setTitle(QString::fromStdString(document.Titre));
        pdf.setCreator(QString::fromStdString(document.Auteur));
        // This block replaces the metadata Qt would generate, so title and author are repeated
        // here. Escaping keeps a title such as "A&B" from breaking the XML, and passing the three
        // texts to one arg call keeps a "%2" inside a title from being replaced.
        pdf.setDocumentXmpMetadata(
            QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                           "<rdf:Description rdf:about=\"\" "
                           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>"
                           "</rdf:Alt></dc:title>"
                           "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
                           "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li>"
                           "</rdf:Alt></dc:description>"
                           "</rdf:Description></rdf:RDF></x:xmpmeta>"
                           "<?xpacket end=\"w\"?>")
                .arg(QString::fromStdString(document.Titre).toHtmlEscaped(),
                     QString::fromStdString(document.Auteur).toHtmlEscaped(),
                     QString::fromStdString(document.Sujet).toHtmlEscaped())
                .toUtf8());
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(TaillePage(TaillePageCarte(vd)));
        auto canvas = std::make_unique<platform::QtCanvas>(pdf);
        DessinerCartePercage(*canvas, vd, option);
        if (option.PageInformation) {
            // The new size applies from the next page on, so it has to be set before newPage.
            pdf.setPageSize(TaillePage(kTaillePageInformation));
            pdf.newPage();
            DessinerPageInformation(*canvas, lignesInformation);
        }
        // The canvas has to go before the writer it draws on; the end of the block then closes the
        // file.
        canvas.reset();
    }
    // An exception while drawing skips this line, so the unfinished document is never validated.
    enregistrement.Valider();
}

} // namespace cam
