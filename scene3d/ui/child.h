// Orbisk's main window: the pack file shown in its line list, the line
// being edited with its package, macro, comment and 3D picture, the folder
// settings, the program whose conventions are used, the language, the
// status bar and the search with its history.
#pragma once

#include "platform/ini_file.h"
#include "scene3d/pack_file.h"
#include "scene3d/pack_lines.h"
#include "scene3d/scene_writer.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QComboBox;
class QProcess;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace foundation {
class TSaisieNombre;
}

namespace scene3d {

class TChild : public QWidget {
    Q_OBJECT
public:
    explicit TChild(QWidget* parent = nullptr);
    // Writes the settings and the line selected in the pack file.
    ~TChild() override;

    // --- Pack files ---
    // Reads the pack folder's file of that name, or the file of a full path.
    void LireFichierPack(const std::string& nom);
    // "Lire ce fichier Pack": the name typed beside it (".dat" put in place
    // of another extension when the name as typed does not exist).
    void LireCeFichierPack();
    // A click on a list line (or a search hit): the line shown and edited.
    void AfficherLigne(bool clic);
    // "Modifier", "Insérer", "Supprimer" and the arrows of the list: each
    // writes the file; false when nothing changed.
    bool ModifierLigne();
    bool InsererLigne();
    bool SupprimerLigne();
    bool DeplacerLigne(int sens);
    // Reads the file again when another program changed it; before a
    // change of the list (avantModification) the user is asked first, and
    // false means the change must not be made.
    bool VerifierFichierDisque(bool avantModification);
    // "Créer une liste des modèles 3D" into that file; false when nothing
    // was written.
    bool EcrireListeModeles(const std::string& fichier);

    // The package chosen in the footprint browser goes into the package box.
    void ChoisirBoitier(const std::string& nom);
    // "Choisir..." of the package: the package list (Eagle) or the browser.
    void ChoisirBoitierCommande();
    // "Vire..." and "Vire boîtier": the browser shows the package of the box.
    void VoirBoitier();
    // A double-click on a line: the pack-line editor; true when the line
    // was replaced.
    bool EditerLigne();
    // "Vire..." of the macro (and a click on the picture): the picture dialog.
    void VoirImageMacro();

    // --- Scenes ---
    // The view options of the controls.
    TOptionVue3D OptionsVue() const;
    // The scene of the line written into the folder (CreerFichierPOV):
    // the result reported in the status bar, the decoding failure shown
    // when interactive.
    bool CreerFichierPOV(const std::string& ligne, const std::string& dossier, bool interactif);
    // "Créer fichier (*.pov)": the edit field's line into the include folder.
    bool CreerFichierPovInclude();
    // "Générer l'image": the edit field's line into the scene folder, then
    // POV-Ray started on it when the line was decoded.
    bool GenererImage();
    // "Créer tous les pack": the question, the folder, the run.
    void CreerTousLesPacks();
    // The run of all lines into the folder, with "NomMacro.pov"; the number
    // of scenes written, reported.
    int CreerTousLesPacksDans(const std::string& dossier);
    // POV-Ray is rendering a scene started here.
    bool RenduEnCours() const;

    // --- Search ---
    void Chercher();
    void ChercherSuivant();

    // --- Settings ---
    const TReglagesOrbisk& Reglages() const { return reglages_; }
    const std::string& FichierIni() const { return FichierIni_; }
    void ChoisirLogiciel(TLogicielToUse logiciel);
    // The folder settings panel: the folder of that button's setting (0 POV-Ray,
    // 1 includes, 2 packs, 3 pictures, 4 scenes).
    void ChangerDossier(int quel, const std::string& dossier);

    // The status bar: success (green), failure (red), or neutral.
    void AfficherSucces(const std::string& texte);
    void AfficherEchec(const std::string& texte);
    void AfficherNeutre(const std::string& texte);

    // The texts of the current language.
    void Traduire();

    std::string FichierPack;
    std::string Old_FichierPack;
    std::string LignePack;
    std::string FichierImage3D;
    std::string FichierPOV_Intro;
    std::string FichierPOV_Image;
    // The picture of the last rendering.
    std::string FichierRendu;
    bool Pack_DecodageLigneOK = false;
    bool Pack_LectureOK = false;
    int IndexRecherche = 0;
    TLogicielToUse LogicielToUse = TLogicielToUse::lKorvalin;
    bool ModeEagle = false;

    QRadioButton* RBFrancais;
    QRadioButton* RBSpanish;
    QRadioButton* RBEnglish;
    QRadioButton* RBKorvalin;
    QRadioButton* RBEagle;
    QPushButton* BLireKvPack;
    QPushButton* BLireKvPackPerso;
    QPushButton* BLire3dPack;
    QPushButton* BLire3dUsrPac;
    QPushButton* BLireCePack;
    QLineEdit* EPack;
    QPushButton* BChoisirPack;
    QListWidget* LBPack;
    QLabel* LCompteur;
    QLabel* LNumLigne;
    QLineEdit* ELigne;
    QLabel* LChamp;
    QLabel* LAngle;
    QPushButton* BModifier;
    QPushButton* BInserer;
    QPushButton* BSupprimer;
    QPushButton* BMonter;
    QPushButton* BDescendre;
    QPushButton* BNouv;
    QPushButton* BRaz;
    QPushButton* BCommenter;
    QComboBox* CBBoitier;
    QLabel* LNbBoitiers;
    QPushButton* BModBoitier;
    QPushButton* BChoisirBoitier;
    QPushButton* BVireBoitier;
    QPushButton* BVireBoitier2;
    QLineEdit* EMacro;
    QPushButton* BModMacro;
    QPushButton* BChoisirMacro;
    QPushButton* BVireMacro;
    QLineEdit* ECommentaire;
    QPushButton* BModCommentaire;
    QPushButton* BEffCommentaire;
    QTabWidget* PageControl;
    QLabel* Image3D;
    QLabel* LImagesNonTrouvees[5];
    QLineEdit* EExePov;
    QLabel* LDossiers[5];
    QPushButton* BDossiers[5];
    QComboBox* CBRecherche;
    QPushButton* BChercher;
    QPushButton* BSuivant;
    QPushButton* BCreerPov;
    QPushButton* BGenererImage;
    QPushButton* BCreerTousPacks;
    QPushButton* BListeModeles;
    QPushButton* BEditerPack;
    QLabel* Information;
    // The view options.
    QRadioButton *RBVue1a, *RBVue1b, *RBVue2, *RBVue3, *RBVue4, *RBVue5, *RBVue6;
    QCheckBox *CBZm, *CBZp, *CBQuadV, *CBRot, *CBCoupe;
    QRadioButton *RBGrille1, *RBGrille2, *RBGrille3;
    foundation::TSaisieNombre* SENbLigne;
    QCheckBox *CBAxeXZ, *CBAxeY, *CBHDRI, *CBValeur;
    QLineEdit* EValeur;
    QRadioButton *RBImagePov, *RBNomMacroPov;
    QLabel* ImageRendu;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A click on the 3D picture shows it in the picture dialog.
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void LireReglages();
    void EcrireReglages();
    void MemoriserLigne();
    void RafraichirEtiquettes();
    void RafraichirCompteur();
    void RafraichirTitre();
    void RemplirListe();
    void ViderChampsLigne();
    bool Enregistrer();
    bool Relire();
    void ChampSousCurseur();
    bool EcrireChamp(int n, const std::string& valeur, const std::string& rapport);
    void AfficherImage3D();
    void CacherImage3D();
    void ReconstruireHistorique();
    void AfficherPaquets(const std::string& champ0);
    void Statut(const std::string& texte, const char* couleur);
    QWidget* CreerPageVue();
    void RafraichirVue();
    TReglagesScene ReglagesScene() const;
    void LancerPovRay(const std::string& scene);
    void FinRendu();

    std::string FichierIni_;
    platform::IniFile ini_;
    TReglagesOrbisk reglages_;
    TFichierPack pack_;
    bool montre_ = false;
    bool verification_ = false;
    QProcess* rendu_ = nullptr;
    std::string imageAttendue_;
};

} // namespace scene3d
