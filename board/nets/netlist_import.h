// The board made or updated from a netlist: the engine of the netlist import.
// It reads the transfer file or the Calay files (netlist_readers.h), makes
// the components from the footprint library and the ratsnest links between
// their pads, places them (a new board) or merges them with the board's own
// components under the keep rules (an update), and reports every step on the
// report page. The import dialog fills the settings record.
//
// All or nothing: until the reading has succeeded the board is not touched;
// a failed import leaves it exactly as it was and empties the working lists,
// a successful one changes it in one step (the caller takes one undo
// snapshot before). No exception leaves Importer: every failure is a fatal
// error of the report.
#pragma once

#include "board/nets/netlist_readers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/component_list.h"
#include "model/track_lists.h"

#include <string>
#include <utility>
#include <vector>

namespace model {
class TVardo;
}

namespace nets {

enum class TModeTraitement : uint8_t { tNew_child, tNew_pl, tAct };
using model::TPlacementNetlist;

struct TReglagesNetlist {
    TFormatNet Format = TFormatNet::traplh;
    TModeTraitement ModeTraitement = TModeTraitement::tNew_child;
    TPlacementNetlist ModePlacement = TPlacementNetlist::Pla3;
    // "Utiliser un fichier correspondance COR".
    bool CB1 = false;
    // "Fichier CMP créé par NetVardo".
    bool CB2 = false;
    // "Respecter la position du symbole d'origine".
    bool CB3 = false;
    // "Placer automatiquement les bordures".
    bool CB4 = true;
    // "Supprimer toutes les pistes", "Conserver les straps", "Conserver les
    // traversées", "Conserver les trous de perçage", "Conserver les
    // composants hors netlist".
    bool CB10 = false, CB11 = false, CB12 = false, CB13 = false, CB14 = false;
    // Show the report at the end.
    bool CBJournal = true;
    // The main file (".tra" or ".cmp"), the ".net" file, the correspondence
    // file.
    std::string Fichier1, Fichier2, Fichier3;
    // Fixed board size, millimetres.
    int32_t Largeur = 100;
    int32_t Hauteur = 160;
    // The footprint library folders; empty: the three of the folder settings.
    std::vector<std::string> Bibliotheques;
};

class TImportNetlist {
public:
    explicit TImportNetlist(TReglagesNetlist reglages);

    const TReglagesNetlist& Reglages() const { return reglages_; }
    TReglagesNetlist& Reglages() { return reglages_; }

    // One run of "Importer": true when the board now holds the result.
    bool Importer(model::TVardo& vd);

    // The placement rectangle of the last run.
    TPoint Angle1{0, 0};
    TPoint Angle2{0, 0};

    // Working lists (emptied by a failed run).
    TInventaireEmpreintes ListZazDisk;
    std::vector<TZazNet> ListZazNet;
    model::TListCom LnetC;
    model::TListGui LnetG;
    model::TListBor LnetB;
    std::vector<std::pair<std::string, std::string>> Correspondances;

    // The update's report lists (they keep what earlier runs added).
    foundation::TStringList SLActC_Initial, SLActC_Ajoute, SLActC_Restant0, SLActC_Restant1,
        SLActC_Detruit, SLActC_IDnotOK, SLActC_HorsNetlist;

private:
    bool Lire(const model::TVardo& vd);
    bool LireTransfert(const model::TVardo& vd);
    bool LireCalay(const model::TVardo& vd);
    void Recenser();
    bool Echec(std::string_view l1, std::string_view l2 = {});
    void ViderListes();
    void Fusionner(const model::TVardo& vd);
    void Appliquer(model::TVardo& vd);
    void InsererListesRapport();
    std::unique_ptr<model::TComposant> NouveauComposant(const TZazNet& z, bool nomMinuscule);
    // The replaced characters of the texts read so far, on the report.
    void SignalerTextes();
    // The link between two pins; none (and a report line) when both name the
    // same pad.
    void Relier(model::TPastille& p1, int32_t id1, model::TPastille& p2, int32_t id2,
                const std::string& ref, int32_t past);

    TReglagesNetlist reglages_;
    int positionRapport_ = -1;
    // The designators, values and footprint names taken from the files.
    foundation::TTextesImportes textes_;
    std::size_t textesSignales_ = 0;
};

} // namespace nets
