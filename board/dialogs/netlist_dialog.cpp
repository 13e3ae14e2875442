/*
 * Collects the choices for a netlist import and runs the import engine on the board in Vd. The
 * caller sets the format, the treatment and the board first; the first showing then merges these
 * with the stored control states. ParametrerFormat adapts the controls to the format and
 * treatment, and ends in ActualiserEtats, which settles the states that depend on the ticks and
 * copies the placement choices into fields. Importer takes all of it through Reglages, so the
 * engine never reads a control itself.
 */
#include "board/dialogs/netlist_dialog.h"

#include "board/dialogs/router_dialogs.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "platform/errors.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
using nets::TFormatNet;
using nets::TModeTraitement;

namespace {

std::string DossierNetlist() {
    return foundation::OptionDossierCourant().KV_RepNet;
}

// The netlist folder + the board's file name with that extension.
std::string FichierDuVardo(const model::TVardo& vd, const char* extension) {
    // The folder and the name are joined as plain text, so the folder setting has to end with a
    // separator. A board "carte.kv5" asked for ".cmp" gives the folder followed by "carte.cmp";
    // the board's own folder is dropped.
    return DossierNetlist() +
           std::filesystem::path(vd.FileName).filename().replace_extension(extension).string();
}

} // namespace

TDlg113::TDlg113(QWidget* owner) : QDialog(owner) {
    Cadre = render::CreerCadreDialogue(*this, "Dlg113", "Importer une netlist");
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TabProvenance"), "Provenance");
    QVBoxLayout* l = Disposition(p);
    Etiquette({p, l}, SansNom(), "Format");
    Combo1 = Liste({p, l}, Nom("Combo1"));
    Combo1->addItem(Q("Transfert depuis PELLATRO"));
    Combo1->addItem(Q("Netlist au format Calay"));
    CB2 = Case({p, l}, Nom("CB2"), "Fichier CMP créé par NetVardo");
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Traitement à réaliser");
    LNouveau = Etiquette(Dans(g), Nom("LNouveau"), "Placer les composants sur un nouveau vardo");
    LActualiser = Etiquette(Dans(g), Nom("LActualiser"), "Actualiser le vardo déjà existant");
    LSurCe = Etiquette(Dans(g), Nom("LSurCe"), "Sur ce vardo :");
    CB10 = Case(Dans(g), Nom("CB10"), "Supprimer toutes les pistes");
    CB11 = Case(Dans(g), Nom("CB11"), "Conserver les straps");
    CB12 = Case(Dans(g), Nom("CB12"), "Conserver les traversées");
    CB13 = Case(Dans(g), Nom("CB13"), "Conserver les trous de perçage");
    CB14 = Case(Dans(g), Nom("CB14"), "Conserver les composants hors netlist");

    p = PageDefilante(jpp, Nom("TabFichier"), "Fichier");
    l = Disposition(p);
    // Adds one file row (edit, browse button, editor button) to the page that p and l point to at
    // the time of the call, since both are captured by reference. The pointers come in by
    // reference too, so each call fills the member fields. A null nomL leaves out the label.
    auto ligne = [&](QLabel*& etiquette, const char* nomL, QLineEdit*& e, const char* nomE,
                     QPushButton*& parcourir, const char* nomB, QPushButton*& editer,
                     const char* nomSB) {
        if (nomL != nullptr)
            etiquette = Etiquette({p, l}, Nom(nomL));
        auto* h = new QHBoxLayout;
        e = Edition(p, Nom(nomE));
        parcourir = Bouton(p, Nom(nomB), "Parcourir...");
        editer = Bulle(Bouton(p, Nom(nomSB), "..."), "Editer le fichier");
        h->addWidget(e, 1);
        h->addWidget(parcourir);
        h->addWidget(editer);
        l->addLayout(h);
    };
    ligne(L1, "L1", Edit1, "Edit1", B1, "B1", SB1, "SB1");
    ligne(L2, "L2", Edit2, "Edit2", B3, "B3", SB2, "SB2");
    CB1 = Case({p, l}, Nom("CB1"), "Utiliser un fichier correspondance COR");
    QLabel* sansEtiquette = nullptr;
    // The check box just above serves as the caption of this row, hence no label.
    ligne(sansEtiquette, nullptr, Edit3, "Edit3", B5, "B5", SB3, "SB3");
    Edit3->setEnabled(false);

    // The page is kept in a field because ParametrerFormat hides it when an existing board is
    // updated.
    TabPlacement = p = PageDefilante(jpp, Nom("TabPlacement"), "Placement");
    l = Disposition(p);
    RB1 = Radio({p, l}, Nom("RB1"), "Sur la feuille entière");
    RB2 = Radio({p, l}, Nom("RB2"), "Sur un circuit de dimensions fixées:");
    SN1 = Nombre({p, l}, Nom("SN1"), {"Largeur", "mm", 0, 100000, 5, 0, 100});
    SN2 = Nombre({p, l}, Nom("SN2"), {"Hauteur", "mm", 0, 100000, 5, 0, 160});
    RB3 = Radio({p, l}, Nom("RB3"), "Sur un circuit de dimensions calculées automatiquement", true);
    CB3 = Case({p, l}, Nom("CB3"), "Respecter la position du symbole d'origine");
    CB4 = Case({p, l}, Nom("CB4"), "Placer automatiquement les bordures", true);

    CBJournal = Bulle(Case(this, Nom("CBJournal"), "Journal"), "Afficher le journal à la fin");
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    BtnImporter = Bouton(this, Nom("BtnImporter"), "Importer");
    BtnImporter->setDefault(true);
    BtnQuitter = Bouton(this, Nom("BtnQuitter"), "Quitter Korvalin");
    render::DisposerDialogue(*this, Cadre, {BtnQuitter}, {BtnImporter, BtnCancel, BtnHelp});
    if (auto* boutons = qobject_cast<QBoxLayout*>(layout()))
        boutons->insertWidget(1, CBJournal);

    connect(BtnImporter, &QPushButton::clicked, this, [this] { Importer(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_netlist"); });
    connect(BtnQuitter, &QPushButton::clicked, this, [this] {
        reject();
        if (Quitter)
            Quitter();
    });
    // The activated signal comes only from a user's choice, not from setCurrentIndex; this is why
    // FormShow calls ParametrerFormat itself after setting the index.
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        Format = i == 1 ? TFormatNet::callay : TFormatNet::traplh;
        ParametrerFormat();
    });
    connect(B1, &QPushButton::clicked, this, [this] {
        Parcourir(Edit1, Format == TFormatNet::callay ? "Fichier composant CMP (*.cmp)"
                                                      : "Fichier de transfert TRA (*.tra)");
        // The two Calay files are taken to share a name: choosing "carte.cmp" proposes "carte.net"
        // in the same folder.
        if (Format == TFormatNet::callay && !Edit1->text().isEmpty())
            Edit2->setText(
                Q(std::filesystem::path(Texte(Edit1)).replace_extension(".net").string()));
    });
    connect(B3, &QPushButton::clicked, this, [this] { Parcourir(Edit2, "Netlist NET (*.net)"); });
    connect(B5, &QPushButton::clicked, this,
            [this] { Parcourir(Edit3, "Fichier de correspondance STF (*.stf)"); });
    // The init capture copies the pointer under a name of its own, because a structured binding
    // cannot be captured directly in C++17. The path is read at the click, so the editor gets the
    // text as it then stands.
    for (auto [b, e] : {std::pair{SB1, Edit1}, std::pair{SB2, Edit2}, std::pair{SB3, Edit3}})
        connect(b, &QPushButton::clicked, this,
                [e = e] { foundation::EditerFichier(model::OptionCourante().Editeur, Texte(e)); });
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{RB1, RB2, RB3, CB1, CB2, CB3, CB4})
        connect(b, &QAbstractButton::toggled, this, [this] { ActualiserEtats(); });

    Edit3->setText(Q(DossierNetlist() + "standart.cor"));
    ActualiserEtats();
}

TDlg113::~TDlg113() {
    render::FermerDialogue(*this, ferme_);
}

// The destructor makes the same call with the same flag, so a dialog destroyed without having been
// closed goes through it as well.
void TDlg113::done(int r) {
    render::FermerDialogue(*this, ferme_);
    QDialog::done(r);
}

void TDlg113::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing sets the form up; hiding and showing it again keeps what the user has
    // entered.
    if (!montre_) {
        montre_ = true;
        FormShow();
    }
}

// A cancelled file choice returns an empty name and leaves the edit as it was.
void TDlg113::Parcourir(QLineEdit* e, const char* filtre) {
    const QString f = QFileDialog::getOpenFileName(this, {}, Q(DossierNetlist()), Q(filtre));
    if (!f.isEmpty())
        e->setText(f);
}

void TDlg113::FormShow() {
    // What the caller put in the file edits stands over the stored states.
    const QString e1 = Edit1->text(), e2 = Edit2->text();
    // Saved along with the two file names, before the stored states and ParametrerFormat can
    // overwrite what the caller set.
    const bool cb2 = CB2->isChecked();
    if (ModeTraitement != TModeTraitement::tNew_pl)
        LireEtatsDlg(*this);
    // The caller's Format decides the list's row, whatever row the stored states selected.
    Combo1->setCurrentIndex(Format == TFormatNet::callay ? 1 : 0);
    const bool actualiser = ModeTraitement == TModeTraitement::tAct;
    LNouveau->setEnabled(!actualiser);
    for (QWidget* w :
         std::initializer_list<QWidget*>{LActualiser, LSurCe, CB10, CB11, CB12, CB13, CB14})
        w->setEnabled(actualiser);
    SN1->SetValeurParDefaut({100, true});
    SN2->SetValeurParDefaut({160, true});
    // Must run before the caller's names are put back: when updating a board it fills the edits
    // with names made from the board's file name.
    ParametrerFormat();
    if (!e1.isEmpty()) {
        Edit1->setText(e1);
        Edit2->setText(e2);
        // The tick stays if either the caller or the stored states set it. Without a first file
        // name from the caller, neither its second name nor its tick is put back.
        CB2->setChecked(cb2 || CB2->isChecked());
    }
    // Done after ParametrerFormat, which changes the visibility of the placement page only while
    // FInitTV is still false.
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->AvecTreeView(Cadre.TV);
    foundation::ChargerGlypheBouton(BtnCancel, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    ActualiserEtats();
}

void TDlg113::ParametrerFormat() {
    const bool calay = Format == TFormatNet::callay;
    const bool actualiser = ModeTraitement == TModeTraitement::tAct;
    if (calay) {
        L1->setText(Q("Fichier CMP ( composant )"));
        L2->setText(Q("Fichier NET ( connexion )"));
        // This box is disabled for Calay; left ticked, it would still make ActualiserEtats lock
        // the placement on RB3, with no way for the user to release it.
        CB3->setChecked(false);
        CB1->setChecked(false);
        if (actualiser && Vd != nullptr) {
            Edit1->setText(Q(FichierDuVardo(*Vd, ".cmp")));
            Edit2->setText(Q(FichierDuVardo(*Vd, ".net")));
        }
    } else {
        L1->setText(Q("Fichier TRA ( transfert )"));
        L2->setText(Q("Non utilisé"));
        // When a board is updated, a change of format replaces the name in the edit with the
        // board's own.
        if (actualiser && Vd != nullptr)
            Edit1->setText(Q(FichierDuVardo(*Vd, ".tra")));
    }
    L2->setEnabled(calay);
    // Disabling CB1 also switches off the correspondence row, but only through the ActualiserEtats
    // call at the end, as enabling or disabling a button emits no toggled signal.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, B3, SB2, CB2, CB1})
        w->setEnabled(calay);
    CB3->setEnabled(!calay);
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->setTabVisible(Cadre.JPP->indexOf(TabPlacement), !actualiser);
    ActualiserEtats();
}

void TDlg113::ActualiserEtats() {
    // Pla3 is also the result when none of the three buttons is checked.
    ModePlacement = RB1->isChecked()   ? model::TPlacementNetlist::Pla1
                    : RB2->isChecked() ? model::TPlacementNetlist::Pla2
                                       : model::TPlacementNetlist::Pla3;
    SN1->SetEnabled(RB2->isChecked());
    SN2->SetEnabled(RB2->isChecked());
    PlacerBordure = CB4->isChecked();
    RespecterPosition = CB3->isChecked();
    RB1->setEnabled(!RespecterPosition);
    RB2->setEnabled(!RespecterPosition);
    // Checking RB3 emits toggled and so re-enters this method. The inner call finds RB3 checked,
    // sets ModePlacement to Pla3 and stops there, so the recursion ends after the change and the
    // mode is right although it was computed above.
    if (RespecterPosition && !RB3->isChecked())
        RB3->setChecked(true);
    // Both tests are needed, since a disabled box keeps its tick.
    const bool cor = CB1->isChecked() && CB1->isEnabled();
    Edit3->setEnabled(cor);
    B5->setEnabled(cor);
    SB3->setEnabled(cor);
}

// Ticks are filtered by format and treatment, because disabled boxes keep theirs. For example,
// CB10 ticked from an earlier update gives false when the treatment is tNew_child, and CB3 counts
// only outside the Calay format.
nets::TReglagesNetlist TDlg113::Reglages() const {
    nets::TReglagesNetlist r;
    r.Format = Format;
    r.ModeTraitement = ModeTraitement;
    r.ModePlacement = ModePlacement;
    const bool calay = Format == TFormatNet::callay;
    r.CB1 = calay && CB1->isChecked();
    r.CB2 = calay && CB2->isChecked();
    r.CB3 = !calay && CB3->isChecked();
    r.CB4 = CB4->isChecked();
    const bool actualiser = ModeTraitement == TModeTraitement::tAct;
    r.CB10 = actualiser && CB10->isChecked();
    r.CB11 = actualiser && CB11->isChecked();
    r.CB12 = actualiser && CB12->isChecked();
    r.CB13 = actualiser && CB13->isChecked();
    r.CB14 = actualiser && CB14->isChecked();
    r.CBJournal = CBJournal->isChecked();
    r.Fichier1 = Texte(Edit1);
    r.Fichier2 = calay ? Texte(Edit2) : std::string();
    // Tests the filtered r.CB1, not the box, so r.CB1 has to be filled first; a transfer file
    // never carries a correspondence file along.
    r.Fichier3 = r.CB1 ? Texte(Edit3) : std::string();
    r.Largeur = SN1->ValeurI();
    r.Hauteur = SN2->ValeurI();
    r.Bibliotheques = Bibliotheques;
    return r;
}

bool TDlg113::Importer() {
    if (Vd == nullptr)
        return false;
    // The sizes matter only for the fixed rectangle, so a bad width or height does not block the
    // other two placements. A bad width stops the test before the height is looked at.
    if (RB2->isChecked() && (!SN1->ValeurValide(true) || !SN2->ValeurValide(true)))
        return false;
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The settings are taken anew for each run, so changes made after a failed attempt count
        // in the next one.
        Import.Reglages() = Reglages();
        ok = Import.Importer(*Vd);
    } catch (const std::exception& e) {
        // Qt stacks override cursors, so each exit needs its own restore; here it comes before the
        // message so that the box does not show the wait cursor.
        QApplication::restoreOverrideCursor();
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (ok)
        accept();
    return ok;
}

} // namespace dialogs
