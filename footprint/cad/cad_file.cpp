/*
 * Turns a path into a drawing and a drawing into text. The position of the extension in
 * kExtensionsCAD selects the format, and the format selects the reader that receives the file's
 * whole contents. For the text description, Parcourir hands over entity views one by one; each
 * gets a header, then a body that depends on its kind. Values the walk has resolved come from the
 * view, while raw file attributes come from its Source.
 */
#include "footprint/cad/cad_file.h"

#include "footprint/cad/cgm_reader.h"
#include "footprint/cad/dxf_reader.h"
#include "footprint/cad/hpgl_reader.h"
#include "footprint/cad/svg_reader.h"
#include "footprint/symbol/designer_texts.h"
#include "platform/file_bytes.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace cad {

namespace {
// Position of ".rtl" in kExtensionsCAD. It has to follow if that table is reordered, as do the
// ranges in FormatCAD.
constexpr int kIndexRtl = 4;
}

// Only the last extension counts: "plan.dxf.SVG" is looked up as ".svg" and gives 16. A path
// without an extension gives -1.
int IndexExtensionCAD(std::string_view chemin) {
    const std::string ext =
        Minuscules(std::filesystem::path(std::string(chemin)).extension().string());
    for (size_t i = 0; i < kExtensionsCAD.size(); ++i)
        if (kExtensionsCAD[i] == ext)
            return static_cast<int>(i);
    return -1;
}

TFormatCAD FormatCAD(int index) {
    if (index == 0)
        return TFormatCAD::DXF;
    if (index == 1)
        return TFormatCAD::DWG;
    if (index >= 2 && index <= 15)
        return TFormatCAD::HPGL;
    if (index == 16)
        return TFormatCAD::SVG;
    if (index == 17)
        return TFormatCAD::CGM;
    return TFormatCAD::Aucun;
}

// The two characters after "AC10" must both be digits of the number. "AC1015" gives 15 and is
// accepted; "AC101x" stops after one digit, so fin falls short and it is refused.
bool IsDWG(std::string_view o) {
    if (o.size() < 6 || o.substr(0, 4) != "AC10")
        return false;
    int n = 0;
    const auto [fin, ec] = std::from_chars(o.data() + 4, o.data() + 6, n);
    return ec == std::errc() && fin == o.data() + 6 && n >= 6 && n <= 32;
}

std::string MessageDWG(const std::string& fichier) {
    return fichier + ": " +
           "Le format DWG n'est pas lu par ce programme: enregistrez le dessin au format DXF.";
}

// A null result means an unknown extension or an absent file; the other failures come out as
// exceptions, so callers have to handle both.
std::unique_ptr<TDessin> OuvrirDessin(const std::string& chemin) {
    const TFormatCAD format = FormatCAD(IndexExtensionCAD(chemin));
    if (format == TFormatCAD::Aucun || !platform::FichierExiste(chemin))
        return nullptr;
    const std::string octets = platform::LireOctetsFichier(chemin);
    // The contents are tested as well as the extension, so a DWG renamed to ".dxf" gets the DWG
    // message instead of reaching the DXF reader.
    if (format == TFormatCAD::DWG || IsDWG(octets))
        throw EFormatDWG(MessageDWG(chemin));
    switch (format) {
    case TFormatCAD::DXF:
        return std::make_unique<TDessin>(LireDXF(octets, chemin));
    case TFormatCAD::HPGL:
        // The HPGL reader is told whether the file is ".rtl", because FormatCAD has already merged
        // the fourteen plotter extensions into one format.
        return std::make_unique<TDessin>(
            LireHPGL(octets, chemin, IndexExtensionCAD(chemin) == kIndexRtl));
    case TFormatCAD::SVG:
        return std::make_unique<TDessin>(LireSVG(octets, chemin));
    case TFormatCAD::CGM:
        return std::make_unique<TDessin>(LireCGM(octets, chemin));
    // Not reached in practice: Aucun has returned and DWG has thrown before the switch.
    default:
        return nullptr;
    }
}

// The counts are those left by TDessin::Terminer; before it runs, layers a reader has just added
// show as empty.
std::vector<std::string> LignesCalques(const TDessin& dessin) {
    std::vector<std::string> r;
    for (const TCalque& c : dessin.Calques) {
        if (c.NbEntites != 0)
            r.push_back(c.Nom + ": " + std::to_string(c.NbEntites) + " " +
                        symbol::Pluriel("Entité", c.NbEntites));
        else
            r.push_back(c.Nom + " - " + "[ " + "Vide" + " ]");
    }
    return r;
}

std::vector<std::string> NomsCalques(const TDessin& dessin) {
    std::vector<std::string> r;
    for (const TCalque& c : dessin.Calques)
        r.push_back(c.Nom);
    return r;
}

namespace {

constexpr std::string_view kFinLigne = "\r\n";

// to_chars ignores the locale, so the decimal separator stays a point. Fifteen significant digits
// hide binary rounding: 0.1 + 0.2 is written 0.3. Very large or small values take an exponent, and
// the longest result fits well within the buffer.
std::string Nombre(double x) {
    char b[40];
    const auto [fin, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(b, fin) : "0";
}

std::string Xyz(const TPoint3& p) {
    return " X=" + Nombre(p.x) + " Y=" + Nombre(p.y) + " Z=" + Nombre(p.z);
}

// chiffres is a minimum width, not a limit: 255 on six digits gives 0000FF, while a larger value
// keeps all its digits. Eight digits are enough for any uint32_t.
std::string Hex(uint32_t v, int chiffres) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*X", chiffres, v);
    return b;
}

// Values are 0x00BBGGRR, with red in the low byte, which is why 0x0000FF is clRed. A colour
// outside the list is written in the same order: 0x0000A5 becomes $000000A5.
std::string NomCouleur(uint32_t c) {
    switch (c) {
    case 0x000000:
        return "clBlack";
    case 0x0000FF:
        return "clRed";
    case 0x00FF00:
        return "clLime";
    case 0xFF0000:
        return "clBlue";
    case 0x00FFFF:
        return "clYellow";
    case 0xFFFF00:
        return "clAqua";
    case 0xFF00FF:
        return "clFuchsia";
    case 0xFFFFFF:
        return "clWhite";
    case 0x808080:
        return "clGray";
    case 0xC0C0C0:
        return "clSilver";
    default:
        return "$00" + Hex(c, 6);
    }
}

std::string NomStyle(TStyleTrait s) {
    switch (s) {
    case TStyleTrait::Tiret:
        return "psDash";
    case TStyleTrait::Point:
        return "psDot";
    // Both dash-dot styles share one name, so the text does not tell them apart.
    case TStyleTrait::TiretPoint:
    case TStyleTrait::TiretPointPoint:
        return "psDashDot";
    default:
        return "psSolid";
    }
}

// Keeps the first character and lowers the rest: "LWPOLYLINE" becomes "TsgDXFLwpolyline". The cast
// to unsigned char is needed because tolower is undefined for negative char values, which bytes
// outside ASCII can be.
std::string NomClasse(const TEntite& e) {
    std::string n = e.NomClasse;
    for (size_t i = 1; i < n.size(); ++i)
        n[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[i])));
    return "TsgDXF" + n;
}

void Entete(std::string& t, const TEntiteVue& v) {
    t += kFinLigne;
    t += "ClassName=" + NomClasse(*v.Source) + "; Entity name=" + v.Source->NomClasse;
    if (!v.Calque.empty())
        t += " layer = " + v.Calque;
    t += " style = " + NomStyle(v.Style);
    // This value is a marker rather than a real colour, so it has to be tested before the
    // hexadecimal form is written.
    if (v.Couleur == kCouleurNoirBlanc)
        t += " color=black/white";
    else
        t += " color = " + Hex(v.Couleur, 6) + " (" + NomCouleur(v.Couleur) + ")";
}

void TexteItem(std::string& t, const TEntiteVue& v) {
    const TEntite& e = *v.Source;
    t += " Start point: \r\n X=" + Nombre(v.Depart.x) + "\r\n Y=" + Nombre(v.Depart.y) +
         "\r\n Z=" + Nombre(v.Depart.z) + " Angle=" + Nombre(v.Rotation) + "\r\n";
    // A text may come without a resolved style; its block is then left out, and the font line
    // below still uses the view's own values.
    if (v.StyleTexte != nullptr)
        t += " Text Style:\r\n  BigFont=" + v.StyleTexte->GrandePolice +
             "\r\n  WidthFactor=" + Nombre(v.StyleTexte->FacteurLargeur) + "\r\n";
    t += " Font: Name=" + v.Police + "; " + " Height=" + Nombre(v.Hauteur) + "; " + " Color=$" +
         Hex(v.Couleur, 8) + "; " + "\r\n" + " Style:" + "\r\n";
    static constexpr std::pair<int, const char*> kDrapeaux[] = {
        {kFmBold, "  fmBold"},           {kFmItalic, "  fmItalic"},   {kFmUnderline, "  fmUnderline"},
        {kFmStrikeOut, "  fmStrikeOut"}, {kFmCondensed, "  fmCondensed"},
        {kFmUpward, "  fmUpward"},       {kFmDownward, "  fmDownward"}};
    // The flags are independent bits, so a bold italic text gets two lines and a plain one gets
    // none.
    for (const auto& [bit, nom] : kDrapeaux)
        if ((v.StylePolice & bit) != 0)
            t += std::string(nom) + "\r\n";
    t += " Thickness=" + Nombre(e.Epaisseur) + "\r\n Generation=" + std::to_string(e.Generation) +
         "\r\n VAlign=" + std::to_string(e.AlignV) + "\r\n HAlign=" + std::to_string(e.AlignH) +
         "\r\n Text: " + v.Texte;
}

// Kinds without a case leave t untouched, which TexteEntites relies on to omit the body.
void Item(std::string& t, const TEntiteVue& v) {
    using enum TsgCADEntities;
    const TEntite& e = *v.Source;
    // A point the view does not have reads as 0, 0, 0, so a solid with three corners still gets
    // its P4 line.
    const auto pt = [&](size_t i) { return i < v.Points.size() ? v.Points[i] : TPoint3{}; };
    switch (v.Genre) {
    case cePoint:
        t += " Point: \r\n" + Xyz(pt(0)) + "\r\n";
        break;
    case ceLine:
        t += " LineWeight=" + Nombre(v.Poids) + "; " + " LineTypeScale=" + Nombre(e.EchelleType) +
             "; " + " ZThick=" + Nombre(e.Epaisseur) + "; " + "\r\n Begin point: \r\n" +
             Xyz(pt(0)) + "\r\n End point: \r\n" + Xyz(pt(1));
        break;
    case ceSolid:
    case ce3dFace:
        for (size_t i = 0; i < 4; ++i)
            t += (i ? "\r\n" : "") + std::string(" P") + std::to_string(i + 1) + ": " + Xyz(pt(i));
        break;
    case ceCircle:
        t += " Center point: " + Xyz(v.Centre);
        break;
    case ceArc:
        t += " Center point: " + Xyz(v.Centre) + "\r\n Start Angle: " + Nombre(v.Debut) +
             "\r\n End Angle: " + Nombre(v.Fin) + "\r\n Rx: " + Nombre(v.Rayon);
        break;
    case ceEllipse:
        // Ry is derived from the ratio: with Rayon 10 and Ratio 0.5 it is written as 5.
        t += " Center point: " + Xyz(v.Centre) + "\r\n Start Angle: " + Nombre(v.Debut) +
             "\r\n End Angle: " + Nombre(v.Fin) + "\r\n Rx: " + Nombre(v.Rayon) +
             " Ry: " + Nombre(v.Rayon * v.Ratio);
        break;
    case cePolyline:
    case ceLWPolyline:
    case cePath:
        t += " Vertexes: ";
        // Bulges may be shorter than Points; a vertex without one is written with Bulge=0, a
        // straight segment.
        for (size_t i = 0; i < v.Points.size(); ++i)
            t += "\r\n P" + std::to_string(i + 1) + ": " + Xyz(v.Points[i]) +
                 " Bulge=" + Nombre(i < v.Bulges.size() ? v.Bulges[i] : 0);
        break;
    case ceSpline:
    case ceLeader: {
        // An empty list writes nothing, not even its title, so a spline with neither fit nor
        // control points has no body.
        const auto liste = [&](const char* titre, const std::vector<TPoint3>& pts) {
            if (pts.empty())
                return;
            t += titre;
            for (size_t i = 0; i < pts.size(); ++i)
                t += "\r\n P" + std::to_string(i + 1) + ": " + Xyz(pts[i]);
            t += "\r\n";
        };
        // The walk's points: those of a spline inside an insert are moved
        // with it.
        liste(" Fit points of Spline: ", v.Ajustement);
        liste(" Control points of Spline: ", v.Controle);
        break;
    }
    case ceViewport:
        t += "Rect:\r\n   Left= " + Nombre(v.CoinHautGauche.x) +
             "\r\n   Top= " + Nombre(v.CoinHautGauche.y) + "\r\n   Z1= " +
             Nombre(v.CoinHautGauche.z) + "\r\n   Right= " + Nombre(v.CoinBasDroit.x) +
             "\r\n   Bottom= " + Nombre(v.CoinBasDroit.y) + "\r\n   Z2= " +
             Nombre(v.CoinBasDroit.z) + "\r\n---ENTITIES below are displayed in this VIEWPORT---";
        break;
    case ceText:
        TexteItem(t, v);
        break;
    case ceAttdef:
    case ceAttrib:
        TexteItem(t, v);
        t += "Tag: " + e.Etiquette;
        break;
    default:
        break;
    }
}

} // namespace

std::string TexteEntites(const TDessin& dessin, const TOptionsParcours& options) {
    std::string t;
    Parcourir(
        dessin, options,
        [&](const TEntiteVue& v) {
            Entete(t, v);
            t += kFinLigne;
            // The body is built apart from t so that an empty one can be recognised and adds no
            // blank line after the header.
            std::string item;
            Item(item, v);
            if (!item.empty())
                t += item + std::string(kFinLigne);
        },
        [&](const TEntiteVue& v) {
            // A viewport's entities end with it.
            if (v.Genre == TsgCADEntities::ceViewport)
                t += "-----ENTITIES above are displayed in VIEWPORT-----" + std::string(kFinLigne);
        });
    return t;
}

} // namespace cad
