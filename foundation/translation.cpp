/*
 * Looks texts up by their exact French wording, in one map for each language other than French,
 * and falls back to the French text when nothing matches. The functions share one state, built at
 * first use: the active language and the maps. Traduire passes the active language to
 * TraduireVers, while AjouterTraductions adds to the same maps at run time. Nothing here locks
 * that state, so threads that change it and threads that read it must be kept apart by the
 * callers.
 */
#include "foundation/translation.h"

#include <map>

namespace foundation {

namespace {

// The transparent std::less<> lets find take a string_view directly, without building a
// std::string for each lookup.
struct TTables {
    int active = kLangueFrancais;
    // One table per language other than French (index langue - 2).
    std::vector<std::map<std::string, std::string, std::less<>>> tables;
};

// Texts of the shared windows: the common buttons, the report window, the
// coordinates window and the partner links dialog.
const std::vector<std::pair<std::string_view, std::string_view>> kEspagnol{
    {"OK", "Aceptar"},
    {"&OK", "&Aceptar"},
    {"Annuler", "Cancelar"},
    {"&Annuler", "&Cancelar"},
    {"Aide", "Ayuda"},
    {"&Aide", "A&yuda"},
    {"Oui", "Sí"},
    {"&Oui", "&Sí"},
    {"Non", "No"},
    {"&Non", "&No"},
    {"Fermer", "Cerrar"},
    {"&Fermer", "&Cerrar"},
    {"&Sauver ", "&Guardar "},
    {"Sauver le journal", "Guardar el informe"},
    {"Dans un dossier unique", "En una carpeta única"},
    {"Editer le fichier après la sauvegarde", "Editar el archivo después de guardarlo"},
    {"Editer après", "Editar después"},
    {"&Copier tout", "&Copiar todo"},
    {"&Copier sélection", "C&opiar selección"},
    {"Copier dans le presse papier", "Copiar en el portapapeles"},
    {"Avec mise en forme", "Con formato"},
    {"Editer", "Editar"},
    {"Ouvrir dans le navigateur", "Abrir en el navegador"},
    {"Aperçu", "Vista previa"},
    {"Aperçu avant impression", "Vista previa de impresión"},
    {"Page", "Página"},
    {"Mise en page avant impression", "Configurar la página antes de imprimir"},
    {"Imprimer", "Imprimir"},
    {"RAZ", "Borrar"},
    {"Début", "Inicio"},
    {"Fin", "Fin"},
    {"Zoom +", "Zoom +"},
    {"Zoom 100 %", "Zoom 100 %"},
    {"Zoom -", "Zoom -"},
    {"Coordonnées", "Coordenadas"},
    {"Changer: Touche O", "Cambiar: Tecla O"},
    {"Changer: Touche Q", "Cambiar: Tecla Q"},
    {"Grille fixe/flottante", "Rejilla fija/flotante"},
    {"Grille", "Rejilla"},
    {"Accrochage", "Ajuste"},
    {"Utilitaire en ligne / Site Internet TLM", "Utilidad en línea / Sitio web TLM"},
    {"Utilitaires en ligne", "Utilidades en línea"},
    {"Calcul de la largeur des pistes", "Cálculo del ancho de las pistas"},
    {"Code des couleurs des résistances", "Código de colores de las resistencias"},
    {"Marquage des résistances CMS", "Marcado de las resistencias CMS"},
    {"Site Internet", "Sitio web"},
    {"Choisir un dossier", "Elegir una carpeta"},
};

// The first call fills the Spanish table from kEspagnol, which is itself set up during static
// initialisation, so that call must come after it.
TTables& Tables() {
    static TTables t = [] {
        TTables r;
        // French needs no table: with two languages one map is made, and index 0 serves language
        // 2.
        r.tables.resize(static_cast<std::size_t>(NombreLangues() - 1));
        for (const auto& [fr, es] : kEspagnol)
            r.tables[0].insert_or_assign(std::string(fr), std::string(es));
        return r;
    }();
    return t;
}

} // namespace

// The order fixes the language numbers, the name at index i being language i + 1. The count and
// the number of tables follow from this list; a name added here starts with an empty table, so its
// texts stay French.
const std::vector<std::string>& NomsLangues() {
    static const std::vector<std::string> noms{"Francais", "Espagnol"};
    return noms;
}

int NombreLangues() {
    return static_cast<int>(NomsLangues().size());
}

int LangueActive() {
    return Tables().active;
}

// A refused number, such as 0 or 3 with two languages, leaves the active language as it was.
bool DefinirLangueActive(int langue) {
    if (langue < 1 || langue > NombreLangues())
        return false;
    Tables().active = langue;
    return true;
}

// Always false for French, which has no table. An entry equal to its French text, such as "Zoom
// +", still counts as existing.
bool TraductionExiste(std::string_view francais, int langue) {
    if (langue < 2 || langue > NombreLangues())
        return false;
    const auto& table = Tables().tables[static_cast<std::size_t>(langue - 2)];
    return table.find(francais) != table.end();
}

// French and numbers outside the list give the text back unchanged. The match is exact, ampersands
// and trailing spaces included: "Aide" in language 2 reads table 0 and gives "Ayuda", while
// "&Aide" has an entry of its own.
std::string TraduireVers(std::string_view francais, int langue) {
    if (langue < 2 || langue > NombreLangues())
        return std::string(francais);
    const auto& table = Tables().tables[static_cast<std::size_t>(langue - 2)];
    const auto it = table.find(francais);
    return it == table.end() ? std::string(francais) : it->second;
}

std::string Traduire(std::string_view francais) {
    return TraduireVers(francais, LangueActive());
}

// Does nothing for French or an unknown language. The texts are copied into the table, so the
// views need only last for the call.
void AjouterTraductions(int langue,
                        const std::vector<std::pair<std::string_view, std::string_view>>& textes) {
    if (langue < 2 || langue > NombreLangues())
        return;
    auto& table = Tables().tables[static_cast<std::size_t>(langue - 2)];
    for (const auto& [fr, trad] : textes)
        table.insert_or_assign(std::string(fr), std::string(trad));
}

} // namespace foundation
