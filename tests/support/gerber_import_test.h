// What the Gerber import tests share: a file read from memory into a new
// board, the counts the tests compare, and a plain RS-274X writer of one
// copper side (pads flashed, tracks drawn) that the round trip and the
// benchmark read back.
#pragma once

#include "board/cam/gerber_apertures.h"
#include "board/cam/gerber_import.h"
#include "model/board_document.h"
#include "model/component.h"
#include "model/ground_planes.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace gerber_test {

struct Import {
    std::unique_ptr<cam::TGerber> lecteur;
    std::unique_ptr<model::TVardo> vardo;

    // The report texts, in order.
    std::vector<std::string> Rapport() const {
        std::vector<std::string> r;
        for (const auto& e : lecteur->Rapport())
            r.push_back(e.Texte);
        return r;
    }
    // The first pad of component k.
    const model::TPastille& Pastille(int k) const { return *vardo->ListC[k]->LPa[0]; }
    int NbItems(cam::TModeDessin mode) const {
        int n = 0;
        for (const auto& d : lecteur->Liste_Dessin_Aperture())
            n += d.ModeDessin == mode ? 1 : 0;
        return n;
    }
};

inline Import Importer(std::string_view texte, model::TFace face = model::TFace::fCu) {
    Import i;
    i.lecteur = std::make_unique<cam::TGerber>("essai.gbr");
    i.vardo = std::make_unique<model::TVardo>(model::TCVis{});
    i.lecteur->LireTexte(texte);
    i.lecteur->CreerVardo(*i.vardo, face);
    return i;
}

// The pad shapes the plain writer flashes, and the aperture of each.
inline std::string ApertureDe(const model::TDimPastille& d, const model::TDimPastille& trou) {
    const auto mm = [](int32_t v) {
        return std::to_string(v / 100) + "." + std::to_string(v % 100 / 10) +
               std::to_string(v % 10);
    };
    const std::string h = trou.L > 0 && trou.Forme == model::TForme::fRonde ? "X" + mm(trou.L) : "";
    switch (d.Forme) {
    case model::TForme::fRonde:
        return "C," + mm(d.L) + h;
    case model::TForme::fRect:
        return "R," + mm(d.L) + "X" + mm(d.H) + h;
    case model::TForme::fCarre:
        return "R," + mm(d.L) + "X" + mm(d.L) + h;
    case model::TForme::fRA:
        return "O," + mm(d.L) + "X" + mm(d.H) + h;
    case model::TForme::fHexa:
        return "P," + mm(d.L) + "X6" + (h.empty() ? "" : "X0" + h);
    case model::TForme::fEli:
        // Written as a macro of its own (see EcrireCoucheCuivre).
        return "PASTELI";
    case model::TForme::fOcto:
        // The size across flats is the circle's through the corners times
        // cos(22.5°); a flat faces each axis.
        return "P," + mm(static_cast<int32_t>(std::lround(d.L / std::cos(std::numbers::pi / 8)))) +
               "X8X22.5" + h;
    default:
        return {};
    }
}

// One copper side of the board in RS-274X, millimetres, format 4.5, the
// board point (2032, 29464) at the file's origin.
inline std::string EcrireCoucheCuivre(const model::TVardo& vd, model::TFace face) {
    std::map<std::string, int> codes;
    std::string corps;
    const auto coord = [](int32_t x, int32_t y) {
        return "X" + std::to_string((static_cast<int64_t>(x) - 2032) * 1000) + "Y" +
               std::to_string((29464 - static_cast<int64_t>(y)) * 1000);
    };
    const auto choisir = [&](const std::string& aperture) {
        const auto [it, nouveau] = codes.try_emplace(aperture, 10 + static_cast<int>(codes.size()));
        return "D" + std::to_string(it->second) + "*\n";
    };
    // Ovals as the exporter writes them: a macro of their outline each.
    std::string macros;
    std::map<std::tuple<int32_t, int32_t, int32_t>, int> ovales;
    for (const model::TComposant* c : vd.ListC)
        for (const model::TPastille* p : c->LPa) {
            if (!p->IsSurFace(face))
                continue;
            const model::TDimPastille& dim = p->DimFace(face);
            if (dim.Forme == model::TForme::fEli) {
                const int32_t trou = p->DimTP.Forme == model::TForme::fRonde ? p->DimTP.L : 0;
                const auto [it, nouveau] = ovales.try_emplace({dim.L, dim.H, trou}, 0);
                if (nouveau) {
                    cam::TAperture a;
                    a.Forme = model::TForme::fEli;
                    a.X = dim.L;
                    a.Y = dim.H;
                    a.Dcode = it->second = 10 + static_cast<int>(codes.size());
                    codes.emplace("PASTELI" + std::to_string(a.Dcode) +
                                      (trou > 0 ? "," + std::to_string(trou / 100) + "." +
                                                      std::to_string(trou % 100 / 10) +
                                                      std::to_string(trou % 10)
                                                : ""),
                                  a.Dcode);
                    cam::TParamGerber param;
                    param.Unite = model::TUnitGerber::m_mm;
                    for (const std::string& l : cam::MacroEllipse(a, param, trou > 0))
                        macros += l + "\n";
                }
                corps +=
                    "D" + std::to_string(it->second) + "*\n" + coord(p->Pos.X, p->Pos.Y) + "D03*\n";
                continue;
            }
            const std::string a = ApertureDe(dim, p->DimTP);
            if (a.empty())
                continue;
            corps += choisir(a) + coord(p->Pos.X, p->Pos.Y) + "D03*\n";
        }
    for (const model::TSegment* s : vd.ListS) {
        if (s->Face != face)
            continue;
        corps += choisir(ApertureDe({s->Largeur, s->Largeur, model::TForme::fRonde}, {}));
        corps += coord(s->A1.X, s->A1.Y) + "D02*\n" + coord(s->A2.X, s->A2.Y) + "D01*\n";
    }
    // Full planes as regions.
    for (const model::TPlanMasse* plan : vd.ListP) {
        if (plan->Tipe != model::TTipePlanMasse::pmPlein || !model::FaceDansSet(face, plan->Face) ||
            plan->Forme.NombrePoints() < 3)
            continue;
        corps += "G36*\n";
        for (int k = 0; k < plan->Forme.NombrePoints(); ++k) {
            const model::TPoint q = plan->Forme.LPt.GetPoint(k);
            corps += coord(q.X, q.Y) + (k == 0 ? "D02*\n" : "D01*\n");
        }
        const model::TPoint q = plan->Forme.LPt.GetPoint(0);
        corps += coord(q.X, q.Y) + "D01*\nG37*\n";
    }
    std::string tete = "G04 One copper side*\n%FSLAX45Y45*%\n%MOMM*%\nG01*\n" + macros;
    for (const auto& [aperture, code] : codes)
        tete += "%ADD" + std::to_string(code) + aperture + "*%\n";
    return tete + corps + "M02*\n";
}

} // namespace gerber_test
