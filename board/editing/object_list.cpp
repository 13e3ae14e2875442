/*
 * Presents a board's contents as a tree or as component lines of text, and removes one object
 * chosen by kind and number. The tree is built top down from const data: a small builder class
 * adds a node per list and a line per object, and reports progress for the top-level ones.
 * Deletion works through tags 1 to 7, whose order is shared by the counts, the French article of
 * each kind and the switch that deletes. After a component is removed, the connections are checked
 * as well.
 */
#include "board/editing/object_list.h"

#include "foundation/display_texts.h"
#include "foundation/text_helpers.h"
#include "model/background_image.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "model/sheet.h"

#include <filesystem>

namespace dialogs {

namespace {

namespace fs = std::filesystem;

// The tree builder: the address prefix and the progress.
class TConstructeur {
public:
    TConstructeur(bool pointeur, const std::function<void()>& avance)
        : pointeur_(pointeur), avance_(avance) {}

    std::string Ligne(const void* objet, const std::string& texte) const {
        return pointeur_ ? foundation::TextePointeur(objet) + " ---> " + texte : texte;
    }
    // The progress function is optional: ArbreObjets defaults to an empty one, and calling an
    // empty std::function would throw.
    void Avancer() const {
        if (avance_)
            avance_();
    }
    // A count node and one line per object of the list.
    template <class L, class F>
    void Liste(TNoeudListe& parent, const L& liste, const char* motCompte, const char* motObjet,
               int image, F&& info) const {
        // Lists nested in a component or plane pass false, because progress counts the enclosing
        // object once and not its pads or contours.
        Objets(parent.Ajouter(std::to_string(liste.Count()) + " " + motCompte + ": ", image), liste,
               motObjet, image, info, false);
    }
    // A top node of a kind: the word, the count, one line per object.
    template <class L, class F>
    void Noeud(TNoeudListe& racine, const L& liste, const char* tete, const char* motObjet,
               int image, F&& info) const {
        Objets(racine.Ajouter(tete + std::to_string(liste.Count()), image), liste, motObjet, image,
               info, true);
    }

private:
    template <class L, class F>
    void Objets(TNoeudListe& n, const L& liste, const char* motObjet, int image, F&& info,
                bool avancer) const {
        // Numbers start at 0 and are the positions in the list, the same numbers SupprimerObjet
        // takes. An empty list still shows its node with a count of 0.
        for (int i = 0; i < liste.Count(); ++i) {
            n.Ajouter(
                Ligne(liste.Items(i), motObjet + std::to_string(i) + ": " + info(*liste.Items(i))),
                image);
            if (avancer)
                Avancer();
        }
    }

    bool pointeur_;
    // A reference to the caller's function, not a copy, so the builder must not outlive the call
    // that created it; ArbreObjets keeps it as a local.
    const std::function<void()>& avance_;
};

// Adapts a TexteInfo that needs no argument to the callable Liste and Noeud expect; kinds needing
// an argument or the board, such as pads and connections, pass a lambda.
template <class T> std::string Info(const T& o) {
    return o.TexteInfo();
}

// Lists the calculated segments and pads of a plane, for the main plane and for those of ListP
// alike; the caller supplies the wording of the segment count.
void PlanCalcule(const TConstructeur& k, TNoeudListe& n, const model::TPlanMasse& p,
                 const char* motSegments) {
    k.Liste(n, p.ListPMS, motSegments, "Segment virtuel ", 4, Info<model::TPM_Segment>);
    k.Liste(n, p.ListPMP, "pastilles virtuelles", "Pastille virtuelle ", 1,
            Info<model::TPM_Pastille>);
}

} // namespace

// ---- The tree and the text lists

int NombreObjetsListe(const model::TVardo& vd) {
    return vd.ListC.Count() + vd.ListS.Count() + vd.ListP.Count() + vd.ListB.Count() +
           vd.ListT.Count() + vd.ListG.Count();
}

TNoeudListe ArbreObjets(const model::TVardo& vd, bool pointeur,
                        const std::function<void()>& avance) {
    const TConstructeur k(pointeur, avance);
    TNoeudListe racine;
    // Each node reference is used up before its parent receives another child, so nothing here
    // relies on a reference surviving the growth of its siblings. Keep that order when adding
    // nodes.
    TNoeudListe& fichier = racine.Ajouter("Fichier", 9);
    fichier.Ajouter("Korvalin");
    fichier.Ajouter("Liste des composants");
    // The extension is replaced on a temporary path, so the board's own FileName keeps its
    // extension.
    fichier.Ajouter(fs::path(vd.FileName).replace_extension(".txt").string());
    fichier.Ajouter(foundation::TexteDateCreation("dd/mm/yyyy"));

    // A board may have no sheet; the title and sheet nodes are then still added, with empty text,
    // which keeps the tree's layout the same.
    const model::T1Feuille* feuille = vd.Dive.Feuille.get();
    TNoeudListe& carte = racine.Ajouter("VARDO", 9);
    carte.Ajouter("Titre: " + (feuille != nullptr ? feuille->Titre.Text : std::string()));
    carte.Ajouter("Nom du fichier: " + fs::path(vd.FileName).filename().string());
    carte.Ajouter("Répertoire du fichier: " + fs::path(vd.FileName).parent_path().string() + "/");
    carte.Ajouter("Origine: " + foundation::TextePoint(vd.Dive.Origine1));
    carte.Ajouter("Circuit créé avec la version: " + std::string(" ") +
                  foundation::TexteVersion(vd.Dive.Version));
    carte.Ajouter("Feuille: ").Ajouter(feuille != nullptr ? feuille->TexteInfo() : std::string());
    carte.Ajouter("Image arrière plan: ")
        .Ajouter(vd.Dive.ImageFond != nullptr ? vd.Dive.ImageFond->TexteInfo() : std::string());

    // The main plane is a member of the board and not an entry of ListP, so it has its own node
    // and does not advance the progress.
    TNoeudListe& pm = racine.Ajouter("Plan de masse principal", 2);
    pm.Ajouter(vd.PMasse.TexteInfo());
    pm.Ajouter(vd.PMasse.Forme.TexteInfo());
    PlanCalcule(k, pm, vd.PMasse, "segments virtuel");

    TNoeudListe& coms = racine.Ajouter("COMPOSANT: " + std::to_string(vd.ListC.Count()), 8);
    // Written out instead of using Noeud because each component carries children of its own.
    // Progress moves once, after they are all added.
    for (int i = 0; i < vd.ListC.Count(); ++i) {
        const model::TComposant& c = *vd.ListC.Items(i);
        TNoeudListe& n = coms.Ajouter(
            k.Ligne(&c, "Composant n° " + std::to_string(i) + ": " + c.TexteInfo(0)), 8);
        if (pointeur)
            n.Ajouter("Pointeur=" + foundation::TextePointeur(&c));
        n.Ajouter("Fichier: " + c.Divers.NomFichier + "," + "Type" + ": " + c.Divers.NomType);
        // Champ is used with indexes 1 to 4, matching the numbers shown.
        for (int f = 1; f <= 4; ++f)
            n.Ajouter("Champ: " + std::to_string(f) + ": " + c.TexteChampInfo(f));
        n.Ajouter("Origine: " + foundation::TextePoint(c.Origine));
        n.Ajouter("Divers:  " + c.TexteDiversInfo());
        k.Liste(n, c.LPa, "pastilles", "Pastille ", 1,
                [](const model::TPastille& p) { return p.TexteInfo(true); });
        k.Liste(n, c.LCo, "contours ligne", "Contour ", 6, Info<model::TContour>);
        k.Liste(n, c.LAr, "contours arc", "Arc ", 6, Info<model::TArc>);
        k.Liste(n, c.LZo, "contours fermés", "Contour fermé ", 6, Info<model::TZoneDessin>);
        k.Avancer();
    }
    k.Noeud(racine, vd.ListS, "SEGMENT: ", "Segment ", 4, Info<model::TSegment>);
    k.Noeud(racine, vd.ListB, "BORDURE: ", "Bordure ", 7, Info<model::TBordure>);
    k.Noeud(racine, vd.ListT, "TEXTE: ", "Texte ", 5,
            [](const model::TTexteKV& t) { return t.TexteInfo(); });
    k.Noeud(racine, vd.ListL, "IMAGE: ", "Image ", 10,
            [](const model::TLogoKV& l) { return l.TexteInfo(); });
    // A connection's text is made by the board, hence the capture of vd.
    k.Noeud(racine, vd.ListG, "CONNEXION: ", "Connexion ", 3,
            [&vd](const model::TGuide& g) { return vd.TexteGuide(g); });

    TNoeudListe& plans = racine.Ajouter("PLAN de MASSE: " + std::to_string(vd.ListP.Count()), 2);
    for (int i = 0; i < vd.ListP.Count(); ++i) {
        const model::TPlanMasse& p = *vd.ListP.Items(i);
        TNoeudListe& n = plans.Ajouter(k.Ligne(&p, "Plan de masse " + std::to_string(i) + " " +
                                                       "(" + model::TexteSetFace(p.Face) + " " +
                                                       model::TexteTipePlanMasse(p.Tipe) + ")"),
                                       2);
        n.Ajouter("Forme: " + p.Forme.TexteInfo());
        n.Ajouter(p.TexteInfo());
        PlanCalcule(k, n, p, "segments virtuels");
        k.Avancer();
    }
    return racine;
}

std::vector<std::string> LignesComposants(const model::TVardo& vd, bool sansUnePastille,
                                          bool champ4) {
    const model::T1Feuille* feuille = vd.Dive.Feuille.get();
    std::vector<std::string> r{"Korvalin",
                               "Liste des composants",
                               fs::path(vd.FileName).replace_extension(".txt").string(),
                               foundation::TexteDateCreation("dd/mm/yyyy"),
                               "Titre du vardo: " +
                                   (feuille != nullptr ? feuille->Titre.Text : std::string()),
                               "",
                               ""};
    // Counts the lines written, not the positions in ListC, so leaving out single-pad components
    // causes no gap in the numbering.
    int ecrits = 0;
    for (const model::TComposant* c : vd.ListC) {
        if (sansUnePastille && c->LPa.Count() == 1)
            continue;
        // Number, designator and value stand in columns of 5, 15 and 20 characters, each followed
        // by a space.
        std::string l = foundation::CompleterEspaces(std::to_string(ecrits), 5) + " " +
                        foundation::CompleterEspaces(c->Champ[1].Text, 15) + " " +
                        foundation::CompleterEspaces(c->Champ[2].Text, 20) + " ";
        if (champ4)
            l += foundation::CompleterEspaces(c->Champ[4].Text, 20) + " ";
        r.push_back(l);
        ++ecrits;
    }
    // The count is known only after the loop, so its line is inserted late, at index 3 between the
    // file name and the date. The seven opening lines become eight and the first component stands
    // at index 8.
    r.insert(r.begin() + 3, "Nombre de composant: " + std::to_string(ecrits));
    return r;
}

// ---- Deleting one object

std::array<int, kNbGenreObjet> NombresObjets(const model::TVardo& vd) {
    // The order is that of the tags: entry tag - 1 holds the count of that kind. A change here
    // must be matched in ArticleGenre and SupprimerObjet.
    return {vd.ListC.Count(), vd.ListS.Count(), vd.ListG.Count(), vd.ListT.Count(),
            vd.ListP.Count(), vd.ListB.Count(), vd.ListL.Count()};
}

std::string ArticleGenre(int tag) {
    static const char* const articles[kNbGenreObjet] = {
        "le composant",     "le segment", "la connexion", "le texte",
        "le plan de masse", "la bordure", "l'image"};
    // Tags start at 1 and the array at 0; a tag outside 1 to 7 gives an empty text instead of
    // reading beyond the array.
    return tag >= 1 && tag <= kNbGenreObjet ? articles[tag - 1] : "";
}

// n is a position in the list of the chosen kind, so it must stay below the count NombresObjets
// gives for that tag. Kinds other than components return 0, as does an unknown tag, which deletes
// nothing.
int SupprimerObjet(model::TVardo& vd, int tag, int n) {
    switch (tag) {
    case 1:
        vd.ListC.FreeDelete(n);
        // The connections of the component's pads go with it.
        return model::VerifierLesGuides(vd);
    case 2:
        vd.ListS.FreeDelete(n);
        break;
    case 3:
        vd.ListG.FreeDelete(n);
        break;
    case 4:
        vd.ListT.FreeDelete(n);
        break;
    case 5:
        vd.ListP.FreeDelete(n);
        break;
    case 6:
        vd.ListB.FreeDelete(n);
        break;
    case 7:
        vd.ListL.FreeDelete(n);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace dialogs
