/*
 * Turns a footprint into a tree of text lines for display: file data, background image, then the
 * footprint with its fields, measures and one branch per kind of object. Nothing is modified, and
 * the result is returned by value, so it is a snapshot that later edits do not reach.
 */
#include "footprint/object_tree.h"

#include "foundation/display_texts.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/background_image.h"
#include "model/component.h"

namespace footprint {

namespace {

using foundation::TNoeudListe;

// "n kind:" with one child per object, "prefix index: info".
template <class L, class F>
void Branche(TNoeudListe& parent, const L& liste, const std::string& genre,
             const std::string& prefixe, int image, F info) {
    // The branch exists even for an empty list, as "0 textes:". Objects are numbered from 0, their
    // position in the list, so two pads give "2 pastilles:" with "Pastille 0" and "Pastille 1".
    TNoeudListe& b = parent.Ajouter(std::to_string(liste.Count()) + " " + genre, image);
    int i = 0;
    for (const auto* o : liste)
        b.Ajouter(prefixe + " " + std::to_string(i++) + ": " + info(*o));
}

std::string TexteTailleComposant(const model::TComposant& c) {
    if (c.IsVide())
        return "Taille non définie";
    foundation::TTaille t;
    c.CalculerTaille(t, true);
    // The bounds are widened to 64 bits before subtracting, so that extreme coordinates cannot
    // overflow. From -127 to 127 is 254 hundredths, shown as 2.54.
    auto mm = [](int64_t v) { return foundation::ReelEnTexte(static_cast<double>(v) / 100, 2); };
    return mm(int64_t{t.Xmax} - t.Xmin) + " " + "mm" + " " + "x" + " " +
           mm(int64_t{t.Ymax} - t.Ymin) + " " + "mm" + " ";
}

} // namespace

TNoeudListe ArbreEmpreinte(const model::TComposant& c, const std::string& fileName,
                           const model::TImageFond* imageFond, bool pointeur,
                           const std::string& date) {
    // Each branch is completed before racine receives the next one, so no reference to an earlier
    // branch is used after racine has grown.
    TNoeudListe racine;
    TNoeudListe& fichier = racine.Ajouter("Fichier");
    fichier.Ajouter("Rividuzov");
    fichier.Ajouter("Détail du composant");
    fichier.Ajouter(fileName);
    fichier.Ajouter(date);
    // A default image stands in when there is none, so the same TexteInfo call supplies the line
    // in both cases.
    const model::TImageFond sansImage;
    racine.Ajouter("Image d'arrière plan")
        .Ajouter((imageFond != nullptr ? *imageFond : sansImage).TexteInfo());
    TNoeudListe& comp = racine.Ajouter("Composant", kImageComposant);
    // An address differs from one run to the next; without the flag it stays out, and trees can be
    // compared.
    if (pointeur)
        comp.Ajouter("Pointeur=" + foundation::TextePointeur(&c));
    for (int i = 1; i <= 4; ++i)
        comp.Ajouter("Champ:" + std::to_string(i) + ": " + c.TexteChampInfo(i));
    comp.Ajouter("Origine:" + foundation::TextePoint(c.Origine));
    comp.Ajouter("Divers: " + c.TexteDiversInfo());
    comp.Ajouter("Taille: " + TexteTailleComposant(c));
    Branche(comp, c.LPa, "pastilles:", "Pastille", kImagePastille,
            [](const model::TPastille& p) { return p.TexteInfo(true); });
    Branche(comp, c.LCo, "contours ligne:", "Contour", kImageContour,
            [](const model::TContour& o) { return o.TexteInfo(); });
    Branche(comp, c.LAr, "contours arc:", "Arc", kImageContour,
            [](const model::TArc& o) { return o.TexteInfo(); });
    Branche(comp, c.LZo, "contours fermés:", "Contour fermé", kImageZone,
            [](const model::TZoneDessin& o) { return o.TexteInfo(); });
    // Folio() counts from 0 and the label from 1: folio 0 reads "Folio 1".
    Branche(comp, c.LTe, "textes:", "Texte", kImageTexte, [](const model::TTexte& o) {
        return o.TexteInfo("Folio " + std::to_string(o.Folio() + 1));
    });
    return racine;
}

} // namespace footprint
