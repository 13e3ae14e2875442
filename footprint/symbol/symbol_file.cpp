// The symbol file ".tsy": five header lines, then the sections in a fixed
// order, each record line written and read by its object.
#include "footprint/symbol/symbol.h"

#include "footprint/symbol/designer_texts.h"
#include "footprint/symbol/symbol_file.h"
#include "foundation/folder_options.h"
#include "foundation/numbers.h"
#include "foundation/text_record.h"
#include "model/champs.h"
#include "model/footprint_file.h"
#include "model/reader_kit.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"

#include <charconv>
#include <cmath>

namespace symbol {

using foundation::EnTeteSection;
using foundation::TListeChamps;
using foundation::TStringList;
using model::AjouterChamp;
using model::EnumDuChamp;

namespace {

// The writer and the reader share these names, and Lire skips a section whose header it cannot
// find. Renaming one therefore makes files written under the old name load without that section,
// and no error is raised.
constexpr std::string_view kSectionVersion = "#Version";
constexpr std::string_view kSectionAutre = "#Autre";
constexpr std::string_view kSectionContour = "#Contour";
constexpr std::string_view kSectionArc = "#Arc";
constexpr std::string_view kSectionBezier = "#Bezier";
constexpr std::string_view kSectionZone = "#ZoneDessin";
constexpr std::string_view kSectionFond = "#FondUni";
constexpr std::string_view kSectionBroche = "#Broche";
constexpr std::string_view kSectionMDessin = "#MDessin";
constexpr std::string_view kSectionTexte = "#TexteSym";
constexpr std::string_view kSectionPorte = "#Porte";
constexpr std::string_view kSectionHollvar = "#Hollvar";
constexpr std::string_view kSectionRefCroise = "#RefCroise";
constexpr std::string_view kSectionContacts = "#Contacts";
constexpr std::string_view kSectionRefConstr = "#RefConstructeur";
constexpr std::string_view kSectionLien = "#LienInternet";
constexpr std::string_view kSectionVueArmoire = "#VueArmoire";
constexpr std::string_view kSectionRefBaseData = "#RefBaseData";
constexpr std::string_view kSectionVersionSymbole = "#VersionSymbole";
constexpr std::string_view kSectionImageSVG = "#ImageSVG";

// "#Autre": origin, identity record, eight fields.
constexpr int kLignesAutre = 10;

// EcrireFichier-style records hold flags as the digits 1 and 0, which the reading side takes back
// with Booleen on the field list.
std::string Booleen(bool b) {
    return b ? "1" : "0";
}

// Reads field i as an integer and passes it through the model's value check before anything can
// store it.
int32_t Coordonnee(const TListeChamps& c, int i) {
    const int32_t v = c.Entier(i);
    model::VerifierValeur(v);
    return v;
}

// Consumes two consecutive fields, X at i and Y at i + 1, so the field that follows a point is i +
// 2.
TPoint PointVerifie(const TListeChamps& c, int i) {
    return {Coordonnee(c, i), Coordonnee(c, i + 1)};
}

// Both ends are allowed: with bounds 0 and 359, 359 is returned and 360 throws. The field index
// goes into the message, and lireSection adds the section and line.
int32_t Borne(const TListeChamps& c, int i, int32_t min, int32_t max) {
    const int32_t v = c.Entier(i);
    if (v < min || v > max)
        throw foundation::EConversion(model::MessageValeurHorsLimites(i, v));
    return v;
}

// A real in the shortest form that reads back the same, with ".".
std::string ReelCourt(double x) {
    char tampon[64];
    // Called without a precision, to_chars gives the shortest text that reads back as the same
    // double and ignores the locale, so 0.1 stays "0.1". It writes no terminating zero, hence the
    // string is built up to r.ptr.
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
    return std::string(tampon, r.ptr);
}

void VerifierPolice(const foundation::TPolice& p) {
    model::VerifierValeur(p.Haut);
}

// Mirror of EcrireChamp: text in field 0, position in 1 and 2, visibility in 3, alignment in 4,
// then the font from 5. The fields are found by index alone, so both methods must change together.
TChamp LireChampLigne(std::string_view ligne) {
    const TListeChamps c = foundation::DecomposerLigne(ligne);
    TChamp ch;
    ch.Text = c[0];
    ch.Pos = PointVerifie(c, 1);
    ch.Visible = c.Booleen(3);
    ch.AlignH = c.Entier(4);
    ch.Police = foundation::PoliceDesChamps(c, 5);
    VerifierPolice(ch.Police);
    return ch;
}

} // namespace

// ---- SVG lines

std::string LigneSVGVersFichier(std::string_view ligne) {
    // Characters the files' code page cannot hold become XML character
    // references: the same picture. So does a section mark that starts the
    // line, which would read as a section header; any other stays as held.
    std::string r;
    std::size_t pos = 0;
    while (pos < ligne.size()) {
        // LireCodePoint moves pos past the character it decodes; debut keeps the start, both to
        // copy the original bytes and to know whether the character opens the line.
        const std::size_t debut = pos;
        const char32_t c = platform::LireCodePoint(ligne, pos);
        // A section mark at the start of the line becomes "&#xA4;", while the same mark further on
        // passes this first test and is copied. The replacement character is always escaped,
        // whether or not the code page conversion would take it.
        if ((c == U'\u00A4' && debut == 0) || c == platform::kCarRemplacement ||
            !platform::UnicodeVersCp1252(c)) {
            char hex[16];
            // For U+03A9 this yields "3a9", turned to upper case below, so the line receives
            // "&#x3A9;". A 32-bit value has at most eight hexadecimal digits, which fits the
            // buffer.
            const auto fin = std::to_chars(hex, hex + sizeof hex, static_cast<uint32_t>(c), 16);
            std::string code(hex, fin.ptr);
            for (char& h : code)
                h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
            r += "&#x" + code + ";";
        } else {
            // The bytes are copied as they came, not encoded again, so a character of several
            // bytes stays whole.
            r.append(ligne.substr(debut, pos - debut));
        }
    }
    return r;
}

// ---- Writing

std::string TSymbole::EcrireDivers() const {
    // The order of the calls is the file format: Lire picks these fields by index, from the price
    // at 0 to the orientation at 12. A new field inserted in the middle would shift those after it
    // for existing files.
    const TDivers& d = Divers;
    std::string r;
    AjouterChamp(r, d.Prix);
    AjouterChamp(r, d.Fichier.Dossier);
    AjouterChamp(r, d.Fichier.Fichier);
    AjouterChamp(r, d.Commentaire);
    AjouterChamp(r, d.Designator);
    AjouterChamp(r, Booleen(d.AfficherNumeroBroche));
    AjouterChamp(r, Booleen(d.AfficherNomBroche));
    AjouterChamp(r, Booleen(d.AfficherAlim));
    // The folio is not part of TDivers; it comes from the symbol and travels as field 8 of this
    // record.
    AjouterChamp(r, Folio());
    AjouterChamp(r, d.PorteActive);
    AjouterChamp(r, d.Taille);
    // The enumeration is stored as its number, so reordering the values of TSpecialPL would change
    // the meaning of files already written.
    AjouterChamp(r, static_cast<int>(d.Special));
    AjouterChamp(r, d.Orientation);
    AjouterChamp(r, 0);
    return r;
}

// Serves both the eight fields of "#Autre" and the location line of "#VueArmoire"; LireChampLigne
// reads either one back.
std::string TSymbole::EcrireChamp(const TChamp& c) const {
    std::string r;
    AjouterChamp(r, c.Text);
    AjouterChamp(r, c.Pos.X);
    AjouterChamp(r, c.Pos.Y);
    AjouterChamp(r, Booleen(c.Visible));
    AjouterChamp(r, c.AlignH);
    // EcrirePolice returns several fields already joined, so its text is appended directly instead
    // of going through AjouterChamp, which would treat it as one value.
    r += foundation::EcrirePolice(c.Police);
    AjouterChamp(r, 0);
    return r;
}

// Builds the first line of "#RefCroise". By the reader's indexes, the point fills fields 5 and 6,
// the font 11 to 15 and the line style 16 to 21, so a change in the width of one of these blocks
// moves all the fields after it.
std::string TSymbole::EcrireRefCroise() const {
    const TParamRefCroise& p = RefCroise;
    const TTabSymbole& t = p.Tableau;
    std::string r;
    AjouterChamp(r, p.ID);
    AjouterChamp(r, static_cast<int>(p.Nature));
    AjouterChamp(r, p.Maitre.ID);
    AjouterChamp(r, p.Maitre.Index);
    AjouterChamp(r, p.Maitre.Folio);
    r += foundation::EcrirePoint(t.Pos);
    AjouterChamp(r, t.NC);
    AjouterChamp(r, t.NO);
    // The set of positions is written as one number; the reader accepts 0 to 63, that is, six
    // bits.
    AjouterChamp(r, static_cast<long long>(t.AffP));
    AjouterChamp(r, t.nbX);
    r += foundation::EcrirePolice(t.Police);
    r += EcrireTraitStyle(t.Trait);
    AjouterChamp(r, static_cast<int>(p.Affichage));
    AjouterChamp(r, static_cast<int>(p.TypNoNc));
    AjouterChamp(r, p.TypCta);
    AjouterChamp(r, Booleen(p.Contact.Afficher));
    AjouterChamp(r, Booleen(p.Contact.Plusieur));
    AjouterChamp(r, 0);
    return r;
}

std::string TSymbole::EcrireRefConstr() const {
    std::string r;
    AjouterChamp(r, RefConstr.Nom);
    AjouterChamp(r, RefConstr.Ref1);
    AjouterChamp(r, RefConstr.Ref2);
    AjouterChamp(r, RefConstr.Futur);
    AjouterChamp(r, 0);
    return r;
}

std::string TSymbole::EcrireLienInternet() const {
    std::string r;
    AjouterChamp(r, LienExterne.Internet1);
    AjouterChamp(r, LienExterne.Internet2);
    AjouterChamp(r, LienExterne.Fichier1);
    AjouterChamp(r, LienExterne.Fichier2);
    AjouterChamp(r, 0);
    return r;
}

// Second line of "#VueArmoire", after the location field. The reader tells the two apart by their
// place in the section, so they cannot be swapped.
std::string TSymbole::EcrireVueArmoire_Autre() const {
    const TVueArmoire& v = VueArmoire;
    std::string r;
    AjouterChamp(r, v.SymboleArmoire.Dossier);
    AjouterChamp(r, v.SymboleArmoire.Fichier);
    AjouterChamp(r, Booleen(v.APlacer));
    AjouterChamp(r, Booleen(v.FondVisible));
    AjouterChamp(r, v.Rail.ID);
    AjouterChamp(r, Booleen(v.Rail.DejaPlace));
    AjouterChamp(r, v.SymboleSource.Folio);
    AjouterChamp(r, v.SymboleSource.Fichier);
    AjouterChamp(r, v.SymboleSource.Classe);
    AjouterChamp(r, v.SymboleSource.Code);
    // The scale uses the shortest exact form, so saving and loading again does not make it drift.
    AjouterChamp(r, ReelCourt(v.Dimension.Echelle));
    AjouterChamp(r, v.Dimension.Taille);
    // The four margins go out as H, B, D, G and are read back in that order from fields 12 to 15.
    AjouterChamp(r, v.Dimension.Marge.H);
    AjouterChamp(r, v.Dimension.Marge.B);
    AjouterChamp(r, v.Dimension.Marge.D);
    AjouterChamp(r, v.Dimension.Marge.G);
    AjouterChamp(r, 0);
    return r;
}

std::string TSymbole::EcrireProduitData(int index) const {
    // The index counts from 1, so product 1 is ProduitData[0]. It is widened before the
    // subtraction, which therefore cannot overflow an int.
    const TProduitData& p = foundation::Indice(ProduitData, static_cast<long long>(index) - 1);
    std::string r;
    AjouterChamp(r, p.Classe);
    AjouterChamp(r, p.Code);
    AjouterChamp(r, 0);
    return r;
}

std::string TSymbole::EcrireVersion() const {
    std::string r;
    AjouterChamp(r, Version.Exe_majeur);
    AjouterChamp(r, Version.Exe_mineur);
    AjouterChamp(r, Version.Lib_nom);
    AjouterChamp(r, Version.Lib_version);
    AjouterChamp(r, 0);
    return r;
}

std::string TSymbole::EcrireImageSVG() const {
    const TImageSVG& i = ImageSVG;
    std::string r;
    AjouterChamp(r, Booleen(i.Present));
    r += foundation::EcrirePoint(i.Pos);
    AjouterChamp(r, i.L);
    AjouterChamp(r, i.H);
    AjouterChamp(r, Booleen(i.Visible));
    AjouterChamp(r, Booleen(i.Prop_Garder));
    // The ratio is stored as a whole number of thousandths: 1.3333 is written as 1333 and read
    // back as 1.333, so three decimals survive a save.
    AjouterChamp(r, foundation::Arrondi(i.Prop_Ori * 1000));
    AjouterChamp(r, i.Fichier);
    AjouterChamp(r, 0);
    return r;
}

// Appends the body of the file to sl, without the opening header lines. Object lists that are
// empty leave no section, while the records the symbol holds once, such as the manufacturer
// reference or the version, are written even with default values because the reader demands their
// lines when the header is there.
void TSymbole::Ecrire(TStringList& sl) const {
    sl.Add(EnTeteSection(kSectionAutre));
    sl.Add(foundation::EcrirePoint(Origine));
    sl.Add(EcrireDivers());
    // The fields are numbered 1 to 8. With the origin and the identity record before them they
    // make the ten lines that kLignesAutre requires.
    for (int i = 1; i <= 8; ++i)
        sl.Add(EcrireChamp(Champ[i]));
    const auto section = [&sl](std::string_view nom, const auto& liste) {
        // An empty list writes no header at all; the reader takes an absent section as nothing to
        // add.
        if (liste.IsVide())
            return;
        sl.Add(EnTeteSection(nom));
        for (const auto* o : liste)
            sl.Add(o->EcrireFichier());
    };
    section(kSectionContour, LCo);
    section(kSectionArc, LAr);
    section(kSectionBezier, LCb);
    section(kSectionZone, LZo);
    section(kSectionFond, LFs);
    section(kSectionBroche, LBr);
    section(kSectionMDessin, LMd);
    section(kSectionTexte, LTe);
    section(kSectionPorte, LPo);
    if (LHo.IsNotVide() || !ChaineHollvar.empty()) {
        sl.Add(EnTeteSection(kSectionHollvar));
        std::string lien;
        AjouterChamp(lien, ChaineHollvar);
        sl.Add(std::move(lien));
        for (const THollvar* h : LHo)
            sl.Add(h->EcrireFichier());
    }
    // This header does not depend on LRe: the first line holds the symbol's own cross reference
    // settings, and the lines after it, possibly none, are the references.
    sl.Add(EnTeteSection(kSectionRefCroise));
    sl.Add(EcrireRefCroise());
    for (const TRefCroise* r : LRe)
        sl.Add(r->EcrireFichier());
    section(kSectionContacts, LCt);
    sl.Add(EnTeteSection(kSectionRefConstr));
    sl.Add(EcrireRefConstr());
    sl.Add(EnTeteSection(kSectionLien));
    sl.Add(EcrireLienInternet());
    sl.Add(EnTeteSection(kSectionVueArmoire));
    sl.Add(EcrireChamp(VueArmoire.Localisation));
    sl.Add(EcrireVueArmoire_Autre());
    sl.Add(EnTeteSection(kSectionRefBaseData));
    // The three product lines are written even when blank, since a product is identified only by
    // the rank of its line.
    for (int i = 1; i <= 3; ++i)
        sl.Add(EcrireProduitData(i));
    sl.Add(EnTeteSection(kSectionVersionSymbole));
    sl.Add(EcrireVersion());
    if (ImageSVG.Present) {
        sl.Add(EnTeteSection(kSectionImageSVG));
        // The image record must precede the SVG lines: the reader learns from it whether the lines
        // that follow are to be kept.
        sl.Add(EcrireImageSVG());
        // Empty lines would be dropped by the reader: none is written.
        if (ImageSVG.SVG)
            for (const std::string& l : ImageSVG.SVG->Lignes())
                if (!l.empty())
                    sl.Add(LigneSVGVersFichier(l));
    }
    // Closes the last section and marks where LireLignesFichier stops reading.
    sl.Add(EnTeteSection(foundation::kSectionFin));
}

// Builds the five opening lines: the magic text, the version header, the version fields, the
// author with the editor, and the version text. Lire looks up none of them, so they do not affect
// the symbol that is loaded.
TStringList EnTeteFichierSymbole(const foundation::TVersionLogiciel& v) {
    TStringList sl;
    sl.Add(std::string(kMagicSymbole));
    sl.Add(EnTeteSection(kSectionVersion));
    sl.Add(foundation::TexteVersionChamps(v));
    sl.Add(model::TexteAuteur() + std::string(foundation::kCarChamp) +
           std::string(kEditeurSymbole) + std::string(foundation::kCarChamp));
    sl.Add(foundation::TexteVersion() + std::string(foundation::kCarChamp));
    return sl;
}

void TSymbole::EcrireFichier(const std::string& fileName, const foundation::TVersionLogiciel& v) {
    // The check comes first, so that the lines are built from the symbol as it leaves it. The
    // whole text is then assembled in memory, and an exception up to that point leaves the file on
    // disk untouched.
    VerifierDivers();
    TStringList sl = EnTeteFichierSymbole(v);
    Ecrire(sl);
    foundation::EcrireLignesFichier(fileName, sl.Lignes());
}

void TSymbole::EcrireFichierDepuisSymbole(const std::string& fileName,
                                          const foundation::TVersionLogiciel&) const {
    // InitRefC_SupLien is applied to a copy, so the exported file reflects it while this symbol,
    // const here, keeps its own cross references.
    TSymbole copie;
    copie.ClearFreeObjet(false);
    DupliquerDans(copie);
    copie.InitRefC_SupLien();
    copie.EcrireFichier(fileName, foundation::VersionLogiciel());
}

// ---- Reading

void TSymbole::Lire(const TStringList& slSource, const std::vector<int>* numeros) {
    // Turns an index in slSource into the line number shown in error messages. The two differ when
    // empty lines were dropped; without a table, or outside it, the index plus one is used.
    const auto numero = [numeros](int i) {
        if (numeros != nullptr && i >= 0 && i < static_cast<int>(numeros->size()))
            return (*numeros)[static_cast<std::size_t>(i)];
        return i + 1;
    };
    // Section headers by name: the first of two equal names wins.
    foundation::TSectionsFichier sections(slSource);
    // Everything is parsed into this temporary symbol and moved over only at the end, so an error
    // in any section leaves the current symbol unchanged.
    TSymbole lu;
    lu.ClearFreeObjet(false);
    // Starting from the current values means that a section absent from the file leaves them as
    // they are instead of resetting them.
    lu.AssignAutre(*this);
    lu.TAvecFolio::SetFolio(Folio());
    lu.AssignImageSVG(*this);
    // Kept aside while parsing and applied to the symbol at the very end; if "#Autre" is absent,
    // the present folio is set again.
    int32_t folio = Folio();

    TStringList lignes;
    // The record lines of a section (none when it is absent) handed to
    // parLigne with their index; any error names the section and the line.
    const auto lireSection = [&](std::string_view nom, auto&& parLigne) {
        // The header position serves only for error messages and to detect absence; returning
        // false then also skips the minimum line check of the callers.
        const int entete = slSource.IndexOf(EnTeteSection(nom));
        if (entete < 0)
            return false;
        try {
            sections.LireSection(nom, lignes);
        } catch (const foundation::EErreur& e) {
            throw model::ErreurSection(nom, numero(entete), e.what());
        }
        // Record k stands at entete + 1 + k because slSource holds the section without gaps. With
        // the header at index 5, the third record is index 8, which numero turns into its line in
        // the file.
        for (int k = 0; k < lignes.Count(); ++k)
            model::LireOuSignaler([&] { parLigne(k, lignes[k]); },
                                  [&](const std::string& cause) {
                                      return model::ErreurSection(nom, numero(entete + 1 + k),
                                                                  cause);
                                  });
        return true;
    };
    // Counts the lines left in lignes by the latest lireSection, so it must be called before
    // another section is read. Too few lines are reported at the section's header.
    const auto auMoins = [&](std::string_view nom, int n) {
        if (lignes.Count() < n)
            throw model::ErreurSection(nom, numero(slSource.IndexOf(EnTeteSection(nom))),
                                       "La section compte " + std::to_string(lignes.Count()) +
                                           " ligne(s) au lieu de " + std::to_string(n) + ".");
    };

    if (lireSection(kSectionAutre, [&](int k, const std::string& l) {
            if (k == 0) {
                lu.Origine = PointVerifie(foundation::DecomposerLigne(l), 0);
            } else if (k == 1) {
                const TListeChamps c = foundation::DecomposerLigne(l);
                // Works on a copy of the present values, so a member that has no field in the
                // record keeps what it had.
                TDivers d = lu.Divers;
                d.Prix = c.Entier(0);
                d.Fichier = {c[1], c[2]};
                d.Commentaire = c[3];
                d.Designator = c[4];
                d.AfficherNumeroBroche = c.Booleen(5);
                d.AfficherNomBroche = c.Booleen(6);
                d.AfficherAlim = c.Booleen(7);
                folio = Borne(c, 8, 0, model::kFolioMax);
                d.PorteActive = c.Entier(9);
                d.Taille = c.Entier(10);
                // A stored size of 0 is replaced by 4, so the symbol does not receive 0 from a
                // file.
                if (d.Taille == 0)
                    d.Taille = 4;
                d.Special = EnumDuChamp<TSpecialPL>(c, 11, kNbSpecialPL);
                // A record that stops before field 12 gets orientation 0; when the field exists,
                // it must lie between 0 and 359.
                d.Orientation = c.Count() >= 13 ? Borne(c, 12, 0, 359) : 0;
                lu.Divers = std::move(d);
            } else if (k < kLignesAutre) {
                lu.Champ[k - 1] = LireChampLigne(l);
            }
        }))
        auMoins(kSectionAutre, kLignesAutre);

    lireSection(kSectionContour, [&](int, const std::string& l) {
        // As for the other object lists, the constructor parses the line, the geometry is checked,
        // and only then does the list take ownership. If a check throws, the unique_ptr frees the
        // object.
        auto c = std::make_unique<model::TContour>(foundation::DecomposerLigne(l));
        model::VerifierPoint(c->A1);
        model::VerifierPoint(c->A2);
        model::VerifierValeur(c->Width);
        lu.LCo.Add(std::move(c));
    });
    lireSection(kSectionArc, [&](int, const std::string& l) {
        auto a = std::make_unique<model::TArc>(foundation::DecomposerLigne(l));
        model::VerifierPoint(a->Pos);
        model::VerifierValeur(a->Rayon);
        model::VerifierValeur(a->Width);
        lu.LAr.Add(std::move(a));
    });
    lireSection(kSectionBezier, [&](int, const std::string& l) {
        auto c = std::make_unique<TCourbe>(l);
        // The end points, the control points and the sizes of both ends are checked, not only the
        // curve's width.
        for (TPoint p : {c->A1, c->A2, c->Pc1, c->Pc2})
            model::VerifierPoint(p);
        model::VerifierValeur(c->Width);
        model::VerifierValeur(c->Extrem1.Dim);
        model::VerifierValeur(c->Extrem2.Dim);
        lu.LCb.Add(std::move(c));
    });
    // Builds the line handler for a given list, since "#ZoneDessin" and "#FondUni" have the same
    // record format and differ only in where the zones go. The list is held by reference and
    // belongs to lu.
    const auto lireZone = [&](auto& liste) {
        return [&](int, const std::string& l) {
            auto z = std::make_unique<model::TZoneDessin>(std::string_view(l));
            for (const model::TPointObjet* p : z->LPt)
                model::VerifierPoint(p->GetPoint());
            model::VerifierValeur(z->Width);
            liste.Add(std::move(z));
        };
    };
    lireSection(kSectionZone, lireZone(lu.LZo));
    lireSection(kSectionFond, lireZone(lu.LFs));
    lireSection(kSectionBroche, [&](int, const std::string& l) {
        auto b = std::make_unique<TBroche>(std::string_view(l));
        for (TPoint p : {b->Pos, b->PosNom, b->PosNum})
            model::VerifierPoint(p);
        model::VerifierValeur(b->Long);
        VerifierPolice(b->PoliceNom);
        VerifierPolice(b->PoliceNum);
        lu.LBr.Add(std::move(b));
    });
    lireSection(kSectionMDessin, [&](int, const std::string& l) {
        auto m = std::make_unique<TMiniDessin>(std::string_view(l));
        model::VerifierPoint(m->Pos);
        // The size is checked as a point, so both of its components go through the check.
        model::VerifierPoint(m->Taille);
        lu.LMd.Add(std::move(m));
    });
    lireSection(kSectionTexte, [&](int, const std::string& l) {
        auto t = std::make_unique<model::TTexte>(std::string_view(l));
        model::VerifierPoint(t->Pos);
        VerifierPolice(t->Police);
        lu.LTe.Add(std::move(t));
    });
    lireSection(kSectionPorte, [&](int, const std::string& l) {
        lu.LPo.Add(std::make_unique<TPorte>(std::string_view(l)));
    });
    lireSection(kSectionHollvar, [&](int k, const std::string& l) {
        if (k == 0)
            lu.ChaineHollvar = foundation::DecomposerLigne(l)[0];
        else
            lu.LHo.Add(std::make_unique<THollvar>(std::string_view(l)));
    });
    if (lireSection(kSectionRefCroise, [&](int k, const std::string& l) {
            if (k > 0) {
                auto r = std::make_unique<TRefCroise>(std::string_view(l));
                model::VerifierValeur(r->Esclave.Folio);
                lu.LRe.Add(std::move(r));
                return;
            }
            const TListeChamps c = foundation::DecomposerLigne(l);
            TParamRefCroise p = lu.RefCroise;
            p.ID = c.Entier(0);
            p.Nature = EnumDuChamp<TNatRefCroise>(c, 1, kNbNatRefCroise);
            p.Maitre.ID = c.Entier(2);
            p.Maitre.Index = c.Entier(3);
            p.Maitre.Folio = c.Entier(4);
            p.Tableau.Pos = PointVerifie(c, 5);
            p.Tableau.NC = c[7];
            p.Tableau.NO = c[8];
            p.Tableau.AffP = static_cast<TSetAffPosition>(Borne(c, 9, 0, 63));
            p.Tableau.nbX = c.Entier(10);
            // The font takes fields 11 to 15, which is why the line style starts at 16.
            p.Tableau.Police = foundation::PoliceDesChamps(c, 11);
            VerifierPolice(p.Tableau.Police);
            p.Tableau.Trait.ColorT = c.Entier(16);
            p.Tableau.Trait.Width = Coordonnee(c, 17);
            p.Tableau.Trait.StyleL =
                EnumDuChamp<foundation::TStyloStyle>(c, 18, foundation::kNbStyloStyle);
            p.Tableau.Trait.StyleR = EnumDuChamp<foundation::TPenStyle>(c, 19, 7);
            p.Tableau.Trait.BrushInt = EnumDuChamp<foundation::TBrushStyle>(c, 20, 8);
            p.Tableau.Trait.ColorInt = c.Entier(21);
            p.Affichage = EnumDuChamp<TAffRefCroise>(c, 22, kNbAffRefCroise);
            p.TypNoNc = EnumDuChamp<TPosRefCroise>(c, 23, kNbPosRefCroise);
            p.TypCta = c.Entier(24);
            // The two contact flags are read only when fields 25 and 26 both exist; a shorter
            // record keeps the flags the symbol already had.
            if (c.Count() > 26) {
                p.Contact.Afficher = c.Booleen(25);
                p.Contact.Plusieur = c.Booleen(26);
            }
            lu.RefCroise = p;
        }))
        auMoins(kSectionRefCroise, 1);
    lireSection(kSectionContacts, [&](int, const std::string& l) {
        lu.LCt.Add(std::make_unique<TContact>(std::string_view(l)));
    });
    if (lireSection(kSectionRefConstr, [&](int k, const std::string& l) {
            // Only the first line carries data in this section; extra lines are ignored without an
            // error, and auMoins catches a section with none.
            if (k != 0)
                return;
            const TListeChamps c = foundation::DecomposerLigne(l);
            lu.RefConstr = {c[0], c[1], c[2], {}};
        }))
        auMoins(kSectionRefConstr, 1);
    if (lireSection(kSectionLien, [&](int k, const std::string& l) {
            if (k != 0)
                return;
            const TListeChamps c = foundation::DecomposerLigne(l);
            lu.LienExterne = {c[0], c[1], c[2], c[3]};
        }))
        auMoins(kSectionLien, 1);
    if (lireSection(kSectionVueArmoire, [&](int k, const std::string& l) {
            if (k == 0) {
                lu.VueArmoire.Localisation = LireChampLigne(l);
                return;
            }
            if (k != 1)
                return;
            const TListeChamps c = foundation::DecomposerLigne(l);
            TVueArmoire v = lu.VueArmoire;
            // The fields follow EcrireVueArmoire_Autre, and the braces fill members by position,
            // so reordering the members of these structures would misplace values without
            // necessarily failing to compile.
            v.SymboleArmoire = {c[0], c[1]};
            v.APlacer = c.Booleen(2);
            v.FondVisible = c.Booleen(3);
            v.Rail.ID = c.Entier(4);
            v.Rail.DejaPlace = c.Booleen(5);
            v.SymboleSource = {c[6], c[7], c[8], c[9]};
            v.Dimension.Echelle = foundation::TexteEnReel(c[10]);
            v.Dimension.Taille = c[11];
            v.Dimension.Marge = {Coordonnee(c, 12), Coordonnee(c, 13), Coordonnee(c, 14),
                                 Coordonnee(c, 15)};
            lu.VueArmoire = std::move(v);
        }))
        auMoins(kSectionVueArmoire, 2);
    // Lines after the third product are left out.
    lireSection(kSectionRefBaseData, [&](int k, const std::string& l) {
        if (k >= 3)
            return;
        const TListeChamps c = foundation::DecomposerLigne(l);
        // Line k is product k + 1 for EcrireProduitData. With fewer than three lines, the
        // remaining products keep their present values, as no minimum is required here.
        lu.ProduitData[static_cast<size_t>(k)] = {c[0], c[1]};
    });
    if (lireSection(kSectionVersionSymbole, [&](int k, const std::string& l) {
            if (k != 0)
                return;
            const TListeChamps c = foundation::DecomposerLigne(l);
            lu.Version = {c.Entier(0), c.Entier(1), c[2], c.Entier(3)};
        }))
        auMoins(kSectionVersionSymbole, 1);
    // Stays null unless the image record says an image is present. It thus separates an image with
    // no SVG lines, an empty list, from no new image at all.
    std::unique_ptr<TStringList> svg;
    if (lireSection(kSectionImageSVG, [&](int k, const std::string& l) {
            if (k == 0) {
                const TListeChamps c = foundation::DecomposerLigne(l);
                TImageSVG& i = lu.ImageSVG;
                i.Present = c.Booleen(0);
                i.Pos = PointVerifie(c, 1);
                i.L = Coordonnee(c, 3);
                i.H = Coordonnee(c, 4);
                i.Visible = c.Booleen(5);
                i.Prop_Garder = c.Booleen(6);
                // Undoes the thousandths of EcrireImageSVG; the divisor is a real, so 1333 gives
                // 1.333 and not 1.
                i.Prop_Ori = c.Entier(7) / 1000.0;
                i.Fichier = c[8];
                if (i.Present)
                    svg = std::make_unique<TStringList>();
            } else if (svg) {
                // SVG lines are taken whole.
                svg->Add(l);
            }
        }))
        auMoins(kSectionImageSVG, 1);

    // Everything was read: the symbol takes it over.
    AssignAutre(lu);
    AssignImageSVG(lu);
    // Without a new image, what AssignImageSVG has just copied stands, which covers a file that
    // has no "#ImageSVG" section.
    if (svg)
        ImageSVG.SVG = std::move(svg);
    // The objects are moved into the symbol's lists in addition to what these hold. A caller that
    // wants only the file's content must clear the symbol before reading.
    LCo.Ajouter(std::move(lu.LCo));
    LAr.Ajouter(std::move(lu.LAr));
    LCb.Ajouter(std::move(lu.LCb));
    LZo.Ajouter(std::move(lu.LZo));
    LFs.Ajouter(std::move(lu.LFs));
    LBr.Ajouter(std::move(lu.LBr));
    LMd.Ajouter(std::move(lu.LMd));
    LTe.Ajouter(std::move(lu.LTe));
    LPo.Ajouter(std::move(lu.LPo));
    LHo.Ajouter(std::move(lu.LHo));
    LRe.Ajouter(std::move(lu.LRe));
    LCt.Ajouter(std::move(lu.LCt));
    SetFolio(folio);
}

void TSymbole::LireLignesFichier(const std::vector<std::string>& brutes,
                                 const std::string& fichier) {
    // Any first line is taken: the sections are found by name. The lines
    // end at the end header, or at the end of the file, which then closes
    // the last section. Empty lines are dropped but counted.
    TStringList sl;
    std::vector<int> numeros;
    bool entete = false;
    for (std::size_t i = 0; i < brutes.size(); ++i) {
        const std::string& l = brutes[i];
        if (l.empty())
            continue;
        // The end header counts as a header, so a file with nothing else is accepted. It is not
        // copied here, and whatever follows it is ignored.
        if (model::IsEnTeteFin(l)) {
            entete = true;
            break;
        }
        entete = entete || model::IsEnTete(l);
        sl.Add(l);
        numeros.push_back(static_cast<int>(i) + 1);
    }
    // Text without a single header is no symbol file.
    if (!entete)
        throw model::ErreurPasDuGenre(fichier, kGenreSymbole, std::string(model::kCauseFinAbsente),
                                      std::max(static_cast<int>(brutes.size()), 1));
    // Added in both cases, whether the file had its end header or simply stopped, so Lire sees the
    // last section closed. The number pushed next keeps numeros as long as sl.
    sl.Add(EnTeteSection(foundation::kSectionFin));
    numeros.push_back(numeros.empty() ? 1 : numeros.back() + 1);
    try {
        Lire(sl, &numeros);
    } catch (const model::ELectureDocument& e) {
        // Lire knows the section and the line but not the file, whose name is added here.
        throw model::ErreurDansFichier(fichier, e);
    }
}

void TSymbole::LireFichier(const std::string& fName) {
    // The path is assigned only after the reading succeeded, so a file that fails does not become
    // the symbol's path.
    LireLignesFichier(foundation::DecouperLignes(model::LireTexteDocument(fName)), fName);
    AffecterPathName(fName);
}

void TSymbole::ActualiserRefCPourInfo() {
    const std::string dossier = foundation::OptionDossierCourant().SD_RepSym1;
    // Every slave is read first; the references change only once all are.
    std::vector<std::unique_ptr<TSymbole>> lus;
    // One entry is stored per reference, in the same order. A reading error leaves this loop by
    // exception, before any reference has been changed.
    for (const TRefCroise* r : LRe) {
        std::unique_ptr<TSymbole> s;
        // Both parts are joined into a path below the symbol folder, so each must be a plain name
        // without separators or "..". A refused name is treated like a missing file.
        if (NomDeFichierSur(r->Fichier.Dossier) && NomDeFichierSur(r->Fichier.Fichier)) {
            const std::string chemin =
                dossier + r->Fichier.Dossier + "/" + r->Fichier.Fichier + ".tsy";
            if (foundation::FichierExiste(chemin)) {
                s = std::make_unique<TSymbole>();
                // The new symbol is cleared before reading because Lire adds to the lists instead
                // of replacing them.
                s->ClearFreeObjet(true);
                s->LireFichier(chemin);
            }
        }
        // A null entry is stored too; without it the second loop would pair later references with
        // the wrong symbol.
        lus.push_back(std::move(s));
    }
    for (int i = 0; i < LRe.Count(); ++i) {
        TRefCroise& r = *LRe[i];
        const TSymbole* s = lus[static_cast<size_t>(i)].get();
        if (s == nullptr) {
            // With no symbol to take pin numbers from, the file name is shown as the position
            // instead.
            r.Esclave.Position = r.Fichier.Fichier;
            continue;
        }
        r.Esclave.Position = s->TexteNumBroche();
        // A slave without contacts leaves the contact data of the reference as it was; only its
        // position text changes.
        if (s->LCt.IsNotVide())
            r.AffecterContact(*s);
    }
}

// Refuses ".." anywhere in the name, so "a..b" is rejected while "a.b" passes. An empty name also
// passes, as it contains nothing that is refused.
bool NomDeFichierSur(std::string_view nom) {
    if (nom == "." || nom == ".." || nom.find("..") != std::string_view::npos)
        return false;
    // The bytes are taken as unsigned: with a signed char, those from 0x80 up would be negative,
    // fall below 0x20 and cause accented names to be refused.
    for (unsigned char c : nom)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace symbol
