// Blocks: a group of board objects cut out of a board by a rectangle
// (components, tracks, ratsnest links, outline pieces, texts, logos, ground
// planes and, on request, the board's main ground plane), which the board
// editor moves, turns, flips, deletes, copies, cuts and pastes, keeps as its
// clipboard, and stores as a block file ".kvb".
//
// A block refers to objects it does not own (the board's own, right after
// it is cut) and owns others (its copies after Dupliquer, what it read from a
// file, what Supprimer took out of the board). It frees only what it owns,
// never the board's main plane, which it only refers to.
//
// The block file: the magic line "<< Vardo Korvalin >> [Bloc]", the version
// header, "#PMilieu" with the handle point, then the sections of the board
// file for the components, segments, links, outline, texts, logos and ground
// planes, and the end header. Each segment and link line carries, after the
// fields of the board file, whether the whole object belongs to the block
// (1) or only its end A2 (0); a line without it counts as whole.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace model {

class TLignesDocument;
struct TReglagesLecture;

inline constexpr std::string_view kMagicBloc = "<< Vardo Korvalin >> [Bloc]";

// What the key C does to a moved block.
enum class TActionTouche : uint8_t { atNone, atCu, atCo, atInverse };
// atNone, atCu, atCo, atInverse, then atNone again.
void ActionToucheSuivante(TActionTouche& a);

// The board editor's floating component window, as the blocks see it: it
// shows the component list of the board it is bound to. The editor
// registers it at start; without one nothing is refreshed.
class IFenetreComposants {
public:
    virtual ~IFenetreComposants() = default;
    // Binds the window to the board (its list refilled, its buttons
    // enabled), or to none.
    virtual void Init(TVardo* vd) = 0;
};
// Registers the window and returns the previous one.
IFenetreComposants* DefinirFenetreComposants(IFenetreComposants* fenetre);

class TBlock {
public:
    TVueObjetV<TComposant> ListC;
    // Each record holds a segment or a link, and AutoConnect: true when the
    // whole object belongs to the block, false when only its end A2 does.
    TListObjet<TDeleteS> ListDS;
    TListObjet<TDeleteG> ListDG;
    TVueBor ListB;
    TVueTexteKV ListT;
    TVueObjetV<TPlanMasse> ListP;
    TListCustomLogoT<TLogoKV, TPossession::Vue> ListL;
    // The board's main plane when the block manages it; never owned.
    TPlanMasse* PMasse = nullptr;
    // The handle point (the centre of the cutting rectangle on the snap
    // grid), and where it was when the block was cut.
    TPoint PMilieu;
    TPoint Initial;
    // The last cut found something.
    bool Valide = false;
    // The block manages the main plane.
    bool GererPM = false;

    TBlock() = default;
    ~TBlock();
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    // Empties the lists, freeing what the block owns.
    void Clear();
    void FreeObjetPointe() { Clear(); }
    // The object is one of the block's own.
    bool Possede(const TAncetre* o) const { return propres_.count(o) != 0; }

    // Cuts a block out of the board: the visible objects in the rectangle
    // aa, bb (segments and links by their ends: inside the rectangle or on a
    // pad of the block's components; with aGarderGuideExt also those with
    // one such end, turned so that it is A2). The previous content is
    // freed (what the block owned) or forgotten. Returns Valide.
    bool Creer(TVardo& vd, TPoint aa, TPoint bb, double acro, bool aGarderGuideExt,
               bool aGererPMPrincipal, const TCVis& cVis);
    // Every object the block refers to becomes a copy of its own, in place.
    void Dupliquer();
    // Appends copies of every object to cible, and copies PMilieu, Initial,
    // Valide and GererPM (not PMasse).
    void DupliquerDans(TBlock& cible) const;
    // Pastes copies into the board: new IDs for the components (the block's
    // own components take them too, and the links follow), track numbers
    // past the board's, renumbered, vias following; the planes sorted; the
    // component window refreshed. The block keeps its objects (copies of
    // them are made first when they are the board's). Returns the number of
    // the board's planes whose face set is none of {fCu}, {fCo} and both.
    int Ajouter(TVardo& vd);
    // Takes the block's objects out of the board, without freeing them: the
    // block holds them from then on. The main plane stays on the board.
    void Supprimer(TVardo& vd);

    // Whole objects move; records with AutoConnect false move only A2; so
    // does PMilieu, and the main plane when set. An overflow changes
    // nothing.
    void Deplacer(TPoint dep);
    // A quarter turn about paxe (the main plane does not turn); an overflow
    // changes nothing.
    void Tourner(TPoint paxe);
    void Positionner(TPoint newPos);
    void Centrer(int32_t rXmin, int32_t rYmin, int32_t rXmax, int32_t rYmax);
    // The union of the objects' boxes (the main plane not included).
    void CalculerTaille(TTaille& taille) const;
    bool IsVide() const;

    void ActionTouche(TActionTouche aTouche);
    // Everything one-sided goes onto aFace; texts, logos and outline keep
    // theirs. A face above fNone raises EIndexListe.
    void ForcerFace(TFace aFace);
    void InverserLesFaces();

    // The block file. Writing goes through a temporary file renamed over
    // the old one; reading appends what the file holds (ELectureDocument on
    // any error, and nothing is appended), with a line in rapport for each
    // correction (counts, IDs, links).
    void EcrireFichier(const std::string& aFileName) const;
    foundation::TStringList LignesFichier() const;
    // LireFichier reads with the settings in force, then loads the pictures
    // of the logos read.
    void LireFichier(const std::string& aFileName, foundation::TStringList* rapport = nullptr);
    // The same from lines already in memory (the first being the magic
    // line), with the settings given; no file is touched and no picture is
    // loaded.
    void Lire(const foundation::TStringList& slSource, const TReglagesLecture& reglages,
              foundation::TStringList* rapport = nullptr);
    // Loads the pictures of the logos from index `depuis` on (the ones a
    // reading appended).
    void ChargerImages(int depuis = 0);

private:
    std::vector<std::unique_ptr<TAncetre>> propresObjets_;
    std::unordered_set<const TAncetre*> propres_;

    template <class T> T* Prendre(std::unique_ptr<T> o);
    void LireLignes(const TLignesDocument& doc, const TReglagesLecture& reglages,
                    foundation::TStringList* rapport);
    std::vector<TAncetre*> Objets() const;
    template <class F> void Transformer(F&& changement);
};

} // namespace model
