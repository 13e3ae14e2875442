/*
 * Drives the main window: it reads a pack file, lists its lines, edits one line field by field and
 * saves the file after a change. The constructor builds and connects the controls, then loads the
 * settings; the first showing reopens the last pack. pack_.Lignes holds the data and LBPack
 * mirrors it row for row, so a change goes into pack_.Lignes, is saved, and reaches the list only
 * when the save succeeds; otherwise it is undone. ELigne is a working copy: the field buttons
 * alter it through EcrireChamp, and ModifierLigne or InsererLigne put it into the pack.
 */
#include "scene3d/ui/child.h"

#include "foundation/associations/file_associations.h"
#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_file.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/info_dialog.h"
#include "foundation/ui/translation_form.h"
#include "foundation/version.h"
#include "platform/file_bytes.h"
#include "scene3d/ui/footprint_browser.h"
#include "scene3d/ui/orbisk_translation.h"
#include "scene3d/ui/pack_line_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <charconv>

namespace scene3d {

namespace {

// The three slots are French, Spanish and English, in that order. Some texts, such as kVide and
// kDoubleClic, carry the English words in the Spanish slot too.
constexpr TTexte3 kSucces{"Succès", "Satisfactoriamente", "Success"};
constexpr TTexte3 kEchec{"Echec", "Fallado", "Failed"};
constexpr TTexte3 kTexteVide{"Le texte à chercher est vide !", "El texto a buscar esta vacio !",
                             "The text to find is empty !"};
constexpr TTexte3 kFinFichier{"Fin du fichier atteinte.", "Fin del archivo", "End of file."};
constexpr TTexte3 kNonTrouve{"Fichier non trouvé", "Archivo no encontrado", "File not found"};
constexpr TTexte3 kLecture{"Lecture", "Lectura", "Read"};
constexpr TTexte3 kEcriture{"Ecriture", "Escritura", "Writing"};
constexpr TTexte3 kAucuneLigne{"Aucune ligne sélectionnée", "Ninguna línea seleccionada",
                               "no line selected"};
constexpr TTexte3 kNonModifie{"non modifié", "No modificado", "not modified"};
constexpr TTexte3 kVide{"vide", "nothing", "nothing"};
constexpr TTexte3 kDoubleClic{"Double clicquer pour éditer", "Double click for edition",
                              "Double click for edition"};
constexpr TTexte3 kImagesNonTrouvees{"Images non trouvée: ", "Imagen no encontrado: ",
                                     "Images not found: "};
// The opening bracket stays unclosed here because RafraichirTitre appends the path of the pack and
// then " ]".
constexpr TTexte3 kTitre{"Orbisk - Analyse et visualisation des modèles 3D [ ",
                         "Orbisk - Analiza y visualiza modelos EAGLE3D & korvalin [ ",
                         "Orbisk - Pack file management [ "};
// Fields are separated by ":" and numbered from 0: the package name is field 0, the angle 14, the
// macro 31 and the last info text 33. EcrireChamp is called with these same numbers, so the
// template must keep its count of separators.
constexpr TTexte3 kNouvelleLigne{
    "Fichier_CPS:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Macro_PovRay:"
    "Info_DE:Info_FR ",
    "PackName:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Macro-PovrayName:"
    "DEinfo:SPN-ENG-FRInfo ",
    "PackName:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Macro-PovrayName:"
    "DEinfo:SPN-ENG-FRInfo "};
// The two answers described here are carried out by VerifierFichierDisque: Yes lets the pending
// change go on and overwrite the file, No reads the file again and stops the change.
constexpr TTexte3 kModifieDehors{
    "Un autre programme a modifié ce fichier pack depuis sa lecture.\r\r"
    "Oui : la liste affichée est écrite avec cette modification (les changements de l'autre "
    "programme sont perdus, le fichier précédent reste dans le \".bak\").\r"
    "Non : le fichier est relu, sans cette modification.",
    "Otro programa ha modificado este archivo pack desde su lectura.\r\r"
    "Sí: la lista mostrada se escribe con esta modificación (los cambios del otro programa se "
    "pierden, el archivo anterior queda en el \".bak\").\r"
    "No: el archivo se vuelve a leer, sin esta modificación.",
    "Another program changed this pack file since it was read.\r\r"
    "Yes: the list shown is written with this change (the other program's changes are lost, "
    "the previous file stays in the \".bak\").\r"
    "No: the file is read again, without this change."};
constexpr TTexte3 kRelu{"Relu après une modification extérieure",
                        "Releído tras una modificación exterior",
                        "Read again after an outside change"};
constexpr TTexte3 kAucunModele{"Aucun modèle 3D dans ce fichier pack",
                               "Ningún modelo 3D en este archivo pack",
                               "No 3D model in this pack file"};

// Background colours of the status line: this one for AfficherSucces, the next for AfficherEchec.
// The same string is also stored in the "etat" property of the label.
constexpr const char* kVert = "#00C000";
constexpr const char* kRouge = "#FF4040";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Field [00] in the Eagle mode: its parts at ";", a final ";" adding no
// empty part (an empty field is one empty part).
std::vector<std::string> Paquets(const std::string& champ) {
    // The result holds at least one part, whatever the input, because the first pass of the loop
    // pushes before it tests for the end.
    std::vector<std::string> parts;
    std::size_t debut = 0;
    while (true) {
        const std::size_t fin = champ.find(';', debut);
        parts.push_back(champ.substr(debut, fin == std::string::npos ? fin : fin - debut));
        if (fin == std::string::npos)
            break;
        // For "A;" this gives 2, the length of the text. substr still accepts a start equal to the
        // length and returns an empty part, so the loop needs no special case for a final
        // separator.
        debut = fin + 1;
    }
    // "A;B;" is cut into "A", "B" and "", and the last one is dropped. Only one empty part goes:
    // "A;;" keeps "A" and "". The size test keeps the single empty part of an empty field.
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    return parts;
}

// Accepts the text only when it is a number from its first to its last character: "-90" passes,
// "90x" fails because from_chars stops before the end, and " 90" or "+90" fail at once. The point
// is the decimal sign in any locale. The content of valeur counts only when the result is true,
// since "90x" still stores 90.
bool EstNombre(const std::string& texte, double& valeur) {
    if (texte.empty())
        return false;
    const char* fin = texte.data() + texte.size();
    const auto r = std::from_chars(texte.data(), fin, valeur);
    return r.ec == std::errc() && r.ptr == fin;
}

} // namespace

// Works in a fixed order: controls, layouts, connections, then the settings. LireReglages writes
// into the controls, so it has to come after they exist. No pack is read here; that waits for the
// first showEvent.
TChild::TChild(QWidget* parent) : QWidget(parent) {
    setObjectName("Child");
    setWindowTitle("Orbisk");

    // Language and program choice.
    auto* langue = new QGroupBox("Langue / Langage", this);
    langue->setObjectName("GBLangue");
    RBFrancais = foundation::Radio(langue, foundation::Nom("RBFrancais"), "Francais");
    RBSpanish = foundation::Radio(langue, foundation::Nom("RBSpanish"), "Spanish");
    RBEnglish = foundation::Radio(langue, foundation::Nom("RBEnglish"), "English");
    auto* ll = new QHBoxLayout(langue);
    for (QRadioButton* rb : {RBFrancais, RBSpanish, RBEnglish})
        ll->addWidget(rb);
    auto* logiciel = new QGroupBox("Logiciel", this);
    logiciel->setObjectName("GBLogiciel");
    RBKorvalin = foundation::Radio(logiciel, foundation::Nom("RBKorvalin"), "Korvalin");
    RBEagle = foundation::Radio(logiciel, foundation::Nom("RBEagle"), "Eagle");
    auto* lg = new QHBoxLayout(logiciel);
    lg->addWidget(RBKorvalin);
    lg->addWidget(RBEagle);

    // The pack files.
    auto* packs = new QGroupBox("Fichiers Pack", this);
    packs->setObjectName("GBPacks");
    BLireKvPack = foundation::Bouton(packs, foundation::Nom("BLireKvPack"), "Lire kv3d_pack.dat");
    BLireKvPack->setToolTip("Utilisé par korvalin 3D");
    BLireKvPackPerso = foundation::Bouton(packs, foundation::Nom("BLireKvPackPerso"), "Lire kv3d_packperso.dat");
    BLireKvPackPerso->setToolTip("Utilisé par Korvalin 3D");
    BLire3dPack = foundation::Bouton(packs, foundation::Nom("BLire3dPack"), "Lire 3dpack.dat");
    BLire3dPack->setToolTip("Utilisé par Eagle 3D");
    BLire3dUsrPac = foundation::Bouton(packs, foundation::Nom("BLire3dUsrPac"), "Lire 3dusrpac.dat");
    BLire3dUsrPac->setToolTip("Utilisé par Eagle 3D");
    BLireCePack = foundation::Bouton(packs, foundation::Nom("BLireCePack"), "Lire ce fichier Pack");
    EPack = foundation::Edition(packs, foundation::Nom("EPack"));
    BChoisirPack = foundation::Bouton(packs, foundation::Nom("BChoisirPack"), "...");
    BEditerPack = foundation::Bouton(packs, foundation::Nom("BEditerPack"), "Editer le fichier pack");
    BListeModeles = foundation::Bouton(packs, foundation::Nom("BListeModeles"), "Créer une liste des modèles 3D");
    auto* lp = new QGridLayout(packs);
    lp->addWidget(BLireKvPack, 0, 0);
    lp->addWidget(BLireKvPackPerso, 0, 1);
    lp->addWidget(BLire3dPack, 1, 0);
    lp->addWidget(BLire3dUsrPac, 1, 1);
    lp->addWidget(BLireCePack, 2, 0);
    auto* ce = new QHBoxLayout;
    ce->addWidget(EPack, 1);
    ce->addWidget(BChoisirPack);
    lp->addLayout(ce, 2, 1);
    lp->addWidget(BEditerPack, 3, 0);
    lp->addWidget(BListeModeles, 3, 1);

    // The search.
    auto* recherche = new QGroupBox("Recherche", this);
    recherche->setObjectName("GBRecherche");
    CBRecherche = new QComboBox(recherche);
    CBRecherche->setObjectName("CBRecherche");
    CBRecherche->setEditable(true);
    // Without NoInsert, Return in the box would add the typed text to its items. The items are the
    // search history, which Chercher alone extends, through reglages_.Historique.
    CBRecherche->setInsertPolicy(QComboBox::NoInsert);
    CBRecherche->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    CBRecherche->setMinimumWidth(160);
    BChercher = foundation::Bouton(recherche, foundation::Nom("BChercher"), "Chercher");
    BSuivant = foundation::Bouton(recherche, foundation::Nom("BSuivant"), "Suivant");
    // Stays disabled until ChercherSuivant finds a line, and is disabled again when the search
    // reaches the end of the pack.
    BSuivant->setEnabled(false);
    auto* bEffRecherche = foundation::Bouton(recherche, foundation::Nom("BEffRecherche"), "Effacer");
    auto* bCopRecherche = foundation::Bouton(recherche, foundation::Nom("BCopRecherche"), "Copier");
    auto* bColRecherche = foundation::Bouton(recherche, foundation::Nom("BColRecherche"), "Coller");
    auto* lr = new QHBoxLayout(recherche);
    lr->addWidget(CBRecherche, 1);
    for (QPushButton* b : {bCopRecherche, bColRecherche, BChercher, BSuivant, bEffRecherche}) {
        // The text width plus a small margin, in place of the wide default of a push button,
        // leaves the room of the row to the search box, which has the stretch.
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
        lr->addWidget(b);
    }

    // The list and the line.
    LBPack = new QListWidget(this);
    LBPack->setObjectName("LBPack");
    // Lets the view measure one row and use its height for the others, which keeps long packs
    // quick to lay out. It holds as long as the rows are single lines in one font.
    LBPack->setUniformItemSizes(true);
    LCompteur = foundation::Etiquette(this, foundation::Nom("LCompteur"), "");
    LNumLigne = foundation::Etiquette(this, foundation::Nom("LNumLigne"), "");
    BMonter = foundation::Bouton(this, foundation::Nom("BMonter"), "▲");
    BMonter->setToolTip("Monter la ligne sélectionnée");
    BDescendre = foundation::Bouton(this, foundation::Nom("BDescendre"), "▼");
    BDescendre->setToolTip("Descendre la ligne sélectionnée");
    auto* bPlus = foundation::Bouton(this, foundation::Nom("BPlus"), "+");
    auto* bMoins = foundation::Bouton(this, foundation::Nom("BMoins"), "-");
    ELigne = foundation::Edition(this, foundation::Nom("ELigne"));
    LChamp = foundation::Etiquette(this, foundation::Nom("LChamp"), "Champ:");
    LAngle = foundation::Etiquette(this, foundation::Nom("LAngle"), "?");
    BModifier = foundation::Bouton(this, foundation::Nom("BModifier"), "Modifier");
    BInserer = foundation::Bouton(this, foundation::Nom("BInserer"), "Insérer");
    BSupprimer = foundation::Bouton(this, foundation::Nom("BSupprimer"), "Supprimer");
    BNouv = foundation::Bouton(this, foundation::Nom("BNouv"), "nouv.");
    BRaz = foundation::Bouton(this, foundation::Nom("BRaz"), "raz");
    BCommenter = foundation::Bouton(this, foundation::Nom("BCommenter"), "//");
    BCommenter->setToolTip("Commenter la ligne ( Korvalin seulement )");

    // The fields of the line.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    auto* pageChamps = new QWidget;
    pageChamps->setObjectName("TSChamps");
    auto* lBoitier = foundation::Etiquette(pageChamps, foundation::Nom("LBoitier"), "[00] Boîtier");
    CBBoitier = new QComboBox(pageChamps);
    CBBoitier->setObjectName("CBBoitier");
    CBBoitier->setEditable(true);
    // In the Eagle mode the items of this box are written back as the packages of field 0, so
    // pressing Return must not add one by itself.
    CBBoitier->setInsertPolicy(QComboBox::NoInsert);
    LNbBoitiers = foundation::Etiquette(pageChamps, foundation::Nom("LNbBoitiers"), "");
    LNbBoitiers->hide();
    BModBoitier = foundation::Bouton(pageChamps, foundation::Nom("BModBoitier"), "Modifier");
    BChoisirBoitier = foundation::Bouton(pageChamps, foundation::Nom("BChoisirBoitier"), "Choisir...");
    BVireBoitier = foundation::Bouton(pageChamps, foundation::Nom("BVireBoitier"), "Vire...");
    BVireBoitier2 = foundation::Bouton(pageChamps, foundation::Nom("BVireBoitier2"), "Vire boîtier");
    auto* bEffBoitier = foundation::Bouton(pageChamps, foundation::Nom("BEffBoitier"), "Effacer");
    auto* bCopBoitier = foundation::Bouton(pageChamps, foundation::Nom("BCopBoitier"), "Copier");
    auto* bColBoitier = foundation::Bouton(pageChamps, foundation::Nom("BColBoitier"), "Coller");
    auto* lAngles = foundation::Etiquette(pageChamps, foundation::Nom("LAngles"), "[14] Angle");
    QPushButton* angles[4];
    // The first array holds what is written into field 14, the second what the buttons show. The
    // two are matched by index.
    const char* valeursAngles[4] = {"0", "-90", "90", "180"};
    const char* textesAngles[4] = {"0°", "-90°", "90°", "180°"};
    for (int i = 0; i < 4; ++i)
        angles[i] = foundation::Bouton(pageChamps, foundation::Nom("BAngle"), textesAngles[i]);
    auto* lMacro = foundation::Etiquette(pageChamps, foundation::Nom("LMacro"), "[31] Macro POV = Image 3D");
    EMacro = foundation::Edition(pageChamps, foundation::Nom("EMacro"));
    BModMacro = foundation::Bouton(pageChamps, foundation::Nom("BModMacro"), "Modifier");
    BChoisirMacro = foundation::Bouton(pageChamps, foundation::Nom("BChoisirMacro"), "Choisir...");
    BVireMacro = foundation::Bouton(pageChamps, foundation::Nom("BVireMacro"), "Vire...");
    auto* bEffMacro = foundation::Bouton(pageChamps, foundation::Nom("BEffMacro"), "Effacer");
    auto* bCopMacro = foundation::Bouton(pageChamps, foundation::Nom("BCopMacro"), "Copier");
    auto* bColMacro = foundation::Bouton(pageChamps, foundation::Nom("BColMacro"), "Coller");
    auto* lCom = foundation::Etiquette(pageChamps, foundation::Nom("LCommentaire"), "[33] Commentaire");
    ECommentaire = foundation::Edition(pageChamps, foundation::Nom("ECommentaire"));
    BModCommentaire = foundation::Bouton(pageChamps, foundation::Nom("BModCommentaire"), "Modifier");
    BEffCommentaire = foundation::Bouton(pageChamps, foundation::Nom("BEffCommentaire"), "Effacer");
    auto* lc = new QGridLayout(pageChamps);
    lc->addWidget(lBoitier, 0, 0);
    CBBoitier->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each field: its label, its control with the small clipboard buttons,
    // then its commands.
    const auto rang = [lc](int ligne, QLabel* titre, QWidget* controle,
                           std::initializer_list<QWidget*> petits,
                           std::initializer_list<QPushButton*> commandes) {
        // Takes three grid rows from ligne on: the title, the control with its small buttons, then
        // the commands. The stretch of 1 gives the spare width of the second row to the control.
        lc->addWidget(titre, ligne, 0, 1, 2);
        auto* r = new QHBoxLayout;
        r->addWidget(controle, 1);
        for (QWidget* w : petits)
            r->addWidget(w);
        lc->addLayout(r, ligne + 1, 0);
        auto* c = new QHBoxLayout;
        for (QPushButton* b : commandes)
            c->addWidget(b);
        c->addStretch();
        lc->addLayout(c, ligne + 2, 0);
    };
    for (QPushButton* b : {bEffBoitier, bCopBoitier, bColBoitier, bEffMacro, bCopMacro, bColMacro})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    // With three rows for each field, the package takes rows 0 to 2, the angles 3 and 4, the macro
    // 5 to 7 and the comment 8 to 10. Row 11 gets the stretch, so the fields stay at the top. A
    // new field means shifting these numbers.
    rang(0, lBoitier, CBBoitier, {LNbBoitiers, bEffBoitier, bCopBoitier, bColBoitier},
         {BModBoitier, BChoisirBoitier, BVireBoitier, BVireBoitier2});
    lc->addWidget(lAngles, 3, 0);
    auto* rangAngles = new QHBoxLayout;
    for (QPushButton* b : angles)
        rangAngles->addWidget(b);
    rangAngles->addStretch();
    lc->addLayout(rangAngles, 4, 0);
    rang(5, lMacro, EMacro, {bEffMacro, bCopMacro, bColMacro}, {BModMacro, BChoisirMacro, BVireMacro});
    rang(8, lCom, ECommentaire, {}, {BModCommentaire, BEffCommentaire});
    lc->setRowStretch(11, 1);

    auto* pageImage = new QWidget;
    pageImage->setObjectName("TSImage3D");
    Image3D = new QLabel(pageImage);
    Image3D->setObjectName("Image3D");
    Image3D->setAlignment(Qt::AlignCenter);
    Image3D->setMinimumSize(240, 180);
    auto* li = new QVBoxLayout(pageImage);
    li->addWidget(Image3D, 1);
    // The loop variable is a reference to the pointer, so the labels created here are stored in
    // the member array. AfficherImage3D uses the first as a heading and the next four for the file
    // names tried.
    for (QLabel*& l : LImagesNonTrouvees) {
        l = foundation::Etiquette(pageImage, foundation::Nom("LImageNonTrouvee"), "");
        l->hide();
        li->addWidget(l);
    }

    auto* pageDossiers = new QWidget;
    pageDossiers->setObjectName("TSDossiers");
    auto* ld = new QGridLayout(pageDossiers);
    ld->addWidget(foundation::Etiquette(pageDossiers, foundation::Nom("LExePov"), "Exécutable PovRay"), 0, 0);
    EExePov = foundation::Edition(pageDossiers, foundation::Nom("EExePov"));
    ld->addWidget(EExePov, 0, 1, 1, 2);
    // The order of these five titles is a convention shared with RafraichirEtiquettes,
    // ChangerDossier and the folder buttons: 0 is DirPv, 1 DirInc, 2 DirDat, 3 DirVignette and 4
    // DirFsPov. Changing it in one place mixes up the folders.
    const char* titres[5] = {"PovRay (Pvengine.exe)", "EAGLE Librairies (*.INC)",
                             "Fichiers Pack (*.DAT)", "Images 3D (*.PNG/JPG)", "Temp (*.POV/BMP)"};
    for (int i = 0; i < 5; ++i) {
        QLabel* titre = foundation::Etiquette(pageDossiers, foundation::Nom("LTitreDossier"), titres[i]);
        // The five titles have the same object name, so this property is what tells them apart.
        titre->setProperty("indexDossier", i);
        // Row 0 belongs to the PovRay executable, so folder i sits in row i + 1 and the stretch
        // goes to row 6, below folder 4.
        ld->addWidget(titre, i + 1, 0);
        LDossiers[i] = foundation::Etiquette(pageDossiers, foundation::Nom("LDossier"), "");
        ld->addWidget(LDossiers[i], i + 1, 1);
        BDossiers[i] = foundation::Bouton(pageDossiers, foundation::Nom("BDossier"), "...");
        ld->addWidget(BDossiers[i], i + 1, 2);
    }
    ld->setColumnStretch(1, 1);
    ld->setRowStretch(6, 1);
    PageControl->addTab(pageChamps, "Champs");
    PageControl->addTab(pageImage, "Image 3D");
    PageControl->addTab(pageDossiers, "Dossiers");
    PageControl->addTab(CreerPageVue(), "Vue 3D");
    auto* pageRendu = new QWidget;
    pageRendu->setObjectName("TSRendu");
    ImageRendu = new QLabel(pageRendu);
    ImageRendu->setObjectName("ImageRendu");
    ImageRendu->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(pageRendu))->addWidget(ImageRendu, 1);
    PageControl->addTab(pageRendu, "Rendu");

    // The scene and the window's commands.
    BCreerPov = foundation::Bouton(this, foundation::Nom("BCreerPov"), "Créer fichier (*.pov)");
    BGenererImage = foundation::Bouton(this, foundation::Nom("BGenererImage"), "Générer l'image");
    BCreerTousPacks = foundation::Bouton(this, foundation::Nom("BCreerTousPacks"), "Créer tous les pack");
    auto* bAPropos = foundation::Bouton(this, foundation::Nom("BAPropos"), "A propos de");
    auto* bAide = foundation::Bouton(this, foundation::Nom("BAide"), "&Aide");
    auto* bFermer = foundation::Bouton(this, foundation::Nom("BFermer"), "&Fermer");
    Information = foundation::Etiquette(this, foundation::Nom("Information"), "");
    // A label does not paint its own background by default. Statut reports success and failure by
    // changing the Window colour, which would not show without this.
    Information->setAutoFillBackground(true);
    Information->setFrameShape(QFrame::Panel);
    Information->setFrameShadow(QFrame::Sunken);
    Information->setMinimumHeight(22);
    Information->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* haut = new QHBoxLayout;
    haut->addWidget(langue);
    haut->addWidget(logiciel);
    haut->addStretch();
    auto* colonneGauche = new QVBoxLayout;
    colonneGauche->addWidget(packs);
    colonneGauche->addWidget(recherche);
    auto* rangListe = new QHBoxLayout;
    rangListe->addWidget(LCompteur);
    rangListe->addWidget(LNumLigne);
    rangListe->addStretch();
    for (QPushButton* b : {BMonter, BDescendre, bMoins, bPlus})
        rangListe->addWidget(b);
    colonneGauche->addLayout(rangListe);
    colonneGauche->addWidget(LBPack, 1);
    auto* milieu = new QHBoxLayout;
    milieu->addLayout(colonneGauche, 1);
    milieu->addWidget(PageControl, 1);
    auto* rangLigne = new QHBoxLayout;
    rangLigne->addWidget(LChamp, 1);
    rangLigne->addWidget(foundation::Etiquette(this, foundation::Nom("LTitreAngle"), "Angle:"));
    rangLigne->addWidget(LAngle);
    auto* rangBoutons = new QHBoxLayout;
    for (QPushButton* b : {BModifier, BInserer, BSupprimer, BNouv, BRaz, BCommenter})
        rangBoutons->addWidget(b);
    rangBoutons->addStretch();
    for (QPushButton* b : {BCreerPov, BGenererImage, BCreerTousPacks})
        rangBoutons->addWidget(b);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Information, 1);
    bas->addWidget(bAPropos);
    bas->addWidget(bAide);
    bas->addWidget(bFermer);
    auto* l = new QVBoxLayout(this);
    l->addLayout(haut);
    l->addLayout(milieu, 1);
    l->addLayout(rangLigne);
    l->addWidget(ELigne);
    l->addLayout(rangBoutons);
    l->addLayout(bas);
    resize(1100, 700);

    // Events.
    auto* groupeLangue = new QButtonGroup(this);
    for (QRadioButton* rb : {RBFrancais, RBSpanish, RBEnglish})
        groupeLangue->addButton(rb);
    connect(groupeLangue, &QButtonGroup::buttonClicked, this, [this] {
        // The arguments go French, English, Spanish, which is not the order of the buttons in the
        // window.
        FTrad().SetLanguage(RBFrancais, RBEnglish, RBSpanish);
        RafraichirCompteur();
    });
    auto* groupeLogiciel = new QButtonGroup(this);
    groupeLogiciel->addButton(RBKorvalin);
    groupeLogiciel->addButton(RBEagle);
    // setChecked does not reach this handler, which is why showEvent calls ChoisirLogiciel itself
    // after ticking the button.
    connect(groupeLogiciel, &QButtonGroup::buttonClicked, this, [this] {
        ChoisirLogiciel(RBKorvalin->isChecked() ? TLogicielToUse::lKorvalin
                                                : TLogicielToUse::lEagle);
    });
    connect(BLireKvPack, &QPushButton::clicked, this, [this] { LireFichierPack("kv3d_pack.dat"); });
    connect(BLireKvPackPerso, &QPushButton::clicked, this,
            [this] { LireFichierPack("kv3d_packperso.dat"); });
    connect(BLire3dPack, &QPushButton::clicked, this, [this] { LireFichierPack("3dpack.dat"); });
    connect(BLire3dUsrPac, &QPushButton::clicked, this,
            [this] { LireFichierPack("3dusrpac.dat"); });
    connect(BLireCePack, &QPushButton::clicked, this, &TChild::LireCeFichierPack);
    connect(BChoisirPack, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, {}, Q(reglages_.DirDat),
                                                       "Fichier Pack (*.dat)");
        if (f.isEmpty())
            return;
        // The edit box receives the bare file name while the reading gets the full path. A path
        // that begins with "/" is used as it is by LireFichierPack; the others are looked for in
        // DirDat.
        EPack->setText(QFileInfo(f).fileName());
        LireFichierPack(S(f));
    });
    connect(BEditerPack, &QPushButton::clicked, this, [this] {
        // In the text editor of the desktop, else in the program the desktop
        // opens the file with; its changes are read on return (changeEvent).
        if (pack_.Charge() && !foundation::OuvrirAvecEditeurTexte(pack_.Chemin()))
            foundation::EditerFichier("", pack_.Chemin());
    });
    connect(BListeModeles, &QPushButton::clicked, this, [this] {
        if (!pack_.Charge())
            return;
        const QString f = QFileDialog::getSaveFileName(this, {}, Q(reglages_.DirDat),
                                                       "Fichier texte (*.TXT)");
        if (f.isEmpty())
            return;
        std::string nom = S(f);
        // Only a name without a suffix is completed: "modeles" becomes "modeles.txt", while
        // "modeles.csv" is kept.
        if (QFileInfo(f).suffix().isEmpty())
            nom += ".txt";
        EcrireListeModeles(nom);
    });
    // A click loads the line into the edit controls. A change of row by the keyboard or by code
    // only refreshes the counter and the two move buttons, so code that moves the row calls
    // AfficherLigne itself when the fields have to follow.
    connect(LBPack, &QListWidget::itemClicked, this, [this] { AfficherLigne(true); });
    connect(LBPack, &QListWidget::currentRowChanged, this, [this] { RafraichirCompteur(); });
    // Both signals are needed: the text can change the angle, and a cursor move alone changes the
    // field that LChamp names.
    connect(ELigne, &QLineEdit::textChanged, this, [this] { ChampSousCurseur(); });
    connect(ELigne, &QLineEdit::cursorPositionChanged, this, [this] { ChampSousCurseur(); });
    // The user's own editing clears the report of the last command.
    connect(ELigne, &QLineEdit::textEdited, this, [this] { AfficherNeutre(""); });
    connect(BModifier, &QPushButton::clicked, this, &TChild::ModifierLigne);
    connect(BInserer, &QPushButton::clicked, this, &TChild::InsererLigne);
    connect(BSupprimer, &QPushButton::clicked, this, &TChild::SupprimerLigne);
    connect(BMonter, &QPushButton::clicked, this, [this] { DeplacerLigne(-1); });
    connect(BDescendre, &QPushButton::clicked, this, [this] { DeplacerLigne(1); });
    // Fills the edit line only. The list and the file stay as they are until the line is inserted
    // or put over another one.
    connect(BNouv, &QPushButton::clicked, this, [this] { ELigne->setText(Q(Texte(kNouvelleLigne))); });
    connect(BRaz, &QPushButton::clicked, ELigne, &QLineEdit::clear);
    connect(BCommenter, &QPushButton::clicked, this, [this] { ELigne->setText("//"); });
    connect(bPlus, &QPushButton::clicked, this, [this] {
        QFont f = LBPack->font();
        f.setPointSize(f.pointSize() + 1);
        LBPack->setFont(f);
    });
    connect(bMoins, &QPushButton::clicked, this, [this] {
        QFont f = LBPack->font();
        // Stops at 1, because QFont wants a point size greater than zero.
        if (f.pointSize() > 1)
            f.setPointSize(f.pointSize() - 1);
        LBPack->setFont(f);
    });

    connect(BModBoitier, &QPushButton::clicked, this, [this] {
        std::string valeur;
        // In the Eagle mode field 0 holds several packages. The items are joined back as Paquets
        // split them: "A" and "B" give "A;B", with no separator before the first and none after
        // the last.
        if (ModeEagle) {
            for (int i = 0; i < CBBoitier->count(); ++i)
                valeur += (i ? ";" : "") + S(CBBoitier->itemText(i));
        } else {
            valeur = S(CBBoitier->currentText());
        }
        EcrireChamp(0, valeur, valeur);
    });
    connect(bEffBoitier, &QPushButton::clicked, this, [this] { CBBoitier->setEditText({}); });
    connect(bCopBoitier, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(CBBoitier->currentText()); });
    connect(bColBoitier, &QPushButton::clicked, this,
            [this] { CBBoitier->setEditText(QApplication::clipboard()->text()); });
    // The value is captured as a string of its own, because the array valeursAngles is gone once
    // the constructor returns, long before a click.
    for (int i = 0; i < 4; ++i)
        connect(angles[i], &QPushButton::clicked, this, [this, v = std::string(valeursAngles[i])] {
            EcrireChamp(14, v, v);
        });
    connect(BModMacro, &QPushButton::clicked, this, [this] {
        std::string v = S(EMacro->text());
        // Field 31 is written with an opening parenthesis after the macro name: "RES" becomes
        // "RES(" and "RES(" is left alone. The test for an empty text comes first, as back() needs
        // at least one character.
        if (v.empty() || v.back() != '(')
            v += '(';
        EcrireChamp(31, v, v);
        AfficherImage3D();
    });
    connect(BChoisirMacro, &QPushButton::clicked, this, [this] {
        std::string macro = S(EMacro->text());
        // The parenthesis is taken off to form an image name: "RES(" makes the dialog start at
        // "RES.png" in the image folder.
        if (!macro.empty() && macro.back() == '(')
            macro.pop_back();
        const QString f = QFileDialog::getOpenFileName(
            this, {}, Q(reglages_.DirVignette + macro + ".png"),
            "Images JPG, PNG, BMP, GIF (*.jpg *.png *.bmp *.gif)");
        if (f.isEmpty())
            return;
        // The macro name comes from the name of the chosen image: "RES.png" gives "RES(".
        // completeBaseName removes the last suffix only, so "A.B.png" gives "A.B(".
        const std::string v = S(QFileInfo(f).completeBaseName()) + "(";
        // The macro box and the picture follow only when the line accepted the value, so they do
        // not show a macro that the line lacks.
        if (EcrireChamp(31, v, v)) {
            EMacro->setText(Q(v));
            AfficherImage3D();
        }
    });
    connect(bEffMacro, &QPushButton::clicked, EMacro, &QLineEdit::clear);
    connect(bCopMacro, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(EMacro->text()); });
    connect(bColMacro, &QPushButton::clicked, this,
            [this] { EMacro->setText(QApplication::clipboard()->text()); });
    connect(BModCommentaire, &QPushButton::clicked, this, [this] {
        const std::string v = S(ECommentaire->text());
        EcrireChamp(33, v, v);
    });
    connect(BEffCommentaire, &QPushButton::clicked, this, [this] {
        // The value written is empty, so the report gets a word in brackets in its place;
        // otherwise the status would end at the equals sign.
        if (EcrireChamp(33, "", "[" + Texte(kVide) + "]"))
            ECommentaire->clear();
    });
    for (int i = 0; i < 5; ++i)
        connect(BDossiers[i], &QPushButton::clicked, this, [this, i] {
            // Built at each click, so the dialog starts from the folder in use at that moment. An
            // empty choice is ignored by ChangerDossier.
            const std::string* actuels[5] = {&reglages_.DirPv, &reglages_.DirInc, &reglages_.DirDat,
                                             &reglages_.DirVignette, &reglages_.DirFsPov};
            ChangerDossier(i, TFTrad::SelectionnerDir(this, *actuels[i]));
        });
    // RafraichirEtiquettes writes DirPvExe back into this box and runs after many commands.
    // Without this copy at each keystroke, a typed path would be replaced by the old one at the
    // next refresh.
    connect(EExePov, &QLineEdit::textEdited, this,
            [this](const QString& t) { reglages_.DirPvExe = S(t); });

    connect(BChoisirBoitier, &QPushButton::clicked, this, &TChild::ChoisirBoitierCommande);
    connect(BVireBoitier, &QPushButton::clicked, this, &TChild::VoirBoitier);
    connect(BVireBoitier2, &QPushButton::clicked, this, &TChild::VoirBoitier);
    connect(BVireMacro, &QPushButton::clicked, this, &TChild::VoirImageMacro);
    // A QLabel has no clicked signal, so the window watches the events of the picture itself.
    Image3D->installEventFilter(this);
    connect(LBPack, &QListWidget::itemDoubleClicked, this, [this] { EditerLigne(); });
    connect(BCreerPov, &QPushButton::clicked, this, &TChild::CreerFichierPovInclude);
    connect(BGenererImage, &QPushButton::clicked, this, &TChild::GenererImage);
    connect(BCreerTousPacks, &QPushButton::clicked, this, &TChild::CreerTousLesPacks);
    connect(BChercher, &QPushButton::clicked, this, &TChild::Chercher);
    connect(BSuivant, &QPushButton::clicked, this, &TChild::ChercherSuivant);
    connect(bEffRecherche, &QPushButton::clicked, this, [this] { CBRecherche->setEditText({}); });
    connect(bCopRecherche, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(CBRecherche->currentText()); });
    connect(bColRecherche, &QPushButton::clicked, this,
            [this] { CBRecherche->setEditText(QApplication::clipboard()->text()); });
    connect(bAPropos, &QPushButton::clicked, this, [this] {
        // The family of the schematic and board programs; the shared box knows
        // French and Spanish, so any language but French takes its second.
        foundation::TDlgInfo info(this, "Orbisk", foundation::VersionLogiciel(), 1);
        foundation::TDispatcheurLangues& langues = *foundation::FTrad().siLD;
        // The active language belongs to the shared dispatcher and not to the box. It is kept here
        // and put back after exec, else the rest of the program would stay in Spanish.
        const int avant = langues.ActiveLanguage();
        if (LangueInterface() != kFrancais)
            langues.SetActiveLanguage(foundation::kLangueEspagnol);
        info.exec();
        langues.SetActiveLanguage(avant);
    });
    connect(bAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(LangueInterface(), ""); });
    connect(bFermer, &QPushButton::clicked, this, &QWidget::close);

    // The browser lives as long as the window; its choice fills the package box.
    TDlg135& navigateur = Dlg135();
    // setParent with a parent alone would reset the window flags and embed the browser inside this
    // window. Passing its own flags again keeps it a separate window.
    navigateur.setParent(this, navigateur.windowFlags());
    navigateur.ChoisirBoitier = [this](const std::string& nom) { ChoisirBoitier(nom); };

    // FormCreate: the settings replace every placeholder.
    FichierIni_ = foundation::NomFichierIni(foundation::kIniOptions);
    LireReglages();
    RafraichirCompteur();
    // Registered last, so that Traduire works on a window whose controls and settings are
    // complete.
    FTrad().Lier(this, [this] { Traduire(); });
}

// The controls can still be read here, since QWidget destroys its children after this body. Saving
// can throw, and an exception that leaves a destructor ends the program, so it is caught and
// shown.
TChild::~TChild() {
    try {
        EcrireReglages();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what());
    }
}

void TChild::LireReglages() {
    try {
        ini_ = platform::IniFile(FichierIni_);
    } catch (const std::exception& e) {
        // An unreadable options file leaves the defaults; it is not written over.
        foundation::AfficherMessage(e.what());
        ini_ = platform::IniFile();
        // The empty name is the mark that EcrireReglages tests before it writes.
        FichierIni_.clear();
    }
    reglages_ = LireReglagesOrbisk(ini_);
    QRadioButton* langues[3] = {RBFrancais, RBSpanish, RBEnglish};
    // The language is used as an index after subtracting 1, so the constants must run from 1 to 3
    // in the order French, Spanish, English. A value outside that range ticks no button instead of
    // reading past the array.
    if (reglages_.Langage >= kFrancais && reglages_.Langage <= kAnglais)
        langues[reglages_.Langage - 1]->setChecked(true);
    EPack->setText(Q(reglages_.Pack));
    QFont f = LBPack->font();
    // A stored size of zero or less is raised to 1, the smallest that QFont takes.
    f.setPointSize(std::max(reglages_.TailleLB, 1));
    LBPack->setFont(f);
    // Kept apart from FichierPack, which stays free for the file really read. showEvent uses this
    // one to reopen the last pack.
    Old_FichierPack = reglages_.OldFile;
    LogicielToUse = reglages_.Soft;
    // ModeEagle decides how field 0 is cut, so it must be set before a line is shown; showEvent
    // reads a pack before it calls ChoisirLogiciel.
    ModeEagle = LogicielToUse == TLogicielToUse::lEagle;
    ReconstruireHistorique();
    CBRecherche->setEditText(Q(reglages_.Recherche));
    RafraichirEtiquettes();
}

// Gathers the state of the controls into reglages_, then writes it in one go. The selected row is
// stored first so that it is part of what UpdateFile saves. FichierPack is stored as the file to
// reopen, even when its last reading failed; showEvent checks that it exists.
void TChild::EcrireReglages() {
    MemoriserLigne();
    reglages_.Langage = LangueInterface();
    reglages_.DirPvExe = S(EExePov->text());
    reglages_.Pack = S(EPack->text());
    reglages_.Recherche = S(CBRecherche->currentText());
    reglages_.TailleLB = LBPack->font().pointSize();
    reglages_.OldFile = FichierPack;
    reglages_.Soft = LogicielToUse;
    if (FichierIni_.empty())
        return;
    EcrireReglagesOrbisk(ini_, reglages_);
    ini_.UpdateFile();
}

// Stores the selected row under the path of its pack, so each pack finds its own row again. It
// must run while pack_ and LBPack still describe the same file, hence before a new reading clears
// them. Without a selection the row stored earlier is kept.
void TChild::MemoriserLigne() {
    if (pack_.Charge() && LBPack->currentRow() >= 0)
        EcrireLigneMemorisee(ini_, pack_.Chemin(), LBPack->currentRow());
}

void TChild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown many times, for instance after being hidden. The pack and the program
    // choice are restored at the first showing only.
    if (montre_)
        return;
    montre_ = true;
    if (!Old_FichierPack.empty() && platform::FichierExiste(Old_FichierPack))
        LireFichierPack(Old_FichierPack);
    (LogicielToUse == TLogicielToUse::lKorvalin ? RBKorvalin : RBEagle)->setChecked(true);
    ChoisirLogiciel(LogicielToUse);
}

void TChild::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back from another program (the text editor): its changes are read.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !verification_)
        VerifierFichierDisque(false);
}

void TChild::Traduire() {
    TraduireControles(*this);
    // The title contains the path of the pack, so it is put together again in the new language and
    // not just translated.
    RafraichirTitre();
}

// --- Status bar ------------------------------------------------------------

void TChild::Statut(const std::string& texte, const char* couleur) {
    Information->setText(Q(texte));
    QPalette p = Information->palette();
    // A null colour means a neutral message and brings back the button colour of the window's
    // palette, removing the green or red of the last report.
    p.setColor(QPalette::Window, couleur ? QColor(couleur) : palette().color(QPalette::Button));
    Information->setPalette(p);
    Information->setProperty("etat", couleur ? QString(couleur) : QString());
}

void TChild::AfficherSucces(const std::string& texte) {
    Statut(Texte(kSucces) + ": " + texte, kVert);
}
void TChild::AfficherEchec(const std::string& texte) {
    Statut(Texte(kEchec) + ": " + texte, kRouge);
}
void TChild::AfficherNeutre(const std::string& texte) {
    Statut(texte, nullptr);
}

// --- Labels and enabling ---------------------------------------------------

void TChild::RafraichirEtiquettes() {
    EExePov->setText(Q(reglages_.DirPvExe));
    const std::string* dossiers[5] = {&reglages_.DirPv, &reglages_.DirInc, &reglages_.DirDat,
                                      &reglages_.DirVignette, &reglages_.DirFsPov};
    for (int i = 0; i < 5; ++i)
        LDossiers[i]->setText(Q(*dossiers[i]));
    // The scene and the list need a file actually read, not only one read
    // at some time before.
    const bool pack = Pack_LectureOK && pack_.Charge();
    for (QPushButton* b : {BCreerPov, BGenererImage, BCreerTousPacks})
        b->setEnabled(pack);
    // Editing needs only a loaded pack. Every method behind these buttons also tests Charge by
    // itself where it changes the lines.
    for (QPushButton* b : {BModifier, BInserer, BSupprimer, BListeModeles, BEditerPack})
        b->setEnabled(pack_.Charge());
    const int sel = LBPack->currentRow();
    BMonter->setEnabled(pack_.Charge() && sel > 0);
    // With 10 rows, row 8 can go down because 8 + 1 is less than 10, and row 9 cannot.
    // RafraichirCompteur applies the same two tests at each change of row, so both places must
    // agree.
    BDescendre->setEnabled(pack_.Charge() && sel >= 0 && sel + 1 < LBPack->count());
    const bool empreintes = Pack_LectureOK && IsDossierEmpreinteValide();
    BVireBoitier->setEnabled(empreintes);
    BChoisirBoitier->setEnabled(empreintes);
    BVireBoitier2->setEnabled(empreintes && LogicielToUse == TLogicielToUse::lKorvalin);
}

// Sets LogicielToUse and ModeEagle together; the second must remain the opposite of the Korvalin
// choice. The buttons that serve Korvalin alone are disabled for Eagle. RafraichirEtiquettes comes
// last because it reads LogicielToUse.
void TChild::ChoisirLogiciel(TLogicielToUse logiciel) {
    LogicielToUse = logiciel;
    const bool korvalin = logiciel == TLogicielToUse::lKorvalin;
    for (QPushButton* b : {BLireKvPack, BLireKvPackPerso, BCommenter})
        b->setEnabled(korvalin);
    ModeEagle = !korvalin;
    RafraichirEtiquettes();
}

// Replaces one of the five folders, with quel from 0 to 4 in the order of the titles. A wrong
// index or an empty folder changes nothing. File names are appended straight to these paths, as in
// DirDat + nom, so dossier has to end with a separator. The change reaches the options file
// through EcrireReglages.
void TChild::ChangerDossier(int quel, const std::string& dossier) {
    std::string* dossiers[5] = {&reglages_.DirPv, &reglages_.DirInc, &reglages_.DirDat,
                                &reglages_.DirVignette, &reglages_.DirFsPov};
    if (quel < 0 || quel > 4 || dossier.empty())
        return;
    *dossiers[quel] = dossier;
    RafraichirEtiquettes();
}

// Rows count from 0 inside and from 1 on the screen: row 2 of 10 shows "3 / 10". Without a
// selection it shows ".. / 10", and an empty list shows nothing.
void TChild::RafraichirCompteur() {
    const int n = LBPack->count();
    const int sel = LBPack->currentRow();
    if (n == 0) {
        LCompteur->clear();
        LNumLigne->clear();
    } else if (sel < 0) {
        LCompteur->setText(Q(".. / " + std::to_string(n)));
        LNumLigne->clear();
    } else {
        LCompteur->setText(Q(std::to_string(sel + 1) + " / " + std::to_string(n)));
        LNumLigne->setText(QString::number(sel + 1));
    }
    BMonter->setEnabled(pack_.Charge() && sel > 0);
    BDescendre->setEnabled(pack_.Charge() && sel >= 0 && sel + 1 < n);
}

void TChild::RafraichirTitre() {
    // Without a loaded pack the title is left as it was.
    if (Pack_LectureOK && pack_.Charge())
        setWindowTitle(Q(Texte(kTitre) + pack_.Chemin() + " ]"));
}

// --- Reading ---------------------------------------------------------------

void TChild::RemplirListe() {
    QStringList lignes;
    lignes.reserve(static_cast<qsizetype>(pack_.Lignes.size()));
    // One row for each line, comments and empty lines included, in the same order. The editing
    // commands use the row number directly as an index into pack_.Lignes and depend on this.
    for (const std::string& l : pack_.Lignes)
        lignes.push_back(Q(l));
    // Repainting is held back so that the list is drawn once, after it is full.
    LBPack->setUpdatesEnabled(false);
    LBPack->clear();
    LBPack->addItems(lignes);
    LBPack->setUpdatesEnabled(true);
}

void TChild::ViderChampsLigne() {
    ELigne->clear();
    CBBoitier->clear();
    CBBoitier->setEditText({});
    EMacro->clear();
    ECommentaire->clear();
}

void TChild::LireCeFichierPack() {
    std::string nom = S(EPack->text());
    // A name that exists in DirDat is read as typed. Otherwise a suffix other than "dat" is
    // replaced: "mon" becomes "mon.dat" and "sub/mon.txt" becomes "sub/mon.dat". For a name such
    // as ".txt" the base is empty, so the whole name is kept and gives ".txt.dat".
    if (!platform::FichierExiste(reglages_.DirDat + nom)) {
        const QFileInfo info(Q(nom));
        if (info.suffix().compare("dat", Qt::CaseInsensitive) != 0) {
            const std::string base = S(info.completeBaseName());
            const std::string dossier = S(info.path()) == "." ? "" : S(info.path()) + "/";
            nom = dossier + (base.empty() ? nom : base) + ".dat";
            EPack->setText(Q(nom));
        }
    }
    LireFichierPack(nom);
}

void TChild::LireFichierPack(const std::string& nom) {
    // Must come first: the next line clears the list and loses the row, and pack_ still holds the
    // previous path until Lire runs.
    MemoriserLigne();
    LBPack->clear();
    const std::string chemin = !nom.empty() && nom[0] == '/' ? nom : reglages_.DirDat + nom;
    FichierPack = chemin;
    bool lu = false;
    try {
        // Lire has two ways to fail. A false result is reported as a file not found; an exception
        // empties pack_ and shows its own message. In both cases the fields are cleared, the
        // buttons are refreshed and the list stays empty.
        lu = pack_.Lire(chemin);
    } catch (const std::exception& e) {
        pack_.Vider();
        ViderChampsLigne();
        RafraichirEtiquettes();
        RafraichirCompteur();
        AfficherEchec(e.what());
        return;
    }
    if (!lu) {
        // Nothing to edit: the message is no pack line that a save could write.
        ViderChampsLigne();
        CacherImage3D();
        RafraichirEtiquettes();
        RafraichirCompteur();
        AfficherEchec(chemin + ": " + Texte(kNonTrouve));
        return;
    }
    RemplirListe();
    Pack_LectureOK = true;
    RafraichirEtiquettes();
    AfficherSucces(Texte(kLecture) + ": " + chemin);
    RafraichirTitre();
    const int memorisee = LireLigneMemorisee(ini_, chemin);
    // The file may have become shorter since the row was stored, so the row is used only when it
    // still exists.
    if (memorisee >= 0 && memorisee < LBPack->count())
        LBPack->setCurrentRow(memorisee);
    RafraichirCompteur();
    ViderChampsLigne();
    // Setting the row does not fill the fields, so it is done here. The argument false keeps the
    // message about the reading in the status line, where a click would put its own hint.
    if (LBPack->currentRow() >= 0)
        AfficherLigne(false);
}

bool TChild::Relire() {
    const int sel = LBPack->currentRow();
    // A copy is needed: LireFichierPack takes a reference and changes pack_ while it still uses
    // the name.
    const std::string chemin = pack_.Chemin();
    LireFichierPack(chemin);
    // On failure, the message of LireFichierPack is left in the status line.
    if (!pack_.Charge())
        return false;
    // The row selected before the reading wins over the stored one, if the new content still has
    // that many lines.
    if (sel >= 0 && sel < LBPack->count()) {
        LBPack->setCurrentRow(sel);
        AfficherLigne(false);
    }
    AfficherNeutre(Texte(kRelu) + ": " + chemin);
    return true;
}

// Compares the loaded pack with the file on disk; true means that the caller may go on. Before a
// change the user chooses: Yes keeps the list in memory and returns true, No reads the file again
// and returns false. On return to the window, with false as argument, the file is read again
// without a question.
bool TChild::VerifierFichierDisque(bool avantModification) {
    if (!pack_.ModifieAuDehors())
        return true;
    // Set during the question and the reading, so that changeEvent does not start another check
    // when the message box closes. Each way out below must reset it.
    verification_ = true;
    bool continuer = true;
    if (avantModification &&
        foundation::AfficherMessage(Texte(kModifieDehors) + "\r\r" + pack_.Chemin(),
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) ==
            foundation::TReponseMessage::Oui) {
        verification_ = false;
        return true;
    }
    // Relire shows the selected line again and so overwrites ELigne; the text is saved first.
    const std::string ligne = S(ELigne->text());
    Relire();
    // The line being edited stays, to be applied again.
    if (avantModification)
        ELigne->setText(Q(ligne));
    continuer = !avantModification;
    verification_ = false;
    return continuer;
}

// --- Showing a line --------------------------------------------------------

void TChild::AfficherPaquets(const std::string& champ0) {
    CBBoitier->clear();
    // "A;B;" fills the box with "A" and "B", shows "A" in its edit line and "( 2 )" in the label.
    // For Korvalin the field is one name, shown whole with no items and no count.
    if (ModeEagle) {
        const std::vector<std::string> parts = Paquets(champ0);
        for (const std::string& p : parts)
            CBBoitier->addItem(Q(p));
        CBBoitier->setEditText(Q(parts.empty() ? std::string() : parts.front()));
        LNbBoitiers->setText(Q("( " + std::to_string(parts.size()) + " )"));
        LNbBoitiers->show();
    } else {
        CBBoitier->setEditText(Q(champ0));
        LNbBoitiers->hide();
    }
}

void TChild::AfficherLigne(bool clic) {
    const int sel = LBPack->currentRow();
    if (sel < 0 || sel >= LBPack->count())
        return;
    LignePack = S(LBPack->item(sel)->text());
    ELigne->setText(Q(LignePack));
    RafraichirCompteur();
    std::string valeur;
    if (LireChampPack(LignePack, 0, valeur))
        AfficherPaquets(valeur);
    LireChampPack(LignePack, 33, valeur);
    ECommentaire->setText(Q(valeur));
    if (!LireChampPack(LignePack, 31, valeur))
        valeur.clear();
    // AfficherImage3D takes the macro from this box and not from the line, so the box has to be
    // filled before it is called.
    EMacro->setText(Q(valeur));
    if (clic)
        AfficherNeutre(Texte(kDoubleClic));
    // A line that is no package record, such as a comment, has no picture to look for; the picture
    // and the list of missing files are hidden.
    if (IsLignePack(LignePack))
        AfficherImage3D();
    else
        CacherImage3D();
}

void TChild::ChampSousCurseur() {
    const std::string texte = S(ELigne->text());
    const QString avant = ELigne->text().left(ELigne->cursorPosition());
    // The number of ":" left of the cursor is the number of the field: in "A:0:90", a cursor after
    // the second ":" is in field 2. The count is made on the QString because cursor positions
    // count its characters and not UTF-8 bytes.
    const int n = static_cast<int>(avant.count(':'));
    LChamp->setText(Q(NomChampPack(n, false)));
    int position = 0;
    std::string angle;
    // Three conditions for an angle: a fourteenth ":" in the line, a readable field 14 and a
    // number in it. Otherwise the label shows "?". The number itself is not used; the text is
    // shown as written.
    double v = 0;
    if (PositionNiemeCaractere(texte, ':', 14, position) && LireChampPack(texte, 14, angle) &&
        EstNombre(angle, v))
        LAngle->setText(Q(angle));
    else
        LAngle->setText("?");
}

// Replaces field n of the text in ELigne and reports it. Neither the pack nor the list changes:
// the user still has to press the button of ModifierLigne or InsererLigne. When the field cannot
// be replaced the line is left alone and the result is false. rapport is the value as the status
// shows it.
bool TChild::EcrireChamp(int n, const std::string& valeur, const std::string& rapport) {
    std::string nouvelle;
    if (EcrireChampPack(S(ELigne->text()), n, valeur, nouvelle)) {
        // setText fires textChanged, so ChampSousCurseur updates the field name and the angle, but
        // not textEdited, which would erase the report of the next line.
        ELigne->setText(Q(nouvelle));
        AfficherSucces(NomChampPack(n, false) + "=" + rapport);
        return true;
    }
    AfficherEchec(NomChampPack(n, false) + ": " + Texte(kNonModifie));
    return false;
}

void TChild::CacherImage3D() {
    Image3D->hide();
    for (QLabel* l : LImagesNonTrouvees)
        l->hide();
}

void TChild::AfficherImage3D() {
    std::string macro = S(EMacro->text());
    // "RES(" becomes "RES", and the extensions tried are added to the image folder followed by
    // that name.
    if (!macro.empty() && macro.back() == '(')
        macro.pop_back();
    FichierImage3D = reglages_.DirVignette + macro;
    for (QLabel* l : LImagesNonTrouvees)
        l->hide();
    for (const char* ext : {".bmp", ".gif", ".jpg", ".png"}) {
        const std::string f = FichierImage3D + ext;
        QPixmap image;
        // The first file that exists and also loads wins, in the order bmp, gif, jpg, png. A
        // damaged RES.bmp is passed over for a good RES.jpg.
        if (platform::FichierExiste(f) && image.load(Q(f))) {
            FichierImage3D = f;
            // The label can be smaller than its minimum before its tab is laid out, so the target
            // size is at least 240 by 180. The proportions of the picture are kept.
            Image3D->setPixmap(image.scaled(Image3D->size().expandedTo(QSize(240, 180)),
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
            Image3D->show();
            return;
        }
    }
    Image3D->clear();
    Image3D->hide();
    LImagesNonTrouvees[0]->setText(Q(Texte(kImagesNonTrouvees)));
    const char* exts[4] = {".bmp", ".gif", ".jpg", ".png"};
    // Label 0 is the heading, so extension i goes to label i + 1. FichierImage3D still has no
    // extension here, as it receives one only when a picture loads.
    for (int i = 0; i < 4; ++i)
        LImagesNonTrouvees[i + 1]->setText(Q(FichierImage3D + exts[i]));
    for (QLabel* l : LImagesNonTrouvees)
        l->show();
}

// --- Editing the list ------------------------------------------------------

bool TChild::Enregistrer() {
    try {
        // Every editing command relies on the result: on false it must put pack_.Lignes back as it
        // was, so that the memory, the list and the file keep the same lines.
        pack_.Enregistrer();
    } catch (const std::exception& e) {
        AfficherEchec(e.what());
        return false;
    }
    AfficherSucces(Texte(kEcriture) + ": " + pack_.Chemin());
    return true;
}

bool TChild::ModifierLigne() {
    if (!pack_.Charge() || !VerifierFichierDisque(true))
        return false;
    LignePack = S(ELigne->text());
    const int sel = LBPack->currentRow();
    if (sel < 0) {
        AfficherEchec(Texte(kAucuneLigne));
        return false;
    }
    // Copied before the change, to be put back if the file cannot be written.
    const std::string avant = pack_.Lignes[static_cast<std::size_t>(sel)];
    pack_.Lignes[static_cast<std::size_t>(sel)] = LignePack;
    if (!Enregistrer()) {
        pack_.Lignes[static_cast<std::size_t>(sel)] = avant;
        return false;
    }
    LBPack->item(sel)->setText(Q(LignePack));
    return true;
}

bool TChild::InsererLigne() {
    if (!pack_.Charge() || !VerifierFichierDisque(true))
        return false;
    const std::string ligne = S(ELigne->text());
    int sel = LBPack->currentRow();
    // Without a selection the place is unknown, which is refused unless the list is empty; then
    // the first line goes in at 0.
    if (sel < 0) {
        if (LBPack->count() > 0) {
            AfficherEchec(Texte(kAucuneLigne));
            return false;
        }
        sel = 0;
    }
    // The new line goes before the selected one: with row 2 selected it becomes row 2 and the old
    // one moves to 3.
    pack_.Lignes.insert(pack_.Lignes.begin() + sel, ligne);
    if (!Enregistrer()) {
        pack_.Lignes.erase(pack_.Lignes.begin() + sel);
        return false;
    }
    LBPack->insertItem(sel, Q(ligne));
    // Qt keeps the old line current, now one row further down, so the new line has to be selected
    // explicitly.
    LBPack->setCurrentRow(sel);
    RafraichirCompteur();
    return true;
}

bool TChild::SupprimerLigne() {
    if (!pack_.Charge() || !VerifierFichierDisque(true))
        return false;
    const int sel = LBPack->currentRow();
    if (sel < 0) {
        AfficherEchec(Texte(kAucuneLigne));
        return false;
    }
    const std::string avant = pack_.Lignes[static_cast<std::size_t>(sel)];
    pack_.Lignes.erase(pack_.Lignes.begin() + sel);
    if (!Enregistrer()) {
        pack_.Lignes.insert(pack_.Lignes.begin() + sel, avant);
        return false;
    }
    ELigne->clear();
    // takeItem removes the row and hands the item to the caller, who has to delete it.
    delete LBPack->takeItem(sel);
    LNumLigne->clear();
    // Done after ELigne is cleared, because that clearing fires ChampSousCurseur, which writes a
    // field name here again.
    LChamp->clear();
    RafraichirCompteur();
    return true;
}

bool TChild::DeplacerLigne(int sens) {
    if (!pack_.Charge() || !VerifierFichierDisque(true))
        return false;
    const int sel = LBPack->currentRow();
    // sens is -1 for up and 1 for down. The test below refuses a move without a selection, above
    // row 0 or past the last row.
    const int cible = sel + sens;
    if (sel < 0 || cible < 0 || cible >= LBPack->count())
        return false;
    auto& l = pack_.Lignes;
    std::swap(l[static_cast<std::size_t>(sel)], l[static_cast<std::size_t>(cible)]);
    if (!Enregistrer()) {
        // Swapping the same two lines a second time restores the order.
        std::swap(l[static_cast<std::size_t>(sel)], l[static_cast<std::size_t>(cible)]);
        return false;
    }
    LBPack->item(sel)->setText(Q(l[static_cast<std::size_t>(sel)]));
    LBPack->item(cible)->setText(Q(l[static_cast<std::size_t>(cible)]));
    // The selection follows the moved line, so pressing the button again moves the same line
    // further.
    LBPack->setCurrentRow(cible);
    RafraichirCompteur();
    return true;
}

bool TChild::EcrireListeModeles(const std::string& fichier) {
    // The models are taken from the lines in memory and not from the file. An empty result stops
    // here, and no output file is created.
    const std::vector<std::string> modeles = ListeModeles3D(pack_.Lignes);
    if (modeles.empty()) {
        AfficherEchec(Texte(kAucunModele));
        return false;
    }
    try {
        // The whole content is made before the output file is opened, so a failure in the
        // conversion leaves the file untouched. The text is Windows-1252 with CR LF line ends,
        // while the lines in memory are UTF-8.
        std::string octets;
        for (const std::string& m : modeles)
            octets += foundation::Utf8VersCp1252(m) + "\r\n";
        platform::TEnregistrementAtomique f(fichier);
        f.Ecrire(octets);
        f.Valider();
    } catch (const std::exception& e) {
        AfficherEchec(e.what());
        return false;
    }
    AfficherSucces(Texte(kEcriture) + ": " + fichier);
    return true;
}

// --- Search ----------------------------------------------------------------

void TChild::ReconstruireHistorique() {
    // clear empties the edit line too, and the first item added becomes the current one. The typed
    // text is therefore saved here and put back at the end.
    const QString texte = CBRecherche->currentText();
    CBRecherche->clear();
    for (const std::string& h : reglages_.Historique)
        if (!h.empty())
            CBRecherche->addItem(Q(h));
    CBRecherche->setEditText(texte);
}

void TChild::Chercher() {
    const std::string texte = S(CBRecherche->currentText());
    if (texte.empty()) {
        foundation::AfficherMessage(Texte(kTexteVide));
        return;
    }
    // A new search starts again at the first line, whereas ChercherSuivant goes on from the index
    // left by the last hit.
    IndexRecherche = 0;
    if (AjouterHistorique(reglages_.Historique, texte))
        ReconstruireHistorique();
    ChercherSuivant();
}

void TChild::ChercherSuivant() {
    const std::string texte = S(CBRecherche->currentText());
    // The text is read from the box at each call, so changing it and pressing the next button
    // looks for the new text after the last hit.
    const int i = ChercherLignePack(pack_.Lignes, texte, IndexRecherche);
    if (i < 0) {
        BSuivant->setEnabled(false);
        foundation::AfficherMessage(texte + ": " + Texte(kFinFichier),
                                    foundation::TTypeMessage::Information);
        return;
    }
    LBPack->setCurrentRow(i);
    LBPack->scrollToItem(LBPack->item(i));
    AfficherLigne(true);
    BSuivant->setEnabled(true);
    // One past the hit, so the next search does not find the same line again: a hit in row 4
    // continues at 5.
    IndexRecherche = i + 1;
}

} // namespace scene3d
