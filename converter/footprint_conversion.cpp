/*
 * Reads a version-4 footprint, converts it to the current model and writes it out.
 * ConvertirFichierZaz chains the three stages: LireFichierZaz loads the lines and LireComposantV4
 * parses them, ConvertirComposant builds the new component, and EcrireFichierComposant writes it
 * under the converter's header. Ranges are checked during reading, and the conversion relies on
 * this when it casts numbers to enumerations and multiplies pad sizes.
 */
#include "converter/footprint_conversion.h"

#include "converter/converter_version.h"
#include "converter/v4_reading.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "model/champs.h"
#include "model/footprint_file.h"
#include "model/reader_kit.h"

#include <filesystem>

namespace converter {

using foundation::TListeChamps;

namespace {

constexpr std::string_view kGenreZaz = "d'empreinte de version 4";
// "#Autre": origin, miscellany, four fields.
constexpr int kLignesAutre = 6;

// A pad size or drill in tenths of a millimetre, which must stay a valid
// length once multiplied by 10.
int32_t Dixiemes(const TListeChamps& c, int i) {
    return DimensionV4(c, i, model::kCoordonneeMax / 10);
}

} // namespace

std::unique_ptr<v4::TComposant> LireComposantV4(const TLignesV4& lignes,
                                                const std::string& fichier) {
    VerifierFinV4(lignes, fichier, kGenreZaz);
    auto c = std::make_unique<v4::TComposant>();
    // Each section reader below receives the line already split into fields, with its index k
    // counted from 0 inside the section. The result is the count from ParcourirSectionV4, which
    // only "#Autre" uses.
    const auto section = [&](std::string_view nom, auto&& parLigne) {
        return ParcourirSectionV4(lignes, fichier, nom, [&](int k, const std::string& l) {
            parLigne(k, DecomposerLigneV4(l));
        });
    };
    const int nAutre = section("#Autre", [&](int k, const TListeChamps& f) {
        if (k == 0) {
            c->Origine = {CoordonneeV4(f, 0), CoordonneeV4(f, 1)};
        } else if (k == 1) {
            v4::TDiversV4 d;
            // The count is checked before any field is used: the highest index read below is 7,
            // hence eight fields.
            AuMoinsV4(f, 8);
            d.Montage = f.Entier(0);
            d.Designator = f[1];
            d.Special = f[2];
            d.Reserve = f.Entier(3);
            d.Fabriquant = f[4];
            d.Image = f[5];
            d.Prix = f.Entier(6);
            d.Commentaire = f[7];
            c->Divers = std::move(d);
        } else if (k < kLignesAutre) {
            AuMoinsV4(f, 7);
            v4::TChampV4 ch;
            ch.Text = f[0];
            ch.Pos = {CoordonneeV4(f, 1), CoordonneeV4(f, 2)};
            ch.Haut = CoordonneeV4(f, 3);
            ch.Color = f.Entier(4);
            ch.Style = OctetV4(f, 5);
            ch.Visible = OctetV4(f, 6);
            c->Champ[static_cast<size_t>(k - 2)] = std::move(ch);
        }
    });
    // Only a count from 0 to 5 is an error; a negative one passes and leaves the component's
    // defaults in place.
    if (nAutre >= 0 && nAutre < kLignesAutre)
        throw ErreurLignesV4(lignes, fichier, "#Autre", nAutre, kLignesAutre);
    section("#Contour", [&](int, const TListeChamps& f) { c->LCo.Add(LireContourV4(f)); });
    section("#Arc", [&](int, const TListeChamps& f) { c->LAr.Add(LireArcV4(f)); });
    section("#ZoneDessin", [&](int, const TListeChamps& f) { c->LZo.Add(LireZoneV4(f)); });
    section("#Pastille", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 11);
        auto p = std::make_unique<v4::TPastille>();
        p->Pos = {CoordonneeV4(f, 0), CoordonneeV4(f, 1)};
        p->Numero = f.Entier(2);
        p->Reseau = f.Entier(3);
        // Bounded to the values of the enumeration because ConvertirComposant later casts it
        // without another test; the shape and the pin kind are bounded for the same reason.
        p->StateR = IntervalleV4(f, 4, 0, model::kNbStateRoutage - 1);
        p->Largeur = Dixiemes(f, 5);
        p->Hauteur = Dixiemes(f, 6);
        p->Trou = Dixiemes(f, 7);
        p->Forme = static_cast<uint8_t>(IntervalleV4(f, 8, 0, model::kNbForme - 1));
        p->Nom = f[9];
        p->Genre = static_cast<uint8_t>(IntervalleV4(f, 10, 0, foundation::kNbGenreBroche - 1));
        c->LPa.Add(std::move(p));
    });
    // A pad line does not carry the mounting kind, so each pad takes the component's. This waits
    // until the sections have been read, when both the pads and that value are known.
    for (v4::TPastille* p : c->LPa)
        p->Montage = c->Divers.Montage;
    return c;
}

std::unique_ptr<v4::TComposant> LireFichierZaz(const std::string& chemin) {
    std::vector<std::string> brutes;
    // Only the loading is wrapped: a file that cannot be read is reported as not being of this
    // kind, with the cause in the message. Errors from the parsing below pass through unchanged.
    try {
        brutes = foundation::LireLignesFichier(chemin);
    } catch (const foundation::EErreur& e) {
        throw model::ErreurPasDuGenre(chemin, kGenreZaz, e.what(), 0);
    }
    return LireComposantV4(TLignesV4(brutes), chemin);
}

std::unique_ptr<model::TComposant> ConvertirComposant(const v4::TComposant& ancien,
                                                      const std::string& nouveauFichier,
                                                      const TOptionsConversion& options) {
    auto c = std::make_unique<model::TComposant>();
    const v4::TDiversV4& a = ancien.Divers;
    model::TDivers& d = c->Divers;
    d.ID = 0;
    d.Face = a.Montage == 1   ? model::TFace::fCu
             : a.Montage == 2 ? model::TFace::fCo
                              : model::TFace::fCuCo;
    d.ReserveI = a.Reserve;
    d.Prix = a.Prix;
    d.Special = a.Special == "#Strap" ? model::TSpecialKV::sStrap
                : a.Special == "#Tra" ? model::TSpecialKV::sTraver
                                      : model::TSpecialKV::sNone;
    // Only the last part of the path is kept, so out/r1.abc is stored as r1.abc.
    d.NomFichier = std::filesystem::path(nouveauFichier).filename().string();
    // The type name comes from the third old field. It is taken from the old component because the
    // matching new field is emptied further down.
    d.NomType = ancien.Champ[2].Text;
    d.Designator = a.Designator;
    d.Fabriquant = a.Fabriquant;
    d.Image = a.Image;
    d.Commentaire = a.Commentaire;
    // Texts added to the footprint later show on boards.
    d.TexteVisible = true;
    c->Origine = ancien.Origine;
    for (int i = 1; i <= 4; ++i) {
        const v4::TChampV4& v = ancien.Champ[static_cast<size_t>(i - 1)];
        foundation::TChamp& ch = c->Champ[i];
        ch.Text = v.Text;
        ch.Pos = v.Pos;
        ch.Visible = v.Visible != 0;
        ch.Police.Haut = v.Haut;
        ch.Police.Color = ConvertirCouleur16(v.Color, options.AnciennesCouleurs);
        // Only the style bits a font record keeps.
        ch.Police.Style = static_cast<foundation::TFontStyles>(v.Style & 0x0F);
    }
    // Done after the loop has copied all four fields: the last two lose their text but keep their
    // position, visibility and font.
    c->Champ[3].Text.clear();
    c->Champ[4].Text.clear();

    for (const v4::TPastille* p : ancien.LPa) {
        // Through-hole pads, and those of an unknown mounting kind, take both
        // faces, as the footprint does.
        const model::TSetFace face = p->Montage == 1   ? model::kSetCu
                                     : p->Montage == 2 ? model::kSetCo
                                                       : model::kSetCuCo;
        // Pad sizes go from tenths to hundredths of a millimetre: a width of 15 becomes 150. The
        // same dimensions serve both copper faces, and a drill of 8 becomes a round hole of 80 by
        // 80.
        const model::TDimPastille cu{p->Largeur * 10, p->Hauteur * 10,
                                     static_cast<model::TForme>(p->Forme)};
        const model::TDimPastille tp{p->Trou * 10, p->Trou * 10, model::TForme::fRonde};
        c->LPa.Add(std::make_unique<model::TPastille>(
            p->Pos, p->Numero, p->Reseau, static_cast<model::TStateRoutage>(p->StateR), p->Nom,
            static_cast<foundation::TGenreBroche>(p->Genre), face, true, cu, cu, tp,
            model::TPGerber::gNone, 0));
    }
    // Old widths are dropped: no file tells their units.
    for (const v4::TContour* o : ancien.LCo) {
        auto n = std::make_unique<model::TContour>(o->A1, o->A2);
        // One fixed width serves every contour, and the arcs below use the same 20.
        n->Width = 20;
        n->Style = foundation::TStyloStyle::pSolid;
        n->Color = 0;
        c->LCo.Add(std::move(n));
    }
    for (const v4::TArc* o : ancien.LAr)
        c->LAr.Add(std::make_unique<model::TArc>(o->Pos, o->Rayon, o->Debut, o->Fin, 20,
                                                 foundation::TArcStyle::asExt));
    for (const v4::TZoneDessin* o : ancien.LZo) {
        auto z = std::make_unique<model::TZoneDessin>();
        z->Color = ConvertirCouleur16(o->Color, options.AnciennesCouleurs);
        z->ColorDef = o->ColorDef != 0;
        z->Style = static_cast<foundation::TBrushStyle>(o->Style);
        // Points are copied one by one, so the new zone does not depend on the old component's
        // lifetime.
        for (const model::TPointObjet* p : o->LPt)
            z->LPt.AddPoint(p->X, p->Y);
        c->LZo.Add(std::move(z));
    }
    // Runs last, once the mounting face is set and the pads, outlines and zones are all in the
    // component.
    c->SetDiversFace();
    return c;
}

void EcrireFichierComposant(const model::TComposant& c, const std::string& chemin) {
    // A footprint's header shows the converter's version twice, as version fields and as text,
    // unlike a symbol's, whose fields come from its caller.
    foundation::TStringList sl = EnTeteFichier(model::kMagicComposant, VersionConvertisseur());
    c.Ecrire(sl);
    foundation::EcrireLignesFichier(chemin, sl.Lignes());
}

void ConvertirFichierZaz(const std::string& source, const std::string& cible,
                         const TOptionsConversion& options) {
    // Reading and conversion both finish before the target is opened, so an error in either leaves
    // an existing target as it was. The target's name also goes into the component.
    const std::unique_ptr<v4::TComposant> ancien = LireFichierZaz(source);
    const std::unique_ptr<model::TComposant> nouveau = ConvertirComposant(*ancien, cible, options);
    EcrireFichierComposant(*nouveau, cible);
}

} // namespace converter
