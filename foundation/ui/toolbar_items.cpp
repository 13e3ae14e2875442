/*
 * Keeps the registered main frame, writes a report of the command items in its bar manager, and
 * replaces item icons with bitmaps found under a path prefix. The frame pointer is null until
 * DefinirFenetrePrincipale sets it, so the report tests it before use. Listing and icon loading
 * both walk Items(), but just the listing drops separators and submenus through ItemCommande.
 */
#include "foundation/ui/toolbar_items.h"

#include "foundation/folder_options.h"
#include "foundation/report_page.h"
#include "foundation/text_file.h"
#include "foundation/version.h"
#include "platform/file_bytes.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

namespace foundation {

namespace {

// Returns a reference to the static pointer itself, so the setter can assign through it.
IFenetrePrincipale*& Fenetre() {
    static IFenetrePrincipale* fenetre = nullptr;
    return fenetre;
}

// The pixmap of the icon at that size, when it has one of its own.
QPixmap PixmapTaille(const QIcon& icone, int taille) {
    // An exact width is required because QIcon::pixmap would otherwise hand back a picture made
    // for another size. With no match the result is a null pixmap, which the caller skips.
    for (const QSize& s : icone.availableSizes())
        if (s.width() == taille)
            return icone.pixmap(s);
    return {};
}

} // namespace

IFenetrePrincipale* DefinirFenetrePrincipale(IFenetrePrincipale* fenetre) {
    IFenetrePrincipale* ancienne = Fenetre();
    Fenetre() = fenetre;
    return ancienne;
}

IFenetrePrincipale* FenetrePrincipale() {
    return Fenetre();
}

bool ItemCommande(const QAction* action) {
    return action != nullptr && !action->isSeparator() && action->menu() == nullptr;
}

void ListerItemsBarre(const IGestionnaireBarres& barManager, TStringList& liste) {
    for (const TItemBarre& item : barManager.Items()) {
        if (!ItemCommande(item.Action))
            continue;
        liste.Add(item.Categorie + ": " + "Nom" + ": " + item.Action->objectName().toStdString() +
                  " / " + "Titre" + ": " + item.Action->text().toStdString() + " " + "( " +
                  item.Action->statusTip().toStdString() + " )");
    }
}

void ListerIconesJournal() {
    TPageJournal& j = HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(SoftCourant(), "",
                std::string("Icônes personnelles") + " / " + "Lister les icônes");
    TStringList lignes;
    // With no frame registered the report is still produced, with its heading and no item lines.
    if (IFenetrePrincipale* f = FenetrePrincipale())
        ListerItemsBarre(f->BarManager(), lignes);
    for (const std::string& ligne : lignes)
        j.Texte(ligne, platform::clBlack, {});
    j.TerminerFin(true);
}

void ChargerGlypheItemBarre(QAction* item, const std::string& prefixe) {
    if (item == nullptr)
        return;
    // For the prefix "d/kv_" and an item named "Ouvrir", the files looked for are
    // "d/kv_Ouvrir_16.bmp" and "d/kv_Ouvrir_32.bmp".
    const std::string base = prefixe + item->objectName().toStdString();
    const std::string petit = base + "_16" + ".bmp";
    const std::string grand = base + "_32" + ".bmp";
    const bool avecPetit = platform::FichierExiste(petit);
    const bool avecGrand = platform::FichierExiste(grand);
    if (!avecPetit && !avecGrand)
        return;
    // The new icon is built from nothing, so the pictures to keep must be copied over from this
    // one.
    const QIcon ancienne = item->icon();
    QIcon icone;
    const QPixmap p16 =
        avecPetit ? QPixmap(QString::fromStdString(petit)) : PixmapTaille(ancienne, 16);
    const QPixmap p32 =
        avecGrand ? QPixmap(QString::fromStdString(grand)) : PixmapTaille(ancienne, 32);
    if (!p16.isNull())
        icone.addPixmap(p16);
    if (!p32.isNull())
        icone.addPixmap(p32);
    // Sizes the item had besides these two stay.
    for (const QSize& s : ancienne.availableSizes())
        if (s.width() != 16 && s.width() != 32)
            icone.addPixmap(ancienne.pixmap(s));
    item->setIcon(icone);
}

void ChargerGlyphesBarre(const IGestionnaireBarres& barManager, const std::string& prefixe) {
    for (const TItemBarre& item : barManager.Items())
        ChargerGlypheItemBarre(item.Action, prefixe);
}

std::string PrefixeGlyphesBarre() {
    return DossierParentExe() + "lang_FR/" + "kv_";
}

} // namespace foundation
