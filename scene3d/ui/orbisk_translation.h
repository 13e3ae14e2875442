// Orbisk's translation form: the three interface languages (1 French,
// 2 Spanish, 3 English) taken from the main window's language buttons, the
// windows bound to it retranslated at each change, and the folder chooser.
#pragma once

#include "scene3d/pack_lines.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QRadioButton;
class QWidget;

namespace scene3d {

// A control text in the three languages (the French one is the control's
// own).
const std::vector<TTexte3>& TextesControles();
// Gives every control of the window whose French text is in the table the
// text of the current language; each control keeps its French text, so
// going back to French restores it.
void TraduireControles(QWidget& fenetre);

class TFTrad : public QObject {
    Q_OBJECT
public:
    explicit TFTrad(QObject* parent = nullptr);

    // The language of the checked button among "Francais", "English" and
    // "Spanish" becomes the interface language and every bound window is
    // retranslated; nothing changes when none is checked.
    void SetLanguage(const QRadioButton* francais, const QRadioButton* english,
                     const QRadioButton* spanish);
    // The window's retranslation, run at each change of language.
    void Lier(QObject* fenetre, std::function<void()> traduire);

    // The folder chooser: opened at the folder part of the initial path;
    // the chosen folder with one final "/" (its letters as they are: Linux
    // folders differ by case), or the initial path when cancelled. No test
    // of write access.
    static std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                                       const std::string& ATitle = {});

private:
    struct TLien {
        QObject* Fenetre;
        std::function<void()> Traduire;
    };
    std::vector<TLien> liens_;
};

// The program's translation form (made at the first call).
TFTrad& FTrad();

} // namespace scene3d
