// Rokkadu, the game.
#include "Rokkadu.h"

int main(int argc, char** argv) {
    return rk::RunRokkadu(argc, argv);
}
