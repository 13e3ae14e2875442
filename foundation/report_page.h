// The HTML report page that every long operation writes to: its lines, the
// safe conversion of texts, the numbered error tables, the closing summary
// and the error count of the operation in progress. The report window of the
// window layer shows the page; it registers itself here as the page's
// display, so the core writes reports without knowing about windows.
//
// The page is saved in UTF-8 (with a byte-order mark) as
// "Journal_" + program name + ".htm" in the journal folder, which is created
// when missing. The template "Journal_EnTete.htm" and the pictures the page
// uses lie in the same folder; when they are missing there, they are copied
// from the folder of installed files.
#pragma once

#include "foundation/text_file.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "platform/graphics_types.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

using platform::TColor;
using platform::TFontStyles;

// Colour of the warnings of the summary, and the colour of the information
// panels of several dialogs.
inline constexpr TColor CouleurAvertissement = 0x0042C7;
inline constexpr TColor CouleurInformation = 0x00AAFF;

inline constexpr TColor kCouleurRougeJournal = 0x0000FF;
inline constexpr TColor kCouleurVertJournal = 0x008000;

// Pictures the page refers to by bare name (they lie beside the page).
inline constexpr std::string_view kImageJournalEnTete = "Journal_Jo.png";
inline constexpr std::string_view kImageJournalFatale = "Journal_Fa.png";
inline constexpr std::string_view kImageJournalImportante = "Journal_Er.png";
inline constexpr std::string_view kImageJournalAvertissement = "Journal_Av.png";
inline constexpr std::string_view kImageJournalBilan = "Journal_Bilan.png";
inline constexpr std::string_view kImageJournalSucces = "Coche_verte.png";
inline constexpr std::string_view kNomModeleJournal = "Journal_EnTete.htm";

// --- Texts of the page ---------------------------------------------------

// The text as it may stand in the page: the Latin-1 letters and signs
// U+00A1..U+00FF as their named entities (but ¬ and ¶, kept as they are),
// € and ™ as entities, and & < > " escaped. Everything else is copied.
std::string TexteHTML(std::string_view texte);

// "#RRGGBB" of a colour word; a system colour (negative) is first resolved
// by the routine the window layer installs (black without one).
std::string CouleurHTML(TColor couleur);
using TResolutionCouleurSysteme = std::function<TColor(TColor)>;
void DefinirResolutionCouleurSysteme(TResolutionCouleurSysteme resolution);

// One paragraph: <p style="color:#RRGGBB[;font-weight:bold][;font-style:italic]">text</p>.
std::string HtmlTexte(std::string_view texte, TColor couleur, TFontStyles style);

// One table line: a picture cell and a text cell holding the lines (already
// safe texts are made from the given ones here) separated by "<br/>". The
// widths follow the number of lines (50/750 for one or two, 30/750 beyond).
// Every text is put in its place once: a "%2" inside a text stays as it is.
std::string HtmlTableau(int styleCSS, std::string_view image,
                        const std::vector<std::string>& lignes);
// The same with a narrow picture cell (30/770) and one line.
std::string HtmlTableau_Image(int styleCSS, std::string_view image, std::string_view ligne);

// Names of the pictures a page uses, each once, in order of appearance: for
// each line holding "<img", the text after the first quotation mark that
// follows it, up to the end of the first ".png" of the line.
std::vector<std::string> ListerImagesJournal(const TStringList& html);

// --- Error count of the operation in progress ----------------------------

struct TNombreErreurs {
    int Fatale = 0;
    int Importante = 0;
    int Avertissement = 0;
};

struct TErreur {
    std::string OpEnCours;
    bool AbandonUser = false;
    TNombreErreurs Nombre;
};

// The count shared by every reporting operation.
extern TErreur ErreurJournal;

// --- The page --------------------------------------------------------------

// What the page needs of the window that shows it.
class IFenetreJournal {
public:
    virtual ~IFenetreJournal() = default;
    // The page was emptied: show a blank page.
    virtual void PageEffacee() = 0;
    // Show the saved page file; when saving failed, fichier is empty and the
    // page is shown from its text.
    virtual void ChargerPage(const std::string& fichier, const std::string& html) = 0;
    virtual void Afficher() = 0;
    virtual void AllerALaFin() = 0;
    virtual void AllerAuDebut() = 0;
};

class TPageJournal {
public:
    TPageJournal();
    TPageJournal(const TPageJournal&) = delete;
    TPageJournal& operator=(const TPageJournal&) = delete;

    // The page, one element or text line per entry.
    TStringList HTML;
    // Where TexteInsert and TexteInsert_LigneVide insert.
    int PositionInsertion = 0;

    // --- Folders and files
    // The journal folder (with its final "/"); by default the "journal"
    // folder of the family documents folder.
    void DefinirDossierJournal(std::string dossier);
    std::string DossierJournal() const;
    std::string FichierModeleJournal() const;
    std::string FichierJournal() const;
    // Folder of the installed template and pictures, copied into the journal
    // folder when they are missing there ("journal/" of the programs' data
    // folder unless set; empty: nothing is copied).
    void DefinirDossierFichiersInstalles(std::string dossier);
    // Creates the journal folder when missing and copies into it the
    // installed files it lacks; false when the folder cannot be created.
    bool PreparerDossierJournal() const;

    void DefinirFenetre(IFenetreJournal* fenetre) { fenetre_ = fenetre; }
    IFenetreJournal* Fenetre() const { return fenetre_; }

    // --- Lines
    void LigneVide();
    void LigneH100_1px();
    void LigneH100_2px();
    void LigneH100_3px();
    void LigneH100_1px_Bleu();
    void LigneH100_2px_Bleu();
    void LigneH100_3px_Bleu();
    void LigneH100_1px_Bleu_Clair();
    void Texte(std::string_view ATexte);
    void Texte(std::string_view ATexte, TColor AColor, TFontStyles AStyle);
    void TexteInsert(std::string_view ATexte, TColor AColor, TFontStyles AStyle);
    void TexteInsert_LigneVide();
    void MemoriserPositionInsertion();
    void Titre(std::string_view ALigne1, std::string_view ALigne2);
    void SousTitre(std::string_view ALigne1, std::string_view ALigne2);
    void Tableau(int AStyleCSS, std::string_view AImage, std::string_view ALigne1);
    void Tableau(int AStyleCSS, std::string_view AImage, std::string_view ALigne1,
                 std::string_view ALigne2);
    void Tableau(int AStyleCSS, std::string_view AImage, std::string_view ALigne1,
                 std::string_view ALigne2, std::string_view ALigne3);
    void Tableau(int AStyleCSS, std::string_view AImage, std::string_view ALigne1,
                 std::string_view ALigne2, std::string_view ALigne3, std::string_view ALigne4);
    void Tableau(int AStyleCSS, std::string_view AImage, std::string_view ALigne1,
                 std::string_view ALigne2, std::string_view ALigne3, std::string_view ALigne4,
                 std::string_view ALigne5);
    // Any number of lines in one table (the five-line warning uses six).
    void TableauLignes(int AStyleCSS, std::string_view AImage,
                       const std::vector<std::string>& lignes);
    void Tableau_Image(int AStyleCSS, std::string_view AImage, std::string_view ALigne1);
    // The duration since SetEnTete, which also starts the wait window's clock.
    void StopTime();
    void SetEnTete(TSoft ASoft, std::string_view AFileName, std::string_view ANatureOperation);
    // Loads the template as the start of an empty page; a missing template
    // gives a simplified page and one important error.
    void ChargerModeleEnTete();

    // --- Page and window
    void EffacerTout();
    // Closes the page, saves it and has the window show it. False when the
    // page could not be saved: the user was warned and the window shows the
    // page from memory.
    bool Terminer(bool AShow);
    bool TerminerFin(bool AShow);
    void Afficher();
    void AfficherALaFin();
    void AllerALaFin();
    void AllerAuDebut();
    // True once Terminer closed the page; adding a line opens it again.
    bool Termine() const { return termine_; }

    // The page as the file holds it (UTF-8 with its byte-order mark).
    std::string OctetsPage() const;
    // Writes the page to the file (atomic save); EFichier on failure.
    void EnregistrerPage(const std::string& chemin) const;
    // Saves the page to the chosen file, then copies beside it the pictures
    // it uses that the journal folder holds and the chosen folder lacks. The
    // page itself raises EFichier when it cannot be written; a failed copy of
    // the pictures is reported to the user and gives false.
    bool SauverDansDossier(const std::string& chemin) const;

private:
    void Ajouter(std::string ligne);
    void Inserer(std::string ligne);
    void Rouvrir();

    std::string dossierJournal_;
    bool dossierJournalDefini_ = false;
    std::string dossierInstalles_;
    IFenetreJournal* fenetre_ = nullptr;
    THorlogeAttente::time_point debut_ = THorlogeAttente::now();
    bool termine_ = false;
    bool echecSignale_ = false;
};

// The program's one report page.
TPageJournal& HTMLJournal();

// --- Reporting routines ------------------------------------------------------

void JournalInitBilan(std::string_view operation);
int JournalNombrePoints();
void JournalErreurFatale1(bool numerote, std::string_view l1);
void JournalErreurFatale2(bool numerote, std::string_view l1, std::string_view l2);
void JournalErreurFatale4(bool numerote, std::string_view l1, std::string_view l2,
                          std::string_view l3, std::string_view l4);
void JournalErreurImportante1(bool numerote, std::string_view l1);
void JournalErreurImportante2(bool numerote, std::string_view l1, std::string_view l2);
void JournalErreurImportante4(bool numerote, std::string_view l1, std::string_view l2,
                              std::string_view l3, std::string_view l4);
void JournalAvertissement1(bool numerote, std::string_view l1);
void JournalAvertissement2(bool numerote, std::string_view l1, std::string_view l2);
void JournalAvertissement3(bool numerote, std::string_view l1, std::string_view l2,
                           std::string_view l3);
void JournalAvertissement4(bool numerote, std::string_view l1, std::string_view l2,
                           std::string_view l3, std::string_view l4);
// Five lines: all are shown, in one table below the title.
void JournalAvertissement5(bool numerote, std::string_view l1, std::string_view l2,
                           std::string_view l3, std::string_view l4, std::string_view l5);
void JournalBilan();

// Date format of report headings: the folder record's.
std::string FormatDateJournal();

} // namespace foundation
