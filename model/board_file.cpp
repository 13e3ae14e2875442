/*
 * Turns a board into the sectioned text of its file and back. Writing goes through one template,
 * EcrireVardo, fed with either a list of lines or a byte buffer. Reading splits the text into
 * sections, builds a separate board from them, repairs IDs and links, and only then replaces the
 * content of the target board. Components, segments and links are parsed by numbered tasks that
 * may run on several threads, and their results are put back in file order before any list
 * receives them. The section names and the order of fields are shared knowledge of the paired
 * readers and writers, so a change on one side needs the same change on the other.
 */
#include "model/board_file.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "model/board_options.h"
#include "model/champs.h"
#include "model/limits.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

namespace model {

using foundation::EnTeteSection;
using foundation::kCarChamp;
using foundation::TListeChamps;
using foundation::TStringList;

namespace {

// The reader looks sections up by these names and the writer emits the same constants. Changing
// one makes the reader treat that section of existing files as absent, mostly without any error.
constexpr std::string_view kSectionVersion = "#Version";
constexpr std::string_view kSectionVardo = "#Vardo";
constexpr std::string_view kSectionParametre = "#Parametre";
constexpr std::string_view kSectionFeuille = "#Feuille";
constexpr std::string_view kSectionBMPFond = "#BMPFond";
constexpr std::string_view kSectionNombreComposant = "#NombreComposant";
constexpr std::string_view kSectionPlanPrincipal = "#PlanMassePrincipal";
constexpr std::string_view kSectionSegment = "#Segment";
constexpr std::string_view kSectionGuide = "#Guide";
constexpr std::string_view kSectionBordure = "#Bordure";
constexpr std::string_view kSectionTexte = "#Texte";
constexpr std::string_view kSectionLogo = "#Logo";
constexpr std::string_view kSectionNombrePMasse = "#NombrePMasse";

// Each component is a sub-file whose name is this prefix followed by its number, so the same
// string serves to list the numbers present and to open one of them.
std::string PrefixeComposant() {
    return "#Composant" + std::string(kCarChamp);
}
// The separator belongs to the prefix: it keeps the numbered planes apart from
// "#PlanMassePrincipal", which begins with the same letters.
std::string PrefixePlanMasse() {
    return "#PlanMasse" + std::string(kCarChamp);
}

// Run after a plane has been parsed, because parsing alone does not apply these limits. It covers
// the outline points, the segments with their widths, and the pads with position and size, and
// raises at the first value refused.
void VerifierPlan(const TPlanMasse& p) {
    for (const TPointObjet* pt : p.Forme.LPt)
        VerifierPoint(pt->GetPoint());
    for (const TPM_Segment* s : p.ListPMS)
        VerifierObjet(*s, s->Largeur);
    for (const TPM_Pastille* a : p.ListPMP) {
        VerifierPoint(a->Pos);
        VerifierDim(a->DimPm);
    }
}

// Reads every record line of the section with `lire`; an error names the
// section and the line.
template <class F> void LireLignes(const TLignesDocument& doc, std::string_view section, F&& lire) {
    int debut = 0;
    int fin = 0;
    // An absent section is not an error: nothing is read and the wait window keeps its text.
    if (!doc.Section(section, debut, fin))
        return;
    foundation::FenetreAttente().SetTextAction(std::string(section));
    for (int i = debut; i < fin; ++i)
        LireOuSignaler([&] { lire(doc.Ligne(i)); },
                       [&](const std::string& cause) { return doc.Erreur(section, i, cause); });
}

// The count line of a section, or nothing when the section is absent.
std::optional<int32_t> LireNombre(const TLignesDocument& doc, std::string_view section) {
    // Stays empty unless the lambda runs, which lets SignalerNombre tell a missing count line from
    // a count of 0.
    std::optional<int32_t> n;
    LirePremiereLigne(doc, section, [&](int debut, int) {
        n = foundation::DecomposerLigne(doc.Ligne(debut)).Entier(0);
    });
    return n;
}

// Adds at most one line, and never fails the reading, since the objects found count more than the
// number announced. 12 announced and 11 read gives a line; no count line and 0 read gives none; no
// count line and 3 read gives the "absente" line.
void SignalerNombre(std::string_view section, std::optional<int32_t> annonce, std::size_t lus,
                    std::string_view quoi, TStringList* rapport) {
    // The sign is tested before the cast, as a negative count would become a huge unsigned value.
    // An announced -1 is therefore reported even when nothing was read.
    if (rapport == nullptr ||
        (annonce && *annonce >= 0 && static_cast<std::size_t>(*annonce) == lus))
        return;
    if (!annonce && lus == 0)
        return;
    if (annonce)
        rapport->Add("Section \"" + std::string(section) + "\" : " + std::to_string(*annonce) +
                     " " + std::string(quoi) + " annoncé(s), " + std::to_string(lus) + " lu(s).");
    else
        rapport->Add("Section \"" + std::string(section) + "\" absente : " + std::to_string(lus) +
                     " " + std::string(quoi) + " lu(s).");
}

// A visibility line: 14 fields, or 12 in older files (Pm_Hachure then keeps
// its value).
void LireVisibilite(std::string_view ligne, TCVis& v) {
    const TListeChamps c = foundation::DecomposerLigne(ligne);
    // Fields go into a copy, so a conversion error halfway leaves the caller's visibility
    // untouched. Starting from v also supplies the value of Pm_Hachure when the line lacks it.
    TCVis r = v;
    const int32_t face = c.Entier(0);
    // The range is tested on the integer because the cast to TSetFace checks nothing: 63 has all
    // six low bits set, and 64 is refused.
    if (face < 0 || face > 63)
        throw foundation::EConversion("Ensemble de faces hors limites : " + std::to_string(face));
    r.Face = static_cast<TSetFace>(face);
    r.ContourCu = c.Booleen(1);
    r.ContourCo = c.Booleen(2);
    r.Past = c.Booleen(3);
    r.Past_Trou = c.Booleen(4);
    r.Past_Num = c.Booleen(5);
    r.Pm_VideCo = c.Booleen(6);
    r.Champ.Maitre = c.Booleen(7);
    for (int i = 0; i < 4; ++i)
        r.Champ.Champ[static_cast<std::size_t>(i)] = c.Booleen(8 + i);
    // Twelve fields occupy indexes 0 to 11, so index 12 exists only when the count exceeds 12.
    if (c.Count() > 12)
        r.Pm_Hachure = c.Booleen(12);
    v = r;
}

// The order of this list must match the indexes used in LireVisibilite: the faces at 0, the six
// display flags at 1 to 6, Champ at 7 to 11, then Pm_Hachure at 12.
std::string EcrireVisibilite(const TCVis& v) {
    std::string l;
    AjouterChamp(l, v.Face);
    for (bool b :
         {v.ContourCu, v.ContourCo, v.Past, v.Past_Trou, v.Past_Num, v.Pm_VideCo, v.Champ.Maitre,
          v.Champ.Champ[0], v.Champ.Champ[1], v.Champ.Champ[2], v.Champ.Champ[3], v.Pm_Hachure})
        AjouterChamp(l, b ? 1 : 0);
    // Fills the 14th field with a constant; LireVisibilite does not look at it.
    AjouterChamp(l, 0);
    return l;
}

int32_t Borner(int32_t v, int32_t min, int32_t max) {
    return std::clamp(v, min, max);
}

// A view line: 9 fields, or 7 in older files (Grille_Flottante then false).
// A zoom that is not a number reads 1; values outside what the editor's
// lists and zooms allow are brought back within them, with a report line.
void LireVue(std::string_view ligne, TParamUser& p, TStringList* rapport) {
    const TListeChamps c = foundation::DecomposerLigne(ligne);
    // r holds the values as read and b the values brought within bounds. Comparing the two at the
    // end decides whether a report line is due, so r must not be changed after the copy.
    TParamUser r;
    const auto zoom = foundation::EssayerTexteEnReel(c[0]);
    // An unreadable zoom is replaced in r itself, before the copy, so this replacement alone does
    // not count as a correction in the report.
    r.Zoom = zoom ? *zoom : 1;
    r.IndexZoom = c.Entier(1);
    r.IndexAcro = c.Entier(2);
    r.IndexLargeur = c.Entier(3);
    r.IndexGrille = c.Entier(4);
    r.Regle = c.Booleen(5);
    r.Grille_Ligne = c.Booleen(6);
    r.Grille_Flottante = c.Count() >= 8 ? c.Booleen(7) : false;
    TParamUser b = r;
    // Must come before the clamp: a NaN fails both comparisons of std::clamp and would pass
    // through unchanged. It also means that a zoom of -3 becomes 1 rather than kZoomMin.
    if (!std::isfinite(b.Zoom) || b.Zoom <= 0)
        b.Zoom = 1;
    b.Zoom = std::clamp(b.Zoom, kZoomMin, kZoomMax);
    // This index alone may be -1; the three list indexes below start at 0.
    b.IndexZoom = Borner(b.IndexZoom, -1, kNbZoomTable - 1);
    b.IndexAcro = Borner(b.IndexAcro, 0, kNbListeAccro - 1);
    b.IndexLargeur = Borner(b.IndexLargeur, 0, kNbListeLargeur - 1);
    b.IndexGrille = Borner(b.IndexGrille, 0, kNbListeGrille - 1);
    if (rapport != nullptr && !(b == r))
        rapport->Add("Section \"#Parametre\" : vue corrigée (zoom " + TexteReelGeneral(b.Zoom) +
                     ", index " + std::to_string(b.IndexZoom) + ", " + std::to_string(b.IndexAcro) +
                     ", " + std::to_string(b.IndexLargeur) + ", " + std::to_string(b.IndexGrille) +
                     ").");
    // Assigned last, so a field that fails to convert leaves the caller's view as it was.
    p = b;
}

// Writes the fields at the positions LireVue reads, 0 to 7, then a constant 0 as the ninth, which
// the reader ignores.
std::string EcrireVue(const TParamUser& p) {
    std::string l;
    AjouterChamp(l, TexteReelGeneral(p.Zoom));
    AjouterChamp(l, p.IndexZoom);
    AjouterChamp(l, p.IndexAcro);
    AjouterChamp(l, p.IndexLargeur);
    AjouterChamp(l, p.IndexGrille);
    AjouterChamp(l, p.Regle ? 1 : 0);
    AjouterChamp(l, p.Grille_Ligne ? 1 : 0);
    AjouterChamp(l, p.Grille_Flottante ? 1 : 0);
    AjouterChamp(l, 0);
    return l;
}

} // namespace

// Takes the options once and hands them over as a value, so that the reading functions here work
// from their argument and do not consult the current options themselves.
TReglagesLecture ReglagesLectureCourants() {
    return {OptionCourante().L_Bordure};
}

// ---- Shared sections

void EcrireLignesDocument(const std::string& fichier, const TStringList& sl) {
    // Adds up the exact length of the UTF-8 text, two bytes for each line end included, so the
    // string is allocated once.
    std::size_t taille = 0;
    for (std::string_view l : sl)
        taille += l.size() + 2;
    std::string texte;
    texte.reserve(taille);
    for (std::string_view l : sl) {
        texte += l;
        texte += "\r\n";
    }
    // The conversion is an argument, hence finished before the write is called: a text that cannot
    // be converted raises while the file is still untouched.
    foundation::EcrireOctetsFichier(fichier, foundation::Utf8VersCp1252(texte));
}

// Writes three lines under the heading. LireTexte uses only the first, for the two version
// numbers; the author line and the version text are there for other readers.
template <class D> void EcrireEnTeteVersion(D& sortie) {
    sortie.EnTete(kSectionVersion);
    sortie.Ligne(foundation::TexteVersionChamps());
    sortie.Ligne(TexteAuteur() + std::string(kCarChamp) + std::string(kEditeurFichier) +
                 std::string(kCarChamp));
    sortie.Ligne(foundation::TexteVersion() + std::string(kCarChamp));
}
// The template's body is in this source file, so other sources can link only against the
// instantiations listed here. A new kind of output needs its own line.
template void EcrireEnTeteVersion(TSortieLignes&);
template void EcrireEnTeteVersion(TSortieOctets&);

void EcrireEnTeteVersion(TStringList& sl) {
    TSortieLignes sortie(sl);
    EcrireEnTeteVersion(sortie);
}

// Returns null when the sub-file is absent, otherwise a plane owned by the caller. On an error it
// parses the lines a second time, one by one, only to locate the culprit; the message raised is
// still that of the first attempt.
std::unique_ptr<TPlanMasse> LirePlanMasse(const TLignesDocument& doc, std::string_view nom) {
    TStringList sf;
    std::vector<int> numeros;
    if (!doc.SousFichier(nom, sf, numeros))
        return nullptr;
    auto p = std::make_unique<TPlanMasse>();
    try {
        p->Lire(sf);
        VerifierPlan(*p);
    } catch (const foundation::EErreur& e) {
        // The plane's reader does not say which line failed: each line is
        // tried alone to find it.
        int ligne = numeros.empty() ? 0 : numeros.front() - 1;
        std::string section(nom);
        std::string courante;
        for (int k = 0; k < sf.Count(); ++k) {
            std::string_view l = sf[k];
            if (foundation::IsEnTeteSection(l)) {
                courante = foundation::NomDeSection(l);
                continue;
            }
            try {
                if (courante == "#PMSegment") {
                    TPM_Segment s(l);
                    VerifierObjet(s, s.Largeur);
                } else if (courante == "#PMPastille") {
                    TPM_Pastille a(l);
                    VerifierPoint(a.Pos);
                } else if (courante == "#PMAutre") {
                    // A new plane for each line, so that only the points of the line under test
                    // are checked. The first line after the heading goes to LireAutre and the
                    // following ones to the outline, which is why the previous line is examined.
                    TPlanMasse q;
                    if (k > 0 && foundation::IsEnTeteSection(sf[k - 1]))
                        q.LireAutre(l);
                    else
                        q.Forme.Lire(l);
                    for (const TPointObjet* pt : q.Forme.LPt)
                        VerifierPoint(pt->GetPoint());
                }
            } catch (const foundation::EErreur&) {
                // numeros gives, for each line of the sub-file, its number in the whole document,
                // which is what the user sees in the message.
                ligne = numeros[static_cast<std::size_t>(k)];
                section = courante;
                break;
            }
        }
        throw ErreurSectionFichier(doc.Fichier(), section, ligne, e.what());
    }
    return p;
}

namespace {

// Runs tache(0) to tache(nbTaches - 1), on several threads when `fils` is
// above 1, each thread taking the next task. The tasks are numbered in the
// order the file is read and each stops at its first error: the error
// raised is that of the first task that failed, the one a reading of the
// tasks one after the other would raise.
template <class F> void ExecuterTaches(std::size_t nbTaches, std::size_t fils, F&& tache) {
    // nbTaches serves as "no failure yet", since every real task number is below it.
    std::size_t premiereErreur = nbTaches;
    std::exception_ptr erreur;
    std::mutex verrou;
    std::atomic<std::size_t> prochaine{0};
    // Once a task has failed, those handed out after it come later in the
    // file and are not run.
    std::atomic<bool> arret{false};
    auto executer = [&] {
        // Numbers are handed out in increasing order, so when a task fails all lower ones have
        // already been taken and run to their end. That is what makes the lowest failure the right
        // one to raise.
        for (std::size_t t; !arret.load() && (t = prochaine.fetch_add(1)) < nbTaches;) {
            try {
                tache(t);
            } catch (...) {
                const std::lock_guard<std::mutex> g(verrou);
                // Failures may arrive out of order: if task 5 fails first and task 3, already
                // running, fails afterwards, 3 < 5 replaces the stored error. The lock keeps the
                // number and the exception together.
                if (t < premiereErreur) {
                    premiereErreur = t;
                    erreur = std::current_exception();
                }
                arret = true;
            }
        }
    };
    std::vector<std::thread> autres;
    // Starts at 1 because the calling thread works too. With one thread or one task, nothing is
    // started and the tasks simply run in order.
    for (std::size_t f = 1; f < std::min(fils, nbTaches); ++f)
        autres.emplace_back(executer);
    executer();
    // All threads must be joined before erreur is read without the lock, and before the caller's
    // data, which the tasks refer to, can go away.
    for (std::thread& t : autres)
        t.join();
    if (erreur)
        std::rethrow_exception(erreur);
}

// The record lines of a section, read by blocks of tasks.
struct TLignesSection {
    // Only a view of the name is kept, so the characters must outlive this object; the callers
    // here pass constants.
    std::string_view nom;
    int debut = 0;
    int fin = 0;
    static constexpr int kParTache = 2048;
    TLignesSection(const TLignesDocument& doc, std::string_view section) : nom(section) {
        // When the section is absent both bounds stay 0, giving a count of 0 and no task.
        doc.Section(section, debut, fin);
    }
    std::size_t Count() const { return static_cast<std::size_t>(fin - debut); }
    std::size_t NbTaches() const { return (Count() + kParTache - 1) / kParTache; }
    // Reads each line of task t with lire(index in the section, line); an
    // error names the section and the line.
    template <class F> void Lire(const TLignesDocument& doc, std::size_t t, F&& lire) const {
        const int premiere = debut + static_cast<int>(t) * kParTache;
        for (int i = premiere; i < std::min(fin, premiere + kParTache); ++i)
            LireOuSignaler([&] { lire(static_cast<std::size_t>(i - debut), doc.Ligne(i)); },
                           [&](const std::string& cause) { return doc.Erreur(nom, i, cause); });
    }
};

} // namespace

// Appends to the lists of contenu and raises at the first error, in task order for components,
// segments and links. When suivants is given, it receives one flag per segment and per link, in
// the same order as the lists.
void LireSectionsCommunes(const TLignesDocument& doc, TContenuVardo& contenu,
                          const TReglagesLecture& reglages, TStringList* rapport,
                          TChampsSuivants* suivants) {
    // Components: the sub-files present, in the order of their numbers;
    // then the segments and the links. A large board's are read on several
    // threads, by blocks of components and of lines.
    const std::optional<int32_t> nbComposants = LireNombre(doc, kSectionNombreComposant);
    const std::vector<int> composants = doc.Indices(PrefixeComposant());
    if (!composants.empty())
        foundation::FenetreAttente().SetTextAction(std::string(kSectionNombreComposant));
    constexpr std::size_t kComposantsParTache = 64;
    const std::size_t tachesComposants =
        (composants.size() + kComposantsParTache - 1) / kComposantsParTache;
    const TLignesSection segments(doc, kSectionSegment);
    const TLignesSection guides(doc, kSectionGuide);
    // Sized beforehand so that each task writes only to its own indexes: nothing is reallocated
    // while threads run, no lock is needed, and the position in the vector preserves the file's
    // order.
    std::vector<std::unique_ptr<TComposant>> lusC(composants.size());
    std::vector<std::unique_ptr<TSegment>> lusS(segments.Count());
    std::vector<std::unique_ptr<TGuide>> lusG(guides.Count());
    // char rather than bool, because std::vector<bool> packs its elements into shared words and
    // two threads writing neighbouring elements would conflict.
    std::vector<char> suivantsS(segments.Count());
    std::vector<char> suivantsG(guides.Count());
    // The field after the 12 of a segment line and the 14 of a link line.
    auto suivant = [](const TChampsVue& c, int i) { return c.Count() > i ? c.Booleen(i) : true; };
    auto lireComposants = [&](std::size_t t) {
        TLignesVues sf;
        std::vector<int> numeros;
        const std::size_t premier = t * kComposantsParTache;
        for (std::size_t k = premier;
             k < std::min(composants.size(), premier + kComposantsParTache); ++k) {
            const std::string nom = PrefixeComposant() + std::to_string(composants[k]);
            doc.SousFichier(nom, sf, numeros);
            auto c = std::make_unique<TComposant>();
            try {
                c->Lire(sf, &numeros);
            } catch (const ELectureDocument& e) {
                // The component's reader knows nothing of the file around it, so its error is
                // raised again with the file and the component's name added.
                throw ErreurDansFichier(doc.Fichier(), e, nom + " : ");
            }
            lusC[k] = std::move(c);
        }
    };
    // Tasks are numbered components first, then segments, then links; this order decides which
    // error wins when several blocks fail.
    const std::size_t taches = tachesComposants + segments.NbTaches() + guides.NbTaches();
    // Threads only for files large enough to repay them.
    const std::size_t fils =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 4,
                               1 + static_cast<std::size_t>(doc.Count()) / 20000});
    // The thread count grows by one for each full 20000 lines, up to 4 and to what the machine
    // offers: 45000 lines allow 1 + 2 = 3. An unknown processor count, returned as 0, is taken as
    // 1.
    ExecuterTaches(taches, fils, [&](std::size_t t) {
        if (t < tachesComposants)
            return lireComposants(t);
        // Turns the global number into a block of the right section. With 3 component tasks and 2
        // segment tasks, task 4 becomes segment block 1, and task 5 becomes 2, hence link block 2
        // - 2 = 0.
        t -= tachesComposants;
        if (t < segments.NbTaches())
            return segments.Lire(doc, t, [&](std::size_t k, std::string_view l) {
                const TChampsVue c(l);
                auto s = std::make_unique<TSegment>(c);
                suivantsS[k] = suivant(c, 12);
                VerifierObjet(*s, s->Largeur);
                lusS[k] = std::move(s);
            });
        guides.Lire(doc, t - segments.NbTaches(), [&](std::size_t k, std::string_view l) {
            const TChampsVue c(l);
            auto g = std::make_unique<TGuide>(c);
            suivantsG[k] = suivant(c, 14);
            VerifierObjet(*g, 0);
            lusG[k] = std::move(g);
        });
    });
    // Ownership passes to the lists on the calling thread once every task has succeeded, so the
    // lists themselves are never shared between threads.
    for (std::unique_ptr<TComposant>& c : lusC)
        contenu.ListC.Add(std::move(c));
    SignalerNombre(kSectionNombreComposant, nbComposants, composants.size(), "composant(s)",
                   rapport);
    if (doc.Existe(kSectionSegment))
        foundation::FenetreAttente().SetTextAction(std::string(kSectionSegment));
    for (std::size_t k = 0; k < lusS.size(); ++k) {
        if (suivants != nullptr)
            suivants->Segments.push_back(suivantsS[k] != 0);
        contenu.ListS.Add(std::move(lusS[k]));
    }
    if (doc.Existe(kSectionGuide))
        foundation::FenetreAttente().SetTextAction(std::string(kSectionGuide));
    for (std::size_t k = 0; k < lusG.size(); ++k) {
        if (suivants != nullptr)
            suivants->Guides.push_back(suivantsG[k] != 0);
        contenu.ListG.Add(std::move(lusG[k]));
    }
    // From here on the sections are read one after the other on the calling thread, so an error in
    // them shows only if the components, segments and links were read without one.
    LireLignes(doc, kSectionBordure, [&](std::string_view l) {
        auto b = std::make_unique<TBordure>(l, reglages.LargeurBordure);
        VerifierObjet(*b, b->Largeur);
        contenu.ListB.Add(std::move(b));
    });
    LireLignes(doc, kSectionTexte, [&](std::string_view l) {
        auto t = std::make_unique<TTexteKV>(l);
        VerifierPoint(t->Pos);
        contenu.ListT.Add(std::move(t));
    });
    LireLignes(doc, kSectionLogo, [&](std::string_view l) {
        const TListeChamps c = foundation::DecomposerLigne(l);
        // The two points are checked from the raw fields, before the logo is built from the same
        // record.
        VerifierPoint({c.Entier(0), c.Entier(1)});
        VerifierPoint({c.Entier(2), c.Entier(3)});
        contenu.ListL.Add(std::make_unique<TLogoKV>(c, false));
    });

    const std::optional<int32_t> nbPlans = LireNombre(doc, kSectionNombrePMasse);
    const std::vector<int> plans = doc.Indices(PrefixePlanMasse());
    if (!plans.empty())
        foundation::FenetreAttente().SetTextAction(std::string(kSectionNombrePMasse));
    // The numbers come from the sub-files found, not from the count line, so gaps in the numbering
    // do no harm and a wrong count is only reported.
    for (const int i : plans)
        contenu.ListP.Add(LirePlanMasse(doc, PrefixePlanMasse() + std::to_string(i)));
    SignalerNombre(kSectionNombrePMasse, nbPlans, plans.size(), "plan(s) de masse", rapport);
}

// ---- The board file

namespace {

// The whole file, into a TSortieLignes (LignesFichier) or a TSortieOctets
// (the bytes EcrireFichier writes), so that both hold the same text.
template <class D> void EcrireVardo(const TVardo& vd, D& sortie) {
    // LireTexte gives this same constant to TLignesDocument, so it has to be the first line.
    sortie.Ligne(kMagicVardo);
    EcrireEnTeteVersion(sortie);
    sortie.EnTete(kSectionVardo);
    sortie.Ligne(vd.Dive.EcrireFichier());
    sortie.EnTete(kSectionParametre);
    // The order of these two lines matters: LireTexte takes the first of the section as the
    // visibility and the second as the view.
    sortie.Ligne(EcrireVisibilite(vd.CVis));
    sortie.Ligne(EcrireVue(vd.ParamUser));
    sortie.EnTete(kSectionFeuille);
    sortie.Ligne(vd.Dive.Feuille->EcrireFichier());
    sortie.EnTete(kSectionBMPFond);
    sortie.Ligne(vd.Dive.ImageFond->EcrireFichier());
    EcrireComposants(vd.ListC, sortie);
    // An empty main plane leaves no section; on reading, LirePlanMasse then returns null and the
    // new board keeps its own empty plane.
    if (!vd.PMasse.IsVide()) {
        sortie.EnTete(kSectionPlanPrincipal);
        vd.PMasse.Ecrire(sortie);
    }
    EcrireEnregistrements(sortie, kSectionSegment, vd.ListS);
    EcrireEnregistrements(sortie, kSectionGuide, vd.ListG);
    EcrireEnregistrements(sortie, kSectionBordure, vd.ListB);
    EcrireEnregistrements(sortie, kSectionTexte, vd.ListT);
    if (!vd.ListL.IsVide()) {
        sortie.EnTete(kSectionLogo);
        for (const TLogoKV* l : vd.ListL)
            sortie.Ligne(l->EcrireFichier());
    }
    EcrirePlansMasse(vd.ListP, sortie);
    sortie.EnTete(foundation::kSectionFin);
}

} // namespace

TStringList TVardo::LignesFichier() const {
    TStringList sl;
    // Only an estimate to limit reallocations; a board with more lines than this is written just
    // as well.
    sl.Lignes().reserve(
        16 +
        static_cast<std::size_t>(ListS.Count() + ListG.Count() + ListB.Count() + ListT.Count()) +
        static_cast<std::size_t>(ListC.Count()) * 32);
    TSortieLignes sortie(sl);
    EcrireVardo(*this, sortie);
    return sl;
}

namespace {

// The bytes of the whole file, into `sortie`.
void EcrireOctetsVardo(const TVardo& vd, TSortieOctets& sortie) {
    // About 75 bytes a record line, and 32 lines a component.
    sortie.Reserver(4096 + 75 * (static_cast<std::size_t>(vd.ListS.Count() + vd.ListG.Count() +
                                                          vd.ListB.Count() + vd.ListT.Count()) +
                                 static_cast<std::size_t>(vd.ListC.Count()) * 32));
    EcrireVardo(vd, sortie);
}

} // namespace

// Gives the bytes in memory without the limit checks of EcrireFichier and without touching
// FileName.
std::string OctetsFichierVardo(const TVardo& vd) {
    TSortieOctets sortie;
    EcrireOctetsVardo(vd, sortie);
    return sortie.Prendre();
}

void TVardo::EcrireFichier() const {
    // The checks, then the whole content in memory, come before the file is written, so a failure
    // in either leaves the old file alone.
    VerifierAvantEcriture(FileName, [&] { VerifierLimites(*this); });
    TSortieOctets sortie;
    EcrireOctetsVardo(*this, sortie);
    foundation::EcrireOctetsFichier(FileName, sortie.Octets());
}

// Everything is read into a second board, lu, and the notes into a local list. An error raised on
// the way destroys both, and neither this board nor rapport has changed.
void TVardo::LireTexte(std::string texte, const TReglagesLecture& reglages, TStringList* rapport) {
    const TLignesDocument doc(std::move(texte), FileName, kMagicVardo, "de vardo");
    TStringList notes;

    // Starts with the visibility of this board, which therefore survives when the file has no
    // #Parametre section, and supplies Pm_Hachure when its line is a short one.
    TVardo lu(CVis);
    lu.FileName = FileName;
    // A file without the view line gives the default view, which the next
    // reading of the file written from it keeps as it is.
    lu.ParamUser = TParamUser{};
    auto premiere = [&](std::string_view section, auto&& lire) {
        if (section != kSectionVersion && doc.Existe(section))
            foundation::FenetreAttente().SetTextAction(std::string(section));
        LirePremiereLigne(doc, section, lire);
    };
    premiere(kSectionVersion, [&](int debut, int) {
        const TListeChamps c = foundation::DecomposerLigne(doc.Ligne(debut));
        lu.Dive.Version.Haute = c.Entier(0);
        lu.Dive.Version.Basse = c.Entier(1);
    });
    premiere(kSectionVardo, [&](int debut, int) {
        const TListeChamps c = foundation::DecomposerLigne(doc.Ligne(debut));
        const TPoint o{c.Entier(0), c.Entier(1)};
        VerifierPoint(o);
        lu.Dive.Origine1 = o;
    });
    premiere(kSectionParametre, [&](int debut, int fin) {
        LireVisibilite(doc.Ligne(debut), lu.CVis);
        // The section may be missing altogether, but once present it must hold both lines.
        if (debut + 1 >= fin)
            throw doc.Erreur(kSectionParametre, debut, "La ligne de la vue est absente.");
        try {
            LireVue(doc.Ligne(debut + 1), lu.ParamUser, &notes);
        } catch (const foundation::EErreur& e) {
            // Raised again here so that the message names the view's line, the second of the
            // section.
            throw doc.Erreur(kSectionParametre, debut + 1, e.what());
        }
    });
    premiere(kSectionFeuille, [&](int debut, int) { lu.Dive.Feuille->Lire(doc.Ligne(debut)); });
    premiere(kSectionBMPFond, [&](int debut, int) { lu.Dive.ImageFond->Lire(doc.Ligne(debut)); });

    TContenuVardo contenu;
    // The components first, then the main plane, then the rest.
    LireSectionsCommunes(doc, contenu, reglages, &notes);
    if (doc.Existe(kSectionPlanPrincipal))
        foundation::FenetreAttente().SetTextAction("#PlanMasse");
    if (auto p = LirePlanMasse(doc, kSectionPlanPrincipal))
        lu.PMasse.Assign(*p);
    lu.ListC = std::move(contenu.ListC);
    lu.ListS = std::move(contenu.ListS);
    lu.ListG = std::move(contenu.ListG);
    lu.ListB = std::move(contenu.ListB);
    lu.ListT = std::move(contenu.ListT);
    lu.ListL = std::move(contenu.ListL);
    lu.ListP = std::move(contenu.ListP);

    // Identities: every component its own positive ID, every link two pads.
    RenumeroterIDsInvalides(lu.ListC, &notes);
    // Must follow the renumbering, because links name their pads by component ID. If two
    // components had ID 5, the later one has now received another, and a link naming 5 can only
    // mean the first.
    VerifierLiensComposants(lu.ListG, lu.ListC, lu.CVis, &notes);

    // The first change to this board; the parsing and repairs that can refuse a file are behind.
    Vider();
    ReprendreDe(lu);
    lu.Dive.DupliquerDans(Dive);
    CVis = lu.CVis;
    ParamUser = lu.ParamUser;
    if (rapport != nullptr)
        for (const std::string& n : notes)
            rapport->Add(n);
}

std::unique_ptr<TVardo> LireVardo(std::string texte, const std::string& fichier, const TCVis& cVis,
                                  const TReglagesLecture& reglages, TStringList* rapport) {
    auto v = std::make_unique<TVardo>(cVis);
    // Set before the reading, since LireTexte takes from it the file name for its messages. If the
    // reading raises, the new board is freed and the caller receives nothing.
    v->FileName = fichier;
    v->LireTexte(std::move(texte), reglages, rapport);
    return v;
}

} // namespace model
