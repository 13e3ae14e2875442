// Korvalin, the board editor.
#include "board/editor/korvalin_program.h"

int main(int argc, char** argv) {
    return editor::ExecuterKorvalin(argc, argv);
}
