/*
 * Builds the HTML report of an operation as a list of lines in memory, then writes it to the
 * journal folder and hands it to a display window if one is registered. The usual path is
 * JournalInitBilan to zero the shared counts, SetEnTete to load the template and write the
 * heading, the error and warning routines while the work runs, then JournalBilan and Terminer.
 * Texts are turned into HTML by free functions, while the page object decides where a line goes
 * and whether the page is still open. The counts live in the global ErreurJournal, apart from the
 * page, so emptying the page does not reset them. A page closed by Terminer opens again by itself
 * when a line is added.
 */
#include "foundation/report_page.h"

#include "platform/cp1252.h"
#include "foundation/errors.h"
#include "foundation/file_operations.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/utf8.h"
#include "foundation/wait_progress.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace foundation {

// AjouterErreur raises the counters, JournalInitBilan sets them back to zero and JournalBilan
// reads them. They are plain integers without a lock, so reporting belongs on one thread.
TErreur ErreurJournal;

namespace {

// Named entities of U+00A1 .. U+00FF.
constexpr std::array<const char*, 0x100 - 0xA1> kEntitesLatin1{
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",
    "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",
    "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",
    "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute",
    "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave",
    "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde",
    "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// TexteHTML and the template work in UTF-8; this mark is stripped from a template on reading and
// put back once by OctetsPage.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Held in a function-local static, so it exists as soon as it is first asked for, even during the
// start-up of other units. The reference lets DefinirResolutionCouleurSysteme replace the routine
// in place.
TResolutionCouleurSysteme& ResolutionCouleurSysteme() {
    static TResolutionCouleurSysteme resolution;
    return resolution;
}

// Two upper-case digits of the low eight bits: 0xC7 gives "C7" and 5 gives "05". Higher bits are
// masked off, so the table index stays within 0..15.
std::string Hex2(int v) {
    static constexpr char kChiffres[] = "0123456789ABCDEF";
    return {kChiffres[(v >> 4) & 0xF], kChiffres[v & 0xF]};
}

// Splits at the last "/" alone. "a/b.txt" gives "b.txt", a path without "/" comes back whole, and
// one ending in "/" gives an empty name.
std::string NomSansDossier(std::string_view chemin) {
    const auto p = chemin.find_last_of('/');
    return std::string(p == std::string_view::npos ? chemin : chemin.substr(p + 1));
}

// The counterpart of NomSansDossier: the final "/" is kept so that a name can be appended
// directly, "a/b.txt" giving "a/". Without a "/" the result is empty.
std::string DossierDe(std::string_view chemin) {
    const auto p = chemin.find_last_of('/');
    return p == std::string_view::npos ? std::string() : std::string(chemin.substr(0, p + 1));
}

// A template read as UTF-8 (with or without its byte-order mark), or as
// Windows-1252 when it is not valid UTF-8.
std::vector<std::string> LireModele(const std::string& chemin) {
    // The mark has to go before the split into lines: left in, it would stand in the first line of
    // the page and follow the one OctetsPage writes. Plain ASCII passes the UTF-8 test and is left
    // unchanged.
    std::string octets = LireOctetsFichier(chemin);
    if (octets.starts_with(kBom))
        octets.erase(0, kBom.size());
    else if (!platform::Utf8Valide(octets))
        octets = platform::Cp1252VersUtf8(octets);
    return DecouperLignes(octets);
}

// A new level needs its own case in AjouterErreur, where the counter pointer and the label start
// out null and are used right after the switch.
enum class TNiveau { Fatale, Importante, Avertissement };

// Common end of the error and warning routines: it counts the point, puts a title above the given
// lines and adds one table to the page. The page is a parameter because ChargerModeleEnTete
// reports on the page being loaded. The lines are taken by value, so inserting the title does not
// touch the caller's list.
void AjouterErreur(TPageJournal& page, TNiveau niveau, bool numerote,
                   std::vector<std::string> lignes) {
    int* compte = nullptr;
    const char* libelle = nullptr;
    // Becomes the CSS class "tab1" in LigneTableau; warnings switch to "tab2".
    int style = 1;
    std::string_view image;
    switch (niveau) {
    case TNiveau::Fatale:
        compte = &ErreurJournal.Nombre.Fatale;
        libelle = "Erreur fatale n°";
        image = kImageJournalFatale;
        break;
    case TNiveau::Importante:
        compte = &ErreurJournal.Nombre.Importante;
        libelle = "Erreur importante n°";
        image = kImageJournalImportante;
        break;
    case TNiveau::Avertissement:
        compte = &ErreurJournal.Nombre.Avertissement;
        libelle = "Avertissement n°";
        image = kImageJournalAvertissement;
        style = 2;
        break;
    }
    *compte = *compte + 1;
    std::string titre = std::string(libelle) + " " + std::to_string(*compte);
    if (numerote)
        titre = std::to_string(JournalNombrePoints()) + " - " + titre;
    // The title is a line of the table like the others, so a one-line error makes a two-line table
    // and a two-line error a three-line one. HtmlTableau picks the picture width from that total.
    lignes.insert(lignes.begin(), std::move(titre));
    page.LigneVide();
    page.TableauLignes(style, image, lignes);
}

// Makes owned strings from views. A braced list of views cannot initialise a vector of strings
// directly, since that conversion is explicit; emplace_back performs it.
std::vector<std::string> Lignes(std::initializer_list<std::string_view> l) {
    std::vector<std::string> r;
    for (auto x : l)
        r.emplace_back(x);
    return r;
}

} // namespace

// --- Texts -----------------------------------------------------------------

std::string TexteHTML(std::string_view texte) {
    std::string r;
    r.reserve(texte.size());
    std::size_t pos = 0;
    while (pos < texte.size()) {
        // LireCodePoint moves pos past the character it read, and the loop has no other step
        // forward. Working by code point keeps the bytes of a multi-byte letter together.
        const char32_t c = platform::LireCodePoint(texte, pos);
        switch (c) {
        case U'&':
            r += "&amp;";
            continue;
        case U'<':
            r += "&lt;";
            continue;
        case U'>':
            r += "&gt;";
            continue;
        case U'"':
            r += "&quot;";
            continue;
        case U'\u20AC':
            r += "&euro;";
            continue;
        case U'\u2122':
            r += "&trade;";
            continue;
        default:
            break;
        }
        // The table starts at U+00A1, so é (U+00E9) is entry 0xE9 - 0xA1 = 72, "eacute". The two
        // excluded signs still hold their places in the table, because removing them would shift
        // the entries after them. U+00A0 lies below the range and is copied as it is.
        if (c >= 0xA1 && c <= 0xFF && c != 0xAC && c != 0xB6) {
            r += '&';
            r += kEntitesLatin1[c - 0xA1];
            r += ';';
        } else {
            platform::AjouterCodePoint(r, c);
        }
    }
    return r;
}

// Replaces the earlier routine. Colours already written into page lines are text and do not
// change; an empty function brings back black for system colours.
void DefinirResolutionCouleurSysteme(TResolutionCouleurSysteme resolution) {
    ResolutionCouleurSysteme() = std::move(resolution);
}

std::string CouleurHTML(TColor couleur) {
    // Resolved before the split into components, since a negative word is a reference to a colour
    // and not its value. Without a routine the result is "#000000".
    if (couleur < 0)
        couleur = ResolutionCouleurSysteme() ? ResolutionCouleurSysteme()(couleur) : 0;
    return "#" + Hex2(platform::RougeDe(couleur)) + Hex2(platform::VertDe(couleur)) +
           Hex2(platform::BleuDe(couleur));
}

// The styles are tested as separate bits, so bold and italic can be combined and 0 gives plain
// text. The text is escaped here, so callers pass it raw; escaping it beforehand would show
// "&amp;" to the reader.
std::string HtmlTexte(std::string_view texte, TColor couleur, TFontStyles style) {
    std::string r = "<p style=\"color:" + CouleurHTML(couleur);
    if (style & platform::fsBold)
        r += ";font-weight:bold";
    if (style & platform::fsItalic)
        r += ";font-style:italic";
    r += "\">";
    r += TexteHTML(texte);
    r += "</p>";
    return r;
}

namespace {

// The whole table is one page line, with the picture name as the first quoted value after "<img".
// ListerImagesJournal relies on both: an attribute placed before src would make it take the wrong
// text, and a second picture on the line would be missed. The lines are escaped one by one, so the
// "<br/>" between them stays markup.
std::string LigneTableau(int style, std::string_view image, int largeurImage, int largeurTexte,
                         const std::vector<std::string>& lignes) {
    std::string r = "<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" "
                    "style=\"width:" +
                    std::to_string(largeurImage) + "px;\"><img src=\"";
    r += image;
    r += "\"/></td><td style=\"width:" + std::to_string(largeurTexte) + "px;\"><p class=\"tab" +
         std::to_string(style) + "\">";
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (i > 0)
            r += "<br/>";
        r += TexteHTML(lignes[i]);
    }
    r += "</p></td></tr></table>";
    return r;
}

} // namespace

std::string HtmlTableau(int styleCSS, std::string_view image,
                        const std::vector<std::string>& lignes) {
    // The count includes any title line. A fatal error with one line of detail has two lines and
    // gets 50 px; with two lines of detail it has three and gets 30 px.
    const int largeurImage = lignes.size() <= 2 ? 50 : 30;
    return LigneTableau(styleCSS, image, largeurImage, 750, lignes);
}

std::string HtmlTableau_Image(int styleCSS, std::string_view image, std::string_view ligne) {
    return LigneTableau(styleCSS, image, 30, 770, {std::string(ligne)});
}

// From a line holding <img src="Journal_Er.png"/>, the cut part runs from "<img" through ".png",
// and what follows its first quotation mark is "Journal_Er.png". The search for ".png" is
// case-sensitive and starts at the tag, so text before the picture has no effect.
std::vector<std::string> ListerImagesJournal(const TStringList& html) {
    std::vector<std::string> noms;
    for (const std::string& ligne : html) {
        const auto debut = ligne.find("<img");
        if (debut == std::string::npos)
            continue;
        const auto png = ligne.find(".png", debut);
        if (png == std::string::npos)
            continue;
        const std::string_view partie = std::string_view(ligne).substr(debut, png + 4 - debut);
        const auto guillemet = partie.find('"');
        if (guillemet == std::string_view::npos)
            continue;
        std::string nom(partie.substr(guillemet + 1));
        // Only pictures beside the page: a name never leads to another folder.
        if (nom.empty() || nom.find_first_of("/\\") != std::string::npos || nom == "..")
            continue;
        // A linear search instead of a set keeps the order of first appearance, and a page uses
        // few distinct pictures.
        if (std::find(noms.begin(), noms.end(), nom) == noms.end())
            noms.push_back(std::move(nom));
    }
    return noms;
}

// The current folder's format comes first, then the default folder's, then the fixed one, so the
// result is never empty.
std::string FormatDateJournal() {
    if (!OptionDossierCourant().FormatDate.empty())
        return OptionDossierCourant().FormatDate;
    if (!OptionDossierDefaut().FormatDate.empty())
        return OptionDossierDefaut().FormatDate;
    return "dd/mm/yyyy";
}

// --- The page ----------------------------------------------------------------

TPageJournal& HTMLJournal() {
    // Built on the first call, because the constructor asks for the programs' data folder and
    // should not do so during static initialisation.
    static TPageJournal page;
    return page;
}

// The flag, not the content of the string, records that a folder was chosen. Until then
// DossierJournal works out the default at each call and so follows a change of the family
// documents folder.
void TPageJournal::DefinirDossierJournal(std::string dossier) {
    AjouterAntislashFinal(dossier);
    dossierJournal_ = std::move(dossier);
    dossierJournalDefini_ = true;
}

TPageJournal::TPageJournal() : dossierInstalles_(DossierDonneesProgramme() + "journal/") {}

std::string TPageJournal::DossierJournal() const {
    if (dossierJournalDefini_)
        return dossierJournal_;
    return DossierDocumentsFamille() + "journal/";
}

std::string TPageJournal::FichierModeleJournal() const {
    return DossierJournal() + std::string(kNomModeleJournal);
}

// The program name keeps the reports of different programs apart in a shared folder. For one
// program the name is constant, so each Terminer replaces the previous report.
std::string TPageJournal::FichierJournal() const {
    return DossierJournal() + "Journal" + "_" + NomLogiciel(SoftCourant()) + ".htm";
}

void TPageJournal::DefinirDossierFichiersInstalles(std::string dossier) {
    AjouterAntislashFinal(dossier);
    dossierInstalles_ = std::move(dossier);
}

// Can be called again at any time: what is already there is left alone. The result speaks of the
// folder only, so true does not promise that the template or the pictures are present.
bool TPageJournal::PreparerDossierJournal() const {
    const std::string dossier = DossierJournal();
    if (dossier.empty())
        return false;
    std::error_code ec;
    fs::create_directories(dossier, ec);
    // This test decides, not the error code of the creation, so a folder that existed beforehand
    // counts as success.
    if (!fs::is_directory(dossier, ec))
        return false;
    if (dossierInstalles_.empty())
        return true;
    for (std::string_view nom :
         {kNomModeleJournal, kImageJournalEnTete, kImageJournalFatale, kImageJournalImportante,
          kImageJournalAvertissement, kImageJournalBilan, kImageJournalSucces}) {
        const fs::path cible = fs::path(dossier) / nom;
        const fs::path source = fs::path(dossierInstalles_) / nom;
        // A file already in the journal folder is never overwritten, so a template adapted by the
        // user survives. One that is absent from the installed folder is passed over.
        if (fs::exists(cible, ec) || !fs::is_regular_file(source, ec))
            continue;
        try {
            EcrireOctetsFichier(cible.string(), LireOctetsFichier(source.string()));
        } catch (const EErreur&) {
            // A picture that cannot be copied only shows as missing in the page.
        }
    }
    return true;
}

// Takes the closing tags off a finished page so that new lines land inside the body. Ajouter,
// Inserer and MemoriserPositionInsertion call it first; on an open page it does nothing.
void TPageJournal::Rouvrir() {
    if (!termine_)
        return;
    termine_ = false;
    const int n = HTML.Count();
    // HTML is public and may have been changed since Terminer, so the two lines are removed only
    // if they really are the closing tags. The last one goes first, which keeps index n - 2 valid.
    if (n >= 2 && HTML[n - 2] == "</body>" && HTML[n - 1] == "</html>") {
        HTML.Delete(n - 1);
        HTML.Delete(n - 2);
        // An insertion point behind the removed tags would now lie past the end: on a page of 12
        // lines, a position of 12 comes back to 10.
        if (PositionInsertion > HTML.Count())
            PositionInsertion = HTML.Count();
    }
}

void TPageJournal::Ajouter(std::string ligne) {
    Rouvrir();
    HTML.Add(std::move(ligne));
}

void TPageJournal::Inserer(std::string ligne) {
    Rouvrir();
    HTML.Insert(PositionInsertion, std::move(ligne));
    ++PositionInsertion;
}

void TPageJournal::LigneVide() {
    Ajouter("<p>&nbsp;</p>");
}
// These rules carry only a class name. The simplified page of ChargerModeleEnTete has no style
// sheet, so there the widths and colours of the seven kinds are lost.
void TPageJournal::LigneH100_1px() {
    Ajouter("<hr class=\"new1\">");
}
void TPageJournal::LigneH100_2px() {
    Ajouter("<hr class=\"new2\">");
}
void TPageJournal::LigneH100_3px() {
    Ajouter("<hr class=\"new3\">");
}
void TPageJournal::LigneH100_1px_Bleu() {
    Ajouter("<hr class=\"new4\">");
}
void TPageJournal::LigneH100_2px_Bleu() {
    Ajouter("<hr class=\"new5\">");
}
void TPageJournal::LigneH100_3px_Bleu() {
    Ajouter("<hr class=\"new6\">");
}
void TPageJournal::LigneH100_1px_Bleu_Clair() {
    Ajouter("<hr class=\"new7\">");
}

void TPageJournal::Texte(std::string_view ATexte) {
    Texte(ATexte, platform::clBlack, 0);
}

void TPageJournal::Texte(std::string_view ATexte, TColor AColor, TFontStyles AStyle) {
    Ajouter(HtmlTexte(ATexte, AColor, AStyle));
}

void TPageJournal::TexteInsert(std::string_view ATexte, TColor AColor, TFontStyles AStyle) {
    Inserer(HtmlTexte(ATexte, AColor, AStyle));
}

void TPageJournal::TexteInsert_LigneVide() {
    Inserer("<p>&nbsp;</p>");
}

// Marks the present end of the page, so that text known later can be placed above lines added in
// the meantime. Reopening first keeps the mark in front of the closing tags.
void TPageJournal::MemoriserPositionInsertion() {
    Rouvrir();
    PositionInsertion = HTML.Count();
}

namespace {

// An empty second line leaves out the "<br/>" as well, so a one-line title has no blank line below
// it.
std::string Entete(std::string_view balise, std::string_view l1, std::string_view l2) {
    std::string r = "<" + std::string(balise) + ">" + TexteHTML(l1);
    if (!l2.empty())
        r += "<br/>" + TexteHTML(l2);
    r += "</" + std::string(balise) + ">";
    return r;
}

} // namespace

void TPageJournal::Titre(std::string_view ALigne1, std::string_view ALigne2) {
    LigneH100_2px_Bleu();
    Ajouter(Entete("h1", ALigne1, ALigne2));
    LigneH100_2px_Bleu();
    LigneVide();
}

void TPageJournal::SousTitre(std::string_view ALigne1, std::string_view ALigne2) {
    LigneH100_1px_Bleu_Clair();
    Ajouter(Entete("h2", ALigne1, ALigne2));
    LigneH100_1px_Bleu_Clair();
}

void TPageJournal::TableauLignes(int AStyleCSS, std::string_view AImage,
                                 const std::vector<std::string>& lignes) {
    Ajouter(HtmlTableau(AStyleCSS, AImage, lignes));
}

// The overloads differ only in their number of lines; the views are copied into strings before
// TableauLignes runs, so temporaries may be passed.
void TPageJournal::Tableau(int s, std::string_view i, std::string_view l1) {
    TableauLignes(s, i, Lignes({l1}));
}
void TPageJournal::Tableau(int s, std::string_view i, std::string_view l1, std::string_view l2) {
    TableauLignes(s, i, Lignes({l1, l2}));
}
void TPageJournal::Tableau(int s, std::string_view i, std::string_view l1, std::string_view l2,
                           std::string_view l3) {
    TableauLignes(s, i, Lignes({l1, l2, l3}));
}
void TPageJournal::Tableau(int s, std::string_view i, std::string_view l1, std::string_view l2,
                           std::string_view l3, std::string_view l4) {
    TableauLignes(s, i, Lignes({l1, l2, l3, l4}));
}
void TPageJournal::Tableau(int s, std::string_view i, std::string_view l1, std::string_view l2,
                           std::string_view l3, std::string_view l4, std::string_view l5) {
    TableauLignes(s, i, Lignes({l1, l2, l3, l4, l5}));
}

void TPageJournal::Tableau_Image(int AStyleCSS, std::string_view AImage, std::string_view ALigne1) {
    Ajouter(HtmlTableau_Image(AStyleCSS, AImage, ALigne1));
}

// Measures from the last SetEnTete, or from the creation of the page if no heading was written.
void TPageJournal::StopTime() {
    LigneVide();
    Texte(TexteDureeDuCalcul(debut_, THorlogeAttente::now()));
    LigneVide();
}

// Adds to a page that already has content, so several operations can follow one another in one
// report, each restarting the clock. A missing template is counted as an important error here;
// calling JournalInitBilan afterwards would drop it from the summary.
void TPageJournal::SetEnTete(TSoft ASoft, std::string_view AFileName,
                             std::string_view ANatureOperation) {
    if (HTML.Vide())
        ChargerModeleEnTete();
    debut_ = THorlogeAttente::now();
    FenetreAttente().DemarrerTemps();
    const std::string nom = NomLogiciel(ASoft);
    LigneH100_3px();
    Tableau(0, kImageJournalEnTete, nom + ": " + std::string(ANatureOperation),
            AFileName.empty() ? std::string("(  Opération non liée à un fichier )")
                              : "(  " + NomSansDossier(AFileName) + " )");
    LigneH100_3px();
    Texte("  " + nom + " " + "( " + TexteVersion(VersionLogiciel()) + " )", platform::clBlack,
          platform::fsItalic);
    Texte("  Opération: " + std::string(ANatureOperation), platform::clBlack, platform::fsItalic);
    Texte(AFileName.empty() ? std::string("  Fichier: Opération non liée à un fichier")
                            : "  Fichier: " + std::string(AFileName),
          platform::clBlack, platform::fsItalic);
    Texte("  Fichier Journal: " + FichierJournal(), platform::clBlack, platform::fsItalic);
    Texte("  " + TexteDateCreation(FormatDateJournal()), platform::clBlack, platform::fsItalic);
    LigneH100_1px();
}

// The template must leave its body open, because the report follows it and Terminer adds the
// closing tags. A template that cannot be read leads to the same simplified page as a missing one.
void TPageJournal::ChargerModeleEnTete() {
    if (!HTML.Vide())
        return;
    termine_ = false;
    // The result is not needed: if the folder could not be prepared, the file test below fails and
    // the simplified page is used.
    PreparerDossierJournal();
    const std::string modele = FichierModeleJournal();
    std::error_code ec;
    if (fs::is_regular_file(modele, ec)) {
        try {
            HTML = TStringList(LireModele(modele));
            return;
        } catch (const EErreur&) {
            HTML.Clear();
        }
    }
    HTML.Add("<!DOCTYPE html>");
    HTML.Add("<body>");
    AjouterErreur(*this, TNiveau::Importante, true,
                  Lignes({modele + ": ", "Ce fichier est introuvable",
                          "Ce Journal n'est donc pas formaté normalement,",
                          "et son affichage est simplifié."}));
}

// Clears the flag along with the lines, so that the next Ajouter does not look for closing tags.
// The error counts and the insertion position keep their values.
void TPageJournal::EffacerTout() {
    HTML.Clear();
    termine_ = false;
    if (fenetre_ != nullptr)
        fenetre_->PageEffacee();
}

// Each line, the last included, ends in CR LF. Terminer counts on the mark being at the front when
// it cuts it off for the window.
std::string TPageJournal::OctetsPage() const {
    std::string r(kBom);
    for (const std::string& l : HTML) {
        r += l;
        r += "\r\n";
    }
    return r;
}

void TPageJournal::EnregistrerPage(const std::string& chemin) const {
    EcrireOctetsFichier(chemin, OctetsPage());
}

// Calling it twice in a row is harmless: the first Ajouter reopens the page and removes the old
// closing tags, so one pair remains. A failed save is not fatal, because the window then receives
// the text itself.
bool TPageJournal::Terminer(bool AShow) {
    Ajouter("</body>");
    Ajouter("</html>");
    // Set after both lines, because Ajouter clears it through Rouvrir.
    termine_ = true;
    const std::string fichier = FichierJournal();
    bool ok = false;
    std::string erreur;
    try {
        if (!PreparerDossierJournal())
            throw EFichier("Impossible de créer le dossier " +
                           CheminEntreGuillemets(DossierJournal()));
        EnregistrerPage(fichier);
        ok = true;
    } catch (const EErreur& e) {
        erreur = e.what();
    }
    if (ok) {
        // One message per run of failures: after failure, failure, success, failure, the user is
        // warned at the first and the fourth.
        echecSignale_ = false;
    } else if (!echecSignale_) {
        echecSignale_ = true;
        AfficherMessage(erreur + "\r\r" + "Le Journal ne peut pas être sauvegardé" + "." + "\r" +
                        "Il est affiché sans fichier.");
    }
    if (fenetre_ != nullptr) {
        // The window is refreshed whatever AShow says; AShow only decides whether it is also
        // shown. An empty file name tells it to use the text, passed without the byte-order mark.
        if (ok)
            fenetre_->ChargerPage(fichier, std::string());
        else
            fenetre_->ChargerPage(std::string(), OctetsPage().substr(kBom.size()));
        if (AShow)
            fenetre_->Afficher();
    }
    return ok;
}

// Scrolling comes after Terminer because the window has to load the new page before its end can be
// reached.
bool TPageJournal::TerminerFin(bool AShow) {
    const bool ok = Terminer(AShow);
    AllerALaFin();
    return ok;
}

// Without a registered window the display calls do nothing. The page does not own the window and
// never deletes it, so a window must be withdrawn with DefinirFenetre(nullptr) before it is
// destroyed.
void TPageJournal::Afficher() {
    if (fenetre_ != nullptr)
        fenetre_->Afficher();
}

void TPageJournal::AfficherALaFin() {
    if (fenetre_ != nullptr) {
        fenetre_->Afficher();
        fenetre_->AllerALaFin();
    }
}

void TPageJournal::AllerALaFin() {
    if (fenetre_ != nullptr)
        fenetre_->AllerALaFin();
}

void TPageJournal::AllerAuDebut() {
    if (fenetre_ != nullptr)
        fenetre_->AllerAuDebut();
}

// The page is written first, so if that throws, no picture is copied. False therefore means that
// the page is saved but its pictures are not all beside it.
bool TPageJournal::SauverDansDossier(const std::string& chemin) const {
    EnregistrerPage(chemin);
    const std::string source = DossierJournal();
    const std::string cible = DossierDe(chemin);
    TShFileOP copie;
    copie.Operation = TShOp::shCopy;
    copie.Options = {TShFlags::shAllowUndo, TShFlags::shSimpleProgress};
    copie.Title = "Copie des images";
    copie.Destination = cible;
    std::error_code ec;
    for (const std::string& nom : ListerImagesJournal(HTML)) {
        const fs::path origine = fs::path(source) / nom;
        // Pictures already in the target folder are kept, and those the journal folder lacks are
        // skipped without a message, as the copy would otherwise fail on them.
        if (fs::is_regular_file(origine, ec) && !fs::exists(fs::path(cible) / nom, ec))
            copie.FilesList.Add(origine.string());
    }
    // With nothing to copy, the shell operation is not started at all.
    if (copie.FilesList.Vide())
        return true;
    if (copie.Execute())
        return true;
    AfficherMessage("Erreur lors de la copie des images.\r\rDossier source: " + source + "\r" +
                    "Dossier cible" + ": " + cible);
    return false;
}

// --- Reporting routines ------------------------------------------------------

void JournalInitBilan(std::string_view operation) {
    ErreurJournal.OpEnCours = std::string(operation);
    ErreurJournal.AbandonUser = false;
    ErreurJournal.Nombre = {};
}

// Gives the running number in numbered titles and the total in the summary. A user's abandonment
// is not a point and is not included.
int JournalNombrePoints() {
    const auto& n = ErreurJournal.Nombre;
    return n.Fatale + n.Importante + n.Avertissement;
}

// In this family the digit is the number of detail lines, and n asks for the overall number before
// the title. They all write to the page of HTMLJournal and raise the shared counts.
void JournalErreurFatale1(bool n, std::string_view l1) {
    AjouterErreur(HTMLJournal(), TNiveau::Fatale, n, Lignes({l1}));
}
void JournalErreurFatale2(bool n, std::string_view l1, std::string_view l2) {
    AjouterErreur(HTMLJournal(), TNiveau::Fatale, n, Lignes({l1, l2}));
}
void JournalErreurFatale4(bool n, std::string_view l1, std::string_view l2, std::string_view l3,
                          std::string_view l4) {
    AjouterErreur(HTMLJournal(), TNiveau::Fatale, n, Lignes({l1, l2, l3, l4}));
}
void JournalErreurImportante1(bool n, std::string_view l1) {
    AjouterErreur(HTMLJournal(), TNiveau::Importante, n, Lignes({l1}));
}
void JournalErreurImportante2(bool n, std::string_view l1, std::string_view l2) {
    AjouterErreur(HTMLJournal(), TNiveau::Importante, n, Lignes({l1, l2}));
}
void JournalErreurImportante4(bool n, std::string_view l1, std::string_view l2, std::string_view l3,
                              std::string_view l4) {
    AjouterErreur(HTMLJournal(), TNiveau::Importante, n, Lignes({l1, l2, l3, l4}));
}
void JournalAvertissement1(bool n, std::string_view l1) {
    AjouterErreur(HTMLJournal(), TNiveau::Avertissement, n, Lignes({l1}));
}
void JournalAvertissement2(bool n, std::string_view l1, std::string_view l2) {
    AjouterErreur(HTMLJournal(), TNiveau::Avertissement, n, Lignes({l1, l2}));
}
void JournalAvertissement3(bool n, std::string_view l1, std::string_view l2, std::string_view l3) {
    AjouterErreur(HTMLJournal(), TNiveau::Avertissement, n, Lignes({l1, l2, l3}));
}
void JournalAvertissement4(bool n, std::string_view l1, std::string_view l2, std::string_view l3,
                           std::string_view l4) {
    AjouterErreur(HTMLJournal(), TNiveau::Avertissement, n, Lignes({l1, l2, l3, l4}));
}
void JournalAvertissement5(bool n, std::string_view l1, std::string_view l2, std::string_view l3,
                           std::string_view l4, std::string_view l5) {
    AjouterErreur(HTMLJournal(), TNiveau::Avertissement, n, Lignes({l1, l2, l3, l4, l5}));
}

// Reads the counts without resetting them and leaves the page open, so Terminer is still needed to
// save it. Errors reported after this call are missing from the summary.
void JournalBilan() {
    TPageJournal& j = HTMLJournal();
    const auto& n = ErreurJournal.Nombre;
    j.LigneVide();
    j.LigneH100_3px();
    j.Tableau(0, kImageJournalBilan, "Bilan des erreurs & avertissements",
              "[ " + ErreurJournal.OpEnCours + " " + "]");
    j.LigneH100_3px();
    if (ErreurJournal.AbandonUser) {
        j.Texte(" - Abandon par l'utilisateur - ", kCouleurRougeJournal, platform::fsBold);
        j.LigneVide();
    }
    // The total takes the colour of the worst level present. With no fatal error, two important
    // ones and five warnings, it shows 7 in red.
    TColor couleurPoints = platform::clBlack;
    if (n.Fatale + n.Importante > 0)
        couleurPoints = kCouleurRougeJournal;
    else if (n.Avertissement > 0)
        couleurPoints = CouleurAvertissement;
    j.Texte("Nombre de points à vérifier: " + std::to_string(JournalNombrePoints()), couleurPoints,
            platform::fsBold);
    j.LigneVide();
    // A zero count is shown in plain green whatever its level; other values are bold in the
    // level's colour.
    auto ligneCompte = [&j](const char* libelle, int valeur, TColor couleur) {
        const std::string texte = std::string(libelle) + std::to_string(valeur);
        if (valeur == 0)
            j.Texte(texte, kCouleurVertJournal, 0);
        else
            j.Texte(texte, couleur, platform::fsBold);
    };
    ligneCompte(" -  Nombre d'erreurs fatales: ", n.Fatale, kCouleurRougeJournal);
    ligneCompte(" -  Nombre d'erreurs importantes: ", n.Importante, kCouleurRougeJournal);
    ligneCompte(" -  Nombre d'avertissements: ", n.Avertissement, CouleurAvertissement);
    j.LigneVide();
    // Only the most severe level gives the verdict, so the order of these tests matters: two
    // important errors and five warnings give the important-error text alone.
    if (n.Fatale > 0) {
        j.Texte("PRESENCE D'ERREURS FATALES:", kCouleurRougeJournal, platform::fsBold);
        j.Texte("L'opération en cours est inachevée, ou non réalisée.", kCouleurRougeJournal,
                platform::fsBold);
    } else if (n.Importante > 0) {
        j.Texte("PRESENCE D'ERREURS IMPORTANTES:", kCouleurRougeJournal, platform::fsBold);
        j.Texte("L'opération en cours est achevée,", kCouleurRougeJournal, platform::fsBold);
        j.Texte("mais son résultat n'est pas garanti.", kCouleurRougeJournal, platform::fsBold);
    } else if (n.Avertissement > 0) {
        j.Texte("PRESENCE D'AVERTISSEMENTS:", CouleurAvertissement, platform::fsBold);
        j.Texte("L'opération en cours est achevée.", CouleurAvertissement, platform::fsBold);
        j.Texte("(A vous d'ignorer ou non les avertissements)", CouleurAvertissement,
                platform::fsBold);
    } else {
        j.Tableau_Image(3, kImageJournalSucces, "Opération achevée avec SUCCES");
        j.LigneVide();
    }
}

} // namespace foundation
