// The folder chooser of the translation form: a folder dialog opened at the
// folder of the initial path. The chosen folder comes back with its final
// "/", its letters as they are on disk; a cancelled choice gives the initial
// path unchanged. A folder that cannot be written can be reported at once.
#pragma once

#include <string>

class QWidget;

namespace foundation {

// The warning shown for a chosen folder that fails the write test.
std::string MessageDossierLectureSeule(const std::string& dossier);

std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                            const std::string& ATitle, bool AInformerSiLectureSeule);
// The same with an empty title.
std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                            bool AInformerSiLectureSeule);

} // namespace foundation
