/*
 * Turns a version-4 symbol into the converter's own symbol and writes it as text sections.
 * ConvertirFichierSym drives the whole path: it reads the old file, has ConvertirSymbole fill a
 * new TSymbole, then calls EcrireFichier, which puts the header before the sections from Ecrire.
 * The lines are gathered in memory and the file is written last, so an error while reading or
 * converting leaves the target untouched. The new symbol owns fresh objects and shares none of
 * those in the old lists.
 */
#include "converter/converter_symbol.h"

#include "converter/converter_version.h"
#include "footprint/symbol/symbol_file.h"
#include "foundation/checked.h"
#include "foundation/text_record.h"

#include <filesystem>

namespace converter {

using foundation::EnTeteSection;

TSymbole::TSymbole() {
    // Fields are numbered from 1, so they run down from (400, 700) for the first to (400, 2800)
    // for the eighth.
    for (int i = 1; i <= 8; ++i)
        S.Champ[i].Pos = {400, 300 * i + 400};
}

std::unique_ptr<TSymbole> TSymbole::Dupliquer() const {
    auto r = std::make_unique<TSymbole>();
    // The constructor has already set defaults in the new symbol, so it is cleared before the copy
    // goes in; keep this order.
    r->S.ClearFreeObjet(false);
    S.DupliquerDans(r->S);
    return r;
}

void TSymbole::Agrandir(double coef, bool plus, foundation::TDirHV dirHV) {
    const double taille = plus ? S.Divers.Taille * coef : S.Divers.Taille / coef;
    // The test comes before any scaling, so a refusal leaves the symbol as it was. With a class of
    // 100, enlarging by 2.5 gives 250 and passes, while 2.6 gives 260 and throws. The negated
    // comparison also catches a result that is not a number.
    if (!(taille < 255.5))
        throw foundation::EDebordement(foundation::MessageDebordement());
    S.Agrandir(coef, plus, dirHV);
}

void TSymbole::Ecrire(foundation::TStringList& sl) const {
    sl.Add(EnTeteSection("#Autre"));
    sl.Add(foundation::EcrirePoint(S.Origine));
    sl.Add(S.EcrireDivers());
    for (int i = 1; i <= 8; ++i)
        sl.Add(S.EcrireChamp(S.Champ[i]));
    const auto section = [&sl](std::string_view nom, const auto& liste) {
        // An empty list leaves no trace in the file, not even its section header.
        if (liste.IsVide())
            return;
        sl.Add(EnTeteSection(nom));
        for (const auto* o : liste)
            sl.Add(o->EcrireFichier());
    };
    section("#Contour", S.LCo);
    section("#Arc", S.LAr);
    section("#ZoneDessin", S.LZo);
    section("#Broche", S.LBr);
    section("#MDessin", S.LMd);
    section("#Porte", S.LPo);
    // The link text takes the first line of its section even when it is empty, so the entries
    // start on the second line.
    if (S.LHo.IsNotVide() || !S.ChaineHollvar.empty()) {
        sl.Add(EnTeteSection("#Hollvar"));
        sl.Add(S.ChaineHollvar + std::string(foundation::kCarChamp));
        for (const symbol::THollvar* h : S.LHo)
            sl.Add(h->EcrireFichier());
    }
    sl.Add(EnTeteSection("#RefCroise"));
    sl.Add(S.EcrireRefCroise());
    sl.Add(EnTeteSection("#Contacts"));
    sl.Add(EnTeteSection("#RefConstructeur"));
    sl.Add(S.EcrireRefConstr());
    sl.Add(EnTeteSection(foundation::kSectionFin));
}

void TSymbole::EcrireFichier(const std::string& fileName,
                             const foundation::TVersionLogiciel& v) const {
    foundation::TStringList sl = EnTeteFichier(symbol::kMagicSymboleConvertisseur, v);
    Ecrire(sl);
    foundation::EcrireLignesFichier(fileName, sl.Lignes());
}

std::unique_ptr<TSymbole> ConvertirSymbole(const v4::TSymbole& ancien,
                                           const std::string& nomFichier,
                                           const TOptionsConversion& options) {
    auto r = std::make_unique<TSymbole>();
    symbol::TSymbole& s = r->S;
    s.Origine = ancien.Origine;
    const v4::TIdentiteV4& id = ancien.Identite;
    s.Divers.Prix = id.Prix;
    s.Divers.Commentaire = id.Commentaire;
    s.Divers.Designator = id.Designator;
    s.Divers.AfficherNumeroBroche = id.AfficherNumeroBroche;
    s.Divers.AfficherNomBroche = id.AfficherNomBroche;
    s.Divers.AfficherAlim = id.AfficherAlim;
    s.Divers.Taille = id.Taille;
    s.Divers.Fichier = {id.Fichier, nomFichier};
    s.Divers.PorteActive = 0;
    s.Divers.Special = symbol::TSpecialPL::sNone;
    s.SetFolio(ancien.Feuille);
    for (int i = 1; i <= 8; ++i) {
        // The old fields are indexed from 0 and the new ones from 1: old field 0 fills new field
        // 1.
        const v4::TChampSymboleV4& a = ancien.Champ[static_cast<size_t>(i - 1)];
        foundation::TChamp& c = s.Champ[i];
        c.Text = a.Text;
        c.Pos = a.Pos;
        c.Visible = a.Visible != 0;
        // Only the style bits a font record keeps.
        c.Police = {"dovalune cao", a.Haut, a.Vertical != 0 ? 90 : 0,
                    ConvertirCouleur16(a.Color, options.AnciennesCouleurs),
                    static_cast<foundation::TFontStyles>(a.Style & 0x0F)};
        c.AlignH = 0;
    }
    // This must follow the loop, which would otherwise overwrite field 2. Old field 4 replaces its
    // text and old field 5 is added after a space: with "A" in field 2, "LM" and "N" give "LM N",
    // but an empty old field 4 gives "A N".
    if (!ancien.Champ[4].Text.empty())
        s.Champ[2].Text = ancien.Champ[4].Text;
    if (!ancien.Champ[5].Text.empty())
        s.Champ[2].Text += " " + ancien.Champ[5].Text;

    for (const v4::TContour* o : ancien.LCo) {
        auto c = std::make_unique<model::TContour>(o->A1, o->A2);
        c->Width = o->Width;
        s.LCo.Add(std::move(c));
    }
    for (const v4::TArc* o : ancien.LAr)
        s.LAr.Add(std::make_unique<model::TArc>(o->Pos, o->Rayon, o->Debut, o->Fin, o->Width,
                                                foundation::TArcStyle::asExt));
    for (const v4::TZoneDessin* o : ancien.LZo) {
        auto z = std::make_unique<model::TZoneDessin>();
        z->Color = ConvertirCouleur16(o->Color, options.AnciennesCouleurs);
        z->ColorDef = o->ColorDef != 0;
        z->Style = static_cast<foundation::TBrushStyle>(o->Style);
        for (const model::TPointObjet* p : o->LPt)
            z->LPt.AddPoint(p->X, p->Y);
        s.LZo.Add(std::move(z));
    }
    const foundation::TPolice police = options.UtiliserPoliceBroche
                                           ? options.PoliceBroche
                                           : foundation::TPolice{"Arial", 300, 0, 0, 0};
    for (const v4::TBroche* o : ancien.LBr) {
        // Old pin lengths count hundreds of the new unit, so 3 becomes 300. The number becomes
        // text, and the electrical details the old pin does not supply are set to none.
        auto b = std::make_unique<symbol::TBroche>(
            std::to_string(o->Numero), o->Pos, o->PosNom, TPoint{},
            static_cast<foundation::TGenreBroche>(o->Genre),
            static_cast<foundation::TSens>(o->Sens), o->Nom, o->Long * 100,
            static_cast<symbol::TTypeBrocheF>(o->Direction), symbol::TTypeBrocheE::eNone,
            symbol::TTypeBrocheT::tNone, symbol::TTypeBrocheP::prNone);
        b->PoliceNom = police;
        b->PoliceNum = police;
        // Only the number takes this fixed colour; the name keeps the colour of the chosen font.
        b->PoliceNum.Color = 0xFFFF00;
        // Called once both fonts are set, because the pin was built with an empty point after the
        // name's position.
        b->ReplacerNum();
        s.LBr.Add(std::move(b));
    }
    for (const v4::TMiniDessin* o : ancien.LMd)
        s.LMd.Add(std::make_unique<symbol::TMiniDessin>(
            static_cast<symbol::TMicroDessin>(o->Dessin), o->Pos, o->Taille, o->Text));
    for (const v4::TPorte* o : ancien.LPo) {
        auto p = std::make_unique<symbol::TPorte>();
        p->Table = o->Table;
        s.LPo.Add(std::move(p));
    }
    // The link text comes over whenever there is one, with or without entries.
    s.ChaineHollvar = ancien.ChaineHollvar;
    for (const v4::THollvar* o : ancien.LHo)
        s.LHo.Add(std::make_unique<symbol::THollvar>(o->Chaine, o->Nom, o->Valeur));
    return r;
}

std::string ConvertirFichierSym(const std::string& source, const TOptionsConversion& options) {
    const std::unique_ptr<v4::TSymbole> ancien = LireFichierSym(source);
    std::filesystem::path cible(source);
    cible.replace_extension(".tsy");
    const std::string nom = source.empty() ? "Conversion PL4" : cible.filename().string();
    const std::unique_ptr<TSymbole> nouveau = ConvertirSymbole(*ancien, nom, options);
    // ConvertirSymbole stored the old and new file names here; both are emptied before writing so
    // that the file does not carry them.
    nouveau->S.Divers.Fichier = {};
    // This 1.1 is the version of the document's format fields; the converter's own version is
    // added separately by EnTeteFichier.
    foundation::TVersionLogiciel v;
    v.Haute = 1;
    v.Basse = 1;
    nouveau->EcrireFichier(cible.string(), v);
    return cible.string();
}

} // namespace converter
