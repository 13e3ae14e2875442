// The translation form, created once at start and never shown: it holds the
// language dispatcher every window is bound to, the translation of Qt's own
// dialog texts, and the folder chooser.
//
// Windows are written in French. When the active language changes, the
// dispatcher gives every open window, and every window shown afterwards,
// the texts of the language's table (titles, labels, buttons, check boxes,
// group boxes, tabs, hints, menu entries); each control keeps its French
// text, so going back to French restores it, and a text a window changes
// itself is taken as its new French text.
#pragma once

#include "foundation/translation.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <string>

class QTranslator;
class QWidget;

namespace foundation {

// The translation of Qt's standard dialogs and buttons (message boxes, file,
// colour, font and print dialogs): Qt's own catalogue of the language.
class TTraductionDialogues : public QObject {
    Q_OBJECT
public:
    explicit TTraductionDialogues(QObject* parent = nullptr);
    ~TTraductionDialogues() override;
    // Installs the catalogue of the language; false when it is not installed.
    bool Appliquer(int langue);

private:
    QTranslator* traducteur_ = nullptr;
};

// The language dispatcher: languages "Francais" and "Espagnol", active
// language 1 at start.
class TDispatcheurLangues : public QObject {
    Q_OBJECT
public:
    explicit TDispatcheurLangues(TTraductionDialogues* dialogues, QObject* parent = nullptr);
    ~TDispatcheurLangues() override;

    QStringList Langues() const;
    int ActiveLanguage() const { return LangueActive(); }
    // Switches the language and retranslates every window; false for a
    // number outside the list.
    bool SetActiveLanguage(int langue);
    // Gives one window (and its controls) the texts of the active language.
    void Traduire(QWidget* fenetre) const;

signals:
    void LangueChangee(int langue);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TTraductionDialogues* dialogues_;
};

class TFTrad : public QObject {
    Q_OBJECT
public:
    explicit TFTrad(QObject* parent = nullptr);
    ~TFTrad() override;

    TTraductionDialogues* siLangDialog;
    TDispatcheurLangues* siLD;

    // The folder chooser (see folder_choice.h).
    std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                                const std::string& ATitle, bool AInformerSiLectureSeule) const;
    std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                                bool AInformerSiLectureSeule) const;
};

// The program's translation form (made at the first call, once the
// application exists).
TFTrad& FTrad();

} // namespace foundation
