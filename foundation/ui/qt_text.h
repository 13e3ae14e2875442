// Texts between the core (UTF-8 std::string) and Qt (QString).
#pragma once

#include <QString>

#include <string>

namespace foundation {

inline QString Q(const std::string& texte) {
    return QString::fromStdString(texte);
}

} // namespace foundation
