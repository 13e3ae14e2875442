// A mouse event of Qt as the mode machines take it.
#pragma once

#include "document/tool.h"

class QMouseEvent;

namespace document {

// The button of the event, the modifier keys and the buttons held, and the
// pixel.
TSouris SourisDe(const QMouseEvent* e);

} // namespace document
