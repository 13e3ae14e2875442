#include "render/ui/qt_drawing.h"

#include "model/mesure_texte.h"
#include "platform/ui/qt_canvas.h"
#include "platform/ui/svg_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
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
// glyphs per thread, and the canvas keeps the shapes and texts it has drawn
// per thread: threads that live on find them again at the next drawing,
// where new threads would load the fonts and render the glyphs again each
// time. Each thread takes the same part of every drawing first (the calling
// thread the first), so that what it keeps is what it draws again.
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
        auto tache = std::make_shared<Tache>(n);
        tache->Travail = &travail;
        {
            std::lock_guard<std::mutex> garde(verrou_);
            while (static_cast<int>(fils_.size()) < std::min(fils, 7)) {
                const int rang = static_cast<int>(fils_.size()) + 1;
                fils_.emplace_back([this, rang] { Boucle(rang); });
            }
            taches_.push_back(tache);
        }
        reveil_.notify_all();
        Faire(*tache, 0);
        std::unique_lock<std::mutex> garde(tache->Verrou);
        tache->Fin.wait(garde, [&] { return tache->Restants == 0; });
    }

private:
    struct Tache {
        explicit Tache(int n) : N(n), Pris(new std::atomic<bool>[static_cast<size_t>(n)]), Restants(n) {
            for (int i = 0; i < n; ++i)
                Pris[static_cast<size_t>(i)] = false;
        }
        const std::function<void(int)>* Travail = nullptr;
        const int N;
        // The parts taken, and the next one offered to any thread.
        std::unique_ptr<std::atomic<bool>[]> Pris;
        std::atomic<int> Suivant{0};
        // Guarded by Verrou.
        int Restants = 0;
        std::mutex Verrou;
        std::condition_variable Fin;
    };

    // The part of rank `rang` first, then any part no thread has taken.
    static void Faire(Tache& t, int rang) {
        auto executer = [&t](int i) {
            if (i < 0 || i >= t.N || t.Pris[static_cast<size_t>(i)].exchange(true))
                return;
            (*t.Travail)(i);
            std::lock_guard<std::mutex> garde(t.Verrou);
            if (--t.Restants == 0)
                t.Fin.notify_all();
        };
        executer(rang);
        for (int i = t.Suivant++; i < t.N; i = t.Suivant++)
            executer(i);
    }

    void Boucle(int rang) {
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
            Faire(*t, rang);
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
    taille = taille.expandedTo(QSize(1, 1));
    bandes = std::clamp(bandes, 1, taille.height());
    if (bandes == 1) {
        QImage image = NouvelleImage(taille, fond);
        platform::QtCanvas canvas(image);
        dessin(canvas);
        return image;
    }
    // Each band fills its own rows with the background before drawing them:
    // the pages of the image are first written on the threads.
    QImage image(taille, QImage::Format_RGB32);
    const QColor couleurFond = platform::QCouleur(fond);
    const int hauteur = image.height();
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
            vues[k].fill(couleurFond);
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

TCanvasZone::TCanvasZone(QImage& image, const QRect& zone) {
    const QRect r = zone.intersected(image.rect());
    if (!r.isEmpty()) {
        uchar* debut = image.scanLine(r.top()) + static_cast<qsizetype>(r.left()) * 4;
        vue_ = QImage(debut, r.width(), r.height(), image.bytesPerLine(), image.format());
    } else {
        vue_ = QImage(1, 1, image.format());
    }
    canvas_ = std::make_unique<platform::QtCanvas>(vue_, platform::TPoint{r.left(), r.top()},
                                                   image.width(), image.height());
}

namespace {

// The two states draw alike but for the offsets (and, with zoom, the scale).
bool MemeDessinSaufDecalage(TEtatDessin a, const TEtatDessin& b, bool zoom) {
    a.ParamDessin.DecalageX = b.ParamDessin.DecalageX;
    a.ParamDessin.DecalageY = b.ParamDessin.DecalageY;
    if (zoom)
        a.ParamDessin.Zoom = b.ParamDessin.Zoom;
    return a == b;
}

// The rectangle of the image drawn again: filled with the background, then
// the board drawn clipped to it, which skips what lies outside.
void DessinerZone(QImage& image, const TEtatDessin& etat, const TContenuCircuit& c,
                  const QRect& zone) {
    const QRect r = zone.intersected(image.rect());
    if (r.isEmpty())
        return;
    TCanvasZone z(image, r);
    platform::QtCanvas& canvas = z.Canvas();
    canvas.Pen.Style = platform::TPenStyle::psClear;
    canvas.Brush = {etat.VisuCanvas.Couleur[0], platform::TBrushStyle::bsSolid};
    canvas.FillRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    DessinerCircuitCanvas(canvas, etat, c);
}

} // namespace

const TContenuCircuit& TImageCircuit::Indexe(const TContenuCircuit& contenu, uint64_t revision) {
    // Without an index of its own, the board is drawn through one kept here
    // for its revision, made at its first drawing: making it costs far less
    // than every band of the image visiting every object.
    if (IndexAJour(contenu))
        return contenu;
    if (contenuIndexe_.Index == nullptr || revisionIndex_ != revision ||
        !IndexAJour(contenu, contenuIndexe_.Index.get())) {
        // A new revision mostly moves few objects, or none: the grids of the
        // index kept here whose objects stayed in place serve again.
        const std::shared_ptr<const TIndexCircuit> ancien = contenuIndexe_.Index;
        contenuIndexe_ = contenu;
        IndexerContenu(contenuIndexe_, ancien.get());
        revisionIndex_ = revision;
    }
    return contenuIndexe_;
}

bool TImageCircuit::Decaler(const TEtatDessin& etat, const TContenuCircuit& contenu) {
    const int dx = etat.ParamDessin.DecalageX - etat_.ParamDessin.DecalageX;
    const int dy = etat.ParamDessin.DecalageY - etat_.ParamDessin.DecalageY;
    const int l = image_.width(), h = image_.height();
    if (std::abs(dx) >= l || std::abs(dy) >= h)
        return false;
    // Row y of the image takes row y − dy, moved dx pixels; rows are taken
    // in the order that reads each before it is written over.
    const qsizetype bpl = image_.bytesPerLine();
    uchar* bits = image_.bits();
    const int x0 = std::max(0, dx), x1 = std::min(l, l + dx);
    auto copier = [&](int y) {
        auto* a = reinterpret_cast<QRgb*>(bits + bpl * y);
        const auto* de = reinterpret_cast<const QRgb*>(bits + bpl * (y - dy));
        std::memmove(a + x0, de + x0 - dx, sizeof(QRgb) * static_cast<size_t>(x1 - x0));
    };
    if (dy > 0)
        for (int y = h - 1; y >= dy; --y)
            copier(y);
    else
        for (int y = 0; y < h + dy; ++y)
            copier(y);
    try {
        if (dx != 0)
            DessinerZone(image_, etat, contenu,
                         dx > 0 ? QRect(0, 0, dx, h) : QRect(l + dx, 0, -dx, h));
        if (dy != 0)
            DessinerZone(image_, etat, contenu,
                         dy > 0 ? QRect(0, 0, l, dy) : QRect(0, h + dy, l, -dy));
    } catch (...) {
        valide_ = false;
        throw;
    }
    return true;
}

const QImage& TImageCircuit::Image(const TEtatDessin& etat, const TContenuCircuit& contenu,
                                   QSize taille, uint64_t revision) {
    if (valide_ && etat == etat_ && taille == taille_ && revision == revision_)
        return image_;
    if (valide_ && taille == taille_ && revision == revision_ &&
        MemeDessinSaufDecalage(etat, etat_, false) && Decaler(etat, Indexe(contenu, revision))) {
        etat_ = etat;
        return image_;
    }
    const TContenuCircuit& dessine = Indexe(contenu, revision);
    const int bandes = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    image_ = DessinerImageEnBandes(taille, etat.VisuCanvas.Couleur[0], bandes,
                                   [&](Canvas& c) { DessinerCircuitCanvas(c, etat, dessine); });
    etat_ = etat;
    taille_ = taille;
    revision_ = revision;
    valide_ = true;
    ++dessins_;
    return image_;
}

const QImage* TImageCircuit::ImageMiseAEchelle(const TEtatDessin& etat, QSize taille) {
    const double z0 = etat_.ParamDessin.Zoom, z1 = etat.ParamDessin.Zoom;
    if (!valide_ || !MemeDessinSaufDecalage(etat, etat_, true) || !(z0 > 0) || !(z1 > 0) ||
        !std::isfinite(z1 / z0))
        return nullptr;
    taille = taille.expandedTo(QSize(1, 1));
    if (echelle_.size() != taille)
        echelle_ = QImage(taille, QImage::Format_RGB32);
    // The pixel x shows the kept pixel under its centre: (x + ½ − D1) × z0 /
    // z1 + D0, the same for y; the background colour where there is none.
    const double k = z0 / z1;
    const double x0 = etat_.ParamDessin.DecalageX - etat.ParamDessin.DecalageX * k;
    const double y0 = etat_.ParamDessin.DecalageY - etat.ParamDessin.DecalageY * k;
    auto source = [k](int i, double origine, int n) {
        const double v = std::floor((i + 0.5) * k + origine);
        return v >= 0 && v < n ? static_cast<int>(v) : -1;
    };
    std::vector<int> colonnes(static_cast<size_t>(taille.width()));
    for (int x = 0; x < taille.width(); ++x)
        colonnes[static_cast<size_t>(x)] = source(x, x0, image_.width());
    const QRgb fond = platform::QCouleur(etat.VisuCanvas.Couleur[0]).rgb();
    for (int y = 0; y < taille.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(echelle_.scanLine(y));
        const int sy = source(y, y0, image_.height());
        if (sy < 0) {
            std::fill(d, d + taille.width(), fond);
            continue;
        }
        const auto* s = reinterpret_cast<const QRgb*>(image_.constScanLine(sy));
        for (int x = 0; x < taille.width(); ++x) {
            const int c = colonnes[static_cast<size_t>(x)];
            d[x] = c >= 0 ? s[c] : fond;
        }
    }
    return &echelle_;
}

void TImageCircuit::RedessinerZone(const TEtatDessin& etat, const TContenuCircuit& contenu,
                                   const QRect& zone) {
    if (!valide_ || !(etat == etat_))
        return;
    try {
        DessinerZone(image_, etat, contenu, zone);
    } catch (...) {
        valide_ = false;
        throw;
    }
}

} // namespace render
