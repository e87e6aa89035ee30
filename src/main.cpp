// The desktop entry point of the game.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("solitaire 1.0.0\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: solitaire [--data-dir DIR] [--config FILE] [--size WxH] [--help] [--version]\n");
            return 0;
        }
    }
    std::fprintf(stderr, "solitaire: the game is not built yet\n");
    return 1;
}
