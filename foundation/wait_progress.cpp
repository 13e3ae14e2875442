/*
 * Formats elapsed time and bar positions for a wait window, and gives core code a window to report
 * to. One static pointer holds the registered window; while it is null, callers get a silent
 * object, so they need no null check. Nothing here deletes a registered window, so its owner keeps
 * it alive until another replaces it.
 */
#include "foundation/wait_progress.h"

#include "foundation/checked.h"

#include <utility>

namespace foundation {

bool CalculInterrompu = false;

namespace {

std::string DeuxChiffres(long long n) {
    std::string t = std::to_string(n);
    if (t.size() < 2)
        t.insert(0, 2 - t.size(), '0');
    return t;
}

class TAttenteMuette final : public IFenetreAttente {
public:
    void Init() override {}
    void ShowWithBar(const std::string&, bool, bool) override {}
    void ShowWithText(const std::string&, bool, bool) override {}
    void SetMax(int) override {}
    void Inc(int) override {}
    void SetText(const std::string&) override {}
    void SetTextAction(const std::string&) override {}
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return TexteDuree({}); }
    void Cacher() override {}
};

IFenetreAttente*& Fenetre() {
    static IFenetreAttente* fenetre = nullptr;
    return fenetre;
}

} // namespace

std::string TexteDuree(THorlogeAttente::duration duree) {
    long long s = std::chrono::duration_cast<std::chrono::seconds>(duree).count();
    if (s < 0)
        s = 0;
    // 7325 seconds give 7325 / 3600 = 2, 122 % 60 = 2 and 7325 % 60 = 5, so "02h02mn05s".
    return DeuxChiffres(s / 3600) + "h" + DeuxChiffres(s / 60 % 60) + "mn" + DeuxChiffres(s % 60) +
           "s";
}

std::string TexteDureeDuCalcul(THorlogeAttente::time_point debut,
                               THorlogeAttente::time_point maintenant) {
    return "Durée du calcul: " + TexteDuree(maintenant - debut);
}

int PositionApresInc(int position, int valeur, int maximum) {
    // Adding in 64 bits avoids int overflow before the test. With maximum 100, 95 + 5 stays at 100
    // and 95 + 6 restarts at 0.
    long long p = static_cast<long long>(position) + valeur;
    if (p > maximum)
        return 0;
    return ConvertirVerifie<int>(p);
}

IFenetreAttente* DefinirFenetreAttente(IFenetreAttente* fenetre) {
    return std::exchange(Fenetre(), fenetre);
}

IFenetreAttente& FenetreAttente() {
    static TAttenteMuette muette;
    if (Fenetre() != nullptr)
        return *Fenetre();
    return muette;
}

} // namespace foundation
