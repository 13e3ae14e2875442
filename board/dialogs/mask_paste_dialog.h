// The solder mask and solder paste dialog ("Vernis épargne & Encre
// fusible"): two boards derived from the current one that carry only its
// pads (enlarged for the mask, reduced for the paste) and its outline, each
// written as a ".kv5" file and opened in a new window.
#pragma once

#include "render/ui/dialog_frame.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace foundation {
class TSaisieNombre;
}

namespace model {
class TVardo;
}

namespace dialogs {

enum class TGenreDerive { Vernis, Encre };

struct TReglagesDerive {
    TGenreDerive Genre = TGenreDerive::Vernis;
    // The radius change, in mm.
    double RayonMm = 0.3;
    // Mask: "Recouvrir les traversées" (the vias are removed). Paste:
    // "Déposer l'encre sur les traversées" (the vias are kept, reduced).
    bool Traversees = true;
    // Paste: "Déposer l'encre uniquement sur les pastilles CMS".
    bool UniquementCMS = true;
};

// The derived board named fichier: the source's view, visibility,
// miscellany, components and outline; pads grown or reduced, drill holes
// gone.
std::unique_ptr<model::TVardo> CreerVardoDerive(const model::TVardo& vd, const TReglagesDerive& r,
                                                const std::string& fichier);

// The pads of a derived board that its reduction made vanish (no width or
// no height on a side they are on), one line each: "R1: Pastille 2".
std::vector<std::string> PastillesDisparues(const model::TVardo& derive);

// "carte_épargne.kv5" and "carte_encre.kv5" for the board file "…/carte.kv5".
std::string NomFichierDerive(const std::string& fichierVardo, TGenreDerive genre);

// Why the derived file cannot go to dossier + nom (empty when it can): an
// empty or invalid name, no folder, or the file of an open board.
std::string RefusCibleDerivee(const std::string& dossier, const std::string& nom,
                              const std::vector<std::string>& vardosOuverts);

class TDlg109 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg109(model::TVardo& vd, QWidget* owner = nullptr);
    ~TDlg109() override;

    model::TVardo* Vd;
    std::string FileNameVernis, FileNameEncre, Dossier;
    // The files of the open boards (set by the caller).
    std::function<std::vector<std::string>()> VardosOuverts;
    // Opens a written board in a new window (set by the caller).
    std::function<void(const std::string&)> OuvrirVardo;

    void FormShow();
    // The target folder of the radio buttons ("" when there is none).
    std::string DossierCible() const;
    // Writes one derived board and opens it; false when nothing was written.
    bool Generer(TGenreDerive genre);

    render::TCadreDialogue Cadre;
    foundation::TSaisieNombre *SN10, *SN110;
    QCheckBox *CB10, *CB110, *CB120;
    QLineEdit *Edit10, *Edit110, *Edit320;
    QPushButton *BitBtn1, *BitBtn4, *Btn320, *BtnFermer, *BtnAide;
    QRadioButton *RB300, *RB310, *RB320;
    QLabel *L300, *L310;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void ActualiserDossiers();
    bool ferme_ = false;
};

// Shows the dialog modally on the board.
void ExecuterDlg109(model::TVardo& vd, QWidget* owner,
                    std::function<std::vector<std::string>()> vardosOuverts,
                    std::function<void(const std::string&)> ouvrirVardo);

} // namespace dialogs
