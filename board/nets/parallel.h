// Work shared between threads by the searches of the figure lists, with
// results gathered in a fixed order so that they never depend on the
// number of threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace nets {

// Threads for such work: as many as the machine has, at most 8.
inline int FilsMachine() {
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(n), 1, 8);
}

// Runs travail(bloc, fil) for every block on `fils` threads. The calling
// thread takes its share and alone calls suivi(bloc) before each of its
// blocks, which looks at the cancel flag and writes the wait window; false
// from it stops every thread. False when stopped; an exception of any
// thread comes out here.
template <class T, class S>
bool EnParallele(std::size_t nbBlocs, int fils, T&& travail, S&& suivi) {
    std::atomic<std::size_t> prochain{0};
    std::atomic<bool> arret{false};
    std::atomic<bool> abandon{false};
    std::exception_ptr erreur;
    std::mutex verrou;
    auto boucle = [&](int fil, bool principal) {
        try {
            for (;;) {
                if (arret.load(std::memory_order_relaxed))
                    return;
                const std::size_t b = prochain.fetch_add(1);
                if (b >= nbBlocs)
                    return;
                if (principal && !suivi(b)) {
                    abandon = true;
                    arret = true;
                    return;
                }
                travail(b, fil);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> g(verrou);
            if (!erreur)
                erreur = std::current_exception();
            arret = true;
        }
    };
    std::vector<std::thread> autres;
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(fils, 1)), nbBlocs);
    for (std::size_t f = 1; f < n; ++f)
        autres.emplace_back(boucle, static_cast<int>(f), false);
    boucle(0, true);
    for (std::thread& t : autres)
        t.join();
    if (erreur)
        std::rethrow_exception(erreur);
    return !abandon;
}

// Marks of one thread: which figures a visit of the grid already met. The
// array is made by Preparer, on the thread that uses it, so that the
// threads clear theirs at the same time.
struct TMarques {
    std::vector<uint32_t> vu;
    uint32_t marque = 0;
    std::size_t taille = 0;
    explicit TMarques(std::size_t n) : taille(n) {}
    // Before the thread's work on a block.
    TMarques& Preparer() {
        if (vu.size() != taille)
            vu.assign(taille, 0u);
        return *this;
    }
    uint32_t Nouvelle() {
        if (++marque == 0) {
            std::fill(vu.begin(), vu.end(), 0u);
            marque = 1;
        }
        return marque;
    }
};

// Marks for each thread of work on nbBlocs blocks, over n figures.
inline std::vector<TMarques> MarquesDesFils(int fils, std::size_t nbBlocs, std::size_t n) {
    std::vector<TMarques> marques;
    const int nb = std::min<int>(fils, static_cast<int>(std::max<std::size_t>(nbBlocs, 1)));
    for (int f = 0; f < nb; ++f)
        marques.emplace_back(n);
    return marques;
}

} // namespace nets
