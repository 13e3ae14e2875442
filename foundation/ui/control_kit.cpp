#include "foundation/ui/control_kit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace foundation {

namespace {

// Names a new control and adds it to the place's layout, if any.
template <class W> W* Placer(W* w, const TPlace& place, const Nom& nom) {
    Nomme(w, nom);
    if (place.Disposition != nullptr)
        place.Disposition->addWidget(w);
    return w;
}

} // namespace

QVBoxLayout* Disposition(QWidget* w) {
    if (w->layout() == nullptr)
        new QVBoxLayout(w);
    return static_cast<QVBoxLayout*>(w->layout());
}

TPlace Dans(QWidget* w) {
    return {w, Disposition(w)};
}

QCheckBox* Case(const TPlace& place, const Nom& nom, const Libelle& texte, bool coche) {
    auto* c = Placer(new QCheckBox(texte.v, place.Parent), place, nom);
    c->setChecked(coche);
    return c;
}

QRadioButton* Radio(const TPlace& place, const Nom& nom, const Libelle& texte, bool coche) {
    auto* r = Placer(new QRadioButton(texte.v, place.Parent), place, nom);
    r->setChecked(coche);
    return r;
}

QPushButton* Bouton(const TPlace& place, const Nom& nom, const Libelle& texte) {
    return Placer(new QPushButton(texte.v, place.Parent), place, nom);
}

QToolButton* BoutonOutil(const TPlace& place, const Nom& nom, const Libelle& texte) {
    auto* b = Placer(new QToolButton(place.Parent), place, nom);
    b->setText(texte.v);
    return b;
}

QGroupBox* Groupe(const TPlace& place, const Nom& nom, const Libelle& titre) {
    return Placer(new QGroupBox(titre.v, place.Parent), place, nom);
}

QGroupBox* GroupeVertical(const TPlace& place, const Nom& nom, const Libelle& titre) {
    auto* g = new QGroupBox(titre.v, place.Parent);
    new QVBoxLayout(g);
    return Placer(g, place, nom);
}

QLabel* Etiquette(const TPlace& place, const Nom& nom, const Libelle& texte) {
    return Placer(new QLabel(texte.v, place.Parent), place, nom);
}

QLineEdit* Edition(const TPlace& place, const Nom& nom) {
    return Placer(new QLineEdit(place.Parent), place, nom);
}

QComboBox* Liste(const TPlace& place, const Nom& nom) {
    return Placer(new QComboBox(place.Parent), place, nom);
}

TColorPanel* Couleur(const TPlace& place, const Nom& nom, platform::TColor couleur) {
    auto* p = Placer(new TColorPanel(place.Parent), place, nom);
    p->SetColor(couleur);
    return p;
}

QRadioButton* RadioLegende(const TPlace& place, const Nom& nom, const Libelle& texte,
                           const Nom& nomLegende, platform::TColor couleur, TColorPanel** legende,
                           bool coche) {
    auto* ligne = new QHBoxLayout;
    (place.Disposition != nullptr ? place.Disposition : Disposition(place.Parent))
        ->addLayout(ligne);
    TColorPanel* pan = Couleur({place.Parent, ligne}, nomLegende, couleur);
    QRadioButton* rb = Radio({place.Parent, ligne}, nom, texte, coche);
    ligne->addStretch(1);
    pan->AuClic = [rb] {
        if (rb->isEnabled())
            rb->setChecked(true);
    };
    if (legende != nullptr)
        *legende = pan;
    return rb;
}

TColonnes DeuxColonnes(QBoxLayout* disposition, int etirementDroite) {
    auto* colonnes = new QHBoxLayout;
    TColonnes c{new QVBoxLayout, new QVBoxLayout};
    colonnes->addLayout(c.Gauche);
    colonnes->addLayout(c.Droite, etirementDroite);
    c.Gauche->setAlignment(Qt::AlignTop);
    c.Droite->setAlignment(Qt::AlignTop);
    disposition->addLayout(colonnes);
    return c;
}

QWidget* Page(TJppPageControl* jpp, const Nom& nom, const Libelle& titre) {
    auto* p = Nomme(new QWidget(jpp), nom);
    jpp->addTab(p, titre.v);
    return p;
}

namespace {

// A scroll area that asks for the room of what it holds, so that the dialog
// lays its page out whole; it scrolls only where the dialog cannot be given
// that room.
class TDefilementAjuste : public QScrollArea {
public:
    explicit TDefilementAjuste(QWidget* parent) : QScrollArea(parent) {
        if (window() != this)
            window()->installEventFilter(this);
    }
    QSize sizeHint() const override { return Avec(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override {
        return Avec(widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize())
                             : QSize());
    }

protected:
    // The controls are put in after the area is laid out: each new layout
    // of what it holds asks the dialog again.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            DemanderPlace();
        // The texts a dialog puts in when it opens (a folder, a file name)
        // do not reach the layouts of a page never shown: once the dialog
        // has opened, the page is measured again.
        if (o == window() && o != this && e->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { Remesurer(); }, Qt::QueuedConnection);
        return QScrollArea::eventFilter(o, e);
    }
    // Texts put in while the page was hidden (a folder shown at opening)
    // are counted when it shows.
    void showEvent(QShowEvent* e) override {
        DemanderPlace();
        QScrollArea::showEvent(e);
    }

private:
    // A page not shown yet does not pass a new size hint on by itself: every
    // layout up to the dialog is told.
    void DemanderPlace() {
        for (QWidget* w = this; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
            w->updateGeometry();
            if (QWidget* p = w->parentWidget(); p != nullptr && p->layout() != nullptr)
                p->layout()->invalidate();
        }
    }
    void Remesurer() {
        if (widget() == nullptr || widget()->isVisible())
            return;
        for (QWidget* w : widget()->findChildren<QWidget*>())
            w->updateGeometry();
        // Every layout, those inside another layout too.
        for (QLayout* l : widget()->findChildren<QLayout*>())
            l->invalidate();
        DemanderPlace();
    }
    QSize Avec(QSize contenu) const {
        return contenu.expandedTo({0, 0}) + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

} // namespace

QWidget* PageDefilante(TJppPageControl* jpp, const Nom& nom, const Libelle& titre) {
    auto* p = Nomme(new QWidget(jpp), nom);
    auto* defilement = new TDefilementAjuste(p);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    auto* contenu = new QWidget;
    new QVBoxLayout(contenu);
    defilement->setWidget(contenu);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(defilement);
    jpp->addTab(p, titre.v);
    return contenu;
}

TSaisieNombre* Nombre(const TPlace& place, const Nom& nom, const TReglageNombre& reglage) {
    auto* sn = Nomme(new TSaisieNombre(place.Parent), nom);
    sn->SetTexte1(reglage.Texte.v.toStdString());
    sn->SetTexte2(reglage.Unite);
    sn->SetAfficherT2(!reglage.Unite.empty());
    sn->SetMode(reglage.Decimales > 0 ? TModeSN::mReal : TModeSN::mLongint);
    sn->SetNegatif(reglage.Min < 0);
    sn->SetMin(reglage.Min);
    sn->SetMax(reglage.Max);
    sn->SetVInc(reglage.Pas);
    sn->SetNbDecimale(reglage.Decimales);
    if (reglage.LargeurTexte > 0)
        sn->SetSizeText(reglage.LargeurTexte);
    if (reglage.Valeur)
        sn->SetValeurR(*reglage.Valeur);
    if (place.Disposition != nullptr)
        place.Disposition->addWidget(sn);
    return sn;
}

std::string Texte(const QLineEdit* e) {
    return e->text().toStdString();
}

} // namespace foundation
