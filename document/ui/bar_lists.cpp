/*
 * Draws captions over combo boxes, maps step indexes to list positions around the separators, and
 * keeps the window list in step with living windows. Selections made by code block the list's
 * signals, so handlers do not mistake them for a user's choice.
 */
#include "document/ui/bar_lists.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace document {

void TListeBarre::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

// The style option is a copy, so replacing its text and icon changes what is drawn while the
// list's current entry stays as it was.
void TListeBarre::paintEvent(QPaintEvent* event) {
    if (caption_.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = caption_;
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

QString CaptionListe(const QComboBox* liste) {
    // TListeBarre declares no Q_OBJECT, so dynamic_cast has to tell it from a plain list.
    const auto* l = dynamic_cast<const TListeBarre*>(liste);
    return l != nullptr && !l->Caption().isEmpty() ? l->Caption() : liste->currentText();
}

void DefinirCaptionListe(QComboBox* liste, const std::string& caption) {
    if (auto* l = dynamic_cast<TListeBarre*>(liste))
        l->SetCaption(QString::fromStdString(caption));
}

void SelectionnerSansSignal(QComboBox* liste, int position) {
    const QSignalBlocker bloque(liste);
    liste->setCurrentIndex(position);
}

// Valid for perso above 7. With perso 10 the separators sit at positions 7 and 11, so index 6
// stays 6, 9 gives 10 and 10 gives 12.
int PositionPas(int index, int perso) {
    return index < 7 ? index : index < perso ? index + 1 : index + 2;
}

int IndexPas(int position, int perso) {
    return position <= 7 ? position : position <= perso ? position - 1 : position - 2;
}

void RemplirListePas(QComboBox* liste, const std::vector<std::string>& textes, int perso) {
    // Read before clear, which resets the current index to -1. If nothing was selected or the new
    // list is too short, the first entry is taken.
    const int position = liste->currentIndex();
    const QSignalBlocker bloque(liste);
    liste->clear();
    for (int i = 0; i < static_cast<int>(textes.size()); ++i) {
        if (perso > 0 && (i == 7 || i == perso))
            liste->insertSeparator(liste->count());
        liste->addItem(QString::fromStdString(textes[static_cast<std::size_t>(i)]));
    }
    liste->setCurrentIndex(position >= 0 && position < liste->count() ? position : 0);
}

void MontrerPas(QComboBox* liste, const std::vector<std::string>& textes, int index, int perso,
                const char* prefixe, const char* hint, std::string& texte) {
    if (index < 0 || index >= static_cast<int>(textes.size()))
        return;
    texte = textes[static_cast<std::size_t>(index)];
    DefinirCaptionListe(liste, prefixe + texte);
    liste->setToolTip(hint);
    // The position fits if the list was filled by RemplirListePas with the same texts and perso.
    SelectionnerSansSignal(liste, PositionPas(index, perso));
}

} // namespace document

namespace document {

// Entries are matched by window pointer, not by name, so two windows may share a name. A rename
// returns before the connect, which keeps it to one connection per entry.
void ActualiserListeFenetres(QComboBox* liste, QObject* fenetre, const std::string& nom) {
    for (int i = 0; i < liste->count(); ++i)
        if (liste->itemData(i).value<QObject*>() == fenetre) {
            liste->setItemText(i, QString::fromStdString(nom));
            return;
        }
    liste->addItem(QString::fromStdString(nom), QVariant::fromValue<QObject*>(fenetre));
    // With liste as context, the connection ends if the list goes first. By the time destroyed is
    // emitted the window is mostly torn down, so o serves just for comparing addresses.
    QObject::connect(fenetre, &QObject::destroyed, liste, [liste](QObject* o) {
        // Going backwards keeps the remaining indexes right after a removal.
        for (int i = liste->count() - 1; i >= 0; --i)
            if (liste->itemData(i).value<QObject*>() == o)
                liste->removeItem(i);
    });
}

} // namespace document
