// Orbisk's main window: the view options, the scene of one pack line or of
// every line, and POV-Ray started on a scene with its end watched.
#include "scene3d/ui/child.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/version.h"
#include "model/footprint_file.h"
#include "platform/file_bytes.h"
#include "render/pack_files.h"
#include "render/pov_renderer.h"
#include "render/pov_scene.h"
#include "scene3d/ui/orbisk_translation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace scene3d {

namespace {

// The wordings in these tables run French, Spanish, English, and a new text must keep that order.
constexpr TTexte3 kQuestionTous{"Générer TOUS les fichiers POV de ce fichier Pack ?",
                                "Generar TODOS los archivos POV de este archivo paquete ?",
                                "Make ALL Pov file ?"};
constexpr TTexte3 kTitreDossierPov{
    "Dossier de destination des fichiers POV à générer:",
    "Folder de destino de los ficheros POV a generar:", "POV generated file path:"};
constexpr TTexte3 kNombrePov{"Nombre de fichiers POV générés",
                             "Numero de los archivos POV generados", "Number of Pov files"};
constexpr TTexte3 kImageRendue{"Image générée", "Imagen generada", "Picture rendered"};
constexpr TTexte3 kRenduEnCours{"Rendu en cours", "Renderizando", "Rendering"};
constexpr TTexte3 kRenduEchoue{"POV-Ray a échoué", "POV-Ray ha fallado", "POV-Ray failed"};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// What POV-Ray said of its failure: the first line naming an error and the
// line after it (the reason), else its last non-empty line.
std::string TexteErreurRendu(const std::string& sortie) {
    // Both '\r' and '\n' close a line and empty lines are dropped, so "\r\n" does not leave a
    // blank entry between two lines. This matters below, where the reason for an error is taken to
    // be the very next entry.
    std::vector<std::string> lignes;
    std::string l;
    for (const char c : sortie) {
        if (c == '\n' || c == '\r') {
            if (!l.empty())
                lignes.push_back(l);
            l.clear();
        } else {
            l += c;
        }
    }
    // Output that does not end with a line break still has its last line in l, and that line is
    // often the one that matters.
    if (!l.empty())
        lignes.push_back(l);
    // The first match wins, since later errors tend to follow from it. Output of "Parsing", "Parse
    // Error: bad token", an empty line and "Render halted" gives "Parse Error: bad token Render
    // halted". The two spellings cover a capital or a small first letter, but not "ERROR".
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].find("Error") != std::string::npos ||
            lignes[i].find("error") != std::string::npos) {
            std::string t = lignes[i];
            if (i + 1 < lignes.size())
                t += " " + lignes[i + 1];
            return t;
        }
    // Silent output gives an empty string, which FinRendu replaces with the exit code.
    return lignes.empty() ? std::string() : lignes.back();
}

} // namespace

QWidget* TChild::CreerPageVue() {
    using namespace foundation::kit;
    auto* page = new QWidget;
    page->setObjectName("TSVue");
    auto* l = new QGridLayout(page);

    QGroupBox* vues = GroupeVertical(TPlace(page, nullptr), Nom("GBVues"), "Vue");
    RBVue1a = Radio(Dans(vues), Nom("RBVue1a"), "Dessus ( Perspective )");
    RBVue1b = Radio(Dans(vues), Nom("RBVue1b"), "Dessus ( Perspective 1 )", true);
    RBVue2 = Radio(Dans(vues), Nom("RBVue2"), "Dessous ( Perspective )");
    RBVue3 = Radio(Dans(vues), Nom("RBVue3"), "Dessus");
    RBVue4 = Radio(Dans(vues), Nom("RBVue4"), "Dessous");
    RBVue5 = Radio(Dans(vues), Nom("RBVue5"), "Face ( Selon Z ) ");
    RBVue6 = Radio(Dans(vues), Nom("RBVue6"), "Coté ( Selon X )");
    l->addWidget(vues, 0, 0, 2, 1);

    QGroupBox* options = GroupeVertical(TPlace(page, nullptr), Nom("GBOptionsVue"), "Options");
    CBZm = Case(Dans(options), Nom("CBZm"), "Z-");
    CBZp = Case(Dans(options), Nom("CBZp"), "Z+");
    CBQuadV = Case(Dans(options), Nom("CBQuadV"), "Quad. vertical");
    CBRot = Case(Dans(options), Nom("CBRot"), "Rotation Y 180°", true);
    CBCoupe = Case(Dans(options), Nom("CBCoupe"), "Coupe Z=0");
    CBHDRI = Case(Dans(options), Nom("CBHDRI"), "HDRI");
    l->addWidget(options, 0, 1);

    QGroupBox* grille = GroupeVertical(TPlace(page, nullptr), Nom("GBGrille"), "Grille");
    RBGrille1 = Radio(Dans(grille), Nom("RBGrille1"), "2.54 mm", true);
    RBGrille2 = Radio(Dans(grille), Nom("RBGrille2"), "1.27 mm");
    RBGrille3 = Radio(Dans(grille), Nom("RBGrille3"), "Aucune");
    SENbLigne = Nombre(Dans(grille), Nom("SENbLigne"),
                       {.Texte = "Nb ligne", .Min = 2, .Max = 100, .Pas = 5, .Valeur = 10});
    l->addWidget(grille, 1, 1);

    QGroupBox* axes = GroupeVertical(TPlace(page, nullptr), Nom("GBAxes"), "Axes");
    CBAxeXZ = Case(Dans(axes), Nom("CBAxeXZ"), "X,Z", true);
    CBAxeY = Case(Dans(axes), Nom("CBAxeY"), "Y", true);
    l->addWidget(axes, 0, 2);

    QGroupBox* fichier = GroupeVertical(TPlace(page, nullptr), Nom("GBFichierPov"), "Fichier");
    RBImagePov = Radio(Dans(fichier), Nom("RBImagePov"), "Image.pov");
    RBNomMacroPov = Radio(Dans(fichier), Nom("RBNomMacroPov"), "NomMacro.pov", true);
    CBValeur = Case(Dans(fichier), Nom("CBValeur"), "Valeur");
    EValeur = Edition(Dans(fichier), Nom("EValeur"));
    EValeur->setText("10K");
    l->addWidget(fichier, 1, 2);
    l->setRowStretch(2, 1);

    // Each group is a choice of its own.
    for (const auto& groupe :
         {std::vector<QRadioButton*>{RBVue1a, RBVue1b, RBVue2, RBVue3, RBVue4, RBVue5, RBVue6},
          std::vector<QRadioButton*>{RBGrille1, RBGrille2, RBGrille3},
          std::vector<QRadioButton*>{RBImagePov, RBNomMacroPov}}) {
        // The button groups belong to the page, so they live as long as the buttons they tie
        // together. A radio button added to a box must also be added to its list above, or it
        // stays outside that choice.
        auto* g = new QButtonGroup(page);
        for (QRadioButton* rb : groupe)
            g->addButton(rb);
    }
    for (QRadioButton* rb : {RBVue1a, RBVue1b, RBVue2, RBVue3, RBVue4, RBVue5, RBVue6})
        connect(rb, &QRadioButton::clicked, this, [this] { RafraichirVue(); });
    connect(CBValeur, &QCheckBox::clicked, this, [this] { RafraichirVue(); });
    // No click has happened yet, so the enabled states are set once here to match the initial
    // choices. It must come after all the controls it reads have been created.
    RafraichirVue();
    return page;
}

void TChild::RafraichirVue() {
    // Greying a box does not untick it. OptionsVue reads the ticks as they are, so QuadV can be
    // passed as true while another view is selected.
    CBQuadV->setEnabled(RBVue5->isChecked() || RBVue6->isChecked());
    CBCoupe->setEnabled(RBVue3->isChecked());
    EValeur->setEnabled(CBValeur->isChecked());
}

TOptionVue3D TChild::OptionsVue() const {
    TOptionVue3D o;
    o.Vue1a = RBVue1a->isChecked();
    o.Vue1b = RBVue1b->isChecked();
    o.Vue2 = RBVue2->isChecked();
    o.Vue3 = RBVue3->isChecked();
    o.Vue4 = RBVue4->isChecked();
    o.Vue5 = RBVue5->isChecked();
    o.Vue6 = RBVue6->isChecked();
    o.Zm = CBZm->isChecked();
    o.Zp = CBZp->isChecked();
    o.Grille1 = RBGrille1->isChecked();
    o.Grille2 = RBGrille2->isChecked();
    o.Grille3 = RBGrille3->isChecked();
    o.QuadV = CBQuadV->isChecked();
    o.Rot = CBRot->isChecked();
    o.UseValeur = CBValeur->isChecked();
    o.Coupe = CBCoupe->isChecked();
    o.AxeXZ = CBAxeXZ->isChecked();
    o.AxeY = CBAxeY->isChecked();
    o.HDRI = CBHDRI->isChecked();
    // The line count and the value text are copied whatever the other choices are. UseValeur tells
    // the scene code whether the value box was ticked.
    o.NbLigne = SENbLigne->ValeurI();
    o.Valeur = EValeur->text().toStdString();
    return o;
}

TReglagesScene TChild::ReglagesScene() const {
    TReglagesScene r;
    r.DossierInclude = reglages_.DirInc;
    r.DossierScene = reglages_.DirFsPov;
    r.NomMacro = RBNomMacroPov->isChecked();
    r.Vue = OptionsVue();
    r.LogicielToUse = LogicielToUse;
    r.FichierOptions = FichierIni_;
    // With no row selected currentRow() is -1, which becomes row 0, so the scene code never
    // receives a negative index.
    r.IndexLigne = std::max(0, LBPack->currentRow());
    r.TexteVersion = foundation::TexteVersion();
    r.TexteAuteur = model::TexteAuteur();
    r.AdresseWeb = render::AdresseWebEditeur();
    return r;
}

bool TChild::CreerFichierPOV(const std::string& ligne, const std::string& dossier,
                             bool interactif) {
    LignePack = ligne;
    // Cleared before the attempt so that a line decoded earlier cannot count for this one.
    // GenererImage relies on this flag, and after an exception it must still be false.
    Pack_DecodageLigneOK = false;
    FichierPOV_Intro = reglages_.DirInc + kFichierIntroduction;
    TReglagesScene r = ReglagesScene();
    // In a batch the list selection has nothing to do with the line being written, so the index is
    // fixed at 0 rather than varying with the row the user left selected.
    if (!interactif)
        r.IndexLigne = 0;
    TResultatScene res;
    try {
        // The namespace must be spelled out: inside this method the plain name finds the member
        // functions called CreerFichierPOV and hides the free function that does the work.
        res = scene3d::CreerFichierPOV(ligne, dossier, interactif, r);
    } catch (const std::exception& e) {
        // A folder that cannot be written: nothing was written.
        if (interactif)
            foundation::AfficherMessage(e.what());
        // The failure goes to the status in both modes, but the message box is kept for
        // interactive calls, so a batch does not stop on a box for each line that cannot be
        // written.
        AfficherEchec(e.what());
        return false;
    }
    Pack_DecodageLigneOK = res.Decodee;
    // When no path comes back, FichierPOV_Image keeps the scene of an earlier call.
    if (!res.FichierPOV.empty())
        FichierPOV_Image = res.FichierPOV;
    if (!res.MessageDecodage.empty())
        foundation::AfficherMessage(res.MessageDecodage);
    // A success is shown even with an empty text, while an empty text without success leaves the
    // status untouched.
    if (res.StatutSucces)
        AfficherSucces(res.Statut);
    else if (!res.Statut.empty())
        AfficherEchec(res.Statut);
    return res.Resultat;
}

bool TChild::CreerFichierPovInclude() {
    render::VerifierSeparateurDecimal();
    AfficherNeutre("");
    return CreerFichierPOV(ELigne->text().toStdString(), reglages_.DirInc, true);
}

bool TChild::GenererImage() {
    render::VerifierSeparateurDecimal();
    AfficherNeutre("");
    const bool ecrit = CreerFichierPOV(ELigne->text().toStdString(), reglages_.DirFsPov, true);
    // The test is on the decoding, not on the writing. If the line was decoded but the call
    // returned false, POV-Ray is still started on FichierPOV_Image, and the caller gets that false
    // back.
    if (!Pack_DecodageLigneOK)
        return false;
    // LancerPovRay builds its command from reglages_, so the paths typed in the window must be
    // copied there before the call.
    reglages_.DirPvExe = EExePov->text().toStdString();
    reglages_.DirPv = LDossiers[0]->text().toStdString();
    LancerPovRay(FichierPOV_Image);
    return ecrit;
}

void TChild::LancerPovRay(const std::string& scene) {
    // Between renderings rendu_ is null: it is set just before the start and cleared here or in
    // FinRendu.
    if (RenduEnCours()) {
        // One rendering at a time: the previous one gives way.
        rendu_->disconnect(this);
        // The signals were cut first, because the end of a killed process would otherwise reach
        // FinRendu and be reported as a failure of POV-Ray. The wait blocks the window for two
        // seconds at most.
        rendu_->kill();
        rendu_->waitForFinished(2000);
        rendu_->deleteLater();
        rendu_ = nullptr;
    }
    foundation::TOptionDossier dossiers;
    dossiers.KV3D_PvEngine = reglages_.DirPv;
    dossiers.KV3D_PvEngineExe = reglages_.DirPvExe;
    render::TDemarrageRendu d = render::CommandeRendu(dossiers, scene, reglages_.DirInc);
    // No preview window: the picture is shown here when the rendering ends.
    d.Arguments.push_back("-D");
    if (!foundation::VerifierFichierExiste(d.Programme)) {
        AfficherEchec(Texte(kRenduEchoue) + ": " + d.Programme);
        return;
    }
    imageAttendue_ = render::FichierImageRendu(scene);
    std::error_code ec;
    // An old picture of the same scene would make a failed rendering look like a good one, since
    // FinRendu checks that this file exists. The error_code form does not throw, and a picture
    // that was not there is no error.
    std::filesystem::remove(imageAttendue_, ec);
    rendu_ = new QProcess(this);
    rendu_->setProgram(Q(d.Programme));
    QStringList arguments;
    for (const std::string& a : d.Arguments)
        arguments << Q(a);
    rendu_->setArguments(arguments);
    rendu_->setWorkingDirectory(Q(d.DossierTravail));
    // Standard output and error arrive as one stream, so the single readAll in FinRendu gets the
    // messages whichever channel they were written to.
    rendu_->setProcessChannelMode(QProcess::MergedChannels);
    connect(rendu_, &QProcess::finished, this, &TChild::FinRendu);
    // A process that cannot start never emits finished, so this is the way its failure reaches
    // FinRendu. Other errors, such as a crash, are left to finished, which does follow them.
    connect(rendu_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            FinRendu();
    });
    rendu_->start();
    AfficherNeutre(Texte(kRenduEnCours) + ": " + scene);
}

bool TChild::RenduEnCours() const {
    return rendu_ && rendu_->state() != QProcess::NotRunning;
}

void TChild::FinRendu() {
    if (!rendu_)
        return;
    // Clearing the member first makes a second call return at once. The object is released with
    // deleteLater because this method runs inside one of its own signals, where an immediate
    // delete would destroy the sender.
    QProcess* p = rendu_;
    rendu_ = nullptr;
    p->deleteLater();
    const std::string sortie = p->readAll().toStdString();
    // The default exit code of a process that never ran could pass for success, hence the separate
    // test on FailedToStart.
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 &&
                    p->error() != QProcess::FailedToStart &&
                    platform::FichierExiste(imageAttendue_);
    QPixmap image;
    // A picture that exists but cannot be loaded also counts as a failure and falls through to the
    // error text.
    if (ok && image.load(Q(imageAttendue_))) {
        FichierRendu = imageAttendue_;
        ImageRendu->setPixmap(image);
        // The tab widget accepts its own pages here, so the label's parent is passed, not the
        // label.
        PageControl->setCurrentWidget(ImageRendu->parentWidget());
        AfficherSucces(Texte(kImageRendue) + ": " + imageAttendue_);
        return;
    }
    std::string erreur = p->error() == QProcess::FailedToStart ? p->errorString().toStdString()
                                                               : TexteErreurRendu(sortie);
    // A process that ends silently with exit code 0 but leaves no picture is reported as "code 0".
    if (erreur.empty())
        erreur = "code " + std::to_string(p->exitCode());
    AfficherEchec(Texte(kRenduEchoue) + ": " + erreur);
}

void TChild::CreerTousLesPacks() {
    render::VerifierSeparateurDecimal();
    if (foundation::AfficherMessage(Texte(kQuestionTous), foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui) {
        // Nothing was made: not a success.
        AfficherNeutre(Texte(kNombrePov) + ": 0");
        return;
    }
    const std::string dossier =
        TFTrad::SelectionnerDir(this, reglages_.DirFsPov, Texte(kTitreDossierPov));
    // An empty answer keeps the folder already set, and the files are then made in that one.
    if (!dossier.empty())
        reglages_.DirFsPov = dossier;
    RafraichirEtiquettes();
    CreerTousLesPacksDans(reglages_.DirFsPov);
}

int TChild::CreerTousLesPacksDans(const std::string& dossier) {
    const bool imagePov = RBImagePov->isChecked();
    // CreerFichierPOV rereads the window's options for each line, so the choice of file name is
    // made through the radio button itself. Naming files after the macro keeps the lines from all
    // going to one Image.pov. The user's choice is put back after the loop.
    RBNomMacroPov->setChecked(true);
    int n = 0;
    for (int i = 0; i < LBPack->count(); ++i)
        if (CreerFichierPOV(LBPack->item(i)->text().toStdString(), dossier, false))
            ++n;
    (imagePov ? RBImagePov : RBNomMacroPov)->setChecked(true);
    // This total replaces the status left by the last line. Lines for which CreerFichierPOV
    // returned false are not counted.
    AfficherSucces(Texte(kNombrePov) + ": " + std::to_string(n));
    return n;
}

} // namespace scene3d
