/*
 * Builds small boards in memory, in hundredths of a millimetre with Y growing downwards, and
 * supplies the text measurer and stroke font that go with them. The board builders start from one
 * helper that sets the outline and origin, then fill components with pads and drawings before
 * handing them to the board, which takes ownership. Tracks, planes and texts are added to the
 * board directly. Positions are absolute board coordinates, so a track meets a pad only because
 * both repeat the same numbers; moving one means moving the other.
 */
#include "tests/board/cam/gerber_fixtures.h"

#include "foundation/text_file.h"

namespace cam_test {

using namespace model;

MesureFixe::MesureFixe()
    : ancien_(DefinirMesureurTexte([](std::string_view texte, std::string_view, TFontStyles, int) {
          // The width follows the byte count and ignores the other three arguments: "AB" gives
          // 1200, while an accented letter in UTF-8 would count twice.
          return TMesureTexte{600.0 * static_cast<double>(texte.size()), 1000};
      })) {}

MesureFixe::~MesureFixe() {
    // Puts back the measurer that the constructor replaced, so nested instances must end in
    // reverse order of creation.
    DefinirMesureurTexte(ancien_);
}

std::string EcrirePoliceTest(const std::string& dossier) {
    const std::string chemin = dossier + "/police.txt";
    // A glyph's lines each hold one stroke as x1, y1, x2, y2. For A, 0,7 to 2,0 and 2,0 to 4,7 are
    // the legs and 1,4 to 3,4 is the bar, with the top at y 0.
    foundation::EcrireLignesFichier(
        chemin,
        {"¤#Taille¤", "A·4·",     "B·4·",     "U·4·",     "1·2·",     "2·4·",     "¤#A¤",
         "0·7·2·0·",  "2·0·4·7·", "1·4·3·4·", "¤#B¤",     "0·0·0·7·", "0·0·4·2·", "4·2·0·4·",
         "0·4·4·7·",  "¤#U¤",     "0·0·0·7·", "0·7·4·7·", "4·7·4·0·", "¤#1¤",     "1·0·1·7·",
         "¤#2¤",      "0·0·4·0·", "4·0·0·7·", "0·7·4·7·", "¤#FIN¤"});
    return chemin;
}

namespace {

std::unique_ptr<TVardo> Carte(int32_t largeur, int32_t hauteur) {
    TCVis vis;
    vis.Face = kSetCuCo;
    auto vd = std::make_unique<TVardo>(vis);
    vd->FileName = "/dossier/carte.kv5";
    // With Y pointing down, the bottom left corner is at Y = hauteur, for example {0, 2000} on a
    // board 2000 high.
    vd->Dive.Origine1 = {0, hauteur};
    vd->ListB.CreerContourCarte({0, 0}, {largeur, hauteur}, 50);
    return vd;
}

TPastille* Pastille(TComposant& c, TPoint pos, int numero, TSetFace face, TDimPastille cu,
                    TDimPastille trou, TPGerber gerber = TPGerber::gNone) {
    // The pad's name is its number as text. The flag before the sizes is true only for pads on
    // both faces, and the copper size is passed twice, so a fixture pad cannot have two different
    // ones.
    return c.LPa.Add(std::make_unique<TPastille>(pos, numero, 0, TStateRoutage::srNone,
                                                 std::to_string(numero), TGenreBroche::simpl, face,
                                                 face == kSetCuCo, cu, cu, trou, gerber, 0));
}

// Takes ownership, so callers must finish the pads, drawings and orientation first: their own
// pointer is null afterwards. Only the name field is given a position, a height and visibility
// here.
TComposant* Ajouter(TVardo& vd, std::unique_ptr<TComposant> c, const std::string& nom,
                    const std::string& valeur, TPoint champ) {
    c->Champ[1].Text = nom;
    c->Champ[1].Visible = true;
    c->Champ[1].Pos = champ;
    c->Champ[1].Police.Haut = 150;
    c->Champ[2].Text = valeur;
    c->Divers.NomFichier = valeur + ".cps";
    c->SetDiversFace();
    return vd.ListC.AddNewComposant(std::move(c));
}

TTexteKV* Texte(TVardo& vd, const std::string& s, TPoint pos, TSetFace face, int32_t angle,
                int32_t align, bool miroir) {
    auto t = std::make_unique<TTexteKV>();
    t->Text = s;
    t->Pos = pos;
    t->Police.Haut = 200;
    t->Police.Angle = angle;
    t->AlignH = align;
    t->Mirroir = miroir;
    // Transparent by default; a caller wanting an opaque background changes it through the
    // returned pointer.
    t->FondTr = true;
    t->Face = face;
    return vd.ListT.Add(std::move(t));
}

} // namespace

std::unique_ptr<TVardo> CarteSimple() {
    auto vd = Carte(3000, 2000);
    const TDimPastille trou{80, 80, TForme::fRonde};
    auto u = std::make_unique<TComposant>();
    u->Origine = {500, 500};
    Pastille(*u, {500, 500}, 1, kSetCuCo, {160, 160, TForme::fRonde}, trou);
    // 254 units from pad 1, that is 2.54 mm or a tenth of an inch. The square shape tells it apart
    // from the round pad 1.
    Pastille(*u, {754, 500}, 2, kSetCuCo, {160, 160, TForme::fCarre}, trou);
    u->LCo.Add(std::make_unique<TContour>(TPoint{400, 400}, TPoint{854, 400}));
    u->LAr.Add(
        std::make_unique<TArc>(TPoint{627, 600}, 100, 0, 90, 20, foundation::TArcStyle::asExt));
    auto zone = std::make_unique<TZoneDessin>();
    for (TPoint p : {TPoint{400, 700}, TPoint{500, 700}, TPoint{450, 800}})
        zone->LPt.AddPoint(p);
    u->LZo.Add(std::move(zone));
    Ajouter(*vd, std::move(u), "U2", "DIL2", {400, 300});

    auto r = std::make_unique<TComposant>();
    r->Origine = {1600, 1000};
    // Surface-mount pads pass an empty hole size and a single face.
    Pastille(*r, {1500, 1000}, 1, kSetCu, {150, 100, TForme::fRect}, {});
    Pastille(*r, {1700, 1000}, 2, kSetCu, {150, 100, TForme::fRect}, {});
    // Only records the angle: the pads above are already at their final places, 200 units apart
    // along X.
    r->Divers.Trf.Orientation = 90;
    Ajouter(*vd, std::move(r), "R10", "1206", {1500, 850});

    auto r2 = std::make_unique<TComposant>();
    r2->Origine = {2200, 500};
    Pastille(*r2, {2200, 500}, 2, kSetCo, {200, 100, TForme::fEli}, {});
    Ajouter(*vd, std::move(r2), "R2", "0805", {2200, 350});

    auto via = std::make_unique<TComposant>();
    via->Origine = {2500, 1500};
    // A 100 pad around a 50 hole leaves a copper ring of 25.
    Pastille(*via, {2500, 1500}, 1, kSetCuCo, {100, 100, TForme::fRonde}, {50, 50, TForme::fRonde});
    via->Divers.Special = TSpecialKV::sTraver;
    Ajouter(*vd, std::move(via), "V1", "via", {2500, 1500});

    vd->ListS.Add(
        std::make_unique<TSegment>(TPoint{500, 500}, TPoint{1500, 1000}, 1, 1, TFace::fCu, 30));
    // Both ends are the same point, which gives the export a track without length.
    vd->ListS.Add(
        std::make_unique<TSegment>(TPoint{2000, 1500}, TPoint{2000, 1500}, 2, 2, TFace::fCo, 40));
    // Runs from pad 2 of U2 to the via, on the opposite face to the first track.
    vd->ListS.Add(
        std::make_unique<TSegment>(TPoint{754, 500}, TPoint{2500, 1500}, 3, 3, TFace::fCo, 30));
    Texte(*vd, "AB", {200, 1800}, kSetCu, 0, 0, true);
    Texte(*vd, "BA", {2800, 1800}, kSetIm, 0, 2, false);
    Texte(*vd, "U1", {2800, 300}, kSetCo, 90, 6, false);
    return vd;
}

std::unique_ptr<TVardo> CartePlans() {
    auto vd = Carte(4000, 3000);
    const TDimPastille trou{80, 80, TForme::fRonde};
    auto c = std::make_unique<TComposant>();
    c->Origine = {1000, 1000};
    // Pads 1 to 5 lie at Y 1000, inside the main plane, which spans Y 200 to 1500; pads 6 and 7 at
    // Y 2000 lie outside it.
    Pastille(*c, {1000, 1000}, 1, kSetCuCo, {200, 200, TForme::fRonde}, trou, TPGerber::gFreinT1);
    Pastille(*c, {1500, 1000}, 2, kSetCuCo, {200, 150, TForme::fRect}, trou, TPGerber::gFreinT2);
    Pastille(*c, {2000, 1000}, 3, kSetCuCo, {200, 150, TForme::fExcReG}, trou);
    Pastille(*c, {2500, 1000}, 4, kSetCuCo, {160, 160, TForme::fHexa}, trou);
    Pastille(*c, {3000, 1000}, 5, kSetCuCo, {160, 160, TForme::fOcto}, trou);
    Pastille(*c, {1000, 2000}, 6, kSetCo, {300, 150, TForme::fRA}, {});
    Pastille(*c, {1500, 2000}, 7, kSetCuCo, {300, 200, TForme::fExcRaB}, {120, 60, TForme::fEli});
    Ajouter(*vd, std::move(c), "J1", "CONN", {1000, 700});

    // The main plane on the copper side, insulating, with its clearances.
    TPlanMasse& pm = vd->PMasse;
    pm.Tipe = TTipePlanMasse::pmIsol;
    pm.Face = kSetCu;
    for (TPoint p : {TPoint{200, 200}, TPoint{3800, 200}, TPoint{3800, 1500}, TPoint{200, 1500}})
        pm.Forme.LPt.AddPoint(p);
    pm.ListPMS.Add(
        std::make_unique<TPM_Segment>(TPoint{300, 1300}, TPoint{3500, 1300}, TFace::fCu, 70));
    // Positions repeat those of pads 1 to 4 and must follow them. The clearance is wider than the
    // pad by 50 on either side: pad 2 goes from 200 × 150 to 300 × 250.
    const struct {
        TPoint Pos;
        TDimPastille Dim;
        TPGerber Gerber;
    } degagements[] = {{{1000, 1000}, {300, 200, TForme::fRonde}, TPGerber::gFreinT1},
                       {{1500, 1000}, {300, 250, TForme::fRect}, TPGerber::gFreinT2},
                       {{2000, 1000}, {300, 250, TForme::fExcReG}, TPGerber::gNone},
                       {{2500, 1000}, {260, 260, TForme::fHexa}, TPGerber::gNoyee}};
    for (const auto& d : degagements) {
        auto p = std::make_unique<TPM_Pastille>();
        p->Pos = d.Pos;
        p->DimTP = trou;
        p->DimPm = d.Dim;
        p->Face = TFace::fCu;
        // The first three values match their pads; the fourth is gNoyee although pad 4 itself
        // carries gNone.
        p->Gerber = d.Gerber;
        pm.ListPMP.Add(std::move(p));
    }
    auto vide = std::make_unique<TPlanMasse>();
    vide->Tipe = TTipePlanMasse::pmVide;
    vide->Face = kSetCo;
    for (TPoint p : {TPoint{300, 2300}, TPoint{1200, 2300}, TPoint{1200, 2800}})
        vide->Forme.LPt.AddPoint(p);
    vd->ListP.Add(std::move(vide));
    auto plein = std::make_unique<TPlanMasse>();
    plein->Tipe = TTipePlanMasse::pmPlein;
    plein->Face = kSetCuCo;
    for (TPoint p :
         {TPoint{2500, 2200}, TPoint{3700, 2200}, TPoint{3700, 2800}, TPoint{2500, 2800}})
        plein->Forme.LPt.AddPoint(p);
    vd->ListP.Add(std::move(plein));

    // Placed inside the solid plane, X 2500 to 3700 and Y 2200 to 2800, so that its opaque
    // background falls on copper.
    TTexteKV* fond = Texte(*vd, "AB", {3000, 2500}, kSetCo, 0, 6, false);
    fond->FondTr = false;
    return vd;
}

std::unique_ptr<TVardo> CarteVide() {
    return Carte(2000, 1000);
}

} // namespace cam_test
