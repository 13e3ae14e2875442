/*
 * Turns a board into machine programs, in ISO or HPGL, and saves them as text files. A run checks
 * the settings and the board, computes the engraving paths into ordres_, then writes these as
 * rapid moves, plunges and cuts. Drilling, for ISO only, and the outline cut are built once and
 * appended to the lists that take them. The three-element arrays share one index, the side: flags,
 * paths, orders and lines must stay in step. All three lists receive text, but only those of the
 * chosen sides reach a file. Progress and errors go to one shared journal, emptied once the checks
 * have passed.
 */
#include "board/cam/machining_files.h"

#include "board/cam/drill_files.h"
#include "foundation/checked.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/component.h"
#include "model/pad.h"
#include "platform/file_bytes.h"

#include <algorithm>

namespace cam {

using foundation::AfficherMessage;
using foundation::ReelEnTexte;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TStringList;
using foundation::TTypeMessage;

namespace {

// The three operation names serve both as journal headings and as labels in the parameter list of
// the ISO programs, so a rewording shows in both places.
constexpr std::string_view kGravure = "Gravure ( Usinage du contour des pistes )";
constexpr std::string_view kPercage = "Perçage";
constexpr std::string_view kDetourage = "Détourage ( Découpe du circuit )";
constexpr std::string_view kConseilDRC =
    "Il est conseillé de réaliser une analyse DRC, afin de vérifier que les écarts "
    "pistes/pistes et pistes/pastilles soient suffisants.";
constexpr std::string_view kDoublon = "Un même outil est utilisé pour des usinages différents: ";

// Millimetres of a length in hundredths, two decimals at most.
std::string Mm(int64_t v) {
    // The division is done in floating point to keep the fraction: 250 is two and a half
    // millimetres, and an integer division would drop the half.
    return ReelEnTexte(static_cast<double>(v) / 100, 2);
}

std::string Hauteur(int32_t hs) {
    return "Z" + Mm(hs);
}

// Depths are held as positive numbers and the sign is added in the text: 200 gives Z-2, where
// Hauteur gives Z2 for the same value. A negative depth would come out with two minus signs.
std::string Profondeur(int32_t z) {
    return "Z-" + Mm(z);
}

// The side's name in the report: wording 3 for copper and component side,
// the silkscreen's name, capitalised.
std::string NomFace(model::TFace f) {
    return foundation::PremiereLettreMajuscule(
        model::TexteFace(f, f == model::TFace::fIm ? 2 : 3, true));
}

// Every method here writes to the same journal page. LignesISO and LignesHPGL empty it after their
// checks, so anything logged before that point in a run is lost.
foundation::TPageJournal& Journal() {
    return foundation::HTMLJournal();
}

void JournalDoublon(std::string_view usinages, int32_t outil) {
    auto& j = Journal();
    j.LigneVide();
    j.Texte(kDoublon, foundation::kCouleurRougeJournal, platform::fsBold);
    j.Texte(usinages, foundation::kCouleurRougeJournal, 0);
    j.Texte("Outil concerné:  " + std::to_string(outil), foundation::kCouleurRougeJournal, 0);
}

// The message names neither the tool nor the operations and sends the user to the journal, so each
// call needs a JournalDoublon entry in the same run.
void AvertirDoublon() {
    AfficherMessage(std::string(kDoublon) + "\rConsulter le Journal pour plus de détails.");
}

} // namespace

// Text that fits gives a line of 71 characters: 70 after padding, then the closing bracket. The
// brackets of successive lines therefore fall in one column.
std::string LigneParametre(std::string_view texte) {
    // Brackets in place of parentheses: a ")" would end the comment.
    return foundation::CompleterEspaces("( " + TexteCommentaireISO(texte) + " ", 70) + ")";
}

MachiningWriter::MachiningWriter(const model::TVardo& vd, TReglagesUsinage reglages)
    : vd_(vd), r_(std::move(reglages)) {}

// ---- Text forms

std::string MachiningWriter::TexteHPGLPosition(TPoint p) const {
    // The point goes into the machining frame before it is scaled, because origin and mirrors are
    // expressed in board units, not in plotter steps.
    const TPoint q = RepereUsinagePoint(p, r_.RepereUsinage);
    const double pas = r_.FAOD.HPGL.Pas;
    auto texte = [&](int32_t v) {
        // Pas is a number of steps per millimetre and v is in hundredths of a millimetre. With Pas
        // = 40, v = 250 gives 250 * 40 / 100 = 100 steps. Without rounding, up to three decimals
        // are kept.
        const double x = v * pas / 100;
        return r_.FAOD.HPGL.Arrondir ? std::to_string(foundation::Arrondi(x)) : ReelEnTexte(x, 3);
    };
    return texte(q.X) + " " + texte(q.Y);
}

// Kind 0 is a rapid move; any other value is a cut. No feed is written, so a G01 from here runs at
// the last feed the program set. After a plunge with its own feed, use LigneISOAvancePosition
// instead.
std::string MachiningWriter::LigneISODeplacement(int kind, TPoint p) const {
    return (kind == 0 ? "G00 " : "G01 ") + TexteISOPosition(p, r_.RepereUsinage);
}

std::string MachiningWriter::LigneISOAvancePosition(int32_t f, TPoint p) const {
    return "G01 " + TexteISOAvance(f) + " " + TexteISOPosition(p, r_.RepereUsinage);
}

// The caller passes z ready made by Profondeur or Hauteur. The feed given here stays in force for
// the moves that follow until another F word replaces it.
std::string MachiningWriter::LigneISOAvanceZ(int32_t f, const std::string& z) {
    return "G01 " + TexteISOAvance(f) + " " + z;
}

// Marks the start of an operation with three comment lines, the middle one carrying the text. Its
// 69 padded characters plus two brackets give the same 71-character width as LigneParametre.
void MachiningWriter::CommentaireBloc(TStringList& sl, std::string_view texte) {
    const std::string vide(70, ' ');
    ISOCommentaire(sl, vide);
    sl.Add("(" + foundation::CompleterEspaces(TexteCommentaireISO(texte), 69) + ")");
    ISOCommentaire(sl, vide);
}

void MachiningWriter::EcrireMagasinISO(TStringList& sl) const {
    using foundation::CompleterEspaces;
    ISOCommentaire(sl, std::string(70, ' '));
    ISOCommentaire(sl, CompleterEspaces("   Magasin des outils", 69));
    ISOCommentaire(sl, std::string(70, ' '));
    // Tools are numbered from 1 in the programs but stored from 0, so T1 is Outil[0] and T30 is
    // Outil[29]. The array must hold at least 30 entries.
    for (int n = 1; n <= 30; ++n) {
        const model::T1Outil_P& o = r_.FAOP2.Outil[static_cast<std::size_t>(n - 1)];
        // The columns take 5 + 15 + 15 + 15 characters after one leading space, 51 in all, and the
        // outer padding brings the line to 69. A wider column has to stay within that total to
        // keep the closing brackets aligned.
        ISOCommentaire(
            sl, CompleterEspaces(" " + CompleterEspaces("T" + std::to_string(n), 5) +
                                     CompleterEspaces(Mm(o.Diam) + " " + "mm", 15) +
                                     CompleterEspaces(ReelEnTexte(o.VDep, 2) + " " + "mm/mn", 15) +
                                     CompleterEspaces(ReelEnTexte(o.VRot, 2) + " " + "tr/mn", 15),
                                 69));
    }
}

// Writes the settings of the run as comment lines, so the file itself tells how it was made. The
// machine ignores them. An operation that is switched off shows only as "non" in the first list,
// and its detailed section is left out.
void MachiningWriter::EcrireParametresISO(TStringList& sl) const {
    const model::TISOOption& iso = r_.FAOD.ISO;
    // Each line of this list passes through here, apart from the tool table, which
    // EcrireMagasinISO formats itself. Brackets inside a label such as kGravure are thus converted
    // before they could close the comment early.
    auto ligne = [&](std::string_view t) { sl.Add(LigneParametre(t)); };
    auto section = [&](std::string_view nom) {
        const std::string tirets(52, '-');
        ligne(tirets);
        ligne("   >> Onglet: " + std::string(nom));
        ligne(tirets);
    };
    auto titre = [&](std::string_view t) { ligne(std::string(t) + ":"); };
    auto coche = [&](std::string_view t, bool b) {
        ligne(std::string(t) + ": " + (b ? "oui" : "non"));
    };
    auto mm = [&](std::string_view t, int32_t v) { ligne(std::string(t) + ": " + Mm(v) + " mm"); };
    auto entier = [&](std::string_view t, int32_t v, std::string_view unite) {
        ligne(std::string(t) + ": " + std::to_string(v) +
              (unite.empty() ? "" : " " + std::string(unite)));
    };
    const std::string optionIso = "Option ( ISO )";

    ligne("");
    ligne("Liste des paramètres utilisés");
    ligne("");
    section("ISO");
    titre("Création d'un fichier d'usinage au format ISO");
    titre("Usinage à réaliser");
    coche(kGravure, r_.Gravure);
    coche(kPercage, r_.Percage);
    coche(kDetourage, r_.Detourage);
    ligne("");
    if (r_.Gravure) {
        section(optionIso + " / " + "Gravure");
        titre(kGravure);
        mm("Hauteur de sécurité", iso.G_Hs);
        mm("Profondeur de gravure", iso.G_Zgra);
        titre("Fraise");
        entier("Numéro de l'outil", iso.G_NOutil, "");
        ligne("Diamètre: " + Mm(r_.ParamCalcul.Fraise.Diametre_G) + " mm");
        entier("Vitesse de déplacement", iso.G_Vitesse_Dep, "mm / mn");
        entier("Vitesse de rotation", iso.G_Vitesse_Rot, "tr / mn");
        ligne("");
    }
    if (r_.Percage) {
        section(optionIso + " / " + "Perçage");
        titre("Percage");
        ligne("Hauteur de sécurité: " + Mm(r_.FAOP2.Hs) + " mm");
        mm("Profondeur", r_.FAOP2.Zper);
        titre("Option");
        coche("Reduire les trajets d'usinage", r_.ReduireTrajets);
        coche("Perçage avec une fraise droite", r_.FraiseDroite);
        EcrireMagasinISO(sl);
        ligne("");
    }
    if (r_.Detourage) {
        section(optionIso + " / " + "Détourage");
        titre(kDetourage);
        mm("Hauteur de sécurité", iso.D_Hs);
        mm("Profondeur de détourage", iso.D_Zdet);
        titre("Broche");
        entier("Numéro de l'outil", iso.D_NOutil, "");
        ligne("Diamètre outil: " + Mm(r_.ParamCalcul.Fraise.Diametre_D) + " mm");
        titre("Broche ( Vitesse )");
        entier("Déplacement ( Usinage )", iso.D_Vitesse_Dep_Usi, "mm / mn");
        // This descent feed is not used by the outline cut alone: in the standard form,
        // CheminGravure plunges with it too.
        entier("Déplacement ( Descente )", iso.D_Vitesse_Dep_Z, "mm / mn");
        entier("Rotation", iso.D_Vitesse_Rot, "tr / mn");
        ligne("");
    }
    section(optionIso + " / " + "Fin d'usinage");
    ligne("Position de fin d'usinage / En fin d'usinage, aller à::");
    mm("X", iso.D_PosFin_X);
    mm("Y", iso.D_PosFin_Y);
    ligne("");
    section("Option ( Commun )");
    titre("Origine");
    switch (r_.Origine) {
    case TOrigineUsinage::poBasGau:
        ligne("En bas à gauche du vardo");
        break;
    case TOrigineUsinage::poUser:
        ligne("Origine du repère");
        break;
    case TOrigineUsinage::poInterne:
        ligne("Origine interne de korvalin");
        break;
    }
    titre("Miroir");
    coche("Miroir X ( P/r axe Y )", r_.RepereUsinage.X.Miroir_Simple);
    coche("Miroir X ( P/r centre des bordures )", r_.RepereUsinage.X.Miroir_CentreBo);
    coche("Miroir Y ( Sens Y positif vers le haut )", r_.RepereUsinage.Y.PosHaut);
    titre("Implantation");
    mm("Epaisseur des contours", r_.FAOD.EppContour);
    titre("Dossier ( Destination )");
    switch (r_.Destination) {
    case TDestinationUsinage::dDossierUsinage:
        ligne("Dossier Usinage: " + r_.LibelleDestination);
        break;
    case TDestinationUsinage::dDossierVardo:
        ligne("Dossier du vardo: " + r_.LibelleDestination);
        break;
    case TDestinationUsinage::dEmplacementDemande:
        ligne("Emplacement demandé");
        break;
    }
    titre("Vérification");
    coche("Signaler les doublons d'outils", r_.SignalerDoublons);
    titre("Commentaires dans les fichiers ISO");
    coche("Commenter les opérations", r_.Commenter);
    coche("Inclure un en-tête", r_.EnTete);
    coche("Inclure les paramètres ISO au début ", r_.ParametresISO);
    ligne("");
}

// ---- Checks

bool MachiningWriter::VerifierAvantUsinage(bool sidesHPGL) const {
    // The result is true when the run must stop, either because something is refused or because
    // the user declines, and false when it may go on. Only the ISO run needs at least one
    // operation: the HPGL run always engraves, so the three switches do not matter to it.
    if (!sidesHPGL && !r_.Gravure && !r_.Percage && !r_.Detourage) {
        AfficherMessage("Il faut inclure la gravure, le perçage ou le détourage");
        return true;
    }
    const std::array<bool, 3>& faces = sidesHPGL ? r_.FacesHPGL : r_.FacesISO;
    // Each chosen side must pass, and the first refusal ends the run before anything is computed
    // or the journal is emptied.
    for (std::size_t i = 0; i < 3; ++i)
        if (faces[i] && !model::OKForGravix(vd_, kFacesUsinage[i]))
            return true;
    // The question below concerns tracks on the two copper sides. With neither chosen, there is
    // nothing to ask.
    if (!faces[0] && !faces[1])
        return false;
    // Counts the segments that are neither horizontal nor vertical. Both copper sides are counted
    // even if only one is chosen, as the message shows both figures.
    const int a = vd_.ListS.NbniHniV(model::TFace::fCu);
    const int b = vd_.ListS.NbniHniV(model::TFace::fCo);
    if (a + b > 0 && r_.ParamCalcul.Segment.Methode == TMethodeArrondi::maBoutDroit) {
        const std::string texte =
            std::string("Ce vardo comporte des segments ni horizontaux, ni verticaux\ret "
                        "l'approximation des extrémités des segments est \" bouts droits \".\r\r") +
            model::TexteFace(model::TFace::fCu, 2, true) + ": " + " Nb de segment" + ": " +
            std::to_string(a) + "\r" + model::TexteFace(model::TFace::fCo, 2, true) + ": " +
            " Nb de segment" + ": " + std::to_string(b) + "\r\r" +
            "Dans ce cas, des erreurs de raccord peuvent se produire." + "\r" +
            "La méthode \" Arrondi 1 \" est conseillée." + "\r\rPoursuivre  ?";
        // Any answer other than Oui, including closing the box if that gives another reply, stops
        // the run.
        if (AfficherMessage(texte, TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) !=
            TReponseMessage::Oui)
            return true;
    }
    return false;
}

// ---- Paths

bool MachiningWriter::CalculerOrdresDetourage(TListOrdre& cible, bool journal) const {
    // Works on copies of the borders, because OptimiserUsinage rearranges the list it is called on
    // and the board must keep its own. The copies become orders, CalculerDetourage changes these
    // in place, and the result is moved to cible. False means the user declined after an error:
    // cible is then untouched and the callers leave the outline out.
    model::TListBor bordure;
    for (const model::TBordure* b : vd_.ListB) {
        auto copie = std::make_unique<model::TBordure>();
        copie->Assign(*b);
        bordure.Add(std::move(copie));
    }
    // Has to run before the orders are made, since they take their sequence and their end points
    // from this list.
    bordure.OptimiserUsinage();
    TListOrdre l;
    l.ParamCalcul = r_.ParamCalcul;
    for (const model::TBordure* b : bordure)
        l.Ajouter(std::make_unique<TOrdre>(b->A1, b->A2, TNatureOrdre::naBordure));
    TErreurDet erreur;
    CalculerDetourage(l, erreur);
    // An error does not end the calculation by itself. If the user accepts, whatever orders l
    // holds at this point are handed over, hence the warning that the outline may be wrong or
    // absent.
    if (erreur.Presente) {
        const int code = static_cast<int>(erreur.Code);
        const std::string t1 =
            "Erreur lors du calcul du détourage: \r( Code de l'erreur: " + std::to_string(code) +
            " )" + "\r\r" +
            TexteErreurDetourage(erreur.Code,
                                 "( " + Mm(r_.ParamCalcul.Fraise.Diametre_D) + " " + "mm" + " )");
        if (journal) {
            auto& j = Journal();
            j.Texte(t1, foundation::kCouleurRougeJournal, platform::fsBold);
            j.Texte("Le détourage est donc FAUX ou ABSENT", foundation::kCouleurRougeJournal,
                    platform::fsBold);
            j.LigneVide();
        }
        if (AfficherMessage(t1 + "\r\rPoursuivre malgré tout  ?" + "\r\r" + "( " +
                                "Le détourage sera alors FAUX ou ABSENT" + " )",
                            TTypeMessage::Avertissement,
                            TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
            return false;
    }
    // Ownership of each order passes to cible, which leaves null pointers in l; l must not be read
    // after this loop. The nature is set again so that every order handed over counts as a border.
    for (auto& o : l.Ordres()) {
        o->Nature = TNatureOrdre::naBordure;
        cible.Ajouter(std::move(o));
    }
    return true;
}

// Fills ordres_ for the chosen sides. The other lists are emptied as well, so no path from an
// earlier run survives. LignesISO asks for the nearest-neighbour ordering to shorten the rapid
// moves; LignesHPGL keeps the order in which the contours were computed.
void MachiningWriter::CalculerGravure(const std::array<bool, 3>& faces, bool optimiser) {
    for (std::size_t i = 0; i < 3; ++i) {
        ordres_[i].Vider();
        if (!faces[i])
            continue;
        // A copy is changed for each side, so the contour width set for the silkscreen does not
        // leak into the next side or into r_.
        TParamCalcul p = r_.ParamCalcul;
        p.Face = kFacesUsinage[i];
        if (p.Face == model::TFace::fIm)
            p.Contour.Largeur = r_.FAOD.EppContour;
        // Calcul_Gravure reads the side and the cutter from the list's own ParamCalcul, so this
        // assignment has to come before the call.
        ordres_[i].ParamCalcul = p;
        ordres_[i].Calcul_Gravure(vd_);
        if (optimiser)
            TListBlocOrdre().Optimiser_en_PPV(ordres_[i]);
        Journal().Texte("Calcul gravure: " + NomFace(p.Face), platform::clBlack, platform::fsBold);
    }
    // Hidden once after the last side rather than after each, so the wait window does not flicker
    // between two calculations.
    foundation::FenetreAttente().Cacher();
}

// Writes the path of one side, starting with the tool already lifted by the caller and ending with
// it lifted. Each contour is expected to be followed by a naCoupure order, including the last one:
// the A2 of the very last order is not written.
void MachiningWriter::CheminGravure(TStringList& sl, const TListOrdre& l) const {
    const int n = l.Count();
    if (n == 0)
        return;
    const model::TISOOption& iso = r_.FAOD.ISO;
    const std::string zg = Hauteur(iso.G_Hs), dg = Profondeur(iso.G_Zgra);
    // The standard form plunges at the descent feed and cuts at the lateral
    // feed again after each plunge.
    bool avanceAReprendre = false;
    // A feed stays in force until changed, so the slow descent feed would also govern the next
    // cut. The flag makes couper state the engraving feed once, on the first cut after a plunge;
    // later cuts need only a position. The other form writes no feed here and keeps the one given
    // at the tool change.
    auto plonger = [&] {
        if (Standard()) {
            sl.Add(LigneISOAvanceZ(iso.D_Vitesse_Dep_Z, dg));
            avanceAReprendre = true;
        } else {
            sl.Add("G01 " + dg);
        }
    };
    auto couper = [&](TPoint p) {
        if (avanceAReprendre) {
            sl.Add(LigneISOAvancePosition(iso.G_Vitesse_Dep, p));
            avanceAReprendre = false;
        } else {
            sl.Add(LigneISODeplacement(1, p));
        }
    };
    TPoint dernier = l.Ordre(0).A1;
    sl.Add(LigneISODeplacement(0, dernier));
    plonger();
    // Order 0 only supplies the starting point; its segment is cut by the A1 test of order 1. With
    // (0,0)-(10,0) then (10,0)-(10,10), the tool goes down at (0,0), order 1 finds its A1 differs
    // from dernier and cuts to (10,0), then to (10,10).
    for (int i = 1; i < n; ++i) {
        const TOrdre& o = l.Ordre(i);
        if (o.Nature != TNatureOrdre::naSegment)
            continue;
        if (o.A1 != dernier)
            couper(o.A1);
        if (i < n - 1) {
            // A cut order with another contour behind it lifts the tool, moves to that contour's
            // first point, two orders further on, and plunges. The bound n - 2 keeps i + 2 inside
            // the list; after the last contour only the final lift follows.
            if (l.Ordre(i + 1).Nature == TNatureOrdre::naCoupure && i < n - 2) {
                couper(o.A2);
                sl.Add("G00 " + zg);
                dernier = l.Ordre(i + 2).A1;
                sl.Add(LigneISODeplacement(0, dernier));
                plonger();
            } else {
                couper(o.A2);
                dernier = o.A2;
            }
        }
    }
    sl.Add("G00 " + zg);
}

// Writes the outline with a feed on every cutting line. It leaves the cutter down at the last
// point, so the caller has to lift it before any other move.
void MachiningWriter::CheminDetourage(TStringList& sl, const TListOrdre& l) const {
    const int n = l.Count();
    if (n == 0)
        return;
    const model::TISOOption& iso = r_.FAOD.ISO;
    const std::string zd = Hauteur(iso.D_Hs), dd = Profondeur(iso.D_Zdet);
    if (Standard())
        sl.Add("G00 " + zd);
    TPoint dernier = l.Ordre(0).A1;
    sl.Add(LigneISODeplacement(0, dernier));
    sl.Add(LigneISOAvanceZ(iso.D_Vitesse_Dep_Z, dd));
    for (int i = 0; i < n; ++i) {
        const TOrdre& o = l.Ordre(i);
        // In a continuous run an order's A2 is not written at once: the A1 of the next order is
        // the same point and does it. With (0,0)-(10,0) then (10,0)-(10,10), order 0 writes
        // nothing, and order 1 writes (10,0) and, being last, (10,10).
        if (o.A1 != dernier)
            sl.Add(LigneISOAvancePosition(iso.D_Vitesse_Dep_Usi, o.A1));
        // A gap between two orders means separate outlines. The A2 must be cut here, before the
        // lift, because the next order starts elsewhere and would not write it.
        if (i < n - 1 && o.A2 != l.Ordre(i + 1).A1) {
            sl.Add(LigneISOAvancePosition(iso.D_Vitesse_Dep_Usi, o.A2));
            sl.Add("G00 " + zd);
            dernier = l.Ordre(i + 1).A1;
            sl.Add(LigneISODeplacement(0, dernier));
            sl.Add(LigneISOAvanceZ(iso.D_Vitesse_Dep_Z, dd));
        }
        if (i == n - 1)
            sl.Add(LigneISOAvancePosition(iso.D_Vitesse_Dep_Usi, o.A2));
    }
}

// Builds the drilling program once and appends it to the two copper sides if chosen; the third
// list gets no holes. The caller sets introduction only when no earlier part has written the
// opening lines. Missing tools are reported in the journal and in resultat, but do not stop the
// run.
void MachiningWriter::LignesPercage(std::array<TStringList, 3>& listes, bool introduction,
                                    TResultatUsinage& resultat) const {
    auto& j = Journal();
    j.SousTitre("Calcul en cours: ", kPercage);
    TOptionPercage o;
    o.AddCommentaire = r_.Commenter;
    o.AddIntroduction = introduction;
    o.Hs = r_.FAOP2.Hs;
    o.ZPer = r_.FAOP2.Zper;
    o.IndexMagasinOutil_P = 2;
    o.Format = TFormatUsinage::fISO;
    o.Trier.CourtChemin = r_.ReduireTrajets;
    o.Trier.Origine = r_.RepereUsinage.Origine;
    // A straight cutter used for the holes is the outline cutter, with its diameter and its
    // cutting feed.
    o.FraiseDroite = {r_.FraiseDroite, r_.ParamCalcul.Fraise.Diametre_D,
                      r_.FAOD.ISO.D_Vitesse_Dep_Usi};
    o.IsoLignesAnciennes = r_.IsoLignesAnciennes;
    model::TOption options;
    options.FAOP2 = r_.FAOP2;
    options.FAOD = r_.FAOD;
    TListTrou trous;
    // Init gathers the holes with all the options, so o and options must be complete by now.
    // GenererFichier then writes the lines, and the lists of missing and used tools are read after
    // it.
    trous.Init(vd_, TFiltrePastille{}, o, r_.RepereUsinage, options);
    TStringList sl;
    if (r_.Commenter)
        CommentaireBloc(sl, " --> PERCAGE");
    trous.GenererFichier(sl, vd_.FileName, r_.Moment.value_or(std::tm{}));

    resultat.OutilsNonDispo = trous.LOutilNonDispo;
    if (!trous.LOutilNonDispo.empty()) {
        AfficherMessage("Il manque au moins un outil de perçage ( Forêt ): \r\rConsulter le "
                        "Journal pour plus de détails.");
        for (int32_t d : trous.LOutilNonDispo) {
            j.Texte("Outil non disponible pour le diamètre:  " + Mm(d) + " " + "mm",
                    foundation::kCouleurRougeJournal, platform::fsBold);
            j.LigneVide();
            j.Texte("Liste des pastilles concernées: ", platform::clBlack, platform::fsBold);
            TStringList pads;
            for (const model::TComposant* c : vd_.ListC)
                c->InfoTrouPercage(d, pads);
            for (const std::string& l : pads)
                j.Texte(l);
        }
    }
    if (r_.SignalerDoublons) {
        std::vector<int32_t> outils;
        trous.GetListeOutil(outils);
        bool doublon = false;
        // Reports one operation that shares its tool with the drilling. The range 1 to 30 is
        // checked before Outil[outil - 1] is read, since the number comes from the settings. Tool
        // 3 with Diam = 100 in Outil[2] gives "( 1 mm )" at the end of the text.
        auto verifier = [&](bool actif, int32_t outil, std::string_view usinages) {
            if (!actif || std::find(outils.begin(), outils.end(), outil) == outils.end() ||
                outil < 1 || outil > 30)
                return;
            JournalDoublon(std::string(usinages) +
                               Mm(r_.FAOP2.Outil[static_cast<std::size_t>(outil - 1)].Diam) + " " +
                               "mm" + " )",
                           outil);
            doublon = true;
        };
        verifier(r_.Gravure, r_.FAOD.ISO.G_NOutil, "Usinages: Gravure et perçage ( ");
        verifier(r_.Detourage, r_.FAOD.ISO.D_NOutil, "Usinages: Détourage et perçage ( ");
        // The message box comes after both checks, so two clashes give two journal entries but a
        // single box.
        if (doublon)
            AvertirDoublon();
    }
    for (std::size_t i = 0; i < 2; ++i)
        if (r_.FacesISO[i])
            for (const std::string& l : sl)
                listes[i].Add(l);
}

// ---- ISO

std::array<TStringList, 3> MachiningWriter::LignesISO(TResultatUsinage& resultat) {
    // Each list is built in the order it will run: header, parameters, engraving, drilling,
    // outline, end. If the checks fail, Arrete is set and the lists stay empty.
    std::array<TStringList, 3> listes;
    if (VerifierAvantUsinage()) {
        resultat.Arrete = true;
        return listes;
    }
    // A reference into r_, not a copy: the engraving diameter stored on the next line stays in the
    // writer's settings, where the later steps read them.
    model::TISOOption& iso = r_.FAOD.ISO;
    iso.G_DOutil = r_.ParamCalcul.Fraise.Diametre_G;
    const TFormeISO forme{r_.IsoLignesAnciennes};
    auto& j = Journal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd_.FileName, "Création de fichiers ISO");
    j.LigneVide();
    if (r_.SignalerDoublons && !r_.Percage && r_.Gravure && r_.Detourage &&
        iso.G_NOutil == iso.D_NOutil) {
        AvertirDoublon();
        JournalDoublon("Usinages: Gravure et détourage", iso.G_NOutil);
    }
    for (TStringList& l : listes) {
        // Header and parameters are only comments, so they may stand before the opening lines that
        // set the units.
        if (r_.EnTete)
            ISOEnTete(l, "Korvalin", vd_.FileName, r_.Moment.value_or(MomentLocal()));
        if (r_.ParametresISO)
            EcrireParametresISO(l);
        // Units, distances and plane before any move.
        if (Standard())
            ISOIntroduction(l, forme);
    }
    // Needed even when engraving is off, as CalculerGravure, which also empties the lists, is not
    // called then.
    for (TListOrdre& o : ordres_)
        o.Vider();

    if (r_.Gravure) {
        j.Texte("Diamètre de la fraise: " + Mm(r_.ParamCalcul.Fraise.Diametre_G) + " " + "mm",
                platform::clBlack, platform::fsBold);
        j.SousTitre("Calcul en cours: ", kGravure);
        j.Texte(kConseilDRC);
        j.LigneVide();
        CalculerGravure(r_.FacesISO, true);
        for (std::size_t i = 0; i < 3; ++i) {
            TStringList& l = listes[i];
            if (r_.Commenter)
                CommentaireBloc(l, " --> GRAVURE");
            // In this form the opening lines belong to the first operation. With engraving on they
            // are written here; otherwise LignesPercage gets introduction = true and has them
            // written.
            if (!Standard())
                ISOIntroduction(l, forme);
            ISOChangerOutilFS(l, iso.G_NOutil, iso.G_Vitesse_Dep, iso.G_Vitesse_Rot, forme);
            // The lift comes before the move to the origin and on a line of its own, so the tool
            // does not travel sideways while still low. The other form gives both in one line.
            if (Standard()) {
                l.Add("G00 " + Hauteur(iso.G_Hs));
                l.Add("G00 X0 Y0");
            } else {
                l.Add("G00 X00 Y00 " + Hauteur(iso.G_Hs));
            }
            if (r_.FacesISO[i])
                CheminGravure(l, ordres_[i]);
        }
    }
    // Only the copper sides take holes, so with the silkscreen alone the whole calculation, and
    // its messages, are skipped.
    if (r_.Percage && (r_.FacesISO[0] || r_.FacesISO[1]))
        LignesPercage(listes, !r_.Gravure && !Standard(), resultat);
    if (r_.Detourage && !vd_.ListB.IsVide()) {
        j.SousTitre("Calcul en cours: ", kDetourage);
        TListOrdre detourage;
        detourage.ParamCalcul = r_.ParamCalcul;
        if (CalculerOrdresDetourage(detourage, true) && detourage.Count() > 0) {
            TStringList sl;
            if (r_.Commenter)
                CommentaireBloc(sl, " --> DETOURAGE");
            ISOChangerOutilS(sl, iso.D_NOutil, iso.D_Vitesse_Rot, forme);
            CheminDetourage(sl, detourage);
            for (TStringList& l : listes)
                for (const std::string& s : sl)
                    l.Add(s);
        }
        j.StopTime();
    }
    const int32_t h = r_.Percage ? std::max({iso.G_Hs, r_.FAOP2.Hs, iso.D_Hs}) : iso.G_Hs;
    for (TStringList& l : listes) {
        // This lift must precede the end position, because CheminDetourage leaves the cutter down
        // in the material. With drilling on, the largest of the three heights is taken: 200, 500
        // and 300 give Z5.
        l.Add("G00 " + Hauteur(h));
        ISOConclusionPoint(l, {iso.D_PosFin_X, iso.D_PosFin_Y});
    }
    return listes;
}

// Nothing is saved when the checks stopped the run; the result then has Arrete set and no file
// names. Otherwise it tells which files were created and which failed.
TResultatUsinage MachiningWriter::GenererISO() {
    TResultatUsinage resultat;
    const std::array<TStringList, 3> listes = LignesISO(resultat);
    if (resultat.Arrete)
        return resultat;
    Journal().LigneVide();
    Enregistrer(TGenreUsinage::guISO, listes, r_.FichiersISO, r_.FacesISO, resultat);
    Journal().TerminerFin(true);
    return resultat;
}

// ---- HPGL

std::array<TStringList, 3> MachiningWriter::LignesHPGL(TResultatUsinage& resultat) {
    // Same course as LignesISO without drilling. Cuts are pen-down moves (PD) and lifts pen-up
    // moves (PU), so there are no depths or feeds to write.
    std::array<TStringList, 3> listes;
    // The same checks as the ISO programs: a board the engraving cannot
    // handle is not engraved in HPGL either.
    if (VerifierAvantUsinage(true)) {
        resultat.Arrete = true;
        return listes;
    }
    auto& j = Journal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd_.FileName, "Création de fichiers HPGL");
    j.LigneVide();
    j.Texte(kConseilDRC);
    j.LigneVide();
    j.Texte("Diamètre de la fraise: " + Mm(r_.ParamCalcul.Fraise.Diametre_G) + " " + "mm",
            platform::clBlack, platform::fsBold);
    j.SousTitre("Calcul en cours: ", kGravure);
    j.Texte(kConseilDRC);
    j.LigneVide();
    CalculerGravure(r_.FacesHPGL, false);
    j.LigneVide();
    // IN resets the plotter and SP selects the pen, here the tool. This comes first in each list,
    // since an IN placed later would undo the settings before it.
    for (TStringList& l : listes)
        l.Add("IN;SP" + std::to_string(r_.FAOD.HPGL.NOutil));
    // The pen's place as written: a pen-down move to the step it stands on
    // (two vertices rounded to the same 1/40 mm) is no move, and is left out.
    std::string position;
    auto pd = [&](TStringList& l, TPoint p, const char* fin) {
        std::string t = TexteHPGLPosition(p);
        // The comparison is made on the written text, after rounding. With 40 steps per
        // millimetre, 250 and 251 give 100 and 100.4, both written 100, so the second move is
        // dropped.
        if (t == position)
            return;
        l.Add("PD " + t + fin);
        position = std::move(t);
    };
    // A pen-up move is written even if the place is unchanged, since it also lifts the pen. It
    // resets position, and as each side and the outline begin with one, no comparison reaches back
    // into another list.
    auto pu = [&](TStringList& l, TPoint p, const char* fin) {
        position = TexteHPGLPosition(p);
        l.Add("PU " + position + fin);
    };
    for (std::size_t f = 0; f < 3; ++f) {
        const TListOrdre& o = ordres_[f];
        const int n = o.Count();
        if (!r_.FacesHPGL[f] || n == 0)
            continue;
        TStringList& l = listes[f];
        TPoint dernier = o.Ordre(0).A1;
        pu(l, dernier, " ;");
        for (int i = 1; i < n; ++i) {
            const TOrdre& s = o.Ordre(i);
            if (s.Nature != TNatureOrdre::naSegment)
                continue;
            // Here dernier keeps the contour's starting point and is not moved along with each
            // segment, so pd is called again for points already reached. The position test drops
            // these repeats; without it each vertex would appear twice.
            if (s.A1 != dernier)
                pd(l, s.A1, " ;");
            if (i < n - 1) {
                pd(l, s.A2, " ;");
                if (o.Ordre(i + 1).Nature == TNatureOrdre::naCoupure && i < n - 2) {
                    dernier = o.Ordre(i + 2).A1;
                    pu(l, dernier, " ;");
                }
            }
        }
    }
    if (r_.DetourageHPGL && !vd_.ListB.IsVide()) {
        TListOrdre d;
        d.ParamCalcul = r_.ParamCalcul;
        if (CalculerOrdresDetourage(d, true) && d.Count() > 0) {
            TStringList sl;
            const int n = d.Count();
            pu(sl, d.Ordre(0).A1, " ;");
            for (int i = 0; i < n; ++i) {
                const TOrdre& o = d.Ordre(i);
                // The first call writes nothing, as the pen was just brought to that point. Later
                // ones write only if the previous order did not already end there.
                pd(sl, o.A1, ";");
                if (i < n - 1 && o.A2 != d.Ordre(i + 1).A1) {
                    pd(sl, o.A2, ";");
                    pu(sl, d.Ordre(i + 1).A1, ";");
                }
                if (i == n - 1)
                    pd(sl, o.A2, ";");
            }
            for (TStringList& l : listes)
                for (const std::string& s : sl)
                    l.Add(s);
        }
        j.StopTime();
    }
    for (TStringList& l : listes)
        l.Add("SP;");
    return listes;
}

TResultatUsinage MachiningWriter::GenererHPGL() {
    TResultatUsinage resultat;
    const std::array<TStringList, 3> listes = LignesHPGL(resultat);
    if (resultat.Arrete)
        return resultat;
    Enregistrer(TGenreUsinage::guHPGL, listes, r_.FichiersHPGL, r_.FacesHPGL, resultat);
    Journal().TerminerFin(true);
    return resultat;
}

// ---- Files

void MachiningWriter::Enregistrer(TGenreUsinage genre, const std::array<TStringList, 3>& listes,
                                  const std::array<std::string, 3>& chemins,
                                  const std::array<bool, 3>& faces,
                                  TResultatUsinage& resultat) const {
    // Each chosen side is handled on its own: a failure is recorded in NonCrees with its reason,
    // and the next side is still tried. A path enters Crees only after its file has been written.
    auto& j = Journal();
    for (std::size_t i = 0; i < 3; ++i) {
        if (!faces[i])
            continue;
        std::string chemin = chemins[i];
        std::string erreur;
        if (r_.Destination == TDestinationUsinage::dEmplacementDemande) {
            std::optional<std::string> choisi;
            // No callback and a cancelled choice end alike: choisi stays empty, nothing is
            // written, and the failure is recorded under the proposed path.
            if (r_.DemanderEmplacement)
                choisi = r_.DemanderEmplacement(genre, chemin);
            if (choisi)
                chemin = *choisi;
            else
                erreur = "Emplacement non choisi";
        }
        if (erreur.empty()) {
            // Written to a temporary name and renamed once complete.
            try {
                foundation::EcrireLignesFichier(chemin, listes[i].Lignes());
            } catch (const std::exception& e) {
                erreur = e.what();
                // An empty erreur means success further down, so an exception without a text must
                // be given one, or the file would be listed as created.
                if (erreur.empty())
                    erreur = "Erreur d'écriture";
            }
        }
        if (!erreur.empty()) {
            resultat.NonCrees.emplace_back(chemin, erreur);
            foundation::JournalErreurImportante2(true, "Fichier non créé:  " + chemin, erreur);
            j.LigneVide();
            continue;
        }
        resultat.Crees.push_back(chemin);
        j.Texte("Création du fichier: " + chemin);
        if (genre == TGenreUsinage::guISO)
            j.Texte("Nombre de ligne:  " + std::to_string(listes[i].Count()));
        j.LigneVide();
    }
}

} // namespace cam
