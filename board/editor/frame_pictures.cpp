/*
 * Makes the cursors of the editing modes from short text marks, hands them out by slot number, and
 * has the document kit paint the start screen. Slots become array indexes by subtracting
 * kPremierCurseur, so both lookups check the range first.
 */
#include "board/editor/frame_pictures.h"

#include "document/ui/mdi_area.h"

#include <QColor>

#include <array>
#include <vector>

namespace editor {

namespace {

// The size must match the slots: 24 - 5 + 1 = 20.
constexpr std::array<const char*, 20> kNoms{
    "OK",        "PISTE", "ANGLE", "GUIDE",    "BORDURE",  "BORDUREA", "BORDURED",
    "COMPOSANT", "PLAN",  "PLANA", "PLAND",    "TEXTE",    "CADRE",    "REF",
    "MAIN",      "IMAGE", "ZOOM",  "DEPLACER", "MODIFIER", "SUPRIMER"};

// The mode's initials, and "+" or "-" for the cursors that add or delete
// corners.
QCursor Dessiner(int n) {
    const std::string nom = kNoms[static_cast<std::size_t>(n - kPremierCurseur)];
    std::string marque = nom.substr(0, 2);
    // "PLANA" becomes "P+" and "BORDURED" becomes "B-", while "PISTE" keeps "PI".
    if (nom.size() > 1 && (nom.back() == 'A' || nom.back() == 'D') && nom != "PLAN")
        marque = nom.substr(0, 1) + (nom.back() == 'A' ? "+" : "-");
    return document::DessinerCurseur(marque);
}

} // namespace

std::string NomCurseur(int n) {
    if (n < kPremierCurseur || n > kDernierCurseur)
        return {};
    return kNoms[static_cast<std::size_t>(n - kPremierCurseur)];
}

const QCursor& Curseur(int n) {
    // Built on the first call because cursors need a running QGuiApplication. The vector does not
    // change afterwards, so the references returned stay valid.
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
    // The relief is the workspace colour.
    document::PeindreFondMDI(p, taille, "Korvalin", version, QColor(0xAB, 0xAB, 0xAB));
}

} // namespace editor
