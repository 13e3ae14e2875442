// The scanner sources in a drop-down list.
#pragma once

class QComboBox;

namespace foundation {

// Clears the list, adds every source's product name and selects the first.
void ListerSourcesTwain(QComboBox* cb);

} // namespace foundation
