// The object list of a footprint: its file data, background image, fields,
// origin, miscellany and size, then one branch per kind of object with the
// information text of each.
#pragma once

#include "foundation/text_tree.h"

#include <string>

namespace model {
class TComposant;
class TImageFond;
} // namespace model

namespace footprint {

// The tree of the footprint read from fileName (with pointeur, the
// footprint's address comes first under "Composant"); date is the line of
// the creation date; without a background image, that of a window without
// one.
foundation::TNoeudListe ArbreEmpreinte(const model::TComposant& c, const std::string& fileName,
                                       const model::TImageFond* imageFond, bool pointeur,
                                       const std::string& date);

// The state images of the branches.
inline constexpr int kImageComposant = 0;
inline constexpr int kImagePastille = 1;
inline constexpr int kImageContour = 2;
inline constexpr int kImageZone = 3;
inline constexpr int kImageTexte = 4;

} // namespace footprint
