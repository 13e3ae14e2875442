// A change against a host that records what it is asked: the snapshot taken
// at the first change only, and each way of ending it.
#include "model/changement.h"
#include "tests/support/change_host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes down each request in order and does no work on a document. The flag of DepilerAnnulation
// is recorded as two different words, because dropping a snapshot and putting it back are the two
// outcomes the tests must tell apart.
class Hote : public test_support::HoteChangementVide {
public:
    std::vector<std::string> Appels;
    void EmpilerAnnulation(const std::string& op) override { Appels.push_back("empiler " + op); }
    void DepilerAnnulation(bool restaurer) override {
        Appels.push_back(restaurer ? "restaurer" : "depiler");
    }
    std::unique_ptr<model::TAncetre> CopierDocument() const override {
        // The interface makes copying a const operation, yet the call has to be recorded. The cast
        // is valid because the hosts created in these tests are not const objects.
        const_cast<Hote*>(this)->Appels.push_back("copier");
        return nullptr;
    }
    void InstallerDocument(std::unique_ptr<model::TAncetre>) override {
        Appels.push_back("installer");
    }
    void DocumentModifie() override { Appels.push_back("modifie"); }
};

using V = std::vector<std::string>;

TEST(Changement, EachEndDoesWhatItSays) {
    struct Cas {
        const char* nom;
        std::string op;
        void (*agir)(model::TChangement&);
        V attendu;
    };
    // Lambdas without captures convert to the plain function pointer of the table. An empty label
    // selects a private copy of the document in place of an entry on the undo stack.
    const Cas cas[] = {
        {"nothing changed: nothing taken", "Op", [](model::TChangement& c) { c.Valider(); }, {}},
        {"validated",
         "Op",
         [](model::TChangement& c) {
             c.Changer();
             c.Changer();
             c.Valider();
         },
         {"empiler Op", "modifie"}},
        {"cancelled",
         "Op",
         [](model::TChangement& c) {
             c.Changer();
             c.Annuler();
         },
         {"empiler Op", "restaurer"}},
        {"unlabelled and cancelled: the private copy goes back",
         "",
         [](model::TChangement& c) {
             c.Changer();
             c.Annuler();
         },
         {"copier", "installer"}},
        {"the label given at the first change",
         "",
         [](model::TChangement& c) {
             // The label counts only when the snapshot is taken, so "Autre" comes too late and has
             // no effect.
             c.Changer("Titre");
             c.Changer("Autre");
             c.Valider();
         },
         {"empiler Titre", "modifie"}},
        {"dropped, then taken again",
         "Op",
         [](model::TChangement& c) {
             c.Changer();
             // Dropping removes the snapshot without restoring it and leaves the change ready for
             // use: the next Changer takes a new one.
             c.Abandonner();
             c.Changer();
             c.Valider();
         },
         {"empiler Op", "depiler", "empiler Op", "modifie"}},
        {"marked along the way",
         "Op",
         [](model::TChangement& c) {
             // Modifie takes the snapshot if there is none yet, then notifies the host each time.
             // Valider adds the third notification, and the Annuler that follows finds the change
             // already closed and does nothing.
             c.Modifie();
             c.Modifie();
             EXPECT_TRUE(c.Marque());
             c.Valider();
             c.Annuler();
         },
         {"empiler Op", "modifie", "modifie", "modifie"}},
        {"left open after a change: validated",
         "Op",
         [](model::TChangement& c) { c.Changer(); },
         {"empiler Op", "modifie"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Hote hote;
        {
            // The inner block destroys the change before the calls are compared, so whatever its
            // destructor does is included. The last row depends on this, as it never ends the
            // change itself.
            model::TChangement c(hote, k.op);
            k.agir(c);
        }
        EXPECT_EQ(hote.Appels, k.attendu);
    }
}

TEST(Changement, AnExceptionPutsTheDocumentBack) {
    Hote hote;
    try {
        // The change must live inside the try block: unwinding destroys it before the handler
        // runs. A change left open is validated on a normal exit but restored when an exception is
        // passing through.
        model::TChangement c(hote, "Op");
        c.Modifie();
        throw std::runtime_error("échec");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(hote.Appels, (V{"empiler Op", "modifie", "restaurer"}));
}

} // namespace
