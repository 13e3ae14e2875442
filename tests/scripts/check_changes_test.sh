#!/usr/bin/env bash
# scripts/check_changes on small trees: each case plants one line in a tree
# that passes and says whether the check must fail.
set -u
. "$(dirname "$0")/planted_cases.sh"

# The tree that passes: the protocol's files using the undo history, and
# product code going through a change.
base() {
  rm -rf "$tmp/t"
  mkdir -p "$tmp/t"/{model,render/ui,board/editor,board/dialogs,board/cam/ui,tests/board}
  echo 'void TChangement::Changer() { hote_.EmpilerAnnulation(op_); }' >"$tmp/t/model/changement.cpp"
  echo 'void TChild::EmpilerAnnulation(const std::string& op) { Annuler->SauverActuel(CopierDocument(), op); }' \
    >"$tmp/t/board/editor/child.cpp"
  printf '%s\n' 'void TChild::Couper() {' \
    '    model::TChangement changement(*this, "Couper");' \
    '    // Sauver("Couper") was the old way; MarquerModifie() too.' \
    '    AfficherStatut("MarquerModifie() et Sauver(op)");' \
    '    changement.Valider();' \
    '}' >"$tmp/t/board/editor/child_blocks.cpp"
  # A file dialog's Sauver takes more than a label; a painter's none.
  printf '%s\n' 'bool TDlg::Txt() { return Sauver("Fichier texte TXT (*.txt)", "txt", f); }' \
    'void Calque::Peindre() { cible_.Sauver(); DialoguesBloc().Sauver(this, dossier); }' \
    >"$tmp/t/board/cam/ui/bom_dialog.cpp"
  # Tests are exempt.
  echo 'TEST(X, Y) { c->MarquerModifie(); c->Sauver("Essai"); c->EmpilerAnnulation("x"); }' \
    >"$tmp/t/tests/board/a_test.cpp"
}

cas pass board/editor/child_blocks.cpp ''
cas fail board/editor/child_blocks.cpp '    Sauver("Déplacer un bloc");'
cas fail board/editor/child_blocks.cpp '    c.Sauver("Déplacer le texte");'
cas fail board/dialogs/a.cpp '        Sauver(op);'
cas fail board/editor/child_tracks.cpp '    AnnulerDernierUndo();'
cas fail board/editor/child_tracks.cpp '    c->MarquerModifie();'
cas fail board/dialogs/a.cpp '    if (auto* f = render::FenetreCircuitActive()) f->Sauver(op);'
cas fail board/dialogs/a.cpp '    hote.EmpilerAnnulation("Titre");'
cas fail board/editor/child_planes.cpp '    DepilerAnnulation(true);'
cas fail render/ui/a.cpp '    vd.Annuler->SauverActuel(copie, op);'
cas pass board/editor/child.cpp '    DepilerAnnulation(false);'
cas pass board/dialogs/a.cpp '    /* Sauver(op); */ changement.Changer(op);'
cas pass board/dialogs/a.cpp '    AvantChangement(titre); SauverUneFois(op);'

fin
