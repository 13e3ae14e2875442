#include "board/nets/connectivity_service.h"

namespace nets {

namespace {

class TListeFigures final : public model::IListeFigures {
public:
    explicit TListeFigures(const model::TParamFigures& param) {
        TParamInit p;
        static_cast<model::TParamFigures&>(p) = param;
        liste_.Init(p);
    }
    bool ChercherReseau(model::TSegment* seg, model::TComposant* com, model::TPastille* pas,
                        model::TResultatsReseau& resultat) override {
        return liste_.ChercherReseau(seg, com, pas, resultat);
    }
    bool AlerteDRC(double dMini, model::TResultatDRC& resultat) override {
        return liste_.AlerteDRC(dMini, resultat);
    }
    void Liberer() override { liste_.Liberer(); }

private:
    TListFigure liste_;
};

} // namespace

std::unique_ptr<model::IListeFigures>
TServiceConnectivite::Init(const model::TParamFigures& param) {
    return std::make_unique<TListeFigures>(param);
}

void EnregistrerServiceConnectivite() {
    static TServiceConnectivite service;
    model::DefinirServiceConnectivite(&service);
}

} // namespace nets
