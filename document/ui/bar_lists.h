// The value lists of a document program's bars (grid, snap, zoom, ...): a
// list that shows its own caption ("Gr: 1 pas") in place of the chosen entry
// while it is closed, and the step lists whose entries fall in three groups
// (the pitch fractions 0 to 6, the metric steps, the user's own values from
// an index `perso` on) with a "-" separator between the groups.
#pragma once

#include <QComboBox>
#include <QString>

#include <string>
#include <vector>

namespace document {

class TListeBarre : public QComboBox {
public:
    explicit TListeBarre(QWidget* parent = nullptr) : QComboBox(parent) {}
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// The caption of a list of the bars (its current text for a plain list).
QString CaptionListe(const QComboBox* liste);
// Sets the caption of a TListeBarre (nothing for another list).
void DefinirCaptionListe(QComboBox* liste, const std::string& caption);
// Selects the position without telling the list's handlers.
void SelectionnerSansSignal(QComboBox* liste, int position);

// The list position of a step index and back, separators skipped: a
// separator's position gives the index of the entry before it.
int PositionPas(int index, int perso);
int IndexPas(int position, int perso);

// The entries in index order, with the separators when perso > 0. The
// position is kept when it still names an entry.
void RemplirListePas(QComboBox* liste, const std::vector<std::string>& textes, int perso);
// Shows the entry of the index: caption prefixe + its text, the hint, the
// position of the index; texte takes the entry's text. An index outside the
// texts changes nothing.
void MontrerPas(QComboBox* liste, const std::vector<std::string>& textes, int index, int perso,
                const char* prefixe, const char* hint, std::string& texte);

} // namespace document

namespace document {

// The window list of the frame: renames the window's entry, or adds one
// that goes when the window goes.
void ActualiserListeFenetres(QComboBox* liste, QObject* fenetre, const std::string& nom);

} // namespace document
