/*
 * Describes the current printer by calling a registered routine afresh for each question and
 * converting its pixel figures to hundredths of a millimetre. The routine sits behind a mutex in
 * Source(); DescriptionImprimante copies it out and calls it, and the connection, size, margin and
 * text functions build on that description. CentiemesImprimante divides by the shared
 * ResolutionImprimante, which ImprimanteConnectee refreshes, so the size and margin functions call
 * ImprimanteConnectee first. FeuilleValide and PageFeuille work on a sheet alone and ask no
 * printer.
 */
#include "render/printer_pages.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace render {

// ImprimanteConnectee stores here either a resolution above 0 or 300, which keeps the division in
// CentiemesImprimante defined.
int32_t ResolutionImprimante = 300;
bool AucuneImprimante = true;

namespace {

struct SourceImprimante {
    std::mutex verrou;
    TSourceImprimante source;
};

// A function-local static is built on first use, so a registration made during static
// initialisation already finds a working mutex.
SourceImprimante& Source() {
    static SourceImprimante s;
    return s;
}

// The sheet's view of the printer, from the same description.
model::TInfoImprimante InfoPourFeuille() {
    // Converts with the resolution of this same description, so the shared ResolutionImprimante is
    // neither read nor changed here.
    const TDescriptionImprimante d = DescriptionImprimante();
    if (!d.Connectee || d.Erreur || d.Resolution <= 0)
        return {};
    auto cent = [&](int32_t px) {
        return foundation::Arrondi(static_cast<double>(px) * 2540.0 / d.Resolution);
    };
    return {true,
            {cent(d.LargeurPhysique), cent(d.HauteurPhysique)},
            {cent(d.DecalageX), cent(d.DecalageY)}};
}

std::string Mm(int32_t centiemes) {
    return foundation::ReelEnTexte(centiemes / 100.0, 2);
}

} // namespace

TSourceImprimante DefinirImprimante(TSourceImprimante source) {
    TSourceImprimante ancienne;
    // Must be read before the move below, which takes the routine out of the parameter.
    const bool installee = static_cast<bool>(source);
    {
        // The lock ends with this block, before the model is called: InfoPourFeuille takes the
        // same mutex through DescriptionImprimante, and one thread cannot lock a std::mutex twice.
        SourceImprimante& s = Source();
        std::lock_guard<std::mutex> l(s.verrou);
        ancienne = std::exchange(s.source, std::move(source));
    }
    // Without a printer description the sheets go back to their own default.
    model::DefinirInfoImprimante(installee ? model::TSourceInfoImprimante(InfoPourFeuille)
                                           : model::TSourceInfoImprimante());
    model::OublierInfoImprimante();
    return ancienne;
}

void ImprimanteChangee() {
    model::OublierInfoImprimante();
}

TDescriptionImprimante DescriptionImprimante() {
    TSourceImprimante source;
    {
        SourceImprimante& s = Source();
        std::lock_guard<std::mutex> l(s.verrou);
        // Copied under the lock but called outside it, so the routine may itself use the functions
        // here without a deadlock.
        source = s.source;
    }
    // Calling an empty std::function would throw; the default description says not connected
    // instead.
    if (!source)
        return {};
    return source();
}

bool ImprimanteConnectee() {
    const TDescriptionImprimante d = DescriptionImprimante();
    bool connectee = d.Connectee;
    // A listed printer that cannot be read counts as no printer and resets the resolution to 300.
    // When none is listed, the last resolution stays as it was.
    if (connectee) {
        if (d.Erreur || d.Resolution <= 0) {
            ResolutionImprimante = 300;
            connectee = false;
        } else {
            ResolutionImprimante = d.Resolution;
        }
    }
    AucuneImprimante = !connectee;
    return connectee;
}

int32_t CentiemesImprimante(int32_t pixels) {
    // The product is formed in double because int32_t would overflow above about 845000 pixels. At
    // 300 dpi, 50 pixels give 423.33, rounded to 423.
    return foundation::Arrondi(static_cast<double>(pixels) * 2540.0 / ResolutionImprimante);
}

bool MargesImprimante(int32_t& haut, int32_t& bas, int32_t& droite, int32_t& gauche,
                      bool mmEntiers) {
    // Comes first because it also stores the resolution that the conversions below divide by.
    if (!ImprimanteConnectee()) {
        haut = bas = droite = gauche = 0;
        return false;
    }
    const TDescriptionImprimante d = DescriptionImprimante();
    gauche = droite = CentiemesImprimante(d.DecalageX);
    haut = bas = CentiemesImprimante(d.DecalageY);
    // Integer division drops the fraction of a millimetre: 423 becomes 400, that is 4 mm.
    if (mmEntiers)
        for (int32_t* v : {&haut, &bas, &droite, &gauche})
            *v = (*v / 100) * 100;
    return true;
}

void DimensionsImprimante(int32_t& x, int32_t& y, bool paysage) {
    if (!ImprimanteConnectee()) {
        x = y = 1;
        return;
    }
    const TDescriptionImprimante d = DescriptionImprimante();
    const int32_t w = CentiemesImprimante(d.LargeurPhysique);
    const int32_t h = CentiemesImprimante(d.HauteurPhysique);
    // Sorting the two sides makes the result independent of the printer's current orientation:
    // 21000 × 29700 gives X = 29700 when paysage is true and 21000 otherwise.
    x = paysage ? std::max(w, h) : std::min(w, h);
    y = paysage ? std::min(w, h) : std::max(w, h);
}

TPage PageImprimante(model::TOrientationImprimante orientation, bool mmEntiers) {
    TPage p;
    DimensionsImprimante(p.X, p.Y, orientation == model::TOrientationImprimante::poLandscape);
    MargesImprimante(p.mH, p.mB, p.mD, p.mG, mmEntiers);
    p.Orientation = DescriptionImprimante().Orientation;
    return p;
}

std::string NomImprimante() {
    return DescriptionImprimante().Nom;
}

std::string PortImprimante() {
    const std::string port = DescriptionImprimante().Port;
    return port.empty() ? "Port non valide" : port;
}

std::string NomEtPortImprimante() {
    return NomImprimante() + " " + "[" + PortImprimante() + "]";
}

bool TexteImprimante(std::string& label) {
    const bool connectee = ImprimanteConnectee();
    label = connectee ? "( " + NomEtPortImprimante() + " )" : "( Aucune imprimante connectée )";
    return connectee;
}

bool ImprimanteCouleur() {
    const TDescriptionImprimante d = DescriptionImprimante();
    return d.Connectee && d.AvecModeDevice && d.Couleur;
}

bool ImprimanteRectoVerso() {
    const TDescriptionImprimante d = DescriptionImprimante();
    return d.Connectee && d.AvecModeDevice && d.RectoVerso;
}

std::string TexteInfoImprimante(bool paysage) {
    if (!ImprimanteConnectee())
        return "Aucune imprimante";
    const TDescriptionImprimante d = DescriptionImprimante();
    int32_t x = 0, y = 0, h = 0, b = 0, dr = 0, g = 0;
    DimensionsImprimante(x, y, paysage);
    MargesImprimante(h, b, dr, g, false);
    const char* cr = "\r";
    std::string s = "Imprimante active: " + d.Nom + cr + cr;
    s += "Port de connexion" + std::string(": ") + PortImprimante() + cr;
    s += d.Orientation == model::TOrientationImprimante::poLandscape ? "Orientation: Paysage"
                                                                     : "Orientation: Portrait";
    s += cr;
    s += "Dimensions: X = " + Mm(x) + "mm" + ", " + "Y = " + Mm(y) + "mm" + cr;
    s += "Marges: Haute=" + Mm(h) + "mm" + ", " + "Basse" + "=" + Mm(b) + "mm" + ", " + "Droite" +
         "=" + Mm(dr) + "mm" + ", " + "Gauche" + "=" + Mm(g) + "mm" + cr;
    s += "Résolution: " + std::to_string(ResolutionImprimante) + " " + "dpi" + cr;
    s += ImprimanteCouleur() ? "Imprimante couleur" : "Imprimante Noir && Blanc";
    s += cr;
    s += "Recto verso: " + std::string(ImprimanteRectoVerso() ? "Oui" : "Non") + cr;
    s += "Nombre de copies: " + std::to_string(d.Copies);
    return s;
}

bool FeuilleValide(const model::T1Feuille& feuille) {
    return feuille.DimPage.X > 0 && feuille.DimPage.Y > 0;
}

TPage PageFeuille(const model::T1Feuille& feuille) {
    // The values follow the field order of TPage: X, Y, then top, bottom, right and left margins.
    TPage p{feuille.DimPage.X, feuille.DimPage.Y, feuille.MargeH,     feuille.MargeB,
            feuille.MargeD,    feuille.MargeG,    feuille.Orientation};
    if (!FeuilleValide(feuille)) {
        const bool paysage = feuille.Orientation == model::TOrientationImprimante::poLandscape;
        // Only the size is replaced; the sheet keeps its own margins and orientation.
        p.X = paysage ? 29700 : 21000;
        p.Y = paysage ? 21000 : 29700;
    }
    return p;
}

} // namespace render
