// The wait window that long operations show while they run on the interface
// thread: a caption, a progress bar or a message, the current step and the
// elapsed time. Its methods let pending events through so the window
// repaints and Escape reaches it; Escape raises CalculInterrompu. While it is
// shown, input meant for the program's other windows is held back and
// delivered once the window is hidden, so no other command can run into the
// operation in progress.
#pragma once

#include "foundation/wait_progress.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

namespace foundation {

class TWait : public QDialog, public IFenetreAttente {
    Q_OBJECT
public:
    // cheminDlg: the dialog-state file the window reads at creation and
    // writes at destruction (none when empty).
    explicit TWait(std::string cheminDlg = {}, QWidget* parent = nullptr);
    ~TWait() override;

    // The start of the timed operation, and the clock durations are read from.
    THorlogeAttente::time_point TimeDebut;
    std::function<THorlogeAttente::time_point()> Maintenant = [] { return THorlogeAttente::now(); };

    void Init() override;
    void DemarrerTemps() override;
    void ShowWithBar(const std::string& caption, bool showTime, bool showAction) override;
    void ShowWithText(const std::string& caption, bool showTime, bool showAction) override;
    void SetMax(int max) override;
    void Inc() { Inc(1); }
    void Inc(int valeur) override;
    void SetText(const std::string& texte) override;
    void SetTextAction(const std::string& texte) override;
    void StopChronometre() override;
    std::string DureeDuCalcul() const override;
    void Cacher() override { hide(); }
    int Left_defaut() const;
    int Top_defaut() const;

    // One tick of the one-second timer: shows the elapsed time.
    void TimerTick();

    QLabel* Label1;
    QProgressBar* PB;
    QFrame* PanTime;
    QLabel* Label2;
    QLabel* PanAction;
    QTimer* Timer;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Afficher(const std::string& caption, bool showTime, bool showAction);
    void TraiterMessages();
    bool AppartientAuxFenetresActives(QObject* objet) const;
    void LibererEntreesRetenues();

    std::string cheminDlg_;
    bool filtreInstalle_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> retenus_;
    std::vector<QPointer<QWidget>> fermeturesRetenues_;
};

// Lets the long walks of core code (file search, file operations) process
// the program's pending events between their steps; each program calls it
// at start.
void InstallerTraitementMessages();

} // namespace foundation
