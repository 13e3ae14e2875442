/*
 * Shows progress for work that runs on the interface thread and sorts the input that arrives
 * meanwhile. The operation calls the Show, Inc and SetText methods, which each run pending events;
 * those pass through the application-wide filter installed while the window is shown. The filter
 * turns Escape into CalculInterrompu, lets through input for this window and for an active modal
 * dialog or pop-up, drops pointer moves and queues the rest. Hiding the window removes the filter
 * and then hands the queued input and close requests back, in that order.
 */
#include "foundation/ui/wait_window.h"

#include "foundation/file_search.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"

#include "foundation/ui/dialog_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace foundation {

namespace {

// Input that reaches a window through the user's hands.
bool EstEntreeUtilisateur(QEvent::Type t) {
    // Presses and releases are both listed, so a click or key held back is replayed as a complete
    // pair. Close requests are handled apart, in eventFilter.
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// Pointer moves over other windows are dropped: they mean nothing later.
bool EstMouvement(QEvent::Type t) {
    return t == QEvent::MouseMove || t == QEvent::TabletMove || t == QEvent::NonClientAreaMouseMove;
}

// Input from the window system reaches a QWindow before its widget, so the filter sees both kinds
// of object. A QWindow is matched to the top-level widget that owns it; null means no widget was
// found.
QWidget* WidgetDe(QObject* objet) {
    if (auto* w = qobject_cast<QWidget*>(objet))
        return w;
    if (auto* fenetre = qobject_cast<QWindow*>(objet)) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == fenetre)
                return w;
    }
    return nullptr;
}

} // namespace

TWait::TWait(std::string cheminDlg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      TimeDebut(THorlogeAttente::now()), cheminDlg_(std::move(cheminDlg)) {
    setObjectName("Wait");
    setWindowTitle("Wait");
    setModal(false);
    setFixedSize(545, 95);

    Label1 = Etiquette(this, Nom("Label1"));
    QFont f1 = Label1->font();
    f1.setPixelSize(16);
    Label1->setFont(f1);
    Label1->setGeometry(16, 16, 545 - 32, 24);

    // The bar covers the same strip as Label1, so the two Show methods display one and hide the
    // other.
    PB = Nomme(new QProgressBar(this), Nom("PB"));
    PB->setGeometry(8, 16, 529, 25);
    PB->setRange(0, 100);
    PB->setTextVisible(false);

    PanTime = Nomme(new QFrame(this), Nom("PanTime"));
    PanTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanTime->setGeometry(408, 56, 129, 25);
    Label2 = Etiquette(PanTime, Nom("Label2"), "Durée");
    QFont f2 = Label2->font();
    f2.setPixelSize(13);
    Label2->setFont(f2);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(2, 2, 125, 21);

    PanAction = Etiquette(this, Nom("PanAction"));
    PanAction->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanAction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f3("Arial");
    f3.setPixelSize(11);
    PanAction->setFont(f3);
    PanAction->setGeometry(8, 47, 185, 18);

    Timer = Nomme(new QTimer(this), Nom("Timer"));
    Timer->setInterval(1000);
    // The tick needs a running event loop or a call to TraiterMessages; during a long step with
    // neither, the displayed time stands still.
    connect(Timer, &QTimer::timeout, this, [this] { TimerTick(); });
    Timer->start();

    // The default centring comes before the state file is read, so it cannot overwrite a position
    // restored from there.
    move(Left_defaut(), Top_defaut());
    if (!cheminDlg_.empty())
        LireDlgIni(this, cheminDlg_, false);
}

TWait::~TWait() {
    // When a visible window is destroyed, the base destructor hides it after the TWait part is
    // gone and hideEvent here no longer runs, so the filter is removed now.
    if (filtreInstalle_)
        qApp->removeEventFilter(this);
    if (!cheminDlg_.empty()) {
        // An exception leaving a destructor would end the program.
        try {
            EcrireDlgIni(this, cheminDlg_, false);
        } catch (const std::exception&) {
            // The window's state holds nothing worth a message at exit.
        }
    }
}

// Restarts the timer too, because StopChronometre may have halted it after an earlier operation.
void TWait::Init() {
    Timer->start();
    TimeDebut = Maintenant();
    PB->setValue(0);
}

void TWait::DemarrerTemps() {
    TimeDebut = Maintenant();
}

void TWait::Afficher(const std::string& caption, bool showTime, bool showAction) {
    setWindowTitle(Q(caption));
    Label2->setVisible(showTime);
    PanAction->setVisible(showAction);
    // A window already on show keeps its filter and its displayed time; just the caption and the
    // visible parts change.
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void TWait::ShowWithBar(const std::string& caption, bool showTime, bool showAction) {
    // Reset before the window appears, so the position of the previous operation is not seen.
    PB->setValue(0);
    Afficher(caption, showTime, showAction);
    PB->setVisible(true);
    Label1->setVisible(false);
    // Lets the window paint before the caller goes on with work that blocks the event loop.
    TraiterMessages();
}

void TWait::ShowWithText(const std::string& caption, bool showTime, bool showAction) {
    Afficher(caption, showTime, showAction);
    PB->setVisible(false);
    Label1->setText(Q(caption));
    Label1->setVisible(true);
    TraiterMessages();
}

void TWait::SetMax(int max) {
    PB->setMaximum(max);
}

void TWait::Inc(int valeur) {
    PB->setValue(PositionApresInc(PB->value(), valeur, PB->maximum()));
    TraiterMessages();
}

void TWait::SetText(const std::string& texte) {
    Label1->setText(Q(texte));
    TraiterMessages();
}

void TWait::SetTextAction(const std::string& texte) {
    PanAction->setText(Q("En cours: " + texte));
    TraiterMessages();
}

void TWait::StopChronometre() {
    Timer->stop();
}

std::string TWait::DureeDuCalcul() const {
    return TexteDureeDuCalcul(TimeDebut, Maintenant());
}

int TWait::Left_defaut() const {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // On a screen 1920 wide with a frame of 545, the left edge is (1920 - 545) / 2 = 687.
    return ecran != nullptr ? (ecran->geometry().width() - frameGeometry().width()) / 2 : 0;
}

int TWait::Top_defaut() const {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran != nullptr ? (ecran->geometry().height() - frameGeometry().height()) / 2 : 0;
}

void TWait::TimerTick() {
    Label2->setText(Q(TexteDuree(Maintenant() - TimeDebut)));
    if (isVisible())
        TraiterMessages();
}

void TWait::TraiterMessages() {
    // Slots, timers and paint events can run inside this call, so callers of Inc or SetText must
    // expect other code to execute before they return.
    QCoreApplication::processEvents();
}

void TWait::showEvent(QShowEvent* event) {
    // Removes the last duration of an earlier run, which would otherwise stay until the next tick.
    Label2->clear();
    if (!filtreInstalle_) {
        qApp->installEventFilter(this);
        filtreInstalle_ = true;
    }
    QDialog::showEvent(event);
}

void TWait::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // The filter goes before the queue is released; otherwise the replayed events would meet it
    // again.
    if (filtreInstalle_) {
        qApp->removeEventFilter(this);
        filtreInstalle_ = false;
    }
    LibererEntreesRetenues();
}

// QDialog's handler is deliberately not called: its Escape would close the window while the
// operation is still running.
void TWait::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isVisible())
        CalculInterrompu = true;
    event->accept();
}

bool TWait::AppartientAuxFenetresActives(QObject* objet) const {
    QWidget* w = WidgetDe(objet);
    if (w == nullptr)
        return false;
    QWidget* fenetre = w->window();
    if (fenetre == this)
        return true;
    // A dialog the operation itself opens (a question, a warning) and its
    // pop-ups take their input as usual.
    QWidget* modale = QApplication::activeModalWidget();
    if (modale != nullptr && modale != this && (fenetre == modale || modale->isAncestorOf(fenetre)))
        return true;
    QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr && fenetre == popup;
}

// Returning true stops the event here; returning false lets it reach its receiver.
bool TWait::eventFilter(QObject* objet, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // A box that the operation itself opens closes with Escape as
            // usual; anywhere else Escape stops the operation.
            QWidget* w = WidgetDe(objet);
            if (w != nullptr && w->window() != this && AppartientAuxFenetresActives(objet))
                return false;
            // The press alone raises the flag, but the release is swallowed as well, so no other
            // window receives a release without its press.
            if (type == QEvent::KeyPress)
                CalculInterrompu = true;
            return true;
        }
    }
    // Spontaneous closes come from the window system, such as a click on the close button. A
    // close() made by the program passes through.
    if (type == QEvent::Close && event->spontaneous()) {
        QWidget* w = WidgetDe(objet);
        if (w != nullptr && w->isWindow() && !AppartientAuxFenetresActives(objet)) {
            // A close event starts out accepted, so it must be ignored explicitly for the window
            // to stay open.
            event->ignore();
            // Repeated clicks on the same close button count once: the requests A, A, B are kept
            // as A, B.
            if (!fermeturesRetenues_.empty() && fermeturesRetenues_.back() == w)
                return true;
            fermeturesRetenues_.emplace_back(w);
            return true;
        }
        return false;
    }
    if (!EstEntreeUtilisateur(type) && !EstMouvement(type))
        return false;
    if (AppartientAuxFenetresActives(objet))
        return false;
    if (EstMouvement(type))
        return true;
    // The original event belongs to its sender and ends with this delivery, so a copy is kept. The
    // receiver is held by a QPointer because it may be deleted before the replay.
    retenus_.emplace_back(objet, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

void TWait::LibererEntreesRetenues() {
    // The list is emptied before anything is posted, so input held back later starts a new one.
    auto retenus = std::move(retenus_);
    retenus_.clear();
    // Events go out in the order they arrived. postEvent takes ownership, hence release(); if the
    // receiver is gone, the copy is freed with the local list.
    for (auto& [destinataire, event] : retenus)
        if (destinataire)
            QCoreApplication::postEvent(destinataire, event.release());
    auto fermetures = std::move(fermeturesRetenues_);
    fermeturesRetenues_.clear();
    // Closing waits for the event loop because close() can open a question of its own, which must
    // not happen inside hideEvent. The window is tested again since it may have been deleted by
    // then.
    for (const QPointer<QWidget>& w : fermetures)
        if (w)
            QTimer::singleShot(0, w, [w] {
                if (w)
                    w->close();
            });
}

void InstallerTraitementMessages() {
    DefinirTraitementMessages([] { QCoreApplication::processEvents(); });
}

} // namespace foundation
