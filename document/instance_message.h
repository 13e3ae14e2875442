// The message a later start of a document program hands to its running
// copy (platform/single_instance.h): UTF-8 text, a kind word, a line feed
// (LF), then the absolute path of the document up to the end of the message
// (any length, any character but NUL). Each program names its own kinds.
#pragma once

#include <optional>
#include <string>

namespace document {

struct TMessageDocument {
    std::string Genre;
    // Empty for a message without a document.
    std::string Chemin;
    bool operator==(const TMessageDocument&) const = default;
};

std::string CoderMessageDocument(const TMessageDocument& m);
// The kind and the path of a message; nothing when the path holds a NUL or
// is neither empty nor absolute. An empty message has an empty kind.
std::optional<TMessageDocument> DecoderMessageDocument(const std::string& texte);

} // namespace document
