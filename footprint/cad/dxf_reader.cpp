/*
 * Turns the bytes of an ASCII DXF file into a TDessin. The text is first cut into pairs of lines,
 * a group code and its value, and the later steps walk that flat list by index. Each section
 * handler takes an index and returns the one where it stopped, so the main loop in Lire resumes
 * from there. Entities are built from the span of groups between two groups 0, first by codes
 * common to the kinds, then by codes whose meaning depends on the kind. The header must come
 * before the texts it governs, because it decides how their bytes are decoded. Wrong input ends
 * the reading with an ELectureCAD that names the file and usually the line.
 */
#include "footprint/cad/dxf_reader.h"

#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace cad {

namespace {

// One code and value pair. Valeur is a view into the lines kept by the reader, so a group must not
// outlive it. The code itself stands on line Ligne - 1.
struct TGroupe {
    int Code = 0;
    std::string_view Valeur;
    int Ligne = 0; // line of the value, from 1
};

// Trims spaces and tabs only, and returns a view of the same characters, so nothing is copied.
std::string_view Rogner(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Reads one file, once: the constructor splits the text and Lire moves the drawing out. The file
// name is held by reference and must outlive the reader.
class TLecteurDXF {
public:
    TLecteurDXF(std::string_view octets, const std::string& fichier) : fichier_(fichier) {
        Decouper(octets);
    }

    TDessin Lire() {
        size_t i = 0;
        // Groups 999 are comments, and may stand before the first section.
        while (i < g_.size() && g_[i].Code == 999)
            ++i;
        if (i >= g_.size() || g_[i].Code != 0 || Rogner(g_[i].Valeur) != "SECTION")
            Erreur("Ce fichier n'est pas un fichier DXF", i < g_.size() ? g_[i].Ligne - 1 : 1);
        // Comments may also follow the end mark, so the last group that is not one must be EOF. A
        // file cut short in transfer is refused here instead of giving half a drawing.
        size_t fin = g_.size();
        while (fin > 0 && g_[fin - 1].Code == 999)
            --fin;
        if (fin == 0 || g_[fin - 1].Code != 0 || Rogner(g_[fin - 1].Valeur) != "EOF")
            Erreur("Le fichier DXF est incomplet: la fin \"EOF\" manque",
                   g_.empty() ? 1 : g_.back().Ligne);
        // Drops the trailing comments; EOF stays as the last group and stops nothing by itself.
        g_.resize(fin);
        while (i < g_.size()) {
            if (Est(i, 0, "SECTION") && i + 1 < g_.size() && g_[i + 1].Code == 2) {
                const std::string_view nom = Rogner(g_[i + 1].Valeur);
                // Skips the group 0 SECTION and the group 2 that names it, so the handlers start
                // on the first group of the content.
                i += 2;
                if (nom == "HEADER")
                    i = Entete(i);
                else if (nom == "TABLES")
                    i = Tables(i);
                else if (nom == "BLOCKS")
                    i = Blocs(i);
                else if (nom == "ENTITIES")
                    i = ListeEntites(i, d_.Entites, "ENDSEC");
                else
                    i = Suivant(i);
            } else {
                // Steps over the ENDSEC on which a handler stopped, and over stray groups between
                // sections.
                ++i;
            }
        }
        d_.Terminer();
        return std::move(d_);
    }

private:
    const std::string& fichier_;
    std::vector<std::string> lignes_;
    std::vector<TGroupe> g_;
    TDessin d_;
    bool utf8_ = false;

    [[noreturn]] void Erreur(const std::string& quoi, int ligne) const {
        throw ELectureCAD(fichier_ + ": " + quoi + " (ligne " + std::to_string(ligne) + ").");
    }

    // Fills g_ from the raw bytes. The binary form is recognised by its signature before any
    // splitting, since its contents are not lines of text.
    void Decouper(std::string_view o) {
        if (o.substr(0, 3) == "\xEF\xBB\xBF")
            o.remove_prefix(3);
        if (o.substr(0, 18) == "AutoCAD Binary DXF")
            throw ELectureCAD(fichier_ + ": Ce fichier est un DXF binaire, qui n'est pas lu par ce "
                                         "programme: enregistrez le dessin au format DXF ASCII.");
        // The lines are kept in a member because the groups hold views into them; changing lignes_
        // afterwards would leave those views dangling.
        lignes_ = foundation::DecouperLignes(o);
        std::vector<std::string_view> lignes(lignes_.begin(), lignes_.end());
        // Blank lines after the end mark are no group.
        while (!lignes.empty() && Rogner(lignes.back()).empty() && lignes.size() % 2 == 1)
            lignes.pop_back();
        // Index k counts from 0 and lines from 1, so the code is on line k + 1 and its value on
        // line k + 2. A last line without a partner forms no group.
        for (size_t k = 0; k + 1 < lignes.size(); k += 2) {
            const std::string_view code = Rogner(lignes[k]);
            int c = 0;
            const auto [fin, ec] = std::from_chars(code.data(), code.data() + code.size(), c);
            // The whole trimmed line must be a number: "10" passes, "10x" and an empty line do
            // not. A failure on the first line means the file is no DXF at all, while a later one
            // is reported as a damaged code.
            if (ec != std::errc() || fin != code.data() + code.size() || code.empty()) {
                if (k == 0)
                    Erreur("Ce fichier n'est pas un fichier DXF", 1);
                Erreur("Code de groupe invalide \"" + std::string(code.substr(0, 40)) + "\"",
                       static_cast<int>(k) + 1);
            }
            g_.push_back({c, lignes[k + 1], static_cast<int>(k) + 2});
        }
        if (lignes.size() % 2 == 1 && g_.empty())
            Erreur("Ce fichier n'est pas un fichier DXF", 1);
    }

    // Compares the trimmed value, case included. There is no bounds check: callers must make sure
    // that i is below g_.size().
    bool Est(size_t i, int code, std::string_view v) const {
        return g_[i].Code == code && Rogner(g_[i].Valeur) == v;
    }
    // The index of the next group 0 after i.
    size_t Suivant(size_t i) const {
        // Returns g_.size() when no group 0 follows, so callers can use the result as an exclusive
        // end.
        ++i;
        while (i < g_.size() && g_[i].Code != 0)
            ++i;
        return i;
    }

    // A decimal comma is accepted as a point. Text that still is no number raises an error with
    // the line of the value.
    double Reel(const TGroupe& g) const {
        const std::string t = foundation::VirguleEnPoint(Rogner(g.Valeur));
        if (auto v = foundation::EssayerValReel(t))
            return *v;
        Erreur("Nombre invalide \"" + t.substr(0, 40) + "\"", g.Ligne);
    }
    int Entier(const TGroupe& g) const {
        const std::string_view t = Rogner(g.Valeur);
        long long v = 0;
        const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && fin == t.data() + t.size() && v >= INT32_MIN && v <= INT32_MAX)
            return static_cast<int>(v);
        // Some writers put reals where integers stand.
        const double r = Reel(g);
        // The real is cut toward zero, so "3.0" gives 3 and "2.7" gives 2. An integer too large
        // for the first test, such as 4294967295, also comes through here and is refused by the
        // range.
        if (r >= INT32_MIN && r <= INT32_MAX)
            return static_cast<int>(r);
        Erreur("Nombre entier invalide \"" + std::string(t.substr(0, 40)) + "\"", g.Ligne);
    }
    // Only trailing blanks are removed, as leading ones can belong to the text. The decoding
    // follows utf8_, which stays false until Entete has seen a recent version.
    std::string Texte(const TGroupe& g) const {
        std::string_view v = g.Valeur;
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.remove_suffix(1);
        return DecoderTexteDXF(v, utf8_);
    }

    // Group 9 names a variable and the groups after it carry its value, so the name is remembered
    // from one turn to the next. Only $ACADVER is used. Returns the index of ENDSEC.
    size_t Entete(size_t i) {
        std::string variable;
        for (; i < g_.size() && !Est(i, 0, "ENDSEC"); ++i) {
            if (g_[i].Code == 9) {
                variable = std::string(Rogner(g_[i].Valeur));
            } else if (variable == "$ACADVER" && g_[i].Code == 1) {
                const std::string_view v = Rogner(g_[i].Valeur);
                int n = 0;
                if (v.size() == 6 && v.substr(0, 2) == "AC")
                    std::from_chars(v.data() + 2, v.data() + 6, n);
                // "AC1027" gives 1027 and UTF-8 texts; "AC1015" gives 1015 and Windows-1252. A
                // value of another shape leaves n at 0, hence Windows-1252.
                utf8_ = n >= 1021;
            }
        }
        return i;
    }

    // Walks from one group 0 to the next and passes on the groups between them. TABLE, ENDTAB and
    // records of other tables are simply stepped over.
    size_t Tables(size_t i) {
        while (i < g_.size() && !Est(i, 0, "ENDSEC")) {
            const size_t fin = Suivant(i);
            if (Est(i, 0, "LAYER"))
                Calque(i + 1, fin);
            else if (Est(i, 0, "LTYPE"))
                TypeLigne(i + 1, fin);
            else if (Est(i, 0, "STYLE"))
                Style(i + 1, fin);
            i = fin;
        }
        return i;
    }

    void Calque(size_t i, size_t fin) {
        TCalque c;
        bool nom = false;
        for (; i < fin; ++i) {
            const TGroupe& g = g_[i];
            switch (g.Code) {
            case 2:
                c.Nom = Texte(g);
                nom = true;
                break;
            case 62:
                c.Couleur = Entier(g);
                // A negative colour number marks a layer that is switched off: -7 is colour 7,
                // hidden. The sign is left in Couleur.
                c.Visible = c.Couleur >= 0;
                break;
            case 420:
                // Keeps the low 24 bits, red, green and blue, and drops whatever stands above
                // them.
                c.Couleur24 = Entier(g) & 0xFFFFFF;
                break;
            case 370:
                c.Poids = Entier(g);
                break;
            case 6:
                c.TypeLigne = Texte(g);
                break;
            default:
                break;
            }
        }
        // A record without a name is dropped, since entities refer to their layer by name.
        if (nom)
            d_.Calques.push_back(std::move(c));
    }

    void TypeLigne(size_t i, size_t fin) {
        TTypeLigne t;
        for (; i < fin; ++i) {
            if (g_[i].Code == 2)
                t.Nom = Texte(g_[i]);
            else if (g_[i].Code == 49)
                t.Motif.push_back(Reel(g_[i]));
        }
        d_.TypesLigne.push_back(std::move(t));
    }

    void Style(size_t i, size_t fin) {
        TStyleTexte s;
        // The font flags are the extended data of the application "ACAD".
        bool acad = false;
        for (; i < fin; ++i) {
            const TGroupe& g = g_[i];
            if (g.Code == 2)
                s.Nom = Texte(g);
            else if (g.Code == 3)
                s.Police = Texte(g);
            else if (g.Code == 4)
                s.GrandePolice = Texte(g);
            else if (g.Code == 41)
                s.FacteurLargeur = Reel(g);
            else if (g.Code == 70)
                s.Drapeaux = Entier(g);
            else if (g.Code == 1001)
                acad = Rogner(g.Valeur) == "ACAD";
            else if (g.Code == 1071 && acad)
                s.DrapeauxPolice = Entier(g);
        }
        d_.Styles.push_back(std::move(s));
    }

    // A block is a header, the groups up to the next group 0, followed by its entities up to
    // ENDBLK.
    size_t Blocs(size_t i) {
        while (i < g_.size() && !Est(i, 0, "ENDSEC")) {
            if (!Est(i, 0, "BLOCK")) {
                i = Suivant(i);
                continue;
            }
            const size_t fin = Suivant(i);
            TBloc b;
            for (size_t k = i + 1; k < fin; ++k) {
                const TGroupe& g = g_[k];
                if (g.Code == 2)
                    b.Nom = Texte(g);
                else if (g.Code == 70)
                    b.Externe = (Entier(g) & 4) != 0;
                else if (g.Code == 10)
                    b.Base.x = Reel(g);
                else if (g.Code == 20)
                    b.Base.y = Reel(g);
                else if (g.Code == 30)
                    b.Base.z = Reel(g);
            }
            // The entity list stops at ENDBLK, or at ENDSEC if the block was never closed. Only
            // ENDBLK is stepped over, so that the loop still sees ENDSEC and ends.
            i = ListeEntites(fin, b.Entites, "ENDBLK");
            if (i < g_.size() && Est(i, 0, "ENDBLK"))
                i = Suivant(i);
            d_.Blocs.push_back(std::move(b));
        }
        return i;
    }

    // Entities from i up to the group 0 `arret` (or the end of the section).
    size_t ListeEntites(size_t i, std::vector<TEntite>& liste, std::string_view arret) {
        // Both pointers aim at the last element of liste. A push_back may move the elements, so
        // the two are set anew after each one and never kept across it. They let VERTEX and ATTRIB
        // records, which follow their owner as separate entities, be attached to it.
        TEntite* polyligne = nullptr;
        TEntite* insert = nullptr;
        while (i < g_.size() && !Est(i, 0, arret) && !Est(i, 0, "ENDSEC")) {
            const size_t fin = Suivant(i);
            const std::string_view type = Rogner(g_[i].Valeur);
            if (type == "VERTEX") {
                if (polyligne != nullptr)
                    Sommet(i + 1, fin, *polyligne);
            } else if (type == "SEQEND") {
                polyligne = nullptr;
                insert = nullptr;
            } else if (type == "ATTRIB" && insert != nullptr) {
                if (auto e = Entite(type, i + 1, fin))
                    insert->Attributs.push_back(std::move(*e));
            } else if (auto e = Entite(type, i + 1, fin)) {
                // The entity is charged to the drawing's budget before it is stored; the
                // EBudgetCAD this may raise is turned into a reading error by LireDXF.
                d_.Budget().Charger(*e);
                liste.push_back(std::move(*e));
                polyligne =
                    liste.back().Genre == TsgCADEntities::cePolyline ? &liste.back() : nullptr;
                insert = liste.back().Genre == TsgCADEntities::ceInsert ? &liste.back() : nullptr;
            } else {
                // An entity of an unknown kind also ends the current owner, so vertices that
                // belong to it are not added to an earlier polyline.
                polyligne = nullptr;
                insert = nullptr;
            }
            i = fin;
        }
        return i;
    }

    // Adds one VERTEX record to the polyline p, whose own groups have been read in full by then.
    void Sommet(size_t i, size_t fin, TEntite& p) {
        TSommet s;
        for (; i < fin; ++i) {
            const TGroupe& g = g_[i];
            if (g.Code == 70 && (Entier(g) & (16 | 128)) != 0)
                return; // spline frame or mesh face: no vertex of the outline
            if (g.Code == 10)
                s.P.x = Reel(g);
            else if (g.Code == 20)
                s.P.y = Reel(g);
            else if (g.Code == 30)
                s.P.z = Reel(g);
            else if (g.Code == 42)
                s.Bulge = Reel(g);
        }
        // A height set on the polyline replaces that of its vertices; at zero, each vertex keeps
        // its own z.
        if (p.Elevation != 0)
            s.P.z = p.Elevation;
        p.Sommets.push_back(s);
    }

    // Maps an entity name to its kind by exact, case-sensitive comparison. Several names may share
    // one kind, and a name outside the table gives nullopt, which makes the caller skip the
    // entity.
    static std::optional<TsgCADEntities> GenreDe(std::string_view t) {
        using enum TsgCADEntities;
        static const std::pair<std::string_view, TsgCADEntities> table[] = {
            {"LINE", ceLine},
            {"POINT", cePoint},
            {"CIRCLE", ceCircle},
            {"ARC", ceArc},
            {"ELLIPSE", ceEllipse},
            {"SOLID", ceSolid},
            {"TRACE", ceTrace},
            {"3DFACE", ce3dFace},
            {"LWPOLYLINE", ceLWPolyline},
            {"POLYLINE", cePolyline},
            {"SPLINE", ceSpline},
            {"HELIX", ceHelix},
            {"TEXT", ceText},
            {"ATTDEF", ceAttdef},
            {"ATTRIB", ceAttrib},
            {"MTEXT", ceMText},
            {"INSERT", ceInsert},
            {"DIMENSION", ceDimension},
            {"LEADER", ceLeader},
            {"MULTILEADER", ceLeader},
            {"MLEADER", ceLeader},
            {"IMAGE", ceImageEnt},
            {"OLE2FRAME", ceOle2Frame},
            {"OLEFRAME", ceOle2Frame},
            {"REGION", ceRegion},
            {"BODY", ceBody},
            {"3DSOLID", ce3DSolid},
            {"VIEWPORT", ceViewport},
            {"TOLERANCE", ceTolerance},
            {"SHAPE", ceShape},
            {"HATCH", ceHatch},
            {"ACAD_TABLE", ceACADTable},
        };
        for (const auto& [nom, genre] : table)
            if (nom == t)
                return genre;
        return std::nullopt;
    }

    // Builds an entity from the groups i to fin - 1, where i follows the group 0 that names it.
    // Coordinates are collected first and moved into the entity after the loop, when its kind and
    // flags are known.
    std::optional<TEntite> Entite(std::string_view type, size_t i, size_t fin) {
        const auto genre = GenreDe(type);
        if (!genre)
            return std::nullopt;
        using enum TsgCADEntities;
        TEntite e;
        e.Genre = *genre;
        e.NomClasse = std::string(type);
        // The line of the group 0 that names the entity.
        e.Ligne = i > 0 && i - 1 < g_.size() ? g_[i - 1].Ligne - 1 : 0;
        // A hatch goes to a reader of its own, because the same codes change meaning as its
        // boundary is read.
        if (e.Genre == ceHatch) {
            Hachure(i, fin, e);
            return e;
        }
        const bool polyLW = e.Genre == ceLWPolyline;
        const bool spline = e.Genre == ceSpline || e.Genre == ceHelix;
        const bool attribut = e.Genre == ceAttrib || e.Genre == ceAttdef;
        // Points by their group: 10, 11, 12, 13.
        TPoint3 pts[4];
        // Tells a point that is absent from one that is given as zero; the switch below needs this
        // for the fourth corner and the alignment point.
        bool vus[4] = {};
        for (; i < fin; ++i) {
            const TGroupe& g = g_[i];
            const int c = g.Code;
            if (Commun(g, e))
                continue;
            // In a light polyline a group 10 opens a new vertex, and the 20 and 42 after it
            // complete the last one opened.
            if (polyLW && c == 10) {
                e.Sommets.push_back({{Reel(g), 0, 0}, 0});
            } else if (polyLW && c == 20 && !e.Sommets.empty()) {
                e.Sommets.back().P.y = Reel(g);
            } else if (polyLW && c == 42 && !e.Sommets.empty()) {
                e.Sommets.back().Bulge = Reel(g);
            } else if (spline && (c == 10 || c == 20 || c == 30 || c == 11 || c == 21 || c == 31)) {
                // Codes ending in 0 are control points and those ending in 1 fit points. The tens
                // give the axis: 21 is the y of a fit point, as 21 / 10 - 1 = 1. An x opens the
                // point and y or z complete it.
                auto& liste = (c % 10 == 0) ? e.Controle : e.Ajustement;
                const int axe = c / 10 - 1;
                if (axe == 0)
                    liste.push_back({Reel(g), 0, 0});
                else if (!liste.empty())
                    (axe == 1 ? liste.back().y : liste.back().z) = Reel(g);
            } else if (c >= 10 && c <= 33 && c % 10 <= 3) {
                // The last digit picks the point and the tens the axis, so 31 sets pts[1].z.
                const int k = c % 10, axe = c / 10 - 1;
                (axe == 0 ? pts[k].x : axe == 1 ? pts[k].y : pts[k].z) = Reel(g);
                vus[k] = true;
            } else {
                Propre(g, e, spline, attribut);
            }
        }
        switch (e.Genre) {
        case ceLine:
            e.P = {pts[0], pts[1]};
            break;
        case ceSolid:
        case ceTrace:
        case ce3dFace:
            // A face of three corners leaves out the fourth, which then repeats the third, so P
            // has four points in either case.
            e.P = {pts[0], pts[1], pts[2], vus[3] ? pts[3] : pts[2]};
            break;
        case ceText:
        case ceAttdef:
        case ceAttrib:
            // The second point is the alignment point; without one the text is aligned on its
            // insertion point.
            e.P = {pts[0], vus[1] ? pts[1] : pts[0]};
            break;
        case ceEllipse:
            e.P = {pts[0], pts[1]};
            break;
        case cePolyline:
            // A 3D polyline's vertices are world points.
            if ((e.Drapeaux & 8) != 0)
                e.Extrusion = {0, 0, 1};
            // The dummy point of a POLYLINE carries only its height in z. Sommet reads this value
            // for the records that follow.
            e.Elevation = pts[0].z;
            break;
        case ceLWPolyline:
            // Done after the loop, so the height applies wherever its group stood among the
            // vertices.
            for (TSommet& s : e.Sommets)
                s.P.z = e.Elevation;
            break;
        default:
            e.P = {pts[0]};
            break;
        }
        return e;
    }

    // The groups every entity has; true when g was one.
    bool Commun(const TGroupe& g, TEntite& e) const {
        switch (g.Code) {
        case 5:
            e.Handle = std::string(Rogner(g.Valeur));
            return true;
        case 8:
            e.Calque = Texte(g);
            return true;
        case 62:
            e.Couleur = Entier(g);
            return true;
        case 420:
            e.Couleur24 = Entier(g) & 0xFFFFFF;
            return true;
        case 370:
            e.Poids = Entier(g);
            return true;
        case 6:
            e.TypeLigne = Texte(g);
            return true;
        case 48:
            e.EchelleType = Reel(g);
            return true;
        case 39:
            e.Epaisseur = Reel(g);
            return true;
        case 210:
            e.Extrusion.x = Reel(g);
            return true;
        case 220:
            e.Extrusion.y = Reel(g);
            return true;
        case 230:
            e.Extrusion.z = Reel(g);
            return true;
        default:
            return false;
        }
    }

    // Handles the codes whose meaning depends on the kind: 41 is the end parameter of an ellipse,
    // a width factor for a text and the x scale of an INSERT. Codes not listed for a kind are
    // ignored.
    void Propre(const TGroupe& g, TEntite& e, bool spline, bool attribut) const {
        using enum TsgCADEntities;
        const int c = g.Code;
        switch (e.Genre) {
        case ceCircle:
        case ceArc:
            if (c == 40)
                e.Rayon = Reel(g);
            else if (c == 50)
                e.Debut = Reel(g);
            else if (c == 51)
                e.Fin = Reel(g);
            return;
        case ceEllipse:
            if (c == 40)
                e.Ratio = Reel(g);
            else if (c == 41)
                e.Debut = Reel(g);
            else if (c == 42)
                e.Fin = Reel(g);
            return;
        case cePolyline:
        case ceLWPolyline:
            if (c == 70) {
                // Bit 1 closes the outline. The whole value is kept as well, because Entite tests
                // bit 8 once the groups are read.
                const int f = Entier(g);
                e.Ferme = (f & 1) != 0;
                e.Drapeaux = f;
            } else if (c == 43 || (c == 40 && e.Genre == cePolyline)) {
                e.Largeur = Reel(g);
            } else if (c == 38) {
                e.Elevation = Reel(g);
            }
            return;
        case ceText:
        case ceAttdef:
        case ceAttrib:
            if (c == 1) {
                e.Texte = Texte(g);
                // The marks are sought in the raw value, since decoding removes "%%u" from the
                // text.
                const std::string brut = Minuscules(g.Valeur);
                e.Souligne = brut.find("%%u") != std::string::npos;
                e.Barre = brut.find("%%k") != std::string::npos;
            } else if (c == 2 && attribut)
                e.Etiquette = Texte(g);
            else if (c == 7)
                e.Style = Texte(g);
            else if (c == 40)
                e.Hauteur = Reel(g);
            else if (c == 41)
                e.FacteurLargeur = Reel(g);
            else if (c == 50)
                e.Rotation = Reel(g);
            else if (c == 71)
                e.Generation = Entier(g);
            else if (c == 72)
                e.AlignH = Entier(g);
            else if ((c == 73 && !attribut) || (c == 74 && attribut))
                e.AlignV = Entier(g);
            return;
        case ceMText:
            // A long text is split over several groups, so the pieces are appended in file order
            // instead of replacing one another.
            if (c == 1 || c == 3)
                e.Texte += Texte(g);
            return;
        case ceViewport:
            if (c == 40)
                e.LargeurVue = Reel(g);
            else if (c == 41)
                e.HauteurVue = Reel(g);
            return;
        case ceInsert:
            if (c == 2)
                e.Bloc = Texte(g);
            else if (c == 41)
                e.Echelle.x = Reel(g);
            else if (c == 42)
                e.Echelle.y = Reel(g);
            else if (c == 43)
                e.Echelle.z = Reel(g);
            else if (c == 50)
                e.Rotation = Reel(g);
            else if (c == 70)
                e.Colonnes = Entier(g);
            else if (c == 71)
                e.Lignes = Entier(g);
            else if (c == 44)
                e.EcartColonnes = Reel(g);
            else if (c == 45)
                e.EcartLignes = Reel(g);
            return;
        default:
            if (spline) {
                // Knots and weights repeat their code once per value and are gathered in order.
                if (c == 40)
                    e.Noeuds.push_back(Reel(g));
                else if (c == 41)
                    e.PoidsControle.push_back(Reel(g));
                else if (c == 71)
                    e.Degre = Entier(g);
                else if (c == 70)
                    e.Ferme = (Entier(g) & 1) != 0;
            }
            return;
        }
    }

    // Reads a hatch with a small state: before group 91 come general properties, after it the
    // boundary loops, and 75 or 76 ends the loops. Within a loop, polyligne says whether bare
    // points or typed edges are expected.
    void Hachure(size_t i, size_t fin, TEntite& e) {
        bool boucles = false, polyligne = false;
        TBord* bord = nullptr;
        for (; i < fin; ++i) {
            const TGroupe& g = g_[i];
            const int c = g.Code;
            if (!boucles) {
                if (Commun(g, e))
                    continue;
                if (c == 70)
                    e.Plein = Entier(g) == 1;
                else if (c == 30)
                    e.Elevation = Reel(g);
                else if (c == 91)
                    boucles = true;
                continue;
            }
            if (c == 92) {
                // Group 92 opens a loop, and its bit 2 announces a polyline. The edge pointer is
                // cleared so that groups ahead of the first edge cannot alter the previous loop.
                e.Boucles.emplace_back();
                polyligne = (Entier(g) & 2) != 0;
                bord = nullptr;
            } else if (c == 75 || c == 76) {
                boucles = false;
            } else if (e.Boucles.empty() || c == 97 || c == 330) {
                continue;
            } else if (polyligne) {
                auto& b = e.Boucles.back();
                if (c == 10) {
                    b.push_back({});
                    b.back().A.x = Reel(g);
                } else if (c == 20 && !b.empty()) {
                    b.back().A.y = Reel(g);
                }
            } else if (c == 72) {
                const int t = Entier(g);
                e.Boucles.back().push_back({});
                // The pointer stays valid because the loop's vector grows only here, where it is
                // set again, and a new loop resets it.
                bord = &e.Boucles.back().back();
                bord->Classe = t == 2   ? TBord::Arc
                               : t == 3 ? TBord::Ellipse
                               : t == 4 ? TBord::Spline
                                        : TBord::Ligne;
            } else if (bord != nullptr) {
                switch (c) {
                case 10:
                    bord->A.x = Reel(g);
                    break;
                case 20:
                    bord->A.y = Reel(g);
                    break;
                case 11:
                    bord->B.x = Reel(g);
                    break;
                case 21:
                    bord->B.y = Reel(g);
                    break;
                case 40:
                    bord->Rayon = Reel(g);
                    break;
                case 50:
                    bord->Debut = Reel(g);
                    break;
                case 51:
                    bord->Fin = Reel(g);
                    break;
                case 73:
                    bord->Direct = Entier(g) != 0;
                    break;
                default:
                    break;
                }
            }
        }
        // Gives the height of the hatch to point A of polyline points and edges alike.
        for (auto& b : e.Boucles)
            for (TBord& k : b) {
                k.A.z = e.Elevation;
            }
    }
};

} // namespace

std::string DecoderTexteDXF(std::string_view texte, bool utf8) {
    // Bytes that are not valid UTF-8 are read as Windows-1252 even in a recent file, so a
    // mislabelled text still yields characters.
    const std::string s = (utf8 && platform::Utf8Valide(texte)) ? std::string(texte)
                                                                : platform::Cp1252VersUtf8(texte);
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The sequence takes seven characters, so index i + 6 must exist. "\U+00D8" gives code
        // point 0xD8, "Ø", and i moves by 6 here plus 1 in the loop.
        if (s[i] == '\\' && i + 6 < s.size() && (s[i + 1] == 'U' || s[i + 1] == 'u') &&
            s[i + 2] == '+') {
            unsigned v = 0;
            const auto [fin, ec] = std::from_chars(s.data() + i + 3, s.data() + i + 7, v, 16);
            // Requires four hexadecimal digits: "\U+12G4" stays in the text as written.
            if (ec == std::errc() && fin == s.data() + i + 7) {
                platform::AjouterCodePoint(r, static_cast<char32_t>(v));
                i += 6;
                continue;
            }
        }
        if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == '%') {
            // The letter counts in either case: "45%%D" becomes "45°" and "%%%" a single "%". The
            // underline and overline marks become nothing, and an unknown code is left as it is.
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
            const char* remplace = c == 'c'                 ? "Ø"
                                   : c == 'd'               ? "°"
                                   : c == 'p'               ? "±"
                                   : c == '%'               ? "%"
                                   : (c == 'u' || c == 'o') ? ""
                                                            : nullptr;
            if (remplace != nullptr) {
                r += remplace;
                i += 2;
                continue;
            }
        }
        // Copies byte by byte, which keeps UTF-8 characters whole, as the bytes of a multi-byte
        // one are never a backslash or a percent sign.
        r += s[i];
    }
    return r;
}

TDessin LireDXF(std::string_view octets, const std::string& fichier) {
    try {
        // The reader lives only for this statement; the drawing is moved out before it goes, so
        // the result does not depend on the reader's lines.
        return TLecteurDXF(octets, fichier).Lire();
    } catch (const EBudgetCAD& e) {
        throw ELectureCAD(fichier + ": " + e.what());
    }
}

} // namespace cad
