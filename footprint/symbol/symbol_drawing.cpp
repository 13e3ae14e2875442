// The symbol's drawing: its box, the transforms of the whole symbol, the
// plain backgrounds, colours and styles, the mini drawings turned into
// texts, the cabinet rectangle and the SVG picture record.
#include "footprint/symbol/symbol.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"

namespace symbol {

namespace {

constexpr TColor kSansCouleur = 0x1FFFFFFF;

void Union(TTaille& t, const TTaille& u) {
    foundation::UnionTaille(t, u, t);
}

void UnionPoint(TTaille& t, TPoint p) {
    Union(t, TTaille{p.X, p.Y, p.X, p.Y});
}

} // namespace

// Runs a change on the whole symbol and undoes it if anything throws. A full copy is made first;
// on an exception the eight drawing lists get their values back by index, the fields, origin and
// records come back through AssignAutre, and the picture is restored separately because
// AssignAutre leaves it out. The change must therefore alter objects in place: adding, removing or
// reordering them would pair an object with another one's saved values. The exception then goes on
// to the caller.
template <class F> void TSymbole::Transformer(F&& changement) {
    TSymbole sauvegarde;
    DupliquerDans(sauvegarde);
    try {
        changement();
    } catch (...) {
        // The objects keep their identity (views may point at them): their
        // values are put back one by one.
        const auto remettre = [](auto& liste, const auto& sauvee) {
            for (int i = 0; i < liste.Count() && i < sauvee.Count(); ++i)
                liste[i]->Assign(*sauvee[i]);
        };
        remettre(LCo, sauvegarde.LCo);
        remettre(LAr, sauvegarde.LAr);
        remettre(LCb, sauvegarde.LCb);
        remettre(LZo, sauvegarde.LZo);
        remettre(LFs, sauvegarde.LFs);
        remettre(LBr, sauvegarde.LBr);
        remettre(LMd, sauvegarde.LMd);
        remettre(LTe, sauvegarde.LTe);
        AssignAutre(sauvegarde);
        ImageSVG.CopierRecord(sauvegarde.ImageSVG);
        throw;
    }
}

// ---- Box

void TSymbole::CalculerTaille(TTaille& taille, bool avecBroche) const {
    // Mini drawings do not count here, so a symbol made only of them, or only of pins when
    // avecBroche is false, gets a box around its origin instead of an empty one.
    if (IsVide_Taille(avecBroche) && !ImageSVG.Present) {
        taille = {Origine.X, Origine.Y, Origine.X, Origine.Y};
        foundation::ElargirTaille(taille, 1000);
        return;
    }
    TTaille t;
    if (avecBroche)
        Union(t, TailleBroche());
    for (const model::TContour* c : LCo) {
        UnionPoint(t, c->A1);
        UnionPoint(t, c->A2);
    }
    TTaille u;
    for (const model::TArc* a : LAr) {
        a->CalculerTaille(u);
        Union(t, u);
    }
    for (const TCourbe* c : LCb) {
        c->CalculerTaille(u);
        Union(t, u);
    }
    for (const auto* liste : {&LZo, &LFs})
        for (const model::TZoneDessin* z : *liste) {
            u = TTaille{};
            z->CalculerTaille(u);
            Union(t, u);
        }
    for (const model::TTexte* te : LTe) {
        te->CalculerTaille(u);
        Union(t, u);
    }
    // A picture counts as soon as it is present, even when hidden. Its second corner is Pos plus L
    // and H: Pos 100, 200 with L 50 and H 30 reaches 150, 230.
    if (ImageSVG.Present) {
        UnionPoint(t, ImageSVG.Pos);
        UnionPoint(t, {foundation::AjouterVerifie(ImageSVG.Pos.X, ImageSVG.L),
                       foundation::AjouterVerifie(ImageSVG.Pos.Y, ImageSVG.H)});
    }
    // Written last, so a checked addition that overflows leaves the caller's box as it was.
    taille = t;
}

// Measures contours, arcs, curves and zones only. Pins, backgrounds, texts and the picture stay
// out, which keeps ArmoireOrigine and TexteTaille independent of them. taille is untouched when
// false is returned.
bool TSymbole::CalculerTaille_Contour(TTaille& taille) const {
    if (!HasContour())
        return false;
    TTaille t, u;
    for (const model::TContour* c : LCo) {
        UnionPoint(t, c->A1);
        UnionPoint(t, c->A2);
    }
    for (const model::TArc* a : LAr) {
        a->CalculerTaille(u);
        Union(t, u);
    }
    for (const TCourbe* c : LCb) {
        c->CalculerTaille(u);
        Union(t, u);
    }
    for (const model::TZoneDessin* z : LZo) {
        u = TTaille{};
        z->CalculerTaille(u);
        Union(t, u);
    }
    taille = t;
    return true;
}

TTaille TSymbole::TailleArmoire() const {
    TTaille t;
    CalculerTaille(t, false);
    return t;
}

TPoint TSymbole::Centre() const {
    TTaille t;
    CalculerTaille(t, true);
    const auto milieu = [](int32_t a, int32_t b) {
        return foundation::ConvertirVerifie<int32_t>(a + (static_cast<int64_t>(b) - a) / 2);
    };
    return {milieu(t.Xmin, t.Xmax), milieu(t.Ymin, t.Ymax)};
}

int32_t TSymbole::Largeur(bool avecBroche) const {
    TTaille t;
    CalculerTaille(t, avecBroche);
    return foundation::SoustraireVerifie(t.Xmax, t.Xmin);
}

TPoint TSymbole::DecalageOrigine(bool avecBroche) const {
    TTaille t;
    CalculerTaille(t, avecBroche);
    return {foundation::SoustraireVerifie(Origine.X, t.Xmin),
            foundation::SoustraireVerifie(Origine.Y, t.Ymin)};
}

// The move is the step from the present origin, so the origin lands exactly on the new position;
// Deplacer supplies the undo.
void TSymbole::Positionner(TPoint nouvellePosition) {
    Deplacer({foundation::SoustraireVerifie(nouvellePosition.X, Origine.X),
              foundation::SoustraireVerifie(nouvellePosition.Y, Origine.Y)});
}

void TSymbole::Centrer(int32_t rXmin, int32_t rYmin, int32_t rXmax, int32_t rYmax) {
    TTaille t;
    CalculerTaille(t, true);
    // The new origin keeps its distance from the box's low edge, and the free room is split in
    // two. Origin 10, box 0 to 100 and frame 0 to 300 give 10 - 0 + 0 + 200 / 2 = 110, so the box
    // lands on 100 to 200. In a frame 0 to 50 the room is -50 and the box overhangs by 25 on each
    // side.
    const auto axe = [](int64_t o, int64_t min, int64_t rMin, int64_t rMax, int64_t max) {
        return foundation::ConvertirVerifie<int32_t>(o - min + rMin +
                                                     ((rMax - rMin) - (max - min)) / 2);
    };
    Positionner({axe(Origine.X, t.Xmin, rXmin, rXmax, t.Xmax),
                 axe(Origine.Y, t.Ymin, rYmin, rYmax, t.Ymax)});
}

// ---- Transforms

void TSymbole::Deplacer(TPoint dep) {
    // Objects in the lists move themselves; the points held directly by the symbol are handled one
    // by one after them. A new position added to the symbol needs its own line here, or it stays
    // behind when the rest moves.
    Transformer([&] {
        LCo.Deplacer(dep);
        LAr.Deplacer(dep);
        LCb.Deplacer(dep);
        LZo.Deplacer(dep);
        LFs.Deplacer(dep);
        LBr.Deplacer(dep);
        LMd.Deplacer(dep);
        LTe.Deplacer(dep);
        for (int i = 1; i <= 8; ++i)
            foundation::DeplacerPoint(Champ[i].Pos, dep);
        foundation::DeplacerPoint(VueArmoire.Localisation.Pos, dep);
        foundation::DeplacerPoint(Origine, dep);
        foundation::DeplacerPoint(RefCroise.Tableau.Pos, dep);
        foundation::DeplacerPoint(ImageSVG.Pos, dep);
    });
}

// Orientation is folded back with two remainders because C++ keeps the sign of a negative one: 30
// turned by -90 gives -60, then 300, while 350 turned by 20 gives 10.
void TSymbole::Tourner(TPoint paxe, int32_t angle) {
    Transformer([&] {
        LCo.Tourner(paxe, angle);
        LAr.Tourner(paxe, angle);
        LCb.Tourner(paxe, angle);
        LZo.Tourner(paxe, angle);
        LFs.Tourner(paxe, angle);
        LBr.Tourner(paxe, angle);
        LMd.Tourner(paxe, angle);
        LTe.Tourner(paxe, angle);
        foundation::TournerPoint(Origine, paxe, angle);
        for (int i = 1; i <= 8; ++i)
            foundation::TournerPoint(Champ[i].Pos, paxe, angle);
        foundation::TournerPoint(VueArmoire.Localisation.Pos, paxe, angle);
        // The orientation stays in 0 to 359 whatever the sign of the turn.
        Divers.Orientation = static_cast<int32_t>(
            ((static_cast<int64_t>(Divers.Orientation) + angle) % 360 + 360) % 360);
        if (HasImageSVGVisible())
            foundation::TournerPoint(ImageSVG.Pos, paxe, angle);
    });
}

void TSymbole::Miroir2D(TPoint paxe, bool hori) {
    Transformer([&] {
        LCo.Miroir2D(paxe, hori);
        LAr.Miroir2D(paxe, hori);
        LCb.Miroir2D(paxe, hori);
        LZo.Miroir2D(paxe, hori);
        LFs.Miroir2D(paxe, hori);
        LBr.Miroir2D(paxe, hori);
        LMd.Miroir2D(paxe, hori);
        LTe.Miroir2D(paxe, hori);
        for (int i = 1; i <= 8; ++i)
            foundation::MiroirPoint(Champ[i].Pos, paxe, hori);
        foundation::MiroirPoint(VueArmoire.Localisation.Pos, paxe, hori);
        foundation::MiroirPoint(Origine, paxe, hori);
        foundation::MiroirPoint(RefCroise.Tableau.Pos, paxe, hori);
        foundation::MiroirPoint(ImageSVG.Pos, paxe, hori);
    });
}

// plus chooses between multiplying and dividing by coef: a Divers.Taille of 4 with coef 2 becomes
// 8 or 2. Positions also receive dirHV, but font heights of the fields, the size class and the
// picture's L and H are scaled without it, so they change whatever the direction.
void TSymbole::Agrandir(double coef, bool plus, TDirHV dirHV) {
    Transformer([&] {
        LCo.Agrandir(coef, plus, dirHV);
        LAr.Agrandir(coef, plus, dirHV);
        LCb.Agrandir(coef, plus, dirHV);
        LZo.Agrandir(coef, plus, dirHV);
        LFs.Agrandir(coef, plus, dirHV);
        LBr.Agrandir(coef, plus, dirHV);
        LMd.Agrandir(coef, plus, dirHV);
        LTe.Agrandir(coef, plus, dirHV);
        const auto champ = [&](TChamp& c) {
            foundation::AgrandirPoint(c.Pos, plus, dirHV, coef);
            foundation::AgrandirValeur(c.Police.Haut, plus, coef);
        };
        for (int i = 1; i <= 8; ++i)
            champ(Champ[i]);
        champ(VueArmoire.Localisation);
        foundation::AgrandirPoint(Origine, plus, dirHV, coef);
        Divers.Taille = foundation::Arrondi(plus ? Divers.Taille * coef : Divers.Taille / coef);
        foundation::AgrandirPoint(ImageSVG.Pos, plus, dirHV, coef);
        foundation::AgrandirValeur(ImageSVG.L, plus, coef);
        foundation::AgrandirValeur(ImageSVG.H, plus, coef);
    });
}

bool TSymbole::DansRectangle(TPoint aa1, TPoint aa2) const {
    // One object inside is enough. The picture is judged by its Pos alone, and backgrounds, texts
    // and mini drawings are not looked at.
    if (HasImageSVGVisible() && foundation::PointDansRect(ImageSVG.Pos, aa1, aa2))
        return true;
    const auto dedans = [&](const auto& liste) {
        for (const auto* o : liste)
            if (o->DansRectangle(aa1, aa2))
                return true;
        return false;
    };
    return dedans(LBr) || dedans(LCo) || dedans(LAr) || dedans(LCb) || dedans(LZo);
}

// ---- Contents

bool TSymbole::IsVide() const {
    // Lists without any drawing count too, so a symbol holding just one gate or one link entry is
    // not empty.
    return LCo.IsVide() && LAr.IsVide() && LCb.IsVide() && LZo.IsVide() && LFs.IsVide() &&
           LBr.IsVide() && LMd.IsVide() && LTe.IsVide() && LPo.IsVide() && LHo.IsVide() &&
           LRe.IsVide() && LCt.IsVide() && !ImageSVG.Present;
}

// Tells CalculerTaille whether it has objects to measure, so it must test the same lists as that
// method. The picture is checked by the caller.
bool TSymbole::IsVide_Taille(bool avecBroche) const {
    return LCo.IsVide() && LAr.IsVide() && LCb.IsVide() && LZo.IsVide() && LFs.IsVide() &&
           LTe.IsVide() && (!avecBroche || LBr.IsVide());
}

int32_t TSymbole::NbContour() const {
    return LCo.Count() + LAr.Count() + LCb.Count() + LZo.Count();
}

// ---- Backgrounds

void TSymbole::AjouterFondSymbole(TColor couleur) {
    TTaille t;
    CalculerTaille(t, false);
    auto z = std::make_unique<model::TZoneDessin>();
    z->FormeTaille(t);
    z->Color = couleur;
    z->ColorDef = false;
    // Placed first so that CouleurFond, which reads entry 0, returns this colour.
    LFs.Insert(0, std::move(z));
}

void TSymbole::TransfererFondSymbole(model::TZoneDessin* zo, bool aTous) {
    const auto transferer = [this](model::TZoneDessin* z) {
        if (!LZo.IsDansListe(z))
            return;
        // Ownership passes through pris from LZo to LFs, so the object itself survives the change
        // of list.
        std::unique_ptr<model::TZoneDessin> pris = LZo.DeleteObjet(z);
        pris->ColorDef = false;
        LFs.Add(std::move(pris));
    };
    if (aTous) {
        // Runs backwards because each transfer shortens LZo; zones 0, 1, 2 therefore arrive in LFs
        // as 2, 1, 0.
        for (int i = LZo.Count() - 1; i >= 0; --i)
            transferer(LZo[i]);
    } else {
        transferer(zo);
    }
    VueArmoire.FondVisible = true;
}

void TSymbole::RetirerFondSymbole(model::TZoneDessin* zo) {
    if (LFs.IsDansListe(zo))
        LZo.Add(LFs.DeleteObjet(zo));
    if (LFs.IsVide())
        VueArmoire.FondVisible = false;
}

void TSymbole::SupprimerTousFondSymbole() {
    LFs.FreeObjetPointe();
}

void TSymbole::ModifierCouleurFond(TColor couleur) {
    for (model::TZoneDessin* z : LFs)
        z->Color = couleur;
}

TColor TSymbole::CouleurFond() const {
    return LFs.IsVide() ? kSansCouleur : LFs[0]->Color;
}

// The first object found speaks for the symbol, in the order contours, arcs, curves, zones. A
// result of 0 can mean that there is no such object or that its colour really is 0.
TColor TSymbole::Couleur() const {
    if (LCo.IsNotVide())
        return LCo[0]->Color;
    if (LAr.IsNotVide())
        return LAr[0]->Color;
    if (LCb.IsNotVide())
        return LCb[0]->Color;
    if (LZo.IsNotVide())
        return LZo[0]->Color;
    return 0;
}

// ---- Colours and styles

void TSymbole::ModifierColor(TColor couleur, bool co, bool ar, bool cbe, bool zo, bool tabRefC,
                             bool te) {
    const auto colorer = [couleur](bool oui, auto& liste) {
        if (oui)
            for (auto* o : liste)
                o->Color = couleur;
    };
    colorer(co, LCo);
    colorer(ar, LAr);
    colorer(cbe, LCb);
    colorer(zo, LZo);
    if (tabRefC)
        RefCroise.Tableau.Trait.ColorT = couleur;
    if (te)
        for (model::TTexte* t : LTe)
            t->Police.Color = couleur;
}

void TSymbole::ModifierColor(TColor couleur, bool avecTexte) {
    // This call does not reach LFs, so backgrounds keep their colour; ModifierCouleurFond is what
    // changes them.
    ModifierColor(couleur, true, true, true, true, true, true);
    if (!avecTexte)
        return;
    for (int i = 1; i <= 8; ++i)
        Champ[i].Police.Color = couleur;
    VueArmoire.Localisation.Police.Color = couleur;
    for (TBroche* b : LBr) {
        b->PoliceNom.Color = couleur;
        b->PoliceNum.Color = couleur;
    }
    RefCroise.Tableau.Police.Color = couleur;
}

void TSymbole::ModifierWidth(int32_t largeur, bool co, bool ar, bool cb, bool zo) {
    const auto elargir = [largeur](bool oui, auto& liste) {
        if (oui)
            for (auto* o : liste)
                o->Width = largeur;
    };
    elargir(co, LCo);
    elargir(ar, LAr);
    elargir(cb, LCb);
    elargir(zo, LZo);
}

void TSymbole::ModifierContourStyle(foundation::TStyloStyle style) {
    for (model::TContour* c : LCo)
        c->Style = style;
}
void TSymbole::ModifierArcStyle(foundation::TArcStyle style) {
    for (model::TArc* a : LAr)
        a->Style = style;
}
void TSymbole::ModifierBezierStyle(foundation::TStyloStyle style) {
    for (TCourbe* c : LCb)
        c->Style = style;
}
void TSymbole::ModifierZoneStyle(foundation::TBrushStyle style) {
    for (model::TZoneDessin* z : LZo)
        z->Style = style;
}

// ---- Mini drawings

int32_t TSymbole::NbMiniDessinTexte() const {
    return static_cast<int32_t>(std::count_if(LMd.begin(), LMd.end(), [](const TMiniDessin* m) {
        return m->Dessin == TMicroDessin::mdTexte;
    }));
}

void TSymbole::ConvertirMdEnTexte_Un(TMiniDessin* md, TColor couleur) {
    if (!LMd.IsDansListe(md))
        return;
    // Every free text of the symbol lies on the symbol's page.
    auto t = std::make_unique<model::TTexte>(
        Folio(), md->Pos, md->Text, std::string(), 0,
        foundation::TPolice{kPoliceSymbole, md->Taille.Y, 0, couleur, 0});
    t->IndexChamp = -1;
    t->NatureObjet = foundation::TNatureObjet::noNone;
    t->Borne_NU = {};
    LTe.Add(std::move(t));
    // Freed last, since the text is built from its values; the caller must not use md afterwards.
    LMd.FreeDelete(md);
}

void TSymbole::ConvertirMdEnTexte_Tous(TColor couleur) {
    // Runs backwards because each conversion removes entry i from LMd; going upwards would skip
    // the entry after it.
    for (int i = LMd.Count() - 1; i >= 0; --i)
        if (LMd[i]->Dessin == TMicroDessin::mdTexte)
            ConvertirMdEnTexte_Un(LMd[i], couleur);
}

// ---- Cabinet view

void TSymbole::ArmoireRectangle(int32_t ax_100mm, int32_t ay_100mm) {
    InitChamp();
    const TPoint coins[4] = {{0, 0}, {0, ay_100mm}, {ax_100mm, ay_100mm}, {ax_100mm, 0}};
    // The corners follow the outline in order and the remainder closes the loop: contour 3 runs
    // from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i)
        LCo.Add(std::make_unique<model::TContour>(coins[i], coins[(i + 1) % 4]));
    // The contours must exist by now, because the origin and the background are both derived from
    // their box.
    ArmoireOrigine();
    AjouterFondSymbole(0xC0C0C0);
    Champ[1].Pos = {ax_100mm / 2, ay_100mm / 2};
    PlacerChampSousChamp1(true);
    // Sets the lines to colour 0 but leaves the background grey, as it is in LFs and not LZo; the
    // last argument spares the free texts.
    ModifierColor(0, true, true, true, true, true, false);
}

void TSymbole::ArmoireOrigine() {
    TTaille t;
    if (CalculerTaille_Contour(t))
        Origine = {t.Xmin, foundation::ConvertirVerifie<int32_t>(
                               (static_cast<int64_t>(t.Ymax) - t.Ymin) / 2)};
}

bool TSymbole::TexteTaille(TPoint& dim, std::string& texte) const {
    TTaille t;
    if (!CalculerTaille_Contour(t)) {
        dim = {-1, -1};
        return false;
    }
    dim = {foundation::SoustraireVerifie(t.Xmax, t.Xmin),
           foundation::SoustraireVerifie(t.Ymax, t.Ymin)};
    texte = foundation::ReelEnTexte(dim.X / 100.0, 2) + " x " +
            foundation::ReelEnTexte(dim.Y / 100.0, 2) + " " + "mm";
    return true;
}

bool TSymbole::HasMarge() const {
    const TMarge& m = VueArmoire.Dimension.Marge;
    return m.H != 0 || m.B != 0 || m.D != 0 || m.G != 0;
}

// ---- SVG picture

void TSymbole::InitImageSVG() {
    ImageSVG.Present = false;
    ImageSVG.Pos = {0, 0};
    ImageSVG.L = ImageSVG.H = 0;
    ImageSVG.Visible = true;
    ImageSVG.Prop_Garder = true;
    ImageSVG.Prop_Ori = 1.0;
    ImageSVG.Fichier.clear();
    ImageSVG.SVG.reset();
}

void TSymbole::CreerImageSVG() {
    // An existing text is kept, so a second call does not lose lines already loaded.
    if (!ImageSVG.SVG)
        ImageSVG.SVG = std::make_unique<foundation::TStringList>();
}

void TSymbole::AssignImageSVG(const TSymbole& source) {
    // The SVG text is not taken over, so a symbol without one still needs CreerImageSVG before
    // HasImageSVGVisible can be true.
    ImageSVG.CopierRecord(source.ImageSVG);
}

} // namespace symbol
