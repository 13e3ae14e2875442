// What every fuzz target of a file reader shares: the bytes of an input put
// where the reader takes them from, and the rule that sorts its outcome.
//
// A typed error of ours (anything derived from platform::EErreur: the
// foundation errors, EFichier, ELectureDocument, ...) is the normal answer to
// a bad file. Any other exception stops the run as a finding, like a crash,
// a sanitizer report or a hang (which libFuzzer reports itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes of an input as the reader receives them.
inline std::string_view Octets(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The path of a file named `nom` in a private folder (mode 0700) made once
// for this process and removed when it ends, holding the bytes given. For
// readers that take a path: the bytes then go through the same decoding
// (code page, byte-order mark, line ends) as any file.
std::string FichierAvec(const std::string& nom, std::string_view octets);

// Runs the reader on one input: returns 0 when it ends normally or with a
// typed error of ours; otherwise prints the exception and aborts, so that
// libFuzzer keeps the input as a crash.
int Essayer(const std::function<void()>& lecture);

} // namespace fuzz
