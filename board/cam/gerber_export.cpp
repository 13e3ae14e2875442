/*
 * Turns a board into Gerber photoplotter files, in RS-274X or RS-274D, and into a tab-separated
 * pick-and-place list. A run starts with Preparer, which clears the apertures, macro flags, errors
 * and counts that the writing methods then share. The bodies are written first, each draw or flash
 * asking listApp_ for its D code; the RS-274X header is made afterwards, because it defines just
 * the apertures and macros the bodies asked for. RS-274D has no such header, so its apertures go
 * to a separate list. Construire wraps the building, and Enregistrer writes the finished lists to
 * disk. The pick-and-place functions at the end are free functions that use none of this state.
 */
#include "board/cam/gerber_export.h"

#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "model/mesure_texte.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <thread>

namespace cam {

namespace {

using model::TComposant;
using model::TDimPastille;
using model::TFace;
using model::TForme;
using model::TPastille;

// The two formats under short names, passed to the writing calls. They are not the digit counts
// r_.G and r_.D of the number format, which reach the output through TParamGerber.
constexpr auto X = model::TFormatGerber::gerberX;
constexpr auto D = model::TFormatGerber::gerberD;

const char* const kMessageDimension = "Dimension non valide [ donc Apperture nulle ]";
const char* const kTitreX = "Exportation au format Gerber 274X";
const std::string_view kMacroAD = "( Directives AD [Aperture Definition] et AM [Aperture Macro] )";
const std::string_view kMacroAD2 = "Directives AD [Aperture Definition] et AM [Aperture Macro] )";

std::string Entier(long long v) {
    return std::to_string(v);
}

// Captions of the file boxes, as the dialog shows them.
std::string LegendeFichier(int n) {
    // The captions count from 1 while the fg indexes follow the order of the file arrays. The
    // default branch serves the border file, the one index without a case of its own.
    switch (n) {
    case fgCu:
        return "1 - " + model::TexteFace(TFace::fCu, 3, true);
    case fgCo:
        return "2 - " + model::TexteFace(TFace::fCo, 3, true);
    case fgTr:
        return "3 - Trou des pastilles";
    case fgIm:
        return "4 - Implantation";
    case fgImCu:
        return "5 - Imp. " + model::TexteFace(TFace::fCu, 2, false);
    case fgImCo:
        return "6 - Imp. " + model::TexteFace(TFace::fCo, 2, false);
    default:
        return "7 - Bordure";
    }
}

// The range test relies on the off-centre rounded shapes standing next to each other in TForme,
// from fExcRaG to fExcRaH. A shape inserted between them would be taken for a PASTRA one, and
// would set its macro flag and appear in its report list.
bool IsFormePastRA(TForme f) {
    return f == TForme::fRA || (f >= TForme::fExcRaG && f <= TForme::fExcRaH);
}
// Same dependence on the order of TForme, here from fExcReG to fExcReH. The two ranges must stay
// disjoint, since NoterMacro tests the PASTRA group first and would not reach this one.
bool IsFormePastRE(TForme f) {
    return f >= TForme::fExcReG && f <= TForme::fExcReH;
}

// A pad of a report list: designator, number, and where it is.
std::string LignePastille(const TComposant& c, const TPastille& p, const std::string& cote) {
    return model::NomComposant(c) + ": " + "Pastille" + " " + Entier(p.Numero) + " " + "( " + cote +
           " )";
}

// The vertices of a zone in order, without the closing repeat.
std::vector<TPoint> PointsZone(const model::TCustomZone& z) {
    // RemplirTableau gives a closed outline whose last point repeats the first. EcrireZone gets it
    // without that repeat: a triangle arrives as 4 points and leaves as 3.
    std::vector<TPoint> points;
    z.RemplirTableau(points);
    // An empty zone must skip this step, as pop_back on an empty vector is undefined behaviour.
    if (!points.empty())
        points.pop_back();
    return points;
}

} // namespace

// ---- Settings and names

TReglagesGerber ReglagesDesOptions(const model::TOption& o) {
    // Copies the saved options into the settings of a run. File names are not among them:
    // DefinirNomsFichiers fills those, and ExporterRS274X refuses a requested file whose name is
    // still empty.
    TReglagesGerber r;
    r.Unite = o.FAOG.Unite;
    r.Format = o.FAOG.Format;
    r.D = o.FAOG.D;
    r.G = o.FAOG.G;
    r.Vectorisation = o.FAO.Vectorisation;
    r.Trait.LargeurFixe = o.FAOG.Largeur;
    r.LBordure = o.L_Bordure;
    const model::TFAOGX& x = o.FAOGX;
    // Six choices come from the options; the seventh, the border file, has no option here and is
    // set to be created. The order is that of the fg indexes, because Creer[n] goes with
    // Fichiers[n].
    r.Creer = {x.Creer1, x.Creer2, x.Creer3, x.Creer4, x.Creer5, x.Creer6, true};
    r.ImA = x.ImA;
    r.ImB = x.ImB;
    r.ImC = x.ImC;
    r.ImD = x.ImD;
    r.Bordure = x.Bordure;
    r.SansDTP = x.SansDTP;
    r.DTPInver = x.DTPInver;
    r.InclureX = x.InclureX;
    r.ModeLPKF = x.ModeLPKF;
    return r;
}

// Builds the file names from the folder and the board's name without extension. The folder is
// joined as it is, so it must end with its separator: "out/" and "carte.x" give "out/carte_Cu.gbr"
// and "out/carte.app".
void DefinirNomsFichiers(TReglagesGerber& r, const std::string& dossier,
                         const std::string& fichierCarte) {
    const std::string base = dossier + foundation::NomFichierSansExtension(fichierCarte);
    // The suffixes must stay in the order of the fg indexes, as the loop below uses n for both
    // arrays. Swapping two of them would put one layer's content under the other layer's name.
    const char* const suffixes[kNbFichiersGerber] = {"_Cu",    "_Co",    "_Tr", "_Im",
                                                     "_Im_Cu", "_Im_Co", "_Bo"};
    for (int n = 0; n < kNbFichiersGerber; ++n)
        r.Fichiers[static_cast<std::size_t>(n)] = base + suffixes[n] + ".gbr";
    r.FichierApertures = base + ".app";
}

std::string NomFichierPeakPlace(const std::string& dossier, const std::string& fichierCarte) {
    return dossier + foundation::NomFichierSansExtension(fichierCarte) + "_PeakAndPlace" + ".txt";
}

// ---- The engine

GerberExporter::GerberExporter(const model::TVardo& vd, TPoint origine, TReglagesGerber reglages)
    : vd_(vd), r_(std::move(reglages)) {
    // The settings are read from r_, because the parameter was moved from in the initializer list.
    // FormatF is left at its default here and gets its value in Preparer, when the kind of run is
    // known.
    TParamGerber p;
    p.Unite = r_.Unite;
    p.Format = r_.Format;
    p.D = r_.D;
    p.G = r_.G;
    sortie_ = TSortieGerber(p, origine);
}

// Puts the exporter back to its starting state for one run, so that the same object can build
// again, even in the other format. Number format and origin are carried over from the present
// sortie_; everything gathered by an earlier run is dropped.
void GerberExporter::Preparer(model::TFormatGerber format) {
    TParamGerber p = sortie_.Param();
    p.FormatF = format;
    sortie_ = TSortieGerber(p, sortie_.Origine());
    // The list must be empty before a run, since the two formats number their apertures
    // differently: RS-274D jumps from D19 to D70, RS-274X goes on without a gap.
    listApp_.Vider();
    macro_ = {};
    erreurs_.Vider();
    // The stroke font is replaced by a fresh one before loading. Later code asks
    // FichierVectorisationValide and leaves the texts out when no valid font was loaded.
    vector_ = {};
    PreparerVectorisation(r_.Vectorisation, model::OptionDefaut().FAO.Vectorisation);
    vector_.ChargerVectorisation(r_.Vectorisation);
    apEnCours_ = 0;
    nbPastilles_ = 0;
    nbTrous_ = 0;
}

// True means that the run may go on. With the gd format and zero digits on both sides the user
// decides, and any answer but Yes stops the run; other formats pass without a question, whatever
// their digits.
bool GerberExporter::VerifierFormat() {
    if (r_.Format == TFormat::f_GD && r_.G == 0 && r_.D == 0)
        return foundation::AfficherMessage(
                   "Le format des nombres est invalide.\rformat gd avec g=0 et d=0 : "
                   "Incohérent.\r\rPoursuivre  ?",
                   foundation::TTypeMessage::Confirmation,
                   foundation::TBoutonsMessage::OuiNon) == foundation::TReponseMessage::Oui;
    return true;
}

// Round, square, hexagonal and octagonal shapes are judged by their width alone; the others need
// both sizes. A round 150 by 0 is valid, a rectangle 150 by 0 is not. The callers report an
// invalid size and still write the item, so this test does not filter anything.
bool GerberExporter::DimensionValide(TForme forme, double largeur, double hauteur) {
    const bool symetrique = forme == TForme::fRonde || forme == TForme::fCarre ||
                            forme == TForme::fHexa || forme == TForme::fOcto;
    return largeur > 0 && (symetrique || hauteur > 0);
}

// Adds a warning to the list of the run, without stopping it. The index tells the reader which
// item of the board is meant, so callers must count every item of a list, including those they
// skip.
void GerberExporter::SignalerDimension(const std::string& index, const std::string& designation,
                                       const std::string& detail) {
    erreurs_.AjouterErreur(TGraviteErreur::Avertissement, kMessageDimension, index, designation,
                           detail);
}

// A pad must pass three filters at once: placement, Gerber kind and metal. Placement itself is a
// choice of three, where one ticked box that matches the pad is enough. The enum values index the
// filter arrays directly, so a value added to either enum needs an entry in its array.
bool GerberExporter::PastilleIncluse(const TPastille& p) const {
    const bool placement = (r_.FiltrePlacement[0] && !p.IsCMS()) ||
                           (r_.FiltrePlacement[1] && p.IsCMSCu()) ||
                           (r_.FiltrePlacement[2] && p.IsCMSCo());
    return placement && r_.FiltreGerber[static_cast<std::size_t>(p.Gerber)] &&
           r_.FiltreMetal[static_cast<std::size_t>(p.Autre.Metal)];
}

// Round aperture for strokes in whichever format Preparer set. Reading FormatF here lets the
// shared code ask for a pen without knowing the run, and keeps both numberings from mixing in one
// list.
int GerberExporter::ApertureRonde(double diametre) {
    if (sortie_.Param().FormatF == D)
        return listApp_.ApertureD(TForme::fRonde, diametre, diametre);
    return listApp_.ApertureX(TForme::fRonde, TForme::FIgnore, 0, diametre, diametre);
}

// The flags are raised while the body is written and stay up until the next Preparer. EnTete
// writes the macros they name, so a macro shape put in the list without passing here would be
// defined by a macro absent from the file.
void GerberExporter::NoterMacro(TForme forme) {
    if (IsFormePastRA(forme))
        macro_.PastRA = true;
    else if (IsFormePastRE(forme))
        macro_.PastRE = true;
}

// The hole is part of what tells two apertures apart. Round pads of 150 with holes of 80 and 100
// need two D codes, but a single one when SansDTP replaces both holes by 0.
int GerberExporter::AperturePastille(const TDimPastille& dim, double trou) {
    NoterMacro(dim.Forme);
    apEnCours_ = listApp_.ApertureX(dim, r_.SansDTP ? 0 : trou);
    return apEnCours_;
}

// The drill is drawn as a full shape of its own size, with no hole in it. Unlike AperturePastille,
// this leaves apEnCours_ as it was.
int GerberExporter::ApertureTrou(const TDimPastille& dim) {
    // A drill of a macro shape declares its macro, so the file stays valid.
    NoterMacro(dim.Forme);
    return listApp_.ApertureX(dim.Forme, TForme::FIgnore, 0, dim.H, dim.L);
}

// ---- Ground planes

void GerberExporter::EcrirePlanMasse(const model::TPlanMasse& plan, TFace face, TLignesGerber& l) {
    // Writes one plane on one face. Polarity depends on order: later lines paint over earlier
    // ones, so the filled area comes first, then what is cut from it, then the spokes put back. A
    // plane can leave the file in clear polarity, so each plane begins with its own polarity line
    // and the caller returns to dark after the last one.
    const std::vector<TPoint> contour = PointsZone(plan.Forme);
    switch (plan.Tipe) {
    case model::TTipePlanMasse::pmPlein:
        l.push_back("%LPD*%");
        sortie_.EcrireZone(contour, l);
        return;
    case model::TTipePlanMasse::pmVide:
        // A pmVide plane erases its outline from what the file already holds, so its effect
        // depends on the planes written before it.
        l.push_back("%LPC*%");
        sortie_.EcrireZone(contour, l);
        return;
    case model::TTipePlanMasse::pmIsol:
        break;
    }
    l.push_back("%LPD*%");
    sortie_.EcrireZone(contour, l);
    // From here up to the spokes, every draw and flash removes copper from the area just filled.
    l.push_back("%LPC*%");
    for (const model::TPM_Segment* s : plan.ListPMS) {
        if (s->Face != face)
            continue;
        // Largeur is the width of the clearance to cut around the track, drawn as a clear stroke
        // along it.
        const int code = ApertureRonde(s->Largeur);
        sortie_.EcrireA1A2(X, s->A1, s->A2, l, code);
    }
    // With pad holes in the macros, the clearances of macro shapes take the
    // macros' hole-less forms.
    const bool avecTrou = !(r_.SansDTP || r_.DTPInver);
    // A thermal relief is its clearance flashed clear, then its spokes
    // flashed dark over it: every reader draws this form alike. All the
    // spokes of the plane come after all its clearances, so that the file
    // changes polarity twice per plane, not twice per pad (some readers
    // nest a level per change).
    std::vector<std::pair<TPoint, int>> rayons;
    for (const model::TPM_Pastille* p : plan.ListPMP) {
        if (p->Face != face)
            continue;
        int code = 0;
        const TForme f = p->DimPm.Forme;
        // When the pad macros carry a hole primitive, a clearance of such a shape asks for the
        // hole-less form and raises the matching Deg flag, so that LignesMacros supplies it. Other
        // shapes, and runs whose macros have no hole, take the ordinary aperture with hole size 0.
        if (avecTrou && (IsFormePastRA(f) || IsFormePastRE(f))) {
            (IsFormePastRA(f) ? macro_.PastRADeg : macro_.PastREDeg) = true;
            code = listApp_.ApertureX(f, f, 0, p->DimPm.H, p->DimPm.L, true);
        } else {
            code = AperturePastille(p->DimPm, 0);
        }
        sortie_.Flasher(X, p->Pos, l, code);
        // A pad marked gNone stays isolated from the plane: its clearance is cut and nothing is
        // put back.
        if (p->Gerber == model::TPGerber::gNone)
            continue;
        if (p->Gerber == model::TPGerber::gFreinT1) {
            macro_.PastFT1 = true;
            // The relief aperture keeps the clearance's shape as FormeFT and its size as X and Y,
            // so that the spokes fit the opening just cut. The drill's width is passed as the
            // spoke width, which DT means for these shapes.
            code = listApp_.ApertureX(TForme::fFreinT1, p->DimPm.Forme, p->DimTP.L, p->DimPm.H,
                                      p->DimPm.L);
        } else if (p->Gerber == model::TPGerber::gFreinT2) {
            macro_.PastFT2 = true;
            code = listApp_.ApertureX(TForme::fFreinT2, p->DimPm.Forme, p->DimTP.L, p->DimPm.H,
                                      p->DimPm.L);
        }
        // A pad that is neither gNone nor one of the two reliefs still holds the code of its
        // clearance. The dark pass then flashes the same shape again and fills the opening, which
        // joins the pad fully to the plane.
        rayons.emplace_back(p->Pos, code);
    }
    if (rayons.empty())
        return;
    l.push_back("%LPD*%");
    for (const auto& [pos, code] : rayons)
        sortie_.Flasher(X, pos, l, code);
}

// ---- Texts

void GerberExporter::EcrireFondsTextes(TListes& l) {
    // Clears a rectangle behind each text whose background is not transparent. This runs after the
    // planes and before tracks and pads, so the rectangles remove plane copper but nothing drawn
    // later. Without a valid stroke font the texts are not drawn, and no background is cut for
    // them.
    if (vd_.NombreTexteNonFondTr() == 0 || !vector_.FichierVectorisationValide())
        return;
    foundation::JournalAvertissement3(true, "Les textes avec fonds non transparents peuvent",
                                      "poser des problèmes avec certains logiciels",
                                      "( Directive LPC [ Layer Polarity Clear ] )");
    // These six files turn clear here, and the caller gives the same six an LPD line right after.
    // The two lists must stay alike, or a file would keep drawing in clear.
    for (int n : {fgCu, fgCo, fgIm, fgImCu, fgImCo, fgBo})
        l[static_cast<std::size_t>(n)].push_back("%LPC*%");
    int i = 0;
    for (const model::TTexteKV* t : vd_.ListT) {
        // Counted before the test on the background, so that a reported index is the text's place
        // in ListT and not its rank among the opaque ones.
        const int index = i++;
        if (t->FondTr)
            continue;
        int32_t L = t->TailleX();
        int32_t H = t->Police.Haut;
        // Any angle other than 0 is treated as a quarter turn: the box exchanges width and height
        // and stays parallel to the axes.
        if (t->Police.Angle != 0)
            std::swap(L, H);
        int32_t x = t->Pos.X;
        int32_t y = t->Pos.Y;
        const int32_t longueur = t->TailleX();
        // Moves the anchor to the box's corner of lowest x and y. For a horizontal text of length
        // 1000 at x = 5000, right alignment gives 4000 and centring gives 4500.
        if (t->Police.Angle == 0) {
            if (t->AlignH == foundation::kAlignDroit)
                x = foundation::SoustraireVerifie(x, longueur);
            else if (t->AlignH == foundation::kAlignCentre)
                x = foundation::SoustraireVerifie(x, longueur / 2);
        } else {
            // A turned text runs upward on a board whose Y points down. Left-aligned at y = 5000
            // with length 1000, it covers 4000 to 5000, so the length is subtracted for the left
            // case here and not for the right one.
            if (t->AlignH == foundation::kAlignGauche)
                y = foundation::SoustraireVerifie(y, longueur);
            else if (t->AlignH == foundation::kAlignCentre)
                y = foundation::SoustraireVerifie(y, longueur / 2);
        }
        if (!DimensionValide(TForme::fRect, L, H))
            SignalerDimension(Entier(index), "Texte", t->TexteInfo());
        const int code = listApp_.ApertureX(TForme::fRect, TForme::FIgnore, 0, H, L);
        // Apertures are flashed by their centre, so the corner is moved by half the size. The sum
        // is made in 64 bits because twice a coordinate may not fit in 32; x = 4000 and L = 1000
        // give (8000 + 1000) / 2 = 4500. ConvertirVerifie then checks the return to 32 bits.
        const TPoint centre{
            foundation::ConvertirVerifie<int32_t>((2 * static_cast<int64_t>(x) + L) / 2),
            foundation::ConvertirVerifie<int32_t>((2 * static_cast<int64_t>(y) + H) / 2)};
        auto flasher = [&](int n) {
            sortie_.Flasher(X, centre, l[static_cast<std::size_t>(n)], code);
        };
        if (t->SurFace(TFace::fCu))
            flasher(fgCu);
        if (t->SurFace(TFace::fCo))
            flasher(fgCo);
        if (t->SurFace(TFace::fIm)) {
            flasher(fgIm);
            flasher(fgImCu);
            flasher(fgImCo);
        }
    }
}

// Draws the board's texts as strokes, after all pads and borders. With no valid font nothing is
// written here, and ExporterRS274X tells the user that the texts were left out.
void GerberExporter::EcrireTextes(TListes& l) {
    if (!vector_.FichierVectorisationValide())
        return;
    int i = 0;
    for (const model::TTexteKV* t : vd_.ListT) {
        const int index = i++;
        // The factor 100 brings the stroke width to the board units that aperture sizes are given
        // in. The same factor stands at each place that draws text, fields and the RS-274D run
        // included, and they must change together.
        const double w = LargeurTrait(t->Police, r_.Trait) * 100;
        if (!DimensionValide(TForme::fRonde, w, w))
            SignalerDimension(Entier(index), "Texte", t->TexteInfo());
        apEnCours_ = ApertureRonde(w);
        const TPoint taille{t->TailleX(), t->Police.Haut};
        auto ecrire = [&](int n, bool miroir) {
            vector_.EcrireTexteVectorise(sortie_, apEnCours_, t->Text, t->Pos, X,
                                         l[static_cast<std::size_t>(n)], miroir, t->AlignH,
                                         t->Police, taille);
        };
        if (t->SurFace(TFace::fCu))
            ecrire(fgCu, t->Mirroir);
        if (t->SurFace(TFace::fCo))
            ecrire(fgCo, t->Mirroir);
        if (t->SurFace(TFace::fIm)) {
            ecrire(fgIm, t->Mirroir);
            // The mirror option of this file is joined by "or": a text already mirrored on the
            // board stays mirrored and is not turned back by the option.
            ecrire(fgImCu, t->Mirroir || r_.MiroirImCu);
            ecrire(fgImCo, t->Mirroir);
        }
        // Called once per text, after all its faces, so a text drawn in several files is not
        // reported once per file.
        vector_.SignalerErreurTexte(erreurs_, index, *t);
    }
}

// ---- Components

void GerberExporter::EcrireComposant(const TComposant& c, int i, TListes& l) {
    int j = 0;
    for (const TPastille* p : c.LPa) {
        // The index advances for excluded pads too, so "P.4" in a report is the pad's place in the
        // component whatever the filters are.
        const int indexP = j++;
        if (!PastilleIncluse(*p))
            continue;
        auto signaler = [&](const std::string& prefixe) {
            SignalerDimension("C." + Entier(i) + " P." + Entier(indexP),
                              prefixe + "Pastille n°" + Entier(p->Numero) + " de " + c.TexteInfo(1),
                              p->TexteInfo(true));
        };
        // Surface-mount pads get no hole. For the others the drill's width L is the hole size,
        // even when the drill is not round.
        const double trou = p->IsCMS() ? 0 : p->DimTP.L;
        auto flasher = [&](const TDimPastille& dim, int n) {
            if (!DimensionValide(dim.Forme, dim.L, dim.H))
                signaler("");
            const int code = AperturePastille(dim, trou);
            sortie_.Flasher(X, p->Pos, l[static_cast<std::size_t>(n)], code);
        };
        // The face decides which copper files receive the pad; a pad drawn on neither face still
        // counts below and may still have its drill written.
        switch (p->FaceDessin()) {
        case TFace::fCu:
            flasher(p->DimCu, fgCu);
            break;
        case TFace::fCo:
            flasher(p->DimCo, fgCo);
            break;
        case TFace::fCuCo:
            flasher(p->DimCu, fgCu);
            // With FaceIdem the copper-side dimensions hold for both faces, and DimCo is not read.
            flasher(p->FaceIdem ? p->DimCu : p->DimCo, fgCo);
            break;
        default:
            break;
        }
        // Counts the pads that passed the filters; nbTrous_ below counts those of them with a
        // valid drill. The run's result and the message about an empty drill file give both
        // numbers.
        ++nbPastilles_;
        if (p->DimTPValide()) {
            ++nbTrous_;
            if (!DimensionValide(p->DimCu.Forme, p->DimCu.L, p->DimCu.H))
                signaler("[Trou de perçage] ");
            sortie_.Flasher(X, p->Pos, l[fgTr], ApertureTrou(p->DimTP));
        }
    }
    // The outline and the fields are written whatever happened to the pads, so a component whose
    // pads are all filtered out still shows in the placement files.
    EcrireImplantation(c, i, l);
}

void GerberExporter::EcrireImplantation(const TComposant& c, int i, TListes& l) {
    const TFace face = c.Divers.Face;
    // Gathers the files this component's drawing goes to. The general placement file depends on
    // four options, one per face value; the two per-side files do not. A component of face fCu
    // goes to fgIm and fgImCu when ImB is set, and to fgImCu alone otherwise.
    std::vector<TLignesGerber*> cibles;
    if ((face == TFace::fCuCo && r_.ImA) || (face == TFace::fCu && r_.ImB) ||
        (face == TFace::fCo && r_.ImC) || (face == TFace::fMixte && r_.ImD))
        cibles.push_back(&l[fgIm]);
    if (face == TFace::fCu)
        cibles.push_back(&l[fgImCu]);
    if (face == TFace::fCo || face == TFace::fCuCo || face == TFace::fMixte)
        cibles.push_back(&l[fgImCo]);
    if (cibles.empty())
        return;
    // Every file gets the same lines: written once into the first, then
    // copied into the others.
    TLignesGerber& cible = *cibles.front();
    const std::size_t premiere = cible.size();
    const std::string info = c.TexteInfo(1);
    const std::string index = "C." + Entier(i) + ": " + "Composant" + ": " + info;
    for (const model::TContour* co : c.LCo) {
        if (!DimensionValide(TForme::fRonde, co->Width, co->Width))
            SignalerDimension(index, "Contour", co->TexteInfo());
        const int code = ApertureRonde(co->Width);
        sortie_.EcrireA1A2(X, co->A1, co->A2, cible, code);
    }
    for (const model::TArc* a : c.LAr) {
        if (!DimensionValide(TForme::fRonde, a->Width, a->Width))
            SignalerDimension(index, "Arc", a->TexteInfo());
        const int code = ApertureRonde(a->Width);
        sortie_.EcrireArc(*a, cible, code);
    }
    for (const model::TZoneDessin* z : c.LZo) {
        if (!DimensionValide(TForme::fRonde, z->Width, z->Width))
            SignalerDimension(index, "Contour fermé", z->TexteInfo());
        ApertureRonde(z->Width);
        sortie_.EcrireZone(PointsZone(*z), cible);
    }
    // Fields are numbered from 1 to 4. The font test sits in the loop condition, so without a
    // valid font no field is looked at; hidden and empty fields are skipped inside.
    for (int k = 1; k <= 4 && vector_.FichierVectorisationValide(); ++k) {
        const foundation::TChamp& champ = c.Champ[k];
        if (!champ.Visible || champ.Text.empty())
            continue;
        const double w = LargeurTrait(champ.Police, r_.Trait) * 100;
        if (!DimensionValide(TForme::fRonde, w, w))
            SignalerDimension(index, "Champ", champ.Text);
        apEnCours_ = ApertureRonde(w);
        const TPoint taille{model::CalculerTailleTexte(champ.Text, champ.Police).X,
                            champ.Police.Haut};
        vector_.EcrireTexteVectorise(sortie_, apEnCours_, champ.Text, champ.Pos,
                                     sortie_.Param().FormatF, cible, false, champ.AlignH,
                                     champ.Police, taille);
        vector_.SignalerErreurVectorisation(erreurs_, "C." + Entier(i) + " Champ " + Entier(k),
                                            "Composant: " + info, "Champ: " + champ.Text);
    }
    // Starts at 1 because the first target already holds the lines. It must come after the last
    // line of the component, or the per-side file would lack what followed.
    for (std::size_t n = 1; n < cibles.size(); ++n)
        cibles[n]->AjouterDepuis(cible, premiere);
}

// Pierces the pads by flashing their drills in clear over the finished copper, when DTPInver is
// set and holes are wanted. It must be the last content of the two copper files: anything dark
// written after it would fill the holes again, and the files are left in clear polarity.
void GerberExporter::EcrireTrousInverses(TListes& l) {
    if (r_.SansDTP || !r_.DTPInver)
        return;
    l[fgCu].push_back("%LPC*%");
    l[fgCo].push_back("%LPC*%");
    int i = 0;
    for (const TComposant* c : vd_.ListC) {
        const int indexC = i++;
        int j = 0;
        for (const TPastille* p : c->LPa) {
            const int indexP = j++;
            if (!PastilleIncluse(*p))
                continue;
            if (!DimensionValide(p->DimCu.Forme, p->DimCu.L, p->DimCu.H))
                SignalerDimension("C." + Entier(indexC) + " P." + Entier(indexP),
                                  "[Trou de perçage] Pastille n°" + Entier(p->Numero) + " de " +
                                      c->TexteInfo(1),
                                  p->TexteInfo(true));
            const int code = ApertureTrou(p->DimTP);
            const TFace face = p->FaceDessin();
            if (face == TFace::fCu || face == TFace::fCuCo)
                sortie_.Flasher(X, p->Pos, l[fgCu], code);
            if (face == TFace::fCo || face == TFace::fCuCo)
                sortie_.Flasher(X, p->Pos, l[fgCo], code);
        }
    }
}

// ---- The RS-274X files

GerberExporter::TPartiesRS274X GerberExporter::ConstruirePartiesRS274X() {
    // Builds the seven bodies, then the header they need. The order of the steps is the order of
    // the image: planes, text backgrounds, then everything dark, then the inverted drills.
    // Preparer must come first, since it drops the apertures and flags that the steps fill.
    Preparer(X);
    TPartiesRS274X parties;
    TListes& l = parties.Corps;
    // Room for the body at once, so that no list grows by copying: the
    // lists hold millions of lines on large boards. The room is generous
    // (a stroke character counted as many strokes); what is not written is
    // never touched.
    constexpr std::size_t kLignesCaractere = 24;
    std::size_t pastilles = 0, contours = 0, textes = 0;
    for (const TComposant* c : vd_.ListC) {
        pastilles += static_cast<std::size_t>(c->LPa.Count());
        // An arc is counted as 40 outline strokes. These counts only size the memory, so a wrong
        // estimate costs a reallocation or some room, not a wrong file.
        contours += static_cast<std::size_t>(c->LCo.Count() + 40 * c->LAr.Count());
        for (int k = 1; k <= 4; ++k)
            if (c->Champ[k].Visible)
                contours += kLignesCaractere * c->Champ[k].Text.size();
    }
    for (const model::TTexteKV* t : vd_.ListT)
        textes += kLignesCaractere * t->Text.size();
    const auto segments = static_cast<std::size_t>(vd_.ListS.Count());
    const auto planes =
        static_cast<std::size_t>(vd_.PMasse.ListPMS.Count() + vd_.PMasse.ListPMP.Count());
    constexpr std::size_t kOctetsLigne = 24;
    auto reserver = [&l, textes](int n, std::size_t lignes) {
        // Texts can land on almost any layer, so each file's estimate includes them all, plus 16
        // lines for polarity, aperture and end lines. With 1000 tracks, 500 pads, 10 plane items
        // and no text, a copper file reserves 3000 + 1000 + 40 + 16 = 4056 lines, or 97344 bytes
        // at 24 a line.
        lignes += textes + 16;
        l[static_cast<std::size_t>(n)].reserve(lignes, lignes * kOctetsLigne);
    };
    reserver(fgCu, 3 * segments + 2 * pastilles + 4 * planes);
    reserver(fgCo, 3 * segments + 2 * pastilles + 4 * planes);
    reserver(fgTr, 2 * pastilles);
    for (int n : {fgIm, fgImCu, fgImCo})
        reserver(n, 3 * contours);
    // Ground planes, the main one first.
    if (!vd_.PMasse.IsVide()) {
        if (model::FaceDansSet(TFace::fCu, vd_.PMasse.Face))
            EcrirePlanMasse(vd_.PMasse, TFace::fCu, l[fgCu]);
        if (model::FaceDansSet(TFace::fCo, vd_.PMasse.Face))
            EcrirePlanMasse(vd_.PMasse, TFace::fCo, l[fgCo]);
    }
    // The other planes follow in list order, after the main one. As each can fill or erase what
    // lies under it, changing this order changes the copper where planes overlap.
    for (const model::TPlanMasse* p : vd_.ListP)
        if (model::FaceDansSet(TFace::fCu, p->Face))
            EcrirePlanMasse(*p, TFace::fCu, l[fgCu]);
    for (const model::TPlanMasse* p : vd_.ListP)
        if (model::FaceDansSet(TFace::fCo, p->Face))
            EcrirePlanMasse(*p, TFace::fCo, l[fgCo]);

    EcrireFondsTextes(l);
    // Ends the clear polarity that a plane or the text backgrounds may have left. The drill file
    // gets no such line: nothing makes it clear, and dark is the format's starting polarity.
    for (int n : {fgCu, fgCo, fgIm, fgImCu, fgImCo, fgBo})
        l[static_cast<std::size_t>(n)].push_back("%LPD*%");

    int i = 0;
    for (const model::TSegment* s : vd_.ListS) {
        const int index = i++;
        if (!DimensionValide(TForme::fRonde, s->Largeur, s->Largeur))
            SignalerDimension(Entier(index), "Segment", s->TexteInfo());
        const int code = ApertureRonde(s->Largeur);
        // A track on any other face is written to no file, though its width has already entered
        // the aperture list.
        if (s->Face == TFace::fCu)
            sortie_.EcrireA1A2(X, s->A1, s->A2, l[fgCu], code);
        else if (s->Face == TFace::fCo)
            sortie_.EcrireA1A2(X, s->A1, s->A2, l[fgCo], code);
    }
    i = 0;
    for (const TComposant* c : vd_.ListC)
        EcrireComposant(*c, i++, l);

    if (!DimensionValide(TForme::fRonde, r_.LBordure, r_.LBordure))
        SignalerDimension("Néant", "Bordure", "Bordure");
    const int bordure = ApertureRonde(r_.LBordure);
    for (const model::TBordure* b : vd_.ListB) {
        // The border goes into the copper files on request, and into the placement and border
        // files in every run. The drill file does not receive it.
        if (r_.Bordure) {
            sortie_.EcrireA1A2(X, b->A1, b->A2, l[fgCu], bordure);
            sortie_.EcrireA1A2(X, b->A1, b->A2, l[fgCo], bordure);
        }
        for (int n : {fgIm, fgImCu, fgImCo, fgBo})
            sortie_.EcrireA1A2(X, b->A1, b->A2, l[static_cast<std::size_t>(n)], bordure);
    }
    // Texts come after the pads and borders but before the inverted drills, so that the holes also
    // cut through text strokes.
    EcrireTextes(l);
    EcrireTrousInverses(l);
    for (TLignesGerber& f : l)
        f.push_back("M02*");

    // Must be set before both the header and the report below, which read it. DTPInver turns the
    // macros' holes off because the drills are then flashed in clear over the copper.
    macro_.AvecTrou = !(r_.SansDTP || r_.DTPInver);
    // The header is made beside the report of the macros: both only read
    // the apertures and the macros' flags.
    std::exception_ptr erreurEnTete;
    {
        // The thread is joined at the closing brace, so the error pointer and the header are read
        // only once it has ended. An exception leaving the thread function would end the program,
        // hence the catch that hands it over to be thrown again below.
        std::jthread entete([&] {
            try {
                for (const std::string& e : EnTete())
                    parties.EnTete.push_back(e);
            } catch (...) {
                erreurEnTete = std::current_exception();
            }
        });
        SignalerMacros();
        // A requested drill file without a single hole is reported in the journal, but it is still
        // built and returned.
        if (r_.Creer[fgTr] && nbTrous_ == 0)
            foundation::JournalErreurFatale4(
                true, "Absence de pastille dans le fichier: " + r_.Fichiers[fgTr],
                "Nombre de pastille à inclure: " + Entier(nbPastilles_),
                "Nombre de pastille incluse: " + Entier(nbTrous_),
                "Ce fichier Gerber est donc non valide");
    }
    // Thrown again on the calling thread, where Construire can turn it into a message and stop the
    // run before any file is written.
    if (erreurEnTete)
        std::rethrow_exception(erreurEnTete);
    return parties;
}

// Gives complete files by putting the common header before each body, with room reserved for both.
// ExporterRS274X does not need these copies: it hands header and body to the writer as two pieces.
std::array<TLignesGerber, kNbFichiersGerber> GerberExporter::ConstruireRS274X() {
    TPartiesRS274X parties = ConstruirePartiesRS274X();
    const TLignesGerber& entete = parties.EnTete;
    TListes fichiers;
    for (std::size_t n = 0; n < fichiers.size(); ++n) {
        TLignesGerber& corps = parties.Corps[n];
        fichiers[n].reserve(entete.size() + corps.size(),
                            entete.Texte().size() + corps.Texte().size());
        fichiers[n].Ajouter(entete);
        fichiers[n].Ajouter(corps);
        corps.clear();
    }
    return fichiers;
}

// Makes the header common to all the files, so each of them defines every aperture of the run,
// even those it does not use. Macros must precede the definitions that name them, which fixes the
// order: format, unit, shared macros, ellipse macros, apertures.
std::vector<std::string> GerberExporter::EnTete() const {
    const TParamGerber& p = sortie_.Param();
    // Integer digits, then decimal digits: G = 3 and D = 3 give "%FSLAX33Y33*%". Both axes share
    // the same pair.
    const std::string gd = Entier(p.G) + Entier(p.D);
    std::vector<std::string> e{"%FSLAX" + gd + "Y" + gd + "*%",
                               p.Unite == TUnitGerber::m_inch ? "%MOIN*%" : "%MOMM*%"};
    for (std::string& m : LignesMacros(macro_))
        e.push_back(std::move(m));
    // Each elliptic aperture has a macro of its own, named after its D code, so there are as many
    // outlines as oval sizes. The hole is added when the aperture has one and SansDTP is off.
    for (const TAperture& a : listApp_.Items())
        if (a.Forme == TForme::fEli)
            for (std::string& m : MacroEllipse(a, p, a.DT != 0 && !r_.SansDTP))
                e.push_back(std::move(m));
    for (std::string& a : listApp_.LignesDefinition(p, {r_.SansDTP, r_.InclureX}))
        e.push_back(std::move(a));
    // The interpolation mode is undefined at the start of a file: linear,
    // before the first draw.
    e.push_back("G01*");
    return e;
}

// Lists the pads whose shape passes the given test, looking only at files the run creates. A
// through pad can appear up to three times, once for each copper face and once for its drill.
void GerberExporter::ListerPastillesMacro(bool (*forme)(TForme)) {
    auto& j = foundation::HTMLJournal();
    j.LigneVide();
    j.Texte("Liste des pastilles concernées: ", 0, platform::fsBold);
    for (const TComposant* c : vd_.ListC)
        for (const TPastille* p : c->LPa) {
            for (TFace f : {TFace::fCu, TFace::fCo})
                if (r_.Creer[f == TFace::fCu ? fgCu : fgCo] && p->IsSurFace(f) &&
                    forme(p->DimFace(f).Forme))
                    j.Texte(LignePastille(*c, *p, model::TexteFace(f, 2, false)));
            if (r_.Creer[fgTr] && p->DimTPValide() && forme(p->DimTP.Forme))
                j.Texte(LignePastille(*c, *p, "Trou"));
        }
    j.AllerALaFin();
}

// Writes to the journal the warnings about macros that some readers handle badly. It reads the
// flags raised while the bodies were written, so it has a meaning only after them and after
// AvecTrou is set.
void GerberExporter::SignalerMacros() {
    auto& j = foundation::HTMLJournal();
    const int nbCu = vd_.ListC.NbPbGerberMacro(TFace::fCu);
    const int nbCo = vd_.ListC.NbPbGerberMacro(TFace::fCo);
    macro_.NbPastPb = nbCu + nbCo;
    if (macro_.AvecTrou && macro_.NbPastPb > 0) {
        foundation::JournalAvertissement5(
            true, "Les pastilles \"rectangle arrondie\",",
            "\"rectangle excentrée\", \"Frein thermique", "et dont le trou de perçage est non rond",
            "peuvent poser des problèmes avec certains logiciels.", kMacroAD);
        j.LigneVide();
        j.Texte("Nombre de pastilles concernées: ", 0, platform::fsBold);
        j.Texte(model::TexteFace(TFace::fCu, 2, false) + ": " + " " + Entier(nbCu));
        j.Texte(model::TexteFace(TFace::fCo, 2, false) + ": " + " " + Entier(nbCo));
        j.Texte("Liste des pastilles concernées: ", 0, platform::fsBold);
        for (const TComposant* c : vd_.ListC)
            for (const TPastille* p : c->LPa)
                for (TFace f : {TFace::fCu, TFace::fCo})
                    if (r_.Creer[f == TFace::fCu ? fgCu : fgCo] && p->IsSurFace(f) &&
                        p->PbGerberMacro(f))
                        j.Texte(LignePastille(*c, *p, model::TexteFace(f, 2, false)));
        j.AllerALaFin();
    }
    // Each row ties a macro flag to its message and to the shape test that finds the pads
    // concerned; the same test raised the flag in NoterMacro.
    const struct {
        bool Utilisee;
        const char* Ligne1;
        std::string_view Ligne3;
        bool (*Forme)(TForme);
    } rectangles[] = {
        {macro_.PastRA, "Les pastilles \" rectangle arrondie \" peuvent poser", kMacroAD,
         IsFormePastRA},
        {macro_.PastRE, "Les pastilles \" rectangle excentrée \" peuvent poser", kMacroAD2,
         IsFormePastRE},
    };
    for (const auto& m : rectangles) {
        if (!m.Utilisee)
            continue;
        foundation::JournalAvertissement3(true, m.Ligne1, "des problèmes avec certains logiciels.",
                                          m.Ligne3);
        ListerPastillesMacro(m.Forme);
    }
    if (macro_.PastFT1 || macro_.PastFT2) {
        foundation::JournalAvertissement3(true,
                                          "Les pastilles avec freins thermiques peuvent poser",
                                          "des problèmes avec certains logiciels.", kMacroAD2);
        j.LigneVide();
        j.Texte("Liste des pastilles concernées: ", 0, platform::fsBold);
        for (const TComposant* c : vd_.ListC)
            for (const TPastille* p : c->LPa)
                if (p->Gerber == model::TPGerber::gFreinT1 ||
                    p->Gerber == model::TPGerber::gFreinT2)
                    j.Texte(LignePastille(*c, *p, std::string(" ") + "Frein thermique" + " "));
        j.AllerALaFin();
    }
    // Oval pads are ellipses, on the board, in the engraving and here.
    const auto& items = listApp_.Items();
    const bool ellipses = std::any_of(items.begin(), items.end(),
                                      [](const TAperture& a) { return a.Forme == TForme::fEli; });
    if (ellipses) {
        j.LigneVide();
        j.Texte("Les pastilles ovales sont écrites comme des ellipses ( macros PASTELI, contour "
                "à 1 µm près ), celles du vardo et de la gravure.");
    }
    // The warning about the "X" prefix concerns macro names, so it is given only when the run may
    // use a macro.
    const bool macros = ellipses || macro_.AvecTrou || macro_.PastRA || macro_.PastRE ||
                        macro_.PastFT1 || macro_.PastFT2;
    if (macros && r_.InclureX)
        foundation::JournalAvertissement4(
            true,
            "Inclure le X dans les \"apertures macro\" ( AD / AM ): ", "Cette case est cochée.",
            "Pour un strict respect du format RS274X, cette case doit être décochée.",
            "Vérifier donc cette option avec le destinataire final des fichiers Gerber 274X.");
}

// ---- Writing

void GerberExporter::Enregistrer(const std::vector<TFichierAEcrire>& fichiers,
                                 TResultatGerber& resultat, bool rapport) {
    // The places first (the user may be asked), then every file written to
    // a temporary name and renamed once complete, all at the same time:
    // their writes to the disk overlap.
    struct Ecriture {
        // Points into the caller's list, whose views point in turn to the text of the line lists.
        // Both must stay alive and unchanged until all the writing threads have ended.
        const std::vector<std::string_view>* Octets = nullptr;
        std::string Chemin;
        std::string Erreur;
    };
    std::vector<Ecriture> ecritures;
    std::vector<std::pair<std::string, std::string>> refuses;
    for (const auto& [octets, propose] : fichiers) {
        std::string chemin = propose;
        if (r_.DemanderEmplacement) {
            const std::optional<std::string> choisi = r_.DemanderEmplacement(kGenreGerber, propose);
            // A refused location skips this one file. The others are still written, and the
            // refusal is reported with them at the end.
            if (!choisi) {
                refuses.emplace_back(propose, "Emplacement non choisi");
                continue;
            }
            chemin = *choisi;
        }
        ecritures.push_back({&octets, chemin, {}});
    }
    {
        // One thread per file, all joined at the closing brace. The vector of writes is complete
        // before the first thread starts, so the references the threads hold are not moved by
        // growth, and each thread touches its own entry alone.
        std::vector<std::jthread> taches;
        for (Ecriture& e : ecritures)
            taches.emplace_back([&e] {
                try {
                    platform::TEnregistrementAtomique f(e.Chemin);
                    for (std::string_view morceau : *e.Octets)
                        f.Ecrire(morceau);
                    // Reached only when every piece has been written; an error before it goes to
                    // the catch and the file is listed as not created.
                    f.Valider();
                } catch (const std::exception& x) {
                    e.Erreur = x.what();
                    // An empty Erreur means success in the loop below, so an exception with an
                    // empty message must be given a text.
                    if (e.Erreur.empty())
                        e.Erreur = "Erreur d'écriture";
                }
            });
    }
    // The journal and the result are touched here, after the join, by the calling thread alone.
    // They follow the order of the request, whichever file was finished first.
    auto& j = foundation::HTMLJournal();
    auto nonCree = [&](const std::string& chemin, const std::string& raison) {
        resultat.NonCrees.push_back(chemin);
        if (rapport)
            foundation::JournalErreurImportante2(true, "Fichier non créé:  " + chemin, raison);
    };
    for (const auto& [chemin, raison] : refuses)
        nonCree(chemin, raison);
    for (const Ecriture& e : ecritures) {
        if (!e.Erreur.empty()) {
            nonCree(e.Chemin, e.Erreur);
            continue;
        }
        resultat.Crees.push_back(e.Chemin);
        if (rapport)
            j.Texte("Création du fichier:  " + e.Chemin);
    }
}

// Runs a building step and returns false when it raised an EErreur, after closing the journal and
// showing the message. The caller must then return at once. Other kinds of exception pass through.
bool GerberExporter::Construire(const std::function<void()>& construction) {
    // A value the file format cannot hold (a coordinate beyond the digits
    // of the number format, a stroke font field that is not a number) ends
    // the run before any file is written, with its message.
    try {
        construction();
        return true;
    } catch (const platform::EErreur& e) {
        foundation::JournalErreurFatale1(true, e.what());
        foundation::JournalBilan();
        foundation::HTMLJournal().StopTime();
        foundation::HTMLJournal().Terminer(false);
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return false;
    }
}

TResultatGerber GerberExporter::ExporterRS274X() {
    // Checks the settings, builds everything in memory, then writes. Every early return gives back
    // a result whose Execute has not been set.
    TResultatGerber resultat;
    // Only the files to be created need a name; an unticked file may leave its name empty.
    for (int n = 0; n < kNbFichiersGerber; ++n)
        if (r_.Creer[static_cast<std::size_t>(n)] &&
            r_.Fichiers[static_cast<std::size_t>(n)].empty()) {
            foundation::AfficherMessage("Fichier: " + LegendeFichier(n) + ": " +
                                        "Le nom du fichier ne peut être vide" + ".");
            return resultat;
        }
    // The standard knows no decimal coordinates: the run is refused.
    if (r_.Format == TFormat::f_Decimal) {
        foundation::AfficherMessage(
            "Au format Gerber RS274X, le format des nombres ne peut pas\rêtre décimal (Onglet "
            "Options/Format des nombres).\rLe format gd avec g=3 et d=3 est conseillé.",
            foundation::TTypeMessage::Erreur);
        return resultat;
    }
    if (!VerifierFormat())
        return resultat;
    // The journal is reset once the checks have passed, so a run refused for its settings keeps
    // the previous report on screen.
    foundation::JournalInitBilan(kTitreX);
    auto& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::SoftCourant(), vd_.FileName, "Exportation Gerber");
    j.Titre(kTitreX, vd_.FileName);

    // Declared outside the lambda because the pieces given to Enregistrer are views into these
    // lists, which must outlive the writing.
    TPartiesRS274X parties;
    if (!Construire([&] { parties = ConstruirePartiesRS274X(); }))
        return resultat;
    // Tells that the files were built, not that all were written: a file that fails on disk leaves
    // this true and is named in NonCrees.
    resultat.Execute = true;
    resultat.NbPastilles = nbPastilles_;
    resultat.NbTrous = nbTrous_;

    // Looks at the first six files and leaves out the border, which ReglagesDesOptions always asks
    // for. A run of the border file alone thus shows neither the heading nor the message about a
    // missing font.
    const bool fichiers16 =
        std::any_of(r_.Creer.begin(), r_.Creer.begin() + 6, [](bool b) { return b; });
    if (fichiers16) {
        j.LigneVide();
        j.Texte("Création des fichiers: ", 0, platform::fsBold);
    }
    std::vector<TFichierAEcrire> aEcrire;
    // Each file is two pieces, the one shared header and its own body, so the header exists once
    // in memory however many files are written.
    for (std::size_t n = 0; n < kNbFichiersGerber; ++n)
        if (r_.Creer[n])
            aEcrire.push_back({{parties.EnTete.Texte(), parties.Corps[n].Texte()}, r_.Fichiers[n]});
    Enregistrer(aEcrire, resultat, true);
    if (fichiers16 && !vector_.FichierVectorisationValide() && !vd_.ListT.IsVide())
        foundation::JournalErreurImportante2(
            true, r_.Vectorisation + ": " + "Fichier de vectorisation introuvable",
            "Les textes sont donc ignorés");
    foundation::JournalBilan();
    j.StopTime();
    j.Terminer(foundation::JournalNombrePoints() > 0 || r_.Journal);
    return resultat;
}

// ---- The RS-274D run

std::array<TLignesGerber, kNbFichiersGerberD> GerberExporter::ConstruireRS274D() {
    // Builds the four bodies of the old format. They hold D codes without any definition, so they
    // can be read only together with the list that EcrireListeApertures writes from the same run.
    // Pads are not filtered here, and sizes are not checked.
    Preparer(D);
    std::array<TLignesGerber, kNbFichiersGerberD> l;
    // G90 selects absolute coordinates. Unit and number format are not stated in these files.
    for (TLignesGerber& f : l)
        f.push_back("G90*");
    // Takes the dimensions by value, so replacing the shape leaves the board's pad untouched. A
    // rounded rectangle then shares the D code of an ellipse or rectangle of the same size.
    auto dimD = [this](TDimPastille dim) {
        // The aperture list has no rounded rectangle: the chosen shape.
        if (dim.Forme == TForme::fRA)
            dim.Forme = r_.RAEnOvale ? TForme::fEli : TForme::fRect;
        return listApp_.ApertureD(dim);
    };
    for (const model::TSegment* s : vd_.ListS) {
        const int code = ApertureRonde(s->Largeur);
        if (s->Face == TFace::fCu)
            sortie_.EcrireA1A2(D, s->A1, s->A2, l[fgCu], code);
        else if (s->Face == TFace::fCo)
            sortie_.EcrireA1A2(D, s->A1, s->A2, l[fgCo], code);
    }
    for (const TComposant* c : vd_.ListC) {
        for (const TPastille* p : c->LPa) {
            const TFace face = p->FaceDessin();
            if (face == TFace::fCu || face == TFace::fCuCo)
                sortie_.Flasher(D, p->Pos, l[fgCu], dimD(p->DimCu));
            if (face == TFace::fCo || face == TFace::fCuCo)
                sortie_.Flasher(D, p->Pos, l[fgCo], dimD(p->DimCo));
            sortie_.FlasherTrou(p->Pos, l[fgTr], dimD(p->DimTP));
        }
        // This run has a single placement file: the outlines of both sides go into it, whatever
        // the component's face.
        for (const model::TContour* co : c->LCo)
            sortie_.EcrireA1A2(D, co->A1, co->A2, l[fgIm], ApertureRonde(co->Width));
        for (const model::TArc* a : c->LAr)
            sortie_.EcrireArc(*a, l[fgIm], ApertureRonde(a->Width));
        // Skips the fields alone, as they are the last thing written for a component; new drawing
        // steps must stand before this test.
        if (!vector_.FichierVectorisationValide())
            continue;
        for (int k = 1; k <= 4; ++k) {
            const foundation::TChamp& champ = c->Champ[k];
            if (!champ.Visible || champ.Text.empty())
                continue;
            apEnCours_ = ApertureRonde(LargeurTrait(champ.Police, r_.Trait) * 100);
            vector_.EcrireTexteVectorise(
                sortie_, apEnCours_, champ.Text, champ.Pos, D, l[fgIm], false, champ.AlignH,
                champ.Police,
                {model::CalculerTailleTexte(champ.Text, champ.Police).X, champ.Police.Haut});
        }
    }
    const int bordure = ApertureRonde(r_.LBordure);
    // The border is drawn in the placement file in every run, and in the two copper files and the
    // drill file when BorduresD is set.
    for (const model::TBordure* b : vd_.ListB) {
        if (r_.BorduresD)
            for (int n : {fgCu, fgCo, fgTr})
                sortie_.EcrireA1A2(D, b->A1, b->A2, l[static_cast<std::size_t>(n)], bordure);
        sortie_.EcrireA1A2(D, b->A1, b->A2, l[fgIm], bordure);
    }
    if (vector_.FichierVectorisationValide())
        for (const model::TTexteKV* t : vd_.ListT) {
            // One pen per text, shared by all the faces it is drawn on; it is asked for even when
            // the text is on none of the three.
            apEnCours_ = ApertureRonde(LargeurTrait(t->Police, r_.Trait) * 100);
            const TPoint taille{model::CalculerTailleTexte(t->Text, t->Police).X, t->Police.Haut};
            for (auto [face, n] :
                 {std::pair{TFace::fCu, fgCu}, {TFace::fCo, fgCo}, {TFace::fIm, fgIm}})
                if (t->SurFace(face))
                    vector_.EcrireTexteVectorise(sortie_, apEnCours_, t->Text, t->Pos, D,
                                                 l[static_cast<std::size_t>(n)], t->Mirroir,
                                                 t->AlignH, t->Police, taille);
        }
    for (TLignesGerber& f : l)
        f.push_back("M02*");
    return l;
}

TResultatGerber GerberExporter::ExporterRS274D() {
    // Asks for confirmation first, since the format is obsolete, then follows the same path as the
    // RS-274X run: check, build in memory, write. The counts of pads and drills are not filled in
    // the result.
    TResultatGerber resultat;
    if (foundation::AfficherMessage("Le format RS274D est actuellement OBSOLETE ( démodé ).\rLe "
                                    "format RS274X est FORTEMENT conseillé.\r\rPoursuivre  ?",
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return resultat;
    if (!VerifierFormat())
        return resultat;
    auto& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::SoftCourant(), vd_.FileName, "Création de fichier Gerber");
    std::array<TLignesGerber, kNbFichiersGerberD> listes;
    if (!Construire([&] { listes = ConstruireRS274D(); }))
        return resultat;
    resultat.Execute = true;
    // The names are those of the RS-274X files of the same index, so a run of one format replaces
    // the files of the other unless the names are changed.
    std::vector<TFichierAEcrire> aEcrire;
    for (std::size_t n = 0; n < kNbFichiersGerberD; ++n)
        if (r_.CreerD[n])
            aEcrire.push_back({{listes[n].Texte()}, r_.Fichiers[n]});
    Enregistrer(aEcrire, resultat, true);
    // Written after the build, which fills listApp_. The list goes straight to its set path,
    // without asking for a location, and a failure is recorded like that of any other file without
    // undoing those already written.
    if (r_.CreerApertures) {
        try {
            listApp_.EcrireListeApertures(r_.FichierApertures, sortie_.Param());
            resultat.Crees.push_back(r_.FichierApertures);
        } catch (const platform::EErreur& e) {
            resultat.NonCrees.push_back(r_.FichierApertures);
            foundation::JournalErreurImportante2(true, "Fichier non créé:  " + r_.FichierApertures,
                                                 e.what());
        }
    }
    j.StopTime();
    j.TerminerFin(false);
    return resultat;
}

// ---- Pick-and-place file

std::string TPeakPlace::Ligne() const {
    // The columns must stay in the order of the heading line that LignesPeakPlace puts first; a
    // field added here needs its heading at the same place.
    return Designator + "\t" + Footprint + "\t" + Mid_X + "\t" + Mid_Y + "\t" + Ref_X + "\t" +
           Ref_Y + "\t" + Pad_X + "\t" + Pad_Y + "\t" + TB + "\t" + Rotation + "\t" + Comment;
}

std::vector<std::string> LignesPeakPlace(const model::TVardo& vd, TPoint origine,
                                         const TParamGerber& param, TSensRotation sens) {
    // Makes the heading and one line per placed component. The coordinates go through a
    // TSortieGerber with the caller's origin and number format, so they agree with Gerber files
    // made from the same two values.
    const bool modele = sens == TSensRotation::srModele;
    const TSortieGerber sortie(param, origine);
    auto texteX = [&](TPoint p) { return sortie.TexteCoord(sortie.PointGerber(p).X); };
    auto texteY = [&](TPoint p) { return sortie.TexteCoord(sortie.PointGerber(p).Y); };
    std::vector<std::string> lignes{
        std::string("Designator\tFootprint\tMid X\tMid Y\tRef X\tRef Y\tPad X\tPad Y\tTB\t") +
        (modele ? "Rotation" : "Rotation (CCW)") + "\tComment"};
    // A sorted copy of the list: the board keeps its order.
    std::vector<const TComposant*> ordre(vd.ListC.begin(), vd.ListC.end());
    // A stable sort, so components with equal names keep their order on the board and the file is
    // the same from one run to the next.
    std::stable_sort(ordre.begin(), ordre.end(), [](const TComposant* a, const TComposant* b) {
        return foundation::MoinsAlphaN(model::NomComposant(*a), model::NomComposant(*b));
    });
    TPeakPlace pp;
    for (const TComposant* c : ordre) {
        // Components for which IsTraverse holds get no line in the file.
        if (c->IsTraverse())
            continue;
        // The same record serves every component. TB is the one field that may receive no value
        // below, so without this it would keep the side of the component before.
        pp.TB.clear();
        pp.Designator = c->Champ[1].Text;
        pp.Footprint = c->Divers.NomFichier;
        const TPoint mid = c->CentrePa();
        pp.Mid_X = texteX(mid);
        pp.Mid_Y = texteY(mid);
        pp.Ref_X = texteX(c->Origine);
        pp.Ref_Y = texteY(c->Origine);
        if (const TPastille* p1 = c->PastilleExiste(1)) {
            pp.Pad_X = texteX(p1->Pos);
            pp.Pad_Y = texteY(p1->Pos);
        } else {
            // Both columns are filled when there is no pad number 1, so that the later columns
            // stay in place.
            pp.Pad_X = pp.Pad_Y = "NoPad1";
        }
        if (c->IsPlacementNormal() || c->IsPlacementCMSCo())
            pp.TB = "T";
        else if (c->IsPlacementCMSCu())
            pp.TB = "B";
        // The model turns clockwise on the screen (Y downward).
        const int64_t o = c->Divers.Trf.Orientation;
        // The model's angle is written as it stands; the counter-clockwise one is negated and
        // brought into 0 to 359. An angle of 90 gives -90, then 270, and 0 stays 0. Adding 360
        // before the second remainder is needed because the remainder of a negative number is
        // negative in C++.
        pp.Rotation = Entier(modele ? o : ((-o) % 360 + 360) % 360);
        pp.Comment = c->Champ[2].Text;
        lignes.push_back(pp.Ligne());
    }
    return lignes;
}

bool CreerFichierPeakPlace(const model::TVardo& vd, TPoint origine, const TParamGerber& param,
                           const std::string& chemin, const TDemanderEmplacement& demander,
                           TSensRotation sens) {
    // Returns false when the user chooses no location, and nothing is written then. Without a
    // function to ask with, the given path is used as it is.
    std::string cible = chemin;
    if (demander) {
        const std::optional<std::string> choisi = demander(kGenreTexte, chemin);
        if (!choisi)
            return false;
        cible = *choisi;
    }
    foundation::EcrireLignesFichier(cible, LignesPeakPlace(vd, origine, param, sens));
    return true;
}

} // namespace cam
