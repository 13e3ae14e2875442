#include "document/ui/program_icon.h"

#include "foundation/folder_options.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>

namespace document {

void PoserIconeProgramme(const std::string& nom) {
    const std::string chemin = foundation::DossierDonneesProgramme() + "icons/" + nom + ".svg";
    std::error_code ec;
    if (std::filesystem::is_regular_file(chemin, ec))
        QApplication::setWindowIcon(QIcon(QString::fromStdString(chemin)));
}

} // namespace document
