/*
 * Builds the default font at the first call; all callers share that one constant object.
 */
#include "foundation/types.h"

namespace foundation {

const TPolice& PoliceDefaut() {
    static const TPolice police{"Arial", 300, 0, 0, 0};
    return police;
}

} // namespace foundation
