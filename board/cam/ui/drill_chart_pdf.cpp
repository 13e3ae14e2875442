#include "board/cam/ui/drill_chart_pdf.h"

#include "foundation/errors.h"
#include "platform/ui/qt_canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace cam {

namespace {

QPageSize TaillePage(foundation::TPoint dixiemesMm) {
    return QPageSize(QSizeF(dixiemesMm.X / 10.0, dixiemesMm.Y / 10.0), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

} // namespace

void EcrirePdfCartePercage(const model::TVardo& vd, const TOptionCartePercage& option,
                           const std::vector<std::string>& lignesInformation,
                           const TDocumentPdf& document, const std::string& fichier) {
    const QString cible = QString::fromStdString(fichier);
    const QFileInfo info(cible);
    QTemporaryFile temporaire(info.absolutePath() + "/.XXXXXX.pdf.tmp");
    if (!temporaire.open())
        throw foundation::EFichier("Impossible de créer le fichier " + fichier);
    temporaire.close();
    {
        QPdfWriter pdf(temporaire.fileName());
        pdf.setResolution(254);
        pdf.setTitle(QString::fromStdString(document.Titre));
        pdf.setCreator(QString::fromStdString(document.Auteur));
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
            pdf.setPageSize(TaillePage(kTaillePageInformation));
            pdf.newPage();
            DessinerPageInformation(*canvas, lignesInformation);
        }
        canvas.reset();
    }
    // rename replaces the old file in one step.
    if (std::rename(QFile::encodeName(temporaire.fileName()).constData(),
                    QFile::encodeName(cible).constData()) != 0)
        throw foundation::EFichier("Impossible d'écrire le fichier " + fichier);
    temporaire.setAutoRemove(false);
}

} // namespace cam
