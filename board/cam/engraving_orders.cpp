/*
 * Turns an order list and its calculation parameters into lines of text and back. EcrireFichier
 * writes the sections "#Version", "#Param" and "#Ordre", then the end section; LireFichier loads
 * the file and LireLignes takes back only the parameters and the orders. Fields are known by their
 * position alone, so a writer and its reader must change together. A plain text listing and the
 * extent of the segments are also made here.
 */
#include "board/cam/engraving_orders.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/version.h"
#include "model/footprint_file.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace cam {

namespace {

std::string Champ(long long v) {
    return foundation::EntierEnTexte(v) + std::string(foundation::kCarChamp);
}

// The field as one of the `nombre` values of an enumeration, from its low
// byte; EConversion outside.
int Enumere(const foundation::TListeChamps& champs, int i, int nombre) {
    // The mask leaves 0 to 255, so one upper test is enough: -1 becomes 255 and is refused, while
    // 256 passes as 0.
    const int v = champs.Entier(i) & 0xFF;
    // The message counts fields from 1, the code from 0.
    if (v >= nombre)
        throw foundation::EConversion("Champ n° " + std::to_string(i + 1) + " : \"" + champs[i] +
                                      "\" n'est pas une valeur entière correcte.");
    return v;
}

} // namespace

// The order here is the index order of LireLigneParametres, which reads the first nine fields and
// ignores the three closing zeros.
std::string EcrireLigneParametres(const TParamCalcul& p) {
    return Champ(static_cast<int>(p.Face)) + Champ(p.Pastille.NbCoteCercle) +
           Champ(static_cast<int>(p.Segment.Methode)) + Champ(p.Segment.NbCote) +
           Champ(p.Segment.NvOptimisation) + Champ(p.Contour.Largeur) + Champ(p.Fraise.Diametre_G) +
           Champ(p.Fraise.Diametre_D) + Champ(p.Contour.ACtInterieur ? 1 : 0) + Champ(0) +
           Champ(0) + Champ(0);
}

void LireLigneParametres(std::string_view ligne, TParamCalcul& p) {
    const foundation::TListeChamps c = foundation::DecomposerLigne(ligne);
    // A short line is no error: it replaces p whole with the defaults, even the fields it does
    // hold.
    if (c.Count() < 9) {
        p = kParamCalculDefaut;
        return;
    }
    // Filled apart and copied at the end, so that an exception from a later field leaves p
    // untouched.
    TParamCalcul r;
    r.Face = static_cast<model::TFace>(Enumere(c, 0, 3));
    r.Pastille.NbCoteCercle = c.Entier(1);
    r.Segment.Methode = static_cast<TMethodeArrondi>(Enumere(c, 2, 3));
    r.Segment.NbCote = c.Entier(3);
    r.Segment.NvOptimisation = c.Entier(4);
    r.Contour.Largeur = c.Entier(5);
    r.Fraise.Diametre_G = c.Entier(6);
    r.Fraise.Diametre_D = c.Entier(7);
    r.Contour.ACtInterieur = (c.Entier(8) & 0xFF) != 0;
    p = r;
}

// The closing 0 is not read back: the constructor of TOrdre stops at the fifth field, Nature.
std::string EcrireLigneOrdre(const TOrdre& o) {
    return Champ(o.A1.X) + Champ(o.A1.Y) + Champ(o.A2.X) + Champ(o.A2.Y) +
           Champ(static_cast<int>(o.Nature)) + Champ(0);
}

// Nature must be 0 to 4 after the masking in Enumere; otherwise the exception leaves the
// constructor and no order is made.
TOrdre::TOrdre(std::string_view LigneFichier) {
    const foundation::TListeChamps c = foundation::DecomposerLigne(LigneFichier);
    A1 = {c.Entier(0), c.Entier(1)};
    A2 = {c.Entier(2), c.Entier(3)};
    Nature = static_cast<TNatureOrdre>(Enumere(c, 4, 5));
}

std::string TListOrdre::EcrireParamCalcul() const {
    return EcrireLigneParametres(ParamCalcul);
}

void TListOrdre::LireParamCalcul(std::string_view LigneFichier) {
    LireLigneParametres(LigneFichier, ParamCalcul);
}

void TListOrdre::EcrireFichier() const {
    foundation::TStringListFile l;
    l.Add(std::string(kMagicOrdre));
    l.Add(foundation::EnTeteSection("#Version"));
    l.Add(foundation::TexteVersionChamps());
    l.Add(model::TexteAuteur() + std::string(foundation::kCarChamp) + foundation::NomEditeur() +
          std::string(foundation::kCarChamp));
    l.Add(foundation::TexteVersion() + std::string(foundation::kCarChamp));
    l.Add(foundation::EnTeteSection("#Param"));
    l.Add(EcrireParamCalcul());
    // An empty list writes no "#Ordre" section at all, and LireLignes accepts a file without one.
    if (!ordres_.empty()) {
        l.Add(foundation::EnTeteSection("#Ordre"));
        for (const auto& o : ordres_)
            l.Add(EcrireLigneOrdre(*o));
    }
    l.Add(foundation::EnTeteSection(foundation::kSectionFin));
    l.SaveToFile(FileName);
}

void TListOrdre::LireFichier() {
    foundation::TStringListFile l;
    l.LoadFromFile(FileName);
    LireLignes(std::move(l));
}

// Takes the lines by value, so removing the blank ones does not touch the caller's copy unless it
// was moved in.
void TListOrdre::LireLignes(foundation::TStringListFile l) {
    l.SupprimerLigneVide();
    foundation::TStringList section;
    // The whole file is read before the list changes: a bad line leaves the
    // parameters and the orders as they were.
    TParamCalcul param = ParamCalcul;
    // Only the first line of the section counts. Without the section, or with an empty one, the
    // current parameters stay.
    if (foundation::LireSection("#Param", l, section) && section.Count() > 0)
        LireLigneParametres(section[0], param);
    std::vector<std::unique_ptr<TOrdre>> lus;
    if (foundation::LireSection("#Ordre", l, section))
        for (const std::string& ligne : section)
            lus.push_back(std::make_unique<TOrdre>(ligne));
    ParamCalcul = param;
    // The orders read go after those already held: a list of 3 that reads 5 ends with 8. A caller
    // that wants only the file's orders must start from an empty list.
    for (auto& o : lus)
        ordres_.push_back(std::move(o));
}

// The parameter hides the member of the same name, so the listing goes to the path given, which is
// also its first line. Orders are numbered from 0.
void TListOrdre::CreerTXT(const std::string& FileName) const {
    foundation::TStringListFile l;
    l.Add(FileName);
    l.Add("");
    for (size_t i = 0; i < ordres_.size(); ++i)
        l.Add(std::to_string(i) + " " + " " + ordres_[i]->TexteInfo());
    l.SaveToFile(FileName);
}

// Only segment orders count, by their end points, without the cutter's width. With no segment the
// result is TTaille's initial value.
foundation::TTaille TListOrdre::CalculerTaille() const {
    foundation::TTaille t;
    for (const auto& o : ordres_) {
        if (o->Nature != TNatureOrdre::naSegment)
            continue;
        // Both ends are tested because an order may run in any direction: from (30,20) to (10,50),
        // A2 has the smaller X and A1 the smaller Y.
        for (const TPoint& p : {o->A1, o->A2}) {
            t.Xmin = std::min(t.Xmin, p.X);
            t.Ymin = std::min(t.Ymin, p.Y);
            t.Xmax = std::max(t.Xmax, p.X);
            t.Ymax = std::max(t.Ymax, p.Y);
        }
    }
    return t;
}

} // namespace cam
