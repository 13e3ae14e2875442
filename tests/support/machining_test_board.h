// Boards and settings of the machining file tests: a small board with an
// outline, tracks on both sides, pads with holes, and the settings of the
// machining dialog's defaults.
#pragma once

#include "board/cam/machining_files.h"
#include "foundation/message.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "tests/support/message_recorder.h"

#include <memory>
#include <string>
#include <vector>

namespace machining_test {

using foundation::TPoint;

inline std::unique_ptr<model::TVardo> Carte(bool bordure = true) {
    model::TCVis vis;
    vis.Face = model::kSetCuCo;
    auto vd = std::make_unique<model::TVardo>(vis);
    vd->FileName = "/tmp/carte.kv";
    if (bordure)
        vd->ListB.CreerContourCarte({0, 0}, {4000, 3000}, 20);
    vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{800, 800}, TPoint{2500, 800}, 0, 0,
                                                    model::TFace::fCu, 60));
    vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{2500, 800}, TPoint{3100, 2200}, 0, 0,
                                                    model::TFace::fCu, 60));
    vd->ListS.Add(std::make_unique<model::TSegment>(TPoint{700, 2400}, TPoint{3300, 2400}, 0, 0,
                                                    model::TFace::fCo, 80));
    auto* c = vd->ListC.Add(std::make_unique<model::TComposant>());
    c->Champ[1].Text = "U1";
    const TPoint pos[] = {{800, 800}, {3100, 2200}, {1500, 1600}};
    const int32_t trous[] = {80, 100, 120};
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = pos[i];
        p->Numero = i + 1;
        p->Face = model::kSetCuCo;
        p->FaceIdem = true;
        p->DimCu = p->DimCo = {200, 200, model::TForme::fRonde};
        p->DimTP = {trous[i], trous[i], model::TForme::fRonde};
        c->LPa.Add(std::move(p));
    }
    return vd;
}

// The dialog's defaults: safe heights 3 mm, engraving 0.1 mm deep, cut-out
// 0.2 mm deep with tool 2, drilling 3 mm deep, origin at the bottom left of
// the board with Y upward, 40 HPGL steps per millimetre.
inline cam::TReglagesUsinage Reglages(const model::TVardo& vd) {
    cam::TReglagesUsinage r;
    model::TOption o;
    model::OptionParDefaut(o);
    r.FAOP2 = o.FAOP2;
    r.FAOP2.Hs = 300;
    r.FAOP2.Zper = 300;
    model::TISOOption& iso = r.FAOD.ISO;
    iso.G_Hs = 300;
    iso.G_Zgra = 10;
    iso.G_NOutil = 1;
    iso.G_Vitesse_Dep = 600;
    iso.G_Vitesse_Rot = 15000;
    iso.D_Hs = 300;
    iso.D_Zdet = 20;
    iso.D_NOutil = 2;
    iso.D_Vitesse_Dep_Usi = 600;
    iso.D_Vitesse_Dep_Z = 100;
    iso.D_Vitesse_Rot = 15000;
    r.FAOD.HPGL = {40, 1, 80, false};
    r.FAOD.EppContour = 50;
    r.RepereUsinage.Origine = vd.Origine(model::TPosOrigine::poBasGau);
    r.RepereUsinage.Y.PosHaut = true;
    r.ParamCalcul.Fraise.Diametre_G = 20;
    r.ParamCalcul.Fraise.Diametre_D = 100;
    std::tm m{};
    m.tm_year = 126;
    m.tm_mon = 11;
    m.tm_mday = 27;
    r.Moment = m;
    return r;
}

inline void NommerFichiers(cam::TReglagesUsinage& r, const std::string& dossier) {
    const char* faces[] = {"_Cu", "_Co", "_Im"};
    for (int i = 0; i < 3; ++i) {
        r.FichiersISO[static_cast<std::size_t>(i)] = dossier + "/carte" + faces[i] + ".iso";
        r.FichiersHPGL[static_cast<std::size_t>(i)] = dossier + "/carte" + faces[i] + ".hgl";
    }
}

// Records every message, answered Oui unless told otherwise.
class TMessagesEnregistres : public test_support::EnregistreurMessages {
public:
    explicit TMessagesEnregistres(
        foundation::TReponseMessage reponse = foundation::TReponseMessage::Oui)
        : EnregistreurMessages(reponse) {}
};

} // namespace machining_test
