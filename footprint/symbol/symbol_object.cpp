// The symbol as a whole: defaults, clearing, copies, the eight fields, the
// identity record, the path and the fonts.
#include "footprint/symbol/symbol.h"

#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "model/mesure_texte.h"
#include "model/police_absente.h"
#include "platform/utf8.h"

#include <unordered_set>

namespace symbol {

// ---- The fields

TChamp& TChampsSymbole::operator[](int i) {
    // Callers number the fields from 1 while the array starts at 0, so field 1 is element 0 and
    // field 8 is element 7. Widening to long long before the subtraction keeps i - 1 from
    // overflowing even for the smallest int.
    return foundation::Indice(champs_, static_cast<long long>(i) - 1);
}

const TChamp& TChampsSymbole::operator[](int i) const {
    return foundation::Indice(champs_, static_cast<long long>(i) - 1);
}

// ---- Life

TSymbole::TSymbole() {
    // All defaults come from InitChamp, so a new symbol and one emptied with Clear start from the
    // same values.
    InitChamp();
}

// The global list of missing fonts points at the objects it reports. Its entries must go while the
// lists of this symbol are still filled, that is in the destructor body, before the members are
// destroyed; later the list would hold dangling pointers.
TSymbole::~TSymbole() {
    RetirerPolicesAbsentes();
}

// Sets every value back to its default. It also frees the objects of LRe, through InitRefC_Complet
// and InitRefC_SupLien, so it is more than a reset of the eight fields.
void TSymbole::InitChamp() {
    Origine = {800, 400};
    foundation::TPolice police = foundation::PoliceDefaut();
    police.Angle = 0;
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = Champ[i];
        // The whole field is replaced first so that nothing of its former content survives; the
        // two default texts are written after the loop for the same reason.
        c = TChamp{};
        // The fields are stacked 300 apart: field 1 lands at Y 1100, field 2 at 1400 and field 8
        // at 3200.
        c.Pos = {400, 300 * i + 800};
        c.Police = police;
        c.AlignH = 0;
        c.Visible = i <= 2;
    }
    Champ[1].Text = "Nom";
    Champ[2].Text = "Valeur";
    Divers = TDivers{};
    ChaineHollvar.clear();
    RefConstr = {};
    LienExterne = {};
    VueArmoire = TVueArmoire{};
    VueArmoire.Localisation.Text = "A1";
    VueArmoire.Localisation.Visible = false;
    VueArmoire.Localisation.Pos = {400, 800};
    VueArmoire.Localisation.Police = police;
    // The height is changed after the shared font has been copied, so the eight fields keep the
    // default height and only the location text gets 200.
    VueArmoire.Localisation.Police.Haut = 200;
    VueArmoire.Localisation.AlignH = 0;
    ProduitData = {};
    Version.Exe_majeur = foundation::VersionLogiciel().Haute;
    Version.Exe_mineur = foundation::VersionLogiciel().Basse;
    Version.Lib_nom = "[Non défini]";
    Version.Lib_version = 1;
    InitRefC_Complet();
    InitImageSVG();
}

void TSymbole::Clear() {
    ClearFreeObjet(true);
}

// Empties the twelve object lists. With aInitChamp false the fields, identity and cross-reference
// settings keep their values, which suits Assign since it overwrites them next.
void TSymbole::ClearFreeObjet(bool aInitChamp) {
    // This must come before the lists are freed: the entries to remove are found by the addresses
    // of the objects still in the lists.
    RetirerPolicesAbsentes();
    LCo.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LCb.FreeObjetPointe();
    LZo.FreeObjetPointe();
    LFs.FreeObjetPointe();
    LBr.FreeObjetPointe();
    LMd.FreeObjetPointe();
    LTe.FreeObjetPointe();
    LPo.FreeObjetPointe();
    LHo.FreeObjetPointe();
    LRe.FreeObjetPointe();
    LCt.FreeObjetPointe();
    if (aInitChamp)
        InitChamp();
    // InitChamp has already reset the image when it ran; this call matters when aInitChamp is
    // false, so the image is reset in both cases.
    InitImageSVG();
}

// Can be const because it changes the global list and not the symbol. It gathers the addresses of
// everything the symbol holds in its lists, then drops each entry that points at one of them.
void TSymbole::RetirerPolicesAbsentes() const {
    model::TListPoliceAbsente& liste = model::ListePoliceAbsente();
    if (liste.IsVide())
        return;
    // The symbol itself belongs to the set: VerifierPoliceAbs reports the fonts of the fields, of
    // the table and of the location under this, not under a separate object.
    std::unordered_set<const model::TAncetre*> miens{this};
    const auto ajouter = [&miens](const auto& l) {
        for (const auto* o : l)
            miens.insert(o);
    };
    ajouter(LCo);
    ajouter(LAr);
    ajouter(LCb);
    ajouter(LZo);
    ajouter(LFs);
    ajouter(LBr);
    ajouter(LMd);
    ajouter(LTe);
    ajouter(LPo);
    ajouter(LHo);
    ajouter(LRe);
    ajouter(LCt);
    // Going from the end down means that removing entry i leaves the indices still to be visited
    // unchanged, so none is skipped.
    for (int i = liste.Count() - 1; i >= 0; --i)
        if (miens.contains(liste[i]->Objet))
            liste.FreeDelete(i);
}

// Copying a symbol onto itself must stop before the clearing, which would otherwise destroy the
// source. After that the lists are emptied and refilled, while the plain values are simply
// overwritten.
void TSymbole::Assign(const model::TAncetre& source) {
    const TSymbole& s = model::SourceDe<TSymbole>(source);
    if (&s == this)
        return;
    ClearFreeObjet(false);
    s.DupliquerDans(*this);
}

std::unique_ptr<model::TAncetre> TSymbole::Dupliquer() const {
    auto s = std::make_unique<TSymbole>();
    DupliquerDans(*s);
    return s;
}

// Shared by Assign and Dupliquer, which both hand in a target with empty lists, one just cleared
// and the other newly built. The source is left untouched.
void TSymbole::DupliquerDans(TSymbole& cible) const {
    LCo.Dupliquer(cible.LCo);
    LAr.Dupliquer(cible.LAr);
    LCb.Dupliquer(cible.LCb);
    LZo.Dupliquer(cible.LZo);
    LFs.Dupliquer(cible.LFs);
    LBr.Dupliquer(cible.LBr);
    LMd.Dupliquer(cible.LMd);
    LTe.Dupliquer(cible.LTe);
    LPo.Dupliquer(cible.LPo);
    LHo.Dupliquer(cible.LHo);
    LRe.Dupliquer(cible.LRe);
    LCt.Dupliquer(cible.LCt);
    cible.AssignAutre(*this);
    // The qualified call sets the folio of the symbol alone. TSymbole::SetFolio would also run
    // through the texts of LTe.
    cible.TAvecFolio::SetFolio(Folio());
    cible.AssignImageSVG(*this);
    // The target gets its own list of SVG lines, so changing or destroying one symbol does not
    // affect the other. Lines of an image not marked Present are not copied here.
    if (ImageSVG.SVG && ImageSVG.Present)
        cible.ImageSVG.SVG = std::make_unique<foundation::TStringList>(*ImageSVG.SVG);
}

// Copies the plain values only. The object lists, the folio and the SVG image are handled by
// DupliquerDans, so a new plain member has to be added here to be part of a copy.
void TSymbole::AssignAutre(const TSymbole& source) {
    for (int i = 1; i <= 8; ++i)
        Champ[i] = source.Champ[i];
    Origine = source.Origine;
    Divers = source.Divers;
    ChaineHollvar = source.ChaineHollvar;
    RefCroise = source.RefCroise;
    RefConstr = source.RefConstr;
    LienExterne = source.LienExterne;
    Version = source.Version;
    ProduitData = source.ProduitData;
    VueArmoire = source.VueArmoire;
}

// Takes over fonts only, those of the eight fields and of the location; texts, positions and
// visibility stay as they are.
void TSymbole::AssignCarac(const TSymbole& source) {
    for (int i = 1; i <= 8; ++i)
        Champ[i].Police = source.Champ[i].Police;
    VueArmoire.Localisation.Police = source.VueArmoire.Localisation.Police;
}

// The texts of LTe carry a folio of their own and must follow the symbol, otherwise they would
// stay on the former one.
void TSymbole::SetFolio(int32_t folio) {
    TAvecFolio::SetFolio(folio);
    LTe.ChangerTousDeFolio(folio);
}

// ---- Fields

void TSymbole::PlacerChampSousChamp1(bool aTraiteInvisible) {
    const TChamp& c1 = Champ[1];
    // The running Y is kept in 64 bits and checked when narrowed, so a tall stack cannot wrap
    // around silently. With field 1 at Y 1000 and a height of 200, field 2 goes to 1200; if field
    // 2 is 150 high, the next one goes to 1350.
    int64_t y = static_cast<int64_t>(c1.Pos.Y) + c1.Police.Haut;
    for (int i = 2; i <= 8; ++i) {
        TChamp& c = Champ[i];
        // A skipped hidden field does not advance Y either, so the visible fields close up without
        // a gap.
        if (!c.Visible && !aTraiteInvisible)
            continue;
        c.Pos = {c1.Pos.X, foundation::ConvertirVerifie<int32_t>(y)};
        y += c.Police.Haut;
    }
}

void TSymbole::PlacerChampDessous() {
    TTaille t;
    // The extent has to be measured before any field moves. Field 1 then goes to its Xmin, Ymax
    // corner and the seven others follow below, hidden ones included.
    CalculerTaille(t, true);
    Champ[1].Pos = {t.Xmin, t.Ymax};
    PlacerChampSousChamp1(true);
}

void TSymbole::PlacerRefCroiseSousChampVisible() {
    // The other display modes, and a symbol without a visible field, keep the table where it is.
    if (RefCroise.Affichage != TAffRefCroise::aListe)
        return;
    const int i = DernierChampVisible();
    if (i == 0)
        return;
    const TChamp& c = Champ[i];
    // The table starts 100 beyond the height of the last visible field: a field at Y 1100 with
    // height 200 puts it at 1400.
    RefCroise.Tableau.Pos = {c.Pos.X, foundation::ConvertirVerifie<int32_t>(
                                          static_cast<int64_t>(c.Pos.Y) + c.Police.Haut + 100)};
}

// Searches from field 8 down, by number and not by position on the sheet. The result 0 means that
// no field is visible and must not be used as an index.
int TSymbole::DernierChampVisible() const {
    for (int i = 8; i >= 1; --i)
        if (Champ[i].Visible)
            return i;
    return 0;
}

// Clears the text as well as hiding the field, so whatever IsTexteVide accepts as empty ends up
// with no characters. Fields already hidden keep their text.
void TSymbole::MasquerChampVide() {
    for (int i = 1; i <= 8; ++i) {
        TChamp& c = Champ[i];
        if (c.Visible && foundation::IsTexteVide(c.Text)) {
            c.Visible = false;
            c.Text.clear();
        }
    }
}

void TSymbole::VerifierChamp() {
    for (int i = 1; i <= 8; ++i)
        if (Champ[i].Text.empty())
            Champ[i].Visible = false;
}

// Each call puts the prefix in front again: "K1" becomes "Ex - K1", then "Ex - Ex - K1".
void TSymbole::RenommerEx() {
    Champ[1].Text = "Ex - " + Champ[1].Text;
    Champ[2].Text.clear();
    Champ[2].Visible = false;
}

int32_t TSymbole::TailleChampX(int index) const {
    const TChamp& c = Champ[index];
    return model::CalculerTailleTexte(c.Text, c.Police).X;
}

std::string TSymbole::TexteChamp(int index) const {
    const TChamp& c = Champ[index];
    return c.Text + ", " + "Pos." + "=" + foundation::TextePoint(c.Pos) + ", " + "Vis." + "=" +
           foundation::TexteBooleen(c.Visible, 1) + ", " + foundation::TextePolice(c.Police);
}

std::string TSymbole::TexteInfo_MEF() const {
    std::string r = "Police des 8 champs: \r";
    for (int i = 1; i <= 8; ++i)
        r += "\rChamp " + std::to_string(i) + ": " +
             "Police: " + foundation::TextePolice(Champ[i].Police);
    return r;
}

void TSymbole::ModifierLocalisation() {
    TChamp& loc = VueArmoire.Localisation;
    // The location sits one of its own heights above field 1: with the defaults, 1100 - 200 gives
    // Y 900. The subtraction is checked for overflow.
    loc.Pos = {Champ[1].Pos.X, foundation::SoustraireVerifie(Champ[1].Pos.Y, loc.Police.Haut)};
    loc.AlignH = Champ[1].AlignH;
}

void TSymbole::VerifierDivers() {
    // A size of 0 counts as not set and becomes 4; other values pass unchanged.
    if (Divers.Taille == 0)
        Divers.Taille = 4;
}

std::string TSymbole::TexteDivers() const {
    const auto oui = [](bool b) { return foundation::TexteBooleen(b, 3); };
    return PathName() + ", " + "Prix" + "=" + std::to_string(Divers.Prix / 100) + ", " +
           Divers.Commentaire + ", " + Divers.Designator + ", " + "Aff. n° Br." + "=" +
           oui(Divers.AfficherNumeroBroche) + ", " + "Aff. nom Br." + "=" +
           oui(Divers.AfficherNomBroche) + ", " + "Aff. Alim." + "=" + oui(Divers.AfficherAlim) +
           ", " + "Taille" + "=" + std::to_string(Divers.Taille) + ", " + "Orient." + "=" +
           std::to_string(Divers.Orientation);
}

// Keeps only the last folder and the bare file name. For "a/b/c.tsy" the part before the last
// slash is "a/b", so Dossier becomes "b" and Fichier "c". Without a slash Dossier is empty; only
// "/" separates.
void TSymbole::AffecterPathName(std::string_view fullPathName) {
    const size_t barre = fullPathName.rfind('/');
    std::string dossier;
    if (barre != std::string_view::npos) {
        const std::string_view partie = fullPathName.substr(0, barre);
        const size_t avant = partie.rfind('/');
        dossier = std::string(avant == std::string_view::npos ? partie : partie.substr(avant + 1));
    }
    Divers.Fichier.Dossier = dossier;
    Divers.Fichier.Fichier = foundation::NomFichierSansExtension(fullPathName);
}

std::string TSymbole::PathName() const {
    return Divers.Fichier.Dossier + "/" + Divers.Fichier.Fichier;
}

// ---- Fonts

void TSymbole::AddPolice(foundation::TStringList& listePolice) const {
    for (int i = 1; i <= 8; ++i)
        foundation::AjouterTexteSiNouveau(listePolice, Champ[i].Police.Nom);
    foundation::AjouterTexteSiNouveau(listePolice, VueArmoire.Localisation.Police.Nom);
    for (const TBroche* b : LBr)
        b->AddPolice(listePolice);
    foundation::AjouterTexteSiNouveau(listePolice, RefCroise.Tableau.Police.Nom);
}

// Returns whether at least one font was replaced. The marks in info follow one another without a
// separator, for example "+Ch: 2+Loc" when field 2 and the location were changed.
bool TSymbole::RemplacerPoliceAbs(std::string_view nouvellePolice, std::string& info) {
    info.clear();
    bool remplace = false;
    const auto remplacer = [&](foundation::TPolice& p, const std::string& marque) {
        if (model::IsPoliceDisponible(p.Nom))
            return;
        p.Nom = std::string(nouvellePolice);
        info += marque;
        remplace = true;
    };
    for (int i = 1; i <= 8; ++i)
        remplacer(Champ[i].Police, "+Ch: " + std::to_string(i));
    remplacer(VueArmoire.Localisation.Police, "+Loc");
    for (TBroche* b : LBr)
        if (b->RemplacerPoliceAbs(nouvellePolice)) {
            info += "+Br: " + b->Nom;
            remplace = true;
        }
    remplacer(RefCroise.Tableau.Police, "+Tab RefC");
    return remplace;
}

// Adds one entry per missing font use. The object passed to verifier is what
// RetirerPolicesAbsentes later searches for, so it must be the symbol or an object from one of its
// lists.
void TSymbole::VerifierPoliceAbs() const {
    model::TListPoliceAbsente& liste = model::ListePoliceAbsente();
    const std::string nature = "Symbole " + Champ[1].Text;
    const int32_t folio = Folio();
    const auto verifier = [&](const model::TAncetre* objet, const std::string& natureObjet,
                              const foundation::TPolice& police, TPoint position,
                              const std::string& info) {
        if (!model::IsPoliceDisponible(police.Nom))
            liste.AddPoliceAbsente(objet, natureObjet, info, police.Nom, folio, position);
    };
    for (int i = 1; i <= 8; ++i)
        verifier(this, nature + ": Champ " + std::to_string(i), Champ[i].Police, Champ[i].Pos,
                 Champ[i].Text);
    for (const TBroche* b : LBr) {
        verifier(b, nature, b->PoliceNom, b->Pos, "Broche " + b->Nom + ", Nom");
        verifier(b, nature, b->PoliceNum, b->Pos, "Broche " + b->Nom + ", Numéro");
    }
    for (const model::TTexte* t : LTe)
        verifier(t, nature, t->Police, t->Pos, "Texte " + t->Text[0]);
    // The table's font is reported only for a master and the location's only when visible; a
    // missing font that is not used for display would be noise.
    if (IsMaitre())
        verifier(this, nature, RefCroise.Tableau.Police, RefCroise.Tableau.Pos,
                 "Tableau Références croisées");
    if (VueArmoire.Localisation.Visible)
        verifier(this, nature, VueArmoire.Localisation.Police, VueArmoire.Localisation.Pos,
                 "Vue armoire");
}

void TSymbole::ModifierPoliceAncienNomDovalune() {
    // The search runs on the lower-cased name and accepts a match anywhere in it; the whole name
    // is then replaced, not just the matching part.
    for (int i = 1; i <= 8; ++i)
        if (platform::Minuscules(Champ[i].Police.Nom).find("dovalune") != std::string::npos)
            Champ[i].Police.Nom = kPoliceSymbole;
}

} // namespace symbol
