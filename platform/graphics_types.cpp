// Graphics value types are header-only; this unit keeps the library non-empty
// until the canvas and picture layers arrive.
#include "platform/graphics_types.h"
