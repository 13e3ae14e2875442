/*
 * Joins and splits a message at its first line feed, so a kind must hold none, while later line
 * feeds stay in the path.
 */
#include "document/instance_message.h"

namespace document {

std::string CoderMessageDocument(const TMessageDocument& m) {
    return m.Genre + "\n" + m.Chemin;
}

std::optional<TMessageDocument> DecoderMessageDocument(const std::string& texte) {
    const std::size_t fin = texte.find('\n');
    TMessageDocument m;
    // Without a line feed fin is npos and the whole text becomes the kind.
    m.Genre = texte.substr(0, fin);
    if (fin != std::string::npos)
        m.Chemin = texte.substr(fin + 1);
    if (m.Chemin.find('\0') != std::string::npos || (!m.Chemin.empty() && m.Chemin.front() != '/'))
        return std::nullopt;
    return m;
}

} // namespace document
