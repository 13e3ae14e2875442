// Vire's options dialog: the stay-on-top switch, the copying of the name to
// the clipboard and the showing of the texts; the three footprint folders
// (changed in Korvalin only); the five colours with "Initialiser". Nothing
// reaches the option record before OK: "Initialiser" puts the default
// colours in the panels, and Cancel leaves the record and its file as they
// were.
#pragma once

#include "viewers/vire_options.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace foundation {
class TColorPanel;
class TJppPageControl;
} // namespace foundation

namespace viewers::vire {

class TDlgOption : public QDialog {
    Q_OBJECT
public:
    // The dialog on the record (read at creation, written at OK into the
    // record and the options file).
    TDlgOption(QWidget* parent, TOption& option, const TOption& defaut, std::string fichierIni,
               const std::array<std::string, 3>& dossiers);

    foundation::TJppPageControl* JPP;
    QCheckBox *CB1, *CB3, *CB4;
    QLabel *LZaz1, *LZaz2, *LZaz3;
    std::array<foundation::TColorPanel*, 5> ColorPanel;
    QPushButton *Button2, *Button1, *BitBtn1, *BitBtn2, *BitBtn3;

    void OK();
    void Button2Click();

private:
    TOption& option_;
    const TOption& defaut_;
    std::string fichierIni_;
};

} // namespace viewers::vire
