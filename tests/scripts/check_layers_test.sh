#!/usr/bin/env bash
# scripts/check_layers on small trees: each case plants one include in a
# tree that passes and says whether the check must fail.
set -u
. "$(dirname "$0")/planted_cases.sh"

# The tree that passes: every layer, a ui/ folder, a foundation library.
base() {
  rm -rf "$tmp/t"
  mkdir -p "$tmp/t"/{platform/ui,foundation/ui,foundation/mail,model,render/ui,document/ui,board/nets,board/dialogs,apps/korvalin,tests/model}
  for d in platform platform/ui foundation foundation/ui foundation/mail model render render/ui \
           document document/ui board/nets board/dialogs; do
    echo '#pragma once' >"$tmp/t/$d/x.h"
  done
  printf '#include "platform/x.h"\n#include <vector>\n' >"$tmp/t/foundation/a.cpp"
  printf '#include "foundation/x.h"\n#include "x.h"\n' >"$tmp/t/foundation/mail/a.cpp"
  printf '#include "foundation/mail/x.h"\n#include "foundation/x.h"\n#include <QWidget>\n' \
    >"$tmp/t/foundation/ui/a.cpp"
  printf '#include "render/x.h"\n#include "foundation/ui/x.h"\n#include "platform/ui/x.h"\n' \
    >"$tmp/t/render/ui/a.cpp"
  printf '#include "render/x.h"\n#include "model/x.h"\n' >"$tmp/t/document/a.cpp"
  printf '#include "document/x.h"\n#include "render/ui/x.h"\n#include <QWidget>\n' \
    >"$tmp/t/document/ui/a.cpp"
  printf '#include "render/x.h"\n#include "model/x.h"\n' >"$tmp/t/board/nets/a.cpp"
  printf '#include "board/nets/x.h"\n#include "render/ui/x.h"\n' >"$tmp/t/board/dialogs/a.cpp"
  printf '#include "board/dialogs/x.h"\n' >"$tmp/t/apps/korvalin/main.cpp"
  # Tests are exempt.
  printf '#include "apps/korvalin/main.cpp"\n#include <QWidget>\n' >"$tmp/t/tests/model/a.cpp"
  # The board editor's core, and the program folders beside board/.
  for d in board/editing footprint/symbol footprint/ui scene3d viewers viewers/gleamark converter assoc; do
    mkdir -p "$tmp/t/$d"
    echo '#pragma once' >"$tmp/t/$d/x.h"
  done
  printf '#include "board/nets/x.h"\n#include "model/x.h"\n' >"$tmp/t/board/editing/a.cpp"
  printf '#include "board/editing/x.h"\n' >>"$tmp/t/board/dialogs/a.cpp"
  printf '#include "footprint/symbol/x.h"\n#include "render/ui/x.h"\n#include <QWidget>\n' \
    >"$tmp/t/footprint/ui/a.cpp"
  printf '#include "footprint/symbol/x.h"\n#include "model/x.h"\n' >"$tmp/t/converter/a.cpp"
  printf '#include "board/editing/x.h"\n#include "footprint/ui/x.h"\n' \
    >>"$tmp/t/apps/korvalin/main.cpp"
}

cas pass foundation/a.cpp ''
cas fail foundation/a.cpp '#include "model/x.h"'
cas fail platform/x.h '#include "foundation/x.h"'
cas fail model/x.h '#include "render/x.h"'
cas fail render/x.h '#include "board/nets/x.h"'
cas fail board/nets/a.cpp '#include "apps/korvalin/main.cpp"'
cas fail model/x.h '#include "foundation/mail/x.h"'
cas fail foundation/a.cpp '#include "foundation/mail/x.h"'
cas fail render/x.h '#include "render/ui/x.h"'
cas fail board/nets/a.cpp '#include "board/dialogs/x.h"'
cas fail model/x.h '#include <QString>'
cas fail foundation/ui/a.cpp '#include "render/ui/x.h"'
cas fail model/x.h '#include "tests/model/a.cpp"'
cas pass render/x.h '#include "foundation/mail/x.h"'
cas fail document/a.cpp '#include "board/nets/x.h"'
cas fail document/ui/a.cpp '#include "board/dialogs/x.h"'
cas pass board/dialogs/a.cpp '#include "document/ui/x.h"'
cas pass board/nets/a.cpp '#include "document/x.h"'
cas pass render/ui/a.cpp '#include <QImage>'
# The board editor's core is core code.
cas fail board/editing/a.cpp '#include <QString>'
cas fail board/editing/x.h '#include "board/dialogs/x.h"'
cas fail board/editing/a.cpp '#include "render/ui/x.h"'
# No program folder but board/ includes board/, its core or its windows.
for programme in footprint footprint/symbol footprint/ui scene3d viewers converter assoc; do
  cas fail "$programme/x.h" '#include "board/nets/x.h"'
done
cas fail footprint/ui/a.cpp '#include "board/dialogs/x.h"'
cas fail converter/a.cpp '#include "board/editing/x.h"'
# board/ stands below the other programs and does not include them either.
cas fail board/nets/a.cpp '#include "footprint/symbol/x.h"'
cas pass scene3d/x.h '#include "footprint/symbol/x.h"'
# The viewer's window is window code over the viewers' core, which is not.
cas pass viewers/gleamark/x.h '#include <QWidget>'
cas pass viewers/gleamark/x.h '#include "viewers/x.h"'
cas fail viewers/x.h '#include <QWidget>'
cas fail viewers/x.h '#include "viewers/gleamark/x.h"'
cas fail viewers/gleamark/x.h '#include "board/dialogs/x.h"'

fin
