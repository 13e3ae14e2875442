// The services Korvalin registers at its start, seen in the controls a user
// meets: the font of the texts reads as installed where Liberation Sans
// serves "Arial".
#include "board/editor/korvalin_program.h"
#include "foundation/fonts.h"
#include "foundation/message.h"
#include "foundation/ui/font_entry.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(ServicesKorvalin, ArialReadsInstalledInTheFontControl) {
    const foundation::TSortieMessages avant = foundation::DefinirSortieMessages({});
    editor::InstallerServicesKorvalin();
    foundation::DefinirSortieMessages(avant);
    foundation::TSaisiePolice sp;
    sp.resize(300, 40);
    sp.SetPolice({"Arial", 300, 0, 0, 0});
    EXPECT_EQ(sp.LabP->text().toStdString(), "Arial, 3 mm, 0°, Noir, ");
    foundation::DefinirPolicesEcran({});
}

} // namespace
