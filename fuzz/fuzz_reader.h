// What every fuzz target of a file reader shares: the bytes of an input, and
// the rule that sorts the reader's outcome.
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

// Runs the reader on one input: returns 0 when it ends normally or with a
// typed error of ours; otherwise prints the exception and aborts, so that
// libFuzzer keeps the input as a crash.
int Essayer(const std::function<void()>& lecture);

} // namespace fuzz
