/*
 * Imports a CAD drawing as a footprint: the user opens a file, ticks layers and sets the
 * conversion, and the result goes to a new footprint window. OuvrirDessin loads FichierCAD into
 * FsgCADImage_Apercu and fills the layer list; OK converts that drawing into the component C,
 * which CreerFenetreImport then copies. FichierCAD has to be set before the dialog is shown, since
 * the first show opens it. CalqueCAD carries the layer choice to the conversion, and a batch
 * conversion uses the same settings and the same C.
 */
#include "footprint/editor/cad_dialog.h"

#include "footprint/cad/cad_batch.h"
#include "footprint/cad/cad_file.h"
#include "footprint/designer_options.h"
#include "footprint/editor/cad_navigator.h"
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/ui/choice_controls.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/toolbar_items.h"
#include "foundation/ui/wait_window.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTreeWidget>

#include <filesystem>

namespace footprint {

namespace fs = std::filesystem;
using namespace foundation::kit;
using foundation::TBoutonsMessage;
using foundation::TSaisieNombre;
using foundation::TTypeMessage;

namespace {

constexpr const char* kCaption = "Importer un fichier DXF / DWG: ";
constexpr const char* kAucunCalque = "Il faut sélectionner au minimum un calque.";
constexpr int kLargeurCalques = 219;

std::string CheminDlg() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

// Ends with a slash so that it can be used as a folder: "/plans/a.dxf" gives "/plans/".
std::string DossierDe(const std::string& fichier) {
    return fs::path(fichier).parent_path().string() + "/";
}

} // namespace

// Builds a Qt filter string, where ";;" separates the entries and a space separates the patterns
// inside one. The first entry takes every extension in the table.
std::string FiltreFichiersCAO() {
    std::string tous;
    for (std::string_view e : cad::kExtensionsCAD)
        tous += (tous.empty() ? "*" : " *") + std::string(e);
    std::string hpgl;
    // The HPGL extensions are the fourteen at indexes 2 to 15 of the table, so adding or moving an
    // entry there means changing these bounds.
    for (size_t i = 2; i <= 15; ++i)
        hpgl += (hpgl.empty() ? "*" : " *") + std::string(cad::kExtensionsCAD[i]);
    return "Fichier graphique (" + tous +
           ");;Fichier graphique DXF (*.dxf);;Fichier graphique "
           "DWG (*.dwg);;Fichier graphique HPGL (" +
           hpgl + ");;Fichier graphique SVG (*.svg);;Fichier graphique CGM (*.cgm)";
}

// dossierCAO_ points to the caller's string when there is one, so the folder last used goes back
// to the caller; that string must outlive the dialog. Without one it points to the dialog's own
// member.
TDlgCAD::TDlgCAD(QWidget* owner, std::string* dossierCAO)
    : QDialog(owner), C(std::make_unique<model::TComposant>()),
      dossierCAO_(dossierCAO != nullptr ? dossierCAO : &dossierPropre_) {
    setObjectName("DlgCAD");
    setWindowTitle("Importer un fichier DXF ou DWG");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Kept in a function member so that the question can be replaced. SauverCommeTexte takes an
    // empty answer to mean that nothing is to be saved.
    DemanderFichierTexte = [](QWidget* parent, const std::string& propose) {
        return foundation::DemanderFichierSauver(parent, propose, DossierDe(propose),
                                                 "Fichier texte TXT (*.txt)", "txt");
    };
    // The dialog's own wait window, which its long work shows.
    attente_ = std::make_unique<foundation::TWait>(CheminDlg());
    // The wait window in use before is remembered, and the destructor puts it back.
    attenteAvant_ = foundation::DefinirFenetreAttente(attente_.get());

    auto* tv = Nomme(new QTreeWidget(this), Nom("TV"));
    tv->setFixedWidth(120);
    JPP = Nomme(new foundation::TJppPageControl(this), Nom("JPP"));
    CreerApercu();
    CreerAvance();
    CreerInformation();
    JPP->SetWidthOnglet();
    JPP->AvecTreeView(tv);

    auto* principal = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    haut->addWidget(tv);
    haut->addWidget(JPP, 1);
    principal->addLayout(haut, 1);
    auto* rangee = new QHBoxLayout;
    BitBtnDXF = Bouton(this, Nom("BitBtnDXF"), "Ouvrir ( DXF / DWG )");
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    BtnOK->setDefault(true);
    rangee->addWidget(BitBtnDXF);
    rangee->addStretch();
    for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp})
        rangee->addWidget(b);
    principal->addLayout(rangee);
    resize(820, 560);

    connect(BitBtnDXF, &QPushButton::clicked, this, [this] { BitBtnDXFClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(1, "Dlg_ImporterDXF"); });
}

TDlgCAD::~TDlgCAD() {
    // Writing the settings can throw, and an exception leaving a destructor would end the program,
    // so it ends in a message here.
    try {
        foundation::EcrireDlgIni(this, CheminDlg(), false);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
    // Done in the destructor's body, while attente_ still exists: the members are destroyed
    // afterwards, and the wait window in use must not be one that is gone.
    foundation::DefinirFenetreAttente(attenteAvant_);
}

void TDlgCAD::CreerApercu() {
    QWidget* p = Page(JPP, Nom("TabApercu"), "Aperçu");
    auto* l = new QHBoxLayout(p);
    PanDXF = Nomme(new QFrame(p), Nom("PanDXF"));
    PanDXF->setFrameShape(QFrame::Panel);
    PanDXF->setFrameShadow(QFrame::Sunken);
    FsgPaintBox = new TNavigateurCAO(PanDXF);
    auto* lDxf = new QVBoxLayout(PanDXF);
    lDxf->setContentsMargins(0, 0, 0, 0);
    lDxf->addWidget(FsgPaintBox);
    l->addWidget(PanDXF, 1);

    PanelCalque = Nomme(new QFrame(p), Nom("PanelCalque"));
    PanelCalque->setFixedWidth(kLargeurCalques);
    QVBoxLayout* lc = Disposition(PanelCalque);
    lc->setContentsMargins(0, 0, 0, 0);
    LabNbCalque = Etiquette({PanelCalque, lc}, Nom("LabNbCalque"), "Nombre: ");
    CLBCalque = Nomme(new foundation::TCheckListBox(PanelCalque), Nom("CLBCalque"));
    CLBCalque->setFixedWidth(kLargeurCalques);
    lc->addWidget(CLBCalque, 1);
    LabNbSelection = Etiquette({PanelCalque, lc}, Nom("LabNbSelection"), "[ 0 ]");
    // Two rows of two buttons.
    const auto rangee = [&](QPushButton*& a, const char* na, const char* ta, QPushButton*& b,
                            const char* nb, const char* tb) {
        auto* r = new QHBoxLayout;
        a = Bouton(PanelCalque, Nom(na), ta);
        b = Bouton(PanelCalque, Nom(nb), tb);
        r->addWidget(a);
        r->addWidget(b);
        lc->addLayout(r);
    };
    rangee(BtnPlus, "BtnPlus", "++", BtnMoins, "BtnMoins", "--");
    rangee(BtnTous, "BtnTous", "Tous", BtnAucun, "BtnAucun", "Aucun");
    l->addWidget(PanelCalque);

    // Sent for a change to a single row, so code that changes many rows blocks the list's signals
    // and updates once at the end.
    connect(CLBCalque, &QListWidget::itemChanged, this, [this] { CalquesChanges(); });
    connect(BtnTous, &QPushButton::clicked, this, [this] { CocherTout(true); });
    connect(BtnAucun, &QPushButton::clicked, this, [this] { CocherTout(false); });
    connect(BtnPlus, &QPushButton::clicked, this, [this] { Elargir(); });
    connect(BtnMoins, &QPushButton::clicked, this, [this] { Retrecir(); });
}

void TDlgCAD::CreerAvance() {
    QWidget* p = PageDefilante(JPP, Nom("TabAvance"), "Avancé");
    const TColonnes cols = DeuxColonnes(Disposition(p));
    // Shared settings for fields of the same kind; Avec completes them with a caption and a value.
    // The factors are in hundredths of a millimetre per drawing unit, so 100 makes one unit 1 mm
    // and 50 makes it 0.5 mm.
    const TReglageNombre facteur{"", "", 1, 5000, 10, 0, {}, 90};
    const TReglageNombre mm{"", "mm", -100, 100, 0.1, 2, {}, 90};
    const TReglageNombre rayon{"", "mm", 0, 10000, 1, 2, {}, 90};
    const TReglageNombre parties{"", "", 1, 500, 1, 0, {}, 90};

    QGroupBox* g = GroupeVertical({p, cols.Gauche}, SansNom(), "Facteur de conversion");
    SNCD = Nombre(Dans(g), Nom("SNCD"), facteur.Avec("Dessin", 100));
    SNCT = Nombre(Dans(g), Nom("SNCT"), facteur.Avec("Texte", 50));
    CBC = Case(Dans(g), Nom("CBC"), "Utiliser un facteur de conversion unique");

    g = GroupeVertical({p, cols.Gauche}, SansNom(), "Textes");
    CBDecT = Case(Dans(g), Nom("CBDecT"), "Décaler les textes");
    SNTX = Nombre(Dans(g), Nom("SNTX"), mm.Avec("Décalage X", 0));
    SNTY = Nombre(Dans(g), Nom("SNTY"), mm.Avec("Décalage Y", 0));
    CBNoirT = Case(Dans(g), Nom("CBNoirT"), "Mettre les textes en noir");
    CBTRes = Case(Dans(g), Nom("CBTRes"), "Utiliser la résolution maximale ( Taille )");

    g = GroupeVertical({p, cols.Gauche}, SansNom(), "Contours");
    CBNoirC = Case(Dans(g), Nom("CBNoirC"), "Mettre les contours en noir");
    SNSp = Nombre(Dans(g), Nom("SNSp"), parties.Avec("Splines", 24));
    SNEl = Nombre(Dans(g), Nom("SNEl"), parties.Avec("Ellipses", 24));

    g = GroupeVertical({p, cols.Droite}, SansNom(), "Arcs de cercle");
    CBArcR = Case(Dans(g), Nom("CBArcR"), "Ne pas importer si le rayon dépasse");
    SNArcR = Nombre(Dans(g), Nom("SNArcR"), rayon.Avec("Rayon max", 1000));
    CBArcA = Case(Dans(g), Nom("CBArcA"), "Ne pas importer si l'angle est inférieur à");
    SNArcA = Nombre(Dans(g), Nom("SNArcA"), TReglageNombre{"Angle min", "°", 0, 360, 1, 2, 5, 90});

    g = GroupeVertical({p, cols.Droite}, SansNom(), "Cercles");
    CBCercle = Case(Dans(g), Nom("CBCercle"), "Ne pas importer si le rayon dépasse");
    SNCercle = Nombre(Dans(g), Nom("SNCercle"), rayon.Avec("Rayon max", 1000));

    g = GroupeVertical({p, cols.Droite}, SansNom(), "Conversion par lot");
    Etiquette(Dans(g), SansNom(), "Abréviation");
    EditAbr = Edition(Dans(g), Nom("EditAbr"));
    EditAbr->setText("Abr");
    CBConv2 = Case(Dans(g), Nom("CBConv2"), kCaptionConv2);
    CBConv3 = Case(Dans(g), Nom("CBConv3"), kCaptionConv3);
    BtnConversionLot = Bouton(Dans(g), Nom("BtnConversionLot"), kCaptionConversionLot);
    BitBtn4 = Bouton(Dans(g), Nom("BitBtn4"), "Journal");

    // These five boxes decide which fields are enabled. A new box of this kind needs its case in
    // ActualiserActivation and in Valider as well.
    for (QCheckBox* c : {CBC, CBDecT, CBArcR, CBArcA, CBCercle})
        connect(c, &QCheckBox::toggled, this, [this] { ActualiserActivation(); });
    connect(BtnConversionLot, &QPushButton::clicked, this, [this] { ConversionParLot(); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [] { foundation::HTMLJournal().AfficherALaFin(); });
}

void TDlgCAD::CreerInformation() {
    QWidget* p = PageDefilante(JPP, Nom("TabInformation"), "Information");
    QVBoxLayout* l = Disposition(p);
    for (const char* t :
         {"Seules les entités des calques cochés dans l'aperçu sont importées.",
          "Les facteurs de conversion donnent le nombre de centièmes de mm",
          "par unité du dessin ( 100: une unité vaut 1 mm ).",
          "Les points, cotes, hachures, images et textes multilignes ne sont pas importés.",
          "La conversion par lot traite chaque fichier DXF / DWG du dossier",
          "et de ses sous-dossiers, et écrit un fichier CPS à côté de chacun."})
        Etiquette({p, l}, SansNom(), t);
    LabTousCalques = Etiquette({p, l}, Nom("LabTousCalques"), "( Tous les calques )");
    BtnTxt = Bouton({p, l}, Nom("BtnTxt"), "Sauver comme texte");
    connect(BtnTxt, &QPushButton::clicked, this, [this] { SauverCommeTexte(); });
}

void TDlgCAD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!montre_) {
        montre_ = true;
        FormShow();
    }
}

void TDlgCAD::FormShow() {
    // Set here as well as in showEvent, so that a direct call before the dialog is shown is not
    // followed by a second one.
    montre_ = true;
    // The stored settings come first, because the enabled fields depend on the boxes they tick.
    // ActualiserActivation is then called directly, since a box whose state did not change sends
    // no signal.
    foundation::LireDlgIni(this, CheminDlg(), false);
    foundation::ChargerGlyphesFiche(this);
    SNCD->SetValeursHint(1);
    SNCT->SetValeursHint(1);
    SNTX->SetValeursHint(0);
    SNTY->SetValeursHint(0);
    SNSp->SetValeursHint(24);
    SNEl->SetValeursHint(24);
    ActualiserActivation();
    ConversionParLot_DernierFichier.clear();
    // Hidden until a drawing with layers has been opened; RemplirCalques shows both again.
    PanelCalque->setVisible(false);
    LabTousCalques->setVisible(false);
    OuvrirDessin(FichierCAD);
}

void TDlgCAD::ActualiserActivation() {
    SNCT->setEnabled(!CBC->isChecked());
    SNTX->setEnabled(CBDecT->isChecked());
    SNTY->setEnabled(CBDecT->isChecked());
    SNArcR->setEnabled(CBArcR->isChecked());
    SNArcA->setEnabled(CBArcA->isChecked());
    SNCercle->setEnabled(CBCercle->isChecked());
}

// Returns false without a message for an empty name, a missing file, an unknown extension or a
// reader that gives no drawing. An exception from the reader is shown as a warning.
bool TDlgCAD::OuvrirDessin(const std::string& fichier) {
    FichierCAD = fichier;
    if (fichier.empty() || !platform::FichierExiste(fichier) || cad::IndexExtensionCAD(fichier) < 0)
        return false;
    std::unique_ptr<cad::TDessin> d;
    try {
        d = cad::OuvrirDessin(fichier);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), TTypeMessage::Avertissement);
        return false;
    }
    if (!d)
        return false;
    setWindowTitle(QString::fromStdString(kCaption + fichier));
    // The navigator is given a plain pointer to the drawing, so it has to let go of the old one
    // before the assignment below destroys it.
    FsgPaintBox->Charger(nullptr);
    FsgCADImage_Apercu = std::move(d);
    // Matches the list, whose rows RemplirCalques adds ticked.
    for (cad::TCalque& c : FsgCADImage_Apercu->Calques)
        c.Visible = true;
    RemplirCalques();
    FsgPaintBox->Charger(FsgCADImage_Apercu.get());
    return true;
}

// Needs a loaded drawing, as the pointer is used without a test. Row i of the list stands for
// Calques[i]; CalquesChanges and CalquesCoches rely on that order.
void TDlgCAD::RemplirCalques() {
    const cad::TDessin& d = *FsgCADImage_Apercu;
    // A drawing without layers leaves Present false, and OK then asks for no selection.
    CalqueCAD.Present = !d.Calques.empty();
    CalqueCAD.Nb = static_cast<int>(d.Calques.size());
    // Without this, filling the list could run CalquesChanges while it is half filled and hide
    // layers that have no row yet.
    const QSignalBlocker bloque(CLBCalque);
    CLBCalque->clear();
    for (const std::string& l : cad::LignesCalques(d))
        CLBCalque->AddItem(QString::fromStdString(l), true);
    LabNbCalque->setText(QString::fromStdString("Nombre: " + std::to_string(CalqueCAD.Nb)));
    PanelCalque->setVisible(CalqueCAD.Present);
    LabTousCalques->setVisible(CalqueCAD.Present);
    MontrerSelection();
}

// Counts the ticked rows afresh rather than adjusting a total, so it is right after a single click
// and after a bulk change alike.
void TDlgCAD::MontrerSelection() {
    int n = 0;
    for (int i = 0; i < CLBCalque->count(); ++i)
        n += CLBCalque->Checked(i) ? 1 : 0;
    CalqueCAD.NbSelection = n;
    LabNbSelection->setText(QString::fromStdString("[ " + std::to_string(n) + " ]"));
}

void TDlgCAD::CalquesChanges() {
    if (FsgCADImage_Apercu) {
        auto& calques = FsgCADImage_Apercu->Calques;
        // Rows and layers are paired by index, and the loop stops at the shorter of the two, so it
        // cannot read past either.
        for (int i = 0; i < CLBCalque->count() && static_cast<size_t>(i) < calques.size(); ++i)
            calques[static_cast<size_t>(i)].Visible = CLBCalque->Checked(i);
    }
    FsgPaintBox->Actualiser();
    MontrerSelection();
}

void TDlgCAD::CocherTout(bool coche) {
    {
        // With signals on, ticking 40 rows could redraw the drawing 40 times. They are blocked for
        // the loop, and CalquesChanges is called once after it.
        const QSignalBlocker bloque(CLBCalque);
        for (int i = 0; i < CLBCalque->count(); ++i)
            CLBCalque->SetChecked(i, coche);
    }
    CalquesChanges();
}

// The panel's width is fixed: its maximum width is its width.
void TDlgCAD::Elargir() {
    // From the starting 219 the panel grows by 50 a click through 269, 319 and 369 to 419, where
    // the test stops it. The last step may pass 400 because the test comes before the addition.
    if (PanelCalque->maximumWidth() >= 400)
        return;
    PanelCalque->setFixedWidth(PanelCalque->maximumWidth() + 50);
    CLBCalque->setFixedWidth(CLBCalque->maximumWidth() + 50);
}

void TDlgCAD::Retrecir() {
    // From 219 the panel shrinks to 169 and then 119; 169 itself still passes the test, 119 does
    // not. Panel and list change by the same amount, so they keep the same width.
    if (PanelCalque->maximumWidth() < 169)
        return;
    PanelCalque->setFixedWidth(PanelCalque->maximumWidth() - 50);
    CLBCalque->setFixedWidth(CLBCalque->maximumWidth() - 50);
}

// Takes the names from the drawing's layers, not from the text of the rows. The result is empty
// both when no drawing is loaded and when no row is ticked.
std::vector<std::string> TDlgCAD::CalquesCoches() const {
    std::vector<std::string> r;
    if (!FsgCADImage_Apercu)
        return r;
    const auto& calques = FsgCADImage_Apercu->Calques;
    for (int i = 0; i < CLBCalque->count() && static_cast<size_t>(i) < calques.size(); ++i)
        if (CLBCalque->Checked(i))
            r.push_back(calques[static_cast<size_t>(i)].Nom);
    return r;
}

// Reads every field, including disabled ones, and passes the boxes along with them, so whoever
// uses the settings has to look at the box before the value it governs.
TReglagesCAD TDlgCAD::Reglages() const {
    TReglagesCAD r;
    r.SNCD = SNCD->ValeurI();
    r.SNCT = SNCT->ValeurI();
    r.CBC = CBC->isChecked();
    r.CBDecT = CBDecT->isChecked();
    r.SNTX = SNTX->ValeurR();
    r.SNTY = SNTY->ValeurR();
    r.CBNoirT = CBNoirT->isChecked();
    r.CBNoirC = CBNoirC->isChecked();
    r.SNSp = SNSp->ValeurI();
    r.SNEl = SNEl->ValeurI();
    r.CBArcR = CBArcR->isChecked();
    r.SNArcR = SNArcR->ValeurR();
    r.CBArcA = CBArcA->isChecked();
    r.SNArcA = SNArcA->ValeurR();
    r.CBCercle = CBCercle->isChecked();
    r.SNCercle = SNCercle->ValeurR();
    r.CBTRes = CBTRes->isChecked();
    return r;
}

// Checks the fields in use and stops at the first invalid one. A field whose option is off is left
// out, so a bad value in a disabled field does not block OK or the batch.
bool TDlgCAD::Valider() {
    std::vector<TSaisieNombre*> a = {SNCD};
    if (!CBC->isChecked())
        a.push_back(SNCT);
    a.push_back(SNSp);
    a.push_back(SNEl);
    if (CBDecT->isChecked()) {
        a.push_back(SNTX);
        a.push_back(SNTY);
    }
    if (CBArcR->isChecked())
        a.push_back(SNArcR);
    if (CBArcA->isChecked())
        a.push_back(SNArcA);
    if (CBCercle->isChecked())
        a.push_back(SNCercle);
    for (TSaisieNombre* sn : a)
        if (!sn->ValeurValide(true))
            return false;
    return true;
}

void TDlgCAD::OK() {
    if (!Valider())
        return;
    // The ticked layers go into CalqueCAD before the conversion, which receives it below.
    if (CalqueCAD.Present) {
        std::vector<std::string> l = CalquesCoches();
        if (l.empty()) {
            foundation::AfficherMessage(kAucunCalque, TTypeMessage::Avertissement);
            return;
        }
        CalqueCAD.Liste = std::move(l);
    }
    // The batch also converts into C, so when the open file is the last one it converted, C is
    // kept as the batch left it. The test for an empty name is needed because two empty names
    // would compare equal and skip the clearing.
    if (FichierCAD != ConversionParLot_DernierFichier || FichierCAD.empty()) {
        // C may still hold part of an earlier attempt, since the dialog stays open when a
        // conversion fails. Without a drawing, C stays empty.
        C->Clear();
        C->AssignAutre(model::TComposant());
        if (FsgCADImage_Apercu) {
            const TReglagesCAD r = Reglages();
            TConversionCAD conversion(r, CalqueCAD);
            try {
                conversion.Convertir(*FsgCADImage_Apercu, *C, FichierCAD, false, true);
            } catch (const std::exception& e) {
                foundation::AfficherMessage(e.what(), TTypeMessage::Erreur);
                return;
            }
        }
    }
    // A warning and nothing more: the import is accepted whatever the number of objects.
    if (C->IsDessinComplexe())
        foundation::AfficherMessage(
            "Cette empreinte comporte beaucoup de contours.\r\rNombre de contours: " +
                std::to_string(C->LCo.Count()) + "\r" + "Nombre d'arcs de cercles" + ": " +
                std::to_string(C->LAr.Count()) + "\r" + "Nombre de contours fermés" + ": " +
                std::to_string(C->LZo.Count()) + "\r\r" +
                "Il est conseillé de réduire ce nombre pour augmenter" + "\r" +
                "la vitesse d'affichage dans Korvalin" + ".",
            TTypeMessage::Avertissement);
    accept();
}

void TDlgCAD::BitBtnDXFClick() {
    const std::vector<std::string> f = DialoguesFichier().Ouvrir(
        this, *dossierCAO_,
        "Fichier graphique DXF (*.dxf);;Fichier graphique DWG (*.dwg);;Fichier graphique HPGL "
        "(*.hpgl)",
        false);
    if (f.empty())
        return;
    // Forgets the batch result, so that choosing the same file again makes OK convert it with the
    // current settings.
    ConversionParLot_DernierFichier.clear();
    OuvrirDessin(f.front());
    *dossierCAO_ = DossierDe(f.front());
}

// Converts the drawings in the folder of the open file. Both checks come before any file is
// converted, so a missing layer or an invalid field stops the whole batch.
void TDlgCAD::ConversionParLot() {
    TParametresLot p;
    ConversionParLot_Dossier = DossierDe(FichierCAD);
    p.Dossier = ConversionParLot_Dossier;
    p.Abreviation = Texte(EditAbr);
    p.Informer = CBConv3->isChecked();
    p.MemesCalques = CBConv2->isChecked();
    // Stays true unless the ticked layers are to apply to every file; it then becomes false and
    // the list is handed over.
    CalqueCAD.InitCalqueCAD = true;
    if (CBConv2->isChecked() && CalqueCAD.Present) {
        std::vector<std::string> l = CalquesCoches();
        if (l.empty()) {
            foundation::AfficherMessage(kAucunCalque, TTypeMessage::Avertissement);
            return;
        }
        CalqueCAD.InitCalqueCAD = false;
        // Copied first, because the move on the next line leaves l without dependable contents.
        CalqueCAD.Liste = l;
        p.Calques = std::move(l);
    }
    if (!Valider())
        return;
    const TBilanLot b = footprint::ConvertirParLot(p, Reglages(), *C);
    // A batch that did not start leaves the name of the last converted file as it was.
    if (b.Lance)
        ConversionParLot_DernierFichier = b.DernierConverti;
}

void TDlgCAD::SauverCommeTexte() {
    if (!FsgCADImage_Apercu)
        return;
    cad::TOptionsParcours o;
    // Curves are cut into the same numbers of parts as the fields give for the import.
    o.PartiesSpline = SNSp->ValeurI();
    o.PartiesEllipse = SNEl->ValeurI();
    try {
        const std::string texte = cad::TexteEntites(*FsgCADImage_Apercu, o);
        // Proposes the drawing's own name with another extension: "/plans/a.dxf" gives
        // "/plans/a.txt".
        const std::string f =
            DemanderFichierTexte(this, fs::path(FichierCAD).replace_extension(".txt").string());
        if (f.empty())
            return;
        // The file is written before the editor chosen in the options is started on it.
        platform::EcrireOctetsFichier(f, texte);
        foundation::EditerFichier(OptionCourante().Editeur, f);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

// Returns a reference to one shared function, so that an assignment replaces the way the dialog is
// run. A replacement has to return QDialog::Accepted for the import to go on.
std::function<int(TDlgCAD&)>& ExecutionDlgCAD() {
    static std::function<int(TDlgCAD&)> f = [](TDlgCAD& dlg) { return dlg.exec(); };
    return f;
}

// Returns nullptr when the frame gives no window. The window is named after the drawing through
// FichierCPSDe.
TChild* CreerFenetreImport(TMDI& frame, const model::TComposant& c, const std::string& dessin) {
    TChild* fenetre = frame.CreerFenetre(1, FichierCPSDe(dessin));
    if (fenetre == nullptr)
        return nullptr;
    auto cp = std::make_unique<model::TComposant>();
    // The window gets a component of its own, because c belongs to the dialog, which is destroyed
    // when ImporterDessinCAO returns.
    c.DupliquerDans(*cp);
    fenetre->Cp = std::move(cp);
    foundation::TTaille t;
    fenetre->Cp->CalculerTaille(t, false);
    // The two origins go to opposite corners of the drawing: an extent from (-200, -100) to (300,
    // 400) gives Origine1 = (-200, -100) and Origine2 = (300, 400). Without a valid extent they
    // keep the window's own values.
    if (foundation::IsTailleValide(t)) {
        fenetre->Vue.Origine1 = {t.Xmin, t.Ymin};
        fenetre->Origine2 = {t.Xmax, t.Ymax};
    }
    fenetre->Redessiner();
    // Fitting the view makes sense when there is something to fit, so an empty component is left
    // out.
    if (!fenetre->Cp->IsVide())
        fenetre->Btn_VueEntier();
    return fenetre;
}

TChild* ImporterDessinCAO(TMDI& frame, const std::string& dessin) {
    TDlgCAD dlg(&frame, &frame.DossierCAO);
    // Set before the dialog runs, as its first show opens this file.
    dlg.FichierCAD = dessin;
    TChild* fenetre = nullptr;
    // The name is read back from the dialog because the user may have opened another drawing
    // there.
    if (ExecutionDlgCAD()(dlg) == QDialog::Accepted)
        fenetre = CreerFenetreImport(frame, *dlg.C, dlg.FichierCAD);
    // The title is restored after Cancel as well as after an import.
    frame.RetablirTitre();
    return fenetre;
}

} // namespace footprint
