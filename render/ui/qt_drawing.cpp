#include "render/ui/qt_drawing.h"

#include "model/mesure_texte.h"
#include "platform/ui/qt_canvas.h"
#include "platform/ui/svg_renderer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace render {

void InstallerDessinQt() {
    model::DefinirMesureurTexte([](std::string_view texte, std::string_view nomPolice,
                                   foundation::TFontStyles style, int hauteurPixels) {
        const platform::TMesureTexteQt m =
            platform::MesurerTexteQt(texte, nomPolice, style, hauteurPixels);
        return model::TMesureTexte{m.Largeur, m.Hauteur};
    });
    platform::InstallerRenduSvgQt();
}

namespace {

// Threads kept for the bands of every drawing. Qt keeps its fonts and their
// glyphs per thread: threads that live on find them again at the next
// drawing, where new threads would load the fonts and render the glyphs
// again each time.
class TEquipe {
public:
    // The team lives as long as the program (its threads wait for work until
    // the program ends).
    static TEquipe& Instance() {
        static TEquipe* equipe = new TEquipe;
        return *equipe;
    }

    // Runs travail(0) ... travail(n − 1), the calling thread taking its
    // share, with at most `fils` threads of the team; returns when all are
    // done. A call made while the team is busy still finishes: the caller
    // takes whatever no thread took.
    void Executer(int n, int fils, const std::function<void(int)>& travail) {
        auto tache = std::make_shared<Tache>();
        tache->Travail = &travail;
        tache->N = n;
        tache->Restants = n;
        {
            std::lock_guard<std::mutex> garde(verrou_);
            while (static_cast<int>(fils_.size()) < std::min(fils, 7))
                fils_.emplace_back([this] { Boucle(); });
            taches_.push_back(tache);
        }
        reveil_.notify_all();
        Faire(*tache);
        std::unique_lock<std::mutex> garde(tache->Verrou);
        tache->Fin.wait(garde, [&] { return tache->Restants == 0; });
    }

private:
    struct Tache {
        const std::function<void(int)>* Travail = nullptr;
        int N = 0;
        std::atomic<int> Suivant{0};
        // Guarded by Verrou.
        int Restants = 0;
        std::mutex Verrou;
        std::condition_variable Fin;
    };

    static void Faire(Tache& t) {
        for (int i = t.Suivant++; i < t.N; i = t.Suivant++) {
            (*t.Travail)(i);
            std::lock_guard<std::mutex> garde(t.Verrou);
            if (--t.Restants == 0)
                t.Fin.notify_all();
        }
    }

    void Boucle() {
        for (;;) {
            std::shared_ptr<Tache> t;
            {
                std::unique_lock<std::mutex> garde(verrou_);
                reveil_.wait(garde, [&] {
                    while (!taches_.empty() && taches_.front()->Suivant >= taches_.front()->N)
                        taches_.pop_front();
                    return !taches_.empty();
                });
                t = taches_.front();
            }
            Faire(*t);
        }
    }

    std::mutex verrou_;
    std::condition_variable reveil_;
    std::deque<std::shared_ptr<Tache>> taches_;
    std::vector<std::thread> fils_;
};

QImage NouvelleImage(QSize taille, TColor fond) {
    QImage image(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(platform::QCouleur(fond));
    return image;
}

} // namespace

QImage DessinerImage(QSize taille, TColor fond, const TDessin& dessin) {
    QImage image = NouvelleImage(taille, fond);
    {
        platform::QtCanvas canvas(image);
        dessin(canvas);
    }
    return image;
}

QImage DessinerImageEnBandes(QSize taille, TColor fond, int bandes, const TDessin& dessin) {
    QImage image = NouvelleImage(taille, fond);
    const int hauteur = image.height();
    bandes = std::clamp(bandes, 1, hauteur);
    if (bandes == 1) {
        platform::QtCanvas canvas(image);
        dessin(canvas);
        return image;
    }
    // Each band is an image over its own rows of the whole image.
    std::vector<QImage> vues;
    std::vector<int> debuts;
    for (int i = 0; i < bandes; ++i) {
        const int y0 = hauteur * i / bandes;
        const int y1 = hauteur * (i + 1) / bandes;
        if (y1 <= y0)
            continue;
        vues.emplace_back(image.scanLine(y0), image.width(), y1 - y0, image.bytesPerLine(),
                          QImage::Format_RGB32);
        debuts.push_back(y0);
    }
    std::vector<std::exception_ptr> erreurs(vues.size());
    const std::function<void(int)> bande = [&](int i) {
        const size_t k = static_cast<size_t>(i);
        try {
            platform::QtCanvas canvas(vues[k], {0, debuts[k]}, image.width(), hauteur);
            dessin(canvas);
        } catch (...) {
            erreurs[k] = std::current_exception();
        }
    };
    TEquipe::Instance().Executer(static_cast<int>(vues.size()), static_cast<int>(vues.size()) - 1,
                                 bande);
    for (const std::exception_ptr& e : erreurs)
        if (e)
            std::rethrow_exception(e);
    return image;
}

const QImage& TImageCircuit::Image(const TEtatDessin& etat, const TContenuCircuit& contenu,
                                   QSize taille, uint64_t revision) {
    if (valide_ && etat == etat_ && taille == taille_ && revision == revision_)
        return image_;
    // Without an index of its own, the board is drawn through one kept here
    // for its revision. Making it costs about one drawing: it is made at the
    // second drawing of a revision (a scroll, a zoom), not after every edit.
    const TContenuCircuit* dessine = &contenu;
    if (!IndexAJour(contenu)) {
        if (contenuIndexe_.Index != nullptr && revisionIndex_ == revision &&
            IndexAJour(contenu, contenuIndexe_.Index.get())) {
            dessine = &contenuIndexe_;
        } else if (valide_ && revision == revision_) {
            contenuIndexe_ = contenu;
            IndexerContenu(contenuIndexe_);
            revisionIndex_ = revision;
            dessine = &contenuIndexe_;
        }
    }
    const int bandes = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    image_ = DessinerImageEnBandes(taille, etat.VisuCanvas.Couleur[0], bandes,
                                   [&](Canvas& c) { DessinerCircuitCanvas(c, etat, *dessine); });
    etat_ = etat;
    taille_ = taille;
    revision_ = revision;
    valide_ = true;
    ++dessins_;
    return image_;
}

} // namespace render
