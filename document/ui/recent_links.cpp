/*
 * Builds and fills the links to recent files and folders on a frame's background.
 * CreerLiensDerniers makes the labels without text and hands the links back through two arrays;
 * the two Montrer functions then set their text, size and visibility. The labels are children of
 * zone, which deletes them, so the arrays only borrow them.
 */
#include "document/ui/recent_links.h"

#include "document/recent_lists.h"

#include <QAction>
#include <QFont>
#include <QLabel>

namespace document {

void CreerLiensDerniers(QWidget* zone, QObject* filtre, std::array<QLabel*, 3>& fichiers,
                        std::array<QLabel*, 3>& dossiers) {
    // Nothing here shows the headings, so they appear together with zone; added to a zone already
    // on screen, they would stay hidden.
    auto titre = [&](const char* texte, int y) {
        auto* l = new QLabel(QString::fromUtf8(texte), zone);
        QFont f("Arial");
        f.setPointSize(16);
        l->setFont(f);
        l->setStyleSheet("color: #000080;");
        l->move(20, y);
        l->adjustSize();
    };
    titre("Derniers fichiers:", 380);
    titre("Derniers dossiers:", 520);
    auto lien = [&](const std::string& nom, int numero, int y, bool fichier) {
        auto* l = new QLabel(zone);
        l->setObjectName(QString::fromStdString(nom));
        QFont f("Arial");
        f.setPointSize(16);
        l->setFont(f);
        l->setStyleSheet(fichier ? "color: #0000FF;" : "color: #87CEEB;");
        l->setCursor(Qt::PointingHandCursor);
        l->move(40, y);
        // Files and folders share the numbers 1 to 3, so the filter needs the object name too to
        // tell LabelF2 from LabelD2.
        l->setProperty("numero", numero);
        if (filtre != nullptr)
            l->installEventFilter(filtre);
        return l;
    };
    // Rows are 30 pixels apart: i = 2 puts LabelF3 at y 475, above the folders' heading at 520,
    // and LabelD3 at y 615.
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        fichiers[k] = lien("LabelF" + std::to_string(i + 1), i + 1, 415 + 30 * i, true);
        dossiers[k] = lien("LabelD" + std::to_string(i + 1), i + 1, 555 + 30 * i, false);
    }
}

void MontrerDerniersFichiers(const std::array<std::string, 3>& liste,
                             const std::array<QAction*, 3>& commandes,
                             const std::array<QLabel*, 3>& liens) {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& f = liste[i];
        if (commandes[i] != nullptr) {
            commandes[i]->setText(QString::fromStdString(TexteBoutonDernier(f)));
            commandes[i]->setVisible(!f.empty());
        }
        if (liens[i] != nullptr) {
            liens[i]->setText(QString::fromStdString(f));
            // No layout manages these labels, so without this a longer path would be cut off.
            liens[i]->adjustSize();
            liens[i]->setVisible(!f.empty());
        }
    }
}

void MontrerDerniersDossiers(const std::array<std::string, 3>& liste,
                             const std::array<QLabel*, 3>& liens) {
    for (std::size_t i = 0; i < 3; ++i)
        if (liens[i] != nullptr) {
            liens[i]->setText(QString::fromStdString(liste[i]));
            liens[i]->adjustSize();
            liens[i]->setVisible(!liste[i].empty());
        }
}

} // namespace document
