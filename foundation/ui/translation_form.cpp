/*
 * Translates the texts of live widgets in place and keeps Qt's own catalogue in step with the
 * active language. SetActiveLanguage stores the language, swaps the catalogue, then walks the
 * top-level windows; an application-wide event filter does the same for a window at the moment it
 * is shown. Each translated text is remembered as a pair, French and translated, on the object or
 * combo item that shows it, and this pair is what makes repeated passes and the return to French
 * work. FTrad() owns both helpers and belongs to the application object, which must therefore
 * exist first.
 */
#include "foundation/ui/translation_form.h"

#include "foundation/ui/folder_choice.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

namespace foundation {

namespace {

// The text of the active language for a text the object shows: the French
// text is kept in a property of the object beside the text given for it,
// so a text the window changed since is taken as a new French text.
QString TexteTraduit(QObject* objet, const char* cle, const QString& courant, int langue) {
    // The property holds the pair {French, translated}. With {"Fermer", "Cerrar"} stored and
    // "Cerrar" on show, "Fermer" is what gets translated; if the window has since set "Ouvrir",
    // the pair no longer matches and "Ouvrir" becomes the French text.
    const QByteArray nom = QByteArray("kv_fr_") + cle;
    const QStringList memoire = objet->property(nom.constData()).toStringList();
    const QString francais = memoire.size() == 2 && memoire[1] == courant ? memoire[0] : courant;
    const QString traduit = QString::fromStdString(TraduireVers(francais.toStdString(), langue));
    // An empty text is recorded when a pair already exists, so a text the window has cleared does
    // not leave its old pair behind.
    if (!francais.isEmpty() || !memoire.isEmpty())
        objet->setProperty(nom.constData(), QStringList{francais, traduit});
    return traduit;
}

template <typename Lire, typename Ecrire>
void TraduireTexte(QObject* objet, const char* cle, int langue, Lire lire, Ecrire ecrire) {
    const QString courant = lire();
    // An empty text that was never translated gets no property, which spares most controls a
    // useless entry.
    if (courant.isEmpty() && !objet->property((QByteArray("kv_fr_") + cle).constData()).isValid())
        return;
    const QString traduit = TexteTraduit(objet, cle, courant, langue);
    // Writing just on a difference avoids needless change signals and repaints.
    if (traduit != courant)
        ecrire(traduit);
}

void TraduireActions(QWidget* w, int langue) {
    for (QAction* a : w->actions()) {
        TraduireTexte(
            a, "text", langue, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); });
        TraduireTexte(
            a, "toolTip", langue, [a] { return a->toolTip(); },
            [a](const QString& t) { a->setToolTip(t); });
    }
}

void TraduireControle(QWidget* w, int langue) {
    if (w->isWindow())
        TraduireTexte(
            w, "windowTitle", langue, [w] { return w->windowTitle(); },
            [w](const QString& t) { w->setWindowTitle(t); });
    TraduireTexte(
        w, "toolTip", langue, [w] { return w->toolTip(); },
        [w](const QString& t) { w->setToolTip(t); });
    if (auto* l = qobject_cast<QLabel*>(w))
        TraduireTexte(
            l, "text", langue, [l] { return l->text(); }, [l](const QString& t) { l->setText(t); });
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        TraduireTexte(
            b, "text", langue, [b] { return b->text(); }, [b](const QString& t) { b->setText(t); });
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        TraduireTexte(
            g, "title", langue, [g] { return g->title(); },
            [g](const QString& t) { g->setTitle(t); });
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        TraduireTexte(
            e, "placeholderText", langue, [e] { return e->placeholderText(); },
            [e](const QString& t) { e->setPlaceholderText(t); });
    // The title of a tab is remembered on its page widget rather than by index, so the pair
    // follows the page when tabs are moved or inserted.
    if (auto* onglets = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < onglets->count(); ++i) {
            QWidget* page = onglets->widget(i);
            TraduireTexte(
                page, "tabText", langue, [onglets, i] { return onglets->tabText(i); },
                [onglets, i](const QString& t) { onglets->setTabText(i, t); });
        }
    }
    if (auto* liste = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < liste->count(); ++i) {
            const QString courant = liste->itemText(i);
            // Combo items are not objects and cannot carry properties, so the pair sits in the
            // item's data under a role of its own, apart from the plain Qt::UserRole that itemData
            // uses by default.
            const QStringList memoire = liste->itemData(i, Qt::UserRole + 77).toStringList();
            const QString francais =
                memoire.size() == 2 && memoire[1] == courant ? memoire[0] : courant;
            const QString traduit =
                QString::fromStdString(TraduireVers(francais.toStdString(), langue));
            liste->setItemData(i, QStringList{francais, traduit}, Qt::UserRole + 77);
            if (traduit != courant)
                liste->setItemText(i, traduit);
        }
    }
    TraduireActions(w, langue);
}

} // namespace

// --- TTraductionDialogues ----------------------------------------------------

TTraductionDialogues::TTraductionDialogues(QObject* parent) : QObject(parent) {
    setObjectName("siLangDialog");
}

TTraductionDialogues::~TTraductionDialogues() {
    // The application may already be gone when this runs, and then there is nothing to remove the
    // translator from.
    if (traducteur_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(traducteur_);
}

// The new catalogue is loaded before the old one is touched, so a failed load leaves the previous
// translation installed. A language other than Spanish selects the French catalogue.
bool TTraductionDialogues::Appliquer(int langue) {
    const char* catalogue = langue == kLangueEspagnol ? "qtbase_es" : "qtbase_fr";
    auto* nouveau = new QTranslator(this);
    if (!nouveau->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete nouveau;
        return false;
    }
    if (traducteur_ != nullptr) {
        QCoreApplication::removeTranslator(traducteur_);
        delete traducteur_;
    }
    traducteur_ = nouveau;
    QCoreApplication::installTranslator(traducteur_);
    return true;
}

// --- TDispatcheurLangues -----------------------------------------------------

TDispatcheurLangues::TDispatcheurLangues(TTraductionDialogues* dialogues, QObject* parent)
    : QObject(parent), dialogues_(dialogues) {
    setObjectName("siLD");
    // A filter on the application object sees the events of every object in its thread, so windows
    // need no registration of their own.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TDispatcheurLangues::~TDispatcheurLangues() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QStringList TDispatcheurLangues::Langues() const {
    QStringList r;
    for (const std::string& n : NomsLangues())
        r << QString::fromStdString(n);
    return r;
}

bool TDispatcheurLangues::SetActiveLanguage(int langue) {
    // The language must be stored first because Traduire reads it back through LangueActive(). A
    // refused number returns here with no window changed.
    if (!DefinirLangueActive(langue))
        return false;
    // The result is not used: without Qt's catalogue the program's own texts still change
    // language.
    if (dialogues_ != nullptr)
        dialogues_->Appliquer(langue);
    for (QWidget* w : QApplication::topLevelWidgets())
        Traduire(w);
    // Emitted last, so that receivers find the windows already translated.
    emit LangueChangee(langue);
    return true;
}

void TDispatcheurLangues::Traduire(QWidget* fenetre) const {
    if (fenetre == nullptr)
        return;
    const int langue = LangueActive();
    TraduireControle(fenetre, langue);
    // findChildren descends through the whole tree and also finds child dialogs, which
    // SetActiveLanguage visits again as top-level windows. The second pass changes nothing, since
    // the text on show equals the stored translation.
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        TraduireControle(w, langue);
}

bool TDispatcheurLangues::eventFilter(QObject* objet, QEvent* evenement) {
    // A window shown while another language is active gets its texts then.
    if (evenement->type() == QEvent::Show && LangueActive() != kLangueFrancais) {
        if (auto* w = qobject_cast<QWidget*>(objet); w != nullptr && w->isWindow())
            Traduire(w);
    }
    return QObject::eventFilter(objet, evenement);
}

// --- TFTrad ------------------------------------------------------------------

TFTrad::TFTrad(QObject* parent) : QObject(parent) {
    setObjectName("FTrad");
    // Created before the dispatcher, which receives its pointer.
    siLangDialog = new TTraductionDialogues(this);
    siLD = new TDispatcheurLangues(siLangDialog, this);
    siLangDialog->Appliquer(LangueActive());
}

TFTrad::~TFTrad() = default;

std::string TFTrad::SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                                    const std::string& ATitle, bool AInformerSiLectureSeule) const {
    // The namespace must be written out; the bare name would find this member and call it again
    // without end.
    return foundation::SelectionnerDir(AOwner, ADirInitial, ATitle, AInformerSiLectureSeule);
}

std::string TFTrad::SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                                    bool AInformerSiLectureSeule) const {
    return foundation::SelectionnerDir(AOwner, ADirInitial, AInformerSiLectureSeule);
}

TFTrad& FTrad() {
    // The form is a child of the application and is deleted with it. QPointer then turns null, so
    // a later call builds a new form instead of returning a dangling one.
    static QPointer<TFTrad> instance;
    if (instance.isNull())
        instance = new TFTrad(QCoreApplication::instance());
    return *instance;
}

} // namespace foundation
