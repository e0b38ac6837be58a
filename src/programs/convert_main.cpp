// pixmara-convert: the headless batch converter.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fprintf(stderr, "usage: pixmara-convert INPUT... --to FORMAT [--out DIR]\n");
        return 2;
    }
    std::fprintf(stderr, "pixmara-convert: no formats are available in this build\n");
    return 1;
}
