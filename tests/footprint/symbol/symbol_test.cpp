// The symbol object: defaults, boxes, transforms, backgrounds, fields and
// fonts, roles and terminal names, cross references.
#include "footprint/symbol/symbol.h"
#include "foundation/errors.h"
#include "foundation/fonts.h"
#include "model/police_absente.h"

#include <gtest/gtest.h>

#include <climits>

using namespace symbol;
using foundation::TSens;

namespace {

// Screen fonts for the duration of a test.
struct PolicesEcran {
    // The lambda holds its own copy of the names, so the list outlives the constructor's argument
    // for as long as the provider is installed.
    explicit PolicesEcran(std::vector<std::string> noms) {
        foundation::DefinirPolicesEcran([noms] { return noms; });
    }
    // The provider is global: without this reset, the next test would see the fonts of this one.
    ~PolicesEcran() { foundation::DefinirPolicesEcran({}); }
};

// Only number, position, direction and length vary, as these decide the geometry. The position is
// the outer end: a right-hand pin at (1000, 200) with length 300 has its inner end at (700, 200).
std::unique_ptr<TBroche> Broche(std::string num, TPoint pos, TSens sens, int32_t longueur) {
    return std::make_unique<TBroche>(std::move(num), pos, TPoint{}, TPoint{},
                                     foundation::TGenreBroche::simpl, sens, "", longueur,
                                     TTypeBrocheF::neutre, TTypeBrocheE::eNone, TTypeBrocheT::tNone,
                                     TTypeBrocheP::prNone);
}

std::unique_ptr<model::TZoneDessin> Zone(TTaille t) {
    auto z = std::make_unique<model::TZoneDessin>();
    z->FormeTaille(t);
    return z;
}

// One object in every drawable list, and a visible picture.
void Remplir(TSymbole& s) {
    // The coordinates are mostly uneven in X and Y, so that a transform which swaps the axes or
    // gets a sign wrong gives a visibly different point.
    s.LCo.Add(std::make_unique<model::TContour>(TPoint{100, 200}, TPoint{300, 200}));
    s.LAr.Add(std::make_unique<model::TArc>(TPoint{500, 500}, 100, 0, 360, 20,
                                            foundation::TArcStyle::asExt));
    s.LCb.Add(std::make_unique<TCourbe>(TPoint{0, 0}, TPoint{100, 0}));
    s.LZo.Add(Zone({0, 0, 50, 50}));
    s.LFs.Add(Zone({-10, -10, 60, 60}));
    s.LBr.Add(Broche("1", {1000, 200}, TSens::droite, 300));
    s.LMd.Add(std::make_unique<TMiniDessin>(TMicroDessin::mdTrigger, TPoint{200, 300},
                                            TPoint{100, 50}, ""));
    s.LTe.Add(std::make_unique<model::TTexte>(0, TPoint{700, 700}, "T", "", 0,
                                              foundation::PoliceDefaut()));
    // Creates the SVG list, which is null in a new symbol; the copy test adds a line to it right
    // after calling this function.
    s.CreerImageSVG();
    s.ImageSVG.Present = true;
    s.ImageSVG.Pos = {40, 80};
    s.ImageSVG.L = 100;
    s.ImageSVG.H = 60;
}

// The points the transforms move, in one row.
std::vector<TPoint> Points(const TSymbole& s) {
    // The order is part of the contract: the transform test names the cross reference table by its
    // index, 10. Each list must hold an object, so Remplir has to run first. The mini drawing is
    // left out, because a turn does not move its corner as a plain point.
    return {s.Origine,
            s.LCo[0]->A1,
            s.LAr[0]->Pos,
            s.LCb[0]->A2,
            TPoint{s.LZo[0]->GetPoint(2)->X, s.LZo[0]->GetPoint(2)->Y},
            TPoint{s.LFs[0]->GetPoint(0)->X, s.LFs[0]->GetPoint(0)->Y},
            s.LBr[0]->Pos,
            s.LTe[0]->Pos,
            s.Champ[1].Pos,
            s.VueArmoire.Localisation.Pos,
            s.RefCroise.Tableau.Pos,
            s.ImageSVG.Pos};
}

} // namespace

TEST(SymboleObjet, ValeursParDefautEtClear) {
    TSymbole s;
    // Run on a new symbol and again after Clear, so both must give exactly the same defaults.
    const auto verifier = [](const TSymbole& x) {
        EXPECT_TRUE(x.IsVide());
        EXPECT_EQ(x.Origine, (TPoint{800, 400}));
        EXPECT_EQ(x.Champ[1].Text, "Nom");
        EXPECT_EQ(x.Champ[1].Pos, (TPoint{400, 1100}));
        EXPECT_EQ(x.Champ[2].Text, "Valeur");
        EXPECT_EQ(x.Champ[2].Pos, (TPoint{400, 1400}));
        // The fields stand 300 apart below the first: 1100 + 7 × 300 = 3200 for the eighth.
        EXPECT_EQ(x.Champ[8].Pos, (TPoint{400, 3200}));
        EXPECT_TRUE(x.Champ[2].Visible);
        EXPECT_FALSE(x.Champ[3].Visible);
        EXPECT_EQ(x.Divers.Designator, "Abr.");
        EXPECT_EQ(x.Divers.Taille, 4);
        EXPECT_EQ(x.Divers.Prix, 100);
        EXPECT_EQ(x.VueArmoire.Localisation.Text, "A1");
        EXPECT_EQ(x.VueArmoire.Localisation.Police.Haut, 200);
        EXPECT_EQ(x.VueArmoire.Rail.ID, -1);
        EXPECT_EQ(x.Version.Lib_nom, "[Non défini]");
        EXPECT_EQ(x.RefCroise.ID, -1);
        EXPECT_EQ(x.RefCroise.Maitre.ID, -1);
        EXPECT_EQ(x.RefCroise.Tableau.Pos, (TPoint{1200, 400}));
        EXPECT_EQ(x.RefCroise.Tableau.AffP, rFo | rHo | rPa);
        EXPECT_EQ(x.RefCroise.Tableau.nbX, 5);
        EXPECT_EQ(x.RefCroise.Tableau.Trait.Width, 10);
        EXPECT_EQ(x.RefCroise.Tableau.Police.Haut, 200);
        EXPECT_EQ(x.RefCroise.Affichage, TAffRefCroise::aCroix);
        EXPECT_FALSE(x.ImageSVG.Present);
        EXPECT_EQ(x.ImageSVG.SVG, nullptr);
    };
    verifier(s);
    // Fills the lists and changes a field, the size and the references, so that Clear has
    // something to undo in each kind of data.
    Remplir(s);
    s.Champ[1].Text = "K1";
    s.Divers.Taille = 7;
    s.LRe.Add(std::make_unique<TRefCroise>());
    EXPECT_FALSE(s.IsVide());
    s.Clear();
    verifier(s);
    // The index runs from 1 to 8; 0 and 9 on either side are refused with an exception rather than
    // answered with a neighbour.
    EXPECT_THROW(s.Champ[0], foundation::EIndexListe);
    EXPECT_THROW(s.Champ[9], foundation::EIndexListe);
}

TEST(SymboleDessin, Boites) {
    TSymbole vide;
    TTaille t;
    // With nothing drawn the box is a square of 1000 on each side of the origin (800, 400): 800 -
    // 1000 = -200 and 800 + 1000 = 1800 across, -600 and 1400 down.
    vide.CalculerTaille(t, true);
    EXPECT_EQ(t, (TTaille{-200, -600, 1800, 1400}));

    TSymbole s;
    s.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 500}));
    s.LBr.Add(Broche("1", {1300, 200}, TSens::droite, 300));
    // With true the pins count, and the one at 1300 widens the box; with false only the contour is
    // left, which ends at 1000.
    s.CalculerTaille(t, true);
    EXPECT_EQ(t, (TTaille{0, 0, 1300, 500}));
    s.CalculerTaille(t, false);
    EXPECT_EQ(t, (TTaille{0, 0, 1000, 500}));
    // Mini drawings do not count; the picture does.
    s.LMd.Add(std::make_unique<TMiniDessin>(TMicroDessin::mdTrigger, TPoint{5000, 5000},
                                            TPoint{100, 100}, ""));
    s.CalculerTaille(t, false);
    EXPECT_EQ(t, (TTaille{0, 0, 1000, 500}));
    // The picture covers X from -100 to -50 and Y from 200 to 800, so it moves the left side to
    // -100 and the bottom to 800. Being present is enough: no SVG text is loaded here.
    s.ImageSVG.Present = true;
    s.ImageSVG.Pos = {-100, 200};
    s.ImageSVG.L = 50;
    s.ImageSVG.H = 600;
    s.CalculerTaille(t, false);
    EXPECT_EQ(t, (TTaille{-100, 0, 1000, 800}));
}

// Each transform is followed by its inverse, and the points must return exactly to the start. The
// later steps rely on that, since they all compare with the same first row.
TEST(SymboleDessin, TransformationsDeToutLeSymbole) {
    TSymbole s;
    Remplir(s);
    const std::vector<TPoint> depart = Points(s);

    // A move takes everything along, the cross reference table included, unlike the turn and the
    // scaling below.
    s.Deplacer({10, 20});
    std::vector<TPoint> attendu = depart;
    for (TPoint& p : attendu)
        p = {p.X + 10, p.Y + 20};
    EXPECT_EQ(Points(s), attendu);
    s.Deplacer({-10, -20});

    // A quarter turn about the origin maps (x, y) to (-y, x); the table stays.
    s.Tourner({0, 0}, 90);
    attendu = depart;
    for (size_t i = 0; i < attendu.size(); ++i)
        if (i != 10)
            attendu[i] = {-depart[i].Y, depart[i].X};
    EXPECT_EQ(Points(s), attendu);
    EXPECT_EQ(s.Divers.Orientation, 90);
    // A mini drawing turns its corner, then steps back by its width.
    EXPECT_EQ(s.LMd[0]->Pos, (TPoint{-300 - 100, 200}));
    // 90 + 270 makes a full turn: the orientation goes back to 0 rather than 360.
    s.Tourner({0, 0}, 270);
    EXPECT_EQ(s.Divers.Orientation, 0);
    EXPECT_EQ(Points(s), depart);
    // The orientation stays within 0 to 359: 450 is stored as 90, and further down -90 from 0 as
    // 270.
    s.Tourner({0, 0}, 450);
    EXPECT_EQ(s.Divers.Orientation, 90);
    s.Tourner({0, 0}, -90);
    EXPECT_EQ(s.Divers.Orientation, 0);
    s.Tourner({0, 0}, -90);
    EXPECT_EQ(s.Divers.Orientation, 270);
    // Completes the turn from 270 to 0, so that the mirror starts from the first positions.
    s.Tourner({0, 0}, 90);

    // Mirrored about the vertical line X = 1000: X becomes 2000 - X and Y is kept, so 100 goes to
    // 1900 while the pin at 1000 stays. The table moves here too.
    s.Miroir2D({1000, 0}, true);
    attendu = depart;
    for (TPoint& p : attendu)
        p.X = 2000 - p.X;
    EXPECT_EQ(Points(s), attendu);
    s.Miroir2D({1000, 0}, true);

    // True multiplies and false divides by the factor. Besides the points, the size of the symbol
    // (4 to 8), the font heights, the picture and the mini drawings follow.
    s.Agrandir(2, true, foundation::TDirHV::dirHV);
    attendu = depart;
    for (TPoint& p : attendu)
        p = {p.X * 2, p.Y * 2};
    attendu[10] = depart[10]; // the table is not scaled
    EXPECT_EQ(Points(s), attendu);
    EXPECT_EQ(s.Divers.Taille, 8);
    EXPECT_EQ(s.Champ[1].Police.Haut, 600);
    EXPECT_EQ(s.ImageSVG.L, 200);
    EXPECT_EQ(s.LMd[0]->Taille, (TPoint{200, 100}));
    s.Agrandir(2, false, foundation::TDirHV::dirHV);
    EXPECT_EQ(Points(s), depart);

    // A move that overflows changes nothing.
    EXPECT_THROW(s.Deplacer({INT32_MAX - 500, 0}), foundation::EDebordement);
    // The pin at 1000 overflows, but the contour, at 100 to 300, would still fit. That the contour
    // has not moved either shows that the whole move is refused and not cut short halfway.
    EXPECT_EQ(Points(s), depart);
    // After all the turns, mirrors and scalings the pin has its direction and its length again:
    // 1000 - 300 = 700.
    EXPECT_EQ(s.LBr[0]->BoutInterieur(), (TPoint{700, 200}));
}

TEST(SymboleDessin, FondsEtMiniDessins) {
    TSymbole s;
    // The value returned when the symbol has no background at all.
    EXPECT_EQ(s.CouleurFond(), 0x1FFFFFFF);
    s.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 500}));
    s.AjouterFondSymbole(0x00FF00);
    s.AjouterFondSymbole(0x0000FF);
    ASSERT_EQ(s.LFs.Count(), 2);
    EXPECT_EQ(s.CouleurFond(), 0x0000FF); // the new one goes first
    EXPECT_FALSE(s.LFs[0]->ColorDef);
    TTaille t;
    // The background takes the box of the drawing at the time it is added, here that of the single
    // contour.
    s.LFs[0]->CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{0, 0, 1000, 500}));
    // Leaves no background behind, so the counts in the next part start from 0.
    s.SupprimerTousFondSymbole();

    // Add gives back the address of the object that the list now owns. The zones pass from one
    // list to the other without being copied, so these pointers go on naming them.
    model::TZoneDessin* z1 = s.LZo.Add(Zone({0, 0, 10, 10}));
    model::TZoneDessin* z2 = s.LZo.Add(Zone({0, 0, 20, 20}));
    // Set to false first, so that the true found after the transfer can only come from it.
    s.VueArmoire.FondVisible = false;
    // No single zone is named, and every one is transferred.
    s.TransfererFondSymbole(nullptr, true);
    ASSERT_EQ(s.LFs.Count(), 2);
    EXPECT_EQ(s.LFs[0], z2); // from the last zone to the first
    EXPECT_EQ(s.LFs[1], z1);
    EXPECT_TRUE(s.LZo.IsVide());
    EXPECT_TRUE(s.VueArmoire.FondVisible);
    // The background remains visible as long as one is left; taking away the last one, below,
    // hides it. Each removed zone goes back to the drawing zones in the order of removal, which
    // puts z2 first.
    s.RetirerFondSymbole(z2);
    EXPECT_TRUE(s.VueArmoire.FondVisible);
    s.RetirerFondSymbole(z1);
    EXPECT_FALSE(s.VueArmoire.FondVisible);
    EXPECT_EQ(s.LZo[0], z2);

    // Set before the conversion, since the texts it makes take the sheet of the symbol: 3 at the
    // end of this test.
    s.SetFolio(3);
    s.LMd.Add(
        std::make_unique<TMiniDessin>(TMicroDessin::mdTexte, TPoint{1, 2}, TPoint{0, 250}, "A"));
    s.LMd.Add(std::make_unique<TMiniDessin>(TMicroDessin::mdTrigger, TPoint{}, TPoint{}, ""));
    s.LMd.Add(
        std::make_unique<TMiniDessin>(TMicroDessin::mdTexte, TPoint{3, 4}, TPoint{0, 300}, "B"));
    // Only the mini drawings of type text are converted, from the last to the first, hence "B"
    // before "A"; the trigger stays in its list. The height of each text comes from the Y of its
    // size, 250 for "A", and the colour from the argument.
    s.ConvertirMdEnTexte_Tous(0x123456);
    ASSERT_EQ(s.LMd.Count(), 1);
    EXPECT_EQ(s.LMd[0]->Dessin, TMicroDessin::mdTrigger);
    ASSERT_EQ(s.LTe.Count(), 2);
    EXPECT_EQ(s.LTe[0]->Text[0], "B");
    EXPECT_EQ(s.LTe[1]->Text[0], "A");
    EXPECT_EQ(s.LTe[1]->Police, (foundation::TPolice{"Arial zentira", 250, 0, 0x123456, 0}));
    EXPECT_EQ(s.LTe[1]->Folio(), 3);
}

TEST(SymboleDessin, RectangleDeVueArmoire) {
    TSymbole s;
    // Four contours make the outline and one background fills it. The origin lands in the middle
    // of the left side, (0, 500), and field 1 at the centre, (1000, 500).
    s.ArmoireRectangle(2000, 1000);
    ASSERT_EQ(s.LCo.Count(), 4);
    ASSERT_EQ(s.LFs.Count(), 1);
    TTaille t;
    s.LFs[0]->CalculerTaille(t);
    EXPECT_EQ(t, (TTaille{0, 0, 2000, 1000}));
    EXPECT_EQ(s.CouleurFond(), 0xC0C0C0);
    EXPECT_EQ(s.Origine, (TPoint{0, 500}));
    EXPECT_EQ(s.Champ[1].Pos, (TPoint{1000, 500}));
    EXPECT_EQ(s.Couleur(), 0);
    TPoint dim;
    std::string texte = "avant";
    // A hundred units make one millimetre: 2000 by 1000 reads as "20 x 10 mm".
    ASSERT_TRUE(s.TexteTaille(dim, texte));
    EXPECT_EQ(texte, "20 x 10 mm");
    TSymbole vide;
    // On failure the size is set to (-1, -1) but the text is left alone, so it still holds the
    // earlier result. The return value has to be tested before the text is used.
    EXPECT_FALSE(vide.TexteTaille(dim, texte));
    EXPECT_EQ(dim, (TPoint{-1, -1}));
    EXPECT_EQ(texte, "20 x 10 mm");
}

TEST(SymboleChamps, PlacementMasquageEtChemins) {
    // The fields are stacked under the first, each one lower by the height of the visible field
    // before it: field 2 at 300, field 4 at 300 + 250 = 550. The hidden field 3 keeps its place
    // and takes up no room.
    TSymbole s;
    s.Champ[1].Pos = {0, 0};
    s.Champ[1].Police.Haut = 300;
    s.Champ[2].Police.Haut = 250;
    s.Champ[3].Visible = false;
    s.Champ[4].Visible = true;
    const TPoint avant3 = s.Champ[3].Pos;
    s.PlacerChampSousChamp1(false);
    EXPECT_EQ(s.Champ[2].Pos, (TPoint{0, 300}));
    EXPECT_EQ(s.Champ[4].Pos, (TPoint{0, 550}));
    EXPECT_EQ(s.Champ[3].Pos, avant3);

    // A text of spaces alone counts as empty: the field is hidden and its text becomes an empty
    // string.
    s.Champ[2].Text = "   ";
    s.MasquerChampVide();
    EXPECT_FALSE(s.Champ[2].Visible);
    EXPECT_EQ(s.Champ[2].Text, "");

    // Only the last folder and the name without its extension are kept; the folders above it are
    // dropped. A bare file name, as in the second call, clears the folder.
    s.AffecterPathName("/home/lea/symboles/Relais/RT42.tsy");
    EXPECT_EQ(s.Divers.Fichier.Dossier, "Relais");
    EXPECT_EQ(s.Divers.Fichier.Fichier, "RT42");
    EXPECT_EQ(s.PathName(), "Relais/RT42");
    s.AffecterPathName("RT42.tsy");
    EXPECT_EQ(s.Divers.Fichier.Dossier, "");
    EXPECT_EQ(s.Divers.Fichier.Fichier, "RT42");
}

TEST(SymboleChamps, PolicesAbsentes) {
    // Lives until the end of the test, so both symbols below are checked against these two fonts.
    const PolicesEcran polices({"Liberation Sans", "Arial zentira"});
    // The list of missing fonts belongs to the whole program; it is emptied so that the counts
    // below start from 0.
    model::ListePoliceAbsente().FreeObjetPointe();
    auto s = std::make_unique<TSymbole>();
    // Every font starts as an installed one, so the single missing font set afterwards gives
    // exactly one entry.
    for (int i = 1; i <= 8; ++i)
        s->Champ[i].Police.Nom = "Arial zentira";
    s->VueArmoire.Localisation.Police.Nom = "Arial zentira";
    s->RefCroise.Tableau.Police.Nom = "Arial zentira";
    s->Champ[1].Police.Nom = "Absente";
    s->LBr.Add(Broche("1", {}, TSens::gauche, 100)); // Arial: stood in for by Liberation Sans
    s->VerifierPoliceAbs();
    ASSERT_EQ(model::ListePoliceAbsente().Count(), 1);
    EXPECT_EQ(model::ListePoliceAbsente()[0]->NatureObjet, "Symbole Nom: Champ 1");
    // Freeing the symbol takes its entries out of the program's list.
    s.reset();
    EXPECT_EQ(model::ListePoliceAbsente().Count(), 0);

    TSymbole t;
    for (int i = 1; i <= 8; ++i)
        t.Champ[i].Police.Nom = "Arial zentira";
    t.VueArmoire.Localisation.Police.Nom = "Arial zentira";
    t.RefCroise.Tableau.Police.Nom = "Arial zentira";
    t.Champ[1].Police.Nom = "Absente";
    t.LBr.Add(Broche("1", {}, TSens::gauche, 100));
    std::string info;
    // Returns true when it has replaced something, and reports the field as "+Ch: 1". The second
    // call finds nothing more to replace and returns false.
    EXPECT_TRUE(t.RemplacerPoliceAbs("Arial zentira", info));
    EXPECT_EQ(info, "+Ch: 1");
    EXPECT_EQ(t.Champ[1].Police.Nom, "Arial zentira");
    EXPECT_FALSE(t.RemplacerPoliceAbs("Arial zentira", info));
    t.VerifierPoliceAbs();
    EXPECT_EQ(model::ListePoliceAbsente().Count(), 0);
}

TEST(SymboleCopie, DupliquerDansPuisLibererLaSource) {
    auto source = std::make_unique<TSymbole>();
    Remplir(*source);
    source->ImageSVG.SVG->Add("<svg/>");
    source->LHo.Add(std::make_unique<THollvar>("%MODEL", "Modèle", "BC547"));
    auto ref = std::make_unique<TRefCroise>();
    ref->Contacts.LCt.Add(std::make_unique<TContact>());
    source->LRe.Add(std::move(ref));
    source->Champ[1].Text = "K1";
    source->SetFolio(2);
    // Taken before the source is freed, as it cannot be asked afterwards.
    const std::vector<TPoint> points = Points(*source);
    TSymbole copie;
    copie.ClearFreeObjet(true);
    source->DupliquerDans(copie);
    EXPECT_NE(copie.LCo[0], source->LCo[0]);
    // The source is destroyed before the copy is read: anything still shared between the two, such
    // as the SVG list or the contacts of a reference, would then be used after its release.
    source.reset();
    EXPECT_EQ(Points(copie), points);
    EXPECT_EQ(copie.Champ[1].Text, "K1");
    EXPECT_EQ(copie.Folio(), 2);
    ASSERT_NE(copie.ImageSVG.SVG, nullptr);
    EXPECT_EQ((*copie.ImageSVG.SVG)[0], "<svg/>");
    EXPECT_EQ(copie.LRe[0]->Contacts.LCt.Count(), 1);
    EXPECT_EQ(copie.LHo[0]->Valeur, "BC547");
}

namespace {

// Gives back the symbol it was handed, so that a call can be chained on it; nothing is copied.
TSymbole& Borne(TSymbole& s, std::string nom) {
    s.Divers.Special = TSpecialPL::sBorne;
    s.Champ[1].Text = std::move(nom);
    return s;
}

} // namespace

TEST(SymboleRoles, AnalyseDesBornes) {
    struct Cas {
        const char* nom;
        const char* separateur;
        TErreurBorne resultat;
        const char* bornier;
        const char* borne;
        int32_t etage;
    };
    // A name is the block, a separator, the terminal and an optional level, which is 1 when it is
    // left out. Level 3 is accepted and 7 refused. With "#" the name has no separator and is split
    // between its letters and its digits: "X12" gives "X" and "12".
    const Cas cas[] = {
        {"X1.12", ".", TErreurBorne::ebFR_OK, "X1", "12", 1},
        {"X1.12.3", ".", TErreurBorne::ebFR_OK, "X1", "12", 3},
        {"X1:12:3", ":", TErreurBorne::ebFR_OK, "X1", "12", 3},
        {"X12", "#", TErreurBorne::ebFR_OK, "X", "12", 1},
        {"X1..3", ".", TErreurBorne::ebFR_PasNumBorne, "", "", 1},
        {".12", ".", TErreurBorne::ebFR_PasNom, "", "", 1},
        {"X1.12.7", ".", TErreurBorne::ebFR_EtageNonValide, "", "", 1},
        {"X1.1.2.3", ".", TErreurBorne::ebFR_TropSeparaIden, "", "", 1},
        {"X12", ".", TErreurBorne::ebFR_PasSepara, "", "", 1},
        {"X-3", "#", TErreurBorne::ebFR_ErreurAnalyse, "", "", 1},
        {"X1.", ".", TErreurBorne::ebFR_PasNumBorne, "", "", 1},
        {"X1.12.", ".", TErreurBorne::ebFR_ErreurAnalyse, "", "", 1},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        Borne(s, c.nom);
        TDesignBorne d;
        EXPECT_EQ(s.IsBorneFR(c.separateur, d), c.resultat) << c.nom;
        // The parts are compared only for names that parse; for the others, the empty texts in the
        // table are placeholders.
        if (c.resultat == TErreurBorne::ebFR_OK) {
            EXPECT_EQ(d.Bornier, c.bornier);
            EXPECT_EQ(d.Borne, c.borne);
            EXPECT_EQ(d.Etage, c.etage);
        }
    }
    TSymbole s;
    char sep = 0;
    // Here the separator is found from the name itself. With both "." and "-" there is no single
    // answer, so the symbol is not taken for a terminal.
    EXPECT_FALSE(Borne(s, "X1.2-3").IsBorne(sep));
    EXPECT_TRUE(Borne(s, "X1.2").IsBorne(sep));
    EXPECT_EQ(sep, '.');
    TDesignBorne d;
    // The role is tested as well as the name: "X1.2" parses, but a symbol that is not a terminal
    // gets the analysis error.
    s.Divers.Special = TSpecialPL::sNone;
    EXPECT_EQ(s.IsBorneFR(d), TErreurBorne::ebFR_ErreurAnalyse);
}

TEST(SymboleRoles, RenumerotationEtNoms) {
    struct Cas {
        const char* avant;
        TTypeIncrement nom, num;
        const char* apres;
    };
    // Numbers keep their width, so 09 goes up to 10 and comes back as 09, and letters step through
    // the alphabet. After "Z" there is no next letter and the name is left unchanged, as is a name
    // that does not parse.
    const Cas cas[] = {
        {"X2.09", TTypeIncrement::tiInc, TTypeIncrement::tiInc, "X3.10"},
        {"XA7", TTypeIncrement::tiInc, TTypeIncrement::tiInc, "XB8"},
        {"X3.10", TTypeIncrement::tiDec, TTypeIncrement::tiDec, "X2.09"},
        {"XZ7", TTypeIncrement::tiInc, TTypeIncrement::tiRien, "XZ7"},
        {"X1.12.", TTypeIncrement::tiInc, TTypeIncrement::tiInc, "X1.12."},
    };
    for (const Cas& c : cas) {
        TSymbole s;
        Borne(s, c.avant).RenommerBorne(c.nom, c.num);
        EXPECT_EQ(s.Champ[1].Text, c.apres) << c.avant;
    }

    TSymbole r;
    r.Divers.Designator = "R";
    TOptionCNom option;
    // Four digits are imposed, so 7 is padded to "0007"; Inverse then puts the number before the
    // designator.
    option.NbChiffre.Imposer = true;
    option.NbChiffre.Valeur = 4;
    EXPECT_EQ(r.ComposerNom(7, option), "R0007");
    option.Inverse = true;
    EXPECT_EQ(r.ComposerNom(7, option), "0007R");

    // The key is matched without regard to case, and the value put in its place is not searched
    // again: the "%MODEL" inside it survives, which also keeps a value that names its own key from
    // being replaced without end. <nom> becomes the text of field 1.
    r.ChaineHollvar = "%MODEL <nom>";
    r.Champ[1].Text = "T1";
    r.LHo.Add(std::make_unique<THollvar>("%model", "Modèle", "BC547 %MODEL"));
    EXPECT_EQ(r.ParamHollvar(), "BC547 %MODEL T1");

    // The probe role is kept, while the cabinet view role is reset to none.
    r.Divers.Special = TSpecialPL::sSondeU;
    r.ChangerSpecialZB();
    EXPECT_EQ(r.Divers.Special, TSpecialPL::sSondeU);
    r.Divers.Special = TSpecialPL::sVueArmoire;
    r.ChangerSpecialZB();
    EXPECT_EQ(r.Divers.Special, TSpecialPL::sNone);
    EXPECT_EQ(NomSpecial(TSpecialPL::sVi_70), "IV70 - Instrument à définir");
    EXPECT_EQ(NomSpecial(TSpecialPL::sVI_07), "IV07 - Ampèremètre digitale");
    EXPECT_EQ(NomSpecial(TSpecialPL::sCable), "Câble");

    std::string abr;
    TSymbole u;
    // The abbreviation is the name without its closing digits; the leading sign stays.
    u.Champ[1].Text = "-R12";
    ASSERT_TRUE(u.AbrUserFR(abr, false, {}));
    EXPECT_EQ(abr, "-R");
}

TEST(SymboleRoles, ProduitsEtTextes) {
    TSymbole s;
    s.ProduitData[0] = {"CL1", "A"};
    s.ProduitData[2] = {"CL3", "C"};
    // The filled products are counted, not located: with two filled, slots 0 and 1 are checked.
    // Slot 1 is empty, so the list must contain "" to pass, and the class "CL3" of the third slot
    // is not asked for.
    foundation::TStringList classes{"CL1"};
    // Two products are filled: products 1 and 2 are checked, and 2 is empty.
    EXPECT_FALSE(s.ProduitClasseValide(classes));
    classes.Add("");
    EXPECT_TRUE(s.ProduitClasseValide(classes));
    // Products are numbered from 1 here: 2 means ProduitData[1], the empty slot. The call below
    // with 4 is past the last of the three and throws.
    EXPECT_EQ(s.TexteProduitData(2), "Produit 2: Non utilisé");
    EXPECT_THROW(s.ProduitState(4), foundation::EIndexListe);

    s.Champ[1].Text = "K1";
    s.Champ[2].Text = "12V";
    s.Divers.Fichier.Fichier = "relais";
    s.LPo.Add(std::make_unique<TPorte>());
    // The code selects the layout of the text. The sheet reads 1 although the test never sets it,
    // and a code with no layout, 10, gives an empty text.
    const std::pair<int, const char*> cas[] = {
        {0, "K1, 12V"},
        {1, "K1, 12V (Folio 1)"},
        {2, "K1, 12V"},
        {3, "K1, 12V   [ Porte:1  ]"},
        {4, "K1"},
        {5, "K1 - relais"},
        {6, "K1, 12V ( relais )"},
        {7, "Symbole K1 ( relais )"},
        {8, "Folio 1: K1, relais"},
        {9, "Folio 1: K1, relais"},
        {10, ""},
    };
    for (const auto& [code, texte] : cas)
        EXPECT_EQ(s.TexteInfo_sansGNF(code), texte) << code;
    // The role is added at the end of the text for a master; a symbol with no link, as in the
    // table above, gets no such mark.
    s.RefCroise.Nature = TNatRefCroise::nMaitre;
    EXPECT_EQ(s.TexteInfo_sansGNF(8), "Folio 1: K1, relais [maître]");
}

TEST(SymboleRefCroise, LignesEtLiens) {
    // The ten fixed fields of a reference. Contacts follow in groups of five, so this line alone
    // is complete and has none.
    const std::string reference = "Relais·K12·0·4·2·3.2·1·1·0·0·";
    EXPECT_EQ(TRefCroise(reference).Contacts.LCt.Count(), 0);
    TRefCroise r(reference + "1·13-14·1·3.2·0·2·21-22·0·3.3·0·1·2·");
    ASSERT_EQ(r.Contacts.LCt.Count(), 2); // the half record at the end is left out
    EXPECT_EQ(r.GetContact(1)->Borne, "21-22");
    // Writing gives back the same text without the incomplete group, so it is dropped for good
    // once the reference is saved.
    EXPECT_EQ(r.EcrireFichier(), reference + "1·13-14·1·3.2·0·2·21-22·0·3.3·0·");
    EXPECT_EQ(r.TexteInfoMenu(), "--> 3.2 [K12]");
    EXPECT_EQ(r.GetContact(0)->TexteInfo(0), "Contact N.O. - Puissance - 13-14");
    // Fewer than the ten fixed fields is an error, unlike an incomplete contact at the end, which
    // is ignored.
    EXPECT_THROW(TRefCroise("Relais·K12·0·"), foundation::EIndexListe);
    r.Contacts.LCt.Add(std::make_unique<TContact>());
    // Cuts the link but keeps the file name: the sheet goes to -1 and the position and contacts
    // are emptied, so the menu text is left with "[K12]" alone.
    r.LibererEsclave();
    EXPECT_TRUE(r.Libre);
    EXPECT_EQ(r.Esclave.Folio, -1);
    EXPECT_EQ(r.Contacts.LCt.Count(), 0);
    EXPECT_EQ(r.TexteInfoMenu(), " [K12]");

    TSymbole maitre, esclave, autre;
    // A master is known by its own ID and a slave by the ID it keeps of its master. The value 7 on
    // both sides makes the link, and two slaves that hold the same one count as linked to each
    // other.
    maitre.RefCroise.Nature = TNatRefCroise::nMaitre;
    maitre.RefCroise.ID = 7;
    esclave.RefCroise.Nature = autre.RefCroise.Nature = TNatRefCroise::nEsclave;
    esclave.RefCroise.Maitre.ID = autre.RefCroise.Maitre.ID = 7;
    EXPECT_TRUE(maitre.LiaisonMemeRefCroise(esclave));
    EXPECT_TRUE(esclave.LiaisonMemeRefCroise(autre));
    EXPECT_TRUE(maitre.LiaisonMaitreEsclave(esclave));
    EXPECT_TRUE(maitre.RefCroiseSurFolio());

    std::string info;
    TSymbole libre;
    // The object called is the chosen master and the argument the chosen slave. The text explains
    // a refusal: the master may not already be a slave, nor the slave already be linked as slave
    // or master.
    EXPECT_TRUE(libre.LiaisonMaitreValide(TSymbole(), info));
    EXPECT_FALSE(esclave.LiaisonMaitreValide(libre, info));
    EXPECT_EQ(info, "le symbole maître choisi est déjà esclave");
    EXPECT_FALSE(libre.LiaisonMaitreValide(esclave, info));
    EXPECT_EQ(info, "le symbole esclave choisi est déjà esclave");
    EXPECT_FALSE(libre.LiaisonMaitreValide(maitre, info));
    EXPECT_EQ(info, "le symbole esclave choisi est déjà maître");

    // Sorted by the slave's sheet, then by position without case.
    for (auto [folio, position] : {std::pair{2, "b"}, {1, "B"}, {1, "a"}}) {
        auto ref = std::make_unique<TRefCroise>();
        ref->Esclave.Folio = folio;
        ref->Esclave.Position = position;
        maitre.LRe.Add(std::move(ref));
    }
    // The sheet decides first, so "b" on sheet 2 goes last. In plain character order "B" would
    // come before "a"; finding "a" first shows that case is ignored.
    maitre.LRe.TrierSelonOrdre(1);
    EXPECT_EQ(maitre.LRe[0]->Esclave.Position, "a");
    EXPECT_EQ(maitre.LRe[1]->Esclave.Position, "B");
    EXPECT_EQ(maitre.LRe[2]->Esclave.Folio, 2);
}
