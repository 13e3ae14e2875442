/*
 * Stores the values of a dialog's controls and its window placement in one section of a settings
 * file, named after the form's objectName, and puts them back. Saving and loading share one walk
 * through the child widgets and one classification of them, so both visit the same controls under
 * the same keys. The walk hands each named control to a writer or a reader that switches on its
 * kind. Placement is handled apart, so it can be kept with the controls or alone. The remaining
 * functions turn a form into its section name and forward to the overloads that take that name.
 */
#include "foundation/ui/dialog_state.h"

#include "foundation/errors.h"
#include "foundation/ui/choice_controls.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "platform/ini_file.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace foundation {

namespace {

// The form needs its objectName before any call here, and a renamed form no longer finds what it
// stored.
std::string Section(const QWidget* form) {
    return form->objectName().toStdString();
}

// Controls whose inner widgets are never stored by themselves.
bool EstComposite(const QWidget* w) {
    // A plain spin box has no kind of its own, so without this test the walk would go into it and
    // treat its inner line edit as a field of the dialog.
    return qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// Goes depth first through the children. A control of a known kind is visited and not entered, so
// the buttons inside a radio group are not stored one by one; containers such as group boxes and
// pages are entered.
void Parcourir(const QObject* parent,
               const std::function<void(QWidget*, TGenreControleDlg)>& visiter) {
    for (QObject* enfant : parent->children()) {
        auto* w = qobject_cast<QWidget*>(enfant);
        // A child that is a window, such as a dialog owned by this one, is left out with all it
        // holds.
        if (w == nullptr || w->isWindow())
            continue;
        const TGenreControleDlg genre = GenreControleDlg(w);
        if (genre != TGenreControleDlg::Aucun) {
            // The name is the key in the file, so a control without one is passed over, and its
            // children with it.
            if (!w->objectName().isEmpty())
                visiter(w, genre);
            continue;
        }
        if (!EstComposite(w))
            Parcourir(w, visiter);
    }
}

TRectDlg RectDe(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

TRectDlg EcranPrincipal() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // An empty rectangle stands for no screen.
    return ecran != nullptr ? RectDe(ecran->geometry()) : TRectDlg{0, 0, 0, 0};
}

std::vector<TRectDlg> Ecrans() {
    std::vector<TRectDlg> ecrans;
    // Here the area left free by task bars and docks is taken, while EcranPrincipal gives the
    // whole screen.
    for (const QScreen* e : QGuiApplication::screens())
        ecrans.push_back(RectDe(e->availableGeometry()));
    return ecrans;
}

// The casts rely on genre being what GenreControleDlg returned for this same widget. A new kind
// needs a case here and a matching one in LireControle, with the same value type.
void EcrireControle(platform::IniFile& ini, const std::string& section, QWidget* w,
                    TGenreControleDlg genre) {
    const std::string cle = w->objectName().toStdString();
    switch (genre) {
    case TGenreControleDlg::CaseACocher:
        ini.WriteBool(section, cle, static_cast<QCheckBox*>(w)->isChecked());
        break;
    case TGenreControleDlg::BoutonRadio:
        ini.WriteBool(section, cle, static_cast<QRadioButton*>(w)->isChecked());
        break;
    case TGenreControleDlg::ListeDeroulante:
        ini.WriteInteger(section, cle, static_cast<QComboBox*>(w)->currentIndex());
        break;
    case TGenreControleDlg::Liste:
        ini.WriteInteger(section, cle, static_cast<QListWidget*>(w)->currentRow());
        break;
    case TGenreControleDlg::ListeCochee: {
        auto* liste = static_cast<TCheckListBox*>(w);
        // A checked list takes several entries: the current row under its own name, then one per
        // item under the key CleCaseCochee makes from the name and the position. Checks therefore
        // follow positions, not item texts.
        ini.WriteInteger(section, cle, liste->currentRow());
        for (int i = 0; i < liste->count(); ++i)
            ini.WriteBool(section, CleCaseCochee(cle, i), liste->Checked(i));
        break;
    }
    case TGenreControleDlg::GroupeRadio:
        ini.WriteInteger(section, cle, static_cast<TRadioGroup*>(w)->ItemIndex());
        break;
    case TGenreControleDlg::SaisieNombre: {
        auto* sn = static_cast<TSaisieNombre*>(w);
        // The mode picks the stored form, integer or real, so the entry must be in the same mode
        // when it is read back.
        if (sn->Mode() == TModeSN::mLongint)
            ini.WriteInteger(section, cle, sn->ValeurI());
        else
            EcrireReelIni(ini, section, cle, sn->ValeurR());
        break;
    }
    case TGenreControleDlg::Edition:
        ini.WriteString(section, cle, static_cast<QLineEdit*>(w)->text().toStdString());
        break;
    case TGenreControleDlg::PanneauCouleur:
        ini.WriteInteger(section, cle, static_cast<TColorPanel*>(w)->Color());
        break;
    case TGenreControleDlg::Aucun:
        break;
    }
}

void LireControle(const platform::IniFile& ini, const std::string& section, QWidget* w,
                  TGenreControleDlg genre) {
    const std::string cle = w->objectName().toStdString();
    // A control with no entry, for example one added since the file was written, keeps the value
    // the dialog gave it. The defaults passed to the reads below do not serve that case.
    if (!ini.ValueExists(section, cle))
        return;
    switch (genre) {
    case TGenreControleDlg::CaseACocher:
        // The setters used in this switch emit their usual change signals, so slots already
        // connected run while the dialog is still being loaded, when later controls do not yet
        // have their stored values.
        static_cast<QCheckBox*>(w)->setChecked(ini.ReadBool(section, cle, false));
        break;
    case TGenreControleDlg::BoutonRadio:
        // Qt ignores unchecking the checked button of an exclusive group, so the order of the
        // buttons does not matter. With A checked and the file holding A false and B true, the
        // false for A has no effect, and B then unchecks A.
        static_cast<QRadioButton*>(w)->setChecked(ini.ReadBool(section, cle, false));
        break;
    case TGenreControleDlg::ListeDeroulante: {
        auto* combo = static_cast<QComboBox*>(w);
        const int32_t index = ini.ReadInteger(section, cle, 0);
        // The list may have fewer entries than when the index was stored; an index refused here
        // leaves the current choice alone.
        if (IndexApplicable(index, combo->count()))
            combo->setCurrentIndex(index);
        break;
    }
    case TGenreControleDlg::Liste:
    case TGenreControleDlg::ListeCochee: {
        auto* liste = static_cast<QListWidget*>(w);
        const int32_t index = ini.ReadInteger(section, cle, 0);
        if (IndexApplicable(index, liste->count()))
            liste->setCurrentRow(index);
        if (genre == TGenreControleDlg::ListeCochee) {
            auto* cochee = static_cast<TCheckListBox*>(w);
            // The loop runs over the items present now. If 3 were stored and the list has 5, items
            // 3 and 4 find no entry and become unchecked, whatever they were before.
            for (int i = 0; i < cochee->count(); ++i)
                cochee->SetChecked(i, ini.ReadBool(section, CleCaseCochee(cle, i), false));
        }
        break;
    }
    case TGenreControleDlg::GroupeRadio: {
        auto* groupe = static_cast<TRadioGroup*>(w);
        const int32_t index = ini.ReadInteger(section, cle, 0);
        if (IndexApplicable(index, groupe->Count()))
            groupe->SetItemIndex(index);
        break;
    }
    case TGenreControleDlg::SaisieNombre: {
        auto* sn = static_cast<TSaisieNombre*>(w);
        if (sn->Mode() == TModeSN::mLongint)
            sn->SetValeurI(ini.ReadInteger(section, cle, 0));
        else
            sn->SetValeurR(LireReelIni(ini, section, cle, 0));
        break;
    }
    case TGenreControleDlg::Edition:
        static_cast<QLineEdit*>(w)->setText(
            QString::fromStdString(ini.ReadString(section, cle, "")));
        break;
    case TGenreControleDlg::PanneauCouleur:
        static_cast<TColorPanel*>(w)->SetColor(ini.ReadInteger(section, cle, 0));
        break;
    case TGenreControleDlg::Aucun:
        break;
    }
}

} // namespace

// The order of the tests matters: a derived class must come before its base. TCheckListBox is also
// a QListWidget, so tested later it would pass for a plain list and lose its checks. A null widget
// fails every cast and gives Aucun.
TGenreControleDlg GenreControleDlg(const QWidget* w) {
    if (qobject_cast<const TSaisieNombre*>(w) != nullptr)
        return TGenreControleDlg::SaisieNombre;
    if (qobject_cast<const TColorPanel*>(w) != nullptr)
        return TGenreControleDlg::PanneauCouleur;
    if (qobject_cast<const TRadioGroup*>(w) != nullptr)
        return TGenreControleDlg::GroupeRadio;
    if (qobject_cast<const TCheckListBox*>(w) != nullptr)
        return TGenreControleDlg::ListeCochee;
    if (qobject_cast<const QListWidget*>(w) != nullptr)
        return TGenreControleDlg::Liste;
    if (qobject_cast<const QCheckBox*>(w) != nullptr)
        return TGenreControleDlg::CaseACocher;
    if (qobject_cast<const QRadioButton*>(w) != nullptr)
        return TGenreControleDlg::BoutonRadio;
    if (qobject_cast<const QComboBox*>(w) != nullptr)
        return TGenreControleDlg::ListeDeroulante;
    // Every echo mode but Normal is excluded, and since reading uses the same test, such a field
    // is not filled from the file either.
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A password never goes into a settings file.
        if (edit->echoMode() != QLineEdit::Normal)
            return TGenreControleDlg::Aucun;
        return TGenreControleDlg::Edition;
    }
    return TGenreControleDlg::Aucun;
}

// All changes go into one open file object and are saved once at the end, with the placement in
// the same section as the controls.
void EcrireDlgIni(QWidget* form, const std::string& chemin, bool avecPosition) {
    platform::IniFile ini = OuvrirDlgEcriture(chemin);
    const std::string section = Section(form);
    Parcourir(form,
              [&](QWidget* w, TGenreControleDlg genre) { EcrireControle(ini, section, w, genre); });
    if (avecPosition)
        EcrirePositionDlg(form, ini);
    EnregistrerDlg(ini);
}

void LireDlgIni(QWidget* form, const std::string& chemin, bool avecPosition) {
    std::error_code erreur;
    const std::string section = Section(form);
    const platform::IniFile ini = OuvrirDlgLecture(chemin);
    // The error code keeps the existence test from throwing; a path that cannot be examined counts
    // as absent. With no file or no section, the controls keep their initial values and the form
    // is centred if its placement was asked for.
    if (!std::filesystem::exists(chemin, erreur) || !ini.SectionExists(section)) {
        if (avecPosition)
            CentrerDlg(form);
        return;
    }
    Parcourir(form,
              [&](QWidget* w, TGenreControleDlg genre) { LireControle(ini, section, w, genre); });
    if (avecPosition)
        LirePositionDlg(form, ini);
}

// Uses the size with the window frame, because moving a window places the corner of its frame, not
// of its contents.
void CentrerDlg(QWidget* form) {
    const TRectDlg r =
        RectCentre(EcranPrincipal(), form->frameGeometry().width(), form->frameGeometry().height());
    form->move(r.Left, r.Top);
}

void EcrirePositionDlg(QWidget* form, platform::IniFile& ini) {
    int32_t etat = kEtatNormal;
    if (form->isMaximized())
        etat = kEtatMaximise;
    else if (form->isMinimized())
        etat = kEtatMinimise;
    TRectDlg r{form->x(), form->y(), form->width(), form->height()};
    // A maximised or minimised window stores the rectangle it had before, not the one it fills
    // now. A 600 by 400 dialog that was maximised thus keeps 600 by 400 in the file, beside the
    // state. If Qt has no valid normal geometry, the current one stays.
    if (etat != kEtatNormal) {
        const QRect normal = form->normalGeometry();
        if (normal.isValid())
            r = {normal.x(), normal.y(), normal.width(), normal.height()};
    }
    EcrirePositionIni(ini, Section(form), r, etat);
}

void LirePositionDlg(QWidget* form, const platform::IniFile& ini) {
    // The present rectangle goes in with the request, and the screens let the stored place be
    // judged against the display in use now.
    const TRectDlg courant{form->x(), form->y(), form->width(), form->height()};
    const TPositionLue p = LirePositionIni(ini, Section(form), courant, EcranPrincipal(), Ecrans());
    // For a maximised form only the state is set; the rectangle that was read is not applied.
    if (p.Maximise) {
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
        return;
    }
    // Both bits are cleared before resizing, so that size and place apply to a normal window. The
    // minimised state is not brought back: such a form reopens at its normal size.
    form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    form->resize(p.Rect.Width, p.Rect.Height);
    form->move(p.Rect.Left, p.Rect.Top);
}

// For forms that keep only their placement; no control is visited.
void EcrirePositionDlgIni(QWidget* form, const std::string& chemin) {
    platform::IniFile ini = OuvrirDlgEcriture(chemin);
    EcrirePositionDlg(form, ini);
    EnregistrerDlg(ini);
}

// Unlike LireDlgIni, this does not centre the form itself when the section is absent; the outcome
// is left to LirePositionIni, which is given the current rectangle.
void LirePositionDlgIni(QWidget* form, const std::string& chemin) {
    LirePositionDlg(form, OuvrirDlgLecture(chemin));
}

// Section returns a string, which selects the overload taking a section name; the call is not
// recursive. The same holds for the functions below.
bool SectionDlgExiste(const QWidget* form, const std::string& chemin) {
    return SectionDlgExiste(Section(form), chemin);
}
// The key shares the section with the controls' values, so it must differ from their object names:
// a key "CB1" would meet the entry of a check box named CB1.
void EcrireChaineDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                     std::string_view valeur) {
    EcrireChaineDlg(Section(form), chemin, cle, valeur);
}
std::string LireChaineDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                          std::string_view defaut) {
    return LireChaineDlg(Section(form), chemin, cle, defaut);
}
void EcrireEntierDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                     int32_t valeur) {
    EcrireEntierDlg(Section(form), chemin, cle, valeur);
}
int32_t LireEntierDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                      int32_t defaut) {
    return LireEntierDlg(Section(form), chemin, cle, defaut);
}
void EcrireReelDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                   double valeur) {
    EcrireReelDlg(Section(form), chemin, cle, valeur);
}
double LireReelDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                   double defaut) {
    return LireReelDlg(Section(form), chemin, cle, defaut);
}
void EcrireBoolDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                   bool valeur) {
    EcrireBoolDlg(Section(form), chemin, cle, valeur);
}
bool LireBoolDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                 bool defaut) {
    return LireBoolDlg(Section(form), chemin, cle, defaut);
}
void EcrirePoliceDlg(const QWidget* form, const std::string& chemin, const TPolice& police) {
    EcrirePoliceDlg(Section(form), chemin, police);
}
// The font is passed by reference and filled in place, unlike the single values above, which are
// returned.
void LirePoliceDlg(const QWidget* form, const std::string& chemin, TPolice& police) {
    LirePoliceDlg(Section(form), chemin, police);
}
// The extra key tells apart several fonts kept for one form, where EcrirePoliceDlg has only the
// section to go by.
void EcrirePoliceCleDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                        const TPolice& police) {
    EcrirePoliceCleDlg(Section(form), chemin, cle, police);
}
void LirePoliceCleDlg(const QWidget* form, const std::string& chemin, std::string_view cle,
                      TPolice& police) {
    LirePoliceCleDlg(Section(form), chemin, cle, police);
}

} // namespace foundation
