// The pictures of the board editor's bar buttons.
#pragma once

class QWidget;

namespace editor {

// Gives every action of the frame that has a picture its icon (the texts
// stay as tooltips).
void PoserIconesBarres(QWidget& cadre);

} // namespace editor
