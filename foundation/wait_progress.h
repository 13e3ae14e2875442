// What long operations share with the wait window: the program-wide cancel
// flag, the elapsed-time text, and the interface through which core code
// shows its progress. The window layer registers the real wait window at
// start; without one, progress goes nowhere.
#pragma once

#include <chrono>
#include <string>

namespace foundation {

// Set by Escape in the wait window (and by the board editor when Escape ends
// an action); cancellable operations clear it when they start and stop when
// they find it set.
extern bool CalculInterrompu;

// The clock of the wait window's durations.
using THorlogeAttente = std::chrono::steady_clock;

// A duration as "hh'h'mm'mn'ss's" ("00h02mn07s"); the hours are the whole
// hours elapsed (26 hours give "26h00mn00s"); a negative duration counts as 0.
std::string TexteDuree(THorlogeAttente::duration duree);
// "Durée du calcul: " followed by the duration from debut to maintenant.
std::string TexteDureeDuCalcul(THorlogeAttente::time_point debut,
                               THorlogeAttente::time_point maintenant);
// The bar position after adding `valeur`: back to 0 once it passes the maximum.
int PositionApresInc(int position, int valeur, int maximum);

// The wait window as core code sees it.
class IFenetreAttente {
public:
    virtual ~IFenetreAttente() = default;
    virtual void Init() = 0;
    // Sets the start time to now and leaves the rest as it is.
    virtual void DemarrerTemps() {}
    virtual void ShowWithBar(const std::string& caption, bool showTime, bool showAction) = 0;
    virtual void ShowWithText(const std::string& caption, bool showTime, bool showAction) = 0;
    virtual void SetMax(int max) = 0;
    virtual void Inc(int valeur) = 0;
    virtual void SetText(const std::string& texte) = 0;
    virtual void SetTextAction(const std::string& texte) = 0;
    virtual void StopChronometre() = 0;
    virtual std::string DureeDuCalcul() const = 0;
    // Ends a use: the window is hidden.
    virtual void Cacher() = 0;
};

// Registers the window core code shows (none: a window that shows nothing)
// and returns the previous one.
IFenetreAttente* DefinirFenetreAttente(IFenetreAttente* fenetre);
IFenetreAttente& FenetreAttente();

} // namespace foundation
