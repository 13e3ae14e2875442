// A change host over a board held by the test: undo levels in a list, the
// board put back by assignment, the modified marks counted.
#pragma once

#include "model/board_document.h"
#include "model/changement.h"

#include <memory>
#include <string>
#include <vector>

namespace test_support {

// A change host that does nothing: fakes override what they record.
class HoteChangementVide : public model::IHoteChangement {
public:
    void EmpilerAnnulation(const std::string&) override {}
    void DepilerAnnulation(bool) override {}
    std::unique_ptr<model::TAncetre> CopierDocument() const override { return nullptr; }
    void InstallerDocument(std::unique_ptr<model::TAncetre>) override {}
    void DocumentModifie() override {}
};

class HoteChangement : public model::IHoteChangement {
public:
    explicit HoteChangement(model::TVardo& vd) : vd_(vd) {}
    std::vector<std::string> Niveaux;
    int Modifications = 0;
    int Installations = 0;

    void EmpilerAnnulation(const std::string& op) override {
        Niveaux.push_back(op);
        copies_.push_back(CopierDocument());
    }
    void DepilerAnnulation(bool restaurer) override {
        if (copies_.empty())
            return;
        if (restaurer)
            InstallerDocument(std::move(copies_.back()));
        copies_.pop_back();
        Niveaux.pop_back();
    }
    std::unique_ptr<model::TAncetre> CopierDocument() const override { return vd_.Dupliquer(); }
    void InstallerDocument(std::unique_ptr<model::TAncetre> copie) override {
        ++Installations;
        vd_.Assign(*copie);
    }
    void DocumentModifie() override { ++Modifications; }

private:
    model::TVardo& vd_;
    std::vector<std::unique_ptr<model::TAncetre>> copies_;
};

} // namespace test_support
