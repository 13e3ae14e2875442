// Small builders of the export dialogs' controls: each control gets its name
// (objectName, by which the dialog-state file and the tests find it) and its
// French text at creation.
#pragma once

#include "foundation/files_folders.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <string>

namespace render::ui_controls {

template <class W> W* Nomme(W* w, const char* nom) {
    w->setObjectName(nom);
    return w;
}

inline QCheckBox* Case(QWidget* parent, const char* nom, const std::string& texte, bool coche) {
    auto* c = Nomme(new QCheckBox(QString::fromStdString(texte), parent), nom);
    c->setChecked(coche);
    return c;
}

inline QRadioButton* Radio(QWidget* parent, const char* nom, const std::string& texte, bool coche) {
    auto* r = Nomme(new QRadioButton(QString::fromStdString(texte), parent), nom);
    r->setChecked(coche);
    return r;
}

inline QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte) {
    return Nomme(new QPushButton(QString::fromUtf8(texte), parent), nom);
}

inline QGroupBox* Groupe(QWidget* parent, const char* nom, const char* titre) {
    return Nomme(new QGroupBox(QString::fromUtf8(titre), parent), nom);
}

inline QWidget* Page(foundation::TJppPageControl* jpp, const char* nom, const char* titre) {
    auto* p = Nomme(new QWidget(jpp), nom);
    jpp->addTab(p, QString::fromUtf8(titre));
    return p;
}

// A number entry with its caption and unit, its limits, step, decimals and
// value.
inline foundation::TSaisieNombre* Nombre(QWidget* parent, const char* nom, const char* texte,
                                         const char* unite, double min, double max, double pas,
                                         int decimales, double valeur) {
    auto* sn = Nomme(new foundation::TSaisieNombre(parent), nom);
    sn->SetTexte1(texte);
    sn->SetTexte2(unite);
    sn->SetAfficherT2(unite[0] != '\0');
    sn->SetMode(decimales > 0 ? foundation::TModeSN::mReal : foundation::TModeSN::mLongint);
    sn->SetNegatif(min < 0);
    sn->SetMin(min);
    sn->SetMax(max);
    sn->SetVInc(pas);
    sn->SetNbDecimale(decimales);
    sn->SetValeurR(valeur);
    return sn;
}

// The installed picture of an OK, Cancel or Help button, when there is one.
inline void ChargerGlyphe(QPushButton* bouton, foundation::TGenreBouton genre) {
    const std::string fichier = foundation::FichierGlypheBouton(genre);
    if (!fichier.empty())
        bouton->setIcon(QIcon(QString::fromStdString(fichier)));
}

inline std::string Texte(const QLineEdit* e) {
    return e->text().toStdString();
}

} // namespace render::ui_controls
