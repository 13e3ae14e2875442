/*
 * Translates Qt controls by looking up their French text in a table. The first pass over a control
 * stores its French text in a dynamic property, and later passes start from that copy, so
 * languages can be changed in any order. SetLanguage turns the checked button into the current
 * language, then runs the function that each window registered with Lier; a window leaves the list
 * when it is destroyed.
 */
#include "scene3d/ui/orbisk_translation.h"

#include "foundation/ui/folder_choice.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace scene3d {

const std::vector<TTexte3>& TextesControles() {
    // Each row is French, Spanish, English. The French text is the key and must equal the
    // control's text to the letter: "&Aide" is found, "Aide" is not.
    static const std::vector<TTexte3> textes = {
        {"Langue / Langage", "Idioma / Language", "Language / Idioma"},
        {"Logiciel", "Programa", "Software"},
        {"Fichiers Pack", "Archivos Pack", "Pack files"},
        {"Lire kv3d_pack.dat", "Leer kv3d_pack.dat", "Read kv3d_pack.dat"},
        {"Lire kv3d_packperso.dat", "Leer kv3d_packperso.dat", "Read kv3d_packperso.dat"},
        {"Lire 3dpack.dat", "Leer 3dpack.dat", "Read 3dpack.dat"},
        {"Lire 3dusrpac.dat", "Leer 3dusrpac.dat", "Read 3dusrpac.dat"},
        {"Lire ce fichier Pack", "Leer este archivo Pack", "Read this Pack file"},
        {"Editer le fichier pack", "Editar el archivo pack", "Edit the pack file"},
        {"Créer une liste des modèles 3D", "Crear una lista de los modelos 3D",
         "Create a list of 3D models"},
        {"Recherche", "Búsqueda", "Search"},
        {"Chercher", "Buscar", "Find"},
        {"Suivant", "Siguiente", "Next"},
        {"Effacer", "Borrar", "Clear"},
        {"Copier", "Copiar", "Copy"},
        {"Coller", "Pegar", "Paste"},
        {"Champ:", "Campo:", "Field:"},
        {"Modifier", "Modificar", "Modify"},
        {"Insérer", "Insertar", "Insert"},
        {"Supprimer", "Suprimir", "Delete"},
        {"Choisir...", "Escoger...", "Choose..."},
        {"Champs", "Campos", "Fields"},
        {"Image 3D", "Imagen 3D", "3D picture"},
        {"Dossiers", "Carpetas", "Folders"},
        {"Exécutable PovRay", "Ejecutable PovRay", "PovRay executable"},
        {"Images 3D (*.PNG/JPG)", "Imágenes 3D (*.PNG/JPG)", "3D pictures (*.PNG/JPG)"},
        {"Fichiers Pack (*.DAT)", "Archivos Pack (*.DAT)", "Pack files (*.DAT)"},
        {"Créer fichier (*.pov)", "Crear archivo (*.pov)", "Create file (*.pov)"},
        {"Générer l'image", "Generar la imagen", "Render the picture"},
        {"Créer tous les pack", "Crear todos los pack", "Create all the packs"},
        {"A propos de", "Acerca de", "About"},
        {"&Aide", "&Ayuda", "&Help"},
        {"&Fermer", "&Cerrar", "&Close"},
        {"Monter la ligne sélectionnée", "Subir la línea seleccionada", "Move the selected line up"},
        {"Descendre la ligne sélectionnée", "Bajar la línea seleccionada",
         "Move the selected line down"},
    };
    return textes;
}

namespace {

const char* const kProprieteFrancais = "kvTexteFrancais";
const char* const kProprieteBulle = "kvBulleFrancaise";

// Unknown text comes back unchanged, which the label branch of TraduireControles uses to tell
// table texts from values.
std::string Traduction(const std::string& francais) {
    for (const TTexte3& t : TextesControles())
        if (francais == t.Francais)
            return Texte(t);
    return francais;
}

// The control's French text (kept at its first translation), then its text
// in the current language.
template <class Lire, class Ecrire>
void TraduireTexte(QObject& objet, const char* propriete, Lire lire, Ecrire ecrire) {
    // Without the stored copy, a button already showing "Next" would be looked up under that word
    // at the next change, not be found, and stay English. Captions therefore have to be set before
    // the first pass.
    QVariant francais = objet.property(propriete);
    if (!francais.isValid()) {
        francais = lire();
        objet.setProperty(propriete, francais);
    }
    ecrire(QString::fromStdString(Traduction(francais.toString().toStdString())));
}

} // namespace

void TraduireControles(QWidget& fenetre) {
    // findChildren goes down through all descendants but leaves out the window itself, hence the
    // extra entry.
    QList<QWidget*> controles = fenetre.findChildren<QWidget*>();
    controles.push_back(&fenetre);
    for (QWidget* w : controles) {
        if (!w->toolTip().isEmpty() || w->property(kProprieteBulle).isValid())
            TraduireTexte(*w, kProprieteBulle, [w] { return w->toolTip(); },
                          [w](const QString& t) { w->setToolTip(t); });
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            TraduireTexte(*b, kProprieteFrancais, [b] { return b->text(); },
                          [b](const QString& t) { b->setText(t); });
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            TraduireTexte(*g, kProprieteFrancais, [g] { return g->title(); },
                          [g](const QString& t) { g->setTitle(t); });
        else if (auto* l = qobject_cast<QLabel*>(w)) {
            // Only the labels whose French text is in the table: the others
            // show values the window sets itself.
            const QVariant f = l->property(kProprieteFrancais);
            const QString francais = f.isValid() ? f.toString() : l->text();
            // "Champ:" is left alone while the language is French, since its translation is the
            // same; in English it becomes "Field:" and is recorded. Back in French the two texts
            // are equal again, and only the valid property makes the label be rewritten.
            if (Traduction(francais.toStdString()) != francais.toStdString() || f.isValid())
                TraduireTexte(*l, kProprieteFrancais, [francais] { return francais; },
                              [l](const QString& t) { l->setText(t); });
        } else if (auto* onglets = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < onglets->count(); ++i) {
                QWidget* page = onglets->widget(i);
                // Tab titles belong to the QTabWidget, so the French title is kept on the page,
                // under its own property name so that it can't clash with the page's own text.
                TraduireTexte(*page, "kvOngletFrancais", [onglets, i] { return onglets->tabText(i); },
                              [onglets, i](const QString& t) { onglets->setTabText(i, t); });
            }
        }
    }
}

TFTrad::TFTrad(QObject* parent) : QObject(parent) {}

void TFTrad::SetLanguage(const QRadioButton* francais, const QRadioButton* english,
                         const QRadioButton* spanish) {
    int langue = 0;
    if (francais && francais->isChecked())
        langue = kFrancais;
    else if (english && english->isChecked())
        langue = kAnglais;
    else if (spanish && spanish->isChecked())
        langue = kEspagnol;
    if (langue == 0)
        return;
    // Set first, because the bound functions translate into the current language. They must not
    // bind or destroy a bound window, which would change liens_ during the loop.
    DefinirLangueInterface(langue);
    for (const TLien& l : liens_)
        l.Traduire();
}

void TFTrad::Lier(QObject* fenetre, std::function<void()> traduire) {
    liens_.push_back({fenetre, std::move(traduire)});
    // The pointer is only compared, never dereferenced, as the window is already being destroyed
    // when this signal arrives.
    connect(fenetre, &QObject::destroyed, this, [this, fenetre] {
        std::erase_if(liens_, [fenetre](const TLien& l) { return l.Fenetre == fenetre; });
    });
}

std::string TFTrad::SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                                    const std::string& ATitle) {
    // A file access failure counts as a cancelled choice.
    try {
        return foundation::SelectionnerDir(AOwner, ADirInitial, ATitle, false);
    } catch (const std::ios_base::failure&) {
        return ADirInitial;
    }
}

TFTrad& FTrad() {
    // Never deleted, so it outlives the windows bound to it.
    static TFTrad* trad = new TFTrad;
    return *trad;
}

} // namespace scene3d
