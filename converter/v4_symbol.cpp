/*
 * Holds the behaviour of the version-4 symbol and the reader that fills it. Geometric operations
 * are passed on to the drawing lists and applied to the origin, so that the parts move as one. The
 * reader starts from a default symbol, fills its header data by line position in "#Autre", then
 * appends one object per record line of the list sections. It serves both a symbol file and a
 * block cut from a schematic, since both arrive as numbered lines closed by an end header.
 */
#include "converter/v4_symbol.h"

#include "converter/v4_reading.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"

namespace converter::v4 {

TSymbole::TSymbole() {
    const char* const textes[3] = {"Nom", "Valeur", "Rividuzov"};
    for (int i = 0; i < 8; ++i) {
        TChampSymboleV4& c = Champ[static_cast<size_t>(i)];
        // The fields are stacked 300 apart: y is 700 for the first and 2800 for the eighth.
        c.Pos = {400, 300 * (i + 1) + 400};
        c.Visible = i < 3 ? 1 : 0;
        if (i < 3)
            c.Text = textes[i];
    }
}

void TSymbole::Assign(const model::TAncetre& source) {
    const TSymbole& s = model::SourceDe<TSymbole>(source);
    // Needed because each target list is freed before it is filled from the source; with one
    // object on both sides the contents would be lost.
    if (&s == this)
        return;
    TAvecFeuille::Assign(s);
    Origine = s.Origine;
    Champ = s.Champ;
    Identite = s.Identite;
    ChaineHollvar = s.ChaineHollvar;
    // The lists hold objects by pointer, so they are duplicated one by one rather than assigned
    // like the plain members above.
    const auto copier = [](auto& cible, const auto& liste) {
        cible.FreeObjetPointe();
        liste.Dupliquer(cible);
    };
    copier(LCo, s.LCo);
    copier(LAr, s.LAr);
    copier(LZo, s.LZo);
    copier(LBr, s.LBr);
    copier(LMd, s.LMd);
    copier(LPo, s.LPo);
    copier(LHo, s.LHo);
}

// Goes through Assign, so a member added to the class has to be copied there to appear in
// duplicates as well.
std::unique_ptr<model::TAncetre> TSymbole::Dupliquer() const {
    auto s = std::make_unique<TSymbole>();
    s->Assign(*this);
    return s;
}

// LPo and LHo take no part here or in the moves below: their objects hold numbers and texts, with
// no position.
void TSymbole::Agrandir(double coef, bool plus, TDirHV dirHV) {
    LCo.Agrandir(coef, plus, dirHV);
    LAr.Agrandir(coef, plus, dirHV);
    LZo.Agrandir(coef, plus, dirHV);
    LBr.Agrandir(coef, plus, dirHV);
    LMd.Agrandir(coef, plus, dirHV);
    foundation::AgrandirPoint(Origine, plus, dirHV, coef);
}

bool TSymbole::DansRectangle(TPoint aa1, TPoint aa2) const {
    // The origin alone decides; a symbol whose pins reach into the rectangle is not inside it if
    // its origin is outside.
    return foundation::PointDansRect(Origine, aa1, aa2);
}

// The lists and the origin take the same displacement, otherwise the drawing would shift relative
// to its reference point.
void TSymbole::Deplacer(TPoint dep) {
    LCo.Deplacer(dep);
    LAr.Deplacer(dep);
    LZo.Deplacer(dep);
    LBr.Deplacer(dep);
    LMd.Deplacer(dep);
    foundation::DeplacerPoint(Origine, dep);
}

void TSymbole::Miroir2D(TPoint paxe, bool hori) {
    LCo.Miroir2D(paxe, hori);
    LAr.Miroir2D(paxe, hori);
    LZo.Miroir2D(paxe, hori);
    LBr.Miroir2D(paxe, hori);
    LMd.Miroir2D(paxe, hori);
    foundation::MiroirPoint(Origine, paxe, hori);
}

// The axis is the caller's point, not the symbol's origin, so the origin turns with the rest.
void TSymbole::Tourner(TPoint paxe, int32_t angle) {
    LCo.Tourner(paxe, angle);
    LAr.Tourner(paxe, angle);
    LZo.Tourner(paxe, angle);
    LBr.Tourner(paxe, angle);
    LMd.Tourner(paxe, angle);
    foundation::TournerPoint(Origine, paxe, angle);
}

} // namespace converter::v4

namespace converter {

using foundation::TListeChamps;

namespace {

constexpr std::string_view kGenreSym = "de symbole de version 4";
// "#Autre": origin, identity, eight fields.
constexpr int kLignesAutre = 10;

bool Drapeau(const TListeChamps& c, int i) {
    // Any non-zero byte is true: 2 reads like 1.
    return OctetV4(c, i) != 0;
}

} // namespace

std::unique_ptr<v4::TSymbole> LireSymboleV4(const TLignesV4& lignes, const std::string& fichier) {
    // Also holds for a block of a schematic, because LireSousFichierV4 closes what it extracts
    // with an end header.
    VerifierFinV4(lignes, fichier, kGenreSym);
    auto s = std::make_unique<v4::TSymbole>();
    const auto section = [&](std::string_view nom, auto&& parLigne) {
        return ParcourirSectionV4(lignes, fichier, nom, [&](int k, const std::string& l) {
            parLigne(k, DecomposerLigneV4(l));
        });
    };
    // The meaning of a line depends on its index: 0 is the origin, 1 the identity, 2 to 9 the
    // eight fields. Lines from index 10 on are ignored.
    const int nAutre = section("#Autre", [&](int k, const TListeChamps& f) {
        if (k == 0) {
            s->Origine = {CoordonneeV4(f, 0), CoordonneeV4(f, 1)};
        } else if (k == 1) {
            AuMoinsV4(f, 11);
            v4::TIdentiteV4 id;
            id.Prix = f.Entier(0);
            id.Dossier = f[1];
            id.Fichier = f[2];
            id.Commentaire = f[3];
            id.Designator = f[4];
            id.AfficherNumeroBroche = Drapeau(f, 5);
            id.AfficherNomBroche = Drapeau(f, 6);
            id.AfficherAlim = Drapeau(f, 7);
            // The sheet number sits among the identity's fields but belongs to the symbol itself,
            // through TAvecFeuille.
            s->Feuille = OctetV4(f, 8);
            id.PorteActive = f.Entier(9);
            id.Taille = OctetV4(f, 10);
            s->Identite = std::move(id);
        } else if (k < kLignesAutre) {
            AuMoinsV4(f, 7);
            v4::TChampSymboleV4 c;
            c.Text = f[0];
            c.Pos = {CoordonneeV4(f, 1), CoordonneeV4(f, 2)};
            c.Haut = CoordonneeV4(f, 3);
            c.Color = f.Entier(4);
            c.Style = OctetV4(f, 5);
            c.Visible = OctetV4(f, 6);
            // With exactly seven fields the text is not vertical; an eighth field decides
            // otherwise.
            c.Vertical = f.Count() >= 8 ? OctetV4(f, 7) : 0;
            s->Champ[static_cast<size_t>(k - 2)] = std::move(c);
        }
    });
    // No "#Autre" at all gives -1 and keeps the constructor's defaults. Once the header is there
    // all ten lines are due, so nine are refused.
    if (nAutre >= 0 && nAutre < kLignesAutre)
        throw ErreurLignesV4(lignes, fichier, "#Autre", nAutre, kLignesAutre);
    // The record readers run inside the walk's callback, so their errors get the section and line
    // too.
    section("#Contour", [&](int, const TListeChamps& f) { s->LCo.Add(LireContourV4(f)); });
    section("#Arc", [&](int, const TListeChamps& f) { s->LAr.Add(LireArcV4(f)); });
    section("#ZoneDessin", [&](int, const TListeChamps& f) { s->LZo.Add(LireZoneV4(f)); });
    section("#Broche", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 9);
        auto b = std::make_unique<v4::TBroche>();
        b->Numero = f.Entier(0);
        b->Pos = {CoordonneeV4(f, 1), CoordonneeV4(f, 2)};
        b->PosNom = {CoordonneeV4(f, 3), CoordonneeV4(f, 4)};
        // The range check comes before the narrowing, and it is what makes the casts to
        // TGenreBroche and TSens below valid.
        b->Genre = static_cast<uint8_t>(IntervalleV4(f, 5, 0, foundation::kNbGenreBroche - 1));
        b->Sens = static_cast<uint8_t>(IntervalleV4(f, 6, 0, foundation::kNbSens - 1));
        b->Nom = f[7];
        // The length, in millimetres, must stay a valid length once × 100.
        b->Long = IntervalleV4(f, 8, -model::kCoordonneeMax / 100, model::kCoordonneeMax / 100);
        if (f.Count() >= 10) {
            // A written direction is 0, 1 or 2, the same values as those deduced below.
            b->Direction = static_cast<uint8_t>(IntervalleV4(f, 9, 0, 2));
        } else {
            // Without the field: neutral for a power pin, an output on the
            // right side, an input otherwise.
            const auto genre = static_cast<foundation::TGenreBroche>(b->Genre);
            const auto sens = static_cast<foundation::TSens>(b->Sens);
            // The power test comes first: a power pin on the right side gets 2, not 1. Another
            // kind of pin gets 1 on the right and 0 on the other sides.
            b->Direction = genre == foundation::TGenreBroche::alim ? 2
                           : sens == foundation::TSens::droite     ? 1
                                                                   : 0;
        }
        s->LBr.Add(std::move(b));
    });
    section("#MDessin", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 6);
        auto m = std::make_unique<v4::TMiniDessin>();
        // Ten drawings, 0 to 9; 10 is refused.
        m->Dessin = static_cast<uint8_t>(IntervalleV4(f, 0, 0, 9));
        m->Pos = {CoordonneeV4(f, 1), CoordonneeV4(f, 2)};
        m->Taille = {CoordonneeV4(f, 3), CoordonneeV4(f, 4)};
        m->Text = f[5];
        s->LMd.Add(std::move(m));
    });
    section("#Porte", [&](int, const TListeChamps& f) {
        auto p = std::make_unique<v4::TPorte>();
        // Field i goes to Table[i]; fields after the twentieth are not read.
        for (int i = 0; i < 20; ++i)
            p->Table[static_cast<size_t>(i)] = f.Entier(i);
        s->LPo.Add(std::move(p));
    });
    // Walks the section directly instead of through the helper above, because the first line is a
    // text to keep whole and must not be cut into fields.
    ParcourirSectionV4(lignes, fichier, "#Hollvar", [&](int k, const std::string& l) {
        if (k == 0) {
            // The whole line, less one final "·". A text still holding a
            // field or section mark would come back cut from the file.
            std::string_view t = l;
            // One mark is removed at most: "abc·" gives "abc", while "abc··" still holds a mark
            // and is refused, as is "a·b·".
            if (t.ends_with(foundation::kCarChamp))
                t.remove_suffix(foundation::kCarChamp.size());
            if (t.find(foundation::kCarChamp) != std::string_view::npos ||
                t.find("\xC2\xA4") != std::string_view::npos)
                throw foundation::EConversion(
                    "Le texte de liaison contient un caractère réservé (\"·\" ou \"¤\").");
            s->ChaineHollvar = std::string(t);
            return;
        }
        // From the second line on, the lines are ordinary records, one entry each.
        const TListeChamps f = DecomposerLigneV4(l);
        AuMoinsV4(f, 3);
        auto h = std::make_unique<v4::THollvar>();
        h->Chaine = f[0];
        h->Nom = f[1];
        h->Valeur = f[2];
        s->LHo.Add(std::move(h));
    });
    return s;
}

std::unique_ptr<v4::TSymbole> LireFichierSym(const std::string& chemin) {
    std::vector<std::string> brutes;
    try {
        brutes = foundation::LireLignesFichier(chemin);
    } catch (const foundation::EErreur& e) {
        // Covers the reading of the file alone, with 0 for no line; errors of LireSymboleV4 arise
        // outside the try and keep their own line.
        throw model::ErreurPasDuGenre(chemin, kGenreSym, e.what(), 0);
    }
    return LireSymboleV4(TLignesV4(brutes), chemin);
}

} // namespace converter
