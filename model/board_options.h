// The board program's options: one record, TOption, holding the 20 screen
// colours, the editing and display switches, auto-save, backups and undo,
// the mouse, the copy switches, the side names of prints, the custom snap,
// grid and width values, the text editor, the recent files and folders, the
// view used to open and create boards, the default strap and via, and the
// drilling, Gerber and machining parameters.
//
// Two program-wide records exist: OptionCourante, the options in force, and
// OptionDefaut, the defaults, which give every key read from the options
// file its default. They live in the options file of the board program
// (the settings file of the kind kIniOptions, "korvalin_option.ini"); the
// colour sets (".col") and the tool magazines (".mag") are settings files of
// the same layout.
//
// A value of the file that does not convert, or that lies outside what its
// field can hold (an enumeration, a table index, a range of the options
// dialog), reads as its default.
#pragma once

#include "foundation/types.h"
#include "model/board_declarations.h"
#include "model/component.h"
#include "model/pad.h"
#include "platform/ini_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

using foundation::TJeuCouleurKV;

// Ordinal counts of the board declarations' enumerations the options store.
inline constexpr int kNbUnitGerber = 2;
inline constexpr int kNbFormat = 2;

// ---- Colour mode of drawings, prints and copies.
enum class TNiveauGris : uint8_t { ngNB, ngNG, ngColor };
inline constexpr int kNbNiveauGris = 3;

// ---- Sizes of the editor's lists that a view record indexes.
inline constexpr int kNbZoomTable = 9;     // IndexZoom 0 to 8, or -1 for a free zoom
inline constexpr int kNbListeAccro = 16;   // IndexAcro 0 to 15
inline constexpr int kNbListeLargeur = 27; // IndexLargeur 0 to 26
inline constexpr int kNbListeGrille = 15;  // IndexGrille 0 to 14

// True when every index of the view record names an entry of its list and
// the zoom is a usable factor.
bool ParamUserValide(const TParamUser& p);

// ---- Tool magazines

struct T1Outil_P {
    int32_t Diam = 0; // tool diameter, hundredths of a millimetre
    int32_t VDep = 0; // feed
    int32_t VRot = 0; // spindle speed, turns per minute
    bool operator==(const T1Outil_P&) const = default;
};
// Tools 1 to 30 at indexes 0 to 29.
using TOutil_P = std::array<T1Outil_P, 30>;

// ---- The options record

struct TGuideOption {
    bool Fait = false;
    bool Avertir = false;
    bool operator==(const TGuideOption&) const = default;
};

struct TOrdreAff {
    bool CuCo = false;
    bool Auto = false;
    bool operator==(const TOrdreAff&) const = default;
};

struct TBakOption {
    int32_t Minute = 0;
    int32_t Nombre = 0;
    bool Auto = false;
    bool SAuto = false;
    bool Creer = false;
    bool UseAutreDir = false;
    bool UnParJour = false;
    int32_t NbAnnul = 0;
    bool operator==(const TBakOption&) const = default;
};

struct TSourisOption {
    bool ZoomSurCurseur = false;
    bool Relacher = false;
    bool MoletteDep = false;
    bool DCModifier = false;
    int32_t ActionWheel = 0;
    double KZoom = 0;
    bool operator==(const TSourisOption&) const = default;
};

struct TEditionOption {
    bool WMF = false;
    bool EMF = false;
    bool Con = false;
    bool Blanc = false;
    bool Confirmer = false;
    TNiveauGris NiveauGris = TNiveauGris::ngNB;
    bool operator==(const TEditionOption&) const = default;
};

struct TNomCote {
    std::string E11, E12, E13;
    std::string E21, E22, E23;
    bool operator==(const TNomCote&) const = default;
};

// Custom values of the snap, grid and track-width lists, hundredths of mm.
struct TAGLPerso {
    double Accro1 = 0, Accro2 = 0;
    double Grille1 = 0, Grille2 = 0;
    double Largeur1 = 0, Largeur2 = 0;
    bool operator==(const TAGLPerso&) const = default;
};

struct TImpressionOption {
    bool ArrondirAngle = false;
    std::string FileJeuCouleur;
    bool operator==(const TImpressionOption&) const = default;
};

struct TDemarre {
    bool InVardo = false;
    TCVis CVis;
    TParamUser ParamUser;
    bool VerifierEXT = false;
    bool operator==(const TDemarre&) const = default;
};

struct TStrapOption {
    int32_t DTP = 0;
    int32_t Dia = 0;
    bool operator==(const TStrapOption&) const = default;
};

struct TTraverseeOption {
    int32_t DTP = 0;
    int32_t Diametre = 0;
    TFormeContour FormeContour = TFormeContour::fcAucun;
    TAMetal Metal = TAMetal::mNone;
    bool operator==(const TTraverseeOption&) const = default;
};

struct TFAOOption {
    std::string Vectorisation;
    // The former ISO lines (no units, plane or spindle start) for a machine
    // driver that relies on them; shared by the drilling and machining dialogs.
    bool IsoLignesAnciennes = false;
    bool operator==(const TFAOOption&) const = default;
};

struct TFAOP1 {
    TOutil_P Outil{};
    std::string PiloteEXL;
    std::string PiloteISO;
    int32_t Hs = 0;
    int32_t Zper = 0;
    bool Commentaire = false;
    bool operator==(const TFAOP1&) const = default;
};

struct TFAOP2 {
    TOutil_P Outil{};
    int32_t Hs = 0;
    int32_t Zper = 0;
    bool operator==(const TFAOP2&) const = default;
};

struct TFAOG {
    TUnitGerber Unite = TUnitGerber::m_inch;
    TFormat Format = TFormat::f_Decimal;
    int32_t D = 0;
    int32_t G = 0;
    double Largeur = 0; // millimetres
    bool operator==(const TFAOG&) const = default;
};

// Files 1 copper, 2 component side, 3 pad holes, 4 silkscreen, 5 and 6 the
// silkscreens of each side; ImA to ImE the contents of the silkscreen file.
struct TFAOGX {
    bool Creer1 = false, Creer2 = false, Creer4 = false, Creer3 = false, Creer5 = false,
         Creer6 = false;
    bool ImA = false, ImB = false, ImC = false, ImD = false, ImE = false;
    bool Bordure = false;
    bool SansDTP = false;
    bool DTPInver = false;
    bool InclureX = false;
    bool ModeLPKF = false;
    bool operator==(const TFAOGX&) const = default;
};

struct THPGLOption {
    int32_t Pas = 0;
    int32_t NOutil = 0;
    int32_t DOutil = 0;
    bool Arrondir = false;
    bool operator==(const THPGLOption&) const = default;
};

struct TISOOption {
    int32_t G_Hs = 0;
    int32_t G_Zgra = 0;
    int32_t G_NOutil = 0;
    int32_t G_DOutil = 0;
    int32_t G_Vitesse_Dep = 0;
    int32_t G_Vitesse_Rot = 0;
    int32_t D_Hs = 0;
    int32_t D_Zdet = 0;
    int32_t D_NOutil = 0;
    int32_t D_DOutil = 0;
    int32_t D_Vitesse_Dep_Usi = 0;
    int32_t D_Vitesse_Dep_Z = 0;
    int32_t D_Vitesse_Rot = 0;
    int32_t D_PosFin_X = 0;
    int32_t D_PosFin_Y = 0;
    bool operator==(const TISOOption&) const = default;
};

struct TFAOD {
    int32_t EppContour = 0;
    THPGLOption HPGL;
    TISOOption ISO;
    bool operator==(const TFAOD&) const = default;
};

struct TGravixOption {
    std::string ParamCalcul;
    bool operator==(const TGravixOption&) const = default;
};

struct TOption {
    TJeuCouleurKV Couleur{};
    bool Piste45 = false;
    bool Bordure45 = false;
    bool PopupAction = false;
    bool ConfirmerDelete = false;
    bool TexteRapide = false;
    bool MarquerAngle = false;
    bool SegmentFilaire = false;
    bool SegmentNoyePM = false;
    bool BtnConnexion = false;
    bool Hint = false;
    bool BtnSurgissant = false;
    bool Marge = false;
    bool Juxta = false;
    bool Contour = false;
    bool ModifierNow = false;
    bool ReduireChevelu = false;
    bool Grille_AvantPlan = false;
    bool Grille_Zoom = false;
    bool ToolCVisible = false;
    bool ToolWVisible = false;
    bool StrapNonVisible = false;
    bool BordureInDrc = false;
    bool IconeLang_FR = false;
    TGuideOption Guide;
    TOrdreAff OrdreAff;
    TBakOption Bak;
    TSourisOption Souris;
    TEditionOption Edition;
    TNomCote NomCote;
    TAGLPerso AGLPerso;
    TImpressionOption Impression;
    std::string Editeur;
    std::array<std::string, 3> ListeDernierFichier;
    std::array<std::string, 3> ListeDernierDossier;
    int32_t MethodeV = 0;
    TDemarre Demarre;
    int32_t L_ContourPm = 0;
    int32_t L_Bordure = 0;
    TStrapOption Strap;
    TTraverseeOption Traversee;
    TFAOOption FAO;
    TFAOP1 FAOP1;
    TFAOP2 FAOP2;
    TFAOG FAOG;
    TFAOGX FAOGX;
    TFAOD FAOD;
    TGravixOption Gravix;
    bool operator==(const TOption&) const = default;
};

// The options in force and the defaults. Both hold the defaults until the
// program changes them (OptionDefaut is filled on first use and then only
// read).
TOption& OptionCourante();
TOption& OptionDefaut();

// Every default of the record: both magazines by MagasinParDefaut, the
// colours by CouleursParDefaut, empty recent lists and colour-set file. The
// text editor and the two drilling drivers default to empty (the desktop's
// program for a file, and no driver); the vectorisation file is the
// machining folder of the folder record + "vectorisation.txt".
void OptionParDefaut(TOption& option);
void CouleursParDefaut(TOption& option);
// Tools 1 to 20 as in the default magazine table; tools 21 to 30 get the
// diameter and feed 0 and the speed 20000.
void MagasinParDefaut(TOutil_P& magasin);

// The options file: NomFichierIni(kIniOptions).
std::string FichierOptions();

// Loads OptionCourante from the options file; without the file, sets the
// defaults and writes them. A file that cannot be read gives the defaults.
void LireOptions();
void LireOptions(const std::string& fichier);
// Writes OptionCourante into the options file (an existing file keeps its
// order and its other keys). A write that fails is reported once, with the
// read-only folder message when the folder cannot be written, until a write
// succeeds again; the options in memory stay as they are.
void EcrireOptions();
void EcrireOptions(const std::string& fichier);

// The same on any record and settings file (the file is not written).
void LireOptionsIni(const platform::IniFile& ini, TOption& option);
void EcrireOptionsIni(platform::IniFile& ini, const TOption& option);

// Section "Percage" + n: "p_O_diam", "p_O_vdep", "p_O_vrot" + the tool
// number, for tools 1 to 30. Reading takes each missing or unreadable value
// from the same tool of OptionDefaut().FAOP1.Outil.
void LireMagasin(const platform::IniFile& ini, int n, TOutil_P& magasin);
void EcrireMagasin(platform::IniFile& ini, int n, const TOutil_P& magasin);

// Colour sets: section "Couleur", keys "ncolor0" to "ncolor19" in decimal.
// Writing raises EFichier when the file cannot be written; reading takes
// each missing key (and every key of a missing or unreadable file) from
// OptionDefaut().Couleur.
void EcrireJeuCouleur(const std::string& fichier, const TJeuCouleurKV& jeu);
void LireJeuCouleur(const std::string& fichier, TJeuCouleurKV& jeu);

// The screen colour of a copper side: colour 1 for fCu, 2 for fCo, black for
// any other face.
TColor CouleurFaceOption(TFace face);
TColor CouleurFaceJeu(TFace face, const TJeuCouleurKV& jeu);
// The colour of the ground planes of a face, drawn from its tracks' colour.
TColor CouleurPlanJeu(TFace face, const TJeuCouleurKV& jeu);

// A real as the options and board files write it: up to 15 significant
// digits, "." as separator, no trailing zeros, an exponent ("1E-5", "1E20")
// for very small and very large values.
std::string TexteReelGeneral(double x);

} // namespace model
