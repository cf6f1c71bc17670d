// Writes a RedNotebook data folder of generated years: make_rednotebook <folder> [days]. For trying
// File > Import with a diary of decades.
#include "RedNotebookFolder.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_rednotebook <folder> [days]\n");
        return 2;
    }
    veldrin::WriteRedNotebookFolder(argv[1], argc > 2 ? std::atoi(argv[2]) : 7300);
    return 0;
}
