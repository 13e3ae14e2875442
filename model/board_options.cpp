/*
 * Builds the default options, reads and writes them as settings-file keys, and does the same for
 * tool magazines and colour sets. ClesOptions is the hub: it turns a TOption into an ordered list
 * of section, key and typed pointer into that record, and both LireOptionsIni and EcrireOptionsIni
 * walk this list, so one entry serves both directions. OptionDefaut is built on first use and
 * OptionCourante starts as a copy of it. The default vectorisation path comes from the folder
 * options, so these must be in place before the first call to either.
 */
#include "model/board_options.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/options_file.h"
#include "platform/file_bytes.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace model {

using platform::IniFile;

// Infinity passes a plain "> 0" test, hence isfinite. Only IndexZoom may be -1; the other indexes
// start at 0. ClesOptions repeats the same index bounds for the keys dem7 to dem10, so a change to
// a list's size must reach both through the kNb constants.
bool ParamUserValide(const TParamUser& p) {
    return std::isfinite(p.Zoom) && p.Zoom > 0 && p.IndexZoom >= -1 && p.IndexZoom < kNbZoomTable &&
           p.IndexAcro >= 0 && p.IndexAcro < kNbListeAccro && p.IndexLargeur >= 0 &&
           p.IndexLargeur < kNbListeLargeur && p.IndexGrille >= 0 && p.IndexGrille < kNbListeGrille;
}

// ---- Defaults

void CouleursParDefaut(TOption& o) {
    // The pads of each face in their own colour, apart from its tracks.
    o.Couleur = {0xC0C0C0, 0x008000, 0x0000FF, 0x808080, 0x808000, 0xFF00FF, 0xFF0000,
                 0x008080, 0x00FFFF, 0x000080, 0x00FFFF, 0xC0C000, 0x0080FF, 0xFFFFFF,
                 0x000000, 0xFFFFFF, 0x0080FF, 0x444444, 0x808080, 0x00FF00};
}

// Sets all three values of all 30 tools, so it can run on a magazine already in use. Tool numbers
// start at 1 and indexes at 0: tool 13 is m[12], which gets diameter 200 (2 mm) from kDiam[12] and
// feed 60, as 13 falls in the 13 to 16 band.
void MagasinParDefaut(TOutil_P& m) {
    static constexpr int32_t kDiam[20] = {50,  60,  70,  80,  90,  100, 110, 120, 130, 140,
                                          150, 180, 200, 250, 300, 350, 400, 450, 500, 600};
    for (int i = 0; i < 30; ++i) {
        T1Outil_P& t = m[i];
        const int numero = i + 1;
        if (numero <= 20) {
            t.Diam = kDiam[i];
            if (numero <= 10)
                t.VDep = 100;
            else if (numero <= 12)
                t.VDep = 80;
            else if (numero <= 16)
                t.VDep = 60;
            else
                t.VDep = 40;
        } else {
            // Tools without a default diameter start empty, so that a reset
            // never keeps the tools of a former magazine.
            t.Diam = 0;
            t.VDep = 0;
        }
        t.VRot = 20000;
    }
}

// Runs on new records and, through LireOptions, on the record in force, so a field left out here
// would keep its former value on a reset. It must not call OptionDefaut, directly or through a
// helper: OptionDefaut calls it while its own static is still being initialised.
void OptionParDefaut(TOption& o) {
    CouleursParDefaut(o);
    o.Piste45 = true;
    o.Bordure45 = true;
    o.PopupAction = true;
    o.ConfirmerDelete = false;
    o.TexteRapide = false;
    o.MarquerAngle = true;
    o.SegmentFilaire = false;
    o.SegmentNoyePM = false;
    o.BtnConnexion = true;
    o.Hint = true;
    o.BtnSurgissant = true;
    o.Marge = true;
    o.Juxta = true;
    o.Contour = false;
    o.ModifierNow = false;
    o.ReduireChevelu = true;
    o.Grille_AvantPlan = false;
    o.Grille_Zoom = false;
    o.ToolCVisible = false;
    o.ToolWVisible = false;
    o.StrapNonVisible = true;
    o.BordureInDrc = true;
    o.IconeLang_FR = false;
    o.Guide = {true, true};
    o.OrdreAff = {true, false};
    o.Bak.Minute = 5;
    o.Bak.Nombre = 5;
    o.Bak.Auto = false;
    o.Bak.SAuto = false;
    o.Bak.Creer = true;
    o.Bak.UseAutreDir = false;
    o.Bak.UnParJour = true;
    o.Bak.NbAnnul = 5;
    o.Souris.ZoomSurCurseur = false;
    o.Souris.Relacher = true;
    o.Souris.MoletteDep = false;
    o.Souris.DCModifier = false;
    o.Souris.ActionWheel = 1;
    o.Souris.KZoom = 1.1;
    o.Edition.WMF = false;
    o.Edition.EMF = false;
    o.Edition.Con = false;
    o.Edition.Blanc = true;
    o.Edition.Confirmer = true;
    o.Edition.NiveauGris = TNiveauGris::ngColor;
    o.NomCote = {"le", "côté", "cuivre", "le", "côté", "composants"};
    o.AGLPerso = {127.0, 63.5, 127.0, 63.5, 127.0, 254.0};
    o.Impression.ArrondirAngle = false;
    o.Impression.FileJeuCouleur.clear();
    // Empty: files are opened with the desktop's program for them.
    o.Editeur.clear();
    o.ListeDernierFichier = {};
    o.ListeDernierDossier = {};
    o.MethodeV = 1;
    o.Demarre.InVardo = false;
    TCVis& v = o.Demarre.CVis;
    v.Face = kSetCuCo;
    v.ContourCu = true;
    v.ContourCo = true;
    v.Past = true;
    v.Past_Trou = false;
    v.Past_Num = true;
    v.Pm_VideCo = true;
    v.Pm_Hachure = false;
    v.Champ.Maitre = true;
    v.TexteCom = true;
    v.Past_Metal = false;
    TParamUser& p = o.Demarre.ParamUser;
    p.Zoom = 0.8;
    p.IndexZoom = 3;
    p.IndexAcro = 0;
    p.IndexLargeur = 8;
    p.IndexGrille = 0;
    p.Regle = true;
    p.Grille_Ligne = false;
    p.Grille_Flottante = false;
    o.Demarre.VerifierEXT = true;
    o.L_ContourPm = 10;
    o.L_Bordure = 50;
    o.Strap = {80, 150};
    o.Traversee = {50, 150, TFormeContour::fcCarre, TAMetal::mNone};
    // The folder is joined as it stands, with no separator added, so KV_RepFAO has to end with
    // one. The path is fixed when this line runs; a later change of folder does not reach a record
    // already filled.
    o.FAO.Vectorisation = foundation::OptionDossierCourant().KV_RepFAO + "vectorisation" + ".txt";
    o.FAO.IsoLignesAnciennes = false;
    MagasinParDefaut(o.FAOP1.Outil);
    // No driver program by default: the Windows driver's path means nothing here.
    o.FAOP1.PiloteEXL.clear();
    o.FAOP1.PiloteISO.clear();
    o.FAOP1.Hs = 300;
    o.FAOP1.Zper = 300;
    o.FAOP1.Commentaire = false;
    MagasinParDefaut(o.FAOP2.Outil);
    o.FAOP2.Hs = 300;
    o.FAOP2.Zper = 300;
    // Three digits before the point: a board up to a metre from its origin.
    o.FAOG = {TUnitGerber::m_mm, TFormat::f_GD, 3, 3, 0.1};
    TFAOGX& x = o.FAOGX;
    x.Creer1 = x.Creer2 = x.Creer4 = x.Creer3 = x.Creer5 = x.Creer6 = true;
    x.ImA = x.ImB = x.ImC = x.ImD = x.ImE = true;
    x.Bordure = true;
    x.SansDTP = true;
    x.DTPInver = false;
    // The macro prefix without its leading "X", as the standard writes it.
    x.InclureX = false;
    x.ModeLPKF = true;
    o.FAOD.EppContour = 50;
    o.FAOD.HPGL = {40, 1, 80, true};
    // Fifteen values by position, in the order of TISOOption's fields: the first six are the G_
    // fields, the other nine the D_ fields. A field inserted or moved in that struct shifts the
    // values after it here without any compile error, since all are int32_t.
    o.FAOD.ISO = {300, 10, 1, 80, 600, 15000, 300, 20, 2, 80, 600, 100, 15000, 0, 0};
    o.Gravix.ParamCalcul.clear();
}

// The lambda fills a local record before the static is initialised from it, so the static is
// complete from its first use. The reference is not const, but callers must treat it as read-only:
// the reading functions take their fallback values from it.
TOption& OptionDefaut() {
    static TOption o = [] {
        TOption d;
        OptionParDefaut(d);
        return d;
    }();
    return o;
}

// Copied once, at the first call; later changes to the options in force leave the defaults
// untouched.
TOption& OptionCourante() {
    static TOption o = OptionDefaut();
    return o;
}

// ---- Reals

std::string TexteReelGeneral(double x) {
    // NaN, the infinities and zero leave here because the digit handling below expects a finite
    // "d.ddd" form with an exponent. Negative zero also comes out as "0".
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (x == 0)
        return "0";
    // 15 significant digits: d.dddddddddddddde±x
    char tampon[64];
    // to_chars ignores the locale, so the separator is "." on every machine. The longest result
    // has 22 characters (sign, 15 digits, point, "e", exponent sign, 3 exponent digits), well
    // within the buffer. Fifteen digits drop binary noise, so 0.1 + 0.2 gives "0.3", but the text
    // may not read back to the exact same double.
    const auto r =
        std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific, 14);
    std::string s(tampon, r.ptr);
    // Rounded to 15 digits, the largest reals (from 1.797693134862315E308 on)
    // pass the end of the double range and would not read back; they take the
    // 15-digit text just below, 1.79769313486231E308.
    double relu = 0;
    // The sign is still in place here, which is harmless: the digit to lower is found from the
    // "e", so negative values take the same path.
    if (std::from_chars(s.data(), s.data() + s.size(), relu).ec == std::errc::result_out_of_range)
        --s[s.find('e') - 1];
    std::string signe;
    if (s[0] == '-') {
        signe = "-";
        s.erase(0, 1);
    }
    // Searched after the sign is removed, because the erase shifts every position. The first digit
    // is now at 0, the point at 1 and the decimals run from 2 up to e.
    const std::size_t e = s.find('e');
    int exposant = 0;
    // from_chars accepts a leading "-" but not a "+", so the plus sign is stepped over. Without
    // that, 1E20 would keep the exponent 0 and be written as 1.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exposant);
    std::string chiffres = s.substr(0, 1) + s.substr(2, e - 2);
    // Drops zeros on the right but keeps at least one digit. Zeros that belong to the whole part
    // come back below: 1000 becomes the digit "1" with exponent 3, then four whole digits are
    // needed and three zeros are added.
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    // Plain notation covers exponents -5 to 14, so a whole number of 15 digits is still written in
    // full, while 1000000000000000 becomes "1E15" and 0.000001 becomes "1E-6".
    if (exposant >= 15 || exposant < -5) {
        std::string m = chiffres.substr(0, 1);
        if (chiffres.size() > 1)
            m += "." + chiffres.substr(1);
        return signe + m + "E" + std::to_string(exposant);
    }
    std::string t;
    if (exposant < 0) {
        // One zero less than the exponent follows the point: 0.025 has exponent -2 and digits
        // "25", so one zero is put in and the text is "0.025".
        t = "0." + std::string(static_cast<std::size_t>(-exposant - 1), '0') + chiffres;
    } else {
        // A number has one more whole digit than its exponent. For 63.5 the digits are "635" and
        // the exponent 1, so two digits go before the point and "5" after it.
        const std::size_t entiers = static_cast<std::size_t>(exposant) + 1;
        if (chiffres.size() <= entiers)
            t = chiffres + std::string(entiers - chiffres.size(), '0');
        else
            t = chiffres.substr(0, entiers) + "." + chiffres.substr(entiers);
    }
    return signe + t;
}

namespace {

// ---- The keys of the options file, in the order they are written

// A field with its range; a value outside it reads as the default.
struct TEntier {
    int32_t* Valeur;
    int32_t Min;
    int32_t Max;
};
struct TReel {
    double* Valeur;
    double Min;
    double Max;
};
// Holds an enumeration by ordinal: the values accepted from the file are 0 to Nombre - 1, which
// requires enumerators numbered from 0 without gaps.
template <typename E> struct TEnum {
    E* Valeur;
    int Nombre;
};
struct TFaces {
    TSetFace* Valeur;
};
struct TMagasin {
    TOutil_P* Valeur;
    int Numero;
};

using TChamp =
    std::variant<bool*, TEntier, TReel, std::string*, TEnum<TNiveauGris>, TEnum<TFormeContour>,
                 TEnum<TAMetal>, TEnum<TUnitGerber>, TEnum<TFormat>, TFaces, TMagasin>;

// Binds a key to a field. Champ points into the record given to ClesOptions and owns nothing, so
// that record must stay alive and in place as long as the entry is used.
struct TCle {
    std::string Section;
    std::string Cle;
    TChamp Champ;
};

// The full int32_t range: an entry with these bounds still rejects text that does not convert, but
// no number for its size.
constexpr int32_t kSansMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kSansMax = std::numeric_limits<int32_t>::max();

// Gathers the entries in call order. Section is a running state: each call copies the current one
// into its entry, so it must be set before the keys that belong to it.
class TListeCles {
public:
    std::vector<TCle> Cles;
    std::string Section;

    void B(const char* cle, bool& v) { Cles.push_back({Section, cle, &v}); }
    void I(const char* cle, int32_t& v, int32_t min = kSansMin, int32_t max = kSansMax) {
        Cles.push_back({Section, cle, TEntier{&v, min, max}});
    }
    void R(const char* cle, double& v, double min, double max) {
        Cles.push_back({Section, cle, TReel{&v, min, max}});
    }
    void S(const char* cle, std::string& v) { Cles.push_back({Section, cle, &v}); }
    template <typename E> void E_(const char* cle, E& v, int nombre) {
        Cles.push_back({Section, cle, TEnum<E>{&v, nombre}});
    }
    void F(const char* cle, TSetFace& v) { Cles.push_back({Section, cle, TFaces{&v}}); }
    // Section and key are not used for a magazine. LireMagasin and EcrireMagasin build the names
    // from the number, and one entry stands for the 90 values of 30 tools.
    void M(TOutil_P& v, int n) { Cles.push_back({"", "", TMagasin{&v, n}}); }
};

// Every key of the record, in the order EcrireOptions writes them. The
// ranges are those of the options dialog and of the editor's lists.
std::vector<TCle> ClesOptions(TOption& o) {
    // The zoom factor and the custom steps and widths divide: only positive
    // values are usable.
    const double kReelMax = std::numeric_limits<double>::max();
    // For a floating type, min() is the smallest positive normal value, not the most negative one.
    // Used as a lower bound it rules out zero and negative numbers; a field that may be negative
    // takes -kReelMax, as g_largeur does.
    const double kPositif = std::numeric_limits<double>::min();
    TListeCles l;
    l.Section = "Couleur";
    for (int i = 0; i < 20; ++i)
        l.Cles.push_back(
            {l.Section, "ncolor" + std::to_string(i), TEntier{&o.Couleur[i], kSansMin, kSansMax}});
    l.Section = "Old_Fichier";
    // File and folder entries alternate, with keys numbered from 1: ancienF1, ancienD1, ancienF2
    // and so on.
    for (int i = 0; i < 3; ++i) {
        l.Cles.push_back({l.Section, "ancienF" + std::to_string(i + 1), &o.ListeDernierFichier[i]});
        l.Cles.push_back({l.Section, "ancienD" + std::to_string(i + 1), &o.ListeDernierDossier[i]});
    }
    l.Section = "Preference";
    l.B("piste45", o.Piste45);
    l.B("bordure45", o.Bordure45);
    l.B("popup", o.PopupAction);
    l.B("conf_delete", o.ConfirmerDelete);
    l.B("texte_rapide", o.TexteRapide);
    l.B("angle", o.MarquerAngle);
    l.B("segment_filaire", o.SegmentFilaire);
    l.B("segment_NoyePM", o.SegmentNoyePM);
    l.B("btn_connexion", o.BtnConnexion);
    l.B("hint", o.Hint);
    l.B("BtnSurg", o.BtnSurgissant);
    l.B("marge", o.Marge);
    l.B("juxtaposition", o.Juxta);
    l.B("contour", o.Contour);
    l.B("guide_fait", o.Guide.Fait);
    l.B("guide_avert", o.Guide.Avertir);
    l.B("exp_wmf", o.Edition.WMF);
    l.B("exp_emf", o.Edition.EMF);
    l.E_("exp_nb", o.Edition.NiveauGris, kNbNiveauGris);
    l.B("exp_con", o.Edition.Con);
    l.B("exp_bla", o.Edition.Blanc);
    l.B("exp_confi", o.Edition.Confirmer);
    l.B("modifier", o.ModifierNow);
    l.B("chevelu", o.ReduireChevelu);
    l.B("grille_dernier", o.Grille_AvantPlan);
    l.B("grille_zoom", o.Grille_Zoom);
    l.B("toolC", o.ToolCVisible);
    l.B("toolW", o.ToolWVisible);
    l.B("stnv", o.StrapNonVisible);
    l.B("bdrc", o.BordureInDrc);
    l.B("ordreAff", o.OrdreAff.CuCo);
    l.B("ordreAuto", o.OrdreAff.Auto);
    l.B("iconeFR", o.IconeLang_FR);
    l.S("nc11", o.NomCote.E11);
    l.S("nc12", o.NomCote.E12);
    l.S("nc13", o.NomCote.E13);
    l.S("nc21", o.NomCote.E21);
    l.S("nc22", o.NomCote.E22);
    l.S("nc23", o.NomCote.E23);
    l.Section = "Impression";
    l.B("imp_angle", o.Impression.ArrondirAngle);
    l.S("imp_jeu", o.Impression.FileJeuCouleur);
    // Returns to a section used before. The keys still belong to one section of the file; only
    // their place in the list changes, so regrouping these blocks would alter the order of
    // writing.
    l.Section = "Preference";
    l.I("bak_min", o.Bak.Minute, 1, 60);
    l.I("bak_nom", o.Bak.Nombre, 0, 10);
    l.I("nba", o.Bak.NbAnnul, 5, 15);
    l.B("bak_auto", o.Bak.Auto);
    l.B("bak_sauto", o.Bak.SAuto);
    l.B("bak_creer", o.Bak.Creer);
    l.B("bak_userep", o.Bak.UseAutreDir);
    l.B("bak_jour", o.Bak.UnParJour);
    l.Section = "Demarrage";
    TCVis& v = o.Demarre.CVis;
    TParamUser& p = o.Demarre.ParamUser;
    l.B("dem0", o.Demarre.InVardo);
    l.B("dem3", v.Past);
    l.B("dem4_1", v.ContourCu);
    l.B("dem4_2", v.ContourCo);
    l.B("dem4_3", v.Champ.Maitre);
    l.B("dem5", v.Past_Trou);
    l.B("dem6", v.Past_Num);
    l.B("dem15", v.Past_Metal);
    l.B("dem12", v.Pm_VideCo);
    l.B("dem16", v.Pm_Hachure);
    l.B("dem17", v.TexteCom);
    l.F("dem1", v.Face);
    // Accepts -1 besides the table's own indexes, the same exception that ParamUserValide makes.
    l.I("dem7", p.IndexZoom, -1, kNbZoomTable - 1);
    l.I("dem8", p.IndexAcro, 0, kNbListeAccro - 1);
    l.I("dem9", p.IndexLargeur, 0, kNbListeLargeur - 1);
    l.I("dem10", p.IndexGrille, 0, kNbListeGrille - 1);
    l.B("dem11", p.Grille_Ligne);
    l.B("dem14", p.Grille_Flottante);
    l.B("dem13", p.Regle);
    l.B("dem_ext", o.Demarre.VerifierEXT);
    l.Section = "Preference";
    l.I("largeur1", o.L_ContourPm, 10, 1000);
    l.I("largeur2", o.L_Bordure, 0, 500);
    l.I("methv", o.MethodeV, 1, 3);
    l.I("strap_dtp", o.Strap.DTP, 0, 1000);
    l.I("strap_dia", o.Strap.Dia, 0, 1000);
    l.I("tra_dtp", o.Traversee.DTP, 0, 1000);
    l.I("tra_dia", o.Traversee.Diametre, 0, 1000);
    l.E_("tra_contour", o.Traversee.FormeContour, kNbFormeContour);
    l.E_("tra_metal", o.Traversee.Metal, kNbAMetal);
    l.B("Sou_Zo", o.Souris.ZoomSurCurseur);
    l.B("Sou_Re", o.Souris.Relacher);
    l.B("Sou_MoD", o.Souris.MoletteDep);
    l.B("Sou_DCm", o.Souris.DCModifier);
    l.I("Sou_Aw", o.Souris.ActionWheel, 0, 2);
    l.R("Sou_Kz", o.Souris.KZoom, kPositif, kReelMax);
    l.S("editeur", o.Editeur);
    l.R("agp1", o.AGLPerso.Accro1, kPositif, kReelMax);
    l.R("agp2", o.AGLPerso.Accro2, kPositif, kReelMax);
    l.R("agp3", o.AGLPerso.Grille1, kPositif, kReelMax);
    l.R("agp4", o.AGLPerso.Grille2, kPositif, kReelMax);
    l.R("agp5", o.AGLPerso.Largeur1, kPositif, kReelMax);
    l.R("agp6", o.AGLPerso.Largeur2, kPositif, kReelMax);
    l.Section = "Usinage";
    l.S("vector", o.FAO.Vectorisation);
    l.S("p1_piloteEXL", o.FAOP1.PiloteEXL);
    l.S("p1_piloteISO", o.FAOP1.PiloteISO);
    l.B("p1_comment", o.FAOP1.Commentaire);
    l.I("p1_hs", o.FAOP1.Hs);
    l.I("p1_zper", o.FAOP1.Zper);
    // The magazine stands among the Usinage keys to hold its place in the writing order, but its
    // values go to the section Percage1. The number given here must match the one already in
    // users' files.
    l.M(o.FAOP1.Outil, 1);
    l.I("p2_hs", o.FAOP2.Hs);
    l.I("p2_zper", o.FAOP2.Zper);
    l.M(o.FAOP2.Outil, 2);
    l.R("g_largeur", o.FAOG.Largeur, -kReelMax, kReelMax);
    l.E_("g_unite", o.FAOG.Unite, kNbUnitGerber);
    l.E_("g_format", o.FAOG.Format, kNbFormat);
    l.I("g_formatD", o.FAOG.D);
    l.I("g_formatG", o.FAOG.G);
    TFAOGX& x = o.FAOGX;
    l.B("gX_Creer1", x.Creer1);
    l.B("gX_Creer2", x.Creer2);
    l.B("gX_Creer3", x.Creer3);
    l.B("gX_Creer4", x.Creer4);
    l.B("gX_Creer5", x.Creer5);
    l.B("gX_Creer6", x.Creer6);
    l.B("gX_ImA", x.ImA);
    l.B("gX_ImB", x.ImB);
    l.B("gX_ImC", x.ImC);
    l.B("gX_ImD", x.ImD);
    l.B("gX_ImE", x.ImE);
    l.B("gX_bordure", x.Bordure);
    l.B("gX_sans_trou", x.SansDTP);
    l.B("gX_trou_inver", x.DTPInver);
    l.B("gX_inclurex", x.InclureX);
    l.B("gX_lpkf", x.ModeLPKF);
    TFAOD& d = o.FAOD;
    l.I("fao_d_1", d.EppContour);
    l.I("fao_d_hpgl1", d.HPGL.Pas);
    l.I("fao_d_hpgl2", d.HPGL.NOutil);
    l.I("fao_d_hpgl3", d.HPGL.DOutil);
    l.B("fao_d_hpgl4", d.HPGL.Arrondir);
    l.I("fao_d_iso1", d.ISO.G_Hs);
    l.I("fao_d_iso2", d.ISO.G_Zgra);
    l.I("fao_d_iso3", d.ISO.G_NOutil);
    l.I("fao_d_iso4", d.ISO.G_DOutil);
    l.I("fao_d_iso5", d.ISO.G_Vitesse_Dep);
    l.I("fao_d_iso6", d.ISO.G_Vitesse_Rot);
    l.I("fao_d_iso7", d.ISO.D_Hs);
    l.I("fao_d_iso8", d.ISO.D_Zdet);
    l.I("fao_d_iso9", d.ISO.D_NOutil);
    l.I("fao_d_iso10", d.ISO.D_DOutil);
    l.I("fao_d_iso11", d.ISO.D_Vitesse_Dep_Usi);
    l.I("fao_d_iso11z", d.ISO.D_Vitesse_Dep_Z);
    l.I("fao_d_iso12", d.ISO.D_Vitesse_Rot);
    l.I("fao_d_iso13", d.ISO.D_PosFin_X);
    l.I("fao_d_iso14", d.ISO.D_PosFin_Y);
    l.B("iso_anciennes", o.FAO.IsoLignesAnciennes);
    l.Section = "Preference";
    l.S("cISO_Param", o.Gravix.ParamCalcul);
    // The strings and pointers are copied out of the local list. The pointers stay good because
    // they refer to o, not to l.
    return l.Cles;
}

// The integer of the key when it is one and lies in [min, max].
std::optional<int32_t> LireEntier(const IniFile& ini, const TCle& c, int32_t min, int32_t max) {
    // A missing key and a refused value both give nullopt, so the callers need a single fallback
    // to the default.
    if (!ini.ValueExists(c.Section, c.Cle))
        return std::nullopt;
    // Two different defaults tell a value that does not convert.
    const int32_t a = ini.ReadInteger(c.Section, c.Cle, 0);
    // A stored 7 reads as 7 both times and is kept. Text that is no integer gives 0 and then 1,
    // and the mismatch reveals it. One read could not tell a stored 0 from the fallback 0.
    const int32_t b = ini.ReadInteger(c.Section, c.Cle, 1);
    if (a != b || a < min || a > max)
        return std::nullopt;
    return a;
}

// Joins several lambdas into one visitor. The using declaration puts their call operators in a
// single overload set; without it the call would be ambiguous between the bases. A new alternative
// of TChamp that no lambda accepts then fails to compile in both LireCle and EcrireCle.
template <class... F> struct Surcharge : F... { using F::operator()...; };
template <class... F> Surcharge(F...) -> Surcharge<F...>;

// Reads one key into the field c points to. The entry defaut must describe the same key of the
// defaults record: std::get throws if its variant holds another alternative. Every branch assigns
// the field, either from the file or from that default.
void LireCle(const IniFile& ini, const TCle& c, const TCle& defaut) {
    std::visit(
        Surcharge{
            [&](bool* v) { *v = ini.ReadBool(c.Section, c.Cle, *std::get<bool*>(defaut.Champ)); },
            [&](TEntier e) {
                *e.Valeur = LireEntier(ini, c, e.Min, e.Max)
                                .value_or(*std::get<TEntier>(defaut.Champ).Valeur);
            },
            [&](TReel r) {
                const double d = *std::get<TReel>(defaut.Champ).Valeur;
                // Bounds are inclusive, and a refused number is replaced rather than clamped: a
                // Sou_Kz of 0 or -2 gives the default 1.1, not the smallest positive value.
                // Infinities are refused even where the range is as wide as double allows.
                const auto x = foundation::EssayerTexteEnReel(ini.ReadString(c.Section, c.Cle, ""));
                *r.Valeur = x && std::isfinite(*x) && *x >= r.Min && *x <= r.Max ? *x : d;
            },
            [&](std::string* s) {
                *s = ini.ReadString(c.Section, c.Cle, *std::get<std::string*>(defaut.Champ));
            },
            [&](TFaces f) {
                // The set of faces is stored as one integer; a value outside 0 to 63 is dropped
                // whole, with no attempt to keep part of it.
                const auto n = LireEntier(ini, c, 0, 63);
                *f.Valeur = n ? static_cast<TSetFace>(*n) : *std::get<TFaces>(defaut.Champ).Valeur;
            },
            [&](TMagasin m) { LireMagasin(ini, m.Numero, *m.Valeur); },
            [&]<typename E>(TEnum<E> e) {
                // The bound is checked before the cast, so an ordinal with no enumerator, such as
                // 3 for exp_nb with its three modes, gives the default.
                const auto n = LireEntier(ini, c, 0, e.Nombre - 1);
                *e.Valeur = n ? static_cast<E>(*n) : *std::get<TEnum<E>>(defaut.Champ).Valeur;
            }},
        c.Champ);
}

// The counterpart of LireCle: each branch must write the form that LireCle reads. No range is
// checked here, so a field set outside its range is written as it is and then reads back as the
// default.
void EcrireCle(IniFile& ini, const TCle& c) {
    std::visit(
        Surcharge{[&](bool* v) { ini.WriteBool(c.Section, c.Cle, *v); },
                  [&](TEntier e) { ini.WriteInteger(c.Section, c.Cle, *e.Valeur); },
                  [&](TReel r) { ini.WriteString(c.Section, c.Cle, TexteReelGeneral(*r.Valeur)); },
                  [&](std::string* s) { ini.WriteString(c.Section, c.Cle, *s); },
                  [&](TFaces f) { ini.WriteInteger(c.Section, c.Cle, *f.Valeur); },
                  [&](TMagasin m) { EcrireMagasin(ini, m.Numero, *m.Valeur); },
                  [&]<typename E>(TEnum<E> e) {
                      // The ordinal goes into the file, so reordering an enumeration would change
                      // the meaning of files already saved.
                      ini.WriteInteger(c.Section, c.Cle, static_cast<int32_t>(*e.Valeur));
                  }},
        c.Champ);
}

std::string SectionMagasin(int n) {
    return "Percage" + std::to_string(n);
}

// True while the last write of the options file failed and was reported.
bool& EchecEcritureSignale() {
    static bool signale = false;
    return signale;
}

} // namespace

// Works on a new record and assigns it to option at the end, so an exception during the reading
// leaves option as it was.
void LireOptionsIni(const IniFile& ini, TOption& option) {
    // Fields the file does not hold keep their defaults.
    TOption defaut = OptionDefaut();
    TOption lu = defaut;
    const std::vector<TCle> cles = ClesOptions(lu);
    const std::vector<TCle> clesDefaut = ClesOptions(defaut);
    // Both lists come from the same function, so index i names the same key and the same kind of
    // field in each. This holds only as long as ClesOptions adds its entries whatever the values
    // in the record.
    for (std::size_t i = 0; i < cles.size(); ++i)
        LireCle(ini, cles[i], clesDefaut[i]);
    option = std::move(lu);
}

void EcrireOptionsIni(IniFile& ini, const TOption& option) {
    // The key list needs a non-const record, so a copy is taken; the copy is only read.
    TOption copie = option;
    for (const TCle& c : ClesOptions(copie))
        EcrireCle(ini, c);
}

std::string FichierOptions() {
    return foundation::NomFichierIni(foundation::kIniOptions);
}

void LireOptions() {
    LireOptions(FichierOptions());
}

// Hands LireFichierOptions the steps it may need: read into the options in force, reset them,
// write them to a file, or copy the defaults over them. The writing step goes through
// EcrireOptions and so shares its failure flag.
void LireOptions(const std::string& fichier) {
    foundation::LireFichierOptions(
        fichier, [](const IniFile& ini) { LireOptionsIni(ini, OptionCourante()); },
        [] { OptionParDefaut(OptionCourante()); }, [](const std::string& f) { EcrireOptions(f); },
        [] { OptionCourante() = OptionDefaut(); });
}

void EcrireOptions() {
    EcrireOptions(FichierOptions());
}

void EcrireOptions(const std::string& fichier) {
    foundation::EcrireFichierOptions(
        fichier, [](IniFile& ini) { EcrireOptionsIni(ini, OptionCourante()); },
        EchecEcritureSignale());
}

// Applies no range: any integer that converts is accepted, even a negative one. The defaults come
// from FAOP1 for every n, which also suits the second magazine because MagasinParDefaut fills both
// alike.
void LireMagasin(const IniFile& ini, int n, TOutil_P& magasin) {
    const std::string section = SectionMagasin(n);
    const TOutil_P& defaut = OptionDefaut().FAOP1.Outil;
    auto lire = [&](const std::string& cle, int32_t d) {
        // The same double read as in LireEntier, where a missing key also gives 0 and then 1. Each
        // value falls back alone: a tool with a bad feed keeps the diameter and speed from the
        // file.
        const int32_t a = ini.ReadInteger(section, cle, 0);
        const int32_t b = ini.ReadInteger(section, cle, 1);
        return a == b ? a : d;
    };
    for (int i = 0; i < 30; ++i) {
        const std::string num = std::to_string(i + 1);
        magasin[i].Diam = lire("p_O_diam" + num, defaut[i].Diam);
        magasin[i].VDep = lire("p_O_vdep" + num, defaut[i].VDep);
        magasin[i].VRot = lire("p_O_vrot" + num, defaut[i].VRot);
    }
}

// Fills the settings in memory; saving them to disk is left to the caller, as with
// EcrireOptionsIni.
void EcrireMagasin(IniFile& ini, int n, const TOutil_P& magasin) {
    const std::string section = SectionMagasin(n);
    for (int i = 0; i < 30; ++i) {
        const std::string num = std::to_string(i + 1);
        ini.WriteInteger(section, "p_O_diam" + num, magasin[i].Diam);
        ini.WriteInteger(section, "p_O_vdep" + num, magasin[i].VDep);
        ini.WriteInteger(section, "p_O_vrot" + num, magasin[i].VRot);
    }
}

void EcrireJeuCouleur(const std::string& fichier, const TJeuCouleurKV& jeu) {
    IniFile ini(fichier);
    for (int i = 0; i < 20; ++i)
        ini.WriteInteger("Couleur", "ncolor" + std::to_string(i), jeu[i]);
    // The loop changes only the settings in memory; this call puts them on disk, and without it
    // the colour set would be lost when ini goes out of scope.
    ini.UpdateFile();
}

void LireJeuCouleur(const std::string& fichier, TJeuCouleurKV& jeu) {
    const TJeuCouleurKV& defaut = OptionDefaut().Couleur;
    // Declared outside the try block so that it can still be read after it.
    IniFile ini;
    try {
        ini = IniFile(fichier);
    } catch (const foundation::EErreur&) {
        jeu = defaut;
        return;
    }
    for (int i = 0; i < 20; ++i) {
        const std::string cle = "ncolor" + std::to_string(i);
        const int32_t a = ini.ReadInteger("Couleur", cle, 0);
        const int32_t b = ini.ReadInteger("Couleur", cle, 1);
        // Any integer is taken as a colour, without a range check; a key that is missing or does
        // not convert takes the default of the same index.
        jeu[i] = a == b ? a : defaut[i];
    }
}

TColor CouleurFaceJeu(TFace face, const TJeuCouleurKV& jeu) {
    switch (face) {
    case TFace::fCu:
        return jeu[1];
    case TFace::fCo:
        return jeu[2];
    default:
        return 0;
    }
}

// With the default colours, fCu mixes 0x008000 into 0xC0C0C0: the middle byte is (128 + 2 * 192) /
// 3 = 170 and the two others are 128, which gives 0x80AA80. A face other than fCu or fCo counts as
// black, so its plane is the background at two thirds of its brightness.
TColor CouleurPlanJeu(TFace face, const TJeuCouleurKV& jeu) {
    // A third of the face's colour on two thirds of the background: a plane
    // stays of its face, and the tracks drawn over it stand out.
    const TColor f = CouleurFaceJeu(face, jeu), b = jeu[0];
    TColor r = 0;
    for (int decalage = 0; decalage <= 16; decalage += 8) {
        // Each byte is mixed alone. The sum is at most 3 * 255, so the quotient fits in 8 bits and
        // cannot spill into the next component; division before the shift back is what ensures
        // this. Bits above the three components are dropped.
        const TColor composante = (((f >> decalage) & 0xFF) + 2 * ((b >> decalage) & 0xFF)) / 3;
        r |= composante << decalage;
    }
    return r;
}

TColor CouleurFaceOption(TFace face) {
    return CouleurFaceJeu(face, OptionCourante().Couleur);
}

} // namespace model
