// The one kit that builds the small controls of the dialogs. Every control
// gets its name (objectName, by which the dialog-state file and the tests
// find it) and its French caption at creation. The name and the caption are
// of distinct types, so that one cannot stand where the other is expected:
// a name is always written `Nom("CB1")`, a caption is any text.
//
// Beside the builders, a table that binds a dialog's controls to the fields
// of the record the dialog shows and fills (TLiaisons).
#pragma once

#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace foundation {

// A control's name (its objectName). Never made from a text by itself.
class Nom {
public:
    explicit Nom(const char* nom) : v(QString::fromUtf8(nom)) {}
    explicit Nom(const std::string& nom) : v(QString::fromStdString(nom)) {}
    explicit Nom(const QString& nom) : v(nom) {}
    QString v;
};

// The name of a control that the dialog-state file and the tests never look for.
inline Nom SansNom() {
    return Nom("");
}

// A control's caption (UTF-8 texts and QString alike).
class Libelle {
public:
    Libelle() = default;
    Libelle(const char* texte) : v(QString::fromUtf8(texte)) {}
    Libelle(const std::string& texte) : v(QString::fromStdString(texte)) {}
    Libelle(const QString& texte) : v(texte) {}
    QString v;
};

// Where a new control goes: its parent, and the layout it is added to when
// one is given.
struct TPlace {
    TPlace(QWidget* parent) : Parent(parent) {}
    TPlace(QWidget* parent, QBoxLayout* disposition) : Parent(parent), Disposition(disposition) {}
    QWidget* Parent;
    QBoxLayout* Disposition = nullptr;
};

// The vertical layout of a widget, made at the first call (a widget laid out
// otherwise is not asked for it).
QVBoxLayout* Disposition(QWidget* w);
// The place inside a widget's vertical layout.
TPlace Dans(QWidget* w);

// Names any control or object the builders below do not make.
template <class W> W* Nomme(W* w, const Nom& nom) {
    w->setObjectName(nom.v);
    return w;
}
// A control's tooltip.
template <class W> W* Bulle(W* w, const Libelle& bulle) {
    w->setToolTip(bulle.v);
    return w;
}

QCheckBox* Case(const TPlace& place, const Nom& nom, const Libelle& texte, bool coche = false);
QRadioButton* Radio(const TPlace& place, const Nom& nom, const Libelle& texte, bool coche = false);
QPushButton* Bouton(const TPlace& place, const Nom& nom, const Libelle& texte);
QToolButton* BoutonOutil(const TPlace& place, const Nom& nom, const Libelle& texte);
QGroupBox* Groupe(const TPlace& place, const Nom& nom, const Libelle& titre);
// A group box with a vertical layout for its controls.
QGroupBox* GroupeVertical(const TPlace& place, const Nom& nom, const Libelle& titre);
QLabel* Etiquette(const TPlace& place, const Nom& nom, const Libelle& texte = {});
QLineEdit* Edition(const TPlace& place, const Nom& nom);
QComboBox* Liste(const TPlace& place, const Nom& nom);
TColorPanel* Couleur(const TPlace& place, const Nom& nom, platform::TColor couleur);
// A radio button on one row behind its colour legend; a click on the legend
// checks the button when it is enabled (no colour dialog). The legend is
// handed back through `legende` when asked.
QRadioButton* RadioLegende(const TPlace& place, const Nom& nom, const Libelle& texte,
                           const Nom& nomLegende, platform::TColor couleur,
                           TColorPanel** legende = nullptr, bool coche = false);

// Two columns side by side at the end of a layout, each holding its controls
// at its top: for a dialog or a page that would be taller than a small screen.
struct TColonnes {
    QVBoxLayout* Gauche;
    QVBoxLayout* Droite;
};
TColonnes DeuxColonnes(QBoxLayout* disposition, int etirementDroite = 0);

// A page of a page control.
QWidget* Page(TJppPageControl* jpp, const Nom& nom, const Libelle& titre);
// A page whose controls go into the returned widget (with a vertical
// layout); the page asks for the room of its controls, and scrolls only
// where the dialog cannot be given that room.
QWidget* PageDefilante(TJppPageControl* jpp, const Nom& nom, const Libelle& titre);

// How a number entry is set up: caption, unit, limits, step and decimals
// (none: a whole number); its value and the width of its caption column
// when given.
struct TReglageNombre {
    Libelle Texte = {};
    std::string Unite = {};
    double Min = 0;
    double Max = 0;
    double Pas = 1;
    int Decimales = 0;
    std::optional<double> Valeur = {};
    int LargeurTexte = 0;
    // The same setting with another caption and value.
    TReglageNombre Avec(const Libelle& texte, double valeur) const {
        TReglageNombre r = *this;
        r.Texte = texte;
        r.Valeur = valeur;
        return r;
    }
};
TSaisieNombre* Nombre(const TPlace& place, const Nom& nom, const TReglageNombre& reglage);

// The text of a line edit.
std::string Texte(const QLineEdit* e);

// The field of a record, as a function that any captureless lambda gives:
// KV_CHAMP(Demarre.CVis.Past).
#define KV_CHAMP(champ)                                                                            \
    [](auto& r) -> auto& {                                                                         \
        return r.champ;                                                                            \
    }

// A table that binds controls to the fields of a record R: Charger shows the
// fields in the controls, Lire writes the controls back into the fields.
template <class R> class TLiaisons {
public:
    template <class T> using TChamp = T& (*)(R&);

    // A check box (or a lone radio button) for a yes/no field.
    void Case(QAbstractButton* c, TChamp<bool> champ) {
        Lier(
            c, [c, champ](R& r) { c->setChecked(champ(r)); },
            [c, champ](R& r) { champ(r) = c->isChecked(); });
    }
    void Cases(std::initializer_list<std::pair<QAbstractButton*, TChamp<bool>>> cases) {
        for (const auto& [c, champ] : cases)
            Case(c, champ);
    }
    void Reel(TSaisieNombre* sn, TChamp<double> champ) {
        Lier(
            sn, [sn, champ](R& r) { sn->SetValeurR(champ(r)); },
            [sn, champ](R& r) { champ(r) = sn->ValeurR(); });
    }
    template <class T> void Entier(TSaisieNombre* sn, TChamp<T> champ) {
        Lier(
            sn, [sn, champ](R& r) { sn->SetValeurI(static_cast<int32_t>(champ(r))); },
            [sn, champ](R& r) { champ(r) = static_cast<T>(sn->ValeurI()); });
    }
    void Edition(QLineEdit* e, TChamp<std::string> champ);
    // A list's position.
    void Index(QComboBox* cb, TChamp<int> champ) {
        Lier(
            cb, [cb, champ](R& r) { cb->setCurrentIndex(champ(r)); },
            [cb, champ](R& r) { champ(r) = cb->currentIndex(); });
    }
    void Couleur(TColorPanel* p, TChamp<platform::TColor> champ) {
        Lier(
            p, [p, champ](R& r) { p->SetColor(champ(r)); },
            [p, champ](R& r) { champ(r) = p->Color(); });
    }
    // Buttons that each stand for one value of a field; when none is checked
    // the field takes `defaut`, or keeps its value without one.
    template <class T>
    void Choix(std::initializer_list<std::pair<QAbstractButton*, T>> boutons,
               std::optional<T> defaut, TChamp<std::type_identity_t<T>> champ) {
        std::vector<std::pair<QAbstractButton*, T>> b(boutons);
        Lier(
            b.front().first,
            [b, champ](R& r) {
                for (const auto& [bouton, valeur] : b)
                    bouton->setChecked(champ(r) == valeur);
            },
            [b, defaut, champ](R& r) {
                for (const auto& [bouton, valeur] : b)
                    if (bouton->isChecked()) {
                        champ(r) = valeur;
                        return;
                    }
                if (defaut)
                    champ(r) = *defaut;
            });
    }

    // Shows the record's fields (the record is a working copy).
    void Charger(R r) const {
        for (const TLiaison& l : liaisons_)
            l.Montrer(r);
    }
    void Lire(R& r) const {
        for (const TLiaison& l : liaisons_)
            l.Lire(r);
    }
    // The bound control of that name (the first control of a choice).
    QWidget* Controle(const QString& nom) const {
        for (const TLiaison& l : liaisons_)
            if (l.Controle->objectName() == nom)
                return l.Controle;
        return nullptr;
    }

private:
    struct TLiaison {
        QWidget* Controle;
        std::function<void(R&)> Montrer;
        std::function<void(R&)> Lire;
    };
    void Lier(QWidget* c, std::function<void(R&)> montrer, std::function<void(R&)> lire) {
        liaisons_.push_back({c, std::move(montrer), std::move(lire)});
    }
    std::vector<TLiaison> liaisons_;
};

template <class R> void TLiaisons<R>::Edition(QLineEdit* e, TChamp<std::string> champ) {
    Lier(
        e, [e, champ](R& r) { e->setText(QString::fromStdString(champ(r))); },
        [e, champ](R& r) { champ(r) = Texte(e); });
}

// The kit's names for the dialogs of the other folders:
// `using namespace foundation::kit;`.
namespace kit {
using foundation::Bouton;
using foundation::BoutonOutil;
using foundation::Bulle;
using foundation::Case;
using foundation::Couleur;
using foundation::Dans;
using foundation::DeuxColonnes;
using foundation::Disposition;
using foundation::Edition;
using foundation::Etiquette;
using foundation::Groupe;
using foundation::GroupeVertical;
using foundation::Libelle;
using foundation::Liste;
using foundation::Nom;
using foundation::Nombre;
using foundation::Nomme;
using foundation::Page;
using foundation::PageDefilante;
using foundation::Radio;
using foundation::SansNom;
using foundation::TColonnes;
using foundation::Texte;
using foundation::TLiaisons;
using foundation::TPlace;
using foundation::TReglageNombre;
} // namespace kit

} // namespace foundation
