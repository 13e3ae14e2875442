// Pictures the tests make themselves: pixel patterns, their bytes in each
// format, headers altered to claim another size, and a stand-in SVG renderer
// for the tests that run without the window layer.
#pragma once

#include "platform/picture.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace picture_test {

// A pattern where every pixel differs: red follows x, green follows y,
// blue both; opaque.
inline platform::TBitmap Motif(int32_t largeur, int32_t hauteur) {
    platform::TBitmap b(largeur, hauteur, 0xFF000000u);
    for (int32_t y = 0; y < hauteur; ++y)
        for (int32_t x = 0; x < largeur; ++x)
            b.SetPixel(x, y,
                       0xFF000000u | static_cast<uint32_t>((x * 40) & 0xFF) << 16 |
                           static_cast<uint32_t>((y * 60) & 0xFF) << 8 |
                           static_cast<uint32_t>((x * 7 + y * 13) & 0xFF));
    return b;
}

inline std::string Octets(platform::TypeImage type, const platform::TBitmap& b) {
    switch (type) {
    case platform::TypeImage::Bitmap:
        return platform::EncoderBmp(b);
    case platform::TypeImage::Jpeg:
        return platform::EncoderJpeg(b, 95);
    case platform::TypeImage::Png:
        return platform::EncoderPng(b);
    case platform::TypeImage::Svg:
        break;
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(b.Largeur) +
           "\" height=\"" + std::to_string(b.Hauteur) +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
}

inline void EcrireFichier(const std::string& chemin, std::string_view octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!f)
        throw std::runtime_error("écriture de " + chemin);
}

inline void PoserU32LE(std::string& o, std::size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o[pos + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PoserU32BE(std::string& o, std::size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o[pos + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// A bitmap whose header claims another size (the pixels are not changed).
inline std::string BmpAvecTaille(std::string o, int32_t largeur, int32_t hauteur) {
    PoserU32LE(o, 18, static_cast<uint32_t>(largeur));
    PoserU32LE(o, 22, static_cast<uint32_t>(hauteur));
    return o;
}

// A PNG whose header chunk claims another size, with a right checksum.
inline std::string PngAvecTaille(std::string o, uint32_t largeur, uint32_t hauteur) {
    PoserU32BE(o, 16, largeur);
    PoserU32BE(o, 20, hauteur);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(o.data() + 12), 17); // "IHDR" and its 13 bytes
    PoserU32BE(o, 29, static_cast<uint32_t>(crc));
    return o;
}

// A JPEG whose frame header claims another size.
inline std::string JpegAvecTaille(std::string o, uint16_t largeur, uint16_t hauteur) {
    for (std::size_t i = 2; i + 9 < o.size(); ++i) {
        const auto c = static_cast<unsigned char>(o[i + 1]);
        if (static_cast<unsigned char>(o[i]) == 0xFF && (c == 0xC0 || c == 0xC1 || c == 0xC2)) {
            o[i + 5] = static_cast<char>(hauteur >> 8);
            o[i + 6] = static_cast<char>(hauteur & 0xFF);
            o[i + 7] = static_cast<char>(largeur >> 8);
            o[i + 8] = static_cast<char>(largeur & 0xFF);
            return o;
        }
    }
    throw std::runtime_error("pas d'en-tête de trame JPEG");
}

// Stands in for the window layer's SVG renderer: the size comes from the
// width and height attributes, a document with an "href" that is not local
// is refused, and a rendering is filled with one colour.
class RenduSvgFactice : public platform::RenduSvg {
public:
    void Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const override {
        if (document.find("href=\"file:") != std::string_view::npos)
            throw platform::EImage("Image SVG non valide : référence externe.");
        largeur = Attribut(document, "width=\"");
        hauteur = Attribut(document, "height=\"");
    }
    platform::TBitmap Rendre(std::string_view, int32_t largeur, int32_t hauteur) const override {
        return platform::TBitmap(largeur, hauteur, 0xFFFF0000u);
    }

private:
    static int32_t Attribut(std::string_view d, std::string_view nom) {
        const std::size_t p = d.find(nom);
        if (p == std::string_view::npos)
            throw platform::EImage("Image SVG non valide : pas de taille.");
        return static_cast<int32_t>(std::stol(std::string(d.substr(p + nom.size(), 12))));
    }
};

// Installs a renderer for the life of the object.
class RenduSvgTemporaire {
public:
    explicit RenduSvgTemporaire(std::shared_ptr<const platform::RenduSvg> rendu)
        : ancien_(platform::DefinirRenduSvg(std::move(rendu))) {}
    ~RenduSvgTemporaire() { platform::DefinirRenduSvg(std::move(ancien_)); }
    RenduSvgTemporaire(const RenduSvgTemporaire&) = delete;
    RenduSvgTemporaire& operator=(const RenduSvgTemporaire&) = delete;

private:
    std::shared_ptr<const platform::RenduSvg> ancien_;
};

// The virtual memory of this process, now and at its peak, in bytes.
inline void MemoireVirtuelle(uint64_t& taille, uint64_t& pic) {
    std::ifstream etat("/proc/self/status");
    std::string ligne;
    while (std::getline(etat, ligne)) {
        uint64_t* champ = ligne.rfind("VmSize:", 0) == 0   ? &taille
                          : ligne.rfind("VmPeak:", 0) == 0 ? &pic
                                                           : nullptr;
        if (champ != nullptr)
            *champ = std::stoull(ligne.substr(7)) * 1024;
    }
}

// Runs the work in a child process that has `secondes` to finish and whose
// virtual memory may grow by at most `memoireEnPlus` bytes (0: no limit), so
// that a decoder that hangs or allocates what a file announces fails the
// test instead of holding or exhausting it. A child starts with its current
// size as its peak, so the peak it reaches is the work's. Gives what the work
// returned, or a text in brackets saying how the child ended otherwise.
inline std::string DansUnProcessus(const std::function<std::string()>& travail, int secondes,
                                   uint64_t memoireEnPlus = 0) {
    int tube[2];
    if (::pipe(tube) != 0)
        return "(pas de tube)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        uint64_t depart = 0;
        uint64_t pic = 0;
        MemoireVirtuelle(depart, pic);
        if (memoireEnPlus != 0) {
            // Far above the limit checked: room to see the peak, not the
            // whole machine.
            const rlimit l{depart + 8 * memoireEnPlus, RLIM_INFINITY};
            ::setrlimit(RLIMIT_AS, &l);
        }
        std::string r;
        try {
            r = travail();
        } catch (const std::exception& e) {
            r = std::string("(exception) ") + e.what();
        }
        uint64_t taille = 0;
        MemoireVirtuelle(taille, pic);
        if (memoireEnPlus != 0 && pic > depart + memoireEnPlus)
            r = "(mémoire : " + std::to_string(pic - depart) + " octets de plus) " + r;
        const ssize_t ecrit = ::write(tube[1], r.data(), r.size());
        ::_exit(ecrit == static_cast<ssize_t>(r.size()) ? 0 : 3);
    }
    ::close(tube[1]);
    if (pid < 0) {
        ::close(tube[0]);
        return "(pas de processus)";
    }
    std::string r;
    bool aTemps = true;
    for (;;) {
        pollfd p{tube[0], POLLIN, 0};
        if (::poll(&p, 1, secondes * 1000) <= 0) {
            aTemps = false;
            break;
        }
        char tampon[4096];
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n <= 0)
            break;
        r.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    if (!aTemps)
        ::kill(pid, SIGKILL);
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    if (!aTemps)
        return "(délai dépassé)";
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return "(fin anormale " + std::to_string(etat) + ")";
    return r;
}

// The message of the EImage that the work raises, or "(accepté)".
inline std::string MessageRefus(const std::function<void()>& travail) {
    try {
        travail();
    } catch (const platform::EImage& e) {
        return e.what();
    }
    return "(accepté)";
}

} // namespace picture_test
