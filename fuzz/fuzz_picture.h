// What the fuzz targets of the picture decoders share: the limits they
// decode under.
#pragma once

#include "platform/picture.h"

namespace fuzz {

// The file size of a document's picture, and fewer pixels than a document
// allows so that each run stays short (the check is the same at any limit).
inline constexpr platform::LimitesImage kLimitesImage{platform::LimitesImage{}.TailleFichierMax,
                                                      4'000'000};

} // namespace fuzz
