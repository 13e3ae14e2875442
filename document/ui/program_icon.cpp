/*
 * Finds icons for the program window and for the actions of a frame. PoserIconesBarres matches
 * actions to a table by object name and gets each picture from IconeBarre, which tries the icon
 * theme first and an SVG file of the data folder second. The theme is settled once, on the first
 * IconeBarre call, so the application object must exist by then.
 */
#include "document/ui/program_icon.h"

#include "foundation/folder_options.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include <cstring>
#include <filesystem>

namespace document {

namespace {

// The error_code overload makes a failed lookup return false instead of throwing.
bool Existe(const std::string& chemin) {
    std::error_code ec;
    return std::filesystem::is_regular_file(chemin, ec);
}

// The desktop's icon theme, or the one installed with the programs when
// the desktop names none.
void ChoisirThemeIcones() {
    // The desktop's icon folders, which not every platform plug-in names.
    QStringList chemins = QIcon::themeSearchPaths();
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (!chemins.contains(d + "/icons"))
            chemins.append(d + "/icons");
    // Set before the theme name, so that Adwaita is also looked for in the added folders.
    QIcon::setThemeSearchPaths(chemins);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == "hicolor")
        QIcon::setThemeName("Adwaita");
}

} // namespace

void PoserIconeProgramme(const std::string& nom) {
    const std::string chemin = foundation::DossierDonneesProgramme() + "icons/" + nom + ".svg";
    if (Existe(chemin))
        QApplication::setWindowIcon(QIcon(QString::fromStdString(chemin)));
}

QIcon IconeBarre(const char* theme, const char* fichier) {
    static const bool themeChoisi = (ChoisirThemeIcones(), true);
    (void)themeChoisi;
    if (theme != nullptr && *theme != 0 && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    if (fichier != nullptr && *fichier != 0) {
        const std::string chemin =
            foundation::DossierDonneesProgramme() + "icons/barres/" + fichier + ".svg";
        if (Existe(chemin))
            return QIcon(QString::fromStdString(chemin));
    }
    return {};
}

void PoserIconesBarres(QWidget& cadre, std::span<const TIconeAction> icones) {
    for (QAction* a : cadre.findChildren<QAction*>()) {
        const QByteArray nom = a->objectName().toUtf8();
        for (const TIconeAction& i : icones)
            if (std::strcmp(i.Action, nom.constData()) == 0) {
                // The search goes on after a match: if the table names an action twice, the last
                // entry that yields a picture wins. A null icon leaves the action's present one in
                // place.
                const QIcon icone = IconeBarre(i.Theme, i.Fichier);
                if (!icone.isNull())
                    a->setIcon(icone);
            }
    }
}

} // namespace document
