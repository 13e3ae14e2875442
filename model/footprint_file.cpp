/*
 * Writes and reads footprints, both as a bare body and as a whole file. On the way out,
 * EcrireCorps feeds one sequence of sections to a sink of text lines or of bytes, and
 * EcrireFichier puts the header lines in front. On the way in, LireLignesFichier checks the magic
 * line and the end header, drops empty lines while noting their numbers, and passes the rest to
 * LireCorps. LireCorps fills a separate component and hands it over at the end, so a failed read
 * leaves the target as it was. Errors pick up the section and line first, then the file name.
 */
#include "model/footprint_file.h"

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/version.h"
#include "model/champs.h"
#include "model/limits.h"

#include <utility>

namespace model {

using foundation::EnTeteSection;
using foundation::TListeChamps;
using foundation::TStringList;

namespace {

constexpr std::string_view kSectionVersion = "#Version";
constexpr std::string_view kSectionAutre = "#Autre";
constexpr std::string_view kSectionContour = "#Contour";
constexpr std::string_view kSectionArc = "#Arc";
constexpr std::string_view kSectionZone = "#ZoneDessin";
constexpr std::string_view kSectionPastille = "#Pastille";
constexpr std::string_view kSectionTexte = "#TexteCom";
// Lines of the "#Autre" section: origin, miscellany, four fields.
constexpr int kLignesAutre = 6;

// The author text, kept scrambled.
constexpr std::string_view kAuteurCrypte = "tiwf[%wjnqjyF";

// A footprint text: the text's own reader, then the fields it leaves out
// (the terminal drawing and the attribute of shorter lines), kept as read.
std::unique_ptr<TTexte> LireTexteComposant(const TListeChamps& c) {
    auto t = std::make_unique<TTexte>(c);
    // Each pair is read only when both its fields are there: fields 13 and 14 need a count of 15,
    // fields 15 and 16 a count of 17. A record of 16 fields thus gets its terminal and keeps the
    // attribute that the text's own reader left.
    if (c.Count() >= 15) {
        t->Borne_NU.Dessin_NU = EnumDuChamp<TDessinBorne_NU>(c, 13, 6);
        t->Borne_NU.InfoSurFil_NU = c[14];
    }
    if (c.Count() >= 17) {
        t->Attribut.Valeur = EnumDuChamp<TAttributTexte>(c, 15, kNbAttributTexte);
        t->Attribut.ID = c[16];
    }
    return t;
}

// The genre named when a file is refused as a whole.
constexpr std::string_view kGenreComposant = "d'empreinte";

} // namespace

std::string TexteAuteur() {
    return foundation::Decrypter(kAuteurCrypte);
}

std::unique_ptr<TComposant> LireFichierComposant(const std::string& chemin) {
    auto c = std::make_unique<TComposant>();
    // If reading throws, the unique_ptr frees the new component and the caller receives nothing.
    c->LireFichier(chemin);
    return c;
}

std::unique_ptr<TComposant> LireComposant(const std::vector<std::string>& lignes,
                                          const std::string& fichier) {
    auto c = std::make_unique<TComposant>();
    c->LireLignesFichier(lignes, fichier);
    return c;
}

// ---- Writing

template <class L> void TComposant::EcrireDivers(L& r) const {
    // The order is the file format: LireDivers fetches the same values by index, from 0 for ID to
    // 13 for TexteVisible. A value inserted in the middle would shift the ones behind it.
    const TDivers& d = Divers;
    AjouterChamp(r, d.ID);
    AjouterChamp(r, static_cast<int>(d.Face));
    AjouterChamp(r, d.ReserveI);
    AjouterChamp(r, d.Prix);
    AjouterChamp(r, d.NomFichier);
    AjouterChamp(r, d.NomType);
    AjouterChamp(r, d.Designator);
    AjouterChamp(r, static_cast<int>(d.Special));
    AjouterChamp(r, d.Fabriquant);
    AjouterChamp(r, d.Image);
    AjouterChamp(r, d.Commentaire);
    AjouterChamp(r, d.Trf.Orientation);
    AjouterChamp(r, d.Trf.Miroir2D ? 1 : 0);
    AjouterChamp(r, d.TexteVisible ? 1 : 0);
    // Closing field, index 14, which LireDivers does not read.
    AjouterChamp(r, 0);
}

// Mirrors LireChamp: text at 0, position at 1 and 2, visibility at 3, alignment at 4, and the font
// from 5 on.
template <class L> void TComposant::EcrireChamp(L& r, int index) const {
    const TChamp& c = Champ[index];
    AjouterChamp(r, c.Text);
    AjouterChamp(r, c.Pos.X);
    AjouterChamp(r, c.Pos.Y);
    AjouterChamp(r, c.Visible ? 1 : 0);
    AjouterChamp(r, c.AlignH);
    AjouterPolice(r, c.Police);
    AjouterChamp(r, 0);
}

template <class D> void TComposant::EcrireCorps(D& sortie) const {
    sortie.EnTete(kSectionAutre);
    sortie.Enregistrement([&](auto& l) { AjouterPoint(l, Origine); });
    sortie.Enregistrement([&](auto& l) { EcrireDivers(l); });
    // Fields count from 1. They are written even when empty, because the section must have 1 + 1 +
    // 4 = 6 lines for LireCorps to accept it.
    for (int i = 1; i <= 4; ++i)
        sortie.Enregistrement([&](auto& l) { EcrireChamp(l, i); });
    // LireCorps looks sections up by their header, so it does not depend on this order.
    EcrireEnregistrements(sortie, kSectionContour, LCo);
    EcrireEnregistrements(sortie, kSectionArc, LAr);
    EcrireEnregistrements(sortie, kSectionZone, LZo);
    EcrireEnregistrements(sortie, kSectionPastille, LPa);
    EcrireEnregistrements(sortie, kSectionTexte, LTe);
    sortie.EnTete(foundation::kSectionFin);
}
// The template's body stands in this file, so other units can link only against the sinks
// instantiated here. A new kind of sink needs its own line.
template void TComposant::EcrireCorps(TSortieLignes&) const;
template void TComposant::EcrireCorps(TSortieOctets&) const;

void TComposant::Ecrire(TStringList& slResult) const {
    TSortieLignes sortie(slResult);
    EcrireCorps(sortie);
}

void TComposant::EcrireFichier(const std::string& fName,
                               const foundation::TVersionLogiciel& v) const {
    // Comes before the file is touched, so a component refused here by an exception leaves an
    // existing file as it was.
    VerifierAvantEcriture(fName, [&] { VerifierCorps(*this); });
    TStringList sl;
    // Header: the magic line, the version section header, the version fields, author with
    // publisher, then the version text. The argument v shapes the third line alone; the fifth does
    // not take it.
    sl.Add(std::string(kMagicComposant));
    sl.Add(EnTeteSection(kSectionVersion));
    sl.Add(foundation::TexteVersionChamps(v));
    std::string auteur = TexteAuteur();
    auteur += foundation::kCarChamp;
    auteur += kEditeurFichier;
    auteur += foundation::kCarChamp;
    sl.Add(std::move(auteur));
    sl.Add(foundation::TexteVersion() + std::string(foundation::kCarChamp));
    Ecrire(sl);
    foundation::EcrireLignesFichier(fName, sl.Lignes());
}

// ---- Reading

void TComposant::LireDivers(std::string_view s) {
    const TChampsVue c(s);
    // Filled as a copy, so an exception on a bad field leaves Divers unchanged.
    TDivers d = Divers;
    d.ID = c.Entier(0);
    d.Face = EnumDuChamp<TFace>(c, 1, kNbFace);
    d.ReserveI = c.Entier(2);
    d.Prix = c.Entier(3);
    d.NomFichier = c[4];
    d.NomType = c[5];
    d.Designator = c[6];
    d.Special = EnumDuChamp<TSpecialKV>(c, 7, kNbSpecialKV);
    d.Fabriquant = c[8];
    d.Image = c[9];
    d.Commentaire = c[10];
    d.Trf.Orientation = c.Entier(11);
    // Short records take defaults. With 12 fields the mirror is off and the text visible; with 13
    // the mirror is read and the text is still visible.
    d.Trf.Miroir2D = c.Count() >= 13 ? c.Booleen(12) : false;
    d.TexteVisible = c.Count() >= 14 ? c.Booleen(13) : true;
    Divers = std::move(d);
}

void TComposant::LireChamp(int index, std::string_view s) {
    // The index is used as given, so the caller must keep it in range. LireCorps passes 1 to 4.
    TChamp& cible = Champ[index];
    const TChampsVue c(s);
    TChamp ch = cible;
    ch.Text = c[0];
    ch.Pos = {c.Entier(1), c.Entier(2)};
    ch.Visible = c.Booleen(3);
    ch.AlignH = c.Entier(4);
    ch.Police = foundation::PoliceDesChamps(c, 5);
    cible = std::move(ch);
}

namespace {

// A footprint body from lines of either kind (TStringList, TLignesVues).
template <class L>
void LireCorps(TComposant& cible, const L& slSource, const std::vector<int>* numerosLignes) {
    auto numero = [numerosLignes](int i) {
        if (numerosLignes != nullptr && i >= 0 && i < static_cast<int>(numerosLignes->size()))
            return (*numerosLignes)[static_cast<std::size_t>(i)];
        return i + 1;
    };

    // Everything is read into a separate component and taken over only
    // when the whole body has been read.
    TComposant lu;
    // Starts from the target's own values, because they are copied back at the end. Without this,
    // a body lacking "#Autre" would reset them to defaults.
    lu.AssignAutre(cible);

    // The record lines of the section read last.
    int nbLignes = 0;
    // Reads the named section, if present, handing each line and its index
    // in the section to parLigne; any error names the section and the line.
    // The lines are read where they are, up to the next header.
    auto lireSection = [&](std::string_view nom, auto&& parLigne) {
        // Reset before the search, so an absent section counts 0 lines and not those of the one
        // before.
        nbLignes = 0;
        const int entete = slSource.IndexOf(EnTeteSection(nom));
        if (entete < 0)
            return;
        // Any header closes the section. With the header at index 4 and the next at 8, fin is 8
        // and the section has 8 - 4 - 1 = 3 lines.
        int fin = entete + 1;
        while (fin < slSource.Count() && !IsEnTete(slSource[fin]))
            ++fin;
        if (fin == slSource.Count()) {
            // No header closes it: the section reader gives the error.
            try {
                // LireSection works on a TStringList, so the lines are copied here whichever kind
                // slSource is. If it raises no error, the lines up to the end of the source are
                // read as usual.
                TStringList source, lignes;
                for (int k = 0; k < slSource.Count(); ++k)
                    source.Add(std::string(slSource[k]));
                foundation::LireSection(nom, source, lignes);
            } catch (const foundation::EErreur& e) {
                throw ErreurSection(nom, numero(entete), e.what());
            }
        }
        nbLignes = fin - entete - 1;
        // An error in parLigne is rethrown with the section name and the number of the very line
        // being read.
        for (int k = 0; k < nbLignes; ++k)
            LireOuSignaler([&] { parLigne(k, slSource[entete + 1 + k]); },
                           [&](const std::string& cause) {
                               return ErreurSection(nom, numero(entete + 1 + k), cause);
                           });
    };

    lireSection(kSectionAutre, [&](int k, std::string_view l) {
        if (k == 0) {
            const TChampsVue c(l);
            const TPoint o{c.Entier(0), c.Entier(1)};
            VerifierPoint(o);
            lu.Origine = o;
        } else if (k == 1) {
            lu.LireDivers(l);
        } else if (k < kLignesAutre) {
            lu.LireChamp(k - 1, l);
            VerifierPoint(lu.Champ[k - 1].Pos);
        }
    });
    // Must stay ahead of the next lireSection call, which overwrites nbLignes. A missing section
    // is accepted, but one that is present with fewer than six lines is refused.
    if (const int entete = slSource.IndexOf(EnTeteSection(kSectionAutre));
        entete >= 0 && nbLignes < kLignesAutre)
        throw ErreurSection(kSectionAutre, numero(entete),
                            "La section compte " + std::to_string(nbLignes) +
                                " ligne(s) au lieu de " + std::to_string(kLignesAutre) + ".");

    lireSection(kSectionContour, [&](int, std::string_view l) {
        auto c = std::make_unique<TContour>(TChampsVue(l));
        // Checked inside the line handler, so that a refused object is reported with its own line.
        // The handlers below do the same.
        VerifierObjet(*c);
        lu.LCo.Add(std::move(c));
    });
    lireSection(kSectionArc, [&](int, std::string_view l) {
        auto a = std::make_unique<TArc>(TChampsVue(l));
        VerifierObjet(*a);
        lu.LAr.Add(std::move(a));
    });
    lireSection(kSectionZone, [&](int, std::string_view l) {
        auto z = std::make_unique<TZoneDessin>(std::string_view(l));
        VerifierObjet(*z);
        lu.LZo.Add(std::move(z));
    });
    lireSection(kSectionPastille, [&](int, std::string_view l) {
        auto p = std::make_unique<TPastille>(TChampsVue(l));
        VerifierObjet(*p);
        lu.LPa.Add(std::move(p));
    });
    lireSection(kSectionTexte, [&](int, std::string_view l) {
        auto t = LireTexteComposant(foundation::DecomposerLigne(l));
        VerifierObjet(*t);
        lu.LTe.Add(std::move(t));
    });

    // The target changes from here on. Its lists are not emptied first: the objects read are added
    // to them.
    cible.AssignAutre(lu);
    cible.LCo.Ajouter(std::move(lu.LCo));
    cible.LAr.Ajouter(std::move(lu.LAr));
    cible.LZo.Ajouter(std::move(lu.LZo));
    cible.LPa.Ajouter(std::move(lu.LPa));
    cible.LTe.Ajouter(std::move(lu.LTe));
}

} // namespace

// With a null numerosLignes, messages count the lines of slSource from 1.
void TComposant::Lire(const TStringList& slSource, const std::vector<int>* numerosLignes) {
    LireCorps(*this, slSource, numerosLignes);
}

void TComposant::Lire(const TLignesVues& slSource, const std::vector<int>* numerosLignes) {
    LireCorps(*this, slSource, numerosLignes);
}

void TComposant::LireFichier(const std::string& fName) {
    LireLignesFichier(foundation::DecouperLignes(LireTexteDocument(fName)), fName);
}

void TComposant::LireLignesFichier(const std::vector<std::string>& brutes,
                                   const std::string& fName) {
    // Only a file whose first line that is not empty is the footprint magic
    // line, and which holds an end header, is a footprint file; empty lines
    // count for nothing, as in the board files.
    const std::size_t premiere = IndicePremiereLigneNonVide(brutes);
    // Only the start of the line is compared, so text behind the magic words is accepted.
    if (premiere == brutes.size() || !brutes[premiere].starts_with(kMagicComposant)) {
        const int ligne = premiere < brutes.size() ? static_cast<int>(premiere) + 1
                                                   : std::max(static_cast<int>(brutes.size()), 1);
        throw ErreurPasDuGenre(fName, kGenreComposant, CausePremiereLigne(kMagicComposant), ligne);
    }
    bool fin = false;
    // Last section header seen before the end header, kept to name the section where a cut file
    // stops.
    int derniereEntete = -1;
    for (std::size_t i = 0; i < brutes.size() && !fin; ++i) {
        if (IsEnTeteFin(brutes[i]))
            fin = true;
        else if (foundation::IsEnTeteSection(brutes[i]))
            derniereEntete = static_cast<int>(i);
    }
    if (!fin) {
        // Both refusals below point at the last line of the file.
        const int derniere = static_cast<int>(brutes.size());
        if (derniereEntete < 0)
            throw ErreurPasDuGenre(fName, kGenreComposant, std::string(kCauseFinAbsente), derniere);
        // A file cut short: the section it stops in is named.
        throw ErreurFinInattendue(
            fName, TFinInattendue::Section,
            foundation::NomDeSection(brutes[static_cast<std::size_t>(derniereEntete)]), derniere);
    }
    // Empty lines are dropped; every other line keeps its number in the file.
    TStringList sl;
    // Runs parallel to sl, one number per kept line; LireCorps relies on the matching indexes.
    std::vector<int> numeros;
    for (std::size_t i = 0; i < brutes.size(); ++i)
        if (!brutes[i].empty()) {
            sl.Add(brutes[i]);
            numeros.push_back(static_cast<int>(i) + 1);
        }
    try {
        Lire(sl, &numeros);
    } catch (const ELectureDocument& e) {
        // LireCorps does not know the file, so its name is added here.
        throw ErreurDansFichier(fName, e);
    }
}

} // namespace model
