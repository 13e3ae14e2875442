// The number entry control of the dialogs: a caption, a one-line edit that
// holds the number as text, a unit and two step buttons. It reads the text
// as an integer or a real, refuses keystrokes that cannot belong to the
// number, steps within its bounds (repeating while a button is held) and
// checks the text on demand with a message that names the field.
#pragma once

#include "foundation/number_entry_rules.h"

#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <string>

class QFontMetrics;
class QLabel;
class QTimer;
class QToolButton;

namespace foundation {

// The edit of the control: filters keystrokes by the owner's mode and sign.
class TEditSaisieNombre : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditSaisieNombre(QWidget* parent = nullptr);
    bool Negatif = false;
    TModeSN Mode = TModeSN::mLongint;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TSaisieNombre : public QWidget {
    Q_OBJECT
public:
    explicit TSaisieNombre(QWidget* parent = nullptr);

    TSNHint ValeurParDefaut() const { return r_.ValeurParDefaut; }
    void SetValeurParDefaut(TSNHint h);
    TSNHint ValeurInitiale() const { return r_.ValeurInitiale; }
    void SetValeurInitiale(TSNHint h);
    double Min() const { return r_.Min; }
    void SetMin(double v);
    double Max() const { return r_.Max; }
    void SetMax(double v);
    double VInc() const { return r_.VInc; }
    void SetVInc(double v) { r_.VInc = v; }
    const std::string& Texte1() const { return r_.Texte1; }
    void SetTexte1(const std::string& t);
    const std::string& Texte2() const { return r_.Texte2; }
    void SetTexte2(const std::string& t);
    const std::string& HintInfo() const { return r_.HintInfo; }
    void SetHintInfo(const std::string& t);
    int NbDecimale() const { return r_.NbDecimale; }
    void SetNbDecimale(int n) { r_.NbDecimale = n; }
    bool GarderZero() const { return r_.GarderZero; }
    void SetGarderZero(bool v) { r_.GarderZero = v; }
    TModeSN Mode() const { return r_.Mode; }
    void SetMode(TModeSN m);
    bool Negatif() const { return r_.Negatif; }
    void SetNegatif(bool v);
    int SizeText() const { return sizeText_; }
    void SetSizeText(int v);
    // The control's own enabled state: a disabled control greys its parts
    // and counts as valid; the panel itself stays enabled.
    bool Enabled() const { return r_.Enabled; }
    void SetEnabled(bool v);
    bool AfficherT1() const { return afficherT1_; }
    void SetAfficherT1(bool v);
    bool AfficherT2() const { return r_.AfficherT2; }
    void SetAfficherT2(bool v);
    bool AfficherBt() const { return afficherBt_; }
    void SetAfficherBt(bool v);
    bool OnChangeActif() const { return onChangeActif_; }
    void SetOnChangeActif(bool v) { onChangeActif_ = v; }

    // The text read as an integer, or Min rounded when it is not valid.
    int32_t ValeurI() const;
    // Ignored outside [Min, Max].
    void SetValeurI(int32_t v);
    double ValeurR() const;
    void SetValeurR(double v);
    int32_t ValeurI_Absolue() const;
    double ValeurPourSomme() const;
    std::string Texte() const;

    // The full test; a failure shows its message in a warning box when asked.
    bool ValeurValide(const std::string& infoSup, std::string& infoErreur, bool showDialogWarning);
    bool ValeurValide(bool showDialogWarning);
    bool ValeurValide(const std::string& infoSup);
    bool ValeurValide(const std::string& infoSup, bool showDialogWarning);
    bool ValeurNonValide(bool showDialogWarning);

    void Ajouter(double v);
    void Enlever(double v);

    void SetValeursHint(bool valeurInitialeVisible, double valeurInitiale,
                        bool valeurParDefautVisible, double valeurParDefaut);
    // Both visible, the initial value being the current value.
    void SetValeursHint(double valeurParDefaut);
    // The tooltip as built (lines separated by CR).
    const std::string& Hint() const { return hint_; }
    int Hint_NbLigne() const;
    int Hint_LigneLaPlusLongue(const QFontMetrics& canvas) const;

    // One tick of the repeat timer of the step buttons.
    void TimerRepetition();
    int BoutonActif() const { return boutonActif_; }
    int CtrDelay() const { return ctrDelay_; }

    TEditSaisieNombre* E;
    QLabel* T1;
    QLabel* T2;
    QToolButton* B1;
    QToolButton* B2;
    QTimer* T;

signals:
    // Every change of the edit's text; the sender is the edit.
    void OnChange(QObject* sender);

private:
    void ConstruireHint();
    void PlacerControles();
    void Ecrire(const std::optional<std::string>& texte);
    void Appuyer(int bouton);
    void Relacher();

    TReglesSaisieNombre r_;
    std::string hint_;
    int sizeText_ = 108;
    bool afficherT1_ = true;
    bool afficherBt_ = true;
    bool onChangeActif_ = true;
    int boutonActif_ = 0;
    int ctrDelay_ = 0;
};

} // namespace foundation
