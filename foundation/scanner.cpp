/*
 * Keeps one scanner session in a function-local static and runs scans through it. InitTwain fills
 * that session; NumeriserVersBmp then relies on its availability flag and source list, so a scan
 * before InitTwain or after LibererTwain ends in EErreur.
 */
#include "foundation/scanner.h"

#include "foundation/wait_progress.h"
#include "platform/errors.h"

namespace foundation {

TEtatScanner& EtatScanner() {
    static TEtatScanner etat;
    return etat;
}

void InitTwain() {
    TEtatScanner& e = EtatScanner();
    e.Disponible = false;
    e.Sources.clear();
    e.Scanner = std::make_unique<platform::TScanner>();
    e.Sources = e.Scanner->Sources();
    e.Disponible = e.Scanner->Disponible();
}

std::vector<std::string> ListerSourcesTwain() {
    std::vector<std::string> r;
    for (const platform::TSourceScanner& s : EtatScanner().Sources)
        r.push_back(s.Produit);
    return r;
}

void LireResolutionTwain(double& x, double& y) {
    TEtatScanner& e = EtatScanner();
    // Both are 0 while there is no session or no open source.
    x = y = e.Scanner && e.Scanner->Ouvert() ? e.Scanner->Resolution() : 0;
}

void LibererTwain() {
    TEtatScanner& e = EtatScanner();
    e.Scanner.reset();
    e.Sources.clear();
    e.Disponible = false;
}

void TerminerTwain() {
    LibererTwain();
    platform::TerminerSane();
}

bool NumeriserVersBmp(const TReglageScan& reglage, const std::string& cible,
                      platform::Picture& image) {
    TEtatScanner& e = EtatScanner();
    // reglage.Source indexes the session's list, so it stays meaningful until InitTwain lists the
    // sources again.
    if (!e.Disponible || reglage.Source < 0 || reglage.Source >= static_cast<int>(e.Sources.size()))
        throw platform::EErreur("Aucun scanner");
    platform::TScanner& s = *e.Scanner;
    s.Ouvrir(e.Sources[static_cast<size_t>(reglage.Source)].Nom);
    s.DefinirMode(reglage.Mode);
    s.DefinirResolution(reglage.Resolution);
    IFenetreAttente& attente = FenetreAttente();
    attente.Init();
    attente.ShowWithText("Lecture du scanner", true, true);
    // A cancel left from earlier work would make the first progress call return false and stop the
    // scan.
    CalculInterrompu = false;
    platform::Picture lue;
    bool fini = false;
    try {
        fini = s.Acquerir(lue, [&attente] {
            attente.Inc(1);
            return !CalculInterrompu;
        });
    } catch (...) {
        // A failed scan must also hide the wait window before the exception goes on.
        attente.Cacher();
        throw;
    }
    attente.Cacher();
    if (!fini)
        return false;
    // Saving comes first, so a failed write leaves the caller's picture unchanged.
    lue.SaveToFile(cible);
    image.Assign(lue);
    return true;
}

} // namespace foundation
