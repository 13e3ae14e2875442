/*
 * Answers questions about a symbol's pins, changes them as a group, and switches the symbol from
 * one gate to another. The work is done by walking LBr, whose order matters: lookups return the
 * first match, and Technologie and TexteNumBroche read the leading pins, so TrierBrocheParNumero
 * can change their answers. Pin numbers are text; some methods compare that text exactly, others
 * its integer reading. Gate switching rewrites the numbers from the tables in LPo and relies on
 * Divers.PorteActive naming the gate the pins currently carry.
 */
#include "footprint/symbol/symbol.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/component.h"
#include "model/pad.h"

#include <algorithm>
#include <unordered_set>

namespace symbol {

namespace {

// 65 is the code of A, so index 0 gives A and 2 gives C; the result stays a letter up to 25, which
// is Z.
std::string Lettre(int32_t index) {
    return std::string(1, static_cast<char>(65 + index));
}

} // namespace

TBroche* TSymbole::BrocheExiste(std::string_view numero) const {
    for (TBroche* b : LBr)
        if (b->Num == numero)
            return b;
    return nullptr;
}

// Numbers are compared as text, so 1 and 01 differ while two empty ones are equal. With pins 1, 2,
// 3, 2 the outer loop stops at the second pin and num becomes 2; num is left alone when false is
// returned.
bool TSymbole::BrocheDouble(std::string& num) const {
    // The first pin in list order whose number another pin also has.
    for (int i = 0; i < LBr.Count(); ++i)
        for (int j = 0; j < LBr.Count(); ++j)
            if (i != j && LBr[i]->Num == LBr[j]->Num) {
                num = LBr[i]->Num;
                return true;
            }
    return false;
}

int32_t TSymbole::BrocheNumeroMin() const {
    if (LBr.IsVide())
        return -1;
    int32_t indice = 0;
    bool trouve = false;
    int32_t minimum = 0;
    for (int i = 0; i < LBr.Count(); ++i) {
        const auto n = foundation::EssayerTexteEnEntier(LBr[i]->Num);
        // The strict comparison keeps the earliest pin on a tie, and trouve lets in the first
        // readable number whatever its size. Numbers A, 7, 3, 3 give index 2.
        if (n && (!trouve || *n < minimum)) {
            minimum = *n;
            indice = i;
            trouve = true;
        }
    }
    return indice;
}

void TSymbole::TrierBrocheParNumero() {
    // A shell sort: gaps from half the count down to 1, passes repeated in
    // each gap until one makes no exchange.
    const int n = LBr.Count();
    for (int ecart = n / 2; ecart >= 1; ecart /= 2) {
        bool echange = true;
        while (echange) {
            echange = false;
            // Only a strictly smaller number is exchanged; exchanging equal ones would keep
            // echange true for ever.
            for (int i = 0; i + ecart < n; ++i)
                if (LBr[i + ecart]->NumI() < LBr[i]->NumI()) {
                    LBr.Exchange(i, i + ecart);
                    echange = true;
                }
        }
    }
}

std::string TSymbole::TexteNumBroche() const {
    if (LBr.Count() < 2)
        return {};
    const std::string& a = LBr[0]->Num;
    const std::string& b = LBr[1]->Num;
    // Text order puts 10 before 9, so pins 9 and 10 give 10-9.
    return a < b ? a + "-" + b : b + "-" + a;
}

int32_t TSymbole::NombreBrocheAlim() const {
    return static_cast<int32_t>(std::count_if(
        LBr.begin(), LBr.end(), [](const TBroche* b) { return b->Genre == TGenreBroche::alim; }));
}

int32_t TSymbole::NombreBrocheNomAlim() const {
    return LBr.Count() - NombreBrocheAlim();
}

int32_t TSymbole::NbBrocheTypeHorsSimu() const {
    return static_cast<int32_t>(std::count_if(LBr.begin(), LBr.end(), [](const TBroche* b) {
        return b->TypeE == TTypeBrocheE::eHorsSim;
    }));
}

TTypeBrocheT TSymbole::Technologie() const {
    return LBr.IsVide() ? TTypeBrocheT::tNone : LBr[0]->TypeT;
}

bool TSymbole::BrocheVisible(const TBroche& b) const {
    return Divers.AfficherAlim || b.Genre != TGenreBroche::alim;
}

TBroche* TSymbole::PointSurBroche(TPoint pg) const {
    for (TBroche* b : LBr)
        if (b->Pos == pg)
            return b;
    return nullptr;
}

int32_t TSymbole::NbBrocheNonAuPas(double pas) const {
    return static_cast<int32_t>(std::count_if(LBr.begin(), LBr.end(), [pas](const TBroche* b) {
        return !foundation::IsMultiple(b->Pos.X, pas) || !foundation::IsMultiple(b->Pos.Y, pas);
    }));
}

double TSymbole::AccrochageBroche(TZoneUnite zone, int32_t& indexTabAccro) const {
    static constexpr double kPas[8] = {400, 200, 100, 50, 254, 127, 63.5, 31.75};
    // The first four steps are metric, the last four belong to the other family, and each run goes
    // from coarse to fine, so the first fit is the coarsest. Pins all on 100 but not all on 200
    // give 100 with index 2. Without pins nothing is off the grid and the family's first step is
    // returned.
    const int premier = zone == TZoneUnite::zuMetrique ? 0 : 4;
    for (int i = premier; i < premier + 4; ++i)
        if (NbBrocheNonAuPas(kPas[i]) == 0) {
            indexTabAccro = i;
            return kPas[i];
        }
    return -1;
}

// Pairs are added to lResult without emptying it. The break keeps one partner per pin, so two pins
// facing each other can appear twice, once in each order.
void TSymbole::Chercher2BrFaceAFace(std::vector<T2Broche>& lResult) const {
    for (TBroche* b : LBr)
        for (TBroche* autre : LBr)
            if (autre != b && b->FaceAFace(*autre)) {
                lResult.push_back({autre, b});
                break;
            }
}

void TSymbole::ChangerBrocheTypeT(TTypeBrocheT t) {
    for (TBroche* b : LBr)
        b->TypeT = t;
}
void TSymbole::ChangerBrocheTypeE(TTypeBrocheE t) {
    for (TBroche* b : LBr)
        b->TypeE = t;
}
void TSymbole::ChangerBrocheTypeF(TTypeBrocheF t) {
    for (TBroche* b : LBr)
        b->TypeF = t;
}
void TSymbole::ChangerBrocheGenre(TGenreBroche g) {
    for (TBroche* b : LBr)
        b->Genre = g;
}
void TSymbole::ChangerBrocheLongueur(int32_t nouvelleLongueur) {
    for (TBroche* b : LBr)
        b->ChangerLongueur(nouvelleLongueur);
}
void TSymbole::ChangerBrochePoliceNom(const TPolice& police) {
    for (TBroche* b : LBr)
        b->PoliceNom = police;
}
void TSymbole::ChangerBrochePoliceNum(const TPolice& police) {
    for (TBroche* b : LBr)
        b->PoliceNum = police;
}

namespace {
void CopierPolice(const TPolice& modele, TPolice& cible, bool avecOrientation) {
    // The whole font is overwritten next, so the angle must be saved first to be put back.
    const int32_t angle = cible.Angle;
    cible = modele;
    if (!avecOrientation)
        cible.Angle = angle;
}
} // namespace

void TSymbole::ModifierPoliceBrocheNom(const TBroche& modele, bool avecOrientation) {
    // Copied because the model may itself be one of the pins written in the loop.
    const TPolice police = modele.PoliceNom;
    for (TBroche* b : LBr)
        CopierPolice(police, b->PoliceNom, avecOrientation);
}
void TSymbole::ModifierPoliceBrocheNum(const TBroche& modele, bool avecOrientation) {
    const TPolice police = modele.PoliceNum;
    for (TBroche* b : LBr)
        CopierPolice(police, b->PoliceNum, avecOrientation);
}
void TSymbole::ReplacerNomBroche() {
    for (TBroche* b : LBr)
        b->ReplacerNom();
}
void TSymbole::ReplacerNumBroche() {
    for (TBroche* b : LBr)
        b->ReplacerNum();
}
void TSymbole::ForcerOrientationPolice() {
    for (TBroche* b : LBr)
        b->ForcerOrientationPolice();
}

TTaille TSymbole::TailleBroche() const {
    TTaille r;
    for (const TBroche* b : LBr) {
        TTaille t;
        b->CalculerTaille(t);
        r.Xmin = std::min(r.Xmin, t.Xmin);
        r.Ymin = std::min(r.Ymin, t.Ymin);
        r.Xmax = std::max(r.Xmax, t.Xmax);
        r.Ymax = std::max(r.Ymax, t.Ymax);
    }
    return r;
}

TPoint TSymbole::CentreBroche() const {
    const TTaille t = TailleBroche();
    const auto centre = [](int32_t a, int32_t b) {
        // The 64-bit difference cannot overflow for distant ends; -100 and 301 give -100 + 200 =
        // 100.
        return foundation::ConvertirVerifie<int32_t>(a + (static_cast<int64_t>(b) - a) / 2);
    };
    return {centre(t.Xmin, t.Xmax), centre(t.Ymin, t.Ymax)};
}

bool TSymbole::EmpreinteValide(const model::TComposant& c, foundation::TStringList& lResult) const {
    lResult.Clear();
    std::unordered_set<int32_t> pastilles;
    for (const model::TPastille* p : c.LPa)
        pastilles.insert(p->Numero);
    for (const TBroche* b : LBr)
        if (!pastilles.contains(b->NumI()))
            lResult.Add("Avertissement: Broche n° " + b->Num + "." +
                        "Cette broche n'a pas de pastille de même numéro");
    for (const model::TPastille* p : c.LPa) {
        const std::string numero = std::to_string(p->Numero);
        if (BrocheExiste(numero) == nullptr)
            lResult.Add("Information: Pastille " + numero + "." +
                        "Cette pastille n'a pas de broche de même numéro");
    }
    return lResult.Count() == 0;
}

void TSymbole::ChangerPorte(int32_t nouvellePorte) {
    if (!HasPorte())
        return;
    const TPorte& active = *LPo.Items(Divers.PorteActive);
    const TPorte& nouvelle = *LPo.Items(nouvellePorte);
    // A pin leaves this working view once renumbered, so a later slot cannot match its new number.
    // Going from a table 1, 2 to a table 2, 1, pin 1 becomes 2 and is removed, then the second
    // slot finds the original pin 2 and makes it 1.
    model::TVueObjet<TBroche> travail;
    for (TBroche* b : LBr)
        travail.Add(b);
    for (int i = 0; i < TPorte::kNbBrochePorte; ++i) {
        const int32_t numero = active.Table[static_cast<size_t>(i)];
        if (numero == -1)
            continue;
        const std::string texte = std::to_string(numero);
        for (int k = 0; k < travail.Count(); ++k)
            if (travail[k]->Num == texte) {
                travail[k]->Num = std::to_string(nouvelle.Table[static_cast<size_t>(i)]);
                travail.Delete(k);
                break;
            }
    }
    Divers.PorteActive = nouvellePorte;
}

std::string TSymbole::TextePorte(int32_t index) const {
    const TPorte& porte = *LPo.Items(index);
    std::string r = "Porte " + Lettre(index) + " " + "( " + "n°" + " " + std::to_string(index + 1) +
                    " )" + " " + " " + "Broches" + ": ";
    for (int32_t n : porte.Table)
        if (n != -1)
            r += std::to_string(n) + " ";
    return r;
}

std::string TSymbole::TextePorteActive() const {
    // LPo is not consulted, so a symbol without gates and with the default PorteActive of 0 gives
    // [A].
    return "[" + Lettre(Divers.PorteActive) + "]";
}

} // namespace symbol
