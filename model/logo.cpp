/*
 * Loads, measures, checks, copies and serialises logos whose pictures live in outside files. A
 * logo's stored path is turned into a local one, its extension picks the kind of picture object,
 * and the decoder fills that object; success sets FichierValide and takes the ratio from the
 * pixels. Reading a record and placing a new logo both go through ChargerFichier, so Fichier must
 * be set before it runs. A picture that is missing or fails to decode leaves the logo usable but
 * marked not valid. VerifierFichierImage can then point such a logo to a file of the same name
 * beside the document.
 */
#include "model/logo.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/champs.h"
#include "platform/utf8.h"

#include <new>
#include <sys/stat.h>

namespace model {

namespace {

// Searches the bare file name, so a dot in a folder name is not taken for an extension:
// "C:\v1.2\Plan.PNG" gives ".png" and "/v1.2/plan" gives nothing.
std::string ExtensionMinuscule(std::string_view fichier) {
    const std::string nom = NomFichierImage(fichier);
    const std::size_t point = nom.rfind('.');
    if (point == std::string::npos)
        return {};
    return platform::Minuscules(std::string_view(nom).substr(point));
}

// The path names a regular file.
bool FichierOrdinaire(const std::string& chemin) {
    struct stat st {};
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Inserts the name in the sorted list unless a name equal but for case is
// there.
void AjouterTrieSansDoublon(TStringList& liste, const std::string& nom) {
    // The list must already be sorted this way, since the search stops at the first greater name.
    // With "a.png" and "C.png", "B.png" stops at 1 and goes between them; when no name is greater,
    // i ends at Count and the name is appended.
    int i = 0;
    while (i < liste.Count()) {
        const int c = platform::ComparerSansCasse(liste[i], nom);
        if (c == 0)
            return;
        if (c > 0)
            break;
        ++i;
    }
    liste.Insert(i, nom);
}

// The list sorted without regard to case, each name once.
void TrierSansDoublon(TStringList& liste) {
    // Of names that differ only in case, the first one met keeps its spelling.
    TStringList triee;
    for (const std::string& s : liste)
        AjouterTrieSansDoublon(triee, s);
    liste = std::move(triee);
}

} // namespace

uint8_t TypeGraphique(const Picture* gra) {
    return gra != nullptr ? static_cast<uint8_t>(gra->Type()) : 0;
}

// The extension alone decides, not the content; ".jpeg" gives null, and such a logo can never
// become valid.
std::unique_ptr<Picture> CreerGraSelonExt(std::string_view fichier) {
    const std::string ext = ExtensionMinuscule(fichier);
    if (ext == ".bmp")
        return std::make_unique<Picture>(platform::TypeImage::Bitmap);
    if (ext == ".jpg")
        return std::make_unique<Picture>(platform::TypeImage::Jpeg);
    if (ext == ".png")
        return std::make_unique<Picture>(platform::TypeImage::Png);
    if (ext == ".svg")
        return std::make_unique<Picture>(platform::TypeImage::Svg);
    return nullptr;
}

// "\img\a.png" becomes "/img/a.png", while "C:\img\a.png" becomes "C:/img/a.png", which does not
// start with "/" and so gives an empty path.
std::string CheminImageLocal(std::string_view fichier) {
    std::string r(fichier);
    for (char& c : r)
        if (c == '\\')
            c = '/';
    if (r.empty() || r.front() != '/')
        return {};
    return r;
}

std::string NomFichierImage(std::string_view fichier) {
    const std::size_t barre = fichier.find_last_of("/\\");
    return std::string(barre == std::string_view::npos ? fichier : fichier.substr(barre + 1));
}

bool FichierImageExiste(std::string_view fichier) {
    return foundation::FichierExiste(CheminImageLocal(fichier));
}

// Compares the stored texts as they are: paths that differ in "\" and "/" count as different.
bool MemeFichierImage(std::string_view a, std::string_view b) {
    return platform::EgalSansCasse(a, b);
}

void AjouterImageListe(TStringList& slResult, const TCustomLogo& logo) {
    if (!logo.FichierValide || !FichierImageExiste(logo.Fichier))
        return;
    // Lower-casing before the search makes paths that differ only in case a single entry.
    const std::string chemin = platform::Minuscules(logo.Fichier);
    if (slResult.IndexOf(chemin) < 0)
        slResult.Add(chemin);
}

// ---- TCustomLogo

TCustomLogo::TCustomLogo(int32_t aL, int32_t aH, std::string aFichier)
    : L(aL), H(aH), Fichier(std::move(aFichier)) {
    ChargerNouveau();
}

TCustomLogo::TCustomLogo(std::string_view ligneFichier)
    : TCustomLogo(foundation::DecomposerLigne(ligneFichier)) {}

TCustomLogo::TCustomLogo(const foundation::TListeChamps& champs) {
    LireChamps(champs);
    // Loading comes after the fields because it needs Fichier. A successful load replaces the
    // stored Prop_Ori; a failed one leaves the stored value in place.
    ChargerFichier(nullptr);
}

void TCustomLogo::LireChamps(const foundation::TListeChamps& champs) {
    // Every field is read into a local first, so one that raises leaves the logo unchanged.
    const TPoint pos = foundation::LirePoint(champs, 0);
    const int32_t l = champs.Entier(2);
    const int32_t h = champs.Entier(3);
    const std::string fichier = champs.Texte(4);
    const bool garder = champs.Booleen(5);
    const int32_t prop = champs.Entier(6);
    Pos = pos;
    L = l;
    H = h;
    Fichier = fichier;
    Prop_Garder = garder;
    // The record holds thousandths: 1500 gives 1.5.
    Prop_Ori = prop / 1000.0;
}

void TCustomLogo::ChargerNouveau() {
    // Gra is not null once loading has succeeded, because decoding into a null picture fails.
    if (ChargerFichier(nullptr) && Gra->Type() != platform::TypeImage::Svg)
        Prop_Garder = true;
}

bool DecoderImage(Picture* gra, const std::string& fichier, TStringList* slResult) {
    bool decode = false;
    if (gra != nullptr) {
        try {
            gra->LoadFromFile(CheminImageLocal(fichier));
            // A picture that loads with a zero width or height counts as not decoded, which lets
            // callers divide by its height.
            decode = gra->Width() > 0 && gra->Height() > 0;
        } catch (const platform::EErreur&) {
        } catch (const std::bad_alloc&) {
        }
    }
    if (!decode) {
        if (gra != nullptr)
            gra->Clear();
        if (slResult != nullptr)
            slResult->Add(fichier + ": " + std::string(kFichierImageNonValide));
    }
    return decode;
}

bool TCustomLogo::ChargerFichier(TStringList* slResult) {
    // The old picture is dropped even when the file turns out to be missing. That case returns
    // false without adding a message; only a failed decoding reports one.
    Gra = CreerGraSelonExt(Fichier);
    FichierValide = false;
    if (!FichierImageExiste(Fichier))
        return false;
    if (!DecoderImage(Gra.get(), Fichier, slResult))
        return false;
    Prop_Ori = static_cast<double>(Gra->Width()) / Gra->Height();
    FichierValide = true;
    return true;
}

void TCustomLogo::InitTaille() {
    if (!Gra || Gra->Empty() || Gra->Height() <= 0)
        return;
    // Ten hundredths of a millimetre per pixel: 640 by 480 pixels become 6400 by 4800, or 64 by 48
    // mm. Both products are computed before either member changes.
    const int32_t l = foundation::MultiplierVerifie<int32_t>(Gra->Width(), 10);
    const int32_t h = foundation::MultiplierVerifie<int32_t>(Gra->Height(), 10);
    L = l;
    H = h;
    Prop_Ori = static_cast<double>(L) / H;
}

void TCustomLogo::CalculerTaille(TTaille& taille) const {
    foundation::TailleSelonPoints(Pos, Angle(3), taille);
}

TPoint TCustomLogo::Angle(int aIndex) const {
    using foundation::AjouterVerifie;
    switch (aIndex) {
    case 1:
        return Pos;
    case 2:
        return {AjouterVerifie(Pos.X, L), Pos.Y};
    case 3:
        return {AjouterVerifie(Pos.X, L), AjouterVerifie(Pos.Y, H)};
    case 4:
        return {Pos.X, AjouterVerifie(Pos.Y, H)};
    default:
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(aIndex, 5));
    }
}

void TCustomLogo::Assign(const TAncetre& source) {
    const TCustomLogo& s = SourceDe<TCustomLogo>(source);
    if (&s == this)
        return;
    Pos = s.Pos;
    H = s.H;
    L = s.L;
    Fichier = s.Fichier;
    FichierValide = s.FichierValide;
    Prop_Garder = s.Prop_Garder;
    Prop_Ori = s.Prop_Ori;
    // The copy gets its own picture object, an empty bitmap one when the source has none, and
    // receives the content only if the source is valid.
    auto gra = std::make_unique<Picture>(s.Gra ? s.Gra->Type() : platform::TypeImage::Bitmap);
    if (s.Gra && FichierValide)
        gra->Assign(*s.Gra);
    Gra = std::move(gra);
}

std::unique_ptr<TAncetre> TCustomLogo::Dupliquer() const {
    auto r = std::make_unique<TCustomLogo>();
    r->Assign(*this);
    return r;
}

bool TCustomLogo::VerifierFichierImage(const std::string& aFileName, std::string_view aInfoFolio,
                                       std::string_view aInfoCartouche, TStringList* slResult1,
                                       TStringList* slResult2) {
    // Sorted even when this logo's file exists, since the later insertion relies on that order.
    if (slResult2 != nullptr)
        TrierSansDoublon(*slResult2);
    // Nothing is reloaded here, so FichierValide keeps its earlier value.
    if (FichierImageExiste(Fichier))
        return true;
    const std::size_t barre = aFileName.rfind('/');
    // For the document "/plans/a.dat" and the stored path "C:\img\logo.png", the candidate is
    // "/plans/logo.png".
    const std::string dossier =
        barre == std::string::npos ? std::string() : aFileName.substr(0, barre + 1);
    const std::string nom = NomFichierImage(Fichier);
    const std::string candidat = dossier + nom;
    const std::string entete = std::string(aInfoFolio) + std::string(aInfoCartouche);
    // Only a plain name is looked for, and only a regular file is taken.
    const bool nomValide = !nom.empty() && nom != "." && nom != "..";
    if (nomValide && FichierOrdinaire(candidat)) {
        if (slResult1 != nullptr) {
            slResult1->Add(entete + "Fichier renommé" + ": ");
            slResult1->Add(Fichier + "--> " + candidat);
            slResult1->Add("");
        }
        Fichier = candidat;
        // The result true means that a file was found; whether it could be decoded is told by
        // FichierValide.
        ChargerFichier(nullptr);
        return true;
    }
    // Fichier keeps its stored path, so the original link is not lost.
    FichierValide = false;
    if (slResult1 != nullptr) {
        slResult1->Add(entete + "Fichier non trouvé" + ": ");
        slResult1->Add(candidat);
        slResult1->Add("");
    }
    if (slResult2 != nullptr)
        AjouterTrieSansDoublon(*slResult2, nom);
    return false;
}

std::string TCustomLogo::TexteInfo() const {
    using foundation::ReelEnTexte;
    using foundation::TexteBooleen;
    return Fichier + ", " + "Valide" + "=" + TexteBooleen(FichierValide, 1) + ", " + "L" + "=" +
           ReelEnTexte(L / 100.0, 2) + "mm" + ", " + "H" + "=" + ReelEnTexte(H / 100.0, 2) + "mm" +
           ", " + "Proportion" + "=" + TexteBooleen(Prop_Garder, 2) + "(" +
           ReelEnTexte(Prop_Ori, 3) + ")";
}

// The order must match the indices in LireChamps, with the point filling fields 0 and 1. The ratio
// keeps three decimals: 1.33333 is written as 1333 and read back as 1.333.
std::string TCustomLogo::EcrireFichier() const {
    std::string r = foundation::EcrirePoint(Pos);
    AjouterChamp(r, L);
    AjouterChamp(r, H);
    AjouterChamp(r, Fichier);
    AjouterChamp(r, Prop_Garder ? 1 : 0);
    AjouterChamp(r, foundation::Arrondi(Prop_Ori * 1000));
    return r;
}

} // namespace model
