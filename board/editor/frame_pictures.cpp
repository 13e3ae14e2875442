#include "board/editor/frame_pictures.h"

#include "foundation/ui/internet_dialog.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <vector>

namespace editor {

namespace {

constexpr std::array<const char*, 20> kNoms{
    "OK",        "PISTE", "ANGLE", "GUIDE",    "BORDURE",  "BORDUREA", "BORDURED",
    "COMPOSANT", "PLAN",  "PLANA", "PLAND",    "TEXTE",    "CADRE",    "REF",
    "MAIN",      "IMAGE", "ZOOM",  "DEPLACER", "MODIFIER", "SUPRIMER"};

// A cross-hair with its hot spot at the centre and a small mark of the mode
// at the lower right: the mode's initials, and "+" or "-" for the cursors
// that add or delete corners.
QCursor Dessiner(int n) {
    const std::string nom = kNoms[static_cast<std::size_t>(n - kPremierCurseur)];
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int trait = 0; trait < 2; ++trait) {
        p.setPen(QPen(trait == 0 ? Qt::white : Qt::black, trait == 0 ? 3 : 1));
        p.drawLine(15, 2, 15, 12);
        p.drawLine(15, 18, 15, 28);
        p.drawLine(2, 15, 12, 15);
        p.drawLine(18, 15, 28, 15);
    }
    std::string marque = nom.substr(0, 2);
    if (nom.size() > 1 && (nom.back() == 'A' || nom.back() == 'D') && nom != "PLAN")
        marque = nom.substr(0, 1) + (nom.back() == 'A' ? "+" : "-");
    QFont police("Arial");
    police.setPixelSize(8);
    police.setBold(true);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(QRect(17, 20, 15, 11), Qt::AlignCenter, QString::fromStdString(marque));
    p.setPen(Qt::black);
    p.drawText(QRect(16, 19, 15, 11), Qt::AlignCenter, QString::fromStdString(marque));
    p.end();
    return QCursor(image, 15, 15);
}

void TexteTroisFois(QPainter& p, int x, int y, const QString& texte) {
    p.setPen(Qt::white);
    p.drawText(x, y, texte);
    p.setPen(Qt::black);
    p.drawText(x - 2, y - 2, texte);
    p.setPen(QColor(0xAB, 0xAB, 0xAB)); // the workspace colour
    p.drawText(x - 1, y - 1, texte);
}

} // namespace

std::string NomCurseur(int n) {
    if (n < kPremierCurseur || n > kDernierCurseur)
        return {};
    return kNoms[static_cast<std::size_t>(n - kPremierCurseur)];
}

const QCursor& Curseur(int n) {
    static const std::vector<QCursor> curseurs = [] {
        std::vector<QCursor> r;
        for (int i = kPremierCurseur; i <= kDernierCurseur; ++i)
            r.push_back(Dessiner(i));
        return r;
    }();
    static const QCursor fleche(Qt::ArrowCursor);
    if (n < kPremierCurseur || n > kDernierCurseur)
        return fleche;
    return curseurs[static_cast<std::size_t>(n - kPremierCurseur)];
}

void PeindreEcranAccueil(QPainter& p, const QSize& taille, const std::string& version) {
    p.save();
    p.fillRect(QRect(QPoint(0, 0), taille), QColor(0x80, 0x80, 0x80));
    // Text positions are those of the top of the text, as on the platform
    // the start screen comes from.
    QFont police("Arial");
    police.setPointSize(30);
    police.setBold(true);
    police.setItalic(true);
    p.setFont(police);
    const int ascent1 = p.fontMetrics().ascent();
    TexteTroisFois(p, 50, 80 + ascent1, "Korvalin");
    police.setPointSize(15);
    police.setItalic(false);
    p.setFont(police);
    TexteTroisFois(p, 80, 140 + p.fontMetrics().ascent(), QString::fromStdString(version));
    police.setPointSize(10);
    police.setBold(false);
    p.setFont(police);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    std::vector<std::string> lignes{foundation::editeur::TexteAuteur()};
    for (const std::string& l : foundation::editeur::LignesSociete())
        lignes.push_back(l);
    lignes.resize(5);
    lignes.push_back(std::string("Mail: ") + foundation::editeur::kAdresseMail);
    lignes.push_back(std::string("Web: ") + foundation::editeur::kSiteWeb);
    const int ascent = p.fontMetrics().ascent();
    for (std::size_t i = 0; i < lignes.size(); ++i)
        p.drawText(20, 220 + 20 * static_cast<int>(i) + ascent, QString::fromStdString(lignes[i]));
    p.restore();
}

} // namespace editor
