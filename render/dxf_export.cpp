/*
 * Builds a board drawing in memory as DXF lines, a group code then its value, and saves it in one
 * go at the end. ExporterDXF drives one TDXF in a fixed order: header and tables, the entities
 * section, the outline, the chosen components, the closing markers, then the save. The methods for
 * board objects break them down into lines, circles, arcs, texts and closed polylines, which
 * append their pairs through Add and AddEntite. These share the growing list of lines and the next
 * entity handle, whose final value is patched into the header on saving.
 */
#include "render/dxf_export.h"

#include "foundation/checked.h"
#include "model/arc.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "model/component.h"
#include "model/custom_a1a2.h"
#include "model/zone.h"

#include <cstdio>

namespace render {

namespace {

constexpr const char* kCouche = "COUCHE_1";
// The first entity handle; the header's own objects have none in release 12.
constexpr uint64_t kPremierHandle = 0x30;

// Upper-case hexadecimal without prefix or padding: the first handle, 0x30, is written "30" and
// the one ten later "3A".
std::string Hexa(uint64_t v) {
    char t[24];
    std::snprintf(t, sizeof t, "%llX", static_cast<unsigned long long>(v));
    return t;
}

} // namespace

// One set of choices lives for the whole run and is handed out by reference, so a change made
// through it holds for later exports until it is changed again.
TOptionExportDXF& OptionExportDXF() {
    static TOptionExportDXF option;
    return option;
}

// For 12345 the three units give 123, 12345 and 123450.
int64_t Conversion_100mm_dxf(int64_t v, TUnitDXF unite) {
    // Board values are 32-bit (negated at most), so a tenfold value fits.
    switch (unite) {
    case TUnitDXF::udxf1:
        return v / 100;
    case TUnitDXF::udxf100:
        return v;
    case TUnitDXF::udxf1000:
        break;
    }
    return v * 10;
}

std::string CouleurDXF(TColor couleur, bool noirBlanc) {
    if (noirBlanc)
        return "0";
    // A word with its top bit set turns negative here and so falls in the first range, which gives
    // "0".
    const int32_t c = static_cast<int32_t>(couleur);
    struct Plage {
        int32_t fin; // last value of the range
        const char* index;
    };
    // The ends must stay in ascending order, since the first range whose end is not below the
    // value wins. 0x0000FF is past 0x0000BE but within 0x00407F, so it gives "1".
    static constexpr Plage plages[] = {
        {0x0000BE, "0"}, {0x00407F, "1"}, {0x00FF7E, "3"}, {0x407FFE, "2"}, {0x80403F, "5"},
        {0xBFC03F, "8"}, {0xFF007E, "5"}, {0xFF7FFE, "6"}, {0xFFFF7E, "4"}, {0xFFFFFF, "9"},
    };
    for (const Plage& p : plages)
        if (c <= p.fin)
            return p.index;
    // Reached by words above 0xFFFFFF that are still positive as signed numbers.
    return "0";
}

// The names returned must be among those AddHeader declares in the LTYPE table, because an entity
// refers to its line type by name. The styles that leave the switch share "AXES".
std::string TypeLigneDXF(TStyloStyle style) {
    switch (style) {
    case TStyloStyle::pSolid:
        return "CONTINUOUS";
    case TStyloStyle::pPoint1:
    case TStyloStyle::pDot:
        return "ACAD_ISO07W100";
    case TStyloStyle::pPoint2:
        return "ACAD_ISO03W100";
    case TStyloStyle::pPoint3:
        return "ACAD_ISO02W100";
    case TStyloStyle::pDashDot:
    case TStyloStyle::pPointPerso:
    case TStyloStyle::pPointBiColor:
        break;
    }
    return "AXES";
}

// The values tested are the Win32 text alignment flags, 2 for right and 6 for centre; other values
// count as left.
int JustificationHDXF(int32_t alignH) {
    switch (alignH) {
    case 2:
        return 2;
    case 6:
        return 1;
    default:
        return 0;
    }
}

// The result is never 0, the code for the baseline, so AddTexte always writes a real vertical
// alignment and its second point counts.
int JustificationVDXF(foundation::TAlignV alignV) {
    switch (alignV) {
    case foundation::TAlignV::avCentre:
        return 2;
    case foundation::TAlignV::avHaut:
        return 3;
    case foundation::TAlignV::avBas:
        break;
    }
    return 1;
}

TDXF::TDXF(const TOptionDXF& option) : Option(option), prochainHandle_(kPremierHandle) {}

void TDXF::EcrireFichier() const {
    // The handle is patched into a copy, so the object keeps its own lines and can be extended and
    // saved again. Without a call to AddHeader the index is still -1 and nothing is patched.
    foundation::TStringList lignes = ST;
    // The next free handle is known only once every entity is written.
    if (ligneHandseed_ >= 0)
        lignes[ligneHandseed_] = Hexa(prochainHandle_);
    lignes.SaveToFile(Option.FileName);
}

void TDXF::Add(int code, const std::string& valeur) {
    ST.Add(std::to_string(code));
    ST.Add(valeur);
}

// Opens an entity: the pairs added after this call belong to it until the next group 0. The handle
// is taken here, so vertices and end markers use one up as well; the first entity gets 30, the
// second 31.
void TDXF::AddEntite(const char* nom, bool avecCouche) {
    Add(0, nom);
    Add(5, Hexa(prochainHandle_));
    // The addition is checked so that the counter cannot wrap round and give out a handle twice.
    prochainHandle_ = foundation::AjouterVerifie<uint64_t>(prochainHandle_, 1);
    if (avecCouche)
        Add(8, kCouche);
}

std::string TDXF::Couleur(TColor c) const {
    return CouleurDXF(c, Option.NoirBlanc);
}

// To be called once, before the entities: it records where the handle seed stands and declares the
// line types and the layer that the entities name.
void TDXF::AddHeader() {
    Add(0, "SECTION");
    Add(2, "HEADER");
    Add(9, "$ACADVER");
    Add(1, "AC1009");
    Add(9, "$CLAYER");
    Add(8, kCouche);
    Add(9, "$HANDLING");
    Add(70, "1");
    Add(9, "$HANDSEED");
    Add(5, Hexa(prochainHandle_));
    // Index of the value line just added, which EcrireFichier overwrites. It must be taken before
    // the next Add, which would move the end of the list.
    ligneHandseed_ = ST.Count() - 1;
    Add(9, "$INSBASE");
    Add(10, "0");
    Add(20, "0");
    Add(30, "0");
    Add(9, "$THICKNESS");
    Add(40, "0");
    Add(9, "$UCSNAME");
    Add(2, "UCS_F1");
    Add(9, "$WORLDVIEW");
    Add(70, "1");
    Add(9, "$LTSCALE");
    Add(40, "15");
    Add(0, "ENDSEC");

    Add(0, "SECTION");
    Add(2, "TABLES");

    Add(0, "TABLE");
    Add(2, "APPID");
    Add(70, "1");
    Add(0, "APPID");
    Add(2, "TASK");
    Add(70, "0");
    Add(0, "ENDTAB");

    // One line type: nombre has to equal the number of traits, and longueur the sum of their
    // absolute values. A positive trait is a dash, a negative one a gap and 0 a dot. For AXES,
    // 31.75 + 6.35 + 6.35 + 6.35 = 50.8.
    struct TypeLigne {
        const char* nom;
        const char* description;
        const char* nombre;
        const char* longueur;
        std::initializer_list<const char*> traits;
    };
    const TypeLigne types[] = {
        {"CONTINUOUS", "Solid line", "0", "0", {}},
        {"ACAD_ISO03W100", "CAO pointillé long", "2", "30", {"12", "-18.0"}},
        {"ACAD_ISO07W100", "CAO pointillé fin", "2", "3", {"0", "-3.0"}},
        {"ACAD_ISO02W100", "CAO pointillé extra long", "2", "15", {"12", "-3"}},
        {"AXES", "CAO Axe", "4", "50.8", {"31.75", "-6.35", "6.35", "-6.35"}},
    };
    Add(0, "TABLE");
    Add(2, "LTYPE");
    Add(70, "2");
    for (const TypeLigne& t : types) {
        Add(0, "LTYPE");
        Add(2, t.nom);
        Add(70, "0");
        Add(3, t.description);
        Add(72, "65");
        Add(73, t.nombre);
        Add(40, t.longueur);
        for (const char* trait : t.traits)
            Add(49, trait);
    }
    Add(0, "ENDTAB");

    Add(0, "TABLE");
    Add(2, "LAYER");
    Add(70, "20");
    Add(0, "LAYER");
    Add(2, kCouche);
    Add(70, "64");
    Add(62, "7");
    Add(6, "CONTINUOUS");
    Add(0, "ENDTAB");

    Add(0, "TABLE");
    Add(2, "UCS");
    Add(70, "6");
    Add(0, "UCS");
    Add(2, "UCSF1");
    Add(70, "64");
    Add(10, "0.000000");
    Add(20, "0.000000");
    Add(30, "20.000000");
    Add(11, "1.000000");
    Add(21, "0.000000");
    Add(31, "0.000000");
    Add(12, "0.000000");
    Add(22, "-1.000000");
    Add(32, "0.000000");
    Add(0, "ENDTAB");

    Add(0, "ENDSEC");
}

void TDXF::AddSectionEntities() {
    Add(0, "SECTION");
    Add(2, "ENTITIES");
}

void TDXF::AddFinSection() {
    Add(0, "ENDSEC");
}

void TDXF::AddFinFichier() {
    Add(0, "EOF");
}

std::string TDXF::Val(int64_t v) const {
    return std::to_string(Conversion_100mm_dxf(v, Option.UnitDXF));
}

std::string TDXF::Longueur(int64_t v) const {
    if (Option.UnitDXF != TUnitDXF::udxf1)
        return Val(v);
    // Millimetres: a height or a radius keeps its hundredths, so that a
    // 1.5 mm text never becomes 0 mm high.
    const int64_t a = v < 0 ? -v : v;
    // The sign is written apart because the division loses it below one millimetre: -5 gives "-",
    // then "0", and in the end "-0.05".
    std::string r = (v < 0 ? "-" : "") + std::to_string(a / 100);
    const int64_t centiemes = a % 100;
    if (centiemes != 0) {
        // The tens digit is written even when it is 0, while a final 0 is dropped: 105 gives
        // "1.05", 150 gives "1.5".
        r += '.';
        r += static_cast<char>('0' + centiemes / 10);
        if (centiemes % 10 != 0)
            r += static_cast<char>('0' + centiemes % 10);
    }
    return r;
}

std::string TDXF::X(int32_t AX) const {
    return Val(AX);
}

// The sign change turns the board's downward Y into the drawing's upward one. The value is widened
// first, as the smallest 32-bit number has no 32-bit opposite.
std::string TDXF::Y(int32_t AY) const {
    return Val(-static_cast<int64_t>(AY));
}

// The same conversion as X and Y, kept as numbers, so that points can be compared as they would
// stand in the file.
TPointDXF TDXF::Grille(TPoint A) const {
    return {Conversion_100mm_dxf(A.X, Option.UnitDXF),
            Conversion_100mm_dxf(-static_cast<int64_t>(A.Y), Option.UnitDXF)};
}

void TDXF::AddStyleLigne(TStyloStyle styloStyle) {
    Add(6, TypeLigneDXF(styloStyle));
}

void TDXF::AddLigne(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor color,
                    TStyloStyle styleL) {
    AddEntite("LINE");
    AddStyleLigne(styleL);
    Add(62, Couleur(color));
    Add(10, X(X1));
    Add(20, Y(Y1));
    Add(11, X(X2));
    Add(21, Y(Y2));
}

void TDXF::AddCercle(int32_t Xc, int32_t Yc, int32_t R, TColor color, TStyloStyle styleL) {
    AddEntite("CIRCLE");
    Add(62, Couleur(color));
    AddStyleLigne(styleL);
    Add(10, X(Xc));
    Add(20, Y(Yc));
    Add(40, Longueur(R));
}

// No group 6 is written, so the arc takes the line type of its layer, CONTINUOUS. The angles go
// out unchanged, in whole degrees.
void TDXF::AddArc(int32_t Xc, int32_t Yc, int32_t rayon, int32_t debut, int32_t fin, TColor color) {
    AddEntite("ARC");
    Add(62, Couleur(color));
    Add(10, X(Xc));
    Add(20, Y(Yc));
    Add(40, Longueur(rayon));
    Add(50, std::to_string(debut));
    Add(51, std::to_string(fin));
}

// Group 66 announces vertices, and the flag 1 in group 70 joins the last one to the first, so
// callers do not repeat the starting point. The AddVertex calls must follow directly, then
// AddFinPolyline, with no other entity in between.
void TDXF::AddPolyline(TColor color, TStyloStyle styleL) {
    AddEntite("POLYLINE");
    Add(62, Couleur(color));
    AddStyleLigne(styleL);
    Add(66, "1");
    Add(10, "0");
    Add(20, "0");
    Add(30, "0");
    Add(70, "1");
}

void TDXF::AddVertex(int32_t Ax, int32_t Ay) {
    AddEntite("VERTEX");
    Add(10, X(Ax));
    Add(20, Y(Ay));
}

void TDXF::AddFinPolyline() {
    AddEntite("SEQEND", false);
}

void TDXF::AddTexte(TPoint pos, const std::string& text, const foundation::TPolice& police,
                    int32_t alignH, foundation::TAlignV alignV) {
    AddEntite("TEXT");
    Add(10, X(pos.X));
    Add(20, Y(pos.Y));
    // The same point is given twice: once a justification is set, readers place the text by groups
    // 11 and 21 instead of 10 and 20.
    Add(11, X(pos.X));
    Add(21, Y(pos.Y));
    // A font height of 300 is halved to 150, written "1.5" in millimetres.
    Add(40, Longueur(police.Haut / 2));
    Add(1, text);
    Add(50, std::to_string(police.Angle));
    Add(72, std::to_string(JustificationHDXF(alignH)));
    Add(73, std::to_string(JustificationVDXF(alignV)));
    Add(62, Couleur(police.Color));
}

void TDXF::AddRectangle(TPoint A1, TPoint A2, TColor color, TStyloStyle styleL) {
    // The corners go round the perimeter; exchanging two neighbours would make the outline cross
    // itself.
    AddPolygone(A1, {A2.X, A1.Y}, A2, {A1.X, A2.Y}, color, styleL);
}

void TDXF::AddPolygone(TPoint P1, TPoint P2, TPoint P3, TColor color, TStyloStyle styleL) {
    AddPolyline(color, styleL);
    for (TPoint p : {P1, P2, P3})
        AddVertex(p.X, p.Y);
    AddFinPolyline();
}

void TDXF::AddPolygone(TPoint P1, TPoint P2, TPoint P3, TPoint P4, TColor color,
                       TStyloStyle styleL) {
    AddPolyline(color, styleL);
    for (TPoint p : {P1, P2, P3, P4})
        AddVertex(p.X, p.Y);
    AddFinPolyline();
}

void TDXF::AddBordure(const model::TBordure& bordure, TColor couleur) {
    AddLigne(bordure.A1.X, bordure.A1.Y, bordure.A2.X, bordure.A2.Y, couleur, TStyloStyle::pSolid);
}

void TDXF::AddContour(const model::TContour& contour) {
    AddLigne(contour.A1.X, contour.A1.Y, contour.A2.X, contour.A2.Y, contour.Color, contour.Style);
}

void TDXF::AddArcObjet(const model::TArc& arc) {
    // Widened so that extreme angles cannot overflow the subtraction. A difference of 0 or of one
    // turn either way is drawn as a full circle: 0 to 360 gives -360 and a CIRCLE, while 90 to 270
    // gives -180 and stays an ARC.
    const int64_t ecart = static_cast<int64_t>(arc.Debut) - arc.Fin;
    if (ecart == 0 || ecart == 360 || ecart == -360)
        AddCercle(arc.Pos.X, arc.Pos.Y, arc.Rayon, arc.Color, TStyloStyle::pSolid);
    else
        AddArc(arc.Pos.X, arc.Pos.Y, arc.Rayon, arc.Debut, arc.Fin, arc.Color);
}

void TDXF::AddZone(const model::TZoneDessin& zone) {
    AddPolyline(zone.Color, TStyloStyle::pSolid);
    for (const model::TPointObjet* p : zone.LPt)
        AddVertex(p->X, p->Y);
    AddFinPolyline();
}

void TDXF::AddDessinComposant(const model::TComposant& composant) {
    for (const model::TZoneDessin* z : composant.LZo)
        AddZone(*z);
    for (const model::TContour* c : composant.LCo)
        AddContour(*c);
    for (const model::TArc* a : composant.LAr)
        AddArcObjet(*a);
}

void TDXF::AddChampsComposant(const model::TComposant& composant) {
    // The fields written are those at indexes 1 to 4; index 0 is not read.
    for (int i = 1; i <= 4; ++i) {
        const foundation::TChamp& champ = composant.Champ[i];
        if (champ.Visible)
            AddTexte(champ.Pos, champ.Text, champ.Police, champ.AlignH,
                     foundation::TAlignV::avHaut);
    }
}

void TDXF::AddPastille(const model::TPastille& pastille) {
    using foundation::AjouterVerifie;
    using foundation::SoustraireVerifie;
    const model::TDimPastille& d = pastille.DimFace();
    const TPoint p = pastille.Pos;
    // Halves are truncated: a pad of 150 by 101 at (1000, 2000) gets a cross from X 1075 to 925
    // and from Y 2050 to 1950.
    const int32_t l = d.L / 2;
    const int32_t h = d.H / 2;
    AddLigne(AjouterVerifie(p.X, l), p.Y, SoustraireVerifie(p.X, l), p.Y, 0, TStyloStyle::pSolid);
    AddLigne(p.X, AjouterVerifie(p.Y, h), p.X, SoustraireVerifie(p.Y, h), 0, TStyloStyle::pSolid);
}

void TDXF::AddPastillesComposant(const model::TComposant& composant) {
    for (const model::TPastille* p : composant.LPa)
        AddPastille(*p);
}

void ExporterDXF(const model::TVardo& vd, const TOptionDXF& options) {
    const TOptionExportDXF& choix = OptionExportDXF();
    TDXF dxf(options);
    dxf.AddHeader();
    dxf.AddSectionEntities();
    if (choix.Bordure) {
        const TColor couleur = model::OptionCourante().Couleur[9];
        for (const model::TBordure* b : vd.ListB)
            dxf.AddBordure(*b, couleur);
    }
    for (const model::TComposant* c : vd.ListC) {
        // The face test comes before the three content choices, so a component on another face
        // leaves nothing in the file.
        if (!model::FaceDansSet(c->Divers.Face, choix.Faces))
            continue;
        if (choix.Implantation)
            dxf.AddDessinComposant(*c);
        if (choix.Champs)
            dxf.AddChampsComposant(*c);
        if (choix.Pastilles)
            dxf.AddPastillesComposant(*c);
    }
    dxf.AddFinSection();
    dxf.AddFinFichier();
    // Up to here the drawing exists only in memory, so an exception raised while building it
    // leaves the destination untouched.
    dxf.EcrireFichier();
}

// The model receives the function as a value and so can start an export without depending on the
// rendering code. This has to run before the model's export is used.
void InstallerExportDXF() {
    model::DefinirExportDXF(ExporterDXF);
}

} // namespace render
