#include "board/nets/kept_figures.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "model/component_list.h"
#include "model/ground_planes.h"
#include "model/track_lists.h"

namespace nets {

namespace {

// The place of a figure in a list built afresh: the kind of its object
// (segments, planes, pads, outline), the object's rank in that kind, and
// the figure's rank among the object's figures.
constexpr int kBitsFigure = 30;
constexpr uint64_t kFiguresParObjetMax = uint64_t{1} << kBitsFigure;
constexpr uint64_t kObjetsMax = uint64_t{1} << 31;

uint64_t Rang(int genre, std::size_t rang) {
    if (rang >= kObjetsMax)
        throw foundation::EDebordement(foundation::MessageDebordement());
    return (static_cast<uint64_t>(genre) << 62) | (static_cast<uint64_t>(rang) << kBitsFigure);
}

void Points(std::array<int32_t, 12>& v, std::size_t& k, TPoint p) {
    v[k++] = p.X;
    v[k++] = p.Y;
}

void Dimensions(std::array<int32_t, 12>& v, std::size_t& k, const model::TDimPastille& d) {
    v[k++] = d.L;
    v[k++] = d.H;
    v[k++] = static_cast<int32_t>(d.Forme);
}

} // namespace

TFiguresGardees::TFiguresGardees(const model::TParamFigures& p) : param_(p) {
    param_.DansTaille = false;
    param_.ClearJournal = false;
    param_.ShowJournal = false;
    param_.ShowWait = false;
    param_.CaptionWait.clear();
    liste_.Methode = p.Methode;
}

bool TFiguresGardees::Pour(const model::TParamFigures& p) const {
    return p.LSeg == param_.LSeg && p.LCom == param_.LCom && p.LPma == param_.LPma &&
           p.LBo == param_.LBo && p.AvecBordure == param_.AvecBordure &&
           p.Methode == param_.Methode && !p.DansTaille;
}

TFiguresGardees::TSignature TFiguresGardees::SignatureDe(TGenre genre, model::TVisible* o,
                                                         model::TComposant* c) const {
    TSignature s;
    std::size_t k = 0;
    switch (genre) {
    case TGenre::Segment: {
        const auto* seg = static_cast<const model::TSegment*>(o);
        Points(s.Valeurs, k, seg->A1);
        Points(s.Valeurs, k, seg->A2);
        s.Valeurs[k++] = seg->Largeur;
        s.Valeurs[k++] = static_cast<int32_t>(seg->Face);
        break;
    }
    case TGenre::Bordure: {
        const auto* b = static_cast<const model::TBordure*>(o);
        Points(s.Valeurs, k, b->A1);
        Points(s.Valeurs, k, b->A2);
        s.Valeurs[k++] = b->Largeur;
        break;
    }
    case TGenre::Pastille: {
        const auto* pa = static_cast<const model::TPastille*>(o);
        Points(s.Valeurs, k, pa->Pos);
        s.Valeurs[k++] = static_cast<int32_t>(pa->Face);
        s.Valeurs[k++] = pa->FaceIdem ? 1 : 0;
        Dimensions(s.Valeurs, k, pa->DimCu);
        Dimensions(s.Valeurs, k, pa->DimCo);
        s.Valeurs[k++] = c != nullptr && c->IsStrap() ? 1 : 0;
        s.Composant = c;
        break;
    }
    case TGenre::Plan: {
        const auto* pm = static_cast<const model::TPlanMasse*>(o);
        s.Valeurs[k++] = static_cast<int32_t>(pm->Face);
        const int n = pm->Forme.NombrePoints();
        s.Sommets.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            s.Sommets.push_back(pm->Forme.LPt.GetPoint(i));
        break;
    }
    }
    return s;
}

void TFiguresGardees::Parcourir() {
    rencontres_.clear();
    ++passage_;
    std::size_t position = 0;
    auto rencontrer = [&](TGenre genre, model::TVisible* o, model::TComposant* c, uint64_t rang) {
        int64_t entree = -1;
        if (position < ordre_.size() && objets_[ordre_[position]].Ptr == o)
            entree = ordre_[position];
        else if (const auto it = parAdresse_.find(o); it != parAdresse_.end())
            entree = it->second;
        ++position;
        bool change = true;
        if (entree >= 0) {
            TObjet& ob = objets_[static_cast<std::size_t>(entree)];
            if (ob.Vu == passage_) {
                // The same object twice in the lists: its second figures
                // are an object of their own.
                entree = -1;
            } else {
                ob.Vu = passage_;
                change = !(ob.Signature == SignatureDe(genre, o, c));
            }
        }
        rencontres_.push_back({genre, o, c, rang, entree, change});
    };
    if (param_.LSeg != nullptr)
        for (int i = 0; i < param_.LSeg->Count(); ++i)
            rencontrer(TGenre::Segment, param_.LSeg->GetSegment(i), nullptr,
                       Rang(0, static_cast<std::size_t>(i)));
    if (param_.LPma != nullptr) {
        std::size_t rang = 0;
        for (model::TPlanMasse* pm : *param_.LPma)
            if (pm->Tipe == model::TTipePlanMasse::pmPlein)
                rencontrer(TGenre::Plan, pm, nullptr, Rang(1, rang++));
    }
    if (param_.LCom != nullptr) {
        std::size_t rang = 0;
        for (model::TComposant* cm : *param_.LCom)
            for (model::TPastille* pa : cm->LPa)
                rencontrer(TGenre::Pastille, pa, cm, Rang(2, rang++));
    }
    if (param_.LBo != nullptr && param_.AvecBordure)
        for (int i = 0; i < param_.LBo->Count(); ++i)
            rencontrer(TGenre::Bordure, param_.LBo->GetBordure(i), nullptr,
                       Rang(3, static_cast<std::size_t>(i)));
}

void TFiguresGardees::Faire(const TRencontre& r, uint32_t entree, bool indexer) {
    TObjet& ob = objets_[entree];
    ob.Ptr = r.Objet;
    ob.Signature = SignatureDe(r.Genre, r.Objet, r.Composant);
    ob.Rang = r.Rang;
    ob.Vu = passage_;
    const auto net = static_cast<int32_t>(entree);
    std::vector<TFigure> figures;
    switch (r.Genre) {
    case TGenre::Segment:
        liste_.FiguresSegment(static_cast<model::TSegment*>(r.Objet), param_.Methode, net, figures);
        break;
    case TGenre::Plan:
        liste_.FiguresPlanMasse(static_cast<model::TPlanMasse*>(r.Objet), net, figures);
        break;
    case TGenre::Pastille: {
        int32_t numero = net;
        if (r.Composant != nullptr && r.Composant->IsStrap()) {
            const auto [it, nouveau] = straps_.try_emplace(r.Composant, prochainStrap_);
            if (nouveau)
                prochainStrap_ = foundation::AjouterVerifie(prochainStrap_, 1);
            numero = it->second;
        }
        liste_.FiguresPastille(r.Composant, static_cast<model::TPastille*>(r.Objet), numero,
                               figures);
        break;
    }
    case TGenre::Bordure:
        liste_.FiguresBordure(static_cast<model::TBordure*>(r.Objet), param_.Methode, net, figures);
        break;
    }
    if (figures.size() >= kFiguresParObjetMax)
        throw foundation::EDebordement(foundation::MessageDebordement());
    ob.Premiere = static_cast<uint32_t>(liste_.figures_.size());
    ob.Nombre = static_cast<uint32_t>(figures.size());
    for (std::size_t k = 0; k < figures.size(); ++k) {
        if (indexer) {
            liste_.AjouterIndexee(std::move(figures[k]), r.Rang | k);
        } else {
            liste_.AjouterFigure(std::move(figures[k]));
            liste_.cle_.push_back(r.Rang | k);
        }
    }
}

void TFiguresGardees::Oublier(uint32_t entree) {
    TObjet& ob = objets_[entree];
    for (uint32_t k = 0; k < ob.Nombre; ++k)
        liste_.Retirer(ob.Premiere + k);
    morts_ += ob.Nombre;
    if (const auto it = parAdresse_.find(ob.Ptr); it != parAdresse_.end() && it->second == entree)
        parAdresse_.erase(it);
    ob = TObjet();
    libres_.push_back(entree);
}

void TFiguresGardees::Reconstruire() {
    liste_.Liberer();
    liste_.Methode = param_.Methode;
    objets_.clear();
    libres_.clear();
    parAdresse_.clear();
    ordre_.clear();
    straps_.clear();
    prochainStrap_ = 0;
    morts_ = 0;
    objets_.resize(rencontres_.size());
    ordre_.reserve(rencontres_.size());
    liste_.figures_.reserve(rencontres_.size() * 6);
    for (std::size_t k = 0; k < rencontres_.size(); ++k) {
        const auto entree = static_cast<uint32_t>(k);
        Faire(rencontres_[k], entree, false);
        parAdresse_.try_emplace(rencontres_[k].Objet, entree);
        ordre_.push_back(entree);
    }
    liste_.Indexer();
    liste_.mort_.assign(liste_.figures_.size(), 0);
    construite_ = true;
    reconstruite_ = true;
    refaits_ = static_cast<int>(rencontres_.size());
}

void TFiguresGardees::MettreAJour() {
    refaits_ = 0;
    reconstruite_ = false;
    Parcourir();
    std::size_t changes = 0;
    for (const TRencontre& r : rencontres_)
        if (r.Change)
            ++changes;
    std::size_t partis = 0;
    for (uint32_t e : ordre_)
        if (objets_[e].Vu != passage_)
            ++partis;
    // Past a quarter of the board, building afresh is quicker.
    if (!construite_ ||
        (changes + partis > 0 &&
         (!liste_.grille_.AvecCellules() || (changes + partis) * 4 > rencontres_.size() + 64))) {
        Reconstruire();
        return;
    }
    for (uint32_t e : ordre_)
        if (objets_[e].Vu != passage_)
            Oublier(e);
    std::vector<uint32_t> ordre;
    ordre.reserve(rencontres_.size());
    for (TRencontre& r : rencontres_) {
        if (r.Change) {
            if (r.Entree >= 0)
                Oublier(static_cast<uint32_t>(r.Entree));
            uint32_t entree;
            if (!libres_.empty()) {
                entree = libres_.back();
                libres_.pop_back();
            } else {
                if (objets_.size() >= static_cast<std::size_t>(INT32_MAX))
                    throw foundation::EDebordement(foundation::MessageDebordement());
                entree = static_cast<uint32_t>(objets_.size());
                objets_.emplace_back();
            }
            Faire(r, entree, true);
            parAdresse_.try_emplace(r.Objet, entree);
            r.Entree = entree;
            ++refaits_;
        } else {
            TObjet& ob = objets_[static_cast<std::size_t>(r.Entree)];
            if (ob.Rang != r.Rang) {
                ob.Rang = r.Rang;
                for (uint32_t k = 0; k < ob.Nombre; ++k)
                    liste_.cle_[ob.Premiere + k] = r.Rang | k;
            }
        }
        ordre.push_back(static_cast<uint32_t>(r.Entree));
    }
    ordre_ = std::move(ordre);
    if (morts_ * 2 > liste_.figures_.size())
        Reconstruire();
}

bool TFiguresGardees::ChercherReseau(model::TSegment* seg, model::TComposant* com,
                                     model::TPastille* pas, model::TResultatsReseau& r) {
    MettreAJour();
    return liste_.ChercherReseau(seg, com, pas, r);
}

} // namespace nets
