// UTF-8 texts in memory: the platform layer's code point walking, case
// mapping and locale-free case-insensitive order, under the foundation's names.
#pragma once

#include "platform/utf8.h"

namespace foundation {

using platform::AjouterCodePoint;
using platform::ComparerSansCasse;
using platform::DecoderUtf8;
using platform::EgalSansCasse;
using platform::EncoderUtf8;
using platform::kCarRemplacement;
using platform::LireCodePoint;
using platform::LongueurCar;
using platform::MajusculeCar;
using platform::Majuscules;
using platform::MinusculeCar;
using platform::Minuscules;
using platform::Utf8Valide;

} // namespace foundation
