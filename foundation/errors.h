// Typed errors raised by the core code. Each carries the message the user is
// shown; the command layer of a window catches them and displays the text.
#pragma once

#include "platform/errors.h"

#include <string>

namespace foundation {

// Root of every error the core raises on purpose, and the file error.
using platform::EErreur;
using platform::EFichier;

// A text that is not the number (or value) a field must hold.
class EConversion : public EErreur {
public:
    using EErreur::EErreur;
};

// An index outside a list, or a read past the last line of a file.
class EIndexListe : public EErreur {
public:
    using EErreur::EErreur;
};

// Integer arithmetic that does not fit in its type.
class EDebordement : public EErreur {
public:
    using EErreur::EErreur;
};

// A text that a parser cannot take apart (unbalanced delimiters, ...).
class EAnalyse : public EErreur {
public:
    using EErreur::EErreur;
};

// An argument no caller may pass (a zero or negative scale, ...).
class EArgument : public EErreur {
public:
    using EErreur::EErreur;
};

// Message texts shared by the raisers above.
std::string MessageIndexHorsLimites(long long index, long long nombre);
std::string MessageDebordement();

} // namespace foundation
