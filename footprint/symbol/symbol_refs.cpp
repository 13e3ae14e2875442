// Cross-reference parameters of a symbol and the master/slave checks.
#include "footprint/symbol/symbol.h"

#include "foundation/geometry.h"
#include "platform/utf8.h"

#include <unordered_set>

namespace symbol {

namespace {

// Both sides are lower-cased, so case does not count. An empty partie is found in every text.
bool Contient(std::string_view texte, std::string_view partie) {
    return platform::Minuscules(texte).find(platform::Minuscules(partie)) != std::string::npos;
}

// The master's identity a symbol takes part in: its own for a master, its
// master's for a slave.
int32_t IdentiteMaitre(const TSymbole& s) {
    // The answer has a meaning only for a master or a slave, so callers must check the role first,
    // as LiaisonMemeRefCroise does. Two symbols without a role would otherwise compare equal at
    // -1.
    return s.IsMaitre() ? s.RefCroise.ID : s.RefCroise.Maitre.ID;
}

} // namespace

// Resets links and display settings together. The link part lives in InitRefC_SupLien so that
// links can be dropped while the display settings are kept.
void TSymbole::InitRefC_Complet() {
    InitRefC_SupLien();
    TTabSymbole& t = RefCroise.Tableau;
    t.Pos = {1200, 400};
    t.AffP = rFo | rHo | rPa;
    t.NO = "NO";
    t.NC = "NC";
    t.Police = foundation::PoliceDefaut();
    t.Police.Haut = 200;
    t.Trait = foundation::TTraitStyle{};
    t.Trait.ColorT = 0;
    t.Trait.Width = 10;
    t.Trait.StyleL = foundation::TStyloStyle::pSolid;
    RefCroise.Affichage = TAffRefCroise::aCroix;
    RefCroise.TypNoNc = TPosRefCroise::pNone;
    RefCroise.TypCta = 0;
    RefCroise.Contact.Afficher = false;
    RefCroise.Contact.Plusieur = false;
}

void TSymbole::InitRefC_SupLien() {
    // The reference objects are freed along with the identities, so pointers taken from LRe are
    // invalid afterwards. An identity of -1 means no link.
    LRe.FreeObjetPointe();
    RefCroise.ID = -1;
    RefCroise.Nature = TNatRefCroise::nNone;
    RefCroise.Maitre.ID = -1;
    RefCroise.Maitre.Index = 0;
    RefCroise.Maitre.Folio = 0;
    RefCroise.Tableau.nbX = 5;
    RefCroise.Tableau.nbY = 0;
}

void TSymbole::AffecterNbX() {
    // The table has 7 columns when the rBo flag is among those shown and 5 otherwise, so this has
    // to be called after AffP changes.
    RefCroise.Tableau.nbX = (RefCroise.Tableau.AffP & rBo) != 0 ? 7 : 5;
}

void TSymbole::PositionnerRefC() {
    TTaille t;
    CalculerTaille(t, true);
    // Centres the table horizontally and puts it 400 beyond the symbol's extent: a Ymax of 3000
    // gives Y 3400.
    RefCroise.Tableau.Pos = {Centre().X, foundation::AjouterVerifie(t.Ymax, 400)};
}

void TSymbole::ModifierPositionHRefC(TAffRefCroise aff) {
    if (RefCroise.Affichage == aff)
        RefCroise.Tableau.Pos.X = foundation::AjouterVerifie(RefCroise.Tableau.Pos.X, 1000);
}

// Works in both directions: either symbol may be the master, and the slave must carry that
// master's ID.
bool TSymbole::LiaisonMaitreEsclave(const TSymbole& s) const {
    return (IsMaitre() && s.IsEsclave() && s.RefCroise.Maitre.ID == RefCroise.ID) ||
           (IsEsclave() && s.IsMaitre() && s.RefCroise.ID == RefCroise.Maitre.ID);
}

bool TSymbole::LiaisonMemeRefCroise(const TSymbole& s) const {
    return IsMaitreOrEsclave() && s.IsMaitreOrEsclave() &&
           IdentiteMaitre(*this) == IdentiteMaitre(s);
}

// Says whether this symbol can take se as a slave. The first obstacle found sets info, which stays
// empty on success. This symbol may already be a master, since a master can have several slaves.
bool TSymbole::LiaisonMaitreValide(const TSymbole& se, std::string& info) const {
    info.clear();
    if (IsEsclave()) {
        info = "le symbole maître choisi est déjà esclave";
        return false;
    }
    if (se.IsEsclave()) {
        info = "le symbole esclave choisi est déjà esclave";
        return false;
    }
    if (se.IsMaitre()) {
        info = "le symbole esclave choisi est déjà maître";
        return false;
    }
    return true;
}

bool TSymbole::HasRefCroiseIdem() const {
    if (LRe.Count() <= 1)
        return false;
    std::unordered_set<std::string> vus;
    // The insertion fails on a path already seen, which reveals the duplicate in a single pass.
    // Paths are compared exactly here, whereas RefCroiseLibre ignores case.
    for (const TRefCroise* r : LRe)
        if (!vus.insert(r->PathName()).second)
            return true;
    return false;
}

// Returns the index of the first free reference with that path, or -1.
int TSymbole::RefCroiseLibre(std::string_view pathName) const {
    for (int i = 0; i < LRe.Count(); ++i)
        if (LRe[i]->Libre && platform::EgalSansCasse(LRe[i]->PathName(), pathName))
            return i;
    return -1;
}

bool TSymbole::MaitreSurFolio(const model::TSetFolio& setFolio) const {
    const int32_t f = RefCroise.Maitre.Folio;
    return f >= 0 && f <= model::kFolioMax && model::FolioDansSet(f, setFolio);
}

// Free references are ignored, so a master with no placed slave gives true. A symbol that is
// neither master nor slave gives false.
bool TSymbole::RefCroiseSurFolio() const {
    if (IsMaitre()) {
        for (const TRefCroise* r : LRe)
            if (r->NonLibre() && r->Esclave.Folio != Folio())
                return false;
        return true;
    }
    if (IsEsclave())
        return RefCroise.Maitre.Folio == Folio();
    return false;
}

int TSymbole::NbRefCroisePlace() const {
    int n = 0;
    for (const TRefCroise* r : LRe)
        n += r->NonLibre();
    return n;
}

int TSymbole::NbContact() const {
    int n = 0;
    for (const TRefCroise* r : LRe)
        n += r->Contacts.LCt.Count();
    return n;
}

// Counts like NbContact but leaves out references still free, so it never exceeds it.
int TSymbole::NbContactPlace() const {
    int n = 0;
    for (const TRefCroise* r : LRe)
        if (r->NonLibre())
            n += r->Contacts.LCt.Count();
    return n;
}

bool TSymbole::PathMaitre() const {
    return Contient(Divers.Fichier.Dossier, "--- m") || Contient(Divers.Fichier.Dossier, "+++ m");
}

bool TSymbole::PathEsclave() const {
    return Contient(Divers.Fichier.Dossier, "--- x") || Contient(Divers.Fichier.Dossier, "+++ x");
}

bool TSymbole::IsPrisEnCompte() const {
    return !Champ[1].Text.empty() && Champ[1].Visible;
}

bool TSymbole::IsFuturMaitre() const {
    return IsPrisEnCompte() && (PathMaitre() || Contient(Divers.Fichier.Fichier, "bobine"));
}

// Unlike IsFuturMaitre, this asks nothing of field 1: a symbol with an empty or hidden name can
// qualify.
bool TSymbole::IsFuturEsclave() const {
    return PathEsclave() || Divers.Fichier.Fichier.find("contact") != std::string::npos;
}

} // namespace symbol
