/*
 * Turns a version-4 board held in memory into the version-5 model and writes that as a text file.
 * ConvertirFichierKv3 runs the whole path: LireFichierKv3 loads the old board, ConvertirVardo
 * builds the new one, and EcrireFichierVardo writes the lines that LignesFichierVardo makes of it.
 * Order counts inside ConvertirVardo, because guides are bound by searching the components already
 * converted and take their positions, faces and IDs from them. Sizes that need a factor go through
 * Fois.
 */
#include "converter/board_conversion.h"

#include "converter/converter_version.h"
#include "foundation/checked.h"
#include "foundation/text_record.h"
#include "model/board_file.h"
#include "model/champs.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "model/pad.h"
#include "model/sheet.h"

#include <charconv>
#include <filesystem>

namespace converter {

using foundation::EnTeteSection;
using foundation::TStringList;
using model::AjouterChamp;

namespace {

// Code 2 is the one value that gives fCo; any other, 0 included, gives fCu.
model::TFace FaceCode(uint8_t code) {
    return code == 2 ? model::TFace::fCo : model::TFace::fCu;
}

// The product is made by MultiplierVerifie and then passed to VerifierValeur, so each rescaled
// size meets the same two checks before it enters the model. A width of 30 with factor 10 gives
// 300.
int32_t Fois(int32_t v, int32_t k) {
    const int32_t r = foundation::MultiplierVerifie(v, k);
    model::VerifierValeur(r);
    return r;
}

} // namespace

// Used twice: ConvertirVardo builds the new board with it, and the batch gives the same settings
// to the reader when it reads the file back.
model::TCVis VisibiliteConvertie() {
    model::TCVis v;
    v.Face = model::kSetCu | model::kSetCo | model::kSetIm;
    v.ContourCu = v.ContourCo = v.Past = v.Past_Trou = v.Past_Num = v.Pm_VideCo = true;
    v.Champ.Maitre = true;
    v.Champ.Champ = {true, true, true, true};
    v.Pm_Hachure = true;
    return v;
}

std::unique_ptr<model::TVardo> ConvertirVardo(const v4::TVardo& ancien,
                                              const std::string& nouveauFichier,
                                              const TOptionsConversion& options) {
    auto vd = std::make_unique<model::TVardo>(VisibiliteConvertie());
    // EcrireFichierVardo takes its path from here, so it must be set before the board is written.
    vd->FileName = nouveauFichier;
    vd->ParamUser = model::TParamUser{1, 0, 0, 0, 0, false, false, false};
    // 1. Origins and the board's version 5.0.
    vd->Dive.Origine1 = ancien.Dive.Origine1;
    vd->Dive.Origine2 = ancien.Dive.Origine2;
    vd->Dive.Version = foundation::TVersionLogiciel{};
    vd->Dive.Version.Haute = 5;
    vd->Dive.Version.Basse = 0;
    // 2. The sheet; no printer is asked.
    const v4::T1Feuille& f = ancien.Dive.Feuille;
    model::T1Feuille& s = *vd->Dive.Feuille;
    s.DimPage = f.DimPage;
    s.DimTravail = f.DimTravail;
    // The old margins are an array and the new ones are named fields; this index order is the
    // whole mapping.
    s.MargeH = f.Marges[0];
    s.MargeB = f.Marges[1];
    s.MargeD = f.Marges[2];
    s.MargeG = f.Marges[3];
    s.Titre.Text = f.Titre;
    // Only the four low bits of the style are kept, so 0x13 becomes 0x03. The text styles below
    // are cut the same way.
    s.Titre.Police = {"Arial", f.TitreHaut, 0, f.TitreCouleur,
                      static_cast<foundation::TFontStyles>(f.TitreStyle & 0x0F)};
    s.Format = static_cast<model::TDimFeuilleFormat>(f.Format);
    s.Orientation = static_cast<model::TOrientationImprimante>(f.Orientation);
    // 3. The background picture's name and numbers (the picture is not
    // opened).
    model::TImageFond& i = *vd->Dive.ImageFond;
    i.Fichier = ancien.Dive.ImageFond.Fichier;
    i.Left = ancien.Dive.ImageFond.Left;
    i.Top = ancien.Dive.ImageFond.Top;
    i.Width = ancien.Dive.ImageFond.Width;
    i.Height = ancien.Dive.ImageFond.Height;
    i.Visible = ancien.Dive.ImageFond.Visible != 0;
    // 4. Components, IDs 1, 2, ... in file order.
    int32_t id = 0;
    for (const auto& c : ancien.Composants) {
        auto n = ConvertirComposant(*c, c->Champ[3].Text, options);
        n->Divers.NomFichier = c->Champ[3].Text;
        // Incremented before use, so the first component gets 1. The guides copy these IDs further
        // down, which is why they are given here.
        n->Divers.ID = ++id;
        vd->ListC.Add(std::move(n));
    }
    // 5. Segments.
    for (const v4::TSegment& o : ancien.Segments)
        vd->ListS.Add(std::make_unique<model::TSegment>(o.A1, o.A2, o.Reseau, o.Piste,
                                                        FaceCode(o.Face), Fois(o.Largeur, 10)));
    // 6. Texts.
    for (const v4::TTexteV& o : ancien.Textes) {
        auto t = std::make_unique<model::TTexteKV>();
        // Orientation holds rotation and mirroring together: 0 is plain, 1 turned by 90, 2
        // mirrored, 3 both. A turned text also gets AlignH 2 instead of 0.
        const bool tourne = o.Orientation == 1 || o.Orientation == 3;
        t->Pos = o.Pos;
        t->Text = o.Text;
        t->Police = {o.Police, Fois(o.Haut, 100), tourne ? 90 : 0, 0,
                     static_cast<foundation::TFontStyles>(o.Style & 0x0F)};
        t->AlignH = tourne ? 2 : 0;
        t->Mirroir = o.Orientation == 2 || o.Orientation == 3;
        t->FondTr = true;
        // Each of the three low bits adds one face: 5, that is 1 + 4, gives kSetCu with kSetIm.
        t->Face = static_cast<model::TSetFace>(((o.Faces & 1) ? model::kSetCu : 0) |
                                               ((o.Faces & 2) ? model::kSetCo : 0) |
                                               ((o.Faces & 4) ? model::kSetIm : 0));
        vd->ListT.Add(std::move(t));
    }
    // 7. The outline.
    for (const v4::TBordure& o : ancien.Bordures)
        vd->ListB.Add(std::make_unique<model::TBordure>(o.A1, o.A2, 0));
    // 8. Guides, bound again by field 1's text and the pad numbers.
    const auto trouver = [&vd](const std::string& nom) -> model::TComposant* {
        // Searches the new components, not the old ones, since the guide needs their IDs and pads.
        // If two share the same text, the first in file order is taken.
        for (model::TComposant* c : vd->ListC)
            if (c->Champ[1].Text == nom)
                return c;
        return nullptr;
    };
    const auto pastille = [](const model::TComposant* c, int32_t numero) -> model::TPastille* {
        for (model::TPastille* p : c->LPa)
            if (p->Numero == numero)
                return p;
        return nullptr;
    };
    for (const v4::TGuide& o : ancien.Guides) {
        model::TComposant* c1 = trouver(o.Composant1);
        model::TComposant* c2 = trouver(o.Composant2);
        // A guide with an end that cannot be found is left out and the conversion goes on; the
        // same holds for a missing pad below. Without these tests the null pointers would be read.
        if (c1 == nullptr || c2 == nullptr)
            continue;
        const model::TPastille* p1 = pastille(c1, o.Pad1);
        const model::TPastille* p2 = pastille(c2, o.Pad2);
        if (p1 == nullptr || p2 == nullptr)
            continue;
        auto g = std::make_unique<model::TGuide>();
        g->Reseau = o.Reseau;
        g->StateR = o.StateR != 0 ? model::TStateRoutage::srFait : model::TStateRoutage::srNone;
        g->Visible = o.Visible != 0;
        // The ends come from the converted pads, not from the old guide, so that they lie exactly
        // on the pads of the new board.
        g->A1 = p1->Pos;
        g->A2 = p2->Pos;
        g->ID1 = c1->Divers.ID;
        g->ID2 = c2->Divers.ID;
        g->P1 = o.Pad1;
        g->P2 = o.Pad2;
        g->F1 = p1->Face;
        g->F2 = p2->Face;
        vd->ListG.Add(std::move(g));
    }
    // 9. Copper zones become planes.
    for (const v4::TZoneCuivre& z : ancien.Zones) {
        // A zone without points would give a plane with no shape.
        if (z.Points.empty())
            continue;
        auto p = std::make_unique<model::TPlanMasse>();
        p->Tipe = model::TTipePlanMasse::pmIsol;
        // Zones get these fixed values, whereas the main plane below carries over its own
        // settings.
        p->IsolationPi = 100;
        p->IsolationPa = 100;
        p->Pot_type = 1;
        p->Face = z.Face == 2 ? model::kSetCo : model::kSetCu;
        for (TPoint q : z.Points)
            p->Forme.LPt.AddPoint(q);
        vd->ListP.Add(std::move(p));
    }
    // 10. The main plane, only when not empty.
    const v4::TPlanMasse& pm = ancien.PMasse;
    if (!pm.IsVide()) {
        // The main plane is a member of the board, not an element of ListP, so it is filled in
        // place.
        model::TPlanMasse& p = vd->PMasse;
        for (TPoint q : pm.Forme.Points)
            p.Forme.LPt.AddPoint(q);
        // Types 0, 1 and 2 name the faces directly: both, kSetCu, kSetCo. For any other type the
        // face code of the shape decides, with 2 again meaning kSetCo.
        p.Face = pm.Tipe == 0   ? model::kSetCuCo
                 : pm.Tipe == 1 ? model::kSetCu
                 : pm.Tipe == 2 ? model::kSetCo
                                : (pm.Forme.Face == 2 ? model::kSetCo : model::kSetCu);
        // The isolations are scaled by 10, like the widths of the segments and the sizes of the
        // pads of this plane: 25 becomes 250.
        p.IsolationPi = Fois(pm.IsolationPi, 10);
        p.IsolationPa = Fois(pm.IsolationPa, 10);
        p.Pot_type = pm.PotType;
        p.Pot_comp = pm.PotComp;
        p.Pot_past = pm.PotPast;
        for (const v4::TPM_Segment& o : pm.Segments)
            p.ListPMS.Add(std::make_unique<model::TPM_Segment>(o.A1, o.A2, FaceCode(o.Face),
                                                               Fois(o.Largeur, 10)));
        for (const v4::TPM_Pastille& o : pm.Pastilles) {
            auto q = std::make_unique<model::TPM_Pastille>();
            q->Pos = o.Pos;
            q->DimPm = {Fois(o.Largeur, 10), Fois(o.Hauteur, 10),
                        static_cast<model::TForme>(o.Forme)};
            q->DimTP = {};
            q->Face = FaceCode(o.Face);
            q->Gerber = model::TPGerber::gNone;
            p.ListPMP.Add(std::move(q));
        }
    }
    return vd;
}

// Builds the whole file in memory. The fields have no names in the text, so their order within a
// line is part of the format.
TStringList LignesFichierVardo(const model::TVardo& vd) {
    TStringList sl = EnTeteFichier(model::kMagicVardo, VersionConvertisseur());
    sl.Add(EnTeteSection("#Vardo"));
    sl.Add(vd.Dive.EcrireFichier());
    sl.Add(EnTeteSection("#Parametre"));
    // Twelve display bytes, no closing field.
    const model::TCVis& v = vd.CVis;
    std::string visibilite;
    // The face set comes first as a number, then eleven flags as 0 or 1, which makes the twelve.
    // Pm_Hachure is not among them.
    AjouterChamp(visibilite, v.Face);
    for (bool b :
         {v.ContourCu, v.ContourCo, v.Past, v.Past_Trou, v.Past_Num, v.Pm_VideCo, v.Champ.Maitre,
          v.Champ.Champ[0], v.Champ.Champ[1], v.Champ.Champ[2], v.Champ.Champ[3]})
        AjouterChamp(visibilite, b ? 1 : 0);
    sl.Add(std::move(visibilite));
    std::string vue;
    char zoom[32];
    // to_chars ignores the locale, so the decimal sign cannot turn into a comma. It writes no
    // terminating zero either, hence the length taken from fin.ptr.
    const auto fin = std::to_chars(zoom, zoom + sizeof zoom, vd.ParamUser.Zoom);
    AjouterChamp(vue, std::string_view(zoom, static_cast<size_t>(fin.ptr - zoom)));
    for (int32_t n : {vd.ParamUser.IndexZoom, vd.ParamUser.IndexAcro, vd.ParamUser.IndexLargeur,
                      vd.ParamUser.IndexGrille})
        AjouterChamp(vue, n);
    for (bool b : {vd.ParamUser.Regle, vd.ParamUser.Grille_Ligne, vd.ParamUser.Grille_Flottante})
        AjouterChamp(vue, b ? 1 : 0);
    // A constant closing field: with the zoom, four indexes and three flags before it, the line
    // has nine fields.
    AjouterChamp(vue, 0);
    sl.Add(std::move(vue));
    sl.Add(EnTeteSection("#Feuille"));
    sl.Add(vd.Dive.Feuille->EcrireFichier());
    sl.Add(EnTeteSection("#BMPFond"));
    const model::TImageFond& i = *vd.Dive.ImageFond;
    std::string fond;
    AjouterChamp(fond, i.Fichier);
    AjouterChamp(fond, i.Left);
    AjouterChamp(fond, i.Top);
    AjouterChamp(fond, i.Width);
    AjouterChamp(fond, i.Height);
    AjouterChamp(fond, i.Visible ? 1 : 0);
    sl.Add(std::move(fond));
    model::EcrireComposants(vd.ListC, sl);
    // An empty main plane leaves no section at all, as do the empty lists handled below.
    if (!vd.PMasse.IsVide()) {
        sl.Add(EnTeteSection("#PlanMassePrincipal"));
        model::TSortieLignes sortie(sl);
        vd.PMasse.Ecrire(sortie);
    }
    // Writes one list as a section, a line per object made by the function ligne. An empty list
    // adds nothing, not even its header.
    const auto section = [&sl](std::string_view nom, const auto& liste, auto ligne) {
        if (liste.IsVide())
            return;
        sl.Add(EnTeteSection(nom));
        for (const auto* o : liste)
            sl.Add(ligne(*o));
    };
    section("#Segment", vd.ListS, [](const model::TSegment& s) { return s.EcrireFichier(); });
    section("#Guide", vd.ListG, [](const model::TGuide& g) { return g.EcrireFichier(); });
    // Outline pieces without their width: the reader gives them the
    // options' width.
    section("#Bordure", vd.ListB, [](const model::TBordure& b) {
        // The third field is a constant 0, whatever width the piece holds in memory.
        std::string r = foundation::EcrirePoint(b.A1) + foundation::EcrirePoint(b.A2);
        AjouterChamp(r, 0);
        return r;
    });
    section("#Texte", vd.ListT, [](const model::TTexteKV& t) { return t.EcrireFichier(); });
    model::EcrirePlansMasse(vd.ListP, sl);
    // The end marker comes last, after every other section.
    sl.Add(EnTeteSection(foundation::kSectionFin));
    return sl;
}

// The lines are complete before EcrireLignesDocument is called, so an exception while they are
// being built comes before any writing.
void EcrireFichierVardo(const model::TVardo& vd) {
    model::EcrireLignesDocument(vd.FileName, LignesFichierVardo(vd));
}

std::string ConvertirFichierKv3(const std::string& source, const TOptionsConversion& options) {
    const auto ancien = LireFichierKv3(source);
    std::filesystem::path cible(source);
    // Must give the same path as CheminCible for this kind, because the batch reads back that path
    // and does not use the one returned here.
    cible.replace_extension(".kv5");
    // The new board learns its file name here; an exception in reading or converting leaves before
    // the write on the next line.
    const auto vd = ConvertirVardo(*ancien, cible.string(), options);
    EcrireFichierVardo(*vd);
    return cible.string();
}

} // namespace converter
