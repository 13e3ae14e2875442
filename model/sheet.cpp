/*
 * Holds the model of a sheet (page size, margins, title, format, orientation) and the cached
 * printer information that gives a new sheet its margins. The constructor asks MargesImprimante,
 * which goes through InfoImprimante to the installed source, or to a plain A4 page when there is
 * none. That printer state is shared by the whole process and guarded by one mutex. Lire and the
 * EcrireFichier methods are two sides of one record of sixteen fields, so their field order must
 * change together.
 */
#include "model/sheet.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "model/champs.h"

#include <mutex>
#include <optional>
#include <utility>

namespace model {

namespace {

struct EtatImprimante {
    std::mutex verrou;
    TSourceInfoImprimante source;
    std::optional<TInfoImprimante> connue;
};

// Built on first call, which C++ makes thread-safe, so other static initialisers may use it too.
EtatImprimante& Imprimante() {
    static EtatImprimante e;
    return e;
}

// The short format words of the one-line description.
std::string FormatBref(TDimFeuilleFormat f) {
    switch (f) {
    case TDimFeuilleFormat::ftA4:
        return "A4";
    case TDimFeuilleFormat::ftA3:
        return "A3";
    case TDimFeuilleFormat::ftPerso:
        return "Perso.";
    case TDimFeuilleFormat::ftLetter:
        return "Letter";
    case TDimFeuilleFormat::ftLegal:
        return "Legal";
    case TDimFeuilleFormat::ftLedger:
        return "Ledger";
    }
    return {};
}

} // namespace

TInfoImprimante InfoImprimanteA4() {
    // Hundredths of a millimetre: 21000 x 29700 is 210 x 297 mm, upright.
    return {true, {21000, 29700}, {0, 0}};
}

TSourceInfoImprimante DefinirInfoImprimante(TSourceInfoImprimante source) {
    EtatImprimante& e = Imprimante();
    std::lock_guard<std::mutex> l(e.verrou);
    // The cached answer came from the previous source, so it goes with it; the old source is
    // returned so that a caller can put it back.
    e.connue.reset();
    return std::exchange(e.source, std::move(source));
}

void OublierInfoImprimante() {
    EtatImprimante& e = Imprimante();
    std::lock_guard<std::mutex> l(e.verrou);
    e.connue.reset();
}

TInfoImprimante InfoImprimante() {
    EtatImprimante& e = Imprimante();
    std::lock_guard<std::mutex> l(e.verrou);
    // The source runs with the lock held, so it must not call back into these functions: the mutex
    // is not recursive. If it throws, nothing is cached and the next call asks again.
    if (!e.connue)
        e.connue = e.source ? e.source() : InfoImprimanteA4();
    return *e.connue;
}

TMargesImprimante MargesImprimante() {
    const TInfoImprimante i = InfoImprimante();
    if (!i.Disponible)
        return {};
    // One offset per axis serves both opposite edges: Y for the first two margins, X for the last
    // two.
    return {i.DecalagePhysique.Y, i.DecalagePhysique.Y, i.DecalagePhysique.X, i.DecalagePhysique.X};
}

std::string TexteFormatFeuille(TDimFeuilleFormat f) {
    if (f == TDimFeuilleFormat::ftPerso)
        return "Personnel";
    return FormatBref(f);
}

std::string TexteOrientation(TOrientationImprimante o) {
    switch (o) {
    case TOrientationImprimante::poPortrait:
        return "Portrait";
    case TOrientationImprimante::poLandscape:
        return "Paysage";
    }
    return {};
}

T1Feuille::T1Feuille(std::string aTitre) {
    Titre.Text = std::move(aTitre);
    Titre.Police = {"Arial", 500, 0, 0, foundation::TFontStyles{platform::fsUnderline}};
    const TMargesImprimante m = MargesImprimante();
    MargeH = m.Haut;
    MargeB = m.Bas;
    MargeD = m.Droite;
    MargeG = m.Gauche;
}

// Lire commits its result through this method, so a field added to the sheet must be copied here
// or it is lost on reading.
void T1Feuille::Assign(const T1Feuille& source) {
    if (&source == this)
        return;
    DimPage = source.DimPage;
    DimTravail = source.DimTravail;
    MargeH = source.MargeH;
    MargeB = source.MargeB;
    MargeD = source.MargeD;
    MargeG = source.MargeG;
    Titre = source.Titre;
    Format = source.Format;
    Orientation = source.Orientation;
}

void T1Feuille::CalculerDimTravail() {
    using foundation::SoustraireVerifie;
    // Left and right margins come off X, top and bottom off Y: a 21000 x 29700 page with margins
    // of 500 leaves 20000 x 28700.
    const TPoint t{SoustraireVerifie(SoustraireVerifie(DimPage.X, MargeD), MargeG),
                   SoustraireVerifie(SoustraireVerifie(DimPage.Y, MargeH), MargeB)};
    DimTravail = t;
}

void T1Feuille::Lire(std::string_view s) {
    const foundation::TListeChamps c = foundation::DecomposerLigne(s);
    // Fields are read into a copy, so one that fails to convert leaves this sheet unchanged.
    T1Feuille f(*this);
    f.DimPage = foundation::LirePoint(c, 0);
    // The working area is taken as stored, not recomputed from the margins.
    f.DimTravail = foundation::LirePoint(c, 2);
    f.MargeH = c.Entier(4);
    f.MargeB = c.Entier(5);
    f.MargeD = c.Entier(6);
    f.MargeG = c.Entier(7);
    f.Titre.Text = c.Texte(8);
    // The font takes fields 9 to 13.
    f.Titre.Police = foundation::PoliceDesChamps(c, 9);
    f.Format = EnumDuChamp<TDimFeuilleFormat>(c, 14, kNbDimFeuilleFormat);
    f.Orientation = EnumDuChamp<TOrientationImprimante>(c, 15, kNbOrientationImprimante);
    Assign(f);
}

std::string T1Feuille::EcrireFichierPartie1() const {
    std::string r = foundation::EcrirePoint(DimPage) + foundation::EcrirePoint(DimTravail);
    AjouterChamp(r, MargeH);
    AjouterChamp(r, MargeB);
    AjouterChamp(r, MargeD);
    AjouterChamp(r, MargeG);
    return r;
}

// Fields 8 to 15 of the record, following the 0 to 7 of EcrireFichierPartie1.
std::string T1Feuille::EcrireFichierPartie2() const {
    std::string r;
    AjouterChamp(r, Titre.Text);
    r += foundation::EcrirePolice(Titre.Police);
    // Enums are stored by number, so renumbering their values would change the meaning of existing
    // files.
    AjouterChamp(r, static_cast<int>(Format));
    AjouterChamp(r, static_cast<int>(Orientation));
    return r;
}

std::string T1Feuille::EcrireFichier() const {
    return EcrireFichierPartie1() + EcrireFichierPartie2();
}

std::string T1Feuille::TexteInfo() const {
    const std::string orientation =
        Orientation == TOrientationImprimante::poLandscape ? "paysage " : "portrait";
    return FormatBref(Format) + " " + orientation + ", " + "Taille" +
           foundation::TextePoint(DimPage) + ", " + "Marge" + "=" + std::to_string(MargeH) + ", " +
           std::to_string(MargeB) + ", " + std::to_string(MargeD) + ", " + std::to_string(MargeG) +
           ", " + Titre.Text + ", " + foundation::TextePolice(Titre.Police);
}

} // namespace model
