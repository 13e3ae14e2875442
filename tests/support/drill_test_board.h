// Boards of the drill file tests: components with pads at given places and
// hole sizes, and drill settings in the dialog's usual state.
#pragma once

#include "board/cam/drill_files.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "model/component.h"

#include <memory>
#include <string>

namespace drill_test {

using foundation::TPoint;

inline std::unique_ptr<model::TVardo> VardoVide() {
    return std::make_unique<model::TVardo>(model::OptionDefaut().Demarre.CVis);
}

inline model::TComposant* Composant(model::TVardo& vd, const std::string& nom) {
    auto c = std::make_unique<model::TComposant>();
    c->Champ[1].Text = nom;
    return vd.ListC.Add(std::move(c));
}

inline model::TPastille* Pastille(model::TComposant* c, TPoint pos, int32_t numero, int32_t dtp,
                                  model::TAMetal metal = model::TAMetal::mNone) {
    auto p = std::make_unique<model::TPastille>();
    p->Pos = pos;
    p->Numero = numero;
    p->Face = model::kSetCuCo;
    p->DimCu.L = p->DimCu.H = dtp + 100;
    p->DimCo = p->DimCu;
    p->DimTP.L = p->DimTP.H = dtp;
    p->Autre.Metal = metal;
    return c->LPa.Add(std::move(p));
}

// The default options with the default magazines.
inline model::TOption OptionsDefaut() {
    model::TOption o;
    model::OptionParDefaut(o);
    return o;
}

// Everything on, no sorting, magazine 1.
inline cam::TOptionPercage OptionComplete(cam::TFormatUsinage format) {
    cam::TOptionPercage o;
    o.AddCommentaire = o.AddEnTeteInfo = o.AddIntroduction = o.AddConclusion = true;
    o.Hs = 500;
    o.ZPer = 200;
    o.IndexMagasinOutil_P = 1;
    o.Format = format;
    o.ParamE.FormatE = model::TFormatExcellon::feGD;
    o.ParamE.Unite = model::TUnitGerber::m_mm;
    o.ParamE.G = 4;
    o.ParamE.D = 2;
    return o;
}

// A fixed moment, so that two runs give the same bytes.
inline std::tm Moment() {
    std::tm m{};
    m.tm_year = 126;
    m.tm_mon = 11;
    m.tm_mday = 27;
    m.tm_hour = 10;
    m.tm_wday = 0;
    return m;
}

} // namespace drill_test
