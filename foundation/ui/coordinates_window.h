// The stay-on-top tool window "Coordonnées" of the board editor (and the base
// of the footprint designer's "Informations"): the cursor
// coordinates in three rows, the grid kind and step, the snap and an
// information line, written by the board editor into its panels. The keys
// it receives go to the active board window, so the editor's keys keep
// working while the tool window has the focus.
//
// The board editor sits above this layer: it implements IFenetreVardo for
// its board windows and registers, at start, the routine that gives the
// active one (none when no board is open). Tests register a fake.
#pragma once

#include "platform/graphics_types.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;

namespace foundation {

// The key handlers of a board window. They may change the key they get.
class IFenetreVardo {
public:
    virtual ~IFenetreVardo() = default;
    // key: a Qt key code; shift: the modifier keys held.
    virtual void FormKeyDown(QObject* sender, int& key, platform::TShiftState shift) = 0;
    // key: the character typed.
    virtual void FormKeyPress(QObject* sender, char32_t& key) = 0;
};

// The modifier keys and mouse buttons as a shift state.
platform::TShiftState EtatTouches(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);

// The main frame's active document window when it is a board window.
using TFenetreVardoActive = std::function<IFenetreVardo*()>;
void DefinirFenetreVardoActive(TFenetreVardoActive routine);
IFenetreVardo* FenetreVardoActive();

class TToolW : public QWidget {
    Q_OBJECT
public:
    // cheminDlg: the dialog-state file whose section "ToolW" keeps the
    // window's position (read at the first showing, written at destruction);
    // none when empty.
    explicit TToolW(std::string cheminDlg = {}, QWidget* parent = nullptr);
    ~TToolW() override;

    bool FirstShow = true;

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Panel1X;
    QLabel* Panel1Y;
    QLabel* Panel2X;
    QLabel* Panel2Y;
    QLabel* Panel3X;
    QLabel* Panel3Y;
    QLabel* PanGrilleF;
    QLabel* PanGrilleV;
    QLabel* PanAccro;
    QLabel* PanInfo;

protected:
    // A window of the same panels whose position is kept in its own section.
    TToolW(std::string cheminDlg, QWidget* parent, std::string section);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string cheminDlg_;
    std::string section_;
};

} // namespace foundation
