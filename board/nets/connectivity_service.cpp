/*
 * Answers the board model's net and clearance queries with lists of figures, in two ways. A list
 * made by Init is built at once and belongs to the caller. A kept list stays in the service, most
 * recently used first, and is brought up to date with the board before it is handed out for the
 * next queries.
 */
#include "board/nets/connectivity_service.h"

namespace nets {

namespace {

// Sets of lists whose figures are kept at once (the board's net queries
// with and without ground planes, and one more board).
constexpr std::size_t kGardeesMax = 3;

// Assigns only the base part; the fields TParamInit adds keep their default values.
TParamInit ParamInit(const model::TParamFigures& param) {
    TParamInit p;
    static_cast<model::TParamFigures&>(p) = param;
    return p;
}

class TListeFigures final : public model::IListeFigures {
public:
    explicit TListeFigures(const model::TParamFigures& param) { liste_.Init(ParamInit(param)); }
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

class TServiceConnectivite::TListeGardee final : public model::IListeFigures {
public:
    explicit TListeGardee(const model::TParamFigures& param) : figures_(param) {}
    TFiguresGardees& Figures() { return figures_; }
    // Up to date with the board once for the queries that follow.
    void Preparer(const model::TParamFigures& param) {
        // The request is prepared first, so the cancel flag is cleared and the wait window is up
        // before the update begins.
        figures_.Liste().PreparerRequete(ParamInit(param));
        figures_.MettreAJour();
    }
    bool ChercherReseau(model::TSegment* seg, model::TComposant* com, model::TPastille* pas,
                        model::TResultatsReseau& resultat) override {
        return figures_.Liste().ChercherReseau(seg, com, pas, resultat);
    }
    bool AlerteDRC(double dMini, model::TResultatDRC& resultat) override {
        return figures_.Liste().AlerteDRC(dMini, resultat);
    }
    // Only hides the wait window. The figures stay, since reusing them is the purpose of a kept
    // list.
    void Liberer() override { figures_.Liste().CacherAttente(); }

private:
    TFiguresGardees figures_;
};

std::unique_ptr<model::IListeFigures>
TServiceConnectivite::Init(const model::TParamFigures& param) {
    return std::make_unique<TListeFigures>(param);
}

model::IListeFigures& TServiceConnectivite::FiguresGardees(const model::TParamFigures& param) {
    // Lists limited to a rectangle are not kept here; the base class handles them.
    if (param.DansTaille)
        return IServiceConnectivite::FiguresGardees(param);
    auto it = gardees_.begin();
    while (it != gardees_.end() && !(*it)->Figures().Pour(param))
        ++it;
    if (it == gardees_.end()) {
        // The least recently used list is dropped: with A, B, C kept, asking for D leaves D, A, B.
        // A reference to C obtained earlier is then dangling.
        gardees_.push_front(std::make_unique<TListeGardee>(param));
        if (gardees_.size() > kGardeesMax)
            gardees_.pop_back();
    } else {
        // Moves the node to the front without touching the list object, so references to it stay
        // valid.
        gardees_.splice(gardees_.begin(), gardees_, it);
    }
    TListeGardee& g = *gardees_.front();
    g.Preparer(param);
    return g;
}

void TServiceConnectivite::OublierFiguresGardees() {
    gardees_.clear();
    IServiceConnectivite::OublierFiguresGardees();
}

void EnregistrerServiceConnectivite() {
    // Static because the model is given its address, which must outlive this call.
    static TServiceConnectivite service;
    model::DefinirServiceConnectivite(&service);
}

} // namespace nets
