// Helpers shared by the model tests: a text measurer with fixed metrics, a
// screen font list, and a drawable object that counts its live instances.
#pragma once

#include "foundation/fonts.h"
#include "foundation/geometry.h"
#include "platform/utf8.h"
#include "model/ancetre.h"
#include "model/mesure_texte.h"

#include <string>
#include <utility>
#include <vector>

namespace model_test {

// Every character is half as wide as the font is high, whatever the font:
// TailleX of an n-character text is n × Haut / 2.
class MesureurFixe {
public:
    MesureurFixe() {
        ancien_ = model::DefinirMesureurTexte(
            [](std::string_view texte, std::string_view, foundation::TFontStyles, int hauteur) {
                return model::TMesureTexte{0.5 * hauteur * platform::LongueurCar(texte),
                                           static_cast<double>(hauteur)};
            });
    }
    ~MesureurFixe() { model::DefinirMesureurTexte(std::move(ancien_)); }
    MesureurFixe(const MesureurFixe&) = delete;
    MesureurFixe& operator=(const MesureurFixe&) = delete;

private:
    model::TMesureurTexte ancien_;
};

// The screen fonts for the life of the object.
class PolicesEcran {
public:
    explicit PolicesEcran(std::vector<std::string> noms) {
        foundation::DefinirPolicesEcran([noms] { return noms; });
    }
    ~PolicesEcran() { foundation::DefinirPolicesEcran({}); }
    PolicesEcran(const PolicesEcran&) = delete;
    PolicesEcran& operator=(const PolicesEcran&) = delete;
};

// A drawable object that counts how many of its kind are alive, so tests
// can see what a list or a history freed.
class TSuivi : public model::TVisible {
public:
    static int& Vivants() {
        static int n = 0;
        return n;
    }
    int Valeur = 0;
    foundation::TPoint Pos;

    explicit TSuivi(int v = 0) : Valeur(v) { ++Vivants(); }
    TSuivi(const TSuivi& o) : TVisible(o), Valeur(o.Valeur), Pos(o.Pos) { ++Vivants(); }
    ~TSuivi() override { --Vivants(); }

    void Assign(const model::TAncetre& source) override {
        const TSuivi& s = model::SourceDe<TSuivi>(source);
        Valeur = s.Valeur;
        Pos = s.Pos;
    }
    std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<TSuivi>(*this);
    }
    void Agrandir(double coef, bool plus, foundation::TDirHV dirHV) override {
        foundation::AgrandirPoint(Pos, plus, dirHV, coef);
    }
    bool DansRectangle(foundation::TPoint a, foundation::TPoint b) const override {
        return foundation::PointDansRect(Pos, a, b);
    }
    void Deplacer(foundation::TPoint d) override { foundation::DeplacerPoint(Pos, d); }
    void Miroir2D(foundation::TPoint paxe, bool hori) override {
        foundation::MiroirPoint(Pos, paxe, hori);
    }
    void Tourner(foundation::TPoint paxe, int32_t angle) override {
        foundation::TournerPoint(Pos, paxe, angle);
    }
};

} // namespace model_test
