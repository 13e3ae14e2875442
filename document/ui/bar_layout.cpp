#include "document/ui/bar_layout.h"

#include "foundation/message.h"
#include "platform/ini_file.h"

#include <QByteArray>
#include <QMainWindow>

#include <exception>

namespace document {

void ChargerDispositionBarres(QMainWindow& fenetre, const std::string& fichier) {
    try {
        const platform::IniFile ini(fichier);
        const std::string etat = ini.ReadString("Barres", "Etat", "");
        if (!etat.empty())
            fenetre.restoreState(QByteArray::fromHex(QByteArray::fromStdString(etat)));
    } catch (const std::exception&) {
        // A layout that cannot be read leaves the default layout.
    }
}

void SauverDispositionBarres(const QMainWindow& fenetre, const std::string& fichier) {
    try {
        platform::IniFile ini(fichier);
        ini.WriteString("Barres", "Etat", fenetre.saveState().toHex().toStdString());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

} // namespace document
