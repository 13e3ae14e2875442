/*
 * Runs a reader and sorts its outcome: platform::EErreur is caught first and counts as a normal
 * end, while whatever else is thrown goes to Trouve, which prints it and aborts.
 */
#include "fuzz/fuzz_reader.h"

#include "platform/errors.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace fuzz {

namespace {

[[noreturn]] void Trouve(const char* genre, const char* quoi) {
    std::fprintf(stderr, "fuzz: %s hors des erreurs typées : %s\n", genre, quoi);
    std::abort();
}

} // namespace

int Essayer(const std::function<void()>& lecture) {
    try {
        lecture();
    } catch (const platform::EErreur&) {
        // A bad file refused with our own message.
    } catch (const std::exception& e) {
        int etat = 0;
        char* nom = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &etat);
        // When demangling fails, nom is null, so the raw type name is printed.
        Trouve(etat == 0 ? nom : typeid(e).name(), e.what());
    } catch (...) {
        Trouve("exception", "type inconnu");
    }
    return 0;
}

} // namespace fuzz
