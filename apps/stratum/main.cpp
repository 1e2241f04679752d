// The interactive game.
#include <cstdio>

int main(int, char**) {
    std::puts("Stratum");
    return 0;
}
