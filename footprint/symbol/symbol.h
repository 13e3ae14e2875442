// The schematic symbol: its drawing (contours, arcs, curves, zones, plain
// backgrounds, mini drawings, free texts, an SVG picture), its pins and
// gates, eight text fields, its identity record, its roles and names, its
// link text for an outside CAD program, its cross references and contacts,
// and its cabinet-view record. Every list owns its objects; every transform
// of the whole symbol changes everything or, on an overflow, nothing.
#pragma once

#include "footprint/symbol/cross_references.h"
#include "footprint/symbol/curves.h"
#include "footprint/symbol/mini_drawing.h"
#include "footprint/symbol/pins.h"
#include "footprint/symbol/roles.h"
#include "foundation/text_file.h"
#include "foundation/version.h"
#include "model/custom_a1a2.h"
#include "model/texte.h"
#include "model/zone.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class TComposant;
}

namespace symbol {

using foundation::TChamp;
using foundation::TColor;

// Unit family of the pin grids.
enum class TZoneUnite { zuMetrique, zuAngloSax };

enum class TModeVisuVueArmoire { mvvaNone, mvva1, mvva2 };

// Identity and display options of a symbol.
struct TDivers {
    TDossierFichier Fichier;
    // Price in hundredths.
    int32_t Prix = 100;
    std::string Commentaire;
    std::string Designator = "Abr.";
    bool AfficherNumeroBroche = true;
    bool AfficherNomBroche = true;
    bool AfficherAlim = true;
    // Index of the active gate in LPo.
    int32_t PorteActive = 0;
    // Size class (0 is read as 4).
    int32_t Taille = 4;
    TSpecialPL Special = TSpecialPL::sNone;
    // Rotation in degrees, 0 to 359.
    int32_t Orientation = 0;
    // Kept in memory only.
    TModeVisuVueArmoire ModeVisuVueArmoire = TModeVisuVueArmoire::mvvaNone;
};

struct TParamRefConstr {
    std::string Nom, Ref1, Ref2, Futur;
};

struct TProduitData {
    std::string Classe, Code;
};

struct TVersionSymbole {
    int32_t Exe_majeur = 0;
    int32_t Exe_mineur = 0;
    std::string Lib_nom;
    int32_t Lib_version = 1;
};

struct TLienExterne {
    std::string Internet1, Internet2, Fichier1, Fichier2;
};

struct TMarge {
    int32_t H = 0, B = 0, D = 0, G = 0;
};

// How the symbol appears in a cabinet view.
struct TVueArmoire {
    TChamp Localisation;
    TDossierFichier SymboleArmoire;
    bool APlacer = true;
    bool FondVisible = true;
    struct {
        bool DejaPlace = false;
        int32_t ID = -1;
    } Rail;
    struct {
        std::string Folio, Fichier, Classe, Code;
    } SymboleSource;
    struct {
        double Echelle = 1.0;
        std::string Taille;
        TMarge Marge;
    } Dimension;
};

// The eight fields, numbered 1 to 8; another index raises EIndexListe.
class TChampsSymbole {
public:
    TChamp& operator[](int i);
    const TChamp& operator[](int i) const;

private:
    std::array<TChamp, 8> champs_;
};

class TSymbole : public model::TAvecFolio {
public:
    TPoint Origine;
    model::TListCustomA1A2T<model::TContour> LCo;
    model::TListObjetV<model::TArc> LAr;
    TListCourbe LCb;
    model::TListObjetV<model::TZoneDessin> LZo;
    // Plain backgrounds, drawn under the symbol.
    model::TListObjetV<model::TZoneDessin> LFs;
    TListBro LBr;
    model::TListObjetV<TMiniDessin> LMd;
    model::TListTexte LTe;
    TListPorte LPo;
    model::TListObjetV<THollvar> LHo;
    TListRefCroise LRe;
    TListContact LCt;
    TChampsSymbole Champ;
    TDivers Divers;
    std::string ChaineHollvar;
    TParamRefCroise RefCroise;
    TParamRefConstr RefConstr;
    // Products 1 to 3 at indexes 0 to 2.
    std::array<TProduitData, 3> ProduitData;
    TVersionSymbole Version;
    TLienExterne LienExterne;
    TVueArmoire VueArmoire;
    TImageSVG ImageSVG;

    TSymbole();
    ~TSymbole() override;
    TSymbole(const TSymbole&) = delete;
    TSymbole& operator=(const TSymbole&) = delete;

    // ---- Object and fields

    void InitChamp();
    // Both free the objects of the twelve lists (the lists own them);
    // Clear then resets the fields, ClearFreeObjet when asked. The picture
    // is reset either way.
    void Clear();
    void ClearFreeObjet(bool aInitChamp);
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    // Appends copies of every object to cible's lists, then the fields,
    // records, folio and picture.
    void DupliquerDans(TSymbole& cible) const;
    using TAvecFolio::DupliquerDans;
    // Fields, origin and records; not the lists nor the picture.
    void AssignAutre(const TSymbole& source);
    // The fonts of the eight fields and of the location field.
    void AssignCarac(const TSymbole& source);
    // Also sets the page of every free text.
    void SetFolio(int32_t folio);
    int32_t GetFolio() const { return Folio(); }
    void PlacerChampSousChamp1(bool aTraiteInvisible);
    void PlacerChampDessous();
    void PlacerRefCroiseSousChampVisible();
    int DernierChampVisible() const;
    void MasquerChampVide();
    void VerifierChamp();
    void RenommerEx();
    int32_t TailleChampX(int index) const;
    std::string TexteChamp(int index) const;
    std::string TexteInfo_MEF() const;
    void ModifierLocalisation();
    bool HasVueArmoire() const { return !VueArmoire.SymboleArmoire.Fichier.empty(); }
    void VerifierDivers();
    std::string TexteDivers() const;
    // The folder's last name and the file name without extension of a path.
    void AffecterPathName(std::string_view fullPathName);
    // Dossier + "/" + Fichier.
    std::string PathName() const;
    std::string FileName() const { return PathName(); }
    void AddPolice(foundation::TStringList& listePolice) const;
    // Fonts that are not installed become the new one; info says which.
    bool RemplacerPoliceAbs(std::string_view nouvellePolice, std::string& info);
    // Adds every missing font to the program's missing-font list; the
    // entries go when the symbol is cleared or freed.
    void VerifierPoliceAbs() const;
    void ModifierPoliceAncienNomDovalune();

    // ---- Drawing and geometry

    void CalculerTaille(TTaille& taille, bool avecBroche) const;
    bool CalculerTaille_Contour(TTaille& taille) const;
    TTaille TailleArmoire() const;
    TPoint Centre() const;
    int32_t Largeur(bool avecBroche) const;
    TPoint DecalageOrigine(bool avecBroche) const;
    void Positionner(TPoint nouvellePosition);
    void Centrer(int32_t rXmin, int32_t rYmin, int32_t rXmax, int32_t rYmax);
    void Deplacer(TPoint dep) override;
    void Tourner(TPoint paxe, int32_t angle) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    bool IsVide() const;
    bool IsVide_Taille(bool avecBroche) const;
    int32_t NbContour() const;
    bool HasContour() const { return NbContour() > 0; }
    bool IsDessinComplexe() const { return NbContour() > 1000; }
    bool HasFond() const { return LFs.IsNotVide(); }
    bool ZoneDuFond(const model::TZoneDessin* zo) const { return LFs.IsDansListe(zo); }
    void AjouterFondSymbole(TColor couleur);
    void TransfererFondSymbole(model::TZoneDessin* zo, bool aTous);
    void RetirerFondSymbole(model::TZoneDessin* zo);
    void SupprimerTousFondSymbole();
    void ModifierCouleurFond(TColor couleur);
    // $1FFFFFFF without background.
    TColor CouleurFond() const;
    TColor Couleur() const;
    void ModifierColor(TColor couleur, bool co, bool ar, bool cbe, bool zo, bool tabRefC, bool te);
    void ModifierColor(TColor couleur, bool avecTexte);
    void ModifierWidth(int32_t largeur, bool co, bool ar, bool cb, bool zo);
    void ModifierWidth(int32_t largeur) { ModifierWidth(largeur, true, true, true, true); }
    void ModifierContourStyle(foundation::TStyloStyle style);
    void ModifierArcStyle(foundation::TArcStyle style);
    void ModifierBezierStyle(foundation::TStyloStyle style);
    void ModifierZoneStyle(foundation::TBrushStyle style);
    int32_t NbMiniDessinTexte() const;
    void ConvertirMdEnTexte_Un(TMiniDessin* md, TColor couleur);
    void ConvertirMdEnTexte_Tous(TColor couleur);
    void ArmoireRectangle(int32_t ax_100mm, int32_t ay_100mm);
    void ArmoireOrigine();
    // "20 x 10 mm" for the contour box, with its size in dim; false, dim
    // (-1, -1) and the text unchanged without contour.
    bool TexteTaille(TPoint& dim, std::string& texte) const;
    bool HasMarge() const;
    void InitImageSVG();
    void CreerImageSVG();
    // The record of the source's picture; this symbol keeps its own text.
    void AssignImageSVG(const TSymbole& source);
    bool HasImageSVGVisible() const { return ImageSVG.Present && ImageSVG.Visible && ImageSVG.SVG; }

    // The first pin numbered exactly `numero` (case counts); null when none.
    TBroche* BrocheExiste(std::string_view numero) const;
    bool BrocheExiste(const TBroche* b) const { return LBr.IsDansListe(b); }
    // The number of the first pin that shares its number with another.
    bool BrocheDouble(std::string& num) const;
    // -1 without pins; otherwise the index of the first pin with the
    // smallest integer number, 0 when no number is an integer.
    int32_t BrocheNumeroMin() const;
    // Ascending integer number (non-integers count as -1 and come first).
    void TrierBrocheParNumero();
    // The smaller, "-", the larger of the first two pins' numbers (text
    // order); empty with fewer than two pins.
    std::string TexteNumBroche() const;
    bool HasBroche() const { return LBr.IsNotVide(); }
    bool HasBrochePrioritaire(TBroche*& ab) const { return LBr.HasBrochePrioritaire(ab); }
    int32_t NombreBrocheAlim() const;
    int32_t NombreBrocheNomAlim() const;
    int32_t NbBrocheTypeHorsSimu() const;
    bool IsAnalogique() const { return LBr.NbAnalogique() > 0; }
    TTypeBrocheT Technologie() const;
    bool BrocheVisible(const TBroche& b) const;
    bool PointSur(TPoint pg) const { return PointSurBroche(pg) != nullptr; }
    TBroche* PointSurBroche(TPoint pg) const;
    int32_t NbBrocheNonAuPas(double pas) const;
    // The coarsest step of the unit (400, 200, 100, 50 or 254, 127, 63.5,
    // 31.75) on which every pin lies, with its index 0 to 7; -1 (index
    // unchanged) when none fits.
    double AccrochageBroche(TZoneUnite zone, int32_t& indexTabAccro) const;
    // For each pin, the first other pin facing it: (that pin, the pin).
    void Chercher2BrFaceAFace(std::vector<T2Broche>& lResult) const;
    void ChangerBrocheTypeT(TTypeBrocheT t);
    void ChangerBrocheTypeE(TTypeBrocheE t);
    void ChangerBrocheTypeF(TTypeBrocheF t);
    void ChangerBrocheGenre(TGenreBroche g);
    void ChangerBrocheLongueur(int32_t nouvelleLongueur);
    void ChangerBrochePoliceNom(const TPolice& police);
    void ChangerBrochePoliceNum(const TPolice& police);
    // Name, height, colour and style of the model pin's font; the angle too
    // when avecOrientation.
    void ModifierPoliceBrocheNom(const TBroche& modele, bool avecOrientation);
    void ModifierPoliceBrocheNum(const TBroche& modele, bool avecOrientation);
    void ReplacerNomBroche();
    void ReplacerNumBroche();
    void ForcerOrientationPolice();
    TTaille TailleBroche() const;
    TPoint CentreBroche() const;
    // Pins without a pad of their number and pads without a pin, one line
    // each in lResult (emptied first); true when all match.
    bool EmpreinteValide(const model::TComposant& c, foundation::TStringList& lResult) const;

    bool HasPorte() const { return LPo.IsNotVide(); }
    int32_t NbPorte() const { return HasPorte() ? LPo.Count() : 1; }
    // Renumbers the pins from the active gate's numbers to those of gate
    // `nouvellePorte`, each pin at most once. A gate index out of the list
    // raises EIndexListe and changes nothing.
    void ChangerPorte(int32_t nouvellePorte);
    // "Porte A ( n° 1 )  Broches: 1 2 3 "
    std::string TextePorte(int32_t index) const;
    // "[A]"
    std::string TextePorteActive() const;

    // ---- Roles, terminals, products and names

    // "Spécial: " + the role's name.
    std::string TexteSpecial() const;
    bool IsSpecial() const { return Divers.Special != TSpecialPL::sNone; }
    bool IsNotSpecial() const { return !IsSpecial(); }
    bool IsBorne() const { return Divers.Special == TSpecialPL::sBorne; }
    bool IsCable() const { return Divers.Special == TSpecialPL::sCable; }
    bool IsVueArmoire() const { return Divers.Special == TSpecialPL::sVueArmoire; }
    bool IsEntreeSortie() const { return Divers.Special == TSpecialPL::sEntreeSortie; }
    bool IsAlimCMOS() const { return Divers.Special == TSpecialPL::sAlimCMOS; }
    bool IsAlimTTL() const { return Divers.Special == TSpecialPL::sAlimTTL; }
    bool IsCI() const;
    bool IsAlim(TPoint& pos) const;
    bool IsAlimGND() const;
    bool IsAlimContinue() const;
    bool IsSimulable(std::string& info) const;
    // sNone → sBorne → sCable → sVueArmoire → sNone; other roles stay.
    void ChangerSpecialZB();
    bool IsDansIndex() const;

    // The first of ".", "-", ":", ";" in field 1, and its number 1 to 4.
    std::string SeparateurBorne_string() const;
    int SeparateurBorne_index() const;
    // Exactly one kind of separator, once or twice, in field 1.
    bool IsBorne(char& separateur) const;
    TErreurBorne IsBorneFR(std::string_view separateur, TDesignBorne& design) const;
    TErreurBorne IsBorneFR(TDesignBorne& design) const;
    TErreurBorne IsBorne(TDesignBorne& design, TPays pays) const;
    bool IsBorneH() const;
    bool IsBorneV() const;
    bool IsBorne(TPoint& a1, TPoint& a2, TPoint& a3, TPoint& a4) const;
    void RenommerBorne(TTypeIncrement incNomBornier, TTypeIncrement incNumBorne);
    bool AbrUserFR(std::string& abrUser, bool useSeparateurBorne,
                   std::string_view separateurBorne) const;
    bool AbrFiltreValide(std::string& abr) const;
    bool AbrUserFRDansFiltre(const foundation::TStringList& filtre,
                             std::string_view separateurBorne) const;
    bool DansFiltre(std::string_view nomBornier, std::string_view separateurBorne, int32_t borneMin,
                    int32_t borneMax) const;
    bool DansFiltre(const foundation::TStringList& filtreOui,
                    const foundation::TStringList& filtreSauf) const;

    // Products are numbered 1 to 3; another index raises EIndexListe.
    TProduitState ProduitState(int index) const;
    int NbProduit() const;
    int NbProduitSaisi() const;
    bool ProduitVide(int index) const;
    bool ProduitVide() const;
    bool ProduitClasseValide(int index, const foundation::TStringList& classes) const;
    bool ProduitClasseValide(const foundation::TStringList& classes) const;
    std::string TexteProduitData(int index) const;
    std::string Quantite(int indexQte, TModeGroupement mode) const;
    std::string ComposerNom(int32_t indice, const TOptionCNom& option) const;
    void Version_MAJ(std::string_view librairie, int32_t version);
    std::string TexteVersion() const;

    std::string TexteInfo_sansGNF(int code) const;
    std::string TexteTransfertKV() const;
    std::string TexteBrocheTransfertKV(const TBroche& b) const;
    std::string TexteTransfertCalay(bool zazCMS) const;
    bool HasParamForHollvar() const { return !ChaineHollvar.empty() || LHo.IsNotVide(); }
    std::string ParamHollvar() const;

    // ---- Cross references

    void InitRefC_Complet();
    void InitRefC_SupLien();
    void AffecterNbX();
    void PositionnerRefC();
    void ModifierPositionHRefC(TAffRefCroise aff);
    bool IsMaitre() const { return RefCroise.Nature == TNatRefCroise::nMaitre; }
    bool IsEsclave() const { return RefCroise.Nature == TNatRefCroise::nEsclave; }
    bool IsMaitreOrEsclave() const { return IsMaitre() || IsEsclave(); }
    bool LiaisonMaitreEsclave(const TSymbole& s) const;
    bool LiaisonMemeRefCroise(const TSymbole& s) const;
    bool LiaisonMaitreValide(const TSymbole& se, std::string& info) const;
    bool HasRefCroiseIdem() const;
    int RefCroiseLibre(std::string_view pathName) const;
    bool MaitreSurFolio(const model::TSetFolio& setFolio) const;
    bool RefCroiseSurFolio() const;
    int NbRefCroisePlace() const;
    bool HasRefCroisePlace() const { return NbRefCroisePlace() > 0; }
    int NbRefCroiseLibre() const { return LRe.Count() - NbRefCroisePlace(); }
    int NbContact() const;
    int NbContactPlace() const;
    int NbContactLibre() const { return NbContact() - NbContactPlace(); }
    bool HasContactPlace() const { return NbContactPlace() > 0; }
    bool PathMaitre() const;
    bool PathEsclave() const;
    bool PathRefCroise() const { return PathMaitre() || PathEsclave(); }
    bool IsPrisEnCompte() const;
    bool IsFuturMaitre() const;
    bool IsFuturEsclave() const;

    // ---- The symbol file (".tsy")

    // Appends the sections and the end header.
    void Ecrire(foundation::TStringList& slResult) const;
    // The header with v as the file's version, then the sections; saved as
    // a whole (Windows-1252, CR LF, temporary file renamed when complete).
    void EcrireFichier(const std::string& fileName, const foundation::TVersionLogiciel& v);
    // A copy without its cross-reference links, with the program's own
    // version in the header.
    void EcrireFichierDepuisSymbole(const std::string& fileName,
                                    const foundation::TVersionLogiciel& v) const;
    // Reads the sections of the lines of a file (empty lines already
    // dropped; numeros gives each line's number in the file, for messages).
    // Everything is read aside and taken over only once the whole file is
    // read: on an error (ELectureDocument) the symbol is as it was.
    void Lire(const foundation::TStringList& slSource, const std::vector<int>* numeros = nullptr);
    // The lines of a whole file, decoded: any first line; the end of the file
    // closes the last section when no end header does. Refused when no line
    // is a section header.
    void LireLignesFichier(const std::vector<std::string>& lignes, const std::string& fichier);
    // Reads the file, then takes the folder and file names from its path.
    void LireFichier(const std::string& fName);
    // Refreshes each reference from its slave's file in the relay symbol
    // folder: the slave's pin numbers as the position, and its contacts.
    void ActualiserRefCPourInfo();

    std::string EcrireDivers() const;
    std::string EcrireChamp(const TChamp& champ) const;
    std::string EcrireRefCroise() const;
    std::string EcrireRefConstr() const;
    std::string EcrireLienInternet() const;
    std::string EcrireVueArmoire_Autre() const;
    std::string EcrireProduitData(int index) const;
    std::string EcrireVersion() const;
    std::string EcrireImageSVG() const;

private:
    template <class F> void Transformer(F&& changement);
    // Removes the program's missing-font entries that point at this symbol
    // or at one of its objects.
    void RetirerPolicesAbsentes() const;
};

} // namespace symbol
