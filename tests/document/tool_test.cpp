// A tool of a document window against a fake window: the test's tool draws
// its rubber band as a ghost and changes the document only through the
// change of its action, which keeps, drops or undoes the undo level.
#include "document/tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using document::TEvenementOutil;
using TGenre = TEvenementOutil::TGenre;

// A document of one counter.
struct TCompteur : model::TAncetre {
    int Valeur = 0;
    void Assign(const model::TAncetre& source) override {
        // The cast to a reference throws if the source is another type of document, so a wrong
        // copy cannot be taken in silently.
        Valeur = dynamic_cast<const TCompteur&>(source).Valeur;
    }
    std::unique_ptr<model::TAncetre> Dupliquer() const override {
        return std::make_unique<TCompteur>(*this);
    }
};

// The window: undo levels in a list, the overlay's calls and the status
// recorded.
struct TFenetre : document::IContexteOutil, document::ICalqueOutil, model::IHoteChangement {
    TCompteur doc;
    // One entry here goes with one in the list of copies. Both are pushed and popped together, so
    // the last of each belongs to the newest undo level.
    std::vector<std::string> niveaux;
    std::vector<std::unique_ptr<model::TAncetre>> copies;
    int modifications = 0;
    int fantomes = 0; // ghosts shown (each inversion shows or takes one away)
    std::vector<std::string> statuts;
    // Declared last because it works on the window through this reference: the document and the
    // lists are built before it and destroyed after it.
    document::TChangementAction changement{*this};

    model::TAncetre& Document() override { return doc; }
    document::TVueEcran Vue() const override { return {}; }
    document::ICalqueOutil& Calque() override { return *this; }
    document::TChangementAction& Changement() override { return changement; }
    void AfficherStatut(const std::string& t) override { statuts.push_back(t); }
    void AfficherAlerte(const std::string& t) override { statuts.push_back("! " + t); }
    void AfficherAideSouris(std::string_view, std::string_view, std::string_view) override {}
    void DefinirCurseur(document::TCurseurMode) override {}

    // An inverting drawing made twice vanishes, so the count swings between 0 and 1. A tool that
    // leaves its band on the screen ends with 1.
    void Inverser(const document::TDessinCalque&) override { fantomes = fantomes == 0 ? 1 : 0; }
    void Marquer(const document::TDessinCalque&, std::optional<platform::TColor>) override {}
    void Demarquer(const document::TDessinCalque&) override {}
    void Effacer() override { fantomes = 0; }

    // The copy is taken when the level is pushed, so it holds the document as it was before the
    // change.
    void EmpilerAnnulation(const std::string& op) override {
        niveaux.push_back(op);
        copies.push_back(CopierDocument());
    }
    // With restoring, the saved copy goes back into the document: an undo. Without it, the level
    // is dropped and the document stays as it is. The copy must be installed before it is popped,
    // since it is moved out of the last entry.
    void DepilerAnnulation(bool restaurer) override {
        if (restaurer)
            InstallerDocument(std::move(copies.back()));
        copies.pop_back();
        niveaux.pop_back();
    }
    std::unique_ptr<model::TAncetre> CopierDocument() const override { return doc.Dupliquer(); }
    // Assigns into the existing object instead of replacing it, so references obtained from
    // Document() stay valid after an undo.
    void InstallerDocument(std::unique_ptr<model::TAncetre> copie) override { doc.Assign(*copie); }
    void DocumentModifie() override { ++modifications; }
};

// Adds the cursor's travel to the counter: the press opens the change and
// shows the band, each move changes the document, the release (or a new
// press) ends the action, a right press undoes it.
class TOutilAjout final : public document::IOutil {
public:
    // Keeps only a reference, so the window must outlive the tool.
    explicit TOutilAjout(document::IContexteOutil& c) : c_(c) {}
    void Evenement(const TEvenementOutil& e) override {
        auto& doc = static_cast<TCompteur&>(c_.Document());
        switch (e.Genre) {
        case TGenre::Appui:
            if (e.Bouton == document::TBoutonSouris::Droit && enCours_) {
                // The action is closed first, band removed and flag cleared, and only then is the
                // document put back.
                Fin();
                c_.Changement().Annuler();
                return;
            }
            // A press during an action ends that one and keeps its change before opening another,
            // so two presses give two undo levels.
            if (enCours_) {
                Fin();
                c_.Changement().Terminer();
            }
            // Opening pushes the undo level, so it has to come before the first change of the
            // counter for the copy to hold the old value.
            c_.Changement().Ouvrir("Ajouter");
            c_.Calque().Inverser(Bande());
            x_ = e.X;
            enCours_ = true;
            return;
        case TGenre::Deplacement:
            // A move without travel is not a change. The change is then never reported as
            // modified, and ending the action drops its level instead of keeping an empty one.
            if (!enCours_ || e.X == x_)
                return;
            // Adds the step since the last position, not since the press: from 10 to 13 and then
            // to 15 gives 3 + 2 = 5.
            doc.Valeur += e.X - x_;
            x_ = e.X;
            c_.Changement().Modifiee();
            return;
        case TGenre::Relache:
        case TGenre::Terminer:
            // A release or an end without an action under way does nothing; otherwise the band
            // would be inverted once too often and stay visible.
            if (enCours_) {
                Fin();
                c_.Changement().Terminer();
            }
            return;
        case TGenre::Touche:
            return;
        }
    }
    bool EnCours() const override { return enCours_; }

private:
    static document::TDessinCalque Bande() {
        return [](platform::Canvas& cv) { cv.LineTo(1, 1); };
    }
    // Draws the same band a second time, which takes it away. It must run exactly once for each
    // opened action.
    void Fin() {
        c_.Calque().Inverser(Bande());
        enCours_ = false;
    }
    document::IContexteOutil& c_;
    int32_t x_ = 0;
    bool enCours_ = false;
};

TEvenementOutil Ev(TGenre g, int32_t x,
                   document::TBoutonSouris b = document::TBoutonSouris::Gauche) {
    TEvenementOutil e;
    e.Genre = g;
    e.Bouton = b;
    e.X = x;
    return e;
}

// The expected counts fit one notice for each real move and one more when a kept change closes: 2
// + 1 = 3 for the drag and twice 1 + 1 = 4 for the two actions. The undone action has only the one
// from its move.
TEST(OutilDocument, LeChangementDeLActionGardeAbandonneOuDefait) {
    struct Cas {
        const char* nom;
        std::vector<TEvenementOutil> evenements;
        int valeur;
        std::vector<std::string> niveaux;
        int modifications;
    } cas[] = {
        {"glissé puis relâché: gardé",
         {Ev(TGenre::Appui, 10), Ev(TGenre::Deplacement, 13), Ev(TGenre::Deplacement, 15),
          Ev(TGenre::Relache, 15)},
         5,
         {"Ajouter"},
         3},
        {"relâché sans déplacement: abandonné",
         {Ev(TGenre::Appui, 10), Ev(TGenre::Relache, 10)},
         0,
         {},
         0},
        {"fin de l'action sans changement: abandonné",
         {Ev(TGenre::Appui, 10), Ev(TGenre::Terminer, 0)},
         0,
         {},
         0},
        {"clic droit pendant l'action: défait",
         {Ev(TGenre::Appui, 10), Ev(TGenre::Deplacement, 14),
          Ev(TGenre::Appui, 14, document::TBoutonSouris::Droit)},
         0,
         {},
         1},
        {"deux actions: deux niveaux",
         {Ev(TGenre::Appui, 0), Ev(TGenre::Deplacement, 1), Ev(TGenre::Appui, 1),
          Ev(TGenre::Deplacement, 3), Ev(TGenre::Relache, 3)},
         3,
         {"Ajouter", "Ajouter"},
         4},
    };
    for (const Cas& c : cas) {
        TFenetre f;
        TOutilAjout outil(f);
        for (const TEvenementOutil& e : c.evenements)
            outil.Evenement(e);
        EXPECT_EQ(f.doc.Valeur, c.valeur) << c.nom;
        EXPECT_EQ(f.niveaux, c.niveaux) << c.nom;
        EXPECT_EQ(f.modifications, c.modifications) << c.nom;
        EXPECT_FALSE(f.changement.Ouvert()) << c.nom;
        EXPECT_FALSE(outil.EnCours()) << c.nom;
        // Zero shows that the band was inverted an even number of times, whichever way the action
        // ended.
        EXPECT_EQ(f.fantomes, 0) << c.nom;
    }
}

// Without an open change, a modification is reported at once and makes no undo level. With changes
// opened one after the other, the second level stores the value 2 left by the first, so undoing
// from 7 returns to 2 and not to 0.
TEST(OutilDocument, SansChangementOuvertLeDocumentEstMarqueAussitot) {
    TFenetre f;
    f.changement.Modifiee();
    EXPECT_EQ(f.modifications, 1);
    EXPECT_TRUE(f.niveaux.empty());
    // A change still open is kept when the next one opens; undoing the
    // second leaves the first.
    f.changement.Ouvrir("Ajouter");
    f.doc.Valeur = 2;
    f.changement.Modifiee();
    f.changement.Ouvrir("Ajouter");
    EXPECT_EQ(f.niveaux.size(), 2u);
    f.doc.Valeur = 7;
    f.changement.Annuler();
    EXPECT_EQ(f.doc.Valeur, 2);
    EXPECT_EQ(f.niveaux.size(), 1u);
}

} // namespace
