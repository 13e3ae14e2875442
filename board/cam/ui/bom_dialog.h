// The component list dialog ("Editer tous les composants"): every component
// of the board in an editable grid, and the bill of materials built from
// them, copied or saved as text, RTF, CSV or spreadsheet.
#pragma once

#include "model/changement.h"

#include "board/cam/bill_of_materials.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTextEdit;

namespace foundation {
class TCAOGrid;
class TJppPageControl;
} // namespace foundation

namespace model {
class TVardo;
class TComposant;
} // namespace model

namespace cam {

class TDlg117 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg117(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg117() override;

    model::TVardo* Vd;
    // The components of the grid (the board's, sorted) and of the list.
    std::vector<model::TComposant*> ListC1;
    std::vector<const model::TComposant*> ListC2;
    cam::TListEnr LEnr;
    std::string InitialDirExportXLS;
    std::vector<cam::TLigneNomenclature> Lignes;
    // Asks where to save: filter, default extension (without its dot), the
    // name offered; empty when cancelled. Tests put a fake here.
    std::function<std::string(const std::string&, const std::string&, const std::string&)>
        DemanderFichier;

    void FormShow();
    void RemplirGrille();
    // The grid's cells back into the components.
    void EcrireGrille();
    void ConstruireListe();
    cam::TOptionNomenclature Option() const;
    // OK: every cell checked, the grid written back.
    void OK();

    // The exports; false when nothing was written.
    bool SauverTXT();
    bool SauverRTF();
    bool SauverCSV();
    bool SauverXLS();
    bool SauverGrilleXLS();
    void CopierTout();
    void CopierSelection();
    void CopierVersTableur();

    foundation::TJppPageControl* JPP;
    foundation::TCAOGrid* ST;
    QTextEdit* RE;
    QComboBox* CBoRp;
    QCheckBox *CB1, *CB2, *CB3, *CBFTexte;
    QPushButton *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9;
    QPushButton *SBXLS, *SB2, *SBTLM, *BtnOK, *BtnCancel, *BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void EcrireEtat();
    std::string Proposition(const std::string& extension) const;
    // Writes through `ecrire` to the file asked for; the error is shown.
    bool Sauver(const std::string& filtre, const std::string& extension,
                const std::function<void(const std::string&)>& ecrire);
    bool ferme_ = false;
};

// The board window's command: refuses an empty board ("Aucun composant à
// éditer."), takes the change's undo level, shows the dialog; OK hides the
// empty fields and validates the change, Cancel puts the board back
// through the change (vd is then no longer the window's board). True
// after OK.
bool ExecuterDlg117(model::TVardo& vd, QWidget* owner, model::TChangement& changement);

} // namespace cam
