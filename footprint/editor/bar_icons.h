// The pictures of Rividuzov's bar buttons.
#pragma once

class QWidget;

namespace footprint {

// Gives every action of the frame that has a picture its icon.
void PoserIconesBarres(QWidget& cadre);

} // namespace footprint
