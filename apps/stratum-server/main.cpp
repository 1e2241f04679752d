// The dedicated server: the same code with the null window, audio and input backends.
#include <cstdio>

int main(int, char**) {
    std::puts("Stratum dedicated server");
    return 0;
}
