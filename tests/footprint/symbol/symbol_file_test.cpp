// The symbol file ".tsy": the golden file, round trips, the reader's
// tolerances, malformed input, and the refresh of cross references.
#include "footprint/symbol/symbol.h"
#include "footprint/symbol/symbol_file.h"
#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/reader_kit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using namespace symbol;
using foundation::TSens;
using foundation::TStringList;

namespace {

// The folder and base name matter as well as the content: reading this path must give PathName()
// "tsy/complet", so renaming the file or its folder breaks the golden test.
const std::string kGolden = std::string(KV_TEST_DATA) + "/tsy/complet.tsy";
// The header lines are built from this version, so it stays at a constant 8.3: a value that
// followed the program would change the bytes that are compared with the golden file.
const foundation::TVersionLogiciel kVersion = [] {
    foundation::TVersionLogiciel v;
    v.Haute = 8;
    v.Basse = 3;
    return v;
}();

// The two extra points follow the pin, 100 above it and 50 to each side: a pin at (-300, 0) gets
// (-350, -100) and (-250, -100). The remaining arguments are fixed, and their values reach the
// golden file, so changing one here means writing that file again.
std::unique_ptr<TBroche> Broche(std::string num, std::string nom, TPoint pos, TSens sens) {
    return std::make_unique<TBroche>(
        std::move(num), pos, TPoint{pos.X - 50, pos.Y - 100}, TPoint{pos.X + 50, pos.Y - 100},
        foundation::TGenreBroche::negat, sens, std::move(nom), 300, TTypeBrocheF::entree,
        TTypeBrocheE::digital, TTypeBrocheT::cmos, TTypeBrocheP::prPrioritaire);
}

// A symbol that fills every section and record.
std::unique_ptr<TSymbole> SymboleComplet() {
    // The values differ from one another wherever two neighbours could be swapped by mistake, and
    // several are chosen for what the file does with them: decimals that get rounded, blank lines,
    // empty slots between filled ones. The golden file is this symbol written out, so an edit here
    // calls for a new golden file.
    auto s = std::make_unique<TSymbole>();
    s->Origine = {100, 200};
    s->Divers.Fichier = {"Relais", "RT42"};
    s->Divers.Prix = 1250;
    s->Divers.Commentaire = "Relais 12 V";
    s->Divers.Designator = "K";
    s->Divers.AfficherAlim = false;
    s->Divers.PorteActive = 1;
    s->Divers.Taille = 3;
    s->Divers.Special = TSpecialPL::sCI_PL;
    s->Divers.Orientation = 270;
    // Fields are numbered from 1 to 8 and each gets its own text, "ChampB" for 1 up to "ChampI"
    // for 8, so that a field written in the wrong place shows.
    for (int i = 1; i <= 8; ++i) {
        s->Champ[i].Text = "Champ" + std::string(1, static_cast<char>('A' + i));
        s->Champ[i].Police.Style = 1;
    }
    s->LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 0}, 0x0000FF));
    s->LAr.Add(std::make_unique<model::TArc>(TPoint{500, 500}, 250, 0, 180, 15,
                                             foundation::TArcStyle::asCam));
    auto c = std::make_unique<TCourbe>(TPoint{0, 0}, TPoint{1000, 1000});
    c->PlacerPointControle();
    c->Extrem2 = {TCourbeTypeExtremite::beFleche01, 150};
    c->Width = 25;
    s->LCb.Add(std::move(c));
    auto z = std::make_unique<model::TZoneDessin>();
    z->FormeTaille({0, 0, 300, 200});
    s->LZo.Add(std::move(z));
    // Called once the shapes are in the lists, because the background takes its box from the
    // drawing.
    s->AjouterFondSymbole(0xC0C0C0);
    s->LBr.Add(Broche("1", "IN", {-300, 0}, TSens::gauche));
    s->LBr.Add(Broche("A2", "OUT", {1300, 0}, TSens::droite));
    s->LMd.Add(
        std::make_unique<TMiniDessin>(TMicroDessin::mdTexte, TPoint{10, 20}, TPoint{0, 250}, "&"));
    s->LTe.Add(std::make_unique<model::TTexte>(0, TPoint{700, 700}, "Libre", "", 6,
                                               foundation::PoliceDefaut()));
    // One gate with entries in its table and, below, one left at its defaults, so that both forms
    // of the record are written.
    auto porte = std::make_unique<TPorte>();
    porte->Table[0] = 1;
    porte->Table[1] = 2;
    s->LPo.Add(std::move(porte));
    s->LPo.Add(std::make_unique<TPorte>());
    s->ChaineHollvar = "%MODEL <nom>";
    s->LHo.Add(std::make_unique<THollvar>("%MODEL", "Modèle", "BC547"));
    s->RefCroise.ID = 7;
    s->RefCroise.Nature = TNatRefCroise::nMaitre;
    s->RefCroise.Maitre.Index = 2;
    s->RefCroise.Tableau.AffP = rFo | rBo;
    s->RefCroise.Affichage = TAffRefCroise::aListe;
    s->RefCroise.Contact.Afficher = true;
    // A linked reference with one contact. The bare reference added after it covers a record that
    // ends without contact fields.
    auto ref = std::make_unique<TRefCroise>();
    ref->Fichier = {"Contacts", "K12"};
    ref->Libre = false;
    ref->Esclave.ID = 4;
    ref->Esclave.Folio = 2;
    ref->Esclave.Position = "3.2";
    ref->Esclave.TypNoNc = TPosRefCroise::pNO;
    ref->Esclave.TypCta = 1;
    auto contact = std::make_unique<TContact>();
    contact->TypNoNc = TPosRefCroise::pNC;
    contact->Borne = "21-22";
    contact->TypCta = 2;
    contact->Position = "3.3";
    ref->Contacts.LCt.Add(std::move(contact));
    s->LRe.Add(std::move(ref));
    s->LRe.Add(std::make_unique<TRefCroise>());
    // This contact belongs to the symbol itself, not to a reference. Its terminal "13-14" differs
    // from the "21-22" above, so the two lists cannot be taken for each other after reading.
    auto propre = std::make_unique<TContact>();
    propre->TypNoNc = TPosRefCroise::pNO;
    propre->Borne = "13-14";
    s->LCt.Add(std::move(propre));
    s->RefConstr = {"Finder", "40.52", "40.52.9", ""};
    s->LienExterne = {"https://exemple.fr/a", "", "notice.pdf", ""};
    s->VueArmoire.Localisation.Visible = true;
    s->VueArmoire.SymboleArmoire = {"Armoire", "RailDIN"};
    s->VueArmoire.Rail = {true, 12};
    s->VueArmoire.SymboleSource = {"F1", "RT42", "Relais", "R-12"};
    s->VueArmoire.Dimension.Echelle = 1.5;
    s->VueArmoire.Dimension.Taille = "A4";
    s->VueArmoire.Dimension.Marge = {1, 2, 3, 4};
    // Slot 1 stays empty between two filled ones: the third product must come back as the third,
    // not move up.
    s->ProduitData[0] = {"Relais", "RT42"};
    s->ProduitData[2] = {"Socle", "S1"};
    s->Version = {8, 3, "Relais", 4};
    // The text list of the picture is null in a new symbol, so it has to be created before any
    // line is added.
    s->CreerImageSVG();
    s->ImageSVG.Present = true;
    s->ImageSVG.Pos = {-50, -60};
    s->ImageSVG.L = 400;
    s->ImageSVG.H = 300;
    // Four decimals on purpose: the file keeps three, and this reads back as 0.667.
    s->ImageSVG.Prop_Ori = 0.6667;
    s->ImageSVG.Fichier = "relais.svg";
    s->ImageSVG.SVG->Add("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\">");
    // The arrow is written as a character reference, while the euro sign, the field separator and
    // the section mark go through unchanged in the middle of an SVG line.
    s->ImageSVG.SVG->Add("<text x=\"1\" y=\"20\">→ 5 € · ¤</text>");
    // The blank line is there to be lost: it does not come back when the file is read.
    s->ImageSVG.SVG->Add("");
    s->ImageSVG.SVG->Add("</svg>");
    s->SetFolio(1);
    return s;
}

// The written sections serve as the value of a symbol: two symbols are compared by their lines. A
// difference in something that is not written, such as the Gr of a curve, goes unseen by this
// comparison.
std::vector<std::string> Ecrit(const TSymbole& s) {
    TStringList sl;
    s.Ecrire(sl);
    return sl.Lignes();
}

// The whole file in memory: five header lines, then the sections, the last line being "¤#FIN¤".
// The tests below count on those five lines when they index or skip them. The symbol is not const
// because VerifierDivers runs on it before the writing.
std::vector<std::string> Fichier(TSymbole& s) {
    TStringList sl = EnTeteFichierSymbole(kVersion);
    s.VerifierDivers();
    s.Ecrire(sl);
    return sl.Lignes();
}

// Reads into a new symbol, so a section that is absent shows the defaults. The name "essai.tsy" is
// no file on disk; it is only what the reader is told the lines come from.
std::unique_ptr<TSymbole> Lu(const std::vector<std::string>& lignes) {
    auto s = std::make_unique<TSymbole>();
    s->LireLignesFichier(lignes, "essai.tsy");
    return s;
}

// Whole files are compared as bytes rather than as lines, so a change of encoding or of line ends
// counts as a difference too.
std::string LireOctets(const std::string& chemin) {
    return foundation::LireOctetsFichier(chemin);
}

} // namespace

// Written, read and written again: the first half pins the format to the golden file, the second
// shows that reading loses nothing but the few things listed at the end.
TEST(FichierSymbole, FichierDeReference) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = dossier.Chemin().string() + "/complet.tsy";
    auto s = SymboleComplet();
    s->EcrireFichier(chemin, kVersion);
    // With this variable set, even to an empty value, the file just written replaces the golden
    // one, and the comparison below then sets the file against its own copy. Such a run renews the
    // reference; it checks the format only when the variable is unset.
    if (std::getenv("KV_REECRIRE_REFERENCES") != nullptr)
        std::filesystem::copy_file(chemin, kGolden,
                                   std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(LireOctets(chemin), LireOctets(kGolden));

    // write(read(golden)) gives the same bytes.
    TSymbole relu;
    relu.ClearFreeObjet(true);
    relu.LireFichier(kGolden);
    // The reader takes the folder and the name from the path, without the extension, and not from
    // the identity line.
    EXPECT_EQ(relu.PathName(), "tsy/complet");
    // Reading named the symbol tsy/complet, but the golden file was written as Relais/RT42. The
    // name is put back first, or the second file would differ from the golden one.
    relu.Divers.Fichier = s->Divers.Fichier;
    const std::string chemin2 = dossier.Chemin().string() + "/encore.tsy";
    relu.EcrireFichier(chemin2, kVersion);
    EXPECT_EQ(LireOctets(chemin2), LireOctets(kGolden));

    // read(write(s)) is s but for what the file does not keep.
    EXPECT_EQ(relu.LCb[0]->Gr, 0);
    EXPECT_EQ(relu.ImageSVG.Prop_Ori, 0.667);
    ASSERT_NE(relu.ImageSVG.SVG, nullptr);
    // Three lines come back out of four: the arrow stays in its escaped form and the blank line is
    // gone.
    EXPECT_EQ(relu.ImageSVG.SVG->Lignes(),
              (std::vector<std::string>{(*s->ImageSVG.SVG)[0],
                                        "<text x=\"1\" y=\"20\">&#x2192; 5 € · ¤</text>",
                                        "</svg>"}));
    EXPECT_EQ(relu.LRe[0]->Contacts.LCt.Count(), 1);
    EXPECT_EQ(relu.LRe[0]->Contacts.LCt[0]->Borne, "21-22");
    EXPECT_EQ(relu.LTe[0]->Folio(), 1);
    EXPECT_EQ(relu.VueArmoire.Rail.ID, 12);
    EXPECT_TRUE(relu.VueArmoire.Rail.DejaPlace);
    EXPECT_EQ(relu.VueArmoire.Dimension.Echelle, 1.5);
    // The source is brought to what the file can hold, the rounded ratio and the SVG lines as
    // read, so that the last comparison covers everything else.
    s->ImageSVG.Prop_Ori = 0.667;
    *s->ImageSVG.SVG = *relu.ImageSVG.SVG;
    relu.Divers.Fichier = s->Divers.Fichier;
    EXPECT_EQ(Ecrit(relu), Ecrit(*s));
}

// A shorter file, as a converter makes it, with another first line and without the cabinet view,
// product, version and picture sections. It must read without an error.
TEST(FichierSymbole, FormeDuConvertisseur) {
    const std::vector<std::string> lignes = {
        "<< Symbole Pellatro & Tharnel>>",
        "¤#Version¤",
        "1·1·",
        "auteur·Dovalune·",
        "Version 1.1·",
        "¤#Autre¤",
        "800·400·",
        "100·Relais·K1··K·1·1·1·0·0·4·0·0·0·",
        "K1·400·1100·1·0·Arial·300·0·0·0·0·",
        "·400·1400·1·0·Arial·300·0·0·0·0·",
        "·400·1700·0·0·Arial·300·0·0·0·0·",
        "·400·2000·0·0·Arial·300·0·0·0·0·",
        "·400·2300·0·0·Arial·300·0·0·0·0·",
        "·400·2600·0·0·Arial·300·0·0·0·0·",
        "·400·2900·0·0·Arial·300·0·0·0·0·",
        "·400·3200·0·0·Arial·300·0·0·0·0·",
        "¤#Broche¤",
        "1·0·0·0·0·0·0·Arial·300·0·0·0·Arial·300·0·0·0·0·3··300·2·0·0·0·0·",
        "¤#RefCroise¤",
        "-1·0·-1·0·0·1200·400·NC·NO·13·5·Arial·200·0·0·0·0·10·0·0·1·0·0·0·0·0·0·0·",
        "¤#Contacts¤",
        "¤#RefConstructeur¤",
        "Finder·40.52··",
        "¤#FIN¤",
    };
    // The "#Contacts" header with no record after it gives an empty list, and the name in field 1
    // comes from the first of the eight field lines.
    auto s = Lu(lignes);
    EXPECT_EQ(s->Champ[1].Text, "K1");
    ASSERT_EQ(s->LBr.Count(), 1);
    EXPECT_EQ(s->LBr[0]->TypeP, TTypeBrocheP::prNone);
    EXPECT_TRUE(s->LCt.IsVide());
    EXPECT_EQ(s->RefConstr.Nom, "Finder");
    // The sections the converter does not write keep the defaults.
    EXPECT_EQ(s->VueArmoire.Localisation.Text, "A1");
    EXPECT_EQ(s->Version.Lib_nom, "[Non défini]");
    EXPECT_FALSE(s->ImageSVG.Present);
}

// Each case changes one line of a complete file and reads it again, so a difference in the result
// can come from that line alone.
TEST(FichierSymbole, TolerancesDuLecteur) {
    auto base = SymboleComplet();
    const std::vector<std::string> fichier = Fichier(*base);
    const auto remplacer = [&](std::string_view section, int ligne, std::string nouvelle) {
        std::vector<std::string> l = fichier;
        const auto it = std::find(l.begin(), l.end(), foundation::EnTeteSection(section));
        *(it + 1 + ligne) = std::move(nouvelle);
        return l;
    };
    // Splits the same line that remplacer would replace, taken from the unchanged file.
    const auto champs = [&](std::string_view section, int ligne) {
        const auto it =
            std::find(fichier.begin(), fichier.end(), foundation::EnTeteSection(section));
        return foundation::DecomposerLigne(*(it + 1 + ligne)).Champs();
    };
    // Puts back the first n fields, each one followed by the separator, the last included, as
    // records end with one. A smaller n gives a shorter record; n must not exceed the number of
    // fields.
    const auto joindre = [](const std::vector<std::string>& c, std::size_t n) {
        std::string r;
        for (std::size_t i = 0; i < n; ++i)
            r += c[i] + "·";
        return r;
    };

    // Only the header lines and the end header: an empty symbol.
    auto vide = Lu({fichier[0], fichier[1], fichier[2], fichier[3], fichier[4], "¤#FIN¤"});
    EXPECT_TRUE(vide->IsVide());
    EXPECT_EQ(vide->Champ[1].Text, "Nom");

    // An identity line of 12 fields: orientation 0; a size of 0 reads 4.
    std::vector<std::string> id = champs("#Autre", 1);
    // Field 10 is the size. Keeping 12 fields, 0 to 11, cuts off the orientation in field 12: the
    // full line holds 270, so reading 0 shows the default and not the written value.
    id[10] = "0";
    auto s = Lu(remplacer("#Autre", 1, joindre(id, 12)));
    EXPECT_EQ(s->Divers.Orientation, 0);
    EXPECT_EQ(s->Divers.Taille, 4);

    // A parameters line of 25 fields keeps the contact flags as they were.
    s = Lu(remplacer("#RefCroise", 0, joindre(champs("#RefCroise", 0), 25)));
    // The complete symbol has this flag set, and the unchanged file on the next line reads it as
    // true. False here therefore comes from the cut line.
    EXPECT_FALSE(s->RefCroise.Contact.Afficher);
    EXPECT_TRUE(Lu(fichier)->RefCroise.Contact.Afficher);

    // "," reads as well as "." in the scale.
    std::vector<std::string> vue = champs("#VueArmoire", 1);
    // Field 10 of the second line of "#VueArmoire" is the scale, 1.5 in the complete symbol.
    vue[10] = "1,5";
    EXPECT_EQ(
        Lu(remplacer("#VueArmoire", 1, joindre(vue, vue.size())))->VueArmoire.Dimension.Echelle,
        1.5);

    // Lines after the third product are left out.
    std::vector<std::string> plus = fichier;
    // The products come just before the version section, so a line inserted ahead of that header
    // becomes a fourth product. The third must still read "S1".
    const auto it = std::find(plus.begin(), plus.end(), "¤#VersionSymbole¤");
    plus.insert(it, "Quatrieme·Q·0·");
    EXPECT_EQ(Lu(plus)->ProduitData[2].Code, "S1");

    // An empty symbol writes the sections that are always there only.
    TSymbole nu;
    const std::vector<std::string> ecrit = Ecrit(nu);
    // A set, so neither the order of the sections nor a repeated header counts, only which ones
    // are present.
    std::set<std::string> sections;
    for (const std::string& l : ecrit)
        if (foundation::IsEnTeteSection(l))
            sections.insert(foundation::NomDeSection(l));
    EXPECT_EQ(sections,
              (std::set<std::string>{"#Autre", "#RefCroise", "#RefConstructeur", "#LienInternet",
                                     "#VueArmoire", "#RefBaseData", "#VersionSymbole", "#FIN"}));
}

// Every prefix of the file, every record line cut to one field, and every
// number the reader takes made "x": a typed error naming the file, the
// section and the line, and the symbol as it was.
// Any first line, and no end header: the sections are read all the same,
// the last one up to the end of the file.
TEST(FichierSymbole, PremiereLigneEtFinDeFichier) {
    auto base = SymboleComplet();
    const std::vector<std::string> fichier = Fichier(*base);
    // The expected text comes from a symbol that was itself read, not from the one built in
    // memory: the blank SVG line and the extra decimal are already gone on both sides.
    const std::vector<std::string> attendu = Ecrit(*Lu(fichier));
    std::vector<std::string> autre = fichier;
    autre[0] = "<< Un autre programme >>";
    EXPECT_EQ(Ecrit(*Lu(autre)), attendu);
    // The file from its "#Autre" section on, without its end header.
    const auto autreSection = std::find(fichier.begin(), fichier.end(), "¤#Autre¤");
    // The range starts past the five header lines and stops before "¤#FIN¤", so the reader meets
    // neither a first line it knows nor an end mark.
    const std::vector<std::string> sansFin(autreSection, fichier.end() - 1);
    EXPECT_EQ(Ecrit(*Lu(sansFin)), attendu);
    // The last section holds the SVG lines: none of them is lost.
    ASSERT_EQ(fichier.end()[-2], "</svg>");
    EXPECT_EQ(Lu(sansFin)->ImageSVG.SVG->Lignes().back(), "</svg>");
}

// A section mark inside an SVG line is written as it is; at the start of a
// line it would read as a header, and is written as a character reference.
TEST(FichierSymbole, MarqueDeSectionDansLeSVG) {
    // The mark is escaped only where it opens the line; further along, in the first and third
    // cases, it stays as it is. The arrow is escaped wherever it stands.
    const std::pair<std::string_view, std::string_view> cas[] = {
        {"<text>5 ¤</text>", "<text>5 ¤</text>"},
        {"¤#FIN¤", "&#xA4;#FIN¤"},
        {"<text>→ ¤ €</text>", "<text>&#x2192; ¤ €</text>"},
    };
    for (const auto& [ligne, ecrite] : cas)
        EXPECT_EQ(LigneSVGVersFichier(ligne), ecrite) << ligne;
    TSymbole s;
    s.ImageSVG.Present = true;
    s.ImageSVG.SVG = std::make_unique<TStringList>();
    s.ImageSVG.SVG->Add("<svg>");
    s.ImageSVG.SVG->Add("¤#FIN¤");
    s.ImageSVG.SVG->Add("<text>¤</text></svg>");
    // Written raw, the second line would be taken for the end header and the third would be lost.
    // All three come back, the second still in its escaped form: the reader does not turn the
    // reference into the mark again.
    const auto relu = Lu(Fichier(s));
    EXPECT_EQ(relu->ImageSVG.SVG->Lignes(),
              (std::vector<std::string>{"<svg>", "&#xA4;#FIN¤", "<text>¤</text></svg>"}));
}

TEST(FichierSymbole, EntreesMalFormees) {
    auto base = SymboleComplet();
    const std::vector<std::string> fichier = Fichier(*base);
    TSymbole cible;
    // A text unlike the default, so that a failed reading which reset the symbol would show as
    // surely as one that filled it halfway.
    cible.Champ[1].Text = "Intact";
    const std::vector<std::string> avant = Ecrit(cible);
    int erreurs = 0;
    // Reads damaged lines into the one shared target. The reader must throw ELectureDocument, name
    // the file in the message and leave the target as it was. An exception of another type is not
    // caught here and ends the test as a failure.
    const auto refuse = [&](const std::vector<std::string>& lignes, const std::string& quoi) {
        try {
            cible.LireLignesFichier(lignes, "abime.tsy");
            ADD_FAILURE() << "accepté : " << quoi;
        } catch (const model::ELectureDocument& e) {
            EXPECT_NE(std::string(e.what()).find("abime.tsy"), std::string::npos) << e.what();
            ++erreurs;
        }
        // Within a lambda this assertion leaves the lambda only, so the loops go on to the next
        // case.
        ASSERT_EQ(Ecrit(cible), avant) << quoi;
    };
    // A prefix ends its last section at the end of the file: it reads, or
    // is refused for a section or a line it cuts short; text without a
    // header is refused.
    for (std::size_t n = 0; n + 1 < fichier.size(); ++n) {
        const std::vector<std::string> prefixe(fichier.begin(),
                                               fichier.begin() + static_cast<long>(n));
        // No line at all, or the first line alone, must be refused. From two lines on, both
        // outcomes are accepted, and only the message of a refusal is checked.
        if (n < 2) {
            refuse(prefixe, "préfixe de " + std::to_string(n) + " lignes");
            continue;
        }
        // A fresh symbol for each prefix, because one that reads would change the shared target
        // and spoil the later comparisons.
        TSymbole lu;
        try {
            lu.LireLignesFichier(prefixe, "abime.tsy");
        } catch (const model::ELectureDocument& e) {
            EXPECT_NE(std::string(e.what()).find("abime.tsy"), std::string::npos) << e.what();
            ++erreurs;
        }
    }

    // Fields the reader does not take, or takes as texts, by section.
    const std::map<std::string, std::set<int>> ignores = {
        {"#Autre", {1, 2, 3, 4, 13}},
        {"#Contour", {7, 8}},
        {"#Arc", {8, 9}},
        {"#Bezier", {0, 16, 17}},
        {"#Broche", {0, 7, 12, 19, 25}},
        {"#MDessin", {5, 6, 7, 8}},
        {"#Porte", {20}},
        {"#RefCroise", {7, 8, 11, 27}},
        {"#Contacts", {1, 3, 4}},
        {"#VueArmoire", {0, 1, 6, 7, 8, 9, 11, 16}},
        {"#VersionSymbole", {2, 4}},
        {"#ImageSVG", {8, 9}},
    };
    // On a field line such as "K1·400·1100·1·0·Arial·300·0·0·0·0·", 0 is the text, 5 the font name
    // and 10 the closing field: an "x" there is no error.
    const std::set<int> ligneDeChamp = {0, 5, 10};
    std::string section;
    int ligne = 0;
    // Starts after the five header lines. The line count k begins again at 0 under each section
    // header.
    for (std::size_t i = 5; i < fichier.size(); ++i) {
        if (foundation::IsEnTeteSection(fichier[i])) {
            section = foundation::NomDeSection(fichier[i]);
            ligne = 0;
            continue;
        }
        const int k = ligne++;
        // Only the first line of the picture section is a record; what follows is SVG text, where
        // cutting at a separator or writing "x" is no error.
        if (section == "#ImageSVG" && k > 0)
            continue;
        const std::vector<std::string> c = foundation::DecomposerLigne(fichier[i]).Champs();
        // The first line of this section is the free string of the symbol, so a shortened one is
        // still valid.
        const bool texteSeul = section == "#Hollvar" && k == 0;
        if (c.size() >= 2 && !texteSeul) {
            std::vector<std::string> l = fichier;
            l[i] = c[0] + "·";
            refuse(l, section + " ligne " + std::to_string(k) + " coupée");
        }
        // Sections with no entry in the table get the cut test above and no number test.
        const auto it = ignores.find(section);
        if (it == ignores.end())
            continue;
        for (std::size_t j = 0; j < c.size(); ++j) {
            // The set names the fields of the section's main line; the field
            // lines and the reference lines have their own layout.
            std::set<int> sauf = it->second;
            if ((section == "#Autre" && k >= 2) || (section == "#VueArmoire" && k == 0))
                sauf = ligneDeChamp;
            if (section == "#Autre" && k == 0)
                sauf = {};
            if (section == "#RefCroise" && k > 0) {
                // The reference, then its contact records of five fields:
                // terminal and position are texts, the last field is ignored.
                const int o = j >= 10 ? static_cast<int>(j - 10) % 5 : -1;
                // A reference has ten fixed fields, then groups of five. Field 10 gives o = 0 and
                // is tested, 11 gives 1 and is exempt, 12 gives 2 and is tested, 13 and 14 give 3
                // and 4 and are exempt; field 15 starts the next contact.
                sauf = {0, 1, 5, 9};
                if (o == 1 || o >= 3)
                    sauf.insert(static_cast<int>(j));
            }
            // Only a field that now holds an integer is damaged, one at a time, so each refusal
            // can be traced to a single field.
            if (sauf.contains(static_cast<int>(j)) || !foundation::IsEntier(c[j]))
                continue;
            std::vector<std::string> champsX = c;
            champsX[j] = "x";
            std::string nouvelle;
            for (const std::string& f : champsX)
                nouvelle += f + "·";
            std::vector<std::string> l = fichier;
            l[i] = nouvelle;
            refuse(l, section + " ligne " + std::to_string(k) + " champ " + std::to_string(j));
        }
    }
    // Guards the loops themselves: a change that made them skip most records would otherwise pass
    // with nothing tested.
    EXPECT_GT(erreurs, 300);
}

// The slave files are written to a temporary folder, then masters pointing at them are refreshed:
// first with names that lead to a file, to none and out of the folder, then with a file that is
// damaged.
TEST(FichierSymbole, ActualiserLesReferences) {
    test_support::DossierTemporaire dossier;
    std::filesystem::create_directories(dossier.Chemin().string() + "/Relais");
    TSymbole esclave;
    // The two pin numbers, 13 and 14, are what the refreshed reference shows as its position,
    // "13-14".
    esclave.LBr.Add(Broche("13", "", {0, 0}, TSens::haut));
    esclave.LBr.Add(Broche("14", "", {0, 500}, TSens::bas));
    esclave.LCt.Add(std::make_unique<TContact>());
    esclave.RefCroise.Contact.Plusieur = true;
    esclave.EcrireFichier(dossier.Chemin().string() + "/Relais/K1.tsy", kVersion);
    std::filesystem::create_directories(dossier.Chemin().string() + "/Casse");
    // The origin line holds one field where two numbers are needed, so the file exists but cannot
    // be read.
    foundation::EcrireLignesFichier(dossier.Chemin().string() + "/Casse/K9.tsy",
                                    {std::string(kMagicSymbole), "¤#Autre¤", "1·", "¤#FIN¤"});
    // A slave one folder up from the relay folder must never be read.
    esclave.EcrireFichier(dossier.Chemin().string() + "/K1.tsy", kVersion);

    // The folder option is shared by the whole program, so its value is kept here and put back on
    // the last line for the tests that follow.
    const std::string ancien = foundation::OptionDossierCourant().SD_RepSym1;
    foundation::OptionDossierCourant().SD_RepSym1 = dossier.Chemin().string() + "/Relais/";
    TSymbole maitre;
    for (auto [d, f] : {std::pair{"", "K1"}, {"", "Absent"}, {"..", "K1"}}) {
        auto r = std::make_unique<TRefCroise>();
        r->Fichier = {d, f};
        maitre.LRe.Add(std::move(r));
    }
    // The folder joined with "" gives the relay folder itself.
    maitre.ActualiserRefCPourInfo();
    EXPECT_EQ(maitre.LRe[0]->Esclave.Position, "13-14");
    EXPECT_EQ(maitre.LRe[0]->Contacts.LCt.Count(), 1);
    EXPECT_TRUE(maitre.LRe[0]->Contacts.Plusieurs);
    // A slave with no file is no error: the reference shows the file name in place of a position.
    EXPECT_EQ(maitre.LRe[1]->Esclave.Position, "Absent");
    // The path through ".." is treated like an absent file although a K1.tsy exists there. That
    // file has a contact, so the count of 0 on the next line shows that it was not opened.
    EXPECT_EQ(maitre.LRe[2]->Esclave.Position, "K1");
    EXPECT_EQ(maitre.LRe[2]->Contacts.LCt.Count(), 0);

    // A slave that cannot be read: its error, and no reference changed.
    foundation::OptionDossierCourant().SD_RepSym1 = dossier.Chemin().string() + "/";
    TSymbole autre;
    // The readable slave comes first on purpose: if references were updated one by one, the first
    // would already have changed when the second one fails.
    for (auto [d, f] : {std::pair{"Relais", "K1"}, {"Casse", "K9"}}) {
        auto r = std::make_unique<TRefCroise>();
        r->Fichier = {d, f};
        r->Esclave.Position = "avant";
        autre.LRe.Add(std::move(r));
    }
    EXPECT_THROW(autre.ActualiserRefCPourInfo(), model::ELectureDocument);
    EXPECT_EQ(autre.LRe[0]->Esclave.Position, "avant");
    foundation::OptionDossierCourant().SD_RepSym1 = ancien;
}
