/*
 * Fills a drop-down list from the ListerSourcesTwain overload without arguments; with no source,
 * the list stays empty.
 */
#include "foundation/ui/scanner_sources.h"

#include "foundation/scanner.h"

#include <QComboBox>

namespace foundation {

void ListerSourcesTwain(QComboBox* cb) {
    cb->clear();
    for (const std::string& s : ListerSourcesTwain())
        cb->addItem(QString::fromStdString(s));
    if (cb->count() > 0)
        cb->setCurrentIndex(0);
}

} // namespace foundation
