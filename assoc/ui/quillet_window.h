// Quillet's main window: the family's file associations, listed, removed one
// by one or all at once, and the relay program's schematic files associated
// with that program.
#pragma once

#include <QStringList>
#include <QWidget>

#include <string>

class QListWidget;

namespace assoc {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // scaldornConfigure: the relay program's path from the settings (empty
    // for the look-up beside our executable and in PATH).
    explicit TForm1(std::string scaldornConfigure = {}, QWidget* parent = nullptr);

    // One display line per extension, filled only by a listing.
    const QStringList& ListPrg() const { return ListPrg_; }

    void RechercherAssociations();
    void SupprimerUneAssociation();
    void SupprimerToutesAssociations();
    void AssocierScaldorn();

private:
    void SupprimerAssociation(int index);

    QStringList ListPrg_;
    QListWidget* ListBox1 = nullptr;
    std::string scaldornConfigure_;
};

} // namespace assoc
